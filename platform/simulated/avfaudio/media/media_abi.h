#pragma once

// The boundary between platform_simulated and liborvela-media.so, the one place FFmpeg is linked. It stays
// plain C so that no C++ type layout has to agree on both sides; the library is found through one symbol,
// which hands out the table only to a caller built against the same version of it.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ORVELA_MEDIA_ABI_VERSION 1u
#define ORVELA_MEDIA_ENTRY_POINT "orvela_media_api"

typedef struct OrvelaMediaError {
    char description[512];
} OrvelaMediaError;

typedef struct OrvelaMediaWriter OrvelaMediaWriter;
typedef struct OrvelaMediaResampler OrvelaMediaResampler;

// Channel data as AVAudioPCMBuffer holds it: one pointer to interleaved frames, or one pointer per channel.
typedef struct OrvelaMediaLayout {
    double sampleRate;
    uint32_t channels;
    int interleaved;
} OrvelaMediaLayout;

typedef void (*OrvelaMediaSampleSink)(void* context, const float* samples, size_t count);

typedef struct OrvelaMediaApi {
    uint32_t version;

    // An AAC file in MPEG-4, created owner-only and fragmented while it is written, so that it plays up to
    // about its last second whenever the process dies; NULL with `error` filled in when it cannot be started.
    OrvelaMediaWriter* (*openWriter)(const char* path, OrvelaMediaLayout input, int64_t bitRate,
                                     OrvelaMediaError* error);
    // 1 when the frames were accepted, 0 with `error` filled in.
    int (*write)(OrvelaMediaWriter* writer, const float* const* channels, uint32_t frames, OrvelaMediaError* error);
    // Encodes what is left, completes the file and closes it: rewritten as plain MPEG-4, which ends exactly
    // where the audio did, or left fragmented when that cannot be done.
    void (*closeWriter)(OrvelaMediaWriter* writer);

    OrvelaMediaResampler* (*openResampler)(OrvelaMediaLayout from, OrvelaMediaLayout to, OrvelaMediaError* error);
    // Frames written to `output` (at most `capacity`), or -1 with `error` filled in. Input beyond what fits is
    // kept for the next call; `inputFrames` 0 only collects what was kept.
    int64_t (*resample)(OrvelaMediaResampler* resampler, const float* const* input, uint32_t inputFrames,
                        float* const* output, uint32_t capacity, OrvelaMediaError* error);
    // Like `resample` at the end of the stream: the filter's tail. 0 once it is all out.
    int64_t (*drain)(OrvelaMediaResampler* resampler, float* const* output, uint32_t capacity, OrvelaMediaError* error);
    void (*closeResampler)(OrvelaMediaResampler* resampler);

    // Decodes the file's first audio stream to one channel (the average of its channels) at `sampleRate`,
    // handing the samples to `sink` in order. 1 when the whole file was decoded, 0 with `error` filled in.
    int (*decodeMono)(const char* path, double sampleRate, OrvelaMediaSampleSink sink, void* context,
                      OrvelaMediaError* error);
} OrvelaMediaApi;

// The table when the library speaks `version`, else NULL.
const OrvelaMediaApi* orvela_media_api(uint32_t version);

#ifdef __cplusplus
}
#endif
