// The main window's controls: what the window's description lays out, built
// in code. Controls whose commands are not part of the program yet are made
// and placed but left disabled.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/main_form.h"
#include "app/section_button.h"
#include "app/spin_button.h"
#include "app/string_grid.h"
#include "platform/text.h"
#include "util/unit_text.h"

namespace {

// Drop-down lists whose arrow takes a narrow strip at the right, so that the
// display selector's captions, sized for narrower fonts than ours, are shown
// whole ("Hourly Data Points", not "Hourly Data Poi").
class CompactComboStyle : public QProxyStyle {
  public:
    static constexpr int ArrowWidth = 9;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        if (control != CC_ComboBox)
            return QProxyStyle::subControlRect(control, option, part, widget);
        const QRect r = option->rect;
        switch (part) {
        case SC_ComboBoxArrow:
            return QRect(r.right() - ArrowWidth, r.top() + 1, ArrowWidth, r.height() - 2);
        case SC_ComboBoxEditField:
            return QRect(r.left() + 1, r.top() + 2, r.width() - ArrowWidth - 2, r.height() - 4);
        default:
            return QProxyStyle::subControlRect(control, option, part, widget);
        }
    }
};

// Width of the left column's bands; the column itself is 128 wide with its
// bevel. The data grid needs the room for "[25.0 : 20.0] °C".
constexpr int BandWidth = 120;
constexpr int ColumnWidth = 128;
constexpr int HeaderHeight = 23;
// Sub-panel controls are placed as designed for 113-pixel bands, centred.
constexpr int BandIndent = (BandWidth - 113) / 2;
const QColor ButtonShadow(128, 128, 128);

template <typename W> W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QFrame* SubPanel(QWidget* parent, const char* name, int height, const char* hint) {
    auto* p = Named(new QFrame(parent), name);
    p->setFrameStyle(QFrame::Box | QFrame::Plain);
    p->setLineWidth(1);
    p->setFixedSize(BandWidth, height);
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, ButtonShadow);
    pal.setColor(QPalette::WindowText, QColor(40, 40, 40));
    p->setPalette(pal);
    if (hint) p->setToolTip(FromWin1252(hint));
    return p;
}

// A section of the left column: its panel, stacking the header button and
// then the section's contents; returns the stack for the contents.
QVBoxLayout* Section(QWidget* parent, const char* panelName, QFrame*& panel, SectionButton*& header,
                     const char* caption, const char* hint, const char* buttonName, int spacing) {
    panel = Named(new QFrame(parent), panelName);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(spacing);
    header = Named(new SectionButton(caption, hint, panel), buttonName);
    header->setFixedSize(BandWidth, HeaderHeight);
    v->addWidget(header);
    return v;
}

// White "Arial" texts of the comfort panel, 11 pixels high (9 for key texts).
QLabel* PanelText(QWidget* parent, const char* name, const char* text, QRect at, int pixels,
                  bool bold, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = Named(new QLabel(FromWin1252(text), parent), name);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, Qt::white);
    l->setPalette(pal);
    l->setAlignment(align);
    l->setGeometry(at);
    return l;
}

QSlider* TrackBar(QWidget* parent, const char* name, int min, int max, int position, int line,
                  int page, int ticks, QSlider::TickPosition tickSide, QRect at) {
    auto* s = Named(new QSlider(Qt::Horizontal, parent), name);
    s->setRange(min, max);
    s->setValue(position);
    s->setSingleStep(line);
    s->setPageStep(page);
    s->setTickInterval(ticks);
    s->setTickPosition(tickSide);
    s->setGeometry(at);
    return s;
}

QToolButton* ToolButton(QWidget* parent, const char* name, const char* caption, const char* hint,
                        const char* icon) {
    auto* b = Named(new QToolButton(parent), name);
    b->setText(FromWin1252(caption));
    b->setToolTip(FromWin1252(hint));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedHeight(25);
    if (icon) {
        b->setIcon(QIcon(QStringLiteral(":/hygrodesk/%1.svg").arg(QLatin1String(icon))));
        b->setIconSize(QSize(16, 16));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    } else {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    return b;
}

QToolButton* ViewButton(QWidget* parent, const char* name, const char* hint, const char* icon,
                        int width) {
    auto* b = Named(new QToolButton(parent), name);
    b->setToolTip(FromWin1252(hint));
    b->setIcon(QIcon(QStringLiteral(":/hygrodesk/%1.svg").arg(QLatin1String(icon))));
    b->setIconSize(QSize(16, 16));
    b->setFixedSize(width, 24);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The vote scale above the PMV slider: blue (cold) through yellow to red.
QPixmap ComfortScale(QSize size) {
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, size.width(), 0);
    g.setColorAt(0.0, QColor(40, 80, 230));
    g.setColorAt(0.5, QColor(250, 230, 40));
    g.setColorAt(1.0, QColor(225, 40, 30));
    p.fillRect(pm.rect(), g);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    const QRect r = pm.rect().adjusted(2, 0, -2, 0);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Cold"));
    p.setPen(QColor(60, 50, 0));
    p.drawText(r, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Neutral"));
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Hot"));
    return pm;
}

// One comfort input: check box, caption, value text, slider, key text.
struct ComfortInput {
    QCheckBox* Check;
    QLabel* Caption;
    QLabel* Value;
    QSlider* Slider;
    QLabel* Key;
};

ComfortInput InputPanel(QFrame* panel, const char* checkName, int checkTag, const char* caption,
                        const char* valueName, const char* value, const char* sliderName, int min,
                        int max, int position, int line, int page, int ticks, int sliderTop,
                        const char* keyName, const char* key) {
    const int x = BandIndent;
    ComfortInput in{};
    in.Check = Named(new QCheckBox(panel), checkName);
    in.Check->setGeometry(x + 1, 1, 14, 13);
    SetTag(in.Check, checkTag);
    in.Caption = PanelText(panel, "", caption, QRect(x + 16, 0, 70, 13), 11, false);
    in.Value = PanelText(panel, valueName, value, QRect(BandWidth - 60, 0, 56, 13), 11, false,
                         Qt::AlignRight | Qt::AlignVCenter);
    in.Slider = TrackBar(panel, sliderName, min, max, position, line, page, ticks,
                         QSlider::TicksBelow, QRect(x - 2, sliderTop, BandWidth - 2 * x + 2, 21));
    if (keyName)
        in.Key = PanelText(panel, keyName, key, QRect(1, 36, BandWidth - 2, 13), 9, false,
                           Qt::AlignCenter);
    return in;
}

} // namespace

void TMainForm::BuildForm() {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Hygrodesk"));
    setWindowIcon(QIcon(QStringLiteral(":/hygrodesk/hygrodesk.svg")));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    resize(683, 791);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The window keeps the minimum size set below, not the sum of its
    // parts' minima: the left column scrolls and the chart image may shrink
    // to nothing.
    outer->setSizeConstraint(QLayout::SetNoConstraint);

    BuildToolBand(this);
    outer->addWidget(ControlBar1);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    BuildColumn(this);
    BuildChartArea(this);
    middle->addWidget(ControlBar2);
    middle->addWidget(GraphPanel, 1);
    outer->addLayout(middle, 1);

    BuildStatusBar(this);
    outer->addWidget(StatusBar);

    // As narrow as the tool band's buttons and title, every one whole; as
    // low as the bars and the first band of the column, which scrolls to
    // the rest.
    const int bandWidth =
        std::max(Panel1->minimumSizeHint().width(), MainPanel->minimumSizeHint().width());
    const QMargins toolMargins = ControlBar1->layout()->contentsMargins();
    setMinimumSize(bandWidth + toolMargins.left() + toolMargins.right(),
                   ControlBar1->sizeHint().height() + StatusBar->sizeHint().height() +
                       ButtonPanel->sizeHint().height() + HeaderHeight + 12);

    // The keyboard owner of the chart, just beyond the right edge.
    HiddenPanel = Named(new QWidget(this), "HiddenPanel");
    HiddenPanel->setGeometry(width() + 1, 0, 97, 25);
    HiddenText = Named(new QLineEdit(HiddenPanel), "HiddenText");
    HiddenText->setReadOnly(true);
    HiddenText->setGeometry(0, 0, 97, 25);
    HiddenText->setFocusPolicy(Qt::StrongFocus);

    TimerHilite = Named(new QTimer(this), "TimerHilite");
    TimerHilite->setInterval(750);

    // HiddenText is the first control that can take the focus; the data
    // grid follows it, then the section bodies.
    setTabOrder(HiddenText, DisplayGrid);
    setTabOrder(DisplayGrid, TrackBarPMV);
    setTabOrder(TrackBarPMV, CheckBoxClo);
    setTabOrder(CheckBoxClo, TrackBarClothing);
    setTabOrder(TrackBarClothing, CheckBoxMet);
    setTabOrder(CheckBoxMet, TrackBarActivity);
    setTabOrder(TrackBarActivity, CheckBoxVel);
    setTabOrder(CheckBoxVel, TrackBarAir);
    setTabOrder(TrackBarAir, CheckBoxMrt);
    setTabOrder(CheckBoxMrt, TrackBarRadiant);
    setTabOrder(TrackBarRadiant, ComboBoxClimateDisplay);
    setTabOrder(ComboBoxClimateDisplay, ButtonClimateLoad);
    setTabOrder(ButtonClimateLoad, EditFrom);
    setTabOrder(EditFrom, SpinButtonFrom);
    setTabOrder(SpinButtonFrom, ComboBoxFrom);
    setTabOrder(ComboBoxFrom, EditTo);
    setTabOrder(EditTo, SpinButtonTo);
    setTabOrder(SpinButtonTo, ComboBoxTo);
    setTabOrder(ComboBoxTo, ButtonRecalc);
}

void TMainForm::BuildToolBand(QWidget* parent) {
    ControlBar1 = Named(new QFrame(parent), "ControlBar1");
    ControlBar1->setFrameStyle(QFrame::NoFrame);
    ControlBar1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* rows = new QVBoxLayout(ControlBar1);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(1);

    MainPanel = Named(new QFrame(ControlBar1), "MainPanel");
    MainPanel->setFixedHeight(29);
    auto* title = new QHBoxLayout(MainPanel);
    title->setContentsMargins(2, 3, 2, 3);
    TitleImage = Named(new QLabel(MainPanel), "TitleImage");
    TitleImage->setFixedSize(440, 23);
    TitleImage->setPixmap(QIcon(QStringLiteral(":/hygrodesk/title.svg")).pixmap(QSize(440, 23)));
    title->addWidget(TitleImage);
    title->addStretch(1);
    rows->addWidget(MainPanel);

    Panel1 = Named(new QFrame(ControlBar1), "Panel1");
    Panel1->setFixedHeight(29);
    auto* tools = new QHBoxLayout(Panel1);
    // The buttons keep their sizes, never squeezed (which would cut their
    // captions short); the window is never narrower than the band.
    tools->setSizeConstraint(QLayout::SetMinimumSize);
    tools->setContentsMargins(0, 2, 0, 2);
    tools->setSpacing(1);
    LogoButton = ToolButton(Panel1, "LogoButton", "About...", "About Hygrodesk...", "about");
    OpenButton = ToolButton(Panel1, "OpenButton", "Open...", "Open data file.", "open");
    SaveButton = ToolButton(Panel1, "SaveButton", "Save", "Save current data file.", "save");
    SaveAsButton = ToolButton(Panel1, "SaveAsButton", "...", "Save to new data file.", nullptr);
    SaveAsButton->setFixedWidth(18);
    PrintButton = ToolButton(Panel1, "PrintButton", "Print... ", "Print form.", "print");
    SettingsButton =
        ToolButton(Panel1, "SettingsButton", "Menu ", "Display settings menu.", "menu");
    ClipBdButton = ToolButton(Panel1, "ClipBdButton", "Copy", "Copy graph to clipboard.", "copy");
    HelpButton = ToolButton(Panel1, "HelpButton", "Help", "Display help.", "help");
    for (QToolButton* b : {LogoButton, OpenButton, SaveButton, SaveAsButton, PrintButton,
                           SettingsButton, ClipBdButton, HelpButton}) {
        tools->addWidget(b);
    }
    tools->addStretch(1);
    rows->addWidget(Panel1);

    // The bar's bevelled bottom edge.
    auto* edge = new QFrame(ControlBar1);
    edge->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    rows->addWidget(edge);
}

void TMainForm::BuildColumn(QWidget* parent) {
    ControlBar2 = Named(new QFrame(parent), "ControlBar2");
    ControlBar2->setFixedWidth(ColumnWidth);
    ControlBar2->setFrameStyle(QFrame::NoFrame);
    ControlBar2->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    auto* across = new QHBoxLayout(ControlBar2);
    across->setContentsMargins(0, 0, 0, 0);
    across->setSpacing(0);
    // The bands keep the height of their visible contents and scroll in a
    // short window, never squeezed: a section's height alone tells whether
    // it is open.
    ColumnScroll = new QScrollArea(ControlBar2);
    ColumnScroll->setObjectName(QStringLiteral("ColumnScroll"));
    ColumnScroll->setFrameShape(QFrame::NoFrame);
    ColumnScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ColumnScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Not a stop of the Tab order; the focus moving into a hidden part
    // scrolls it into view.
    ColumnScroll->setFocusPolicy(Qt::NoFocus);
    across->addWidget(ColumnScroll);
    ColumnBands = new QWidget(ControlBar2);
    ColumnBands->setObjectName(QStringLiteral("ColumnBands"));
    auto* bands = new QVBoxLayout(ColumnBands);
    bands->setSizeConstraint(QLayout::SetFixedSize);
    bands->setContentsMargins(3, 3, 3, 3);
    bands->setSpacing(3);
    BuildComfortSection(ColumnBands);
    BuildClimateSection(ColumnBands);
    BuildGraphSection(ColumnBands);
    BuildViewButtons(ColumnBands);
    bands->addWidget(PanelHuman);
    bands->addWidget(PanelClimate);
    bands->addWidget(PanelGraph);
    bands->addWidget(ButtonPanel, 0, Qt::AlignHCenter);
    ColumnScroll->setWidget(ColumnBands);
    // The keyboard reaches a hidden part too (Tab from the chart into the
    // grid, from a slider on to the next): the column scrolls to it.
    connect(qApp, &QApplication::focusChanged, ColumnScroll, [this](QWidget*, QWidget* now) {
        if (now && ColumnBands->isAncestorOf(now)) ColumnScroll->ensureWidgetVisible(now);
    });

    // The column's bevelled right edge.
    auto* edge = new QFrame(ControlBar2);
    edge->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    edge->setFixedWidth(2);
    across->addWidget(edge);
}

bool TMainForm::FitColumnToWindow() {
    // The bands' own height against the room the window leaves the column
    // (the column's own size: its parts take theirs only when it is next
    // laid out). The column's height does not depend on its width, so this
    // settles at once.
    const bool scrolls = ColumnBands->height() > ControlBar2->height();
    ColumnScroll->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn
                                                     : Qt::ScrollBarAlwaysOff);
    const int width =
        ColumnWidth + (scrolls ? ColumnScroll->verticalScrollBar()->sizeHint().width() : 0);
    const bool changed = ControlBar2->width() != width || ControlBar2->minimumWidth() != width;
    if (changed) {
        ControlBar2->setFixedWidth(width);
        layout()->activate();
    }
    ControlBar2->layout()->activate();
    return changed;
}

void TMainForm::BuildComfortSection(QWidget* parent) {
    QVBoxLayout* v = Section(parent, "PanelHuman", PanelHuman, ButtonComfort, "HUMAN COMFORT",
                             "Show/hide human comfort parameters.", "ButtonComfort", 0);

    const int x = BandIndent;
    PanelComfort = SubPanel(PanelHuman, "PanelComfort", 80, nullptr);
    Image1 = Named(new QLabel(PanelComfort), "Image1");
    Image1->setGeometry(x + 4, 4, 101, 13);
    Image1->setPixmap(ComfortScale(QSize(101, 13)));
    TrackBarPMV = TrackBar(PanelComfort, "TrackBarPMV", -300, 300, 0, 10, 50, 50,
                           QSlider::TicksAbove, QRect(x - 1, 17, 111, 26));
    PanelText(PanelComfort, "", "PMV Rating:", QRect(x + 3, 43, 66, 16), 11, true);
    PMVLabel = PanelText(PanelComfort, "PMVLabel", "0.15", QRect(x + 62, 44, 43, 16), 11, true,
                         Qt::AlignRight | Qt::AlignVCenter);
    PanelText(PanelComfort, "", "Dissatisfied:", QRect(x + 3, 59, 66, 16), 11, true);
    PPDLabel = PanelText(PanelComfort, "PPDLabel", "5%", QRect(x + 64, 59, 41, 16), 11, true,
                         Qt::AlignRight | Qt::AlignVCenter);
    v->addWidget(PanelComfort);

    PanelClothing = SubPanel(PanelHuman, "PanelClothing", 53, "Clothing Level (Clo)");
    ComfortInput clo = InputPanel(PanelClothing, "CheckBoxClo", 1,
                                  "Clothing:", "LabelClothingValue", "1.0", "TrackBarClothing", 0,
                                  30, 10, 1, 5, 2, 13, "LabelClothingKey", "Light business suit");
    CheckBoxClo = clo.Check;
    LabelClothingValue = clo.Value;
    TrackBarClothing = clo.Slider;
    LabelClothingKey = clo.Key;
    v->addWidget(PanelClothing);

    PanelActivity = SubPanel(PanelHuman, "PanelActivity", 53, nullptr);
    ComfortInput met =
        InputPanel(PanelActivity, "CheckBoxMet", 2, "Activity Rate:", "LabelActivityValue", "1.5",
                   "TrackBarActivity", 0, 40, 15, 1, 5, 2, 13, "LabelActivityKey", "Standing");
    CheckBoxMet = met.Check;
    LabelActivityValue = met.Value;
    TrackBarActivity = met.Slider;
    LabelActivityKey = met.Key;
    // The caption text carries this panel's hint.
    met.Caption->setToolTip(QStringLiteral("Meatabolic Rate (Met)"));
    v->addWidget(PanelActivity);

    PanelAir = SubPanel(PanelHuman, "PanelAir", 53, "Mean Wind Velocity");
    ComfortInput vel =
        InputPanel(PanelAir, "CheckBoxVel", 3, "Air Speed:", "LabelAirValue", "0.5m/s",
                   "TrackBarAir", 0, 25, 5, 1, 4, 2, 13, "LabelAirKey", "Pleasant breeze");
    CheckBoxVel = vel.Check;
    LabelAirValue = vel.Value;
    TrackBarAir = vel.Slider;
    LabelAirKey = vel.Key;
    v->addWidget(PanelAir);

    PanelRadiant = SubPanel(PanelHuman, "PanelRadiant", 46, "Mean Radiant Temperature");
    // clang-format off
    ComfortInput mrt = InputPanel(PanelRadiant, "CheckBoxMrt", 4, "Radiant Tmp:",
                                  "LabelRadiantValue", "25" DEGREES_C, "TrackBarRadiant", -300, 700,
                                  250, 10, 50, 50, 16, nullptr, nullptr);
    // clang-format on
    CheckBoxMrt = mrt.Check;
    LabelRadiantValue = mrt.Value;
    TrackBarRadiant = mrt.Slider;
    v->addWidget(PanelRadiant);

    // The vote slider takes part only while an input is to be searched, and
    // is reached by the pointer, not by Tab.
    TrackBarPMV->setEnabled(false);
    TrackBarPMV->setFocusPolicy(Qt::ClickFocus);
    BuildComfortMenus();
}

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

void TMainForm::BuildGraphSection(QWidget* parent) {
    QVBoxLayout* v = Section(parent, "PanelGraph", PanelGraph, ButtonGraph, "GRAPH DATA",
                             "Show/hide graph cursor data.", "ButtonGraph", 1);

    DisplayGrid = Named(new StringGrid(2, 9, PanelGraph), "DisplayGrid");
    QFont f(QStringLiteral("Arial"), 8);
    DisplayGrid->setFont(f);
    // Rows 16 pixels high plus the grid line between them.
    DisplayGrid->verticalHeader()->setDefaultSectionSize(17);
    DisplayGrid->setFixedSize(BandWidth, 9 * 17 + 2);
    DisplayGrid->setColumnWidth(0, 22);
    DisplayGrid->setColumnWidth(1, BandWidth - 28);
    DisplayGrid->SelectCell(1, 1);
    v->addWidget(DisplayGrid);
}

void TMainForm::BuildViewButtons(QWidget* parent) {
    ButtonPanel = Named(new QFrame(parent), "ButtonPanel");
    ButtonPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* h = new QHBoxLayout(ButtonPanel);
    h->setContentsMargins(2, 2, 2, 2);
    h->setSpacing(0);
    ZoomInButton = ViewButton(ButtonPanel, "ZoomInButton", "Zoom in", "zoom_in", 28);
    FitButton = ViewButton(ButtonPanel, "FitButton", "Zoom to fit", "fit", 28);
    ZoomOutButton = ViewButton(ButtonPanel, "ZoomOutButton", "Zoom out", "zoom_out", 28);
    SetupButton = ViewButton(ButtonPanel, "SetupButton", "Edit graph settings", "setup", 27);
    for (QToolButton* b : {ZoomInButton, FitButton, ZoomOutButton, SetupButton})
        h->addWidget(b);
}

void TMainForm::BuildChartArea(QWidget* parent) {
    GraphPanel = Named(new QFrame(parent), "GraphPanel");
    GraphPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    GraphPanel->setLineWidth(1);
    GraphPanel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    GraphPanel->setMinimumSize(0, 0);
    GraphCanvas = std::make_unique<TImage>(GraphPanel);
    GraphCanvas->Widget()->setObjectName(QStringLiteral("GraphCanvas"));
    GraphCanvas->Widget()->setFocusPolicy(Qt::NoFocus);
    GraphCanvas->Widget()->setCursor(Qt::CrossCursor);
}

void TMainForm::BuildStatusBar(QWidget* parent) {
    StatusBar = Named(new QStatusBar(parent), "StatusBar");
    statusText_ = new QLabel(StatusBar);
    statusText_->setObjectName(QStringLiteral("StatusText"));
    statusText_->setTextFormat(Qt::PlainText);
    statusText_->setMinimumWidth(1);
    statusText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusBar->addWidget(statusText_, 1);
}
