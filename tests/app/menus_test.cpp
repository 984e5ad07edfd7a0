// The main window's pop-up menus and the commands behind their items, as a
// user reaches them: the "Menu " button, a right click on the chart, Enter.

#include <QAction>
#include <QActionGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <ostream>
#include <string>
#include <vector>

#include "app/string_grid.h"
#include "command_fixture.h"
#include "platform/testing.h"
#include "platform/text.h"

namespace {

struct MenuItemRow {
    const char* Name; // object name; "" for a separator
    const char* Caption;
    int Tag;
    bool Checkable;
};

struct MenuCase {
    const char* Menu;
    std::vector<MenuItemRow> Items;
};

void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.Menu;
}

class MenuLayoutTest : public CommandTest, public ::testing::WithParamInterface<MenuCase> {};

QMenu* MenuNamed(TMainForm& f, const std::string& name) {
    if (name == "HighlightMenu") return f.HighlightMenu;
    if (name == "PtsMenu") return f.PtsMenu;
    return f.NodesMenu;
}

} // namespace

TEST_P(MenuLayoutTest, HoldsItsItemsInOrder) {
    TMainForm& f = CreateShown();
    const MenuCase& c = GetParam();
    const QList<QAction*> items = MenuNamed(f, c.Menu)->actions();
    ASSERT_EQ(items.size(), static_cast<int>(c.Items.size()));
    for (int i = 0; i < items.size(); ++i) {
        const MenuItemRow& want = c.Items[i];
        SCOPED_TRACE(want.Caption);
        const bool separator = std::string(want.Caption) == "-";
        EXPECT_EQ(items[i]->isSeparator(), separator);
        EXPECT_EQ(items[i]->objectName().toStdString(), want.Name);
        if (separator) continue;
        EXPECT_EQ(items[i]->text().toStdString(), want.Caption);
        EXPECT_EQ(TagOf(items[i]), want.Tag);
        EXPECT_EQ(items[i]->isCheckable(), want.Checkable);
        // No item is checked at start.
        EXPECT_FALSE(items[i]->isChecked());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Menus, MenuLayoutTest,
    ::testing::Values(MenuCase{"HighlightMenu",
                               {{"MenuItemRelative1", "&Relative Cursor", 0, true},
                                {"N2", "-", 0, false},
                                {"MenuItemDBT", "&Dry Bulb Temperature", 1, true},
                                {"MenuItemRH", "&Relative Humidity", 4, true},
                                {"MenuItemAH", "&Absolute Humidity", 3, true},
                                {"MenuItemSV", "&Specific Volume", 6, true},
                                {"MenuItemEnthalpy", "&Enthalpy", 7, true},
                                {"MenuItemVP", "&Vapour Pressure", 5, true},
                                {"MenuItemWBT", "&Wet Bulb Temperature", 2, true},
                                {"N1", "-", 0, false},
                                {"MenuItemHeatingandCooling", "&Heating and Cooling", 8, true},
                                {"MenuItemDewPoint", "Dew &Point and Condensation", 9, true},
                                {"MenuItemAdiabatic", "Ad&iabatic Processes", 10, true},
                                {"MenuItemMixing", "&Mixing Air Streams", 11, true},
                                {"N3", "-", 0, false},
                                {"MenuItemClimate", "C&limate Classifications", 12, true},
                                {"MenuItemCooling", "C&ooling Strategies", 13, true},
                                {"N4", "-", 0, false},
                                {"MenuItemEditNodes", "Edit &Nodes...", 0, false},
                                {"MenuItemAddNode", "Add N&ode at Cursor", 0, false},
                                {"MenuItemClearNodes", "&Clear All Nodes...", 0, false},
                                {"MenuItemEditGraph", "&Graph Setup...", 0, false}}},
                      MenuCase{"PtsMenu",
                               {{"MenuItemInsert", "&Insert Node", 0, false},
                                {"MenuItemDelete", "&Delete Node", 0, false},
                                {"MenuItemEdit", "&Edit Node...", 0, false},
                                {"N6", "-", 0, false},
                                {"ClearNodes1", "&Clear All Nodes...", 0, false},
                                {"MenuItemEditGraph1", "&Graph Setup...", 0, false}}},
                      MenuCase{"NodesMenu",
                               {{"ZoomtoFit1", "&Zoom To Fit", 0, false},
                                {"N7", "-", 0, false},
                                {"MenuItemRelative2", "&Relative Cursor", 0, true},
                                {"MenuItemAddNode1", "Add Node at &Cursor", 0, false},
                                {"MenuItemEditNode1", "Edit &Node...", 0, false},
                                {"N5", "-", 0, false},
                                {"ClearAllNodes1", "&Clear All Nodes...", 0, false},
                                {"MenuItemEditGraph2", "&Graph Setup...", 0, false}}}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.Menu); });

// A left click and a right-button press on "Menu " open the overlay menu at
// one point: 2 pixels left of the button's lower left corner. Opening a menu
// draws nothing.
TEST_F(CommandTest, MenuButtonOpensTheOverlayMenuBelowItForBothButtons) {
    TMainForm& f = CreateShown();
    ASSERT_TRUE(f.SettingsButton->isEnabled());
    CountRedraws();
    const QPoint expected =
        f.SettingsButton->mapToGlobal(QPoint(0, f.SettingsButton->height())) - QPoint(2, 0);

    QTest::mouseClick(f.SettingsButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.HighlightMenu));
    EXPECT_EQ(QApplication::activePopupWidget(), f.HighlightMenu);
    EXPECT_EQ(f.HighlightMenu->pos(), expected);
    f.HighlightMenu->close();

    // The right button opens it at its press, before any release.
    QTest::mousePress(f.SettingsButton, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.HighlightMenu));
    EXPECT_EQ(QApplication::activePopupWidget(), f.HighlightMenu);
    EXPECT_EQ(f.HighlightMenu->pos(), expected);
    f.HighlightMenu->close();

    // A left press alone leaves the menu to the click.
    QTest::mousePress(f.SettingsButton, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QTest::mouseRelease(f.SettingsButton, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(QApplication::activePopupWidget(), f.HighlightMenu);
    EXPECT_EQ(Redraws(), 0);
}

// A right click opens its menu where the pointer is: the image's pixel taken
// as a pixel of the chart panel.
TEST_F(CommandTest, RightClickOpensItsMenuAtThePointer) {
    TMainForm& f = CreateShown();
    const QPoint at(200, 150);
    QTest::mousePress(f.GraphCanvas->Widget(), Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(f.GraphCanvas->Widget(), Qt::RightButton, Qt::NoModifier, at);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.NodesMenu));
    EXPECT_EQ(f.NodesMenu->pos(), f.mapToGlobal(f.GraphPanel->pos() + at));
}

// Choosing an overlay checks its item and clears the one checked before;
// the relative cursor keeps its own check. The checks show the overlay on
// the chart: also one shown for a moment from the data grid, and none once
// the overlay shown was chosen again and went off.
//
// Each choice draws the whole chart once. Before that the chart draws itself
// at once when the choice leaves a diagram (overlays 8 to 13), switches the
// line family shown or switches the overlay off.
TEST_F(CommandTest, OverlayItemsFormOneRadioGroupThatShowsTheOverlayDrawn) {
    TMainForm& f = CreateShown();
    Choose(f.HighlightMenu, f.MenuItemRelative1);
    const struct {
        QAction* Choice;
        int Redraws;
    } steps[] = {
        {f.MenuItemDBT, 1},      // from no overlay
        {f.MenuItemEnthalpy, 2}, // enthalpy lines in place of wet-bulb lines
        {f.MenuItemMixing, 1},   // from a family of lines to a diagram
        {f.MenuItemCooling, 2},  // from one diagram to another
        {f.MenuItemWBT, 2},      // from a diagram, wet-bulb lines back
    };
    for (const auto& step : steps) {
        QAction* choice = step.Choice;
        SCOPED_TRACE(choice->objectName().toStdString());
        CountRedraws();
        Choose(f.HighlightMenu, choice);
        EXPECT_EQ(Redraws(), step.Redraws);
        EXPECT_EQ(Chart.GetHighlight(), TagOf(choice));
        for (QAction* item : f.HighlightGroup->actions())
            EXPECT_EQ(item->isChecked(), item == choice) << item->objectName().toStdString();
        EXPECT_TRUE(f.MenuItemRelative1->isChecked());
    }

    // A data-grid row shows its overlay (relative humidity) for 750 ms; the
    // menu opened meanwhile checks what the chart shows.
    const QRect row = f.DisplayGrid->visualRect(f.DisplayGrid->model()->index(2, 1));
    QTest::mouseClick(f.DisplayGrid->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    f.HighlightMenu->popup(QPoint(100, 100));
    EXPECT_TRUE(f.MenuItemRH->isChecked());
    EXPECT_FALSE(f.MenuItemWBT->isChecked());
    f.HighlightMenu->close();
    f.TimerHiliteTimer();
    f.HighlightMenu->popup(QPoint(100, 100));
    EXPECT_TRUE(f.MenuItemWBT->isChecked());
    EXPECT_FALSE(f.MenuItemRH->isChecked());
    f.HighlightMenu->close();

    // The checked overlay chosen again goes off, and so does its check.
    CountRedraws();
    Choose(f.HighlightMenu, f.MenuItemWBT);
    EXPECT_EQ(Redraws(), 2);
    EXPECT_EQ(Chart.GetHighlight(), 0);
    for (QAction* item : f.HighlightGroup->actions())
        EXPECT_FALSE(item->isChecked()) << item->objectName().toStdString();
    EXPECT_TRUE(f.MenuItemRelative1->isChecked());
}

// Either "&Relative Cursor" item switches the relative cursor and checks or
// clears both; the data grid turns to differences and back.
TEST_F(CommandTest, BothRelativeCursorItemsAgree) {
    TMainForm& f = CreateShown();
    struct Step {
        QMenu* Menu;
        QAction* Item;
        int Mode;
        const char* GridHeader;
    };
    const Step steps[] = {
        {f.HighlightMenu, f.MenuItemRelative1, 1, "From : To"},
        {f.NodesMenu, f.MenuItemRelative2, 0, "Cursor"},
        {f.NodesMenu, f.MenuItemRelative2, 1, "From : To"},
        {f.HighlightMenu, f.MenuItemRelative1, 0, "Cursor"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Item->objectName().toStdString());
        CountRedraws();
        Choose(s.Menu, s.Item);
        EXPECT_EQ(Chart.GetRelativeMode(), s.Mode);
        EXPECT_EQ(f.MenuItemRelative1->isChecked(), s.Mode == 1);
        EXPECT_EQ(f.MenuItemRelative2->isChecked(), s.Mode == 1);
        EXPECT_EQ(f.DisplayGrid->Cell(1, 0), s.GridHeader);
        EXPECT_EQ(Redraws(), 1);
    }
}

// The same question comes from all three menus; OK empties the list and
// draws, Cancel keeps every node and draws nothing.
TEST_F(CommandTest, ClearAllNodesAsksFirstFromEveryMenu) {
    struct Case {
        const char* Name;
        int Answer;
        int NodesLeft;
        int Redraws;
    };
    const Case cases[] = {{"ok", IDOK, 0, 1}, {"cancel", IDCANCEL, 3, 0}};
    for (const Case& c : cases) {
        TMainForm& f = CreateShown();
        const std::pair<QMenu*, QAction*> items[] = {{f.HighlightMenu, f.MenuItemClearNodes},
                                                     {f.PtsMenu, f.ClearNodes1},
                                                     {f.NodesMenu, f.ClearAllNodes1}};
        for (auto [menu, item] : items) {
            SCOPED_TRACE(std::string(c.Name) + " " + item->objectName().toStdString());
            Chart.Nodes.Count = 0;
            for (int i = 0; i < 3; ++i)
                Chart.Nodes.AddAt(FloatPoint(10.0f + i, 5.0f));
            MessageRecorder messages;
            messages.Answers = {c.Answer};
            CountRedraws();
            Choose(menu, item);
            ASSERT_EQ(messages.Calls.size(), 1u);
            EXPECT_EQ(messages.Calls[0].Text, "Deleting all nodes on the chart.\nAre you sure?");
            EXPECT_EQ(messages.Calls[0].Caption, "Hygrodesk: Memory Clear");
            EXPECT_EQ(messages.Calls[0].Flags, MB_OKCANCEL); // no icon
            EXPECT_EQ(Chart.Nodes.Count, c.NodesLeft);
            EXPECT_EQ(Redraws(), c.Redraws);
        }
        form_.reset();
    }
}

// Insert, delete and add act on the node list and always draw again, also
// when the list refuses (24 nodes).
TEST_F(CommandTest, NodeCommandsChangeTheListAndDraw) {
    struct Case {
        const char* Name;
        int Nodes;
        int Current;
        bool Points; // PtsMenu (Insert, Delete) rather than an Add item
        int Command; // 0 insert / add, 1 delete, 2 the other add item
        int CountAfter;
        int CurrentAfter;
    };
    const Case cases[] = {
        {"insert after node 2", 3, 1, true, 0, 4, 2},
        {"delete node 2", 3, 1, true, 1, 2, 1},
        {"add from the overlay menu", 2, 0, false, 0, 3, 2},
        {"add from the chart menu", 2, 0, false, 2, 3, 2},
        {"add with 24 nodes", 24, 5, false, 0, 24, 5},
        {"insert with 24 nodes", 24, 5, true, 0, 24, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        InitChartUnit();
        TMainForm& f = CreateShown();
        for (int i = 0; i < c.Nodes; ++i)
            Chart.Nodes.AddAt(FloatPoint(5.0f + i, 2.0f + 0.5f * i));
        Chart.Nodes.Current = c.Current;
        const FloatPoint current = Chart.Nodes.Node[c.Current];
        QAction* item = c.Points ? (c.Command == 0 ? f.MenuItemInsert : f.MenuItemDelete)
                                 : (c.Command == 0 ? f.MenuItemAddNode : f.MenuItemAddNode1);
        QMenu* menu = c.Points ? f.PtsMenu : (c.Command == 0 ? f.HighlightMenu : f.NodesMenu);
        CountRedraws();
        Choose(menu, item);
        EXPECT_EQ(Chart.Nodes.Count, c.CountAfter);
        EXPECT_EQ(Chart.Nodes.Current, c.CurrentAfter);
        EXPECT_EQ(Redraws(), 1);
        // A new node: at the cursor when added, a copy of the current one
        // when inserted.
        if (c.CountAfter > c.Nodes) {
            const FloatPoint made = Chart.Nodes.Node[c.CurrentAfter];
            const FloatPoint from = c.Points ? current : Chart.CursorPoint;
            EXPECT_FLOAT_EQ(made.x, from.x);
            EXPECT_FLOAT_EQ(made.y, from.y);
        }
        form_.reset();
    }
}

// Enter with the chart holding the keyboard: the node editor once there are
// nodes or while Ctrl or Shift is held, else the chart settings dialog.
TEST_F(CommandTest, EnterOpensTheNodeEditorOrTheSettingsDialog) {
    struct Case {
        const char* Name;
        int Nodes;
        Qt::KeyboardModifiers Mods;
        bool NodeEditor;
    };
    const Case cases[] = {
        {"no nodes", 0, Qt::NoModifier, false},
        {"no nodes, Ctrl", 0, Qt::ControlModifier, true},
        {"no nodes, Shift", 0, Qt::ShiftModifier, true},
        {"one node", 1, Qt::NoModifier, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        InitChartUnit();
        TMainForm& f = CreateShown();
        for (int i = 0; i < c.Nodes; ++i)
            Chart.Nodes.AddAt(FloatPoint(10.0f, 5.0f));
        ASSERT_EQ(f.focusWidget(), f.HiddenText);
        QDialog* opened = nullptr;
        WhileModal([&](QDialog* d) {
            opened = d;
            d->done(2);
        });
        QTest::keyClick(f.HiddenText, Qt::Key_Return, c.Mods);
        EXPECT_EQ(opened, c.NodeEditor ? static_cast<QDialog*>(NodesForm)
                                       : static_cast<QDialog*>(GraphForm));
        form_.reset();
    }
}

// The settings command: a Cancel with nothing applied neither fits the view
// nor draws; OK fits it again (the zoom is lost), analyses a loaded climate,
// and draws. Both dialogs open centred over the main window.
TEST_F(CommandTest, SettingsDialogClosedWithOkFitsAnalysesAndDraws) {
    struct Case {
        const char* Name;
        bool Ok;
        float FreqMax;
        bool Fitted;
        bool Analysed;
        int Redraws;
    };
    const Case cases[] = {
        {"cancel", false, 1.0f, false, false, 0},
        // No weather file loaded: the empty record is not analysed (the
        // climate section's tests load one and see OK analyse it).
        {"ok", true, 1.0f, true, false, 1},
        {"ok without climate", true, 0.0f, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        InitChartUnit();
        TMainForm& f = CreateShown();
        const FloatPoint fitted = Draw2D.Scale;
        f.ZoomInButton->click();
        const FloatPoint zoomed = Draw2D.Scale;
        ASSERT_NE(zoomed.x, fitted.x);
        Chart.FreqMax = c.FreqMax;
        CountRedraws();
        QPoint centre;
        WhileModal([&](QDialog* d) {
            centre = d->frameGeometry().center();
            QTest::mouseClick(c.Ok ? GraphForm->OKButton : GraphForm->CancelButton, Qt::LeftButton);
        });
        f.SetupButton->click();
        EXPECT_LE((centre - f.frameGeometry().center()).manhattanLength(), 2);
        EXPECT_EQ(Redraws(), c.Redraws);
        EXPECT_FLOAT_EQ(Draw2D.Scale.x, c.Fitted ? fitted.x : zoomed.x);
        EXPECT_FLOAT_EQ(Draw2D.Scale.y, c.Fitted ? fitted.y : zoomed.y);
        EXPECT_EQ(Chart.FreqRows > 0, c.Analysed);
        form_.reset();
    }
}

// The node editor: the chart is drawn again whatever it closes with.
TEST_F(CommandTest, NodeEditorClosedAnyWayRedraws) {
    TMainForm& f = CreateShown();
    Chart.Nodes.AddAt(FloatPoint(10.0f, 5.0f));
    const std::pair<const char*, std::function<void(QDialog*)>> closings[] = {
        {"Done", [](QDialog*) { QTest::mouseClick(NodesForm->OKButton, Qt::LeftButton); }},
        {"Esc",
         [](QDialog* d) {
             QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
         }},
    };
    // Not a structured binding: clang before 16 cannot capture one.
    for (const auto& closing : closings) {
        SCOPED_TRACE(closing.first);
        const std::function<void(QDialog*)>& close = closing.second;
        CountRedraws();
        QPoint centre;
        WhileModal([&](QDialog* d) {
            centre = d->frameGeometry().center();
            close(d);
        });
        Choose(f.PtsMenu, f.MenuItemEdit);
        EXPECT_LE((centre - f.frameGeometry().center()).manhattanLength(), 2);
        EXPECT_EQ(Redraws(), 1);
    }
}
