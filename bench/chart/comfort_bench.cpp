// A full picture of the default chart with and without the comfort shading,
// side by side in one run, on screen-sized bitmaps.

#include <benchmark/benchmark.h>

#include <QImage>

#include "calc/comfort.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "platform/canvas.h"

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
        if (changing) ComfortData.Clo = ++picture % 2 ? 1.1f : 1.0f;
        Chart.Draw();
        canvas.Flush();
    }
    Draw2D.Canvas = nullptr;
    Chart.ShowComfort = 0;
}
BENCHMARK(BM_DrawChartComfort)
    ->ArgNames({"w", "h", "comfort"})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Args({1920, 1080, 2})
    ->Args({3840, 2160, 0})
    ->Args({3840, 2160, 1})
    ->Args({3840, 2160, 2})
    ->Unit(benchmark::kMillisecond);

} // namespace
