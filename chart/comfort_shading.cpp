// The comfort shading of the chart area: cells of 1 degree C and a band of
// relative humidity, each filled by the Predicted Mean Vote of ComfortData's
// clothing, activity, air speed and mean radiant temperature at the cell's air.

#include <algorithm>
#include <cmath>

#include "calc/comfort.h"
#include "calc/psychro_state.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "draw/truncate.h"
#include "platform/canvas.h"
#include "platform/color.h"

namespace {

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
    TCanvas* canvas = Draw2D.Canvas;
    // Narrower humidity bands where warm air changes the vote faster.
    float width = 10.0f;
    float t = TempMin;
    // The column count is bounded like the line families, so that a range
    // typed as a formula (x/0 is +infinity) cannot hang the drawing; the
    // single-precision sum keeps its own end test, as the curves do.
    for (int i = 0; i < MaxFamilySteps && t < TempMax; ++i, t += 1.0) {
        if (t > 35)
            width = 2.5f;
        else if (t > 15)
            width = 5.0f;
        const float mid = t + 0.5;
        const double top = CursorState.RelativeHumidityOf(
            mid, std::min(CursorState.SaturationMoisture(mid), static_cast<double>(HumidMax)));
        // Each band's upper edge is the next band's lower edge, computed once.
        double lower = CursorState.MoistureFromRH(mid, 0.0);
        // The bands are bounded by the top, which is at most 100 %.
        for (ComfortData.RelHumidity = 0; ComfortData.RelHumidity < top;
             ComfortData.RelHumidity += width) {
            ComfortData.AirTemp = mid;
            const float nextRH = ComfortData.RelHumidity + width;
            const double next = CursorState.MoistureFromRH(mid, nextRH);
            const double upper = next > HumidMax ? HumidMax : next;
            ComputePMV(ComfortData);
            if (canvas) {
                Draw2D.SetBrush(ComfortShade(ComfortData.PMV, ComfortData.RelHumidity), bsSolid);
                FloatPoint a;
                FloatPoint b;
                Draw2D.WorldToDevice(a, FloatPoint(t, static_cast<float>(lower)));
                Draw2D.WorldToDevice(b, FloatPoint(t + 1.0f, static_cast<float>(upper)));
                canvas->FillRect(CellRect(a, b));
            }
            lower = next;
        }
    }

    // PMV and PPD describe the cursor's air again, whatever cell came last.
    ComfortData.AirTemp = CursorPoint.x;
    ComfortData.RelHumidity =
        static_cast<float>(CursorState.RelativeHumidityOf(CursorPoint.x, CursorPoint.y));
    Draw2D.SetBrush(clSilver, bsClear);
    ComputePMV(ComfortData);
}
