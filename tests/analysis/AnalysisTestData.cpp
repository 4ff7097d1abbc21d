/*
 * Writes the journal that the analysis tests read. addFoods puts two foods into the food tables.
 * addDay and addEntry add one journal day, or one breakfast entry, under a diet, with the date
 * stored as text. addJournal adds the foods first, then the days, then the entries.
 */
#include "AnalysisTestData.h"

#include "platform/Clock.h"
#include "platform/Database.h"

namespace AnalysisTestData {

void addFoods()
{
    // The second food has Null fat and calcium and gets no WEIGHT or PYRAMID_DATA row, so the
    // tests can see how missing values and missing servings count.
    Db::run(
        QStringLiteral("INSERT INTO ABBREV (NDB_No, Shrt_Desc, FdGrp_Cd, Energ_Kcal, Carbohydrt, Total_Fat, Protein, "
                       "Calcium) VALUES (?, 'TEST FOOD', '0100', 200, 10, 5, 20, 100), "
                       "(?, 'BARE FOOD', '0100', 80, 20, NULL, 0, NULL)"),
        {kFood, kBareFood});
    // Two slices weigh 50 g, so one slice is 25 g, and the entry of 4 at sequence 1 comes to 100
    // g.
    Db::run(QStringLiteral(
                "INSERT INTO WEIGHT (NDB_No, Seq, Amount, Msre_Desc, Gm_Wgt) VALUES (?, 1, 2, 'two slices', 50)"),
            {kFood});
    Db::run(QStringLiteral("INSERT INTO PYRAMID_DATA (NDB_No, G_Total, V_Tot, F_Total, D_Total, M_MPF, M_Egg, M_Soy, "
                           "M_NUTSD, LEGUMES, DISCFAT) VALUES (?, 1, 0.5, 0.25, 0.1, 3, 9, 9, 9, 9, 2)"),
            {kFood});
}

void addDay(int diet, const QDate& day)
{
    Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_PARENT (Diet_Code, TheDate) VALUES (?, ?)"),
            {diet, Dates::toText(day)});
}

void addEntry(int diet, const QDate& day, int food, int seq, double amount)
{
    Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_CHILD (Diet_Code, TheDate, Food_Code, Meal_Type, Unit_Seq_No, "
                           "Unit_Amount) VALUES (?, ?, ?, 'B', ?, ?)"),
            {diet, Dates::toText(day), food, seq, amount});
}

void addJournal()
{
    addFoods();
    for (const QDate& day : {kDay1, kDay2, kDay3}) addDay(kDiet, day);
    addEntry(kDiet, kDay1, kFood, 0, 2);
    addEntry(kDiet, kDay1, kBareFood, 0, 1);
    addEntry(kDiet, kDay3, kFood, 1, 4);
    // No WEIGHT row has sequence 7, so this entry has no portion and adds nothing to the day.
    addEntry(kDiet, kDay3, kFood, 7, 1);
    addDay(kOtherDiet, kDay1);
    addEntry(kOtherDiet, kDay1, kFood, 0, 50);
}

}  // namespace AnalysisTestData
