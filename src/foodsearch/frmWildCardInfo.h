#pragma once
// Explains the three wildcard characters of the name searches and gives search tips. Shown modally
// by the food chooser (and the exercise chooser); it reads only the diet's name and writes nothing.

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

class frmWildCardInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmWildCardInfo(QWidget* parent = nullptr);

    QLabel* Label1;
    QGroupBox* freAsterisk;
    QLabel* lblAsterisk;
    QGroupBox* freQuestion;
    QLabel* lblQuestion;
    QGroupBox* frePound;
    QLabel* lblPound;
    QGroupBox* freTips;
    QLabel* lblInfo;
    QLabel* lblInfo2;
    QLabel* lblInof3;
    QLabel* lblAbbreviations;
    QPushButton* cmdCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void cmdCancel_Click();
};
