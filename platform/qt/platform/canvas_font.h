#pragma once

#include <QFont>
#include <QFontMetrics>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/canvas.h"

// The Qt font and metrics of a canvas's TFont, kept while the TFont stays
// the same.
struct CanvasFont {
    TFont cachedFor;
    bool fontValid = false;
    QFont font;
    std::unique_ptr<QFontMetrics> metrics;
    // Advances of texts in that font: the chart measures each label before
    // it draws it, and shaping a text is the dearest part of either.
    std::unordered_map<std::string, int> advances;

    // Builds the font (and its metrics) again when f differs from the last.
    const QFont& FontFor(const TFont& f);
    // The advance of a Windows-1252 text in the font FontFor built.
    int AdvanceOf(const char* text);
};
