#pragma once

#include <cstdint>

#include "modelo/carga.h"

// What the headline can say of the verdict's meeting at one instant.
struct Reunion {
    enum class Estado {
        ninguna,  // no meeting known, or one that has started and is not under way
        proxima,  // it starts later
        enCurso,  // it has started and has not ended
    };

    Estado estado = Estado::ninguna;
    std::int64_t minutos = 0;  // for a meeting ahead: 0 under a minute away, otherwise the minutes rounded up
};

// The meeting of `veredicto` as of `ahora`, when the verdict knows its meetings ("knows" holds "meeting").
// Under way means started, with an end after its start that has not come yet.
Reunion reunionDe(const Veredicto& veredicto, Instante ahora);
