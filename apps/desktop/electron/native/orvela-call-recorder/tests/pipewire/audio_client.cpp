#include "audio_client.h"

#include <signal.h>

#include <stdexcept>
#include <thread>

#include "graph_dump.h"
#include "pipewire_tools.h"
#include "test_server.h"

namespace {

using namespace std::chrono_literals;

constexpr auto patience = 20s;

}  // namespace

AudioClient::AudioClient(Mode mode, const std::filesystem::path& file, Options options)
    : nodeName_(uniqueNodeName("orvela-test-client")) {
    const auto program = options.program.empty() ? toolPath("pw-cat") : options.program;
    std::string properties = "{ node.name=" + nodeName_;
    if (!options.autoconnect) properties += " node.autoconnect=false";
    properties += " }";
    program_ = std::make_unique<RunningProgram>(
        ProgramRun{.path = program.string(),
                   .arguments = {mode == Mode::playback ? "--playback" : "--record", "-P", properties, file.string()}});
}

AudioClient::~AudioClient() {
    stop();
}

void AudioClient::linkInto(std::string_view node) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    const std::vector<std::string> ports{nodeName_ + ":output_MONO", std::string(node) + ":input_MONO"};
    for (;;) {
        try {
            runTool("pw-link", ports);
            return;
        } catch (const std::runtime_error&) {
            // The ports appear a moment after the process starts.
            if (std::chrono::steady_clock::now() > deadline) throw;
        }
        std::this_thread::sleep_for(50ms);
    }
}

bool AudioClient::waitForState(std::string_view state) const {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
        const auto node = GraphDump::take().node(nodeName_);
        if (node && (*node)["info"].value("state", "") == state) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

void AudioClient::stop() {
    if (std::exchange(stopped_, true)) return;
    program_->signal(SIGTERM);
    program_->finish(10s);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline && nodeListed()) std::this_thread::sleep_for(50ms);
}

bool AudioClient::nodeListed() const {
    try {
        return GraphDump::take().node(nodeName_).has_value();
    } catch (const std::runtime_error&) {
        // A server that cannot be asked (the test took it away) holds no node of ours.
        return false;
    }
}
