// The widget's views as the widget host prints them: the tree of each situation and family, the rows and
// what did not fit, the headline, the links and the colours.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/host_program.h"
#include "support/png_picture.h"

namespace {

using nlohmann::json;
using widget_host::testing::HostWorld;
using widget_host::testing::Pixel;
using widget_host::testing::PngPicture;

constexpr const char* kAhora = "2026-03-09T10:00:00Z";

json instantanea(json items = json::array()) {
    return {
        {"schemaVersion", 1},
        {"generatedAt", "2026-03-09T09:00:00Z"},
        {"expiresAt", "2026-03-09T12:00:00Z"},
        {"state", "ready"},
        {"verdict", {{"knows", {"overdue", "unread", "meeting"}}, {"overdue", 0}, {"unread", 0}, {"meetingsLeft", 0}}},
        {"items", std::move(items)}};
}

json elementos(int cuantos) {
    json items = json::array();
    for (int i = 1; i <= cuantos; ++i)
        items.push_back({{"id", std::to_string(i)}, {"title", "Cosa " + std::to_string(i)}});
    return items;
}

// The view of the entry shown at 10:00 for the snapshot.
json vista(const HostWorld& mundo, const json& carga, const char* familia = "medium") {
    mundo.writeSnapshot(carga.dump());
    return mundo.document({"snapshot", "--family", familia, "--now", kAhora})["entries"][0]["view"];
}

// The tree of a current snapshot as written for its family: the view itself, or the first of its alternatives
// when rows may give way to the count of what is left out.
json arbol(const json& vista) {
    return vista["type"] == "ViewThatFits" ? vista["children"][0] : vista;
}

// The headline's sentence as written: the text itself, or the first of its alternatives.
json titular(const json& vista) {
    const json sentencia = arbol(vista)["children"][0]["children"][0];
    return sentencia["type"] == "ViewThatFits" ? sentencia["children"][0] : sentencia;
}

// The rows' stack of a current snapshot's view, or null when it has none.
json filas(const json& vista) {
    const json hijos = arbol(vista)["children"];
    return hijos.size() > 1 && hijos[1]["type"] == "VStack" ? hijos[1] : json(nullptr);
}

// The row's stack of texts, label and spacer, whether or not it is a link.
json fila(const json& vista, std::size_t indice = 0) {
    const json vistaDeFila = filas(vista)["children"][indice];
    return vistaDeFila["type"] == "Link" ? vistaDeFila["children"][0] : vistaDeFila;
}

json colorDe(double rojo, double verde, double azul) {
    return {{"red", rojo}, {"green", verde}, {"blue", azul}, {"alpha", 1}};
}

const json kAcento = {{"name", "acento"}, {"light", colorDe(0.0, 0.4, 0.8)}, {"dark", colorDe(0.1, 0.55, 1.0)}};
const json kVencido = {{"name", "vencido"}, {"light", colorDe(0.52, 0.08, 0.08)}, {"dark", colorDe(0.98, 0.78, 0.78)}};

bool contieneUnEnlace(const json& vista) {
    if (vista["type"] == "Link") return true;
    for (const auto& hijo : vista.value("children", json::array())) {
        if (contieneUnEnlace(hijo)) return true;
    }
    return false;
}

TEST(VistaDelWidget, FilasYCosasOcultasPorFamilia) {
    constexpr auto kMaximo = std::numeric_limits<std::int64_t>::max();
    const struct {
        const char* descripcion;
        const char* familia;
        int elementos;
        std::optional<std::int64_t> mas;
        std::size_t filas;
        const char* texto;  // at the bottom, or nothing
    } casos[] = {
        {"small, five items: one row, no count", "small", 5, std::nullopt, 1, nullptr},
        {"small, no items, more 3: no count", "small", 0, 3, 0, nullptr},
        {"medium, five items, more 2", "medium", 5, 2, 3, "Y 4 cosas más"},
        {"medium, two items", "medium", 2, std::nullopt, 2, nullptr},
        {"medium, no items, more 3", "medium", 0, 3, 0, "Y 3 cosas más"},
        {"medium, a negative more", "medium", 3, -5, 3, nullptr},
        {"large, eight items", "large", 8, std::nullopt, 7, "Y una cosa más"},
        {"large, no items, more 3", "large", 0, 3, 0, "Y 3 cosas más"},
        {"large, more at the largest number", "large", 8, kMaximo, 7, "Y 9223372036854775807 cosas más"},
    };
    const HostWorld mundo;
    for (const auto& c : casos) {
        json carga = instantanea(elementos(c.elementos));
        if (c.mas) carga["more"] = *c.mas;
        const json raiz = arbol(vista(mundo, carga, c.familia));
        const bool pequeno = std::string(c.familia) == "small";
        EXPECT_EQ(raiz["spacing"], pequeno ? 6 : 10) << c.descripcion;
        const json pilaDeFilas = filas(raiz);
        EXPECT_EQ(pilaDeFilas.is_null() ? 0 : pilaDeFilas["children"].size(), c.filas) << c.descripcion;
        if (c.filas > 0) {
            EXPECT_EQ(pilaDeFilas["spacing"], std::string(c.familia) == "large" ? 9 : 7) << c.descripcion;
        }
        const json& ultima = raiz["children"].back();
        if (c.texto) {
            EXPECT_EQ(ultima["text"], c.texto) << c.descripcion;
            EXPECT_EQ(ultima["font"], json({{"size", 11}, {"weight", "regular"}})) << c.descripcion;
            EXPECT_EQ(ultima["foreground"], "secondary") << c.descripcion;
        } else {
            EXPECT_EQ(ultima, json({{"type", "Spacer"}, {"minLength", 0}})) << c.descripcion;
        }
    }
}

TEST(VistaDelWidget, LasFilasCedenDesdeElFinalAnteLaCuentaDeLoQueQueda) {
    const struct {
        const char* descripcion;
        const char* familia;
        int elementos;
        std::optional<std::int64_t> mas;
        std::vector<const char*> cuentas;  // at the bottom of each alternative, from the most rows to none
    } casos[] = {
        {"medium, five items, more 2",
         "medium",
         5,
         2,
         {"Y 4 cosas más", "Y 5 cosas más", "Y 6 cosas más", "Y 7 cosas más"}},
        {"medium, two items: the count appears when one gives way",
         "medium",
         2,
         std::nullopt,
         {nullptr, "Y una cosa más", "Y 2 cosas más"}},
        {"large, eight items",
         "large",
         8,
         std::nullopt,
         {"Y una cosa más", "Y 2 cosas más", "Y 3 cosas más", "Y 4 cosas más", "Y 5 cosas más", "Y 6 cosas más",
          "Y 7 cosas más", "Y 8 cosas más"}},
    };
    const HostWorld mundo;
    for (const auto& c : casos) {
        json carga = instantanea(elementos(c.elementos));
        if (c.mas) carga["more"] = *c.mas;
        const json raiz = vista(mundo, carga, c.familia);
        ASSERT_EQ(raiz["type"], "ViewThatFits") << c.descripcion;
        EXPECT_EQ(raiz["axes"], "vertical") << c.descripcion;
        EXPECT_EQ(raiz["widgetURL"], "orvela://dashboard") << c.descripcion;
        ASSERT_EQ(raiz["children"].size(), c.cuentas.size()) << c.descripcion;
        for (std::size_t i = 0; i < c.cuentas.size(); ++i) {
            const json& alternativa = raiz["children"][i];
            const std::size_t conFilas = c.cuentas.size() - 1 - i;
            const json pila = filas(alternativa);
            EXPECT_EQ(pila.is_null() ? 0 : pila["children"].size(), conFilas) << c.descripcion << ", " << i;
            const json& ultima = alternativa["children"].back();
            EXPECT_EQ(ultima.value("text", json(nullptr)), c.cuentas[i] ? json(c.cuentas[i]) : json(nullptr))
                << c.descripcion << ", " << i;
        }
    }
    const json pequena = vista(mundo, instantanea(elementos(5)), "small");
    EXPECT_EQ(pequena["type"], "VStack") << "the small family shows no count and has one row to give";
    const json sinFilas = vista(mundo, instantanea(elementos(0)), "medium");
    EXPECT_EQ(sinFilas["type"], "VStack") << "no row to give way";
}

TEST(VistaDelWidget, ElTitularAcortaElTituloDeLaReunionYNuncaLosMinutos) {
    json carga = instantanea();
    carga["verdict"]["meetingAt"] = "2026-03-09T10:03:00Z";
    carga["verdict"]["meetingTitle"] = " Revisión trimestral  del presupuesto ";
    const HostWorld mundo;
    const json sentencia = arbol(vista(mundo, carga))["children"][0]["children"][0];
    ASSERT_EQ(sentencia["type"], "ViewThatFits");
    EXPECT_EQ(sentencia["axes"], "horizontal");
    EXPECT_EQ(sentencia["fixedSize"], json({{"horizontal", false}, {"vertical", true}}));
    const char* const esperadas[] = {"Revisión trimestral  del presupuesto", "Revisión trimestral  del…",
                                     "Revisión trimestral…", "Revisión…"};
    ASSERT_EQ(sentencia["children"].size(), std::size(esperadas));
    for (std::size_t i = 0; i < std::size(esperadas); ++i) {
        const json& alternativa = sentencia["children"][i];
        EXPECT_EQ(alternativa["text"], std::string(esperadas[i]) + " empieza en 3 minutos.");
        EXPECT_EQ(alternativa["runs"][1], json({{"text", "3 minutos"}, {"foreground", kAcento}}));
        EXPECT_EQ(alternativa["font"], json({{"size", 15}, {"weight", "medium"}}));
        EXPECT_EQ(alternativa["lineLimit"], 2);
    }
    carga["verdict"]["meetingTitle"] = "Comité";
    EXPECT_EQ(arbol(vista(mundo, carga))["children"][0]["children"][0]["type"], "Text") << "one word: nothing to cut";
}

// The medium card's picture, 2 pixels per point: the content ends 16 points above the bottom edge.
struct Tarjeta {
    static constexpr int kAncho = 728;
    static constexpr int kFinDelContenido = (170 - 16) * 2;
    static constexpr int kTolerancia = 60;

    PngPicture imagen;

    Pixel fondo() const { return imagen.at(16, imagen.height() / 2); }
    // Anything drawn between the content's end and the card's edge (its hairline aside).
    bool margenInferiorManchado() const {
        return imagen.inked(kFinDelContenido + 2, imagen.height() - 4, 40, kAncho - 40, fondo(), kTolerancia);
    }
    // Anything drawn in the last line of 11-point text above the content's end.
    bool ultimaLineaManchada() const {
        return imagen.inked(kFinDelContenido - 26, kFinDelContenido, 32, kAncho - 40, fondo(), kTolerancia);
    }
};

Tarjeta dibujar(const HostWorld& mundo, const json& carga, const std::string& nombre) {
    mundo.writeSnapshot(carga.dump());
    const auto ruta = mundo.folder() / (nombre + ".png");
    const auto hecho = mundo.run({"render", "--family", "medium", "--now", kAhora, "--out", ruta.string()});
    EXPECT_EQ(hecho.status, 0) << hecho.err;
    return {PngPicture::read(ruta)};
}

TEST(VistaDelWidget, LaCuentaDeLoQueQuedaSeDibujaDentroDeLaTarjeta) {
    const auto conDosLineas = [](int cuantos, std::int64_t mas) {
        json items = json::array();
        for (int i = 1; i <= cuantos; ++i) {
            items.push_back({{"id", std::to_string(i)},
                             {"title", "Revisar el contrato " + std::to_string(i)},
                             {"reason", "Te mencionaron en un comentario"}});
        }
        json carga = instantanea(std::move(items));
        carga["verdict"] = {
            {"knows", json::array()}, {"overdue", 0}, {"unread", 0}, {"meetingsLeft", 0}, {"pending", 9}};
        carga["more"] = mas;
        return carga;
    };
    const HostWorld mundo;
    const Tarjeta cinco = dibujar(mundo, conDosLineas(5, 2), "cinco");
    EXPECT_FALSE(cinco.margenInferiorManchado()) << "nothing overflows the content";
    EXPECT_TRUE(cinco.ultimaLineaManchada()) << "the count closes the content";
    // Three rows of two lines leave no room for the count under a one-line headline: two rows and "Y 5 cosas
    // más", drawn as the snapshot that lists only those two.
    EXPECT_TRUE(cinco.imagen == dibujar(mundo, conDosLineas(2, 5), "dos").imagen);
}

TEST(VistaDelWidget, LosMinutosDeLaReunionSeDibujanConUnTituloLargo) {
    json carga = instantanea();
    carga["verdict"]["meetingAt"] = "2026-03-09T10:03:00Z";
    const Pixel acento{0, 102, 204, 255};
    const HostWorld mundo;
    carga["verdict"]["meetingTitle"] = "Comité";
    const int corto = dibujar(mundo, carga, "corto").imagen.countNear(acento, 30);
    carga["verdict"]["meetingTitle"] =
        "Revisión trimestral del presupuesto de la reforma de la cocina con el cliente y los proveedores";
    const Tarjeta largo = dibujar(mundo, carga, "largo");
    ASSERT_GT(corto, 20) << "the minutes phrase in the accent colour";
    EXPECT_GT(largo.imagen.countNear(acento, 30), corto / 2) << "the minutes phrase, whole, after the cut title";
    EXPECT_FALSE(largo.margenInferiorManchado());
}

TEST(VistaDelWidget, ElTitularSegunLaFamilia) {
    json carga = instantanea();
    carga["verdict"]["overdue"] = 2;
    carga["verdict"]["meetingAt"] = "2026-03-09T10:03:00Z";
    const HostWorld mundo;

    const json pequena = arbol(vista(mundo, carga, "small"))["children"][0];
    EXPECT_EQ(pequena["spacing"], 2);
    ASSERT_EQ(pequena["children"].size(), 1U) << "no second line in the small family";
    EXPECT_EQ(pequena["children"][0]["font"], json({{"size", 13}, {"weight", "medium"}}));
    EXPECT_EQ(pequena["children"][0]["lineLimit"], 3);

    const json mediana = arbol(vista(mundo, carga, "medium"))["children"][0];
    ASSERT_EQ(mediana["children"].size(), 2U);
    const json& titular = mediana["children"][0];
    EXPECT_EQ(titular["text"], "Tu próxima reunión empieza en 3 minutos.");
    EXPECT_EQ(titular["font"], json({{"size", 15}, {"weight", "medium"}}));
    EXPECT_EQ(titular["foreground"], "primary");
    EXPECT_EQ(titular["lineLimit"], 2);
    EXPECT_EQ(titular["fixedSize"], json({{"horizontal", false}, {"vertical", true}}));
    const json& detalle = mediana["children"][1];
    EXPECT_EQ(detalle["text"], "Además, dos cosas vencidas.");
    EXPECT_EQ(detalle["font"], json({{"size", 12}, {"weight", "regular"}}));
    EXPECT_EQ(detalle["foreground"], "secondary");
    EXPECT_EQ(detalle["lineLimit"], 2);
}

TEST(VistaDelWidget, ColoreaLaUltimaAparicionDelDestacado) {
    json carga = instantanea();
    carga["verdict"]["meetingAt"] = "2026-03-09T10:03:00Z";
    carga["verdict"]["meetingTitle"] = "Charla de 3 minutos";
    const HostWorld mundo;
    const json esperados = json::array({json{{"text", "Charla de 3 minutos empieza en "}},
                                        json{{"text", "3 minutos"}, {"foreground", kAcento}}, json{{"text", "."}}});
    EXPECT_EQ(titular(vista(mundo, carga))["runs"], esperados);
}

TEST(VistaDeFila, LaSegundaLinea) {
    const struct {
        const char* descripcion;
        json elemento;
        std::optional<std::string> segunda;
    } casos[] = {
        {"family: its supportText", {{"family", "message"}, {"supportText", "Apoyo"}, {"reason", "Motivo"}}, "Apoyo"},
        {"family without supportText: none", {{"family", "message"}, {"reason", "Motivo"}}, std::nullopt},
        {"no family: the reason", {{"reason", "Motivo"}, {"context", "Contexto"}}, "Motivo"},
        {"no family, no reason: the context", {{"context", "Contexto"}}, "Contexto"},
        {"none", json::object(), std::nullopt},
    };
    const HostWorld mundo;
    for (const auto& c : casos) {
        json elemento = c.elemento;
        elemento["id"] = "1";
        elemento["title"] = "Título";
        const json textos = fila(vista(mundo, instantanea({elemento})))["children"][0];
        EXPECT_EQ(textos["spacing"], 1) << c.descripcion;
        const json& titulo = textos["children"][0];
        EXPECT_EQ(titulo["text"], "Título") << c.descripcion;
        EXPECT_EQ(titulo["font"], json({{"size", 13}, {"weight", "medium"}})) << c.descripcion;
        EXPECT_EQ(titulo["lineLimit"], 1) << c.descripcion;
        ASSERT_EQ(textos["children"].size(), c.segunda ? 2U : 1U) << c.descripcion;
        if (c.segunda) {
            EXPECT_EQ(textos["children"][1]["text"], *c.segunda) << c.descripcion;
            EXPECT_EQ(textos["children"][1]["font"], json({{"size", 11}, {"weight", "regular"}})) << c.descripcion;
            EXPECT_EQ(textos["children"][1]["lineLimit"], 1) << c.descripcion;
        }
    }
}

TEST(VistaDeFila, LosEnlaces) {
    const struct {
        const char* descripcion;
        json esquema;
        json href;
        json enlace;  // the row's link, or null
        json panel;   // the widget URL, or null
    } casos[] = {
        {"a leading slash, no scheme", nullptr, "/inbox", "orvela://inbox", "orvela://dashboard"},
        {"no leading slash", "ovl", "tasks/42", "ovl://tasks/42", "ovl://dashboard"},
        {"with a leading slash", "ovl", "/tasks/42", "ovl://tasks/42", "ovl://dashboard"},
        {"only one slash dropped", "ovl", "//tasks", "ovl:///tasks", "ovl://dashboard"},
        {"empty href", "ovl", "", nullptr, "ovl://dashboard"},
        {"no href", "ovl", nullptr, nullptr, "ovl://dashboard"},
        {"a scheme that makes no URL", "mal esquema", "/inbox", nullptr, nullptr},
    };
    const HostWorld mundo;
    for (const auto& c : casos) {
        json carga = instantanea({{{"id", "1"}, {"title", "Título"}, {"href", c.href}}});
        carga["urlScheme"] = c.esquema;
        const json raiz = vista(mundo, carga);
        const json vistaDeFila = filas(raiz)["children"][0];
        EXPECT_EQ(vistaDeFila["type"] == "Link" ? vistaDeFila["url"] : json(nullptr), c.enlace) << c.descripcion;
        EXPECT_EQ(raiz.value("widgetURL", json(nullptr)), c.panel) << c.descripcion;
    }
}

TEST(VistaDeFila, LaEtiquetaEnElColorDeSuUrgencia) {
    const struct {
        const char* descripcion;
        json elemento;
        const char* texto;
        json color;
    } casos[] = {
        {"a deadline passed: overdue",
         {{"referenceAt", "2026-03-09T08:00:00Z"}, {"clock", "deadline"}},
         "hace 2 h",
         kVencido},
        {"a meeting ahead: accent", {{"referenceAt", "2026-03-09T17:30:00Z"}, {"clock", "meeting"}}, "17:30", kAcento},
        {"elapsed time: secondary", {{"referenceAt", "2026-03-09T08:00:00Z"}}, "hace 2 h", "secondary"},
    };
    const HostWorld mundo;
    for (const auto& c : casos) {
        json elemento = c.elemento;
        elemento["id"] = "1";
        elemento["title"] = "Título";
        const json pila = fila(vista(mundo, instantanea({elemento})));
        EXPECT_EQ(pila["alignment"], "firstTextBaseline") << c.descripcion;
        EXPECT_EQ(pila["spacing"], 8) << c.descripcion;
        ASSERT_EQ(pila["children"].size(), 3U) << c.descripcion;
        EXPECT_EQ(pila["children"][1], json({{"type", "Spacer"}, {"minLength", 6}})) << c.descripcion;
        const json& etiqueta = pila["children"][2];
        EXPECT_EQ(etiqueta["text"], c.texto) << c.descripcion;
        EXPECT_EQ(etiqueta["foreground"], c.color) << c.descripcion;
        EXPECT_EQ(etiqueta["font"], json({{"size", 11}, {"weight", "medium"}})) << c.descripcion;
        EXPECT_EQ(etiqueta["monospacedDigit"], true) << c.descripcion;
        EXPECT_EQ(etiqueta["lineLimit"], 1) << c.descripcion;
        EXPECT_EQ(etiqueta["layoutPriority"], 1) << c.descripcion;
    }
    const json sinReferencia = fila(vista(mundo, instantanea(elementos(1))));
    EXPECT_EQ(sinReferencia["children"].size(), 2U) << "no label without a reference instant";
}

// The built extension with another application group in its Info.plist.
std::filesystem::path extensionDelGrupo(const HostWorld& mundo, const std::string& grupo) {
    const auto copia = mundo.folder() / "pending-widget.appex";
    std::filesystem::copy(PENDING_WIDGET_APPEX, copia, std::filesystem::copy_options::recursive);
    std::ifstream original(copia / "Contents" / "Info.plist");
    std::string plist((std::istreambuf_iterator<char>(original)), {});
    const std::string antes = "<key>ORAppGroupIdentifier</key><string>";
    const auto desde = plist.find(antes) + antes.size();
    plist.replace(desde, plist.find("</string>", desde) - desde, grupo);
    std::ofstream(copia / "Contents" / "Info.plist", std::ios::trunc) << plist;
    return copia;
}

TEST(VistaDeAviso, CadaSituacionSinDatosActuales) {
    const auto caducada = [](const char* generada, const char* caduca) {
        json carga = instantanea();
        carga["generatedAt"] = generada;
        carga["expiresAt"] = caduca;
        return carga.dump();
    };
    json sinSesion = instantanea();
    sinSesion["state"] = "signed-out";
    const struct {
        const char* descripcion;
        std::optional<std::string> archivo;
        const char* ahora;
        const char* situacion;
        const char* titulo;
        const char* detalle;
    } casos[] = {
        {"no file", std::nullopt, kAhora, "sinDatos", "Sin datos todavía.",
         "Abre ORVELA OS para que el widget se ponga al día."},
        {"signed out", sinSesion.dump(), kAhora, "sinSesion", "Sin sesión iniciada.",
         "Entra en ORVELA OS para ver lo que tienes pendiente."},
        {"stale, made today", caducada("2026-03-09T09:05:00Z", "2026-03-09T09:30:00Z"), kAhora, "caducado",
         "Sin datos recientes.", "Lo último que se pudo ver es de las 09:05."},
        {"stale, made another day", caducada("2026-03-09T09:05:00Z", "2026-03-09T12:00:00Z"), "2026-03-10T10:00:00Z",
         "caducado", "Sin datos recientes.", "Lo último que se pudo ver es del 9 de marzo."},
    };
    for (const auto& c : casos) {
        const HostWorld mundo;
        if (c.archivo) mundo.writeSnapshot(*c.archivo);
        const json entrada = mundo.document({"snapshot", "--now", c.ahora})["entries"][0];
        EXPECT_EQ(entrada["situation"], c.situacion) << c.descripcion;
        const json& aviso = entrada["view"];
        EXPECT_EQ(aviso["type"], "VStack") << c.descripcion;
        EXPECT_EQ(aviso["spacing"], 3) << c.descripcion;
        EXPECT_EQ(aviso["frame"],
                  json({{"maxWidth", "infinity"}, {"maxHeight", "infinity"}, {"alignment", "topLeading"}}))
            << c.descripcion;
        EXPECT_EQ(aviso["containerBackground"],
                  json({{"style", "fill"}, {"level", "tertiary"}, {"placement", "widget"}}))
            << c.descripcion;
        EXPECT_FALSE(aviso.contains("widgetURL")) << c.descripcion;
        EXPECT_FALSE(contieneUnEnlace(aviso)) << c.descripcion;
        ASSERT_EQ(aviso["children"].size(), 2U) << c.descripcion;
        EXPECT_EQ(aviso["children"][0]["text"], c.titulo) << c.descripcion;
        EXPECT_EQ(aviso["children"][0]["font"], json({{"size", 14}, {"weight", "medium"}})) << c.descripcion;
        EXPECT_EQ(aviso["children"][0]["lineLimit"], nullptr) << c.descripcion;
        EXPECT_EQ(aviso["children"][1]["text"], c.detalle) << c.descripcion;
        EXPECT_EQ(aviso["children"][1]["font"], json({{"size", 12}, {"weight", "regular"}})) << c.descripcion;
        EXPECT_EQ(aviso["children"][1]["foreground"], "secondary") << c.descripcion;
    }
}

TEST(VistaDeAviso, SinContenedor) {
    const HostWorld mundo;
    const auto extension = extensionDelGrupo(mundo, "");
    const json entrada = mundo.document({"snapshot", "--appex", extension.string()})["entries"][0];
    EXPECT_EQ(entrada["situation"], "sinContenedor");
    EXPECT_EQ(entrada["view"]["children"][0]["text"], "El widget no puede leer tus datos.");
    EXPECT_EQ(entrada["view"]["children"][1]["text"], "Vuelve a instalar ORVELA OS.");
}

TEST(LineaDelWidget, CadaEntradaConSuSituacionYSuVista) {
    json carga = instantanea(elementos(1));
    carga["expiresAt"] = "2026-03-09T10:25:00Z";
    const HostWorld mundo;
    mundo.writeSnapshot(carga.dump());
    const json documento = mundo.document({"timeline", "--family", "large", "--now", kAhora});
    EXPECT_EQ(documento["policy"], "atEnd");
    const struct {
        const char* fecha;
        const char* situacion;
    } esperadas[] = {{"2026-03-09T10:00:00.000Z", "listo"},
                     {"2026-03-09T10:10:00.000Z", "listo"},
                     {"2026-03-09T10:20:00.000Z", "listo"},
                     {"2026-03-09T10:25:00.000Z", "caducado"}};
    ASSERT_EQ(documento["entries"].size(), std::size(esperadas));
    for (std::size_t i = 0; i < std::size(esperadas); ++i) {
        EXPECT_EQ(documento["entries"][i]["date"], esperadas[i].fecha);
        EXPECT_EQ(documento["entries"][i]["situation"], esperadas[i].situacion);
    }
    EXPECT_EQ(filas(documento["entries"][2]["view"])["spacing"], 9) << "each entry drawn for the family asked";
    EXPECT_EQ(documento["entries"][3]["view"]["children"][0]["text"], "Sin datos recientes.");

    const json marcador = mundo.document({"placeholder", "--now", kAhora});
    ASSERT_EQ(marcador["entries"].size(), 1U);
    EXPECT_EQ(marcador["entries"][0]["situation"], "sinDatos") << "the placeholder reads no file";
}

}  // namespace
