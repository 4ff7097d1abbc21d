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

#include "mealjournal/FoodEntryDialog.h"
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
