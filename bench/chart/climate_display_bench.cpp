// Full redraws of the default chart with each climate display over a
// generated year, beside the plain redraw in the same run: what the user
// waits for after choosing a display, resizing or moving the view.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/chart/chart_bitmap.h"
#include "bench/support/benchmark_year.h"
#include "chart/psych_chart.h"
#include "climate/frequency_analysis.h"
#include "climate/weather_file.h"
#include "draw/draw2d.h"

namespace {

// A temperate year spread over much of the chart, loaded and analysed once.
void LoadYear() {
    static bool loaded = false;
    if (loaded) return;
    TemporaryFolder folder;
    const std::string path = WriteBenchmarkYear(folder);
    loaded = LoadWeatherFile(CurrentClimate, path.c_str()) == 1;
}

enum class Display { Plain, Frequency, Hourly, ComfortAndHourly };

void RedrawWithClimate(benchmark::State& state, Display display) {
    InitChartUnit();
    LoadYear();
    ChartBitmap bitmap(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // The whole year: all 8,760 hours.
    Chart.FromDay = 0;
    Chart.ToDay = 364;
    Chart.SetFrequencyGrid(AnalyseClimate(
        CurrentClimate, {Draw2D.WorldMin.x, Draw2D.WorldMax.x, Chart.FromDay, Chart.ToDay}));
    Chart.ClimateDisplay = display == Display::Plain ? 0 : display == Display::Frequency ? 1 : 2;
    Chart.ShowComfort = display == Display::ComfortAndHourly ? 1 : 0;
    for (auto _ : state)
        bitmap.Redraw();
    InitChartUnit();
}

void BM_Plain(benchmark::State& state) {
    RedrawWithClimate(state, Display::Plain);
}
void BM_FrequencyShading(benchmark::State& state) {
    RedrawWithClimate(state, Display::Frequency);
}
void BM_HourlyPoints(benchmark::State& state) {
    RedrawWithClimate(state, Display::Hourly);
}
void BM_ComfortAndHourlyPoints(benchmark::State& state) {
    RedrawWithClimate(state, Display::ComfortAndHourly);
}

// Run with --benchmark_enable_random_interleaving=true, so that the load of
// a shared machine falls on every display alike.
#define CLIMATE_REDRAW(name)                                                                       \
    BENCHMARK(name)                                                                                \
        ->Args({1920, 1080})                                                                       \
        ->Args({3840, 2160})                                                                       \
        ->ArgNames({"w", "h"})                                                                     \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Repetitions(15)                                                                          \
        ->ReportAggregatesOnly(true)
CLIMATE_REDRAW(BM_Plain);
CLIMATE_REDRAW(BM_FrequencyShading);
CLIMATE_REDRAW(BM_HourlyPoints);
CLIMATE_REDRAW(BM_ComfortAndHourlyPoints);

} // namespace
