#pragma once
// More ideal weights, opened modally from the BMI calculator: the 1983 height and weight table's
// range for the chosen body frame and the People's choice weight, both from the BMI calculator's
// sex, height, weight and age.

#include <QDialog>

#include "platform/WidgetTypes.h"

class frmIdealWeight;

class frmIdealWeight2 : public QDialog {
    Q_OBJECT
public:
    explicit frmIdealWeight2(QWidget* parent = nullptr);

    // Shows the window modally over the calculator whose inputs it reads; returns when it closes.
    static void Open(frmIdealWeight* calculator);

    QGroupBox* freMetro;
    QLabel* lblMetro;
    QComboBox* cmbBodyFrame;
    QLabel* lblMetroExplain;
    QLabel* lblMetroResult;
    QGroupBox* frePeoples;
    QLabel* lblPeoplesChoice;
    QLabel* lblPeoplesChoiceResult;
    QPushButton* cmdCalculate;
    QPushButton* cmdCancel;

    // The height in whole inches of the last conversion; it belongs to the class.
    static qint16 HeightInInches;

    void cmdCalculate_Click();

private:
    void buildControls();
    void Form_Load();
    void SetMetroFrame();
    void SetPeoplesChoiceFrame();
    void CalculateMetro();
    bool ConvertHeightToInches();
    void GetMetroWeight();
    void CalculatePeoples();

    frmIdealWeight* m_calculator = nullptr;
};
