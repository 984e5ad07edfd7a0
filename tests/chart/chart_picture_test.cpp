#include <gtest/gtest.h>

#include <QImage>
#include <cstddef>
#include <ostream>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "calc/comfort.h"
#include "calc/psychro_state.h"
#include "chart/chart_host.h"
#include "chart/psych_chart.h"
#include "climate/weather_file.h"
#include "draw/draw2d.h"
#include "draw/truncate.h"
#include "platform/canvas.h"
#include "tests/chart/recording_canvas.h"

namespace {

// Supplies the climate title and ignores the other notifications, so drawing needs no window. The
// chart puts "Climate: " before the title itself.
class TitleHost : public ChartHost {
  public:
    std::string Title = "Hourly Data Points";
    void SetStatusText(const char*) override {}
    void ShowCursorData(PsychChartClass*, const PsychroState&) override {}
    void ShowRelativeData(PsychChartClass*, const PsychroState&, const PsychroState&) override {}
    void ShowNodeData(PsychChartClass*, int, float, float) override {}
    std::string ClimateDisplayTitle() override { return Title; }
};

struct TitleLine {
    std::string text;
    int size;
    bool bold;
};

// The chart settings for one picture and the title lines they must produce, from top to bottom.
struct TitleCase {
    const char* name;
    int showComfort;
    int climateDisplay;
    // Stands for whether a climate is loaded: 0 gives the "no climate data" line, 5 the location
    // line.
    int freqRows;
    int metafile;
    std::vector<TitleLine> lines; // in metafile output followed by the readout block
};

void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << c.name;
}

class TitleBlock : public ::testing::TestWithParam<TitleCase> {
  protected:
    ChartDrawingTest chart;
    TitleHost host;
    ChartHost* previousHost = nullptr;
    // Copied when the fixture is constructed, before the test body overwrites the globals.
    ClimateRecord savedClimate = CurrentClimate;
    ComfortConditions savedComfort = ComfortData;

    void SetUp() override { previousHost = SetChartHost(&host); }
    // Runs before the fixture's members are destroyed, so the chart is not left pointing at a host
    // that no longer exists.
    void TearDown() override {
        SetChartHost(previousHost);
        CurrentClimate = savedClimate;
        ComfortData = savedComfort;
    }
};

// The title block is what is drawn at the canvas's device positions after
// the chart: every text from the title line on.
std::vector<RecordingCanvas::TextRecord> TitleTexts(const RecordingCanvas& canvas) {
    std::vector<RecordingCanvas::TextRecord> out;
    // Stays set once the title is found, so later texts are taken whatever they say. Without a
    // title the result is empty and the callers' size checks fail.
    bool started = false;
    for (const auto& t : canvas.Texts) {
        if (t.Text == "Psychrometric Chart") started = true;
        if (started) out.push_back(t);
    }
    return out;
}

TEST_P(TitleBlock, ShowsItsLinesInTheirFontsAndLeavesEightPointsRegular) {
    const TitleCase& c = GetParam();
    Chart.ShowComfort = c.showComfort;
    Chart.ClimateDisplay = c.climateDisplay;
    // Just the row count is set, without a grid; that is enough for the title block to show the
    // location.
    Chart.FreqRows = c.freqRows;
    // Days count from 0 at 1 January: 31 is 1 February, and 31 + 27 = 58 is 28 February.
    Chart.FromDay = 31;
    Chart.ToDay = 58;
    Draw2D.OutputToMetafile = c.metafile;
    ComfortData.Clo = 1.0f;
    ComfortData.Met = 1.5f;
    ComfortData.Vel = 0.5f;
    ComfortData.Mrt = 25.9f; // truncated, not rounded
    // Texts of the longest kind, 31 characters each: the location line is 75.
    std::memset(&CurrentClimate, 0, sizeof CurrentClimate);
    // The full line is "Location: " with 10 characters, 31 for the name, 3 for the dash with its
    // spaces and 31 for the place: 75.
    std::strcpy(CurrentClimate.Name, "Glenmorrow Agricultural Station");
    std::strcpy(CurrentClimate.Place, "Eastern Ranges, Inland District");

    Chart.Draw();
    // Completed after Draw, because drawing is what fills the readout lines in TextLines.
    std::vector<TitleLine> expected = c.lines;
    if (c.metafile)
        for (int i = 0; i < Chart.TextLineCount; ++i)
            expected.push_back({Chart.TextLines[i], 8, false});
    const auto texts = TitleTexts(chart.Canvas);
    // Stops here on a mismatch, since the loop indexes both lists by the same count.
    ASSERT_EQ(texts.size(), expected.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts[i].Text, expected[i].text);
        EXPECT_EQ(texts[i].Font.Size, expected[i].size);
        EXPECT_EQ(texts[i].Font.Bold, expected[i].bold);
        // Device y grows downwards, so each line must lie strictly below the one before; the first
        // has none before it and passes as 1 > 0.
        EXPECT_GT(i == 0 ? 1 : texts[i].At.y, i == 0 ? 0 : texts[i - 1].At.y);
    }
    EXPECT_EQ(chart.Canvas.Font.Size, 8);
    EXPECT_FALSE(chart.Canvas.Font.Bold);
}

const TitleLine Title{"Psychrometric Chart", 18, true};
// The start pressure of 101.365 appears as 101.36, not 101.37.
const TitleLine Pressure{"Barometric Pressure: 101.36 kPa", 8, false};

// The degree sign is written as the escape \xB0 and the literal is split after it: C is a
// hexadecimal digit and would otherwise be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleBlock,
    ::testing::Values(
        TitleCase{"Plain", 0, 0, 0, 0, {Title, Pressure}},
        TitleCase{"Comfort",
                  1,
                  0,
                  0,
                  0,
                  {Title,
                   {"Human Comfort (ISO 7730-1993)", 14, true},
                   {"CLO: 1.0, MET: 1.5, Wind: 0.5m/s, MRT: 25\xB0"
                    "C",
                    8, false},
                   Pressure}},
        // The comfort subtitle wins over a climate display.
        TitleCase{"ComfortAndClimate",
                  1,
                  2,
                  5,
                  0,
                  {Title,
                   {"Human Comfort (ISO 7730-1993)", 14, true},
                   {"CLO: 1.0, MET: 1.5, Wind: 0.5m/s, MRT: 25\xB0"
                    "C",
                    8, false},
                   Pressure}},
        TitleCase{"ClimateWithoutData",
                  0,
                  2,
                  0,
                  0,
                  {Title,
                   {"Climate: Hourly Data Points", 14, true},
                   {"[No climate data currently loaded]", 8, false},
                   {"Range: 1st February to 28th February", 8, false},
                   Pressure}},
        TitleCase{"ClimateLocationUncut",
                  0,
                  1,
                  5,
                  0,
                  {Title,
                   {"Climate: Hourly Data Points", 14, true},
                   {"Location: Glenmorrow Agricultural Station - Eastern Ranges, Inland District",
                    8, false},
                   {"Range: 1st February to 28th February", 8, false},
                   Pressure}},
        // Monthly displays cover the whole year: no range line.
        TitleCase{"MonthlyClimate",
                  0,
                  3,
                  5,
                  0,
                  {Title,
                   {"Climate: Hourly Data Points", 14, true},
                   {"Location: Glenmorrow Agricultural Station - Eastern Ranges, Inland District",
                    8, false},
                   Pressure}},
        // The readout block is printed only into the clipboard copy.
        TitleCase{"MetafileWithReadout", 0, 0, 0, 1, {Title, Pressure}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChartPicture, TitleBlockStandsAtTheTopLeftInTextUnits) {
    ChartDrawingTest chart;
    Chart.Draw();
    const auto texts = TitleTexts(chart.Canvas);
    // With no comfort or climate display the block is the title and the pressure line.
    ASSERT_EQ(texts.size(), 2u);
    // Measured in the 8-point font the canvas holds before the picture.
    TCanvas probe;
    probe.Font.Name = "Arial";
    probe.Font.Size = 8;
    const int width8 = probe.TextWidth("X");
    const int height8 = probe.TextHeight("X");
    probe.Font.Size = 18;
    // The title is bold, so its height has to be measured in bold too.
    probe.Font.Bold = true;
    const int height18 = probe.TextHeight("X");
    EXPECT_EQ(texts[0].At.x, width8);
    EXPECT_EQ(texts[0].At.y, static_cast<int>(0.5f * height8));
    // The next line one 18-point height lower.
    EXPECT_EQ(texts[1].At.x, width8);
    EXPECT_EQ(texts[1].At.y, static_cast<int>(0.5f * height8 + height18));

    // In the clipboard copy the readout follows, a further 1.5 lines down.
    chart.Canvas.Reset();
    Draw2D.OutputToMetafile = 1;
    Chart.Draw();
    const auto copy = TitleTexts(chart.Canvas);
    ASSERT_GT(copy.size(), 2u);
    EXPECT_EQ(copy[2].Text, Chart.TextLines[0]);
    // Half a line above the title, the title's height, the pressure line, then the gap. The sum is
    // cut to whole pixels once, at the end: with heights of 15 and 30 it is 7.5 + 30 + 15 + 22.5 =
    // 75, while cutting each term would give 74.
    EXPECT_EQ(copy[2].At.y, static_cast<int>(0.5f * height8 + height18 + height8 + 1.5f * height8));
}

TEST(ChartPicture, MakesTheRequestedOverlayCurrentAndDrawsEveryFamily) {
    ChartDrawingTest chart;
    // The request takes effect when the picture is drawn; Highlight holds the overlay in force.
    Chart.HighlightRequest = 4;
    Chart.Draw();
    EXPECT_EQ(Chart.Highlight, 4);
    // Dry bulb 51, RH curves, moisture 7, wet bulb, volume 7: white text on
    // a black background, transparent.
    EXPECT_GT(chart.Canvas.Lines.size(), 200u);
    EXPECT_EQ(chart.Canvas.Font.Color, clWhite);
    EXPECT_EQ(chart.Canvas.GetBkColor(), clBlack);
    EXPECT_EQ(chart.Canvas.GetBkMode(), TRANSPARENT);
    EXPECT_NE(chart.Canvas.FindText(" AH"), nullptr);
    EXPECT_EQ(chart.Canvas.FindText("VP"), nullptr);
    EXPECT_EQ(chart.Canvas.FindText("Enthalpy (kJ/kg)"), nullptr);

    chart.Canvas.Reset();
    // The vapour pressure label replaces the moisture one, so " AH", found in the first picture,
    // must now be absent.
    Chart.ShowVapourPressure = 1;
    Chart.ShowEnthalpy = 1;
    Draw2D.OutputToMetafile = 1;
    Chart.Draw();
    EXPECT_NE(chart.Canvas.FindText("VP"), nullptr);
    EXPECT_NE(chart.Canvas.FindText("Enthalpy (kJ/kg)"), nullptr);
    EXPECT_EQ(chart.Canvas.FindText(" AH"), nullptr);
    // Metafile output reverses the screen's colours to black on white.
    EXPECT_EQ(chart.Canvas.Font.Color, clBlack);
    EXPECT_EQ(chart.Canvas.GetBkColor(), clWhite);
}

TEST(ChartPicture, OutlineIsTheSaturationCurveAndTheChartEdgesOnly) {
    ChartDrawingTest chart;
    Draw2D.OutputToMetafile = 1; // the outline's pen is the same in every output
    Chart.DrawOutline();
    EXPECT_TRUE(chart.Canvas.Texts.empty());
    const auto& lines = chart.Canvas.Lines;
    // Saturation from 0 to 34 degrees C, its crossing with the top, the four
    // edges; then only the cursor's red.
    ASSERT_GT(lines.size(), 35u + 4u);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].Pen.Color, i < 39 ? RGB(192, 192, 192) : RGB(255, 0, 0)) << i;
        if (i < 39) {
            EXPECT_EQ(lines[i].Pen.Style, psSolid);
        }
    }
    const FloatPoint corner = ToWorld(lines[35].To);
    EXPECT_NEAR(corner.x, 50, chart.PixelX());
    EXPECT_NEAR(corner.y, 35, chart.PixelY());
    // The last edge returns to where the saturation curve began, which closes the outline.
    const FloatPoint end = ToWorld(lines[38].To);
    EXPECT_NEAR(end.x, 0, chart.PixelX());
    EXPECT_NEAR(end.y, CursorState.SaturationMoisture(0), chart.PixelY());
    // The outline alone must not fill the readout.
    EXPECT_EQ(Chart.TextLineCount, 0);
}

// Saturated air colder than about -10 degrees C holds less than 2 g/kg: the
// outline then enters through the bottom edge and its left edge has no length.
TEST(ChartPicture, OutlineOfAChartFrom2GramsStaysAboveItsBottomEdge) {
    ChartDrawingTest chart;
    Chart.SetRanges(-20.0f, 2.0f, 50.0f, 37.0f);
    chart.Canvas.Reset();
    Chart.DrawOutline();
    ASSERT_GT(chart.Canvas.Lines.size(), 4u);
    for (size_t i = 0; i < chart.Canvas.Lines.size(); ++i) {
        EXPECT_GE(ToWorld(chart.Canvas.Lines[i].From).y, 2.0f - chart.PixelY()) << i;
        EXPECT_GE(ToWorld(chart.Canvas.Lines[i].To).y, 2.0f - chart.PixelY()) << i;
    }
}

// Below the bottom edge of the chart stand only the axis labels, whatever
// the moisture minimum: a chart from 2 g/kg shows there exactly what one
// from 0 g/kg shows, the shading and every family of lines ending at the edge.
struct BottomEdgeCase {
    const char* name;
    float tempMin;
    int enthalpy;    // enthalpy lines in place of the wet-bulb lines
    int vapour;      // vapour-pressure lines in place of the moisture lines
    int showComfort; // the comfort shading
    int frequencies; // the frequency shading, every cell of its grid filled
    int metafile;    // the colours of the copies and the printed page
};

void PrintTo(const BottomEdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class BottomEdge : public ::testing::TestWithParam<BottomEdgeCase> {
  protected:
    ComfortConditions savedComfort = ComfortData;
    void TearDown() override {
        ComfortData = savedComfort;
        Draw2D = Draw2DClass();
        InitChartUnit();
    }

    // The part of the picture below the bottom edge, between the chart's
    // left and right edges, of a chart of the case with the moisture range
    // given. Both ranges below span 35 g/kg, so the two pictures share
    // their scale and the rows under the edge.
    static QImage BelowTheChart(const BottomEdgeCase& c, float humidMin, float humidMax) {
        QImage image(900, 700, QImage::Format_RGB32);
        image.fill(c.metafile ? Qt::white : Qt::black);
        TCanvas canvas(&image);
        canvas.Font.Name = "Arial";
        canvas.Font.Size = 8;
        InitChartUnit();
        Draw2D = Draw2DClass();
        Draw2D.Canvas = &canvas;
        Draw2D.Width = image.width();
        Draw2D.Height = image.height();
        Draw2D.OutputToMetafile = c.metafile;
        Chart.SetRanges(c.tempMin, humidMin, 50.0f, humidMax);
        Chart.ShowEnthalpy = c.enthalpy;
        Chart.ShowVapourPressure = c.vapour;
        Chart.ShowComfort = c.showComfort;
        if (c.frequencies) {
            const auto rows = static_cast<std::size_t>(50.0f - c.tempMin);
            const std::size_t cells = rows * PsychChartClass::FreqColumns;
            Chart.FreqRows = static_cast<int>(rows);
            Chart.FreqGrid.assign(cells, 1.0f);
            Chart.FreqMax = 1.0f;
            Chart.ClimateDisplay = 1;
        }
        Chart.Draw();
        canvas.Flush();

        FloatPoint left;
        FloatPoint right;
        Draw2D.WorldToDevice(left, FloatPoint(c.tempMin, humidMin));
        Draw2D.WorldToDevice(right, FloatPoint(50.0f, humidMin));
        const int edge = TruncToInt(left.y);
        return image.copy(TruncToInt(left.x), edge + 1,
                          TruncToInt(right.x) - TruncToInt(left.x) + 1, image.height() - edge - 1);
    }
};

TEST_P(BottomEdge, OnlyTheAxisLabelsStandBelowTheChart) {
    const BottomEdgeCase& c = GetParam();
    const QImage fromZero = BelowTheChart(c, 0.0f, 35.0f);
    const QImage fromTwo = BelowTheChart(c, 2.0f, 37.0f);
    ASSERT_EQ(fromTwo.size(), fromZero.size());
    ASSERT_GT(fromZero.height(), 10);
    int differing = 0;
    int firstX = -1;
    int firstY = -1;
    for (int y = 0; y < fromZero.height(); ++y)
        for (int x = 0; x < fromZero.width(); ++x)
            if (fromTwo.pixel(x, y) != fromZero.pixel(x, y)) {
                if (differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
    EXPECT_EQ(differing, 0) << "first at " << firstX << ", " << firstY << " below the edge";
}

INSTANTIATE_TEST_SUITE_P(ChartPicture, BottomEdge,
                         ::testing::Values(
                             // The drier relative-humidity curves start below 2 g/kg.
                             BottomEdgeCase{"RelativeHumidityCurves", 0.0f, 0, 0, 0, 0, 0},
                             BottomEdgeCase{"EnthalpyLines", 0.0f, 1, 0, 0, 0, 0},
                             BottomEdgeCase{"VapourPressureLines", 0.0f, 0, 1, 0, 0, 0},
                             // Below about -10 degrees C saturated air holds less than 2 g/kg:
                             // the dry-bulb, wet-bulb and saturation lines meet the edge too.
                             BottomEdgeCase{"ColdChart", -20.0f, 0, 0, 0, 0, 0},
                             BottomEdgeCase{"ColdChartWithEnthalpyLines", -20.0f, 1, 0, 0, 0, 0},
                             BottomEdgeCase{"ComfortShading", -20.0f, 0, 0, 1, 0, 0},
                             BottomEdgeCase{"FrequencyShading", -20.0f, 0, 0, 0, 1, 0},
                             BottomEdgeCase{"CopyOfTheShadedChart", -20.0f, 1, 0, 1, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });
// The widest chart each pressure allows, with every teaching overlay about a
// cursor near its warm end (far enough in for the overlays' own diagrams,
// which reach 12 degrees right of the cursor, to stay on the chart). Right of
// the chart's highest dry bulb only the moisture (or vapour-pressure) lines
// run on, level, to their labels, with the top edge of the chart; nothing
// follows the saturation moisture content past the boiling point, where it
// turns negative.
class WidestChartPicture : public ::testing::TestWithParam<float> {
  protected:
    ChartDrawingTest chart;
};

TEST_P(WidestChartPicture, DrawsNothingPastTheBoilingPoint) {
    Chart.SetPressure(GetParam());
    Chart.SetRanges(0, 0, 200, 35);
    FloatPoint edge;
    Draw2D.WorldToDevice(edge, FloatPoint(Chart.TempMax, 0));
    FloatPoint bottom;
    Draw2D.WorldToDevice(bottom, FloatPoint(0, Chart.HumidMin));
    for (int overlay = 0; overlay <= 13; ++overlay) {
        SCOPED_TRACE(testing::Message() << "overlay " << overlay);
        Chart.CursorPoint = FloatPoint(Chart.TempMax - 13, 0.5f * Chart.HumidMax);
        Chart.SetHighlight(overlay);
        chart.Canvas.Reset();
        Chart.Draw();
        for (const RecordingCanvas::LineRecord& l : chart.Canvas.Lines) {
            if (std::max(l.From.x, l.To.x) > edge.x + 1) {
                EXPECT_EQ(l.From.y, l.To.y) << "(" << l.From.x << ", " << l.From.y << ") to ("
                                            << l.To.x << ", " << l.To.y << ")";
            }
            // Nothing runs below the chart's foot, where moisture is negative
            // (the dry-bulb ticks reach a few pixels down).
            EXPECT_LE(std::max(l.From.y, l.To.y), bottom.y + 8);
        }
        for (const RecordingCanvas::TextRecord& t : chart.Canvas.Texts) {
            EXPECT_EQ(t.Text.find("nan"), std::string::npos) << t.Text;
            EXPECT_EQ(t.Text.find("inf"), std::string::npos) << t.Text;
            // No negative figure: the chart starts at 0 degrees C and 0 g/kg.
            for (std::size_t i = t.Text.find('-'); i != std::string::npos;
                 i = t.Text.find('-', i + 1))
                EXPECT_FALSE(i + 1 < t.Text.size() &&
                             std::isdigit(static_cast<unsigned char>(t.Text[i + 1])))
                    << t.Text;
        }
        Chart.SetHighlight(0);
    }
}

INSTANTIATE_TEST_SUITE_P(Pressures, WidestChartPicture,
                         ::testing::Values(51.365f, 60.0f, 80.0f, 101.365f, 131.365f));

} // namespace
