/*
 * Runs the climate frequency analysis on made-up years whose result can be worked out by hand. A
 * test fills a ClimateRecord, sets the view and the day range, and calls Analyse, which keeps the
 * returned grid in the fixture. A row of that grid is a whole degree above the view's left edge, a
 * column a 5 % humidity band, and a cell the share of the counted hours that fall there. The
 * fixture's range, status texts and recorded messages live through a whole test, so loops over
 * cases set or clear what they depend on.
 */
#include "climate/frequency_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "climate/weather_file.h"
#include "platform/testing.h"

namespace {

constexpr int Columns = FrequencyGrid::Columns;

// Every hour of the year at one dry bulb (tenths of °C) and humidity (%).
std::unique_ptr<ClimateRecord> UniformClimate(int dryBulbTenths, int humidity) {
    auto record = std::make_unique<ClimateRecord>();
    for (auto& day : record->Hourly)
        for (auto& hour : day) {
            // Slot 0 holds the dry bulb in tenths of a degree, slot 1 the humidity in whole
            // percent: 205 and 50 mean 20.5 °C at 50 %.
            hour[0] = static_cast<std::int16_t>(dryBulbTenths);
            hour[1] = static_cast<std::int16_t>(humidity);
        }
    return record;
}

// Analyses over a dry-bulb span (the chart's view, 0 to 50 °C unless a test
// sets another) and a day range (the whole year unless set), keeping the
// status texts and the grid.
class FrequencyAnalysisTest : public ::testing::Test {
  protected:
    void SetView(float tempMin, float tempMax) {
        range.DryBulbMin = tempMin;
        range.DryBulbMax = tempMax;
    }
    void SetDays(int fromDay, int toDay) {
        range.FromDay = fromDay;
        range.ToDay = toDay;
    }
    // Whether the analysis gave a grid.
    bool Analyse(const ClimateRecord& climate) {
        // The grid is replaced at each call, but the status texts are appended, so a test that
        // compares the whole list of Texts may analyse only once.
        grid =
            AnalyseClimate(climate, range, [this](const char* text) { Texts.emplace_back(text); });
        return grid.Rows > 0;
    }
    // Cells lie row after row, so with 20 columns Cell(20, 10) reads index 410. The index is not
    // checked: row must be below grid.Rows.
    float Cell(int row, int column) const { return grid.Cells[row * Columns + column]; }
    // Used beside a Cell check to show that no hour landed anywhere else.
    int CellsAbove0() const {
        int count = 0;
        for (float cell : grid.Cells)
            count += cell > 0.0f;
        return count;
    }

    // Both day numbers count from 0 and are inclusive, so 0 to 364 is the whole year.
    AnalysisRange range{0.0f, 50.0f, 0, 364};
    FrequencyGrid grid;
    std::vector<std::string> Texts;
    MessageRecorder messages;
};

TEST_F(FrequencyAnalysisTest, RowsAreTheWholeDegreesOfTheViewFromItsLeftEdge) {
    struct Case {
        float tempMin, tempMax;
        int dryBulbTenths;
        int rows;
        int expectedRow; // -1: outside the rows, not counted
    };
    // The row is the distance from the left edge, truncated toward zero. From -10.5, a reading of
    // 39.0 lies 49.5 above the edge and lands in row 49, while 40.0 lies 50.5 above and falls past
    // the 50 rows.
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
        ASSERT_TRUE(Analyse(*record));
        ASSERT_EQ(grid.Rows, c.rows);
        // A climate wholly outside the view still gives a grid, with a maximum of 0, unlike a
        // refused view, whose maximum stays 1.
        if (c.expectedRow < 0) {
            EXPECT_EQ(CellsAbove0(), 0);
            EXPECT_EQ(grid.Max, 0.0f);
        } else {
            // All hours share one cell, so its share is exactly 1; 50 % divided by 5 gives column
            // 10.
            EXPECT_EQ(Cell(c.expectedRow, 10), 1.0f);
            EXPECT_EQ(CellsAbove0(), 1);
            EXPECT_EQ(grid.Max, 1.0f);
        }
    }
}

TEST_F(FrequencyAnalysisTest, ColumnsAreFivePercentBandsWithOneHundredInTheLast) {
    const std::pair<int, int> cases[] = {
        // humidity %, column
        {0, 0},   {4, 0},    {5, 1},  {50, 10}, {94, 18},  {95, 19},
        {99, 19}, {100, 19}, {-3, 0}, {-40, 0}, {101, 19}, {250, 19}, // beyond 0..100: edge bands
    };
    for (const auto& [humidity, column] : cases) {
        SCOPED_TRACE(humidity);
        auto record = UniformClimate(200, humidity);
        ASSERT_TRUE(Analyse(*record));
        EXPECT_EQ(Cell(20, column), 1.0f);
        EXPECT_EQ(CellsAbove0(), 1);
        EXPECT_EQ(grid.Max, 1.0f);
    }
    // Every whole multiple of 5 % opens its own band.
    for (int k = 0; k < Columns; ++k) {
        // k ends at 19, so the humidities run from 0 to 95 %; 100 % opens no band of its own.
        auto record = UniformClimate(200, 5 * k);
        ASSERT_TRUE(Analyse(*record));
        EXPECT_EQ(Cell(20, k), 1.0f) << 5 * k;
    }
}

TEST_F(FrequencyAnalysisTest, CountsEveryHourOfTheYear) {
    auto record = UniformClimate(200, 50);
    // A loop that stopped one day or one hour early would miss this reading, which belongs in row
    // 30, column 18. The year has 365 x 24 = 8760 hours.
    record->Hourly[364][23][0] = 300; // the very last hour stands apart
    record->Hourly[364][23][1] = 90;
    SetDays(0, 364);
    ASSERT_TRUE(Analyse(*record));
    EXPECT_FLOAT_EQ(Cell(30, 18), 1.0f / 8760.0f);
    EXPECT_FLOAT_EQ(Cell(20, 10), 8759.0f / 8760.0f);
    EXPECT_EQ(grid.Max, Cell(20, 10));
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
            // Tenths again: day 364 is stored as 3640, still well within 16 bits.
            record->Hourly[day][hour][0] = static_cast<std::int16_t>(day * 10);
            record->Hourly[day][hour][1] = 50;
        }
    SetView(0.0f, 365.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fromDay << ".." << c.toDay);
        std::vector<bool> expected(ClimateDays, false);
        int days = 0;
        // Marks the expected days and totals them in the same pass: 334 to 364 and 0 to 30 are 31
        // days each, 62 together.
        for (const auto& [first, last] : c.counted)
            for (int day = first; day <= last; ++day, ++days)
                expected[day] = true;
        SetDays(c.fromDay, c.toDay);
        ASSERT_TRUE(Analyse(*record));
        ASSERT_EQ(grid.Rows, 365);
        for (int day = 0; day < ClimateDays; ++day) {
            // Each counted day puts its 24 hours into a row of its own, so its share is 24 / (24 x
            // days), or 1/62 for December and January.
            if (expected[day])
                ASSERT_FLOAT_EQ(Cell(day, 10), 1.0f / days) << day;
            else
                ASSERT_EQ(Cell(day, 10), 0.0f) << day;
        }
        EXPECT_EQ(CellsAbove0(), days);
        // An empty range has no share to divide out; its maximum must be plain 0.
        if (days == 0)
            EXPECT_EQ(grid.Max, 0.0f);
        else
            EXPECT_FLOAT_EQ(grid.Max, 1.0f / days);
    }
}

// Day fields outside 0..364 cannot come from the climate panel, but must not
// hang the program: the analysis counts at most one year.
TEST_F(FrequencyAnalysisTest, ADayRangeOutsideTheYearEndsAfterOneYear) {
    const auto record = UniformClimate(205, 50);
    const std::pair<int, int> ranges[] = {{0, 365}, {0, 1000}, {400, 999}, {-5, -7}};
    for (const auto& [from, to] : ranges) {
        SCOPED_TRACE(::testing::Message() << from << ".." << to);
        SetDays(from, to);
        ASSERT_TRUE(Analyse(*record));
        // In a uniform climate the share is 1 however many days were counted, so this shows that
        // the analysis ends and normalises, not where it stopped.
        EXPECT_FLOAT_EQ(Cell(20, 10), 1.0f);
    }
}

TEST_F(FrequencyAnalysisTest, SharesSumToOneAndTheMaximumIsTheLargestCell) {
    auto record = std::make_unique<ClimateRecord>();
    for (int day = 0; day < ClimateDays; ++day)
        for (int hour = 0; hour < ClimateHours; ++hour) {
            // Gives -5.0 to 54.9 °C, beyond both ends of the 0 to 50 °C view. The shares can still
            // sum to 1 only if they are taken of the hours inside the rows, not of all 8760.
            record->Hourly[day][hour][0] =
                static_cast<std::int16_t>(-50 + (day * 7 + hour * 13) % 600);
            record->Hourly[day][hour][1] = static_cast<std::int16_t>((day * 3 + hour * 11) % 101);
        }
    ASSERT_TRUE(Analyse(*record));
    double sum = 0.0;
    float largest = 0.0f;
    for (float cell : grid.Cells) {
        sum += cell;
        largest = std::max(largest, cell);
    }
    // The tolerance allows for rounding in up to 1000 float cells.
    EXPECT_NEAR(sum, 1.0, 1e-5);
    EXPECT_EQ(grid.Max, largest);
}

TEST_F(FrequencyAnalysisTest, ShowsProgressInTheStatusBarAndClearsIt) {
    auto record = UniformClimate(200, 50);
    ASSERT_TRUE(Analyse(*record));
    EXPECT_EQ(Texts, (std::vector<std::string>{"Analysing climate data - please wait...", ""}));
    EXPECT_TRUE(messages.Calls.empty());
}

TEST_F(FrequencyAnalysisTest, TwoAnalysesInARowGiveTheSameGrid) {
    auto record = std::make_unique<ClimateRecord>();
    for (int day = 0; day < ClimateDays; ++day)
        for (int hour = 0; hour < ClimateHours; ++hour) {
            record->Hourly[day][hour][0] = static_cast<std::int16_t>((day * 31 + hour * 17) % 450);
            record->Hourly[day][hour][1] = static_cast<std::int16_t>((day + hour * 5) % 101);
        }
    // Wraps over the new year: days 200 to 364, then 0 to 100.
    SetDays(200, 100);
    ASSERT_TRUE(Analyse(*record));
    const std::vector<float> first = grid.Cells;
    const float firstMax = grid.Max;
    ASSERT_TRUE(Analyse(*record));
    // Compared exactly, since counts carried over from the first run would change the shares.
    EXPECT_EQ(grid.Cells, first);
    EXPECT_EQ(grid.Max, firstMax);
}

TEST_F(FrequencyAnalysisTest, AViewTooNarrowOrTooWideGetsNoGrid) {
    // 0.8 truncates to no rows, and the reversed span gives a negative number. 1e30 and NaN have
    // no int value, so such spans must be refused before they become a row count.
    const float spans[][2] = {
        {0.0f, 0.8f},   {20.0f, 20.0f},
        {30.0f, 10.0f}, {-10000.0f, 1.0f}, // one row beyond the limit
        {-1e7f, 50.0f}, {-1e8f, 50.0f},
        {0.0f, 1e30f},  {0.0f, std::numeric_limits<float>::quiet_NaN()},
    };
    auto record = UniformClimate(200, 50);
    for (const auto& span : spans) {
        SCOPED_TRACE(::testing::Message() << span[0] << ".." << span[1]);
        // Cleared for each span, so that the count of one below belongs to this span alone.
        messages.Calls.clear();
        SetView(span[0], span[1]);
        EXPECT_FALSE(Analyse(*record));
        ASSERT_EQ(messages.Calls.size(), 1u);
        EXPECT_EQ(messages.Calls[0].Text,
                  "Insufficient memory - could not allocate frequency array.");
        EXPECT_EQ(messages.Calls[0].Caption, "HYGRODESK: Memory Error");
        EXPECT_EQ(messages.Calls[0].Flags, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_TRUE(grid.Cells.empty());
        EXPECT_EQ(grid.Rows, 0);
        EXPECT_EQ(grid.Max, 1.0f);
        // A refused view must not show the wait text, as the refusal would leave it standing.
        EXPECT_TRUE(Texts.empty());
    }
}

TEST_F(FrequencyAnalysisTest, TheWidestViewStillAnalysedCountsItsTopRow) {
    auto record = UniformClimate(495, 50);
    // 49.5 °C lies 9999.5 above the left edge, which is row 9999, the last one allowed.
    SetView(-9950.0f, 50.9f); // 10000.9: the broken degree is dropped
    ASSERT_TRUE(Analyse(*record));
    ASSERT_EQ(grid.Rows, FrequencyRowLimit);
    EXPECT_EQ(Cell(FrequencyRowLimit - 1, 10), 1.0f);
    EXPECT_TRUE(messages.Calls.empty());
}

TEST_F(FrequencyAnalysisTest, AllocationGivesAZeroedGridOrTheMemoryMessage) {
    const FrequencyGrid fresh = AllocFrequencyArray(3);
    EXPECT_EQ(fresh.Rows, 3);
    EXPECT_EQ(fresh.Max, 1.0f);
    EXPECT_EQ(fresh.Cells, std::vector<float>(3 * Columns, 0.0f));
    EXPECT_TRUE(messages.Calls.empty());

    // No rows, a negative number and one row above the limit are each refused with a message of
    // their own, hence three at the end.
    for (int rows : {0, -7, FrequencyRowLimit + 1}) {
        SCOPED_TRACE(rows);
        const FrequencyGrid none = AllocFrequencyArray(rows);
        EXPECT_EQ(none.Rows, 0);
        EXPECT_TRUE(none.Cells.empty());
        EXPECT_EQ(none.Max, 1.0f);
    }
    EXPECT_EQ(messages.Calls.size(), 3u);
}

// Before any weather file, every hour reads 0 °C and 0 %.
TEST_F(FrequencyAnalysisTest, TheEmptyClimateFallsIntoTheFirstCellOfZeroDegrees) {
    ASSERT_TRUE(Analyse(CurrentClimate));
    EXPECT_EQ(Cell(0, 0), 1.0f);
    EXPECT_EQ(CellsAbove0(), 1);

    // 0 °C now lies five degrees below the edge, so no hour is counted, yet the analysis still
    // succeeds.
    SetView(5.0f, 50.0f);
    ASSERT_TRUE(Analyse(CurrentClimate));
    EXPECT_EQ(CellsAbove0(), 0);
    EXPECT_EQ(grid.Max, 0.0f);
}

} // namespace
