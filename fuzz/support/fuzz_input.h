#pragma once

// A fuzzer's bytes read as a sequence of choices. Once the bytes run out every choice is the smallest
// one, so that any input, however short, still describes a whole case.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

    bool empty() const { return rest_.empty(); }

    std::uint8_t byte() {
        if (rest_.empty()) return 0;
        const auto value = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return value;
    }

    // A number from 0 to bound − 1 (bound at least 1), from one byte or two when the bound needs them.
    std::size_t below(std::size_t bound) {
        std::size_t value = byte();
        if (bound > 256) value = value << 8 | byte();
        return value % bound;
    }

    // Up to `longest` bytes, as many as the next byte says.
    std::string text(std::size_t longest) {
        const auto length = std::min<std::size_t>(below(longest + 1), rest_.size());
        std::string value(rest_.substr(0, length));
        rest_.remove_prefix(length);
        return value;
    }

    std::string_view rest() {
        const auto all = rest_;
        rest_ = {};
        return all;
    }

private:
    std::string_view rest_;
};
