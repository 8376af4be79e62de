#pragma once

#include <filesystem>

struct AVIOContext;

namespace platform::simulated::media {

// The file an encoder writes, opened here rather than by FFmpeg so that it is owner-only from its first
// instant and a symbolic link planted in its place is refused. FFmpeg reaches it through the context.
class DescriptorOutput {
public:
    // Throws std::runtime_error describing why the file cannot be created.
    explicit DescriptorOutput(const std::filesystem::path& path);
    ~DescriptorOutput();
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

    AVIOContext* context() const { return context_; }

private:
    int descriptor_ = -1;
    AVIOContext* context_ = nullptr;
};

}  // namespace platform::simulated::media
