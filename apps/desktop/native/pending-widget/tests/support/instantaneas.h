#pragma once

// Snapshots as the desktop application writes them, and the widget installed as the host runs it.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "modelo/carga.h"
#include "situacion/situacion.h"
#include "support/scratch_folder.h"

// 2026-03-09 at the hour, minute and second given, UTC.
Instante alas(int hora, int minuto = 0, int segundo = 0);

// The instant as the snapshot writes it, to the millisecond: 2026-03-09T10:00:00.000Z.
std::string textoISO(Instante instante);

// A current snapshot of a signed-in session: generated at 09:00, expiring at 11:00, a verdict with nothing
// pending and no items. Tests change what they need.
nlohmann::json instantanea();

// The widget's application group in the tests.
inline constexpr std::string_view kGrupo = "TEAM.orvela.os";

// The widget extension loaded into this process from a bundle whose Info.plist holds `entradas` besides its
// executable, and the XDG data folder in a scratch folder, where the group's container will be.
class WidgetInstalado {
public:
    explicit WidgetInstalado(
        std::string_view entradas = "<key>ORAppGroupIdentifier</key><string>TEAM.orvela.os</string>");
    ~WidgetInstalado();
    WidgetInstalado(const WidgetInstalado&) = delete;
    WidgetInstalado& operator=(const WidgetInstalado&) = delete;

    // Where the desktop application writes the snapshot for the group `kGrupo`.
    std::filesystem::path archivo() const;

    void escribir(const std::string& contenido) const;

private:
    ScratchFolder carpeta_;
};
