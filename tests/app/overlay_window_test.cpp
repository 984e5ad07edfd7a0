// The teaching overlays in the main window: what a data-grid row click and
// the arrow keys show on the chart image and in the status bar.

#include <gtest/gtest.h>

#include <QActionGroup>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <string>

#include "app/main_form.h"
#include "app/string_grid.h"
#include "chart/highlight_texts.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "platform/keys.h"
#include "tests/app/window_fixture.h"

namespace {

// Pixels of the overlays' yellow in the chart image.
int YellowPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFF00) ++n;
    return n;
}

class OverlayWindow : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        Create();
        ASSERT_TRUE(Show());
        CountRedraws();
    }
};

TEST_F(OverlayWindow, ARowClickShowsItsOverlayFor750MsThenTheChartAsBefore) {
    TMainForm& f = *form_;
    ASSERT_EQ(YellowPixels(Bitmap()), 0);
    ClickRow(7); // dew point and condensation
    EXPECT_EQ(Chart.GetHighlight(), 9);
    EXPECT_GT(YellowPixels(Bitmap()), 200);
    EXPECT_EQ(f.StatusText(), HighlightTexts[9]);

    FireOverlayTimer();
    EXPECT_FALSE(form_->TimerHilite->isActive());
    EXPECT_EQ(Chart.GetHighlight(), 0);
    EXPECT_EQ(YellowPixels(Bitmap()), 0);
    EXPECT_EQ(f.StatusText(), "");
}

// The row of the overlay chosen before switches it off for the moment.
TEST_F(OverlayWindow, TheRowOfTheOverlayShownSwitchesItOffUntilTheTimerBringsItBack) {
    TMainForm& f = *form_;
    Chart.SetHighlight(3); // as the menu asks
    Draw2D.Redraw(1);
    const int shown = YellowPixels(Bitmap());
    ASSERT_GT(shown, 0);

    ClickRow(3); // absolute humidity
    EXPECT_EQ(Chart.GetHighlight(), 0);
    EXPECT_EQ(YellowPixels(Bitmap()), 0);
    EXPECT_EQ(f.StatusText(), "");

    FireOverlayTimer();
    EXPECT_FALSE(form_->TimerHilite->isActive());
    EXPECT_EQ(Chart.GetHighlight(), 3);
    EXPECT_EQ(YellowPixels(Bitmap()), shown);
    EXPECT_EQ(f.StatusText(), HighlightTexts[3]);
}

// Quick row changes one after the other: the grid's first row change starts
// the timer, the second shows its row's overlay in place of the first's, and
// the timer brings back the chart as it was before the first.
TEST_F(OverlayWindow, QuickRowChangesEndOnTheChartAsBeforeTheFirst) {
    TMainForm& f = *form_;
    struct Case {
        const char* Name;
        int Before; // the overlay shown before, as the menu asks for it
    };
    // Rows 2 and 3 are relative and absolute humidity (overlays 4 and 3).
    const Case cases[] = {{"no overlay", 0},
                          {"the second row's overlay", 3},
                          {"the first row's overlay", 4},
                          {"another overlay", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Back on the first row, with no overlay to come back.
        f.DisplayGrid->SelectCell(1, 1);
        if (f.TimerHilite->isActive()) QMetaObject::invokeMethod(f.TimerHilite, "timeout");
        ASSERT_EQ(f.LastGridRow, 1);
        if (Chart.GetHighlight() != c.Before) Chart.SetHighlight(c.Before);
        Draw2D.Redraw(1);
        ASSERT_EQ(Chart.GetHighlight(), c.Before);
        const QImage before = Bitmap();
        const std::string status = f.StatusText();
        f.DisplayGrid->setFocus();

        QTest::keyClick(f.DisplayGrid, Qt::Key_Down);
        QTest::keyClick(f.DisplayGrid, Qt::Key_Down);
        ASSERT_EQ(f.DisplayGrid->Row(), 3);
        FireOverlayTimer();

        EXPECT_FALSE(f.TimerHilite->isActive());
        EXPECT_EQ(Chart.GetHighlight(), c.Before);
        EXPECT_TRUE(Bitmap() == before);
        EXPECT_EQ(f.StatusText(), status);
        // The menu checks the overlay the chart shows again.
        f.HighlightMenu->popup(QPoint(100, 100));
        for (QAction* item : f.HighlightGroup->actions())
            EXPECT_EQ(item->isChecked(), TagOf(item) == c.Before)
                << item->objectName().toStdString();
        f.HighlightMenu->close();
    }
}

// A row whose overlay changes the lines the chart shows leaves them changed.
TEST_F(OverlayWindow, TheEnthalpyRowLeavesEnthalpyLinesBehind) {
    ClickRow(5);
    EXPECT_EQ(Chart.GetHighlight(), 7);
    EXPECT_EQ(Chart.ShowEnthalpy, 1);
    FireOverlayTimer();
    EXPECT_FALSE(form_->TimerHilite->isActive());
    EXPECT_EQ(Chart.GetHighlight(), 0);
    EXPECT_EQ(Chart.ShowEnthalpy, 1);
}

// An arrow key moves the cursor in XOR alone; the diagram built around it
// follows when the key is released.
TEST_F(OverlayWindow, ADiagramFollowsTheCursorMovedByArrowKeys) {
    TMainForm& f = *form_;
    ASSERT_EQ(f.focusWidget(), f.HiddenText);
    const float x = Chart.CursorPoint.x;
    for (int overlay : {0, 10}) {
        SCOPED_TRACE(overlay);
        if (overlay) Chart.SetHighlight(overlay);
        Draw2D.Redraw(1);
        CountRedraws();
        QTest::keyPress(f.HiddenText, Qt::Key_Right);
        EXPECT_EQ(Redraws(), 0);
        QTest::keyRelease(f.HiddenText, Qt::Key_Right);
        EXPECT_EQ(Redraws(), overlay ? 1 : 0);
        const QImage moved = Bitmap();
        Draw2D.Redraw(1);
        EXPECT_TRUE(moved == Bitmap());
    }
    EXPECT_FLOAT_EQ(Chart.CursorPoint.x, x + 2.0f);
}

} // namespace
