/*
 * Draws through TCanvas into small in-memory pictures and compares the pixels read back with
 * values worked out by hand or with a second picture drawn another way. A canvas draws into the
 * QImage whose address it was given, so tests that look at the image itself call Flush first. A
 * canvas without a target serves for measuring text and asking for screen sizes. The closing
 * TImage tests go one level up: they check how the control's bitmap follows its size, and count
 * the paint events its widget receives. Fonts and widgets need the application object to exist
 * before these tests run.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QSvgGenerator>
#include <QWidget>

#include "platform/canvas.h"
#include "platform/image.h"

namespace {

// Tests that name no fill colour expect untouched pixels to read RGB(10, 20, 30), and several use
// the 200 by 120 size for clipping, so changing these defaults changes their expected values.
QImage Blank(int w = 200, int h = 120, QRgb fill = qRgb(10, 20, 30)) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

// A busy background, so that an XOR drawing that fails to restore shows.
QImage Noise(int w = 200, int h = 120) {
    QImage img(w, h, QImage::Format_RGB32);
    // Each channel follows its own rule, so neighbours differ: at (10, 20) red is 70, green is 260
    // & 255 = 4 and blue is 200.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 7) & 255, (y * 13) & 255, (x * y) & 255));
    return img;
}

} // namespace

TEST(Canvas, HorizontalLineLeavesOutItsEndPixel) {
    QImage img = Blank();
    TCanvas c(&img);
    c.Pen.Color = clWhite;
    c.MoveTo(97, 50);
    c.LineTo(104, 50);
    c.Flush();
    // The scan begins two pixels before the line and ends two after it, so a line shifted or
    // lengthened by a pixel fails as well as a short one.
    for (int x = 95; x <= 106; ++x)
        EXPECT_EQ(c.Pixel(x, 50), (x >= 97 && x <= 103) ? clWhite : RGB(10, 20, 30)) << "x " << x;
    EXPECT_EQ(c.PenPos().x, 104);
}

// Straight lines in copy mode are written as runs; they keep the rule of
// every line: from the start pixel up to, not including, the end pixel,
// whichever way they run, and nothing outside the image.
TEST(Canvas, StraightLinesRunFromTheirStartUpToTheirEndEitherWay) {
    struct Case {
        TPoint from, to;
        int first, last; // the pixels drawn along the line, inclusive
    };
    // Backwards from 30 to 20 the start pixel 30 is drawn and the end pixel 20 is not, which gives
    // 21 to 30. A line from 190 to 260 stops at 199, the last column of a 200 pixel wide picture,
    // and one from 3 up to -9 stops at row 0.
    const Case cases[] = {
        {{20, 7}, {30, 7}, 20, 29},     {{30, 7}, {20, 7}, 21, 30}, {{7, 20}, {7, 30}, 20, 29},
        {{7, 30}, {7, 20}, 21, 30},     {{-5, 7}, {4, 7}, 0, 3},    {{190, 7}, {260, 7}, 190, 199},
        {{7, 100}, {7, 500}, 100, 119}, {{7, 3}, {7, -9}, 0, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << k.from.x << "," << k.from.y << " to " << k.to.x << "," << k.to.y);
        QImage img = Blank();
        TCanvas c(&img);
        c.Pen.Color = clWhite;
        c.MoveTo(k.from.x, k.from.y);
        c.LineTo(k.to.x, k.to.y);
        c.Flush();
        // A case is either horizontal or vertical, so it is enough to walk the one row or column
        // that it lies on, over the whole length of the picture.
        const bool across = k.from.y == k.to.y;
        const int length = across ? img.width() : img.height();
        for (int i = 0; i < length; ++i) {
            const TColor pixel = across ? c.Pixel(i, k.from.y) : c.Pixel(k.from.x, i);
            ASSERT_EQ(pixel, (i >= k.first && i <= k.last) ? clWhite : RGB(10, 20, 30)) << i;
        }
    }
    // Wholly outside: nothing, and no write beyond the bitmap.
    QImage img = Blank();
    TCanvas c(&img);
    c.Pen.Color = clWhite;
    // Row 500 lies below the 120 rows. Column -1 of a row is in memory the last pixel of the row
    // above, because rows of 200 four-byte pixels have no padding, so a missing check on x would
    // show in the comparison of the whole image.
    c.MoveTo(-10, 500);
    c.LineTo(300, 500);
    c.MoveTo(-1, -50);
    c.LineTo(-1, 500);
    c.Flush();
    EXPECT_TRUE(img == Blank());
}

// The canvas keeps the bitmap's pixels between lines; a bitmap replaced by a
// smaller one without a Flush is drawn on as it is now, within its bounds.
TEST(Canvas, ABitmapReplacedBetweenLinesIsDrawnWithinItsNewBounds) {
    QImage img = Blank(200, 120);
    TCanvas c(&img);
    c.Pen.Color = clWhite;
    c.MoveTo(0, 100);
    c.LineTo(199, 100);
    // The assignment swaps the pixels behind the same QImage object, so the canvas's pointer stays
    // valid while the size and memory it saw before do not. The next three lines all run past the
    // new 20 by 10 bounds.
    img = Blank(20, 10);
    c.MoveTo(0, 5);
    c.LineTo(199, 5);
    c.MoveTo(5, 0);
    c.LineTo(5, 119);
    c.MoveTo(0, 0);
    c.LineTo(150, 110);
    c.Flush();
    ASSERT_EQ(img.size(), QSize(20, 10));
    EXPECT_EQ(c.Pixel(19, 5), clWhite);
    EXPECT_EQ(c.Pixel(5, 9), clWhite);
    // The slanted line falls 110 rows in 150 columns, so at x = 1 it is at y = 0.73, which rounds
    // to row 1.
    EXPECT_EQ(c.Pixel(1, 1), clWhite);
    EXPECT_EQ(c.Pixel(0, 9), RGB(10, 20, 30));
}

// Lines in one call draw exactly what a MoveTo and a LineTo for each draw,
// in every pen and raster operation, and leave the pen where they do.
TEST(Canvas, LinesInOneCallMatchMoveToAndLineTo) {
    struct Case {
        const char* name;
        int style;
        int rop;
    };
    // Points are taken in pairs, so line i runs from ends[2 * i] to ends[2 * i + 1]. The first two
    // lines cross at (23, 30), where XOR must cancel; the third starts left of the picture, the
    // fifth leaves it on the right, and the last is slanted.
    const TPoint ends[] = {{20, 30},  {27, 30},  {23, 27}, {23, 34}, {-3, 5},  {12, 5},
                           {60, 100}, {60, 110}, {195, 2}, {230, 2}, {40, 40}, {90, 70}};
    // This counts lines, not points: twelve points make six lines.
    constexpr int count = 6;
    // The dotted case needs the dots to start afresh on each line, as they do after a MoveTo; a
    // phase carried over from the line before would make the two pictures differ.
    for (const Case c :
         {Case{"solid copy", psSolid, R2_COPYPEN}, Case{"solid xor", psSolid, R2_XORPEN},
          Case{"dotted copy", psDot, R2_COPYPEN}}) {
        SCOPED_TRACE(c.name);
        QImage one = Noise();
        QImage pairs = Noise();
        TCanvas a(&one);
        TCanvas b(&pairs);
        for (TCanvas* canvas : {&a, &b}) {
            canvas->Pen.Color = RGB(250, 40, 90);
            canvas->Pen.Style = c.style;
            canvas->SetROP2(c.rop);
        }
        a.Lines(ends, count);
        for (int i = 0; i < count; ++i) {
            b.MoveTo(ends[2 * i].x, ends[2 * i].y);
            b.LineTo(ends[2 * i + 1].x, ends[2 * i + 1].y);
        }
        a.Flush();
        b.Flush();
        EXPECT_TRUE(one == pairs);
        EXPECT_EQ(a.PenPos().x, b.PenPos().x);
        EXPECT_EQ(a.PenPos().y, b.PenPos().y);
    }
}

TEST(Canvas, ChainedXorLinesDoNotCancelTheirJoints) {
    QImage img = Blank();
    TCanvas c(&img);
    c.Pen.Color = clWhite;
    c.SetROP2(R2_XORPEN);
    // Each line leaves out its end pixel and the next one draws it as its start. Drawn by both,
    // the joint would be XORed twice and fall back to (10, 20, 30) instead of showing (245, 235,
    // 225).
    c.MoveTo(10, 10);
    c.LineTo(50, 10);
    c.LineTo(50, 40);
    c.LineTo(10, 40);
    c.Flush();
    EXPECT_EQ(c.Pixel(50, 10), RGB(255 ^ 10, 255 ^ 20, 255 ^ 30)); // the joint is drawn once
    EXPECT_EQ(c.Pixel(50, 40), RGB(255 ^ 10, 255 ^ 20, 255 ^ 30));
}

// The drawing is a plain function pointer, so the lambdas in the table may not capture anything.
// The name becomes part of the test's name and must be unique and made of letters, digits and
// underscores.
struct XorCase {
    const char* name;
    void (*draw)(TCanvas&);
};

// GoogleTest finds this overload by argument type and prints the name; without it, it would print
// the raw bytes of the struct.
void PrintTo(const XorCase& c, std::ostream* os) {
    *os << c.name;
}

class XorTwice : public ::testing::TestWithParam<XorCase> {};

TEST_P(XorTwice, RestoresEveryPixel) {
    QImage img = Noise();
    // copy() gives the reference its own pixels at once; plain assignment would share them with
    // img, the picture the canvas draws on.
    const QImage before = img.copy();
    TCanvas c(&img);
    c.SetROP2(R2_XORPEN);
    // With a transparent background the gaps between dots and the box around text are left alone,
    // so the drawing consists of the pen, brush or glyph pixels only.
    c.SetBkMode(TRANSPARENT);
    GetParam().draw(c);
    c.Flush();
    EXPECT_NE(img, before) << "the drawing must show";
    // The second pass must touch exactly the same pixels. The line cases therefore begin with a
    // MoveTo, which also restarts the dots, and each case sets its own colours again.
    GetParam().draw(c);
    c.Flush();
    EXPECT_EQ(img, before);
}

INSTANTIATE_TEST_SUITE_P(Canvas, XorTwice,
                         ::testing::Values(XorCase{"polyline",
                                                   [](TCanvas& c) {
                                                       c.Pen.Color = RGB(255, 255, 0);
                                                       c.MoveTo(5, 5);
                                                       c.LineTo(150, 90);
                                                       c.LineTo(30, 100);
                                                       // The outline closes on its first point, which this
                                                       // line leaves out as its end, so that corner too is
                                                       // drawn once in each pass.
                                                       c.LineTo(5, 5);
                                                   }},
                                           XorCase{"wide_line",
                                                   [](TCanvas& c) {
                                                       c.Pen.Color = RGB(0, 255, 255);
                                                       c.Pen.Width = 3;
                                                       c.MoveTo(20, 20);
                                                       c.LineTo(120, 70);
                                                   }},
                                           XorCase{"dotted",
                                                   [](TCanvas& c) {
                                                       c.Pen.Style = psDot;
                                                       c.Pen.Color = clWhite;
                                                       c.MoveTo(0, 60);
                                                       // The drop of one row keeps this from being an exact
                                                       // horizontal, so the dots are tested on a sloping
                                                       // line.
                                                       c.LineTo(199, 61);
                                                   }},
                                           XorCase{"text",
                                                   [](TCanvas& c) {
                                                       c.Font.Name = "Arial";
                                                       c.Font.Color = clWhite;
                                                       // The literal is split after \xB0 because a hex
                                                       // escape takes in every hex digit that follows, and
                                                       // the C would be read as part of it.
                                                       c.TextOut(10, 30,
                                                                 "Hygrodesk \xB0"
                                                                 "C m\xB3");
                                                   }},
                                           XorCase{"fill",
                                                   [](TCanvas& c) {
                                                       c.Brush.Color = RGB(200, 100, 50);
                                                       c.FillRect({30, 30, 90, 80});
                                                   }},
                                           XorCase{"invert",
                                                   [](TCanvas& c) {
                                                       c.InvertRect({40, 10, 70, 50});
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Canvas, CopyModeFillAndSetterResults) {
    QImage img = Blank();
    TCanvas c(&img);
    // The setters return the value they replace, so the first call on a new canvas reveals its
    // default. The second call also puts copy mode back, which the fills below depend on.
    EXPECT_EQ(c.SetROP2(R2_XORPEN), R2_COPYPEN);
    EXPECT_EQ(c.SetROP2(R2_COPYPEN), R2_XORPEN);
    EXPECT_EQ(c.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(c.SetTextAlign(TA_CENTER), TA_LEFT | TA_TOP);
    EXPECT_EQ(c.SetBkColor(clBlack), clWhite);
    c.Brush.Color = RGB(1, 2, 3);
    c.FillRect({0, 0, 10, 5});
    EXPECT_EQ(c.Pixel(9, 4), RGB(1, 2, 3));
    EXPECT_EQ(c.Pixel(10, 4), RGB(10, 20, 30)); // right and bottom are exclusive
    EXPECT_EQ(c.Pixel(9, 5), RGB(10, 20, 30));
    c.Brush.Style = bsClear;
    // Giving the brush a colour after bsClear does not make it solid again: the fill below draws
    // nothing and the pixel keeps (1, 2, 3).
    c.Brush.Color = RGB(9, 9, 9);
    c.FillRect({0, 0, 10, 5});
    EXPECT_EQ(c.Pixel(0, 0), RGB(1, 2, 3));
}

TEST(Canvas, SystemButtonColourIsResolvedWhenDrawn) {
    QImage img = Blank();
    TCanvas c(&img);
    c.Brush.Color = clBtnFace;
    c.FillRect({0, 0, 4, 4});
    EXPECT_EQ(c.Pixel(1, 1), ResolveColor(clBtnFace));
    // The brush holds a system colour's code, but the bitmap must hold a real colour, never the
    // code itself.
    EXPECT_FALSE(IsSystemColor(c.Pixel(1, 1)));
}

TEST(Canvas, TextAlignmentPlacesTheText) {
    QImage img = Blank(300, 100, qRgb(0, 0, 0));
    TCanvas c(&img);
    c.Font.Name = "Arial";
    c.Font.Color = clWhite;
    c.SetBkMode(TRANSPARENT);
    const int w = c.TextWidth("MMMM");
    ASSERT_GT(w, 10);
    // Finds the leftmost and rightmost columns that are not pure black, so faint edge pixels count
    // as ink. With no ink at all it leaves 1000 and -1, which fail both the right-aligned and the
    // centred check (their middle is 499.5, not 150).
    auto inkSpan = [&](int& minX, int& maxX) {
        minX = 1000;
        maxX = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (c.Pixel(x, y) != clBlack) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
    };
    int lo, hi;
    c.SetTextAlign(TA_RIGHT);
    c.TextOut(200, 20, "MMMM");
    c.Flush();
    inkSpan(lo, hi);
    EXPECT_LE(hi, 200);
    // A glyph may have a little empty space at its side, so the ink may end up to three pixels
    // short of the alignment point.
    EXPECT_GE(hi, 200 - 3);
    // Wipes the first text straight from the bitmap; otherwise the second span would cover both
    // texts.
    img.fill(Qt::black);
    c.SetTextAlign(TA_CENTER);
    c.TextOut(150, 20, "MMMM");
    c.Flush();
    inkSpan(lo, hi);
    EXPECT_NEAR((lo + hi) / 2.0, 150, 3);
}

TEST(Canvas, OpaqueTextFillsItsBox) {
    QImage img = Blank(100, 40, qRgb(0, 0, 0));
    TCanvas c(&img);
    c.Font.Name = "Arial";
    c.SetBkColor(RGB(0, 0, 255));
    // Relies on the defaults of a new canvas: opaque background and left, top alignment. That puts
    // the box's corner at exactly (10, 10), and column 9 must stay black.
    c.TextOut(10, 10, "ab");
    c.Flush();
    EXPECT_EQ(c.Pixel(10, 10), RGB(0, 0, 255));
    EXPECT_EQ(c.Pixel(9, 10), clBlack);
}

TEST(Canvas, FontsAreSizedAt96PixelsPerInch) {
    TCanvas c;
    c.Font.Name = "Arial";
    // 8 points at 96 pixels per inch are 8 * 96 / 72 = 10.67 pixels; the line height adds room
    // above and below the letters, hence the range from 11 to 15.
    c.Font.Size = 8;
    const int h8 = c.TextHeight("W");
    c.Font.Size = 16;
    const int h16 = c.TextHeight("W");
    EXPECT_GE(h8, 11);
    EXPECT_LE(h8, 15);
    EXPECT_NEAR(h16, 2 * h8, 3);
    // The desktop's default sans must not fall back to something wider.
    c.Font.Size = 8;
    const int arial = c.TextWidth("Psychrometric chart");
    c.Font.Name = "MS Sans Serif";
    EXPECT_EQ(c.TextWidth("Psychrometric chart"), arial);
}

// A widget asking for a desktop font name gets the installed font that the
// canvas draws that name in: the application object installs the canvas's
// names for the whole program.
TEST(Canvas, WidgetsGetTheFontTheCanvasDrawsADesktopNameIn) {
    const struct {
        const char* Name;
        const char* Installed;
    } rows[] = {
        {"Arial", "Liberation Sans"},          {"MS Sans Serif", "Liberation Sans"},
        {"Tahoma", "Liberation Sans"},         {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    };
    const char* text = "Psychrometric chart 25";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        QFont widgetFont(QString::fromLatin1(row.Name));
        // QFontInfo reports the font that was really matched, whereas QFont::family would only
        // return the name asked for. The Liberation fonts must be installed for this to pass.
        EXPECT_EQ(QFontInfo(widgetFont).family().toStdString(), row.Installed);
        TCanvas c;
        c.Font.Name = row.Name;
        c.Font.Size = 8;
        widgetFont.setPixelSize(11); // 8 points at 96 pixels per inch
        EXPECT_EQ(QFontMetrics(widgetFont).horizontalAdvance(QString::fromLatin1(text)),
                  c.TextWidth(text));
    }
}

TEST(Canvas, HeadlessDeviceCapsAreAFullHdScreenAt96PixelsPerInch) {
    TCanvas c;
    EXPECT_EQ(c.GetDeviceCaps(HORZRES), 1920);
    EXPECT_EQ(c.GetDeviceCaps(VERTRES), 1080);
    // 25.4 mm to the inch: 1920 pixels span 508 mm, 1080 span 285.75.
    EXPECT_EQ(c.GetDeviceCaps(HORZSIZE), 508);
    // The height is rounded to the nearest millimetre; cutting off the fraction would give 285.
    EXPECT_EQ(c.GetDeviceCaps(VERTSIZE), 286);
    // The override is static and so reaches canvases made in other tests as well; the call with
    // zeros below withdraws it and must stay. The second argument is the height in millimetres.
    TCanvas::OverrideDeviceCaps(320, 240, 1024, 768);
    EXPECT_EQ(c.GetDeviceCaps(VERTSIZE), 240);
    TCanvas::OverrideDeviceCaps(0, 0, 0, 0);
    EXPECT_EQ(c.GetDeviceCaps(VERTSIZE), 286);
}

TEST(Color, ColoursAreZeroBlueGreenRed) {
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x00563412u);
    EXPECT_EQ(GetRValue(0x00563412), 0x12);
    EXPECT_EQ(GetGValue(0x00563412), 0x34);
    EXPECT_EQ(GetBValue(0x00563412), 0x56);
    // Drawn in red, a pixel reads back as red, not as blue.
    QImage img = Blank(4, 4, qRgb(0, 0, 0));
    TCanvas c(&img);
    c.Brush.Color = 0x000000FF;
    c.FillRect({0, 0, 4, 4});
    c.Flush();
    // QRgb keeps red in the high colour byte, the reverse of TColor, so 0x0000FF must arrive as
    // 0xFF0000. The mask drops the alpha byte, which this format holds at 0xFF.
    EXPECT_EQ(img.pixel(1, 1) & 0xFFFFFF, 0xFF0000u);
}

TEST(Canvas, VectorTargetTakesLinesAndText) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(100, 100));
    {
        // The inner scope destroys the canvas before the buffer is read, because QSvgGenerator
        // writes its document out when painting on it ends.
        TCanvas c(&svg);
        EXPECT_FALSE(c.IsRaster());
        c.MoveTo(0, 0);
        c.LineTo(50, 50);
        c.TextOut(10, 10,
                  "25 \xB0"
                  "C");
        c.Flush();
    }
    const QByteArray out = buffer.data();
    EXPECT_TRUE(out.contains("<svg"));
    EXPECT_TRUE(out.contains(QString::fromUtf8("25 \u00B0C").toUtf8()));
}

TEST(Image, CanvasMatchesClientAreaAndResizeKeepsPicture) {
    TImage image;
    // The size is set before the first call of Canvas(), whose bitmap takes over the widget's 120
    // by 80.
    image.Widget()->resize(120, 80);
    TCanvas* c = image.Canvas();
    EXPECT_EQ(image.BitmapWidth(), 120);
    EXPECT_EQ(image.BitmapHeight(), 80);
    c->Brush.Color = RGB(5, 6, 7);
    c->FillRect({0, 0, 10, 10});
    image.SetBitmapWidth(200);
    image.SetBitmapHeight(150);
    EXPECT_EQ(image.BitmapWidth(), 200);
    EXPECT_EQ(image.BitmapHeight(), 150);
    // Resizing must keep the same canvas object, since callers hold on to its pointer. The pixel
    // at (190, 140) lies outside the old bitmap and shows that the added area is white.
    EXPECT_EQ(image.Canvas(), c);
    EXPECT_EQ(c->Pixel(5, 5), RGB(5, 6, 7));
    EXPECT_EQ(c->Pixel(190, 140), clWhite);
}

namespace {
struct PaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++Paints;
        // Returning false passes the event on, so the widget still paints while being counted.
        return false;
    }
};
} // namespace

TEST(Image, DrawingOnTheCanvasRepaintsTheWidget) {
    TImage image;
    image.Widget()->resize(60, 40);
    image.Widget()->show();
    // Lets the paint caused by showing the widget happen before the counter is installed, so that
    // only later repaints are counted.
    QCoreApplication::processEvents();
    PaintCounter counter;
    image.Widget()->installEventFilter(&counter);
    TCanvas* c = image.Canvas();
    c->MoveTo(0, 0);
    c->LineTo(30, 30);
    c->LineTo(50, 10);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.Paints, 1); // queued once for the whole burst
    c->FillRect({0, 0, 5, 5});
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.Paints, 2);
}

TEST(Image, UpdateRepaintsAtOnce) {
    TImage image;
    image.Widget()->resize(60, 40);
    image.Widget()->show();
    QCoreApplication::processEvents();
    PaintCounter counter;
    image.Widget()->installEventFilter(&counter);
    // Nothing has been drawn beforehand, and the widget must still be painted before the call
    // returns.
    image.Update(); // no event loop in between
    EXPECT_EQ(counter.Paints, 1);
}
