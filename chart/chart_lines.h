#pragma once

#include "draw/geometry.h"

// Shared by the chart's drawing files: the pen scheme of the property lines
// and the one guard that keeps every family's loop short.

// The property-line pen: grey width 1 (192 grey on the black screen, 128 in
// the white clipboard metafile), or with highlight the overlay's yellow of
// width 2; solid or dotted. Raster operation and background mode are kept.
void SetLinePen(int highlight, int solid);

// The guard against hangs. A chart range may be typed as a formula (x/0 is
// +infinity) or read from the settings, so a family may be asked to draw
// from -1e30 to 1e30 degrees. Every family loop of whole numbers therefore
// runs over a count taken from here: the number of values first, first +
// step, ... up to last inclusive, but at most PsychChartClass::MaxFamilySteps,
// and 0 when the range is empty or not finite. Any readable chart has far
// fewer lines than that limit, so it is drawn exactly as before.
//
// The loops whose value is a single-precision sum (the curve points, the
// moisture and vapour-pressure lines) keep their own end test and take only
// the limit: the float sum can fall a rounding short of the exact value, so
// the exact count would drop the last point or line (0.1 + 40 x 1.0 in single
// precision lies at or below 40.1, 0 + 24 x 0.4 below 0.16 x 60).
int FamilyStepCount(double first, double last, double step);

// A chart value truncated toward zero to a whole number for a family's loop,
// saturating at +-WholeLimit (NaN gives 0), so that no conversion is
// undefined and a few steps of arithmetic on the result cannot overflow.
constexpr int WholeLimit = 1000000;
int ChartWhole(double v);

// One relative-humidity curve f x Ws(t) for t = tempMin, tempMin + 1, ...
// while t <= tempMax (at most MaxFamilySteps points), drawn in the current
// pen from previous: the first point only starts it unless it lies above the
// top of the world window, where a point is replaced by the crossing of its
// segment with the top edge and the curve ends. What lies below the bottom
// edge is not drawn.
struct RHCurveEnd {
    FloatPoint Last; // the curve's last point, the next curve's start
    int ReachedTop;  // 1 when the curve ended at the top edge
    float TopX;      // x of that crossing
};
RHCurveEnd TraceRHCurve(float fraction, FloatPoint previous, float tempMin, float tempMax);
