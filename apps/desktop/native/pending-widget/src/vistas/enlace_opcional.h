#pragma once

#include <platform/views.h>

#include <optional>

// A modifier: with a `destino`, the content becomes the label of a link to it, so that a click on it opens
// that URL; without one, the content is left as it is.
struct EnlaceOpcional {
    std::optional<platform::views::URL> destino;

    platform::views::View body(platform::views::View contenido) const;
};
