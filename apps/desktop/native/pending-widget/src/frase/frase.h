#pragma once

#include <optional>
#include <string>

#include "tiempo/urgencia.h"

// The headline above the item rows: one sentence, the part of it to colour, and an optional second line.
struct Frase {
    std::string principal;
    std::optional<std::string> destacado;  // drawn in the colour of `urgencia` where it occurs in `principal`
    std::optional<std::string> detalle;
    Urgencia urgencia = Urgencia::normal;

    bool operator==(const Frase&) const = default;
};
