#pragma once

// Plane geometry on single-precision points. Scalar results are computed and
// returned in double precision; callers narrow them where they keep them.

// A chart point (world units) or a device point (pixels); passed by value.
struct FloatPoint {
    float x;
    float y;

    constexpr FloatPoint() : x(0.0f), y(0.0f) {}
    constexpr FloatPoint(float px, float py) : x(px), y(py) {}
};

// a / b, or 0 when b is 0 (the line distance relies on this for vertical slopes).
double SafeDivide(float a, float b);

// 1 when b - tolerance <= a <= b + tolerance (inclusive), else 0.
int IsNear(float a, float b, float tolerance);

// Distance of p from the infinite line through a and b. Ends within one unit
// of each other horizontally (or vertically) make the line count as vertical
// (horizontal), so that it is measured along one axis only; the chart passes
// device pixels.
double DistanceToLine(FloatPoint p, FloatPoint a, FloatPoint b);

// 1 when p.x lies within the x-span of a and b widened by tolerance; y plays no part.
int IsWithinX(FloatPoint p, FloatPoint a, FloatPoint b, float tolerance);

// Distance of a and b; a positive difference above 1e12 gives the largest float.
double Distance(FloatPoint a, FloatPoint b);

// Direction of b seen from a, radians in (-pi, pi]; 0 from a point to itself.
double AngleOf(FloatPoint a, FloatPoint b);

// p turned about centre by angle radians, counter-clockwise when y points up.
FloatPoint RotatePoint(FloatPoint p, FloatPoint centre, float angle);
