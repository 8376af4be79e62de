// The main thread is the process's first: its thread identifier is the process identifier.

#include <platform/foundation.h>

#include <unistd.h>

namespace platform::foundation {

bool isMainThread() {
    return gettid() == getpid();
}

}  // namespace platform::foundation
