#include "foods/FoodGroupStore.h"

#include <QSqlQuery>

#include "foods/FoodStore.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/Numbers.h"
#include "platform/RecordCursor.h"

namespace FoodGroupStore {

qint32 codeNumber(const QVariant& code)
{
    bool ok = false;
    const QString text = code.toString().trimmed();
    const qint64 number = text.toLongLong(&ok);
    if (!ok || code.isNull()) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
    return Numbers::toInt32(double(number));
}

bool isOriginalGroup(const QVariant& code) { return codeNumber(code) <= kLastOriginalGroup; }

qint32 highestCode()
{
    const QVariant highest = Db::scalar(QStringLiteral("SELECT MAX(CAST(FdGrp_Cd AS INTEGER)) FROM FD_GROUP"));
    if (!highest.isValid() || highest.isNull())
        throw AppError(ErrNo::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    return Numbers::toInt32(highest.toDouble());
}

void loadGroups(RecordCursor& cursor)
{
    cursor.load(
        QStringLiteral("SELECT FdGrp_Cd, FdGrp_Desc AS Description, Fd_Picture AS Fd_picture FROM FD_GROUP "
                       "ORDER BY FdGrp_Desc"));
}

void saveGroup(bool isNew, const QString& code, const QString& description, const QVariant& picture)
{
    const bool pictureGiven = picture.isValid();
    const QVariant bytes = picture.isNull() ? QVariant(QMetaType::fromType<QByteArray>()) : picture;
    if (isNew) {
        Db::run(QStringLiteral("INSERT INTO FD_GROUP (FdGrp_Cd, FdGrp_Desc, Fd_Picture) VALUES (?, ?, ?)"),
                {code, description, pictureGiven ? bytes : QVariant(QMetaType::fromType<QByteArray>())});
    } else if (pictureGiven) {
        Db::run(QStringLiteral("UPDATE FD_GROUP SET FdGrp_Desc = ?, Fd_Picture = ? WHERE FdGrp_Cd = ?"),
                {description, bytes, code});
    } else {
        Db::run(QStringLiteral("UPDATE FD_GROUP SET FdGrp_Desc = ? WHERE FdGrp_Cd = ?"), {description, code});
    }
}

}  // namespace FoodGroupStore

namespace GroupDelete {

namespace {
// Exercise group codes are numbers; food group codes are the stored text.
QVariant key(Kind kind, const QString& code)
{
    if (kind == Kind::Food) return code;
    return FoodGroupStore::codeNumber(code);
}
}  // namespace

QList<Group> otherGroups(Kind kind, const QString& code)
{
    const QString sql = kind == Kind::Food ? QStringLiteral(
                                                 "SELECT FdGrp_Cd, FdGrp_Desc FROM FD_GROUP WHERE FdGrp_Cd <> ? "
                                                 "ORDER BY FdGrp_Desc")
                                           : QStringLiteral(
                                                 "SELECT Exercise_GrpCd, Exercise_GroupDesc FROM EX_GROUP "
                                                 "WHERE Exercise_GrpCd <> ? ORDER BY Exercise_GroupDesc");
    QSqlQuery query = Db::run(sql, {key(kind, code)});
    QList<Group> groups;
    while (Db::next(query)) groups.append({query.value(0).toString(), query.value(1).toString()});
    return groups;
}

void transfer(Kind kind, const QString& code, const QString& target)
{
    if (target.trimmed().isEmpty() || target == code)
        throw AppError(ErrNo::InvalidUseOfNull, QStringLiteral("No group to transfer to"));
    Db::Transaction transaction;
    if (kind == Kind::Food) {
        Db::run(QStringLiteral("UPDATE ABBREV SET FdGrp_Cd = ? WHERE FdGrp_Cd = ?"), {target, code});
        Db::run(QStringLiteral("DELETE FROM FD_GROUP WHERE FdGrp_Cd = ?"), {code});
    } else {
        Db::run(QStringLiteral("UPDATE EX_DICTIONARY SET Ex_GrpCd = ? WHERE Ex_GrpCd = ?"),
                {key(kind, target), key(kind, code)});
        Db::run(QStringLiteral("DELETE FROM EX_GROUP WHERE Exercise_GrpCd = ?"), {key(kind, code)});
    }
    transaction.commit();
}

bool holdsShippedMembers(Kind kind, const QString& code)
{
    const QVariant count =
        kind == Kind::Food
            ? Db::scalar(QStringLiteral("SELECT COUNT(*) FROM ABBREV WHERE FdGrp_Cd = ? AND NDB_No BETWEEN 1 AND ?"),
                         {code, FoodStore::kLastShippedFood})
            : Db::scalar(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY WHERE Ex_GrpCd = ? "
                                        "AND Exercise_Cd BETWEEN 1 AND 611"),
                         {key(kind, code)});
    return count.toInt() > 0;
}

void deleteWithMembers(Kind kind, const QString& code)
{
    Db::Transaction transaction;
    if (holdsShippedMembers(kind, code))
        throw AppError(ErrNo::Database, QStringLiteral("The group holds shipped rows"));
    if (kind == Kind::Food) {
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
