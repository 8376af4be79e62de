#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The numbers from zero to nine in words, for a feminine noun ("una cosa") and for a masculine one
// ("un mensaje").
extern const std::array<std::string_view, 10> femeninos;
extern const std::array<std::string_view, 10> masculinos;

// A count for a feminine or a masculine noun: its word from zero to nine ("tres"), its decimal digits
// otherwise ("12").
std::string femenino(std::int64_t numero);
std::string masculino(std::int64_t numero);
