#pragma once

// A fresh main window (the global MainForm) over a fresh chart, an empty
// settings folder and the program's data folder as built, for the tests of
// the tool band's commands and the about box.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/about_box.h"
#include "app/main_form.h"
#include "calc/comfort.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "platform/data_files.h"
#include "platform/keys.h"

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(config_.isValid());
        setenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit().constData(), 1);
        InitChartUnit();
        ClearHeldKeysForTest();
        // The help and the disclaimer as the build puts them beside the program.
        SetProgramDataFolderForTest(BUILT_PROGRAM_FOLDER);
        form_ = std::make_unique<TMainForm>();
        about_ = std::make_unique<TAboutBox>(form_.get());
    }
    void TearDown() override {
        about_.reset();
        form_.reset();
        ClearHeldKeysForTest();
        SetProgramDataFolderForTest("");
    }
    TMainForm& Form() { return *form_; }
    TAboutBox& About() { return *about_; }

    QTemporaryDir config_;
    std::unique_ptr<TMainForm> form_;
    std::unique_ptr<TAboutBox> about_;
};
