/*
 * Converts one amount between a U.S. and a metric unit by multiplying or dividing by the row's
 * factor.
 */
#include "diary/Conversions.h"

#include "platform/Numbers.h"

namespace Conversions {

double factor(Row row)
{
    switch (row) {
        case Row::Weight:
            return 28.35;
        case Row::Height:
            return 2.54;
        case Row::Volume:
            return 0.23;
    }
    return 1;
}

QString convert(Row row, int unitItem, double amount)
{
    // Indexed by Row and by direction: item 0 multiplies and names the metric unit, item 1 divides
    // and names the U.S. one. For example, Height with item 0 and 10 gives 10 × 2.54, shown as
    // 25.40 Centimeters.
    static const char* const units[3][2] = {{" Grams", " Ounces"}, {" Centimeters", " Inches"}, {" Liters", " Cups"}};
    const bool fromUs = unitItem == 0;
    const double result = fromUs ? amount * factor(row) : amount / factor(row);
    return QStringLiteral(" = ") + Numbers::format(result, QStringLiteral("######0.00")) +
           QString::fromLatin1(units[int(row)][fromUs ? 0 : 1]);
}

QString check(const QString& text)
{
    const std::optional<double> number = Numbers::parse(text);
    // The bounds are inclusive, so 0 and 100000 both pass.
    if (!number) return QStringLiteral("Entry must be numeric.,1");
    if (*number < 0) return QStringLiteral("Entry must be positive.,1");
    if (*number > 100000) return QStringLiteral("Entry must be less than 100,000.,1");
    return QString();
}

}  // namespace Conversions
