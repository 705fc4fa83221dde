// The point-code control in the codes dialog, with the real creator: its place on the
// screen, the codes each kind offers (recent first), the suffix list through the events of
// the code list, the markers, "+" twice, the restart of a line, and the checks of a code
// text against the database (kind refused, new codes with the option on and off, an empty
// and an unreadable database left as they were).
#include "tools/ComboSufCodigos.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "project/Proyecto.h"
#include "resources/dialogos/Codigos.h"
#include "tests/tools/PruebasHerramientas.h"
#include "tools/DlgCodigos.h"

namespace {

using namespace pruebas_herramientas;

// Sorted by code as the reader sorts; MURO and BORDE are line codes.
constexpr const char* kBase =
    "ARBOL\t  1\tP\tVEG\t  3\t\t0.000\n"
    "BORDE\t  2\tL\tVIAL\t  1\t\t0.000\n"
    "CASA\t  3\tP\tEDIF\t  2\t\t0.000\n"
    "MURO\t  4\tL\tEDIF\t  8\t\t0.000\n"
    "POZO\t  5\tP\tRED\t  4\t\t0.000\n";
constexpr const char* kFicheroBase = "\\obra\\codigos.bdc";

std::string M(int grupo, int indice) { return ObtenerMensaje(0, grupo, indice); }

// The items of a combo box and its selected item ("" with none).
struct Lista {
  std::vector<std::string> items;
  std::string elegido;
};
Lista LeerLista(ScriptedUser& u, int id) {
  Lista lista;
  HWND combo = u.Control(id);
  u.OnUi([&] {
    const int n = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char texto[300] = "";
      SendMessage(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(texto));
      lista.items.push_back(texto);
    }
    const int elegido = static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0));
    if (elegido >= 0 && elegido < n) lista.elegido = lista.items[elegido];
  });
  return lista;
}

// A choice in a list as the list tells its parent.
void Elegir(ScriptedUser& u, int id, int indice) {
  HWND ventana = u.ActiveWindow();
  HWND combo = u.Control(id);
  u.OnUi([&] {
    SendMessage(combo, CB_SETCURSEL, indice, 0);
    SendMessage(ventana, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  });
  u.Settle();
}
int Indice(const Lista& lista, const std::string& texto) {
  for (size_t i = 0; i < lista.items.size(); ++i)
    if (lista.items[i] == texto) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> Cinco() { return {M(1, 7), M(10, 27), M(1, 15), M(10, 28), M(10, 29)}; }

class ComboSufCodigosTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    InstalarControlCodigos();
    ASSERT_EQ(ConfiguracionEnDispositivo(0), 1);
    WriteDeviceFile(kFicheroBase, kBase);
    WriteDeviceFile("\\obra\\puntos.pun", "");
    CrearProyectoActual({{COMPONENTE_BASE_CODIGOS, "codigos.bdc"}, {COMPONENTE_PUNTOS, "puntos.pun"}});
  }
  void TearDown() override {
    FijarCreadorControlCodigos(nullptr);
    PantallaTest::TearDown();
  }
  void Opciones(int recientes, int nuevos) {
    RegConfiguracion c;
    ASSERT_EQ(CargarConfiguracion(&c), 1);
    c.ordenCodigos = recientes;
    c.anadirSufijo = nuevos;
    ASSERT_EQ(GuardarConfiguracion(c), 1);
  }
  // The codes dialog with the control of that kind and parts; the script runs on it and
  // cancels it at the end.
  void EnDialogo(int tipo, bool boton, bool combo, const char* codigo,
                 const std::function<void(ScriptedUser&, CComboSufCodigos*)>& guion) {
    CDlgCodigos dialogo;
    dialogo.FijarTipo(tipo);
    dialogo.FijarBoton(boton);
    dialogo.FijarCombo(combo);
    dialogo.FijarCodigo(codigo);
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CODIGOS);
      u.Settle();
      auto* control = dynamic_cast<CComboSufCodigos*>(dialogo.ControlCodigos());
      if (!control) {
        u.Fail("the dialog has no CComboSufCodigos");
      } else {
        guion(u, control);
      }
      Cancelar(u);
    });
    dialogo.DoModal();
    ASSERT_TRUE(user.Finish());
  }
};

TEST_F(ComboSufCodigosTest, TheControlsLieSideBySideInTheGivenPlace) {
  // The display stands upright: the list 9 pixels shorter, a button of 20, a list of 57 that
  // shows its entries whole, 3 pixels right of the button.
  CRect combo, lista, boton, sufijo;
  EnDialogo(4, true, true, "", [&](ScriptedUser& u, CComboSufCodigos*) {
    HWND ventana = u.ActiveWindow();
    u.OnUi([&] {
      auto rect = [&](int id, CRect* r) {
        GetWindowRect(GetDlgItem(ventana, id), r);
        POINT esquina{r->left, r->top};
        ScreenToClient(ventana, &esquina);
        r->OffsetRect(esquina.x - r->left, esquina.y - r->top);
      };
      rect(IDC_COMBO_CODIGO, &combo);
      rect(ID_COMBO_CODIGOS, &lista);
      rect(ID_BOTON_MAS_CODIGO, &boton);
      rect(ID_COMBO_SUFIJO_LINEA, &sufijo);
    });
  });
  EXPECT_EQ(lista.left, combo.left);
  EXPECT_EQ(lista.top, combo.top);
  EXPECT_EQ(lista.right, combo.right - 40 - 9);
  EXPECT_EQ(boton.left, lista.right + 1);
  EXPECT_EQ(boton.top, lista.top);
  EXPECT_EQ(boton.Width(), 20);
  EXPECT_EQ(boton.Height(), 20);
  EXPECT_EQ(sufijo.left, boton.right + 3);
  EXPECT_EQ(sufijo.Width(), 57);
}

TEST_F(ComboSufCodigosTest, TheDroppedListIsAsWideAsItsWidestCodeUpToALimit) {
  std::string base = kBase;
  WriteDeviceFile(kFicheroBase, base + "ZANJA_DE_DRENAJE_LONGITUDINAL\t  6\tP\tRED\t  4\t\t0.000\n");
  RegConfiguracion c;
  ASSERT_EQ(CargarConfiguracion(&c), 1);
  std::snprintf(c.codigoLongitudinal, sizeof c.codigoLongitudinal, "PERFIL");
  ASSERT_EQ(GuardarConfiguracion(c), 1);
  int campo = 0, antes = 0, despues = 0, anchoTexto = 0;
  bool habilitado = true;
  std::string perfil;
  EnDialogo(4, true, true, "", [&](ScriptedUser& u, CComboSufCodigos* control) {
    HWND ventana = u.ActiveWindow();
    HWND combo = u.Control(ID_COMBO_CODIGOS);
    u.OnUi([&] {
      RECT r;
      GetWindowRect(combo, &r);
      campo = r.right - r.left;
      antes = static_cast<int>(SendMessage(combo, CB_GETDROPPEDWIDTH, 0, 0));
      SendMessage(ventana, WM_COMMAND, MAKEWPARAM(ID_COMBO_CODIGOS, CBN_DROPDOWN),
                  reinterpret_cast<LPARAM>(combo));
      despues = static_cast<int>(SendMessage(combo, CB_GETDROPPEDWIDTH, 0, 0));
      CDC* dc = CWnd::FromHandle(combo)->GetDC();
      CFont* anterior = dc->SelectObject(CWnd::FromHandle(combo)->GetFont());
      anchoTexto = dc->GetTextExtent("ZANJA_DE_DRENAJE_LONGITUDINAL").cx;
      dc->SelectObject(anterior);
      CWnd::FromHandle(combo)->ReleaseDC(dc);
      // The operations nothing else calls: all controls off, the profile code shown.
      control->HabilitarControles(false);
      habilitado = IsWindowEnabled(combo) || IsWindowEnabled(u.Control(ID_BOTON_MAS_CODIGO)) ||
                   IsWindowEnabled(u.Control(ID_COMBO_SUFIJO_LINEA));
      control->HabilitarControles(true);
      control->MostrarCodigoPerfil();
    });
    u.Settle();
    perfil = u.Text(ID_COMBO_CODIGOS);
  });
  EXPECT_EQ(antes, campo);
  EXPECT_GT(despues, std::min(anchoTexto, 200));
  EXPECT_LE(despues, std::max(campo, 200));
  EXPECT_FALSE(habilitado);
  EXPECT_EQ(perfil, "PERFIL");
}

TEST_F(ComboSufCodigosTest, EachKindOffersItsCodesAndTheRecentOnesFirst) {
  // Points stored with B(ORDE), then CASA, then BORDE again, with markers and a prefix-less
  // second code: the codes used last come first, each once.
  WriteDeviceFile("\\obra\\puntos.pun",
                  "1 0 0 0 BORDE I\n2 1 1 0 CASA,POZO\n3 2 2 0 borde F\n");
  // The station readings take the observations to bases (by station and name), the profile
  // codes its records.
  WriteDeviceFile("\\obra\\obra.lea",
                  "S E1 1.500 0.0000\nE B2 0.0000 100.0000 10.000 1.500 CASA\n"
                  "E B1 50.0000 100.0000 10.000 1.500 POZO\n");
  WriteDeviceFile("\\obra\\obra.lon", "0 100 MURO\n50 101 ARBOL\n");
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.lea", COMPONENTE_LECTURAS), 1);
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.lon", COMPONENTE_LONGITUDINAL), 1);
  struct Caso {
    int recientes, tipo;
    bool boton, combo;
    std::vector<std::string> ofrecidos;
  } casos[] = {
      {1, 4, true, true, {"BORDE", "CASA", "POZO", "ARBOL", "MURO"}},
      // Without a suffix list no line code is offered, not even a recent one.
      {1, 4, false, false, {"CASA", "POZO", "ARBOL"}},
      {1, 10, false, false, {"CASA", "POZO", "ARBOL"}},
      // The profile's line code MURO is not offered without a suffix list.
      {1, 8, false, false, {"ARBOL", "CASA", "POZO"}},
      {0, 4, true, true, {"ARBOL", "BORDE", "CASA", "MURO", "POZO"}},
      {0, 10, false, false, {"ARBOL", "CASA", "POZO"}},
      {0, 1, false, false, {"ARBOL", "CASA", "POZO"}},
      {0, 8, false, false, {}},
      {0, 3, false, false, {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(::testing::Message() << "kind " << caso.tipo << " recent " << caso.recientes);
    Opciones(caso.recientes, 0);
    Lista lista;
    EnDialogo(caso.tipo, caso.boton, caso.combo, "",
              [&](ScriptedUser& u, CComboSufCodigos*) { lista = LeerLista(u, ID_COMBO_CODIGOS); });
    EXPECT_EQ(lista.items, caso.ofrecidos);
  }
}

TEST_F(ComboSufCodigosTest, TheProfileKindWithItsButtonOffersTheProfileCodeAlone) {
  std::string base = kBase;
  WriteDeviceFile(kFicheroBase, base + "LONGIT\t  6\tP\tPERFIL\t  1\t\t0.000\n");
  Lista lista;
  RegConfiguracion c;
  ASSERT_EQ(CargarConfiguracion(&c), 1);
  std::snprintf(c.codigoLongitudinal, sizeof c.codigoLongitudinal, "longit");
  ASSERT_EQ(GuardarConfiguracion(c), 1);
  EnDialogo(8, true, false, "", [&](ScriptedUser& u, CComboSufCodigos*) {
    lista = LeerLista(u, ID_COMBO_CODIGOS);
  });
  EXPECT_EQ(lista.items, std::vector<std::string>{"LONGIT"});
}

TEST_F(ComboSufCodigosTest, TheSuffixListFollowsTheCodeThroughTheThreeEvents) {
  EnDialogo(4, true, true, "", [&](ScriptedUser& u, CComboSufCodigos* control) {
    // Choosing a line code: four entries, "continues" chosen.
    Lista codigos = LeerLista(u, ID_COMBO_CODIGOS);
    Elegir(u, ID_COMBO_CODIGOS, Indice(codigos, "MURO"));
    Lista sufijo = LeerLista(u, ID_COMBO_SUFIJO_LINEA);
    EXPECT_EQ(sufijo.items, (std::vector<std::string>{M(10, 27), M(1, 15), M(10, 28), M(10, 29)}));
    EXPECT_EQ(sufijo.elegido, M(1, 15));
    EXPECT_EQ(control->ObtenerTipoLinea(), TIPO_CODIGO_LINEA);
    // The end marker, then the start marker in its place.
    Elegir(u, ID_COMBO_SUFIJO_LINEA, 2);
    EXPECT_EQ(u.Text(ID_COMBO_CODIGOS), "MURO" + std::string(ObtenerMensaje(1, 8, 47)));
    Elegir(u, ID_COMBO_SUFIJO_LINEA, 0);
    EXPECT_EQ(u.Text(ID_COMBO_CODIGOS), "MURO" + std::string(ObtenerMensaje(1, 8, 46)));
    // A point code: its one entry.
    Elegir(u, ID_COMBO_CODIGOS, Indice(codigos, "POZO"));
    sufijo = LeerLista(u, ID_COMBO_SUFIJO_LINEA);
    EXPECT_EQ(sufijo.items, std::vector<std::string>{M(1, 7)});
    EXPECT_EQ(control->ObtenerTipoLinea(), TIPO_CODIGO_PUNTO);
    // Typing: all five, "point" chosen.
    u.Tap(u.Control(ID_COMBO_CODIGOS));
    u.Type("X");
    u.Settle();
    sufijo = LeerLista(u, ID_COMBO_SUFIJO_LINEA);
    EXPECT_EQ(sufijo.items, Cinco());
    EXPECT_EQ(sufijo.elegido, M(1, 7));
    // A code the program writes that is not offered: all five once the text has settled.
    Elegir(u, ID_COMBO_CODIGOS, Indice(codigos, "MURO"));
    ASSERT_EQ(LeerLista(u, ID_COMBO_SUFIJO_LINEA).items.size(), 4u);
    Poner(u, ID_COMBO_CODIGOS, "FAROLA");
    u.Settle();
    EXPECT_EQ(LeerLista(u, ID_COMBO_SUFIJO_LINEA).items, Cinco());
    // Two codes are never checked that way.
    Elegir(u, ID_COMBO_CODIGOS, Indice(codigos, "MURO"));
    Poner(u, ID_COMBO_CODIGOS, "MURO,FAROLA");
    u.Settle();
    EXPECT_EQ(LeerLista(u, ID_COMBO_SUFIJO_LINEA).items.size(), 4u);
    u.SavePng("ComboSufCodigos_sufijos.png");
  });
}

TEST_F(ComboSufCodigosTest, ALineEndedOrClosedStartsAgainWithTheSameCode) {
  EnDialogo(4, true, true, "MURO", [&](ScriptedUser& u, CComboSufCodigos* control) {
    struct Caso {
      std::string origen, mostrado, destino;
      bool inicio;
    } casos[] = {
        {"MURO" + std::string(ObtenerMensaje(1, 8, 206)) + ",POZO",
         "MURO" + std::string(ObtenerMensaje(1, 8, 46)), "MURO" + std::string(ObtenerMensaje(1, 8, 46)),
         true},
        {"BORDE" + std::string(ObtenerMensaje(1, 8, 47)), "BORDE" + std::string(ObtenerMensaje(1, 8, 46)),
         "BORDE" + std::string(ObtenerMensaje(1, 8, 46)), true},
        // A line that goes on, or a point code, changes nothing.
        {"MURO" + std::string(ObtenerMensaje(1, 8, 46)), "OTRO", "previo", false},
        {"POZO", "OTRO", "previo", false},
    };
    for (const Caso& caso : casos) {
      SCOPED_TRACE(caso.origen);
      Elegir(u, ID_COMBO_CODIGOS, Indice(LeerLista(u, ID_COMBO_CODIGOS), "MURO"));
      Poner(u, ID_COMBO_CODIGOS, "OTRO");
      char destino[TAM_TEXTO_CODIGO] = "previo";
      u.OnUi([&] { control->ReiniciarLinea(caso.origen.c_str(), destino); });
      u.Settle();
      EXPECT_EQ(u.Text(ID_COMBO_CODIGOS), caso.mostrado);
      EXPECT_EQ(std::string(destino), caso.destino);
      if (caso.inicio) {
        EXPECT_EQ(LeerLista(u, ID_COMBO_SUFIJO_LINEA).elegido, M(10, 27));
      }
    }
  });
}

TEST_F(ComboSufCodigosTest, PlusTwiceKeepsOneLineKindPerAddedCode) {
  int resultado = -1;
  std::string texto;
  EnDialogo(4, true, true, "CASA", [&](ScriptedUser& u, CComboSufCodigos* control) {
    HWND principal = u.ActiveWindow();
    // Each "+" opens the codes dialog; its code list gets the code, its suffix list the kind.
    auto anadir = [&](const char* codigo) {
      u.Tap(u.Control(ID_BOTON_MAS_CODIGO));
      u.WaitFor([&] { return platform::ui::InnermostModalWindow() != principal; }, "the codes dialog");
      u.Settle();
      const Lista lista = LeerLista(u, ID_COMBO_CODIGOS);
      Elegir(u, ID_COMBO_CODIGOS, Indice(lista, codigo));
      Aceptar(u);
      EsperarVuelta(u, principal);
    };
    anadir("MURO");
    anadir("POZO");
    texto = u.Text(ID_COMBO_CODIGOS);
    EXPECT_EQ(control->ListaPrimerCombo().ObtenerNumElementos(), 2);
    // After "+" the suffix list holds one entry: the first code stays a point code.
    EXPECT_EQ(LeerLista(u, ID_COMBO_SUFIJO_LINEA).items, std::vector<std::string>{M(1, 7)});
    char codigos[TAM_TEXTO_CODIGO];
    std::snprintf(codigos, sizeof codigos, "%s", texto.c_str());
    // CASA a point code, MURO a line code, POZO a point code: each checked with its own kind.
    u.OnUi([&] { resultado = control->ObtenerCodigos(codigos); });
    EXPECT_STREQ(codigos, "CASA");
    EXPECT_EQ(control->ListaPrimerCombo().ObtenerNumElementos(), 0);
  });
  EXPECT_EQ(texto, "CASA,MURO,POZO");
  EXPECT_EQ(resultado, 1);
}

TEST_F(ComboSufCodigosTest, PlusOnTheProfileKindKeepsTheFirstCodeAndTheNewOne) {
  std::string texto;
  EnDialogo(8, true, false, "", [&](ScriptedUser& u, CComboSufCodigos*) {
    HWND principal = u.ActiveWindow();
    Poner(u, ID_COMBO_CODIGOS, "LONGIT,BORDE");
    u.Tap(u.Control(ID_BOTON_MAS_CODIGO));
    u.WaitFor([&] { return platform::ui::InnermostModalWindow() != principal; }, "the codes dialog");
    u.Settle();
    Poner(u, ID_COMBO_CODIGOS, "X1");
    Aceptar(u);
    EsperarVuelta(u, principal);
    texto = u.Text(ID_COMBO_CODIGOS);
  });
  EXPECT_EQ(texto, "LONGIT,X1");
}

TEST_F(ComboSufCodigosTest, ACodeOfTheOtherKindIsRefusedByName) {
  std::string caja;
  int resultado = -1;
  EnDialogo(4, true, true, "", [&](ScriptedUser& u, CComboSufCodigos* control) {
    Elegir(u, ID_COMBO_CODIGOS, Indice(LeerLista(u, ID_COMBO_CODIGOS), "POZO"));
    static char codigos[TAM_TEXTO_CODIGO] = "POZO,MURO";
    platform::ui::PostToUiThread([&] { resultado = control->ObtenerCodigos(codigos); });
    caja = u.AnswerBox(IDOK);
    u.Settle();
  });
  EXPECT_EQ(resultado, 0);
  std::string esperado = M(10, 49);
  esperado.replace(esperado.find("%s"), 2, "MURO");
  esperado.replace(esperado.find("%s"), 2, M(10, 48));
  EXPECT_EQ(caja, esperado);
  EXPECT_EQ(ReadDeviceFile(kFicheroBase), kBase);
}

TEST_F(ComboSufCodigosTest, NewCodesEnterTheDatabaseOnlyWithTheOption) {
  for (int opcion : {0, 1}) {
    SCOPED_TRACE(opcion);
    WriteDeviceFile(kFicheroBase, kBase);
    Opciones(0, opcion);
    int resultado = -1;
    char codigos[TAM_TEXTO_CODIGO] = "FAROLA, ARBOL";
    EnDialogo(4, true, true, "", [&](ScriptedUser& u, CComboSufCodigos* control) {
      u.OnUi([&] { resultado = control->ObtenerCodigos(codigos); });
      EXPECT_EQ(u.Text(ID_COMBO_CODIGOS), "FAROLA");
    });
    EXPECT_EQ(resultado, 1);
    EXPECT_STREQ(codigos, "FAROLA");
    const std::string base = ReadDeviceFile(kFicheroBase);
    if (opcion) {
      EXPECT_EQ(base, std::string(kBase).insert(std::string(kBase).find("MURO"),
                                                "FAROLA\t  0\tP\tFAROLA\t  0\t\t0.000\n"));
    } else {
      EXPECT_EQ(base, kBase);
    }
  }
}

TEST_F(ComboSufCodigosTest, AnEmptyDatabaseOffersNothingAndStaysEmptyWithoutTheOption) {
  WriteDeviceFile(kFicheroBase, "");
  Lista lista;
  int resultado = -1;
  char codigos[TAM_TEXTO_CODIGO] = "FAROLA";
  EnDialogo(4, true, true, "", [&](ScriptedUser& u, CComboSufCodigos* control) {
    lista = LeerLista(u, ID_COMBO_CODIGOS);
    u.OnUi([&] { resultado = control->ObtenerCodigos(codigos); });
  });
  EXPECT_EQ(lista.items, std::vector<std::string>{M(6, 144)});
  EXPECT_EQ(resultado, 1);
  EXPECT_EQ(ReadDeviceFile(kFicheroBase), "");
}

TEST_F(ComboSufCodigosTest, AConfigurationThatCannotBeReadIsToldOncePerOperation) {
  std::vector<std::string> cajas;
  std::string normalizado = "sin tocar";
  EnDialogo(4, true, true, "", [&](ScriptedUser& u, CComboSufCodigos* control) {
    Poner(u, ID_COMBO_CODIGOS, "A,B,C,D");
    u.Settle();
    WriteDeviceFile("\\prog\\config.ini", "");
    std::atomic<bool> hecho{false};
    platform::ui::PostToUiThread([&] {
      normalizado = static_cast<const char*>(control->NormalizarTexto());
      hecho = true;
    });
    cajas.push_back(u.AnswerBox(IDOK));
    // Were the configuration read once per code, more boxes would follow.
    while (!u.Eventually([&] { return hecho.load(); }, 1000)) cajas.push_back(u.AnswerBox(IDOK));
    int restaurada = 0;
    u.OnUi([&] { restaurada = ConfiguracionEnDispositivo(0); });
    EXPECT_EQ(restaurada, 1);
  });
  EXPECT_EQ(cajas, std::vector<std::string>{ObtenerMensaje(2, 8, 97)});
  EXPECT_EQ(normalizado, "A,B,C,D");
}

// The checker without controls, as the profile survey uses it: boxes recorded, not shown.
class ComprobadorCodigosTest : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    pruebas_teclado::PrepararCatalogos();
    rutaConfiguracion_ = g_RutaConfiguracion;
    WriteDeviceFile("\\prog\\leeme.txt", "");
    std::snprintf(g_RutaConfiguracion, sizeof g_RutaConfiguracion, "\\prog\\config.ini");
    ASSERT_EQ(CrearConfiguracionDefecto(), 1);
    WriteDeviceFile("\\obra\\obra.prj", "c1\n8\nc3\nZQ\nc5\nBSE=\nBDC=codigos.bdc\n");
    std::strcpy(g_RutaProyecto, "\\obra\\obra.prj");
  }
  void TearDown() override {
    std::strcpy(g_RutaConfiguracion, rutaConfiguracion_.c_str());
    g_RutaProyecto[0] = '\0';
    DeviceTest::TearDown();
  }
  void NuevosCodigos(int si) {
    RegConfiguracion c;
    ASSERT_EQ(CargarConfiguracion(&c), 1);
    c.anadirSufijo = si;
    ASSERT_EQ(GuardarConfiguracion(c), 1);
  }
  std::vector<std::string> Cuadros() {
    std::vector<std::string> textos;
    for (const auto& cuadro : TakeBoxes()) textos.push_back(cuadro.text);
    return textos;
  }

 private:
  std::string rutaConfiguracion_;
};

TEST_F(ComprobadorCodigosTest, OneCodeIsCheckedAgainstTheDatabase) {
  WriteDeviceFile(kFicheroBase, kBase);
  struct Caso {
    const char* codigo;
    int resultado;
    const char* queda;
    size_t cuadros;
  } casos[] = {
      {"MURO I", 1, "MURO", 0},      // a marker makes it a line code
      {"  pozo  extra", 1, "pozo", 0},  // the first token
      {"MURO", 0, "MURO", 1},        // a line code used as a point
      {"ARBOL F", 0, "ARBOL", 1},    // a point code used as a line
      {"MU:RO", 0, "MU:RO", 1},      // a forbidden character
      {"TAB\tX", 0, "TAB\tX", 1},    // a tab would split the record line
      {"NUEVO", 1, "NUEVO", 0},      // new, the option off: accepted, not added
  };
  CComboSufCodigos comprobador(1);
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.codigo);
    char codigo[TAM_TEXTO_CODIGO];
    std::snprintf(codigo, sizeof codigo, "%s", caso.codigo);
    EXPECT_EQ(comprobador.ValidarCodigo(codigo), caso.resultado);
    if (caso.resultado) {
      EXPECT_STREQ(codigo, caso.queda);
    }
    EXPECT_EQ(Cuadros().size(), caso.cuadros);
  }
  EXPECT_EQ(ReadDeviceFile(kFicheroBase), kBase);
}

TEST_F(ComprobadorCodigosTest, AnEmptyDatabaseTakesNewCodesAndAnUnreadableOneStaysAsItWas) {
  NuevosCodigos(1);
  // Empty: the new code is its first.
  WriteDeviceFile(kFicheroBase, "");
  {
    CComboSufCodigos comprobador(1);
    char codigo[TAM_TEXTO_CODIGO] = "FAROLA I";
    EXPECT_EQ(comprobador.ValidarCodigo(codigo), 1);
    EXPECT_EQ(ReadDeviceFile(kFicheroBase), "FAROLA\t  0\tL\tFAROLA\t  0\t\t0.000\n");
  }
  // A database this reader cannot make out (a kind that is no kind) is not replaced by the
  // new code: one box of its own, the file as it was.
  const std::string ilegible = "B\t2\tL\t \t1\tS\nC\t3\tX\t \t1\tS\n";
  WriteDeviceFile(kFicheroBase, ilegible);
  {
    CComboSufCodigos comprobador(1);
    Cuadros();
    char codigo[TAM_TEXTO_CODIGO] = "FAROLA";
    EXPECT_EQ(comprobador.ValidarCodigo(codigo), 1);
    EXPECT_EQ(ReadDeviceFile(kFicheroBase), ilegible);
    const std::vector<std::string> cuadros = Cuadros();
    ASSERT_FALSE(cuadros.empty());
    EXPECT_EQ(cuadros.back(), M(5, 87));
  }
}

TEST(ListasCodigos, MoveMergeAndCheckCompareWithoutCase) {
  auto codigo = [](const char* c, int tipo) {
    RegCodigo r{};
    std::snprintf(r.codigo, sizeof r.codigo, "%s", c);
    r.tipo = tipo;
    return r;
  };
  CVectorBloques<RegCodigo> origen(128), destino(128);
  origen.Anadir(codigo("Muro", TIPO_CODIGO_LINEA));
  origen.Anadir(codigo("pozo", TIPO_CODIGO_PUNTO));
  EXPECT_EQ(MoverCodigo(&origen, &destino, "MURO", false), 0) << "a line code needs lineas";
  EXPECT_EQ(MoverCodigo(&origen, &destino, "MURO", true), 1);
  EXPECT_EQ(MoverCodigo(&origen, &destino, "POZO", false), 1);
  EXPECT_EQ(origen.ObtenerNumElementos(), 0);
  ASSERT_EQ(destino.ObtenerNumElementos(), 2);
  EXPECT_STREQ(destino.ConsultarElementoExistente(0)->codigo, "Muro");
  origen.Anadir(codigo("POZO", TIPO_CODIGO_LINEA));
  origen.Anadir(codigo("arbol", TIPO_CODIGO_PUNTO));
  FusionarCodigos(&destino, origen);
  ASSERT_EQ(destino.ObtenerNumElementos(), 3);
  EXPECT_STREQ(destino.ConsultarElementoExistente(2)->codigo, "arbol");
  destino.Anadir(codigo(" farola ", TIPO_CODIGO_PUNTO));
  EXPECT_EQ(ComprobarTipoCodigo(destino, "FAROLA", TIPO_CODIGO_PUNTO), 1) << "trimmed";
  EXPECT_EQ(ComprobarTipoCodigo(destino, "NADA", TIPO_CODIGO_PUNTO), 0);
}

}  // namespace
