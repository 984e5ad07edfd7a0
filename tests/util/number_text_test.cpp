#include <gtest/gtest.h>

#include <cfloat>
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

// A number that reads zero at its precision is a positive zero in the same
// field; every other number, and the rest of the text, is printf's.
TEST(FormatShown, ZeroAtTheShownPrecisionIsAPositiveZeroOfTheSameWidth) {
    struct Row {
        double value;
        const char* format;
        const char* shown;
    } rows[] = {
        {-0.0, "%0.1f", "0.0"},
        {-0.04, "%0.1f", "0.0"},
        {-0.05, "%0.1f", "-0.1"},
        {-0.0004, "%0.2f", "0.00"},
        {-0.004, "%0.2f", "0.00"},
        {-0.005, "%0.2f", "-0.01"},
        {-0.0, "%0.0lf", "0"},
        {-0.4, "%0.0lf", "0"},
        {-0.0001, "%5.1f", "  0.0"},
        {-0.0, "%5.1f", "  0.0"},
        {-0.0, "%-5.1f|", "0.0  |"},
        {-0.0, "%05.1f", "000.0"},
        {-0.0, "%+0.1f", "+0.0"},
        {-0.0, "%0.1E", "0.0E+00"},
        {-1e-9, "%.2G", "-1E-09"},
        {-0.0, "%g", "0"},
        {-3.25, "%0.2f", "-3.25"},
        {-10.0, "%5.1f", "-10.0"},
        {0.0, "%0.3f", "0.000"},
        {-HUGE_VAL, "%0.1f", "-inf"},
        {-0.0, "run-%0.1f.hdk", "run-0.0.hdk"},
        // Literal text is never touched.
        {1.0, "-0.0 %0.1f", "-0.0 1.0"},
    };
    for (const Row& row : rows) {
        char text[32];
        FormatShown(text, sizeof text, row.format, row.value);
        EXPECT_STREQ(text, row.shown) << row.value << " " << row.format;
    }
}

template <typename... Values> std::string Shown(const char* format, Values... values) {
    char text[80];
    FormatShown(text, sizeof text, format, values...);
    return text;
}

// Readouts and tables mix numbers of every kind in one format.
TEST(FormatShown, FormatsEveryArgumentOfALine) {
    EXPECT_EQ(Shown("%d: %5.1f\xB0"
                    "C %5.1f%%",
                    1, -0.0004, -0.01),
              "1:   0.0\xB0"
              "C   0.0%");
    EXPECT_EQ(Shown(" Cursor: DB %0.1f\xB0"
                    "C,  RH %0.1f%%  AH %0.2fg/kg",
                    -0.0, -0.5, -0.001),
              " Cursor: DB 0.0\xB0"
              "C,  RH -0.5%  AH 0.00g/kg");
    EXPECT_EQ(Shown("[%*.1f : %.*f] %c %.*f of %2d %s", 5, -0.01, 1, -0.1, 'x', 2, -0.0, 7, "abc"),
              "[  0.0 : -0.1] x 0.00 of  7 abc");
    EXPECT_EQ(Shown("%ld %lld %x %lu %zu %Lf", 12L, -5LL, 255u, 3000000000UL,
                    static_cast<std::size_t>(-1), -0.0L),
              "12 -5 ff 3000000000 18446744073709551615 0.000000");
}

TEST(FormatShown, CutsToTheBufferAndGivesTheWholeLength) {
    char small[4];
    EXPECT_EQ(FormatShown(small, sizeof small, "%0.3f", -0.0), 5);
    EXPECT_STREQ(small, "0.0");
    // A number wider than any field buffer is still written whole.
    char wide[400];
    EXPECT_EQ(FormatShown(wide, sizeof wide, "%0.1f", 1e300), 303);
    EXPECT_EQ(std::string(wide, 4), "1000");
    char none[1] = {'x'};
    EXPECT_EQ(FormatShown(none, 0, "%d", 5), 1);
    EXPECT_EQ(none[0], 'x');
}

// A typed value beyond single precision is the largest float of its sign,
// which every limit of the chart catches; what is no number stays so.
TEST(NearestFloat, SaturatesFiniteValuesBeyondTheFloatRange) {
    struct Row {
        double value;
        float nearest;
    } rows[] = {
        {1e39, FLT_MAX},         {1e308, FLT_MAX},
        {-1e39, -FLT_MAX},       {static_cast<double>(FLT_MAX), FLT_MAX},
        {1e38, 1e38f},           {-2.5, -2.5f},
        {1e-50, 0.0f},           {HUGE_VAL, HUGE_VALF},
        {-HUGE_VAL, -HUGE_VALF},
    };
    for (const Row& row : rows)
        EXPECT_EQ(NearestFloat(row.value), row.nearest) << row.value;
    EXPECT_TRUE(std::isnan(NearestFloat(std::nan(""))));
}

} // namespace
