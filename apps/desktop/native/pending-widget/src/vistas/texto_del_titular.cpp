#include "vistas/texto_del_titular.h"

#include <string>

#include "vistas/colores.h"

std::vector<platform::views::TextRun> textoDelTitular(const Frase& frase) {
    const std::string& principal = frase.principal;
    const auto donde = frase.destacado ? principal.rfind(*frase.destacado) : std::string::npos;
    if (donde == std::string::npos) return {{principal, std::nullopt}};
    const auto fin = donde + frase.destacado->size();
    return {{principal.substr(0, donde), std::nullopt},
            {principal.substr(donde, fin - donde), estiloDeUrgencia(frase.urgencia)},
            {principal.substr(fin), std::nullopt}};
}
