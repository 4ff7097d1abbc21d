#pragma once
// Copies a set meal, a set workout or the generated menu into one day of the current diet's meal or
// exercise journal, and the generated menu into a new set meal. A copy reads what is stored (never an
// editor's buffer) and is one transaction that replaces the day whole.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace JournalCopy {

enum class Source { SetMeals, SetExercises, Generator };
// "SetMeals", "SetExercises", "Generator"; anything else is the generated menu's meal journal.
Source sourceOf(const QString& parentForm);
bool isExerciseJournal(Source source);

// Whether the diet already has that day in the source's journal.
bool DateExists(Source source, qint32 diet, const QDate& day);

// The body weight the copy counts with, in kilograms: the diet's newest measured weight (else its
// starting weight), turned into kilograms as the exercise entry dialog turns it.
double copyWeightKg();

struct Request {
    Source source = Source::SetMeals;
    qint32 diet = 0;
    QDate day;
    qint32 code = 0;            // the set meal or set workout; unused for the menu
    QStringList nutrientCodes;  // checked ABBREV columns, for the meal journal
    double weightKg = 0;        // for the exercise journal
    bool overwrite = false;
};
// Writes the day and its entries; answers the number of entries written. None, with nothing written,
// when a line cannot be held as the journal's own entry dialog holds an entry: a workout line whose
// calories lie beyond the exercise journal's 16-bit column, a meal line whose calories lie beyond the
// meal journal's 16-bit column (journalCalories) or whose amount, grams or nutrients lie
// beyond single precision.
std::optional<int> CopyToJournal(const Request& request);

// The generated menu as a new set meal of the diet, named as typed; answers its code.
qint32 CopyToMeals(const QString& name, qint32 diet);

// Calories of a stored meal entry: nearest whole number, halves to even; throws beyond 32 bits.
qint32 wholeCalories(double kilocalories);

}  // namespace JournalCopy
