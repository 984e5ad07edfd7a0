#pragma once

// Sizing the main window by its chart image, for the window benchmarks and
// the start-up probe (which links no benchmark or test library, so that its
// memory is the program's).

#include <QApplication>
#include <QElapsedTimer>
#include <QSize>

#include "app/main_form.h"

// Resizes the window until the chart image is w x h pixels; the window
// system answers a resize asynchronously, so each step waits for the image
// to follow.
inline void SizeImage(TMainForm& form, int w, int h) {
    for (int i = 0; i < 8; ++i) {
        const QSize image(form.GraphCanvas->ClientWidth(), form.GraphCanvas->ClientHeight());
        if (image == QSize(w, h)) return;
        form.resize(form.width() + w - image.width(), form.height() + h - image.height());
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 2000 &&
               QSize(form.GraphCanvas->ClientWidth(), form.GraphCanvas->ClientHeight()) == image)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}
