#pragma once

// The main window with its two dialogs, as the program creates them, over a
// fresh chart and an empty settings folder; modal dialogs are driven from
// inside their own event loop.

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/graph_form.h"
#include "app/nodes_form.h"
#include "window_fixture.h"

class CommandTest : public WindowTest {
  protected:
    void TearDown() override {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        // The dialogs are the window's children and go with it.
        WindowTest::TearDown();
        EXPECT_EQ(GraphForm, nullptr);
        EXPECT_EQ(NodesForm, nullptr);
    }

    TMainForm& CreateShown() {
        Create();
        new TGraphForm(form_.get());
        new TNodesForm(form_.get());
        EXPECT_TRUE(Show());
        return *form_;
    }

    // Runs whileOpen inside the event loop of the next modal dialog (it
    // waits up to a second for one to open), which it must close; one it
    // leaves open is cancelled, so no test can hang.
    static void WhileModal(std::function<void(QDialog*)> whileOpen, int triesLeft = 200) {
        QTimer::singleShot(5, [whileOpen, triesLeft] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                if (triesLeft > 0)
                    WhileModal(whileOpen, triesLeft - 1);
                else
                    ADD_FAILURE() << "no modal dialog opened";
                return;
            }
            whileOpen(dialog);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog was left open";
                dialog->done(2);
            }
        });
    }

    // Triggers a menu item as a user does: the menu opened, the item clicked.
    static void Choose(QMenu* menu, QAction* item, QPoint at = QPoint(100, 100)) {
        menu->popup(at);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(item).center());
    }

    // The control that Tab moves the keyboard to.
    static QWidget* NextTabStop(QWidget* from) {
        QWidget* w = from->nextInFocusChain();
        while (w != from && (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled()))
            w = w->nextInFocusChain();
        return w;
    }
};
