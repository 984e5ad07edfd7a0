#pragma once

#include "chart/modes.h"

// The status-bar text of each teaching overlay, indexed by the overlay type
// 1 to 13; entry 0 is empty. Windows-1252 texts, each beginning with a blank.
inline constexpr int HighlightTypeCount = 13;
static_assert(HighlightTypeCount == Overlays::CoolingStrategies);
extern const char* const HighlightTexts[HighlightTypeCount + 1];

// HighlightTexts[type], or the empty text for a type outside 1 to 13, so that
// an overlay number from anywhere can never index past the table.
const char* HighlightTextOf(int type);
