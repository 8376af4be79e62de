#pragma once

#include <string>

#include "situacion/situacion.h"

// The case's name, for people and tools reading a timeline: "caducado", "listo", "sinContenedor",
// "sinDatos" or "sinSesion".
std::string nombreDeLaSituacion(const Situacion& situacion);
