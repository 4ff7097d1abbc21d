#include "analysis/AnalysisQueries.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "app/NutrientColumns.h"
#include "dateranges/KeptDays.h"
#include "mealjournal/MealJournalStore.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Values.h"

namespace Analysis {

namespace {

// A named amount of one entry: its SQL over the food's per-100-g value, and its column name.
struct Amount {
    QString perHundred;  // SQL of the value per 100 g (over a = ABBREV, p = PYRAMID_DATA)
    QString name;
};

// The food tables that the amounts read (ABBREV as a, PYRAMID_DATA as p), joined on `food`: a table
// no amount reads is left out, as each join is a search per entry.
QString foodJoins(const QList<Amount>& amounts, const QString& food)
{
    const auto reads = [&amounts](const char* alias) {
        const QRegularExpression column(QStringLiteral("\\b%1\\.").arg(QLatin1String(alias)));
        return std::any_of(amounts.begin(), amounts.end(),
                           [&column](const Amount& amount) { return amount.perHundred.contains(column); });
    };
    QString sql;
    if (reads("a")) sql += QStringLiteral(" LEFT JOIN ABBREV a ON a.NDB_No = %1").arg(food);
    if (reads("p")) sql += QStringLiteral(" LEFT JOIN PYRAMID_DATA p ON p.NDB_No = %1").arg(food);
    return sql;
}

// Entry rows of the diet on each day of `days` (a derived table with a TheDates column): one row per
// entry, or one all-Null row for a day without entries.
BoundQuery entryRows(const QString& days, const QVariantList& dayValues, qint32 diet, const QList<Amount>& amounts)
{
    const auto& grams = MealJournal::entryGramsSql();
    QString sql = QStringLiteral("SELECT r.TheDates AS TheDates");
    for (const Amount& amount : amounts)
        sql += QStringLiteral(", CASE WHEN c.Food_Code IS NULL THEN NULL ELSE COALESCE(%1 * (%2) / 100.0, 0) END AS %3")
                   .arg(amount.perHundred, grams.expression, amount.name);
    sql +=
        QStringLiteral(" FROM %1 r LEFT JOIN MEAL_JOURNAL_CHILD c ON c.Diet_Code = ? AND c.TheDate = r.TheDates %2%3")
            .arg(days, grams.join, foodJoins(amounts, QStringLiteral("c.Food_Code")));
    QVariantList values = dayValues;
    values << diet;
    return {sql, values};
}

const QString kRangeDays = QStringLiteral("SELECT TheDates FROM DATERANGE");

BoundQuery rangeRows(qint32 diet, const QList<Amount>& amounts)
{
    return entryRows(QLatin1Char('(') + kRangeDays + QLatin1Char(')'), {}, diet, amounts);
}

// One row per day of `days` (a query with a TheDates column) with each amount's day total: a number
// on a day with entries (a value that no food records counts 0), Null on a day without. The entries
// are summed per day as the journal's day index hands them over, in day order, so five years of days
// of many entries need no sort of the entries; the grams of each entry are worked out once, not once
// per amount (grouping them by entry keeps them in a table of their own).
BoundQuery perDay(const QString& days, const QVariantList& dayValues, qint32 diet, const QList<Amount>& amounts)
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
                " FROM MEAL_JOURNAL_CHILD c LEFT JOIN (%1) g ON g.Entry = c.rowid%2 "
                "WHERE c.Diet_Code = ? AND c.TheDate IN (%3) GROUP BY c.TheDate")
                .arg(entryGrams, foodJoins(amounts, QStringLiteral("c.Food_Code")), days);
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

BoundQuery rangePerDay(qint32 diet, const QList<Amount>& amounts) { return perDay(kRangeDays, {}, diet, amounts); }

// The daily statement: each column's day total under its alias, oldest day first.
BoundQuery daily(const BoundQuery& sums, const QList<Amount>& amounts, const QStringList& aliases)
{
    QString sql = QStringLiteral("SELECT TheDates");
    for (int i = 0; i < amounts.size(); ++i) sql += QStringLiteral(", %1 AS %2").arg(amounts[i].name, aliases[i]);
    sql += QStringLiteral(" FROM (%1) ORDER BY TheDates").arg(sums.sql);
    return {sql, sums.values};
}

// The daily rows of a stretch of days (`keys`, day texts), read by value with one statement.
QList<QVariantList> stretchRows(const QVariantList& keys, qint32 diet, const QList<Amount>& amounts,
                                const QStringList& aliases)
{
    QStringList marks;
    for (qsizetype i = 0; i < keys.size(); ++i) marks << QStringLiteral("(?)");
    const QString stretch =
        QStringLiteral("SELECT column1 AS TheDates FROM (VALUES %1)").arg(marks.join(QStringLiteral(", ")));
    const BoundQuery st = daily(perDay(stretch, keys, diet, amounts), amounts, aliases);
    QSqlQuery query = Db::run(st.sql, st.values);
    return Db::rows(query);
}

// The range statement: each column's mean of the day totals over the days with entries whose day
// meets `dayCondition` (over c.TheDate, with `dayValues` bound), Null when no day has any. That mean
// is the range's total over the number of those days, and the range's total is summed food by food
// (each food's grams over the range first), so a food eaten on many days has its values read once,
// not once per entry. `first` names a leading empty text column, if any.
BoundQuery average(const QString& first, const QString& dayCondition, const QVariantList& dayValues, qint32 diet,
                   const QList<Amount>& amounts, const QStringList& aliases)
{
    const auto& grams = MealJournal::entryGramsSql();
    QStringList totals, means;
    if (!first.isEmpty()) means << QStringLiteral("'' AS %1").arg(first);
    for (int i = 0; i < amounts.size(); ++i) {
        totals << QStringLiteral("TOTAL(%1 * f.Grams) / 100.0 AS %2").arg(amounts[i].perHundred, amounts[i].name);
        means << QStringLiteral("t.%1 / d.Days AS %2").arg(amounts[i].name, aliases[i]);
    }
    const QString sql = QStringLiteral(
                            "SELECT %1 FROM (SELECT %2 FROM (SELECT c.Food_Code AS Food, TOTAL(%3) AS Grams "
                            "FROM MEAL_JOURNAL_CHILD c %4 WHERE c.Diet_Code = ? AND %5 GROUP BY c.Food_Code) f%6) t, "
                            "(SELECT NULLIF(COUNT(DISTINCT c.TheDate), 0) AS Days FROM MEAL_JOURNAL_CHILD c "
                            "WHERE c.Diet_Code = ? AND %5) d")
                            .arg(means.join(QStringLiteral(", ")), totals.join(QStringLiteral(", ")), grams.expression,
                                 grams.join, dayCondition, foodJoins(amounts, QStringLiteral("f.Food")));
    QVariantList values;
    for (int i = 0; i < 2; ++i) {
        values << diet;
        values += dayValues;
    }
    return {sql, values};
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

BoundQuery ReqPyramid(qint32 diet) { return rangeRows(diet, pyramidAmounts()); }
BoundQuery ReqPyramidSumPerDay(qint32 diet) { return rangePerDay(diet, pyramidAmounts()); }
BoundQuery ReqRDA(qint32 diet) { return rangeRows(diet, rdaAmounts()); }
BoundQuery ReqRDASumPerDay(qint32 diet) { return rangePerDay(diet, rdaAmounts()); }
BoundQuery ReqCarbFatProt(qint32 diet) { return rangeRows(diet, carbFatProtAmounts()); }
BoundQuery ReqCarbFatProtSumPerDay(qint32 diet) { return rangePerDay(diet, carbFatProtSums()); }

namespace {
// The journal days of the diet from `from` to `to`, both included.
const QString kJournalDays = QStringLiteral(
    "SELECT TheDate AS TheDates FROM MEAL_JOURNAL_PARENT WHERE Diet_Code = ? AND TheDate BETWEEN ? AND ?");
QVariantList journalDays(const QDate& from, const QDate& to, qint32 diet)
{
    return {diet, Dates::toText(from), Dates::toText(to)};
}
}  // namespace

BoundQuery reqRDA2s(const QDate& from, const QDate& to, qint32 diet)
{
    return perDay(kJournalDays, journalDays(from, to, diet), diet, rdaAmounts());
}

namespace {
// What a range statement averages: its leading empty column (if any), amounts and aliases.
struct RangeShape {
    QString first;
    const QList<Amount>* amounts;
    QStringList aliases;
};

const RangeShape& rangeShape(RangeTotal kind)
{
    static const std::array<RangeShape, 4> shapes = {{
        {QStringLiteral("Thedates"), &pyramidAmounts(), prefixed(QStringLiteral("AvgOf"), pyramidAmounts())},
        {QStringLiteral("TheDates"),
         &carbFatProtSums(),
         {QStringLiteral("AvgOfCarbAmt"), QStringLiteral("AvgOfFatAmt"), QStringLiteral("AvgOfProtamt")}},
        {QStringLiteral("DEMMY"), &rdaAmounts(), rangeRdaAliases()},
        {QString(), &rdaAmounts(), prefixed(QStringLiteral("AvgOfS"), rdaAmounts())},
    }};
    return shapes[size_t(kind)];
}

BoundQuery rangeAverage(RangeTotal kind, const QString& dayCondition, const QVariantList& dayValues, qint32 diet)
{
    const RangeShape& shape = rangeShape(kind);
    return average(shape.first, dayCondition, dayValues, diet, *shape.amounts, shape.aliases);
}

const QString kInRangeDays = QStringLiteral("c.TheDate IN (") + kRangeDays + QLatin1Char(')');
}  // namespace

BoundQuery GetTotalPyramidData(qint32 diet) { return rangeAverage(RangeTotal::Pyramid, kInRangeDays, {}, diet); }

BoundQuery GetTotalRDAData(qint32 diet) { return rangeAverage(RangeTotal::RDA, kInRangeDays, {}, diet); }

BoundQuery GetTotalCarbFatProtData(qint32 diet)
{
    return rangeAverage(RangeTotal::CarbFatProt, kInRangeDays, {}, diet);
}

BoundQuery GetAverageRDAData(const QDate& from, const QDate& to, qint32 diet)
{
    return rangeAverage(RangeTotal::Table, QStringLiteral("c.TheDate IN (") + kJournalDays + QLatin1Char(')'),
                        journalDays(from, to, diet), diet);
}

BoundQuery rangeTotalStatement(RangeTotal kind, qint32 diet, const QDate& from, const QDate& to)
{
    if (kind == RangeTotal::Table) return GetAverageRDAData(from, to, diet);
    // Every calendar day from `from` to `to`: the days DATERANGE holds for that range.
    return rangeAverage(kind, QStringLiteral("c.TheDate BETWEEN ? AND ?"), {Dates::toText(from), Dates::toText(to)},
                        diet);
}

namespace {
// --- the day totals behind the range averages ---
//
// A range's averages are its days' totals summed, so each day of a diet is summed once per run and
// kept: a new range over days already summed costs no pass over its entries, and five years of
// entries are read once, not at every range. A kept day is read again once a write changes it (a
// journal entry or day of that day) or every day (a food's values or portions); the work tables the
// windows fill change none.

// One kept day: whether the journal lists it, whether it has entries, and the totals of its entries'
// amounts (before the division by 100 g).
struct KeptDay {
    bool journalDay = false;
    bool entries = false;
    std::vector<double> totals;
};

using KeptTotals = KeptDays<KeptDay>;

// The reads behind the day totals of the diet's days from `first` to `last`. The entries come in the
// order of the journal's entries index, day by day, with their grams worked out once; each food among
// them comes once with its amounts per 100 g, so five years of entries cost one pass over the index
// and one search per food, not one per entry and amount.
DayTotalReads dayTotalReadsOf(const QList<Amount>& amounts, qint32 diet, const QDate& first, const QDate& last)
{
    const auto& grams = MealJournal::entryGramsSql();
    const QString range = QStringLiteral("c.Diet_Code = ? AND c.TheDate BETWEEN ? AND ?");
    const QVariantList days{diet, Dates::toText(first), Dates::toText(last)};
    DayTotalReads reads;
    reads.entries = {QStringLiteral("SELECT c.TheDate, c.Food_Code, %1 FROM MEAL_JOURNAL_CHILD c %2 WHERE %3 "
                                    "ORDER BY c.TheDate, c.Food_Code, c.Unit_Seq_No, c.Unit_Amount")
                         .arg(grams.expression, grams.join, range),
                     days};
    QStringList perHundred;
    for (const Amount& amount : amounts) perHundred << amount.perHundred;
    reads.foods = {QStringLiteral("SELECT f.Food, %1 FROM (SELECT DISTINCT c.Food_Code AS Food FROM "
                                  "MEAL_JOURNAL_CHILD c WHERE %2) f%3")
                       .arg(perHundred.join(QStringLiteral(", ")), range, foodJoins(amounts, QStringLiteral("f.Food"))),
                   days};
    reads.journalDays = {kJournalDays, days};
    return reads;
}

// Reads the days of `diet` from `first` to `last` (Julian days, none of them kept) into `into`, which
// holds an empty day for each of them. Each day's totals add its entries' amounts (a food's value per
// 100 g times the entry's grams) in the order the entries come, leaving out an amount that is Null (a
// value the food does not record, or an entry whose portion is gone), as the range statements' TOTAL
// does.
void readDays(std::map<qint64, KeptDay>& into, qint32 diet, const QList<Amount>& amounts, qint64 first, qint64 last)
{
    const size_t n = size_t(amounts.size());
    const DayTotalReads reads = dayTotalReadsOf(amounts, diet, QDate::fromJulianDay(first), QDate::fromJulianDay(last));
    // Each food's amounts per 100 g, in one block; Null is kept as NaN, which no stored value is.
    QHash<qint32, size_t> foodAt;
    std::vector<double> perHundred;
    QSqlQuery foods = Db::run(reads.foods.sql, reads.foods.values);
    while (Db::next(foods)) {
        foodAt.insert(foods.value(0).toInt(), perHundred.size());
        for (size_t i = 0; i < n; ++i) {
            const QVariant value = foods.value(int(1 + i));
            perHundred.push_back(value.isNull() ? std::numeric_limits<double>::quiet_NaN() : value.toDouble());
        }
    }
    QSqlQuery entries = Db::run(reads.entries.sql, reads.entries.values);
    QString dayText;
    KeptDay* day = nullptr;
    while (Db::next(entries)) {
        const QString text = entries.value(0).toString();
        if (!day || text != dayText) {
            dayText = text;
            day = &into[Dates::fromValue(text).toJulianDay()];
            day->entries = true;
            day->totals.assign(n, 0.0);
        }
        const QVariant grams = entries.value(2);
        const auto food = foodAt.constFind(entries.value(1).toInt());
        if (grams.isNull() || food == foodAt.constEnd()) continue;
        const double g = grams.toDouble();
        const double* values = perHundred.data() + *food;
        for (size_t i = 0; i < n; ++i)
            if (!std::isnan(values[i])) day->totals[i] += values[i] * g;
    }
    QSqlQuery journalDays = Db::run(reads.journalDays.sql, reads.journalDays.values);
    while (Db::next(journalDays)) {
        const auto listed = into.find(Dates::fromValue(journalDays.value(0)).toJulianDay());
        if (listed != into.end() && listed->second.entries) listed->second.journalDay = true;
    }
}

struct Kept {
    Db::ChangedDays changes{QStringLiteral("ANALYSIS"),
                            {QStringLiteral("MEAL_JOURNAL_CHILD"), QStringLiteral("MEAL_JOURNAL_PARENT")},
                            {QStringLiteral("ABBREV"), QStringLiteral("PYRAMID_DATA"), QStringLiteral("WEIGHT")}};
    std::array<KeptTotals, 3> sets;  // pyramid, carb/fat/protein, the 42 nutrients (bars and table)
};

Kept& kept()
{
    static Kept k;
    return k;
}

// Drops the kept days that changed since the last range. False when changes cannot be noted: the
// range is then summed afresh, and nothing is kept.
bool dropChangedDays()
{
    Kept& k = kept();
    const auto changes = takeChangedDays(k.changes);
    for (KeptTotals& set : k.sets) set.drop(changes);
    return changes.has_value();
}

// The kept days of the set of `kind` for `diet`, every day from `from` to `to` among them.
const KeptTotals& keptRange(RangeTotal kind, qint32 diet, const QDate& from, const QDate& to)
{
    KeptTotals& set = kept().sets[kind == RangeTotal::Table ? size_t(RangeTotal::RDA) : size_t(kind)];
    const QList<Amount>& amounts = *rangeShape(kind).amounts;
    set.keepFor(diet);
    // Each stretch of days not kept is read with one statement.
    set.fill(from.toJulianDay(), to.toJulianDay(), [&](qint64 first, qint64 last, std::map<qint64, KeptDay>& into) {
        readDays(into, diet, amounts, first, last);
    });
    return set;
}

RangeRow rowOf(RangeTotal kind, const QList<QVariant>& averages)
{
    const RangeShape& shape = rangeShape(kind);
    RangeRow row;
    if (!shape.first.isEmpty()) {
        row.columns << shape.first;
        row.values << QVariant(QStringLiteral(""));
    }
    row.columns += shape.aliases;
    row.values += averages;
    return row;
}

// The daily rows over the days DATERANGE holds now, as keyed rows: the days are read at once, and
// the day totals of a stretch of days when the cursor first shows one of them, from the kept day
// totals. A stretch is read for its days by value, so the rows do not change when DATERANGE is
// emptied; five years of days cost no more than the days browsed.
RecordCursor::KeyedRows dailyRows(RangeTotal kind, qint32 diet, const QStringList& aliases)
{
    RecordCursor::KeyedRows rows;
    rows.columns << QStringLiteral("TheDates") << aliases;
    QSqlQuery days = Db::run(kRangeDays + QStringLiteral(" ORDER BY TheDates"));
    while (Db::next(days)) rows.keys << days.value(0);
    rows.fetch = [kind, diet, aliases](const QVariantList& keys) {
        QList<QVariantList> out;
        if (keys.isEmpty()) return out;
        if (!dropChangedDays()) return stretchRows(keys, diet, *rangeShape(kind).amounts, aliases);
        QList<QDate> dates;
        for (const QVariant& key : keys) dates << Dates::fromValue(key);
        const auto [first, last] = std::minmax_element(dates.begin(), dates.end());
        const KeptTotals& set = keptRange(kind, diet, *first, *last);
        for (int k = 0; k < keys.size(); ++k) {
            QVariantList row{keys[k]};
            const auto day = set.days.find(dates[k].toJulianDay());
            const bool entries = day != set.days.end() && day->second.entries;
            for (int i = 0; i < aliases.size(); ++i)
                row << (entries ? QVariant(day->second.totals[size_t(i)] / 100.0) : QVariant());
            out << row;
        }
        return out;
    };
    return rows;
}
}  // namespace

RecordCursor::KeyedRows GetDailyPyramidData(qint32 diet)
{
    return dailyRows(RangeTotal::Pyramid, diet,
                     {QStringLiteral("SumOfG_Total"), QStringLiteral("SumOfV_Tot"), QStringLiteral("SumOfF_TOTAL"),
                      QStringLiteral("SumOfDISCFAT"), QStringLiteral("SumOfD_Total"), QStringLiteral("SumOfM_MPF")});
}

RecordCursor::KeyedRows GetDailyRDAData(qint32 diet) { return dailyRows(RangeTotal::RDA, diet, dailyRdaAliases()); }

RecordCursor::KeyedRows GetDailyCarbFatProtData(qint32 diet)
{
    return dailyRows(RangeTotal::CarbFatProt, diet,
                     {QStringLiteral("SumOfCarbAmt"), QStringLiteral("SumOfFatAmt"), QStringLiteral("SumOfProtamt")});
}

DayTotalReads dayTotalReads(RangeTotal kind, qint32 diet, const QDate& first, const QDate& last)
{
    return dayTotalReadsOf(*rangeShape(kind).amounts, diet, first, last);
}

RangeRow rangeTotal(RangeTotal kind, qint32 diet, const QDate& from, const QDate& to)
{
    const int n = int(rangeShape(kind).amounts->size());
    if (from > to) return rowOf(kind, QList<QVariant>(n));
    if (!dropChangedDays()) {
        // Summed afresh, as the statement over the range gives it.
        const BoundQuery st = rangeTotalStatement(kind, diet, from, to);
        QSqlQuery query = Db::run(st.sql, st.values);
        if (!Db::next(query)) throw AppError(ErrNo::Database, QStringLiteral("The range's averages cannot be read"));
        QList<QVariant> averages;
        for (int i = query.record().count() - n; i < query.record().count(); ++i) averages << query.value(i);
        return rowOf(kind, averages);
    }
    const KeptTotals& set = keptRange(kind, diet, from, to);
    // The last row of each kind, handed out again while its days are the same.
    struct Last {
        qint32 diet = 0;
        QDate from, to;
        quint64 generation = 0;
        bool valid = false;
        RangeRow row;
    };
    static std::array<Last, 4> lastRows;
    Last& last = lastRows[size_t(kind)];
    if (last.valid && last.diet == diet && last.from == from && last.to == to && last.generation == set.generation)
        return last.row;
    // The mean of the day totals over the days with entries (the table's: over the journal's days).
    std::vector<double> sums(size_t(n), 0.0);
    qint64 days = 0;
    const auto end = set.days.upper_bound(to.toJulianDay());
    for (auto it = set.days.lower_bound(from.toJulianDay()); it != end; ++it) {
        const KeptDay& day = it->second;
        if (!day.entries || (kind == RangeTotal::Table && !day.journalDay)) continue;
        ++days;
        for (size_t i = 0; i < sums.size(); ++i) sums[i] += day.totals[i];
    }
    QList<QVariant> averages;
    for (double sum : sums) averages << (days ? QVariant(sum / 100.0 / double(days)) : QVariant());
    last = {diet, from, to, set.generation, true, rowOf(kind, averages)};
    return last.row;
}

QList<Recommended> recommendedNutrients(const QString& bandColumn)
{
    // The band column comes from the fixed list of band columns, never from the user.
    QSqlQuery q =
        Db::run(QStringLiteral("SELECT User_Name, Units, Nutrient_Desc, %1, Nut_Name FROM NUTRIENTS ORDER BY User_Name")
                    .arg(bandColumn));
    QList<Recommended> out;
    while (Db::next(q)) {
        const double amount = Values::number(q.value(3));
        if (!(amount > 0)) continue;
        out.append(
            {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), amount, q.value(4).toString()});
    }
    return out;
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
