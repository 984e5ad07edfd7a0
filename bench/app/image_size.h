#pragma once

// Sizing the main window by its chart image, for the window benchmarks and
// the start-up probe (which links no benchmark or test library, so that its
// memory is the program's).

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QSize>
#include <QString>
#include <string>

#include "app/main_form.h"

// Why the window, as it is, cannot stand for the size asked for, or empty
// when it can. On a real screen the window system paints only what lies on
// the screen, so a window that reaches past it is refused as well; the
// offscreen platform paints every window whole.
inline std::string WindowRefusal(const TMainForm& form, int w, int h) {
    const QSize image(form.GraphCanvas->ClientWidth(), form.GraphCanvas->ClientHeight());
    if (image != QSize(w, h))
        return QStringLiteral("the chart image is %1 x %2, not %3 x %4")
            .arg(image.width())
            .arg(image.height())
            .arg(w)
            .arg(h)
            .toStdString();
    const QScreen* screen = form.screen();
    if (QGuiApplication::platformName() != QLatin1String("offscreen") && screen &&
        !screen->geometry().contains(form.frameGeometry())) {
        const QRect window = form.frameGeometry(), shown = screen->geometry();
        return QStringLiteral("the %1 x %2 window at (%3, %4) does not fit the %5 x %6 screen")
            .arg(window.width())
            .arg(window.height())
            .arg(window.x())
            .arg(window.y())
            .arg(shown.width())
            .arg(shown.height())
            .toStdString();
    }
    return {};
}

// Resizes the window until the chart image is w x h pixels, moving it to the
// screen's corner so that as much as possible of it is shown; the window
// system answers a resize asynchronously, so each step waits for the image
// to follow. Returns WindowRefusal for the window reached.
inline std::string SizeImage(TMainForm& form, int w, int h) {
    if (const QScreen* screen = form.screen();
        screen && form.pos() != screen->geometry().topLeft()) {
        const QPoint corner = screen->geometry().topLeft();
        form.move(corner);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 2000 && form.pos() != corner)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    for (int i = 0; i < 8; ++i) {
        const QSize image(form.GraphCanvas->ClientWidth(), form.GraphCanvas->ClientHeight());
        if (image == QSize(w, h)) break;
        form.resize(form.width() + w - image.width(), form.height() + h - image.height());
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 2000 &&
               QSize(form.GraphCanvas->ClientWidth(), form.GraphCanvas->ClientHeight()) == image)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return WindowRefusal(form, w, h);
}
