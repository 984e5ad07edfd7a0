#pragma once

struct ClimateRecord;
class PsychChartClass;

// The climate frequency grid of the chart: FreqRows rows of whole degrees of
// the view's dry-bulb span (row r from Draw2D.WorldMin.x + r) by 20 columns of
// 5 % relative humidity (column 19 holding 95 % to 100 % inclusive).

// The most rows a grid may have: 800 kB of cells. A weather file's dry bulbs
// lie between -3276.8 and 3276.7 degrees C (tenths in 16 bits), so a view
// whose span needs more rows than this holds thousands of degrees that no
// hour can fall into; the grid of such a span would only cost memory and
// time (a span of 1e8 degrees, 8 GB).
constexpr int FrequencyRowLimit = 10000;

// Frees the chart's grid and gives it a zero-filled one of rows x 20 cells.
// FreqMax becomes 1.0. Returns 1 with FreqRows = rows; 0 after the "Memory
// Error" message with no grid and FreqRows 0, also for fewer than one row
// or more than FrequencyRowLimit.
int AllocFrequencyArray(PsychChartClass* chart, int rows);

// Counts the hours of the global Chart's day range FromDay..ToDay (inclusive,
// running on past 31 December into January) that lie within Draw2D's dry-bulb
// span into a fresh grid of Chart, each cell becoming its share of the hours
// counted, and records the largest share in FreqMax (0 when no hour counted).
// A relative humidity below 0 % counts in column 0, one above 100 % in column
// 19. Returns 1 when the grid was filled, 0 when none could be allocated.
int AnalyseClimate(const ClimateRecord& climate);
