#pragma once
// "Now" for the whole program, and the calendar-date text form the database stores.
// Tests pin the clock; the program reads the system time.

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QVariant>

namespace Clock {
QDateTime now();
QDate today();
void setFixed(const QDateTime& moment);  // tests only
void reset();
}  // namespace Clock

namespace Dates {
// Calendar dates are stored as "yyyy-MM-dd" text; the year 0000, which QDate lacks, is its year -1.
QString toText(const QDate& date);
// A date as the user reads it, in the locale's words: the year -1 shown as the 0000 it is stored as.
QString shown(const QDate& date, const QString& format, const QLocale& locale = QLocale());
QString shown(const QDate& date, QLocale::FormatType format);
// Reads a stored date (the "yyyy-MM-dd" form, with or without a time, or a QDate); invalid when the
// value is Null or not a date.
QDate fromValue(const QVariant& value);
// Days from a calendar date to a moment, with the time of day as a fraction.
double daysUntil(const QDate& date, const QDateTime& from);
}  // namespace Dates
