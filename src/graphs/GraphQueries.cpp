#include "graphs/GraphQueries.h"

#include <QSqlRecord>
#include <algorithm>
#include <map>

#include "app/GlobalVariables.h"
#include "dateranges/KeptDays.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Numbers.h"
#include "platform/Values.h"

namespace Graphs {

namespace {
std::optional<double> optionalNumber(const QVariant& value)
{
    if (value.isNull()) return std::nullopt;
    return Values::number(value);
}

// Every journal entry with its exercise's name: the rows the top-ten statements group. A view of the
// connection, so that it exists whatever file is open.
void ensureTopTenView()
{
    Db::run(
        QStringLiteral("CREATE TEMP VIEW IF NOT EXISTS reqTopTen AS SELECT EJC.Diet_Code, EJC.TheDate, EXD.Ex_Desc, "
                       "EJC.Calories_F, EJC.Unit_Amount FROM EXERCISE_JOURNAL_CHILD AS EJC "
                       "JOIN EX_DICTIONARY AS EXD ON EXD.Exercise_Cd = EJC.Exercise_Code"));
}

// The summed expression of a top-ten measure; Rate leaves out entries of 0 minutes.
QString topTenValue(int measure)
{
    switch (measure) {
        case 0:
            return QStringLiteral("COALESCE(Calories_F, 0)");
        case 1:
            return QStringLiteral("Unit_Amount");
        default:
            return QStringLiteral("(CASE WHEN Unit_Amount <> 0 THEN COALESCE(Calories_F, 0) * 1.0 / Unit_Amount END)");
    }
}

QString topTenWhere(int measure)
{
    return QStringLiteral(" WHERE Diet_Code = ? AND TheDate >= ? AND TheDate <= ?") +
           (measure == 2 ? QStringLiteral(" AND Unit_Amount <> 0") : QString());
}

// The measure over the range per exercise name, largest first (names break ties): `perName` over
// each exercise's Total and N (its entries counted) by name. The entries are summed by exercise code
// first, and only those sums are grouped by name, so five years of entries are never sorted by name.
QString topTenByName(int measure, const QString& perName)
{
    const QString value = topTenValue(measure);
    return QStringLiteral(
               "SELECT '', CAST(EXD.Ex_Desc AS BLOB), %1 FROM (SELECT Exercise_Code, SUM(%2) AS Total, COUNT(%2) AS N "
               "FROM EXERCISE_JOURNAL_CHILD%3 GROUP BY Exercise_Code) AS S JOIN EX_DICTIONARY AS EXD "
               "ON EXD.Exercise_Cd = S.Exercise_Code GROUP BY EXD.Ex_Desc ORDER BY 3 DESC, EXD.Ex_Desc")
        .arg(perName, value, topTenWhere(measure));
}

QList<TopTenRow> readTopTen(const QString& sql, const QVariantList& values, bool dated)
{
    ensureTopTenView();
    QSqlQuery q = Db::run(sql, values);
    QList<TopTenRow> rows;
    while (Db::next(q)) {
        TopTenRow row;
        if (dated) row.day = Dates::fromValue(q.value(0));
        row.name = Db::shownText(q.value(1));
        row.value = q.value(2).isNull() ? 0.0 : Values::number(q.value(2));
        rows << row;
    }
    return rows;
}

const QStringList kMealTypeLetters = {"B", "L", "S", "K"};

QString mealTypeColumns()
{
    QString sql;
    for (const QString& letter : kMealTypeLetters)
        sql += QStringLiteral("COALESCE(SUM(CASE WHEN MJC.Meal_Type = '%1' THEN MJC.Calories_F END), 0), ").arg(letter);
    return sql + QStringLiteral("COUNT(MJC.TheDate)");
}

// The same per day of DATERANGE, oldest first: the range's entries summed day by day as the journal's
// day index hands them over (no sort of the entries), then set beside the range's days.
QString mealTypeDaysSql()
{
    QString sums, shown;
    for (const QString& letter : kMealTypeLetters) {
        sums += QStringLiteral("SUM(CASE WHEN MJC.Meal_Type = '%1' THEN MJC.Calories_F END) AS Sum%1, ").arg(letter);
        shown += QStringLiteral("COALESCE(S.Sum%1, 0), ").arg(letter);
    }
    return QStringLiteral(
               "SELECT DR.TheDates, %1COALESCE(S.Entries, 0) FROM DATERANGE AS DR LEFT JOIN "
               "(SELECT MJC.TheDate AS TheDate, %2COUNT(*) AS Entries FROM MEAL_JOURNAL_CHILD AS MJC "
               "WHERE MJC.Diet_Code = ? AND MJC.TheDate IN (SELECT TheDates FROM DATERANGE) "
               "GROUP BY MJC.TheDate) AS S ON S.TheDate = DR.TheDates ORDER BY DR.TheDates")
        .arg(shown, sums);
}

// Each day of DATERANGE, oldest first, with the sum of the journal's column over the diet's entries of
// that day, Null when it is 0 or the day has none. Each day's entries are summed through the journal's
// day index, so only the days are sorted, not their entries.
QString daySums(const QString& journal, const QString& column)
{
    return QStringLiteral(
               "SELECT DR.TheDates, (SELECT NULLIF(SUM(J.%2), 0) FROM %1 AS J WHERE J.Diet_Code = ? "
               "AND J.TheDate = DR.TheDates) FROM DATERANGE AS DR ORDER BY DR.TheDates")
        .arg(journal, column);
}

MealTypeRow readMealTypeRow(const QSqlQuery& q, int first)
{
    MealTypeRow row;
    for (int i = 0; i < 4; ++i) row.sums[i] = Values::number(q.value(first + i));
    row.hasEntries = Values::int32(q.value(first + 4)) > 0;
    return row;
}

// What the charts read of a diet's meal journal day: the meal types' sums and the day's kcal (Null
// when no entry has any). Each day is read once and kept until a write changes it: a drawing over five
// years reads no entry that an earlier drawing read. A day without entries is kept as such.
struct JournalDay {
    MealTypeRow mealTypes;
    std::optional<double> calories;
};

struct KeptJournalDays {
    Db::ChangedDays changes{QStringLiteral("GRAPHS"), {QStringLiteral("MEAL_JOURNAL_CHILD")}};
    KeptDays<JournalDay> set;
};

KeptJournalDays& keptJournalDays()
{
    static KeptJournalDays kept;
    return kept;
}

const JournalDay& keptDay(const QDate& day) { return keptJournalDays().set.days[day.toJulianDay()]; }

// Keeps the sums of `days` (oldest first); false when changes cannot be noted (a file found
// damaged), where the sums are read afresh.
bool keepDays(qint32 diet, const QList<QDate>& days)
{
    KeptJournalDays& kept = keptJournalDays();
    const auto changes = takeChangedDays(kept.changes);
    kept.set.drop(changes);
    if (!changes) return false;
    kept.set.keepFor(diet);
    if (days.isEmpty()) return true;
    // Each stretch of days not kept (DATERANGE holds every day of its range) is read with one
    // statement, its entries summed day by day as the journal's day index hands them over (in the
    // order the day statements sum them).
    kept.set.fill(days.first().toJulianDay(), days.last().toJulianDay(), [&](qint64 first, qint64 last, auto& into) {
        QSqlQuery sums =
            Db::run(QStringLiteral("SELECT MJC.TheDate, ") + mealTypeColumns() +
                        QStringLiteral(", SUM(MJC.Calories_F) FROM MEAL_JOURNAL_CHILD AS MJC "
                                       "WHERE MJC.Diet_Code = ? AND MJC.TheDate BETWEEN ? AND ? "
                                       "GROUP BY MJC.TheDate"),
                    {diet, Dates::toText(QDate::fromJulianDay(first)), Dates::toText(QDate::fromJulianDay(last))});
        while (Db::next(sums))
            into[Dates::fromValue(sums.value(0)).toJulianDay()] = {readMealTypeRow(sums, 1),
                                                                   optionalNumber(sums.value(6))};
    });
    return true;
}

// The days of DATERANGE, oldest first, with their sums kept; nothing where they cannot be kept.
std::optional<QList<QDate>> keptRangeDays(qint32 diet)
{
    const QList<QDate> days = rangeDays();
    if (!keepDays(diet, days)) return std::nullopt;
    return days;
}
}  // namespace

QList<QDate> rangeDays()
{
    QList<QDate> days;
    QSqlQuery q = Db::run(QStringLiteral("SELECT TheDates FROM DATERANGE ORDER BY TheDates"));
    while (Db::next(q)) days << Dates::fromValue(q.value(0));
    return days;
}

ChartRows readChartRows(const BoundQuery& statement)
{
    QSqlQuery q = Db::run(statement.sql, statement.values);
    ChartRows rows;
    const int columns = q.record().count();
    while (Db::next(q)) {
        rows.days << Dates::fromValue(q.value(0));
        rows.series1 << optionalNumber(q.value(1));
        rows.series2 << (columns > 2 ? optionalNumber(q.value(2)) : std::nullopt);
    }
    return rows;
}

// --- nutrients ---

QList<NutrientItem> nutrientItems()
{
    QList<NutrientItem> items;
    items << NutrientItem{QStringLiteral("Calories"), QStringLiteral("Calories_F"), QString(), QStringLiteral("kcal")};
    const GlobalVariables& g = G();
    // The shared state pairs each name and unit with its code (GetNutrientNames looks them up by
    // code); the journal keeps code i in column Nutrient<i>. A slot without a code or a name is empty.
    for (int i = 1; i <= 9; ++i) {
        const size_t k = size_t(i);
        if (g.gNutrient[k].isEmpty() || g.gNutUserName[k].isEmpty()) continue;
        items << NutrientItem{g.gNutUserName[k], QStringLiteral("Nutrient%1").arg(i), g.gNutrient[k], g.gNutUnits[k]};
    }
    return items;
}

QString GetUnitNutrient(const QString& unit)
{
    static const QHash<QString, QString> names = {{"g", "grams"},
                                                  {"mg", "milligrams"},
                                                  {"mcg", "micrograms"},
                                                  {"mcg_DFE", "micrograms DFE"},
                                                  {"mcg_RAE", "micrograms RAE"},
                                                  {"kcal", "kcal"}};
    return names.value(unit, unit);
}

double recommendedAmount(const QString& code, const QString& bandColumn)
{
    // The band column comes from the fixed list of band columns, never from the user.
    QSqlQuery q = Db::run(QStringLiteral("SELECT %1 FROM NUTRIENTS WHERE Nut_Name = ?").arg(bandColumn), {code});
    if (!Db::next(q) || q.value(0).isNull()) return 0;
    const double amount = Values::number(q.value(0));
    return amount < 0 ? 0 : amount;
}

BoundQuery nutrientChart(const QString& column, qint32 diet)
{
    static const QStringList allowed = {"Calories_F", "Nutrient1", "Nutrient2", "Nutrient3", "Nutrient4",
                                        "Nutrient5",  "Nutrient6", "Nutrient7", "Nutrient8", "Nutrient9"};
    const QString c = allowed.contains(column) ? column : QStringLiteral("Calories_F");
    return {daySums(QStringLiteral("MEAL_JOURNAL_CHILD"), c), {diet}};
}

ChartRows nutrientRows(const QString& column, qint32 diet)
{
    if (column != QLatin1String("Calories_F")) return readChartRows(nutrientChart(column, diet));
    const auto days = keptRangeDays(diet);
    if (!days) return readChartRows(nutrientChart(column, diet));
    ChartRows rows;
    for (const QDate& day : *days) {
        const std::optional<double> calories = keptDay(day).calories;
        rows.days << day;
        rows.series1 << (calories && *calories != 0 ? calories : std::nullopt);
        rows.series2 << std::nullopt;
    }
    return rows;
}

// --- exercise ---

const QStringList& exerciseMeasures()
{
    static const QStringList measures = {"Calories", "Time", "Rate"};
    return measures;
}

QString GetExUnits(int index)
{
    static const QStringList units = {"kCal", "Minutes", "kCal/Minute"};
    return index >= 0 && index < units.size() ? units[index] : QString();
}

BoundQuery exerciseChart(int measure, qint32 diet)
{
    if (measure == 2)
        return {
            QStringLiteral(
                "SELECT DR.TheDates, CASE WHEN SUM(EJC.Unit_Amount) = 0 THEN NULL ELSE "
                "AVG(CASE WHEN EJC.Unit_Amount <> 0 THEN COALESCE(EJC.Calories_F, 0) * 1.0 / EJC.Unit_Amount END) END "
                "FROM DATERANGE AS DR JOIN EXERCISE_JOURNAL_CHILD AS EJC ON DR.TheDates = EJC.TheDate "
                "WHERE EJC.Diet_Code = ? GROUP BY DR.TheDates ORDER BY DR.TheDates"),
            {diet}};
    const QString column = measure == 1 ? QStringLiteral("Unit_Amount") : QStringLiteral("Calories_F");
    return {daySums(QStringLiteral("EXERCISE_JOURNAL_CHILD"), column), {diet}};
}

// --- body ---

const QStringList& bodyParts()
{
    static const QStringList parts = {"Weight", "Waist",  "Calf",    "Hips", "Forearms", "Chest",
                                      "Biceps", "Thighs", "Abdomen", "Neck", "BMI",      "BodyFat"};
    return parts;
}

QString GetBodyUnits(int index, const QString& measurementSys)
{
    const bool metric = measurementSys == QLatin1String("M");
    if (index == 0) return metric ? QStringLiteral("kilograms") : QStringLiteral("lbs");
    if (index >= 1 && index <= 9) return metric ? QStringLiteral("centimeters") : QStringLiteral("inches");
    if (index == 10) return QStringLiteral("BMI");
    if (index == 11) return QStringLiteral("%");
    return QString();
}

double GetBodyRDA(int index, const QString& gender, double goalWeight)
{
    const bool male = gender == QLatin1String("M");
    if (index == 0) return goalWeight;
    if (index == 10) return male ? 26.4 : 25.8;
    if (index == 11) return male ? 25 : 31;
    return 0;
}

BoundQuery bodyChart(int index, qint32 diet)
{
    const QString column = bodyParts().value(index, QStringLiteral("Weight"));
    return {QStringLiteral("SELECT DR.TheDates, NULLIF(SUM(BM.%1), 0) AS TheSumValue FROM DATERANGE AS DR "
                           "LEFT JOIN BODY_MEASUREMENTS AS BM ON DR.TheDates = BM.TheDate AND BM.Diet_Code = ? "
                           "GROUP BY DR.TheDates ORDER BY DR.TheDates")
                .arg(column),
            {diet}};
}

// --- diary ---

const QStringList& calorieSources()
{
    static const QStringList sources = {"Calories from food", "Calories through exercise"};
    return sources;
}

BoundQuery diaryChart(int source, qint32 diet)
{
    const QString journal =
        source == 0 ? QStringLiteral("MEAL_JOURNAL_CHILD") : QStringLiteral("EXERCISE_JOURNAL_CHILD");
    return {QStringLiteral("SELECT DR.TheDates, 11 - D.Subjective_Eval, "
                           "(SELECT SUM(J.Calories_F) FROM %1 AS J WHERE J.TheDate = DR.TheDates AND J.Diet_Code = ?) "
                           "FROM DATERANGE AS DR LEFT JOIN DIARY AS D ON D.TheDate = DR.TheDates AND D.Diet_Code = ? "
                           "ORDER BY DR.TheDates")
                .arg(journal),
            {diet, diet}};
}

ChartRows diaryRows(int source, qint32 diet)
{
    if (source != 0) return readChartRows(diaryChart(source, diet));
    ChartRows rows = readChartRows(
        {QStringLiteral("SELECT DR.TheDates, 11 - D.Subjective_Eval FROM DATERANGE AS DR LEFT JOIN DIARY AS D "
                        "ON D.TheDate = DR.TheDates AND D.Diet_Code = ? ORDER BY DR.TheDates"),
         {diet}});
    if (!keepDays(diet, rows.days)) return readChartRows(diaryChart(source, diet));
    for (int i = 0; i < rows.count(); ++i) rows.series2[i] = keptDay(rows.days[i]).calories;
    return rows;
}

QString GetWordValue(const QString& valueText)
{
    static const QStringList words = {" - Awful",     " - Terrible", " - Bad",       " - Not so good", " - Not so bad",
                                      " - All right", " - Good",     " - Very good", " - Great",       " - Excellent"};
    for (int v = 1; v <= 10; ++v)
        if (valueText == QString::number(v)) return words[v - 1];
    return QStringLiteral(" kcal");
}

// --- meal types ---

const QStringList& mealTypeNames()
{
    static const QStringList names = {"Breakfast", "Lunch", "Supper", "Snack"};
    return names;
}

QList<MealTypeRow> mealTypeDays(qint32 diet)
{
    if (const auto days = keptRangeDays(diet)) {
        QList<MealTypeRow> rows;
        for (const QDate& day : *days) {
            rows << keptDay(day).mealTypes;
            rows.last().day = day;
        }
        return rows;
    }
    QSqlQuery q = Db::run(mealTypeDaysSql(), {diet});
    QList<MealTypeRow> rows;
    while (Db::next(q)) {
        MealTypeRow row = readMealTypeRow(q, 1);
        row.day = Dates::fromValue(q.value(0));
        rows << row;
    }
    return rows;
}

MealTypeRow mealTypeRange(qint32 diet)
{
    if (const auto days = keptRangeDays(diet)) {
        MealTypeRow range;
        for (const QDate& day : *days) {
            const MealTypeRow& sums = keptDay(day).mealTypes;
            for (int i = 0; i < 4; ++i) range.sums[i] += sums.sums[i];
            range.hasEntries = range.hasEntries || sums.hasEntries;
        }
        return range;
    }
    QSqlQuery q = Db::run(QStringLiteral("SELECT ") + mealTypeColumns() +
                              QStringLiteral(" FROM DATERANGE AS DR LEFT JOIN MEAL_JOURNAL_CHILD AS MJC "
                                             "ON DR.TheDates = MJC.TheDate AND MJC.Diet_Code = ?"),
                          {diet});
    if (!Db::next(q)) return MealTypeRow();
    return readMealTypeRow(q, 0);
}

// --- top ten ---

const QStringList& topTenMeasures() { return exerciseMeasures(); }

QList<TopTenRow> topTenDays(int measure, const QDate& from, const QDate& to, qint32 diet)
{
    const QString value = QStringLiteral("SUM(") + topTenValue(measure) + QLatin1Char(')');
    return readTopTen(QStringLiteral("SELECT TheDate, CAST(Ex_Desc AS BLOB), ") + value +
                          QStringLiteral(" FROM reqTopTen") + topTenWhere(measure) +
                          QStringLiteral(" GROUP BY TheDate, Ex_Desc ORDER BY TheDate ASC, 3 DESC, Ex_Desc"),
                      {diet, Dates::toText(from), Dates::toText(to)}, true);
}

QList<TopTenRow> topTenAverages(int measure, const QDate& from, const QDate& to, qint32 diet)
{
    // The mean per entry: the name's total over its entries with a value.
    return readTopTen(topTenByName(measure, QStringLiteral("SUM(S.Total) * 1.0 / SUM(S.N)")),
                      {diet, Dates::toText(from), Dates::toText(to)}, false);
}

QList<TopTenRow> topTenTotals(int measure, const QDate& from, const QDate& to, qint32 diet)
{
    const int m = measure == 1 ? 1 : 0;
    QList<TopTenRow> rows = readTopTen(topTenByName(m, QStringLiteral("SUM(S.Total)")),
                                       {diet, Dates::toText(from), Dates::toText(to)}, false);
    // The first ten, and every further row tying with the tenth.
    if (rows.size() > 10) {
        const double tenth = rows[9].value;
        int keep = 10;
        while (keep < rows.size() && rows[keep].value == tenth) ++keep;
        rows = rows.mid(0, keep);
    }
    return rows;
}

qint64 GetGlobalTotal(int measure, const QDate& from, const QDate& to, qint32 diet)
{
    ensureTopTenView();
    const int m = measure == 1 ? 1 : 0;
    const QVariant total =
        Db::scalar(QStringLiteral("SELECT SUM(") + topTenValue(m) + QStringLiteral(") FROM reqTopTen") + topTenWhere(m),
                   {diet, Dates::toText(from), Dates::toText(to)});
    return total.isNull() ? 0 : qint64(Numbers::roundHalfEven(Values::number(total)));
}

QList<PieSlice> globalSlices(const QList<TopTenRow>& totals, qint64 total)
{
    QList<PieSlice> slices;
    if (total == 0) return slices;
    qint64 named = 0;
    for (int i = 0; i < totals.size() && i < 10; ++i) {
        if (i < 9) {
            named += qint64(Numbers::roundHalfEven(totals[i].value));
            slices << PieSlice{totals[i].name, totals[i].value / double(total)};
        } else {
            slices << PieSlice{QStringLiteral("Other exercises"), double(total - named) / double(total)};
        }
    }
    return slices;
}

}  // namespace Graphs
