#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/canvas.h"

// Pixel work on a 32-bit raster (0xFFRRGGBB words, as QImage::Format_RGB32
// keeps them): fills, inversion and one-pixel lines through the sixteen binary
// raster operations. Each call clips once against the surface and touches only
// pixels on it, so its cost follows what is visible, never the coordinates it
// was given; every coordinate computation is free of overflow for any int input.
namespace raster {

struct Surface {
    std::uint32_t* bits = nullptr;
    std::ptrdiff_t stride = 0; // pixels from one row to the next
    int width = 0;
    int height = 0;
};

// A raster operation with its pen colour reduces, bit by bit, to one of
// 0, 1, d or not d of the destination bit d: dest = (dest & keep) ^ flip.
// The alpha byte always ends up 0xFF.
struct PixelOp {
    std::uint32_t keep = 0;
    std::uint32_t flip = 0xFF000000u;

    std::uint32_t operator()(std::uint32_t dest) const { return (dest & keep) ^ flip; }
    bool ReadsDest() const { return keep != 0; }
};

// rop is 1..16 as numbered by the desktop (13 copy pen, 7 XOR pen); other
// values are taken as the nearest of those.
PixelOp OpFor(int rop, std::uint32_t pen);
PixelOp InvertOp();

// An empty rectangle has Right <= Left or Bottom <= Top.
inline bool IsEmpty(const TRect& r) {
    return r.Right <= r.Left || r.Bottom <= r.Top;
}
inline TRect Intersect(const TRect& a, const TRect& b) {
    return TRect{a.Left > b.Left ? a.Left : b.Left, a.Top > b.Top ? a.Top : b.Top,
                 a.Right < b.Right ? a.Right : b.Right, a.Bottom < b.Bottom ? a.Bottom : b.Bottom};
}
// An empty side gives the other.
inline TRect Union(const TRect& a, const TRect& b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    return TRect{a.Left < b.Left ? a.Left : b.Left, a.Top < b.Top ? a.Top : b.Top,
                 a.Right > b.Right ? a.Right : b.Right, a.Bottom > b.Bottom ? a.Bottom : b.Bottom};
}
inline bool Contains(const TRect& outer, const TRect& inner) {
    return IsEmpty(inner) || (inner.Left >= outer.Left && inner.Top >= outer.Top &&
                              inner.Right <= outer.Right && inner.Bottom <= outer.Bottom);
}

// Applies op to every pixel of r on the surface; returns the part of r that
// lies on it.
TRect Fill(const Surface& s, const TRect& r, const PixelOp& op);

// Copies the rectangle r of from (clipped to both surfaces) to the same
// size at `to` in dest. Large copies bypass the caches.
void Copy(const Surface& from, const TRect& r, const Surface& dest, TPoint to);

// A line pattern: pixel i of a line, counted from the phase its start has,
// is a dash pixel while (phase + i) % period < on. period 0 is a solid line.
// Gap pixels get gapOp when the background is opaque and are left otherwise.
struct LineStyle {
    PixelOp ink;
    PixelOp gap;
    bool opaqueGaps = false;
    int on = 0;
    int period = 0;
};

// The pattern phase is kept modulo this, which every period divides.
constexpr int PhaseCycle = 24;

// The one-pixel Bresenham line from a up to, not including, b, as if every
// pixel of it were stepped through: the same pixels, and phase advanced by
// the whole length (a patterned line only). Returns the bounds of the pixels it drew.
TRect ThinLine(const Surface& s, TPoint a, TPoint b, const LineStyle& style, int& phase);

// The same for a solid line straight across or down (a and b on one row or
// one column; any other line draws nothing): its pixels as one run. Grid
// lines, axes and the arms of the climate display's crosses are drawn by the
// thousand, and a run needs none of a slope's arithmetic.
TRect StraightLine(const Surface& s, TPoint a, TPoint b, const PixelOp& op);

} // namespace raster
