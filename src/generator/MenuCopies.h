#pragma once
// Handing the generated menu on: into the meal journal of a day, or as a new set meal. Each copy is
// one transaction, so a failure leaves neither a half-copied day nor a set meal without its lines.
// Every failure throws AppError.

#include <QDate>
#include <QString>

namespace MenuCopies {

// Meal codes of the journal and the set meals: "BT" -> "B", "LH" -> "L", "SR" -> "S", else "K".
QString journalMealCode(const QString& generatorCode);

// Copies every menu line into the diet's day as 100-gram entries (grams / 100 of them), with the
// entry's calories (whole, halves to even) and tracked nutrients. With `overwrite` a stored day is
// replaced; without it the entries join the day (the day row is made when missing).
void copyToJournal(qint32 diet, const QDate& day, bool overwrite);

// Saves the menu as a new set meal of the diet; answers its ID.
qint64 copyToSetMeal(const QString& name, qint32 diet);

// The dialogs (in the windows library).
void openJournalCopy();
void openSetMealCopy();

}  // namespace MenuCopies
