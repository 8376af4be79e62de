// Which process this is, and whether the calling thread is its main thread: the process's first, whose
// thread identifier is the process identifier.
//
// Either answer takes a system call and never changes, so each is asked once (the main thread once per
// thread) and remembered. In a forked child both change (the forking thread becomes the child's main
// thread, whichever it was), so the child asks again.

#include <platform/foundation.h>
#include <platform/process_info.h>

#include <pthread.h>
#include <unistd.h>

#include <atomic>

namespace platform::foundation {
namespace {

enum class Answer : unsigned char { notAsked, main, other };

thread_local Answer thisThread = Answer::notAsked;
std::atomic<std::int32_t> thisProcess{0};  // 0: not asked

void forgetInChild() {
    thisThread = Answer::notAsked;
    thisProcess.store(0, std::memory_order_relaxed);
}

// Without the handler a remembered answer could be wrong in a child, so every call then asks.
bool remembering() {
    static const bool childrenForget = pthread_atfork(nullptr, nullptr, forgetInChild) == 0;
    return childrenForget;
}

bool askMainThread() {
    return gettid() == getpid();
}

}  // namespace

bool isMainThread() {
    if (!remembering()) return askMainThread();
    if (thisThread == Answer::notAsked) thisThread = askMainThread() ? Answer::main : Answer::other;
    return thisThread == Answer::main;
}

std::int32_t processIdentifier() {
    if (!remembering()) return getpid();
    auto identifier = thisProcess.load(std::memory_order_relaxed);
    if (identifier == 0) {
        identifier = getpid();
        thisProcess.store(identifier, std::memory_order_relaxed);
    }
    return identifier;
}

}  // namespace platform::foundation
