/*
 * Builds a random one-day menu for a calorie level into GENERATETEMP. run sets the daily serving,
 * calorie and fat budgets, then within one transaction clears the table, draws how many
 * meal-and-group cells to use, fills Guide with each group's percentage per meal, and draws a meal
 * order. It then fills each meal food by food, loads the result into rsGetInfo and trims lines
 * while fat or calories overshoot. Guide, RankedGroups, CalLeft, DFLeft and rsGetInfo are member
 * state handed from step to step, so the order inside run matters.
 */
#include "generator/MenuEngine.h"

#include <algorithm>
#include <cmath>

#include "app/PublicRoutines.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/Numbers.h"
#include "platform/RandomSource.h"

namespace Generator {

namespace {

const QString kOwner = QStringLiteral("frmGenerate");
// Index + 1 is the meal number used by Guide, FillOrder and MealGroupCount; the same codes name
// the meal's columns in FOR_MEAL_GENERATOR and FOODS_FOR_GENERATOR.
const QStringList kMealCodes = {QStringLiteral("BT"), QStringLiteral("LH"), QStringLiteral("SR"), QStringLiteral("SK")};
// Index + 1 is the group number used by Guide, pct, codes and dailyOf; the codes are matched
// against MainType1 in FOR_MEAL_GENERATOR.
const QStringList kGroupCodes = {QStringLiteral("G"), QStringLiteral("V"), QStringLiteral("Frt"), QStringLiteral("Dy"),
                                 QStringLiteral("Mt")};

// The servings of a group in one base portion of a food (PYRAMID_DATA joined with
// FOODS_FOR_GENERATOR); legumes are not counted as meat.
const QStringList kPortionServings = {
    QStringLiteral("(p.G_Total*2*f.TA/100.0)"), QStringLiteral("(p.V_Tot*2*f.TA/100.0)"),
    QStringLiteral("(p.F_Total*2*f.TA/100.0)"), QStringLiteral("(p.D_Total*2*f.TA/100.0)"),
    QStringLiteral("((p.M_MPF + p.M_Egg + p.M_Soy + p.M_NUTSD)*2*f.TA/100.0)")};

// Draw k: one of 1..k, each equally likely.
int draw(int k) { return 1 + static_cast<int>(std::floor(Random::next() * k)); }

const ErrorTrap trap{kOwner, ErrorScope::Log};

// A savepoint that is rolled back unless released: a food choice either lands whole or not at all.
class Savepoint {
public:
    explicit Savepoint(QString name) : m_name(std::move(name)) { Db::run(QStringLiteral("SAVEPOINT ") + m_name); }
    ~Savepoint()
    {
        if (m_released) return;
        try {
            // ROLLBACK TO leaves the savepoint open, so RELEASE is still needed to remove it.
            Db::run(QStringLiteral("ROLLBACK TO ") + m_name);
            Db::run(QStringLiteral("RELEASE ") + m_name);
        } catch (const std::exception&) {
            // The statement that failed has already been reported; nothing more can be done here.
        }
    }
    void release()
    {
        Db::run(QStringLiteral("RELEASE ") + m_name);
        m_released = true;
    }

private:
    QString m_name;
    bool m_released = false;
};

}  // namespace

QString mealCode(int meal) { return meal >= 1 && meal <= kMeals ? kMealCodes[meal - 1] : QString(); }

// An unknown code gives 0, since indexOf answers -1; matching is exact, so GetGroup trims
// MainType1 before looking it up.
int mealNumber(const QString& code) { return static_cast<int>(kMealCodes.indexOf(code)) + 1; }

QString groupCode(int group) { return group >= 1 && group <= kGroups ? kGroupCodes[group - 1] : QString(); }

int groupNumber(const QString& code) { return static_cast<int>(kGroupCodes.indexOf(code)) + 1; }

float MenuEngine::dailyOf(int group) const
{
    switch (group) {
        case 1:
            return DailyG;
        case 2:
            return DailyV;
        case 3:
            return DailyFrt;
        case 4:
            return DailyDy;
        case 5:
            return DailyMt;
        default:
            return 0;
    }
}

void MenuEngine::CreateGrpTemp()
{
    try {
        Db::run(QStringLiteral("DROP TABLE IF EXISTS temp.GRPTEMP"));
        Db::run(QStringLiteral("CREATE TEMP TABLE GRPTEMP (Ratio REAL, FdGrp_Cd TEXT, MainType1 TEXT)"));
    } catch (const std::exception&) {
        // The window loads whether or not the table could be made; the run reports what fails.
    }
}

// CalLeft and DFLeft start at the full daily allowance; ChooseFood subtracts each picked line, and
// they turn negative when the menu overshoots, which CheckoverDFCal measures against 10% of the
// allowance.
void MenuEngine::setBudgets(qint16 calories)
{
    DailyCal = calories;
    const RecommendedServings daily = RecommendedAmountsFor(calories);
    DailyG = daily.grains;
    DailyV = daily.vegetables;
    DailyFrt = daily.fruits;
    DailyDF = daily.oils;
    DailyDy = daily.milk;
    DailyMt = daily.meatAndBeans;
    TargetG = DailyG;
    TargetV = DailyV;
    TargetFrt = DailyFrt;
    TargetDy = DailyDy;
    TargetMt = DailyMt;
    CalLeft = calories;
    DFLeft = DailyDF;
}

void MenuEngine::run(qint16 calories)
{
    trap(QStringLiteral("cmdGenerate_Click"), [&](ErrorScope& s) {
        s.step(1);
        setBudgets(calories);
        s.step(2);
        Db::Transaction transaction;
        DeleteFromGenTemp();
        GetTotalMealCount();
        GenerateGuide();
        GetFillOrder();
        GenerateMeals();
        LoadRecordTotals();
        CheckoverDFCal();
        s.step(3);
        transaction.commit();
    });
}

void MenuEngine::DeleteFromGenTemp()
{
    trap(QStringLiteral("DeleteFromGenTemp"), [](ErrorScope&) { Db::run(QStringLiteral("DELETE FROM GENERATETEMP")); });
}

// With next() below 1, as draw assumes, this gives 10 to 15; a draw of 0.5 gives 13.
void MenuEngine::GetTotalMealCount() { TotalMealCount = static_cast<qint16>(std::floor(Random::next() * 6) + 10); }

// Produces a random order of the meals 1..4 in FillOrder[1..4] by drawing from the values not yet
// used: draws of 2, 3 and 1 give 2, 4, 1, 3.
void MenuEngine::GetFillOrder()
{
    std::array<qint16, 5> a{0, 1, 2, 3, 4};
    FillOrder[1] = a[draw(4)];
    int n = 0;
    for (int k = 1; k <= 4; ++k)
        if (a[k] != FillOrder[1]) a[++n] = a[k];
    FillOrder[2] = a[draw(3)];
    n = 0;
    for (int k = 1; k <= 3; ++k)
        if (a[k] != FillOrder[2]) a[++n] = a[k];
    if (draw(2) == 1) {
        FillOrder[3] = a[1];
        FillOrder[4] = a[2];
    } else {
        FillOrder[3] = a[2];
        FillOrder[4] = a[1];
    }
}

// ---------------------------------------------------------------------------------------------
// The plan

void MenuEngine::GetRanges(int meal, int group, qint16& range, qint16& base)
{
    // range / base per meal (rows) and group (columns G, V, Frt, Dy, Mt)
    static const qint16 kRange[4][5] = {
        {80, 30, 35, 50, 50}, {60, 70, 50, 50, 50}, {60, 70, 50, 50, 60}, {40, 40, 90, 40, 25}};
    static const qint16 kBase[4][5] = {{20, 0, 0, 10, 0}, {0, 30, 0, 0, 0}, {0, 20, 0, 0, 0}, {0, 0, 0, 0, 0}};
    // Out-of-range numbers leave range and base as the caller set them; both callers here set them
    // to 0 first.
    if (meal < 1 || meal > kMeals || group < 1 || group > kGroups) return;
    range = kRange[meal - 1][group - 1];
    base = kBase[meal - 1][group - 1];
}

// Sums the group's column over the four meals; true once it reaches 100, with the sum handed back
// so the caller can take off the excess.
bool MenuEngine::CheckPyColumn(int group, qint16& sum) const
{
    int total = 0;
    for (int meal = 1; meal <= kMeals; ++meal) total += Guide[meal][group];
    sum = static_cast<qint16>(total);
    return total >= 100;
}

int MenuEngine::GetTotalZeroes() const
{
    int zeroes = 0;
    for (int meal = 1; meal <= kMeals; ++meal)
        for (int group = 1; group <= kGroups; ++group)
            if (Guide[meal][group] == 0) ++zeroes;
    return zeroes;
}

// Picks the group with the most zero cells; the stable sort keeps equal counts in group order, so
// a tie goes to the highest group number, e.g. G and Mt with three zeros each give Mt.
void MenuEngine::GetZeroCol(int& group) const
{
    QVector<std::array<qint16, 2>> rows;
    for (int g = 1; g <= kGroups; ++g) {
        qint16 zeroes = 0;
        for (int meal = 1; meal <= kMeals; ++meal)
            if (Guide[meal][g] == 0) ++zeroes;
        rows.append({static_cast<qint16>(g), zeroes});
    }
    BubbleSortMTypeRows(rows);
    group = rows.last()[0];
}

// After the ascending sort, max and maxMeal come from the largest cell (highest meal number among
// ties) and minMeal from the smallest (lowest meal number among ties).
void MenuEngine::GetNonZeroVal(int group, qint16& max, int& maxMeal, int& minMeal) const
{
    QVector<std::array<qint16, 2>> rows;
    for (int meal = 1; meal <= kMeals; ++meal) rows.append({static_cast<qint16>(meal), Guide[meal][group]});
    BubbleSortMTypeRows(rows);
    max = rows.last()[1];
    maxMeal = rows.last()[0];
    minMeal = rows.first()[0];
}

void MenuEngine::BubbleSortMTypeRows(QVector<std::array<qint16, 2>>& rows)
{
    const int n = static_cast<int>(rows.size());
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n - i; ++j)
            if (rows[j][1] < rows[j - 1][1]) std::swap(rows[j], rows[j - 1]);
}

void MenuEngine::GenerateGuide()
{
    trap(QStringLiteral("GenerateGuide"), [&](ErrorScope& s) {
        s.step(1);
        for (auto& row : Guide) row.fill(0);
        QVector<std::array<qint16, 2>> mtRows = {{1, 0}, {2, 0}, {3, 0}, {4, 0}};  // rows 1..4 at 0..3
        std::array<int, kGroups + 2> pool{0, 1, 2, 3, 4, 5, 0};

        // Sets the cell to the meal's range for the group and counts one more group for that row;
        // at 100 or more the cell loses the excess, e.g. G at BT gets 80, then LH 60 makes 140, so
        // LH keeps 20.
        auto place = [&](int row, int group) {  // row is 1-based; true when the column is complete
            const int meal = mtRows[row - 1][0];
            qint16 range = 0, base = 0;
            GetRanges(meal, group, range, base);
            Guide[meal][group] = range;
            ++mtRows[row - 1][1];
            qint16 sum = 0;
            if (CheckPyColumn(group, sum)) {
                Guide[meal][group] = static_cast<qint16>(Guide[meal][group] - (sum - 100));
                return true;
            }
            return false;
        };

        // Phase 1: the first group, over the meals in random order.
        s.step(2);
        const int g = draw(5);
        int lastRow = draw(4);
        place(lastRow, g);
        // A shuffle: the row just used moves to 1-based position n + 1 and the next row is drawn
        // from the n still unused; every column of kRange totals more than 100, so the column
        // completes before the meals run out.
        for (int n = 3; n >= 1; --n) {
            std::swap(mtRows[lastRow - 1], mtRows[n]);
            const int r = draw(n);
            lastRow = r;
            if (place(r, g)) break;
        }

        // Phase 2: the other groups in random order, each first to the meals with the fewest groups.
        s.step(3);
        // pool is shuffled the same way: the group just placed goes to position c + 1 and the next
        // is drawn from 1..c, e.g. a first group 2 turns pool into 0,1,5,3,4,2 and a draw of 1
        // gives G next.
        int p = g;
        for (int c = 4; c >= 1; --c) {
            std::swap(pool[p], pool[c + 1]);
            p = draw(c);
            const int group = pool[p];
            BubbleSortMTypeRows(mtRows);
            for (int k = 1; k <= kMeals; ++k)
                if (place(k, group)) break;
        }

        // Phase 3: more positive cells until TotalMealCount is reached. A share of 0 changes nothing
        // and is drawn again, but only so often: a poor or scripted source must not hang the run.
        s.step(4);
        int zeroDraws = 0;
        while (20 - GetTotalZeroes() < TotalMealCount) {
            int col = 0;
            // With TotalMealCount at most 15 of the 20 cells, the loop runs only while some cell
            // is 0, so col has a zero cell and minMeal is one of them.
            GetZeroCol(col);
            qint16 max = 0;
            int maxMeal = 0, minMeal = 0;
            GetNonZeroVal(col, max, maxMeal, minMeal);
            qint16 range = 0, base = 0;
            GetRanges(mtRows[0][0], col, range, base);
            const int v = base + static_cast<int>(std::floor(Random::next() * range));
            // After kMaxZeroDraws zero shares in a row, the 10-point move below is used instead.
            if (v == 0 && ++zeroDraws <= kMaxZeroDraws) continue;
            // The largest cell gives v points to the empty one, e.g. 80 with v 30 becomes 50 and
            // 30; when v is 0 or not below the maximum, 10 points move instead, e.g. 20 becomes 10
            // and 10. The column total stays 100.
            if (v != 0 && max - v > 0) {
                Guide[maxMeal][col] = static_cast<qint16>(max - v);
                Guide[minMeal][col] = static_cast<qint16>(v);
            } else {
                Guide[minMeal][col] = 10;
                Guide[maxMeal][col] = static_cast<qint16>(max - 10);
            }
            zeroDraws = 0;
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Meal filling

int MenuEngine::GetNonZero(int meal) const
{
    int count = 0;
    for (int group = 1; group <= kGroups; ++group)
        if (Guide[meal][group] > 0) ++count;
    return count;
}

void MenuEngine::GetMealCounts(qint16& bt, qint16& lh, qint16& sr, qint16& sk) const
{
    bt = static_cast<qint16>(GetNonZero(1));
    lh = static_cast<qint16>(GetNonZero(2));
    sr = static_cast<qint16>(GetNonZero(3));
    sk = static_cast<qint16>(GetNonZero(4));
}

// Sorts positions 1..5 ascending and then reverses them, giving descending values with index 0
// untouched; equal values come out in reverse group order, e.g. G and V both at 0 give V before G.
void MenuEngine::BubbleSort(std::array<RankedGroup, kGroups + 1>& rows)
{
    const int upper = kGroups;
    for (int i = 1; i <= upper; ++i)
        for (int j = 1; j <= upper - i; ++j)
            if (rows[j + 1].value < rows[j].value) std::swap(rows[j], rows[j + 1]);
    for (int i = 1; i <= upper / 2; ++i) std::swap(rows[i], rows[upper - i + 1]);
}

// pct holds what earlier meals left unmet, so a group's share here is its Guide cell plus that
// carry-over, e.g. 30 plus a leftover 5 gives 35.
void MenuEngine::GetThisGuide(int meal, std::array<float, kGroups + 1>& pct)
{
    trap(QStringLiteral("GetThisGuide"), [&](ErrorScope&) {
        for (int group = 1; group <= kGroups; ++group) {
            pct[group] = static_cast<float>(Guide[meal][group] + pct[group]);
            RankedGroups[group] = {pct[group], groupCode(group)};
        }
        BubbleSort(RankedGroups);
    });
}

// For each wanted group, chooses the food group code whose pick count at this meal is lowest
// relative to the meal's weight for it; PickOne raises that count, so the choice rotates among
// codes.
void MenuEngine::GetGroup(const std::array<float, kGroups + 1>& pct, std::array<QString, kGroups + 1>& codes, int meal)
{
    trap(QStringLiteral("GetGroup"), [&](ErrorScope& s) {
        s.step(1);
        Db::run(QStringLiteral("DELETE FROM GRPTEMP"));
        QStringList placeholders;
        QVariantList needed;
        for (int group = 1; group <= kGroups; ++group) {
            if (pct[group] != 0) {
                placeholders << QStringLiteral("?");
                needed << groupCode(group);
            }
        }
        // No group is wanted at this meal: there is nothing to look for.
        if (needed.isEmpty()) return;
        const QString code = mealCode(meal);
        if (code.isEmpty()) return;
        s.step(2);
        // The meal's weight and counter columns come from the fixed list of meal codes.
        Db::run(QStringLiteral("INSERT INTO GRPTEMP (Ratio, FdGrp_Cd, MainType1) "
                               "SELECT DISTINCT CAST(%1Count AS REAL) / %1, FdGrp_Cd, MainType1 "
                               "FROM FOR_MEAL_GENERATOR WHERE MainType1 IN (%2) AND %1 <> 0")
                    .arg(code, placeholders.join(QLatin1Char(','))),
                needed);
        // Ratio is count over weight: count 1 at weight 2 gives 0.5 and beats count 1 at weight 1;
        // rows of weight 0 were left out above, so no division by 0 reaches this table.
        s.step(3);
        QSqlQuery rows =
            Db::run(QStringLiteral("SELECT g.FdGrp_Cd, g.MainType1, g.Ratio FROM GRPTEMP AS g "
                                   "WHERE g.Ratio = (SELECT MIN(Ratio) FROM GRPTEMP WHERE MainType1 = g.MainType1) "
                                   "ORDER BY g.MainType1, g.FdGrp_Cd"));
        // Rows arrive sorted by MainType1 and FdGrp_Cd, so among equal lowest ratios the first
        // code in that order wins and later ones are skipped.
        std::array<bool, kGroups + 1> taken{};
        while (Db::next(rows)) {
            const int group = groupNumber(rows.value(1).toString().trimmed());
            if (group == 0 || taken[group]) continue;
            taken[group] = true;
            codes[group] = rows.value(0).toString();
        }
    });
}

void MenuEngine::GenerateMeals()
{
    trap(QStringLiteral("GenerateMeals"), [&](ErrorScope& s) {
        s.step(1);
        GetMealCounts(MealGroupCount[1], MealGroupCount[2], MealGroupCount[3], MealGroupCount[4]);
        std::array<float, kGroups + 1> pct{};
        std::array<QString, kGroups + 1> codes;
        s.step(2);
        for (int k = 1; k <= kMeals; ++k) {
            const int meal = FillOrder[k];
            if (meal < 1 || meal > kMeals) continue;
            // n is how many groups have a positive cell in this meal's Guide row; only that many
            // top-ranked groups are tried, and those whose value rounds to 0 are skipped.
            const int n = MealGroupCount[meal];
            GetThisGuide(meal, pct);
            GetGroup(pct, codes, meal);
            for (int h = 1; h <= n; ++h) {
                // ChooseFood lowers RankedGroups values without re-sorting, so position h still
                // names the next group in this meal's ranking.
                const QString code = RankedGroups[h].code;
                if (Numbers::roundHalfEven(RankedGroups[h].value) > 0)
                    ChooseFood(meal, code, codes[groupNumber(code)], pct);
            }
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Food choice

void MenuEngine::ChooseFood(int meal, const QString& group, const QString& fdGrpCd, std::array<float, kGroups + 1>& pct)
{
    trap(QStringLiteral("ChooseFood"), [&](ErrorScope& s) {
        s.step(1);
        const QString code = mealCode(meal);
        const int main = groupNumber(group);
        if (code.isEmpty() || main == 0) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Unknown meal or group"));
        s.step(2);
        // Shares overspent by earlier picks count as 0, both for this group's target and for the
        // other groups' caps.
        for (int g = 1; g <= kGroups; ++g)
            if (pct[g] < 0) pct[g] = 0;
        s.step(3);
        // target is in servings of the main group: a 40% share of 6 daily servings gives 2.4, so
        // multipliers of about 2.16, 2.40 and 2.64 are tried.
        const double target = static_cast<double>(pct[main]) / 100.0 * dailyOf(main);
        const float start = static_cast<float>(0.9 * target);
        const float end = static_cast<float>(1.1 * target);
        float step = static_cast<float>(0.1 * target);
        // A target of 0 would give a step of 0 and a loop that never advances; with 1 the loop
        // runs once at x = 0.
        if (step == 0) step = 1;

        // Until release, the candidate rows and the counters PickOne raises are rolled back on any
        // early return or exception, so a failed choice leaves GENERATETEMP and the catalogue
        // counts as they were.
        Savepoint savepoint(QStringLiteral("choose_food"));
        s.step(4);
        // The meal's flag column comes from the fixed list of meal codes; every number is bound.
        QString sql =
            QStringLiteral(
                "INSERT INTO GENERATETEMP (NDB_No, FdGrp_Cd, Grains, Veg, Fruits, Dairy, Meats, Calories, Fats, "
                "MType, TwiceTA, Multiplier, Done) "
                "SELECT p.NDB_No, f.FdGrp_Cd, %1*:x, %2*:x, %3*:x, %4*:x, %5*:x, (f.Energ_Kcal*2*f.TA/100.0)*:x, "
                "(p.DISCFAT*2*f.TA/100.0)*:x, :meal, f.TA*2, :x, 0 "
                "FROM PYRAMID_DATA AS p INNER JOIN FOODS_FOR_GENERATOR AS f ON p.NDB_No = f.NDB_No "
                "WHERE f.FdGrp_Cd = :grp")
                .arg(kPortionServings[0], kPortionServings[1], kPortionServings[2], kPortionServings[3],
                     kPortionServings[4]);
        // A food qualifies at multiplier x when its main-group servings land within 10% of target
        // and every other group's servings stay within what that group has left.
        for (int g = 1; g <= kGroups; ++g) {
            if (g == main)
                sql += QStringLiteral(" AND %1*:x >= :lo AND %1*:x <= :hi").arg(kPortionServings[g - 1]);
            else
                sql += QStringLiteral(" AND %1*:x <= :cap%2").arg(kPortionServings[g - 1]).arg(g);
        }
        sql += QStringLiteral(" AND f.%1 <> 0").arg(code);

        // One statement for every size tried: only the multiplier changes from one run to the next.
        Db::Statement insert(sql);
        insert.bind(QStringLiteral(":meal"), code);
        insert.bind(QStringLiteral(":grp"), fdGrpCd);
        insert.bind(QStringLiteral(":lo"), 0.9 * target);
        insert.bind(QStringLiteral(":hi"), 1.1 * target);
        for (int g = 1; g <= kGroups; ++g)
            if (g != main)
                insert.bind(QStringLiteral(":cap%1").arg(g), static_cast<float>(pct[g] / 100.0 * dailyOf(g)));
        for (float x = start; x <= end; x = static_cast<float>(x + step)) insert.bind(QStringLiteral(":x"), x).exec();

        s.step(5);
        // PickOne marks its row done and deletes the other Done = 0 rows, so FoundFood counts only
        // this choice's candidates; with none, the choice is skipped and the savepoint rolls back.
        if (!FoundFood()) return;
        s.step(6);
        qint64 id = 0;
        if (!PickOne(fdGrpCd, meal, id)) return;

        s.step(7);
        QSqlQuery booked = Db::run(
            QStringLiteral("SELECT Grains, Veg, Fruits, Dairy, Meats, Calories, Fats FROM GENERATETEMP WHERE ID = ?"),
            {id});
        if (!Db::next(booked)) throw AppError(ErrNo::InvalidUseOfNull, QStringLiteral("The picked line is missing"));
        std::array<RankedGroup, kGroups + 1> ranked = RankedGroups;
        std::array<float, kGroups + 1> newPct = pct;
        // Every group the booked line feeds is charged, not just the main one: servings become
        // points of the daily amount, e.g. 1.2 grain servings against 6 daily take 20 points off
        // G.
        for (int k = 1; k <= kGroups; ++k) {
            const int g = groupNumber(ranked[k].code);
            if (g == 0) continue;
            const double amount = booked.value(g - 1).toDouble();
            ranked[k].value = static_cast<float>(ranked[k].value - amount * 100.0 / dailyOf(g));
            newPct[g] = ranked[k].value;
        }
        const float calLeft = static_cast<float>(CalLeft - booked.value(5).toDouble());
        const float dfLeft = static_cast<float>(DFLeft - booked.value(6).toDouble());
        // Member state changes only after the release succeeds, so it stays in step with the
        // database if the release throws.
        savepoint.release();
        RankedGroups = ranked;
        pct = newPct;
        CalLeft = calLeft;
        DFLeft = dfLeft;
    });
}

bool MenuEngine::FoundFood()
{
    bool found = false;
    trap(QStringLiteral("FoundFood"), [&](ErrorScope&) {
        found = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM GENERATETEMP WHERE Done = 0")).toInt() > 0;
    });
    return found;
}

// The lowest score of two thirds of fat grams plus the food's earlier pick count wins, then the
// lowest ID: 3 g of fat never picked scores 2 and loses to a fat-free food picked once, which
// scores 1.
bool MenuEngine::PickOne(const QString& fdGrpCd, int meal, qint64& id)
{
    bool picked = false;
    trap(QStringLiteral("PickOne"), [&](ErrorScope& s) {
        s.step(1);
        const QString code = mealCode(meal);
        if (code.isEmpty()) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Unknown meal"));
        // Two thirds of a gram of fat weighs like one earlier pick.
        QSqlQuery best =
            Db::run(QStringLiteral("SELECT g.ID, g.NDB_No FROM GENERATETEMP AS g "
                                   "INNER JOIN FOODS_FOR_GENERATOR AS f ON g.NDB_No = f.NDB_No WHERE g.Done = 0 "
                                   "ORDER BY (2.0/3.0)*g.Fats + f.Chosen ASC, g.ID ASC LIMIT 1"));
        if (!Db::next(best)) throw AppError(ErrNo::InvalidUseOfNull, QStringLiteral("No candidate to pick"));
        const qint64 pickedId = best.value(0).toLongLong();
        const qint32 food = best.value(1).toInt();
        s.step(2);
        Db::run(QStringLiteral("UPDATE GENERATETEMP SET Done = 1 WHERE FdGrp_Cd = ? AND ID = ?"), {fdGrpCd, pickedId});
        s.step(3);
        Db::run(QStringLiteral("DELETE FROM GENERATETEMP WHERE ID <> ? AND Done = 0"), {pickedId});
        s.step(4);
        // Raising the meal's count for the food group feeds the ratio GetGroup ranks by, and
        // Chosen feeds the score above.
        Db::run(QStringLiteral("UPDATE FOR_MEAL_GENERATOR SET %1Count = %1Count + 1 WHERE FdGrp_Cd = ?").arg(code),
                {fdGrpCd});
        s.step(5);
        Db::run(QStringLiteral("UPDATE FOODS_FOR_GENERATOR SET Chosen = Chosen + 1 WHERE NDB_No = ?"), {food});
        id = pickedId;
        picked = true;
    });
    return picked;
}

// ---------------------------------------------------------------------------------------------
// Totals and trimming

void MenuEngine::LoadRecordTotals()
{
    // rsGetInfo is replaced only after every row has been read in ID order; the name comes as raw
    // bytes through Db::shownText, and lines whose food is missing from ABBREV are not loaded.
    trap(QStringLiteral("LoadRecordTotals"), [&](ErrorScope&) {
        QSqlQuery rows = Db::run(
            QStringLiteral("SELECT g.ID, g.NDB_No, CAST(a.Shrt_Desc AS BLOB), g.TwiceTA, g.Calories, g.Grains, g.Veg, "
                           "g.Fruits, g.Dairy, "
                           "g.Meats, g.Fats, g.MType, g.Multiplier FROM ABBREV AS a INNER JOIN GENERATETEMP AS g "
                           "ON a.NDB_No = g.NDB_No ORDER BY g.ID"));
        QVector<MenuLine> lines;
        while (Db::next(rows)) {
            MenuLine line;
            line.id = rows.value(0).toLongLong();
            line.ndbNo = rows.value(1).toInt();
            line.name = Db::shownText(rows.value(2));
            line.twiceTA = rows.value(3).toDouble();
            line.calories = rows.value(4).toDouble();
            line.grains = rows.value(5).toDouble();
            line.veg = rows.value(6).toDouble();
            line.fruits = rows.value(7).toDouble();
            line.dairy = rows.value(8).toDouble();
            line.meats = rows.value(9).toDouble();
            line.fats = rows.value(10).toDouble();
            line.mealType = rows.value(11).toString();
            line.multiplier = rows.value(12).toDouble();
            lines.append(line);
        }
        rsGetInfo = lines;
    });
}

void MenuEngine::CheckoverDFCal()
{
    trap(QStringLiteral("CheckoverDFCal"), [&](ErrorScope& s) {
        s.step(1);
        // Fat is trimmed first, which also lowers calories. Each loop stops after kMaxCuts cuts,
        // when the overshoot is within 10%, or when Cut trims nothing; e.g. with 20 g of daily
        // fat, cutting goes on while DFLeft is below -2.
        for (int cuts = 0; cuts < kMaxCuts && DFLeft < static_cast<float>(-0.1f * DailyDF); ++cuts)
            if (!Cut(QStringLiteral("DF"))) break;
        s.step(2);
        for (int cuts = 0; cuts < kMaxCuts && CalLeft < static_cast<float>(-0.1f * DailyCal); ++cuts)
            if (!Cut(QStringLiteral("Cal"))) break;
    });
}

bool MenuEngine::Cut(const QString& mode)
{
    bool cut = false;
    trap(QStringLiteral("Cut"), [&](ErrorScope& s) {
        s.step(1);
        const bool fat = mode == QLatin1String("DF");
        if (rsGetInfo.isEmpty()) return;
        // The line with the largest value; among equals the first in the recordset.
        const MenuLine* chosen = &rsGetInfo.first();
        for (const MenuLine& line : rsGetInfo)
            if ((fat ? line.fats : line.calories) > (fat ? chosen->fats : chosen->calories)) chosen = &line;
        const MenuLine old = *chosen;
        const double v = fat ? old.fats : old.calories;
        const double left = fat ? DFLeft : CalLeft;
        // A line that holds none of the excess cannot be trimmed: the loop ends here.
        if (!(v > 0) || !(old.multiplier > 0)) return;
        s.step(2);
        // A line holding more than the overshoot is scaled to leave nothing over: 400 kcal with
        // CalLeft at -250 gives a factor of 150 / 400, so multiplier 2 becomes 0.75 and CalLeft
        // returns to 0. Otherwise the line is halved and the next cut goes on.
        const float newMultiplier =
            static_cast<float>(v + left > 0 ? old.multiplier * (left + v) / v : old.multiplier / 2);
        const double r = newMultiplier / old.multiplier;
        // Servings, calories and fats all scale by the same ratio; TwiceTA is kept, so the line's
        // grams, TwiceTA * Multiplier, shrink with it.
        MenuLine now = old;
        now.grains *= r;
        now.veg *= r;
        now.fruits *= r;
        now.dairy *= r;
        now.meats *= r;
        now.calories *= r;
        now.fats *= r;
        now.multiplier = newMultiplier;
        s.step(4);
        Db::run(
            QStringLiteral("UPDATE GENERATETEMP SET Grains = ?, Veg = ?, Fruits = ?, Dairy = ?, Meats = ?, "
                           "Calories = ?, Fats = ?, Multiplier = ? WHERE ID = ?"),
            {now.grains, now.veg, now.fruits, now.dairy, now.meats, now.calories, now.fats, now.multiplier, old.id});
        s.step(5);
        CalLeft = static_cast<float>(CalLeft + (old.calories - now.calories));
        DFLeft = static_cast<float>(DFLeft + (old.fats - now.fats));
        cut = true;
        s.step(6);
        // Reloading lets the next cut see the trimmed values.
        LoadRecordTotals();
    });
    return cut;
}

}  // namespace Generator
