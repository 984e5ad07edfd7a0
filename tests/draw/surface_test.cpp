/*
 * Checks the mapping between world coordinates and device pixels in Draw2DClass, along with its
 * snapping, ranges, attachment to an image and redraw hook, and the small FlagWord helper. Most
 * mapping tests follow one order: fix the text measures, set the canvas, ranges and margins, then
 * call Fit, which derives Scale and Offset from them for WorldToDevice and DeviceToWorld to use.
 * Margins count in text widths and heights, so the expected pixel numbers hold only for the text
 * size that the test has set.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <cmath>

#include "draw/draw2d.h"
#include "platform/image.h"

namespace {

// Text measures fixed for one test, whatever fonts the machine has.
class FixedTextMetrics {
  public:
    // The override outlives the call and applies beyond one surface, so the destructor ends it by
    // passing zeros; otherwise later tests would inherit this size.
    FixedTextMetrics(float width, float height) { OverrideTextMetricsForTest(width, height); }
    ~FixedTextMetrics() { OverrideTextMetricsForTest(0, 0); }
};

// The chart's view set-up on a 515 x 397 device with "W" measuring 10 x 10.
struct FittedSurface {
    // Must stay the first member: it is then in force before the constructor body calls Fit, which
    // measures text.
    FixedTextMetrics metrics{10, 10};
    TCanvas canvas;
    Draw2DClass s;
    FittedSurface() {
        s.Canvas = &canvas;
        s.SetXRange(0, 50);
        s.SetYRange(0, 38);
        s.SetMargins(0, 1.5f, 0.5f, 1.1f);
        s.Fit(0.95f, 515, 397);
    }
};

// Change takes a flag and whether to set or clear it, and returns the new state of that flag, not
// the whole word. Clearing flag 1 in a word of 3 returns 0 although the word is still 2.
TEST(FlagWord, ChangeSetsAndClearsOneFlag) {
    FlagWord w;
    EXPECT_EQ(w.Word, 0);
    EXPECT_EQ(w.Change(2, 1), 1);
    EXPECT_EQ(w.Word, 2);
    EXPECT_TRUE(w.Test(2));
    EXPECT_FALSE(w.Test(1));
    EXPECT_EQ(w.Change(2, 0), 0);
    EXPECT_EQ(w.Word, 0);
    EXPECT_EQ(w.Change(1, 0), 0);
    EXPECT_EQ(w.Word, 0);
    w.Assign(3);
    EXPECT_EQ(w.Change(1, 0), 0);
    EXPECT_EQ(w.Word, 2);
}

// Looks at the shared global, so it relies on no earlier test in the process having changed it.
// The other tests here work on their own Draw2DClass.
TEST(Draw2D, GlobalHoldsItsDefaultsFromTheStart) {
    const Draw2DClass& s = Draw2D;
    EXPECT_EQ(s.Width, 1);
    EXPECT_EQ(s.Height, 1);
    EXPECT_EQ(s.MarginTop + s.MarginBottom + s.MarginLeft + s.MarginRight, 0.0f);
    EXPECT_EQ(s.LastMouse.x, 0);
    EXPECT_EQ(s.MouseState.Word, 0);
    EXPECT_EQ(s.ViewMoved, 0);
    EXPECT_EQ(s.OutputToMetafile, 0);
    EXPECT_EQ(s.Canvas, nullptr);
    EXPECT_EQ(s.Image, nullptr);
    EXPECT_EQ(s.MetafileCanvas, nullptr);
    EXPECT_EQ(s.SnapStep.x, 1.0f);
    EXPECT_EQ(s.GridStep.y, 1000.0f);
    EXPECT_EQ(s.WorldMax.x, 8000.0f);
    EXPECT_EQ(s.WorldMax.y, 8000.0f);
    EXPECT_EQ(s.WorldMin.x, 0.0f);
    EXPECT_EQ(s.Scale.y, 1.0f);
    EXPECT_EQ(s.FillFraction, 0.95f);
    EXPECT_EQ(s.MarkerSize, 4.0f);
}

// Across, the right margin takes 1.5 x 10 pixels and leaves 500; 500 x 0.95 / 50 gives the scale
// 9.5. The window is then 475 wide, and half of the 25 spare pixels, cut to a whole number, is the
// offset 12. Below, 11 pixels of margin and 9.5 of spare height give 20. World point (25, 10)
// lands at x = 12 + 237.5 and, as y runs upwards in the world, at y = 397 - 20 - 95 = 282.
TEST(Draw2D, FitCentresTheWorldWindowInsideTheMargins) {
    FittedSurface f;
    EXPECT_EQ(f.s.Width, 515);
    EXPECT_EQ(f.s.Height, 397);
    // availH is 380, not 381: 397 - 10 x 1.6f lies just below 381.
    EXPECT_EQ(f.s.Scale.x, 9.5f);
    EXPECT_EQ(f.s.Scale.y, 9.5f);
    EXPECT_EQ(f.s.Offset.x, 12.0f);
    EXPECT_EQ(f.s.Offset.y, 20.0f);
    // 3944 is 50 x 50 + 38 x 38, so the marker size follows the diagonal of the world window, not
    // the device.
    EXPECT_EQ(f.s.MarkerSize, static_cast<float>(0.005 * std::sqrt(3944.0)));
    EXPECT_EQ(f.s.FillFraction, 0.95f);
    FloatPoint d;
    f.s.WorldToDevice(d, FloatPoint(25, 10));
    EXPECT_EQ(d.x, 249.5f);
    EXPECT_EQ(d.y, 282.0f);
}

TEST(Draw2D, DeviceToWorldSnaps) {
    struct Case {
        float snap;
        int x, y;
        float minX, maxX, minY, maxY;
    };
    // Pixel 255 is (255 - 12) / 9.5 = 25.58 in the world and snaps to 25.5 at a step of 0.5.
    // Snapped results are exact, so their lower and upper bounds are equal; only the unsnapped row
    // needs a span.
    const Case cases[] = {
        {0.5f, 255, 281, 25.5f, 25.5f, 10.0f, 10.0f},
        {0.5f, 250, 282, 25.0f, 25.0f, 10.0f, 10.0f},
        {0.0f, 255, 281, 25.5f, 25.75f, 10.0f, 10.25f}, // unsnapped
        {1.0f, 12, 377, 0.0f, 0.0f, 0.0f, 0.0f},        // the window's corner
        {1.0f, 0, 396, -1.0f, -1.0f, -2.0f, -2.0f},     // outside the window: not clamped
    };
    FittedSurface f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixel " << c.x << ", " << c.y << " snap " << c.snap);
        f.s.SetSnapStep(c.snap, c.snap);
        FloatPoint p;
        f.s.DeviceToWorld(p, c.x, c.y);
        EXPECT_GE(p.x, c.minX);
        EXPECT_LE(p.x, c.maxX);
        EXPECT_GE(p.y, c.minY);
        EXPECT_LE(p.y, c.maxY);
    }
}

TEST(Draw2D, SnapPointRoundsHalvesAwayFromZero) {
    struct Case {
        float step, value, expected;
    };
    // Steps of zero, below zero or as tiny as 1e-6 leave the value alone. Otherwise the value is
    // rounded to a multiple of the step: 12.4 / 5 = 2.48 becomes 2 steps, so 10.
    const Case cases[] = {
        {1, 2.5f, 3},
        {1, -2.5f, -3},
        {1, 2.49f, 2},
        {1, -2.49f, -2},
        {0.5f, 0.25f, 0.5f},
        {0.5f, -0.25f, -0.5f},
        {0.5f, 0.24f, 0},
        {5, 12.4f, 10},
        {0, 2.37f, 2.37f},
        {1e-6f, 2.37f, 2.37f},
        {-1, 2.37f, 2.37f},
        // Just below zero: zero itself, which must not be a negative zero.
        {0.1f, -0.04f, 0},
        {1, -0.4f, 0},
        {0, -0.0f, 0},
    };
    Draw2DClass s;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " value " << c.value);
        s.SetSnapStep(c.step, c.step);
        FloatPoint p(c.value, c.value);
        s.SnapPoint(p);
        EXPECT_EQ(p.x, c.expected);
        EXPECT_EQ(p.y, c.expected);
        // Negative zero compares equal to zero, so EXPECT_EQ alone would let it through; only the
        // sign bit tells them apart.
        EXPECT_EQ(std::signbit(p.x), std::signbit(c.expected));
        EXPECT_EQ(std::signbit(p.y), std::signbit(c.expected));
    }
}

TEST(Draw2D, RangesTakeEitherOrderAndRefuseAnEqualPair) {
    struct Case {
        float a, b, min, max;
    };
    const Case cases[] = {{0, 50, 0, 50}, {50, 0, 0, 50}, {20, 20, -3, 7}, {-10, -20, -20, -10}};
    for (const Case& c : cases) {
        Draw2DClass s;
        // A known range is set first so that the refused pair 20, 20 can be seen to leave it
        // standing.
        s.SetXRange(-3, 7);
        s.SetYRange(-3, 7);
        s.SetXRange(c.a, c.b);
        s.SetYRange(c.a, c.b);
        EXPECT_EQ(s.WorldMin.x, c.min);
        EXPECT_EQ(s.WorldMax.x, c.max);
        EXPECT_EQ(s.WorldMin.y, c.min);
        EXPECT_EQ(s.WorldMax.y, c.max);
    }
}

TEST(Draw2D, FitWithoutCanvasMeasuresTextAs5By8) {
    Draw2DClass s;
    EXPECT_EQ(s.TextWidthOf("W"), 5.0f);
    EXPECT_EQ(s.TextHeightOf("W"), 8.0f);
    s.SetXRange(0, 10);
    s.SetYRange(0, 10);
    // With the fallback size of 5 by 8 these are 2 x 5 and 5 x 8 pixels. Both directions then have
    // 100 pixels left for 10 units, and a fill of 1 leaves no spare space, so the offsets equal
    // the margins.
    s.SetMargins(2, 0, 0, 5); // 10 pixels left, 40 below
    s.Fit(1.0f, 110, 140);
    EXPECT_EQ(s.Scale.x, 10.0f);
    EXPECT_EQ(s.Scale.y, 10.0f);
    EXPECT_EQ(s.Offset.x, 10.0f);
    EXPECT_EQ(s.Offset.y, 40.0f);
}

TEST(Draw2D, FitKeepsTheScalePositive) {
    struct Case {
        const char* name;
        float xMax;
        int w, h;
        float fill;
        float scaleX; // 0: only positive is asked
    };
    // The second device is used up by its margins: 15 pixels across and 16 down. The empty range
    // and the zero fill must fall back to a scale of exactly 1.
    const Case cases[] = {
        {"empty x range", 0, 515, 397, 0.95f, 1.0f},
        {"device no larger than its margins", 50, 15, 16, 0.95f, 0},
        {"device of no size", 50, 0, 0, 0.95f, 0},
        {"fill of zero", 50, 515, 397, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedTextMetrics metrics(10, 10);
        TCanvas canvas;
        Draw2DClass s;
        s.Canvas = &canvas;
        // Assigned directly because SetXRange refuses an equal pair and would never let the empty
        // range reach Fit.
        s.WorldMax = FloatPoint(c.xMax, 38);
        s.WorldMin = FloatPoint(0, 0);
        s.SetMargins(0, 1.5f, 0.5f, 1.1f);
        s.Fit(c.fill, c.w, c.h);
        EXPECT_GT(s.Scale.x, 0.0f);
        EXPECT_GT(s.Scale.y, 0.0f);
        if (c.scaleX != 0) {
            EXPECT_EQ(s.Scale.x, c.scaleX);
        }
        FloatPoint p;
        // Mapping back divides by the scale, so a scale of zero would show here as an infinite or
        // undefined coordinate.
        s.DeviceToWorld(p, 7, 7);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
}

TEST(Draw2D, AttachFollowsTheImage) {
    TImage image;
    image.Widget()->resize(320, 200);
    TCanvas other;
    Draw2DClass s;
    s.Canvas = &other;
    // A null canvas means keep the present one. The image's bitmap is also brought to the widget's
    // size, as the checks below show.
    s.Attach(nullptr, &image); // keeps the canvas, takes the image and its size
    EXPECT_EQ(s.Canvas, &other);
    EXPECT_EQ(s.Image, &image);
    EXPECT_EQ(s.Width, 320);
    EXPECT_EQ(s.Height, 200);
    EXPECT_EQ(image.BitmapWidth(), 320);
    EXPECT_EQ(image.BitmapHeight(), 200);

    // The widget shrinks first, so a size wrongly taken from it would read 100 x 50 instead of the
    // kept 320 x 200.
    image.Widget()->resize(100, 50);
    s.Attach(image.Canvas(), nullptr); // a canvas without an image keeps the size
    EXPECT_EQ(s.Canvas, image.Canvas());
    EXPECT_EQ(s.Image, nullptr);
    EXPECT_EQ(s.Width, 320);
    EXPECT_EQ(s.Height, 200);
}

// A plain function cannot capture a local variable, so the count lives in a global that the test
// resets before use. Adding what, rather than one, also shows that the argument of Redraw arrives
// in the handler.
int gRedraws = 0;
void CountRedraw(Draw2DClass&, int what) {
    gRedraws += what;
}

TEST(Draw2D, RedrawRunsTheRegisteredPicture) {
    Draw2DClass s;
    gRedraws = 0;
    s.Redraw(1); // nothing registered: nothing happens
    s.RedrawHandler = CountRedraw;
    s.Redraw(1);
    EXPECT_EQ(gRedraws, 1);
}

} // namespace
