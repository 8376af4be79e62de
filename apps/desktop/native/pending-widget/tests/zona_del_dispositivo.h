#pragma once

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

// Puts the process in a time zone the way a device set to it runs it, through TZ, for as long as the object
// lives, and then restores what TZ was. Only the variable changes: whatever the widget caches of the zone
// would show up as a wrong time. The tests change it on their only thread.
class ZonaDelDispositivo {
public:
    // Null leaves TZ unset, as on a device that takes its zone from /etc/localtime.
    explicit ZonaDelDispositivo(const char* zona) {
        if (const char* actual = std::getenv("TZ")) anterior_ = actual;
        if (zona != nullptr) {
            setenv("TZ", zona, 1);  // NOLINT(concurrency-mt-unsafe)
        } else {
            unsetenv("TZ");  // NOLINT(concurrency-mt-unsafe)
        }
    }
    ~ZonaDelDispositivo() {
        if (anterior_) {
            setenv("TZ", anterior_->c_str(), 1);  // NOLINT(concurrency-mt-unsafe)
        } else {
            unsetenv("TZ");  // NOLINT(concurrency-mt-unsafe)
        }
    }
    ZonaDelDispositivo(const ZonaDelDispositivo&) = delete;
    ZonaDelDispositivo& operator=(const ZonaDelDispositivo&) = delete;

private:
    std::optional<std::string> anterior_;
};

// Three zones that disagree on the day near midnight UTC and change to summer time on different Sundays
// (New York on 8 March 2026, Madrid on 29 March 2026).
constexpr std::array<const char*, 3> zonasDePrueba{"UTC", "Europe/Madrid", "America/New_York"};
