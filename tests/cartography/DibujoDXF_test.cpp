// The older DXF reader and its project drawing cache: drawings written by ezdxf in two
// releases (and a CR LF copy) against the caches dxf_anterior_ref.py wrote with struct
// from what ezdxf reads back; hand-written drawings for the rules of entity boundaries;
// a python-written cache for loading, truncated and foreign caches; a drawing of many
// layers named in mixed case.
#include "cartography/DibujoDXF.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cartography/EntidadMapa.h"
#include "core/CatalogoMensajes.h"
#include "planview/mapa/CargaDibujoDXF.h"
#include "planview/plano/VistaPlano.h"
#include "platform/base/files.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"

namespace {

constexpr const char* kProyecto = "\\obra\\obra.prj";
constexpr const char* kCache = "\\obra\\obra.bin";

std::string Fixture(const std::string& nombre) {
  return testsupport::ReadFixture("dxf_anterior/" + nombre);
}

// Walks two caches of the project layout side by side: counts, integers and names
// must be equal byte for byte, reals within 1e-9 m (the densified points come from two
// computations of the same arc).
class ComparadorCaches {
 public:
  ComparadorCaches(const std::string& a, const std::string& b) : a_(a), b_(b) {}

  void Comparar() {
    ASSERT_EQ(a_.size(), b_.size());
    const int capas = Entero();
    for (int i = 0; i < capas; ++i) Bytes(48, "layer");
    const int polilineas = Entero();
    for (int i = 0; i < polilineas; ++i) {
      const int n = Entero();
      Bytes(4 + 28, "polyline header");
      pos_ += 4;  // the first half of minimum X, compared with the extent below
      Reales(6 + 4 * n, "polyline");
    }
    const int lineas = Entero();
    for (int i = 0; i < lineas; ++i) {
      Bytes(4 + 4 + 24, "line header");
      Reales(1 + 6 + 8, "line");
    }
    const int textos = Entero();
    for (int i = 0; i < textos; ++i) {
      Bytes(16, "text layer");
      Reales(2, "text block");
      Bytes(16, "text layer");
      Reales(4, "text position");
      Bytes(16, "text");
      Reales(1, "text height");
    }
    EXPECT_EQ(pos_, a_.size());
  }

 private:
  int Entero() {
    int va = 0, vb = 0;
    std::memcpy(&va, a_.data() + pos_, 4);
    std::memcpy(&vb, b_.data() + pos_, 4);
    EXPECT_EQ(va, vb) << "count at byte " << pos_;
    pos_ += 4;
    return va;
  }
  void Bytes(size_t n, const char* que) {
    EXPECT_EQ(a_.substr(pos_, n), b_.substr(pos_, n)) << que << " at byte " << pos_;
    pos_ += n;
  }
  void Reales(int n, const char* que) {
    for (int k = 0; k < n; ++k, pos_ += 8) {
      double va = 0, vb = 0;
      std::memcpy(&va, a_.data() + pos_, 8);
      std::memcpy(&vb, b_.data() + pos_, 8);
      EXPECT_NEAR(va, vb, 1e-9) << que << " at byte " << pos_;
    }
  }
  const std::string& a_;
  const std::string& b_;
  size_t pos_ = 0;
};

class DibujoDXF : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    std::strcpy(g_RutaProyecto, kProyecto);
  }
  std::string PonerDxf(const std::string& nombre, const std::string& contenido) {
    const std::string ruta = "\\obra\\" + nombre;
    WriteDeviceFile(ruta, contenido);
    return ruta;
  }
  std::string PonerFixture(const std::string& nombre) { return PonerDxf(nombre, Fixture(nombre)); }
  static std::string Texto(int indice) { return ObtenerMensaje(0, 4, indice); }
};

const RegPolilineaDXF* PolilineaDeCapa(CDibujoDXF& d, const char* capa, int cual = 0) {
  for (int i = 0; i < d.polilineas.ObtenerNumElementos(); ++i)
    if (std::strcmp(d.polilineas.ObtenerElemento(i)->capa, capa) == 0 && cual-- == 0)
      return d.polilineas.ObtenerElemento(i);
  return nullptr;
}

TEST_F(DibujoDXF, DrawingsOfTwoReleasesAndCrLfGiveTheCacheEzdxfReads) {
  const struct {
    const char* dxf;
    const char* esperado;
  } casos[] = {{"r12.dxf", "r12_esperado.bin"},
               {"r2000.dxf", "r2000_esperado.bin"},
               {"r2000_crlf.dxf", "r2000_esperado.bin"}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.dxf);
    const std::string dxf = PonerFixture(caso.dxf);
    CDibujoDXF d(dxf.c_str());
    ASSERT_EQ(d.GuardarCache(), 1);
    const std::string obtenida = ReadDeviceFile(kCache);
    const std::string esperada = Fixture(caso.esperado);
    ComparadorCaches(obtenida, esperada).Comparar();
    DeleteFile(kCache);
  }
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(DibujoDXF, LayersAndTheEntitiesThatTakeTheirColours) {
  CDibujoDXF r12(PonerFixture("r12.dxf").c_str());
  EXPECT_EQ(r12.capas.ObtenerNumElementos(), 0);  // no subclass markers, no layers
  ASSERT_GT(r12.lineas.ObtenerNumElementos(), 0);
  EXPECT_EQ(r12.lineas.ObtenerElemento(0)->color, 0);
  EXPECT_EQ(r12.CapaVisible("EJE"), 1);

  CDibujoDXF d(PonerFixture("r2000.dxf").c_str());
  int color = -1;
  EXPECT_EQ(d.ColorDeCapa("EJE", &color), d.capas.ObtenerNumElementos());
  EXPECT_EQ(color, 1);
  d.ColorDeCapa("APAGADA", &color);
  EXPECT_EQ(color, 6);  // switched off by a negative colour: its absolute value
  EXPECT_EQ(d.CapaVisible("APAGADA"), 1);
  EXPECT_EQ(d.CapaVisible("OCULTA"), 0);  // flags 4
  d.ColorDeCapa("NINGUNA", &color);
  EXPECT_EQ(color, 0);
  // A line on a layer whose name is longer than an entity's field still takes its colour.
  ASSERT_EQ(d.lineas.ObtenerNumElementos(), 2);
  EXPECT_STREQ(d.lineas.ObtenerElemento(1)->capa, "CARRETERAS_PRIN");
  EXPECT_EQ(d.lineas.ObtenerElemento(1)->color, 30);
  // The text keeps its whole first 15 characters, its height and rotation.
  ASSERT_EQ(d.textos.ObtenerNumElementos(), 2);
  EXPECT_STREQ(d.textos.ObtenerElemento(0)->texto, "P-1 CALLE");
  EXPECT_DOUBLE_EQ(d.textos.ObtenerElemento(0)->altura, 2.5);
  EXPECT_DOUBLE_EQ(d.textos.ObtenerElemento(0)->rotacion, 30.0);
  EXPECT_STREQ(d.textos.ObtenerElemento(1)->texto, "UN TEXTO MUY LA");
  // The one-vertex POLYLINE is dropped; the LWPOLYLINE with linetype generation is kept;
  // the closed bulged one ends on its first vertex.
  ASSERT_EQ(d.polilineas.ObtenerNumElementos(), 4);
  EXPECT_EQ(PolilineaDeCapa(d, "EJE")->n, 3);
  EXPECT_EQ(PolilineaDeCapa(d, "EJE", 1), nullptr);
  const RegPolilineaDXF* cerrada = PolilineaDeCapa(d, "BORDES");
  ASSERT_NE(cerrada, nullptr);
  EXPECT_EQ(cerrada->cerrada, 1);
  EXPECT_GT(cerrada->n, 6);  // densified
  EXPECT_DOUBLE_EQ(cerrada->vertices[cerrada->n - 1].X, cerrada->vertices[0].X);
  EXPECT_DOUBLE_EQ(cerrada->vertices[cerrada->n - 1].Y, cerrada->vertices[0].Y);
  const RegPolilineaDXF* generada = PolilineaDeCapa(d, "BORDES", 1);
  ASSERT_NE(generada, nullptr);
  EXPECT_EQ(generada->n, 2);
  EXPECT_EQ(d.ColorDeCapaEnFichero("BORDES", &color), 1);
  EXPECT_EQ(color, 3);
  EXPECT_EQ(d.ColorDeCapaEnFichero("NINGUNA", &color), 0);
}

// Each entity of a drawing of many layers finds its layer's colour through an index of
// the names instead of a scan per entity, and still by the scan's rule: the last listed
// layer whose name matches without case, a name that fills the entity's 15 characters
// matching every layer that begins with it.
TEST_F(DibujoDXF, ADrawingOfManyLayersGivesEachEntityItsLayersColour) {
  auto Capa = [](int k) {
    // Every fifth layer has a long name; those of one hundred share their first 15
    // characters ("Curvas nivel 3-"), so that a later one takes over the earlier ones'
    // entities.
    if (k % 5 == 0) return "Curvas nivel " + std::to_string(k / 100) + "-" + std::to_string(k);
    return "Capa" + std::to_string(k);
  };
  auto Cambiar = [](std::string t, bool mayusculas) {
    for (char& c : t)
      c = static_cast<char>(mayusculas ? std::toupper(static_cast<unsigned char>(c))
                                       : std::tolower(static_cast<unsigned char>(c)));
    return t;
  };
  constexpr int kCapas = 800;
  std::string dxf = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n";
  for (int k = 0; k < kCapas; ++k)
    dxf += "0\nLAYER\n100\nAcDbLayerTableRecord\n2\n" + Capa(k) + "\n70\n0\n62\n" +
           std::to_string(k % 250 + 1) + "\n";
  // Twins of every ninth layer in capitals after the others, in colour 255: the last
  // listed wins.
  for (int k = 0; k < kCapas; k += 9)
    dxf +=
        "0\nLAYER\n100\nAcDbLayerTableRecord\n2\n" + Cambiar(Capa(k), true) + "\n70\n0\n62\n255\n";
  dxf += "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  std::vector<std::string> capasLineas;
  for (int k = 0; k < kCapas + 20; ++k) {
    const std::string nombre = Cambiar(k < kCapas ? Capa(k) : "Ninguna" + std::to_string(k), k % 2);
    capasLineas.push_back(nombre);
    dxf += "0\nLINE\n8\n" + nombre + "\n10\n" + std::to_string(k) + "\n20\n0\n11\n1\n21\n1\n";
  }
  dxf += "0\nENDSEC\n0\nEOF\n";
  CDibujoDXF d(PonerDxf("capas.dxf", dxf).c_str());
  ASSERT_EQ(d.capas.ObtenerNumElementos(), kCapas + (kCapas + 8) / 9);
  ASSERT_EQ(d.lineas.ObtenerNumElementos(), kCapas + 20);
  // The rule, scanned from the last listed layer.
  auto Esperado = [&](const std::string& entidad) {
    const std::string campo = entidad.substr(0, MAX_CARACTERES_DIBUJO_DXF);
    for (int i = d.capas.ObtenerNumElementos() - 1; i >= 0; --i) {
      const std::string capa = d.capas.ObtenerElemento(i)->Nombre();
      const bool igual =
          campo.size() >= static_cast<size_t>(MAX_CARACTERES_DIBUJO_DXF)
              ? Cambiar(capa.substr(0, MAX_CARACTERES_DIBUJO_DXF), false) == Cambiar(campo, false)
              : Cambiar(capa, false) == Cambiar(campo, false);
      if (igual) return d.capas.ObtenerElemento(i)->Color();
    }
    return 0;
  };
  int distintas = 0, largas = 0, sinCapa = 0;
  for (int k = 0; k < kCapas + 20; ++k) {
    const RegLineaDXF* l = d.lineas.ObtenerElemento(k);
    const int esperado = Esperado(capasLineas[k]);
    if (l->color != esperado) ++distintas;
    if (k < kCapas && k % 5 == 0 && esperado != k % 250 + 1) ++largas;
    if (esperado == 0) ++sinCapa;
    int color = -1;
    d.ColorDeCapa(l->capa, &color);
    if (color != esperado) ++distintas;
  }
  EXPECT_EQ(distintas, 0);
  EXPECT_GT(largas, 100);  // the shared beginnings did decide
  EXPECT_EQ(sinCapa, 20);

  // The cache's layers join a list that holds half of them in other case: only the
  // others are appended, in the cache's order.
  ASSERT_EQ(d.GuardarCache(), 1);
  CDibujoDXF otra;
  for (int k = 0; k < kCapas; k += 2) {
    RegCapaDibujo capa;
    capa.FijarNombre(Cambiar(Capa(k), true).c_str());
    otra.capas.Anadir(capa);
  }
  ASSERT_EQ(otra.CargarCapasCache(), 1);
  ASSERT_EQ(otra.capas.ObtenerNumElementos(), kCapas / 2 + kCapas / 2);
  EXPECT_STREQ(otra.capas.ObtenerElemento(kCapas / 2)->Nombre(), Capa(1).c_str());
  EXPECT_STREQ(otra.capas.ObtenerElemento(kCapas - 1)->Nombre(), Capa(kCapas - 1).c_str());
  DeleteFile(kCache);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(DibujoDXF, EntitiesStartAndEndAtGroupZero) {
  CDibujoDXF d(PonerFixture("capa_text.dxf").c_str());
  // A layer named TEXT starts nothing; a text without group 8 stays without a layer and
  // its height after group 1 is read; the line after it is read whole.
  ASSERT_EQ(d.lineas.ObtenerNumElementos(), 2);
  EXPECT_STREQ(d.lineas.ObtenerElemento(0)->capa, "TEXT");
  EXPECT_EQ(d.lineas.ObtenerElemento(0)->color, 2);
  EXPECT_DOUBLE_EQ(d.lineas.ObtenerElemento(0)->fin.Y, 4.0);
  EXPECT_STREQ(d.lineas.ObtenerElemento(1)->capa, "0");
  EXPECT_DOUBLE_EQ(d.lineas.ObtenerElemento(1)->inicio.X, 7.0);
  EXPECT_DOUBLE_EQ(d.lineas.ObtenerElemento(1)->fin.Y, 10.0);
  ASSERT_EQ(d.textos.ObtenerNumElementos(), 1);
  EXPECT_STREQ(d.textos.ObtenerElemento(0)->capa, "");
  EXPECT_STREQ(d.textos.ObtenerElemento(0)->texto, "SIN CAPA");
  EXPECT_DOUBLE_EQ(d.textos.ObtenerElemento(0)->altura, 1.5);
  // Group 90 says 2: room for 3; the fourth vertex is refused with its message.
  ASSERT_EQ(d.polilineas.ObtenerNumElementos(), 1);
  EXPECT_EQ(d.polilineas.ObtenerElemento(0)->n, 3);
  const auto cajas = TakeBoxes();
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_EQ(cajas[0].text, Texto(95));
}

TEST_F(DibujoDXF, ADensifiedPolylineKeepsThePointsThatFitItsRoom) {
  // One segment of bulge 10 (an arc of about 337 degrees) needs some 300 points; the room
  // is (1 + 1) x 20 + 2.
  const std::string dxf = PonerDxf("arco.dxf",
                                   "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\nA\n90\n2\n70\n0\n"
                                   "10\n0\n20\n0\n42\n10\n10\n10\n20\n0\n0\nENDSEC\n0\nEOF\n");
  CDibujoDXF d(dxf.c_str());
  ASSERT_EQ(d.polilineas.ObtenerNumElementos(), 1);
  const RegPolilineaDXF* p = d.polilineas.ObtenerElemento(0);
  EXPECT_EQ(p->n, 42);
  // The points kept lie on the arc: chord 10, sagitta 50, radius 25.25, centre (5, 24.75).
  for (int i = 0; i < p->n; ++i)
    EXPECT_NEAR(std::hypot(p->vertices[i].X - 5.0, p->vertices[i].Y + 24.75), 25.25, 1e-9) << i;
  const auto cajas = TakeBoxes();
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_EQ(cajas[0].text, Texto(94));
}

TEST_F(DibujoDXF, ReadingFailsWithoutFileSectionOrEntity) {
  CDibujoDXF sinFichero;
  std::strcpy(sinFichero.ruta, "\\obra\\no_existe.dxf");
  EXPECT_EQ(sinFichero.Leer(), 0);
  const struct {
    const char* nombre;
    const char* contenido;
  } casos[] = {
      {"sin_entidades.dxf", "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nEOF\n"},
      {"solo_circulo.dxf",
       "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\n0\n10\n1\n20\n1\n40\n2\n0\nENDSEC\n"},
      {"vacio.dxf", ""},
  };
  for (const auto& caso : casos) {
    CDibujoDXF d;
    std::strcpy(d.ruta, PonerDxf(caso.nombre, caso.contenido).c_str());
    EXPECT_EQ(d.Leer(), 0) << caso.nombre;
  }
  CDibujoDXF d;
  std::strcpy(d.ruta, PonerFixture("r2000.dxf").c_str());
  EXPECT_EQ(d.Leer(), 1);
}

TEST_F(DibujoDXF, TheCacheLoadsIntoAPlanByLayerVisibility) {
  WriteDeviceFile(kCache, Fixture("proyecto.bin"));
  {
    // No layer listed: every entity is drawn.
    CDibujoDXF d;
    CVistaPlano plano;
    ASSERT_EQ(CargarEnDibujo(d, plano), 1);
    EXPECT_EQ(plano.elementos.ObtenerNumElementos(), 6);
  }
  CDibujoDXF d;
  CVistaPlano plano;
  ASSERT_EQ(d.CargarCapasCache(), 1);
  ASSERT_EQ(d.CargarCapasCache(), 1);
  ASSERT_EQ(d.capas.ObtenerNumElementos(), 2);  // names already listed are skipped
  EXPECT_EQ(d.CapaVisible("oculta"), 0);
  ASSERT_EQ(CargarEnDibujo(d, plano), 1);
  ASSERT_EQ(plano.elementos.ObtenerNumElementos(), 4);
  auto* p = static_cast<CPolilineaDibujo*>(*plano.elementos.ObtenerElemento(0));
  ASSERT_EQ(p->tipo, ELEMENTO_POLILINEA_DIBUJO);
  EXPECT_STREQ(p->capa, "VISIBLE");
  EXPECT_EQ(p->color, static_cast<int>(RGB(255, 0, 0)));
  EXPECT_EQ(p->grosor, 1);
  ASSERT_EQ(p->numVertices, 3);
  EXPECT_DOUBLE_EQ(p->vertices[2].Y, 5.0);
  EXPECT_DOUBLE_EQ(p->vertices[2].Z, 3.0);
  EXPECT_DOUBLE_EQ(p->extensionMax.X, 10.0);
  EXPECT_DOUBLE_EQ(p->extensionMin.Y, 0.0);
  // A layer the table does not list counts as visible; colour number 10 by the palette.
  auto* sinTabla = static_cast<CPolilineaDibujo*>(*plano.elementos.ObtenerElemento(1));
  EXPECT_STREQ(sinTabla->capa, "SIN_TABLA");
  EXPECT_EQ(sinTabla->color, static_cast<int>(ColorPaletaACI(10)));
  auto* l = static_cast<CLineaDibujo*>(*plano.elementos.ObtenerElemento(2));
  ASSERT_EQ(l->tipo, ELEMENTO_LINEA);
  EXPECT_DOUBLE_EQ(l->p2.X, 10.0);
  EXPECT_EQ(l->siempre, 0);
  auto* t = static_cast<CTextoDibujo*>(*plano.elementos.ObtenerElemento(3));
  ASSERT_EQ(t->tipo, ELEMENTO_TEXTO);
  EXPECT_STREQ(t->texto, "Hito 1");
  EXPECT_EQ(t->altura, 2);  // 2.7 drawing units, whole
  EXPECT_EQ(t->escalar, 1);
  EXPECT_EQ(t->transparente, 0);
  EXPECT_DOUBLE_EQ(t->angulo, 45.0);
  EXPECT_EQ(t->colorTexto, static_cast<int>(RGB(0, 0, 0)));
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(DibujoDXF, CargarCacheReplacesAllThreeListsAndWritesTheSameFileBack) {
  const std::string original = Fixture("proyecto.bin");
  WriteDeviceFile(kCache, original);
  CDibujoDXF d;
  ASSERT_EQ(d.CargarCache(), 1);
  ASSERT_EQ(d.CargarCache(), 1);
  EXPECT_EQ(d.capas.ObtenerNumElementos(), 2);
  EXPECT_EQ(d.polilineas.ObtenerNumElementos(), 3);
  EXPECT_EQ(d.lineas.ObtenerNumElementos(), 2);
  EXPECT_EQ(d.textos.ObtenerNumElementos(), 1);
  EXPECT_EQ(d.polilineas.ObtenerElemento(0)->cerrada, 1);
  DeleteFile(kCache);
  ASSERT_EQ(d.GuardarCache(), 1);
  EXPECT_EQ(ReadDeviceFile(kCache), original);
}

TEST_F(DibujoDXF, TruncatedOrForeignCachesChangeNothing) {
  const std::string completa = Fixture("proyecto.bin");
  CDibujoDXF d;
  CVistaPlano plano;
  WriteDeviceFile(kCache, completa);
  ASSERT_EQ(d.CargarCache(), 1);
  // Cuts of the file and two foreign files of the same name: the importer's cache
  // and a cross-section index; also counts far beyond the bytes left.
  std::string cuentaEnorme = completa;
  const int enorme = 0x7FFFFFFF;
  std::memcpy(&cuentaEnorme[0], &enorme, 4);
  std::vector<std::string> malos = {testsupport::ReadFixture("dxf/cache_completa.bin"),
                                    testsupport::ReadFixture("dxf/transversales_obra.bin"),
                                    cuentaEnorme, completa + std::string(1, '\0')};
  // Every field is a multiple of 4 bytes long: a cut at each multiple of 4 ends the file
  // at every field boundary; one more byte short of the end besides.
  for (size_t corte = 0; corte < completa.size(); corte += 4)
    malos.push_back(completa.substr(0, corte));
  malos.push_back(completa.substr(0, completa.size() - 1));
  for (const std::string& malo : malos) {
    SCOPED_TRACE(malo.size());
    WriteDeviceFile(kCache, malo);
    EXPECT_EQ(d.CargarCapasCache(), 0);
    EXPECT_EQ(d.CargarCache(), 0);
    EXPECT_EQ(CargarEnDibujo(d, plano), 0);
    EXPECT_EQ(d.capas.ObtenerNumElementos(), 2);
    EXPECT_EQ(d.polilineas.ObtenerNumElementos(), 3);
    EXPECT_EQ(d.lineas.ObtenerNumElementos(), 2);
    EXPECT_EQ(d.textos.ObtenerNumElementos(), 1);
    EXPECT_EQ(plano.elementos.ObtenerNumElementos(), 0);
  }
  DeleteFile(kCache);
  EXPECT_EQ(d.CargarCache(), 0);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(DibujoDXF, GuardarCacheRefusesAFileThatIsNoProjectCache) {
  CDibujoDXF d(PonerFixture("r12.dxf").c_str());
  for (const char* ajeno : {"dxf/cache_completa.bin", "dxf/transversales_obra.bin"}) {
    const std::string contenido = testsupport::ReadFixture(ajeno);
    WriteDeviceFile(kCache, contenido);
    EXPECT_EQ(d.GuardarCache(), 0) << ajeno;
    EXPECT_EQ(ReadDeviceFile(kCache), contenido) << ajeno;
  }
  // An earlier project cache is replaced.
  WriteDeviceFile(kCache, Fixture("proyecto.bin"));
  EXPECT_EQ(d.GuardarCache(), 1);
  ComparadorCaches(ReadDeviceFile(kCache), Fixture("r12_esperado.bin")).Comparar();
  // Without a project there is nowhere to write.
  g_RutaProyecto[0] = '\0';
  EXPECT_EQ(d.GuardarCache(), 0);
}

TEST_F(DibujoDXF, ColourNumbersByTheDrawingsTableAndThePalette) {
  const int primeros[10][3] = {{0, 0, 0},       {255, 0, 0},    {255, 255, 0}, {0, 255, 0},
                               {0, 255, 255},   {0, 0, 255},    {255, 0, 255}, {0, 0, 0},
                               {198, 198, 198}, {192, 192, 192}};
  int r = -1, g = -1, b = -1;
  for (int n = 0; n < 10; ++n) {
    EXPECT_EQ(CDibujoDXF::ColorIndiceARGB(n, &r, &g, &b), 1);
    EXPECT_EQ(r, primeros[n][0]) << n;
    EXPECT_EQ(g, primeros[n][1]) << n;
    EXPECT_EQ(b, primeros[n][2]) << n;
  }
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/cartography/paleta_aci_ref.txt");
  int n = 0, er = 0, eg = 0, eb = 0, vistos = 0;
  while (f >> n >> er >> eg >> eb) {
    if (n < 10) continue;
    CDibujoDXF::ColorIndiceARGB(n, &r, &g, &b);
    EXPECT_EQ(r, er) << n;
    EXPECT_EQ(g, eg) << n;
    EXPECT_EQ(b, eb) << n;
    ++vistos;
  }
  EXPECT_EQ(vistos, 246);
  for (int fuera : {-1, 256, 100000}) {
    CDibujoDXF::ColorIndiceARGB(fuera, &r, &g, &b);
    EXPECT_EQ(r + g + b, 0) << fuera;
  }
}

TEST_F(DibujoDXF, VisibilityOfOneLayerOrOfAll) {
  CDibujoDXF d;
  d.capas.Anadir(RegCapaDibujo("Eje", 1));
  d.capas.Anadir(RegCapaDibujo("Bordes", 2));
  d.capas.Anadir(RegCapaDibujo("EJE", 5));
  d.FijarVisibilidadCapas(0, "eje");
  EXPECT_EQ(d.capas.ObtenerElemento(0)->visible, 0);
  EXPECT_EQ(d.capas.ObtenerElemento(2)->visible, 1);
  EXPECT_EQ(d.CapaVisible("EJE"), 0);  // the first of that name
  int color = 0;
  d.ColorDeCapa("eje", &color);
  EXPECT_EQ(color, 5);  // the last of that name
  d.FijarVisibilidadCapas(0, nullptr);
  EXPECT_EQ(d.CapaVisible("Bordes"), 0);
  d.FijarVisibilidadCapas(1, nullptr);
  EXPECT_EQ(d.CapaVisible("Bordes"), 1);
  EXPECT_EQ(d.CapaVisible("Otra"), 1);
}

}  // namespace
