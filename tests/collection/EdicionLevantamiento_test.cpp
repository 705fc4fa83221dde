// The field-book browser on the fixture book: paging through untouched records writes
// nothing in any angle unit, changes of case or within 0.0001 are no change, a larger one
// rewrites exactly its line, refused values keep the screen and the file, and deleting
// records moves to the first one or ends the browser.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "collection/DlgEdicionLevantamiento.h"
#include "core/Unidades.h"
#include "resources/dialogos/LecturasLevantamiento.h"
#include "tests/support/build_paths.h"
#include "tests/tools/PruebasHerramientas.h"

namespace {

using namespace pruebas_herramientas;

constexpr const char* kLibro = "\\obra\\obra.lea";
// Records count from 0, so the last one is 15. The paging test depends on this number matching the
// fixture, both for its taps and for the position it expects at the end.
constexpr int kRegistros = 16;

// Reads the fixture in binary, so its line ends reach the device copy and the expected text
// unchanged. The tests compare whole files byte for byte and build what they expect by editing
// this string.
std::string Libro() {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/lecturas/dos_estaciones.lea",
                  std::ios::binary);
  std::stringstream contenido;
  contenido << f.rdbuf();
  return contenido.str();
}

class EdicionLevantamientoTest : public PantallaTest {
 protected:
  // The angular unit is a global, so it is saved here and put back in TearDown. Gons let the cases
  // type angles as the book stores them.
  void SetUp() override {
    PantallaTest::SetUp();
    unidad_ = g_UnidadAngular;
    g_UnidadAngular = UNIDAD_GONS;
    WriteDeviceFile(kLibro, Libro());
  }
  void TearDown() override {
    g_UnidadAngular = unidad_;
    PantallaTest::TearDown();
  }
  // Settling after the tap lets the screen finish its work before the script reads it. Where a tap
  // brings up a box, the tests call Tap themselves, answer the box and settle afterwards.
  static void Pulsar(ScriptedUser& u, int id) {
    u.Tap(u.Control(id));
    u.Settle();
  }
  int unidad_ = 0;
};

TEST_F(EdicionLevantamientoTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_EDICION_LEVANTAMIENTO,
      {IDC_ULTIMO, IDC_PRIMERO, IDC_BORRAR_REG, IDC_CANCELAR_REG, IDC_SIGUIENTE, IDC_BUSCAR_REG,
       IDC_ANTERIOR, IDC_B_ALTURA_PRISMA, IDC_B_VALOR1, IDC_B_VALOR2, IDC_B_CODIGO,
       IDC_B_DISTANCIA, IDC_B_NOMBRE, IDC_B_TIPO, IDC_B_TITULO_TIPO, IDC_B_ET_ALTURA_PRISMA,
       IDC_B_ET_VALOR1, IDC_B_ET_VALOR2, IDC_B_ET_CODIGO, IDC_B_ET_DISTANCIA, IDC_B_ET_NOMBRE}));
}

TEST_F(EdicionLevantamientoTest, PagingThroughUntouchedRecordsWritesNothingInAnyUnit) {
  for (int unidad : {UNIDAD_SEXAGESIMAL, UNIDAD_GONS, UNIDAD_RADIANES}) {
    SCOPED_TRACE(unidad);
    g_UnidadAngular = unidad;
    CDlgEdicionLevantamiento pantalla;
    pantalla.EstablecerFichero(kLibro);
    pantalla.EstablecerRegistroActual(0);
    ScriptedUser user;
    bool anteriorAlPrincipio = true, siguienteAlFinal = true;
    std::string tipoEstacion;
    bool distanciaEnEstacion = true;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_EDICION_LEVANTAMIENTO);
      anteriorAlPrincipio = Habilitado(u, IDC_ANTERIOR);
      Pulsar(u, IDC_SIGUIENTE);
      tipoEstacion = u.Text(IDC_B_TIPO);  // record 1 is a station record
      distanciaEnEstacion = Visible(u, IDC_B_DISTANCIA);
      // The tap above went from record 0 to 1, and these 14 go on to 15, where the next button
      // must be off. Four steps back then give 11, which is kRegistros - 5.
      for (int i = 1; i < kRegistros - 1; ++i) Pulsar(u, IDC_SIGUIENTE);
      siguienteAlFinal = Habilitado(u, IDC_SIGUIENTE);
      for (int i = 0; i < 4; ++i) Pulsar(u, IDC_ANTERIOR);
      Aceptar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_FALSE(anteriorAlPrincipio);
    EXPECT_FALSE(siguienteAlFinal);
    EXPECT_EQ(tipoEstacion, "Estacionamiento");
    EXPECT_FALSE(distanciaEnEstacion);
    EXPECT_EQ(pantalla.RegistroActual(), kRegistros - 5);
    // The fields hold rounded text in the current unit. If the screen took the small difference
    // from converting that text back for an edit, paging alone would alter the book.
    EXPECT_EQ(ReadDeviceFile(kLibro), Libro());
  }
}

TEST_F(EdicionLevantamientoTest, OnlyARealChangeRewritesItsLine) {
  // The texts 50.0001 and 50.0002 lie on the two sides of the tolerance around a stored 50.0000.
  // For a station record the first value is a height: 1.6 replaces 1.550 and is written with three
  // decimals as 1.600, while the angle beside it keeps its four.
  struct Caso {
    const char* nombre;
    int registro;
    int campo;
    const char* texto;
    const char* viejo;  // the line that changes; null: the file stays
    const char* nuevo;
  } casos[] = {
      {"case of the name", 2, IDC_B_NOMBRE, "b1", nullptr, nullptr},
      {"case of the code", 2, IDC_B_CODIGO, "visual", nullptr, nullptr},
      {"0.0001 is no change", 5, IDC_B_VALOR1, "50.0001", nullptr, nullptr},
      {"more than 0.0001", 5, IDC_B_VALOR1, "50.0002", "P 5 50.0000 98.0000 20.000 1.800 MURO I",
       "P 5 50.0002 98.0000 20.000 1.800 MURO I"},
      {"a station's height", 1, IDC_B_VALOR1, "1.6", "S E1 1.550 12.3456", "S E1 1.600 12.3456"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // An earlier case may have rewritten a line, so the next one needs a fresh book.
    WriteDeviceFile(kLibro, Libro());
    CDlgEdicionLevantamiento pantalla;
    pantalla.EstablecerFichero(kLibro);
    pantalla.EstablecerRegistroActual(caso.registro);
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_EDICION_LEVANTAMIENTO);
      Escribir(u, caso.campo, caso.texto);
      // Moving on is what stores the edit: the cancel that follows ends the screen with IDCANCEL,
      // yet a changed line is still expected in the file.
      Pulsar(u, IDC_SIGUIENTE);
      Cancelar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    std::string esperado = Libro();
    if (caso.viejo) {
      const std::string viejo = std::string(caso.viejo) + "\n";
      // Stops here if the fixture lacks this line, since replace at npos would throw. The newline
      // in the search text keeps a match from ending partway through a longer line.
      ASSERT_NE(esperado.find(viejo), std::string::npos);
      esperado.replace(esperado.find(viejo), viejo.size(), std::string(caso.nuevo) + "\n");
    }
    EXPECT_EQ(ReadDeviceFile(kLibro), esperado);
  }
}

TEST_F(EdicionLevantamientoTest, ARefusedValueKeepsTheRecordShownAndTheFile) {
  struct Caso {
    int campo;
    const char* texto;
    const char* caja;
  } casos[] = {
      {IDC_B_NOMBRE, "P 5", "blancos"},
      {IDC_B_VALOR1, "5o", "no válido"},
      {IDC_B_VALOR2, "400", "vuelta completa"},
      {IDC_B_DISTANCIA, "-2", "distancia"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto);
    CDlgEdicionLevantamiento pantalla;
    pantalla.EstablecerFichero(kLibro);
    pantalla.EstablecerRegistroActual(5);
    ScriptedUser user;
    std::string caja;
    int foco = 0;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_EDICION_LEVANTAMIENTO);
      Poner(u, caso.campo, caso.texto);
      u.Tap(u.Control(IDC_SIGUIENTE));
      caja = u.AnswerBox(IDOK);
      u.Settle();
      // The focus is read once the box is gone, when it has to be back on the refused field.
      foco = Foco(u);
      Cancelar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_NE(caja.find(caso.caja), std::string::npos) << caja;
    EXPECT_EQ(foco, caso.campo);
    EXPECT_EQ(pantalla.RegistroActual(), 5);
    EXPECT_EQ(ReadDeviceFile(kLibro), Libro());
  }
}

TEST_F(EdicionLevantamientoTest, DeletingShowsTheFirstRecordOrEndsWithTheLastOne) {
  CDlgEdicionLevantamiento pantalla;
  pantalla.EstablecerFichero(kLibro);
  pantalla.EstablecerRegistroActual(12);
  ScriptedUser user;
  std::string pregunta, nombre;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_LEVANTAMIENTO);
    u.Tap(u.Control(IDC_BORRAR_REG));
    pregunta = u.AnswerBox(IDYES);
    u.Settle();
    nombre = u.Text(IDC_B_NOMBRE);
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(pregunta, "Seguro que desea\neliminar el registro?");
  EXPECT_EQ(nombre, "B0");
  std::string esperado = Libro();
  const std::string borrada = "P 20 10.0000 100.0000 15.000 1.700 ARBOL\n";
  esperado.erase(esperado.find(borrada), borrada.size());
  EXPECT_EQ(ReadDeviceFile(kLibro), esperado);

  // The line with the asterisk is not a record: with one point below it both paging buttons are
  // off, and deleting that point leaves the heading in the file.
  const std::string uno = "* solo uno\nP 1 1.0000 100.0000 5.000 1.500 X\n";
  WriteDeviceFile(kLibro, uno);
  CDlgEdicionLevantamiento unico;
  unico.EstablecerFichero(kLibro);
  ScriptedUser otro;
  bool anterior = true, siguiente = true;
  otro.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_LEVANTAMIENTO);
    anterior = Habilitado(u, IDC_ANTERIOR);
    siguiente = Habilitado(u, IDC_SIGUIENTE);
    u.Tap(u.Control(IDC_BORRAR_REG));
    // The script closes nothing after this answer. With no record left, the screen has to end by
    // itself for DoModal to return.
    u.AnswerBox(IDYES);
  });
  EXPECT_EQ(unico.DoModal(), FIN_EDICION_LEVANTAMIENTO);
  ASSERT_TRUE(otro.Finish());
  EXPECT_FALSE(anterior);
  EXPECT_FALSE(siguiente);
  EXPECT_EQ(ReadDeviceFile(kLibro), "* solo uno\n");
}

// The search screen's answer: the record it chose.
int g_buscado = -1;
// Takes the place of the search screen: the index goes back through the pointer, and with this
// return value the browser moves to that record.
int Buscar(const char*, int* indice) {
  *indice = g_buscado;
  return FIN_EDICION_LEVANTAMIENTO;
}

TEST_F(EdicionLevantamientoTest, TheHiddenButtonsGoToTheEndsSearchAndEnd) {
  g_buscado = 12;
  FijarBusquedaElementoLecturas(&Buscar);
  CDlgEdicionLevantamiento pantalla;
  pantalla.EstablecerFichero(kLibro);
  pantalla.EstablecerRegistroActual(3);
  ScriptedUser user;
  std::string ultimo, primero, buscado;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_EDICION_LEVANTAMIENTO);
    auto pulsar = [&](int id) {
      // A hidden button cannot be tapped, so its click is sent as the WM_COMMAND the parent window
      // would get. SendMessage returns after the handler has run.
      u.OnUi([&] { SendMessage(ventana, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); });
      u.Settle();
    };
    pulsar(IDC_ULTIMO);
    ultimo = u.Text(IDC_B_NOMBRE);
    pulsar(IDC_PRIMERO);
    primero = u.Text(IDC_B_NOMBRE);
    pulsar(IDC_BUSCAR_REG);
    buscado = u.Text(IDC_B_NOMBRE);
    pulsar(IDC_CANCELAR_REG);
  });
  EXPECT_EQ(pantalla.DoModal(), FIN_EDICION_LEVANTAMIENTO);
  ASSERT_TRUE(user.Finish());
  FijarBusquedaElementoLecturas(nullptr);
  EXPECT_EQ(ultimo, "REP7");
  EXPECT_EQ(primero, "B0");
  EXPECT_EQ(buscado, "20");
  EXPECT_EQ(ReadDeviceFile(kLibro), Libro());
}

}  // namespace
