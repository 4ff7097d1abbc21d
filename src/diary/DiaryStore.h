#pragma once
// The personal diary's storage: one DIARY row per diet and calendar day ("yyyy-MM-dd"), with the
// feeling (1..10) and hunger (1..3) ratings and three optional texts.
//
// The (Diet_Code, TheDate) pair is the table's unique key; a save that would give a diet a second
// entry on a day answers DateTaken and writes nothing, every other failure throws AppError. An entry
// already stored is found again by the diet and day it was read with, so its day can be moved.

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace Diary {

// The columns of entries(), in this order.
const QStringList& columns();
// The diet's entries, oldest first, one list of values per row (Null texts stay Null).
QList<QVariantList> entries(qint32 diet);

// True when the diet has an entry on the day.
bool CheckIfDateExists(qint32 diet, const QDate& day);
// The day after the diet's latest entry, or today (the program's clock) for a diet without entries.
QDate GetNextDate(qint32 diet);

struct Entry {
    qint32 diet = 0;
    QDate day;
    int feeling = 1;                            // Subjective_Eval
    int hunger = 1;                             // Hunger_Scale
    QVariant diaryText, answerWhat, answerHow;  // Null for no text
};
struct StoredKey {
    qint32 diet = 0;
    QDate day;
    bool isValid() const { return day.isValid(); }
};

enum class SaveResult { Saved, DateTaken };
// Inserts the entry (an invalid key) or rewrites the stored entry found by the key.
SaveResult saveEntry(const Entry& entry, const StoredKey& stored);
void deleteEntry(const StoredKey& stored);

}  // namespace Diary
