#include "situacion/leer_situacion.h"

#include <platform/foundation.h>

#include <cstddef>
#include <string>
#include <utility>

#include "situacion/archivo_acotado.h"

namespace {

// The application writes a few kilobytes. A file a thousand times larger is no snapshot of it, and reading
// and decoding it for every entry of a timeline would cost seconds and gigabytes.
constexpr std::size_t kTamanoMaximo = std::size_t{4} << 20;

// The application group named by the widget's Info.plist: a text that is not empty.
std::optional<std::string> grupoDeAplicaciones() {
    auto valor = platform::foundation::mainBundleObjectForInfoDictionaryKey("ORAppGroupIdentifier");
    auto* identificador = valor ? std::get_if<std::string>(&*valor) : nullptr;
    if (identificador == nullptr || identificador->empty()) return std::nullopt;
    return std::move(*identificador);
}

}  // namespace

Situacion LectorDeSituaciones::situacionEn(Instante ahora) {
    const auto grupo = grupoDeAplicaciones();
    if (!grupo) return SinContenedor{};
    const auto contenedor = platform::foundation::containerPathForSecurityApplicationGroupIdentifier(*grupo);
    if (!contenedor) return SinContenedor{};
    if (!leerArchivoAcotado(*contenedor + "/widget-snapshot.json", kTamanoMaximo, lectura_)) return SinDatos{};
    if (!leida_ || lectura_ != datos_) {
        leida_ = leerInstantanea(lectura_);
        std::swap(datos_, lectura_);
    }
    return situacionDe(*leida_, ahora);
}

Situacion leerSituacion(Instante ahora) {
    return LectorDeSituaciones().situacionEn(ahora);
}
