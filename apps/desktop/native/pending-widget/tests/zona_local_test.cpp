// The device's zone in every form TZ may take, and with TZ unset, against what `date` shows under the same
// TZ: the widget must agree with the device's own programs on every time and day it writes.

#include "tiempo/calendario.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tiempo/etiqueta_de_tiempo.h"
#include "tiempo/hora_corta.h"
#include "zona_del_dispositivo.h"

namespace {

using namespace std::chrono;

constexpr std::array<const char*, 12> kMeses{"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                                             "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};

// What `date` writes for each instant, one line each, in the format given, with TZ set to `zona` (unset
// when null) in its environment alone.
std::vector<std::string> segunDate(const char* zona, const std::vector<Instante>& instantes,
                                   const std::string& formato) {
    std::string orden = "printf '";
    for (const Instante instante : instantes) {
        orden += "@" + std::to_string(floor<seconds>(instante).time_since_epoch().count()) + "\\n";
    }
    orden +=
        "' | env " + (zona ? "'TZ=" + std::string(zona) + "'" : std::string("-u TZ")) + " date -f - '+" + formato + "'";
    const std::unique_ptr<FILE, int (*)(FILE*)> salida(popen(orden.c_str(), "r"), pclose);
    std::vector<std::string> lineas;
    char linea[128];
    while (salida && std::fgets(linea, sizeof linea, salida.get()) != nullptr) {
        lineas.emplace_back(linea, std::string(linea).find('\n'));
    }
    return lineas;
}

std::string comoDate(const FechaYHora& leido) {
    char texto[64];
    std::snprintf(texto, sizeof texto, "%04lld-%02lld-%02lld %02d:%02d", static_cast<long long>(*leido.dia.year),
                  static_cast<long long>(*leido.dia.month), static_cast<long long>(*leido.dia.day), leido.hora,
                  leido.minuto);
    return texto;
}

// "el 9 de marzo" from `date`'s "9 3".
std::string diaYMes(const std::string& segunDate) {
    const auto espacio = segunDate.find(' ');
    return "el " + segunDate.substr(0, espacio) + " de " + kMeses.at(std::stoul(segunDate.substr(espacio + 1)) - 1);
}

TEST(ZonaDelDispositivo, AgreesWithDateForEveryFormOfTZ) {
    const struct {
        const char* descripcion;
        const char* zona;
    } formas[] = {
        {"a zone name", "Europe/Madrid"},
        {"a zone name after ':'", ":America/New_York"},
        {"a zone file", "/usr/share/zoneinfo/Australia/Sydney"},
        {"a rule with daylight saving", "CET-1CEST,M3.5.0,M10.5.0/3"},
        {"a southern rule with daylight saving", "AEST-10AEDT,M10.1.0,M4.1.0/3"},
        {"a rule without daylight saving", "JST-9"},
        {"an offset in angle brackets", "<+0530>-5:30"},
        {"an offset west of UTC in angle brackets", "<-03>3"},
        {"UTC", "UTC0"},
        {"a name no zone has", "Nowhere/Special"},
        {"TZ unset", nullptr},
    };
    // Either side of each change of 2026 in Europe, New York and Sydney, and either side of midnight UTC.
    const auto en = [](year_month_day dia, minutes hora) { return Instante(sys_days(dia) + hora); };
    const std::vector<Instante> instantes{
        en(2026y / March / 8, 6h + 59min),    en(2026y / March / 8, 7h + 1min),
        en(2026y / March / 9, 23h + 30min),   en(2026y / March / 10, 0h + 30min),
        en(2026y / March / 29, 0h + 59min),   en(2026y / March / 29, 1h + 1min),
        en(2026y / April / 4, 15h + 59min),   en(2026y / April / 4, 16h + 1min),
        en(2026y / October / 3, 15h + 59min), en(2026y / October / 3, 16h + 1min),
        en(2026y / October / 25, 0h + 59min), en(2026y / October / 25, 1h + 1min),
        en(2026y / November / 1, 5h + 59min), en(2026y / November / 1, 6h + 1min),
    };
    for (const auto& forma : formas) {
        const ZonaDelDispositivo dispositivo(forma.zona);
        const auto fechas = segunDate(forma.zona, instantes, "%Y-%m-%d %H:%M");
        const auto horas = segunDate(forma.zona, instantes, "las %H:%M");
        const auto dias = segunDate(forma.zona, instantes, "%-d %-m");
        ASSERT_EQ(fechas.size(), instantes.size()) << forma.descripcion;
        const auto calendario = Calendario::delDispositivo();
        for (std::size_t i = 0; i < instantes.size(); ++i) {
            EXPECT_EQ(comoDate(calendario.leer(instantes[i])), fechas[i]) << forma.descripcion;
            EXPECT_EQ(horaCorta(instantes[i], instantes[i]), horas[i]) << forma.descripcion << ", " << fechas[i];
            EXPECT_EQ(horaCorta(instantes[i], instantes[i] + days(3)), diaYMes(dias[i]))
                << forma.descripcion << ", " << fechas[i];
        }
    }
}

// Madrid's rule as a rule string, across its change to summer time in the night of 29 March 2026 (01:00 UTC,
// 02:00 becomes 03:00): the labels and the notice of one timeline's entries on either side.
TEST(ZonaDelDispositivo, LabelsFollowTheRuleAcrossAChangeWithinATimeline) {
    const ZonaDelDispositivo dispositivo("CET-1CEST,M3.5.0,M10.5.0/3");
    const auto dia = sys_days(2026y / March / 29);
    const Elemento reunion{.referenceAt = dia + 2h + 30min, .clock = "meeting"};
    const Elemento deAyer{
        .referenceAt = dia - 12h, .referenceDay = "2026-03-28", .dateOnly = true, .clock = "deadline"};

    // 01:30 winter time, then 03:30 summer time.
    EXPECT_EQ(etiquetaDeTiempo(reunion, dia + 30min), (EtiquetaDeTiempo{"04:30", Urgencia::inminente}));
    EXPECT_EQ(etiquetaDeTiempo(reunion, dia + 1h + 30min), (EtiquetaDeTiempo{"04:30", Urgencia::inminente}));
    // 23:30 UTC on the 28th is already the 29th here.
    EXPECT_EQ(etiquetaDeTiempo(deAyer, dia - 30min), (EtiquetaDeTiempo{"hace 1 d", Urgencia::vencido}));
    EXPECT_EQ(horaCorta(dia - 30min, dia + 21h + 30min), "las 00:30");
    EXPECT_EQ(horaCorta(dia - 90min, dia + 21h + 30min), "el 28 de marzo");
}

}  // namespace
