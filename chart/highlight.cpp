// The teaching overlays: which one the chart shows, the line families drawn
// again in yellow (types 1 to 7), and the four process diagrams built around
// the cursor (types 8 to 11). The fixed zone diagrams (12, 13) have their
// own file.
//
// Every overlay is drawn where the drawing surface maps it: nothing here is
// clipped to the chart's ranges, so a diagram near an edge runs on into the
// margins, as it always has.

#include "calc/psychro_state.h"
#include "chart/chart_host.h"
#include "chart/highlight_texts.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "draw/pens.h"
#include "platform/canvas.h"
#include "platform/color.h"

namespace {

constexpr float CrossHalf = 3.0f; // pixels
constexpr float HeadFactor = 1.0f;

// The offsets of the adiabatic and mixing diagrams: the moisture gained
// along a line of constant enthalpy by cooling 12, 13, 10.65 and 14 degrees,
// in double precision; the points built from them are single precision.
constexpr double Rise12 = 12 / PsychroState::EnthalpyPerMoisture;
constexpr double Rise13 = 13 / PsychroState::EnthalpyPerMoisture;
constexpr double Rise10_65 = 10.65 / PsychroState::EnthalpyPerMoisture;
constexpr double Rise14 = 14 / PsychroState::EnthalpyPerMoisture;

// The point (x, y) narrowed to the single precision of chart points.
FloatPoint At(double x, double y) {
    return FloatPoint(static_cast<float>(x), static_cast<float>(y));
}

void Label(PsychChartClass& chart, FloatPoint at, int h, int v, const char* text) {
    chart.DrawLabel(at, h, v, text, 0);
}

// Overlay 8: cooling runs left to the dew point, heating right to the edge.
void DrawHeatingAndCooling(PsychChartClass& chart) {
    const FloatPoint c = chart.CursorPoint;
    const double dp = CursorState.DewPointOf(c.y);
    const float xmax = Draw2D.WorldMax.x;
    Draw2D.SetPen(HighlightYellow, psSolid, 2);
    Draw2D.Arrow(c, At(dp, c.y), HeadFactor);
    Draw2D.Arrow(c, FloatPoint(xmax, c.y), HeadFactor);
    Label(chart, At(dp + (c.x - dp) * 0.5, c.y), 6, 6, " COOLING ");
    Label(chart, At(xmax + (c.x - xmax) * 0.5, c.y), 6, 6, " HEATING ");
}

// Overlay 9: cooled at constant moisture to the dew point, then down the
// saturation curve, shedding water, a degree at a time to 0 degrees C.
void DrawDewPoint(PsychChartClass& chart) {
    const FloatPoint c = chart.CursorPoint;
    const double dp = CursorState.DewPointOf(c.y);
    const FloatPoint d = At(dp, c.y);
    Draw2D.SetPen(HighlightYellow, psSolid, 2);
    Draw2D.Line(c, d);
    Label(chart, At(dp + (c.x - dp) * 0.5, c.y), 6, 6, " COOLING ");
    Label(chart, d, 6, 8, "DP");

    // t steps in single precision, as the diagram always has: a dew point of
    // 6.05 degrees C ends with two arrowheads (1.05 and 0.05), 5.4 with one.
    // The step count is bounded so that a dew point too large for a float
    // step of 1 to lower it still ends.
    FloatPoint p = d;
    float t = static_cast<float>(dp);
    bool stepped = false;
    for (int i = 0; i < PsychChartClass::MaxFamilySteps && t > 0; ++i) {
        const FloatPoint q(t, static_cast<float>(CursorState.SaturationMoisture(t)));
        if (t < 1.1f)
            Draw2D.Arrow(p, q, HeadFactor);
        else
            Draw2D.Line(p, q);
        p = q;
        t = t - 1.0f;
        stepped = true;
    }

    // The label sits halfway between the path's end and the dew point, raised
    // by half that distance taken as g/kg; without a path, on the dew point.
    const FloatPoint e = stepped ? FloatPoint(t, p.y) : d;
    const float lx = static_cast<float>(e.x + (dp - e.x) * 0.5);
    const FloatPoint l(lx, e.y + (lx - e.x) * 0.5f);
    Label(chart, l, 6, 8, "DEHUMIDIFICATION");
    Label(chart, l, 6, 0, "(Condensation)");
}

// Overlay 10: both ways along the enthalpy line through the cursor, 12
// degrees to each side.
void DrawAdiabatic(PsychChartClass& chart) {
    const FloatPoint c = chart.CursorPoint;
    const FloatPoint h = At(c.x - 12.0, c.y + Rise12);
    const FloatPoint s = At(c.x + 12.0, c.y - Rise12);
    Draw2D.SetPen(HighlightYellow, psSolid, 2);
    Draw2D.Arrow(c, h, HeadFactor);
    Draw2D.Arrow(c, s, HeadFactor);
    // A quarter of the whole line: the middle of each arrow.
    const FloatPoint q((s.x - h.x) * 0.25f, (s.y - h.y) * 0.25f);
    const FloatPoint left(h.x + q.x, h.y + q.y);
    const FloatPoint right(s.x - q.x, s.y - q.y);
    Label(chart, left, 6, 8, "HUMIDIFICATION");
    Label(chart, left, 6, 0, "(Evaporative Cooling)");
    Label(chart, right, 6, 8, "DEHUMIDIFICATION");
    Label(chart, right, 6, 0, "(Absorption by Sorbents)");
}

// One air stream of the mixing diagram: its cross, the stub of its enthalpy
// line reaching up and left to its H label, and the drop to the bottom edge
// where its T label stands.
struct Stream {
    double Run;  // degrees C left of the stream to the stub's far end
    double Rise; // g/kg up to it, along the enthalpy line
    const char* Name;
    int NameH, NameV;
    const char* Enthalpy;
    int EnthalpyV;
    const char* Temperature;
};

void DrawStream(PsychChartClass& chart, FloatPoint a, const Stream& s) {
    const float ymin = Draw2D.WorldMin.y;
    Draw2D.Cross(a, CrossHalf);
    Label(chart, a, s.NameH, s.NameV, s.Name);
    const FloatPoint stub = At(a.x - s.Run, a.y + s.Rise);
    Draw2D.Line(stub, a);
    Label(chart, stub, 2, s.EnthalpyV, s.Enthalpy);
    const FloatPoint bottom(a.x, ymin);
    Draw2D.Line(a, bottom);
    Label(chart, bottom, 6, 0, s.Temperature);
}

// Overlay 11: the cursor is the mix of AIR1 and AIR2 in the mass ratio
// 2 : 1, so it divides the line joining them 1 : 2.
void DrawMixing(PsychChartClass& chart) {
    const FloatPoint c = chart.CursorPoint;
    Draw2D.SetPen(HighlightYellow, psDot, 2);
    DrawStream(chart, c, {13.0, Rise13, " RESULT", 0, 6, "Hr", 6, "Tr"});
    const FloatPoint a2(c.x + 6.0f, c.y + 8.0f);
    DrawStream(chart, a2, {10.65, Rise10_65, "AIR2", 6, 8, "H2", 8, "T2"});
    const FloatPoint a1(c.x - 3.0f, c.y - 4.0f);
    DrawStream(chart, a1, {14.0, Rise14, "AIR1", 6, 0, "H1", 8, "T1"});

    Draw2D.SetPen(HighlightYellow, psSolid, 2);
    Draw2D.Line(a1, a2);
    Label(chart, FloatPoint(c.x - 1.5f, c.y - 2.0f), 2, 8, "M1");
    Label(chart, FloatPoint(c.x + 3.0f, c.y + 4.0f), 2, 8, "M2");
}

} // namespace

int PsychChartClass::SetHighlight(int type) {
    HighlightRequest = type;
    // Leaving one of the diagrams 8 to 13 draws the chart at once, whatever
    // the caller does next.
    int redraw = Highlight >= Overlays::HeatingAndCooling;
    // A highlighted family must be the one the chart shows, so asking for
    // wet bulb or enthalpy, moisture or vapour pressure switches the chart
    // over, and the choice stays after the overlay is switched off.
    if (type == Overlays::WetBulbLines && ShowEnthalpy == 1) {
        ShowEnthalpy = 0;
        redraw = 1;
    } else if (type == Overlays::AbsoluteHumidityLines && ShowVapourPressure == 1) {
        ShowVapourPressure = 0;
        redraw = 1;
    } else if (type == Overlays::VapourPressureLines && ShowVapourPressure == 0) {
        ShowVapourPressure = 1;
        redraw = 1;
    } else if (type == Overlays::EnthalpyLines && ShowEnthalpy == 0) {
        ShowEnthalpy = 1;
        redraw = 1;
    }
    if (type == Highlight) {
        // The overlay shown, asked for again, goes off.
        HighlightRequest = Overlays::None;
        redraw = 1;
    }
    // An overlay's explanation leaves with it; nothing else would take it
    // out of the status bar until the next press on the chart.
    if (Highlight != Overlays::None && HighlightRequest == Overlays::None) Host().SetStatusText("");
    if (!redraw) return 1; // the caller's drawing takes the request
    Highlight = HighlightRequest;
    Draw2D.Redraw(1);
    return 0;
}

void PsychChartClass::DrawHighlight(int type, int highlight) {
    if (!Overlays::IsKnown(type)) return;
    switch (type) {
    case Overlays::DryBulbLines:
        DrawDryBulbLines(0, highlight);
        break;
    case Overlays::WetBulbLines:
        DrawWetBulbLines(highlight);
        break;
    case Overlays::AbsoluteHumidityLines:
        DrawAHLines(0, highlight);
        break;
    case Overlays::RelativeHumidityCurves:
        DrawRHLines(highlight);
        break;
    case Overlays::VapourPressureLines:
        DrawVPLines(0, highlight);
        break;
    case Overlays::SpecificVolumeLines:
        DrawVolumeLines(highlight);
        break;
    case Overlays::EnthalpyLines:
        DrawEnthalpyLines(0, highlight);
        break;
    case Overlays::HeatingAndCooling:
        DrawHeatingAndCooling(*this);
        break;
    case Overlays::DewPointAndCondensation:
        DrawDewPoint(*this);
        break;
    case Overlays::AdiabaticProcesses:
        DrawAdiabatic(*this);
        break;
    case Overlays::MixingAirStreams:
        DrawMixing(*this);
        break;
    case Overlays::ClimateClassification:
        DrawClimateZones();
        break;
    case Overlays::CoolingStrategies:
        DrawCoolingStrategies();
        break;
    default:
        break;
    }
    if (highlight) Host().SetStatusText(HighlightTexts[type]);
    Draw2D.SetPen(clBlack, psSolid, 1);
}
