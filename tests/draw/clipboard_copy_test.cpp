// Copying the view: which form goes on the clipboard for each mode and Ctrl,
// the metafile's frame, font and drawing state, and the surface given back
// to the screen after every copy.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QWidget>
#include <ostream>
#include <stdexcept>
#include <string>

#include "draw/draw2d.h"
#include "platform/clipboard.h"
#include "platform/image.h"
#include "platform/keys.h"
#include "platform/testing.h"

namespace {

// What the surface looked like while its redraw ran.
struct RedrawSeen {
    int calls = 0;
    int fontSize = 0;
    std::string fontName;
    // -1 and the attached image below are values a metafile redraw does not leave behind, so a
    // copy that never calls the handler cannot pass for one that does.
    int metafile = -1;
    bool imageAttached = true;
    TCanvas* canvas = nullptr;
    int width = 0;
    int height = 0;
};
// Global because the redraw handler is a plain function and has no fixture to write to.
RedrawSeen gSeen;
bool gThrow = false;

// A black rule across the top and a word, in whatever the surface draws on.
void DrawPicture(Draw2DClass& s, int) {
    // Everything is noted before the drawing starts, so the notes are complete even when gThrow
    // ends the redraw.
    ++gSeen.calls;
    gSeen.fontSize = s.Canvas->Font.Size;
    gSeen.fontName = s.Canvas->Font.Name;
    gSeen.metafile = s.OutputToMetafile;
    gSeen.imageAttached = s.Image != nullptr;
    gSeen.canvas = s.Canvas;
    gSeen.width = s.Width;
    gSeen.height = s.Height;
    // Fills the screen image black but must do nothing in a metafile, where the black rule would
    // otherwise vanish into the background.
    s.Clear(clBlack);
    s.SetPen(clBlack, psSolid, 3);
    s.MoveToDevice(0, 10);
    s.LineToDevice(static_cast<float>(s.Width), 10);
    s.TextOutAt(20, 30, "Psychrometric");
    // Throws after the drawing, so the failure meets a metafile that is already partly filled.
    if (gThrow) throw std::runtime_error("drawing failed");
}

class ClipboardCopy : public ::testing::Test {
  protected:
    void SetUp() override {
        gSeen = RedrawSeen{};
        gThrow = false;
        widget_.resize(600, 400);
        // Sized before Attach, so that the surface starts with the 600 x 400 that
        // ExpectScreenState demands after each copy.
        image_.Widget()->setGeometry(0, 0, 600, 400);
        screen_ = image_.Canvas();
        screen_->Font.Name = "Arial";
        screen_->Font.Size = 8;
        s_.Attach(screen_, &image_);
        s_.RedrawHandler = DrawPicture;
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override {
        // Held keys, clipboard availability and device capabilities are set outside the fixture
        // and would carry over into the next test.
        ClearHeldKeysForTest();
        SetClipboardUnavailableForTest(false);
        TCanvas::OverrideDeviceCaps(0, 0, 0, 0);
        // The surface keeps this canvas between copies, and the fixture frees it. In a test
        // without a metafile copy the pointer must still be null, for which delete does nothing.
        delete s_.MetafileCanvas;
    }
    static const QMimeData* Clipboard() { return QGuiApplication::clipboard()->mimeData(); }
    static bool HasSvg() {
        const QMimeData* data = Clipboard();
        return data && data->hasFormat(QStringLiteral("image/svg+xml"));
    }
    static std::string Svg() {
        return Clipboard()->data(QStringLiteral("image/svg+xml")).toStdString();
    }
    void ExpectScreenState() const {
        EXPECT_EQ(s_.Canvas, screen_);
        EXPECT_EQ(s_.Image, &image_);
        EXPECT_EQ(s_.Width, 600);
        EXPECT_EQ(s_.Height, 400);
        EXPECT_EQ(s_.OutputToMetafile, 0);
    }

    QWidget widget_;
    TImage image_{&widget_};
    TCanvas* screen_ = nullptr;
    Draw2DClass s_;
    MessageRecorder messages_;
};

struct ModeCase {
    int mode;
    bool ctrl;
    int result; // 2 bitmap, 1 metafile
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter of a
// case.
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << "mode " << c.mode << (c.ctrl ? " with Ctrl" : "");
}

class CopyMode : public ClipboardCopy, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(CopyMode, PutsTheFormTheModeAsksFor) {
    const ModeCase& c = GetParam();
    if (c.ctrl)
        SetHeldKeysForTest({VK_CONTROL});
    else
        SetHeldKeysForTest({});
    // Brings the call count to 1. A bitmap copy must leave it there, while a metafile copy draws
    // once more and makes it 2.
    s_.Redraw(1); // the screen picture
    EXPECT_EQ(s_.CopyToClipboard(&widget_, "Hygrodesk", c.mode), c.result);
    ExpectScreenState();
    EXPECT_TRUE(messages_.Calls.empty());

    const QMimeData* data = Clipboard();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasImage());
    const QImage pasted = qvariant_cast<QImage>(data->imageData());
    ASSERT_EQ(pasted.size(), QSize(600, 400));
    if (c.result == 2) {
        // The screen's bitmap as it is: cleared to black, no redraw.
        EXPECT_FALSE(HasSvg());
        EXPECT_EQ(pasted.pixel(300, 200), qRgb(0, 0, 0));
        EXPECT_EQ(gSeen.calls, 1);
    } else {
        // Drawn afresh on white paper: no clearing fill, the rule in black.
        EXPECT_TRUE(HasSvg());
        EXPECT_EQ(gSeen.calls, 2);
        // This point lies clear of both the rule and the word, so it shows the bare background.
        EXPECT_EQ(pasted.pixel(300, 200), qRgb(255, 255, 255));
        EXPECT_EQ(pasted.pixel(300, 10), qRgb(0, 0, 0));
        EXPECT_NE(Svg().find("Psychrometric"), std::string::npos);
    }
}

// Ctrl changes the result for mode 0 only. Mode 2 stays a bitmap with or without it, and modes
// outside 0 to 2 behave like mode 1.
INSTANTIATE_TEST_SUITE_P(Modes, CopyMode,
                         ::testing::Values(ModeCase{0, false, 2}, ModeCase{0, true, 1},
                                           ModeCase{1, false, 1}, ModeCase{1, true, 1},
                                           ModeCase{2, false, 2}, ModeCase{2, true, 2},
                                           ModeCase{7, false, 1}, ModeCase{-1, false, 1}));

TEST_F(ClipboardCopy, FrameComesFromTheDisplaysMillimetresAndPixels) {
    TCanvas::OverrideDeviceCaps(320, 240, 1024, 768);
    // The frame is in hundredths of a millimetre: 600 pixels x 320 mm x 100 / 1024 = 18750, and
    // 400 x 240 x 100 / 768 = 12500.
    const TRect frame = MetafileFrameOf(*screen_, 600, 400);
    EXPECT_EQ(frame.Left, 0);
    EXPECT_EQ(frame.Top, 0);
    EXPECT_EQ(frame.Right, 18750);
    EXPECT_EQ(frame.Bottom, 12500);
    // Truncated, not rounded: 601 pixels are 18781.25 hundredths.
    EXPECT_EQ(MetafileFrameOf(*screen_, 601, 1).Right, 18781);
    // No overflow for a wide picture on a large display.
    TCanvas::OverrideDeviceCaps(2000, 1000, 1000, 1000);
    // The product 30000 x 2000 x 100 is 6000000000, too large for 32 bits, before the division by
    // 1000 brings it back into range.
    EXPECT_EQ(MetafileFrameOf(*screen_, 30000, 1).Right, 6000000);

    // Goes back to the first display, since the copy takes its size from whichever override is
    // current: 18750 becomes 187.5mm.
    TCanvas::OverrideDeviceCaps(320, 240, 1024, 768);
    ASSERT_EQ(s_.CopyToClipboard(&widget_, "Hygrodesk", 1), 1);
    const std::string svg = Svg();
    EXPECT_NE(svg.find("<svg width=\"187.5mm\" height=\"125mm\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("viewBox=\"0 0 600 400\""), std::string::npos);
    EXPECT_NE(svg.find("<title>Hygrodesk</title>"), std::string::npos);
    EXPECT_NE(svg.find("<desc>Hygrodesk</desc>"), std::string::npos);
}

TEST_F(ClipboardCopy, MetafileIsDrawnInAFreshCanvasOnePointSmaller) {
    // A drawing state that differs from a new canvas's, to show that it neither reaches the
    // metafile nor gets lost on the screen.
    screen_->SetROP2(R2_XORPEN);
    ASSERT_EQ(s_.CopyToClipboard(&widget_, "Hygrodesk", 1), 1);
    EXPECT_EQ(gSeen.fontSize, 7);
    EXPECT_EQ(gSeen.fontName, TFont{}.Name); // a new canvas's, not the screen's Arial
    EXPECT_EQ(gSeen.metafile, 1);
    EXPECT_FALSE(gSeen.imageAttached);
    EXPECT_EQ(gSeen.canvas, s_.MetafileCanvas);
    EXPECT_EQ(gSeen.width, 600); // the screen's pixel coordinates
    EXPECT_EQ(gSeen.height, 400);
    EXPECT_EQ(s_.MetafileCanvas->GetROP2(), R2_COPYPEN);
    EXPECT_FALSE(s_.MetafileCanvas->HasTarget()); // nothing bound between copies
    EXPECT_EQ(screen_->GetROP2(), R2_XORPEN);     // the screen keeps its own state

    // The second copy draws on the same canvas again, from the same start.
    TCanvas* first = s_.MetafileCanvas;
    // The leftover size 20 must be ignored: the second copy starts from the screen's 10 and draws
    // at 9.
    s_.MetafileCanvas->Font.Size = 20;
    screen_->Font.Size = 10;
    ASSERT_EQ(s_.CopyToClipboard(&widget_, "Hygrodesk", 1), 1);
    EXPECT_EQ(s_.MetafileCanvas, first);
    EXPECT_EQ(gSeen.fontSize, 9);
}

TEST_F(ClipboardCopy, ClipboardThatCannotBeOpenedTakesNothingAndSaysNothing) {
    // Puts a known bitmap on the clipboard first, so the failed copies have something they could
    // wrongly clear.
    ASSERT_EQ(s_.CopyToClipboard(&widget_, "Hygrodesk", 2), 2);
    const QImage before = qvariant_cast<QImage>(Clipboard()->imageData());
    SetClipboardUnavailableForTest(true);
    for (int mode : {1, 2}) {
        EXPECT_EQ(s_.CopyToClipboard(&widget_, "Hygrodesk", mode), 0) << mode;
        ExpectScreenState();
    }
    EXPECT_TRUE(messages_.Calls.empty());
    EXPECT_FALSE(HasSvg());
    EXPECT_EQ(qvariant_cast<QImage>(Clipboard()->imageData()), before);
}

TEST_F(ClipboardCopy, SurfaceReturnsToTheScreenWhenTheDrawingFails) {
    gThrow = true;
    // The handler's exception passes through to the caller, yet the surface must already be back
    // on the screen when it arrives.
    EXPECT_THROW(s_.CopyToClipboard(&widget_, "Hygrodesk", 1), std::runtime_error);
    ExpectScreenState();
    EXPECT_FALSE(s_.MetafileCanvas->HasTarget());
    EXPECT_FALSE(HasSvg());
    gThrow = false;
    // A failed copy must leave the metafile canvas fit for the next one.
    EXPECT_EQ(s_.CopyToClipboard(&widget_, "Hygrodesk", 1), 1);
}

TEST_F(ClipboardCopy, PictureThatCannotBeMadeIsReported) {
    // Set by hand after Attach, so the width stays 0 afterwards and ExpectScreenState, which wants
    // 600, cannot be used here.
    s_.Width = 0; // a surface without a pixel to draw
    EXPECT_EQ(s_.CopyToClipboard(&widget_, "Hygrodesk", 1), 0);
    ASSERT_EQ(messages_.Calls.size(), 1u);
    EXPECT_EQ(messages_.Calls[0].Text, "ERROR: Could not create metafile.");
    EXPECT_EQ(messages_.Calls[0].Caption, "Hygrodesk");
    EXPECT_EQ(messages_.Calls[0].Flags, 48);
    EXPECT_EQ(s_.Canvas, screen_);
    EXPECT_EQ(s_.Width, 0);
    // The failure is found before any drawing, so the handler never runs.
    EXPECT_EQ(gSeen.calls, 0);
}

} // namespace
