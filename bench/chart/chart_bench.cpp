// A full picture of the default chart (readout, every line family, cursor,
// title block) on screen-sized bitmaps.

#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdlib>

#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "platform/canvas.h"

namespace {

void BM_DrawDefaultChart(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    InitChartUnit();
    QImage image(width, height, QImage::Format_RGB32);
    TCanvas canvas(&image);
    canvas.Font.Name = "Arial";
    canvas.Font.Size = 8;
    Draw2D.Canvas = &canvas;
    Draw2D.Width = width;
    Draw2D.Height = height;
    Chart.ApplyToView();
    for (auto _ : state) {
        // The redraw body: clear to black, then the chart.
        canvas.Brush.Color = clBlack;
        canvas.Brush.Style = bsSolid;
        canvas.FillRect(TRect{0, 0, width, height});
        Chart.Draw();
        canvas.Flush();
    }
    Draw2D.Canvas = nullptr;
}
BENCHMARK(BM_DrawDefaultChart)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

