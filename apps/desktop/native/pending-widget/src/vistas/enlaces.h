#pragma once

#include <platform/views.h>

#include <optional>
#include <string>

// The deep links into the desktop application, under its URL scheme `esquema`.

// The application's dashboard, opened by a click on the widget outside any row: esquema + "://dashboard";
// none when that is not a URL.
std::optional<platform::views::URL> enlaceAlPanel(const std::string& esquema);

// A row's item, at its "href" with one leading "/" dropped: esquema + "://" + the rest, so that
// "tasks/42" and "/tasks/42" lead to the same place; none without an "href", with an empty one, or when
// the text is not a URL.
std::optional<platform::views::URL> enlaceAlElemento(const std::string& esquema,
                                                     const std::optional<std::string>& href);
