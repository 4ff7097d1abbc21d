/*
 * Fills the database with a sample diet's journal inside one transaction. For each day from the
 * first day through kLastDay it writes a meal-journal parent row with one child row per food. It
 * also writes an exercise on six days of each seven, a body record on the first day of each week,
 * and a diary entry. After the days it adds one recipe, set meal, set workout and link. Meal and
 * exercise rows copy their figures from the food and exercise tables by INSERT … SELECT, so a code
 * absent there adds no child row. Recipe, set-meal and set-workout children find their parent
 * through last_insert_rowid.
 */
#include "SampleJournal.h"

#include <QStringList>
#include <cmath>

#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Values.h"

namespace SampleJournal {

namespace {
// Diet code on every journal, set-meal, set-workout and link row written here; the recipe rows
// carry none.
constexpr int kDiet = 331;

struct Eaten {
    int food;       // NDB_No of the shipped table
    double amount;  // in 100-gram portions
    const char* meal;
};

// The sample diet's nine tracked nutrients, in slot order.
const char* const kTracked =
    "Protein, Carbohydrt, FA_Poly, FA_Sat, Cholestrl, Sodium, Fiber_TD, Folate_Tot, Riboflavin";

// Writes one MEAL_JOURNAL_CHILD row from the food's ABBREV row, with null figures counted as 0.
// Calories are rounded to an integer: 1.5 portions of a food of 52 kcal gives round(78.0) = 78.
// The bound values follow the placeholders: diet, day, meal, then the amount as Unit_Amount, again
// for calories and once per nutrient (eleven in all), then the food code. A name added to kTracked
// needs one more amount and one more NutrientN column.
void addMeal(const QString& day, const Eaten& e)
{
    // One "IFNULL(column, 0) * ?" term per name, split on ", " exactly and kept in slot order, so
    // Nutrient1 gets Protein.
    QStringList scaled;
    for (const QString& column : QString::fromLatin1(kTracked).split(QStringLiteral(", ")))
        scaled << QStringLiteral("IFNULL(%1, 0) * ?").arg(column);
    Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_CHILD (Diet_Code, TheDate, Food_Code, Meal_Type, Unit_Seq_No, "
                           "Unit_Amount, Calories_F, Nutrient1, Nutrient2, Nutrient3, Nutrient4, Nutrient5, Nutrient6, "
                           "Nutrient7, Nutrient8, Nutrient9) SELECT ?, ?, NDB_No, ?, 0, ?, "
                           "CAST(round(IFNULL(Energ_Kcal, 0) * ?) AS INTEGER), ") +
                scaled.join(QStringLiteral(", ")) + QStringLiteral(" FROM ABBREV WHERE NDB_No = ?"),
            {kDiet, day, QString::fromLatin1(e.meal), e.amount, e.amount, e.amount, e.amount, e.amount, e.amount,
             e.amount, e.amount, e.amount, e.amount, e.amount, e.food});
}
}  // namespace

// With weeks = 4 the days run from 27 days before kLastDay through kLastDay, 28 days in all. With
// weeks = 0 the first day falls after kLastDay and no day is written, but the recipe, set meal,
// workout and link still are.
void fill(int weeks)
{
    // Every insert below runs under this object until commit() at the end.
    Db::Transaction transaction;
    // Cheddar, 2% milk, low-fat yogurt, roast chicken breast, apple, banana, orange juice, broccoli,
    // baked potato, farmed salmon, peanut butter, whole-wheat bread.
    const QList<QList<Eaten>> menus = {
        {{4769, 0.6, "B"},
         {4138, 0.3, "B"},
         {72, 2.4, "B"},
         {516, 1.2, "L"},
         {2533, 1.5, "L"},
         {1609, 1.8, "K"},
         {4023, 1.4, "S"},
         {2317, 1.0, "S"}},
        {{106, 2.0, "B"},
         {1646, 1.2, "B"},
         {1770, 2.5, "B"},
         {9, 0.4, "L"},
         {4769, 0.8, "L"},
         {4023, 1.2, "S"},
         {2533, 2.0, "S"}},
        {{72, 2.4, "B"},
         {4769, 0.6, "B"},
         {516, 1.5, "L"},
         {2317, 1.5, "L"},
         {1646, 1.2, "K"},
         {106, 1.5, "K"},
         {4023, 1.3, "S"}},
    };
    // Brisk walking, general cycling, running at 6 mph, hatha yoga, tennis.
    const QList<QPair<int, double>> exercises = {{502, 45}, {8, 60}, {314, 30}, {66, 50}, {441, 75}};
    const QStringList feelings = {QStringLiteral("Kept to the plan all day."),
                                  QStringLiteral("Hungry in the afternoon; an apple helped."),
                                  QStringLiteral("Dinner out with friends, chose the salmon."),
                                  QStringLiteral("Felt light after the morning walk.")};
    const QDate first = kLastDay.addDays(-7 * weeks + 1);
    // Day index from the first day: it picks the menu (n mod 3), the exercise (n mod 5), the
    // feeling (n mod 4) and, through n / 7, the week.
    int n = 0;
    for (QDate day = first; day <= kLastDay; day = day.addDays(1), ++n) {
        const QString text = Dates::toText(day);
        Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_PARENT (Diet_Code, TheDate) VALUES (?, ?)"), {kDiet, text});
        for (const Eaten& e : menus[n % menus.size()]) addMeal(text, e);
        // The seventh day of each week (n = 6, 13, 20, …) has no exercise. The exercise cycles on
        // its own count of five, so n = 5 brings back the first one.
        if (n % 7 != 6) {
            const auto& [code, minutes] = exercises[n % exercises.size()];
            // The parent row goes in before its child. The minutes are bound twice, as Unit_Amount
            // and in the formula: 45 minutes at 3.5 METs gives round(3.5 × 71 × 45 / 60) =
            // round(186.4) = 186.
            Db::run(QStringLiteral("INSERT INTO EXERCISE_JOURNAL_PARENT (Diet_Code, TheDate) VALUES (?, ?)"),
                    {kDiet, text});
            // Calories at the diet's weight: METs × kg × hours.
            Db::run(
                QStringLiteral("INSERT INTO EXERCISE_JOURNAL_CHILD (Diet_Code, TheDate, Exercise_Code, "
                               "Unit_Amount, Calories_F) SELECT ?, ?, Exercise_Cd, ?, "
                               "CAST(round(METS * 71 * ? / 60) AS INTEGER) FROM EX_DICTIONARY WHERE Exercise_Cd = ?"),
                {kDiet, text, minutes, minutes, code});
        }
        // A body record on n = 0, 7, 14, 21. Weight falls 0.45 and waist 0.4 a week, so n = 14
        // weighs 71.8 − 0.9 = 70.9. BMI is weight over 1.68² rounded to two places: 70.9 / 2.8224
        // ≈ 25.12.
        if (n % 7 == 0) {
            const double weight = 71.8 - 0.45 * (n / 7);
            Db::run(QStringLiteral("INSERT INTO BODY_MEASUREMENTS (Diet_Code, TheDate, Weight, Waist, Calf, Hips, "
                                   "Forearms, Chest, Biceps, Thighs, Abdomen, Neck, BMI, BodyFat) VALUES "
                                   "(?, ?, ?, ?, 35.5, 101.5, 24, 92, 28.5, 56, 86, 33.5, ?, 29.4)"),
                    {kDiet, text, weight, 82.5 - 0.4 * (n / 7), std::round(weight / (1.68 * 1.68) * 100) / 100});
        }
        // Subjective_Eval is 1 + 3n mod 10, which visits 1 to 10 over ten days (n = 3 gives 10, n
        // = 4 gives 3); Hunger_Scale cycles 1, 2, 3.
        Db::run(
            QStringLiteral("INSERT INTO DIARY (Diet_Code, TheDate, Subjective_Eval, Hunger_Scale, Diary_Entry, "
                           "Answer_What, Answer_How) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {kDiet, text, 1 + (n * 3) % 10, 1 + n % 3, feelings[n % feelings.size()],
             QStringLiteral("Breakfast at home, packed lunch."), QStringLiteral("Rested, a little tired by evening.")});
    }

    Db::run(
        QStringLiteral("INSERT INTO RECIPE_PARENT (RecipeName, FoodGroup, GeneralInstructions) VALUES "
                       "('Salmon with potatoes and broccoli', '1500', "
                       "'Bake the salmon and potatoes; steam the broccoli.')"));
    // Read directly after the recipe's insert, before any other insert, so it yields that recipe's
    // code for its child rows.
    const QVariant recipe = Db::scalar(QStringLiteral("SELECT last_insert_rowid()"));
    for (const auto& [food, grams] : QList<QPair<int, double>>{{4023, 3}, {2533, 4}, {2317, 2}})
        Db::run(QStringLiteral("INSERT INTO RECIPE_CHILD (RecipeCode, BasicFoodCode, Amount) VALUES (?, ?, ?)"),
                {recipe, food, grams});
    Db::run(QStringLiteral("INSERT INTO SET_MEALS_PARENT (MealName, DietCode, Notes) VALUES ('Weekday breakfast', ?, "
                           "'Quick and filling.')"),
            {kDiet});
    // Same pattern as the recipe: the set meal's ID, read before its children go in.
    const QVariant meal = Db::scalar(QStringLiteral("SELECT last_insert_rowid()"));
    for (const auto& [food, amount] : QList<QPair<int, double>>{{4769, 0.6}, {4138, 0.3}, {72, 2.4}, {1646, 1.2}})
        Db::run(QStringLiteral("INSERT INTO SET_MEALS_CHILD (ID, NDB_No, Portion, Amount, MealType) "
                               "VALUES (?, ?, 0, ?, 'B')"),
                {meal, food, amount});
    Db::run(QStringLiteral("INSERT INTO SET_EX_PARENT (ExName, DietCode, Notes) VALUES ('Saturday workout', ?, "
                           "'Warm up first.')"),
            {kDiet});
    // Same pattern again for the set workout's ID.
    const QVariant workout = Db::scalar(QStringLiteral("SELECT last_insert_rowid()"));
    for (const auto& [code, minutes] : QList<QPair<int, double>>{{502, 20}, {314, 30}, {66, 25}})
        Db::run(QStringLiteral("INSERT INTO SET_EX_CHILD (ID, ExCode, TimeAm) VALUES (?, ?, ?)"),
                {workout, code, minutes});
    Db::run(QStringLiteral("INSERT INTO LINKS (DietCode, URL, Comments) VALUES (?, 'https://example.org/recipes', "
                           "'Healthy recipes for every day')"),
            {kDiet});
    // Nothing written above is committed before this call.
    transaction.commit();
}

}  // namespace SampleJournal
