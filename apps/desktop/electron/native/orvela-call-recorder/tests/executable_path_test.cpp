// Executable paths of real processes, which the simulated Mac answers from /proc.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "audio/processes.h"
#include "scratch_file.h"

namespace {

// A copy of `sleep` under the given name, running until the object goes.
class SleepingCopy {
public:
    SleepingCopy(const ScratchFile& folder, const std::string& name) : path_(folder.path().parent_path() / name) {
        std::filesystem::copy_file("/bin/sleep", path_);
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
        std::string program = path_.string();
        char seconds[] = "30";
        char* argv[] = {program.data(), seconds, nullptr};
        if (posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv, environ) != 0) pid_ = -1;
    }
    ~SleepingCopy() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    pid_t pid() const { return pid_; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    pid_t pid_ = -1;
};

TEST(Processes, ExecutablePathOfARealProcessMustBeValidUtf8) {
    const ScratchFile folder("");
    const SleepingCopy plain(folder, "dormir-ñ");
    const SleepingCopy broken(folder, "dormir-\xff");
    ASSERT_GT(plain.pid(), 0);
    ASSERT_GT(broken.pid(), 0);
    EXPECT_EQ(Processes::executablePath(plain.pid()), plain.path().string());
    EXPECT_EQ(Processes::executablePath(broken.pid()), "");
    EXPECT_EQ(Processes::executablePath(getpid()), std::filesystem::read_symlink("/proc/self/exe").string());
    EXPECT_EQ(Processes::executablePath(-1), "");
}

}  // namespace
