// Prints a number the way the program formats it, after building the
// application object under whatever locale the environment names.
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "platform/application.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    HygrodeskApplication app(argc, argv);
    float read = 0;
    const int fields = std::sscanf("1.5", "%f", &read);
    std::printf("%0.1f %d %0.2f %s\n", 2.5, fields, read, std::setlocale(LC_MONETARY, nullptr));
    return 0;
}
