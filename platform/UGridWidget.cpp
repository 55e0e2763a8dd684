/*
 * A spreadsheet-like grid built on QTableView. Cells are kept row-major in grid coordinates; with
 * one fixed row, grid row 0 shows as the horizontal header, and leading fixed columns are drawn
 * again by a second, overlaid table view. Every current-cell move from keys, mouse or code goes
 * through TGridSelectionModel, which asks onSelectCell unless FNoVeto is raised. FCol/FRow change
 * only in setCurrentPos, which fires onCurrentChanged. The delegate's line editor sends all its
 * events to handleEditorEvent and writes each keystroke into its cell. Structure changes raise
 * FNoVeto and end in structureChanged, and focus entering or leaving the grid as a whole fires
 * onEnter and onExit.
 */
#include "platform/UGridWidget.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <vector>

namespace {

// Pixel width of every column the header adds, until setColWidth or a resize changes it.
constexpr int kDefaultColWidth = 64;

// Drops the keypad modifier so a keypad key compares like its main-keyboard twin, and turns
// Key_Backtab into Key_Tab plus Shift; Shift+Tab thus always reaches callers as Tab with
// ShiftModifier. The modifiers go out through the reference.
int normalizedKey(const QKeyEvent* event, Qt::KeyboardModifiers& modifiers)
{
    modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Backtab) {
        modifiers |= Qt::ShiftModifier;
        return Qt::Key_Tab;
    }
    return event->key();
}

} // namespace

// The cells, row-major, in grid coordinates. The Qt rows are the grid rows
// below the fixed row; the fixed row shows as the horizontal header.
class TGridModel : public QAbstractTableModel {
public:
    // One grid cell; object is an opaque pointer for callers, never owned, freed or shown here.
    struct TCell {
        QString text;
        void* object = nullptr;
    };

    using QAbstractTableModel::QAbstractTableModel;
    // The grid brackets its structure changes itself.
    using QAbstractTableModel::beginInsertColumns;
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveColumns;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::endInsertColumns;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveColumns;
    using QAbstractTableModel::endRemoveRows;
    using QAbstractTableModel::endResetModel;

    // cols and rows count the whole grid, the fixed row included; cells always holds cols * rows
    // entries.
    int cols = 0;
    int rows = 0;
    // Only 0 or 1 (setFixedRows clamps); it is the offset between grid rows and Qt rows.
    int fixedRows = 1;
    int fixedCols = 0;
    bool editable = true;
    std::vector<TCell> cells;

    bool inside(int col, int row) const { return col >= 0 && row >= 0 && col < cols && row < rows; }
    // No bounds check: callers test inside() first. With 5 columns, cell (2, 3) is entry 3 * 5 + 2
    // = 17.
    TCell& at(int col, int row) { return cells[size_t(row) * size_t(cols) + size_t(col)]; }
    const TCell& at(int col, int row) const { return cells[size_t(row) * size_t(cols) + size_t(col)]; }

    // The fixed row has no Qt index, since it shows as the header; with one fixed row, grid (c, 3)
    // maps to Qt index (2, c).
    QModelIndex indexOf(int col, int row) const
    {
        return inside(col, row) && row >= fixedRows ? index(row - fixedRows, col) : QModelIndex();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // The max keeps the count at 0 when there are fewer rows than fixed rows, e.g. a grid of 0
        // rows with one fixed row.
        return parent.isValid() ? 0 : std::max(rows - fixedRows, 0);
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : cols;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        // Shifts the Qt row down by the fixed rows to find the grid row.
        return at(index.column(), index.row() + fixedRows).text;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The header's captions are the texts of grid row 0, and only while a fixed row exists;
        // otherwise the header has no text.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && fixedRows > 0
            && inside(section, 0))
            return at(section, 0).text;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        return QVariant();
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // Fixed columns are enabled but neither selectable nor editable, so no view can select or
        // edit them.
        if (index.column() < fixedCols)
            return Qt::ItemIsEnabled;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (editable)
            f |= Qt::ItemIsEditable;
        return f;
    }

    // Keeps the cells that stay inside; the caller brackets it with the
    // model's begin/end notifications.
    void reshape(int newCols, int newRows)
    {
        // With the column count unchanged, the row-major layout keeps every surviving cell at its
        // index, so resizing keeps the first rows and appends empty cells or cuts the last ones.
        if (newCols == cols) {
            cells.resize(size_t(newCols) * size_t(newRows));
        } else {
            // A new column count moves cells: going from 3 to 4 columns, cell (2, 1) moves from
            // entry 5 to entry 6; cells outside the overlap are dropped.
            std::vector<TCell> next(size_t(newCols) * size_t(newRows));
            const int keepRows = std::min(rows, newRows);
            const int keepCols = std::min(cols, newCols);
            for (int r = 0; r < keepRows; ++r)
                for (int c = 0; c < keepCols; ++c)
                    next[size_t(r) * size_t(newCols) + size_t(c)] = std::move(at(c, r));
            cells = std::move(next);
        }
        cols = newCols;
        rows = newRows;
    }

    // Counts nested beginUpdate calls; changedMeanwhile records that a change was held back
    // meanwhile.
    int updating = 0;          // > 0: changes are told at the end, at once
    bool changedMeanwhile = false;

    // Tells the views that cells (fromCol..toCol, row) changed.
    void cellsChanged(int fromCol, int toCol, int row)
    {
        // An empty range, as setRowTexts gives for no texts (0..-1), tells nothing.
        if (fromCol > toCol)
            return;
        // While updating, only the flag is set; the outermost endUpdate then reports the whole
        // grid at once.
        if (updating > 0) {
            changedMeanwhile = true;
            return;
        }
        // A change in the fixed row is a change of header captions, not of data cells.
        if (row < fixedRows)
            emit headerDataChanged(Qt::Horizontal, fromCol, toCol);
        else
            emit dataChanged(index(row - fixedRows, fromCol), index(row - fixedRows, toCol));
    }

    // Reports every header caption and every data cell; the guards avoid invalid indexes on an
    // empty grid.
    void allChanged()
    {
        allHeadersChanged();
        if (rowCount() > 0 && cols > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, cols - 1));
    }

    void allHeadersChanged()
    {
        if (cols > 0)
            emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
    }
};

// Every change of the current cell passes here: keys, mouse, code. Moves the
// grid makes for its own bookkeeping (rows removed, counts changed) are not
// asked.
class TGridSelectionModel : public QItemSelectionModel {
public:
    // The grid is the parent, so this selection model lives as long as the grid.
    TGridSelectionModel(QAbstractItemModel* model, TGridWidget* grid)
        : QItemSelectionModel(model, grid), FGrid(grid) {}

    TGridWidget* FGrid;

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override
    {
        // Passes through unasked when the grid is gone, the grid is moving for its own bookkeeping
        // (FNoVeto), the index is invalid, or the cell is already current.
        if (!FGrid || FGrid->FNoVeto > 0 || !index.isValid() || index == currentIndex()) {
            QItemSelectionModel::setCurrentIndex(index, command);
            return;
        }
        // onSelectCell may change the grid (remove rows, say); the persistent index follows such
        // changes, and a move to a cell that vanished meanwhile is dropped.
        const QPersistentModelIndex target(index);
        // Qt row plus fixed rows gives the grid row that askSelect and onSelectCell work in.
        if (!FGrid->askSelect(index.column(), index.row() + FGrid->FModel->fixedRows))
            return;
        if (target.isValid())
            QItemSelectionModel::setCurrentIndex(target, command);
    }
};

// A frameless line editor per cell; fixed columns in the caption colours.
// The grid handles every event of the editor itself.
class TGridDelegate : public QStyledItemDelegate {
public:
    // Parented to the grid; FGrid is cleared by the grid's destructor.
    TGridDelegate(TGridWidget* grid) : QStyledItemDelegate(grid), FGrid(grid) {}

    TGridWidget* FGrid;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // The editor's frame is left off; the style sheet below draws the border instead.
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        // A cell being edited is always framed, also when it keeps its
        // editor after a refused value.
        editor->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid palette(highlight); padding: 0px; }"));
        // The grid records the editor and its cell, and takes the cell's text as the value Escape
        // restores.
        if (FGrid)
            FGrid->editorCreated(editor, index);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line)
            return;
        // edit() sets FOpening around opening the editor, so the first fill shows the text
        // onGetEditText gave instead of the cell's; the flag is cleared at once, so later
        // refreshes show the cell again.
        if (FGrid && FGrid->FOpening) {
            FGrid->FOpening = false;
            line->setText(FGrid->FOpeningText);
            return;
        }
        // Code changed the edited cell: show it, but leave the cursor alone
        // when the text is what the editor already holds.
        const QString text = index.data(Qt::EditRole).toString();
        // Setting the same text again would move the cursor to the end while the user types.
        if (line->text() != text)
            line->setText(text);
    }

    // The editor writes into its cell while the user types.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

    // The grid drops its pointer to the editor before the delegate deletes it.
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        if (FGrid)
            FGrid->editorReleased(editor);
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Ordinary cells are drawn as usual but without the focus rectangle.
        if (!FGrid || index.column() >= FGrid->FModel->fixedCols) {
            QStyleOptionViewItem opt(option);
            opt.state &= ~QStyle::State_HasFocus;
            QStyledItemDelegate::paint(painter, opt, index);
            return;
        }
        // Fixed cells: the caption colours, never drawn as selected.
        QStyleOptionViewItem opt(option);
        // Fills text, font and alignment, since the control is drawn directly instead of through
        // the base paint.
        initStyleOption(&opt, index);
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
        opt.backgroundBrush = opt.palette.button();
        opt.palette.setColor(QPalette::Text, opt.palette.color(QPalette::ButtonText));
        const QWidget* widget = option.widget;
        // Without a widget in the option, the application's style draws.
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }

    // In row-select mode a text cut by its column shows whole in a tool tip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        // Outside row-select mode, and for every other help event, the delegate's usual handling
        // applies.
        if (!FGrid || !FGrid->FRowSelect || event->type() != QEvent::ToolTip || !view)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        // Cut means the text's preferred width exceeds the cell, e.g. a text of 120 px in a 64 px
        // column.
        const bool cut = index.isValid() && sizeHint(option, index).width() > option.rect.width();
        // An empty text hides a tip still showing from another cell when this one is not cut.
        QToolTip::showText(event->globalPos(), cut ? index.data().toString() : QString(), view->viewport(), option.rect);
        event->setAccepted(cut);
        return true;
    }

protected:
    // Replaces the delegate's own editor handling: the base filter is never called, so Tab, Enter,
    // Escape and focus loss do only what handleEditorEvent does with them.
    bool eventFilter(QObject*, QEvent* event) override
    {
        return FGrid && FGrid->handleEditorEvent(event);
    }
};

// ---------------------------------------------------------------------------

TGridWidget::TGridWidget(QWidget* parent)
    : QTableView(parent)
{
    // The model and delegate come first: setModel gives the view a default selection model, which
    // is then replaced by the grid's own.
    FModel = new TGridModel(this);
    FDelegate = new TGridDelegate(this);
    setModel(FModel);
    FSelection = new TGridSelectionModel(FModel, this);
    setSelectionModel(FSelection);
    setItemDelegate(FDelegate);

    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // SelectedClicked lets a click on the current cell open its editor; typed keys open it through
    // keyPressEvent.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Horizontal scrolling counts pixels, which scrollTo relies on when it moves a cell out from
    // under the frozen columns.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Vertical scrolling counts rows: a scroll value is a Qt row, which topRow, setTopRow and the
    // frozen view's sync rely on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    QHeaderView* h = horizontalHeader();
    // Column widths change only through setColWidth or fitWidth callers, never by dragging.
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->setSectionsClickable(false);
    h->setSectionsMovable(false);
    h->setHighlightSections(false);
    h->setStretchLastSection(false);
    // A minimum of 0 lets setColWidth hide a column with width 0.
    h->setMinimumSectionSize(0);
    h->setDefaultSectionSize(kDefaultColWidth);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QHeaderView* v = verticalHeader();
    v->setSectionResizeMode(QHeaderView::Fixed);
    v->hide();

    // The frozen view shares model, selection model and delegate, so it shows the same cells and
    // the same current row; it takes no focus and never edits, and updateFrozen lays it over the
    // left of the viewport.
    FFrozen = new QTableView(this);
    FFrozen->setModel(FModel);
    FFrozen->setSelectionModel(FSelection);
    FFrozen->setItemDelegate(FDelegate);
    FFrozen->setFocusPolicy(Qt::NoFocus);
    FFrozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FFrozen->setSelectionMode(QAbstractItemView::NoSelection);
    FFrozen->setFrameShape(QFrame::NoFrame);
    FFrozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FFrozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FFrozen->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    FFrozen->setWordWrap(false);
    FFrozen->setCornerButtonEnabled(false);
    FFrozen->verticalHeader()->hide();
    FFrozen->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* fh = FFrozen->horizontalHeader();
    fh->setSectionResizeMode(QHeaderView::Fixed);
    fh->setSectionsClickable(false);
    fh->setHighlightSections(false);
    fh->setMinimumSectionSize(0);
    fh->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FFrozen->hide();
    // The frozen columns follow the grid's rows. Their view lays itself out
    // on its own, and while hidden not at all: a value it clamps to its own
    // older range must not pull the grid back. Only the user scrolling the
    // visible frozen columns moves the grid.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // FScrollSync marks this push as the grid's own, so the frozen view's handler below does
        // not echo it back.
        ++FScrollSync;
        FFrozen->verticalScrollBar()->setValue(value);
        --FScrollSync;
    });
    connect(FFrozen->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Only a visible frozen view whose range matches the grid's may move the grid; a hidden
        // one or one with a stale range could clamp the value and pull the grid back.
        if (FScrollSync == 0 && FFrozen->isVisible() && FFrozen->verticalScrollBar()->maximum() == verticalScrollBar()->maximum())
            verticalScrollBar()->setValue(value);
    });
    // Frozen columns take their widths from the grid's header whenever a section resizes.
    connect(h, &QHeaderView::sectionResized, this, [this](int, int, int) { updateFrozen(); });
    // Clicks on the frozen columns are handled in eventFilter.
    FFrozen->viewport()->installEventFilter(this);
    // The menu bar keeps the focus it took (see focusGone) when the user
    // clicks another control from there: that is an exit too.
    FFocusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Focus going to another control of the same window, outside the grid and not the menu
        // bar, ends the grid's focus.
        if (FFocusInside && now && !insideGrid(now) && now->window() == window()
            && !qobject_cast<QMenuBar*>(now))
            focusGone(Qt::OtherFocusReason);
    });

    // At least 24 px, else the font height plus 8: a 16 px font gives 24, a 20 px font 28.
    setDefaultRowHeight(std::max(24, fontMetrics().height() + 8));
    // The start is 5 by 5 with one fixed row: 4 Qt rows under the header.
    FModel->fixedRows = 1;
    setColCount(5);
    setRowCount(5);
}

// Callbacks and back-pointers are cleared first, so focus, selection and editor events during
// teardown reach no handler and no half-destroyed grid.
TGridWidget::~TGridWidget()
{
    disconnect(FFocusWatch);
    onGetEditText = nullptr;
    onSetEditText = nullptr;
    onSelectCell = nullptr;
    onCurrentChanged = nullptr;
    onKeyDown = nullptr;
    onExit = nullptr;
    onDblClick = nullptr;
    onEnter = nullptr;
    FDelegate->FGrid = nullptr;
    FSelection->FGrid = nullptr;
    if (FEditor) {
        FEditor->removeEventFilter(FDelegate);
        // The filter is removed before the editor is deleted, so its last events no longer reach
        // the delegate.
        delete FEditor.data();
    }
}

// --- cells ------------------------------------------------------------------

int TGridWidget::colCount() const
{
    return FModel->cols;
}

int TGridWidget::rowCount() const
{
    return FModel->rows;
}

int TGridWidget::fixedRows() const
{
    return FModel->fixedRows;
}

int TGridWidget::fixedCols() const
{
    return FModel->fixedCols;
}

// Negative counts become 0.
void TGridWidget::setRowCount(int n)
{
    n = std::max(n, 0);
    if (n == FModel->rows)
        return;
    // Ends the edit when its row is removed.
    if (FEditor && FEditRow >= n)
        endEdit();   // before its cell goes, so the focus stays in the grid
    const int fixed = FModel->fixedRows;
    // Qt counts only the rows below the fixed row: going from 5 to 3 rows with one fixed row,
    // oldQt is 4, newQt 2, and Qt rows 2..3 are removed.
    const int oldQt = std::max(FModel->rows - fixed, 0);
    const int newQt = std::max(n - fixed, 0);
    // Qt may move the current index off removed rows; such moves must not ask onSelectCell.
    ++FNoVeto;
    if (newQt > oldQt) {
        FModel->beginInsertRows(QModelIndex(), oldQt, newQt - 1);
        FModel->reshape(FModel->cols, n);
        FModel->endInsertRows();
    } else if (newQt < oldQt) {
        FModel->beginRemoveRows(QModelIndex(), newQt, oldQt - 1);
        FModel->reshape(FModel->cols, n);
        FModel->endRemoveRows();
    } else {
        // Both Qt counts can be 0 while the grid count changes, e.g. 1 to 0 rows with a fixed row;
        // then only the header row appears or goes.
        FModel->reshape(FModel->cols, n);
    }
    // Row 0 appearing or going adds or drops the header captions.
    if (fixed > 0)
        FModel->allHeadersChanged();
    --FNoVeto;
    structureChanged();
}

void TGridWidget::setColCount(int n)
{
    n = std::max(n, 0);
    const int old = FModel->cols;
    if (n == old)
        return;
    if (FEditor && FEditCol >= n)
        endEdit();
    ++FNoVeto;
    if (n > old) {
        FModel->beginInsertColumns(QModelIndex(), old, n - 1);
        FModel->reshape(n, FModel->rows);
        FModel->endInsertColumns();
    } else {
        FModel->beginRemoveColumns(QModelIndex(), n, old - 1);
        FModel->reshape(n, FModel->rows);
        FModel->endRemoveColumns();
    }
    // Fixed columns never exceed the columns that remain.
    FModel->fixedCols = std::min(FModel->fixedCols, n);
    --FNoVeto;
    structureChanged();
}

void TGridWidget::setFixedRows(int n)
{
    // Only no fixed row or one is supported.
    n = std::clamp(n, 0, 1);
    if (n == FModel->fixedRows)
        return;
    // A model reset destroys any open editor, so the edit ends first.
    endEdit();
    // The reset restores every header section to its default width, so the widths are saved and
    // put back afterwards.
    QList<int> widths;
    for (int c = 0; c < FModel->cols; ++c)
        widths.append(colWidth(c));
    ++FNoVeto;
    FModel->beginResetModel();
    FModel->fixedRows = n;
    FModel->endResetModel();
    for (int c = 0; c < widths.size(); ++c)
        horizontalHeader()->resizeSection(c, widths[c]);
    // Without a fixed row the header hides, and grid row 0 becomes Qt row 0.
    horizontalHeader()->setVisible(n > 0);
    --FNoVeto;
    structureChanged();
}

void TGridWidget::setFixedCols(int n)
{
    // Clamped to the column count, so every column may be fixed.
    n = std::clamp(n, 0, FModel->cols);
    if (n == FModel->fixedCols)
        return;
    // The model learns the count only through flags and paint, so the viewport is repainted for
    // the caption colours; structureChanged moves the current cell off the now-fixed columns.
    FModel->fixedCols = n;
    viewport()->update();
    structureChanged();
}

QString TGridWidget::cell(int col, int row) const
{
    return FModel->inside(col, row) ? FModel->at(col, row).text : QString();
}

// Cells outside the grid are ignored silently.
void TGridWidget::setCell(int col, int row, const QString& text)
{
    if (!FModel->inside(col, row))
        return;
    FModel->at(col, row).text = text;
    // Code setting the edited cell makes that text what Escape restores, not the text before the
    // edit.
    if (FEditor && col == FEditCol && row == FEditRow)
        FEditOriginal = text;
    FModel->cellsChanged(col, col, row);
}

// Calls nest; each one needs its endUpdate.
void TGridWidget::beginUpdate()
{
    ++FModel->updating;
}

void TGridWidget::endUpdate()
{
    // An endUpdate without a beginUpdate is ignored, and only the outermost one reports.
    if (FModel->updating == 0 || --FModel->updating > 0)
        return;
    if (FModel->changedMeanwhile) {
        FModel->changedMeanwhile = false;
        // One report for the whole grid instead of one per changed cell.
        FModel->allChanged();
    }
}

void* TGridWidget::object(int col, int row) const
{
    return FModel->inside(col, row) ? FModel->at(col, row).object : nullptr;
}

// Objects are not shown, so views are not told.
void TGridWidget::setObject(int col, int row, void* object)
{
    if (FModel->inside(col, row))
        FModel->at(col, row).object = object;
}

// Extra texts are ignored; cells past the texts keep theirs.
void TGridWidget::setRowTexts(int row, const QStringList& texts)
{
    if (row < 0 || row >= FModel->rows)
        return;
    const int n = std::min<int>(FModel->cols, int(texts.size()));
    for (int c = 0; c < n; ++c)
        FModel->at(c, row).text = texts.at(c);
    // When the edited cell got a new text, that is what Escape restores.
    if (FEditor && row == FEditRow && FEditCol < n)
        FEditOriginal = texts.at(FEditCol);
    FModel->cellsChanged(0, n - 1, row);
}

// 0 for a column outside the grid.
int TGridWidget::colWidth(int col) const
{
    return col >= 0 && col < FModel->cols ? horizontalHeader()->sectionSize(col) : 0;
}

// Negative widths become 0, which hides the column.
void TGridWidget::setColWidth(int col, int width)
{
    if (col >= 0 && col < FModel->cols)
        horizontalHeader()->resizeSection(col, std::max(width, 0));
}

int TGridWidget::clientWidth() const
{
    return viewport()->width();
}

int TGridWidget::gridLineWidth() const
{
    return 1;
}

int TGridWidget::textWidth(const QString& text) const
{
    return fontMetrics().horizontalAdvance(text);
}

// The widest of the header caption (only when a fixed row shows) and the delegate's size hint for
// every data cell, plus the grid line: header 50, widest cell 80, grid shown gives 81.
int TGridWidget::fitWidth(int col) const
{
    if (col < 0 || col >= FModel->cols)
        return 0;
    int width = 0;
    if (FModel->fixedRows > 0)
        width = horizontalHeader()->sectionSizeHint(col);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int rows = FModel->rows - FModel->fixedRows;
    for (int r = 0; r < rows; ++r) {
        const QModelIndex index = FModel->index(r, col);
        width = std::max(width, itemDelegate()->sizeHint(option, index).width());
    }
    return width + (showGrid() ? gridLineWidth() : 0);
}

int TGridWidget::defaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

// The minimum is lowered first, since a header keeps no section below it; both views get the same
// height so the frozen rows line up with the grid's.
void TGridWidget::setDefaultRowHeight(int height)
{
    height = std::max(height, 1);
    for (QHeaderView* v : {verticalHeader(), FFrozen->verticalHeader()}) {
        v->setMinimumSectionSize(std::min(height, v->minimumSectionSize()));
        v->setDefaultSectionSize(height);
    }
    updateFrozen();
}

// --- current cell -----------------------------------------------------------

int TGridWidget::col() const
{
    return FCol;
}

int TGridWidget::row() const
{
    return FRow;
}

QModelIndex TGridWidget::indexOf(int col, int row) const
{
    return FModel->indexOf(col, row);
}

// Fixed rows and fixed columns are never current.
bool TGridWidget::selectable(int col, int row) const
{
    return FModel->inside(col, row) && col >= FModel->fixedCols && row >= FModel->fixedRows;
}

// onSelectCell may refuse by setting canSelect to false; cells that are never selectable are
// refused without asking.
bool TGridWidget::askSelect(int col, int row)
{
    if (!selectable(col, row))
        return false;
    bool canSelect = true;
    if (onSelectCell)
        onSelectCell(col, row, canSelect);
    // A refused mouse click took the focus from an open editor: give it back.
    if (!canSelect && FEditor && hasFocus())
        FEditor->setFocus(Qt::OtherFocusReason);
    return canSelect;
}

// The selection is always replaced by the current cell alone, or its whole row in row-select mode.
static QItemSelectionModel::SelectionFlags selectFlags(bool rowSelect)
{
    QItemSelectionModel::SelectionFlags f = QItemSelectionModel::ClearAndSelect;
    if (rowSelect)
        f |= QItemSelectionModel::Rows;
    return f;
}

// True only when the cell is current afterwards; a refusal from onSelectCell, or a handler that
// moved elsewhere, gives false.
bool TGridWidget::setCurrentCell(int col, int row)
{
    if (!selectable(col, row))
        return false;
    const QModelIndex target = indexOf(col, row);
    // Already current: nothing is asked.
    if (col == FCol && row == FRow && currentIndex() == target)
        return true;
    FSelection->setCurrentIndex(target, selectFlags(FRowSelect));
    return FCol == col && FRow == row && currentIndex() == target;
}

// The position is recorded even when the cell has no Qt index, e.g. while there are no data rows;
// the Qt move then bypasses onSelectCell through FNoVeto.
void TGridWidget::placeCurrent(int col, int row)
{
    setCurrentPos(col, row);
    const QModelIndex target = indexOf(col, row);
    if (!target.isValid() || target == currentIndex())
        return;
    ++FNoVeto;
    FSelection->setCurrentIndex(target, selectFlags(FRowSelect));
    --FNoVeto;
}

// After counts changed: the current cell stays where it was as far as the
// grid still reaches, and never on a fixed cell.
void TGridWidget::structureChanged()
{
    // The max keeps std::clamp's upper bound at or above its lower one: with no columns and none
    // fixed, the column clamps into 0..0 and becomes 0.
    const int c = std::clamp(FCol, FModel->fixedCols, std::max(FModel->fixedCols, FModel->cols - 1));
    const int r = std::clamp(FRow, FModel->fixedRows, std::max(FModel->fixedRows, FModel->rows - 1));
    placeCurrent(c, r);
    // Removing or inserting rows or columns can drop the selection while the current index stays;
    // it is selected again.
    if (currentIndex().isValid() && !selectionModel()->isSelected(currentIndex()))
        FSelection->select(currentIndex(), selectFlags(FRowSelect));
    updateFrozen();
}

// Qt's notification for every current-index change; the Qt row is turned back into a grid row.
void TGridWidget::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (current.isValid())
        setCurrentPos(current.column(), current.row() + FModel->fixedRows);
    QTableView::currentChanged(current, previous);
}

// Every change of the current cell ends here.
void TGridWidget::setCurrentPos(int col, int row)
{
    // onCurrentChanged fires only when the position really changes.
    if (col == FCol && row == FRow)
        return;
    FCol = col;
    FRow = row;
    if (onCurrentChanged)
        onCurrentChanged(col, row);
}

// Drags and Shift-clicks cannot extend the selection beyond the current cell or row.
void TGridWidget::setSelection(const QRect&, QItemSelectionModel::SelectionFlags)
{
    // The selection is the current cell (or its row), whatever was dragged.
    if (currentIndex().isValid())
        FSelection->select(currentIndex(), selectFlags(FRowSelect));
}

// (-1, -1) when no cell is selectable; otherwise a position clamped into the data area.
QPoint TGridWidget::target(CursorAction action, Qt::KeyboardModifiers modifiers) const
{
    const int c0 = FModel->fixedCols;
    const int c1 = FModel->cols - 1;
    const int r0 = FModel->fixedRows;
    const int r1 = FModel->rows - 1;
    if (c0 > c1 || r0 > r1)
        return QPoint(-1, -1);
    int c = std::clamp(FCol, c0, c1);
    int r = std::clamp(FRow, r0, r1);
    const bool ctrl = modifiers & Qt::ControlModifier;
    // The rows that fit the viewport, at least 1: 300 px at 24 px per row gives a page of 12.
    const int page = std::max(1, viewport()->height() / std::max(1, defaultRowHeight()));
    switch (action) {
    case MoveUp: r = std::max(r0, r - 1); break;
    case MoveDown: r = std::min(r1, r + 1); break;
    // In row-select mode Left and Right do not move.
    case MoveLeft:
        if (!FRowSelect)
            c = std::max(c0, c - 1);
        break;
    case MoveRight:
        if (!FRowSelect)
            c = std::min(c1, c + 1);
        break;
    case MovePageUp: r = std::max(r0, r - page); break;
    case MovePageDown: r = std::min(r1, r + page); break;
    // In row-select mode Home goes to the top row; otherwise to the first data column, and with
    // Ctrl also to the top row.
    case MoveHome:
        if (FRowSelect) {
            r = r0;
        } else {
            c = c0;
            if (ctrl)
                r = r0;
        }
        break;
    case MoveEnd:
        if (FRowSelect) {
            r = r1;
        } else {
            c = c1;
            if (ctrl)
                r = r1;
        }
        break;
    // Tab wraps: past the last column to the first one of the next row, and past the last row back
    // to the first data row.
    case MoveNext:
        if (c < c1) {
            ++c;
        } else {
            c = c0;
            r = r < r1 ? r + 1 : r0;
        }
        break;
    case MovePrevious:
        if (c > c0) {
            --c;
        } else {
            c = c1;
            r = r > r0 ? r - 1 : r1;
        }
        break;
    }
    return QPoint(c, r);
}

// Qt's own cursor moves use the same targets; no selectable cell gives an invalid index.
QModelIndex TGridWidget::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QPoint t = target(action, modifiers);
    return indexOf(t.x(), t.y());
}

// Moves as a key would, asking onSelectCell through setCurrentCell.
bool TGridWidget::moveBy(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QPoint t = target(action, modifiers);
    if (t.x() < 0)
        return false;
    return setCurrentCell(t.x(), t.y());
}

void TGridWidget::layOutNow()
{
    // Rows just added are not yet in the scroll range: lay them out first,
    // so that the cursor can reach them.
    executeDelayedItemsLayout();
    // A scroll bar that the new range needs appears through a queued call;
    // the viewport it narrows is the one to scroll in.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

// rowAt gives -1 with no rows, so the result never drops below the first data row; the first
// visible Qt row 7 gives grid row 8 with one fixed row.
int TGridWidget::topRow() const
{
    return std::max(rowAt(0), 0) + FModel->fixedRows;
}

// With one fixed row, grid row 8 becomes scroll value 7; the scroll bar clamps values beyond its
// range.
void TGridWidget::setTopRow(int row)
{
    layOutNow();
    // One scroll step per row.
    verticalScrollBar()->setValue(row - FModel->fixedRows);
}

// Negative counts become 0.
void TGridWidget::setTrailingCols(int n)
{
    FTrailingCols = std::max(0, n);
}

void TGridWidget::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    layOutNow();
    // The columns the cursor never enters show with the last one it does;
    // the cell itself stays in view when not all of them fit.
    const int last = FModel->cols - 1;
    // With 6 columns and 2 trailing ones, the cursor reaching column 3 first brings column 5 into
    // view, then column 3 itself, so columns 4 and 5 show beside it as far as they fit.
    if (index.isValid() && FTrailingCols > 0 && index.column() == last - FTrailingCols)
        QTableView::scrollTo(index.siblingAtColumn(last), hint);
    QTableView::scrollTo(index, hint);
    // Keep the cell out from under the frozen columns.
    const int fixed = FModel->fixedCols;
    if (!index.isValid() || fixed == 0 || index.column() < fixed)
        return;
    // The frozen columns cover this many pixels at the left of the viewport.
    int frozenWidth = 0;
    for (int c = 0; c < fixed; ++c)
        frozenWidth += columnWidth(c);
    const QRect r = visualRect(index);
    // Scrolls left by exactly the part of the cell that lies under the frozen columns.
    if (r.left() < frozenWidth)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (frozenWidth - r.left()));
}

// --- editing ----------------------------------------------------------------

void TGridWidget::setEditingAllowed(bool allowed)
{
    // The model is editable only with editing allowed and outside row-select mode; losing either
    // closes an open editor.
    FEditingAllowed = allowed;
    FModel->editable = FEditingAllowed && !FRowSelect;
    if (!FModel->editable)
        endEdit();
}

void TGridWidget::setRowSelect(bool on)
{
    FRowSelect = on;
    FModel->editable = FEditingAllowed && !FRowSelect;
    if (on)
        endEdit();
    // Tab navigation is off in row-select mode, so Tab moves the focus on.
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setTabKeyNavigation(!on);
    // Widens or narrows the selection to the row or the cell.
    if (currentIndex().isValid())
        FSelection->select(currentIndex(), selectFlags(FRowSelect));
    viewport()->update();
}

bool TGridWidget::isEditing() const
{
    return !FEditor.isNull();
}

// With a key event the trigger is AnyKeyPressed, so Qt passes the key on into the new editor;
// without one AllEditTriggers, which edit() takes as a forced open.
bool TGridWidget::openEditor(QEvent* event)
{
    const QModelIndex index = indexOf(FCol, FRow);
    if (!index.isValid())
        return false;
    return edit(index, event ? QAbstractItemView::AnyKeyPressed : QAbstractItemView::AllEditTriggers, event);
}

void TGridWidget::beginEdit()
{
    openEditor(nullptr);
}

// Every edit Qt starts also passes here: double click, key, F2 and code.
bool TGridWidget::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!index.isValid())
        return false;
    const int c = index.column();
    const int r = index.row() + FModel->fixedRows;
    if (!FEditingAllowed || FRowSelect || !selectable(c, r))
        return false;
    // With an editor already open, or for a click on the selected cell, Qt decides alone, without
    // the current-cell check and without onGetEditText.
    if (isEditing() || trigger == QAbstractItemView::SelectedClicked)
        return QTableView::edit(index, trigger, event);
    // A trigger switched off in editTriggers opens nothing; AllEditTriggers always passes.
    if (trigger != QAbstractItemView::AllEditTriggers && !(editTriggers() & trigger))
        return false;
    // Only the current cell opens an editor (a refused click must not edit).
    if (c != FCol || r != FRow)
        return false;
    // onGetEditText may replace the value the editor starts with; the cell's own text stays as it
    // is until the user types.
    QString value = cell(c, r);
    if (onGetEditText)
        onGetEditText(c, r, value);
    FOpeningText = value;
    FOpening = true;
    // FOpening is cleared afterwards even when no editor opened, so a later refresh never takes
    // the opening text.
    const bool opened = QTableView::edit(index, trigger, event);
    FOpening = false;
    return opened;
}

// Closes without a hint, so the focus does not move on; the typed text is already in the cell.
void TGridWidget::endEdit()
{
    if (QWidget* editor = FEditor.data())
        closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TGridWidget::selectEditText()
{
    if (FEditor)
        FEditor->selectAll();
}

// Qt calls this too when it closes the editor itself.
void TGridWidget::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // No longer editing before the focus comes back to the grid.
    editorReleased(editor);
    QTableView::closeEditor(editor, hint);
}

// The edited cell and its original are copied first, since endEdit clears them; the restore does
// not call onSetEditText.
void TGridWidget::cancelEdit()
{
    if (!FEditor)
        return;
    const int c = FEditCol;
    const int r = FEditRow;
    const QString original = FEditOriginal;
    endEdit();
    if (FModel->inside(c, r) && FModel->at(c, r).text != original) {
        FModel->at(c, r).text = original;
        FModel->cellsChanged(c, c, r);
    }
}

void TGridWidget::editorCreated(QLineEdit* editor, const QModelIndex& index)
{
    FEditor = editor;
    FEditCol = index.column();
    FEditRow = index.row() + FModel->fixedRows;
    FEditOriginal = cell(FEditCol, FEditRow);
    // textEdited fires only for the user's typing, not for setText, so a refresh from
    // setEditorData does not write back into the cell.
    connect(editor, &QLineEdit::textEdited, this, &TGridWidget::editorTextEdited);
}

void TGridWidget::editorReleased(QWidget* editor)
{
    // A stale editor being released does not clear the current one.
    if (editor != FEditor.data())
        return;
    FEditor = nullptr;
    FEditCol = -1;
    FEditRow = -1;
}

// Each keystroke writes the cell at once and tells onSetEditText.
void TGridWidget::editorTextEdited(const QString& text)
{
    const int c = FEditCol;
    const int r = FEditRow;
    if (!FModel->inside(c, r))
        return;
    FModel->at(c, r).text = text;
    FModel->cellsChanged(c, c, r);
    if (onSetEditText)
        onSetEditText(c, r, text);
}

void TGridWidget::setEditorReservedKeys(const QList<QKeySequence>& keys)
{
    FReservedKeys = keys;
}

// Only single-key sequences match, after normalizing: a reserved Shift+Tab matches a Backtab
// event.
bool TGridWidget::isReserved(const QKeyEvent* event) const
{
    if (FReservedKeys.isEmpty())
        return false;
    Qt::KeyboardModifiers modifiers;
    const int key = normalizedKey(event, modifiers);
    const QKeyCombination pressed(modifiers, Qt::Key(key));
    for (const QKeySequence& s : FReservedKeys)
        if (s.count() == 1 && s[0] == pressed)
            return true;
    return false;
}

// Everything the cell editor receives passes here first.
bool TGridWidget::handleEditorEvent(QEvent* event)
{
    switch (event->type()) {
    // Accepting the override makes the key arrive as a KeyPress in the editor instead of
    // triggering a window's shortcut.
    case QEvent::ShortcutOverride: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (isReserved(k)) {
            k->accept();   // a key press for us, not a shortcut for a command
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        Qt::KeyboardModifiers modifiers;
        int key = normalizedKey(k, modifiers);
        const bool reserved = isReserved(k);
        // The key that opened the editor was told in the grid already.
        if (k == FOpeningKey)
            return false;
        // onKeyDown may set the key to 0 to swallow it.
        if (onKeyDown) {
            onKeyDown(key, modifiers);
            if (key == 0)
                return true;
        }
        // The handler may have closed the editor; a reserved key is eaten without reaching the
        // editor.
        if (!isEditing() || reserved)
            return true;
        const bool plain = !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        switch (key) {
        case Qt::Key_Tab:
            // Ctrl, Alt or Meta with Tab stays with the editor.
            if (!plain)
                return false;
            moveBy(modifiers & Qt::ShiftModifier ? MovePrevious : MoveNext, modifiers);
            return true;
        // Enter keeps the typed text and ends the edit.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            endEdit();
            return true;
        case Qt::Key_Escape:
            cancelEdit();
            return true;
        case Qt::Key_Up: moveBy(MoveUp, modifiers); return true;
        case Qt::Key_Down: moveBy(MoveDown, modifiers); return true;
        case Qt::Key_PageUp: moveBy(MovePageUp, modifiers); return true;
        case Qt::Key_PageDown: moveBy(MovePageDown, modifiers); return true;
        default:
            return false;   // the editor's own: text, cursor left/right, Home, End
        }
    }
    case QEvent::FocusOut:
        // Only focus leaving the grid altogether counts, not focus going to the grid itself or its
        // frozen view; the editor still gets the event.
        if (!insideGrid(QApplication::focusWidget()))
            focusGone(static_cast<QFocusEvent*>(event)->reason());
        return false;
    case QEvent::FocusIn:
        focusCame();
        return false;
    default:
        return false;
    }
}

// --- keys, mouse, focus -----------------------------------------------------

bool TGridWidget::event(QEvent* event)
{
    // Tab and Shift+Tab move between cells (with their modifiers intact);
    // in row-select mode they move the focus on.
    if (event->type() == QEvent::KeyPress && !FRowSelect) {
        // Caught before QWidget::event, which would move the focus to the next widget on Tab.
        auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
            && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(k);
            return true;
        }
    }
    return QTableView::event(event);
}

void TGridWidget::keyPressEvent(QKeyEvent* event)
{
    // While a cell is edited, keys belong to its editor (which passed them to
    // onKeyDown already); what the editor leaves goes on to the window.
    if (isEditing()) {
        // An ignored key goes on to the parent widgets.
        event->ignore();
        return;
    }
    Qt::KeyboardModifiers modifiers;
    int key = normalizedKey(event, modifiers);
    if (onKeyDown) {
        onKeyDown(key, modifiers);
        if (key == 0) {
            event->accept();
            return;
        }
    }
    // From here the grid acts on the key unless it is text it cannot take.
    event->accept();
    switch (key) {
    case Qt::Key_Up: moveBy(MoveUp, modifiers); return;
    case Qt::Key_Down: moveBy(MoveDown, modifiers); return;
    case Qt::Key_Left: moveBy(MoveLeft, modifiers); return;
    case Qt::Key_Right: moveBy(MoveRight, modifiers); return;
    case Qt::Key_PageUp: moveBy(MovePageUp, modifiers); return;
    case Qt::Key_PageDown: moveBy(MovePageDown, modifiers); return;
    case Qt::Key_Home: moveBy(MoveHome, modifiers); return;
    case Qt::Key_End: moveBy(MoveEnd, modifiers); return;
    case Qt::Key_Tab:
        if (!FRowSelect && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
            moveBy(modifiers & Qt::ShiftModifier ? MovePrevious : MoveNext, modifiers);
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // Return, Enter and F2 open the current cell's editor with its text.
    case Qt::Key_F2:
        openEditor(nullptr);
        return;
    default:
        break;
    }
    // Printable text without Ctrl, Alt or Meta starts an edit with the typed key.
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint()
        && !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // The key goes on into the new editor and replaces its text there.
        const QScopedValueRollback<const QKeyEvent*> opening(FOpeningKey, event);
        if (openEditor(event))
            return;
    }
    // A key that opened nothing goes on to the parent.
    event->ignore();
}

// The base handler runs first and may open an editor.
void TGridWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    // Beside the cells there is nothing to act on.
    if (event->button() == Qt::LeftButton && onDblClick && indexAt(event->position().toPoint()).isValid())
        onDblClick();
}

// Presses on the frozen viewport are answered here instead of by the frozen view.
bool TGridWidget::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == FFrozen->viewport() && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // rowAt gives -1 below the last row.
        const int r = FFrozen->rowAt(mouse->position().toPoint().y());
        // A whole row is the selection: its fixed cells select it as well.
        if (FRowSelect && r >= 0)
            setCurrentCell(std::max(FCol, FModel->fixedCols), r + FModel->fixedRows);
        // In row-select mode the press is consumed; otherwise the frozen view handles it as well.
        if (type == QEvent::MouseButtonPress)
            return FRowSelect;
        // Below the rows there is nothing to act on.
        if (mouse->button() == Qt::LeftButton && onDblClick && r >= 0)
            onDblClick();
        // Double clicks never reach the frozen view.
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

// The editor and the frozen view are children of the grid, so focus on them is focus inside.
bool TGridWidget::insideGrid(const QWidget* w) const
{
    return w && (w == this || isAncestorOf(w));
}

void TGridWidget::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    focusCame();
    // A click beside the cells while a cell is edited: typing goes on there.
    if (FEditor)
        FEditor->setFocus(Qt::OtherFocusReason);
}

void TGridWidget::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    // Focus moving to the editor or the frozen view is not an exit.
    if (!insideGrid(QApplication::focusWidget()))
        focusGone(event->reason());
}

// onEnter fires once per entry, not for each move of the focus between the grid and its editor.
void TGridWidget::focusCame()
{
    if (FFocusInside)
        return;
    FFocusInside = true;
    if (onEnter)
        onEnter();
}

// A dialog, menu or other window taking over is no exit: the focus comes
// back to where it was. The menu bar takes the focus for its keyboard
// navigation (Alt, or an accelerator that opens a menu).
void TGridWidget::focusGone(Qt::FocusReason reason)
{
    // For these reasons the focus comes back to where it was, so the grid is not left.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
        || reason == Qt::MenuBarFocusReason)
        return;
    if (!FFocusInside)
        return;
    FFocusInside = false;
    // Leaving the grid keeps the typed text and ends the edit before onExit runs.
    endEdit();
    if (onExit)
        onExit();
}

// --- layout -----------------------------------------------------------------

void TGridWidget::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    updateFrozen();
}

void TGridWidget::updateGeometries()
{
    QTableView::updateGeometries();
    updateFrozen();
}

// Runs after resizes, geometry updates, column resizes, row height changes and structure changes,
// so the frozen view matches the grid each time.
void TGridWidget::updateFrozen()
{
    if (!FFrozen)
        return;
    const int fixed = FModel->fixedCols;
    if (fixed == 0 || FModel->cols == 0) {
        FFrozen->hide();
        return;
    }
    int width = 0;
    for (int c = 0; c < FModel->cols; ++c) {
        // The frozen view shows only the fixed columns, each as wide as in the grid.
        FFrozen->setColumnHidden(c, c >= fixed);
        if (c < fixed) {
            FFrozen->setColumnWidth(c, columnWidth(c));
            width += columnWidth(c);
        }
    }
    QHeaderView* h = horizontalHeader();
    QHeaderView* fh = FFrozen->horizontalHeader();
    fh->setVisible(!h->isHidden());
    const int headerHeight = h->isHidden() ? 0 : h->height();
    fh->setFixedHeight(headerHeight);
    const QRect vp = viewport()->geometry();
    // Reaches up over the header so its caption cells cover the grid's, and is no wider than the
    // viewport: fixed widths 64 + 64 in a 100 px viewport give 100.
    FFrozen->setGeometry(vp.left(), vp.top() - headerHeight, std::min(width, vp.width()), vp.height() + headerHeight);
    FFrozen->verticalScrollBar()->setValue(verticalScrollBar()->value());
    FFrozen->show();
    // Raised so it stays drawn above the grid's viewport.
    FFrozen->raise();
}
