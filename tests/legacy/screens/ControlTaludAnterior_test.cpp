// The older slope control screen: a project without cross sections refused at loading;
// measurements on the cut side (inside the slope) and the fill side (between sections,
// within tolerance), a point on the axis, a height beyond every segment, the reference
// height by code, storing (with the design point 0, 0, 0), "Grabar" twice, and the
// remote-control cycles that compute without boxes.
#include <gtest/gtest.h>

#include "legacy/screens/DlgControlTaludAnterior.h"
#include "legacy/screens/GuiaReplanteoAnterior.h"
#include "resources/dialogos/ControlTaludAnterior.h"
#include "tests/legacy/screens/ReplanteoAnteriorPrueba.h"

namespace {

using namespace pruebas_anterior;

class ControlTalud : public ReplanteoAnteriorTest {
 protected:
  void SetUp() override {
    ReplanteoAnteriorTest::SetUp();
    CDlgControlTaludAnterior::ReiniciarContadores();
  }
  struct Lineas3 {
    std::string pk, guia, cotas;
  };
  static Lineas3 LeerLineas(ScriptedUser& u, HWND v) {
    return {TextoDe(u, v, IDC_CTA_LINEA1), TextoDe(u, v, IDC_CTA_LINEA2), TextoDe(u, v, IDC_CTA_LINEA3)};
  }
};

TEST_F(ControlTalud, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_CONTROL_TALUD_ANTERIOR,
      {IDC_CTA_ESTACION, IDC_CTA_DIBUJO, IDC_CTA_CONFIG, IDC_CTA_JALON, IDC_CTA_ETIQUETA_JALON,
       IDC_CTA_MEDIR, IDC_CTA_COORDENADAS, IDC_CTA_GRABAR, IDC_CTA_MODO_FINO, IDC_CTA_LINEA1,
       IDC_CTA_LINEA2, IDC_CTA_LINEA3, IDC_CTA_LECTURA}));
}

TEST_F(ControlTalud, AProjectWithoutCrossSectionsClosesWithItsWarning) {
  ASSERT_TRUE(Abrir("ZQ_PruebaLenta"));
  PrepararCarretera();
  ASSERT_EQ(QuitarComponenteProyecto("\\obra\\obra.tra", COMPONENTE_TRANSVERSALES), 1);
  CDlgControlTaludAnterior pantalla;
  ScriptedUser user;
  std::string aviso;
  user.Start([&](ScriptedUser& u) { aviso = u.AnswerBox(IDOK); });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(aviso, MensajeDe(2, 8, 42));
}

TEST_F(ControlTalud, CutAndFillSidesTheAxisAndAHeightNoSegmentReaches) {
  ASSERT_TRUE(Abrir("ZQ_PruebaLenta"));
  PrepararCarretera();
  CDlgControlTaludAnterior pantalla;
  ScriptedUser user;
  Lineas3 corte, terraplen, fuera;
  std::string cajaEje, cajaGrabar2;
  double pkTrasFuera = 0;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_CONTROL_TALUD_ANTERIOR);
    // Cut side (right), chainage 100, offset 9, height 102: the slope has 102 at 9.333.
    const RegPunto3D p1 = EnCarretera(100, 9, 102);
    ApuntarA(p1.X, p1.Y, p1.Z);
    MedirYEsperar(u, v, IDC_CTA_MEDIR);
    corte = LeerLineas(u, v);
    u.SavePng("control_talud_corte.png");
    // Stored with the name dialog cancelled; a second "Grabar" finds no point.
    Pulsar(u, v, IDC_CTA_GRABAR);
    HWND nombre = u.WaitForTemplate(358);
    u.OnUi([&] { PostMessage(nombre, WM_COMMAND, IDCANCEL, 0); });
    u.WaitFor([&] { return !PuntoDefinido(pantalla.PuntoMedido()); }, "the point stored");
    u.Settle();
    Pulsar(u, v, IDC_CTA_GRABAR);
    cajaGrabar2 = u.AnswerBox(IDOK);
    // Fill side (left) between the sections, at the slope's own offset.
    const RegPunto3D p2 = EnCarretera(110, -9, 98.5);
    ApuntarA(p2.X, p2.Y, p2.Z);
    MedirYEsperar(u, v, IDC_CTA_MEDIR);
    terraplen = LeerLineas(u, v);
    // On the axis: refused with its box.
    const RegPunto3D p3 = EnCarretera(100, 0, 100.2);
    ApuntarA(p3.X, p3.Y, p3.Z);
    Pulsar(u, v, IDC_CTA_MEDIR);
    cajaEje = u.AnswerBox(IDOK);
    u.WaitFor([&] { return IsWindowEnabled(GetDlgItem(v, IDC_CTA_MEDIR)) != FALSE; }, "Medir");
    // Far above anything on the fill side: the section search fails.
    const RegPunto3D p4 = EnCarretera(100, -9, 180);
    ApuntarA(p4.X, p4.Y, p4.Z);
    MedirYEsperar(u, v, IDC_CTA_MEDIR);
    fuera = LeerLineas(u, v);
    pkTrasFuera = pantalla.PkActual();
    u.OnUi([&] { PostMessage(v, WM_COMMAND, IDCANCEL, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);  // Cancel closes as OK does
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(corte.pk, MensajeDe(1, 4, 50) + " 100.000");
  EXPECT_EQ(corte.guia, MensajeDe(2, 9, 228) + "  " + MensajeDe(2, 9, 225) + " 9.000  " +
                            MensajeDe(2, 9, 226) + " 0.333");
  // The design height at offset 9 is 101.8.
  EXPECT_EQ(corte.cotas, MensajeDe(1, 4, 41) + " 102.00  dZ(A.) -0.20");
  EXPECT_EQ(terraplen.guia,
            MensajeDe(2, 9, 228) + "  " + MensajeDe(2, 9, 225) + " -9.000  " + MensajeDe(2, 9, 229));
  EXPECT_EQ(terraplen.cotas, MensajeDe(1, 4, 41) + " 98.50  dZ(A.) 0.00");
  EXPECT_EQ(cajaEje, MensajeDe(2, 7, 34));
  EXPECT_EQ(fuera.guia, MensajeDe(2, 9, 156));
  EXPECT_EQ(fuera.cotas, "");
  EXPECT_EQ(pkTrasFuera, 100.0);  // back to the first section
  EXPECT_EQ(cajaGrabar2, MensajeDe(2, 8, 43));
  const auto resultados = Lineas("\\obra\\obra.res");
  ASSERT_EQ(resultados.size(), 1u);
  const auto campos = Campos(resultados[0]);
  ASSERT_GE(campos.size(), 12u);
  EXPECT_EQ(campos[4], "-");
  EXPECT_EQ(campos[5], "Talud P.K. 100.000");
  EXPECT_EQ(campos[6], "0.000");  // the design point 0, 0, 0
  EXPECT_EQ(campos[9], "-1100.000");
}

TEST_F(ControlTalud, AReferenceCodeGivesTheHeightOfThatDesignPoint) {
  ASSERT_TRUE(Abrir("ZQ_PruebaLenta"));
  PrepararCarretera();
  CDlgControlTaludAnterior pantalla;
  pantalla.EstablecerCodigoReferencia("bd");
  ScriptedUser user;
  std::string cotas;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_CONTROL_TALUD_ANTERIOR);
    const RegPunto3D p = EnCarretera(110, 9, 102);
    ApuntarA(p.X, p.Y, p.Z);
    MedirYEsperar(u, v, IDC_CTA_MEDIR);
    cotas = TextoDe(u, v, IDC_CTA_LINEA3);
    u.OnUi([&] { PostMessage(v, WM_COMMAND, IDOK, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(cotas, MensajeDe(1, 4, 41) + " 102.00  dZ(bd) -2.00");
}

TEST_F(ControlTalud, RemoteCyclesComputeAndShowFailuresInTheReadingLine) {
  ASSERT_TRUE(Abrir("ZQ_PruebaLentaRC"));
  PrepararCarretera();
  const RegPunto3D p = EnCarretera(100, 9, 102);
  ApuntarA(p.X, p.Y, p.Z);
  CDlgControlTaludAnterior pantalla;
  ScriptedUser user;
  std::string guia, lectura;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_CONTROL_TALUD_ANTERIOR);
    if (!u.Eventually([&] { return !TextoEn(v, IDC_CTA_LINEA2).empty() &&
                                   TextoEn(v, IDC_CTA_LINEA2) != "---"; }, 5000))
      u.Fail("no remote computation");
    guia = TextoDe(u, v, IDC_CTA_LINEA2);
    // The pole on the axis: the message goes to the reading line, no box.
    const RegPunto3D eje = EnCarretera(100, 0, 100.2);
    ApuntarA(eje.X, eje.Y, eje.Z);
    if (!u.Eventually([&] { return TextoEn(v, IDC_CTA_LECTURA) == MensajeDe(2, 8, 1); }, 5000))
      u.Fail("no message in the reading line: " + TextoEn(v, IDC_CTA_LECTURA));
    lectura = TextoDe(u, v, IDC_CTA_LECTURA);
    u.SavePng("control_talud_remoto.png");
    u.OnUi([&] { PostMessage(v, WM_COMMAND, IDOK, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(guia, MensajeDe(2, 9, 228) + "  " + MensajeDe(2, 9, 225) + " 9.000  " +
                      MensajeDe(2, 9, 226) + " 0.333");
  EXPECT_EQ(lectura, MensajeDe(2, 8, 1));
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace

namespace {

using namespace pruebas_anterior;

class ConfigTalud : public ReplanteoAnteriorTest {};

TEST_F(ConfigTalud, SettingsWithoutPrismDisableThePoleHeightAndZeroTheTarget) {
  ASSERT_TRUE(Abrir("ZQ_PruebaLenta"));
  PrepararCarretera();
  g_AlturaPrisma = 1.8;
  CDlgControlTaludAnterior pantalla;
  ScriptedUser user;
  std::string antes, despues;
  bool habilitadoAntes = false, habilitadoDespues = true;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_CONTROL_TALUD_ANTERIOR);
    antes = TextoDe(u, v, IDC_CTA_JALON);
    habilitadoAntes = Habilitado(u, v, IDC_CTA_JALON);
    // The instrument settings screen (the driver has no dialog of its own): without prism.
    Pulsar(u, v, IDC_CTA_CONFIG);
    HWND ajustes = u.WaitForTemplate(331);
    u.Settle();
    u.OnUi([&] {
      CheckRadioButton(ajustes, 1651, 1719, 1712);  // "Sin Prisma"
      PostMessage(ajustes, WM_COMMAND, MAKEWPARAM(1712, BN_CLICKED), 0);
    });
    u.Settle();
    u.OnUi([&] { PostMessage(ajustes, WM_COMMAND, IDOK, 0); });
    u.WaitFor([&] { return platform::ui::InnermostModalWindow() == v &&
                           !IsWindowEnabled(GetDlgItem(v, IDC_CTA_JALON)); },
              "the pole height disabled");
    u.Settle();
    despues = TextoDe(u, v, IDC_CTA_JALON);
    habilitadoDespues = Habilitado(u, v, IDC_CTA_JALON);
    u.OnUi([&] { PostMessage(v, WM_COMMAND, IDOK, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(antes, "1.800");
  EXPECT_TRUE(habilitadoAntes);
  EXPECT_EQ(despues, "0.000");
  EXPECT_FALSE(habilitadoDespues);
  EXPECT_EQ(g_AlturaPrisma, 0.0);
  EXPECT_EQ(Leida().conPrisma, 0);
}

}  // namespace
