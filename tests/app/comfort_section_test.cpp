// The HUMAN COMFORT section as a user meets it: opening and closing it, the
// input sliders and their texts, the preset menus, the exclusive check boxes
// and the inverse search behind the vote slider. Each test builds a fresh
// window over a fresh chart and an empty settings folder.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QTest>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "app/section_button.h"
#include "app/string_grid.h"
#include "calc/comfort.h"
#include "calc/psychro_state.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "tests/app/window_fixture.h"
#include "tests/support/paint_recorder.h"

namespace {

std::string Win1252(const QLabel* label) {
    return ToWin1252(label->text());
}

class ComfortSection : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        Create().resize(900, 760);
        ASSERT_TRUE(Show());
    }

    void Open() {
        QTest::mouseClick(form_->ButtonComfort, Qt::LeftButton);
        ASSERT_EQ(Chart.ShowComfort, 1);
    }
    // A drag of the vote slider's thumb ends in this: the slider's position
    // set while it tracks, which the slider reports as the user's move.
    void DragVoteTo(int position) { form_->TrackBarPMV->setSliderPosition(position); }
    // The colour of most of the chart image's pixels around a world point,
    // so that the thin lines through it do not count.
    QRgb ColourAround(float dryBulb, float moisture) const {
        FloatPoint d;
        Draw2D.WorldToDevice(d, FloatPoint(dryBulb, moisture));
        const QImage* image = form_->GraphCanvas->Bitmap();
        std::map<QRgb, int> counts;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                ++counts[image->pixel(static_cast<int>(d.x) + dx, static_cast<int>(d.y) + dy) &
                         0xFFFFFFu];
        auto most = counts.begin();
        for (auto it = counts.begin(); it != counts.end(); ++it)
            if (it->second > most->second) most = it;
        return most->first;
    }
};

TEST_F(ComfortSection, StartsClosedWithTheStartUpConditionsShown) {
    TMainForm& f = Form();
    EXPECT_EQ(Chart.ShowComfort, 0);
    EXPECT_EQ(f.PMVLabel->text(), QStringLiteral("0.81"));
    EXPECT_EQ(f.PPDLabel->text(), QStringLiteral("18%"));
    EXPECT_EQ(f.TrackBarPMV->value(), 81);
    EXPECT_FALSE(f.TrackBarPMV->isEnabled());
    EXPECT_EQ(f.TrackBarPMV->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(Win1252(f.LabelClothingValue), "1.0");
    EXPECT_EQ(Win1252(f.LabelClothingKey), "Light business suit");
    EXPECT_EQ(Win1252(f.LabelActivityValue), "1.5");
    EXPECT_EQ(Win1252(f.LabelActivityKey), "Standing");
    EXPECT_EQ(Win1252(f.LabelAirValue), "0.5m/s");
    EXPECT_EQ(Win1252(f.LabelAirKey), "Pleasant breeze");
    EXPECT_EQ(Win1252(f.LabelRadiantValue), "25\xB0"
                                            "C");
    for (QCheckBox* box : {f.CheckBoxClo, f.CheckBoxMet, f.CheckBoxVel, f.CheckBoxMrt}) {
        EXPECT_FALSE(box->isChecked());
        EXPECT_TRUE(box->isEnabled());
    }
    for (QSlider* s : {f.TrackBarClothing, f.TrackBarActivity, f.TrackBarAir, f.TrackBarRadiant})
        EXPECT_TRUE(s->isEnabled());
    EXPECT_TRUE(f.ButtonComfort->isEnabled());
}

// Opening shows the inputs, shades the chart and gives the readout its PMV
// and PPD lines; closing takes them away again.
TEST_F(ComfortSection, HeaderOpensAndClosesTheSectionAndTheChartsComfortDisplay) {
    TMainForm& f = Form();
    Chart.ClimateDisplay = 2;
    f.PanelSubClimate->show();
    f.UpdateControlBar2();
    EXPECT_EQ(ColourAround(20.5f, 5.0f), 0u); // the chart's black background

    CountRedraws();
    Open();
    EXPECT_FALSE(TMainForm::IsSectionClosed(f.PanelHuman));
    EXPECT_EQ(f.ButtonComfort->CaptionColor(), clMaroon);
    for (QFrame* part :
         {f.PanelComfort, f.PanelClothing, f.PanelActivity, f.PanelAir, f.PanelRadiant})
        EXPECT_TRUE(part->isVisible()) << part->objectName().toStdString();
    // The climate section's body gives way; its display setting stays.
    EXPECT_TRUE(f.PanelSubClimate->isHidden());
    EXPECT_EQ(f.ButtonClimate->CaptionColor(), clWhite);
    EXPECT_EQ(Chart.ClimateDisplay, 2);
    EXPECT_EQ(Redraws(), 1);
    EXPECT_EQ(Chart.TextLineCount, 11);
    EXPECT_STREQ(Chart.TextLines[9], "PMV: 0.81    ");
    // A cell of the comfort shading, away from every line.
    const QRgb cell = ColourAround(20.5f, 5.0f);
    EXPECT_NE(cell, 0u);
    EXPECT_EQ(qRed(cell), 255); // cool-ish air at the start-up conditions is yellow to olive
    EXPECT_EQ(qBlue(cell), 0);

    QTest::mouseClick(f.ButtonComfort, Qt::LeftButton);
    EXPECT_TRUE(TMainForm::IsSectionClosed(f.PanelHuman));
    EXPECT_EQ(Chart.ShowComfort, 0);
    EXPECT_EQ(f.ButtonComfort->CaptionColor(), clWhite);
    for (QFrame* part :
         {f.PanelComfort, f.PanelClothing, f.PanelActivity, f.PanelAir, f.PanelRadiant})
        EXPECT_TRUE(part->isHidden()) << part->objectName().toStdString();
    EXPECT_EQ(Redraws(), 2);
    EXPECT_EQ(Chart.TextLineCount, 8);
    Chart.ClimateDisplay = 0;
    Draw2D.Redraw(1);
    EXPECT_EQ(ColourAround(20.5f, 5.0f), 0u);
}

struct ShortWindowCase {
    int height;
    bool ctrl;
    bool graphStaysOpen;
};
std::ostream& operator<<(std::ostream& os, const ShortWindowCase& c) {
    return os << c.height << " pixels" << (c.ctrl ? " with Ctrl" : "");
}

class ComfortInAShortWindow : public ComfortSection,
                              public ::testing::WithParamInterface<ShortWindowCase> {};

// A window too short for both the comfort inputs and the data grid keeps the
// inputs, unless Ctrl is held.
TEST_P(ComfortInAShortWindow, OpeningClosesGraphData) {
    const ShortWindowCase& c = GetParam();
    TMainForm& f = Form();
    f.resize(900, c.height - (f.frameGeometry().height() - f.height()));
    ASSERT_EQ(f.frameGeometry().height(), c.height);
    if (c.ctrl) SetHeldKeysForTest({VK_CONTROL});
    Open();
    EXPECT_EQ(!TMainForm::IsSectionClosed(f.PanelGraph), c.graphStaysOpen);
    EXPECT_EQ(f.DisplayGrid->isVisible(), c.graphStaysOpen);
    EXPECT_EQ(f.ButtonGraph->CaptionColor(), c.graphStaysOpen ? clMaroon : clWhite);
}

INSTANTIATE_TEST_SUITE_P(Heights, ComfortInAShortWindow,
                         ::testing::Values(ShortWindowCase{631, false, false},
                                           ShortWindowCase{631, true, true},
                                           ShortWindowCase{632, false, true}));

// Every position's key text, as the section's tables give them by position:
// the single-precision values 1.3, 1.8, 2.3 and 2.8 lie just below their
// limits and show the lower row's text.
struct KeyRange {
    int from, to;
    const char* text;
};

TEST_F(ComfortSection, EverySliderPositionShowsItsKeyAndValueTexts) {
    TMainForm& f = Form();
    struct Slider {
        QSlider* slider;
        QLabel* key;
        QLabel* value;
        const char* unit;
        std::vector<KeyRange> keys;
    };
    const Slider sliders[] = {
        {f.TrackBarClothing,
         f.LabelClothingKey,
         f.LabelClothingValue,
         "",
         {{0, 0, "Naked"},
          {1, 2, "Underpants only"},
          {3, 4, "Shorts and t-shirt"},
          {5, 7, "Trousers and shirt"},
          {8, 13, "Light business suit"},
          {14, 18, "Business suit + thermals"},
          {19, 23, "Jacket and overcoat"},
          {24, 28, "Heavy winter wear"},
          {29, 30, "Arctic-type clothing"}}},
        {f.TrackBarActivity,
         f.LabelActivityKey,
         f.LabelActivityValue,
         "",
         {{0, 0, "Death"},
          {1, 1, "Requiring life support"},
          {2, 2, "A little too relaxed"},
          {3, 7, "Resting/reclining"},
          {8, 9, "Seated/relaxed"},
          {10, 11, "Sedentary activity"},
          {12, 15, "Standing"},
          {16, 18, "Light activity"},
          {19, 19, "Medium activity"},
          {20, 23, "Slow walking"},
          {24, 29, "Fast walking"},
          {30, 34, "Heavy work"},
          {35, 40, "Strenuous labour"}}},
        {f.TrackBarAir,
         f.LabelAirKey,
         f.LabelAirValue,
         "m/s",
         {{0, 0, "No air movement"},
          {1, 1, "Not noticeable"},
          {2, 3, "Barely noticeable"},
          {4, 5, "Pleasant breeze"},
          {6, 7, "Light breeze"},
          {8, 10, "Hair and papers move"},
          {11, 15, "Noticably draughty"},
          {16, 18, "Unpleasant breeze"},
          {19, 25, "Gusting"}}},
    };
    for (const Slider& s : sliders) {
        EXPECT_EQ(s.keys.back().to, s.slider->maximum());
        for (const KeyRange& range : s.keys)
            for (int p = range.from; p <= range.to; ++p) {
                SCOPED_TRACE(s.slider->objectName().toStdString() + " at " + std::to_string(p));
                s.slider->setValue(p);
                EXPECT_EQ(Win1252(s.key), range.text);
                EXPECT_EQ(Win1252(s.value),
                          std::to_string(p / 10) + "." + std::to_string(p % 10) + s.unit);
            }
    }
}

TEST_F(ComfortSection, RadiantTemperatureIsShownInWholeDegreesTowardZero) {
    TMainForm& f = Form();
    struct Case {
        int position;
        const char* text;
    };
    for (const Case c : {Case{-5, "0\xB0"
                                  "C"},
                         Case{-15, "-1\xB0"
                                   "C"},
                         Case{259, "25\xB0"
                                   "C"},
                         Case{-300, "-30\xB0"
                                    "C"},
                         Case{700, "70\xB0"
                                   "C"}}) {
        SCOPED_TRACE(c.position);
        f.TrackBarRadiant->setValue(c.position);
        EXPECT_EQ(Win1252(f.LabelRadiantValue), c.text);
        EXPECT_FLOAT_EQ(ComfortData.Mrt, c.position * 0.1f);
    }
}

TEST_F(ComfortSection, AirSpeedAbove2IsShownButTheModelHoldsIt) {
    TMainForm& f = Form();
    f.TrackBarAir->setValue(25);
    EXPECT_EQ(Win1252(f.LabelAirValue), "2.5m/s");
    EXPECT_EQ(Win1252(f.LabelAirKey), "Gusting");
    EXPECT_FLOAT_EQ(ComfortData.Vel, 2.0f);
}

// Positions set from code are clamped to the slider and run its handler
// only when they change; the chart is drawn only while it shows comfort.
TEST_F(ComfortSection, InputSlidersRedrawOnlyWhileTheComfortDisplayIsOn) {
    TMainForm& f = Form();
    CountRedraws();
    f.TrackBarClothing->setValue(12);
    EXPECT_EQ(Win1252(f.LabelClothingValue), "1.2");
    EXPECT_FLOAT_EQ(ComfortData.Clo, 1.2f);
    EXPECT_NE(f.TrackBarPMV->value(), 81);
    EXPECT_EQ(Redraws(), 0);

    Open();
    CountRedraws();
    f.TrackBarClothing->setValue(99);
    EXPECT_EQ(f.TrackBarClothing->value(), 30);
    EXPECT_EQ(Win1252(f.LabelClothingKey), "Arctic-type clothing");
    EXPECT_EQ(Redraws(), 1);
    f.TrackBarClothing->setValue(30);
    EXPECT_EQ(Redraws(), 1);
    // The comfort conditions line of the chart follows the slider.
    EXPECT_FLOAT_EQ(ComfortData.Clo, 3.0f);
}

// The section's texts change in the middle of every chart drawing (the
// cursor's readout computes the vote again); the window is painted only when
// the drawing is done, with the new texts and the whole chart, never with a
// half-drawn chart. Cases: a redraw after new conditions, a cursor drag step.
TEST_F(ComfortSection, TextsReachTheScreenWithTheFinishedChart) {
    TMainForm& f = Form();
    Open();
    QApplication::processEvents();
    PaintRecorder image(f.GraphCanvas->Widget());
    PaintRecorder vote(f.PMVLabel);

    ComfortData.Clo = 1.1f;
    Draw2D.Redraw(1);
    EXPECT_EQ(image.Paints(), 1); // the image's own immediate repaint, at the end
    QApplication::processEvents();
    EXPECT_EQ(image.Paints(), 1);
    EXPECT_GE(vote.Paints(), 1);
    EXPECT_EQ(f.PMVLabel->text(), QStringLiteral("0.91"));

    FloatPoint d;
    Draw2D.WorldToDevice(d, Chart.CursorPoint);
    const QPoint start(static_cast<int>(d.x), static_cast<int>(d.y));
    QWidget* chart = f.GraphCanvas->Widget();
    QTest::mousePress(chart, Qt::LeftButton, Qt::NoModifier, start);
    QApplication::processEvents();
    image.Rects.clear();
    const QString before = f.PMVLabel->text();
    QTest::mouseMove(chart, start + QPoint(40, -20));
    // Not with the cursor erased and not yet drawn again.
    EXPECT_EQ(image.Paints(), 0);
    QApplication::processEvents();
    EXPECT_EQ(image.Paints(), 1);
    EXPECT_NE(f.PMVLabel->text(), before);
    QTest::mouseRelease(chart, Qt::LeftButton, Qt::NoModifier, start + QPoint(40, -20));
}

// PMV with two significant digits and two decimals, PPD truncated, the vote
// slider at the vote in hundredths within +-3 (conditions: clothing,
// activity, air and radiant temperature, air speed, relative humidity).
struct VoteCase {
    ComfortConditions conditions;
    const char* pmv;
    const char* ppd;
    int slider;
};
std::ostream& operator<<(std::ostream& os, const VoteCase& c) {
    return os << "PMV " << c.pmv << ", PPD " << c.ppd;
}

class ComfortVoteTexts : public ComfortSection, public ::testing::WithParamInterface<VoteCase> {};

TEST_P(ComfortVoteTexts, ShowTheComputedVote) {
    const VoteCase& c = GetParam();
    TMainForm& f = Form();
    ComfortData = c.conditions;
    EXPECT_EQ(f.UpdateComfortDisplay(), 1);
    EXPECT_EQ(ToWin1252(f.PMVLabel->text()), c.pmv);
    EXPECT_EQ(ToWin1252(f.PPDLabel->text()), c.ppd);
    EXPECT_EQ(f.TrackBarPMV->value(), c.slider);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, ComfortVoteTexts,
    ::testing::Values(
        VoteCase{{1.0f, 1.5f, 25, 25, 0.5f, 50, 0, 0}, "0.81", "18%", 81},   // 0.813, 18.93
        VoteCase{{0.5f, 1.2f, 22, 22, 0.1f, 60, 0, 0}, "-0.75", "16%", -75}, // -0.754, 16.96
        VoteCase{{1.0f, 1.0f, 23, 23, 0.1f, 50, 0, 0}, "-0.08", "5%", -7},   // -0.079, 5.13
        VoteCase{{1.0f, 1.0f, 23.52f, 23, 0.1f, 50, 0, 0}, "0.00", "5%", 0}, // -0.0025, no sign
        VoteCase{{5.0f, 5.0f, 25, 80, 3.0f, 50, 0, 0}, "4.00", "99%", 300},  // 3.988, 99.999
        VoteCase{{-1, -1, 25, -40, -1, 50, 0, 0}, "-93.00", "100%", -300})); // -92.77, 100

TEST_F(ComfortSection, CheckBoxesAreExclusiveAndEnableTheVoteSlider) {
    TMainForm& f = Form();
    Open();
    struct Step {
        QCheckBox* click;
        QCheckBox* checked; // the one box checked afterwards, or none
    };
    for (const Step s : {Step{f.CheckBoxClo, f.CheckBoxClo}, Step{f.CheckBoxMet, f.CheckBoxMet},
                         Step{f.CheckBoxMrt, f.CheckBoxMrt}, Step{f.CheckBoxMrt, nullptr},
                         Step{f.CheckBoxVel, f.CheckBoxVel}}) {
        SCOPED_TRACE(s.click->objectName().toStdString());
        QTest::mouseClick(s.click, Qt::LeftButton);
        for (QCheckBox* box : {f.CheckBoxClo, f.CheckBoxMet, f.CheckBoxVel, f.CheckBoxMrt})
            EXPECT_EQ(box->isChecked(), box == s.checked) << box->objectName().toStdString();
        EXPECT_EQ(f.TrackBarPMV->isEnabled(), s.checked != nullptr);
        EXPECT_EQ(f.CheckBoxGuard, 0);
    }
    // A box set from code runs the same handler.
    f.CheckBoxClo->setChecked(true);
    EXPECT_FALSE(f.CheckBoxVel->isChecked());
    EXPECT_TRUE(f.TrackBarPMV->isEnabled());
    f.CheckBoxClo->setChecked(false);
    EXPECT_FALSE(f.TrackBarPMV->isEnabled());
}

// The start-up conditions with the cursor at 25 degrees C and 50 %: the
// candidates run from 0.5 clo (the value less 0.5) to 4.0.
TEST_F(ComfortSection, ClothingSearchToAWarmerVote) {
    TMainForm& f = Form();
    Open();
    f.CheckBoxClo->setChecked(true);
    CountRedraws();
    DragVoteTo(50);
    // The best candidate is 0.75 clo (PMV 0.506); the slider can show 0.7.
    EXPECT_EQ(f.TrackBarClothing->value(), 7);
    EXPECT_FLOAT_EQ(ComfortData.Clo, 0.7f);
    EXPECT_EQ(Win1252(f.LabelClothingValue), "0.7");
    EXPECT_EQ(Win1252(f.LabelClothingKey), "Trousers and shirt");
    EXPECT_EQ(f.PMVLabel->text(), QStringLiteral("0.43"));
    EXPECT_EQ(f.PPDLabel->text(), QStringLiteral("8%"));
    EXPECT_EQ(f.TrackBarPMV->value(), 42);
    EXPECT_EQ(f.PmvSearchEnabled, 1);
    EXPECT_EQ(Redraws(), 1);
}

TEST_F(ComfortSection, ClothingSearchBelowTheFirstCandidateStopsThere) {
    TMainForm& f = Form();
    f.CheckBoxClo->setChecked(true);
    DragVoteTo(0);
    EXPECT_EQ(f.TrackBarClothing->value(), 5);
    EXPECT_EQ(f.TrackBarPMV->value(), 4); // 0.047 reached
    // The next move searches from the new value, 0.5 clo, and from 0.
    DragVoteTo(-100);
    EXPECT_LT(f.TrackBarClothing->value(), 5);
}

// From the start-up conditions, a vote beyond reach ends at an end of each
// input's candidates, and the slider keeps the position within its range.
struct FarVoteCase {
    const char* box;
    int vote;
    const char* slider;
    int position;
};
std::ostream& operator<<(std::ostream& os, const FarVoteCase& c) {
    return os << c.box << " to " << c.vote;
}

class ComfortFarVote : public ComfortSection, public ::testing::WithParamInterface<FarVoteCase> {};

TEST_P(ComfortFarVote, EndsAtTheLastCandidate) {
    const FarVoteCase& c = GetParam();
    TMainForm& f = Form();
    QSlider* const inputs[] = {f.TrackBarClothing, f.TrackBarActivity, f.TrackBarAir,
                               f.TrackBarRadiant};
    std::vector<int> before;
    for (QSlider* s : inputs)
        before.push_back(s->value());
    f.findChild<QCheckBox*>(QString::fromLatin1(c.box))->setChecked(true);
    DragVoteTo(c.vote);
    for (size_t i = 0; i < before.size(); ++i) {
        QSlider* s = inputs[i];
        SCOPED_TRACE(s->objectName().toStdString());
        EXPECT_EQ(s->value(), s->objectName() == QLatin1String(c.slider) ? c.position : before[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ComfortFarVote,
    ::testing::Values(
        // 4.0 clo is the best; the slider stops at 3.0 and the value follows it.
        FarVoteCase{"CheckBoxClo", 300, "TrackBarClothing", 30},
        FarVoteCase{"CheckBoxMet", -300, "TrackBarActivity", 10},   // 1.0 met, the first
        FarVoteCase{"CheckBoxVel", -300, "TrackBarAir", 20},        // 2.0 m/s, the last
        FarVoteCase{"CheckBoxMrt", -300, "TrackBarRadiant", 150})); // 15 degrees C, the first

TEST_F(ComfortSection, ClothingAboveTheSliderTakesTheSlidersValue) {
    TMainForm& f = Form();
    f.CheckBoxClo->setChecked(true);
    DragVoteTo(300);
    EXPECT_FLOAT_EQ(ComfortData.Clo, 3.0f);
    EXPECT_EQ(Win1252(f.LabelClothingKey), "Arctic-type clothing");
}

// 25.3 degrees C gives the candidates 15.3, 16.3, ... 69.3, each exact: the
// best of them puts the slider at its whole tenths.
TEST_F(ComfortSection, RadiantSearchKeepsItsTenths) {
    TMainForm& f = Form();
    f.TrackBarRadiant->setValue(253);
    ASSERT_FLOAT_EQ(ComfortData.Mrt, 25.3f);
    ComfortConditions at = ComfortData;
    at.Mrt = 24.3f;
    ComputePMV(at);
    f.CheckBoxMrt->setChecked(true);
    DragVoteTo(static_cast<int>(at.PMV * 100.0f));
    EXPECT_EQ(f.TrackBarRadiant->value(), 243);
    EXPECT_FLOAT_EQ(ComfortData.Mrt, 24.3f);
    EXPECT_EQ(Win1252(f.LabelRadiantValue), "24\xB0"
                                            "C");
}

// A best value within the slider's present tenth leaves the slider, its
// texts and the vote slider as they were; the value itself is kept.
TEST_F(ComfortSection, ABestValueOnTheSamePositionIsKeptWithoutMovingTheSlider) {
    TMainForm& f = Form();
    ComfortConditions at = ComfortData;
    at.Clo = 1.04f;
    ComputePMV(at);
    const int vote = static_cast<int>(at.PMV * 100.0f);
    f.CheckBoxClo->setChecked(true);
    DragVoteTo(vote);
    EXPECT_EQ(f.TrackBarClothing->value(), 10);
    EXPECT_GT(ComfortData.Clo, 1.0f);
    EXPECT_LT(ComfortData.Clo, 1.1f);
    EXPECT_EQ(Win1252(f.LabelClothingValue), "1.0");
    EXPECT_EQ(f.PMVLabel->text(), QStringLiteral("0.81"));
    EXPECT_EQ(f.TrackBarPMV->value(), vote);
}

// The user moves the vote slider with the pointer or the keys; the program's
// own moves of it (the vote it shows) never search.
TEST_F(ComfortSection, OnlyTheUsersMovesOfTheVoteSliderSearch) {
    TMainForm& f = Form();
    Open();
    f.CheckBoxClo->setChecked(true);

    f.TrackBarPMV->setValue(50);
    EXPECT_EQ(f.TrackBarClothing->value(), 10);
    EXPECT_FLOAT_EQ(ComfortData.Clo, 1.0f);
    f.UpdateComfortDisplay(); // back to the vote of 1.0 clo
    ASSERT_EQ(f.TrackBarPMV->value(), 81);

    // A click on the groove left of the thumb: a page towards cold, 0.31.
    QTest::mouseClick(f.TrackBarPMV, Qt::LeftButton, Qt::NoModifier, QPoint(3, 13));
    EXPECT_LT(f.TrackBarClothing->value(), 10);
    EXPECT_EQ(f.focusWidget(), f.TrackBarPMV);

    // A key: one line towards warm, a little more clothing.
    const float clothing = ComfortData.Clo;
    QTest::keyClick(f.TrackBarPMV, Qt::Key_Right);
    EXPECT_GT(ComfortData.Clo, clothing);

    // A preset chosen while the vote slider has the keyboard moves the vote
    // slider from code: the preset stands.
    ASSERT_EQ(f.focusWidget(), f.TrackBarPMV);
    f.MenuClothing->actions().at(7)->trigger(); // Heavy Winter Gear
    EXPECT_EQ(f.TrackBarClothing->value(), 25);
    EXPECT_FLOAT_EQ(ComfortData.Clo, 2.5f);
}

struct MenuItem {
    const char* caption;
    int tag;
};

TEST_F(ComfortSection, PresetMenusCarryTheirItems) {
    TMainForm& f = Form();
    struct Menu {
        QMenu* menu;
        std::vector<MenuItem> items;
    };
    const Menu menus[] = {
        {f.MenuClothing,
         {{"&Naked", 0},
          {"&Underpants Only", 2},
          {"Shorts and T-Shirt", 4},
          {"&Trousers and Shirt", 6},
          {"&Light Business Suit", 10},
          {"&Business Suit + Thermals", 15},
          {"&Jacket and Overcoat", 20},
          {"&Heavy Winter Gear", 25},
          {"&Arctic-Type Clothing", 30}}},
        {f.MenuActivity,
         {{"&Resting and Reclining", 5},
          {"&Seated/Relaxed", 9},
          {"Sedentary &Activity", 11},
          {"S&tanding", 15},
          {"Light Activity", 17},
          {"Medium Activity", 19},
          {"Slow Walking", 22},
          {"Fast Walking", 28},
          {"Heavy Work", 33},
          {"Strenuous Labour", 38}}},
        {f.MenuAir,
         {{"&Still", 0},
          {"&Not Noticeable", 1},
          {"&Barely Noticeable", 3},
          {"&Pleasant Breeze", 5},
          {"&Light Breeze", 7},
          {"&Hair and Papers Move", 10},
          {"Noticeably &Draughty", 14},
          {"&Unpleasant Breeze", 17},
          {"&Gusting", 20}}},
    };
    for (const Menu& m : menus) {
        const QList<QAction*> actions = m.menu->actions();
        ASSERT_EQ(static_cast<size_t>(actions.size()), m.items.size());
        for (size_t i = 0; i < m.items.size(); ++i) {
            EXPECT_EQ(ToWin1252(actions[static_cast<int>(i)]->text()), m.items[i].caption);
            EXPECT_EQ(TagOf(actions[static_cast<int>(i)]), m.items[i].tag);
        }
    }
}

// A right click anywhere in an input panel, on its controls too, opens the
// panel's presets; the radiant temperature has none.
TEST_F(ComfortSection, RightClickInAPanelOpensItsPresets) {
    TMainForm& f = Form();
    Open();
    struct Case {
        QWidget* clicked;
        QMenu* menu;
    };
    for (const Case c :
         {Case{f.LabelClothingKey, f.MenuClothing}, Case{f.TrackBarActivity, f.MenuActivity},
          Case{f.PanelAir, f.MenuAir}, Case{f.TrackBarRadiant, nullptr}}) {
        SCOPED_TRACE(c.clicked->objectName().toStdString());
        const QPoint at(4, 4);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, c.clicked->mapToGlobal(at));
        QApplication::sendEvent(c.clicked, &event);
        if (c.menu) {
            EXPECT_TRUE(c.menu->isVisible());
            c.menu->hide();
        } else {
            for (QMenu* m : {f.MenuClothing, f.MenuActivity, f.MenuAir})
                EXPECT_FALSE(m->isVisible());
        }
    }
}

// A preset sets its slider; the slider's handler runs through the change
// event and once more directly, so a change draws twice with comfort shown.
TEST_F(ComfortSection, PresetsSetTheirSliders) {
    TMainForm& f = Form();
    Open();
    struct Case {
        QMenu* menu;
        int item;
        QSlider* slider;
        int position;
        QLabel* key;
        const char* keyText;
    };
    for (const Case c :
         {Case{f.MenuClothing, 7, f.TrackBarClothing, 25, f.LabelClothingKey, "Heavy winter wear"},
          Case{f.MenuActivity, 9, f.TrackBarActivity, 38, f.LabelActivityKey, "Strenuous labour"},
          Case{f.MenuAir, 8, f.TrackBarAir, 20, f.LabelAirKey, "Gusting"}}) {
        SCOPED_TRACE(c.keyText);
        CountRedraws();
        c.menu->actions().at(c.item)->trigger();
        EXPECT_EQ(c.slider->value(), c.position);
        EXPECT_EQ(Win1252(c.key), c.keyText);
        EXPECT_EQ(Redraws(), 2);
        // The same preset again changes nothing and draws once.
        c.menu->actions().at(c.item)->trigger();
        EXPECT_EQ(Redraws(), 3);
    }
    EXPECT_FLOAT_EQ(ComfortData.Clo, 2.5f);
    EXPECT_FLOAT_EQ(ComfortData.Met, 3.8f);
    EXPECT_FLOAT_EQ(ComfortData.Vel, 2.0f);
}

} // namespace
