// The angle-to-send screen: opening always on the angle from readings, the texts in the
// display unit, OK with either choice giving back gons, Cancel leaving the result alone.
#include "legacy/screens/DlgAnguloEnviar.h"

#include <gtest/gtest.h>

#include "core/Unidades.h"
#include "resources/dialogos/AnguloEnviar.h"
#include "tests/instrument/LecturaPrueba.h"

namespace {

using testsupport::ScriptedUser;

class AnguloEnviar : public pruebas::LecturaTest {};

TEST_F(AnguloEnviar, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_ANGULO_ENVIAR, {IDC_ANG_LECTURAS, IDC_ANG_COORDENADAS, IDC_ANG_TEXTO_LECTURAS,
                          IDC_ANG_TEXTO_COORDENADAS, IDC_ANG_CANCELAR, IDOK}));
}

TEST_F(AnguloEnviar, OKGivesTheChosenAngleInGonsAndCancelLeavesItAlone) {
  struct Caso {
    const char* nombre;
    int unidad;
    int tocar;  // the radio button tapped, 0 none
    int boton;  // IDOK or the Cancel button
    int resultado;
    double angulo;
    const char* textoLecturas;
    const char* textoCoordenadas;
  } casos[] = {
      {"readings, gons", UNIDAD_GONS, 0, IDOK, IDOK, 100.0, "100.000 (según Lecturas)",
       "250.500 (según Coordenadas)"},
      {"coordinates, DD.MMSS", UNIDAD_SEXAGESIMAL, IDC_ANG_COORDENADAS, IDOK, IDOK, 250.5,
       "90.000 (según Lecturas)", "225.270 (según Coordenadas)"},
      {"back to readings", UNIDAD_GONS, IDC_ANG_LECTURAS, IDOK, IDOK, 100.0,
       "100.000 (según Lecturas)", "250.500 (según Coordenadas)"},
      {"cancel", UNIDAD_GONS, IDC_ANG_COORDENADAS, IDC_ANG_CANCELAR, IDCANCEL, -1.0,
       "100.000 (según Lecturas)", "250.500 (según Coordenadas)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    g_UnidadAngular = c.unidad;
    CDlgAnguloEnviar pantalla;
    pantalla.EstablecerAngulos(100.0, 250.5);
    ScriptedUser user;
    std::string lecturas, coordenadas;
    UINT marcadoAlAbrir = 0, marcadoTrasTocar = BST_CHECKED;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_ANGULO_ENVIAR);
      lecturas = u.Text(IDC_ANG_TEXTO_LECTURAS);
      coordenadas = u.Text(IDC_ANG_TEXTO_COORDENADAS);
      marcadoAlAbrir = u.Check(IDC_ANG_LECTURAS);
      if (c.tocar) {
        u.TapControl(c.tocar);
        marcadoTrasTocar = u.Check(c.tocar);
      }
      u.TapControl(c.boton);
    });
    const int resultado = static_cast<int>(pantalla.DoModal());
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(resultado, c.resultado);
    EXPECT_EQ(marcadoAlAbrir, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(marcadoTrasTocar, static_cast<UINT>(BST_CHECKED));
    if (c.resultado == IDOK) {
      EXPECT_DOUBLE_EQ(pantalla.AnguloElegido(), c.angulo);
    } else {
      EXPECT_EQ(pantalla.AnguloElegido(), 0.0);  // never set
    }
    EXPECT_EQ(lecturas, c.textoLecturas);
    // 250.5 gon = 225.45 degrees = 225 27' 00"
    EXPECT_EQ(coordenadas, c.textoCoordenadas);
  }
}

}  // namespace
