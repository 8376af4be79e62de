#include <gtest/gtest.h>

#include <platform/foundation.h>

#include <chrono>
#include <vector>

#include "proveedor/instantes_de_refresco.h"
#include "proveedor/proveedor.h"
#include "situacion/nombre_de_la_situacion.h"
#include "support/instantaneas.h"

namespace {

using namespace std::chrono_literals;
using Instantes = std::vector<Instante>;

Situacion listo(Instante caducidad, std::optional<Instante> reunion = std::nullopt,
                std::optional<Instante> finDeLaReunion = std::nullopt) {
    Carga carga;
    carga.schemaVersion = 1;
    carga.state = "ready";
    carga.generatedAt = alas(9);
    carga.expiresAt = caducidad;
    carga.verdict = Veredicto{.meetingAt = reunion, .meetingEndAt = finDeLaReunion};
    return Listo{carga};
}

// `cuantos` instants from `desde`, `paso` apart.
Instantes cada(Instante desde, Instante::duration paso, int cuantos) {
    Instantes instantes;
    for (int i = 0; i < cuantos; ++i) instantes.push_back(desde + i * paso);
    return instantes;
}

Instantes unidos(std::initializer_list<Instantes> partes) {
    Instantes todos;
    for (const auto& parte : partes) todos.insert(todos.end(), parte.begin(), parte.end());
    return todos;
}

TEST(InstantesDeRefresco, Table) {
    const struct {
        const char* descripcion;
        Situacion situacion;
        Instantes instantes;
    } casos[] = {
        {"no data: now and in fifteen minutes", SinDatos{}, {alas(10), alas(10, 15)}},
        {"stale: the same", Caducado{alas(9)}, {alas(10), alas(10, 15)}},
        {"current, no meeting, expiring at 10:25",
         listo(alas(10, 25)),
         {alas(10), alas(10, 10), alas(10, 20), alas(10, 25)}},
        {"current, no meeting, expiring at 20:00: 39 steps", listo(alas(20)),
         unidos({{alas(10)}, cada(alas(10, 10), 10min, 39), {alas(20)}})},
        {"meeting at 10:02:30 until 10:30: by the minute, 30 s in", listo(alas(11), alas(10, 2, 30), alas(10, 30)),
         unidos({{alas(10)},
                 cada(alas(10, 0, 31), 1min, 30),
                 {alas(10, 30, 1)},
                 cada(alas(10, 30, 31), 1min, 9),
                 {alas(11)}})},
        {"meeting exactly an hour away: by the minute", listo(alas(12), alas(11)),
         unidos({{alas(10)}, cada(alas(10, 0, 1), 1min, 39), {alas(11, 0, 1), alas(12)}})},
        {"meeting an hour and a second away: every ten minutes", listo(alas(12), alas(11, 0, 1)),
         unidos(
             {{alas(10)}, cada(alas(10, 10), 10min, 6), {alas(11, 0, 2)}, cada(alas(11, 10), 10min, 5), {alas(12)}})},
        {"meeting under way: every ten minutes, and its end", listo(alas(12), alas(9, 50), alas(10, 30)),
         unidos(
             {{alas(10)}, cada(alas(10, 10), 10min, 3), {alas(10, 30, 1)}, cada(alas(10, 40), 10min, 8), {alas(12)}})},
        {"meeting starting at expiry, ending after it", listo(alas(10, 30), alas(10, 30), alas(11)),
         unidos({{alas(10)}, cada(alas(10, 0, 1), 1min, 30), {alas(10, 30)}})},
        {"meeting starting now", listo(alas(10, 25), alas(10)), {alas(10), alas(10, 10), alas(10, 20), alas(10, 25)}},
        {"step landing on expiry", listo(alas(10, 20)), {alas(10), alas(10, 10), alas(10, 20)}},
    };
    for (const auto& c : casos) EXPECT_EQ(instantesDeRefresco(c.situacion, alas(10)), c.instantes) << c.descripcion;
}

// The requests as the widget host makes them, at a pinned 10:00.
class ProveedorEnElHost : public testing::Test {
protected:
    void SetUp() override { platform::foundation::pinCurrentDate(alas(10)); }
    void TearDown() override { platform::foundation::pinCurrentDate(std::nullopt); }

    Proveedor::Linea linea() const {
        std::vector<Proveedor::Linea> respuestas;
        proveedor.getTimeline({}, [&](Proveedor::Linea l) { respuestas.push_back(std::move(l)); });
        EXPECT_EQ(respuestas.size(), 1u);
        return respuestas.at(0);
    }

    static std::vector<std::pair<Instante, std::string>> fechasYSituaciones(const Proveedor::Linea& linea) {
        std::vector<std::pair<Instante, std::string>> resumen;
        for (const auto& entrada : linea.entries)
            resumen.emplace_back(entrada.date, nombreDeLaSituacion(entrada.situacion));
        return resumen;
    }

    WidgetInstalado widget;
    Proveedor proveedor;
};

TEST_F(ProveedorEnElHost, EachEntryIsResolvedForItsOwnDate) {
    nlohmann::json documento = instantanea();
    documento["expiresAt"] = textoISO(alas(10, 25));
    widget.escribir(documento.dump());
    const auto l = linea();
    EXPECT_EQ(l.policy, platform::widgetkit::TimelineReloadPolicy::atEnd);
    EXPECT_EQ(fechasYSituaciones(l),
              (std::vector<std::pair<Instante, std::string>>{
                  {alas(10), "listo"}, {alas(10, 10), "listo"}, {alas(10, 20), "listo"}, {alas(10, 25), "caducado"}}));
}

TEST_F(ProveedorEnElHost, WithoutDataAskAgainInFifteenMinutes) {
    EXPECT_EQ(fechasYSituaciones(linea()),
              (std::vector<std::pair<Instante, std::string>>{{alas(10), "sinDatos"}, {alas(10, 15), "sinDatos"}}));
}

TEST_F(ProveedorEnElHost, PlaceholderAndSnapshotAreNow) {
    widget.escribir(instantanea().dump());
    const auto marcador = proveedor.placeholder({});
    EXPECT_EQ(marcador.date, alas(10));
    EXPECT_EQ(nombreDeLaSituacion(marcador.situacion), "sinDatos") << "reads no file";

    std::vector<EntradaDelWidget> respuestas;
    proveedor.getSnapshot({}, [&](EntradaDelWidget e) { respuestas.push_back(std::move(e)); });
    ASSERT_EQ(respuestas.size(), 1u);
    EXPECT_EQ(respuestas[0].date, alas(10));
    EXPECT_EQ(nombreDeLaSituacion(respuestas[0].situacion), "listo");
}

}  // namespace
