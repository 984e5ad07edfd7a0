/*
 * Checks the plane geometry helpers against results worked out by hand. The scalar helpers share
 * one table whose rows carry a lambda, so functions with different parameters run through the same
 * loop; rotation has its own table of points. Rows share no state, and a tolerance of 0.0 asks for
 * the exact value where the others leave room for rounding.
 */
#include "draw/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A yes/no result becomes 1.0 or 0.0 through the double return type, so predicates fit the same
// table as distances and angles.
struct ScalarCase {
    const char* name;
    std::function<double()> compute;
    double expected;
    double tolerance;
};

TEST(Geometry, ScalarResults) {
    const ScalarCase cases[] = {
        {"SafeDivide by zero", [] { return SafeDivide(1, 0); }, 0.0, 0.0},
        {"SafeDivide 1/4", [] { return SafeDivide(1, 4); }, 0.25, 0.0},
        {"IsNear on the bound", [] { return IsNear(5, 4, 1); }, 1.0, 0.0},
        {"IsNear beyond", [] { return IsNear(5.5f, 4, 1); }, 0.0, 0.0},
        {"IsNear below", [] { return IsNear(3, 4, 1); }, 1.0, 0.0},
        {"leaning line counts as vertical",
         [] {
             // An x difference of 0.5 is small enough to drop the slope: the result is |3 - 0| = 3
             // exactly, where the sloped line would give about 2.8.
             return DistanceToLine({3, 4}, {0, 0}, {0.5f, 10});
         },
         3.0, 0.0},
        {"diagonal line",
         [] {
             return DistanceToLine({0, 5}, {0, 0}, {10, 10});
         },
         5 / std::sqrt(2.0), 1e-6},
        {"nearly flat line counts as horizontal",
         [] {
             // The same rule for y: |7 - 2| = 5, not the 4.8 or so to the sloped line.
             return DistanceToLine({4, 7}, {0, 2}, {10, 2.5f});
         },
         5.0, 0.0},
        {"IsWithinX inside the tolerance",
         [] {
             // Only x counts: y 99 is far off the segment, yet 11 still lies within 0 - 1 to 10 +
             // 1.
             return IsWithinX({11, 99}, {0, 0}, {10, 10}, 1);
         },
         1.0, 0.0},
        {"IsWithinX beyond",
         [] {
             return IsWithinX({12, 99}, {0, 0}, {10, 10}, 1);
         },
         0.0, 0.0},
        {"IsWithinX left side",
         [] {
             // The ends may come in either order; -1 is on the bound and counts as inside.
             return IsWithinX({-1, 0}, {10, 10}, {0, 0}, 1);
         },
         1.0, 0.0},
        {"Distance 3-4-5",
         [] {
             return Distance({0, 0}, {3, 4});
         },
         5.0, 0.0},
        {"Distance caps a huge positive difference",
         [] {
             // The sign of second minus first matters: +2e12 gives the largest float, while the
             // swapped points of the next row give the plain distance.
             return Distance({0, 0}, {2e12f, 0});
         },
         3.4028235e38, 1e31},
        {"Distance leaves a huge negative difference",
         [] {
             return Distance({2e12f, 0}, {0, 0});
         },
         2e12, 1e6},
        {"Distance of a point to itself",
         [] {
             return Distance({7, 7}, {7, 7});
         },
         0.0, 0.0},
        {"AngleOf straight down",
         [] {
             return AngleOf({0, 0}, {0, -1});
         },
         -kPi / 2, 1e-6},
        {"AngleOf straight up",
         [] {
             return AngleOf({2, 2}, {2, 5});
         },
         kPi / 2, 1e-6},
        {"AngleOf a point to itself",
         [] {
             return AngleOf({3, 3}, {3, 3});
         },
         0.0, 0.0},
        {"AngleOf to the left",
         [] {
             return AngleOf({0, 0}, {-1, 0});
         },
         kPi, 1e-12},
        {"AngleOf to the left at negative zero",
         [] {
             // atan2 tells the two zeros apart and would give -pi for a y of -0.0; the result must
             // be +pi for both.
             return AngleOf({0, 0}, {-1, -0.0f});
         },
         kPi, 1e-12},
        {"AngleOf diagonal",
         [] {
             return AngleOf({1, 1}, {2, 2});
         },
         kPi / 4, 1e-12},
    };
    for (const ScalarCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.compute(), c.expected, c.tolerance);
    }
}

TEST(Geometry, RotatePoint) {
    struct Case {
        FloatPoint p, centre;
        float angle;
        FloatPoint expected;
    };
    // Positive angles turn from +x towards +y: (1, 0) by pi / 2 gives (0, 1).
    const Case cases[] = {
        {{1, 0}, {0, 0}, static_cast<float>(kPi / 2), {0, 1}},
        {{3, 2}, {2, 2}, static_cast<float>(kPi), {1, 2}},
        {{5, 5}, {5, 5}, 1.0f, {5, 5}},
        {{2, 1}, {1, 1}, static_cast<float>(-kPi / 2), {1, 0}},
    };
    for (const Case& c : cases) {
        const FloatPoint r = RotatePoint(c.p, c.centre, c.angle);
        // The cosine of pi / 2 rounded to float is about -4e-8, not 0, hence the tolerance.
        EXPECT_NEAR(r.x, c.expected.x, 1e-6);
        EXPECT_NEAR(r.y, c.expected.y, 1e-6);
    }
}

} // namespace
