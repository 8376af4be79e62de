#pragma once

#include <platform/views.h>

#include <optional>
#include <string>

#include "modelo/carga.h"

// One item's row: its title and second line on the left, its time label at `ahora` on the right, and, when
// the item has an "href", a link into the desktop application under the URL scheme `esquema`.
struct VistaDeFila {
    Elemento elemento;
    Instante ahora;
    std::string esquema;

    platform::views::View body() const;
};

// The row's second line: "supportText" for an item with a "family"; otherwise "reason", or "context" when
// that is absent. None when the chosen field is absent.
std::optional<std::string> segundaLinea(const Elemento& elemento);
