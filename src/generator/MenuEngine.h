#pragma once
// The menu generator's engine: turns a calorie target into one day's menu in GENERATETEMP, for
// frmGenerate. Every draw comes from the program's random source, so a scripted source gives a
// repeatable run. Each food choice sits in its own savepoint, so a failed choice leaves nothing behind.
// Meals are numbered 1 "BT", 2 "LH", 3 "SR", 4 "SK"; groups 1 "G", 2 "V", 3 "Frt", 4 "Dy", 5 "Mt".
// Arrays below are indexed from 1 to match those numbers (index 0 unused).

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

namespace Generator {

constexpr int kMeals = 4;
constexpr int kGroups = 5;

// "BT", "LH", "SR", "SK" for meals 1..4; "" otherwise.
QString mealCode(int meal);
// 1..4 for a meal code, 0 for anything else.
int mealNumber(const QString& code);
// "G", "V", "Frt", "Dy", "Mt" for groups 1..5.
QString groupCode(int group);
int groupNumber(const QString& code);

// One row of the ranking: a group's running percentage and its code.
struct RankedGroup {
    float value = 0;
    QString code;
};

// One menu line as the trim reads it.
struct MenuLine {
    qint64 id = 0;
    qint32 ndbNo = 0;
    QString name;
    double twiceTA = 0, calories = 0, grains = 0, veg = 0, fruits = 0, dairy = 0, meats = 0, fats = 0;
    QString mealType;
    double multiplier = 0;
};

class MenuEngine {
public:
    // --- run state (kept from one run to the next) ---
    float DailyCal = 0;
    float DailyG = 0, DailyV = 0, DailyFrt = 0, DailyDy = 0, DailyMt = 0;
    float DailyDF = 0;
    float TargetG = 0, TargetV = 0, TargetFrt = 0, TargetDy = 0, TargetMt = 0;
    float CalLeft = 0;
    float DFLeft = 0;
    qint16 TotalMealCount = 0;
    std::array<std::array<qint16, kGroups + 1>, kMeals + 1> Guide{};  // Guide[meal][group]
    std::array<qint16, kMeals + 1> FillOrder{};
    std::array<qint16, kMeals + 1> MealGroupCount{};
    std::array<RankedGroup, kGroups + 1> RankedGroups{};
    QVector<MenuLine> rsGetInfo;

    // Re-creates the private work table of the food-group choice; errors are ignored.
    static void CreateGrpTemp();

    // A whole run for a calorie target, up to (not including) the window's refresh.
    void run(qint16 calories);

    // --- the run's steps ---
    void setBudgets(qint16 calories);  // daily amounts, targets and budgets
    void DeleteFromGenTemp();
    void GetTotalMealCount();
    void GenerateGuide();
    void GetFillOrder();
    void GenerateMeals();
    void LoadRecordTotals();
    void CheckoverDFCal();

    // --- the plan's helpers ---
    static void GetRanges(int meal, int group, qint16& range, qint16& base);
    bool CheckPyColumn(int group, qint16& sum) const;
    int GetTotalZeroes() const;
    void GetZeroCol(int& group) const;
    void GetNonZeroVal(int group, qint16& max, int& maxMeal, int& minMeal) const;
    // Rows of (meal or group, count); ascending by the second column, stable.
    static void BubbleSortMTypeRows(QVector<std::array<qint16, 2>>& rows);

    // --- meal filling ---
    int GetNonZero(int meal) const;
    void GetMealCounts(qint16& bt, qint16& lh, qint16& sr, qint16& sk) const;
    void GetThisGuide(int meal, std::array<float, kGroups + 1>& pct);
    // Descending by value; rows of equal value end in the reverse of their earlier order.
    static void BubbleSort(std::array<RankedGroup, kGroups + 1>& rows);
    void GetGroup(const std::array<float, kGroups + 1>& pct, std::array<QString, kGroups + 1>& codes, int meal);

    // --- food choice ---
    void ChooseFood(int meal, const QString& group, const QString& fdGrpCd, std::array<float, kGroups + 1>& pct);
    bool FoundFood();
    // False (reported) when the pick could not be made.
    bool PickOne(const QString& fdGrpCd, int meal, qint64& id);

    // --- trimming ---
    // Trims the line with the most fat ("DF") or calories ("Cal"); false when there was nothing to
    // trim (no line, or the largest holds none), so the caller's loop ends.
    bool Cut(const QString& mode);

    // The most cuts one trim loop makes, and the most times phase 3 of the plan draws a share of 0
    // before it moves ten points instead.
    static constexpr int kMaxCuts = 200;
    static constexpr int kMaxZeroDraws = 50;

private:
    float dailyOf(int group) const;
};

}  // namespace Generator
