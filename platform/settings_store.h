#pragma once

#include <string>

// The user's settings: named text values under a key path such as
// "SOFTWARE\Quillfern\Hygrodesk\1.10". Each key path is one text file under
// the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config), here
// Quillfern/Hygrodesk/1.10.conf. Names and texts are kept byte for byte.

// The file that holds a key path's values; empty when the path cannot name
// one (an empty part, "." or "..").
std::string SettingsFileFor(const char* keyPath);

// False when the file or the value does not exist or cannot be read.
bool ReadSetting(const char* keyPath, const char* name, std::string& value);

// Replaces the whole file atomically; false when it cannot be written.
bool WriteSetting(const char* keyPath, const char* name, const char* text);
