// The chart settings dialog: its window, filling it from the chart, and
// applying it in the one order the conversions need.

#include "app/graph_form.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "app/unit_names.h"
#include "chart/psych_chart.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "util/settings_tools.h"
#include "util/unit_text.h"

TGraphForm* GraphForm = nullptr;

namespace {

constexpr int EditWidth = 64;
constexpr int EditHeight = 21;
constexpr int LabelLeft = 5;

QLineEdit* Edit(QWidget* parent, const char* name, int x, int y) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(x, y, EditWidth, EditHeight);
    return e;
}

// A label on the left of its row, its access key moving to the control.
QLabel* RowLabel(QWidget* parent, const char* text, int controlTop, QWidget* buddy) {
    auto* l = new QLabel(FromWin1252(text), parent);
    l->setGeometry(LabelLeft, controlTop + 4, 133, 13);
    l->setBuddy(buddy);
    return l;
}

QComboBox* DropDownList(QWidget* parent, const char* name, int x, int y, int width) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(x, y, width, EditHeight);
    return c;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, QRect at) {
    auto* b = new QPushButton(FromWin1252(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(at);
    return b;
}

// A row of a range group: its label, and the name and the field of its edit.
struct RangeRow {
    const char* Label;
    const char* Name;
    QLineEdit** Edit;
};

// One of the two range groups: maximum, minimum and snap step.
QGroupBox* RangeGroup(QWidget* parent, const char* title, QRect at, const RangeRow (&rows)[3]) {
    auto* g = new QGroupBox(FromWin1252(title), parent);
    g->setGeometry(at);
    for (int i = 0; i < 3; ++i) {
        const int top = 20 + 25 * i;
        QLineEdit* edit = Edit(g, rows[i].Name, at.width() - EditWidth - 8, top);
        *rows[i].Edit = edit;
        RowLabel(g, rows[i].Label, top, edit)
            ->setFixedWidth(at.width() - EditWidth - 8 - LabelLeft);
    }
    return g;
}

} // namespace

TGraphForm::TGraphForm(QWidget* owner) : QDialog(owner) {
    GraphForm = this;
    setObjectName(QStringLiteral("GraphForm"));
    setWindowTitle(QStringLiteral("Hygrodesk: Chart Settings"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // The outer 295 x 337 of the original less its frame (4 pixels each
    // side, a 19-pixel caption): the window manager adds its own frame.
    setFixedSize(287, 310);

    CursorGroup = new QGroupBox(QStringLiteral(" Cursor Position "), this);
    CursorGroup->setGeometry(5, 4, 278, 124);
    UnitsCombo = DropDownList(CursorGroup, "UnitsCombo", 138, 19, 133);
    for (const char* item : VerticalUnitItems)
        UnitsCombo->addItem(FromWin1252(item));
    // The box keeps its right edge and grows to the left, into the room its
    // label leaves, as far as its longest unit needs in this font: the
    // units must read whole.
    // The policy is asked for the width once and put back: left on, it lets
    // the box resize itself later, at a moment that depends on the event loop.
    UnitsCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const QRect units = UnitsCombo->geometry();
    const int unitsWidth = std::max(units.width(), UnitsCombo->sizeHint().width());
    UnitsCombo->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    UnitsCombo->setGeometry(units.right() + 1 - unitsWidth, units.top(), unitsWidth,
                            units.height());
    RowLabel(CursorGroup, "&Vertical Axis Units:", 19, UnitsCombo)
        ->setFixedWidth(UnitsCombo->x() - LabelLeft);
    StartXEdit = Edit(CursorGroup, "StartXEdit", 138, 45);
    EndXEdit = Edit(CursorGroup, "EndXEdit", 205, 45);
    // clang-format off
    RowLabel(CursorGroup, "&Dry Bulb Temperature (" DEGREES_C "):", 45, StartXEdit);
    // clang-format on
    StartYEdit = Edit(CursorGroup, "StartYEdit", 138, 71);
    EndYEdit = Edit(CursorGroup, "EndYEdit", 205, 71);
    AxisLabel = RowLabel(CursorGroup, "&Relative Humidity (%):", 71, StartYEdit);
    AxisLabel->setObjectName(QStringLiteral("AxisLabel"));
    ComboLineWeight = DropDownList(CursorGroup, "ComboLineWeight", 205, 96, 66);
    for (const char* item : {"Thin", "Medium", "Thick"})
        ComboLineWeight->addItem(QLatin1String(item));
    RowLabel(CursorGroup, "Displayed Line &Weight:", 96, ComboLineWeight)->setFixedWidth(190);

    TemperatureGroup = RangeGroup(this, " Temperature (Celcius) ", QRect(5, 135, 133, 99),
                                  {{"Ma&ximum:", "MaxDBEdit", &MaxDBEdit},
                                   {"Mi&nimum:", "MinDBEdit", &MinDBEdit},
                                   {"&Snap:", "SnapDBEdit", &SnapDBEdit}});
    HumidityGroup = RangeGroup(this, " Absolute Humidity (g/kg) ", QRect(150, 135, 133, 99),
                               {{"M&aximum:", "MaxAHEdit", &MaxAHEdit},
                                {"M&inimum:", "MinAHEdit", &MinAHEdit},
                                {"Sna&p:", "SnapAHEdit", &SnapAHEdit}});

    PressurePanel = new QFrame(this);
    PressurePanel->setObjectName(QStringLiteral("PressurePanel"));
    PressurePanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PressurePanel->setGeometry(5, 241, 278, 39);
    BarEdit = Edit(PressurePanel, "BarEdit", 205, 9);
    RowLabel(PressurePanel, "&Barometric Pressure (kPa) [101.365]:", 9, BarEdit)
        ->setFixedWidth(190);

    ButtonDefault = Button(this, "ButtonDefault", "Se&t as Default", QRect(6, 286, 90, 23));
    ButtonDefault->setToolTip(QStringLiteral("Always use current settings at startup."));
    OKButton = Button(this, "OKButton", "&OK", QRect(151, 286, 64, 23));
    OKButton->setDefault(true);
    CancelButton = Button(this, "CancelButton", "&Cancel", QRect(219, 286, 64, 23));

    QWidget* order[] = {StartXEdit,      EndXEdit,   StartYEdit,   EndYEdit,
                        ComboLineWeight, UnitsCombo, MaxDBEdit,    MinDBEdit,
                        SnapDBEdit,      MaxAHEdit,  MinAHEdit,    SnapAHEdit,
                        BarEdit,         OKButton,   CancelButton, ButtonDefault};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(OKButton, &QPushButton::clicked, this, [this] {
        OKButtonClick();
        done(mrOk);
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(ButtonDefault, &QPushButton::clicked, this, [this] { ButtonDefaultClick(); });
    // Only a choice of the user runs the handler, not an index set here.
    connect(UnitsCombo, &QComboBox::activated, this, [this](int) { UnitsComboChange(); });
}

TGraphForm::~TGraphForm() {
    if (GraphForm == this) GraphForm = nullptr;
}

void TGraphForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each showing starts on the cursor's dry bulb, its text selected, so a
    // value can be typed over at once.
    StartXEdit->setFocus(Qt::TabFocusReason);
    StartXEdit->selectAll();
}

void TGraphForm::reject() {
    done(mrCancel);
}

void TGraphForm::LoadFromChart() {
    appliedAsDefault_ = false;
    float tempMin = 0.0f;
    float humidMin = 0.0f;
    float tempMax = 0.0f;
    float humidMax = 0.0f;
    Chart.GetRanges(tempMin, humidMin, tempMax, humidMax);
    SetControlValueText(BarEdit, "%0.3f", static_cast<float>(Chart.GetPressure()));
    SetControlValueText(MaxDBEdit, "%0.1f", tempMax);
    SetControlValueText(MinDBEdit, "%0.1f", tempMin);
    SetControlValueText(SnapDBEdit, "%0.3f", Chart.SnapX);
    SetControlValueText(MaxAHEdit, "%0.1f", humidMax);
    SetControlValueText(MinAHEdit, "%0.1f", humidMin);
    SetControlValueText(SnapAHEdit, "%0.3f", Chart.SnapY);
    const FloatPoint cursor = Chart.GetPointValue(0);
    SetControlValueText(StartXEdit, "%0.2f", cursor.x);
    SetControlValueText(StartYEdit, "%0.2f", cursor.y);
    const FloatPoint arrow = Chart.GetPointValue(1);
    SetControlValueText(EndXEdit, "%0.2f", arrow.x);
    SetControlValueText(EndYEdit, "%0.2f", arrow.y);
    UnitsCombo->setCurrentIndex(Chart.GetVerticalUnits());
    AxisLabel->setText(
        FromWin1252(std::string(VerticalUnitName(UnitsCombo->currentIndex())) + ":"));
    ComboLineWeight->setCurrentIndex(Chart.LineWidth - 1);
}

void TGraphForm::OKButtonClick() {
    // The pressure comes first and the unit before the points: a relative
    // humidity becomes a moisture content at the new pressure, in the new unit.
    Chart.SetPressure(EvaluateEditText(BarEdit));
    const float tempMax = EvaluateEditText(MaxDBEdit);
    const float tempMin = EvaluateEditText(MinDBEdit);
    const float humidMax = EvaluateEditText(MaxAHEdit);
    const float humidMin = EvaluateEditText(MinAHEdit);
    Chart.SetRanges(tempMin, humidMin, tempMax, humidMax);
    Chart.SnapX = EvaluateEditText(SnapDBEdit);
    Chart.SnapY = EvaluateEditText(SnapAHEdit);
    Chart.SetVerticalUnits(UnitsCombo->currentIndex());
    const float cursorX = EvaluateEditText(StartXEdit);
    const float cursorY = EvaluateEditText(StartYEdit);
    Chart.SetPointValue(cursorX, cursorY, 0);
    const float arrowX = EvaluateEditText(EndXEdit);
    const float arrowY = EvaluateEditText(EndYEdit);
    Chart.SetPointValue(arrowX, arrowY, 1);
    Chart.LineWidth = ComboLineWeight->currentIndex() + 1;
}

void TGraphForm::UnitsComboChange() {
    const int saved = Chart.GetVerticalUnits();
    const int units = UnitsCombo->currentIndex();
    AxisLabel->setText(FromWin1252(std::string(VerticalUnitName(units)) + ":"));
    // The chart converts its own points; its unit is put back at once, so
    // what was typed into the two edits gives way to the chart's values.
    Chart.SetVerticalUnits(units);
    SetControlValueText(StartYEdit, "%0.2f", Chart.GetPointValue(0).y);
    SetControlValueText(EndYEdit, "%0.2f", Chart.GetPointValue(1).y);
    Chart.SetVerticalUnits(saved);
}

void TGraphForm::ButtonDefaultClick() {
    OKButtonClick();
    appliedAsDefault_ = true;
    int error = 0;
    if (Chart.SaveSettings(&error)) return;
    const QString file = QString::fromLocal8Bit(SettingsFileFor(SettingsKeyPath).c_str());
    const std::string text = "ERROR: Could not store the chart settings as the defaults\n\n" +
                             ToWin1252(file) + "\n\n" +
                             ToWin1252(QString::fromLocal8Bit(std::strerror(error))) +
                             "\n\nThe defaults stored before were left as they were.";
    ShowMessageBox(text.c_str(), "Hygrodesk", MB_OK | MB_ICONEXCLAMATION);
}
