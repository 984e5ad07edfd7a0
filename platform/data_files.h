#pragma once

#include <string>

// Files that come with the program: its help pages and its disclaimer.
// They are looked for beside the program (as built), in the data folder of
// its installation (<prefix>/share/hygrodesk for <prefix>/bin/hygrodesk), and
// in the desktop's data folders ($XDG_DATA_HOME, $XDG_DATA_DIRS) under
// hygrodesk/; never in the current folder, which can be anything.

// The absolute path of the named file ("help/index.html"), or empty when
// it is nowhere.
std::string ProgramDataFile(const char* name);

// The folders searched, in order, for a program in programFolder.
std::string ProgramDataFileIn(const std::string& programFolder, const char* name);

// Tests: a folder searched before all others (empty: none).
void SetProgramDataFolderForTest(const std::string& folder);
