/*
 * Prints a snapshot of a widget on one page. PrintForm has the dialog set up a printer, then
 * PrintWindowPicture grabs the window, sizes the picture with PlaceOnPage and paints it. The
 * dialog service is held by a plain pointer and not owned, so an installed one must live until it
 * is replaced.
 */
#include "platform/printing.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace {

class QtPrintDialogs : public PrintDialogService {
  public:
    bool Run(QPrinter& printer, QWidget* owner) override {
        QPrintDialog dialog(&printer, owner);
        return dialog.exec() == QDialog::Accepted;
    }
};

QtPrintDialogs gQtPrintDialogs;
PrintDialogService* gPrintDialogs = nullptr;

// The size of a picture of 96 pixels per inch on the printer, made to fit.
QRectF PlaceOnPage(QSize picture, const QRectF& page, int printerDpiX, int printerDpiY) {
    // At 1200 dpi a picture of 960 x 480 becomes 12000 x 6000 device pixels; a page of 9600 x
    // 14000 then shrinks it to 9600 x 4800.
    QSizeF size(picture.width() * printerDpiX / 96.0, picture.height() * printerDpiY / 96.0);
    if (size.width() > page.width() || size.height() > page.height())
        size.scale(page.size(), Qt::KeepAspectRatio);
    return QRectF(QPointF(0, 0), size);
}

} // namespace

PrintDialogService& PrintDialogs() {
    return gPrintDialogs ? *gPrintDialogs : gQtPrintDialogs;
}

PrintDialogService* SetPrintDialogService(PrintDialogService* service) {
    // Returns null when the real dialog was in place, so passing the result back in restores
    // either state.
    return std::exchange(gPrintDialogs, service);
}

bool PrintWindowPicture(QWidget* window, QPrinter& printer) {
    if (!window) return false;
    const QImage picture = window->grab().toImage();
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // The painter's origin is the printable area's top left, in device pixels.
    const QRectF page(QPointF(0, 0),
                      printer.pageLayout().paintRectPixels(printer.resolution()).size());
    const QRectF target =
        PlaceOnPage(picture.size(), page, printer.logicalDpiX(), printer.logicalDpiY());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    return painter.end();
}

int PrintForm(QWidget* window) {
    QPrinter printer(QPrinter::HighResolution);
    if (!PrintDialogs().Run(printer, window)) return 0;
    return PrintWindowPicture(window, printer) ? 1 : 0;
}
