#include <platform/foundation.h>

namespace platform::foundation {

NSException::NSException(std::string name, std::string reason) : name_(std::move(name)), reason_(std::move(reason)) {}

// Defined here, so that the type's identity lives in the platform library and a module that catches it
// matches what the library throws.
NSException::~NSException() = default;

const char* NSException::what() const noexcept {
    return reason_.c_str();
}

}  // namespace platform::foundation
