// The C side of the boundary: no exception and no C++ object crosses it.

#include <cstdio>
#include <exception>

#include "aac_writer.h"
#include "media_abi.h"
#include "mono_decoder.h"
#include "pcm_resampler.h"

struct OrvelaMediaWriter : platform::simulated::media::AacWriter {
    using AacWriter::AacWriter;
};

struct OrvelaMediaResampler : platform::simulated::media::PcmResampler {
    using PcmResampler::PcmResampler;
};

namespace {

template <typename Action, typename Result>
Result guarded(OrvelaMediaError* error, Result failed, Action action) {
    try {
        return action();
    } catch (const std::exception& exception) {
        if (error) std::snprintf(error->description, sizeof error->description, "%s", exception.what());
    } catch (...) {
        if (error) std::snprintf(error->description, sizeof error->description, "%s", "Error desconocido");
    }
    return failed;
}

OrvelaMediaWriter* openWriter(const char* path, OrvelaMediaLayout input, int64_t bitRate,
                              OrvelaMediaRoomCheck roomCheck, OrvelaMediaError* error) {
    return guarded(error, static_cast<OrvelaMediaWriter*>(nullptr),
                   [&] { return new OrvelaMediaWriter(path, input, bitRate, roomCheck); });
}

int write(OrvelaMediaWriter* writer, const float* const* channels, uint32_t frames, OrvelaMediaError* error) {
    return guarded(error, 0, [&] {
        writer->write(channels, frames);
        return 1;
    });
}

int64_t framesHeld(const OrvelaMediaWriter* writer) {
    return writer->framesHeld();
}

int closeWriter(OrvelaMediaWriter* writer, int64_t* framesHeld, OrvelaMediaError* error) {
    const int closed = guarded(error, 0, [&] {
        writer->close();
        return 1;
    });
    if (framesHeld) *framesHeld = writer->framesHeld();
    delete writer;
    return closed;
}

OrvelaMediaResampler* openResampler(OrvelaMediaLayout from, OrvelaMediaLayout to, OrvelaMediaError* error) {
    return guarded(error, static_cast<OrvelaMediaResampler*>(nullptr),
                   [&] { return new OrvelaMediaResampler(from, to); });
}

int64_t resample(OrvelaMediaResampler* resampler, const float* const* input, uint32_t inputFrames, float* const* output,
                 uint32_t capacity, OrvelaMediaError* error) {
    return guarded(error, int64_t{-1}, [&] { return resampler->convert(input, inputFrames, output, capacity); });
}

int64_t drain(OrvelaMediaResampler* resampler, float* const* output, uint32_t capacity, OrvelaMediaError* error) {
    return guarded(error, int64_t{-1}, [&] { return resampler->drain(output, capacity); });
}

void closeResampler(OrvelaMediaResampler* resampler) {
    delete resampler;
}

int decodeMono(const char* path, double sampleRate, OrvelaMediaSampleSink sink, void* context,
               OrvelaMediaError* error) {
    return guarded(error, 0, [&] {
        platform::simulated::media::decodeMono(
            path, sampleRate, [&](const float* samples, size_t count) { sink(context, samples, count); });
        return 1;
    });
}

constexpr OrvelaMediaApi api{
    .version = ORVELA_MEDIA_ABI_VERSION,
    .openWriter = openWriter,
    .write = write,
    .framesHeld = framesHeld,
    .closeWriter = closeWriter,
    .openResampler = openResampler,
    .resample = resample,
    .drain = drain,
    .closeResampler = closeResampler,
    .decodeMono = decodeMono,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const OrvelaMediaApi* orvela_media_api(uint32_t version) {
    if (version != ORVELA_MEDIA_ABI_VERSION) return nullptr;
    platform::simulated::media::captureMessages();
    return &api;
}
