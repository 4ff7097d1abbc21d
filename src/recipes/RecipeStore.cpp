/*
 * Keeps recipes in RECIPE_PARENT and RECIPE_CHILD and edits their lines through the buffer
 * RECTEMP. PrepareTempTable loads a recipe's stored lines into the buffer. addLine, updateLine and
 * deleteLine change one line each, keyed by LineId, and gridRows and totals read the buffer back.
 * saveRecipe writes the recipe row and hands the buffer to BufferTable::writeBack inside one
 * transaction. Grams and Calories are buffer columns: kLineGrams derives them when lines are
 * loaded, and the caller supplies them when a line is added or changed.
 */
#include "recipes/RecipeStore.h"

#include "platform/Database.h"
#include "platform/Numbers.h"
#include "platform/RecordCursor.h"

namespace Recipes {

namespace {
// The error number thrown when an insert produced no readable key or an update or delete touched
// no row.
constexpr int kNoRow = 3021;

// Grams of a stored or buffered line "L" joined with its portion row "W": 100 g a unit for the
// "100 grams" measure, else the portion's grams per measure (an Amount of 0 counting as one).
const QString kLineGrams = QStringLiteral(
    "CASE WHEN L.WeightSeq = 0 THEN 100.0 * L.Amount "
    "ELSE L.Amount * W.Gm_Wgt / (CASE WHEN W.Amount = 0 THEN 1 ELSE W.Amount END) END");
}  // namespace

void loadRecipes(RecordCursor& cursor)
{
    // The two texts are selected as BLOB so that their stored bytes reach the cursor without a
    // text conversion; the second list names those two columns.
    cursor.loadInKeyOrder({QStringLiteral("RECIPE_PARENT"),
                           QStringLiteral("RecipeCode, CAST(RecipeName AS BLOB) AS RecipeName, FoodGroup, "
                                          "CAST(GeneralInstructions AS BLOB) AS GeneralInstructions"),
                           QStringLiteral("FROM RECIPE_PARENT"),
                           QStringLiteral("RecipeName"),
                           {}},
                          {QStringLiteral("RecipeName"), QStringLiteral("GeneralInstructions")});
}

qint32 insertRecipe(const RecipeFields& fields)
{
    QSqlQuery query = Db::run(QStringLiteral("INSERT INTO RECIPE_PARENT (RecipeName, FoodGroup, GeneralInstructions) "
                                             "VALUES (CAST(? AS TEXT), ?, CAST(? AS TEXT))"),
                              {Db::textToStore(fields.name), fields.group, Db::textToStore(fields.instructions)});
    const QVariant code = query.lastInsertId();
    if (!code.isValid() || code.isNull())
        throw AppError(kNoRow, QStringLiteral("The new recipe's code could not be read"));
    return code.toInt();
}

void updateRecipe(qint32 code, const RecipeFields& fields)
{
    const int rows = Db::run(QStringLiteral("UPDATE RECIPE_PARENT SET RecipeName = CAST(? AS TEXT), FoodGroup = ?, "
                                            "GeneralInstructions = CAST(? AS TEXT) WHERE RecipeCode = ?"),
                             {Db::textToStore(fields.name), fields.group, Db::textToStore(fields.instructions), code})
                         .numRowsAffected();
    // A code matching no row throws, and because saveRecipe calls this before writeBack, no lines
    // are written under a code without a recipe row.
    if (rows == 0) throw AppError(kNoRow, QStringLiteral("The recipe is no longer stored"));
}

qint32 saveRecipe(qint32 code, const RecipeFields& fields)
{
    Db::Transaction transaction;
    qint32 stored = code;
    // Code 0 marks a recipe never stored. The insert or update runs before writeBack, so that
    // `stored` holds the code the lines are written under.
    if (code == 0)
        stored = insertRecipe(fields);
    else
        updateRecipe(code, fields);
    // A recipe never stored has no lines to delete; its buffered lines (none before its first
    // line made it stored) carry its code.
    buffer().writeBack(code == 0 ? QVariantList{} : QVariantList{code}, {stored}, QStringLiteral("RecipeCode = ?"),
                       {stored});
    transaction.commit();
    return stored;
}

void deleteRecipe(qint32 code)
{
    Db::Transaction transaction;
    Db::run(QStringLiteral("DELETE FROM RECIPE_CHILD WHERE RecipeCode = ?"), {code});
    Db::run(QStringLiteral("DELETE FROM RECIPE_PARENT WHERE RecipeCode = ?"), {code});
    transaction.commit();
}

BufferTable& buffer()
{
    // The definition is built once, on the first call. It names RECIPE_CHILD as the stored table
    // keyed by RecipeCode and lists the four copied columns; Grams and Calories are not among
    // them.
    static BufferTable table([] {
        BufferTable::Definition def;
        def.table = QStringLiteral("RECTEMP");
        def.columns = QStringLiteral(
            "LineId INTEGER PRIMARY KEY AUTOINCREMENT, RecipeCode INTEGER, BasicFoodCode INTEGER, Amount REAL, "
            "WeightSeq INTEGER, Instructions TEXT, Grams REAL, Calories REAL");
        def.childTable = QStringLiteral("RECIPE_CHILD");
        def.parentKey = {QStringLiteral("RecipeCode")};
        def.copied = {QStringLiteral("BasicFoodCode"), QStringLiteral("Amount"), QStringLiteral("WeightSeq"),
                      QStringLiteral("Instructions")};
        return def;
    }());
    return table;
}

void CreateTempTable() { buffer().recreate(); }

void DropTempTable() { buffer().drop(); }

void DeleteFromTempTable() { buffer().empty(); }

void PrepareTempTable(qint32 recipe)
{
    // A line whose food was deleted from the dictionary is kept, with Null calories, so that a save
    // stores it again unchanged; the grid and the totals leave it out.
    buffer().load(QStringLiteral("INSERT INTO RECTEMP (RecipeCode, BasicFoodCode, Amount, WeightSeq, Instructions, "
                                 "Grams, Calories) SELECT L.RecipeCode, L.BasicFoodCode, L.Amount, L.WeightSeq, "
                                 "L.Instructions, ") +
                      kLineGrams + QStringLiteral(", (") + kLineGrams +
                      QStringLiteral(") / 100.0 * A.Energ_Kcal FROM RECIPE_CHILD L "
                                     "LEFT JOIN WEIGHT W ON W.NDB_No = L.BasicFoodCode AND W.Seq = L.WeightSeq "
                                     "LEFT JOIN ABBREV A ON A.NDB_No = L.BasicFoodCode "
                                     "WHERE L.RecipeCode = ? ORDER BY L.rowid"),
                  {recipe});
}

qint32 addLine(qint32 recipe, qint32 food, const LineValues& v)
{
    QSqlQuery query =
        Db::run(QStringLiteral("INSERT INTO RECTEMP (RecipeCode, BasicFoodCode, Amount, WeightSeq, "
                               "Instructions, Grams, Calories) VALUES (?, ?, ?, ?, CAST(? AS TEXT), ?, ?)"),
                {recipe, food, v.amount, v.weightSeq, Db::textToStore(v.instructions),
                 Numbers::singleAsDecimal(v.grams), v.calories});
    return query.lastInsertId().toInt();
}

void updateLine(qint32 lineId, const LineValues& v)
{
    const int rows =
        Db::run(QStringLiteral("UPDATE RECTEMP SET WeightSeq = ?, Amount = ?, Instructions = CAST(? AS TEXT), "
                               "Grams = ?, Calories = ? WHERE LineId = ?"),
                {v.weightSeq, v.amount, Db::textToStore(v.instructions), Numbers::singleAsDecimal(v.grams), v.calories,
                 lineId})
            .numRowsAffected();
    if (rows == 0) throw AppError(kNoRow, QStringLiteral("The ingredient line is no longer in the recipe"));
}

void deleteLine(qint32 lineId)
{
    const int rows = Db::run(QStringLiteral("DELETE FROM RECTEMP WHERE LineId = ?"), {lineId}).numRowsAffected();
    if (rows == 0) throw AppError(kNoRow, QStringLiteral("The ingredient line is no longer in the recipe"));
}

const QStringList& gridColumns()
{
    static const QStringList columns = {QStringLiteral("LineId"),        QStringLiteral("RecipeCode"),
                                        QStringLiteral("BasicFoodCode"), QStringLiteral("WeightSeq"),
                                        QStringLiteral("Name"),          QStringLiteral("Measure"),
                                        QStringLiteral("Amount"),        QStringLiteral("Grams"),
                                        QStringLiteral("Calories"),      QStringLiteral("Instructions")};
    return columns;
}

QList<QVariantList> gridRows(qint32 recipe)
{
    // The selected columns follow gridColumns one for one. The inner join with ABBREV hides lines
    // whose food was deleted, while the left join with WEIGHT leaves Measure Null when the portion
    // is gone.
    QSqlQuery query = Db::run(
        QStringLiteral("SELECT R.LineId, R.RecipeCode, R.BasicFoodCode, R.WeightSeq, CAST(A.Shrt_Desc AS BLOB), "
                       "CASE WHEN R.WeightSeq = 0 THEN '100 grams' ELSE W.Msre_Desc END, R.Amount, R.Grams, "
                       "R.Calories, CAST(R.Instructions AS BLOB) FROM RECTEMP R "
                       "LEFT JOIN WEIGHT W ON W.NDB_No = R.BasicFoodCode AND W.Seq = R.WeightSeq "
                       "INNER JOIN ABBREV A ON A.NDB_No = R.BasicFoodCode "
                       "WHERE R.RecipeCode = ? ORDER BY R.BasicFoodCode, R.LineId"),
        {recipe});
    QList<QVariantList> rows = Db::rows(query);
    // The two columns selected as BLOB, at indexes 4 (Name) and 9 (Instructions), are converted
    // back here, so these indexes must follow the SELECT's order.
    Db::shownTexts(rows, {4});
    Db::textsFromBytes(rows, {9});
    return rows;
}

Totals totals(qint32 recipe)
{
    QSqlQuery query =
        Db::run(QStringLiteral("SELECT TOTAL(R.Grams), TOTAL(R.Calories) FROM RECTEMP R "
                               "INNER JOIN ABBREV A ON A.NDB_No = R.BasicFoodCode WHERE R.RecipeCode = ?"),
                {recipe});
    Totals result;
    if (Db::next(query)) {
        result.grams = query.value(0).toDouble();
        result.calories = query.value(1).toDouble();
    }
    return result;
}

}  // namespace Recipes
