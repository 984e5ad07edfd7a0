// The grid of the view drag over ranges far wider than the device: lines
// that fall on pixels already drawn are left out, and the picture is the one
// every line drawn in turn would give.

#include <gtest/gtest.h>

#include <QImage>
#include <ostream>

#include "draw/draw2d.h"

namespace {

struct AxisRange {
    const char* name;
    float xMin, xMax, yMin, yMax;
};

std::ostream& operator<<(std::ostream& os, const AxisRange& c) {
    return os << c.name;
}

struct Surface {
    QImage bitmap{190, 140, QImage::Format_RGB32};
    TCanvas canvas{&bitmap};
    Draw2DClass s;
    explicit Surface(const AxisRange& c) {
        bitmap.fill(Qt::black);
        s.Canvas = &canvas;
        s.SetXRange(c.xMin, c.xMax);
        s.SetYRange(c.yMin, c.yMax);
        s.SetGridStep(5, 5);
        s.Fit(0.95f, 190, 140);
    }
};

// Every line of the grid, one after the other, as the surface maps them.
void EveryLine(Surface& t, bool vertical) {
    Draw2DClass& s = t.s;
    const float min = vertical ? s.WorldMin.x : s.WorldMin.y;
    const float max = vertical ? s.WorldMax.x : s.WorldMax.y;
    const float step = 5.0f;
    const float start = min >= 0.0f ? min : std::trunc(min / step) * step;
    // White turns grey on a surface without an image.
    s.SetPen(RGB(128, 128, 128), psDot, 1);
    s.SetBackgroundMode(TRANSPARENT);
    for (float v = start; v <= max && v + step > v; v = v + step) {
        FloatPoint a, b;
        s.WorldToDevice(a, vertical ? FloatPoint(v, s.WorldMin.y) : FloatPoint(s.WorldMin.x, v));
        s.WorldToDevice(b, vertical ? FloatPoint(v, s.WorldMax.y) : FloatPoint(s.WorldMax.x, v));
        s.MoveToDevice(a.x, a.y);
        s.LineToDevice(b.x, b.y);
    }
}

class WideGrid : public ::testing::TestWithParam<AxisRange> {};

TEST_P(WideGrid, DrawsWhatEveryLineWould) {
    Surface fast(GetParam());
    Surface slow(GetParam());
    fast.s.DrawAxes(4, 4, clWhite, "%0.1f", "%0.1f ");
    EveryLine(slow, true);
    EveryLine(slow, false);
    fast.canvas.Flush();
    slow.canvas.Flush();
    EXPECT_TRUE(fast.bitmap == slow.bitmap);
}

INSTANTIATE_TEST_SUITE_P(
    Drawing, WideGrid,
    ::testing::Values(AxisRange{"Default", 0, 50, 0, 35},
                      AxisRange{"NegativeStart", -7, 20, -12, 30},
                      AxisRange{"HundredThousandDegrees", -100000, 50, 0, 35},
                      AxisRange{"MillionsBothWays", -3000000, 50, -2000000, 35},
                      AxisRange{"RangeEndsOffTheStep", -123457, 49.5f, 0.25f, 98765}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
