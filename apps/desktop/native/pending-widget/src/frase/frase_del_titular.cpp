#include "frase/frase_del_titular.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "frase/conoce.h"
#include "frase/frase_de_minutos.h"
#include "frase/mayuscula_inicial.h"
#include "frase/numeros.h"
#include "frase/reunion.h"
#include "frase/sin_espacios_en_los_extremos.h"
#include "frase/sujeto_de_la_reunion.h"

namespace {

struct Conocidos {
    bool vencidas;
    bool sinLeer;
    bool reuniones;
};

std::optional<std::string> ademasVencidas(std::int64_t vencidas) {
    if (vencidas == 0) return std::nullopt;
    if (vencidas == 1) return "Además, una cosa vencida.";
    return "Además, " + femenino(vencidas) + " cosas vencidas.";
}

Frase reunionEnCurso(const Veredicto& veredicto, std::int64_t vencidas) {
    return {sujetoDeLaReunion(veredicto, "Tu reunión") + " está en curso.", "en curso", ademasVencidas(vencidas),
            Urgencia::inminente};
}

Frase reunionInminente(const Veredicto& veredicto, std::int64_t minutos, std::int64_t vencidas) {
    const auto cuando = fraseDeMinutos(minutos);
    const std::string_view empieza = minutos < 1 ? " empieza " : " empieza en ";
    return {sujetoDeLaReunion(veredicto, "Tu próxima reunión") + std::string(empieza) + cuando + ".", cuando,
            ademasVencidas(vencidas), Urgencia::inminente};
}

Frase cosasVencidas(std::int64_t vencidas, const Reunion& reunion, std::optional<std::int64_t> pendientes) {
    const std::string cifra = conMayusculaInicial(femenino(vencidas));
    const std::string base = vencidas == 1 ? "Una cosa vencida" : cifra + " cosas vencidas";
    if (reunion.estado == Reunion::Estado::proxima && reunion.minutos <= 60) {
        const auto cuando = fraseDeMinutos(reunion.minutos);
        return {base + " y una reunión en " + cuando + ".", cuando, std::nullopt, Urgencia::vencido};
    }
    if (pendientes && vencidas < *pendientes) {
        const std::string parte = vencidas == 1 ? "Una vencida" : cifra + " vencidas";
        return {parte + " de " + femenino(*pendientes) + " pendientes.", cifra, std::nullopt, Urgencia::vencido};
    }
    return {base + ".", cifra, std::nullopt, Urgencia::vencido};
}

Frase reunionMasTarde(const Veredicto& veredicto, std::int64_t minutos, const std::string& nadaVencido) {
    const auto cuando = fraseDeMinutos(minutos);
    return {nadaVencido + sujetoDeLaReunion(veredicto, "Tu próxima reunión") + " empieza en " + cuando + ".", cuando,
            std::nullopt, Urgencia::normal};
}

Frase mensajesSinLeer(std::int64_t mensajes, const std::string& nadaVencido) {
    if (mensajes == 1) return {nadaVencido + "Un mensaje sin leer.", "Un", std::nullopt, Urgencia::normal};
    const std::string cifra = conMayusculaInicial(masculino(mensajes));
    return {nadaVencido + cifra + " mensajes sin leer.", cifra, std::nullopt, Urgencia::normal};
}

// "Nada vencido, ningún mensaje sin leer y ninguna reunión pendiente hoy.", with what the verdict knows
// to be clear; nothing when it knows nothing.
std::optional<std::string> loQueEstaAlDia(const Veredicto& veredicto, const Conocidos& conocidos) {
    std::vector<std::string_view> partes;
    if (conocidos.vencidas) partes.push_back("nada vencido");
    if (conocidos.sinLeer) partes.push_back("ningún mensaje sin leer");
    if (conocidos.reuniones && veredicto.meetingsLeft < 1) partes.push_back("ninguna reunión pendiente hoy");
    if (partes.empty()) return std::nullopt;
    std::string texto(partes.front());
    for (std::size_t i = 1; i < partes.size(); ++i) {
        texto += i + 1 == partes.size() ? " y " : ", ";
        texto += partes[i];
    }
    return conMayusculaInicial(texto) + ".";
}

// "pending", or else the items listed plus those left out. The sum stops at the largest count rather than
// wrapping round to a negative one.
std::int64_t totalPendiente(const Veredicto& veredicto, const Carga& carga) {
    if (veredicto.pending) return *veredicto.pending;
    const auto listados = static_cast<std::int64_t>(carga.items.size());
    std::int64_t total = 0;
    if (__builtin_add_overflow(listados, carga.more.value_or(0), &total))
        total = std::numeric_limits<std::int64_t>::max();
    return total;
}

Frase cosasPendientes(const Veredicto& veredicto, const Carga& carga, const Conocidos& conocidos) {
    Frase frase{"Todo hecho.", std::nullopt, loQueEstaAlDia(veredicto, conocidos), Urgencia::normal};
    const std::int64_t total = totalPendiente(veredicto, carga);
    if (total == 1) {
        frase.principal = "Una cosa pendiente.";
        frase.destacado = "Una";
    } else if (total > 1) {
        const std::string cifra = conMayusculaInicial(femenino(total));
        frase.principal = cifra + " cosas pendientes.";
        frase.destacado = cifra;
    }
    return frase;
}

// The headline of `carga` told from `veredicto`, its verdict or a copy with another title.
Frase fraseDe(const Veredicto& veredicto, const Carga& carga, Instante ahora) {
    const Conocidos conocidos{conoce(veredicto, "overdue"), conoce(veredicto, "unread"), conoce(veredicto, "meeting")};
    const std::int64_t vencidas = conocidos.vencidas && veredicto.overdue > 0 ? veredicto.overdue : 0;
    const Reunion reunion = reunionDe(veredicto, ahora);
    const bool proxima = reunion.estado == Reunion::Estado::proxima;

    if (reunion.estado == Reunion::Estado::enCurso) return reunionEnCurso(veredicto, vencidas);
    if (proxima && reunion.minutos <= 5) return reunionInminente(veredicto, reunion.minutos, vencidas);
    if (vencidas > 0) return cosasVencidas(vencidas, reunion, veredicto.pending);
    const std::string nadaVencido = conocidos.vencidas ? "Nada vencido. " : "";
    if (proxima) return reunionMasTarde(veredicto, reunion.minutos, nadaVencido);
    if (conocidos.sinLeer && veredicto.unread > 0) return mensajesSinLeer(veredicto.unread, nadaVencido);
    return cosasPendientes(veredicto, carga, conocidos);
}

bool espacio(UChar32 caracter) {
    return caracter >= 0 && u_hasBinaryProperty(caracter, UCHAR_WHITE_SPACE);
}

// Where each word of `titulo` but the last ends, from the first: the cuts at word boundaries.
std::vector<std::size_t> finesDePalabra(std::string_view titulo) {
    std::vector<std::size_t> fines;
    bool enPalabra = false;
    for (std::size_t posicion = 0; posicion < titulo.size();) {
        const std::size_t antes = posicion;
        UChar32 caracter = 0;
        U8_NEXT(titulo.data(), posicion, titulo.size(), caracter);
        if (espacio(caracter) && enPalabra) fines.push_back(antes);
        enPalabra = !espacio(caracter);
    }
    return fines;
}

}  // namespace

Frase fraseDelTitular(const Carga& carga, Instante ahora) {
    if (!carga.verdict) return {"Sin datos todavía."};
    return fraseDe(*carga.verdict, carga, ahora);
}

std::vector<Frase> titularesAcortados(const Carga& carga, Instante ahora, std::size_t maximoDeRecortes) {
    if (!carga.verdict || !carga.verdict->meetingTitle) return {};
    const std::string titulo(sinEspaciosEnLosExtremos(*carga.verdict->meetingTitle));
    const std::vector<std::size_t> fines = finesDePalabra(titulo);
    Veredicto acortado = *carga.verdict;
    std::vector<Frase> frases;
    for (auto fin = fines.rbegin(); fin != fines.rend(); ++fin) {
        if (fines.rend() - fin > static_cast<std::ptrdiff_t>(maximoDeRecortes)) continue;
        acortado.meetingTitle = titulo.substr(0, *fin) + "…";
        frases.push_back(fraseDe(acortado, carga, ahora));
    }
    // A headline that does not name the meeting reads the same whatever its title.
    if (!frases.empty() && frases.front().principal == fraseDe(*carga.verdict, carga, ahora).principal) return {};
    return frases;
}
