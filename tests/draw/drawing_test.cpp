/*
 * Checks the drawing surface in two ways: by the pixels it leaves on a small bitmap and by the
 * calls it makes on a canvas that records them. RasterSurface serves questions of colour, raster
 * operation and coverage, while RecordingCanvas gives exact end points, label texts and the text
 * settings in force at each call. Scale and Offset are mostly set by hand instead of being fitted,
 * so the expected pixels can be worked out from the numbers in each test.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "draw/draw2d.h"
#include "platform/image.h"

namespace {

// A black 200 x 100 bitmap under a surface that maps world (x, y) to the
// device point (x, 100 - y): Scale 1, no offset.
struct RasterSurface {
    // The bitmap is declared before the canvas that points to it, so it is built first and
    // destroyed last.
    QImage bitmap{200, 100, QImage::Format_RGB32};
    TCanvas canvas{&bitmap};
    Draw2DClass s;
    RasterSurface() {
        bitmap.fill(Qt::black);
        s.Canvas = &canvas;
        s.Width = 200;
        s.Height = 100;
        s.WorldMin = FloatPoint(0, 0);
        s.WorldMax = FloatPoint(200, 100);
        // Comes after the canvas is assigned, because the surface passes the pen on to its canvas.
        s.SetPen(clWhite, psSolid, 1);
    }
    bool Lit(int x, int y) const { return canvas.Pixel(x, y) != clBlack; }
    QImage Snapshot() {
        // Flushes first so that pending drawing is in the bitmap, then takes a deep copy that
        // later drawing cannot change.
        canvas.Flush();
        return bitmap.copy();
    }
};

struct Segment {
    int x0, y0, x1, y1;
};

struct Text {
    int x, y;
    std::string text;
    int align, bkMode;
};

// A canvas that keeps what is drawn on it instead of painting.
class RecordingCanvas : public TCanvas {
  public:
    std::vector<Segment> lines;
    std::vector<Text> texts;
    std::vector<TRect> inverted;

    // Only moves the recorded pen position. Each LineTo stores a segment from that position and
    // then advances it, so consecutive lines join up as on a real canvas.
    void MoveTo(int x, int y) override { at = TPoint{x, y}; }
    void LineTo(int x, int y) override {
        lines.push_back(Segment{at.x, at.y, x, y});
        at = TPoint{x, y};
    }
    void TextOut(int x, int y, const char* text) override {
        // Alignment and background mode are stored with each text because DrawAxes puts the old
        // settings back before it returns.
        texts.push_back(Text{x, y, text, GetTextAlign(), GetBkMode()});
    }
    void InvertRect(const TRect& r) override { inverted.push_back(r); }

  private:
    TPoint at;
};

TEST(Drawing, CrossIncludesItsEndPixels) {
    struct Case {
        int x, y;
        bool lit;
    };
    // With half-size 3 the arms run from 97 to 103 and from 47 to 53. The last point lies
    // diagonally beside the centre, off both arms, and must stay black.
    const Case cases[] = {
        {100, 50, true}, {97, 50, true},   {103, 50, true},  {100, 47, true},  {100, 53, true},
        {96, 50, false}, {104, 50, false}, {100, 46, false}, {100, 54, false}, {99, 49, false},
    };
    RasterSurface r;
    r.s.Cross(FloatPoint(100, 50), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(r.Lit(c.x, c.y), c.lit);
    }
}

TEST(Drawing, MarkerInvertsItsInsideAndDrawsItsOutline) {
    struct Case {
        const char* name;
        int invert;
        float size;
        int half;       // outline half-size in pixels
        bool insideLit; // the centre pixel
        bool outlineLit;
    };
    // An invert code of -1 inverts the inside alone, 0 draws the outline alone and 1 does both.
    // The sign of the size is ignored, and size 0 falls back to 3 pixels.
    const Case cases[] = {
        {"inside only", -1, 5, 5, true, false},        {"negative size", -1, -5, 5, true, false},
        {"size 0 is 3 pixels", -1, 0, 3, true, false}, {"outline only", 0, 5, 5, false, true},
        {"inside and outline", 1, 4, 4, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RasterSurface r;
        r.s.Marker(FloatPoint(50, 50), c.invert, c.size);
        EXPECT_EQ(r.Lit(50, 50), c.insideLit);
        // The inside reaches to one pixel short of the outline on each side.
        EXPECT_EQ(r.Lit(50 - c.half + 1, 50), c.insideLit);
        EXPECT_EQ(r.Lit(50 + c.half - 1, 50 + c.half - 1), c.insideLit);
        // Tests the middle of each side and two opposite corners of the square.
        for (int k : {-c.half, c.half}) {
            EXPECT_EQ(r.Lit(50 + k, 50), c.outlineLit);
            EXPECT_EQ(r.Lit(50, 50 + k), c.outlineLit);
            EXPECT_EQ(r.Lit(50 + k, 50 + k), c.outlineLit);
        }
        EXPECT_FALSE(r.Lit(50 - c.half - 1, 50));
        EXPECT_FALSE(r.Lit(50, 50 + c.half + 1));
    }
}

TEST(Drawing, DrawingTwiceInXorLeavesThePictureUnchanged) {
    RasterSurface r;
    // A pattern with changing colours, so that a pixel which is not restored exactly is unlikely
    // to match by accident.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            r.bitmap.setPixel(x, y, qRgb(x, y * 2, (x * y) & 0xFF));
    const QImage before = r.Snapshot();
    EXPECT_EQ(r.s.SetRasterOp(R2_XORPEN), R2_COPYPEN);
    r.s.SetPen(RGB(255, 255, 0), psSolid, 1);
    // The second pass applies the same XOR to the same pixels and cancels the first. The marker at
    // 120.7, 33.2 adds fractional coordinates, which must land on the same pixels both times.
    for (int pass = 0; pass < 2; ++pass) {
        r.s.Marker(FloatPoint(50, 50), 1, 5);
        r.s.Marker(FloatPoint(120.7f, 33.2f), 0, 12);
        r.s.Cross(FloatPoint(150, 60), 12);
    }
    const QImage after = r.Snapshot();
    EXPECT_TRUE(after == before);
    // A third, unpaired marker has to change the picture; this rules out that the equality above
    // held only because nothing was drawn.
    r.s.Marker(FloatPoint(50, 50), 1, 5);
    EXPECT_FALSE(r.Snapshot() == before);
}

TEST(Drawing, PenAndBrushChangesKeepXorAndBackgroundMode) {
    RasterSurface r;
    r.bitmap.fill(Qt::white);
    r.s.SetBackgroundMode(TRANSPARENT);
    EXPECT_EQ(r.s.SetRasterOp(R2_XORPEN), R2_COPYPEN);
    // Changes pen, brush and font colour several times in a row, since none of these may reset the
    // raster operation or the background mode set before.
    r.s.SetPen(RGB(255, 255, 0), psDot, 1);
    r.s.SetPen(RGB(255, 255, 0), psSolid, 2);
    r.s.SetBrush(RGB(0, 0, 255), bsSolid);
    r.s.SetBrush(RGB(0, 0, 255), bsClear);
    r.s.SetFontColor(clBlack);
    EXPECT_EQ(r.canvas.GetROP2(), R2_XORPEN);
    EXPECT_EQ(r.canvas.GetBkMode(), TRANSPARENT);
    EXPECT_EQ(r.canvas.Pen.Width, 2);
    r.s.SetPen(RGB(255, 255, 0), psSolid, 1);
    r.s.Line(FloatPoint(10, 50), FloatPoint(40, 50));
    EXPECT_EQ(r.canvas.Pixel(20, 50), RGB(0, 0, 255)); // white XOR yellow
    EXPECT_EQ(r.s.SetRasterOp(R2_COPYPEN), R2_XORPEN);
    // World y 60 is device row 100 - 60 = 40. In copy mode the pen's yellow replaces the white
    // instead of being combined with it.
    r.s.Line(FloatPoint(10, 60), FloatPoint(40, 60));
    EXPECT_EQ(r.canvas.Pixel(20, 40), RGB(255, 255, 0));
}

TEST(Drawing, SettersReturnThePreviousValue) {
    RasterSurface r;
    EXPECT_EQ(r.s.SetBackgroundMode(TRANSPARENT), OPAQUE);
    // The order of these calls matters, as each one is expected to return what the call before it
    // set.
    EXPECT_EQ(r.s.SetBackgroundMode(OPAQUE), TRANSPARENT);
    EXPECT_EQ(r.s.SetTextAlignment(TA_RIGHT), TA_LEFT | TA_TOP);
    EXPECT_EQ(r.s.SetTextAlignment(TA_LEFT), TA_RIGHT);
    // The first result is not looked at; this call only puts a known colour in place for the next
    // line.
    r.s.SetBackgroundColor(RGB(1, 2, 3));
    EXPECT_EQ(r.s.SetBackgroundColor(clWhite), RGB(1, 2, 3));
    Draw2DClass detached; // no canvas: nothing to set, nothing to draw
    EXPECT_EQ(detached.SetRasterOp(R2_XORPEN), 0);
    detached.Cross(FloatPoint(1, 1), 3);
    detached.DrawAxes(0, 0, clWhite, "%0.1f", "%0.1f");
}

TEST(Drawing, ClearFillsOnlyAnAttachedImageOnScreen) {
    struct Case {
        const char* name;
        bool attachImage;
        int metafile;
        bool filled;
    };
    const Case cases[] = {
        {"image on screen", true, 0, true},
        {"metafile being rendered", true, 1, false},
        {"no image", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TImage image;
        image.Widget()->resize(40, 30);
        QImage bare(40, 30, QImage::Format_RGB32);
        bare.fill(Qt::white);
        TCanvas bareCanvas(&bare);
        Draw2DClass s;
        if (c.attachImage) {
            s.Attach(image.Canvas(), &image);
            // Paints the image white beforehand, so a Clear that does nothing can be told from one
            // that fills.
            s.SetBrush(clWhite, bsSolid);
            s.Canvas->FillRect(TRect{0, 0, 40, 30});
        } else {
            s.Attach(&bareCanvas, nullptr);
        }
        // Set after the white fill and before Clear, which has to notice that a metafile is being
        // rendered even though an image is attached.
        s.OutputToMetafile = c.metafile;
        s.Clear(RGB(10, 20, 30));
        const TColor expected = c.filled ? RGB(10, 20, 30) : clWhite;
        EXPECT_EQ(s.Canvas->Pixel(0, 0), expected);
        // Together with the first pixel this covers opposite corners of the 40 x 30 picture, so a
        // fill that stops short is noticed.
        EXPECT_EQ(s.Canvas->Pixel(39, 29), expected);
        if (c.filled) {
            // Clear leaves its colour in the canvas's brush.
            EXPECT_EQ(s.Canvas->Brush.Color, RGB(10, 20, 30));
        }
    }
}

// Columns of row 50 that DrawAxes lights for vertical lines at Scale.x 10 and
// Offset.x 5, so that world value v lies at column (v - min) x 10 + 5.
std::set<int> VerticalGridColumns(float min, float max, float step) {
    RasterSurface r;
    r.s.WorldMin = FloatPoint(min, 0);
    r.s.WorldMax = FloatPoint(max, 9);
    r.s.Scale = FloatPoint(10, 10);
    r.s.Offset = FloatPoint(5, 5);
    r.s.SetGridStep(step, 5);
    // A flag of 1 turns an axis off, so no horizontal line can light the whole of row 50. Flag 4
    // leaves out the labels, whose pixels could also be counted as lines.
    r.s.DrawAxes(4 | 8, 1, clWhite, "%0.1f", "%0.1f");
    std::set<int> columns;
    for (int x = 0; x < 200; ++x)
        if (r.Lit(x, 50)) columns.insert(x);
    return columns;
}

TEST(Drawing, DrawAxesPutsLinesAtMultiplesOfTheStep) {
    struct Case {
        float min, max;
        std::set<int> columns;
    };
    // Worked for the second case: -7 / 5 truncates to -1, so the lines start at -5, which lies at
    // (-5 + 7) x 10 + 5 = 25. In the third case the maximum 10 lies at (10 + 5) x 10 + 5 = 155.
    const Case cases[] = {
        {3, 20, {5, 55, 105, 155}},   // 3, 8, 13, 18: a positive minimum starts the lines
        {-7, 12, {25, 75, 125, 175}}, // -5, 0, 5, 10: the multiple right of the minimum
        {-5, 10, {5, 55, 105, 155}},  // the maximum itself is drawn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << " to " << c.max);
        EXPECT_EQ(VerticalGridColumns(c.min, c.max, 5), c.columns);
    }
}

TEST(Drawing, DrawAxesSkipsAnAxisWhoseStepCannotAdvance) {
    struct Case {
        const char* name;
        float min, max, step;
    };
    // Stepping by any of these would never get past the maximum. In the last case floats near 8000
    // are about 0.0005 apart, so adding 0.000001 gives 8000 again and a plain loop would not end.
    const Case cases[] = {
        {"zero step", 3, 20, 0},
        {"negative step", 3, 20, -5},
        {"NaN step", 3, 20, std::numeric_limits<float>::quiet_NaN()},
        {"step below the float spacing", 8000, 8001, 1e-6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(VerticalGridColumns(c.min, c.max, c.step).empty());
    }
}

TEST(Drawing, DrawAxesDrawsHorizontalLinesToo) {
    RasterSurface r;
    r.s.WorldMin = FloatPoint(0, -7);
    r.s.WorldMax = FloatPoint(19, 2);
    r.s.Scale = FloatPoint(10, 10);
    r.s.Offset = FloatPoint(5, 5);
    r.s.SetGridStep(5, 5);
    // The same flags as for the vertical lines but with the axes exchanged, so only horizontal
    // lines can light column 100.
    r.s.DrawAxes(1, 4 | 8, clWhite, "%0.1f", "%0.1f");
    std::set<int> rows;
    for (int y = 0; y < 100; ++y)
        if (r.Lit(100, y)) rows.insert(y);
    // y = -5 and 0: device rows 100 - ((v + 7) x 10 + 5).
    EXPECT_EQ(rows, (std::set<int>{75, 25}));
}

TEST(Drawing, DrawAxesTurnsWhiteGreyAwayFromTheScreen) {
    struct Case {
        const char* name;
        bool attachImage;
        int metafile;
        TColor colour, expected;
    };
    const Case cases[] = {
        {"screen", true, 0, clWhite, clWhite},
        {"metafile", true, 1, clWhite, RGB(128, 128, 128)},
        {"no image", false, 0, clWhite, RGB(128, 128, 128)},
        {"other colours stay", false, 1, clYellow, clYellow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TImage image;
        image.Widget()->resize(200, 100);
        RasterSurface r;
        // Attaching replaces the bitmap canvas of the RasterSurface with the image's own; without
        // an image the drawing stays on the bitmap.
        if (c.attachImage) {
            r.s.Attach(image.Canvas(), &image);
            // Has to run before the metafile flag is set below, because Clear fills nothing while
            // that flag is on.
            r.s.Clear(clBlack);
        }
        r.s.OutputToMetafile = c.metafile;
        r.s.WorldMin = FloatPoint(0, 0);
        r.s.WorldMax = FloatPoint(19, 9);
        r.s.Scale = FloatPoint(10, 10);
        r.s.Offset = FloatPoint(5, 5);
        r.s.SetGridStep(5, 5);
        r.s.DrawAxes(4 | 8, 1, c.colour, "%0.1f", "%0.1f");
        // Column 55 belongs to the line at world x 5: 5 x 10 + 5.
        EXPECT_EQ(r.s.Canvas->Pixel(55, 50), c.expected);
    }
}

TEST(Drawing, DrawAxesLabelsAndRestoresTheTextSettings) {
    struct Case {
        std::uint8_t xFlags, yFlags;
        std::vector<std::string> labels;
    };
    // Without flag 2 the first label of an axis is left out, so the x labels begin at 8.0 and not
    // at 3.0. The trailing space in the y format shows which axis a label came from.
    const Case cases[] = {
        {0, 1, {"8.0", "13.0", "18.0"}},
        {2, 1, {"3.0", "8.0", "13.0", "18.0"}},
        {4, 1, {}},
        {1, 0, {"5.0 "}},
        {1, 2 | 16, {"0.0 ", "5.0 "}},
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        Draw2DClass s;
        s.Canvas = &canvas;
        s.Height = 100;
        s.WorldMin = FloatPoint(3, 0);
        s.WorldMax = FloatPoint(20, 9);
        s.Scale = FloatPoint(10, 10);
        s.Offset = FloatPoint(5, 5);
        s.SetGridStep(5, 5);
        // Both settings differ from those DrawAxes uses for its labels, so the checks at the end
        // of the loop can tell whether they were put back.
        canvas.SetBkMode(OPAQUE);
        canvas.SetTextAlign(TA_LEFT | TA_TOP);
        s.DrawAxes(c.xFlags, c.yFlags, clWhite, "%0.1f", "%0.1f ");
        std::vector<std::string> labels;
        for (const Text& t : canvas.texts) {
            labels.push_back(t.text);
            EXPECT_EQ(t.bkMode, TRANSPARENT);
            // x labels are centred 2 pixels under the line's lower end; y
            // labels end at the line's left end, their top 5 pixels above it.
            if (c.xFlags != 1) {
                EXPECT_EQ(t.align, TA_CENTER | TA_TOP);
                EXPECT_EQ(t.y, 100 - 5 + 2);
            } else {
                EXPECT_EQ(t.align, TA_RIGHT | TA_TOP);
                EXPECT_EQ(t.x, 5);
            }
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(canvas.GetBkMode(), OPAQUE);
        EXPECT_EQ(canvas.GetTextAlign(), TA_LEFT | TA_TOP);
    }
}

TEST(Drawing, DrawAxesLabelsAFirstLineJustBelowZeroAsZero) {
    // trunc(-3 / 5) x 5 is a negative zero; its label must read "0.0".
    RecordingCanvas canvas;
    Draw2DClass s;
    s.Canvas = &canvas;
    s.Height = 100;
    // The y minimum is itself a negative zero, so the y axis meets the sign problem without any
    // rounding. Printed directly with "%0.1f", such a value would read "-0.0".
    s.WorldMin = FloatPoint(-3, -0.0f);
    s.WorldMax = FloatPoint(9, 6);
    s.SetGridStep(5, 5);
    // Flag 2 keeps the first label of each axis, which is the one being tested.
    s.DrawAxes(2, 2, clWhite, "%0.1f", "%0.1f ");
    std::vector<std::string> labels;
    for (const Text& t : canvas.texts)
        labels.push_back(t.text);
    // The x labels are drawn before the y labels, and the vector keeps that order.
    EXPECT_EQ(labels, (std::vector<std::string>{"0.0", "5.0", "0.0 ", "5.0 "}));
}

TEST(Drawing, DrawAxesTicksAreShort) {
    RecordingCanvas canvas;
    Draw2DClass s;
    s.Canvas = &canvas;
    s.Height = 100;
    s.WorldMin = FloatPoint(0, 0);
    s.WorldMax = FloatPoint(15, 50);
    s.SetGridStep(5, 25);
    // Flag 16 asks for ticks in place of full lines, and flag 4 again leaves out the labels.
    s.DrawAxes(16 | 4, 16 | 4, clWhite, "%0.1f", "%0.1f");
    // The x ticks stand at 0, 5, 10 and 15 and the y ticks at 0, 25 and 50. Segments 0 to 3
    // therefore belong to x, and segment 4 is the first y tick.
    ASSERT_EQ(canvas.lines.size(), 4u + 3u);
    // x ticks rise 2 % of the window's height: 1 world unit, 1 pixel.
    EXPECT_EQ(canvas.lines[0].y0 - canvas.lines[0].y1, 1);
    // y ticks reach a fifteenth of the window's width to the left.
    EXPECT_EQ(canvas.lines[4].x1, -1);
    EXPECT_EQ(canvas.lines[4].x0, 0);
}

TEST(Drawing, ArrowHeadBarbsInWorldUnits) {
    struct Case {
        FloatPoint a, b;
        FloatPoint barb1, barb2;
    };
    // For a shaft of length 10 and MarkerSize 0.5, each barb ends 2 units back from the tip and
    // 0.5 to one side. The three directions show that the barbs turn with the shaft and keep their
    // order.
    const Case cases[] = {
        {{0, 0}, {10, 0}, {8, -0.5f}, {8, 0.5f}},
        {{0, 0}, {0, 10}, {0.5f, 8}, {-0.5f, 8}},
        {{10, 0}, {0, 0}, {2, 0.5f}, {2, -0.5f}},
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        Draw2DClass s;
        s.Canvas = &canvas;
        s.Height = 400;
        s.WorldMin = FloatPoint(-20, -20);
        // With the minimum at -20 this scale puts world 0 at device 200, well inside the positive
        // range, so truncation moves every coordinate the same way.
        s.Scale = FloatPoint(10, 10);
        s.MarkerSize = 0.5f;
        s.Arrow(c.a, c.b, 1);
        // One segment for the shaft, then one for each barb.
        ASSERT_EQ(canvas.lines.size(), 3u);
        FloatPoint d;
        // WorldToDevice writes into its first argument. The lambda returns a copy, so head keeps
        // its value when later calls reuse d.
        auto device = [&](FloatPoint p) {
            s.WorldToDevice(d, p);
            return d;
        };
        const FloatPoint head = device(c.b);
        for (int i : {1, 2}) {
            const Segment& l = canvas.lines[i];
            // Both barbs start exactly at the tip, truncated to whole pixels as the surface does
            // when it draws.
            EXPECT_EQ(l.x0, static_cast<int>(head.x));
            EXPECT_EQ(l.y0, static_cast<int>(head.y));
            const FloatPoint want = device(i == 1 ? c.barb1 : c.barb2);
            // The barb ends are truncated and carry rounding from the direction arithmetic, so up
            // to one pixel of difference is allowed.
            EXPECT_NEAR(l.x1, want.x, 1.0);
            EXPECT_NEAR(l.y1, want.y, 1.0);
        }
        // The current position ends at the tip of the second barb, not at the arrow's head, and is
        // kept in unrounded device coordinates.
        EXPECT_NEAR(s.CurrentPos.x, device(c.barb2).x, 1e-3);
        EXPECT_NEAR(s.CurrentPos.y, device(c.barb2).y, 1e-3);
    }
}

TEST(Drawing, TextAtPlacesTextByItsCodes) {
    struct Case {
        int h, v;
        int x, y;
    };
    // The point lies at (100, 50); the text measures 40 x 12.
    const Case cases[] = {
        {6, 8, 80, 38},  {2, 6, 60, 44}, {0, 0, 100, 53},
        {1, 1, 100, 50}, {6, 6, 80, 44}, {2, 8, 60, 38},
    };
    // Fixes the measured text size, so the expected positions do not depend on the fonts
    // installed.
    OverrideTextMetricsForTest(40, 12);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "codes " << c.h << ", " << c.v);
        RecordingCanvas canvas;
        Draw2DClass s;
        s.Canvas = &canvas;
        s.Height = 100;
        s.TextAt(FloatPoint(100, 50), "Label", c.h, c.v);
        ASSERT_EQ(canvas.texts.size(), 1u);
        EXPECT_EQ(canvas.texts[0].x, c.x);
        EXPECT_EQ(canvas.texts[0].y, c.y);
        EXPECT_EQ(canvas.texts[0].text, "Label");
    }
    // The override is not tied to this test's objects and would otherwise outlast them.
    OverrideTextMetricsForTest(0, 0);
}

TEST(Drawing, DeviceCoordinatesTruncateTowardZero) {
    RecordingCanvas canvas;
    Draw2DClass s;
    s.Canvas = &canvas;
    // Rounding down would give -3 for -2.7; truncation gives -2, and likewise turns -0.5 into 0.
    s.MoveToDevice(-2.7f, 3.9f);
    s.LineToDevice(5.99f, -0.5f);
    s.LineToDevice(1e20f, -1e20f); // far outside: saturates instead of wrapping
    // The move records no segment, so only the two lines count.
    ASSERT_EQ(canvas.lines.size(), 2u);
    EXPECT_EQ(canvas.lines[0].x0, -2);
    EXPECT_EQ(canvas.lines[0].y0, 3);
    EXPECT_EQ(canvas.lines[0].x1, 5);
    EXPECT_EQ(canvas.lines[0].y1, 0);
    // Converting a float beyond the range of int is undefined in C++, so these limits can be
    // relied on only if the value is bounded before the cast.
    EXPECT_EQ(canvas.lines[1].x1, std::numeric_limits<int>::max());
    EXPECT_EQ(canvas.lines[1].y1, std::numeric_limits<int>::min());
}

} // namespace
