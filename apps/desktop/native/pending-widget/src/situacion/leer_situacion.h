#pragma once

#include "situacion/situacion.h"

// The situation at `ahora` of the snapshot that the desktop application left in the widget's application
// group container ("widget-snapshot.json"), the group being the one named by "ORAppGroupIdentifier" in the
// widget's Info.plist. The file is read afresh on every call, whole, in one read: nothing is kept between
// calls, so a snapshot caught half-written only gives `SinDatos` for this call. Can be called on any
// thread.
Situacion leerSituacion(Instante ahora);
