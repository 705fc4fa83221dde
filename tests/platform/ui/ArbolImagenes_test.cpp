// The tree control's pictures from an image list, bold items, children sorted by their
// texts, the item's rectangle that the user taps, and a dialog that ends in its own start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/afxcmn.h"
#include "platform/ui/afxwin.h"
#include "platform/ui/resources.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

// Two tests run a modal dialog whose tree control takes its pictures from a strip drawn in memory.
// The strip has to be registered before DoModal, because the dialog's start loads it by number
// into an image list and then fills, sorts and selects in the tree. DoModal holds the test until
// the dialog ends, so a script started beforehand reads the tree through OnUi and taps on it. The
// script leaves its findings in the test's locals, which are checked after Finish.
constexpr int kArbol = 1010;
constexpr int kTira = 9100;  // three pictures of 16 x 16: red, green, blue squares on white
constexpr COLORREF kRojo = RGB(220, 0, 0), kVerde = RGB(0, 170, 0), kAzul = RGB(0, 0, 220);

void RegistrarTira() {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap mapa;
  mapa.CreateCompatibleBitmap(&dc, 48, 16);
  CBitmap* anterior = dc.SelectObject(&mapa);
  dc.FillSolidRect(0, 0, 48, 16, RGB(255, 255, 255));
  const COLORREF colores[] = {kRojo, kVerde, kAzul};
  // Each square keeps a 4 pixel white margin in its 16 pixel cell: the blue one, i = 2, covers x
  // 36 to 43 of the strip.
  for (int i = 0; i < 3; ++i) dc.FillSolidRect(16 * i + 4, 4, 8, 8, colores[i]);
  dc.SelectObject(anterior);
  platform::ui::RegisterBitmap(kTira, mapa);
}

// Template 100 with a tree of pictures, sorted, and the notifications it sends.
class DialogoArbol : public CDialog {
 public:
  DialogoArbol() : CDialog(100, nullptr) {}
  CImageList imagenes;
  // Once DoModal has returned, these handles are only compared, not used to reach the tree.
  HTREEITEM raiz = nullptr, obra = nullptr, bravo = nullptr;
  std::vector<HTREEITEM> seleccionados;
  bool terminarAlEmpezar = false;
  CTreeCtrl* Arbol() { return static_cast<CTreeCtrl*>(GetDlgItem(kArbol)); }

 protected:
  BOOL OnInitDialog() override {
    // This path leaves before the tree is filled, so the handles stay null.
    if (terminarAlEmpezar) {
      EndDialog(7);
      return TRUE;
    }
    CDialog::OnInitDialog();
    // Cells 16 wide cut the 48 pixel strip into three images, and white is the mask colour, so the
    // margins are transparent.
    imagenes.Create(kTira, 16, 1, RGB(255, 255, 255));
    Arbol()->SetImageList(&imagenes, TVSIL_NORMAL);
    raiz = Arbol()->InsertItem("\\", 2, 2);
    obra = Arbol()->InsertItem("obra", 0, 1, raiz);
    // The insertion order obra, Zeta, bravo is unsorted. By character codes "Zeta" would come
    // first, so the expected bravo, obra, Zeta also shows that case is ignored.
    Arbol()->InsertItem("Zeta", 0, 1, raiz);
    bravo = Arbol()->InsertItem("bravo", 0, 1, raiz);
    Arbol()->InsertItem("eje.eje", 1, 1, obra);
    Arbol()->SetItemState(obra, TVIS_BOLD, TVIS_BOLD);
    Arbol()->Expand(raiz, TVE_EXPAND);
    Arbol()->Expand(obra, TVE_EXPAND);
    Arbol()->SelectItem(obra);
    // Drops what selecting obra recorded, so that a notification caused by the sort below would
    // show up in the list.
    seleccionados.clear();
    Arbol()->SortChildren(raiz);
    return TRUE;
  }
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override {
    auto* aviso = reinterpret_cast<NMTREEVIEW*>(lParam);
    if (static_cast<int>(aviso->hdr.code) == TVN_SELCHANGED)
      seleccionados.push_back(aviso->itemNew.hItem);
    return FALSE;
  }
};

class ArbolImagenesTest : public testsupport::ScreenTest {};

TEST_F(ArbolImagenesTest, PicturesBoldItemsSortedChildrenAndTheTappedItem) {
  RegistrarTira();
  DialogoArbol dialogo;
  std::vector<std::string> hijos;
  UINT negrita = 0, normal = 0;
  int imagen = -1, seleccionada = -1, cuenta = 0;
  bool expandida = false;
  HTREEITEM trasOrdenar = nullptr;
  COLORREF icono = CLR_INVALID;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(100);
    u.OnUi([&] {
      CTreeCtrl* arbol = dialogo.Arbol();
      for (HTREEITEM h = arbol->GetChildItem(dialogo.raiz); h; h = arbol->GetNextSiblingItem(h))
        hijos.push_back(std::string(arbol->GetItemText(h)));
      negrita = arbol->GetItemState(dialogo.obra, TVIS_BOLD);
      normal = arbol->GetItemState(dialogo.bravo, TVIS_BOLD);
      arbol->GetItemImage(dialogo.obra, imagen, seleccionada);
      cuenta = dialogo.imagenes.GetImageCount();
      expandida = arbol->GetItemState(dialogo.obra, TVIS_EXPANDED) != 0;
      trasOrdenar = arbol->GetSelectedItem();
    });
    // The user taps "bravo" where the control says it is.
    RECT r{};
    // TRUE asks for the rectangle of the text alone, so its centre lies on the label; it is in
    // client coordinates and must be converted before the tap.
    u.OnUi([&] { dialogo.Arbol()->GetItemRect(dialogo.bravo, &r, TRUE); });
    POINT centro{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(u.Control(kArbol), &centro);
    u.TapAt(centro.x, centro.y);
    u.Settle();
    const std::string imagenPantalla = u.SavePng("arbol_imagenes.png");
    // The blue picture of the root, 4 to 12 pixels into its icon.
    RECT raiz{};
    u.OnUi([&] { dialogo.Arbol()->GetItemRect(dialogo.raiz, &raiz, FALSE); });
    POINT punto{raiz.left, (raiz.top + raiz.bottom) / 2};
    ClientToScreen(u.Control(kArbol), &punto);
    // Walks right from the row's left edge and stops at the first blue pixel; without one in 40
    // steps, icono keeps another colour and the check fails.
    for (int dx = 0; dx < 40 && icono != kAzul; ++dx)
      icono = testsupport::PixelInPicture(imagenPantalla, punto.x + dx, punto.y);
    u.TapControl(IDCANCEL);
  });
  EXPECT_EQ(dialogo.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(hijos, (std::vector<std::string>{"bravo", "obra", "Zeta"}));
  EXPECT_EQ(negrita, TVIS_BOLD);
  EXPECT_EQ(normal, 0u);
  EXPECT_EQ(imagen, 0);
  EXPECT_EQ(seleccionada, 1);
  EXPECT_EQ(cuenta, 3);
  EXPECT_TRUE(expandida);                // sorting keeps an expanded item expanded
  EXPECT_EQ(trasOrdenar, dialogo.obra);  // ... and the selection, without a notification
  EXPECT_EQ(dialogo.seleccionados, (std::vector<HTREEITEM>{dialogo.bravo}));
  EXPECT_EQ(icono, kAzul);
}

TEST_F(ArbolImagenesTest, ADialogEndedInItsOwnStartReturnsItsResult) {
  DialogoArbol dialogo;
  dialogo.terminarAlEmpezar = true;
  // No scripted user is needed, since EndDialog(7) inside OnInitDialog closes the dialog.
  EXPECT_EQ(dialogo.DoModal(), 7);
}

}  // namespace
