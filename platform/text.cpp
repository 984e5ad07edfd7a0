/*
 * Converts texts between Windows-1252 bytes and UTF-16 one unit at a time, with a single table
 * that is indexed to decode and searched to encode. Each byte value decodes to a different
 * character, so a std::string comes back from QString unchanged.
 */
#include "platform/text.h"

#include <QString>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; 0 marks the five
// bytes the code page leaves undefined (they map to themselves).
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char16_t Decode(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0) return kHigh[b - 0x80];
    return b;
}

char Encode(char16_t c) {
    // Zero has to return here: in the search below it would match the first undefined entry and
    // come out as 0x81.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return static_cast<char>(0x80 + i);
    if (c >= 0x80 && c <= 0x9F) return static_cast<char>(c); // undefined bytes round-trip
    return '?';
}

} // namespace

QString FromWin1252(const char* text) {
    QString out;
    if (!text) return out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        out.append(QChar(Decode(*p)));
    return out;
}

QString FromWin1252(const std::string& text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (unsigned char b : text)
        out.append(QChar(Decode(b)));
    return out;
}

// Works on UTF-16 units, so a character above U+FFFF, held as two surrogates, becomes two question
// marks.
std::string ToWin1252(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text)
        out.push_back(Encode(c.unicode()));
    return out;
}
