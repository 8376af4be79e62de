#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>

#include "frase/frase_del_titular.h"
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

json conElementos(int cuantos) {
    json documento = instantanea();
    for (int i = 0; i < cuantos; ++i) documento["items"].push_back({{"id", std::to_string(i)}, {"title", "Cosa"}});
    return documento;
}

// A current snapshot keeps the rows the largest view shows; the others are counted in "more", so that every
// count a view writes is the one of the whole list.
TEST(Interpretar, ACurrentSnapshotKeepsTheRowsAViewCanShow) {
    constexpr auto kMaximo = std::numeric_limits<std::int64_t>::max();
    const struct {
        const char* descripcion;
        int elementos;
        std::optional<std::int64_t> mas;
        std::size_t guardados;
        std::optional<std::int64_t> masGuardado;
    } casos[] = {
        {"seven items", 7, std::nullopt, 7, std::nullopt},
        {"eight items", 8, std::nullopt, 7, 1},
        {"twenty items, more 3", 20, 3, 7, 16},
        {"twenty items, a negative more", 20, -20, 7, -7},
        {"twenty items, more near the largest number", 20, kMaximo - 5, 7, kMaximo},
    };
    for (const auto& c : casos) {
        json documento = conElementos(c.elementos);
        if (c.mas) documento["more"] = *c.mas;
        const auto situacion = interpretar(documento.dump(), alas(10));
        ASSERT_TRUE(std::holds_alternative<Listo>(situacion)) << c.descripcion;
        const Carga& carga = std::get<Listo>(situacion).carga;
        ASSERT_EQ(carga.items.size(), c.guardados) << c.descripcion;
        EXPECT_EQ(carga.items.back().id, std::to_string(c.guardados - 1)) << c.descripcion;
        EXPECT_EQ(carga.more, c.masGuardado) << c.descripcion;
    }
    const auto veinte = interpretar(conElementos(20).dump(), alas(10));
    EXPECT_EQ(fraseDelTitular(std::get<Listo>(veinte).carga, alas(10)).principal, "20 cosas pendientes.");

    json conUnoMalo = conElementos(20);
    conUnoMalo["items"][15].erase("title");
    EXPECT_EQ(nombreDeLaSituacion(interpretar(conUnoMalo.dump(), alas(10))), "sinDatos")
        << "an item after the kept ones is checked all the same";
}

// Every entry keeps its own copy, repeated in every layout a view offers: the texts are kept as far as a
// view can show them, cut between two characters, and links no browser takes are no links.
TEST(Interpretar, ACurrentSnapshotKeepsItsTextsAsFarAsTheyCanBeSeen) {
    std::string largo;
    while (largo.size() < 100'000) largo += "añoñ ";  // 7 bytes: the 1,024th falls inside an "ñ"
    const std::string enlaceLargo = "/" + std::string(3000, 'x');
    json documento = instantanea();
    documento["urlScheme"] = std::string(3000, 'x');
    documento["verdict"]["meetingTitle"] = largo;
    documento["items"] = {
        {{"id", "a"}, {"title", largo}, {"reason", largo}, {"href", enlaceLargo}},
        {{"id", "b"}, {"title", "Corto"}, {"context", largo}, {"supportText", largo}, {"href", "/tasks/1"}},
    };
    const auto situacion = interpretar(documento.dump(), alas(10));
    ASSERT_TRUE(std::holds_alternative<Listo>(situacion));
    const Carga& carga = std::get<Listo>(situacion).carga;
    const std::string cortado = largo.substr(0, 1023);
    EXPECT_EQ(carga.verdict->meetingTitle, cortado);
    EXPECT_EQ(carga.items[0].title, cortado);
    EXPECT_EQ(carga.items[0].reason, cortado);
    EXPECT_EQ(carga.items[1].context, cortado);
    EXPECT_EQ(carga.items[1].supportText, cortado);
    EXPECT_EQ(carga.items[1].title, "Corto");
    EXPECT_EQ(carga.items[0].href, std::nullopt);
    EXPECT_EQ(carga.items[1].href, "/tasks/1");
    EXPECT_EQ(carga.urlScheme, std::nullopt);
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

// The application writes a few kilobytes: a file beyond 4 MiB is no snapshot of it, and is not read.
TEST(LeerSituacion, AFileLargerThanFourMiBIsNoData) {
    constexpr std::size_t kCuatroMiB = std::size_t{4} << 20;
    const auto rellenada = [](std::size_t tamano) {
        std::string datos = instantanea().dump();
        datos.resize(tamano, ' ');
        return datos;
    };
    const WidgetInstalado widget;
    widget.escribir(rellenada(kCuatroMiB));
    EXPECT_EQ(nombreDeLaSituacion(leerSituacion(alas(10))), "listo") << "4 MiB";
    widget.escribir(rellenada(kCuatroMiB + 1));
    EXPECT_EQ(nombreDeLaSituacion(leerSituacion(alas(10))), "sinDatos") << "4 MiB and a byte";

    // Read, a file of 4 GiB would take that much memory at least.
    std::filesystem::resize_file(widget.archivo(), std::uintmax_t{4} << 30);
    rusage antes{};
    getrusage(RUSAGE_SELF, &antes);
    EXPECT_EQ(nombreDeLaSituacion(leerSituacion(alas(10))), "sinDatos") << "4 GiB";
    rusage despues{};
    getrusage(RUSAGE_SELF, &despues);
    EXPECT_LT(despues.ru_maxrss - antes.ru_maxrss, 256 * 1024) << "kilobytes more at the peak";

    std::filesystem::remove(widget.archivo());
    ASSERT_EQ(mkfifo(widget.archivo().c_str(), 0600), 0);
    EXPECT_EQ(nombreDeLaSituacion(leerSituacion(alas(10))), "sinDatos") << "a FIFO nobody writes to";
}

// One reader serves a whole timeline: it reads the file for every instant and follows every change.
TEST(LeerSituacion, OneReaderReadsTheFileForEveryInstant) {
    const WidgetInstalado widget;
    LectorDeSituaciones lector;
    widget.escribir(instantanea().dump());
    EXPECT_EQ(nombreDeLaSituacion(lector.situacionEn(alas(10))), "listo");
    EXPECT_EQ(nombreDeLaSituacion(lector.situacionEn(alas(11))), "caducado");
    json cerrada = instantanea();
    cerrada["state"] = "signedOut";
    widget.escribir(cerrada.dump());
    EXPECT_EQ(nombreDeLaSituacion(lector.situacionEn(alas(10))), "sinSesion");
    std::filesystem::remove(widget.archivo());
    EXPECT_EQ(nombreDeLaSituacion(lector.situacionEn(alas(10))), "sinDatos");
    widget.escribir(instantanea().dump());
    EXPECT_EQ(nombreDeLaSituacion(lector.situacionEn(alas(10))), "listo");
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
