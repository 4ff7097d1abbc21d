/*
 * Saves and deletes a journal day as one parent row plus its entries, each inside one transaction.
 * save moves or inserts the parent row under the new date, then has the BufferTable write the
 * day's entries back under the new key. remove deletes the entries before the day row.
 */
#include "editing/JournalDays.h"

#include "app/CurrentDiet.h"
#include "editing/BufferTable.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Database.h"

namespace JournalDays {

bool save(const QString& parentTable, const BufferTable& buffer, qint32 diet, const QDate& loadedDate,
          const QDate& date, const QString& bufferWhere, const QVariantList& whereValues)
{
    // A missing date throws before the transaction opens.
    if (!date.isValid()) throw AppError(ErrNo::InvalidUseOfNull, QStringLiteral("The day has no date"));
    const QString day = Dates::toText(date);
    Db::Transaction transaction;
    CurrentDiet::requireStored(diet);
    try {
        int moved = 0;
        if (loadedDate.isValid())
            moved =
                Db::run(
                    QStringLiteral("UPDATE %1 SET TheDate = ? WHERE Diet_Code = ? AND TheDate = ?").arg(parentTable),
                    {day, diet, Dates::toText(loadedDate)})
                    .numRowsAffected();
        // Zero rows moved covers both a day with no loaded date and a loaded date with no stored
        // row; in either case a new row is inserted.
        if (moved == 0)
            Db::run(QStringLiteral("INSERT INTO %1 (Diet_Code, TheDate) VALUES (?, ?)").arg(parentTable), {diet, day});
    } catch (const AppError& e) {
        // A unique violation means the diet already has a day on that date: false is returned
        // without calling commit.
        if (e.isUniqueViolation()) return false;
        throw;
    }
    // An empty old key tells writeBack that no entries are stored under an earlier date.
    const QVariantList oldKey = loadedDate.isValid() ? QVariantList{diet, Dates::toText(loadedDate)} : QVariantList{};
    buffer.writeBack(oldKey, {diet, day}, bufferWhere, whereValues);
    transaction.commit();
    return true;
}

void remove(const QString& parentTable, const BufferTable& buffer, qint32 diet, const QDate& date)
{
    const QString day = Dates::toText(date);
    Db::Transaction transaction;
    // Entries go before their day row, so they are never left without a parent.
    Db::run(QStringLiteral("DELETE FROM %1 WHERE Diet_Code = ? AND TheDate = ?").arg(buffer.definition().childTable),
            {diet, day});
    Db::run(QStringLiteral("DELETE FROM %1 WHERE Diet_Code = ? AND TheDate = ?").arg(parentTable), {diet, day});
    transaction.commit();
}

}  // namespace JournalDays
