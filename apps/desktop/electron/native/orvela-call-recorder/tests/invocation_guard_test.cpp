#include "cli/invocation_guard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using InvocationGuard::Facts;

const std::string bundleRecorder = "/Applications/ORVELA OS.app/Contents/Resources/bin/orvela-call-recorder";
const std::string bundleApp = "/Applications/ORVELA OS.app/Contents/MacOS/ORVELA OS";

Facts passing() {
    Facts facts;
    facts.secretLength = 43;
    facts.parentPath = bundleApp;
    facts.ownPath = bundleRecorder;
    facts.parentSatisfiesRequirement = [](const std::string&) -> bool { throw std::logic_error("not signed"); };
    return facts;
}

TEST(InvocationGuard, ChecksTheRulesInOrder) {
    const struct {
        const char* description;
        void (*change)(Facts&);
        const char* code;  // nullptr: passes
        const char* message;
    } cases[] = {
        {"the application's own bundle", [](Facts&) {}, nullptr, nullptr},
        {"no secret", [](Facts& f) { f.secretLength.reset(); }, "unauthorized", "Falta el secreto de arranque"},
        {"31 characters", [](Facts& f) { f.secretLength = 31; }, "unauthorized", "Falta el secreto de arranque"},
        {"32 characters", [](Facts& f) { f.secretLength = 32; }, nullptr, nullptr},
        {"secret checked before the terminal",
         [](Facts& f) {
             f.secretLength = 0;
             f.standardInputIsTerminal = true;
         },
         "unauthorized", "Falta el secreto de arranque"},
        {"terminal", [](Facts& f) { f.standardInputIsTerminal = true; }, "unauthorized",
         "Este ayudante solo lo lanza la aplicación de escritorio"},
        {"terminal checked before the paths",
         [](Facts& f) {
             f.standardInputIsTerminal = true;
             f.parentPath.clear();
         },
         "unauthorized", "Este ayudante solo lo lanza la aplicación de escritorio"},
        {"parent path unknown", [](Facts& f) { f.parentPath.clear(); }, "unauthorized",
         "No se pudo identificar el proceso padre"},
        {"own path unknown", [](Facts& f) { f.ownPath.clear(); }, "unauthorized",
         "No se pudo identificar el proceso padre"},
        {"parent outside the bundle", [](Facts& f) { f.parentPath = "/bin/zsh"; }, "unauthorized-parent",
         "El proceso padre no pertenece a la aplicación"},
        {"parent in a bundle whose name only begins the same",
         [](Facts& f) { f.parentPath = "/Applications/ORVELA OS.app.backup/Contents/MacOS/ORVELA OS"; },
         "unauthorized-parent", "El proceso padre no pertenece a la aplicación"},
        {"development shell, recorder outside any bundle",
         [](Facts& f) {
             f.ownPath = "/src/native/orvela-call-recorder";
             f.parentPath = "/src/node_modules/electron/dist/Electron.app/Contents/MacOS/Electron";
         },
         nullptr, nullptr},
        {"not the development shell, recorder outside any bundle",
         [](Facts& f) {
             f.ownPath = "/src/native/orvela-call-recorder";
             f.parentPath = "/usr/local/bin/node";
         },
         "unauthorized-parent", "El proceso padre no es la aplicación de desarrollo"},
        {"signed build, parent satisfies the team's requirement",
         [](Facts& f) {
             f.ownTeam = "TEAM123456";
             f.parentPath = "/bin/zsh";
             f.parentSatisfiesRequirement = [](const std::string& team) { return team == "TEAM123456"; };
         },
         nullptr, nullptr},
        {"signed build, parent does not satisfy it",
         [](Facts& f) {
             f.ownTeam = "TEAM123456";
             f.parentSatisfiesRequirement = [](const std::string&) { return false; };
         },
         "unauthorized-parent", "El proceso padre no está firmado por la aplicación"},
    };
    for (const auto& c : cases) {
        auto facts = passing();
        c.change(facts);
        const auto refusal = InvocationGuard::check(facts);
        if (c.code == nullptr) {
            EXPECT_FALSE(refusal) << c.description << ": refused with " << refusal->message;
            continue;
        }
        ASSERT_TRUE(refusal) << c.description;
        EXPECT_EQ(refusal->code, c.code) << c.description;
        EXPECT_EQ(refusal->message, c.message) << c.description;
    }
}

TEST(InvocationGuard, GuardsExactlyTheFiveCommands) {
    for (const char* command : {"record", "watch", "permission", "caller", "history"}) {
        EXPECT_TRUE(InvocationGuard::isProtected(command)) << command;
    }
    for (const char* command : {"processes", "devices", "build-info", "Record", "", "record "}) {
        EXPECT_FALSE(InvocationGuard::isProtected(command)) << command;
    }
}

TEST(InvocationGuard, BundleRootIsThePathUpToTheFirstAppComponent) {
    const struct {
        const char* path;
        std::optional<std::string> root;
    } cases[] = {
        {"/Applications/X.app/Contents/MacOS/tool", "/Applications/X.app"},
        {"/a/Outer.app/Contents/Frameworks/Inner.app/tool", "/a/Outer.app"},
        {"/a/X.app.backup/Contents/MacOS/tool", std::nullopt},
        {"/a/X.APP/tool", std::nullopt},
        {"/a/.app/tool", "/a/.app"},
        {"X.app/tool", "X.app"},
        {"/usr/bin/tool", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(InvocationGuard::bundleRoot(c.path), c.root) << c.path;
}

TEST(InvocationGuard, RequirementNamesTheTeamAsOrganisationalUnit) {
    EXPECT_EQ(InvocationGuard::requirementText("ABCDE12345"),
              "anchor apple generic and certificate leaf[subject.OU] = \"ABCDE12345\"");
}

TEST(InvocationGuard, UnsignedOnThisPlatform) {
    EXPECT_EQ(InvocationGuard::ownTeamIdentifier(), std::nullopt);
    EXPECT_FALSE(InvocationGuard::parentSatisfiesRequirement(static_cast<std::int32_t>(getppid()), "ABCDE12345"));
}

}  // namespace
