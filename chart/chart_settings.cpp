// The chart's defaults in the user's settings: cursor and arrow, ranges,
// snap steps and line width, barometric pressure. Numbers are written and
// read with "." as the decimal separator: the application keeps the C
// library's numeric locale at "C" whatever the desktop's locale.

#include <cmath>
#include <cstdio>

#include "chart/psych_chart.h"
#include "util/settings_tools.h"

namespace {

constexpr int ValueSize = 80;

// A stored number enters the chart only when it was read and is finite:
// sscanf reads "inf" and "nan" as numbers, and a range or step that is not
// finite would make the picture meaningless.
void Take(float& field, int fieldIndex, int fieldsRead, float value) {
    if (fieldIndex < fieldsRead && std::isfinite(value)) field = value;
}

} // namespace

int PsychChartClass::LoadSettings() {
    char text[ValueSize];
    float v[4];
    int read;

    ReadUserString("Cursor", text, "25.0  10.031  20.0  7.340", ValueSize);
    read = std::sscanf(text, "%f %f %f %f", &v[0], &v[1], &v[2], &v[3]);
    Take(CursorPoint.x, 0, read, v[0]);
    Take(CursorPoint.y, 1, read, v[1]);
    Take(ArrowPoint.x, 2, read, v[2]);
    Take(ArrowPoint.y, 3, read, v[3]);

    // Stored without the limits of SetRanges; the main window fits the view later.
    ReadUserString("Graph", text, "0.0  50.0  0.0  35.0", ValueSize);
    read = std::sscanf(text, "%f %f %f %f", &v[0], &v[1], &v[2], &v[3]);
    Take(TempMin, 0, read, v[0]);
    Take(TempMax, 1, read, v[1]);
    Take(HumidMin, 2, read, v[2]);
    Take(HumidMax, 3, read, v[3]);

    ReadUserString("Snap", text, "0.1  0.1  1", ValueSize);
    int width = 0;
    read = std::sscanf(text, "%f %f %d", &v[0], &v[1], &width);
    Take(SnapX, 0, read, v[0]);
    Take(SnapY, 1, read, v[1]);
    if (read >= 3) LineWidth = width;

    ReadUserString("Pressure", text, "101.365", ValueSize);
    if (std::sscanf(text, "%f", &v[0]) == 1) SetPressure(v[0]);
    return 1;
}

int PsychChartClass::SaveSettings() {
    char text[ValueSize];
    std::snprintf(text, sizeof text, "%0.2f %0.2f %0.2f %0.2f", CursorPoint.x, CursorPoint.y,
                  ArrowPoint.x, ArrowPoint.y);
    WriteUserString("Cursor", text);
    std::snprintf(text, sizeof text, "%0.2f %0.2f %0.2f %0.2f", TempMin, TempMax, HumidMin,
                  HumidMax);
    WriteUserString("Graph", text);
    std::snprintf(text, sizeof text, "%0.2f %0.2f %d", SnapX, SnapY, LineWidth);
    WriteUserString("Snap", text);
    std::snprintf(text, sizeof text, "%0.3f", GetPressure());
    WriteUserString("Pressure", text);
    return 1;
}
