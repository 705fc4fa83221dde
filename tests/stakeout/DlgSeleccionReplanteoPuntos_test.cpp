// The point stake-out selection screen on a points fixture: the fields it opens with, the
// measuring screen it opens for a name (the last of a duplicated name) and for a code, the
// checks that keep it open, a points file without points, none at all, and one whose first
// record cannot be read.
#include "stakeout/DlgSeleccionReplanteoPuntos.h"

#include <gtest/gtest.h>

#include <string>

#include "core/CatalogoMensajes.h"
#include "project/Proyecto.h"
#include "resources/dialogos/ReplanteoPuntos.h"
#include "resources/dialogos/SeleccionReplanteoPuntos.h"
#include "stakeout/DlgReplanteoPuntos.h"
#include "instrument/pantallas/EleccionTabla.h"
#include "stakeout/EntradasReplanteo.h"
#include "tests/stakeout/PruebasReplanteo.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

// P2 twice: the range and single lookups take the last one (position 3).
constexpr const char* kPuntos =
    "P1 1010.000 2000.000 100.000 A \n"
    "P2 1011.000 2000.000 100.000 B \n"
    "P3 1012.000 2000.000 100.000 A \n"
    "P2 1013.000 2000.000 100.000 B \n"
    "P5 1014.000 2000.000 100.000 C \n";

class DlgSeleccionReplanteoPuntosTest : public pruebas::ReplanteoTest {
 protected:
  // A failed check puts the focus on its field: typed into directly, not through the
  // on-screen keyboard.
  void SetUp() override {
    ReplanteoTest::SetUp();
    tecladoAntes_ = g_TecladoAlFocoSimple;
    g_TecladoAlFocoSimple = 0;
  }
  void TearDown() override {
    g_TecladoAlFocoSimple = tecladoAntes_;
    ReplanteoTest::TearDown();
  }
  int tecladoAntes_ = 1;
  void Obra(const char* puntos) {
    WriteDeviceFile(kPuntosObra, puntos);
    ASSERT_EQ(AsignarComponenteProyecto(kPuntosObra, COMPONENTE_PUNTOS), 1);
    g_PedirCodigoReplanteo = 0;
  }
  // The selection screen's own window: the active one may still be a closing screen.
  HWND sel_ = nullptr;
  void Poner(ScriptedUser& u, int id, const char* texto) {
    HWND control = GetDlgItem(sel_, id);
    u.OnUi([&] { SetWindowText(control, texto); });
  }
  void Ok(ScriptedUser& u) {
    u.OnUi([&] { PostMessage(sel_, WM_COMMAND, IDOK, 0); });
  }
  void Cancelar(ScriptedUser& u) {
    u.OnUi([&] { PostMessage(sel_, WM_COMMAND, IDCANCEL, 0); });
  }
  void Modo(ScriptedUser& u, int radio) {
    HWND r = GetDlgItem(sel_, radio);
    u.OnUi([&] { SendMessage(r, BM_CLICK, 0, 0); });
  }
  // The measuring screen that opened: its mode and point; then closed with OK.
  void Medicion(ScriptedUser& u, int* modo, int* indice, std::string* nombre) {
    HWND ventana = u.WaitForTemplate(IDD_REPLANTEO_PUNTOS);
    auto* p = dynamic_cast<CDlgReplanteoPuntos*>(CWnd::FromHandlePermanent(ventana));
    if (!p) {
      u.Fail("no measuring screen");
      return;
    }
    HWND medir = GetDlgItem(ventana, IDC_RP_MEDIR);
    u.WaitFor([&] { return IsWindowEnabled(medir) != FALSE; }, "started");
    *modo = p->Modo();
    *indice = p->IndicePunto();
    *nombre = p->NombrePunto();
    u.TapAt(240 - 18, 10);
    u.WaitFor([&] { return !IsWindow(ventana); }, "measuring screen closed");
  }
};

TEST_F(DlgSeleccionReplanteoPuntosTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_SELECCION_REPLANTEO_PUNTOS,
      {IDC_SRP_MANUAL, IDC_SRP_INTERVALO, IDC_SRP_CODIGO, IDC_SRP_GRAFICO, IDC_SRP_BASE,
       IDC_SRP_INDIVIDUAL, IDC_SRP_NOMBRE, IDC_SRP_ELEGIR_PUNTO, IDC_SRP_COORDENADAS,
       IDC_SRP_LISTA_CODIGOS, IDC_SRP_CAD, IDC_SRP_ETIQUETA_INICIAL, IDC_SRP_INICIAL,
       IDC_SRP_ETIQUETA_FINAL, IDC_SRP_FINAL, IDC_SRP_ETIQUETA_PASO, IDC_SRP_PASO,
       IDC_SRP_ELEGIR_BASE, IDC_SRP_FICHERO, IDC_SRP_CAMBIAR_FICHERO, IDC_SRP_PEDIR_CODIGO,
       IDC_SRP_CANCELAR}));
}

// The fields at start; one point by name (the last P2) and the points of code c (from
// the first C point to the last point); the "Pedir Código" choice kept for the next time.
// The same with a header row and a line refused for a non-number before the points: they
// hold no position.
TEST_F(DlgSeleccionReplanteoPuntosTest, NameAndCodeOpenTheMeasuringScreen) {
  ASSERT_NE(Driver(100.0, 10.0), nullptr);
  const std::string conCabecera =
      std::string("NAME X Y Z CODE\nP0 abc 2000.000 100.000 A \n") + kPuntos;
  for (const char* puntos : {kPuntos, conCabecera.c_str()}) {
    SCOPED_TRACE(puntos);
    Obra(puntos);
    CDlgSeleccionReplanteoPuntos pantalla;
    ScriptedUser user;
    std::string inicial, final, nombre, paso, nombre1, nombre2;
    int modo1 = -1, indice1 = -1, modo2 = -1, indice2 = -1;
    user.Start([&](ScriptedUser& u) {
      sel_ = u.WaitForTemplate(IDD_SELECCION_REPLANTEO_PUNTOS);
      inicial = u.Text(IDC_SRP_INICIAL);
      final = u.Text(IDC_SRP_FINAL);
      nombre = u.Text(IDC_SRP_NOMBRE);
      paso = u.Text(IDC_SRP_PASO);
      u.SavePng("seleccion_replanteo_puntos.png");
      Poner(u, IDC_SRP_NOMBRE, "p2");
      HWND pedir = GetDlgItem(sel_, IDC_SRP_PEDIR_CODIGO);
      u.OnUi([&] { SendMessage(pedir, BM_CLICK, 0, 0); });
      Ok(u);
      Medicion(u, &modo1, &indice1, &nombre1);
      Modo(u, IDC_SRP_CODIGO);
      Poner(u, IDC_SRP_LISTA_CODIGOS, "c");
      Ok(u);
      Medicion(u, &modo2, &indice2, &nombre2);
      Cancelar(u);
    });
    pantalla.DoModal();
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(inicial, "P1");
    EXPECT_EQ(final, "P5");
    EXPECT_EQ(nombre, "P1");
    EXPECT_EQ(paso, "1");
    EXPECT_EQ(modo1, SELECCION_INDIVIDUAL);
    EXPECT_EQ(indice1, 3);
    EXPECT_EQ(nombre1, "P2");
    EXPECT_EQ(modo2, SELECCION_CODIGO);
    EXPECT_EQ(indice2, 4);
    EXPECT_EQ(pantalla.PosicionFinal(), 4);
    EXPECT_EQ(g_PedirCodigoReplanteo, 1);
  }
}

// Going on needs no key: a tap on the caption's OK opens the measuring screen for the
// named point, and the selection stays open for the next choice.
TEST_F(DlgSeleccionReplanteoPuntosTest, ATapOnTheCaptionOkOpensTheMeasuringScreen) {
  ASSERT_NE(Driver(100.0, 10.0), nullptr);
  Obra(kPuntos);
  CDlgSeleccionReplanteoPuntos pantalla;
  ScriptedUser user;
  std::string nombre;
  int modo = -1, indice = -1;
  user.Start([&](ScriptedUser& u) {
    sel_ = u.WaitForTemplate(IDD_SELECCION_REPLANTEO_PUNTOS);
    Poner(u, IDC_SRP_NOMBRE, "P3");
    RECT marco{};
    u.OnUi([&] { GetWindowRect(sel_, &marco); });
    u.TapAt(marco.right - 12, marco.top + 10);
    Medicion(u, &modo, &indice, &nombre);
    u.WaitFor([&] { return u.ActiveWindow() == sel_; }, "selection back");
    Cancelar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(modo, SELECCION_INDIVIDUAL);
  EXPECT_EQ(indice, 2);
  EXPECT_EQ(nombre, "P3");
}

// Each check keeps the screen open with its message and opens nothing.
TEST_F(DlgSeleccionReplanteoPuntosTest, ChecksThatKeepTheScreenOpen) {
  Obra(kPuntos);
  struct Caso {
    const char* nombre;
    int radio;
    int campo;
    const char* texto;
    int f, g, i;  // the box; f -1: the check's own warning
  };
  const Caso casos[] = {
      {"step 0", IDC_SRP_INTERVALO, IDC_SRP_PASO, "0", -1, 0, 0},
      {"step abc", IDC_SRP_INTERVALO, IDC_SRP_PASO, "abc", -1, 0, 0},
      {"unknown start", IDC_SRP_INTERVALO, IDC_SRP_INICIAL, "Q9", 1, 7, 125},
      {"empty code", IDC_SRP_CODIGO, IDC_SRP_LISTA_CODIGOS, "", 1, 7, 126},
      {"code of no point", IDC_SRP_CODIGO, IDC_SRP_LISTA_CODIGOS, "Z", 1, 7, 127},
      {"unknown name", IDC_SRP_INDIVIDUAL, IDC_SRP_NOMBRE, "Q9", 1, 7, 128},
      {"manual mode", IDC_SRP_MANUAL, 0, "", 1, 7, 124},
  };
  CDlgSeleccionReplanteoPuntos pantalla;
  ScriptedUser user;
  std::vector<std::string> textos;
  user.Start([&](ScriptedUser& u) {
    sel_ = u.WaitForTemplate(IDD_SELECCION_REPLANTEO_PUNTOS);
    for (const Caso& c : casos) {
      Modo(u, c.radio);
      if (c.campo) Poner(u, c.campo, c.texto);
      Ok(u);
      textos.push_back(u.AnswerBox(IDOK));
      Poner(u, IDC_SRP_PASO, "1");
      Poner(u, IDC_SRP_INICIAL, "P1");
    }
    Cancelar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  ASSERT_EQ(textos.size(), std::size(casos));
  for (size_t k = 0; k < textos.size(); ++k) {
    SCOPED_TRACE(casos[k].nombre);
    if (casos[k].f >= 0) {
      EXPECT_EQ(textos[k], ObtenerMensaje(casos[k].f, casos[k].g, casos[k].i));
    } else {
      EXPECT_FALSE(textos[k].empty());
    }
  }
  EXPECT_EQ(pantalla.PantallasAbiertas(), 0);
}

// A points file without points (empty, or only lines that are no points): the warning and
// manual mode with the list modes disabled. No points file: the project's message, the same
// state.
TEST_F(DlgSeleccionReplanteoPuntosTest, EmptyMissingAndPointlessPointsFiles) {
  for (const char* caso : {"vacio", "sin fichero", "sin puntos"}) {
    SCOPED_TRACE(caso);
    const std::string c = caso;
    if (c == "vacio") Obra("");
    if (c == "sin puntos") Obra("NAME X Y Z CODE\nP1 abc def 100.000 A \n");
    if (c == "sin fichero") {
      Obra(kPuntos);
      char ruta[256] = "";
      ASSERT_EQ(ObtenerComponenteProyecto(ruta, COMPONENTE_PUNTOS, g_RutaProyecto), 1);
      ASSERT_EQ(QuitarComponenteProyecto(ruta, COMPONENTE_PUNTOS), 1);
    }
    CDlgSeleccionReplanteoPuntos pantalla;
    ScriptedUser user;
    std::string texto;
    bool intervalo = true, coordenadas = false;
    user.Start([&](ScriptedUser& u) {
      texto = u.AnswerBox(IDOK);
      sel_ = u.WaitForTemplate(IDD_SELECCION_REPLANTEO_PUNTOS);
      HWND r = GetDlgItem(sel_, IDC_SRP_INTERVALO), b = GetDlgItem(sel_, IDC_SRP_COORDENADAS);
      u.OnUi([&] {
        intervalo = IsWindowEnabled(r) != FALSE;
        coordenadas = IsWindowEnabled(b) != FALSE;
      });
      Cancelar(u);
    });
    pantalla.DoModal();
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(texto, c == "sin fichero" ? ObtenerMensaje(0, 5, 47) : ObtenerMensaje(1, 5, 65));
    EXPECT_EQ(pantalla.Modo(), SELECCION_MANUAL);
    EXPECT_FALSE(intervalo);
    EXPECT_TRUE(coordenadas);
  }
}

}  // namespace

namespace {

int CoordenadasTecleadas(RegPunto3D* punto) {
  *punto = RegPunto3D{1020.0, 2005.0, 99.5};
  return 1;
}

// Typed coordinates come from their dialog (an entry until it lands): the
// measuring screen opens on that point, named "Manual"; without a dialog nothing opens.
TEST_F(DlgSeleccionReplanteoPuntosTest, TypedCoordinatesOpenAManualPoint) {
  ASSERT_NE(Driver(100.0, 10.0), nullptr);
  Obra(kPuntos);
  FijarPantallaCoordenadasReplanteo(nullptr);
  CDlgSeleccionReplanteoPuntos pantalla;
  ScriptedUser user;
  int modo = -1, indice = 0, abiertasSinDialogo = -1;
  std::string nombre;
  user.Start([&](ScriptedUser& u) {
    sel_ = u.WaitForTemplate(IDD_SELECCION_REPLANTEO_PUNTOS);
    Modo(u, IDC_SRP_MANUAL);
    u.Tap(GetDlgItem(sel_, IDC_SRP_COORDENADAS));
    abiertasSinDialogo = pantalla.PantallasAbiertas();
    FijarPantallaCoordenadasReplanteo(&CoordenadasTecleadas);
    u.Tap(GetDlgItem(sel_, IDC_SRP_COORDENADAS));
    Medicion(u, &modo, &indice, &nombre);
    Cancelar(u);
  });
  pantalla.DoModal();
  FijarPantallaCoordenadasReplanteo(nullptr);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(abiertasSinDialogo, 0);
  EXPECT_EQ(modo, SELECCION_MANUAL);
  EXPECT_EQ(indice, -1);
  EXPECT_EQ(nombre, "Manual");
}

}  // namespace

namespace {

void TablaEligeP3(TablaEleccion tabla, const char* /*fichero*/, RegEleccionTabla* eleccion) {
  EXPECT_EQ(tabla, TABLA_PUNTOS);
  eleccion->numRegistros = 5;
  eleccion->filaActual = 2;
  std::snprintf(eleccion->nombre, sizeof eleccion->nombre, "P3");
}

void TablaSinFila(TablaEleccion, const char*, RegEleccionTabla* eleccion) {
  eleccion->numRegistros = 5;
  eleccion->filaActual = -1;
}

// A name picked in the points table fills the single point's field; a table closed without
// a row leaves it as it was.
TEST_F(DlgSeleccionReplanteoPuntosTest, APointPickedInTheTableFillsTheName) {
  Obra(kPuntos);
  CDlgSeleccionReplanteoPuntos pantalla;
  ScriptedUser user;
  std::string sinFila, elegido;
  user.Start([&](ScriptedUser& u) {
    sel_ = u.WaitForTemplate(IDD_SELECCION_REPLANTEO_PUNTOS);
    FijarPantallaEleccionTabla(&TablaSinFila);
    u.Tap(GetDlgItem(sel_, IDC_SRP_ELEGIR_PUNTO));
    sinFila = u.Text(GetDlgItem(sel_, IDC_SRP_NOMBRE));
    FijarPantallaEleccionTabla(&TablaEligeP3);
    u.Tap(GetDlgItem(sel_, IDC_SRP_ELEGIR_PUNTO));
    elegido = u.Text(GetDlgItem(sel_, IDC_SRP_NOMBRE));
    Cancelar(u);
  });
  pantalla.DoModal();
  FijarPantallaEleccionTabla(nullptr);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(sinFila, "P1");
  EXPECT_EQ(elegido, "P3");
}

}  // namespace
