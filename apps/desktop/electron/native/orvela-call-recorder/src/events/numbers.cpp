#include "events/numbers.h"

#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace Numbers {
namespace {

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

template <typename Integer>
std::optional<Integer> parseInteger(std::string_view text) {
    auto digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isAsciiDigit)) return std::nullopt;
    // from_chars reads a leading "-" but not a "+".
    const auto number = text.front() == '+' ? digits : text;
    Integer value{};
    const auto end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

// Whatever locale the process is switched to, numbers on the command line are read in the C locale.
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

}  // namespace

std::optional<std::int64_t> integer(std::string_view text) {
    return parseInteger<std::int64_t>(text);
}

std::optional<std::int32_t> processIdentifier(std::string_view text) {
    return parseInteger<std::int32_t>(text);
}

std::optional<double> floatingPoint(std::string_view text) {
    if (text.empty() || isCSpace(text.front())) return std::nullopt;
    const std::string terminated(text);
    char* stop = nullptr;
    errno = 0;
    const double value = strtod_l(terminated.c_str(), &stop, cLocale());
    if (errno == ERANGE || stop != terminated.c_str() + terminated.size()) return std::nullopt;
    return value;
}

}  // namespace Numbers
