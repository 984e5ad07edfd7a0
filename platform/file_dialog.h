#pragma once

#include <string>

#include "platform/services.h"

// An open or save dialog component: its settings, and the file name it
// proposes when it runs and holds after the user chose. A file name without
// a folder starts in Options.InitialDirectory; with that empty too, in the
// folder of the last file chosen through it, as the desktop's dialogs do.
struct TFileDialog {
    // Save or open, title, filters, the filter chosen last (from 1), default
    // extension.
    FileDialogRequest Options;
    std::string FileName; // local 8-bit path; empty proposes no name

    // Runs the desktop's dialog; false, with FileName and the filter
    // unchanged, on cancel.
    bool Execute();

  private:
    std::string lastFolder_;
};
