// The chart's defaults in the user's settings: cursor and arrow, ranges,
// snap steps and line width, barometric pressure. Numbers are written and
// read with "." as the decimal separator: the application keeps the C
// library's numeric locale at "C" whatever the desktop's locale.

#include <algorithm>
#include <cstdio>

#include "chart/psych_chart.h"
#include "util/number_text.h"
#include "util/settings_tools.h"

namespace {

constexpr int ValueSize = 80;

// The line widths the chart settings dialog offers: Thin, Medium, Thick. A
// stored width outside them would give markers the size of the width (a
// width of 2^31 never finishes drawing one).
constexpr int ThinnestLine = 1;
constexpr int ThickestLine = 3;

// Reads the value's numbers into the fields in order, as scanf would: the
// first number that cannot be read, or that is not finite, ends the value,
// and the fields from there on keep what they hold.
template <int N>
int ReadFields(const char* text, float* const (&fields)[N], const char** end = nullptr) {
    float v[N];
    const int read = ReadFiniteFloats(text, v, N, end);
    for (int i = 0; i < read; ++i)
        *fields[i] = v[i];
    return read;
}

} // namespace

int PsychChartClass::LoadSettings() {
    char text[ValueSize];

    ReadUserString("Cursor", text, "25.0  10.031  20.0  7.340", ValueSize);
    float* const points[] = {&CursorPoint.x, &CursorPoint.y, &ArrowPoint.x, &ArrowPoint.y};
    ReadFields(text, points);

    // Stored without the limits of SetRanges, except that the range must stay
    // below the boiling point at the pressure (LimitToHighestDryBulb, below);
    // the main window fits the view later.
    ReadUserString("Graph", text, "0.0  50.0  0.0  35.0", ValueSize);
    float* const ranges[] = {&TempMin, &TempMax, &HumidMin, &HumidMax};
    ReadFields(text, ranges);

    ReadUserString("Snap", text, "0.1  0.1  1", ValueSize);
    float* const steps[] = {&SnapX, &SnapY};
    const char* rest = text;
    int width = 0;
    if (ReadFields(text, steps, &rest) == 2 && ReadInt(rest, width))
        LineWidth = std::clamp(width, ThinnestLine, ThickestLine);

    ReadUserString("Pressure", text, "101.365", ValueSize);
    float pressure = 0.0f;
    if (ReadFiniteFloats(text, &pressure, 1) == 1) SetPressure(pressure);
    LimitToHighestDryBulb(); // also when no pressure could be read
    return 1;
}

int PsychChartClass::SaveSettings(int* error) {
    char cursor[ValueSize];
    std::snprintf(cursor, sizeof cursor, "%0.2f %0.2f %0.2f %0.2f", CursorPoint.x, CursorPoint.y,
                  ArrowPoint.x, ArrowPoint.y);
    char graph[ValueSize];
    std::snprintf(graph, sizeof graph, "%0.2f %0.2f %0.2f %0.2f", TempMin, TempMax, HumidMin,
                  HumidMax);
    char snap[ValueSize];
    std::snprintf(snap, sizeof snap, "%0.2f %0.2f %d", SnapX, SnapY, LineWidth);
    char pressure[ValueSize];
    std::snprintf(pressure, sizeof pressure, "%0.3f", GetPressure());
    // One set of defaults: a failure midway must not leave some values new
    // and the others old.
    const UserString values[] = {
        {"Cursor", cursor}, {"Graph", graph}, {"Snap", snap}, {"Pressure", pressure}};
    return WriteUserStrings(values, 4, error);
}
