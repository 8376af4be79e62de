#include "tiempo/fecha_corta.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 12> abreviaturas{
    "ene.", "feb.", "mar.", "abr.", "may.", "jun.", "jul.", "ago.", "sept.", "oct.", "nov.", "dic.",
};

}  // namespace

std::string fechaCorta(const ComponentesDeDia& dia) {
    if (!dia.day || !dia.month || *dia.month < 1 || *dia.month > 12) return {};
    return std::to_string(*dia.day) + " " + std::string(abreviaturas[*dia.month - 1]);
}
