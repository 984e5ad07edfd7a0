#include "util/number_text.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// A minus that follows a letter, a digit or a point is part of a word or an
// expression ("run-0.0", "5-0"), not the sign of a number.
bool CanStartNumber(const char* text, const char* at) {
    if (at == text) return true;
    const unsigned char before = static_cast<unsigned char>(at[-1]);
    return !(std::isalnum(before) || before == '.' || before == '_');
}

// The end of the number that starts at p (digits with at most one point,
// then an optional exponent), or p itself when none starts there. zero is
// set when every digit before the exponent is 0.
const char* NumberEnd(const char* p, bool& zero) {
    const char* q = p;
    bool point = false;
    int digits = 0;
    zero = true;
    for (;; ++q) {
        if (IsDigit(*q)) {
            ++digits;
            if (*q != '0') zero = false;
        } else if (*q == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return p;
    if (*q == 'e' || *q == 'E') {
        const char* e = q + 1;
        if (*e == '+' || *e == '-') ++e;
        if (IsDigit(*e)) {
            while (IsDigit(*e))
                ++e;
            q = e;
        }
    }
    return q;
}

} // namespace

int ReadFiniteFloats(const char* text, float* values, int count, const char** end) {
    const char* p = text ? text : "";
    int read = 0;
    for (; read < count; ++read) {
        float value = 0.0f;
        int used = 0;
        if (std::sscanf(p, "%f%n", &value, &used) != 1 || !std::isfinite(value)) break;
        values[read] = value;
        p += used;
    }
    if (end) *end = p;
    return read;
}

int ReadInt(const char* text, int& value, const char** end) {
    const char* p = text ? text : "";
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    // strtol would also take the blanks and a sign; only a digit after the
    // sign makes a number, as for scanf.
    const char* digits = (*p == '+' || *p == '-') ? p + 1 : p;
    if (!IsDigit(*digits)) {
        if (end) *end = text ? text : "";
        return 0;
    }
    char* stop = nullptr;
    long long v = std::strtoll(p, &stop, 10);
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    value = static_cast<int>(v);
    if (end) *end = stop;
    return 1;
}

void DropNegativeZeros(char* text) {
    if (!text) return;
    for (char* p = text; *p; ++p) {
        if (*p != '-' || !CanStartNumber(text, p)) continue;
        bool zero = false;
        const char* end = NumberEnd(p + 1, zero);
        if (end == p + 1 || !zero) continue;
        std::memmove(p, p + 1, std::strlen(p + 1) + 1);
    }
}

int FormatShown(char* buffer, std::size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, size, format, args);
    va_end(args);
    if (size > 0) DropNegativeZeros(buffer);
    return n;
}
