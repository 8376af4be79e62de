#pragma once

#include <string_view>
#include <variant>

#include "situacion/situacion.h"

// What the snapshot file's bytes give whatever the instant: no usable data, nobody signed in, or the
// decoded snapshot cut to what a view of it shows (lo_que_se_ve.h): the items it can show, the others counted
// in "more", and its texts as far as they can be seen. A snapshot that does not decode, or has another format
// version, is `SinDatos`; then a signed-out one is `SinSesion`.
using InstantaneaLeida = std::variant<SinDatos, SinSesion, Carga>;

InstantaneaLeida leerInstantanea(std::string_view datos);

// The situation a snapshot so read gives at `ahora`: a decoded one whose "expiresAt" is not after `ahora` is
// `Caducado`, even without a verdict; then one without a verdict is `SinDatos`; otherwise it is `Listo`.
Situacion situacionDe(const InstantaneaLeida& leida, Instante ahora);

// The situation that the snapshot file's bytes give at `ahora`: only its arguments count. Can be called on
// any thread.
Situacion interpretar(std::string_view datos, Instante ahora);
