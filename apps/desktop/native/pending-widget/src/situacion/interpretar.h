#pragma once

#include <string_view>

#include "situacion/situacion.h"

// The situation that the snapshot file's bytes give at `ahora`: only its arguments count. A snapshot
// that does not decode, or has another format version, is `SinDatos`; then a signed-out one is
// `SinSesion`, even when stale; then one whose "expiresAt" is not after `ahora` is `Caducado`, even
// without a verdict; then one without a verdict is `SinDatos`. Can be called on any thread.
Situacion interpretar(std::string_view datos, Instante ahora);
