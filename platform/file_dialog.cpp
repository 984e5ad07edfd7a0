/*
 * Runs a file dialog on a copy of the component's settings and, once a path is chosen, stores
 * path, filter and folder for the next run.
 */
#include "platform/file_dialog.h"

#include <algorithm>

namespace {

// "/data/chart.hdk" splits into "/data" and "chart.hdk"; a bare name has no folder.
void Split(const std::string& path, std::string& folder, std::string& name) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        folder.clear();
        name = path;
        return;
    }
    // For "/chart.hdk" the cut at 0 would leave an empty folder, which Execute takes as none
    // given.
    folder = slash == 0 ? std::string("/") : path.substr(0, slash);
    name = path.substr(slash + 1);
}

} // namespace

bool TFileDialog::Execute() {
    FileDialogRequest request = Options;
    Split(FileName, request.InitialDirectory, request.InitialName);
    if (request.InitialDirectory.empty())
        request.InitialDirectory =
            Options.InitialDirectory.empty() ? lastFolder_ : Options.InitialDirectory;
    FileDialogResult result;
    if (!FileDialogs().Run(request, result) || result.Path.empty()) return false;
    FileName = result.Path;
    Options.FilterIndex = std::max(1, result.FilterIndex);
    std::string name;
    // Matters next time only if FileName has lost its folder and Options.InitialDirectory is
    // empty.
    Split(FileName, lastFolder_, name);
    return true;
}
