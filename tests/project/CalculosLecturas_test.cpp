// Computations on readings against the reference table made by
// tests/fixtures/lecturas/calculos_lecturas_ref.py, and the recomputation of the points
// of a station into a points file.
#include "project/CalculosLecturas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "core/CalculosTopograficos.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "project/FicheroLecturas.h"
#include "project/RegistrosFichero.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"

namespace {

// The rows of the reference table by their letter.
std::map<char, std::vector<std::vector<double>>> LeerReferencias() {
  std::map<char, std::vector<std::vector<double>>> filas;
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/lecturas/calculos_lecturas_ref.txt");
  std::string linea;
  while (std::getline(f, linea)) {
    if (linea.empty() || linea[0] == '#') continue;
    std::istringstream in(linea.substr(1));
    std::vector<double> v;
    double x;
    while (in >> x) v.push_back(x);
    filas[linea[0]].push_back(v);
  }
  return filas;
}

RegLectura Lectura(int tipo, double hz, double v, double distancia, double alturaPrisma,
                   double alturaInstrumento = 0.0) {
  RegLectura l;
  LimpiarLectura(&l);
  l.tipo = tipo;
  std::strcpy(l.nombre, "B");
  l.hz = hz;
  l.v = v;
  l.distancia = distancia;
  l.alturaPrisma = alturaPrisma;
  l.alturaInstrumento = alturaInstrumento;
  return l;
}

void FijarOpciones(int esfericidad, int nivelMar, int conPrisma) {
  RegConfiguracion c = g_Configuracion.Copia();
  c.correccionEsfericidad = esfericidad;
  c.reduccionNivelMar = nivelMar;
  c.conPrisma = conPrisma;
  g_Configuracion.Fijar(c);
}

const auto& Referencias() {
  static const auto filas = LeerReferencias();
  return filas;
}

TEST(CalculosLecturas, MeanOfAFacePair) {
  ASSERT_EQ(Referencias().at('H').size(), 9u);
  for (const auto& f : Referencias().at('H'))
    EXPECT_NEAR(PromediarHzDosCirculos(f[0], f[1]), f[2], 1e-9) << f[0] << " " << f[1];
  const struct {
    double v;
    int segunda;
  } caras[] = {{295.0, 0}, {294.9, 1}, {205.0, 0}, {205.1, 1}, {105.0, 0}};
  for (const auto& c : caras) {
    RegLectura l = Lectura(TIPO_LECTURA_REFERENCIA, 0, c.v, 0, 0);
    EXPECT_EQ(EsLecturaSegundoCirculo(&l), c.segunda) << c.v;
  }
}

TEST(CalculosLecturas, AveragedReadingOfAFacePair) {
  ASSERT_EQ(Referencias().at('M').size(), 2u);
  for (const auto& f : Referencias().at('M')) {
    RegLectura c1 = Lectura(TIPO_LECTURA_REFERENCIA, f[2], f[3], f[1], f[4], f[0]);
    RegLectura c2 = Lectura(TIPO_LECTURA_REFERENCIA, f[6], f[7], f[5], f[8], f[0]);
    std::strcpy(c1.codigo, "PRIMERA");
    RegLectura media;
    PromediarDosCirculos(&c1, &c2, &media);
    EXPECT_NEAR(media.distancia, f[9], 1e-9);
    EXPECT_NEAR(media.hz, f[10], 1e-9);
    EXPECT_NEAR(media.v, f[11], 1e-8);
    EXPECT_NEAR(media.alturaPrisma, f[12], 1e-12);
    EXPECT_STREQ(media.codigo, "PRIMERA") << "a copy of the face-1 record";
  }
}

TEST(CalculosLecturas, HeightDifferenceOfAReading) {
  ASSERT_EQ(Referencias().at('Z').size(), 6u);
  for (const auto& f : Referencias().at('Z')) {
    RegLectura l = Lectura(TIPO_LECTURA_PUNTO, 0, f[2], f[1], f[3]);
    EXPECT_NEAR(CalcularDesnivelLectura(&l, f[0], f[4]), f[5], 1e-9) << "V " << f[2];
    l.tipo = TIPO_LECTURA_REFERENCIA;
    EXPECT_NEAR(CalcularDesnivelLectura(&l, f[0], f[4]), f[5], 1e-9);
    l.tipo = TIPO_LECTURA_ESTACION;
    EXPECT_EQ(CalcularDesnivelLectura(&l, f[0], f[4]), 0.0);
  }
}

TEST(CalculosLecturas, DirectionOfTwoComponents) {
  ASSERT_EQ(Referencias().at('A').size(), 10u);
  for (const auto& f : Referencias().at('A'))
    EXPECT_NEAR(AnguloDeComponentes(f[0], f[1]), f[2], 1e-9) << f[0] << " " << f[1];
  EXPECT_NEAR(CenitalDeComponentes(10.0, 10.0), 50.0, 1e-9) << "a target above";
  EXPECT_NEAR(CenitalDeComponentes(10.0, -10.0), 150.0, 1e-9) << "a target below";
}

TEST(CalculosLecturas, TwoFaceCheckScaleFactorAndPointOfAPair) {
  ASSERT_EQ(Referencias().at('D').size(), 4u);
  for (const auto& f : Referencias().at('D')) {
    RegLectura c1 = Lectura(TIPO_LECTURA_REFERENCIA, f[0], 100, 0, 0);
    EXPECT_NEAR(HzDiferenciaCirculos(&c1, f[1], f[2]), f[3], 1e-9);
  }
  ASSERT_EQ(Referencias().at('K').size(), 4u);
  for (const auto& f : Referencias().at('K')) {
    double d = f[2];
    ReducirDistanciaEscala(f[0], f[1], &d);
    EXPECT_NEAR(d, f[3], 1e-9);
  }
  ASSERT_EQ(Referencias().at('P').size(), 3u);
  for (const auto& f : Referencias().at('P')) {
    RegBase estacion{};
    estacion.x = f[0];
    estacion.y = f[1];
    estacion.z = f[2];
    estacion.factorEscala = f[3];
    RegLectura s = Lectura(TIPO_LECTURA_ESTACION, 1.5, f[6], 0, 0);
    RegLectura c1 = Lectura(TIPO_LECTURA_REFERENCIA, f[7], 100, 0, 0);
    RegLectura c2 = Lectura(TIPO_LECTURA_REFERENCIA, NormalizarAngulo(f[7] + 210.0), 300, 0, 0);
    RegPunto3D p;
    CalcularPuntoDosCirculos(&estacion, f[4], f[5], &s, &c1, &c2, &p);
    EXPECT_NEAR(p.X, f[8], 1e-8);
    EXPECT_NEAR(p.Y, f[9], 1e-8);
    EXPECT_NEAR(p.Z, f[10], 1e-9);
  }
}

class RecalculoPuntos : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    FijarOpciones(0, 0, 1);
    std::ifstream f(std::string(testsupport::FixturesDir()) + "/lecturas/dos_estaciones.lea");
    std::stringstream contenido;
    contenido << f.rdbuf();
    WriteDeviceFile(kLibro, contenido.str());
    std::strcpy(estacion.nombre, "e1");
    estacion.x = 1000.0;
    estacion.y = 2000.0;
    estacion.z = 100.0;
    estacion.factorEscala = 1.0;
  }
  void TearDown() override {
    FijarOpciones(0, 0, 1);
    DeviceTest::TearDown();
  }
  static constexpr const char* kLibro = "\\obra\\obra.lea";
  RegBase estacion{};
};

TEST_F(RecalculoPuntos, ThePointsOfEverySetUpOfTheStation) {
  CVectorBloques<RegPunto> puntos(128);
  RegPunto previo{};
  std::strcpy(previo.nombre, "previo");
  puntos.Anadir(previo);
  ASSERT_EQ(CalcularPuntosDeEstacion(&estacion, kLibro, &puntos), 4);
  ASSERT_EQ(puntos.ObtenerNumElementos(), 5);
  const auto& q = Referencias().at('Q');
  ASSERT_EQ(q.size(), 7u);
  const char* nombres[] = {"5", "12", "7", "REP7"};
  for (int i = 0; i < 4; ++i) {
    const RegPunto* p = puntos.ObtenerElemento(1 + i);
    const auto& f = q[3 + i];
    EXPECT_STREQ(p->nombre, nombres[i]);
    EXPECT_NEAR(p->x, f[10], 1e-8) << nombres[i];
    EXPECT_NEAR(p->y, f[11], 1e-8) << nombres[i];
    EXPECT_NEAR(p->z, f[12], 1e-8) << nombres[i];
  }
  EXPECT_STREQ(puntos.ObtenerElemento(1)->codigo, "MURO I");
  EXPECT_STREQ(puntos.ObtenerElemento(4)->descripcion, "");

  // Every station of a list; a station without set-ups adds nothing.
  CVectorBloques<RegBase> estaciones(128);
  RegBase otra = estacion;
  std::strcpy(otra.nombre, "E9");
  estaciones.Anadir(otra);
  estaciones.Anadir(estacion);
  CVectorBloques<RegPunto> todos(128);
  EXPECT_EQ(CalcularPuntosDeEstaciones(&estaciones, kLibro, &todos), 4);
}

TEST_F(RecalculoPuntos, TheRadiatedPointsOfTheReferenceTable) {
  int casos = 0;
  for (const auto& f : Referencias().at('Q')) {
    RegBase e{};
    std::strcpy(e.nombre, "E");
    e.x = f[0];
    e.y = f[1];
    e.z = f[2];
    e.factorEscala = f[3];
    char libro[256];
    std::snprintf(libro, sizeof libro, "\nS E %0.3lf %0.4lf\nP 1 %0.4lf %0.4lf %0.4lf %0.4lf\n",
                  f[4], f[5], f[7], f[8], f[6], f[9]);
    WriteDeviceFile("\\obra\\q.lea", libro);
    CVectorBloques<RegPunto> puntos(128);
    ASSERT_EQ(CalcularPuntosDeEstacion(&e, "\\obra\\q.lea", &puntos), 1) << libro;
    EXPECT_NEAR(puntos.ObtenerElemento(0)->x, f[10], 1e-8) << libro;
    EXPECT_NEAR(puntos.ObtenerElemento(0)->y, f[11], 1e-8) << libro;
    EXPECT_NEAR(puntos.ObtenerElemento(0)->z, f[12], 1e-8) << libro;
    // Without a points file nothing is stored.
    CVectorBloques<RegLectura> lista(128);
    ASSERT_EQ(LeerListaLecturas(&lista, "\\obra\\q.lea"), 1);
    EXPECT_EQ(RecalcularPuntosDeEstacion(&e, &lista, "\\obra\\no.pun"), 1);
    EXPECT_FALSE(ExisteFichero("\\obra\\no.pun"));
    ++casos;
  }
  EXPECT_EQ(casos, 7);
}

// The readings that give no point leave the point of their name as it is; a face-2 reading
// gives the point its face-1 sight gives. Station E1 (1000, 2000, 100), instrument and
// target height 1.5: Hz 300, V 305, D 12.345 is face 1's Hz 100, V 95, 12.345 m east and
// 12.345 tan(5 gon) = 0.972 up; Hz 50, V 100, D 100 is 100 m north-east, level.
TEST_F(RecalculoPuntos, ReadingsThatGiveNoPointLeaveThePointOfTheirName) {
  WriteDeviceFile(kLibro,
                  "\nS E1 1.500 0.0000\n"
                  "P 5 29.5167 98.2922 0.000 1.500 EJE\n"   // angles only, as collection writes it
                  "P 6 29.5167 98.2922 - 1.500 EJE\n"       // angles only, as the Parts write it
                  "P 3 300.0000 305.0000 12.345 1.500 A\n"  // face 2
                  "P 7 100.0000 0.0000 10.000 1.500 A\n"    // straight up
                  "P 8 100.0000 200.0000 10.000 1.500 A\n"  // straight down
                  "P 9 50.0000 100.0000 100.000 1.500 B\n");
  const char* puntos =
      "5 1.000 1.000 1.000 EJE \n"
      "6 2.000 2.000 2.000 EJE \n"
      "3 1.000 1.000 1.000 A \n"
      "7 3.000 3.000 3.000 A \n"
      "8 4.000 4.000 4.000 A \n";
  WriteDeviceFile("\\obra\\obra.pun", puntos);
  CVectorBloques<RegLectura> lista(128);
  ASSERT_EQ(LeerListaLecturas(&lista, kLibro), 1);
  EXPECT_EQ(RecalcularPuntosDeEstacion(&estacion, &lista, "\\obra\\obra.pun"), 2);
  EXPECT_EQ(ReadDeviceFile("\\obra\\obra.pun"),
            "5 1.000 1.000 1.000 EJE \n"
            "6 2.000 2.000 2.000 EJE \n"
            "7 3.000 3.000 3.000 A \n"
            "8 4.000 4.000 4.000 A \n"
            "3 1012.345 2000.000 100.972 A \n"
            "9 1070.711 2070.711 100.000 B \n");
  // The point calculation takes the same two.
  CVectorBloques<RegPunto> calculados(128);
  ASSERT_EQ(CalcularPuntosDeEstacion(&estacion, kLibro, &calculados), 2);
  EXPECT_STREQ(calculados.ObtenerElemento(0)->nombre, "3");
  EXPECT_NEAR(calculados.ObtenerElemento(0)->x, 1012.345, 1e-9);
  EXPECT_NEAR(calculados.ObtenerElemento(0)->z, 100.97157257075, 1e-9);
  EXPECT_STREQ(calculados.ObtenerElemento(1)->nombre, "9");
}

// A face pair of which one face was read angles only is the face that has the distance:
// its distance and its height difference, not half of them. Face 1 at Hz 50, V 99.2, D 100
// (the target 100 tan(0.8 gon) = 1.2567 m above the axis), face 2 at Hz 250.0002, V 300.8.
TEST(CalculosLecturas, AFacePairWithOneDistanceTakesThatFace) {
  const double dh = 100 * std::tan(0.8 * std::numbers::pi / 200);
  struct Caso {
    const char* nombre;
    double d1, d2;
  } casos[] = {{"face 1 angles only", 0, 100}, {"face 2 angles only", 100, 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    RegLectura c1 = Lectura(TIPO_LECTURA_REFERENCIA, 50, 99.2, c.d1, 1.6, 1.5);
    RegLectura c2 = Lectura(TIPO_LECTURA_REFERENCIA, 250.0002, 300.8, c.d2, 1.6, 1.5);
    RegLectura media;
    PromediarDosCirculos(&c1, &c2, &media);
    EXPECT_NEAR(media.distancia, 100, 1e-9);
    EXPECT_NEAR(media.hz, 50.0001, 1e-9);
    EXPECT_NEAR(media.alturaPrisma, 1.6, 1e-12);
    // The averaged reading radiates to the target: 1.5 + dh - 1.6 above the station.
    EXPECT_NEAR(CalcularDesnivelLectura(&media, 1.5, 0), 1.5 + dh - 1.6, 1e-9);
  }
}

TEST_F(RecalculoPuntos, AStoredPointGivesWayByTheFileCountOfRecordLines) {
  // "abc 1 2" is a record line that is no point: an index into the list of points would
  // point one line off in the file. The second point 5 is the one that gives way.
  const char* puntos =
      "* puntos\n"
      "5 1.000 2.000 3.000 VIEJO \n"
      "abc 1 2\n"
      "12 9.000 9.000 9.000 VIEJO \n"
      "7 4.000 4.000 4.000 X \n"
      "5 8.000 8.000 8.000 SEGUNDO \n"
      "99 1.000 1.000 1.000 FIN ";
  WriteDeviceFile("\\obra\\obra.pun", puntos);
  CVectorBloques<RegLectura> lista(128);
  ASSERT_EQ(LeerListaLecturas(&lista, kLibro), 1);
  ASSERT_EQ(RecalcularPuntosDeEstacion(&estacion, &lista, "\\obra\\obra.pun"), 4);
  const std::string ahora = ReadDeviceFile("\\obra\\obra.pun");
  const auto& q = Referencias().at('Q');
  char p5[128], p12[128], p7[128], rep[128];
  std::snprintf(p5, sizeof p5, "5 %0.3lf %0.3lf %0.3lf MURO I \n", q[3][10], q[3][11], q[3][12]);
  std::snprintf(p12, sizeof p12, "12 %0.3lf %0.3lf %0.3lf MURO \n", q[4][10], q[4][11], q[4][12]);
  std::snprintf(p7, sizeof p7, "7 %0.3lf %0.3lf %0.3lf MURO F \n", q[5][10], q[5][11], q[5][12]);
  std::snprintf(rep, sizeof rep, "REP7 %0.3lf %0.3lf %0.3lf REP \n", q[6][10], q[6][11], q[6][12]);
  EXPECT_EQ(ahora, std::string("* puntos\n"
                               "5 1.000 2.000 3.000 VIEJO \n"
                               "abc 1 2\n"
                               "99 1.000 1.000 1.000 FIN \n") +
                       p5 + p12 + p7 + rep);
}

}  // namespace
