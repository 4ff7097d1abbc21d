#pragma once
// The SQL of the diet profiles: reading and writing DIETS, the nutrients' display names and the
// diets' tracked nutrients, the body-journal conversion of a unit switch, and the meal-journal
// recompute that follows a change of tracked nutrients.
//
// Every write of more than one statement is one transaction: it all happens or nothing does.
// Failures throw AppError with the database's description; nothing here shows anything.

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace DietStore {

// The editor's rows: every column of every diet, in stored order.
QString editorQuery();
// The chooser's rows: the columns the one reader of a diet reads, and Loss, computed by the caller; the
// name as its bytes only as far as a line shows it (load it among the texts kept byte for byte): another
// tool may have stored one a million characters long. The diet chosen takes its whole name (wholeName).
QString chooserQuery();
// The whole stored name of the diet `code`, as its bytes (Db::textFromBytes); Null where there is none.
QVariant wholeName(const QVariant& code);

// What the editor's Save writes.
struct DietSave {
    std::optional<qint32> code;  // none: a new diet, inserted with every column of `values`
    QVariantMap values;          // columns to write (a stored diet: the changed ones only)
    QVariantMap loaded;          // for a stored diet, the values as loaded: a column that another
                                 // window changed since then refuses the save instead of being lost
    QString convertJournalTo;    // "M" or "P": convert the diet's body journal to that system
};
// Writes the diet (and converts its body journal) in one transaction; answers the diet's code.
qint32 saveDiet(const DietSave& save);

// What the profile editor's Save hands over: the shown diet once its fields are written into its record.
struct EditorRecord {
    QVariantMap record;    // every column, the fields' values included; Diet_Code Null for a diet not stored
    QVariantMap loaded;    // a stored diet's columns as the table held them when the editor read them
    QStringList changed;   // the columns the fields changed
    QString chosenSystem;  // the unit system chosen on screen ("M" or "P"; empty when none is)
};
struct EditorSaved {
    qint32 code = 0;
    QString message;  // what the window shows once the save is done ("text,1"), or empty
};
// The editor's Save. A new diet is inserted whole. A stored one writes only its changed columns,
// refused when another window changed one of them since they were loaded, and converts its body
// journal when the chosen system differs from the table's (the table's, not the record's: after a
// refused save the record already holds the chosen one while the journal still holds the old); all
// in one transaction. `written` runs once the row is stored (the window commits its record and
// shows the goal); then, when the diet is the current one, the shared state takes its values and
// its daily target is worked out again, whose message is answered.
EditorSaved saveFromEditor(const EditorRecord& edit, const std::function<void(qint32 code)>& written);
void deleteDiet(qint32 code);
// The body-journal rows of a diet converted to metric ("M") or imperial ("P") units.
void convertBodyMeasurements(qint32 code, const QString& toSystem);

// Every diet as start-up reads it, in stored order: the columns makeDietCurrent() reads, by name,
// with the "Default" mark.
QList<QSqlRecord> startupRows();
// The stored diet with the columns makeDietCurrent() reads, by name; nothing when there is no such
// diet.
std::optional<QSqlRecord> currentDietRow(qint32 code);

// --- making a diet current ----------------------------------------------------------------------------
// How a caller makes a diet current: start-up, the chooser and the editor have always differed in these.
struct MakeCurrent {
    // The row's "no exercise" and "no food" reminder switches; false takes both as off (the chooser).
    bool reminderSwitches = true;
    // The calorie target: worked out from the row's ActivityFactor, taken as given (the editor takes
    // the target its goal last showed), or left as it is.
    enum class Calories { Compute, Given, Keep } calories = Calories::Compute;
    qint16 givenCalories = 0;
    // Announces the change (CurrentDiet::changed, which the menu's caption follows); start-up shows
    // the menu after the diet is current and announces nothing.
    bool announce = true;
};
struct MadeCurrent {
    bool ok = true;   // false: the computed target cuts more calories per day than advised
    QString message;  // what the caller shows after the goal computation ("text,1"), or empty
    QString damaged;  // the row could not be read: what the caller shows ("text,1"); nothing changed
};
// A column of the diet's row by name.
using DietValue = std::function<QVariant(const QString& column)>;
// A diet's row as the program computes with it.
struct DietRow {
    qint32 code = 0;
    QString name, system, gender;
    float height = 0;
    QDate birthdate;
    double startingWeight = 0, goalWeight = 0;  // as stored: the editor's goal computes in double
    QDate startingDate, goalDate;
    double weightLoss = 1;
    qint16 cfpMethod = 0;
    bool noExercise = false, noFood = false;
    float activity = 0;
    QStringList nutrients;  // the nine tracked codes, Null as ""
};
// How the messages name a diet's fields.
namespace Words {
inline const QString unitSystem = QStringLiteral("unit system");
inline const QString height = QStringLiteral("height");
inline const QString birthdate = QStringLiteral("birth date");
inline const QString startingWeight = QStringLiteral("starting weight");
inline const QString goalWeight = QStringLiteral("goal weight");
inline const QString startingDate = QStringLiteral("starting date");
inline const QString goalDate = QStringLiteral("goal date");
inline const QString weeklyRate = QStringLiteral("weekly rate");
inline const QString method = QStringLiteral("carbohydrate/fat/protein method");
inline const QString exerciseReminder = QStringLiteral("exercise reminder");
inline const QString foodReminder = QStringLiteral("food reminder");
inline const QString activity = QStringLiteral("activity level");
inline QString trackedNutrient(int slot) { return QStringLiteral("tracked nutrient %1").arg(slot); }
inline bool isTrackedNutrient(const QString& field) { return field.startsWith(QLatin1String("tracked nutrient ")); }
}  // namespace Words
// The row read, or every field that cannot be taken, in the row's order and in words ("height",
// "unit system", "tracked nutrient 3").
struct DietReading {
    std::optional<DietRow> row;
    QStringList damaged;
};
// The one reader of a diet's row, for every window that makes a diet current or works with its stored
// values. A field is damaged only where it cannot be read as what it is: text or nothing where a number,
// a day or a unit system belongs, a day that does not exist, a number beyond a single (or, for the ratio
// method, beyond a 16-bit whole number), a reminder that is no number, a tracked nutrient that names no
// nutrient column. A Null goal date or weekly rate is no damage: they read as DietLogic::kNoGoalDate and
// 1. Every other value is the diet's, also where the editor's boxes would refuse it as typed (a ratio
// method outside the table, an activity factor of 0.8, a height of 0.01 ft). Beyond reading, the one
// damage is arithmetic no goal can mend: a maintenance level (metabolic rate from the starting weight,
// times the activity factor) outside the daily target's 16-bit range; it names the fields of that level
// the editor would refuse, or all of them. The name and the sex are not judged: a Null name throws
// AppError, and a sex other than "M" and "F" is reported where the recommended amounts are looked up.
DietReading readDiet(const DietValue& value);
// A tracked-nutrient slot as stored is Null, empty, or names a nutrient column (as the tracked-nutrient
// window stores it).
bool readableSlot(const QVariant& code);
// "a", "a and b", "a, b and c".
QString inWords(const QStringList& fields);
// What a window says when it cannot take a diet for its damaged fields ("text,1").
QString damagedDietMessage(const QString& dietName, const QStringList& fields);
// Fills the shared state G() from the row: the diet, its nine tracked nutrients (Null codes as ""),
// their names and recommended amounts, and the calorie target. A damaged row changes nothing: the
// answer's `damaged` holds the sentence to show, and the diet that was current stays current.
MadeCurrent makeDietCurrent(const DietValue& value, const MakeCurrent& how = {});
// The latest non-zero body-journal weight of a diet, or 0 when it has none.
float latestWeight(qint32 code);

// Stores the diet's carbohydrate/fat/protein ratio method (a position 0 to 5, or -1 for none).
void saveCFPMethod(qint32 code, qint16 method);

// Moves the default mark: clears `previous` (when given and different) and marks `code`, together.
void setDefaultDiet(qint32 code, std::optional<qint32> previous);

// --- nutrients --------------------------------------------------------------------------------------
struct NutrientRow {
    QString code, userName, units, description;
};
// The 42 nutrients in code order (the order every per-nutrient control follows).
QList<NutrientRow> nutrients();
// The nine slot codes of a diet (Null as ""); nothing when the diet does not exist.
std::optional<QStringList> trackedNutrients(qint32 dietCode);
// Writes the 42 display names (in code order) and the diet's nine slots, and recomputes the diet's
// meal-journal amounts, in one transaction. Names must be non-blank and distinct; slot codes must
// be nutrient codes other than Energ_Kcal.
void saveTrackedNutrients(qint32 dietCode, const QStringList& userNames, const QStringList& slotCodes);
// The diet's journal entries get the amounts of the nine tracked nutrients of their food: the food's
// value per 100 g scaled by the entry's calories over the food's energy, or, for a food without
// energy, by the entry's weight in grams. Entries whose food is gone are left as they are.
void recomputeMealJournal(qint32 dietCode, const QStringList& slotCodes);

}  // namespace DietStore
