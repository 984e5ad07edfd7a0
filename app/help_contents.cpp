#include "app/help_contents.h"

#include <string>

#include "platform/data_files.h"
#include "platform/services.h"

int OpenHelpContents() {
    const std::string contents = ProgramDataFile("help/index.html");
    if (contents.empty()) {
        ShowMessageBox("ERROR: Cannot find the help pages (help/index.html) beside the program "
                       "or in its data folder.",
                       "Hygrodesk", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // An absolute path is opened as a local file, never as a web address.
    Launcher().OpenUrl(contents);
    return 1;
}
