/*
 * Deletes a food or exercise group from the database, either by moving its members to another
 * group first or by deleting the members with it. Exercise group codes are turned into 32-bit
 * numbers before they are bound, while food codes are bound as the text given. Each write runs
 * inside one Db::Transaction and calls commit only after every statement has run. The check for
 * shipped members runs in the same transaction as the deletes it guards.
 */
#include "editing/GroupDelete.h"

#include <QSqlQuery>

#include "app/ShippedRows.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/Numbers.h"

namespace GroupDelete {

qint32 codeNumber(const QVariant& code)
{
    // Trimming first lets a padded code such as " 12 " read as 12; text that is not a whole
    // number, or a Null value, throws TypeMismatch.
    bool ok = false;
    const QString text = code.toString().trimmed();
    const qint64 number = text.toLongLong(&ok);
    if (!ok || code.isNull()) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
    return Numbers::toInt32(double(number));
}

namespace {
// Exercise group codes are numbers; food group codes are the stored text.
QVariant key(Kind kind, const QString& code)
{
    // Any code that is not a whole number makes codeNumber throw here, before any statement runs.
    if (kind == Kind::Food) return code;
    return codeNumber(code);
}
}  // namespace

QList<Group> otherGroups(Kind kind, const QString& code)
{
    const bool food = kind == Kind::Food;
    // The queried group is left out with "<>", so a picker built from this list cannot offer the
    // group being deleted as its own target.
    const QString from = food ? QStringLiteral(" FROM FD_GROUP WHERE FdGrp_Cd <> ?")
                              : QStringLiteral(" FROM EX_GROUP WHERE Exercise_GrpCd <> ?");
    const QString codeColumn = food ? QStringLiteral("FdGrp_Cd") : QStringLiteral("Exercise_GrpCd");
    const QString name = food ? QStringLiteral("FdGrp_Desc") : QStringLiteral("Exercise_GroupDesc");
    // The statement reads the code, then the description, sorted by description; rows are read by
    // position, 0 and 1, in that order.
    QSqlQuery query = Db::run(QStringLiteral("SELECT ") + codeColumn + QStringLiteral(", ") + Db::lineAsBytes(name) +
                                  from + QStringLiteral(" ORDER BY ") + name,
                              {key(kind, code)});
    QList<Group> groups;
    while (Db::next(query)) groups.append({query.value(0).toString(), Db::shownText(query.value(1))});
    return groups;
}

void transfer(Kind kind, const QString& code, const QString& target)
{
    // A blank or whitespace-only target, or a target equal to the deleted code as text, is refused
    // before the transaction opens.
    if (target.trimmed().isEmpty() || target == code)
        throw AppError(ErrNo::InvalidUseOfNull, QStringLiteral("No group to transfer to"));
    Db::Transaction transaction;
    if (kind == Kind::Food) {
        // The members are moved before the group row is deleted, so no member is left pointing at
        // a code that no longer exists.
        Db::run(QStringLiteral("UPDATE ABBREV SET FdGrp_Cd = ? WHERE FdGrp_Cd = ?"), {target, code});
        Db::run(QStringLiteral("DELETE FROM FD_GROUP WHERE FdGrp_Cd = ?"), {code});
    } else {
        Db::run(QStringLiteral("UPDATE EX_DICTIONARY SET Ex_GrpCd = ? WHERE Ex_GrpCd = ?"),
                {key(kind, target), key(kind, code)});
        Db::run(QStringLiteral("DELETE FROM EX_GROUP WHERE Exercise_GrpCd = ?"), {key(kind, code)});
    }
    // Commit is reached only when the update and the delete both ran without throwing.
    transaction.commit();
}

bool holdsShippedMembers(Kind kind, const QString& code)
{
    // Only members whose numbers lie between 1 and the last shipped number count, so groups
    // holding only rows added later report false.
    const QVariant count =
        kind == Kind::Food
            ? Db::scalar(QStringLiteral("SELECT COUNT(*) FROM ABBREV WHERE FdGrp_Cd = ? AND NDB_No BETWEEN 1 AND ?"),
                         {code, ShippedRows::kLastFood})
            : Db::scalar(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY WHERE Ex_GrpCd = ? "
                                        "AND Exercise_Cd BETWEEN 1 AND ?"),
                         {key(kind, code), ShippedRows::kLastExercise});
    // A missing or non-numeric count converts to 0 and reads as no shipped members.
    return count.toInt() > 0;
}

void deleteWithMembers(Kind kind, const QString& code)
{
    Db::Transaction transaction;
    // Checking inside the transaction keeps the check and the deletes it allows in a single unit
    // of work.
    if (holdsShippedMembers(kind, code))
        throw AppError(ErrNo::Database, QStringLiteral("The group holds shipped rows"));
    if (kind == Kind::Food) {
        // WEIGHT and PYRAMID_DATA are emptied through this subquery before the ABBREV rows go,
        // because once the foods are deleted the subquery would find no members.
        const QString members = QStringLiteral("(SELECT NDB_No FROM ABBREV WHERE FdGrp_Cd = ?)");
        Db::run(QStringLiteral("DELETE FROM WEIGHT WHERE NDB_No IN ") + members, {code});
        Db::run(QStringLiteral("DELETE FROM PYRAMID_DATA WHERE NDB_No IN ") + members, {code});
        Db::run(QStringLiteral("DELETE FROM ABBREV WHERE FdGrp_Cd = ?"), {code});
        Db::run(QStringLiteral("DELETE FROM FD_GROUP WHERE FdGrp_Cd = ?"), {code});
    } else {
        Db::run(QStringLiteral("DELETE FROM EX_DICTIONARY WHERE Ex_GrpCd = ?"), {key(kind, code)});
        Db::run(QStringLiteral("DELETE FROM EX_GROUP WHERE Exercise_GrpCd = ?"), {key(kind, code)});
    }
    transaction.commit();
}

}  // namespace GroupDelete
