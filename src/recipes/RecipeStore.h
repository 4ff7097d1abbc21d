#pragma once
// The recipes' storage: recipes, their ingredient lines and the buffer RECTEMP the recipe editor edits
// through. Each buffered line has its own key (LineId) so a change touches that line alone, even when
// a recipe names a food twice.

#include <QList>
#include <QStringList>
#include <QVariant>

#include "editing/BufferTable.h"

class RecordCursor;

namespace Recipes {

// --- recipes ---
// All recipes by name into `cursor`: RecipeCode, RecipeName, FoodGroup, GeneralInstructions, the two
// texts kept byte for byte.
void loadRecipes(RecordCursor& cursor);

struct RecipeFields {
    QString name;
    QString group;  // FdGrp_Cd
    QString instructions;
};
// Inserts a recipe row; answers the code its insert produced.
qint32 insertRecipe(const RecipeFields& fields);
// Rewrites the recipe row's three fields.
void updateRecipe(qint32 code, const RecipeFields& fields);
// Stores the recipe (inserted when `code` is 0, else updated) and replaces its stored lines by its
// buffered ones, in one transaction. Answers the recipe's code.
qint32 saveRecipe(qint32 code, const RecipeFields& fields);
// Deletes the recipe row and its stored lines in one transaction.
void deleteRecipe(qint32 code);

// --- the buffer ---
BufferTable& buffer();
void CreateTempTable();
void DropTempTable();
void DeleteFromTempTable();
// Replaces the buffer by the recipe's stored lines, with their grams (Null when the portion row is
// gone) and calories (Null when the food is gone). A line whose food was deleted from the dictionary
// stays in the buffer, hidden from the grid and the totals, and is stored again by the next save.
void PrepareTempTable(qint32 recipe);

struct LineValues {
    double amount = 0;     // how many of the measure
    qint32 weightSeq = 0;  // WEIGHT.Seq, 0 = "100 grams"
    QString instructions;
    float grams = 0;
    QVariant calories;  // Null when the food records no calories
};
// Adds a line of the food to the recipe's buffer; answers its LineId.
qint32 addLine(qint32 recipe, qint32 food, const LineValues& values);
// Rewrites measure, amount, instructions, grams and calories of one buffered line.
void updateLine(qint32 lineId, const LineValues& values);
void deleteLine(qint32 lineId);

// --- grid and totals ---
// Columns of the grid rows: LineId, RecipeCode, BasicFoodCode, WeightSeq, Name, Measure, Amount,
// Grams, Calories, Instructions. Numbers are raw; the view formats them.
const QStringList& gridColumns();
// The recipe's buffered lines whose food exists, by food code (then in the order they were added).
// Measure is "100 grams" for portion 0, the portion's text, or Null when the portion is gone.
QList<QVariantList> gridRows(qint32 recipe);

struct Totals {
    double grams = 0;
    double calories = 0;
};
// Sums of the recipe's buffered grams and calories over the lines the grid shows (lines without a
// value add nothing).
Totals totals(qint32 recipe);

}  // namespace Recipes
