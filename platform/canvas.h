#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/color.h"

class QImage;
class QPaintDevice;

struct TPoint {
    int x = 0;
    int y = 0;
};

// Right and bottom are exclusive, as on the original desktop platform.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// Pen and brush styles, numbered as the program stores them.
constexpr int psSolid = 0;
constexpr int psDash = 1;
constexpr int psDot = 2;
constexpr int psClear = 5;
constexpr int bsSolid = 0;
constexpr int bsClear = 1;

// Raster operations (the second operand is the pen).
constexpr int R2_BLACK = 1;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_COPYPEN = 13;
constexpr int R2_WHITE = 16;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Text alignment flags: one horizontal and one vertical value added together.
constexpr int TA_LEFT = 0;
constexpr int TA_RIGHT = 2;
constexpr int TA_CENTER = 6;
constexpr int TA_TOP = 0;
constexpr int TA_BOTTOM = 8;
constexpr int TA_BASELINE = 24;

// Device capabilities.
constexpr int HORZSIZE = 4; // millimetres
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8; // pixels
constexpr int VERTRES = 10;

struct TPen {
    TColor Color = clBlack;
    int Style = psSolid;
    int Width = 1;
};

struct TBrush {
    TColor Color = clWhite;
    int Style = bsSolid;
};

struct TFont {
    std::string Name = "MS Sans Serif";
    int Size = 8; // points, at 96 pixels per inch whatever the screen says
    bool Bold = false;
    bool Italic = false;
    TColor Color = clBlack;
};

// Widgets that ask for one of the desktop font names a TFont may hold get the
// installed font the canvas draws that name in.
void InstallFontSubstitutions();

// A drawing target with the device-context behaviour the program relies on:
// raster operations (copy and XOR), background mode and colour, text
// alignment, a current position, and lines that leave out their end pixel.
//
// The target is a raster image (every operation, pixel exact) or any other
// paint device such as an SVG generator (no XOR and no inversion there; the
// picture is drawn as in copy mode). Pen, Brush and Font are plain fields and
// are read at each drawing call, so they can be changed independently.
//
// The drawing operations are virtual so that tests can record a picture.
class TCanvas {
  public:
    TCanvas(); // no target: drawing does nothing, text is still measured
    explicit TCanvas(QImage* image);
    explicit TCanvas(QPaintDevice* device);
    virtual ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    void SetTarget(QImage* image); // not owned; nullptr detaches
    void SetTarget(QPaintDevice* device);
    bool HasTarget() const;
    bool IsRaster() const;

    // Ends any painting in progress; called before the target is shown,
    // copied, resized or detached. What was changed before it counts as
    // shown: the next drawing reports its change again.
    void Flush();
    // The bounds of everything drawn since the last Flush (on the target).
    TRect ChangedRect() const;

    TPen Pen;
    TBrush Brush;
    TFont Font;

    virtual void MoveTo(int x, int y);
    virtual void LineTo(int x, int y); // the end pixel is not drawn
    // Separate lines, line i from ends[2 i] up to, not including,
    // ends[2 i + 1]: the pixels and the pen position of a MoveTo and a LineTo
    // for each, in one call for short lines drawn by the thousand. On a
    // raster target, solid one-pixel lines are drawn directly; every other
    // line goes through MoveTo and LineTo.
    virtual void Lines(const TPoint* ends, int count);
    TPoint PenPos() const;
    virtual void TextOut(int x, int y, const char* text); // Windows-1252
    virtual void FillRect(const TRect& r);                // brush, honours XOR
    virtual void InvertRect(const TRect& r);

    int TextWidth(const char* text) const;
    int TextHeight(const char* text) const;

    int SetROP2(int rop);
    int GetROP2() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    TColor SetBkColor(TColor colour);
    TColor GetBkColor() const;
    int SetTextAlign(int flags);
    int GetTextAlign() const;

    int GetDeviceCaps(int index) const;
    // Fixes the four capabilities (mm and pixels) for tests; all 0 restores
    // the screen's values.
    static void OverrideDeviceCaps(int horzSizeMm, int vertSizeMm, int horzRes, int vertRes);

    // The colour of one pixel of a raster target (0 outside or without one).
    TColor Pixel(int x, int y) const;

    // Called when a drawing changes pixels outside what it has reported
    // since the last Flush, with the bounds of all of it: the image control
    // queues a repaint of just that, so whatever is drawn on its canvas shows.
    std::function<void(const TRect& changed)> OnChange;

  protected:
    void Changed(const TRect& r);

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
