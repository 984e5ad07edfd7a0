/*
 * Puts pictures on the desktop clipboard and records vector pictures as SVG in memory. A recorder
 * starts in Create, which ties an SVG generator to a memory buffer; the caller draws on Device()
 * and ends that painting, and Close turns the buffer into a TMetafile sized by the frame.
 * ClipboardSetMetafile then offers that picture both as SVG and as pixels. Both clipboard setters
 * first go through OpenClipboard, so a refusal leaves the clipboard as it was.
 */
#include "platform/clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <algorithm>
#include <charconv>

#include "platform/image.h"
#include "platform/text.h"

namespace {

bool gUnavailable = false;

QClipboard* OpenClipboard() {
    // Without an application object there is no clipboard to ask Qt for.
    if (gUnavailable || !qGuiApp) return nullptr;
    return QGuiApplication::clipboard();
}

// Hundredths of a millimetre as an SVG length: 18750 gives "187.5mm".
std::string Millimetres(int hundredths) {
    char text[32];
    // to_chars ignores the locale, so the decimal sign is always "."; it writes no terminating
    // null, hence the end taken from r.ptr.
    const auto r = std::to_chars(text, text + sizeof text, hundredths / 100.0);
    return std::string(text, r.ptr) + "mm";
}

} // namespace

// The generator keeps a pointer to the buffer, so the buffer is declared first and destroyed last.
struct TMetafileRecorder::Impl {
    QBuffer buffer;
    QSvgGenerator generator;
    TRect frame;
    int width = 0;
    int height = 0;
    bool open = true;
};

TMetafileRecorder::TMetafileRecorder() : d(std::make_unique<Impl>()) {}
TMetafileRecorder::~TMetafileRecorder() = default;

std::unique_ptr<TMetafileRecorder> TMetafileRecorder::Create(const TRect& frame, int width,
                                                             int height, const char* description) {
    if (width < 1 || height < 1 || frame.Right <= frame.Left || frame.Bottom <= frame.Top)
        return nullptr;
    std::unique_ptr<TMetafileRecorder> r(new TMetafileRecorder);
    Impl& d = *r->d;
    if (!d.buffer.open(QIODevice::WriteOnly)) return nullptr;
    d.frame = frame;
    d.width = width;
    d.height = height;
    d.generator.setOutputDevice(&d.buffer);
    // The generator takes one resolution for both axes; the size on paper
    // is replaced by the frame when the picture is closed.
    d.generator.setSize(QSize(width, height));
    // Drawing stays in pixel coordinates through the view box, which Close leaves alone when it
    // changes the paper size.
    d.generator.setViewBox(QRect(0, 0, width, height));
    d.generator.setResolution(96);
    const QString title = FromWin1252(description ? description : "");
    d.generator.setTitle(title);
    d.generator.setDescription(title);
    return r;
}

QPaintDevice* TMetafileRecorder::Device() {
    return d->open ? &d->generator : nullptr;
}

std::unique_ptr<TMetafile> TMetafileRecorder::Close() {
    if (!d->open) return nullptr;
    // Cleared before anything can fail, so a second Close returns null whatever the first one
    // gave.
    d->open = false;
    // A picture that nothing was drawn on is still a picture: an empty one.
    if (d->buffer.data().isEmpty()) {
        // The generator writes its document when a painter on it ends; this one begins and ends at
        // once.
        QPainter p(&d->generator);
    }
    QByteArray svg = d->buffer.data();
    d->buffer.close();
    static const QRegularExpression size(QStringLiteral("<svg width=\"[^\"]*\" height=\"[^\"]*\""));
    const QRegularExpressionMatch m = size.match(QString::fromUtf8(svg));
    if (!m.hasMatch()) return nullptr;
    // A frame 12000 wide and 9050 high gives width="120mm" height="90.5mm".
    const std::string frameSize = "<svg width=\"" + Millimetres(d->frame.Right - d->frame.Left) +
                                  "\" height=\"" + Millimetres(d->frame.Bottom - d->frame.Top) +
                                  "\"";
    // The match lies in the ASCII prologue, so its offsets are byte offsets.
    svg.replace(m.capturedStart(), m.capturedLength(), QByteArray::fromStdString(frameSize));
    auto picture = std::make_unique<TMetafile>();
    picture->Svg = svg.toStdString();
    picture->Width = d->width;
    picture->Height = d->height;
    return picture;
}

bool ClipboardSetBitmap(TImage& image) {
    QClipboard* clipboard = OpenClipboard();
    if (!clipboard) return false;
    // Ends any open painting, so the bitmap holds everything drawn before it is shared.
    image.Canvas()->Flush();
    const QImage* bitmap = image.Bitmap();
    clipboard->setImage(bitmap ? *bitmap : QImage());
    return true;
}

bool ClipboardSetMetafile(std::unique_ptr<TMetafile> picture) {
    QClipboard* clipboard = OpenClipboard();
    if (!clipboard || !picture) return false;
    const QByteArray svg = QByteArray::fromStdString(picture->Svg);
    // The same picture as pixels, on the white of paper.
    QImage pixels(std::max(1, picture->Width), std::max(1, picture->Height), QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the SVG need not cover them all.
    pixels.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are handed on.
        QSvgRenderer renderer(svg);
        QPainter p(&pixels);
        renderer.render(&p, QRectF(0, 0, pixels.width(), pixels.height()));
    }
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/svg+xml"), svg);
    data->setImageData(pixels);
    // The clipboard takes ownership of data, so it is not deleted here.
    clipboard->setMimeData(data);
    return true;
}

void SetClipboardUnavailableForTest(bool unavailable) {
    gUnavailable = unavailable;
}
