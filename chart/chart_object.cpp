// The chart object: construction, ranges, pressure and the hand-over to the view.

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "calc/psychro_state.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"

constinit PsychChartClass Chart;

void PsychChartClass::SetFrequencyGrid(FrequencyGrid grid) {
    FreqRows = grid.Rows;
    FreqGrid = std::move(grid.Cells);
    FreqMax = grid.Max;
}

void InitChartUnit() {
    CursorState = PsychroState();
    ArrowState = PsychroState();
    std::destroy_at(&Chart);
    std::construct_at(&Chart);
}

void PsychChartClass::ApplyToView() {
    // Grid lines of a view drag every 5 degrees C and 5 g/kg.
    Draw2D.SetGridStep(5.0f, 5.0f);
    Draw2D.SetSnapStep(SnapX, SnapY);
    Draw2D.SetXRange(TempMin, TempMax);
    Draw2D.SetYRange(HumidMin, HumidMax);
    // Text units: nothing on the left, room for the moisture labels on the
    // right, half a line above, the temperature labels below.
    Draw2D.SetMargins(0.0f, 1.5f, 0.5f, 1.1f);
    Draw2D.ViewCommand(ViewCommands::Fit, 0);
}

double PsychChartClass::GetPressure() const {
    return CursorState.BarometricPressure;
}

int PsychChartClass::SetPressure(float pressure) {
    // The limits are doubles and the comparison is made in double, so the
    // float nearest 51.364 (just below it) is replaced while the float nearest
    // 131.366 (also just below) is kept. A NaN is not at least the minimum.
    int kept = 1;
    if (!(pressure >= 51.364)) {
        pressure = 51.365f;
        kept = 0;
    }
    if (pressure > 131.366) {
        pressure = 131.365f;
        kept = 0;
    }
    ArrowState.BarometricPressure = pressure;
    CursorState.BarometricPressure = pressure;
    // A lower pressure lowers the boiling point below a range set before it
    // (the stored defaults read the range first).
    LimitToHighestDryBulb();
    return kept;
}

void PsychChartClass::LimitToHighestDryBulb() {
    const double highest = CursorState.HighestDryBulb();
    if (TempMin > highest) TempMin = static_cast<float>(highest);
    if (TempMax > highest) TempMax = static_cast<float>(highest);
}

void PsychChartClass::GetRanges(float& tempMin, float& humidMin, float& tempMax,
                                float& humidMax) const {
    tempMin = TempMin;
    humidMin = HumidMin;
    tempMax = TempMax;
    humidMax = HumidMax;
}

void PsychChartClass::SetRanges(float tempMin, float humidMin, float tempMax, float humidMax) {
    if (tempMax > 100.0f) tempMax = 100.0f;
    if (!(humidMin >= 0.0f)) humidMin = 0.0f;
    if (std::isfinite(tempMin)) TempMin = tempMin;
    if (std::isfinite(humidMin)) HumidMin = humidMin;
    if (std::isfinite(tempMax)) TempMax = tempMax;
    if (std::isfinite(humidMax)) HumidMax = humidMax;
    LimitToHighestDryBulb();
    ApplyToView();
}
