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

#include "mealjournal/FoodEntryDialog.h"

class QComboBox;

class frmAddUptDelSM : public FoodEntryDialog {
    Q_OBJECT
public:
    explicit frmAddUptDelSM(QWidget* parent = nullptr);

    // Loads the dialog for gCaller's mode (with the food to add, in add mode) and shows it modally.
    static void Open(qint32 theFoodCode, const QString& theFoodName);

    QString TheFoodName;

    QComboBox* cmbMealType;

private:
    QWidget* owner() const override;
    ChosenLine readChosenLine() override;
    void showOwnControls() override;
    void writeEntry(EntryMode mode, ErrorScope& s) override;
    void entryWritten(bool changed) override;
};
