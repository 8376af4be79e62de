#include "system_failure.h"

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace platform::simulated::media {

std::string causeText(int cause) {
    switch (cause) {
        case ENOSPC:
            return "No queda espacio en el disco";
        case EDQUOT:
            return "Se ha agotado la cuota de disco";
        case EIO:
            return "Error de lectura o escritura en el disco";
        case EROFS:
            return "El disco es de solo lectura";
        case EFBIG:
            return "El archivo ha llegado al tamaño máximo";
        default:
            return std::generic_category().message(cause);
    }
}

void fail(const std::string& what, int cause) {
    throw std::runtime_error(what + " (" + causeText(cause) + ")");
}

}  // namespace platform::simulated::media
