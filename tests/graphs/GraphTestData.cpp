/*
 * Test helpers that write journal rows straight into the database through Db::run, storing every
 * date as the text from Dates::toText. A meal or exercise entry first adds its day to the matching
 * parent table and then inserts the child row, while body measurements and diary entries are
 * single rows with no parent. Exercise names become dictionary codes on demand, and a name's first
 * use inserts it into group 999. clearJournals empties the six journal tables so each test starts
 * with no entries, but it leaves the exercise dictionary alone.
 */
#include "GraphTestData.h"

#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Values.h"

namespace GraphTestData {

void clearJournals()
{
    // Each child table comes before its parent, so a parent is emptied only after the rows written
    // under it.
    for (const char* table : {"MEAL_JOURNAL_CHILD", "MEAL_JOURNAL_PARENT", "EXERCISE_JOURNAL_CHILD",
                              "EXERCISE_JOURNAL_PARENT", "BODY_MEASUREMENTS", "DIARY"})
        Db::run(QStringLiteral("DELETE FROM ") + QLatin1String(table));
}

void addDay(const char* table, int diet, const QDate& day)
{
    // OR IGNORE skips, without an error, an insert that breaks a table constraint, so the meal and
    // exercise helpers can call this for every entry of a day.
    Db::run(QStringLiteral("INSERT OR IGNORE INTO %1 (Diet_Code, TheDate) VALUES (?, ?)").arg(QLatin1String(table)),
            {diet, Dates::toText(day)});
}

void addMeal(int diet, const QDate& day, const QString& mealType, int kcal, double nutrient1)
{
    addDay("MEAL_JOURNAL_PARENT", diet, day);
    Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_CHILD (Diet_Code, TheDate, Food_Code, Meal_Type, Unit_Amount, "
                           "Calories_F, Nutrient1) VALUES (?, ?, 1001, ?, 100, ?, ?)"),
            {diet, Dates::toText(day), mealType, kcal, nutrient1});
}

int exercise(const QString& name)
{
    // Only group 999 is searched, so a name made here is found again on later calls and the same
    // code comes back.
    const QVariant code = Db::scalar(QStringLiteral("SELECT Exercise_Cd FROM EX_DICTIONARY WHERE Ex_Desc = ? "
                                                    "AND Ex_GrpCd = 999"),
                                     {name});
    if (!code.isNull()) return Values::int32(code);
    Db::run(QStringLiteral("INSERT INTO EX_DICTIONARY (Ex_Desc, Ex_GrpCd, METS) VALUES (?, 999, 5)"), {name});
    return Values::int32(Db::scalar(QStringLiteral("SELECT last_insert_rowid()")));
}

void addExercise(int diet, const QDate& day, const QString& name, int kcal, double minutes)
{
    addDay("EXERCISE_JOURNAL_PARENT", diet, day);
    // Minutes go to Unit_Amount and kcal to Calories_F, the reverse of the parameter order.
    Db::run(QStringLiteral("INSERT INTO EXERCISE_JOURNAL_CHILD (Diet_Code, TheDate, Exercise_Code, Unit_Amount, "
                           "Calories_F) VALUES (?, ?, ?, ?, ?)"),
            {diet, Dates::toText(day), exercise(name), minutes, kcal});
}

void addBody(int diet, const QDate& day, double weight, double waist, double bmi)
{
    Db::run(
        QStringLiteral("INSERT INTO BODY_MEASUREMENTS (Diet_Code, TheDate, Weight, Waist, BMI) VALUES (?, ?, ?, ?, ?)"),
        {diet, Dates::toText(day), weight, waist, bmi});
}

void addDiary(int diet, const QDate& day, int subjectiveEval)
{
    Db::run(QStringLiteral("INSERT INTO DIARY (Diet_Code, TheDate, Subjective_Eval) VALUES (?, ?, ?)"),
            {diet, Dates::toText(day), subjectiveEval});
}

}  // namespace GraphTestData
