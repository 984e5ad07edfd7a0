#include "util/date_class.h"

#include <cstdio>

const MonthRecord MonthTable[12] = {
    {"January", 31},   {"February", 28}, {"March", 31},    {"April", 30},
    {"May", 31},       {"June", 30},     {"July", 31},     {"August", 31},
    {"September", 30}, {"October", 31},  {"November", 30}, {"December", 31},
};

DateClass DateInfo;

int DateClass::GetDayOfYear(int& day, int& month) {
    if (month < 0) month = 0;
    if (month > 11) month = 11;
    if (day > MonthTable[month].Days) day = MonthTable[month].Days;
    if (day < 1) day = 1;
    int dayOfYear = day;
    for (int m = 0; m < month; ++m)
        dayOfYear += MonthTable[m].Days;
    return dayOfYear;
}

int DateClass::GetDayMonth(int dayOfYear, int& day, int& month) {
    int before = 0;
    month = 0;
    while (month < 11 && before + MonthTable[month].Days < dayOfYear) {
        before += MonthTable[month].Days;
        ++month;
    }
    day = dayOfYear - before;
    return 1;
}

char* DateClass::FormatDate(int dayOfYear, int style) {
    int day = 0;
    int month = 0;
    GetDayMonth(dayOfYear, day, month);

    // The teens all take "th" (11th, 12th, 13th); otherwise the last digit
    // decides. The remainder keeps the day's sign, so a negative day (only
    // reached from a day of the year below 1) takes "th".
    const char* suffix = "th";
    if (day < 4 || day > 20) {
        switch (day % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }

    if (style < 0)
        std::snprintf(Text, sizeof Text, "%d%s", day, suffix);
    else
        std::snprintf(Text, sizeof Text, "%d%s %3s", day, suffix, MonthTable[month].Name);
    return Text;
}
