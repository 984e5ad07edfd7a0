#include "draw/geometry.h"

#include <cmath>

namespace {
// pi/2 as the single-precision constant it was stored as.
constexpr double kHalfPi = static_cast<double>(1.5707964f);
constexpr float kLargestFloat = 3.4028235e38f;
} // namespace

double SafeDivide(float a, float b) {
    if (b == 0.0f) return 0.0;
    return static_cast<double>(a) / static_cast<double>(b);
}

int IsNear(float a, float b, float tolerance) {
    return (b - tolerance <= a && a <= b + tolerance) ? 1 : 0;
}

double DistanceToLine(FloatPoint p, FloatPoint a, FloatPoint b) {
    if (IsNear(a.x, b.x, 1.0f)) return std::fabs(static_cast<double>(a.x) - p.x);
    if (IsNear(a.y, b.y, 1.0f)) return std::fabs(static_cast<double>(a.y) - p.y);
    const double m = SafeDivide(b.y - a.y, b.x - a.x);
    const double c = a.y - m * a.x;
    // The two SafeDivide arguments are narrowed to float, as its signature has it.
    return std::fabs(SafeDivide(static_cast<float>(m * p.x - p.y + c),
                                static_cast<float>(std::sqrt(m * m + 1.0))));
}

int IsWithinX(FloatPoint p, FloatPoint a, FloatPoint b, float tolerance) {
    const float lo = a.x < b.x ? a.x : b.x;
    const float hi = a.x < b.x ? b.x : a.x;
    return (lo - tolerance <= p.x && p.x <= hi + tolerance) ? 1 : 0;
}

double Distance(FloatPoint a, FloatPoint b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    // Only large positive differences are capped; the squares below stay
    // finite in double for anything a float can hold.
    if (dx > 1e12f || dy > 1e12f) return kLargestFloat;
    const double d2 = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
    return d2 > 0.0 ? std::sqrt(d2) : 0.0;
}

double AngleOf(FloatPoint a, FloatPoint b) {
    const double dx = static_cast<double>(b.x) - a.x;
    double dy = static_cast<double>(b.y) - a.y;
    if (dx == 0.0) {
        if (dy == 0.0) return 0.0;
        return dy < 0.0 ? -kHalfPi : kHalfPi;
    }
    // A negative zero would turn the leftward direction into -pi.
    if (dy == 0.0) dy = 0.0;
    return std::atan2(dy, dx);
}

FloatPoint RotatePoint(FloatPoint p, FloatPoint centre, float angle) {
    const double c = std::cos(static_cast<double>(angle));
    const double s = std::sin(static_cast<double>(angle));
    const double dx = static_cast<double>(p.x) - centre.x;
    const double dy = static_cast<double>(p.y) - centre.y;
    return FloatPoint(static_cast<float>(centre.x + c * dx - s * dy),
                      static_cast<float>(centre.y + s * dx + c * dy));
}
