// The point-reading store: the P lines and points it leaves in the files, checked against
// coordinates computed independently from the geometry of the line of sight
// (tests/fixtures/coleccion/lectura_puntos_ref.py), and every failure leaving the files as
// they were.
#include "collection/AlmacenPuntos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/CalculosTopograficos.h"
#include "core/Configuracion.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"
#include "tests/support/faulty_files.h"
#include "tests/support/permisos_lectura.h"

namespace {

// Exercises the store that keeps measured readings in a field book and points in a points file,
// with the free functions that turn a reading into a point and reduce face 2 to face 1. The store
// tests write the device files, load them with Cargar, store or drop records, and compare result
// codes, file bytes and the lists in memory, which must agree. Cargar comes before the other
// calls, since numbering and replacement rest on what it reads.
constexpr const char* kLibro = "\\obra\\campo.lea";
constexpr const char* kPuntos = "\\obra\\obra.pun";

RegLecturaPunto Lectura(long n, double hz, double v, double d, double hp, const char* codigo) {
  RegLecturaPunto l;
  l.numero = n;
  l.hz = hz;
  l.v = v;
  l.distancia = d;
  l.alturaPrisma = hp;
  std::snprintf(l.codigo, sizeof l.codigo, "%s", codigo);
  return l;
}

RegPunto Punto(const char* nombre, double x, double y, double z, const char* codigo) {
  RegPunto p{};
  std::snprintf(p.nombre, sizeof p.nombre, "%s", nombre);
  p.x = x;
  p.y = y;
  p.z = z;
  std::snprintf(p.codigo, sizeof p.codigo, "%s", codigo);
  return p;
}

class AlmacenPuntosTest : public testsupport::DeviceTest {
 protected:
  // Both corrections are switched off because the reference coordinates hold only the geometry of
  // the line of sight.
  void SetUp() override {
    DeviceTest::SetUp();
    RegConfiguracion c = g_Configuracion.Copia();
    c.correccionEsfericidad = 0;
    c.reduccionNivelMar = 0;
    c.conPrisma = 1;
    g_Configuracion.Fijar(c);
  }
};

TEST_F(AlmacenPuntosTest, PointsMatchTheLineOfSightReference) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/coleccion/lectura_puntos_ref.txt");
  std::string linea;
  int filas = 0;
  while (std::getline(f, linea)) {
    if (linea.empty() || linea[0] == '#') continue;
    std::istringstream in(linea);
    double ex, ey, ez, hi, c, hz, v, d, hp, x, y, z;
    int cara2;
    in >> ex >> ey >> ez >> hi >> c >> hz >> v >> d >> hp >> x >> y >> z >> cara2;
    SCOPED_TRACE(linea);
    RegEstacionCalculo e;
    e.coordenadas = RegPunto3D{ex, ey, ez};
    e.alturaInstrumento = hi;
    e.correccion = c;
    e.factorEscala = 1.0;
    RegPunto3D p{};
    ASSERT_EQ(CalcularPuntoLectura(&p, d, hz, v, hp, e), RADIACION_CORRECTA);
    EXPECT_NEAR(p.X, x, 1e-6);
    EXPECT_NEAR(p.Y, y, 1e-6);
    EXPECT_NEAR(p.Z, z, 2e-6);  // a level sight is nudged by a millionth of a gon
    double hz1, v1;
    EXPECT_EQ(ReducirPrimeraCara(hz, v, &hz1, &v1), cara2);
    ++filas;
  }
  // Without this count a reference file that is missing or empty would run the loop no times and
  // the test would pass.
  EXPECT_EQ(filas, 7);
}

TEST(ReduccionCara, BoundsAndWrap) {
  // Angles are in gons, 400 to the turn. A vertical angle strictly between 200 and 400 is face 2:
  // v becomes 400 - v and hz turns by 200 within the circle. So 350, 200.0001 gives 550 - 400 =
  // 150 and 199.9999, while exactly 200 and exactly 400 stay as they are.
  struct Caso {
    double hz, v;
    int cara2;
    double hz1, v1;
  } casos[] = {
      {100, 200.0, 0, 100, 200.0}, {100, 400.0, 0, 100, 400.0}, {100, 250, 1, 300, 150},
      {150, 399.9, 1, 350, 0.1},   {350, 200.0001, 1, 150, 199.9999}, {0.0, 300, 1, 200, 100},
  };
  for (const Caso& c : casos) {
    double hz1, v1;
    EXPECT_EQ(ReducirPrimeraCara(c.hz, c.v, &hz1, &v1), c.cara2) << c.hz << " " << c.v;
    EXPECT_NEAR(hz1, c.hz1, 1e-9) << c.hz << " " << c.v;
    EXPECT_NEAR(v1, c.v1, 1e-9) << c.hz << " " << c.v;
  }
}

TEST_F(AlmacenPuntosTest, AppendsThePLineAsReadAfterAnUnendedLastLine) {
  // The last line lacks its line end; the store must add one first, or P 5 would run on from the
  // code X.
  WriteDeviceFile(kLibro, "S E1 1.500 0.0000\nP 4 1.0000 100.0000 5.000 1.500 X");
  CAlmacenPuntos a;
  a.Cargar(kLibro, kPuntos);
  EXPECT_EQ(a.SiguienteNumero(), 5);
  // Face 2 is stored as read: the reduction belongs to the point, not to the field book.
  ASSERT_EQ(a.GuardarLectura(Lectura(5, 100, 95, 12.345, 1.5, "ABC")), ALMACEN_CORRECTO);
  ASSERT_EQ(a.GuardarLectura(Lectura(6, 300, 305, 7, 0, "")), ALMACEN_CORRECTO);
  EXPECT_EQ(ReadDeviceFile(kLibro),
            "S E1 1.500 0.0000\nP 4 1.0000 100.0000 5.000 1.500 X\n"
            "P 5 100.0000 95.0000 12.345 1.500 ABC\nP 6 300.0000 305.0000 7.000 0.000 \n");
  // The station line is record 0, so the records are S, P 4, P 5 and P 6, and numeroRegistro of
  // the last is 3.
  ASSERT_EQ(a.Lecturas().ObtenerNumElementos(), 4);
  const RegLectura* ultima = a.Lecturas().ConsultarElementoExistente(3);
  EXPECT_STREQ(ultima->nombre, "6");
  EXPECT_EQ(ultima->numeroRegistro, 3);
  EXPECT_EQ(a.SiguienteNumero(), 7);
  EXPECT_TRUE(a.NombreRepetido("5"));
}

TEST_F(AlmacenPuntosTest, FailedFieldBookStoresLeaveItByteIdentical) {
  const std::string antes = "S E1 1.500 0.0000\nP 4 1.0000 100.0000 5.000 1.500 X\n";
  WriteDeviceFile(kLibro, antes);
  CAlmacenPuntos a;
  a.Cargar(kLibro, kPuntos);
  // A code that makes the line pass 255 characters would read back as two records.
  const std::string largo(250, 'C');
  EXPECT_EQ(a.GuardarLectura(Lectura(5, 1, 2, 3, 4, largo.c_str())), ALMACEN_LINEA_LARGA);
  {
    testsupport::FaultyFiles fallos;
    // The write breaks off after 10 bytes, inside the new line; the part already written has to be
    // taken off again, as the comparison below shows.
    fallos.FailWritesAfter(10);
    EXPECT_EQ(a.GuardarLectura(Lectura(5, 1, 2, 3, 4, "A")), ALMACEN_ERROR_ESCRIBIR_LECTURAS);
  }
  EXPECT_EQ(ReadDeviceFile(kLibro), antes);
  EXPECT_EQ(a.Lecturas().ObtenerNumElementos(), 2);

  CAlmacenPuntos sinCarpeta;
  sinCarpeta.Cargar("\\no\\hay\\campo.lea", kPuntos);
  EXPECT_EQ(sinCarpeta.GuardarLectura(Lectura(1, 1, 2, 3, 4, "")), ALMACEN_ERROR_ABRIR_LECTURAS);
  EXPECT_EQ(sinCarpeta.Lecturas().ObtenerNumElementos(), 0);

  int f, g, i;
  ASSERT_TRUE(MensajeAlmacen(ALMACEN_ERROR_ABRIR_LECTURAS, &f, &g, &i));
  // Packs the three numbers of the message into one value: 2, 6 and 86 give 26086. A correct
  // result has no message, so MensajeAlmacen returns false for it.
  EXPECT_EQ(f * 10000 + g * 1000 + i, 2 * 10000 + 6 * 1000 + 86);
  ASSERT_TRUE(MensajeAlmacen(ALMACEN_ERROR_ESCRIBIR_LECTURAS, &f, &g, &i));
  EXPECT_EQ(i, 87);
  EXPECT_FALSE(MensajeAlmacen(ALMACEN_CORRECTO, &f, &g, &i));
}

TEST_F(AlmacenPuntosTest, APointReplacesTheLastOfItsNameInPlaceOrIsAppended) {
  WriteDeviceFile(kPuntos,
                  "* cabecera\n5 1.000 2.000 3.000 A \n12 4.000 5.000 6.000 B \n5 7.000 8.000 9.000 C \n");
  WriteDeviceFile(kLibro, "");
  CAlmacenPuntos a;
  a.Cargar(kLibro, kPuntos);
  EXPECT_EQ(a.SiguienteNumero(), 13);
  int almacenado = 0;
  // Two points are named 5: only the later one is replaced, on its own line, while the first and
  // the comment stay. almacenado is 1 when the points file took the point.
  ASSERT_EQ(a.GuardarPunto(Punto("5", 10, 20, 30, "N CI"), &almacenado), ALMACEN_CORRECTO);
  EXPECT_EQ(almacenado, 1);
  ASSERT_EQ(a.GuardarPunto(Punto("13", 1, 1, 1, ""), &almacenado), ALMACEN_CORRECTO);
  EXPECT_EQ(ReadDeviceFile(kPuntos),
            "* cabecera\n5 1.000 2.000 3.000 A \n12 4.000 5.000 6.000 B \n5 10.000 20.000 30.000 N CI \n"
            "13 1.000 1.000 1.000  \n");
  // The list drops the last point of that name and keeps the new one last.
  ASSERT_EQ(a.Puntos().ObtenerNumElementos(), 4);
  EXPECT_STREQ(a.Puntos().ConsultarElementoExistente(2)->codigo, "N CI");
  EXPECT_STREQ(a.Puntos().ConsultarElementoExistente(3)->nombre, "13");
}

// A csv or prn points file (the reader takes a third field 0.000 for the code) gets the stored
// points in a form it reads back as stored: a point of height 0 keeps its code, of one word,
// of several, one that reads as a number, none, and its description; so does one that takes
// the place of another of its name.
TEST_F(AlmacenPuntosTest, ACsvOrPrnPointsFileReadsBackEveryPointAsStored) {
  auto ConDescripcion = [](RegPunto p, const char* descripcion) {
    std::snprintf(p.descripcion, sizeof p.descripcion, "%s", descripcion);
    return p;
  };
  // The height -0.0004 is not 0 but becomes so at three decimals, so its code is at the same risk
  // as those of the zero heights.
  const RegPunto puntos[] = {
      Punto("2", 10, 20, 0, "EJE"),
      Punto("3", 11, 21, 0, "EJE 1"),
      Punto("4", 12, 22, 0, ""),
      Punto("5", 13, 23, 0, "1.5"),
      Punto("6", 14, 24, 0, "15"),
      ConDescripcion(Punto("7", 15, 25, 0, "MURO"), "norte"),
      ConDescripcion(Punto("8", 16, 26, 0, ""), "sur"),
      Punto("9", 17, 27, -0.0004, "X"),
      Punto("10", 18, 28, 12.5, "PIE TALUD"),
      Punto("2", 19, 29, 0, "EJE NUEVO"),  // takes the place of point 2
  };
  for (const char* fichero : {"\\obra\\campo.csv", "\\obra\\campo.PRN", kPuntos}) {
    SCOPED_TRACE(fichero);
    // Point 1 is already in the file and no stored point has its name, so it stays first and the
    // comparison below begins at i + 1.
    WriteDeviceFile(fichero, "1 1.000 2.000 3.500 A\n");
    WriteDeviceFile(kLibro, "");
    CAlmacenPuntos a;
    a.Cargar(kLibro, fichero);
    int almacenado = 0;
    for (const RegPunto& p : puntos) ASSERT_EQ(a.GuardarPunto(p, &almacenado), ALMACEN_CORRECTO);
    CVectorBloques<RegPunto> leidos(16);
    ASSERT_EQ(LeerListaPuntos(&leidos, fichero), 1);
    // Ten points are stored but two are named 2, so nine lines join point 1. The replacement
    // happens in place, hence puntos[9] is expected first and not last.
    ASSERT_EQ(leidos.ObtenerNumElementos(), 10);
    const RegPunto* esperados[] = {&puntos[9], &puntos[1], &puntos[2], &puntos[3], &puntos[4],
                                   &puntos[5], &puntos[6], &puntos[7], &puntos[8]};
    for (int i = 0; i < 9; ++i) {
      const RegPunto& e = *esperados[i];
      const RegPunto& l = *leidos.ObtenerElemento(i + 1);
      SCOPED_TRACE(e.nombre);
      EXPECT_STREQ(l.nombre, e.nombre);
      EXPECT_NEAR(l.x, e.x, 0.0005);
      EXPECT_NEAR(l.y, e.y, 0.0005);
      EXPECT_NEAR(l.z, e.z, 0.0005);
      EXPECT_STREQ(l.codigo, e.codigo);
      EXPECT_STREQ(l.descripcion, e.descripcion);
    }
  }
}

TEST_F(AlmacenPuntosTest, PointsFileFailuresLeaveItUntouched) {
  const std::string antes = "5 1.000 2.000 3.000 A \n";
  WriteDeviceFile(kPuntos, antes);
  WriteDeviceFile(kLibro, "");
  CAlmacenPuntos a;
  a.Cargar(kLibro, kPuntos);
  // Starts at 1 so that the 0 checked below shows that a failed store clears it.
  int almacenado = 1;
  {
    testsupport::FaultyFiles fallos;
    // Replacing in place is one rewrite; appending is one append cut back on failure.
    fallos.FailRenames();
    EXPECT_EQ(a.GuardarPunto(Punto("5", 1, 1, 1, ""), &almacenado), ALMACEN_ERROR_PUNTOS);
    fallos.Reset();
    fallos.FailWritesAfter(3);
    EXPECT_EQ(a.GuardarPunto(Punto("6", 1, 1, 1, ""), &almacenado), ALMACEN_ERROR_PUNTOS);
  }
  EXPECT_EQ(almacenado, 0);
  EXPECT_EQ(ReadDeviceFile(kPuntos), antes);
  EXPECT_EQ(a.Puntos().ObtenerNumElementos(), 1);

  // Without a points file the reading alone is kept: no file is created.
  CAlmacenPuntos sin;
  sin.Cargar(kLibro, "\\obra\\otro.pun");
  // A missing points file is not an error: the result is correct, and the 0 in almacenado is the
  // only sign that no point was written.
  EXPECT_EQ(sin.GuardarPunto(Punto("1", 1, 1, 1, ""), &almacenado), ALMACEN_CORRECTO);
  EXPECT_EQ(almacenado, 0);
  struct stat st;
  EXPECT_NE(stat((Root() + "/obra/otro.pun").c_str(), &st), 0);
}

TEST_F(AlmacenPuntosTest, AnUnreadablePointsFileIsNeverWritten) {
  WriteDeviceFile(kPuntos, "5 1.000 2.000 3.000 A \n");
  const std::string nativo = Root() + "/obra/obra.pun";
  // Mode 0200 allows writing but not reading, so an append could succeed blindly. The store must
  // tell this from a missing file: it cannot know whether the name is already there to be
  // replaced.
  ASSERT_EQ(chmod(nativo.c_str(), 0200), 0);
  {
    testsupport::SinLecturaDeAdministrador sinLectura;
    // Mode bits do not keep root from reading, so the test goes on only when sinLectura reports
    // that it is active.
    ASSERT_TRUE(sinLectura.Activo());
    CAlmacenPuntos a;
    a.Cargar(kLibro, kPuntos);
    EXPECT_EQ(a.PuntosIlegibles(), 1);
    int almacenado = 1;
    EXPECT_EQ(a.GuardarPunto(Punto("6", 1, 1, 1, ""), &almacenado), ALMACEN_PUNTOS_ILEGIBLES);
    EXPECT_EQ(almacenado, 0);
  }
  ASSERT_EQ(chmod(nativo.c_str(), 0600), 0);
  EXPECT_EQ(ReadDeviceFile(kPuntos), "5 1.000 2.000 3.000 A \n");
}

TEST_F(AlmacenPuntosTest, NextNumberCountsLeadingDigitsOfNamesAndTheFieldBook) {
  // nullptr means that the file does not exist. In the second case the names give 12 and, from 7A,
  // 7; X9 starts with a letter and gives nothing; the field book gives 15, so the next is 16. With
  // no number anywhere it is 1.
  struct Caso {
    const char* puntos;
    const char* libro;
    long siguiente;
  } casos[] = {
      {nullptr, nullptr, 1},
      {"12 1 1 1 A \n7A 1 1 1 A \nX9 1 1 1 A \n", "S E 1.5 0\nP 15 1 100 5 1.5 A\n", 16},
      {"120 1 1 1 A \n", "S E 1.5 0\nP 15 1 100 5 1.5 A\n", 121},
      {"PT 1 1 1 A \n", "S E 1.5 0\nP ABC 1 100 5 1.5 A\n", 1},
  };
  for (const Caso& c : casos) {
    std::remove((Root() + "/obra/obra.pun").c_str());
    std::remove((Root() + "/obra/campo.lea").c_str());
    if (c.puntos) WriteDeviceFile(kPuntos, c.puntos);
    if (c.libro) WriteDeviceFile(kLibro, c.libro);
    CAlmacenPuntos a;
    a.Cargar(kLibro, kPuntos);
    EXPECT_EQ(a.SiguienteNumero(), c.siguiente) << (c.puntos ? c.puntos : "-");
  }
}

TEST_F(AlmacenPuntosTest, DroppingTheMeasuredReadingKeepsEveryOtherLine) {
  WriteDeviceFile(kLibro, "S E1 1.500 0.0000\n* nota\n");
  CAlmacenPuntos a;
  a.Cargar(kLibro, kPuntos);
  ASSERT_EQ(a.GuardarLectura(Lectura(7, 50, 100, 10, 1.5, "M")), ALMACEN_CORRECTO);
  ASSERT_EQ(a.GuardarLectura(Lectura(7, 60, 100, 12, 1.2, "M")), ALMACEN_CORRECTO);
  // Takes the position of the record, since both readings have the number 7. The station is record
  // 0 and the note is no record, so 1 is the first reading, on the third line; the second reading
  // then becomes record 1.
  ASSERT_TRUE(a.QuitarLectura(1));
  EXPECT_EQ(ReadDeviceFile(kLibro),
            "S E1 1.500 0.0000\n* nota\nP 7 60.0000 100.0000 12.000 1.200 M\n");
  ASSERT_EQ(a.Lecturas().ObtenerNumElementos(), 2);
  EXPECT_EQ(a.Lecturas().ConsultarElementoExistente(1)->numeroRegistro, 1);
  // A field book changed behind the store's back is not cut: the record is no longer it.
  WriteDeviceFile(kLibro, "S E1 1.500 0.0000\nP 9 1.0000 1.0000 1.000 1.000 Z\n");
  // The store still holds P 7 as record 1 while the file now has P 9 there; the mismatch makes it
  // refuse rather than delete a line it did not read.
  EXPECT_FALSE(a.QuitarLectura(1));
  EXPECT_EQ(ReadDeviceFile(kLibro), "S E1 1.500 0.0000\nP 9 1.0000 1.0000 1.000 1.000 Z\n");
}

TEST_F(AlmacenPuntosTest, ProfileModeChainsThePointsOfItsCode) {
  WriteDeviceFile(kPuntos,
                  "1 0.000 0.000 10.000 perf1 \n2 100.000 100.000 0.000 OTRO \n3 3.000 4.000 11.000 PERF1 \n");
  WriteDeviceFile(kLibro, "");
  WriteDeviceFile("\\obra\\perf1.lon", "");
  CAlmacenPuntos a;
  a.Cargar(kLibro, kPuntos);
  // The code is matched without regard to case, so points 1 and 3 form the sequence and OTRO is
  // left out. From 0, 0 to 3, 4 the distance is 5; the change of height from 10 to 11 does not
  // count.
  a.ActivarPerfil("PERF1", "\\obra\\perf1.lon");
  ASSERT_EQ(a.SecuenciaPerfil().ObtenerNumElementos(), 2);
  EXPECT_DOUBLE_EQ(a.SecuenciaPerfil().ConsultarElementoExistente(1)->distancia, 5.0);
  int almacenado = 0;
  ASSERT_EQ(a.GuardarPunto(Punto("4", 9.0, 12.0, 12.5, "PERF1"), &almacenado), ALMACEN_CORRECTO);
  // Distances add up along the sequence: 5, then 10 from 3, 4 to 9, 12, gives 15. Storing the
  // point also updates the .lon file.
  EXPECT_DOUBLE_EQ(a.SecuenciaPerfil().ConsultarElementoExistente(2)->distancia, 15.0);
  const std::string lon = ReadDeviceFile("\\obra\\perf1.lon");
  EXPECT_NE(lon.find("15.000"), std::string::npos) << lon;
  EXPECT_NE(lon.find("12.5"), std::string::npos) << lon;

  CVectorBloques<RegPuntoPerfil> vacia(128);
  RegPkValor v{};
  // An empty sequence has no point to measure from: the pk is 0 and the value is the height passed
  // in.
  CalcularPkValorPerfil(&vacia, 5, 5, 7, &v);
  EXPECT_EQ(v.pk, 0.0);
  EXPECT_EQ(v.valor, 7.0);
  // The order is by pk first and by value only between equal pks: p1 comes after p3, 1.0 against
  // 0.5, although its value 2.0 is the smaller.
  RegPkValor p1{1.0, 2.0, ""}, p2{1.0, 3.0, ""}, p3{0.5, 9.0, ""};
  EXPECT_LT(CompararPkValorPerfil(&p1, &p2), 0);
  EXPECT_GT(CompararPkValorPerfil(&p1, &p3), 0);
  EXPECT_EQ(CompararPkValorPerfil(&p1, &p1), 0);
}

}  // namespace
