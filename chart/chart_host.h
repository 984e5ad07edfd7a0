#pragma once

#include <string>

class PsychChartClass;
class PsychroState;

// The few ways the chart calls back into the main window: the status bar,
// the three fills of the data grid and the title of the climate display.
// The main window implements it; tests fake it. Until a host is installed
// the calls do nothing.
class ChartHost {
  public:
    virtual ~ChartHost() = default;
    virtual void SetStatusText(const char* text) = 0; // Windows-1252
    virtual void ShowCursorData(PsychChartClass* chart, const PsychroState& state) = 0;
    virtual void ShowRelativeData(PsychChartClass* chart, const PsychroState& cursor,
                                  const PsychroState& arrow) = 0;
    virtual void ShowNodeData(PsychChartClass* chart, int index, float dryBulb,
                              float absHumidity) = 0;
    // The text of the climate display selector (the climate legend's title).
    virtual std::string ClimateDisplayTitle() = 0;
};

ChartHost& Host();
// nullptr puts the silent host back; returns the previous one.
ChartHost* SetChartHost(ChartHost* host);
