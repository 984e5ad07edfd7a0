// The HUMAN COMFORT section: the PMV and PPD display and the section's
// opening and closing.

#include <QFrame>
#include <QLabel>
#include <QSlider>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/main_form.h"
#include "app/section_button.h"
#include "app/string_grid.h"
#include "calc/comfort.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "draw/truncate.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "util/number_text.h"

namespace {

// The vote with two significant digits written with two decimals ("0.81",
// "1.20", "-42.00"). A vote whose two digits reach the hundreds has no such
// form; it is written in exponent form with two digits ("1.2E+02"). Votes that
// large come only from extreme inputs.
void FormatVote(char* text, int size, float vote) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.1e", static_cast<double>(vote));
    const double rounded = std::atof(digits);
    if (std::fabs(rounded) < 100.0)
        FormatShown(text, static_cast<std::size_t>(size), "%.2f", rounded);
    else
        FormatShown(text, static_cast<std::size_t>(size), "%.2G", rounded);
}

} // namespace

int TMainForm::UpdateComfortDisplay() {
    ComputePMV(ComfortData);
    char text[32];
    FormatVote(text, sizeof text, ComfortData.PMV);
    PMVLabel->setText(FromWin1252(text));
    std::snprintf(text, sizeof text, "%d%%", TruncToInt(ComfortData.PPD));
    PPDLabel->setText(FromWin1252(text));
    RepaintAtOnce(PMVLabel);
    RepaintAtOnce(PPDLabel);
    // The vote slider shows the vote in hundredths, limited to +-3.
    float v = ComfortData.PMV * 100.0f;
    if (!(v >= -300.0f)) v = -300.0f;
    if (v > 300.0f) v = 300.0f;
    TrackBarPMV->setValue(TruncToInt(v));
    return 1;
}

void TMainForm::ButtonComfortClick() {
    if (IsSectionClosed(PanelHuman)) {
        ButtonComfort->SetCaptionColor(clMaroon);
        Chart.ShowComfort = 1;
        for (QWidget* part : {PanelComfort, PanelClothing, PanelActivity, PanelRadiant, PanelAir})
            part->show();
        // The climate body gives way; the chart's climate display stays.
        ButtonClimate->SetCaptionColor(clWhite);
        PanelSubClimate->hide();
        if (!IsKeyHeld(VK_CONTROL) && frameGeometry().height() < 632) {
            ButtonGraph->SetCaptionColor(clWhite);
            DisplayGrid->hide();
        }
    } else {
        ButtonComfort->SetCaptionColor(clWhite);
        Chart.ShowComfort = 0;
        for (QWidget* part : {PanelComfort, PanelClothing, PanelActivity, PanelRadiant, PanelAir})
            part->hide();
    }
    UpdateControlBar2();
    Draw2D.Redraw(1);
}
