#include "platform/image.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/keys.h"
#include "platform/raster.h"

namespace {

int ShiftOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
    int s = ShiftStateFromQt(mods.toInt());
    if (buttons & Qt::LeftButton) s |= ssLeft;
    if (buttons & Qt::RightButton) s |= ssRight;
    if (buttons & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

bool ButtonOf(Qt::MouseButton b, TMouseButton& out) {
    switch (b) {
    case Qt::LeftButton:
        out = TMouseButton::Left;
        return true;
    case Qt::RightButton:
        out = TMouseButton::Right;
        return true;
    case Qt::MiddleButton:
        out = TMouseButton::Middle;
        return true;
    default:
        return false;
    }
}

raster::Surface SurfaceOf(QImage& img) {
    return raster::Surface{reinterpret_cast<std::uint32_t*>(img.bits()), img.bytesPerLine() / 4,
                           img.width(), img.height()};
}

// Read only: a bitmap shared with a copy someone keeps is not copied for it.
raster::Surface SourceOf(const QImage& img) {
    return raster::Surface{
        const_cast<std::uint32_t*>(reinterpret_cast<const std::uint32_t*>(img.constBits())),
        img.bytesPerLine() / 4, img.width(), img.height()};
}

// The window's buffer behind a painter on a widget, when the bitmap's pixels
// can be copied into it as they are: 32-bit opaque pixels, no scaling. Qt's
// own image drawing copies the same pixels, only slower.
QImage* DirectTarget(QPainter& p) {
    QPaintEngine* engine = p.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format f = image->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 &&
        f != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) ||
        t.dy() != std::floor(t.dy()) || image->devicePixelRatio() != 1.0)
        return nullptr;
    return image;
}

} // namespace

class ImageWidget : public QWidget {
  public:
    ImageWidget(TImage* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
    }
    void Detach() { owner_ = nullptr; }

  protected:
    void paintEvent(QPaintEvent* e) override {
        if (!owner_) return;
        owner_->Canvas()->Flush();
        owner_->Painted(e->region());
        // Only what was asked for is painted: the bitmap where it reaches,
        // the window colour beyond it.
        QImage* img = owner_->Bitmap();
        const QRegion& region = e->region();
        QPainter p(this);
        QImage* screen = DirectTarget(p);
        const QPoint at(static_cast<int>(p.deviceTransform().dx()),
                        static_cast<int>(p.deviceTransform().dy()));
        for (const QRect& r : region) {
            const QRect in = r & img->rect();
            if (in.isEmpty()) continue;
            if (screen)
                raster::Copy(SourceOf(*img),
                             TRect{in.left(), in.top(), in.right() + 1, in.bottom() + 1},
                             SurfaceOf(*screen), TPoint{in.left() + at.x(), in.top() + at.y()});
            else
                p.drawImage(in.topLeft(), *img, in);
        }
        for (const QRect& r : region.subtracted(img->rect()))
            p.fillRect(r, palette().window());
    }
    void mousePressEvent(QMouseEvent* e) override {
        TMouseButton b;
        if (owner_ && owner_->OnMouseDown && ButtonOf(e->button(), b))
            owner_->OnMouseDown(b, ShiftOf(e->modifiers(), e->buttons()),
                                e->position().toPoint().x(), e->position().toPoint().y());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (owner_ && owner_->OnMouseMove)
            owner_->OnMouseMove(ShiftOf(e->modifiers(), e->buttons()), e->position().toPoint().x(),
                                e->position().toPoint().y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        TMouseButton b;
        if (owner_ && owner_->OnMouseUp && ButtonOf(e->button(), b))
            owner_->OnMouseUp(b, ShiftOf(e->modifiers(), e->buttons()), e->position().toPoint().x(),
                              e->position().toPoint().y());
    }
    void resizeEvent(QResizeEvent*) override {
        if (owner_ && owner_->OnResize) owner_->OnResize();
    }

  private:
    TImage* owner_;
};

struct TImage::Impl {
    QPointer<ImageWidget> widget;
    QImage bitmap;
    TCanvas canvas;
    bool hasBitmap = false;
    // Since the last Update: whether the canvas reported a change, and what
    // of its changes no paint has shown yet.
    bool drawnSinceUpdate = false;
    TRect unpainted;
};

TImage::TImage(QWidget* parent) : d(std::make_unique<Impl>()) {
    d->widget = new ImageWidget(this, parent);
    // As the desktop's image control does, the widget repaints itself after
    // its picture was drawn on: only the part that changed, and queued, so
    // that a burst of drawing costs one repaint.
    QPointer<ImageWidget> w = d->widget;
    Impl* impl = d.get();
    d->canvas.OnChange = [w, impl](const TRect& r) {
        impl->drawnSinceUpdate = true;
        impl->unpainted = raster::Union(impl->unpainted, r);
        if (w) w->update(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
    };
}

TImage::~TImage() {
    d->canvas.SetTarget(static_cast<QImage*>(nullptr));
    if (d->widget) {
        d->widget->Detach();
        delete d->widget.data();
    }
}

QWidget* TImage::Widget() const {
    return d->widget.data();
}
int TImage::ClientWidth() const {
    return d->widget ? d->widget->width() : 0;
}
int TImage::ClientHeight() const {
    return d->widget ? d->widget->height() : 0;
}

TCanvas* TImage::Canvas() {
    if (!d->hasBitmap) {
        // Asking for the canvas gives the image a bitmap, as large as the
        // control at that moment (at least one pixel).
        d->bitmap =
            QImage(std::max(1, ClientWidth()), std::max(1, ClientHeight()), QImage::Format_RGB32);
        d->bitmap.fill(Qt::white);
        d->canvas.SetTarget(&d->bitmap);
        d->hasBitmap = true;
    }
    return &d->canvas;
}

QImage* TImage::Bitmap() {
    Canvas();
    return &d->bitmap;
}

int TImage::BitmapWidth() const {
    return d->hasBitmap ? d->bitmap.width() : 0;
}
int TImage::BitmapHeight() const {
    return d->hasBitmap ? d->bitmap.height() : 0;
}

void TImage::SetBitmapSize(int w, int h) {
    Canvas();
    w = std::max(1, w);
    h = std::max(1, h);
    QImage& img = d->bitmap;
    if (img.width() == w && img.height() == h) return;
    d->canvas.Flush();
    // The old picture is let go before the new one is filled, so that a
    // large bitmap is not held twice for longer than the copy takes.
    QImage next(w, h, QImage::Format_RGB32);
    const int keepW = std::min(w, img.width());
    const int keepH = std::min(h, img.height());
    for (int y = 0; y < keepH; ++y) {
        auto* to = reinterpret_cast<quint32*>(next.scanLine(y));
        std::memcpy(to, img.constScanLine(y), std::size_t(keepW) * 4);
        std::fill(to + keepW, to + w, 0xFFFFFFFFu);
    }
    img = QImage();
    for (int y = keepH; y < h; ++y) {
        auto* to = reinterpret_cast<quint32*>(next.scanLine(y));
        std::fill(to, to + w, 0xFFFFFFFFu);
    }
    img = std::move(next);
    d->canvas.SetTarget(&img);
}

void TImage::SetBitmapWidth(int w) {
    Canvas();
    SetBitmapSize(w, d->bitmap.height());
}

void TImage::SetBitmapHeight(int h) {
    Canvas();
    SetBitmapSize(d->bitmap.width(), h);
}

void TImage::Update() {
    if (!d->widget) return;
    // What the canvas changed and no paint has shown yet; when it reported
    // nothing at all (the bitmap may have been changed behind it), all of
    // the widget.
    const bool drawn = std::exchange(d->drawnSinceUpdate, false);
    const TRect r = std::exchange(d->unpainted, TRect{});
    d->canvas.Flush();
    if (!drawn)
        d->widget->repaint();
    else if (!raster::IsEmpty(r))
        d->widget->repaint(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
}

void TImage::Painted(const QRegion& region) {
    const TRect& r = d->unpainted;
    if (region.contains(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top)))
        d->unpainted = TRect{};
}
