// Queries on a list of readings: face pairs (0/400 included), station data, the
// observations of a station with averaged pairs, averages over set-ups, and the list
// editors.
#include "project/ListasLecturas.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "core/Rutas.h"
#include "project/CalculosLecturas.h"
#include "project/FicheroLecturas.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"

namespace {

RegLectura Lectura(int tipo, const char* nombre, double hz, double v = 100.0,
                   double distancia = 0.0, double alturaPrisma = 1.5) {
  RegLectura l;
  LimpiarLectura(&l);
  l.tipo = tipo;
  std::strcpy(l.nombre, nombre);
  l.hz = hz;
  l.v = v;
  l.distancia = distancia;
  l.alturaPrisma = alturaPrisma;
  return l;
}

RegLectura Estacion(const char* nombre, double alturaInstrumento, double correccion) {
  return Lectura(TIPO_LECTURA_ESTACION, nombre, alturaInstrumento, correccion);
}

const RegLectura* Buscar(CVectorBloques<RegLectura>& lista, const char* nombre) {
  int i;
  return BuscarLecturaPorNombreEnLista(&lista, nombre, &i) ? lista.ObtenerElemento(i) : nullptr;
}

class ListasLecturas : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    std::ifstream f(std::string(testsupport::FixturesDir()) + "/lecturas/dos_estaciones.lea");
    std::stringstream contenido;
    contenido << f.rdbuf();
    WriteDeviceFile("\\obra\\obra.lea", contenido.str());
    ASSERT_EQ(LeerListaLecturas(&lista, "\\obra\\obra.lea"), 1);
    g_RutaProyecto[0] = '\0';
  }
  void TearDown() override {
    g_RutaProyecto[0] = '\0';
    DeviceTest::TearDown();
  }
  CVectorBloques<RegLectura> lista{128};
};

TEST(ParDeCirculos, PairsAreTwoHundredGonsApartAcrossTheWrapToo) {
  const struct {
    const char* segundo;
    double hz1, hz2;
    int par;
  } casos[] = {
      {"B", 100.0, 300.0020, 1},    {"b", 100.0, 300.0020, 1},  // names compare without case
      {"C", 100.0, 300.0020, 0},                                // another name
      {"B", 199.9995, 0.0005, 1},                               // face 2 just past 0/400
      {"B", 399.9990, 200.0010, 1},                             // face 1 just below 400
      {"B", 0.0010, 199.9990, 1},                               //
      {"B", 399.9995, 0.0005, 0},  // the same direction twice is no pair
      {"B", 100.0, 304.9990, 1},   // within 5 gons
      {"B", 100.0, 305.0010, 0},    {"B", 2.0, 398.0, 0},
  };
  for (const auto& caso : casos) {
    RegLectura t[3] = {Estacion("E", 1.5, 0), Lectura(TIPO_LECTURA_REFERENCIA, "B", caso.hz1),
                       Lectura(TIPO_LECTURA_REFERENCIA, caso.segundo, caso.hz2)};
    MarcarParDeCirculos(t, 2);
    EXPECT_EQ(t[1].marcaPar, caso.par) << caso.hz1 << " " << caso.hz2 << " " << caso.segundo;
  }
  // Records 0 and 1 are never marked.
  RegLectura t[2] = {Lectura(TIPO_LECTURA_REFERENCIA, "B", 100.0),
                     Lectura(TIPO_LECTURA_REFERENCIA, "B", 300.0)};
  MarcarParDeCirculos(t, 1);
  EXPECT_EQ(t[0].marcaPar, 0);
}

TEST(DatosEstaciones, FirstAndLastPointByNumber) {
  CVectorBloques<RegLectura> lista(128);
  lista.Anadir(Estacion("E1", 1.5, 10.0));
  lista.Anadir(Lectura(TIPO_LECTURA_PUNTO, "5", 1));
  lista.Anadir(Lectura(TIPO_LECTURA_REFERENCIA, "B1", 2));
  lista.Anadir(Lectura(TIPO_LECTURA_PUNTO, "12", 3));
  lista.Anadir(Lectura(TIPO_LECTURA_PUNTO, "7", 4));
  lista.Anadir(Estacion("E2", 1.6, 0.0));
  lista.Anadir(Lectura(TIPO_LECTURA_REFERENCIA, "B2", 5));
  EXPECT_EQ(CompletarDatosEstaciones(&lista), 7);
  EXPECT_STREQ(lista.ObtenerElemento(0)->primerPunto, "5");
  EXPECT_STREQ(lista.ObtenerElemento(0)->ultimoPunto, "12");
  EXPECT_STREQ(lista.ObtenerElemento(5)->primerPunto, "") << "a station without points";
  EXPECT_STREQ(lista.ObtenerElemento(5)->ultimoPunto, "");
  EXPECT_STREQ(lista.ObtenerElemento(4)->estacion, "E1");
  EXPECT_DOUBLE_EQ(lista.ObtenerElemento(2)->alturaInstrumento, 1.5);
  EXPECT_DOUBLE_EQ(lista.ObtenerElemento(6)->alturaInstrumento, 1.6);
  EXPECT_EQ(UltimoNumeroPuntoLeido(&lista), 12);
}

TEST_F(ListasLecturas, StationsPointsAndObservations) {
  CVectorBloques<RegLectura> resultado(128);
  EXPECT_EQ(ListarEstaciones(&lista, &resultado), 3);
  EXPECT_STREQ(resultado.ObtenerElemento(2)->nombre, "e1");

  ASSERT_EQ(ListarPuntosLeidos(&lista, &resultado), 5);
  const char* porNumero[] = {"REP7", "5", "7", "12", "20"};
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(resultado.ObtenerElemento(i)->nombre, porNumero[i]);
  EXPECT_EQ(UltimoNumeroPuntoLeido(&lista), 20);

  // Both set-ups of E1 ("E1" and "e1").
  ASSERT_EQ(ListarPuntosDeEstacion(&lista, &resultado, "E1"), 4);
  EXPECT_STREQ(resultado.ObtenerElemento(3)->nombre, "12");
  EXPECT_EQ(ListarPuntosDeEstacion(&lista, &resultado, "E3"), 0);

  // Every observation but the second faces, by station and name; B0 has no station.
  ASSERT_EQ(ListarReferenciasSinPar(&lista, &resultado), 6);
  const char* estaciones[] = {"", "E1", "e1", "E1", "E1", "E2"};
  const char* bases[] = {"B0", "B1", "B1", "B2", "B3", "E1"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_STRCASEEQ(resultado.ObtenerElemento(i)->estacion, estaciones[i]) << i;
    EXPECT_STREQ(resultado.ObtenerElemento(i)->nombre, bases[i]) << i;
  }

  int i = -1;
  EXPECT_EQ(BuscarPuntoLeidoEnLista("rep7", &lista, &i), 1);
  EXPECT_EQ(i, 15);
  EXPECT_EQ(BuscarPuntoLeidoEnLista("B1", &lista, &i), 0) << "B1 is no point reading";
  EXPECT_EQ(BuscarLecturaPorNombreEnLista(&lista, "B1", &i), 1);
  EXPECT_EQ(i, 2);
}

TEST_F(ListasLecturas, ObservationsOfOneSetUpAverageTheirFacePairs) {
  CVectorBloques<RegLectura> resultado(128);
  ASSERT_EQ(ListarReferenciasDeEstacion(&lista, &resultado, "E1", 1.55), 3);
  const RegLectura* b2 = Buscar(resultado, "B2");
  ASSERT_NE(b2, nullptr);
  EXPECT_NEAR(b2->hz, PromediarHzDosCirculos(100.0, 300.002), 1e-12);
  EXPECT_NEAR(b2->hz, 100.001, 1e-9);
  EXPECT_NEAR(b2->distancia, 80.002, 1e-9);
  const RegLectura* b3 = Buscar(resultado, "B3");
  ASSERT_NE(b3, nullptr);
  EXPECT_NEAR(b3->hz, 200.0, 1e-9) << "a pair either side of 0/400";
  EXPECT_NEAR(Buscar(resultado, "B1")->hz, 399.999, 1e-9);

  // The second set-up of E1 was made with another instrument height.
  ASSERT_EQ(ListarReferenciasDeEstacion(&lista, &resultado, "E1", 1.6), 1);
  EXPECT_NEAR(resultado.ObtenerElemento(0)->hz, 0.001, 1e-9);
  EXPECT_EQ(ListarReferenciasDeEstacion(&lista, &resultado, "E1", 1.5), 0);

  // B0 has no distance: it counts only without the distance condition.
  CVectorBloques<RegLectura> angulos(128);
  lista.ObtenerElemento(2)->distancia = 0.0;
  EXPECT_EQ(ListarReferenciasDeEstacion(&lista, &resultado, "E1", 1.55), 2);
  EXPECT_EQ(ListarTodasReferenciasDeEstacion(&lista, &angulos, "E1", 1.55), 3);
}

TEST_F(ListasLecturas, ALaterObservationOfABaseReplacesTheEarlierEntry) {
  CVectorBloques<RegLectura> l(128), resultado(128);
  l.Anadir(Estacion("E", 1.5, 0.0));
  l.Anadir(Lectura(TIPO_LECTURA_REFERENCIA, "7", 10.0, 100.0, 50.0));
  l.Anadir(Lectura(TIPO_LECTURA_REFERENCIA, "3", 20.0, 100.0, 40.0));
  l.Anadir(Lectura(TIPO_LECTURA_REFERENCIA, "7", 10.002, 100.0, 50.002));
  l.Anadir(Lectura(TIPO_LECTURA_REFERENCIA, "7", 210.0, 300.0, 50.004));
  CompletarDatosEstaciones(&l);
  MarcarParDeCirculos(l.ObtenerDatosContiguos(), 4);
  ASSERT_EQ(ListarReferenciasDeEstacion(&l, &resultado, "E", 1.5), 2);
  EXPECT_STREQ(resultado.ObtenerElemento(0)->nombre, "3") << "sorted by number";
  // The pair's average takes the place of base 7's entry, wherever it stands.
  EXPECT_STREQ(resultado.ObtenerElemento(1)->nombre, "7");
  EXPECT_NEAR(resultado.ObtenerElemento(1)->hz, 10.001, 1e-9);
  EXPECT_NEAR(resultado.ObtenerElemento(1)->distancia, 50.003, 1e-9);
}

TEST_F(ListasLecturas, ObservationSearchesFromTheEarlierSetUp) {
  double hz = -1, v, d, ap;
  RegLectura estacion;
  int tipo = -5;
  EXPECT_EQ(
      BuscarLecturaReferenciaEnListaConTipo(&lista, "E1", "B1", &hz, &v, &d, &ap, &estacion, &tipo),
      2);
  EXPECT_DOUBLE_EQ(hz, 399.999);
  EXPECT_DOUBLE_EQ(d, 120.0);
  EXPECT_EQ(tipo, TIPO_LECTURA_REFERENCIA);
  EXPECT_STREQ(estacion.nombre, "E1");
  EXPECT_DOUBLE_EQ(estacion.v, 12.3456);
  EXPECT_EQ(BuscarLecturaReferenciaEnLista(&lista, "E1", "B0", &hz, &v, &d, &ap, &estacion), -1);
  EXPECT_EQ(estacion.tipo, -1);

  int i = -1;
  EXPECT_EQ(BuscarIndiceReferenciaTrasEstacion("E1", 1.6, &lista, "b1", &i), 1);
  EXPECT_EQ(i, 14);
  EXPECT_EQ(BuscarIndiceReferenciaTrasEstacion("E1", 1.55, &lista, "B3", &i), 1);
  EXPECT_EQ(i, 8);
  EXPECT_EQ(BuscarIndiceReferenciaTrasEstacion("E1", 1.6, &lista, "B3", &i), 0);
}

TEST_F(ListasLecturas, AveragesOverSetUpsAllowForTheWrap) {
  RegLectura lectura, estacion;
  // B1: 399.9990 from the first set-up, 0.0010 from the second: the mean is 0, not 200.
  EXPECT_NEAR(PromediarAngulosReferencia(&lista, "E1", "B1", &lectura, &estacion), 0.0, 1e-9);
  EXPECT_NEAR(lectura.hz, 0.0, 1e-9);
  EXPECT_STREQ(lectura.codigo, "SEGUNDA") << "the last first-face record";
  EXPECT_STREQ(estacion.nombre, "e1");
  // B3: 199.9995 and its second face 0.0005 taken as 200.0005.
  EXPECT_NEAR(PromediarAngulosReferencia(&lista, "E1", "B3", &lectura, &estacion), 200.0, 1e-9);
  // B2: 100 and 300.002 as 100.002.
  EXPECT_NEAR(PromediarAngulosReferencia(&lista, "E1", "B2", &lectura, &estacion), 100.001, 1e-9);
  EXPECT_DOUBLE_EQ(PromediarAngulosReferencia(&lista, "E2", "B1", &lectura, &estacion), -1.0);
  EXPECT_EQ(estacion.tipo, -1);

  // The reference table's circular means.
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/lecturas/calculos_lecturas_ref.txt");
  std::string linea;
  int casos = 0;
  while (std::getline(f, linea)) {
    if (linea.rfind("W ", 0) != 0) continue;
    std::istringstream in(linea.substr(2));
    int n;
    in >> n;
    CVectorBloques<RegLectura> l(128);
    l.Anadir(Estacion("E", 1.5, 0));
    for (int k = 0; k < n; ++k) {
      double hz;
      in >> hz;
      l.Anadir(Lectura(TIPO_LECTURA_REFERENCIA, "B", hz));
    }
    double esperado;
    in >> esperado;
    EXPECT_NEAR(PromediarAngulosReferencia(&l, "E", "B", &lectura, &estacion), esperado, 1e-9)
        << linea;
    ++casos;
  }
  EXPECT_EQ(casos, 4);
}

TEST_F(ListasLecturas, DeletingAStationKeepsItsPointsAndTheNextSetUp) {
  CVectorBloques<RegLectura> l(128);
  l.Anadir(Estacion("E1", 1.5, 10.0));
  l.Anadir(Lectura(TIPO_LECTURA_REFERENCIA, "B1", 1));
  l.Anadir(Lectura(TIPO_LECTURA_REFERENCIA, "B2", 2));
  l.Anadir(Lectura(TIPO_LECTURA_PUNTO, "1", 3));
  l.Anadir(Lectura(TIPO_LECTURA_REFERENCIA, "B3", 4));
  l.Anadir(Estacion("E1", 1.5, 10.0001));  // another correction: another set-up
  l.Anadir(Lectura(TIPO_LECTURA_REFERENCIA, "B1", 5));
  l.Anadir(Estacion("e1", 1.5, 10.0));
  l.Anadir(Estacion("E2", 1.5, 10.0));  // ends the walk: a set-up of its own
  l.Anadir(Lectura(TIPO_LECTURA_REFERENCIA, "B9", 6));
  RegLectura borrar = Estacion("E1", 1.5, 10.0);
  EXPECT_EQ(BorrarEstacionDeLista(&l, &borrar), 6);
  const char* quedan[] = {"1", "B3", "E1", "B1", "E2", "B9"};
  for (int i = 0; i < 6; ++i) EXPECT_STREQ(l.ObtenerElemento(i)->nombre, quedan[i]) << i;
}

TEST_F(ListasLecturas, MergingRepeatedStationsByPointNumber) {
  CVectorBloques<RegLectura> l(128);
  RegLectura a = Estacion("E1", 1.5, 10.0), b = a, c = a, d = Estacion("E2", 1.5, 10.0);
  std::strcpy(a.primerPunto, "5");
  std::strcpy(a.ultimoPunto, "9");
  std::strcpy(b.primerPunto, "12");
  std::strcpy(b.ultimoPunto, "20");
  std::strcpy(c.primerPunto, "3");
  std::strcpy(c.ultimoPunto, "4");
  l.Anadir(a);
  l.Anadir(b);
  l.Anadir(c);
  l.Anadir(d);
  EXPECT_EQ(FusionarEstacionesRepetidas(&l), 1);
  ASSERT_EQ(l.ObtenerNumElementos(), 2);
  EXPECT_STREQ(l.ObtenerElemento(0)->primerPunto, "3");
  EXPECT_STREQ(l.ObtenerElemento(0)->ultimoPunto, "20") << "20 is above 9 by number";
  EXPECT_STREQ(l.ObtenerElemento(1)->nombre, "E2");

  CVectorBloques<RegLectura> vacios(128);
  RegLectura x = Estacion("E1", 1.5, 10.0), y = x;
  std::strcpy(y.primerPunto, "8");
  std::strcpy(y.ultimoPunto, "8");
  vacios.Anadir(x);
  vacios.Anadir(y);
  EXPECT_EQ(FusionarEstacionesRepetidas(&vacios), 0);
  EXPECT_STREQ(vacios.ObtenerElemento(0)->primerPunto, "8") << "an empty one takes the other's";
  EXPECT_STREQ(vacios.ObtenerElemento(0)->ultimoPunto, "8");
}

TEST_F(ListasLecturas, StoringReadingsInAList) {
  CVectorBloques<RegLectura> l(128);
  ASSERT_EQ(GuardarPuntoEnLista(&l, 42, 1.0, 99.0, 10.0, 1.6, "MURO"), 1);
  EXPECT_STREQ(l.ObtenerElemento(0)->nombre, "42");
  EXPECT_EQ(l.ObtenerElemento(0)->indiceBase, -1);
  ASSERT_EQ(GuardarReferenciaEnLista(&l, "B1", 2.0, 100.0, 0.0, 1.5, "", 5), 1);
  EXPECT_EQ(l.ObtenerNumElementos(), 2) << "out of range: appended";
  ASSERT_EQ(GuardarReferenciaEnLista(&l, "B2", 3.0, 100.0, 0.0, 1.5, "X", 0), 1);
  EXPECT_EQ(l.ObtenerNumElementos(), 2);
  EXPECT_STREQ(l.ObtenerElemento(0)->nombre, "B2");
  EXPECT_EQ(l.ObtenerElemento(0)->tipo, TIPO_LECTURA_REFERENCIA);
}

TEST_F(ListasLecturas, StationsWithABaseAndTheNamesOfStationsAndBases) {
  WriteDeviceFile("\\obra\\obra.bse", "E1 100 200 10 1\nB9 1 2 3 1\nE2 5 6 7 0.9996 torre\n");
  WriteDeviceFile("\\obra\\obra.prj", "c1\n8\nc3\nZQ\nc5\nBSE=obra.bse\nLEA=obra.lea\n");
  CVectorBloques<RegLectura> resultado(128);
  EXPECT_EQ(ListarEstacionesConBase(&lista, &resultado), 0) << "no project";
  std::strcpy(g_RutaProyecto, "\\obra\\obra.prj");
  ASSERT_EQ(ListarEstacionesConBase(&lista, &resultado), 1);
  ASSERT_EQ(resultado.ObtenerNumElementos(), 3);
  EXPECT_EQ(resultado.ObtenerElemento(0)->indiceBase, 0);
  EXPECT_EQ(resultado.ObtenerElemento(1)->indiceBase, 2);
  EXPECT_EQ(lista.ObtenerElemento(10)->indiceBase, 2) << "set in the source list too";

  CVectorBloques<RegBase> nombres(128);
  RegBase previa{};
  std::strcpy(previa.nombre, "b0");
  nombres.Anadir(previa);
  // B0 and e1 are there already without regard to case; the bases add B9.
  EXPECT_EQ(ListarNombresEstacionesYBases(&nombres), 7);
  const char* esperados[] = {"b0", "E1", "B1", "B2", "B3", "E2", "B9"};
  for (int i = 0; i < 7; ++i) EXPECT_STREQ(nombres.ObtenerElemento(i)->nombre, esperados[i]);
}

// Names of stations and bases on a large job (its time is measured by the names benchmark):
// the list holds each name once, in first-seen order, the first spelling of a name kept.
TEST_F(ListasLecturas, NamesOfStationsAndBasesOfALargeJobAreListedOnceInFirstSeenOrder) {
  WriteDeviceFile("\\obra\\obra.prj", "c1\n8\nc3\nZQ\nc5\nBSE=obra.bse\nLEA=obra.lea\n");
  std::strcpy(g_RutaProyecto, "\\obra\\obra.prj");
  for (int n : {1000, 10000}) {
    std::string lecturas, bases;
    for (int i = 0; i < n; ++i) {
      lecturas += "\nS E" + std::to_string(i) + " 1.500 0.000\n";
      lecturas += "E b" + std::to_string(i) + " 10.0000 100.0000 25.000 1.300 X\n";
      // Every base again in another case, and one new name a line.
      bases += "B" + std::to_string(i) + " 1 2 3 1\nN" + std::to_string(i) + " 1 2 3 1\n";
    }
    WriteDeviceFile("\\obra\\obra.lea", lecturas);
    WriteDeviceFile("\\obra\\obra.bse", bases);
    CVectorBloques<RegBase> nombres(128);
    ASSERT_EQ(ListarNombresEstacionesYBases(&nombres), 3 * n);
    for (int i : {0, n / 2, n - 1}) {
      EXPECT_EQ(std::string(nombres.ObtenerElemento(2 * i)->nombre), "E" + std::to_string(i));
      EXPECT_EQ(std::string(nombres.ObtenerElemento(2 * i + 1)->nombre), "b" + std::to_string(i));
      EXPECT_EQ(std::string(nombres.ObtenerElemento(2 * n + i)->nombre), "N" + std::to_string(i));
    }
  }
}

}  // namespace
