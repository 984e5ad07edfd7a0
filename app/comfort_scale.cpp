/*
 * Paints a horizontal gradient into a new pixmap, then lays three fixed-height captions over it.
 */
#include "app/comfort_scale.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

QPixmap ComfortScale(QSize size) {
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, size.width(), 0);
    g.setColorAt(0.0, QColor(40, 80, 230));
    g.setColorAt(0.5, QColor(250, 230, 40));
    g.setColorAt(1.0, QColor(225, 40, 30));
    // Covers every pixel, since a new QPixmap starts with uninitialised contents.
    p.fillRect(pm.rect(), g);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    // Equal insets on both sides keep the middle caption centred.
    const QRect r = pm.rect().adjusted(2, 0, -2, 0);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Cold"));
    // Dark, because white would fade into the yellow middle.
    p.setPen(QColor(60, 50, 0));
    p.drawText(r, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Neutral"));
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Hot"));
    return pm;
}
