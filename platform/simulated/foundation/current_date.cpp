#include <platform/foundation.h>

#include <mutex>

namespace platform::foundation {
namespace {

struct PinnedDate {
    std::mutex mutex;
    std::optional<std::chrono::system_clock::time_point> date;  // guarded by mutex
};

PinnedDate& pinned() {
    static PinnedDate state;
    return state;
}

}  // namespace

std::chrono::system_clock::time_point currentDate() {
    auto& state = pinned();
    const std::lock_guard lock(state.mutex);
    return state.date.value_or(std::chrono::system_clock::now());
}

void pinCurrentDate(std::optional<std::chrono::system_clock::time_point> date) {
    auto& state = pinned();
    const std::lock_guard lock(state.mutex);
    state.date = date;
}

}  // namespace platform::foundation
