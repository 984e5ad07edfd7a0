// A full picture of the default chart at 1920 x 1080 with a teaching overlay
// shown, beside the same picture without one, in the same run: overlay 13
// (the cooling zones: fixed borders, leaders and labels) and overlay 11 (the
// mixing diagram around the cursor: wide dotted lines).

#include <benchmark/benchmark.h>

#include "bench/chart/chart_bitmap.h"
#include "chart/psych_chart.h"

namespace {

void BM_DrawChartWithOverlay(benchmark::State& state) {
    const int overlay = static_cast<int>(state.range(0));
    InitChartUnit();
    {
        ChartBitmap bitmap(1920, 1080);
        // No redraw body is installed: the request is taken by the first Draw.
        if (overlay != 0) Chart.SetHighlight(overlay);
        for (auto _ : state)
            bitmap.Redraw();
    }
    state.SetLabel(overlay == 0 ? "no overlay" : overlay == 11 ? "mixing" : "cooling zones");
    InitChartUnit();
}
BENCHMARK(BM_DrawChartWithOverlay)
    ->ArgName("overlay")
    ->Arg(0)
    ->Arg(13)
    ->Arg(11)
    ->Unit(benchmark::kMillisecond);

// The overlay's own drawing alone, onto the cleared picture of the chart.
void BM_DrawOverlayOnly(benchmark::State& state) {
    const int overlay = static_cast<int>(state.range(0));
    InitChartUnit();
    {
        ChartBitmap bitmap(1920, 1080);
        Chart.Draw(); // the readout and the canvas font as a full picture leaves them
        for (auto _ : state) {
            Chart.DrawHighlight(overlay, 1);
            bitmap.Flush();
        }
    }
    InitChartUnit();
}
BENCHMARK(BM_DrawOverlayOnly)->ArgName("overlay")->Arg(13)->Arg(11)->Unit(benchmark::kMicrosecond);

} // namespace
