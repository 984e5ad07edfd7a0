/*
 * Checks the chart's node list: filling and editing it, finding a node under the pointer, and
 * drawing, where a move has to erase what it drew before. Tests place nodes in world units, set
 * Current, run an operation and compare its result, Count, Current and the stored points with the
 * expected ones. Drawing tests compare bitmap snapshots, and host.NodeCalls holds what was
 * reported. Order matters: PlaceNodes leaves Current on the last node, so a test that needs
 * another one sets it afterwards, and the full picture is drawn before Select or MoveCurrent
 * updates it.
 */
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "interact_fixture.h"

namespace {

using NodeListTest = ChartOnBitmap;

// EXPECT_FLOAT_EQ allows a few units of rounding in the last place and fails on NaN, which equals
// nothing, so a NaN that reached the list would show up here.
void ExpectPoint(FloatPoint actual, FloatPoint expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
}

// Add reads Chart.CursorPoint, so the loop moves the cursor before each call; the x values 0 to 23
// then tell the 24 nodes apart.
TEST_F(NodeListTest, AddTakesTheCursorUntilTheListIsFull) {
    NodeList& nodes = Chart.Nodes;
    EXPECT_EQ(nodes.Count, 0);
    EXPECT_EQ(nodes.Current, -1);
    for (int i = 0; i < NodeList::MaxNodes; ++i) {
        Chart.CursorPoint = FloatPoint(static_cast<float>(i), 5.0f);
        ASSERT_EQ(nodes.Add(), 1);
        EXPECT_EQ(nodes.Current, i);
    }
    EXPECT_EQ(nodes.Count, 24);
    ExpectPoint(nodes.Node[23], FloatPoint(23.0f, 5.0f));

    // Takes Current off the last index, so that a refused call which set it back to 23 would be
    // noticed.
    nodes.Current = 3;
    EXPECT_EQ(nodes.Add(), 0);
    // A full list drops the point behind a result of 1.
    EXPECT_EQ(nodes.AddAt(FloatPoint(40.0f, 20.0f)), 1);
    // Node 3 is a usable current node here, so the 0 comes from the full table alone.
    EXPECT_EQ(nodes.Insert(), 0);
    EXPECT_EQ(nodes.Count, 24);
    EXPECT_EQ(nodes.Current, 3);
    ExpectPoint(nodes.Node[23], FloatPoint(23.0f, 5.0f));
}

// Each bad coordinate is paired with an ordinary one, which shows that one of them is enough to
// reject the point. AddAt still answers 1, so the unchanged Count is the proof that nothing was
// stored. SetNode gets the valid index 0, so it is the value that stops the write.
TEST_F(NodeListTest, PointsThatAreNotFiniteNeverBecomeNodes) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    PlaceNodes({{10, 5}, {20, 8}});
    for (FloatPoint p :
         {FloatPoint(nan, 5), FloatPoint(20, nan), FloatPoint(-inf, 5), FloatPoint(20, inf)}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        EXPECT_EQ(Chart.Nodes.AddAt(p), 1);
        Chart.Nodes.SetNode(0, p);
        EXPECT_EQ(Chart.Nodes.Count, 2);
        EXPECT_EQ(Chart.Nodes.Current, 1);
        ExpectPoint(Chart.Nodes.Node[0], {10, 5});
    }
    // The node table the readout builds from them shows numbers only.
    Chart.DragMode = 3;
    Chart.BuildCursorText();
    for (int i = 0; i < Chart.TextLineCount; ++i) {
        const std::string line = Chart.TextLines[i];
        EXPECT_EQ(line.find("nan"), std::string::npos) << line;
        EXPECT_EQ(line.find("inf"), std::string::npos) << line;
    }
}

// Node 1 is copied into slot 2 and (30, 12) shifts from slot 2 to 3. Current goes to the copy, so
// a move right after an insert drags the copy away and leaves the original in place.
TEST_F(NodeListTest, InsertDuplicatesTheCurrentNodeAfterItself) {
    PlaceNodes({{10, 5}, {20, 8}, {30, 12}});
    Chart.Nodes.Current = 1;
    EXPECT_EQ(Chart.Nodes.Insert(), 1);
    EXPECT_EQ(Chart.Nodes.Count, 4);
    EXPECT_EQ(Chart.Nodes.Current, 2);
    ExpectPoint(Chart.Nodes.Node[0], {10, 5});
    ExpectPoint(Chart.Nodes.Node[1], {20, 8});
    ExpectPoint(Chart.Nodes.Node[2], {20, 8});
    ExpectPoint(Chart.Nodes.Node[3], {30, 12});
}

TEST_F(NodeListTest, InsertNeedsNodesAndACurrentOne) {
    EXPECT_EQ(Chart.Nodes.Insert(), 0);
    PlaceNodes({{10, 5}, {20, 8}});
    Chart.Nodes.Current = -1;
    EXPECT_EQ(Chart.Nodes.Insert(), 0);
    EXPECT_EQ(Chart.Nodes.Count, 2);
}

// One call of Delete: the list before it, the value it returns and the list after it. The rows
// that empty the list carry 0 in firstAfter as filler, since the test skips that check when
// countAfter is 0.
struct DeleteCase {
    // Also becomes part of the test's name, so it has to be unique within the table and made of
    // letters, digits or underscores.
    const char* name;
    int count;
    int current;
    int result;
    int countAfter;
    int currentAfter;
    float firstAfter; // dry bulb of node 0 afterwards (nodes are at 10, 20, 30)
};

// GoogleTest finds this overload through the argument's namespace and prints the case name on a
// failure; without it the struct would appear as raw bytes.
void PrintTo(const DeleteCase& c, std::ostream* os) {
    *os << c.name;
}

class NodeDelete : public NodeListTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(NodeDelete, RemovesTheCurrentNodeAndKeepsTheIndex) {
    const DeleteCase& c = GetParam();
    Chart.Nodes.Count = 0;
    for (int i = 0; i < c.count; ++i)
        Chart.Nodes.AddAt(FloatPoint(10.0f * (i + 1), 5.0f));
    // Set after the nodes are added, because adding moves Current.
    Chart.Nodes.Current = c.current;
    EXPECT_EQ(Chart.Nodes.Delete(), c.result);
    EXPECT_EQ(Chart.Nodes.Count, c.countAfter);
    EXPECT_EQ(Chart.Nodes.Current, c.currentAfter);
    if (c.countAfter > 0) {
        EXPECT_FLOAT_EQ(Chart.Nodes.Node[0].x, c.firstAfter);
    }
}

// Delete answers 1 for an empty list and for a single node whatever Current is; with three nodes a
// Current outside 0 to 2 gives 0. Current itself stays put: deleting index 0 of 10, 20, 30 brings
// 20 into slot 0, so the same index now names the next node, while deleting index 2 leaves Current
// equal to Count.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeDelete,
    ::testing::Values(DeleteCase{"OneNodeEmptiesTheList", 1, 0, 1, 0, 0, 0},
                      DeleteCase{"OneNodeEvenWithoutACurrentOne", 1, 5, 1, 0, 5, 0},
                      DeleteCase{"EmptyListStaysEmpty", 0, -1, 1, 0, -1, 0},
                      DeleteCase{"FirstOfThreeShiftsTheRestDown", 3, 0, 1, 2, 0, 20},
                      DeleteCase{"LastOfThreeLeavesCurrentNamingNoNode", 3, 2, 1, 2, 2, 10},
                      DeleteCase{"NoCurrentNodeDeletesNothing", 3, 3, 0, 3, 3, 10},
                      DeleteCase{"MinusOneDeletesNothing", 3, -1, 0, 3, -1, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// PlaceNodes leaves Current at 2, and Delete lowers Count to 2 without touching it, so index 2 is
// now one past the end. Each operation has to compare Current with Count, not just test for -1.
// The empty NodeCalls also shows that the successful delete reported nothing.
TEST_F(NodeListTest, AfterTheLastNodeIsDeletedTheCurrentNodeOperationsRefuse) {
    PlaceNodes({{10, 5}, {20, 8}, {30, 12}});
    ASSERT_EQ(Chart.Nodes.Delete(), 1);
    ASSERT_EQ(Chart.Nodes.Current, 2);
    EXPECT_EQ(Chart.Nodes.Insert(), 0);
    EXPECT_EQ(Chart.Nodes.Delete(), 0);
    EXPECT_EQ(Chart.Nodes.MoveCurrent(FloatPoint(25, 5)), 0);
    EXPECT_EQ(Chart.Nodes.Count, 2);
    EXPECT_TRUE(host.NodeCalls.empty());
}

TEST_F(NodeListTest, InvalidIndicesReadAsOriginAndWriteNothing) {
    PlaceNodes({{10, 5}, {20, 8}});
    Chart.Nodes.Node[2] = FloatPoint(44, 4); // a stale entry beyond Count
    // Below the range, equal to Count, equal to MaxNodes, and far beyond. Index 2 is the telling
    // one: its slot exists and holds (44, 4), yet it reads as (0, 0), so the limit is Count and
    // not the table size.
    for (int index : {-1, 2, 24, 1000}) {
        ExpectPoint(Chart.Nodes.GetNode(index), {0, 0});
        EXPECT_EQ(Chart.Nodes.IsValid(index), 0);
        Chart.Nodes.SetNode(index, FloatPoint(1, 1));
    }
    ExpectPoint(Chart.Nodes.Node[2], {44, 4});
    Chart.Nodes.SetNode(1, FloatPoint(21, 9));
    ExpectPoint(Chart.Nodes.GetNode(1), {21, 9});
}

// Pointer pixels against nodes in world units; the fixture maps (x, y) to the
// pixel (20 + 10 x, 380 - 10 y).
struct HitCase {
    const char* name;
    std::vector<FloatPoint> nodes;
    int current;
    // Pixel y grows downwards while humidity grows upwards, so a larger py is a lower moisture.
    int px, py;
    int expected;
    int currentAfter;
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class NodeHitTest : public NodeListTest, public ::testing::WithParamInterface<HitCase> {};

// HitTest also selects: hitting a node stores its index in Current, so a case states the return
// value and the Current left behind. A hit on a segment returns Current unchanged, and a miss
// returns -1 without clearing it.
TEST_P(NodeHitTest, FindsTheNearestNodeOrTheChain) {
    const HitCase& c = GetParam();
    Chart.Nodes.Count = 0;
    for (FloatPoint p : c.nodes)
        Chart.Nodes.AddAt(p);
    Chart.Nodes.Current = c.current;
    EXPECT_EQ(Chart.Nodes.HitTest(c.px, c.py), c.expected);
    EXPECT_EQ(Chart.Nodes.Current, c.currentAfter);
}

// The reach is 10 pixels inclusive, as a straight distance: (126, 338) lies 6 and 8 from (120,
// 330), and 36 + 64 = 100 hits, while (127, 338) gives 49 + 64 = 113 and misses. Pixel 125 is 5
// away from both 120 and 130, and the later node wins the tie. At (270, 285) no node is in reach
// but row 280 is 5 away, so the answer is the current node 5, not an end of that segment.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeHitTest,
    ::testing::Values(
        // Node 0 at pixel (120, 330).
        HitCase{"OnTheNode", {{10, 5}}, -1, 120, 330, 0, 0},
        HitCase{"ExactlyTenPixelsAwayIsHit", {{10, 5}}, -1, 130, 330, 0, 0},
        HitCase{"ElevenPixelsAwayIsMissed", {{10, 5}}, -1, 131, 330, -1, -1},
        HitCase{"DiagonalTenIsHit", {{10, 5}}, -1, 126, 338, 0, 0},
        HitCase{"DiagonalJustOverTenIsMissed", {{10, 5}}, -1, 127, 338, -1, -1},
        HitCase{
            "TwoNodesOnOnePixelGiveTheLaterOne", {{10, 5}, {30, 20}, {10, 5}}, 1, 120, 330, 2, 2},
        HitCase{"EquallyNearGivesTheLaterOne", {{10, 5}, {11, 5}}, -1, 125, 330, 1, 1},
        HitCase{"NearestWinsOverALaterNode", {{10, 5}, {10.8f, 5}}, -1, 121, 330, 0, 0},
        // The segment from node 1 (20, 10) to node 2 (30, 10) runs along pixel row 280.
        HitCase{"OnASegmentKeepsTheCurrentNode",
                {{10, 5}, {20, 10}, {30, 10}, {40, 5}, {45, 2}, {48, 1}},
                5,
                270,
                285,
                5,
                5},
        HitCase{"OnASegmentWithoutACurrentNodeIsAMiss",
                {{10, 5}, {20, 10}, {30, 10}},
                -1,
                270,
                285,
                -1,
                -1},
        HitCase{"BesideTheSegmentIsAMiss", {{20, 10}, {30, 10}}, 0, 270, 291, -1, 0},
        HitCase{"PastTheSegmentEndIsAMiss", {{20, 10}, {30, 10}}, 0, 332, 280, -1, 0},
        // A vertical segment from (20, 10) to (20, 20): the line beyond its ends counts.
        HitCase{"VerticalSegmentExtensionIsAHit", {{20, 10}, {20, 20}}, 0, 221, 100, 0, 0},
        HitCase{"EmptyList", {}, -1, 120, 330, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeListTest, DrawingTwiceRemovesTheLinesAndMarkersButNotTheNumbers) {
    Chart.Draw();
    const QImage before = Snapshot();
    EXPECT_EQ(Chart.Nodes.Draw(), 0); // nothing to draw

    PlaceNodes({{10, 5}, {20, 10}, {30, 12}, {40, 8}});
    Chart.Nodes.Current = 1;
    EXPECT_EQ(Chart.Nodes.Draw(), 1);
    const QImage drawn = Snapshot();
    // The number boxes are left out of the count. The three segments span pixel columns 120 to
    // 420, so lines that are really drawn change far more than 100 pixels.
    EXPECT_GT(DifferingPixelsBeside(before, drawn, NumberBoxes()), 100);
    // The current node's marker is drawn with its inside inverted.
    const FloatPoint current = PixelOf(Chart.Nodes.Node[1]);
    // Two pixels right and down of the centre is inside the marker but off its middle. The mask
    // drops the alpha byte so that just the colours are compared.
    EXPECT_NE(
        drawn.pixel(static_cast<int>(current.x) + 2, static_cast<int>(current.y) + 2) & 0xFFFFFF,
        before.pixel(static_cast<int>(current.x) + 2, static_cast<int>(current.y) + 2) & 0xFFFFFF);

    Chart.Nodes.Draw();
    const QImage twice = Snapshot();
    // Drawing is its own inverse for lines and markers, which is what lets a move erase by drawing
    // again. It holds as long as nodes, Current and line width are the same in both calls.
    EXPECT_EQ(DifferingPixelsBeside(before, twice, NumberBoxes()), 0);
    for (int i = 0; i < Chart.Nodes.Count; ++i) {
        EXPECT_GT(TextPixelsIn(twice, NumberBox(Chart.Nodes.Node[i], i + 1)), 0)
            << "number " << i + 1;
    }
}

// Inverting 192 gives 63, so a number painted by inversion would be dark grey here and show no
// pixel in the white text colour.
TEST_F(NodeListTest, ANumberAcrossAGreyLineIsWhite) {
    // Grey as the property lines are, under the whole number.
    image.fill(QColor(192, 192, 192));
    canvas.Font.Color = clWhite; // the chart picture's text colour on screen
    PlaceNodes({{10, 5}});
    Chart.Nodes.Draw();
    const QImage drawn = Snapshot();
    const TRect number = NumberBox(Chart.Nodes.Node[0], 1);
    EXPECT_GT(TextPixelsIn(drawn, number), 0);
}

TEST_F(NodeListTest, SelectMovesTheInversionAsAFreshDrawingShowsIt) {
    PlaceNodes({{10, 5}, {20, 10}, {30, 12}});
    Chart.Nodes.Current = 0;
    const QImage first = FreshPicture();
    EXPECT_EQ(Chart.Nodes.Select(2), 1);
    EXPECT_EQ(Chart.Nodes.Current, 2);
    // Taken before the next FreshPicture, which draws the chart anew and would hide anything
    // Select left behind.
    const QImage selected = Snapshot();
    EXPECT_GT(DifferingPixels(first, selected), 0);
    EXPECT_EQ(DifferingPixels(selected, FreshPicture()), 0);
}

TEST_F(NodeListTest, MoveCurrentNormalisesReportsAndLeavesNoTrail) {
    PlaceNodes({{10, 5}, {20, 10}, {30, 12}});
    Chart.Nodes.Current = 1;
    const QImage start = FreshPicture();
    host.ClearCalls();

    // Beyond the dry-bulb range and above saturation: pulled onto the chart.
    EXPECT_EQ(Chart.Nodes.MoveCurrent(FloatPoint(70, 30)), 1);
    // The humidity limit is the one at the corrected dry bulb: saturation at 50 degrees lies above
    // 30, so the 30 is kept and x alone changes, from 70 to 50.
    const double saturation = CursorState.SaturationMoisture(50.0);
    ExpectPoint(Chart.Nodes.Node[1], FloatPoint(50, 30));
    ASSERT_LT(30.0, saturation);
    ASSERT_EQ(host.NodeCalls.size(), 1u);
    EXPECT_EQ(host.NodeCalls[0].Index, 1);
    EXPECT_FLOAT_EQ(host.NodeCalls[0].DryBulb, 50.0f);
    EXPECT_FLOAT_EQ(host.NodeCalls[0].AbsHumidity, 30.0f);

    EXPECT_EQ(Chart.Nodes.MoveCurrentTo(220, 300), 1); // pixel of (20, 8)
    ExpectPoint(Chart.Nodes.Node[1], FloatPoint(20, 8));
    // Back to where it started: the lines and markers drawn on the way are gone,
    // and the number never moved.
    Chart.Nodes.MoveCurrent(FloatPoint(20, 10));
    EXPECT_EQ(DifferingPixels(start, Snapshot()), 0);
}

TEST_F(NodeListTest, MoveCurrentLeavesNoTrailAtAnyLineWidth) {
    // Thin lines are plotted pixel by pixel and are not symmetric: the erase
    // has to repeat each segment's direction exactly.
    for (int width : {1, 2, 3}) {
        // The first node, an inner one and the last: the ends have one neighbouring segment, the
        // inner node has two.
        for (int current : {0, 1, 3}) {
            SCOPED_TRACE(testing::Message() << "width " << width << ", current " << current);
            // Placed again in each round because the moves below change the list.
            PlaceNodes({{10, 5}, {20, 10}, {30, 12}, {37, 3}});
            Chart.LineWidth = width;
            Chart.Nodes.Current = current;
            FreshPicture();
            std::vector<TRect> numbers = NumberBoxes();
            const TRect moved = numbers[current];
            // Two moves, so that the second has to erase lines the first one drew rather than
            // those of the full picture.
            Chart.Nodes.MoveCurrent(FloatPoint(25.3f, 3.7f));
            Chart.Nodes.MoveCurrent(FloatPoint(13.1f, 8.9f));
            const QImage now = Snapshot();
            // The number stays behind until the next full redraw.
            EXPECT_GT(TextPixelsIn(now, moved), 0);
            const QImage fresh = FreshPicture();
            // The old number is still at its first place and the fresh picture has it at the new
            // one, so both sets of boxes are left out of the comparison.
            Append(numbers, NumberBoxes());
            EXPECT_EQ(DifferingPixelsBeside(now, fresh, numbers), 0);
        }
    }
}

TEST_F(NodeListTest, MoveCurrentOfTheFirstAndLastNodeRedrawsOneSegment) {
    PlaceNodes({{10, 5}, {20, 10}, {30, 12}});
    for (int current : {0, 2}) {
        Chart.Nodes.Current = current;
        const QImage start = FreshPicture();
        // A copy, since the first move overwrites the slot. Moving back to it also restores the
        // list for the next round.
        const FloatPoint home = Chart.Nodes.Node[current];
        Chart.Nodes.MoveCurrent(FloatPoint(25, 3));
        Chart.Nodes.MoveCurrent(home);
        EXPECT_EQ(DifferingPixels(start, Snapshot()), 0) << "current " << current;
    }
}

} // namespace
