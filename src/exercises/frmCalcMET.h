#pragma once
// The MET calculator: an exercise's calorie coefficient from one known effort. Opened from the
// exercise dictionary, which puts the value "&Set" hands back into its MET box; "&Set" is disabled
// for shipped exercises. Calculate refuses what it cannot work with (a time of 0, letters, a number
// beyond single precision) by every route, as the boxes do; only a current weight of 0 at opening is
// reported as a division by zero.

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ValidatedField;

class frmCalcMET : public QDialog {
    Q_OBJECT
public:
    explicit frmCalcMET(QWidget* parent = nullptr);
    // Shows the calculator modally, "&Set" enabled only when `canSet`; answers the coefficient's text
    // when "&Set" closed it, none after Cancel.
    static std::optional<QString> Open(bool canSet);

    QWidget* Picture1 = nullptr;
    ValidatedField* txtCalories = nullptr;
    QRadioButton* optTime = nullptr;
    ValidatedField* txtHours = nullptr;
    QRadioButton* optDistance = nullptr;
    ValidatedField* txtDistance = nullptr;
    QLabel* lblDistance = nullptr;
    ValidatedField* txtPace = nullptr;
    QLabel* lblPace = nullptr;
    QRadioButton* optCurrWeight = nullptr;
    QRadioButton* OptNewWeight = nullptr;
    ValidatedField* txtWeight = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* lblMETs = nullptr;
    QPushButton* cmdCalculate = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The tag of the last box left ("txtCalories", "txtDistance", "txthours", "txtPace", "txtWeight").
    QString LastControl;
    // The text "&Set" hands back; none until it is pressed.
    std::optional<QString> Chosen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    float GetCurrentWeight();
    void cmdCalculate_Click();
    // Each box the calculation reads passes its check, the one being typed in first.
    bool inputsAccepted();
    // The coefficient of what the boxes hold; `refuseInputs`: hours of 0, or a coefficient too large
    // to show, are refused as the boxes refuse their entries, not reported as errors.
    void Calculate(bool refuseInputs);
    void cmdApply_Click();
    void cmdCancel_Click();
    void optTime_Click();
    void optDistance_Click();
    void optCurrWeight_Click();
    void optNewWeight_Click();
    void Picture1_Click();
};
