// The normal points set-up driven by the scripted user: the order of its refusals (no P1,
// no P2, garbage DO, DR or thickness, a line of no length), the values handed to the
// normal-point screen, line mode hiding and skipping DO and DR, the picker cancelled keeping
// the point and reopened at the number of "P_12", and the graphic pick: a project without
// drawing, the drawing's cache built on first use, entities of one, two and three vertices.
#include "stakeout/DlgPuntosNormales.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "cartography/dxf/ImportadorDXF.h"
#include "core/CatalogoMensajes.h"
#include "core/Ficheros.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "platform/ui/display.h"
#include "project/Proyecto.h"
#include "resources/dialogos/PuntosNormales.h"
#include "tests/stakeout/PruebasReplanteo.h"

namespace {

using namespace pruebas;
using testsupport::ScriptedUser;

// What the picker stub answers, in order, and the numbers it was opened with.
struct Selector {
  struct Respuesta {
    int acepta;
    RegPunto3D punto;
    const char* origen;
  };
  std::vector<Respuesta> respuestas;
  std::vector<int> numeros;
  size_t siguiente = 0;
};
Selector* g_Selector = nullptr;
int ElegirStub(RegPunto3D* punto, int numero, char* origen) {
  g_Selector->numeros.push_back(numero);
  const Selector::Respuesta r = g_Selector->respuestas.at(g_Selector->siguiente++);
  if (!r.acepta) return 0;
  *punto = r.punto;
  std::snprintf(origen, TAM_ORIGEN_PUNTO, "%s", r.origen);
  return 1;
}

// What OK opened.
struct Abierta {
  bool linea;
  RegPunto3D p1, p2;
  double distanciaOrigen, distanciaRecta, espesor;
  int codigo;
};
std::vector<Abierta>* g_Abiertas = nullptr;
int AbrirLineaStub(const RegPunto3D& p1, const RegPunto3D& p2, int codigo) {
  g_Abiertas->push_back({true, p1, p2, 0, 0, 0, codigo});
  return 1;
}
int AbrirNormalStub(const RegPunto3D& p1, const RegPunto3D& p2, double o, double r, double e,
                    int codigo) {
  g_Abiertas->push_back({false, p1, p2, o, r, e, codigo});
  return 1;
}

class DlgPuntosNormalesTest : public ReplanteoTest {
 protected:
  void SetUp() override {
    ReplanteoTest::SetUp();
    g_Selector = &selector;
    g_Abiertas = &abiertas;
    FijarSelectorPuntoReplanteo(&ElegirStub);
  }
  void TearDown() override {
    FijarSelectorPuntoReplanteo(nullptr);
    ReplanteoTest::TearDown();
  }
  void Preparar(CDlgPuntosNormales& d) {
    RegPantallasPuntosNormales p;
    p.linea = &AbrirLineaStub;
    p.normal = &AbrirNormalStub;
    d.FijarPantallas(p);
    d.ActivarTecladoEnFoco(false);  // the edits take the focus back after each box
  }
  static bool Visible(ScriptedUser& u, int id) {
    bool si = false;
    HWND c = u.Control(id);
    u.OnUi([&] { si = IsWindowVisible(c) != FALSE; });
    return si;
  }
  // Answers the message box and waits for the set-up to be active again.
  static std::string Caja(ScriptedUser& u) {
    std::string texto = u.AnswerBox(IDOK);
    u.WaitForTemplate(IDD_PUNTOS_NORMALES);
    return texto;
  }
  static void Ok(ScriptedUser& u) {
    u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDOK, 0); });
  }
  static void Escribir(ScriptedUser& u, int id, const char* texto) {
    HWND c = u.Control(id);
    u.OnUi([&] { SetWindowText(c, texto); });
  }
  Selector selector;
  std::vector<Abierta> abiertas;
};

TEST_F(DlgPuntosNormalesTest, RefusalsComeInOrderAndTheValuesReachTheNormalScreen) {
  selector.respuestas = {{1, {1000, 2000, 10}, "P_12"}, {1, {1000, 2000, 12}, "P_13"},
                         {1, {1030, 2040, 14}, "P_14"}};
  CDlgPuntosNormales d;
  Preparar(d);
  ScriptedUser user;
  std::vector<std::string> cuadros;
  std::string informacionIgual, informacion, etiqueta1;
  bool doVisible = false, dibujo = false;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_PUNTOS_NORMALES);
    doVisible = Visible(u, IDC_PN_DO);
    HWND imagen = u.Control(IDC_PN_DIBUJO);
    u.OnUi([&] { dibujo = SendMessage(imagen, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0; });
    Ok(u);
    cuadros.push_back(Caja(u));
    u.TapControl(IDC_PN_ELEGIR_P1);
    etiqueta1 = u.Text(IDC_PN_NOMBRE_P1);
    Ok(u);
    cuadros.push_back(Caja(u));
    u.TapControl(IDC_PN_ELEGIR_P2);  // the same plan position as P1
    informacionIgual = u.Text(IDC_PN_INFORMACION);
    Escribir(u, IDC_PN_DO, "4");
    Escribir(u, IDC_PN_DR, "-2");
    Ok(u);
    cuadros.push_back(Caja(u));
    u.TapControl(IDC_PN_ELEGIR_P2);
    informacion = u.Text(IDC_PN_INFORMACION);
    Escribir(u, IDC_PN_DO, "4x");
    Ok(u);
    cuadros.push_back(Caja(u));
    Escribir(u, IDC_PN_DO, "4");
    Escribir(u, IDC_PN_ESPESOR, "abc");
    Ok(u);
    cuadros.push_back(Caja(u));
    Escribir(u, IDC_PN_ESPESOR, "0.5");
    u.TapControl(IDC_PN_CODIGO);
    Ok(u);
    u.WaitFor([&] { return d.PantallasAbiertas() == 1; }, "normal screen");
    u.SavePng("puntos_normales.png");
    u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
  });
  d.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(doVisible);
  EXPECT_TRUE(dibujo);  // the drawing of DO and DR
  EXPECT_EQ(etiqueta1, "P_12");
  ASSERT_EQ(cuadros.size(), 5u);
  EXPECT_EQ(cuadros[0], "No ha seleccionado el punto 1");
  EXPECT_EQ(cuadros[1], "No ha seleccionado el punto 2");
  EXPECT_EQ(cuadros[2], ObtenerMensaje(0, 4, 23));  // P1 = P2 in plan
  EXPECT_NE(cuadros[3], "");                        // the validator's warning on DO
  EXPECT_NE(cuadros[4], "");                        // and on the thickness
  // dZ is the rise from P1 to P2: P2 is 2 m, then 4 m, above P1.
  EXPECT_EQ(informacionIgual, "D:0.000 Az:0.0000 dZ:2.000");
  EXPECT_EQ(informacion, "D:50.000 Az:40.9666 dZ:4.000");
  ASSERT_EQ(abiertas.size(), 1u);
  const Abierta& a = abiertas[0];
  EXPECT_FALSE(a.linea);
  EXPECT_EQ(a.p2.X, 1030);
  EXPECT_EQ(a.distanciaOrigen, 4);
  EXPECT_EQ(a.distanciaRecta, -2);
  EXPECT_EQ(a.espesor, 0.5);
  EXPECT_EQ(a.codigo, 1);
}

// A catalogue whose line-information text asks for other values than the screen passes
// is not used as the format. From (1000, 2000, 10) to (1030, 2040, 14) by hand: 50 m,
// azimuth atan2(30, 40) = 40.9666 gons, a rise of 4 m.
TEST_F(DlgPuntosNormalesTest, AnInformationTextThatIsNoFormatOfItsValuesIsNotUsed) {
  const std::string carpeta = g_CarpetaMensajes;
  std::string catalogo = ReadDeviceFile(carpeta + "EST.MSG");
  const std::string viejo = "9,178,\"D:%0.3lf Az:%0.4lf dZ:%0.3lf\"";
  const size_t i = catalogo.find(viejo);
  ASSERT_NE(i, std::string::npos);
  catalogo.replace(i, viejo.size(), "9,178,\"D:%0.3lf\"");
  WriteDeviceFile("\\catalogo\\EST.MSG", catalogo);
  std::strcpy(g_CarpetaMensajes, "\\catalogo\\");
  ASSERT_EQ(CargarFicheroMensajes(2, "EST.MSG"), 1);
  selector.respuestas = {{1, {1000, 2000, 10}, "P_12"}, {1, {1030, 2040, 14}, "P_14"}};
  CDlgPuntosNormales d;
  Preparar(d);
  ScriptedUser user;
  std::string informacion;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_PUNTOS_NORMALES);
    u.TapControl(IDC_PN_ELEGIR_P1);
    u.TapControl(IDC_PN_ELEGIR_P2);
    informacion = u.Text(IDC_PN_INFORMACION);
    u.OnUi([&] { PostMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0); });
  });
  d.DoModal();
  const bool terminado = user.Finish();
  std::strcpy(g_CarpetaMensajes, carpeta.c_str());
  ASSERT_EQ(CargarFicheroMensajes(2, "EST.MSG"), 1);
  ASSERT_TRUE(terminado);
  EXPECT_EQ(informacion, "D:50.000 Az:40.9666 dZ:4.000");
}

TEST_F(DlgPuntosNormalesTest, PickerCancelledKeepsThePointAndReopensAtItsNumber) {
  selector.respuestas = {{1, {1000, 2000, 10}, "P_12"},
                         {0, {}, ""},
                         {1, {1010, 2000, 10}, "B_"},
                         {1, {1020, 2000, 11.95}, "x"}};
  CDlgPuntosNormales d;
  Preparar(d);
  d.ActivarModoLinea();
  ScriptedUser user;
  std::string etiquetaTrasCancelar, informacion;
  bool doVisible = true, espesorVisible = false, cancelarVisible = false;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_PUNTOS_NORMALES);
    doVisible = Visible(u, IDC_PN_DO) || Visible(u, IDC_PN_DR) || Visible(u, IDC_PN_DIBUJO);
    espesorVisible = Visible(u, IDC_PN_ESPESOR);
    u.TapControl(IDC_PN_ELEGIR_P1);
    u.TapControl(IDC_PN_ELEGIR_P1);  // cancelled
    etiquetaTrasCancelar = u.Text(IDC_PN_NOMBRE_P1);
    u.TapControl(IDC_PN_ELEGIR_P2);
    u.TapControl(IDC_PN_ELEGIR_P2);  // after "B_": two characters, no number
    informacion = u.Text(IDC_PN_INFORMACION);
    Escribir(u, IDC_PN_DO, "basura");
    Ok(u);
    u.WaitFor([&] { return d.PantallasAbiertas() == 1; }, "line screen");
    u.SavePng("puntos_normales_linea.png");
    // The set-up is left with a tap on its own Cancel.
    cancelarVisible = Visible(u, IDC_PN_CANCELAR);
    if (cancelarVisible)
      u.TapControl(IDC_PN_CANCELAR);
    else
      u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
  });
  d.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(doVisible);
  EXPECT_TRUE(espesorVisible);
  EXPECT_TRUE(cancelarVisible);
  // The point chosen before the cancelled picker is still shown as chosen.
  EXPECT_EQ(etiquetaTrasCancelar, "P_12");
  // P2 lies 1.950 m above P1.
  EXPECT_EQ(informacion, "D:20.000 Az:100.0000 dZ:1.950");
  EXPECT_TRUE(d.PuntoElegido(0));
  EXPECT_EQ((std::vector<int>{0, 12, 0, 0}), selector.numeros);
  ASSERT_EQ(abiertas.size(), 1u);
  EXPECT_TRUE(abiertas[0].linea);
  EXPECT_EQ(abiertas[0].p1.X, 1000);  // the point chosen before the cancelled picker
  EXPECT_EQ(abiertas[0].p2.X, 1020);
}

TEST_F(DlgPuntosNormalesTest, GraphicPick) {
  // No drawing in the project: the warning, nothing else.
  ASSERT_EQ(CrearProyecto("\\obra\\obra.prj", PROYECTO_ZQ), 1);
  CDlgPuntosNormales d;
  Preparar(d);
  ScriptedUser user;
  std::string sinDibujo;
  std::vector<std::string> cuadros;
  bool cacheCreada = false;
  std::string cacheRenovada;
  auto entidad = [](int vertices) {
    RegInfoEntidad info;
    for (int i = 0; i < vertices; ++i) info.AnadirPunto("", 100.0 + i, 200.0 + 2 * i, 5.0 + i, "");
    return info;
  };
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_PUNTOS_NORMALES);
    u.TapControl(IDC_PN_GRAFICO);
    sinDibujo = Caja(u);
    // A drawing without its cache: built on first use, before the view opens.
    WriteDeviceFile("\\obra\\plano.dxf", testsupport::ReadFixture("dxf/dibujo_r12.dxf"));
    ASSERT_EQ(AsignarComponenteProyecto("\\obra\\plano.dxf", COMPONENTE_CARTOGRAFIA), 1);
    HWND grafico = u.Control(IDC_PN_GRAFICO);
    u.OnUi([&] { PostMessage(GetParent(grafico), WM_COMMAND, IDC_PN_GRAFICO, 0); });
    u.WaitFor([&] { return ComprobarExisteFichero("\\obra\\plano.bin") != 0; }, "cache");
    cacheCreada = true;
    // The view closes by Cancel once its drawing is done.
    u.WaitFor(
        [&] {
          // Runs on the user-interface thread: Cancel is ignored while the view draws.
          HWND activa = u.ActiveWindow();
          if (activa != d.m_hWnd) PostMessage(activa, WM_COMMAND, IDCANCEL, 0);
          return activa == d.m_hWnd;
        },
        "view cancelled", 10000);
    // The drawing edited after its cache was made (the cache dated earlier): the graphic
    // imports it again, so the view shows what the drawing holds now (4 arcs, no line).
    WriteDeviceFile("\\obra\\plano.dxf", testsupport::ReadFixture("dxf/reglas/arcos.dxf"));
    const timespec antes[2] = {{1000000, 0}, {1000000, 0}};
    const timespec despues[2] = {{2000000, 0}, {2000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, platform::NativePath("\\obra\\plano.bin").c_str(), antes, 0), 0);
    ASSERT_EQ(utimensat(AT_FDCWD, platform::NativePath("\\obra\\plano.dxf").c_str(), despues, 0),
              0);
    u.OnUi([&] { PostMessage(GetParent(grafico), WM_COMMAND, IDC_PN_GRAFICO, 0); });
    u.WaitFor(
        [&] {
          HWND activa = u.ActiveWindow();
          if (activa != d.m_hWnd) PostMessage(activa, WM_COMMAND, IDCANCEL, 0);
          return activa != d.m_hWnd;
        },
        "second view", 10000);
    u.WaitFor(
        [&] {
          HWND activa = u.ActiveWindow();
          if (activa != d.m_hWnd) PostMessage(activa, WM_COMMAND, IDCANCEL, 0);
          return activa == d.m_hWnd;
        },
        "second view cancelled", 10000);
    cacheRenovada = ReadDeviceFile("\\obra\\plano.bin");
    platform::ui::PostToUiThread([&] { d.TomarEntidad(entidad(1)); });
    cuadros.push_back(Caja(u));
    platform::ui::PostToUiThread([&] { d.TomarEntidad(entidad(3)); });
    cuadros.push_back(Caja(u));
    u.OnUi([&] { PostMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0); });
  });
  d.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(sinDibujo, ObtenerMensaje(0, 4, 59));
  EXPECT_TRUE(cacheCreada);
  // The renewed cache is the one a fresh import of the edited drawing gives.
  WriteDeviceFile("\\obra\\arcos.dxf", testsupport::ReadFixture("dxf/reglas/arcos.dxf"));
  CImportadorDXF importador;
  char mensaje[TAM_MENSAJE_IMPORTACION_DXF] = "";
  ASSERT_EQ(importador.Importar("\\obra\\arcos.dxf", mensaje), 1);
  EXPECT_TRUE(cacheRenovada == ReadDeviceFile("\\obra\\arcos.bin")) << cacheRenovada.size();
  ASSERT_EQ(cuadros.size(), 2u);
  EXPECT_EQ(cuadros[0], ObtenerMensaje(2, 10, 43));
  EXPECT_EQ(cuadros[1], ObtenerMensaje(2, 10, 44));
  EXPECT_TRUE(d.PuntoElegido(0) && d.PuntoElegido(1));
  EXPECT_EQ(d.Punto(0).X, 100);
  EXPECT_EQ(d.Punto(1).X, 101);
  EXPECT_EQ(d.Punto(1).Z, 6);
  RegPunto3D a, b;
  EXPECT_EQ(ObtenerExtremosEntidad(entidad(2), &a, &b), 1);
  EXPECT_EQ(ObtenerExtremosEntidad(entidad(0), &a, &b), 0);
}

}  // namespace
