#pragma once

#include <functional>

#include "climate/frequency_grid.h"

struct ClimateRecord;

// The most rows a grid may have: 800 kB of cells. A weather file's dry bulbs
// lie between -3276.8 and 3276.7 degrees C (tenths in 16 bits), so a span
// that needs more rows of 1 degree C than this holds thousands of degrees
// that no hour can fall into; its grid would only cost memory and time (a
// span of 1e8 degrees, 8 GB).
constexpr int FrequencyRowLimit = 10000;

// What an analysis counts: the hours of the days FromDay..ToDay (0-based,
// inclusive, running on past 31 December into January) whose dry bulb lies
// in DryBulbMin..DryBulbMax, one row per whole degree of that span.
struct AnalysisRange {
    float DryBulbMin;
    float DryBulbMax;
    int FromDay;
    int ToDay;
};

// Where the analysis says what it is doing (Windows-1252 texts).
using StatusText = std::function<void(const char* text)>;

// A zero-filled grid of rows x 20 cells with Max 1.0. With fewer than one
// row, more than FrequencyRowLimit or no memory for the cells: no grid,
// after the "Memory Error" message.
FrequencyGrid AllocFrequencyArray(int rows);

// The grid of the climate over the range, each cell its share of the hours
// counted. A relative humidity below 0 % counts in column 0, one above 100 %
// in column 19. A span that gets no grid (see AllocFrequencyArray) gives
// none; otherwise status is told "Analysing climate data - please wait..."
// before the count and "" after it.
FrequencyGrid AnalyseClimate(const ClimateRecord& climate, const AnalysisRange& range,
                             const StatusText& status = {});
