#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/application.h"

// Test discovery runs the binary without the test's environment, so the
// offscreen platform is chosen here when there is no display to talk to.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    HygrodeskApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
