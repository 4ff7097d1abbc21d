/*
 * Builds what the nutrient information window shows. The caller tag selects a Mode, and the mode
 * changes how the amount sentence ends. A nutrient's NUTRIENTS row is read into a map by field
 * name. amountFor takes the RDAM/RDAF column for the sex and age band from that map, and a
 * calorie-based amount replaces it when one exists. findExample then asks SQL for food portions
 * whose nutrient content lands near that amount and picks one with the supplied random function,
 * and exampleText turns it into a sentence.
 */
#include "foods/NutrientInfo.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

#include "app/GlobalVariables.h"
#include "app/NutrientColumns.h"
#include "foods/FoodStore.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/Numbers.h"
#include "platform/Values.h"

namespace NutrientInfo {

Mode modeFor(const QString& callerTag)
{
    // Tags must match exactly, case included; any other tag gives Mode::None.
    if (callerTag == QLatin1String("FDAllNutrients")) return Mode::AllNutrients;
    if (callerTag == QLatin1String("NutrientsHK")) return Mode::TrackedNutrients;
    if (callerTag == QLatin1String("AdvancedFind")) return Mode::AdvancedFind;
    return Mode::None;
}

Texts split(const QString& infoText)
{
    // For "Builds bones@Milk@rest" the parts are "Builds bones" and "Milk"; text after the second
    // "@" is dropped, and a single "@" throws error 5.
    const int first = infoText.indexOf(QLatin1Char('@'));
    const int second = first < 0 ? -1 : infoText.indexOf(QLatin1Char('@'), first + 1);
    if (second < 0) throw AppError(5, QStringLiteral("Invalid procedure call or argument"));
    return {infoText.left(first), infoText.mid(first + 1, second - first - 1)};
}

// Integer division: 0 to 61 characters give 1 line, 62 give 2, and 124 give 3.
int lines(const QString& text) { return int(text.size()) / 62 + 1; }

const QStringList& ageBands()
{
    static const QStringList bands = {QStringLiteral("14 to 18"), QStringLiteral("19 to 30"),
                                      QStringLiteral("31 to 50"), QStringLiteral("51 to 70"),
                                      QStringLiteral("71 and up")};
    return bands;
}

QString ageBandFor(int age)
{
    // Ages below 14 fall into the first band as well.
    if (age <= 18) return ageBands()[0];
    if (age <= 30) return ageBands()[1];
    if (age <= 50) return ageBands()[2];
    if (age <= 70) return ageBands()[3];
    return ageBands()[4];
}

QString amountColumn(bool male, const QString& band)
{
    static const QStringList suffixes = {QStringLiteral("1418"), QStringLiteral("1930"), QStringLiteral("3150"),
                                         QStringLiteral("5170"), QStringLiteral("71")};
    // The band's position picks the suffix: male with "31 to 50" is position 2, giving "RDAM3150".
    const int i = int(ageBands().indexOf(band));
    if (i < 0) return QString();
    return (male ? QStringLiteral("RDAM") : QStringLiteral("RDAF")) + suffixes[i];
}

int calorieAge(const QString& band)
{
    static const int ages[] = {18, 30, 50, 70, 71};
    const int i = int(ageBands().indexOf(band));
    return i < 0 ? 0 : ages[i];
}

std::optional<float> calorieBasedAmount(const QString& code, float calorieNeed)
{
    return CalorieBasedAmountFor(code, calorieNeed);
}

float amountFor(const QVariantMap& row, bool male, const QString& band, float calorieNeed, float previous)
{
    // previous survives only when the band is unknown and no calorie-based amount exists.
    float amount = previous;
    const QString column = amountColumn(male, band);
    if (!column.isEmpty()) amount = Values::single(row.value(column));
    // A calorie-based amount for the row's Nut_Name always overrides the column value.
    if (const auto derived = calorieBasedAmount(row.value(QStringLiteral("Nut_Name")).toString(), calorieNeed))
        amount = *derived;
    return amount;
}

QString parentNutrient(const QString& code)
{
    // The match is case-sensitive, so a code with "fol" but not "Fol" maps to Vit_A_RAE.
    return code.contains(QLatin1String("Fol"), Qt::CaseSensitive) ? QStringLiteral("Folate_Tot")
                                                                  : QStringLiteral("Vit_A_RAE");
}

QString sentence(Mode mode, float amount, const QString& furtherNotes, const QString& sexText, const QString& band,
                 const QString& displayName, const QString& unit, const QString& code)
{
    const QString name = displayName.toLower();
    // A positive amount gives a sentence only for FurtherNotes "M", "R" or "L"; any other note
    // gives empty text.
    if (amount > 0) {
        QString middle;
        QString verb;
        if (furtherNotes == QLatin1String("M")) {
            middle = QStringLiteral(", a moderate intake of ");
            verb = QStringLiteral(" is approximately of ");
        } else if (furtherNotes == QLatin1String("R")) {
            middle = QStringLiteral(", the recommended dietary allowance of ");
            verb = QStringLiteral(" is ");
        } else if (furtherNotes == QLatin1String("L")) {
            middle = QStringLiteral(", the maximum limit of ");
            verb = QStringLiteral(" is ");
        } else {
            return QString();
        }
        // With male, "19 to 30" and note "R", the sentence reads " For a male in the age range of
        // 19 to 30, the recommended dietary allowance of <name> is <amount> <unit>".
        QString text = QStringLiteral(" For a ") + sexText.toLower() + QStringLiteral(" in the age range of ") + band +
                       middle + name + verb + Numbers::singleText(amount) + QStringLiteral(" ") + unit;
        if (mode != Mode::TrackedNutrients) text += QStringLiteral(" per day");
        return text;
    }
    // Amount -1 gives the partial-source sentence and -2 the non-essential one; any other amount
    // that is not positive gives empty text.
    if (amount == -1.0f) {
        const QString parent = parentNutrient(code);
        return QStringLiteral(" The nutrient ") + name + QStringLiteral(" is a partial source of the nutrient ") +
               parent + QStringLiteral(". See ") + parent;
    }
    if (amount == -2.0f)
        return QStringLiteral(" The nutrient ") + name +
               QStringLiteral(" is a non-essential nutrient and has no set allowance range. ");
    return QString();
}

std::optional<Example> findExample(const QString& code, float amount, const std::function<double()>& random)
{
    const QString n = NutrientColumns::canonical(code);
    // The name is validated because it is spliced into the SQL text as %1 below.
    if (n.isEmpty()) throw AppError(ErrNo::Database, QStringLiteral("No nutrient column is named \"%1\"").arg(code));
    // The amount as the user reads it, so that 0.9 means 0.9 and not its nearest single.
    const double r = Numbers::parse(Numbers::singleText(amount)).value_or(double(amount));
    // Zero, negative and NaN amounts all fail this test and give nothing.
    if (!(r > 0)) return std::nullopt;
    // For each portion the first number of times that passes 0.9 R; it must still stay below 1.1 R.
    // The smallest such number over all portions is the first one a count from 1 upward would find.
    const QString sql =
        QStringLiteral(
            "WITH portions AS ("
            "  SELECT CAST(ABBREV.Shrt_Desc AS BLOB) AS food, WEIGHT.Amount AS amount, WEIGHT.Msre_Desc AS measure,"
            "         ABBREV.%1 * WEIGHT.Gm_Wgt / 100.0 AS content"
            "  FROM ABBREV INNER JOIN WEIGHT ON ABBREV.NDB_No = WEIGHT.NDB_No"
            "  WHERE ABBREV.%1 > 0 AND WEIGHT.Gm_Wgt > 0),"
            " counted AS (SELECT *, CAST(? * 0.9 / content AS INTEGER) + 1 AS first FROM portions),"
            " fitted AS (SELECT *, CASE WHEN first * content > ? * 0.9 THEN first ELSE first + 1 END AS times"
            "  FROM counted),"
            " fitting AS (SELECT * FROM fitted WHERE times <= 32767 AND times * content > ? * 0.9"
            "  AND times * content < ? * 1.1)"
            " SELECT times, amount, measure, food FROM fitting WHERE times = (SELECT MIN(times) FROM fitting)"
            " ORDER BY times * content DESC LIMIT 50")
            .arg(n);
    // R is bound once for each of the four "?" in the statement.
    QSqlQuery query = Db::run(sql, {r, r, r, r});
    QList<Example> found;
    while (Db::next(query))
        found.append({query.value(0).toInt(), Values::single(query.value(1).isNull() ? QVariant(1) : query.value(1)),
                      query.value(2).toString(), Db::shownText(query.value(3))});
    if (found.isEmpty()) return std::nullopt;
    int i = int(std::floor(random() * found.size()));
    // Clamps the index for a random value of 1 or more, or below 0.
    if (i < 0 || i >= found.size()) i = 0;
    return found[i];
}

QString exampleText(float amount, const QString& unit, const Example& example)
{
    QString text = Numbers::singleText(amount) + QStringLiteral(" ") + unit + QStringLiteral(" is equivalent to ");
    // A single portion leaves out "times", and a portion amount of 1 leaves out its number, for
    // example "... is equivalent to 2 times cup of milk."
    if (example.times > 1) text += QString::number(example.times) + QStringLiteral(" times ");
    if (example.amount != 1.0f) text += Numbers::singleText(example.amount) + QStringLiteral(" ");
    return text + example.measure.toLower() + QStringLiteral(" of ") + example.food.toLower() + QStringLiteral(".");
}

namespace {
// The column list is shared by both readers and ends in a space, so a clause can be appended
// directly.
const char* const kNutrientRow =
    "SELECT User_Name, Nut_Name, Units, Nutrient_Desc, RDAM1418, RDAM1930, RDAM3150, RDAM5170, RDAM71, RDAF1418, "
    "RDAF1930, RDAF3150, RDAF5170, RDAF71, FurtherNotes FROM NUTRIENTS ";
}  // namespace

QString allNutrientsQuery() { return QString::fromLatin1(kNutrientRow) + QStringLiteral("ORDER BY Nut_Name"); }

QVariantMap nutrientNamed(const QString& userName)
{
    QSqlQuery query = Db::run(QString::fromLatin1(kNutrientRow) + QStringLiteral("WHERE User_Name = ?"), {userName});
    if (!Db::next(query)) throw AppError(3021, QStringLiteral("No nutrient is named \"%1\"").arg(userName));
    QVariantMap row;
    const QSqlRecord record = query.record();
    // Keys are the field names the query reports, so amountFor can look up columns such as
    // "RDAM1930" and "Nut_Name" by name.
    for (int i = 0; i < record.count(); ++i) row.insert(record.fieldName(i), query.value(i));
    return row;
}

}  // namespace NutrientInfo
