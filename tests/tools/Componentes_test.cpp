// The project components screen on a fixture project: the rows with their names and marks,
// a component set through the browser (and the same file chosen again changing nothing),
// a drawing cleared with its cache deleted and the drawing kept, a failed drawing import
// changing nothing, and the buttons without a row or on a list row only refilling.
#include "resources/dialogos/Componentes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/SeleccionFichero.h"
#include "platform/ui/afxcmn.h"
#include "tests/tools/PruebasHerramientas.h"
#include "tools/DlgComponentes.h"

namespace {

using namespace pruebas_herramientas;

constexpr int kCabecera = 17;  // the list's header, pixels
constexpr int kAltoFila = 13;  // one row, pixels

// What the browser answers, and how often it was asked.
std::string g_Elegido;
int g_Peticiones = 0;
int Navegador(const RegPeticionFichero&, char* ruta, char* nombre) {
  ++g_Peticiones;
  if (g_Elegido.empty()) return 0;
  std::snprintf(ruta, 256, "%s", g_Elegido.c_str());
  std::snprintf(nombre, 256, "x");
  return 1;
}

class ComponentesTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    CrearProyectoActual({{COMPONENTE_PUNTOS, "obra.pun"},
                         {COMPONENTE_CARTOGRAFIA, "plano.dxf"},
                         {COMPONENTE_TRANSVERSALES, "t1.tra"},
                         {COMPONENTE_TRANSVERSALES, "t2.tra"},
                         {COMPONENTE_TRANSVERSALES, "t3.tra"}});
    for (const char* f : {"obra.pun", "plano.dxf", "plano.bin", "t1.tra", "t2.tra", "t3.tra",
                          "terreno.sup", "malo.dxf"})
      WriteDeviceFile(std::string(kCarpeta) + f, "0\n");
    g_Elegido.clear();
    g_Peticiones = 0;
    FijarNavegadorFicheros(&Navegador);
  }
  void TearDown() override {
    FijarNavegadorFicheros(nullptr);
    PantallaTest::TearDown();
  }
  static std::vector<std::string> Filas(ScriptedUser& u) {
    std::vector<std::string> filas;
    HWND lista = u.Control(IDC_COMP_LISTA);
    u.OnUi([&] {
      CListCtrl* control = static_cast<CListCtrl*>(CWnd::FromHandle(lista));
      for (int i = 0; i < control->GetItemCount(); ++i)
        filas.push_back(std::string(control->GetItemText(i, 1)) + "|" +
                        static_cast<const char*>(control->GetItemText(i, 2)));
    });
    return filas;
  }
  static void TocarFila(ScriptedUser& u, int i) {
    RECT r{};
    HWND lista = u.Control(IDC_COMP_LISTA);
    u.OnUi([&] { GetWindowRect(lista, &r); });
    u.TapAt(r.left + 20, r.top + kCabecera + kAltoFila * i + kAltoFila / 2);
    u.Settle();
  }
  static void Pulsar(ScriptedUser& u, int id) {
    u.Tap(u.Control(id));
    u.Settle();
  }
  std::string Componente(int tipo) {
    char ruta[260] = "";
    ObtenerComponenteProyecto(ruta, tipo, g_RutaProyecto);
    return ruta;
  }
};

TEST_F(ComponentesTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_COMPONENTES, {IDC_COMP_ETIQUETA_PROYECTO, IDC_COMP_PROYECTO, IDC_COMP_LISTA,
                        IDC_COMP_SELECCIONAR, IDC_COMP_SUPRIMIR}));
}

TEST_F(ComponentesTest, RowsShowTheNamesAndAComponentIsSetThenChosenAgain) {
  g_Elegido = "\\obra\\terreno.sup";
  CDlgComponentes pantalla;
  ScriptedUser user;
  std::vector<std::string> antes, despues, otraVez;
  std::string proyecto;
  int peticionesSinFila = -1, peticionesFilaLista = -1;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_COMPONENTES);
    proyecto = u.Text(IDC_COMP_PROYECTO);
    antes = Filas(u);
    Pulsar(u, IDC_COMP_SELECCIONAR);  // no row tapped
    peticionesSinFila = g_Peticiones;
    TocarFila(u, 5);  // the cross sections: shown only
    Pulsar(u, IDC_COMP_SELECCIONAR);
    peticionesFilaLista = g_Peticiones;
    TocarFila(u, 9);
    Pulsar(u, IDC_COMP_SELECCIONAR);
    despues = Filas(u);
    Pulsar(u, IDC_COMP_SELECCIONAR);  // the same file again
    otraVez = Filas(u);
    Cancelar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(proyecto, "obra");
  ASSERT_EQ(antes.size(), 11u);
  EXPECT_EQ(antes[0], "| ");
  EXPECT_EQ(antes[1], "obra|*");
  EXPECT_EQ(antes[5], "t1,t2,t3|*");
  EXPECT_EQ(antes[8], "plano|*");
  EXPECT_EQ(antes[9], "| ");
  EXPECT_EQ(peticionesSinFila, 0);
  EXPECT_EQ(peticionesFilaLista, 0);
  ASSERT_EQ(despues.size(), 11u);
  EXPECT_EQ(despues[9], "terreno|*");
  EXPECT_EQ(otraVez, despues);
  EXPECT_EQ(Componente(COMPONENTE_SUPERFICIE), "\\obra\\terreno.sup");
}

TEST_F(ComponentesTest, ClearingTheDrawingDeletesItsCacheAndKeepsTheDrawing) {
  CDlgComponentes pantalla;
  ScriptedUser user;
  std::vector<std::string> despues;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_COMPONENTES);
    TocarFila(u, 8);
    Pulsar(u, IDC_COMP_SUPRIMIR);
    despues = Filas(u);
    Cancelar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(despues[8], "| ");
  EXPECT_EQ(Componente(COMPONENTE_CARTOGRAFIA), "");
  EXPECT_FALSE(std::filesystem::exists(Root() + "/obra/plano.bin"));
  EXPECT_TRUE(std::filesystem::exists(Root() + "/obra/plano.dxf"));
}

TEST_F(ComponentesTest, ADrawingThatDoesNotImportChangesNothing) {
  g_Elegido = "\\obra\\malo.dxf";
  CDlgComponentes pantalla;
  ScriptedUser user;
  std::string caja;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_COMPONENTES);
    TocarFila(u, 8);
    u.Tap(u.Control(IDC_COMP_SELECCIONAR));
    caja = u.AnswerBox(IDOK);
    u.Settle();
    Cancelar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_NE(caja, "");
  EXPECT_EQ(Componente(COMPONENTE_CARTOGRAFIA), "\\obra\\plano.dxf");
}

// A choice the project refuses keeps the component it had: a points file whose line would
// pass 254 characters (the project's box), a drawing whose folder or name holds a comma (the
// list's box, before any import). The project file stays as it was, and so do the rows.
TEST_F(ComponentesTest, AChoiceTheProjectRefusesKeepsTheComponentItHad) {
  const std::string dibujo = "0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n1\n20\n1\n0\nENDSEC\n0\nEOF\n";
  WriteDeviceFile("\\obra,2024\\plano.dxf", dibujo);
  WriteDeviceFile("\\obra\\plano,v2.dxf", dibujo);
  const struct {
    int fila;
    std::string elegido;
    std::string caja;
  } casos[] = {
      {1, "\\datos\\" + std::string(244, 'p') + ".pun", ObtenerMensaje(0, 5, 50)},
      {8, "\\obra,2024\\plano.dxf", ObtenerMensaje(0, 5, 64)},
      {8, "\\obra\\plano,v2.dxf", ObtenerMensaje(0, 5, 64)},
  };
  const std::string antes = ReadDeviceFile(kProyecto);
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.elegido);
    g_Elegido = caso.elegido;
    CDlgComponentes pantalla;
    ScriptedUser user;
    std::string caja;
    std::vector<std::string> filasAntes, filasDespues;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_COMPONENTES);
      filasAntes = Filas(u);
      TocarFila(u, caso.fila);
      u.Tap(u.Control(IDC_COMP_SELECCIONAR));
      caja = u.AnswerBox(IDOK);
      u.Settle();
      filasDespues = Filas(u);
      Cancelar(u);
    });
    pantalla.DoModal();
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, caso.caja);
    EXPECT_EQ(filasDespues, filasAntes);
    EXPECT_EQ(ReadDeviceFile(kProyecto), antes);
  }
  EXPECT_FALSE(platform::FileExists("\\obra,2024\\plano.bin"));
  EXPECT_FALSE(platform::FileExists("\\obra\\plano,v2.bin"));
}

// A drawing that imports with entities refused is set, and the refused entities are
// told in a warning.
TEST_F(ComponentesTest, ADrawingWithRefusedEntitiesIsSetAndTheyAreTold) {
  WriteDeviceFile(std::string(kCarpeta) + "nan.dxf",
                  "0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\nnan\n20\n1\n"
                  "0\nPOINT\n10\n1\n20\n1\n0\nENDSEC\n0\nEOF\n");
  g_Elegido = "\\obra\\nan.dxf";
  CDlgComponentes pantalla;
  ScriptedUser user;
  std::string caja;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_COMPONENTES);
    TocarFila(u, 8);
    u.Tap(u.Control(IDC_COMP_SELECCIONAR));
    caja = u.AnswerBox(IDOK);
    u.Settle();
    Cancelar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja,
            std::string(ObtenerMensaje(0, 4, 110)) + " (1 " + ObtenerMensaje(0, 1, 106) + ")");
  EXPECT_EQ(Componente(COMPONENTE_CARTOGRAFIA), "\\obra\\nan.dxf");
  EXPECT_TRUE(std::filesystem::exists(Root() + "/obra/nan.bin"));
}

}  // namespace
