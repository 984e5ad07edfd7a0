#pragma once

#include <cstddef>

// Numbers in texts: read from outside (stored settings, files) and shown to
// the user.

// Reads up to count numbers from text as scanf's "%f %f ..." does, and stops
// at the first field that cannot be converted. A field that scanf would take
// but that is not a finite float ("nan", "inf", "1e1000") cannot be read
// either: such a value would pass every range check of the chart unnoticed.
// Fields not read keep their values. Returns how many were read; *end, when
// given, points just past the last field read.
int ReadFiniteFloats(const char* text, float* values, int count, const char** end = nullptr);

// Reads one whole number as scanf's "%d" does; a number beyond the int range
// gives the nearest int rather than undefined behaviour. 1 when read.
int ReadInt(const char* text, int& value, const char** end = nullptr);

// printf "-0.0" for a value that is zero at the shown precision (an exact
// negative zero, or -0.04 at one decimal) loses its minus sign here, in every
// number of the text, so that no readout shows a negative zero.
void DropNegativeZeros(char* text);

// snprintf into buffer, then DropNegativeZeros: for texts the user sees.
int FormatShown(char* buffer, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
