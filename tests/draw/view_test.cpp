/*
 * Pins the arithmetic by which zoom, pan, fit and drag change Scale and Offset, with expected
 * numbers worked out from one fixed starting view. Each table row builds a fresh surface, so
 * nothing carries over between rows. ViewCommand, ZoomBy and a plain drag change the view without
 * redrawing, while ViewKeyDown also redraws once for a key it handles. The drag tests set the held
 * keys first, because Shift turns the same pointer travel from a pan into a zoom.
 */
#include <gtest/gtest.h>

#include <vector>

#include "draw/draw2d.h"
#include "platform/keys.h"

namespace {

// The surface of the zoom examples: 600 x 400 pixels, Offset.x 20, Scale.x 10.
class CountingSurface : public Draw2DClass {
  public:
    int redraws = 0;
    CountingSurface() {
        Width = 600;
        Height = 400;
        Offset = FloatPoint(20, 20);
        Scale = FloatPoint(10, 10);
        // The downcast holds because this handler is installed only on a CountingSurface.
        RedrawHandler = [](Draw2DClass& surface, int) {
            ++static_cast<CountingSurface&>(surface).redraws;
        };
    }
};

// Holds Shift for the object's lifetime and clears the held keys afterwards, so no case leaves
// Shift down for the next.
class HeldShift {
  public:
    HeldShift() { SetHeldKeysForTest({VK_SHIFT}); }
    ~HeldShift() { SetHeldKeysForTest({}); }
};

class NoKeysHeld {
  public:
    NoKeysHeld() { SetHeldKeysForTest({}); }
};

TEST(ViewCommand, ZoomsAboutTheCentreAndPans) {
    struct Case {
        const char* name;
        std::vector<int> commands;
        // 1 takes a tenth of the normal step: 1% in place of 10%.
        int fine;
        float scaleX, offsetX, offsetY;
    };
    // A zoom keeps the centre pixel (300, 200) fixed: 300 - (300 - 20) * 1.1 = -8 and 200 - (200 -
    // 20) * 1.1 = 2. Offsets end as whole pixels with the fraction dropped, so in then out gives
    // 300 - 308 * 0.9 = 22.8, kept as 22. A pan moves by 10% of the side: 60 pixels across, 40 up
    // or down.
    const Case cases[] = {
        {"zoom in", {10}, 0, 11.0f, -8.0f, 2.0f},
        {"zoom out", {11}, 0, 9.0f, 48.0f, 38.0f},
        {"in then out leaves 0.99 of the scale", {10, 11}, 0, 9.9f, 22.0f, 21.0f},
        {"fine zoom in", {10}, 1, 10.1f, 17.0f, 18.0f},
        {"pan left", {13}, 0, 10.0f, -40.0f, 20.0f},
        {"fine pan left", {13}, 1, 10.0f, 14.0f, 20.0f},
        {"pan up", {14}, 0, 10.0f, 20.0f, 60.0f},
        {"pan right", {15}, 0, 10.0f, 80.0f, 20.0f},
        {"pan down", {16}, 0, 10.0f, 20.0f, -20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingSurface s;
        for (int cmd : c.commands)
            EXPECT_EQ(s.ViewCommand(cmd, c.fine), 1);
        EXPECT_FLOAT_EQ(s.Scale.x, c.scaleX);
        EXPECT_FLOAT_EQ(s.Scale.y, c.scaleX);
        EXPECT_EQ(s.Offset.x, c.offsetX);
        EXPECT_EQ(s.Offset.y, c.offsetY);
        EXPECT_EQ(s.redraws, 0);
    }
}

TEST(ViewCommand, UnknownCommandChangesNothing) {
    // 12 is the gap between the zoom codes 10 and 11 and the pan codes 13 to 16.
    for (int cmd : {0, 12, 17, -1, 99}) {
        CountingSurface s;
        EXPECT_EQ(s.ViewCommand(cmd, 0), 0);
        EXPECT_EQ(s.Scale.x, 10.0f);
        EXPECT_EQ(s.Offset.x, 20.0f);
    }
}

TEST(ViewCommand, FitCommandRefitsTheWindow) {
    CountingSurface s;
    s.SetXRange(0, 50);
    s.SetYRange(0, 40);
    s.FillFraction = 1.0f;
    EXPECT_EQ(s.ViewCommand(-99, 0), 1);
    EXPECT_EQ(s.Scale.x, 12.0f); // 600 / 50, no canvas, no margins
    EXPECT_EQ(s.Scale.y, 10.0f);
    EXPECT_EQ(s.Offset.x, 0.0f);
}

TEST(ZoomBy, ScalesAboutTheCentre) {
    struct Case {
        float f, scaleX, offsetX;
    };
    const Case cases[] = {
        {1.1f, 11.0f, -8.0f}, {0.90909094f, 10.0f / 1.1f, 45.0f}, {1.0f, 10.0f, 20.0f}};
    for (const Case& c : cases) {
        CountingSurface s;
        s.ZoomBy(c.f);
        EXPECT_FLOAT_EQ(s.Scale.x, c.scaleX);
        EXPECT_EQ(s.Offset.x, c.offsetX);
        EXPECT_EQ(s.redraws, 0);
    }
}

TEST(ZoomBy, RefusesAFactorThatWouldEndThePositiveScale) {
    // 0 and -1 would make the scale zero or negative; 1e38 times 10 exceeds the largest float and
    // would become infinite.
    for (float f : {0.0f, -1.0f, 1e38f}) {
        CountingSurface s;
        s.ZoomBy(f);
        EXPECT_EQ(s.Scale.x, 10.0f);
        EXPECT_EQ(s.Offset.x, 20.0f);
    }
}

TEST(ViewKeyDown, MapsKeysToCommandsAndRedraws) {
    struct Case {
        int key, fine, handled;
        float scaleX, offsetX;
    };
    const Case cases[] = {
        {VK_PRIOR, 0, 1, 9.0f, 48.0f},     {VK_SUBTRACT, 0, 1, 9.0f, 48.0f},
        {VK_OEM_MINUS, 1, 1, 9.0f, 48.0f}, {VK_NEXT, 1, 1, 11.0f, -8.0f}, // zoom ignores fine
        {VK_ADD, 0, 1, 11.0f, -8.0f},      {VK_OEM_PLUS, 0, 1, 11.0f, -8.0f},
        {VK_LEFT, 0, 1, 10.0f, -40.0f},    {VK_LEFT, 1, 1, 10.0f, 14.0f},
        {VK_RIGHT, 1, 1, 10.0f, 26.0f},    {VK_UP, 0, 1, 10.0f, 20.0f},
        {VK_DOWN, 0, 1, 10.0f, 20.0f},     {VK_END, 0, 0, 10.0f, 20.0f},
        {'A', 0, 0, 10.0f, 20.0f},         {VK_INSERT, 1, 0, 10.0f, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " fine " << c.fine);
        CountingSurface s;
        EXPECT_EQ(s.ViewKeyDown(c.key, c.fine), c.handled);
        // The handled flag doubles as the expected redraw count, 1 or 0.
        EXPECT_EQ(s.redraws, c.handled);
        EXPECT_FLOAT_EQ(s.Scale.x, c.scaleX);
        EXPECT_EQ(s.Offset.x, c.offsetX);
    }
}

TEST(ViewKeyDown, HomeFitsAgain) {
    CountingSurface s;
    s.SetXRange(0, 60);
    s.SetYRange(0, 40);
    s.FillFraction = 1.0f;
    EXPECT_EQ(s.ViewKeyDown(VK_HOME, 0), 1);
    EXPECT_EQ(s.Scale.x, 10.0f);
    // The fitted scale 600 / 60 equals the starting 10, so the offset going from 20 to 0 is what
    // shows the fit.
    EXPECT_EQ(s.Offset.x, 0.0f);
    EXPECT_EQ(s.redraws, 1);
}

TEST(MouseDrag, PansWithThePointer) {
    NoKeysHeld keys;
    CountingSurface s;
    EXPECT_EQ(s.MouseDrag(100, 100, 0), 1);
    EXPECT_EQ(s.ViewMoved, 0);
    EXPECT_EQ(s.LastMouse.x, 100);
    EXPECT_EQ(s.LastMouse.y, 100);
    // A move to the same pixel reports 0 and does not count as a drag.
    EXPECT_EQ(s.MouseDrag(100, 100, 1), 0);
    EXPECT_EQ(s.ViewMoved, 0);
    EXPECT_EQ(s.MouseDrag(110, 95, 1), 1);
    EXPECT_EQ(s.ViewMoved, 1);
    EXPECT_EQ(s.Offset.x, 30.0f);
    // Pointer y grows downwards but Offset.y grows upwards, so 5 pixels up adds 5.
    EXPECT_EQ(s.Offset.y, 25.0f);
    EXPECT_EQ(s.LastMouse.x, 110);
    EXPECT_EQ(s.LastMouse.y, 95);
    EXPECT_EQ(s.Scale.x, 10.0f);
    EXPECT_EQ(s.redraws, 0);
}

TEST(MouseDrag, PressAfterAMovedDragStartsAfresh) {
    NoKeysHeld keys;
    CountingSurface s;
    s.MouseDrag(100, 100, 0);
    s.MouseDrag(120, 100, 1);
    EXPECT_EQ(s.MouseDrag(5, 5, 0), 1);
    EXPECT_EQ(s.ViewMoved, 0);
    // The first drag's 20 pixels stay; the press at (5, 5) pans nothing.
    EXPECT_EQ(s.Offset.x, 40.0f);
}

TEST(MouseDrag, PreviousPositionAboveAndLeftStartsAfresh) {
    NoKeysHeld keys;
    CountingSurface s;
    s.ViewMoved = 1;
    s.LastMouse = TPoint{-3, -4};
    EXPECT_EQ(s.MouseDrag(50, 60, 1), 1);
    EXPECT_EQ(s.ViewMoved, 0);
    EXPECT_EQ(s.Offset.x, 20.0f);
    EXPECT_EQ(s.Offset.y, 20.0f);
    EXPECT_EQ(s.LastMouse.x, 50);
    // Only one negative coordinate is an ordinary step.
    s.LastMouse = TPoint{-3, 60};
    EXPECT_EQ(s.MouseDrag(50, 60, 1), 1);
    EXPECT_EQ(s.ViewMoved, 1);
    // 20 + (50 - -3) = 73.
    EXPECT_EQ(s.Offset.x, 73.0f);
}

TEST(MouseDrag, ShiftZoomsByTheLargerFactor) {
    struct Case {
        const char* name;
        int x, y;
        float scaleX, offsetX;
    };
    // Each factor is travel / 200, with left positive and down negative; the one larger in size
    // wins and the scale is multiplied by 1 plus it. Left 10 gives 0.05, so the scale is 10 * 1.05
    // and the offset 300 - 280 * 1.05 = 6.
    const Case cases[] = {
        {"left 10 and down 4: fx 0.05 wins", 90, 104, 10.5f, 6.0f},
        // fx 0.02 and fy -0.02: the y factor would zoom out to 9.8.
        {"a tie takes the x factor", 96, 104, 10.2f, 14.0f},
        {"down 20 zooms out", 100, 120, 9.0f, 48.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldShift shift;
        CountingSurface s;
        s.MouseDrag(100, 100, 0);
        EXPECT_EQ(s.MouseDrag(c.x, c.y, 1), 1);
        EXPECT_EQ(s.ViewMoved, 1);
        EXPECT_FLOAT_EQ(s.Scale.x, c.scaleX);
        EXPECT_FLOAT_EQ(s.Scale.y, c.scaleX);
        EXPECT_EQ(s.Offset.x, c.offsetX);
    }
}

TEST(MouseDrag, ShiftStepOf200PixelsOrMoreTowardsZoomOutKeepsTheScalePositive) {
    // 200 pixels would give the factor -1 and the scale 0; such steps zoom
    // out as far as a 199-pixel step.
    HeldShift shift;
    CountingSurface limit;
    limit.MouseDrag(100, 100, 0);
    limit.MouseDrag(299, 100, 1);
    for (int x : {300, 301, 500, 100000}) {
        SCOPED_TRACE(x);
        CountingSurface s;
        s.MouseDrag(100, 100, 0);
        EXPECT_EQ(s.MouseDrag(x, 100, 1), 1);
        EXPECT_GT(s.Scale.x, 0.0f);
        EXPECT_GT(s.Scale.y, 0.0f);
        EXPECT_EQ(s.Scale.x, limit.Scale.x);
        EXPECT_EQ(s.Offset.x, limit.Offset.x);
        // Only the zoom is limited; the true pointer position is still remembered for the next
        // step.
        EXPECT_EQ(s.LastMouse.x, x);
    }
    // 10 * (1 - 199 / 200) = 0.05.
    EXPECT_NEAR(limit.Scale.x, 0.05f, 1e-6);
}

} // namespace
