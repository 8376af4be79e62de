#pragma once

#include <cstdint>
#include <vector>

namespace platform::simulated::media {

// Where the packets of a file lie, as an MPEG-4 index tells it: in chunks, each a run of packets laid end to
// end, found by its offset in the file. The packets of a fragmented file stay where its fragments put them,
// and an index of this kind makes the file plain without moving a byte of audio.
class SampleChunks {
public:
    // The next packet, `size` bytes at `position` in the file. Throws std::runtime_error for a position that
    // is not known.
    void add(std::int64_t position, std::int64_t size);

    std::int64_t packets() const { return packets_; }
    // Where the first packet lies; 0 before any.
    std::int64_t firstPosition() const { return chunks_.empty() ? 0 : chunks_.front().position; }

    // `moov`, a whole movie box of one track whose sample sizes list these packets in order, with its
    // sample-to-chunk and chunk-offset tables replaced by these chunks. Throws std::runtime_error when the box
    // is not such a box.
    std::vector<std::uint8_t> placeIn(const std::vector<std::uint8_t>& moov) const;

private:
    struct Chunk {
        std::int64_t position;
        std::int64_t bytes;
        std::uint32_t packets;
    };

    // The tables' contents after their version and flags; offsets of 64 bits when `wide`.
    std::vector<std::uint8_t> sampleToChunk() const;
    std::vector<std::uint8_t> chunkOffsets(bool wide) const;

    std::vector<Chunk> chunks_;
    std::int64_t packets_ = 0;
};

}  // namespace platform::simulated::media
