// The cost of drawing a chart curve: world points mapped to the device and
// joined by lines on a full-HD bitmap, in copy mode and in the XOR mode the
// chart uses for its cursor and nodes.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "bench/support/fill_reference.h"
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

void DrawPolyline(benchmark::State& state, int rop, int width = 1) {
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
    surface.SetPen(RGB(255, 255, 0), psSolid, width);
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

// The node and overlay pens: 2 pixels wide.
void BM_WidePolylineCopy(benchmark::State& state) {
    DrawPolyline(state, R2_COPYPEN, 2);
}
void BM_WidePolylineXor(benchmark::State& state) {
    DrawPolyline(state, R2_XORPEN, 2);
}

// A chain of 24 nodes in a zigzag across a full-HD bitmap, its 23 lines
// drawn with the 2-pixel XOR pen of the node lines, twice (drawn, erased).
void BM_NodeChainXor(benchmark::State& state) {
    QImage bitmap(1920, 1080, QImage::Format_RGB32);
    bitmap.fill(Qt::black);
    TCanvas canvas(&bitmap);
    canvas.SetROP2(R2_XORPEN);
    canvas.Pen = TPen{RGB(255, 255, 0), psSolid, 2};
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            canvas.MoveTo(60, 980);
            for (int i = 1; i < 24; ++i)
                canvas.LineTo(60 + 75 * i, i % 2 ? 560 - 10 * i : 980 - 8 * i);
        }
        canvas.Flush();
        benchmark::DoNotOptimize(bitmap.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 46);
}

// The clear of a full redraw: one solid fill of the whole bitmap in copy
// mode, against one QImage::fill of it.
void BM_ClearBitmap(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    QImage bitmap(w, h, QImage::Format_RGB32);
    bitmap.fill(Qt::black);
    TCanvas canvas(&bitmap);
    TColor colour = 0;
    FillRatio ratio(state, w, h);
    for (auto _ : state) {
        canvas.Brush.Color = ++colour & 0xFFFFFF;
        canvas.FillRect(TRect{0, 0, w, h});
        benchmark::DoNotOptimize(bitmap.constBits());
    }
}

// Shading as the comfort and climate displays draw it: 8 x 8 pixel cells in
// copy mode over the whole full-HD bitmap, against one fill of the bitmap.
void BM_ShadingCells(benchmark::State& state) {
    QImage bitmap(1920, 1080, QImage::Format_RGB32);
    bitmap.fill(Qt::black);
    TCanvas canvas(&bitmap);
    FillRatio ratio(state, 1920, 1080);
    for (auto _ : state) {
        for (int y = 0; y < 1080; y += 8)
            for (int x = 0; x < 1920; x += 8) {
                canvas.Brush.Color = RGB(x & 255, y & 255, 128);
                canvas.FillRect(TRect{x, y, x + 8, y + 8});
            }
        benchmark::DoNotOptimize(bitmap.constBits());
    }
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
BENCHMARK(BM_WidePolylineCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WidePolylineXor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NodeChainXor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClearBitmap)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShadingCells)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldToDevice)->Unit(benchmark::kMicrosecond);

} // namespace
