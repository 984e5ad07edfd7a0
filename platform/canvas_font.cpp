// Fonts on the canvas: the desktop font names the program asks for, the
// installed fonts they are drawn in, and the measures of texts in them.

#include "platform/canvas_font.h"

#include <algorithm>
#include <cmath>

#include "platform/text.h"

namespace {

// Desktop font names the program asks for, mapped onto metric-compatible
// fonts that a Debian desktop has.
const struct {
    const char* from; // lower case
    const char* to;
} FontSubstitutes[] = {
    {"arial", "Liberation Sans"},
    {"ms sans serif", "Liberation Sans"},
    {"microsoft sans serif", "Liberation Sans"},
    {"helvetica", "Liberation Sans"},
    {"tahoma", "Liberation Sans"},
    {"times new roman", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
};

QString FamilyFor(const std::string& name) {
    const QString lower = QString::fromLatin1(name.c_str()).toLower();
    for (const auto& m : FontSubstitutes)
        if (lower == QLatin1String(m.from)) return QString::fromLatin1(m.to);
    return QString::fromLatin1(name.c_str());
}

} // namespace

void InstallFontSubstitutions() {
    // Qt looks substitutions up by the lower-case family name.
    for (const auto& m : FontSubstitutes)
        QFont::insertSubstitution(QString::fromLatin1(m.from), QString::fromLatin1(m.to));
}

const QFont& CanvasFont::FontFor(const TFont& f) {
    if (!fontValid || f.Name != cachedFor.Name || f.Size != cachedFor.Size ||
        f.Bold != cachedFor.Bold || f.Italic != cachedFor.Italic) {
        font = QFont(FamilyFor(f.Name));
        // Points at 96 pixels per inch, rounded as the desktop rounds them,
        // so that layouts measure the same on every screen.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(f.Size * 96.0 / 72.0))));
        font.setBold(f.Bold);
        font.setItalic(f.Italic);
        metrics = std::make_unique<QFontMetrics>(font);
        advances.clear();
        cachedFor = f;
        fontValid = true;
    }
    return font;
}

int CanvasFont::AdvanceOf(const char* text) {
    auto it = advances.find(text);
    if (it != advances.end()) return it->second;
    if (advances.size() >= 1024) advances.clear();
    const int w = metrics->horizontalAdvance(FromWin1252(text));
    advances.emplace(text, w);
    return w;
}
