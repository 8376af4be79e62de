#include "virtual_source.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "graph_dump.h"
#include "pipewire_tools.h"
#include "test_server.h"

VirtualSource::VirtualSource(const std::string& description, const std::string& positions)
    : name_(uniqueNodeName("orvela-test-source")) {
    runTool("pw-cli",
            {"create-node", "adapter",
             "{ factory.name=support.null-audio-sink node.name=" + name_ + " node.description=\"" + description +
                 "\" media.class=Audio/Source/Virtual object.linger=true audio.position=[" + positions + "] }"});
    for (int attempt = 0; attempt < 400 && id_ < 0; ++attempt) {
        if (const auto node = GraphDump::take().node(name_)) {
            id_ = (*node)["id"];
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    if (id_ < 0) throw std::runtime_error("the node " + name_ + " never appeared");
}

VirtualSource::~VirtualSource() {
    try {
        destroy();
    } catch (const std::exception& error) {
        ADD_FAILURE() << "the test's source stays on the server: " << error.what();
    }
}

void VirtualSource::destroy() {
    if (id_ < 0) return;
    runTool("pw-cli", {"destroy", std::to_string(std::exchange(id_, -1))});
}
