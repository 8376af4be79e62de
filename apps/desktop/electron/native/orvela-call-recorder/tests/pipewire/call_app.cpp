#include "call_app.h"

#include "audio_client.h"
#include "pipewire_tools.h"

CallApp::CallApp() : captured_("", "captured.wav"), program_(captured_.path().parent_path() / "com.apple.FaceTime") {
    std::filesystem::copy_file(toolPath("pw-cat"), program_);
    thread_ = std::thread(&CallApp::cycle, this);
}

CallApp::~CallApp() {
    {
        const std::lock_guard lock(mutex_);
        ended_ = true;
    }
    ending_.notify_all();
    thread_.join();
}

void CallApp::cycle() {
    do {
        AudioClient capture(AudioClient::Mode::record, captured_.path(), {.program = program_});
        if (!pause(capturing)) return;
    } while (pause(quiet));
}

bool CallApp::pause(std::chrono::milliseconds length) {
    std::unique_lock lock(mutex_);
    return !ending_.wait_for(lock, length, [this] { return ended_; });
}
