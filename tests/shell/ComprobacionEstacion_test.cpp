// The station check of the measuring commands, table-driven over project, station, the
// orientation screen's answer and the coordinates demand, with the boxes in their order;
// the station record at the 1 mm and 0.0001 gon boundaries and on a field book that
// cannot be opened or written; the main window's title.
#include "shell/ComprobacionEstacion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "collection/EntradasRecogida.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "project/FicheroLecturas.h"
#include "project/Proyecto.h"
#include "shell/DlgMenuPrincipal.h"
#include "tests/shell/ShellPrueba.h"
#include "tests/support/device_fixture.h"
#include "tests/support/faulty_files.h"

namespace {

// The project and its field book share the folder that SetUp creates, and a row that names a book
// expects ComprobarEstacion to hand back a path containing obra.lea.
constexpr const char* kObra = "\\obra\\obra.prj";
constexpr const char* kLibro = "\\obra\\obra.lea";
// The last station record is followed by a point, so finding station E1 means looking back past
// other lines. The text ends with a line break, so an appended record, which brings its own
// leading break, leaves a blank line between.
constexpr const char* kLibroE1 = "S E1 1.500 10.0000\nP 1 100.0000 100.0000 10.000 1.500 X\n";

// The orientation screen's answer and how often it was opened; an accepted set-up is E9
// at 1.6 m with 12.3456 gon, with or without coordinates.
int g_respuestaOrientacion = 2;
int g_orientacionConCoordenadas = 0;
// Counts openings, so a test can tell a refusal made before the screen from one made after it.
// SetUp and each table row set it back to 0.
int g_orientaciones = 0;
// Stands in for the orientation screen. Only answer 1 fills in a station; with 2 or -2000 the
// globals stay as they were, as after a cancelled screen.
int Orientar() {
  ++g_orientaciones;
  if (g_respuestaOrientacion == 1) {
    std::strcpy(g_NombreEstacion, "E9");
    g_AlturaInstrumento = 1.6;
    g_CorreccionOrientacion = 12.3456;
    g_CoordenadasEstacion = {500, 600, 70};
    g_EstacionOrientada = g_orientacionConCoordenadas;
    // Marks the set-up as not yet recorded. RegistrarEstacionEnLecturas writes nothing while this
    // is 0, so without it the accepted rows would find no E9 record.
    g_EstacionNueva = 1;
  }
  return g_respuestaOrientacion;
}

// Clears the current station, the data-collection copy and the four flags together, because all of
// them are globals that would otherwise carry over into the next row or test.
void LimpiarEstacion() {
  g_NombreEstacion[0] = g_NombreEstacionLecturas[0] = '\0';
  g_AlturaInstrumento = g_AlturaInstrumentoLecturas = 0.0;
  g_CorreccionOrientacion = g_CorreccionOrientacionLecturas = 0.0;
  g_CoordenadasEstacion = g_CoordenadasEstacionLecturas = RegPunto3D{0, 0, 0};
  g_EstacionOrientada = g_EstacionNueva = g_EstacionLecturasValida = g_EstacionEstablecida = 0;
}

class ComprobacionEstacionTest : public testsupport::DeviceTest {
 protected:
  // The message folder is set before anything asks for a text, and the folder \obra is made before
  // CrearProyecto puts the project file in it.
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, platform::kProgramFolderDevicePath);
    std::strcpy(g_CarpetaPrograma, platform::kProgramFolderDevicePath);
    LimpiarEstacion();
    g_orientaciones = 0;
    FijarPantallaOrientacion(&Orientar);
    CreateDirectory("\\obra");
    ASSERT_EQ(CrearProyecto(kObra, PROYECTO_ZQ), 1);
    std::strcpy(g_RutaProyecto, kObra);
  }
  void TearDown() override {
    FijarPantallaOrientacion(nullptr);
    g_RutaProyecto[0] = '\0';
    LimpiarEstacion();
    DeviceTest::TearDown();
  }
  // Writes the file first and then names it in the project as its field book; on its own, the file
  // on the device would not make it the project's book.
  void ConLibro(const char* contenido) {
    WriteDeviceFile(kLibro, contenido);
    ASSERT_EQ(AsignarComponenteProyecto(kLibro, COMPONENTE_LECTURAS), 1);
  }
  // Sets the current station only and leaves the data-collection copy alone. The coordinates are
  // filled in even when coordenadas is 0, so the flag alone says whether the station has them.
  static void Estacion(const char* nombre, double altura, double orientacion, int coordenadas) {
    std::strcpy(g_NombreEstacion, nombre);
    g_AlturaInstrumento = altura;
    g_CorreccionOrientacion = orientacion;
    g_CoordenadasEstacion = {1000, 2000, 100};
    g_EstacionOrientada = coordenadas;
    g_EstacionNueva = 1;
  }
  // Takes the boxes shown since the last call, in order, and so also empties the list for the next
  // check.
  std::vector<std::string> Textos() {
    std::vector<std::string> textos;
    for (const auto& caja : TakeBoxes()) textos.push_back(caja.text);
    return textos;
  }
  static std::string M(int grupo, int indice) { return ObtenerMensaje(2, grupo, indice); }
};

TEST_F(ComprobacionEstacionTest, EachRefusalShowsItsBoxInOrderAndOpensNothingMore) {
  struct Caso {
    const char* nombre;
    const char* libro;       // null: the project names no field book
    const char* estacion;    // "" no station set; else E1 at 1.5 m, 10 gon
    int coordenadas;         // the set station (or the accepted set-up) has coordinates
    int respuesta;           // the orientation screen's result
    int exigir;              // exigirCoordenadas
    int resultado;
    std::vector<std::pair<int, int>> cajas;  // (group, index) of EST.MSG, in order
    int orientaciones;
    const char* libroDespues;  // null: as before
  };
  // The expected book after the accepted set-up: height 1.6 is written as 1.600 and orientation as
  // 12.3456. It must outlive the table, whose rows keep pointers into it.
  const std::string conE9 = std::string(kLibroE1) + "\nS E9 1.600 12.3456\n";
  // The rows fix the order of the checks. A missing field book refuses before the orientation
  // screen is opened, and even with a station set. An accepted set-up without coordinates is still
  // recorded when they are demanded: the call gives 0, yet the book ends with the E9 record.
  // Station e1 in the book matches E1, so case does not count.
  const Caso casos[] = {
      {"no field book", nullptr, "", 0, 1, 1, 0, {{8, 37}}, 0, nullptr},
      {"no field book, station set", nullptr, "E1", 1, 1, 0, 0, {{8, 37}}, 0, nullptr},
      {"orientation cancelled", kLibroE1, "", 0, 2, 0, 0, {{7, 7}}, 1, nullptr},
      {"orientation abandoned", kLibroE1, "", 0, -2000, 0, 0, {{7, 7}}, 1, nullptr},
      {"orientation accepted", kLibroE1, "", 1, 1, 1, 1, {{7, 7}}, 1, conE9.c_str()},
      {"accepted without coordinates, demanded", kLibroE1, "", 0, 1, 1, 0, {{7, 7}, {7, 90}}, 1,
       conE9.c_str()},
      {"accepted without coordinates, not demanded", kLibroE1, "", 0, 1, 0, 1, {{7, 7}}, 1,
       conE9.c_str()},
      {"last station another", "S E2 1.500 0.0000\n", "E1", 1, 1, 1, 0, {{7, 8}}, 0, nullptr},
      {"no station record at all", "P 1 1 1 1 1 X\n", "E1", 1, 1, 0, 0, {{7, 8}}, 0, nullptr},
      {"last station other case", "S e1 1.500 10.0000\n", "E1", 1, 1, 1, 1, {}, 0, nullptr},
      {"coordinates missing, demanded", kLibroE1, "E1", 0, 1, 1, 0, {{7, 90}}, 0, nullptr},
      {"coordinates missing, not demanded", kLibroE1, "E1", 0, 1, 0, 1, {}, 0, nullptr},
      {"station with coordinates", kLibroE1, "E1", 1, 1, 1, 1, {}, 0, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Making the project anew drops the field book the previous row assigned, and deleting the
    // file removes its records, so a row with a null book really has none.
    ASSERT_EQ(CrearProyecto(kObra, PROYECTO_ZQ), 1);
    DeleteFile(kLibro);
    if (c.libro) ConLibro(c.libro);
    LimpiarEstacion();
    if (c.estacion[0]) Estacion(c.estacion, 1.5, 10.0, c.coordenadas);
    g_respuestaOrientacion = c.respuesta;
    g_orientacionConCoordenadas = c.coordenadas;
    g_orientaciones = 0;
    TakeBoxes();
    // The marker text shows that the path is written in both outcomes: emptied when the project
    // has no field book, filled otherwise, even if the station is then refused.
    char ruta[TAM_RUTA] = "sin tocar";
    EXPECT_EQ(ComprobarEstacion(ruta, c.exigir), c.resultado);
    std::vector<std::string> esperadas;
    for (auto [grupo, indice] : c.cajas) esperadas.push_back(M(grupo, indice));
    EXPECT_EQ(Textos(), esperadas);
    EXPECT_EQ(g_orientaciones, c.orientaciones);
    if (c.libro) {
      EXPECT_NE(std::string(ruta).find("obra.lea"), std::string::npos) << ruta;
      // Compares the whole content, so a refusal that left a stray record or line break in the
      // book would fail here.
      EXPECT_EQ(ReadDeviceFile(kLibro), c.libroDespues ? c.libroDespues : c.libro);
    } else {
      EXPECT_STREQ(ruta, "");
    }
  }
}

// Comparing boxes with M() cannot reveal a missing message, as both sides would give the same
// substitute text. Here the texts themselves are checked, along with the icon: an error for a
// station that differs from the book's last, a warning for a project without a book.
TEST_F(ComprobacionEstacionTest, TheBoxesAreTheirOwnKindAndNotCatalogueMisses) {
  ConLibro("S E2 1.500 0.0000\n");
  char ruta[TAM_RUTA];
  Estacion("E1", 1.5, 0, 1);
  ASSERT_EQ(ComprobarEstacion(ruta, 0), 0);
  auto cajas = TakeBoxes();
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_EQ(cajas[0].type & MB_ICONMASK, MB_ICONERROR);
  EXPECT_EQ(cajas[0].text.find("not found"), std::string::npos) << cajas[0].text;
  ASSERT_EQ(CrearProyecto(kObra, PROYECTO_ZQ), 1);
  ASSERT_EQ(ComprobarEstacion(ruta, 0), 0);
  cajas = TakeBoxes();
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_EQ(cajas[0].type & MB_ICONMASK, MB_ICONWARNING);
  for (auto [grupo, indice] : {std::pair{8, 37}, {7, 4}, {7, 5}, {7, 7}, {7, 8}, {7, 90}, {10, 55}})
    EXPECT_NE(M(grupo, indice), "(sin uso)") << grupo << "," << indice;
  EXPECT_TRUE(TakeBoxes().empty());
}

// Traces both limits from 1.500 m and 10.0000 gon. A height 0.0005 m off counts as the same
// station and 0.001 m off as a new one; an orientation 0.0001 gon off is the same and 0.0002 gon
// off is new.
TEST_F(ComprobacionEstacionTest, TheStationIsWrittenOnlyWhenNameHeightOrOrientationDiffer) {
  struct Caso {
    const char* nombre;
    double altura;
    double orientacion;
    bool anade;
  };
  // The field book's last station: E1 at 1.500 m with 10.0000 gon.
  const Caso casos[] = {
      {"E1", 1.5, 10.0, false},      {"e1", 1.5, 10.0, false},
      {"E1", 1.5005, 10.0, false},   {"E1", 1.4995, 10.0, false},
      {"E1", 1.501, 10.0, true},     {"E1", 1.499, 10.0, true},
      {"E1", 1.5, 10.0001, false},   {"E1", 1.5, 9.9999, false},
      {"E1", 1.5, 10.0002, true},    {"E2", 1.5, 10.0, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.nombre) + " " + std::to_string(c.altura) + " " +
                 std::to_string(c.orientacion));
    WriteDeviceFile(kLibro, kLibroE1);
    // With the copy emptied first, the checks below prove it was filled by this call, also in the
    // rows that add no record.
    LimpiarEstacion();
    Estacion(c.nombre, c.altura, c.orientacion, 1);
    RegistrarEstacionEnLecturas(kLibro, 1);
    char linea[80];
    // Height takes three decimals and orientation four, so the 1.501 row gives "S E1 1.501
    // 10.0000".
    std::snprintf(linea, sizeof linea, "\nS %s %0.3lf %0.4lf\n", c.nombre, c.altura, c.orientacion);
    EXPECT_EQ(ReadDeviceFile(kLibro), std::string(kLibroE1) + (c.anade ? linea : ""));
    // Either way the data-collection copy is the current station.
    EXPECT_STREQ(g_NombreEstacionLecturas, c.nombre);
    EXPECT_DOUBLE_EQ(g_AlturaInstrumentoLecturas, c.altura);
    EXPECT_DOUBLE_EQ(g_CorreccionOrientacionLecturas, c.orientacion);
    EXPECT_DOUBLE_EQ(g_CoordenadasEstacionLecturas.Y, 2000.0);
    EXPECT_EQ(g_EstacionLecturasValida, 1);
    EXPECT_EQ(g_EstacionEstablecida, 1);
  }
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ComprobacionEstacionTest, WithoutANewSetUpOrAFieldBookNothingIsTouched) {
  // Either value at 0 is enough to stop the call: first no new set-up with recording asked for,
  // then a new set-up with recording not asked for.
  for (auto [nueva, registrar] : {std::pair{0, 1}, {1, 0}}) {
    WriteDeviceFile(kLibro, "");
    LimpiarEstacion();
    Estacion("E5", 1.5, 0, 1);
    g_EstacionNueva = nueva;
    RegistrarEstacionEnLecturas(kLibro, registrar);
    EXPECT_EQ(ReadDeviceFile(kLibro), "");
    EXPECT_STREQ(g_NombreEstacionLecturas, "");
    EXPECT_EQ(g_EstacionLecturasValida, 0);
    EXPECT_EQ(g_EstacionEstablecida, 0);
  }
}

TEST_F(ComprobacionEstacionTest, AFieldBookThatCannotBeOpenedOrWrittenKeepsTheOldCopy) {
  // A missing field book is made; one line without an end gets the record on its own line.
  Estacion("E5", 1.25, 3.5, 1);
  RegistrarEstacionEnLecturas("\\obra\\nuevo.lea", 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\nuevo.lea"), "\nS E5 1.250 3.5000\n");
  WriteDeviceFile(kLibro, "P 1 1 1 1 1 X");
  LimpiarEstacion();
  Estacion("E5", 1.25, 3.5, 1);
  RegistrarEstacionEnLecturas(kLibro, 1);
  // The record's leading line break ends the unfinished point line; without it the station would
  // run on from the X and be lost as a record.
  EXPECT_EQ(ReadDeviceFile(kLibro), "P 1 1 1 1 1 X\nS E5 1.250 3.5000\n");
  EXPECT_TRUE(TakeBoxes().empty());

  LimpiarEstacion();
  Estacion("E6", 1.25, 3.5, 1);
  // A missing file is created but a missing folder is not, so opening fails, box 7,4 appears and
  // the copy stays empty.
  RegistrarEstacionEnLecturas("\\no hay\\obra.lea", 1);
  EXPECT_EQ(Textos(), std::vector<std::string>{M(7, 4)});
  EXPECT_EQ(g_EstacionLecturasValida, 0);
  EXPECT_STREQ(g_NombreEstacionLecturas, "");

  WriteDeviceFile(kLibro, kLibroE1);
  {
    // The block limits the write faults to this one call. Station E6 is still pending after the
    // failed opening, so it needs no new set-up, and the book must come back without a partial
    // record.
    testsupport::FaultyFiles fallos;
    fallos.FailWritesAfter(5);
    RegistrarEstacionEnLecturas(kLibro, 1);
  }
  EXPECT_EQ(Textos(), std::vector<std::string>{M(7, 5)});
  EXPECT_EQ(ReadDeviceFile(kLibro), kLibroE1);
  EXPECT_EQ(g_EstacionLecturasValida, 0);
  EXPECT_EQ(g_EstacionEstablecida, 0);
  EXPECT_STREQ(g_NombreEstacionLecturas, "");
}

// Only the last extension goes: autovia.a7.prj gives autovia.a7. With no project the result is 0
// and the buffer is emptied, not left with the earlier name.
TEST_F(ComprobacionEstacionTest, TheProjectNameIsTheFileNameWithoutFolderOrExtension) {
  char nombre[TAM_RUTA] = "x";
  std::strcpy(g_RutaProyecto, "\\Storage Card\\obras\\autovia.a7.prj");
  EXPECT_EQ(ObtenerNombreProyecto(nombre), 1);
  EXPECT_STREQ(nombre, "autovia.a7");
  g_RutaProyecto[0] = '\0';
  EXPECT_EQ(ObtenerNombreProyecto(nombre), 0);
  EXPECT_STREQ(nombre, "");
}

class TituloPrincipalTest : public pruebas_shell::PantallaProgramaTest {
 protected:
  void TearDown() override {
    g_RutaProyecto[0] = g_NombreEstacion[0] = '\0';
    PantallaProgramaTest::TearDown();
  }
};

// Covers three states in turn: without a project the title stays even though a station is set,
// with a project alone it shows the project, and with both it follows message 10,55, project
// first.
TEST_F(TituloPrincipalTest, TheTitleNamesProjectAndStationAndStaysWithoutAProject) {
  CDlgMenuPrincipal ventana(nullptr);
  ventana.EstablecerTitulo("OrvZQ 1.0");
  g_RutaProyecto[0] = '\0';
  std::strcpy(g_NombreEstacion, "E1");
  ActualizarTituloPrincipal(&ventana);
  EXPECT_STREQ(ventana.Titulo(), "OrvZQ 1.0");

  std::strcpy(g_RutaProyecto, "\\obra\\tunel.prj");
  g_NombreEstacion[0] = '\0';
  ActualizarTituloPrincipal(&ventana);
  EXPECT_STREQ(ventana.Titulo(), "OrvZQ - tunel");

  std::strcpy(g_NombreEstacion, "B12");
  ActualizarTituloPrincipal(&ventana);
  char esperado[256];
  std::snprintf(esperado, sizeof esperado, ObtenerMensaje(2, 10, 55), "tunel", "B12");
  EXPECT_STREQ(ventana.Titulo(), esperado);
  // If the message had no place for the station, both titles would still agree, so the name is
  // looked for separately.
  EXPECT_NE(std::string(esperado).find("B12"), std::string::npos);
}

}  // namespace
