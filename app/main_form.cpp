// The main window: start-up, the redraw body, the section rule, closing and
// the window's side of the chart host.

#include "app/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <utility>

#include "app/section_button.h"
#include "app/string_grid.h"
#include "calc/comfort.h"
#include "calc/psychro_state.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "platform/text.h"
#include "util/settings_tools.h"

TMainForm* MainForm = nullptr;

// The window's pictures are compiled into the program's library; a static
// library's resources must be registered by name before the first use.
static void RegisterPictures() {
    Q_INIT_RESOURCE(hygrodesk);
}

void SetTag(QObject* object, int tag) {
    object->setProperty("Tag", tag);
}
int TagOf(const QObject* object) {
    return object->property("Tag").toInt();
}

namespace {
// Set while the chart draws its whole picture; see RepaintAtOnce.
bool gDrawingChart = false;
} // namespace

void RedrawChart(Draw2DClass& surface, int) {
    surface.Clear(0);
    {
        const bool outer = std::exchange(gDrawingChart, true);
        struct Restore {
            bool value;
            ~Restore() { gDrawingChart = value; }
        } restore{outer};
        Chart.Draw();
    }
    if (!surface.IsOutputToMetafile()) surface.UpdateImage();
}

TMainForm::TMainForm(QWidget* owner) : QWidget(owner), DataFileName{}, PmvSearchEnabled(0) {
    // The program's name for its window, until the destructor. The chart
    // reaches the window through its host, set before the first drawing.
    MainForm = this;
    RegisterPictures();

    BuildForm();
    BindHandlers();
    // The bands take their full heights, every part of each section shown.
    UpdateControlBar2();
    SetChartHost(this);
    Draw2D.RedrawHandler = RedrawChart;

    std::snprintf(SettingsKeyPath, SettingsKeyPathSize, "%s",
                  "SOFTWARE\\Quillfern\\Hygrodesk\\1.10");
    RestoreWindowBounds("Window", this, "10 10 600 450");
    Chart.LoadSettings();

    // Lay the hidden window out at its restored size, so that the surface
    // takes the image's real client area.
    layout()->activate();
    FitImageToPanel();
    Draw2D.Attach(GraphCanvas->Canvas(), GraphCanvas.get());

    DataFileName[0] = '\0';
    PmvSearchEnabled = 1;

    DisplayGrid->SetRowCount(9);
    DisplayGrid->SetCell(1, 0, "Cursor");
    static const char* const labels[] = {"DB", "RH", "AH", "Vol", "Ent", "VP", "DP", "WB"};
    for (int row = 1; row <= 8; ++row)
        DisplayGrid->SetCell(0, row, labels[row - 1]);

    // Air temperature and humidity follow the cursor; every cursor readout
    // copies them in again.
    ComfortData.Clo = 1.0f;
    ComfortData.Met = 1.5f;
    ComfortData.Mrt = 25.0f;
    ComfortData.Vel = 0.5f;
    ComfortData.AirTemp = static_cast<float>(CursorState.DryBulb);
    ComfortData.RelHumidity = static_cast<float>(CursorState.RelHumidity);
    UpdateComfortDisplay();

    ComboBoxTo->setCurrentIndex(11);
    ComboBoxFrom->setCurrentIndex(0);

    for (QWidget* part : {PanelAir, PanelComfort, PanelRadiant, PanelClothing, PanelActivity})
        part->hide();
    ComboBoxClimateDisplay->setCurrentIndex(ClimateDisplays::None);

    // The open heights: the bands still have the sizes of their full
    // contents, since nothing has laid them out since the parts were hidden.
    for (QWidget* panel : {PanelHuman, PanelClimate, PanelGraph})
        SetTag(panel, panel->height());

    ButtonGraph->SetCaptionColor(clMaroon);
    PanelSubClimate->hide();
    UpdateControlBar2();
    // A short restored window: the column scrolls, and the image takes the
    // width left.
    if (FitColumnToWindow()) {
        FitImageToPanel();
        Draw2D.Attach(GraphCanvas->Canvas(), GraphCanvas.get());
    }

    if (Draw2D.Width < 1) Draw2D.Width = 1;
    // The surface measures its text margins in this font.
    GraphCanvas->Canvas()->Font.Name = "Arial";
    GraphCanvas->Canvas()->Font.Size = 8;
    Chart.ApplyToView();
    Draw2D.Redraw(1);
    startPictureSize_ = QSize(GraphCanvas->ClientWidth(), GraphCanvas->ClientHeight());

    HiddenText->setFocus();
    // Key preview: the window sees every key before the focused control.
    qApp->installEventFilter(this);
}

TMainForm::~TMainForm() {
    qApp->removeEventFilter(this);
    TimerHilite->stop();
    if (&Host() == this) SetChartHost(nullptr);
    if (Draw2D.RedrawHandler == RedrawChart) Draw2D.RedrawHandler = nullptr;
    if (Draw2D.Image == GraphCanvas.get()) {
        Draw2D.Image = nullptr;
        Draw2D.Canvas = nullptr;
    }
    if (MainForm == this) MainForm = nullptr;
}

void TMainForm::BindHandlers() {
    GraphCanvas->OnMouseDown = [this](TMouseButton b, int shift, int x, int y) {
        ProcessMouseDown(b, shift, x, y);
    };
    GraphCanvas->OnMouseMove = [this](int shift, int x, int y) { ProcessMouseMove(shift, x, y); };
    GraphCanvas->OnMouseUp = [this](TMouseButton b, int shift, int x, int y) {
        ProcessMouseUp(b, shift, x, y);
    };
    connect(ZoomInButton, &QToolButton::clicked, this, [this] { ZoomInButtonClick(); });
    connect(FitButton, &QToolButton::clicked, this, [this] { FitButtonClick(); });
    connect(ZoomOutButton, &QToolButton::clicked, this, [this] { ZoomOutButtonClick(); });
    connect(ButtonGraph, &QToolButton::clicked, this, [this] { ButtonGraphClick(); });
    DisplayGrid->OnClick = [this] { DisplayGridClick(); };
    DisplayGrid->OnKeyDown = [this](int key, int shift) { DisplayGridKeyDown(key, shift); };
    connect(TimerHilite, &QTimer::timeout, this, [this] { TimerHiliteTimer(); });
    BindFileCommands();
    BuildCommands();
    BindClimateHandlers();
    BindComfortHandlers();
}

void TMainForm::FitImageToPanel() {
    const QRect inside = GraphPanel->contentsRect();
    GraphCanvas->Widget()->setGeometry(inside.x(), inside.y(), std::max(0, inside.width()),
                                       std::max(0, inside.height()));
}

void TMainForm::UpdateControlBar2() {
    // A band sizes itself to its visible parts at once, as an auto-sized
    // panel does, rather than at the next pass of the event loop.
    // Each band first measures its visible parts, then the column stacks
    // the bands at those heights.
    for (QWidget* panel : {PanelHuman, PanelClimate, PanelGraph}) {
        panel->layout()->invalidate();
        panel->layout()->activate();
        panel->updateGeometry();
    }
    ColumnBands->layout()->invalidate();
    ColumnBands->layout()->activate();
    // The window not yet shown fits its column before its first picture.
    if (isVisible() && FitColumnToWindow()) {
        FitImageToPanel();
        Draw2D.Attach(GraphCanvas->Canvas(), GraphCanvas.get());
        Chart.ApplyToView();
        Draw2D.Redraw(1);
    }
    ControlBar2->repaint();
}

bool TMainForm::IsSectionClosed(const QWidget* panel) {
    return panel->height() < TagOf(panel) - 5;
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    HandleResize();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    OnCloseEvent();
    event->accept();
}

void TMainForm::OnCloseEvent() {
    SaveWindowBounds("Window", this);
}

std::string TMainForm::StatusText() const {
    return ToWin1252(statusText_->text());
}

void TMainForm::SetStatusText(const char* text) {
    statusText_->setText(FromWin1252(text));
    RepaintAtOnce(statusText_);
}

void TMainForm::RepaintAtOnce(QWidget* widget) {
    // A synchronous paint flushes every pending change of the window to the
    // screen. While the pointer drags, the event loop runs between two moves
    // anyway and paints the text with everything else the move changed; while
    // the chart draws its whole picture (an overlay writes its text as it is
    // drawn), the image's own repaint at the end of it shows the text at once
    // with the picture, instead of a half-drawn picture first.
    if (Draw2D.MouseState.Word != 0 || gDrawingChart)
        widget->update();
    else
        widget->repaint();
}

std::string TMainForm::ClimateDisplayTitle() {
    return ToWin1252(ComboBoxClimateDisplay->currentText());
}
