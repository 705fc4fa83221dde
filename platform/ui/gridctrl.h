// The grid control (window class "MFCGridCtrl"): rows and columns of cells with a
// fixed header row, cell items set through masks (text, image, background, text
// colour, font, state), read-only cells, cell kinds made from a class by name with
// their own drawing and editor, drop-down list cells, an image list, a focus cell and
// a selected range, an on-demand mode in which the grid asks for the text of each
// cell it draws, columns reordered by dragging their header and hidden by dragging
// their border to zero width, and in-place editors.
//
// It tells its parent what the user does with WM_NOTIFY: NM_CLICK and NM_DBLCLK
// (NM_GRIDVIEW: the cell under the pen, -1 beside the cells), GVN_BEGINLABELEDIT
// before an editor opens (a negative result, or an editor allowed flag turned off by
// the handler, opens none), GVN_ENDLABELEDIT when an edit changed a cell's text
// (GV_DISPINFO, the key that ended the edit in item.lParam), GVN_SELCHANGING and
// GVN_SELCHANGED around a change of the focus cell or selection.
//
// Rows and columns are numbered from 0; the fixed rows come first (row 0 is the
// header row of a grid with one fixed row). A window made from a template with this
// class is used through a CGridCtrl attached to it (SubclassDlgItem); a class derived
// from CGridCtrl may change the sizing of columns and the end of an in-place edit.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/afxcmn.h"
#include "platform/ui/afxwin.h"

// ---- Cell items -------------------------------------------------------------------
constexpr UINT GVIF_TEXT = 0x0001;
constexpr UINT GVIF_IMAGE = 0x0002;
constexpr UINT GVIF_PARAM = 0x0004;
constexpr UINT GVIF_STATE = 0x0008;
constexpr UINT GVIF_BKCLR = 0x0010;
constexpr UINT GVIF_FGCLR = 0x0020;
constexpr UINT GVIF_FORMAT = 0x0040;
constexpr UINT GVIF_FONT = 0x0080;
constexpr UINT GVIF_MARGIN = 0x0100;

constexpr UINT GVIS_FOCUSED = 0x0001;
constexpr UINT GVIS_SELECTED = 0x0002;
constexpr UINT GVIS_READONLY = 0x0008;
constexpr UINT GVIS_FIXED = 0x0010;

// A colour of an item that follows the grid's default.
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

// Notification codes (the list view's numbers, as the handheld's grid sends them).
constexpr int GVN_SELCHANGING = -100;
constexpr int GVN_SELCHANGED = -101;
constexpr int GVN_BEGINLABELEDIT = -175;
constexpr int GVN_ENDLABELEDIT = -176;

// Scroll bars of SetScrollPos32.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;

// One cell as SetItem and GetItem see it: what `mask` names is set or read.
struct GV_ITEM {
  int row = 0;
  int col = 0;
  UINT mask = 0;
  UINT nState = 0;
  UINT nFormat = 0;  // DT_ flags of the text
  int iImage = -1;
  COLORREF crBkClr = CLR_DEFAULT;
  COLORREF crFgClr = CLR_DEFAULT;
  LPARAM lParam = 0;
  LOGFONT lfFont{};
  UINT nMargin = 0;
  CString strText;
};

struct NM_GRIDVIEW {
  NMHDR hdr;
  int iRow;
  int iColumn;
};

struct GV_DISPINFO {
  NMHDR hdr;
  GV_ITEM item;
};

class CCellID {
 public:
  CCellID(int r = -1, int c = -1) : row(r), col(c) {}
  bool IsValid() const { return row >= 0 && col >= 0; }
  bool operator==(const CCellID& o) const { return row == o.row && col == o.col; }
  int row;
  int col;
};

class CCellRange {
 public:
  CCellRange(int minRow = -1, int minCol = -1, int maxRow = -1, int maxCol = -1)
      : minRow_(minRow), minCol_(minCol), maxRow_(maxRow), maxCol_(maxCol) {}
  bool IsValid() const {
    return minRow_ >= 0 && minCol_ >= 0 && maxRow_ >= minRow_ && maxCol_ >= minCol_;
  }
  int GetMinRow() const { return minRow_; }
  int GetMinCol() const { return minCol_; }
  int GetMaxRow() const { return maxRow_; }
  int GetMaxCol() const { return maxCol_; }
  int Count() const { return IsValid() ? (maxRow_ - minRow_ + 1) * (maxCol_ - minCol_ + 1) : 0; }
  bool InRange(int row, int col) const {
    return IsValid() && row >= minRow_ && row <= maxRow_ && col >= minCol_ && col <= maxCol_;
  }

 private:
  int minRow_, minCol_, maxRow_, maxCol_;
};

// ---- Cell kinds ---------------------------------------------------------------------------
class CGridCtrl;
class CGridCellBase;

// A kind of cell, made by the grid when a cell is set to it.
struct GridCellClass {
  const char* className;
  CGridCellBase* (*create)();
};

// The behaviour of a cell of a kind of its own: the grid keeps the cell's data (text,
// colours, image, font, state) and asks the kind to draw it, measure it and edit it.
class CGridCellBase {
 public:
  virtual ~CGridCellBase();
  virtual const GridCellClass* GetRuntimeClass() const = 0;
  // The cell's window while it is being edited; null when none.
  virtual CWnd* GetEditWnd() const { return nullptr; }
  // Draws the cell into its rectangle (plain look by default).
  virtual BOOL Draw(CGridCtrl* grid, CDC* dc, int row, int col, const CRect& rect);
  // Width and height the cell needs (its text and image by default).
  virtual CSize GetCellExtent(CGridCtrl* grid, CDC* dc, int row, int col);
  // Opens an editor over the rectangle (the in-place text editor by default); the key that
  // started the edit, 0 for a tap. TRUE when an editor opened.
  virtual BOOL Edit(CGridCtrl* grid, int row, int col, const CRect& rect, UINT firstKey);
  // Ends an edit that is open.
  virtual void EndEdit(CGridCtrl* grid);
  BOOL IsEditing() const { return editing_; }
  void SetEditing(bool editing) { editing_ = editing; }

 private:
  bool editing_ = false;
};

// A cell edited through a drop-down list of options: style CBS_DROPDOWN (the text can
// also be typed) or CBS_DROPDOWNLIST (fixed choices).
class CGridCellCombo : public CGridCellBase {
 public:
  static const GridCellClass kClass;
  const GridCellClass* GetRuntimeClass() const override { return &kClass; }
  void SetOptions(const std::vector<CString>& options) { options_ = options; }
  const std::vector<CString>& GetOptions() const { return options_; }
  void SetStyle(DWORD style) { style_ = style; }
  DWORD GetStyle() const { return style_; }
  CSize GetCellExtent(CGridCtrl* grid, CDC* dc, int row, int col) override;
  BOOL Edit(CGridCtrl* grid, int row, int col, const CRect& rect, UINT firstKey) override;
  void EndEdit(CGridCtrl* grid) override;

 private:
  std::vector<CString> options_;
  DWORD style_ = CBS_DROPDOWN;
};

// ---- The grid ----------------------------------------------------------------------------
// The text of cell (item.row, item.col) in on-demand mode: fills item.strText.
using GRIDCALLBACK = BOOL (*)(GV_DISPINFO* info, LPARAM data);

class CGridCtrl : public CWnd {
 public:
  CGridCtrl() = default;
  ~CGridCtrl() override;

  BOOL Create(const RECT& rect, CWnd* parent, UINT id,
              DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);

  // ---- Size ----
  BOOL SetRowCount(int rows);
  BOOL SetColumnCount(int columns);
  // Fixed rows and columns: 0 or 1 of each.
  BOOL SetFixedRowCount(int rows);
  BOOL SetFixedColumnCount(int columns);
  int GetRowCount() const;
  int GetColumnCount() const;
  int GetFixedRowCount() const;
  int GetFixedColumnCount() const;
  // Inserts a row of empty cells before `row` (-1: after the last); its index, -1 on failure.
  int InsertRow(const char* heading, int row = -1);
  BOOL DeleteRow(int row);

  // ---- Cells ----
  BOOL SetItem(const GV_ITEM* item);
  BOOL GetItem(GV_ITEM* item) const;
  BOOL SetItemText(int row, int col, const char* text);
  CString GetItemText(int row, int col) const;
  BOOL SetItemBkColour(int row, int col, COLORREF colour = CLR_DEFAULT);
  COLORREF GetItemBkColour(int row, int col) const;  // CLR_DEFAULT when not set
  BOOL SetItemImage(int row, int col, int image);
  int GetItemImage(int row, int col) const;
  BOOL SetItemFont(int row, int col, const LOGFONT* font);
  BOOL SetItemState(int row, int col, UINT state);
  UINT GetItemState(int row, int col) const;
  BOOL SetItemFormat(int row, int col, UINT format);
  UINT GetItemFormat(int row, int col) const;
  BOOL IsCellEditable(int row, int col) const;
  // The cell's kind: a kind of its own (made from the class) or null for a plain cell.
  BOOL SetCellType(int row, int col, const GridCellClass* kind);
  CGridCellBase* GetCell(int row, int col) const;
  // A kind for every cell made from now on in its column (null: plain).
  void SetColumnCellType(int col, const GridCellClass* kind);

  // ---- Look ----
  void SetImageList(CImageList* images);
  CImageList* GetImageList() const;
  void SetDefCellBackColour(COLORREF colour);
  COLORREF GetDefCellBackColour() const;
  // The font of the fixed cells (the header row).
  void SetFixedFont(const LOGFONT* font);
  BOOL SetColumnWidth(int col, int width);
  int GetColumnWidth(int col) const;
  BOOL SetRowHeight(int row, int height);
  int GetRowHeight(int row) const;
  // Every column to the width its cells need (the hook below has the last word); a column
  // hidden at zero width stays hidden. On demand the header and the first 1,000 rows are
  // measured.
  void AutoSizeColumns();
  void AutoSizeColumn(int col);
  // The columns widened in proportion so that they fill the grid's width.
  void ExpandColumnsToFit();
  // The cell's rectangle in the grid's client pixels; FALSE when it is not shown.
  BOOL GetCellRect(int row, int col, RECT* rect) const;
  // The columns in the order shown (they differ from the grid order after a drag).
  std::vector<int> GetColumnOrder() const;

  // ---- Behaviour ----
  void SetEditable(BOOL editable = TRUE);
  BOOL IsEditable() const;
  // On-demand mode: the grid holds no cell data and asks the callback for each text.
  void SetVirtualMode(BOOL on);
  BOOL GetVirtualMode() const;
  void SetCallbackFunc(GRIDCALLBACK callback, LPARAM data);
  // Tapping a header cell selects its column.
  void SetFixedColumnSelection(BOOL on);
  // The user can drag header cells to reorder columns.
  void SetColumnDrag(BOOL on);
  // Dragging a column border to zero width hides the column.
  void SetColumnHide(BOOL on);
  // The editor allowed flag: while it is off, the next edit asked for opens no editor and
  // turns it on again.
  void SetEditorAllowed(BOOL allowed) { editorAllowed_ = allowed; }
  BOOL IsEditorAllowed() const { return editorAllowed_; }

  // ---- Focus, selection, scrolling ----
  CCellID GetFocusCell() const;
  // Sets the focus cell (-1, -1: none) without notifying.
  void SetFocusCell(int row, int col);
  CCellRange GetSelectedCellRange() const;
  int GetSelectedCount() const;
  BOOL IsCellSelected(int row, int col) const;
  void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol);
  void ResetSelectedRange();
  int GetScrollPos32(int bar) const;
  BOOL SetScrollPos32(int bar, int position);
  void EnsureVisible(int row, int col);
  // The first data row and column shown.
  CCellID GetTopleftNonFixedCell() const;
  void Refresh();

  // ---- Editing ----
  // Asks for an edit of the cell as a tap on the focus cell does (begin notification
  // first); TRUE when an editor opened.
  BOOL EditCell(int row, int col, UINT firstKey = 0);
  BOOL IsEditing() const;
  // The cell being edited (-1, -1 when none).
  CCellID GetEditingCell() const;
  // Ends the open editor as a tap elsewhere would.
  void EndEditing();
  // The end of an in-place edit, from the editor: prepares the text (hook below), sets it
  // as the cell's text and sends GVN_ENDLABELEDIT when it changed. A second end while
  // one runs is ignored.
  void EndInPlaceEdit(int row, int col, const char* text, UINT lastKey, bool fixedChoices);

  // Enter, Tab, Escape and Ctrl with an arrow or page key end an open in-place text editor
  // before the window sees them.
  BOOL PreTranslateMessage(MSG* message) override;

  // ---- Hooks of a derived class ----
  // The width an automatic sizing gives a column whose cells measured `measured`.
  virtual int AutoSizeWidth(int col, int measured);
  // The text an in-place editor hands over at the end of an edit, before the grid takes it.
  virtual void PrepareEndEditText(int row, int col, CString& text, bool fixedChoices);

 private:
  BOOL editorAllowed_ = TRUE;
  bool ending_ = false;
};

// The grid behind a window of the class, for the platform's sources; null when not a grid.
CGridCtrl* GridFromHandle(HWND hwnd);
