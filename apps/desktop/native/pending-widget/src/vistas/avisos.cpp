#include "vistas/avisos.h"

#include "tiempo/hora_corta.h"

namespace {

// Spanish contracts "de el" to "del": "es del 9 de marzo", but "es de las 09:05".
std::string deCuando(const std::string& cuando) {
    return cuando.starts_with("el ") ? "del " + cuando.substr(3) : "de " + cuando;
}

struct Aviso {
    Instante ahora;

    std::optional<VistaDeAviso> operator()(const Listo&) const { return std::nullopt; }

    std::optional<VistaDeAviso> operator()(const SinContenedor&) const {
        return VistaDeAviso{"El widget no puede leer tus datos.", "Vuelve a instalar ORVELA OS."};
    }

    std::optional<VistaDeAviso> operator()(const SinDatos&) const {
        return VistaDeAviso{"Sin datos todavía.", "Abre ORVELA OS para que el widget se ponga al día."};
    }

    std::optional<VistaDeAviso> operator()(const SinSesion&) const {
        return VistaDeAviso{"Sin sesión iniciada.", "Entra en ORVELA OS para ver lo que tienes pendiente."};
    }

    std::optional<VistaDeAviso> operator()(const Caducado& caducado) const {
        return VistaDeAviso{"Sin datos recientes.",
                            "Lo último que se pudo ver es " + deCuando(horaCorta(caducado.generadaEn, ahora)) + "."};
    }
};

}  // namespace

std::optional<VistaDeAviso> avisoDe(const Situacion& situacion, Instante ahora) {
    return std::visit(Aviso{ahora}, situacion);
}
