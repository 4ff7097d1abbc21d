#pragma once
// The ingredient dialog: adds a food to the recipe on screen in frmRecipes, or changes or deletes the
// grid line chosen there. It works on the recipe window's buffer only; the recipe is stored when
// the recipe window saves it.
//
// The mode comes from gCaller: "AddRecipes" adds TheFoodCode (which the food chooser sets),
// "Update" and "Delete" act on the recipe window's chosen line (RecipeLineId and its members). For
// the measure and amount shown it computes calories and the diet's nine tracked nutrients; the line
// stores its grams and the calories as shown (none when the food records none). After a change the
// recipe window is marked changed and rebuilt, and the dialog closes.
//
// Failures are reported as "Error <n> (<description>) in procedure <p> of Form frmAddUptDelToREC at
// <s>" and logged to the error log.

#include <QDialog>
#include <array>

#include "mealjournal/FoodEntry.h"
#include "recipes/RecipeStore.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ValidatedField;
class frmRecipes;

class frmAddUptDelToREC : public QDialog {
    Q_OBJECT
public:
    explicit frmAddUptDelToREC(QWidget* parent = nullptr);

    // Loads the dialog for gCaller's mode (with the food to add, for "AddRecipes") and shows it
    // modally; returns when it has closed.
    static void Open(qint32 theFoodCode, const QString& theFoodName);

    qint32 TheFoodCode = 0;
    QString TheFoodName;
    // Grams in one unit of the measure shown.
    float GramsPerUnit = 0;

    QWidget* Picture1;
    QLineEdit* txtFoodName;
    QComboBox* cmbMeasure;
    ValidatedField* txtAmount;
    QPlainTextEdit* txtInstructions;
    std::array<QLabel*, 10> lblNutrients{};
    std::array<QLabel*, 10> lblAmount{};
    std::array<QLabel*, 10> lblUnits{};
    QPushButton* cmdAction;
    QPushButton* cmdCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Mode { None, Add, Update, Delete };

    void buildControls();
    void Form_Load();
    void FillNutrientLabels();
    void FillUnitLabels();
    bool GetFoodPortions();
    bool GetDietNutrientsPer100();
    void SetFormForAddNew();
    void SetFormForUpdate(bool locked);
    void LoadComboMeasure();
    void cmbMeasure_Change();
    QString txtAmount_Validate(const QString& text) const;
    void CalculateAmounts();
    void showAmounts();
    void cmdAction_Click();
    bool AddEntry();
    bool UpdateRecordset();
    Recipes::LineValues lineValues() const;
    frmRecipes* recipes() const;

    Mode m_mode = Mode::None;
    bool m_ready = false;  // the food, its measures and its values were read
    FoodEntry::Per100 m_food;
    QList<FoodEntry::Portion> m_portions;
    FoodEntry::Amounts m_amounts;
    // Set while code fills the measure list: its change handler then does nothing.
    bool ignoreInput = false;
};
