#include <platform/avfaudio.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "avfaudio/format_layout.h"
#include "avfaudio/ns_error.h"
#include "media/media_library.h"

namespace platform::avfaudio {
namespace {

struct ResamplerClose {
    const OrvelaMediaApi* media;
    void operator()(OrvelaMediaResampler* resampler) const { media->closeResampler(resampler); }
};
using Resampler = std::unique_ptr<OrvelaMediaResampler, ResamplerClose>;

class ResamplingConverter final : public AVAudioConverter {
public:
    ResamplingConverter(Resampler resampler, AVAudioFormatRef from, AVAudioFormatRef to)
        : resampler_(std::move(resampler)), from_(std::move(from)), to_(std::move(to)) {}

    AVAudioConverterOutputStatus convert(AVAudioPCMBuffer& output, NSError* error, const InputBlock& input) override;

private:
    // The output being filled: how far, and whether a step of the media library failed.
    struct Fill {
        AVAudioPCMBuffer& output;
        std::uint32_t produced = 0;
        bool failed = false;
    };

    const OrvelaMediaApi& media() const { return *resampler_.get_deleter().media; }
    std::uint32_t inputFor(std::uint32_t outputFrames) const;
    void feed(Fill& fill, const float* const* input, std::uint32_t frames, NSError* error);
    void drain(Fill& fill, NSError* error);
    void advance(Fill& fill, std::int64_t frames, const OrvelaMediaError& mediaError, NSError* error);
    static std::vector<float*> remainderOf(Fill& fill);

    Resampler resampler_;
    AVAudioFormatRef from_;
    AVAudioFormatRef to_;
    bool ended_ = false;
};

AVAudioConverterOutputStatus ResamplingConverter::convert(AVAudioPCMBuffer& output, NSError* error,
                                                          const InputBlock& input) {
    if (!output.format() || !sameLayout(*output.format(), *to_)) {
        report(error, "El búfer de salida no está en el formato de destino del conversor");
        return AVAudioConverterOutputStatus::error;
    }
    Fill fill{output};
    // Input handed over earlier beyond what its output had room for comes out first.
    if (!ended_) feed(fill, nullptr, 0, error);
    while (!ended_ && !fill.failed && fill.produced < output.frameCapacity()) {
        auto status = AVAudioConverterInputStatus::noDataNow;
        const auto buffer = input(inputFor(output.frameCapacity() - fill.produced), &status);
        if (status == AVAudioConverterInputStatus::endOfStream) {
            ended_ = true;
            break;
        }
        // An empty buffer counts as none: asking again at once would only get another.
        if (status != AVAudioConverterInputStatus::haveData || !buffer || buffer->frameLength() == 0) break;
        if (!buffer->format() || !sameLayout(*buffer->format(), *from_)) {
            report(error, "El búfer de entrada no está en el formato de origen del conversor");
            fill.failed = true;
            break;
        }
        feed(fill, buffer->floatChannelData(), buffer->frameLength(), error);
    }
    if (ended_ && !fill.failed) drain(fill, error);
    output.setFrameLength(fill.produced);
    if (fill.failed) return AVAudioConverterOutputStatus::error;
    if (fill.produced > 0) return AVAudioConverterOutputStatus::haveData;
    return ended_ ? AVAudioConverterOutputStatus::endOfStream : AVAudioConverterOutputStatus::inputRanDry;
}

// Enough input to fill the room, so that little is left over inside the resampler between calls.
std::uint32_t ResamplingConverter::inputFor(std::uint32_t outputFrames) const {
    const double frames = std::ceil(outputFrames * from_->sampleRate() / to_->sampleRate());
    return static_cast<std::uint32_t>(std::clamp(frames, 1.0, double{std::numeric_limits<std::uint32_t>::max()}));
}

void ResamplingConverter::feed(Fill& fill, const float* const* input, std::uint32_t frames, NSError* error) {
    OrvelaMediaError mediaError{};
    const auto room = fill.output.frameCapacity() - fill.produced;
    const auto channels = remainderOf(fill);
    advance(fill, media().resample(resampler_.get(), input, frames, channels.data(), room, &mediaError), mediaError,
            error);
}

void ResamplingConverter::drain(Fill& fill, NSError* error) {
    OrvelaMediaError mediaError{};
    const auto room = fill.output.frameCapacity() - fill.produced;
    const auto channels = remainderOf(fill);
    advance(fill, media().drain(resampler_.get(), channels.data(), room, &mediaError), mediaError, error);
}

void ResamplingConverter::advance(Fill& fill, std::int64_t frames, const OrvelaMediaError& mediaError, NSError* error) {
    if (frames < 0) {
        report(error, mediaError.description);
        fill.failed = true;
        return;
    }
    fill.produced += static_cast<std::uint32_t>(frames);
}

std::vector<float*> ResamplingConverter::remainderOf(Fill& fill) {
    const auto& format = *fill.output.format();
    const std::size_t offset =
        format.isInterleaved() ? std::size_t{fill.produced} * format.channelCount() : std::size_t{fill.produced};
    float* const* data = fill.output.floatChannelData();
    std::vector<float*> channels(data, data + format.channelCount());
    for (auto& channel : channels) channel += offset;
    return channels;
}

}  // namespace

std::shared_ptr<AVAudioConverter> AVAudioConverter::make(AVAudioFormatRef from, AVAudioFormatRef to) {
    if (!from || !to || from->channelCount() != to->channelCount()) return nullptr;
    const auto& library = simulated::mediaLibrary();
    if (!library.api) return nullptr;
    Resampler resampler(library.api->openResampler(layoutOf(*from), layoutOf(*to), nullptr), {library.api});
    if (!resampler) return nullptr;
    return std::make_shared<ResamplingConverter>(std::move(resampler), std::move(from), std::move(to));
}

}  // namespace platform::avfaudio
