// The whole chart picture, and the outline shown while the view is dragged.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "calc/comfort.h"
#include "calc/psychro_state.h"
#include "chart/chart_host.h"
#include "chart/chart_lines.h"
#include "chart/psych_chart.h"
#include "climate/weather_file.h"
#include "draw/draw2d.h"
#include "draw/pens.h"
#include "draw/truncate.h"
#include "platform/canvas.h"
#include "platform/color.h"
#include "util/date_class.h"
#include "util/number_text.h"
#include "util/unit_text.h"

namespace {

// A title-block line. The location line alone needs 75 characters (two
// 31-character texts and their words), more than the 64 the layout was
// first drawn for; nothing is cut.
constexpr int TitleLineSize = 128;

// The title block: lines from the top left of the canvas, each one text
// height of "X" (in its own font) below the last.
class TitleBlock {
  public:
    explicit TitleBlock(TCanvas& canvas) : canvas_(canvas) {
        // Measured in the font the previous picture left: 8 points regular.
        x_ = Draw2D.TextWidthOf("X");
        y_ = 0.5f * Draw2D.TextHeightOf("X");
    }
    void SetFont(int size, bool bold) {
        canvas_.Font.Size = size;
        canvas_.Font.Bold = bold;
    }
    void Line(const char* text) {
        Draw2D.TextOutAt(x_, y_, text);
        y_ += Draw2D.TextHeightOf("X");
    }
    void Skip(float lines) { y_ += lines * Draw2D.TextHeightOf("X"); }

  private:
    TCanvas& canvas_;
    float x_;
    float y_;
};

} // namespace

void PsychChartClass::Draw() {
    if (Draw2D.IsOutputToMetafile()) {
        Draw2D.SetBackgroundColor(clWhite);
        Draw2D.SetFontColor(clBlack);
    } else {
        Draw2D.SetBackgroundColor(clBlack);
        Draw2D.SetFontColor(clWhite);
    }
    Draw2D.SetBackgroundMode(TRANSPARENT);

    // The readout first: every full redraw also refills the data grid.
    if (RelativeMode)
        BuildRelativeText();
    else
        BuildCursorText();

    // Shading under the lines: frequency shading replaces the comfort
    // shading; points and loops go over either.
    if (ClimateDisplay == ClimateDisplays::FrequencyData)
        DrawClimate();
    else if (ShowComfort)
        DrawComfortShading();
    if (ClimateDisplay >= ClimateDisplays::HourlyPoints) DrawClimate();

    DrawDryBulbLines(1, 0);
    DrawRHLines(0);
    if (ShowVapourPressure)
        DrawVPLines(1, 0);
    else
        DrawAHLines(1, 0);
    if (ShowEnthalpy)
        DrawEnthalpyLines(1, 0);
    else
        DrawWetBulbLines(0);
    DrawVolumeLines(0);

    Highlight = HighlightRequest;
    if (Highlight != Overlays::None) DrawHighlight(Highlight, 1);

    // Last of the chart itself, over everything else, in XOR on screen; a
    // cursor being dragged as the drag steps draw it, for the next step's
    // erase.
    DrawCursor(CursorPicked);
    Nodes.Draw();

    Draw2D.SetBrush(clBtnFace, bsClear);
    Draw2D.SetBackgroundMode(TRANSPARENT);
    if (!Draw2D.Canvas) return;

    TitleBlock title(*Draw2D.Canvas);
    char text[TitleLineSize];
    title.SetFont(18, true);
    title.Line("Psychrometric Chart");
    if (ShowComfort) {
        title.SetFont(14, true);
        title.Line("Human Comfort (ISO 7730-1993)");
        title.SetFont(8, false);
        FormatShown(text, sizeof text, "CLO: %0.1f, MET: %0.1f, Wind: %0.1fm/s, MRT: %d" DEGREES_C,
                    ComfortData.Clo, ComfortData.Met, ComfortData.Vel, TruncToInt(ComfortData.Mrt));
        title.Line(text);
    } else if (ClimateDisplay != ClimateDisplays::None) {
        title.SetFont(14, true);
        std::snprintf(text, sizeof text, "Climate: %s", Host().ClimateDisplayTitle().c_str());
        title.Line(text);
        title.SetFont(8, false);
        if (FreqRows > 0) {
            // The record's texts are fixed fields; never read past them.
            std::snprintf(text, sizeof text, "Location: %.*s - %.*s",
                          static_cast<int>(sizeof CurrentClimate.Name), CurrentClimate.Name,
                          static_cast<int>(sizeof CurrentClimate.Place), CurrentClimate.Place);
            title.Line(text);
        } else {
            title.Line("[No climate data currently loaded]");
        }
        if (ClimateDisplays::UsesDayRange(ClimateDisplay)) {
            // The chart counts days from 0, the date object from 1.
            std::snprintf(text, sizeof text, "Range: %s to ", DateInfo.FormatDate(FromDay + 1, 0));
            const std::size_t used = std::strlen(text);
            std::snprintf(text + used, sizeof text - used, "%s", DateInfo.FormatDate(ToDay + 1, 0));
            title.Line(text);
        }
    }
    title.SetFont(8, false);
    FormatShown(text, sizeof text, "Barometric Pressure: %0.2f kPa",
                CursorState.BarometricPressure);
    title.Line(text);

    // The readout goes into the copy; on screen the data grid shows it.
    if (ShowData && Draw2D.IsOutputToMetafile()) {
        title.Skip(1.5f);
        const int lines = TextLineCount < TextLineMax ? TextLineCount : TextLineMax;
        for (int i = 0; i < lines; ++i) {
            std::snprintf(text, sizeof text, "%.*s", TextLineSize - 1, TextLines[i]);
            title.Line(text);
        }
    }
}

void PsychChartClass::DrawOutline() {
    const FloatPoint wmin = Draw2D.WorldMin;
    const FloatPoint wmax = Draw2D.WorldMax;
    Draw2D.SetPen(LineGrey, psSolid, 1);
    const RHCurveEnd end = TraceRHCurve(1.0f, wmin, TempMin, TempMax);
    Draw2D.MoveToWorld(end.Last);
    Draw2D.LineToWorld(wmax);
    Draw2D.LineToWorld(FloatPoint(wmax.x, wmin.y));
    Draw2D.LineToWorld(wmin);
    // Up the left edge to the saturation curve, or no further than the
    // bottom edge when the curve starts below the chart.
    Draw2D.LineToWorld(FloatPoint(
        TempMin, std::max(static_cast<float>(CursorState.SaturationMoisture(TempMin)), wmin.y)));
    DrawCursor(CursorPicked);
    Nodes.Draw();
}
