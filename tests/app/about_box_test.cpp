// The about box: shown from the tool band, its scrolling memo, its links and
// the disclaimer.

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <ostream>
#include <string>
#include <vector>

#include "built_program_fixture.h"
#include "platform/testing.h"
#include "platform/widgets.h"
#include "util/settings_tools.h"

namespace {

// Runs the about box without its clock: the tests call TimerTick themselves, so the memo's
// position depends on the number of ticks and not on how fast the machine is.
class AboutBoxTest : public BuiltProgramTest {
  protected:
    // Shows the box and stops its timer before the event loop runs again,
    // so that only the test's ticks move the memo. True when showing had
    // started the timer.
    bool Show() {
        About().show();
        // Read before the stop below, which would otherwise hide whether showing had started it.
        const bool started = About().FlashTimer->isActive();
        About().FlashTimer->stop();
        return started;
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            About().TimerTick();
    }
    void SetLineCount(int n) {
        QStringList lines;
        for (int i = 0; i < n; ++i)
            lines << QStringLiteral("line %1").arg(i);
        About().MemoScroll->SetLines(lines);
    }
};

// The click on the logo does not return while the modal box is open, so the checks of the open box
// run from a timer inside the box's own event loop.
TEST_F(AboutBoxTest, AboutButtonShowsTheBoxModallyCentredOverTheWindow) {
    TMainForm& f = Form();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    bool shown = false;
    TBounds box{};
    // Queued before the click. It only notes what it sees and then closes the box, without which
    // the click below would never return.
    QTimer::singleShot(0, [&] {
        shown = QApplication::activeModalWidget() == &About();
        box = ControlBounds(&About());
        QTest::mouseClick(About().SpeedButtonLater, Qt::LeftButton);
    });
    QTest::mouseClick(f.LogoButton, Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(About().isVisible());
    EXPECT_EQ(About().result(), QDialog::Accepted);
    const TBounds main = ControlBounds(&f);
    // Whole-number centring: a box 450 wide over a window 1000 wide starts 275 to the right of the
    // window's left edge.
    EXPECT_EQ(box.Left, main.Left + (main.Width - box.Width) / 2);
    EXPECT_EQ(box.Top, main.Top + (main.Height - box.Height) / 2);
    EXPECT_FALSE(About().FlashTimer->isActive()); // closing stops the scroll
}

TEST_F(AboutBoxTest, IsABorderlessWhiteBoxOnTopWithItsParts) {
    TAboutBox& a = About();
    // The global pointer and the fixture must mean the same box.
    EXPECT_EQ(AboutBox, &a);
    EXPECT_TRUE(a.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(a.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(a.windowTitle(), QStringLiteral("About..."));
    EXPECT_EQ(a.palette().color(QPalette::Window), QColor(Qt::white));
    // In milliseconds, so the memo takes 13 * 70 = 910 ms to rise by one line.
    EXPECT_EQ(a.FlashTimer->interval(), 70);
    EXPECT_TRUE(a.FlashTimer->isActive()); // from creation on
    EXPECT_EQ(a.SpeedButtonLater->text(), QStringLiteral("Close"));
    EXPECT_EQ(a.ButtonDisclaimer->text(), QStringLiteral("Disclaimer..."));
    EXPECT_EQ(a.ButtonDisclaimer->toolTip(), QStringLiteral("Display disclaimer notice."));
    EXPECT_EQ(a.MemoScroll->geometry(), QRect(120, 167, 171, 169));
    for (QLabel* picture : {a.ImageQuillfern, a.ImageWebsite, a.ImageEmail, a.ImageMe, a.ImageSide})
        EXPECT_FALSE(picture->pixmap().isNull()) << picture->objectName().toStdString();
    EXPECT_EQ(a.ImageWebsite->cursor().shape(), Qt::PointingHandCursor);
    // The memo's text starts with six empty lines.
    ASSERT_GT(a.MemoScroll->LineCount(), 6);
    // The length was asserted first because indexing past the end of a shorter list would crash
    // the test instead of failing it.
    for (int line = 0; line < 6; ++line)
        EXPECT_TRUE(a.MemoScroll->Lines()[line].isEmpty()) << line;
    EXPECT_FALSE(a.MemoScroll->Lines()[6].isEmpty());
    EXPECT_EQ(a.width(), 450);
    EXPECT_EQ(a.height(), 340);
}

// Follows two counters: ScrollStep starts over with each line, while ScrollTicks keeps counting.
TEST_F(AboutBoxTest, MemoRisesAPixelATickAndALineEvery13) {
    // Called for its side effect of showing the box with the timer stopped; a hidden box ignores
    // ticks.
    Show();
    ScrollingMemo& memo = *About().MemoScroll;
    Ticks(12);
    EXPECT_EQ(memo.TopLine(), 0);
    EXPECT_EQ(memo.PixelShift(), 12);
    EXPECT_EQ(About().ScrollStep, 12);
    Ticks(1); // the 13th: re-aligned a line further down, then moved a pixel
    EXPECT_EQ(memo.TopLine(), 1);
    EXPECT_EQ(memo.PixelShift(), 1);
    EXPECT_EQ(About().ScrollStep, 0);
    EXPECT_EQ(About().ScrollTicks, 13);
}

TEST_F(AboutBoxTest, EightyLinesStartAgainOnThe1120thTick) {
    SetLineCount(80);
    Show();
    ScrollingMemo& memo = *About().MemoScroll;
    Ticks(1119);
    EXPECT_EQ(About().ScrollTicks, 1119);
    // Shows that the memo had really moved, so that the zero after the next tick means a restart.
    EXPECT_GT(memo.TopLine(), 0);
    Ticks(1);
    EXPECT_EQ(About().ScrollTicks, 0);
    EXPECT_EQ(memo.TopLine(), 0);
    EXPECT_EQ(memo.PixelShift(), 0);
    // The step count goes on across the restart.
    EXPECT_EQ(About().ScrollStep, 1119 % 13);
}

TEST_F(AboutBoxTest, ShowingAgainStartsFromTheTopAndKeepsTheStep) {
    SetLineCount(80);
    Show();
    Ticks(30);
    // After 30 ticks, two full lines of 13 have passed and the step is 4.
    const int step = About().ScrollStep;
    ASSERT_GT(About().MemoScroll->TopLine(), 0);
    // Show had stopped the timer. It is started again so that the check after hide proves that
    // hiding stops it.
    About().FlashTimer->start();
    About().hide();
    EXPECT_FALSE(About().FlashTimer->isActive());
    Ticks(5); // hidden: nothing moves
    EXPECT_EQ(About().ScrollTicks, 30);
    // True because showing started the timer again by itself.
    EXPECT_TRUE(Show());
    EXPECT_EQ(About().ScrollTicks, 0);
    EXPECT_EQ(About().MemoScroll->TopLine(), 0);
    EXPECT_EQ(About().ScrollStep, step);
}

// The recorder takes the place of the real launcher, so no editor opens. The editor is listed as
// startable, which makes the first attempt succeed.
TEST_F(AboutBoxTest, DisclaimerOpensInTheTextEditorFromTheDataFolder) {
    LaunchRecorder launcher;
    launcher.Editor = "/usr/bin/editor";
    launcher.Startable = {"/usr/bin/editor"};
    QTest::mouseClick(About().ButtonDisclaimer, Qt::LeftButton);
    ASSERT_EQ(launcher.Calls.size(), 1u);
    EXPECT_EQ(launcher.Calls[0].Program, "/usr/bin/editor");
    ASSERT_EQ(launcher.Calls[0].Arguments.size(), 1u);
    // The editor's only argument must name an existing file by its full path, so it works whatever
    // the current folder is.
    const QFileInfo disclaimer(QString::fromStdString(launcher.Calls[0].Arguments[0]));
    EXPECT_TRUE(disclaimer.isAbsolute());
    EXPECT_TRUE(disclaimer.isFile());
    EXPECT_EQ(disclaimer.fileName(), QStringLiteral("Disclaimer.txt"));
}

// The editor could start here too, so the empty call list shows that Ctrl skips it. The dialog
// script has no answers and therefore cancels, which leaves nothing to launch.
TEST_F(AboutBoxTest, DisclaimerWithCtrlGoesStraightToTheLocateDialog) {
    LaunchRecorder launcher;
    launcher.Editor = "/usr/bin/editor";
    launcher.Startable = {"/usr/bin/editor"};
    FileDialogScript dialogs;
    SetHeldKeysForTest({VK_CONTROL});
    QTest::mouseClick(About().ButtonDisclaimer, Qt::LeftButton);
    ASSERT_EQ(dialogs.Requests.size(), 1u);
    EXPECT_EQ(dialogs.Requests[0].Title, "Please Locate Application - Notepad");
    EXPECT_TRUE(launcher.Calls.empty());
}

// One row of the link table: a setting, its stored value and the address expected to open.
struct LinkCase {
    const char* name;
    const char* setting; // value name
    const char* value;   // nullptr: not set
    std::string opened;  // the address opened, "help" for the help's contents, "" for none
};

// Found by GoogleTest through the type's namespace, so it must stay beside LinkCase. A failure
// then prints the case's name instead of the raw bytes.
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class AboutLink : public AboutBoxTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(AboutLink, OpensTheAddressOfItsSetting) {
    const LinkCase& c = GetParam();
    // Stored before the link is clicked. A null value writes nothing, which tests the default for
    // a missing setting.
    if (c.value) {
        ASSERT_EQ(WriteUserString(c.setting, c.value), 1);
    }
    LaunchRecorder launcher;
    Show();
    // Converted to std::string because comparing two char pointers would compare addresses, not
    // text.
    if (std::string(c.setting) == "WebPage")
        About().ImageWebsiteClick();
    else
        About().ImageEmailClick();
    if (c.opened.empty()) {
        EXPECT_TRUE(launcher.Urls.empty());
    } else {
        ASSERT_EQ(launcher.Urls.size(), 1u);
        // The help's full address depends on where the program was built, so only its end is
        // compared.
        if (c.opened == "help")
            EXPECT_TRUE(QString::fromStdString(launcher.Urls[0])
                            .endsWith(QStringLiteral("/help/index.html")))
                << launcher.Urls[0];
        else
            EXPECT_EQ(launcher.Urls[0], c.opened);
    }
    // Links go through OpenUrl and must not start a program.
    EXPECT_TRUE(launcher.Calls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AboutLink,
    ::testing::Values(
        LinkCase{"NoWebPageOpensTheHelp", "WebPage", nullptr, "help"},
        LinkCase{"WebPage", "WebPage", "https://example.org/hygrodesk",
                 "https://example.org/hygrodesk"},
        LinkCase{"WebPageWithoutScheme", "WebPage", "example.org", "http://example.org"},
        LinkCase{"FileIsNoWebPage", "WebPage", "file:///etc/passwd", ""},
        LinkCase{"NoMailAddressWritesToNobody", "MailAddress", nullptr, "mailto:"},
        LinkCase{"MailAddress", "MailAddress", "team@example.org", "mailto:team@example.org"},
        LinkCase{"MailAddressCannotAddAnAttachment", "MailAddress",
                 "team@example.org?attach=/etc/passwd",
                 "mailto:team@example.org%3Fattach%3D%2Fetc%2Fpasswd"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
