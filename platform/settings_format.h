#pragma once

#include <map>
#include <string>
#include <string_view>

// The text of a settings file: one value a line, name=text. Backslash
// escapes the backslash, line breaks and, in names, the equals sign and a
// leading "#", so that any pair of byte strings comes back as it was
// written. Empty lines and lines that begin with "#" are comments; a line
// without an unescaped "=" holds no value.

using SettingsValues = std::map<std::string, std::string>;

// The values of a file's text; a name given twice keeps its last text.
SettingsValues ParseSettings(std::string_view text);

// The text that ParseSettings reads back as exactly these values.
std::string FormatSettings(const SettingsValues& values);
