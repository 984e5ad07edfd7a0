#pragma once

#include <QProxyStyle>

// Drop-down lists whose arrow takes a narrow strip at the right, so that the
// display selector's captions, sized for narrower fonts than ours, are shown
// whole ("Hourly Data Points", not "Hourly Data Poi").
class CompactComboStyle : public QProxyStyle {
  public:
    static constexpr int ArrowWidth = 9;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
};
