// The chart settings dialog: what it shows, how a unit change converts the
// cursor's values, and what OK and "Se&t as Default" apply to the chart.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "calc/psychro_state.h"
#include "command_fixture.h"
#include "platform/settings_store.h"
#include "platform/text.h"

namespace {

std::string Text(const QLineEdit* e) {
    return ToWin1252(e->text());
}

void Type(QLineEdit* edit, const char* text) {
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(text));
}

// Chooses an item with the keyboard, as a user does on a closed list.
void Pick(QComboBox* combo, int index) {
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentIndex(), index);
}

class GraphFormTest : public CommandTest {
  protected:
    TGraphForm& Open() {
        CreateShown();
        GraphForm->LoadFromChart();
        GraphForm->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(GraphForm));
        return *GraphForm;
    }
};

} // namespace

TEST_F(GraphFormTest, IsLaidOutAsDesigned) {
    TGraphForm& g = Open();
    EXPECT_EQ(g.windowTitle(), QStringLiteral("Hygrodesk: Chart Settings"));
    EXPECT_EQ(g.size(), QSize(287, 310));
    EXPECT_EQ(g.minimumSize(), g.maximumSize());
    EXPECT_EQ(g.CursorGroup->title(), QStringLiteral(" Cursor Position "));
    EXPECT_EQ(g.TemperatureGroup->title(), QStringLiteral(" Temperature (Celcius) "));
    EXPECT_EQ(g.HumidityGroup->title(), QStringLiteral(" Absolute Humidity (g/kg) "));

    struct Place {
        QWidget* Control;
        QRect At;
    };
    const Place places[] = {
        {g.CursorGroup, {5, 4, 278, 124}},      {g.UnitsCombo, {138, 19, 133, 21}},
        {g.StartXEdit, {138, 45, 64, 21}},      {g.EndXEdit, {205, 45, 64, 21}},
        {g.StartYEdit, {138, 71, 64, 21}},      {g.EndYEdit, {205, 71, 64, 21}},
        {g.ComboLineWeight, {205, 96, 66, 21}}, {g.TemperatureGroup, {5, 135, 133, 99}},
        {g.HumidityGroup, {150, 135, 133, 99}}, {g.PressurePanel, {5, 241, 278, 39}},
        {g.ButtonDefault, {6, 286, 90, 23}},    {g.OKButton, {151, 286, 64, 23}},
        {g.CancelButton, {219, 286, 64, 23}},
    };
    for (const Place& p : places)
        EXPECT_EQ(p.Control->geometry(), p.At) << p.Control->objectName().toStdString();
    for (QLineEdit* e : {g.MaxDBEdit, g.MinDBEdit, g.SnapDBEdit, g.MaxAHEdit, g.MinAHEdit,
                         g.SnapAHEdit, g.BarEdit})
        EXPECT_EQ(e->width(), 64);

    // Each label hands its access key to its control, and shows whole.
    const std::pair<const char*, QWidget*> labels[] = {
        {"&Vertical Axis Units:", g.UnitsCombo},
        {"&Dry Bulb Temperature (\xB0"
         "C):",
         g.StartXEdit},
        {"Relative Humidity (%):", g.StartYEdit},
        {"Displayed Line &Weight:", g.ComboLineWeight},
        {"Ma&ximum:", g.MaxDBEdit},
        {"Mi&nimum:", g.MinDBEdit},
        {"&Snap:", g.SnapDBEdit},
        {"M&aximum:", g.MaxAHEdit},
        {"M&inimum:", g.MinAHEdit},
        {"Sna&p:", g.SnapAHEdit},
        {"&Barometric Pressure (kPa) [101.365]:", g.BarEdit},
    };
    for (const auto& [text, buddy] : labels) {
        SCOPED_TRACE(text);
        const QLabel* found = nullptr;
        for (const QLabel* l : g.findChildren<QLabel*>())
            if (ToWin1252(l->text()) == text) found = l;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->buddy(), buddy);
        EXPECT_LE(found->sizeHint().width(), found->width());
        EXPECT_LE(found->geometry().right(), buddy->geometry().left());
    }

    const char* const items[] = {"Relative Humidity (%)", "Absolute Humidity (g/kg)",
                                 "Vapour Pressure (kPa)"};
    ASSERT_EQ(g.UnitsCombo->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(g.UnitsCombo->itemText(i).toStdString(), items[i]);
    ASSERT_EQ(g.ComboLineWeight->count(), 3);
    EXPECT_EQ(g.ComboLineWeight->itemText(2), QStringLiteral("Thick"));
    EXPECT_EQ(g.ButtonDefault->text(), QStringLiteral("Se&t as Default"));
    EXPECT_EQ(g.ButtonDefault->toolTip(),
              QStringLiteral("Always use current settings at startup."));
    EXPECT_EQ(g.OKButton->text(), QStringLiteral("&OK"));
    EXPECT_TRUE(g.OKButton->isDefault());
    EXPECT_EQ(g.CancelButton->text(), QStringLiteral("&Cancel"));
    for (QPushButton* b : {g.ButtonDefault, g.OKButton, g.CancelButton})
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text().remove('&')), b->width() - 8);

    // The tab order, from the cursor's dry bulb, which has the keyboard.
    EXPECT_EQ(QApplication::focusWidget(), g.StartXEdit);
    const std::vector<QWidget*> order = {
        g.StartXEdit, g.EndXEdit,  g.StartYEdit,   g.EndYEdit,      g.ComboLineWeight, g.UnitsCombo,
        g.MaxDBEdit,  g.MinDBEdit, g.SnapDBEdit,   g.MaxAHEdit,     g.MinAHEdit,       g.SnapAHEdit,
        g.BarEdit,    g.OKButton,  g.CancelButton, g.ButtonDefault, g.StartXEdit};
    std::vector<QWidget*> walked = {g.StartXEdit};
    for (size_t i = 1; i < order.size(); ++i)
        walked.push_back(NextTabStop(walked.back()));
    EXPECT_EQ(walked, order);
}

// Every control shows its chart value in its format; the unit and the line
// weight come from the chart too.
TEST_F(GraphFormTest, LoadFromChartShowsTheChartInItsFormats) {
    TGraphForm& g = Open();
    Chart.SetPressure(95.5f);
    Chart.SetRanges(-10.0f, 1.0f, 45.0f, 30.0f);
    Chart.SnapX = 0.25f;
    Chart.SnapY = 0.5f;
    Chart.CursorPoint = FloatPoint(25.0f, 10.031f);
    Chart.ArrowPoint = FloatPoint(20.0f, 7.34f);
    Chart.SetVerticalUnits(1);
    Chart.LineWidth = 2;
    g.LoadFromChart();
    const std::pair<QLineEdit*, const char*> texts[] = {
        {g.BarEdit, "95.500"},   {g.MaxDBEdit, "45.0"},   {g.MinDBEdit, "-10.0"},
        {g.SnapDBEdit, "0.250"}, {g.MaxAHEdit, "30.0"},   {g.MinAHEdit, "1.0"},
        {g.SnapAHEdit, "0.500"}, {g.StartXEdit, "25.00"}, {g.StartYEdit, "10.03"},
        {g.EndXEdit, "20.00"},   {g.EndYEdit, "7.34"},
    };
    for (const auto& [edit, text] : texts)
        EXPECT_EQ(Text(edit), text) << edit->objectName().toStdString();
    EXPECT_EQ(g.UnitsCombo->currentText(), QStringLiteral("Absolute Humidity (g/kg)"));
    EXPECT_EQ(g.AxisLabel->text(), QStringLiteral("Absolute Humidity (g/kg):"));
    EXPECT_EQ(g.ComboLineWeight->currentText(), QStringLiteral("Medium"));
}

// A unit change shows both second coordinates in the new unit, replacing
// what was typed there; the dry bulbs and the chart stay as they were.
TEST_F(GraphFormTest, UnitChangeConvertsTheSecondCoordinatesOnly) {
    struct Case {
        int Units;
        const char* Label;
        const char* Cursor;
        const char* Arrow;
    };
    const Case cases[] = {
        {2, "Vapour Pressure (kPa):", "1.60", "1.17"},
        {1, "Absolute Humidity (g/kg):", "10.03", "7.34"},
        {0, "Relative Humidity (%):", "50.00", "50.00"},
    };
    TGraphForm& g = Open();
    Chart.CursorPoint = FloatPoint(25.0f, 10.031f);
    Chart.ArrowPoint = FloatPoint(20.0f, 7.34f);
    const int units = Chart.GetVerticalUnits();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        g.LoadFromChart();
        Type(g.StartXEdit, "30");
        Type(g.StartYEdit, "77");
        Pick(g.UnitsCombo, 2); // away first, so every case is a change
        Pick(g.UnitsCombo, c.Units);
        EXPECT_EQ(g.AxisLabel->text().toStdString(), c.Label);
        EXPECT_EQ(Text(g.StartYEdit), c.Cursor);
        EXPECT_EQ(Text(g.EndYEdit), c.Arrow);
        EXPECT_EQ(Text(g.StartXEdit), "30");
        EXPECT_EQ(Chart.GetVerticalUnits(), units);
        EXPECT_FLOAT_EQ(Chart.CursorPoint.x, 25.0f);
        EXPECT_FLOAT_EQ(Chart.CursorPoint.y, 10.031f);
    }
}

namespace {

struct ApplyCase {
    const char* Name;
    std::function<void(TGraphForm&)> Change;
    std::function<void()> Check;
};

void PrintTo(const ApplyCase& c, std::ostream* os) {
    *os << c.Name;
}

class GraphFormApplyTest : public GraphFormTest, public ::testing::WithParamInterface<ApplyCase> {};

double MoistureAt(double pressure, double dryBulb, double rh) {
    PsychroState s;
    s.BarometricPressure = pressure;
    return s.MoistureFromRH(dryBulb, rh);
}

} // namespace

// OK applies every control through the chart's own limits, each number
// evaluated as an expression.
TEST_P(GraphFormApplyTest, OkAppliesTheDialog) {
    TGraphForm& g = Open();
    Chart.CursorPoint = FloatPoint(25.0f, 10.031f);
    g.LoadFromChart();
    GetParam().Change(g);
    QTest::mouseClick(g.OKButton, Qt::LeftButton);
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(g.result(), 1);
    GetParam().Check();
}

INSTANTIATE_TEST_SUITE_P(
    Values, GraphFormApplyTest,
    ::testing::Values(
        ApplyCase{"PressureAboveTheLimit", [](TGraphForm& g) { Type(g.BarEdit, "200"); },
                  [] { EXPECT_FLOAT_EQ(static_cast<float>(Chart.GetPressure()), 131.365f); }},
        // Water boils at 99.87 degrees C at 101.365 kPa, at 107.25 at 131.365.
        ApplyCase{"TemperatureMaximumAboveTheLimit",
                  [](TGraphForm& g) { Type(g.MaxDBEdit, "120"); },
                  [] { EXPECT_FLOAT_EQ(Chart.TempMax, 99.8f); }},
        ApplyCase{"TemperatureMaximumAtTheHighestPressure",
                  [](TGraphForm& g) {
                      Type(g.BarEdit, "131.365");
                      Type(g.MaxDBEdit, "120");
                  },
                  [] { EXPECT_FLOAT_EQ(Chart.TempMax, 100.0f); }},
        ApplyCase{"TemperatureMaximumBelowBoilingAtTheLowestPressure",
                  [](TGraphForm& g) {
                      Type(g.BarEdit, "51.365");
                      Type(g.MaxDBEdit, "100");
                  },
                  [] { EXPECT_FLOAT_EQ(Chart.TempMax, 81.9f); }},
        ApplyCase{"TemperatureMaximumAsASum", [](TGraphForm& g) { Type(g.MaxDBEdit, "20+5"); },
                  [] { EXPECT_FLOAT_EQ(Chart.TempMax, 25.0f); }},
        ApplyCase{"MoistureMinimumBelowZero", [](TGraphForm& g) { Type(g.MinAHEdit, "-5"); },
                  [] { EXPECT_FLOAT_EQ(Chart.HumidMin, 0.0f); }},
        ApplyCase{"SnapStepsAsTyped",
                  [](TGraphForm& g) {
                      Type(g.SnapDBEdit, "0.5*2");
                      Type(g.SnapAHEdit, "0");
                  },
                  [] {
                      EXPECT_FLOAT_EQ(Chart.SnapX, 1.0f);
                      EXPECT_FLOAT_EQ(Chart.SnapY, 0.0f);
                  }},
        // No step of infinity, which would snap every pointer position to
        // nowhere: the text reads as its leading number.
        ApplyCase{"DivisionByZeroReadsAsItsLeadingNumber",
                  [](TGraphForm& g) { Type(g.SnapDBEdit, "1/0"); },
                  [] { EXPECT_FLOAT_EQ(Chart.SnapX, 1.0f); }},
        ApplyCase{"ThickLines", [](TGraphForm& g) { Pick(g.ComboLineWeight, 2); },
                  [] { EXPECT_EQ(Chart.LineWidth, 3); }},
        ApplyCase{"RelativeHumidityAtTheNewPressure",
                  [](TGraphForm& g) {
                      Type(g.BarEdit, "80");
                      Type(g.StartYEdit, "25*2");
                  },
                  [] {
                      EXPECT_FLOAT_EQ(Chart.CursorPoint.y,
                                      static_cast<float>(MoistureAt(80.0, 25.0, 50.0)));
                      EXPECT_GT(Chart.CursorPoint.y, 12.0f); // not the 10.03 of 101.365 kPa
                  }},
        ApplyCase{"SecondCoordinatesInTheNewUnit",
                  [](TGraphForm& g) {
                      Pick(g.UnitsCombo, 2);
                      Type(g.StartYEdit, "2");
                      Type(g.EndYEdit, "1");
                  },
                  [] {
                      EXPECT_EQ(Chart.GetVerticalUnits(), 2);
                      EXPECT_FLOAT_EQ(Chart.CursorPoint.y, 12.5f);
                      EXPECT_FLOAT_EQ(Chart.ArrowPoint.y, 6.25f);
                  }}),
    [](const ::testing::TestParamInfo<ApplyCase>& info) { return std::string(info.param.Name); });

// "Se&t as Default" applies and stores at once and leaves the dialog open; a
// Cancel after it undoes nothing, and the window then neither fits nor draws.
TEST_F(GraphFormTest, SetAsDefaultAppliesAndStoresAndSurvivesCancel) {
    TMainForm& f = CreateShown();
    CountRedraws();
    bool stayedOpen = false;
    WhileModal([&](QDialog*) {
        Type(GraphForm->MaxDBEdit, "40");
        Pick(GraphForm->ComboLineWeight, 2);
        QTest::mouseClick(GraphForm->ButtonDefault, Qt::LeftButton);
        stayedOpen = GraphForm->isVisible();
        QTest::mouseClick(GraphForm->CancelButton, Qt::LeftButton);
    });
    f.SetupButton->click();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(GraphForm->result(), 2);
    EXPECT_FLOAT_EQ(Chart.TempMax, 40.0f);
    EXPECT_EQ(Chart.LineWidth, 3);
    EXPECT_EQ(Redraws(), 0);
    std::string graph;
    std::string snap;
    ASSERT_TRUE(ReadSetting(KeyPath, "Graph", graph));
    ASSERT_TRUE(ReadSetting(KeyPath, "Snap", snap));
    EXPECT_EQ(graph, "0.00 40.00 0.00 35.00");
    EXPECT_EQ(snap, "0.10 0.10 3");
}

// Esc leaves the chart alone; Enter in an edit is OK.
TEST_F(GraphFormTest, EscCancelsAndEnterApplies) {
    struct Case {
        Qt::Key Key;
        int Result;
        float TempMax;
    };
    const Case cases[] = {{Qt::Key_Escape, 2, 50.0f}, {Qt::Key_Return, 1, 30.0f}};
    TMainForm& f = CreateShown();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Result);
        WhileModal([&](QDialog*) {
            Type(GraphForm->MaxDBEdit, "30");
            QTest::keyClick(GraphForm->MaxDBEdit, c.Key);
        });
        f.SetupButton->click();
        EXPECT_EQ(GraphForm->result(), c.Result);
        EXPECT_FLOAT_EQ(Chart.TempMax, c.TempMax);
    }
}
