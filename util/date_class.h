#pragma once

#include <cstdint>

// Dates in the climate data's year of 365 days (February always has 28).
// Months are numbered from 0 (January), days of the month and days of the
// year from 1 (1 January is day 1, 31 December day 365).

struct MonthRecord {
    char Name[12];
    int32_t Days;
};

extern const MonthRecord MonthTable[12];

class DateClass {
  public:
    // Clamps the month into 0..11 and the day into 1..the month's length,
    // writes both back and returns the day of the year.
    int GetDayOfYear(int& day, int& month);
    // The month and day of a day of the year, unclamped: 0 gives day 0 of
    // January, 400 gives day 66 of December. Always 1.
    int GetDayMonth(int dayOfYear, int& day, int& month);
    // Style -1: "21st"; style 0: "21st January". The text lives in Text until
    // the next call.
    char* FormatDate(int dayOfYear, int style);

    char Text[64] = {};
};

extern DateClass DateInfo;
