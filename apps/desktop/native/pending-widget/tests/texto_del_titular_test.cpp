#include <gtest/gtest.h>

#include <variant>

#include "vistas/colores.h"
#include "vistas/texto_del_titular.h"

namespace {

TEST(TextoDelTitular, SinElDestacadoEnLaFraseLaFraseSola) {
    for (const char* destacado : {"3 minutos", "EN CURSO"}) {
        const auto runs = textoDelTitular({"Comité está en curso.", destacado, std::nullopt, Urgencia::inminente});
        ASSERT_EQ(runs.size(), 1U) << destacado;
        EXPECT_EQ(runs[0].string, "Comité está en curso.");
        EXPECT_FALSE(runs[0].foregroundStyle) << destacado;
    }
}

TEST(TextoDelTitular, ElDestacadoEnElColorDeSuUrgencia) {
    const auto runs = textoDelTitular({"Dos cosas vencidas.", "Dos", std::nullopt, Urgencia::vencido});
    ASSERT_EQ(runs.size(), 3U);
    EXPECT_EQ(runs[0].string, "");
    EXPECT_EQ(runs[1].string, "Dos");
    EXPECT_EQ(std::get<platform::appkit::NSColor>(*runs[1].foregroundStyle).colorName(), "vencido");
    EXPECT_EQ(runs[2].string, " cosas vencidas.");
}

// Only an occurrence that stands on its own is coloured: not one inside a longer number or word.
TEST(TextoDelTitular, SoloUnaApariciónSuelta) {
    const struct {
        const char* principal;
        const char* destacado;
        const char* antes;  // nullptr: nothing coloured
    } casos[] = {
        {"12 vencidas de 120 pendientes", "12", ""},
        {"Revisión 3 de 13: en 3 minutos", "3 minutos", "Revisión 3 de 13: en "},
        {"Quedan 5 de 15.", "5", "Quedan "},
        {"Todos están en curso.", "dos", nullptr},
        {"Llamada a Ángel 2ª vez, 2 vencidas", "2", "Llamada a Ángel 2ª vez, "},
    };
    for (const auto& caso : casos) {
        const auto runs = textoDelTitular({caso.principal, caso.destacado, std::nullopt, Urgencia::vencido});
        if (caso.antes == nullptr) {
            EXPECT_EQ(runs.size(), 1U) << caso.principal;
            continue;
        }
        ASSERT_EQ(runs.size(), 3U) << caso.principal;
        EXPECT_EQ(runs[0].string, caso.antes) << caso.principal;
        EXPECT_EQ(runs[1].string, caso.destacado) << caso.principal;
    }
}

}  // namespace
