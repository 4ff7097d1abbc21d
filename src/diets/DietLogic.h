#pragma once
// The arithmetic of the diet profile editor, without widgets: the values of a new diet, the split
// and composition of the height, the conversions of a unit switch, the field checks and the
// save-time check, and the goal computation with its sentence and its too-large-cut warning.
//
// Numbers follow the program's rules (Numbers): single precision where the editor keeps singles,
// whole numbers with halves to even. Computations that the user can drive into a division by zero
// or an overflow throw AppError; the editor reports it and keeps what was computed before.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace DietLogic {

constexpr qint32 kSampleDietCode = 331;
// The goal date of a diet stored without one.
inline const QDate kNoGoalDate{2005, 5, 5};
// The nine nutrients a new diet tracks, slot 1 to 9.
const QStringList& defaultNutrients();

// "My Diet - " and the moment in the user's short date and time format.
QString defaultDietName(const QDateTime& now);
// Every column of a new diet but Diet_Code (dates as "yyyy-MM-dd").
QVariantMap newDietValues(const QDateTime& now);

// The activity levels the editor offers span these factors.
constexpr float kLeastActivity = 1.2f;
constexpr float kMostActivity = 1.725f;

// --- units and height ---------------------------------------------------------------------------
QString unitText(const QString& code);  // "M" -> "METRIC", "P" -> "IMPERIAL", else ""
struct UnitLabels {
    QString whole, part, startWeight, goalWeight, weeklyRate;
};
// Metric labels for "M", imperial ones for anything else.
UnitLabels unitLabels(const QString& code);

struct HeightParts {
    QString whole, part;
};
// The stored height (metres or decimal feet) as a whole part and centimetres or inches; nothing for
// a code that is neither "M" nor "P".
std::optional<HeightParts> splitHeight(double height, const QString& code);
// Whole and part back into metres (part / 100) or, for the text "IMPERIAL", decimal feet (part / 12).
float composeHeight(double whole, double part, const QString& chosenUnitText);
// A weight or weekly rate of the screen in the other system, as "###.00" text.
QString convertedWeight(float value, bool toImperial);
// The height boxes in the other system: whole metres and centimetres, or whole feet and inches.
std::pair<int, int> convertedHeight(float whole, float part, bool toImperial);

// --- field checks: an empty text passes, else the message for the message dialog -------------------
struct Verdict {
    QString message;         // empty: the field passes
    bool recompute = false;  // a passed field that bears on the goal recomputes it
};
Verdict checkBirthdate(const QDate& birthdate, const QDate& startDate);
Verdict checkGoalDates(const QDate& startDate, const QDate& goalDate);
// The heaviest starting weight a diet takes, in kilograms and in pounds.
constexpr double kMostStartingKilos = 300;
constexpr double kMostStartingPounds = 660;
Verdict checkStartingWeight(const QString& text, const QString& unitText);
// Throws AppError when the starting weight it compares with is not a number.
Verdict checkGoalWeight(const QString& text, const QString& startingText, const QString& unitText);
Verdict checkHeightWhole(const QString& text, const QString& unitText);
// A part beyond the 16-bit range it is read as is "Entry is too large.".
Verdict checkHeightPart(const QString& text, const QString& unitText);
// A rate whose daily cut alone would leave the 16-bit daily target is "Entry is too large.".
Verdict checkWeeklyRate(const QString& text, const QString& unitText);

// The save-time check: which message the first missing or zero field gets. Throws AppError when one
// of the numbers is not a number.
enum class Missing { None, Required, NotZero };
Missing validateForSave(const QString& name, const QString& startingWeight, const QString& goalWeight,
                        const QString& height, const QString& heightWhole, const QString& weeklyRate);
QString missingText(Missing missing);  // "Fields marked with asterisk are required" / "All numeric …"

struct GoalInputs {
    bool currentBasis = true;  // from today and the current weight; else from the start
    bool byDate = true;        // by the goal date; else by the weekly rate
    float activity = 0;
    float currentWeight = 0;  // journal weight, or the stored starting weight
    double startingWeight = 0;
    double goalWeight = 0;
    double weeklyRate = 0;
    QDate goalDate;
    QDate startDate;
    QDateTime now;
    // the stored record, for the metabolic rate and the warning
    QDate birthdate;
    float height = 0;
    QString code;
    QString gender;
    float recordActivity = 0;
};
struct GoalOutcome {
    float lossPerDay = 0;
    float caloriesToCut = 0;
    float bmr = 0;
    std::optional<qint16> target;    // set once computed, also when a later step fails
    std::optional<QDate> reachDate;  // without time of day
    bool warn = false;               // the cut is larger than recommended
    bool adjustGoal = false;         // the goal date leaves no days: nothing to cut, ask to adjust
};
// Fills `out` step by step; throws AppError (division by zero, overflow) and leaves what was done.
void computeGoal(const GoalInputs& in, GoalOutcome& out);
// True when maintenance less the allowed cut lies above the target.
bool cutTooLarge(float weight, qint16 target, float bmr, float activity, const QString& code);

QString goalSentence(bool byDate, const QDate& goalDate, float weeklyAmount, const QString& unitLabel,
                     float caloriesToCut, qint16 target, const QDate& reachDate);

extern const QString kTooLargeCut;

}  // namespace DietLogic
