#include "app/help_contents.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <string>

#include "platform/data_files.h"
#include "platform/services.h"
#include "platform/text.h"

int OpenHelpContents() {
    const std::string contents = ProgramDataFile("help/index.html");
    if (contents.empty()) {
        ShowMessageBox("ERROR: Cannot find the help pages (help/index.html) beside the program "
                       "or in its data folder.",
                       "Hygrodesk", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // An absolute path is opened as a local file, never as a web address.
    if (Launcher().OpenUrl(contents)) return 1;
    // A desktop without a browser: the user can still open the pages by
    // hand, given where they are.
    const QString folder =
        QDir::toNativeSeparators(QFileInfo(QString::fromLocal8Bit(contents.c_str())).path());
    const std::string text = "ERROR: Cannot show the help pages: no web browser or other "
                             "program to open them was found.\n\nThe help pages are in the "
                             "folder\n\n" +
                             ToWin1252(folder) +
                             "\n\nOpen index.html there with a web browser to read them.";
    ShowMessageBox(text.c_str(), "Hygrodesk", MB_OK | MB_ICONEXCLAMATION);
    return 0;
}
