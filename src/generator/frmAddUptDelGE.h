#pragma once
// The generator's entry dialog: adds a food to the menu, changes the amount and meal of every line of
// a menu food, or removes them, previewing calories and the tracked nutrients for the amount entered.
// The mode comes from the caller tag: "AddGen", "Update" or "Delete".

#include <QDialog>
#include <QVariant>
#include <array>
#include <optional>

#include "editing/FoodEntry.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ValidatedField;

class frmAddUptDelGE : public QDialog {
    Q_OBJECT
public:
    explicit frmAddUptDelGE(QWidget* parent = nullptr);
    // Shows the dialog modally for a food in the mode of the caller tag.
    static void Open(qint32 theFoodCode);

    qint32 TheFoodCode = 0;

    void cmdAction_Click();

protected:
    // A click on the background checks the amount again once the box has been left.
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Form_Load();
    void LoadComboMeasure();
    // `picked`: the user chose the measure, and an amount too large for it undoes the choice.
    void cmbMeasure_Change(bool picked);
    void CalculateAmounts();
    // The amount box's check: empty when the amount is usable, else the message.
    QString txtAmount_Validate(const QString& text) const;
    bool write(double amount);

    bool ignoreInput = false;
    QString LastBox;  // "txtAmount" once the amount box has been left
    float GramsPerUnit = 100;
    int m_measureIndex = -1;  // the measure whose figures are shown
    // Calories and the tracked nutrients per 100 g; Null for a code that names no nutrient column.
    FoodEntry::Per100 m_food;
    QList<std::pair<int, float>> portions;  // Seq and grams per measure

    QLineEdit* txtFoodName = nullptr;
    ValidatedField* txtAmount = nullptr;
    QComboBox* cmbMeasure = nullptr;
    QComboBox* cmbMealType = nullptr;
    QPushButton* cmdAction = nullptr;
    QPushButton* cmdCancel = nullptr;
    std::array<QLabel*, 10> lblNutrients{};
    std::array<QLabel*, 10> lblAmount{};
    std::array<QLabel*, 10> lblUnits{};
};
