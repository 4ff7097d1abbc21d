/*
 * Turns the ten rows of the advanced filter into their condition strings, reads a string back into
 * its row, and compiles the strings into a bound SQL condition. build() checks the amount box and
 * then each row from the top. It scales every compared value to 100 g, writes it with valueText()
 * and joins the column, operator and value with commonComparison(). restore() and readValue() take
 * a string apart again. compile() matches each string against the fixed forms, accepts only
 * canonical nutrient columns, and turns each value into a "?" bound in order.
 */
#include "foodsearch/AdvancedFilter.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "app/NutrientColumns.h"
#include "platform/AppError.h"
#include "platform/Numbers.h"

namespace AdvancedFilter {

namespace {
// 100 g expressed in ounces.
constexpr double kOuncesPer100Grams = 3.52739619;

// Shared by checkAmount(), checkValue() and build(); like every message here, they end in ",1".
const QString kNumeric = QStringLiteral("Entry must be numeric.,1");
const QString kTooLarge = QStringLiteral("Entry is too large.,1");

// A value as the strings write it: digits, an optional "." part, an optional exponent.
const QRegularExpression& numberPattern()
{
    // Accepts an optional leading minus and only an upper-case "E", so valueText() must upper-case
    // the exponent for its own strings to be read back.
    static const QRegularExpression re(QStringLiteral("^-?(?:\\d+(?:\\.\\d*)?|\\.\\d+)(?:E[+-]?\\d+)?$"));
    return re;
}

// Joins with exactly one blank on each side; restore() relies on that single blank after the
// operator to find where the value starts.
QString commonComparison(const QString& column, const QString& op, const QString& value)
{
    return column + QLatin1Char(' ') + op + QLatin1Char(' ') + value;
}

AppError unreadable(const QString& s)
{
    return AppError(ErrNo::TypeMismatch,
                    QStringLiteral("The advanced filter holds a condition it cannot read: \"%1\"").arg(s));
}

// NutrientColumns::canonical() gives an empty string for a name it does not accept, and that empty
// result is the refusal.
QString checkedColumn(const QString& name, const QString& s)
{
    const QString column = NutrientColumns::canonical(name);
    if (column.isEmpty()) throw unreadable(s);
    return column;
}
}  // namespace

const QStringList& operators()
{
    // The positions matter: 0..4 are the comparisons, 5 is OpNull and 6 is OpAll, and both build()
    // and restore() index by them. value() gives "" for -1.
    static const QStringList ops = {QStringLiteral("="),  QStringLiteral("<"),  QStringLiteral("<="),
                                    QStringLiteral(">"),  QStringLiteral(">="), QStringLiteral("N/A"),
                                    QStringLiteral("ALL")};
    return ops;
}

QString valueText(float value)
{
    // -0.0f also compares equal to 0.0f, so both zeros give "0".
    if (value == 0.0f) return QStringLiteral("0");  // never "-0"
    // Written for SQL, so never in the user's locale: "." and an upper-case exponent.
    QString text = QString::number(double(value), 'g', 7);
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    return text;
}

QString localeValueText(float value)
{
    QString text = valueText(value);
    // Only the "." is localised; the exponent stays "E".
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

std::optional<float> per100Grams(float value, double amount, bool grams)
{
    // Refuses zero, negative, NaN and infinite amounts; NaN fails the "> 0" test.
    if (!(amount > 0) || !std::isfinite(amount)) return std::nullopt;
    // For example, 5 typed for 50 g gives a factor of 100 / 50 = 2 and a result of 10. For ounces,
    // an amount of 3.52739619 gives a factor of 1.
    const double factor = (grams ? 100.0 : kOuncesPer100Grams) / amount;
    const float result = static_cast<float>(factor * double(value));
    // A very small amount can make the factor infinite, and a product beyond the float range
    // becomes infinite when cast. Both cases give nullopt, which build() reports as too large.
    if (!std::isfinite(factor) || !std::isfinite(result)) return std::nullopt;
    // A zero result of either sign comes back as positive zero.
    return result == 0.0f ? 0.0f : result;
}

QString checkAmount(const QString& text)
{
    const std::optional<double> amount = Numbers::parse(text);
    if (!amount) return kNumeric;
    if (*amount <= 0) return QStringLiteral("Entry must be greater than zero.,1");
    return QString();
}

QString checkValue(const QString& text)
{
    const std::optional<double> value = Numbers::parse(text);
    if (!value) return kNumeric;
    if (*value < 0) return QStringLiteral("Entry must be greater or equal to zero.,1");
    // The value is kept as a single; a larger one could not be written into the filter.
    if (!Numbers::fitsSingle(*value)) return kTooLarge;
    return QString();
}

BuildResult build(const std::array<RowInput, 10>& rows, const QString& amountText, bool grams,
                  const std::array<QString, 10>& columns)
{
    BuildResult result;
    bool anyComparison = false;
    // The amount is checked only when some row compares. With only Is Null and ALL rows, a bad
    // amount box is ignored and the 100 is never used.
    for (const RowInput& row : rows) anyComparison = anyComparison || isComparison(row.op);
    double amount = 100;
    if (anyComparison) {
        const QString refusal = checkAmount(amountText);
        if (!refusal.isEmpty()) {
            result.message = refusal;
            return result;
        }
        amount = *Numbers::parse(amountText);
    }

    // The first refused row returns at once with ok false, so the caller gets no partial set of
    // strings.
    for (int i = 0; i < 10; ++i) {
        const RowInput& row = rows[i];
        QString v;
        if (isComparison(row.op)) {
            const QString refusal = checkValue(row.value);
            if (!refusal.isEmpty()) {
                result.failedRow = i;
                result.message = refusal;
                return result;
            }
            const std::optional<float> per100 =
                per100Grams(static_cast<float>(*Numbers::parse(row.value)), amount, grams);
            if (!per100) {
                result.failedRow = i;
                result.message = kTooLarge;
                return result;
            }
            v = valueText(*per100);
        }
        // For a position of -1 this gives "", but such a row is then handled as ALL and the text
        // is never used.
        const QString op = operators().value(row.op);
        // Row 0 always yields a non-empty string and never uses a logic word or columns[0]. This
        // keeps it as the lone first term that compile() demands.
        if (i == 0) {
            if (isComparison(row.op))
                result.strings[0] =
                    QStringLiteral("(") + commonComparison(QStringLiteral("Energ_Kcal"), op, v) + QStringLiteral(")");
            else if (row.op == OpNull)
                result.strings[0] = QStringLiteral("(Energ_Kcal Is Null)");
            else
                result.strings[0] = QStringLiteral("(Energ_KCal >= 0 OR Energ_KCal Is Null)");
            continue;
        }
        if (!isComparison(row.op) && row.op != OpNull) continue;  // ALL: the row takes no part, its logic word included
        const QString column = NutrientColumns::canonical(columns[i]);
        if (column.isEmpty())
            throw AppError(ErrNo::TypeMismatch,
                           QStringLiteral("\"%1\" is not a nutrient of the food table").arg(columns[i]));
        // Any logic text other than "OR", including an empty one, becomes "AND".
        const QString logic = row.logic == QLatin1String("OR") ? QStringLiteral("OR") : QStringLiteral("AND");
        const QString term =
            isComparison(row.op) ? commonComparison(column, op, v) : column + QStringLiteral(" Is Null");
        // For column C with ">=" and a value of 12.5, this gives " AND (C >= 12.5)".
        result.strings[i] = QLatin1Char(' ') + logic + QStringLiteral(" (") + term + QLatin1Char(')');
    }
    result.ok = true;
    return result;
}

Restored restore(const QString& s, bool nutrientRow)
{
    Restored out;
    // An empty string leaves logic and op unset and valueText empty.
    if (s.isEmpty()) return out;
    if (nutrientRow) {
        // "AND" is tested first, so a string holding both words is read as AND.
        if (s.contains(QLatin1String("AND")))
            out.logic = QStringLiteral("AND");
        else if (s.contains(QLatin1String("OR")))
            out.logic = QStringLiteral("OR");
    }
    // Searched from the fourth character: a row joined by OR begins " OR (", which must not be
    // taken for the calorie row's ALL text. "OR" goes first because that ALL text also holds ">="
    // and "Is Null"; two-character operators go before the ones they contain.
    struct Probe {
        const char* text;
        int op;
    };
    static const Probe probes[] = {{"OR", OpAll}, {"Is Null", OpNull}, {">=", 4}, {"<=", 2}, {">", 3}, {"<", 1},
                                   {"=", 0}};
    for (const Probe& probe : probes) {
        const QString text = QString::fromLatin1(probe.text);
        // Strings of three characters or fewer find no probe. The first probe found wins.
        const int at = s.size() > 3 ? int(s.indexOf(text, 3)) : -1;
        if (at < 0) continue;
        out.op = probe.op;
        if (isComparison(probe.op)) {
            // Behind the operator and its one blank, up to the closing parenthesis.
            const int start = at + int(text.size()) + 1;
            const int length = int(s.size()) - start - 1;
            // A length of zero or less leaves the value text empty.
            out.valueText = length > 0 ? s.mid(start, length) : QString();
        }
        break;
    }
    return out;
}

float readValue(const QString& valueText)
{
    // Locale separators, blanks and lower-case exponents fail the pattern and are reported as a
    // type mismatch.
    if (!numberPattern().match(valueText).hasMatch())
        throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
    bool ok = false;
    // The C locale is used, so the user's decimal separator plays no part.
    const double value = QLocale::c().toDouble(valueText, &ok);
    // The text already has number form here, so a failed conversion means the value is out of
    // double range.
    if (!ok) throw AppError(ErrNo::Overflow, QStringLiteral("Overflow"));
    return Numbers::toSingleChecked(value);
}

Condition compile(const FilterStrings& strings)
{
    const QString table = QStringLiteral("ABBREV");
    // The greedy "(.*)" keeps the whole term, inner parentheses of the "OR Is Null" form included.
    static const QRegularExpression fragment(QStringLiteral("^(?: (AND|OR) )?\\((.*)\\)$"));
    static const QRegularExpression comparison(QStringLiteral("^(\\w+) (=|<|<=|>|>=) (\\S+)$"));
    static const QRegularExpression isNull(QStringLiteral("^(\\w+) Is Null$"));
    static const QRegularExpression orNull(QStringLiteral("^(\\w+) >= 0 OR (\\w+) Is Null$"));

    Condition out;
    QString joined;
    bool first = true;
    for (const QString& s : strings) {
        // Empty ALL strings are skipped and do not count as the first term.
        if (s.isEmpty()) continue;
        const QRegularExpressionMatch f = fragment.match(s);
        if (!f.hasMatch()) throw unreadable(s);
        const QString logic = f.captured(1);
        // The first term stands alone; every later one says how it joins the terms before it.
        if (first != logic.isEmpty()) throw unreadable(s);
        first = false;
        const QString term = f.captured(2);
        QString sql;
        // The "OR Is Null" form cannot match this pattern, because "\S+$" allows no blank after
        // the value.
        if (const QRegularExpressionMatch m = comparison.match(term); m.hasMatch()) {
            const QString column = checkedColumn(m.captured(1), s);
            if (!numberPattern().match(m.captured(3)).hasMatch()) throw unreadable(s);
            bool ok = false;
            const double value = QLocale::c().toDouble(m.captured(3), &ok);
            if (!ok || !std::isfinite(value)) throw unreadable(s);
            // Only the column, taken from the canonical list, and the operator, taken from the
            // pattern's fixed set, enter the text. The value goes in as a bound "?".
            sql = QStringLiteral("(%1.%2 %3 ?)").arg(table, column, m.captured(2));
            // The values are added in the same order as their "?" marks.
            out.values << value;
        } else if (const QRegularExpressionMatch n = isNull.match(term); n.hasMatch()) {
            sql = QStringLiteral("(%1.%2 IS NULL)").arg(table, checkedColumn(n.captured(1), s));
        } else if (const QRegularExpressionMatch a = orNull.match(term); a.hasMatch()) {
            const QString column = checkedColumn(a.captured(1), s);
            // Both halves must name the same column, whatever their spelling.
            if (checkedColumn(a.captured(2), s) != column) throw unreadable(s);
            sql = QStringLiteral("(%1.%2 >= ? OR %1.%2 IS NULL)").arg(table, column);
            out.values << 0.0;
        } else {
            throw unreadable(s);
        }
        if (!logic.isEmpty()) joined += QLatin1Char(' ') + logic + QLatin1Char(' ');
        joined += sql;
    }
    // The outer parentheses keep OR terms inside this condition, so they cannot loosen the
    // caller's conditions before the " AND".
    if (!joined.isEmpty()) out.sql = QStringLiteral(" AND (") + joined + QLatin1Char(')');
    return out;
}

}  // namespace AdvancedFilter
