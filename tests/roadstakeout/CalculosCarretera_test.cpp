// The pure road stake-out computations against tests/fixtures/replanteo_carretera
// (replanteo_carretera_ref.py, numpy from the section polylines): reference elevations,
// chainage lists, design points of codes; and the chainage steps, the next point number
// and the guidance texts by their rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "alignment/CalculosPk.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Unidades.h"
#include "roadstakeout/CalculosPk.h"
#include "roadstakeout/CotaReferencia.h"
#include "roadstakeout/GuiaCarretera.h"
#include "stakeout/GraficoReplanteo.h"
#include "tests/roadstakeout/PruebasCarretera.h"
#include "tests/support/curva_vertical_fixture.h"

namespace {

std::string LeerFichero(const std::string& ruta) { return pruebas::Fixture(ruta); }

// The lines of the reference file of one kind, split in fields.
std::vector<std::vector<std::string>> Referencias(const std::string& clase) {
  std::vector<std::vector<std::string>> filas;
  std::istringstream texto(LeerFichero("replanteo_carretera/replanteo_carretera_ref.txt"));
  std::string linea;
  while (std::getline(texto, linea)) {
    std::istringstream campos(linea);
    std::vector<std::string> f;
    for (std::string c; campos >> c;) f.push_back(c);
    if (!f.empty() && f[0] == clase) filas.push_back(f);
  }
  return filas;
}

double N(const std::string& s) { return std::stod(s); }

RegPeralte Peralte(double pk, const char* izq, const char* der) {
  RegPeralte p{};
  p.pk = pk;
  std::snprintf(p.izquierdo, sizeof p.izquierdo, "%s", izq);
  std::snprintf(p.derecho, sizeof p.derecho, "%s", der);
  return p;
}

std::vector<RegElementoEje> Eje() { return pruebas::EjeCarretera(); }

class CalculosCarretera : public testsupport::CurvaVerticalTest {
 protected:
  void SetUp() override {
    CurvaVerticalTest::SetUp();
    WriteDeviceFile("\\obra\\consultas.tra", LeerFichero("transversales/consultas.tra"));
    ASSERT_EQ(secc.Leer("\\obra\\consultas.tra"), 23);
    ASSERT_EQ(CargarConfiguracion(&g_Configuracion), 1);
  }
  void TearDown() override {
    for (int f = 0; f < NUM_FICHEROS_MENSAJES; ++f) LiberarFicheroMensajes(f);
    CurvaVerticalTest::TearDown();
  }
  RegDatosCotaReferencia Datos(bool conRasante, int fuente = SECCIONES_TRANSVERSALES) {
    RegDatosCotaReferencia d;
    d.transversales = &secc;
    d.fuente = fuente;
    if (conRasante) {
      d.rasante = rasante.data();
      d.numRasante = static_cast<int>(rasante.size());
    }
    return d;
  }
  void Limpiar() {
    std::strcpy(corto, "intacto");
    std::strcpy(largo, "intacto");
  }
  std::string Textos() const { return std::string(corto) + " | " + largo; }
  static std::string Par(int f, int g, int a, int b) {
    return std::string(ObtenerMensaje(f, g, a)) + " | " + ObtenerMensaje(f, g, b);
  }

  CConjuntoTransversales secc;
  std::vector<RegVerticeRasante> rasante{{0, 9.5, 0, 0, 0}, {110, 10.6, 0, 0, 0},
                                         {300, 12.0, 0, 0, 0}};
  std::vector<RegPeralte> peraltes{Peralte(0, "-2.000", "-2.000"), Peralte(200, "-4.000", "3.000")};
  char corto[TAM_TEXTO_TRANSVERSAL];
  char largo[TAM_TEXTO_TRANSVERSAL];
};

TEST_F(CalculosCarretera, CotaPorDesplazamientoSigueLaReferencia) {
  const auto filas = Referencias("desplazamiento");
  ASSERT_EQ(filas.size(), 11u);
  for (const auto& f : filas) {
    SCOPED_TRACE(f[1]);
    Limpiar();
    double cota = -1;
    ASSERT_EQ(CalcularCotaReferenciaDesplazamiento(&cota, corto, largo, N(f[4]), N(f[2]), N(f[3]),
                                                   Datos(f[5] == "ras")),
              1);
    EXPECT_NEAR(cota, N(f[6]), 1e-6);
    EXPECT_EQ(Textos(), "intacto | intacto");  // success leaves the buffers alone
  }
}

TEST_F(CalculosCarretera, CotaPorCodigoSigueLaReferencia) {
  const auto filas = Referencias("codigo");
  ASSERT_EQ(filas.size(), 7u);
  for (const auto& f : filas) {
    SCOPED_TRACE(f[1]);
    Limpiar();
    double cota = -1;
    const int r = CalcularCotaReferenciaCodigo(&cota, corto, largo, N(f[5]), N(f[2]), 0.0,
                                               f[3].c_str(), std::stoi(f[4]), Datos(f[6] == "ras"));
    if (f[7] == "none") {
      EXPECT_EQ(r, 0);
      // The code missing at the section on the side asked.
      EXPECT_EQ(Textos(), Par(2, 9, 244, 245));
    } else {
      ASSERT_EQ(r, 1);
      EXPECT_NEAR(cota, N(f[7]), 1e-6);
    }
  }
}

TEST_F(CalculosCarretera, CotaSinSeccionesDesdeRasanteYPeralte) {
  const auto filas = Referencias("rasante");
  ASSERT_EQ(filas.size(), 4u);
  for (const auto& f : filas) {
    SCOPED_TRACE(f[1]);
    RegDatosCotaReferencia d = Datos(true, -1);
    if (f[4] == "1") {
      d.peraltes = peraltes.data();
      d.numPeraltes = static_cast<int>(peraltes.size());
    }
    double cota;
    ASSERT_EQ(CalcularCotaReferenciaDesplazamiento(&cota, corto, largo, N(f[5]), N(f[2]), N(f[3]), d),
              1);
    EXPECT_NEAR(cota, N(f[6]), 1e-6);
    // The code computation takes the offset for the superelevation alone.
    ASSERT_EQ(CalcularCotaReferenciaCodigo(&cota, corto, largo, N(f[5]), N(f[2]), N(f[3]), "XX", 0, d),
              1);
    EXPECT_NEAR(cota, N(f[6]), 1e-6);
  }
}

TEST_F(CalculosCarretera, FallosDeCotaDejanSusTextos) {
  double cota;
  // No vertical alignment and no sections: -99999999, no text, no thickness.
  Limpiar();
  EXPECT_EQ(CalcularCotaReferenciaDesplazamiento(&cota, corto, largo, 0.5, 50, 1, Datos(false, -1)), 0);
  EXPECT_EQ(cota, COTA_RASANTE_NULA);
  EXPECT_EQ(Textos(), "intacto | intacto");
  // The alignment cannot give the height: beyond its end.
  Limpiar();
  EXPECT_EQ(CalcularCotaReferenciaDesplazamiento(&cota, corto, largo, 0, 400, 1, Datos(true, -1)), 0);
  EXPECT_EQ(Textos(), Par(0, 7, 67, 69));
  // Between sections, an alignment that starts after the previous section's chainage.
  rasante = {{105, 10.0, 0, 0, 0}, {300, 12.0, 0, 0, 0}};
  Limpiar();
  EXPECT_EQ(CalcularCotaReferenciaDesplazamiento(&cota, corto, largo, 0, 110, -7, Datos(true)), 0);
  EXPECT_EQ(Textos(), Par(0, 7, 67, 68));
  Limpiar();
  EXPECT_EQ(CalcularCotaReferenciaCodigo(&cota, corto, largo, 0, 110, 0, "TIL", 0, Datos(true)), 0);
  EXPECT_EQ(Textos(), Par(0, 7, 67, 68));
  // An offset outside the section, and a code absent from the next section (140 has none).
  Limpiar();
  EXPECT_EQ(CalcularCotaReferenciaDesplazamiento(&cota, corto, largo, 0, 100, -30, Datos(false)), 0);
  EXPECT_EQ(Textos(), Par(2, 9, 236, 237));
  Limpiar();
  EXPECT_EQ(CalcularCotaReferenciaCodigo(&cota, corto, largo, 0, 130, 0, "TIL", 0, Datos(false)), 0);
  EXPECT_EQ(Textos(), Par(2, 9, 248, 249));
}

TEST_F(CalculosCarretera, ListasDePkSiguenLaReferencia) {
  std::vector<RegElementoEje> eje = Eje();
  std::vector<RegVerticeRasante> vertices{{0, 9, 0, 0, 0}, {110, 10, 0, 0, 0}, {300, 11, 0, 0, 0}};
  const auto filas = Referencias("lista");
  ASSERT_EQ(filas.size(), 6u);
  for (const auto& f : filas) {
    SCOPED_TRACE(f[1]);
    RegDatosListaPk d;
    d.registros = eje.data();
    d.numRegistros = 3;
    d.rasante = vertices.data();
    d.numRasante = 3;
    d.incluirElementos = std::stoi(f[2]);
    d.incluirVertices = std::stoi(f[3]);
    d.intervalo = N(f[4]);
    d.inicio = N(f[5]);
    CListaRealesUnicos lista;
    lista.Anadir(-5.0);  // emptied first
    ASSERT_EQ(ConstruirListaPk(&lista, d), 1);
    ASSERT_EQ(lista.ObtenerNumElementos(), std::stoi(f[6]));
    for (int i = 0; i < lista.ObtenerNumElementos(); ++i)
      EXPECT_NEAR(*lista.ObtenerElemento(i), N(f[7 + static_cast<std::size_t>(i)]), 1e-9) << i;
  }
}

TEST_F(CalculosCarretera, ListaLargaSinDerivaYAcotada) {
  std::vector<RegElementoEje> eje{{TIPO_REGISTRO_RECTA, 0, 0, 0, 0, 100, 0, 0, 0},
                                  {TIPO_REGISTRO_RECTA, 50000, 50000, 0, 0, 100, 0, 0, 0}};
  const auto f = Referencias("largo").at(0);
  RegDatosListaPk d;
  d.registros = eje.data();
  d.numRegistros = 2;
  d.intervalo = 0.1;
  d.inicio = 0.05;
  CListaRealesUnicos lista;
  ASSERT_EQ(ConstruirListaPk(&lista, d), 1);
  const int n = lista.ObtenerNumElementos();
  ASSERT_EQ(n, std::stoi(f[1]));
  EXPECT_NEAR(*lista.ObtenerElemento(0), N(f[2]), 1e-9);
  EXPECT_NEAR(*lista.ObtenerElemento(n / 2), N(f[3]), 1e-9);
  EXPECT_NEAR(*lista.ObtenerElemento(n - 1), N(f[4]), 1e-9);
  // An interval that would give more steps than the bound: refused, the other values kept.
  d.intervalo = 0.01;
  d.incluirElementos = 1;
  EXPECT_EQ(ConstruirListaPk(&lista, d), 0);
  ASSERT_EQ(lista.ObtenerNumElementos(), 2);
  EXPECT_EQ(*lista.ObtenerElemento(1), 50000.0);
  // Without records: empty.
  d.numRegistros = 0;
  EXPECT_EQ(ConstruirListaPk(&lista, d), 1);
  EXPECT_EQ(lista.ObtenerNumElementos(), 0);
}

TEST_F(CalculosCarretera, OrdenarListaReales) {
  CVectorBloques<double> lista(4);
  for (double v : {3.0, -1.0, 7.5, 3.0, 0.0, -8.25}) lista.Anadir(v);
  OrdenarListaReales(&lista);
  const std::vector<double> esperado{-8.25, -1.0, 0.0, 3.0, 3.0, 7.5};
  ASSERT_EQ(lista.ObtenerNumElementos(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(*lista.ObtenerElemento(i), esperado[static_cast<std::size_t>(i)]);
}

TEST_F(CalculosCarretera, PuntoDeCodigoSigueLaReferencia) {
  std::vector<RegElementoEje> eje = Eje();
  for (const auto& f : Referencias("puntocodigo")) {
    SCOPED_TRACE(f[1]);
    RegPunto3D p{};
    double x;
    ASSERT_EQ(CalcularPuntoCodigo(&p, &x, &secc, eje.data(), 3, N(f[2]), f[3].c_str(), std::stoi(f[4])),
              PUNTO_CODIGO_OK);
    EXPECT_NEAR(x, N(f[5]), 1e-9);
    EXPECT_NEAR(p.X, N(f[6]), 1e-6);
    EXPECT_NEAR(p.Y, N(f[7]), 1e-6);
    EXPECT_EQ(p.Z, 0.0);
  }
  // The alignment itself on the arc, against the same reference.
  for (const auto& f : Referencias("puntoeje")) {
    RegPunto3D p{};
    double az, r;
    ASSERT_EQ(CalcularPuntoEnPk(3, eje.data(), N(f[2]), N(f[3]), &p, &az, &r), 1);
    EXPECT_NEAR(p.X, N(f[4]), 1e-6) << f[1];
    EXPECT_NEAR(p.Y, N(f[5]), 1e-6) << f[1];
  }
}

TEST_F(CalculosCarretera, PuntoDeCodigoFallaSinTocarLaSalida) {
  std::vector<RegElementoEje> eje = Eje();
  struct Caso {
    double pk;
    const char* codigo;
    int lado;
    int error;
  } casos[] = {
      {100, "EJE", 0, PUNTO_CODIGO_FALTA_ANTERIOR},  // on the axis: never on a side
      {130, "TIL", 0, PUNTO_CODIGO_FALTA_SIGUIENTE}, // the section at 140 has no codes
      {210, "X", 1, PUNTO_CODIGO_SIN_ANTERIOR},      // beyond the last section
      {50, "TIL", 0, PUNTO_CODIGO_SIN_ANTERIOR},     // before the first section
      {150, "TIL", 0, PUNTO_CODIGO_FALTA_ANTERIOR},  // 140 before it has no codes
  };
  for (const Caso& c : casos) {
    RegPunto3D p{1, 2, 3};
    double x = 42;
    EXPECT_EQ(CalcularPuntoCodigo(&p, &x, &secc, eje.data(), 3, c.pk, c.codigo, c.lado), c.error)
        << c.pk << " " << c.codigo;
    EXPECT_EQ(x, 42);
    EXPECT_EQ(p.X, 1);
  }
  // A code found but beyond the alignment's end.
  std::vector<RegElementoEje> corto{eje[0], eje[1]};
  corto[1].tipo = TIPO_REGISTRO_RECTA;
  corto[1].pk = 90;
  RegPunto3D p{};
  double x;
  EXPECT_EQ(CalcularPuntoCodigo(&p, &x, &secc, corto.data(), 2, 100, "BIL", 0),
            PUNTO_CODIGO_FUERA_EJE);
}

TEST_F(CalculosCarretera, PasosDePk) {
  CGraficoReplanteo g;
  for (double v : {0.0, 50.0, 100.0}) g.ListaPk.Anadir(v);
  g.IncluirPkElementosEje = 1;
  struct Caso {
    const char* nombre;
    RegPasoPk actual;
    double tecleado;
    int eleccion, sentido, mantener;
    RegPasoPk esperado;
  } casos[] = {
      {"tecleado", {50, 2.5, 1}, 73.2, 0, 1, 0, {73.2, -2.5, 0}},
      {"tecleado fuera", {50, 2.5, 1}, 173.2, 1, 1, 0, {50, 2.5, 1}},
      {"cambio de lado", {50, 2.5, 1}, 50, 0, 1, 0, {50, -2.5, 0}},
      {"mismo lado avanza", {50, -2.5, 0}, 50, 0, 1, 0, {100, -2.5, 0}},
      {"atras", {50, 2.5, 1}, 50, 1, 0, 0, {0, 2.5, 1}},
      {"fin", {100, 2.5, 1}, 100, 1, 1, 0, {100, 2.5, 1}},
      {"principio", {0, 2.5, 1}, 0, 1, 0, 0, {0, 2.5, 1}},
      {"casi igual avanza", {50, 2.5, 1}, 50.0005, 1, 1, 0, {100, 2.5, 1}},
      {"mantener", {50, -2.5, 0}, 80, 1, 1, 1, {50, -2.5, 0}},
  };
  for (const Caso& c : casos) {
    const RegPasoPk r = DecidirPasoPk(g, c.actual, c.tecleado, c.eleccion, c.sentido, c.mantener, 0, 100);
    EXPECT_DOUBLE_EQ(r.pk, c.esperado.pk) << c.nombre;
    EXPECT_DOUBLE_EQ(r.desplazamiento, c.esperado.desplazamiento) << c.nombre;
    EXPECT_EQ(r.lado, c.esperado.lado) << c.nombre;
  }
  // Without element starts nor interval, a list that the vertical-alignment vertices
  // filled is walked all the same; an empty list keeps the chainage.
  g.IncluirPkElementosEje = 0;
  g.IncluirPkVerticesRasante = 1;
  EXPECT_EQ(DecidirPasoPk(g, {50, 1, 1}, 50, 1, 1, 0, 0, 100).pk, 100.0);
  CGraficoReplanteo vacio;
  EXPECT_EQ(DecidirPasoPk(vacio, {50, 1, 1}, 50, 1, 1, 0, 0, 100).pk, 50.0);

  // A typed chainage: applied when new, nothing when equal, the next one when nearly equal.
  g.IncluirPkElementosEje = 1;
  double pk = -1;
  EXPECT_EQ(DecidirPkTecleado(g, 50, 50, 0, 100, &pk), 0);
  EXPECT_EQ(DecidirPkTecleado(g, 50, 12.5, 0, 100, &pk), 1);
  EXPECT_EQ(pk, 12.5);
  EXPECT_EQ(DecidirPkTecleado(g, 50, 50.0005, 0, 100, &pk), 1);
  EXPECT_EQ(pk, 100);
  EXPECT_EQ(DecidirPkTecleado(g, 50, 250, 0, 100, &pk), 1);
  EXPECT_EQ(pk, 50);  // beyond the end: the text goes back to the current chainage
}

TEST_F(CalculosCarretera, SiguienteNumeroPunto) {
  long n = -1;
  EXPECT_EQ(ObtenerSiguienteNumeroPunto("\\obra\\no_existe.pun", &n), 1);
  EXPECT_EQ(n, 1);
  WriteDeviceFile("\\obra\\obra.pun",
                  "7 1.000 2.000 3.000 X\n12A 1.000 2.000 3.000 Y\nP3 0 0 0\n");
  EXPECT_EQ(ObtenerSiguienteNumeroPunto("\\obra\\obra.pun", &n), 1);
  EXPECT_EQ(n, 12);
  WriteDeviceFile("\\obra\\obra.pun", "99999999999999999999999 1 2 3\n");
  EXPECT_EQ(ObtenerSiguienteNumeroPunto("\\obra\\obra.pun", &n), 1);
  EXPECT_GT(n, 1000000000L);
}

TEST_F(CalculosCarretera, TextosDeGuia) {
  std::vector<RegElementoEje> eje = Eje();
  RegDatosGuiaCarretera d;
  d.registros = eje.data();
  d.numRegistros = 3;
  d.distanciaDiseno = 50;
  d.direccionDiseno = 100;
  d.toleranciaAngular = 0.05;
  d.toleranciaLongitud = 0.01;
  d.unidadAngular = 0;
  d.medido = {1040, 1998, 100.0};  // chainage 40, offset 2 right
  d.conCota = 1;
  d.zDiseno = 100.25;
  RegGuiaCarretera g;

  // A turn of 10 gon either way (the lateral deviation is far above the tolerance), in
  // the display unit, and the distance read after it.
  char esperado[600];
  struct Giro {
    double hz;
    int unidad, indice;
    double angulo;
  } giros[] = {{110, UNIDAD_GONS, 19, 10.0}, {90, UNIDAD_GONS, 20, 10.0},
               {110, UNIDAD_SEXAGESIMAL, 19, 9.0}};
  for (const Giro& c : giros) {
    d.hz = c.hz;
    d.unidadAngular = c.unidad;
    d.distancia = 48.0;
    CalcularGuiaCarretera(d, &g);
    char distancia[100];
    std::snprintf(esperado, sizeof esperado, ObtenerMensaje(2, 10, c.indice), c.angulo);
    std::snprintf(distancia, sizeof distancia, ObtenerMensaje(2, 10, 21), 48.0);
    EXPECT_EQ(std::string(g.giro), std::string(esperado) + "  " + distancia);
    EXPECT_EQ(g.dentro, 0);
  }
  // Inside the lateral tolerance, 0.004 short with a tolerance of 0.01.
  d.hz = 100;
  d.distancia = 49.996;
  CalcularGuiaCarretera(d, &g);
  std::snprintf(esperado, sizeof esperado, ObtenerMensaje(2, 9, 126), 0.004);
  EXPECT_EQ(std::string(g.giro), std::string(esperado) + " " + ObtenerMensaje(2, 9, 128));
  EXPECT_EQ(g.dentro, 1);
  EXPECT_STREQ(g.pk, "PK:40.000 Desp:2.000");
  // The height line: measured and difference, without cross falls when there are none.
  EXPECT_NE(std::string(g.cota).find("100.000"), std::string::npos) << g.cota;
  EXPECT_NE(std::string(g.cota).find("0.250"), std::string::npos) << g.cota;
  // With superelevation the cross falls at the measured chainage follow.
  std::vector<RegPeralte> per{Peralte(0, "-2.000", "-2.000"), Peralte(200, "-4.000", "3.000")};
  d.peraltes = per.data();
  d.numPeraltes = 2;
  CalcularGuiaCarretera(d, &g);
  std::snprintf(esperado, sizeof esperado, ObtenerMensaje(2, 9, 133), -2.4, -1.0);
  EXPECT_NE(std::string(g.cota).find(esperado), std::string::npos) << g.cota;
  // No design elevation: the measured height alone, no difference.
  d.conCota = 0;
  CalcularGuiaCarretera(d, &g);
  EXPECT_EQ(std::string(g.cota).find("0.250"), std::string::npos) << g.cota;
  // Beyond the alignment: no chainage, no cross falls.
  d.medido = {2000, 2000, 100};
  CalcularGuiaCarretera(d, &g);
  EXPECT_EQ(std::string(g.pk).rfind("PK:-99999999.000", 0), 0u) << g.pk;
  EXPECT_EQ(std::string(g.cota).find(esperado), std::string::npos);
}

}  // namespace
