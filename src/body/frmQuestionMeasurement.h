#pragma once
// How to take one measurement, shown modally by the body journal, which sets the title and the
// instruction (its MeasureMessage).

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
