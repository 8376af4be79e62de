#include "tiempo/hora_del_dia.h"

#include <cstdio>

#include "tiempo/fecha_corta.h"

std::string horaDelDia(Instante instante, const Calendario& calendario) {
    const auto leido = calendario.leer(instante);
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02d:%02d", leido.hora, leido.minuto);
    return texto;
}

std::string cuandoEnElFuturo(Instante instante, const Calendario& calendario, Instante ahora) {
    if (calendario.mismoDia(instante, ahora)) return horaDelDia(instante, calendario);
    return fechaCorta(calendario.leer(instante).dia);
}
