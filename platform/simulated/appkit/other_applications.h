#pragma once

// The other applications of the simulated desktop, by process identifier: those the test-only control set
// running, and those the world's "accessibility" section lists. Safe on any thread: the desktop's lock
// guards them.

#include <platform/appkit.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::simulated {

struct OtherApplication {
    appkit::NSRunningApplication running;
    // Whether it takes activation when asked; a terminated one never does.
    bool acceptsActivation = true;
};

class OtherApplications {
public:
    static OtherApplications& instance();

    // The control's applications, in place of the ones it set before. At most one per process identifier.
    void replace(std::vector<OtherApplication> applications);

    // The application of the process: the control's when it set one, else the world's (a regular application,
    // running, that takes activation); nothing when neither has it.
    std::optional<OtherApplication> withProcessIdentifier(std::int32_t processIdentifier) const;

    // As a new process finds the desktop: only the world's applications.
    void reset();

private:
    std::vector<OtherApplication> applications_;
};

}  // namespace platform::simulated
