#pragma once

#include <string>

#include "platform/services.h"

// An open or save dialog component of a window: its settings, and the file
// name it proposes when it runs and holds after the user chose. With no file
// name it starts in the folder of the last file chosen through it, as the
// desktop's dialogs do.
struct TFileDialog {
    FileDialogRequest Options; // save or open, title, filters, default extension
    std::string FileName;      // local 8-bit path; empty proposes no name

    // Runs the desktop's dialog; false, with FileName unchanged, on cancel.
    bool Execute();

  private:
    std::string lastFolder_;
};
