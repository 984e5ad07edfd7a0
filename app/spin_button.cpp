/*
 * Stacks two tool buttons and turns clicks on them, or the Up and Down keys, into calls of
 * OnUpClick and OnDownClick. Pressing a button first runs TakeFocus, so the keyboard has already
 * moved when the step is made. The widget itself paints only a frame, and only while it holds the
 * focus.
 */
#include "app/spin_button.h"

#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>

SpinButton::SpinButton(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    // Reached by Tab, but a click sends the keyboard to the edit instead.
    setFocusPolicy(Qt::TabFocus);
    for (QToolButton* b : {up_, down_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        connect(b, &QToolButton::pressed, this, [this] { TakeFocus(); });
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] {
        if (OnUpClick) OnUpClick();
    });
    connect(down_, &QToolButton::clicked, this, [this] {
        if (OnDownClick) OnDownClick();
    });
}

void SpinButton::TakeFocus() {
    // A control that is missing, disabled or hidden cannot take the keyboard, so this widget takes
    // it instead.
    if (FocusControl && FocusControl->isEnabled() && FocusControl->isVisible())
        FocusControl->setFocus(Qt::MouseFocusReason);
    else
        setFocus(Qt::MouseFocusReason);
}

void SpinButton::resizeEvent(QResizeEvent*) {
    // The halves share the height inside a one-pixel frame that shows the
    // keyboard focus; an odd pixel goes to the lower half.
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    // A widget height of 21 leaves 19 inside: 9 for the upper button and 10 for the lower.
    const int upper = inside.height() / 2;
    up_->setGeometry(inside.x(), inside.y(), inside.width(), upper);
    down_->setGeometry(inside.x(), inside.y() + upper, inside.width(), inside.height() - upper);
}

void SpinButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up) {
        if (OnUpClick) OnUpClick();
    } else if (event->key() == Qt::Key_Down) {
        if (OnDownClick) OnDownClick();
    } else {
        // Other keys go to the base class, which lets them pass on to the parent widget.
        QWidget::keyPressEvent(event);
    }
}

void SpinButton::paintEvent(QPaintEvent*) {
    if (!hasFocus()) return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::Highlight));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SpinButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void SpinButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}
