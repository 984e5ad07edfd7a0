// The main window's chart commands: the overlay menu of the "Menu " button,
// the node and chart menus of a right click on the chart, and the handlers
// behind their items (overlays, relative cursor, node commands, the node
// editor and the chart settings dialog).

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include "app/graph_form.h"
#include "app/main_form.h"
#include "app/nodes_form.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "platform/services.h"
#include "platform/widgets.h"
#include "util/settings_tools.h"

namespace {

// Hands the right-button presses on a widget to a handler; a tool button
// itself reacts to the left button alone.
class RightPressFilter : public QObject {
  public:
    RightPressFilter(QWidget* watched, std::function<void(int x, int y)> onPress)
        : QObject(watched), onPress_(std::move(onPress)) {
        watched->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(event);
            if (m->button() == Qt::RightButton) {
                const QPoint at = m->position().toPoint();
                onPress_(at.x(), at.y());
                return true;
            }
        }
        return false;
    }

  private:
    std::function<void(int, int)> onPress_;
};

QAction* Item(QMenu* menu, const char* name, const char* caption) {
    QAction* a = menu->addAction(QLatin1String(caption));
    a->setObjectName(QLatin1String(name));
    return a;
}

QAction* CheckItem(QMenu* menu, const char* name, const char* caption) {
    QAction* a = Item(menu, name, caption);
    a->setCheckable(true);
    return a;
}

void Separator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

} // namespace

void TMainForm::BuildCommands() {
    HighlightMenu = new QMenu(this);
    HighlightMenu->setObjectName(QStringLiteral("HighlightMenu"));
    MenuItemRelative1 = CheckItem(HighlightMenu, "MenuItemRelative1", "&Relative Cursor");
    Separator(HighlightMenu, "N2");
    // Checking one overlay item clears the others; ExclusiveOptional lets
    // the checks show no overlay at all.
    HighlightGroup = new QActionGroup(this);
    HighlightGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    auto radio = [this](const char* name, const char* caption, int tag) {
        QAction* a = CheckItem(HighlightMenu, name, caption);
        SetTag(a, tag);
        HighlightGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] { HighlightEvent(a); });
        return a;
    };
    MenuItemDBT = radio("MenuItemDBT", "&Dry Bulb Temperature", Overlays::DryBulbLines);
    MenuItemRH = radio("MenuItemRH", "&Relative Humidity", Overlays::RelativeHumidityCurves);
    MenuItemAH = radio("MenuItemAH", "&Absolute Humidity", Overlays::AbsoluteHumidityLines);
    MenuItemSV = radio("MenuItemSV", "&Specific Volume", Overlays::SpecificVolumeLines);
    MenuItemEnthalpy = radio("MenuItemEnthalpy", "&Enthalpy", Overlays::EnthalpyLines);
    MenuItemVP = radio("MenuItemVP", "&Vapour Pressure", Overlays::VapourPressureLines);
    MenuItemWBT = radio("MenuItemWBT", "&Wet Bulb Temperature", Overlays::WetBulbLines);
    Separator(HighlightMenu, "N1");
    MenuItemHeatingandCooling =
        radio("MenuItemHeatingandCooling", "&Heating and Cooling", Overlays::HeatingAndCooling);
    MenuItemDewPoint =
        radio("MenuItemDewPoint", "Dew &Point and Condensation", Overlays::DewPointAndCondensation);
    MenuItemAdiabatic =
        radio("MenuItemAdiabatic", "Ad&iabatic Processes", Overlays::AdiabaticProcesses);
    MenuItemMixing = radio("MenuItemMixing", "&Mixing Air Streams", Overlays::MixingAirStreams);
    Separator(HighlightMenu, "N3");
    MenuItemClimate =
        radio("MenuItemClimate", "C&limate Classifications", Overlays::ClimateClassification);
    MenuItemCooling = radio("MenuItemCooling", "C&ooling Strategies", Overlays::CoolingStrategies);
    Separator(HighlightMenu, "N4");
    MenuItemEditNodes = Item(HighlightMenu, "MenuItemEditNodes", "Edit &Nodes...");
    MenuItemAddNode = Item(HighlightMenu, "MenuItemAddNode", "Add N&ode at Cursor");
    MenuItemClearNodes = Item(HighlightMenu, "MenuItemClearNodes", "&Clear All Nodes...");
    MenuItemEditGraph = Item(HighlightMenu, "MenuItemEditGraph", "&Graph Setup...");
    // Whatever changed the overlay since (a data-grid row, a file), the
    // menu shows the one on the chart.
    connect(HighlightMenu, &QMenu::aboutToShow, this, [this] { ShowHighlightChecks(); });

    PtsMenu = new QMenu(this);
    PtsMenu->setObjectName(QStringLiteral("PtsMenu"));
    MenuItemInsert = Item(PtsMenu, "MenuItemInsert", "&Insert Node");
    MenuItemDelete = Item(PtsMenu, "MenuItemDelete", "&Delete Node");
    MenuItemEdit = Item(PtsMenu, "MenuItemEdit", "&Edit Node...");
    Separator(PtsMenu, "N6");
    ClearNodes1 = Item(PtsMenu, "ClearNodes1", "&Clear All Nodes...");
    MenuItemEditGraph1 = Item(PtsMenu, "MenuItemEditGraph1", "&Graph Setup...");

    NodesMenu = new QMenu(this);
    NodesMenu->setObjectName(QStringLiteral("NodesMenu"));
    ZoomtoFit1 = Item(NodesMenu, "ZoomtoFit1", "&Zoom To Fit");
    Separator(NodesMenu, "N7");
    MenuItemRelative2 = CheckItem(NodesMenu, "MenuItemRelative2", "&Relative Cursor");
    MenuItemAddNode1 = Item(NodesMenu, "MenuItemAddNode1", "Add Node at &Cursor");
    MenuItemEditNode1 = Item(NodesMenu, "MenuItemEditNode1", "Edit &Node...");
    Separator(NodesMenu, "N5");
    ClearAllNodes1 = Item(NodesMenu, "ClearAllNodes1", "&Clear All Nodes...");
    MenuItemEditGraph2 = Item(NodesMenu, "MenuItemEditGraph2", "&Graph Setup...");

    auto bind = [this](QAction* item, void (TMainForm::*handler)()) {
        connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    for (QAction* item : {MenuItemRelative1, MenuItemRelative2})
        bind(item, &TMainForm::RelativeValues);
    for (QAction* item : {MenuItemEditNodes, MenuItemEdit, MenuItemEditNode1})
        bind(item, &TMainForm::EditNodeEvent);
    for (QAction* item : {MenuItemAddNode, MenuItemAddNode1})
        bind(item, &TMainForm::AddNodeEvent);
    for (QAction* item : {MenuItemClearNodes, ClearNodes1, ClearAllNodes1})
        bind(item, &TMainForm::ClearNodes);
    for (QAction* item : {MenuItemEditGraph, MenuItemEditGraph1, MenuItemEditGraph2})
        bind(item, &TMainForm::SetupButtonClick);
    bind(MenuItemInsert, &TMainForm::InsertNodeEvent);
    bind(MenuItemDelete, &TMainForm::DeleteNodeEvent);
    bind(ZoomtoFit1, &TMainForm::FitButtonClick);

    connect(SettingsButton, &QToolButton::clicked, this, [this] { SettingsButtonClick(); });
    new RightPressFilter(SettingsButton, [this](int x, int y) {
        HandleSettingsButtonClick(TMouseButton::Right, 0, x, y);
    });
    connect(SetupButton, &QToolButton::clicked, this, [this] { SetupButtonClick(); });
}

QPoint TMainForm::SettingsMenuPoint() const {
    return SettingsButton->mapToGlobal(QPoint(0, SettingsButton->height())) - QPoint(2, 0);
}

void TMainForm::SettingsButtonClick() {
    HighlightMenu->popup(SettingsMenuPoint());
}

void TMainForm::HandleSettingsButtonClick(TMouseButton button, int, int, int) {
    // A left press is the click's to handle.
    if (button == TMouseButton::Right) HighlightMenu->popup(SettingsMenuPoint());
}

void TMainForm::ShowHighlightChecks() {
    const int shown = Chart.GetHighlight();
    for (QAction* item : HighlightGroup->actions())
        item->setChecked(TagOf(item) == shown);
}

void TMainForm::HighlightEvent(QAction* sender) {
    // The chart may already have drawn; the drawing here makes the request
    // the overlay shown, which the checks then follow.
    Chart.SetHighlight(TagOf(sender));
    Draw2D.Redraw(1);
    ShowHighlightChecks();
}

void TMainForm::RelativeValues() {
    const int on = Chart.GetRelativeMode() ? 0 : 1;
    Chart.SetRelativeMode(on);
    MenuItemRelative1->setChecked(on != 0);
    MenuItemRelative2->setChecked(on != 0);
    Draw2D.Redraw(1);
}

void TMainForm::InsertNodeEvent() {
    Chart.Nodes.Insert();
    Draw2D.Redraw(1);
}

void TMainForm::DeleteNodeEvent() {
    Chart.Nodes.Delete();
    Draw2D.Redraw(1);
}

void TMainForm::AddNodeEvent() {
    Chart.Nodes.Add();
    Draw2D.Redraw(1);
}

void TMainForm::EditNodeEvent() {
    if (!NodesForm) return;
    CentreControlOver(this, NodesForm);
    NodesForm->PrepareGrid();
    // The editor writes into the node list as the user types: whatever it
    // closes with, the chart is drawn again.
    NodesForm->exec();
    Draw2D.Redraw(1);
}

void TMainForm::ClearNodes() {
    if (ShowMessageBox("Deleting all nodes on the chart.\nAre you sure?", "Hygrodesk: Memory Clear",
                       MB_OKCANCEL) == IDCANCEL)
        return;
    Chart.Nodes.Count = 0;
    Draw2D.Redraw(1);
}

void TMainForm::SetupButtonClick() {
    if (!GraphForm) return;
    CentreControlOver(this, GraphForm);
    GraphForm->LoadFromChart();
    // What "Se&t as Default" applied stays after a Cancel, and is then shown
    // as after OK: the view already maps clicks to the new ranges.
    if (GraphForm->exec() != mrOk && !GraphForm->AppliedAsDefault()) return;
    Chart.ApplyToView();
    // The grid follows the new ranges, once there is a climate to analyse.
    AnalyseLoadedClimate();
    Draw2D.Redraw(1);
}
