// The property-line families of the psychrometric chart: dry bulb, relative
// humidity, vapour pressure or moisture content, specific volume, enthalpy or
// wet bulb. Everything is drawn in world units (x dry bulb degrees C, y
// moisture content g/kg) at the cursor state's pressure. Each family clips
// only where the chart has always clipped it, and no line runs below the
// bottom edge; the rest falls where it falls.

#include <cstdio>

#include "calc/psychro_state.h"
#include "chart/chart_lines.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "draw/pens.h"
#include "platform/canvas.h"
#include "platform/color.h"
#include "util/number_text.h"
#include "util/unit_text.h"

const double VolumeLineTopTemps[7] = {6.85, 13.85, 20.2, 25.8, 30.85, 35.0, 39.2};

namespace {

double Ws(double t) {
    return CursorState.SaturationMoisture(t);
}

// The point of segment a-b at y (x interpolated), or at x (y interpolated).
FloatPoint AtY(FloatPoint a, FloatPoint b, float y) {
    return FloatPoint(static_cast<float>(Interpolate(y, a.y, b.y, a.x, b.x)), y);
}
FloatPoint AtX(FloatPoint a, FloatPoint b, float x) {
    return FloatPoint(x, static_cast<float>(Interpolate(x, a.x, b.x, a.y, b.y)));
}

// Draws the part of segment a-b that lies on or above the bottom edge of the
// world window. Below that edge stand the dry-bulb labels: with a moisture
// minimum above 0 the curves and lines of drier air would run over them.
void LineAboveBottom(FloatPoint a, FloatPoint b) {
    const float ymin = Draw2D.WorldMin.y;
    if (a.y < ymin && b.y < ymin) return;
    if (a.y < ymin)
        a = AtY(a, b, ymin);
    else if (b.y < ymin)
        b = AtY(a, b, ymin);
    Draw2D.Line(a, b);
}

} // namespace

void SetLinePen(int highlight, int solid) {
    if (highlight) {
        Draw2D.SetPen(HighlightYellow, solid ? psSolid : psDot, 2);
    } else {
        // Lighter on the black screen than on the white clipboard page.
        const TColor grey = Draw2D.IsOutputToMetafile() ? PageLineGrey : LineGrey;
        Draw2D.SetPen(grey, solid ? psSolid : psDot, 1);
    }
}

int ChartWhole(double v) {
    if (!(v == v)) return 0;
    if (v >= WholeLimit) return WholeLimit;
    if (v <= -WholeLimit) return -WholeLimit;
    return static_cast<int>(v);
}

int FamilyStepCount(double first, double last, double step) {
    if (!(last >= first)) return 0;
    const double steps = (last - first) / step;
    // Also false for NaN: a range that is not finite draws nothing.
    if (!(steps < PsychChartClass::MaxFamilySteps)) return PsychChartClass::MaxFamilySteps;
    return static_cast<int>(steps) + 1;
}

RHCurveEnd TraceRHCurve(float fraction, FloatPoint previous, float tempMin, float tempMax) {
    const float ymax = Draw2D.WorldMax.y;
    RHCurveEnd result{previous, 0, 0.0f};
    FloatPoint& p = result.Last;
    float t = tempMin;
    for (int i = 0; i < PsychChartClass::MaxFamilySteps && t <= tempMax; ++i, t += 1.0) {
        FloatPoint q(t, static_cast<float>(fraction * Ws(t)));
        if (q.y > ymax) {
            // The curve ends at the top edge; even its first point is joined,
            // to the previous curve's end, which lies on the left edge or at
            // the same point.
            q = AtY(p, q, ymax);
            LineAboveBottom(p, q);
            p = q;
            result.ReachedTop = 1;
            result.TopX = q.x;
            break;
        }
        if (t > tempMin) LineAboveBottom(p, q); // the first point only starts the curve
        p = q;
    }
    return result;
}

void PsychChartClass::DrawLabel(FloatPoint at, int horizontal, int vertical, const char* format,
                                double value) {
    char text[80];
    FormatShown(text, sizeof text, format, value);
    Draw2D.TextAt(at, text, horizontal, vertical);
}

void PsychChartClass::DrawDryBulbLines(int labels, int highlight) {
    const float ymin = Draw2D.WorldMin.y;
    const float ymax = Draw2D.WorldMax.y;
    SetLinePen(highlight, 0);
    if (labels) DrawLabel(FloatPoint(TempMin, ymin), 6, 0, "       DBT(" DEGREES_C ")", 0);
    const int first = ChartWhole(TempMin);
    const int count = FamilyStepCount(first, ChartWhole(TempMax), 1);
    for (int i = 0; i < count; ++i) {
        const int t = first + i;
        double top = Ws(t);
        if (top > ymax) top = ymax;
        // Air this cold is saturated below the chart: the line ends at its edge.
        if (top < ymin) top = ymin;
        FloatPoint bottom(static_cast<float>(t), ymin);
        if (t % 5 == 0) {
            SetLinePen(highlight, 1);
            if (labels && t > TempMin) {
                DrawLabel(bottom, 6, 0, "%0.0lf", t);
                bottom.y = ymin - 0.25f; // a tick below the axis
            }
        }
        Draw2D.Line(bottom, FloatPoint(static_cast<float>(t), static_cast<float>(top)));
        SetLinePen(highlight, 0);
    }
}

void PsychChartClass::DrawRHLines(int highlight) {
    const float ymax = Draw2D.WorldMax.y;
    FloatPoint p(Draw2D.WorldMin.x, Draw2D.WorldMin.y);
    float dx = 0.0f;
    float dy = 0.0f;
    for (float f = 0.1f; f < 1.01; f += 0.1) {
        const int saturation = f >= 0.99;
        if (saturation || highlight)
            SetLinePen(highlight, saturation);
        else
            Draw2D.SetPen(clBtnFace, psDot, 1);
        const RHCurveEnd end = TraceRHCurve(f, p, TempMin, TempMax);
        if (end.ReachedTop) {
            // Each crossing overwrites the last: normally the saturation curve's.
            dx = end.TopX - TempMin;
            dy = static_cast<float>(ymax - Ws(TempMin));
        }
        p = end.Last;
    }
    // The top edges of the enthalpy scale step along the line from the
    // saturation curve's start to its crossing with the top of the chart.
    if (dx != 0.0f) EnthalpyScaleStep = 0.5f * dx / dy;
    // The top edge of the chart right of the saturation curve.
    LineAboveBottom(p, Draw2D.WorldMax);
}

void PsychChartClass::DrawVPLines(int labels, int highlight) {
    const float xmin = Draw2D.WorldMin.x;
    const float labelX = Draw2D.WorldMax.x + 0.4f;
    SetLinePen(highlight, 1);
    if (labels) DrawLabel(FloatPoint(labelX, HumidMax), 0, 8, "VP", 0);
    // Lines every 0.4 kPa counted from the bottom of the chart, not from 0.
    const float first = static_cast<float>(PsychroState::VapourPressureOf(HumidMin));
    float p = first;
    for (int i = 0;
         i < PsychChartClass::MaxFamilySteps && p < PsychroState::VapourPressureOf(HumidMax);
         ++i, p += 0.4) {
        const float y = static_cast<float>(PsychroState::MoistureFromVapourPressure(p));
        float x0 = static_cast<float>(CursorState.DewPointOf(y)); // on the saturation curve
        if (x0 < xmin) x0 = xmin;
        Draw2D.Line(FloatPoint(x0, y), FloatPoint(labelX, y));
        if (labels && p > 0) DrawLabel(FloatPoint(labelX, y), 0, 6, "%0.1lf", p);
    }
}

void PsychChartClass::DrawAHLines(int labels, int highlight) {
    const float xmin = Draw2D.WorldMin.x;
    const float labelX = Draw2D.WorldMax.x + 0.4f;
    SetLinePen(highlight, 1);
    if (labels) DrawLabel(FloatPoint(labelX, HumidMax), 0, 6, " AH", 0);
    float y = HumidMin;
    for (int i = 0; i < PsychChartClass::MaxFamilySteps && y < HumidMax; ++i, y += 5.0) {
        float x0 = static_cast<float>(CursorState.DewPointOf(y));
        if (x0 < xmin) x0 = xmin;
        Draw2D.Line(FloatPoint(x0, y), FloatPoint(labelX, y));
        if (labels && y > 0) DrawLabel(FloatPoint(labelX, y), 0, 6, " %0.0lf", y);
    }
}

void PsychChartClass::DrawVolumeLines(int highlight) {
    const FloatPoint wmin = Draw2D.WorldMin;
    const FloatPoint wmax = Draw2D.WorldMax;
    SetLinePen(highlight, !highlight);
    for (int i = 0; i < 7; ++i) {
        // Each line starts where dry air has its volume.
        FloatPoint p(static_cast<float>(PsychroState::DryBulbFromVolume(0.8 + 0.025 * i, 0)),
                     wmin.y);
        const double topT = VolumeLineTopTemps[i];
        FloatPoint q(static_cast<float>(topT), static_cast<float>(Ws(topT)));
        if (q.y > wmax.y) q = AtY(p, q, wmax.y);
        if (p.x > wmax.x) p = AtX(p, q, wmax.x);
        if (q.x < wmin.x) q = AtX(p, q, wmin.x);
        LineAboveBottom(p, q);
    }
}

void PsychChartClass::DrawEnthalpyLines(int labels, int highlight) {
    const float xmin = Draw2D.WorldMin.x;
    const float xmax = Draw2D.WorldMax.x;
    const float ymin = Draw2D.WorldMin.y;
    const float top = Draw2D.WorldMax.y + 0.25f;
    const float left = xmin - 1;
    float x = left; // upper-end x, carried from line to line
    const int first = 2 * ChartWhole(0.5 * TempMin);
    const int end = ChartWhole(PsychroState::EnthalpyOf(TempMax, HumidMax));
    // Above this height the upper ends leave the lines' own slope and step
    // along the enthalpy scale left of the saturation curve.
    const float scaleStart = static_cast<float>(1.25 * Ws(TempMin));
    SetLinePen(highlight, 0);
    const int count = FamilyStepCount(first, end - 1, 2);
    for (int i = 0; i < count; ++i) {
        const int h = first + 2 * i;
        FloatPoint a(static_cast<float>(0.999 * h), HumidMin);
        FloatPoint b(x, static_cast<float>((a.x - x) / PsychroState::EnthalpyPerMoisture));
        if (b.y > scaleStart) {
            x += EnthalpyScaleStep;
            b.x = x;
        }
        if (b.y > top) {
            b = AtY(a, b, top);
            x = b.x;
        }
        if (a.x > xmax) a = AtX(a, b, xmax);
        if (b.x < left) {
            b = AtX(a, b, left);
            x = b.x;
        }
        if (h % 10 == 0) {
            SetLinePen(highlight, 1);
            // A line wholly below the chart is not drawn, nor its number.
            if (labels && !(b.y < ymin)) {
                if (h > end - 10)
                    DrawLabel(b, 6, 8, "Enthalpy (kJ/kg)", 0);
                else if (h < first + 11)
                    DrawLabel(b, 2, 6, "%0.0lf", h);
                else
                    DrawLabel(b, 2, 8, "%0.0lf", h);
            }
        }
        LineAboveBottom(a, b);
        SetLinePen(highlight, 0);
    }
}

void PsychChartClass::DrawWetBulbLines(int highlight) {
    const float ymin = Draw2D.WorldMin.y;
    const float ymax = Draw2D.WorldMax.y;
    const float xmax = Draw2D.WorldMax.x;
    SetLinePen(highlight, 0);
    // 5 x trunc(0.2 t) rounds toward zero to a multiple of 5: -7 starts at -5.
    const int first = 5 * ChartWhole(0.2 * TempMin);
    const int count = FamilyStepCount(first, ChartWhole(TempMax) - 1, 1);
    for (int i = 0; i < count; ++i) {
        const int t = first + i;
        const double ws = Ws(t);
        FloatPoint a(static_cast<float>(t), static_cast<float>(ws));
        FloatPoint b(static_cast<float>(PsychroState::WetBulbSum(t, ws)), ymin);
        if (a.y > ymax) a = AtY(a, b, ymax);
        if (a.x >= xmax) break; // this and every warmer line start right of the chart
        if (b.x > xmax) b = AtX(a, b, xmax);
        SetLinePen(highlight, t % 5 == 0);
        LineAboveBottom(a, b);
        SetLinePen(highlight, 0);
    }
}
