// The comfort shading: its colours, its cells (1 degree C columns of
// relative-humidity bands, cut at the top of the chart), the state it leaves
// in ComfortData, and its bound on far-off ranges.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <vector>

#include "calc/comfort.h"
#include "calc/psychro_state.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "tests/chart/recording_canvas.h"

namespace {

struct ShadeCase {
    float pmv;
    float relHumidity;
    int red, green, blue;
};
std::ostream& operator<<(std::ostream& os, const ShadeCase& c) {
    return os << "PMV " << c.pmv << " at " << c.relHumidity << " %";
}

class ComfortShadeColour : public ::testing::TestWithParam<ShadeCase> {};

TEST_P(ComfortShadeColour, FollowsTheDiscomfortOfVoteAndHumidity) {
    const ShadeCase& c = GetParam();
    const TColor colour = ComfortShade(c.pmv, c.relHumidity);
    EXPECT_EQ(GetRValue(colour), c.red);
    EXPECT_EQ(GetGValue(colour), c.green);
    EXPECT_EQ(GetBValue(colour), c.blue);
}

// m = |PMV| (+ 0.015 per % above 75 or below 20); warm (255, b, 0), cool
// (b, b, a) with a = 125 m - 92 and b = 255 - 125 m, each kept to 0..255.
INSTANTIATE_TEST_SUITE_P(Cells, ComfortShadeColour,
                         ::testing::Values(ShadeCase{0.0f, 50.0f, 255, 255, 0}, // pure yellow
                                           ShadeCase{0.0f, 20.0f, 255, 255,
                                                     0}, // the limits themselves add nothing
                                           ShadeCase{0.0f, 75.0f, 255, 255, 0},
                                           ShadeCase{0.0f, 90.0f, 255, 226, 0},    // m = 0.225
                                           ShadeCase{0.0f, 10.0f, 255, 236, 0},    // m = 0.15
                                           ShadeCase{1.0f, 50.0f, 255, 130, 0},    // orange
                                           ShadeCase{2.5f, 50.0f, 255, 0, 0},      // red
                                           ShadeCase{-1.0f, 50.0f, 130, 130, 33},  // olive
                                           ShadeCase{-2.0f, 50.0f, 5, 5, 158},     // dark blue
                                           ShadeCase{-3.0f, 50.0f, 0, 0, 255},     // blue
                                           ShadeCase{-0.5f, 80.0f, 183, 183, 0})); // humid cool air

// The main window's start-up conditions; air temperature and humidity come
// from each cell.
void SetStartUpConditions() {
    ComfortData = ComfortConditions{1.0f, 1.5f, 25.0f, 25.0f, 0.5f, 50.0f, 0.0f, 0.0f};
}

class ComfortShading : public ::testing::Test {
  protected:
    ChartDrawingTest chart;
    RecordingCanvas& canvas = chart.Canvas;
    ComfortConditions saved = ComfortData;

    void SetUp() override { SetStartUpConditions(); }
    void TearDown() override { ComfortData = saved; }

    void Shade(float humidMax) {
        Chart.HumidMax = humidMax;
        Chart.ApplyToView();
        Chart.BuildCursorText();
        canvas.Reset();
        Chart.DrawComfortShading();
    }
    // The cells of the column t .. t + 1, bottom to top.
    std::vector<RecordingCanvas::FillRecord> Column(int t) const {
        FloatPoint left;
        Draw2D.WorldToDevice(left, FloatPoint(static_cast<float>(t), 0.0f));
        std::vector<RecordingCanvas::FillRecord> cells;
        for (const auto& f : canvas.Fills)
            if (f.Rect.Left == static_cast<int>(left.x)) cells.push_back(f);
        std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
            return a.Rect.Bottom > b.Rect.Bottom;
        });
        return cells;
    }
    static int DeviceY(double moisture) {
        FloatPoint d;
        Draw2D.WorldToDevice(d, FloatPoint(0.0f, static_cast<float>(moisture)));
        return static_cast<int>(d.y);
    }
};

// 10 % bands up to 15 degrees C, 5 % above it up to 35, 2.5 % above 35; a
// chart tall enough for saturation leaves every column at 100 %.
TEST_F(ComfortShading, BandsNarrowAbove15And35Degrees) {
    Shade(100.0f);
    const std::map<int, size_t> bands = {{0, 10},  {10, 10}, {15, 10}, {16, 20},
                                         {30, 20}, {35, 20}, {36, 40}, {49, 40}};
    for (const auto& [t, count] : bands) {
        SCOPED_TRACE(t);
        const auto cells = Column(t);
        ASSERT_EQ(cells.size(), count);
        // From dry air up to saturation at the column's middle, each band
        // starting where the one below ends.
        EXPECT_EQ(cells.front().Rect.Bottom, DeviceY(0.0));
        EXPECT_EQ(cells.back().Rect.Top, DeviceY(CursorState.SaturationMoisture(t + 0.5)));
        for (size_t k = 1; k < cells.size(); ++k)
            EXPECT_EQ(cells[k].Rect.Bottom, cells[k - 1].Rect.Top);
        FloatPoint right;
        Draw2D.WorldToDevice(right, FloatPoint(static_cast<float>(t + 1), 0.0f));
        EXPECT_EQ(cells.front().Rect.Right, static_cast<int>(right.x));
        EXPECT_EQ(cells.front().Brush.Style, bsSolid);
    }
    EXPECT_TRUE(Column(50).empty()); // no column starts at the right edge
}

// At 30.5 degrees C, 20 g/kg is 71.4 %: the bands 0 .. 70 %, the last one cut.
TEST_F(ComfortShading, AColumnCutByTheChartTopEndsAtIt) {
    Shade(20.0f);
    const auto cells = Column(30);
    ASSERT_EQ(cells.size(), 15u);
    EXPECT_EQ(cells.back().Rect.Top, DeviceY(20.0));
    EXPECT_EQ(cells.back().Rect.Bottom, DeviceY(CursorState.MoistureFromRH(30.5, 70.0)));
    // 40.5 degrees C saturates at 50.2 g/kg, where 20 g/kg is 39.8 %.
    EXPECT_EQ(Column(40).size(), 16u);
}

// Each cell takes its colour from the vote at the column's middle and the
// band's lower humidity.
TEST_F(ComfortShading, ACellIsColouredByTheVoteOfItsAir) {
    Shade(35.0f);
    const auto cells = Column(20); // 5 % bands
    ASSERT_EQ(cells.size(), 20u);
    for (const int band : {2, 10, 18}) {
        SCOPED_TRACE(band);
        ComfortConditions air{1.0f, 1.5f, 20.5f, 25.0f, 0.5f, 5.0f * band, 0.0f, 0.0f};
        ComputePMV(air);
        EXPECT_EQ(cells[band].Brush.Color, ComfortShade(air.PMV, air.RelHumidity));
    }
}

// Every condition a cell depends on is followed from one picture to the
// next: the comfort inputs, the ranges and the pressure.
TEST_F(ComfortShading, APictureFollowsTheConditionsOfTheLastOne) {
    Shade(35.0f);
    const auto before = Column(20);
    ASSERT_EQ(before.size(), 20u);

    ComfortData.Clo = 0.5f;
    Shade(35.0f);
    const auto lighter = Column(20);
    ASSERT_EQ(lighter.size(), 20u);
    ComfortConditions air{0.5f, 1.5f, 20.5f, 25.0f, 0.5f, 50.0f, 0.0f, 0.0f};
    ComputePMV(air);
    EXPECT_EQ(lighter[10].Brush.Color, ComfortShade(air.PMV, 50.0f));
    EXPECT_NE(lighter[10].Brush.Color, before[10].Brush.Color);

    // Lower pressure holds more moisture at saturation: the bands stretch.
    ASSERT_EQ(Chart.SetPressure(80.0f), 1);
    Shade(35.0f);
    const auto thinner = Column(20);
    ASSERT_EQ(thinner.size(), 20u);
    EXPECT_LT(thinner.back().Rect.Top, lighter.back().Rect.Top);

    // The same conditions again give the same picture.
    Shade(35.0f);
    const auto again = Column(20);
    ASSERT_EQ(again.size(), thinner.size());
    for (size_t k = 0; k < again.size(); ++k) {
        EXPECT_EQ(again[k].Rect.Top, thinner[k].Rect.Top);
        EXPECT_EQ(again[k].Brush.Color, thinner[k].Brush.Color);
    }
}

// From 8 g/kg, at 20.5 degrees C: the bands below 50 % lie under the chart
// and are left out, the 50..55 % band starts at its bottom. The minimum
// alone changes between the pictures, and the cells follow it.
TEST_F(ComfortShading, AColumnCutByTheChartBottomStartsAtIt) {
    Shade(35.0f);
    ASSERT_EQ(Column(20).size(), 20u);
    ASSERT_LT(CursorState.MoistureFromRH(20.5, 50.0), 8.0);
    ASSERT_GT(CursorState.MoistureFromRH(20.5, 55.0), 8.0);

    Chart.HumidMin = 8.0f;
    Shade(35.0f);
    const auto cells = Column(20);
    ASSERT_EQ(cells.size(), 10u);
    EXPECT_EQ(cells.front().Rect.Bottom, DeviceY(8.0));
    EXPECT_EQ(cells.front().Rect.Top, DeviceY(CursorState.MoistureFromRH(20.5, 55.0)));
    // Coloured as the band it is cut from.
    ComfortConditions air{1.0f, 1.5f, 20.5f, 25.0f, 0.5f, 50.0f, 0.0f, 0.0f};
    ComputePMV(air);
    EXPECT_EQ(cells.front().Brush.Color, ComfortShade(air.PMV, 50.0f));
}

TEST_F(ComfortShading, LeavesComfortDataAtTheCursorsAir) {
    Chart.CursorPoint = FloatPoint(31.0f, 12.0f);
    Shade(35.0f);
    ASSERT_FALSE(canvas.Fills.empty());
    ComfortConditions cursor{1.0f,  1.5f,
                             31.0f, 25.0f,
                             0.5f,  static_cast<float>(CursorState.RelativeHumidityOf(31.0, 12.0f)),
                             0.0f,  0.0f};
    ComputePMV(cursor);
    EXPECT_FLOAT_EQ(ComfortData.AirTemp, 31.0f);
    EXPECT_FLOAT_EQ(ComfortData.RelHumidity, cursor.RelHumidity);
    EXPECT_FLOAT_EQ(ComfortData.PMV, cursor.PMV);
    EXPECT_FLOAT_EQ(ComfortData.PPD, cursor.PPD);
    EXPECT_FLOAT_EQ(ComfortData.Clo, 1.0f);
    EXPECT_FLOAT_EQ(ComfortData.Met, 1.5f);
    EXPECT_FLOAT_EQ(ComfortData.Mrt, 25.0f);
    EXPECT_FLOAT_EQ(ComfortData.Vel, 0.5f);
    EXPECT_EQ(Draw2D.Canvas->Brush.Style, bsClear);
    EXPECT_EQ(Draw2D.Canvas->Brush.Color, clSilver);
}

// A range typed as a formula can lie anywhere; the columns stop at the
// line families' bound instead of running for ever.
TEST_F(ComfortShading, AFarOffRangeDrawsABoundedNumberOfCells) {
    for (const float tempMin : {-1e30f, -5000.0f}) {
        SCOPED_TRACE(tempMin);
        Chart.TempMin = tempMin;
        Shade(35.0f);
        EXPECT_GT(canvas.Fills.size(), 0u);
        EXPECT_LE(canvas.Fills.size(), 40u * PsychChartClass::MaxFamilySteps);
        for (const auto& f : canvas.Fills) {
            ASSERT_GE(f.Rect.Left, 0);
            ASSERT_LE(f.Rect.Right, Draw2D.Width);
            ASSERT_LE(f.Rect.Top, f.Rect.Bottom);
        }
    }
}

} // namespace
