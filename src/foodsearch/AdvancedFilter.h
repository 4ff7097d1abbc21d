#pragma once
// The advanced nutrient filter as ten condition strings, one per row, kept by the food chooser between
// openings and written by the advanced window. Row 0 is the calorie row, rows 1..9 the diet's tracked
// nutrients; values are per 100 g, written with ".". The forms:
//   row 0:     "(Energ_Kcal <op> <v>)", "(Energ_Kcal Is Null)", "(Energ_KCal >= 0 OR Energ_KCal Is Null)"
//   rows 1..9: " <AND|OR> (<column> <op> <v>)", " <AND|OR> (<column> Is Null)", or "" (ALL)
// The strings are never pasted into a statement: compile() parses each against these forms, accepts
// only the 42 nutrient columns and binds the value. build() checks every row first, so a refused value
// leaves all ten strings unchanged.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <optional>

namespace AdvancedFilter {

using FilterStrings = std::array<QString, 10>;

// Entries of an operator list, positions 0..6.
const QStringList& operators();
constexpr int OpAll = 6;
constexpr int OpNull = 5;
inline bool isComparison(int position) { return position >= 0 && position <= 4; }

// A value as the strings hold it: "." always, seven significant digits, "1E-05" form outside
// 0.0001 .. 9999999.
QString valueText(float value);
// The same with the user's decimal separator, as the value boxes show it.
QString localeValueText(float value);

// The value per 100 g of a value typed for `amount` grams (or ounces); nullopt when it does not fit
// a single-precision number.
std::optional<float> per100Grams(float value, double amount, bool grams);

// The checks of the boxes: "" when the text passes, else the message (with its ",1").
QString checkAmount(const QString& text);
QString checkValue(const QString& text);

struct RowInput {
    int op = OpAll;  // selected operator position, -1 for none
    QString logic;   // "AND" / "OR" (row 0 has none)
    QString value;   // the value box's text, as typed
};
struct BuildResult {
    bool ok = false;
    FilterStrings strings;
    int failedRow = -1;  // the row whose value was refused; -1 with !ok: the amount
    QString message;     // with its ",1"
};
// The ten strings for the rows (columns[k] is row k's column, columns[0] unused), or the first
// refusal: the amount box first, then the rows from the top.
BuildResult build(const std::array<RowInput, 10>& rows, const QString& amountText, bool grams,
                  const std::array<QString, 10>& columns);

// --- reading a string back into its row ---
struct Restored {
    std::optional<QString> logic;  // "AND" / "OR"; nutrient rows only
    std::optional<int> op;         // operator position, when one of the searched texts was found
    QString valueText;             // the cut value text of a comparison ("" otherwise)
};
// Finds the logic word and the operator of a string; the value of a comparison is cut, not read.
Restored restore(const QString& s, bool nutrientRow);
// Reads a cut value text as a single; throws AppError when it is not a number or does not fit.
float readValue(const QString& valueText);

// --- the strings as a condition of a statement ---
struct Condition {
    QString sql;  // " AND (...)" or "" when every string is empty
    QVariantList values;
};
// Throws AppError for a string that is not one of the forms or names no nutrient column.
Condition compile(const FilterStrings& strings);

}  // namespace AdvancedFilter
