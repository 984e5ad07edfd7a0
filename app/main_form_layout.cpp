// The main window's frame, built in code as the window's description lays it
// out: the tool band, the left column with the GRAPH DATA section and the
// view buttons, the chart area and the status bar. The HUMAN COMFORT and
// CLIMATE DATA sections build their own controls.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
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
#include "app/spin_button.h"
#include "app/string_grid.h"
#include "app/widget_factories.h"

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

// Stacks the title row, the row of command buttons and a bevelled line. The buttons get their
// handlers later, from BindHandlers.
void TMainForm::BuildToolBand(QWidget* parent) {
    ControlBar1 = Named(new QFrame(parent), "ControlBar1");
    ControlBar1->setFrameStyle(QFrame::NoFrame);
    // Ignoring the width hint keeps the 440-pixel title and the button row from setting a minimum
    // width for the window; the height stays that of the rows.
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
    // A label does not scale its pixmap, so the picture is rendered at exactly the label's size;
    // change both sizes together.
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

// Builds the header and the readout grid: a heading row and eight values, with the names in column
// 0. The constructor fills in the labels.
void TMainForm::BuildGraphSection(QWidget* parent) {
    QVBoxLayout* v = Section(parent, "PanelGraph", PanelGraph, ButtonGraph, "GRAPH DATA",
                             "Show/hide graph cursor data.", "ButtonGraph", 1);

    DisplayGrid = Named(new StringGrid(2, 9, PanelGraph), "DisplayGrid");
    QFont f(QStringLiteral("Arial"), 8);
    DisplayGrid->setFont(f);
    // Rows 16 pixels high plus the grid line between them.
    DisplayGrid->verticalHeader()->setDefaultSectionSize(17);
    // Nine rows of 17 make 153, plus 2 for the border. The row count and the row height are both
    // repeated here, so a change to either must be made in this line too.
    DisplayGrid->setFixedSize(BandWidth, 9 * 17 + 2);
    DisplayGrid->setColumnWidth(0, 22);
    // The columns take 22 + 92 = 114 of the 120 pixels; the other 6 are left for the border and
    // grid lines.
    DisplayGrid->setColumnWidth(1, BandWidth - 28);
    // Matches LastGridRow, which starts at 1. The grid has no OnClick handler yet, so this
    // selection cannot switch on an overlay.
    DisplayGrid->SelectCell(1, 1);
    v->addWidget(DisplayGrid);
}

// The four buttons sit side by side without gaps: 3 * 28 + 27 = 111, and 115 with the margins,
// which fits a band of 120.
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

// Creates the image without a layout or a size; FitImageToPanel later gives it the area inside the
// panel's bevel.
void TMainForm::BuildChartArea(QWidget* parent) {
    GraphPanel = Named(new QFrame(parent), "GraphPanel");
    GraphPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    GraphPanel->setLineWidth(1);
    // The chart asks for no size of its own and takes what the bars leave, down to nothing.
    GraphPanel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    GraphPanel->setMinimumSize(0, 0);
    // The window owns the image through this pointer, which is released before the QWidget base
    // deletes GraphPanel. The window's destructor detaches the drawing surface from the image
    // before that.
    GraphCanvas = std::make_unique<TImage>(GraphPanel);
    GraphCanvas->Widget()->setObjectName(QStringLiteral("GraphCanvas"));
    // Clicking or dragging on the chart leaves the keyboard where it is, normally with HiddenText.
    GraphCanvas->Widget()->setFocusPolicy(Qt::NoFocus);
    GraphCanvas->Widget()->setCursor(Qt::CrossCursor);
}

// The text goes into a label of its own, which SetStatusText writes and StatusText reads back,
// instead of the bar's temporary messages.
void TMainForm::BuildStatusBar(QWidget* parent) {
    StatusBar = Named(new QStatusBar(parent), "StatusBar");
    statusText_ = new QLabel(StatusBar);
    statusText_->setObjectName(QStringLiteral("StatusText"));
    // Shows text as it stands; by default a label would treat a text that looks like markup as
    // formatted.
    statusText_->setTextFormat(Qt::PlainText);
    statusText_->setMinimumWidth(1);
    // Together with the minimum width of 1 this lets a long text be cut off instead of widening
    // the bar.
    statusText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusBar->addWidget(statusText_, 1);
}
