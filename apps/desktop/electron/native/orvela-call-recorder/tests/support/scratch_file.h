#pragma once

#include <filesystem>
#include <string_view>

// A file with the given contents in a fresh temporary folder, removed with the object.
class ScratchFile {
public:
    explicit ScratchFile(std::string_view contents, std::string_view name = "world.json");
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path path_;
};
