/*
 * Narrows a combo box's arrow and gives its edit field the width gained; other controls and parts
 * keep the base style's rectangles.
 */
#include "app/compact_combo_style.h"

#include <QStyleOptionComplex>

QRect CompactComboStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                        SubControl part, const QWidget* widget) const {
    if (control != CC_ComboBox) return QProxyStyle::subControlRect(control, option, part, widget);
    const QRect r = option->rect;
    switch (part) {
    case SC_ComboBoxArrow:
        return QRect(r.right() - ArrowWidth, r.top() + 1, ArrowWidth, r.height() - 2);
    case SC_ComboBoxEditField:
        // Ends where the arrow begins: at left 0, width 100, the field covers 1 to 89, the arrow
        // 90 to 98.
        return QRect(r.left() + 1, r.top() + 2, r.width() - ArrowWidth - 2, r.height() - 4);
    default:
        return QProxyStyle::subControlRect(control, option, part, widget);
    }
}
