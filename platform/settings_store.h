#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

#include "platform/settings_format.h"

// The user's settings: named text values under a key path such as
// "SOFTWARE\Quillfern\Hygrodesk\1.10". Each key path is one text file under
// the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config), here
// Quillfern/Hygrodesk/1.10.conf. Names and texts are kept byte for byte.

// The file that holds a key path's values; empty when the path cannot name
// one (an empty part, "." or "..").
std::string SettingsFileFor(const char* keyPath);

// False when the file or the value does not exist or cannot be read, and
// when the file is not a regular file (a named pipe is never waited on).
bool ReadSetting(const char* keyPath, const char* name, std::string& value);

// Stores the value beside the file's others. The new file is written in
// full, flushed to the disk and only then renamed over the old one, so a
// write that fails at any step (a full disk, an unreadable old file) returns
// false and leaves the stored file exactly as it was.
// A path that is not a regular file, or a file the user may not write, is
// never replaced (see ReplaceFile).
bool WriteSetting(const char* keyPath, const char* name, const char* text);

// Stores all the values in one replacement of the file, so either all of
// them are stored or none is. On failure *error (when given) gets the errno
// of the step that failed.
bool WriteSettings(const char* keyPath, const SettingsValues& values, int* error = nullptr);

// The store reads and writes through the file calls of
// platform/file_replace.h, which a test may make fail.
