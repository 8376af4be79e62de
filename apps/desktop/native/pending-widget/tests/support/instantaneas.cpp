#include "support/instantaneas.h"

#include <platform/widgetkit.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "support/extension_bundles.h"

using namespace std::chrono;

Instante alas(int hora, int minuto, int segundo) {
    return sys_days(2026y / March / 9) + hours(hora) + minutes(minuto) + seconds(segundo);
}

std::string textoISO(Instante instante) {
    const auto dia = floor<days>(instante);
    const year_month_day fecha(dia);
    const hh_mm_ss hora(floor<milliseconds>(instante - dia));
    char texto[64];
    std::snprintf(texto, sizeof texto, "%04d-%02u-%02uT%02ld:%02ld:%02ld.%03ldZ", static_cast<int>(fecha.year()),
                  static_cast<unsigned>(fecha.month()), static_cast<unsigned>(fecha.day()),
                  static_cast<long>(hora.hours().count()), static_cast<long>(hora.minutes().count()),
                  static_cast<long>(hora.seconds().count()), static_cast<long>(hora.subseconds().count()));
    return texto;
}

nlohmann::json instantanea() {
    return {
        {"schemaVersion", 1},
        {"generatedAt", textoISO(alas(9))},
        {"expiresAt", textoISO(alas(11))},
        {"state", "ready"},
        {"verdict", {{"knows", {"overdue", "unread", "meeting"}}, {"overdue", 0}, {"unread", 0}, {"meetingsLeft", 0}}},
        {"items", nlohmann::json::array()},
    };
}

WidgetInstalado::WidgetInstalado(std::string_view entradas) {
    setenv("XDG_DATA_HOME", (carpeta_.path() / "data").c_str(), 1);  // NOLINT(concurrency-mt-unsafe)
    const auto bundle = makeExtensionBundle(carpeta_.path(), "pending-widget.appex",
                                            std::string(kFixtureExecutableEntry) + std::string(entradas));
    std::string error;
    if (!platform::widgetkit::loadExtensionBundle(bundle.string(), &error)) throw std::runtime_error(error);
}

WidgetInstalado::~WidgetInstalado() {
    unsetenv("XDG_DATA_HOME");  // NOLINT(concurrency-mt-unsafe)
}

std::filesystem::path WidgetInstalado::archivo() const {
    return carpeta_.path() / "data" / "group-containers" / kGrupo / "widget-snapshot.json";
}

void WidgetInstalado::escribir(const std::string& contenido) const {
    std::filesystem::create_directories(archivo().parent_path());
    std::ofstream(archivo(), std::ios::binary) << contenido;
}
