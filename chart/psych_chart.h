#pragma once

#include <cstddef>
#include <cstdio>
#include <vector>

#include "chart/modes.h"
#include "chart/node_list.h"
#include "climate/frequency_grid.h"
#include "draw/geometry.h"
#include "platform/color.h"

class PsychroState;

// The psychrometric chart: axis ranges, display switches, teaching-overlay
// selection, nodes, cursor and arrow points, the climate frequency grid, the
// data readout text, the drag state and the snap steps. World points are
// FloatPoint values, x the dry bulb in degrees C, y the moisture content in
// g/kg, y upwards.
//
// The barometric pressure is not a field: it is CursorState.BarometricPressure
// (kept equal in ArrowState by SetPressure), and every conversion the chart
// makes runs at that pressure.
//
// All fields are public; the windows and the chart's own files read and
// write them directly. The operations are split by concern over the source
// files of chart/, each named below beside its declarations: object and
// view, line families, picture, settings, cursor and pointer, teaching and
// zone overlays, comfort shading, climate displays, readout and data file.
//
// The frequency grid: FreqGrid holds FreqRows x 20 shares, row by row (cell
// (r, j) is FreqGrid[r * 20 + j]), row 0 starting at TempMin, and FreqMax
// the largest of them; the three come whole from one climate analysis
// (climate/frequency_grid.h tells its states), which the window hands over
// through SetFrequencyGrid.
class PsychChartClass {
  public:
    static constexpr int TextLineMax = 28;  // lines of the readout block
    static constexpr int TextLineSize = 80; // characters per line with its NUL
    // 5 % relative-humidity bands of the frequency grid.
    static constexpr int FreqColumns = FrequencyGrid::Columns;

    float TempMin;           // dry-bulb axis minimum, degrees C
    float TempMax;           // dry-bulb axis maximum; kept at the model's highest dry bulb or below
    float HumidMin;          // moisture axis minimum, g/kg; SetRanges keeps it at 0 or above
    float HumidMax;          // moisture axis maximum, g/kg
    float EnthalpyScaleStep; // rightward shift per line of the enthalpy lines' upper ends
    int TextLineCount;       // valid lines of TextLines
    char TextLines[TextLineMax][TextLineSize]; // the data readout block
    int ShowVapourPressure;                    // vapour-pressure lines in place of moisture lines
    int RelativeMode;     // arrow from the cursor to ArrowPoint, readout of differences
    int VerticalUnits;    // second coordinate: 0 RH %, 1 g/kg, 2 vapour pressure kPa
    int ShowEnthalpy;     // enthalpy lines in place of wet-bulb lines
    int Highlight;        // teaching overlay now drawn, 0 none
    int HighlightRequest; // teaching overlay asked for
    NodeList Nodes;
    FloatPoint CursorPoint; // dry bulb, moisture content
    FloatPoint ArrowPoint;  // end of the arrow in relative mode
    int FreqRows;           // 1 degree C rows of FreqGrid; > 0 once a climate was analysed
    int FromDay;            // climate day range, 0-based (0 = 1 January), inclusive
    int ToDay;              // 364 = 31 December
    // FreqRows x FreqColumns shares, row by row; see above.
    std::vector<float> FreqGrid;
    float FreqMax;      // largest cell of the grid, 1.0 while there is none
    int LineWidth;      // pen width of the cursor and node lines, pixels
    int ShowData;       // build the readout block and print it in metafile output
    int ShowComfort;    // comfort shading, PMV/PPD readout, comfort subtitle
    int ClimateDisplay; // 0 none, 1 frequency, 2 hourly points, 3 monthly maxima, 4 minima
    int DragMode;       // left button moves: 0 nothing, 1 cursor, 2 arrow, 3 current node
    int CursorPicked;   // the cursor marker's inside is inverted: pressed, not yet released
    float SnapX;        // pointer snap step along the dry-bulb axis, degrees C
    float SnapY;        // pointer snap step along the moisture axis, g/kg

    // Constant expressions only, so that the global Chart is constant-initialised
    // (see InitChartUnit).
    constexpr PsychChartClass()
        : TempMin(0.0f), TempMax(50.0f), HumidMin(0.0f), HumidMax(35.0f), EnthalpyScaleStep(0.64f),
          TextLineCount(0), TextLines{}, ShowVapourPressure(0), RelativeMode(0), VerticalUnits(0),
          ShowEnthalpy(0), Highlight(0), HighlightRequest(0), Nodes(), CursorPoint(25.0f, 10.031f),
          ArrowPoint(20.0f, 7.34f), FreqRows(0), FromDay(0), ToDay(364), FreqGrid(), FreqMax(1.0f),
          LineWidth(2), ShowData(1), ShowComfort(0), ClimateDisplay(0), DragMode(0),
          CursorPicked(0), SnapX(0.1f), SnapY(0.1f) {}
    // There is one chart, the global Chart; a copy would be a second one that
    // nothing draws.
    PsychChartClass(const PsychChartClass&) = delete;
    PsychChartClass& operator=(const PsychChartClass&) = delete;

    // The grid of a climate analysis replaces the one before; a grid of no
    // rows leaves the chart without one (FreqRows 0, FreqMax 1.0).
    void SetFrequencyGrid(FrequencyGrid grid);

    // Object and view (chart_object.cpp).
    // Hands grid steps, snap steps, ranges and margins to Draw2D and fits the view.
    void ApplyToView();
    double GetPressure() const; // CursorState.BarometricPressure, kPa
    // Keeps 51.364 .. 131.366 kPa (compared in double) and stores the value in
    // both air states; below (or NaN) gives 51.365, above 131.365. 1 when kept.
    // The dry-bulb range is then limited as by LimitToHighestDryBulb; the view
    // is left to the caller.
    int SetPressure(float pressure);
    // Minima first: dry-bulb min, moisture min, dry-bulb max, moisture max.
    void GetRanges(float& tempMin, float& humidMin, float& tempMax, float& humidMax) const;
    // Limits both dry-bulb ends to the highest dry bulb at the chart's pressure
    // (at most 100) and humidMin to 0 or above, stores, applies to the view. A
    // value that is not finite keeps its field (ranges can come from typed
    // formulas, which give +infinity for x/0).
    void SetRanges(float tempMin, float humidMin, float tempMax, float humidMax);
    // Pulls TempMin and TempMax down to PsychroState::HighestDryBulb at the
    // chart's pressure: beyond it the air states, and every line, label and
    // readout figure built on them, mean nothing. The cursor, arrow and node
    // clamps follow TempMax.
    void LimitToHighestDryBulb();
    int GetRelativeMode() const { return RelativeMode; }
    void SetRelativeMode(int mode) { RelativeMode = mode; }
    int GetHighlight() const { return Highlight; }
    int GetVerticalUnits() const { return VerticalUnits; }
    void SetVerticalUnits(int units) { VerticalUnits = units; }
    // The current node is what the left button moves: a press hit a node,
    // or nodes exist since the last release.
    bool MovesNode() const { return DragMode == DragModes::CurrentNode; }

    // Property-line families (line_families.cpp). labels asks for the
    // family's numbers and captions, highlight for the overlay's yellow pens.
    // Each family draws at most MaxFamilySteps lines (curve points for the
    // relative-humidity curves), far more than any readable chart has, so a
    // huge range costs milliseconds rather than hanging the program.
    static constexpr int MaxFamilySteps = 1000;
    // The value formatted with the printf format (80 characters), placed by
    // Draw2DClass::TextAt's alignment codes.
    void DrawLabel(FloatPoint at, int horizontal, int vertical, const char* format, double value);
    void DrawDryBulbLines(int labels, int highlight);
    // Also sets EnthalpyScaleStep from where the curves cross the top edge.
    void DrawRHLines(int highlight);
    void DrawVPLines(int labels, int highlight);
    void DrawAHLines(int labels, int highlight);
    void DrawVolumeLines(int highlight);
    void DrawEnthalpyLines(int labels, int highlight);
    void DrawWetBulbLines(int highlight);

    // The chart picture (chart_picture.cpp).
    // The whole picture onto Draw2D's canvas; leaves the canvas font at 8
    // points regular, which the next picture's labels and title rely on.
    void Draw();
    // Saturation curve, outline, cursor and nodes: the picture of a view drag.
    void DrawOutline();

    // Defaults in the user's settings (chart_settings.cpp). LoadSettings
    // returns 1. SaveSettings stores all four values or none: 1 when stored,
    // 0 with the errno of the failure in *error (when given).
    int LoadSettings();
    int SaveSettings(int* error = nullptr);

    // Cursor, arrow and pointer (interaction.cpp). Pixel positions are the
    // chart image's client coordinates; which is 0 for the cursor, 1 for the
    // arrow end point.
    // The red cross and marker at CursorPoint (inside inverted when invert is
    // set) and in relative mode the arrow to ArrowPoint, in XOR on screen.
    void DrawCursor(int invert);
    // Dry bulb and the second coordinate in VerticalUnits (RH %, g/kg, kPa).
    FloatPoint GetPointValue(int which);
    // Sets the point from a dry bulb and a value in VerticalUnits; no clamping.
    void SetPointValue(float dryBulb, float value, int which);
    // Dry bulb into the chart's range, then limited by the air state (at most
    // 100 degrees C, moisture from 0 to saturation); no limit at HumidMax.
    void NormalisePoint(FloatPoint& point);
    // The chart's keys (virtual-key codes); fine is set while Shift is held.
    // 1 when an arrow key moved something, else 0.
    int KeyDown(int key, int fine);
    // Picks the cursor (nearer than 10 pixels), in relative mode the arrow,
    // then a node (10 pixels included) and sets DragMode; with pick set and
    // nothing hit the cursor jumps there. 1 when something was picked.
    int MouseDown(int x, int y, int pick);
    int MouseMove(int x, int y); // status text for the point; always 1
    // " Cursor: DB ..." for the point, or " Cursor: Outside graph extents".
    void ShowStatusAt(int x, int y);
    void DragTo(int x, int y);          // moves the picked item to the pixel, snapped
    void DragToPoint(FloatPoint point); // moves the picked item to the world point
    // Ends a drag with a full picture (see interaction.cpp); always 1.
    int MouseUp();
    // Inverts the cursor marker's inside for a drag, once until the release.
    void PickCursor();

    // The second coordinate of a point in VerticalUnits (relative humidity
    // at the state's pressure, moisture content, or vapour pressure), and
    // the moisture content of a dry bulb and such a value. GetPointValue,
    // SetPointValue and the node editor share them.
    float VerticalValueOf(const PsychroState& state, FloatPoint point) const;
    float MoistureFromVerticalValue(const PsychroState& state, float dryBulb, float value) const;

    // Teaching overlays (highlight.cpp).
    // Asks for overlay type (0 none, 1 to 13; the overlay shown, asked for
    // again, goes off) and switches the chart to the family an overlay of
    // wet bulb, moisture, vapour pressure or enthalpy highlights. Returns 0
    // when it has drawn the whole chart itself (leaving overlay 8 to 13, a
    // family change, an overlay switched off), else 1: the caller's next
    // drawing then takes the request.
    int SetHighlight(int type);
    // Overlay type over the property lines: types 1 to 7 draw their family
    // again in yellow (highlight is the families' flag), 8 to 11 the process
    // diagrams around the cursor, 12 and 13 the zone diagrams. With highlight
    // set the overlay's text goes to the status bar. Leaves a black solid pen
    // of width 1; any other type draws nothing and changes nothing.
    void DrawHighlight(int type, int highlight);
    // The climate classes by monthly maximum dry bulb (overlay 12) and the
    // zones of the cooling methods (overlay 13), at fixed chart coordinates
    // (zone_overlays.cpp).
    void DrawClimateZones();
    void DrawCoolingStrategies();

    // Comfort shading (comfort_shading.cpp): the chart area coloured by the
    // PMV of ComfortData's conditions; leaves ComfortData at the cursor's air.
    void DrawComfortShading();

    // Climate displays (climate_display.cpp): ClimateDisplay 1 frequency
    // shading, 2 hourly points, 3 and 4 monthly loops; nothing before a
    // weather file was analysed.
    void DrawClimate();

    // Data readout (readout.cpp): clamp the points onto the chart, recompute
    // CursorState (and ArrowState), rebuild TextLines and fill the data grid.
    void BuildCursorText();
    void BuildRelativeText();

    // Chart data file (data_file.cpp): the keyword lines after the caller's
    // comment header. WriteChartData prints them at the stream's position;
    // the caller checks the stream for write errors. ReadChartData reads
    // from the stream's position to its end, ReadChartText the same words
    // from a text in memory: the node list is emptied, known keywords are
    // read, every other word is skipped, then the comfort air comes from the
    // cursor, the ranges are set, PMV is computed and the view is fitted.
    // All return 1.
    int WriteChartData(FILE* stream);
    int ReadChartData(FILE* stream);
    int ReadChartText(const char* text, std::size_t length);
};

// The colour a + (b - a) x fraction, byte by byte (red low, then green, blue).
int ColourBlend(int a, int b, float fraction);

// The comfort shading's colour of a cell with vote pmv whose humidity band
// starts at relHumidity (%): yellow (255, 255, 0) for comfort, towards red for
// warm and through olive to blue for cool air. Very dry (below 20 %) and very
// humid (above 75 %) air counts as less comfortable than its vote alone says.
TColor ComfortShade(float pmv, float relHumidity);

// Dry bulbs (degrees C) where the specific-volume lines 0.800, 0.825, ...
// 0.950 m3/kg meet the saturation curve.
extern const double VolumeLineTopTemps[7];

// The chart. Constant-initialised like Draw2D, CursorState, ArrowState and
// DateInfo, so all of them hold their start-up values before any dynamic
// initialiser of any translation unit runs; the start-up order of these
// globals cannot depend on the linker. (Evaluator is built dynamically; the
// chart does not touch it during start-up.)
extern constinit PsychChartClass Chart;

// The chart unit's start-up: builds CursorState, then ArrowState (default
// air states: 25 degrees C, 60 %, 101.365 kPa), then Chart, in that order.
// At program start they already hold exactly these values (constant
// initialisation), so the program need not call it; calling it later
// releases the frequency grid and returns all three to their start-up state
// (tests start from it).
void InitChartUnit();
