#pragma once
// The MET calculator: an exercise's calorie coefficient from one known effort. Opened from the
// exercise dictionary, whose MET box "&Set" writes; the dictionary disables "&Set" for shipped
// exercises. A weight or time of 0 is reported as a division by zero.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ValidatedField;

class frmCalcMET : public QDialog {
    Q_OBJECT
public:
    explicit frmCalcMET(QWidget* parent = nullptr);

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    float GetCurrentWeight();
    void cmdCalculate_Click();
    void cmdApply_Click();
    void cmdCancel_Click();
    void optTime_Click();
    void optDistance_Click();
    void optCurrWeight_Click();
    void optNewWeight_Click();
    void Picture1_Click();
};
