// The tool bar's dealings with the outside world: chart data files, printing,
// the clipboard, the help and the about box.

#include <QSlider>
#include <QString>
#include <QToolButton>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/about_box.h"
#include "app/help_contents.h"
#include "app/main_form.h"
#include "calc/comfort.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "draw/truncate.h"
#include "platform/file_replace.h"
#include "platform/printing.h"
#include "platform/services.h"
#include "platform/text.h"
#include "util/settings_tools.h"

namespace {

const char* const DataFileHeader = "#\n# Psychrometric Chart Data\n#\n\n";

// The slider position of a comfort value: its whole tenths, toward zero.
// The product is a float, so 0.7 gives 7 although 0.7f is below 0.7.
int Tenths(float value) {
    return TruncToInt(value * 10.0f);
}

// Paths are the file system's bytes; the window shows them as text.
QString PathText(const char* path) {
    return QString::fromLocal8Bit(path);
}

// A caption with the path: a "[*]" in the path would otherwise be taken for
// the window's modified mark and vanish.
QString CaptionWithPath(const char* prefix, const char* path) {
    QString shown = PathText(path);
    shown.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return QString::fromLatin1(prefix) + shown;
}

void ReportSaveFailure(const char* path, const QString& why) {
    const std::string text = "ERROR: Could not save the chart data file\n\n" +
                             ToWin1252(PathText(path)) + "\n\n" + ToWin1252(why) +
                             "\n\nAny earlier file of that name was left as it was.";
    ShowMessageBox(text.c_str(), "Hygrodesk", MB_OK | MB_ICONEXCLAMATION);
}

// The header and the chart's keyword lines, in memory.
bool ChartDataText(std::string& text) {
    char* data = nullptr;
    std::size_t size = 0;
    FILE* body = open_memstream(&data, &size);
    if (!body) return false;
    std::fputs(DataFileHeader, body);
    Chart.WriteChartData(body);
    const bool written = std::fflush(body) == 0 && !std::ferror(body);
    std::fclose(body);
    if (written) text.assign(data, size);
    std::free(data);
    return written;
}

} // namespace

void TMainForm::BuildFileDialogs() {
    const FileFilter dataFiles{"Hygrodesk Data Files (*.HDK)", "*.hdk"};
    OpenDialog.Options.Title = "Open Hygrodesk Data...";
    OpenDialog.Options.Filters = {dataFiles};
    OpenDialog.Options.DefaultExtension = "hdk";
    OpenDialog.Options.MustExist = true;
    SaveDialog.Options.Save = true;
    SaveDialog.Options.Title = "Save Hygrodesk Data...";
    SaveDialog.Options.Filters = {dataFiles};
    SaveDialog.Options.DefaultExtension = "hdk";
    SaveDialog.Options.PromptOverwrite = true;
    OpenDialogWeather.Options.Title = "Select Weather File...";
    OpenDialogWeather.Options.MustExist = true;
    // File names are case-sensitive here: both spellings of the extension.
    OpenDialogWeather.Options.Filters = {{"Hourly Weather Data (*.WEA)", "*.wea *.WEA"}};
    OpenDialogWeather.Options.DefaultExtension = "wea";
}

int TMainForm::ReadDataFile(const char* path) {
    const int showComfort = Chart.ShowComfort;
    if (!path || std::strlen(path) >= sizeof DataFileName) return 0;
    // Only a regular file is a chart data file: a folder would read as an
    // empty chart, and a named pipe would wait for a writer for ever.
    FILE* in = OpenRegularFileStream(path);
    if (!in) return 0;
    Chart.ReadChartData(in);
    std::fclose(in);
    // The file may bring other ranges: the grid is counted over the new span.
    AnalyseLoadedClimate();
    std::snprintf(DataFileName, sizeof DataFileName, "%s", path);

    // The sliders' handlers derive each value from its new position again;
    // with the comfort display off they do not draw.
    Chart.ShowComfort = 0;
    TrackBarAir->setValue(Tenths(ComfortData.Vel));
    TrackBarClothing->setValue(Tenths(ComfortData.Clo));
    TrackBarActivity->setValue(Tenths(ComfortData.Met));
    TrackBarRadiant->setValue(Tenths(ComfortData.Mrt));
    Chart.ShowComfort = showComfort;

    Draw2D.Redraw(1);
    return 1;
}

int TMainForm::WriteDataFile(const char* path) {
    if (!path || !*path) return 0;
    if (std::strlen(path) >= sizeof DataFileName) {
        ReportSaveFailure(path, QStringLiteral("The file name is too long."));
        return 0;
    }
    std::string text;
    if (!ChartDataText(text)) {
        ReportSaveFailure(path, QStringLiteral("Out of memory."));
        return 0;
    }
    // Written beside the old file and renamed over it only when every byte
    // reached the disk: a full disk or an unwritable folder leaves the old
    // file whole.
    int error = 0;
    if (!ReplaceFile(path, text, &error)) {
        ReportSaveFailure(path, QString::fromLocal8Bit(std::strerror(error)));
        return 0;
    }
    std::snprintf(DataFileName, sizeof DataFileName, "%s", path);
    return 1;
}

void TMainForm::OpenButtonClick() {
    OpenDialog.FileName.clear();
    if (!OpenDialog.Execute()) return;
    const std::string path = OpenDialog.FileName;
    if (!ReadDataFile(path.c_str())) return;
    setWindowTitle(CaptionWithPath("Hygrodesk: - ", path.c_str()));
    SaveDialog.FileName = path;
}

void TMainForm::SaveButtonClick() {
    if (std::strlen(DataFileName) < 2) {
        SaveAsButtonClick();
        return;
    }
    const std::string path = DataFileName;
    WriteDataFile(path.c_str());
}

void TMainForm::SaveAsButtonClick() {
    if (!SaveDialog.Execute()) return;
    const std::string path = SaveDialog.FileName;
    if (WriteDataFile(path.c_str()) == 1)
        setWindowTitle(CaptionWithPath("Hygrodesk - ", path.c_str()));
}

void TMainForm::PrintButtonClick() {
    std::string why;
    if (PrintForm(this, &why) >= 0) return;
    const std::string text = "ERROR: Could not print the window\n\n" + why;
    ShowMessageBox(text.c_str(), "Hygrodesk", MB_OK | MB_ICONEXCLAMATION);
}

void TMainForm::ClipBdButtonClick() {
    const int result = Draw2D.CopyToClipboard(this, "Hygrodesk", 0);
    if (result >= 2)
        SetStatusText("View copied to clipboard as bitmap.");
    else if (result == 1)
        SetStatusText("View copied to clipboard as metafile.");
}

void TMainForm::HelpButtonClick() {
    OpenHelpContents();
}

void TMainForm::LogoButtonClick() {
    if (!AboutBox) return;
    CentreControlOver(this, AboutBox);
    AboutBox->exec();
}

void TMainForm::BindFileCommands() {
    BuildFileDialogs();
    connect(OpenButton, &QToolButton::clicked, this, [this] { OpenButtonClick(); });
    connect(SaveButton, &QToolButton::clicked, this, [this] { SaveButtonClick(); });
    connect(SaveAsButton, &QToolButton::clicked, this, [this] { SaveAsButtonClick(); });
    connect(PrintButton, &QToolButton::clicked, this, [this] { PrintButtonClick(); });
    connect(ClipBdButton, &QToolButton::clicked, this, [this] { ClipBdButtonClick(); });
    connect(HelpButton, &QToolButton::clicked, this, [this] { HelpButtonClick(); });
    connect(LogoButton, &QToolButton::clicked, this, [this] { LogoButtonClick(); });
}
