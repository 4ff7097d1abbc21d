#pragma once
// The ingredient dialog of frmRecipes: adds, changes or deletes (by gCaller) one line of the recipe on
// screen, in the recipe window's buffer only; the recipe is stored when that window saves it.

#include "editing/FoodEntryDialog.h"
#include "recipes/RecipeStore.h"

class QPlainTextEdit;

class frmAddUptDelToREC : public FoodEntryDialog {
    Q_OBJECT
public:
    explicit frmAddUptDelToREC(QWidget* parent = nullptr);

    // Loads the dialog for gCaller's mode (with the food to add, for "AddRecipes") and shows it
    // modally; returns when it has closed.
    static void Open(qint32 theFoodCode, const QString& theFoodName);

    QString TheFoodName;

    QPlainTextEdit* txtInstructions;

private:
    QWidget* owner() const override;
    ChosenLine readChosenLine() override;
    void showOwnControls() override;
    void writeEntry(EntryMode mode, ErrorScope& s) override;
    void entryWritten(bool changed) override;
    Recipes::LineValues lineValues() const;
};
