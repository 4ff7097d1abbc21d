/*
 * Stores set workouts and edits their lines through SETEMP, a buffer on the connection. The editor
 * creates or empties the buffer, then fills it from SET_EX_CHILD with PrepareTempTable and changes
 * lines with addLine, updateLine and deleteLine. saveWorkout then writes the workout row and hands
 * the buffered lines back through buffer().writeBack within one transaction. gridRows and
 * totalCalories both read SETEMP joined to EX_DICTIONARY and work out calories from the weight
 * that editorWeightKg supplies. A missing insert key, or an update that matches no row, throws
 * AppError with kNoRow.
 */
#include "templates/SetWorkoutStore.h"

#include "app/GlobalVariables.h"
#include "app/PublicRoutines.h"
#include "platform/Database.h"
#include "platform/Numbers.h"
#include "platform/RecordCursor.h"

namespace SetWorkouts {

namespace {
// This is the AppError number raised when an insert yields no key or an update matches no row.
constexpr int kNoRow = 3021;
}  // namespace

void loadWorkouts(RecordCursor& cursor)
{
    // The name is cast to BLOB so its stored bytes come back unchanged rather than converted as
    // text.
    cursor.loadInKeyOrder({QStringLiteral("SET_EX_PARENT"),
                           QStringLiteral("ID, CAST(ExName AS BLOB) AS ExName, DietCode, Notes"),
                           QStringLiteral("FROM SET_EX_PARENT"),
                           QStringLiteral("ExName"),
                           {}},
                          {QStringLiteral("ExName")});
}

qint32 insertWorkout(const QString& name, qint32 dietCode)
{
    QSqlQuery query =
        Db::run(QStringLiteral("INSERT INTO SET_EX_PARENT (ExName, DietCode) VALUES (CAST(? AS TEXT), ?)"),
                {Db::textToStore(name), dietCode});
    const QVariant code = query.lastInsertId();
    // An insert without a readable key throws instead of answering 0, which saveWorkout would
    // treat as a new workout.
    if (!code.isValid() || code.isNull())
        throw AppError(kNoRow, QStringLiteral("The new set workout's code could not be read"));
    return code.toInt();
}

qint32 saveWorkout(qint32 code, const QString& name, qint32 dietCode)
{
    // Commit is reached only when the row write and the line write-back have both succeeded; any
    // throw before it leaves the transaction uncommitted.
    Db::Transaction transaction;
    qint32 stored = code;
    if (code == 0) {
        stored = insertWorkout(name, dietCode);
    } else {
        const int rows =
            Db::run(QStringLiteral("UPDATE SET_EX_PARENT SET ExName = CAST(? AS TEXT), DietCode = ? WHERE ID = ?"),
                    {Db::textToStore(name), dietCode, code})
                .numRowsAffected();
        // Zero rows means the workout is gone; the throw comes before any buffered line is written
        // back.
        if (rows == 0) throw AppError(kNoRow, QStringLiteral("The set workout is no longer stored"));
    }
    // The first list is empty for a new workout and holds its code otherwise; the lines are
    // written under stored, the code the insert or update settled on.
    buffer().writeBack(code == 0 ? QVariantList{} : QVariantList{code}, {stored}, QStringLiteral("ID = ?"), {stored});
    transaction.commit();
    return stored;
}

void deleteWorkout(qint32 code)
{
    Db::Transaction transaction;
    // The lines are removed before the parent row, and both deletes fall under the one commit.
    Db::run(QStringLiteral("DELETE FROM SET_EX_CHILD WHERE ID = ?"), {code});
    Db::run(QStringLiteral("DELETE FROM SET_EX_PARENT WHERE ID = ?"), {code});
    transaction.commit();
}

BufferTable& buffer()
{
    // The table is built once, on the first call, so every buffer function shares this single
    // definition; ExCode and TimeAm are the columns copied to and from SET_EX_CHILD under the ID
    // key.
    static BufferTable table([] {
        BufferTable::Definition def;
        def.table = QStringLiteral("SETEMP");
        def.columns =
            QStringLiteral("ID INTEGER, EntryCode INTEGER PRIMARY KEY AUTOINCREMENT, ExCode INTEGER, TimeAm REAL");
        def.childTable = QStringLiteral("SET_EX_CHILD");
        def.parentKey = {QStringLiteral("ID")};
        def.copied = {QStringLiteral("ExCode"), QStringLiteral("TimeAm")};
        return def;
    }());
    return table;
}

void CreateTempTable() { buffer().recreate(); }

void DropTempTable() { buffer().drop(); }

void DeleteFromTempTable() { buffer().empty(); }

void PrepareTempTable(qint32 workout)
{
    // Loaded lines keep their EntryCode, so updateLine and deleteLine address them by the same key
    // they have in SET_EX_CHILD.
    buffer().load(QStringLiteral("INSERT INTO SETEMP (ID, EntryCode, ExCode, TimeAm) SELECT ID, EntryCode, ExCode, "
                                 "TimeAm FROM SET_EX_CHILD WHERE ID = ? ORDER BY EntryCode"),
                  {workout});
}

qint32 addLine(qint32 workout, qint32 exercise, double minutes)
{
    QSqlQuery query = Db::run(QStringLiteral("INSERT INTO SETEMP (ID, ExCode, TimeAm) VALUES (?, ?, ?)"),
                              {workout, exercise, minutes});
    // The answer is the new line's EntryCode, the key that updateLine and deleteLine take.
    return query.lastInsertId().toInt();
}

void updateLine(qint32 entryCode, double minutes)
{
    const int rows = Db::run(QStringLiteral("UPDATE SETEMP SET TimeAm = ? WHERE EntryCode = ?"), {minutes, entryCode})
                         .numRowsAffected();
    // Unlike deleteLine, an update that matches no line throws.
    if (rows == 0) throw AppError(kNoRow, QStringLiteral("The line is no longer in the set workout"));
}

void deleteLine(qint32 workout, qint32 entryCode)
{
    Db::run(QStringLiteral("DELETE FROM SETEMP WHERE ID = ? AND EntryCode = ?"), {workout, entryCode});
}

float editorWeightKg()
{
    float weight = 0;
    GetCurrentWeight(weight);
    // Only a measured weight above 0 counts; otherwise the diet's starting weight.
    if (!(weight > 0)) weight = G().gStartingWeight;
    // Pounds become kilograms by dividing by 2.2, held as a single: 154 lb gives 70 kg.
    if (G().gMeasurementSys == QLatin1String("P")) weight = Numbers::toSingle(weight / 2.2);
    return weight;
}

const QStringList& gridColumns()
{
    // The order matches the SELECT columns in gridRows.
    static const QStringList columns = {QStringLiteral("ExCode"), QStringLiteral("Name"), QStringLiteral("Duration"),
                                        QStringLiteral("Calories"), QStringLiteral("EntryCode")};
    return columns;
}

QList<QVariantList> gridRows(qint32 workout, double weightKg)
{
    // A line's calories are METS x kg x minutes / 60, so 8 METS, 70 kg and 30 minutes give 280.
    // The inner join drops lines whose exercise is not in EX_DICTIONARY.
    QSqlQuery query =
        Db::run(QStringLiteral("SELECT S.ExCode, CAST(E.Ex_Desc AS BLOB), S.TimeAm, E.METS * ? * S.TimeAm / 60.0, "
                               "S.EntryCode FROM SETEMP S INNER JOIN EX_DICTIONARY E "
                               "ON S.ExCode = E.Exercise_Cd WHERE S.ID = ? ORDER BY S.EntryCode"),
                {weightKg, workout});
    QList<QVariantList> rows = Db::rows(query);
    // Column 1, the name read as BLOB, is turned into display text.
    Db::shownTexts(rows, {1});
    return rows;
}

double totalCalories(qint32 workout, double weightKg)
{
    // TOTAL answers 0.0 rather than Null when no line matches, so an empty workout totals 0.
    return Db::scalar(QStringLiteral("SELECT TOTAL(E.METS * ? * S.TimeAm / 60.0) FROM SETEMP S "
                                     "INNER JOIN EX_DICTIONARY E ON S.ExCode = E.Exercise_Cd WHERE S.ID = ?"),
                      {weightKg, workout})
        .toDouble();
}

}  // namespace SetWorkouts
