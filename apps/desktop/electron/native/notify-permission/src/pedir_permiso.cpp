#include <node_api_conventions/results.h>
#include <platform/foundation.h>
#include <platform/usernotifications.h>

#include <chrono>
#include <optional>

#include "centro_de_notificaciones.h"
#include "exportaciones.h"
#include "respuesta_pendiente.h"

namespace NotifyPermission {
namespace {

namespace un = platform::usernotifications;

// How long the shell's thread may wait for the user to answer the prompt.
constexpr auto kEsperaDeRespuesta = std::chrono::seconds(120);

constexpr std::uint64_t kOpciones =
    un::UNAuthorizationOptionAlert | un::UNAuthorizationOptionSound | un::UNAuthorizationOptionBadge;

struct Permiso {
    bool concedido = false;
    bool preguntado = true;
};

constexpr Permiso kSinPreguntar{.preguntado = false};

// The request handler's part: an answer that came with an error was not a proper answer to the question.
void anotarRespuesta(Permiso& permiso, bool concedido, const std::optional<platform::foundation::NSError>& error) {
    permiso.concedido = concedido;
    if (error) permiso.preguntado = false;
}

Permiso preguntar(un::UNUserNotificationCenter& centro) {
    const RespuestaPendiente respuesta(Permiso{});
    try {
        centro.requestAuthorization(kOpciones, respuesta.manejador(anotarRespuesta));
    } catch (const platform::foundation::NSException&) {
        return kSinPreguntar;
    }
    auto [permiso, aTiempo] = respuesta.esperar(kEsperaDeRespuesta);
    if (!aTiempo) permiso.preguntado = false;
    return permiso;
}

}  // namespace

napi_value PedirPermiso(napi_env env, napi_callback_info /*info*/) {
    auto* centro = centroAlQuePreguntar();
    const auto permiso = centro ? preguntar(*centro) : kSinPreguntar;
    return NodeApi::objectValue(env, {{"granted", NodeApi::booleanValue(env, permiso.concedido)},
                                      {"asked", NodeApi::booleanValue(env, permiso.preguntado)}});
}

}  // namespace NotifyPermission
