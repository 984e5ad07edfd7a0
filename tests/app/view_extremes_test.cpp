// Views far beyond anything the chart was made for: zoomed in by 200 clicks
// or by 1e30, ranges a million times wider or narrower than the default,
// a 2,000-pixel Shift drag in one step. Each must come back with a picture
// drawn (the cost of drawing is bounded by the bitmap, not by the
// coordinates; bench/app measures it), and the window must show it.

#include <ostream>

#include "tests/app/restored_window_fixture.h"

namespace {

// Pixels that are not the black background, in a rectangle of the image.
int InkIn(const QImage& image, const QRect& r) {
    int ink = 0;
    const QRect in = r & image.rect();
    for (int y = in.top(); y <= in.bottom(); ++y)
        for (int x = in.left(); x <= in.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0) ++ink;
    return ink;
}

struct Extreme {
    const char* name;
    const char* graph;         // stored ranges, or nullptr for the defaults
    void (*act)(TMainForm& f); // what the user does
    bool fullPicture;          // ends with the whole chart, or the drag's outline
};

std::ostream& operator<<(std::ostream& os, const Extreme& c) {
    return os << c.name;
}

void ShiftDrag(TMainForm& f, int dx) {
    QWidget* image = f.GraphCanvas->Widget();
    const QPoint from(image->width() / 2, image->height() / 2);
    SetHeldKeysForTest({VK_SHIFT});
    QTest::mousePress(image, Qt::RightButton, Qt::ShiftModifier, from);
    QTest::mouseMove(image, from + QPoint(dx, 0));
    QTest::mouseRelease(image, Qt::RightButton, Qt::ShiftModifier, from + QPoint(dx, 0));
    ClearHeldKeysForTest();
}

// A right-button drag of the view that is still held: the moves show the
// grid lines and the outline.
void ViewDragHeld(TMainForm& f) {
    QWidget* image = f.GraphCanvas->Widget();
    const QPoint from(image->width() / 2, image->height() / 2);
    QTest::mousePress(image, Qt::RightButton, Qt::NoModifier, from);
    for (int step = 1; step <= 3; ++step)
        QTest::mouseMove(image, from + QPoint(10 * step, 5 * step));
}

class ExtremeViews : public RestoredWindowTest, public ::testing::WithParamInterface<Extreme> {};

TEST_P(ExtremeViews, StillDrawAPicture) {
    const Extreme& c = GetParam();
    if (c.graph) Store("Graph", c.graph);
    TMainForm& f = CreateShown();
    c.act(f);
    if (c.fullPicture) Draw2D.Redraw(1);
    QApplication::processEvents();

    const QImage bitmap = Bitmap();
    const int w = bitmap.width(), h = bitmap.height();
    if (c.fullPicture) {
        // The title block stands at the top left whatever the view.
        EXPECT_GT(InkIn(bitmap, QRect(0, 0, std::min(w, 260), 40)), 50) << "no title";
    } else {
        EXPECT_GT(InkIn(bitmap, bitmap.rect()), 0) << "no grid or outline";
    }
    // Lines clipped to the window, not a picture flooded with them.
    EXPECT_LT(InkIn(bitmap, bitmap.rect()), w * h / 2);
    EXPECT_EQ(Screen(), bitmap.convertToFormat(QImage::Format_RGB32));
    Draw2D.MouseState.Assign(0);
}

INSTANTIATE_TEST_SUITE_P(
    Window, ExtremeViews,
    ::testing::Values(
        Extreme{"TwoHundredZoomInClicks", nullptr,
                [](TMainForm& f) {
                    for (int i = 0; i < 200; ++i)
                        f.ZoomInButtonClick();
                },
                true},
        Extreme{"ZoomedInBy1e30", nullptr, [](TMainForm&) { Draw2D.ZoomBy(1e30f); }, true},
        Extreme{"MoistureRangeOfAMillionthGram", "0.0 50.0 0.0 0.000001", [](TMainForm&) {}, true},
        Extreme{"ShiftDragOf2000PixelsIn", nullptr, [](TMainForm& f) { ShiftDrag(f, -2000); },
                true},
        Extreme{"ShiftDragOf2000PixelsOut", nullptr, [](TMainForm& f) { ShiftDrag(f, 2000); },
                true},
        Extreme{"ViewDragOverAMillionDegrees", "-1000000 50.0 0.0 35.0", ViewDragHeld, false},
        Extreme{"ViewDragOverTenMillionDegrees", "-10000000 50.0 0.0 35.0", ViewDragHeld, false},
        Extreme{"ReleasedViewDragOverTenMillionDegrees", "-10000000 50.0 0.0 35.0",
                [](TMainForm& f) {
                    ViewDragHeld(f);
                    QTest::mouseRelease(f.GraphCanvas->Widget(), Qt::RightButton, Qt::NoModifier,
                                        QPoint(f.GraphCanvas->Widget()->width() / 2 + 30,
                                               f.GraphCanvas->Widget()->height() / 2 + 15));
                },
                true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
