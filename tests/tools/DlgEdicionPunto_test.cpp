// The one-point editor: a point corrected and returned, a new base typed from nothing, the
// checks of OK in their order with the focus on the field to mend, the scale-factor
// bounds, and "UTM" against GeographicLib's transverse Mercator
// (tests/fixtures/editors/escala_utm_ref.py).
#include "tools/DlgEdicionPunto.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "resources/dialogos/EdicionPunto.h"
#include "resources/dialogos/IntroducirValor.h"
#include "tests/support/build_paths.h"
#include "tests/tools/PruebasHerramientas.h"

namespace {

using namespace pruebas_herramientas;

class EdicionPuntoTest : public PantallaTest {
 protected:
  static RegPunto Punto() {
    RegPunto p{};
    std::snprintf(p.nombre, sizeof p.nombre, "117");
    std::snprintf(p.codigo, sizeof p.codigo, "BORDE I");
    std::snprintf(p.descripcion, sizeof p.descripcion, "MEDIDO");
    p.x = 440123.4564;
    p.y = 4474567.0005;
    p.z = 651.25;
    return p;
  }
  // Answers the value entry that "UTM" opens with the zone.
  static void DarHuso(ScriptedUser& u, const std::string& huso) {
    u.Tap(u.Control(IDC_UTM));
    u.WaitForTemplate(IDD_INTRODUCIR_VALOR);
    Poner(u, IDC_VALOR, huso);
    Aceptar(u);
  }
};

TEST_F(EdicionPuntoTest, TheTemplateHasTheControlsTheEditorBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_EDICION_PUNTO,
      {IDC_ETIQUETA_NOMBRE, IDC_NOMBRE, IDC_ETIQUETA_X, IDC_ETIQUETA_Y, IDC_ETIQUETA_Z, IDC_X,
       IDC_Y, IDC_Z, IDC_ETIQUETA_CODIGO, IDC_CODIGO, IDC_ETIQUETA_ESCALA, IDC_ESCALA, IDC_UTM}));
}

TEST_F(EdicionPuntoTest, APointIsShownCorrectedAndReturnedWithoutItsDescription) {
  CDlgEdicionPunto editor;
  editor.FijarPunto(Punto());
  std::string nombre, x, z, codigo, etiqueta;
  bool escalaVisible = true, utmVisible = true;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_PUNTO);
    nombre = u.Text(IDC_NOMBRE);
    x = u.Text(IDC_X);
    z = u.Text(IDC_Z);
    codigo = u.Text(IDC_CODIGO);
    etiqueta = u.Text(IDC_ETIQUETA_NOMBRE);
    escalaVisible = Visible(u, IDC_ESCALA);
    utmVisible = Visible(u, IDC_UTM);
    Escribir(u, IDC_NOMBRE, "P 117 b");
    Escribir(u, IDC_Z, "652.1");
    Aceptar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(nombre, "117");
  EXPECT_EQ(x, "440123.456");
  EXPECT_EQ(z, "651.250");
  EXPECT_EQ(codigo, "BORDE I");
  EXPECT_EQ(etiqueta, ObtenerMensaje(0, 1, 85));
  EXPECT_STREQ(editor.Titulo(), ObtenerMensaje(0, 2, 24));
  EXPECT_FALSE(escalaVisible);
  EXPECT_FALSE(utmVisible);
  RegPunto vuelta = Punto();
  std::snprintf(vuelta.atributo1, sizeof vuelta.atributo1, "A1");
  editor.ObtenerPunto(&vuelta);
  EXPECT_STREQ(vuelta.nombre, "P_117_b");
  EXPECT_STREQ(vuelta.codigo, "BORDE I");
  EXPECT_STREQ(vuelta.descripcion, "");    // a point's description is emptied
  EXPECT_STREQ(vuelta.atributo1, "A1");    // fields the editor does not carry stay
  EXPECT_DOUBLE_EQ(vuelta.x, 440123.456);  // the displayed, millimetre value
  EXPECT_DOUBLE_EQ(vuelta.y, 4474567.001);
  EXPECT_DOUBLE_EQ(vuelta.z, 652.1);
}

TEST_F(EdicionPuntoTest, ANewBaseStartsEmptyWithTheFocusOnTheNameAndKeepsItsFactorAsText) {
  CDlgEdicionPunto editor;
  editor.FijarModoPunto(0);
  std::string escala, x;
  int foco = 0;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_PUNTO);
    u.Settle();
    escala = u.Text(IDC_ESCALA);
    x = u.Text(IDC_X);
    foco = Foco(u);
    Escribir(u, IDC_NOMBRE, "E 1");
    Escribir(u, IDC_X, "1000");
    Escribir(u, IDC_Y, "2000.5");
    Escribir(u, IDC_Z, "-3");
    Escribir(u, IDC_ESCALA, "1.1");
    Aceptar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(escala, "1.0000000");
  EXPECT_EQ(x, "");
  EXPECT_EQ(foco, IDC_NOMBRE);
  EXPECT_STREQ(editor.Titulo(), ObtenerMensaje(0, 2, 15));
  RegPunto base{};
  editor.ObtenerPunto(&base);
  EXPECT_STREQ(base.nombre, "E_1");
  EXPECT_STREQ(base.descripcion, "1.1");
  EXPECT_DOUBLE_EQ(base.y, 2000.5);
  EXPECT_DOUBLE_EQ(base.z, -3.0);
}

TEST_F(EdicionPuntoTest, EachFailedCheckKeepsTheEditorOpenWithTheFocusOnItsField) {
  struct Caso {
    int modoPunto;
    int campo;
    std::string texto;
    std::string caja;
  } casos[] = {
      {1, IDC_X, "", ObtenerMensaje(0, 3, 29)},
      {1, IDC_Y, "", ObtenerMensaje(0, 3, 30)},
      {1, IDC_Z, "", ObtenerMensaje(0, 3, 31)},
      {1, IDC_X, "diez", ObtenerMensaje(2, 9, 20)},  // no longer read as 0
      {1, IDC_Z, "1.2.3", ObtenerMensaje(2, 9, 20)},
      {1, IDC_NOMBRE, "", ObtenerMensaje(0, 3, 32)},
      {0, IDC_NOMBRE, "", ObtenerMensaje(0, 3, 33)},
      {1, IDC_NOMBRE, "P,1", ObtenerMensaje(0, 5, 109)},
      {1, IDC_NOMBRE, std::string(64, 'p'),
       std::string(ObtenerMensaje(2, 9, 18)) + "63" + ObtenerMensaje(2, 9, 17)},
      {0, IDC_ESCALA, "", ObtenerMensaje(0, 3, 34)},
      {0, IDC_ESCALA, "1.1000001", ObtenerMensaje(0, 3, 35)},
      {0, IDC_ESCALA, "0.8999999", ObtenerMensaje(0, 3, 35)},
      {0, IDC_ESCALA, "uno", ObtenerMensaje(0, 3, 35)},
      {0, IDC_ESCALA, "1.00000000000000000000000000000001",
       std::string(ObtenerMensaje(2, 9, 18)) + "32" + ObtenerMensaje(2, 9, 17)},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto + " in " + std::to_string(caso.campo));
    CDlgEdicionPunto editor;
    editor.FijarModoPunto(caso.modoPunto);
    RegPunto punto = Punto();
    std::snprintf(punto.descripcion, sizeof punto.descripcion, "0.9");
    editor.FijarPunto(punto);
    std::string caja;
    bool abierta = false;
    int foco = 0;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_EDICION_PUNTO);
      Poner(u, caso.campo, caso.texto);
      Aceptar(u);
      caja = u.AnswerBox(IDOK);
      u.Settle();
      u.OnUi([&] { abierta = IsWindowVisible(ventana) != FALSE; });
      foco = Foco(u);
      Cancelar(u);
    });
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, caso.caja);
    EXPECT_TRUE(abierta);
    EXPECT_EQ(foco, caso.campo);
  }
}

TEST_F(EdicionPuntoTest, TheNameCanBeFixed) {
  CDlgEdicionPunto editor;
  editor.FijarModoPunto(0);
  editor.FijarNombreFijo(1);
  editor.FijarPunto(Punto());
  bool habilitado = true;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_PUNTO);
    habilitado = Habilitado(u, IDC_NOMBRE);
    Cancelar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(habilitado);
}

TEST_F(EdicionPuntoTest, UtmGivesTheScaleFactorOfTheZone) {
  struct Referencia {
    std::string x, y, huso;
    double k;
  };
  std::vector<Referencia> referencias;
  std::ifstream fichero(std::string(testsupport::FixturesDir()) + "/editors/escala_utm_ref.txt");
  Referencia r;
  while (fichero >> r.x >> r.y >> r.huso >> r.k) referencias.push_back(r);
  ASSERT_EQ(referencias.size(), 3u);
  for (const Referencia& referencia : referencias) {
    SCOPED_TRACE(referencia.x + " " + referencia.y);
    char esperada[32];
    std::snprintf(esperada, sizeof esperada, "%0.7lf", referencia.k);
    CDlgEdicionPunto editor;
    editor.FijarModoPunto(0);
    std::string escala;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_EDICION_PUNTO);
      Poner(u, IDC_X, referencia.x);
      Poner(u, IDC_Y, referencia.y);
      DarHuso(u, referencia.huso);
      EsperarVuelta(u, ventana);
      // The value entry's end and the factor shown come in one step of the editor.
      u.Eventually([&] { return TextoDe(ventana, IDC_ESCALA) == esperada; }, 2000);
      escala = u.Text(IDC_ESCALA);
      Cancelar(u);
    });
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(escala, esperada);
  }
}

TEST_F(EdicionPuntoTest, UtmRefusesMissingCoordinatesZonesOutOfRangeAndFactorsOutOfBounds) {
  struct Caso {
    std::string x, y, huso;  // huso empty: no zone is asked for
    std::string caja;        // empty: none
  } casos[] = {
      {"", "4474000", "", ObtenerMensaje(0, 3, 36)},
      {"440000", "", "", ObtenerMensaje(0, 3, 37)},
      {"440000", "norte", "", ObtenerMensaje(2, 9, 20)},
      {"440000", "4474000", "0", ObtenerMensaje(0, 3, 6)},
      {"440000", "4474000", "61", ObtenerMensaje(0, 3, 6)},
      {"440000", "4474000", "30a", ObtenerMensaje(0, 3, 6)},
      {"-3000000", "4474000", "30", ObtenerMensaje(0, 3, 38)},
      {"440000", "4474000", "", ""},  // confirmed empty: nothing happens
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.x + " " + caso.y + " zone " + caso.huso);
    CDlgEdicionPunto editor;
    editor.FijarModoPunto(0);
    std::string caja, escala;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_EDICION_PUNTO);
      Poner(u, IDC_X, caso.x);
      Poner(u, IDC_Y, caso.y);
      const bool preguntaHuso = !caso.x.empty() && !caso.y.empty() && caso.y != "norte";
      if (preguntaHuso) {
        DarHuso(u, caso.huso);
      } else {
        u.Tap(u.Control(IDC_UTM));
      }
      if (!caso.caja.empty()) caja = u.AnswerBox(IDOK);
      EsperarVuelta(u, ventana);
      escala = u.Text(IDC_ESCALA);
      Cancelar(u);
    });
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, caso.caja);
    EXPECT_EQ(escala, "1.0000000");  // nothing changed
  }
}

}  // namespace
