#include "situacion/leer_situacion.h"

#include <platform/foundation.h>

#include <string>

#include "situacion/interpretar.h"

namespace {

// The application group named by the widget's Info.plist: a text that is not empty.
std::optional<std::string> grupoDeAplicaciones() {
    auto valor = platform::foundation::mainBundleObjectForInfoDictionaryKey("ORAppGroupIdentifier");
    auto* identificador = valor ? std::get_if<std::string>(&*valor) : nullptr;
    if (identificador == nullptr || identificador->empty()) return std::nullopt;
    return std::move(*identificador);
}

}  // namespace

Situacion leerSituacion(Instante ahora) {
    const auto grupo = grupoDeAplicaciones();
    if (!grupo) return SinContenedor{};
    const auto contenedor = platform::foundation::containerPathForSecurityApplicationGroupIdentifier(*grupo);
    if (!contenedor) return SinContenedor{};
    const auto leido = platform::foundation::dataWithContentsOfFile(*contenedor + "/widget-snapshot.json");
    const auto* datos = std::get_if<platform::foundation::Data>(&leido);
    if (datos == nullptr) return SinDatos{};
    return interpretar(*datos, ahora);
}
