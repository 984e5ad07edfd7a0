#pragma once

#include <QApplication>

// The application object. It keeps numbers in the "C" format whatever the
// user's locale (files and settings always use "."), maps the desktop font
// names the program asks for onto installed metric-compatible fonts, and
// catches an exception that escapes an event handler: the error is shown in
// a message box and the event loop goes on.
class HygrodeskApplication : public QApplication {
  public:
    HygrodeskApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows an error as the application's standard error box would.
    static void ShowException(const char* what);
};
