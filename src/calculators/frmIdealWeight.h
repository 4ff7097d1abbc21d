#pragma once
// The BMI and ideal-weight calculator: the body-mass index on a scale of nine categories for the
// selected sex, the weights at the category limits for the entered height and the normal range. It
// draws as it opens, on Calculate and whenever a sex is chosen; More opens the further ideal weights.

#include <QWidget>
#include <array>

#include "calculators/CalculatorControls.h"
#include "platform/WidgetTypes.h"

class frmIdealWeight : public QWidget {
    Q_OBJECT
public:
    explicit frmIdealWeight(QWidget* parent = nullptr);

    static constexpr int kCategories = 9;

    QWidget* Picture1;
    QGroupBox* freIntro;
    QLabel* lblIntro;
    QGroupBox* freCalculate;
    CalcUi::InputPanel* panel;
    QGroupBox* freResults;
    QLabel* lblBMI;
    QLabel* lblBMIWeightUnit;
    QLabel* Label2;
    std::array<QLabel*, kCategories> imgBMI{};
    std::array<QLabel*, kCategories> lblBMIValue{};
    std::array<QLabel*, kCategories> lblWeights{};
    std::array<QFrame*, kCategories> lnePosition{};
    std::array<QLabel*, kCategories> Image5{};
    std::array<QLabel*, kCategories> lblLegend{};
    QLabel* imgCurrentBMI;
    QLabel* imgTriangle;
    QLabel* lblNormal;
    QLabel* Label3;
    QLabel* lblCurrentBMI;
    QLabel* Label4;
    QLabel* lblNormalWeightMin;
    QLabel* Label5;
    QLabel* lblNormalWeightMax;
    QLabel* lblCurrentWeightUnit;
    QGroupBox* freLegend;
    QPushButton* cmdCalculate;
    QPushButton* cmdMore;
    QPushButton* cmdCancel;

    // Window variables that outlive an opening.
    static float CurrentWeight;
    static QString LastFocused;

    void CalculateBMI();
    void SetBMIGraph();
    float Getweight(float limit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildScale();
    void Form_Load();
    void SetIntroLabel();
    void SetBMIFrame();
    void cmdMore_Click();
    bool inputsAccepted();

    bool m_loaded = false;
};
