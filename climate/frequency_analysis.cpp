#include "climate/frequency_analysis.h"

#include <cstddef>
#include <cstdint>
#include <new>

#include "chart/chart_host.h"
#include "chart/psych_chart.h"
#include "climate/record/weather_file.h"
#include "draw/draw2d.h"
#include "platform/services.h"

namespace {

constexpr int Columns = PsychChartClass::FreqColumns;

// One row per whole degree of the span, a broken degree at the top dropped.
// A span that is not a number or lies beyond int gives no rows, and so the
// allocation failure, rather than an undefined conversion; one beyond the
// row limit fails the allocation by its count.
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

} // namespace

int AllocFrequencyArray(PsychChartClass* chart, int rows) {
    chart->ReleaseFrequencyGrid();
    chart->FreqRows = 0;
    chart->FreqMax = 1.0f;

    if (rows >= 1 && rows <= FrequencyRowLimit)
        chart->FreqGrid = new (std::nothrow) float[static_cast<std::size_t>(rows) * Columns]();

    if (chart->FreqGrid == nullptr) {
        ShowMessageBox("Insufficient memory - could not allocate frequency array.",
                       "HYGRODESK: Memory Error", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    chart->FreqRows = rows;
    return 1;
}

int AnalyseClimate(const ClimateRecord& climate) {
    const float worldMinX = Draw2D.WorldMin.x;
    const int rows = RowsOfSpan(Draw2D.WorldMax.x - worldMinX);
    if (!AllocFrequencyArray(&Chart, rows)) return 0;

    Host().SetStatusText("Analysing climate data - please wait...");

    float* grid = Chart.FreqGrid;
    const std::size_t cells = static_cast<std::size_t>(rows) * Columns;
    for (std::size_t i = 0; i < cells; ++i)
        grid[i] = 0.0f;
    // Single precision on purpose: counts of at most 8,760 stay exact.
    float total = 0.0f;

    // The range includes both ends and runs on past day 364 into January;
    // FromDay = ToDay + 1 therefore covers no day at all, not the whole year.
    // A valid range covers at most the 365 days of the year; the bound keeps a
    // day field outside 0..364 (a damaged chart file, say) from looping forever.
    std::uint16_t day = static_cast<std::uint16_t>(Chart.FromDay);
    const int end = Chart.ToDay + 1;
    for (int counted = 0; day != end && counted < ClimateDays; ++counted) {
        if (day > ClimateDays - 1) day = 0;
        for (std::uint16_t hour = 0; hour < ClimateHours; ++hour) {
            const int column = ColumnOf(climate.GetHumidity(day, hour));
            // Rows truncate toward zero, so an hour less than a degree below
            // the span's start still falls into row 0; the test is made on the
            // difference so a far-off dry bulb never reaches an int.
            const long double offset = climate.GetDryBulb(day, hour) - worldMinX;
            if (!(offset > -1.0L && offset < rows)) continue;
            const auto row = static_cast<std::size_t>(offset);
            grid[row * Columns + static_cast<std::size_t>(column)] += 1.0f;
            total += 1.0f;
        }
        ++day;
    }

    if (total < 1.0f) total = 1.0f;

    Chart.FreqMax = 0.0f;
    for (std::size_t i = 0; i < cells; ++i) {
        grid[i] = grid[i] / total;
        if (grid[i] > Chart.FreqMax) Chart.FreqMax = grid[i];
    }

    Host().SetStatusText("");
    return 1;
}
