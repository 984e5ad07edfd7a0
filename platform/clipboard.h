#pragma once

#include <memory>
#include <string>

#include "platform/canvas.h"

class QPaintDevice;
class TImage;

// The desktop's clipboard and the stand-in for an enhanced metafile.
//
// A metafile here is an SVG document: the picture drawn in pixel
// coordinates (its view box is the surface's size) and sized on paper by a
// frame given in hundredths of a millimetre, as the desktop's metafile frame
// is. Programs that paste vector pictures take it as image/svg+xml; a PNG
// rendering of the same picture goes with it for those that take only
// bitmaps.

// A finished vector picture.
struct TMetafile {
    std::string Svg; // the document, UTF-8
    int Width = 0;   // its coordinates: pixels of the surface it was drawn for
    int Height = 0;
};

// Records one vector picture in memory. Bind Device() to a canvas, draw, end
// the canvas's painting (detach it), then Close().
class TMetafileRecorder {
  public:
    // frame: left, top, right, bottom in hundredths of a millimetre; width
    // and height: the picture's coordinates in pixels; description: the
    // picture's title (Windows-1252). Null when no picture can be made
    // (a size below one pixel or an empty frame).
    static std::unique_ptr<TMetafileRecorder> Create(const TRect& frame, int width, int height,
                                                     const char* description);
    ~TMetafileRecorder();
    TMetafileRecorder(const TMetafileRecorder&) = delete;
    TMetafileRecorder& operator=(const TMetafileRecorder&) = delete;

    // The device to draw on; null after Close. A canvas bound to it must end
    // its painting before Close and must not end it earlier: the picture is
    // one painting from the first drawing to the end.
    QPaintDevice* Device();
    // The picture; null when nothing usable was recorded.
    std::unique_ptr<TMetafile> Close();

  private:
    TMetafileRecorder();
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Each puts its picture on the clipboard in place of what was there and
// returns true; false, with the clipboard untouched, when the clipboard
// cannot be opened. A metafile handed over belongs to the clipboard.
bool ClipboardSetBitmap(TImage& image);
bool ClipboardSetMetafile(std::unique_ptr<TMetafile> picture);

// Tests: a clipboard that cannot be opened, as when another program holds it.
void SetClipboardUnavailableForTest(bool unavailable);
