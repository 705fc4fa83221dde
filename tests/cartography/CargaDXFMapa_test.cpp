// A drawing's cache into the map view's layers: a cache with one record for each rule
// (dxf_ref.py), the progress texts and bar of the drawing window, caches refused whole,
// and a drawing ezdxf wrote imported and loaded end to end against the cache
// dxf_ref.py worked out from what ezdxf reads; a drawing of many layers named in mixed
// case.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "cartography/LineasMapa.h"
#include "cartography/PuntosMapa.h"
#include "cartography/TextoMapa.h"
#include "cartography/dxf/ImportadorDXF.h"
#include "core/CatalogoMensajes.h"
#include "platform/ui/afxcmn.h"
#include "tests/cartography/MapaPrueba.h"
#include "tests/cartography/dxf_fixture.h"

namespace {

using namespace pruebamapa;
using dxf_prueba::CacheLeida;
using dxf_prueba::LeerCache;
using dxf_prueba::LeerFixture;

constexpr int kIdTexto = 1472;
constexpr int kIdBarra = 1473;

// A control whose messages of interest are noted as they arrive.
template <class Control>
class Anotado : public Control {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == PBM_SETPOS) posiciones.push_back(static_cast<int>(wParam));
    if (message == PBM_SETRANGE) rango = static_cast<int>(lParam);
    if (message == PBM_SETSTEP) paso = static_cast<int>(wParam);
    if (message == WM_SETTEXT) textos.push_back(reinterpret_cast<const char*>(lParam));
    return Control::WindowProc(message, wParam, lParam);
  }
  std::vector<int> posiciones;
  std::vector<std::string> textos;
  int rango = -1;
  int paso = -1;
};

class CargaDXFMapa : public MapaTest {
 protected:
  void SetUp() override {
    MapaTest::SetUp();
    texto.Attach(CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 200, 16, hwnd,
                                reinterpret_cast<HMENU>(kIdTexto), nullptr, nullptr));
    barra.Attach(CreateWindowEx(0, "msctls_progress32", "", WS_CHILD, 0, 20, 200, 10, hwnd,
                                reinterpret_cast<HMENU>(kIdBarra), nullptr, nullptr));
  }
  void TearDown() override {
    texto.DestroyWindow();
    barra.DestroyWindow();
    MapaTest::TearDown();
  }
  // Puts the cache beside \dxf\plano.dxf and loads it with the dialog's controls.
  int Cargar(const std::string& contenido) {
    WriteDeviceFile("\\dxf\\plano.bin", contenido);
    CImportadorDXF importador;
    return importador.CargarEnMapa("\\dxf\\plano.dxf", vista.get(), CWnd::FromHandle(hwnd),
                                   kIdTexto, &barra);
  }
  std::vector<std::string> Capas() const {
    std::vector<std::string> nombres;
    for (int i = 0; i < vista->ObtenerCapas().NumeroCapas(); ++i)
      nombres.push_back(vista->ObtenerCapas().ObtenerCapa(i)->ObtenerNombre());
    return nombres;
  }
  CEntidadMapa* Entidad(const char* capa, int i) {
    RegCapaMapa* c = vista->ObtenerCapas().ObtenerCapa(vista->ObtenerCapas().BuscarCapa(capa));
    return c ? c->ObtenerEntidad(i) : nullptr;
  }
  int Entidades(const char* capa) {
    RegCapaMapa* c = vista->ObtenerCapas().ObtenerCapa(vista->ObtenerCapas().BuscarCapa(capa));
    return c ? c->NumeroEntidades() : -1;
  }
  std::vector<RegPunto3D> Vertices(const CEntidadMapa* e) {
    std::vector<RegPunto3D> v;
    const auto* p = dynamic_cast<const CPolilineaMapa*>(e);
    EXPECT_NE(p, nullptr);
    for (int i = 0; p && i < p->NumeroVertices(); ++i) {
      RegPunto3D q;
      EXPECT_EQ(vista->ObtenerVertice(q, p->ObtenerPrimerIndice() + i), 1);
      v.push_back(q);
    }
    return v;
  }

  Anotado<CWnd> texto;
  Anotado<CProgressCtrl> barra;
};

bool Igual(const RegPunto3D& a, const RegPunto3D& b) {
  return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
}

TEST_F(CargaDXFMapa, LayersEntitiesAndColoursFollowTheRules) {
  ASSERT_EQ(Cargar(LeerFixture("mapa_reglas.bin")), 1);
  // The table's layers first (one of the case twins, no empty name, none of colour -1),
  // then the layers entities name, in the order they are met; "Cero" has only a curve of
  // no vertices, which creates nothing.
  EXPECT_EQ(Capas(), (std::vector<std::string>{"Muro", "Vía", "Cotas", "Nueva", "Suelta", "Vacia",
                                               "Puntos"}));
  // Texts: the first (layer colour of "muro" = "Muro" 3), none of no height, no text or
  // no X; "Nueva" with its own colour 4.
  ASSERT_EQ(Entidades("Muro"), 2);
  const auto* t1 = dynamic_cast<const CTextoMapa*>(Entidad("Muro", 0));
  ASSERT_NE(t1, nullptr);
  EXPECT_STREQ(t1->ObtenerTexto(), "T1");
  EXPECT_TRUE(Igual(t1->ObtenerPunto(), P(10, 20, 1)));
  EXPECT_EQ(t1->ObtenerColor(), ColorPaletaACI(3));
  const auto* t2 = dynamic_cast<const CTextoMapa*>(Entidad("Nueva", 0));
  ASSERT_NE(t2, nullptr);
  EXPECT_EQ(t2->ObtenerColor(), ColorPaletaACI(4));
  EXPECT_EQ(Entidades("Nueva"), 1);
  // Lines: the one with an unset end is left out; "Suelta" is no table layer: black.
  ASSERT_EQ(Entidades("Cotas"), 1);
  EXPECT_EQ(Entidad("Cotas", 0)->ObtenerColor(), ColorPaletaACI(2));
  std::vector<RegPunto3D> v = Vertices(Entidad("Cotas", 0));
  ASSERT_EQ(v.size(), 2u);
  EXPECT_TRUE(Igual(v[0], P(1, 2, 3)) && Igual(v[1], P(4, 5, 6)));
  EXPECT_EQ(Entidad("Suelta", 0)->ObtenerColor(), RGB(0, 0, 0));
  // The arc keeps its vertices with X and Y, in its own colour 1.
  v = Vertices(Entidad("Muro", 1));
  ASSERT_EQ(v.size(), 2u);
  EXPECT_TRUE(Igual(v[0], P(0, 0, 0)) && Igual(v[1], P(2, 2, 5)));
  EXPECT_EQ(Entidad("Muro", 1)->ObtenerColor(), ColorPaletaACI(1));
  // A curve without one usable vertex is still a polyline of its layer.
  ASSERT_EQ(Entidades("Vacia"), 1);
  EXPECT_EQ(Vertices(Entidad("Vacia", 0)).size(), 0u);
  // The circle takes the colour of "Vía", which has none: 0.
  EXPECT_EQ(Entidad("Vía", 0)->ObtenerColor(), ColorPaletaACI(0));
  EXPECT_EQ(Vertices(Entidad("Vía", 0)).size(), 3u);
  // Points: upright crosses in the default colour; none with an unset Y.
  ASSERT_EQ(Entidades("Puntos"), 1);
  const auto* p = dynamic_cast<const CPuntoMapa*>(Entidad("Puntos", 0));
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(Igual(p->ObtenerPunto(), P(452000.5, 4478000.25, 12)));
  EXPECT_EQ(p->ObtenerTipoSimbolo(), 2);
  EXPECT_EQ(p->ObtenerColor(), RGB(0, 0, 0));
  EXPECT_EQ(vista->NumeroEntidades(), 8);
  // Drawn at 10 pixels a metre: each text as high as its DXF height over the window's
  // 26.8 m (2 x 2.5 x 288 / 26.8 = 53 pixels, 2 x 1.5 x 288 / 26.8 = 32), turned by its
  // rotation in tenths of a degree, in its colour (ACI 3 green, ACI 4 cyan).
  vista->Ventana(0, 0, 10);
  Limpiar();
  vista->ObtenerCapas().DibujarPendientes(*vista);
  EXPECT_TRUE(testsupport::LinesMatch(
      Llamadas("DrawText"), {"DrawText \"T1\" * font=\"Sans Serif\"/53/400/300 text=#00FF00 *",
                             "DrawText \"T2\" * font=\"Sans Serif\"/32/400/0 text=#00FFFF *"}));
  testsupport::SaveDrawing(*grabador, "CargaDXFMapa_reglas");
  // A second load adds the drawing again to the same layers.
  ASSERT_EQ(Cargar(LeerFixture("mapa_reglas.bin")), 1);
  EXPECT_EQ(Capas().size(), 7u);
  EXPECT_EQ(vista->NumeroEntidades(), 16);
  EXPECT_EQ(Entidades("Muro"), 4);
}

TEST_F(CargaDXFMapa, ProgressTextsAndBarFromTheDrawingWorker) {
  // As the project drawing runs it: on a worker, while the user-interface thread runs
  // the window's loop.
  std::atomic<bool> hecho = false;
  int resultado = -1;
  WriteDeviceFile("\\dxf\\plano.bin", LeerFixture("progreso_1000.bin"));
  std::thread trabajador([&] {
    CImportadorDXF importador;
    resultado = importador.CargarEnMapa("\\dxf\\plano.dxf", vista.get(), CWnd::FromHandle(hwnd),
                                        kIdTexto, &barra);
    hecho = true;
  });
  while (!hecho) Pump(5);
  trabajador.join();
  Pump(20);
  ASSERT_EQ(resultado, 1);
  const std::string cargando = ObtenerMensaje(0, 1, 101);
  EXPECT_EQ(texto.textos, (std::vector<std::string>{
                              cargando + " (2 Capas)...", cargando + " (0 textos)...",
                              cargando + " (0 líneas)...", cargando + " (1 polilíneas)...",
                              cargando + " (0 polilíneas)...", cargando + " (0 polilíneas)...",
                              cargando + " (0 polilíneas)...", cargando + " (0 puntos)..."}));
  EXPECT_EQ(barra.rango, MAKELPARAM(0, 100));
  EXPECT_EQ(barra.paso, 1);
  // Position 0 first; after the first count still 0 (4 x 100 / 1000), after the first
  // layer record 4 (48 bytes), after the second 9, after the next counts 9 and 10, after
  // the arc's header 15 (152 bytes), then 3 more for each vertex of 32 bytes: each
  // position once, up to 100 at the end of the file.
  ASSERT_GE(barra.posiciones.size(), 5u);
  EXPECT_EQ(std::vector<int>(barra.posiciones.begin(), barra.posiciones.begin() + 5),
            (std::vector<int>{0, 4, 9, 10, 15}));
  EXPECT_EQ(barra.posiciones.back(), 100);
  for (size_t i = 1; i < barra.posiciones.size(); ++i)
    EXPECT_GT(barra.posiciones[i], barra.posiciones[i - 1]);
  EXPECT_EQ(barra.GetPos(), 100);
  EXPECT_EQ(Capas(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Vertices(Entidad("A", 0)).size(), 26u);
}

TEST_F(CargaDXFMapa, RefusedCachesLeaveTheViewUnchanged) {
  const std::string reglas = LeerFixture("mapa_reglas.bin");
  const struct {
    const char* caso;
    std::string contenido;
  } casos[] = {
      {"cut short", reglas.substr(0, reglas.size() - 20)},
      {"cut in the layers", reglas.substr(0, 100)},
      {"one byte too many", reglas + '\0'},
      {"a cross-section index", LeerFixture("transversales_obra.bin")},
      {"empty", ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    EXPECT_EQ(Cargar(caso.contenido), 0);
    EXPECT_EQ(vista->ObtenerCapas().NumeroCapas(), 0);
    EXPECT_EQ(vista->NumeroVertices(), 0);
  }
  CImportadorDXF importador;
  EXPECT_EQ(importador.CargarEnMapa("\\dxf\\no_existe.dxf", vista.get(), CWnd::FromHandle(hwnd),
                                    kIdTexto, &barra),
            0);
  EXPECT_EQ(importador.CargarEnMapa("\\dxf\\plano.dxf", nullptr, nullptr, 0, nullptr), 0);
  Pump(10);
  EXPECT_TRUE(texto.textos.empty());
  EXPECT_TRUE(barra.posiciones.empty());
  EXPECT_TRUE(TakeBoxes().empty());
  // Without dialog or bar the load goes on alone.
  WriteDeviceFile("\\dxf\\plano.bin", reglas);
  EXPECT_EQ(importador.CargarEnMapa("\\dxf\\plano.dxf", vista.get(), nullptr, 0, nullptr), 1);
  EXPECT_EQ(vista->NumeroEntidades(), 8);
}

// A cache that holds values which are no numbers (written by hand here, as a damaged or
// foreign file would hold them) loads only its sound entities; a drawing with such
// values, imported and loaded, shows only its sound entities too.
TEST_F(CargaDXFMapa, EntitiesWithValuesThatAreNoNumbersStayOutOfTheMap) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  std::string cache;
  auto Poner = [&](const auto& dato) {
    cache.append(reinterpret_cast<const char*>(&dato), sizeof dato);
  };
  auto Capa = [](auto& registro) { std::strcpy(registro.capa, "A"); };
  Poner(0);  // no layer records
  // Texts: x, y, z, height, rotation.
  const double textos[][5] = {{nan, 2, 0, 1, 0}, {1, inf, 0, 1, 0}, {1, 2, nan, 1, 0},
                              {1, 2, 0, inf, 0}, {1, 2, 0, 1, nan}, {1, 2, 0, 1, 30}};
  Poner(6);
  for (const auto& t : textos) {
    RegTextoCacheDXF r{};
    Capa(r);
    r.x = t[0], r.y = t[1], r.z = t[2], r.altura = t[3], r.rotacion = t[4];
    std::strcpy(r.texto, "T");
    r.color = -1;
    Poner(r);
  }
  const double lineas[][6] = {{0, 0, 0, 5, -inf, 0}, {0, 0, nan, 5, 5, 0}, {0, 0, 0, 5, 5, 0}};
  Poner(3);
  for (const auto& l : lineas) {
    RegLineaCacheDXF r{};
    Capa(r);
    r.color = 1;
    r.x1 = l[0], r.y1 = l[1], r.z1 = l[2], r.x2 = l[3], r.y2 = l[4], r.z2 = l[5];
    Poner(r);
  }
  // Arcs: one with a vertex that is no number among sound ones, one sound.
  Poner(2);
  for (double x : {nan, 3.0}) {
    RegCabeceraPolilineaCacheDXF r{};
    Capa(r);
    r.color = 2;
    Poner(r);
    Poner(3);
    Poner(RegVerticeDXF{0, 0, 0, 0});
    Poner(RegVerticeDXF{x, 1, 0, 0});
    Poner(RegVerticeDXF{2, 2, 0, 0});
  }
  for (int s = 0; s < 3; ++s) Poner(0);  // polylines, light polylines, circles
  const double puntos[][3] = {{inf, 1, 1}, {1, 1, nan}, {7, 8, 9}};
  Poner(3);
  for (const auto& q : puntos) {
    RegPuntoCacheDXF r{};
    Capa(r);
    r.x = q[0], r.y = q[1], r.z = q[2];
    Poner(r);
  }
  ASSERT_EQ(Cargar(cache), 1);
  ASSERT_EQ(Entidades("A"), 4);
  const auto* t = dynamic_cast<const CTextoMapa*>(Entidad("A", 0));
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(Igual(t->ObtenerPunto(), P(1, 2, 0)));
  std::vector<RegPunto3D> v = Vertices(Entidad("A", 1));
  ASSERT_EQ(v.size(), 2u);
  EXPECT_TRUE(Igual(v[1], P(5, 5, 0)));
  v = Vertices(Entidad("A", 2));
  ASSERT_EQ(v.size(), 3u);
  EXPECT_TRUE(Igual(v[1], P(3, 1, 0)));
  const auto* p = dynamic_cast<const CPuntoMapa*>(Entidad("A", 3));
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(Igual(p->ObtenerPunto(), P(7, 8, 9)));
  // Through the importer: of each pair the sound one alone reaches the map.
  WriteDeviceFile("\\dxf\\malos.dxf",
                  "0\nSECTION\n2\nENTITIES\n"
                  "0\nTEXT\n8\nB\n10\n1\n20\n2\n40\ninf\n1\nMal\n"
                  "0\nTEXT\n8\nB\n10\n1\n20\n2\n40\n2.5\n1\nBien\n"
                  "0\nLINE\n8\nB\n10\n0\n20\nnan\n11\n5\n21\n5\n"
                  "0\nLINE\n8\nB\n10\n0\n20\n0\n11\n5\n21\n5\n"
                  "0\nCIRCLE\n8\nB\n10\n1e400\n20\n0\n40\n5\n"
                  "0\nCIRCLE\n8\nB\n10\n0\n20\n0\n40\n5\n"
                  "0\nPOINT\n8\nB\n10\n7\n20\n-inf\n"
                  "0\nPOINT\n8\nB\n10\n7\n20\n8\n"
                  "0\nENDSEC\n0\nEOF\n");
  char mensaje[TAM_MENSAJE_IMPORTACION_DXF] = "";
  CImportadorDXF importador;
  ASSERT_EQ(importador.Importar("\\dxf\\malos.dxf", mensaje), 1);
  EXPECT_EQ(importador.EntidadesRechazadas(), 4);
  ASSERT_EQ(importador.CargarEnMapa("\\dxf\\malos.dxf", vista.get(), nullptr, 0, nullptr), 1);
  ASSERT_EQ(Entidades("B"), 4);
  const auto* texto = dynamic_cast<const CTextoMapa*>(Entidad("B", 0));
  ASSERT_NE(texto, nullptr);
  EXPECT_STREQ(texto->ObtenerTexto(), "Bien");
  EXPECT_EQ(Vertices(Entidad("B", 1)).size(), 2u);
  EXPECT_GT(Vertices(Entidad("B", 2)).size(), 4u);
  EXPECT_NE(dynamic_cast<const CPuntoMapa*>(Entidad("B", 3)), nullptr);
}

TEST_F(CargaDXFMapa, ImportedDrawingLoadsAsEzdxfReadsIt) {
  WriteDeviceFile("\\dxf\\dibujo.dxf", LeerFixture("dibujo_r2000.dxf"));
  char mensaje[TAM_MENSAJE_IMPORTACION_DXF];
  CImportadorDXF importador;
  ASSERT_EQ(importador.Importar("\\dxf\\dibujo.dxf", mensaje), 1) << mensaje;
  ASSERT_EQ(importador.CargarEnMapa("\\dxf\\dibujo.dxf", vista.get(), nullptr, 0, nullptr), 1);
  WriteDeviceFile("\\dxf\\esperado.bin", LeerFixture("dibujo_r2000_esperado.bin"));
  CacheLeida e;
  ASSERT_TRUE(LeerCache("\\dxf\\esperado.bin", &e));
  // Every layer of the table, in order, before those only entities name.
  ASSERT_GE(vista->ObtenerCapas().NumeroCapas(), static_cast<int>(e.capas.size()));
  for (size_t i = 0; i < e.capas.size(); ++i)
    EXPECT_STREQ(vista->ObtenerCapas().ObtenerCapa(static_cast<int>(i))->ObtenerNombre(),
                 e.capas[i].nombre);
  // Each layer's entities in file order: texts, lines, the four curve sections, points,
  // each at the coordinates ezdxf gives.
  std::map<std::string, int> siguiente;
  auto Siguiente = [&](const char* capa) { return Entidad(capa, siguiente[capa]++); };
  for (const auto& t : e.textos) {
    const auto* texto = dynamic_cast<const CTextoMapa*>(Siguiente(t.capa));
    ASSERT_NE(texto, nullptr) << t.texto;
    EXPECT_STREQ(texto->ObtenerTexto(), t.texto);
    EXPECT_NEAR(texto->ObtenerPunto().X, t.x, 1e-6);
  }
  for (const auto& l : e.lineas) {
    const std::vector<RegPunto3D> v = Vertices(Siguiente(l.capa));
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NEAR(v[1].Y, l.y2, 1e-6);
  }
  for (const auto& seccion : e.curvas) {
    for (const auto& c : seccion) {
      if (c.vertices.empty()) continue;
      const std::vector<RegPunto3D> v = Vertices(Siguiente(c.cabecera.capa));
      ASSERT_EQ(v.size(), c.vertices.size()) << c.cabecera.capa;
      for (size_t k = 0; k < v.size(); ++k) {
        EXPECT_NEAR(v[k].X, c.vertices[k].X, 1e-6);
        EXPECT_NEAR(v[k].Y, c.vertices[k].Y, 1e-6);
      }
    }
  }
  for (const auto& p : e.puntos) {
    const auto* punto = dynamic_cast<const CPuntoMapa*>(Siguiente(p.capa));
    ASSERT_NE(punto, nullptr);
    EXPECT_NEAR(punto->ObtenerPunto().Z, p.z, 1e-6);
  }
  int total = 0;
  for (const auto& [capa, n] : siguiente) {
    EXPECT_EQ(Entidades(capa.c_str()), n) << capa;
    total += n;
  }
  EXPECT_EQ(vista->NumeroEntidades(), total);
}

// A drawing of many layers, each found by an index of its name rather than a scan, gets
// the same layers as the rules give: the table's in its order, one per name whatever the
// case (the first record's spelling and colour), then the layers only entities name, in
// the order they are met; an entity without a colour takes its layer's, black on a layer
// the table does not list.
TEST_F(CargaDXFMapa, ADrawingOfManyLayersInMixedCaseKeepsTheTablesLayersAndColours) {
  constexpr int kCapas = 600;
  auto Mayusculas = [](std::string t) {
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
  };
  std::string dxf = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n";
  std::vector<std::string> esperadas;
  for (int k = 0; k < kCapas; ++k) {
    const std::string nombre = "Capa" + std::to_string(k);
    dxf += "0\nLAYER\n2\n" + nombre + "\n62\n" + std::to_string(k % 250 + 1) + "\n";
    esperadas.push_back(nombre);
  }
  // Twins in capitals later in the table, with another colour: the first records stay.
  for (int k = 0; k < kCapas; k += 7)
    dxf += "0\nLAYER\n2\n" + Mayusculas("Capa" + std::to_string(k)) + "\n62\n255\n";
  dxf += "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  // A line on every table layer, named every other time in capitals, and lines on layers
  // the table does not list, each met first in the spelling it then keeps.
  auto Linea = [](const std::string& capa, int x) {
    return "0\nLINE\n8\n" + capa + "\n10\n" + std::to_string(x) + "\n20\n0\n11\n" +
           std::to_string(x + 1) + "\n21\n1\n";
  };
  for (int k = kCapas - 1; k >= 0; --k) {
    const std::string nombre = "Capa" + std::to_string(k);
    dxf += Linea(k % 2 ? Mayusculas(nombre) : nombre, k);
  }
  for (int j = 0; j < 200; ++j) {
    const int e = (j * 37) % 50;
    const std::string nombre = "Extra" + std::to_string(e);
    dxf += Linea(j % 3 ? nombre : Mayusculas(nombre), 1000 + j);
  }
  dxf += "0\nENDSEC\n0\nEOF\n";
  for (int j = 0, vistas = 0; j < 200 && vistas < 50; ++j) {
    const int e = (j * 37) % 50;
    const std::string nombre = "Extra" + std::to_string(e);
    if (std::find(esperadas.begin(), esperadas.end(), nombre) != esperadas.end() ||
        std::find(esperadas.begin(), esperadas.end(), Mayusculas(nombre)) != esperadas.end())
      continue;
    esperadas.push_back(j % 3 ? nombre : Mayusculas(nombre));
    ++vistas;
  }
  WriteDeviceFile("\\dxf\\capas.dxf", dxf);
  CImportadorDXF importador;
  char mensaje[TAM_MENSAJE_IMPORTACION_DXF];
  ASSERT_EQ(importador.Importar("\\dxf\\capas.dxf", mensaje), 1) << mensaje;
  ASSERT_EQ(importador.CargarEnMapa("\\dxf\\capas.dxf", vista.get(), nullptr, 0, nullptr), 1);

  EXPECT_EQ(Capas(), esperadas);
  int distintas = 0;
  for (int k = 0; k < kCapas; ++k) {
    const std::string nombre = "capa" + std::to_string(k);
    CPolilineaMapa muestra;  // colour 7 draws black
    muestra.FijarColorIndice(k % 250 + 1);
    if (Entidades(nombre.c_str()) != 1 ||
        Entidad(nombre.c_str(), 0)->ObtenerColor() != muestra.ObtenerColor())
      ++distintas;
  }
  EXPECT_EQ(distintas, 0);
  for (int e = 0; e < 50; ++e) {
    const std::string nombre = "EXTRA" + std::to_string(e);
    EXPECT_EQ(Entidades(nombre.c_str()), 4) << nombre;
    EXPECT_EQ(Entidad(nombre.c_str(), 0)->ObtenerColor(), RGB(0, 0, 0)) << nombre;
  }
  EXPECT_EQ(vista->NumeroEntidades(), kCapas + 200);
}

}  // namespace
