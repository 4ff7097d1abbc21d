#pragma once
// What the date finder needs to know about its callers, and how it hands the chosen date back.
//
// Every dated journal (meals, exercise, body measurements, diary) opens the same finder with its own
// caller tag. The tag decides which table's dates are listed and how the finder is captioned; the
// chosen date goes to the receiver registered under that tag (the platform's HandOver), so the finder
// knows no journal window.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/HandOver.h"

class DateFinder : public HandOver<DateFinder, void(const QDate& chosen)> {
public:
    struct Source {
        QString tag;    // the caller tag, e.g. "MealJournal"
        QString table;  // the table of the caller's days
        QString title;  // the caption, followed by the diet's name
    };

    // The four callers: "MealJournal", "ExerciseJournal", "frmDiaryHK", "BodyJournal"; none for any
    // other tag (compared whole and case-sensitively).
    static std::optional<Source> sourceFor(const QString& tag);

    // The diet's dates in the caller's table, oldest first. Throws AppError.
    static QList<QDate> dates(const Source& source, qint32 diet);
    // The same days as their stored "yyyy-MM-dd" texts, oldest first (a stored value that is no date
    // left out), for a list that turns only the days it shows into dates. Throws AppError.
    static QStringList dayTexts(const Source& source, qint32 diet);
};
