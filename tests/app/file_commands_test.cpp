// The tool band's file, print, copy and help commands as a user meets them:
// through the buttons, with the desktop's dialogs answered by test doubles.

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>

#include "app/section_button.h"
#include "built_program_fixture.h"
#include "calc/comfort.h"
#include "platform/clipboard.h"
#include "platform/testing.h"
#include "tests/support/ordinary_user.h"

namespace {

std::string ReadBytes(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const QString& path, const std::string& bytes) {
    std::ofstream out(path.toStdString(), std::ios::binary);
    out << bytes;
}

const char* const SmallChart = "#\n# Psychrometric Chart Data\n#\n\n"
                               "Cursor: 30.000  12.000\n"
                               "Conditions: 0.7  1.2  18.0  20.0  0.3  40.0\n"
                               "DataPnt: 20.000  6.000\n"
                               "DataPnt: 30.000  6.000\n";

class FileCommands : public BuiltProgramTest {
  protected:
    void SetUp() override {
        BuiltProgramTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
    }
    std::string PathOf(const char* name) const {
        return folder_.filePath(QString::fromLatin1(name)).toStdString();
    }
    void Answer(const std::string& path) { dialogs_.Answers.push_back({path, 1}); }
    std::string Caption() { return Form().windowTitle().toStdString(); }

    QTemporaryDir folder_;
    FileDialogScript dialogs_;
    MessageRecorder messages_;
};

TEST_F(FileCommands, DialogsAreTheDataFileDialogs) {
    Answer("");
    QTest::mouseClick(Form().OpenButton, Qt::LeftButton);
    Answer("");
    QTest::mouseClick(Form().SaveAsButton, Qt::LeftButton);
    ASSERT_EQ(dialogs_.Requests.size(), 2u);
    const FileDialogRequest& open = dialogs_.Requests[0];
    EXPECT_FALSE(open.Save);
    EXPECT_TRUE(open.MustExist);
    EXPECT_EQ(open.Title, "Open Hygrodesk Data...");
    ASSERT_EQ(open.Filters.size(), 1u);
    EXPECT_EQ(open.Filters[0].Description, "Hygrodesk Data Files (*.HDK)");
    EXPECT_EQ(open.Filters[0].Patterns, "*.hdk");
    EXPECT_EQ(open.DefaultExtension, "hdk");
    EXPECT_EQ(open.InitialName, "");
    const FileDialogRequest& save = dialogs_.Requests[1];
    EXPECT_TRUE(save.Save);
    EXPECT_TRUE(save.PromptOverwrite);
    EXPECT_EQ(save.Title, "Save Hygrodesk Data...");
    EXPECT_EQ(save.Filters[0].Description, "Hygrodesk Data Files (*.HDK)");
    EXPECT_EQ(save.DefaultExtension, "hdk");
    // Cancelled, both change nothing.
    EXPECT_EQ(Caption(), "Hygrodesk");
    EXPECT_STREQ(Form().DataFileName, "");
    EXPECT_TRUE(messages_.Calls.empty());
}

TEST_F(FileCommands, OpenSaveAndCaptionsFollowTheCurrentFile) {
    TMainForm& f = Form();
    const std::string first = PathOf("first.hdk");
    const std::string opened = PathOf("opened.hdk");
    const std::string renamed = PathOf("renamed.hdk");
    WriteBytes(QString::fromStdString(opened), SmallChart);

    // Save with no current file asks for a name.
    Answer(first);
    QTest::mouseClick(f.SaveButton, Qt::LeftButton);
    EXPECT_EQ(dialogs_.Requests.size(), 1u);
    EXPECT_EQ(Caption(), "Hygrodesk - " + first);
    EXPECT_EQ(f.DataFileName, first);
    const std::string written = ReadBytes(QString::fromStdString(first));
    EXPECT_EQ(written.rfind("#\n# Psychrometric Chart Data\n#\n\nCursor: 25.000  10.031\n", 0), 0u)
        << written;

    // Save with a current file rewrites it at once, caption unchanged.
    Chart.CursorPoint = FloatPoint(33.0f, 8.0f);
    QTest::mouseClick(f.SaveButton, Qt::LeftButton);
    EXPECT_EQ(dialogs_.Requests.size(), 1u);
    EXPECT_EQ(Caption(), "Hygrodesk - " + first);
    EXPECT_NE(ReadBytes(QString::fromStdString(first)).find("Cursor: 33.000  8.000\n"),
              std::string::npos);

    // Open reads the file and names it in the caption with a colon.
    Answer(opened);
    QTest::mouseClick(f.OpenButton, Qt::LeftButton);
    EXPECT_EQ(dialogs_.Requests.back().InitialName, ""); // the open dialog proposes no name
    EXPECT_EQ(Caption(), "Hygrodesk: - " + opened);
    EXPECT_EQ(f.DataFileName, opened);
    EXPECT_FLOAT_EQ(Chart.CursorPoint.x, 30.0f);
    EXPECT_EQ(Chart.Nodes.Count, 2);

    // Save As proposes the opened file, then names the new one without a colon.
    Answer(renamed);
    QTest::mouseClick(f.SaveAsButton, Qt::LeftButton);
    EXPECT_EQ(dialogs_.Requests.back().InitialName, "opened.hdk");
    EXPECT_EQ(dialogs_.Requests.back().InitialDirectory, folder_.path().toStdString());
    EXPECT_EQ(Caption(), "Hygrodesk - " + renamed);

    // A later Save writes to the new name; the opened file stays as it was.
    Chart.Nodes.AddAt(FloatPoint(40.0f, 10.0f));
    QTest::mouseClick(f.SaveButton, Qt::LeftButton);
    EXPECT_EQ(dialogs_.Requests.size(), 3u);
    EXPECT_NE(ReadBytes(QString::fromStdString(renamed)).find("DataPnt: 40.000  10.000\n"),
              std::string::npos);
    EXPECT_EQ(ReadBytes(QString::fromStdString(opened)), SmallChart);
    EXPECT_TRUE(messages_.Calls.empty());
}

TEST_F(FileCommands, FileThatCannotBeOpenedChangesNothingAndSaysNothing) {
    TMainForm& f = Form();
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("folder.hdk")));
    ASSERT_EQ(mkfifo(PathOf("pipe.hdk").c_str(), 0600), 0);
    Chart.Nodes.AddAt(FloatPoint(20.0f, 5.0f));
    // A missing file, a folder, a named pipe that would wait for a writer.
    for (const char* name : {"missing.hdk", "folder.hdk", "pipe.hdk"}) {
        Answer(PathOf(name));
        QTest::mouseClick(f.OpenButton, Qt::LeftButton);
        EXPECT_EQ(Caption(), "Hygrodesk") << name;
        EXPECT_STREQ(f.DataFileName, "") << name;
        EXPECT_EQ(Chart.Nodes.Count, 1) << name;
    }
    EXPECT_TRUE(messages_.Calls.empty());
}

TEST_F(FileCommands, ReadingDrawsOnceHoweverManySlidersMove) {
    TMainForm& f = Form();
    const std::string path = PathOf("comfort.hdk");
    WriteBytes(QString::fromStdString(path), SmallChart); // all four sliders move
    QTest::mouseClick(f.ButtonComfort, Qt::LeftButton);   // the comfort display on
    ASSERT_EQ(Chart.ShowComfort, 1);
    CountRedraws();
    ASSERT_EQ(f.ReadDataFile(path.c_str()), 1);
    EXPECT_EQ(Redraws(), 1);
    EXPECT_EQ(Chart.ShowComfort, 1);
    EXPECT_EQ(f.TrackBarRadiant->value(), 200);
    EXPECT_FLOAT_EQ(ComfortData.AirTemp, 30.0f); // the cursor's, not the file's 18
}

// A file's comfort inputs through the real sliders: a slider whose position
// changes runs its handler, which takes the value from the position again.
struct ComfortCase {
    const char* name;
    const char* conditions;               // the file's line
    int clothing, activity, air, radiant; // slider positions after reading
    float clo, met, vel, mrt;             // the conditions after reading
    const char* saved;                    // the start of the line saved again
    const char* clothingText;             // the clothing slider's value text
};

void PrintTo(const ComfortCase& c, std::ostream* os) {
    *os << c.name;
}

class ComfortRoundTrip : public FileCommands, public ::testing::WithParamInterface<ComfortCase> {};

TEST_P(ComfortRoundTrip, SlidersTakeTheFilesValues) {
    const ComfortCase& c = GetParam();
    TMainForm& f = Form();
    const std::string path = PathOf("comfort.hdk");
    WriteBytes(QString::fromStdString(path),
               std::string("Cursor: 30.000  12.000\n") + c.conditions);
    ASSERT_EQ(f.ReadDataFile(path.c_str()), 1);
    EXPECT_EQ(f.TrackBarClothing->value(), c.clothing);
    EXPECT_EQ(f.TrackBarActivity->value(), c.activity);
    EXPECT_EQ(f.TrackBarAir->value(), c.air);
    EXPECT_EQ(f.TrackBarRadiant->value(), c.radiant);
    EXPECT_FLOAT_EQ(ComfortData.Clo, c.clo);
    EXPECT_FLOAT_EQ(ComfortData.Met, c.met);
    EXPECT_FLOAT_EQ(ComfortData.Vel, c.vel);
    EXPECT_FLOAT_EQ(ComfortData.Mrt, c.mrt);
    EXPECT_EQ(f.LabelClothingValue->text().toStdString(), c.clothingText);

    const std::string again = PathOf("again.hdk");
    ASSERT_EQ(f.WriteDataFile(again.c_str()), 1);
    EXPECT_NE(ReadBytes(QString::fromStdString(again)).find(std::string("\n") + c.saved),
              std::string::npos)
        << ReadBytes(QString::fromStdString(again));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComfortRoundTrip,
    ::testing::Values(
        // Every slider moves: the values are their positions' tenths.
        ComfortCase{"ValuesInWholeTenths", "Conditions: 0.7  1.2  18.0  20.0  0.3  40.0\n", 7, 12,
                    3, 200, 0.7f, 1.2f, 0.3f, 20.0f, "Conditions: 0.7  1.2  30.0  20.0  0.3  ",
                    "0.7"},
        // 0.75 clo puts the slider at 7, whose handler makes it 0.7.
        ComfortCase{"ValuesBetweenTenthsTakeTheSlidersTenth",
                    "Conditions: 0.75  2.06  18.0  20.55  0.35  40.0\n", 7, 20, 3, 205, 0.7f, 2.0f,
                    0.3f, 20.5f, "Conditions: 0.7  2.0  30.0  20.5  0.3  ", "0.7"},
        // A slider that stays where it is runs no handler: the file's value stays.
        ComfortCase{"UnmovedSliderKeepsTheFilesValue",
                    "Conditions: 1.04  1.5  18.0  25.0  0.5  40.0\n", 10, 15, 5, 250, 1.04f, 1.5f,
                    0.5f, 25.0f, "Conditions: 1.0  1.5  30.0  25.0  0.5  ", "1.0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileCommands, ComfortValuesBeyondTheSlidersPutThemAtTheirEnds) {
    TMainForm& f = Form();
    const std::string path = PathOf("extreme.hdk");
    WriteBytes(QString::fromStdString(path), "Conditions: 1e30  -1e30  20  3e38  -5  50\n");
    ASSERT_EQ(f.ReadDataFile(path.c_str()), 1);
    EXPECT_EQ(f.TrackBarClothing->value(), f.TrackBarClothing->maximum());
    EXPECT_EQ(f.TrackBarActivity->value(), f.TrackBarActivity->minimum());
    EXPECT_EQ(f.TrackBarRadiant->value(), f.TrackBarRadiant->maximum());
    EXPECT_EQ(f.TrackBarAir->value(), f.TrackBarAir->minimum());
}

// Files may grow to so many bytes while it lives: a write beyond fails as on
// a full disk.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    sighandler_t previous_;
};

struct FailedSaveCase {
    const char* name;
    const char* why; // the reason the message gives
    // Makes the folder or the file unwritable or limits the write; returns
    // what undoes it.
    std::function<std::shared_ptr<void>(const QString& folder)> failure;
    // The file belongs to another user, which takes the rights to give it one.
    bool anotherUsersFile = false;
};

void PrintTo(const FailedSaveCase& c, std::ostream* os) {
    *os << c.name;
}

class FailedSave : public FileCommands, public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(FailedSave, KeepsTheOldFileWholeAndSaysWhy) {
    if (GetParam().anotherUsersFile && !OrdinaryUser::Available())
        GTEST_SKIP() << "needs the rights to act for another user";
    TMainForm& f = Form();
    // The folder where the file lives, and its previous version, which is
    // larger than what the failing write gets onto the disk.
    const QString folder = folder_.filePath(QStringLiteral("charts"));
    ASSERT_TRUE(QDir().mkpath(folder));
    chmod(folder_.path().toLocal8Bit().constData(), 0755);
    const QString path = folder + QStringLiteral("/chart.hdk");
    const std::string previous = std::string(SmallChart) + "# kept from before\n";
    WriteBytes(path, previous);
    const std::string target = path.toStdString();
    ASSERT_EQ(f.ReadDataFile(target.c_str()), 1);
    f.setWindowTitle(QString::fromStdString("Hygrodesk: - " + target));
    Chart.CursorPoint = FloatPoint(40.0f, 20.0f);

    {
        std::shared_ptr<void> undo = GetParam().failure(folder);
        QTest::mouseClick(f.SaveButton, Qt::LeftButton);
    }
    chmod(folder.toLocal8Bit().constData(), 0755);

    EXPECT_EQ(ReadBytes(path), previous);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("chart.hdk")});
    EXPECT_EQ(Caption(), "Hygrodesk: - " + target);
    EXPECT_EQ(f.DataFileName, target);
    ASSERT_EQ(messages_.Calls.size(), 1u);
    const MessageRecorder::Call& m = messages_.Calls[0];
    EXPECT_EQ(m.Caption, "Hygrodesk");
    EXPECT_EQ(m.Flags, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(m.Text.rfind("ERROR: ", 0), 0u);
    EXPECT_NE(m.Text.find(target), std::string::npos) << m.Text;
    EXPECT_NE(m.Text.find(GetParam().why), std::string::npos) << m.Text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedSave,
    ::testing::Values(FailedSaveCase{"FolderNotWritable", "ermission denied",
                                     [](const QString& folder) -> std::shared_ptr<void> {
                                         chmod(folder.toLocal8Bit().constData(), 0555);
                                         return std::make_shared<OrdinaryUser>();
                                     }},
                      // The folder takes new files, but the file itself is read-only:
                      // a rename over it would pass the permission by.
                      FailedSaveCase{"ReadOnlyFile", "ermission denied",
                                     [](const QString& folder) -> std::shared_ptr<void> {
                                         const QByteArray file =
                                             (folder + QStringLiteral("/chart.hdk")).toLocal8Bit();
                                         if (OrdinaryUser::Available())
                                             chown(file.constData(), OrdinaryUser::Id,
                                                   OrdinaryUser::Group);
                                         chmod(file.constData(), 0444);
                                         chmod(folder.toLocal8Bit().constData(), 0777);
                                         return std::make_shared<OrdinaryUser>();
                                     }},
                      FailedSaveCase{"AnotherUsersFile", "ermission denied",
                                     [](const QString& folder) -> std::shared_ptr<void> {
                                         chmod(folder.toLocal8Bit().constData(), 0777);
                                         return std::make_shared<OrdinaryUser>();
                                     },
                                     true},
                      FailedSaveCase{"DiskFullPartWay", "too large",
                                     [](const QString&) -> std::shared_ptr<void> {
                                         return std::make_shared<FileSizeLimit>(100);
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileCommands, SaveKeepsTheOwnerGroupAndPermissionsOfTheFileItReplaces) {
    const std::string path = PathOf("shared.hdk");
    WriteBytes(QString::fromStdString(path), SmallChart);
    chmod(path.c_str(), 0640);
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    // The super-user saving another user's file.
    if (OrdinaryUser::Available()) {
        ASSERT_EQ(chown(path.c_str(), OrdinaryUser::Id, OrdinaryUser::Group), 0);
        before.st_uid = OrdinaryUser::Id;
        before.st_gid = OrdinaryUser::Group;
    }
    Chart.CursorPoint = FloatPoint(33.0f, 8.0f);
    ASSERT_EQ(Form().WriteDataFile(path.c_str()), 1);
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_NE(ReadBytes(QString::fromStdString(path)).find("Cursor: 33.000  8.000\n"),
              std::string::npos);
}

// A file of another user that this user may write cannot be replaced by a
// file of this user's: it is rewritten where it is and stays the owner's.
TEST_F(FileCommands, SaveOverAnotherUsersWritableFileKeepsItTheirs) {
    if (!OrdinaryUser::Available()) GTEST_SKIP() << "needs the rights to act for another user";
    const QString folder = folder_.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(folder));
    chmod(folder_.path().toLocal8Bit().constData(), 0755);
    chmod(folder.toLocal8Bit().constData(), 0777);
    const QString file = folder + QStringLiteral("/team.hdk");
    // Longer than what the save writes, so a file not cut after it shows.
    WriteBytes(file, std::string(SmallChart) + std::string(2000, '#') + "\n");
    const std::string path = file.toStdString();
    chmod(path.c_str(), 0666);

    Chart.CursorPoint = FloatPoint(33.0f, 8.0f);
    int saved = 0;
    {
        OrdinaryUser user;
        saved = Form().WriteDataFile(path.c_str());
    }
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(messages_.Calls.empty());
    struct stat s {};
    ASSERT_EQ(stat(path.c_str(), &s), 0);
    EXPECT_EQ(s.st_uid, 0u);
    EXPECT_EQ(s.st_gid, 0u);
    EXPECT_EQ(s.st_mode & 07777, 0666u);
    // Exactly what a save to a new file writes.
    const std::string reference = PathOf("reference.hdk");
    ASSERT_EQ(Form().WriteDataFile(reference.c_str()), 1);
    EXPECT_EQ(ReadBytes(file), ReadBytes(QString::fromStdString(reference)));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("team.hdk")});
}

// A named pipe stays a pipe: a save to it is refused as a file that cannot
// be written, and nothing waits for a reader.
TEST_F(FileCommands, SaveToANamedPipeIsRefused) {
    const std::string pipe = PathOf("pipe.hdk");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    Answer(pipe);
    QTest::mouseClick(Form().SaveAsButton, Qt::LeftButton);
    struct stat s {};
    ASSERT_EQ(lstat(pipe.c_str(), &s), 0);
    EXPECT_TRUE(S_ISFIFO(s.st_mode));
    EXPECT_EQ(Caption(), "Hygrodesk");
    EXPECT_STREQ(Form().DataFileName, "");
    ASSERT_EQ(messages_.Calls.size(), 1u);
    EXPECT_EQ(messages_.Calls[0].Text.rfind("ERROR: Could not save the chart data file", 0), 0u);
    EXPECT_NE(messages_.Calls[0].Text.find(pipe), std::string::npos);
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                             QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("pipe.hdk")});
}

TEST_F(FileCommands, CaptionShowsAPathWithTheModifiedMark) {
    const std::string path = PathOf("draft[*].hdk");
    Answer(path);
    QTest::mouseClick(Form().SaveAsButton, Qt::LeftButton);
    // What the window system shows: the text Qt makes of the title.
    Form().show();
    EXPECT_EQ(Form().windowHandle()->title().toStdString(), "Hygrodesk - " + path);
}

// The share of the picture's pixels that have the colour.
double ShareOf(const QImage& picture, QRgb colour) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    long matching = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if ((rgb.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++matching;
    return static_cast<double>(matching) / (static_cast<double>(rgb.width()) * rgb.height());
}

const QMimeData* Clipboard() {
    return QGuiApplication::clipboard()->mimeData();
}

TEST_F(FileCommands, CopyReportsTheFormInTheStatusBar) {
    TMainForm& f = Form();
    const QImage screen = f.GraphCanvas->Bitmap()->copy();
    f.SetStatusText("before");

    SetHeldKeysForTest({});
    QTest::mouseClick(f.ClipBdButton, Qt::LeftButton);
    EXPECT_EQ(f.StatusText(), "View copied to clipboard as bitmap.");
    ASSERT_NE(Clipboard(), nullptr);
    EXPECT_EQ(qvariant_cast<QImage>(Clipboard()->imageData()).convertToFormat(QImage::Format_RGB32),
              screen);

    SetHeldKeysForTest({VK_CONTROL});
    QTest::mouseClick(f.ClipBdButton, Qt::LeftButton);
    EXPECT_EQ(f.StatusText(), "View copied to clipboard as metafile.");
    ASSERT_TRUE(Clipboard()->hasFormat(QStringLiteral("image/svg+xml")));
    // Metafile colours: white paper, black title; the readout follows the title.
    const std::string svg = Clipboard()->data(QStringLiteral("image/svg+xml")).toStdString();
    EXPECT_NE(svg.find("Psychrometric Chart"), std::string::npos);
    EXPECT_NE(svg.find("Dry Bulb: 25.0"), std::string::npos);
    const QImage picture = qvariant_cast<QImage>(Clipboard()->imageData());
    EXPECT_EQ(picture.size(), screen.size());
    EXPECT_GT(ShareOf(picture, qRgb(255, 255, 255)), 0.5);
    EXPECT_GT(ShareOf(screen, qRgb(0, 0, 0)), 0.5);
    // The screen is as it was.
    EXPECT_EQ(Draw2D.Canvas, f.GraphCanvas->Canvas());
    EXPECT_EQ(Draw2D.Image, f.GraphCanvas.get());
    EXPECT_EQ(Draw2D.OutputToMetafile, 0);
    EXPECT_EQ(f.GraphCanvas->Bitmap()->copy(), screen);

    f.SetStatusText("before");
    SetClipboardUnavailableForTest(true);
    QTest::mouseClick(f.ClipBdButton, Qt::LeftButton);
    SetClipboardUnavailableForTest(false);
    EXPECT_EQ(f.StatusText(), "before");
    EXPECT_TRUE(messages_.Calls.empty());
}

// The PDF's pages: one page object per page.
int PdfPages(const std::string& pdf) {
    int pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
    return pages;
}

TEST_F(FileCommands, PrintPutsTheWindowOnOnePageAndNothingOnCancel) {
    PrintDialogScript print;
    print.PdfFile = PathOf("window.pdf");
    print.Confirm = false;
    QTest::mouseClick(Form().PrintButton, Qt::LeftButton);
    EXPECT_EQ(print.Runs, 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(print.PdfFile)));

    print.Confirm = true;
    Form().resize(700, 500);
    QTest::mouseClick(Form().PrintButton, Qt::LeftButton);
    const std::string pdf = ReadBytes(QString::fromStdString(print.PdfFile));
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(PdfPages(pdf), 1);
    // The window's picture at its own size and proportions.
    EXPECT_NE(pdf.find("/Subtype /Image"), std::string::npos);
    EXPECT_NE(pdf.find("/Width 700"), std::string::npos);
    EXPECT_NE(pdf.find("/Height 500"), std::string::npos);
    EXPECT_EQ(pdf.substr(pdf.find_last_not_of("\r\n") - 4, 5), "%%EOF");
    EXPECT_TRUE(messages_.Calls.empty());
}

// A print to a file that cannot take it is reported, as a failed save is,
// with the file and the reason.
TEST_F(FileCommands, PrintThatDoesNotReachItsFileIsReported) {
    WriteBytes(QString::fromStdString(PathOf("plain")), "not a folder");
    struct Case {
        const char* Name;
        std::string Path;
        FailingFileCalls::Step Failing;
        std::string Reason;
        std::string TemporaryFolder = {}; // where the page is made first
    };
    const Case cases[] = {
        {"a full disk", "/dev/full", FailingFileCalls::Step::None, "No space left on device"},
        {"a missing folder", PathOf("missing/window.pdf"), FailingFileCalls::Step::None,
         "No such file or directory"},
        {"a file for a folder", PathOf("plain/window.pdf"), FailingFileCalls::Step::None,
         "Not a directory"},
        {"a disk that fills up midway", PathOf("short.pdf"), FailingFileCalls::Step::ShortWrite,
         "No space left on device"},
        {"a file that fails to close", PathOf("close.pdf"), FailingFileCalls::Step::Close,
         "Input/output error"},
        {"a file for the temporary folder", PathOf("window.pdf"), FailingFileCalls::Step::None,
         "The printed page could not be made in the temporary folder " + PathOf("plain") + ".",
         PathOf("plain")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        messages_.Calls.clear();
        PrintDialogScript print;
        print.PdfFile = c.Path;
        const int error = c.Failing == FailingFileCalls::Step::Close ? EIO : ENOSPC;
        FailingFileCalls calls(c.Failing, error);
        const QByteArray temporary = qgetenv("TMPDIR");
        if (!c.TemporaryFolder.empty()) qputenv("TMPDIR", c.TemporaryFolder.c_str());
        QTest::mouseClick(Form().PrintButton, Qt::LeftButton);
        if (!c.TemporaryFolder.empty()) {
            qputenv("TMPDIR", temporary);
            EXPECT_FALSE(QFile::exists(QString::fromStdString(c.Path)));
        }
        EXPECT_EQ(print.Runs, 1);
        ASSERT_EQ(messages_.Calls.size(), 1u);
        const MessageRecorder::Call& m = messages_.Calls[0];
        EXPECT_EQ(m.Text, "ERROR: Could not print the window\n\n" + c.Path + "\n\n" + c.Reason);
        EXPECT_EQ(m.Caption, "Hygrodesk");
        EXPECT_EQ(m.Flags, MB_OK | MB_ICONEXCLAMATION);
    }
}

TEST_F(FileCommands, HelpOpensTheContentsPageInTheBrowser) {
    LaunchRecorder launcher;
    QTest::mouseClick(Form().HelpButton, Qt::LeftButton);
    ASSERT_EQ(launcher.Urls.size(), 1u);
    const QString contents = QString::fromStdString(launcher.Urls[0]);
    EXPECT_TRUE(contents.endsWith(QStringLiteral("/help/index.html"))) << launcher.Urls[0];
    EXPECT_TRUE(QDir::isAbsolutePath(contents));
    const std::string page = ReadBytes(contents);
    // Every page of the help is reached from the contents.
    for (const char* link :
         {"chart.html", "cursor-and-nodes.html", "readout-and-grid.html", "comfort.html",
          "climate.html", "menus-and-overlays.html", "dialogs.html", "files.html"}) {
        EXPECT_NE(page.find(std::string("href=\"") + link + "\""), std::string::npos) << link;
        QFileInfo linked(QFileInfo(contents).dir(), QString::fromLatin1(link));
        EXPECT_TRUE(linked.isFile()) << link;
    }
    EXPECT_TRUE(launcher.Calls.empty()); // no program, no shell
    EXPECT_TRUE(messages_.Calls.empty());
}

// A desktop with nothing to show web pages: the message names the help
// pages' folder, so that the user can open them by hand.
TEST_F(FileCommands, HelpTheDesktopCannotShowIsReportedWithTheFolderOfThePages) {
    LaunchRecorder launcher;
    launcher.OpensUrls = false;
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"the Help button", [&] { QTest::mouseClick(Form().HelpButton, Qt::LeftButton); }},
        {"the about box's web caption with no web page set",
         [&] {
             About().show();
             QTest::mouseClick(About().ImageWebsite, Qt::LeftButton);
             About().hide();
         }},
    };
    for (const auto& [name, use] : ways) {
        SCOPED_TRACE(name);
        launcher.Urls.clear();
        messages_.Calls.clear();
        use();
        ASSERT_EQ(launcher.Urls.size(), 1u);
        const QString folder = QFileInfo(QString::fromStdString(launcher.Urls[0])).path();
        EXPECT_TRUE(QFileInfo(QDir(folder), QStringLiteral("index.html")).isFile());
        ASSERT_EQ(messages_.Calls.size(), 1u);
        const MessageRecorder::Call& m = messages_.Calls[0];
        EXPECT_EQ(m.Text, "ERROR: Cannot show the help pages: no web browser or other program "
                          "to open them was found.\n\nThe help pages are in the folder\n\n" +
                              folder.toStdString() +
                              "\n\nOpen index.html there with a web browser to read them.");
        EXPECT_EQ(m.Caption, "Hygrodesk");
        EXPECT_EQ(m.Flags, MB_OK | MB_ICONEXCLAMATION);
    }
}

TEST_F(FileCommands, MissingHelpIsReported) {
    SetProgramDataFolderForTest(folder_.path().toStdString());
    // Only the test folder, which holds no help, is searched first; the
    // program's own folder is the test's, which holds none either.
    LaunchRecorder launcher;
    const std::string found = ProgramDataFile("help/index.html");
    if (!found.empty()) GTEST_SKIP() << "help installed on this machine: " << found;
    QTest::mouseClick(Form().HelpButton, Qt::LeftButton);
    EXPECT_TRUE(launcher.Urls.empty());
    ASSERT_EQ(messages_.Calls.size(), 1u);
    EXPECT_EQ(messages_.Calls[0].Text.rfind("ERROR: ", 0), 0u);
}

} // namespace
