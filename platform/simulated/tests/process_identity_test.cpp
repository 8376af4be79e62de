// Which process this is and which thread its main one: answers that are remembered, and that a forked child
// must not inherit.

#include <gtest/gtest.h>

#include <platform/foundation.h>
#include <platform/process_info.h>

#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace {

using platform::foundation::isMainThread;
using platform::foundation::processIdentifier;

TEST(ProcessIdentity, TheMainThreadIsTheFirstAndTheProcessIsThisOne) {
    EXPECT_TRUE(isMainThread());
    EXPECT_EQ(processIdentifier(), getpid());
    bool otherIsMain = true;
    std::thread([&] { otherIsMain = isMainThread(); }).join();
    EXPECT_FALSE(otherIsMain);
}

// The forking thread, which knew itself not to be the main thread, is the child's main thread, and the child
// is a process of its own.
TEST(ProcessIdentity, AChildForkedFromAnotherThreadAsksAgain) {
    const auto parent = processIdentifier();
    int status = -1;
    std::thread([&] {
        if (isMainThread()) return;
        const pid_t child = fork();
        if (child == 0)
            _exit(isMainThread() && processIdentifier() == getpid() && processIdentifier() != parent ? 0 : 1);
        if (child > 0) waitpid(child, &status, 0);
    }).join();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(processIdentifier(), parent);
    EXPECT_TRUE(isMainThread());
}

}  // namespace
