#include "analysis/AnalysisQueries.h"

#include "app/NutrientColumns.h"
#include "mealjournal/MealJournalStore.h"
#include "platform/Clock.h"

namespace Analysis {

namespace {

// A named amount of one entry: its SQL over the food's per-100-g value, and its column name.
struct Amount {
    QString perHundred;  // SQL of the value per 100 g (over a = ABBREV, p = PYRAMID_DATA)
    QString name;
};

// Entry rows of the diet on each day of `days` (a derived table with a TheDates column): one row per
// entry, or one all-Null row for a day without entries.
Statement entryRows(const QString& days, const QVariantList& dayValues, qint32 diet, const QList<Amount>& amounts)
{
    const auto& grams = MealJournal::entryGramsSql();
    QString sql = QStringLiteral("SELECT r.TheDates AS TheDates");
    for (const Amount& amount : amounts)
        sql += QStringLiteral(", CASE WHEN c.Food_Code IS NULL THEN NULL ELSE COALESCE(%1 * (%2) / 100.0, 0) END AS %3")
                   .arg(amount.perHundred, grams.expression, amount.name);
    sql += QStringLiteral(
               " FROM %1 r LEFT JOIN MEAL_JOURNAL_CHILD c ON c.Diet_Code = ? AND c.TheDate = r.TheDates %2 "
               "LEFT JOIN ABBREV a ON a.NDB_No = c.Food_Code LEFT JOIN PYRAMID_DATA p ON p.NDB_No = c.Food_Code")
               .arg(days, grams.join);
    QVariantList values = dayValues;
    values << diet;
    return {sql, values};
}

const QString kRangeDays = QStringLiteral("SELECT TheDates FROM DATERANGE");

Statement rangeRows(qint32 diet, const QList<Amount>& amounts)
{
    return entryRows(QLatin1Char('(') + kRangeDays + QLatin1Char(')'), {}, diet, amounts);
}

// One row per day of `days` (a query with a TheDates column) with each amount's day total: a number
// on a day with entries (a value that no food records counts 0), Null on a day without. The entries
// are summed per day as the journal's day index hands them over, in day order, so five years of days
// of many entries need no sort of the entries; the grams of each entry are worked out once, not once
// per amount (grouping them by entry keeps them in a table of their own).
Statement perDay(const QString& days, const QVariantList& dayValues, qint32 diet, const QList<Amount>& amounts)
{
    const auto& grams = MealJournal::entryGramsSql();
    const QString entryGrams = QStringLiteral(
                                   "SELECT c.rowid AS Entry, %1 AS Grams FROM MEAL_JOURNAL_CHILD c %2 "
                                   "WHERE c.Diet_Code = ? AND c.TheDate IN (%3) GROUP BY c.rowid")
                                   .arg(grams.expression, grams.join, days);
    QString sums = QStringLiteral("SELECT c.TheDate AS TheDates");
    for (const Amount& amount : amounts)
        sums += QStringLiteral(", TOTAL(%1 * g.Grams) / 100.0 AS %2").arg(amount.perHundred, amount.name);
    sums += QStringLiteral(
                " FROM MEAL_JOURNAL_CHILD c LEFT JOIN (%1) g ON g.Entry = c.rowid "
                "LEFT JOIN ABBREV a ON a.NDB_No = c.Food_Code LEFT JOIN PYRAMID_DATA p ON p.NDB_No = c.Food_Code "
                "WHERE c.Diet_Code = ? AND c.TheDate IN (%2) GROUP BY c.TheDate")
                .arg(entryGrams, days);
    QString sql = QStringLiteral("SELECT r.TheDates AS TheDates");
    for (const Amount& amount : amounts) sql += QStringLiteral(", s.%1 AS %1").arg(amount.name);
    sql += QStringLiteral(" FROM (%1) r LEFT JOIN (%2) s ON s.TheDates = r.TheDates").arg(days, sums);
    QVariantList values = dayValues;
    for (int i = 0; i < 2; ++i) {
        values << diet;
        values += dayValues;
    }
    return {sql, values};
}

Statement rangePerDay(qint32 diet, const QList<Amount>& amounts) { return perDay(kRangeDays, {}, diet, amounts); }

// The daily statement: each column's day total under its alias, oldest day first.
Statement daily(const Statement& sums, const QList<Amount>& amounts, const QStringList& aliases)
{
    QString sql = QStringLiteral("SELECT TheDates");
    for (int i = 0; i < amounts.size(); ++i) sql += QStringLiteral(", %1 AS %2").arg(amounts[i].name, aliases[i]);
    sql += QStringLiteral(" FROM (%1) ORDER BY TheDates").arg(sums.sql);
    return {sql, sums.values};
}

// The range statement: each column's mean of the day sums (days with Null sums not counted).
Statement average(const QString& first, const Statement& sums, const QList<Amount>& amounts, const QStringList& aliases)
{
    QString sql = QStringLiteral("SELECT '' AS %1").arg(first);
    for (int i = 0; i < amounts.size(); ++i) sql += QStringLiteral(", AVG(%1) AS %2").arg(amounts[i].name, aliases[i]);
    sql += QStringLiteral(" FROM (%1)").arg(sums.sql);
    return {sql, sums.values};
}

QStringList prefixed(const QString& prefix, const QList<Amount>& amounts)
{
    QStringList out;
    for (const Amount& amount : amounts) out << prefix + amount.name.mid(1);
    return out;
}

const QList<Amount>& pyramidAmounts()
{
    static const QList<Amount> amounts = {{QStringLiteral("p.G_Total"), QStringLiteral("SG_Total")},
                                          {QStringLiteral("p.V_Tot"), QStringLiteral("SV_Tot")},
                                          {QStringLiteral("p.F_Total"), QStringLiteral("SF_TOTAL")},
                                          {QStringLiteral("p.DISCFAT"), QStringLiteral("SDISCFAT")},
                                          {QStringLiteral("p.D_Total"), QStringLiteral("SD_Total")},
                                          {QStringLiteral("p.M_MPF"), QStringLiteral("SM_MPF")}};
    return amounts;
}

const QList<Amount>& rdaAmounts()
{
    static const QList<Amount> amounts = [] {
        QList<Amount> list;
        for (const QString& column : NutrientColumns::all())
            list << Amount{QStringLiteral("a.") + column, QStringLiteral("S") + column};
        return list;
    }();
    return amounts;
}

const QList<Amount>& carbFatProtAmounts()
{
    static const QList<Amount> amounts = {{QStringLiteral("4.0 * a.Carbohydrt"), QStringLiteral("CarbAmt")},
                                          {QStringLiteral("9.0 * a.Total_Fat"), QStringLiteral("FatAmt")},
                                          {QStringLiteral("4.0 * a.Protein"), QStringLiteral("Protamt")}};
    return amounts;
}
const QList<Amount>& carbFatProtSums()
{
    static const QList<Amount> amounts = [] {
        QList<Amount> list;
        for (const Amount& amount : carbFatProtAmounts())
            list << Amount{amount.perHundred, QStringLiteral("S") + amount.name};
        return list;
    }();
    return amounts;
}
}  // namespace

Statement ReqPyramid(qint32 diet) { return rangeRows(diet, pyramidAmounts()); }
Statement ReqPyramidSumPerDay(qint32 diet) { return rangePerDay(diet, pyramidAmounts()); }
Statement ReqRDA(qint32 diet) { return rangeRows(diet, rdaAmounts()); }
Statement ReqRDASumPerDay(qint32 diet) { return rangePerDay(diet, rdaAmounts()); }
Statement ReqCarbFatProt(qint32 diet) { return rangeRows(diet, carbFatProtAmounts()); }
Statement ReqCarbFatProtSumPerDay(qint32 diet) { return rangePerDay(diet, carbFatProtSums()); }

Statement reqRDA2s(const QDate& from, const QDate& to, qint32 diet)
{
    return perDay(QStringLiteral("SELECT TheDate AS TheDates FROM MEAL_JOURNAL_PARENT WHERE Diet_Code = ? AND "
                                 "TheDate BETWEEN ? AND ?"),
                  {diet, Dates::toText(from), Dates::toText(to)}, diet, rdaAmounts());
}

Statement GetDailyPyramidData(qint32 diet)
{
    return daily(ReqPyramidSumPerDay(diet), pyramidAmounts(),
                 {QStringLiteral("SumOfG_Total"), QStringLiteral("SumOfV_Tot"), QStringLiteral("SumOfF_TOTAL"),
                  QStringLiteral("SumOfDISCFAT"), QStringLiteral("SumOfD_Total"), QStringLiteral("SumOfM_MPF")});
}

Statement GetTotalPyramidData(qint32 diet)
{
    return average(QStringLiteral("Thedates"), ReqPyramidSumPerDay(diet), pyramidAmounts(),
                   prefixed(QStringLiteral("AvgOf"), pyramidAmounts()));
}

Statement GetDailyRDAData(qint32 diet) { return daily(ReqRDASumPerDay(diet), rdaAmounts(), dailyRdaAliases()); }

Statement GetTotalRDAData(qint32 diet)
{
    return average(QStringLiteral("DEMMY"), ReqRDASumPerDay(diet), rdaAmounts(), rangeRdaAliases());
}

Statement GetDailyCarbFatProtData(qint32 diet)
{
    return daily(ReqCarbFatProtSumPerDay(diet), carbFatProtSums(),
                 {QStringLiteral("SumOfCarbAmt"), QStringLiteral("SumOfFatAmt"), QStringLiteral("SumOfProtamt")});
}

Statement GetTotalCarbFatProtData(qint32 diet)
{
    return average(QStringLiteral("TheDates"), ReqCarbFatProtSumPerDay(diet), carbFatProtSums(),
                   {QStringLiteral("AvgOfCarbAmt"), QStringLiteral("AvgOfFatAmt"), QStringLiteral("AvgOfProtamt")});
}

Statement GetAverageRDAData(const QDate& from, const QDate& to, qint32 diet)
{
    const Statement sums = reqRDA2s(from, to, diet);
    QString sql = QStringLiteral("SELECT ");
    QStringList columns;
    for (const Amount& amount : rdaAmounts()) columns << QStringLiteral("AVG(%1) AS AvgOf%1").arg(amount.name);
    sql += columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM (%1)").arg(sums.sql);
    return {sql, sums.values};
}

const QStringList& dailyRdaAliases()
{
    static const QStringList aliases = {
        "Alcohol",   "AlphaCarot", "BetaCarot",  "Caffeine",    "Calcium", "Carbohydrt",      "Cholestrl",
        "Copper",    "Cryptoxan",  "EKcal",      "FATmono",     "FATPoly", "FATSat",          "FiberTD",
        "FolateDFE", "FolateTot",  "FolicAcid",  "FoodFolate",  "Iron",    "LutZea",          "Lycopene",
        "Magnesium", "Niacin",     "Phosphorus", "Potassium",   "Protein", "Retinol",         "Riboflavin",
        "Selenium",  "Sodium",     "SugarTot",   "Theobromine", "Thiamin", "Tocopherolalpha", "TotalFat",
        "VitA",      "VitB12",     "VitB6",      "VitC",        "VitK",    "Water",           "Zinc"};
    return aliases;
}

const QStringList& rangeRdaAliases() { return NutrientColumns::all(); }

}  // namespace Analysis
