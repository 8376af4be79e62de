#pragma once

// An application the recorder takes for a call app, as it recognises one from outside: a copy of pw-cat
// named for the call app's bundle, capturing from the default source for one second out of every four,
// from its start until the object goes. A recording that follows the call pauses in each quiet stretch.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "scratch_file.h"

class CallApp {
public:
    static constexpr auto capturing = std::chrono::seconds(1);
    static constexpr auto quiet = std::chrono::seconds(3);

    CallApp();
    ~CallApp();
    CallApp(const CallApp&) = delete;
    CallApp& operator=(const CallApp&) = delete;

private:
    void cycle();
    // Waits for the time given, or less once the object is going; false then.
    bool pause(std::chrono::milliseconds length);

    ScratchFile captured_;
    std::filesystem::path program_;
    std::mutex mutex_;
    std::condition_variable ending_;
    bool ended_ = false;  // guarded by mutex_
    std::thread thread_;
};
