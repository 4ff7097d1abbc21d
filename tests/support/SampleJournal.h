#pragma once
// A few weeks of a person's real-looking records for the sample diet (331) of the shipped database:
// three or four meals a day of common foods, an exercise most days, a weekly body record with a
// falling weight, a diary entry every day, and one recipe, set meal, set workout and link. For tests
// that look at windows as a person who has used the program for a while sees them.

#include <QDate>

namespace SampleJournal {
// The last day filled; the clock of a test using the journal stands the day after.
const QDate kLastDay(2024, 2, 28);
// Fills `weeks` weeks up to kLastDay (inclusive) for the sample diet.
void fill(int weeks = 4);
}  // namespace SampleJournal
