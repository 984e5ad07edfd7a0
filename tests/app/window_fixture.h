#pragma once

// A fresh main window (the global MainForm) over a fresh chart and an empty
// settings folder, as every window test starts: values a user's earlier
// session left are stored before the window is created, and the window is
// created, shown and torn down here. A test file derives its own fixture and
// adds only what is its own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

#include "app/main_form.h"
#include "app/string_grid.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "platform/keys.h"
#include "platform/settings_store.h"
#include "tests/support/config_home.h"

inline int gWindowRedraws = 0;
inline void CountingWindowRedraw(Draw2DClass& surface, int what) {
    ++gWindowRedraws;
    RedrawChart(surface, what);
}

class WindowTest : public ::testing::Test {
  protected:
    static constexpr const char* KeyPath = "SOFTWARE\\Quillfern\\Hygrodesk\\1.10";

    void SetUp() override {
        ASSERT_TRUE(config_.isValid());
        configHome_.emplace(config_);
        InitChartUnit();
        ClearHeldKeysForTest();
        Draw2D.MouseState.Assign(0);
        Draw2D.ViewMoved = 0;
    }
    void TearDown() override {
        form_.reset();
        ClearHeldKeysForTest();
        // The window leaves a handler it did not set in place.
        if (Draw2D.RedrawHandler == CountingWindowRedraw) Draw2D.RedrawHandler = nullptr;
        configHome_.reset();
    }

    // A value as an earlier session left it in the settings.
    void Store(const char* name, const char* value) {
        ASSERT_TRUE(WriteSetting(KeyPath, name, value)) << name;
    }
    TMainForm& Create() {
        form_ = std::make_unique<TMainForm>();
        return *form_;
    }
    // Shows the window created last; true once it is on the screen.
    bool Show() {
        form_->show();
        return QTest::qWaitForWindowExposed(form_.get());
    }
    TMainForm& CreateShown() {
        Create();
        EXPECT_TRUE(Show());
        return *form_;
    }
    TMainForm& Form() { return *form_; }

    // Counts full drawings from now on.
    void CountRedraws() {
        gWindowRedraws = 0;
        Draw2D.RedrawHandler = CountingWindowRedraw;
    }
    int Redraws() const { return gWindowRedraws; }

    QWidget* Image() const { return form_->GraphCanvas->Widget(); }
    QImage Bitmap() const { return form_->GraphCanvas->Bitmap()->copy(); }
    // The data grid's overlay timer, which must be running, reaching its
    // 750 ms: it fires now rather than being waited for.
    void FireOverlayTimer() {
        ASSERT_TRUE(form_->TimerHilite->isActive());
        QMetaObject::invokeMethod(form_->TimerHilite, "timeout");
    }
    // A click on a row's value in the data grid, as a user makes it.
    void ClickRow(int row) {
        StringGrid* grid = form_->DisplayGrid;
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

    QTemporaryDir config_;
    std::unique_ptr<TMainForm> form_;

  private:
    std::optional<ConfigHomeForTest> configHome_;
};
