#include "situacion/lo_que_se_ve.h"

#include <optional>
#include <string>

namespace {

// Cut before the UTF-8 character that would go past the bound, never inside one.
void recortar(std::string& texto) {
    if (texto.size() <= kTextoComoMucho) return;
    std::size_t fin = kTextoComoMucho;
    while (fin > 0 && (static_cast<unsigned char>(texto[fin]) & 0xC0) == 0x80) --fin;
    texto.resize(fin);
}

void recortar(std::optional<std::string>& texto) {
    if (texto) recortar(*texto);
}

void sinEnlaceDemasiadoLargo(std::optional<std::string>& enlace) {
    if (enlace && enlace->size() > kEnlaceComoMucho) enlace.reset();
}

}  // namespace

Carga loQueSeVe(Carga carga) {
    sinEnlaceDemasiadoLargo(carga.urlScheme);
    if (carga.verdict) recortar(carga.verdict->meetingTitle);
    for (Elemento& elemento : carga.items) {
        recortar(elemento.title);
        recortar(elemento.reason);
        recortar(elemento.context);
        recortar(elemento.supportText);
        sinEnlaceDemasiadoLargo(elemento.href);
    }
    return carga;
}
