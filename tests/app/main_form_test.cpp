// The main window as a user meets it: start-up state, chart drags, key
// routing, the data grid and the sections. Each test builds a fresh window
// (the global MainForm) over a fresh chart and an empty settings folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "app/section_button.h"
#include "app/string_grid.h"
#include "calc/comfort.h"
#include "calc/psychro_state.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "platform/keys.h"
#include "platform/settings_store.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "tests/app/window_fixture.h"
#include "tests/support/paint_recorder.h"
#include "util/settings_tools.h"

namespace {

// Turns a Windows-1252 literal into Qt text, so that "\xB0" compares as a degree sign with what a
// grid item holds.
QString Text(const char* win1252) {
    return FromWin1252(win1252);
}

class MainFormTest : public WindowTest {
  protected:
    // Creates the window, optionally over a stored "Window" value.
    TMainForm& Create(const char* storedWindow = nullptr) {
        // The setting goes in before the window is built, because the window takes its bounds from
        // it while it is created. With no argument nothing is stored and the built-in bounds
        // apply.
        if (storedWindow) Store("Window", storedWindow);
        return WindowTest::Create();
    }
    // Gives the pixel of a world point, with the fraction cut off. The way back from that pixel
    // need not give the same world point exactly, which is why the cursor drag test computes its
    // expected value from the pixel.
    QPoint DeviceOf(FloatPoint world) const {
        FloatPoint d;
        Draw2D.WorldToDevice(d, world);
        return QPoint(static_cast<int>(d.x), static_cast<int>(d.y));
    }
    // Draws the chart anew and returns the image, as the reference for a view without leftovers
    // from a drag. It draws over the bitmap that Bitmap() reads, so an earlier state has to be
    // copied before the call.
    QImage FreshRedraw() const {
        Draw2D.Redraw(1);
        return Bitmap();
    }
    // Reads the value column as Qt text. DisplayGrid->Cell, used beside it, takes the column first
    // and then the row, and gives Windows-1252 text.
    QString Cell(int row) const { return form_->DisplayGrid->item(row, 1)->text(); }
    // Keys go where the window system sends them: to the focused control.
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(form_->focusWidget(), key, mods);
    }
};

TEST_F(MainFormTest, StartsInItsStartState) {
    TMainForm& f = Create();
    EXPECT_EQ(MainForm, &f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Hygrodesk"));
    EXPECT_STREQ(SettingsKeyPath, KeyPath);
    const TBounds b = ControlBounds(&f);
    EXPECT_EQ(b.Left, 10);
    EXPECT_EQ(b.Top, 10);
    EXPECT_EQ(b.Width, 600);
    EXPECT_EQ(b.Height, 450);
    EXPECT_STREQ(f.DataFileName, "");
    EXPECT_EQ(f.PmvSearchEnabled, 1);

    // HUMAN COMFORT and CLIMATE DATA closed, GRAPH DATA open; the open
    // heights are those of the full sections.
    EXPECT_EQ(TagOf(f.PanelHuman), 308);
    EXPECT_EQ(TagOf(f.PanelClimate), 144);
    EXPECT_EQ(TagOf(f.PanelGraph), 179);
    EXPECT_TRUE(TMainForm::IsSectionClosed(f.PanelHuman));
    EXPECT_TRUE(TMainForm::IsSectionClosed(f.PanelClimate));
    EXPECT_FALSE(TMainForm::IsSectionClosed(f.PanelGraph));
    EXPECT_EQ(f.ButtonComfort->CaptionColor(), clWhite);
    EXPECT_EQ(f.ButtonClimate->CaptionColor(), clWhite);
    EXPECT_EQ(f.ButtonGraph->CaptionColor(), clMaroon);
    // The window is created but not yet shown, so isVisible would be false for all of them.
    // isHidden tells whether the part itself has been hidden.
    for (QFrame* part : {f.PanelComfort, f.PanelClothing, f.PanelActivity, f.PanelAir,
                         f.PanelRadiant, f.PanelSubClimate})
        EXPECT_TRUE(part->isHidden()) << part->objectName().toStdString();

    // The grid's labels, and the values of the first drawing.
    EXPECT_EQ(f.DisplayGrid->rowCount(), 9);
    const char* labels[] = {"DB", "RH", "AH", "Vol", "Ent", "VP", "DP", "WB"};
    for (int row = 1; row <= 8; ++row)
        EXPECT_EQ(f.DisplayGrid->Cell(0, row), labels[row - 1]);
    EXPECT_EQ(f.DisplayGrid->Cell(1, 0), "Cursor");
    EXPECT_EQ(Cell(1), QString::fromUtf8("25.0 \u00B0C"));
    EXPECT_EQ(Cell(2), QStringLiteral("50.0 %"));
    EXPECT_EQ(f.DisplayGrid->Row(), 1);

    // Comfort defaults, the cursor's air, and PMV and PPD computed from them.
    EXPECT_FLOAT_EQ(ComfortData.Clo, 1.0f);
    EXPECT_FLOAT_EQ(ComfortData.Met, 1.5f);
    EXPECT_FLOAT_EQ(ComfortData.Mrt, 25.0f);
    EXPECT_FLOAT_EQ(ComfortData.Vel, 0.5f);
    EXPECT_FLOAT_EQ(ComfortData.AirTemp, static_cast<float>(CursorState.DryBulb));
    EXPECT_FLOAT_EQ(ComfortData.RelHumidity, static_cast<float>(CursorState.RelHumidity));
    EXPECT_EQ(f.PMVLabel->text(), QStringLiteral("0.81"));
    EXPECT_EQ(f.PPDLabel->text(), QStringLiteral("18%"));
    // The slider holds whole numbers, so it takes a hundred times the PMV: 0.81 stands at 81.
    EXPECT_EQ(f.TrackBarPMV->value(), 81);

    EXPECT_EQ(f.ComboBoxFrom->currentIndex(), 0);
    EXPECT_EQ(f.ComboBoxTo->currentIndex(), 11);
    EXPECT_EQ(f.ComboBoxClimateDisplay->currentIndex(), 0);
    EXPECT_EQ(f.ClimateDisplayTitle(), "[No Display]");
    EXPECT_FALSE(f.TimerHilite->isActive());
    EXPECT_EQ(f.TimerHilite->interval(), 750);

    // The surface is the chart image, in the Arial 8-point font; the chart
    // keyboard owner is a read-only edit that has the focus.
    EXPECT_EQ(Draw2D.Image, f.GraphCanvas.get());
    EXPECT_EQ(Draw2D.Canvas, f.GraphCanvas->Canvas());
    EXPECT_EQ(Draw2D.Width, f.GraphCanvas->ClientWidth());
    // A width of 1 is the fallback for an image without width, so the surface must be wider than
    // that to prove a real size.
    EXPECT_GT(Draw2D.Width, 1);
    EXPECT_EQ(f.GraphCanvas->Canvas()->Font.Name, "Arial");
    EXPECT_EQ(f.GraphCanvas->Canvas()->Font.Size, 8);
    EXPECT_TRUE(f.HiddenText->isReadOnly());
    // focusWidget() of the window names the child that has or would get the focus, so it works
    // although the window is not on the screen.
    EXPECT_EQ(f.focusWidget(), f.HiddenText);
    EXPECT_EQ(f.GraphCanvas->Widget()->objectName(), QStringLiteral("GraphCanvas"));

    // Every command of the tool band and the view buttons is offered.
    for (QToolButton* b : {f.ZoomInButton, f.FitButton, f.ZoomOutButton, f.SettingsButton,
                           f.SetupButton, f.LogoButton, f.OpenButton, f.SaveButton, f.SaveAsButton,
                           f.PrintButton, f.ClipBdButton, f.HelpButton})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_F(MainFormTest, ComponentsCarryTheirNames) {
    TMainForm& f = Create();
    for (const char* name : {"GraphPanel",    "GraphCanvas",     "ControlBar1",
                             "MainPanel",     "TitleImage",      "Panel1",
                             "StatusBar",     "HiddenPanel",     "HiddenText",
                             "ControlBar2",   "PanelHuman",      "ButtonComfort",
                             "PanelComfort",  "PanelClothing",   "PanelActivity",
                             "PanelAir",      "PanelRadiant",    "PanelClimate",
                             "ButtonClimate", "PanelSubClimate", "ComboBoxClimateDisplay",
                             "PanelGraph",    "ButtonGraph",     "DisplayGrid",
                             "ButtonPanel",   "ZoomInButton",    "FitButton",
                             "ZoomOutButton", "SetupButton",     "LogoButton",
                             "HelpButton"})
        EXPECT_NE(f.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    // A timer is no widget, so the search above would not find it.
    EXPECT_NE(f.findChild<QTimer*>(QStringLiteral("TimerHilite")), nullptr);
}

// A window stored smaller than the tool band opens as small as it may be:
// every tool button whole inside it, the chart image in the width left.
TEST_F(MainFormTest, TheSmallestWindowKeepsTheToolBandWhole) {
    for (const char* stored : {"10 10 100 80", "10 10 300 200", "10 10 1 1"}) {
        SCOPED_TRACE(stored);
        InitChartUnit();
        TMainForm& f = Create(stored);
        ASSERT_TRUE(Show());
        EXPECT_EQ(f.width(), f.minimumWidth());
        EXPECT_GE(f.height(), f.minimumHeight());
        const QRect window = f.rect();
        for (QWidget* w : std::initializer_list<QWidget*>{
                 f.TitleImage, f.LogoButton, f.OpenButton, f.SaveButton, f.SaveAsButton,
                 f.PrintButton, f.SettingsButton, f.ClipBdButton, f.HelpButton}) {
            SCOPED_TRACE(w->objectName().toStdString());
            const QRect at(w->mapTo(&f, QPoint(0, 0)), w->size());
            EXPECT_TRUE(window.contains(at)) << at.x() << " " << at.width();
            EXPECT_EQ(f.childAt(at.center()), w);
        }
        // The chart keeps a picture of its own.
        EXPECT_GT(f.GraphCanvas->ClientWidth(), 0);
        EXPECT_EQ(Draw2D.Width, f.GraphCanvas->ClientWidth());
        form_.reset();
    }
}

// Scrolls the left column until the whole of a part of it is in view.
// (QScrollArea::ensureWidgetVisible shows only a grid's current cell.)
void ScrollIntoView(TMainForm& f, QWidget* part) {
    const QRect r(part->mapTo(f.ColumnBands, QPoint(0, 0)), part->size());
    f.ColumnScroll->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1,
                                  r.height() / 2 + 1);
}

// A left click where the part shows once scrolled into view, sent to what
// the window has at that place.
void ClickWhereShown(TMainForm& f, QWidget* part) {
    ScrollIntoView(f, part);
    QWidget* hit = f.childAt(part->mapTo(&f, part->rect().center()));
    ASSERT_TRUE(hit);
    QTest::mouseClick(hit, Qt::LeftButton);
}

// A window too short for the open sections: the left column scrolls, and
// every header, the last part of every open body and every view button can
// be scrolled into view and clicked where it then shows.
TEST_F(MainFormTest, TheLeftColumnScrollsToEveryHeaderBodyAndButton) {
    struct Case {
        const char* name;
        const char* window;
        void (*open)(TMainForm& f);
    };
    const Case cases[] = {
        {"StartSizeComfortOpen", "10 10 600 450", [](TMainForm& f) { f.ButtonComfortClick(); }},
        {"StartSizeClimateAndGraphOpen", "10 10 600 450",
         [](TMainForm& f) { f.ButtonClimateClick(); }},
        {"SmallWindow", "10 10 400 300", [](TMainForm&) {}},
        {"SmallWindowComfortAndGraphOpen", "10 10 400 300",
         [](TMainForm& f) {
             ClearHeldKeysForTest();
             f.ButtonComfortClick();
             f.ButtonGraphClick(); // opening the grid closes HUMAN COMFORT in a short window
             f.ButtonComfortClick();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InitChartUnit();
        TMainForm& f = Create(c.window);
        ASSERT_TRUE(Show());
        c.open(f);
        QApplication::processEvents();
        QWidget* view = f.ColumnScroll->viewport();
        ASSERT_GT(f.ColumnBands->height(), view->height()) << "the column is not taller";

        std::vector<QWidget*> parts{f.ButtonComfort, f.ButtonClimate, f.ButtonGraph};
        for (QWidget* body :
             {static_cast<QWidget*>(f.TrackBarRadiant), static_cast<QWidget*>(f.ButtonRecalc),
              static_cast<QWidget*>(f.DisplayGrid)})
            if (body->isVisible()) parts.push_back(body);
        for (QWidget* b : {f.ZoomInButton, f.FitButton, f.ZoomOutButton, f.SetupButton})
            parts.push_back(b);
        // Each section shows open exactly when its body is there to be seen.
        EXPECT_EQ(!MainForm->IsSectionClosed(f.PanelHuman), f.TrackBarRadiant->isVisible());
        EXPECT_EQ(!MainForm->IsSectionClosed(f.PanelGraph), f.DisplayGrid->isVisible());

        for (QWidget* w : parts) {
            SCOPED_TRACE(w->objectName().toStdString());
            ScrollIntoView(f, w);
            const QRect shown(w->mapTo(view, QPoint(0, 0)), w->size());
            EXPECT_TRUE(view->rect().contains(shown))
                << shown.y() << " + " << shown.height() << " in " << view->height();
            // What the window has at that place on the screen is the part.
            const QPoint centre = w->mapTo(&f, w->rect().center());
            QWidget* hit = f.childAt(centre);
            ASSERT_TRUE(hit == w || w->isAncestorOf(hit))
                << (hit ? hit->objectName().toStdString() : "");
        }
        // The keyboard moving into a part out of view scrolls the column to it.
        ScrollIntoView(f, f.ZoomInButton);
        QWidget* first = f.TrackBarClothing->isVisible()
                             ? static_cast<QWidget*>(f.TrackBarClothing)
                             : static_cast<QWidget*>(f.ComboBoxClimateDisplay);
        if (first->isVisible()) {
            first->setFocus(Qt::TabFocusReason);
            const QRect shown(first->mapTo(view, QPoint(0, 0)), first->size());
            EXPECT_TRUE(view->rect().contains(shown)) << shown.y() << " in " << view->height();
        }

        // Clicked where they then show, the view buttons and the headers act
        // (the settings button opens a modal dialog; reachable is enough).
        const float fitted = Draw2D.Scale.x;
        ClickWhereShown(f, f.ZoomInButton);
        EXPECT_FLOAT_EQ(Draw2D.Scale.x, fitted * 1.1f);
        ClickWhereShown(f, f.FitButton);
        EXPECT_FLOAT_EQ(Draw2D.Scale.x, fitted);
        for (QFrame* panel : {f.PanelClimate, f.PanelGraph}) {
            const bool closed = MainForm->IsSectionClosed(panel);
            ClickWhereShown(f, panel == f.PanelClimate ? static_cast<QWidget*>(f.ButtonClimate)
                                                       : static_cast<QWidget*>(f.ButtonGraph));
            EXPECT_NE(MainForm->IsSectionClosed(panel), closed)
                << panel->objectName().toStdString();
        }
        form_.reset();
    }
}

// The column scrolls only where it has to: at the start size with the start
// sections it keeps its width and shows no scroll bar.
TEST_F(MainFormTest, TheLeftColumnScrollsOnlyWhenTallerThanTheWindow) {
    TMainForm& f = Create("10 10 600 450");
    ASSERT_TRUE(Show());
    EXPECT_EQ(f.ControlBar2->width(), 128);
    EXPECT_FALSE(f.ColumnScroll->verticalScrollBar()->isVisible());
    const int image = f.GraphCanvas->ClientWidth();

    CountRedraws();
    f.ButtonComfortClick();
    EXPECT_TRUE(f.ColumnScroll->verticalScrollBar()->isVisible());
    const int bar = f.ColumnScroll->verticalScrollBar()->width();
    EXPECT_EQ(f.ControlBar2->width(), 128 + bar);
    // The chart takes the narrower room at once, drawn to fit it.
    EXPECT_EQ(f.GraphCanvas->ClientWidth(), image - bar);
    EXPECT_EQ(Draw2D.Width, image - bar);
    EXPECT_GT(Redraws(), 0);

    f.ButtonComfortClick();
    EXPECT_FALSE(f.ColumnScroll->verticalScrollBar()->isVisible());
    EXPECT_EQ(f.ControlBar2->width(), 128);
    EXPECT_EQ(f.GraphCanvas->ClientWidth(), image);
}

TEST_F(MainFormTest, StoredBoundsAreRestoredAndClosingStoresThem) {
    // The numbers are left, top, width and height.
    TMainForm& f = Create("40 50 700 520");
    const TBounds b = ControlBounds(&f);
    EXPECT_EQ(b.Left, 40);
    EXPECT_EQ(b.Top, 50);
    EXPECT_EQ(b.Width, 700);
    EXPECT_EQ(b.Height, 520);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.resize(640, 480);
    f.close();
    std::string stored;
    ASSERT_TRUE(ReadSetting(KeyPath, "Window", stored));
    // The window system may have moved the window while showing it, so the expected text takes its
    // position from the window itself and fixes the size alone at 640 by 480.
    const TBounds now = ControlBounds(&f);
    char expected[64];
    std::snprintf(expected, sizeof expected, "%d %d 640 480", now.Left, now.Top);
    EXPECT_EQ(stored, expected);
}

TEST_F(MainFormTest, ResizingFitsTheChartToTheNewImage) {
    TMainForm& f = CreateShown();
    f.ZoomInButton->click();
    f.resize(900, 700);
    EXPECT_EQ(f.GraphCanvas->ClientWidth(), f.GraphPanel->contentsRect().width());
    EXPECT_EQ(f.GraphCanvas->ClientHeight(), f.GraphPanel->contentsRect().height());
    EXPECT_EQ(Draw2D.Width, f.GraphCanvas->ClientWidth());
    EXPECT_EQ(Draw2D.Height, f.GraphCanvas->ClientHeight());
    EXPECT_EQ(f.GraphCanvas->BitmapWidth(), f.GraphCanvas->ClientWidth());
    // With a width of 900 the panel lies at 901, just beyond the right edge, so it has to move
    // with the window's width to stay out of sight.
    EXPECT_EQ(f.HiddenPanel->x(), f.width() + 1);
    EXPECT_EQ(f.DisplayGrid->columnWidth(0), 22);
    EXPECT_EQ(f.DisplayGrid->columnWidth(1), f.DisplayGrid->width() - 28);
    // The zoom is given up: the view is the fitted one.
    const FloatPoint zoomed = Draw2D.Scale;
    // The scale was saved after the resize, so fitting again must change nothing. A zoom still in
    // force would show here as a different scale.
    f.FitButtonClick();
    EXPECT_FLOAT_EQ(Draw2D.Scale.x, zoomed.x);
    EXPECT_FLOAT_EQ(Draw2D.Scale.y, zoomed.y);
}

// A window stored narrower than the tool band: the buttons keep their size,
// so no caption is cut short.
TEST_F(MainFormTest, ANarrowWindowKeepsTheToolButtonsAtTheirSizes) {
    TMainForm& f = Create("10 10 400 300");
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    for (QToolButton* b : {f.LogoButton, f.OpenButton, f.SaveButton, f.SaveAsButton, f.PrintButton,
                           f.SettingsButton, f.ClipBdButton, f.HelpButton}) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_EQ(b->width(), std::min(b->sizeHint().width(), b->maximumWidth()));
    }
    EXPECT_EQ(f.SaveAsButton->width(), 18);
}

TEST_F(MainFormTest, ViewButtonsZoomAndFit) {
    TMainForm& f = CreateShown();
    const FloatPoint fitted = Draw2D.Scale;
    CountRedraws();
    f.ZoomInButton->click();
    EXPECT_FLOAT_EQ(Draw2D.Scale.x, fitted.x * 1.1f);
    f.ZoomOutButton->click();
    // Zooming in by 1.1 and out again can leave a rounding error in float, so the scale is
    // compared with a relative tolerance of one millionth.
    EXPECT_NEAR(Draw2D.Scale.x, fitted.x, fitted.x * 1e-6);
    f.ZoomInButton->click();
    f.FitButton->click();
    EXPECT_FLOAT_EQ(Draw2D.Scale.x, fitted.x);
    EXPECT_EQ(Redraws(), 4);
}

TEST_F(MainFormTest, LeftDragMovesTheCursorAndLeavesNoTrail) {
    TMainForm& f = CreateShown();
    const FloatPoint before = Chart.CursorPoint;
    const QPoint start = DeviceOf(before);
    // Device y grows downwards and moisture upwards, so 40 pixels up means a higher moisture; the
    // checks after the release depend on this.
    const QPoint end = start + QPoint(60, -40);

    QTest::mousePress(Image(), Qt::LeftButton, Qt::NoModifier, start);
    EXPECT_TRUE(Draw2D.MouseState.Test(1));
    // The press lies on the cursor itself, so the chart takes hold of the cursor, which is drag
    // mode 1.
    EXPECT_EQ(Chart.DragMode, 1);
    // Installed after the press, so that it counts the paints of the moves and not those before.
    PaintRecorder painted(Image());
    // Four equal steps of 15 pixels right and 10 up, from (15, -10) to (60, -40), so that there
    // are positions in between which could leave a trail.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(Image(), start + (end - start) * step / 4);
    EXPECT_EQ(f.StatusText().rfind(" Cursor: DB ", 0), 0u) << f.StatusText();
    // The moved cursor is on the screen, not only in the bitmap.
    QApplication::processEvents();
    EXPECT_GT(painted.Paints(), 0);
    QTest::mouseRelease(Image(), Qt::LeftButton, Qt::NoModifier, end);

    EXPECT_EQ(Draw2D.MouseState.Word, 0);
    FloatPoint expected;
    Draw2D.DeviceToWorld(expected, end.x(), end.y());
    EXPECT_FLOAT_EQ(Chart.CursorPoint.x, expected.x);
    EXPECT_GT(Chart.CursorPoint.x, before.x);
    EXPECT_GT(Chart.CursorPoint.y, before.y);
    // The grid and the comfort record follow the cursor.
    char db[32];
    // clang-format off
    std::snprintf(db, sizeof db, "%0.1f \xB0" "C", CursorState.DryBulb);
    // clang-format on
    EXPECT_EQ(Cell(1), Text(db));
    EXPECT_FLOAT_EQ(ComfortData.AirTemp, static_cast<float>(CursorState.DryBulb));
    // Everything drawn in XOR during the drag has been taken away again.
    const QImage dragged = Bitmap();
    // The dragged image was copied before this call, because FreshRedraw draws over the same
    // bitmap. An XOR figure drawn an odd number of times would still be in the copy and make the
    // images differ.
    EXPECT_TRUE(dragged == FreshRedraw());
}

// A cursor drag with a full picture drawn in its middle, or away from a node
// whose number the full picture drew over the cursor: the chart left behind
// is the one a full picture of the same state draws.
TEST_F(MainFormTest, ACursorDragLeavesTheChartOfAFullPicture) {
    struct Case {
        const char* name;
        bool nodeAtTheCursor;         // added with the Insert key before the drag
        void (*midway)(TMainForm& f); // draws a full picture, or nullptr
    };
    const Case cases[] = {
        {"WindowResized", false, [](TMainForm& f) { f.resize(f.width() + 40, f.height() + 30); }},
        {"KeyReleasedWhileNodesExist", true,
         [](TMainForm& f) { QTest::keyClick(f.HiddenText, Qt::Key_F5); }},
        {"AwayFromTheInsertedNode", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InitChartUnit();
        TMainForm& f = CreateShown();
        ASSERT_EQ(f.focusWidget(), f.HiddenText);
        if (c.nodeAtTheCursor) Key(Qt::Key_Insert);
        ASSERT_EQ(Chart.Nodes.Count, c.nodeAtTheCursor ? 1 : 0);
        QApplication::processEvents();

        QPoint at = DeviceOf(Chart.CursorPoint);
        QTest::mousePress(Image(), Qt::LeftButton, Qt::NoModifier, at);
        ASSERT_EQ(Chart.DragMode, 1);
        QTest::mouseMove(Image(), at + QPoint(20, -12));
        if (c.midway) {
            CountRedraws();
            c.midway(f);
            QApplication::processEvents();
            EXPECT_GT(Redraws(), 0);
        }
        at = DeviceOf(Chart.CursorPoint);
        for (int step = 1; step <= 3; ++step)
            QTest::mouseMove(Image(), at + QPoint(9 * step, -6 * step));
        if (c.midway) {
            // The steps after the full picture erased exactly what it drew.
            const QImage dragged = Bitmap();
            EXPECT_TRUE(dragged == FreshRedraw()) << "while dragging";
        }
        QTest::mouseRelease(Image(), Qt::LeftButton, Qt::NoModifier, at + QPoint(27, -18));
        const QImage released = Bitmap();
        EXPECT_TRUE(released == FreshRedraw()) << "after the release";
        form_.reset();
    }
}

TEST_F(MainFormTest, RightDragMovesTheViewAndOpensNoMenu) {
    TMainForm& f = CreateShown();
    const FloatPoint offset = Draw2D.Offset;
    const FloatPoint cursor = Chart.CursorPoint;
    const QPoint start(200, 150);
    CountRedraws();
    QTest::mousePress(Image(), Qt::RightButton, Qt::NoModifier, start);
    EXPECT_TRUE(Draw2D.MouseState.Test(2));
    QTest::mouseMove(Image(), start + QPoint(15, 10));
    QTest::mouseMove(Image(), start + QPoint(30, 20));
    // The moves show the fast outline only.
    EXPECT_EQ(Redraws(), 0);
    QTest::mouseRelease(Image(), Qt::RightButton, Qt::NoModifier, start + QPoint(30, 20));

    // The offset counts device pixels with y upwards: a drag of 30 right and 20 down adds 30 to x
    // and takes 20 from y.
    EXPECT_FLOAT_EQ(Draw2D.Offset.x, offset.x + 30);
    EXPECT_FLOAT_EQ(Draw2D.Offset.y, offset.y - 20);
    EXPECT_EQ(Redraws(), 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(Draw2D.MouseState.Word, 0);
    EXPECT_FLOAT_EQ(Chart.CursorPoint.x, cursor.x);
    EXPECT_FLOAT_EQ(Chart.CursorPoint.y, cursor.y);
    EXPECT_TRUE(Bitmap() == FreshRedraw());
    EXPECT_EQ(f.focusWidget(), f.HiddenText);
}

TEST_F(MainFormTest, ShiftRightDragZooms) {
    CreateShown();
    const FloatPoint scale = Draw2D.Scale;
    // Shift is given twice, as a held key and as the modifier of the mouse events, because a real
    // Shift press would show in both.
    SetHeldKeysForTest({VK_SHIFT});
    QTest::mousePress(Image(), Qt::RightButton, Qt::ShiftModifier, QPoint(200, 150));
    QTest::mouseMove(Image(), QPoint(180, 150));
    QTest::mouseRelease(Image(), Qt::RightButton, Qt::ShiftModifier, QPoint(180, 150));
    EXPECT_GT(Draw2D.Scale.x, scale.x);
}

// A right click that does not move the view asks the chart what lies under
// the pointer, makes a node found there current, and opens the node menu on
// a node, the chart menu anywhere else.
TEST_F(MainFormTest, RightClickWithoutMovingHitTests) {
    struct Case {
        const char* name;
        FloatPoint at;
        int dragMode;
        int current;
        bool nodeMenu;
    };
    // Adding two nodes leaves the second, index 1, current. The click on the first node therefore
    // has to change it to 0, while the other two clicks leave it at 1.
    const Case cases[] = {
        {"cursor", FloatPoint(25.0f, 10.031f), 1, 1, false},
        {"first node", FloatPoint(10.0f, 5.0f), 3, 0, true},
        {"empty chart", FloatPoint(40.0f, 3.0f), 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InitChartUnit();
        CreateShown();
        Chart.Nodes.AddAt(FloatPoint(10.0f, 5.0f));
        Chart.Nodes.AddAt(FloatPoint(30.0f, 20.0f));
        Draw2D.Redraw(1);
        const FloatPoint cursor = Chart.CursorPoint;
        const QPoint p = DeviceOf(c.at);
        QTest::mousePress(Image(), Qt::RightButton, Qt::NoModifier, p);
        // The release is on the same pixel as the press, so the view has not moved and this counts
        // as a click and not as a drag.
        QTest::mouseRelease(Image(), Qt::RightButton, Qt::NoModifier, p);
        EXPECT_EQ(Chart.DragMode, c.dragMode);
        EXPECT_EQ(Chart.Nodes.Current, c.current);
        EXPECT_FLOAT_EQ(Chart.CursorPoint.x, cursor.x);
        EXPECT_EQ(Draw2D.MouseState.Word, 0);
        QMenu* menu = c.nodeMenu ? form_->PtsMenu : form_->NodesMenu;
        // The menu has to open without waiting inside the release event, or the test would not get
        // here while it is open.
        EXPECT_EQ(QApplication::activePopupWidget(), menu);
        menu->close();
        form_.reset();
    }
}

TEST_F(MainFormTest, EscGivesTheChartTheKeyboardAndArrowsMoveTheCursorOnlyThen) {
    TMainForm& f = CreateShown();
    const float x = Chart.CursorPoint.x;
    f.DisplayGrid->setFocus();
    Key(Qt::Key_Right);
    // While the grid has the focus, Right belongs to the grid and must not move the cursor.
    EXPECT_FLOAT_EQ(Chart.CursorPoint.x, x);
    Key(Qt::Key_Escape);
    EXPECT_EQ(f.focusWidget(), f.HiddenText);
    Key(Qt::Key_Right);
    EXPECT_FLOAT_EQ(Chart.CursorPoint.x, x + 1.0f);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    // A plain arrow moves by 1 and one with Shift by 0.1, so the cursor ends 0.9 to the right of
    // where it began.
    EXPECT_FLOAT_EQ(Chart.CursorPoint.x, x + 1.0f - 0.1f);
    EXPECT_EQ(f.StatusText().rfind(" Cursor: DB ", 0), 0u) << f.StatusText();
}

TEST_F(MainFormTest, CtrlKeysGoToTheViewAndTabToFocusNavigation) {
    TMainForm& f = CreateShown();
    const FloatPoint scale = Draw2D.Scale;
    const FloatPoint cursor = Chart.CursorPoint;
    Key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_GT(Draw2D.Scale.x, scale.x);
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(Draw2D.Scale.x, scale.x);
    Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(Chart.CursorPoint.y, cursor.y);

    // With nodes, Tab would step the current node if the chart saw it.
    Chart.Nodes.AddAt(FloatPoint(10.0f, 5.0f));
    Chart.Nodes.AddAt(FloatPoint(30.0f, 20.0f));
    Chart.Nodes.Current = 0;
    Key(Qt::Key_Tab);
    EXPECT_EQ(f.focusWidget(), f.DisplayGrid);
    EXPECT_EQ(Chart.Nodes.Current, 0);
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift still set.
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.focusWidget(), f.HiddenText);
    EXPECT_EQ(Chart.Nodes.Current, 0);
}

// The zoom keys of the main block zoom whether Shift is held or not, through
// the chart's keys or, with Ctrl, the view's: Shift changes the character of
// the minus key ("_") as it does that of "=" ("+"), not the key.
TEST_F(MainFormTest, ZoomKeysZoomWithShiftHeld) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool zoomsIn;
    };
    const Case cases[] = {
        {"minus", Qt::Key_Minus, Qt::NoModifier, false},
        {"Shift+minus", Qt::Key_Underscore, Qt::ShiftModifier, false},
        {"Ctrl+Shift+minus", Qt::Key_Underscore, Qt::ControlModifier | Qt::ShiftModifier, false},
        {"equals", Qt::Key_Equal, Qt::NoModifier, true},
        {"Shift+equals", Qt::Key_Plus, Qt::ShiftModifier, true},
        {"Ctrl+Shift+equals", Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, true},
    };
    TMainForm& f = CreateShown();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Returns to the fitted scale, so that the zooms do not add up and each case compares with
        // the same start.
        f.FitButtonClick();
        const float fitted = Draw2D.Scale.x;
        Key(c.key, c.mods);
        if (c.zoomsIn)
            EXPECT_GT(Draw2D.Scale.x, fitted);
        else
            EXPECT_LT(Draw2D.Scale.x, fitted);
    }
}

TEST_F(MainFormTest, WithNodesEveryKeyReleaseRedraws) {
    struct Case {
        int nodes;
        int redraws;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}}) {
        SCOPED_TRACE(c.nodes);
        InitChartUnit();
        TMainForm& f = CreateShown();
        for (int i = 0; i < c.nodes; ++i)
            Chart.Nodes.AddAt(FloatPoint(10.0f + i, 5.0f));
        // A key that the grid does not use, pressed while the grid has it.
        f.DisplayGrid->setFocus();
        CountRedraws();
        Key(Qt::Key_F5);
        // A key click is a press and a release. With one node exactly one redraw comes out, so the
        // press adds none.
        EXPECT_EQ(Redraws(), c.redraws);
        form_.reset();
    }
}

TEST_F(MainFormTest, EnterInTheGridMovesTheCursorToTheSelectedValue) {
    // expectedY turns the number shown in the row into the moisture that the cursor should get.
    // The cases supply lambdas without captures, which convert to a plain function pointer.
    struct Case {
        int row;
        float (*expectedY)(double shown);
    };
    const Case cases[] = {
        {6, [](double vp) { return static_cast<float>(6.25 * vp); }},
        {7, [](double dp) { return CursorState.MoistureFromDewPoint(dp); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        InitChartUnit();
        TMainForm& f = CreateShown();
        // atof stops at the first character that does not belong to the number, so the unit after
        // it is ignored. The expected position is thus the rounded one on display and not the
        // exact state.
        const float x = static_cast<float>(std::atof(f.DisplayGrid->Cell(1, 1).c_str()));
        // Read before Enter, because the redraw that follows fills the grid with new values.
        const double shown = std::atof(f.DisplayGrid->Cell(1, c.row).c_str());
        f.DisplayGrid->setFocus();
        ClickRow(c.row);
        // The click on the row causes a redraw of its own for the overlay, so counting begins
        // after it.
        CountRedraws();
        Key(Qt::Key_Return);
        EXPECT_FLOAT_EQ(Chart.CursorPoint.x, x);
        EXPECT_FLOAT_EQ(Chart.CursorPoint.y, c.expectedY(shown));
        EXPECT_EQ(Chart.DragMode, 1);
        EXPECT_EQ(Redraws(), 1);
        form_.reset();
    }
}

TEST_F(MainFormTest, EnterOnTheRelativeTextsReadsThemAsZero) {
    TMainForm& f = CreateShown();
    Chart.SetRelativeMode(1);
    Draw2D.Redraw(1);
    ASSERT_EQ(f.DisplayGrid->Cell(1, 0), "From : To");
    f.DisplayGrid->setFocus();
    Key(Qt::Key_Return);
    // The relative texts begin with a bracket, as in "[25.0 : 20.0]", so reading a number from
    // their start finds none and yields 0.
    EXPECT_FLOAT_EQ(Chart.CursorPoint.x, 0.0f);
    EXPECT_FLOAT_EQ(Chart.CursorPoint.y, 0.0f);
}

TEST_F(MainFormTest, FillsWriteTheirFormats) {
    TMainForm& f = Create();
    PsychroState cursor;
    cursor.Set(25.0, 10.0);
    PsychroState arrow;
    arrow.Set(20.0, static_cast<double>(7.34f));
    const float pmv = ComfortData.PMV;

    // (20 + 0.4854368 x 7.34 + 270.5) / 350 = 0.84018 m3/kg.
    f.ShowNodeData(&Chart, 0, 20.0f, 7.34f);
    EXPECT_EQ(f.DisplayGrid->Cell(1, 0), "Node 1");
    EXPECT_EQ(f.DisplayGrid->Cell(1, 4), "0.8402 m\xB3/kg");
    // The same cell in the other encoding: the superscript three is the byte B3 in Windows-1252
    // and U+00B3 in Qt's text.
    EXPECT_EQ(Cell(4).right(5), QString::fromUtf8("m\u00B3/kg"));
    // Filling the grid with a node leaves the comfort results alone; those follow the cursor.
    EXPECT_FLOAT_EQ(ComfortData.PMV, pmv);

    f.ShowRelativeData(&Chart, cursor, arrow);
    EXPECT_EQ(f.DisplayGrid->Cell(1, 0), "From : To");
    // clang-format off
    EXPECT_EQ(f.DisplayGrid->Cell(1, 1), "[25.0 : 20.0] \xB0" "C");
    // clang-format on
    // 49.841 % and 49.997 %; 7.34 - 10 g/kg; wet bulbs 17.829 and 13.758.
    EXPECT_EQ(f.DisplayGrid->Cell(1, 2), "[49.8 : 50.0] %");
    // Dry bulb and relative humidity show both values, but moisture and wet bulb show the
    // difference, arrow minus cursor.
    EXPECT_EQ(f.DisplayGrid->Cell(1, 3), "[-2.66] g/kg");
    // clang-format off
    EXPECT_EQ(f.DisplayGrid->Cell(1, 8), "[-4.1] \xB0" "C");
    // clang-format on
    EXPECT_FLOAT_EQ(ComfortData.AirTemp, 25.0f);

    PsychroState sixty;
    sixty.Set(25.0, PsychroState().MoistureFromRH(25.0, 60.0));
    f.ShowCursorData(&Chart, sixty);
    EXPECT_EQ(f.DisplayGrid->Cell(1, 0), "Cursor");
    EXPECT_EQ(f.DisplayGrid->Cell(1, 2), "60.0 %");
    EXPECT_NE(ComfortData.PMV, pmv);
}

TEST_F(MainFormTest, ARowClickShowsItsOverlayUntilTheTimerRestoresTheSavedOne) {
    TMainForm& f = CreateShown();
    // An overlay chosen before (from the menu, once there is one) is shown.
    Chart.SetHighlight(3);
    Draw2D.Redraw(1);
    ASSERT_EQ(Chart.GetHighlight(), 3);

    // The row already selected: nothing.
    ClickRow(1);
    EXPECT_FALSE(f.TimerHilite->isActive());
    // The fixed column takes no click.
    const QRect label = f.DisplayGrid->visualRect(f.DisplayGrid->model()->index(2, 0));
    QTest::mouseClick(f.DisplayGrid->viewport(), Qt::LeftButton, Qt::NoModifier, label.center());
    EXPECT_EQ(f.DisplayGrid->Row(), 1);
    EXPECT_FALSE(f.TimerHilite->isActive());

    CountRedraws();
    ClickRow(2); // relative humidity
    EXPECT_EQ(Chart.HighlightRequest, 4);
    EXPECT_EQ(Chart.GetHighlight(), 4);
    EXPECT_EQ(f.SavedHighlight, 3);
    EXPECT_EQ(f.LastGridRow, 2);
    EXPECT_TRUE(f.TimerHilite->isActive());
    EXPECT_EQ(Redraws(), 1);
    // Arrow keys in the grid are row changes too; the running timer is not
    // restarted, and the overlay to come back stays the one shown before
    // the first row change.
    Key(Qt::Key_Down);
    EXPECT_EQ(f.DisplayGrid->Row(), 3);
    EXPECT_EQ(Chart.GetHighlight(), 3);
    EXPECT_EQ(f.SavedHighlight, 3);
    EXPECT_TRUE(f.TimerHilite->isActive());

    FireOverlayTimer();
    EXPECT_FALSE(f.TimerHilite->isActive());
    EXPECT_EQ(Chart.HighlightRequest, 3);
    EXPECT_EQ(Chart.GetHighlight(), 3);
    EXPECT_EQ(Redraws(), 3);
}

TEST_F(MainFormTest, GraphDataHeaderTogglesTheSection) {
    TMainForm& f = CreateShown();
    f.ButtonGraph->click();
    EXPECT_TRUE(f.DisplayGrid->isHidden());
    EXPECT_TRUE(TMainForm::IsSectionClosed(f.PanelGraph));
    EXPECT_EQ(f.ButtonGraph->CaptionColor(), clWhite);
    f.ButtonGraph->click();
    EXPECT_FALSE(f.DisplayGrid->isHidden());
    EXPECT_FALSE(TMainForm::IsSectionClosed(f.PanelGraph));
    EXPECT_EQ(f.ButtonGraph->CaptionColor(), clMaroon);
}

// A window too short for both the grid and the comfort inputs keeps one.
TEST_F(MainFormTest, OpeningGraphDataInAShortWindowClosesHumanComfort) {
    struct Case {
        int height;
        bool ctrl;
        bool comfortStaysOpen;
    };
    // 632 is the least height that keeps both sections open; 631 closes HUMAN COMFORT unless Ctrl
    // is held.
    for (const Case c : {Case{631, false, false}, Case{631, true, true}, Case{632, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.height << (c.ctrl ? " with Ctrl" : ""));
        InitChartUnit();
        TMainForm& f = CreateShown();
        // resize sets the inner size, while the case gives the outer height, so the frame is taken
        // off: with a frame of 30 pixels, 631 becomes 601.
        f.resize(700, c.height - (f.frameGeometry().height() - f.height()));
        ASSERT_EQ(f.frameGeometry().height(), c.height);
        f.ButtonGraph->click();
        // HUMAN COMFORT is opened with Ctrl held and then checked, so that it is open at the start
        // of the case whatever the height. The later click on GRAPH DATA is the one under test.
        SetHeldKeysForTest({VK_CONTROL});
        f.ButtonComfortClick();
        ASSERT_FALSE(TMainForm::IsSectionClosed(f.PanelHuman));
        if (c.ctrl)
            SetHeldKeysForTest({VK_CONTROL});
        else
            ClearHeldKeysForTest();
        f.ButtonGraph->click();
        EXPECT_FALSE(TMainForm::IsSectionClosed(f.PanelGraph));
        EXPECT_EQ(!TMainForm::IsSectionClosed(f.PanelHuman), c.comfortStaysOpen);
        EXPECT_EQ(!f.PanelComfort->isHidden(), c.comfortStaysOpen);
        // The held keys do not belong to the window, so left set they would outlive it and reach
        // the next case.
        ClearHeldKeysForTest();
        form_.reset();
    }
}

} // namespace
