// The reference code dialog and the point pair dialog: what they hand back, the order in
// which their fields are checked and where the focus goes, and the point picker answered
// or cancelled.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/CatalogoMensajes.h"
#include "legacy/screens/DlgCodigoReferencia.h"
#include "legacy/screens/DlgParesPuntos.h"
#include "project/Proyecto.h"
#include "resources/dialogos/CodigoReferencia.h"
#include "resources/dialogos/LeerPunto.h"
#include "resources/dialogos/ParesPuntos.h"
#include "tests/legacy/screens/PruebasPantallasAntiguas.h"

namespace {

using namespace pruebas_antiguas;

using CodigoReferenciaTest = PantallaTest;

TEST_F(CodigoReferenciaTest, TheTemplateHasTheControlsTheDialogBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_CODIGO_REFERENCIA, {IDC_MARCO_DATOS, IDC_ETIQUETA_CODIGO, IDC_CODIGO,
                              IDC_ETIQUETA_RETRANQUEO, IDC_RETRANQUEO, IDC_CANCELAR_CODIGO}));
}

TEST_F(CodigoReferenciaTest, OkChecksTheCodeThenTheOffsetAndHandsBothBack) {
  struct Caso {
    const char *codigo, *retranqueo;
    int foco;  // 0: accepted
  } casos[] = {
      {"", "0.000", 0},          {"BORDE", "-0.25", 0},       {"A*B", "1", IDC_CODIGO},
      {"BORDE", "", IDC_RETRANQUEO}, {"a/b", "x", IDC_CODIGO}, {"EJE", "1,5", IDC_RETRANQUEO},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.codigo) + " " + caso.retranqueo);
    CDlgCodigoReferencia dialogo;
    dialogo.FijarCodigo("INICIAL");
    dialogo.FijarRetranqueo(0.5);
    std::string codigoAbierto, retranqueoAbierto, caja;
    int foco = 0;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CODIGO_REFERENCIA);
      codigoAbierto = u.Text(IDC_CODIGO);
      retranqueoAbierto = u.Text(IDC_RETRANQUEO);
      Poner(u, IDC_CODIGO, caso.codigo);
      Poner(u, IDC_RETRANQUEO, caso.retranqueo);
      Aceptar(u);
      if (caso.foco) {
        caja = u.AnswerBox(IDOK);
        u.Settle();
        foco = Foco(u);
        Pulsar(u, IDC_CANCELAR_CODIGO);
      }
    });
    const int resultado = dialogo.DoModal();
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(codigoAbierto, "INICIAL");
    EXPECT_EQ(retranqueoAbierto, "0.500");
    EXPECT_EQ(foco, caso.foco);
    if (caso.foco) {
      EXPECT_EQ(resultado, IDCANCEL);
      EXPECT_FALSE(caja.empty());
      EXPECT_STREQ(dialogo.Codigo(), "INICIAL");
      EXPECT_DOUBLE_EQ(dialogo.Retranqueo(), 0.5);
    } else {
      EXPECT_EQ(resultado, IDOK);
      EXPECT_STREQ(dialogo.Codigo(), caso.codigo);
      EXPECT_DOUBLE_EQ(dialogo.Retranqueo(), TextoAReal(caso.retranqueo));
    }
  }
}

TEST_F(CodigoReferenciaTest, OpensWithTheDefaultsAndTheCatalogueTexts) {
  CDlgCodigoReferencia dialogo;
  std::string codigo, retranqueo, etiqueta;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CODIGO_REFERENCIA);
    codigo = u.Text(IDC_CODIGO);
    retranqueo = u.Text(IDC_RETRANQUEO);
    etiqueta = u.Text(IDC_ETIQUETA_RETRANQUEO);
    Cancelar(u);
  });
  EXPECT_EQ(dialogo.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(codigo, "");
  EXPECT_EQ(retranqueo, "0.000");
  EXPECT_EQ(etiqueta, ObtenerMensaje(0, 1, 64));
  EXPECT_STREQ(dialogo.Titulo(), ObtenerMensaje(0, 1, 61));
}

// ---- The point pair dialog ----------------------------------------------------------------

class ParesPuntosTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    // The project's points the picker offers: one named, kept with four decimals.
    CrearProyectoActual({{COMPONENTE_PUNTOS, "local.pun"}});
    WriteDeviceFile("\\obra\\local.pun", "L7 1000.1234 2000.5 99.9996 ESQ\r\n");
  }
  static void Par(CDlgParesPuntos& dialogo) {
    dialogo.FijarPar("G1", RegPunto3D{500.0, 600.0, 70.0}, "LOC", RegPunto3D{1, 2, 3}, 4, 5);
  }
  // "..." of the local point and the picker answered as the user does: the point sought by
  // its name in the points file and accepted (with the search field emptied first when
  // `sinNombre`, so that the picked point has no name), or the picker cancelled. The pair
  // dialog is on top again at the end.
  static void ElegirLocal(ScriptedUser& u, bool acepta, bool sinNombre = false) {
    HWND pares = u.ActiveWindow();
    PulsarSinEsperar(u, IDC_ELEGIR_LOCAL);
    u.WaitForTemplate(IDD_LEER_PUNTO);
    u.Settle();
    if (acepta) {
      Poner(u, IDC_LPT_BUSQUEDA, "L7");
      Pulsar(u, IDC_LPT_BUSCAR);
      if (sinNombre) Poner(u, IDC_LPT_BUSQUEDA, "");
      Aceptar(u);
    } else {
      Cancelar(u);
    }
    EsperarVuelta(u, pares);
  }
};

TEST_F(ParesPuntosTest, TheTemplateHasTheControlsTheDialogBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_PARES_PUNTOS,
      {IDC_MARCO_GPS, IDC_NOMBRE_GPS, IDC_X_GPS, IDC_Y_GPS, IDC_Z_GPS, IDC_ELEGIR_GPS,
       IDC_MARCO_LOCAL, IDC_NOMBRE_LOCAL, IDC_X_LOCAL, IDC_Y_LOCAL, IDC_Z_LOCAL, IDC_ELEGIR_LOCAL,
       IDC_PLANIMETRIA, IDC_ALTIMETRIA, IDC_CANCELAR_PAR, IDC_BUSCAR_PAR, IDC_OCULTO_PAR,
       IDC_ETIQUETA_NOMBRE_GPS, IDC_ETIQUETA_X_GPS, IDC_ETIQUETA_X_LOCAL}));
}

TEST_F(ParesPuntosTest, APickedPointCompletesThePairAndOkHandsItBack) {
  CDlgParesPuntos dialogo;
  Par(dialogo);
  std::string gps, localAbierto, localTras, nombreTras;
  bool planimetria = false, soloLectura = false;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_PARES_PUNTOS);
    gps = u.Text(IDC_NOMBRE_GPS) + " " + u.Text(IDC_X_GPS) + " " + u.Text(IDC_Y_GPS) + " " +
          u.Text(IDC_Z_GPS);
    localAbierto = u.Text(IDC_NOMBRE_LOCAL) + u.Text(IDC_X_LOCAL);
    planimetria = u.Check(IDC_PLANIMETRIA) == BST_CHECKED && !Habilitado(u, IDC_PLANIMETRIA);
    HWND x = u.Control(IDC_X_GPS);
    u.OnUi([&] { soloLectura = (GetWindowLong(x, GWL_STYLE) & ES_READONLY) != 0; });
    ElegirLocal(u, true);
    localTras = u.Text(IDC_X_LOCAL) + " " + u.Text(IDC_Y_LOCAL) + " " + u.Text(IDC_Z_LOCAL);
    nombreTras = u.Text(IDC_NOMBRE_LOCAL);
    Aceptar(u);
  });
  EXPECT_EQ(dialogo.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_STREQ(dialogo.Titulo(), ObtenerMensaje(1, 3, 29));
  EXPECT_EQ(gps, "G1 500.000 600.000 70.000");
  EXPECT_EQ(localAbierto, "");
  EXPECT_TRUE(planimetria);
  EXPECT_TRUE(soloLectura);
  EXPECT_EQ(localTras, "1000.123 2000.500 100.000");
  EXPECT_EQ(nombreTras, "L7");
  EXPECT_STREQ(dialogo.NombreLocal(), "L7");
  EXPECT_STREQ(dialogo.NombreGps(), "G1");
  EXPECT_DOUBLE_EQ(dialogo.PuntoLocal().X, 1000.123);  // as shown, three decimals
  EXPECT_DOUBLE_EQ(dialogo.PuntoLocal().Z, 100.0);
  EXPECT_EQ(dialogo.EnteroA(), 4);
  EXPECT_EQ(dialogo.EnteroB(), 5);
}

TEST_F(ParesPuntosTest, FieldsAreCheckedInOrderAndACancelledPickerChangesNothing) {
  // Each case starts from the pair with the local point picked (named or not, or the picker
  // cancelled), then types over one field.
  struct Caso {
    bool acepta;
    bool sinNombre;
    int campo;
    const char* texto;
    int foco;
  } casos[] = {
      {true, true, IDC_NOMBRE_LOCAL, "", IDC_NOMBRE_LOCAL},  // unnamed point: name as typed
      {true, false, IDC_NOMBRE_LOCAL, "a/b", IDC_NOMBRE_LOCAL},
      {true, false, IDC_NOMBRE_GPS, "", IDC_NOMBRE_GPS},       // the GPS name before all
      {false, false, IDC_NOMBRE_LOCAL, "LOCAL", IDC_X_LOCAL},  // nothing picked: X empty
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto);
    CDlgParesPuntos dialogo;
    Par(dialogo);
    std::string caja;
    int foco = 0;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_PARES_PUNTOS);
      Poner(u, IDC_NOMBRE_LOCAL, "");
      ElegirLocal(u, caso.acepta, caso.sinNombre);
      // The picker turns the keyboard on focus on for the screens under it as well: this
      // test types into the fields, so the refused field takes the focus without it.
      u.OnUi([] { g_TecladoAlFoco = 0; });
      Poner(u, caso.campo, caso.texto);
      Aceptar(u);
      caja = u.AnswerBox(IDOK);
      u.Settle();
      foco = Foco(u);
      Cancelar(u);
    });
    EXPECT_EQ(dialogo.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_FALSE(caja.empty());
    EXPECT_EQ(foco, caso.foco);
    EXPECT_STREQ(dialogo.NombreLocal(), "LOC");  // as given: nothing handed back
  }
}

TEST_F(ParesPuntosTest, ThePickerAsksForTheLocalPointAndTheInstrumentDoesNotMeasureIt) {
  CDlgParesPuntos dialogo;
  Par(dialogo);
  std::string titulo, x, xTras;
  bool medirVisible = false, medirHabilitado = true, sigueElPicker = false;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND pares = u.WaitForTemplate(IDD_PARES_PUNTOS);
    PulsarSinEsperar(u, IDC_ELEGIR_LOCAL);
    HWND picker = u.WaitForTemplate(IDD_LEER_PUNTO);
    u.Settle();
    u.OnUi([&] {
      if (auto* dialogoPicker = dynamic_cast<CDlgBase*>(CWnd::FromHandlePermanent(picker)))
        titulo = dialogoPicker->Titulo();
    });
    medirVisible = Visible(u, IDC_LPT_MEDIR);
    medirHabilitado = Habilitado(u, IDC_LPT_MEDIR);
    x = u.Text(IDC_LPT_X);
    // The capture key, which measures where "Medir" is offered, does nothing here.
    HWND busqueda = u.Control(IDC_LPT_BUSQUEDA);
    const int tecla = g_Configuracion->teclaCaptura;
    u.OnUi([&] { PostMessage(busqueda, WM_KEYDOWN, static_cast<WPARAM>(tecla), 0); });
    u.Settle();
    sigueElPicker = u.ActiveWindow() == picker;
    if (!sigueElPicker) return u.Fail("the capture key opened a window over the picker");
    xTras = u.Text(IDC_LPT_X);
    Cancelar(u);
    EsperarVuelta(u, pares);
    Cancelar(u);
  });
  EXPECT_EQ(dialogo.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(titulo, ObtenerMensaje(1, 8, 130));
  EXPECT_TRUE(medirVisible);
  EXPECT_FALSE(medirHabilitado);
  EXPECT_TRUE(sigueElPicker);
  EXPECT_EQ(xTras, x);
}

TEST_F(ParesPuntosTest, WithoutAPairTheTitleIsTheOtherOneAndOkIsRefused) {
  CDlgParesPuntos dialogo;
  std::string caja;
  int foco = 0;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_PARES_PUNTOS);
    Aceptar(u);
    caja = u.AnswerBox(IDOK);
    u.Settle();
    foco = Foco(u);
    Cancelar(u);
  });
  EXPECT_EQ(dialogo.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_STREQ(dialogo.Titulo(), ObtenerMensaje(1, 8, 146));
  EXPECT_FALSE(caja.empty());
  EXPECT_EQ(foco, IDC_NOMBRE_GPS);
}

}  // namespace
