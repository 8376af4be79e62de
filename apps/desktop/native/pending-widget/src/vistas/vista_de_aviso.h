#pragma once

#include <platform/views.h>

#include <optional>
#include <string>

// A notice in place of the items: a title and an optional detail, both shown whole however many lines they
// take, in the top-leading corner of all the space there is.
struct VistaDeAviso {
    std::string titulo;
    std::optional<std::string> detalle;

    platform::views::View body() const;
};
