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

}  // namespace
