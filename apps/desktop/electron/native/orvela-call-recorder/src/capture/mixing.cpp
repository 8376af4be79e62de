#include "capture/mixing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Mixing {
namespace ca = platform::coreaudio;

namespace {

// No device delivers a thousand times full scale; far beyond it the encoder's arithmetic overflows and
// the whole file is lost. The levels still report such a sample as it came.
constexpr float wildLimit = 1000.0F;

std::uint32_t framesIn(const ca::AudioBuffer& buffer) {
    if (buffer.mNumberChannels == 0) return 0;
    return buffer.mDataByteSize / (buffer.mNumberChannels * static_cast<std::uint32_t>(sizeof(float)));
}

struct SideLevel {
    double squares = 0;
    float peak = 0;
};

// Averages every channel of the side's buffers, frames [first, first + frames), into one channel of
// `stereo` (offset 0 left, 1 right). Channels of buffers without data still count in the divisor.
SideLevel mixSide(const std::vector<const ca::AudioBuffer*>& buffers, std::uint32_t first, std::uint32_t frames,
                  float* stereo, int offset) {
    std::uint32_t channels = 0;
    for (const auto* buffer : buffers) channels += buffer->mNumberChannels;
    if (channels < 1) return {};
    const float scale = 1.0F / static_cast<float>(channels);
    for (const auto* buffer : buffers) {
        if (buffer->mData == nullptr || buffer->mNumberChannels < 1) continue;
        const auto* samples = static_cast<const float*>(buffer->mData);
        const auto width = buffer->mNumberChannels;
        const auto available = framesIn(*buffer);
        const auto count = available > first ? std::min(available - first, frames) : 0U;
        for (std::uint32_t k = 0; k < count; ++k) {
            float sum = 0.0F;
            const auto* frame = samples + std::size_t{first + k} * width;
            for (std::uint32_t c = 0; c < width; ++c) sum += frame[c];
            stereo[2 * k + offset] += sum * scale;
        }
    }
    SideLevel level;
    for (std::uint32_t k = 0; k < frames; ++k) {
        float& sample = stereo[2 * k + offset];
        if (!std::isfinite(sample)) sample = 0.0F;
        const float square = sample * sample;
        // A square beyond single precision is still finite in double.
        level.squares += std::isfinite(square) ? static_cast<double>(square) : static_cast<double>(sample) * sample;
        level.peak = std::max(level.peak, std::fabs(sample));
        sample = std::clamp(sample, -wildLimit, wildLimit);
    }
    return level;
}

}  // namespace

Sources assign(const ca::AudioBufferList& list, std::int64_t micChannels, std::int64_t tapChannels, bool tapFirst,
               std::int64_t otherChannels) {
    Sources sources;
    assign(list, micChannels, tapChannels, tapFirst, otherChannels, sources);
    return sources;
}

void assign(const ca::AudioBufferList& list, std::int64_t micChannels, std::int64_t tapChannels, bool tapFirst,
            std::int64_t otherChannels, Sources& into) {
    struct Side {
        std::vector<const ca::AudioBuffer*>* buffers;  // none for the skipped inputs
        std::int64_t wanted;
        std::int64_t taken = 0;
    };
    into.microphone.clear();
    into.tap.clear();
    Side mic{&into.microphone, micChannels};
    Side tap{&into.tap, tapChannels};
    Side other{nullptr, otherChannels};
    const std::array<Side*, 3> order = tapFirst ? std::array{&tap, &other, &mic} : std::array{&other, &mic, &tap};
    for (std::uint32_t i = 0; i < list.mNumberBuffers; ++i) {
        const auto side = std::find_if(order.begin(), order.end(), [](const Side* s) { return s->taken < s->wanted; });
        if (side == order.end()) continue;
        if ((*side)->buffers != nullptr) (*side)->buffers->push_back(&list.mBuffers[i]);
        (*side)->taken += list.mBuffers[i].mNumberChannels;
    }
}

std::uint32_t frameCount(const Sources& sources) {
    const auto& reference = sources.microphone.empty() ? sources.tap : sources.microphone;
    return reference.empty() ? 0 : framesIn(*reference.front());
}

LevelFigures mix(const Sources& sources, std::uint32_t frames, float* stereo) {
    return mix(sources, 0, frames, stereo);
}

LevelFigures mix(const Sources& sources, std::uint32_t first, std::uint32_t frames, float* stereo) {
    const auto mic = mixSide(sources.microphone, first, frames, stereo, 0);
    const auto tap = mixSide(sources.tap, first, frames, stereo, 1);
    return {mic.squares, tap.squares, frames, mic.peak, tap.peak};
}

}  // namespace Mixing
