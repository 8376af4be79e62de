#pragma once

#include <optional>
#include <string>

#include "situacion/interpretar.h"
#include "situacion/situacion.h"

// The situation of the snapshot that the desktop application left in the widget's application group
// container ("widget-snapshot.json"), the group being the one named by "ORAppGroupIdentifier" in the
// widget's Info.plist. The file is read afresh, whole, in one read, for every instant asked about, so a
// snapshot caught half-written only gives `SinDatos` for that instant. A file larger than 4 MiB (the
// application writes a few kilobytes) is `SinDatos` without being read.
//
// One reader serves one request of the host: the entries of a timeline read the same file some forty
// times, and decoding up to 4 MiB each time would cost seconds. Bytes equal to the ones it decoded last are
// not decoded again, which gives the same situation as decoding them would. It is used on one thread.
class LectorDeSituaciones {
public:
    Situacion situacionEn(Instante ahora);

private:
    std::string datos_;    // the bytes `leida_` was read from
    std::string lectura_;  // the last read, its room used again by the next one
    std::optional<InstantaneaLeida> leida_;
};

// The situation at `ahora`, with a reader of its own: nothing is kept between calls. Can be called on any
// thread.
Situacion leerSituacion(Instante ahora);
