/*
 * Implements the widget-free diet arithmetic: the values of a new diet, the height split and its
 * inverse, the unit conversions, the per-field checks, the save-time check and the goal
 * computation. Each field check first runs numberOrMessage, then applies its own range and returns
 * a Verdict whose empty message means the field passed. computeGoal writes its results into
 * GoalOutcome one step at a time, so a step that throws leaves the earlier fields filled. Its last
 * step hands the finished target to cutTooLarge.
 */
#include "diets/DietLogic.h"

#include <QLocale>
#include <cmath>

#include "app/PublicRoutines.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Numbers.h"

namespace DietLogic {

namespace {

// kNumeric and kPositive come from numberOrMessage; kTooLarge is returned by the height part and
// weekly rate checks when a value would leave the 16-bit range.
const QString kNumeric = QStringLiteral("Entry must be numeric.,1");
const QString kPositive = QStringLiteral("Entry must be positive.,1");
const QString kTooLarge = QStringLiteral("Entry is too large.,1");

// Kilocalories per unit of body weight, as the goal computation and the daily target count them.
constexpr double kKcalPerKg = 7716.1787;
// Only checkWeeklyRate uses this, for imperial rates: 2 lbs/week gives 2 / 7 * 3500 = 1000 kcal a
// day.
constexpr double kKcalPerLb = 3500;
// The daily target is a 16-bit number: a weekly rate whose daily cut alone lies beyond it could never
// give one, and the goal of such a diet would end in an overflow wherever it is computed.
constexpr double kMostDailyCut = 32767;

// The first two tests of every number field: numeric, then not below 0.
std::optional<double> numberOrMessage(const QString& text, QString* message)
{
    // An unparsable text gets kNumeric and a negative number gets kPositive. Zero passes both
    // tests, so each caller decides about zero itself.
    const auto value = Numbers::parse(text);
    if (!value) {
        *message = kNumeric;
        return std::nullopt;
    }
    if (*value < 0) {
        *message = kPositive;
        return std::nullopt;
    }
    return value;
}

// A non-number throws TypeMismatch instead of giving a message; a negative number passes.
double parseOrThrow(const QString& text)
{
    const auto value = Numbers::parse(text);
    if (!value) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
    return *value;
}

// A zero divisor throws instead of giving infinity or NaN, so computeGoal stops at that step.
// There is one overload for float and one for double, so each computation stays in its own
// precision.
float divide(float a, float b)
{
    if (b == 0.0f) throw AppError(ErrNo::DivisionByZero, QStringLiteral("Division by zero"));
    return a / b;
}

double divide(double a, double b)
{
    if (b == 0.0) throw AppError(ErrNo::DivisionByZero, QStringLiteral("Division by zero"));
    return a / b;
}

QString shortDate(const QDate& date) { return Dates::shown(date, QLocale::ShortFormat); }
}  // namespace

const QString kTooLargeCut = QStringLiteral(
    " It is not recommended to cut out more than 1000 calories per day from your diet. Consider revising your goal.,1");

// Built once on the first call. Its order sets the slots: Nutrient1 is "Protein" and Nutrient9 is
// "Riboflavin".
const QStringList& defaultNutrients()
{
    static const QStringList codes = {
        QStringLiteral("Protein"),  QStringLiteral("Carbohydrt"), QStringLiteral("FA_Poly"),
        QStringLiteral("FA_Sat"),   QStringLiteral("Cholestrl"),  QStringLiteral("Sodium"),
        QStringLiteral("Fiber_TD"), QStringLiteral("Folate_Tot"), QStringLiteral("Riboflavin")};
    return codes;
}

QString defaultDietName(const QDateTime& now)
{
    return QStringLiteral("My Diet ") + QStringLiteral("- ") + QLocale().toString(now, QLocale::ShortFormat);
}

QVariantMap newDietValues(const QDateTime& now)
{
    const QDate today = now.date();
    // The defaults are metric because Measurement_Sys is "M". The birthdate is 21 years before
    // today, and the goal date is one year after it.
    QVariantMap values = {
        {QStringLiteral("Diet_Name"), defaultDietName(now)},
        {QStringLiteral("Gender"), QStringLiteral("F")},
        {QStringLiteral("ActivityFactor"), 1.325},
        {QStringLiteral("Measurement_Sys"), QStringLiteral("M")},
        {QStringLiteral("Starting_Date"), Dates::toText(today)},
        {QStringLiteral("Birthdate"), Dates::toText(today.addYears(-21))},
        {QStringLiteral("Goal_Date"), Dates::toText(today.addYears(1))},
        {QStringLiteral("Goal_Weight"), 90.0},
        {QStringLiteral("Height"), 1.85},
        {QStringLiteral("Starting_Weight"), 120.0},
        {QStringLiteral("Weight_Loss"), 1.0},
        {QStringLiteral("Default"), 0},
        {QStringLiteral("NoExerciseMsg"), 0},
        {QStringLiteral("NoFoodMsg"), 0},
        {QStringLiteral("CFPMethod"), 0},
    };
    // Slot k takes entry k-1 of defaultNutrients, so exactly nine Nutrient columns are filled.
    for (int k = 1; k <= 9; ++k) values.insert(QStringLiteral("Nutrient%1").arg(k), defaultNutrients()[k - 1]);
    return values;
}

QString unitText(const QString& code)
{
    if (code == QLatin1String("M")) return QStringLiteral("METRIC");
    if (code == QLatin1String("P")) return QStringLiteral("IMPERIAL");
    return QString();
}

UnitLabels unitLabels(const QString& code)
{
    // Any code other than "M", including an empty one, falls through to the imperial labels.
    // unitText and splitHeight give nothing for such a code instead.
    if (code == QLatin1String("M"))
        return {QStringLiteral("m"), QStringLiteral("cm"), QStringLiteral("kgs."), QStringLiteral("kgs."),
                QStringLiteral("kgs/week")};
    return {QStringLiteral("Ft."), QStringLiteral("In."), QStringLiteral("lbs."), QStringLiteral("lbs."),
            QStringLiteral("lbs/week")};
}

std::optional<HeightParts> splitHeight(double height, const QString& code)
{
    double perWhole = 0;
    if (code == QLatin1String("P"))
        perWhole = 12;
    else if (code == QLatin1String("M"))
        perWhole = 100;
    else
        return std::nullopt;
    // Metric 1.85 gives whole 1 and part round(0.85 * 100) = 85. Imperial 5.5 gives 5 ft and
    // round(0.5 * 12) = 6 in.
    const double whole = std::floor(height);
    const double part = Numbers::roundHalfEven((height - whole) * perWhole);
    return HeightParts{QString::number(whole, 'f', 0), QString::number(part, 'f', 0)};
}

float composeHeight(double whole, double part, const QString& chosenUnitText)
{
    // Any text but "IMPERIAL", including an empty one, is read as metric. For example, 5 and 6
    // imperial give 5 + 6/12 = 5.5.
    const double perWhole = chosenUnitText == QLatin1String("IMPERIAL") ? 12.0 : 100.0;
    return Numbers::toSingle(whole + part / perWhole);
}

QString convertedWeight(float value, bool toImperial)
{
    // Going to imperial multiplies by kLbPerKgSingle; coming back divides by it.
    const float converted = toImperial ? value * kLbPerKgSingle : value / kLbPerKgSingle;
    return Numbers::format(converted, QStringLiteral("###.00"));
}

std::pair<int, int> convertedHeight(float whole, float part, bool toImperial)
{
    float x = 0;
    int perWhole = 0;
    if (toImperial) {
        // 1 m 85 cm becomes 185 / 2.54 = 72.83, which rounds to 73, which splits into 6 ft and 1
        // in. The reverse gives 73 * 2.54 = 185.42, then 185, then 1 m 85 cm.
        x = (whole * 100.0f + part) / 2.54f;  // centimetres to inches
        perWhole = 12;
    } else {
        x = (whole * 12.0f + part) * 2.54f;  // inches to centimetres
        perWhole = 100;
    }
    const qint32 rounded = Numbers::toInt32(x);
    return {rounded / perWhole, rounded % perWhole};
}

Verdict checkBirthdate(const QDate& birthdate, const QDate& startDate)
{
    // 2190 is 6 * 365, so leap days are not counted. A passing birthdate returns an empty Verdict,
    // so recompute stays false.
    if (birthdate > startDate.addDays(-2190))
        return {QStringLiteral("Diets are for 6 years old and up. Please correct dates.,1"), false};
    return {};
}

Verdict checkGoalDates(const QDate& startDate, const QDate& goalDate)
{
    if (goalDate < startDate)
        return {QStringLiteral("Your goal date should be after the starting date. Please correct dates.,1"), false};
    // A start of January 1 with a goal of January 7 is 6 days and fails; January 8 passes. Unlike
    // checkBirthdate, a pass here sets recompute.
    if (startDate.daysTo(goalDate) < 7)
        return {QStringLiteral("The shortest diet is one week long. Please correct dates.,1"), false};
    return {QString(), true};
}

Verdict checkStartingWeight(const QString& text, const QString& unit)
{
    QString message;
    const auto value = numberOrMessage(text, &message);
    if (!value) return {message, false};
    // A unit text that is neither METRIC nor IMPERIAL gets an empty Verdict: no range check and no
    // recompute.
    if (unit == QLatin1String("METRIC")) {
        if (*value < 40 || *value > kMostStartingKilos)
            return {QStringLiteral("Please adjust startng weight to values between 40 and 300 kilos.,1"), false};
        return {QString(), true};
    }
    if (unit == QLatin1String("IMPERIAL")) {
        if (*value < 88 || *value > kMostStartingPounds)
            return {QStringLiteral("Please adjust startng weight to values between 88 and 660 pounds.,1"), false};
        return {QString(), true};
    }
    return {};
}

Verdict checkGoalWeight(const QString& text, const QString& startingText, const QString& unit)
{
    QString message;
    const auto value = numberOrMessage(text, &message);
    if (!value) return {message, false};
    // This runs before the unit ranges, so a goal above the start fails whatever the units; an
    // equal goal passes. A starting text that is not a number throws.
    if (*value > parseOrThrow(startingText))
        return {QStringLiteral("Your goal weight should be less that your starting weight.,1"), false};
    if (unit == QLatin1String("METRIC")) {
        if (*value < 30)
            return {QStringLiteral("Please adjust your goal weight to be greater than 30 kilos.,1"), false};
        return {QString(), true};
    }
    if (unit == QLatin1String("IMPERIAL")) {
        if (*value < 66)
            return {QStringLiteral("Please adjust your goal weight to be greater than 66 pounds.,1"), false};
        return {QString(), true};
    }
    return {};
}

Verdict checkHeightWhole(const QString& text, const QString& unit)
{
    QString message;
    const auto value = numberOrMessage(text, &message);
    if (!value) return {message, false};
    const float whole = Numbers::toSingle(*value);
    // Both bounds are exclusive: metric must lie strictly between 0 and 3 metres, imperial
    // strictly between 3 and 8 feet. A pass returns an empty Verdict with no recompute.
    const bool inRange = unit == QLatin1String("IMPERIAL") ? (whole > 3 && whole < 8) : (whole > 0 && whole < 3);
    if (!inRange) return {QStringLiteral("The height entered is not within the normal range.,1"), false};
    return {};
}

Verdict checkHeightPart(const QString& text, const QString& unit)
{
    QString message;
    const auto value = numberOrMessage(text, &message);
    if (!value) return {message, false};
    // A part beyond the 16-bit whole number it is read as could only be stored as a height no one has.
    if (Numbers::roundHalfEven(*value) > 32767) return {kTooLarge, false};
    const qint16 part = Numbers::toInt16(*value);
    // A part of 0 fails in both systems, so 6 ft 0 in is refused. Imperial accepts 12 in, metric
    // accepts 1 to 99 cm.
    const bool inRange = unit == QLatin1String("IMPERIAL") ? (part >= 1 && part <= 12) : (part >= 1 && part <= 99);
    if (!inRange) return {QStringLiteral("The height entered is not correct.,1"), false};
    return {};
}

Verdict checkWeeklyRate(const QString& text, const QString& unit)
{
    QString message;
    const auto value = numberOrMessage(text, &message);
    if (!value) return {message, false};
    // Pounds only when the box says so: a rate of unknown unit is held to the stricter kilogram limit.
    const double perUnit = unit == QLatin1String("IMPERIAL") ? kKcalPerLb : kKcalPerKg;
    // At 2 kg/week the cut is 2 / 7 * 7716.18, about 2205 kcal, which passes. Any metric rate
    // above about 29.7 kg/week fails.
    if (*value / 7.0 * perUnit > kMostDailyCut) return {kTooLarge, false};
    // 0 passes: the goal computation copes with it (no reach date) and Save refuses it by name.
    return {QString(), true};
}

Missing validateForSave(const QString& name, const QString& startingWeight, const QString& goalWeight,
                        const QString& height, const QString& heightWhole, const QString& weeklyRate)
{
    // A non-number throws here rather than returning a Missing value. Zero is tested in single
    // precision, and the first failing field decides the result.
    auto isZero = [](const QString& text) { return Numbers::toSingle(parseOrThrow(text)) == 0.0f; };
    if (name.isEmpty()) return Missing::Required;
    if (isZero(startingWeight)) return Missing::NotZero;
    // A zero goal weight gets Required, while the other numeric fields get NotZero.
    if (isZero(goalWeight)) return Missing::Required;
    if (isZero(height)) return Missing::NotZero;
    if (isZero(heightWhole)) return Missing::NotZero;
    if (isZero(weeklyRate)) return Missing::NotZero;
    return Missing::None;
}

QString missingText(Missing missing)
{
    // None gives an empty text.
    switch (missing) {
        case Missing::Required:
            return QStringLiteral("Fields marked with asterisk are required");
        case Missing::NotZero:
            return QStringLiteral("All numeric fields muxt be filled in");
        case Missing::None:
            break;
    }
    return QString();
}

bool cutTooLarge(float weight, qint16 target, float bmr, float activity, const QString& code)
{
    // Only code "M" converts kilograms to pounds; any other code is taken as pounds already.
    const double pounds = code == QLatin1String("M") ? double(weight) * kLbPerKgDouble : double(weight);
    // Above 200 lb, the allowed daily cut is 1% of body weight a week: 250 lb gives 250 * 0.01 *
    // 3500 / 7 = 1250 kcal. Otherwise the allowed cut is a flat 1000 kcal.
    if (pounds > 200) return double(activity) * double(bmr) - pounds * 0.01 * 3500 / 7 > double(target);
    return Numbers::toSingle(double(activity * bmr) - 1000.0) > float(target);
}

void computeGoal(const GoalInputs& in, GoalOutcome& out)
{
    const float goal = Numbers::toSingle(in.goalWeight);
    const float rate = Numbers::toSingle(in.weeklyRate);
    float weightForBMR = 0;
    if (in.currentBasis) {
        if (in.byDate) {
            if (!in.goalDate.isValid()) throw AppError(ErrNo::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
            // The days from now to the goal date are cut to 16 bits. For example, current 100 and
            // goal 90 over 50 days give 0.2 a day. Zero days sets adjustGoal and leaves lossPerDay
            // at 0.
            const qint16 days = Numbers::toInt16(Dates::daysUntil(in.goalDate, in.now));
            if (days == 0)
                out.adjustGoal = true;  // no days left to spread the loss over
            else
                out.lossPerDay = divide(in.currentWeight - goal, float(days));
        } else {
            out.lossPerDay = rate / 7.0f;
        }
        weightForBMR = in.currentWeight;
    } else {
        if (in.byDate) {
            if (!in.goalDate.isValid() || !in.startDate.isValid())
                throw AppError(ErrNo::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
            // The start basis counts from the stored start date in double precision: 120 to 90
            // over 365 days is about 0.082 a day.
            const qint16 days = Numbers::toInt16(double(in.startDate.daysTo(in.goalDate)));
            if (days == 0)
                out.adjustGoal = true;
            else
                out.lossPerDay = Numbers::toSingle(divide(in.startingWeight - in.goalWeight, double(days)));
        } else {
            out.lossPerDay = rate / 7.0f;
        }
        weightForBMR = Numbers::toSingle(in.startingWeight);
    }
    float energyPerUnit = 0;
    // caloriesToCut is energyPerUnit, as MetabolicRate leaves it, times lossPerDay.
    out.bmr = MetabolicRate(weightForBMR, in.birthdate, in.height, in.code, in.gender, in.now.date(), &energyPerUnit);
    out.caloriesToCut = energyPerUnit * out.lossPerDay;
    // With bmr 1800, activity 1.325 and a cut of 500, the target is 2385 - 500 = 1885. The target
    // stays set even when a later step throws.
    out.target = Numbers::toInt16(double(out.bmr * in.activity - out.caloriesToCut));

    // Both the single and the double rate are tested, so a rate that rounds to single zero also
    // skips the divisions below.
    if (rate == 0.0f || in.weeklyRate == 0.0) {
        // No weekly rate, no date by which the goal is reached.
        out.reachDate = QDate();
    } else if (in.currentBasis) {
        // A loss of 10 kg at 1 kg/week gives 70 days after today.
        const double days = divide(double(in.currentWeight - goal) * 7.0, double(rate));
        out.reachDate = in.now.date().addDays(Numbers::toInt32(days));
    } else {
        if (!in.startDate.isValid()) throw AppError(ErrNo::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
        // The start basis counts whole weeks: (120 - 90) / 1 = 30 weeks, so the reach date is the
        // start plus 210 days. A fractional week count is rounded to a whole number.
        const qint16 weeks = Numbers::toInt16(divide(in.startingWeight - in.goalWeight, in.weeklyRate));
        out.reachDate = in.startDate.addDays(qint64(weeks) * 7);
    }
    // The warning uses the stored record's activity and the current weight, not in.activity.
    out.warn = cutTooLarge(in.currentWeight, *out.target, out.bmr, in.recordActivity, in.code);
}

QString goalSentence(bool byDate, const QDate& goalDate, float weeklyAmount, const QString& unitLabel,
                     float caloriesToCut, qint16 target, const QDate& reachDate)
{
    const QString amount = Numbers::format(weeklyAmount, QStringLiteral("####.00"));
    const QString cut = Numbers::format(caloriesToCut, QStringLiteral("####.00"));
    // By date, the sentence names the goal date; by rate, it names reachDate. Both forms share the
    // formatted amount, cut and target.
    if (byDate)
        return QStringLiteral("In order to reach your goal weight by ") + shortDate(goalDate) +
               QStringLiteral(", you will need to lose ") + amount + QStringLiteral(" ") + unitLabel +
               QStringLiteral(" or cut out ") + cut + QStringLiteral(" calories per day. Aim to consume ") +
               QString::number(target) + QStringLiteral(" kcal per day.");
    return QStringLiteral("At a rate of  ") + amount + QStringLiteral(" ") + unitLabel +
           QStringLiteral(" you will reach your goal on ") + shortDate(reachDate) + QStringLiteral(" by cutting out ") +
           cut + QStringLiteral(" calories per day. Aim to consume ") + QString::number(target) +
           QStringLiteral(" kcal per day.");
}

}  // namespace DietLogic
