#pragma once

// The unit texts of captions, formats and status texts, in the program's
// Windows-1252 bytes.

// Degrees Celsius: the degree sign is the byte 0xB0. A macro, so that it
// joins the literals around it at compile time; its two halves stay apart
// because "\xB0C" would read as one hexadecimal escape.
// clang-format off
#define DEGREES_C "\xB0" "C"
// clang-format on
