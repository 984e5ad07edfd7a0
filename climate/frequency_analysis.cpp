#include "climate/frequency_analysis.h"

#include <cstddef>
#include <cstdint>
#include <new>

#include "climate/weather_file.h"
#include "platform/services.h"

namespace {

constexpr int Columns = FrequencyGrid::Columns;

// One row per whole degree of the span, a broken degree at the top dropped.
// A span that is not a number or lies beyond int gives no rows, and so no
// grid, rather than an undefined conversion.
int RowsOfSpan(float span) {
    if (!(span > -1.0f && span < 2147483648.0f)) return 0;
    return static_cast<int>(span);
}

// 5 % bands: a stored 5 k % lies in band k, since the double 0.2 is a shade
// above one fifth. 100 % closes the top band rather than opening a 21st, and
// humidities outside 0..100 % are counted in the band at their edge.
int ColumnOf(long double humidity) {
    const long double band = humidity * 0.2;
    if (!(band >= 0.0L)) return 0;
    if (band >= Columns - 1) return Columns - 1;
    return static_cast<int>(band);
}

// Cells for the rows, or false when there is no memory for them.
bool ZeroedCells(FrequencyGrid& grid, int rows) {
    try {
        grid.Cells.assign(static_cast<std::size_t>(rows) * Columns, 0.0f);
    } catch (const std::bad_alloc&) {
        return false;
    }
    grid.Rows = rows;
    return true;
}

} // namespace

FrequencyGrid AllocFrequencyArray(int rows) {
    FrequencyGrid grid;
    // A span narrower than 1 degree has no row to count into, and one of more
    // than FrequencyRowLimit rows of 1 degree only rows no hour can reach.
    // Neither gets a grid, and the user hears of both as of memory that ran
    // out, in the words the program has always used for a span it cannot
    // analyse.
    const bool rowsAllowed = rows >= 1 && rows <= FrequencyRowLimit;
    if (!rowsAllowed || !ZeroedCells(grid, rows))
        ShowMessageBox("Insufficient memory - could not allocate frequency array.",
                       "HYGRODESK: Memory Error", MB_OK | MB_ICONEXCLAMATION);
    return grid;
}

FrequencyGrid AnalyseClimate(const ClimateRecord& climate, const AnalysisRange& range,
                             const StatusText& status) {
    const float spanStart = range.DryBulbMin;
    const int rows = RowsOfSpan(range.DryBulbMax - spanStart);
    FrequencyGrid grid = AllocFrequencyArray(rows);
    if (grid.Rows == 0) return grid;

    if (status) status("Analysing climate data - please wait...");

    float* cells = grid.Cells.data();
    // Single precision on purpose: counts of at most 8,760 stay exact.
    float total = 0.0f;

    // The range includes both ends and runs on past day 364 into January;
    // FromDay = ToDay + 1 therefore covers no day at all, not the whole year.
    // A valid range covers at most the 365 days of the year; the bound keeps a
    // day field outside 0..364 (a damaged chart file, say) from looping forever.
    std::uint16_t day = static_cast<std::uint16_t>(range.FromDay);
    const int end = range.ToDay + 1;
    for (int counted = 0; day != end && counted < ClimateDays; ++counted) {
        if (day > ClimateDays - 1) day = 0;
        for (std::uint16_t hour = 0; hour < ClimateHours; ++hour) {
            const int column = ColumnOf(climate.GetHumidity(day, hour));
            // Rows truncate toward zero, so an hour less than a degree below
            // the span's start still falls into row 0; the test is made on the
            // difference so a far-off dry bulb never reaches an int.
            const long double offset = climate.GetDryBulb(day, hour) - spanStart;
            if (!(offset > -1.0L && offset < rows)) continue;
            const auto row = static_cast<std::size_t>(offset);
            cells[row * Columns + static_cast<std::size_t>(column)] += 1.0f;
            total += 1.0f;
        }
        ++day;
    }

    if (total < 1.0f) total = 1.0f;

    // The first of several equal largest shares sets the maximum.
    grid.Max = 0.0f;
    for (float& cell : grid.Cells) {
        cell = cell / total;
        if (cell > grid.Max) grid.Max = cell;
    }

    if (status) status("");
    return grid;
}
