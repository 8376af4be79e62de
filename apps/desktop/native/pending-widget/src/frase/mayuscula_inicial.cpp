#include "frase/mayuscula_inicial.h"

#include <algorithm>
#include <cstdint>

#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

std::string conMayusculaInicial(std::string_view texto) {
    // Only the first character is read, and it takes at most U8_MAX_LENGTH bytes.
    const auto cabeza = static_cast<std::int32_t>(std::min<std::size_t>(texto.size(), U8_MAX_LENGTH));
    std::int32_t fin = 0;
    UChar32 primero = U_SENTINEL;
    if (cabeza > 0) U8_NEXT(texto.data(), fin, cabeza, primero);
    if (primero < 0) return std::string(texto);

    std::string resultado;
    icu::UnicodeString(primero).toUpper(icu::Locale::getRoot()).toUTF8String(resultado);
    resultado.append(texto.substr(static_cast<std::size_t>(fin)));
    return resultado;
}
