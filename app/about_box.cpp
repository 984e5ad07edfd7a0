// The about box: pictures, the scrolling memo, its links and the disclaimer.

#include "app/about_box.h"

#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <functional>
#include <string>

#include "app/help_contents.h"
#include "platform/data_files.h"
#include "platform/services.h"
#include "util/settings_tools.h"

// Shows a frameless, fixed-size dialog whose memo text rises under a timer and starts again at the
// top. The constructor places the child widgets at fixed positions, wires their signals and starts
// the timer. Each tick goes to TimerTick, which counts ticks and moves the ScrollingMemo by a
// pixel or a line; the memo holds only a top line and a pixel shift and draws from those two. Show
// and hide events restart and stop the timer. Clicks on the two link pictures read user settings
// and hand a URL to the desktop's launcher.
TAboutBox* AboutBox = nullptr;

namespace {

// The memo's text; it presents the program. Its first six lines are empty,
// so the text rises from the middle of the memo.
const char* const MemoLines[] = {
    "",
    "",
    "",
    "",
    "",
    "",
    "Hygrodesk draws the chart",
    "of moist air for any",
    "barometric pressure and",
    "any range of temperature",
    "and moisture content.",
    "",
    "Point at the chart to read",
    "the dry and wet bulb,",
    "relative and absolute",
    "humidity, vapour pressure,",
    "specific volume, enthalpy",
    "and dew point of the air.",
    "",
    "Compare two states with the",
    "arrow, or chain up to 24",
    "nodes to follow a process",
    "through heating, cooling,",
    "mixing and humidifying.",
    "",
    "The comfort panel finds",
    "the Predicted Mean Vote",
    "and the Percentage of",
    "Dissatisfied after",
    "ISO 7730 and shades the",
    "chart by comfort.",
    "",
    "Hourly weather files show",
    "a climate on the chart:",
    "how often each state",
    "occurs, the hours",
    "themselves, or each",
    "month's daily swing.",
    "",
    "Teaching overlays explain",
    "each family of lines and",
    "the processes of air",
    "conditioning.",
    "",
    "Charts can be saved,",
    "printed and copied into",
    "reports as pictures.",
    "",
    "Thank you for using",
    "Hygrodesk.",
    "",
    "",
    "",
    "",
};

constexpr int TicksPerLine = 13;     // a whole-line scroll every 13 ticks
// The memo has 54 lines, so the restart comes at tick 54 * 14 = 756, about 53 seconds at 70 ms a
// tick. The last line is on top after 53 * 13 = 689 ticks or fewer, so the whole text has passed
// by then.
constexpr int TicksPerMemoLine = 14; // the restart comes after 14 ticks a line

// A picture that answers a click, with the hand-point cursor.
class LinkImage : public QLabel {
  public:
    LinkImage(QWidget* parent, std::function<void()> onClick)
        : QLabel(parent), onClick_(std::move(onClick)) {
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    // The release counts, not the press: Qt sends it to the widget that was pressed, so a pointer
    // dragged off the picture before letting go fails the rect test and cancels the click.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick_)
            onClick_();
    }

  private:
    std::function<void()> onClick_;
};

// The label's size is also the size asked of the icon, so the vector picture is rendered for its
// place rather than scaled afterwards.
QLabel* Picture(QLabel* label, const char* name, const char* file, QRect at) {
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(at);
    label->setPixmap(
        QIcon(QStringLiteral(":/hygrodesk/%1.svg").arg(QLatin1String(file))).pixmap(at.size()));
    return label;
}

// 8 points at 96 pixels per inch are 8 * 96 / 72 = 10.67 pixels, rounded to 11. A size in pixels
// does not change with the screen's resolution.
QFont ArialBold8() {
    QFont f(QStringLiteral("Arial"));
    // Points at 96 pixels per inch, as the chart's canvas measures them.
    f.setPixelSize(11);
    f.setBold(true);
    return f;
}

// A setting's text, empty when it is not set.
std::string Setting(const char* name) {
    char text[FileBufferSize];
    return ReadUserString(name, text, "", sizeof text) ? std::string(text) : std::string();
}

} // namespace

ScrollingMemo::ScrollingMemo(QWidget* parent) : QWidget(parent) {
    // Qt does not erase the background under this attribute, so paintEvent must fill the whole
    // rectangle itself or old text would remain between the lines.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(ArialBold8());
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
}

void ScrollingMemo::SetLines(const QStringList& lines) {
    lines_ = lines;
    topLine_ = 0;
    pixelShift_ = 0;
    update();
}

void ScrollingMemo::ScrollToTop() {
    topLine_ = 0;
    pixelShift_ = 0;
    update();
}

void ScrollingMemo::LineDown() {
    // The top line stops at the last index, and an empty list leaves it at 0, since 0 + 1 is not
    // below 0.
    if (topLine_ + 1 < LineCount()) ++topLine_;
    pixelShift_ = 0;
    update();
}

void ScrollingMemo::ScrollUpOnePixel() {
    // The shift has no limit of its own; TimerTick keeps it small by calling LineDown, which
    // clears it.
    ++pixelShift_;
    update();
}

void ScrollingMemo::Repaint() {
    pixelShift_ = 0;
    update();
}

void ScrollingMemo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::black);
    p.setFont(font());
    const QFontMetrics m(font());
    const int step = m.lineSpacing();
    // A negative start lets the top line slide out under the upper edge. With a shift of 5 and a
    // line spacing of 13, the lines are drawn at -5, 8, 21 and so on, until one would start below
    // the widget.
    int y = -pixelShift_;
    for (int i = topLine_; i < LineCount() && y < height(); ++i, y += step)
        p.drawText(QRect(0, y, width(), step), Qt::AlignLeft | Qt::AlignTop, lines_[i]);
}

TAboutBox::TAboutBox(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    AboutBox = this;
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About..."));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    ImageSide = Picture(new QLabel(this), "ImageSide", "about_side", QRect(0, 0, 111, 340));
    ImageQuillfern =
        Picture(new QLabel(this), "ImageQuillfern", "about_logo", QRect(305, 131, 137, 95));
    // This picture and the mail picture lie inside the logo's rectangle. Later siblings are
    // stacked above earlier ones, so both must be created after the logo to be seen and to receive
    // clicks.
    ImageWebsite = Picture(new LinkImage(this, [this] { ImageWebsiteClick(); }), "ImageWebsite",
                           "about_website", QRect(306, 182, 93, 12));
    ImageEmail = Picture(new LinkImage(this, [this] { ImageEmailClick(); }), "ImageEmail",
                         "about_email", QRect(306, 199, 105, 12));
    ImageMe = Picture(new QLabel(this), "ImageMe", "about_picture", QRect(305, 232, 135, 99));
    // The program's name over the memo's heading, where the box has room.
    Picture(new QLabel(this), "ImageTitle", "about_title", QRect(121, 14, 210, 56));

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(104, 128, 346, 1);
    Shape1->setAutoFillBackground(true);
    QPalette rule = Shape1->palette();
    rule.setColor(QPalette::Window, QColor(128, 128, 128));
    Shape1->setPalette(rule);

    Label1 = new QLabel(QStringLiteral("Hygrodesk 1.10 \u2013 the chart of moist air"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(121, 134, 134, 28);
    Label1->setFont(ArialBold8());
    Label1->setWordWrap(true);
    QPalette grey = Label1->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    Label1->setPalette(grey);

    MemoScroll = new ScrollingMemo(this);
    MemoScroll->setObjectName(QStringLiteral("MemoScroll"));
    MemoScroll->setGeometry(120, 167, 171, 169);
    QStringList lines;
    for (const char* line : MemoLines)
        lines << QString::fromLatin1(line);
    MemoScroll->SetLines(lines);

    SpeedButtonLater = new QToolButton(this);
    SpeedButtonLater->setObjectName(QStringLiteral("SpeedButtonLater"));
    SpeedButtonLater->setText(QStringLiteral("Close"));
    SpeedButtonLater->setGeometry(341, 77, 100, 25);
    SpeedButtonLater->setFont(ArialBold8());
    SpeedButtonLater->setAutoRaise(false);
    connect(SpeedButtonLater, &QToolButton::clicked, this, [this] { ButtonLaterClick(); });

    ButtonDisclaimer = new QPushButton(QStringLiteral("Disclaimer..."), this);
    ButtonDisclaimer->setObjectName(QStringLiteral("ButtonDisclaimer"));
    ButtonDisclaimer->setToolTip(QStringLiteral("Display disclaimer notice."));
    ButtonDisclaimer->setGeometry(266, 78, 69, 22);
    // Without this, Enter in the dialog could press this button and start the text editor.
    ButtonDisclaimer->setAutoDefault(false);
    connect(ButtonDisclaimer, &QPushButton::clicked, this, [this] { ButtonDisclaimerClick(); });

    // Sized to its contents.
    setFixedSize(childrenRect().united(QRect(0, 0, 1, 1)).size());

    FlashTimer = new QTimer(this);
    FlashTimer->setObjectName(QStringLiteral("FlashTimer"));
    FlashTimer->setInterval(70);
    connect(FlashTimer, &QTimer::timeout, this, [this] { TimerTick(); });
    FlashTimer->start();
}

TAboutBox::~TAboutBox() {
    // Another box built later would have taken over the pointer, so it is cleared only while it
    // still names this one.
    if (AboutBox == this) AboutBox = nullptr;
}

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    OnShow();
}

void TAboutBox::hideEvent(QHideEvent* event) {
    // Stopping here rather than in a close handler covers each way the box can disappear,
    // including accept() and Escape.
    FormClose();
    QDialog::hideEvent(event);
}

void TAboutBox::OnShow() {
    FlashTimer->start();
    MemoScroll->ScrollToTop();
    ScrollTicks = 0;
}

void TAboutBox::FormClose() {
    FlashTimer->stop();
}

void TAboutBox::TimerTick() {
    // The constructor starts the timer before the box is shown; ticks until then must not advance
    // the text.
    if (!isVisible()) return;
    ++ScrollTicks;
    if (ScrollTicks < MemoScroll->LineCount() * TicksPerMemoLine) {
        // Twelve ticks add a pixel each; the 13th puts the next line on top with shift 0, and the
        // call below makes it 1. From then on the shift runs from 1 to 13 between line steps,
        // which is even movement if the line spacing is 13 pixels.
        if (++ScrollStep >= TicksPerLine) {
            MemoScroll->Repaint();
            MemoScroll->LineDown();
            ScrollStep = 0;
        }
        MemoScroll->ScrollUpOnePixel();
    } else {
        MemoScroll->ScrollToTop();
        MemoScroll->Repaint();
        ScrollTicks = 0;
    }
}

void TAboutBox::ImageWebsiteClick() {
    std::string address = Setting("WebPage");
    if (address.empty()) {
        OpenHelpContents();
        return;
    }
    // Only a web page: an address of another kind (a file, a program's own
    // scheme) is passed over like one the desktop cannot open.
    const QUrl url = QUrl::fromUserInput(QString::fromUtf8(address.c_str()));
    // fromUserInput gives a bare host name the http scheme, so a setting without a scheme still
    // passes the test below.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    Launcher().OpenUrl(url.toString(QUrl::FullyEncoded).toStdString());
}

void TAboutBox::ImageEmailClick() {
    QString address = QString::fromUtf8(Setting("MailAddress").c_str()).trimmed();
    // The prefix is 7 characters long. It is removed because it is added again below, and its
    // colon would otherwise be percent-encoded into the recipient.
    if (address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) address.remove(0, 7);
    // The address is the recipient and nothing more: "?" or "&" in it
    // cannot add a subject, a body or an attachment to the message.
    const QByteArray recipient = QUrl::toPercentEncoding(address, "@");
    // "@" stays readable while a space becomes %20 and "?" becomes %3F. An empty recipient leaves
    // just "mailto:".
    Launcher().OpenUrl("mailto:" + recipient.toStdString());
}

void TAboutBox::ButtonLaterClick() {
    // Accepting hides the dialog, which stops the timer through hideEvent; the object stays for
    // the next showing.
    accept();
}

void TAboutBox::ButtonDisclaimerClick() {
    const std::string disclaimer = ProgramDataFile("Disclaimer.txt");
    if (disclaimer.empty()) return;
    LaunchApplication("Notepad", disclaimer.c_str());
}
