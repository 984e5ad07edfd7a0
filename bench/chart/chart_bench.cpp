// A full picture of the default chart (readout, every line family, cursor,
// title block) on screen-sized bitmaps.

#include <benchmark/benchmark.h>

#include "bench/chart/chart_bitmap.h"
#include "chart/psych_chart.h"

namespace {

void BM_DrawDefaultChart(benchmark::State& state) {
    InitChartUnit();
    ChartBitmap bitmap(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        bitmap.Redraw();
}
BENCHMARK(BM_DrawDefaultChart)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace
