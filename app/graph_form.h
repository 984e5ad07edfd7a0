#pragma once

#include <QDialog>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The chart settings dialog: barometric pressure, the dry-bulb and moisture
// ranges with their snap steps, the cursor and arrow points with the unit of
// their second coordinate, and the weight of the cursor and node lines.
//
// It holds no state of its own: LoadFromChart fills it before every showing
// and values reach the chart only through OKButtonClick, which "&OK" runs
// before closing with the OK result (1) and "Se&t as Default" runs before
// storing the chart's defaults, leaving the dialog open. "&Cancel", Esc and
// the close button close with the Cancel result (2). Every number is read as
// an expression, so 20+5 is 25.
class TGraphForm : public QDialog {
  public:
    explicit TGraphForm(QWidget* owner = nullptr);
    ~TGraphForm() override;
    TGraphForm(const TGraphForm&) = delete;
    TGraphForm& operator=(const TGraphForm&) = delete;

    void LoadFromChart();
    void OKButtonClick();
    // Shows both second coordinates in the chosen unit; the chart's own unit
    // changes only through OK or "Se&t as Default".
    void UnitsComboChange();
    void ButtonDefaultClick();
    // Whether "Se&t as Default" has applied the values since LoadFromChart:
    // a Cancel after it keeps them, so the chart has to be shown anew.
    bool AppliedAsDefault() const { return appliedAsDefault_; }

    QGroupBox* CursorGroup = nullptr;
    QComboBox* UnitsCombo = nullptr;
    QLineEdit* StartXEdit = nullptr;
    QLineEdit* EndXEdit = nullptr;
    QLabel* AxisLabel = nullptr;
    QLineEdit* StartYEdit = nullptr;
    QLineEdit* EndYEdit = nullptr;
    QComboBox* ComboLineWeight = nullptr;

    QGroupBox* TemperatureGroup = nullptr;
    QLineEdit* MaxDBEdit = nullptr;
    QLineEdit* MinDBEdit = nullptr;
    QLineEdit* SnapDBEdit = nullptr;

    QGroupBox* HumidityGroup = nullptr;
    QLineEdit* MaxAHEdit = nullptr;
    QLineEdit* MinAHEdit = nullptr;
    QLineEdit* SnapAHEdit = nullptr;

    QFrame* PressurePanel = nullptr;
    QLineEdit* BarEdit = nullptr;

    QPushButton* ButtonDefault = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

  private:
    bool appliedAsDefault_ = false;
};

// The chart settings dialog, created at start-up after the main window.
extern TGraphForm* GraphForm;
