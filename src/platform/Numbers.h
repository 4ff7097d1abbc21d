#pragma once
// The program's number rules in one place: rounding to whole numbers (halves to even, overflow is an
// error), display masks such as "#####0.00", and reading typed numbers in the user's locale. A number
// that is 0 as a single (1e-320) is read as 0, so it is not positive.

#include <QString>
#include <optional>

namespace Numbers {

double roundHalfEven(double value);
qint16 toInt16(double value);  // throws AppError(Overflow)
qint32 toInt32(double value);  // throws AppError(Overflow)
// The same roundings, answering none where toInt16 and toInt32 throw.
std::optional<qint16> wholeInt16(double value);
std::optional<qint32> wholeInt32(double value);
inline float toSingle(double value) { return static_cast<float>(value); }
// True when the value is finite and within the range of a single-precision number.
bool fitsSingle(double value);
// The value as a single; beyond that range (or not finite) an overflow error.
float toSingleChecked(double value);

QString format(double value, const QString& mask);
// The short text form of a single-precision value: up to seven significant digits, with the
// user's decimal separator.
QString singleText(float value);

// A single as the program writes it into the file and into SQL: its decimal with at most seven
// significant digits and no trailing zeros, as a double. 63.8f gives 63.8, where widening gives
// 63.7999992370605, and a third gives 0.3333333. Db binds every float so, and every single written
// into a statement goes in this form, so that the file shows what the window showed and a search
// compares the same figures the window works with.
double singleAsDecimal(float value);

std::optional<double> parse(const QString& text);
bool isNumeric(const QString& text);

}  // namespace Numbers
