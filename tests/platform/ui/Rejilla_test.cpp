// The grid control: cell items set through masks, read-only cells, rows inserted and
// deleted, the selection, the on-demand mode that asks only for the cells it draws, the
// begin and end of an in-place edit with their notifications, and the hooks of a grid of
// its own (automatic widths, the text an editor hands over).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/display.h"
#include "platform/ui/gridctrl.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

// A plain window that keeps the grid's notifications.
class Padre : public CWnd {
 public:
  struct Aviso {
    int codigo, fila, columna;
    std::string texto;
    LPARAM tecla;
  };
  std::vector<Aviso> avisos;
  bool negarEditor = false;  // the begin-of-edit handler turns the editor allowed flag off
  CGridCtrl* rejilla = nullptr;

 protected:
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* resultado) override {
    auto* cabecera = reinterpret_cast<NMHDR*>(lParam);
    if (cabecera->code == GVN_ENDLABELEDIT) {
      auto* info = reinterpret_cast<GV_DISPINFO*>(lParam);
      avisos.push_back({cabecera->code, info->item.row, info->item.col,
                        std::string(info->item.strText), info->item.lParam});
    } else {
      auto* celda = reinterpret_cast<NM_GRIDVIEW*>(lParam);
      avisos.push_back({cabecera->code, celda->iRow, celda->iColumn, "", 0});
      if (cabecera->code == GVN_BEGINLABELEDIT && negarEditor) rejilla->SetEditorAllowed(FALSE);
    }
    if (resultado) *resultado = 0;
    return TRUE;
  }
};

// A grid with its own widths and end-of-edit texts.
class RejillaPropia : public CGridCtrl {
 public:
  int AutoSizeWidth(int columna, int medido) override {
    medidos.push_back(medido);
    return columna == 0 ? 50 : medido;
  }
  void PrepareEndEditText(int, int, CString& texto, bool) override { texto += "!"; }
  std::vector<int> medidos;
};

class RejillaTest : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ASSERT_TRUE(
        padre.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 240, 320), nullptr, 0));
    ASSERT_TRUE(rejilla.Create(CRect(0, 0, 240, 300), &padre, 77));
    padre.rejilla = &rejilla;
  }
  void TearDown() override {
    rejilla.DestroyWindow();
    padre.DestroyWindow();
    ScreenTest::TearDown();
  }
  void Llenar(int filas, int columnas) {
    rejilla.SetColumnCount(columnas);
    rejilla.SetFixedRowCount(1);
    rejilla.SetRowCount(filas);
    for (int c = 0; c < columnas; ++c) rejilla.SetItemText(0, c, ("C" + std::to_string(c)).c_str());
    for (int f = 1; f < filas; ++f) {
      for (int c = 0; c < columnas; ++c)
        rejilla.SetItemText(f, c, (std::to_string(f) + "," + std::to_string(c)).c_str());
    }
  }
  std::vector<int> Codigos() {
    std::vector<int> r;
    for (const Padre::Aviso& a : padre.avisos) r.push_back(a.codigo);
    padre.avisos.clear();
    return r;
  }

  Padre padre;
  RejillaPropia rejilla;
};

TEST_F(RejillaTest, ItemsTakeWhatTheirMaskSaysAndRowsMoveWithTheirCells) {
  Llenar(4, 3);
  GV_ITEM item;
  item.row = 1;
  item.col = 1;
  item.mask = GVIF_BKCLR | GVIF_IMAGE;
  item.crBkClr = RGB(1, 2, 3);
  item.iImage = 2;
  item.strText = "no";  // not in the mask: the text stays
  ASSERT_TRUE(rejilla.SetItem(&item));
  EXPECT_EQ(std::string(rejilla.GetItemText(1, 1)), "1,1");
  EXPECT_EQ(rejilla.GetItemBkColour(1, 1), RGB(1, 2, 3));
  EXPECT_EQ(rejilla.GetItemImage(1, 1), 2);
  EXPECT_EQ(rejilla.GetItemBkColour(1, 2), CLR_DEFAULT);
  EXPECT_EQ(std::string(rejilla.GetItemText(0, 2)), "C2");
  EXPECT_FALSE(rejilla.SetItemText(9, 0, "fuera"));
  // Rows: one inserted before row 2, then row 1 deleted.
  EXPECT_EQ(rejilla.InsertRow("", 2), 2);
  EXPECT_EQ(std::string(rejilla.GetItemText(3, 0)), "2,0");
  EXPECT_EQ(std::string(rejilla.GetItemText(2, 0)), "");
  EXPECT_TRUE(rejilla.DeleteRow(1));
  EXPECT_FALSE(rejilla.DeleteRow(0));  // the header row stays
  EXPECT_EQ(rejilla.GetRowCount(), 4);
  EXPECT_EQ(std::string(rejilla.GetItemText(2, 0)), "2,0");
  // The selection: a range, its count, none.
  rejilla.SetSelectedRange(1, 0, 3, 1);
  const CCellRange rango = rejilla.GetSelectedCellRange();
  EXPECT_EQ(rango.GetMinRow(), 1);
  EXPECT_EQ(rango.GetMaxRow(), 3);
  EXPECT_EQ(rango.GetMaxCol(), 1);
  EXPECT_EQ(rejilla.GetSelectedCount(), 6);
  rejilla.ResetSelectedRange();
  EXPECT_FALSE(rejilla.GetSelectedCellRange().IsValid());
  EXPECT_TRUE(Codigos().empty());  // changes made by the program notify nothing
}

TEST_F(RejillaTest, AnEditAsksItsParentAndReportsOnlyAChangedText) {
  Llenar(3, 2);
  rejilla.SetItemState(2, 1, GVIS_READONLY);
  EXPECT_FALSE(rejilla.EditCell(2, 1));  // read only: not even asked
  EXPECT_TRUE(Codigos().empty());
  padre.negarEditor = true;
  EXPECT_FALSE(rejilla.EditCell(1, 1));
  EXPECT_TRUE(rejilla.IsEditorAllowed());  // on again for the next edit
  EXPECT_EQ(Codigos(), (std::vector<int>{GVN_BEGINLABELEDIT}));
  padre.negarEditor = false;
  ASSERT_TRUE(rejilla.EditCell(1, 1));
  EXPECT_TRUE(rejilla.IsEditing());
  EXPECT_EQ(rejilla.GetEditingCell().row, 1);
  Codigos();
  // The hook adds "!": the editor's unchanged text still changes the cell.
  rejilla.EndInPlaceEdit(1, 1, "1,1", VK_RETURN, false);
  EXPECT_FALSE(rejilla.IsEditing());
  ASSERT_EQ(padre.avisos.size(), 1u);
  EXPECT_EQ(padre.avisos[0].codigo, GVN_ENDLABELEDIT);
  EXPECT_EQ(padre.avisos[0].texto, "1,1!");
  EXPECT_EQ(padre.avisos[0].tecla, static_cast<LPARAM>(VK_RETURN));
  EXPECT_EQ(std::string(rejilla.GetItemText(1, 1)), "1,1!");
  padre.avisos.clear();
  rejilla.EndInPlaceEdit(1, 1, "1,1", VK_RETURN, false);  // "1,1!" again: no change
  EXPECT_TRUE(padre.avisos.empty());
}

TEST_F(RejillaTest, TheHookHasTheLastWordOnWidthsAndAHiddenColumnStaysHidden) {
  Llenar(3, 3);
  rejilla.SetColumnWidth(2, 0);
  rejilla.AutoSizeColumns();
  EXPECT_EQ(rejilla.GetColumnWidth(0), 50);
  EXPECT_GT(rejilla.GetColumnWidth(1), 10);
  EXPECT_EQ(rejilla.GetColumnWidth(2), 0);
}

// The on-demand mode's call-back: the cells asked for.
std::vector<int> g_filasPedidas;
BOOL TextoBajoDemanda(GV_DISPINFO* info, LPARAM) {
  g_filasPedidas.push_back(info->item.row);
  info->item.strText = ("f" + std::to_string(info->item.row)).c_str();
  return TRUE;
}

TEST_F(RejillaTest, OnDemandTheGridAsksOnlyForTheCellsItDraws) {
  g_filasPedidas.clear();
  rejilla.SetVirtualMode(TRUE);
  rejilla.SetCallbackFunc(&TextoBajoDemanda, 0);
  rejilla.SetFixedRowCount(1);
  rejilla.SetRowCount(100001);
  rejilla.SetColumnCount(8);
  Pump(100);
  const std::size_t alAbrir = g_filasPedidas.size();
  EXPECT_GT(alAbrir, 0u);
  EXPECT_LT(alAbrir, 8u * 40u);  // a screenful of rows, not 800,000 cells
  EXPECT_LT(*std::max_element(g_filasPedidas.begin(), g_filasPedidas.end()), 40);
  g_filasPedidas.clear();
  rejilla.SetScrollPos32(SB_VERT, 99990 * rejilla.GetRowHeight(1));
  Pump(100);
  ASSERT_FALSE(g_filasPedidas.empty());
  EXPECT_GT(*std::min_element(g_filasPedidas.begin(), g_filasPedidas.end()), 99950);
  EXPECT_EQ(std::string(rejilla.GetItemText(100000, 3)), "f100000");
  EXPECT_FALSE(rejilla.EditCell(5, 1));  // nothing is edited on demand
}

}  // namespace
