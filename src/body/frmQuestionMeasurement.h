#pragma once
// How to take one measurement: the instruction the body journal put into its MeasureMessage, a fixed
// remark on accuracy, and an Exit button. The journal sets the title before showing it modally.
// Failures are reported as "Error n (...) in procedure p of Form frmQuestionMeasurement at s", not
// logged.

#include <QDialog>

class QLabel;
class QPushButton;

class frmQuestionMeasurement : public QDialog {
    Q_OBJECT
public:
    explicit frmQuestionMeasurement(QWidget* parent = nullptr);

    QLabel* lblMessage;
    QLabel* lblRemark;
    QPushButton* cmdCancel;

private:
    void Form_Load();
    void cmdCancel_Click();
};
