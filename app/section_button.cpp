/*
 * Paints a flat button entirely by itself: gradient face, edge lines, pressed frame, then the
 * caption twice, first as relief and then in its own colour. SetCaptionColor stores the colour and
 * schedules a repaint, and paintEvent derives the look from it together with the hover, pressed
 * and enabled states.
 */
#include "app/section_button.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionToolButton>

#include "platform/text.h"

namespace {
QColor ToQColor(TColor c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
} // namespace

SectionButton::SectionButton(const char* caption, const char* hint, QWidget* parent)
    : QToolButton(parent) {
    setText(FromWin1252(caption));
    setToolTip(FromWin1252(hint));
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    QFont f(QStringLiteral("Arial"), 9);
    f.setBold(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
}

void SectionButton::SetCaptionColor(TColor colour) {
    captionColor_ = colour;
    update();
}

void SectionButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    const bool hot = underMouse() && isEnabled();
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    face.setColorAt(0.0, hot ? QColor(182, 182, 182) : QColor(168, 168, 168));
    face.setColorAt(1.0, hot ? QColor(146, 146, 146) : QColor(132, 132, 132));
    p.fillRect(r, face);
    p.setPen(QColor(208, 208, 208));
    p.drawLine(r.topLeft(), r.topRight());
    p.setPen(QColor(88, 88, 88));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    if (isDown()) {
        p.setPen(QColor(96, 96, 96));
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so the
        // rectangle is shrunk to keep it inside the button.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }

    p.setFont(font());
    // Any colour other than white counts as open and gets the light relief.
    const bool open = captionColor_ != clWhite;
    const QRect text = r.adjusted(0, 0, 0, -1).translated(isDown() ? 1 : 0, isDown() ? 1 : 0);
    p.setPen(open ? QColor(232, 232, 232) : QColor(60, 60, 60));
    p.drawText(text.translated(1, 1), Qt::AlignCenter, this->text());
    QColor caption = ToQColor(captionColor_);
    if (!isEnabled()) caption.setAlpha(150);
    p.setPen(caption);
    p.drawText(text, Qt::AlignCenter, this->text());
}
