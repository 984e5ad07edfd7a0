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

// A typed value narrowed to single precision: a finite number beyond the
// float range becomes the largest float of its sign, so that the limits of
// the chart catch it as the very large number it is (a plain conversion
// gives infinity, or is undefined). NaN and infinities stay as they are.
float NearestFloat(double value);

// snprintf for texts the user sees: a number that reads zero at its shown
// precision (an exact negative zero, or -0.04 at one decimal) is written as
// a positive zero in the same field, so no text shows "-0.0" and a column of
// numbers keeps its width ("%5.1f" of -0.0 is "  0.0").
int FormatShown(char* buffer, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
