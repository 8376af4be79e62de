#include "vistas/texto_del_titular.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <string>

#include "vistas/colores.h"

namespace {

bool letraOCifra(UChar32 caracter) {
    return caracter >= 0 && u_isalnum(caracter);
}

// Whether the text around [donde, fin) leaves it whole: no letter or digit right before or right after, so
// that "12" is not found inside "120", nor "dos" inside "todos".
bool suelto(const std::string& texto, std::size_t donde, std::size_t fin) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(texto.data());
    const auto largo = static_cast<std::int32_t>(texto.size());
    UChar32 antes = U_SENTINEL;
    UChar32 despues = U_SENTINEL;
    if (auto i = static_cast<std::int32_t>(donde); i > 0) U8_PREV(bytes, 0, i, antes);
    if (auto i = static_cast<std::int32_t>(fin); i < largo) U8_NEXT(bytes, i, largo, despues);
    return !letraOCifra(antes) && !letraOCifra(despues);
}

// The last occurrence of `destacado` in `principal` that stands on its own.
std::size_t ultimaSuelta(const std::string& principal, const std::string& destacado) {
    if (destacado.empty()) return std::string::npos;
    for (auto donde = principal.rfind(destacado); donde != std::string::npos;
         donde = donde == 0 ? std::string::npos : principal.rfind(destacado, donde - 1)) {
        if (suelto(principal, donde, donde + destacado.size())) return donde;
    }
    return std::string::npos;
}

}  // namespace

std::vector<platform::views::TextRun> textoDelTitular(const Frase& frase) {
    const std::string& principal = frase.principal;
    const auto donde = frase.destacado ? ultimaSuelta(principal, *frase.destacado) : std::string::npos;
    if (donde == std::string::npos) return {{principal, std::nullopt}};
    const auto fin = donde + frase.destacado->size();
    return {{principal.substr(0, donde), std::nullopt},
            {principal.substr(donde, fin - donde), estiloDeUrgencia(frase.urgencia)},
            {principal.substr(fin), std::nullopt}};
}
