#include "tiempo/hora_corta.h"

#include <gtest/gtest.h>

#include <chrono>

#include "zona_del_dispositivo.h"

namespace {

using namespace std::chrono;

TEST(HoraCorta, TimeTodayOrDayAndMonthInTheDevicesZone) {
    const auto dia = sys_days(2026y / March / 9);
    const struct {
        const char* zona;
        Instante instante;
        Instante ahora;
        const char* texto;
    } casos[] = {
        {"Europe/Madrid", dia + 8h + 5min, dia + 15h, "las 09:05"},
        {":Europe/Madrid", dia + 8h + 5min, dia + 15h, "las 09:05"},
        {"UTC", dia + 8h + 5min, dia + 15h, "las 08:05"},
        {"America/New_York", dia + 8h + 5min, dia + 15h, "las 04:05"},
        {"Europe/Madrid", dia + 8h + 5min, dia + days(3), "el 9 de marzo"},
        {"UTC", sys_days(2026y / September / 30) + 12h, dia, "el 30 de septiembre"},
        // 23:30 UTC on the 9th is 00:30 on the 10th in Madrid, and 19:30 on the 9th in New York.
        {"Europe/Madrid", dia + 23h + 30min, dia + days(1) + 8h, "las 00:30"},
        {"UTC", dia + 23h + 30min, dia + days(1) + 8h, "el 9 de marzo"},
        {"America/New_York", dia + 23h + 30min, dia + days(1) + 8h, "el 9 de marzo"},
    };
    for (const auto& c : casos) {
        const ZonaDelDispositivo zona(c.zona);
        EXPECT_EQ(horaCorta(c.instante, c.ahora), c.texto) << c.zona;
    }
}

}  // namespace
