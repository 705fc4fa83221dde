// The codes dialog with a point-code control of the test's own (through the entry the
// control comes in by): where the control goes, what OK takes from it, Cancel, the line
// markers, and the dialog's own combo box when no control is set.
#include "tools/DlgCodigos.h"

#include <gtest/gtest.h>

#include <string>

#include "core/CatalogoMensajes.h"
#include "resources/dialogos/Codigos.h"
#include "tests/tools/PruebasHerramientas.h"

namespace {

using namespace pruebas_herramientas;

constexpr int kEdicionControl = 4321;

// A code control made of one edit box; what it was created with is kept.
struct Creacion {
  CRect rect;
  int tipo = 0;
  bool boton = false, combo = false;
  std::string codigo;
  int veces = 0;
};
Creacion g_Creacion;

class ControlPrueba : public CControlCodigos {
 public:
  ControlPrueba(CWnd* padre, const CRect& rect, bool combo, const char* codigo) : combo_(combo) {
    edicion_.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect, padre,
                    kEdicionControl);
    edicion_.SetWindowText(codigo);
    lista_.Anadir(3);
    lista_.Anadir(5);
  }
  // "Normalised": the codes of the edit in capitals, as the real control joins them.
  CString NormalizarTexto() override {
    CString texto;
    edicion_.GetWindowText(texto);
    return texto.MakeUpper();
  }
  int ObtenerTipoCodigo() override { return combo_ ? 1 : -1; }
  bool TienePrimerCombo() const override { return combo_; }
  const CVectorBloques<int>& ListaPrimerCombo() const override { return lista_; }
  int ObtenerCodigos(char*) override { return 1; }
  void RellenarCodigos(const char*) override {}
  void ReiniciarLinea(const char*, char*) override {}

 private:
  CEdit edicion_;
  bool combo_;
  CVectorBloques<int> lista_{128};
};

std::unique_ptr<CControlCodigos> CrearPrueba(CWnd* padre, const CRect& rect, int tipo, bool boton,
                                             bool combo, const char* codigo) {
  g_Creacion = {rect, tipo, boton, combo, codigo, g_Creacion.veces + 1};
  return std::make_unique<ControlPrueba>(padre, rect, combo, codigo);
}

class CodigosTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    g_Creacion = Creacion{};
    FijarCreadorControlCodigos(&CrearPrueba);
  }
  void TearDown() override {
    FijarCreadorControlCodigos(nullptr);
    PantallaTest::TearDown();
  }
  // The caller's list before the run.
  static void ListaDelLlamante(CDlgCodigos& dialogo) {
    const_cast<CVectorBloques<int>&>(dialogo.ListaCombo()).Anadir(99);
  }
};

TEST_F(CodigosTest, TheTemplateHasTheControlsTheDialogBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_CODIGOS, {IDC_MARCA_INICIO, IDC_MARCA_FIN, IDC_MARCA_CIERRE, IDC_CANCELAR_CODIGOS,
                    IDC_ETIQUETA_CODIGO_PUNTO, IDC_COMBO_CODIGO}));
}

TEST_F(CodigosTest, TheControlTakesTheCombosPlaceAndOkTakesItsCodeKindAndList) {
  CDlgCodigos dialogo;
  dialogo.FijarCodigo("muro i");
  dialogo.FijarTipo(2);
  dialogo.FijarBoton(false);
  ListaDelLlamante(dialogo);
  CRect combo;
  bool marcas = true, comboVisible = true;
  std::string fin;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_CODIGOS);
    u.OnUi([&] {
      GetWindowRect(GetDlgItem(ventana, IDC_COMBO_CODIGO), &combo);
      POINT esquina{combo.left, combo.top};
      ScreenToClient(ventana, &esquina);
      combo.OffsetRect(esquina.x - combo.left, esquina.y - combo.top);
    });
    marcas =
        Visible(u, IDC_MARCA_INICIO) || Visible(u, IDC_MARCA_FIN) || Visible(u, IDC_MARCA_CIERRE);
    comboVisible = Visible(u, IDC_COMBO_CODIGO);
    fin = u.Text(IDC_MARCA_FIN);
    Poner(u, kEdicionControl, "  borde,  pozo  ");
    Aceptar(u);
  });
  EXPECT_EQ(dialogo.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_STREQ(dialogo.Titulo(), ObtenerMensaje(1, 2, 44));
  EXPECT_EQ(g_Creacion.veces, 1);
  EXPECT_EQ(g_Creacion.tipo, 2);
  EXPECT_FALSE(g_Creacion.boton);
  EXPECT_TRUE(g_Creacion.combo);
  EXPECT_EQ(g_Creacion.codigo, "muro i");
  // The display stands upright: the control is 40 pixels narrower than the combo box.
  EXPECT_EQ(g_Creacion.rect.left, combo.left);
  EXPECT_EQ(g_Creacion.rect.top, combo.top);
  EXPECT_EQ(g_Creacion.rect.right, combo.right - 40);
  EXPECT_FALSE(marcas);
  EXPECT_FALSE(comboVisible);
  EXPECT_EQ(fin, ObtenerMensaje(1, 5, 73));
  EXPECT_STREQ(dialogo.Codigo(), "BORDE,  POZO");
  EXPECT_EQ(dialogo.TipoCodigo(), 1);
  ASSERT_EQ(dialogo.ListaCombo().ObtenerNumElementos(), 2);
  EXPECT_EQ(*dialogo.ListaCombo().ConsultarElementoExistente(1), 5);
}

TEST_F(CodigosTest, TheControlIsNarrowerOnlyOnAnUprightScreen) {
  const CRect combo(7, 48, 224, 185);
  EXPECT_EQ(RectanguloControlCodigos(combo, 240, 320), CRect(7, 48, 184, 185));
  EXPECT_EQ(RectanguloControlCodigos(combo, 320, 240), combo);
  EXPECT_EQ(RectanguloControlCodigos(combo, 240, 240), combo);
}

TEST_F(CodigosTest, OkWithoutTheFirstComboOrAnEmptyCodeAndCancelKeepWhatTheyMust) {
  struct Caso {
    bool combo, cancelar;
    const char* texto;
    const char* codigo;
    int tipo;
    int lista;  // elements of the list afterwards
  } casos[] = {
      {false, false, "eje", "EJE", -1, 1},  // no first combo: the caller's list stays
      {true, false, "   ", "", 1, 2},
      {true, true, "otro", "inicial", 7, 1},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto);
    CDlgCodigos dialogo;
    dialogo.FijarCodigo("inicial");
    dialogo.FijarCombo(caso.combo);
    ListaDelLlamante(dialogo);
    if (caso.cancelar) {
      // A kind the caller set stays too: the dialog's own default is -1.
      ASSERT_EQ(dialogo.TipoCodigo(), -1);
    }
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CODIGOS);
      Poner(u, kEdicionControl, caso.texto);
      if (caso.cancelar) {
        Cancelar(u);
      } else {
        Aceptar(u);
      }
    });
    EXPECT_EQ(dialogo.DoModal(), caso.cancelar ? IDCANCEL : IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_STREQ(dialogo.Codigo(), caso.codigo);
    EXPECT_EQ(dialogo.TipoCodigo(), caso.cancelar ? -1 : caso.tipo);
    EXPECT_EQ(dialogo.ListaCombo().ObtenerNumElementos(), caso.lista);
  }
}

TEST_F(CodigosTest, TheMarkersEndACodeThatHasNone) {
  struct Caso {
    int boton;
    const char* antes;
    std::string despues;
  } casos[] = {
      {IDC_MARCA_INICIO, "MURO", std::string("MURO") + ObtenerMensaje(1, 8, 46)},
      {IDC_MARCA_FIN, "  EJE  ", std::string("EJE") + ObtenerMensaje(1, 8, 47)},
      {IDC_MARCA_CIERRE, "BORDE", std::string("BORDE") + ObtenerMensaje(1, 8, 206)},
      {IDC_MARCA_FIN, "MURO I", "MURO I"},
      {IDC_MARCA_INICIO, "MURO C", "MURO C"},
      {IDC_MARCA_CIERRE, "   ", "   "},
  };
  FijarCreadorControlCodigos(nullptr);  // the markers work on the template's combo box
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.antes);
    CDlgCodigos dialogo;
    std::string despues;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_CODIGOS);
      Poner(u, IDC_COMBO_CODIGO, caso.antes);
      // The buttons are hidden: their commands come as the program sends them.
      u.OnUi([&] {
        SendMessage(ventana, WM_COMMAND, MAKEWPARAM(caso.boton, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(ventana, caso.boton)));
      });
      despues = u.Text(IDC_COMBO_CODIGO);
      Cancelar(u);
    });
    EXPECT_EQ(dialogo.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(despues, caso.despues);
  }
}

TEST_F(CodigosTest, WithoutTheControlTheDialogsOwnComboTakesTheCode) {
  FijarCreadorControlCodigos(nullptr);
  std::string largo = "xy";  // 255 bytes would split the last "ñ"
  for (int i = 0; i < 150; ++i) largo += "ñ";
  CDlgCodigos dialogo;
  dialogo.FijarCodigo("pozo");
  std::string mostrado;
  bool visible = false;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CODIGOS);
    mostrado = u.Text(IDC_COMBO_CODIGO);
    visible = Visible(u, IDC_COMBO_CODIGO);
    Poner(u, IDC_COMBO_CODIGO, largo + "  ");
    Aceptar(u);
  });
  EXPECT_EQ(dialogo.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(mostrado, "pozo");
  EXPECT_TRUE(visible);
  EXPECT_EQ(std::string(dialogo.Codigo()), largo.substr(0, 254));
  EXPECT_EQ(dialogo.TipoCodigo(), -1);
  EXPECT_EQ(g_Creacion.veces, 0);
}

}  // namespace
