#pragma once
// The ingredient dialog of frmRecipes: adds, changes or deletes one line of a recipe in the recipe
// window's buffer only; the recipe is stored when that window saves it.

#include "editing/FoodEntryDialog.h"
#include "recipes/RecipeStore.h"

class StoredTextBox;

class frmAddUptDelToREC : public FoodEntryDialog {
    Q_OBJECT
public:
    explicit frmAddUptDelToREC(QWidget* parent = nullptr);

    // Shows the dialog modally for the request on the lines of recipe `recipe`; answers the line
    // written, none when cancelled.
    static std::optional<EntryAnswer<FoodLine>> Open(const EntryRequest<FoodLine>& request, qint32 recipe);
    void load(const EntryRequest<FoodLine>& request, qint32 recipe);

    StoredTextBox* txtInstructions;

private:
    void showOwnControls() override;
    FoodLine shownLine() const override;
    void writeEntry(EntryMode mode, const FoodLine& line, ErrorScope& s) override;
    Recipes::LineValues lineValues() const;

    qint32 m_recipe = 0;
};
