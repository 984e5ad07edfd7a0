#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "calc/psychro_state.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "tests/chart/recording_canvas.h"

namespace {

double Ws(double t) {
    return CursorState.SaturationMoisture(t);
}

constexpr TColor Grey = RGB(192, 192, 192);

class LineFamilies : public ::testing::Test {
  protected:
    ChartDrawingTest chart;
    RecordingCanvas& canvas = chart.Canvas;

    void Refit(float tempMin, float tempMax, float humidMin, float humidMax) {
        Chart.TempMin = tempMin;
        Chart.TempMax = tempMax;
        Chart.HumidMin = humidMin;
        Chart.HumidMax = humidMax;
        Chart.ApplyToView();
        canvas.Reset();
    }
    FloatPoint From(size_t i) const { return ToWorld(canvas.Lines.at(i).From); }
    FloatPoint To(size_t i) const { return ToWorld(canvas.Lines.at(i).To); }
};

TEST_F(LineFamilies, DryBulbLinesEveryDegreeWithLabelsAndTicksFrom5To50) {
    canvas.Reset();
    Chart.DrawDryBulbLines(1, 0);
    ASSERT_EQ(canvas.Lines.size(), 51u);
    for (int t = 0; t <= 50; ++t) {
        SCOPED_TRACE(t);
        const bool five = t % 5 == 0;
        EXPECT_NEAR(From(t).x, t, chart.PixelX());
        EXPECT_NEAR(To(t).x, t, chart.PixelX());
        EXPECT_NEAR(From(t).y, five && t > 0 ? -0.25 : 0.0, chart.PixelY());
        EXPECT_NEAR(To(t).y, std::min(Ws(t), 35.0), chart.PixelY());
        EXPECT_EQ(canvas.Lines[t].Pen.Style, five ? psSolid : psDot);
        EXPECT_EQ(canvas.Lines[t].Pen.Color, Grey);
        EXPECT_EQ(canvas.Lines[t].Pen.Width, 1);
    }
    // The caption, then 5, 10, ... 50 centred under their lines; none at 0.
    ASSERT_EQ(canvas.Texts.size(), 11u);
    EXPECT_EQ(canvas.Texts[0].Text, "       DBT(\xB0"
                                    "C)");
    for (int k = 1; k <= 10; ++k) {
        const auto& label = canvas.Texts[k];
        EXPECT_EQ(label.Text, std::to_string(5 * k));
        const float centre = label.At.x + canvas.TextWidth(label.Text.c_str()) * 0.5f;
        EXPECT_NEAR(ToWorld({static_cast<int>(centre), 0}).x, 5 * k, 1.5f * chart.PixelX());
    }
}

TEST_F(LineFamilies, MoistureLinesEvery5WithLabels5To30AndCaption) {
    canvas.Reset();
    Chart.DrawAHLines(1, 0);
    ASSERT_EQ(canvas.Lines.size(), 7u); // 0, 5, ... 30 g/kg
    for (int k = 0; k < 7; ++k) {
        EXPECT_NEAR(From(k).y, 5 * k, chart.PixelY());
        // From the saturation curve (or the left edge) to the label column.
        const double dew = std::max(CursorState.DewPointOf(5 * k), 0.0);
        EXPECT_NEAR(From(k).x, dew, chart.PixelX());
        EXPECT_NEAR(To(k).x, 50.4, chart.PixelX());
    }
    ASSERT_EQ(canvas.Texts.size(), 7u);
    EXPECT_EQ(canvas.Texts[0].Text, " AH");
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(canvas.Texts[k].Text, " " + std::to_string(5 * k));
    // Left edge at the label column, centred on the line.
    const auto& caption = canvas.Texts[0];
    EXPECT_NEAR(ToWorld(caption.At).x, 50.4, chart.PixelX());
    const int middle = caption.At.y + canvas.TextHeight(" AH") / 2;
    EXPECT_NEAR(ToWorld({0, middle}).y, 35.0, 1.5f * chart.PixelY());
}

TEST_F(LineFamilies, EnthalpyLines0To136WithTheirScale) {
    Chart.DrawRHLines(0);
    canvas.Reset();
    Chart.DrawEnthalpyLines(1, 0);
    ASSERT_EQ(canvas.Lines.size(), 69u); // 0, 2, ... 136 kJ/kg
    for (int i = 0; i < 69; ++i) {
        const int h = 2 * i;
        SCOPED_TRACE(h);
        EXPECT_NEAR(From(i).x, std::min(0.999 * h, 50.0), 2 * chart.PixelX());
        EXPECT_EQ(canvas.Lines[i].Pen.Style, h % 10 == 0 ? psSolid : psDot);
    }
    // Numbers 0 to 120 and the caption above the 130 line; no number 130.
    ASSERT_EQ(canvas.Texts.size(), 14u);
    EXPECT_EQ(canvas.FindText("130"), nullptr);
    for (int k = 0; k < 14; ++k) {
        const auto& label = canvas.Texts[k];
        const TPoint b = canvas.Lines[5 * k].To; // the upper end of line 10 k
        const int w = canvas.TextWidth(label.Text.c_str());
        const int th = canvas.TextHeight(label.Text.c_str());
        SCOPED_TRACE(label.Text);
        if (k == 13) {
            EXPECT_EQ(label.Text, "Enthalpy (kJ/kg)");
            EXPECT_NEAR(label.At.x + w / 2.0, b.x, 1.0); // centred above
            EXPECT_NEAR(label.At.y + th, b.y, 1.0);
        } else if (k < 2) {
            EXPECT_EQ(label.Text, std::to_string(10 * k));
            EXPECT_NEAR(label.At.x + w, b.x, 1.0); // beside, centred
            EXPECT_NEAR(label.At.y + th / 2.0, b.y, 1.0);
        } else {
            EXPECT_EQ(label.Text, std::to_string(10 * k));
            EXPECT_NEAR(label.At.x + w, b.x, 1.0); // above
            EXPECT_NEAR(label.At.y + th, b.y, 1.0);
        }
    }
}

// From 2 g/kg the coldest lines lie wholly below the chart: neither they nor
// their numbers are drawn, and the others end at the bottom edge.
TEST_F(LineFamilies, EnthalpyLinesBelowTheChartAreLeftOut) {
    Refit(-20, 50, 2, 37);
    Chart.DrawRHLines(0);
    canvas.Reset();
    Chart.DrawEnthalpyLines(1, 0);
    // -20 kJ/kg ends at 0.4 g/kg, -10 at the chart's left above the edge.
    EXPECT_EQ(canvas.FindText("-20"), nullptr);
    EXPECT_NE(canvas.FindText("-10"), nullptr);
    ASSERT_FALSE(canvas.Lines.empty());
    for (size_t i = 0; i < canvas.Lines.size(); ++i) {
        EXPECT_GE(From(i).y, 2.0f - chart.PixelY()) << i;
        EXPECT_GE(To(i).y, 2.0f - chart.PixelY()) << i;
    }
}

TEST_F(LineFamilies, EnthalpyCaptionIsMissingWhenTheLastLineEndsOnAMultipleOf10) {
    // End = trunc(2.525 x 35 + 41.62) = 130: the lines stop at 128.
    Refit(0, 41.62f, 0, 35);
    Chart.DrawEnthalpyLines(1, 0);
    EXPECT_EQ(canvas.Lines.size(), 65u);
    EXPECT_EQ(canvas.FindText("Enthalpy (kJ/kg)"), nullptr);
    EXPECT_NE(canvas.FindText("120"), nullptr);
}

struct ScaleStepCase {
    const char* name;
    float tempMax, humidMax;
    float expected; // negative: only the sign is known
};

void PrintTo(const ScaleStepCase& c, std::ostream* os) {
    *os << c.name;
}

class EnthalpyScaleStep : public LineFamilies,
                          public ::testing::WithParamInterface<ScaleStepCase> {};

TEST_P(EnthalpyScaleStep, ComesFromTheLastCurveThatReachesTheTop) {
    const ScaleStepCase& c = GetParam();
    Refit(0, c.tempMax, 0, c.humidMax);
    Chart.DrawRHLines(0);
    if (c.expected < 0)
        EXPECT_LT(Chart.EnthalpyScaleStep, 0.0f);
    else
        EXPECT_NEAR(Chart.EnthalpyScaleStep, c.expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnthalpyScaleStep,
    // The saturation curve (its fraction a rounding above 1) meets 35 g/kg
    // between 34 degrees C (34.456 g/kg) and 35 (36.538), at 34.2613: the step
    // is 0.5 x 34.2613 / (35 - 3.7591).
    ::testing::Values(ScaleStepCase{"DefaultChart", 50, 35, 0.54834f},
                      // No curve reaches 100 g/kg below 50 degrees C: the value is kept.
                      ScaleStepCase{"NoCurveReachesTheTop", 50, 100, 0.64f},
                      // The top lies below the saturation moisture at 0 degrees C (3.76):
                      // the saturation curve's crossing is its clipped first point, right of
                      // TempMin, and dy is negative.
                      ScaleStepCase{"TopBelowTheSaturationStart", 50, 2, -1}),
    [](const auto& info) { return std::string(info.param.name); });

struct FirstLineCase {
    const char* name;
    float tempMin;
    int family; // 0 dry bulb, 1 wet bulb
    float firstX;
};

void PrintTo(const FirstLineCase& c, std::ostream* os) {
    *os << c.name;
}

class FirstLine : public LineFamilies, public ::testing::WithParamInterface<FirstLineCase> {};

TEST_P(FirstLine, StartsAtTheTruncatedMinimum) {
    const FirstLineCase& c = GetParam();
    Refit(c.tempMin, 50, 0, 35);
    if (c.family == 0)
        Chart.DrawDryBulbLines(0, 0);
    else
        Chart.DrawWetBulbLines(0);
    ASSERT_FALSE(canvas.Lines.empty());
    EXPECT_NEAR(From(0).x, c.firstX, chart.PixelX());
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstLine,
                         ::testing::Values(FirstLineCase{"WetBulbFromMinus7", -7, 1, -5},
                                           FirstLineCase{"DryBulbFromMinus7", -7, 0, -7},
                                           FirstLineCase{"DryBulbFromMinus7p5", -7.5f, 0, -7},
                                           // Left of the window, drawn there unclipped.
                                           FirstLineCase{"DryBulbFrom2p5", 2.5f, 0, 2},
                                           FirstLineCase{"WetBulbFrom2p5", 2.5f, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ClosingCase {
    const char* name;
    float tempMin, tempMax, humidMax;
    float lastX; // the saturation curve's last point
};

void PrintTo(const ClosingCase& c, std::ostream* os) {
    *os << c.name;
}

class ClosingSegment : public LineFamilies, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingSegment, SaturationCurveBelowTheTopIsClosedStraightToTheTopRightCorner) {
    const ClosingCase& c = GetParam();
    Refit(c.tempMin, c.tempMax, 0, c.humidMax);
    Chart.DrawRHLines(0);
    const size_t last = canvas.Lines.size() - 1;
    EXPECT_NEAR(From(last).x, c.lastX, chart.PixelX());
    EXPECT_NEAR(From(last).y, Ws(c.lastX), chart.PixelY());
    EXPECT_NEAR(To(last).x, c.tempMax, chart.PixelX());
    EXPECT_NEAR(To(last).y, c.humidMax, chart.PixelY());
    EXPECT_EQ(canvas.Lines[last].Pen.Style, psSolid);
    EXPECT_EQ(canvas.Lines[last].Pen.Color, Grey);
    EXPECT_FLOAT_EQ(Chart.EnthalpyScaleStep, 0.64f); // no curve reached the top
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosingSegment,
    // Saturation at 20.5 degrees C is about 15 g/kg.
    ::testing::Values(ClosingCase{"NarrowChart", 0, 20.5f, 35, 20},
                      // 0.1 + 40 x 1.0 summed in single precision still reaches 40.1.
                      ClosingCase{"FractionalRange", 0.1f, 40.1f, 60, 40.1f}),
    [](const auto& info) { return std::string(info.param.name); });

struct VapourCase {
    const char* name;
    float humidMin, humidMax;
    size_t lines;
    float lastY;           // g/kg
    const char* lastLabel; // kPa
};

void PrintTo(const VapourCase& c, std::ostream* os) {
    *os << c.name;
}

class VapourLines : public LineFamilies, public ::testing::WithParamInterface<VapourCase> {};

TEST_P(VapourLines, Every0p4KPaFromTheBottomToTheLabelColumn) {
    const VapourCase& c = GetParam();
    Refit(0, 50, c.humidMin, c.humidMax);
    Chart.DrawVPLines(1, 0);
    ASSERT_EQ(canvas.Lines.size(), c.lines);
    EXPECT_NEAR(From(c.lines - 1).y, c.lastY, chart.PixelY());
    for (size_t i = 0; i < c.lines; ++i) {
        SCOPED_TRACE(i);
        const double y = c.humidMin + 2.5 * i; // 6.25 g/kg per kPa
        EXPECT_NEAR(From(i).y, y, 1.5f * chart.PixelY());
        EXPECT_NEAR(From(i).x, std::max(CursorState.DewPointOf(y), 0.0), chart.PixelX());
        EXPECT_NEAR(To(i).x, 50.4, chart.PixelX());
        EXPECT_EQ(canvas.Lines[i].Pen.Style, psSolid);
    }
    ASSERT_FALSE(canvas.Texts.empty());
    EXPECT_EQ(canvas.Texts.front().Text, "VP");
    EXPECT_EQ(canvas.Texts.back().Text, c.lastLabel);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VapourLines,
    ::testing::Values(VapourCase{"DefaultChart", 0, 35, 14, 32.5f, "5.2"},
                      // Counted from the bottom: 0.48, 0.88, ... kPa.
                      VapourCase{"FromTheBottomNotFromZero", 3, 35, 13, 33, "5.3"},
                      // 24 steps of 0.4 summed in single precision lie just below 9.6.
                      VapourCase{"TopLineJustBelowTheMaximum", 0, 60, 25, 60, "9.6"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineFamilies, HighlightedFormsDrawYellowWithoutLabels) {
    Chart.DrawDryBulbLines(0, 1);
    Chart.DrawVolumeLines(1);
    EXPECT_TRUE(canvas.Texts.empty());
    for (const auto& line : canvas.Lines) {
        EXPECT_EQ(line.Pen.Color, RGB(255, 255, 0));
        EXPECT_EQ(line.Pen.Width, 2);
    }
    // No ticks: the dry-bulb lines start on the axis.
    EXPECT_NEAR(From(5).y, 0, chart.PixelY());
    EXPECT_EQ(canvas.Lines.back().Pen.Style, psDot); // volume lines dotted
}

TEST_F(LineFamilies, MetafileLinesAreDarkerGrey) {
    Draw2D.OutputToMetafile = 1;
    Chart.DrawVolumeLines(0);
    ASSERT_EQ(canvas.Lines.size(), 7u);
    EXPECT_EQ(canvas.Lines[0].Pen.Color, RGB(128, 128, 128));
    // The 0.800 m3/kg line runs from 9.5 degrees C dry air to its saturation point.
    EXPECT_NEAR(From(0).x, 9.5, chart.PixelX());
    EXPECT_NEAR(To(0).x, 6.85, chart.PixelX());
    EXPECT_NEAR(To(0).y, Ws(6.85), chart.PixelY());
}

// Ranges that are not finite or absurdly large (typed as x/0, stored in the
// settings) must not hang the picture or convert out of the int range.
struct HugeRangeCase {
    const char* name;
    float tempMin, tempMax, humidMin, humidMax;
};

void PrintTo(const HugeRangeCase& c, std::ostream* os) {
    *os << c.name;
}

class HugeRanges : public LineFamilies, public ::testing::WithParamInterface<HugeRangeCase> {};

TEST_P(HugeRanges, EveryFamilyStaysBounded) {
    const HugeRangeCase& c = GetParam();
    Refit(c.tempMin, c.tempMax, c.humidMin, c.humidMax);
    for (int variant = 0; variant < 2; ++variant) {
        Chart.ShowVapourPressure = variant;
        Chart.ShowEnthalpy = variant;
        canvas.Reset();
        Chart.Draw();
        // Dry bulb, moisture or vapour pressure, wet bulb or enthalpy at most
        // 1000 lines each, ten relative-humidity curves of at most 1000
        // points and the closing segment, seven volume lines.
        EXPECT_LE(canvas.Lines.size(), 3u * 1000 + 10u * 1000 + 1 + 7);
    }
}

constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, HugeRanges,
    ::testing::Values(HugeRangeCase{"HugeTemperatures", -1e30f, 1e30f, 0, 35},
                      HugeRangeCase{"HugeMoisture", 0, 50, -1e30f, 1e30f},
                      HugeRangeCase{"AllHuge", -1e30f, 1e30f, -1e30f, 1e30f},
                      HugeRangeCase{"Infinite", -Inf, Inf, -Inf, Inf},
                      HugeRangeCase{"InfiniteMaxima", 0, Inf, 0, Inf},
                      HugeRangeCase{"NaN", NaN, NaN, NaN, NaN},
                      // One degree more is no change at all in single precision.
                      HugeRangeCase{"StuckStep", 1e8f, 1.00001e8f, 1e8f, 1.00001e8f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineFamilies, WideSensibleChartIsNotCut) {
    Refit(-150, 100, 0, 300);
    Chart.DrawDryBulbLines(0, 0);
    EXPECT_EQ(canvas.Lines.size(), 251u);
    canvas.Reset();
    Chart.DrawEnthalpyLines(0, 0);
    // h from -150 to 856, below trunc(2.525 x 300 + 100) = 857: 504 lines.
    EXPECT_EQ(canvas.Lines.size(), 504u);
}

} // namespace
