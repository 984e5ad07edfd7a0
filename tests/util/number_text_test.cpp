/*
 * Checks the reading of numbers from text and the removal of minus signs from numbers that are
 * shown as zero. The readers return how many values they stored and leave the remaining outputs
 * untouched, so the tests fill these beforehand with values that would show a stray write.
 * ReadFiniteFloats can also report where it stopped, which lets ReadInt carry on from there.
 * FormatShown joins printf formatting with the sign removal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "util/number_text.h"

namespace {

TEST(ReadFiniteFloats, StopsAtTheFirstFieldThatIsNotAFiniteNumber) {
    // Reading ends at the first bad field and does not skip it, so "nan 5 inf 7" gives nothing. A
    // number may end inside a field: "4x" still yields 4, and the x stops the next read.
    struct Row {
        const char* text;
        int read;
        float values[4]; // the fields afterwards; they start at -1
    } rows[] = {
        {"25.0  10.031  20.0  7.340", 4, {25, 10.031f, 20, 7.34f}},
        {"1 2 3 4 5", 4, {1, 2, 3, 4}},
        {"30.5", 1, {30.5f, -1, -1, -1}},
        {"", 0, {-1, -1, -1, -1}},
        {"   ", 0, {-1, -1, -1, -1}},
        {"nan 5 inf 7", 0, {-1, -1, -1, -1}},
        {"1 inf 3 4", 1, {1, -1, -1, -1}},
        {"1 2 -inf 4", 2, {1, 2, -1, -1}},
        {"1 2 3 NAN", 3, {1, 2, 3, -1}},
        {"1e1000 2", 0, {-1, -1, -1, -1}}, // beyond the float range
        {"-1e39", 0, {-1, -1, -1, -1}},
        {"1e30 -1e-50", 2, {1e30f, -0.0f, -1, -1}}, // very small is still a number
        {"1,5 2", 1, {1, -1, -1, -1}},              // "." is the decimal separator
        {"high 2", 0, {-1, -1, -1, -1}},
        {"3 4x 5", 2, {3, 4, -1, -1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        float v[4] = {-1, -1, -1, -1};
        EXPECT_EQ(ReadFiniteFloats(row.text, v, 4), row.read);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(v[i], row.values[i]) << i;
    }
}

TEST(ReadFiniteFloats, GivesWhereItStopped) {
    const char* text = "0.5 0.25 3";
    const char* end = nullptr;
    float v[2];
    ASSERT_EQ(ReadFiniteFloats(text, v, 2, &end), 2);
    // The end pointer stands right behind the last number, before the space. ReadInt skips that
    // space itself.
    EXPECT_STREQ(end, " 3");
    int width = 0;
    EXPECT_EQ(ReadInt(end, width), 1);
    EXPECT_EQ(width, 3);
}

TEST(ReadInt, ReadsAWholeNumberAsScanfDoes) {
    // "2.5" gives 2 because reading stops at the point. A text without digits returns 0 and leaves
    // the 7 in place.
    struct Row {
        const char* text;
        int read;
        int value; // starts at 7
    } rows[] = {
        {"1", 1, 1},
        {"  -4 5", 1, -4},
        {"+12", 1, 12},
        {"2.5", 1, 2},
        {"2147483647", 1, 2147483647},
        {"99999999999", 1, 2147483647}, // beyond int: the nearest int
        {"-99999999999", 1, -2147483647 - 1},
        {"", 0, 7},
        {"x1", 0, 7},
        {"-", 0, 7},
        {"nan", 0, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        int value = 7;
        EXPECT_EQ(ReadInt(row.text, value), row.read);
        EXPECT_EQ(value, row.value);
    }
}

TEST(DropNegativeZeros, OnlyNumbersThatReadZeroLoseTheirSign) {
    // The sign goes only when all the digits shown are zero: -0.0 loses it, -0.01 keeps it. An
    // exponent does not count, so -0.0E+00 changes too. In "C - 0.0" a space follows the minus, so
    // it is a dash and stays.
    struct Row {
        const char* in;
        const char* out;
    } rows[] = {
        {" Cursor: DB -0.0\xB0"
         "C,  WB -0.0\xB0"
         "C,  RH -0.0%  AH -0.0g/kg",
         " Cursor: DB 0.0\xB0"
         "C,  WB 0.0\xB0"
         "C,  RH 0.0%  AH 0.0g/kg"},
        {"-0.00", "0.00"},
        {"-0", "0"},
        {"[-0.0 : -0.1] %", "[0.0 : -0.1] %"},
        {"-0.01", "-0.01"},
        {"-10.0", "-10.0"},
        {"-0.0E+00", "0.0E+00"},
        {"-1.2E+02", "-1.2E+02"},
        {"PMV: -0.00    ", "PMV: 0.00    "},
        {"2: -0.0\xB0"
         "C  -0.5%",
         "2: 0.0\xB0"
         "C  -0.5%"},
        // A minus after a letter, a digit or a point is no sign.
        {"run-0.0.hdk", "run-0.0.hdk"},
        {"5-0", "5-0"},
        {"FM: 25.0 \xB0"
         "C - 0.0 %RH",
         "FM: 25.0 \xB0"
         "C - 0.0 %RH"},
        {"-", "-"},
        {"-.", "-."},
        {"", ""},
    };
    for (const Row& row : rows) {
        // The text is edited in place and can only get shorter, so the function needs a writable
        // copy but no spare room.
        char text[80];
        std::snprintf(text, sizeof text, "%s", row.in);
        DropNegativeZeros(text);
        EXPECT_STREQ(text, row.out) << row.in;
    }
}

TEST(FormatShown, FormatsAndShowsNoNegativeZero) {
    // The rounded text decides, not the value: -0.04 prints as -0.0 and loses its sign, while
    // -0.05 rounds to -0.1 and keeps it. Padding is not made up afterwards, so %5.1f gives four
    // characters once the minus is gone.
    struct Row {
        double value;
        const char* format;
        const char* shown;
    } rows[] = {
        {-0.0, "%0.1f", "0.0"},    {-0.04, "%0.1f", "0.0"},    {-0.05, "%0.1f", "-0.1"},
        {-0.004, "%0.2f", "0.00"}, {-1e-9, "%.2G", "-1E-09"},  {0.0, "%0.3f", "0.000"},
        {-3.25, "%0.2f", "-3.25"}, {-0.0001, "%5.1f", " 0.0"},
    };
    for (const Row& row : rows) {
        char text[32];
        FormatShown(text, sizeof text, row.format, row.value);
        EXPECT_STREQ(text, row.shown) << row.value << " " << row.format;
    }
    // Cut to the buffer like snprintf, and still terminated.
    char small[4];
    // The cut comes first: "-0.000" is cut to "-0." and then loses its minus. In the other order
    // the result would be "0.0".
    FormatShown(small, sizeof small, "%0.3f", -0.0);
    EXPECT_STREQ(small, "0.");
}

} // namespace
