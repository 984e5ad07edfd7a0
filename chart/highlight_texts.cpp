/*
 * Status-bar texts of the teaching overlays, indexed by overlay type; DrawHighlight indexes the
 * table after its own check, HighlightTextOf does both.
 */
#include "chart/highlight_texts.h"

#include "util/unit_text.h"

// The position is the type: 8 gives the heating and cooling text, so the order must follow the
// overlay numbers. A missing last entry would compile and leave a null pointer.
const char* const HighlightTexts[HighlightTypeCount + 1] = {
    "",
    " HILIGHT: Dry Bulb Air Temperature (" DEGREES_C ") - As taken using a normal thermometer.",
    " HILIGHT: Wet Bulb Air Temperature (" DEGREES_C ") - As taken using a whirling hygrometer.",
    " HILIGHT: Absolute Humidity Lines (g/kg) - The actual amount of moisture in the air.",
    " HILIGHT: Relative Humidity Lines (%) - The percentage saturation of the air.",
    " HILIGHT: Vapour Pressure Lines (kPa) - For measuring moisture penetration.",
    " HILIGHT: Specific Volume Lines(m\xB3/kg) - Relates air mass and volume.",
    " HILIGHT: Constant Enthalpy Lines (kJ/kg) - The latent energy in the air.",
    " HILIGHT: Shows the effects of heating and cooling.",
    " HILIGHT: Condensation occurs when air is cooled below its dew point.",
    " HILIGHT: Adiabatic processes (not involving heat) run along Enthalpy lines.",
    " HILIGHT: Depends on Temperature(T), Enthalpy(H) and Mass flow rate(M) ratio.",
    " HILIGHT: Climate Classification by average monthly maximum dry bulb temperature.",
    " HILIGHT: Appropriate zones for various cooling methods",
};

// An unknown type gives an empty string and never indexes the table. The result is static text,
// not to be freed.
const char* HighlightTextOf(int type) {
    return Overlays::IsKnown(type) ? HighlightTexts[type] : "";
}
