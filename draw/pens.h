#pragma once

#include "platform/color.h"

// The pen colours of the chart's one scheme, shared by the property lines,
// the overlays, the nodes and the cursor. The screen picture is black, the
// clipboard copy's page white: a colour that would vanish on the page has a
// page colour beside it.

// The property lines and the chart's outline on the screen.
inline constexpr TColor LineGrey = RGB(192, 192, 192);
// The property lines on the page, and a white axis grid drawn on paper.
inline constexpr TColor PageLineGrey = RGB(128, 128, 128);
// Whatever an overlay highlights, the zone borders, and the nodes and their
// lines on the screen.
inline constexpr TColor HighlightYellow = RGB(255, 255, 0);
// The nodes and their lines on the page.
inline constexpr TColor PageNodeBlue = RGB(0, 0, 255);
// The cursor and the selected node's marker.
inline constexpr TColor MarkerRed = RGB(255, 0, 0);
