// The main window's drawings at full-HD size, in the real window on the
// offscreen platform: a full redraw (clear, whole chart with its readout and
// data-grid fill, image shown) and one step of a cursor drag through the
// window's mouse handler (status text, XOR erase and redraw of the cursor,
// readout, grid fill, image shown).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "app/main_form.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "platform/application.h"

namespace {

TMainForm* gForm = nullptr;

// Sizes the window so that the chart image is exactly w x h pixels.
void SizeImage(TMainForm& form, int w, int h) {
    for (int i = 0; i < 3; ++i) {
        const int dw = w - form.GraphCanvas->ClientWidth();
        const int dh = h - form.GraphCanvas->ClientHeight();
        if (dw == 0 && dh == 0) return;
        form.resize(form.width() + dw, form.height() + dh);
    }
}

void BM_FullRedraw(benchmark::State& state) {
    SizeImage(*gForm, 1920, 1080);
    for (auto _ : state)
        Draw2D.Redraw(1);
    state.counters["width"] = gForm->GraphCanvas->ClientWidth();
    state.counters["height"] = gForm->GraphCanvas->ClientHeight();
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

void BM_CursorDragStep(benchmark::State& state) {
    SizeImage(*gForm, 1920, 1080);
    Chart.ApplyToView();
    Draw2D.Redraw(1);
    FloatPoint at;
    Draw2D.WorldToDevice(at, Chart.CursorPoint);
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(at.y);
    gForm->ProcessMouseDown(TMouseButton::Left, 0, x, y);
    int step = 0;
    for (auto _ : state) {
        // Back and forth over 40 pixels, so every step moves the cursor.
        const int dx = (step % 80 < 40) ? step % 40 : 40 - step % 40;
        gForm->ProcessMouseMove(ssLeft, x + dx, y - dx / 2);
        // The queued repaint of the image, as the event loop runs it after
        // a move (at most once per move).
        QApplication::processEvents();
        ++step;
    }
    gForm->ProcessMouseUp(TMouseButton::Left, 0, x, y);
}
BENCHMARK(BM_CursorDragStep)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The chart's defaults, whatever the user has stored.
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    HygrodeskApplication app(argc, argv);
    auto form = std::make_unique<TMainForm>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) return 1;
    gForm = form.get();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
