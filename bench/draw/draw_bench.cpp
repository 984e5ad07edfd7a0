// The cost of drawing a chart curve: world points mapped to the device and
// joined by lines on a full-HD bitmap, in copy mode and in the XOR mode the
// chart uses for its cursor and nodes.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "draw/draw2d.h"

namespace {

constexpr int kSegments = 1000;

// A curve across the chart's default window, rising like a saturation line.
std::vector<FloatPoint> Polyline() {
    std::vector<FloatPoint> points;
    for (int i = 0; i <= kSegments; ++i) {
        const float t = static_cast<float>(i) / kSegments;
        points.emplace_back(-10.0f + 60.0f * t, 30.0f * t * t + 2.0f * std::sin(40.0f * t));
    }
    return points;
}

void DrawPolyline(benchmark::State& state, int rop) {
    QImage bitmap(1920, 1080, QImage::Format_RGB32);
    bitmap.fill(Qt::black);
    TCanvas canvas(&bitmap);
    Draw2DClass surface;
    surface.Canvas = &canvas;
    surface.SetXRange(-10, 50);
    surface.SetYRange(0, 30);
    surface.SetMargins(0, 1.5f, 0.5f, 1.1f);
    surface.Fit(0.95f, 1920, 1080);
    surface.SetRasterOp(rop);
    surface.SetPen(RGB(255, 255, 0), psSolid, 1);
    const std::vector<FloatPoint> points = Polyline();
    for (auto _ : state) {
        surface.MoveToWorld(points[0]);
        for (int i = 1; i <= kSegments; ++i)
            surface.LineToWorld(points[i]);
        canvas.Flush();
        benchmark::DoNotOptimize(bitmap.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kSegments);
}

void BM_PolylineCopy(benchmark::State& state) {
    DrawPolyline(state, R2_COPYPEN);
}
void BM_PolylineXor(benchmark::State& state) {
    DrawPolyline(state, R2_XORPEN);
}

// The mapping alone, for comparison with the drawing.
void BM_WorldToDevice(benchmark::State& state) {
    Draw2DClass surface;
    surface.SetXRange(-10, 50);
    surface.SetYRange(0, 30);
    surface.Fit(0.95f, 1920, 1080);
    const std::vector<FloatPoint> points = Polyline();
    for (auto _ : state) {
        FloatPoint d;
        for (const FloatPoint& p : points) {
            surface.WorldToDevice(d, p);
            benchmark::DoNotOptimize(d);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(points.size()));
}

BENCHMARK(BM_PolylineCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PolylineXor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldToDevice)->Unit(benchmark::kMicrosecond);

} // namespace

