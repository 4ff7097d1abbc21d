#pragma once
// Information on one nutrient: what it does, where it is found, the daily amount for a sex and age
// band the user picks (preset from the current diet), and on "&Show me" a food portion that holds
// about that amount. It writes nothing.
//
// Openers set gCaller to their tag ("FDAllNutrients", "NutrientsHK", "AdvancedFind") and describe
// the nutrient in a NutrientInfoRequest, then show the window (Show() does both last steps):
// - "FDAllNutrients" and "NutrientsHK": display name, code, information text, unit and the
//   opener's NUTRIENTS row (Nut_Name, RDAM1418 ... RDAF71, FurtherNotes);
// - "AdvancedFind": display name and unit only; the window finds the row by its User_Name.
// Any other tag leaves the texts and caption empty. Errors are reported as "Error n (...) in
// procedure p of Form frmNutrientInfo at s"; nothing is logged.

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

    // What the next opening shows; openers that create the window themselves set it first.
    static NutrientInfoRequest Request;
    // Sets Request and shows the window modally; the caller has set gCaller.
    static void Show(const NutrientInfoRequest& request);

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
