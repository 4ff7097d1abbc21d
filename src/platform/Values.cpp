/*
 * Converts stored QVariant values into text, numbers, booleans and dates, and throws AppError for
 * an invalid or null value, for text no parse reads as a number, for a non-finite number and for
 * an invalid date. Every numeric form goes through number() first, so the narrower types get its
 * null, mismatch and overflow checks before Numbers narrows the double.
 */
#include "platform/Values.h"

#include <cmath>

#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Numbers.h"

namespace {
void requireValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        throw AppError(ErrNo::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
}
}  // namespace

namespace Values {

QString text(const QVariant& value)
{
    requireValue(value);
    return value.toString();
}

double number(const QVariant& value)
{
    requireValue(value);
    bool ok = false;
    // A value QVariant cannot convert directly falls back to Numbers::parse on its text form.
    double result = value.toDouble(&ok);
    if (!ok) {
        const auto parsed = Numbers::parse(value.toString());
        if (!parsed) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
        result = *parsed;
    }
    // Infinity or NaN from either path counts as Overflow.
    if (!std::isfinite(result)) throw AppError(ErrNo::Overflow, QStringLiteral("Overflow"));
    return result;
}

float single(const QVariant& value) { return Numbers::toSingle(number(value)); }
qint16 int16(const QVariant& value) { return Numbers::toInt16(number(value)); }
qint32 int32(const QVariant& value) { return Numbers::toInt32(number(value)); }
bool boolean(const QVariant& value) { return number(value) != 0.0; }

QDate date(const QVariant& value)
{
    requireValue(value);
    const QDate result = Dates::fromValue(value);
    if (!result.isValid()) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
    return result;
}

}  // namespace Values
