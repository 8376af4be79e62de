#include <gtest/gtest.h>

#include "cli/output_location.h"

namespace {

const std::string support = "/home/ana/.config";

TEST(OutputLocation, OnlyM4aFilesDirectlyInCallRecordingsOfADataFolder) {
    const struct {
        std::string path;
        std::optional<std::string> accepted;
    } cases[] = {
        {support + "/@orvela-os/desktop/call-recordings/a.m4a", support + "/@orvela-os/desktop/call-recordings/a.m4a"},
        {support + "/@orvela-os/desktop-dev/call-recordings/a.m4a",
         support + "/@orvela-os/desktop-dev/call-recordings/a.m4a"},
        {support + "/ORVELA OS/call-recordings/llamada 1.m4a", support + "/ORVELA OS/call-recordings/llamada 1.m4a"},
        {support + "/ORVELA OS Dev/call-recordings/a.m4a", support + "/ORVELA OS Dev/call-recordings/a.m4a"},
        {support + "/Electron/call-recordings/a.m4a", support + "/Electron/call-recordings/a.m4a"},
        {support + "/Electron-dev/call-recordings/a.m4a", support + "/Electron-dev/call-recordings/a.m4a"},
        {support + "//ORVELA OS/./call-recordings/a.m4a", support + "/ORVELA OS/call-recordings/a.m4a"},
        {"ORVELA OS/call-recordings/a.m4a", support + "/ORVELA OS/call-recordings/a.m4a"},  // relative to the cwd
        {"call-recordings/a.m4a", std::nullopt},
        {support + "/ORVELA OS/call-recordings/a.M4A", std::nullopt},
        {support + "/ORVELA OS/call-recordings/a.m4a.txt", std::nullopt},
        {support + "/ORVELA OS/call-recordings/a", std::nullopt},
        {support + "/ORVELA OS/call-recordings/2026/a.m4a", std::nullopt},
        {support + "/ORVELA OS/Recordings/a.m4a", std::nullopt},
        {support + "/ORVELA OS Beta/call-recordings/a.m4a", std::nullopt},
        {support + "/@orvela-os/call-recordings/a.m4a", std::nullopt},
        {support + "/orvela os/call-recordings/a.m4a", std::nullopt},
        {"/tmp/ORVELA OS/call-recordings/a.m4a", std::nullopt},
        {"/home/ana/.config-other/ORVELA OS/call-recordings/a.m4a", std::nullopt},
        {support + "/ORVELA OS/call-recordings/a..m4a", std::nullopt},
        {support + "/ORVELA OS/x/../call-recordings/a.m4a", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto accepted = InvocationGuard::acceptedOutput(c.path, support, support);
        EXPECT_EQ(accepted ? std::optional(accepted->string()) : std::nullopt, c.accepted) << '"' << c.path << '"';
    }
}

TEST(OutputLocation, NothingWithoutApplicationSupport) {
    EXPECT_FALSE(InvocationGuard::acceptedOutput(support + "/ORVELA OS/call-recordings/a.m4a", "/", std::nullopt));
    EXPECT_FALSE(InvocationGuard::acceptedOutput("/ORVELA OS/call-recordings/a.m4a", "/", ""));
}

}  // namespace
