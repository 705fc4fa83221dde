// The road stake-out screens by chainage driven as a surveyor would against the test
// driver, on a project with an alignment (a straight from the station due east, then an
// arc), the cross sections of tests/fixtures/transversales and a vertical alignment: the
// design point and its elevation, a reading on it with its guidance and measured chainage,
// "Grabar" (the results line, then the next chainage, the reading spent), a typed
// chainage applied only when the entry ends, the side buttons and the code button.
#include "roadstakeout/DlgReplanteoPk.h"

#include <gtest/gtest.h>

#include <string>

#include "core/CatalogoMensajes.h"
#include "project/Proyecto.h"
#include "resources/dialogos/AlturaSeccion.h"
#include "resources/dialogos/ReplanteoPk.h"
#include "roadstakeout/TransversalActual.h"
#include "tests/roadstakeout/PruebasCarretera.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using pruebas::ReplanteoCarreteraTest;

using testsupport::ScriptedUser;

// Chainage 100 on the axis: the design point (1100, 2000) at the section's axis elevation
// 10.100; a reading right on it gives the measured chainage and offset and the distance
// line inside the tolerance; "Grabar" stores the results line and moves to the next
// chainage of the list (interval 10 from 100) with the reading spent, so that a second
// "Grabar" is refused.
TEST_F(ReplanteoCarreteraTest, AReadingOnTheDesignPointIsGuidedStoredAndSpent) {
  ASSERT_NE(Driver(100.0, 100.0), nullptr);
  CDlgReplanteoPkDesplazamiento pantalla;
  pantalla.EstablecerDatos(0, 100.0, 300.0, 10.0, 0.0, 0.0, 1, 0, 1);
  ScriptedUser user;
  std::string objetivo, linea1, pkMedido, pregunta, aviso;
  RegPunto3D diseno{};
  double pkTrasGrabar = 0;
  bool medidoTrasGrabar = true;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_PK);
    u.WaitFor([&] { return pantalla.TextoObjetivo()[0] != '\0'; }, "design data");
    diseno = pantalla.PuntoDiseno();
    objetivo = pantalla.TextoObjetivo();
    Medir(u);
    u.WaitFor([&] { return !u.Text(IDC_RPK_GUIA3).empty(); }, "guidance");
    linea1 = u.Text(IDC_RPK_GUIA1);
    pkMedido = pantalla.TextoPkMedido();
    u.SavePng("replanteo_pk_guia.png");
    u.TapControl(IDC_RPK_GRABAR);
    pregunta = u.AnswerBox(IDNO);
    u.Eventually([&] { return pantalla.PkActual() != 100.0; }, 5000);
    pkTrasGrabar = pantalla.PkActual();
    medidoTrasGrabar = PuntoReplanteoDefinido(pantalla.PuntoMedido());
    // "Grabar" once more (its button is off; the command still reaches the screen).
    HWND ventana = u.ActiveWindow();
    HWND grabar = u.Control(IDC_RPK_GRABAR);
    u.OnUi([&] {
      PostMessage(ventana, WM_COMMAND, MAKEWPARAM(IDC_RPK_GRABAR, BN_CLICKED),
                  reinterpret_cast<LPARAM>(grabar));
    });
    aviso = u.AnswerBox(IDOK);
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_DOUBLE_EQ(diseno.X, 1100.0);
  EXPECT_NEAR(diseno.Y, 2000.0, 1e-9);
  EXPECT_NEAR(diseno.Z, 10.1, 1e-9);
  EXPECT_EQ(objetivo, "D100.000 H100.0000 Z10.100");
  EXPECT_EQ(pkMedido, "PK:100.000 Desp:0.000");
  EXPECT_EQ(linea1, std::string(" ") + ObtenerMensaje(2, 9, 128));
  EXPECT_EQ(pregunta, ObtenerMensaje(2, 2, 138));
  EXPECT_DOUBLE_EQ(pkTrasGrabar, 110.0);
  EXPECT_FALSE(medidoTrasGrabar);
  EXPECT_EQ(aviso, ObtenerMensaje(2, 8, 43));
  const std::string resultados = ReadDeviceFile(kResultados);
  const size_t tab = resultados.find('\t');
  ASSERT_NE(tab, std::string::npos) << resultados;
  EXPECT_EQ(resultados.substr(tab),
            "\t1100.000\t2000.000\t100.000\t-\tPK 100.000 D 0.000\t1100.000\t2000.000\t10.100"
            "\t0.000\t0.000\t-89.900\t\n");
}

// The code screen, code BDR on the right from chainage 100 (interval 10): a chainage put
// into the field moves nothing until the entry ends; Enter applies it once (the code's
// offset interpolated between the sections at 100 and 120); the left button looks for
// BDR on the left, fails and leaves everything as it was; the right side (the side
// already chosen) steps to the next chainage; "C" with a typed code takes it on the side
// the dialog reports.
TEST_F(ReplanteoCarreteraTest, TheCodeScreenStepsTypesAndChangesItsCode) {
  ASSERT_NE(Driver(100.0, 100.0), nullptr);
  CDlgReplanteoPkCodigo pantalla;
  pantalla.EstablecerDatos(0, 100.0, 300.0, 10.0, "BDR", 1, 0.0, 0, 0);
  ScriptedUser user;
  struct Estado {
    double pk, x, y, z, desplazamiento;
    int lado, cambios;
  };
  auto Leer = [&] {
    const RegPunto3D& p = pantalla.PuntoDiseno();
    return Estado{pantalla.PkActual(), p.X, p.Y, p.Z, pantalla.Desplazamiento(), pantalla.Lado(),
                  pantalla.PuntosCambiados()};
  };
  Estado inicio{}, sinTerminar{}, tecleado{}, izquierda{}, siguiente{}, codigo{};
  std::string error;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_PK);
    u.WaitFor([&] { return pantalla.TextoObjetivo()[0] != '\0'; }, "design data");
    inicio = Leer();
    HWND campo = u.Control(IDC_RPK_PK);
    u.OnUi([&] { SetWindowText(campo, "112"); });
    sinTerminar = Leer();
    u.OnUi([&] {
      g_TecladoAlFoco = 0;
      g_TecladoAlFocoSimple = 0;
    });
    u.Tap(campo);
    u.PressKey(VK_RETURN);
    u.Eventually([&] { return pantalla.PkActual() == 112.0; }, 5000);
    tecleado = Leer();
    u.TapControl(IDC_RPK_LADO_IZQUIERDO);
    error = u.AnswerBox(IDOK);
    u.Settle();
    izquierda = Leer();
    u.OnUi([&] { pantalla.OnLadoDerecho(); });
    siguiente = Leer();
    u.TapControl(IDC_RPK_CODIGO);
    u.WaitForTemplate(IDD_ALTURA_SECCION);
    HWND valor = u.Control(IDC_AS_VALOR);
    u.OnUi([&] { SetWindowText(valor, "bil"); });
    u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDOK, 0); });
    u.Eventually([&] { return pantalla.Lado() == 0; }, 5000);
    codigo = Leer();
    u.SavePng("replanteo_pk_codigo.png");
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_DOUBLE_EQ(inicio.x, 1100.0);
  EXPECT_NEAR(inicio.y, 1996.0, 1e-9);
  EXPECT_NEAR(inicio.z, 10.0, 1e-9);
  EXPECT_EQ(sinTerminar.pk, 100.0);
  EXPECT_EQ(sinTerminar.cambios, inicio.cambios);
  EXPECT_EQ(tecleado.pk, 112.0);
  EXPECT_EQ(tecleado.cambios, inicio.cambios + 1);
  EXPECT_NEAR(tecleado.desplazamiento, 4.6, 1e-9);
  EXPECT_NEAR(tecleado.y, 2000.0 - 4.6, 1e-9);
  EXPECT_EQ(error, ObtenerMensaje(2, 7, 74));
  EXPECT_EQ(izquierda.pk, 112.0);
  EXPECT_EQ(izquierda.lado, 1);
  EXPECT_EQ(izquierda.cambios, tecleado.cambios);
  EXPECT_EQ(siguiente.pk, 120.0);
  EXPECT_NEAR(siguiente.y, 1995.0, 1e-9);
  EXPECT_NEAR(siguiente.z, 10.4, 1e-9);
  EXPECT_STREQ(pantalla.Codigo(), "bil");
  EXPECT_EQ(codigo.lado, 0);
  EXPECT_NEAR(codigo.y, 2005.0, 1e-9);
  EXPECT_NEAR(codigo.z, 10.5, 1e-9);
}

}  // namespace
