#pragma once

// A capture graph: a private process tap of what the computer plays, an aggregate device that joins it
// with real devices, and an IO procedure on that device. The graph owns the three platform objects and
// removes them, in the order IO procedure, aggregate device, tap, when it is torn down or destroyed.
// Used by the recorder and the permission probe. Main queue only.

#include <platform/coreaudio.h>
#include <platform/dispatch.h>

#include <string>
#include <vector>

class CaptureGraph {
public:
    CaptureGraph() = default;
    ~CaptureGraph() { teardown(); }
    CaptureGraph(const CaptureGraph&) = delete;
    CaptureGraph& operator=(const CaptureGraph&) = delete;

    // A stereo tap of every process but `excluded`, private and unmuted, named `name`. The status of the
    // creation; a tap the platform reports as object 0 is a failure with status 0.
    platform::coreaudio::OSStatus createTap(const std::string& name,
                                            std::vector<platform::coreaudio::AudioObjectID> excluded);

    // The aggregate device of `description`, with this graph's tap as its one tap. The creation's status.
    platform::coreaudio::OSStatus createAggregate(platform::coreaudio::AggregateDeviceDescription description);

    // Registers `block` as the aggregate device's IO procedure, to run on `queue`, and then starts the
    // device: the status of the registration, then that of the start (see `registered`).
    platform::coreaudio::OSStatus registerIO(const platform::dispatch::Queue& queue,
                                             platform::coreaudio::AudioDeviceIOBlock block);
    platform::coreaudio::OSStatus start();

    // No IO cycle begins once this returns; a cycle already handed over may still be running.
    void stop();

    // Removes what exists, in order. Safe at any time and more than once.
    void teardown();

    platform::coreaudio::AudioObjectID aggregate() const { return aggregateID_; }
    bool hasTap() const { return tapID_ != 0; }
    bool registered() const { return ioProcID_ != nullptr; }

private:
    platform::coreaudio::AudioObjectID tapID_ = 0;
    std::string tapUUID_;
    platform::coreaudio::AudioObjectID aggregateID_ = 0;
    platform::coreaudio::AudioDeviceIOProcID ioProcID_ = nullptr;
};
