#include "text/valid_utf8.h"

#include <glib.h>

#include <memory>

namespace widget_host {

std::string validUtf8(std::string_view text) {
    const std::unique_ptr<gchar, decltype(&g_free)> made(
        g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())), g_free);
    return made.get();
}

}  // namespace widget_host
