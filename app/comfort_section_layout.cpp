// The HUMAN COMFORT section's controls: the vote scale and slider with the
// PMV and PPD texts, then the four input panels.

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include "app/comfort_scale.h"
#include "app/main_form.h"
#include "app/widget_factories.h"
#include "util/unit_text.h"

namespace {

// What tells one comfort input panel from the others.
struct ComfortInputSpec {
    const char* CheckName;
    // Tells the four check boxes apart: the panels below use 1 to 4, each once.
    int CheckTag;
    const char* Caption;
    const char* ValueName;
    // The text that goes with the starting Position. Neither is derived from the other here, so
    // change both together: 15 goes with "1.5", 250 with "25".
    const char* Value;
    const char* SliderName;
    // A slider holds integers, so positions are tenths of the shown value: 0 to 30 means 0.0 to
    // 3.0. Qt clamps a position set from outside, so a loaded clothing value of 3.5 gives 35 and
    // ends at 30.
    int Min;
    int Max;
    int Position;
    // Steps and tick spacing count positions too: the radiant slider's 10 is one whole degree,
    // while the others' 1 is a tenth.
    int Line;
    int Page;
    int Ticks;
    int SliderTop;
    // No key text when null.
    const char* KeyName = nullptr;
    // Read only when KeyName is set; a Key given alone is not shown.
    const char* Key = nullptr;
};

// One comfort input: check box, caption, value text, slider, key text.
struct ComfortInputControls {
    // The controls are made inside the panel handed to InputPanel, which stays their Qt parent;
    // these pointers only pass them on to the caller.
    QCheckBox* Check;
    QLabel* Caption;
    QLabel* Value;
    QSlider* Slider;
    QLabel* Key;
};

// Places the controls by fixed coordinates relative to the panel and returns them for the caller
// to store. The result starts zeroed, so Key stays null for a panel without key text.
ComfortInputControls InputPanel(QFrame* panel, const ComfortInputSpec& spec) {
    const int x = BandIndent;
    ComfortInputControls in{};
    in.Check = Named(new QCheckBox(panel), spec.CheckName);
    in.Check->setGeometry(x + 1, 1, 14, 13);
    SetTag(in.Check, spec.CheckTag);
    // The caption has no object name, so the returned pointer is the direct way to reach it
    // afterwards.
    in.Caption = PanelText(panel, "", spec.Caption, QRect(x + 16, 0, 70, 13), 11, false);
    // The box ends 4 pixels short of the band's right edge. Right alignment keeps that edge steady
    // while the number changes length.
    in.Value = PanelText(panel, spec.ValueName, spec.Value, QRect(BandWidth - 60, 0, 56, 13), 11,
                         false, Qt::AlignRight | Qt::AlignVCenter);
    // Starting at x - 2 with this width, the slider ends at BandWidth - x, one indent short of the
    // right edge. It is 21 high, so from a top of 13 it ends at 34, just above the key text at 36.
    in.Slider = TrackBar(panel, spec.SliderName, spec.Min, spec.Max, spec.Position, spec.Line,
                         spec.Page, spec.Ticks, QSlider::TicksBelow,
                         QRect(x - 2, spec.SliderTop, BandWidth - 2 * x + 2, 21));
    if (spec.KeyName)
        in.Key = PanelText(panel, spec.KeyName, spec.Key, QRect(1, 36, BandWidth - 2, 13), 9, false,
                           Qt::AlignCenter);
    return in;
}

} // namespace

// Section has to run first, because the sub-panels below are created inside PanelHuman. The
// addWidget calls then fix the order from top to bottom: vote, clothing, activity, air, radiant.
void TMainForm::BuildComfortSection(QWidget* parent) {
    QVBoxLayout* v = Section(parent, "PanelHuman", PanelHuman, ButtonComfort, "HUMAN COMFORT",
                             "Show/hide human comfort parameters.", "ButtonComfort", 0);

    const int x = BandIndent;
    PanelComfort = SubPanel(PanelHuman, "PanelComfort", 80, nullptr);
    // The label is exactly as large as the pixmap, 101 by 13, so the scale is shown unscaled and
    // uncropped.
    Image1 = Named(new QLabel(PanelComfort), "Image1");
    Image1->setGeometry(x + 4, 4, 101, 13);
    Image1->setPixmap(ComfortScale(QSize(101, 13)));
    // The slider reaches 5 pixels beyond the scale at both ends: x - 1 to x + 110 against x + 4 to
    // x + 105. Move or resize the two together. The symmetric range puts position 0 in the middle.
    TrackBarPMV = TrackBar(PanelComfort, "TrackBarPMV", -300, 300, 0, 10, 50, 50,
                           QSlider::TicksAbove, QRect(x - 1, 17, 111, 26));
    PanelText(PanelComfort, "", "PMV Rating:", QRect(x + 3, 43, 66, 16), 11, true);
    // This text, the PPD text and the scale image share the right edge x + 105.
    PMVLabel = PanelText(PanelComfort, "PMVLabel", "0.15", QRect(x + 62, 44, 43, 16), 11, true,
                         Qt::AlignRight | Qt::AlignVCenter);
    PanelText(PanelComfort, "", "Dissatisfied:", QRect(x + 3, 59, 66, 16), 11, true);
    // Matches the starting vote above: by the usual PMV to PPD relation 0.15 gives about 5.5 %
    // dissatisfied, and even a vote of 0 gives 5 %.
    PPDLabel = PanelText(PanelComfort, "PPDLabel", "5%", QRect(x + 64, 59, 41, 16), 11, true,
                         Qt::AlignRight | Qt::AlignVCenter);
    v->addWidget(PanelComfort);

    PanelClothing = SubPanel(PanelHuman, "PanelClothing", 53, "Clothing Level (Clo)");
    // Designated initialisers must follow the order in which the struct declares its fields, so
    // reordering the struct means reordering all four lists.
    ComfortInputControls clo = InputPanel(PanelClothing, {.CheckName = "CheckBoxClo",
                                                          .CheckTag = 1,
                                                          .Caption = "Clothing:",
                                                          .ValueName = "LabelClothingValue",
                                                          .Value = "1.0",
                                                          .SliderName = "TrackBarClothing",
                                                          .Min = 0,
                                                          .Max = 30,
                                                          .Position = 10,
                                                          .Line = 1,
                                                          .Page = 5,
                                                          .Ticks = 2,
                                                          .SliderTop = 13,
                                                          .KeyName = "LabelClothingKey",
                                                          .Key = "Light business suit"});
    // The form keeps the controls it needs later; ReadDataFile, for one, sets TrackBarClothing
    // from a loaded file. The caption is not kept and simply lives on in its panel.
    CheckBoxClo = clo.Check;
    LabelClothingValue = clo.Value;
    TrackBarClothing = clo.Slider;
    LabelClothingKey = clo.Key;
    v->addWidget(PanelClothing);

    PanelActivity = SubPanel(PanelHuman, "PanelActivity", 53, nullptr);
    // Positions 0 to 40 stand for 0.0 to 4.0, starting at 1.5.
    ComfortInputControls met = InputPanel(PanelActivity, {.CheckName = "CheckBoxMet",
                                                          .CheckTag = 2,
                                                          .Caption = "Activity Rate:",
                                                          .ValueName = "LabelActivityValue",
                                                          .Value = "1.5",
                                                          .SliderName = "TrackBarActivity",
                                                          .Min = 0,
                                                          .Max = 40,
                                                          .Position = 15,
                                                          .Line = 1,
                                                          .Page = 5,
                                                          .Ticks = 2,
                                                          .SliderTop = 13,
                                                          .KeyName = "LabelActivityKey",
                                                          .Key = "Standing"});
    CheckBoxMet = met.Check;
    LabelActivityValue = met.Value;
    TrackBarActivity = met.Slider;
    LabelActivityKey = met.Key;
    // The caption text carries this panel's hint.
    met.Caption->setToolTip(QStringLiteral("Meatabolic Rate (Met)"));
    v->addWidget(PanelActivity);

    PanelAir = SubPanel(PanelHuman, "PanelAir", 53, "Mean Wind Velocity");
    // Positions 0 to 25 stand for 0.0 to 2.5 m/s, starting at 0.5.
    ComfortInputControls vel = InputPanel(PanelAir, {.CheckName = "CheckBoxVel",
                                                     .CheckTag = 3,
                                                     .Caption = "Air Speed:",
                                                     .ValueName = "LabelAirValue",
                                                     .Value = "0.5m/s",
                                                     .SliderName = "TrackBarAir",
                                                     .Min = 0,
                                                     .Max = 25,
                                                     .Position = 5,
                                                     .Line = 1,
                                                     .Page = 4,
                                                     .Ticks = 2,
                                                     .SliderTop = 13,
                                                     .KeyName = "LabelAirKey",
                                                     .Key = "Pleasant breeze"});
    CheckBoxVel = vel.Check;
    LabelAirValue = vel.Value;
    TrackBarAir = vel.Slider;
    LabelAirKey = vel.Key;
    v->addWidget(PanelAir);

    PanelRadiant = SubPanel(PanelHuman, "PanelRadiant", 46, "Mean Radiant Temperature");
    // Tenths of a degree again: -300 to 700 is -30.0 to 70.0, with a tick every 5 degrees. No
    // KeyName is given, so the slider can sit lower, at 16.
    ComfortInputControls mrt = InputPanel(PanelRadiant, {.CheckName = "CheckBoxMrt",
                                                         .CheckTag = 4,
                                                         .Caption = "Radiant Tmp:",
                                                         .ValueName = "LabelRadiantValue",
                                                         .Value = "25" DEGREES_C,
                                                         .SliderName = "TrackBarRadiant",
                                                         .Min = -300,
                                                         .Max = 700,
                                                         .Position = 250,
                                                         .Line = 10,
                                                         .Page = 50,
                                                         .Ticks = 50,
                                                         .SliderTop = 16});
    // mrt.Key is null here, so there is no key label to store.
    CheckBoxMrt = mrt.Check;
    LabelRadiantValue = mrt.Value;
    TrackBarRadiant = mrt.Slider;
    v->addWidget(PanelRadiant);

    // The vote slider takes part only while an input is to be searched, and
    // is reached by the pointer, not by Tab.
    TrackBarPMV->setEnabled(false);
    TrackBarPMV->setFocusPolicy(Qt::ClickFocus);
    // Runs last, when all the section's controls exist.
    BuildComfortMenus();
}
