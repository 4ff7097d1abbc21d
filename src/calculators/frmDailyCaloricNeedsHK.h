#pragma once
// The caloric consumption calculator: the basal metabolic rate from sex, height, weight and age,
// and the daily calories at a chosen activity level. It shows a first result as it opens and a new
// one on each Calculate; it writes nothing.

#include <QWidget>

#include "calculators/CalculatorControls.h"
#include "platform/WidgetTypes.h"

class frmDailyCaloricNeedsHK : public QWidget {
    Q_OBJECT
public:
    explicit frmDailyCaloricNeedsHK(QWidget* parent = nullptr);

    QWidget* Picture1;
    QGroupBox* freIntroduction;
    QLabel* lblIntro;
    QGroupBox* freCalculator;
    CalcUi::InputPanel* panel;
    QGroupBox* freActivityLevel;
    QRadioButton* optSedentary;
    QRadioButton* optLightlyActive;
    QRadioButton* optMostActive;
    QRadioButton* optHeavyExercise;
    QGroupBox* freInterpretation;
    QLabel* lblResults;
    QLabel* lblAtRest;
    QLabel* lblBMR;
    QLabel* lblActive;
    QLabel* lblBMRActive;
    QFrame* Line1;
    QLabel* lblResult;
    QPushButton* cmdCalculate;
    QPushButton* cmdCancel;

    float HeightCms = 0;
    float WeightKgms = 0;
    qint16 BMR = 0;
    qint16 BMRActive = 0;

    // Window variables that outlive an opening: the current weight found at the last load (kept
    // when a later lookup fails) and the box left last.
    static float CurrentWeight;
    static QString LastFocused;

    void cmdCalculate_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void SetIntroLabel();
    void SetActivityFrame();
    bool ConvertVariables();
    int selectedActivity() const;
    bool inputsAccepted();
    void SetResultLabel();
};
