#pragma once
// The MET calculator: the calorie coefficient (kcal per kg per hour) of an exercise from one known
// effort, kilocalories burnt at a weight over a time or over a distance at a speed. It opens with
// the coefficient of its defaults worked out; "&Set" writes the coefficient, in its shortest form,
// into the exercise dictionary's MET box and closes; "&Exit" closes without writing. The opener may
// disable "&Set" (the dictionary does so for shipped exercises).
//
// Every handler traps its own errors, reports them as "Error n (...) in procedure p of Form
// frmCalcMET at s" and appends the same line to the error log. A weight or a time of 0 is reported
// as a division by zero and the coefficient shown stays.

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

    template <class Body>
    void trap(const char* procedure, Body&& body);
};
