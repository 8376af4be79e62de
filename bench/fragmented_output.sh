#!/usr/bin/env bash
# What crash safety costs a recording's file. While recording, liborvela-media.so writes fragmented MPEG-4
# (a killed recorder loses at most about a second); when the file is closed it rewrites it as plain MPEG-4,
# from the same packets. Measured offline, faster than real time, on 48 kHz stereo AAC at the recorder's
# default 64 kbit/s of steady-call.json's tones:
#
# - through the plugin's C ABI, with a small driver compiled here against media_abi.h: the bytes of the
#   fragmented file (kept by a hard link taken just before the close, which the rewrite's rename does not
#   touch) and of the plain file that replaces it; the CPU time of the writes (encoding into fragments) and
#   of the close (almost all of it the rewrite), and the close's wall time (it includes an fsync);
# - with the ffmpeg CLI, the same AAC encoder and the plugin's movflags: the CPU time of encoding the same
#   PCM straight into each form, runs of the two alternating.
#
#   bench/fragmented_output.sh [MINUTES] [RUNS]   (default 10 minutes of audio, 3 runs; medians are shown)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

minutes=${1:-10}
runs=${2:-3}
seconds=$((minutes * 60))
bit_rate=64000
fragment_flags=(-movflags empty_moov+default_base_moof+delay_moov -frag_duration 1000000 -flush_packets 1)
plugin="$root/build/ORVELA OS.app/Contents/Frameworks/liborvela-media.so"
ensure_built

cat >"$work/driver.cpp" <<'EOF'
// driver LIBRARY OUTPUT FRAGMENTED-LINK SECONDS BIT-RATE: writes SECONDS of the tones through the plugin in
// 512-frame interleaved buffers, as the recorder hands them over, and prints "WRITE-CPU CLOSE-CPU CLOSE-WALL".
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <numbers>
#include <vector>

#include "media_abi.h"

namespace {

constexpr int rate = 48000;

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

int fail(const char* what) {
    std::fprintf(stderr, "driver: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) return fail("usage: driver LIBRARY OUTPUT FRAGMENTED-LINK SECONDS BIT-RATE");
    const long frames = std::atol(argv[4]) * rate;
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) return fail(dlerror());
    const auto entry = reinterpret_cast<const OrvelaMediaApi* (*)(uint32_t)>(dlsym(library, ORVELA_MEDIA_ENTRY_POINT));
    const OrvelaMediaApi* media = entry ? entry(ORVELA_MEDIA_ABI_VERSION) : nullptr;
    if (!media) return fail("the library does not speak this ABI version");

    // One second holds whole periods of both tones, so it loops without a seam; made before the clock starts.
    std::vector<float> second(2 * rate);
    for (int frame = 0; frame < rate; ++frame) {
        const double t = static_cast<double>(frame) / rate;
        second[2 * frame] = static_cast<float>(0.25 * std::sin(2 * std::numbers::pi * 440 * t));
        second[2 * frame + 1] = static_cast<float>(0.2 * std::sin(2 * std::numbers::pi * 1000 * t));
    }

    OrvelaMediaError error{};
    OrvelaMediaWriter* writer = media->openWriter(argv[2], {rate, 2, 1}, std::atol(argv[5]), &error);
    if (!writer) return fail(error.description);
    const double started = cpuSeconds();
    for (long frame = 0; frame < frames;) {
        const long offset = frame % rate;
        const auto count = static_cast<uint32_t>(std::min({512L, rate - offset, frames - frame}));
        const float* channels[] = {second.data() + 2 * offset};
        if (!media->write(writer, channels, count, &error)) return fail(error.description);
        frame += count;
    }
    const double written = cpuSeconds();
    if (link(argv[2], argv[3]) != 0) return fail("cannot link the fragmented file");
    const auto closing = std::chrono::steady_clock::now();
    media->closeWriter(writer);
    const std::chrono::duration<double> closeWall = std::chrono::steady_clock::now() - closing;
    std::printf("%.3f %.3f %.3f\n", written - started, cpuSeconds() - written, closeWall.count());
    return 0;
}
EOF
"${CXX:-c++}" -std=c++20 -O2 -I "$root/platform/simulated/avfaudio/media" -o "$work/driver" "$work/driver.cpp" -ldl

# One second of the tones, looped by ffmpeg: the input costs the CLI next to nothing.
ffmpeg -nostdin -hide_banner -loglevel error -f lavfi \
  -i "aevalsrc=0.25*sin(2*PI*440*t)|0.2*sin(2*PI*1000*t):s=48000:d=1" -c:a pcm_f32le -f f32le "$work/second.pcm"
encode() {
  local output=$1
  shift
  (
    ffmpeg -nostdin -hide_banner -loglevel error -y -stream_loop $((seconds - 1)) -f f32le -ar 48000 -ac 2 \
      -i "$work/second.pcm" -c:a aac -b:a "$bit_rate" -f ipod "$@" "$output"
    times >"$work/encode.times"
  )
  children_cpu_seconds "$work/encode.times"
}

for _ in $(seq "$runs"); do
  rm -f "$work/plugin.m4a" "$work/plugin-fragmented.m4a"
  "$work/driver" "$plugin" "$work/plugin.m4a" "$work/plugin-fragmented.m4a" "$seconds" "$bit_rate" >>"$work/driver.txt"
  encode "$work/cli-fragmented.m4a" "${fragment_flags[@]}" >>"$work/cli-fragmented.txt"
  encode "$work/cli-plain.m4a" >>"$work/cli-plain.txt"
done

median() { sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
write_cpu=$(cut -d' ' -f1 "$work/driver.txt" | median)
close_cpu=$(cut -d' ' -f2 "$work/driver.txt" | median)
close_wall=$(cut -d' ' -f3 "$work/driver.txt" | median)
cli_fragmented_cpu=$(median <"$work/cli-fragmented.txt")
cli_plain_cpu=$(median <"$work/cli-plain.txt")

awk -v minutes="$minutes" -v runs="$runs" -v kbit=$((bit_rate / 1000)) \
  -v fragmented="$(stat -c %s "$work/plugin-fragmented.m4a")" -v plain="$(stat -c %s "$work/plugin.m4a")" \
  -v writes="$write_cpu" -v closing="$close_cpu" -v wall="$close_wall" \
  -v cli_fragmented_bytes="$(stat -c %s "$work/cli-fragmented.m4a")" \
  -v cli_plain_bytes="$(stat -c %s "$work/cli-plain.m4a")" \
  -v cli_fragmented="$cli_fragmented_cpu" -v cli_plain="$cli_plain_cpu" 'BEGIN {
  printf "%d minutes of 48 kHz stereo AAC at %d kbit/s; CPU times are medians of %d runs\n", minutes, kbit, runs
  print "liborvela-media.so:"
  printf "  fragmented file %d bytes, plain file %d bytes: the fragments add %d bytes (%.2f%%)\n",
         fragmented, plain, fragmented - plain, 100 * (fragmented - plain) / plain
  printf "  CPU: writes (encoding into fragments) %.2f s, close (the rewrite) %.2f s; close wall time %.2f s\n",
         writes, closing, wall
  printf "  CPU of the plain file as delivered / of the fragmented file alone: %.3f\n", (writes + closing) / writes
  print "ffmpeg CLI, the same encoder straight into each form:"
  printf "  CPU fragmented %.2f s, plain %.2f s: ratio %.3f\n", cli_fragmented, cli_plain, cli_fragmented / cli_plain
  printf "  fragmented %d bytes, plain %d bytes: the fragments add %.2f%%\n", cli_fragmented_bytes, cli_plain_bytes,
         100 * (cli_fragmented_bytes - cli_plain_bytes) / cli_plain_bytes
}'
