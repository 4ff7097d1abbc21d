#pragma once
// Conversions of stored values to the types the program computes with. A Null that must become a
// number, text or date is an error ("Invalid use of Null"), as is text that is not a number; the
// caller's error scope reports it.

#include <QDate>
#include <QString>
#include <QVariant>

namespace Values {
QString text(const QVariant& value);
float single(const QVariant& value);
double number(const QVariant& value);
qint16 int16(const QVariant& value);
qint32 int32(const QVariant& value);
bool boolean(const QVariant& value);  // any non-zero number is true
QDate date(const QVariant& value);
}  // namespace Values
