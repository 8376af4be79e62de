#include "situacion/archivo_acotado.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Closes the descriptor it was given when it goes.
class ArchivoAbierto {
public:
    explicit ArchivoAbierto(int descriptor) : descriptor_(descriptor) {}
    ArchivoAbierto(const ArchivoAbierto&) = delete;
    ArchivoAbierto& operator=(const ArchivoAbierto&) = delete;
    ~ArchivoAbierto() { close(descriptor_); }
    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

// Up to `tope` + 1 bytes: one more than allowed tells that the file went past the bound.
bool leerHastaElFinal(int descriptor, std::size_t esperado, std::size_t tope, std::string& datos) {
    datos.resize(std::max(datos.size(), esperado + 1));
    std::size_t llenos = 0;
    for (;;) {
        if (llenos == datos.size()) {
            if (datos.size() > tope) return false;
            datos.resize(std::min(datos.size() * 2, tope + 1));
        }
        const auto leidos = read(descriptor, datos.data() + llenos, datos.size() - llenos);
        if (leidos == 0) break;
        if (leidos < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        llenos += static_cast<std::size_t>(leidos);
    }
    if (llenos > tope) return false;
    datos.resize(llenos);
    return true;
}

}  // namespace

// Opened without blocking, so that a FIFO with no writer cannot hold the caller.
bool leerArchivoAcotado(const std::string& path, std::size_t tope, std::string& datos) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) return false;
    const ArchivoAbierto archivo(descriptor);
    struct stat estado {};
    if (fstat(archivo.descriptor(), &estado) != 0 || !S_ISREG(estado.st_mode)) return false;
    const auto tamano = static_cast<std::size_t>(estado.st_size);
    if (tamano > tope) return false;
    return leerHastaElFinal(archivo.descriptor(), tamano, tope, datos);
}
