#pragma once
// The days of a journal: a parent table of day rows keyed by (Diet_Code, TheDate), whose entries a
// BufferTable buffers while the day is edited. The meal and exercise journals save and delete their
// days the same way.

#include <QDate>
#include <QString>
#include <QVariantList>

class BufferTable;

namespace JournalDays {

// In one transaction, under a diet DIETS still holds: the day row is moved from `loadedDate` to
// `date` (added when `loadedDate` is invalid or has no row), then the entries stored under
// `loadedDate` are replaced by the buffer rows that `bufferWhere` selects, dated `date`. False, with
// nothing written, when the diet already has a day on `date`; any other failure throws with nothing
// written.
bool save(const QString& parentTable, const BufferTable& buffer, qint32 diet, const QDate& loadedDate,
          const QDate& date, const QString& bufferWhere, const QVariantList& whereValues);
// Deletes the day row and its entries in one transaction.
void remove(const QString& parentTable, const BufferTable& buffer, qint32 diet, const QDate& date);

}  // namespace JournalDays
