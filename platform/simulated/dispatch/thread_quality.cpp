#include "thread_quality.h"

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>

namespace platform::dispatch::simulated {
namespace {

int niceness(QualityOfService quality) {
    switch (quality) {
        case QualityOfService::utility:
            return 5;
        case QualityOfService::background:
            return 10;
        default:
            return 0;
    }
}

// Thread names hold 15 bytes; queue labels share a long prefix, so the last component says the most.
std::string threadName(std::string_view label) {
    const auto dot = label.rfind('.');
    const auto tail = dot == std::string_view::npos ? label : label.substr(dot + 1);
    return std::string(tail.substr(0, 15));
}

}  // namespace

void blockAsynchronousSignals() {
    sigset_t asynchronous;
    sigfillset(&asynchronous);
    for (const int synchronous : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT, SIGSYS}) {
        sigdelset(&asynchronous, synchronous);
    }
    pthread_sigmask(SIG_BLOCK, &asynchronous, nullptr);
}

void applyToCurrentThread(QualityOfService quality, std::string_view label) {
    blockAsynchronousSignals();
    // Lowering one's own priority cannot be refused, so the result carries no information.
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), niceness(quality));
    pthread_setname_np(pthread_self(), threadName(label).c_str());
}

}  // namespace platform::dispatch::simulated
