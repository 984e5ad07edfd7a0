#pragma once

#include <QTableView>
#include <functional>
#include <string>

class QAbstractTableModel;

// A grid whose cells hold no texts of their own: its owner produces every
// text when a cell is painted or its editor opens, and hears of every change
// of the editor's text, keystroke by keystroke, while the editor stays open.
// So the grid can never show anything but what the owner's data says.
//
// Rows and columns are counted as on a desktop string grid: row 0 is the
// fixed header row (drawn as the view's header, so it stays in sight while
// the other rows scroll), column 0 the first column. A cell the owner does
// not let be selected is drawn like a fixed cell and is skipped by the
// keyboard and the mouse. Texts are Windows-1252 bytes at this interface.
//
// Sizes are those of the cell itself, as on the desktop grid; the grid line
// after each row and column takes one pixel more.
class OwnerGrid : public QTableView {
  public:
    OwnerGrid(int columns, QWidget* parent);
    ~OwnerGrid() override;

    int RowCount() const; // including the fixed row
    void SetRowCount(int rows);

    // The selected cell (the current one); -1 when there is none.
    int Row() const;
    int Col() const;
    void SelectCell(int column, int row);

    void SetDefaultRowHeight(int height);
    int DefaultRowHeight() const;
    void SetColWidth(int column, int width);
    int ColWidth(int column) const;
    // The width inside the grid's border and scroll bar.
    int ClientWidth() const;

    // Asks the owner for every shown text again and repaints.
    void Refresh();

    // The cell's text when it is painted; row 0 gives the header texts.
    std::function<std::string(int column, int row)> OnCellText;
    // The text the editor starts with.
    std::function<std::string(int column, int row)> OnGetEditText;
    // Whether the cell may become the selected cell.
    std::function<bool(int column, int row)> OnSelectCell;
    // The editor's whole text after each change the user made.
    std::function<void(int column, int row, const std::string& text)> OnSetEditText;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The grid has no search by typed text: a typed character is a value
    // for the current cell.
    void keyboardSearch(const QString&) override {}

  private:
    class Model;
    class Editing;
    Model* model_;
};
