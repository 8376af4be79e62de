#include "tiempo/dias_entre.h"

#include <chrono>

namespace {

// Arithmetic that says when 64 bits cannot hold the result, for days written with any 64-bit parts.
std::optional<std::int64_t> sumar(std::int64_t a, std::int64_t b) {
    std::int64_t suma = 0;
    if (__builtin_add_overflow(a, b, &suma)) return std::nullopt;
    return suma;
}

std::optional<std::int64_t> multiplicar(std::int64_t a, std::int64_t b) {
    std::int64_t producto = 0;
    if (__builtin_mul_overflow(a, b, &producto)) return std::nullopt;
    return producto;
}

// Division that rounds towards minus infinity, and its remainder, from 0 to divisor − 1; written without a
// product that could overflow for a dividend near the 64-bit limits.
std::int64_t cocienteHaciaAbajo(std::int64_t dividendo, std::int64_t divisor) {
    const std::int64_t cociente = dividendo / divisor;
    return dividendo % divisor < 0 ? cociente - 1 : cociente;
}

std::int64_t restoPositivo(std::int64_t dividendo, std::int64_t divisor) {
    const std::int64_t resto = dividendo % divisor;
    return resto < 0 ? resto + divisor : resto;
}

// Days from 1970-01-01 to the first day of `mes` (1 to 12) of `anio`, in the proleptic Gregorian calendar.
// The count goes by whole 400-year cycles of 146,097 days, each year taken from March so that the leap day
// comes last.
std::optional<std::int64_t> primerDiaDelMes(std::int64_t anio, std::int64_t mes) {
    const auto anioDesdeMarzo = mes <= 2 ? sumar(anio, -1) : anio;
    if (!anioDesdeMarzo) return std::nullopt;
    const std::int64_t ciclo = cocienteHaciaAbajo(*anioDesdeMarzo, 400);
    const std::int64_t anioDelCiclo = restoPositivo(*anioDesdeMarzo, 400);
    const std::int64_t diaDelAnio = (153 * (mes > 2 ? mes - 3 : mes + 9) + 2) / 5;
    const std::int64_t diaDelCiclo = anioDelCiclo * 365 + anioDelCiclo / 4 - anioDelCiclo / 100 + diaDelAnio;
    const auto diasDeLosCiclos = multiplicar(ciclo, 146097);
    if (!diasDeLosCiclos) return std::nullopt;
    return sumar(*diasDeLosCiclos, diaDelCiclo - 719468);
}

// The day's number counted from 1970-01-01, when the day is complete and its noon UTC fits an instant.
std::optional<std::int64_t> numeroDelDia(const ComponentesDeDia& dia) {
    if (!dia.year || !dia.month || !dia.day) return std::nullopt;
    // month = 12 × vueltas + mes, with mes from 1 to 12.
    std::int64_t vueltas = cocienteHaciaAbajo(*dia.month, 12);
    std::int64_t mes = restoPositivo(*dia.month, 12);
    if (mes == 0) {
        vueltas -= 1;
        mes = 12;
    }
    const auto anio = sumar(*dia.year, vueltas);
    const auto primero = anio ? primerDiaDelMes(*anio, mes) : std::nullopt;
    const auto vispera = primero ? sumar(*primero, -1) : std::nullopt;
    const auto numero = vispera ? sumar(*vispera, *dia.day) : std::nullopt;
    if (!numero) return std::nullopt;

    using std::chrono::microseconds;
    const auto inicio = multiplicar(*numero, microseconds(std::chrono::days(1)).count());
    if (!inicio || !sumar(*inicio, microseconds(std::chrono::hours(12)).count())) return std::nullopt;
    return numero;
}

}  // namespace

std::optional<std::int64_t> diasEntre(const ComponentesDeDia& a, const ComponentesDeDia& b) {
    const auto desde = numeroDelDia(a);
    const auto hasta = numeroDelDia(b);
    if (!desde || !hasta) return std::nullopt;
    return *hasta - *desde;
}
