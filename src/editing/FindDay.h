#pragma once
// The Find command of the dated editors (the meal and exercise journals, the body journal, the diary):
// the date finder picks one of the diet's days and the editor moves to it.

#include <QDate>
#include <QString>

class RecordCursor;

namespace FindDay {

// Opens the date finder under the window's caller tag over the days of `diet` (the current diet while
// it is open); the finder hands its choice back into `chosen`, which starts as `shown`. A day other
// than the one shown that `days` holds (by its TheDate column) becomes current. Throws AppError.
void open(RecordCursor& days, const QString& callerTag, qint32 diet, const QDate& shown, QDate& chosen);

}  // namespace FindDay
