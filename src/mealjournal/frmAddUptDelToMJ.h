#pragma once
// The meal entry dialog: adds a food to the meal journal's open day, or changes or deletes the
// entry selected in the journal's grid. It works on the journal's buffer only (MealJournalStore);
// the day is stored when the journal saves it.
//
// The mode comes from gCaller: "Update" and "Delete" act on the journal's selected grid row, any
// other tag ("Add") adds TheFoodCode, which the food chooser sets. The ten amounts (calories and the
// nine tracked nutrients) follow the measure and the quantity shown and are stored as shown. After a
// change the journal is marked changed and rebuilt, and the dialog closes.
//
// Failures are reported as "Error <n> (<description>) in procedure <p> of Form frmAddUptDelToMJ at
// <s>" and logged to the error log.

#include <QDialog>
#include <array>

#include "mealjournal/FoodEntry.h"
#include "mealjournal/MealJournalStore.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class ValidatedField;
class frmMealJournal;

class frmAddUptDelToMJ : public QDialog {
    Q_OBJECT
public:
    explicit frmAddUptDelToMJ(QWidget* parent = nullptr);

    // Loads the dialog for gCaller's mode (with the food to add for "Add") and shows it modally;
    // returns when it has closed.
    static void Open(qint32 theFoodCode = 0);

    qint32 TheFoodCode = 0;
    // Grams in one unit of the measure shown.
    float GramsPerUnit = 0;

    QWidget* Picture1;
    QLabel* Image1;
    QFrame* Line1;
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
    void LoadComboMeasure();
    bool GetFoodPortions();
    bool GetDietNutrientsPer100();
    void SetFormForAddNew();
    void SetFormForUpdate(bool locked);
    void cmbMeasure_Change();
    QString txtAmount_Validate(const QString& text) const;
    void CalculateAmounts();
    void cmdAction_Click();
    void cmdCancel_Click();
    void Picture1_Click();
    bool AddEntry();
    bool UpdateRecordset();
    MealJournal::EntryValues entryValues() const;
    void showAmounts();
    frmMealJournal* journal() const;

    Mode m_mode = Mode::Add;
    bool m_ready = false;     // the food, its measures and its values were read
    qint32 m_entryCode = 0;   // the buffered entry changed or deleted
    bool m_loading = false;   // the mode is being set up: its measure is the entry's, not a pick
    int m_measureIndex = -1;  // the measure whose figures are shown
    FoodEntry::Per100 m_food;
    QList<FoodEntry::Portion> m_portions;
    FoodEntry::Amounts m_amounts;
    // Set while code fills the lists: their change handlers then do nothing.
    bool ignoreInput = false;
};
