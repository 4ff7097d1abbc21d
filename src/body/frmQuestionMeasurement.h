#pragma once
// How to take one measurement, shown modally by the body journal, which gives the title and the
// instruction.

#include <QDialog>

class QLabel;
class QPushButton;

class frmQuestionMeasurement : public QDialog {
    Q_OBJECT
public:
    explicit frmQuestionMeasurement(QWidget* parent = nullptr);
    // Shows the instruction modally under the title.
    static void Open(const QString& title, const QString& instruction);

    QLabel* lblMessage;
    QLabel* lblRemark;
    QPushButton* cmdCancel;

private:
    void Form_Load(const QString& instruction);
    void cmdCancel_Click();
};
