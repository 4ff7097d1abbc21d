#pragma once
// Information on one nutrient, with the daily amount for a sex and age band and a food portion that
// holds it. Opened by the all-nutrients window, the diet's nutrient choice and the advanced finder, each
// with a NutrientInfoRequest under its own tag. Writes nothing.

#include <QDialog>
#include <QVariantMap>

#include "foods/NutrientInfo.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

struct NutrientInfoRequest {
    QString displayName;  // User_Name as the opener shows it
    QString code;         // Nut_Name
    QString infoText;     // Nutrient_Desc ("" for Null)
    QString unit;
    QVariantMap row;  // the opener's NUTRIENTS row
};

class frmNutrientInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmNutrientInfo(QWidget* parent = nullptr);

    // What the next opening shows, and who asks for it, which decides what is shown:
    // "FDAllNutrients", "NutrientsHK" or "AdvancedFind".
    static NutrientInfoRequest Request;
    static QString CallerTag;
    // Sets both and shows the window modally.
    static void Show(const QString& callerTag, const NutrientInfoRequest& request);

    QWidget* Picture1 = nullptr;
    QGroupBox* freFunction = nullptr;
    QLabel* lblFunction = nullptr;
    QLabel* imgFunction = nullptr;
    QGroupBox* freSource = nullptr;
    QLabel* lblSource = nullptr;
    QLabel* imgSource = nullptr;
    QComboBox* cmbGender = nullptr;
    QComboBox* cmbAge = nullptr;
    QGroupBox* freAmount = nullptr;
    QLabel* lblAmount = nullptr;
    QLabel* imgAmount = nullptr;
    QLabel* imgBackground = nullptr;
    QPushButton* cmdShow = nullptr;
    QPushButton* cmdOK = nullptr;

    // The amount of the latest build of the sentence.
    float TheRDA = 0;

private:
    void buildControls();
    void Form_Load();
    void LoadGender();
    void LoadAge();
    void SetFunction();
    void SetSource();
    void SetAmount();
    void SetForm();
    QString buildSentence();
    QString GetInfoText(QString& sentence);
    void cmbAgeOrGender_Click();
    void cmdShow_Click();
    void showInfoMessage(const QString& textWithMode);

    // Set while Form_Load fills the lists: their change handlers then do nothing.
    bool ignoreInput = false;
    NutrientInfo::Mode m_mode = NutrientInfo::Mode::None;
    QString TheNutrient;
    QString TheNutName;
    QString TheUnit;
    QVariantMap m_row;
};
