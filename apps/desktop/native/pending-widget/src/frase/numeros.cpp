#include "frase/numeros.h"

const std::array<std::string_view, 10> femeninos{
    "cero", "una", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve",
};

const std::array<std::string_view, 10> masculinos{
    "cero", "un", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve",
};

namespace {

std::string enPalabras(const std::array<std::string_view, 10>& palabras, std::int64_t numero) {
    if (numero >= 0 && numero <= 9) return std::string(palabras[static_cast<std::size_t>(numero)]);
    return std::to_string(numero);
}

}  // namespace

std::string femenino(std::int64_t numero) {
    return enPalabras(femeninos, numero);
}

std::string masculino(std::int64_t numero) {
    return enPalabras(masculinos, numero);
}
