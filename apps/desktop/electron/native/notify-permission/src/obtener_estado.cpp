#include <node_api_conventions/results.h>
#include <platform/foundation.h>
#include <platform/usernotifications.h>

#include <chrono>
#include <optional>
#include <string_view>

#include "centro_de_notificaciones.h"
#include "exportaciones.h"
#include "respuesta_pendiente.h"
#include "texto_de_estado.h"

namespace NotifyPermission {
namespace {

namespace un = platform::usernotifications;

// How long the shell's thread may wait for the settings.
constexpr auto kEsperaDeAjustes = std::chrono::seconds(2);

struct Estado {
    std::string_view estado = "unknown";
    bool muestraEnElCentro = false;
    bool sonido = false;
};

constexpr Estado kNoDisponible{.estado = "unavailable"};

// The settings handler's part: with no settings it leaves the cells as they are.
void anotarAjustes(Estado& estado, const std::optional<un::UNNotificationSettings>& ajustes) {
    if (!ajustes) return;
    estado.estado = TextoDeEstado(ajustes->authorizationStatus);
    estado.muestraEnElCentro = ajustes->notificationCenterSetting == un::UNNotificationSettingEnabled;
    estado.sonido = ajustes->soundSetting == un::UNNotificationSettingEnabled;
}

Estado consultarAjustes(un::UNUserNotificationCenter& centro) {
    const RespuestaPendiente respuesta(Estado{});
    try {
        centro.getNotificationSettings(respuesta.manejador(anotarAjustes));
    } catch (const platform::foundation::NSException&) {
        return kNoDisponible;
    }
    auto [estado, aTiempo] = respuesta.esperar(kEsperaDeAjustes);
    // Too late: the status is not known, whatever the booleans hold.
    if (!aTiempo) estado.estado = "unknown";
    return estado;
}

}  // namespace

napi_value ObtenerEstado(napi_env env, napi_callback_info /*info*/) {
    auto* centro = centroAlQuePreguntar();
    const auto estado = centro ? consultarAjustes(*centro) : kNoDisponible;
    return NodeApi::objectValue(env,
                                {{"status", NodeApi::stringValue(env, estado.estado)},
                                 {"showsInNotificationCenter", NodeApi::booleanValue(env, estado.muestraEnElCentro)},
                                 {"soundEnabled", NodeApi::booleanValue(env, estado.sonido)}});
}

}  // namespace NotifyPermission
