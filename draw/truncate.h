#pragma once

#include <cmath>

// Float to int as the surface hands coordinates to the canvas: truncated
// toward zero. Values beyond the int range saturate and NaN gives 0, so a
// point far outside the window cannot make the conversion undefined.
inline int TruncToInt(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

// A zero that is negative prints as "-0.0"; a truncation of a small negative
// quotient (trunc(-0.4) is -0) gives one. Every other value passes unchanged.
inline float WithoutNegativeZero(float v) {
    return v == 0.0f ? 0.0f : v;
}
