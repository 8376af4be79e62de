#pragma once

#include <unistd.h>

#include <utility>

namespace platform::simulated::media {

// A descriptor, closed with the object.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;

    int get() const { return descriptor_; }

private:
    int descriptor_;
};

}  // namespace platform::simulated::media
