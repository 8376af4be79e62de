#pragma once

#include <optional>

#include "situacion/situacion.h"
#include "vistas/vista_de_aviso.h"

// The notice shown instead of the items in every situation but a current snapshot (none for `Listo`). The
// stale notice says when the last snapshot was made, as seen at `ahora`.
std::optional<VistaDeAviso> avisoDe(const Situacion& situacion, Instante ahora);
