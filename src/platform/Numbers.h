#pragma once
// The program's number rules in one place.
//
// - Whole numbers: halves go to the even neighbour (12.5 -> 12, 13.5 -> 14); a result outside the
//   target type is an overflow error.
// - Shown numbers use masks such as "#####0.00", "##000" or "###.00": "0" is a digit always written,
//   "#" a digit written only when significant (0.45 with "###.00" gives ".45"); the shown value is
//   rounded half away from zero on its decimal digits, and the decimal separator is the user's.
// - Typed numbers are read with the user's locale (the C form is accepted too); empty text is not a
//   number, and neither is anything that is not finite. A number that is 0 as a single (1e-320) is
//   read as 0: it is not positive.

#include <QString>
#include <optional>

namespace Numbers {

double roundHalfEven(double value);
qint16 toInt16(double value);  // throws AppError(Overflow)
qint32 toInt32(double value);  // throws AppError(Overflow)
inline float toSingle(double value) { return static_cast<float>(value); }
// True when the value is finite and within the range of a single-precision number.
bool fitsSingle(double value);
// The value as a single; beyond that range (or not finite) an overflow error.
float toSingleChecked(double value);

QString format(double value, const QString& mask);
// The short text form of a single-precision value: up to seven significant digits, with the
// user's decimal separator.
QString singleText(float value);

std::optional<double> parse(const QString& text);
bool isNumeric(const QString& text);

}  // namespace Numbers
