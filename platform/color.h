#pragma once

#include <cstdint>

// A colour as the program stores it: 0x00BBGGRR, red in the low byte.
// Values with the high byte 0x80 name a system colour instead; they pass
// through untouched and are resolved by the canvas when something is drawn.
using TColor = std::uint32_t;

constexpr TColor RGB(int r, int g, int b) {
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(TColor c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(TColor c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(TColor c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

constexpr TColor clSystemColor = 0x80000000u;
constexpr bool IsSystemColor(TColor c) {
    return (c & 0xFF000000u) == clSystemColor;
}

// The button-face colour of the desktop palette (system colour index 15).
constexpr TColor clBtnFace = clSystemColor | 15u;

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clMaroon = RGB(128, 0, 0);
constexpr TColor clYellow = RGB(255, 255, 0);
constexpr TColor clGray = RGB(128, 128, 128);
constexpr TColor clSilver = RGB(192, 192, 192);

// A system colour as a plain colour: the palette's value for clBtnFace,
// any other value unchanged.
TColor ResolveColor(TColor c);
