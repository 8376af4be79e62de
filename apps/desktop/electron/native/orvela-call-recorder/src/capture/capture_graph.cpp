#include "capture/capture_graph.h"

namespace ca = platform::coreaudio;

ca::OSStatus CaptureGraph::createTap(const std::string& name, std::vector<ca::AudioObjectID> excluded) {
    auto description = ca::CATapDescription::stereoGlobalTapButExcludeProcesses(std::move(excluded));
    description.setName(name);
    description.setPrivate(true);
    description.setMuteBehavior(ca::CATapMuteBehavior::unmuted);
    ca::AudioObjectID tap = 0;
    const auto status = ca::AudioHardwareCreateProcessTap(description, &tap);
    if (status != ca::kAudioHardwareNoError) return status;
    if (tap == 0) return ca::kAudioHardwareNoError;
    tapID_ = tap;
    tapUUID_ = description.UUID();
    return status;
}

ca::OSStatus CaptureGraph::createAggregate(ca::AggregateDeviceDescription description) {
    description.taps = {{.uid = tapUUID_, .drift = true}};
    ca::AudioObjectID aggregate = 0;
    const auto status = ca::AudioHardwareCreateAggregateDevice(description, &aggregate);
    if (status == ca::kAudioHardwareNoError) aggregateID_ = aggregate;
    return status;
}

ca::OSStatus CaptureGraph::registerIO(const platform::dispatch::Queue& queue, ca::AudioDeviceIOBlock block) {
    ca::AudioDeviceIOProcID ioProc = nullptr;
    const auto status = ca::AudioDeviceCreateIOProcIDWithBlock(&ioProc, aggregateID_, queue, std::move(block));
    if (status == ca::kAudioHardwareNoError) ioProcID_ = ioProc;
    return status;
}

ca::OSStatus CaptureGraph::start() {
    return ca::AudioDeviceStart(aggregateID_, ioProcID_);
}

void CaptureGraph::stop() {
    if (aggregateID_ != 0 && ioProcID_ != nullptr) ca::AudioDeviceStop(aggregateID_, ioProcID_);
}

void CaptureGraph::teardown() {
    if (aggregateID_ != 0) {
        if (ioProcID_ != nullptr) ca::AudioDeviceDestroyIOProcID(aggregateID_, ioProcID_);
        ioProcID_ = nullptr;
        ca::AudioHardwareDestroyAggregateDevice(aggregateID_);
        aggregateID_ = 0;
    }
    if (tapID_ != 0) {
        ca::AudioHardwareDestroyProcessTap(tapID_);
        tapID_ = 0;
    }
}
