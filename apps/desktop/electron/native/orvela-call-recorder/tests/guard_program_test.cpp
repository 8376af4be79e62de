// The invocation guard as the desktop application and everyone else meet it: real parents, real
// terminals, real bundles.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "event_lines.h"
#include "program_run.h"
#include "scratch_file.h"

namespace {

namespace fs = std::filesystem;

const char* const guardedCommands[] = {"record", "watch", "permission", "caller", "history"};
const std::string secret = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFG";  // 43 characters, like the application's

std::string repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// A refusal is exactly one "error" event with the code and message, status 1, and the secret nowhere.
void expectRefusal(const ProgramResult& result, const char* code, const char* message, const std::string& context) {
    EXPECT_EQ(result.exitStatus, 1) << context << "\n" << result.standardError;
    ASSERT_EQ(std::count(result.standardOutput.begin(), result.standardOutput.end(), '\n'), 1) << context;
    auto event = parseEvent(result.standardOutput);
    event.erase("ts");
    EXPECT_EQ(event, (nlohmann::json{{"event", "error"}, {"code", code}, {"message", message}})) << context;
    EXPECT_EQ(result.standardOutput.find(secret), std::string::npos) << context;
    EXPECT_EQ(result.standardError.find(secret), std::string::npos) << context;
}

// The guarded commands are not all built yet: one that passes the guard and is not known ends in the
// usage text, never in an "error" event.
void expectPassed(const ProgramResult& result, const std::string& context) {
    EXPECT_EQ(result.standardOutput.find("\"event\":\"error\""), std::string::npos) << context << result.standardOutput;
    EXPECT_NE(result.exitStatus, 1) << context;
}

ProgramResult recorder(const std::string& path, const char* command,
                       std::vector<std::pair<std::string, std::string>> environment, bool terminal = false) {
    return runProgram({.path = path,
                       .arguments = {command},
                       .environment = std::move(environment),
                       .unset = {"ORVELA_CALL_RECORDER_NONCE"},
                       .terminalInput = terminal});
}

TEST(GuardProgram, TheDesktopApplicationPassesTheGuard) {
    for (const char* command : guardedCommands) {
        expectPassed(runProgram({.path = LAUNCHER_PATH, .arguments = {command}}), command);
    }
}

TEST(GuardProgram, AParentOutsideTheBundleIsRefused) {
    for (const char* command : guardedCommands) {
        expectRefusal(recorder(RECORDER_PATH, command, {{"ORVELA_CALL_RECORDER_NONCE", secret}}), "unauthorized-parent",
                      "El proceso padre no pertenece a la aplicación", command);
    }
}

TEST(GuardProgram, TheSecretNeedsThirtyTwoUserPerceivedCharacters) {
    const char* const missing = "Falta el secreto de arranque";
    expectRefusal(recorder(RECORDER_PATH, "watch", {}), "unauthorized", missing, "no secret");
    expectRefusal(recorder(RECORDER_PATH, "watch", {{"ORVELA_CALL_RECORDER_NONCE", ""}}), "unauthorized", missing,
                  "empty");
    expectRefusal(recorder(RECORDER_PATH, "watch", {{"ORVELA_CALL_RECORDER_NONCE", repeated("é", 31)}}), "unauthorized",
                  missing, "31");
    expectRefusal(recorder(RECORDER_PATH, "watch", {{"ORVELA_CALL_RECORDER_NONCE", repeated("e\xcc\x81", 31)}}),
                  "unauthorized", missing, "31 clusters of 2 code points");
    // 32 characters pass this rule and meet the next one.
    expectRefusal(recorder(RECORDER_PATH, "watch", {{"ORVELA_CALL_RECORDER_NONCE", repeated("é", 32)}}),
                  "unauthorized-parent", "El proceso padre no pertenece a la aplicación", "32");
}

TEST(GuardProgram, ATerminalOnStandardInputIsRefused) {
    expectRefusal(recorder(RECORDER_PATH, "caller", {{"ORVELA_CALL_RECORDER_NONCE", secret}}, true), "unauthorized",
                  "Este ayudante solo lo lanza la aplicación de escritorio", "terminal");
}

TEST(GuardProgram, ListingsNeedNoGuard) {
    for (const char* command : {"processes", "devices", "build-info"}) {
        const auto result = recorder(RECORDER_PATH, command, {}, true);
        EXPECT_EQ(result.exitStatus, 0) << command;
        EXPECT_NE(result.standardOutput.find(std::string("\"event\":\"") + command + "\""), std::string::npos);
    }
}

TEST(GuardProgram, OutsideAnyBundleOnlyTheDevelopmentShellPasses) {
    const ScratchFile checkout("");
    const auto root = checkout.path().parent_path();
    const auto recorderCopy = root / "native" / "orvela-call-recorder";
    const auto shell = root / "node_modules/electron/dist/Electron.app/Contents/MacOS/Electron";
    const auto shellRecorder =
        root / "node_modules/electron/dist/Electron.app/Contents/Resources/bin/orvela-call-recorder";
    for (const auto& folder : {recorderCopy.parent_path(), shell.parent_path(), shellRecorder.parent_path()}) {
        fs::create_directories(folder);
    }
    fs::copy_file(RECORDER_PATH, recorderCopy);
    fs::copy_file(LAUNCHER_PATH, shell);
    // The shell starts the recorder of its bundle, a link to the copy outside any bundle: the recorder's
    // own path is the copy's.
    fs::create_symlink(recorderCopy, shellRecorder);

    // The copy finds the platform library only beside its bundle, as any program of it: it is shown where.
    const std::pair<std::string, std::string> libraries{
        "LD_LIBRARY_PATH", (fs::path(RECORDER_PATH).parent_path() / "../../Frameworks").lexically_normal().string()};
    expectPassed(runProgram({.path = shell.string(), .arguments = {"watch"}, .environment = {libraries}}),
                 "development shell");
    expectRefusal(recorder(recorderCopy.string(), "watch", {{"ORVELA_CALL_RECORDER_NONCE", secret}, libraries}),
                  "unauthorized-parent", "El proceso padre no es la aplicación de desarrollo", "another parent");
}

TEST(GuardProgram, AParentWhosePathCannotBeReadIsRefused) {
    // Another user may not read the executable path of a process of ours.
    if (geteuid() != 0) GTEST_SKIP() << "needs to start the recorder as another user";
    const auto result =
        runProgram({.path = "/usr/bin/setpriv",
                    .arguments = {"--reuid=65534", "--regid=65534", "--clear-groups", RECORDER_PATH, "history"},
                    .environment = {{"ORVELA_CALL_RECORDER_NONCE", secret}}});
    expectRefusal(result, "unauthorized", "No se pudo identificar el proceso padre", "unreadable parent");
}

}  // namespace
