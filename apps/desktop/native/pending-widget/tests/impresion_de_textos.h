#pragma once

// How GoogleTest shows the widget's texts when a check fails.

#include <ostream>

#include "frase/frase.h"
#include "tiempo/etiqueta_de_tiempo.h"

inline std::ostream& operator<<(std::ostream& salida, Urgencia urgencia) {
    switch (urgencia) {
        case Urgencia::vencido:
            return salida << "vencido";
        case Urgencia::inminente:
            return salida << "inminente";
        case Urgencia::normal:
            return salida << "normal";
    }
    return salida;
}

inline void PrintTo(const EtiquetaDeTiempo& etiqueta, std::ostream* salida) {
    *salida << '"' << etiqueta.texto << "\" " << etiqueta.urgencia;
}

inline void PrintTo(const Frase& frase, std::ostream* salida) {
    *salida << '"' << frase.principal << "\" destacado=\"" << frase.destacado.value_or("(none)") << "\" detalle=\""
            << frase.detalle.value_or("(none)") << "\" " << frase.urgencia;
}
