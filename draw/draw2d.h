#pragma once

#include <cstdint>

#include "draw/geometry.h"
#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/widgets.h"

class TImage;

// The view commands of Draw2DClass::ViewCommand. The pans move the picture
// the way they name; 12 is no command.
namespace ViewCommands {
inline constexpr int ZoomIn = 10;
inline constexpr int ZoomOut = 11;
inline constexpr int PanLeft = 13;
inline constexpr int PanUp = 14;
inline constexpr int PanRight = 15;
inline constexpr int PanDown = 16;
inline constexpr int Fit = -99; // back to the fitted view of the world window
} // namespace ViewCommands

// A word of flag bits. The drawing surface's MouseState uses flag 1 (the left
// button drags a chart item) and flag 2 (the right button drags the view).
class FlagWord {
  public:
    int Word = 0;

    constexpr FlagWord() = default;

    // on != 0 sets the mask's bits, on == 0 clears them; returns 1 when any
    // bit of the mask is set afterwards.
    int Change(int mask, int on);
    bool Test(int mask) const { return (Word & mask) != 0; }
    void Assign(int value) { Word = value; }
};

// The device side of the drawing surface: canvas, image, device size, margins
// and the state of a view drag. Device coordinates are pixels, x to the right,
// y downwards; they stay floats until they reach the canvas, where they are
// truncated toward zero.
class DrawingClass {
  public:
    int Width = 1; // device size in pixels (image client area after Attach)
    int Height = 1;
    float MarginTop = 0.0f; // in text heights of "W"
    float MarginBottom = 0.0f;
    float MarginRight = 0.0f; // in text widths of "W"
    float MarginLeft = 0.0f;
    TPoint LastMouse;          // pointer position of the previous view-drag step
    FlagWord MouseState;       // owned by the main window; the library never reads it
    int ViewMoved = 0;         // 1 once the current view drag has changed the view
    int OutputToMetafile = 0;  // 1 only while the view renders into a clipboard metafile
    TCanvas* Canvas = nullptr; // target of all drawing; not owned
    TImage* Image = nullptr;   // control whose bitmap is the surface; none for the metafile

    constexpr DrawingClass() = default;

    // A non-null canvas replaces Canvas; the image (null allowed) replaces
    // Image, and a non-null image sizes its bitmap and the device to its
    // client area.
    void Attach(TCanvas* canvas, TImage* image);
    int IsOutputToMetafile() const { return OutputToMetafile; }
    void UpdateImage(); // repaints the attached image now

    // Text measures in pixels of the canvas font; 8 high and 5 wide without a canvas.
    float TextHeightOf(const char* text) const;
    float TextWidthOf(const char* text) const;
    float FlipY(float v) const { return static_cast<float>(Height) - v; }
    void SetMargins(float left, float right, float top, float bottom);

    // Pen and brush changes keep the canvas's raster operation and background
    // mode, so XOR drawing survives them. Styles are the platform's numbers
    // (pen 0 solid, 2 dotted; brush 0 solid, 1 clear).
    void SetBrush(TColor colour, int style);
    void SetPen(TColor colour, int style, int width);
    void SetFontColor(TColor colour);
    // Fills the attached image with the colour; nothing while the metafile is
    // rendered or without an image. The brush keeps the colour.
    void Clear(TColor colour);
    // Each returns the previous value (0 without a canvas).
    int SetBackgroundMode(int mode);
    int SetTextAlignment(int flags);
    int SetRasterOp(int rop); // 7 XOR pen, 13 copy pen
    TColor SetBackgroundColor(TColor colour);

    void MoveToDevice(float x, float y);
    void LineToDevice(float x, float y); // the end pixel is not drawn
    void TextOutAt(float x, float y, const char* text);
};

class Draw2DClass;

// The application's picture: clear the surface, let the chart draw itself,
// refresh the image unless the metafile is being rendered.
using RedrawFunction = void (*)(Draw2DClass& surface, int what);

// The world window mapped onto the device with margins, snapping, zoom and pan,
// and the drawing operations in world coordinates. World y points upwards.
//
// Redraw is bound by the application: it stores its picture function in
// RedrawHandler, and Redraw calls it for the surface. Without a handler Redraw
// draws nothing. The operations below are virtual as the surface's table of
// operations has them; nothing overrides them, the handler is the one binding.
//
// The constructor is constexpr so that the global Draw2D is initialised
// before any other global of the program, whatever the link order.
class Draw2DClass : public DrawingClass {
  public:
    FloatPoint CurrentPos;                 // device position of the last MoveToWorld/LineToWorld
    TCanvas* MetafileCanvas = nullptr;     // made at the first metafile copy, kept for the run
    FloatPoint SnapStep{1.0f, 1.0f};       // per-axis rounding of DeviceToWorld
    FloatPoint GridStep{1000.0f, 1000.0f}; // per-axis spacing of DrawAxes lines
    FloatPoint WorldMax{8000.0f, 8000.0f}; // upper-right corner of the world window
    FloatPoint WorldMin;                   // lower-left corner of the world window
    FloatPoint Offset;            // device position of WorldMin: x from the left, y from the bottom
    FloatPoint Scale{1.0f, 1.0f}; // pixels per world unit, always positive
    float FillFraction = 0.95f;   // share of the free device area that Fit fills
    float MarkerSize = 4.0f;      // world length unit of arrow heads
    RedrawFunction RedrawHandler = nullptr;

    constexpr Draw2DClass() = default;

    // Virtual operations, in this order.
    // Maps a virtual-key code to a view command; redraws and returns 1 when
    // the key is a view key, else returns 0.
    virtual int ViewKeyDown(int key, int fine);
    // Draws the whole picture onto the current Canvas. Every caller passes 1.
    virtual void Redraw(int what);

    // World window and mapping.
    int Fit(float fill, int w, int h); // always 1
    void WorldToDevice(FloatPoint& out, FloatPoint p) const;
    void DeviceToWorld(FloatPoint& out, int x, int y) const; // snapped to SnapStep
    void SnapPoint(FloatPoint& p) const;                     // halves away from zero
    void SetGridStep(float x, float y);
    void SetSnapStep(float x, float y);
    void SetXRange(float a, float b); // either order; an equal pair is refused
    void SetYRange(float a, float b);

    // View zoom and pan; none of them redraws.
    // cmd one of ViewCommands (zoom in, zoom out, pan, fit);
    // fine selects steps of 1 % instead of 10 %. 1 when cmd is known.
    int ViewCommand(int cmd, int fine);
    void ZoomBy(float f); // about the device centre
    // One step of a right-button view drag (moving 0 at the press, 1 at each
    // move; Shift held zooms). 1 when the view is to be shown again.
    int MouseDrag(int x, int y, int moving);

    // Drawing in world coordinates.
    void MoveToWorld(FloatPoint p);
    void LineToWorld(FloatPoint p);
    void Line(FloatPoint a, FloatPoint b);
    void Cross(FloatPoint p, float half); // arms of half pixels, end pixels included
    // The same crosses at each of count points, in their order, handed to
    // the canvas together: the climate display draws one for every hour.
    void Crosses(const FloatPoint* points, int count, float half);
    // Square of half-size size pixels (3 when 0); invert != 0 inverts its
    // inside, invert < 0 draws no outline.
    void Marker(FloatPoint p, int invert, float size);
    void Arrow(FloatPoint a, FloatPoint b, float head); // head in MarkerSize units
    // h: 2 text ends at the point, 6 centred, else starts there;
    // v: 0 top a quarter height below, 6 centred, 8 above, else top at the point.
    void TextAt(FloatPoint p, const char* text, int h, int v);
    // Grid lines at every GridStep; flag bits per axis: 1 nothing, 2 label the
    // first line, 4 no labels, 8 solid, 16 short ticks. Labels are printf
    // formats applied to the value as a double.
    void DrawAxes(std::uint8_t xFlags, std::uint8_t yFlags, TColor colour, const char* xFormat,
                  const char* yFormat);

    // Clipboard copy (clipboard_copy.cpp). Mode 0: the bitmap, or the
    // metafile while Ctrl is held; 2: the bitmap; any other mode: the
    // metafile, which the surface draws afresh through Redraw with
    // OutputToMetafile set. The title captions the error messages and names
    // the picture; owner is the window copying. Returns 2 for the bitmap, 1
    // for the metafile, 0 when nothing was copied. The surface is in its
    // screen state again afterwards, whatever happened.
    int CopyToClipboard(const TForm* owner, const char* title, int mode);
};

// The chart's drawing surface, constant-initialised with the defaults above.
extern Draw2DClass Draw2D;

// The metafile's frame for a picture of width x height pixels, in
// hundredths of a millimetre from the display's size in millimetres and
// pixels as the canvas reports them: products first, the division truncating.
TRect MetafileFrameOf(const TCanvas& canvas, int width, int height);

// Tests: fixes the text measures of every attached canvas (pixels); 0, 0
// returns to the canvas font's metrics. Without a canvas the fixed 8 and 5 hold.
void OverrideTextMetricsForTest(float width, float height);
