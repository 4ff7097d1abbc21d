#pragma once
// The body-fat calculator: the YMCA method (weight and waist) or the Navy method (height, neck and
// abdomen or waist and hips), each input from the diet's profile, its body journal or the user, and
// the result on a scale of five categories for the selected sex. It writes nothing.

#include <QWidget>
#include <array>

#include "calculators/CalculatorControls.h"

class QPushButton;

class frmBodyFat : public QWidget {
    Q_OBJECT
public:
    explicit frmBodyFat(QWidget* parent = nullptr);

    // One girth: its frame of three sources, its box and unit label, and the values found at load.
    struct Girth {
        QString name;   // "Waist", also the journal's column
        QString lower;  // "waist", for the messages
        QGroupBox* frame = nullptr;
        QRadioButton* optStarting = nullptr;
        QRadioButton* optCurrent = nullptr;
        QRadioButton* optOther = nullptr;
        ValidatedField* box = nullptr;
        QLabel* unit = nullptr;
        float* starting = nullptr;
        float* current = nullptr;
        QString currentMessageName;  // the abdomen's "Current" message spells it "Abdomen"
    };

    QWidget* Picture1;
    QGroupBox* freIntro;
    QLabel* lblIntro;
    QGroupBox* Frame2;
    CalcUi::InputPanel* panel;
    Girth waist, abdomen, neck, hips;
    QRadioButton* optYMCA;
    QRadioButton* optNAVY;
    QGroupBox* freResult;
    std::array<QLabel*, 5> imgBodyFat{};
    std::array<QLabel*, 5> lblBodyFat{};
    std::array<QLabel*, 5> imgMarker{};
    QLabel* lblCurrent;
    QGroupBox* Frame1;
    QLabel* Label1;
    QLabel* lblResult;
    QPushButton* cmdCalculate;
    QPushButton* cmdCancel;
    QLabel* lblRemark;

    // The window's values outlive an opening: a lookup that fails keeps what the last one found.
    static float CurrentWeight;
    static float StartingWaist, CurrentWaist, StartingAbdomen, CurrentAbdomen;
    static float StartingNeck, CurrentNeck, StartingHips, CurrentHips;

    void cmdCalculate_Click();
    void SetBFPGraph();
    void SetCurrentBFP(float percent);

private:
    void buildControls();
    void drawPictures();
    Girth makeGirth(const QString& frameName, const QString& caption, const QString& name, const QString& lower,
                    const QString& currentName, float* starting, float* current, bool stacked);
    void Form_Load();
    void SetIntroFrame();
    void SetFormula();
    void SetMode(bool navy);
    void SetUnitLabels();
    void GetGirth(Girth& girth, bool latest);
    void SetGirthFrame(Girth& girth);
    void optStartingGirth_Click(Girth& girth);
    void optCurrentGirth_Click(Girth& girth);
    void optOtherGirth_Click(Girth& girth);
    bool inputsAccepted();
    bool ValidateYMCA();
    bool ValidateNavy();
    void YMCACalculation();
    void NAVYCalculation();
    float GetWeightInPounds();
    float GetWaistInInches();
    float GetHeightInInches();
    float GetHeightInCentimeters();
    float converted(const QString& procedure, const std::function<float()>& body);
};
