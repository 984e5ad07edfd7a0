// The two fixed zone diagrams: the climate classes (cool, moderate, warm or
// hot, dry or humid) and the zones where ventilation, evaporative cooling or
// air-conditioning suits the outdoor air.
//
// Both are laid out at fixed dry bulbs and moisture contents. Their curved
// borders follow fractions of the saturation moisture content at the
// chart's pressure, so the shapes change with the pressure; only the
// wet-bulb borders of the cooling zones end on the edges of the world
// window. Nothing is clipped to the chart's ranges.

#include "calc/psychro_state.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "draw/pens.h"
#include "platform/canvas.h"
#include "platform/color.h"

namespace {

// k x Ws(t), the curve at the fraction k of saturation, in single precision.
float Fraction(double k, double t) {
    return static_cast<float>(k * CursorState.SaturationMoisture(t));
}

FloatPoint OnCurve(double k, float t) {
    return FloatPoint(t, Fraction(k, t));
}

void Label(PsychChartClass& chart, FloatPoint at, int v, const char* text) {
    chart.DrawLabel(at, 6, v, text, 0);
}

// A two-line label: one text above the point, one below it.
void Label2(PsychChartClass& chart, FloatPoint at, const char* above, const char* below) {
    Label(chart, at, 8, above);
    Label(chart, at, 0, below);
}

// The border of a zone from (t0, 5) up to the curve k x Ws, along it while it
// stays below the cap m, and on to (t1, m). Where the curve starts above the
// cap the border rises straight to m; where it never reaches the cap it
// ends with a rise at t1.
void DrawCappedCurve(float t0, float t1, double k, float m) {
    FloatPoint q = OnCurve(k, t0);
    if (q.y > m) q.y = m;
    Draw2D.Line(FloatPoint(t0, 5.0f), q);
    FloatPoint p = q;
    if (q.y < m) {
        for (float t = t0 + 1.0f; t <= t1; t += 1.0f) {
            const float y = Fraction(k, t);
            if (y > m) {
                // Where the curve meets the cap, between q and (t, y).
                float x = static_cast<float>(Interpolate(m, y, q.y, t, q.x));
                if (x > t1) x = t1;
                p = FloatPoint(x, m);
                Draw2D.Line(q, p);
                break;
            }
            const FloatPoint next(t, y);
            Draw2D.Line(q, next);
            q = next;
            p = q;
        }
    }
    Draw2D.Line(p, FloatPoint(t1, m));
}

// The end of the wet-bulb line from a on the bottom edge of the world
// window, or where that line crosses the dry bulb cut when it lies right of
// the cut.
FloatPoint WetBulbEnd(FloatPoint a, float cut) {
    const float ymin = Draw2D.WorldMin.y;
    const FloatPoint e(static_cast<float>(PsychroState::WetBulbSum(a.x, a.y)), ymin);
    if (e.x <= cut) return e;
    return FloatPoint(cut, static_cast<float>(Interpolate(cut, a.x, e.x, a.y, ymin)));
}

} // namespace

void PsychChartClass::DrawClimateZones() {
    Draw2D.SetPen(HighlightYellow, psSolid, 2);

    // Cool and moderate: up to the 70 % curve, at most 13 g/kg.
    DrawCappedCurve(15.0f, 27.0f, 0.7, 13.0f);
    Draw2D.Line(FloatPoint(27, 13), FloatPoint(43, 13));
    Draw2D.Line(FloatPoint(43, 13), FloatPoint(43, 5));
    Draw2D.Line(FloatPoint(43, 5), FloatPoint(15, 5));
    FloatPoint divider = OnCurve(0.7, 20.0f);
    if (divider.y > 13) divider.y = 13;
    Draw2D.Line(FloatPoint(20, 5), divider);

    // Warm and humid: up to the 80 % curve, at most 21 g/kg.
    DrawCappedCurve(27.0f, 33.0f, 0.8, 21.0f);
    Draw2D.Line(FloatPoint(33, 21), FloatPoint(33, 5));
    Draw2D.Line(FloatPoint(33, 21), FloatPoint(40, 21));
    Draw2D.Line(FloatPoint(40, 21), FloatPoint(40, 13));

    Label(*this, FloatPoint(17.5f, 7), 6, "Cool");
    Label(*this, FloatPoint(23.5f, 9), 6, "Moderate");
    Label2(*this, FloatPoint(30, 9), "Warm", "Dry");
    Label2(*this, FloatPoint(38, 9), "Hot", "Dry");
    Label2(*this, FloatPoint(30, 17), "Warm", "Humid");
    Label2(*this, FloatPoint(36.5f, 17), "Hot", "Humid");
}

void PsychChartClass::DrawCoolingStrategies() {
    const float xmax = Draw2D.WorldMax.x;
    Draw2D.SetPen(HighlightYellow, psSolid, 2);

    Draw2D.Line(OnCurve(1.0, 25.2f), FloatPoint(29, 0));
    const FloatPoint w1 = OnCurve(0.44, 33.6f);
    Draw2D.Line(OnCurve(1.0, 28.2f), w1);
    Draw2D.Line(w1, FloatPoint(42, 0));
    Draw2D.Line(w1, WetBulbEnd(w1, xmax));

    // The 50 % curve from 27 to 33.4 degrees C.
    FloatPoint p = OnCurve(0.5, 27.0f);
    for (int t = 28; t <= 33; ++t) {
        const FloatPoint q = OnCurve(0.5, static_cast<float>(t));
        Draw2D.Line(p, q);
        p = q;
    }
    const FloatPoint w2 = OnCurve(0.5, 33.4f);
    Draw2D.Line(p, w2);
    Draw2D.Line(w2, WetBulbEnd(w2, xmax));
    Draw2D.Line(OnCurve(1.0, 29.1f), WetBulbEnd(w2, 36.0f));

    // The leaders stand out from the yellow borders: white on the black
    // screen, black on the white page of the vector copy.
    Draw2D.SetPen(Draw2D.IsOutputToMetafile() ? clBlack : clWhite, psSolid, 1);
    Label(*this, OnCurve(0.65, 29.25f), 6, "Ventilate");
    const FloatPoint bend1 = OnCurve(0.625, 36.75f);
    Draw2D.Line(OnCurve(0.675, 36.75f), bend1);
    Draw2D.Arrow(bend1, OnCurve(0.65, 32.0f), 1.0f);
    Label2(*this, OnCurve(0.7, 37.0f), "Ventilate or", "Air-Condition");
    Label(*this, OnCurve(0.45, 40.0f), 6, "Air-Condition");
    const FloatPoint bend2 = OnCurve(0.21, 44.75f);
    Draw2D.Line(OnCurve(0.225, 44.75f), bend2);
    // The arrow ends on the wet-bulb line from 46.5 % saturation at 33.6
    // degrees C, at 42.5 degrees C at most.
    Draw2D.Arrow(bend2, WetBulbEnd(OnCurve(0.465, 33.6f), 42.5f), 1.0f);
    Label2(*this, OnCurve(0.25, 45.0f), "Evaporative or", "Air-Condition");
    Label(*this, OnCurve(0.1, 44.0f), 8, "Evaporative");
    Label2(*this, OnCurve(0.2, 33.0f), "Ventilate or", "Evaporative");
}
