#pragma once

// The main window created at once with its about box, over the program's
// data folder as built, for the tests of the tool band's commands and the
// about box.

#include <memory>

#include "app/about_box.h"
#include "platform/data_files.h"
#include "window_fixture.h"

class BuiltProgramTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The help and the disclaimer as the build puts them beside the program.
        SetProgramDataFolderForTest(BUILT_PROGRAM_FOLDER);
        Create();
        about_ = std::make_unique<TAboutBox>(form_.get());
    }
    void TearDown() override {
        about_.reset();
        WindowTest::TearDown();
        SetProgramDataFolderForTest("");
    }
    TAboutBox& About() { return *about_; }

    std::unique_ptr<TAboutBox> about_;
};
