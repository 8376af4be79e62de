#pragma once

// Sine tones as WAV files (16-bit PCM, 48 kHz), for the players of the tests to play.

#include <filesystem>
#include <string>

#include "scratch_file.h"

struct Tone {
    double hz;
    double amplitude;
    double seconds;
    int channels = 2;  // the same tone on each
};

// The WAV file's bytes.
std::string waveOf(const Tone& tone);

// The tone in a scratch file of its own, named for it.
class ToneFile {
public:
    explicit ToneFile(const Tone& tone);

    const std::filesystem::path& path() const { return file_.path(); }

private:
    ScratchFile file_;
};
