#include "modelo/decodificador.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <variant>

namespace {

using namespace std::chrono;

constexpr Instante kOchoYMedia = sys_days(2026y / March / 9) + 8h + 30min;

// A snapshot with every required key, in which one part can be replaced by the text of a case.
std::string carga(const std::string& veredicto = "null", const std::string& items = "[]",
                  const std::string& extra = "") {
    return R"({"schemaVersion": 1, "generatedAt": "2026-03-09T08:00:00Z", "expiresAt": "2026-03-09T10:00:00Z",
               "state": "ready", "verdict": )" +
           veredicto + R"(, "items": )" + items + extra + "}";
}

std::string veredicto(const std::string& overdue = "0", const std::string& extra = "") {
    return R"({"knows": ["overdue"], "overdue": )" + overdue + R"(, "unread": 0, "meetingsLeft": 0)" + extra + "}";
}

const std::string kElemento = R"({"id": "a", "title": "Uno"})";

CargaDecodificada decodificar(const std::string& datos) {
    return decodificador().decodificar(datos);
}

TEST(Decodificador, MinimalSnapshot) {
    const auto resultado = decodificar(carga());
    ASSERT_TRUE(std::holds_alternative<Carga>(resultado));
    const Carga& c = std::get<Carga>(resultado);
    EXPECT_EQ(c.schemaVersion, 1);
    EXPECT_EQ(c.generatedAt, kOchoYMedia - 30min);
    EXPECT_EQ(c.expiresAt, kOchoYMedia + 90min);
    EXPECT_EQ(c.state, "ready");
    EXPECT_FALSE(c.urlScheme);
    EXPECT_FALSE(c.verdict);
    EXPECT_TRUE(c.items.empty());
    EXPECT_FALSE(c.more);
}

TEST(Decodificador, EveryFieldReachesItsPlace) {
    const auto resultado = decodificar(carga(
        R"({"knows": ["overdue", "meeting", "other"], "overdue": 2, "unread": -1, "meetingsLeft": 3,
            "meetingAt": "2026-03-09T08:30:00Z", "meetingEndAt": "2026-03-09T09:00:00Z",
            "meetingTitle": "Comité", "pending": 7})",
        R"([{"id": "x", "title": "T", "family": "f", "statusLabel": "s", "reason": "r", "context": "c",
             "supportText": "p", "referenceAt": "2026-03-09T08:30:00Z", "referenceDay": "2026-03-09",
             "dateOnly": true, "utcOffsetMinutes": -300, "clock": "meeting", "endAt": "2026-03-09T09:00:00Z",
             "group": "g", "href": "/tasks/42"}])",
        R"(, "urlScheme": "orvela-dev", "more": 4)"));
    ASSERT_TRUE(std::holds_alternative<Carga>(resultado));
    const Carga& c = std::get<Carga>(resultado);
    EXPECT_EQ(c.urlScheme, "orvela-dev");
    EXPECT_EQ(c.more, 4);
    ASSERT_TRUE(c.verdict);
    const Veredicto& v = *c.verdict;
    EXPECT_EQ(v.knows, (std::vector<std::string>{"overdue", "meeting", "other"}));
    EXPECT_EQ(v.overdue, 2);
    EXPECT_EQ(v.unread, -1);
    EXPECT_EQ(v.meetingsLeft, 3);
    EXPECT_EQ(v.meetingAt, kOchoYMedia);
    EXPECT_EQ(v.meetingEndAt, kOchoYMedia + 30min);
    EXPECT_EQ(v.meetingTitle, "Comité");
    EXPECT_EQ(v.pending, 7);
    ASSERT_EQ(c.items.size(), 1u);
    const Elemento& e = c.items[0];
    EXPECT_EQ(e.id, "x");
    EXPECT_EQ(e.title, "T");
    EXPECT_EQ(e.family, "f");
    EXPECT_EQ(e.statusLabel, "s");
    EXPECT_EQ(e.reason, "r");
    EXPECT_EQ(e.context, "c");
    EXPECT_EQ(e.supportText, "p");
    EXPECT_EQ(e.referenceAt, kOchoYMedia);
    EXPECT_EQ(e.referenceDay, "2026-03-09");
    EXPECT_EQ(e.dateOnly, true);
    EXPECT_EQ(e.utcOffsetMinutes, -300);
    EXPECT_EQ(e.clock, "meeting");
    EXPECT_EQ(e.endAt, kOchoYMedia + 30min);
    EXPECT_EQ(e.group, "g");
    EXPECT_EQ(e.href, "/tasks/42");
}

TEST(Decodificador, NullAndAbsentOptionalKeysAreAlike) {
    const auto resultado = decodificar(carga(veredicto("0", R"(, "meetingAt": null, "pending": null)"),
                                             R"([{"id": "a", "title": "Uno", "href": null, "dateOnly": null}])",
                                             R"(, "urlScheme": null, "more": null)"));
    ASSERT_TRUE(std::holds_alternative<Carga>(resultado));
    const Carga& c = std::get<Carga>(resultado);
    EXPECT_FALSE(c.urlScheme);
    EXPECT_FALSE(c.more);
    EXPECT_FALSE(c.verdict->meetingAt);
    EXPECT_FALSE(c.verdict->pending);
    EXPECT_FALSE(c.items[0].href);
    EXPECT_FALSE(c.items[0].dateOnly);
}

TEST(Decodificador, OneMomentInEveryAcceptedSpelling) {
    for (const char* escrito : {"2026-03-09T08:30:00Z", "2026-03-09T08:30:00.000Z", "2026-03-09T09:30:00+01:00"}) {
        const auto resultado = decodificar(carga(veredicto("0", R"(, "meetingAt": ")" + std::string(escrito) + "\"")));
        ASSERT_TRUE(std::holds_alternative<Carga>(resultado)) << escrito;
        EXPECT_EQ(std::get<Carga>(resultado).verdict->meetingAt, kOchoYMedia) << escrito;
    }
}

TEST(Decodificador, AnUnreadableInstantIsNamedInTheFailure) {
    const struct {
        const char* descripcion;
        std::string datos;
        const char* fallo;
    } casos[] = {
        {"verdict", carga(veredicto("0", R"(, "meetingAt": "2026-03-09")")),
         "Instante ISO 8601 no reconocido: 2026-03-09"},
        {"item", carga("null", R"([{"id": "a", "title": "Uno", "endAt": "mañana"}])"),
         "Instante ISO 8601 no reconocido: mañana"},
        {"top level", R"({"schemaVersion": 1, "generatedAt": "2026-03-09T08:30Z"})",
         "Instante ISO 8601 no reconocido: 2026-03-09T08:30Z"},
    };
    for (const auto& c : casos) {
        const auto resultado = decodificar(c.datos);
        ASSERT_TRUE(std::holds_alternative<FalloDeDecodificacion>(resultado)) << c.descripcion;
        EXPECT_EQ(std::get<FalloDeDecodificacion>(resultado).descripcion, c.fallo) << c.descripcion;
    }
}

TEST(Decodificador, IntegersAreJsonIntegersOf64Bits) {
    const struct {
        const char* escrito;
        std::optional<std::int64_t> leido;
    } casos[] = {
        {"0", 0},
        {"-0", 0},
        {"9223372036854775807", 9223372036854775807},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"18446744073709551616", std::nullopt},
        {"2.5", std::nullopt},
        {"2.0", std::nullopt},
        {"1e2", std::nullopt},
        {"\"2\"", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},  // a required key
    };
    for (const auto& c : casos) {
        const auto resultado = decodificar(carga(veredicto(c.escrito)));
        if (c.leido) {
            ASSERT_TRUE(std::holds_alternative<Carga>(resultado)) << c.escrito;
            EXPECT_EQ(std::get<Carga>(resultado).verdict->overdue, *c.leido) << c.escrito;
        } else {
            EXPECT_TRUE(std::holds_alternative<FalloDeDecodificacion>(resultado)) << c.escrito;
        }
    }
}

TEST(Decodificador, OneFaultRefusesTheWholeFile) {
    const struct {
        const char* descripcion;
        std::string datos;
    } casos[] = {
        {"empty bytes", ""},
        {"not JSON", "widget"},
        {"cut short", carga().substr(0, 40)},
        {"trailing garbage", carga() + "x"},
        {"a list at the top", "[" + carga() + "]"},
        {"an empty object", "{}"},
        {"no title in the second item", carga("null", "[" + kElemento + R"(, {"id": "b"}])")},
        {"null id", carga("null", R"([{"id": null, "title": "Uno"}])")},
        {"items missing", R"({"schemaVersion": 1, "generatedAt": "2026-03-09T08:00:00Z",
                              "expiresAt": "2026-03-09T10:00:00Z", "state": "ready"})"},
        {"items not a list", carga("null", "{}")},
        {"an item not an object", carga("null", "[" + kElemento + ", 3]")},
        {"state not a text", R"({"schemaVersion": 1, "generatedAt": "2026-03-09T08:00:00Z",
                                 "expiresAt": "2026-03-09T10:00:00Z", "state": 1, "items": []})"},
        {"dateOnly not a boolean", carga("null", R"([{"id": "a", "title": "Uno", "dateOnly": 1}])")},
        {"verdict not an object", carga("[]")},
        {"knows holding a number", carga(R"({"knows": [1], "overdue": 0, "unread": 0, "meetingsLeft": 0})")},
        {"verdict without unread", carga(R"({"knows": [], "overdue": 0, "meetingsLeft": 0})")},
        {"instant not a text", carga(veredicto("0", R"(, "meetingAt": 1773045000)"))},
        {"ill-formed UTF-8", carga("null", "[{\"id\": \"a\", \"title\": \"\xC3\"}]")},
        {"a comment", "/* x */" + carga()},
    };
    for (const auto& c : casos) {
        EXPECT_TRUE(std::holds_alternative<FalloDeDecodificacion>(decodificar(c.datos))) << c.descripcion;
    }
}

TEST(Decodificador, UnknownKeysAreIgnoredAtEveryLevel) {
    const auto resultado = decodificar(carga(veredicto("1", R"(, "extra": {"a": [1, 2.5]})"),
                                             R"([{"id": "a", "title": "Uno", "Title": 3, "unknown": null}])",
                                             R"(, "SchemaVersion": "x", "future": 2.5)"));
    ASSERT_TRUE(std::holds_alternative<Carga>(resultado));
    EXPECT_EQ(std::get<Carga>(resultado).verdict->overdue, 1);
    EXPECT_EQ(std::get<Carga>(resultado).items[0].title, "Uno");
}

}  // namespace
