// The options screen: the stored values shown ("%0.3lf", the display mode), the checks of
// the tolerances and of the near-mode distance each leaving the screen open with nothing
// stored, in memory too, and the compensator check without the instrument's tilt.
#include "instrument/ajustes/DlgOpciones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/dialogos/Opciones.h"
#include "tests/instrument/AjustesPrueba.h"

namespace {

using pruebas::AjustesTest;
using testsupport::ScriptedUser;

class OpcionesTest : public AjustesTest {
 protected:
  int Ejecutar(const std::function<void(ScriptedUser&, HWND)>& pasos) {
    CDlgOpciones pantalla;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) { pasos(u, u.WaitForTemplate(IDD_OPCIONES)); });
    const int resultado = static_cast<int>(pantalla.DoModal());
    EXPECT_TRUE(user.Finish());
    return resultado;
  }
};

TEST_F(OpcionesTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_OPCIONES,
      {IDC_OPC_GRUPO_CORRECCIONES, IDC_OPC_NIVEL_MAR, IDC_OPC_ESFERICIDAD, IDC_OPC_GRUPO_HABILITAR,
       IDC_OPC_BARRA_ESTADO, IDC_OPC_MODO_FINO, IDC_OPC_COMPENSADORES, IDC_OPC_GRUPO_REPLANTEO,
       IDC_OPC_GRUPO_TOLERANCIAS, IDC_OPC_ETIQUETA_LONGITUDINAL, IDC_OPC_TOLERANCIA_LONGITUDINAL,
       IDC_OPC_ETIQUETA_ANGULAR, IDC_OPC_TOLERANCIA_ANGULAR, IDC_OPC_GRUPO_REPRESENTACION,
       IDC_OPC_MODO_MAPA, IDC_OPC_MODO_BURBUJA, IDC_OPC_ETIQUETA_CERCANO, IDC_OPC_CERCANO,
       IDC_OPC_AVISAR_AZIMUT, IDC_OPC_PROLONGAR_EJE, IDC_OPC_ALMACENAR}));
}

TEST_F(OpcionesTest, TheStoredValuesAreShownAndAnOddDisplayModeIsStoredAsBubble) {
  Configurar([](RegConfiguracion& c) { c.modoRepresentacion = 0; });
  std::string longitudinal, angular, cercano;
  UINT mapa = 9, burbuja = 9, compensadores = 9;
  bool compensadoresHabilitado = true;
  const int resultado = Ejecutar([&](ScriptedUser& u, HWND) {
    longitudinal = u.Text(IDC_OPC_TOLERANCIA_LONGITUDINAL);
    angular = u.Text(IDC_OPC_TOLERANCIA_ANGULAR);
    cercano = u.Text(IDC_OPC_CERCANO);
    mapa = u.Check(IDC_OPC_MODO_MAPA);
    burbuja = u.Check(IDC_OPC_MODO_BURBUJA);
    compensadores = u.Check(IDC_OPC_COMPENSADORES);
    compensadoresHabilitado = Habilitado(u, IDC_OPC_COMPENSADORES);
    u.SavePng("opciones.png");
    Escribir(u, IDC_OPC_TOLERANCIA_ANGULAR, "0");  // 0 is a tolerance
    AceptarBarra(u);
  });
  EXPECT_EQ(resultado, IDOK);
  EXPECT_EQ(longitudinal, "0.010");
  EXPECT_EQ(angular, "0.010");
  EXPECT_EQ(cercano, "2.000");
  EXPECT_EQ(mapa, 0u);
  EXPECT_EQ(burbuja, 1u);
  // No driver bound, so no tilt: the check cannot be changed and is stored as shown.
  EXPECT_FALSE(compensadoresHabilitado);
  EXPECT_EQ(compensadores, 0u);
  const RegConfiguracion c = Leida();
  EXPECT_EQ(c.modoRepresentacion, MODO_BURBUJA);
  EXPECT_EQ(c.toleranciaTransversal, 0.0);
  EXPECT_EQ(c.controlCompensador, 0);
}

TEST_F(OpcionesTest, EachValueThatFailsItsCheckKeepsTheScreenOpenAndStoresNothing) {
  struct Caso {
    int campo;
    const char* texto;
    std::string caja;
  } casos[] = {
      {IDC_OPC_TOLERANCIA_LONGITUDINAL, "-0.001", Mensaje(9, 16)},
      {IDC_OPC_TOLERANCIA_ANGULAR, "", Mensaje(9, 19)},
      {IDC_OPC_TOLERANCIA_ANGULAR, "1,5", Mensaje(9, 20)},
      {IDC_OPC_CERCANO, "-2", Mensaje(9, 16)},
      {IDC_OPC_CERCANO, "cerca", Mensaje(9, 20)},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto);
    const std::string fichero = Fichero();
    const std::string memoria = Memoria();
    std::string caja;
    bool abierta = false;
    const int resultado = Ejecutar([&](ScriptedUser& u, HWND ventana) {
      Marcar(u, IDC_OPC_MODO_FINO);  // a check changed before the failing value
      Escribir(u, caso.campo, caso.texto);
      AceptarBarra(u);
      caja = u.AnswerBox(IDOK);
      abierta = Abierta(u, ventana);
      CancelarBarra(u);
    });
    EXPECT_EQ(resultado, IDCANCEL);
    EXPECT_EQ(caja.rfind(caso.caja, 0), 0u) << caja;
    EXPECT_TRUE(abierta);
    EXPECT_EQ(Fichero(), fichero);
    EXPECT_EQ(Memoria(), memoria);  // the checks were not copied in before the check
  }
}

TEST_F(OpcionesTest, WithTheInstrumentsTiltTheCompensatorCheckIsStored) {
  ASSERT_TRUE(AbrirPrueba("ZQ_PruebaNormal"));
  const int resultado = Ejecutar([&](ScriptedUser& u, HWND) {
    Marcar(u, IDC_OPC_COMPENSADORES);
    Escribir(u, IDC_OPC_CERCANO, "");  // reals: an empty text is no value
    Escribir(u, IDC_OPC_CERCANO, "0.5");
    AceptarBarra(u);
  });
  EXPECT_EQ(resultado, IDOK);
  EXPECT_EQ(Leida().controlCompensador, 1);
  EXPECT_EQ(Leida().distanciaModoCercano, 0.5);
}

}  // namespace
