/*
 * Checks the text lines and host notifications that the chart's two readout builders produce. Each
 * test puts points, nodes or modes straight into the global Chart, runs BuildCursorText or
 * BuildRelativeText (or Draw), then reads back TextLines, TextLineCount and the calls recorded by
 * the fake host. The builders also pull the points onto the chart and leave CursorState describing
 * the cursor, so several tests check those side effects too. Which readout appears depends on
 * DragMode and on whether nodes exist, so both have to be set before the build.
 */
#include <ostream>
#include <string>

#include "interact_fixture.h"

namespace {

using Readout = ChartOnBitmap;

// Returning std::string makes EXPECT_EQ compare characters. The index is not checked against
// TextLineCount, so tests that rely on the number of lines assert it first.
std::string Line(int i) {
    return Chart.TextLines[i];
}

struct ClampCase {
    const char* name;
    int relative;
    FloatPoint in;
    FloatPoint out; // a negative y stands for the saturation value at out.x
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ClampCase; without it a failing case is printed as raw bytes.
void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << c.name;
}

class CursorClamp : public Readout, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(CursorClamp, PullsTheCursorOntoTheChart) {
    const ClampCase& c = GetParam();
    Chart.RelativeMode = c.relative;
    Chart.CursorPoint = c.in;
    // Both points start at the same place, so one expected point serves for both in relative mode.
    Chart.ArrowPoint = c.in;
    if (c.relative)
        Chart.BuildRelativeText();
    else
        Chart.BuildCursorText();
    // The marker in AboveSaturation, {20, -1}, turns into SaturationMoisture(20), well below the
    // 30 g/kg that went in. No case expects a real negative moisture: -4 comes out as 0.
    const double y = c.out.y < 0 ? CursorState.SaturationMoisture(c.out.x) : c.out.y;
    EXPECT_NEAR(Chart.CursorPoint.x, c.out.x, 1e-4);
    EXPECT_NEAR(Chart.CursorPoint.y, y, 1e-4);
    // The state has to be computed from the point after it was pulled in; from the raw input,
    // BeyondBothMaxima would give 60 here instead of 50.
    EXPECT_NEAR(CursorState.DryBulb, c.out.x, 1e-4);
    EXPECT_NEAR(CursorState.AbsHumidity, y, 1e-4);
    if (c.relative) {
        EXPECT_NEAR(Chart.ArrowPoint.x, c.out.x, 1e-4);
        EXPECT_NEAR(Chart.ArrowPoint.y, y, 1e-4);
        EXPECT_NEAR(ArrowState.AbsHumidity, y, 1e-4);
    }
}

// The lambda turns each case's name into the suffix of its test name, so names must be unique and
// free of spaces and dashes.
INSTANTIATE_TEST_SUITE_P(Cases, CursorClamp,
                         ::testing::Values(
                             // 35 g/kg lies below saturation at 50 degrees C.
                             ClampCase{"BeyondBothMaxima", 0, {60, 40}, {50, 35}},
                             ClampCase{"AboveSaturation", 0, {20, 30}, {20, -1}},
                             ClampCase{"LeftOfTheChart", 0, {-10, 2}, {0, 2}},
                             ClampCase{"NegativeMoistureBecomesZero", 0, {25, -4}, {25, 0}},
                             ClampCase{"InsideStays", 0, {25, 10}, {25, 10}},
                             ClampCase{"RelativeBeyondBothMaxima", 1, {60, 40}, {50, 35}},
                             ClampCase{"RelativeAboveSaturation", 1, {20, 30}, {20, -1}},
                             ClampCase{"RelativeLeftOfTheChart", 1, {-10, 2}, {0, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Readout, CursorBeyondBothMaximaShowsFiftyDegrees) {
    Chart.CursorPoint = FloatPoint(60, 40);
    Chart.BuildCursorText();
    // The literal is split after \xB0 because a hex escape takes in every hex digit that follows,
    // and C is one. The m\xB3/kg strings need no split, since the slash ends the escape.
    EXPECT_EQ(Line(0), "Dry Bulb: 50.0 \xB0"
                       "C    ");
    EXPECT_EQ(Line(2), "Abs.Humidity: 35.000 g/kg    ");
}

TEST_F(Readout, CursorAboveSaturationReadsOneHundredPercent) {
    Chart.CursorPoint = FloatPoint(20, 30);
    Chart.BuildCursorText();
    EXPECT_EQ(Line(1), "Rel.Humidity: 100.00 %    ");
}

// The limits are not symmetric: moisture is held at zero and at the top, but 2 g/kg stays 2
// although HumidMin is 5.
TEST_F(Readout, CursorBelowTheBottomOfTheChartIsNotRaised) {
    Chart.HumidMin = 5;
    Chart.CursorPoint = FloatPoint(25, 2);
    Chart.BuildCursorText();
    EXPECT_FLOAT_EQ(Chart.CursorPoint.y, 2.0f);
}

TEST_F(Readout, CursorLinesHaveTheirFormatsAndFillTheGrid) {
    // 25 degrees C and 10 g/kg at 101.365 kPa: relative humidity 49.841 %,
    // vapour pressure 1.6 kPa, volume 0.85816 m3/kg, enthalpy 50.2525 kJ/kg,
    // dew point 14.065 and wet bulb 17.829 degrees C.
    Chart.CursorPoint = FloatPoint(25, 10);
    Chart.BuildCursorText();
    ASSERT_EQ(Chart.TextLineCount, 8);
    // clang-format off
    const std::string expected[8] = {
        "Dry Bulb: 25.0 \xB0" "C    ",
        "Rel.Humidity: 49.84 %    ",
        "Abs.Humidity: 10.000 g/kg    ",
        "Vap.Pressure: 1.600 kPa    ",
        "Volume: 0.8582 m\xB3/kg    ",
        "Enthalpy: 50.253 kJ/kg    ",
        "Dew Point: 14.1 \xB0" "C    ",
        "Wet Bulb: 17.8 \xB0" "C    ",
    };
    // clang-format on
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Line(i), expected[i]) << i;
    // One build reports to the host once, through the call that matches the readout shown; the
    // other two lists stay empty.
    ASSERT_EQ(host.CursorCalls.size(), 1u);
    EXPECT_DOUBLE_EQ(host.CursorCalls[0].AbsHumidity, 10.0);
    EXPECT_TRUE(host.RelativeCalls.empty() && host.NodeCalls.empty());
}

TEST_F(Readout, ComfortAddsThreeLinesFromTheComfortRecord) {
    Chart.ShowComfort = 1;
    // Values set by hand must survive the build, which only formats them: -0.456 becomes -0.46
    // with two decimals and 9.4 becomes 9 with none.
    ComfortData.PMV = -0.456f;
    ComfortData.PPD = 9.4f;
    Chart.BuildCursorText();
    ASSERT_EQ(Chart.TextLineCount, 11);
    EXPECT_EQ(Line(8), " ");
    EXPECT_EQ(Line(9), "PMV: -0.46    ");
    EXPECT_EQ(Line(10), "PPD: 9%    ");
}

TEST_F(Readout, RelativeLinesShowBothPointsAndTheirDifferences) {
    // From 20 degrees C, 7 g/kg (47.681 %, 1.12 kPa, 0.83971 m3/kg,
    // 37.6768 kJ/kg, dew point 8.764, wet bulb 13.422) to 30 degrees C,
    // 12 g/kg (44.154 %, 1.92 kPa, 0.87521 m3/kg, 60.3030 kJ/kg, dew point
    // 16.854, wet bulb 20.941): the differences are the arrow's minus the
    // cursor's.
    Chart.CursorPoint = FloatPoint(20, 7);
    Chart.ArrowPoint = FloatPoint(30, 12);
    // Differences come from the unrounded values: 44.154 - 47.681 gives -3.53, whereas the rounded
    // 44.2 and 47.7 in the first two lines would give -3.50.
    Chart.BuildRelativeText();
    ASSERT_EQ(Chart.TextLineCount, 11);
    // clang-format off
    const std::string expected[11] = {
        "FM: 20.0 \xB0" "C - 47.7 %RH    ",
        "TO: 30.0 \xB0" "C - 44.2 %RH    ",
        " ",
        "[Dry Bulb]: 10.0 \xB0" "C    ",
        "[Rel.Humidity]: -3.53 %    ",
        "[Abs.Humidity]: 5.000 g/kg    ",
        "[Vap.Pressure]: 0.800 kPa    ",
        "[Volume]: 0.0355 m\xB3/kg    ",
        "[Enthalpy]: 22.626 kJ/kg     ",
        "[Dew Point]: 8.09 \xB0" "C     ",
        "[Wet Bulb]: 7.52 \xB0" "C     ",
    };
    // clang-format on
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(Line(i), expected[i]) << i;
    // In the recorded pair the cursor's state comes first and the arrow's second.
    ASSERT_EQ(host.RelativeCalls.size(), 1u);
    EXPECT_DOUBLE_EQ(host.RelativeCalls[0].first.DryBulb, 20.0);
    EXPECT_DOUBLE_EQ(host.RelativeCalls[0].second.DryBulb, 30.0);
    EXPECT_TRUE(host.CursorCalls.empty());
}

TEST_F(Readout, RelativeWithTheArrowOnTheCursorShowsZeroDifferences) {
    Chart.ShowComfort = 1; // the relative readout has no comfort lines
    Chart.CursorPoint = FloatPoint(25, 10);
    Chart.ArrowPoint = FloatPoint(25, 10);
    Chart.BuildRelativeText();
    // Eleven is also the length of the cursor readout with comfort lines (8 + 3), so the count
    // alone proves nothing; the line texts below tell the two apart.
    ASSERT_EQ(Chart.TextLineCount, 11);
    EXPECT_EQ(Line(3), "[Dry Bulb]: 0.0 \xB0"
                       "C    ");
    EXPECT_EQ(Line(4), "[Rel.Humidity]: 0.00 %    ");
    EXPECT_EQ(Line(5), "[Abs.Humidity]: 0.000 g/kg    ");
    EXPECT_EQ(Line(6), "[Vap.Pressure]: 0.000 kPa    ");
    EXPECT_EQ(Line(7), "[Volume]: 0.0000 m\xB3/kg    ");
    EXPECT_EQ(Line(8), "[Enthalpy]: 0.000 kJ/kg     ");
    EXPECT_EQ(Line(9), "[Dew Point]: 0.00 \xB0"
                       "C     ");
    EXPECT_EQ(Line(10), "[Wet Bulb]: 0.00 \xB0"
                        "C     ");
}

// Three rows of the table, hand-computed: node 1 at (0, 3) is 79.807 %,
// wet bulb -1.035, 7.5758 kJ/kg; node 8 at (14, 4.75) is 47.705 %, 8.552,
// 25.9949 kJ/kg; node 24 at (46, 8.75) is 12.728 %, 23.146, 68.0960 kJ/kg.
struct TableCase {
    const char* name;
    int relative;
    const char* first;
    const char* eighth;
    const char* last;
};

void PrintTo(const TableCase& c, std::ostream* os) {
    *os << c.name;
}

class NodeTable : public Readout, public ::testing::WithParamInterface<TableCase> {};

TEST_P(NodeTable, ListsEveryNodeAndShowsTheCurrentOneInTheGrid) {
    const TableCase& c = GetParam();
    Chart.RelativeMode = c.relative;
    Chart.CursorPoint = FloatPoint(25, 10);
    Chart.DragMode = 3;
    PlaceNodes({});
    // Node i sits at (2i, 3 + 0.25i): i = 7 gives (14, 4.75) and i = 23 gives (46, 8.75). Emptying
    // the list first leaves room for all MaxNodes, 24 here.
    for (int i = 0; i < NodeList::MaxNodes; ++i)
        Chart.Nodes.AddAt(FloatPoint(static_cast<float>(i * 2), 3.0f + 0.25f * i));
    Chart.Nodes.Current = 7;
    c.relative ? Chart.BuildRelativeText() : Chart.BuildCursorText();

    ASSERT_EQ(Chart.TextLineCount, 25);
    EXPECT_EQ(Line(0), "DATA: DBT  RH  WBT  ENTHALPY");
    EXPECT_EQ(Line(1), c.first);
    EXPECT_EQ(Line(8), c.eighth);
    EXPECT_EQ(Line(24), c.last);
    // The state describes the cursor again, not the last node.
    EXPECT_DOUBLE_EQ(CursorState.DryBulb, 25.0);
    EXPECT_NEAR(CursorState.AbsHumidity, 10.0, 1e-6);
    ASSERT_EQ(host.NodeCalls.size(), 1u);
    // The host's index counts from zero, so 7 is the node listed as 8.
    EXPECT_EQ(host.NodeCalls[0].Index, 7);
    EXPECT_FLOAT_EQ(host.NodeCalls[0].DryBulb, 14.0f);
    EXPECT_TRUE(host.CursorCalls.empty() && host.RelativeCalls.empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTable,
    ::testing::Values(
        TableCase{"Cursor", 0,
                  "1:   0.0\xB0" "C  79.8%  -1.0\xB0" "C   7.576kJ/kg    ",
                  "8:  14.0\xB0" "C  47.7%   8.6\xB0" "C  25.995kJ/kg    ",
                  "24:  46.0\xB0" "C  12.7%  23.1\xB0" "C  68.096kJ/kg    "},
        TableCase{"Relative", 1,
                  " 1:   0.0\xB0" "C  79.81%  -1.0\xB0" "C   7.576kJ/kg    ",
                  " 8:  14.0\xB0" "C  47.71%   8.6\xB0" "C  25.995kJ/kg    ",
                  "24:  46.0\xB0" "C  12.73%  23.1\xB0" "C  68.096kJ/kg    "}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A node just below zero reads 0.0 in the dry-bulb column, which keeps its
// width: the columns of the table stay aligned.
TEST_F(Readout, NodeTableShowsNoNegativeZeroAndKeepsItsColumns) {
    Chart.DragMode = 3;
    PlaceNodes({{-0.0004f, 2}, {10, 2}});
    for (int relative : {0, 1}) {
        Chart.RelativeMode = relative;
        relative ? Chart.BuildRelativeText() : Chart.BuildCursorText();
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the line begins with this prefix.
        EXPECT_EQ(Line(1).rfind(relative ? " 1:   0.0\xB0" : "1:   0.0\xB0", 0), 0u) << Line(1);
        EXPECT_EQ(Line(1).size(), Line(2).size()) << Line(1) << "\n" << Line(2);
    }
}

// Without the padding, rows 1 to 9 are one character shorter than rows from 10 on, as in the
// cursor form of the table.
TEST_F(Readout, NodeTableNumbersAreTwoWideInRelativeMode) {
    Chart.DragMode = 3;
    PlaceNodes({{20, 5}});
    Chart.BuildCursorText();
    EXPECT_EQ(Line(1).rfind("1:  20.0\xB0"
                            "C ",
                            0),
              0u)
        << Line(1);
    Chart.RelativeMode = 1;
    Chart.BuildRelativeText();
    EXPECT_EQ(Line(1).rfind(" 1:  20.0\xB0"
                            "C ",
                            0),
              0u)
        << Line(1);
}

TEST_F(Readout, DuringACursorDragTheCursorReadoutShowsDespiteNodes) {
    PlaceNodes({{10, 5}, {20, 10}});
    Chart.DragMode = 1;
    Chart.BuildCursorText();
    EXPECT_EQ(Chart.TextLineCount, 8);
    EXPECT_EQ(host.CursorCalls.size(), 1u);
    // After the release DragMode is 3 again and the table returns.
    Chart.MouseUp();
    Chart.BuildCursorText();
    // The heading and one row for each of the two nodes.
    EXPECT_EQ(Chart.TextLineCount, 3);
}

TEST_F(Readout, WithoutACurrentNodeTheGridShowsTheLastNode) {
    PlaceNodes({{10, 5}, {20, 10}, {30, 12}});
    Chart.DragMode = 3;
    ASSERT_EQ(Chart.Nodes.Delete(), 1); // the last one: Current names no node now
    // Two nodes remain, at indices 0 and 1, so Current is one past the end and the grid has to
    // fall back to index 1.
    ASSERT_EQ(Chart.Nodes.Current, 2);
    Chart.BuildCursorText();
    EXPECT_EQ(Chart.TextLineCount, 3);
    ASSERT_EQ(host.NodeCalls.size(), 1u);
    EXPECT_EQ(host.NodeCalls[0].Index, 1);
    EXPECT_FLOAT_EQ(host.NodeCalls[0].DryBulb, 20.0f);
    EXPECT_FLOAT_EQ(host.NodeCalls[0].AbsHumidity, 10.0f);

    // Clears the earlier report so that the count of one below belongs to the next build alone.
    host.ClearCalls();
    Chart.Nodes.Current = -1; // as the node editor may leave it
    Chart.BuildCursorText();
    ASSERT_EQ(host.NodeCalls.size(), 1u);
    // An index below the list is brought up to the first node, as one above it is brought down to
    // the last.
    EXPECT_EQ(host.NodeCalls[0].Index, 0);
    EXPECT_FLOAT_EQ(host.NodeCalls[0].DryBulb, 10.0f);
}

// Draw builds the missing readout itself and reports it to the host once.
TEST_F(Readout, ANewChartHasNoReadoutUntilItIsBuilt) {
    EXPECT_EQ(Chart.TextLineCount, 0);
    Chart.Draw();
    EXPECT_EQ(Chart.TextLineCount, 8);
    EXPECT_EQ(host.CursorCalls.size(), 1u);
}

} // namespace
