#include "frase/sin_espacios_en_los_extremos.h"

#include <cstddef>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

std::string_view sinEspaciosEnLosExtremos(std::string_view texto) {
    // One pass from the start: the kept part runs from the first character that is not white space to the
    // end of the last one. A byte that is not well-formed UTF-8 reads as U_SENTINEL, never as white space.
    std::size_t inicio = texto.size();
    std::size_t fin = texto.size();
    for (std::size_t posicion = 0; posicion < texto.size();) {
        const std::size_t antes = posicion;
        UChar32 caracter = 0;
        U8_NEXT(texto.data(), posicion, texto.size(), caracter);
        if (caracter >= 0 && u_hasBinaryProperty(caracter, UCHAR_WHITE_SPACE)) continue;
        if (inicio == texto.size()) inicio = antes;
        fin = posicion;
    }
    return texto.substr(inicio, fin - inicio);
}
