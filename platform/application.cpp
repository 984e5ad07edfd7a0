#include "platform/application.h"

#include <clocale>
#include <exception>

#include "platform/canvas.h"
#include "platform/services.h"
#include "platform/text.h"

HygrodeskApplication::HygrodeskApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Qt sets the C library's locale from the environment; numbers in files
    // and settings must always be written and read with ".".
    std::setlocale(LC_NUMERIC, "C");
    InstallFontSubstitutions();
}

bool HygrodeskApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(e.what());
    } catch (...) {
        ShowException("Unknown error.");
    }
    return false;
}

void HygrodeskApplication::ShowException(const char* what) {
    const std::string title = ToWin1252(
        applicationDisplayName().isEmpty() ? applicationName() : applicationDisplayName());
    ShowMessageBox(what, title.c_str(), MB_OK | MB_ICONERROR);
}
