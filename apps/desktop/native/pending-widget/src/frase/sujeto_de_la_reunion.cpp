#include "frase/sujeto_de_la_reunion.h"

#include "frase/sin_espacios_en_los_extremos.h"

std::string sujetoDeLaReunion(const Veredicto& veredicto, std::string_view respaldo) {
    if (veredicto.meetingTitle) {
        const auto titulo = sinEspaciosEnLosExtremos(*veredicto.meetingTitle);
        if (!titulo.empty()) return std::string(titulo);
    }
    return std::string(respaldo);
}
