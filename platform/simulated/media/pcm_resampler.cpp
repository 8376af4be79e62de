#include "pcm_resampler.h"

#include <stdexcept>
#include <string>

namespace platform::simulated::media {
namespace {

AVSampleFormat sampleFormatOf(const OrvelaMediaLayout& layout) {
    return layout.interleaved ? AV_SAMPLE_FMT_FLT : AV_SAMPLE_FMT_FLTP;
}

int rateOf(const OrvelaMediaLayout& layout) {
    if (!isWholeRate(layout.sampleRate))
        throw std::runtime_error("No se puede convertir audio a " + rateText(layout.sampleRate));
    return static_cast<int>(layout.sampleRate);
}

std::uint8_t** planesOf(float* const* channels) {
    return reinterpret_cast<std::uint8_t**>(const_cast<float**>(channels));
}

}  // namespace

PcmResampler::PcmResampler(const OrvelaMediaLayout& from, const OrvelaMediaLayout& to) : noInput_(from.channels) {
    if (from.channels != to.channels || from.channels == 0)
        throw std::runtime_error("No se puede convertir audio de " + std::to_string(from.channels) + " a " +
                                 std::to_string(to.channels) + " canales");
    AVChannelLayout channels{};
    av_channel_layout_default(&channels, static_cast<int>(from.channels));
    SwrContext* context = nullptr;
    const int made = swr_alloc_set_opts2(&context, &channels, sampleFormatOf(to), rateOf(to), &channels,
                                         sampleFormatOf(from), rateOf(from), 0, nullptr);
    av_channel_layout_uninit(&channels);
    check(made, "No se puede preparar la conversión de audio");
    context_.reset(context);
    check(swr_init(context_.get()), "No se puede preparar la conversión de audio");
}

std::int64_t PcmResampler::convert(const float* const* input, std::uint32_t frames, float* const* output,
                                   std::uint32_t capacity) {
    // Without any input pointers the call would end the stream; with some and no frames it only collects
    // what earlier calls left behind.
    auto* in = frames > 0 ? reinterpret_cast<const std::uint8_t**>(const_cast<const float**>(input)) : noInput_.data();
    return check(
        swr_convert(context_.get(), planesOf(output), static_cast<int>(capacity), in, static_cast<int>(frames)),
        "No se puede convertir el audio");
}

std::int64_t PcmResampler::drain(float* const* output, std::uint32_t capacity) {
    return check(swr_convert(context_.get(), planesOf(output), static_cast<int>(capacity), nullptr, 0),
                 "No se puede convertir el audio");
}

}  // namespace platform::simulated::media
