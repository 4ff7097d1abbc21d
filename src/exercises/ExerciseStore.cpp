/*
 * Reads and writes the exercise dictionary's two tables through bound statements run by Db, with
 * codeOf turning a stored code into a number for the guards on shipped rows. Names and
 * descriptions are read cast to bytes and shown through Db::shownText, and written through
 * Db::textToStore cast to text. saveExercise parses the typed MET value before it chooses between
 * insert and update, and saveGroup picks one of three statements by whether the group is new and
 * whether a picture is given.
 */
#include "exercises/ExerciseStore.h"

#include <QSqlQuery>

#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/Numbers.h"
#include "platform/RecordCursor.h"

namespace ExerciseStore {

namespace {
// A stored code as a number; Null (not stored yet) as none.
std::optional<double> codeOf(const QVariant& code)
{
    // An invalid or Null code answers none, so every guard below returns false for it; any other
    // code goes to Numbers::parse by its text form.
    if (!code.isValid() || code.isNull()) return std::nullopt;
    return Numbers::parse(code.toString());
}

// A Null that carries the QByteArray type, bound wherever a group's picture is written as empty.
QVariant nullBytes() { return QVariant(QMetaType::fromType<QByteArray>()); }
}  // namespace

bool isUnchangeable(const QVariant& exerciseCode)
{
    const auto code = codeOf(exerciseCode);
    // Example: 611 is shipped and refused, 612 passes, and so do 0 and any negative code.
    return code && *code > 0 && *code < kFirstFreeExercise;
}

bool isUndeletable(const QVariant& exerciseCode)
{
    const auto code = codeOf(exerciseCode);
    // Example: 606 cannot be deleted, while 607 to 611 can be, even though isUnchangeable still
    // refuses changes to them.
    return code && *code > 0 && *code < kFirstDeletableExercise;
}

bool isShippedGroup(const QVariant& groupCode)
{
    const auto code = codeOf(groupCode);
    // Unlike the exercise guards, this one has no lower bound, so any number up to 23, zero and
    // negatives included, counts as shipped.
    return code && *code <= kLastShippedGroup;
}

void loadExercises(RecordCursor& cursor, const std::optional<QVariant>& group)
{
    // The name as its bytes, kept byte for byte.
    const QString where = group ? QStringLiteral(" WHERE Ex_GrpCd = ?") : QString();
    // With a group, the WHERE takes it as its one bound value; without one, every row is loaded,
    // ordered by Ex_Desc.
    cursor.loadInKeyOrder({QStringLiteral("EX_DICTIONARY"),
                           QStringLiteral("Exercise_Cd, CAST(Ex_Desc AS BLOB) AS Ex_Desc, Ex_GrpCd, METS, ChooseNum"),
                           QStringLiteral("FROM EX_DICTIONARY") + where, QStringLiteral("Ex_Desc"),
                           group ? QVariantList{*group} : QVariantList()},
                          {QStringLiteral("Ex_Desc")});
}

qint32 insertExercise(const QString& name, const QVariant& group, const QVariant& mets)
{
    QSqlQuery query =
        Db::run(QStringLiteral("INSERT INTO EX_DICTIONARY (Ex_Desc, Ex_GrpCd, METS) VALUES (CAST(? AS TEXT), ?, ?)"),
                {Db::textToStore(name), group, mets});
    const QVariant code = query.lastInsertId();
    // A missing insert id is raised as a database error rather than answered as code 0.
    if (!code.isValid()) throw AppError(ErrNo::Database, QStringLiteral("The new exercise was given no code"));
    return code.toInt();
}

void updateExercise(qint32 code, const QString& name, const QVariant& group, const QVariant& mets)
{
    Db::run(QStringLiteral(
                "UPDATE EX_DICTIONARY SET Ex_Desc = CAST(? AS TEXT), Ex_GrpCd = ?, METS = ? WHERE Exercise_Cd = ?"),
            {Db::textToStore(name), group, mets, code});
}

ExerciseSaved saveExercise(const ExerciseSave& save)
{
    // The MET text is parsed before any statement runs, so a value that is not a number throws
    // with nothing written.
    const std::optional<double> mets = Numbers::parse(save.metsText);
    if (!mets) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
    // A Null code means the exercise is not stored yet, so it is inserted and the answer carries
    // the table's new code.
    if (save.code.isNull()) return {insertExercise(save.name, save.group, *mets), *mets};
    const qint32 code = save.code.toInt();
    updateExercise(code, save.name, save.group, *mets);
    return {code, *mets};
}

void deleteExercise(qint32 code) { Db::run(QStringLiteral("DELETE FROM EX_DICTIONARY WHERE Exercise_Cd = ?"), {code}); }

QList<Group> groups(const std::optional<QVariant>& only)
{
    const QString where = only ? QStringLiteral(" WHERE Exercise_GrpCd = ?") : QString();
    // The description is read through Db::lineAsBytes, while the ordering uses the stored column
    // itself.
    QSqlQuery query =
        Db::run(QStringLiteral("SELECT Exercise_GrpCd, ") + Db::lineAsBytes(QStringLiteral("Exercise_GroupDesc")) +
                    QStringLiteral(" FROM EX_GROUP") + where + QStringLiteral(" ORDER BY Exercise_GroupDesc"),
                only ? QVariantList{*only} : QVariantList());
    QList<Group> list;
    while (Db::next(query)) list.append({query.value(0), Db::shownText(query.value(1))});
    return list;
}

std::optional<Exercise> findExercise(qint32 code)
{
    QSqlQuery query = Db::run(
        QStringLiteral("SELECT Exercise_Cd, CAST(Ex_Desc AS BLOB), METS FROM EX_DICTIONARY WHERE Exercise_Cd = ?"),
        {code});
    if (!Db::next(query)) return std::nullopt;
    return Exercise{query.value(0).toInt(), Db::shownText(query.value(1)), query.value(2)};
}

BoundQuery otherGroupPictureQuery()
{
    // Several groups may carry the description Other; the one with the lowest code is read.
    return {
        QStringLiteral("SELECT Ex_Picture FROM EX_GROUP WHERE Exercise_GroupDesc = ? ORDER BY Exercise_GrpCd LIMIT 1"),
        {kOtherGroup}};
}

BoundQuery groupPictureQuery(const QVariant& code)
{
    return {QStringLiteral("SELECT Ex_Picture FROM EX_GROUP WHERE Exercise_GrpCd = ?"), {code}};
}

void loadGroupRows(RecordCursor& cursor)
{
    // length(Ex_Picture) stands in for the picture so no bytes are read; it is Null where the
    // picture is Null.
    cursor.loadInKeyOrder({QStringLiteral("EX_GROUP"),
                           QStringLiteral("Exercise_GrpCd, CAST(Exercise_GroupDesc AS BLOB) AS Description, "
                                          "length(Ex_Picture) AS Ex_Picture"),
                           QStringLiteral("FROM EX_GROUP"),
                           QStringLiteral("Exercise_GroupDesc"),
                           {}},
                          {QStringLiteral("Description")});
}

qint32 highestGroupCode()
{
    const QVariant highest = Db::scalar(QStringLiteral("SELECT MAX(Exercise_GrpCd) FROM EX_GROUP"));
    // MAX over no rows gives Null, which is answered as 0.
    if (!highest.isValid() || highest.isNull()) return 0;
    return Numbers::toInt32(highest.toDouble());
}

void saveGroup(bool isNew, qint32 code, const QString& description, const QVariant& picture)
{
    const bool pictureGiven = picture.isValid();
    // An invalid picture (keep the stored one) passes unchanged; only a Null is swapped for the
    // typed Null bytes.
    const QVariant bytes = picture.isNull() ? nullBytes() : picture;
    // A new group stores the picture only when one is given, and typed Null bytes otherwise.
    if (isNew) {
        Db::run(
            QStringLiteral(
                "INSERT INTO EX_GROUP (Exercise_GrpCd, Exercise_GroupDesc, Ex_Picture) VALUES (?, CAST(? AS TEXT), ?)"),
            {code, Db::textToStore(description), pictureGiven ? bytes : nullBytes()});
    } else if (pictureGiven) {
        Db::run(
            QStringLiteral(
                "UPDATE EX_GROUP SET Exercise_GroupDesc = CAST(? AS TEXT), Ex_Picture = ? WHERE Exercise_GrpCd = ?"),
            {Db::textToStore(description), bytes, code});
    } else {
        Db::run(QStringLiteral("UPDATE EX_GROUP SET Exercise_GroupDesc = CAST(? AS TEXT) WHERE Exercise_GrpCd = ?"),
                {Db::textToStore(description), code});
    }
}

}  // namespace ExerciseStore
