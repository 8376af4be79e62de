// Hexadecimal scanning as NSScanner does it, with nothing skipped before the number.

#include <gtest/gtest.h>

#include <platform/foundation.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace {

TEST(HexScanning, ReadsAnOptionalPrefixThenDigitsAsFarAsTheyGo) {
    struct Case {
        std::string_view text;
        std::optional<std::uint64_t> value;
    };
    const Case cases[] = {
        {"ff8800", 0xff8800},
        {"FF8800", 0xff8800},
        {"0x1f", 0x1f},
        {"0X1F", 0x1f},
        {"12zz56", 0x12},
        {"0xzz", 0},  // "0x" without a digit after it is no prefix: its "0" is the number
        {"0x", 0},
        {"zz", std::nullopt},
        {"", std::nullopt},
        {" 12", std::nullopt},
        {"-12", std::nullopt},
        {"ffffffffffffffff", UINT64_MAX},
        {"10000000000000000", UINT64_MAX},
        {"0x123456789abcdef0123", UINT64_MAX},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(platform::foundation::scanHexLongLong(text), value) << text;
    }
}

}  // namespace
