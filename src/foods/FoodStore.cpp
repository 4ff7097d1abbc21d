/*
 * Works on the ABBREV, WEIGHT and PYRAMID_DATA tables for the food windows. Every column name a
 * caller passes is mapped to its stored spelling, through writableColumn or
 * NutrientColumns::canonical, before it is put into SQL text; an unknown name throws. loadFoods
 * gives the cursor only the ordered food numbers plus a fetch function that reads full rows for a
 * batch of numbers. Each write that touches more than one table runs inside one Db::Transaction
 * that is committed only after every statement has run.
 */
#include "foods/FoodStore.h"

#include <QSqlQuery>

#include "app/NutrientColumns.h"
#include "foods/PortionBuffer.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/Numbers.h"
#include "platform/RecordCursor.h"

namespace FoodStore {

namespace {
const QString kShrtDesc = QStringLiteral("Shrt_Desc");
const QString kFdGrpCd = QStringLiteral("FdGrp_Cd");

AppError noSuchColumn(const QString& name)
{
    return AppError(ErrNo::Database, QStringLiteral("No nutrient column is named \"%1\"").arg(name));
}

// The columns of a food that the food windows may write, in their stored spelling; anything else
// is refused before it reaches SQL text.
QString writableColumn(const QString& name)
{
    if (name.compare(kShrtDesc, Qt::CaseInsensitive) == 0) return kShrtDesc;
    if (name.compare(kFdGrpCd, Qt::CaseInsensitive) == 0) return kFdGrpCd;
    const QString column = NutrientColumns::canonical(name);
    if (column.isEmpty()) throw noSuchColumn(name);
    return column;
}

// Truncates toward zero, so "12.7" gives 12; invalid, Null or non-numeric input leaves ok false
// and gives 0.
qint32 wholeNumber(const QVariant& value, bool* ok)
{
    *ok = false;
    if (!value.isValid() || value.isNull()) return 0;
    const double number = value.toDouble(ok);
    return *ok ? qint32(number) : 0;
}
}  // namespace

bool isOriginalFood(const QVariant& ndbNo)
{
    bool ok = false;
    const qint32 code = wholeNumber(ndbNo, &ok);
    // Since the code is a whole number, "below kLastShippedFood + 1" means "at most the last
    // shipped food".
    return ok && code > 0 && code < kLastShippedFood + 1;
}

bool isGroupLocked(const QVariant& ndbNo)
{
    bool ok = false;
    const qint32 code = wholeNumber(ndbNo, &ok);
    return ok && code > 0 && code < kLastShippedFood + 2;
}

bool isShippedPortion(int position, const QVariant& portions)
{
    bool ok = false;
    const qint32 shipped = wholeNumber(portions, &ok);
    // With portions 3, positions 1 to 3 are shipped and 4 is not; a Null count leaves ok false,
    // and 0 makes every position fail.
    return ok && position >= 1 && position <= shipped;
}

void loadFoods(RecordCursor& cursor, const QStringList& tracked, const QString& group)
{
    QStringList columns = {QStringLiteral("NDB_No"), kShrtDesc, kFdGrpCd, QStringLiteral("Energ_Kcal")};
    for (const QString& code : tracked) {
        const QString column = NutrientColumns::canonical(code);
        // Tracked codes are checked before any SQL runs, so a bad code throws before the cursor is
        // touched.
        if (column.isEmpty()) throw noSuchColumn(code);
        columns << column;
    }
    columns << QStringLiteral("Portions");
    // Only the foods' numbers are read here, in the index's name order; the cursor reads the row of
    // the food it stands on when it is shown.
    QString sql = QStringLiteral("SELECT NDB_No FROM ABBREV");
    QVariantList values;
    // Only a null QString means "every group"; an empty but non-null string still filters on
    // FdGrp_Cd = ''.
    if (!group.isNull()) {
        sql += QStringLiteral(" WHERE FdGrp_Cd = ?");
        values << group;
    }
    // NDB_No breaks ties between equal names, so foods with the same description always come in
    // the same order.
    sql += QStringLiteral(" ORDER BY Shrt_Desc, NDB_No");
    RecordCursor::KeyedRows rows;
    rows.columns = columns;
    // Key column 0 is NDB_No, the first entry of columns.
    rows.keyColumn = 0;
    rows.keys = RecordCursor::integerKeys(sql, values);
    // The name as its bytes, kept byte for byte.
    QStringList read = columns;
    // Only the fetch reads the name as a blob; the column list given to the cursor keeps the plain
    // name Shrt_Desc.
    read[1] = QStringLiteral("CAST(Shrt_Desc AS BLOB)");
    // The SELECT prefix is built once and captured; each call only appends one "?" per key and the
    // closing parenthesis.
    rows.fetch = [select = QStringLiteral("SELECT ") + read.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM ABBREV WHERE NDB_No IN (")](const QVariantList& keys) {
        QStringList marks;
        for (qsizetype i = 0; i < keys.size(); ++i) marks << QStringLiteral("?");
        QSqlQuery query = Db::run(select + marks.join(QLatin1Char(',')) + QLatin1Char(')'), keys);
        QList<QVariantList> found = Db::rows(query);
        // Turns column 1 (the name bytes) back into text.
        Db::textsFromBytes(found, {1});
        return found;
    };
    cursor.setKeyedRows(std::move(rows));
}

QList<FoodGroup> foodGroups(const QString& group)
{
    // A null group reads every group; an empty but non-null one filters on it.
    const QString where = group.isNull() ? QString() : QStringLiteral(" WHERE FdGrp_Cd = ?");
    const QVariantList values = group.isNull() ? QVariantList() : QVariantList{group};
    QSqlQuery query = Db::run(QStringLiteral("SELECT FdGrp_Cd, ") + Db::lineAsBytes(QStringLiteral("FdGrp_Desc")) +
                                  QStringLiteral(" FROM FD_GROUP") + where + QStringLiteral(" ORDER BY FdGrp_Desc"),
                              values);
    QList<FoodGroup> groups;
    while (Db::next(query)) groups.append({query.value(0).toString(), Db::shownText(query.value(1))});
    return groups;
}

qint32 insertFood(const QVariantMap& values)
{
    // The name and the group are always the first two columns, even when values lacks them;
    // value() then gives an invalid variant.
    QStringList columns = {kShrtDesc, kFdGrpCd};
    QVariantList bound = {Db::textToStore(values.value(kShrtDesc)), values.value(kFdGrpCd)};
    QVariantMap given;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        // Every key is checked first, so an unknown one throws before the transaction starts.
        const QString column = writableColumn(it.key());
        if (column != kShrtDesc && column != kFdGrpCd) given.insert(column, it.value());
    }
    for (const QString& column : NutrientColumns::all()) {
        columns << column;
        const QVariant value = given.value(column);
        // Every nutrient column gets a value: an absent or Null one is stored as 0.0.
        bound << ((value.isValid() && !value.isNull()) ? value : QVariant(0.0));
    }
    // Only the first placeholder casts to text, because position 0 is always Shrt_Desc.
    QStringList marks = {QStringLiteral("CAST(? AS TEXT)")};
    for (int i = 1; i < columns.size(); ++i) marks << QStringLiteral("?");

    Db::Transaction transaction;
    QSqlQuery insert =
        Db::run(QStringLiteral("INSERT INTO ABBREV (") + columns.join(QStringLiteral(", ")) +
                    QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                bound);
    // lastInsertId gives the number SQL assigned to the new ABBREV row, which is then used as the
    // key of the servings row.
    const qint32 ndbNo = Numbers::toInt32(insert.lastInsertId().toDouble());
    // A servings row left behind by a food of the same number cannot belong to this one.
    Db::run(QStringLiteral("INSERT OR REPLACE INTO PYRAMID_DATA (NDB_No) VALUES (?)"), {ndbNo});
    // This line is reached only when both inserts succeeded.
    transaction.commit();
    return ndbNo;
}

void updateFood(qint32 ndbNo, const QVariantMap& values, const PortionBuffer* portions)
{
    QStringList assignments;
    QVariantList bound;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        // Unknown keys throw before the transaction is opened.
        const QString column = writableColumn(it.key());
        const bool name = column == kShrtDesc;
        assignments << column + (name ? QStringLiteral(" = CAST(? AS TEXT)") : QStringLiteral(" = ?"));
        bound << (name ? Db::textToStore(it.value()) : it.value());
    }
    Db::Transaction transaction;
    // The portions go first, as the food's Save has always done; both stand or fall together.
    if (portions && portions->holds(ndbNo)) PortionBuffer::writeBack(ndbNo);
    // With no column values, only the portions are written, still inside the transaction.
    if (!assignments.isEmpty()) {
        bound << ndbNo;
        Db::run(QStringLiteral("UPDATE ABBREV SET ") + assignments.join(QStringLiteral(", ")) +
                    QStringLiteral(" WHERE NDB_No = ?"),
                bound);
    }
    transaction.commit();
}

void deleteFood(qint32 ndbNo)
{
    Db::Transaction transaction;
    // The portions and the servings row go before the ABBREV row, all inside one transaction.
    Db::run(QStringLiteral("DELETE FROM WEIGHT WHERE NDB_No = ?"), {ndbNo});
    Db::run(QStringLiteral("DELETE FROM PYRAMID_DATA WHERE NDB_No = ?"), {ndbNo});
    Db::run(QStringLiteral("DELETE FROM ABBREV WHERE NDB_No = ?"), {ndbNo});
    transaction.commit();
}

QVariantList nutrientValues(qint32 ndbNo)
{
    QSqlQuery query = Db::run(QStringLiteral("SELECT ") + NutrientColumns::all().join(QStringLiteral(", ")) +
                                  QStringLiteral(" FROM ABBREV WHERE NDB_No = ?"),
                              {ndbNo});
    // Zero rows means the food number does not exist; this reports error 3021.
    if (!Db::next(query)) throw AppError(3021, QStringLiteral("The food %1 is not in the database").arg(ndbNo));
    QVariantList values;
    // Values come back in NutrientColumns::all() order, matching the SELECT list.
    for (int i = 0; i < NutrientColumns::all().size(); ++i) values << query.value(i);
    return values;
}

void writeNutrients(qint32 ndbNo, const QVariantMap& values)
{
    // An empty map runs no statement, since an UPDATE with no assignments would not be valid SQL.
    if (values.isEmpty()) return;
    QStringList assignments;
    QVariantList bound;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        // Only nutrient columns are accepted here; Shrt_Desc or FdGrp_Cd in values throws, unlike
        // in updateFood.
        const QString column = NutrientColumns::canonical(it.key());
        if (column.isEmpty()) throw noSuchColumn(it.key());
        assignments << column + QStringLiteral(" = ?");
        bound << it.value();
    }
    bound << ndbNo;
    Db::run(QStringLiteral("UPDATE ABBREV SET ") + assignments.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE NDB_No = ?"),
            bound);
}

double roundAsShown(double value, const QString& mask)
{
    // Rounds by formatting with the mask and parsing the text back, for example 3.14159 with
    // "#####0.00" gives 3.14; a text that does not parse reports Overflow.
    const auto rounded = Numbers::parse(Numbers::format(value, mask));
    if (!rounded) throw AppError(ErrNo::Overflow, QStringLiteral("Overflow"));
    return *rounded;
}

double roundToCents(double value) { return roundAsShown(value, QStringLiteral("#####0.00")); }

}  // namespace FoodStore
