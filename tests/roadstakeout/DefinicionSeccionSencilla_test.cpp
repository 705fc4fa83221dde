// The simple-section generator's screen: a definition typed as the surveyor does writes the
// file the reference script wrote (replacing an older one once confirmed) and is offered
// again at the next opening; a refused replacement, a start beyond the end and the bounds
// of the fields leave the screen open with nothing written; a ticked box whose project file
// is missing comes back cleared.
#include "resources/dialogos/DefinicionSeccionSencilla.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/CatalogoMensajes.h"
#include "core/SeleccionFichero.h"
#include "core/Unidades.h"
#include "project/Proyecto.h"
#include "roadstakeout/DlgDefinicionSeccionSencilla.h"
#include "tests/tools/PruebasHerramientas.h"

namespace {

using namespace pruebas_herramientas;

constexpr const char* kSalida = "\\obra\\sencilla.tra";

int NavegadorSalida(const RegPeticionFichero& peticion, char* ruta, char* nombre) {
  if (peticion.modo != 0 || std::string(peticion.extensiones) != "tra") return 0;
  std::snprintf(ruta, 256, "%s", kSalida);
  std::snprintf(nombre, 256, "%s", "sencilla.tra");
  return 1;
}

class DefinicionSeccionSencillaTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    CDlgDefinicionSeccionSencilla::ReiniciarValoresGuardados();
    unidad_ = g_UnidadPendiente;
    g_UnidadPendiente = PENDIENTE_XY;
    FijarNavegadorFicheros(&NavegadorSalida);
    CrearProyectoActual({});
  }
  void TearDown() override {
    FijarNavegadorFicheros(nullptr);
    g_UnidadPendiente = unidad_;
    CDlgDefinicionSeccionSencilla::ReiniciarValoresGuardados();
    PantallaTest::TearDown();
  }
  // The definition of the reference file: widths 4 and 6, cross falls -2 % on both sides,
  // slopes -1.5 and 1.0 x/y, axis 100 with 0.25 added, chainages 0 to 100 every 20.
  static void Rellenar(ScriptedUser& u) {
    const std::pair<int, const char*> campos[] = {
        {IDC_SECCION_COTA_EJE, "100"},         {IDC_SECCION_INCREMENTO, "0.25"},
        {IDC_SECCION_PERALTE_IZQUIERDO, "-2"}, {IDC_SECCION_PERALTE_DERECHO, "-2"},
        {IDC_SECCION_ANCHO_IZQUIERDO, "4"},    {IDC_SECCION_ANCHO_DERECHO, "6"},
        {IDC_SECCION_TALUD_IZQUIERDO, "-1.5"}, {IDC_SECCION_TALUD_DERECHO, "1"},
        {IDC_SECCION_PK_INICIAL, "0"},         {IDC_SECCION_PK_FINAL, "100"},
        {IDC_SECCION_INTERVALO, "20"}};
    for (const auto& [id, texto] : campos) Poner(u, id, texto);
  }
  int unidad_ = 0;
};

TEST_F(DefinicionSeccionSencillaTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_DEFINICION_SECCION_SENCILLA,
                                               {IDC_SECCION_ETIQUETA_COTAS,
                                                IDC_SECCION_ETIQUETA_PERALTES,
                                                IDC_SECCION_ETIQUETA_PLATAFORMA,
                                                IDC_SECCION_ETIQUETA_TALUDES,
                                                IDC_SECCION_ETIQUETA_EJE,
                                                IDC_SECCION_ETIQUETA_INCREMENTO,
                                                IDC_SECCION_ETIQUETA_IZQUIERDA,
                                                IDC_SECCION_ETIQUETA_DERECHA,
                                                IDC_SECCION_ETIQUETA_PK_INICIAL,
                                                IDC_SECCION_ETIQUETA_PK_FINAL,
                                                IDC_SECCION_ETIQUETA_INTERVALO,
                                                IDC_SECCION_ETIQUETA_AUTO_COTA,
                                                IDC_SECCION_ETIQUETA_AUTO_PERALTE,
                                                IDC_SECCION_COTA_EJE,
                                                IDC_SECCION_INCREMENTO,
                                                IDC_SECCION_COTA_AUTO,
                                                IDC_SECCION_PERALTE_IZQUIERDO,
                                                IDC_SECCION_PERALTE_DERECHO,
                                                IDC_SECCION_PERALTE_AUTO,
                                                IDC_SECCION_ANCHO_IZQUIERDO,
                                                IDC_SECCION_ANCHO_DERECHO,
                                                IDC_SECCION_TALUD_IZQUIERDO,
                                                IDC_SECCION_TALUD_DERECHO,
                                                IDC_SECCION_PK_INICIAL,
                                                IDC_SECCION_PK_FINAL,
                                                IDC_SECCION_INTERVALO,
                                                IDC_SECCION_CANCELAR}));
}

TEST_F(DefinicionSeccionSencillaTest,
       TheDefinitionWritesTheReferenceFileAfterTheReplacementIsConfirmed) {
  WriteDeviceFile(kSalida, "viejo\n");
  std::string pregunta, informe, intervaloInicial;
  {
    CDlgDefinicionSeccionSencilla pantalla;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_DEFINICION_SECCION_SENCILLA);
      intervaloInicial = u.Text(IDC_SECCION_INTERVALO);
      Rellenar(u);
      Aceptar(u);
      pregunta = u.AnswerBox(IDYES);
      informe = u.AnswerBox(IDOK);
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_STREQ(pantalla.RutaSalida(), kSalida);
  }
  EXPECT_EQ(intervaloInicial, "0.000");
  EXPECT_EQ(pregunta, std::string(ObtenerMensaje(0, 10, 89)) + ": " + kSalida);
  EXPECT_EQ(informe, ObtenerMensaje(0, 4, 71));
  EXPECT_EQ(ReadDeviceFile(kSalida), Fixture("seccion_sencilla_ref.tra", "carretera_replanteo"));

  // The next opening offers what was accepted; a refused replacement writes nothing.
  WriteDeviceFile(kSalida, "viejo\n");
  std::string talud, ancho;
  CDlgDefinicionSeccionSencilla pantalla;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_DEFINICION_SECCION_SENCILLA);
    talud = u.Text(IDC_SECCION_TALUD_IZQUIERDO);
    ancho = u.Text(IDC_SECCION_ANCHO_DERECHO);
    Aceptar(u);
    u.AnswerBox(IDNO);
    u.Settle();
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(talud, "-1.500");
  EXPECT_EQ(ancho, "6.000");
  EXPECT_STREQ(pantalla.RutaSalida(), "");
  EXPECT_EQ(ReadDeviceFile(kSalida), "viejo\n");
}

// Each bad entry warns with its text and keeps the screen; a negative axis elevation is a
// valid one.
TEST_F(DefinicionSeccionSencillaTest, RefusedEntriesLeaveTheScreenOpenAndWriteNothing) {
  const struct {
    int id;
    const char* texto;
    bool avisoPropio;           // the screen's own warning rather than the field check's
    const char* campoNombrado;  // the text of the field that takes the focus, and the keyboard
  } casos[] = {
      {IDC_SECCION_INTERVALO, "0.0009", false, "0.0009"},
      {IDC_SECCION_ANCHO_DERECHO, "0.04", false, "0.04"},
      {IDC_SECCION_TALUD_IZQUIERDO, "abc", false, "abc"},
      {IDC_SECCION_PK_INICIAL, "150", true, "100"},  // the end chainage
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    CDlgDefinicionSeccionSencilla pantalla;
    ScriptedUser user;
    std::string aviso, teclado;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_DEFINICION_SECCION_SENCILLA);
      u.EndStartGuards();
      Rellenar(u);
      Poner(u, IDC_SECCION_COTA_EJE, "-12.5");
      Poner(u, c.id, c.texto);
      Aceptar(u);
      aviso = u.AnswerBox(IDOK);
      teclado = pruebas_teclado::CancelarTecladoDelRechazo(u, ventana);
      Cancelar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    if (c.avisoPropio) {
      EXPECT_EQ(aviso, ObtenerMensaje(1, 4, 30));
    } else {
      EXPECT_FALSE(aviso.empty());
    }
    EXPECT_EQ(teclado, c.campoNombrado);
    EXPECT_STREQ(pantalla.RutaSalida(), "");
    EXPECT_EQ(ReadDeviceFile(kSalida), "");
  }
}

// Without a vertical alignment in the project the elevation box is disabled and cleared even
// though the last run ticked it.
TEST_F(DefinicionSeccionSencillaTest, OpeningFollowsTheProjectsFiles) {
  {
    CDlgDefinicionSeccionSencilla pantalla;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_DEFINICION_SECCION_SENCILLA);
      Rellenar(u);
      // As a project with a vertical alignment would allow.
      HWND ventana = u.ActiveWindow();
      u.OnUi([&] { CheckDlgButton(ventana, IDC_SECCION_COTA_AUTO, BST_CHECKED); });
      Aceptar(u);
      u.AnswerBox(IDOK);
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
  }
  EXPECT_EQ(CDlgDefinicionSeccionSencilla::ValoresGuardados().cotaAutomatica, 1);
  // Every axis elevation is the increment alone when the project has no vertical alignment.
  EXPECT_NE(ReadDeviceFile(kSalida).find("   0.000    0.000    0.250 0\n"), std::string::npos);
  CDlgDefinicionSeccionSencilla pantalla;
  ScriptedUser user;
  bool habilitada = true;
  int marcada = -1;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_DEFINICION_SECCION_SENCILLA);
    habilitada = Habilitado(u, IDC_SECCION_COTA_AUTO);
    u.OnUi([&] {
      marcada = static_cast<int>(IsDlgButtonChecked(u.ActiveWindow(), IDC_SECCION_COTA_AUTO));
    });
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(habilitada);
  EXPECT_EQ(marcada, 0);
}

// With both "Aut." boxes the heights and cross falls come from the project's files at every
// chainage: a straight grade of 10 % from 100.000 at 0 and a constant -2 % / +3 %
// superelevation. At chainage 40: axis 104.000 + 0.25; left edge 4 x -2 % = -0.080; right
// edge 6 x 3 % = +0.180; slope ends half a width over the slope ratio (-1.5 and 1.0).
TEST_F(DefinicionSeccionSencillaTest, AutomaticHeightsAndCrossFallsFollowTheProjectsFiles) {
  ASSERT_EQ(ConfiguracionEnDispositivo(1), 1);
  WriteDeviceFile("\\obra\\obra.ras",
                  "0.000 100.000 0.000 0.000 0.000\n"
                  "100.000 110.000 0.000 0.000 0.000\n");
  WriteDeviceFile("\\obra\\obra.per", "0.000 -2.000 3.000\n100.000 -2.000 3.000\n");
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.ras", COMPONENTE_RASANTE), 1);
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.per", COMPONENTE_PERALTES), 1);
  std::string informe;
  CDlgDefinicionSeccionSencilla pantalla;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_DEFINICION_SECCION_SENCILLA);
    Rellenar(u);
    u.OnUi([&] {
      CheckDlgButton(ventana, IDC_SECCION_COTA_AUTO, BST_CHECKED);
      CheckDlgButton(ventana, IDC_SECCION_PERALTE_AUTO, BST_CHECKED);
    });
    Aceptar(u);
    informe = u.AnswerBox(IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(informe, ObtenerMensaje(0, 4, 71));
  const std::string escrito = ReadDeviceFile(kSalida);
  EXPECT_EQ(std::count(escrito.begin(), escrito.end(), '\n'), 30);
  for (const char* linea : {"   0.000    0.000  100.250 0\n", "  40.000   -6.000  102.837 79\n",
                            "  40.000   -4.000  104.170 40\n", "  40.000    0.000  104.250 0\n",
                            "  40.000    6.000  104.430 40\n", "  40.000    9.000  107.430 99\n",
                            " 100.000    6.000  110.430 40\n"}) {
    EXPECT_NE(escrito.find(linea), std::string::npos) << linea;
  }
}

// A vertical alignment that gives no height at any chainage of the run writes nothing: the
// run is refused and the file already there stays as it was.
TEST_F(DefinicionSeccionSencillaTest, AVerticalAlignmentOutsideTheRangeWritesNothing) {
  ASSERT_EQ(ConfiguracionEnDispositivo(1), 1);
  WriteDeviceFile("\\obra\\obra.ras",
                  "500.000 100.000 0.000 0.000 0.000\n"
                  "600.000 110.000 0.000 0.000 0.000\n");
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.ras", COMPONENTE_RASANTE), 1);
  WriteDeviceFile(kSalida, "viejo\n");
  std::string aviso;
  CDlgDefinicionSeccionSencilla pantalla;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_DEFINICION_SECCION_SENCILLA);
    Rellenar(u);
    u.OnUi([&] { CheckDlgButton(ventana, IDC_SECCION_COTA_AUTO, BST_CHECKED); });
    Aceptar(u);
    u.AnswerBox(IDYES);
    aviso = u.AnswerBox(IDOK);
    u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the screen after the refusal");
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(aviso, ObtenerMensaje(0, 5, 61));
  EXPECT_STREQ(pantalla.RutaSalida(), "");
  EXPECT_EQ(ReadDeviceFile(kSalida), "viejo\n");
}

}  // namespace
