#pragma once
// The guard in front of every graph: a graph opens only when the current diet has at least two dated
// rows in the table behind it.

#include <QString>

#include "platform/AppError.h"

enum class DatedTable { MealJournal, ExerciseJournal, BodyMeasurements, Diary };

// Counts the current diet's rows of the table; on a failure reports it (procedure EnoughRecords of
// the named window) and answers false, setting `failed` when given: the guard's own message ("There
// must be at least 2 records …") would then say what is not so.
bool EnoughRecords(DatedTable table, const QString& window, ErrorScope::Logging logging = ErrorScope::NoLog,
                   bool* failed = nullptr);
