#include "events/numbers.h"
#include "events/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

TEST(Numbers, IntegerRule) {
    const struct {
        const char* text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"+42", 42},
        {"-42", -42},
        {"007", 7},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"5.0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"abc", std::nullopt},
        {"\xd9\xa3", std::nullopt},  // ARABIC-INDIC DIGIT THREE is not an ASCII digit
    };
    for (const auto& c : cases) EXPECT_EQ(Numbers::integer(c.text), c.value) << '"' << c.text << '"';
}

TEST(Numbers, ProcessIdentifiersAreSigned32Bit) {
    EXPECT_EQ(Numbers::processIdentifier("2147483647"), 2147483647);
    EXPECT_EQ(Numbers::processIdentifier("-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Numbers::processIdentifier("2147483648"), std::nullopt);
    EXPECT_EQ(Numbers::processIdentifier("-2147483649"), std::nullopt);
    EXPECT_EQ(Numbers::processIdentifier("+812"), 812);
}

TEST(Numbers, FloatingPointRule) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1.5", 1.5},
        {"+1.5", 1.5},
        {"-0.25", -0.25},
        {"7200", 7200.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"1741356309.25", 1741356309.25},
        {"0x1p3", 8.0},
        {"0X1.8P1", 3.0},
        {"inf", inf},
        {"-Infinity", -inf},
        {"1e308", 1e308},
        {"1e309", std::nullopt},   // overflow
        {"-1e309", std::nullopt},  // overflow
        {"1e-400", std::nullopt},  // underflow
        {"", std::nullopt},
        {" 1.5", std::nullopt},
        {"\t1", std::nullopt},
        {"1.5 ", std::nullopt},
        {"1,5", std::nullopt},
        {"1.5s", std::nullopt},
        {"abc", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Numbers::floatingPoint(c.text), c.value) << '"' << c.text << '"';
}

TEST(Numbers, NotANumberTextIsAFloatingPointNumber) {
    for (const char* text : {"nan", "NAN", "-nan", "nan(123)"}) {
        const auto value = Numbers::floatingPoint(text);
        ASSERT_TRUE(value) << text;
        EXPECT_TRUE(std::isnan(*value)) << text;
    }
}

TEST(Numbers, EmbeddedNulIsTrailingText) {
    EXPECT_EQ(Numbers::floatingPoint(std::string_view("1\0"
                                                      "5",
                                                      3)),
              std::nullopt);
}

// Halves away from zero; a value too large to have a fraction is its own rounding, never infinity.
TEST(Rounding, OneDecimal) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        double rounded;
    } cases[] = {
        {2.25, 2.3},          {-2.25, -2.3},
        {12.34, 12.3},        {0.04, 0.0},
        {0x1p52, 0x1p52},     {1.7e308, 1.7e308},  // times 10 would overflow
        {-1.7e308, -1.7e308}, {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
        {inf, inf},           {-inf, -inf},
    };
    for (const auto& c : cases) EXPECT_EQ(roundToOneDecimal(c.value), c.rounded) << c.value;
    EXPECT_TRUE(std::isnan(roundToOneDecimal(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
