#pragma once

#include <QRect>
#include <QSlider>
#include <QString>
#include <Qt>

class QFrame;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;
class SectionButton;

// The measures of the left column and the makers of the window's recurring
// controls, each named as the window's description names it.

// Width of the left column's bands; the column itself is 128 wide with its
// bevel. The data grid needs the room for "[25.0 : 20.0] °C".
constexpr int BandWidth = 120;
constexpr int ColumnWidth = 128;
constexpr int HeaderHeight = 23;
// Sub-panel controls are placed as designed for 113-pixel bands, centred.
constexpr int BandIndent = (BandWidth - 113) / 2;

// The widget, named for the window's description; the name is also how the
// tests find it.
template <typename W> W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A band's grey boxed panel, `height` high; `hint` is its tooltip (none
// when null).
QFrame* SubPanel(QWidget* parent, const char* name, int height, const char* hint);

// A section of the left column: its panel, stacking the header button and
// then the section's contents; returns the stack for the contents.
QVBoxLayout* Section(QWidget* parent, const char* panelName, QFrame*& panel, SectionButton*& header,
                     const char* caption, const char* hint, const char* buttonName, int spacing);

// White "Arial" texts of the comfort panel, 11 pixels high (9 for key texts).
QLabel* PanelText(QWidget* parent, const char* name, const char* text, QRect at, int pixels,
                  bool bold, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

QSlider* TrackBar(QWidget* parent, const char* name, int min, int max, int position, int line,
                  int page, int ticks, QSlider::TickPosition tickSide, QRect at);

// A flat button of the tool band, its icon (when not null) beside the caption.
QToolButton* ToolButton(QWidget* parent, const char* name, const char* caption, const char* hint,
                        const char* icon);

// An icon button of the view row below the column's sections.
QToolButton* ViewButton(QWidget* parent, const char* name, const char* hint, const char* icon,
                        int width);
