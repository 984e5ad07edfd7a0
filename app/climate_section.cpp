// The CLIMATE DATA section: opening and closing it with the chart's climate
// display, loading a weather file, choosing the display, and the day range
// of the frequency and hourly displays.

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/main_form.h"
#include "app/section_button.h"
#include "app/spin_button.h"
#include "chart/psych_chart.h"
#include "climate/frequency_analysis.h"
#include "climate/weather_file.h"
#include "draw/draw2d.h"
#include "platform/services.h"
#include "platform/text.h"
#include "util/date_class.h"

namespace {

// The day of a day text, read as atoi reads it: leading blanks, a sign,
// digits; "21st" gives 21, a text without leading digits 0. A run of digits
// beyond any int is held within a bound far past every month's length, so it
// clamps to the month's last day like any other large day instead of
// overflowing.
int DayOfText(const QLineEdit* edit) {
    const std::string text = ToWin1252(edit->text());
    const long day = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp(day, -1000L, 1000L));
}

} // namespace

void TMainForm::BindClimateHandlers() {
    connect(ButtonClimate, &QToolButton::clicked, this, [this] { ButtonClimateClick(); });
    connect(ButtonClimateLoad, &QPushButton::clicked, this, [this] { ButtonClimateLoadClick(); });
    // The user's choices only: an index set from code runs no handler.
    connect(ComboBoxClimateDisplay, &QComboBox::activated, this,
            [this] { ComboBoxClimateDisplayChange(); });
    connect(ComboBoxFrom, &QComboBox::activated, this, [this] { ComboBoxFromChange(); });
    connect(ComboBoxTo, &QComboBox::activated, this, [this] { ComboBoxToChange(); });
    SpinButtonFrom->OnDownClick = [this] { SpinButtonFromDownClick(); };
    SpinButtonFrom->OnUpClick = [this] { SpinButtonFromUpClick(); };
    SpinButtonTo->OnDownClick = [this] { SpinButtonToDownClick(); };
    SpinButtonTo->OnUpClick = [this] { SpinButtonToUpClick(); };
    connect(ButtonRecalc, &QPushButton::clicked, this, [this] { ButtonRecalcClick(); });
}

void TMainForm::ButtonClimateClick() {
    if (IsSectionClosed(PanelClimate)) {
        ButtonClimate->SetCaptionColor(clMaroon);
        PanelSubClimate->show();
        ButtonComfort->SetCaptionColor(clWhite);
        Chart.ClimateDisplay = ComboBoxClimateDisplay->currentIndex();
        // The comfort inputs give way; the chart's comfort display stays.
        for (QWidget* part : {PanelComfort, PanelClothing, PanelActivity, PanelRadiant, PanelAir})
            part->hide();
    } else {
        // The selector keeps its choice for the next opening.
        Chart.ClimateDisplay = ClimateDisplays::None;
        ButtonClimate->SetCaptionColor(clWhite);
        PanelSubClimate->hide();
    }
    UpdateControlBar2();
    Draw2D.Redraw(1);
}

void TMainForm::ButtonClimateLoadClick() {
    // Each time without a name proposed, in the folder of the last weather file.
    OpenDialogWeather.FileName.clear();
    if (!OpenDialogWeather.Execute()) return;
    // A file that does not load leaves the climate, the display and the
    // picture as they were; the reader has said why.
    if (!LoadWeatherFile(CurrentClimate, OpenDialogWeather.FileName.c_str())) return;
    climateLoaded_ = true;

    if (Chart.ClimateDisplay < ClimateDisplays::FrequencyData)
        Chart.ClimateDisplay = ClimateDisplays::FrequencyData;
    // The day-range group keeps its visibility: this runs no change handler.
    ComboBoxClimateDisplay->setCurrentIndex(Chart.ClimateDisplay);
    AnalyseLoadedClimate();
    Draw2D.Redraw(1);
}

void TMainForm::ComboBoxClimateDisplayChange() {
    Chart.ClimateDisplay = ComboBoxClimateDisplay->currentIndex();
    // The monthly displays always cover the whole year.
    const bool dayRange = ClimateDisplays::UsesDayRange(Chart.ClimateDisplay);
    for (QWidget* w : {static_cast<QWidget*>(EditFrom), static_cast<QWidget*>(SpinButtonFrom),
                       static_cast<QWidget*>(ComboBoxFrom), static_cast<QWidget*>(EditTo),
                       static_cast<QWidget*>(SpinButtonTo), static_cast<QWidget*>(ComboBoxTo),
                       static_cast<QWidget*>(ButtonRecalc)})
        w->setVisible(dayRange);
    // The frequency display shows the grid computed last; nothing is analysed.
    PanelSubClimate->repaint();
    UpdateControlBar2();
    Draw2D.Redraw(1);
}

void TMainForm::StepDayText(QLineEdit* edit, const QComboBox* month, int step) {
    int m = month->currentIndex();
    int day = DayOfText(edit) + step;
    // Clamped into the month: the day never rolls over into the next one.
    const int dayOfYear = DateInfo.GetDayOfYear(day, m);
    edit->setText(FromWin1252(DateInfo.FormatDate(dayOfYear, -1)));
    edit->selectAll();
}

void TMainForm::SpinButtonFromDownClick() {
    StepDayText(EditFrom, ComboBoxFrom, -1);
}
void TMainForm::SpinButtonFromUpClick() {
    StepDayText(EditFrom, ComboBoxFrom, 1);
}
void TMainForm::SpinButtonToDownClick() {
    StepDayText(EditTo, ComboBoxTo, -1);
}
void TMainForm::SpinButtonToUpClick() {
    StepDayText(EditTo, ComboBoxTo, 1);
}

int TMainForm::ApplyDayText(QLineEdit* edit, const QComboBox* month) {
    int m = month->currentIndex();
    int day = DayOfText(edit);
    // The chart counts its days from 0, the date object from 1.
    const int chartDay = DateInfo.GetDayOfYear(day, m) - 1;
    edit->setText(FromWin1252(DateInfo.FormatDate(chartDay + 1, -1)));
    return chartDay;
}

void TMainForm::ComboBoxFromChange() {
    Chart.FromDay = ApplyDayText(EditFrom, ComboBoxFrom);
}

void TMainForm::ComboBoxToChange() {
    Chart.ToDay = ApplyDayText(EditTo, ComboBoxTo);
}

void TMainForm::ButtonRecalcClick() {
    ComboBoxToChange();
    ComboBoxFromChange();
    AnalyseLoadedClimate();
    Draw2D.Redraw(1);
}

void TMainForm::AnalyseLoadedClimate() {
    if (!climateLoaded_) return;
    // The rows follow the view's world window, which ApplyToView fitted to
    // the chart's dry-bulb range (and which orders a reversed pair).
    const AnalysisRange range{Draw2D.WorldMin.x, Draw2D.WorldMax.x, Chart.FromDay, Chart.ToDay};
    Chart.SetFrequencyGrid(
        AnalyseClimate(CurrentClimate, range, [this](const char* text) { SetStatusText(text); }));
}
