#include "tiempo/etiqueta_de_tiempo.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <limits>
#include <optional>

#include "impresion_de_textos.h"
#include "zona_del_dispositivo.h"

namespace {

using namespace std::chrono;

using Esperadas = std::array<std::optional<EtiquetaDeTiempo>, zonasDePrueba.size()>;

// In UTC, Madrid and New York, in that order.
Esperadas porZona(EtiquetaDeTiempo utc, EtiquetaDeTiempo madrid, EtiquetaDeTiempo nuevaYork) {
    return {utc, madrid, nuevaYork};
}

Esperadas enTodas(const std::optional<EtiquetaDeTiempo>& etiqueta) {
    return {etiqueta, etiqueta, etiqueta};
}

struct Caso {
    const char* descripcion;
    Elemento elemento;
    Instante ahora;
    Esperadas esperadas;
};

void comprobar(const Caso& caso) {
    for (std::size_t i = 0; i < zonasDePrueba.size(); ++i) {
        const ZonaDelDispositivo zona(zonasDePrueba[i]);
        EXPECT_EQ(etiquetaDeTiempo(caso.elemento, caso.ahora), caso.esperadas[i])
            << caso.descripcion << ", device in " << zonasDePrueba[i];
    }
}

// 10:00 UTC: 11:00 in Madrid (winter time), 06:00 in New York (summer time since the day before).
constexpr Instante kAhora = sys_days(2026y / March / 9) + 10h;
constexpr auto kInminente = Urgencia::inminente;
constexpr auto kVencido = Urgencia::vencido;
constexpr auto kNormal = Urgencia::normal;
constexpr std::int64_t kDieciochoHoras = 1080;  // in minutes

TEST(EtiquetaDeTiempo, Meetings) {
    const auto hoy = sys_days(2026y / March / 9);
    const Caso casos[] = {
        {"later today, in the device's zone",
         {.referenceAt = hoy + 16h + 30min, .clock = "meeting"},
         kAhora,
         porZona({"16:30", kInminente}, {"17:30", kInminente}, {"12:30", kInminente})},
        {"tomorrow",
         {.referenceAt = hoy + days(1) + 16h + 30min, .clock = "meeting"},
         kAhora,
         enTodas(EtiquetaDeTiempo{"10 mar.", kInminente})},
        {"23:30 UTC is past midnight in Madrid",
         {.referenceAt = hoy + 23h + 30min, .clock = "meeting"},
         kAhora,
         porZona({"23:30", kInminente}, {"10 mar.", kInminente}, {"19:30", kInminente})},
        {"under way",
         {.referenceAt = hoy + 9h + 30min, .clock = "meeting", .endAt = hoy + 10h + 30min},
         kAhora,
         enTodas(EtiquetaDeTiempo{"en curso", kInminente})},
        {"starting now without an end counts as past",
         {.referenceAt = kAhora, .clock = "meeting"},
         kAhora,
         enTodas(EtiquetaDeTiempo{"ahora", kNormal})},
        {"ended",
         {.referenceAt = hoy + 8h, .clock = "meeting", .endAt = hoy + 9h},
         kAhora,
         enTodas(EtiquetaDeTiempo{"hace 2 h", kNormal})},
        {"ending at this very instant",
         {.referenceAt = hoy + 9h + 30min, .clock = "meeting", .endAt = kAhora},
         kAhora,
         enTodas(EtiquetaDeTiempo{"hace 30 min", kNormal})},
        {"an end that is not after the start",
         {.referenceAt = hoy + 9h + 50min, .clock = "meeting", .endAt = hoy + 9h + 50min},
         kAhora,
         enTodas(EtiquetaDeTiempo{"hace 10 min", kNormal})},
    };
    for (const auto& caso : casos) comprobar(caso);
}

TEST(EtiquetaDeTiempo, DeadlinesAndElapsedTime) {
    const auto hoy = sys_days(2026y / March / 9);
    const Caso casos[] = {
        {"a deadline two hours ago is overdue",
         {.referenceAt = hoy + 8h, .clock = "deadline"},
         kAhora,
         enTodas(EtiquetaDeTiempo{"hace 2 h", kVencido})},
        {"a deadline ahead",
         {.referenceAt = hoy + 17h, .clock = "deadline"},
         kAhora,
         porZona({"17:00", kNormal}, {"18:00", kNormal}, {"13:00", kNormal})},
        {"a deadline at this very instant is not yet past",
         {.referenceAt = kAhora, .clock = "deadline"},
         kAhora,
         porZona({"10:00", kNormal}, {"11:00", kNormal}, {"06:00", kNormal})},
        {"elapsed time", {.referenceAt = hoy - days(3)}, kAhora, enTodas(EtiquetaDeTiempo{"hace 3 d", kNormal})},
        {"an unknown clock reads as elapsed time",
         {.referenceAt = hoy + 8h, .clock = "Deadline"},
         kAhora,
         enTodas(EtiquetaDeTiempo{"hace 2 h", kNormal})},
        {"elapsed time ahead",
         {.referenceAt = hoy + days(20) + 12h},
         kAhora,
         enTodas(EtiquetaDeTiempo{"29 mar.", kNormal})},
        {"no reference, no label",
         {.referenceDay = "2026-03-09", .dateOnly = true, .clock = "deadline"},
         kAhora,
         enTodas(std::nullopt)},
    };
    for (const auto& caso : casos) comprobar(caso);
}

TEST(EtiquetaDeTiempo, AllDayItemsCountDays) {
    const auto hoy = sys_days(2026y / March / 9);
    const auto todoElDia = [&](const char* dia, const char* reloj = "deadline") {
        return Elemento{.referenceAt = hoy, .referenceDay = dia, .dateOnly = true, .clock = reloj};
    };
    const Caso casos[] = {
        {"yesterday's deadline", todoElDia("2026-03-08"), kAhora, enTodas(EtiquetaDeTiempo{"hace 1 d", kVencido})},
        {"a week ago", todoElDia("2026-3-2", "elapsed"), kAhora, enTodas(EtiquetaDeTiempo{"hace 1 sem.", kNormal})},
        {"today", todoElDia("2026-03-09"), kAhora, enTodas(EtiquetaDeTiempo{"hoy", kNormal})},
        {"tomorrow shows its date", todoElDia("2026-03-10"), kAhora, enTodas(EtiquetaDeTiempo{"10 mar.", kNormal})},
        {"today is the device's day", todoElDia("2026-03-10"), hoy + 23h + 30min,
         porZona({"10 mar.", kNormal}, {"hoy", kNormal}, {"10 mar.", kNormal})},
        {"an unreadable day falls back on the reference's day",
         {.referenceAt = hoy - 30min, .referenceDay = "mañana", .dateOnly = true, .clock = "deadline"},
         kAhora,
         porZona({"hace 1 d", kVencido}, {"hoy", kNormal}, {"hace 1 d", kVencido})},
        {"a day that cannot be counted falls back on the time",
         {.referenceAt = hoy + 8h, .referenceDay = "999999999999-01-01", .dateOnly = true, .clock = "deadline"},
         kAhora,
         enTodas(EtiquetaDeTiempo{"hace 2 h", kVencido})},
        {"the day is ignored unless the item is all-day",
         {.referenceAt = hoy + 8h, .referenceDay = "2026-03-01", .dateOnly = false},
         kAhora,
         enTodas(EtiquetaDeTiempo{"hace 2 h", kNormal})},
    };
    for (const auto& caso : casos) comprobar(caso);
}

TEST(EtiquetaDeTiempo, DaylightSavingChanges) {
    // Madrid goes from 02:00 CET to 03:00 CEST on 29 March 2026; New York from 02:00 EST to 03:00 EDT on
    // 8 March 2026.
    const auto madrid = sys_days(2026y / March / 29);
    const auto nuevaYork = sys_days(2026y / March / 8);
    const Caso casos[] = {
        {"Madrid's change day, before and after",
         {.referenceAt = madrid + 21h + 30min, .clock = "meeting"},
         madrid + 30min,
         porZona({"21:30", kInminente}, {"23:30", kInminente}, {"29 mar.", kInminente})},
        {"New York's change day, an hour of UTC apart and two on the clock",
         {.referenceAt = nuevaYork + 7h + 30min, .clock = "meeting"},
         nuevaYork + 6h + 30min,
         porZona({"07:30", kInminente}, {"08:30", kInminente}, {"03:30", kInminente})},
        {"the day before Madrid's change is one day back",
         {.referenceAt = madrid, .referenceDay = "2026-03-28", .dateOnly = true, .clock = "deadline"},
         madrid + 12h,
         enTodas(EtiquetaDeTiempo{"hace 1 d", kVencido})},
        {"Madrid's change day, seen from just after midnight on the next",
         {.referenceAt = madrid, .referenceDay = "2026-03-29", .dateOnly = true, .clock = "deadline"},
         madrid + 22h + 30min,
         porZona({"hoy", kNormal}, {"hace 1 d", kVencido}, {"hoy", kNormal})},
    };
    for (const auto& caso : casos) comprobar(caso);
}

TEST(EtiquetaDeTiempo, ItemsWithTheirOwnOffset) {
    const auto hoy = sys_days(2026y / March / 9);
    const auto reunion = [](std::int64_t desplazamiento, Instante inicio) {
        return Elemento{.referenceAt = inicio, .utcOffsetMinutes = desplazamiento, .clock = "meeting"};
    };
    const Caso casos[] = {
        {"one hour east", reunion(60, hoy + 16h + 30min), kAhora, enTodas(EtiquetaDeTiempo{"17:30", kInminente})},
        {"UTC itself", reunion(0, hoy + 16h + 30min), kAhora, enTodas(EtiquetaDeTiempo{"16:30", kInminente})},
        {"five and a half hours east, already the next day there", reunion(330, hoy + 18h + 45min), kAhora,
         enTodas(EtiquetaDeTiempo{"10 mar.", kInminente})},
        {"five and a half hours east, both past midnight there", reunion(330, hoy + 18h + 45min), hoy + 18h + 40min,
         enTodas(EtiquetaDeTiempo{"00:15", kInminente})},
        {"nine and a half hours west, still the day before there", reunion(-570, hoy + 8h), hoy + 7h,
         enTodas(EtiquetaDeTiempo{"22:30", kInminente})},
        {"18 hours east is accepted", reunion(kDieciochoHoras, hoy + 4h), hoy,
         enTodas(EtiquetaDeTiempo{"22:00", kInminente})},
        {"18 hours west is accepted", reunion(-kDieciochoHoras, hoy + 20h), hoy + 19h,
         enTodas(EtiquetaDeTiempo{"02:00", kInminente})},
        {"a minute over 18 hours is refused: the device's zone applies",
         reunion(kDieciochoHoras + 1, hoy + 16h + 30min), kAhora,
         porZona({"16:30", kInminente}, {"17:30", kInminente}, {"12:30", kInminente})},
        {"an offset that minutes × 60 would overflow is refused",
         reunion(std::numeric_limits<std::int64_t>::max(), hoy + 16h + 30min), kAhora,
         porZona({"16:30", kInminente}, {"17:30", kInminente}, {"12:30", kInminente})},
        {"an all-day item counts its days in its own offset",
         {.referenceAt = hoy, .referenceDay = "2026-03-10", .dateOnly = true, .utcOffsetMinutes = 600},
         hoy + 15h,
         enTodas(EtiquetaDeTiempo{"hoy", kNormal})},
    };
    for (const auto& caso : casos) comprobar(caso);
}

}  // namespace
