// The reference calculation screen against the test driver: a reference recorded near 400
// checked near 0 shows the drift the short way round, found at the same station named in
// another case; a reference that cannot be written and a garbled file are no reference.
#include "collection/DlgCalculoReferencias.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "core/Rutas.h"
#include "resources/dialogos/CalculoReferencias.h"
#include "tests/collection/PruebasTomaDatos.h"
#include "tests/support/faulty_files.h"

namespace {

using testsupport::ScriptedUser;

// Plays a surveyor's taps against the reference screen and checks what the reference file holds
// afterwards. ScriptedUser runs its script while DoModal handles the screen on the test's own
// thread, so the captured results are read only after Finish. The fixture's driver state supplies
// the angle being read and records the circle setting sent back. The file is two lines, station
// name and angle, and the project folder must be set before a screen opens.
constexpr const char* kRef = "\\obra\\ref.dat";

class DlgCalculoReferenciasTest : public pruebas::TomaDatosTest {
 protected:
  void SetUp() override {
    TomaDatosTest::SetUp();
    estado_ = AbrirDriverPrueba();
    ASSERT_NE(estado_, nullptr);
    CreateDirectory("\\obra");
    std::strcpy(g_CarpetaProyecto, "\\obra\\");
  }
  // The folder global outlives the test, so it is emptied before the base fixture takes down the
  // rest.
  void TearDown() override {
    g_CarpetaProyecto[0] = '\0';
    TomaDatosTest::TearDown();
  }
  void Angulo(double hz) {
    estado_->fija = LecturaPrueba{1, hz, 100.0, 0.0};
    estado_->numAngulares = 0;
  }
  // The control is looked up from the script, but its state is read on the screen's thread.
  static bool Habilitado(ScriptedUser& u, int id) {
    bool habilitado = false;
    HWND control = u.Control(id);
    u.OnUi([&] { habilitado = IsWindowEnabled(control) != FALSE; });
    return habilitado;
  }
  EstadoPruebaDriver* estado_ = nullptr;
};

TEST_F(DlgCalculoReferenciasTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_CALCULO_REFERENCIAS,
      {IDC_CR_ORIGEN, IDC_CR_COMPROBAR, IDC_CR_ORIENTAR, IDC_CR_VALOR_ORIGEN,
       IDC_CR_VALOR_COMPROBACION, IDC_CR_DIFERENCIA, IDC_CR_ETIQUETA_ORIGEN,
       IDC_CR_ETIQUETA_COMPROBACION, IDC_CR_ETIQUETA_DIFERENCIA, IDC_CR_LECTURA}));
}

TEST_F(DlgCalculoReferenciasTest, DriftAcrossZeroIsTheShortWayAndOrientarSetsTheCircle) {
  std::strcpy(g_NombreEstacion, "B1");
  // The file starts with another station's reference, which must not show for B1: the wait for a
  // non-empty origin below depends on the field starting blank.
  WriteDeviceFile(kRef, "OTRA\n5.0000\n");
  CDlgCalculoReferencias origen;
  ScriptedUser user;
  std::string valorOrigen;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CALCULO_REFERENCIAS);
    u.OnUi([&] { Angulo(399.999); });
    u.Tap(u.Control(IDC_CR_ORIGEN));
    u.WaitFor([&] { return !u.Text(IDC_CR_VALOR_ORIGEN).empty(); }, "the origin shown");
    valorOrigen = u.Text(IDC_CR_VALOR_ORIGEN);
    u.TapAt(240 - 18, 10);
  });
  EXPECT_EQ(origen.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(valorOrigen, "399.9990");
  EXPECT_EQ(ReadDeviceFile(kRef), "B1\n399.9990\n");  // the other station's is replaced

  // The lower-case name must still find the reference stored under B1.
  std::strcpy(g_NombreEstacion, "b1");
  CDlgCalculoReferencias comprobacion;
  ScriptedUser user2;
  std::string alAbrir, diferencia;
  // Both flags start at the opposite of what is expected, so a script that stops early cannot
  // pass.
  bool orientarAntes = true, orientarDespues = false;
  user2.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CALCULO_REFERENCIAS);
    alAbrir = u.Text(IDC_CR_VALOR_ORIGEN);
    orientarAntes = Habilitado(u, IDC_CR_ORIENTAR);
    // 0.001 - 399.999 is -399.998; adding a full circle of 400 gives the 0.0020 expected below.
    u.OnUi([&] { Angulo(0.001); });
    u.Tap(u.Control(IDC_CR_COMPROBAR));
    u.WaitFor([&] { return !u.Text(IDC_CR_DIFERENCIA).empty(); }, "the drift shown");
    diferencia = u.Text(IDC_CR_DIFERENCIA);
    orientarDespues = Habilitado(u, IDC_CR_ORIENTAR);
    u.SavePng("calculo_referencias.png");
    u.Tap(u.Control(IDC_CR_ORIENTAR));
    u.WaitFor([&] { return LlamadasPrueba(estado_, kEntradaOrientaAparato) > 0; }, "the circle set");
    u.TapAt(240 - 18, 10);
  });
  EXPECT_EQ(comprobacion.DoModal(), IDOK);
  ASSERT_TRUE(user2.Finish());
  EXPECT_EQ(alAbrir, "399.9990");
  EXPECT_FALSE(orientarAntes);
  EXPECT_EQ(diferencia, "0.0020");
  EXPECT_TRUE(orientarDespues);
  // The circle receives the stored reference, not the 0.001 just read.
  EXPECT_NEAR(estado_->reales[0], 399.999, 1e-9);
}

TEST_F(DlgCalculoReferenciasTest, AReferenceThatCannotBeWrittenOrReadIsNone) {
  std::strcpy(g_NombreEstacion, "B1");
  // The station matches here, so only the unreadable angle can rule the reference out.
  WriteDeviceFile(kRef, "B1\nabc\n");
  CDlgCalculoReferencias pantalla;
  ScriptedUser user;
  std::string caja, origen, diferencia;
  bool orientar = true;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CALCULO_REFERENCIAS);
    origen = u.Text(IDC_CR_VALOR_ORIGEN);
    u.OnUi([&] { Angulo(12.5); });
    u.Tap(u.Control(IDC_CR_COMPROBAR));
    // The expected outcome is that nothing appears, which leaves no condition to wait for, hence
    // the fixed pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    diferencia = u.Text(IDC_CR_DIFERENCIA);
    orientar = Habilitado(u, IDC_CR_ORIENTAR);
    {
      // The fault lasts until this block ends, so the box must be answered inside it.
      testsupport::FaultyFiles fallos;
      fallos.FailRenames();
      u.Tap(u.Control(IDC_CR_ORIGEN));
      caja = u.AnswerBox(IDOK);
    }
    u.TapAt(240 - 18, 10);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(origen, "");
  EXPECT_EQ(diferencia, "");
  EXPECT_FALSE(orientar);
  EXPECT_EQ(caja, ObtenerMensaje(2, 6, 93));
  // A failed rename leaves the previous contents as they were.
  EXPECT_EQ(ReadDeviceFile(kRef), "B1\nabc\n");
}

}  // namespace
