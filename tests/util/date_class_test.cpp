/*
 * Checks the conversion between a day of a 365-day year, counted from 1, and a day and month,
 * where months count from 0. It also covers the month table behind it and the texts made from a
 * day number. GetDayOfYear clamps its input and writes the result back, while GetDayMonth passes
 * numbers outside the year through.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/date_class.h"

namespace {

TEST(DateClass, GetDayOfYearClampsAndWritesBack) {
    // Month 1 is February, so 31/1 clamps to 28/1 and gives 31 + 28 = 59. Month 12 is past the end
    // and becomes 11, which takes day 40 down to 31 and gives 365.
    struct Row {
        int Day, Month;
        int ClampedDay, ClampedMonth, DayOfYear;
    } rows[] = {
        {31, 1, 28, 1, 59}, {0, 0, 1, 0, 1},  {5, -3, 5, 0, 5},   {40, 12, 31, 11, 365},
        {1, 0, 1, 0, 1},    {1, 2, 1, 2, 60}, {-7, 5, 1, 5, 152}, {31, 3, 30, 3, 120},
    };
    DateClass dates;
    for (const Row& row : rows) {
        // The call changes its arguments, so it works on copies and the row keeps its input for
        // the failure message.
        int day = row.Day, month = row.Month;
        EXPECT_EQ(dates.GetDayOfYear(day, month), row.DayOfYear) << row.Day << "/" << row.Month;
        EXPECT_EQ(day, row.ClampedDay);
        EXPECT_EQ(month, row.ClampedMonth);
    }
}

TEST(DateClass, GetDayMonthDoesNotClamp) {
    // The days of the months before are taken off and the rest stays as it is: 400 - 334 = 66 in
    // month 11, and -5 stays -5 in month 0.
    struct Row {
        int DayOfYear, Day, Month;
    } rows[] = {
        {59, 28, 1}, {60, 1, 2}, {365, 31, 11}, {0, 0, 0},
        {31, 31, 0}, {32, 1, 1}, {400, 66, 11}, {-5, -5, 0},
    };
    DateClass dates;
    for (const Row& row : rows) {
        // No row expects -99, so an output that was left unwritten shows up.
        int day = -99, month = -99;
        EXPECT_EQ(dates.GetDayMonth(row.DayOfYear, day, month), 1);
        EXPECT_EQ(day, row.Day) << row.DayOfYear;
        EXPECT_EQ(month, row.Month) << row.DayOfYear;
    }
}

TEST(DateClass, EveryDayOfTheYearRoundTrips) {
    DateClass dates;
    int previousMonth = 0;
    for (int dayOfYear = 1; dayOfYear <= 365; ++dayOfYear) {
        int day = 0, month = 0;
        dates.GetDayMonth(dayOfYear, day, month);
        ASSERT_GE(day, 1);
        ASSERT_LE(day, MonthTable[month].Days);
        ASSERT_GE(month, previousMonth);
        previousMonth = month;
        // A valid date must come through the clamping unchanged, hence the comparison of the
        // copies afterwards.
        int d = day, m = month;
        EXPECT_EQ(dates.GetDayOfYear(d, m), dayOfYear);
        EXPECT_EQ(d, day);
        EXPECT_EQ(m, month);
    }
    // The month never fell during the loop, so ending at 11 means the walk reached December.
    EXPECT_EQ(previousMonth, 11);
}

TEST(DateClass, MonthTableIsTheCalendar) {
    const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                           "July",    "August",   "September", "October", "November", "December"};
    int total = 0;
    for (int m = 0; m < 12; ++m) {
        EXPECT_STREQ(MonthTable[m].Name, names[m]);
        total += MonthTable[m].Days;
    }
    EXPECT_EQ(MonthTable[1].Days, 28);
    EXPECT_EQ(total, 365);
}

TEST(DateClass, OrdinalSuffixesOfEveryDayOfTheMonth) {
    const char* expected[] = {
        "1st",  "2nd",  "3rd",  "4th",  "5th",  "6th",  "7th",  "8th",  "9th",  "10th", "11th",
        "12th", "13th", "14th", "15th", "16th", "17th", "18th", "19th", "20th", "21st", "22nd",
        "23rd", "24th", "25th", "26th", "27th", "28th", "29th", "30th", "31st",
    };
    DateClass dates;
    for (int day = 1; day <= 31; ++day)
        EXPECT_STREQ(dates.FormatDate(day, -1), expected[day - 1]); // January
    // Day 0 is not clamped to 1 here.
    EXPECT_STREQ(dates.FormatDate(0, -1), "0th");
}

TEST(DateClass, FormatDateStyles) {
    // Style -1 gives the day alone and 0 adds the month. Day 113 is 113 - 90 = 23 April, so it
    // reads 23rd.
    struct Row {
        int DayOfYear, Style;
        const char* Text;
    } rows[] = {
        {1, -1, "1st"},           {42, 0, "11th February"},
        {52, 0, "21st February"}, {365, 0, "31st December"},
        {113, -1, "23rd"},        {1, 0, "1st January"},
        {133, 0, "13th May"},
    };
    DateClass dates;
    for (const Row& row : rows) {
        char* text = dates.FormatDate(row.DayOfYear, row.Style);
        EXPECT_EQ(text, dates.Text);
        EXPECT_STREQ(text, row.Text) << row.DayOfYear;
    }
}

TEST(DateClass, FormatDateOverwritesTheSharedText) {
    // The std::string takes a copy, because the next call writes over the buffer the returned
    // pointer leads to.
    std::string first = DateInfo.FormatDate(1, 0);
    DateInfo.FormatDate(2, 0);
    EXPECT_EQ(first, "1st January");
    EXPECT_STREQ(DateInfo.Text, "2nd January");
}

} // namespace
