/*
 * Turns a saved recipe into a food. compose reads each stored line with its portion and its food's
 * values, weights the values by the line's grams and divides the sums by the total weight,
 * checking before every narrowing to single precision that the figure fits. addToFoods writes such
 * figures as an ABBREV row and a PYRAMID_DATA row under the number the first insert produced, in
 * one Db::Transaction, and InFoodDictionary lets the caller check the name first. Value vectors
 * follow the slot order of columnsOf.
 */
#include "recipes/RecipeFood.h"

#include "app/NutrientColumns.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/Numbers.h"
#include "servings/PyramidTable.h"

namespace Recipes {

namespace {
constexpr int kWrongCount = 3265;

// Gives n question marks joined by commas for a VALUES list: 3 gives "?, ?, ?", and 0 gives an
// empty string.
QString placeholders(int n)
{
    QStringList marks;
    for (int i = 0; i < n; ++i) marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// Zeroes every slot so that no partial sum leaves with the flag set, and returns a copy for the
// caller to return.
Composition tooLarge(Composition& result)
{
    result.tooLarge = true;
    std::fill(result.per100.begin(), result.per100.end(), 0.0f);
    return result;
}

QVariantList asValues(const std::vector<float>& values)
{
    QVariantList out;
    for (float v : values) out << Numbers::singleAsDecimal(v);
    return out;
}
}  // namespace

const QStringList& columnsOf(ValuedSet set)
{
    return set == ValuedSet::Nutrients ? NutrientColumns::all() : Servings::servingsColumns();
}

Composition compose(ValuedSet set, qint32 recipe)
{
    const QStringList& columns = columnsOf(set);
    const QString table = set == ValuedSet::Nutrients ? QStringLiteral("ABBREV") : QStringLiteral("PYRAMID_DATA");
    QStringList valued;
    for (const QString& column : columns) valued << QStringLiteral("V.") + column;
    // The measure of a "100 grams" line is one unit of 100 g; any other comes from its portion row,
    // which an outer join leaves empty when it is gone.
    QSqlQuery query =
        Db::run(QStringLiteral("SELECT L.Amount, CASE WHEN L.WeightSeq = 0 THEN 1 ELSE W.Amount END, "
                               "CASE WHEN L.WeightSeq = 0 THEN 100 ELSE W.Gm_Wgt END, ") +
                    valued.join(QStringLiteral(", ")) + QStringLiteral(" FROM RECIPE_CHILD L LEFT JOIN WEIGHT W ON ") +
                    QStringLiteral("W.NDB_No = L.BasicFoodCode AND W.Seq = L.WeightSeq INNER JOIN ") + table +
                    QStringLiteral(" V ON V.NDB_No = L.BasicFoodCode WHERE L.RecipeCode = ?"),
                {recipe});
    Composition result;
    result.per100.assign(size_t(columns.size()), 0.0f);
    // The inner join drops lines whose food has no row in the chosen table. Each remaining line
    // weighs its amount divided by the portion's amount times the portion's grams: 2 of "1 cup"
    // (amount 1) of 240 g weighs 480 g, and a "100 grams" line of 1.5 weighs 150 g.
    while (Db::next(query)) {
        const QVariant unitAmount = query.value(0);
        const QVariant gramWeight = query.value(2);
        if (unitAmount.isNull() || gramWeight.isNull())
            continue;  // the portion row is gone: the line weighs nothing known
        // A portion amount of 0 or Null counts as one, so the division never divides by zero.
        double amount = query.value(1).isNull() ? 0.0 : query.value(1).toDouble();
        if (amount == 0.0) amount = 1.0;
        const double grams = unitAmount.toDouble() / amount * gramWeight.toDouble();
        for (int k = 0; k < columns.size(); ++k) {
            const QVariant v = query.value(3 + k);
            const double value = v.isNull() ? 0.0 : v.toDouble();
            // 480 g of a food with 5 per 100 g adds 480 / 100 * 5 = 24. The sum is checked in
            // double before it is narrowed, so an overflow sets tooLarge instead of being stored.
            const double sum = double(result.per100[size_t(k)]) + grams / 100.0 * value;
            if (!Numbers::fitsSingle(sum)) return tooLarge(result);
            result.per100[size_t(k)] = Numbers::toSingle(sum);
        }
        const double total = double(result.totalGrams) + grams;
        if (!Numbers::fitsSingle(total)) return tooLarge(result);
        result.totalGrams = Numbers::toSingle(total);
        ++result.lines;
    }
    // With no counted line, every slot is still zero and totalGrams is 0, and weightless() stays
    // false because it needs lines > 0.
    if (result.lines == 0) return result;
    if (result.totalGrams == 0.0f) {
        // Nothing can be said per 100 g of a recipe that weighs nothing.
        std::fill(result.per100.begin(), result.per100.end(), 0.0f);
        return result;
    }
    for (float& value : result.per100) {
        // A sum of 24 over a recipe of 480 g gives 24 * 100 / 480 = 5 per 100 g.
        const double per100 = double(value) * 100.0 / double(result.totalGrams);
        if (!Numbers::fitsSingle(per100)) return tooLarge(result);
        value = Numbers::toSingle(per100);
    }
    return result;
}

bool InFoodDictionary(const QString& name)
{
    // The recipe's name as it is stored (Db::textToStore), so that a food of exactly its bytes is found.
    return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM ABBREV WHERE Shrt_Desc = CAST(? AS TEXT)"),
                      {Db::textToStore(name)})
               .toInt() > 0;
}

qint32 addToFoods(const QString& group, const QString& name, const std::vector<float>& nutrients,
                  const std::vector<float>& servings)
{
    const QStringList& nutrientColumns = NutrientColumns::all();
    const QStringList& servingColumns = Servings::servingsColumns();
    // Values are bound by position after the group and the name, so each vector must match its
    // column list one for one.
    if (nutrients.size() != size_t(nutrientColumns.size()) || servings.size() != size_t(servingColumns.size()))
        throw AppError(kWrongCount, QStringLiteral("The food's values do not match its columns"));
    Db::Transaction transaction;
    // The food gets the recipe's name byte for byte, as the editors store names.
    QSqlQuery food =
        Db::run(QStringLiteral("INSERT INTO ABBREV (FdGrp_Cd, Shrt_Desc, ") +
                    nutrientColumns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (?, CAST(? AS TEXT), ") +
                    placeholders(int(nutrients.size())) + QStringLiteral(")"),
                QVariantList{group, Db::textToStore(name)} + asValues(nutrients));
    // The servings row is keyed by this number, so a missing one throws before the second insert
    // runs.
    const QVariant number = food.lastInsertId();
    if (!number.isValid() || number.isNull())
        throw AppError(3021, QStringLiteral("The new food's number could not be read"));
    const qint32 ndbNo = number.toInt();
    Db::run(QStringLiteral("INSERT INTO PYRAMID_DATA (NDB_No, ") + servingColumns.join(QStringLiteral(", ")) +
                QStringLiteral(") VALUES (") + placeholders(1 + int(servings.size())) + QStringLiteral(")"),
            QVariantList{ndbNo} + asValues(servings));
    // Reached only when both inserts ran without throwing.
    transaction.commit();
    return ndbNo;
}

}  // namespace Recipes
