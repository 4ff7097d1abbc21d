#pragma once
// The three conversions of the conversion tables: ounces and grams, inches and centimetres, cups
// and litres, each by one factor (grams per ounce, centimetres per inch, litres per cup), and the
// check every entry box applies.

#include <QString>

namespace Conversions {

enum class Row { Weight, Height, Volume };

double factor(Row row);
// The unit a typed number is in, by the unit list's item: 0 the U.S. unit, 1 the metric one.
// The result text: " = " and the converted number ("######0.00") with the unit of the result.
QString convert(Row row, int unitItem, double amount);
// The message (with the ",1" of the message dialog) for a typed entry, or empty when it passes:
// numbers from 0 to 100000, read with the user's locale.
QString check(const QString& text);

}  // namespace Conversions
