// Dialogs from templates, the modal loop, data exchange and the notifications
// the controls send, driven by the scripted user.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/afxcmn.h"
#include "platform/ui/afxwin.h"
#include "platform/ui/automation.h"
#include "platform/ui/display.h"
#include "platform/ui/resources.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

// The controls of template 100.
constexpr int kNombre = 1001, kSoloLectura = 1002, kLista = 1003, kEditable = 1004, kActivo = 1005;
constexpr int kUno = 1006, kDos = 1007, kListBox = 1008, kListView = 1009, kArbol = 1010;
constexpr int kProgreso = 1011, kDibujo = 1012;

struct Aviso {
  int id;
  int code;
  bool operator==(const Aviso& o) const { return id == o.id && code == o.code; }
};

std::ostream& operator<<(std::ostream& out, const Aviso& a) {
  return out << "{" << a.id << ", " << a.code << "}";
}

// A dialog that records every notification of its controls and exchanges some values.
class DialogoPrueba : public CDialog {
 public:
  DialogoPrueba() : CDialog(100, nullptr) {}

  std::vector<Aviso> avisos;
  CString nombre = "inicial";
  int activo = 1;
  int radio = 1;
  int indiceLista = 2;
  bool inicializado = false;
  int dibujos = 0;

  std::vector<Aviso> De(int id) const {
    std::vector<Aviso> out;
    for (const Aviso& a : avisos) {
      if (a.id == id) out.push_back(a);
    }
    return out;
  }

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    inicializado = true;
    auto* list = static_cast<CListCtrl*>(GetDlgItem(kListView));
    list->InsertColumn(0, "Punto", LVCFMT_LEFT, 50);
    list->InsertColumn(1, "Cota", LVCFMT_RIGHT, 40);
    for (int i = 0; i < 3; ++i) {
      const std::string texto = "P" + std::to_string(i + 1);
      list->InsertItem(i, texto.c_str());
      list->SetItemText(i, 1, std::to_string(100 + i).c_str());
      list->SetItemData(i, 500 + i);
    }
    auto* tree = static_cast<CTreeCtrl*>(GetDlgItem(kArbol));
    HTREEITEM raiz = tree->InsertItem("Obra");
    tree->InsertItem("Ejes", raiz);
    tree->Expand(raiz, TVE_EXPAND);
    auto* box = static_cast<CListBox*>(GetDlgItem(kListBox));
    box->AddString("uno");
    box->AddString("dos");
    avisos.clear();  // what the set-up itself caused is not the user's doing
    return TRUE;
  }
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, kNombre, nombre);
    DDX_Check(dx, kActivo, activo);
    DDX_Radio(dx, kUno, radio);
    DDX_CBIndex(dx, kLista, indiceLista);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    avisos.push_back({LOWORD(wParam), static_cast<short>(HIWORD(wParam))});
    return CDialog::OnCommand(wParam, lParam);
  }
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    avisos.push_back({static_cast<int>(header->idFrom), header->code});
    return FALSE;
  }
  void OnDrawItem(int id, DRAWITEMSTRUCT* item) override {
    if (id == kDibujo) {
      ++dibujos;
      CDC* dc = CDC::FromHandle(item->hDC);
      dc->FillSolidRect(&item->rcItem,
                        (item->itemState & ODS_SELECTED) ? RGB(255, 0, 0) : RGB(0, 128, 0));
      return;
    }
    CDialog::OnDrawItem(id, item);
  }
};

class DialogosTest : public testsupport::ScreenTest {};

TEST_F(DialogosTest, TemplateBuildsEveryControlAndExchangesData) {
  DialogoPrueba dialogo;
  ScriptedUser user;
  std::vector<std::string> lista;
  std::string nombreInicial;
  RECT cliente{};
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(100);
    nombreInicial = u.Text(kNombre);
    HWND combo = u.Control(kLista);
    for (int i = 0; i < 3; ++i) {
      char texto[32] = "";
      SendMessage(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(texto));
      lista.push_back(texto);
    }
    GetClientRect(ventana, &cliente);
    u.Tap(u.Control(kNombre));
    u.PressKey(VK_END);
    u.Type(" final");
    u.TapControl(kActivo);
    u.TapControl(kDos);
    u.TapControl(IDOK);
  });
  const intptr_t result = dialogo.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(dialogo.inicializado);
  EXPECT_EQ(nombreInicial, "inicial");
  EXPECT_EQ(lista, (std::vector<std::string>{"Ninguno", "Par", "Impar"}));
  // 138 x 172 dialog units: with its frame and caption, the window fills the display.
  EXPECT_EQ(cliente.right, platform::ui::DialogUnitsToPixelsX(138));
  EXPECT_EQ(cliente.bottom, platform::ui::DialogUnitsToPixelsY(172));
  EXPECT_STREQ(dialogo.nombre, "inicial final");
  EXPECT_EQ(dialogo.activo, 0);
  EXPECT_EQ(dialogo.radio, 1);
  EXPECT_EQ(dialogo.indiceLista, 2);
  EXPECT_GT(dialogo.dibujos, 0);
}

TEST_F(DialogosTest, AnEntryAddedToAnEditableComboBoxKeepsItsTypedText) {
  DialogoPrueba dialogo;
  ScriptedUser user;
  std::string antes, despues, sobreEntrada;
  int entradas = 0;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(100);
    HWND combo = u.Control(kEditable);
    u.Tap(combo);
    u.Type("B9");
    antes = u.Text(kEditable);
    u.OnUi([&] {
      SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("B7"));
      entradas = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
    });
    despues = u.Text(kEditable);
    // A text set over a selected entry stays too.
    u.OnUi([&] {
      SendMessage(combo, CB_SETCURSEL, 0, 0);
      SetWindowText(combo, "B5");
      SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("A1"));
    });
    sobreEntrada = u.Text(kEditable);
    u.TapControl(IDCANCEL);
  });
  dialogo.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(antes, "B9");
  EXPECT_EQ(despues, "B9");
  EXPECT_EQ(sobreEntrada, "B5");
  EXPECT_GT(entradas, 0);
}

TEST_F(DialogosTest, ControlsNotifyTheirParentWithThePlatformCodes) {
  DialogoPrueba dialogo;
  ScriptedUser user;
  std::vector<Aviso> alEnfocar, alEscribir, combo, lista, vista, arbol, soloLectura;
  std::string textoSoloLectura;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(100);
    auto take = [&]() {
      std::vector<Aviso> out;
      u.OnUi([&] { out.swap(dialogo.avisos); });
      return out;
    };
    take();
    // The name has the focus from the start (the first tab stop): the read-only box first.
    u.Tap(u.Control(kSoloLectura));
    u.Type("abc");
    textoSoloLectura = u.Text(kSoloLectura);
    soloLectura = take();
    u.Tap(u.Control(kNombre));
    alEnfocar = take();
    u.Type("x");
    alEscribir = take();
    u.Tap(u.Control(kLista));  // drops the list down
    u.WaitFor(
        [&] {
          return SendMessage(GetDlgItem(dialogo.m_hWnd, kLista), CB_GETDROPPEDSTATE, 0, 0) != 0;
        },
        "the dropped list");
    u.PressKey(VK_UP);  // from "Impar", the item the data exchange selected
    u.PressKey(VK_RETURN);
    combo = take();
    RECT r{};
    GetWindowRect(u.Control(kListBox), &r);
    u.TapAt(r.left + 10, r.top + 6);  // the first item
    u.DoubleTapAt(r.left + 10, r.top + 6);
    lista = take();
    GetWindowRect(u.Control(kListView), &r);
    u.TapAt(r.left + 10, r.top + 30);  // the first row, under the header
    vista = take();
    GetWindowRect(u.Control(kArbol), &r);
    u.TapAt(r.left + 30, r.top + 6);
    arbol = take();
    u.TapControl(IDCANCEL);
  });
  EXPECT_EQ(dialogo.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());

  EXPECT_EQ(alEnfocar, (std::vector<Aviso>{{kSoloLectura, EN_KILLFOCUS}, {kNombre, EN_SETFOCUS}}));
  EXPECT_EQ(alEscribir, (std::vector<Aviso>{{kNombre, EN_UPDATE}, {kNombre, EN_CHANGE}}));
  // A read-only edit takes the focus but not the text.
  EXPECT_EQ(textoSoloLectura, "");
  EXPECT_EQ(soloLectura,
            (std::vector<Aviso>{{kNombre, EN_KILLFOCUS}, {kSoloLectura, EN_SETFOCUS}}));
  // Focus, drop-down, the change of selection, then the close of the list.
  const std::vector<Aviso> esperado{{kLista, CBN_SETFOCUS},
                                    {kLista, CBN_DROPDOWN},
                                    {kLista, CBN_SELCHANGE},
                                    {kLista, CBN_CLOSEUP}};
  std::vector<Aviso> delCombo;
  for (const Aviso& a : combo) {
    if (a.id == kLista) delCombo.push_back(a);
  }
  EXPECT_EQ(delCombo, esperado);
  EXPECT_NE(std::find(lista.begin(), lista.end(), Aviso{kListBox, LBN_SELCHANGE}), lista.end());
  EXPECT_NE(std::find(lista.begin(), lista.end(), Aviso{kListBox, LBN_DBLCLK}), lista.end());
  EXPECT_NE(std::find(vista.begin(), vista.end(), Aviso{kListView, LVN_ITEMCHANGED}), vista.end());
  EXPECT_EQ(vista.back(), (Aviso{kListView, NM_CLICK}));
  EXPECT_NE(std::find(arbol.begin(), arbol.end(), Aviso{kArbol, TVN_SELCHANGED}), arbol.end());
  EXPECT_EQ(arbol.back(), (Aviso{kArbol, NM_CLICK}));
}

// A control whose object sees its own notifications before its parent: it keeps them (TRUE)
// or lets the parent have them too.
class BotonReflejo : public CButton {
 public:
  explicit BotonReflejo(bool quedarse) : quedarse_(quedarse) {}
  std::vector<int> codigos;

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT*) override {
    if (message == WM_COMMAND) codigos.push_back(HIWORD(wParam));
    return quedarse_ ? TRUE : FALSE;
  }

 private:
  bool quedarse_;
};

TEST_F(DialogosTest, AControlSeesItsOwnNotificationsFirstAndMayKeepThem) {
  DialogoPrueba dialogo;
  BotonReflejo propio(true), compartido(false);
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(100);
    u.OnUi([&] {
      propio.SubclassDlgItem(kUno, &dialogo);
      compartido.SubclassDlgItem(kDos, &dialogo);
      dialogo.avisos.clear();
    });
    u.TapControl(kUno);
    u.TapControl(kDos);
    u.Settle();
    u.OnUi([&] {
      propio.UnsubclassWindow();
      compartido.UnsubclassWindow();
    });
    u.TapControl(IDOK);
  });
  EXPECT_EQ(dialogo.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  const Aviso uno{kUno, BN_CLICKED}, dos{kDos, BN_CLICKED};
  EXPECT_NE(std::find(propio.codigos.begin(), propio.codigos.end(), BN_CLICKED), propio.codigos.end());
  EXPECT_EQ(std::count(dialogo.avisos.begin(), dialogo.avisos.end(), uno), 0);
  EXPECT_NE(std::find(compartido.codigos.begin(), compartido.codigos.end(), BN_CLICKED),
            compartido.codigos.end());
  EXPECT_EQ(std::count(dialogo.avisos.begin(), dialogo.avisos.end(), dos), 1);
}

TEST_F(DialogosTest, DoubleTapsNotifyAndTheProgressBarSteps) {
  DialogoPrueba dialogo;
  ScriptedUser user;
  std::vector<Aviso> dobles;
  std::vector<int> progreso;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(100);
    u.OnUi([&] { dialogo.avisos.clear(); });
    RECT r{};
    GetWindowRect(u.Control(kEditable), &r);
    u.DoubleTapAt(r.left + 10, (r.top + r.bottom) / 2);
    GetWindowRect(u.Control(kListView), &r);
    u.DoubleTapAt(r.left + 10, r.top + 30);
    u.OnUi([&] { dobles = dialogo.avisos; });
    HWND barra = u.Control(kProgreso);
    u.OnUi([&] {
      auto* p = static_cast<CProgressCtrl*>(CWnd::FromHandle(barra));
      p->SetRange(0, 30);
      p->SetStep(20);
      progreso.push_back(p->SetPos(5));  // the previous position
      p->StepIt();
      progreso.push_back(p->GetPos());
      p->StepIt();  // past the end: from the start again
      progreso.push_back(p->GetPos());
      p->OffsetPos(-100);
      progreso.push_back(p->GetPos());
    });
    u.TapControl(IDCANCEL);
  });
  dialogo.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_NE(std::find(dobles.begin(), dobles.end(), Aviso{kEditable, CBN_DBLCLK}), dobles.end());
  EXPECT_NE(std::find(dobles.begin(), dobles.end(), Aviso{kListView, NM_DBLCLK}), dobles.end());
  EXPECT_EQ(progreso, (std::vector<int>{0, 25, 15, 0}));
}

}  // namespace

namespace {

// A dialog that, while it starts, asks (a message box) and then ends itself with the
// answer, or brings itself to the top while the box is up, as a full-screen screen's
// painting does.
class DialogoQuePregunta : public CDialog {
 public:
  explicit DialogoQuePregunta(bool terminar) : CDialog(100, nullptr), terminar_(terminar) {}

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    ShowWindow(SW_SHOW);
    PostMessage(WM_APP, 0, 0);  // handled while the box is up
    const int respuesta = ::MessageBox(m_hWnd, "¿Seguir?", "Prueba", MB_YESNO);
    if (terminar_) EndDialog(respuesta == IDYES ? 40 : 41);
    return TRUE;
  }
  LRESULT WindowProc(UINT mensaje, WPARAM wParam, LPARAM lParam) override {
    if (mensaje == WM_APP) BringWindowToTop();
    return CDialog::WindowProc(mensaje, wParam, lParam);
  }

 private:
  bool terminar_;
};

}  // namespace

TEST_F(DialogosTest, ABoxShownWhileADialogStartsStaysAboveItAndTheDialogKeepsItsEnd) {
  for (bool terminar : {false, true}) {
    SCOPED_TRACE(terminar);
    DialogoQuePregunta dialogo(terminar);
    testsupport::ScriptedUser user;
    bool cajaArriba = false;
    user.Start([&](testsupport::ScriptedUser& u) {
      const HWND caja = u.WaitForMessageBox();
      u.Settle();
      u.OnUi([&] {
        const std::vector<HWND> ventanas = platform::ui::TopLevelWindows();
        cajaArriba = !ventanas.empty() && ventanas.back() == caja;
      });
      u.AnswerBox(IDYES);  // a tap: it reaches the box only when the box is on top
      if (!terminar) {
        u.WaitForTemplate(100);
        u.TapControl(IDCANCEL);
      }
    });
    EXPECT_EQ(dialogo.DoModal(), terminar ? 40 : IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_TRUE(cajaArriba) << "an owned box stays above its owner";
  }
}

namespace {

// A dialog that ends itself while it initialises, as a screen whose data cannot be read.
class DialogoQueTerminaAlIniciar : public CDialog {
 public:
  DialogoQueTerminaAlIniciar() : CDialog(100, nullptr) {}

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    EndDialog(-2000);
    return TRUE;
  }
};

class DialogoTerminadoTest : public testsupport::ScreenTest {};

TEST_F(DialogoTerminadoTest, EndDialogWhileInitialisingGivesItsResultToTheModalRun) {
  DialogoQueTerminaAlIniciar dialogo;
  EXPECT_EQ(dialogo.DoModal(), -2000);
  EXPECT_EQ(platform::ui::ModalDepth(), 0);
}

}  // namespace
