#pragma once

#include <string>

class QString;

// The program's texts are Windows-1252 bytes ("°C" is 0xB0 0x43). They become
// QString only here, at the edge of the platform layer.
QString FromWin1252(const char* text);
QString FromWin1252(const std::string& text);
std::string ToWin1252(const QString& text); // characters outside the code page become '?'
