#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "tiempo/calendario.h"
#include "tiempo/componentes_de_dia.h"
#include "tiempo/dias_entre.h"
#include "tiempo/distancia_pasada.h"
#include "tiempo/fecha_corta.h"
#include "tiempo/hora_del_dia.h"
#include "zona_del_dispositivo.h"

namespace {

using namespace std::chrono;

constexpr auto kMaximo = std::numeric_limits<std::int64_t>::max();
constexpr auto kMinimo = std::numeric_limits<std::int64_t>::min();

std::string comoTexto(const ComponentesDeDia& dia) {
    const auto parte = [](std::optional<std::int64_t> valor) { return valor ? std::to_string(*valor) : "?"; };
    return parte(dia.year) + "-" + parte(dia.month) + "-" + parte(dia.day);
}

TEST(DistanciaPasada, RoundsEachUnitAfresh) {
    const struct {
        double segundos;
        const char* texto;
    } casos[] = {
        {-30, "ahora"},
        {59.9, "ahora"},
        {60, "hace 1 min"},
        {-60, "hace 1 min"},
        {89.9, "hace 1 min"},
        {90, "hace 2 min"},
        {3540, "hace 59 min"},
        {3570, "hace 1 h"},  // 59.5 minutes round to 60
        {82799, "hace 23 h"},
        {84600, "hace 1 d"},  // 23.5 hours round to 24
        {86400, "hace 1 d"},
        {561600, "hace 1 sem."},  // 6.5 days round to 7
        {604800, "hace 1 sem."},
        {2721600, "hace 1 m"},  // 4.5 weeks round to 5
        {2592000.0 * 3, "hace 3 m"},
        {1e20, "hace 38580246913580 m"},
    };
    for (const auto& c : casos) EXPECT_EQ(distanciaPasada(c.segundos), c.texto) << c.segundos;
}

TEST(FechaCorta, DayAndAbbreviatedMonth) {
    const struct {
        ComponentesDeDia dia;
        const char* texto;
    } casos[] = {
        {{2026, 3, 9}, "9 mar."},    {{2026, 9, 30}, "30 sept."},      {{2026, 1, 1}, "1 ene."},
        {{2026, 12, 31}, "31 dic."}, {{std::nullopt, 5, 2}, "2 may."}, {{2026, 13, 9}, ""},
        {{2026, 0, 9}, ""},          {{2026, 3, std::nullopt}, ""},    {{2026, std::nullopt, 9}, ""},
    };
    for (const auto& c : casos) EXPECT_EQ(fechaCorta(c.dia), c.texto) << c.texto;
}

TEST(ComponentesDeDia, ThreeIntegersBetweenDashes) {
    const struct {
        const char* texto;
        std::optional<ComponentesDeDia> dia;
    } casos[] = {
        {"2026-03-09", ComponentesDeDia{2026, 3, 9}},
        {"2026-3-9", ComponentesDeDia{2026, 3, 9}},
        {"2026-xx-03-09", ComponentesDeDia{2026, 3, 9}},
        {"--2026--03--09-", ComponentesDeDia{2026, 3, 9}},
        {"2026-+3-9", ComponentesDeDia{2026, 3, 9}},
        {"2026-13-45", ComponentesDeDia{2026, 13, 45}},                     // no range check here
        {"2026-99999999999999999999-03-09", ComponentesDeDia{2026, 3, 9}},  // past 64 bits: not an integer
        {"2026-03", std::nullopt},
        {"2026-03-09-01", std::nullopt},
        {"2026- 3-9", std::nullopt},
        {"2026-3.0-9", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : casos) EXPECT_EQ(componentesDeDia(c.texto), c.dia) << c.texto;
}

TEST(DiasEntre, CountsFromNoonToNoon) {
    const struct {
        ComponentesDeDia a;
        ComponentesDeDia b;
        std::optional<std::int64_t> dias;
    } casos[] = {
        {{2026, 3, 9}, {2026, 3, 9}, 0},
        {{2026, 3, 9}, {2026, 3, 10}, 1},
        {{2026, 3, 10}, {2026, 3, 9}, -1},
        {{2026, 3, 28}, {2026, 3, 29}, 1},  // Madrid's change to summer time
        {{2026, 3, 7}, {2026, 3, 8}, 1},    // New York's
        {{2026, 10, 24}, {2026, 10, 25}, 1},
        {{2024, 2, 28}, {2024, 3, 1}, 2},
        {{2100, 2, 28}, {2100, 3, 1}, 1},
        {{2000, 2, 28}, {2000, 3, 1}, 2},
        {{1969, 12, 31}, {1970, 1, 1}, 1},
        {{1582, 10, 4}, {1582, 10, 15}, 11},  // Gregorian before 1582 too
        {{2026, 1, 1}, {2027, 1, 1}, 365},
        {{2026, 13, 1}, {2027, 1, 1}, 0},  // month 13 carries into the next year
        {{2026, 3, 0}, {2026, 2, 28}, 0},  // day 0 is the last of the month before
        {{2026, 0, 1}, {2025, 12, 1}, 0},
        {{2026, -11, 1}, {2025, 1, 1}, 0},
        {{2026, 3, 9}, {2026, 3, 9 + 36500}, 36500},
        {{-290000, 1, 1}, {290000, 1, 1}, 211840650},
        {{2026, 3, 9}, {300000, 1, 1}, std::nullopt},  // beyond the instants the widget holds
        {{2026, 3, 9}, {kMaximo, 1, 1}, std::nullopt},
        {{2026, 3, 9}, {kMinimo, 1, 1}, std::nullopt},
        {{2026, 3, 9}, {2026, kMaximo, 1}, std::nullopt},
        {{2026, 3, 9}, {2026, kMinimo, 1}, std::nullopt},
        {{2026, 3, 9}, {2026, 3, kMaximo}, std::nullopt},
        {{2026, 3, 9}, {2026, 3, kMinimo}, std::nullopt},
        {{2026, 3, 9}, {std::nullopt, 3, 9}, std::nullopt},
    };
    for (const auto& zona : zonasDePrueba) {
        const ZonaDelDispositivo dispositivo(zona);
        for (const auto& c : casos) {
            EXPECT_EQ(diasEntre(c.a, c.b), c.dias)
                << comoTexto(c.a) << " to " << comoTexto(c.b) << ", device in " << zona;
        }
    }
}

TEST(HoraDelDia, TwoDigitsAndMinutesNeverRoundedUp) {
    const auto utc = *Calendario::conDesplazamiento(0);
    const struct {
        Instante instante;
        const char* texto;
    } casos[] = {
        {sys_days(2026y / March / 9) + 8h + 5min, "08:05"},
        {sys_days(2026y / March / 9) + 8h + 29min + 59s + 999999us, "08:29"},
        {sys_days(1970y / January / 1) - 500us, "23:59"},
        {sys_days(2026y / March / 9), "00:00"},
    };
    for (const auto& c : casos) EXPECT_EQ(horaDelDia(c.instante, utc), c.texto) << c.texto;
}

TEST(Calendario, IsProlepticGregorian) {
    const auto utc = *Calendario::conDesplazamiento(0);
    EXPECT_EQ(utc.leer(sys_days(1500y / March / 1) + 12h).dia, (ComponentesDeDia{1500, 3, 1}));
    EXPECT_EQ(utc.leer(sys_days(-44y / March / 15)).dia, (ComponentesDeDia{-44, 3, 15}));
}

}  // namespace
