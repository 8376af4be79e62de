#include "frase/frase_del_titular.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "impresion_de_textos.h"

namespace {

using namespace std::chrono;

constexpr Instante kAhora = sys_days(2026y / March / 9) + 10h;
constexpr auto kInminente = Urgencia::inminente;
constexpr auto kVencido = Urgencia::vencido;
constexpr auto kNormal = Urgencia::normal;
const std::vector<std::string> kTodo{"overdue", "unread", "meeting"};

Carga con(Veredicto veredicto, std::size_t elementos = 0, std::optional<std::int64_t> mas = std::nullopt) {
    Carga carga;
    carga.verdict = std::move(veredicto);
    carga.items.resize(elementos);
    carga.more = mas;
    return carga;
}

struct Caso {
    const char* descripcion;
    Carga carga;
    Frase frase;
};

void comprobar(const std::vector<Caso>& casos) {
    for (const auto& caso : casos) EXPECT_EQ(fraseDelTitular(caso.carga, kAhora), caso.frase) << caso.descripcion;
}

TEST(FraseDelTitular, AMeetingUnderWayOrWithinFiveMinutesComesFirst) {
    comprobar({
        {"under way, overdue things on the second line",
         con({.knows = kTodo,
              .overdue = 3,
              .meetingAt = kAhora - 10min,
              .meetingEndAt = kAhora + 20min,
              .meetingTitle = " Revisión semanal\n"}),
         {"Revisión semanal está en curso.", "en curso", "Además, tres cosas vencidas.", kInminente}},
        {"under way from this very instant, untitled, one overdue thing",
         con({.knows = kTodo, .overdue = 1, .meetingAt = kAhora, .meetingEndAt = kAhora + 1h}),
         {"Tu reunión está en curso.", "en curso", "Además, una cosa vencida.", kInminente}},
        {"under way, twelve overdue things",
         con({.knows = kTodo, .overdue = 12, .meetingAt = kAhora - 1min, .meetingEndAt = kAhora + 1min}),
         {"Tu reunión está en curso.", "en curso", "Además, 12 cosas vencidas.", kInminente}},
        {"30 seconds away",
         con({.knows = kTodo, .meetingAt = kAhora + 30s}),
         {"Tu próxima reunión empieza ahora mismo.", "ahora mismo", std::nullopt, kInminente}},
        {"60 seconds away is one minute",
         con({.knows = kTodo, .meetingAt = kAhora + 60s}),
         {"Tu próxima reunión empieza en un minuto.", "un minuto", std::nullopt, kInminente}},
        {"61 seconds away is two minutes",
         con({.knows = kTodo, .meetingAt = kAhora + 61s}),
         {"Tu próxima reunión empieza en 2 minutos.", "2 minutos", std::nullopt, kInminente}},
        {"three minutes away wins over overdue things",
         con({.knows = kTodo, .overdue = 2, .meetingAt = kAhora + 3min, .meetingTitle = "Revisión semanal"}),
         {"Revisión semanal empieza en 3 minutos.", "3 minutos", "Además, dos cosas vencidas.", kInminente}},
        {"exactly five minutes away",
         con({.knows = kTodo, .meetingAt = kAhora + 5min}),
         {"Tu próxima reunión empieza en 5 minutos.", "5 minutos", std::nullopt, kInminente}},
        {"a blank title falls back",
         con({.knows = kTodo, .meetingAt = kAhora + 30s, .meetingTitle = " \t "}),
         {"Tu próxima reunión empieza ahora mismo.", "ahora mismo", std::nullopt, kInminente}},
    });
}

TEST(FraseDelTitular, OverdueThings) {
    comprobar({
        {"a meeting just over five minutes away",
         con({.knows = kTodo, .overdue = 2, .meetingAt = kAhora + 5min + 1s}),
         {"Dos cosas vencidas y una reunión en 6 minutos.", "6 minutos", std::nullopt, kVencido}},
        {"a meeting in 25 minutes",
         con({.knows = kTodo, .overdue = 2, .meetingAt = kAhora + 25min}),
         {"Dos cosas vencidas y una reunión en 25 minutos.", "25 minutos", std::nullopt, kVencido}},
        {"a meeting in 60 minutes",
         con({.knows = kTodo, .overdue = 2, .meetingAt = kAhora + 60min}),
         {"Dos cosas vencidas y una reunión en una hora.", "una hora", std::nullopt, kVencido}},
        {"a meeting in 61 minutes is not mentioned",
         con({.knows = kTodo, .overdue = 2, .meetingAt = kAhora + 61min}),
         {"Dos cosas vencidas.", "Dos", std::nullopt, kVencido}},
        {"one, of one pending",
         con({.knows = {"overdue"}, .overdue = 1, .pending = 1}),
         {"Una cosa vencida.", "Una", std::nullopt, kVencido}},
        {"one, of three pending",
         con({.knows = {"overdue"}, .overdue = 1, .pending = 3}),
         {"Una vencida de tres pendientes.", "Una", std::nullopt, kVencido}},
        {"three, of 14 pending",
         con({.knows = {"overdue"}, .overdue = 3, .pending = 14}),
         {"Tres vencidas de 14 pendientes.", "Tres", std::nullopt, kVencido}},
        {"more overdue than pending",
         con({.knows = {"overdue"}, .overdue = 3, .pending = 2}),
         {"Tres cosas vencidas.", "Tres", std::nullopt, kVencido}},
        {"twelve", con({.knows = {"overdue"}, .overdue = 12}), {"12 cosas vencidas.", "12", std::nullopt, kVencido}},
        {"an ended meeting is no meeting",
         con({.knows = kTodo, .overdue = 1, .meetingAt = kAhora - 1h, .meetingEndAt = kAhora}),
         {"Una cosa vencida.", "Una", std::nullopt, kVencido}},
        {"a started meeting without an end is no meeting",
         con({.knows = kTodo, .overdue = 1, .meetingAt = kAhora - 1min}),
         {"Una cosa vencida.", "Una", std::nullopt, kVencido}},
        {"a meeting whose end is not after its start is no meeting",
         con({.knows = kTodo, .overdue = 1, .meetingAt = kAhora - 1min, .meetingEndAt = kAhora - 2min}),
         {"Una cosa vencida.", "Una", std::nullopt, kVencido}},
        {"a meeting the verdict does not know is no meeting",
         con({.knows = {"overdue"}, .overdue = 2, .meetingAt = kAhora + 2min}),
         {"Dos cosas vencidas.", "Dos", std::nullopt, kVencido}},
    });
}

TEST(FraseDelTitular, ALaterMeetingThenUnreadMessages) {
    comprobar({
        {"a meeting in two hours, nothing overdue",
         con({.knows = kTodo, .unread = 4, .meetingAt = kAhora + 2h, .meetingTitle = "Comité"}),
         {"Nada vencido. Comité empieza en 2 horas.", "2 horas", std::nullopt, kNormal}},
        {"a meeting in six minutes, overdue unknown",
         con({.knows = {"meeting"}, .meetingAt = kAhora + 6min}),
         {"Tu próxima reunión empieza en 6 minutos.", "6 minutos", std::nullopt, kNormal}},
        {"three unread, nothing overdue",
         con({.knows = {"overdue", "unread"}, .unread = 3}),
         {"Nada vencido. Tres mensajes sin leer.", "Tres", std::nullopt, kNormal}},
        {"one unread", con({.knows = {"unread"}, .unread = 1}), {"Un mensaje sin leer.", "Un", std::nullopt, kNormal}},
        {"twelve unread",
         con({.knows = {"unread"}, .unread = 12}),
         {"12 mensajes sin leer.", "12", std::nullopt, kNormal}},
        {"overdue counted but not known",
         con({.knows = {"unread"}, .overdue = 5, .unread = 3}),
         {"Tres mensajes sin leer.", "Tres", std::nullopt, kNormal}},
    });
}

TEST(FraseDelTitular, OtherwiseWhatIsPending) {
    constexpr auto kMaximo = std::numeric_limits<std::int64_t>::max();
    comprobar({
        {"nothing at all",
         con({.knows = kTodo}),
         {"Todo hecho.", std::nullopt, "Nada vencido, ningún mensaje sin leer y ninguna reunión pendiente hoy.",
          kNormal}},
        {"five pending, two counters clear",
         con({.knows = {"overdue", "unread"}, .pending = 5}),
         {"Cinco cosas pendientes.", "Cinco", "Nada vencido y ningún mensaje sin leer.", kNormal}},
        {"items and more, meetings still ahead today",
         con({.knows = {"meeting"}, .meetingsLeft = 2}, 10, 4),
         {"14 cosas pendientes.", "14", std::nullopt, kNormal}},
        {"one item",
         con({.knows = {"unread"}}, 1),
         {"Una cosa pendiente.", "Una", "Ningún mensaje sin leer.", kNormal}},
        {"\"pending\" wins over the items",
         con({.knows = {"meeting"}, .pending = 0}, 3),
         {"Todo hecho.", std::nullopt, "Ninguna reunión pendiente hoy.", kNormal}},
        {"negative pending", con({.pending = -2}), {"Todo hecho.", std::nullopt, std::nullopt, kNormal}},
        {"unread messages not known",
         con({.knows = {"Unread"}, .unread = 3, .pending = 2}),
         {"Dos cosas pendientes.", "Dos", std::nullopt, kNormal}},
        {"a known meeting without a start",
         con({.knows = {"meeting"}, .meetingsLeft = 1, .meetingEndAt = kAhora + 1h}, 2),
         {"Dos cosas pendientes.", "Dos", std::nullopt, kNormal}},
        {"items and more beyond 64 bits stop at the largest count",
         con({}, 2, kMaximo),
         {"9223372036854775807 cosas pendientes.", "9223372036854775807", std::nullopt, kNormal}},
    });
}

TEST(FraseDelTitular, AMeetingFurtherAwayThan64BitsOfMicrosecondsIsStillFarAway) {
    const Carga carga = con({.knows = kTodo, .overdue = 2, .meetingAt = Instante::max()});
    EXPECT_EQ(fraseDelTitular(carga, Instante::min()), (Frase{"Dos cosas vencidas.", "Dos", std::nullopt, kVencido}));
}

TEST(FraseDelTitular, NoVerdict) {
    EXPECT_EQ(fraseDelTitular(Carga{}, kAhora), (Frase{"Sin datos todavía.", std::nullopt, std::nullopt, kNormal}));
}

TEST(TitularesAcortados, TheTitleCutAtEachWordBoundaryTheRestUnchanged) {
    const struct {
        const char* descripcion;
        Carga carga;
        std::size_t maximo;
        std::vector<Frase> frases;
    } casos[] = {
        {"upcoming: the minutes phrase kept, white space inside the title kept",
         con({.knows = kTodo,
              .overdue = 2,
              .meetingAt = kAhora + 3min,
              .meetingTitle = "\tRevisión  semanal\ndel equipo "}),
         16,
         {{"Revisión  semanal\ndel… empieza en 3 minutos.", "3 minutos", "Además, dos cosas vencidas.", kInminente},
          {"Revisión  semanal… empieza en 3 minutos.", "3 minutos", "Además, dos cosas vencidas.", kInminente},
          {"Revisión… empieza en 3 minutos.", "3 minutos", "Además, dos cosas vencidas.", kInminente}}},
        {"under way",
         con({.knows = kTodo,
              .meetingAt = kAhora - 1min,
              .meetingEndAt = kAhora + 1h,
              .meetingTitle = "Comité de obra"}),
         16,
         {{"Comité de… está en curso.", "en curso", std::nullopt, kInminente},
          {"Comité… está en curso.", "en curso", std::nullopt, kInminente}}},
        {"later, after what is known to be clear",
         con({.knows = kTodo, .meetingAt = kAhora + 2h, .meetingTitle = "Comité de obra"}),
         16,
         {{"Nada vencido. Comité de… empieza en 2 horas.", "2 horas", std::nullopt, kNormal},
          {"Nada vencido. Comité… empieza en 2 horas.", "2 horas", std::nullopt, kNormal}}},
        {"at most the shortest cuts",
         con({.knows = kTodo, .meetingAt = kAhora + 3min, .meetingTitle = "uno dos tres cuatro cinco"}),
         2,
         {{"uno dos… empieza en 3 minutos.", "3 minutos", std::nullopt, kInminente},
          {"uno… empieza en 3 minutos.", "3 minutos", std::nullopt, kInminente}}},
        {"a headline that does not name the meeting",
         con({.knows = kTodo, .overdue = 2, .meetingAt = kAhora + 30min, .meetingTitle = "Comité de obra"}),
         16,
         {}},
        {"one word", con({.knows = kTodo, .meetingAt = kAhora + 3min, .meetingTitle = " Comité "}), 16, {}},
        {"no title", con({.knows = kTodo, .meetingAt = kAhora + 3min}), 16, {}},
        {"no verdict", Carga{}, 16, {}},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(titularesAcortados(caso.carga, kAhora, caso.maximo), caso.frases) << caso.descripcion;
    }
}

}  // namespace
