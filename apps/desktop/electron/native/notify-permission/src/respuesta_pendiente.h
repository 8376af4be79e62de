#pragma once

// The hand-over between a call that waits for the system's answer and the completion handler that brings
// it. The system runs the handler on a thread of its own, at most once, possibly after the call stopped
// waiting or long after it returned.

#include <platform/dispatch.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <utility>

namespace NotifyPermission {

// `Celdas` are the result cells the handler fills in. The waiting call and every handler each own a share
// of them, so a late handler still writes into valid storage; once the call has stopped waiting, the cells
// are marked abandoned under the same lock the handler writes under, and the handler writes nothing more.
template <typename Celdas>
class RespuestaPendiente {
public:
    explicit RespuestaPendiente(Celdas iniciales) : compartidas_(std::make_shared<Compartidas>(std::move(iniciales))) {}

    // The completion handler to give the system: it runs `escribir(celdas, answer...)` unless the call
    // has stopped waiting, then signals the call.
    template <typename Escribir>
    auto manejador(Escribir escribir) const {
        return [compartidas = compartidas_, escribir = std::move(escribir)](auto&&... respuesta) {
            {
                const std::lock_guard cerrojo(compartidas->cerrojo);
                if (!compartidas->abandonadas) {
                    escribir(compartidas->celdas, std::forward<decltype(respuesta)>(respuesta)...);
                }
            }
            compartidas->senal.signal();
        };
    }

    struct Resultado {
        Celdas celdas;
        bool aTiempo;  // false: the time ran out before the handler signalled
    };

    // Waits at most `limite` for the handler, then gives up on it for good and answers what the cells hold.
    Resultado esperar(std::chrono::nanoseconds limite) const {
        const bool aTiempo = compartidas_->senal.wait(limite);
        const std::lock_guard cerrojo(compartidas_->cerrojo);
        compartidas_->abandonadas = true;
        return {compartidas_->celdas, aTiempo};
    }

private:
    struct Compartidas {
        explicit Compartidas(Celdas iniciales) : celdas(std::move(iniciales)) {}

        std::mutex cerrojo;
        Celdas celdas;             // guarded by cerrojo
        bool abandonadas = false;  // guarded by cerrojo
        const platform::dispatch::Semaphore senal = platform::dispatch::Semaphore::create(0);
    };

    std::shared_ptr<Compartidas> compartidas_;
};

}  // namespace NotifyPermission
