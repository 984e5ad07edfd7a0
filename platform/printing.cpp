#include "platform/printing.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>
#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/file_replace.h"
#include "platform/text.h"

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

namespace {

bool PaintPicture(QWidget* window, QPrinter& printer) {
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

void SetError(std::string* error, const QString& where, const QString& why) {
    if (error) *error = ToWin1252(where) + "\n\n" + ToWin1252(why);
}

// A finished PDF ends with its end-of-file marker; one cut short does not.
bool IsWholePdf(const QByteArray& bytes) {
    return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
}

// Opened, truncated and written as Qt's own writer would, but with every
// step checked; 0 or the errno of the step that failed.
int WriteOut(const QString& path, const QByteArray& bytes) {
    FileCalls& io = InstalledFileCalls();
    const QByteArray name = QFile::encodeName(path);
    const int fd = io.Open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    std::string_view rest(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    while (!rest.empty()) {
        const ssize_t n = io.Write(fd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int failed = n == 0 ? ENOSPC : errno;
            io.Close(fd);
            return failed;
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    return io.Close(fd) == 0 ? 0 : errno;
}

// Qt's PDF writer reports no file it could not write: a full disk leaves an
// empty or cut-off file behind a print that seemed to succeed. So the pages
// are made in a private folder, found whole, and only then written to the
// file the user chose, through calls that say when they fail.
bool PrintToFile(QWidget* window, QPrinter& printer, std::string* error) {
    const QString path = printer.outputFileName();
    QTemporaryDir folder;
    const QString pages = folder.filePath(QStringLiteral("pages.pdf"));
    QByteArray bytes;
    if (folder.isValid()) {
        printer.setOutputFileName(pages);
        const bool painted = PaintPicture(window, printer);
        printer.setOutputFileName(path);
        QFile made(pages);
        if (painted && made.open(QIODevice::ReadOnly)) bytes = made.readAll();
    }
    if (!IsWholePdf(bytes)) {
        SetError(error, QDir::toNativeSeparators(path),
                 QStringLiteral("The printed page could not be made in the temporary folder ") +
                     QDir::toNativeSeparators(QDir::tempPath()) + QLatin1Char('.'));
        return false;
    }
    if (const int failed = WriteOut(path, bytes)) {
        SetError(error, QDir::toNativeSeparators(path),
                 QString::fromLocal8Bit(std::strerror(failed)));
        return false;
    }
    return true;
}

} // namespace

bool PrintWindowPicture(QWidget* window, QPrinter& printer, std::string* error) {
    if (!window) {
        SetError(error, QStringLiteral("The window"), QStringLiteral("There is nothing to print."));
        return false;
    }
    if (!printer.outputFileName().isEmpty()) return PrintToFile(window, printer, error);
    if (PaintPicture(window, printer)) return true;
    const QString name =
        printer.printerName().isEmpty() ? QStringLiteral("The printer") : printer.printerName();
    SetError(error, name,
             QStringLiteral("It did not start, or it stopped before the page was finished."));
    return false;
}

int PrintForm(QWidget* window, std::string* error) {
    QPrinter printer(QPrinter::HighResolution);
    if (!PrintDialogs().Run(printer, window)) return 0;
    return PrintWindowPicture(window, printer, error) ? 1 : -1;
}
