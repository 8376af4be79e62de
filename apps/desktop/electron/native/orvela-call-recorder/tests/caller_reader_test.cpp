#include "caller/caller_reader.h"

#include <gtest/gtest.h>

#include "caller/caller_texts.h"

namespace {

using nlohmann::json;
using Texts = std::vector<std::string>;

TEST(CallerTexts, PhoneNumbers) {
    const struct {
        const char* text;
        std::optional<std::string> phone;
    } cases[] = {
        {"600 111 222", "600 111 222"},
        {"  +34 (600) 111-222  ", "+34 (600) 111-222"},
        {"12345678", std::nullopt},                      // 8 digits
        {"123456789", "123456789"},                      // 9
        {"123456789012345", "123456789012345"},          // 15
        {"1234567890123456", std::nullopt},              // 16
        {"Tel: 600 111 222", std::nullopt},              // 12 allowed characters of 16
        {"Tel 600 111 222 333", "Tel 600 111 222 333"},  // 16 of 19 is over 0.8
        {"\xd9\xa6\xd9\xa0\xd9\xa0 \xd9\xa1\xd9\xa1\xd9\xa1 \xd9\xa2\xd9\xa2\xd9\xa2",
         "\xd9\xa6\xd9\xa0\xd9\xa0 \xd9\xa1\xd9\xa1\xd9\xa1 \xd9\xa2\xd9\xa2\xd9\xa2"},  // Arabic-Indic digits
        {"½½½ ⅫⅫⅫ ²²²", "½½½ ⅫⅫⅫ ²²²"},  // numeric signs count as numbers
        {"Ana García", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(CallerTexts::extractPhone(c.text), c.phone) << c.text;
}

TEST(CallerTexts, TimersAndListRows) {
    for (const char* timer : {"0:42", "12:05", "1:02:33", "\xd9\xa0:42"})
        EXPECT_TRUE(CallerTexts::isTimer(timer)) << timer;
    for (const char* other : {"123:45", "0:4", "0:42 ", "a0:42", "1:02:3"})
        EXPECT_FALSE(CallerTexts::isTimer(other)) << other;
    const auto row = CallerTexts::listRow("\tAna María ,  INCOMING hace 2 min");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->label, "Ana María");
    EXPECT_EQ(row->kind, "INCOMING");
    EXPECT_EQ(CallerTexts::listRow(" Ana\u00a0, Llamada perdida")->label, "Ana");
    EXPECT_FALSE(CallerTexts::listRow("Ana Entrante"));
    EXPECT_FALSE(CallerTexts::listRow(", Saliente"));
}

struct DecideCase {
    const char* description;
    Texts texts;
    json expected;  // phone, name, inCallUi, lastCall
};

TEST(CallerReader, DecidesFromTheGatheredTexts) {
    const auto result = [](json phone, json name, bool inCall, json lastCall = nullptr) {
        return json{{"phone", phone}, {"name", name}, {"inCallUi", inCall}, {"lastCall", lastCall}};
    };
    const DecideCase cases[] = {
        {"a timer and a name", {"FaceTime", "Ana García", "0:42"}, result(nullptr, "Ana García", true)},
        {"a long timer and a number", {"1:02:33", "600 111 222"}, result("600 111 222", nullptr, true)},
        {"not timers", {"123:45", "0:4", "Ana"}, result(nullptr, nullptr, false)},
        {"a call word with an ellipsis", {"Llamando…", "Ana"}, result(nullptr, "Ana", true)},
        {"a call word and a space", {"calling mobile", "Ana"}, result(nullptr, "Ana", true)},
        {"a call word glued to more", {"llamandote", "Ana"}, result(nullptr, nullptr, false)},
        {"a list row never counts for the call, but is the last call",
         {"Ana, Llamada perdida", "Luis"},
         result(nullptr, nullptr, false, {{"label", "Ana"}, {"phone", nullptr}, {"kind", "Llamada perdida"}})},
        {"a list row is never the caller",
         {"0:42", "ana, INCOMING", "600 111 222, Saliente"},
         result(nullptr, nullptr, true, {{"label", "ana"}, {"phone", nullptr}, {"kind", "INCOMING"}})},
        {"a list row's number",
         {"600 111 222, Saliente"},
         result(nullptr, nullptr, false, {{"label", "600 111 222"}, {"phone", "600 111 222"}, {"kind", "Saliente"}})},
        {"outside a call screen nothing is the caller", {"Ana García", "600 111 222"}, result(nullptr, nullptr, false)},
        {"names from 2 to 60 characters",
         {"0:42", "A", std::string(61, 'x'), std::string(60, 'y')},
         result(nullptr, std::string(60, 'y'), true)},
        {"two user-perceived characters of four code points",
         {"0:42", "e\u0301e\u0301"},
         result(nullptr, "e\u0301e\u0301", true)},
        {"a call word starts no name", {"Conectando a Ana", "Ana"}, result(nullptr, "Ana", true)},
        {"a control label is no candidate; a longer text with the words is",
         {"End call", "End call now"},
         result(nullptr, nullptr, true)},
        {"controls, headings and rejected texts",
         {"0:42", "TELÉFONO", "Tele\u0301fono", "llamar a Ana", "ana@example.com", "Recientes de hoy",
          "Número desconocido", "Historial", "Luis"},
         result(nullptr, "Luis", true)},
        {"the first number wins", {"0:42", "600 111 222", "700 111 222"}, result("600 111 222", nullptr, true)},
        {"no texts", {}, result(nullptr, nullptr, false)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CallerReader::decide(c.texts).json(false), c.expected) << c.description;
    }
}

TEST(CallerReader, KeepsTheFirstFortyTexts) {
    Texts texts;
    for (int i = 0; i < 55; ++i) texts.push_back("texto " + std::to_string(i));
    const auto result = CallerReader::decide(texts);
    ASSERT_EQ(result.texts.size(), 40u);
    EXPECT_EQ(result.texts.back(), "texto 39");
    EXPECT_EQ(result.json(true)["texts"].size(), 40u);
    EXPECT_FALSE(result.json(false).contains("texts"));
}

}  // namespace
