#pragma once

// The main window with its two dialogs, as the program creates them, over a
// fresh chart and an empty settings folder; modal dialogs are driven from
// inside their own event loop.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>

#include "app/graph_form.h"
#include "app/main_form.h"
#include "app/nodes_form.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "platform/keys.h"

inline int gCommandRedraws = 0;
inline void CountingCommandRedraw(Draw2DClass& surface, int what) {
    ++gCommandRedraws;
    RedrawChart(surface, what);
}

class CommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(config_.isValid());
        setenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit().constData(), 1);
        InitChartUnit();
        ClearHeldKeysForTest();
        Draw2D.MouseState.Assign(0);
        Draw2D.ViewMoved = 0;
    }
    void TearDown() override {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        // The dialogs are the window's children and go with it.
        form_.reset();
        ClearHeldKeysForTest();
        EXPECT_EQ(GraphForm, nullptr);
        EXPECT_EQ(NodesForm, nullptr);
    }

    TMainForm& CreateShown() {
        form_ = std::make_unique<TMainForm>();
        new TGraphForm(form_.get());
        new TNodesForm(form_.get());
        form_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        return *form_;
    }

    // Counts full drawings from now on.
    void CountRedraws() {
        gCommandRedraws = 0;
        Draw2D.RedrawHandler = CountingCommandRedraw;
    }
    int Redraws() const { return gCommandRedraws; }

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

    QTemporaryDir config_;
    std::unique_ptr<TMainForm> form_;
};
