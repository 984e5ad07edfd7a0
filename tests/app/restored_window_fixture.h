#pragma once

// The main window over values stored beforehand as a user's earlier session
// would have left them, and what the window shows of the chart on screen.

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include "window_fixture.h"

class RestoredWindowTest : public WindowTest {
  protected:
    // Shown with the events its showing posted handled, as the screen then is.
    TMainForm& CreateShown() {
        WindowTest::CreateShown();
        QApplication::processEvents();
        return *form_;
    }

    // What the window shows of the chart image, from the window's buffer.
    QImage Screen() const {
        QApplication::processEvents();
        const QPoint at = Image()->mapTo(form_.get(), QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(form_->winId(), at.x(), at.y(), Image()->width(), Image()->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
};
