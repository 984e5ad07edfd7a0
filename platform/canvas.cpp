#include "platform/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/text.h"

namespace {

int gCapsOverride[4] = {0, 0, 0, 0}; // HORZSIZE, VERTSIZE, HORZRES, VERTRES

QRgb ToQRgb(TColor c) {
    c = ResolveColor(c);
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

QColor ToQColor(TColor c) {
    return QColor(ToQRgb(c));
}

// The sixteen binary raster operations as truth tables over (pen, dest):
// value - 1 has bit 3 for (1,1), bit 2 for (1,0), bit 1 for (0,1), bit 0 for (0,0).
quint32 ApplyRop(int rop, quint32 pen, quint32 dest) {
    const unsigned t = static_cast<unsigned>(std::clamp(rop, 1, 16) - 1);
    quint32 r = 0;
    if (t & 8) r |= pen & dest;
    if (t & 4) r |= pen & ~dest;
    if (t & 2) r |= ~pen & dest;
    if (t & 1) r |= ~pen & ~dest;
    return (r & 0x00FFFFFFu) | 0xFF000000u;
}

// Desktop font names the program asks for, mapped onto metric-compatible
// fonts that a Debian desktop has.
QString FamilyFor(const std::string& name) {
    static const struct {
        const char* from;
        const char* to;
    } map[] = {
        {"arial", "Liberation Sans"},
        {"ms sans serif", "Liberation Sans"},
        {"microsoft sans serif", "Liberation Sans"},
        {"helvetica", "Liberation Sans"},
        {"tahoma", "Liberation Sans"},
        {"times new roman", "Liberation Serif"},
        {"courier new", "Liberation Mono"},
    };
    const QString lower = QString::fromLatin1(name.c_str()).toLower();
    for (const auto& m : map)
        if (lower == QLatin1String(m.from)) return QString::fromLatin1(m.to);
    return QString::fromLatin1(name.c_str());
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
    int dashPhase = 0;
    bool changed = false; // drawn on since the last Flush

    // Font cache, rebuilt when the Font field changes.
    TFont cachedFor;
    bool fontValid = false;
    QFont font;
    std::unique_ptr<QFontMetrics> metrics;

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

    const QFont& FontFor(const TFont& f) {
        if (!fontValid || f.Name != cachedFor.Name || f.Size != cachedFor.Size ||
            f.Bold != cachedFor.Bold || f.Italic != cachedFor.Italic) {
            font = QFont(FamilyFor(f.Name));
            // Points at 96 pixels per inch, rounded as the desktop rounds them,
            // so that layouts measure the same on every screen.
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(f.Size * 96.0 / 72.0))));
            font.setBold(f.Bold);
            font.setItalic(f.Italic);
            metrics = std::make_unique<QFontMetrics>(font);
            cachedFor = f;
            fontValid = true;
        }
        return font;
    }

    // One pixel of a raster target through the raster operation.
    void Plot(int x, int y, quint32 colour) {
        if (x < 0 || y < 0 || x >= image->width() || y >= image->height()) return;
        auto* line = reinterpret_cast<quint32*>(image->scanLine(y));
        line[x] = ApplyRop(rop, colour, line[x]);
    }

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
QImage* TCanvas::RasterImage() const {
    return d->image;
}
void TCanvas::Flush() {
    d->End();
    d->changed = false;
}

void TCanvas::Changed() {
    if (d->changed) return;
    d->changed = true;
    if (OnChange) OnChange();
}

void TCanvas::MoveTo(int x, int y) {
    d->pos = {x, y};
    d->dashPhase = 0;
}

TPoint TCanvas::PenPos() const {
    return d->pos;
}

void TCanvas::LineTo(int x, int y) {
    const TPoint from = d->pos;
    d->pos = {x, y};
    if (Pen.Style == psClear || !HasTarget()) return;
    Changed();

    if (d->image && Pen.Width <= 1) {
        // Bresenham from the start pixel up to, not including, the end pixel,
        // so chained lines meet without drawing a joint twice.
        const quint32 ink = ToQRgb(Pen.Color);
        const quint32 gap = ToQRgb(d->bkColor);
        const bool dotted = Pen.Style == psDot || Pen.Style == psDash;
        const int on = Pen.Style == psDash ? 18 : 3;
        const int period = Pen.Style == psDash ? 24 : 6;
        int x0 = from.x, y0 = from.y;
        const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
        const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
        int err = dx + dy;
        while (x0 != x || y0 != y) {
            if (!dotted) {
                d->Plot(x0, y0, ink);
            } else {
                if (d->dashPhase % period < on)
                    d->Plot(x0, y0, ink);
                else if (d->bkMode == OPAQUE)
                    d->Plot(x0, y0, gap);
                ++d->dashPhase;
            }
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
        return;
    }

    QPainter* p = d->Painter();
    if (!p) return;
    p->setRenderHint(QPainter::Antialiasing, !d->image);
    if (d->image) d->SetComposition(p);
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
    p->setPen(pen);
    p->drawLine(from.x, from.y, x, y);
}

void TCanvas::TextOut(int x, int y, const char* text) {
    if (!text || !*text || !HasTarget()) return;
    QPainter* p = d->Painter();
    if (!p) return;
    Changed();
    QFont f = d->FontFor(Font);
    const QFontMetrics& m = *d->metrics;
    const QString s = FromWin1252(text);
    const int w = m.horizontalAdvance(s);

    int left = x;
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
    int top = y;
    switch (d->textAlign & 24) {
    case TA_BOTTOM:
        top = y - m.height();
        break;
    case TA_BASELINE:
        top = y - m.ascent();
        break;
    default:
        break;
    }

    const bool exact = d->image && d->rop != R2_COPYPEN;
    // Anything drawn with a raster operation must be pixel exact, so that a
    // second drawing removes it again.
    f.setStyleStrategy(exact ? QFont::NoAntialias : QFont::PreferAntialias);
    p->setRenderHint(QPainter::TextAntialiasing, !exact);
    p->setRenderHint(QPainter::Antialiasing, false);
    if (d->image) d->SetComposition(p);
    if (d->bkMode == OPAQUE) p->fillRect(QRect(left, top, w, m.height()), ToQColor(d->bkColor));
    p->setFont(f);
    p->setPen(ToQColor(Font.Color));
    p->drawText(left, top + m.ascent(), s);
}

void TCanvas::FillRect(const TRect& r) {
    if (Brush.Style == bsClear || !HasTarget()) return;
    Changed();
    if (d->image) {
        const quint32 c = ToQRgb(Brush.Color);
        const int l = std::max(0, r.Left), t = std::max(0, r.Top);
        const int rr = std::min(d->image->width(), r.Right),
                  b = std::min(d->image->height(), r.Bottom);
        if (l >= rr || t >= b) return;
        // One detach for the whole rectangle rather than one per row, and in
        // copy mode the first row copied down: the comfort shading fills the
        // chart in a thousand small cells, where the per-row costs count.
        uchar* const bits = d->image->bits();
        const qsizetype stride = d->image->bytesPerLine();
        auto* const first = reinterpret_cast<quint32*>(bits + t * stride) + l;
        const std::size_t run = static_cast<std::size_t>(rr - l);
        if (d->rop == R2_COPYPEN) {
            std::fill(first, first + run, c);
            for (int y = t + 1; y < b; ++y)
                std::memcpy(reinterpret_cast<quint32*>(bits + y * stride) + l, first,
                            run * sizeof(quint32));
            return;
        }
        for (int y = t; y < b; ++y) {
            auto* line = reinterpret_cast<quint32*>(bits + y * stride);
            for (int x = l; x < rr; ++x)
                line[x] = ApplyRop(d->rop, c, line[x]);
        }
        return;
    }
    if (QPainter* p = d->Painter())
        p->fillRect(QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)),
                    ToQColor(Brush.Color));
}

void TCanvas::InvertRect(const TRect& r) {
    if (!d->image) return; // a vector picture has no pixels to invert
    Changed();
    const int l = std::max(0, r.Left), t = std::max(0, r.Top);
    const int rr = std::min(d->image->width(), r.Right), b = std::min(d->image->height(), r.Bottom);
    for (int y = t; y < b; ++y) {
        auto* line = reinterpret_cast<quint32*>(d->image->scanLine(y));
        for (int x = l; x < rr; ++x)
            line[x] = (~line[x] & 0x00FFFFFFu) | 0xFF000000u;
    }
}

void TCanvas::Polygon(const TPoint* points, int count) {
    if (!points || count < 2 || !HasTarget()) return;
    QPainter* p = d->Painter();
    if (!p) return;
    Changed();
    QPolygon poly;
    for (int i = 0; i < count; ++i)
        poly << QPoint(points[i].x, points[i].y);
    p->setRenderHint(QPainter::Antialiasing, !d->image);
    if (d->image) d->SetComposition(p);
    if (Pen.Style == psClear) {
        p->setPen(Qt::NoPen);
    } else {
        QPen pen(ToQColor(Pen.Color));
        pen.setWidth(std::max(1, Pen.Width));
        if (Pen.Style == psDot) pen.setStyle(Qt::DotLine);
        p->setPen(pen);
    }
    p->setBrush(Brush.Style == bsClear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(Brush.Color)));
    p->drawPolygon(poly);
    d->pos = points[count - 1];
}

int TCanvas::TextWidth(const char* text) const {
    d->FontFor(Font);
    return d->metrics->horizontalAdvance(FromWin1252(text));
}

int TCanvas::TextHeight(const char* text) const {
    (void)text; // the desktop measures the font, not the particular text
    d->FontFor(Font);
    return d->metrics->height();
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

void TCanvas::OverrideDeviceCaps(int horzSizeMm, int vertSizeMm, int horzRes, int vertRes) {
    gCapsOverride[0] = horzSizeMm;
    gCapsOverride[1] = vertSizeMm;
    gCapsOverride[2] = horzRes;
    gCapsOverride[3] = vertRes;
}

int TCanvas::GetDeviceCaps(int index) const {
    int slot = -1;
    switch (index) {
    case HORZSIZE:
        slot = 0;
        break;
    case VERTSIZE:
        slot = 1;
        break;
    case HORZRES:
        slot = 2;
        break;
    case VERTRES:
        slot = 3;
        break;
    default:
        return 0;
    }
    if (gCapsOverride[2] > 0) return gCapsOverride[slot];
    // Without a real screen, a 1920 x 1080 display at 96 pixels per inch.
    int caps[4] = {508, 286, 1920, 1080};
    const QScreen* s = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    if (s && QGuiApplication::platformName() != QLatin1String("offscreen") &&
        s->physicalSize().width() > 0 && s->physicalSize().height() > 0) {
        caps[0] = static_cast<int>(s->physicalSize().width());
        caps[1] = static_cast<int>(s->physicalSize().height());
        caps[2] = s->geometry().width();
        caps[3] = s->geometry().height();
    }
    return caps[slot];
}

TColor TCanvas::Pixel(int x, int y) const {
    if (!d->image || x < 0 || y < 0 || x >= d->image->width() || y >= d->image->height()) return 0;
    const QRgb c = d->image->pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}
