// The node editor: the grid over the node list, typing into it keystroke by
// keystroke, its menu, the unit selector and how the dialog closes.

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <ostream>
#include <string>
#include <vector>

#include "app/owner_grid.h"
#include "calc/psychro_state.h"
#include "command_fixture.h"
#include "platform/text.h"

namespace {

// The tests below work through two globals: they put nodes into Chart.Nodes, act on NodesForm,
// then compare the list and the grid with each other. Columns and rows are the grid's own
// throughout: column 0 holds the numbers, row 0 is the header, and node i of the list stands in
// row i + 1.
class NodesFormTest : public CommandTest {
  protected:
    // The editor as the node command opens it, but not modal.
    TNodesForm& Open() {
        // Builds the main window, and NodesForm is then reached through its global. Nodes and
        // units set on Chart beforehand survive this call, so most tests fill the list first and
        // PrepareGrid sizes the grid to it.
        CreateShown();
        NodesForm->PrepareGrid();
        NodesForm->show();
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a function that
        // returns a reference cannot do.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(NodesForm));
        return *NodesForm;
    }
    static void AddNodes(const std::vector<FloatPoint>& points) {
        for (FloatPoint p : points)
            Chart.Nodes.AddAt(p);
    }
    // What the grid shows in a cell; row 0 is the header.
    static std::string Shown(int column, int row) {
        // The model does not count the header as a row, hence the row - 1 below: Shown(1, 2) reads
        // model row 1, the dry bulb of the second node.
        const QAbstractItemModel* m = NodesForm->NodeGrid->model();
        const QVariant v = row == 0 ? m->headerData(column, Qt::Horizontal, Qt::DisplayRole)
                                    : m->data(m->index(row - 1, column), Qt::DisplayRole);
        // One byte per character, so a degree sign compares equal to "\xB0" in the expected texts.
        return ToWin1252(v.toString());
    }
    // Null until the grid has made an editor, so a caller that uses the result directly must have
    // typed into a cell first.
    static QLineEdit* Editor() {
        return NodesForm->NodeGrid->viewport()->findChild<QLineEdit*>(
            QStringLiteral("InplaceEdit"));
    }
    // Keys typed into a cell as a user does: the first opens the editor.
    static void TypeInto(int column, int row, const std::vector<Qt::Key>& keys) {
        OwnerGrid* grid = NodesForm->NodeGrid;
        grid->SelectCell(column, row);
        for (Qt::Key key : keys) {
            // Looked up again for every key, because the key before may have opened the editor.
            // With no editor, or only a hidden one, the key goes to the grid, as it would for a
            // user.
            QLineEdit* editor = Editor();
            QWidget* target = editor && editor->isVisible() ? static_cast<QWidget*>(editor) : grid;
            QTest::keyClick(target, key);
        }
    }
    static void ExpectNodes(const std::vector<FloatPoint>& points) {
        // A wrong count leaves this helper before the loop compares nodes that are not in the
        // list. It does not end the calling test, which goes on with its next line.
        ASSERT_EQ(Chart.Nodes.Count, static_cast<int>(points.size()));
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_FLOAT_EQ(Chart.Nodes.Node[i].x, points[i].x) << "node " << i + 1;
            EXPECT_FLOAT_EQ(Chart.Nodes.Node[i].y, points[i].y) << "node " << i + 1;
        }
    }
};

} // namespace

TEST_F(NodesFormTest, IsLaidOutAsDesigned) {
    TNodesForm& n = Open();
    EXPECT_EQ(n.windowTitle(), QStringLiteral("Hygrodesk: Edit Node"));
    EXPECT_EQ(n.size(), QSize(248, 224));
    // Equal limits mean that the user cannot resize the dialog, so the fixed geometry checked
    // below holds for as long as it is open.
    EXPECT_EQ(n.minimumSize(), n.maximumSize());
    EXPECT_EQ(n.NodeGrid->geometry(), QRect(3, 28, 242, 169));
    EXPECT_EQ(n.UnitsCombo->geometry(), QRect(97, 4, 148, 21));
    EXPECT_EQ(n.OKButton->geometry(), QRect(176, 200, 69, 23));
    EXPECT_EQ(n.OKButton->text(), QStringLiteral("&Done"));
    EXPECT_TRUE(n.OKButton->isDefault());
    EXPECT_EQ(n.UnitsLabel->text(), QStringLiteral("&Vertical Axis Units:"));
    EXPECT_EQ(n.UnitsLabel->buddy(), n.UnitsCombo);
    // The caption has to fit its label, give or take one pixel, and the label must not run into
    // the selector to its right.
    EXPECT_LE(n.UnitsLabel->sizeHint().width(), n.UnitsLabel->width() + 1);
    EXPECT_LE(n.UnitsLabel->geometry().right(), n.UnitsCombo->geometry().left());

    EXPECT_EQ(n.NodeGrid->DefaultRowHeight(), 14);
    EXPECT_EQ(n.NodeGrid->ColWidth(0), 24);
    EXPECT_EQ(n.NodeGrid->ColWidth(1), 60);
    // The last column takes what the others leave: 24 + 60 = 84 pixels, and 3 more, come off the
    // client width. The columns therefore fit without the horizontal scroll bar, which is off.
    EXPECT_EQ(n.NodeGrid->ColWidth(2), n.NodeGrid->ClientWidth() - 87);
    EXPECT_EQ(n.NodeGrid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // The three stops form a closed ring, so Tab from the unit selector comes back to the grid.
    EXPECT_EQ(NextTabStop(n.NodeGrid), n.OKButton);
    EXPECT_EQ(NextTabStop(n.OKButton), n.UnitsCombo);
    EXPECT_EQ(NextTabStop(n.UnitsCombo), n.NodeGrid);

    const std::vector<QString> items = {QStringLiteral("Relative Humidity (%)"),
                                        QStringLiteral("Absolute Humidity (g/kg)"),
                                        QStringLiteral("Vapour Pressure (kPa)")};
    ASSERT_EQ(n.UnitsCombo->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(n.UnitsCombo->itemText(i), items[i]);
    const QList<QAction*> menu = n.NodeGridMenu->actions();
    ASSERT_EQ(menu.size(), 4);
    EXPECT_EQ(menu[0]->text(), QStringLiteral("&Insert Node"));
    EXPECT_EQ(menu[1]->text(), QStringLiteral("&Delete Node"));
    EXPECT_TRUE(menu[2]->isSeparator());
    EXPECT_EQ(menu[3]->text(), QStringLiteral("Clear &all Nodes"));
}

// The header names the unit of the second column; a unit outside the three
// reads as relative humidity.
TEST_F(NodesFormTest, HeaderNamesTheUnit) {
    const std::pair<int, const char*> cases[] = {{0, "Relative Humidity (%)"},
                                                 {1, "Absolute Humidity (g/kg)"},
                                                 {2, "Vapour Pressure (kPa)"},
                                                 {5, "Relative Humidity (%)"}};
    Open();
    // The dialog stays open through all the cases. Nothing tells the grid about a new unit, so the
    // header has to ask the chart each time it is read.
    for (const auto& [units, header] : cases) {
        Chart.SetVerticalUnits(units);
        EXPECT_EQ(Shown(0, 0), "No.");
        // The literal is split because a hex escape takes in every hex digit that follows, and C
        // is one: "\xB0C" would be a single escape and not a degree sign and a letter.
        EXPECT_EQ(Shown(1, 0), "DBT (\xB0"
                               "C)");
        EXPECT_EQ(Shown(2, 0), header);
    }
}

// A row per node and the empty row, the current node's dry bulb selected.
TEST_F(NodesFormTest, PrepareGridShowsTheNodesAndSelectsTheCurrent) {
    struct Case {
        const char* Name;
        int Nodes;
        int Current;
        int SelectedRow;
    };
    // The selected row is Current + 1, but never the header: -1 would give row 0 and becomes row
    // 1. With two nodes, a Current of 2 gives row 3, the empty row.
    const Case cases[] = {
        {"three nodes, node 2 current", 3, 1, 2},
        {"no nodes", 0, -1, 1},
        {"current past the last node", 2, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Empties the node list left by the case before; otherwise the row counts would add up
        // from case to case.
        InitChartUnit();
        // In unit 1 the second column shows the stored moisture content as it is, so 2.5 must read
        // "2.50" with no conversion between.
        Chart.SetVerticalUnits(1);
        for (int i = 0; i < c.Nodes; ++i)
            Chart.Nodes.AddAt(FloatPoint(10.0f * (i + 1), 2.5f * (i + 1)));
        // Set after the nodes are added, so that adding them cannot move it, and before Open,
        // where PrepareGrid turns it into the selected row.
        Chart.Nodes.Current = c.Current;
        Open();
        OwnerGrid* grid = NodesForm->NodeGrid;
        // The header and the empty row make the 2: three nodes give five rows.
        EXPECT_EQ(grid->RowCount(), c.Nodes + 2);
        EXPECT_EQ(grid->Row(), c.SelectedRow);
        EXPECT_EQ(grid->Col(), 1);
        for (int i = 0; i < c.Nodes; ++i) {
            EXPECT_EQ(Shown(0, i + 1), std::to_string(i + 1) + ".");
            char x[16], y[16];
            std::snprintf(x, sizeof x, "%0.2f", 10.0 * (i + 1));
            std::snprintf(y, sizeof y, "%0.2f", 2.5 * (i + 1));
            EXPECT_EQ(Shown(1, i + 1), x);
            EXPECT_EQ(Shown(2, i + 1), y);
        }
        // The empty row shows no number either, although its row would be the next one in the
        // count.
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(Shown(column, c.Nodes + 1), "");
        // Drops this case's main window before the next case resets the chart and builds its own.
        form_.reset();
    }
}

// The cells hold no texts: what they show is the node list as it is now.
TEST_F(NodesFormTest, CellsShowTheNodeListAsItIs) {
    AddNodes({{10.0f, 5.0f}});
    Open();
    EXPECT_EQ(Shown(1, 1), "10.00");
    // Written straight into the list with no call to the grid, so a text kept from the first
    // reading would show here as a stale "10.00".
    Chart.Nodes.Node[0].x = 12.5f;
    EXPECT_EQ(Shown(1, 1), "12.50");
}

// A value that reads zero at two decimals shows no minus sign, in the cell
// and in the editor that opens on it.
TEST_F(NodesFormTest, ValuesThatReadZeroShowNoSign) {
    Chart.SetVerticalUnits(1);
    AddNodes({{-0.0004f, -0.0f}, {-0.006f, 5.0f}});
    Open();
    EXPECT_EQ(Shown(1, 1), "0.00");
    EXPECT_EQ(Shown(2, 1), "0.00");
    EXPECT_EQ(Shown(1, 2), "-0.01");
    EXPECT_EQ(NodesForm->NodeGridGetEditText(1, 1), "0.00");
    EXPECT_EQ(NodesForm->NodeGridGetEditText(2, 1), "0.00");
}

// The first keystroke in the empty row appends a node at (0, 0) and a new
// empty row; every keystroke applies the whole text.
TEST_F(NodesFormTest, TypingInTheEmptyRowAppendsOneNode) {
    Open();
    OwnerGrid* grid = NodesForm->NodeGrid;
    TypeInto(1, 1, {Qt::Key_2});
    ExpectNodes({{2.0f, 0.0f}});
    EXPECT_EQ(grid->RowCount(), 3);
    // Row 1 is a node row by now and its editor is still open. Selecting the same cell again must
    // leave that editor alone, so the 5 joins the 2 to make "25" and no second node appears.
    TypeInto(1, 1, {Qt::Key_5});
    ExpectNodes({{25.0f, 0.0f}});
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(Editor()->text(), QStringLiteral("25"));
    EXPECT_EQ(Shown(0, 1), "1.");
    EXPECT_EQ(Shown(1, 2), "");
}

namespace {

struct TypingCase {
    const char* Name;
    int Units;
    std::vector<FloatPoint> Nodes;
    int Column;
    int Row;
    std::vector<Qt::Key> Keys;
    // Always dry bulb and moisture content in g/kg, whatever unit was typed: 1.6 kPa is expected
    // to be stored as 10 g/kg.
    std::vector<FloatPoint> After;
    const char* ShownAfter; // the cell once its editor has closed; "" to skip
};

// GoogleTest finds this by the parameter's type and prints the name with a failure, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const TypingCase& c, std::ostream* os) {
    *os << c.Name;
}

class NodesFormTypingTest : public NodesFormTest,
                            public ::testing::WithParamInterface<TypingCase> {};

const float FiftyPercentAtZero = static_cast<float>(PsychroState().MoistureFromRH(0.0, 50.0));
const float SaturatedAtTwenty = static_cast<float>(PsychroState().MoistureFromRH(20.0, 100.0));

} // namespace

TEST_P(NodesFormTypingTest, AppliesTheTextToTheNode) {
    const TypingCase& c = GetParam();
    Chart.SetVerticalUnits(c.Units);
    AddNodes(c.Nodes);
    Open();
    TypeInto(c.Column, c.Row, c.Keys);
    // Checked while the editor is still open, which shows that the keystrokes alone change the
    // node and that Return is not needed.
    ExpectNodes(c.After);
    if (*c.ShownAfter) {
        // Return closes the editor, after which the cell shows the stored value with two decimals
        // and not the typed text: "20+5" becomes "25.00".
        QTest::keyClick(Editor(), Qt::Key_Return);
        EXPECT_EQ(Shown(c.Column, c.Row), c.ShownAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NodesFormTypingTest,
    ::testing::Values(
        TypingCase{"RelativeHumidityInTheEmptyRow",
                   0,
                   {},
                   2,
                   1,
                   {Qt::Key_5, Qt::Key_0},
                   {{0.0f, FiftyPercentAtZero}},
                   "50.00"},
        TypingCase{"VapourPressure",
                   2,
                   {{20.0f, 5.0f}},
                   2,
                   1,
                   {Qt::Key_1, Qt::Key_Period, Qt::Key_6},
                   {{20.0f, 10.0f}},
                   "1.60"},
        TypingCase{"MoistureContent",
                   1,
                   {{20.0f, 5.0f}},
                   2,
                   1,
                   {Qt::Key_1, Qt::Key_2},
                   {{20.0f, 12.0f}},
                   "12.00"},
        TypingCase{"DryBulbAsASum",
                   1,
                   {{20.0f, 5.0f}},
                   1,
                   1,
                   {Qt::Key_2, Qt::Key_0, Qt::Key_Plus, Qt::Key_5},
                   {{25.0f, 5.0f}},
                   "25.00"},
        TypingCase{"EmptiedCell",
                   1,
                   {{20.0f, 5.0f}},
                   1,
                   1,
                   {Qt::Key_F2, Qt::Key_Backspace},
                   {{0.0f, 5.0f}},
                   "0.00"},
        TypingCase{"LoneMinus", 1, {{20.0f, 5.0f}}, 1, 1, {Qt::Key_Minus}, {{0.0f, 5.0f}}, ""},
        TypingCase{"DivisionByZero",
                   1,
                   {{20.0f, 5.0f}},
                   1,
                   1,
                   {Qt::Key_1, Qt::Key_Slash, Qt::Key_0},
                   {{0.0f, 5.0f}},
                   "0.00"},
        // A typed coordinate is limited as the chart limits a node it moves
        // (the default chart runs from 0 to 50 degrees C), also when it is
        // too large for single precision.
        TypingCase{"DryBulbBeyondTheChart",
                   1,
                   {{20.0f, 5.0f}},
                   1,
                   1,
                   {Qt::Key_6, Qt::Key_0},
                   {{50.0f, 5.0f}},
                   "50.00"},
        TypingCase{"DryBulbAtTheEndOfTheFloatRange",
                   1,
                   {{20.0f, 5.0f}},
                   1,
                   1,
                   {Qt::Key_1, Qt::Key_E, Qt::Key_3, Qt::Key_8},
                   {{50.0f, 5.0f}},
                   "50.00"},
        TypingCase{"DryBulbBeyondTheFloatRange",
                   1,
                   {{20.0f, 5.0f}},
                   1,
                   1,
                   {Qt::Key_1, Qt::Key_E, Qt::Key_3, Qt::Key_9},
                   {{50.0f, 5.0f}},
                   "50.00"},
        TypingCase{"LargeNegativeDryBulb",
                   1,
                   {{20.0f, 5.0f}},
                   1,
                   1,
                   {Qt::Key_Minus, Qt::Key_1, Qt::Key_E, Qt::Key_3, Qt::Key_9},
                   {{0.0f, 5.0f}},
                   "0.00"},
        TypingCase{"MoistureBeyondTheFloatRange",
                   1,
                   {{20.0f, 5.0f}},
                   2,
                   1,
                   {Qt::Key_1, Qt::Key_E, Qt::Key_3, Qt::Key_9},
                   {{20.0f, SaturatedAtTwenty}},
                   ""},
        TypingCase{"VapourPressureBeyondTheFloatRange",
                   2,
                   {{20.0f, 5.0f}},
                   2,
                   1,
                   {Qt::Key_1, Qt::Key_E, Qt::Key_3, Qt::Key_9},
                   {{20.0f, SaturatedAtTwenty}},
                   ""},
        TypingCase{"RelativeHumidityBeyondTheFloatRange",
                   0,
                   {{20.0f, 5.0f}},
                   2,
                   1,
                   {Qt::Key_1, Qt::Key_E, Qt::Key_3, Qt::Key_9},
                   {{20.0f, SaturatedAtTwenty}},
                   "100.00"},
        TypingCase{"SecondNodeOfTwo",
                   1,
                   {{20.0f, 5.0f}, {30.0f, 8.0f}},
                   1,
                   2,
                   {Qt::Key_9},
                   {{20.0f, 5.0f}, {9.0f, 8.0f}},
                   "9.00"}),
    [](const ::testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.Name); });

// Keys typed at once after a click on a cell, as a quick user types them:
// the first edits the clicked cell's node, also while the grid is still
// waiting to see whether the click on the selected cell is a double click.
TEST_F(NodesFormTest, KeysTypedRightAfterAClickEditTheClickedCell) {
    struct Case {
        const char* Name;
        int Column;
        int Row;
        const char* Keys;
        std::vector<FloatPoint> After;
    };
    const Case cases[] = {
        {"the selected dry bulb of row 1", 1, 1, "27", {{27, 1}, {20, 2}, {30, 3}}},
        {"the dry bulb of row 2", 1, 2, "25", {{10, 1}, {25, 2}, {30, 3}}},
        {"a digit that starts another row's text", 1, 1, "3", {{3, 1}, {20, 2}, {30, 3}}},
        {"the second coordinate of row 3", 2, 3, "7", {{10, 1}, {20, 2}, {30, 7}}},
        {"the empty row", 1, 4, "12", {{10, 1}, {20, 2}, {30, 3}, {12, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (bool selectedBefore : {true, false}) {
            SCOPED_TRACE(selectedBefore ? "cell selected before" : "another cell selected");
            InitChartUnit();
            Chart.SetVerticalUnits(1);
            AddNodes({{10, 1}, {20, 2}, {30, 3}});
            Chart.Nodes.Current = 0;
            Open();
            OwnerGrid* grid = NodesForm->NodeGrid;
            grid->setFocus();
            if (selectedBefore)
                grid->SelectCell(c.Column, c.Row);
            else
                grid->SelectCell(c.Column == 1 ? 2 : 1, c.Row == 1 ? 2 : 1);
            const QRect cell = grid->visualRect(grid->model()->index(c.Row - 1, c.Column));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            EXPECT_EQ(grid->Row(), c.Row);
            for (const char* key = c.Keys; *key; ++key) {
                QLineEdit* editor = Editor();
                QWidget* target =
                    editor && editor->isVisible() ? static_cast<QWidget*>(editor) : grid;
                QTest::keyClick(target, *key);
            }
            ExpectNodes(c.After);
            EXPECT_EQ(grid->Row(), c.Row);
            ASSERT_NE(Editor(), nullptr);
            EXPECT_EQ(Editor()->text(), QString::fromLatin1(c.Keys));
            if (selectedBefore) {
                // The wait for a double click ends without opening the
                // editor again elsewhere.
                QTest::qWait(QApplication::doubleClickInterval() + 50);
                EXPECT_EQ(grid->Row(), c.Row);
                EXPECT_EQ(Editor()->text(), QString::fromLatin1(c.Keys));
                ExpectNodes(c.After);
            }
            form_.reset();
        }
    }
}

// With 24 nodes the empty row takes the text but makes no node.
TEST_F(NodesFormTest, TypingInTheEmptyRowOfAFullListChangesNothing) {
    // Each node's x is its index, so a last node that had been overwritten or moved would show up
    // as something other than 23.
    for (int i = 0; i < NodeList::MaxNodes; ++i)
        Chart.Nodes.AddAt(FloatPoint(i, 1.0f));
    Open();
    // Rows 1 to 24 hold the nodes, which makes 25 the empty row and 26 the row count with the
    // header.
    TypeInto(1, 25, {Qt::Key_7});
    EXPECT_EQ(Chart.Nodes.Count, 24);
    EXPECT_FLOAT_EQ(Chart.Nodes.Node[23].x, 23.0f);
    EXPECT_EQ(NodesForm->NodeGrid->RowCount(), 26);
    EXPECT_EQ(Editor()->text(), QStringLiteral("7"));
}

namespace {

// menus_test.cpp has a different struct of this name; the unnamed namespace in each file keeps the
// two apart.
struct MenuCase {
    const char* Name;
    int Nodes;
    int Row;
    int Command; // 0 insert, 1 delete, 2 clear all
    std::vector<FloatPoint> After;
    // The marker is -2 because -1 is a value that Current can really have, with an empty list.
    int Current; // -2: not looked at
};

void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.Name;
}

class NodesFormMenuTest : public NodesFormTest, public ::testing::WithParamInterface<MenuCase> {};

// Every number gives a different point, such as (20, 2) for 2, so a lost or swapped node is
// noticed. Counting from 1 keeps them all apart from the (0, 0) of an inserted node.
FloatPoint Numbered(int i) {
    return FloatPoint(10.0f * i, static_cast<float>(i));
}

} // namespace

// The grid menu acts on the selected row; the grid always keeps a row per
// node and the empty row. Only "Clear &all Nodes" draws the chart at once.
TEST_P(NodesFormMenuTest, ActsOnTheSelectedRow) {
    const MenuCase& c = GetParam();
    for (int i = 1; i <= c.Nodes; ++i)
        Chart.Nodes.AddAt(Numbered(i));
    TNodesForm& n = Open();
    n.NodeGrid->SelectCell(1, c.Row);
    CountRedraws();
    // The menu opens where the grid is right-clicked.
    const QPoint at = n.NodeGrid->visualRect(n.NodeGrid->currentIndex()).center();
    // Sent to the viewport, as the point comes from visualRect, which counts from the viewport's
    // corner. The event carries the same point in screen coordinates too.
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, n.NodeGrid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(n.NodeGrid->viewport(), &click);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(n.NodeGridMenu));
    QAction* item = c.Command == 0   ? n.InsertNodeMenuItem
                    : c.Command == 1 ? n.DeleteNodeMenuItem
                                     : n.ClearallNodesMenuItem;
    // Clicked at the item's place in the open menu and not triggered from code, so the way from
    // the item to its command is tested as well.
    QTest::mouseClick(n.NodeGridMenu, Qt::LeftButton, Qt::NoModifier,
                      n.NodeGridMenu->actionGeometry(item).center());
    ExpectNodes(c.After);
    if (c.Current != -2) {
        EXPECT_EQ(Chart.Nodes.Current, c.Current);
    }
    EXPECT_EQ(n.NodeGrid->RowCount(), Chart.Nodes.Count + 2);
    // Insert and delete can leave the chart as it is, since the command that opens the editor
    // draws once it closes.
    EXPECT_EQ(Redraws(), c.Command == 2 ? 1 : 0);
}

// On a node row the new node goes in front of the selected one: row 2 of three puts (0, 0) at
// index 1, and Current ends at 2, where the node selected before now stands. On the empty row it
// is appended, and Current points at it. Deleting on the empty row removes nothing and leaves
// Current at 2, one past the last of two nodes.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodesFormMenuTest,
    ::testing::Values(MenuCase{"InsertOnRow2OfThree",
                               3,
                               2,
                               0,
                               {Numbered(1), {0.0f, 0.0f}, Numbered(2), Numbered(3)},
                               2},
                      MenuCase{"InsertOnTheEmptyRow",
                               3,
                               4,
                               0,
                               {Numbered(1), Numbered(2), Numbered(3), {0.0f, 0.0f}},
                               3},
                      MenuCase{"InsertWithoutNodes", 0, 1, 0, {{0.0f, 0.0f}}, 0},
                      MenuCase{"DeleteRow1OfTwo", 2, 1, 1, {Numbered(2)}, 0},
                      MenuCase{"DeleteOnTheEmptyRowOfTwo", 2, 3, 1, {Numbered(1), Numbered(2)}, 2},
                      MenuCase{"ClearAll", 3, 2, 2, {}, -2}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.Name); });

// With 24 nodes "&Insert Node" changes nothing, on a node row or the empty row.
TEST_F(NodesFormTest, InsertWithAFullListChangesNothing) {
    for (int i = 0; i < NodeList::MaxNodes; ++i)
        Chart.Nodes.AddAt(FloatPoint(i, 1.0f));
    TNodesForm& n = Open();
    // Row 3 would push the node at index 2 along, row 25 would append; the checks below cover
    // both.
    for (int row : {3, 25}) {
        n.NodeGrid->SelectCell(1, row);
        n.InsertNodeMenuItemClick();
        EXPECT_EQ(Chart.Nodes.Count, 24);
        EXPECT_FLOAT_EQ(Chart.Nodes.Node[2].x, 2.0f);
        EXPECT_EQ(n.NodeGrid->RowCount(), 26);
    }
}

// A new unit reaches the chart at once and stays when the dialog is closed
// with Esc; the header and every value follow it.
TEST_F(NodesFormTest, UnitChangeReachesTheChartAndSurvivesEsc) {
    TMainForm& f = CreateShown();
    Chart.Nodes.AddAt(FloatPoint(20.0f, 7.5f));
    int result = 0;
    // This has to be set up before the key that opens the dialog, because that key press does not
    // return until the dialog has closed.
    WhileModal([&](QDialog* d) {
        QComboBox* units = NodesForm->UnitsCombo;
        QTest::keyClick(units, Qt::Key_Down);
        EXPECT_EQ(Chart.GetVerticalUnits(), 1);
        EXPECT_EQ(Shown(2, 0), "Absolute Humidity (g/kg)");
        EXPECT_EQ(Shown(2, 1), "7.50");
        QTest::keyClick(units, Qt::Key_Down);
        EXPECT_EQ(Chart.GetVerticalUnits(), 2);
        // The moisture content is still 7.5 g/kg and only its display changes: at 0.16 kPa per
        // g/kg it reads 1.20, the same ratio as 1.6 kPa for 10 g/kg in the typing cases.
        EXPECT_EQ(Shown(2, 1), "1.20");
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
        result = d->result();
    });
    QTest::keyClick(f.HiddenText, Qt::Key_Return);
    // Esc has to end the dialog with 2, not with Qt's own QDialog::Rejected, which is 0.
    EXPECT_EQ(result, 2);
    EXPECT_EQ(Chart.GetVerticalUnits(), 2);
    // The next showing opens on the chart's unit, set from outside meanwhile.
    Chart.SetVerticalUnits(0);
    // The same dialog object is shown again, so its selector still stands on the old unit unless
    // opening it reads the chart.
    WhileModal([&](QDialog* d) {
        EXPECT_EQ(NodesForm->UnitsCombo->currentIndex(), 0);
        d->done(2);
    });
    QTest::keyClick(f.HiddenText, Qt::Key_Return);
}

// The number column cannot be selected, by the mouse or the keyboard.
TEST_F(NodesFormTest, TheNumberColumnRefusesSelection) {
    AddNodes({{10.0f, 5.0f}, {20.0f, 6.0f}});
    TNodesForm& n = Open();
    OwnerGrid* grid = n.NodeGrid;
    grid->SelectCell(1, 2);
    // Model row 0 is grid row 1, a different row from the selected one, so the click must be
    // refused as a whole: a grid that only corrected the column would move to row 1.
    const QRect number = grid->visualRect(grid->model()->index(0, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, number.center());
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 1);
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_EQ(grid->Col(), 1);
    QTest::keyClick(grid, Qt::Key_Home);
    EXPECT_EQ(grid->Col(), 1);
    // The handler is asked directly as well, with column before row: column 0 is refused and
    // column 2 of the same row accepted.
    EXPECT_FALSE(n.NodeGridSelectCell(0, 1));
    EXPECT_TRUE(n.NodeGridSelectCell(2, 1));
}

// Enter in the grid reaches "&Done" as the default button but does not
// close; "&Done" itself closes with OK and leaves the grid the keyboard for
// the next showing.
TEST_F(NodesFormTest, DoneClosesUnlessTheGridHasTheKeyboard) {
    TMainForm& f = CreateShown();
    // With a node in the list, Enter on the chart opens the node editor and not the settings
    // dialog.
    Chart.Nodes.AddAt(FloatPoint(20.0f, 7.5f));
    bool openAfterEnter = false;
    int result = 0;
    WhileModal([&](QDialog* d) {
        NodesForm->NodeGrid->setFocus();
        QTest::keyClick(NodesForm->NodeGrid, Qt::Key_Return);
        // Noted here and checked after the dialog has closed. Had Enter closed it, this would be
        // false, although the click below might still leave a result of 1.
        openAfterEnter = d->isVisible();
        QTest::mouseClick(NodesForm->OKButton, Qt::LeftButton);
        result = d->result();
    });
    QTest::keyClick(f.HiddenText, Qt::Key_Return);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(result, 1);
    // The dialog is hidden by now, but focusWidget still names the child that gets the keyboard
    // when it is next shown.
    EXPECT_EQ(NodesForm->focusWidget(), NodesForm->NodeGrid);
}
