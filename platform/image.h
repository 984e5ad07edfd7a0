#pragma once

#include <functional>
#include <memory>

#include "platform/canvas.h"

class QImage;
class QRegion;
class QWidget;

enum class TMouseButton { Left, Right, Middle };

// Shift state at a mouse event, as bits.
constexpr int ssShift = 1;
constexpr int ssCtrl = 2;
constexpr int ssAlt = 4;
constexpr int ssLeft = 8;
constexpr int ssRight = 16;
constexpr int ssMiddle = 32;

// An image control: a widget that owns a bitmap and hands out its canvas.
// The bitmap keeps the size it was given; the widget shows it at its top left
// and repaints itself (queued) whenever its canvas was drawn on.
class TImage {
  public:
    explicit TImage(QWidget* parent = nullptr);
    ~TImage();
    TImage(const TImage&) = delete;
    TImage& operator=(const TImage&) = delete;

    QWidget* Widget() const;

    int ClientWidth() const;
    int ClientHeight() const;

    // The canvas over the bitmap; asking for it gives the image a bitmap.
    TCanvas* Canvas();
    QImage* Bitmap();
    int BitmapWidth() const;
    int BitmapHeight() const;
    void SetBitmapWidth(int w); // keeps the picture at the top left, new area white
    void SetBitmapHeight(int h);
    void SetBitmapSize(int w, int h); // both at once: one new bitmap, not two

    // Repaints at once the part of the widget its canvas changed since the
    // last call (all of it when the canvas reported nothing).
    void Update();

    std::function<void(TMouseButton, int shift, int x, int y)> OnMouseDown;
    std::function<void(int shift, int x, int y)> OnMouseMove;
    std::function<void(TMouseButton, int shift, int x, int y)> OnMouseUp;
    std::function<void()> OnResize;

    // Called by the widget's paint: what it has now shown.
    void Painted(const QRegion& region);

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
