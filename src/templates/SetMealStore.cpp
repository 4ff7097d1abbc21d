/*
 * Implements set-meal storage in SQL: SET_MEALS_PARENT for the meals, SET_MEALS_CHILD for their
 * food lines, and the buffer SMTEMP declared once in buffer(). PrepareTempTable copies a meal's
 * stored lines into SMTEMP, working out each line's weight and food-group servings. addLine,
 * updateLine and deleteLine change only SMTEMP. saveMeal then writes the meal row and has the
 * buffer write its lines back, in one transaction. gridRows and sums read SMTEMP for the grid and
 * the totals, filtered by meal type when one is given. Failures throw AppError.
 */
#include "templates/SetMealStore.h"

#include "editing/FoodEntry.h"
#include "platform/Database.h"
#include "platform/Numbers.h"
#include "platform/RecordCursor.h"

namespace SetMeals {

namespace {
// Error number thrown whenever an expected row or code is missing.
constexpr int kNoRow = 3021;

// Servings per 100 g of the food joined as "P"; a food without a servings row, or a serving it
// does not record, counts zero.
const QString kServings = QStringLiteral(
    "COALESCE(P.G_Total, 0), COALESCE(P.V_Tot, 0), COALESCE(P.F_Total, 0), COALESCE(P.D_Total, 0), "
    "COALESCE(P.M_MPF, 0) + COALESCE(P.M_Egg, 0) + COALESCE(P.M_Soy, 0) + COALESCE(P.M_NUTSD, 0) + "
    "COALESCE(P.LEGUMES, 0), COALESCE(P.DISCFAT, 0)");

QString mealTypeClause(const QString& mealType, QVariantList& values)
{
    // An empty meal type adds neither a condition nor a value. Otherwise its value goes after the
    // meal's ID, matching the order of the placeholders.
    if (mealType.isEmpty()) return QString();
    values << mealType;
    return QStringLiteral(" AND S.MealType = ?");
}
}  // namespace

void loadMeals(RecordCursor& cursor)
{
    // MealName is read as a BLOB so its bytes come back unchanged; the meals are ordered by it.
    cursor.loadInKeyOrder({QStringLiteral("SET_MEALS_PARENT"),
                           QStringLiteral("ID, CAST(MealName AS BLOB) AS MealName, DietCode, Notes"),
                           QStringLiteral("FROM SET_MEALS_PARENT"),
                           QStringLiteral("MealName"),
                           {}},
                          {QStringLiteral("MealName")});
}

qint32 insertMeal(const QString& name, qint32 dietCode)
{
    QSqlQuery query =
        Db::run(QStringLiteral("INSERT INTO SET_MEALS_PARENT (MealName, DietCode) VALUES (CAST(? AS TEXT), ?)"),
                {Db::textToStore(name), dietCode});
    const QVariant code = query.lastInsertId();
    // An insert that yields no readable code is treated as a failure rather than answering 0.
    if (!code.isValid() || code.isNull())
        throw AppError(kNoRow, QStringLiteral("The new set meal's code could not be read"));
    return code.toInt();
}

qint32 saveMeal(qint32 code, const QString& name, qint32 dietCode)
{
    // Nothing is committed unless the meal row and the line write-back both succeed.
    Db::Transaction transaction;
    qint32 stored = code;
    if (code == 0) {
        stored = insertMeal(name, dietCode);
    } else {
        const int rows =
            Db::run(QStringLiteral("UPDATE SET_MEALS_PARENT SET MealName = CAST(? AS TEXT), DietCode = ? WHERE ID = ?"),
                    {Db::textToStore(name), dietCode, code})
                .numRowsAffected();
        // An update that matches no row means the meal was deleted elsewhere.
        if (rows == 0) throw AppError(kNoRow, QStringLiteral("The set meal is no longer stored"));
    }
    // A new meal passes no old key and an existing meal passes its code. The buffered lines are
    // written under the stored code.
    buffer().writeBack(code == 0 ? QVariantList{} : QVariantList{code}, {stored}, QStringLiteral("ID = ?"), {stored});
    transaction.commit();
    return stored;
}

void deleteMeal(qint32 code)
{
    Db::Transaction transaction;
    // Lines are deleted before their meal, inside one transaction.
    Db::run(QStringLiteral("DELETE FROM SET_MEALS_CHILD WHERE ID = ?"), {code});
    Db::run(QStringLiteral("DELETE FROM SET_MEALS_PARENT WHERE ID = ?"), {code});
    transaction.commit();
}

BufferTable& buffer()
{
    // The definition is built once, on the first call. The AUTOINCREMENT EntryCode gives every
    // added line a key above any loaded one.
    static BufferTable table([] {
        BufferTable::Definition def;
        def.table = QStringLiteral("SMTEMP");
        def.columns = QStringLiteral(
            "ID INTEGER, EntryCode INTEGER PRIMARY KEY AUTOINCREMENT, NDB_No INTEGER, Portion INTEGER, Amount REAL, "
            "MealType TEXT, Weight REAL, Grains REAL, Vegetables REAL, Fruits REAL, Milk REAL, Meats REAL, Fats REAL");
        def.childTable = QStringLiteral("SET_MEALS_CHILD");
        def.parentKey = {QStringLiteral("ID")};
        // Only these columns go back to SET_MEALS_CHILD. Weight and the servings exist only in the
        // buffer and are recomputed by each load.
        def.copied = {QStringLiteral("NDB_No"), QStringLiteral("Portion"), QStringLiteral("Amount"),
                      QStringLiteral("MealType")};
        return def;
    }());
    return table;
}

void CreateTempTable() { buffer().recreate(); }

void DropTempTable() { buffer().drop(); }

void DeleteFromTempTable() { buffer().empty(); }

void PrepareTempTable(qint32 meal)
{
    // The weight of a line is Null when its portion row is gone; "100 grams" weighs one unit a
    // measure, and a portion whose Amount is 0 counts as one measure.
    buffer().load(QStringLiteral(
                      "INSERT INTO SMTEMP (ID, EntryCode, NDB_No, Portion, Amount, MealType, Weight, Grains, "
                      "Vegetables, Fruits, Milk, Meats, Fats) SELECT L.ID, L.EntryCode, L.NDB_No, L.Portion, "
                      "L.Amount, L.MealType, L.Wt, L.Wt * COALESCE(P.G_Total, 0), L.Wt * COALESCE(P.V_Tot, 0), "
                      "L.Wt * COALESCE(P.F_Total, 0), L.Wt * COALESCE(P.D_Total, 0), L.Wt * (COALESCE(P.M_MPF, 0) + "
                      "COALESCE(P.M_Egg, 0) + COALESCE(P.M_Soy, 0) + COALESCE(P.M_NUTSD, 0) + COALESCE(P.LEGUMES, 0)), "
                      "L.Wt * COALESCE(P.DISCFAT, 0) "
                      "FROM (SELECT C.ID, C.EntryCode, C.NDB_No, C.Portion, C.Amount, C.MealType, "
                      "CASE WHEN C.Portion = 0 THEN C.Amount ELSE W.Gm_Wgt * C.Amount / "
                      "(COALESCE(NULLIF(W.Amount, 0), 1) * 100.0) END AS Wt FROM SET_MEALS_CHILD C "
                      "LEFT JOIN WEIGHT W ON W.NDB_No = C.NDB_No AND W.Seq = C.Portion WHERE C.ID = ?) L "
                      "LEFT JOIN PYRAMID_DATA P ON P.NDB_No = L.NDB_No "
                      "ORDER BY L.EntryCode"),
                  {meal});
}

// Example: 2 measures of 28 g give 2 × 28 / 100 = 0.56.
double lineWeight(double amount, float gramsPerUnit) { return amount * double(gramsPerUnit) / 100.0; }

namespace {
QVariantList lineValues(const Line& line)
{
    const double weight = lineWeight(line.amount, line.gramsPerUnit);
    // Joining onto SELECT 1 always yields one row, so a food without a servings row gets zero
    // servings instead of no row.
    QSqlQuery query = Db::run(QStringLiteral("SELECT ") + kServings +
                                  QStringLiteral(" FROM (SELECT 1) LEFT JOIN PYRAMID_DATA P ON P.NDB_No = ?"),
                              {line.food});
    // This order matches the placeholders after ID and NDB_No in addLine, and those before
    // EntryCode in updateLine.
    QVariantList values{line.portion, line.amount, line.mealType, weight};
    if (!Db::next(query)) throw AppError(kNoRow, QStringLiteral("The food's servings could not be read"));
    // The six servings per 100 g, each scaled by the line's weight.
    for (int i = 0; i < 6; ++i) values << weight * query.value(i).toDouble();
    return values;
}
}  // namespace

qint32 addLine(qint32 meal, const Line& line)
{
    QVariantList values{meal, line.food};
    values << lineValues(line);
    // EntryCode is left out so that the buffer assigns it; lastInsertId then answers it.
    QSqlQuery query = Db::run(QStringLiteral("INSERT INTO SMTEMP (ID, NDB_No, Portion, Amount, MealType, Weight, "
                                             "Grains, Vegetables, Fruits, Milk, Meats, Fats) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              values);
    return query.lastInsertId().toInt();
}

void updateLine(qint32 entryCode, const Line& line)
{
    // The servings are read again for line.food, while the stored NDB_No is kept.
    QVariantList values = lineValues(line);
    values << entryCode;
    const int rows = Db::run(QStringLiteral("UPDATE SMTEMP SET Portion = ?, Amount = ?, MealType = ?, Weight = ?, "
                                            "Grains = ?, Vegetables = ?, Fruits = ?, Milk = ?, Meats = ?, Fats = ? "
                                            "WHERE EntryCode = ?"),
                             values)
                         .numRowsAffected();
    if (rows == 0) throw AppError(kNoRow, QStringLiteral("The line is no longer in the set meal"));
}

void deleteLine(qint32 meal, qint32 entryCode)
{
    // Deleting a line that is not there throws nothing.
    Db::run(QStringLiteral("DELETE FROM SMTEMP WHERE ID = ? AND EntryCode = ?"), {meal, entryCode});
}

const QStringList& gridColumns()
{
    static const QStringList columns = {
        QStringLiteral("NDB_No"),   QStringLiteral("Name"),      QStringLiteral("Measure"), QStringLiteral("Amount"),
        QStringLiteral("MealType"), QStringLiteral("EntryCode"), QStringLiteral("Portion")};
    return columns;
}

QList<QVariantList> gridRows(qint32 meal, const QString& mealType)
{
    QVariantList values{meal};
    const QString clause = mealTypeClause(mealType, values);
    // The inner join hides lines whose food has no ABBREV row. Portion 0 shows as "100 grams", and
    // a missing portion row shows Null.
    QSqlQuery query = Db::run(QStringLiteral("SELECT S.NDB_No, CAST(A.Shrt_Desc AS BLOB), CASE WHEN S.Portion = 0 THEN "
                                             "'100 grams' ELSE W.Msre_Desc END, "
                                             "S.Amount, S.MealType, S.EntryCode, S.Portion FROM SMTEMP S "
                                             "LEFT JOIN WEIGHT W ON W.NDB_No = S.NDB_No AND W.Seq = S.Portion "
                                             "INNER JOIN ABBREV A ON A.NDB_No = S.NDB_No WHERE S.ID = ?") +
                                  clause + QStringLiteral(" ORDER BY S.EntryCode"),
                              values);
    QList<QVariantList> rows = Db::rows(query);
    // The name was read as a BLOB; shownTexts turns column 1 back into display text.
    Db::shownTexts(rows, {1});
    return rows;
}

std::array<QVariant, 16> sums(qint32 meal, const QString& mealType, const QStringList& nutrientCodes)
{
    // Exactly nine codes are needed, giving 1 + 9 + 6 = 16 columns.
    if (nutrientCodes.size() != 9) throw AppError(3265, QStringLiteral("Nine tracked nutrients are needed"));
    QStringList columns{QStringLiteral("SUM(A.Energ_Kcal * S.Weight)")};
    // Nutrient values are per 100 g, so each is multiplied by Weight in units of 100 g. The codes
    // are placed in the SQL text directly.
    for (const QString& code : nutrientCodes) columns << QStringLiteral("SUM(A.%1 * S.Weight)").arg(code);
    for (const char* group : {"Grains", "Vegetables", "Fruits", "Milk", "Meats", "Fats"})
        columns << QStringLiteral("SUM(S.%1)").arg(QLatin1String(group));
    QVariantList values{meal};
    const QString clause = mealTypeClause(mealType, values);
    QSqlQuery query = Db::run(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                                  QStringLiteral(" FROM ABBREV A INNER JOIN SMTEMP S ON A.NDB_No = S.NDB_No "
                                                 "WHERE S.ID = ?") +
                                  clause,
                              values);
    std::array<QVariant, 16> result;
    // An aggregate without GROUP BY gives one row. If none is read, every entry stays an invalid
    // QVariant.
    if (Db::next(query))
        for (int i = 0; i < 16; ++i) result[i] = query.value(i);
    return result;
}

}  // namespace SetMeals
