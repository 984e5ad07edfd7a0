#include "platform/raster.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace raster {

namespace {

using i64 = std::int64_t;
using i128 = __int128;

// Above this many bytes a fill bypasses the caches: streaming stores need no
// read of the old lines, and a cleared screen-sized bitmap is next read by
// the copy onto the screen, after the window system has had the caches.
constexpr std::size_t StreamingFillBytes = std::size_t{24} << 20;
// A copy onto the screen's buffer is read by the window system, not by us.
constexpr std::size_t StreamingCopyBytes = std::size_t{1} << 20;

void FillWords(std::uint32_t* p, std::size_t n, std::uint32_t c, bool streaming) {
    std::size_t i = 0;
#if defined(__SSE2__)
    if (n >= 16) {
        const __m128i v = _mm_set1_epi32(static_cast<int>(c));
        if (streaming) {
            while ((reinterpret_cast<std::uintptr_t>(p + i) & 15) != 0)
                p[i++] = c;
            for (; i + 16 <= n; i += 16) {
                auto* q = reinterpret_cast<__m128i*>(p + i);
                _mm_stream_si128(q, v);
                _mm_stream_si128(q + 1, v);
                _mm_stream_si128(q + 2, v);
                _mm_stream_si128(q + 3, v);
            }
            _mm_sfence();
        } else {
            for (; i + 16 <= n; i += 16) {
                auto* q = reinterpret_cast<__m128i*>(p + i);
                _mm_storeu_si128(q, v);
                _mm_storeu_si128(q + 1, v);
                _mm_storeu_si128(q + 2, v);
                _mm_storeu_si128(q + 3, v);
            }
        }
    }
    if (n - i >= 4) {
        const __m128i v = _mm_set1_epi32(static_cast<int>(c));
        for (; i + 4 <= n; i += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), v);
    }
#else
    (void)streaming;
#endif
    for (; i < n; ++i)
        p[i] = c;
}

void CopyWords(std::uint32_t* to, const std::uint32_t* from, std::size_t n, bool streaming) {
#if defined(__SSE2__)
    if (streaming) {
        std::size_t i = 0;
        while (i < n && (reinterpret_cast<std::uintptr_t>(to + i) & 15) != 0) {
            to[i] = from[i];
            ++i;
        }
        for (; i + 16 <= n; i += 16) {
            const auto* f = reinterpret_cast<const __m128i*>(from + i);
            auto* t = reinterpret_cast<__m128i*>(to + i);
            const __m128i a = _mm_loadu_si128(f), b = _mm_loadu_si128(f + 1);
            const __m128i c = _mm_loadu_si128(f + 2), d = _mm_loadu_si128(f + 3);
            _mm_stream_si128(t, a);
            _mm_stream_si128(t + 1, b);
            _mm_stream_si128(t + 2, c);
            _mm_stream_si128(t + 3, d);
        }
        for (; i < n; ++i)
            to[i] = from[i];
        return;
    }
#endif
    (void)streaming;
    std::memcpy(to, from, n * 4);
}

// Rounds up a quotient of a non-negative numerator by a positive divisor.
i128 CeilDiv(i128 num, i128 den) {
    return (num + den - 1) / den;
}

// The part of the line from (x0, y0) to (x1, y1) that lies on the surface:
// its first step, its number of steps, its first pixel and the loop's error
// there, and the bounds of its pixels. False when no pixel of it is on it.
bool ClipLine(const Surface& s, i64 x0, i64 y0, i64 x1, i64 y1, i64 a, i64 b, i64& first,
              i64& count, i64& xs, i64& ys, i64& err, TRect& drawn) {
    // Pixel i (0 <= i < n) lies at major m0 + sm * i and minor n0 + sn * k(i)
    // with k(i) = floor((2 i B + A) / (2 A)), A and B the major and minor
    // lengths: the loop's error test steps the minor axis at the same pixels.
    const bool xMajor = a >= b;
    const i64 A = xMajor ? a : b;
    const i64 B = xMajor ? b : a;
    const i64 m0 = xMajor ? x0 : y0;
    const i64 n0 = xMajor ? y0 : x0;
    const int sm = (xMajor ? x0 < x1 : y0 < y1) ? 1 : -1;
    const int sn = (xMajor ? y0 < y1 : x0 < x1) ? 1 : -1;
    const i64 mLim = xMajor ? s.width : s.height;
    const i64 nLim = xMajor ? s.height : s.width;

    // The steps whose major coordinate is on the surface.
    i64 lo, hi;
    if (sm > 0) {
        lo = std::max<i64>(0, -m0);
        hi = std::min<i64>(A, mLim - m0);
    } else {
        lo = std::max<i64>(0, m0 - mLim + 1);
        hi = std::min<i64>(A, m0 + 1);
    }
    if (lo >= hi) return false;

    // And of those, the ones whose minor coordinate is: k(i) in [kLo, kHi].
    const i64 kLo = sn > 0 ? -n0 : n0 - nLim + 1;
    const i64 kHi = sn > 0 ? nLim - 1 - n0 : n0;
    if (kHi < 0) return false;
    if (B == 0) {
        if (kLo > 0) return false;
    } else {
        if (kLo > 0)
            lo = static_cast<i64>(std::max<i128>(lo, CeilDiv(i128(2) * A * kLo - A, i128(2) * B)));
        hi = static_cast<i64>(std::min<i128>(hi, CeilDiv(i128(2) * A * kHi + A, i128(2) * B)));
    }
    if (lo >= hi) return false;

    auto minorAt = [&](i64 i) {
        return B == 0 ? i64{0} : static_cast<i64>((i128(2) * i * B + A) / (i128(2) * A));
    };
    const i64 k = minorAt(lo);
    // The loop's error after lo steps: each major step takes one length off,
    // each minor step adds the other.
    err = xMajor ? static_cast<i64>(i128(a - b) - i128(lo) * b + i128(k) * a)
                 : static_cast<i64>(i128(a - b) + i128(lo) * a - i128(k) * b);
    first = lo;
    count = hi - lo;
    xs = xMajor ? m0 + sm * lo : n0 + sn * k;
    ys = xMajor ? n0 + sn * k : m0 + sm * lo;
    const i64 kEnd = minorAt(hi - 1);
    const i64 xe = xMajor ? m0 + sm * (hi - 1) : n0 + sn * kEnd;
    const i64 ye = xMajor ? n0 + sn * kEnd : m0 + sm * (hi - 1);
    drawn = TRect{static_cast<int>(std::min(xs, xe)), static_cast<int>(std::min(ys, ye)),
                  static_cast<int>(std::max(xs, xe) + 1), static_cast<int>(std::max(ys, ye) + 1)};
    return true;
}

template <bool XMajor, bool Dotted, bool OpaqueGaps, bool Store>
void StepLine(std::uint32_t* p, std::ptrdiff_t stepX, std::ptrdiff_t stepY, i64 a, i64 b, i64 err,
              i64 count, const LineStyle& style, int ph) {
    const PixelOp ink = style.ink;
    const PixelOp gap = style.gap;
    for (i64 i = 0; i < count; ++i) {
        if (!Dotted || ph < style.on) {
            *p = Store ? ink.flip : ink(*p);
        } else if (OpaqueGaps) {
            *p = gap(*p);
        }
        if (Dotted && ++ph == style.period) ph = 0;
        // The decisions of the all-octant Bresenham loop: both tests read
        // the error before either step changes it.
        const i64 e2 = 2 * err;
        if (XMajor) {
            err -= b;
            p += stepX;
            if (e2 <= a) {
                err += a;
                p += stepY;
            }
        } else {
            if (e2 >= -b) {
                err -= b;
                p += stepX;
            }
            err += a;
            p += stepY;
        }
    }
}

template <bool XMajor>
void StepLineFor(std::uint32_t* p, std::ptrdiff_t stepX, std::ptrdiff_t stepY, i64 a, i64 b,
                 i64 err, i64 count, const LineStyle& style, int ph) {
    if (style.period <= 0) {
        if (style.ink.ReadsDest())
            StepLine<XMajor, false, false, false>(p, stepX, stepY, a, b, err, count, style, ph);
        else
            StepLine<XMajor, false, false, true>(p, stepX, stepY, a, b, err, count, style, ph);
    } else if (style.opaqueGaps) {
        StepLine<XMajor, true, true, false>(p, stepX, stepY, a, b, err, count, style, ph);
    } else if (style.ink.ReadsDest()) {
        StepLine<XMajor, true, false, false>(p, stepX, stepY, a, b, err, count, style, ph);
    } else {
        StepLine<XMajor, true, false, true>(p, stepX, stepY, a, b, err, count, style, ph);
    }
}

} // namespace

PixelOp OpFor(int rop, std::uint32_t pen) {
    // Truth table bits of rop - 1: 8 for (pen 1, dest 1), 4 for (1, 0),
    // 2 for (0, 1), 1 for (0, 0). For each pen bit the result is the (x, 0)
    // value, flipped where the (x, 1) value differs from it.
    const unsigned t = static_cast<unsigned>(std::clamp(rop, 1, 16) - 1);
    const std::uint32_t all = 0xFFFFFFFFu;
    const std::uint32_t f11 = (t & 8) ? all : 0, f10 = (t & 4) ? all : 0;
    const std::uint32_t f01 = (t & 2) ? all : 0, f00 = (t & 1) ? all : 0;
    const std::uint32_t keep = (pen & (f11 ^ f10)) | (~pen & (f01 ^ f00));
    const std::uint32_t flip = (pen & f10) | (~pen & f00);
    return PixelOp{keep & 0x00FFFFFFu, (flip & 0x00FFFFFFu) | 0xFF000000u};
}

PixelOp InvertOp() {
    return PixelOp{0x00FFFFFFu, 0xFFFFFFFFu};
}

TRect Fill(const Surface& s, const TRect& r, const PixelOp& op) {
    const TRect c = Intersect(r, TRect{0, 0, s.width, s.height});
    if (IsEmpty(c) || !s.bits) return TRect{};
    const int w = c.Right - c.Left;
    const int h = c.Bottom - c.Top;
    std::uint32_t* row = s.bits + c.Top * s.stride + c.Left;
    if (!op.ReadsDest()) {
        const std::size_t bytes = std::size_t(w) * std::size_t(h) * 4;
        const bool streaming = bytes >= StreamingFillBytes;
        if (w == s.width && s.stride == s.width) {
            FillWords(row, std::size_t(w) * std::size_t(h), op.flip, streaming);
        } else {
            for (int y = 0; y < h; ++y, row += s.stride)
                FillWords(row, std::size_t(w), op.flip, streaming);
        }
        return c;
    }
    for (int y = 0; y < h; ++y, row += s.stride)
        for (int x = 0; x < w; ++x)
            row[x] = op(row[x]);
    return c;
}

void Copy(const Surface& from, const TRect& r, const Surface& dest, TPoint to) {
    TRect c = Intersect(r, TRect{0, 0, from.width, from.height});
    // Where the rectangle lands in dest, clipped there too.
    const i64 dx = i64(to.x) - r.Left, dy = i64(to.y) - r.Top;
    const TRect d =
        Intersect(TRect{static_cast<int>(std::clamp<i64>(c.Left + dx, INT_MIN, INT_MAX)),
                        static_cast<int>(std::clamp<i64>(c.Top + dy, INT_MIN, INT_MAX)),
                        static_cast<int>(std::clamp<i64>(c.Right + dx, INT_MIN, INT_MAX)),
                        static_cast<int>(std::clamp<i64>(c.Bottom + dy, INT_MIN, INT_MAX))},
                  TRect{0, 0, dest.width, dest.height});
    if (IsEmpty(d) || !from.bits || !dest.bits) return;
    c = TRect{static_cast<int>(d.Left - dx), static_cast<int>(d.Top - dy),
              static_cast<int>(d.Right - dx), static_cast<int>(d.Bottom - dy)};
    const std::size_t w = std::size_t(d.Right - d.Left);
    const bool streaming = w * std::size_t(d.Bottom - d.Top) * 4 >= StreamingCopyBytes;
    const std::uint32_t* src = from.bits + c.Top * from.stride + c.Left;
    std::uint32_t* out = dest.bits + d.Top * dest.stride + d.Left;
    for (int y = d.Top; y < d.Bottom; ++y, src += from.stride, out += dest.stride)
        CopyWords(out, src, w, streaming);
#if defined(__SSE2__)
    if (streaming) _mm_sfence();
#endif
}

TRect StraightLine(const Surface& s, TPoint from, TPoint to, const PixelOp& op) {
    const bool across = from.y == to.y;
    if (!across && from.x != to.x) return TRect{};
    const i64 fixed = across ? from.y : from.x;
    if (!s.bits || fixed < 0 || fixed >= (across ? s.height : s.width)) return TRect{};
    // From the start up to, not including, the end, whichever way it runs.
    const i64 start = across ? from.x : from.y;
    const i64 end = across ? to.x : to.y;
    if (start == end) return TRect{};
    const i64 first = start < end ? start : end + 1;
    const i64 last = start < end ? end - 1 : start;
    const i64 lo = std::max<i64>(first, 0);
    const i64 hi = std::min<i64>(last, (across ? s.width : s.height) - 1);
    if (lo > hi) return TRect{};
    if (across) {
        std::uint32_t* p = s.bits + fixed * s.stride + lo;
        const auto count = static_cast<std::size_t>(hi - lo + 1);
        if (!op.ReadsDest()) {
            FillWords(p, count, op.flip, false);
        } else {
            for (std::size_t i = 0; i < count; ++i)
                p[i] = op(p[i]);
        }
        return TRect{static_cast<int>(lo), static_cast<int>(fixed), static_cast<int>(hi + 1),
                     static_cast<int>(fixed + 1)};
    }
    std::uint32_t* p = s.bits + lo * s.stride + fixed;
    if (!op.ReadsDest()) {
        for (i64 y = lo; y <= hi; ++y, p += s.stride)
            *p = op.flip;
    } else {
        for (i64 y = lo; y <= hi; ++y, p += s.stride)
            *p = op(*p);
    }
    return TRect{static_cast<int>(fixed), static_cast<int>(lo), static_cast<int>(fixed + 1),
                 static_cast<int>(hi + 1)};
}

TRect ThinLine(const Surface& s, TPoint from, TPoint to, const LineStyle& style, int& phase) {
    const i64 x0 = from.x, y0 = from.y, x1 = to.x, y1 = to.y;
    const i64 a = x1 >= x0 ? x1 - x0 : x0 - x1;
    const i64 b = y1 >= y0 ? y1 - y0 : y0 - y1;
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    const bool xMajor = a >= b;
    const i64 n = xMajor ? a : b; // pixels of the line, one per step of the major axis
    // Only a patterned line moves the pattern on.
    const int startPhase = phase;
    if (style.period > 0) phase = static_cast<int>((startPhase + n % PhaseCycle) % PhaseCycle);
    if (n == 0 || !s.bits || s.width <= 0 || s.height <= 0) return TRect{};

    // Solid and straight across or down: one run, without the slope's arithmetic.
    if (style.period <= 0 && (a == 0 || b == 0)) return StraightLine(s, from, to, style.ink);

    i64 lo = 0, count = n, xs = x0, ys = y0;
    i64 err = a - b; // the loop's error before its first step
    TRect drawn;
    const bool inside = x0 >= 0 && y0 >= 0 && x0 < s.width && y0 < s.height && x1 >= 0 && y1 >= 0 &&
                        x1 < s.width && y1 < s.height;
    if (inside) {
        // The last pixel is one step short of the end point.
        const i64 A = xMajor ? a : b, B = xMajor ? b : a;
        const i64 k = (2 * (n - 1) * B + A) / (2 * A);
        const i64 xe = xMajor ? x1 - sx : x0 + sx * k;
        const i64 ye = xMajor ? y0 + sy * k : y1 - sy;
        drawn =
            TRect{static_cast<int>(std::min(x0, xe)), static_cast<int>(std::min(y0, ye)),
                  static_cast<int>(std::max(x0, xe) + 1), static_cast<int>(std::max(y0, ye) + 1)};
    } else if (!ClipLine(s, x0, y0, x1, y1, a, b, lo, count, xs, ys, err, drawn)) {
        return TRect{};
    }
    const int ph =
        style.period > 0 ? static_cast<int>((startPhase + lo % style.period) % style.period) : 0;

    std::uint32_t* p = s.bits + ys * s.stride + xs;
    const std::ptrdiff_t stepX = sx;
    const std::ptrdiff_t stepY = sy * s.stride;
    if (xMajor && b == 0 && style.period <= 0 && !style.ink.ReadsDest()) {
        // A solid horizontal run in a mode that does not read the picture.
        FillWords(sx > 0 ? p : p - (count - 1), std::size_t(count), style.ink.flip, false);
    } else if (xMajor) {
        StepLineFor<true>(p, stepX, stepY, a, b, err, count, style, ph);
    } else {
        StepLineFor<false>(p, stepX, stepY, a, b, err, count, style, ph);
    }
    return drawn;
}

} // namespace raster
