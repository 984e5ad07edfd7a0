// The CLIMATE DATA section's controls: the weather file's button, the
// display selector and the day range with its Recalculate button.

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/compact_combo_style.h"
#include "app/main_form.h"
#include "app/spin_button.h"
#include "app/widget_factories.h"
#include "platform/text.h"

void TMainForm::BuildClimateSection(QWidget* parent) {
    QVBoxLayout* v = Section(parent, "PanelClimate", PanelClimate, ButtonClimate, "CLIMATE DATA",
                             "Show/hide climate analysis data.", "ButtonClimate", 0);

    // The sub-panel keeps its height while the monthly displays hide the
    // day-range group, so that the open section never counts as closed.
    PanelSubClimate = SubPanel(PanelClimate, "PanelSubClimate", 121, nullptr);
    PanelSubClimate->setLineWidth(2);
    // Positions as designed within a 113-pixel band, centred in ours.
    const int x = BandIndent;
    ButtonClimateLoad = Named(new QPushButton(QStringLiteral("Load Data File..."), PanelSubClimate),
                              "ButtonClimateLoad");
    ButtonClimateLoad->setGeometry(x + 3, 2, 103, 21);
    ComboBoxClimateDisplay = Named(new QComboBox(PanelSubClimate), "ComboBoxClimateDisplay");
    for (const char* item : {"[No Display]", "Frequency Data", "Hourly Data Points",
                             "Avg. Monthly Max", "Avg. Monthly Min"})
        ComboBoxClimateDisplay->addItem(FromWin1252(item));
    ComboBoxClimateDisplay->setGeometry(x + 2, 24, 104, 21);
    // A child of the window made after the column, so it outlives the box.
    auto* compact = new CompactComboStyle;
    compact->setParent(this);
    ComboBoxClimateDisplay->setStyle(compact);

    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QFont black(QStringLiteral("MS Sans Serif"), 8);
    auto dayRow = [&](int top, const char* editName, const char* editText, const char* editHint,
                      const char* spinName, const char* comboName, const char* comboHint,
                      QLineEdit*& edit, SpinButton*& spin, QComboBox*& combo) {
        edit = Named(new QLineEdit(FromWin1252(editText), PanelSubClimate), editName);
        edit->setToolTip(FromWin1252(editHint));
        edit->setGeometry(x + 2, top, 32, 21);
        spin = Named(new SpinButton(PanelSubClimate), spinName);
        spin->setGeometry(x + 34, top + 1, 15, 20);
        spin->FocusControl = edit;
        combo = Named(new QComboBox(PanelSubClimate), comboName);
        for (const char* m : months)
            combo->addItem(QString::fromLatin1(m));
        combo->setMaxVisibleItems(12);
        combo->setToolTip(FromWin1252(comboHint));
        combo->setGeometry(x + 51, top, 55, 21);
        for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(combo)}) {
            w->setFont(black);
            QPalette pal = w->palette();
            pal.setColor(QPalette::Text, Qt::black);
            pal.setColor(QPalette::ButtonText, Qt::black);
            w->setPalette(pal);
        }
    };
    dayRow(47, "EditFrom", "1st", "From day.", "SpinButtonFrom", "ComboBoxFrom", "From month.",
           EditFrom, SpinButtonFrom, ComboBoxFrom);
    dayRow(70, "EditTo", "31st", "To day.", "SpinButtonTo", "ComboBoxTo", "To month.", EditTo,
           SpinButtonTo, ComboBoxTo);
    ButtonRecalc =
        Named(new QPushButton(QStringLiteral("Recalculate"), PanelSubClimate), "ButtonRecalc");
    ButtonRecalc->setGeometry(x + 2, 95, 104, 21);
    v->addWidget(PanelSubClimate);
}
