#pragma once

#include <QToolButton>

#include "platform/color.h"

// The header of a collapsible section of the left column: a flat full-width
// button whose caption colour tells the state of the section (maroon open,
// white closed). The caption is drawn with a one-pixel relief (a dark shadow
// under white, a light edge under maroon) so that both colours stay readable
// on the header's grey face.
class SectionButton : public QToolButton {
  public:
    SectionButton(const char* caption, const char* hint, QWidget* parent);

    void SetCaptionColor(TColor colour);
    TColor CaptionColor() const { return captionColor_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TColor captionColor_ = clWhite;
};
