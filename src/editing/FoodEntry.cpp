/*
 * Reads a food's values per 100 g and its measures from the food tables, and turns a quantity of
 * one measure into the ten shown amounts and the six servings. A dialog calls checkedNutrientCodes
 * first and passes its codes to GetDietNutrientsPer100. It takes grams per unit from
 * GetGramWeights on one of GetFoodPortions' measures, and checks a quantity with amountMessage or
 * fits before CalculateAmounts. A missing food or a bad column throws AppError; a missing servings
 * row does not throw and is reported in Servings::missing.
 */
#include "editing/FoodEntry.h"

#include "app/NutrientColumns.h"
#include "app/PublicRoutines.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/Numbers.h"

namespace FoodEntry {

namespace {
// The error numbers this file's AppErrors carry: kNotAColumn for a bad or missing nutrient code,
// kNoRecord for a food that is absent.
constexpr int kNotAColumn = 3265;
constexpr int kNoRecord = 3021;

// Servings per 100 g in the order the entry columns take them.
const char* const kServingsColumns[] = {
    "G_Total", "V_Tot", "F_Total", "D_Total", "M_MPF + M_Egg + M_Soy + M_NUTSD + LEGUMES", "DISCFAT"};
}  // namespace

QStringList checkedNutrientCodes(const std::array<QString, 10>& bySlot)
{
    QStringList codes;
    for (int k = 1; k <= 9; ++k) {
        // Slot 0 is never read; codes[k-1] holds slot k, so the list follows the slot order. A
        // code that maps to no column, or to the calories column that is fetched apart, throws.
        const QString code = bySlot[k].trimmed();
        const QString column = NutrientColumns::canonical(code);
        if (column.isEmpty() || column == QLatin1String("Energ_Kcal"))
            throw AppError(
                kNotAColumn,
                QStringLiteral("The tracked nutrient %1 (\"%2\") is not a nutrient column").arg(k).arg(code));
        codes << column;
    }
    return codes;
}

Per100 GetDietNutrientsPer100(qint32 food, const QStringList& nutrientCodes)
{
    if (nutrientCodes.size() != 9) throw AppError(kNotAColumn, QStringLiteral("Nine tracked nutrients are needed"));
    // The codes were checked against the nutrient table by checkedNutrientCodes().
    const QString sql = QStringLiteral("SELECT NDB_No, CAST(Shrt_Desc AS BLOB), Energ_Kcal, ") +
                        nutrientCodes.join(QStringLiteral(", ")) + QStringLiteral(" FROM ABBREV WHERE NDB_No = ?");
    QSqlQuery query = Db::run(sql, {food});
    if (!Db::next(query)) throw AppError(kNoRecord, QStringLiteral("The food %1 is not in the food table").arg(food));
    Per100 result;
    result.ndbNo = query.value(0).toInt();
    result.name = Db::shownText(query.value(1));
    // Result column 2 (Energ_Kcal) lands in values[0] and the nine codes in values[1..9]. A Null
    // stays an invalid QVariant, so later steps skip it.
    for (int i = 0; i < 10; ++i) {
        const QVariant v = query.value(2 + i);
        result.values[i] = v.isNull() ? QVariant() : QVariant(v.toDouble());
    }
    return result;
}

const QString& hundredGrams()
{
    static const QString text = QStringLiteral("100 grams");
    return text;
}

QList<Portion> GetFoodPortions(qint32 food)
{
    QList<Portion> portions;
    QSqlQuery query = Db::run(
        QStringLiteral("SELECT Seq, Msre_Desc, Amount, Gm_Wgt FROM WEIGHT WHERE NDB_No = ? ORDER BY Seq"), {food});
    while (Db::next(query))
        portions.append({query.value(0).toInt(), query.value(1).toString(), query.value(2), query.value(3)});
    // The implicit measure is appended last, so a food with no WEIGHT rows still has one measure;
    // its Amount 1 and 100 g give 100 grams per unit.
    portions.append({0, hundredGrams(), 1.0, 100.0});
    return portions;
}

float GetGramWeights(const Portion& portion)
{
    if (portion.gramWeight.isNull() || !portion.gramWeight.isValid())
        throw AppError(ErrNo::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    double amount = portion.amount.isNull() ? 0.0 : portion.amount.toDouble();
    // For example, a row of Amount 2 and Gm_Wgt 30 gives 15 g per unit; a Null or zero Amount
    // divides by 1.
    if (amount == 0.0) amount = 1.0;
    return Numbers::toSingle(portion.gramWeight.toDouble() / amount);
}

Amounts CalculateAmounts(const Per100& food, double quantity, float gramsPerUnit)
{
    Amounts result;
    const double grams = quantity * double(gramsPerUnit);
    for (int i = 0; i < 10; ++i) {
        if (food.values[i].isNull() || !food.values[i].isValid()) continue;
        // Each amount is value × grams / 100: 1.5 units of 240 g is 360 g, so a value of 52 per
        // 100 g becomes 187.2, captioned "187.20".
        const double amount = food.values[i].toDouble() * grams / 100.0;
        result.captions[i] = Numbers::format(amount, QStringLiteral("#####.00"));
        // The stored value is parsed back from the caption, so it carries the same rounding the
        // user sees; a Null value leaves both the caption and the value empty.
        const auto shown = Numbers::parse(result.captions[i]);
        if (shown) result.values[i] = *shown;
    }
    return result;
}

bool fits(const Per100& food, double quantity, float gramsPerUnit, CalorieLimit limit)
{
    const double grams = quantity * double(gramsPerUnit);
    // The quantity and the grams are checked before the amounts are computed; after that, every
    // amount that exists must also fit single precision.
    if (!Numbers::fitsSingle(quantity) || !Numbers::fitsSingle(grams)) return false;
    const Amounts amounts = CalculateAmounts(food, quantity, gramsPerUnit);
    for (const QVariant& value : amounts.values)
        if (value.isValid() && !Numbers::fitsSingle(value.toDouble())) return false;
    const QVariant& calories = amounts.values[0];
    // Only calories (index 0) meet the journal limit, and a food with no recorded calories passes
    // it.
    return limit == CalorieLimit::None || !calories.isValid() || journalCalories(calories.toDouble()).has_value();
}

QString amountMessage(const Per100& food, const QString& text, float gramsPerUnit, CalorieLimit limit)
{
    const std::optional<double> amount = Numbers::parse(text);
    // The checks run in this order, so a non-number is reported before sign or size; zero counts
    // as not positive.
    if (!amount) return QStringLiteral("Entry must be numeric.,1");
    if (*amount <= 0) return QStringLiteral("Entry must be positive.,1");
    if (!fits(food, *amount, gramsPerUnit, limit)) return QStringLiteral("Entry is too large.,1");
    return QString();
}

QVariant wholeCalories(const QVariant& shownCalories)
{
    if (shownCalories.isNull() || !shownCalories.isValid()) return QVariant();
    return Numbers::toInt32(shownCalories.toDouble());
}

Servings GetPyramidValues(qint32 food, float gramsPerUnit, float quantity)
{
    Servings result;
    QStringList columns;
    for (const char* column : kServingsColumns) columns << QString::fromLatin1(column);
    QSqlQuery query = Db::run(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                                  QStringLiteral(" FROM PYRAMID_DATA WHERE NDB_No = ?"),
                              {food});
    if (!Db::next(query)) {
        result.missing = QStringLiteral("The food %1 has no servings row").arg(food);
        return result;
    }
    // The targets follow the column order, not the struct's field order, so milk and meats come
    // before fats.
    float* outputs[] = {&result.grains, &result.vegetables, &result.fruits, &result.milk, &result.meats, &result.fats};
    // The scale is grams eaten over 100: 240 g per unit times 2 units gives 4.8.
    const double scale = double(gramsPerUnit) * double(quantity) / 100.0;
    for (int i = 0; i < 6; ++i) {
        const QVariant v = query.value(i);
        if (v.isNull()) {
            // Only the first Null column is named; any later one stays zero without a message, and
            // the loop goes on.
            if (result.missing.isEmpty())
                result.missing = QStringLiteral("The food %1 has no recorded %2 serving").arg(food).arg(columns[i]);
            continue;
        }
        *outputs[i] = Numbers::toSingle(v.toDouble() * scale);
    }
    return result;
}

}  // namespace FoodEntry
