#pragma once
// The set-meal line dialog of frmSetMeals: adds, changes or deletes (by gCaller) one food line in the
// editor's buffer only; the set meal is stored when the editor saves it.

#include "editing/FoodEntryDialog.h"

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
