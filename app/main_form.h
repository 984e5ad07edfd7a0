#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "chart/chart_host.h"
#include "platform/file_dialog.h"
#include "platform/image.h"

class Draw2DClass;
class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QSlider;
class QStatusBar;
class QTimer;
class QToolButton;
class SectionButton;
class SpinButton;
class StringGrid;

// The main window: the chart image filling the client area, the tool band
// across the top, the left column with the HUMAN COMFORT, CLIMATE DATA and
// GRAPH DATA sections above the four view buttons, the status bar, and the
// invisible read-only edit HiddenText that holds the keyboard for the chart.
//
// Component names are those of the window's description and are also the
// widgets' object names. The window is the chart's host: it writes the status
// bar, fills the data grid and gives the climate display's title.
//
// Every full drawing is Draw2D.Redraw(1); its body (clear, chart picture,
// image refresh) is installed by the constructor.
class TMainForm : public QWidget, public ChartHost {
  public:
    // Builds the window and runs the start-up: settings key, stored bounds,
    // chart defaults, surface, data grid labels, comfort defaults, sections,
    // view and the first drawing, which reaches the window as the chart's
    // host. MainForm points to the window from the constructor's first
    // statement on.
    explicit TMainForm(QWidget* owner = nullptr);
    ~TMainForm() override;
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    // Path of the current chart data file (the file system's bytes);
    // shorter than 2 characters: none. It holds any path the system can
    // open (PATH_MAX bytes with the terminator).
    char DataFileName[4096];
    // 1 except while the inverse PMV search writes a slider back.
    int PmvSearchEnabled;
    // The overlay shown before a data-grid row click, asked for again when
    // TimerHilite fires; the row of the last accepted click (row 1 is
    // selected at start).
    int SavedHighlight = 0;
    int LastGridRow = 1;

    // Chart mouse, keyboard and view handlers.
    void ProcessMouseDown(TMouseButton button, int shift, int x, int y);
    void ProcessMouseMove(int shift, int x, int y);
    void ProcessMouseUp(TMouseButton button, int shift, int x, int y);
    void ZoomInButtonClick();
    void ZoomOutButtonClick();
    void FitButtonClick();
    void HandleResize();
    // Key preview: every key pressed or released in the window comes here
    // before the focused control; the key is never consumed (shift: ss* bits).
    void HandleKeyDown(int key, int shift);
    void HandleKeyUp(int key, int shift);

    // Data grid and the GRAPH DATA section.
    void DisplayGridClick();
    void DisplayGridKeyDown(int key, int shift);
    void TimerHiliteTimer();
    void ButtonGraphClick();

    // Comfort section: PMV and PPD computed again and shown; returns 1.
    int UpdateComfortDisplay();
    // Opens or closes HUMAN COMFORT (and with it the chart's comfort display).
    void ButtonComfortClick();

    // CLIMATE DATA section (climate_section.cpp). The header opens and closes
    // the section and with it the chart's climate display; the body loads a
    // weather file, chooses the display and sets the day range. The month
    // boxes and Recalculate apply the day texts to the chart's range; the
    // spin buttons only step the texts.
    void ButtonClimateClick();
    void ButtonClimateLoadClick();
    void ComboBoxClimateDisplayChange();
    void SpinButtonFromDownClick();
    void SpinButtonFromUpClick();
    void SpinButtonToDownClick();
    void SpinButtonToUpClick();
    void ComboBoxFromChange();
    void ComboBoxToChange();
    void ButtonRecalcClick();
    // HUMAN COMFORT section (comfort_section.cpp). The four input sliders'
    // change handlers run whenever a slider's position changes, from the user
    // or from code; the preset handlers take the clicked item, whose Tag is a
    // slider position. CheckBoxClick keeps at most one of the four boxes
    // checked and the vote slider enabled while one is. TrackBarPMVChange is
    // the inverse search; it runs only when the user moves the vote slider.
    void TrackBarClothingChange();
    void TrackBarActivityChange();
    void TrackBarAirChange();
    void TrackBarRadiantChange();
    void MenuClothingClick(QAction* item);
    void MenuItemActivityClick(QAction* item);
    void MenuAirClick(QAction* item);
    void CheckBoxClick(QObject* sender);
    void TrackBarPMVChange();
    // 1 only while CheckBoxClick changes the other boxes.
    int CheckBoxGuard = 0;
    QMenu* MenuClothing = nullptr;
    QMenu* MenuActivity = nullptr;
    QMenu* MenuAir = nullptr;

    // Closing stores the window's bounds.
    void OnCloseEvent();

    // Repaints the left column at once, after its sections have taken the
    // sizes of their visible contents; a column that got or lost its scroll
    // bar by it gives the chart a new width, drawn at once.
    void UpdateControlBar2();
    // The left column scrolls while its bands are taller than the window
    // leaves room for; it widens by the scroll bar meanwhile. True when the
    // column's width changed (the window is laid out again at once).
    bool FitColumnToWindow();
    // The section rule: closed while the panel is lower than its Tag - 5.
    static bool IsSectionClosed(const QWidget* panel);
    // The status bar's simple text (Windows-1252).
    std::string StatusText() const;

    // Files, printing, copying, help and the about box (file_commands.cpp).
    // ReadDataFile: 1 when read; 0 when the file cannot be opened, which
    // changes nothing and says nothing. WriteDataFile: 1 when written; 0
    // after telling the user why not, the old file kept whole.
    int ReadDataFile(const char* path);
    int WriteDataFile(const char* path);
    void OpenButtonClick();
    void SaveButtonClick();
    void SaveAsButtonClick();
    void PrintButtonClick();
    void ClipBdButtonClick();
    void HelpButtonClick();
    void LogoButtonClick();
    TFileDialog OpenDialog;
    TFileDialog SaveDialog;
    TFileDialog OpenDialogWeather; // the climate section's "Load Data File..."

    // ChartHost.
    void SetStatusText(const char* text) override;
    void ShowCursorData(PsychChartClass* chart, const PsychroState& state) override;
    void ShowRelativeData(PsychChartClass* chart, const PsychroState& cursor,
                          const PsychroState& arrow) override;
    void ShowNodeData(PsychChartClass* chart, int index, float dryBulb, float absHumidity) override;
    std::string ClimateDisplayTitle() override;

    // Chart area.
    QFrame* GraphPanel = nullptr;
    std::unique_ptr<TImage> GraphCanvas;

    // Tool band.
    QFrame* ControlBar1 = nullptr;
    QFrame* MainPanel = nullptr;
    QLabel* TitleImage = nullptr;
    QFrame* Panel1 = nullptr;
    QToolButton* LogoButton = nullptr;
    QToolButton* OpenButton = nullptr;
    QToolButton* SaveButton = nullptr;
    QToolButton* SaveAsButton = nullptr;
    QToolButton* PrintButton = nullptr;
    QToolButton* SettingsButton = nullptr;
    QToolButton* ClipBdButton = nullptr;
    QToolButton* HelpButton = nullptr;

    QStatusBar* StatusBar = nullptr;
    QWidget* HiddenPanel = nullptr;
    QLineEdit* HiddenText = nullptr;

    // Left column.
    QFrame* ControlBar2 = nullptr;
    QScrollArea* ColumnScroll = nullptr; // the bands' view within the column
    QWidget* ColumnBands = nullptr;      // the bands, sized to their contents

    QFrame* PanelHuman = nullptr;
    SectionButton* ButtonComfort = nullptr;
    QFrame* PanelComfort = nullptr;
    QLabel* Image1 = nullptr;
    QSlider* TrackBarPMV = nullptr;
    QLabel* PMVLabel = nullptr;
    QLabel* PPDLabel = nullptr;
    QFrame* PanelClothing = nullptr;
    QCheckBox* CheckBoxClo = nullptr;
    QLabel* LabelClothingValue = nullptr;
    QSlider* TrackBarClothing = nullptr;
    QLabel* LabelClothingKey = nullptr;
    QFrame* PanelActivity = nullptr;
    QCheckBox* CheckBoxMet = nullptr;
    QLabel* LabelActivityValue = nullptr;
    QSlider* TrackBarActivity = nullptr;
    QLabel* LabelActivityKey = nullptr;
    QFrame* PanelAir = nullptr;
    QCheckBox* CheckBoxVel = nullptr;
    QLabel* LabelAirValue = nullptr;
    QSlider* TrackBarAir = nullptr;
    QLabel* LabelAirKey = nullptr;
    QFrame* PanelRadiant = nullptr;
    QCheckBox* CheckBoxMrt = nullptr;
    QLabel* LabelRadiantValue = nullptr;
    QSlider* TrackBarRadiant = nullptr;

    QFrame* PanelClimate = nullptr;
    SectionButton* ButtonClimate = nullptr;
    QFrame* PanelSubClimate = nullptr;
    QPushButton* ButtonClimateLoad = nullptr;
    QComboBox* ComboBoxClimateDisplay = nullptr;
    QLineEdit* EditFrom = nullptr;
    SpinButton* SpinButtonFrom = nullptr;
    QComboBox* ComboBoxFrom = nullptr;
    QLineEdit* EditTo = nullptr;
    SpinButton* SpinButtonTo = nullptr;
    QComboBox* ComboBoxTo = nullptr;
    QPushButton* ButtonRecalc = nullptr;

    QFrame* PanelGraph = nullptr;
    SectionButton* ButtonGraph = nullptr;
    StringGrid* DisplayGrid = nullptr;

    QFrame* ButtonPanel = nullptr;
    QToolButton* ZoomInButton = nullptr;
    QToolButton* FitButton = nullptr;
    QToolButton* ZoomOutButton = nullptr;
    QToolButton* SetupButton = nullptr;

    QTimer* TimerHilite = nullptr;

    // ---- Chart commands: the three pop-up menus and their handlers, the
    // node commands and the two dialogs (menus.cpp). Every command ends with
    // a full drawing, except opening a menu and a cancelled question or
    // settings dialog.
    void SettingsButtonClick();
    // Mouse down on the "Menu " button: the right button opens the menu too.
    void HandleSettingsButtonClick(TMouseButton button, int shift, int x, int y);
    // The overlay of the item's Tag; the radio checks then show the overlay
    // the chart draws (none when the choice switched the shown one off).
    void HighlightEvent(QAction* sender);
    void RelativeValues();
    void InsertNodeEvent();
    void DeleteNodeEvent();
    void AddNodeEvent();
    void EditNodeEvent();
    void ClearNodes();
    void SetupButtonClick();
    // The checks of the thirteen overlay items from the overlay drawn.
    void ShowHighlightChecks();
    // Where the "Menu " button opens its menu: 2 pixels left of the
    // button's lower left corner, on the screen.
    QPoint SettingsMenuPoint() const;

    QMenu* HighlightMenu = nullptr;
    QAction* MenuItemRelative1 = nullptr;
    QAction* MenuItemDBT = nullptr;
    QAction* MenuItemRH = nullptr;
    QAction* MenuItemAH = nullptr;
    QAction* MenuItemSV = nullptr;
    QAction* MenuItemEnthalpy = nullptr;
    QAction* MenuItemVP = nullptr;
    QAction* MenuItemWBT = nullptr;
    QAction* MenuItemHeatingandCooling = nullptr;
    QAction* MenuItemDewPoint = nullptr;
    QAction* MenuItemAdiabatic = nullptr;
    QAction* MenuItemMixing = nullptr;
    QAction* MenuItemClimate = nullptr;
    QAction* MenuItemCooling = nullptr;
    QAction* MenuItemEditNodes = nullptr;
    QAction* MenuItemAddNode = nullptr;
    QAction* MenuItemClearNodes = nullptr;
    QAction* MenuItemEditGraph = nullptr;
    QActionGroup* HighlightGroup = nullptr; // the thirteen overlay items

    QMenu* PtsMenu = nullptr; // right click on a node
    QAction* MenuItemInsert = nullptr;
    QAction* MenuItemDelete = nullptr;
    QAction* MenuItemEdit = nullptr;
    QAction* ClearNodes1 = nullptr;
    QAction* MenuItemEditGraph1 = nullptr;

    QMenu* NodesMenu = nullptr; // right click elsewhere on the chart
    QAction* ZoomtoFit1 = nullptr;
    QAction* MenuItemRelative2 = nullptr;
    QAction* MenuItemAddNode1 = nullptr;
    QAction* MenuItemEditNode1 = nullptr;
    QAction* ClearAllNodes1 = nullptr;
    QAction* MenuItemEditGraph2 = nullptr;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The window's controls (main_form_layout.cpp); the comfort and climate
    // sections build theirs in comfort_section_layout.cpp and
    // climate_section_layout.cpp.
    void BuildForm();
    void BuildToolBand(QWidget* parent);
    void BuildColumn(QWidget* parent);
    void BuildComfortSection(QWidget* parent);
    void BuildClimateSection(QWidget* parent);
    void BuildGraphSection(QWidget* parent);
    void BuildViewButtons(QWidget* parent);
    void BuildChartArea(QWidget* parent);
    void BuildStatusBar(QWidget* parent);
    void BindHandlers();
    // The image fills GraphPanel inside its bevel.
    void FitImageToPanel();
    // The data-file dialogs and the tool band's file, print, copy, help and
    // about commands (file_commands.cpp).
    void BuildFileDialogs();
    void BindFileCommands();
    // The three pop-up menus, and the buttons that lead to them and to the
    // settings dialog (menus.cpp).
    void BuildCommands();

    // HUMAN COMFORT section.
    void BuildComfortMenus();
    void BindComfortHandlers();
    // An input slider's texts, then PMV and PPD, then the chart when it
    // shows comfort.
    void ShowComfortInput(QLabel* value, const char* valueText, QLabel* key, const char* keyText);
    // Set while a move of the vote slider by the user is applied.
    bool voteMovedByUser_ = false;

    QLabel* statusText_ = nullptr;

    // CLIMATE DATA section.
    void BindClimateHandlers();
    void StepDayText(QLineEdit* edit, const QComboBox* month, int step);
    int ApplyDayText(QLineEdit* edit, const QComboBox* month);
    // A loaded weather file, Recalculate, the chart settings and an opened
    // chart file analyse the climate (again), for the day range and the
    // dry-bulb span the chart now has, and give the chart the grid; not
    // before a weather file has been loaded: analysing the empty record
    // would show 8,760 hours at 0 degrees C and 0 % that never were.
    void AnalyseLoadedClimate();
    bool climateLoaded_ = false;

    // Shows a changed control at once, as the desktop's Update does, except
    // during a pointer drag, where the next pass of the event loop shows it,
    // and during a full drawing, whose image repaint at its end shows it.
    void RepaintAtOnce(QWidget* widget);

    // Start-up draws the chart once: at the image size the constructor drew
    // it at, the resize that showing the window delivers has nothing to add.
    QSize startPictureSize_;
    bool firstResize_ = true;
};

// The main window, set from the first statement of its constructor on.
extern TMainForm* MainForm;

// Panels and menu items carry an integer Tag (a section's open height, an
// overlay type) as the widget's "Tag" property.
void SetTag(QObject* object, int tag);
int TagOf(const QObject* object);

// The body of Draw2DClass::Redraw for the program: clear the surface to
// black, draw the whole chart, and show the image at once unless the surface
// is rendering the clipboard metafile.
void RedrawChart(Draw2DClass& surface, int what);
