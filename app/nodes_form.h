#pragma once

#include <QDialog>
#include <string>

class OwnerGrid;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

// The node editor: the chart's nodes as a table of number, dry bulb and
// second coordinate in the chart's VerticalUnits, with an empty last row in
// which a new node is typed. Every keystroke, grid command and unit change
// goes straight into Chart; there is nothing to undo, so "&Done", Esc and
// closing the window all keep what was done.
//
// The grid's cells hold no texts: each one is produced from the node list
// when it is painted or edited. Grid rows are counted with the header as
// row 0, so node i is row i + 1 and row Count + 1 is the empty row.
//
// Modal results: 1 (OK) from "&Done", 2 (Cancel) from Esc or the window's
// close button.
class TNodesForm : public QDialog {
  public:
    explicit TNodesForm(QWidget* owner = nullptr);
    ~TNodesForm() override;
    TNodesForm(const TNodesForm&) = delete;
    TNodesForm& operator=(const TNodesForm&) = delete;

    // Rows from the node list, the column widths, and the current node's
    // row selected (row 1 without nodes), in the dry-bulb column.
    void PrepareGrid();

    void FormShow();
    // Key preview: every key pressed in the dialog, before its control.
    void FormKeyDown(int key, int shift);
    void OKButtonClick();

    // The grid's events: a cell's text, the text its editor opens on, whether
    // it may be selected, and the editor's text after each keystroke.
    std::string NodeGridCellText(int column, int row) const;
    std::string NodeGridGetEditText(int column, int row) const;
    bool NodeGridSelectCell(int column, int row) const;
    void NodeGridSetEditText(int column, int row, const std::string& text);

    void InsertNodeMenuItemClick();
    void DeleteNodeMenuItemClick();
    void ClearallNodesMenuItemClick();
    void UnitsComboChange();

    QLabel* UnitsLabel = nullptr;
    QComboBox* UnitsCombo = nullptr;
    OwnerGrid* NodeGrid = nullptr;
    QPushButton* OKButton = nullptr;
    QMenu* NodeGridMenu = nullptr;
    QAction* InsertNodeMenuItem = nullptr;
    QAction* DeleteNodeMenuItem = nullptr;
    QAction* ClearallNodesMenuItem = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SetColumnWidths();
    // The grid's rows for the node list as it is now: header, nodes, empty row.
    void FitRowsToNodes();
};

// The node editor, created at start-up after the chart settings dialog.
extern TNodesForm* NodesForm;
