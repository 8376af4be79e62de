#pragma once

// The activation requests this application made of others, as the simulated desktop noted them. Safe on any
// thread.

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace platform::simulated {

struct ActivationRequest {
    enum class Kind { yield, activate };

    Kind kind;
    std::int32_t processIdentifier;
    std::optional<std::uint64_t> options;  // an activation's NSApplicationActivationOptions; none for a yield
};

class ActivationRequests {
public:
    static ActivationRequests& instance();

    void note(ActivationRequest request);

    // Every request since the process started or the last reset, oldest first.
    std::vector<ActivationRequest> all() const;

    void reset();

private:
    mutable std::mutex mutex_;  // guards requests_
    std::vector<ActivationRequest> requests_;
};

}  // namespace platform::simulated
