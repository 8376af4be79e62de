#include <platform/foundation.h>

#include <atomic>

namespace platform::foundation {

struct StringObject {
    explicit StringObject(std::string_view utf8) : bytes(utf8) {}
    mutable std::atomic<int> references{1};
    const std::string bytes;
};

StringRef StringCreateWithUTF8(std::string_view utf8) {
    return new StringObject(utf8);
}

void StringRelease(StringRef text) {
    if (text != nullptr && text->references.fetch_sub(1, std::memory_order_acq_rel) == 1) delete text;
}

std::string StringCopyUTF8(StringRef text) {
    return text == nullptr ? std::string() : text->bytes;
}

}  // namespace platform::foundation
