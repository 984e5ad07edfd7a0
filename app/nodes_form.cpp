// The node editor dialog: its window, the grid's events over the node list,
// the grid's menu and the unit selector.

#include "app/nodes_form.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/key_preview.h"
#include "app/owner_grid.h"
#include "app/unit_names.h"
#include "calc/psychro_state.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "util/formula_evaluator.h"
#include "util/number_text.h"
#include "util/unit_text.h"

TNodesForm* NodesForm = nullptr;

namespace {

constexpr int NumberColumnWidth = 24;
constexpr int DryBulbColumnWidth = 60;

std::string Format(const char* format, double value) {
    char text[80];
    FormatShown(text, sizeof text, format, value);
    return text;
}

// The node's second coordinate in the chart's unit, at the cursor's pressure.
float SecondCoordinate(FloatPoint node) {
    return Chart.VerticalValueOf(CursorState, node);
}

} // namespace

TNodesForm::TNodesForm(QWidget* owner) : QDialog(owner) {
    NodesForm = this;
    setObjectName(QStringLiteral("NodesForm"));
    setWindowTitle(QStringLiteral("Hygrodesk: Edit Node"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(248, 224);

    UnitsLabel = new QLabel(QStringLiteral("&Vertical Axis Units:"), this);
    UnitsLabel->setGeometry(7, 7, 90, 13);
    UnitsCombo = new QComboBox(this);
    UnitsCombo->setObjectName(QStringLiteral("UnitsCombo"));
    for (const char* item : VerticalUnitItems)
        UnitsCombo->addItem(FromWin1252(item));
    UnitsCombo->setGeometry(97, 4, 148, 21);
    UnitsLabel->setBuddy(UnitsCombo);

    NodeGrid = new OwnerGrid(3, this);
    NodeGrid->setObjectName(QStringLiteral("NodeGrid"));
    NodeGrid->setGeometry(3, 28, 242, 169);
    NodeGrid->SetDefaultRowHeight(14);
    NodeGrid->OnCellText = [this](int c, int r) { return NodeGridCellText(c, r); };
    NodeGrid->OnGetEditText = [this](int c, int r) { return NodeGridGetEditText(c, r); };
    NodeGrid->OnSelectCell = [this](int c, int r) { return NodeGridSelectCell(c, r); };
    NodeGrid->OnSetEditText = [this](int c, int r, const std::string& text) {
        NodeGridSetEditText(c, r, text);
    };

    OKButton = new QPushButton(QStringLiteral("&Done"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(176, 200, 69, 23);
    OKButton->setDefault(true);

    NodeGridMenu = new QMenu(this);
    NodeGridMenu->setObjectName(QStringLiteral("NodeGridMenu"));
    InsertNodeMenuItem = NodeGridMenu->addAction(QStringLiteral("&Insert Node"));
    InsertNodeMenuItem->setObjectName(QStringLiteral("InsertNodeMenuItem"));
    DeleteNodeMenuItem = NodeGridMenu->addAction(QStringLiteral("&Delete Node"));
    DeleteNodeMenuItem->setObjectName(QStringLiteral("DeleteNodeMenuItem"));
    NodeGridMenu->addSeparator();
    ClearallNodesMenuItem = NodeGridMenu->addAction(QStringLiteral("Clear &all Nodes"));
    ClearallNodesMenuItem->setObjectName(QStringLiteral("ClearallNodesMenuItem"));
    NodeGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(NodeGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        NodeGridMenu->popup(NodeGrid->viewport()->mapToGlobal(at));
    });

    setTabOrder(NodeGrid, OKButton);
    setTabOrder(OKButton, UnitsCombo);
    // The grid has the keyboard when the dialog first opens; afterwards the
    // dialog reopens on the control that had it, as "&Done" leaves the grid.
    NodeGrid->setFocus();

    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(InsertNodeMenuItem, &QAction::triggered, this, [this] { InsertNodeMenuItemClick(); });
    connect(DeleteNodeMenuItem, &QAction::triggered, this, [this] { DeleteNodeMenuItemClick(); });
    connect(ClearallNodesMenuItem, &QAction::triggered, this,
            [this] { ClearallNodesMenuItemClick(); });
    // Only a choice of the user runs the handler, not an index set here.
    connect(UnitsCombo, &QComboBox::activated, this, [this](int) { UnitsComboChange(); });

    qApp->installEventFilter(this);
}

TNodesForm::~TNodesForm() {
    qApp->removeEventFilter(this);
    // The grid outlives this body: the dialog's own destructor hides it, and
    // hiding a header asks for its texts again. By then the callbacks would
    // reach a form that is no longer there.
    NodeGrid->OnCellText = nullptr;
    NodeGrid->OnGetEditText = nullptr;
    NodeGrid->OnSelectCell = nullptr;
    NodeGrid->OnSetEditText = nullptr;
    if (NodesForm == this) NodesForm = nullptr;
}

void TNodesForm::SetColumnWidths() {
    // The third column takes the rest of the client width: the grid
    // stretches its last column.
    NodeGrid->SetColWidth(0, NumberColumnWidth);
    NodeGrid->SetColWidth(1, DryBulbColumnWidth);
}

void TNodesForm::FitRowsToNodes() {
    NodeGrid->SetRowCount(Chart.Nodes.Count + 2);
    NodeGrid->Refresh();
}

void TNodesForm::PrepareGrid() {
    const NodeList& nodes = Chart.Nodes;
    NodeGrid->SetRowCount(nodes.Count + 2);
    SetColumnWidths();
    // Current may name no node (Delete leaves it past the end): the row is
    // kept among the grid's rows.
    const int row = nodes.Count > 0 ? std::clamp(nodes.Current + 1, 1, nodes.Count + 1) : 1;
    NodeGrid->SelectCell(1, row);
    NodeGrid->Refresh();
}

void TNodesForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TNodesForm::FormShow() {
    SetColumnWidths();
    if (UnitsCombo->currentIndex() != Chart.GetVerticalUnits())
        UnitsCombo->setCurrentIndex(Chart.GetVerticalUnits());
}

void TNodesForm::reject() {
    done(mrCancel);
}

bool TNodesForm::eventFilter(QObject* watched, QEvent* event) {
    const QKeyEvent* k = PreviewedKey(this, watched, event);
    if (k && k->type() == QEvent::KeyPress)
        FormKeyDown(VirtualKeyOf(*k), ShiftStateFromQt(k->modifiers().toInt()));
    return false;
}

void TNodesForm::FormKeyDown(int key, int) {
    // Esc closes even while a cell is being edited: every keystroke has
    // reached the node list already.
    if (key == VK_ESCAPE) done(mrCancel);
}

void TNodesForm::OKButtonClick() {
    // Enter in the grid comes here through the default button; it must not
    // close the dialog.
    if (NodeGrid->hasFocus()) return;
    NodeGrid->setFocus();
    done(mrOk);
}

std::string TNodesForm::NodeGridCellText(int column, int row) const {
    const NodeList& nodes = Chart.Nodes;
    if (row == 0) {
        if (column == 0) return "No.";
        if (column == 1) return "DBT (" DEGREES_C ")";
        return VerticalUnitName(Chart.GetVerticalUnits());
    }
    if (row > nodes.Count) return {};
    const FloatPoint node = nodes.GetNode(row - 1);
    if (column == 0) {
        char text[16];
        std::snprintf(text, sizeof text, "%d.", row);
        return text;
    }
    if (column == 1) return Format("%0.2f", node.x);
    return Format("%0.2f", SecondCoordinate(node));
}

std::string TNodesForm::NodeGridGetEditText(int column, int row) const {
    const NodeList& nodes = Chart.Nodes;
    if (row < 1 || row > nodes.Count) return {};
    const FloatPoint node = nodes.GetNode(row - 1);
    if (column == 1) return Format("%0.2f", node.x);
    if (column == 2) return Format("%0.2f", SecondCoordinate(node));
    return {};
}

bool TNodesForm::NodeGridSelectCell(int column, int) const {
    return column > 0;
}

void TNodesForm::NodeGridSetEditText(int column, int row, const std::string& text) {
    NodeList& nodes = Chart.Nodes;
    // The first keystroke in the empty row makes it a node at (0, 0), which
    // then takes the typed value; a new empty row follows it.
    if (row == nodes.Count + 1 && nodes.Add()) {
        nodes.SetNode(row - 1, FloatPoint(0.0f, 0.0f));
        FitRowsToNodes();
    }
    if (row < 1 || row > nodes.Count) return;
    FloatPoint node = nodes.GetNode(row - 1);
    // The evaluator upper-cases its text in place; the editor keeps what was
    // typed. A text that is not (yet) an expression gives 0.
    std::string work = text;
    const float value = NearestFloat(Evaluator.Evaluate(work.data()));
    auto apply = [&](float v) {
        FloatPoint p = node;
        if (column == 1) {
            p.x = v;
        } else if (column == 2) {
            p.y = Chart.MoistureFromVerticalValue(CursorState, p.x, v);
        }
        return p;
    };
    FloatPoint changed = apply(value);
    // A division by zero or an overflow is no value either: a node at
    // infinity would be drawn and listed as such.
    if (!std::isfinite(changed.x) || !std::isfinite(changed.y)) changed = apply(0.0f);
    // The typed coordinate is limited as the chart limits a node it moves:
    // the dry bulb into the chart's range, the moisture to saturation. So
    // 1e39 is a dry bulb at the chart's right edge, not a node out of sight.
    // The other coordinate stays as it was until the node is next moved.
    FloatPoint limited = changed;
    Chart.NormalisePoint(limited);
    if (column == 1) changed.x = limited.x;
    if (column == 2) changed.y = limited.y;
    nodes.SetNode(row - 1, changed);
    // A new dry bulb changes the relative humidity shown beside it.
    NodeGrid->Refresh();
}

void TNodesForm::InsertNodeMenuItemClick() {
    const int row = NodeGrid->Row();
    if (row < 1) return;
    NodeList& nodes = Chart.Nodes;
    nodes.Current = row - 1;
    // A node row is duplicated after itself; the empty row appends a node.
    const int done = nodes.Count > 0 && nodes.Current < nodes.Count ? nodes.Insert() : nodes.Add();
    if (done) nodes.SetNode(row - 1, FloatPoint(0.0f, 0.0f));
    FitRowsToNodes();
}

void TNodesForm::DeleteNodeMenuItemClick() {
    const int row = NodeGrid->Row();
    if (row < 1) return;
    NodeList& nodes = Chart.Nodes;
    nodes.Current = row - 1;
    if (nodes.Delete()) FitRowsToNodes();
}

void TNodesForm::ClearallNodesMenuItemClick() {
    Chart.Nodes.Count = 0;
    FitRowsToNodes();
    // The chart behind the dialog loses its nodes at once.
    Draw2D.Redraw(1);
}

void TNodesForm::UnitsComboChange() {
    Chart.SetVerticalUnits(UnitsCombo->currentIndex());
    NodeGrid->Refresh();
}
