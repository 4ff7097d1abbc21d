/*
 * Copies a set meal, a set workout or the generator's meal plan into one day of a diet's journal,
 * and can also turn the generator's plan into a new set meal. CopyToJournal works inside one
 * transaction: with overwrite it clears the day, then adds the day's parent row and hands the
 * lines to copyMeals or copyWorkout, chosen by the source. Either helper answers std::nullopt for
 * a line the journal could not hold, and then nothing is committed. Only SetExercises uses the
 * exercise tables; SetMeals and the generator both write to the meal journal. Amounts pass through
 * single precision and range checks, the same way the entry dialogs handle them.
 */
#include "templates/JournalCopy.h"

#include "app/CurrentDiet.h"
#include "app/GlobalVariables.h"
#include "app/PublicRoutines.h"
#include "editing/FoodEntry.h"
#include "exercises/ExerciseCalc.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Numbers.h"
#include "templates/SetMealStore.h"

namespace JournalCopy {

namespace {
// The generator's meal codes as journal meal types.
const QString kMealTypeOfMType =
    QStringLiteral("CASE G.MType WHEN 'BT' THEN 'B' WHEN 'LH' THEN 'L' WHEN 'SR' THEN 'S' ELSE 'K' END");

// Every source except SetExercises, the generator included, goes to the meal journal's tables.
QString parentTable(Source source)
{
    return isExerciseJournal(source) ? QStringLiteral("EXERCISE_JOURNAL_PARENT")
                                     : QStringLiteral("MEAL_JOURNAL_PARENT");
}

QString childTable(Source source)
{
    return isExerciseJournal(source) ? QStringLiteral("EXERCISE_JOURNAL_CHILD") : QStringLiteral("MEAL_JOURNAL_CHILD");
}

// A null or invalid value reads as 0, so a missing calorie or MET value counts as nothing.
double number(const QVariant& v) { return v.isNull() || !v.isValid() ? 0.0 : v.toDouble(); }

std::optional<int> copyMeals(const Request& r, const QString& day)
{
    // Exactly nine codes are needed, because the insert has nine nutrient columns; this is checked
    // before anything is read.
    if (r.nutrientCodes.size() != 9) throw AppError(3265, QStringLiteral("Nine tracked nutrients are needed"));
    QStringList nutrients;
    for (const QString& code : r.nutrientCodes) nutrients << QStringLiteral("A.") + code;
    // Per line: food, meal type, portion, number of measures, grams of one measure (Null when the
    // portion is gone), whether the food exists, then its calories and nine nutrients per 100 g.
    QString sql;
    QVariantList values;
    // Generator lines have no portion (0) and 100 g per measure, so the number of measures is
    // grams/100: TwiceTA 150 with Multiplier 2 gives 3 measures, which is 300 g.
    if (r.source == Source::Generator) {
        sql = QStringLiteral("SELECT G.NDB_No, ") + kMealTypeOfMType +
              QStringLiteral(", 0, G.TwiceTA * G.Multiplier / 100.0, 100.0, A.NDB_No IS NOT NULL, A.Energ_Kcal, ") +
              nutrients.join(QStringLiteral(", ")) +
              QStringLiteral(" FROM GENERATETEMP G LEFT JOIN ABBREV A ON A.NDB_No = G.NDB_No ORDER BY G.ID");
    } else {
        // Portion 0 means 100 g per measure; otherwise it is the weight row's grams over its
        // amount, with a zero or null amount read as 1. For example, 240 g for amount 2 gives 120
        // g per measure. Without a matching weight row the value is Null.
        sql = QStringLiteral(
                  "SELECT L.NDB_No, L.MealType, L.Portion, L.Amount, CASE WHEN L.Portion = 0 THEN 100.0 "
                  "ELSE W.Gm_Wgt / COALESCE(NULLIF(W.Amount, 0), 1) END, A.NDB_No IS NOT NULL, "
                  "A.Energ_Kcal, ") +
              nutrients.join(QStringLiteral(", ")) +
              QStringLiteral(
                  " FROM SET_MEALS_CHILD L LEFT JOIN WEIGHT W ON W.NDB_No = L.NDB_No AND W.Seq = L.Portion "
                  "LEFT JOIN ABBREV A ON A.NDB_No = L.NDB_No WHERE L.ID = ? ORDER BY L.EntryCode");
        values << r.code;
    }
    QSqlQuery lines = Db::run(sql, values);
    // Prepared once and run for each line.
    Db::Statement insert(
        QStringLiteral("INSERT INTO MEAL_JOURNAL_CHILD (Diet_Code, TheDate, Food_Code, Meal_Type, "
                       "Unit_Seq_No, Unit_Amount, Calories_F, Nutrient1, Nutrient2, Nutrient3, Nutrient4, "
                       "Nutrient5, Nutrient6, Nutrient7, Nutrient8, Nutrient9) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int written = 0;
    while (Db::next(lines)) {
        // A line the meal journal's entry would refuse is no entry: the copy writes nothing.
        const double typed = lines.value(3).toDouble();
        if (!Numbers::fitsSingle(typed)) return std::nullopt;
        // The amount is rounded to single precision and back, so the row keeps exactly what a
        // single-precision entry would.
        const double amount = Numbers::singleAsDecimal(Numbers::toSingle(typed));
        const QVariant perMeasure = lines.value(4);
        // A food missing from ABBREV, or a portion with no weight, still gets a line, but with
        // zero grams, zero calories and zero nutrients.
        const bool known = lines.value(5).toBool() && !perMeasure.isNull();
        const double grams = known ? amount * perMeasure.toDouble() : 0.0;
        if (!Numbers::fitsSingle(grams)) return std::nullopt;
        // The meal journal's calorie column is the entry dialogs' limit.
        const std::optional<qint16> calories =
            known ? journalCalories(grams * number(lines.value(6)) / 100.0) : qint16(0);
        if (!calories) return std::nullopt;
        QVariantList row{r.diet, day, lines.value(0), lines.value(1), lines.value(2), amount, int(*calories)};
        for (int k = 0; k < 9; ++k) {
            const QVariant v = lines.value(7 + k);
            if (!known) {
                row << 0.0;
            } else if (v.isNull()) {
                row << QVariant();
            } else {
                const double eaten = grams * v.toDouble() / 100.0;
                if (!Numbers::fitsSingle(eaten)) return std::nullopt;
                row << eaten;
            }
        }
        insert.exec(row);
        ++written;
    }
    return written;
}

std::optional<int> copyWorkout(const Request& r, const QString& day)
{
    // The inner join drops any line whose exercise is not in the dictionary, so that line is
    // neither written nor counted.
    QSqlQuery lines = Db::run(QStringLiteral("SELECT S.ExCode, S.TimeAm, E.METS FROM SET_EX_CHILD S INNER JOIN "
                                             "EX_DICTIONARY E ON S.ExCode = E.Exercise_Cd WHERE S.ID = ? "
                                             "ORDER BY S.EntryCode"),
                              {r.code});
    Db::Statement insert(
        QStringLiteral("INSERT INTO EXERCISE_JOURNAL_CHILD (Diet_Code, TheDate, Exercise_Code, "
                       "Unit_Amount, Calories_F) VALUES (?, ?, ?, ?, ?)"));
    int written = 0;
    while (Db::next(lines)) {
        // Minutes are rounded through single precision, just like meal amounts.
        const double minutes = Numbers::singleAsDecimal(Numbers::toSingle(lines.value(1).toDouble()));
        // Counted and checked as the journal's own entry dialog counts and checks a line (an exercise
        // without a MET value burns nothing), so that the copy keeps what the dialog would.
        const std::optional<qint16> calories =
            ExerciseCalc::entryJournalCalories(r.weightKg, minutes, Numbers::toSingle(number(lines.value(2))));
        if (!calories) return std::nullopt;
        insert.exec({r.diet, day, lines.value(0), minutes, int(*calories)});
        ++written;
    }
    return written;
}
}  // namespace

Source sourceOf(const QString& parentForm)
{
    // Any other name, an empty one included, is treated as the generator.
    if (parentForm == QLatin1String("SetMeals")) return Source::SetMeals;
    if (parentForm == QLatin1String("SetExercises")) return Source::SetExercises;
    return Source::Generator;
}

bool isExerciseJournal(Source source) { return source == Source::SetExercises; }

// True when the diet already has a parent row for that day in the source's journal.
bool DateExists(Source source, qint32 diet, const QDate& day)
{
    QSqlQuery query = Db::run(QStringLiteral("SELECT TheDate FROM ") + parentTable(source) +
                                  QStringLiteral(" WHERE Diet_Code = ? AND TheDate = ?"),
                              {diet, Dates::toText(day)});
    return Db::next(query);
}

double copyWeightKg()
{
    // The current weight is read into this variable and converted to kilograms under the
    // measurement system in use.
    float weight = 0;
    GetCurrentWeight(weight);
    return ExerciseCalc::weightKg(weight, G().gMeasurementSys);
}

std::optional<int> CopyToJournal(const Request& request)
{
    const QString day = Dates::toText(request.day);
    Db::Transaction transaction;
    CurrentDiet::requireStored(request.diet);
    // Child rows are deleted before the parent row, and only rows for this diet and this day are
    // removed.
    if (request.overwrite) {
        // The day goes with every entry of it, of this diet only.
        Db::run(QStringLiteral("DELETE FROM ") + childTable(request.source) +
                    QStringLiteral(" WHERE Diet_Code = ? AND TheDate = ?"),
                {request.diet, day});
        Db::run(QStringLiteral("DELETE FROM ") + parentTable(request.source) +
                    QStringLiteral(" WHERE Diet_Code = ? AND TheDate = ?"),
                {request.diet, day});
    }
    Db::run(QStringLiteral("INSERT INTO ") + parentTable(request.source) +
                QStringLiteral(" (Diet_Code, TheDate) VALUES (?, ?)"),
            {request.diet, day});
    // If copying fails, the day's new parent row and any lines written before the failure are not
    // committed either.
    const std::optional<int> written =
        isExerciseJournal(request.source) ? copyWorkout(request, day) : copyMeals(request, day);
    // A line that cannot be held leaves the day as it was: the transaction rolls back.
    if (written) transaction.commit();
    return written;
}

qint32 CopyToMeals(const QString& name, qint32 diet)
{
    Db::Transaction transaction;
    // The new set meal's header comes first, so its code can tag every copied line.
    const qint32 code = SetMeals::insertMeal(name, diet);
    // Each generator line becomes a portion-0 line measured in 100 g units, in the generator's ID
    // order, with its meal code mapped the same way as for the journal.
    Db::run(QStringLiteral("INSERT INTO SET_MEALS_CHILD (ID, NDB_No, Portion, Amount, MealType) SELECT ?, G.NDB_No, 0, "
                           "G.TwiceTA * G.Multiplier / 100.0, ") +
                kMealTypeOfMType + QStringLiteral(" FROM GENERATETEMP G ORDER BY G.ID"),
            {code});
    transaction.commit();
    return code;
}

// Kilocalories are converted to a whole number by Numbers::toInt32.
qint32 wholeCalories(double kilocalories) { return Numbers::toInt32(kilocalories); }

}  // namespace JournalCopy
