#include <cstdio>
#include <string>

#include "interact_fixture.h"

namespace {

using Readout = ChartOnBitmap;

std::string Line(int i) {
    return Chart.TextLines[i];
}

template <typename... Values> std::string Format(const char* format, Values... values) {
    char text[80];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

struct ClampCase {
    const char* name;
    int relative;
    FloatPoint in;
    FloatPoint out; // a negative y stands for the saturation value at out.x
};

class CursorClamp : public Readout, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(CursorClamp, PullsTheCursorOntoTheChart) {
    const ClampCase& c = GetParam();
    Chart.RelativeMode = c.relative;
    Chart.CursorPoint = c.in;
    Chart.ArrowPoint = c.in;
    if (c.relative)
        Chart.BuildRelativeText();
    else
        Chart.BuildCursorText();
    const double y = c.out.y < 0 ? CursorState.SaturationMoisture(c.out.x) : c.out.y;
    EXPECT_NEAR(Chart.CursorPoint.x, c.out.x, 1e-4);
    EXPECT_NEAR(Chart.CursorPoint.y, y, 1e-4);
    EXPECT_NEAR(CursorState.DryBulb, c.out.x, 1e-4);
    EXPECT_NEAR(CursorState.AbsHumidity, y, 1e-4);
    if (c.relative) {
        EXPECT_NEAR(Chart.ArrowPoint.x, c.out.x, 1e-4);
        EXPECT_NEAR(Chart.ArrowPoint.y, y, 1e-4);
        EXPECT_NEAR(ArrowState.AbsHumidity, y, 1e-4);
    }
}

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
    EXPECT_EQ(Line(0), "Dry Bulb: 50.0 \xB0"
                       "C    ");
    EXPECT_EQ(Line(2), "Abs.Humidity: 35.000 g/kg    ");
}

TEST_F(Readout, CursorAboveSaturationReadsOneHundredPercent) {
    Chart.CursorPoint = FloatPoint(20, 30);
    Chart.BuildCursorText();
    EXPECT_EQ(Line(1), "Rel.Humidity: 100.00 %    ");
}

TEST_F(Readout, CursorBelowTheBottomOfTheChartIsNotRaised) {
    Chart.HumidMin = 5;
    Chart.CursorPoint = FloatPoint(25, 2);
    Chart.BuildCursorText();
    EXPECT_FLOAT_EQ(Chart.CursorPoint.y, 2.0f);
}

TEST_F(Readout, CursorLinesHaveTheirFormatsAndFillTheGrid) {
    Chart.CursorPoint = FloatPoint(25, 10);
    Chart.BuildCursorText();
    const PsychroState& s = CursorState;
    ASSERT_EQ(Chart.TextLineCount, 8);
    const std::string expected[8] = {
        Format("Dry Bulb: %0.1f \xB0"
               "C    ",
               s.DryBulb),
        Format("Rel.Humidity: %0.2f %%    ", s.RelHumidity),
        Format("Abs.Humidity: %0.3f g/kg    ", s.AbsHumidity),
        Format("Vap.Pressure: %0.3f kPa    ", s.VapourPressure),
        Format("Volume: %0.4f m\xB3/kg    ", s.SpecificVolume),
        Format("Enthalpy: %0.3f kJ/kg    ", s.Enthalpy),
        Format("Dew Point: %0.1f \xB0"
               "C    ",
               s.DewPoint),
        Format("Wet Bulb: %0.1f \xB0"
               "C    ",
               s.WetBulb),
    };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Line(i), expected[i]) << i;
    EXPECT_EQ(Line(0), "Dry Bulb: 25.0 \xB0"
                       "C    ");
    EXPECT_EQ(Line(2), "Abs.Humidity: 10.000 g/kg    ");
    ASSERT_EQ(host.CursorCalls.size(), 1u);
    EXPECT_DOUBLE_EQ(host.CursorCalls[0].AbsHumidity, 10.0);
    EXPECT_TRUE(host.RelativeCalls.empty() && host.NodeCalls.empty());
}

TEST_F(Readout, ComfortAddsThreeLinesFromTheComfortRecord) {
    Chart.ShowComfort = 1;
    ComfortData.PMV = -0.456f;
    ComfortData.PPD = 9.4f;
    Chart.BuildCursorText();
    ASSERT_EQ(Chart.TextLineCount, 11);
    EXPECT_EQ(Line(8), " ");
    EXPECT_EQ(Line(9), "PMV: -0.46    ");
    EXPECT_EQ(Line(10), "PPD: 9%    ");
}

TEST_F(Readout, RelativeLinesShowBothPointsAndTheirDifferences) {
    Chart.CursorPoint = FloatPoint(20, 7);
    Chart.ArrowPoint = FloatPoint(30, 12);
    Chart.BuildRelativeText();
    const PsychroState& c = CursorState;
    const PsychroState& a = ArrowState;
    ASSERT_EQ(Chart.TextLineCount, 11);
    const std::string expected[11] = {
        Format("FM: %0.1f \xB0"
               "C - %0.1f %%RH    ",
               c.DryBulb, c.RelHumidity),
        Format("TO: %0.1f \xB0"
               "C - %0.1f %%RH    ",
               a.DryBulb, a.RelHumidity),
        " ",
        "[Dry Bulb]: 10.0 \xB0"
        "C    ",
        Format("[Rel.Humidity]: %0.2f %%    ", a.RelHumidity - c.RelHumidity),
        "[Abs.Humidity]: 5.000 g/kg    ",
        Format("[Vap.Pressure]: %0.3f kPa    ", a.VapourPressure - c.VapourPressure),
        Format("[Volume]: %0.4f m\xB3/kg    ", a.SpecificVolume - c.SpecificVolume),
        Format("[Enthalpy]: %0.3f kJ/kg     ", a.Enthalpy - c.Enthalpy),
        Format("[Dew Point]: %0.2f \xB0"
               "C     ",
               a.DewPoint - c.DewPoint),
        Format("[Wet Bulb]: %0.2f \xB0"
               "C     ",
               a.WetBulb - c.WetBulb),
    };
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(Line(i), expected[i]) << i;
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

struct TableCase {
    const char* name;
    int relative;
    const char* lineFormat;
};

class NodeTable : public Readout, public ::testing::WithParamInterface<TableCase> {};

TEST_P(NodeTable, ListsEveryNodeAndShowsTheCurrentOneInTheGrid) {
    const TableCase& c = GetParam();
    Chart.RelativeMode = c.relative;
    Chart.CursorPoint = FloatPoint(25, 10);
    Chart.DragMode = 3;
    PlaceNodes({});
    for (int i = 0; i < NodeList::MaxNodes; ++i)
        Chart.Nodes.AddAt(FloatPoint(static_cast<float>(i * 2), 3.0f + 0.25f * i));
    Chart.Nodes.Current = 7;
    c.relative ? Chart.BuildRelativeText() : Chart.BuildCursorText();

    ASSERT_EQ(Chart.TextLineCount, 25);
    EXPECT_EQ(Line(0), "DATA: DBT  RH  WBT  ENTHALPY");
    for (int i = 0; i < NodeList::MaxNodes; ++i) {
        const PsychroState s = [&] {
            PsychroState t;
            t.Set(Chart.Nodes.Node[i].x, Chart.Nodes.Node[i].y);
            return t;
        }();
        EXPECT_EQ(Line(i + 1),
                  Format(c.lineFormat, i + 1, s.DryBulb, s.RelHumidity, s.WetBulb, s.Enthalpy));
    }
    EXPECT_EQ(Line(24).rfind("24: ", 0), 0u);
    // The state describes the cursor again, not the last node.
    EXPECT_DOUBLE_EQ(CursorState.DryBulb, 25.0);
    EXPECT_NEAR(CursorState.AbsHumidity, 10.0, 1e-6);
    ASSERT_EQ(host.NodeCalls.size(), 1u);
    EXPECT_EQ(host.NodeCalls[0].Index, 7);
    EXPECT_FLOAT_EQ(host.NodeCalls[0].DryBulb, 14.0f);
    EXPECT_TRUE(host.CursorCalls.empty() && host.RelativeCalls.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, NodeTable,
                         ::testing::Values(TableCase{"Cursor", 0,
                                                     "%d: %5.1f\xB0"
                                                     "C %5.1f%% %5.1f\xB0"
                                                     "C %7.3fkJ/kg    "},
                                           TableCase{"Relative", 1,
                                                     "%2d: %5.1f\xB0"
                                                     "C %6.2f%% %5.1f\xB0"
                                                     "C %7.3fkJ/kg    "}),
                         [](const auto& info) { return std::string(info.param.name); });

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
    EXPECT_EQ(Chart.TextLineCount, 3);
}

TEST_F(Readout, WithoutACurrentNodeTheGridShowsTheLastNode) {
    PlaceNodes({{10, 5}, {20, 10}, {30, 12}});
    Chart.DragMode = 3;
    ASSERT_EQ(Chart.Nodes.Delete(), 1); // the last one: Current names no node now
    ASSERT_EQ(Chart.Nodes.Current, 2);
    Chart.BuildCursorText();
    EXPECT_EQ(Chart.TextLineCount, 3);
    ASSERT_EQ(host.NodeCalls.size(), 1u);
    EXPECT_EQ(host.NodeCalls[0].Index, 1);
    EXPECT_FLOAT_EQ(host.NodeCalls[0].DryBulb, 20.0f);
    EXPECT_FLOAT_EQ(host.NodeCalls[0].AbsHumidity, 10.0f);

    host.ClearCalls();
    Chart.Nodes.Current = -1; // as the node editor may leave it
    Chart.BuildCursorText();
    ASSERT_EQ(host.NodeCalls.size(), 1u);
    EXPECT_EQ(host.NodeCalls[0].Index, 0);
    EXPECT_FLOAT_EQ(host.NodeCalls[0].DryBulb, 10.0f);
}

TEST_F(Readout, ANewChartHasNoReadoutUntilItIsBuilt) {
    EXPECT_EQ(Chart.TextLineCount, 0);
    Chart.Draw();
    EXPECT_EQ(Chart.TextLineCount, 8);
    EXPECT_EQ(host.CursorCalls.size(), 1u);
}

} // namespace
