#include "app/owner_grid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/text.h"

// The rows below the header, each cell's text asked of the owner whenever
// the view wants it.
class OwnerGrid::Model : public QAbstractTableModel {
  public:
    Model(OwnerGrid* grid, int columns)
        : QAbstractTableModel(grid), grid_(grid), columns_(columns) {}

    int rowCount(const QModelIndex& parent) const override {
        // rows_ includes the header, which the view draws separately, so the model has one row
        // fewer. A valid parent is a cell, and cells have no children.
        return parent.isValid() ? 0 : rows_ - 1;
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : columns_;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const int column = index.column();
        const int row = index.row() + 1;
        switch (role) {
        case Qt::DisplayRole:
            return grid_->OnCellText ? FromWin1252(grid_->OnCellText(column, row)) : QString();
        case Qt::BackgroundRole:
            if (!Selectable(column, row)) return grid_->palette().button();
            return {};
        case Qt::ForegroundRole:
            if (!Selectable(column, row)) return grid_->palette().buttonText();
            return {};
        // The edit role also gets nothing here: the editor takes its text from OnGetEditText in
        // setEditorData.
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !grid_->OnCellText)
            return {};
        return FromWin1252(grid_->OnCellText(section, 0));
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid() || !Selectable(index.column(), index.row() + 1))
            return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }

    int Rows() const { return rows_; }
    void SetRows(int rows) {
        // The header row stays, so a count of 0 or less becomes 1, which leaves no body rows.
        rows = std::max(rows, 1);
        if (rows > rows_) {
            // The range is inclusive and in model rows: growing from 3 to 5 grid rows inserts
            // model rows 2 to 3. The count has to change between the begin and end calls, as Qt's
            // model protocol requires.
            beginInsertRows(QModelIndex(), rows_ - 1, rows - 2);
            rows_ = rows;
            endInsertRows();
        } else if (rows < rows_) {
            // Shrinking from 5 to 3 grid rows removes model rows 2 to 3, and persistent indexes
            // into them become invalid.
            beginRemoveRows(QModelIndex(), rows - 1, rows_ - 2);
            rows_ = rows;
            endRemoveRows();
        }
    }

    void Changed() {
        // With just the header there is no body cell to name, so only the header is announced.
        if (rows_ > 1) emit dataChanged(index(0, 0), index(rows_ - 2, columns_ - 1));
        emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
    }

  private:
    bool Selectable(int column, int row) const {
        return !grid_->OnSelectCell || grid_->OnSelectCell(column, row);
    }

    OwnerGrid* grid_;
    int columns_;
    int rows_ = 1;
};

// The in-place editor: it opens on the owner's edit text and reports every
// change the user makes; it writes nothing back when it closes, since the
// owner has had each keystroke already.
class OwnerGrid::Editing : public QStyledItemDelegate {
  public:
    explicit Editing(OwnerGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setObjectName(QStringLiteral("InplaceEdit"));
        // A persistent index follows its cell when rows are inserted or removed while the editor
        // is open, and turns invalid if its row goes, which the handler checks before reporting.
        const QPersistentModelIndex at(index);
        OwnerGrid* grid = grid_;
        // textEdited is emitted for the user's changes but not for setText, so the opening text is
        // not reported back as an edit.
        connect(editor, &QLineEdit::textEdited, grid, [grid, at](const QString& text) {
            if (at.isValid() && grid->OnSetEditText)
                grid->OnSetEditText(at.column(), at.row() + 1, ToWin1252(text));
        });
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // Only as the editor opens: the refreshes that follow each keystroke
        // must not replace what is being typed.
        if (editor->property("opened").toBool()) return;
        editor->setProperty("opened", true);
        const std::string text =
            grid_->OnGetEditText ? grid_->OnGetEditText(index.column(), index.row() + 1) : "";
        static_cast<QLineEdit*>(editor)->setText(FromWin1252(text));
    }

    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

  private:
    OwnerGrid* grid_;
};

OwnerGrid::OwnerGrid(int columns, QWidget* parent)
    : QTableView(parent), model_(new Model(this, columns)) {
    setModel(model_);
    setItemDelegate(new Editing(this));
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = horizontalHeader();
    header->setMinimumSectionSize(1);
    header->setSectionResizeMode(QHeaderView::Fixed);
    // The last column takes what the others leave of the client width.
    header->setStretchLastSection(true);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setShowGrid(true);
    setFocusPolicy(Qt::StrongFocus);
    SetDefaultRowHeight(14);
}

OwnerGrid::~OwnerGrid() = default;

int OwnerGrid::RowCount() const {
    return model_->Rows();
}

void OwnerGrid::SetRowCount(int rows) {
    // Read before the model changes, because removing the current row moves or clears the current
    // index. With row 5 selected, a count of 4 leaves rows 0 to 3, so row 3 is selected in the
    // same column.
    const int row = Row();
    const int column = Col();
    model_->SetRows(rows);
    // Fewer rows than the selected one: the selection moves to the last row,
    // as on the desktop grid, rather than to none.
    if (row >= RowCount() && RowCount() > 1) SelectCell(column, RowCount() - 1);
}

int OwnerGrid::Row() const {
    const QModelIndex at = currentIndex();
    return at.isValid() ? at.row() + 1 : -1;
}

int OwnerGrid::Col() const {
    const QModelIndex at = currentIndex();
    return at.isValid() ? at.column() : -1;
}

void OwnerGrid::SelectCell(int column, int row) {
    // Row 0 or a row past the end gives an invalid index, and the selection then stays where it
    // is.
    const QModelIndex at = model_->index(row - 1, column);
    if (at.isValid()) setCurrentIndex(at);
}

void OwnerGrid::SetDefaultRowHeight(int height) {
    // The section includes the grid line, so a cell height of 14 makes a 15-pixel section.
    // DefaultRowHeight takes the pixel off again.
    verticalHeader()->setDefaultSectionSize(height + 1);
    horizontalHeader()->setFixedHeight(height + 1);
}

int OwnerGrid::DefaultRowHeight() const {
    return verticalHeader()->defaultSectionSize() - 1;
}

void OwnerGrid::SetColWidth(int column, int width) {
    setColumnWidth(column, width + 1);
}

int OwnerGrid::ColWidth(int column) const {
    return columnWidth(column) - 1;
}

int OwnerGrid::ClientWidth() const {
    return viewport()->width();
}

void OwnerGrid::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool typed =
        !text.isEmpty() && text.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QModelIndex at = currentIndex();
    if (typed && state() != EditingState && at.isValid()) {
        // A click on the selected cell waits for a possible double click
        // before it opens the editor, and the view turns keys away while it
        // waits. The double click's trigger opens the editor at once, ending
        // the wait, and the key then goes to the editor as its first
        // keystroke, whatever the timing.
        if (edit(at, DoubleClicked, nullptr)) {
            if (QWidget* editor = indexWidget(at)) {
                QApplication::sendEvent(editor, event);
                return;
            }
        }
    }
    QTableView::keyPressEvent(event);
}

void OwnerGrid::Refresh() {
    // An open editor keeps its typed text through this, as setEditorData returns early once it has
    // filled the editor.
    model_->Changed();
    viewport()->update();
}
