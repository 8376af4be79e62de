#include "modelo/instante_iso.h"

#include <chrono>
#include <cstddef>

namespace {

using namespace std::chrono;

// The number written with exactly `cuantos` ASCII digits at `desde`, if they are all there.
std::optional<int> digitos(std::string_view texto, std::size_t desde, std::size_t cuantos) {
    if (desde + cuantos > texto.size()) return std::nullopt;
    int valor = 0;
    for (const char c : texto.substr(desde, cuantos)) {
        if (c < '0' || c > '9') return std::nullopt;
        valor = valor * 10 + (c - '0');
    }
    return valor;
}

bool hay(std::string_view texto, std::size_t en, char esperado) {
    return en < texto.size() && texto[en] == esperado;
}

// The fraction of a second that starts at `desde` (just after the point), kept to the microsecond;
// `desde` moves past its digits.
std::optional<microseconds> fraccion(std::string_view texto, std::size_t& desde) {
    const std::size_t inicio = desde;
    microseconds::rep micros = 0;
    for (; desde < texto.size() && texto[desde] >= '0' && texto[desde] <= '9'; ++desde) {
        if (desde - inicio < 6) micros = micros * 10 + (texto[desde] - '0');
    }
    const std::size_t cifras = desde - inicio;
    if (cifras == 0 || cifras > 9) return std::nullopt;
    for (std::size_t i = cifras; i < 6; ++i) micros *= 10;
    return microseconds(micros);
}

// The offset east of UTC written from `desde` to the end: "Z", or a sign, two-digit hours, ":" and
// two-digit minutes.
std::optional<minutes> desfase(std::string_view texto, std::size_t desde) {
    if (hay(texto, desde, 'Z') && desde + 1 == texto.size()) return minutes(0);
    if (desde + 6 != texto.size() || !hay(texto, desde + 3, ':')) return std::nullopt;
    const char signo = texto[desde];
    const auto horas = digitos(texto, desde + 1, 2);
    const auto minutos = digitos(texto, desde + 4, 2);
    if ((signo != '+' && signo != '-') || !horas || !minutos || *horas > 23 || *minutos > 59) return std::nullopt;
    const minutes valor = hours(*horas) + minutes(*minutos);
    return signo == '+' ? valor : -valor;
}

}  // namespace

std::optional<Instante> instanteISO(std::string_view texto) {
    const auto anio = digitos(texto, 0, 4);
    const auto mes = digitos(texto, 5, 2);
    const auto dia = digitos(texto, 8, 2);
    const auto hora = digitos(texto, 11, 2);
    const auto minuto = digitos(texto, 14, 2);
    const auto segundo = digitos(texto, 17, 2);
    if (!anio || !mes || !dia || !hora || !minuto || !segundo) return std::nullopt;
    if (!hay(texto, 4, '-') || !hay(texto, 7, '-') || !hay(texto, 10, 'T') || !hay(texto, 13, ':') ||
        !hay(texto, 16, ':')) {
        return std::nullopt;
    }
    const year_month_day fecha{year(*anio), month(static_cast<unsigned>(*mes)), day(static_cast<unsigned>(*dia))};
    if (!fecha.ok() || *hora > 23 || *minuto > 59 || *segundo > 59) return std::nullopt;

    std::size_t resto = 19;
    microseconds fraccionDeSegundo(0);
    if (hay(texto, resto, '.')) {
        ++resto;
        const auto leida = fraccion(texto, resto);
        if (!leida) return std::nullopt;
        fraccionDeSegundo = *leida;
    }
    const auto zona = desfase(texto, resto);
    if (!zona) return std::nullopt;
    return sys_days(fecha) + hours(*hora) + minutes(*minuto) + seconds(*segundo) + fraccionDeSegundo - *zona;
}
