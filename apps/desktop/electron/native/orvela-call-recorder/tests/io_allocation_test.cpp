// The IO callback allocates nothing once the capture runs: every allocation made on the IO queue's thread
// is counted, in a child process that records for a while on the simulated Mac.

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

#include "capture/recorder.h"
#include "quiet_mac.h"
#include "scratch_file.h"

namespace {

std::atomic<long> ioThreadAllocations{0};

// Queue threads are named after the last part of their label: "orvela.call-recorder.io" runs as "io".
bool onAnIoThread() {
    char name[16] = {};
    return pthread_getname_np(pthread_self(), name, sizeof name) == 0 && std::strcmp(name, "io") == 0;
}

void* counted(std::size_t size) {
    if (onAnIoThread()) ++ioThreadAllocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return counted(size);
}
void* operator new[](std::size_t size) {
    return counted(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

using namespace std::chrono_literals;

// 0 when the IO thread allocated nothing in a second of capture after the first one, 2 when the counting
// sees nothing at all, 1 otherwise.
int recordAndCount(const std::filesystem::path& folder) {
    const auto probe = platform::dispatch::Queue::serial("probe.io", platform::dispatch::QualityOfService::standard);
    // The stored pointer keeps the compiler from leaving the allocation out.
    static int* volatile allocated = nullptr;
    probe.sync([] { allocated = new int(1); });
    delete allocated;  // NOLINT(clang-analyzer-unix.Malloc): our operator new is malloc, our delete free
    if (ioThreadAllocations.exchange(0) == 0) return 2;

    RecordOptions options;
    options.output = folder / "config" / "ORVELA OS" / "call-recordings" / "llamada.m4a";
    const auto recorder = std::make_shared<Recorder>(options);
    recorder->start();
    std::this_thread::sleep_for(1s);
    const long settled = ioThreadAllocations.load();
    std::this_thread::sleep_for(1s);
    return ioThreadAllocations.load() == settled ? 0 : 1;
}

TEST(IoAllocation, TheCallbackAllocatesNothingOnceTheCaptureRuns) {
    const ScratchFile world(quietMac);
    const auto folder = world.path().parent_path();
    EXPECT_EXIT(
        {
            setenv("ORVELA_SIMULATED_MAC", world.path().c_str(), 1);    // NOLINT(concurrency-mt-unsafe)
            setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);  // NOLINT(concurrency-mt-unsafe)
            std::_Exit(recordAndCount(folder));
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
