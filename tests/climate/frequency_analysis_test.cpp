/*
 * Checks how a year of hourly weather becomes a grid of shares, with rows of whole degrees and
 * columns of 5 % humidity. A test fills a climate record, sets the temperature span of the view,
 * runs AnalyseClimate and reads the result back from the global Chart. The view must be set before
 * the analysis, because the number of rows and the place of row 0 come from it. Chart and Draw2D
 * are shared by the whole program, so the fixture resets the one and restores the other around
 * each test.
 */
#include "climate/frequency_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_host.h"
#include "chart/psych_chart.h"
#include "climate/record/weather_file.h"
#include "draw/draw2d.h"
#include "platform/testing.h"

namespace {

constexpr int Columns = PsychChartClass::FreqColumns;

// Takes the place of the chart host for as long as it lives and keeps the status texts in the
// order they arrive; the other callbacks do nothing.
class StatusRecorder final : public ChartHost {
  public:
    // SetChartHost hands back the host it replaces, which the destructor puts back. Texts is
    // declared before previous_, so it already exists when this object is registered.
    StatusRecorder() : previous_(SetChartHost(this)) {}
    ~StatusRecorder() override { SetChartHost(previous_); }
    void SetStatusText(const char* text) override { Texts.emplace_back(text); }
    void ShowCursorData(PsychChartClass*, const PsychroState&) override {}
    void ShowRelativeData(PsychChartClass*, const PsychroState&, const PsychroState&) override {}
    void ShowNodeData(PsychChartClass*, int, float, float) override {}
    std::string ClimateDisplayTitle() override { return std::string(); }

    std::vector<std::string> Texts;

  private:
    ChartHost* previous_;
};

// Every hour of the year at one dry bulb (tenths of °C) and humidity (%).
std::unique_ptr<ClimateRecord> UniformClimate(int dryBulbTenths, int humidity) {
    auto record = std::make_unique<ClimateRecord>();
    for (auto& day : record->Hourly)
        for (auto& hour : day) {
            // Temperatures are stored in tenths and humidity in whole percent: 205 and 50 mean
            // 20.5 °C and 50 %.
            hour[0] = static_cast<std::int16_t>(dryBulbTenths);
            hour[1] = static_cast<std::int16_t>(humidity);
        }
    return record;
}

// The two recorders are members, so they are in place before SetUp runs and stay until after
// TearDown.
class FrequencyAnalysisTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Many tests leave FromDay and ToDay alone and rely on the range in force after this call
        // holding at least one day.
        InitChartUnit();
        savedMin = Draw2D.WorldMin;
        savedMax = Draw2D.WorldMax;
        SetView(0.0f, 50.0f);
    }
    void TearDown() override {
        InitChartUnit();
        Draw2D.WorldMin = savedMin;
        Draw2D.WorldMax = savedMax;
    }

    static void SetView(float tempMin, float tempMax) {
        // Only the temperature span differs between tests; the vertical limits are the same in all
        // of them.
        Draw2D.WorldMin = FloatPoint(tempMin, 0.0f);
        Draw2D.WorldMax = FloatPoint(tempMax, 30.0f);
    }
    // The grid is stored row by row, so the cell for 30 °C and 90 % in a view from 0 °C is at 30 *
    // Columns + 18. Nothing is checked here: the grid must exist and the row must be below
    // FreqRows.
    static float Cell(int row, int column) { return Chart.FreqGrid[row * Columns + column]; }
    // Returns a copy, so a grid taken before a second analysis can be compared with the one after
    // it.
    static std::vector<float> Grid() {
        return std::vector<float>(Chart.FreqGrid, Chart.FreqGrid + Chart.FreqRows * Columns);
    }
    static int CellsAbove0() {
        int count = 0;
        for (float cell : Grid())
            count += cell > 0.0f;
        return count;
    }

    FloatPoint savedMin, savedMax;
    MessageRecorder messages;
    StatusRecorder status;
};

TEST_F(FrequencyAnalysisTest, RowsAreTheWholeDegreesOfTheViewFromItsLeftEdge) {
    struct Case {
        float tempMin, tempMax;
        int dryBulbTenths;
        int rows;
        int expectedRow; // -1: outside the rows, not counted
    };
    // The row is the distance from the left edge, cut to whole degrees. With the edge at -10.5, a
    // reading of 39.0 lies 49.5 above it and falls into row 49, while 40.0 lies 50.5 above it and
    // is past the 50 rows.
    const Case cases[] = {
        {0.0f, 50.0f, 0, 50, 0},
        {0.0f, 50.0f, 250, 50, 25},
        {0.0f, 50.0f, 499, 50, 49},
        {0.0f, 50.0f, 500, 50, -1}, // WorldMin + rows lies above the last row
        {0.0f, 50.0f, -5, 50, 0},   // less than a degree below truncates into row 0
        {0.0f, 50.0f, -10, 50, -1},
        {0.0f, 50.0f, -52, 50, -1},
        {-10.5f, 40.0f, -100, 50, 0}, // span 50.5: the broken degree is dropped
        {-10.5f, 40.0f, 0, 50, 10},
        {-10.5f, 40.0f, 390, 50, 49},
        {-10.5f, 40.0f, 400, 50, -1},
        {0.0f, 30.9f, 299, 30, 29},
        {0.0f, 30.9f, 300, 30, -1},
        {0.5f, 50.5f, 20, 50, 1}, // 2.0 °C lies 1.5 above the edge
        {-5.0f, -4.0f, -50, 1, 0},
    };
    auto record = std::make_unique<ClimateRecord>();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.tempMin << ".." << c.tempMax << " at " << c.dryBulbTenths);
        record = UniformClimate(c.dryBulbTenths, 50);
        SetView(c.tempMin, c.tempMax);
        ASSERT_EQ(AnalyseClimate(*record), 1);
        ASSERT_EQ(Chart.FreqRows, c.rows);
        if (c.expectedRow < 0) {
            // The maximum must be 0 here, not the 1 that a new grid starts with.
            EXPECT_EQ(CellsAbove0(), 0);
            EXPECT_EQ(Chart.FreqMax, 0.0f);
        } else {
            // All hours share one reading, so one cell holds the whole share; 50 % divided by 5
            // gives column 10.
            EXPECT_EQ(Cell(c.expectedRow, 10), 1.0f);
            EXPECT_EQ(CellsAbove0(), 1);
            EXPECT_EQ(Chart.FreqMax, 1.0f);
        }
    }
}

TEST_F(FrequencyAnalysisTest, ColumnsAreFivePercentBandsWithOneHundredInTheLast) {
    // The band is humidity divided by 5, held within the first and last column: 94 gives 18, while
    // 100 would give 20 and is put into 19.
    const std::pair<int, int> cases[] = {
        // humidity %, column
        {0, 0},   {4, 0},    {5, 1},  {50, 10}, {94, 18},  {95, 19},
        {99, 19}, {100, 19}, {-3, 0}, {-40, 0}, {101, 19}, {250, 19}, // beyond 0..100: edge bands
    };
    for (const auto& [humidity, column] : cases) {
        SCOPED_TRACE(humidity);
        auto record = UniformClimate(200, humidity);
        ASSERT_EQ(AnalyseClimate(*record), 1);
        EXPECT_EQ(Cell(20, column), 1.0f);
        EXPECT_EQ(CellsAbove0(), 1);
        EXPECT_EQ(Chart.FreqMax, 1.0f);
    }
    // Every whole multiple of 5 % opens its own band.
    for (int k = 0; k < Columns; ++k) {
        auto record = UniformClimate(200, 5 * k);
        ASSERT_EQ(AnalyseClimate(*record), 1);
        EXPECT_EQ(Cell(20, k), 1.0f) << 5 * k;
    }
}

TEST_F(FrequencyAnalysisTest, CountsEveryHourOfTheYear) {
    auto record = UniformClimate(200, 50);
    record->Hourly[364][23][0] = 300; // the very last hour stands apart
    record->Hourly[364][23][1] = 90;
    Chart.FromDay = 0;
    Chart.ToDay = 364;
    ASSERT_EQ(AnalyseClimate(*record), 1);
    // 365 days of 24 hours make 8760; the single hour at 30 °C and 90 % is one of them.
    EXPECT_FLOAT_EQ(Cell(30, 18), 1.0f / 8760.0f);
    EXPECT_FLOAT_EQ(Cell(20, 10), 8759.0f / 8760.0f);
    // Compared exactly, since the maximum has to be the value of a cell and not a separately
    // rounded one.
    EXPECT_EQ(Chart.FreqMax, Cell(20, 10));
    EXPECT_EQ(CellsAbove0(), 2);
}

// Day d lies at d °C, so row d of a 0..365 °C view shows whether the day was
// counted.
TEST_F(FrequencyAnalysisTest, CountsTheDayRangeWithItsWrapIntoJanuary) {
    struct Case {
        int fromDay, toDay;
        std::vector<std::pair<int, int>> counted; // inclusive spans of days
    };
    const Case cases[] = {
        {0, 364, {{0, 364}}},
        {334, 30, {{334, 364}, {0, 30}}}, // December and January, 62 days
        {300, 59, {{300, 364}, {0, 59}}},
        {364, 0, {{364, 364}, {0, 0}}},
        {10, 10, {{10, 10}}},
        {0, 0, {{0, 0}}},
        {364, 364, {{364, 364}}},
        {31, 30, {}}, // ToDay + 1 = FromDay: no day at all
        {0, -1, {}},
        {1, 0, {}},
    };
    auto record = std::make_unique<ClimateRecord>();
    for (int day = 0; day < ClimateDays; ++day)
        for (int hour = 0; hour < ClimateHours; ++hour) {
            // Day 364 gives 3640 tenths, which still fits the 16-bit field.
            record->Hourly[day][hour][0] = static_cast<std::int16_t>(day * 10);
            record->Hourly[day][hour][1] = 50;
        }
    SetView(0.0f, 365.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fromDay << ".." << c.toDay);
        std::vector<bool> expected(ClimateDays, false);
        int days = 0;
        for (const auto& [first, last] : c.counted)
            for (int day = first; day <= last; ++day, ++days)
                expected[day] = true;
        Chart.FromDay = c.fromDay;
        Chart.ToDay = c.toDay;
        ASSERT_EQ(AnalyseClimate(*record), 1);
        ASSERT_EQ(Chart.FreqRows, 365);
        for (int day = 0; day < ClimateDays; ++day) {
            // Every day brings 24 hours, so each counted day holds an equal share: 1/62 for the
            // range 334 to 30, which has 31 days on either side of the new year.
            if (expected[day])
                ASSERT_FLOAT_EQ(Cell(day, 10), 1.0f / days) << day;
            else
                ASSERT_EQ(Cell(day, 10), 0.0f) << day;
        }
        // Catches hours that land in any other column, which the loop above does not look at.
        EXPECT_EQ(CellsAbove0(), days);
        if (days == 0)
            EXPECT_EQ(Chart.FreqMax, 0.0f);
        else
            EXPECT_FLOAT_EQ(Chart.FreqMax, 1.0f / days);
    }
}

// Day fields outside 0..364 cannot come from the climate panel, but must not
// hang the program: the analysis counts at most one year.
TEST_F(FrequencyAnalysisTest, ADayRangeOutsideTheYearEndsAfterOneYear) {
    // As all hours are alike, a share of 1 shows that the analysis ends and divides by the hours
    // it counted, but not which days those were.
    const auto record = UniformClimate(205, 50);
    const std::pair<int, int> ranges[] = {{0, 365}, {0, 1000}, {400, 999}, {-5, -7}};
    for (const auto& [from, to] : ranges) {
        SCOPED_TRACE(::testing::Message() << from << ".." << to);
        Chart.FromDay = from;
        Chart.ToDay = to;
        ASSERT_EQ(AnalyseClimate(*record), 1);
        EXPECT_FLOAT_EQ(Cell(20, 10), 1.0f);
    }
}

TEST_F(FrequencyAnalysisTest, SharesSumToOneAndTheMaximumIsTheLargestCell) {
    auto record = std::make_unique<ClimateRecord>();
    for (int day = 0; day < ClimateDays; ++day)
        for (int hour = 0; hour < ClimateHours; ++hour) {
            // Over the year these readings run from -5.0 to 54.9 °C, past both ends of the 0 to 50
            // view. For the shares to sum to 1, hours in the day range that miss the rows must be
            // left out of the divisor too.
            record->Hourly[day][hour][0] =
                static_cast<std::int16_t>(-50 + (day * 7 + hour * 13) % 600);
            record->Hourly[day][hour][1] = static_cast<std::int16_t>((day * 3 + hour * 11) % 101);
        }
    ASSERT_EQ(AnalyseClimate(*record), 1);
    double sum = 0.0;
    float largest = 0.0f;
    for (float cell : Grid()) {
        sum += cell;
        largest = std::max(largest, cell);
    }
    // The tolerance allows for the rounding of the many float shares added up.
    EXPECT_NEAR(sum, 1.0, 1e-5);
    EXPECT_EQ(Chart.FreqMax, largest);
}

TEST_F(FrequencyAnalysisTest, ShowsProgressInTheStatusBarAndClearsIt) {
    auto record = UniformClimate(200, 50);
    ASSERT_EQ(AnalyseClimate(*record), 1);
    EXPECT_EQ(status.Texts,
              (std::vector<std::string>{"Analysing climate data - please wait...", ""}));
    EXPECT_TRUE(messages.Calls.empty());
}

TEST_F(FrequencyAnalysisTest, TwoAnalysesInARowGiveTheSameGrid) {
    auto record = std::make_unique<ClimateRecord>();
    for (int day = 0; day < ClimateDays; ++day)
        for (int hour = 0; hour < ClimateHours; ++hour) {
            record->Hourly[day][hour][0] = static_cast<std::int16_t>((day * 31 + hour * 17) % 450);
            record->Hourly[day][hour][1] = static_cast<std::int16_t>((day + hour * 5) % 101);
        }
    // This range wraps over the new year: days 200 to 364, then 0 to 100.
    Chart.FromDay = 200;
    Chart.ToDay = 100;
    ASSERT_EQ(AnalyseClimate(*record), 1);
    const std::vector<float> first = Grid();
    const float firstMax = Chart.FreqMax;
    ASSERT_EQ(AnalyseClimate(*record), 1);
    // Exact equality: counts left over from the first run would change the shares.
    EXPECT_EQ(Grid(), first);
    EXPECT_EQ(Chart.FreqMax, firstMax);
}

TEST_F(FrequencyAnalysisTest, AViewTooNarrowOrTooWideGetsNoGrid) {
    // A span of 0.8 has no whole degree and 30 to 10 is negative. Converting 1e30 or NaN to an int
    // is undefined in C++, so such spans must be refused as well.
    const float spans[][2] = {
        {0.0f, 0.8f},   {20.0f, 20.0f},
        {30.0f, 10.0f}, {-10000.0f, 1.0f}, // one row beyond the limit
        {-1e7f, 50.0f}, {-1e8f, 50.0f},
        {0.0f, 1e30f},  {0.0f, std::numeric_limits<float>::quiet_NaN()},
    };
    auto record = UniformClimate(200, 50);
    for (const auto& span : spans) {
        SCOPED_TRACE(::testing::Message() << span[0] << ".." << span[1]);
        SetView(0.0f, 50.0f);
        // Starting from a valid grid shows that a refusal also drops the old one, so no stale
        // result remains beside the new view.
        ASSERT_EQ(AnalyseClimate(*record), 1); // a grid exists before
        ASSERT_NE(Chart.FreqGrid, nullptr);
        messages.Calls.clear();
        status.Texts.clear();

        SetView(span[0], span[1]);
        EXPECT_EQ(AnalyseClimate(*record), 0);
        ASSERT_EQ(messages.Calls.size(), 1u);
        EXPECT_EQ(messages.Calls[0].Text,
                  "Insufficient memory - could not allocate frequency array.");
        EXPECT_EQ(messages.Calls[0].Caption, "HYGRODESK: Memory Error");
        EXPECT_EQ(messages.Calls[0].Flags, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(Chart.FreqGrid, nullptr);
        EXPECT_EQ(Chart.FreqRows, 0);
        EXPECT_EQ(Chart.FreqMax, 1.0f);
        // The refusal comes before the progress text, so there is nothing to clear from the status
        // bar.
        EXPECT_TRUE(status.Texts.empty());
    }
}

TEST_F(FrequencyAnalysisTest, TheWidestViewStillAnalysedCountsItsTopRow) {
    auto record = UniformClimate(495, 50);
    SetView(-9950.0f, 50.9f); // 10000.9: the broken degree is dropped
    ASSERT_EQ(AnalyseClimate(*record), 1);
    ASSERT_EQ(Chart.FreqRows, FrequencyRowLimit);
    // 49.5 lies 9999.5 above the left edge, which is row 9999, the last one allowed.
    EXPECT_EQ(Cell(FrequencyRowLimit - 1, 10), 1.0f);
    EXPECT_TRUE(messages.Calls.empty());
}

TEST_F(FrequencyAnalysisTest, AllocationGivesAZeroedGridAndResetsTheMaximum) {
    auto record = UniformClimate(200, 50);
    // A range without days leaves the maximum at 0, so its return to 1 by the allocation below can
    // be seen.
    Chart.FromDay = 31;
    Chart.ToDay = 30;
    ASSERT_EQ(AnalyseClimate(*record), 1);
    ASSERT_EQ(Chart.FreqMax, 0.0f);

    // Marks a cell, so that the zeros checked below must come from the new allocation.
    Chart.FreqGrid[0] = 0.5f;
    EXPECT_EQ(AllocFrequencyArray(&Chart, 3), 1);
    EXPECT_EQ(Chart.FreqRows, 3);
    EXPECT_EQ(Chart.FreqMax, 1.0f);
    EXPECT_EQ(Grid(), std::vector<float>(3 * Columns, 0.0f));

    // Each refusal reports once, and the second and third start with no grid left to release.
    EXPECT_EQ(AllocFrequencyArray(&Chart, 0), 0);
    EXPECT_EQ(AllocFrequencyArray(&Chart, -7), 0);
    EXPECT_EQ(AllocFrequencyArray(&Chart, FrequencyRowLimit + 1), 0);
    EXPECT_EQ(messages.Calls.size(), 3u);
    EXPECT_EQ(Chart.FreqGrid, nullptr);
    EXPECT_EQ(Chart.FreqRows, 0);
    EXPECT_EQ(Chart.FreqMax, 1.0f);
}

// Before any weather file, every hour reads 0 °C and 0 %.
TEST_F(FrequencyAnalysisTest, TheEmptyClimateFallsIntoTheFirstCellOfZeroDegrees) {
    ASSERT_EQ(AnalyseClimate(CurrentClimate), 1);
    EXPECT_EQ(Cell(0, 0), 1.0f);
    EXPECT_EQ(CellsAbove0(), 1);

    // With the edge at 5 °C the zero readings lie five degrees below row 0; the analysis still
    // succeeds, with an empty grid.
    SetView(5.0f, 50.0f);
    ASSERT_EQ(AnalyseClimate(CurrentClimate), 1);
    EXPECT_EQ(CellsAbove0(), 0);
    EXPECT_EQ(Chart.FreqMax, 0.0f);
}

} // namespace
