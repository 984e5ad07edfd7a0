// The HUMAN COMFORT section: the PMV and PPD display, the four input sliders
// with their texts and preset menus, the exclusive check boxes, the inverse
// search behind the vote slider, and the section's opening and closing.

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/main_form.h"
#include "app/section_button.h"
#include "app/string_grid.h"
#include "calc/comfort.h"
#include "calc/comfort_search.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "draw/truncate.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "util/number_text.h"
#include "util/unit_text.h"

namespace {

// A number rounded to `digits` significant digits and written with
// `decimals` decimals: 0.813 with 2 and 2 is "0.81", 1.234 is "1.20",
// -41.7 is "-42.00". A value whose rounded digits reach left of the
// decimals' room (100 or more for two digits) has no such form and is written
// in exponent form with the same digits ("1.2E+02"); votes that large come
// only from extreme inputs. A value that rounds to zero has no sign.
void FormatNumber(char* text, int size, float value, int digits, int decimals) {
    char rounded[32];
    std::snprintf(rounded, sizeof rounded, "%.*e", digits - 1, static_cast<double>(value));
    const double r = std::atof(rounded);
    if (!(std::fabs(r) < std::pow(10.0, digits)))
        FormatShown(text, static_cast<std::size_t>(size), "%.*G", digits, r);
    else
        FormatShown(text, static_cast<std::size_t>(size), "%.*f", decimals, r);
}

// A row of a key text table: the text of every value below the limit that
// is not below an earlier row's limit.
struct KeyRow {
    double Limit;
    const char* Text;
};

// The single-precision value is compared with the limit in double precision,
// so 1.3f (just below 1.3) still reads "Light business suit".
template <std::size_t N> const char* KeyText(const KeyRow (&rows)[N], float value) {
    for (const KeyRow& row : rows)
        if (static_cast<double>(value) < row.Limit) return row.Text;
    return rows[N - 1].Text;
}

constexpr double NoLimit = HUGE_VAL;

constexpr KeyRow ClothingKeys[] = {
    {0.05, "Naked"},
    {0.25, "Underpants only"},
    {0.5, "Shorts and t-shirt"},
    {0.8, "Trousers and shirt"},
    {1.3, "Light business suit"},
    {1.8, "Business suit + thermals"},
    {2.3, "Jacket and overcoat"},
    {2.8, "Heavy winter wear"},
    {NoLimit, "Arctic-type clothing"},
};

constexpr KeyRow ActivityKeys[] = {
    {0.05, "Death"},
    {0.15, "Requiring life support"},
    {0.3, "A little too relaxed"},
    {0.8, "Resting/reclining"},
    {1.0, "Seated/relaxed"},
    {1.2, "Sedentary activity"},
    {1.6, "Standing"},
    {1.8, "Light activity"},
    {2.0, "Medium activity"},
    {2.4, "Slow walking"},
    {3.0, "Fast walking"},
    {3.5, "Heavy work"},
    {NoLimit, "Strenuous labour"},
};

constexpr KeyRow AirKeys[] = {
    {0.05, "No air movement"},   {0.2, "Not noticeable"},    {0.4, "Barely noticeable"},
    {0.6, "Pleasant breeze"},    {0.8, "Light breeze"},      {1.1, "Hair and papers move"},
    {1.6, "Noticably draughty"}, {1.8, "Unpleasant breeze"}, {NoLimit, "Gusting"},
};

// A preset: the item's caption ("&" before its access key) and its Tag, the
// slider position it sets.
struct Preset {
    const char* Caption;
    int Tag;
};

constexpr Preset ClothingPresets[] = {
    {"&Naked", 0},
    {"&Underpants Only", 2},
    {"Shorts and T-Shirt", 4},
    {"&Trousers and Shirt", 6},
    {"&Light Business Suit", 10},
    {"&Business Suit + Thermals", 15},
    {"&Jacket and Overcoat", 20},
    {"&Heavy Winter Gear", 25},
    {"&Arctic-Type Clothing", 30},
};

constexpr Preset ActivityPresets[] = {
    {"&Resting and Reclining", 5},
    {"&Seated/Relaxed", 9},
    {"Sedentary &Activity", 11},
    {"S&tanding", 15},
    {"Light Activity", 17},
    {"Medium Activity", 19},
    {"Slow Walking", 22},
    {"Fast Walking", 28},
    {"Heavy Work", 33},
    {"Strenuous Labour", 38},
};

constexpr Preset AirPresets[] = {
    {"&Still", 0},
    {"&Not Noticeable", 1},
    {"&Barely Noticeable", 3},
    {"&Pleasant Breeze", 5},
    {"&Light Breeze", 7},
    {"&Hair and Papers Move", 10},
    {"Noticeably &Draughty", 14},
    {"&Unpleasant Breeze", 17},
    {"&Gusting", 20},
};

template <std::size_t N>
QMenu* PresetMenu(QWidget* owner, const char* name, const Preset (&presets)[N]) {
    auto* menu = new QMenu(owner);
    menu->setObjectName(QString::fromLatin1(name));
    for (const Preset& p : presets) {
        QAction* item = menu->addAction(FromWin1252(p.Caption));
        SetTag(item, p.Tag);
    }
    return menu;
}

// The menu opens where the panel was asked for it: a right click anywhere
// in the panel, its controls included, or the menu key.
void AttachMenu(QFrame* panel, QMenu* menu) {
    panel->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(panel, &QWidget::customContextMenuRequested, menu,
                     [panel, menu](const QPoint& at) { menu->popup(panel->mapToGlobal(at)); });
}

// Every input value is the slider position in tenths, rounded to single
// precision.
float TenthsOf(const QSlider* slider) {
    return static_cast<float>(slider->value() * 0.1);
}

// A slider's value in tenths as its label shows it: one decimal, then the
// unit. The sliders stay below 10, so two significant digits keep every
// tenth.
std::string TenthsText(float value, const char* unit = "") {
    char text[32];
    FormatNumber(text, sizeof text, value, 2, 1);
    return std::string(text) + unit;
}

void SetCaption(QLabel* label, const char* text) {
    label->setText(FromWin1252(text));
}

} // namespace

int TMainForm::UpdateComfortDisplay() {
    ComputePMV(ComfortData);
    char text[32];
    // The texts reach the screen with the next paint of the window, together
    // with the chart: this runs in the middle of every chart drawing (the
    // cursor's readout), and painting the window there would show the chart
    // half drawn.
    FormatNumber(text, sizeof text, ComfortData.PMV, 2, 2);
    SetCaption(PMVLabel, text);
    std::snprintf(text, sizeof text, "%d%%", TruncToInt(ComfortData.PPD));
    SetCaption(PPDLabel, text);
    // The vote slider shows the vote in hundredths, limited to +-3.
    float v = ComfortData.PMV * 100.0f;
    if (!(v >= -300.0f)) v = -300.0f;
    if (v > 300.0f) v = 300.0f;
    TrackBarPMV->setValue(TruncToInt(v));
    return 1;
}

void TMainForm::ShowComfortInput(QLabel* value, const char* valueText, QLabel* key,
                                 const char* keyText) {
    if (key) SetCaption(key, keyText);
    SetCaption(value, valueText);
    UpdateComfortDisplay();
    if (Chart.ShowComfort) Draw2D.Redraw(1);
}

void TMainForm::TrackBarClothingChange() {
    ComfortData.Clo = TenthsOf(TrackBarClothing);
    ShowComfortInput(LabelClothingValue, TenthsText(ComfortData.Clo).c_str(), LabelClothingKey,
                     KeyText(ClothingKeys, ComfortData.Clo));
}

void TMainForm::TrackBarActivityChange() {
    ComfortData.Met = TenthsOf(TrackBarActivity);
    ShowComfortInput(LabelActivityValue, TenthsText(ComfortData.Met).c_str(), LabelActivityKey,
                     KeyText(ActivityKeys, ComfortData.Met));
}

void TMainForm::TrackBarAirChange() {
    // Shown as set, up to 2.5 m/s; the comfort model holds it at 2.0.
    ComfortData.Vel = TenthsOf(TrackBarAir);
    ShowComfortInput(LabelAirValue, TenthsText(ComfortData.Vel, "m/s").c_str(), LabelAirKey,
                     KeyText(AirKeys, ComfortData.Vel));
}

void TMainForm::TrackBarRadiantChange() {
    ComfortData.Mrt = TenthsOf(TrackBarRadiant);
    char text[32];
    std::snprintf(text, sizeof text, "%d" DEGREES_C, TruncToInt(ComfortData.Mrt));
    ShowComfortInput(LabelRadiantValue, text, nullptr, nullptr);
}

// A preset whose position differs from the slider's runs the slider's
// handler twice: once through the change event, once called here.
void TMainForm::MenuClothingClick(QAction* item) {
    TrackBarClothing->setValue(TagOf(item));
    TrackBarClothingChange();
}

void TMainForm::MenuItemActivityClick(QAction* item) {
    TrackBarActivity->setValue(TagOf(item));
    TrackBarActivityChange();
}

void TMainForm::MenuAirClick(QAction* item) {
    TrackBarAir->setValue(TagOf(item));
    TrackBarAirChange();
}

void TMainForm::CheckBoxClick(QObject* sender) {
    if (!CheckBoxGuard) {
        if (auto* box = qobject_cast<QCheckBox*>(sender)) {
            // Changing a box from code calls this handler again at once; the
            // guard turns those calls away.
            CheckBoxGuard = 1;
            if (box->isChecked())
                for (QCheckBox* other : {CheckBoxClo, CheckBoxMet, CheckBoxVel, CheckBoxMrt})
                    other->setChecked(TagOf(other) == TagOf(box));
        }
        TrackBarPMV->setEnabled(CheckBoxClo->isChecked() || CheckBoxMet->isChecked() ||
                                CheckBoxVel->isChecked() || CheckBoxMrt->isChecked());
    }
    CheckBoxGuard = 0;
}

void TMainForm::TrackBarPMVChange() {
    // Only the user's moves search; the vote that a computation shows is
    // never taken as a new target.
    if (PmvSearchEnabled != 1 || !voteMovedByUser_) return;
    const float target = static_cast<float>(TrackBarPMV->value() * 0.01);

    struct Searched {
        QCheckBox* Box;
        ComfortInput Input;
        float ComfortConditions::*Field;
        QSlider* Slider;
    };
    const Searched inputs[] = {
        {CheckBoxClo, ComfortInput::Clothing, &ComfortConditions::Clo, TrackBarClothing},
        {CheckBoxMet, ComfortInput::Activity, &ComfortConditions::Met, TrackBarActivity},
        {CheckBoxVel, ComfortInput::AirSpeed, &ComfortConditions::Vel, TrackBarAir},
        {CheckBoxMrt, ComfortInput::RadiantTemperature, &ComfortConditions::Mrt, TrackBarRadiant},
    };
    for (const Searched& s : inputs) {
        if (!s.Box->isChecked()) continue;
        const ComfortSearchResult best = SearchComfortInput(ComfortData, s.Input, target);
        PmvSearchEnabled = 0;
        ComfortData.*s.Field = best.Value;
        // The slider keeps the position within its range. A changed position
        // runs the slider's handler, which takes the value from the position
        // again and shows the vote actually reached; an unchanged one leaves
        // the best value itself in the conditions.
        s.Slider->setValue(best.Tenths);
        PmvSearchEnabled = 1;
        return;
    }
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

void TMainForm::BuildComfortMenus() {
    MenuClothing = PresetMenu(this, "MenuClothing", ClothingPresets);
    MenuActivity = PresetMenu(this, "MenuActivity", ActivityPresets);
    MenuAir = PresetMenu(this, "MenuAir", AirPresets);
    AttachMenu(PanelClothing, MenuClothing);
    AttachMenu(PanelActivity, MenuActivity);
    AttachMenu(PanelAir, MenuAir);
}

void TMainForm::BindComfortHandlers() {
    connect(ButtonComfort, &QToolButton::clicked, this, [this] { ButtonComfortClick(); });
    // A slider's change event: every change of its position, from the user
    // or from code, and only a change.
    connect(TrackBarClothing, &QSlider::valueChanged, this, [this] { TrackBarClothingChange(); });
    connect(TrackBarActivity, &QSlider::valueChanged, this, [this] { TrackBarActivityChange(); });
    connect(TrackBarAir, &QSlider::valueChanged, this, [this] { TrackBarAirChange(); });
    connect(TrackBarRadiant, &QSlider::valueChanged, this, [this] { TrackBarRadiantChange(); });
    connect(MenuClothing, &QMenu::triggered, this, [this](QAction* a) { MenuClothingClick(a); });
    connect(MenuActivity, &QMenu::triggered, this,
            [this](QAction* a) { MenuItemActivityClick(a); });
    connect(MenuAir, &QMenu::triggered, this, [this](QAction* a) { MenuAirClick(a); });
    // A box's click event: every change of its state, from the user or from
    // code.
    for (QCheckBox* box : {CheckBoxClo, CheckBoxMet, CheckBoxVel, CheckBoxMrt})
        connect(box, &QCheckBox::toggled, this, [this, box] { CheckBoxClick(box); });

    // The user's moves of the vote slider (pointer, keys, wheel) arrive as
    // actions before the slider takes the new position. The position is
    // applied here, marked as the user's, so that its change event searches;
    // a position set from code (the vote that UpdateComfortDisplay shows)
    // never does. A search moves the slider to the vote it reached, and the
    // slider then has nothing left to apply.
    connect(TrackBarPMV, &QSlider::actionTriggered, this, [this] {
        voteMovedByUser_ = true;
        TrackBarPMV->setValue(TrackBarPMV->sliderPosition());
        voteMovedByUser_ = false;
    });
    connect(TrackBarPMV, &QSlider::valueChanged, this, [this] { TrackBarPMVChange(); });
}
