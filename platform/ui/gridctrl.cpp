// The grid control on a QTableView with a table model of its own. The model keeps
// the cells of the data rows; a fixed row is the view's horizontal header (its texts
// are the cells of row 0) and a fixed column its vertical header. In on-demand mode
// the model keeps nothing and asks the grid's callback for the text of each cell the
// view draws, so a grid of many rows costs no memory per cell.
#include "platform/ui/gridctrl.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/ui/internal_qt.h"

namespace platform::ui::internal {
namespace {

// In on-demand mode automatic sizing measures the header and at most this many data rows:
// a table of many rows opens without asking for every text.
constexpr int kFilasMedidasBajoDemanda = 1000;
// Pixels around a cell's text (each side) and below and above it.
constexpr int kMargenCelda = 3;

// The room a cell's picture takes before its text: the pictures' width and a margin.
int AnchoImagen(const CImageList* list) {
  // A null list, or one whose size can't be read, gives 0, so the text then starts right at the
  // cell's margin. Pictures 16 pixels wide give 16 + 3 = 19.
  int width = 0;
  return list && ImageList_GetIconSize(*list, &width, nullptr) ? width + kMargenCelda : 0;
}

// What the grid keeps for one cell, fixed cells included. The owned kind makes the struct
// move-only, so rows of cells are moved into the storage and can't be copied.
struct CellData {
  QString text;
  // CLR_DEFAULT is resolved when the cell is drawn (the grid's default background, black text), so
  // a later change of the default also reaches cells without a colour of their own.
  COLORREF bk = CLR_DEFAULT;
  COLORREF fg = CLR_DEFAULT;
  // Negative for no picture: drawing and measuring test for >= 0.
  int image = -1;
  // The bits set through SetItem. Selection and focus live in the view, and GetItemState adds them
  // when asked.
  UINT state = 0;
  UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  LPARAM param = 0;
  UINT margin = 0;
  // Null while the cell has no font of its own; CellFont then picks the header's or the view's.
  std::shared_ptr<QFont> font;
  // Null for a plain cell. Otherwise the cell owns the object that draws, measures and edits it.
  std::unique_ptr<CGridCellBase> kind;
};

class GridView;

// Holds the cells and translates between two numberings: grid coordinates count the fixed row and
// column, Qt's model coordinates start after them. With one fixed row, grid row 3 is model row 2.
// Methods that take a QModelIndex or a section work in model numbers; Cell, Text and the row
// operations take grid numbers.
class GridModel : public QAbstractTableModel {
 public:
  // The view is still being built when it creates this member, so the pointer is just stored here.
  // No Qt parent is passed, because the view already owns the model as a member.
  explicit GridModel(GridView* view) : view_(view) {}

  // A valid parent asks for the children of a cell, and a table has none.
  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : dataRows;
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : dataColumns;
  }
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Without ItemIsEditable, Qt opens no editors of its own: edits go through GridView::BeginEdit.
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  }

  // Grid rows and columns (fixed ones included).
  int GridRows() const { return fixedRows + dataRows; }
  int GridColumns() const { return fixedColumns + dataColumns; }
  // Takes grid coordinates. Null outside the grid and in on-demand mode, so callers have to test
  // the result. The pointer lasts until the next change of size, since the vectors may then move
  // their cells.
  CellData* Cell(int row, int col) {
    if (row < 0 || col < 0 || row >= GridRows() || col >= GridColumns()) return nullptr;
    if (virtualMode) return nullptr;
    // The storage follows every change of the size (Reset, InsertGridRow, RemoveGridRow).
    return &cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
  }
  // Reuses the checks of the other overload; the cast is undone at once by the const return type.
  const CellData* Cell(int row, int col) const {
    return const_cast<GridModel*>(this)->Cell(row, col);
  }
  QString Text(int row, int col) const;
  // Brings the storage to GridRows() by GridColumns(). Cells whose coordinates still exist keep
  // their content, new ones start as default CellData, and those beyond the new size are destroyed
  // along with their kinds.
  void EnsureStorage() {
    const auto rows = static_cast<std::size_t>(GridRows());
    const auto cols = static_cast<std::size_t>(GridColumns());
    if (cells.size() != rows) cells.resize(rows);
    for (auto& row : cells) {
      if (row.size() != cols) row.resize(cols);
    }
  }
  // rows and cols are totals that include the fixed ones: 10 rows with 1 fixed leave 9 data rows.
  // If the total is below the fixed count, the data count stops at 0. The storage is resized
  // between the begin and end calls, so the view doesn't read cells while sizes and storage
  // disagree. A model reset also makes the view drop its selection and focus cell.
  void Reset(int rows, int cols, int fixedR, int fixedC) {
    beginResetModel();
    fixedRows = fixedR;
    fixedColumns = fixedC;
    dataRows = std::max(0, rows - fixedR);
    dataColumns = std::max(0, cols - fixedC);
    if (!virtualMode) EnsureStorage();
    endResetModel();
  }
  // Announces a changed cell to whichever widget draws it. Fixed cells belong to the header views,
  // which listen to headerDataChanged and would miss a dataChanged.
  void CellChanged(int row, int col) {
    if (row < fixedRows) {
      emit headerDataChanged(Qt::Horizontal, col - fixedColumns, col - fixedColumns);
      return;
    }
    if (col < fixedColumns) {
      emit headerDataChanged(Qt::Vertical, row - fixedRows, row - fixedRows);
      return;
    }
    const QModelIndex i = index(row - fixedRows, col - fixedColumns);
    emit dataChanged(i, i);
  }

  // row is a grid row from fixedRows up to GridRows(), the latter to append, and rowCells needs
  // one entry per grid column. Qt is told the model row while the storage uses the grid row: with
  // one fixed row, an insert at 4 announces row 3 and goes to cells[4]. The begin call has to
  // precede the change so that the view can shift its selection and focus.
  void InsertGridRow(int row, std::vector<CellData> rowCells) {
    beginInsertRows(QModelIndex(), row - fixedRows, row - fixedRows);
    cells.insert(cells.begin() + row, std::move(rowCells));
    ++dataRows;
    endInsertRows();
  }
  // The counterpart of InsertGridRow for an existing data row. The begin call comes while the row
  // still exists, which lets the view move its focus cell off it first.
  void RemoveGridRow(int row) {
    beginRemoveRows(QModelIndex(), row - fixedRows, row - fixedRows);
    cells.erase(cells.begin() + row);
    --dataRows;
    endRemoveRows();
  }
  // The mode decides where Text gets its answer, so the change is announced as a reset and the
  // view asks for its contents again. The stored cells are discarded.
  void SetVirtual(bool on) {
    beginResetModel();
    virtualMode = on;
    cells.clear();
    endResetModel();
  }

  int fixedRows = 0;
  int fixedColumns = 0;
  int dataRows = 0;
  int dataColumns = 0;
  bool virtualMode = false;
  // Background of cells whose own colour is CLR_DEFAULT.
  COLORREF defaultBk = RGB(255, 255, 255);
  // Indexed by grid row and then grid column, so the header texts are in cells[0] when there is a
  // fixed row.
  std::vector<std::vector<CellData>> cells;
  // Kind for the cells of rows inserted later, by grid column; null means plain. The descriptors
  // aren't owned, and the vector can be shorter or longer than the grid's column count, so readers
  // check its size.
  std::vector<const GridCellClass*> columnKinds;

 private:
  GridView* view_;
};

// Draws cells of a kind of their own through their Draw, others as plain cells with the
// image of the grid's image list.
class GridDelegate : public QStyledItemDelegate {
 public:
  explicit GridDelegate(GridView* view) : QStyledItemDelegate(nullptr), view_(view) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  GridView* view_;
};

// The widget behind a CGridCtrl. The control finds it through its window handle and works on its
// model and selection; the view reports taps, selection changes and edits to the parent window. An
// edit runs from BeginEdit to an open editor, from there to FinishEdit and then to
// CGridCtrl::EndInPlaceEdit, which stores the text.
class GridView : public QTableView {
 public:
  GridView(HWND hwnd, QWidget* parent) : QTableView(parent), hwnd(hwnd), model(this) {
    setModel(&model);
    setItemDelegate(new GridDelegate(this));
    setFocusPolicy(Qt::StrongFocus);
    // Keeps the user's selection to one rectangle, which is what GetSelectedCellRange can express.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Scroll positions are in pixels because of this; SetScrollPos32 computes its range on that
    // basis.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // The grid's own light colours, whatever the display around it has.
    QPalette colores = palette();
    colores.setColor(QPalette::Window, QColor(236, 233, 216));
    colores.setColor(QPalette::Button, QColor(236, 233, 216));
    colores.setColor(QPalette::Base, QColor(255, 255, 255));
    colores.setColor(QPalette::WindowText, QColor(0, 0, 0));
    colores.setColor(QPalette::ButtonText, QColor(0, 0, 0));
    setPalette(colores);
    horizontalHeader()->setPalette(colores);
    horizontalHeader()->setAutoFillBackground(true);
    // Tab is left to move between controls and doesn't step through the cells.
    setTabKeyNavigation(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Both headers start hidden; SetFixedRowCount and SetFixedColumnCount show them once there is
    // a fixed row or column.
    verticalHeader()->setVisible(false);
    horizontalHeader()->setVisible(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setStretchLastSection(false);
    // Lets a column shrink to nothing: a width of 0 counts as a hidden column in the rest of the
    // control.
    horizontalHeader()->setMinimumSectionSize(0);
    // The filter goes on the header's viewport because that inner widget, not the header itself,
    // receives the mouse events.
    horizontalHeader()->viewport()->installEventFilter(&headerWatcher);
    // One text line plus the margin above and below: a font 16 pixels high gives rows of 22.
    const int altura = fontMetrics().height() + 2 * kMargenCelda;
    verticalHeader()->setDefaultSectionSize(altura);
    // The selection model exists only once setModel has run, so the connections can't be made
    // earlier.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged,
            [this](const QItemSelection&, const QItemSelection&) { TellSelection(); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged,
            [this](const QModelIndex&, const QModelIndex&) { TellSelection(); });
  }
  // The fallback object only borrowed the window's handle. Clearing it detaches the object before
  // it is destroyed along with the view.
  ~GridView() override {
    CloseEditorQuietly();
    if (fallback) fallback->m_hWnd = nullptr;
  }

  // ---- Grid and model coordinates ----
  QModelIndex IndexOf(int row, int col) const {
    // Fixed cells and cells outside the grid give an invalid index: with one fixed row, grid row 0
    // becomes model row -1. Callers use that as their range check.
    return model.index(row - model.fixedRows, col - model.fixedColumns);
  }
  // The way back from IndexOf; -1 stands for no cell and is passed on like that in notifications.
  int GridRow(const QModelIndex& i) const { return i.isValid() ? i.row() + model.fixedRows : -1; }
  int GridCol(const QModelIndex& i) const {
    return i.isValid() ? i.column() + model.fixedColumns : -1;
  }

  CGridCtrl* Grid() {
    Window* window = Find(hwnd);
    if (window && window->object) {
      if (auto* grid = dynamic_cast<CGridCtrl*>(window->object)) return grid;
    }
    if (!fallback) {
      fallback = std::make_unique<CGridCtrl>();
      fallback->m_hWnd = hwnd;
    }
    return fallback.get();
  }

  // The cell's rectangle in the grid's client pixels (the whole widget).
  QRect CellRect(int row, int col) const {
    // A header cell has no model index, so its rectangle is put together from the header's
    // section. A hidden header or a column outside the data gives an empty rectangle.
    if (row < model.fixedRows) {
      const int section = col - model.fixedColumns;
      QHeaderView* header = horizontalHeader();
      if (!header->isVisible() || section < 0 || section >= model.dataColumns) return QRect();
      const int x = header->sectionViewportPosition(section);
      return QRect(header->mapTo(this, QPoint(x, 0)),
                   QSize(header->sectionSize(section), header->height()));
    }
    // Cells of the fixed column also end here with an empty rectangle, since they have no index.
    const QModelIndex i = IndexOf(row, col);
    if (!i.isValid()) return QRect();
    const QRect r = visualRect(i);
    // visualRect counts from the viewport, which starts below and to the right of the headers.
    // With a header 20 pixels high, a row at viewport y 0 is at y 20 of the widget.
    return QRect(viewport()->mapTo(this, r.topLeft()), r.size());
  }

  // ---- Notifications ----
  LRESULT NotifyCell(int code, int row, int col) {
    Window* window = Find(hwnd);
    if (!window) return 0;
    NM_GRIDVIEW info{};
    info.iRow = row;
    info.iColumn = col;
    // The parent's answer goes back to the caller; BeginEdit takes a negative one as a refusal.
    return NotifyParent(window, &info.hdr, code);
  }
  // Connected to changes of both the selection and the focus cell, so one tap that moves both can
  // notify twice.
  void TellSelection() {
    Window* window = Find(hwnd);
    // Changes made by the program are silent: its methods raise quiet around them. It is a
    // counter, so such calls can nest.
    if (!window || window->silent || quiet > 0) return;
    const QModelIndex current = currentIndex();
    // Carries the focus cell and not the selected range; without a focus cell both numbers are -1.
    NotifyCell(GVN_SELCHANGED, GridRow(current), GridCol(current));
  }

  // ---- Editing ----
  bool BeginEdit(int row, int col, UINT firstKey) {
    // A second edit isn't started over an open one, and in on-demand mode there is no cell to
    // store the text in.
    if (editing || !editable || model.virtualMode) return false;
    if (!Grid()->IsCellEditable(row, col)) return false;
    if (!Find(hwnd)) return false;
    const LRESULT answer = NotifyCell(GVN_BEGINLABELEDIT, row, col);
    CGridCtrl* grid = Grid();
    // A negative answer from the parent refuses the edit; zero or more lets it go on.
    if (!Find(hwnd) || answer < 0) return false;
    // A disallowed editor costs one attempt: the permission is given back here, so the next
    // request opens as usual.
    if (!grid->IsEditorAllowed()) {
      grid->SetEditorAllowed(TRUE);
      return false;
    }
    // Scrolling comes before CellRect, because the rectangle depends on the scroll position.
    scrollTo(IndexOf(row, col));
    // QRect's right and bottom are the last pixels inside, CRect's the first ones outside. A cell
    // at x 10 that is 50 wide has right() 59 and needs 60 here.
    CRect rect(CellRect(row, col).left(), CellRect(row, col).top(), CellRect(row, col).right() + 1,
               CellRect(row, col).bottom() + 1);
    // Set before the editor opens, so code that runs while it opens already sees an edit under way
    // in this cell.
    editRow = row;
    editCol = col;
    editing = true;
    CGridCellBase* kind = model.Cell(row, col) ? model.Cell(row, col)->kind.get() : nullptr;
    // A kind opens its own editor; a plain cell gets the text editor.
    const BOOL opened = kind ? kind->Edit(grid, row, col, rect, firstKey)
                             : OpenTextEditor(row, col, rect, firstKey);
    // Clearing the flag is enough, since editRow and editCol are reported only while editing is
    // set.
    if (!opened) editing = false;
    return opened;
  }

  BOOL OpenTextEditor(int row, int col, const CRect& rect, UINT firstKey) {
    // A child of the view and not of its viewport, so the rectangle from CellRect applies
    // unchanged.
    auto* line = new QLineEdit(this);
    textEditor = line;
    line->setFrame(false);
    line->setFont(CellFont(row, col));
    line->setGeometry(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
    line->setText(model.Text(row, col));
    line->installEventFilter(&editorWatcher);
    // A printable ASCII key that started the edit replaces the old text: typing A passes 0x41 and
    // the editor opens with just that letter. Any other value, such as the 0 of a tap, keeps the
    // text and selects it below, so that typing replaces it.
    if (firstKey >= 0x20 && firstKey < 0x7F) line->setText(QString(QChar(firstKey)));
    line->show();
    line->setFocus();
    if (!(firstKey >= 0x20 && firstKey < 0x7F)) line->selectAll();
    return TRUE;
  }

  BOOL OpenComboEditor(CGridCellCombo* cell, int row, int col, const CRect& rect) {
    auto* combo = new QComboBox(this);
    comboEditor = combo;
    // The low bits of the style tell whether the user must choose from the list or may also type.
    const bool fixed = (cell->GetStyle() & 0x3) == CBS_DROPDOWNLIST;
    combo->setEditable(!fixed);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setFont(CellFont(row, col));
    for (const CString& option : cell->GetOptions()) combo->addItem(ToQ(option.GetString()));
    const QString current = model.Text(row, col);
    const int found = combo->findText(current);
    // A text that isn't among the options is put in the edit field when typing is allowed. A fixed
    // list has no such field, so its own current item stays.
    if (found >= 0) {
      combo->setCurrentIndex(found);
    } else if (!fixed) {
      combo->setEditText(current);
    }
    combo->setGeometry(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
    combo->installEventFilter(&editorWatcher);
    // An editable combo hands focus and keys to an inner line edit, so the watcher has to sit
    // there as well.
    if (combo->lineEdit()) combo->lineEdit()->installEventFilter(&editorWatcher);
    // The handle is captured instead of the view, because the timer fires later and the view may
    // be gone by then. ViewOf then returns null and nothing happens.
    const HWND grid = hwnd;
    QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), combo, [grid, fixed](int) {
      // The choice ends the edit once the list has closed.
      QTimer::singleShot(0, [grid, fixed] {
        if (auto* view = ViewOf(grid)) view->FinishEdit(VK_RETURN, fixed);
      });
    });
    combo->show();
    combo->setFocus();
    // The list opens at once, so one tap on the cell leads straight to the choices.
    combo->showPopup();
    return TRUE;
  }

  // The open editor ends with that key (Escape puts the old text back).
  void FinishEdit(UINT key, bool fixedChoices) {
    // finishing stops a second call that arrives while the editor is being closed, for example
    // through the focus change that closing causes.
    if (!editing || finishing) return;
    QString text;
    if (textEditor) {
      text = textEditor->text();
    } else if (comboEditor) {
      text = comboEditor->currentText();
    } else {
      // A kind's own editor ends itself.
      CellData* cell = model.Cell(editRow, editCol);
      // The view has no editor to read here, so the kind is asked to end and closing the edit is
      // left to it.
      if (cell && cell->kind) cell->kind->EndEdit(Grid());
      return;
    }
    // With the stored text as the result, EndInPlaceEdit finds no difference, unless
    // PrepareEndEditText makes one, and neither stores nor notifies.
    if (key == VK_ESCAPE) text = model.Text(editRow, editCol);
    finishing = true;
    const int row = editRow;
    const int col = editCol;
    // The text had to be read before this call, which clears both editor pointers.
    CloseEditorQuietly();
    finishing = false;
    // The grid object clears the editing state, stores the text and tells the parent; the view
    // just hands over what was typed and the key that ended it.
    Grid()->EndInPlaceEdit(row, col, FromQ(text).c_str(), key, fixedChoices);
  }

  void CloseEditorQuietly() {
    // Removes the editor without storing its text or notifying. The pointers are cleared and the
    // filter removed before the editor is hidden, so the loss of focus this causes isn't taken for
    // the end of an edit.
    QWidget* editor =
        textEditor ? static_cast<QWidget*>(textEditor) : static_cast<QWidget*>(comboEditor);
    textEditor = nullptr;
    comboEditor = nullptr;
    if (editor) {
      editor->removeEventFilter(&editorWatcher);
      editor->hide();
      // Deleted later, not here: this can run inside the editor's own key event, and Qt still uses
      // the widget when that handler returns.
      editor->deleteLater();
    }
    if (!Find(hwnd)) return;
    // The focus goes back to the grid only if an edit was under way, so closing nothing doesn't
    // pull the focus here.
    if (editing) setFocus();
  }

  QFont CellFont(int row, int col) const {
    // The cell's own font comes first, then the header's for the fixed row and the view's for the
    // rest.
    const CellData* cell = model.Cell(row, col);
    if (cell && cell->font) return *cell->font;
    return row < model.fixedRows ? horizontalHeader()->font() : font();
  }

  // Measured width of a column: its widest cell extent.
  int MeasureColumn(int col) {
    CGridCtrl* grid = Grid();
    int widest = 0;
    int rows = model.GridRows();
    // The fixed row comes on top of the limit: with one fixed row at most 1001 texts are asked
    // for.
    if (model.virtualMode) rows = std::min(rows, model.fixedRows + kFilasMedidasBajoDemanda);
    // The kinds measure through a device context, and one pixel is enough of a surface because
    // nothing is drawn on it.
    QImage scratch(1, 1, QImage::Format_RGB32);
    HDC hdc = CreateImageDC(&scratch);
    CDC dc;
    dc.Attach(hdc);
    for (int r = 0; r < rows; ++r) {
      const CellData* cell = model.Cell(r, col);
      if (cell && cell->kind) {
        // A kind reports its full extent, so no margin is added to it.
        widest =
            std::max(widest, static_cast<int>(cell->kind->GetCellExtent(grid, &dc, r, col).cx));
        continue;
      }
      const QFontMetrics metrics(CellFont(r, col));
      // A text of 40 pixels gives 40 + 6 + 2 = 48, before any picture.
      int width = metrics.horizontalAdvance(model.Text(r, col)) + 2 * kMargenCelda + 2;
      if (cell && cell->image >= 0 && grid->GetImageList())
        width += AnchoImagen(grid->GetImageList());
      widest = std::max(widest, width);
    }
    // Detached first because a CDC deletes the context it still holds when it is destroyed, and
    // this one is released by DeleteImageDC.
    dc.Detach();
    DeleteImageDC(hdc);
    return widest;
  }

  // Null for a window that is gone or whose widget isn't a grid. Deferred code comes through here
  // instead of keeping a view pointer.
  static GridView* ViewOf(HWND hwnd) {
    Window* window = Find(hwnd);
    return window ? dynamic_cast<GridView*>(window->widget) : nullptr;
  }

  HWND hwnd;
  // Declared before the watchers and used by the constructor's setModel. It belongs to the view,
  // so it goes away together with it.
  GridModel model;
  bool editable = true;
  // True from BeginEdit until EndInPlaceEdit clears it, also while a kind's own editor is open.
  bool editing = false;
  bool finishing = false;
  int editRow = -1;
  int editCol = -1;
  // At most one of the two editors is set. With both null while editing is true, the cell's kind
  // runs an editor of its own.
  QLineEdit* textEditor = nullptr;
  QComboBox* comboEditor = nullptr;
  // Not owned: the caller's list, which has to outlive its use here.
  CImageList* images = nullptr;
  GRIDCALLBACK callback = nullptr;
  LPARAM callbackData = 0;
  int quiet = 0;  // programmatic changes of the selection under way
  std::unique_ptr<CGridCtrl> fallback;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    const QModelIndex at = indexAt(event->position().toPoint());
    // A left press on the cell that already has the focus prepares an edit; the first tap on
    // another cell just moves the focus there.
    prepareEdit =
        at.isValid() && at == currentIndex() && event->button() == Qt::LeftButton && !suppressEdit;
    pressed = at;
    // A tap on the focus cell asks for its edit: the selection stays as it is (one edit can
    // cover several selected rows).
    if (prepareEdit) {
      setFocus();
      event->accept();
      return;
    }
    QTableView::mousePressEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The base class didn't see the press of a prepared edit, so it isn't given the release
    // either.
    if (!prepareEdit) QTableView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QModelIndex at = indexAt(event->position().toPoint());
    // The release must be on the cell of the press: dragging off it cancels the edit.
    const bool edit = prepareEdit && at == pressed && !suppressEdit;
    suppressEdit = false;
    prepareEdit = false;
    // Kept in a local because the parent may close the grid while handling the tap. The lookup
    // after the notification then stops before any member is touched.
    const HWND self = hwnd;
    // The tap is reported before the edit starts; beside the cells both numbers are -1.
    NotifyCell(NM_CLICK, GridRow(at), GridCol(at));
    if (!ViewOf(self)) return;
    if (edit && at.isValid()) BeginEdit(GridRow(at), GridCol(at), 0);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    const QModelIndex at = indexAt(event->position().toPoint());
    // A double tap picks; the release that ends it opens no editor.
    suppressEdit = true;
    prepareEdit = false;
    // Handled as an ordinary press, so the second tap also sets focus and selection before the
    // parent is told.
    QTableView::mousePressEvent(event);
    NotifyCell(NM_DBLCLK, GridRow(at), GridCol(at));
  }
  void keyPressEvent(QKeyEvent* event) override {
    const QModelIndex current = currentIndex();
    const QString typed = event->text();
    // Typing a printable character on the focus cell starts the edit. Combinations with Ctrl are
    // left to the view.
    if (editable && current.isValid() && !typed.isEmpty() && typed[0].isPrint() &&
        !(event->modifiers() & Qt::ControlModifier)) {
      // Characters from 0x7F up are passed as 0, which opens the editor with the old text
      // selected.
      BeginEdit(GridRow(current), GridCol(current),
                typed[0].unicode() < 0x7F ? typed[0].unicode() : 0);
      return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Escape) {
      // Dialog keys go on to the window.
      event->ignore();
      return;
    }
    QTableView::keyPressEvent(event);
  }
  // The grid has no focus cell until the user or the window gives it one (the view would
  // take its first cell when it gets the focus).
  void focusInEvent(QFocusEvent* event) override {
    // Remembered before the base class runs, so a focus cell that was already there survives.
    // quiet covers both the view's own choice and its undoing, so the parent hears of neither.
    const bool teniaActual = currentIndex().isValid();
    ++quiet;
    QTableView::focusInEvent(event);
    if (!teniaActual && currentIndex().isValid())
      selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    --quiet;
  }

 private:
  // Ends an in-place editor on its keys and when it loses the focus.
  class EditorWatcher : public QObject {
   public:
    explicit EditorWatcher(GridView* view) : view_(view) {}

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
      // Worked out before FinishEdit closes the combo and clears the pointer.
      const bool fixed = view_->comboEditor && !view_->comboEditor->isEditable();
      if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // 0 means the key belongs to the editor and goes through to it.
        UINT vk = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) vk = VK_RETURN;
        if (key->key() == Qt::Key_Tab) vk = VK_TAB;
        if (key->key() == Qt::Key_Escape) vk = VK_ESCAPE;
        // With Ctrl, the arrow and page keys end the edit and are all reported as VK_DOWN:
        // Ctrl+Left arrives as VK_DOWN too.
        if ((key->modifiers() & Qt::ControlModifier) &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_Left ||
             key->key() == Qt::Key_Right || key->key() == Qt::Key_PageUp ||
             key->key() == Qt::Key_PageDown)) {
          vk = VK_DOWN;
        }
        if (vk) {
          view_->FinishEdit(vk, fixed);
          // The key is used up: passed on, it would reach an editor that has just been closed.
          return true;
        }
      } else if (event->type() == QEvent::FocusOut) {
        // The list of a combo takes the focus while it is dropped down: not an end.
        if (view_->comboEditor && view_->comboEditor->view()->isVisible()) return false;
        // The combo's inner line edit counts as the editor too, since it is the one that loses the
        // focus.
        if (watched == view_->textEditor || watched == view_->comboEditor ||
            (view_->comboEditor && watched == view_->comboEditor->lineEdit())) {
          const HWND hwnd = view_->hwnd;
          // Waits for the next turn of the event loop, when the focus has settled on its new
          // widget and can be compared with the editor.
          QTimer::singleShot(0, [hwnd, fixed] {
            GridView* view = ViewOf(hwnd);
            if (!view || !view->editing) return;
            QWidget* focus = QApplication::focusWidget();
            QWidget* editor = view->textEditor ? static_cast<QWidget*>(view->textEditor)
                                               : static_cast<QWidget*>(view->comboEditor);
            // Focus that moved within the editor, as from a combo to its line edit, doesn't end
            // the edit.
            if (editor && focus && (focus == editor || editor->isAncestorOf(focus))) return;
            // Key 0 says that no key ended the edit; the typed text is kept.
            view->FinishEdit(0, fixed);
          });
        }
      }
      return false;
    }

   private:
    GridView* view_;
  };

  // Taps on the header row: NM_CLICK and NM_DBLCLK with row 0.
  class HeaderWatcher : public QObject {
   public:
    explicit HeaderWatcher(GridView* view) : view_(view) {}

   protected:
    bool eventFilter(QObject*, QEvent* event) override {
      // Only observes: the filter returns false on every path, so the header still does its own
      // sorting of clicks, drags and resizes.
      if (event->type() != QEvent::MouseButtonRelease &&
          event->type() != QEvent::MouseButtonDblClick) {
        return false;
      }
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      // The logical index stays the same when the user drags columns, so the number reported is
      // the grid's column and not its place on screen.
      const int section = view_->horizontalHeader()->logicalIndexAt(mouse->position().toPoint());
      const int col = section < 0 ? -1 : section + view_->model.fixedColumns;
      const HWND hwnd = view_->hwnd;
      const int code = event->type() == QEvent::MouseButtonRelease ? NM_CLICK : NM_DBLCLK;
      // Reported after the header has finished with the event. The handle is looked up again
      // because the grid may be gone by then.
      QTimer::singleShot(0, [hwnd, col, code] {
        // A tap beyond the last column reports row -1 and column -1; one on a title reports row 0.
        if (GridView* view = ViewOf(hwnd)) view->NotifyCell(code, col < 0 ? -1 : 0, col);
      });
      return false;
    }

   private:
    GridView* view_;
  };

  EditorWatcher editorWatcher{this};
  HeaderWatcher headerWatcher{this};
  // Set by a press on the focus cell and read by its release, where the edit starts.
  bool prepareEdit = false;
  // Set by a double tap and cleared by the left release that follows it.
  bool suppressEdit = false;
  QModelIndex pressed;
};

QString GridModel::Text(int row, int col) const {
  // The callback runs at once and fills in the text; without one each cell is empty. It is asked
  // anew on every call, so drawing and measuring both depend on its speed. Row and column are grid
  // numbers, and with a fixed row, row 0 asks for a title.
  if (virtualMode) {
    GRIDCALLBACK callback = view_->callback;
    if (!callback) return QString();
    GV_DISPINFO info{};
    info.item.row = row;
    info.item.col = col;
    info.item.mask = GVIF_TEXT;
    callback(&info, view_->callbackData);
    return ToQ(info.item.strText.GetString());
  }
  const CellData* cell = Cell(row, col);
  return cell ? cell->text : QString();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return QVariant();
  const int row = index.row() + fixedRows;
  const int col = index.column() + fixedColumns;
  // Null in on-demand mode, so colours, font and alignment below fall back to their defaults and
  // just the text comes from the callback.
  const CellData* cell = Cell(row, col);
  switch (role) {
    case Qt::DisplayRole:
      return Text(row, col);
    case Qt::BackgroundRole:
      return QColor(ToQColor(cell && cell->bk != CLR_DEFAULT ? cell->bk : defaultBk));
    case Qt::ForegroundRole:
      return QColor(ToQColor(cell && cell->fg != CLR_DEFAULT ? cell->fg : RGB(0, 0, 0)));
    case Qt::FontRole:
      if (cell && cell->font) return *cell->font;
      return QVariant();
    case Qt::TextAlignmentRole: {
      const UINT format = cell ? cell->format : (DT_LEFT | DT_VCENTER);
      // Right is tested before centre, and left is what remains when neither bit is set. The text
      // is centred vertically whatever the format says.
      const Qt::Alignment h = (format & DT_RIGHT)    ? Qt::AlignRight
                              : (format & DT_CENTER) ? Qt::AlignHCenter
                                                     : Qt::AlignLeft;
      return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    default:
      return QVariant();
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (orientation == Qt::Horizontal) {
    // Without a fixed row, row 0 is data and mustn't show up as a title.
    if (fixedRows == 0) return QVariant();
    // Section 2 with one fixed column reads the text of grid column 3.
    return Text(0, section + fixedColumns);
  }
  if (fixedColumns == 0) return QVariant();
  return Text(section + fixedRows, 0);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
  const int row = view_->GridRow(index);
  const int col = view_->GridCol(index);
  const CellData* cell = view_->model.Cell(row, col);
  const bool selected = option.state & QStyle::State_Selected;
  if (cell && cell->kind) {
    // A kind of its own draws through a device context of the cell's size.
    QImage image(option.rect.size(), QImage::Format_RGB32);
    image.fill(ToQColor(cell->bk != CLR_DEFAULT ? cell->bk : view_->model.defaultBk));
    HDC hdc = CreateImageDC(&image);
    CDC dc;
    dc.Attach(hdc);
    // The kind draws from 0,0 in its own image, so it needn't know where the cell is on screen;
    // the image is then placed at the cell.
    cell->kind->Draw(view_->Grid(), &dc, row, col, CRect(0, 0, image.width(), image.height()));
    dc.Detach();
    DeleteImageDC(hdc);
    painter->drawImage(option.rect.topLeft(), image);
    // Translucent, so the kind's drawing stays visible under the selection colour.
    if (selected) painter->fillRect(option.rect, QColor(0, 0, 128, 60));
    painter->setPen(QColor(192, 192, 192));
    // A one-pixel outline extends one pixel beyond its rectangle to the right and below, hence the
    // reduction by 1.
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    return;
  }
  // A plain cell: background, image, text.
  const COLORREF bk = cell && cell->bk != CLR_DEFAULT ? cell->bk : view_->model.defaultBk;
  // The selection colour replaces the cell's own background, and the text turns white further
  // down.
  painter->fillRect(option.rect, selected ? QColor(0, 0, 128) : ToQColor(bk));
  QRect area = option.rect.adjusted(kMargenCelda, 0, -kMargenCelda, 0);
  if (cell && cell->image >= 0 && view_->images) {
    const QImage piece = platform::ui::internal::ImageListPicture(*view_->images, cell->image);
    if (!piece.isNull()) {
      // Centred vertically: a picture of 16 in a cell of 22 starts 3 pixels down.
      painter->drawImage(QPoint(area.left(), area.top() + (area.height() - piece.height()) / 2),
                         piece);
      area.setLeft(area.left() + AnchoImagen(view_->images));
    }
  }
  painter->setFont(cell && cell->font ? *cell->font : option.font);
  const COLORREF fg = cell && cell->fg != CLR_DEFAULT ? cell->fg : RGB(0, 0, 0);
  painter->setPen(selected ? QColor(255, 255, 255) : ToQColor(fg));
  painter->drawText(area, index.data(Qt::TextAlignmentRole).toInt(),
                    index.data(Qt::DisplayRole).toString());
  painter->setPen(QColor(192, 192, 192));
  // Right and bottom edges are enough for a full mesh, as the neighbouring cells supply the other
  // two.
  painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
  painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
}

QSize GridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  return QStyledItemDelegate::sizeHint(option, index);
}

// The same lookup as GridView::ViewOf, for the code outside the class; null when the handle isn't
// a grid's.
GridView* ViewOfHandle(HWND hwnd) {
  Window* window = Find(hwnd);
  return window ? dynamic_cast<GridView*>(window->widget) : nullptr;
}

}  // namespace

// Qt's parent owns the widget. The window's handle has to exist already, as the view finds its
// window again through it.
QWidget* CreateGridWidget(Window* window, QWidget* parent) {
  return new GridView(window->handle, parent);
}

// Adds one thing to the default handling: a new font sets a new default row height. The default
// handling goes first, so the view's font is already the new one when it is measured.
LRESULT GridProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETFONT) {
    const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
    if (GridView* view = ViewOfHandle(hwnd)) {
      const int altura = QFontMetrics(view->font()).height() + 2 * kMargenCelda;
      view->verticalHeader()->setDefaultSectionSize(altura);
    }
    return result;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Drawing of a plain cell through a device context (the default of the cell kinds).
void DrawPlainCell(CGridCtrl* grid, CDC* dc, int row, int col, const CRect& rect) {
  // A grid without a view still gets its background, in the default colour.
  GridView* view = ViewOfHandle(grid->m_hWnd);
  const CellData* cell = view ? view->model.Cell(row, col) : nullptr;
  const COLORREF bk = cell && cell->bk != CLR_DEFAULT ? cell->bk : grid->GetDefCellBackColour();
  dc->FillSolidRect(&rect, bk);
  CRect area = rect;
  // The margin is taken from the left and right only; the text is centred over the full height.
  area.DeflateRect(kMargenCelda, 0);
  if (cell && cell->image >= 0 && grid->GetImageList()) {
    const CImageList* list = grid->GetImageList();
    int height = 0;
    ImageList_GetIconSize(*list, nullptr, &height);
    list->Draw(dc, cell->image, CPoint(area.left, area.top + (area.Height() - height) / 2));
    area.left += AnchoImagen(list);
  }
  const CString text = grid->GetItemText(row, col);
  // With no text there is no font to build or select.
  if (text.IsEmpty()) return;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(cell && cell->fg != CLR_DEFAULT ? cell->fg : RGB(0, 0, 0));
  CFont font;
  if (view) {
    LOGFONT lf{};
    const QFont q = view->CellFont(row, col);
    // A negative height asks for the height of the characters. pixelSize() is -1 for a font set in
    // points, and the measured height then takes its place.
    lf.lfHeight = -(q.pixelSize() > 0 ? q.pixelSize() : QFontMetrics(q).height());
    lf.lfWeight = q.bold() ? FW_BOLD : FW_NORMAL;
    // Cuts a long family name to the size of the field and ends it with a zero.
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", FromQ(q.family()).c_str());
    font.CreateFontIndirect(&lf);
  }
  // The old font is kept so it can be selected back: a font must not be destroyed while the
  // context still uses it.
  CFont* previous = font.m_hObject ? dc->SelectObject(&font) : nullptr;
  const UINT format = cell ? cell->format : (DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  // Single line is forced because DrawText centres vertically only in that mode. No prefix keeps
  // an & in the text as it is.
  dc->DrawText(text, &area, format | DT_SINGLELINE | DT_NOPREFIX);
  if (previous) dc->SelectObject(previous);
}

}  // namespace platform::ui::internal

using platform::ui::internal::CellData;
using platform::ui::internal::GridView;
using platform::ui::internal::ViewOfHandle;

// ---- Cell kinds -------------------------------------------------------------------------
CGridCellBase::~CGridCellBase() = default;

// Kinds that don't draw for themselves look like plain cells.
BOOL CGridCellBase::Draw(CGridCtrl* grid, CDC* dc, int row, int col, const CRect& rect) {
  platform::ui::internal::DrawPlainCell(grid, dc, row, col, rect);
  return TRUE;
}

// Measured with the font the context holds at that moment. A text of 40 pixels gives a width of
// 48, the same addition as for a plain cell in MeasureColumn.
CSize CGridCellBase::GetCellExtent(CGridCtrl* grid, CDC* dc, int row, int col) {
  const CString text = grid->GetItemText(row, col);
  CSize size = dc->GetTextExtent(text);
  size.cx += 8;
  size.cy += 6;
  return size;
}

// Opens the same text editor as a plain cell, but also marks the kind as being edited. EndEdit and
// EndInPlaceEdit take that mark away.
BOOL CGridCellBase::Edit(CGridCtrl* grid, int row, int col, const CRect& rect, UINT firstKey) {
  GridView* view = ViewOfHandle(grid->m_hWnd);
  if (!view) return FALSE;
  SetEditing(true);
  return view->OpenTextEditor(row, col, rect, firstKey);
}

// Ends with key 0, so the typed text is kept: FinishEdit reads the open editor and passes it to
// EndInPlaceEdit.
void CGridCellBase::EndEdit(CGridCtrl* grid) {
  SetEditing(false);
  if (GridView* view = ViewOfHandle(grid->m_hWnd)) view->FinishEdit(0, false);
}

namespace {
// Makes a new object for each cell; the cell that receives it becomes its owner.
CGridCellBase* CrearCeldaCombo() {
  return new CGridCellCombo;
}
}  // namespace

// The address of this descriptor identifies the kind: SetCellType compares pointers, not names.
const GridCellClass CGridCellCombo::kClass = {"CGridCellCombo", &CrearCeldaCombo};

// The text's extent plus the room for the drop-down arrow, taken as wide as a scroll bar; the
// height is at least the arrow's.
CSize CGridCellCombo::GetCellExtent(CGridCtrl* grid, CDC* dc, int row, int col) {
  CSize size = CGridCellBase::GetCellExtent(grid, dc, row, col);
  size.cx += GetSystemMetrics(SM_CXVSCROLL);
  size.cy = std::max<LONG>(size.cy, GetSystemMetrics(SM_CYHSCROLL));
  return size;
}

// The key that started the edit is ignored: the combo opens with the cell's present text and its
// list down.
BOOL CGridCellCombo::Edit(CGridCtrl* grid, int row, int col, const CRect& rect, UINT) {
  GridView* view = ViewOfHandle(grid->m_hWnd);
  if (!view) return FALSE;
  SetEditing(true);
  return view->OpenComboEditor(this, row, col, rect);
}

void CGridCellCombo::EndEdit(CGridCtrl* grid) {
  SetEditing(false);
  // Whether the choices are fixed comes from the style, the same test as in OpenComboEditor.
  if (GridView* view = ViewOfHandle(grid->m_hWnd))
    view->FinishEdit(0, (style_ & 0x3) == CBS_DROPDOWNLIST);
}

// ---- CGridCtrl ---------------------------------------------------------------------------
namespace {

// Null until the window exists and again once it is gone, so the methods below test it before
// anything else.
GridView* V(const CGridCtrl* grid) {
  return ViewOfHandle(grid->m_hWnd);
}

// The data of a cell of the grid; null outside the grid or in on-demand mode.
const CellData* CellOf(const CGridCtrl* grid, int row, int col) {
  GridView* view = V(grid);
  return view ? view->model.Cell(row, col) : nullptr;
}

// The mask names the one field the caller fills in afterwards; SetItem leaves the others of the
// cell alone.
GV_ITEM ItemOf(int row, int col, UINT mask) {
  GV_ITEM item;
  item.row = row;
  item.col = col;
  item.mask = mask;
  return item;
}

}  // namespace

CGridCtrl* GridFromHandle(HWND hwnd) {
  GridView* view = ViewOfHandle(hwnd);
  return view ? view->Grid() : nullptr;
}

CGridCtrl::~CGridCtrl() = default;

BOOL CGridCtrl::Create(const RECT& rect, CWnd* parent, UINT id, DWORD style) {
  return CWnd::Create("MFCGridCtrl", "", style, rect, parent, id);
}

// The count includes the fixed row and can't go below it. Cells of remaining rows keep their
// content. In on-demand mode just the number changes and no cells are created.
BOOL CGridCtrl::SetRowCount(int rows) {
  GridView* view = V(this);
  if (!view || rows < 0) return FALSE;
  view->model.Reset(std::max(rows, view->model.fixedRows), view->model.GridColumns(),
                    view->model.fixedRows, view->model.fixedColumns);
  return TRUE;
}

BOOL CGridCtrl::SetColumnCount(int columns) {
  GridView* view = V(this);
  if (!view || columns < 0) return FALSE;
  view->model.Reset(view->model.GridRows(), std::max(columns, view->model.fixedColumns),
                    view->model.fixedRows, view->model.fixedColumns);
  // New columns start with no kind, and kinds set for columns now removed are forgotten.
  view->model.columnKinds.resize(static_cast<std::size_t>(columns), nullptr);
  view->horizontalHeader()->setVisible(view->model.fixedRows > 0 && view->model.dataColumns > 0);
  return TRUE;
}

// At most one fixed row, because the horizontal header shows a single row of titles. With 5 rows
// and none fixed, a count of 1 gives a header and 4 data rows; an empty grid grows to hold the
// header.
BOOL CGridCtrl::SetFixedRowCount(int rows) {
  GridView* view = V(this);
  if (!view || rows < 0 || rows > 1) return FALSE;
  auto& m = view->model;
  // The rows keep their cells: a data row becomes the header row or the reverse.
  const int total = std::max(m.GridRows(), rows);
  m.Reset(total, m.GridColumns(), rows, m.fixedColumns);
  view->horizontalHeader()->setVisible(rows > 0 && m.dataColumns > 0);
  return TRUE;
}

// The same for the vertical header: one fixed column at most. The total stays, so the first data
// column becomes the fixed one, and a grid without columns gets one.
BOOL CGridCtrl::SetFixedColumnCount(int columns) {
  GridView* view = V(this);
  if (!view || columns < 0 || columns > 1) return FALSE;
  auto& m = view->model;
  m.Reset(m.GridRows(), std::max(m.GridColumns(), columns), m.fixedRows, columns);
  view->verticalHeader()->setVisible(columns > 0);
  return TRUE;
}

int CGridCtrl::GetRowCount() const {
  GridView* view = V(this);
  return view ? view->model.GridRows() : 0;
}

int CGridCtrl::GetColumnCount() const {
  GridView* view = V(this);
  return view ? view->model.GridColumns() : 0;
}

int CGridCtrl::GetFixedRowCount() const {
  GridView* view = V(this);
  return view ? view->model.fixedRows : 0;
}

int CGridCtrl::GetFixedColumnCount() const {
  GridView* view = V(this);
  return view ? view->model.fixedColumns : 0;
}

// Returns the grid row of the new row, or -1 if none was inserted. A negative row, or one past the
// end, appends.
int CGridCtrl::InsertRow(const char* heading, int row) {
  GridView* view = V(this);
  if (!view || view->model.virtualMode) return -1;
  auto& m = view->model;
  m.EnsureStorage();
  if (row < 0 || row > m.GridRows()) row = m.GridRows();
  // Nothing goes above the header row.
  if (row < m.fixedRows) return -1;
  // The new row takes the height of the data row above it, read before the insert. Directly under
  // the header there is none, and the default height stays.
  const int above = row > m.fixedRows ? GetRowHeight(row - 1) : -1;
  std::vector<CellData> cells(static_cast<std::size_t>(m.GridColumns()));
  for (int c = 0; c < m.GridColumns(); ++c) {
    const GridCellClass* kind = c < static_cast<int>(m.columnKinds.size())
                                    ? m.columnKinds[static_cast<std::size_t>(c)]
                                    : nullptr;
    // Each cell gets a kind object of its own, as set for its column by SetColumnCellType.
    if (kind) cells[static_cast<std::size_t>(c)].kind.reset(kind->create());
  }
  // The heading is the text of the fixed column; without one it has no place and is ignored.
  if (m.fixedColumns > 0 && heading) cells[0].text = platform::ui::internal::ToQ(heading);
  m.InsertGridRow(row, std::move(cells));
  if (above > 0) SetRowHeight(row, above);
  return row;
}

BOOL CGridCtrl::DeleteRow(int row) {
  GridView* view = V(this);
  if (!view || view->model.virtualMode) return FALSE;
  auto& m = view->model;
  if (row < m.fixedRows || row >= m.GridRows()) return FALSE;
  m.EnsureStorage();
  // Removing a row can move the focus cell and the selection. The parent isn't told, as the change
  // comes from the program.
  ++view->quiet;
  m.RemoveGridRow(row);
  --view->quiet;
  return TRUE;
}

// The single way into a stored cell for the setters below. The mask picks the fields to change and
// the rest stay. It fails outside the grid and in on-demand mode, where Cell returns null.
BOOL CGridCtrl::SetItem(const GV_ITEM* item) {
  GridView* view = V(this);
  if (!view || !item) return FALSE;
  CellData* cell = view->model.Cell(item->row, item->col);
  if (!cell) return FALSE;
  if (item->mask & GVIF_TEXT) cell->text = platform::ui::internal::ToQ(item->strText.GetString());
  if (item->mask & GVIF_IMAGE) cell->image = item->iImage;
  if (item->mask & GVIF_PARAM) cell->param = item->lParam;
  if (item->mask & GVIF_STATE) cell->state = item->nState;
  if (item->mask & GVIF_BKCLR) cell->bk = item->crBkClr;
  if (item->mask & GVIF_FGCLR) cell->fg = item->crFgClr;
  if (item->mask & GVIF_FORMAT) cell->format = item->nFormat;
  if (item->mask & GVIF_MARGIN) cell->margin = item->nMargin;
  if (item->mask & GVIF_FONT)
    cell->font = std::make_shared<QFont>(platform::ui::internal::FontFromLogFont(item->lfFont));
  // Repaints just this cell, or its title when it is in the fixed row.
  view->model.CellChanged(item->row, item->col);
  return TRUE;
}

BOOL CGridCtrl::GetItem(GV_ITEM* item) const {
  GridView* view = V(this);
  if (!view || !item) return FALSE;
  // Only a text exists in this mode, from the callback; other fields asked for keep what the
  // caller had in them.
  if (view->model.virtualMode) {
    if (item->mask & GVIF_TEXT) item->strText = GetItemText(item->row, item->col);
    return TRUE;
  }
  const CellData* cell = view->model.Cell(item->row, item->col);
  if (!cell) return FALSE;
  if (item->mask & GVIF_TEXT) item->strText = platform::ui::internal::FromQ(cell->text).c_str();
  if (item->mask & GVIF_IMAGE) item->iImage = cell->image;
  if (item->mask & GVIF_PARAM) item->lParam = cell->param;
  if (item->mask & GVIF_STATE) item->nState = cell->state;
  if (item->mask & GVIF_BKCLR) item->crBkClr = cell->bk;
  if (item->mask & GVIF_FGCLR) item->crFgClr = cell->fg;
  if (item->mask & GVIF_FORMAT) item->nFormat = cell->format;
  if (item->mask & GVIF_MARGIN) item->nMargin = cell->margin;
  return TRUE;
}

BOOL CGridCtrl::SetItemText(int row, int col, const char* text) {
  GV_ITEM item = ItemOf(row, col, GVIF_TEXT);
  // A null text empties the cell.
  item.strText = text ? text : "";
  return SetItem(&item);
}

// Works in both modes, since Text asks the callback when nothing is stored. Outside the stored
// cells it is empty.
CString CGridCtrl::GetItemText(int row, int col) const {
  GridView* view = V(this);
  if (!view) return CString();
  return CString(platform::ui::internal::FromQ(view->model.Text(row, col)).c_str());
}

BOOL CGridCtrl::SetItemBkColour(int row, int col, COLORREF colour) {
  GV_ITEM item = ItemOf(row, col, GVIF_BKCLR);
  item.crBkClr = colour;
  return SetItem(&item);
}

// Returns the cell's own setting: CLR_DEFAULT isn't turned into the grid's default colour here.
COLORREF CGridCtrl::GetItemBkColour(int row, int col) const {
  const CellData* cell = CellOf(this, row, col);
  return cell ? cell->bk : CLR_DEFAULT;
}

BOOL CGridCtrl::SetItemImage(int row, int col, int image) {
  GV_ITEM item = ItemOf(row, col, GVIF_IMAGE);
  item.iImage = image;
  return SetItem(&item);
}

int CGridCtrl::GetItemImage(int row, int col) const {
  const CellData* cell = CellOf(this, row, col);
  return cell ? cell->image : -1;
}

BOOL CGridCtrl::SetItemFont(int row, int col, const LOGFONT* font) {
  if (!font) return FALSE;
  GV_ITEM item = ItemOf(row, col, GVIF_FONT);
  item.lfFont = *font;
  return SetItem(&item);
}

// Replaces the whole stored state, so to add one bit the caller has to combine it with the present
// ones.
BOOL CGridCtrl::SetItemState(int row, int col, UINT state) {
  GV_ITEM item = ItemOf(row, col, GVIF_STATE);
  item.nState = state;
  return SetItem(&item);
}

// The stored bits plus those worked out now from the view: fixed, selected and focused. Writing
// the result back with SetItemState would store these as well.
UINT CGridCtrl::GetItemState(int row, int col) const {
  GridView* view = V(this);
  const CellData* cell = view ? view->model.Cell(row, col) : nullptr;
  UINT state = cell ? cell->state : 0;
  if (view && row < view->model.fixedRows) state |= GVIS_FIXED;
  if (IsCellSelected(row, col)) state |= GVIS_SELECTED;
  const CCellID focus = GetFocusCell();
  if (focus.row == row && focus.col == col) state |= GVIS_FOCUSED;
  return state;
}

BOOL CGridCtrl::SetItemFormat(int row, int col, UINT format) {
  GV_ITEM item = ItemOf(row, col, GVIF_FORMAT);
  item.nFormat = format;
  return SetItem(&item);
}

UINT CGridCtrl::GetItemFormat(int row, int col) const {
  const CellData* cell = CellOf(this, row, col);
  return cell ? cell->format : DT_LEFT | DT_VCENTER | DT_SINGLELINE;
}

// Needs an editable grid that isn't on demand, a cell outside the fixed row and column, and no
// read-only bit on it. BeginEdit relies on this before it asks the parent.
BOOL CGridCtrl::IsCellEditable(int row, int col) const {
  GridView* view = V(this);
  if (!view || !view->editable || view->model.virtualMode) return FALSE;
  if (row < view->model.fixedRows || col < view->model.fixedColumns) return FALSE;
  const CellData* cell = view->model.Cell(row, col);
  return cell && !(cell->state & GVIS_READONLY);
}

BOOL CGridCtrl::SetCellType(int row, int col, const GridCellClass* kind) {
  GridView* view = V(this);
  CellData* cell = view ? view->model.Cell(row, col) : nullptr;
  if (!cell) return FALSE;
  if (!kind) {
    cell->kind.reset();
  } else if (!cell->kind || cell->kind->GetRuntimeClass() != kind) {
    cell->kind.reset(kind->create());
  }
  view->model.CellChanged(row, col);
  return TRUE;
}

// Null also for a plain cell. The cell keeps the ownership, so the pointer ends with a change of
// kind or the removal of the row.
CGridCellBase* CGridCtrl::GetCell(int row, int col) const {
  GridView* view = V(this);
  const CellData* cell = view ? view->model.Cell(row, col) : nullptr;
  return cell ? cell->kind.get() : nullptr;
}

// Applies to rows inserted from now on; existing cells keep their kind. A column beyond the
// present ones is accepted and the list grows to reach it.
void CGridCtrl::SetColumnCellType(int col, const GridCellClass* kind) {
  GridView* view = V(this);
  if (!view || col < 0) return;
  auto& kinds = view->model.columnKinds;
  if (col >= static_cast<int>(kinds.size()))
    kinds.resize(static_cast<std::size_t>(col) + 1, nullptr);
  kinds[static_cast<std::size_t>(col)] = kind;
}

CImageList* CGridCtrl::GetImageList() const {
  GridView* view = V(this);
  return view ? view->images : nullptr;
}

// Stores the pointer only: the list stays the caller's.
void CGridCtrl::SetImageList(CImageList* images) {
  if (GridView* view = V(this)) view->images = images;
}

void CGridCtrl::SetDefCellBackColour(COLORREF colour) {
  if (GridView* view = V(this)) {
    view->model.defaultBk = colour;
    // Cells with CLR_DEFAULT take the colour when drawn, so a repaint is all they need.
    view->viewport()->update();
  }
}

COLORREF CGridCtrl::GetDefCellBackColour() const {
  GridView* view = V(this);
  return view ? view->model.defaultBk : RGB(255, 255, 255);
}

void CGridCtrl::SetFixedFont(const LOGFONT* font) {
  GridView* view = V(this);
  if (!view || !font) return;
  view->horizontalHeader()->setFont(platform::ui::internal::FontFromLogFont(*font));
  view->verticalHeader()->setFont(platform::ui::internal::FontFromLogFont(*font));
}

BOOL CGridCtrl::SetColumnWidth(int col, int width) {
  GridView* view = V(this);
  if (!view || col < view->model.fixedColumns || col >= view->model.GridColumns()) return FALSE;
  // A negative width becomes 0, which GetColumnWidth and AutoSizeColumn treat as a hidden column.
  view->setColumnWidth(col - view->model.fixedColumns, std::max(width, 0));
  return TRUE;
}

// Columns are numbered with the fixed one included, but that one has no width here: it gives 0, as
// does a hidden column.
int CGridCtrl::GetColumnWidth(int col) const {
  GridView* view = V(this);
  if (!view || col < view->model.fixedColumns || col >= view->model.GridColumns()) return 0;
  const int section = col - view->model.fixedColumns;
  return view->horizontalHeader()->isSectionHidden(section) ? 0 : view->columnWidth(section);
}

BOOL CGridCtrl::SetRowHeight(int row, int height) {
  GridView* view = V(this);
  if (!view || row < 0 || row >= view->model.GridRows()) return FALSE;
  // The fixed row is the horizontal header, so its height is that of the whole header widget.
  if (row < view->model.fixedRows) {
    view->horizontalHeader()->setFixedHeight(height);
  } else {
    view->setRowHeight(row - view->model.fixedRows, height);
  }
  return TRUE;
}

int CGridCtrl::GetRowHeight(int row) const {
  GridView* view = V(this);
  if (!view || row < 0 || row >= view->model.GridRows()) return 0;
  if (row < view->model.fixedRows) return view->horizontalHeader()->height();
  return view->rowHeight(row - view->model.fixedRows);
}

void CGridCtrl::AutoSizeColumns() {
  GridView* view = V(this);
  if (!view) return;
  for (int c = view->model.fixedColumns; c < view->model.GridColumns(); ++c) AutoSizeColumn(c);
}

void CGridCtrl::AutoSizeColumn(int col) {
  GridView* view = V(this);
  if (!view || col < view->model.fixedColumns || col >= view->model.GridColumns()) return;
  // A column hidden at zero width stays hidden.
  if (GetColumnWidth(col) <= 0) return;
  // AutoSizeWidth has the last word on the measured width.
  SetColumnWidth(col, AutoSizeWidth(col, view->MeasureColumn(col)));
}

// Shares the free width among the columns in proportion to what they have. With 400 pixels for
// columns of 100 and 200, the first gets 100 * 100 / 300 = 33 and the last the other 67, which
// makes 133 and 267.
void CGridCtrl::ExpandColumnsToFit() {
  GridView* view = V(this);
  if (!view) return;
  const int available = view->viewport()->width();
  int total = 0;
  std::vector<int> widths;
  for (int c = view->model.fixedColumns; c < view->model.GridColumns(); ++c) {
    widths.push_back(GetColumnWidth(c));
    total += widths.back();
  }
  // Columns that already fill the view are left alone; nothing is narrowed.
  if (widths.empty() || total >= available) return;
  const int extra = available - total;
  int given = 0;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    // With all widths at 0 there is no proportion, so the space is split evenly.
    int add = total > 0 ? extra * widths[i] / total : extra / static_cast<int>(widths.size());
    // The last column takes what the integer divisions left over, so the sum fills the view
    // exactly.
    if (i + 1 == widths.size()) add = extra - given;
    given += add;
    SetColumnWidth(static_cast<int>(i) + view->model.fixedColumns, widths[i] + add);
  }
}

BOOL CGridCtrl::GetCellRect(int row, int col, RECT* rect) const {
  GridView* view = V(this);
  if (!view || !rect) return FALSE;
  const QRect r = view->CellRect(row, col);
  // Covers cells outside the grid, titles while the header is hidden and columns of zero width.
  if (r.isEmpty()) return FALSE;
  *rect = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
  return TRUE;
}

// Grid columns in the order they have on screen, the fixed one first. Without a fixed column,
// dragging the third column to the front gives 2, 0, 1.
std::vector<int> CGridCtrl::GetColumnOrder() const {
  std::vector<int> order;
  GridView* view = V(this);
  if (!view) return order;
  for (int c = 0; c < view->model.fixedColumns; ++c) order.push_back(c);
  for (int v = 0; v < view->model.dataColumns; ++v)
    order.push_back(view->horizontalHeader()->logicalIndex(v) + view->model.fixedColumns);
  return order;
}

// Looked at when an edit starts; an editor that is already open stays.
void CGridCtrl::SetEditable(BOOL editable) {
  if (GridView* view = V(this)) view->editable = editable != FALSE;
}

BOOL CGridCtrl::IsEditable() const {
  GridView* view = V(this);
  return view && view->editable ? TRUE : FALSE;
}

// Switching discards the stored cells, so contents have to be supplied after choosing the mode.
void CGridCtrl::SetVirtualMode(BOOL on) {
  GridView* view = V(this);
  if (!view) return;
  view->model.SetVirtual(on != FALSE);
}

BOOL CGridCtrl::GetVirtualMode() const {
  GridView* view = V(this);
  return view && view->model.virtualMode ? TRUE : FALSE;
}

void CGridCtrl::SetCallbackFunc(GRIDCALLBACK callback, LPARAM data) {
  GridView* view = V(this);
  if (!view) return;
  view->callback = callback;
  view->callbackData = data;
  // The texts on screen came from the earlier callback, so they are asked for again.
  view->viewport()->update();
}

void CGridCtrl::SetFixedColumnSelection(BOOL on) {
  if (GridView* view = V(this)) view->horizontalHeader()->setSectionsClickable(on != FALSE);
}

void CGridCtrl::SetColumnDrag(BOOL on) {
  // Dragging changes the order on screen and not the column numbers; GetColumnOrder tells the
  // order.
  if (GridView* view = V(this)) view->horizontalHeader()->setSectionsMovable(on != FALSE);
}

void CGridCtrl::SetColumnHide(BOOL on) {
  if (GridView* view = V(this)) {
    // With 0 the user can drag a column until it disappears; otherwise some width remains.
    view->horizontalHeader()->setMinimumSectionSize(on ? 0 : 8);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  }
}

CCellID CGridCtrl::GetFocusCell() const {
  GridView* view = V(this);
  if (!view) return CCellID();
  const QModelIndex current = view->currentIndex();
  if (!current.isValid()) return CCellID();
  return CCellID(view->GridRow(current), view->GridCol(current));
}

void CGridCtrl::SetFocusCell(int row, int col) {
  GridView* view = V(this);
  if (!view) return;
  ++view->quiet;
  const QModelIndex index = view->IndexOf(row, col);
  // NoUpdate moves the focus cell and leaves the selection as it is. A fixed cell or one outside
  // the grid gives an invalid index, which leaves the grid without a focus cell.
  view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  --view->quiet;
}

CCellRange CGridCtrl::GetSelectedCellRange() const {
  GridView* view = V(this);
  if (!view) return CCellRange();
  const QModelIndexList selected = view->selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return CCellRange();
  // Starting values that the first selected cell replaces. Cells (2,1) and (3,1) end as the range
  // 2,1 to 3,1.
  int minRow = INT32_MAX, minCol = INT32_MAX, maxRow = -1, maxCol = -1;
  for (const QModelIndex& i : selected) {
    minRow = std::min(minRow, view->GridRow(i));
    maxRow = std::max(maxRow, view->GridRow(i));
    minCol = std::min(minCol, view->GridCol(i));
    maxCol = std::max(maxCol, view->GridCol(i));
  }
  return CCellRange(minRow, minCol, maxRow, maxCol);
}

// Counts cells, not rows: two selected rows of three columns give 6.
int CGridCtrl::GetSelectedCount() const {
  GridView* view = V(this);
  return view ? static_cast<int>(view->selectionModel()->selectedIndexes().size()) : 0;
}

BOOL CGridCtrl::IsCellSelected(int row, int col) const {
  GridView* view = V(this);
  if (!view) return FALSE;
  const QModelIndex i = view->IndexOf(row, col);
  return i.isValid() && view->selectionModel()->isSelected(i) ? TRUE : FALSE;
}

void CGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol) {
  GridView* view = V(this);
  if (!view) return;
  ++view->quiet;
  const QModelIndex top = view->IndexOf(minRow, minCol);
  const QModelIndex bottom = view->IndexOf(maxRow, maxCol);
  // Both corners must be data cells; otherwise, as with -1, the selection is cleared. The focus
  // cell isn't moved in either case.
  if (top.isValid() && bottom.isValid()) {
    view->selectionModel()->select(QItemSelection(top, bottom),
                                   QItemSelectionModel::ClearAndSelect);
  } else {
    view->selectionModel()->clearSelection();
  }
  --view->quiet;
}

void CGridCtrl::ResetSelectedRange() {
  GridView* view = V(this);
  if (!view) return;
  ++view->quiet;
  view->selectionModel()->clearSelection();
  --view->quiet;
}

int CGridCtrl::GetScrollPos32(int bar) const {
  GridView* view = V(this);
  if (!view) return 0;
  // In pixels, as the view scrolls by pixel.
  return bar == SB_VERT ? view->verticalScrollBar()->value() : view->horizontalScrollBar()->value();
}

BOOL CGridCtrl::SetScrollPos32(int bar, int position) {
  GridView* view = V(this);
  if (!view) return FALSE;
  // The range follows the rows at once, not at the next layout.
  view->updateGeometry();
  QScrollBar* scroll = bar == SB_VERT ? view->verticalScrollBar() : view->horizontalScrollBar();
  if (bar == SB_VERT) {
    // The height of all data rows together: 100 rows of 22 are 2200, and a viewport of 300 leaves
    // a maximum of 1900. setValue then limits the position to that range.
    const int total = view->verticalHeader()->length();
    scroll->setRange(0, std::max(0, total - view->viewport()->height()));
  }
  scroll->setValue(position);
  return TRUE;
}

void CGridCtrl::EnsureVisible(int row, int col) {
  GridView* view = V(this);
  if (!view) return;
  const QModelIndex i = view->IndexOf(row, col);
  if (i.isValid()) view->scrollTo(i);
}

CCellID CGridCtrl::GetTopleftNonFixedCell() const {
  GridView* view = V(this);
  if (!view) return CCellID();
  // The viewport starts past the headers, so a point just inside its corner falls on the first
  // visible data cell. An empty grid gives a default CCellID.
  const QModelIndex i = view->indexAt(QPoint(1, 1));
  return i.isValid() ? CCellID(view->GridRow(i), view->GridCol(i)) : CCellID();
}

void CGridCtrl::Refresh() {
  GridView* view = V(this);
  if (!view) return;
  view->viewport()->update();
  // The header is a widget of its own, and the repaint of the cells doesn't reach it.
  view->horizontalHeader()->viewport()->update();
}

BOOL CGridCtrl::EditCell(int row, int col, UINT firstKey) {
  GridView* view = V(this);
  if (!view) return FALSE;
  return view->BeginEdit(row, col, firstKey) ? TRUE : FALSE;
}

BOOL CGridCtrl::IsEditing() const {
  GridView* view = V(this);
  return view && view->editing ? TRUE : FALSE;
}

CCellID CGridCtrl::GetEditingCell() const {
  GridView* view = V(this);
  return view && view->editing ? CCellID(view->editRow, view->editCol) : CCellID();
}

void CGridCtrl::EndEditing() {
  GridView* view = V(this);
  if (!view || !view->editing) return;
  if (view->textEditor || view->comboEditor) {
    // Key 0: the typed text is kept, as when the editor loses the focus.
    view->FinishEdit(0, view->comboEditor && !view->comboEditor->isEditable());
    return;
  }
  // A kind with its own editor closes it itself.
  if (CGridCellBase* kind = GetCell(view->editRow, view->editCol)) kind->EndEdit(this);
}

// The last step of an edit: clears the editing state, lets PrepareEndEditText adjust the text,
// stores it if it differs and then tells the parent.
void CGridCtrl::EndInPlaceEdit(int row, int col, const char* text, UINT lastKey,
                               bool fixedChoices) {
  GridView* view = V(this);
  // The parent's handler may end the edit again from inside the notification; ending_ makes that
  // call return at once.
  if (!view || ending_) return;
  ending_ = true;
  // Cleared before the text is stored, so the hook and the parent's handler find no edit under
  // way.
  view->editing = false;
  view->editRow = -1;
  view->editCol = -1;
  // The kind's edit is over: its editor has handed its text over.
  if (CGridCellBase* kind = GetCell(row, col)) kind->SetEditing(false);
  CString finalText(text ? text : "");
  // Takes the text by reference and may change it before the comparison.
  PrepareEndEditText(row, col, finalText, fixedChoices);
  const CString previous = GetItemText(row, col);
  // An unchanged text is neither stored nor reported, which is also how Escape passes without
  // notice.
  if (finalText != previous) {
    // Stored before the notification, so a handler that asks the grid for the cell gets the new
    // text.
    SetItemText(row, col, finalText);
    platform::ui::internal::Window* window = platform::ui::internal::Find(m_hWnd);
    if (window) {
      GV_DISPINFO info{};
      info.item.row = row;
      info.item.col = col;
      info.item.mask = GVIF_TEXT | GVIF_PARAM;
      info.item.strText = finalText;
      // lParam carries the key that ended the edit and not the cell's own value; 0 means no key
      // did.
      info.item.lParam = static_cast<LPARAM>(lastKey);
      platform::ui::internal::NotifyParent(window, &info.hdr, GVN_ENDLABELEDIT);
    }
  }
  // The notification may have closed the window, so the view is looked up again before it is used.
  if (V(this)) {
    view->setFocus();
    view->viewport()->update();
  }
  ending_ = false;
}

// Catches the ending keys of the text editor before the window's dialog handling can take them.
// Combos get theirs through the editor watcher.
BOOL CGridCtrl::PreTranslateMessage(MSG* message) {
  GridView* view = V(this);
  if (view && view->editing && view->textEditor && message->message == WM_KEYDOWN) {
    const UINT key = static_cast<UINT>(message->wParam);
    // GetKeyState is negative while the key is down.
    const bool control = GetKeyState(VK_CONTROL) < 0;
    if (key == VK_RETURN || key == VK_TAB || key == VK_ESCAPE ||
        (control && (key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT ||
                     key == VK_PRIOR || key == VK_NEXT))) {
      // The key goes on as it is here: Ctrl+Left ends the edit with VK_LEFT.
      view->FinishEdit(key, false);
      return TRUE;
    }
  }
  return CWnd::PreTranslateMessage(message);
}

// By default a column takes its measured width unchanged.
int CGridCtrl::AutoSizeWidth(int, int measured) {
  return measured;
}

// By default the typed text is stored as it is.
void CGridCtrl::PrepareEndEditText(int, int, CString&, bool) {}

namespace platform::ui::internal {

// Reports cells whose text is wider than their column, at most one per column. In on-demand mode
// no texts are stored and nothing is reported.
void ClippedGridCells(QWidget* grid,
                      const std::function<void(const QString&, const std::string&)>& report) {
  auto* view = dynamic_cast<GridView*>(grid);
  if (!view || view->model.virtualMode) return;
  const GridModel& model = view->model;
  for (int col = model.fixedColumns; col < model.GridColumns(); ++col) {
    // What is left for text between the side margins: a column of 60 has 54.
    const int room = view->columnWidth(col - model.fixedColumns) - 2 * kMargenCelda;
    // A column at zero width is hidden, so nothing in it counts as clipped.
    if (room + 2 * kMargenCelda <= 0) continue;
    // The column's title shows only with the header; then the data rows.
    const int first = view->horizontalHeader()->isVisible() ? 0 : model.fixedRows;
    for (int row = first; row < model.GridRows(); ++row) {
      const CellData* cell = model.Cell(row, col);
      // Kinds lay out their own content, so their text width says nothing here; blank texts can't
      // be clipped.
      if (!cell || cell->kind || cell->text.trimmed().isEmpty()) continue;
      const QFont font = cell->font ? *cell->font : view->font();
      int needed = QFontMetrics(font).horizontalAdvance(cell->text);
      if (cell->image >= 0) needed += platform::ui::internal::AnchoImagen(view->images);
      // A text exactly as wide as the room still fits.
      if (needed > room) {
        report(cell->text, "cell clipped (row " + std::to_string(row) + ", column " +
                               std::to_string(col) + "): needs " + std::to_string(needed) +
                               " px, has " + std::to_string(room));
        break;  // one a column is enough
      }
    }
  }
}

}  // namespace platform::ui::internal
