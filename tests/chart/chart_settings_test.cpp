/*
 * Checks how the chart's settings are read from and written to the per-user store, through a real
 * settings file in a temporary folder. The suite-level setup points XDG_CONFIG_HOME at that
 * folder; the per-test setup then switches the key path, deletes that path's file and calls
 * InitChartUnit, in that order, before a test body touches Chart. One test loads with nothing
 * stored, a table of cases stores a single text and loads it, and the last saves, compares the
 * stored texts and loads them back. Chart, ArrowState and SettingsKeyPath are globals shared by
 * the tests, so each teardown puts the key path back and initialises the chart again.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "calc/psychro_state.h"
#include "chart/psych_chart.h"
#include "platform/settings_store.h"
#include "util/settings_tools.h"

namespace {

// Settings live in a private configuration folder for each test suite,
// removed with everything in it when the suite ends, under a key path of
// their own that each test starts without.
class ChartSettings : public ::testing::Test {
  protected:
    // StoredValue inherits this, so it runs once for each of the two suites. The old value is
    // copied into a string at once, because the pointer from getenv may not survive the setenv
    // below.
    static void SetUpTestSuite() {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        HadConfigHome() = old != nullptr;
        OldConfigHome() = old ? old : "";
        std::string pattern =
            (std::filesystem::temp_directory_path() / "hygrodesk-chart-settings-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer. On
        // failure the assertion returns here, leaving Folder() empty and the environment
        // unchanged.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Folder() = pattern;
        setenv("XDG_CONFIG_HOME", Folder().c_str(), 1);
    }
    static void TearDownTestSuite() {
        if (HadConfigHome())
            setenv("XDG_CONFIG_HOME", OldConfigHome().c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        // With an error_code, remove_all reports a failure here instead of throwing out of the
        // teardown.
        std::error_code ignored;
        if (!Folder().empty()) std::filesystem::remove_all(Folder(), ignored);
        // The string outlives the suite; left filled, it would still name the old folder if the
        // next suite's mkdtemp failed.
        Folder().clear();
    }
    // The state is static because the suite-level functions run without a fixture object. A local
    // static is built at its first use.
    static std::string& Folder() {
        static std::string folder;
        return folder;
    }
    static std::string& OldConfigHome() {
        static std::string old;
        return old;
    }
    static bool& HadConfigHome() {
        static bool had = false;
        return had;
    }
    void SetUp() override {
        std::snprintf(savedKeyPath, sizeof savedKeyPath, "%s", SettingsKeyPath);
        std::snprintf(SettingsKeyPath, SettingsKeyPathSize, "%s",
                      "SOFTWARE\\Quillfern\\HygrodeskChartTest\\1.10");
        std::remove(SettingsFileFor(SettingsKeyPath).c_str());
        InitChartUnit();
    }
    void TearDown() override {
        // Must come before the key path is restored, or the file removed would be the one
        // belonging to the saved path.
        std::remove(SettingsFileFor(SettingsKeyPath).c_str());
        std::snprintf(SettingsKeyPath, SettingsKeyPathSize, "%s", savedKeyPath);
        InitChartUnit();
    }
    // Gives "(missing)" when the read returns zero, so a test can compare an absent value like any
    // other text.
    static std::string Stored(const char* name) {
        char text[80];
        return ReadUserString(name, text, "(missing)", sizeof text) ? text : "(missing)";
    }

    char savedKeyPath[SettingsKeyPathSize] = {};
};

TEST_F(ChartSettings, FirstStartTakesTheDefaultTextsWithLineWidthOne) {
    Chart.TempMax = 70; // overwritten by the default text
    EXPECT_EQ(Chart.LoadSettings(), 1);
    EXPECT_FLOAT_EQ(Chart.CursorPoint.x, 25.0f);
    EXPECT_FLOAT_EQ(Chart.CursorPoint.y, 10.031f);
    EXPECT_FLOAT_EQ(Chart.ArrowPoint.x, 20.0f);
    EXPECT_FLOAT_EQ(Chart.ArrowPoint.y, 7.34f);
    EXPECT_FLOAT_EQ(Chart.TempMin, 0.0f);
    EXPECT_FLOAT_EQ(Chart.TempMax, 50.0f);
    EXPECT_FLOAT_EQ(Chart.HumidMin, 0.0f);
    EXPECT_FLOAT_EQ(Chart.HumidMax, 35.0f);
    EXPECT_FLOAT_EQ(Chart.SnapX, 0.1f);
    EXPECT_FLOAT_EQ(Chart.SnapY, 0.1f);
    EXPECT_EQ(Chart.LineWidth, 1); // not the constructor's 2
    // The default text passes through a float, giving about 101.364998, and the double comparison
    // is strict enough to tell that from 101.365.
    EXPECT_DOUBLE_EQ(Chart.GetPressure(), static_cast<double>(101.365f));
    EXPECT_EQ(Stored("Graph"), "(missing)"); // loading writes nothing
}

struct StoredCase {
    const char* name;
    const char* value; // stored text
    // The meaning of a to d depends on the value: cursor x, y and arrow x, y; lowest and highest
    // temperature, then lowest and highest moisture; or both snap steps and the line width, with d
    // unused. Pressure cases use none of them.
    const char* text;
    // What the chart holds afterwards, read by the check below.
    float a, b, c, d;
    double pressure;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StoredCase.
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.name << " (" << c.value << "=" << c.text << ")";
}

// ChartSettings already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class StoredValue : public ChartSettings, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredValue, LoadsWithoutTheLimitsOfTheDialog) {
    const StoredCase& s = GetParam();
    ASSERT_EQ(WriteUserString(s.value, s.text), 1);
    Chart.LoadSettings();
    // A std::string makes the comparisons below compare characters, not pointers.
    const std::string value = s.value;
    if (value == "Cursor") {
        EXPECT_FLOAT_EQ(Chart.CursorPoint.x, s.a);
        EXPECT_FLOAT_EQ(Chart.CursorPoint.y, s.b);
        EXPECT_FLOAT_EQ(Chart.ArrowPoint.x, s.c);
        EXPECT_FLOAT_EQ(Chart.ArrowPoint.y, s.d);
    } else if (value == "Graph") {
        EXPECT_FLOAT_EQ(Chart.TempMin, s.a);
        EXPECT_FLOAT_EQ(Chart.TempMax, s.b);
        EXPECT_FLOAT_EQ(Chart.HumidMin, s.c);
        EXPECT_FLOAT_EQ(Chart.HumidMax, s.d);
    } else if (value == "Snap") {
        EXPECT_FLOAT_EQ(Chart.SnapX, s.a);
        EXPECT_FLOAT_EQ(Chart.SnapY, s.b);
        EXPECT_EQ(Chart.LineWidth, static_cast<int>(s.c));
    }
    EXPECT_DOUBLE_EQ(Chart.GetPressure(), s.pressure);
    // Loading must also bring the pressure to the arrow's state, not only to the chart.
    EXPECT_DOUBLE_EQ(ArrowState.BarometricPressure, s.pressure);
}

// Expected wherever no pressure is stored. Cases with an unreadable pressure expect the plain
// double 101.365 instead, since that start value never went through a float.
const double DefaultPressure = static_cast<double>(101.365f);

// For "0.5 nan 3" the first step becomes 0.5 and reading stops, so the second step stays 0.1 and
// the width stays 2: neither the 3 after the nan nor the 1 of the default text. Pressures out of
// range are clamped, 30 to 51.365 and 140.5 to 131.365.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredValue,
    ::testing::Values(
        StoredCase{"Cursor", "Cursor", "30.5 12.25 18 6.5", 30.5f, 12.25f, 18, 6.5f,
                   DefaultPressure},
        // A field that cannot be read keeps the constructor's value.
        StoredCase{"CursorPartly", "Cursor", "30.5", 30.5f, 10.031f, 20, 7.34f, DefaultPressure},
        // Only the boiling point at the pressure (99.87 degrees C at 101.365
        // kPa) limits a stored range.
        StoredCase{"GraphOnlyBelowBoiling", "Graph", "-10 150 -3 40", -10, 99.8f, -3, 40,
                   DefaultPressure},
        // A number that is not finite cannot be read, and reading stops there
        // as scanf stops: the fields after it keep their values too.
        StoredCase{"GraphNotFinite", "Graph", "nan inf -inf 1e30", 0, 50, 0, 35, DefaultPressure},
        StoredCase{"GraphStopsAtInfinity", "Graph", "-5 inf 2 30", -5, 50, 0, 35, DefaultPressure},
        StoredCase{"CursorStopsAtNotANumber", "Cursor", "nan 5 inf 7", 25, 10.031f, 20, 7.34f,
                   DefaultPressure},
        StoredCase{"CursorStopsAtAnOverflow", "Cursor", "30 1e1000 18 6", 30, 10.031f, 20, 7.34f,
                   DefaultPressure},
        // Only the widths the settings dialog offers: Thin 1, Medium 2, Thick 3.
        StoredCase{"SnapHugeLineWidth", "Snap", "0.1 0.1 2147483647", 0.1f, 0.1f, 3, 0,
                   DefaultPressure},
        StoredCase{"SnapLineWidthBeyondInt", "Snap", "0.1 0.1 99999999999", 0.1f, 0.1f, 3, 0,
                   DefaultPressure},
        StoredCase{"SnapZeroLineWidth", "Snap", "0.1 0.1 0", 0.1f, 0.1f, 1, 0, DefaultPressure},
        StoredCase{"SnapNegativeLineWidth", "Snap", "0.1 0.1 -4", 0.1f, 0.1f, 1, 0,
                   DefaultPressure},
        StoredCase{"SnapStepNotANumber", "Snap", "0.5 nan 3", 0.5f, 0.1f, 2, 0, DefaultPressure},
        StoredCase{"SnapTwoNumbers", "Snap", "0.5 0.2", 0.5f, 0.2f, 2, 0, DefaultPressure},
        StoredCase{"SnapThree", "Snap", "0.5 0.2 3", 0.5f, 0.2f, 3, 0, DefaultPressure},
        StoredCase{"PressureTooLow", "Pressure", "30", 0, 0, 0, 0, static_cast<double>(51.365f)},
        StoredCase{"PressureTooHigh", "Pressure", "140.5", 0, 0, 0, 0,
                   static_cast<double>(131.365f)},
        StoredCase{"PressureNormal", "Pressure", "95.5", 0, 0, 0, 0, static_cast<double>(95.5f)},
        // Not a number: the pressure stays at its start value.
        StoredCase{"PressureNotANumber", "Pressure", "high", 0, 0, 0, 0, 101.365},
        StoredCase{"PressureNaN", "Pressure", "nan", 0, 0, 0, 0, 101.365},
        StoredCase{"PressureInfinite", "Pressure", "inf", 0, 0, 0, 0, 101.365},
        StoredCase{"PressureMinusInfinite", "Pressure", "-inf", 0, 0, 0, 0, 101.365},
        StoredCase{"PressureOverflow", "Pressure", "1e1000", 0, 0, 0, 0, 101.365}),
    [](const auto& info) { return std::string(info.param.name); });

// Pressure keeps three decimals and the other real numbers two. "Graph" holds both temperatures
// before both moistures, unlike the argument order of SetRanges.
TEST_F(ChartSettings, SavesEveryValueInItsFormat) {
    Chart.CursorPoint = FloatPoint(25.456f, 10.031f);
    Chart.ArrowPoint = FloatPoint(-3.5f, 7.34f);
    Chart.TempMin = -10;
    Chart.TempMax = 45.5f;
    Chart.HumidMin = 1;
    Chart.HumidMax = 30;
    Chart.SnapX = 0.5f;
    Chart.SnapY = 0.25f;
    Chart.LineWidth = 3;
    Chart.SetPressure(95.1234f);
    EXPECT_EQ(Chart.SaveSettings(), 1);
    EXPECT_EQ(Stored("Cursor"), "25.46 10.03 -3.50 7.34");
    EXPECT_EQ(Stored("Graph"), "-10.00 45.50 1.00 30.00");
    EXPECT_EQ(Stored("Snap"), "0.50 0.25 3");
    EXPECT_EQ(Stored("Pressure"), "95.123");

    // And they load back.
    InitChartUnit();
    Chart.LoadSettings();
    // The rounded text comes back, so 25.456 has become 25.46, and likewise the pressure 95.1234
    // returns as 95.123.
    EXPECT_FLOAT_EQ(Chart.CursorPoint.x, 25.46f);
    EXPECT_FLOAT_EQ(Chart.TempMax, 45.5f);
    EXPECT_EQ(Chart.LineWidth, 3);
    EXPECT_DOUBLE_EQ(Chart.GetPressure(), static_cast<double>(95.123f));
}

} // namespace
