#include "app/string_grid.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "app/key_preview.h"
#include "platform/keys.h"
#include "platform/text.h"

StringGrid::StringGrid(int columns, int rows, QWidget* parent)
    : QTableWidget(rows, columns, parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the grid for the next control instead of walking its cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    // Narrow cells show what fits rather than an ellipsis, with the small
    // inset of a desktop string grid.
    setTextElideMode(Qt::ElideNone);
    setStyleSheet(QStringLiteral("QTableView::item { padding-left: 1px; padding-right: 0px; }"));
    setFocusPolicy(Qt::StrongFocus);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    SetRowCount(rows);
    connect(this, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        if (OnClick) OnClick();
    });
}

void StringGrid::SetRowCount(int rows) {
    const QSignalBlocker block(this);
    setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columnCount(); ++c)
            ItemAt(c, r);
}

QTableWidgetItem* StringGrid::ItemAt(int column, int row) {
    QTableWidgetItem* it = item(row, column);
    if (it) return it;
    it = new QTableWidgetItem;
    if (IsFixed(column, row)) {
        // Fixed cells take neither the selection nor the current cell; their
        // own colours keep them from being drawn as disabled.
        it->setFlags(Qt::NoItemFlags);
        it->setBackground(palette().button());
        it->setForeground(palette().buttonText());
    } else {
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    setItem(row, column, it);
    return it;
}

std::string StringGrid::Cell(int column, int row) const {
    const QTableWidgetItem* it = item(row, column);
    return it ? ToWin1252(it->text()) : std::string();
}

void StringGrid::SetCell(int column, int row, const char* text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
    ItemAt(column, row)->setText(FromWin1252(text));
}

void StringGrid::SelectCell(int column, int row) {
    setCurrentCell(row, column);
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    if (OnKeyDown) OnKeyDown(VirtualKeyOf(*event), ShiftStateFromQt(event->modifiers().toInt()));
    QTableWidget::keyPressEvent(event);
}

QModelIndex StringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // Only the value cells can be current: keep the cursor off the fixed row
    // and column whatever key moved it.
    const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
    if (!next.isValid()) return next;
    const int row = std::clamp(next.row(), 1, std::max(1, rowCount() - 1));
    const int column = std::max(1, next.column());
    return model()->index(row, std::min(column, columnCount() - 1));
}
