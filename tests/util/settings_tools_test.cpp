/*
 * Checks the helpers built on the settings store and the widgets: stored text, window bounds, edit
 * boxes that take formulas, path parts, file dialogs and the starting of other programs. The main
 * fixture gives a test its own configuration folder and key path; the dialog and launch fixtures
 * derive from it, since a program found through the dialog has its path stored under its name. In
 * those tests Answers and Startable are filled first, the call is made, and Requests and Calls
 * then show what it asked for and tried to start.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <cerrno>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/settings_store.h"
#include "platform/testing.h"
#include "tests/support/config_home.h"
#include "util/settings_tools.h"

namespace {

// Every test runs against its own empty configuration folder, under the key
// path the program uses.
class SettingsTools : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        configHome_.emplace(folder_);
        // Keeps a copy of the global key path for TearDown. SettingsKeyPathTest has no fixture and
        // still expects the starting path, whatever ran before it.
        std::memcpy(oldKeyPath_, SettingsKeyPath, sizeof oldKeyPath_);
        std::snprintf(SettingsKeyPath, sizeof SettingsKeyPath, "%s",
                      "SOFTWARE\\Quillfern\\Hygrodesk\\1.10");
        // An empty set means no key is held, so a Ctrl key that happens to be down cannot send
        // LaunchApplication to its dialog.
        SetHeldKeysForTest({});
    }
    void TearDown() override {
        ClearHeldKeysForTest();
        std::memcpy(SettingsKeyPath, oldKeyPath_, sizeof oldKeyPath_);
        configHome_.reset();
    }
    // The marker text keeps a missing value apart from an empty one. A value too long for the
    // 260-byte buffer reads as missing too.
    std::string Stored(const char* name) {
        char buffer[260];
        return ReadUserString(name, buffer, "<none>", sizeof buffer) ? buffer : "<none>";
    }

    QTemporaryDir folder_;

  private:
    std::optional<ConfigHomeForTest> configHome_;
    char oldKeyPath_[SettingsKeyPathSize];
};

TEST(SettingsKeyPathTest, StartsAtTheMakersToolsKey) {
    EXPECT_STREQ(SettingsKeyPath, "SOFTWARE\\Quillfern\\Tools");
}

TEST_F(SettingsTools, WrittenTextReadsBackFromTheConfigFolder) {
    EXPECT_EQ(WriteUserString("Graph", "0 50 0 30"), 1);
    char buffer[80] = "x";
    EXPECT_EQ(ReadUserString("Graph", buffer, "default", sizeof buffer), 1);
    EXPECT_STREQ(buffer, "0 50 0 30");
    const std::string file = SettingsFileFor(SettingsKeyPath);
    EXPECT_EQ(file.rfind(folder_.path().toStdString(), 0), 0u) << file;
}

// Unlike ReadSetting, which leaves the string as it was, ReadUserString fills the buffer with the
// default when it fails.
TEST_F(SettingsTools, ReadFailuresGiveTheDefault) {
    char buffer[80];
    // No settings file at all.
    EXPECT_EQ(ReadUserString("Cursor", buffer, "20 10", sizeof buffer), 0);
    EXPECT_STREQ(buffer, "20 10");
    // A file, but not that value.
    ASSERT_EQ(WriteUserString("Graph", "1"), 1);
    EXPECT_EQ(ReadUserString("Cursor", buffer, "20 10", sizeof buffer), 0);
    EXPECT_STREQ(buffer, "20 10");
}

TEST_F(SettingsTools, ValueMustFitTheBufferWithItsTerminator) {
    ASSERT_EQ(WriteUserString("Snap", "12345"), 1);
    char buffer[8];
    // Five characters and the terminator need exactly 6 bytes. With 5 the stored value is not cut:
    // the read counts as failed and gives the default.
    EXPECT_EQ(ReadUserString("Snap", buffer, "ab", 6), 1);
    EXPECT_STREQ(buffer, "12345");
    EXPECT_EQ(ReadUserString("Snap", buffer, "ab", 5), 0);
    EXPECT_STREQ(buffer, "ab");
    // A default that does not fit either is cut, never overflowing.
    std::memset(buffer, 'z', sizeof buffer);
    EXPECT_EQ(ReadUserString("Snap", buffer, "abcdefgh", 4), 0);
    EXPECT_STREQ(buffer, "abc");
    // Size 4 leaves room for three characters and the terminator, so index 4 is the first byte the
    // call may not touch.
    EXPECT_EQ(buffer[4], 'z');
}

TEST_F(SettingsTools, KeyPathThatNamesNoFileFails) {
    std::snprintf(SettingsKeyPath, sizeof SettingsKeyPath, "%s", "SOFTWARE\\..\\Hygrodesk");
    EXPECT_EQ(WriteUserString("Graph", "1"), 0);
    char buffer[16];
    EXPECT_EQ(ReadUserString("Graph", buffer, "d", sizeof buffer), 0);
    EXPECT_STREQ(buffer, "d");
}

TEST_F(SettingsTools, SaveWindowBoundsStoresLeftTopWidthHeight) {
    QWidget window;
    SetControlBounds(&window, {10, 20, 600, 450});
    EXPECT_EQ(SaveWindowBounds("Window", &window), 1);
    EXPECT_EQ(Stored("Window"), "10 20 600 450");
}

TEST_F(SettingsTools, SaveWindowBoundsOfAMaximisedWindowKeepsTheStoredValue) {
    ASSERT_EQ(WriteUserString("Window", "1 2 300 200"), 1);
    QWidget window;
    window.setWindowState(Qt::WindowMaximized);
    EXPECT_EQ(SaveWindowBounds("Window", &window), 0);
    // setWindowState replaces the state, so the window is now minimised and no longer maximised.
    window.setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(SaveWindowBounds("Window", &window), 0);
    EXPECT_EQ(Stored("Window"), "1 2 300 200");
}

TEST_F(SettingsTools, SaveWindowBoundsReportsAFailedWrite) {
    std::snprintf(SettingsKeyPath, sizeof SettingsKeyPath, "%s", "SOFTWARE\\.\\Hygrodesk");
    // A plain window would be saved, so the 0 comes from the key path, whose '.' part names no
    // file.
    QWidget window;
    EXPECT_EQ(SaveWindowBounds("Window", &window), 0);
}

TEST_F(SettingsTools, AWriteOntoAFullDiskFailsAndKeepsTheStoredText) {
    ASSERT_EQ(WriteUserString("Window", "1 2 300 200"), 1);
    {
        FailingFileCalls full(FailingFileCalls::Step::ShortWrite, ENOSPC);
        EXPECT_EQ(WriteUserString("Window", "10 20 600 450"), 0);
        QWidget window;
        SetControlBounds(&window, {10, 20, 600, 450});
        EXPECT_EQ(SaveWindowBounds("Window", &window), 0);
    }
    EXPECT_EQ(Stored("Window"), "1 2 300 200");
}

TEST_F(SettingsTools, RestoreWindowBounds) {
    struct Row {
        const char* Stored; // nullptr: no stored value
        // Numbers are read from the left until one fails, and each one missing keeps the window's
        // present 5 5 320 240. A width or height of 0 or less is passed over as well. An empty
        // stored text still counts as stored, so only the nullptr row gets the default.
        TBounds Expected;
    } rows[] = {
        {"50 60 0 -3", {50, 60, 320, 240}}, {"50 60", {50, 60, 320, 240}},
        {nullptr, {10, 10, 600, 450}},      {"70 80 500 400", {70, 80, 500, 400}},
        {"90", {90, 5, 320, 240}},          {"abc 1 2 3", {5, 5, 320, 240}},
        {"1,2,3,4", {1, 5, 320, 240}},      {"", {5, 5, 320, 240}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Stored ? row.Stored : "(none)");
        // The rows share one folder, where Window stays stored from the row before, so the row
        // without a value asks for a name that was never written.
        const std::string name = row.Stored ? "Window" : "Missing";
        if (row.Stored) {
            ASSERT_EQ(WriteUserString(name.c_str(), row.Stored), 1);
        }
        QWidget window;
        SetControlBounds(&window, {5, 5, 320, 240});
        EXPECT_EQ(RestoreWindowBounds(name.c_str(), &window, "10 10 600 450"), 1);
        TBounds b = ControlBounds(&window);
        EXPECT_EQ(b.Left, row.Expected.Left);
        EXPECT_EQ(b.Top, row.Expected.Top);
        EXPECT_EQ(b.Width, row.Expected.Width);
        EXPECT_EQ(b.Height, row.Expected.Height);
    }
}

TEST_F(SettingsTools, RestoreWindowBoundsOnlyOntoTheScreens) {
    const std::vector<TBounds> screens = ScreenWorkAreas();
    ASSERT_FALSE(screens.empty());
    const TBounds s = screens[0];
    char partly[64], beyond[64], desktop[64], wider[64];
    // Reaches 50 pixels in from the right edge and, with its top 250 above the screen and a height
    // of 300, 50 pixels down: a 50 by 50 corner is enough.
    std::snprintf(partly, sizeof partly, "%d %d 400 300", s.Left + s.Width - 50, s.Top - 250);
    std::snprintf(beyond, sizeof beyond, "%d %d 400 300", s.Left + s.Width + 100, s.Top);
    std::snprintf(desktop, sizeof desktop, "%d %d %d %d", s.Left, s.Top, s.Width, s.Height);
    std::snprintf(wider, sizeof wider, "%d %d %d 300", s.Left, s.Top, s.Width + 1);
    // The same numbers as the default text passed below: bounds that miss the screens give way to
    // the default, not to the window's present ones.
    const TBounds fallback{10, 10, 600, 450};
    struct Row {
        const char* Stored;
        TBounds Expected;
    } rows[] = {
        {"0 0 100000000 100000000", fallback},
        {"2147483647 -2147483648 2147483647 2147483647", fallback},
        {"-2147483648 -2147483648 400 300", fallback},
        {beyond, fallback},
        {wider, fallback},
        {partly, {s.Left + s.Width - 50, s.Top - 250, 400, 300}},
        {desktop, s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Stored);
        ASSERT_EQ(WriteUserString("Window", row.Stored), 1);
        QWidget window;
        SetControlBounds(&window, {5, 5, 320, 240});
        EXPECT_EQ(RestoreWindowBounds("Window", &window, "10 10 600 450"), 1);
        const TBounds b = ControlBounds(&window);
        EXPECT_EQ(b.Left, row.Expected.Left);
        EXPECT_EQ(b.Top, row.Expected.Top);
        EXPECT_EQ(b.Width, row.Expected.Width);
        EXPECT_EQ(b.Height, row.Expected.Height);
    }
}

TEST(WindowFitsScreens, AtLeastPartlyOnAScreenAndNoLargerThanTheDesktop) {
    // Two screens side by side, the second one lower, leaving a gap under it.
    const std::vector<TBounds> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    // The desktop is the rectangle around both screens, 1920 + 1280 = 3200 wide and 1080 high.
    // Lying inside it is not enough: at 2000, 1030 the window is below the second screen, which
    // ends at 1024, and touches neither.
    struct Row {
        const char* name;
        TBounds window;
        // Edges must overlap and not just meet. From -599 a width of 600 ends at 1 and covers one
        // column; from -600 it ends at 0 and covers none.
        int fits;
    } rows[] = {
        {"on the first", {10, 10, 600, 450}, 1},
        {"on the second", {2000, 100, 600, 450}, 1},
        {"across both", {1500, 100, 800, 450}, 1},
        {"partly off the left edge", {-500, 100, 600, 450}, 1},
        {"one pixel on the screen", {-599, -449, 600, 450}, 1},
        {"just off the left edge", {-600, 100, 600, 450}, 0},
        {"right of the second", {3200, 100, 600, 450}, 0},
        {"in the gap under the second", {2000, 1030, 100, 40}, 0},
        {"as wide as the desktop", {0, 0, 3200, 1080}, 1},
        {"wider than the desktop", {0, 0, 3201, 600}, 0},
        {"higher than the desktop", {0, 0, 600, 1081}, 0},
        {"ends beyond the int range", {2147483647 - 10, 0, 2147483647, 600}, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(WindowFitsScreens(row.window, two), row.fits) << row.name;
    }
    EXPECT_EQ(WindowFitsScreens({10, 10, 600, 450}, {}), 0) << "no screen";
}

TEST_F(SettingsTools, BoundsSurviveSaveAndRestore) {
    QWidget first;
    SetControlBounds(&first, {33, 44, 555, 366});
    ASSERT_EQ(SaveWindowBounds("Window", &first), 1);
    QWidget second;
    RestoreWindowBounds("Window", &second, "10 10 600 450");
    TBounds b = ControlBounds(&second);
    EXPECT_EQ(b.Left, 33);
    EXPECT_EQ(b.Top, 44);
    EXPECT_EQ(b.Width, 555);
    EXPECT_EQ(b.Height, 366);
}

TEST(CentreControlOver, CentresAndTruncatesTowardZero) {
    // The new left is the reference's left plus half the difference in width: 10 + (600 - 400) / 2
    // = 110. For a width of 605, -5 / 2 gives -2 and a left of 8; rounding down would give 7.
    struct Row {
        TBounds Reference;
        int MovedWidth, MovedHeight;
        int Left, Top;
    } rows[] = {
        {{10, 10, 600, 450}, 400, 300, 110, 85},
        {{10, 10, 600, 450}, 605, 455, 8, 8},   // differences of -5 move it by -2
        {{10, 10, 600, 450}, 601, 451, 10, 10}, // -0.5 truncates to 0
        {{0, 0, 100, 100}, 300, 50, -100, 25},
    };
    for (const Row& row : rows) {
        QWidget reference, moved;
        SetControlBounds(&reference, row.Reference);
        SetControlBounds(&moved, {0, 0, row.MovedWidth, row.MovedHeight});
        CentreControlOver(&reference, &moved);
        TBounds b = ControlBounds(&moved);
        EXPECT_EQ(b.Left, row.Left) << row.MovedWidth;
        EXPECT_EQ(b.Top, row.Top) << row.MovedHeight;
        EXPECT_EQ(b.Width, row.MovedWidth);
        EXPECT_EQ(b.Height, row.MovedHeight);
    }
}

TEST(CentreControlOver, ControlsUseTheirParentsCoordinates) {
    QWidget parent;
    SetControlBounds(&parent, {300, 300, 500, 500});
    // Declared after their parent and so destroyed first. The other way round the parent would
    // delete them as its children, though they are on the stack.
    QWidget reference(&parent), moved(&parent);
    SetControlBounds(&reference, {20, 40, 200, 100});
    SetControlBounds(&moved, {0, 0, 50, 30});
    CentreControlOver(&reference, &moved);
    TBounds b = ControlBounds(&moved);
    // 20 + (200 - 50) / 2 = 95 and 40 + (100 - 30) / 2 = 75; the parent's own 300 is not added.
    EXPECT_EQ(b.Left, 95);
    EXPECT_EQ(b.Top, 75);
}

TEST(EvaluateEditText, FormulaOrElseTheLeadingNumber) {
    struct Row {
        const char* Text;
        // If the text as a formula gives no finite value, the number at its start counts, or 0 if
        // there is none: '25C' gives 25. 2^200 is about 1.6E60, finite as a double but past the
        // float range, and becomes FLT_MAX. 1E999 is infinite even as a double, and its leading
        // number is again 1E999, so it too ends at FLT_MAX.
        float Value;
    } rows[] = {
        {"2-2", 0.0f},
        {"2 * 3", 6.0f},
        {"25C", 25.0f},
        {"abc", 0.0f},
        {"", 0.0f},
        {"1,5", 1.0f},
        {"+5", 5.0f},
        {"-12.5 kPa", -12.5f},
        {"SQRT(2)", 1.41421356f},
        {"1E-999", 0.0f},
        {"inf", 0.0f},
        {"0x10", 0.0f},
        {"\t7", 7.0f},
        // An infinite value is no value: the text's leading number stands
        // in, as for a formula that fails.
        {"1/0", 1.0f},
        {"-1/0", -1.0f},
        // A number beyond the float range is the largest float of its
        // sign, for the chart's limits to catch.
        {"2^200", FLT_MAX},
        {"1E39", FLT_MAX},
        {"-1E39", -FLT_MAX},
        {"1E308", FLT_MAX},
        {"12345678901234567890123456789012345678901", FLT_MAX},
        {"1E999", FLT_MAX}, // beyond a double: its leading number
        {"-1E999", -FLT_MAX},
        {"1E999 kPa", FLT_MAX},
        {"0.0001E999", FLT_MAX},
        {"0.001E-998", 0.0f},
        {"1E38", 1e38f},
    };
    for (const Row& row : rows) {
        QLineEdit edit(QString::fromLatin1(row.Text));
        EXPECT_FLOAT_EQ(EvaluateEditText(&edit), row.Value) << '"' << row.Text << '"';
    }
}

TEST(EvaluateEditText, LeavesTheEditsText) {
    QLineEdit edit(QStringLiteral("abs(-3)"));
    EXPECT_FLOAT_EQ(EvaluateEditText(&edit), 3.0f);
    EXPECT_EQ(edit.text(), QStringLiteral("abs(-3)"));
}

TEST(SetControlValueText, FormatsIntoTheControl) {
    QLineEdit edit;
    SetControlValueText(&edit, "%0.1f", 12.34f);
    EXPECT_EQ(edit.text(), QStringLiteral("12.3"));
    QLabel label;
    SetControlValueText(&label, "%0.3f kPa", 101.325f);
    EXPECT_EQ(label.text(), QStringLiteral("101.325 kPa"));
    // A value that reads zero shows no minus sign.
    SetControlValueText(&edit, "%0.2f", -0.001f);
    EXPECT_EQ(edit.text(), QStringLiteral("0.00"));
}

TEST(PathParts, FileNameAndDirectory) {
    struct Row {
        const char* Path;
        // Either slash separates, and the last one decides. With none, the whole text is the file
        // name and the directory is empty.
        const char* FileName;
        const char* Directory;
    } rows[] = {
        {"C:\\DATA\\CHART.TXT", "CHART.TXT", "C:\\DATA"},
        {"*.exe", "*.exe", ""},
        {"/home/user/chart.hdk", "chart.hdk", "/home/user"},
        {"dir.d/name", "name", "dir.d"},
        {"archive.tar.gz", "archive.tar.gz", ""},
        {"C:\\", "", "C:"},
        {"", "", ""},
    };
    for (const Row& row : rows) {
        char name[FileBufferSize], directory[FileBufferSize];
        std::snprintf(name, sizeof name, "%s", row.Path);
        std::snprintf(directory, sizeof directory, "%s", row.Path);
        // Compares pointers, not text: the result is the buffer itself, rewritten in place, which
        // is why the path is copied into two buffers.
        EXPECT_EQ(FileNamePart(name), name);
        EXPECT_STREQ(name, row.FileName) << row.Path;
        EXPECT_EQ(DirectoryPart(directory), directory);
        EXPECT_STREQ(directory, row.Directory) << row.Path;
    }
}

class FileDialog : public SettingsTools {
  protected:
    FileDialogScript dialogs_;
};

TEST_F(FileDialog, ModesChooseOpenOrSaveAndTheirOptions) {
    // Mode 0 opens and needs an existing file, 2 saves without asking, and 1 saves but asks before
    // overwriting. 3 and -1 act as 1 does.
    struct Row {
        int Mode;
        bool Save, MustExist, PromptOverwrite;
    } rows[] = {
        {0, false, true, false}, {1, true, false, true},  {2, true, false, false},
        {3, true, false, true},  {-1, true, false, true},
    };
    for (const Row& row : rows) {
        char buffer[FileBufferSize] = "";
        ShowFileDialog(buffer, row.Mode, nullptr, 1, nullptr, nullptr);
        ASSERT_FALSE(dialogs_.Requests.empty());
        const FileDialogRequest& r = dialogs_.Requests.back();
        EXPECT_EQ(r.Save, row.Save) << row.Mode;
        EXPECT_EQ(r.MustExist, row.MustExist) << row.Mode;
        EXPECT_EQ(r.PromptOverwrite, row.PromptOverwrite) << row.Mode;
    }
}

TEST_F(FileDialog, FiltersSplitAtTheLastCharacter) {
    struct Row {
        const char* Filter;
        // The pieces pair up as description and pattern, and one left without a partner is
        // dropped. Splitting the Charts row at '*' gives 'Charts|', '.hdk|All|' and '.', so one
        // pair remains; 'Lone|' gives none. A missing, empty or two-character filter gives All
        // Files, and ';' between patterns becomes a space.
        std::vector<std::pair<std::string, std::string>> Filters;
    } rows[] = {
        {nullptr, {{"All Files", "*.*"}}},
        {"", {{"All Files", "*.*"}}},
        {"ab", {{"All Files", "*.*"}}},
        {"Chart Files (*.hdk)|*.hdk|All Files|*.*|",
         {{"Chart Files (*.hdk)", "*.hdk"}, {"All Files", "*.*"}}},
        {"Weather#*.wea#", {{"Weather", "*.wea"}}},
        {"Text Files|*.txt;*.dat|", {{"Text Files", "*.txt *.dat"}}},
        // No trailing separator: the last character splits, here the '*'.
        {"Charts|*.hdk|All|*.*", {{"Charts|", ".hdk|All|"}}},
        {"Lone|", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Filter ? row.Filter : "(null)");
        char buffer[FileBufferSize] = "";
        ShowFileDialog(buffer, 0, row.Filter, 1, nullptr, nullptr);
        const FileDialogRequest& r = dialogs_.Requests.back();
        ASSERT_EQ(r.Filters.size(), row.Filters.size());
        for (size_t i = 0; i < r.Filters.size(); ++i) {
            EXPECT_EQ(r.Filters[i].Description, row.Filters[i].first);
            EXPECT_EQ(r.Filters[i].Patterns, row.Filters[i].second);
        }
    }
}

TEST_F(FileDialog, OverlongFilterIsCutAt511Characters) {
    // Desc and its separator take 5 characters, the pattern 505 and the last separator 1, so the
    // cut falls right behind a '|', which therefore still is the character that splits.
    const std::string pattern = "*" + std::string(504, 'x');
    const std::string kept = "Desc|" + pattern + "|"; // 511 characters
    ASSERT_EQ(kept.size(), 511u);
    const std::string filter = kept + "More|*.m|";
    char buffer[FileBufferSize] = "";
    ShowFileDialog(buffer, 0, filter.c_str(), 1, nullptr, nullptr);
    const FileDialogRequest& r = dialogs_.Requests.back();
    ASSERT_EQ(r.Filters.size(), 1u);
    EXPECT_EQ(r.Filters[0].Description, "Desc");
    EXPECT_EQ(r.Filters[0].Patterns, pattern);
}

TEST_F(FileDialog, InitialDirectoryNameIndexAndTitle) {
    // On entry the buffer holds a path that is split to preset the dialog: the folder it opens in
    // and the name it offers.
    char buffer[FileBufferSize] = "/home/user/charts/office.hdk";
    ShowFileDialog(buffer, 1, "Charts|*.hdk|", 0, nullptr, "Save Chart");
    const FileDialogRequest& r = dialogs_.Requests.back();
    EXPECT_EQ(r.InitialDirectory, "/home/user/charts");
    EXPECT_EQ(r.InitialName, "office.hdk");
    // A filter number of 0 becomes 1, the first; 3 is passed on below although there is only one
    // filter.
    EXPECT_EQ(r.FilterIndex, 1);
    EXPECT_EQ(r.Title, "Save Chart");
    ShowFileDialog(buffer, 1, "Charts|*.hdk|", 3, nullptr, nullptr);
    EXPECT_EQ(dialogs_.Requests.back().FilterIndex, 3);
    EXPECT_EQ(dialogs_.Requests.back().Title, "");
}

TEST_F(FileDialog, ConfirmReturnsTheChosenFilterAndPath) {
    // An answer is a path and a filter number. That number is also the result, which leaves 0 to
    // mean that no file was chosen.
    dialogs_.Answers.push_back({"/data/site.wea", 2});
    char buffer[FileBufferSize] = "old.wea";
    EXPECT_EQ(ShowFileDialog(buffer, 0, "A|*.a|B|*.wea|", 1, nullptr, nullptr), 2);
    EXPECT_STREQ(buffer, "/data/site.wea");
}

TEST_F(FileDialog, CancelEmptiesTheBuffer) {
    // An empty path stands for Cancel: the result is 0 despite the filter number, and the old path
    // is wiped.
    dialogs_.Answers.push_back({"", 1});
    char buffer[FileBufferSize] = "/data/site.wea";
    EXPECT_EQ(ShowFileDialog(buffer, 0, nullptr, 1, nullptr, nullptr), 0);
    EXPECT_STREQ(buffer, "");
}

TEST_F(FileDialog, PathLongerThanTheBufferCountsAsFailure) {
    // The slash and 255 letters make 256 characters, one too many with the terminator; 255 in all,
    // as below, just fit. The long path is refused whole, since a cut one could name another file.
    dialogs_.Answers.push_back({"/" + std::string(255, 'p'), 1});
    char buffer[FileBufferSize] = "x";
    EXPECT_EQ(ShowFileDialog(buffer, 0, nullptr, 1, nullptr, nullptr), 0);
    EXPECT_STREQ(buffer, "");
    dialogs_.Answers.push_back({"/" + std::string(254, 'p'), 1});
    EXPECT_EQ(ShowFileDialog(buffer, 0, nullptr, 1, nullptr, nullptr), 1);
    EXPECT_EQ(std::strlen(buffer), 255u);
}

class Launch : public SettingsTools {
  protected:
    FileDialogScript dialogs_;
    // Only programs listed in Startable start; an attempt at another one fails but is still
    // entered in Calls.
    LaunchRecorder launcher_;
};

TEST_F(Launch, NotepadIsTheDesktopsTextEditor) {
    launcher_.Editor = "/usr/bin/kate";
    launcher_.Startable = {"/usr/bin/kate"};
    EXPECT_EQ(LaunchApplication("Notepad", "/opt/hygrodesk/Disclaimer.txt"), 1);
    ASSERT_EQ(launcher_.Calls.size(), 1u);
    EXPECT_EQ(launcher_.Calls[0].Program, "/usr/bin/kate");
    EXPECT_EQ(launcher_.Calls[0].Arguments,
              std::vector<std::string>{"/opt/hygrodesk/Disclaimer.txt"});
    EXPECT_TRUE(dialogs_.Requests.empty());
}

TEST_F(Launch, ArgumentStaysOneArgumentWhateverItHolds) {
    launcher_.Startable = {"viewer"};
    const char* argument = "/tmp/my file; rm -rf ~ $(x) `y`.txt";
    EXPECT_EQ(LaunchApplication("viewer", argument), 1);
    ASSERT_EQ(launcher_.Calls.size(), 1u);
    EXPECT_EQ(launcher_.Calls[0].Arguments, std::vector<std::string>{argument});
    // An empty argument is no argument at all.
    EXPECT_EQ(LaunchApplication("viewer", ""), 1);
    EXPECT_TRUE(launcher_.Calls[1].Arguments.empty());
}

TEST_F(Launch, RemembersPathOnlyAfterALocatedProgramStarted) {
    // The bare name viewer is not listed, so the start by name fails and, with nothing remembered,
    // the dialog is next.
    launcher_.Startable = {"/opt/tools/viewer"};
    dialogs_.Answers.push_back({"/opt/tools/viewer", 1});
    EXPECT_EQ(LaunchApplication("viewer", "a.txt"), 1);
    ASSERT_EQ(dialogs_.Requests.size(), 1u);
    const FileDialogRequest& r = dialogs_.Requests[0];
    EXPECT_EQ(r.Title, "Please Locate Application - viewer");
    EXPECT_FALSE(r.Save);
    EXPECT_TRUE(r.MustExist);
    ASSERT_EQ(r.Filters.size(), 1u);
    EXPECT_EQ(r.Filters[0].Description, "Application Files");
    EXPECT_EQ(r.Filters[0].Patterns, "*"); // programs have no extension here
    EXPECT_EQ(Stored("viewer"), "/opt/tools/viewer");

    // The next launch finds the remembered path without asking.
    EXPECT_EQ(LaunchApplication("viewer", "b.txt"), 1);
    EXPECT_EQ(dialogs_.Requests.size(), 1u);
    // back() is needed because the start by name is tried first and fails again, which adds a call
    // of its own.
    EXPECT_EQ(launcher_.Calls.back().Program, "/opt/tools/viewer");
    EXPECT_EQ(launcher_.Calls.back().Arguments, std::vector<std::string>{"b.txt"});
}

TEST_F(Launch, LocatedProgramThatFailsIsNotRemembered) {
    ASSERT_EQ(WriteUserString("viewer", "/old/viewer"), 1);
    dialogs_.Answers.push_back({"/new/viewer", 1});
    // Nothing is startable, so the three attempts fail in turn. A path is stored only after its
    // program has started, so the old entry survives.
    EXPECT_EQ(LaunchApplication("viewer", "a.txt"), 0);
    EXPECT_EQ(Stored("viewer"), "/old/viewer");
    ASSERT_EQ(launcher_.Calls.size(), 3u); // by name, remembered, located
    EXPECT_EQ(launcher_.Calls[1].Program, "/old/viewer");
    EXPECT_EQ(launcher_.Calls[2].Program, "/new/viewer");
}

TEST_F(Launch, CancelledLocateFails) {
    dialogs_.Answers.push_back({"", 1});
    EXPECT_EQ(LaunchApplication("viewer", "a.txt"), 0);
    EXPECT_EQ(Stored("viewer"), "<none>");
}

TEST_F(Launch, RememberedPathOfFourCharactersIsIgnored) {
    ASSERT_EQ(WriteUserString("viewer", "/bin"), 1);
    // The path would start if it were tried, so the single call by name shows that it was passed
    // over for its length.
    launcher_.Startable = {"/bin"};
    EXPECT_EQ(LaunchApplication("viewer", "a.txt"), 0); // the dialog gets no answer
    ASSERT_EQ(launcher_.Calls.size(), 1u);
    EXPECT_EQ(launcher_.Calls[0].Program, "viewer");
    EXPECT_EQ(dialogs_.Requests.size(), 1u);
}

TEST_F(Launch, CtrlHeldGoesStraightToTheLocateDialog) {
    ASSERT_EQ(WriteUserString("Notepad", "/usr/bin/gedit"), 1);
    launcher_.Editor = "/usr/bin/kate";
    // The editor and the remembered path would both start, so only the held key explains the
    // single call to the located program.
    launcher_.Startable = {"/usr/bin/kate", "/usr/bin/gedit", "/usr/bin/mousepad"};
    dialogs_.Answers.push_back({"/usr/bin/mousepad", 1});
    SetHeldKeysForTest({VK_CONTROL});
    EXPECT_EQ(LaunchApplication("Notepad", "notes.txt"), 1);
    ASSERT_EQ(launcher_.Calls.size(), 1u);
    EXPECT_EQ(launcher_.Calls[0].Program, "/usr/bin/mousepad");
    EXPECT_EQ(dialogs_.Requests.size(), 1u);
    EXPECT_EQ(Stored("Notepad"), "/usr/bin/mousepad");
}

TEST_F(Launch, NoTextEditorFallsBackToTheRememberedPath) {
    ASSERT_EQ(WriteUserString("Notepad", "/usr/bin/gedit"), 1);
    launcher_.Startable = {"/usr/bin/gedit"};
    EXPECT_EQ(LaunchApplication("Notepad", "notes.txt"), 1);
    ASSERT_EQ(launcher_.Calls.size(), 1u); // no editor: nothing to start by name
    EXPECT_EQ(launcher_.Calls[0].Program, "/usr/bin/gedit");
}

TEST(IsKeyDown, FollowsTheHeldKeys) {
    SetHeldKeysForTest({VK_CONTROL});
    EXPECT_EQ(IsKeyDown(VK_CONTROL), 1);
    EXPECT_EQ(IsKeyDown(VK_SHIFT), 0);
    // There is no fixture here to clear the keys, which would otherwise stay held for later tests.
    // EXPECT checks do not return early, so this line is reached.
    ClearHeldKeysForTest();
}

} // namespace
