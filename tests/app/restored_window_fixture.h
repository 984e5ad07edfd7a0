#pragma once

// A fresh main window over a fresh chart and an empty settings folder, with
// values stored beforehand as a user's earlier session would have left them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "app/main_form.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "platform/keys.h"
#include "platform/settings_store.h"

class RestoredWindowTest : public ::testing::Test {
  protected:
    static constexpr const char* KeyPath = "SOFTWARE\\Quillfern\\Hygrodesk\\1.10";

    void SetUp() override {
        ASSERT_TRUE(config_.isValid());
        setenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit().constData(), 1);
        InitChartUnit();
        ClearHeldKeysForTest();
        Draw2D.MouseState.Assign(0);
        Draw2D.ViewMoved = 0;
    }
    void TearDown() override {
        form_.reset();
        ClearHeldKeysForTest();
    }

    void Store(const char* name, const char* value) {
        ASSERT_TRUE(WriteSetting(KeyPath, name, value));
    }
    TMainForm& Create() {
        form_ = std::make_unique<TMainForm>();
        return *form_;
    }
    TMainForm& CreateShown() {
        Create();
        form_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        QApplication::processEvents();
        return *form_;
    }

    QWidget* Image() const { return form_->GraphCanvas->Widget(); }
    QImage Bitmap() const { return form_->GraphCanvas->Bitmap()->copy(); }
    // What the window shows of the chart image, from the window's buffer.
    QImage Screen() const {
        QApplication::processEvents();
        const QPoint at = Image()->mapTo(form_.get(), QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(form_->winId(), at.x(), at.y(), Image()->width(), Image()->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    QTemporaryDir config_;
    std::unique_ptr<TMainForm> form_;
};
