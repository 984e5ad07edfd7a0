// The vector copy of the default chart: the whole picture drawn into an SVG
// recorder, the SVG rendered to PNG beside it, both put on the clipboard.
// The bitmap copy of the same surface is the baseline, measured in the same run.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QWidget>

#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "platform/canvas.h"
#include "platform/image.h"

namespace {

void DrawChart(Draw2DClass& surface, int) {
    surface.Clear(clBlack);
    Chart.Draw();
}

void BM_CopyToClipboard(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    InitChartUnit();
    QWidget window;
    TImage image(&window);
    image.Widget()->setGeometry(0, 0, 1200, 800);
    TCanvas* screen = image.Canvas();
    screen->Font.Name = "Arial";
    screen->Font.Size = 8;
    Draw2D.Attach(screen, &image);
    Draw2D.RedrawHandler = DrawChart;
    Chart.ApplyToView();
    Draw2D.Redraw(1);
    int result = 0;
    for (auto _ : state)
        result = Draw2D.CopyToClipboard(nullptr, "Hygrodesk", mode);
    state.counters["result"] = result;
    Draw2D.RedrawHandler = nullptr;
    Draw2D.Image = nullptr;
    Draw2D.Canvas = nullptr;
}
// Mode 2: the bitmap; mode 1: the metafile.
BENCHMARK(BM_CopyToClipboard)
    ->Arg(2)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
