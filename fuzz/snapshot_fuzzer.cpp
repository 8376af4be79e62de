// The widget's snapshot file as any bytes: the decoder and the situation it gives never crash, and a
// situation said to be current holds what makes it so.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "modelo/decodificador.h"
#include "modelo/instante_iso.h"
#include "situacion/interpretar.h"

namespace {

using namespace std::chrono;

// Before, during and after the seeds' snapshots, and the ends of what an instant can hold.
constexpr Instante instants[] = {
    Instante{},
    sys_days{year{2026} / March / 9} + hours{9},
    sys_days{year{2031} / January / 1} + hours{0},
    Instante{Instante::duration::min()},
    Instante{Instante::duration::max()},
};

void check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto decoded = decodificador().decodificar(bytes);
    for (const auto now : instants) {
        const auto situation = interpretar(bytes, now);
        if (const auto* current = std::get_if<Listo>(&situation)) {
            check(std::holds_alternative<Carga>(decoded));
            check(current->carga.schemaVersion == 1 && current->carga.state == "ready");
            check(current->carga.verdict.has_value() && now < current->carga.expiresAt);
        }
    }
    instanteISO(bytes);
    return 0;
}
