#include "tiempo/etiqueta_de_tiempo.h"

#include "tiempo/calendario_de.h"
#include "tiempo/dias_entre.h"
#include "tiempo/distancia_pasada.h"
#include "tiempo/fecha_corta.h"
#include "tiempo/hora_del_dia.h"
#include "tiempo/intervalo.h"

namespace {

EtiquetaDeTiempo deReunion(const Elemento& reunion, Instante inicio, const Calendario& calendario, Instante ahora) {
    if (inicio > ahora) return {cuandoEnElFuturo(inicio, calendario, ahora), Urgencia::inminente};
    if (reunion.endAt && *reunion.endAt > inicio && ahora < *reunion.endAt) return {"en curso", Urgencia::inminente};
    return {distanciaPasada(segundosEntre(ahora, inicio)), Urgencia::normal};
}

// The label of an all-day item, counted in days of its calendar; none when its day cannot be counted.
std::optional<EtiquetaDeTiempo> porDias(const Elemento& elemento, Instante referencia, const Calendario& calendario,
                                        Instante ahora, Urgencia urgenciaPasada) {
    const auto hoy = calendario.leer(ahora).dia;
    std::optional<ComponentesDeDia> escrito;
    if (elemento.referenceDay) escrito = componentesDeDia(*elemento.referenceDay);
    const auto dia = escrito ? *escrito : calendario.leer(referencia).dia;
    const auto dias = diasEntre(hoy, dia);
    if (!dias) return std::nullopt;
    if (*dias == 0) return EtiquetaDeTiempo{"hoy", Urgencia::normal};
    if (*dias < 0) return EtiquetaDeTiempo{distanciaPasada(static_cast<double>(*dias) * 86400), urgenciaPasada};
    return EtiquetaDeTiempo{fechaCorta(dia), Urgencia::normal};
}

}  // namespace

std::optional<EtiquetaDeTiempo> etiquetaDeTiempo(const Elemento& elemento, Instante ahora) {
    if (!elemento.referenceAt) return std::nullopt;
    const Instante referencia = *elemento.referenceAt;
    const auto calendario = calendarioDe(elemento);
    const std::string reloj = elemento.clock.value_or("elapsed");
    if (reloj == "meeting") return deReunion(elemento, referencia, calendario, ahora);

    const auto urgenciaPasada = reloj == "deadline" ? Urgencia::vencido : Urgencia::normal;
    if (elemento.dateOnly.value_or(false)) {
        if (auto etiqueta = porDias(elemento, referencia, calendario, ahora, urgenciaPasada)) return etiqueta;
    }
    if (referencia < ahora) return EtiquetaDeTiempo{distanciaPasada(segundosEntre(ahora, referencia)), urgenciaPasada};
    return EtiquetaDeTiempo{cuandoEnElFuturo(referencia, calendario, ahora), Urgencia::normal};
}
