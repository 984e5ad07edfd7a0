// Copying the view to the clipboard: the screen's bitmap, or a vector
// picture that the surface draws afresh into a metafile recorder.

#include <cstdint>
#include <memory>

#include "draw/draw2d.h"
#include "platform/clipboard.h"
#include "platform/image.h"
#include "platform/keys.h"
#include "platform/services.h"

namespace {

int Failure(const char* text, const char* title) {
    ShowMessageBox(text, title, MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

} // namespace

TRect MetafileFrameOf(const TCanvas& canvas, int width, int height) {
    // 64 bits: a wide picture on a large display overflows 32.
    auto part = [](int pixels, int millimetres, int resolution) {
        if (resolution <= 0) return 0;
        return static_cast<int>(static_cast<std::int64_t>(pixels) * millimetres * 100 / resolution);
    };
    return TRect{0, 0, part(width, canvas.GetDeviceCaps(HORZSIZE), canvas.GetDeviceCaps(HORZRES)),
                 part(height, canvas.GetDeviceCaps(VERTSIZE), canvas.GetDeviceCaps(VERTRES))};
}

int Draw2DClass::CopyToClipboard(const TForm* owner, const char* title, int mode) {
    (void)owner; // the desktop's clipboard belongs to the application, not a window
    const bool metafile = mode == 0 ? IsKeyHeld(VK_CONTROL) : mode != 2;
    if (!metafile) {
        // A clipboard that cannot be opened takes nothing; saying the view
        // was copied would be untrue.
        if (Image && !ClipboardSetBitmap(*Image)) return 0;
        return 2;
    }

    if (!MetafileCanvas) MetafileCanvas = new TCanvas();
    TCanvas* const screenCanvas = Canvas;
    TImage* const screenImage = Image;
    const int screenWidth = Width;
    const int screenHeight = Height;

    const TRect frame =
        MetafileFrameOf(screenCanvas ? *screenCanvas : *MetafileCanvas, screenWidth, screenHeight);
    std::unique_ptr<TMetafileRecorder> recorder =
        TMetafileRecorder::Create(frame, screenWidth, screenHeight, title);
    if (!recorder) return Failure("ERROR: Could not create metafile.", title);

    // Each picture starts from a fresh device state, as a new device
    // context would; the font is a new canvas's, one point smaller than the
    // screen's.
    TCanvas& canvas = *MetafileCanvas;
    canvas.SetTarget(recorder->Device());
    canvas.SetROP2(R2_COPYPEN);
    canvas.SetBkMode(OPAQUE);
    canvas.SetBkColor(clWhite);
    canvas.SetTextAlign(TA_LEFT | TA_TOP);
    canvas.MoveTo(0, 0);
    canvas.Font = TFont{};
    canvas.Font.Size = (screenCanvas ? screenCanvas->Font.Size : TFont{}.Size) - 1;

    {
        // Back to the screen however the drawing ends, an exception included.
        struct ScreenState {
            Draw2DClass& surface;
            TCanvas* canvas;
            TImage* image;
            int width, height;
            ~ScreenState() {
                surface.MetafileCanvas->SetTarget(static_cast<QPaintDevice*>(nullptr));
                surface.Attach(canvas, image);
                surface.Canvas = canvas;
                surface.Width = width;
                surface.Height = height;
                surface.OutputToMetafile = 0;
            }
        } restore{*this, screenCanvas, screenImage, screenWidth, screenHeight};

        // The picture keeps the screen's pixel coordinates.
        Attach(MetafileCanvas, nullptr);
        OutputToMetafile = 1;
        Redraw(1);
    }

    std::unique_ptr<TMetafile> picture = recorder->Close();
    if (!picture) return Failure("ERROR: Could not create metafile.", title);
    // A clipboard that cannot be opened gets no message; the picture is dropped.
    if (!ClipboardSetMetafile(std::move(picture))) return 0;
    return 1;
}
