/*
 * Drives the global Chart through its mouse and key entry points and checks three results
 * together: the chart's own points and modes, the calls that reach the recording host, and the
 * pixels on the bitmap. Most tests place points directly, draw a full picture, clear the recorded
 * calls, act, and then compare. The chart moves its cursor, arrow and nodes by XOR drawing, so an
 * incremental step is right when the bitmap equals a full redraw of the same state. Chart, Draw2D,
 * CursorState and ArrowState are shared globals, which the fixture resets around each test.
 */
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "chart/highlight_texts.h"
#include "interact_fixture.h"
#include "platform/keys.h"

namespace {

using Interaction = ChartOnBitmap;

// The status text of a state, in the format the status bar shows.
std::string StatusOf(const char* item, const PsychroState& s) {
    // The longest text built here, with a short item name and ordinary chart values, stays well
    // below 80 characters; snprintf would cut a longer one instead of overrunning the buffer.
    char text[80];
    // The literal is split after each \xB0 because C is itself a hex digit: written together,
    // \xB0C would be read as one escape. Other expected texts with a degree sign are split for the
    // same reason.
    std::snprintf(text, sizeof text,
                  " %s: DB %0.1f\xB0"
                  "C,  WB %0.1f\xB0"
                  "C,  RH %0.1f%%  AH %0.1fg/kg",
                  item, s.DryBulb, s.WetBulb, s.RelHumidity, s.AbsHumidity);
    return text;
}

// Joins the readout lines with line breaks, so one string comparison notices a change in any of
// them.
std::string ReadoutText() {
    std::string text;
    for (int i = 0; i < Chart.TextLineCount; ++i)
        text += std::string(Chart.TextLines[i]) + "\n";
    return text;
}

// Builds the expected state for a world point independently of the chart's own cursor. The
// pressure comes from CursorState and goes in before Set, so that both states describe air at the
// same pressure.
PsychroState StateAt(float x, float y) {
    PsychroState s;
    s.BarometricPressure = CursorState.BarometricPressure;
    s.Set(x, y);
    return s;
}

// ---------------------------------------------------------------- picking

struct PickCase {
    const char* name;
    int relative;
    FloatPoint cursor;
    FloatPoint arrow;
    // World points, added in this order; the last one added is the current node.
    std::vector<FloatPoint> nodes;
    int px, py; // the fixture maps (x, y) to the pixel (20 + 10 x, 380 - 10 y)
    // Passed as the third argument of MouseDown. With 1, a press that hits nothing moves the
    // cursor there; with 0, it does nothing.
    int pick;
    // Expected return value of MouseDown: 1 when something is now being dragged, 0 when the press
    // hit nothing and moved nothing.
    int result;
    // Expected Chart.DragMode afterwards: 0 nothing, 1 the cursor, 2 the arrow, 3 a node.
    int dragMode;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct. The other case types have one for the same
// purpose.
void PrintTo(const PickCase& c, std::ostream* os) {
    *os << c.name;
}

// Combines the bitmap fixture with a case parameter, so SetUp and TearDown run anew for each case.
// The other parameterised classes are built the same way.
class Picking : public Interaction, public ::testing::WithParamInterface<PickCase> {};

// Checks which object a press takes when several are in reach: the cursor first, then the arrow
// (only in relative mode), then a node.
TEST_P(Picking, CursorBeforeArrowBeforeNodes) {
    const PickCase& c = GetParam();
    Chart.RelativeMode = c.relative;
    Chart.CursorPoint = c.cursor;
    Chart.ArrowPoint = c.arrow;
    PlaceNodes({});
    // PlaceNodes takes an initializer list and a vector cannot be passed as one, so the call above
    // only empties the list and the loop fills it.
    for (FloatPoint p : c.nodes)
        Chart.Nodes.AddAt(p);
    // Starts with nothing dragged, so the mode checked below is the outcome of this press.
    Chart.DragMode = 0;
    EXPECT_EQ(Chart.MouseDown(c.px, c.py, c.pick), c.result);
    EXPECT_EQ(Chart.DragMode, c.dragMode);
}

// The reach is 10 pixels, and its edge differs by object. A cursor at x = 10 lies at pixel 120,
// exactly 10 from the press at 130, and is missed, while 10.01 gives 9.9 pixels and is picked. A
// node at x = 12 lies at pixel 140, also exactly 10 away, and is picked.
INSTANTIATE_TEST_SUITE_P(
    Cases, Picking,
    ::testing::Values(
        // The cursor at (10.01, 5) lies at the pixel (120.1, 330).
        PickCase{"CursorAt9Point9PixelsIsPicked", 0, {10.01f, 5}, {40, 30}, {}, 130, 330, 0, 1, 1},
        PickCase{"CursorAt10PixelsIsNotPicked", 0, {10, 5}, {40, 30}, {}, 130, 330, 0, 0, 0},
        PickCase{"NodeAt10PixelsIsPickedWhereTheCursorIsNot",
                 0,
                 {10, 5},
                 {40, 30},
                 {{12, 5}},
                 130,
                 330,
                 0,
                 1,
                 3},
        PickCase{
            "CursorWinsOverANodeAtThePlace", 0, {10, 5}, {40, 30}, {{10, 5}}, 120, 330, 1, 1, 1},
        PickCase{"CursorWinsOverTheArrowAtThePlace", 1, {10, 5}, {10, 5}, {}, 120, 330, 0, 1, 1},
        PickCase{"ArrowAt9Point9PixelsIsPicked", 1, {30, 20}, {10.01f, 5}, {}, 130, 330, 0, 1, 2},
        PickCase{"ArrowWinsOverANode", 1, {30, 20}, {10, 5}, {{10, 5}}, 120, 330, 0, 1, 2},
        PickCase{
            "ArrowIsNeverPickedOutsideRelativeMode", 0, {30, 20}, {10, 5}, {}, 120, 330, 0, 0, 0},
        PickCase{"RightClickOnEmptyChart", 0, {30, 20}, {40, 30}, {}, 120, 330, 0, 0, 0},
        PickCase{
            "LeftPressOnEmptyChartMovesTheCursor", 0, {30, 20}, {40, 30}, {}, 120, 330, 1, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Interaction, LeftPressOnEmptyChartJumpsTheCursorSnapped) {
    // 7 pixels per unit, so pixels fall between the 0.1 steps.
    Draw2D.Scale = FloatPoint(7.0f, 7.0f);
    // Puts the cursor on the bitmap first, because the jump erases the old cursor by drawing it
    // again in XOR. The host calls recorded up to here are then dropped.
    FreshPicture();
    host.ClearCalls();
    // With 7 pixels per unit, x = (333 - 20) / 7 and y = (380 - 211) / 7. Snapping to steps of 0.1
    // gives (44.7, 24.1).
    EXPECT_EQ(Chart.MouseDown(333, 211, 1), 1); // (44.714, 24.143) before snapping
    EXPECT_EQ(Chart.DragMode, 1);
    EXPECT_NEAR(Chart.CursorPoint.x, 44.7, 1e-4);
    EXPECT_NEAR(Chart.CursorPoint.y, 24.1, 1e-4);
    // The jump fills the cursor data once, already with the snapped point.
    ASSERT_EQ(host.CursorCalls.size(), 1u);
    EXPECT_NEAR(host.CursorCalls[0].DryBulb, 44.7, 1e-4);
    Chart.MouseUp();
    EXPECT_EQ(PixelsDifferingFromAFreshRedraw(), 0);
}

// ---------------------------------------------------------------- dragging

struct DragCase {
    const char* name;
    // Value for Chart.RelativeMode. It also decides which host fill the drag must use: relative
    // data when it is 1, cursor data when it is 0.
    int relative;
    FloatPoint press; // world point pressed
    // World points visited in turn after the press, with one MouseMove and one DragTo for each.
    std::vector<FloatPoint> path;
    // Both end points are given, so that the object not being dragged is checked to have stayed
    // where it was.
    FloatPoint cursorAfter;
    FloatPoint arrowAfter;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class Dragging : public Interaction, public ::testing::WithParamInterface<DragCase> {};

// Runs a whole press, drag and release, and compares the bitmap with a full redraw twice: before
// the release, to judge the XOR steps alone, and after it.
TEST_P(Dragging, LeavesTheBitmapOfAFreshRedraw) {
    const DragCase& c = GetParam();
    Chart.RelativeMode = c.relative;
    Chart.CursorPoint = FloatPoint(25, 10);
    Chart.ArrowPoint = FloatPoint(15, 5);
    // Kept to prove later that the drag drew something; without that check, a drag that draws
    // nothing could go unnoticed.
    const QImage start = FreshPicture();
    const std::string startText = ReadoutText();
    host.ClearCalls();
    const int redrawsBefore = redraws;

    // The casts cut off fractions of a pixel. Whole world units fall on whole pixels in this
    // mapping, as (25, 10) does at (270, 280).
    const FloatPoint press = PixelOf(c.press);
    ASSERT_EQ(Chart.MouseDown(static_cast<int>(press.x), static_cast<int>(press.y), 1), 1);
    // A move on the spot without a DragTo. It must not produce a relative fill, since the fills
    // counted below have to equal the number of path points.
    Chart.MouseMove(static_cast<int>(press.x), static_cast<int>(press.y));
    for (FloatPoint world : c.path) {
        const FloatPoint p = PixelOf(world);
        Chart.MouseMove(static_cast<int>(p.x), static_cast<int>(p.y));
        Chart.DragTo(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    EXPECT_GT(DifferingPixels(start, Snapshot()), 0);
    // Counted before the redraw and the release that follow, so that it covers just the press and
    // the drag steps.
    const std::size_t relativeFills = host.RelativeCalls.size();
    // The drag steps drew what a full picture of the dragged state draws.
    EXPECT_EQ(PixelsDifferingFromAFreshRedraw(), 0);
    // Read after the comparison above, which itself made one full redraw. The release must then
    // add exactly one more.
    const int redrawsAtTheRelease = redraws;
    Chart.MouseUp();

    EXPECT_EQ(redraws, redrawsAtTheRelease + 1);
    EXPECT_EQ(redrawsAtTheRelease, redrawsBefore + 1); // none during the drag but the test's
    EXPECT_NEAR(Chart.CursorPoint.x, c.cursorAfter.x, 1e-4);
    EXPECT_NEAR(Chart.CursorPoint.y, c.cursorAfter.y, 1e-4);
    EXPECT_NEAR(Chart.ArrowPoint.x, c.arrowAfter.x, 1e-4);
    EXPECT_NEAR(Chart.ArrowPoint.y, c.arrowAfter.y, 1e-4);
    // The start text belongs to the cursor at (25, 10) and the arrow at (15, 5), so moving either
    // of them has to change the readout.
    EXPECT_NE(ReadoutText(), startText);
    if (c.relative) {
        // One relative fill for each DragTo, and no plain cursor fill, even when it is the cursor
        // that moves in relative mode.
        EXPECT_EQ(relativeFills, c.path.size());
        EXPECT_TRUE(host.CursorCalls.empty());
    } else {
        // Only the last fill is compared, because a press away from the cursor already makes a
        // fill of its own when the cursor jumps.
        ASSERT_FALSE(host.CursorCalls.empty());
        EXPECT_NEAR(host.CursorCalls.back().DryBulb, c.cursorAfter.x, 1e-4);
        EXPECT_NEAR(host.CursorCalls.back().AbsHumidity, c.cursorAfter.y, 1e-4);
        EXPECT_TRUE(host.RelativeCalls.empty());
    }
    // The release replaces the status of the drag with the text of the current overlay. No overlay
    // is on here, so that text is empty.
    EXPECT_EQ(host.Status.back(), "");
    EXPECT_EQ(PixelsDifferingFromAFreshRedraw(), 0);
}

// The press point selects what is dragged. (15, 5) takes the arrow in relative mode, and (25, 10)
// takes the cursor. In CursorJump, (40, 5) is pixel (420, 330), far from the cursor at (270, 280),
// so the press first moves the cursor there and the drag goes on from that point.
INSTANTIATE_TEST_SUITE_P(
    Cases, Dragging,
    ::testing::Values(
        DragCase{"Cursor", 0, {25, 10}, {{26, 10}, {28, 12}, {30, 12}}, {30, 12}, {15, 5}},
        // Above the saturation curve and past the right edge: pulled back on the way.
        DragCase{
            "CursorAcrossTheEdges", 0, {25, 10}, {{20, 25}, {55, 30}, {45, 20}}, {45, 20}, {15, 5}},
        DragCase{"CursorJump", 0, {40, 5}, {{41, 6}}, {41, 6}, {15, 5}},
        DragCase{"ArrowInRelativeMode", 1, {15, 5}, {{16, 6}, {18, 8}}, {25, 10}, {18, 8}},
        DragCase{"CursorInRelativeMode", 1, {25, 10}, {{22, 11}, {21, 9}}, {21, 9}, {15, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

// Drags that used to leave pixels behind: a full picture drawn in the
// middle of a cursor drag (a window resize, a key released while nodes
// exist), and texts the full picture draws over the cursor (node numbers,
// the title block), which the first XOR erase of the cursor flips.
struct TrailCase {
    const char* name;
    // Runs after the default cursor and arrow are placed, so it can override them or change the
    // mapping. It is a plain function pointer, so the lambdas given for it must not capture
    // anything.
    void (*setUp)();
    FloatPoint press;                      // world point pressed
    std::vector<FloatPoint> before, after; // drag steps before and after a full picture
    // When this is false, the points in after are not used.
    bool fullPictureBetween;
};

void PrintTo(const TrailCase& c, std::ostream* os) {
    *os << c.name;
}

class DragTrails : public Interaction, public ::testing::WithParamInterface<TrailCase> {
  protected:
    // The pixel is worked out at each step from the current mapping, because a case may have
    // shifted Draw2D.Offset in its setUp.
    void DragThrough(const std::vector<FloatPoint>& path) {
        for (FloatPoint world : path) {
            const FloatPoint p = PixelOf(world);
            Chart.MouseMove(static_cast<int>(p.x), static_cast<int>(p.y));
            Chart.DragTo(static_cast<int>(p.x), static_cast<int>(p.y));
        }
    }
};

// The picture is drawn after setUp, so that texts of the changed state already lie over the cursor
// or arrow when the first drag step erases it.
TEST_P(DragTrails, LeaveNothingAFullPictureWouldNotDraw) {
    const TrailCase& c = GetParam();
    Chart.CursorPoint = FloatPoint(25, 10);
    Chart.ArrowPoint = FloatPoint(15, 5);
    c.setUp();
    FreshPicture();

    const FloatPoint press = PixelOf(c.press);
    ASSERT_EQ(Chart.MouseDown(static_cast<int>(press.x), static_cast<int>(press.y), 1), 1);
    DragThrough(c.before);
    // The comparison has to come before the release, since MouseUp makes a full redraw and would
    // paint over anything the steps left behind.
    if (c.fullPictureBetween) {
        Draw2D.Redraw(1);
        DragThrough(c.after);
        // Still dragging: the steps after the full picture erased exactly
        // what it drew.
        const QImage dragged = Snapshot();
        // The snapshot is taken in a statement of its own because FreshPicture repaints the
        // bitmap. It also leaves the drag active, so the release below still ends a real drag.
        EXPECT_EQ(DifferingPixels(dragged, FreshPicture()), 0);
    }
    Chart.MouseUp();
    EXPECT_EQ(PixelsDifferingFromAFreshRedraw(), 0);
}

// In the insert case a node and the cursor share the point (25, 10). The press takes the cursor,
// which is looked for before the nodes, so the node stays behind while the cursor leaves it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragTrails,
    ::testing::Values(TrailCase{"AFullPictureInTheMiddleOfACursorDrag",
                                [] {},
                                {25, 10},
                                {{27, 11}},
                                {{29, 12}, {31, 13}},
                                true},
                      TrailCase{"AFullPictureInTheMiddleOfAnArrowDrag",
                                [] { Chart.RelativeMode = 1; },
                                {15, 5},
                                {{16, 6}},
                                {{18, 7}, {19, 8}},
                                true},
                      TrailCase{"TheCursorAwayFromANodeInsertedAtIt",
                                [] { Chart.KeyDown(VK_INSERT, 0); },
                                {25, 10},
                                {{27, 11}, {30, 13}},
                                {},
                                false},
                      // The cursor (40, 20) at the pixel (60, 14), over "Psychrometric Chart".
                      TrailCase{"TheCursorOutOfTheTitleBlock",
                                [] {
                                    Chart.CursorPoint = FloatPoint(40, 20);
                                    // Shifts the view so that the cursor falls on the title: x =
                                    // -340 + 10 * 40 = 60 and y = 400 - 186 - 10 * 20 = 14.
                                    Draw2D.Offset = FloatPoint(-340.0f, 186.0f);
                                },
                                {40, 20},
                                {{38, 15}, {35, 12}},
                                {},
                                false},
                      // The arrow's shaft runs across the number under the node at (20, 8).
                      TrailCase{"TheArrowAcrossANodeNumber",
                                [] {
                                    Chart.RelativeMode = 1;
                                    // A line from the arrow at (15, 5) to the cursor at (25, 10)
                                    // passes (20, 7.5), which is pixel (220, 305). The node is at
                                    // (220, 300) and its number is drawn just below it, so the two
                                    // overlap.
                                    Chart.Nodes.AddAt(FloatPoint(20, 8));
                                },
                                {15, 5},
                                {{12, 9}, {10, 12}},
                                {},
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Interaction, ADragChangesTheReadoutAndTheGrid) {
    Chart.CursorPoint = FloatPoint(25, 10);
    FreshPicture();
    // The comparison is exact, including the four blanks that pad the line.
    EXPECT_STREQ(Chart.TextLines[0], "Dry Bulb: 25.0 \xB0"
                                     "C    ");
    host.ClearCalls();
    // Pixel (270, 280) is the cursor's own point (25, 10), so the press picks it up without a jump
    // and makes no fill. That is why exactly one fill is expected after the single DragTo.
    ASSERT_EQ(Chart.MouseDown(270, 280, 1), 1);
    Chart.DragTo(300, 260); // (28, 12)
    EXPECT_STREQ(Chart.TextLines[0], "Dry Bulb: 28.0 \xB0"
                                     "C    ");
    ASSERT_EQ(host.CursorCalls.size(), 1u);
    EXPECT_NEAR(host.CursorCalls[0].DryBulb, 28.0, 1e-4);
    EXPECT_NEAR(host.CursorCalls[0].AbsHumidity, 12.0, 1e-4);
    EXPECT_NEAR(CursorState.AbsHumidity, 12.0, 1e-4);
}

TEST_F(Interaction, ANodeDragLeavesNoTrailAndEndsWithARedraw) {
    PlaceNodes({{10, 5}, {20, 10}, {30, 12}});
    // PlaceNodes leaves the last node current. Node 1 is made current before the start picture,
    // because the current node's marker is drawn differently and a change of current node at the
    // press would show up as a difference.
    Chart.Nodes.Current = 1;
    Chart.DragMode = 3;
    const QImage start = FreshPicture();
    host.ClearCalls();
    const int redrawsBefore = redraws;

    ASSERT_EQ(Chart.MouseDown(220, 280, 1), 1); // on node 1
    EXPECT_EQ(Chart.DragMode, 3);
    EXPECT_EQ(Chart.Nodes.Current, 1);
    // The path is closed: it ends at pixel (220, 280), where the press was. Every XOR drawing
    // along the way therefore has to be paired with its erasure for the bitmap to return to the
    // start picture.
    for (auto [x, y] : {std::pair{230, 270}, {250, 250}, {240, 300}, {220, 280}}) {
        Chart.MouseMove(x, y);
        Chart.DragTo(x, y);
    }
    // Back where it started: every line and marker drawn on the way is gone.
    EXPECT_EQ(DifferingPixels(start, Snapshot()), 0);
    // One node fill for each of the four DragTo calls; neither the press nor the moves add one.
    EXPECT_EQ(host.NodeCalls.size(), 4u);
    EXPECT_EQ(redraws, redrawsBefore);

    // Pixel (250, 250) is the world point (23, 13), which the node must keep after the release.
    Chart.DragTo(250, 250);
    Chart.MouseUp();
    EXPECT_EQ(redraws, redrawsBefore + 1);
    // The release does not go back to 0 here: while nodes exist, the mode stays at 3.
    EXPECT_EQ(Chart.DragMode, 3);
    EXPECT_FLOAT_EQ(Chart.Nodes.Node[1].x, 23.0f);
    EXPECT_FLOAT_EQ(Chart.Nodes.Node[1].y, 13.0f);
}

struct MouseUpCase {
    const char* name;
    int highlight;
    int dragMode;
    // Used as a flag: any value but 0 places two nodes.
    int nodes;
    // Expected number of full redraws made by the release.
    int redraw;
    int dragModeAfter;
};

void PrintTo(const MouseUpCase& c, std::ostream* os) {
    *os << c.name;
}

class MouseUpEnds : public Interaction, public ::testing::WithParamInterface<MouseUpCase> {};

TEST_P(MouseUpEnds, RedrawsWhereThePictureDependsOnTheDrag) {
    const MouseUpCase& c = GetParam();
    if (c.nodes) PlaceNodes({{10, 5}, {20, 10}});
    // Both fields get the same number, so a redraw during the release does not find a pending
    // change of overlay.
    Chart.HighlightRequest = c.highlight;
    Chart.Highlight = c.highlight;
    Chart.DragMode = c.dragMode;
    const int before = redraws;
    EXPECT_EQ(Chart.MouseUp(), 1);
    EXPECT_EQ(redraws - before, c.redraw);
    EXPECT_EQ(Chart.DragMode, c.dragModeAfter);
    ASSERT_FALSE(host.Status.empty());
    EXPECT_EQ(host.Status.back(), std::string(HighlightTextOf(c.highlight)));
}

// Two rules run through the table. The release redraws once if DragMode was not 0, whatever the
// overlay. Afterwards the mode is 3 if there are nodes and 0 if not, even when nothing was
// dragged.
INSTANTIATE_TEST_SUITE_P(
    Cases, MouseUpEnds,
    ::testing::Values(MouseUpCase{"CursorDragWithoutOverlay", 0, 1, 0, 1, 0},
                      MouseUpCase{"ArrowDrag", 0, 2, 0, 1, 0},
                      MouseUpCase{"CursorDragUnderOverlay9", 9, 1, 0, 1, 0},
                      MouseUpCase{"CursorDragUnderOverlay8WithNodes", 8, 1, 1, 1, 3},
                      MouseUpCase{"CursorDragUnderOverlay12", 12, 1, 0, 1, 0},
                      MouseUpCase{"NodeDrag", 0, 3, 1, 1, 3},
                      MouseUpCase{"NodeDragUnderOverlay3", 3, 3, 1, 1, 3},
                      MouseUpCase{"NothingDraggedWithNodes", 0, 0, 1, 0, 3},
                      MouseUpCase{"OverlayNumberOutsideTheTable", 40, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Numbers without a text, below or above the table as well as 0, give an empty string and not a
// null pointer. The release tests build a std::string from the result, which a null pointer would
// not allow.
TEST_F(Interaction, OverlayTextsAreTheStatusAfterARelease) {
    EXPECT_STREQ(HighlightTextOf(9),
                 " HILIGHT: Condensation occurs when air is cooled below its dew point.");
    EXPECT_STREQ(HighlightTextOf(6),
                 " HILIGHT: Specific Volume Lines(m\xB3/kg) - Relates air mass and volume.");
    EXPECT_STREQ(HighlightTextOf(0), "");
    EXPECT_STREQ(HighlightTextOf(14), "");
    EXPECT_STREQ(HighlightTextOf(-1), "");
}

// ---------------------------------------------------------------- status texts

TEST_F(Interaction, MouseMoveLeavesAnOverlayTextUnlessSomethingIsDragged) {
    // An overlay's explanation stays in the status bar while the mouse merely passes over the
    // chart. It gives way to the point's values once something is dragged, and without an overlay
    // each move writes.
    struct Row {
        int highlight, dragMode;
        bool writes;
    } rows[] = {{0, 0, true}, {4, 0, false}, {4, 1, true}, {4, 3, true}};
    for (const Row& r : rows) {
        host.ClearCalls();
        Chart.Highlight = r.highlight;
        Chart.DragMode = r.dragMode;
        // The return value is 1 whether or not a status text is written.
        EXPECT_EQ(Chart.MouseMove(270, 280), 1);
        EXPECT_EQ(host.Status.size(), r.writes ? 1u : 0u) << r.highlight << " " << r.dragMode;
    }
}

struct StatusCase {
    const char* name;
    int px, py;
    bool inside;
    FloatPoint world; // the snapped point, when inside
};

void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

class StatusText : public Interaction, public ::testing::WithParamInterface<StatusCase> {};

// The whole text is compared, so the snapping, the derived wet bulb and relative humidity, and the
// number format are all checked at once.
TEST_P(StatusText, ShowsThePointOrOutside) {
    const StatusCase& c = GetParam();
    Chart.ShowStatusAt(c.px, c.py);
    ASSERT_EQ(host.Status.size(), 1u);
    if (c.inside)
        EXPECT_EQ(host.Status[0], StatusOf("Cursor", StateAt(c.world.x, c.world.y)));
    else
        EXPECT_EQ(host.Status[0], " Cursor: Outside graph extents");
}

// Pixel (273, 281) maps to (25.3, 9.9), and the top edge at 35 still counts as inside. Saturation
// is compared in whole grams: at 20 degrees, y = 231 gives 14.9, which shares the whole number 14
// with 14.68 and is inside, while y = 229 gives 15.1 and is outside.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusText,
    ::testing::Values(StatusCase{"InsideTheChart", 273, 281, true, {25.3f, 9.9f}},
                      StatusCase{"OnTheTopEdge", 470, 30, true, {45, 35}},
                      StatusCase{"AboveTheTop", 470, 20, false, {}},
                      // Saturation at 20 degrees C is 14.68 g/kg.
                      StatusCase{
                          "AboveSaturationWithinTheSameWholeGram", 220, 231, true, {20, 14.9f}},
                      StatusCase{"AboveSaturationByAWholeGram", 220, 229, false, {}},
                      StatusCase{"LeftOfTheChart", 10, 330, false, {}},
                      StatusCase{"RightOfTheChart", 530, 330, false, {}},
                      StatusCase{"BelowTheBottom", 270, 390, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Interaction, StatusTextAtZeroShowsNoNegativeZero) {
    // A pixel a little left of 0 degrees C and below 0 g/kg snaps to zero
    // itself, not to a negative zero that would read "-0.0".
    Draw2D.SnapStep = FloatPoint(0.5f, 0.5f);
    Chart.ShowStatusAt(19, 381); // (-0.1, -0.1) before snapping
    ASSERT_EQ(host.Status.size(), 1u);
    const std::string& status = host.Status[0];
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the text. The wet bulb that comes next is not pinned to a value.
    EXPECT_EQ(status.rfind(" Cursor: DB 0.0\xB0"
                           "C,",
                           0),
              0u)
        << status;
    EXPECT_NE(status.find("RH 0.0%  AH 0.0g/kg"), std::string::npos) << status;
    EXPECT_EQ(status.find("-0.0"), std::string::npos) << status;
}

TEST_F(Interaction, StatusTextOfASaturatedPointReadsOneHundredPercent) {
    // The pixel maps to (20, 14.9), slightly above saturation. The status shows the saturated
    // state instead: 100 % and 14.68 g/kg, rounded to 14.7.
    Chart.ShowStatusAt(220, 231);
    ASSERT_EQ(host.Status.size(), 1u);
    EXPECT_NE(host.Status[0].find("RH 100.0%  AH 14.7g/kg"), std::string::npos) << host.Status[0];
    EXPECT_EQ(host.Status[0].rfind(" Cursor: DB 20.0\xB0"
                                   "C,  WB ",
                                   0),
              0u);
}

// ---------------------------------------------------------------- keys

struct ArrowKeyCase {
    const char* name;
    // Value for Chart.VerticalUnits: 0 relative humidity, 1 moisture content, 2 vapour pressure.
    int units;
    int key;
    // 1 takes a tenth of the normal step, in both directions of the chart.
    int fine;
    FloatPoint after; // from (25, 10)
};

void PrintTo(const ArrowKeyCase& c, std::ostream* os) {
    *os << c.name;
}

class ArrowKeys : public Interaction, public ::testing::WithParamInterface<ArrowKeyCase> {};

// Up and down step in the chosen unit and are converted to moisture, while left and right step in
// degrees. Each key press has to write one status, make one fill and leave the bitmap as a full
// redraw would.
TEST_P(ArrowKeys, MoveTheCursorInTheVerticalUnits) {
    const ArrowKeyCase& c = GetParam();
    Chart.VerticalUnits = c.units;
    Chart.CursorPoint = FloatPoint(25, 10);
    FreshPicture();
    host.ClearCalls();
    // The arrow keys return 1; the node and view keys tested further down return 0.
    EXPECT_EQ(Chart.KeyDown(c.key, c.fine), 1);
    EXPECT_NEAR(Chart.CursorPoint.x, c.after.x, 1e-4);
    EXPECT_NEAR(Chart.CursorPoint.y, c.after.y, 1e-4);
    ASSERT_EQ(host.Status.size(), 1u);
    EXPECT_EQ(host.Status[0], StatusOf("Cursor", CursorState));
    EXPECT_EQ(host.CursorCalls.size(), 1u);
    EXPECT_EQ(PixelsDifferingFromAFreshRedraw(), 0);
}

// A full step of 1 kPa is ten times the fine one, 6.25 g/kg, so one step down from 10 gives 3.75.
INSTANTIATE_TEST_SUITE_P(Cases, ArrowKeys,
                         ::testing::Values(
                             // 0.1 kPa of vapour pressure is 0.625 g/kg.
                             ArrowKeyCase{"VapourPressureUpFine", 2, VK_UP, 1, {25, 10.625f}},
                             ArrowKeyCase{"VapourPressureDown", 2, VK_DOWN, 0, {25, 3.75f}},
                             ArrowKeyCase{
                                 "VapourPressureRightKeepsTheMoisture", 2, VK_RIGHT, 0, {26, 10}},
                             ArrowKeyCase{"MoistureUp", 1, VK_UP, 0, {25, 11}},
                             ArrowKeyCase{"MoistureDownFine", 1, VK_DOWN, 1, {25, 9.9f}},
                             ArrowKeyCase{"MoistureLeftKeepsTheMoisture", 1, VK_LEFT, 0, {24, 10}},
                             ArrowKeyCase{"MoistureRightFine", 1, VK_RIGHT, 1, {25.1f, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Interaction, RelativeHumidityUnitsStepInPercentagePoints) {
    struct Row {
        int key, fine;
        float dx;
        // Expected change in percentage points. It is 0 for left and right, because in these units
        // a sideways step keeps the relative humidity and lets the moisture change; the other
        // units keep the moisture.
        double drh;
    } rows[] = {{VK_UP, 1, 0, 0.1},
                {VK_DOWN, 0, 0, -1.0},
                {VK_LEFT, 0, -1, 0},
                {VK_RIGHT, 1, 0.1f, 0},
                {VK_RIGHT, 0, 1, 0}};
    Chart.VerticalUnits = 0;
    for (const Row& r : rows) {
        Chart.CursorPoint = FloatPoint(25, 10);
        // The cursor point was written directly, so the chart is redrawn before CursorState is
        // read as the state at (25, 10). The previous row left it at another point.
        FreshPicture();
        const double rhBefore = CursorState.RelHumidity;
        EXPECT_EQ(Chart.KeyDown(r.key, r.fine), 1);
        EXPECT_NEAR(Chart.CursorPoint.x, 25.0f + r.dx, 1e-4) << r.key;
        EXPECT_NEAR(CursorState.RelHumidity, rhBefore + r.drh, 1e-4) << r.key;
    }
}

// In relative mode without nodes the keys move the arrow. The cursor stays put, the status names
// the arrow, and the host receives the pair of states instead of the cursor alone.
TEST_F(Interaction, ArrowKeysMoveTheArrowInRelativeMode) {
    Chart.RelativeMode = 1;
    Chart.VerticalUnits = 1;
    Chart.CursorPoint = FloatPoint(25, 10);
    Chart.ArrowPoint = FloatPoint(15, 5);
    FreshPicture();
    host.ClearCalls();
    EXPECT_EQ(Chart.KeyDown(VK_RIGHT, 0), 1);
    EXPECT_FLOAT_EQ(Chart.ArrowPoint.x, 16.0f);
    EXPECT_FLOAT_EQ(Chart.CursorPoint.x, 25.0f);
    ASSERT_EQ(host.Status.size(), 1u);
    EXPECT_EQ(host.Status[0], StatusOf("Arrow", ArrowState));
    EXPECT_EQ(host.RelativeCalls.size(), 1u);
    EXPECT_EQ(PixelsDifferingFromAFreshRedraw(), 0);
}

TEST_F(Interaction, ArrowKeysMoveTheCurrentNodeWhileNodesExist) {
    // Relative mode is on to show that nodes take precedence over the arrow as well as over the
    // cursor.
    Chart.RelativeMode = 1;
    Chart.VerticalUnits = 1;
    PlaceNodes({{10, 5}, {20, 10}, {30, 12}});
    Chart.Nodes.Current = 1;
    Chart.DragMode = 3;
    const QImage start = FreshPicture();
    host.ClearCalls();
    EXPECT_EQ(Chart.KeyDown(VK_UP, 0), 1);
    EXPECT_FLOAT_EQ(Chart.Nodes.Node[1].y, 11.0f);
    // 25 and 20 are the dry bulbs the cursor and arrow have after the fixture's reset; the key
    // must leave both alone.
    EXPECT_FLOAT_EQ(Chart.CursorPoint.x, 25.0f);
    EXPECT_FLOAT_EQ(Chart.ArrowPoint.x, 20.0f);
    ASSERT_EQ(host.Status.size(), 1u);
    // The status labels a moved node "Cursor" too, with the values of the node's new point.
    EXPECT_EQ(host.Status[0], StatusOf("Cursor", StateAt(20, 11)));
    ASSERT_EQ(host.NodeCalls.size(), 1u);
    EXPECT_EQ(host.NodeCalls[0].Index, 1);
    EXPECT_TRUE(host.CursorCalls.empty() && host.RelativeCalls.empty());
    // The node's number stays until the next full redraw; back home nothing is left over.
    EXPECT_EQ(Chart.KeyDown(VK_DOWN, 0), 1);
    EXPECT_EQ(DifferingPixels(start, Snapshot()), 0);
}

TEST_F(Interaction, ArrowKeysWithoutACurrentNodeMoveTheLastNodeFromItsOwnPoint) {
    Chart.VerticalUnits = 1;
    PlaceNodes({{10, 5}, {20, 10}, {30, 12}});
    Chart.DragMode = 3;
    FreshPicture();
    // The boxes follow the present node list, so they are taken before the deletion; afterwards
    // the third number's place could no longer be asked for.
    const std::vector<TRect> numbers = NumberBoxes();
    EXPECT_EQ(Chart.KeyDown(VK_DELETE, 0), 0); // the last node goes, Current names none
    ASSERT_EQ(Chart.Nodes.Count, 2);
    // Current equal to Count means that no node is current. The next arrow key has to choose one
    // before it moves anything, and it takes the last.
    ASSERT_EQ(Chart.Nodes.Current, 2);
    const QImage afterDelete = Snapshot();
    EXPECT_GT(TextPixelsIn(afterDelete, numbers[2]), 0); // its number stays until a redraw
    EXPECT_EQ(DifferingPixelsBeside(afterDelete, FreshPicture(), numbers), 0);
    host.ClearCalls();

    EXPECT_EQ(Chart.KeyDown(VK_UP, 0), 1);
    EXPECT_EQ(Chart.Nodes.Current, 1);
    EXPECT_FLOAT_EQ(Chart.Nodes.Node[1].x, 20.0f); // not thrown to (0, 1)
    EXPECT_FLOAT_EQ(Chart.Nodes.Node[1].y, 11.0f);
    ASSERT_EQ(host.NodeCalls.size(), 1u);
    EXPECT_EQ(host.NodeCalls[0].Index, 1);
    // The node became current with its marker inverted, as a fresh drawing has it.
    EXPECT_EQ(Chart.KeyDown(VK_DOWN, 0), 1);
    // Numbers need no exclusion here: the full redraw above removed the deleted node's number, and
    // the moved node is back above its own.
    EXPECT_EQ(PixelsDifferingFromAFreshRedraw(), 0);
}

struct NodeKeyCase {
    const char* name;
    int count;
    // Index of the current node. A value equal to count, or -1 with an empty list, stands for no
    // current node.
    int current;
    int key;
    int countAfter;
    int currentAfter;
};

void PrintTo(const NodeKeyCase& c, std::ostream* os) {
    *os << c.name;
}

class NodeKeys : public Interaction, public ::testing::WithParamInterface<NodeKeyCase> {};

// Applies one key to a prepared list and checks the new count and current index, then the bitmap.
// Numbers are tested separately from lines and markers, because XOR drawing cannot remove them.
TEST_P(NodeKeys, ChangeTheListAndRedrawItInXor) {
    const NodeKeyCase& c = GetParam();
    PlaceNodes({});
    for (int i = 0; i < c.count; ++i)
        Chart.Nodes.AddAt(FloatPoint(10.0f * (i + 1), 4.0f + i));
    Chart.Nodes.Current = c.current;
    Chart.CursorPoint = FloatPoint(25, 10);
    // Matches the mode the chart is in while nodes exist, since the nodes were added directly and
    // not by a key.
    Chart.DragMode = c.count > 0 ? 3 : 0;
    FreshPicture();
    std::vector<TRect> numbers = NumberBoxes();
    // A copy of the boxes before the key. The other list grows below by the boxes of the new node
    // list, so that both the old and the new numbers are left out of the comparison.
    const std::vector<TRect> before = numbers;
    EXPECT_EQ(Chart.KeyDown(c.key, 0), 0);
    EXPECT_EQ(Chart.Nodes.Count, c.countAfter);
    EXPECT_EQ(Chart.Nodes.Current, c.currentAfter);
    if (c.key == VK_INSERT) {
        EXPECT_EQ(Chart.DragMode, 3);
    }
    // Every number stays, a deleted node's too, until the next full redraw;
    // the lines and markers are exactly those of a full redraw.
    const QImage now = Snapshot();
    for (const TRect& number : before)
        EXPECT_GT(TextPixelsIn(now, number), 0);
    // Drawn only after the snapshot has been checked for the old numbers, because this redraw
    // erases them.
    const QImage fresh = FreshPicture();
    Append(numbers, NumberBoxes());
    EXPECT_EQ(DifferingPixelsBeside(now, fresh, numbers), 0);
}

// Tab wraps from the last node to the first, while the page keys stop at either end. Inserting at
// current node 1 of three gives four nodes with number 2 current. Deleting node 1 keeps the index
// 1, which then refers to the node that followed it.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeKeys,
    ::testing::Values(NodeKeyCase{"TabToTheNext", 3, 0, VK_TAB, 3, 1},
                      NodeKeyCase{"TabOnTheLastWraps", 3, 2, VK_TAB, 3, 0},
                      NodeKeyCase{"TabWithoutACurrentNode", 3, 3, VK_TAB, 3, 0},
                      NodeKeyCase{"TabWithoutNodes", 0, -1, VK_TAB, 0, -1},
                      NodeKeyCase{"PageDownToTheNext", 3, 0, VK_NEXT, 3, 1},
                      NodeKeyCase{"PageDownOnTheLastDoesNothing", 3, 2, VK_NEXT, 3, 2},
                      NodeKeyCase{"PageUpToThePrevious", 3, 2, VK_PRIOR, 3, 1},
                      NodeKeyCase{"PageUpOnTheFirstDoesNothing", 3, 0, VK_PRIOR, 3, 0},
                      NodeKeyCase{"PageUpAfterTheLastWasDeleted", 3, 3, VK_PRIOR, 3, 2},
                      NodeKeyCase{"InsertDuplicatesTheCurrent", 3, 1, VK_INSERT, 4, 2},
                      NodeKeyCase{"InsertWithoutNodesAddsTheCursor", 0, -1, VK_INSERT, 1, 0},
                      NodeKeyCase{"InsertWithoutACurrentNodeAppends", 2, 2, VK_INSERT, 3, 2},
                      NodeKeyCase{"DeleteTheCurrent", 3, 1, VK_DELETE, 2, 1},
                      NodeKeyCase{"DeleteTheOnlyNode", 1, 0, VK_DELETE, 0, 0},
                      NodeKeyCase{"DeleteWithoutACurrentNode", 2, 2, VK_DELETE, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// With an empty list the new node takes the cursor's point unchanged.
TEST_F(Interaction, InsertWithoutNodesAddsTheCursorPoint) {
    Chart.CursorPoint = FloatPoint(25, 10);
    EXPECT_EQ(Chart.KeyDown(VK_INSERT, 0), 0);
    ASSERT_EQ(Chart.Nodes.Count, 1);
    EXPECT_FLOAT_EQ(Chart.Nodes.Node[0].x, 25.0f);
    EXPECT_FLOAT_EQ(Chart.Nodes.Node[0].y, 10.0f);
}

// The zoom and home keys cause one redraw each, and the remaining keys none. All of them return 0,
// leave the cursor where it is and write no status.
TEST_F(Interaction, ViewKeysGoToTheSurfaceAndOtherKeysDoNothing) {
    struct Row {
        int key;
        int redraws;
    } rows[] = {{VK_ADD, 1},  {VK_SUBTRACT, 1}, {VK_OEM_PLUS, 1}, {VK_OEM_MINUS, 1},
                {VK_HOME, 1}, {'A', 0},         {VK_END, 0},      {VK_RETURN, 0}};
    for (const Row& r : rows) {
        host.ClearCalls();
        const int before = redraws;
        const FloatPoint cursor = Chart.CursorPoint;
        EXPECT_EQ(Chart.KeyDown(r.key, 0), 0) << r.key;
        EXPECT_EQ(redraws - before, r.redraws) << r.key;
        EXPECT_EQ(Chart.CursorPoint.x, cursor.x);
        EXPECT_TRUE(host.Status.empty());
    }
}

TEST_F(Interaction, ZoomKeysScaleTheView) {
    const float before = Draw2D.Scale.x;
    Chart.KeyDown(VK_ADD, 0);
    EXPECT_GT(Draw2D.Scale.x, before);
    // One step out could merely undo the step in, so a second one is needed to get below the
    // starting scale.
    Chart.KeyDown(VK_OEM_MINUS, 0);
    Chart.KeyDown(VK_OEM_MINUS, 0);
    EXPECT_LT(Draw2D.Scale.x, before);
}

// ---------------------------------------------------------------- points and units

struct UnitCase {
    const char* name;
    int units;
    float value; // second coordinate of (25, 10) in the units
};

void PrintTo(const UnitCase& c, std::ostream* os) {
    *os << c.name;
}

class PointValues : public Interaction, public ::testing::WithParamInterface<UnitCase> {};

// Reads the same point through the cursor and the arrow, then writes it back at other dry bulbs,
// checking that each write moves only the point it names.
TEST_P(PointValues, ConvertBothWays) {
    const UnitCase& c = GetParam();
    Chart.VerticalUnits = c.units;
    Chart.CursorPoint = FloatPoint(25, 10);
    Chart.ArrowPoint = FloatPoint(25, 10);
    // 0 stands for the cursor and 1 for the arrow, here and in the last argument of SetPointValue.
    for (int which : {0, 1}) {
        const FloatPoint v = Chart.GetPointValue(which);
        EXPECT_FLOAT_EQ(v.x, 25.0f);
        EXPECT_NEAR(v.y, c.value, 1e-4);
    }
    Chart.SetPointValue(30, c.value, 1);
    EXPECT_FLOAT_EQ(Chart.ArrowPoint.x, 30.0f);
    EXPECT_FLOAT_EQ(Chart.CursorPoint.x, 25.0f);
    // Moisture and vapour pressure do not depend on the dry bulb, so the value of (25, 10) gives
    // 10 g/kg at 30 degrees too. The same relative humidity at 30 degrees means a different
    // moisture, so that unit is left out.
    if (c.units != 0) {
        EXPECT_NEAR(Chart.ArrowPoint.y, 10.0, 1e-4);
    }
    Chart.SetPointValue(20, c.value, 0);
    EXPECT_FLOAT_EQ(Chart.CursorPoint.x, 20.0f);
}

// The vapour pressure follows from the 6.25 g/kg per kPa used by the key steps: 1.6 * 6.25 = 10.
INSTANTIATE_TEST_SUITE_P(Cases, PointValues,
                         ::testing::Values(UnitCase{"RelativeHumidity", 0, 49.841425f},
                                           UnitCase{"MoistureContent", 1, 10.0f},
                                           UnitCase{"VapourPressure", 2, 1.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Interaction, SetPointValueInRelativeHumidityUsesTheCursorPressure) {
    Chart.VerticalUnits = 0;
    Chart.SetPointValue(20, 50, 0);
    EXPECT_NEAR(Chart.CursorPoint.y, CursorState.MoistureFromRH(20, 50), 1e-5);
    // Nothing is clamped: beyond the chart stays beyond it.
    Chart.VerticalUnits = 1;
    // Both values lie outside the visible world, 50 by 35, and must be stored as given.
    Chart.SetPointValue(80, 60, 1);
    EXPECT_FLOAT_EQ(Chart.ArrowPoint.x, 80.0f);
    EXPECT_FLOAT_EQ(Chart.ArrowPoint.y, 60.0f);
}

// Each row breaks at most one limit, so a failure points to a single rule: the dry bulb is held to
// 0 to 50, and the moisture to the range from 0 to saturation at that dry bulb.
TEST_F(Interaction, NormalisePointKeepsDryBulbRangeAndSaturationButNotTheTop) {
    struct Row {
        FloatPoint in, out;
    } rows[] = {
        {{60, 40}, {50, 40}}, // no limit at HumidMax (35); 40 is below saturation at 50
        {{-5, 1}, {0, 1}},
        {{20, 30}, {20, static_cast<float>(CursorState.SaturationMoisture(20))}},
        {{25, -3}, {25, 0}},
        {{25, 10}, {25, 10}},
    };
    for (const Row& r : rows) {
        // NormalisePoint changes its argument in place; the copy keeps the row's input for the
        // failure message.
        FloatPoint p = r.in;
        Chart.NormalisePoint(p);
        EXPECT_NEAR(p.x, r.out.x, 1e-4) << r.in.x << ", " << r.in.y;
        EXPECT_NEAR(p.y, r.out.y, 1e-4) << r.in.x << ", " << r.in.y;
    }
}

// Drawing in XOR twice restores the pixels, which is what the drag and key steps rely on to erase
// the cursor. Both values of the argument have to keep this property, and the check after the
// first call shows that something was drawn at all.
TEST_F(Interaction, DrawCursorTwiceLeavesNoTrace) {
    Chart.RelativeMode = 1;
    Chart.ArrowPoint = FloatPoint(15, 5);
    Chart.Draw();
    const QImage start = Snapshot();
    for (int invert : {0, 1}) {
        Chart.DrawCursor(invert);
        EXPECT_GT(DifferingPixels(start, Snapshot()), 0);
        Chart.DrawCursor(invert);
        EXPECT_EQ(DifferingPixels(start, Snapshot()), 0) << invert;
    }
}

} // namespace
