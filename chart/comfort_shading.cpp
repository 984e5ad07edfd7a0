// The comfort shading of the chart area: cells of 1 degree C and a band of
// relative humidity, each filled by the Predicted Mean Vote of ComfortData's
// clothing, activity, air speed and mean radiant temperature at the cell's air.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "calc/comfort.h"
#include "calc/psychro_state.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "draw/truncate.h"
#include "platform/canvas.h"
#include "platform/color.h"

namespace {

// A cell in world units: the column from Left to Left + 1 degree C, the band
// from Lower to Upper g/kg.
struct ShadedCell {
    float Left;
    float Lower;
    float Upper;
    TColor Colour;
};

// Everything the cells depend on, bit for bit: the four comfort inputs, the
// chart's ranges and the pressure of every moist-air relation.
struct ShadingInputs {
    std::array<std::uint32_t, 8> Floats;
    std::uint64_t Pressure;
    bool operator==(const ShadingInputs&) const = default;
};

ShadingInputs InputsOf(const PsychChartClass& chart) {
    auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    return {{bits(ComfortData.Clo), bits(ComfortData.Met), bits(ComfortData.Mrt),
             bits(ComfortData.Vel), bits(chart.TempMin), bits(chart.TempMax), bits(chart.HumidMin),
             bits(chart.HumidMax)},
            std::bit_cast<std::uint64_t>(CursorState.BarometricPressure)};
}

// The cells of the last shading. Most redraws (zoom, pan, resize, overlays,
// key releases among nodes) change none of their inputs, and the thousand
// votes are most of the shading's cost; only the device rectangles follow
// the view every time.
struct ShadingMemo {
    bool Valid = false;
    ShadingInputs Inputs{};
    std::vector<ShadedCell> Cells;
};
ShadingMemo Memo;

// The rectangle between two device points, in whole pixels and kept to the
// surface: the corners of a far-off chart cell need not fit an int, and a
// zoomed-in view leaves most cells outside.
TRect CellRect(FloatPoint a, FloatPoint b) {
    const int x0 = TruncToInt(a.x), x1 = TruncToInt(b.x);
    const int y0 = TruncToInt(a.y), y1 = TruncToInt(b.y);
    return TRect{std::clamp(std::min(x0, x1), 0, Draw2D.Width),
                 std::clamp(std::min(y0, y1), 0, Draw2D.Height),
                 std::clamp(std::max(x0, x1), 0, Draw2D.Width),
                 std::clamp(std::max(y0, y1), 0, Draw2D.Height)};
}

// Columns t = TempMin, TempMin + 1, ... below TempMax; in each, bands of
// relative humidity from 0 up to the top of the chart, narrower where warm
// air changes the vote faster. Each band's vote is computed on ComfortData
// at the band's air, as ComputePMV would give it.
void ComputeCells(const PsychChartClass& chart, std::vector<ShadedCell>& cells) {
    cells.clear();
    float width = 10.0f;
    float t = chart.TempMin;
    // The column count is bounded like the line families, so that a range
    // typed as a formula (x/0 is +infinity) cannot hang the drawing; the
    // single-precision sum keeps its own end test, as the curves do.
    for (int i = 0; i < PsychChartClass::MaxFamilySteps && t < chart.TempMax; ++i, t += 1.0) {
        if (t > 35)
            width = 2.5f;
        else if (t > 15)
            width = 5.0f;
        const float mid = t + 0.5;
        const double top =
            CursorState.RelativeHumidityOf(mid, std::min(CursorState.SaturationMoisture(mid),
                                                         static_cast<double>(chart.HumidMax)));
        // The vote's iteration depends on the air temperature, not on the
        // humidity: once per column, and each band only adds its moisture.
        ComfortData.AirTemp = mid;
        const ComfortAir air = PrepareComfortAir(ComfortData);
        // Each band's upper edge is the next band's lower edge, computed once.
        double lower = CursorState.MoistureFromRH(mid, 0.0);
        // The top is at most 100 %, which bounds the bands.
        for (ComfortData.RelHumidity = 0; ComfortData.RelHumidity < top;
             ComfortData.RelHumidity += width) {
            const double next = CursorState.MoistureFromRH(mid, ComfortData.RelHumidity + width);
            const double upper = next > chart.HumidMax ? chart.HumidMax : next;
            // Cut to the chart: below its bottom stand the dry-bulb labels.
            const double bottom = lower < chart.HumidMin ? chart.HumidMin : lower;
            if (bottom < upper) {
                FinishComfort(air, ComfortData);
                cells.push_back({t, static_cast<float>(bottom), static_cast<float>(upper),
                                 ComfortShade(ComfortData.PMV, ComfortData.RelHumidity)});
            }
            lower = next;
        }
    }
    // The cells tile the chart without overlapping, so their order is free.
    // Filled from the top of the picture down, each stripe of rows is
    // finished while it is still in the cache; column by column, every row
    // of a tall bitmap would be fetched again for each column.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const ShadedCell& a, const ShadedCell& b) { return a.Upper > b.Upper; });
}

} // namespace

TColor ComfortShade(float pmv, float relHumidity) {
    float m = std::fabs(pmv);
    if (relHumidity > 75) m = m + 0.015 * (relHumidity - 75.0);
    if (relHumidity < 20) m = m + 0.015 * (20.0 - relHumidity);
    const int a = std::clamp(TruncToInt(125.0 * m - 92), 0, 255);
    const int b = std::clamp(TruncToInt(255 - 125.0 * m), 0, 255);
    if (pmv >= 0) return RGB(255, b, 0);
    return RGB(b, b, a);
}

void PsychChartClass::DrawComfortShading() {
    const ShadingInputs inputs = InputsOf(*this);
    if (!Memo.Valid || !(Memo.Inputs == inputs)) {
        // Invalid while computing: the cells are only half there.
        Memo.Valid = false;
        ComputeCells(*this, Memo.Cells);
        Memo.Inputs = inputs;
        Memo.Valid = true;
    }
    if (TCanvas* canvas = Draw2D.Canvas) {
        for (const ShadedCell& c : Memo.Cells) {
            FloatPoint a;
            FloatPoint b;
            Draw2D.WorldToDevice(a, FloatPoint(c.Left, c.Lower));
            Draw2D.WorldToDevice(b, FloatPoint(c.Left + 1.0f, c.Upper));
            Draw2D.SetBrush(c.Colour, bsSolid);
            canvas->FillRect(CellRect(a, b));
        }
    }

    // PMV and PPD describe the cursor's air again, whatever cell came last.
    ComfortData.AirTemp = CursorPoint.x;
    ComfortData.RelHumidity =
        static_cast<float>(CursorState.RelativeHumidityOf(CursorPoint.x, CursorPoint.y));
    Draw2D.SetBrush(clSilver, bsClear);
    ComputePMV(ComfortData);
}
