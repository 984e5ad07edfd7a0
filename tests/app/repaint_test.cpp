// What the window shows and how much of it is painted again: the start-up
// picture is drawn once into a bitmap made once, and the steps of a drag or a
// key move repaint only the part of the image they changed, while the screen
// keeps showing exactly the bitmap.

#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <ostream>
#include <vector>

#include "tests/app/restored_window_fixture.h"
#include "tests/support/paint_recorder.h"

namespace {

bool Same(const QImage& a, const QImage& b) {
    return a.size() == b.size() &&
           a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST_F(RestoredWindowTest, StartUpDrawsOnePictureIntoOneBitmap) {
    Store("Window", "20 20 700 520");
    TMainForm& f = Create();
    QImage* bitmap = f.GraphCanvas->Bitmap();
    const uchar* bits = bitmap->constBits();
    ASSERT_EQ(bitmap->width(), f.GraphCanvas->ClientWidth());
    ASSERT_EQ(bitmap->height(), f.GraphCanvas->ClientHeight());
    // A mark the constructor's picture does not have: a second drawing
    // before the window shows would clear it away.
    const QPoint mark(bitmap->width() - 1, bitmap->height() - 1);
    bitmap->setPixel(mark, qRgb(255, 0, 255));

    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const QImage screen = Screen();
    EXPECT_EQ(f.GraphCanvas->Bitmap()->constBits(), bits) << "the bitmap was made again";
    EXPECT_EQ(f.GraphCanvas->Bitmap()->pixel(mark), qRgb(255, 0, 255)) << "drawn again";
    EXPECT_EQ(screen.pixel(mark), qRgb(255, 0, 255)) << "the first picture is not the one shown";
}

struct MoveCase {
    const char* name;
    void (*move)(TMainForm& f, QWidget* image, QPoint cursor);
    // The release of a drag, after the moves: it draws the whole picture.
    void (*release)(QWidget* image, QPoint cursor);
};

std::ostream& operator<<(std::ostream& os, const MoveCase& c) {
    return os << c.name;
}

class SmallRepaints : public RestoredWindowTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(SmallRepaints, LeaveTheScreenEqualToTheBitmap) {
    TMainForm& f = CreateShown();
    ASSERT_TRUE(Same(Screen(), Bitmap()));
    FloatPoint at;
    Draw2D.WorldToDevice(at, Chart.CursorPoint);
    PaintRecorder painted(Image());
    GetParam().move(f, Image(), QPoint(static_cast<int>(at.x), static_cast<int>(at.y)));
    QApplication::processEvents();

    ASSERT_FALSE(painted.Rects.empty()) << "the move never reached the screen";
    const int whole = Image()->width() * Image()->height();
    for (const QRect& r : painted.Rects)
        EXPECT_LT(r.width() * r.height(), whole / 8)
            << "a repaint of " << r.width() << " x " << r.height();
    EXPECT_TRUE(Same(Screen(), Bitmap())) << "the screen does not show the bitmap";
    // And what the XOR moves left behind is the chart drawn afresh.
    const QImage moved = Bitmap();
    Draw2D.Redraw(1);
    EXPECT_TRUE(Same(moved, Bitmap()));
    if (GetParam().release) {
        GetParam().release(Image(), QPoint(static_cast<int>(at.x), static_cast<int>(at.y)));
        QApplication::processEvents();
        EXPECT_TRUE(Same(Screen(), Bitmap())) << "after the release";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Window, SmallRepaints,
    ::testing::Values(MoveCase{"CursorDrag",
                               [](TMainForm&, QWidget* image, QPoint cursor) {
                                   QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, cursor);
                                   for (int step = 1; step <= 6; ++step) {
                                       QTest::mouseMove(image,
                                                        cursor + QPoint(7 * step, -4 * step));
                                       QApplication::processEvents();
                                   }
                               },
                               [](QWidget* image, QPoint cursor) {
                                   QTest::mouseRelease(image, Qt::LeftButton, Qt::NoModifier,
                                                       cursor + QPoint(42, -24));
                               }},
                      MoveCase{"ArrowKeys",
                               [](TMainForm& f, QWidget*, QPoint) {
                                   f.HiddenText->setFocus();
                                   for (Qt::Key k : {Qt::Key_Right, Qt::Key_Up, Qt::Key_Right}) {
                                       QTest::keyClick(f.focusWidget(), k);
                                       QApplication::processEvents();
                                   }
                               },
                               nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestoredWindowTest, AFullRedrawIsOnTheScreenWhenItReturns) {
    TMainForm& f = CreateShown();
    f.ZoomInButtonClick(); // redraws, and shows the picture at once
    const QPoint at = Image()->mapTo(&f, QPoint(0, 0));
    const QImage screen =
        QGuiApplication::primaryScreen()
            ->grabWindow(f.winId(), at.x(), at.y(), Image()->width(), Image()->height())
            .toImage();
    EXPECT_TRUE(Same(screen, Bitmap()));
}

struct DragCase {
    const char* name;
    TMouseButton button;
    int buttonState;
};

std::ostream& operator<<(std::ostream& os, const DragCase& c) {
    return os << c.name;
}

class PointerMoves : public RestoredWindowTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PointerMoves, PaintNothingUntilTheEventLoopRuns) {
    // A drag step changes the image, the status text and the comfort values;
    // painting any of them at once would paint everything else pending too.
    TMainForm& f = CreateShown();
    const DragCase& c = GetParam();
    FloatPoint at;
    Draw2D.WorldToDevice(at, Chart.CursorPoint);
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    f.ProcessMouseDown(c.button, 0, x, y);
    QApplication::processEvents();
    PaintRecorder painted(&f);
    for (QWidget* w : f.findChildren<QWidget*>())
        w->installEventFilter(&painted);
    f.ProcessMouseMove(c.buttonState, x + 9, y - 5);
    EXPECT_TRUE(painted.Rects.empty()) << painted.Rects.size() << " paints during the move";
    PaintRecorder image(Image());
    QApplication::processEvents();
    EXPECT_FALSE(image.Rects.empty()) << "the move never reached the screen";
    f.ProcessMouseUp(c.button, 0, x + 9, y - 5);
}

INSTANTIATE_TEST_SUITE_P(Window, PointerMoves,
                         ::testing::Values(DragCase{"CursorDrag", TMouseButton::Left, ssLeft},
                                           DragCase{"ViewDrag", TMouseButton::Right, ssRight}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestoredWindowTest, AFullRedrawPaintsTheImageOnce) {
    // With the comfort section open its values change in the middle of the
    // drawing; showing them at once must not show a half-drawn picture.
    TMainForm& f = CreateShown();
    f.ButtonComfortClick();
    QApplication::processEvents();
    ASSERT_TRUE(f.PMVLabel->isVisible());
    PaintRecorder painted(Image());
    Chart.CursorPoint = FloatPoint(30.0f, 12.0f); // other comfort values
    Draw2D.Redraw(1);
    QApplication::processEvents();
    EXPECT_EQ(painted.Rects.size(), 1u);
    EXPECT_TRUE(Same(Screen(), Bitmap()));
}
