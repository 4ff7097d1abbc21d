#include "generator/GeneratorStore.h"

#include "app/NutrientColumns.h"
#include "platform/Database.h"
#include "platform/Numbers.h"

namespace GeneratorStore {

namespace {

// The ten values of the tracked nutrients as `pattern` (taking the column's name) makes them: calories
// first, then each tracked code that names a nutrient column, NULL for one that names none.
QString trackedColumns(const std::array<QString, 10>& nutrientCodes, const QString& pattern)
{
    QStringList columns = {pattern.arg(QStringLiteral("Energ_Kcal"))};
    for (int k = 1; k <= 9; ++k) {
        const QString column = NutrientColumns::canonical(nutrientCodes[k]);
        columns << (column.isEmpty() ? QStringLiteral("NULL") : pattern.arg(column));
    }
    return columns.join(QStringLiteral(", "));
}

// The seven amounts of a 2 x TA-gram portion, in the order of MenuLineAmounts::amounts.
const char* const kAmounts[7] = {"p.G_Total/100.0*2*f.TA",
                                 "p.V_Tot/100.0*2*f.TA",
                                 "p.F_Total/100.0*2*f.TA",
                                 "p.D_Total/100.0*2*f.TA",
                                 "(p.M_MPF + p.M_Egg + p.M_Soy + p.M_NUTSD)/100.0*2*f.TA",
                                 "f.Energ_Kcal/100.0*2*f.TA",
                                 "p.DISCFAT/100.0*2*f.TA"};

// Runs a statement writing the food's line of `grams` in the meal, with the values it names.
void writeLine(const QString& sql, qint32 food, double grams, const QString& meal, const QVariant& kcalPer100 = {})
{
    Db::Statement statement(sql);
    statement.bind(QStringLiteral(":factor"), grams / 100).bind(QStringLiteral(":grams"), grams);
    statement.bind(QStringLiteral(":meal"), meal).bind(QStringLiteral(":food"), food);
    if (sql.contains(QLatin1String(":kcal"))) statement.bind(QStringLiteral(":kcal"), kcalPer100);
    statement.exec();
}

QList<ListedLine> listed(QSqlQuery& rows)
{
    QList<ListedLine> lines;
    while (Db::next(rows))
        lines.append({Db::shownText(rows.value(0)), rows.value(1).toDouble(), rows.value(2).toInt(),
                      rows.value(3).toLongLong()});
    return lines;
}

}  // namespace

QList<ListedLine> mealLines(const QString& meal)
{
    QSqlQuery rows =
        Db::run(QStringLiteral("SELECT CAST(a.Shrt_Desc AS BLOB), g.TwiceTA * g.Multiplier, g.NDB_No, g.ID "
                               "FROM GENERATETEMP AS g INNER JOIN ABBREV AS a "
                               "ON g.NDB_No = a.NDB_No WHERE g.MType = ? ORDER BY g.ID"),
                {meal});
    return listed(rows);
}

std::array<double, 6> groupTotals()
{
    // An empty menu sums to Null: it draws as zeros.
    QSqlQuery sums = Db::run(
        QStringLiteral("SELECT TOTAL(Grains), TOTAL(Veg), TOTAL(Fruits), TOTAL(Fats), TOTAL(Dairy), TOTAL(Meats) "
                       "FROM GENERATETEMP"));
    std::array<double, 6> totals{};
    if (Db::next(sums))
        for (int k = 0; k < 6; ++k) totals[k] = sums.value(k).toDouble();
    return totals;
}

std::array<QVariant, 10> nutrientTotals(const std::array<QString, 10>& nutrientCodes)
{
    // Each tracked nutrient is summed only when its code names one of the 42 columns; an empty or
    // unknown one stays empty and leaves the other totals alone.
    QSqlQuery sums = Db::run(
        QStringLiteral("SELECT %1 FROM ABBREV AS a INNER JOIN GENERATETEMP AS g ON a.NDB_No = g.NDB_No")
            .arg(trackedColumns(nutrientCodes, QStringLiteral("TOTAL(a.%1 * g.TwiceTA * g.Multiplier / 100)"))));
    std::array<QVariant, 10> totals;
    if (Db::next(sums))
        for (int k = 0; k < 10; ++k) totals[k] = sums.value(k);
    return totals;
}

FoodEntry::Per100 foodPer100(qint32 food, const std::array<QString, 10>& nutrientCodes)
{
    QSqlQuery row = Db::run(QStringLiteral("SELECT CAST(Shrt_Desc AS BLOB), %1 FROM ABBREV WHERE NDB_No = ?")
                                .arg(trackedColumns(nutrientCodes, QStringLiteral("%1"))),
                            {food});
    FoodEntry::Per100 result;
    if (Db::next(row)) {
        result.name = Db::shownText(row.value(0));
        for (int i = 0; i < 10; ++i) {
            const QVariant value = row.value(i + 1);
            if (!value.isNull()) result.values[i] = value.toDouble();
        }
    }
    return result;
}

void deleteFood(qint32 food) { Db::run(QStringLiteral("DELETE FROM GENERATETEMP WHERE NDB_No = ?"), {food}); }

void addLine(qint32 food, double grams, const QString& meal)
{
    // A base portion of 0 is taken as 1 gram, so that the line still holds the grams entered.
    writeLine(
        QStringLiteral("INSERT INTO GENERATETEMP (NDB_No, FdGrp_Cd, Grains, Veg, Fruits, Dairy, Meats, Calories, Fats, "
                       "MType, TwiceTA, Multiplier) "
                       "SELECT p.NDB_No, f.FdGrp_Cd, p.G_Total * :factor, p.V_Tot * :factor, p.F_Total * :factor, "
                       "p.D_Total * :factor, "
                       "(p.M_MPF + p.M_Egg + p.M_Soy + p.M_NUTSD) * :factor, f.Energ_Kcal * :factor, p.DISCFAT * "
                       ":factor, :meal, "
                       "CASE WHEN f.TA = 0 THEN 1 ELSE f.TA END, :grams / CASE WHEN f.TA = 0 THEN 1 ELSE f.TA END "
                       "FROM PYRAMID_DATA AS p INNER JOIN FOODS_FOR_GENERATOR AS f ON p.NDB_No = f.NDB_No "
                       "WHERE p.NDB_No = :food"),
        food, grams, meal);
}

void changeLines(qint32 food, double grams, const QString& meal, const QVariant& kcalPer100)
{
    writeLine(
        QStringLiteral("UPDATE GENERATETEMP SET "
                       "Grains = :factor * (SELECT G_Total FROM PYRAMID_DATA WHERE NDB_No = :food), "
                       "Veg = :factor * (SELECT V_Tot FROM PYRAMID_DATA WHERE NDB_No = :food), "
                       "Fruits = :factor * (SELECT F_Total FROM PYRAMID_DATA WHERE NDB_No = :food), "
                       "Dairy = :factor * (SELECT D_Total FROM PYRAMID_DATA WHERE NDB_No = :food), "
                       "Meats = :factor * (SELECT M_MPF + M_Egg + M_Soy + M_NUTSD FROM PYRAMID_DATA WHERE NDB_No = "
                       ":food), "
                       "Fats = :factor * (SELECT DISCFAT FROM PYRAMID_DATA WHERE NDB_No = :food), "
                       "Calories = :factor * COALESCE(:kcal, 0), "
                       "TwiceTA = CASE WHEN TwiceTA = 0 THEN 1 ELSE TwiceTA END, "
                       "Multiplier = :grams / CASE WHEN TwiceTA = 0 THEN 1 ELSE TwiceTA END, MType = :meal "
                       "WHERE NDB_No = :food AND EXISTS (SELECT 1 FROM PYRAMID_DATA WHERE NDB_No = :food)"),
        food, grams, meal, kcalPer100);
}

void startAlternates()
{
    // The candidates live in a work table of this connection; each search starts from empty.
    Db::run(
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS XCHANGETEMP (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "NDB_No INTEGER, FdGrp_Cd TEXT, Grains REAL, Veg REAL, Fruits REAL, Dairy REAL, "
                       "Meats REAL, Calories REAL, Fats REAL, MType TEXT, TwiceTA REAL, Multiplier REAL, "
                       "Done INTEGER DEFAULT 0)"));
    Db::run(QStringLiteral("DELETE FROM XCHANGETEMP"));
}

void clearAlternates()
{
    try {
        if (Db::isOpen()) Db::run(QStringLiteral("DELETE FROM XCHANGETEMP"));
    } catch (const std::exception&) {
        // The table is emptied again before the next search.
    }
}

std::optional<MenuLineAmounts> lineOf(qint32 food)
{
    // A food without a generator food group has nothing to be exchanged with.
    QSqlQuery line =
        Db::run(QStringLiteral("SELECT g.Grains, g.Veg, g.Fruits, g.Dairy, g.Meats, g.Calories, g.Fats, g.FdGrp_Cd, "
                               "m.MainType1 FROM GENERATETEMP AS g INNER JOIN FOR_MEAL_GENERATOR AS m "
                               "ON g.FdGrp_Cd = m.FdGrp_Cd WHERE g.NDB_No = ? ORDER BY g.ID LIMIT 1"),
                {food});
    if (!Db::next(line)) return std::nullopt;
    MenuLineAmounts result;
    for (int i = 0; i < 7; ++i)
        result.amounts[i] = Numbers::singleAsDecimal(static_cast<float>(line.value(i).toDouble()));
    result.fdGrpCd = line.value(7).toString();
    result.mainType = line.value(8).toString().trimmed();
    return result;
}

void addAlternates(qint32 oldFood, const MenuLineAmounts& line, const QString& meal, float start, float end, float step)
{
    QString sql =
        QStringLiteral(
            "INSERT INTO XCHANGETEMP (NDB_No, FdGrp_Cd, Grains, Veg, Fruits, Dairy, Meats, Calories, Fats, MType, "
            "TwiceTA, Multiplier, Done) "
            "SELECT p.NDB_No, f.FdGrp_Cd, (%1)*:x, (%2)*:x, (%3)*:x, (%4)*:x, (%5)*:x, (%6)*:x, (%7)*:x, :meal, "
            "f.TA*2, "
            ":x, 0 FROM PYRAMID_DATA AS p INNER JOIN FOODS_FOR_GENERATOR AS f ON p.NDB_No = f.NDB_No "
            "WHERE f.FdGrp_Cd = :grp AND p.NDB_No <> :old")
            .arg(kAmounts[0], kAmounts[1], kAmounts[2], kAmounts[3], kAmounts[4], kAmounts[5], kAmounts[6]);
    for (int i = 0; i < 7; ++i)
        sql += QStringLiteral(" AND (%1)*:x >= 0.6*:old%2 AND (%1)*:x <= 1.4*:old%2").arg(kAmounts[i]).arg(i);
    // One statement for every multiplier tried: only :x changes from one run to the next.
    Db::Statement insert(sql);
    insert.bind(QStringLiteral(":meal"), meal);
    insert.bind(QStringLiteral(":grp"), line.fdGrpCd);
    insert.bind(QStringLiteral(":old"), oldFood);
    for (int i = 0; i < 7; ++i) insert.bind(QStringLiteral(":old%1").arg(i), line.amounts[i]);
    // A multiplier of 1.4 multiplies by 1.4, not by the single nearest it (1.39999998).
    for (float x = start; step > 0 ? x <= end : x >= end; x = static_cast<float>(x + step))
        insert.bind(QStringLiteral(":x"), Numbers::singleAsDecimal(x)).exec();
}

QList<ListedLine> alternates(const QString& prefix)
{
    QSqlQuery rows =
        Db::run(QStringLiteral("SELECT CAST(a.Shrt_Desc AS BLOB), x.TwiceTA * x.Multiplier, x.NDB_No, x.ID "
                               "FROM XCHANGETEMP AS x INNER JOIN ABBREV AS a ON x.NDB_No = a.NDB_No "
                               "WHERE substr(a.Shrt_Desc, 1, 40) LIKE ? || '%' "
                               "ORDER BY substr(a.Shrt_Desc, 1, 40), x.ID"),
                {prefix});
    return listed(rows);
}

void exchange(qint32 oldFood, qint32 chosen, qint64 id)
{
    // Old lines out and the new one in together, or neither; the new line gets its own ID.
    Db::Transaction transaction;
    Db::run(QStringLiteral("DELETE FROM GENERATETEMP WHERE NDB_No = ?"), {oldFood});
    Db::run(QStringLiteral("INSERT INTO GENERATETEMP (NDB_No, FdGrp_Cd, Grains, Veg, Fruits, Dairy, Meats, "
                           "Calories, Fats, MType, TwiceTA, Multiplier, Done) "
                           "SELECT NDB_No, FdGrp_Cd, Grains, Veg, Fruits, Dairy, Meats, Calories, Fats, MType, "
                           "TwiceTA, Multiplier, Done FROM XCHANGETEMP WHERE NDB_No = ? AND ID = ?"),
            {chosen, id});
    transaction.commit();
}

}  // namespace GeneratorStore
