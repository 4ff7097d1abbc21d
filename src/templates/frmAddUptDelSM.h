#pragma once
// The set-meal line dialog: adds a food to the set meal on screen in frmSetMeals, or changes or
// deletes the grid line chosen there. It works on the editor's buffer only; the set meal is stored
// when the editor saves it.
//
// The mode comes from gCaller: "Delete" and "Update" act on the editor's chosen line (TheEntryCode
// and its members), any other tag adds TheFoodCode (which the food chooser sets). For the measure
// and amount shown it computes calories and the diet's nine tracked nutrients. The line written
// carries its weight in units of 100 g and its food-guide servings (zero for a food without a
// servings row). After a change the editor is marked changed and rebuilt, and the dialog closes.
//
// Failures are reported as "Error <n> (<description>) in procedure <p> of Form frmAddUptDelSM at
// <s>" and logged to the error log.

#include <QDialog>
#include <array>

#include "mealjournal/FoodEntry.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ValidatedField;
class frmSetMeals;

class frmAddUptDelSM : public QDialog {
    Q_OBJECT
public:
    explicit frmAddUptDelSM(QWidget* parent = nullptr);

    // Loads the dialog for gCaller's mode (with the food to add, in add mode) and shows it modally.
    static void Open(qint32 theFoodCode, const QString& theFoodName);

    qint32 TheFoodCode = 0;
    QString TheFoodName;
    float GramsPerUnit = 0;

    QWidget* Picture1;
    QLineEdit* txtFoodName;
    QComboBox* cmbMealType;
    QComboBox* cmbMeasure;
    ValidatedField* txtAmount;
    std::array<QLabel*, 10> lblNutrients{};
    std::array<QLabel*, 10> lblAmount{};
    std::array<QLabel*, 10> lblUnits{};
    QPushButton* cmdAction;
    QPushButton* cmdCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Mode { Add, Update, Delete };

    void buildControls();
    void Form_Load();
    void FillNutrientLabels();
    void FillUnitLabels();
    void LoadComboMealType();
    bool GetFoodPortions();
    bool GetDietNutrientsPer100();
    void SetFormForAddNew();
    void SetFormForUpdate(bool locked);
    void LoadComboMeasure();
    void cmbMeasure_Change();
    QString txtAmount_Validate(const QString& text) const;
    void CalculateAmounts();
    void cmdAction_Click();
    bool AddEntry();
    bool UpdateRecordset();
    frmSetMeals* editor() const;

    Mode m_mode = Mode::Add;
    bool m_ready = false;
    FoodEntry::Per100 m_food;
    QList<FoodEntry::Portion> m_portions;
    bool ignoreInput = false;
};
