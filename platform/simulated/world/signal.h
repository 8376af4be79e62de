#pragma once

// What a simulated device hears or a simulated process plays, as a function of time.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform::simulated {

class Signal {
public:
    Signal() = default;  // silence

    // Reads a world signal: "silence", {"sine"|"square": hz, "amplitude": a}, {"constant": v},
    // {"noise": a, "seed": n} or {"file": path} (decoded at once, relative to `folder`). Throws
    // std::runtime_error naming `path` when the value is none of these.
    static Signal parse(const nlohmann::json& value, const std::filesystem::path& folder, const std::string& path);

    // The sample at a time in seconds. Deterministic: the same time gives the same sample.
    float at(double seconds) const;

private:
    enum class Kind { silence, sine, square, constant, noise, file };

    Kind kind_ = Kind::silence;
    double frequency_ = 0;
    double amplitude_ = 0;
    std::uint64_t seed_ = 0;
    std::shared_ptr<const std::vector<float>> samples_;  // a file, decoded at `fileRate`
};

}  // namespace platform::simulated
