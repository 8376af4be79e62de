#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "situacion/interpretar.h"
#include "situacion/leer_situacion.h"
#include "situacion/nombre_de_la_situacion.h"
#include "support/instantaneas.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// What the snapshot's own values decide, for 10:00 unless the case says otherwise.
TEST(Interpretar, TheSnapshotsValuesInOrder) {
    const auto con = [](const std::function<void(json&)>& cambio) {
        json documento = instantanea();
        cambio(documento);
        return documento.dump();
    };
    const struct {
        const char* descripcion;
        std::string datos;
        const char* situacion;
    } casos[] = {
        {"current, with a verdict and no items", instantanea().dump(), "listo"},
        {"empty file", "", "sinDatos"},
        {"empty object", "{}", "sinDatos"},
        {"undecodable", con([](json& d) {
             d["items"] = {{{"id", "a"}}};
         }),
         "sinDatos"},
        {"version 2", con([](json& d) { d["schemaVersion"] = 2; }), "sinDatos"},
        {"version 0", con([](json& d) { d["schemaVersion"] = 0; }), "sinDatos"},
        {"signed out", con([](json& d) { d["state"] = "signedOut"; }), "sinSesion"},
        {"READY", con([](json& d) { d["state"] = "READY"; }), "sinSesion"},
        {"ready with a space", con([](json& d) { d["state"] = "ready "; }), "sinSesion"},
        {"expired", con([](json& d) { d["expiresAt"] = textoISO(alas(9, 30)); }), "caducado"},
        {"no verdict", con([](json& d) { d.erase("verdict"); }), "sinDatos"},
        {"null verdict", con([](json& d) { d["verdict"] = nullptr; }), "sinDatos"},
        {"signed out, expired and without a verdict", con([](json& d) {
             d["state"] = "none";
             d["expiresAt"] = textoISO(alas(9, 30));
             d.erase("verdict");
         }),
         "sinSesion"},
        {"expired without a verdict", con([](json& d) {
             d["expiresAt"] = textoISO(alas(9, 30));
             d.erase("verdict");
         }),
         "caducado"},
        {"version 2, signed out", con([](json& d) {
             d["schemaVersion"] = 2;
             d["state"] = "none";
         }),
         "sinDatos"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(nombreDeLaSituacion(interpretar(c.datos, alas(10))), c.situacion) << c.descripcion;
}

TEST(Interpretar, ExpiryToTheMillisecond) {
    json documento = instantanea();
    documento["generatedAt"] = "2026-03-09T08:15:00.125+01:00";
    documento["expiresAt"] = "2026-03-09T10:00:00.250Z";
    const auto datos = documento.dump();
    const Instante caducidad = alas(10) + 250ms;

    const auto caducado = interpretar(datos, caducidad);
    ASSERT_EQ(nombreDeLaSituacion(caducado), "caducado");
    EXPECT_EQ(std::get<Caducado>(caducado).generadaEn, alas(7, 15) + 125ms);
    EXPECT_EQ(nombreDeLaSituacion(interpretar(datos, caducidad + 1ms)), "caducado");

    const auto listo = interpretar(datos, caducidad - 1ms);
    ASSERT_EQ(nombreDeLaSituacion(listo), "listo");
    EXPECT_EQ(std::get<Listo>(listo).carga.expiresAt, caducidad);
}

// The Info.plist, the container and the file, as the widget finds them in the host's process.
TEST(LeerSituacion, ThroughTheBundleAndTheContainer) {
    const std::string grupo = "<key>ORAppGroupIdentifier</key><string>TEAM.orvela.os</string>";
    const struct {
        const char* descripcion;
        std::string entradas;
        std::optional<std::string> archivo;  // nothing: no file
        const char* situacion;
    } casos[] = {
        {"a current snapshot", grupo, instantanea().dump(), "listo"},
        {"a stale snapshot", grupo,
         [] {
             json d = instantanea();
             d["expiresAt"] = textoISO(alas(10));
             return d.dump();
         }(),
         "caducado"},
        {"no group key", "", instantanea().dump(), "sinContenedor"},
        {"an empty group", "<key>ORAppGroupIdentifier</key><string></string>", instantanea().dump(), "sinContenedor"},
        {"a group that is a number", "<key>ORAppGroupIdentifier</key><integer>7</integer>", instantanea().dump(),
         "sinContenedor"},
        {"a group that is a list", "<key>ORAppGroupIdentifier</key><array><string>g</string></array>",
         instantanea().dump(), "sinContenedor"},
        {"a group with no container", "<key>ORAppGroupIdentifier</key><string>../TEAM.orvela.os</string>",
         instantanea().dump(), "sinContenedor"},
        {"no file", grupo, std::nullopt, "sinDatos"},
        {"a half-written file", grupo, instantanea().dump().substr(0, 60), "sinDatos"},
    };
    for (const auto& c : casos) {
        const WidgetInstalado widget(c.entradas);
        if (c.archivo) widget.escribir(*c.archivo);
        EXPECT_EQ(nombreDeLaSituacion(leerSituacion(alas(10))), c.situacion) << c.descripcion;
    }
}

TEST(LeerSituacion, AFileThatCannotBeReadGivesNoData) {
    const WidgetInstalado widget;
    std::filesystem::create_directories(widget.archivo());
    EXPECT_EQ(nombreDeLaSituacion(leerSituacion(alas(10))), "sinDatos") << "a folder";
}

TEST(LeerSituacion, EachCallReadsTheFileAfresh) {
    const WidgetInstalado widget;
    EXPECT_EQ(nombreDeLaSituacion(leerSituacion(alas(10))), "sinDatos");
    widget.escribir(instantanea().dump());
    EXPECT_EQ(nombreDeLaSituacion(leerSituacion(alas(10))), "listo");
    json cerrada = instantanea();
    cerrada["state"] = "signedOut";
    widget.escribir(cerrada.dump());
    EXPECT_EQ(nombreDeLaSituacion(leerSituacion(alas(10))), "sinSesion");
}

}  // namespace
