#pragma once
// The exercise windows' arithmetic: kilocalories of an exercise from its MET value, a body weight
// and a duration (the dictionary's calorie panel and the chooser's Calories column), the MET value
// from a known effort (the calculator), and the checks of their number boxes.
//
// Weights are typed and shown in the diet's unit (kilograms for "M", pounds otherwise) and turned
// into kilograms with the single-precision factor below. Texts are read with the user's locale.
// A division by zero throws AppError ("Division by zero"): no result is ever infinite or NaN.

#include <QString>
#include <QtGlobal>
#include <optional>

namespace ExerciseCalc {

// Kilograms per pound, held in single precision as the exercise windows hold it.
constexpr float kKgmsPerLb = 0.45359237f;

bool isMetric(const QString& measurementSys);

// A weight typed or shown in the diet's unit, in kilograms; none when the text is not a number.
std::optional<double> kilograms(const QString& weightText, const QString& measurementSys);

// Minutes covered in distance mode (distance / pace); none when either is unusable (not a number,
// a negative distance, a pace of 0 or less).
std::optional<float> minutesForDistance(const QString& distanceText, const QString& paceText);

// Kilocalories burnt: weight (kg) x hours x METs, the hours being minutes / 60 in single precision.
double calories(double weightKg, float minutes, float mets);
// As the calorie panel shows them ("####0.0").
QString caloriesText(double kilocalories);

// --- an exercise entry: the exercise journal's and the set workout's line dialogs, and the copy of a
// set workout to a journal day ---
// A body weight in the diet's unit, in kilograms.
double weightKg(float weight, const QString& measurementSys);
// The calories an entry shows: kilograms x (minutes / 60) x METs, in double precision.
double entryCalories(double weightKg, double minutes, float mets);
// The calories the journal keeps for an entry: those the dialog shows (one decimal) made whole
// (journalCalories); none when the column cannot hold them. A copied set workout line counts the same way.
std::optional<qint16> entryJournalCalories(double weightKg, double minutes, float mets);

// Kilocalories burnt in 30 minutes at a weight in kilograms, as the chooser lists them: a whole
// number with halves to the even neighbour.
double caloriesPerHalfHour(double mets, double weightKg);

// Hours covered in the calculator's distance mode (distance / speed); none when unusable, as a
// distance of 0 is: no time to divide by.
std::optional<float> hoursForDistance(const QString& distanceText, const QString& speedText);
// The calorie coefficient: calories / (kilograms x hours). Throws AppError(DivisionByZero) when
// the weight or the hours are 0.
double coefficient(double calories, float weightKg, float hours);
// What the calculator's Calculate refuses once every box it reads passed its own check: hours of 0
// (as a single) are no time to divide by, and a coefficient no journal can use (so many calories, or
// so tiny a weight times hours: see metsUse) is too large. One that burns nothing is shown as it is.
// Hours so many that weight times hours lies beyond a single leave nothing to divide by: too large.
enum class CoefficientProblem { None, NoHours, TooLarge, TooManyHours };
CoefficientProblem coefficientProblem(double calories, float weightKg, float hours);
// As the calculator shows it ("##0.0"), after rounding to single precision.
QString coefficientText(double coefficient);
// The shown coefficient in its shortest form, for the dictionary's MET box ("8.0" -> "8").
// Throws AppError(TypeMismatch) when the text is not a number.
QString shortForm(const QString& shownCoefficient);

// --- what the journal can do with a MET value ---
// The lightest body weight a diet takes, in kilograms: the goal weight's floor of 66 pounds, which lies
// just under the 30 kg floor of a metric diet. The heaviest is the starting weight's ceiling of 300 kg.
constexpr double kLightestDietKg = 66 * double(kKgmsPerLb);
// TooLarge: an hour of it at the lightest weight already burns more than the journal's column holds,
// so no entry of it could be of an hour (a heavier person's entries are held to their minutes by the
// entry dialogs). BurnsNothing: an hour at the heaviest weight still makes 0 calories once made whole,
// as a MET value of 0 does. Usable: the rest.
enum class MetsUse { Usable, TooLarge, BurnsNothing };
MetsUse metsUse(double mets);

// --- number boxes: "" when the text passes, else the message with its ",1" ---
// A number beyond single precision is "Entry is too large.".
// 0 or more passes.
QString checkNotNegative(const QString& text, const QString& notNumeric = QStringLiteral("Entry must be numeric.,1"));
// More than 0 passes.
QString checkAboveZero(const QString& text, const QString& notNumeric = QStringLiteral("Entry must be numeric.,1"));
// A MET value: 0 or more, and none the journal cannot hold (above). One that burns nothing passes
// here, as 0 does: saving is what refuses it.
QString checkMets(const QString& text);
// An entry's minutes: more than 0, and few enough that the calories shown for them at this weight and
// MET value, made whole, fit the journal's column (32767.0 does, 32767.5 does not): a set workout's
// lines become journal entries when it is copied. An exercise without a MET value (none) burns
// nothing that counts.
QString checkMinutes(const QString& text, double weightKg, std::optional<float> mets);
// The pace box words its first message with a blank before the point.
const QString kPaceNotNumeric = QStringLiteral("Entry must be numeric .,1");
const QString kBothDistanceAndPace = QStringLiteral("Both Distance and Pace must be valid.,1");

}  // namespace ExerciseCalc
