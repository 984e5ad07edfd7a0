// The canvas's fast drawing against a plain reference: the same operations
// done pixel by pixel, each pixel tested against the bitmap and put through
// the raster operation's truth table, and wide pens stroked by Qt straight
// onto the bitmap in its own raster-operation modes. Every case runs a long
// random sequence of lines and fills over a busy picture, on one canvas, so
// that state carried from one operation to the next (position, dot phase,
// the wide-pen scratch) is part of what is compared.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <climits>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>

#include "platform/canvas.h"

namespace {

QRgb ToRgb(TColor c) {
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

QImage Noise(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 7) & 255, (y * 13) & 255, (x * y) & 255));
    return img;
}

// The drawing as the canvas did it before it had fast paths.
class Reference {
  public:
    explicit Reference(QImage* image) : img_(image) {}

    TPen Pen;
    TBrush Brush;
    int Rop = R2_COPYPEN;
    int BkMode = OPAQUE;
    TColor BkColor = clWhite;

    void MoveTo(int x, int y) {
        pos_ = {x, y};
        phase_ = 0;
    }

    void LineTo(int x, int y) {
        const TPoint from = pos_;
        pos_ = {x, y};
        if (Pen.Style == psClear) return;
        if (Pen.Width > 1) {
            WideLine(from);
            return;
        }
        const quint32 ink = ToRgb(Pen.Color);
        const quint32 gap = ToRgb(BkColor);
        const bool dotted = Pen.Style == psDot || Pen.Style == psDash;
        const int on = Pen.Style == psDash ? 18 : 3;
        const int period = Pen.Style == psDash ? 24 : 6;
        long long x0 = from.x, y0 = from.y;
        const long long dx = std::llabs(x - x0), dy = -std::llabs(y - y0);
        const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
        long long err = dx + dy;
        while (x0 != x || y0 != y) {
            if (!dotted) {
                Plot(x0, y0, ink);
            } else {
                if (phase_ % period < on)
                    Plot(x0, y0, ink);
                else if (BkMode == OPAQUE)
                    Plot(x0, y0, gap);
                ++phase_;
            }
            const long long e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }

    void FillRect(const TRect& r) {
        if (Brush.Style == bsClear) return;
        for (long long y = r.Top; y < r.Bottom; ++y)
            for (long long x = r.Left; x < r.Right; ++x)
                Plot(x, y, ToRgb(Brush.Color));
    }

    void InvertRect(const TRect& r) {
        const int saved = Rop;
        Rop = R2_NOT;
        for (long long y = r.Top; y < r.Bottom; ++y)
            for (long long x = r.Left; x < r.Right; ++x)
                Plot(x, y, 0);
        Rop = saved;
    }

  private:
    // The truth table of the raster operation over (pen, dest) bit pairs.
    static quint32 ApplyRop(int rop, quint32 pen, quint32 dest) {
        const unsigned t = static_cast<unsigned>(std::clamp(rop, 1, 16) - 1);
        quint32 r = 0;
        if (t & 8) r |= pen & dest;
        if (t & 4) r |= pen & ~dest;
        if (t & 2) r |= ~pen & dest;
        if (t & 1) r |= ~pen & ~dest;
        return (r & 0x00FFFFFFu) | 0xFF000000u;
    }

    void Plot(long long x, long long y, quint32 colour) {
        if (x < 0 || y < 0 || x >= img_->width() || y >= img_->height()) return;
        auto* line = reinterpret_cast<quint32*>(img_->scanLine(static_cast<int>(y)));
        line[x] = ApplyRop(Rop, colour, line[x]);
    }

    void WideLine(TPoint from) {
        QPainter p(img_);
        p.setRenderHint(QPainter::Antialiasing, false);
        if (Rop == R2_XORPEN)
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        else if (Rop == R2_NOT)
            p.setCompositionMode(QPainter::RasterOp_NotDestination);
        QPen pen(QColor(ToRgb(Pen.Color)));
        pen.setWidth(Pen.Width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        if (Pen.Style == psDot) pen.setDashPattern({3.0 / Pen.Width, 3.0 / Pen.Width});
        if (Pen.Style == psDash) pen.setDashPattern({18.0 / Pen.Width, 6.0 / Pen.Width});
        p.setPen(pen);
        p.drawLine(from.x, from.y, pos_.x, pos_.y);
    }

    QImage* img_;
    TPoint pos_;
    long long phase_ = 0;
};

// Where two pictures first differ, for the failure message.
std::string FirstDifference(const QImage& a, const QImage& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return {};
}

struct RandomCase {
    const char* name;
    unsigned seed;
    int operations;
    int minWidth, maxWidth;
    int coordinateReach; // coordinates from -reach to the bitmap size + reach
    bool allRops;        // all sixteen, else copy, XOR and NOT
    bool fills;
};

std::ostream& operator<<(std::ostream& os, const RandomCase& c) {
    return os << c.name;
}

class FastPathsMatchTheReference : public ::testing::TestWithParam<RandomCase> {};

TEST_P(FastPathsMatchTheReference, OverARandomSequence) {
    const RandomCase& c = GetParam();
    const int W = 173, H = 131;
    QImage fast = Noise(W, H);
    QImage slow = fast.copy();
    QImage shown = fast.copy(); // the picture at the last check
    TCanvas canvas(&fast);
    Reference ref(&slow);
    std::mt19937 rng(c.seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto coordinate = [&](int size) { return pick(-c.coordinateReach, size + c.coordinateReach); };
    const int fewRops[] = {R2_COPYPEN, R2_XORPEN, R2_NOT};
    const int styles[] = {psSolid, psDot, psDash, psClear};
    const TColor colours[] = {clWhite, clBlack, RGB(255, 255, 0), RGB(192, 192, 192),
                              RGB(12, 200, 77)};

    for (int op = 0; op < c.operations; ++op) {
        const int what = pick(0, 19);
        if (what == 0) {
            const int rop = c.allRops ? pick(1, 16) : fewRops[pick(0, 2)];
            canvas.SetROP2(rop);
            ref.Rop = rop;
        } else if (what == 1) {
            const TPen pen{colours[pick(0, 4)], styles[pick(0, 3)], pick(c.minWidth, c.maxWidth)};
            canvas.Pen = pen;
            ref.Pen = pen;
        } else if (what == 2) {
            const int mode = pick(0, 1) ? OPAQUE : TRANSPARENT;
            const TColor bk = colours[pick(0, 4)];
            canvas.SetBkMode(mode);
            canvas.SetBkColor(bk);
            ref.BkMode = mode;
            ref.BkColor = bk;
        } else if (what == 3) {
            const int x = coordinate(W), y = coordinate(H);
            canvas.MoveTo(x, y);
            ref.MoveTo(x, y);
        } else if (what == 4 && c.fills) {
            const TBrush brush{colours[pick(0, 4)], pick(0, 3) == 0 ? bsClear : bsSolid};
            canvas.Brush = brush;
            ref.Brush = brush;
            const TRect r{coordinate(W), coordinate(H), coordinate(W), coordinate(H)};
            if (pick(0, 1)) {
                canvas.FillRect(r);
                ref.FillRect(r);
            } else {
                canvas.InvertRect(r);
                ref.InvertRect(r);
            }
        } else {
            // Mostly short chained lines, sometimes long ones and exact
            // horizontals, verticals and diagonals.
            int x = coordinate(W), y = coordinate(H);
            const TPoint at = canvas.PenPos();
            const int shape = pick(0, 5);
            if (shape == 0) y = at.y;
            if (shape == 1) x = at.x;
            if (shape == 2) y = at.y + (x - at.x);
            if (shape == 3) {
                x = at.x + pick(-3, 3);
                y = at.y + pick(-3, 3);
            }
            canvas.LineTo(x, y);
            ref.LineTo(x, y);
        }
        if (op % 64 == 63 || op + 1 == c.operations) {
            // What the canvas says it changed covers every pixel that did.
            const TRect r = canvas.ChangedRect();
            canvas.Flush();
            ASSERT_EQ(FirstDifference(fast, slow), "") << "after operation " << op;
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) {
                    if (fast.pixel(x, y) == shown.pixel(x, y)) continue;
                    ASSERT_TRUE(x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom)
                        << "(" << x << ", " << y << ") changed, not reported, after " << op;
                }
            }
            shown = fast.copy();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, FastPathsMatchTheReference,
    ::testing::Values(RandomCase{"ThinLinesAllRops", 11, 6000, 0, 1, 40, true, true},
                      RandomCase{"ThinLinesFromFarAway", 12, 1500, 1, 1, 60000, true, false},
                      RandomCase{"WidePensXorNotCopy", 13, 2500, 2, 5, 40, false, false},
                      RandomCase{"WidePensAllRops", 14, 1500, 1, 4, 120, true, true},
                      RandomCase{"WidePensLongLines", 15, 600, 2, 3, 3000, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Lines whose ends lie anywhere in the int range: the visible pixels are
// those of the ideal line rounded to the nearest pixel in each step of its
// longer axis (halves towards the end), and dots keep the phase the whole
// line from its start gives them.
struct ExtremeLine {
    const char* name;
    TPoint from, to;
    int style;
};

std::ostream& operator<<(std::ostream& os, const ExtremeLine& c) {
    return os << c.name;
}

class ExtremeLines : public ::testing::TestWithParam<ExtremeLine> {};

QImage Expected(int W, int H, TPoint from, TPoint to, int style) {
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 0));
    using i128 = __int128;
    const long long x0 = from.x, y0 = from.y, x1 = to.x, y1 = to.y;
    const long long a = std::llabs(x1 - x0), b = std::llabs(y1 - y0);
    const bool xMajor = a >= b;
    const long long A = xMajor ? a : b, B = xMajor ? b : a;
    const int sm = (xMajor ? x0 < x1 : y0 < y1) ? 1 : -1;
    const int sn = (xMajor ? y0 < y1 : x0 < x1) ? 1 : -1;
    const int limit = xMajor ? W : H;
    for (int m = 0; m < limit; ++m) {
        const long long i = (m - (xMajor ? x0 : y0)) * sm;
        if (i < 0 || i >= A) continue;
        const long long k = static_cast<long long>((i128(2) * i * B + A) / (i128(2) * A));
        const long long n = (xMajor ? y0 : x0) + sn * k;
        const long long px = xMajor ? m : n, py = xMajor ? n : m;
        if (px < 0 || py < 0 || px >= W || py >= H) continue;
        if (style == psDot && i % 6 >= 3) continue;
        img.setPixel(static_cast<int>(px), static_cast<int>(py), qRgb(255, 255, 255));
    }
    return img;
}

TEST_P(ExtremeLines, DrawOnlyTheirVisiblePixels) {
    const ExtremeLine& c = GetParam();
    const int W = 160, H = 120;
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 0));
    TCanvas canvas(&img);
    canvas.SetBkMode(TRANSPARENT);
    canvas.Pen = TPen{clWhite, c.style, 1};
    canvas.MoveTo(c.from.x, c.from.y);
    canvas.LineTo(c.to.x, c.to.y);
    canvas.Flush();
    EXPECT_EQ(FirstDifference(img, Expected(W, H, c.from, c.to, c.style)), "");
    EXPECT_EQ(canvas.PenPos().x, c.to.x);
    EXPECT_EQ(canvas.PenPos().y, c.to.y);
}

constexpr int Max = INT_MAX;
constexpr int Min = INT_MIN;

INSTANTIATE_TEST_SUITE_P(
    Canvas, ExtremeLines,
    ::testing::Values(ExtremeLine{"CornerToCorner", {Min, Min}, {Max, Max}, psSolid},
                      ExtremeLine{"CornerToCornerDotted", {Min, Min}, {Max, Max}, psDot},
                      ExtremeLine{"BackwardsAcross", {Max, 70}, {Min, 40}, psDot},
                      ExtremeLine{"SteepThroughTheMiddle", {80, Min}, {81, Max}, psSolid},
                      ExtremeLine{"SteepBackwards", {90, Max}, {60, Min}, psDot},
                      ExtremeLine{"FromInsideOut", {50, 60}, {Max, Min}, psDot},
                      ExtremeLine{"FromOutsideIn", {Min, 3}, {100, 100}, psDot},
                      ExtremeLine{"MissesTheBitmap", {Min, Max}, {Max, Max - 5}, psSolid},
                      ExtremeLine{"HorizontalRow", {Min, 0}, {Max, 0}, psSolid},
                      ExtremeLine{"ShallowFromFarLeft", {-2000000000, 0}, {2000, 119}, psSolid}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Canvas, DotsRunOnAcrossALineThatLeavesTheBitmap) {
    // A dotted line out to far away and back: the second line's dots carry
    // the phase of every pixel of the first, visible or not.
    const int W = 100, H = 40;
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 0));
    QImage expected = img.copy();
    TCanvas canvas(&img);
    canvas.SetBkMode(TRANSPARENT);
    canvas.Pen = TPen{clWhite, psDot, 1};
    canvas.MoveTo(10, 20);
    canvas.LineTo(1000000007, 20);
    canvas.LineTo(50, 20);
    canvas.Flush();
    Reference ref(&expected);
    ref.BkMode = TRANSPARENT;
    ref.Pen = canvas.Pen;
    ref.MoveTo(10, 20);
    ref.LineTo(100, 20);                       // the visible part of the first line, same phase
    const long long first = 1000000007LL - 10; // pixels of the first line
    for (int x = 51; x < W; ++x) {
        const long long j = 1000000007LL - x; // step of the second line at x
        if ((first + j) % 6 < 3) expected.setPixel(x, 20, qRgb(255, 255, 255));
    }
    EXPECT_EQ(FirstDifference(img, expected), "");
}

TEST(Canvas, AWidePenFromFarAwayDrawsItsVisiblePart) {
    const int W = 120, H = 60;
    QImage fast(W, H, QImage::Format_RGB32);
    fast.fill(qRgb(0, 0, 0));
    QImage slow = fast.copy();
    QImage shown = fast.copy(); // the picture at the last check
    TCanvas canvas(&fast);
    canvas.SetROP2(R2_XORPEN);
    canvas.Pen = TPen{RGB(255, 255, 0), psSolid, 2};
    canvas.MoveTo(Min, 30);
    canvas.LineTo(Max, 30);
    canvas.Flush();
    // Its caps lie far outside, so the visible part is the one of a line
    // that merely reaches past both edges.
    Reference ref(&slow);
    ref.Rop = R2_XORPEN;
    ref.Pen = canvas.Pen;
    ref.MoveTo(-50, 30);
    ref.LineTo(W + 50, 30);
    EXPECT_EQ(FirstDifference(fast, slow), "");
}

} // namespace
