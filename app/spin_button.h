#pragma once

#include <QWidget>
#include <functional>

class QToolButton;

// A small pair of up and down buttons beside an edit, which they step. A
// press gives the keyboard to the focus control (the edit they step), so
// the text they write is seen selected; held down they repeat. With the
// keyboard itself (reached by Tab), the Up and Down keys step.
class SpinButton : public QWidget {
  public:
    explicit SpinButton(QWidget* parent);

    std::function<void()> OnUpClick;
    std::function<void()> OnDownClick;
    QWidget* FocusControl = nullptr;

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void TakeFocus();
    QToolButton* up_;
    QToolButton* down_;
};
