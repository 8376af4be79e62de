// Which shared libraries the recorder loads, read from the dynamic loader's own report (LD_DEBUG=libs on
// standard error). ICU and SQLite make every start several times slower, so only the commands that read
// callers or the call history may load them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"

namespace {

const std::vector<std::string> heavyLibraries = {"libicu", "libsqlite3", "liborvela-recorder-texts"};

struct LoadingCase {
    const char* description;
    const char* command;
    const char* secret;  // ORVELA_CALL_RECORDER_NONCE; null leaves it unset
    bool loadsHeavyLibraries;
};

std::string repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(LibraryLoading, OnlyCommandsThatNeedUnicodeRulesLoadIcuAndSqlite) {
    const auto asciiSecret = repeated("k", 32);
    // Accented secrets are counted in user-perceived characters by ICU; the guard then refuses this test
    // as a parent, after the library has been loaded.
    const auto accentedSecret = repeated("é", 32);
    const LoadingCase cases[] = {
        {"build-info", "build-info", nullptr, false},
        {"processes", "processes", nullptr, false},
        {"devices", "devices", nullptr, false},
        {"record, refused by the guard with an ASCII secret", "record", asciiSecret.c_str(), false},
        {"permission, refused by the guard with an ASCII secret", "permission", asciiSecret.c_str(), false},
        {"an accented secret is counted by the texts library", "permission", accentedSecret.c_str(), true},
    };
    for (const auto& c : cases) {
        ProgramRun run{.path = RECORDER_PATH, .arguments = {c.command}, .environment = {{"LD_DEBUG", "libs"}}};
        if (c.secret) {
            run.environment.emplace_back("ORVELA_CALL_RECORDER_NONCE", c.secret);
        } else {
            run.unset.push_back("ORVELA_CALL_RECORDER_NONCE");
        }
        const auto result = runProgram(run);
        ASSERT_NE(result.standardError.find("calling init:"), std::string::npos)
            << c.description << ": the dynamic loader reported nothing\n"
            << result.standardError;
        for (const auto& library : heavyLibraries) {
            EXPECT_EQ(result.standardError.find(library) != std::string::npos, c.loadsHeavyLibraries)
                << c.description << ": " << library;
        }
    }
}

}  // namespace
