#include "vistas/enlaces.h"

#include <string_view>

using platform::views::URL;

std::optional<URL> enlaceAlPanel(const std::string& esquema) {
    return URL::fromString(esquema + "://dashboard");
}

std::optional<URL> enlaceAlElemento(const std::string& esquema, const std::optional<std::string>& href) {
    if (!href || href->empty()) return std::nullopt;
    std::string_view ruta = *href;
    if (ruta.starts_with('/')) ruta.remove_prefix(1);
    return URL::fromString(esquema + "://" + std::string(ruta));
}
