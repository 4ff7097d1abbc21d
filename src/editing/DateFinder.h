#pragma once
// What the date finder needs to know about its callers, and how it hands the chosen date back.
//
// Every dated journal (meals, exercise, body measurements, diary) opens the same finder with its own
// caller tag. The tag decides which table's dates are listed and how the finder is captioned; the
// chosen date goes back to whichever receiver registered itself under that tag, so the finder knows
// no journal window. A receiver registers with the object that owns it and is forgotten when that
// object is destroyed.

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace DateFinder {

struct Source {
    QString tag;    // the caller tag, e.g. "MealJournal"
    QString table;  // the table of the caller's days
    QString title;  // the caption, followed by the diet's name
};

// The four callers: "MealJournal", "ExerciseJournal", "frmDiaryHK", "BodyJournal"; none for any
// other tag (compared whole and case-sensitively).
std::optional<Source> sourceFor(const QString& tag);

// The diet's dates in the caller's table, oldest first. Throws AppError.
QList<QDate> dates(const Source& source, qint32 diet);
// The same days as their stored "yyyy-MM-dd" texts, oldest first (a stored value that is no date
// left out), for a list that turns only the days it shows into dates. Throws AppError.
QStringList dayTexts(const Source& source, qint32 diet);

using Receiver = std::function<void(const QDate& chosen)>;
// Registers the receiver of a tag (replacing an earlier one) for as long as `owner` lives.
void registerReceiver(const QString& tag, QObject* owner, Receiver receiver);
// Hands the date to the tag's receiver; false when none is registered.
bool handBack(const QString& tag, const QDate& chosen);

}  // namespace DateFinder
