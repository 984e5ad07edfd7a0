#include "platform/wide_line.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr int TileSize = 256;

// Coordinates within this distance of any bitmap are handed to Qt as they
// are; beyond it Qt's fixed-point rasteriser has no room for them.
constexpr double FarCoordinate = 1 << 20;

// The range, along the axis other than `alongY` picks, of the points of the
// line whose coordinate on that axis lies in [lo - reach, hi + reach],
// widened by reach: every pixel a stroke reach thick can touch there.
bool Extent(const QLineF& l, bool alongY, double lo, double hi, double reach, double& outLo,
            double& outHi) {
    const double p0 = alongY ? l.y1() : l.x1();
    const double p1 = alongY ? l.y2() : l.x2();
    const double q0 = alongY ? l.x1() : l.y1();
    const double q1 = alongY ? l.x2() : l.y2();
    const double d = p1 - p0;
    double t0 = 0.0, t1 = 1.0;
    if (d == 0.0) {
        if (p0 < lo - reach || p0 > hi + reach) return false;
    } else {
        const double ta = (lo - reach - p0) / d;
        const double tb = (hi + reach - p0) / d;
        t0 = std::max(0.0, std::min(ta, tb));
        t1 = std::min(1.0, std::max(ta, tb));
        if (t0 > t1) return false;
    }
    const double qa = q0 + t0 * (q1 - q0);
    const double qb = q0 + t1 * (q1 - q0);
    outLo = std::min(qa, qb) - reach;
    outHi = std::max(qa, qb) + reach;
    return true;
}

// Rounded down (up) and limited to [lo, hi]; a NaN gives lo. Without
// SSE4.1 std::floor is a library call, and these run once per row.
int FloorClamp(double v, int lo, int hi) {
    if (!(v > lo)) return lo;
    if (v >= hi) return hi;
    const int i = static_cast<int>(v);
    return i > v ? i - 1 : i;
}
int CeilClamp(double v, int lo, int hi) {
    if (!(v > lo)) return lo;
    if (v >= hi) return hi;
    const int i = static_cast<int>(v);
    return i < v ? i + 1 : i;
}

} // namespace

bool ClipWideLine(QLineF& line, const TRect& bounds, double margin) {
    const double far = FarCoordinate;
    if (std::fabs(line.x1()) <= far && std::fabs(line.y1()) <= far && std::fabs(line.x2()) <= far &&
        std::fabs(line.y2()) <= far)
        return true;
    // Liang-Barsky against the widened bounds.
    const double xmin = bounds.Left - margin, xmax = bounds.Right + margin;
    const double ymin = bounds.Top - margin, ymax = bounds.Bottom + margin;
    const double dx = line.x2() - line.x1(), dy = line.y2() - line.y1();
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {line.x1() - xmin, xmax - line.x1(), line.y1() - ymin, ymax - line.y1()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const QPointF a = line.p1();
    line = QLineF(a.x() + t0 * dx, a.y() + t0 * dy, a.x() + t1 * dx, a.y() + t1 * dy);
    return true;
}

WideLineStroker::WideLineStroker() = default;

WideLineStroker::~WideLineStroker() {
    if (painter_) painter_->end();
}

bool WideLineStroker::Stroke(const raster::Surface& s, const QLineF& line, const QPen& pen,
                             const raster::PixelOp& op, TRect& changed) {
    changed = TRect{};
    // Half the pen and two pixels more: Qt lights a pixel whose centre the
    // stroke covers, and its round caps stay within half the width too.
    const double reach = std::max(1, pen.width()) * 0.5 + 2.0;
    const int reachPx = static_cast<int>(std::ceil(reach));
    // A piece of this many columns (or rows) has at most this many rows
    // (or columns) across, so that it fits the tile.
    const int piece = TileSize - 4 * reachPx - 8;
    if (piece < 8) return false;

    const TRect area =
        raster::Intersect(TRect{FloorClamp(std::min(line.x1(), line.x2()) - reach, 0, s.width),
                                FloorClamp(std::min(line.y1(), line.y2()) - reach, 0, s.height),
                                CeilClamp(std::max(line.x1(), line.x2()) + reach, 0, s.width),
                                CeilClamp(std::max(line.y1(), line.y2()) + reach, 0, s.height)},
                          TRect{0, 0, s.width, s.height});
    if (raster::IsEmpty(area)) return true;
    changed = area;

    if (tile_.isNull()) {
        tile_ = QImage(TileSize, TileSize, QImage::Format_RGB32);
        tile_.fill(0);
        painter_ = std::make_unique<QPainter>(&tile_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    // Pieces own whole columns of an x-major line or whole rows of a
    // y-major one, so no pixel is visited twice.
    const bool xMajor = std::fabs(line.dx()) >= std::fabs(line.dy());
    const int from = xMajor ? area.Left : area.Top;
    const int to = xMajor ? area.Right : area.Bottom;
    for (int start = from; start < to; start += piece) {
        const int end = std::min(to, start + piece);
        double lo, hi;
        if (!Extent(line, !xMajor, start, end, reach, lo, hi)) continue;
        TRect r = xMajor ? TRect{start, FloorClamp(lo, area.Top, area.Bottom), end,
                                 CeilClamp(hi, area.Top, area.Bottom)}
                         : TRect{FloorClamp(lo, area.Left, area.Right), start,
                                 CeilClamp(hi, area.Left, area.Right), end};
        if (raster::IsEmpty(r)) continue;
        StrokePiece(s, line, pen, op, r, reach);
    }
    return true;
}

void WideLineStroker::StrokePiece(const raster::Surface& s, const QLineF& line, const QPen& pen,
                                  const raster::PixelOp& op, const TRect& piece, double reach) {
    const int w = piece.Right - piece.Left;
    const int h = piece.Bottom - piece.Top;
    QPen mask(pen);
    mask.setColor(Qt::white);
    // The clip is given in tile pixels, before the piece's offset applies.
    painter_->resetTransform();
    painter_->setClipRect(0, 0, w, h);
    painter_->setTransform(QTransform::fromTranslate(-piece.Left, -piece.Top));
    painter_->setPen(mask);
    painter_->drawLine(line);

    const std::ptrdiff_t tileStride = tile_.bytesPerLine() / 4;
    auto* tileRow = reinterpret_cast<std::uint32_t*>(tile_.bits());
    std::uint32_t* row = s.bits + piece.Top * s.stride;
    // The columns the stroke can reach in row y run from the line's x at
    // y - reach to its x at y + 1 + reach (within the line's own ends),
    // widened by reach: the x of the line grows by k for each row.
    const double y0 = line.y1(), y1 = line.y2(), x0 = line.x1();
    const double yLo = std::min(y0, y1), yHi = std::max(y0, y1);
    const double xAtLo = y0 <= y1 ? line.x1() : line.x2();
    const double xAtHi = y0 <= y1 ? line.x2() : line.x1();
    const bool flat = y1 == y0;
    const double k = flat ? 0.0 : (line.x2() - x0) / (y1 - y0);
    auto xAt = [&](double y) {
        if (y <= yLo) return xAtLo;
        if (y >= yHi) return xAtHi;
        return x0 + (y - y0) * k;
    };
    for (int y = piece.Top; y < piece.Bottom; ++y, tileRow += tileStride, row += s.stride) {
        double lo, hi;
        if (flat) {
            if (y0 < y - reach || y0 > y + 1 + reach) continue;
            lo = std::min(line.x1(), line.x2());
            hi = std::max(line.x1(), line.x2());
        } else {
            if (yHi < y - reach || yLo > y + 1 + reach) continue;
            const double a = xAt(y - reach), b = xAt(y + 1 + reach);
            lo = std::min(a, b);
            hi = std::max(a, b);
        }
        const int from = FloorClamp(lo - reach, piece.Left, piece.Right);
        const int to = CeilClamp(hi + reach, piece.Left, piece.Right);
        std::uint32_t* t = tileRow - piece.Left;
        for (int x = from; x < to; ++x) {
            // Covered pixels take the operation; all of the tile is left clear.
            const std::uint32_t covered = (t[x] & 0x00FFFFFFu) != 0 ? 0xFFFFFFFFu : 0u;
            row[x] = (row[x] & ~covered) | (op(row[x]) & covered);
            t[x] = 0;
        }
    }
}
