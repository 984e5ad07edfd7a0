// The two fixed zone diagrams: the climate classes and the cooling methods.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "chart/highlight_texts.h"
#include "platform/canvas.h"
#include "tests/chart/overlay_fixture.h"

namespace {

constexpr TColor YellowLine = RGB(255, 255, 0);

// ---------------------------------------------------------------- climate

// The vertices of the border that starts at the first segment beginning at
// start and runs on, segment by segment, until it reaches end.
std::vector<FloatPoint> Border(const std::vector<WorldSegment>& segs, FloatPoint start,
                               FloatPoint end, bool (*near)(FloatPoint, FloatPoint)) {
    std::vector<FloatPoint> points;
    size_t i = 0;
    while (i < segs.size() && !near(segs[i].From, start))
        ++i;
    if (i == segs.size()) return points;
    points.push_back(segs[i].From);
    for (; i < segs.size(); ++i) {
        if (!near(segs[i].From, points.back())) break; // the chain is broken
        points.push_back(segs[i].To);
        if (near(segs[i].To, end)) break;
    }
    return points;
}

struct ZoneCase {
    const char* name;
    float pressure;
    // Where each capped border meets its cap: between lo and hi degrees C.
    float coolLo, coolHi;
    float humidLo, humidHi;
};

void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << c.name;
}

class ClimateZones : public OverlayDrawing, public ::testing::WithParamInterface<ZoneCase> {
  protected:
    // The border from (t0, 5) up the curve k x Ws, capped at m, to (t1, m):
    // it rises from the floor, follows the curve below the cap, then the cap.
    void ExpectCappedBorder(float t0, float t1, double k, float m, float lo, float hi) {
        const auto points = Border(Yellow(), FloatPoint(t0, 5), FloatPoint(t1, m), Near);
        ASSERT_GE(points.size(), 3u);
        EXPECT_PRED2(Near, points.back(), FloatPoint(t1, m));
        size_t corner = 0;
        while (corner < points.size() && points[corner].y < m - Tolerance())
            ++corner;
        ASSERT_LT(corner, points.size());
        EXPECT_GE(points[corner].x, lo - Tolerance());
        EXPECT_LE(points[corner].x, hi + Tolerance());
        for (size_t i = 1; i < corner; ++i) {
            const float onCurve = static_cast<float>(k * Ws(points[i].x));
            EXPECT_NEAR(points[i].y, onCurve, 2 * Tolerance()) << points[i];
        }
        for (size_t i = corner; i < points.size(); ++i)
            EXPECT_NEAR(points[i].y, m, Tolerance()) << points[i];
    }
};

TEST_P(ClimateZones, BordersFollowTheCurvesUnderTheirCapsAtEveryPressure) {
    const ZoneCase& c = GetParam();
    ASSERT_EQ(Chart.SetPressure(c.pressure), 1);
    Chart.DrawHighlight(12, 1);
    {
        SCOPED_TRACE("cool and moderate");
        ExpectCappedBorder(15, 27, 0.7, 13, c.coolLo, c.coolHi);
    }
    {
        SCOPED_TRACE("warm and humid");
        ExpectCappedBorder(27, 33, 0.8, 21, c.humidLo, c.humidHi);
    }
    // The straight borders, the same at every pressure.
    EXPECT_TRUE(HasSegment(YellowLine, FloatPoint(27, 13), FloatPoint(43, 13)));
    EXPECT_TRUE(HasSegment(YellowLine, FloatPoint(43, 13), FloatPoint(43, 5)));
    EXPECT_TRUE(HasSegment(YellowLine, FloatPoint(43, 5), FloatPoint(15, 5)));
    EXPECT_TRUE(HasSegment(YellowLine, FloatPoint(33, 21), FloatPoint(33, 5)));
    EXPECT_TRUE(HasSegment(YellowLine, FloatPoint(33, 21), FloatPoint(40, 21)));
    EXPECT_TRUE(HasSegment(YellowLine, FloatPoint(40, 21), FloatPoint(40, 13)));
    const float divider = std::min(static_cast<float>(0.7 * Ws(20)), 13.0f);
    EXPECT_TRUE(HasSegment(YellowLine, FloatPoint(20, 5), FloatPoint(20, divider)));
    for (const WorldSegment& s : Yellow()) {
        EXPECT_EQ(s.Pen.Style, psSolid);
        EXPECT_EQ(s.Pen.Width, 2);
    }
    EXPECT_EQ(Yellow().size(), chart.Canvas.Lines.size());
    EXPECT_EQ(host.Status.back(), HighlightTexts[12]);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pressures, ClimateZones, ::testing::Values(
    // The 70 % curve reaches 13 g/kg between 23 and 24 degrees C, the 80 %
    // curve 21 g/kg between 29 and 30.
    ZoneCase{"Default", 101.365f, 23, 24, 29, 30},
    // Thin air: both curves start above their caps, the borders rise
    // straight from the floor.
    ZoneCase{"Low", 55.0f, 15, 15, 27, 27},
    // Dense air: both curves stay below their caps and the borders end
    // with a rise at 27 and at 33 degrees C.
    ZoneCase{"Highest", 131.365f, 27, 27, 33, 33}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(OverlayDrawing, ClimateClassesAreLabelledInTheirZones) {
    Chart.DrawHighlight(12, 1);
    ExpectLabel("Cool", FloatPoint(17.5f, 7), 6, 6);
    ExpectLabel("Moderate", FloatPoint(23.5f, 9), 6, 6);
    ExpectLabel("Warm", FloatPoint(30, 9), 6, 8);
    ExpectLabel("Dry", FloatPoint(30, 9), 6, 0);
    ExpectLabel("Hot", FloatPoint(38, 9), 6, 8);
    ExpectLabel("Dry", FloatPoint(38, 9), 6, 0);
    ExpectLabel("Warm", FloatPoint(30, 17), 6, 8);
    ExpectLabel("Humid", FloatPoint(30, 17), 6, 0);
    ExpectLabel("Hot", FloatPoint(36.5f, 17), 6, 8);
    ExpectLabel("Humid", FloatPoint(36.5f, 17), 6, 0);
    EXPECT_EQ(chart.Canvas.Texts.size(), 10u);
}

// ---------------------------------------------------------------- cooling

// The end of the wet-bulb line from a (t + 2.4528 w constant) at the dry
// bulb x.
FloatPoint OnWetBulbLine(FloatPoint a, float x) {
    const double bottom = a.x + 2.4528 * a.y;
    return FloatPoint(x, static_cast<float>(a.y * (bottom - x) / (bottom - a.x)));
}

FloatPoint Sat(double k, float t) {
    return FloatPoint(t, static_cast<float>(k * Ws(t)));
}

TEST_F(OverlayDrawing, CoolingBordersAtTheDefaultRangesAreCutWhereThePartsMeet) {
    Chart.DrawHighlight(13, 1);
    const FloatPoint w1 = Sat(0.44, 33.6f);
    const FloatPoint w2 = Sat(0.5, 33.4f);
    EXPECT_TRUE(HasSegment(YellowLine, Sat(1, 25.2f), FloatPoint(29, 0)));
    EXPECT_TRUE(HasSegment(YellowLine, Sat(1, 28.2f), w1));
    EXPECT_TRUE(HasSegment(YellowLine, w1, FloatPoint(42, 0)));
    // Both wet-bulb borders would reach the bottom right of the chart: they
    // end on its right edge.
    EXPECT_TRUE(HasSegment(YellowLine, w1, OnWetBulbLine(w1, 50)));
    EXPECT_TRUE(HasSegment(YellowLine, w2, OnWetBulbLine(w2, 50)));
    // The border from the saturation curve at 29.1 degrees C ends where the
    // wet-bulb line from w2 crosses 36 degrees C.
    EXPECT_TRUE(HasSegment(YellowLine, Sat(1, 29.1f), OnWetBulbLine(w2, 36)));
    // The 50 % curve from 27 degrees C to w2.
    EXPECT_TRUE(HasSegment(YellowLine, Sat(0.5, 27), Sat(0.5, 28)));
    EXPECT_TRUE(HasSegment(YellowLine, Sat(0.5, 33), w2));

    // The leaders, white on the screen's black: two bends and two arrows.
    const auto white = SegmentsIn(clWhite);
    ASSERT_EQ(white.size(), 8u);
    EXPECT_TRUE(HasSegment(clWhite, Sat(0.675, 36.75f), Sat(0.625, 36.75f)));
    EXPECT_TRUE(HasSegment(clWhite, Sat(0.625, 36.75f), Sat(0.65, 32)));
    EXPECT_TRUE(HasSegment(clWhite, Sat(0.225, 44.75f), Sat(0.21, 44.75f)));
    // The second arrow stops at 42.5 degrees C on the wet-bulb line from
    // 46.5 % saturation at 33.6 degrees C.
    EXPECT_TRUE(HasSegment(clWhite, Sat(0.21, 44.75f), OnWetBulbLine(Sat(0.465, 33.6f), 42.5f)));
    for (const WorldSegment& s : white)
        EXPECT_EQ(s.Pen.Width, 1);
    EXPECT_EQ(Yellow().size() + white.size(), chart.Canvas.Lines.size());

    ExpectLabel("Ventilate", Sat(0.65, 29.25f), 6, 6);
    ExpectLabel("Ventilate or", Sat(0.7, 37), 6, 8);
    ExpectLabel("Air-Condition", Sat(0.7, 37), 6, 0);
    ExpectLabel("Air-Condition", Sat(0.45, 40), 6, 6);
    ExpectLabel("Evaporative or", Sat(0.25, 45), 6, 8);
    ExpectLabel("Air-Condition", Sat(0.25, 45), 6, 0);
    ExpectLabel("Evaporative", Sat(0.1, 44), 6, 8);
    ExpectLabel("Ventilate or", Sat(0.2, 33), 6, 8);
    ExpectLabel("Evaporative", Sat(0.2, 33), 6, 0);
    EXPECT_EQ(host.Status.back(), HighlightTexts[13]);
}

TEST_F(OverlayDrawing, CoolingLeadersAreBlackInTheVectorCopyAndBordersStayYellow) {
    Draw2D.OutputToMetafile = 1;
    Chart.DrawHighlight(13, 1);
    EXPECT_TRUE(SegmentsIn(clWhite).empty());
    EXPECT_EQ(SegmentsIn(clBlack).size(), 8u);
    EXPECT_TRUE(HasSegment(clBlack, Sat(0.675, 36.75f), Sat(0.625, 36.75f)));
    EXPECT_TRUE(HasSegment(YellowLine, Sat(1, 25.2f), FloatPoint(29, 0)));
}

// A wet-bulb border that reaches the bottom of a wider chart ends there.
TEST_F(OverlayDrawing, CoolingWetBulbBordersEndOnTheBottomOfAWideChart) {
    Chart.SetRanges(0.0f, 0.0f, 100.0f, 35.0f);
    Chart.DrawHighlight(13, 1);
    const FloatPoint w1 = Sat(0.44, 33.6f);
    const FloatPoint w2 = Sat(0.5, 33.4f);
    EXPECT_TRUE(HasSegment(YellowLine, w1, FloatPoint(w1.x + 2.4528f * w1.y, 0)));
    EXPECT_TRUE(HasSegment(YellowLine, w2, FloatPoint(w2.x + 2.4528f * w2.y, 0)));
}

// ---------------------------------------------------------------- no clipping

TEST_F(OverlayDrawing, DiagramsKeepTheirPlacesBeyondANarrowView) {
    Chart.SetRanges(20.0f, 8.0f, 30.0f, 15.0f);
    Chart.DrawHighlight(12, 1);
    EXPECT_TRUE(HasSegment(YellowLine, FloatPoint(43, 5), FloatPoint(15, 5)));
    ExpectLabel("Cool", FloatPoint(17.5f, 7), 6, 6);
    chart.Canvas.Reset();
    Chart.DrawHighlight(13, 1);
    EXPECT_TRUE(HasSegment(YellowLine, Sat(1, 25.2f), FloatPoint(29, 0)));
    ExpectLabel("Evaporative", Sat(0.1, 44), 6, 8);
}

} // namespace
