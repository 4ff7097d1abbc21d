/*
 * Reads and writes DIARY rows, keyed by diet and day. entries() returns the texts as read from
 * their bytes, and saveEntry writes them back through Db::textToStore with CAST AS TEXT. An update
 * can move a row to a new diet or day, and a clash with another entry's key is answered as
 * DateTaken.
 */
#include "diary/DiaryStore.h"

#include "app/CurrentDiet.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Database.h"

namespace Diary {

namespace {
QVariant textOrNull(const QVariant& value)
{
    // Null and empty both become a null string value, so an empty box is stored as NULL rather
    // than as empty text.
    return value.isNull() || value.toString().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : value;
}
}  // namespace

const QStringList& columns()
{
    // The order matches the values built in saveEntry, whose columns 5 and 6 are looked up here by
    // index.
    static const QStringList names = {QStringLiteral("Diet_Code"),       QStringLiteral("TheDate"),
                                      QStringLiteral("Subjective_Eval"), QStringLiteral("Hunger_Scale"),
                                      QStringLiteral("Diary_Entry"),     QStringLiteral("Answer_What"),
                                      QStringLiteral("Answer_How")};
    return names;
}

QList<QVariantList> entries(qint32 diet)
{
    // The texts are read as their bytes, so that every byte nobody changes is stored again as it was.
    QSqlQuery query =
        Db::run(QStringLiteral("SELECT Diet_Code, TheDate, Subjective_Eval, Hunger_Scale, CAST(Diary_Entry AS BLOB), "
                               "CAST(Answer_What AS BLOB), CAST(Answer_How AS BLOB) FROM DIARY WHERE Diet_Code = ? "
                               "ORDER BY TheDate"),
                {diet});
    QList<QVariantList> rows = Db::rows(query);
    // Positions 4 to 6 are the three blob casts above, turned back into text.
    Db::textsFromBytes(rows, {4, 5, 6});
    return rows;
}

bool CheckIfDateExists(qint32 diet, const QDate& day)
{
    if (!day.isValid()) return false;
    return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM DIARY WHERE Diet_Code = ? AND TheDate = ?"),
                      {diet, Dates::toText(day)})
               .toInt() > 0;
}

QDate GetNextDate(qint32 diet)
{
    const QVariant latest = Db::scalar(QStringLiteral("SELECT MAX(TheDate) FROM DIARY WHERE Diet_Code = ?"), {diet});
    // MAX over no rows gives NULL, so with no entries the next date is today; otherwise it is the
    // day after the latest.
    if (!latest.isValid() || latest.isNull()) return Clock::today();
    const QDate day = Dates::fromValue(latest);
    if (!day.isValid()) throw AppError(ErrNo::TypeMismatch, QStringLiteral("The latest diary entry has no valid date"));
    return day.addDays(1);
}

SaveResult saveEntry(const Entry& entry, const StoredKey& stored)
{
    if (!entry.day.isValid()) throw AppError(ErrNo::InvalidUseOfNull, QStringLiteral("The entry has no date"));
    CurrentDiet::requireStored(entry.diet);
    const QVariantList values = {entry.diet,
                                 Dates::toText(entry.day),
                                 entry.feeling,
                                 entry.hunger,
                                 Db::textToStore(textOrNull(entry.diaryText)),
                                 Db::textToStore(textOrNull(entry.answerWhat)),
                                 Db::textToStore(textOrNull(entry.answerHow))};
    try {
        // An invalid stored key means the entry was never saved, so it is inserted.
        if (!stored.isValid()) {
            Db::run(QStringLiteral("INSERT INTO DIARY (Diet_Code, TheDate, Subjective_Eval, Hunger_Scale, Diary_Entry, "
                                   "Answer_What, Answer_How) VALUES (?, ?, ?, ?, CAST(? AS TEXT), CAST(? AS TEXT), "
                                   "CAST(? AS TEXT))"),
                    values);
            return SaveResult::Saved;
        }
        const QVariantList key = {stored.diet, Dates::toText(stored.day)};
        Db::Transaction transaction;
        // Uses the first five values plus the stored key: the row keeps its answers here but may
        // take a new diet and day.
        const int changed =
            Db::run(
                QStringLiteral("UPDATE DIARY SET Diet_Code = ?, TheDate = ?, Subjective_Eval = ?, Hunger_Scale = ?, "
                               "Diary_Entry = CAST(? AS TEXT) WHERE Diet_Code = ? AND TheDate = ?"),
                values.mid(0, 5) + key)
                .numRowsAffected();
        // Zero rows means the stored row is gone, and the transaction is left uncommitted.
        if (changed != 1)
            throw AppError(ErrNo::Database,
                           QStringLiteral("The diary entry of %1 is no longer stored").arg(Dates::toText(stored.day)));
        // An answer is written only when it changed: one an earlier version stored longer than the
        // column now takes is kept as it is while the rest of the day is saved.
        for (const int column : {5, 6}) {
            const QString name = columns().at(column);
            // Matched by the new diet and day, since the update above may have moved the row. IS
            // NOT also counts NULL against text as a change.
            Db::run(QStringLiteral("UPDATE DIARY SET %1 = CAST(? AS TEXT) WHERE Diet_Code = ? AND TheDate = ? "
                                   "AND %1 IS NOT CAST(? AS TEXT)")
                        .arg(name),
                    {values.at(column), values.at(0), values.at(1), values.at(column)});
        }
        transaction.commit();
        return SaveResult::Saved;
    } catch (const AppError& error) {
        // The only unique key of the table is the diet and day.
        if (error.isUniqueViolation()) return SaveResult::DateTaken;
        throw;
    }
}

void deleteEntry(const StoredKey& stored)
{
    // A key that matches no row deletes nothing and raises no SQL error.
    Db::run(QStringLiteral("DELETE FROM DIARY WHERE Diet_Code = ? AND TheDate = ?"),
            {stored.diet, Dates::toText(stored.day)});
}

}  // namespace Diary
