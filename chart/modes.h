#pragma once

// The numbered modes of the chart. The fields that hold them stay plain ints:
// the overlay numbers are the menu items' Tag values, the climate display is
// the index of its selector, the vertical unit the index of the unit
// selectors, and the conversions of the second coordinate choose by them.

// What the left button moves (PsychChartClass::DragMode). After a release
// it is CurrentNode whenever nodes exist, so the next press, key or right
// click works on the nodes.
namespace DragModes {
inline constexpr int None = 0;
inline constexpr int Cursor = 1;
inline constexpr int Arrow = 2;
inline constexpr int CurrentNode = 3;
} // namespace DragModes

// The teaching overlays (PsychChartClass::Highlight and HighlightRequest),
// also the index of their status texts. 1 to 7 draw a family of property
// lines again in yellow, 8 to 11 a process diagram around the cursor, 12 and
// 13 a zone diagram at fixed chart coordinates.
namespace Overlays {
inline constexpr int None = 0;
inline constexpr int DryBulbLines = 1;
inline constexpr int WetBulbLines = 2;
inline constexpr int AbsoluteHumidityLines = 3;
inline constexpr int RelativeHumidityCurves = 4;
inline constexpr int VapourPressureLines = 5;
inline constexpr int SpecificVolumeLines = 6;
inline constexpr int EnthalpyLines = 7;
inline constexpr int HeatingAndCooling = 8;
inline constexpr int DewPointAndCondensation = 9;
inline constexpr int AdiabaticProcesses = 10;
inline constexpr int MixingAirStreams = 11;
inline constexpr int ClimateClassification = 12;
inline constexpr int CoolingStrategies = 13;

// One of the thirteen overlays; any other number draws nothing and shows no text.
constexpr bool IsKnown(int type) {
    return type >= DryBulbLines && type <= CoolingStrategies;
}

// An overlay drawn from the cursor point: it moves with the cursor, so
// whatever moves the cursor in XOR alone must draw the chart again after.
constexpr bool IsCursorDiagram(int type) {
    return type >= HeatingAndCooling && type <= MixingAirStreams;
}
} // namespace Overlays

// The weather data shown under the lines (PsychChartClass::ClimateDisplay).
namespace ClimateDisplays {
inline constexpr int None = 0;
inline constexpr int FrequencyData = 1;
inline constexpr int HourlyPoints = 2;
inline constexpr int MonthlyMaxima = 3;
inline constexpr int MonthlyMinima = 4;

// The frequency and hourly displays cover the chosen days; the monthly
// loops always the whole year.
constexpr bool UsesDayRange(int display) {
    return display < MonthlyMaxima;
}
} // namespace ClimateDisplays

// The unit of typed and key-moved second coordinates
// (PsychChartClass::VerticalUnits).
namespace VerticalUnit {
inline constexpr int RelativeHumidity = 0; // %
inline constexpr int MoistureContent = 1;  // g/kg
inline constexpr int VapourPressure = 2;   // kPa
} // namespace VerticalUnit
