#pragma once

#include <cstdint>

#include "media_abi.h"

namespace platform::simulated::media {

// The room a writer's file may take, as its caller's check answers: asked before every write with the bytes
// written so far, to the fragments and to the index at the end alike, plus those of the write.
class WriteBudget {
public:
    explicit WriteBudget(OrvelaMediaRoomCheck roomCheck) : roomCheck_(roomCheck) {}

    bool allows(std::int64_t bytes) const { return roomCheck_ == nullptr || roomCheck_(written_ + bytes) != 0; }
    void spend(std::int64_t bytes) { written_ += bytes; }

private:
    OrvelaMediaRoomCheck roomCheck_;
    std::int64_t written_ = 0;
};

}  // namespace platform::simulated::media
