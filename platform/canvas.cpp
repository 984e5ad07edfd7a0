// Drawing on a canvas: its target, the pen position, lines, texts and
// fills through the raster operations, pixel exact on a bitmap. The fonts
// and the device capabilities have files of their own.

#include "platform/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "platform/canvas_font.h"
#include "platform/raster.h"
#include "platform/text.h"
#include "platform/wide_line.h"

namespace {

QRgb ToQRgb(TColor c) {
    // Only system colours need the palette; every other colour is its bytes.
    if (IsSystemColor(c)) c = ResolveColor(c);
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

QColor ToQColor(TColor c) {
    return QColor(ToQRgb(c));
}

} // namespace

struct TCanvas::Impl {
    QImage* image = nullptr;
    QPaintDevice* device = nullptr; // the vector target, when there is one
    std::unique_ptr<QPainter> painter;

    TPoint pos;
    int rop = R2_COPYPEN;
    int bkMode = OPAQUE;
    TColor bkColor = clWhite;
    int textAlign = TA_LEFT | TA_TOP;
    int dashPhase = 0; // pattern position of the current point, modulo raster::PhaseCycle
    TRect reported;    // changed since the last Flush and reported through OnChange
    std::unique_ptr<WideLineStroker> wide;
    CanvasFont font; // the Font field's, with its measures

    QPaintDevice* Target() const { return image ? static_cast<QPaintDevice*>(image) : device; }

    QPainter* Painter() {
        if (!painter) {
            QPaintDevice* t = Target();
            if (!t) return nullptr;
            painter = std::make_unique<QPainter>(t);
            if (!painter->isActive()) {
                painter.reset();
                return nullptr;
            }
        }
        return painter.get();
    }

    void End() {
        if (painter) {
            painter->end();
            painter.reset();
        }
    }

    raster::Surface Surface() const {
        return raster::Surface{reinterpret_cast<std::uint32_t*>(image->bits()),
                               image->bytesPerLine() / 4, image->width(), image->height()};
    }

    TRect Bounds() const {
        if (image) return TRect{0, 0, image->width(), image->height()};
        return TRect{-ReportLimit, -ReportLimit, ReportLimit, ReportLimit};
    }

    // Far beyond any device: what a vector target is told it changed.
    static constexpr int ReportLimit = 1 << 24;

    void SetComposition(QPainter* p) {
        switch (rop) {
        case R2_XORPEN:
            p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            break;
        case R2_NOT:
            p->setCompositionMode(QPainter::RasterOp_NotDestination);
            break;
        default:
            p->setCompositionMode(QPainter::CompositionMode_SourceOver);
            break;
        }
    }
};

TCanvas::TCanvas() : d(std::make_unique<Impl>()) {}
TCanvas::TCanvas(QImage* image) : TCanvas() {
    SetTarget(image);
}
TCanvas::TCanvas(QPaintDevice* device) : TCanvas() {
    SetTarget(device);
}
TCanvas::~TCanvas() {
    d->End();
}

void TCanvas::SetTarget(QImage* image) {
    d->End();
    if (image && image->format() != QImage::Format_RGB32 && !image->isNull())
        *image = image->convertToFormat(QImage::Format_RGB32);
    d->image = image;
    d->device = nullptr;
}

void TCanvas::SetTarget(QPaintDevice* device) {
    d->End();
    if (device && device->devType() == QInternal::Image) {
        SetTarget(static_cast<QImage*>(device));
        return;
    }
    d->image = nullptr;
    d->device = device;
}

bool TCanvas::HasTarget() const {
    return d->Target() != nullptr;
}
bool TCanvas::IsRaster() const {
    return d->image != nullptr;
}
void TCanvas::Flush() {
    d->End();
    d->reported = TRect{};
}

TRect TCanvas::ChangedRect() const {
    return d->reported;
}

void TCanvas::Changed(const TRect& r) {
    const TRect c = raster::Intersect(r, d->Bounds());
    if (raster::IsEmpty(c) || raster::Contains(d->reported, c)) return;
    d->reported = raster::Union(d->reported, c);
    if (OnChange) OnChange(d->reported);
}

void TCanvas::MoveTo(int x, int y) {
    d->pos = {x, y};
    d->dashPhase = 0;
}

TPoint TCanvas::PenPos() const {
    return d->pos;
}

namespace {

// The bounds of a list of points widened by a margin, in 64 bits and clamped,
// so that no coordinate can overflow on its way into a TRect.
TRect BoundsOf(std::initializer_list<TPoint> points, long long margin) {
    long long l = LLONG_MAX, t = LLONG_MAX, r = LLONG_MIN, b = LLONG_MIN;
    for (const TPoint& p : points) {
        l = std::min<long long>(l, p.x);
        t = std::min<long long>(t, p.y);
        r = std::max<long long>(r, p.x);
        b = std::max<long long>(b, p.y);
    }
    auto clamp = [](long long v) {
        return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
    };
    return TRect{clamp(l - margin), clamp(t - margin), clamp(r + margin + 1),
                 clamp(b + margin + 1)};
}

constexpr double ThreadedStrokeSpans = 64;

bool IsXorOrNot(int rop) {
    return rop == R2_XORPEN || rop == R2_NOT;
}

} // namespace

void TCanvas::LineTo(int x, int y) {
    const TPoint from = d->pos;
    d->pos = {x, y};
    if (Pen.Style == psClear || !HasTarget()) return;

    if (d->image && Pen.Width <= 1) {
        // Bresenham from the start pixel up to, not including, the end pixel,
        // so chained lines meet without drawing a joint twice; dots run on
        // from line to line until the next move.
        raster::LineStyle style;
        style.ink = raster::OpFor(d->rop, ToQRgb(Pen.Color));
        if (Pen.Style == psDot || Pen.Style == psDash) {
            style.gap = raster::OpFor(d->rop, ToQRgb(d->bkColor));
            style.opaqueGaps = d->bkMode == OPAQUE;
            style.on = Pen.Style == psDash ? 18 : 3;
            style.period = Pen.Style == psDash ? 24 : 6;
        }
        Changed(raster::ThinLine(d->Surface(), from, d->pos, style, d->dashPhase));
        return;
    }

    QPen pen(ToQColor(Pen.Color));
    pen.setWidth(std::max(1, Pen.Width));
    if (Pen.Width > 1) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    } else {
        pen.setCapStyle(Qt::FlatCap);
    }
    if (Pen.Style == psDot) pen.setDashPattern({3.0 / pen.width(), 3.0 / pen.width()});
    if (Pen.Style == psDash) pen.setDashPattern({18.0 / pen.width(), 6.0 / pen.width()});

    QLineF line(from.x, from.y, x, y);
    const double margin = pen.width() + 4.0;
    if (d->image) {
        if (!ClipWideLine(line, d->Bounds(), margin)) return;
        // A stroke reaches no further than half its width (and its caps)
        // from the line: one that cannot touch the bitmap changes nothing.
        const TRect b = d->Bounds();
        if (std::max(line.x1(), line.x2()) + margin < b.Left ||
            std::min(line.x1(), line.x2()) - margin > b.Right ||
            std::max(line.y1(), line.y2()) + margin < b.Top ||
            std::min(line.y1(), line.y2()) - margin > b.Bottom)
            return;
        // Qt hands a stroke to its thread pool only from about 96 spans on:
        // one for each row a solid line covers, one for each dash of a
        // dotted one. Fewer it draws at once itself.
        const bool dotted = Pen.Style == psDot || Pen.Style == psDash;
        const double spans =
            (dotted ? std::fabs(line.dx()) : 0.0) + std::fabs(line.dy()) + pen.width();
        if (IsXorOrNot(d->rop) && spans >= ThreadedStrokeSpans) {
            if (!d->wide) d->wide = std::make_unique<WideLineStroker>();
            TRect changed;
            const raster::PixelOp op = raster::OpFor(d->rop, ToQRgb(Pen.Color));
            if (d->wide->Stroke(d->Surface(), line, pen, op, changed)) {
                Changed(changed);
                return;
            }
        }
    }

    QPainter* p = d->Painter();
    if (!p) return;
    Changed(BoundsOf({from, d->pos}, pen.width() + 2));
    p->setRenderHint(QPainter::Antialiasing, !d->image);
    if (d->image) d->SetComposition(p);
    p->setPen(pen);
    if (line.p1() == QPointF(from.x, from.y) && line.p2() == QPointF(x, y))
        p->drawLine(from.x, from.y, x, y);
    else
        p->drawLine(line);
}

void TCanvas::Lines(const TPoint* ends, int count) {
    if (count <= 0) return;
    const bool dotted = Pen.Style == psDot || Pen.Style == psDash;
    if (!d->image || Pen.Style == psClear || dotted || Pen.Width > 1) {
        for (int i = 0; i < count; ++i) {
            MoveTo(ends[2 * i].x, ends[2 * i].y);
            LineTo(ends[2 * i + 1].x, ends[2 * i + 1].y);
        }
        return;
    }
    // Solid one-pixel lines, as LineTo draws them, on one look at the
    // bitmap's pixels and with one report of what changed.
    raster::LineStyle style;
    style.ink = raster::OpFor(d->rop, ToQRgb(Pen.Color));
    const raster::Surface surface = d->Surface();
    TRect changed;
    for (int i = 0; i < count; ++i) {
        const TPoint a = ends[2 * i];
        const TPoint b = ends[2 * i + 1];
        int phase = 0; // a solid line has no pattern to move on
        const TRect drawn = a.x == b.x || a.y == b.y
                                ? raster::StraightLine(surface, a, b, style.ink)
                                : raster::ThinLine(surface, a, b, style, phase);
        changed = raster::Union(changed, drawn);
    }
    d->pos = ends[2 * count - 1];
    d->dashPhase = 0;
    Changed(changed);
}

void TCanvas::TextOut(int x, int y, const char* text) {
    if (!text || !*text || !HasTarget()) return;
    QFont f = d->font.FontFor(Font);
    const QFontMetrics& m = *d->font.metrics;
    const QString s = FromWin1252(text);
    const long long w = d->font.AdvanceOf(text);
    const long long h = m.height();

    long long left = x;
    switch (d->textAlign & 6) {
    case TA_RIGHT:
        left = x - w;
        break;
    case TA_CENTER:
        left = x - w / 2;
        break;
    default:
        break;
    }
    long long top = y;
    switch (d->textAlign & 24) {
    case TA_BOTTOM:
        top = y - h;
        break;
    case TA_BASELINE:
        top = y - m.ascent();
        break;
    default:
        break;
    }
    // Glyphs may reach past their advance and box by up to about a line
    // height; a text that cannot touch the target is not drawn at all, and
    // one that can has coordinates well inside the int range.
    const TRect bounds = d->Bounds();
    if (left + w + h < bounds.Left || left - h > bounds.Right || top + 2 * h < bounds.Top ||
        top - h > bounds.Bottom)
        return;
    QPainter* p = d->Painter();
    if (!p) return;
    Changed(TRect{static_cast<int>(left - h), static_cast<int>(top - h),
                  static_cast<int>(left + w + h), static_cast<int>(top + 2 * h)});

    const bool exact = d->image && d->rop != R2_COPYPEN;
    // Anything drawn with a raster operation must be pixel exact, so that a
    // second drawing removes it again.
    f.setStyleStrategy(exact ? QFont::NoAntialias : QFont::PreferAntialias);
    p->setRenderHint(QPainter::TextAntialiasing, !exact);
    p->setRenderHint(QPainter::Antialiasing, false);
    if (d->image) d->SetComposition(p);
    const int l = static_cast<int>(left), t = static_cast<int>(top);
    if (d->bkMode == OPAQUE)
        p->fillRect(QRect(l, t, static_cast<int>(w), static_cast<int>(h)), ToQColor(d->bkColor));
    p->setFont(f);
    p->setPen(ToQColor(Font.Color));
    p->drawText(l, t + m.ascent(), s);
}

void TCanvas::FillRect(const TRect& r) {
    if (Brush.Style == bsClear || !HasTarget()) return;
    if (d->image) {
        Changed(raster::Fill(d->Surface(), r, raster::OpFor(d->rop, ToQRgb(Brush.Color))));
        return;
    }
    if (QPainter* p = d->Painter()) {
        Changed(r);
        p->fillRect(QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)),
                    ToQColor(Brush.Color));
    }
}

void TCanvas::InvertRect(const TRect& r) {
    if (!d->image) return; // a vector picture has no pixels to invert
    Changed(raster::Fill(d->Surface(), r, raster::InvertOp()));
}

int TCanvas::TextWidth(const char* text) const {
    d->font.FontFor(Font);
    return d->font.AdvanceOf(text ? text : "");
}

int TCanvas::TextHeight(const char* text) const {
    (void)text; // the desktop measures the font, not the particular text
    d->font.FontFor(Font);
    return d->font.metrics->height();
}

int TCanvas::SetROP2(int rop) {
    return std::exchange(d->rop, rop);
}
int TCanvas::GetROP2() const {
    return d->rop;
}
int TCanvas::SetBkMode(int mode) {
    return std::exchange(d->bkMode, mode);
}
int TCanvas::GetBkMode() const {
    return d->bkMode;
}
TColor TCanvas::SetBkColor(TColor colour) {
    return std::exchange(d->bkColor, colour);
}
TColor TCanvas::GetBkColor() const {
    return d->bkColor;
}
int TCanvas::SetTextAlign(int flags) {
    return std::exchange(d->textAlign, flags);
}
int TCanvas::GetTextAlign() const {
    return d->textAlign;
}

TColor TCanvas::Pixel(int x, int y) const {
    if (!d->image || x < 0 || y < 0 || x >= d->image->width() || y >= d->image->height()) return 0;
    const QRgb c = d->image->pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}
