// The data readout: the text block describing the air at the cursor (or the
// cursor, the arrow end point and their differences, or all nodes), and the
// fill of the main window's data grid. Building it is also where the cursor
// and the arrow are pulled back onto the chart and where CursorState and
// ArrowState are recomputed from the two points.

#include <algorithm>
#include <cstdio>

#include "calc/comfort.h"
#include "calc/psychro_state.h"
#include "chart/chart_host.h"
#include "chart/psych_chart.h"
#include "util/number_text.h"
#include "util/unit_text.h"

namespace {

// Into the dry-bulb range and not above the top of the chart. There is no
// lower limit at HumidMin: the air state keeps the moisture at 0 or above.
void ClampToChart(const PsychChartClass& chart, FloatPoint& p) {
    if (p.x > chart.TempMax) p.x = chart.TempMax;
    if (!(p.x >= chart.TempMin)) p.x = chart.TempMin;
    if (p.y > chart.HumidMax) p.y = chart.HumidMax;
}

// The state limits the dry bulb to 100 degrees C and the moisture to
// saturation; the point takes the limits back, so it never stays above the
// saturation curve.
void SetFromPoint(PsychroState& state, FloatPoint& p) {
    state.Set(p.x, p.y);
    p.x = static_cast<float>(state.DryBulb);
    p.y = static_cast<float>(state.AbsHumidity);
}

// Lines are formatted into the block's fixed 80-character lines.
template <typename... Values>
void SetLine(PsychChartClass& chart, int line, const char* format, Values... values) {
    FormatShown(chart.TextLines[line], PsychChartClass::TextLineSize, format, values...);
}

// The node table, shown while nodes are worked on (MovesNode). Returns false
// when the cursor readout is to be built instead.
bool BuildNodeTable(PsychChartClass& chart, const char* lineFormat) {
    NodeList& nodes = chart.Nodes;
    if (!chart.MovesNode() || nodes.Count < 1) return false;
    const int count = std::min(nodes.Count, NodeList::MaxNodes);
    if (chart.ShowData) {
        SetLine(chart, 0, "DATA: DBT  RH  WBT  ENTHALPY");
        for (int i = 0; i < count; ++i) {
            CursorState.Set(nodes.Node[i].x, nodes.Node[i].y);
            SetLine(chart, i + 1, lineFormat, i + 1, CursorState.DryBulb, CursorState.RelHumidity,
                    CursorState.WetBulb, CursorState.Enthalpy);
        }
        chart.TextLineCount = count + 1;
    }
    // The state describes the cursor again, not the last node.
    CursorState.Set(chart.CursorPoint.x, chart.CursorPoint.y);

    // With nodes but no current node (after the last node of the chain was
    // deleted) the grid shows the node the arrow keys would move, the
    // nearest one of the list (interaction.cpp), rather than a "Node n" that
    // no longer exists with the values of the point (0, 0).
    const int shown = std::clamp(nodes.Current, 0, nodes.Count - 1);
    const FloatPoint node = nodes.GetNode(shown);
    Host().ShowNodeData(&chart, shown, node.x, node.y);
    return true;
}

} // namespace

void PsychChartClass::BuildCursorText() {
    ClampToChart(*this, CursorPoint);
    SetFromPoint(CursorState, CursorPoint);
    if (BuildNodeTable(*this, "%d: %5.1f" DEGREES_C " %5.1f%% %5.1f" DEGREES_C " %7.3fkJ/kg    "))
        return;

    if (ShowData) {
        const PsychroState& s = CursorState;
        SetLine(*this, 0, "Dry Bulb: %0.1f " DEGREES_C "    ", s.DryBulb);
        SetLine(*this, 1, "Rel.Humidity: %0.2f %%    ", s.RelHumidity);
        SetLine(*this, 2, "Abs.Humidity: %0.3f g/kg    ", s.AbsHumidity);
        SetLine(*this, 3, "Vap.Pressure: %0.3f kPa    ", s.VapourPressure);
        SetLine(*this, 4, "Volume: %0.4f m\xB3/kg    ", s.SpecificVolume);
        SetLine(*this, 5, "Enthalpy: %0.3f kJ/kg    ", s.Enthalpy);
        SetLine(*this, 6, "Dew Point: %0.1f " DEGREES_C "    ", s.DewPoint);
        SetLine(*this, 7, "Wet Bulb: %0.1f " DEGREES_C "    ", s.WetBulb);
        TextLineCount = 8;
        if (ShowComfort) {
            // As ComfortData holds them: the grid fill below recomputes them
            // for the cursor only afterwards.
            SetLine(*this, 8, " ");
            SetLine(*this, 9, "PMV: %0.2f    ", static_cast<double>(ComfortData.PMV));
            SetLine(*this, 10, "PPD: %0.0f%%    ", static_cast<double>(ComfortData.PPD));
            TextLineCount = 11;
        }
    }
    Host().ShowCursorData(this, CursorState);
}

void PsychChartClass::BuildRelativeText() {
    ClampToChart(*this, CursorPoint);
    ClampToChart(*this, ArrowPoint);
    SetFromPoint(CursorState, CursorPoint);
    SetFromPoint(ArrowState, ArrowPoint);
    if (BuildNodeTable(*this, "%2d: %5.1f" DEGREES_C " %6.2f%% %5.1f" DEGREES_C " %7.3fkJ/kg    "))
        return;

    if (ShowData) {
        const PsychroState& c = CursorState;
        const PsychroState& a = ArrowState;
        SetLine(*this, 0, "FM: %0.1f " DEGREES_C " - %0.1f %%RH    ", c.DryBulb, c.RelHumidity);
        SetLine(*this, 1, "TO: %0.1f " DEGREES_C " - %0.1f %%RH    ", a.DryBulb, a.RelHumidity);
        SetLine(*this, 2, " ");
        SetLine(*this, 3, "[Dry Bulb]: %0.1f " DEGREES_C "    ", a.DryBulb - c.DryBulb);
        SetLine(*this, 4, "[Rel.Humidity]: %0.2f %%    ", a.RelHumidity - c.RelHumidity);
        SetLine(*this, 5, "[Abs.Humidity]: %0.3f g/kg    ", a.AbsHumidity - c.AbsHumidity);
        SetLine(*this, 6, "[Vap.Pressure]: %0.3f kPa    ", a.VapourPressure - c.VapourPressure);
        SetLine(*this, 7, "[Volume]: %0.4f m\xB3/kg    ", a.SpecificVolume - c.SpecificVolume);
        SetLine(*this, 8, "[Enthalpy]: %0.3f kJ/kg     ", a.Enthalpy - c.Enthalpy);
        SetLine(*this, 9, "[Dew Point]: %0.2f " DEGREES_C "     ", a.DewPoint - c.DewPoint);
        SetLine(*this, 10, "[Wet Bulb]: %0.2f " DEGREES_C "     ", a.WetBulb - c.WetBulb);
        TextLineCount = 11;
    }
    Host().ShowRelativeData(this, CursorState, ArrowState);
}
