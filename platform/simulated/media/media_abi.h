#pragma once

// The boundary between platform_simulated and liborvela-media.so, the one place FFmpeg is linked. It stays
// plain C so that no C++ type layout has to agree on both sides; the library is found through one symbol,
// which hands out the table only to a caller built against the same version of it.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ORVELA_MEDIA_ABI_VERSION 2u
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

// Whether the disk takes a write that brings what a writer has written in all (its fragments and the index
// at the end alike) to `bytesAfterWrite`: 0 makes the write fail as on a full disk.
typedef int (*OrvelaMediaRoomCheck)(int64_t bytesAfterWrite);

typedef void (*OrvelaMediaSampleSink)(void* context, const float* samples, size_t count);

typedef struct OrvelaMediaApi {
    uint32_t version;

    // An AAC file in MPEG-4, created owner-only and fragmented while it is written, so that it plays up to
    // about its last second whenever the process dies; NULL with `error` filled in when it cannot be started.
    // `roomCheck` (may be NULL) is asked before every write to the disk.
    OrvelaMediaWriter* (*openWriter)(const char* path, OrvelaMediaLayout input, int64_t bitRate,
                                     OrvelaMediaRoomCheck roomCheck, OrvelaMediaError* error);
    // 1 when the frames were taken and nothing was lost; 0 with `error` filled in when audio was lost: these
    // frames could not be taken, or a fragment (the first a quarter of a second, the others about a second)
    // holding earlier ones could not reach the disk.
    // A lost fragment is cut off the file; later ones follow the last whole one as soon as they can be written.
    int (*write)(OrvelaMediaWriter* writer, const float* const* channels, uint32_t frames, OrvelaMediaError* error);
    // Frames taken by `write`, less those lost.
    int64_t (*framesHeld)(const OrvelaMediaWriter* writer);
    // Encodes what is left, completes the file (made plain MPEG-4 in place, which ends exactly where the audio
    // did, wherever the file has been renamed to) and frees the writer. `framesHeld` (may be NULL) gets the
    // frames the file holds then. 1 when all went well; 0 with `error` filled in when audio was lost at the end
    // or the file stayed fragmented (it plays all the same).
    int (*closeWriter)(OrvelaMediaWriter* writer, int64_t* framesHeld, OrvelaMediaError* error);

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
