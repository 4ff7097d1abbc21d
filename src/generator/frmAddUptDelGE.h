#pragma once
// The generator's entry dialog: adds a food to the menu, changes the amount and meal of every line of
// a menu food, or removes them, previewing calories and the tracked nutrients for the amount entered.

#include <QDialog>
#include <QVariant>
#include <array>
#include <optional>

#include "editing/EntryDialog.h"
#include "editing/FoodEntry.h"

class QComboBox;
class QLabel;
class QLineEdit;
class ValidatedField;

class frmAddUptDelGE : public QDialog {
    Q_OBJECT
public:
    explicit frmAddUptDelGE(QWidget* parent = nullptr);
    // Shows the dialog modally for the request (the food, and for Update and Delete its name, amount
    // in units of 100 g and meal as listed); answers what it wrote, none when cancelled.
    static std::optional<EntryAnswer<FoodLine>> Open(const EntryRequest<FoodLine>& request);
    void load(const EntryRequest<FoodLine>& request);
    std::optional<EntryAnswer<FoodLine>> answer() const { return m_answer; }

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

    EntryMode m_mode = EntryMode::Add;
    FoodLine m_line;
    std::optional<EntryAnswer<FoodLine>> m_answer;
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
