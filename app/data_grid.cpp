// The GRAPH DATA section: the data grid's three fills (called by the chart
// whenever its readout changes), its row click that shows the row's teaching
// overlay for 750 ms, Enter that moves the cursor to the selected row's
// value, and the section's header button.

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "app/main_form.h"
#include "app/section_button.h"
#include "app/string_grid.h"
#include "calc/comfort.h"
#include "calc/psychro_state.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "platform/keys.h"
#include "util/number_text.h"
#include "util/unit_text.h"

namespace {

constexpr int CellSize = 80;

// Overlay types of the rows 1 to 8: dry bulb, relative humidity, absolute
// humidity, specific volume, enthalpy, vapour pressure, dew point and
// condensation, wet bulb.
int OverlayOfRow(int row) {
    static const int overlays[9] = {Overlays::None,
                                    Overlays::DryBulbLines,
                                    Overlays::RelativeHumidityCurves,
                                    Overlays::AbsoluteHumidityLines,
                                    Overlays::SpecificVolumeLines,
                                    Overlays::EnthalpyLines,
                                    Overlays::VapourPressureLines,
                                    Overlays::DewPointAndCondensation,
                                    Overlays::WetBulbLines};
    return row >= 1 && row <= 8 ? overlays[row] : Overlays::None;
}

void Fill(StringGrid* grid, int row, const char* format, double value) {
    char text[CellSize];
    FormatShown(text, sizeof text, format, value);
    grid->SetCell(1, row, text);
}

void Fill(StringGrid* grid, int row, const char* format, double a, double b) {
    char text[CellSize];
    FormatShown(text, sizeof text, format, a, b);
    grid->SetCell(1, row, text);
}

// Rows 1 to 8 for one state: the cursor's or a node's.
void FillState(StringGrid* grid, const PsychroState& s) {
    // clang-format off
    Fill(grid, 1, "%0.1f " DEGREES_C, s.DryBulb);
    Fill(grid, 2, "%0.1f %%", s.RelHumidity);
    Fill(grid, 3, "%0.2f g/kg", s.AbsHumidity);
    Fill(grid, 4, "%0.4f m\xB3/kg", s.SpecificVolume);
    Fill(grid, 5, "%0.3f kJ/kg", s.Enthalpy);
    Fill(grid, 6, "%0.3f kPa", s.VapourPressure);
    Fill(grid, 7, "%0.1f " DEGREES_C, s.DewPoint);
    Fill(grid, 8, "%0.1f " DEGREES_C, s.WetBulb);
    // clang-format on
}

// The cell's leading number; the unit after it is ignored, and a text that
// does not begin with a number (the bracketed relative texts) reads 0.
double NumberIn(const StringGrid* grid, int row) {
    return std::atof(grid->Cell(1, row).c_str());
}

} // namespace

void TMainForm::ShowCursorData(PsychChartClass*, const PsychroState& state) {
    DisplayGrid->SetCell(1, 0, "Cursor");
    FillState(DisplayGrid, state);
    ComfortData.AirTemp = static_cast<float>(state.DryBulb);
    ComfortData.RelHumidity = static_cast<float>(state.RelHumidity);
    UpdateComfortDisplay();
}

void TMainForm::ShowRelativeData(PsychChartClass*, const PsychroState& cursor,
                                 const PsychroState& arrow) {
    DisplayGrid->SetCell(1, 0, "From : To");
    // clang-format off
    Fill(DisplayGrid, 1, "[%0.1f : %0.1f] " DEGREES_C, cursor.DryBulb, arrow.DryBulb);
    Fill(DisplayGrid, 2, "[%0.1f : %0.1f] %%", cursor.RelHumidity, arrow.RelHumidity);
    Fill(DisplayGrid, 3, "[%0.2f] g/kg", arrow.AbsHumidity - cursor.AbsHumidity);
    Fill(DisplayGrid, 4, "[%0.4f] m\xB3/kg", arrow.SpecificVolume - cursor.SpecificVolume);
    Fill(DisplayGrid, 5, "[%0.3f] kJ/kg", arrow.Enthalpy - cursor.Enthalpy);
    Fill(DisplayGrid, 6, "[%0.3f] kPa", arrow.VapourPressure - cursor.VapourPressure);
    Fill(DisplayGrid, 7, "[%0.1f] " DEGREES_C, arrow.DewPoint - cursor.DewPoint);
    Fill(DisplayGrid, 8, "[%0.1f] " DEGREES_C, arrow.WetBulb - cursor.WetBulb);
    // clang-format on
    ComfortData.AirTemp = static_cast<float>(cursor.DryBulb);
    ComfortData.RelHumidity = static_cast<float>(cursor.RelHumidity);
    UpdateComfortDisplay();
}

void TMainForm::ShowNodeData(PsychChartClass*, int index, float dryBulb, float absHumidity) {
    // The copy takes the cursor's pressure, so the node reads at the chart's.
    PsychroState node(CursorState);
    node.Set(static_cast<double>(dryBulb), static_cast<double>(absHumidity));
    char header[CellSize];
    std::snprintf(header, sizeof header, "Node %d", index + 1);
    DisplayGrid->SetCell(1, 0, header);
    FillState(DisplayGrid, node);
}

void TMainForm::DisplayGridClick() {
    const int row = DisplayGrid->Row();
    if (row == LastGridRow) return;
    // While the timer runs the chart shows the previous row's overlay only
    // for the moment: what comes back is what was shown before the first of
    // the quick row changes.
    if (!TimerHilite->isActive()) SavedHighlight = Chart.GetHighlight();
    const int overlay = OverlayOfRow(row);
    LastGridRow = row;
    // The new selection shows before the chart is drawn.
    DisplayGrid->repaint();
    // The row of the overlay already shown switches it off for the moment.
    Chart.SetHighlight(overlay);
    // A timer already running is not restarted: it still fires 750 ms after
    // the first of several quick row changes.
    if (!TimerHilite->isActive()) TimerHilite->start();
    Draw2D.Redraw(1);
}

void TMainForm::TimerHiliteTimer() {
    TimerHilite->stop();
    // Asking for the overlay that is drawn switches it off: a row change
    // that ended on the overlay shown before has nothing to bring back.
    if (Chart.GetHighlight() != SavedHighlight) Chart.SetHighlight(SavedHighlight);
    Draw2D.Redraw(1);
}

void TMainForm::DisplayGridKeyDown(int key, int) {
    if (key != VK_RETURN) return;
    // The point is kept in single precision, the formulas run in double.
    float x = static_cast<float>(NumberIn(DisplayGrid, 1));
    float y = static_cast<float>(CursorState.MoistureFromRH(x, NumberIn(DisplayGrid, 2)));
    const int row = DisplayGrid->Row();
    const double v = NumberIn(DisplayGrid, row);
    // A typed volume or enthalpy moves the dry bulb at the point's moisture
    // content; a typed vapour pressure moves the moisture content.
    // clang-format off
    switch (row) {
    case 4: x = static_cast<float>(PsychroState::DryBulbFromVolume(v, y)); break;
    case 5: x = static_cast<float>(PsychroState::DryBulbFromEnthalpy(v, y)); break;
    case 6: y = static_cast<float>(PsychroState::MoistureFromVapourPressure(v)); break;
    case 7: y = CursorState.MoistureFromDewPoint(v); break;
    case 8: y = CursorState.MoistureFromWetBulb(x, v); break;
    default: break;
    }
    // clang-format on
    Chart.DragMode = DragModes::Cursor;
    Chart.DragToPoint(FloatPoint(x, y));
    Draw2D.Redraw(1);
}

void TMainForm::ButtonGraphClick() {
    if (IsSectionClosed(PanelGraph)) {
        DisplayGrid->show();
        ButtonGraph->SetCaptionColor(clMaroon);
        // A short window does not hold both the grid and the comfort inputs.
        if (!IsKeyHeld(VK_CONTROL) && frameGeometry().height() < 632 && !PanelComfort->isHidden())
            ButtonComfortClick();
    } else {
        DisplayGrid->hide();
        ButtonGraph->SetCaptionColor(clWhite);
    }
    UpdateControlBar2();
}
