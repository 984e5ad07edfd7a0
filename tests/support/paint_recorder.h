#pragma once

// The paints of a widget, each with its rectangle: what the user sees is what
// was painted.

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRect>
#include <QWidget>
#include <vector>

class PaintRecorder : public QObject {
  public:
    explicit PaintRecorder(QWidget* w) { w->installEventFilter(this); }
    int Paints() const { return static_cast<int>(Rects.size()); }

    std::vector<QRect> Rects;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) Rects.push_back(static_cast<QPaintEvent*>(e)->rect());
        return false;
    }
};
