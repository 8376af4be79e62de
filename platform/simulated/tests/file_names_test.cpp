// Where an open file is now, as the descriptor knows it, whatever happened to the names it was opened by; and
// renaming that never replaces anything.

#include <platform/fcntl.h>
#include <platform/stdio.h>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
namespace pf = platform::fcntl;

// The path, or the error number.
struct Answer {
    std::optional<fs::path> path;
    int error = 0;
};

Answer pathOf(int descriptor) {
    char buffer[pf::MAXPATHLEN];
    if (pf::fcntl(descriptor, pf::F_GETPATH, buffer) != 0) return {std::nullopt, errno};
    return {fs::path(buffer), 0};
}

TEST(FileGetPath, FollowsTheFileWhereverItGoes) {
    const struct {
        const char* name;
        const char* opened;  // in the scratch folder, as the next two
        void (*change)(const fs::path& folder);
        std::optional<fs::path> now;
        int error;
    } cases[] = {
        {"as opened", "calls/call.m4a", [](const fs::path&) {}, "calls/call.m4a", 0},
        {"renamed, and another file given its name", "calls/call.m4a",
         [](const fs::path& folder) {
             fs::rename(folder / "calls/call.m4a", folder / "calls/renamed.m4a");
             std::ofstream(folder / "calls/call.m4a") << "other";
         },
         "calls/renamed.m4a", 0},
        {"its folder moved", "calls/call.m4a",
         [](const fs::path& folder) { fs::rename(folder / "calls", folder / "moved"); }, "moved/call.m4a", 0},
        {"a living name that ends as the kernel marks deleted files", "calls/call (deleted)", [](const fs::path&) {},
         "calls/call (deleted)", 0},
        {"its name removed, another one it had before kept: the descriptor cannot find that one", "calls/call.m4a",
         [](const fs::path& folder) {
             fs::create_hard_link(folder / "calls/call.m4a", folder / "calls/kept.m4a");
             fs::remove(folder / "calls/call.m4a");
         },
         std::nullopt, ENOENT},
        {"deleted, and a symbolic link given its name", "calls/call.m4a",
         [](const fs::path& folder) {
             fs::remove(folder / "calls/call.m4a");
             fs::create_symlink("elsewhere.m4a", folder / "calls/call.m4a");
         },
         std::nullopt, ENOENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        const auto folder = fs::canonical(scratch.path());
        fs::create_directory(folder / "calls");
        const int descriptor = open((folder / c.opened).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE(descriptor, 0);
        c.change(folder);
        const auto answer = pathOf(descriptor);
        close(descriptor);
        EXPECT_EQ(answer.error, c.error);
        if (c.now) {
            EXPECT_EQ(answer.path, folder / *c.now);
        } else {
            EXPECT_EQ(answer.path, std::nullopt);
        }
    }
}

TEST(FileGetPath, RefusesWhatItCannotAnswer) {
    char buffer[pf::MAXPATHLEN];
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const struct {
        const char* name;
        int descriptor;
        int command;
        int error;
    } cases[] = {
        {"a descriptor that is not open", 1 << 20, pf::F_GETPATH, EBADF},
        {"a pipe, which no folder holds", pipeEnds[0], pf::F_GETPATH, ENOENT},
        {"another command", pipeEnds[0], F_GETFL, EINVAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errno = 0;
        EXPECT_EQ(pf::fcntl(c.descriptor, c.command, buffer), -1);
        EXPECT_EQ(errno, c.error);
    }
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

TEST(FileGetPath, APathLongerThanTheBufferIsRefused) {
    ScratchFolder scratch;
    auto folder = scratch.path();
    while (folder.string().size() < pf::MAXPATHLEN) folder /= std::string(200, 'f');
    fs::create_directories(folder);
    const int descriptor = open((folder / "call.m4a").c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(descriptor, 0);
    const auto answer = pathOf(descriptor);
    close(descriptor);
    EXPECT_EQ(answer.error, ENAMETOOLONG);
}

TEST(RenameExclusive, RenamesOnlyWhereNothingIs) {
    const struct {
        const char* name;
        void (*plant)(const fs::path& to);  // before the rename
        unsigned int flags;
        int error;  // 0: renamed
    } cases[] = {
        {"nothing there", [](const fs::path&) {}, platform::stdio::RENAME_EXCL, 0},
        {"a file there", [](const fs::path& to) { std::ofstream(to) << "kept"; }, platform::stdio::RENAME_EXCL, EEXIST},
        {"a link to nothing there", [](const fs::path& to) { fs::create_symlink("nowhere", to); },
         platform::stdio::RENAME_EXCL, EEXIST},
        {"a file there, renamed as rename(2) does", [](const fs::path& to) { std::ofstream(to) << "kept"; }, 0, 0},
        {"a flag it does not know", [](const fs::path&) {}, 0x1000, EINVAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const auto from = folder.path() / "from";
        const auto to = folder.path() / "to";
        std::ofstream(from) << "moved";
        c.plant(to);
        const auto before = fs::symlink_status(to).type();
        errno = 0;
        const int result = platform::stdio::renamex_np(from.c_str(), to.c_str(), c.flags);
        EXPECT_EQ(result, c.error == 0 ? 0 : -1);
        EXPECT_EQ(errno, c.error);
        EXPECT_EQ(fs::exists(from), c.error != 0);
        if (c.error == 0) {
            std::ifstream renamed(to);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(renamed), {}), "moved");
        } else {
            EXPECT_EQ(fs::symlink_status(to).type(), before);
        }
    }
}

}  // namespace
