// The main window started over stored settings that no user typed: values
// a damaged or hostile settings file may hold. The window must open at a
// size the desktop can hold, take keys, and show only numbers.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/main_form.h"
#include "app/string_grid.h"
#include "calc/psychro_state.h"
#include "chart/psych_chart.h"
#include "platform/keys.h"
#include "platform/settings_store.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "tests/app/window_fixture.h"

namespace {

using Stored = std::vector<std::pair<const char*, const char*>>;

class StoredValues : public WindowTest {
  protected:
    void TearDown() override {
        WindowTest::TearDown();
        InitChartUnit();
    }

    TMainForm& Create(const Stored& values) {
        for (const auto& [name, text] : values)
            Store(name, text);
        return WindowTest::Create();
    }
    static std::string StoredText(const char* name) {
        std::string text;
        return ReadSetting(KeyPath, name, text) ? text : "(missing)";
    }

    // Every text the window shows about the air: the data grid, the comfort
    // values, the status bar and the chart's readout block.
    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> texts;
        for (int row = 0; row < form_->DisplayGrid->rowCount(); ++row)
            texts.push_back(form_->DisplayGrid->Cell(1, row));
        texts.push_back(ToWin1252(form_->PMVLabel->text()));
        texts.push_back(ToWin1252(form_->PPDLabel->text()));
        texts.push_back(form_->StatusText());
        for (int i = 0; i < Chart.TextLineCount; ++i)
            texts.emplace_back(Chart.TextLines[i]);
        return texts;
    }
};

// "nan", "inf" in any case, or a zero with a minus sign.
bool ShowsNoNumber(const std::string& text) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const std::regex negativeZero("-0(\\.0*)?(?![0-9.])");
    return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos ||
           std::regex_search(lower, negativeZero);
}

TEST(ShowsNoNumber, KnowsTheTextsItLooksFor) {
    for (const char* bad : {"nan\xB0"
                            "C",
                            "-inf", "NAN", "PMV: -0.00", "-0.0 kPa", "[-0 : 1]"})
        EXPECT_TRUE(ShowsNoNumber(bad)) << bad;
    for (const char* good : {"0.0 \xB0"
                             "C",
                             "-0.05", "-10.0", "Cursor", "0.81", "-0.1"})
        EXPECT_FALSE(ShowsNoNumber(good)) << good;
}

TEST_F(StoredValues, WindowBoundsNoDesktopHoldsGiveTheDefaultBoundsAndAreNotStoredAgain) {
    for (const char* window :
         {"0 0 100000000 100000000", "2147483647 -2147483648 2147483647 2147483647",
          "-100000 -100000 600 450"}) {
        SCOPED_TRACE(window);
        TMainForm& f = Create({{"Window", window}});
        const TBounds b = ControlBounds(&f);
        EXPECT_EQ(b.Left, 10);
        EXPECT_EQ(b.Top, 10);
        EXPECT_EQ(b.Width, 600);
        EXPECT_EQ(b.Height, 450);
        f.close();
        EXPECT_EQ(StoredText("Window"), "10 10 600 450");
        form_.reset();
    }
}

TEST_F(StoredValues, AHugeLineWidthBecomesThickAndTheFirstInsertReturns) {
    TMainForm& f = Create({{"Snap", "0.1 0.1 2147483647"}});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(Chart.LineWidth, 3);
    QTest::keyClick(f.focusWidget(), Qt::Key_Insert);
    EXPECT_EQ(Chart.Nodes.Count, 1);
    EXPECT_EQ(f.DisplayGrid->Cell(1, 0), "Node 1");
}

// A named pipe where the settings file should be: nothing writes to it, so
// reading it as a file would hold up the window before it ever appeared.
TEST_F(StoredValues, ANamedPipeForTheSettingsFileGivesTheDefaultsAndStaysAPipe) {
    const std::string file = SettingsFileFor(KeyPath);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(QString::fromLocal8Bit(file.c_str())).absolutePath()));
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    TMainForm& f = CreateShown();
    const TBounds b = ControlBounds(&f);
    EXPECT_EQ(b.Width, 600);
    EXPECT_EQ(b.Height, 450);
    EXPECT_FLOAT_EQ(Chart.CursorPoint.x, 25.0f);
    EXPECT_FLOAT_EQ(Chart.TempMax, 50.0f);
    EXPECT_EQ(Chart.LineWidth, 1);
    f.close();
    struct stat st {};
    ASSERT_EQ(lstat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

struct ShownCase {
    const char* name;
    Stored values;
};

void PrintTo(const ShownCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredPoints : public StoredValues, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(StoredPoints, ShowOnlyNumbers) {
    TMainForm& f = Create(GetParam().values);
    // The cursor readout, then the node table of an inserted node.
    for (const std::string& text : ShownTexts())
        EXPECT_FALSE(ShowsNoNumber(text)) << '"' << text << '"';
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QTest::keyClick(f.focusWidget(), Qt::Key_Insert);
    for (const std::string& text : ShownTexts())
        EXPECT_FALSE(ShowsNoNumber(text)) << '"' << text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredPoints,
    ::testing::Values(
        // The comfort model met air colder than -1000 degrees C.
        ShownCase{"FarBelowAnyChart", {{"Cursor", "-20000 5 20 7"}, {"Graph", "-20000 50 0 35"}}},
        ShownCase{"AtTheEndOfTheFloats",
                  {{"Cursor", "-1e30 10 -1e30 7"}, {"Graph", "-1e30 50 0 35"}}},
        ShownCase{"NotNumbers", {{"Cursor", "nan 5 inf 7"}, {"Pressure", "nan"}}},
        ShownCase{"NegativeZeros",
                  {{"Cursor", "-0.0 -0.0 -0.0 -0.0"}, {"Graph", "-0.0 50 -0.0 35"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A stored pressure and a dry-bulb range up to 200 degrees C: the widest chart
// each pressure allows. Air beyond the boiling point at the pressure has no
// moisture content in the model (its saturation value is negative), so no
// position of the cursor may show one.
struct BoilingCase {
    const char* name;
    const char* pressure;
    const char* graph;
};

void PrintTo(const BoilingCase& c, std::ostream* os) {
    *os << c.name;
}

// The leading number of a grid cell or status field.
double Leading(const std::string& text) {
    return std::atof(text.c_str());
}

class WidestChart : public StoredValues, public ::testing::WithParamInterface<BoilingCase> {
  protected:
    static constexpr double Shown = 0.05; // half the last digit of the one-decimal texts

    TMainForm& CreateWidest() {
        TMainForm& f = Create({{"Pressure", GetParam().pressure}, {"Graph", GetParam().graph}});
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
        air_.BarometricPressure = Chart.GetPressure();
        // Dry air at the chart's lowest temperature, 0 degrees C, has the
        // lowest enthalpy and wet bulb of the chart.
        lowestWetBulb_ = air_.WetBulbOf(0, 0);
        return f;
    }

    // The data grid describes air below the boiling point: its moisture
    // content, vapour pressure and volume are positive, its enthalpy and wet
    // bulb no lower than the chart's coldest dry air has.
    void ExpectRealAirInTheGrid() const {
        const StringGrid* grid = form_->DisplayGrid;
        for (int row = 1; row <= 8; ++row)
            EXPECT_FALSE(ShowsNoNumber(grid->Cell(1, row))) << row;
        const double dryBulb = Leading(grid->Cell(1, 1));
        EXPECT_GT(air_.SaturationMoisture(dryBulb), 0) << dryBulb;
        const double relative = Leading(grid->Cell(1, 2));
        EXPECT_GE(relative, 0);
        EXPECT_LE(relative, 100);
        EXPECT_GE(Leading(grid->Cell(1, 3)), 0);       // moisture content
        EXPECT_GT(Leading(grid->Cell(1, 4)), 0);       // specific volume
        EXPECT_GE(Leading(grid->Cell(1, 5)), -0.0005); // enthalpy
        EXPECT_GE(Leading(grid->Cell(1, 6)), 0);       // vapour pressure
        const double wetBulb = Leading(grid->Cell(1, 8));
        EXPECT_GE(wetBulb, lowestWetBulb_ - Shown);
        EXPECT_LE(wetBulb, dryBulb + Shown);
    }

    // The status bar shows the same of the air under the pointer, or that
    // the pointer is off the chart.
    void ExpectRealAirInTheStatus(int& inside) const {
        const std::string status = form_->StatusText();
        double db = 0, wb = 0, rh = 0, ah = 0;
        if (std::sscanf(status.c_str(),
                        " Cursor: DB %lf\xB0"
                        "C,  WB %lf\xB0"
                        "C,  RH %lf%%  AH %lfg/kg",
                        &db, &wb, &rh, &ah) == 4) {
            ++inside;
            EXPECT_GT(air_.SaturationMoisture(db), 0) << status;
            EXPECT_GE(ah, 0) << status;
            EXPECT_GE(wb, lowestWetBulb_ - Shown) << status;
            EXPECT_LE(wb, db + Shown) << status;
        } else {
            EXPECT_EQ(status, " Cursor: Outside graph extents");
        }
    }

    PsychroState air_;
    double lowestWetBulb_ = 0;
};

TEST_P(WidestChart, EveryCursorPositionShowsAirThatCanExist) {
    CreateWidest();
    int inside = 0;
    for (int y = 5; y < Image()->height(); y += 23) {
        for (int x = 5; x < Image()->width(); x += 23) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
            // The press takes the cursor there and shows the state under the
            // pointer in the status bar; the release leaves it in the grid.
            QTest::mousePress(Image(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
            ExpectRealAirInTheStatus(inside);
            QTest::mouseRelease(Image(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
            ExpectRealAirInTheGrid();
        }
    }
    EXPECT_GT(inside, 50); // the grid of positions covers the chart, not only its margins
}

// At the warm end of the chart: Enter on each row of the data grid moves the
// cursor to the value shown, and a node placed there lists the same air.
TEST_P(WidestChart, TheWarmEndKeepsRealAirThroughTheGridAndTheNodes) {
    TMainForm& f = CreateWidest();
    FloatPoint corner;
    Draw2D.WorldToDevice(corner, FloatPoint(Chart.TempMax, 0.5f * Chart.HumidMax));
    const QPoint at(static_cast<int>(corner.x), static_cast<int>(corner.y));
    for (int row = 1; row <= 8; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        QTest::mouseClick(Image(), Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_GT(Leading(f.DisplayGrid->Cell(1, 1)), Chart.TempMax - 1); // a pixel from the end
        ClickRow(row);
        QTest::keyClick(f.DisplayGrid, Qt::Key_Return);
        ExpectRealAirInTheGrid();
    }
    QTest::mouseClick(Image(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::keyClick(f.HiddenText, Qt::Key_Insert);
    ASSERT_EQ(Chart.Nodes.Count, 1);
    ASSERT_EQ(f.DisplayGrid->Cell(1, 0), "Node 1");
    ExpectRealAirInTheGrid();
    ASSERT_GE(Chart.TextLineCount, 2);
    EXPECT_FALSE(ShowsNoNumber(Chart.TextLines[1])) << Chart.TextLines[1];
}

INSTANTIATE_TEST_SUITE_P(Pressures, WidestChart,
                         ::testing::Values(BoilingCase{"Lowest", "51.365", "0 200 0 35"},
                                           BoilingCase{"Sixty", "60", "0 200 0 35"},
                                           BoilingCase{"Eighty", "80", "0 200 0 35"},
                                           BoilingCase{"Standard", "101.365", "0 200 0 35"},
                                           BoilingCase{"Highest", "131.365", "0 200 0 35"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
