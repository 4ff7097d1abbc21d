#pragma once
// Journal rows for the graph tests, written straight into the tables.

#include <QDate>
#include <QString>

namespace GraphTestData {
constexpr int kDiet = 441;
constexpr int kOtherDiet = 442;

// Empties every journal the graphs read.
void clearJournals();
// A day row of the dated table ("MEAL_JOURNAL_PARENT", "EXERCISE_JOURNAL_PARENT").
void addDay(const char* table, int diet, const QDate& day);
void addMeal(int diet, const QDate& day, const QString& mealType, int kcal, double nutrient1 = 0);
// An exercise of the dictionary by name (created once); answers its code.
int exercise(const QString& name);
void addExercise(int diet, const QDate& day, const QString& name, int kcal, double minutes);
void addBody(int diet, const QDate& day, double weight, double waist = 0, double bmi = 0);
void addDiary(int diet, const QDate& day, int subjectiveEval);
}  // namespace GraphTestData
