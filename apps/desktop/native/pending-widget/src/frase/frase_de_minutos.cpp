#include "frase/frase_de_minutos.h"

std::string fraseDeMinutos(std::int64_t minutos) {
    if (minutos < 1) return "ahora mismo";
    if (minutos == 1) return "un minuto";
    if (minutos <= 59) return std::to_string(minutos) + " minutos";
    // Rounded without adding the half hour first, which would overflow at the top of the range.
    const std::int64_t horas = minutos / 60 + (minutos % 60 >= 30 ? 1 : 0);
    if (horas == 1) return "una hora";
    return std::to_string(horas) + " horas";
}
