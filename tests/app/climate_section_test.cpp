// The CLIMATE DATA section as a user meets it: its controls, the day texts
// with their spin buttons and month boxes, loading a weather file, the
// display selector, Recalculate, and the header with the comfort section.
// Each test builds a fresh window over a fresh chart, an empty settings
// folder and an empty climate, and answers the file dialog and the message
// boxes itself.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include "app/graph_form.h"
#include "app/main_form.h"
#include "app/section_button.h"
#include "app/spin_button.h"
#include "calc/psychro_state.h"
#include "chart/psych_chart.h"
#include "climate/weather_file.h"
#include "draw/draw2d.h"
#include "draw/truncate.h"
#include "platform/canvas.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "tests/app/command_fixture.h"
#include "tests/climate/weather_file_maker.h"

namespace {

constexpr TColor LightGreen = RGB(136, 255, 136);
constexpr TColor PointGreen = RGB(0, 128, 0);

// The window with its dialogs over an empty climate, which is put back
// afterwards; the window large enough that a chosen point of the chart lies
// on no line of it.
class ClimateSectionTest : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        std::memset(&CurrentClimate, 0, sizeof CurrentClimate);
    }
    void TearDown() override {
        CommandTest::TearDown();
        InitChartUnit();
        CurrentClimate = *savedClimate_;
    }

    TMainForm& CreateLarge() {
        TMainForm& f = CreateShown();
        f.resize(900, 700);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.GraphCanvas->ClientWidth() > 700; }));
        return f;
    }
    void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // Opens the drop-down list, moves to the item and takes it with Enter.
    void Choose(QComboBox* box, int index) {
        box->showPopup();
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        list->setCurrentIndex(list->model()->index(index, 0));
        QTest::keyClick(list, Qt::Key_Return);
        ASSERT_FALSE(list->window()->isVisible());
        ASSERT_EQ(box->currentIndex(), index);
    }
    void Type(QLineEdit* edit, const char* text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }
    std::string Write(const WeatherFileMaker& maker, const char* name = "year.wea") {
        const std::string path = folder_.File(name).string();
        maker.Write(path);
        return path;
    }
    // Types both days, picks both months (0 for January) and presses
    // "Recalculate".
    void Recalculate(const char* fromDay, int fromMonth, const char* toDay, int toMonth) {
        TMainForm& f = *form_;
        Type(f.EditFrom, fromDay);
        Choose(f.ComboBoxFrom, fromMonth);
        Type(f.EditTo, toDay);
        Choose(f.ComboBoxTo, toMonth);
        Click(f.ButtonRecalc);
    }
    // Load Data File... with the file chosen in the dialog.
    void Load(const std::string& path) {
        dialogs_.Answers.push_back({path, 1});
        Click(form_->ButtonClimateLoad);
    }
    TColor PixelAt(FloatPoint world) const {
        FloatPoint d;
        Draw2D.WorldToDevice(d, world);
        return form_->GraphCanvas->Canvas()->Pixel(TruncToInt(d.x), TruncToInt(d.y));
    }
    static float Moisture(double dryBulb, double humidity) {
        return static_cast<float>(CursorState.MoistureFromRH(dryBulb, humidity));
    }
    // Opens the section and loads a year of every hour at 20 degrees C and
    // 50 %, shaded as frequencies; returns a point of the one shaded cell.
    FloatPoint LoadShadedYear() {
        Click(form_->ButtonClimate);
        WeatherFileMaker maker;
        maker.SetEveryHour(200, 50);
        Load(Write(maker));
        const FloatPoint cell(20.5f, Moisture(20.0, 52.5));
        EXPECT_EQ(PixelAt(cell), LightGreen);
        return cell;
    }
    float Cell(int row, int column) const {
        return Chart.FreqGrid[row * PsychChartClass::FreqColumns + column];
    }
    std::vector<QWidget*> DayRangeGroup() const {
        TMainForm& f = *form_;
        return {f.EditFrom,     f.SpinButtonFrom, f.ComboBoxFrom, f.EditTo,
                f.SpinButtonTo, f.ComboBoxTo,     f.ButtonRecalc};
    }

    TemporaryFolder folder_;
    FileDialogScript dialogs_;
    MessageRecorder messages_;
    std::unique_ptr<ClimateRecord> savedClimate_ = std::make_unique<ClimateRecord>(CurrentClimate);
};

TEST_F(ClimateSectionTest, ControlsStandWhereTheSectionWasDesigned) {
    TMainForm& f = CreateLarge();
    Click(f.ButtonClimate);
    struct Control {
        QWidget* widget;
        QRect at; // within the sub-panel, as designed for a 113-pixel band
        const char* text;
        const char* hint;
    };
    const Control controls[] = {
        {f.ButtonClimateLoad, QRect(3, 2, 103, 21), "Load Data File...", ""},
        {f.ComboBoxClimateDisplay, QRect(2, 24, 104, 21), "[No Display]", ""},
        {f.EditFrom, QRect(2, 47, 32, 21), "1st", "From day."},
        {f.SpinButtonFrom, QRect(34, 48, 15, 20), "", ""},
        {f.ComboBoxFrom, QRect(51, 47, 55, 21), "Jan", "From month."},
        {f.EditTo, QRect(2, 70, 32, 21), "31st", "To day."},
        {f.SpinButtonTo, QRect(34, 71, 15, 20), "", ""},
        {f.ComboBoxTo, QRect(51, 70, 55, 21), "Dec", "To month."},
        {f.ButtonRecalc, QRect(2, 95, 104, 21), "Recalculate", ""},
    };
    // Our band is wider than the designed one; the controls are centred in it.
    const int indent = f.ButtonClimateLoad->x() - 3;
    for (const Control& c : controls) {
        SCOPED_TRACE(c.widget->objectName().toStdString());
        EXPECT_EQ(c.widget->parentWidget(), f.PanelSubClimate);
        EXPECT_EQ(c.widget->geometry().translated(-indent, 0), c.at);
        EXPECT_TRUE(c.widget->isVisible());
        EXPECT_TRUE(c.widget->isEnabled());
        EXPECT_EQ(c.widget->toolTip(), QString::fromLatin1(c.hint));
        QString text;
        if (auto* b = qobject_cast<QPushButton*>(c.widget)) text = b->text();
        if (auto* e = qobject_cast<QLineEdit*>(c.widget)) text = e->text();
        if (auto* box = qobject_cast<QComboBox*>(c.widget)) text = box->currentText();
        EXPECT_EQ(text, QString::fromLatin1(c.text));
    }
    QStringList displays;
    for (int i = 0; i < f.ComboBoxClimateDisplay->count(); ++i)
        displays << f.ComboBoxClimateDisplay->itemText(i);
    EXPECT_EQ(displays, (QStringList{"[No Display]", "Frequency Data", "Hourly Data Points",
                                     "Avg. Monthly Max", "Avg. Monthly Min"}));
    for (QComboBox* months : {f.ComboBoxFrom, f.ComboBoxTo}) {
        ASSERT_EQ(months->count(), 12);
        EXPECT_EQ(months->itemText(1), QStringLiteral("Feb"));
        EXPECT_EQ(months->maxVisibleItems(), 12);
    }
    for (QWidget* w : {static_cast<QWidget*>(f.EditFrom), static_cast<QWidget*>(f.ComboBoxFrom),
                       static_cast<QWidget*>(f.EditTo), static_cast<QWidget*>(f.ComboBoxTo)}) {
        EXPECT_EQ(w->font().family(), QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(w->font().pointSize(), 8);
    }
    EXPECT_EQ(f.SpinButtonFrom->FocusControl, f.EditFrom);
    EXPECT_EQ(f.SpinButtonTo->FocusControl, f.EditTo);

    // Tab runs through the section in its order.
    const QWidget* order[] = {f.ComboBoxClimateDisplay, f.ButtonClimateLoad, f.EditFrom,
                              f.SpinButtonFrom,         f.ComboBoxFrom,      f.EditTo,
                              f.SpinButtonTo,           f.ComboBoxTo,        f.ButtonRecalc};
    f.ComboBoxClimateDisplay->setFocus();
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << i;
    }
}

// The day texts: what the user types, spins and chooses, and what reaches
// the chart's day range.
enum class DayAction { ChooseMonth, SpinUp, SpinDown };
struct DayCase {
    const char* name;
    bool to;         // EditTo and ComboBoxTo, else EditFrom and ComboBoxFrom
    int monthBefore; // chosen before the text is typed; -1 none
    const char* typed;
    DayAction action;
    int month; // for ChooseMonth
    const char* shown;
    int chartDay; // FromDay or ToDay afterwards
};
void PrintTo(const DayCase& c, std::ostream* os) {
    *os << c.name;
}

class DayTexts : public ClimateSectionTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DayTexts, ReadTheLeadingNumberAndClampItIntoTheMonth) {
    const DayCase& c = GetParam();
    TMainForm& f = CreateLarge();
    Click(f.ButtonClimate);
    QLineEdit* edit = c.to ? f.EditTo : f.EditFrom;
    QComboBox* month = c.to ? f.ComboBoxTo : f.ComboBoxFrom;
    SpinButton* spin = c.to ? f.SpinButtonTo : f.SpinButtonFrom;
    int& chartDay = c.to ? Chart.ToDay : Chart.FromDay;
    if (c.monthBefore >= 0) Choose(month, c.monthBefore);
    Type(edit, c.typed);
    const int monthShown = month->currentIndex();

    switch (c.action) {
    case DayAction::ChooseMonth:
        Choose(month, c.month);
        break;
    case DayAction::SpinUp:
        Click(spin->UpButton());
        break;
    case DayAction::SpinDown:
        Click(spin->DownButton());
        break;
    }
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(chartDay, c.chartDay);
    if (c.action != DayAction::ChooseMonth) {
        // A spin leaves the month box alone and selects the new text in the
        // edit, which has the keyboard.
        EXPECT_EQ(month->currentIndex(), monthShown);
        EXPECT_EQ(QApplication::focusWidget(), edit);
        EXPECT_EQ(edit->selectedText(), edit->text());
    }
}

INSTANTIATE_TEST_SUITE_P(
    ClimateSection, DayTexts,
    ::testing::Values(
        DayCase{"ThirtyFirstToFebruary", true, -1, "31st", DayAction::ChooseMonth, 1, "28th", 58},
        DayCase{"FifteenToMarch", false, -1, "15", DayAction::ChooseMonth, 2, "15th", 73},
        DayCase{"OrdinalTextCountsItsNumber", false, -1, "21st", DayAction::ChooseMonth, 0, "21st",
                20},
        DayCase{"LeadingBlanksAndASign", false, -1, "  +7", DayAction::ChooseMonth, 0, "7th", 6},
        DayCase{"NegativeIsTheFirst", true, -1, "-5", DayAction::ChooseMonth, 11, "1st", 334},
        // Spinning changes the text only; the range waits for Recalculate.
        DayCase{"SpinUpChangesOnlyTheText", false, -1, "1st", DayAction::SpinUp, 0, "2nd", 0},
        DayCase{"SpinDownChangesOnlyTheText", true, -1, "31st", DayAction::SpinDown, 0, "30th",
                364},
        DayCase{"ThirtiethUpInAprilStays", false, 3, "30th", DayAction::SpinUp, 0, "30th", 90},
        DayCase{"ThirtyFirstUpInJanuaryStays", false, -1, "31st", DayAction::SpinUp, 0, "31st", 0},
        DayCase{"FirstDownStays", false, -1, "1st", DayAction::SpinDown, 0, "1st", 0},
        DayCase{"NoNumberDownIsTheFirst", false, -1, "abc", DayAction::SpinDown, 0, "1st", 0},
        DayCase{"EndlessDigitsAreTheLastDay", true, -1, "99999999999999999999", DayAction::SpinUp,
                0, "31st", 364}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClimateSectionTest, EveryDropDownCaptionFitsItsBox) {
    TMainForm& f = CreateLarge();
    Click(f.ButtonClimate);
    for (QComboBox* box : {f.ComboBoxClimateDisplay, f.ComboBoxFrom, f.ComboBoxTo}) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = false;
        option.frame = true;
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, box);
        for (int i = 0; i < box->count(); ++i) {
            SCOPED_TRACE(box->itemText(i).toStdString());
            EXPECT_LE(box->fontMetrics().horizontalAdvance(box->itemText(i)), field.width());
        }
    }
}

TEST_F(ClimateSectionTest, ASpinButtonReachedByTabStepsWithTheArrowKeys) {
    TMainForm& f = CreateLarge();
    Click(f.ButtonClimate);
    f.EditTo->setFocus();
    QTest::keyClick(f.EditTo, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.SpinButtonTo);
    QTest::keyClick(f.SpinButtonTo, Qt::Key_Down);
    QTest::keyClick(f.SpinButtonTo, Qt::Key_Down);
    EXPECT_EQ(f.EditTo->text(), QStringLiteral("29th"));
    QTest::keyClick(f.SpinButtonTo, Qt::Key_Up);
    EXPECT_EQ(f.EditTo->text(), QStringLiteral("30th"));
    // The chart's cursor keeps its place: the keys went to the spin button.
    EXPECT_FLOAT_EQ(Chart.CursorPoint.y, 10.031f);
    EXPECT_EQ(Chart.ToDay, 364);
}

TEST_F(ClimateSectionTest, SelectorSetsTheDisplayAndHidesTheDayRangeForTheMonthlyLoops) {
    TMainForm& f = CreateLarge();
    Click(f.ButtonClimate);
    Chart.FreqMax = 0.25f; // an analysis would change it
    struct Step {
        int index;
        bool dayRange;
    };
    for (const Step s :
         {Step{3, false}, Step{1, true}, Step{4, false}, Step{0, true}, Step{2, true}}) {
        SCOPED_TRACE(s.index);
        CountRedraws();
        Choose(f.ComboBoxClimateDisplay, s.index);
        EXPECT_EQ(Chart.ClimateDisplay, s.index);
        for (QWidget* w : DayRangeGroup())
            EXPECT_EQ(w->isVisible(), s.dayRange) << w->objectName().toStdString();
        EXPECT_EQ(Redraws(), 1);
        EXPECT_EQ(f.ClimateDisplayTitle(), ToWin1252(f.ComboBoxClimateDisplay->itemText(s.index)));
        // The open section stays open, its header still closes it.
        EXPECT_FALSE(TMainForm::IsSectionClosed(f.PanelClimate));
    }
    EXPECT_FLOAT_EQ(Chart.FreqMax, 0.25f);
}

TEST_F(ClimateSectionTest, LoadingAsksForAWeatherFileOfEitherSpelling) {
    CreateLarge();
    Click(form_->ButtonClimate);
    dialogs_.Answers.push_back({"", 1}); // cancelled
    Click(form_->ButtonClimateLoad);
    ASSERT_EQ(dialogs_.Requests.size(), 1u);
    const FileDialogRequest& r = dialogs_.Requests[0];
    EXPECT_EQ(r.Title, "Select Weather File...");
    EXPECT_FALSE(r.Save);
    EXPECT_TRUE(r.MustExist);
    EXPECT_EQ(r.DefaultExtension, "wea");
    ASSERT_EQ(r.Filters.size(), 1u);
    EXPECT_EQ(r.Filters[0].Description, "Hourly Weather Data (*.WEA)");
    EXPECT_EQ(r.Filters[0].Patterns, "*.wea *.WEA");
    EXPECT_EQ(r.InitialName, "");
    EXPECT_EQ(Chart.FreqRows, 0);
    EXPECT_TRUE(messages_.Calls.empty());

    // Once a file was chosen, the dialog starts in its folder, again
    // proposing no name.
    WeatherFileMaker maker;
    const std::string path = Write(maker);
    Load(path);
    dialogs_.Answers.push_back({"", 1});
    Click(form_->ButtonClimateLoad);
    ASSERT_EQ(dialogs_.Requests.size(), 3u);
    EXPECT_EQ(dialogs_.Requests[2].InitialDirectory, path.substr(0, path.rfind('/')));
    EXPECT_EQ(dialogs_.Requests[2].InitialName, "");
}

struct LoadCase {
    const char* name;
    int displayBefore; // chosen in the selector before loading
    int displayAfter;
    bool dayRange;
};
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadingAFile : public ClimateSectionTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadingAFile, AnalysesItAndShowsADisplay) {
    const LoadCase& c = GetParam();
    TMainForm& f = CreateLarge();
    Click(f.ButtonClimate);
    Choose(f.ComboBoxClimateDisplay, c.displayBefore);
    WeatherFileMaker maker;
    maker.SetName("Harbour Point");
    maker.SetPlace("North Coast");
    maker.SetEveryHour(200, 50); // 20 degrees C, 50 %
    Load(Write(maker));

    EXPECT_TRUE(messages_.Calls.empty());
    EXPECT_STREQ(CurrentClimate.Name, "Harbour Point");
    EXPECT_EQ(Chart.ClimateDisplay, c.displayAfter);
    EXPECT_EQ(f.ComboBoxClimateDisplay->currentIndex(), c.displayAfter);
    for (QWidget* w : DayRangeGroup())
        EXPECT_EQ(w->isVisible(), c.dayRange) << w->objectName().toStdString();
    // The whole year analysed: every hour in the 20 degree, 50..55 % cell.
    ASSERT_EQ(Chart.FreqRows, 50);
    EXPECT_FLOAT_EQ(Cell(20, 10), 1.0f);
    EXPECT_FLOAT_EQ(Chart.FreqMax, 1.0f);
    if (c.displayAfter == 1) {
        EXPECT_EQ(PixelAt(FloatPoint(20.5f, Moisture(20.0, 52.5))), LightGreen);
    }
}

INSTANTIATE_TEST_SUITE_P(ClimateSection, LoadingAFile,
                         ::testing::Values(LoadCase{"WithNoDisplayShowsTheFrequencies", 0, 1, true},
                                           LoadCase{"KeepsTheHourlyPoints", 2, 2, true},
                                           LoadCase{"KeepsTheMonthlyMinimaWithoutTheDayRange", 4, 4,
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that does not load leaves the climate, the display, the selector,
// the grid and the picture as they were.
TEST_F(ClimateSectionTest, AFileThatDoesNotLoadChangesNothing) {
    TMainForm& f = CreateLarge();
    Click(f.ButtonClimate);
    WeatherFileMaker good;
    good.SetName("First Station");
    good.SetEveryHour(200, 50);
    Load(Write(good));
    Choose(f.ComboBoxClimateDisplay, 2);

    WeatherFileMaker capitals;
    capitals.SetSignature("KDV_WEA_VER1.10");
    capitals.SetName("Second Station");
    capitals.SetEveryHour(300, 20);
    struct Case {
        const char* name;
        std::string path;
        std::size_t messages;
    };
    const Case cases[] = {
        {"NotAWeatherFile", Write(capitals, "capitals.wea"), 1},
        {"Missing", folder_.File("missing.wea").string(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.Calls.clear();
        const float* grid = Chart.FreqGrid.data();
        const QImage before = f.GraphCanvas->Bitmap()->copy();
        CountRedraws();
        Load(c.path);
        EXPECT_EQ(messages_.Calls.size(), c.messages);
        EXPECT_STREQ(CurrentClimate.Name, "First Station");
        EXPECT_EQ(Chart.ClimateDisplay, 2);
        EXPECT_EQ(f.ComboBoxClimateDisplay->currentIndex(), 2);
        EXPECT_EQ(Chart.FreqGrid.data(), grid);
        EXPECT_FLOAT_EQ(Cell(20, 10), 1.0f);
        EXPECT_EQ(Redraws(), 0);
        EXPECT_TRUE(f.GraphCanvas->Bitmap()->copy() == before);
    }
    ASSERT_EQ(messages_.Calls.size(), 0u);
}

TEST_F(ClimateSectionTest, HeaderTurnsTheDisplayOffAndOnAgainWithoutANewAnalysis) {
    TMainForm& f = CreateLarge();
    Click(f.ButtonClimate);
    EXPECT_EQ(f.ButtonClimate->CaptionColor(), clMaroon);
    EXPECT_TRUE(f.PanelSubClimate->isVisible());
    Choose(f.ComboBoxClimateDisplay, 2);
    // Every hour at a point where the chart itself leaves the screen black.
    const FloatPoint hour(21.7f, Moisture(21.7, 43.0));
    ASSERT_EQ(PixelAt(hour), clBlack);
    WeatherFileMaker maker;
    maker.SetEveryHour(217, 43);
    Load(Write(maker));
    EXPECT_EQ(PixelAt(hour), PointGreen);

    Chart.FreqMax = 0.75f; // an analysis would change it
    Click(f.ButtonClimate);
    EXPECT_TRUE(TMainForm::IsSectionClosed(f.PanelClimate));
    EXPECT_EQ(f.ButtonClimate->CaptionColor(), clWhite);
    EXPECT_FALSE(f.PanelSubClimate->isVisible());
    EXPECT_EQ(Chart.ClimateDisplay, 0);
    EXPECT_EQ(f.ComboBoxClimateDisplay->currentIndex(), 2);
    EXPECT_EQ(PixelAt(hour), clBlack);

    Click(f.ButtonClimate);
    EXPECT_FALSE(TMainForm::IsSectionClosed(f.PanelClimate));
    EXPECT_EQ(Chart.ClimateDisplay, 2);
    EXPECT_EQ(PixelAt(hour), PointGreen);
    EXPECT_FLOAT_EQ(Chart.FreqMax, 0.75f);
}

// With both displays on, the hours are black crosses on the comfort colours.
TEST_F(ClimateSectionTest, HourlyPointsAreBlackOverTheComfortShading) {
    TMainForm& f = CreateLarge();
    Click(f.ButtonClimate);
    Choose(f.ComboBoxClimateDisplay, 2);
    WeatherFileMaker maker;
    maker.SetEveryHour(217, 43);
    Load(Write(maker));
    const FloatPoint hour(21.7f, Moisture(21.7, 43.0));
    ASSERT_EQ(PixelAt(hour), PointGreen);

    Click(f.ButtonComfort);
    ASSERT_EQ(Chart.ShowComfort, 1);
    ASSERT_EQ(Chart.ClimateDisplay, 2);
    EXPECT_EQ(PixelAt(hour), clBlack);
    // Beside the cross the comfort shading shows: not black.
    FloatPoint d;
    Draw2D.WorldToDevice(d, hour);
    const TColor beside = f.GraphCanvas->Canvas()->Pixel(TruncToInt(d.x) + 2, TruncToInt(d.y) + 2);
    EXPECT_NE(beside, clBlack);
    EXPECT_NE(beside, PointGreen);
}

// Each section's header hides the other's body but leaves its display on.
TEST_F(ClimateSectionTest, ComfortAndClimateHeadersGiveWayToEachOther) {
    TMainForm& f = CreateLarge();
    Click(f.ButtonClimate);
    Choose(f.ComboBoxClimateDisplay, 2);

    f.ButtonComfortClick();
    EXPECT_EQ(Chart.ShowComfort, 1);
    EXPECT_FALSE(f.PanelSubClimate->isVisible());
    EXPECT_EQ(f.ButtonClimate->CaptionColor(), clWhite);
    EXPECT_TRUE(TMainForm::IsSectionClosed(f.PanelClimate));
    EXPECT_EQ(Chart.ClimateDisplay, 2);

    Click(f.ButtonClimate);
    EXPECT_TRUE(f.PanelSubClimate->isVisible());
    EXPECT_EQ(f.ButtonClimate->CaptionColor(), clMaroon);
    EXPECT_EQ(f.ButtonComfort->CaptionColor(), clWhite);
    for (QWidget* part :
         {f.PanelComfort, f.PanelClothing, f.PanelActivity, f.PanelRadiant, f.PanelAir})
        EXPECT_FALSE(part->isVisible()) << part->objectName().toStdString();
    EXPECT_EQ(Chart.ShowComfort, 1);
    EXPECT_EQ(Chart.ClimateDisplay, 2);
}

TEST_F(ClimateSectionTest, RecalculateAnalysesTheDaysAcrossTheNewYear) {
    TMainForm& f = CreateLarge();
    Click(f.ButtonClimate);
    // December at 20 degrees C, January at 10, their neighbours at 40 and
    // every other day at 30, all at 50 %: only December and January count.
    WeatherFileMaker maker;
    maker.SetEveryHour(300, 50);
    for (int day = 0; day < 365; ++day)
        for (int hour = 0; hour < 24; ++hour) {
            if (day <= 30) maker.SetHour(day, hour, 100, 50);
            if (day >= 334) maker.SetHour(day, hour, 200, 50);
            if (day == 31 || day == 333) maker.SetHour(day, hour, 400, 50);
        }
    Load(Write(maker));

    Choose(f.ComboBoxFrom, 11);
    Choose(f.ComboBoxTo, 0);
    EXPECT_EQ(f.EditFrom->text(), QStringLiteral("1st"));
    EXPECT_EQ(f.EditTo->text(), QStringLiteral("31st"));
    Click(f.ButtonRecalc);
    EXPECT_EQ(Chart.FromDay, 334);
    EXPECT_EQ(Chart.ToDay, 30);
    // 31 of the 62 days each.
    EXPECT_FLOAT_EQ(Cell(10, 10), 0.5f);
    EXPECT_FLOAT_EQ(Cell(20, 10), 0.5f);
    EXPECT_FLOAT_EQ(Cell(30, 10), 0.0f);
    EXPECT_FLOAT_EQ(Cell(40, 10), 0.0f);

    // Recalculate applies the typed texts itself, clamped.
    Type(f.EditFrom, "15");
    Type(f.EditTo, "40");
    Click(f.ButtonRecalc);
    EXPECT_EQ(f.EditFrom->text(), QStringLiteral("15th"));
    EXPECT_EQ(f.EditTo->text(), QStringLiteral("31st"));
    EXPECT_EQ(Chart.FromDay, 348);
    EXPECT_FLOAT_EQ(Cell(20, 10), 17.0f / 48.0f);
}

TEST_F(ClimateSectionTest, RecalculateBeforeAnyFileShowsNoClimate) {
    TMainForm& f = CreateLarge();
    Click(f.ButtonClimate);
    Choose(f.ComboBoxClimateDisplay, 2);
    CountRedraws();
    Click(f.ButtonRecalc);
    EXPECT_EQ(Redraws(), 1);
    // No analysis of the empty record: no grid, no hours at 0 degrees C.
    EXPECT_EQ(Chart.FreqRows, 0);
    EXPECT_TRUE(Chart.FreqGrid.empty());
}

// A span too narrow for a row of 1 degree gets no grid: the memory message,
// and the grid counted before is no longer shown.
TEST_F(ClimateSectionTest, RecalculateOverASpanWithoutARowDropsTheGrid) {
    TMainForm& f = CreateLarge();
    const FloatPoint cell = LoadShadedYear();

    Chart.SetRanges(20.0f, 0.0f, 20.8f, 35.0f);
    Click(f.ButtonRecalc);
    ASSERT_EQ(messages_.Calls.size(), 1u);
    EXPECT_EQ(messages_.Calls[0].Text, "Insufficient memory - could not allocate frequency array.");
    EXPECT_EQ(messages_.Calls[0].Caption, "HYGRODESK: Memory Error");
    EXPECT_EQ(Chart.FreqRows, 0);
    EXPECT_TRUE(Chart.FreqGrid.empty());
    EXPECT_FLOAT_EQ(Chart.FreqMax, 1.0f);
    EXPECT_NE(PixelAt(cell), LightGreen);
}

// OK in the chart settings analyses the climate for the new ranges, once
// there is one.
TEST_F(ClimateSectionTest, ChartSettingsAnalyseOnlyALoadedClimate) {
    TMainForm& f = CreateLarge();
    Click(f.ButtonClimate);
    auto pressOk = [] {
        WhileModal([](QDialog*) { QTest::mouseClick(GraphForm->OKButton, Qt::LeftButton); });
    };
    pressOk();
    f.SetupButton->click();
    EXPECT_EQ(Chart.FreqRows, 0);

    WeatherFileMaker maker;
    maker.SetEveryHour(200, 50);
    Load(Write(maker));
    Chart.FreqMax = 0.25f; // as if the grid were older
    pressOk();
    f.SetupButton->click();
    EXPECT_EQ(Chart.FreqRows, 50);
    EXPECT_FLOAT_EQ(Chart.FreqMax, 1.0f);
}

// An analysis that counted no day does not keep the next Recalculate from
// analysing: the whole year is shaded as soon as it is shown.
TEST_F(ClimateSectionTest, RecalculateAfterAnEmptyDayRangeAnalysesTheNewOne) {
    TMainForm& f = CreateLarge();
    const FloatPoint cell = LoadShadedYear();
    Choose(f.ComboBoxClimateDisplay, 0);

    // 2nd March to 1st March: no day at all.
    Recalculate("2", 2, "1", 2);
    ASSERT_EQ(Chart.FreqMax, 0.0f);

    Recalculate("1", 0, "31", 11);
    Choose(f.ComboBoxClimateDisplay, 1);
    EXPECT_EQ(PixelAt(cell), LightGreen);
    EXPECT_FLOAT_EQ(Cell(20, 10), 1.0f);
}

// New dry-bulb ranges with a climate loaded: the frequency shading stands at
// the loaded hours, in the picture of the chart that clicks now refer to.
struct RangeChangeCase {
    const char* name;
    bool fromChartFile; // else typed into the chart settings
};
void PrintTo(const RangeChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class NewRangesWithAClimate : public ClimateSectionTest,
                              public ::testing::WithParamInterface<RangeChangeCase> {};

TEST_P(NewRangesWithAClimate, ShadeTheHoursWhereTheyAre) {
    TMainForm& f = CreateLarge();
    Click(f.ButtonClimate);
    WeatherFileMaker maker;
    maker.SetEveryHour(200, 50); // 20 degrees C, 50 %
    Load(Write(maker));
    ASSERT_EQ(Chart.ClimateDisplay, 1);

    if (GetParam().fromChartFile) {
        const std::string path = folder_.File("cold.hdk").string();
        FILE* out = std::fopen(path.c_str(), "w");
        ASSERT_NE(out, nullptr);
        std::fputs("TemperatureRange: -20 30\n", out);
        std::fclose(out);
        dialogs_.Answers.push_back({path, 1});
        Click(f.OpenButton);
    } else {
        WhileModal([this](QDialog*) {
            Type(GraphForm->MinDBEdit, "-20");
            Type(GraphForm->MaxDBEdit, "30");
            Click(GraphForm->ButtonDefault);
            ASSERT_TRUE(GraphForm->isVisible());
            Click(GraphForm->CancelButton);
        });
        f.SetupButton->click();
    }
    ASSERT_EQ(Chart.TempMin, -20.0f);
    ASSERT_EQ(Chart.TempMax, 30.0f);
    // What is shown is the chart as the view now maps clicks into it.
    const QImage shown = Bitmap();
    Draw2D.Redraw(1);
    EXPECT_TRUE(Bitmap() == shown);

    Choose(f.ComboBoxClimateDisplay, 1);
    EXPECT_EQ(PixelAt(FloatPoint(20.5f, Moisture(20.0, 52.5))), LightGreen);
    // Not 20 degrees too cold, where a grid of the old span would be drawn.
    EXPECT_NE(PixelAt(FloatPoint(0.5f, Moisture(0.0, 52.5))), LightGreen);
}

INSTANTIATE_TEST_SUITE_P(ClimateSection, NewRangesWithAClimate,
                         ::testing::Values(RangeChangeCase{"OpenedChartFile", true},
                                           RangeChangeCase{"SetAsDefaultThenCancel", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
