#include "centro_de_notificaciones.h"

#include <platform/foundation.h>

#include <filesystem>
#include <string>
#include <variant>

namespace NotifyPermission {

using platform::foundation::NSException;
using platform::usernotifications::UNUserNotificationCenter;

namespace {

// An identifier is the Info.plist's text under CFBundleIdentifier; a value of any other kind is none. The
// extension must be exactly "app".
bool SePuedePreguntar() {
    const auto identificador = platform::foundation::mainBundleObjectForInfoDictionaryKey("CFBundleIdentifier");
    if (!identificador || !std::holds_alternative<std::string>(*identificador)) return false;
    const auto ruta = platform::foundation::mainBundlePath();
    return ruta && std::filesystem::path(*ruta).extension() == ".app";
}

}  // namespace

UNUserNotificationCenter* centroAlQuePreguntar() {
    if (!SePuedePreguntar()) return nullptr;
    try {
        return UNUserNotificationCenter::current();
    } catch (const NSException&) {
        return nullptr;
    }
}

}  // namespace NotifyPermission
