#include "platform/image.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {

int ShiftOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
    int s = 0;
    if (mods & Qt::ShiftModifier) s |= ssShift;
    if (mods & Qt::ControlModifier) s |= ssCtrl;
    if (mods & Qt::AltModifier) s |= ssAlt;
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

} // namespace

class ImageWidget : public QWidget {
  public:
    ImageWidget(TImage* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
    }
    void Detach() { owner_ = nullptr; }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!owner_) return;
        owner_->Canvas()->Flush();
        QPainter p(this);
        const QImage* img = owner_->Bitmap();
        p.fillRect(rect(), palette().window());
        if (img) p.drawImage(0, 0, *img);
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
};

TImage::TImage(QWidget* parent) : d(std::make_unique<Impl>()) {
    d->widget = new ImageWidget(this, parent);
    // As the desktop's image control does, the widget repaints itself after
    // its picture was drawn on; the repaint is queued, so a burst of drawing
    // costs one.
    QPointer<ImageWidget> w = d->widget;
    d->canvas.OnChange = [w] {
        if (w) w->update();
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

static void Resize(QImage& img, TCanvas& canvas, int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    if (img.width() == w && img.height() == h) return;
    canvas.Flush();
    QImage next(w, h, QImage::Format_RGB32);
    next.fill(Qt::white);
    {
        QPainter p(&next);
        p.drawImage(0, 0, img);
    }
    img = std::move(next);
    canvas.SetTarget(&img);
}

void TImage::SetBitmapWidth(int w) {
    Canvas();
    Resize(d->bitmap, d->canvas, w, d->bitmap.height());
}

void TImage::SetBitmapHeight(int h) {
    Canvas();
    Resize(d->bitmap, d->canvas, d->bitmap.width(), h);
}

void TImage::Update() {
    if (!d->widget) return;
    d->canvas.Flush();
    d->widget->repaint();
}
