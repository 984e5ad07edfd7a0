// The image control's repaints: only what its canvas changed, the bitmap
// where it reaches and the window colour beyond it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QTest>
#include <QWidget>
#include <vector>

#include "platform/image.h"
#include "tests/support/paint_recorder.h"

namespace {

// An image of w x h on screen, its canvas drawn on at once.
struct ShownImage {
    ShownImage(int w, int h) {
        image.Widget()->resize(w, h);
        image.Canvas();
        image.Widget()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(image.Widget()));
        QApplication::processEvents();
    }
    TImage image;
};

} // namespace

TEST(Image, RepaintsOnlyWhatItsCanvasChanged) {
    ShownImage shown(200, 150);
    PaintRecorder painted(shown.image.Widget());
    TCanvas* c = shown.image.Canvas();
    c->Pen.Color = clBlack;
    c->MoveTo(10, 20);
    c->LineTo(40, 30); // the pixels (10, 20) to (39, 30)
    c->Brush.Color = clBlack;
    c->FillRect({100, 100, 110, 105});
    QApplication::processEvents();
    ASSERT_EQ(painted.Rects.size(), 1u);
    EXPECT_EQ(painted.Rects[0], QRect(QPoint(10, 20), QPoint(109, 104)));

    // Update repaints at once what changed since, and nothing else.
    painted.Rects.clear();
    c->MoveTo(150, 10);
    c->LineTo(150, 15);
    shown.image.Update();
    ASSERT_FALSE(painted.Rects.empty());
    EXPECT_EQ(painted.Rects[0], QRect(150, 10, 1, 5));
}

TEST(Image, PaintsTheWindowColourOnlyBeyondItsBitmap) {
    ShownImage shown(120, 80);
    shown.image.SetBitmapSize(70, 50);
    TCanvas* c = shown.image.Canvas();
    c->Brush.Color = RGB(200, 10, 10);
    c->FillRect({0, 0, 70, 50});
    shown.image.Widget()->update();
    QApplication::processEvents();
    const QImage screen = shown.image.Widget()->grab().toImage();
    const QRgb window = shown.image.Widget()->palette().window().color().rgb();
    EXPECT_EQ(screen.pixel(69, 49), qRgb(200, 10, 10));
    EXPECT_EQ(screen.pixel(70, 49), window);
    EXPECT_EQ(screen.pixel(69, 50), window);
    EXPECT_EQ(screen.pixel(119, 79), window);
}

TEST(Image, ResizingTheBitmapKeepsItsPictureAndWhitensTheRest) {
    TImage image;
    image.Widget()->resize(30, 20);
    TCanvas* c = image.Canvas();
    c->Brush.Color = RGB(1, 2, 3);
    c->FillRect({0, 0, 30, 20});
    image.SetBitmapSize(40, 10); // wider and lower in one step
    EXPECT_EQ(image.BitmapWidth(), 40);
    EXPECT_EQ(image.BitmapHeight(), 10);
    EXPECT_EQ(c->Pixel(29, 9), RGB(1, 2, 3));
    EXPECT_EQ(c->Pixel(30, 0), clWhite);
    image.SetBitmapSize(0, -5); // at least one pixel
    EXPECT_EQ(image.BitmapWidth(), 1);
    EXPECT_EQ(image.BitmapHeight(), 1);
    EXPECT_EQ(c->Pixel(0, 0), RGB(1, 2, 3));
}
