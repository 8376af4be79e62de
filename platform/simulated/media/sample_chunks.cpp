#include "sample_chunks.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::simulated::media {
namespace {

using Bytes = std::vector<std::uint8_t>;

[[noreturn]] void malformed(const std::string& what) {
    throw std::runtime_error("El índice del archivo no es el esperado: " + what);
}

std::uint64_t numberAt(const Bytes& bytes, std::size_t at, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value = (value << 8) | bytes[at + i];
    return value;
}

void appendNumber(Bytes& out, std::uint64_t value, std::size_t width) {
    for (std::size_t i = width; i-- > 0;) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void appendBox(Bytes& out, std::string_view type, const Bytes& payload) {
    constexpr std::size_t header = 8;
    if (payload.size() > std::numeric_limits<std::uint32_t>::max() - header) malformed("una caja demasiado grande");
    appendNumber(out, payload.size() + header, 4);
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), payload.begin(), payload.end());
}

struct Box {
    std::string type;
    std::size_t start;
    std::size_t payload;  // where its contents begin
    std::size_t end;
};

// The boxes laid end to end in [begin, end), which they must fill exactly.
std::vector<Box> boxesIn(const Bytes& bytes, std::size_t begin, std::size_t end) {
    std::vector<Box> boxes;
    for (std::size_t at = begin; at < end;) {
        if (end - at < 8) malformed("una caja cortada");
        std::uint64_t size = numberAt(bytes, at, 4);
        std::size_t header = 8;
        if (size == 1) {
            if (end - at < 16) malformed("una caja cortada");
            size = numberAt(bytes, at + 8, 8);
            header = 16;
        }
        if (size < header || size > end - at) malformed("una caja de tamaño imposible");
        boxes.push_back({std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                     bytes.begin() + static_cast<std::ptrdiff_t>(at + 8)),
                         at, at + header, at + static_cast<std::size_t>(size)});
        at += static_cast<std::size_t>(size);
    }
    return boxes;
}

// The boxes on the way from the movie box down to its sample tables.
bool leadsToSampleTables(const std::string& type) {
    return type == "moov" || type == "trak" || type == "mdia" || type == "minf" || type == "stbl";
}

struct Tables {
    Bytes sampleToChunk;
    std::string_view offsetsType;
    Bytes offsets;
    std::int64_t packets;
};

struct Replaced {
    int sampleToChunk = 0;
    int offsets = 0;
    int sizes = 0;
};

void checkSampleCount(const Bytes& bytes, const Box& sizes, std::int64_t packets) {
    // Version and flags, the size every sample shares (0 when each has its own), then the count.
    constexpr std::size_t countAt = 8;
    if (sizes.end - sizes.payload < countAt + 4) malformed("una tabla de tamaños cortada");
    if (numberAt(bytes, sizes.payload + countAt, 4) != static_cast<std::uint64_t>(packets))
        malformed("no lista los paquetes que hay en el archivo");
}

Bytes rebuilt(const Bytes& bytes, std::size_t begin, std::size_t end, const Tables& tables, Replaced& replaced) {
    Bytes out;
    for (const auto& box : boxesIn(bytes, begin, end)) {
        if (leadsToSampleTables(box.type)) {
            appendBox(out, box.type, rebuilt(bytes, box.payload, box.end, tables, replaced));
        } else if (box.type == "stsc") {
            appendBox(out, box.type, tables.sampleToChunk);
            ++replaced.sampleToChunk;
        } else if (box.type == "stco" || box.type == "co64") {
            appendBox(out, tables.offsetsType, tables.offsets);
            ++replaced.offsets;
        } else {
            if (box.type == "stsz") {
                checkSampleCount(bytes, box, tables.packets);
                ++replaced.sizes;
            }
            out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(box.start),
                       bytes.begin() + static_cast<std::ptrdiff_t>(box.end));
        }
    }
    return out;
}

}  // namespace

void SampleChunks::add(std::int64_t position, std::int64_t size) {
    if (position < 0 || size <= 0) throw std::runtime_error("Un paquete no tiene un lugar conocido en el archivo");
    ++packets_;
    if (!chunks_.empty()) {
        auto& last = chunks_.back();
        if (last.position + last.bytes == position && last.packets < std::numeric_limits<std::uint32_t>::max()) {
            last.bytes += size;
            ++last.packets;
            return;
        }
    }
    chunks_.push_back({position, size, 1});
}

std::vector<std::uint8_t> SampleChunks::placeIn(const std::vector<std::uint8_t>& moov) const {
    const auto boxes = boxesIn(moov, 0, moov.size());
    if (boxes.size() != 1 || boxes[0].type != "moov") malformed("no es una caja moov");
    const bool wide = std::any_of(chunks_.begin(), chunks_.end(), [](const Chunk& chunk) {
        return chunk.position > std::numeric_limits<std::uint32_t>::max();
    });
    const Tables tables{sampleToChunk(), wide ? "co64" : "stco", chunkOffsets(wide), packets_};
    Replaced replaced;
    Bytes placed = rebuilt(moov, 0, moov.size(), tables, replaced);
    if (replaced.sampleToChunk != 1 || replaced.offsets != 1 || replaced.sizes != 1)
        malformed("no tiene una sola pista de audio");
    return placed;
}

// One entry wherever the number of packets per chunk changes: first chunk (from 1), packets, description 1.
std::vector<std::uint8_t> SampleChunks::sampleToChunk() const {
    Bytes entries;
    std::uint32_t count = 0;
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < chunks_.size(); ++i) {
        if (chunks_[i].packets == previous) continue;
        previous = chunks_[i].packets;
        appendNumber(entries, i + 1, 4);
        appendNumber(entries, previous, 4);
        appendNumber(entries, 1, 4);
        ++count;
    }
    Bytes payload(4, 0);  // version and flags
    appendNumber(payload, count, 4);
    payload.insert(payload.end(), entries.begin(), entries.end());
    return payload;
}

std::vector<std::uint8_t> SampleChunks::chunkOffsets(bool wide) const {
    Bytes payload(4, 0);  // version and flags
    appendNumber(payload, chunks_.size(), 4);
    for (const auto& chunk : chunks_) appendNumber(payload, static_cast<std::uint64_t>(chunk.position), wide ? 8 : 4);
    return payload;
}

}  // namespace platform::simulated::media
