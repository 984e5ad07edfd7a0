// A full picture of the default chart with and without the comfort shading,
// side by side in one run, on screen-sized bitmaps.

#include <benchmark/benchmark.h>

#include "bench/chart/chart_bitmap.h"
#include "calc/comfort.h"
#include "chart/psych_chart.h"

namespace {

// Arguments: width, height, and 0 for the plain chart, 1 for the comfort
// display, 2 for the comfort display with new conditions in every picture
// (the clothing alternates between 1.0 and 1.1 clo), so that no vote of the
// last picture can be kept.
void BM_DrawChartComfort(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    InitChartUnit();
    // The main window's start-up conditions.
    ComfortData = ComfortConditions{1.0f, 1.5f, 25.0f, 25.0f, 0.5f, 50.0f, 0.0f, 0.0f};
    Chart.ShowComfort = state.range(2) != 0;
    const bool changing = state.range(2) == 2;
    int picture = 0;
    {
        ChartBitmap bitmap(width, height);
        for (auto _ : state) {
            if (changing) ComfortData.Clo = ++picture % 2 ? 1.1f : 1.0f;
            bitmap.Redraw();
        }
    }
    Chart.ShowComfort = 0;
}
BENCHMARK(BM_DrawChartComfort)
    ->ArgNames({"w", "h", "comfort"})
    ->ArgsProduct({{1920}, {1080}, {0, 1, 2}})
    ->ArgsProduct({{3840}, {2160}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

} // namespace
