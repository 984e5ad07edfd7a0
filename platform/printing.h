#pragma once

class QPrinter;
class QWidget;

// Printing a window as the desktop's form printing does: the platform's
// print dialog, then the window's picture on one page.

// The print dialog. An interface, so that tests answer it instead of a
// user; the real one is Qt's dialog, which offers printing to a PDF file
// on every machine.
class PrintDialogService {
  public:
    virtual ~PrintDialogService() = default;
    // Lets the user set up printer; false when the user cancels.
    virtual bool Run(QPrinter& printer, QWidget* owner) = 0;
};

PrintDialogService& PrintDialogs();
// Installs a service (nullptr: the real one again); returns the previous one.
PrintDialogService* SetPrintDialogService(PrintDialogService* service);

// The window's picture on one page at the top left of the printable area,
// as large as on the screen (at 96 pixels per inch) and made smaller, at
// its proportions, when the page cannot hold it. False when the printer
// cannot start.
bool PrintWindowPicture(QWidget* window, QPrinter& printer);

// The whole command: the print dialog with its default settings, then the
// picture when the user confirms. 1 when printed, 0 on cancel or failure.
int PrintForm(QWidget* window);
