#pragma once

#include <string>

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
// its proportions, when the page cannot hold it. False when it could not be
// printed: the printer did not start, or a print to a file did not reach
// the file in full. *error (when given) then names the printer or the file
// and the reason, in Windows-1252, on two paragraphs.
bool PrintWindowPicture(QWidget* window, QPrinter& printer, std::string* error = nullptr);

// The whole command: the print dialog with its default settings, then the
// picture when the user confirms. 1 when printed, 0 on cancel, -1 when the
// printing failed (*error as above).
int PrintForm(QWidget* window, std::string* error = nullptr);
