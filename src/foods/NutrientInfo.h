#pragma once
// What the nutrient information window says about a nutrient: its function and source texts, the
// daily amount for a sex and an age band (derived from the calorie need for five nutrients), the
// sentence that states it, and a food portion that holds about that amount.
//
// The recommendation row is a map of the NUTRIENTS columns (Nut_Name, the ten RDAM/RDAF columns,
// FurtherNotes). Failures (a text without its two "@", a Null amount, a database error) throw
// AppError; the window reports them.

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace NutrientInfo {

// Who opened the window, from the caller tag.
enum class Mode { None, AllNutrients, TrackedNutrients, AdvancedFind };
Mode modeFor(const QString& callerTag);

struct Texts {
    QString function;
    QString source;
};
// Function text (before the first "@") and source text (between the first and second "@").
// Throws when the text has fewer than two "@".
Texts split(const QString& infoText);
// Lines of 62 characters that a text takes (an empty text takes one).
int lines(const QString& text);

const QStringList& ageBands();  // "14 to 18" ... "71 and up"
QString ageBandFor(int age);
// The recommendation column for a sex and an age band ("RDAM1418" ...); "" for an unknown band.
QString amountColumn(bool male, const QString& band);
// The upper end of the band (71 for the last), the age the calorie need is computed for; 0 when
// the band is unknown.
int calorieAge(const QString& band);
// The amount for a nutrient from the calorie need C, for the five nutrients whose amount is
// derived from it (rounded half to even); nothing for the others.
std::optional<float> calorieBasedAmount(const QString& code, float calorieNeed);
// The daily amount of the row for the sex and band: the column's value, or the calorie-based one.
// An unknown band keeps `previous`. Throws on a Null column.
float amountFor(const QVariantMap& row, bool male, const QString& band, float calorieNeed, float previous);

// "Folate_Tot" for codes containing "Fol" (case matters), else "Vit_A_RAE".
QString parentNutrient(const QString& code);
// The amount sentence. The tracked-nutrients window's sentences end with the unit, the others with
// " per day".
QString sentence(Mode mode, float amount, const QString& furtherNotes, const QString& sexText, const QString& band,
                 const QString& displayName, const QString& unit, const QString& code);

struct Example {
    int times = 1;     // how many portions
    float amount = 1;  // WEIGHT.Amount of the portion
    QString measure;   // WEIGHT.Msre_Desc
    QString food;      // ABBREV.Shrt_Desc
};
// A portion of a food whose content of the nutrient, taken `times` times, lies strictly between 0.9
// and 1.1 times the amount: the smallest such number of times (at most 32767), then one of the 50
// portions with the largest content at that number, picked by `random` in [0, 1). Nothing when no
// portion can come within that range. Throws on a database error or an unknown column.
std::optional<Example> findExample(const QString& code, float amount, const std::function<double()>& random);
// "<amount> <unit> is equivalent to [<k> times ][<portion amount> ]<measure> of <food>."
QString exampleText(float amount, const QString& unit, const Example& example);

// --- the NUTRIENTS rows the nutrient windows read: User_Name, Nut_Name, Units, Nutrient_Desc, the
// ten RDAM/RDAF columns and FurtherNotes ---
// Every nutrient in code (Nut_Name) order.
QString allNutrientsQuery();
// The row of the nutrient shown under that name; throws when no nutrient has it.
QVariantMap nutrientNamed(const QString& userName);

}  // namespace NutrientInfo
