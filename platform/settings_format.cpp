/*
 * Turns a map of settings into lines of text and back. Writing escapes the characters that would
 * split or hide a line; reading finds line ends and the separator in the still escaped text and
 * only then unescapes each half. The two directions must change together, or written values no
 * longer come back the same.
 */
#include "platform/settings_format.h"

namespace {

void AppendEscaped(std::string& out, std::string_view s, bool name) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '=':
            // Only names need this: the reader splits at the first unescaped "=", so later ones in
            // the text do no harm.
            out += name ? "\\=" : "=";
            break;
        case '#':
            // A line that begins with "#" is a comment to the reader.
            out += name && i == 0 ? "\\#" : "#";
            break;
        default:
            out += c;
        }
    }
}

std::string Unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\\' && i + 1 < s.size()) {
            const char n = s[++i];
            // Any character but n and r stands for itself, which covers "\\", "\=" and "\#". A
            // lone backslash at the end is kept.
            c = n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        }
        out.push_back(c);
    }
    return out;
}

} // namespace

SettingsValues ParseSettings(std::string_view text) {
    SettingsValues values;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        std::size_t eq = std::string_view::npos;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\\') {
                // Steps over the escaped character too, so "a\=b=c" splits at the second "=" into
                // the name "a=b" and the text "c".
                ++i;
                continue;
            }
            if (line[i] == '=') {
                eq = i;
                break;
            }
        }
        if (eq == std::string_view::npos) continue;
        values[Unescape(line.substr(0, eq))] = Unescape(line.substr(eq + 1));
    }
    return values;
}

std::string FormatSettings(const SettingsValues& values) {
    std::string out;
    for (const auto& [name, text] : values) {
        AppendEscaped(out, name, true);
        out += '=';
        AppendEscaped(out, text, false);
        out += '\n';
    }
    return out;
}
