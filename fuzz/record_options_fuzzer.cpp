// The recorder's arguments as any bytes, split into arguments at each zero byte: the number rules agree
// with the C library on everything they accept, and the record options always come out within their bounds.

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/record_options.h"
#include "events/numbers.h"

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

void checkInteger(const std::string& text) {
    const auto value = Numbers::integer(text);
    if (!value) return;
    const std::size_t digits = text[0] == '+' || text[0] == '-' ? 1 : 0;
    check(text.size() > digits);
    for (std::size_t i = digits; i < text.size(); ++i) check(isDigit(text[i]));
    errno = 0;
    check(std::strtoll(text.c_str(), nullptr, 10) == *value && errno == 0);
    if (const auto pid = Numbers::processIdentifier(text)) check(*pid == *value);
}

void checkFloatingPoint(const std::string& text) {
    const auto value = Numbers::floatingPoint(text);
    if (!value) return;
    char* end = nullptr;
    const double expected = std::strtod(text.c_str(), &end);
    check(end == text.c_str() + text.size());
    check(std::isnan(expected) ? std::isnan(*value) : expected == *value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> entries(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            entries.emplace_back();
        } else {
            entries.back() += static_cast<char>(data[i]);
        }
    }
    for (const auto& entry : entries) {
        // The C library's reading of the same text is the reference only where the whole text is it.
        if (std::strlen(entry.c_str()) != entry.size()) continue;
        checkInteger(entry);
        checkFloatingPoint(entry);
    }
    Arguments arguments(entries);
    const auto options = RecordOptions::read("grabacion.m4a", arguments);
    check(options.levelIntervalMs >= 100);
    check(!std::isnan(options.maxSeconds) && options.maxSeconds <= RecordOptions::maxSecondsLimit);
    check(!arguments.contains("--no-mic") && !arguments.contains("--follow-telephony"));
    return 0;
}
