/*
 * Builds what the recipe nutrients window shows for each nutrient. nutrientRows reads the
 * NUTRIENTS list with one recommendation column, amountText computes the amount held in the chosen
 * grams, and barFor turns that amount as shown, together with the recommendation, into a Bar.
 */
#include "recipes/RecipeNutrients.h"

#include <cmath>

#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/Numbers.h"

namespace RecipeNutrients {

namespace {
// These are the only column names nutrientRows will splice into its SQL text.
bool isRecommendationColumn(const QString& column)
{
    static const QStringList columns = {
        QStringLiteral("RDAM1418"), QStringLiteral("RDAM1930"), QStringLiteral("RDAM3150"), QStringLiteral("RDAM5170"),
        QStringLiteral("RDAM71"),   QStringLiteral("RDAF1418"), QStringLiteral("RDAF1930"), QStringLiteral("RDAF3150"),
        QStringLiteral("RDAF5170"), QStringLiteral("RDAF71")};
    return columns.contains(column);
}
}  // namespace

QList<NutrientRow> nutrientRows(const QString& recommendedColumn)
{
    if (!recommendedColumn.isEmpty() && !isRecommendationColumn(recommendedColumn))
        throw AppError(3265, QStringLiteral("%1 is not a column of recommended amounts").arg(recommendedColumn));
    // The column comes from the fixed list above.
    const QString amount = recommendedColumn.isEmpty() ? QStringLiteral("NULL") : recommendedColumn;
    QSqlQuery query = Db::run(QStringLiteral("SELECT User_Name, Units, ") + amount +
                              QStringLiteral(" FROM NUTRIENTS ORDER BY Nut_Name"));
    QList<NutrientRow> rows;
    while (Db::next(query)) rows.append({query.value(0).toString(), query.value(1).toString(), query.value(2)});
    return rows;
}

QString amountText(double grams, float per100)
{
    // The amount is kept in single precision, as the window always showed it; beyond that range it
    // stays a double rather than overflow.
    const double amount = grams * double(per100) / 100.0;
    const double kept = Numbers::fitsSingle(amount) ? double(Numbers::toSingle(amount)) : amount;
    return Numbers::format(kept, QStringLiteral("####.00"));
}

Bar barFor(const QString& amountShown, const QVariant& recommended)
{
    Bar bar;
    const double r = recommended.isNull() || !recommended.isValid() ? 0.0 : recommended.toDouble();
    const std::optional<double> shown = Numbers::parse(amountShown);
    if (!(r > 0)) return bar;
    if (!shown) {
        bar.picture = Picture::None;
        bar.widthTwips = 0;
        bar.percent.clear();
        return bar;
    }
    // An amount shown as "45.00" against a recommendation of 60 gives q = 0.75: Under, a bar of
    // 0.75 * 1815 = 1361.25 twips, and "[75%]". A q of 0.125 gives 12.5, which rounds to the even
    // 12, "[12%]".
    const double q = *shown / r;
    if (q < 1) {
        bar.picture = Picture::Under;
        bar.red = 216, bar.green = 0, bar.blue = 83;
    } else {
        bar.picture = Picture::Over;
        bar.red = 153, bar.green = 255, bar.blue = 153;
    }
    bar.widthTwips = q <= 2 ? double(Numbers::toSingle(q * kFullBar)) : 2 * kFullBar;
    bar.percent = QStringLiteral("[") + QString::number(Numbers::roundHalfEven(q * 100), 'f', 0) + QStringLiteral("%]");
    return bar;
}

}  // namespace RecipeNutrients
