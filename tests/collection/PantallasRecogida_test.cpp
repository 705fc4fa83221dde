// The entries that the start-up's data-collection install fills, reached as their callers
// reach them: each opens the real screen, Cancel hands nothing back and OK hands back what
// the user typed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "collection/EditoresLecturas.h"
#include "collection/EntradasRecogida.h"
#include "collection/EntradasTomaDatos.h"
#include "core/CalculosTopograficos.h"
#include "core/Unidades.h"
#include "instrument/ConfiguracionVentana.h"
#include "instrument/DlgBaseSimple.h"
#include "resources/dialogos/AlturaJalon.h"
#include "resources/dialogos/LecturasLevantamiento.h"
#include "resources/dialogos/PuntoDesplazado.h"
#include "setup/pantallas/PantallasExternas.h"
#include "tests/collection/PruebasTomaDatos.h"
#include "tests/support/device_fixture.h"
#include "tests/tools/PruebasHerramientas.h"
#include "tools/tablas/EntradasTablas.h"

namespace {

using namespace pruebas_herramientas;
using testsupport::ScriptedUser;

constexpr const char* kLibro = "\\obra\\obra.lea";
// Record 5 of the fixture book is the point reading "P 5 50.0000 98.0000 20.000 1.800 MURO I".
constexpr int kRegistroPunto = 5;

std::string Libro() { return testsupport::ReadFixture("lecturas/dos_estaciones.lea"); }

// The screens run with the instrument fixture in manual mode, as the data-collection
// screens that open them do.
class PantallasRecogidaTest : public pruebas::TomaDatosTest {
 protected:
  // The unit, the prism height and the keyboard setting are globals, so their values are saved
  // before the tests change them. The entries are installed last, on a prepared book and
  // configuration.
  void SetUp() override {
    TomaDatosTest::SetUp();
    RestablecerConfiguracionVentana();
    tecladoSimple_ = g_TecladoAlFocoSimple;
    g_TecladoAlFocoSimple = 0;  // the scripted user types into the fields
    unidad_ = g_UnidadAngular;
    altura_ = g_AlturaPrisma;
    g_UnidadAngular = UNIDAD_GONS;
    WriteDeviceFile(kLibro, Libro());
    InstalarPantallasRecogida();
  }
  void TearDown() override {
    // The installed entries outlive a test, so they are cleared here; otherwise a later test could
    // still reach these screens.
    FijarEditorLecturaPunto(nullptr);
    FijarEditorLecturaEstacion(nullptr);
    FijarPantallaOrientacion(nullptr);
    FijarPantallaPuntoDesplazado(nullptr);
    FijarPantallaEdicionLevantamiento(nullptr);
    FijarPantallaEdicionLecturas(nullptr);
    FijarPantallaAlturaJalon(nullptr);
    g_UnidadAngular = unidad_;
    g_AlturaPrisma = altura_;
    g_TecladoAlFocoSimple = tecladoSimple_;
    TomaDatosTest::TearDown();
  }
  int unidad_ = 0;
  double altura_ = 0.0;
  int tecladoSimple_ = 0;
};

// The same reading goes through the entry twice: first cancelled after typing, then accepted, with
// the result starting from the same marker values.
TEST_F(PantallasRecogidaTest, TheOffsetPointEntryRunsTheScreenOnTheReading) {
  RegLectura lectura;
  LimpiarLectura(&lectura);
  lectura.tipo = TIPO_LECTURA_PUNTO;
  std::strcpy(lectura.nombre, "2");
  lectura.hz = 50.0;
  lectura.v = 100.0;
  lectura.distancia = 10.0;
  lectura.alturaPrisma = 1.5;
  // Values the screen would not give by itself, so that the comparison after Cancel shows any
  // field that was written.
  const RegPuntoDesplazado previo{-7.0, -7.0, -7.0};

  RegPuntoDesplazado resultado = previo;
  ScriptedUser cancela;
  std::string infoAngulo, infoDesnivel;
  cancela.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_PUNTO_DESPLAZADO);
    infoAngulo = u.Text(IDC_PD_INFO_ANGULO);
    infoDesnivel = u.Text(IDC_PD_INFO_DESNIVEL);
    // Something is typed before Cancel, so that there is a value to throw away.
    Poner(u, IDC_PD_INC_DISTANCIA, "2.000");
    Cancelar(u);
  });
  EXPECT_NE(EjecutarPuntoDesplazado(&lectura, &resultado), 1);
  ASSERT_TRUE(cancela.Finish());
  EXPECT_NE(infoAngulo.find("50.0000"), std::string::npos) << infoAngulo;
  // A level sight: the height difference is a rounding error either side of zero.
  EXPECT_NE(infoDesnivel.find(": 0.000"), std::string::npos) << infoDesnivel;
  EXPECT_EQ(std::memcmp(&resultado, &previo, sizeof previo), 0);

  ScriptedUser acepta;
  acepta.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_PUNTO_DESPLAZADO);
    Poner(u, IDC_PD_INC_DISTANCIA, "2.000");
    Poner(u, IDC_PD_INC_DESNIVEL, "-0.300");
    Poner(u, IDC_PD_ANGULO, "460");  // one turn past 60 gons: handed back normalised
    Aceptar(u);
  });
  EXPECT_EQ(EjecutarPuntoDesplazado(&lectura, &resultado), 1);
  ASSERT_TRUE(acepta.Finish());
  EXPECT_DOUBLE_EQ(resultado.incrementoDistancia, 2.0);
  EXPECT_DOUBLE_EQ(resultado.incrementoDesnivel, -0.3);
  // The typed 460 gons come back as 460 - 400 = 60, compared with a tolerance because the angle
  // has been through arithmetic.
  EXPECT_NEAR(resultado.angulo, 60.0, 1e-9);
}

// The station set-up and the data-collection screens reach the same field-book browser
// through their own entries, each starting at the record it names.
TEST_F(PantallasRecogidaTest, BothFieldBookEntriesRunTheBrowserOnTheRecordNamed) {
  // This entry is a pointer that the installation fills, so it is checked before the table below
  // stores it and the loop calls it.
  ASSERT_NE(ObtenerPantallaEdicionLecturas(), nullptr);
  struct Entrada {
    const char* nombre;
    int (*ejecutar)(const char* fichero, int registro);
  } entradas[] = {
      {"station set-up", &EjecutarEdicionLevantamiento},
      {"data collection", ObtenerPantallaEdicionLecturas()},
  };
  for (const Entrada& entrada : entradas) {
    SCOPED_TRACE(entrada.nombre);
    // Each entry gets a fresh book, because the accepted edit of the previous round changed the
    // distance of this very record.
    WriteDeviceFile(kLibro, Libro());
    ScriptedUser cancela;
    std::string nombre;
    cancela.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_EDICION_LEVANTAMIENTO);
      nombre = u.Text(IDC_B_NOMBRE);
      Cancelar(u);
    });
    EXPECT_EQ(entrada.ejecutar(kLibro, kRegistroPunto), IDCANCEL);
    ASSERT_TRUE(cancela.Finish());
    // The name shown proves that the browser opened on the record asked for and not on the first
    // one.
    EXPECT_EQ(nombre, "5");
    EXPECT_EQ(ReadDeviceFile(kLibro), Libro());

    ScriptedUser acepta;
    acepta.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_EDICION_LEVANTAMIENTO);
      Escribir(u, IDC_B_DISTANCIA, "21.5");
      Aceptar(u);
    });
    // OK gives 1 and Cancel gives IDCANCEL, so a caller cannot take any result other than zero for
    // an accepted edit.
    EXPECT_EQ(entrada.ejecutar(kLibro, kRegistroPunto), 1);
    ASSERT_TRUE(acepta.Finish());
    std::string esperado = Libro();
    const std::string viejo = "P 5 50.0000 98.0000 20.000 1.800 MURO I\n";
    // Stops here if the fixture no longer has this line, since replace would throw on a position
    // of npos.
    ASSERT_NE(esperado.find(viejo), std::string::npos);
    esperado.replace(esperado.find(viejo), viejo.size(),
                     "P 5 50.0000 98.0000 21.500 1.800 MURO I\n");
    EXPECT_EQ(ReadDeviceFile(kLibro), esperado);
  }
}

// This entry has no output argument: the height goes straight into g_AlturaPrisma, and the result
// only tells whether that happened, 1 for OK and 0 for Cancel.
TEST_F(PantallasRecogidaTest, ThePoleHeightEntryRunsTheScreenAndSetsTheHeightOnOK) {
  PantallaAlturaJalon pantalla = ObtenerPantallaAlturaJalon();
  ASSERT_NE(pantalla, nullptr);
  g_AlturaPrisma = 1.75;
  ScriptedUser cancela;
  std::string campo;
  cancela.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_ALTURA_JALON);
    campo = u.Text(IDC_AJ_ALTURA);
    // The 3 differs from the starting 1.75, so a height that leaked through Cancel would show.
    Escribir(u, IDC_AJ_ALTURA, "3");
    u.TapControl(IDCANCEL);
  });
  EXPECT_EQ(pantalla(), 0);
  ASSERT_TRUE(cancela.Finish());
  EXPECT_EQ(campo, "1.750");
  EXPECT_DOUBLE_EQ(g_AlturaPrisma, 1.75);

  ScriptedUser acepta;
  acepta.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_ALTURA_JALON);
    Escribir(u, IDC_AJ_ALTURA, "1.8");
    u.TapControl(IDOK);
  });
  EXPECT_EQ(pantalla(), 1);
  ASSERT_TRUE(acepta.Finish());
  EXPECT_DOUBLE_EQ(g_AlturaPrisma, 1.8);
}

}  // namespace
