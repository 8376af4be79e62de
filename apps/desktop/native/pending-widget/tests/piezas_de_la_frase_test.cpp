#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "frase/frase_de_minutos.h"
#include "frase/mayuscula_inicial.h"
#include "frase/numeros.h"
#include "frase/sujeto_de_la_reunion.h"

namespace {

TEST(FraseDeMinutos, MinutesThenRoundedHours) {
    const struct {
        std::int64_t minutos;
        const char* texto;
    } casos[] = {
        {-5, "ahora mismo"},
        {0, "ahora mismo"},
        {1, "un minuto"},
        {2, "2 minutos"},
        {59, "59 minutos"},
        {60, "una hora"},
        {89, "una hora"},
        {90, "2 horas"},
        {149, "2 horas"},
        {150, "3 horas"},
        {std::numeric_limits<std::int64_t>::max(), "153722867280912930 horas"},
    };
    for (const auto& c : casos) EXPECT_EQ(fraseDeMinutos(c.minutos), c.texto) << c.minutos;
}

TEST(Numeros, WordsUpToNineThenDigits) {
    EXPECT_EQ(femenino(1), "una");
    EXPECT_EQ(masculino(1), "un");
    EXPECT_EQ(femenino(0), "cero");
    EXPECT_EQ(femenino(9), "nueve");
    EXPECT_EQ(masculino(10), "10");
    EXPECT_EQ(femenino(-1), "-1");
    for (std::size_t i = 2; i < femeninos.size(); ++i) EXPECT_EQ(femeninos[i], masculinos[i]) << i;
}

TEST(MayusculaInicial, FirstCharacterOnly) {
    const struct {
        const char* texto;
        const char* resultado;
    } casos[] = {
        {"tres", "Tres"},
        {"12", "12"},
        {"", ""},
        {"nada vencido, ningún mensaje", "Nada vencido, ningún mensaje"},
        {"ñandú", "Ñandú"},
        {"émbolo", "Émbolo"},
        {"ßa", "SSa"},  // full mapping: one character may become two
        {"\xff"
         "abc",
         "\xff"
         "abc"},
    };
    for (const auto& c : casos) EXPECT_EQ(conMayusculaInicial(c.texto), c.resultado) << c.texto;
}

TEST(SujetoDeLaReunion, TitleTrimmedOfUnicodeWhiteSpaceOrFallback) {
    const struct {
        std::optional<std::string> titulo;
        const char* sujeto;
    } casos[] = {
        {"Comité", "Comité"},
        {"  Revisión  semanal \n", "Revisión  semanal"},
        {"\t\r\n\v\f Comité", "Comité"},
        {"\u00a0\u2003Comité\u3000\u2028\u2029\u0085\u202f\u205f\u1680", "Comité"},
        {"   ", "Tu reunión"},
        {"\n\u00a0\u3000", "Tu reunión"},
        {"", "Tu reunión"},
        {std::nullopt, "Tu reunión"},
        {"\u200bComité", "\u200bComité"},  // zero-width space is not white space
        {"\ufeffComité", "\ufeffComité"},
        {" \xff Comité ", "\xff Comité"},  // a byte that is not UTF-8 is kept as it is
    };
    for (const auto& c : casos) {
        const Veredicto veredicto{.meetingTitle = c.titulo};
        EXPECT_EQ(sujetoDeLaReunion(veredicto, "Tu reunión"), c.sujeto) << c.titulo.value_or("(none)");
    }
}

}  // namespace
