#include "app/widget_factories.h"

#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/section_button.h"
#include "platform/text.h"

namespace {
const QColor ButtonShadow(128, 128, 128);
} // namespace

QFrame* SubPanel(QWidget* parent, const char* name, int height, const char* hint) {
    auto* p = Named(new QFrame(parent), name);
    p->setFrameStyle(QFrame::Box | QFrame::Plain);
    p->setLineWidth(1);
    p->setFixedSize(BandWidth, height);
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, ButtonShadow);
    pal.setColor(QPalette::WindowText, QColor(40, 40, 40));
    p->setPalette(pal);
    if (hint) p->setToolTip(FromWin1252(hint));
    return p;
}

QVBoxLayout* Section(QWidget* parent, const char* panelName, QFrame*& panel, SectionButton*& header,
                     const char* caption, const char* hint, const char* buttonName, int spacing) {
    panel = Named(new QFrame(parent), panelName);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(spacing);
    header = Named(new SectionButton(caption, hint, panel), buttonName);
    header->setFixedSize(BandWidth, HeaderHeight);
    v->addWidget(header);
    return v;
}

QLabel* PanelText(QWidget* parent, const char* name, const char* text, QRect at, int pixels,
                  bool bold, Qt::Alignment align) {
    auto* l = Named(new QLabel(FromWin1252(text), parent), name);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, Qt::white);
    l->setPalette(pal);
    l->setAlignment(align);
    l->setGeometry(at);
    return l;
}

QSlider* TrackBar(QWidget* parent, const char* name, int min, int max, int position, int line,
                  int page, int ticks, QSlider::TickPosition tickSide, QRect at) {
    auto* s = Named(new QSlider(Qt::Horizontal, parent), name);
    s->setRange(min, max);
    s->setValue(position);
    s->setSingleStep(line);
    s->setPageStep(page);
    s->setTickInterval(ticks);
    s->setTickPosition(tickSide);
    s->setGeometry(at);
    return s;
}

QToolButton* ToolButton(QWidget* parent, const char* name, const char* caption, const char* hint,
                        const char* icon) {
    auto* b = Named(new QToolButton(parent), name);
    b->setText(FromWin1252(caption));
    b->setToolTip(FromWin1252(hint));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedHeight(25);
    if (icon) {
        b->setIcon(QIcon(QStringLiteral(":/hygrodesk/%1.svg").arg(QLatin1String(icon))));
        b->setIconSize(QSize(16, 16));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    } else {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    return b;
}

QToolButton* ViewButton(QWidget* parent, const char* name, const char* hint, const char* icon,
                        int width) {
    auto* b = Named(new QToolButton(parent), name);
    b->setToolTip(FromWin1252(hint));
    b->setIcon(QIcon(QStringLiteral(":/hygrodesk/%1.svg").arg(QLatin1String(icon))));
    b->setIconSize(QSize(16, 16));
    b->setFixedSize(width, 24);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
