#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <string>

#include "calc/psychro_state.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "tests/chart/recording_canvas.h"

namespace {

// Read by this file's own dynamic initialisers, which may run before those
// of any library: the globals must already hold their start-up values.
struct StartUpSnapshot {
    // These default member initialisers run when startUp is constructed, which is what copies the
    // globals at that moment.
    float tempMax = Chart.TempMax;
    float cursorX = Chart.CursorPoint.x;
    int toDay = Chart.ToDay;
    int nodeCurrent = Chart.Nodes.Current;
    double cursorPressure = CursorState.BarometricPressure;
    double arrowDryBulb = ArrowState.DryBulb;
    float worldMaxX = Draw2D.WorldMax.x;
};
// A namespace-scope object is constructed before the tests run, so no test can have changed the
// globals by then.
const StartUpSnapshot startUp;

TEST(ChartUnit, GlobalsHoldTheirDefaultsBeforeAnyInitialiserRuns) {
    EXPECT_FLOAT_EQ(startUp.tempMax, 50.0f);
    EXPECT_FLOAT_EQ(startUp.cursorX, 25.0f);
    EXPECT_EQ(startUp.toDay, 364);
    EXPECT_EQ(startUp.nodeCurrent, -1);
    EXPECT_DOUBLE_EQ(startUp.cursorPressure, 101.365);
    EXPECT_DOUBLE_EQ(startUp.arrowDryBulb, 25.0);
    EXPECT_FLOAT_EQ(startUp.worldMaxX, 8000.0f);
}

TEST(ChartUnit, InitRebuildsBothStatesAndTheChartAndReleasesTheGrid) {
    CursorState.Set(10, 5);
    CursorState.BarometricPressure = 90;
    ArrowState.DryBulb = 3;
    Chart.TempMax = 80;
    Chart.Nodes.Count = 3;
    Chart.TextLineCount = 5;
    Chart.FreqRows = 2;
    Chart.FreqGrid.assign(2 * PsychChartClass::FreqColumns, 0.0f);
    InitChartUnit();
    EXPECT_DOUBLE_EQ(CursorState.DryBulb, 25.0);
    EXPECT_DOUBLE_EQ(CursorState.RelHumidity, 60.0);
    EXPECT_DOUBLE_EQ(CursorState.BarometricPressure, 101.365);
    EXPECT_DOUBLE_EQ(ArrowState.DryBulb, 25.0);
    EXPECT_FLOAT_EQ(Chart.TempMax, 50.0f);
    EXPECT_EQ(Chart.Nodes.Count, 0);
    EXPECT_EQ(Chart.TextLineCount, 0); // the readout is empty until the first draw
    EXPECT_EQ(Chart.FreqRows, 0);
    EXPECT_TRUE(Chart.FreqGrid.empty());
    EXPECT_EQ(Chart.LineWidth, 2);
    EXPECT_FLOAT_EQ(Chart.CursorPoint.y, 10.031f);
    EXPECT_FLOAT_EQ(Chart.ArrowPoint.y, 7.34f);
}

// The window hands every analysis' grid to the chart: it replaces the one
// before, and a span that got no grid leaves the chart without one.
TEST(ChartUnit, TheGridOfAnAnalysisReplacesTheChartsOne) {
    InitChartUnit();
    FrequencyGrid counted;
    counted.Rows = 2;
    counted.Cells.assign(2 * FrequencyGrid::Columns, 0.0f);
    counted.Cells[21] = 1.0f;
    counted.Max = 1.0f;
    Chart.FreqMax = 0.0f; // an earlier analysis that counted no hour
    Chart.SetFrequencyGrid(counted);
    EXPECT_EQ(Chart.FreqRows, 2);
    EXPECT_EQ(Chart.FreqGrid, counted.Cells);
    EXPECT_EQ(Chart.FreqMax, 1.0f);

    Chart.SetFrequencyGrid(FrequencyGrid());
    EXPECT_EQ(Chart.FreqRows, 0);
    EXPECT_TRUE(Chart.FreqGrid.empty());
    EXPECT_EQ(Chart.FreqMax, 1.0f);
    InitChartUnit();
}

TEST(ChartUnit, AChartWithoutAGridIsDestroyedQuietly) {
    auto* chart = new PsychChartClass;
    EXPECT_TRUE(chart->FreqGrid.empty());
    delete chart;
}

// One call of SetPressure: the value given, the value both states must hold afterwards, and the
// result, which is 1 if the value was kept and 0 if a limit replaced it.
struct PressureCase {
    const char* name;
    float given;
    // Holds a float widened to double, as the pressure does after passing through a float
    // parameter; the double 51.365 would not compare equal to 51.365f.
    double stored;
    int kept;
};

// googletest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump bytes.
void PrintTo(const PressureCase& c, std::ostream* os) {
    *os << c.name;
}

class SetPressure : public ::testing::TestWithParam<PressureCase> {
  protected:
    void SetUp() override { InitChartUnit(); }
    void TearDown() override { InitChartUnit(); }
};

TEST_P(SetPressure, LimitsAndStoresInBothStates) {
    const PressureCase& c = GetParam();
    CursorState.Set(30, 12);
    ArrowState.Set(20, 7);
    // Taken before the pressure changes, so the last two checks can tell whether a derived value
    // was recomputed.
    const double cursorEnthalpy = CursorState.Enthalpy;
    const double arrowWetBulb = ArrowState.WetBulb;
    EXPECT_EQ(Chart.SetPressure(c.given), c.kept);
    EXPECT_DOUBLE_EQ(Chart.GetPressure(), c.stored);
    EXPECT_DOUBLE_EQ(CursorState.BarometricPressure, c.stored);
    EXPECT_DOUBLE_EQ(ArrowState.BarometricPressure, c.stored);
    // Nothing is recomputed until the states are next set.
    EXPECT_DOUBLE_EQ(CursorState.Enthalpy, cursorEnthalpy);
    EXPECT_DOUBLE_EQ(ArrowState.WetBulb, arrowWetBulb);
}

constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// The limit tested and the value stored in its place differ slightly: 51.3645 is kept although it
// is below the 51.365 that replaces 50. NaN ends at the lower limit and counts as not kept.
INSTANTIATE_TEST_SUITE_P(Cases, SetPressure,
                         ::testing::Values(PressureCase{"Below", 50.0f, 51.365f, 0},
                                           // The float nearest 51.364 lies below the double limit.
                                           PressureCase{"FloatOf51p364", 51.364f, 51.365f, 0},
                                           PressureCase{"InsideTheLimits", 51.3645f, 51.3645f, 1},
                                           PressureCase{"Normal", 100.0f, 100.0f, 1},
                                           // The float nearest 131.366 also lies below, and stays.
                                           PressureCase{"FloatOf131p366", 131.366f, 131.366f, 1},
                                           PressureCase{"Above", 200.0f, 131.365f, 0},
                                           PressureCase{"NaN", NaN, 51.365f, 0},
                                           PressureCase{"Infinite", Inf, 131.365f, 0},
                                           PressureCase{"MinusInfinite", -Inf, 51.365f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RangesCase {
    const char* name;
    float in[4];     // tempMin, humidMin, tempMax, humidMax
    float stored[4]; // the same order, as GetRanges gives them
    // Differs from the stored ranges where the view refuses an empty range or swaps a reversed
    // pair.
    float world[4];  // Draw2D: WorldMin.x, WorldMin.y, WorldMax.x, WorldMax.y
};

void PrintTo(const RangesCase& c, std::ostream* os) {
    *os << c.name;
}

class SetRanges : public ::testing::TestWithParam<RangesCase> {
  protected:
    ChartDrawingTest chart;
};

TEST_P(SetRanges, LimitsStoresAndFitsTheView) {
    const RangesCase& c = GetParam();
    Chart.SetRanges(c.in[0], c.in[1], c.in[2], c.in[3]);
    float got[4];
    Chart.GetRanges(got[0], got[1], got[2], got[3]);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(got[i], c.stored[i]) << i;
    EXPECT_FLOAT_EQ(Draw2D.WorldMin.x, c.world[0]);
    EXPECT_FLOAT_EQ(Draw2D.WorldMin.y, c.world[1]);
    EXPECT_FLOAT_EQ(Draw2D.WorldMax.x, c.world[2]);
    EXPECT_FLOAT_EQ(Draw2D.WorldMax.y, c.world[3]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetRanges,
    ::testing::Values(
        // At 101.365 kPa water boils at 99.87 degrees C: the range ends short of it.
        RangesCase{"Limited", {0, -5, 120, 35}, {0, 0, 99.8f, 35}, {0, 0, 99.8f, 35}},
        RangesCase{
            "BothEndsBeyondBoiling", {105, 0, 120, 35}, {99.8f, 0, 99.8f, 35}, {0, 0, 50, 35}},
        // The view ignores an empty x range and keeps the default 0..50.
        RangesCase{"EqualTemperatures", {20, 0, 20, 30}, {20, 0, 20, 30}, {0, 0, 50, 30}},
        // Stored as given; the view orders the pair itself.
        RangesCase{"Reversed", {40, 0, 10, 30}, {40, 0, 10, 30}, {10, 0, 40, 30}},
        // Values that are not finite keep their fields (a NaN minimum
        // moisture is "not at least 0" and becomes 0; +inf is above boiling).
        RangesCase{"NotFinite", {NaN, NaN, Inf, -Inf}, {0, 0, 99.8f, 35}, {0, 0, 99.8f, 35}},
        RangesCase{"Infinite", {-Inf, Inf, NaN, Inf}, {0, 0, 50, 35}, {0, 0, 50, 35}},
        RangesCase{"HugeButFinite",
                   {-1e30f, 0, 1e30f, 1e30f},
                   {-1e30f, 0, 99.8f, 1e30f},
                   {-1e30f, 0, 99.8f, 1e30f}}),
    [](const auto& info) { return std::string(info.param.name); });

// The highest dry bulb follows the pressure, whichever of the two is set first.
struct BoilingCase {
    float pressure;
    float highest;
};

class RangeBelowBoiling : public ::testing::TestWithParam<BoilingCase> {
  protected:
    ChartDrawingTest chart;
};

TEST_P(RangeBelowBoiling, EndsShortOfTheBoilingPointAtThePressure) {
    const BoilingCase& c = GetParam();
    Chart.SetPressure(c.pressure);
    Chart.SetRanges(0, 0, 100, 35);
    EXPECT_FLOAT_EQ(Chart.TempMax, c.highest);
    EXPECT_FLOAT_EQ(Draw2D.WorldMax.x, c.highest);

    // A range set at the highest pressure, then a lower pressure.
    Chart.SetPressure(131.365f);
    Chart.SetRanges(0, 0, 100, 35);
    Chart.SetPressure(c.pressure);
    EXPECT_FLOAT_EQ(Chart.TempMax, c.highest);
}

INSTANTIATE_TEST_SUITE_P(Pressures, RangeBelowBoiling,
                         ::testing::Values(BoilingCase{51.365f, 81.9f}, BoilingCase{60, 85.8f},
                                           BoilingCase{80, 93.3f}, BoilingCase{101.365f, 99.8f},
                                           BoilingCase{131.365f, 100}));

TEST(ApplyToView, HandsStepsAndMarginsToTheSurfaceAndFits) {
    ChartDrawingTest chart(515, 397);
    Chart.SnapX = 0.5f;
    Chart.SnapY = 0.25f;
    Chart.ApplyToView();
    EXPECT_FLOAT_EQ(Draw2D.GridStep.x, 5);
    EXPECT_FLOAT_EQ(Draw2D.GridStep.y, 5);
    EXPECT_FLOAT_EQ(Draw2D.SnapStep.x, 0.5f);
    EXPECT_FLOAT_EQ(Draw2D.SnapStep.y, 0.25f);
    EXPECT_FLOAT_EQ(Draw2D.MarginLeft, 0);
    // Margins count in text units, not pixels: with a 10-pixel "W", 1.5 takes 15 pixels and leaves
    // 500 of a width of 515.
    EXPECT_FLOAT_EQ(Draw2D.MarginRight, 1.5f);
    EXPECT_FLOAT_EQ(Draw2D.MarginTop, 0.5f);
    EXPECT_FLOAT_EQ(Draw2D.MarginBottom, 1.1f);
}

TEST(ApplyToView, FitsTheDefaultRangesInsideTheMargins) {
    // With "W" 10 x 10 pixels the margins leave 500 x 380 of 515 x 397; the
    // ranges 0..50 and 0..35 fill 95 % of that, centred.
    OverrideTextMetricsForTest(10, 10);
    // The fit happens while this object is constructed, so the text size must be overridden before
    // it; the call after it no longer affects the scale checked below.
    ChartDrawingTest chart(515, 397);
    OverrideTextMetricsForTest(0, 0);
    // 500 pixels / 50 degrees = 10 pixels per degree, and 95 % of that is 9.5.
    EXPECT_FLOAT_EQ(Draw2D.Scale.x, 9.5f);
    EXPECT_FLOAT_EQ(Draw2D.Scale.y, 380 / 35.0f * 0.95f);
    // The ranges fill 475 of the 500 pixels; half of the remaining 25 is 12.5, which is cut to 12.
    EXPECT_EQ(Draw2D.Offset.x, 12.0f);
    EXPECT_EQ(Draw2D.Offset.y, 20.0f);
    EXPECT_EQ(Draw2D.WorldMax.y, 35.0f);
}

TEST(Accessors, ReadAndWriteTheirFieldsWithoutChecks) {
    InitChartUnit();
    Chart.SetRelativeMode(7);
    Chart.SetVerticalUnits(-3);
    EXPECT_EQ(Chart.RelativeMode, 7);
    EXPECT_EQ(Chart.VerticalUnits, -3);
    // Setters are checked against the fields and getters against fields written directly, so an
    // error in one cannot hide an error in the other.
    Chart.RelativeMode = 4;
    Chart.VerticalUnits = 2;
    Chart.Highlight = 9;
    EXPECT_EQ(Chart.GetRelativeMode(), 4);
    EXPECT_EQ(Chart.GetVerticalUnits(), 2);
    EXPECT_EQ(Chart.GetHighlight(), 9);
    InitChartUnit();
}

} // namespace
