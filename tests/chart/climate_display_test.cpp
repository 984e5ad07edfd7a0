// The climate displays as drawn: which cells are shaded and in which green,
// which hours become crosses, where the monthly points lie, the pens, and
// where the displays stand in the picture's order.

#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "calc/psychro_state.h"
#include "chart/psych_chart.h"
#include "climate/weather_file.h"
#include "draw/draw2d.h"
#include "draw/truncate.h"
#include "platform/canvas.h"
#include "platform/color.h"
#include "tests/chart/recording_canvas.h"

namespace {

TPoint DevicePixel(FloatPoint world) {
    FloatPoint d;
    Draw2D.WorldToDevice(d, world);
    return TPoint{TruncToInt(d.x), TruncToInt(d.y)};
}

bool operator==(TPoint a, TPoint b) {
    return a.x == b.x && a.y == b.y;
}

float Moisture(double dryBulb, double humidity) {
    return static_cast<float>(CursorState.MoistureFromRH(dryBulb, humidity));
}

// A fresh chart on a recording canvas, with CurrentClimate put back after
// each test and a frequency grid of the view's rows that the test fills.
class ClimateDisplay : public ::testing::Test {
  protected:
    ChartDrawingTest chart;
    std::unique_ptr<ClimateRecord> saved = std::make_unique<ClimateRecord>(CurrentClimate);

    void SetUp() override {
        std::memset(&CurrentClimate, 0, sizeof CurrentClimate);
        Chart.FreqRows = 50;
        Chart.FreqGrid.assign(50 * PsychChartClass::FreqColumns, 0.0f);
        Chart.FreqMax = 1.0f;
    }
    void TearDown() override { CurrentClimate = *saved; }

    static float& Cell(int row, int column) {
        return Chart.FreqGrid[row * PsychChartClass::FreqColumns + column];
    }
    // Every hour of the day at one dry bulb and humidity.
    static void SetDay(int day, double dryBulb, int humidity) {
        for (int hour = 0; hour < ClimateHours; ++hour) {
            CurrentClimate.Hourly[day][hour][0] = static_cast<std::int16_t>(dryBulb * 10.0);
            CurrentClimate.Hourly[day][hour][1] = static_cast<std::int16_t>(humidity);
        }
    }
    // The centres of the crosses drawn, in drawing order: each cross is a
    // horizontal arm and then a vertical one.
    std::vector<TPoint> CrossCentres() const {
        std::vector<TPoint> centres;
        for (const auto& line : chart.Canvas.Lines)
            if (line.From.y == line.To.y) centres.push_back({line.From.x + 3, line.From.y});
        return centres;
    }
};

TEST(ColourBlend, MixesEachByteOnItsOwn) {
    struct Case {
        TColor a, b;
        float fraction;
        TColor expected;
    };
    const Case cases[] = {
        {RGB(0, 34, 0), RGB(136, 255, 136), 0.5f, RGB(68, 144, 68)},
        {RGB(0, 34, 0), RGB(136, 255, 136), 1.0f, RGB(136, 255, 136)},
        // Truncated, not rounded: 34 + 221 x 0.01 = 36.21.
        {RGB(0, 34, 0), RGB(136, 255, 136), 0.01f, RGB(1, 36, 1)},
        // A falling byte beside a rising one.
        {RGB(255, 0, 10), RGB(0, 255, 20), 0.5f, RGB(127, 127, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        EXPECT_EQ(static_cast<TColor>(
                      ColourBlend(static_cast<int>(c.a), static_cast<int>(c.b), c.fraction)),
                  c.expected);
    }
}

TEST_F(ClimateDisplay, DrawsNothingBeforeAClimateWasAnalysed) {
    for (int display = 1; display <= 4; ++display) {
        SCOPED_TRACE(display);
        Chart.ClimateDisplay = display;
        Cell(10, 10) = 1.0f;
        SetDay(0, 20.0, 50);

        Chart.FreqRows = 0;
        chart.Canvas.Reset();
        Chart.DrawClimate();
        EXPECT_TRUE(chart.Canvas.Lines.empty());
        EXPECT_TRUE(chart.Canvas.Fills.empty());
        EXPECT_TRUE(chart.Canvas.Texts.empty());

        // Rows without their cells (a grid released at exit) count as no
        // climate too.
        std::vector<float> grid;
        grid.swap(Chart.FreqGrid);
        Chart.FreqRows = 50;
        Chart.DrawClimate();
        EXPECT_TRUE(chart.Canvas.Lines.empty());
        EXPECT_TRUE(chart.Canvas.Fills.empty());
        grid.swap(Chart.FreqGrid);
    }
}

TEST_F(ClimateDisplay, ShadesTheFilledCellsFromDarkToLightGreen) {
    Chart.ClimateDisplay = 1;
    Chart.FreqMax = 0.4f;
    Cell(20, 10) = 0.4f; // the largest: full light green
    Cell(5, 0) = 0.2f;   // half of it
    Cell(30, 19) = 0.0f; // empty: not filled
    // 45 degrees C at 60 % lies above 35 g/kg: the band is wholly cut off.
    ASSERT_GT(Moisture(45.0, 60.0), Chart.HumidMax);
    Cell(45, 12) = 0.3f;
    Chart.DrawClimate();

    // Row by row from the coldest.
    ASSERT_EQ(chart.Canvas.Fills.size(), 2u);
    EXPECT_EQ(chart.Canvas.Fills[0].Brush.Color, RGB(68, 144, 68));
    EXPECT_EQ(chart.Canvas.Fills[0].Rect.Bottom, DevicePixel(FloatPoint(5.0f, 0.0f)).y);
    const auto& full = chart.Canvas.Fills[1];
    EXPECT_EQ(full.Brush.Color, RGB(136, 255, 136));
    EXPECT_EQ(full.Brush.Style, bsSolid);
    // Between (x0, upper edge) and (x1, lower edge), both taken at x0.
    const TPoint topLeft = DevicePixel(FloatPoint(20.0f, Moisture(20.0, 55.0)));
    const TPoint bottomRight = DevicePixel(FloatPoint(21.0f, Moisture(20.0, 50.0)));
    EXPECT_EQ(full.Rect.Left, topLeft.x);
    EXPECT_EQ(full.Rect.Top, topLeft.y);
    EXPECT_EQ(full.Rect.Right, bottomRight.x);
    EXPECT_EQ(full.Rect.Bottom, bottomRight.y);

    // The brush is left clear.
    EXPECT_EQ(chart.Canvas.Brush.Color, clBlack);
    EXPECT_EQ(chart.Canvas.Brush.Style, bsClear);
}

TEST_F(ClimateDisplay, CutsTheTopBandAtTheChartsTopAndLeavesAnEmptyMaximumAsItIs) {
    Chart.ClimateDisplay = 1;
    // At 38 degrees C saturation lies above 35 g/kg; 80..85 % crosses the top.
    const float lower = Moisture(38.0, 80.0);
    ASSERT_LT(lower, Chart.HumidMax);
    ASSERT_GT(Moisture(38.0, 85.0), Chart.HumidMax);
    Cell(38, 16) = 0.5f;
    // An analysis that counted no hour leaves FreqMax 0; the display shades
    // by 1 and keeps the analysis' result.
    Chart.FreqMax = 0.0f;
    Chart.DrawClimate();

    EXPECT_EQ(Chart.FreqMax, 0.0f);
    ASSERT_EQ(chart.Canvas.Fills.size(), 1u);
    EXPECT_EQ(chart.Canvas.Fills[0].Rect.Top, DevicePixel(FloatPoint(38.0f, Chart.HumidMax)).y);
    EXPECT_EQ(chart.Canvas.Fills[0].Brush.Color, RGB(68, 144, 68));
}

// From 8 g/kg: at 20 degrees C the band 45..50 % lies wholly below the
// chart, and 50..55 % crosses its bottom and starts there.
TEST_F(ClimateDisplay, CutsTheBottomBandAtTheChartsBottom) {
    Chart.HumidMin = 8.0f;
    Chart.ApplyToView();
    Chart.ClimateDisplay = 1;
    ASSERT_LT(Moisture(20.0, 50.0), Chart.HumidMin);
    ASSERT_GT(Moisture(20.0, 55.0), Chart.HumidMin);
    Cell(20, 9) = 1.0f;
    Cell(20, 10) = 1.0f;
    chart.Canvas.Reset();
    Chart.DrawClimate();

    ASSERT_EQ(chart.Canvas.Fills.size(), 1u);
    EXPECT_EQ(chart.Canvas.Fills[0].Rect.Top,
              DevicePixel(FloatPoint(20.0f, Moisture(20.0, 55.0))).y);
    EXPECT_EQ(chart.Canvas.Fills[0].Rect.Bottom, DevicePixel(FloatPoint(20.0f, 8.0f)).y);
}

struct DayRangeCase {
    const char* name;
    int fromDay;
    int toDay;
    std::vector<int> days; // drawn, in order
};
void PrintTo(const DayRangeCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<int> Days(int first, int last) {
    std::vector<int> d;
    for (int i = first; i <= last; ++i)
        d.push_back(i);
    return d;
}
std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class HourlyPoints : public ClimateDisplay, public ::testing::WithParamInterface<DayRangeCase> {};

TEST_P(HourlyPoints, CrossEveryHourOfTheRangeInOrder) {
    const DayRangeCase& c = GetParam();
    // Each day at its own dry bulb (day d at d / 10 degrees C), each hour at
    // its own humidity, so every cross tells its day and hour.
    for (int day = 0; day < ClimateDays; ++day)
        for (int hour = 0; hour < ClimateHours; ++hour) {
            CurrentClimate.Hourly[day][hour][0] = static_cast<std::int16_t>(day);
            CurrentClimate.Hourly[day][hour][1] = static_cast<std::int16_t>(10 + 3 * hour);
        }
    Chart.ClimateDisplay = 2;
    Chart.FromDay = c.fromDay;
    Chart.ToDay = c.toDay;
    Chart.DrawClimate();

    std::vector<TPoint> expected;
    for (int day : c.days)
        for (int hour = 0; hour < ClimateHours; ++hour) {
            const double t = day * 0.1;
            expected.push_back(
                DevicePixel(FloatPoint(static_cast<float>(t), Moisture(t, 10.0 + 3.0 * hour))));
        }
    const std::vector<TPoint> drawn = CrossCentres();
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
        ASSERT_TRUE(drawn[i] == expected[i]) << "cross " << i;
}

INSTANTIATE_TEST_SUITE_P(ClimateDisplay, HourlyPoints,
                         ::testing::Values(DayRangeCase{"WrapsPastTheYearsEnd", 300, 59,
                                                        Join(Days(300, 364), Days(0, 59))},
                                           DayRangeCase{"OneDay", 31, 31, {31}},
                                           DayRangeCase{"StartADayAfterTheEndIsEmpty", 32, 31, {}},
                                           DayRangeCase{"LastDayIntoTheFirst", 364, 0, {364, 0}},
                                           DayRangeCase{"WholeYear", 0, 364, Days(0, 364)},
                                           // A day field beyond the year (a damaged chart file)
                                           // can never be reached: one year is drawn, then it ends.
                                           DayRangeCase{"EndBeyondTheYearStopsAfterAYear", 10, 500,
                                                        Join(Days(10, 364), Days(0, 9))}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClimateDisplay, PointsAndLoopsTakeBlackPensOverTheComfortShading) {
    struct Case {
        int display;
        int showComfort;
        TColor colour;
        int width;
    };
    SetDay(0, 20.0, 50);
    for (const Case c :
         {Case{2, 0, RGB(0, 128, 0), 1}, Case{2, 1, clBlack, 1}, Case{3, 0, RGB(0, 128, 0), 2},
          Case{3, 1, clBlack, 1}, Case{4, 0, RGB(0, 128, 0), 2}, Case{4, 1, clBlack, 1}}) {
        SCOPED_TRACE(testing::Message() << "display " << c.display << " comfort " << c.showComfort);
        Chart.ClimateDisplay = c.display;
        Chart.ShowComfort = c.showComfort;
        Chart.FromDay = 0;
        Chart.ToDay = 0;
        chart.Canvas.Reset();
        Chart.DrawClimate();
        ASSERT_FALSE(chart.Canvas.Lines.empty());
        for (const auto& line : chart.Canvas.Lines) {
            EXPECT_EQ(line.Pen.Color, c.colour);
            EXPECT_EQ(line.Pen.Width, c.width);
            EXPECT_EQ(line.Pen.Style, psSolid);
        }
    }
}

// A year at 10 degrees C and 50 %, each day with one hour at the opposite
// extreme (which the display passes over) and with one odd hour on 1
// February and on 31 December, which shifts its own month's average only.
struct MonthlyCase {
    const char* name;
    int display;
    double opposite; // hour 12 of every day
    double odd;      // hour 5 of day 31, hour 7 of day 364
    double february; // the month's dry bulb: 27 ordinary days and 1 February
    double december; // 30 ordinary days and 31 December
};
void PrintTo(const MonthlyCase& c, std::ostream* os) {
    *os << c.name;
}

class MonthlyLoops : public ClimateDisplay, public ::testing::WithParamInterface<MonthlyCase> {};

TEST_P(MonthlyLoops, AverageTheDailyExtremesOfEachCalendarMonth) {
    const MonthlyCase& c = GetParam();
    for (int day = 0; day < ClimateDays; ++day) {
        SetDay(day, 10.0, 50);
        CurrentClimate.Hourly[day][12][0] = static_cast<std::int16_t>(c.opposite * 10.0);
    }
    CurrentClimate.Hourly[31][5][0] = static_cast<std::int16_t>(c.odd * 10.0);
    CurrentClimate.Hourly[364][7][0] = static_cast<std::int16_t>(c.odd * 10.0);
    // The day range does not matter: the loops cover the whole year.
    Chart.FromDay = 100;
    Chart.ToDay = 100;
    Chart.ClimateDisplay = c.display;
    Chart.DrawClimate();

    // Every hour has the same humidity, so a day's extreme moisture content
    // is that of its extreme dry bulb. Sums and counts in single precision.
    const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::vector<FloatPoint> months;
    for (int m = 0; m < 12; ++m) {
        FloatPoint sum;
        for (int d = 0; d < lengths[m]; ++d) {
            const bool odd = (m == 1 && d == 0) || (m == 11 && d == 30);
            const double t = odd ? c.odd : 10.0;
            sum.x += static_cast<float>(t);
            sum.y += Moisture(t, 50.0);
        }
        months.push_back(FloatPoint(sum.x / lengths[m], sum.y / lengths[m]));
    }
    EXPECT_FLOAT_EQ(months[1].x, static_cast<float>(c.february));
    EXPECT_FLOAT_EQ(months[11].x, static_cast<float>(c.december));

    // One letter and one segment per month, December's back to January.
    const auto& lines = chart.Canvas.Lines;
    const auto& texts = chart.Canvas.Texts;
    ASSERT_EQ(lines.size(), 12u);
    ASSERT_EQ(texts.size(), 12u);
    const char letters[] = "JFMAMJJASOND";
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(texts[m].Text, std::string(1, letters[m]));
        EXPECT_TRUE(lines[m].From == DevicePixel(months[m]));
        EXPECT_TRUE(lines[m].To == DevicePixel(months[(m + 1) % 12]));
        // Centred on the point, a quarter of its height below it.
        FloatPoint d;
        Draw2D.WorldToDevice(d, months[m]);
        const std::string letter(1, letters[m]);
        EXPECT_EQ(texts[m].At.x, TruncToInt(d.x - 0.5f * Draw2D.TextWidthOf(letter.c_str())));
        EXPECT_EQ(texts[m].At.y, TruncToInt(d.y + 0.25f * Draw2D.TextHeightOf("J")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    ClimateDisplay, MonthlyLoops,
    ::testing::Values(
        // (27 x 10 + 38) / 28 = 11; (30 x 10 + 38) / 31.
        MonthlyCase{"MaximaOfTheDays", 3, 0.0, 38.0, 11.0, 338.0 / 31.0},
        // "Avg. Monthly Min": the days' lowest values. (27 x 10 - 4) / 28 = 9.5.
        MonthlyCase{"MinimaOfTheDays", 4, 20.0, -4.0, 9.5, 296.0 / 31.0}),
    [](const auto& info) { return std::string(info.param.name); });

// What the user sees: the shading lies under the chart's lines.
TEST(ClimatePicture, ShadingLiesUnderTheLinesOfTheChart) {
    QImage image(1000, 800, QImage::Format_RGB32);
    image.fill(Qt::black);
    TCanvas canvas(&image);
    InitChartUnit();
    Draw2D = Draw2DClass();
    Draw2D.Canvas = &canvas;
    Draw2D.Width = image.width();
    Draw2D.Height = image.height();
    canvas.Font.Name = "Arial";
    canvas.Font.Size = 8;
    Chart.ApplyToView();
    Chart.FreqRows = 50;
    Chart.FreqGrid.assign(50 * PsychChartClass::FreqColumns, 0.0f);
    Chart.FreqMax = 1.0f;
    // 25..26 degrees C, 40..45 %: the 25 degree line runs along its left edge.
    Chart.FreqGrid[25 * PsychChartClass::FreqColumns + 8] = 1.0f;
    Chart.ClimateDisplay = 1;
    Chart.Draw();
    canvas.Flush();

    // The cell is green but for the lines over it; the dry-bulb line along
    // its left edge is grey all the way.
    const TPoint topLeft = DevicePixel(FloatPoint(25.0f, Moisture(25.0, 45.0)));
    const TPoint bottomRight = DevicePixel(FloatPoint(26.0f, Moisture(25.0, 40.0)));
    int green = 0;
    int pixels = 0;
    for (int y = topLeft.y + 1; y < bottomRight.y - 1; ++y) {
        EXPECT_EQ(canvas.Pixel(topLeft.x, y), RGB(192, 192, 192)) << y;
        for (int x = topLeft.x + 1; x < bottomRight.x; ++x, ++pixels)
            if (canvas.Pixel(x, y) == RGB(136, 255, 136)) ++green;
    }
    ASSERT_GT(pixels, 100);
    EXPECT_GT(green, pixels * 3 / 4);

    Draw2D = Draw2DClass();
    InitChartUnit();
}

} // namespace
