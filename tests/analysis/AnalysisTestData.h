#pragma once
// A small journal for the diet analysis tests: diet 331 with three days (two with entries, one
// without), a second diet on the same first day, and two test foods (one without servings).

#include <QDate>

namespace AnalysisTestData {
constexpr int kDiet = 331;
constexpr int kOtherDiet = 332;
constexpr int kFood = 90001;      // 200 kcal, carb 10, fat 5, protein 20, calcium 100 per 100 g; servings
constexpr int kBareFood = 90002;  // carb 20, no fat value, protein 0, no calcium value; no servings row
const QDate kDay1(2024, 3, 1);    // kFood 200 g and kBareFood 100 g
const QDate kDay2(2024, 3, 2);    // a journal day without entries
const QDate kDay3(2024, 3, 3);    // kFood 100 g (4 slices of 25 g), and an entry whose portion is gone

void addFoods();
void addDay(int diet, const QDate& day);
void addEntry(int diet, const QDate& day, int food, int seq, double amount);
// Foods, the three days of kDiet with their entries, and kOtherDiet's entry on kDay1.
void addJournal();
}  // namespace AnalysisTestData
