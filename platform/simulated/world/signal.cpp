#include "world/signal.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <system_error>

#include "media/media_library.h"
#include "world/world_fields.h"

namespace platform::simulated {
namespace {

// Noise and files are sampled on this grid whatever rate a device runs at.
constexpr double gridRate = 48000.0;

std::uint64_t mix(std::uint64_t value) {
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdULL;
    value ^= value >> 33;
    value *= 0xc4ceb9fe1a85ec53ULL;
    return value ^ (value >> 33);
}

std::int64_t gridIndex(double seconds) {
    return std::llround(seconds * gridRate);
}

// The decoder would wait for ever on a pipe with no writer, or read a device without end: only regular
// files are decoded. A missing file is left to the decoder, which says so.
void refuseSpecialFile(const std::filesystem::path& file, const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        throw std::runtime_error(path + ": expected a regular file");
    }
}

}  // namespace

Signal Signal::parse(const nlohmann::json& value, const std::filesystem::path& folder, const std::string& path) {
    Signal signal;
    if (value.is_null() || value == "silence") return signal;
    if (!value.is_object()) throw std::runtime_error(path + ": expected a signal");
    const auto keyOf = [&value](std::initializer_list<const char*> keys) -> const char* {
        for (const char* key : keys) {
            if (value.contains(key)) return key;
        }
        return nullptr;
    };
    if (const char* wave = keyOf({"sine", "square"})) {
        const WorldFields fields(value, path, {wave, "amplitude"});
        signal.kind_ = std::string(wave) == "sine" ? Kind::sine : Kind::square;
        signal.frequency_ = fields.requiredNumber(wave);
        signal.amplitude_ = fields.requiredNumber("amplitude");
    } else if (keyOf({"constant"})) {
        signal.kind_ = Kind::constant;
        signal.amplitude_ = WorldFields(value, path, {"constant"}).requiredNumber("constant");
    } else if (keyOf({"noise"})) {
        const WorldFields fields(value, path, {"noise", "seed"});
        signal.kind_ = Kind::noise;
        signal.amplitude_ = fields.requiredNumber("noise");
        signal.seed_ = fields.uint32("seed").value_or(0);
    } else if (keyOf({"file"})) {
        const auto file = WorldFields(value, path, {"file"}).text("file");
        if (!file) throw std::runtime_error(path + ".file: expected a path");
        signal.kind_ = Kind::file;
        refuseSpecialFile(folder / *file, path + ".file");
        try {
            signal.samples_ = std::make_shared<const std::vector<float>>(decodeMono(folder / *file, gridRate));
        } catch (const std::exception& error) {
            throw std::runtime_error(path + ".file: " + error.what());
        }
        if (signal.samples_->empty()) throw std::runtime_error(path + ".file: holds no audio");
    } else {
        throw std::runtime_error(path + ": expected a signal");
    }
    return signal;
}

float Signal::at(double seconds) const {
    switch (kind_) {
        case Kind::silence:
            return 0.0F;
        case Kind::sine:
            return static_cast<float>(amplitude_ * std::sin(2 * std::numbers::pi * frequency_ * seconds));
        case Kind::square:
            return static_cast<float>(std::sin(2 * std::numbers::pi * frequency_ * seconds) >= 0 ? amplitude_
                                                                                                 : -amplitude_);
        case Kind::constant:
            return static_cast<float>(amplitude_);
        case Kind::noise: {
            const auto bits = mix(seed_ * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(gridIndex(seconds)));
            const double unit = static_cast<double>(bits >> 11) / static_cast<double>(1ULL << 53);  // [0, 1)
            return static_cast<float>(amplitude_ * (2 * unit - 1));
        }
        case Kind::file: {
            const auto size = static_cast<std::int64_t>(samples_->size());
            const auto index = ((gridIndex(seconds) % size) + size) % size;
            return (*samples_)[static_cast<std::size_t>(index)];
        }
    }
    return 0.0F;
}

}  // namespace platform::simulated
