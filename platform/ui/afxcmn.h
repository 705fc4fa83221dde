// Wrappers of the common controls: list control (report view), tree control
// and progress bar. Like the standard controls they add no data.
#pragma once

#include "platform/ui/afxwin.h"

// Turns method calls into window messages: the inline methods of the control classes pack their
// arguments into WPARAM and LPARAM, send them to m_hWnd and cast the LRESULT back. Rows, tree
// items and positions therefore live in the control's window, and a wrapper needs Create or Attach
// before its other calls have a target. The image list is different: it owns a native handle,
// which it lends to a tree through SetImageList.
class CListCtrl : public CWnd {
 public:
  // Columns show only in report view, so the caller has to include LVS_REPORT in the style;
  // nothing is added here.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("SysListView32", "", style, rect, parent, id);
  }
  int InsertColumn(int column, const char* heading, int format = LVCFMT_LEFT, int width = -1,
                   int subItem = -1);
  BOOL DeleteColumn(int column) {
    return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(column)));
  }
  // The width travels in the low 16 bits of LPARAM: 120 arrives as 120, but -1 (LVSCW_AUTOSIZE)
  // arrives as 0xFFFF and has its meaning only when read as a signed short.
  BOOL SetColumnWidth(int column, int width) {
    return static_cast<BOOL>(
        SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0)));
  }
  int GetColumnWidth(int column) const {
    return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)));
  }
  // Returns the row's actual index, or -1 on failure. Use that result for later calls, because a
  // sorted list may place the row elsewhere than item->iItem.
  int InsertItem(const LVITEM* item) {
    return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(item)));
  }
  int InsertItem(int index, const char* text);
  BOOL SetItemText(int index, int subItem, const char* text);
  CString GetItemText(int index, int subItem) const;
  BOOL SetItem(const LVITEM* item) {
    return static_cast<BOOL>(SendMessage(LVM_SETITEM, 0, reinterpret_cast<LPARAM>(item)));
  }
  // item is both input and output: its mask selects the fields to fetch, and for text the caller
  // supplies the buffer and its size.
  BOOL GetItem(LVITEM* item) const {
    return static_cast<BOOL>(SendMessage(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(item)));
  }
  BOOL SetItemData(int index, std::uintptr_t data);
  std::uintptr_t GetItemData(int index) const;
  BOOL SetItemState(int index, UINT state, UINT mask);
  UINT GetItemState(int index, UINT mask) const {
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(index), mask));
  }
  int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
  int GetSelectedCount() const { return static_cast<int>(SendMessage(LVM_GETSELECTEDCOUNT)); }
  // The search begins after start, so -1 includes row 0. To walk the selection, pass LVNI_SELECTED
  // and feed each result back as start until -1 returns.
  int GetNextItem(int start, int flags) const {
    return static_cast<int>(
        SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(start), MAKELPARAM(flags, 0)));
  }
  int GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
  // Later rows move down by one: after deleting row 2, the old row 3 is row 2. Delete several rows
  // from the highest index to the lowest.
  BOOL DeleteItem(int index) {
    return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(index)));
  }
  BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
  BOOL EnsureVisible(int index, BOOL partialOk) {
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), partialOk));
  }
  DWORD SetExtendedStyle(DWORD style) {
    // A zero WPARAM mask replaces the whole extended style, clearing bits absent from style. To
    // add one bit, combine it with GetExtendedStyle() first.
    return static_cast<DWORD>(
        SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
  }
  DWORD GetExtendedStyle() const {
    return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
  }
};

// Sole owner of its native list; copying is deleted because two destructors would destroy the same
// handle.
class CImageList {
 public:
  CImageList() = default;
  ~CImageList() { DeleteImageList(); }
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;
  // The bitmap resource cut into pictures cx pixels wide, the mask colour transparent.
  BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask) {
    // Frees the earlier list so that repeated calls do not leak it. If the load then fails, the
    // object is left empty, without the old pictures.
    DeleteImageList();
    // The bitmap's width fixes the picture count: 64 pixels with cx 16 gives 4, indexed 0 to 3.
    m_hImageList = ImageList_LoadBitmap(nullptr, static_cast<int>(bitmapId), cx, grow, mask);
    return m_hImageList != nullptr;
  }
  BOOL DeleteImageList() {
    const BOOL deleted = m_hImageList ? ImageList_Destroy(m_hImageList) : FALSE;
    // Clearing the handle makes a second call, or the destructor after an explicit call, return
    // FALSE instead of destroying it twice.
    m_hImageList = nullptr;
    return deleted;
  }
  int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
  BOOL Draw(CDC* dc, int index, POINT point, UINT style = ILD_TRANSPARENT) const {
    return ImageList_Draw(m_hImageList, index, dc ? dc->m_hDC : nullptr, point.x, point.y, style);
  }
  // Lends the handle without giving up ownership; the receiver must not destroy it.
  operator HIMAGELIST() const { return m_hImageList; }  // NOLINT
  HIMAGELIST m_hImageList = nullptr;
};

// Items are named by handles, which stay valid while siblings come and go, unlike the list
// control's row indexes.
class CTreeCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("SysTreeView32", "", style, rect, parent, id);
  }
  HTREEITEM InsertItem(const char* text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  HTREEITEM InsertItem(const char* text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                       HTREEITEM after = TVI_LAST);
  HTREEITEM InsertItem(const TVINSERTSTRUCT* insert) {
    return reinterpret_cast<HTREEITEM>(
        SendMessage(TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(insert)));
  }
  // Removes the item's whole subtree too, so handles kept for its descendants become invalid.
  BOOL DeleteItem(HTREEITEM item) {
    return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item)));
  }
  BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
  // Base of the navigation methods below; null means no such item. To visit a level, take
  // GetChildItem, then repeat GetNextSiblingItem until null.
  HTREEITEM GetNextItem(HTREEITEM item, UINT code) const {
    return reinterpret_cast<HTREEITEM>(
        SendMessage(TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
  }
  HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
  HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
  HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
  HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
  // A null item clears the selection.
  BOOL SelectItem(HTREEITEM item) {
    return static_cast<BOOL>(
        SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item)));
  }
  CString GetItemText(HTREEITEM item) const;
  BOOL SetItemText(HTREEITEM item, const char* text);
  std::uintptr_t GetItemData(HTREEITEM item) const;
  BOOL SetItemData(HTREEITEM item, std::uintptr_t data);
  BOOL Expand(HTREEITEM item, UINT code) {
    return static_cast<BOOL>(SendMessage(TVM_EXPAND, code, reinterpret_cast<LPARAM>(item)));
  }
  UINT GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }
  BOOL EnsureVisible(HTREEITEM item) {
    return static_cast<BOOL>(SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item)));
  }
  // The item's state bits (TVIS_BOLD, ...) under the mask.
  BOOL SetItemState(HTREEITEM item, UINT state, UINT stateMask);
  UINT GetItemState(HTREEITEM item, UINT stateMask) const;
  BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
  // The children of the item (TVI_ROOT: the top level) in the order of their texts, without
  // regard to case.
  BOOL SortChildren(HTREEITEM item) {
    // Sorts a single level; deeper levels need their own calls.
    return static_cast<BOOL>(SendMessage(TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(item)));
  }
  // The item's rectangle in the control's client pixels (only its text's with textOnly);
  // FALSE when the item is not shown.
  BOOL GetItemRect(HTREEITEM item, RECT* rect, BOOL textOnly) const;
  CImageList* SetImageList(CImageList* list, int kind) {
    // The control receives the bare handle, so the CImageList must outlive its use by the tree. A
    // null list removes the images.
    SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(kind),
                reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr));
    return nullptr;
  }
};

class CProgressCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("msctls_progress32", "", style, rect, parent, id);
  }
  // Both limits share one LPARAM, lower in the low word and upper in the high: 0 and 100 become
  // 0x00640000. Limits beyond 16 bits, such as 100000, need SetRange32.
  void SetRange(short lower, short upper) {
    SendMessage(PBM_SETRANGE, 0, MAKELPARAM(lower, upper));
  }
  void SetRange32(int lower, int upper) {
    SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(lower), upper);
  }
  // Returns the position before the change, not the new one.
  int SetPos(int position) {
    return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(position)));
  }
  int GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
  int OffsetPos(int delta) {
    return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(delta)));
  }
  int SetStep(int step) {
    return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step)));
  }
  // Advances by the SetStep amount, 10 unless set; passing the upper limit starts the bar over
  // from the beginning.
  int StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
};
