// The main window's drawings in the real window, with everything the event
// loop then paints: a full redraw, one step of a cursor drag and one step of
// a view drag, at full-HD and 4K image sizes, with and without 24 nodes,
// fitted and zoomed far in. Each reports "fills": its wall time as a
// multiple of one QImage::fill of the chart bitmap, measured in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/main_form.h"
#include "bench/app/window_bench.h"
#include "bench/support/fill_reference.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"

namespace {

TMainForm* gForm = nullptr;

// Sizes the window so that the chart image is exactly w x h pixels, and
// draws the fitted default chart there. False, with the benchmark skipped,
// when the window cannot have that size wholly on the screen.
bool ShowDefaultChartAt(benchmark::State& state, int w, int h) {
    if (!SizeImageOrSkip(state, *gForm, w, h)) return false;
    Chart.SetRanges(0.0f, 0.0f, 50.0f, 35.0f);
    Chart.Nodes.Count = 0;
    Chart.ApplyToView();
    Draw2D.Redraw(1);
    QApplication::processEvents();
    return true;
}

void Redraws(benchmark::State& state, int w, int h) {
    FillRatio ratio(state, w, h);
    for (auto _ : state) {
        Draw2D.Redraw(1);
        QApplication::processEvents();
    }
}

void BM_FullRedraw(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    if (!ShowDefaultChartAt(state, w, h)) return;
    Redraws(state, w, h);
}
BENCHMARK(BM_FullRedraw)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// 24 nodes in a zigzag across the chart, drawn with 2-pixel XOR lines.
void BM_FullRedrawWith24Nodes(benchmark::State& state) {
    if (!ShowDefaultChartAt(state, 1920, 1080)) return;
    const int width = Chart.LineWidth;
    Chart.LineWidth = 2;
    for (int i = 0; i < NodeList::MaxNodes; ++i)
        Chart.Nodes.AddAt(FloatPoint(1.5f + 1.9f * i, i % 2 ? 14.0f - 0.3f * i : 3.0f + 0.2f * i));
    Redraws(state, 1920, 1080);
    Chart.Nodes.Count = 0;
    Chart.LineWidth = width;
}
BENCHMARK(BM_FullRedrawWith24Nodes)->Unit(benchmark::kMillisecond);

// Zoomed about the centre: 0 fitted, 1 by 200 clicks of the zoom-in button
// (1.1 each), 2 by a factor of 1e30.
void BM_ZoomedRedraw(benchmark::State& state) {
    if (!ShowDefaultChartAt(state, 1920, 1080)) return;
    if (state.range(0) == 1)
        for (int i = 0; i < 200; ++i)
            Draw2D.ZoomBy(1.1f);
    if (state.range(0) == 2) Draw2D.ZoomBy(1e30f);
    Redraws(state, 1920, 1080);
    Chart.ApplyToView();
}
BENCHMARK(BM_ZoomedRedraw)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_CursorDragStep(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    if (!ShowDefaultChartAt(state, w, h)) return;
    FloatPoint at;
    Draw2D.WorldToDevice(at, Chart.CursorPoint);
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(at.y);
    gForm->ProcessMouseDown(TMouseButton::Left, 0, x, y);
    int step = 0;
    {
        FillRatio ratio(state, w, h);
        for (auto _ : state) {
            // Back and forth over 40 pixels, so every step moves the cursor.
            const int dx = (step % 80 < 40) ? step % 40 : 40 - step % 40;
            gForm->ProcessMouseMove(ssLeft, x + dx, y - dx / 2);
            // What the event loop paints after the move.
            QApplication::processEvents();
            ++step;
        }
    }
    gForm->ProcessMouseUp(TMouseButton::Left, 0, x, y);
}
BENCHMARK(BM_CursorDragStep)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

// One step of a right-button view drag (grid lines, outline, repaint) over
// a dry-bulb range from the given minimum to 50 degrees C.
void BM_ViewDragStep(benchmark::State& state) {
    if (!ShowDefaultChartAt(state, 1920, 1080)) return;
    Chart.SetRanges(static_cast<float>(state.range(0)), 0.0f, 50.0f, 35.0f);
    Chart.ApplyToView();
    gForm->ProcessMouseDown(TMouseButton::Right, 0, 500, 500);
    int step = 0;
    {
        FillRatio ratio(state, 1920, 1080);
        for (auto _ : state) {
            const int dx = (step % 80 < 40) ? step % 40 : 40 - step % 40;
            gForm->ProcessMouseMove(ssRight, 500 + dx + 1, 500);
            QApplication::processEvents();
            ++step;
        }
    }
    gForm->ProcessMouseUp(TMouseButton::Right, 0, 500, 500);
    QApplication::processEvents();
}
BENCHMARK(BM_ViewDragStep)->Arg(0)->Arg(-1000000)->Arg(-10000000)->Unit(benchmark::kMillisecond);

// The reference itself, for the absolute numbers.
void BM_Fill(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(0u);
    uint colour = 0;
    FillRatio ratio(state, w, h);
    for (auto _ : state) {
        image.fill(0xFF000000u | ++colour);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_Fill)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv, gForm, {.onDisplay = true});
}
