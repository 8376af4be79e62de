#include "modelo/instante_iso.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono;

// 2026-03-09T08:30:00Z
constexpr Instante kReferencia = sys_days(2026y / March / 9) + 8h + 30min;

TEST(InstanteISO, AcceptedShapes) {
    const struct {
        const char* texto;
        Instante instante;
    } casos[] = {
        {"2026-03-09T08:30:00Z", kReferencia},
        {"2026-03-09T08:30:00.000Z", kReferencia},
        {"2026-03-09T09:30:00+01:00", kReferencia},
        {"2026-03-09T03:00:00-05:30", kReferencia},
        {"2026-03-09T08:30:00-00:00", kReferencia},
        {"2026-03-09T08:30:00.250Z", kReferencia + 250ms},
        {"2026-03-09T08:30:00.5Z", kReferencia + 500ms},
        {"2026-03-09T08:30:00.123456Z", kReferencia + 123456us},
        {"2026-03-09T08:30:00.123456789Z", kReferencia + 123456us},  // below the microsecond: dropped
        {"2026-03-09T09:30:00.001+01:00", kReferencia + 1ms},
        {"2026-03-10T08:29:00+23:59", kReferencia},
        {"2024-02-29T00:00:00Z", sys_days(2024y / February / 29)},
        {"0000-01-01T00:00:00Z", sys_days(0y / January / 1)},
        {"9999-12-31T23:59:59.999Z", sys_days(9999y / December / 31) + 23h + 59min + 59s + 999ms},
    };
    for (const auto& c : casos) EXPECT_EQ(instanteISO(c.texto), c.instante) << c.texto;
}

TEST(InstanteISO, RefusedTexts) {
    const char* const casos[] = {
        "",
        "2026-03-09",
        "2026-03-09T08:30Z",
        "2026-03-09T08:30:00",   // no zone
        "2026-03-09 08:30:00Z",  // space for "T"
        "2026-03-09t08:30:00Z",
        "2026-03-09T08:30:00z",
        "2026-03-09T08:30:00.Z",  // a point without digits
        "2026-03-09T08:30:00.1234567890Z",
        "2026-03-09T08:30:00+0100",  // offset without colon
        "2026-03-09T08:30:00+01",
        "2026-03-09T08:30:00+24:00",
        "2026-03-09T08:30:00+01:60",
        "2026-03-09T08:30:00Z ",
        " 2026-03-09T08:30:00Z",
        "2026-3-09T08:30:00Z",
        "+2026-03-09T08:30:00Z",
        "2026-13-09T08:30:00Z",
        "2026-00-09T08:30:00Z",
        "2026-03-00T08:30:00Z",
        "2025-02-29T08:30:00Z",  // not a leap year
        "2026-04-31T08:30:00Z",
        "2026-03-09T24:00:00Z",
        "2026-03-09T08:60:00Z",
        "2026-03-09T08:30:60Z",  // leap second
        "2026-03-09T08:30:00ZZ",
        "2026-03-09T08:30:00.5.5Z",
        "2026-03-09T0８:30:00Z",  // a full-width digit
        "1773045000",
    };
    for (const char* texto : casos) EXPECT_EQ(instanteISO(texto), std::nullopt) << texto;
}

}  // namespace
