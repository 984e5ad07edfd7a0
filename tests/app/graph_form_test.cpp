// The chart settings dialog: what it shows, how a unit change converts the
// cursor's values, and what OK and "Se&t as Default" apply to the chart.

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cfloat>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "calc/psychro_state.h"
#include "command_fixture.h"
#include "platform/file_replace.h"
#include "platform/settings_format.h"
#include "platform/settings_store.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "tests/support/ordinary_user.h"

namespace {

// Gives the edit's text as Windows-1252 bytes, so that it compares directly with the narrow string
// literals of the tests.
std::string Text(const QLineEdit* e) {
    return ToWin1252(e->text());
}

// Selects the old text first, so that the typed keys replace it instead of being inserted into it.
// The text goes in as key events, not through setText, as it would from a user.
void Type(QLineEdit* edit, const char* text) {
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(text));
}

// Chooses an item with the keyboard, as a user does on a closed list.
void Pick(QComboBox* combo, int index) {
    // Home puts the list on item 0 whatever was chosen before, so that index presses of Down end
    // on the wanted item: two presses for index 2.
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentIndex(), index);
}

class GraphFormTest : public CommandTest {
  protected:
    // Shows the dialog with show(), which returns at once, so that a test can drive the controls
    // from its own code. The wait is an EXPECT because an ASSERT cannot stand in a function that
    // returns a value.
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
        {g.CursorGroup, {5, 4, 278, 124}},       {g.StartXEdit, {138, 45, 64, 21}},
        {g.EndXEdit, {205, 45, 64, 21}},         {g.StartYEdit, {138, 71, 64, 21}},
        {g.EndYEdit, {205, 71, 64, 21}},         {g.ComboLineWeight, {205, 96, 66, 21}},
        {g.TemperatureGroup, {5, 135, 133, 99}}, {g.HumidityGroup, {150, 135, 133, 99}},
        {g.PressurePanel, {5, 241, 278, 39}},    {g.ButtonDefault, {6, 286, 90, 23}},
        {g.OKButton, {151, 286, 64, 23}},        {g.CancelButton, {219, 286, 64, 23}},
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
    // The units box ends where its row's edits end and is at least as wide
    // as designed; whichever unit it shows reads whole, in the box and in
    // its open list.
    const QRect units = g.UnitsCombo->geometry();
    EXPECT_EQ(units.top(), 19);
    EXPECT_EQ(units.height(), 21);
    EXPECT_EQ(units.right(), g.EndXEdit->geometry().right() + 2);
    EXPECT_GE(units.width(), 133);
    QStyleOptionComboBox box;
    box.initFrom(g.UnitsCombo);
    box.rect = g.UnitsCombo->rect();
    box.subControls = QStyle::SC_All;
    const int room =
        g.UnitsCombo->style()
            ->subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxEditField, g.UnitsCombo)
            .width();
    g.UnitsCombo->showPopup();
    QAbstractItemView* list = g.UnitsCombo->view();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(items[i]);
        const int text = g.UnitsCombo->fontMetrics().horizontalAdvance(g.UnitsCombo->itemText(i));
        EXPECT_LE(text, room);
        EXPECT_LE(text, list->visualRect(list->model()->index(i, 0)).width());
    }
    g.UnitsCombo->hidePopup();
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
    // The arguments are the two minimums and then the two maximums, with temperature before
    // moisture in both pairs.
    Chart.SetRanges(-10.0f, 1.0f, 45.0f, 30.0f);
    Chart.SnapX = 0.25f;
    Chart.SnapY = 0.5f;
    Chart.CursorPoint = FloatPoint(25.0f, 10.031f);
    Chart.ArrowPoint = FloatPoint(20.0f, 7.34f);
    Chart.SetVerticalUnits(1);
    // Width 2 is "Medium", and the item "Thick" at index 2 stands for width 3, so the width is not
    // the item index.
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
    // The vapour pressures are the moisture divided by 6.25: 10.031 / 6.25 = 1.60496, shown as
    // 1.60, and 7.34 / 6.25 = 1.1744, shown as 1.17.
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
        // Reloading takes away what the case before typed and returns the combo to the chart's
        // unit.
        g.LoadFromChart();
        Type(g.StartXEdit, "30");
        Type(g.StartYEdit, "77");
        Pick(g.UnitsCombo, 2); // away first, so every case is a change
        // Pick goes through item 0 first, so the combo changes even when the wanted unit is the 2
        // already chosen.
        Pick(g.UnitsCombo, c.Units);
        EXPECT_EQ(g.AxisLabel->text().toStdString(), c.Label);
        EXPECT_EQ(Text(g.StartYEdit), c.Cursor);
        EXPECT_EQ(Text(g.EndYEdit), c.Arrow);
        // The exact text "30" shows that the dry bulb was neither replaced nor rewritten as
        // "30.00".
        EXPECT_EQ(Text(g.StartXEdit), "30");
        EXPECT_EQ(Chart.GetVerticalUnits(), units);
        EXPECT_FLOAT_EQ(Chart.CursorPoint.x, 25.0f);
        EXPECT_FLOAT_EQ(Chart.CursorPoint.y, 10.031f);
    }
}

namespace {

// Change works on the open dialog before OK is clicked; Check reads the global Chart afterwards
// and so takes no argument. Name becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct ApplyCase {
    const char* Name;
    std::function<void(TGraphForm&)> Change;
    std::function<void()> Check;
};

// GoogleTest finds this function through the type of its argument and uses it to print a parameter
// in its messages. Without it the raw bytes of the struct would be printed.
void PrintTo(const ApplyCase& c, std::ostream* os) {
    *os << c.Name;
}

class GraphFormApplyTest : public GraphFormTest, public ::testing::WithParamInterface<ApplyCase> {};

// Works on a state of its own, so the expected value does not depend on CursorState. The pressure
// goes in before the conversion, whose result depends on it.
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
    // Open loaded the dialog before the cursor was set. Without this second load, OK would write
    // the earlier cursor values back over it.
    g.LoadFromChart();
    GetParam().Change(g);
    QTest::mouseClick(g.OKButton, Qt::LeftButton);
    EXPECT_FALSE(g.isVisible());
    // 1 is the dialog's result for OK; Cancel and Esc give 2.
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
// Cancel after it undoes nothing, and the window then shows what was applied.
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
    // The values stay applied, so the chart is drawn with them once.
    EXPECT_EQ(Redraws(), 1);
    std::string graph;
    std::string snap;
    ASSERT_TRUE(ReadSetting(KeyPath, "Graph", graph));
    ASSERT_TRUE(ReadSetting(KeyPath, "Snap", snap));
    EXPECT_EQ(graph, "0.00 40.00 0.00 35.00");
    EXPECT_EQ(snap, "0.10 0.10 3");
}

namespace {

std::string StoredBytes(const std::string& file) {
    QFile f(QString::fromLocal8Bit(file.c_str()));
    if (!f.open(QIODevice::ReadOnly)) return "(missing)";
    return f.readAll().toStdString();
}

// Writes of the settings file fail once the pressure is among the values,
// as a disk that fills up while the defaults are being stored.
class FullBeforeThePressure : public FileCalls {
  public:
    FullBeforeThePressure() : previous_(SetFileCalls(this)) {}
    ~FullBeforeThePressure() override { SetFileCalls(previous_); }
    FullBeforeThePressure(const FullBeforeThePressure&) = delete;
    FullBeforeThePressure& operator=(const FullBeforeThePressure&) = delete;

    ssize_t Write(int fd, const void* data, std::size_t size) override {
        const std::string_view text(static_cast<const char*>(data), size);
        if (text.find("Pressure=") != std::string_view::npos) {
            errno = ENOSPC;
            return -1;
        }
        return FileCalls::Write(fd, data, size);
    }

  private:
    FileCalls* previous_;
};

struct DefaultFailure {
    const char* Name;
    const char* Why; // the reason the message gives
    // Makes storing fail for the settings file; returns what undoes it.
    std::function<std::shared_ptr<void>(const std::string& file)> Make;
};

void PrintTo(const DefaultFailure& c, std::ostream* os) {
    *os << c.Name;
}

std::string FolderOf(const std::string& file) {
    return file.substr(0, file.rfind('/'));
}

const DefaultFailure DefaultFailures[] = {
    {"SettingsNotWritable", "ermission denied",
     [](const std::string& file) -> std::shared_ptr<void> {
         // Every folder on the way may be entered, but the settings folder
         // takes no new file and the settings file is the super-user's.
         std::string folder = FolderOf(file);
         for (int up = 0; up < 3; ++up, folder = FolderOf(folder))
             chmod(folder.c_str(), 0755);
         chmod(FolderOf(file).c_str(), 0555);
         return std::make_shared<OrdinaryUser>();
     }},
    {"DiskFull", "No space left on device",
     [](const std::string&) -> std::shared_ptr<void> {
         return std::make_shared<FailingFileCalls>(FailingFileCalls::Step::ShortWrite, ENOSPC);
     }},
    // Storing the values one by one would have left the cursor, the ranges
    // and the snap steps new and the pressure old.
    {"DiskFullMidway", "No space left on device",
     [](const std::string&) -> std::shared_ptr<void> {
         return std::make_shared<FullBeforeThePressure>();
     }},
};

class SetAsDefaultFailure : public GraphFormTest,
                            public ::testing::WithParamInterface<DefaultFailure> {};

} // namespace

// The dialog says that the defaults were not stored, and the stored ones stay
// as they were, all four of them.
TEST_P(SetAsDefaultFailure, IsReportedAndLeavesTheStoredDefaults) {
    Store("Cursor", "22.00 9.00 20.00 7.34");
    Store("Graph", "0.00 45.00 0.00 30.00");
    Store("Snap", "0.10 0.10 1");
    Store("Pressure", "101.365");
    const std::string file = SettingsFileFor(KeyPath);
    const std::string before = StoredBytes(file);
    MessageRecorder messages;
    TGraphForm& g = Open();
    Type(g.MaxDBEdit, "40");
    Type(g.BarEdit, "95");
    {
        std::shared_ptr<void> undo = GetParam().Make(file);
        QTest::mouseClick(g.ButtonDefault, Qt::LeftButton);
    }
    chmod(FolderOf(file).c_str(), 0755);

    EXPECT_EQ(StoredBytes(file), before);
    EXPECT_EQ(QDir(QString::fromLocal8Bit(FolderOf(file).c_str()))
                  .entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("1.10.conf")});
    // The values were applied to the chart all the same, and the dialog stays.
    EXPECT_FLOAT_EQ(Chart.TempMax, 40.0f);
    EXPECT_TRUE(g.isVisible());
    ASSERT_EQ(messages.Calls.size(), 1u);
    const MessageRecorder::Call& m = messages.Calls[0];
    EXPECT_EQ(m.Caption, "Hygrodesk");
    EXPECT_EQ(m.Flags, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(m.Text.rfind("ERROR: Could not store the chart settings as the defaults", 0), 0u)
        << m.Text;
    EXPECT_NE(m.Text.find(file), std::string::npos) << m.Text;
    EXPECT_NE(m.Text.find(GetParam().Why), std::string::npos) << m.Text;
}

INSTANTIATE_TEST_SUITE_P(Cases, SetAsDefaultFailure, ::testing::ValuesIn(DefaultFailures),
                         [](const auto& info) { return std::string(info.param.Name); });

// Stored, the defaults are all there at once and nothing is said.
TEST_F(GraphFormTest, SetAsDefaultStoresAllFourValuesSilently) {
    MessageRecorder messages;
    TGraphForm& g = Open();
    Type(g.MaxDBEdit, "40");
    Type(g.BarEdit, "95");
    QTest::mouseClick(g.ButtonDefault, Qt::LeftButton);
    EXPECT_TRUE(messages.Calls.empty());
    const SettingsValues stored = ParseSettings(StoredBytes(SettingsFileFor(KeyPath)));
    for (const char* name : {"Cursor", "Graph", "Snap", "Pressure"})
        EXPECT_EQ(stored.count(name), 1u) << name;
    EXPECT_EQ(stored.at("Graph"), "0.00 40.00 0.00 35.00");
    EXPECT_EQ(stored.at("Pressure"), "95.000");
}

// Esc leaves the chart alone; Enter in an edit is OK.
TEST_F(GraphFormTest, EscCancelsAndEnterApplies) {
    struct Case {
        Qt::Key Key;
        int Result;
        float TempMax;
    };
    // Esc comes first, because the chart must still have its starting maximum of 50; Enter leaves
    // 30 behind.
    const Case cases[] = {{Qt::Key_Escape, 2, 50.0f}, {Qt::Key_Return, 1, 30.0f}};
    TMainForm& f = CreateShown();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Result);
        WhileModal([&](QDialog*) {
            Type(GraphForm->MaxDBEdit, "30");
            // The key goes to the edit and not to the dialog, so it has to pass through the edit
            // to reach the dialog's own handling.
            QTest::keyClick(GraphForm->MaxDBEdit, c.Key);
        });
        f.SetupButton->click();
        EXPECT_EQ(GraphForm->result(), c.Result);
        EXPECT_FLOAT_EQ(Chart.TempMax, c.TempMax);
    }
}

// A number too large for single precision is a very large number, which the
// chart limits as it limits any large number; it never reads as 0.
TEST_F(GraphFormTest, VeryLargeNumbersAreLimitedNotLost) {
    TGraphForm& g = Open();
    auto apply = [&](const char* temperature, const char* humidity, const char* pressure) {
        g.LoadFromChart();
        Type(g.MaxDBEdit, temperature);
        Type(g.MaxAHEdit, humidity);
        Type(g.BarEdit, pressure);
        g.OKButtonClick();
    };
    // What an ordinary large number gives: the limits themselves.
    apply("1000", "1000", "1000");
    const float temperatureLimit = Chart.TempMax;
    ASSERT_GT(temperatureLimit, 90.0f);
    ASSERT_LE(temperatureLimit, 100.0f);
    ASSERT_FLOAT_EQ(static_cast<float>(Chart.GetPressure()), 131.365f);

    for (const char* text : {"1e39", "1E308", "12345678901234567890123456789012345678901", "1e999",
                             "2^300", "1e38*1e38"}) {
        SCOPED_TRACE(text);
        InitChartUnit();
        apply(text, text, text);
        EXPECT_FLOAT_EQ(Chart.TempMax, temperatureLimit);
        EXPECT_FLOAT_EQ(static_cast<float>(Chart.GetPressure()), 131.365f);
        // The moisture maximum has no limit: it is the largest there is.
        EXPECT_EQ(Chart.HumidMax, FLT_MAX);
        EXPECT_GT(Draw2D.WorldMax.y, 1e37f);
    }
    // Below the float range the pressure takes its lower limit.
    InitChartUnit();
    apply("50", "35", "-1e39");
    EXPECT_FLOAT_EQ(static_cast<float>(Chart.GetPressure()), 51.365f);
}

// Through the settings command, which fits the view and draws the chart
// again: a very large moisture maximum is a chart from 0 upwards, drawn.
TEST_F(GraphFormTest, VeryLargeMoistureMaximumIsDrawn) {
    TMainForm& f = CreateShown();
    CountRedraws();
    WhileModal([&](QDialog*) {
        Type(GraphForm->MaxAHEdit, "1e39");
        QTest::mouseClick(GraphForm->OKButton, Qt::LeftButton);
    });
    f.SetupButton->click();
    EXPECT_EQ(GraphForm->result(), 1);
    EXPECT_EQ(Chart.HumidMax, FLT_MAX);
    EXPECT_FLOAT_EQ(Chart.HumidMin, 0.0f);
    EXPECT_GT(Redraws(), 0);
}
