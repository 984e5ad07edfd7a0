/*
 * Lets callers handle Qt widgets through plain structs and Windows-1252 strings. The text
 * functions try the known widget classes in turn and use the window title only when none fits. A
 * null control or form is accepted: reading gives an empty or false result, and setting does
 * nothing.
 */
#include "platform/widgets.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWidget>

#include "platform/text.h"

TBounds ControlBounds(const TControl* c) {
    if (!c) return {};
    // A window's position is that of its frame on the screen, its size that
    // of its client area: the pair restores the same window.
    const QPoint pos = c->isWindow() ? c->frameGeometry().topLeft() : c->pos();
    return {pos.x(), pos.y(), c->width(), c->height()};
}

void SetControlBounds(TControl* c, const TBounds& b) {
    if (!c) return;
    // For a window, move places the frame and resize sets the client area, which are the same two
    // measures ControlBounds reads.
    c->move(b.Left, b.Top);
    c->resize(b.Width, b.Height);
}

std::string ControlText(const TControl* c) {
    if (auto* e = qobject_cast<const QLineEdit*>(c)) return ToWin1252(e->text());
    if (auto* l = qobject_cast<const QLabel*>(c)) return ToWin1252(l->text());
    if (auto* b = qobject_cast<const QAbstractButton*>(c)) return ToWin1252(b->text());
    if (auto* cb = qobject_cast<const QComboBox*>(c)) return ToWin1252(cb->currentText());
    if (auto* g = qobject_cast<const QGroupBox*>(c)) return ToWin1252(g->title());
    if (auto* t = qobject_cast<const QPlainTextEdit*>(c)) return ToWin1252(t->toPlainText());
    // A child widget of a class not tried above falls through to the empty string.
    if (c && c->isWindow()) return ToWin1252(c->windowTitle());
    return {};
}

// A combo box that is not editable can only select an item with this text; when it has none, its
// selection stays as it was.
void SetControlText(TControl* c, const char* text) {
    const QString s = FromWin1252(text);
    if (auto* e = qobject_cast<QLineEdit*>(c))
        e->setText(s);
    else if (auto* l = qobject_cast<QLabel*>(c))
        l->setText(s);
    else if (auto* b = qobject_cast<QAbstractButton*>(c))
        b->setText(s);
    else if (auto* cb = qobject_cast<QComboBox*>(c))
        cb->setCurrentText(s);
    else if (auto* g = qobject_cast<QGroupBox*>(c))
        g->setTitle(s);
    else if (auto* t = qobject_cast<QPlainTextEdit*>(c))
        t->setPlainText(s);
    else if (c && c->isWindow())
        c->setWindowTitle(s);
}

void UpdateControl(TControl* c) {
    if (c) c->repaint();
}

bool IsWindowStateNormal(const TForm* f) {
    if (!f) return false;
    // The state is a set of flags that may also include WindowActive, so it is masked instead of
    // compared with WindowNoState.
    return !(f->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

std::vector<TBounds> ScreenWorkAreas() {
    std::vector<TBounds> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect r = screen->availableGeometry();
        areas.push_back({r.x(), r.y(), r.width(), r.height()});
    }
    return areas;
}
