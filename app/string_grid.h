#pragma once

#include <QTableWidget>
#include <functional>
#include <string>

// A small text grid: the first row and the first column are fixed (labels,
// never selected), the other cells are read-only texts of which one is
// selected. Texts are Windows-1252 bytes at this interface.
class StringGrid : public QTableWidget {
  public:
    StringGrid(int columns, int rows, QWidget* parent);

    void SetRowCount(int rows);
    std::string Cell(int column, int row) const;
    void SetCell(int column, int row, const char* text);
    int Row() const { return currentRow(); } // the selected row
    void SelectCell(int column, int row);

    // Raised when the selected cell changes, by the mouse or the keyboard.
    std::function<void()> OnClick;
    // Raised for every key pressed while the grid has the focus, before the
    // grid itself moves its selection (virtual-key code, shift state bits).
    std::function<void(int key, int shift)> OnKeyDown;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

  private:
    QTableWidgetItem* ItemAt(int column, int row);
    bool IsFixed(int column, int row) const { return column == 0 || row == 0; }
};
