// A utility, not a test: drives the main window on the offscreen platform
// and saves what it shows as PNG files, to look at by eye.
//   window_shots OUTPUT_FOLDER

#include <QComboBox>
#include <QDir>
#include <QScrollArea>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "app/main_form.h"
#include "app/section_button.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "platform/application.h"
#include "platform/testing.h"
#include "tests/climate/weather_file_maker.h"

namespace {

// grab() renders the widget and its children into a pixmap rather than reading the screen, so it
// works offscreen too. The folder must already exist: neither filePath() nor save() creates it.
void Save(QWidget& window, const QDir& folder, const char* name) {
    const QString path = folder.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    window.grab().save(path);
    std::printf("%s\n", path.toLocal8Bit().constData());
}

// Goes through Draw2D's current view, so a result holds only until the view is next moved or
// refitted. The casts drop the fraction: 12.9 becomes pixel 12.
QPoint DeviceOf(FloatPoint world) {
    FloatPoint d;
    Draw2D.WorldToDevice(d, world);
    return QPoint(static_cast<int>(d.x), static_cast<int>(d.y));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_shots OUTPUT_FOLDER\n");
        return 2;
    }
    // Must come before the application object, whose constructor picks the platform plugin. A
    // value already in the environment is kept, so the run can also be watched on a real display.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    HygrodeskApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hygrodesk"));
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    TMainForm form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    Save(form, folder, "1-start");

    QWidget* image = form.GraphCanvas->Widget();
    // Worked out once, before the drag, because the moves below are all offsets from where the
    // cursor point started.
    const QPoint start = DeviceOf(Chart.CursorPoint);
    QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, start);
    // The steps run from (12, -9) to (60, -45), the same point the release uses, so letting go
    // adds no further movement.
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(image, start + QPoint(12, -9) * step);
    Save(form, folder, "2-cursor-dragging");
    QTest::mouseRelease(image, Qt::LeftButton, Qt::NoModifier, start + QPoint(60, -45));
    Save(form, folder, "3-after-drag");

    QTest::mousePress(image, Qt::RightButton, Qt::NoModifier, QPoint(150, 150));
    QTest::mouseMove(image, QPoint(190, 120));
    Save(form, folder, "4-view-dragging");
    QTest::mouseRelease(image, Qt::RightButton, Qt::NoModifier, QPoint(190, 120));

    form.resize(1000, 720);
    Save(form, folder, "5-resized");

    Chart.SetRelativeMode(1);
    // SetRelativeMode() only stores the mode, so the redraw is asked for here.
    Draw2D.Redraw(1);
    form.ButtonComfortClick();
    Save(form, folder, "6-relative-comfort-open");

    // A generated year in the climate section, through each display.
    Chart.SetRelativeMode(0);
    form.ButtonComfortClick(); // closed again: the comfort display off
    TemporaryFolder weather;
    WeatherFileMaker maker;
    maker.SetName("Generated Station");
    maker.SetPlace("Test Valley");
    maker.SetYear(WeatherFileMaker::YearShape{});
    const std::string path = weather.File("year.wea").string();
    maker.Write(path);
    FileDialogScript dialogs;
    // Queued before the load click, which needs the answer during the call.
    dialogs.Answers.push_back({path, 1});
    form.ButtonClimateClick();
    form.ButtonClimateLoadClick();
    Save(form, folder, "7-climate-frequency");
    const char* const displays[] = {"8-climate-hourly", "9-climate-monthly-max",
                                    "10-climate-monthly-min"};
    // Index 2 takes displays[0] and index 4 takes displays[2].
    for (int display = 2; display <= 4; ++display) {
        form.ComboBoxClimateDisplay->setCurrentIndex(display);
        form.ComboBoxClimateDisplayChange();
        Save(form, folder, displays[display - 2]);
    }
    form.ComboBoxClimateDisplay->setCurrentIndex(2);
    form.ComboBoxClimateDisplayChange();
    // The third click on this toggle: opened, closed, and now open again over the hourly display.
    form.ButtonComfortClick();
    Save(form, folder, "11-climate-hourly-over-comfort");

    // The start size with HUMAN COMFORT open: the column scrolls, first at
    // its top, then at its bottom; and the smallest window.
    form.resize(600, 450);
    Save(form, folder, "12-comfort-open-column-top");
    form.ColumnScroll->ensureWidgetVisible(form.SetupButton);
    Save(form, folder, "13-comfort-open-column-bottom");
    // Qt holds a resize to the widget's minimum size, so asking for 1 x 1 gives the smallest size
    // allowed.
    form.resize(1, 1);
    Save(form, folder, "14-smallest-window");
    return 0;
}
