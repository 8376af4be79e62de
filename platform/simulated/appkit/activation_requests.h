#pragma once

// The activation requests this application made of others, as the simulated desktop noted them. Safe on any
// thread: the desktop's lock guards them.

#include <cstdint>
#include <deque>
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
    // A deque, so that noting one more never moves the ones noted before, however many there are.
    std::deque<ActivationRequest> requests_;
};

}  // namespace platform::simulated
