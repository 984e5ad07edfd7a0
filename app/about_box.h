#pragma once

#include <QDialog>
#include <QStringList>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

// The about box's scrolling text. It stands for a borderless memo scrolled
// by messages: it shows its lines from TopLine on, moved up by PixelShift
// pixels, and can scroll until its last line is at the top.
class ScrollingMemo : public QWidget {
  public:
    explicit ScrollingMemo(QWidget* parent);

    void SetLines(const QStringList& lines);
    const QStringList& Lines() const { return lines_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    int TopLine() const { return topLine_; }
    int PixelShift() const { return pixelShift_; }

    // Back to the first line (a scroll to position 0).
    void ScrollToTop();
    // One line further down, while lines are left below the top one.
    void LineDown();
    // The contents moved up by one pixel, as a window scroll moves them.
    void ScrollUpOnePixel();
    // Paints the lines at their places again, which undoes the pixel moves.
    void Repaint();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QStringList lines_;
    int topLine_ = 0;
    int pixelShift_ = 0;
};

// The about box: a borderless white window that stays on top, with the
// maker's logo, the web and mail captions, a picture, a picture down the left
// edge, the scrolling memo, Close and Disclaimer. Created once at start-up;
// the main window's About button centres it over itself and shows it
// modally.
class TAboutBox : public QDialog {
  public:
    // AboutBox points to the box from the constructor's first statement on.
    explicit TAboutBox(QWidget* owner = nullptr);
    ~TAboutBox() override;
    TAboutBox(const TAboutBox&) = delete;
    TAboutBox& operator=(const TAboutBox&) = delete;

    // Timer ticks since the memo last scrolled by a whole line (0 to 12),
    // kept from one showing to the next.
    int ScrollStep = 0;
    // Timer ticks since the memo was last at its top; 0 at each showing.
    int ScrollTicks = 0;

    void OnShow();
    void FormClose();
    // Every 70 ms: one pixel up, a whole line every 13 ticks, and back to
    // the top after 14 ticks per memo line.
    void TimerTick();
    // The web page and the mail address are the settings "WebPage" and
    // "MailAddress"; without a web page the help's contents open, without
    // a mail address a new message with no recipient.
    void ImageWebsiteClick();
    void ImageEmailClick();
    void ButtonLaterClick();
    // The disclaimer from the program's data folder in the desktop's text
    // editor; with Ctrl held the user locates the editor.
    void ButtonDisclaimerClick();

    QLabel* ImageQuillfern = nullptr;
    QLabel* ImageWebsite = nullptr;
    QLabel* ImageEmail = nullptr;
    QLabel* ImageMe = nullptr;
    QLabel* ImageSide = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* Label1 = nullptr;
    ScrollingMemo* MemoScroll = nullptr;
    QToolButton* SpeedButtonLater = nullptr;
    QPushButton* ButtonDisclaimer = nullptr;
    QTimer* FlashTimer = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

extern TAboutBox* AboutBox;
