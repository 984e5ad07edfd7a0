/*
 * Converts numbers to and from text. The readers parse from a given position and report where they
 * stopped, so calls can be chained along one text. The formatter walks its format, cuts out one
 * conversion at a time, fetches the matching argument and lets snprintf print it; floating-point
 * values take a detour that drops the sign of a shown zero. The result gathers in a string and is
 * copied to the caller's buffer at the end.
 */
#include "util/number_text.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

bool IsDigit(char c) {
    // The cast keeps bytes such as 0xB0, negative where char is signed, inside the range isdigit
    // accepts.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// True when text, a number as printf writes it, reads as zero: no digit
// other than 0 before an exponent. "-0.00", " -0", "-0E+00" are zero; "-1E-09"
// and "-inf" are not.
bool ReadsZero(const char* text) {
    bool digits = false;
    for (const char* p = text; *p && *p != 'e' && *p != 'E'; ++p) {
        if (IsDigit(*p)) {
            if (*p != '0') return false;
            digits = true;
        } else if (std::isalpha(static_cast<unsigned char>(*p))) {
            return false; // "nan", "inf" and hexadecimal digits
        }
    }
    return digits;
}

// One conversion of a format, from its "%" up to and including its letter.
struct Conversion {
    std::string Spec;
    std::string Length; // h, hh, l, ll, j, z, t, L or empty
    char Letter = 0;
    int Stars = 0; // "*" widths and precisions, taken from the arguments first
};

// Takes the parts in printf's order: "%-*.2lf" gives one star, Length "l" and Letter 'f'. Stars is
// added to, not set, so c must come in fresh.
const char* ReadConversion(const char* p, Conversion& c) {
    const char* start = p++;
    // strchr also finds the terminator, so without the test of *p the scan would run past the end
    // of the format.
    while (*p && std::strchr("-+ #0", *p))
        ++p;
    auto field = [&] {
        if (*p == '*') {
            ++c.Stars;
            ++p;
        }
        while (IsDigit(*p))
            ++p;
    };
    field();
    if (*p == '.') {
        ++p;
        field();
    }
    const char* length = p;
    while (*p && std::strchr("hljztL", *p))
        ++p;
    c.Length.assign(length, p);
    c.Letter = *p;
    // When the format ends inside a conversion, p stays on the terminator and the caller's loop
    // ends there.
    if (*p) ++p;
    c.Spec.assign(start, p);
    return p;
}

// T must be the type that Spec calls for, since Spec goes to snprintf unchanged.
template <typename T>
void Append(std::string& text, const Conversion& c, const int* stars, T value) {
    auto print = [&](char* out, std::size_t size) {
        const char* spec = c.Spec.c_str();
        if (c.Stars == 1) return std::snprintf(out, size, spec, stars[0], value);
        if (c.Stars == 2) return std::snprintf(out, size, spec, stars[0], stars[1], value);
        return std::snprintf(out, size, spec, value);
    };
    char piece[128];
    const int n = print(piece, sizeof piece);
    if (n < 0) return;
    const auto length = static_cast<std::size_t>(n);
    // n leaves out the terminator: 127 characters fit in piece, 128 need the second, exactly sized
    // pass.
    if (length < sizeof piece) {
        text.append(piece, length);
        return;
    }
    std::string wide(length + 1, '\0');
    print(wide.data(), wide.size());
    text.append(wide.data(), length);
}

// A number that reads zero at its precision is written as a positive zero,
// in the same field: "%5.1f" of -0.04 is "  0.0", as for 0.
template <typename T>
void AppendNumber(std::string& text, const Conversion& c, const int* stars, T value) {
    std::string piece;
    Append(piece, c, stars, value);
    // Printing again, rather than deleting the "-", lets the flags apply anew: "%+.1f" of -0.04
    // goes from "-0.0" to "+0.0".
    if (std::signbit(value) && ReadsZero(piece.c_str())) {
        piece.clear();
        Append(piece, c, stars, -value);
    }
    text += piece;
}

} // namespace

int ReadFiniteFloats(const char* text, float* values, int count, const char** end) {
    const char* p = text ? text : "";
    int read = 0;
    for (; read < count; ++read) {
        float value = 0.0f;
        int used = 0;
        // %n does not count towards sscanf's result, so 1 means the float was read. A rejected
        // field leaves its value and p alone: "1.5 inf 3" gives 1 with p just after "1.5".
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
        // On failure *end is the start of the text, before any blanks, and value is unchanged.
        if (end) *end = text ? text : "";
        return 0;
    }
    char* stop = nullptr;
    // strtoll itself stops at the long long limits, so the clamps below hold for any number of
    // digits: "3000000000" gives 2147483647.
    long long v = std::strtoll(p, &stop, 10);
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    value = static_cast<int>(v);
    if (end) *end = stop;
    return 1;
}

float NearestFloat(double value) {
    // NaN fails the comparisons and infinities fail isfinite, so both reach the plain conversion.
    if (value > FLT_MAX && std::isfinite(value)) return FLT_MAX;
    if (value < -FLT_MAX && std::isfinite(value)) return -FLT_MAX;
    return static_cast<float>(value);
}

int FormatShown(char* buffer, std::size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text;
    for (const char* p = format; *p;) {
        if (*p != '%') {
            text += *p++;
            continue;
        }
        Conversion c;
        p = ReadConversion(p, c);
        int stars[2] = {0, 0};
        // Width and precision allow one star each, so two slots suffice; they precede the value in
        // the arguments.
        for (int i = 0; i < c.Stars; ++i)
            stars[i] = va_arg(args, int);
        const std::string& l = c.Length;
        switch (c.Letter) {
        case '%':
            text += '%';
            break;
        case 'd':
        case 'i':
            // h and hh end in the last branch: such arguments arrive promoted to int, and the h
            // kept in Spec makes snprintf narrow them.
            if (l == "l")
                Append(text, c, stars, va_arg(args, long));
            else if (l == "ll")
                Append(text, c, stars, va_arg(args, long long));
            else if (l == "j")
                Append(text, c, stars, va_arg(args, std::intmax_t));
            else if (l == "z" || l == "t")
                Append(text, c, stars, va_arg(args, std::ptrdiff_t));
            else
                Append(text, c, stars, va_arg(args, int));
            break;
        case 'o':
        case 'u':
        case 'x':
        case 'X':
            if (l == "l")
                Append(text, c, stars, va_arg(args, unsigned long));
            else if (l == "ll")
                Append(text, c, stars, va_arg(args, unsigned long long));
            else if (l == "j")
                Append(text, c, stars, va_arg(args, std::uintmax_t));
            else if (l == "z" || l == "t")
                Append(text, c, stars, va_arg(args, std::size_t));
            else
                Append(text, c, stars, va_arg(args, unsigned));
            break;
        case 'c':
            if (l == "l")
                Append(text, c, stars, va_arg(args, std::wint_t));
            else
                Append(text, c, stars, va_arg(args, int));
            break;
        case 's':
            if (l == "l")
                Append(text, c, stars, va_arg(args, const wchar_t*));
            else
                Append(text, c, stars, va_arg(args, const char*));
            break;
        case 'p':
            Append(text, c, stars, va_arg(args, void*));
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            if (l == "L")
                AppendNumber(text, c, stars, va_arg(args, long double));
            else
                AppendNumber(text, c, stars, va_arg(args, double));
            break;
        // The pointer is still taken so that later conversions get their own arguments.
        case 'n':
            // The text is shown, not parsed: nothing is stored.
            (void)va_arg(args, int*);
            break;
        default:
            break;
        }
    }
    va_end(args);
    if (size > 0) {
        // One byte is kept for the terminator: "12.50" with size 4 leaves "12." in buffer.
        const std::size_t kept = std::min(text.size(), size - 1);
        std::memcpy(buffer, text.data(), kept);
        buffer[kept] = '\0';
    }
    // The uncut length, as from snprintf: a result of size or more tells the caller that the text
    // was cut.
    return static_cast<int>(text.size());
}
