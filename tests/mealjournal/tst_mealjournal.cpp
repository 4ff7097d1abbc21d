// The meal journal window and its entry dialog, driven as a person meets them over the shipped
// database: days and their modes, entries added through the food chooser, changed and deleted,
// the meal filter and totals, the plan box and its reminder, and the two bar panels.

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QtTest>

#include "EditorTestHelpers.h"
#include "Readability.h"
#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "editing/frmFindDate.h"
#include "foodsearch/frmFindFoods.h"
#include "mealjournal/frmAddUptDelToMJ.h"
#include "mealjournal/frmMealJournal.h"
#include "platform/BarCanvas.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/NavigatorBar.h"
#include "platform/Numbers.h"
#include "platform/ReadableColour.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"
#include "platform/WindowRegistry.h"
#include "shell/frmMenu.h"
#include "shell/modMain.h"

using namespace TestSupport;

namespace {
constexpr int kDiet = 331;
constexpr int kApple = 1609;  // APPLES,RAW,WITH SKIN: 52 kcal, 0.26 g protein, 0.8547 fruit servings per 100 g
constexpr int kButter = 1;    // BUTTER,WITH SALT: 717 kcal, 81.0675 g discretionary fat per 100 g
const QStringList kSampleNutrients = {"Protein", "Carbohydrt", "FA_Poly",    "FA_Sat",    "Cholestrl",
                                      "Sodium",  "Fiber_TD",   "Folate_Tot", "Riboflavin"};

QString d(const QDate& date) { return Dates::toText(date); }

void addDay(const QDate& day, int diet = kDiet)
{
    Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_PARENT (Diet_Code, TheDate) VALUES (?, ?)"), {diet, d(day)});
}

void addEntry(const QDate& day, int food, const QString& meal, int seq, double amount, int calories, double protein = 0)
{
    Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_CHILD (Diet_Code, TheDate, Food_Code, Meal_Type, Unit_Seq_No, "
                           "Unit_Amount, Calories_F, Nutrient1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {kDiet, d(day), food, meal, seq, amount, calories, protein});
}

// "meal:food:amount:calories" of the stored entries of a day, in stored order.
QStringList stored(const QDate& day)
{
    QSqlQuery q = Db::run(QStringLiteral("SELECT Meal_Type, Food_Code, Unit_Amount, Calories_F FROM MEAL_JOURNAL_CHILD "
                                         "WHERE Diet_Code = ? AND TheDate = ? ORDER BY rowid"),
                          {kDiet, d(day)});
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1:%2:%3:%4")
                   .arg(q.value(0).toString())
                   .arg(q.value(1).toInt())
                   .arg(q.value(2).toDouble())
                   .arg(q.value(3).toInt());
    return out;
}

QStringList days()
{
    QSqlQuery q = Db::run(
        QStringLiteral("SELECT TheDate FROM MEAL_JOURNAL_PARENT WHERE Diet_Code = ? ORDER BY TheDate"), {kDiet});
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

frmMealJournal* openJournal()
{
    frmMealJournal* journal = WindowRegistry::show<frmMealJournal>();
    return journal;
}

// The grid's shown texts of a column, top to bottom.
QStringList column(frmMealJournal* j, int c) { return gridColumn(j->dgrEntries, c); }

QStringList totals(frmMealJournal* j)
{
    QStringList out;
    for (QLabel* label : j->lblTotal) out << label->text();
    return out;
}

// Picks the food in the chooser the journal's "&Add" opens; `entry` acts on the entry dialog.
void addThroughChooser(frmMealJournal* j, int food, const std::function<void(frmAddUptDelToMJ*)>& entry)
{
    addThroughChooserTo(j, QStringLiteral("cmdAddEntry"), Chooser::Foods, food, entry);
}

// Opens the entry dialog on grid row `row` through "&Change" or the entry's "&Delete".
void onEntry(frmMealJournal* j, int row, const QString& button, const std::function<void(frmAddUptDelToMJ*)>& body)
{
    openOnLine(j, j->rsMealChild, row, button, body);
}

void pickDate(frmMealJournal* j, const QDate& date) { j->DTPMealDate->setDate(date); }

// Breaks a table for the rest of a test (renamed out of the way).
bool takeReport(Fixture& fixture, const QString& procedure)
{
    const QStringList reports = fixture.takeErrorReports();
    for (const QString& r : reports)
        if (!r.contains(QStringLiteral(" in procedure ") + procedure + QStringLiteral(" of Form "))) return false;
    return !reports.isEmpty();
}
}  // namespace

class TestMealJournal : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void init()
    {
        fixture.initShipped();
        Clock::setFixed(QDateTime(QDate(2026, 6, 1), QTime(10, 30)));
        TestSupport::useSampleDiet(false, 2000);
    }
    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
        fixture.cleanup();
    }

    // opening and modes
    void menuOpensTheJournal();
    void opensOnTheEarliestDay();
    void dietWithoutDaysOpensAFirstDay();
    void newDateFollowsTheLatestDayAndSaves();
    void cancelOfANewDayReturnsToTheLatestDay();
    void failedNextDateStopsNewDate();
    void deleteTakesTheDayAndItsEntries_data();
    void deleteTakesTheDayAndItsEntries();
    void exitDropsUnsavedChangesWithoutAsking();

    // dates and saving
    void takenDatesAreRefused();
    void movedDayKeepsAllItsEntries();
    void saveRefusedForATakenDateKeepsTheDay();
    void failedSaveIsReportedAndChangesNothing();
    void failedLoadBlocksSave();
    void saveUnderADeletedDietStoresNothing();
    void leaveQuestion_data();
    void leaveQuestion();
    void dayMovedAtTheQuestionKeepsTheDaysInOrder();
    void findMovesToTheChosenDay();
    void aDayBeforeThePickersRangeIsKept_data();
    void aDayBeforeThePickersRangeIsKept();
    void calendarByKeys_data();
    void calendarByKeys();

    // entries
    void addEntryWithTheWorkedValues();
    void entryDialogShowsLongFoodNames_data();
    void entryDialogShowsLongFoodNames();
    void changeAndDeleteEntries();
    void amountCheck_data();
    void amountCheck();
    void measureTooLargeForTheAmountIsRefused();
    void caloriesBeyondTheJournalsColumn_data();
    void caloriesBeyondTheJournalsColumn();
    void dayStoredWithALargerEntryStillOpensAndTotals();
    void typedAmountFollowsTheLocale();
    void changeOfAnEntryWhosePortionIsGone();

    // grid, totals, plan box, bars
    void filterAndTotals();
    void totalsOnlyUnderWholeColumns();
    void headerSortByValue();
    void displayNamesOnlyHeadTheColumns();
    void planBoxFigures_data();
    void planBoxFigures();
    void reminderOncePerDate();
    void reminderSwitchGoesToEveryDiet_data();
    void reminderSwitchGoesToEveryDiet();
    void foodGroupBars();
    void nutrientBars_data();
    void nutrientBars();
    void valuesAcrossTheirMarkers_data();
    void valuesAcrossTheirMarkers();
    void fullBarsKeepTheNamesClear();
};

// ------------------------------------------------------------------------------------------------

void TestMealJournal::menuOpensTheJournal()
{
    QVERIFY(modMain::Main(fixture.folder()));
    frmMenu* menu = WindowRegistry::existing<frmMenu>();
    hover(menu, QStringLiteral("lblJournals"));
    click(menu, QStringLiteral("cmdJournalCalories"));
    frmMealJournal* journal = WindowRegistry::existing<frmMealJournal>();
    QVERIFY(journal && journal->isVisible());
    QCOMPARE(journal->windowTitle(), QStringLiteral("Meal journal: Sample Diet"));
    // Once: a second click brings the same window to the front.
    click(menu, QStringLiteral("cmdJournalCalories"));
    QCOMPARE(WindowRegistry::existing<frmMealJournal>(), journal);
}

void TestMealJournal::opensOnTheEarliestDay()
{
    for (const QDate& day : {QDate(2024, 3, 5), QDate(2024, 3, 1), QDate(2024, 3, 2)}) addDay(day);
    addDay(QDate(2024, 2, 1), 332);
    addEntry(QDate(2024, 3, 1), kApple, QStringLiteral("B"), 0, 1, 52);
    frmMealJournal* j = openJournal();
    QCOMPARE(j->DTPMealDate->date(), QDate(2024, 3, 1));
    QCOMPARE(navigator(j), QStringLiteral("Meal Journal: 1 out of 3"));
    QCOMPARE(column(j, 4), QStringList{QStringLiteral("APPLES,RAW,WITH SKIN")});
    QCOMPARE(j->cmdCancel->text(), QStringLiteral("&Exit"));
    for (QPushButton* b : {j->cmdNew, j->cmdDelete, j->cmdFind, j->cmdUpdate, j->cmdAddEntry, j->cmdUpdateEntry})
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    click(j->Adodc1, QStringLiteral("Last"));
    QCOMPARE(j->DTPMealDate->date(), QDate(2024, 3, 5));
    QCOMPARE(navigator(j), QStringLiteral("Meal Journal: 3 out of 3"));
    QVERIFY(!j->cmdUpdateEntry->isEnabled());
    QVERIFY(!j->dgrEntries->isEnabled());
}

void TestMealJournal::dietWithoutDaysOpensAFirstDay()
{
    frmMealJournal* j = openJournal();
    QCOMPARE(j->DTPMealDate->date(), QDate(2026, 6, 1));
    QCOMPARE(j->cmdCancel->text(), QStringLiteral("&Exit"));
    for (QPushButton* b : {j->cmdNew, j->cmdDelete, j->cmdFind, j->cmdUpdateEntry, j->cmdDeleteEntry})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(j->cmdUpdate->isEnabled());
    QVERIFY(j->cmdAddEntry->isEnabled());
    QVERIFY(!j->dgrEntries->isEnabled());
    QVERIFY(!j->Adodc1->isEnabled());
    // The plan box shows the diet's target from the start.
    QCOMPARE(j->lblDiet->text(), Numbers::format(G().gDietCalories, QStringLiteral("##000")));
    QCOMPARE(j->lblRemaining->text(), j->lblDiet->text());
    QCOMPARE(j->lblFood->text(), QStringLiteral("000"));

    // Exit closes without storing the planned day; Save stores it.
    click(j, QStringLiteral("cmdCancel"));
    QVERIFY(!WindowRegistry::existing<frmMealJournal>());
    QVERIFY(days().isEmpty());
    j = openJournal();
    click(j, QStringLiteral("cmdUpdate"));
    QCOMPARE(days(), QStringList{QStringLiteral("2026-06-01")});
    QVERIFY(j->cmdNew->isEnabled() && j->cmdDelete->isEnabled() && j->Adodc1->isEnabled());
    QCOMPARE(navigator(j), QStringLiteral("Meal Journal: 1 out of 1"));
}

void TestMealJournal::newDateFollowsTheLatestDayAndSaves()
{
    addDay(QDate(2024, 3, 2));
    addDay(QDate(2024, 3, 10));
    addEntry(QDate(2024, 3, 2), kApple, QStringLiteral("B"), 0, 1, 52);
    addEntry(QDate(2024, 3, 10), kApple, QStringLiteral("L"), 0, 3, 156);
    frmMealJournal* j = openJournal();
    QCOMPARE(j->DTPMealDate->date(), QDate(2024, 3, 2));
    QCOMPARE(totals(j)[0], QStringLiteral("52.00"));
    QVERIFY(j->pctNutrients->shpNutrient[0]->x() > 1);

    click(j, QStringLiteral("cmdNew"));
    QCOMPARE(j->DTPMealDate->date(), QDate(2024, 3, 11));
    // The new day shows its own figures: nothing eaten, no bars, every marker at the start.
    QCOMPARE(totals(j), QStringList(10, QStringLiteral("0.00")));
    QVERIFY(j->pctPyramid->lines().isEmpty() && j->pctNutrients->lines().isEmpty());
    for (int k = 0; k < 10; ++k) QCOMPARE(j->pctNutrients->shpNutrient[k]->pos(), QPoint(1, 20 + 15 * k));
    QCOMPARE(j->cmdCancel->text(), QStringLiteral("&Cancel"));
    for (QPushButton* b : {j->cmdNew, j->cmdDelete, j->cmdFind, j->cmdUpdateEntry, j->cmdDeleteEntry})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(!j->Adodc1->isEnabled());
    QCOMPARE(j->lblFood->text(), QStringLiteral("000"));
    QCOMPARE(j->dgrEntries->model()->rowCount(), 0);
    QCOMPARE(navigator(j), QStringLiteral("Meal Journal: 3 out of 3"));

    // Saved before any entry: the day that was open keeps its entries.
    click(j, QStringLiteral("cmdUpdate"));
    QCOMPARE(days(), (QStringList{"2024-03-02", "2024-03-10", "2024-03-11"}));
    QCOMPARE(stored(QDate(2024, 3, 2)), QStringList{QStringLiteral("B:1609:1:52")});
    QCOMPARE(j->cmdCancel->text(), QStringLiteral("&Exit"));
    QVERIFY(j->cmdDelete->isEnabled());

    // An entry added to the saved new day is stored under its date.
    addThroughChooser(j, kApple, [](frmAddUptDelToMJ* dlg) { click(dlg, QStringLiteral("cmdAction")); });
    QVERIFY(j->changed());
    click(j, QStringLiteral("cmdUpdate"));
    QCOMPARE(stored(QDate(2024, 3, 11)), QStringList{QStringLiteral("B:1609:1:52")});
    QCOMPARE(stored(QDate(2024, 3, 10)), QStringList{QStringLiteral("L:1609:3:156")});
    QVERIFY(!j->changed());
}

void TestMealJournal::cancelOfANewDayReturnsToTheLatestDay()
{
    addDay(QDate(2024, 3, 2));
    addDay(QDate(2024, 3, 10));
    addEntry(QDate(2024, 3, 10), kApple, QStringLiteral("L"), 0, 3, 156);
    frmMealJournal* j = openJournal();
    click(j, QStringLiteral("cmdNew"));
    addThroughChooser(j, kApple, [](frmAddUptDelToMJ* dlg) { click(dlg, QStringLiteral("cmdAction")); });
    click(j, QStringLiteral("cmdCancel"));  // no question: the new day is dropped
    QCOMPARE(j->DTPMealDate->date(), QDate(2024, 3, 10));
    QCOMPARE(column(j, 6), QStringList{QStringLiteral("3.00")});
    QCOMPARE(j->cmdCancel->text(), QStringLiteral("&Exit"));
    QVERIFY(j->cmdNew->isEnabled() && j->cmdDelete->isEnabled() && j->Adodc1->isEnabled());
    QCOMPARE(days(), (QStringList{"2024-03-02", "2024-03-10"}));
    QVERIFY(!j->changed());
}

void TestMealJournal::failedNextDateStopsNewDate()
{
    addDay(QDate(2024, 3, 2));
    frmMealJournal* j = openJournal();
    // The latest day cannot be read: no date is proposed, and the open day stays.
    breakTable(QStringLiteral("MEAL_JOURNAL_PARENT"));
    click(j, QStringLiteral("cmdNew"));
    QVERIFY(takeReport(fixture, QStringLiteral("SetRecordsNew")));
    mendTable(QStringLiteral("MEAL_JOURNAL_PARENT"));
    QCOMPARE(j->DTPMealDate->date(), QDate(2024, 3, 2));
    QCOMPARE(j->cmdCancel->text(), QStringLiteral("&Exit"));
    QVERIFY(j->cmdNew->isEnabled() && j->cmdDelete->isEnabled());
    QCOMPARE(navigator(j), QStringLiteral("Meal Journal: 1 out of 1"));
}

void TestMealJournal::deleteTakesTheDayAndItsEntries_data()
{
    QTest::addColumn<bool>("onlyDay");
    QTest::newRow("one of three days") << false;
    QTest::newRow("the only day") << true;
}

void TestMealJournal::deleteTakesTheDayAndItsEntries()
{
    QFETCH(bool, onlyDay);
    const QDate day(2024, 3, 1);
    addDay(day);
    addEntry(day, kApple, QStringLiteral("B"), 0, 1, 52);
    if (!onlyDay) {
        addDay(QDate(2024, 3, 5));
        addDay(QDate(2024, 3, 3));
        addEntry(QDate(2024, 3, 5), kButter, QStringLiteral("S"), 0, 1, 717);
    }
    frmMealJournal* j = openJournal();
    answerMessage(false);
    click(j, QStringLiteral("cmdDelete"));
    QCOMPARE(stored(day).size(), 1);

    QString question;
    answerMessage(true, &question);
    click(j, QStringLiteral("cmdDelete"));
    QCOMPARE(question, QStringLiteral("Are you sure that you want to delete this record?"));
    QCOMPARE(stored(day), QStringList{});
    QVERIFY(!days().contains(d(day)));
    if (!onlyDay) {
        QCOMPARE(j->DTPMealDate->date(), QDate(2024, 3, 5));
        QCOMPARE(column(j, 4), QStringList{QStringLiteral("BUTTER,WITH SALT")});
        QCOMPARE(navigator(j), QStringLiteral("Meal Journal: 2 out of 2"));
        return;
    }
    // The last day gone: a first day dated today, an empty buffer, the labels named again.
    QCOMPARE(j->DTPMealDate->date(), QDate(2026, 6, 1));
    QCOMPARE(j->cmdCancel->text(), QStringLiteral("&Exit"));
    QVERIFY(!j->cmdNew->isEnabled() && !j->cmdDelete->isEnabled());
    QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM MJTEMP")).toInt(), 0);
    QCOMPARE(totals(j)[0], QStringLiteral("Calories"));
    QCOMPARE(totals(j)[1], QStringLiteral("Protein"));
    click(j, QStringLiteral("cmdCancel"));
    QVERIFY(days().isEmpty());
}

void TestMealJournal::exitDropsUnsavedChangesWithoutAsking()
{
    addDay(QDate(2024, 3, 1));
    frmMealJournal* j = openJournal();
    addThroughChooser(j, kApple, [](frmAddUptDelToMJ* dlg) { click(dlg, QStringLiteral("cmdAction")); });
    QVERIFY(j->changed());
    click(j, QStringLiteral("cmdCancel"));
    QVERIFY(!WindowRegistry::existing<frmMealJournal>());
    QCOMPARE(stored(QDate(2024, 3, 1)), QStringList{});
    QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM MJTEMP")).toInt(), 0);
}

// ------------------------------------------------------------------------------------------------

void TestMealJournal::takenDatesAreRefused()
{
    addDay(QDate(2024, 3, 1));
    addDay(QDate(2024, 3, 5));
    frmMealJournal* j = openJournal();
    QString text;
    answerMessage(true, &text);
    pickDate(j, QDate(2024, 3, 5));
    QCOMPARE(text, QStringLiteral("An entry for this date already exists! Make sure to set another date above."));
    QCOMPARE(j->DTPMealDate->date(), QDate(2024, 3, 1));
    QVERIFY(!j->changed());

    // A free date is taken; going back to the day's own stored date counts as taken too.
    pickDate(j, QDate(2024, 3, 20));
    QVERIFY(j->changed());
    answerMessage(true);
    pickDate(j, QDate(2024, 3, 1));
    QCOMPARE(j->DTPMealDate->date(), QDate(2024, 3, 20));

    // A new day takes the picked date at once, and is refused the same way.
    answerMessage(true);  // save the moved day before the new one
    click(j, QStringLiteral("cmdNew"));
    QCOMPARE(days(), (QStringList{"2024-03-05", "2024-03-20"}));
    QCOMPARE(j->DTPMealDate->date(), QDate(2024, 3, 21));
    answerMessage(true);
    pickDate(j, QDate(2024, 3, 5));
    QCOMPARE(j->DTPMealDate->date(), QDate(2024, 3, 21));
    pickDate(j, QDate(2024, 4, 1));
    click(j, QStringLiteral("cmdUpdate"));
    QCOMPARE(days(), (QStringList{"2024-03-05", "2024-03-20", "2024-04-01"}));
}

void TestMealJournal::movedDayKeepsAllItsEntries()
{
    const QDate old(2024, 3, 1);
    const QDate moved(2024, 3, 20);
    addDay(old);
    addDay(QDate(2024, 3, 2));
    addEntry(old, kApple, QStringLiteral("B"), 0, 1, 52);
    addEntry(old, kButter, QStringLiteral("K"), 0, 0.1, 72);
    addEntry(QDate(2024, 3, 2), kButter, QStringLiteral("S"), 0, 1, 717);
    frmMealJournal* j = openJournal();
    pickDate(j, moved);
    addThroughChooser(j, kApple, [](frmAddUptDelToMJ* dlg) {
        type(dlg, QStringLiteral("txtAmount"), QStringLiteral("2"));
        click(dlg, QStringLiteral("cmdAction"));
    });
    // The grid shows all of the moved day's entries.
    QCOMPARE(column(j, 6), (QStringList{"1.00", "0.10", "2.00"}));
    click(j, QStringLiteral("cmdUpdate"));
    QCOMPARE(stored(moved), (QStringList{"B:1609:1:52", "K:1:0.1:72", "B:1609:2:104"}));
    QCOMPARE(stored(old), QStringList{});
    QCOMPARE(stored(QDate(2024, 3, 2)), QStringList{QStringLiteral("S:1:1:717")});
    QCOMPARE(days(), (QStringList{"2024-03-02", "2024-03-20"}));
    // The days are in date order again.
    QCOMPARE(navigator(j), QStringLiteral("Meal Journal: 2 out of 2"));
}

void TestMealJournal::saveRefusedForATakenDateKeepsTheDay()
{
    const QDate day(2024, 3, 1);
    addDay(day);
    addEntry(day, kApple, QStringLiteral("B"), 0, 1, 52);
    frmMealJournal* j = openJournal();
    pickDate(j, QDate(2024, 3, 9));
    addDay(QDate(2024, 3, 9));  // another writer takes the date meanwhile
    QString text;
    answerMessage(true, &text);
    click(j, QStringLiteral("cmdUpdate"));
    QCOMPARE(text, QStringLiteral("An entry for this date already exists."));
    QCOMPARE(j->DTPMealDate->date(), day);
    QCOMPARE(stored(day), QStringList{QStringLiteral("B:1609:1:52")});
    QCOMPARE(days(), (QStringList{"2024-03-01", "2024-03-09"}));
    // The day still shows its entries and saves under its own date.
    QCOMPARE(column(j, 6), QStringList{QStringLiteral("1.00")});
    click(j, QStringLiteral("cmdUpdate"));
    QCOMPARE(stored(day), QStringList{QStringLiteral("B:1609:1:52")});
}

void TestMealJournal::failedSaveIsReportedAndChangesNothing()
{
    const QDate day(2024, 3, 1);
    addDay(day);
    addEntry(day, kApple, QStringLiteral("B"), 0, 1, 52);
    frmMealJournal* j = openJournal();
    pickDate(j, QDate(2024, 3, 7));
    breakTable(QStringLiteral("MEAL_JOURNAL_CHILD"));
    click(j, QStringLiteral("cmdUpdate"));
    QVERIFY(takeReport(fixture, QStringLiteral("cmdUpdate_Click")));
    mendTable(QStringLiteral("MEAL_JOURNAL_CHILD"));
    QCOMPARE(days(), QStringList{QStringLiteral("2024-03-01")});
    QCOMPARE(stored(day), QStringList{QStringLiteral("B:1609:1:52")});
    QVERIFY(j->changed());
    QVERIFY(j->cmdDelete->isEnabled());
    click(j, QStringLiteral("cmdUpdate"));
    QCOMPARE(stored(QDate(2024, 3, 7)), QStringList{QStringLiteral("B:1609:1:52")});
}

void TestMealJournal::saveUnderADeletedDietStoresNothing()
{
    // The diet is deleted in the diet editor while its journal is open: the journal's Save is
    // refused and no row is stored under a diet that no longer exists.
    const QDate day(2024, 3, 1);
    addDay(day);
    addEntry(day, kApple, QStringLiteral("B"), 0, 1, 52);
    frmMealJournal* j = openJournal();
    pickDate(j, QDate(2024, 3, 7));
    Db::run(QStringLiteral("DELETE FROM DIETS WHERE Diet_Code = ?"), {G().gDietCode});
    click(j, QStringLiteral("cmdUpdate"));
    const QStringList reports = fixture.takeErrorReports();
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports[0].contains(QStringLiteral("no longer exists")), qPrintable(reports[0]));
    QCOMPARE(days(), QStringList{QStringLiteral("2024-03-01")});
    QCOMPARE(stored(day), QStringList{QStringLiteral("B:1609:1:52")});
}

void TestMealJournal::failedLoadBlocksSave()
{
    const QDate day(2024, 3, 5);
    addDay(QDate(2024, 3, 1));
    addDay(day);
    addEntry(day, kApple, QStringLiteral("B"), 0, 1, 52);
    frmMealJournal* j = openJournal();
    // The day's entries cannot be read into the buffer.
    Db::run(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON MJTEMP BEGIN SELECT RAISE(ABORT, 'no room'); END"));
    click(j->Adodc1, QStringLiteral("Next"));
    QVERIFY(takeReport(fixture, QStringLiteral("PrepareTempTable")));
    Db::run(QStringLiteral("DROP TRIGGER refuse"));
    QCOMPARE(j->DTPMealDate->date(), day);
    click(j, QStringLiteral("cmdUpdate"));
    QVERIFY(takeReport(fixture, QStringLiteral("cmdUpdate_Click")));
    QCOMPARE(stored(day), QStringList{QStringLiteral("B:1609:1:52")});
    // Shown again, the day loads and saves.
    click(j->Adodc1, QStringLiteral("First"));
    click(j->Adodc1, QStringLiteral("Last"));
    click(j, QStringLiteral("cmdUpdate"));
    QCOMPARE(stored(day), QStringList{QStringLiteral("B:1609:1:52")});
}

void TestMealJournal::leaveQuestion_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<QDate>("openAfter");
    QTest::addColumn<QStringList>("storedAfter");  // entries of the first day
    QTest::newRow("OK saves, then moves")
        << true << false << QDate(2024, 3, 5) << QStringList{"B:1609:1:52", "B:1609:1:52"};
    QTest::newRow("Cancel drops the changes, then moves")
        << false << false << QDate(2024, 3, 5) << QStringList{"B:1609:1:52"};
    QTest::newRow("OK with a failing save stays") << true << true << QDate(2024, 3, 1) << QStringList{"B:1609:1:52"};
}

void TestMealJournal::leaveQuestion()
{
    QFETCH(bool, answer);
    QFETCH(bool, saveFails);
    QFETCH(QDate, openAfter);
    QFETCH(QStringList, storedAfter);
    addDay(QDate(2024, 3, 1));
    addDay(QDate(2024, 3, 5));
    addEntry(QDate(2024, 3, 1), kApple, QStringLiteral("B"), 0, 1, 52);
    frmMealJournal* j = openJournal();
    addThroughChooser(j, kApple, [](frmAddUptDelToMJ* dlg) { click(dlg, QStringLiteral("cmdAction")); });
    if (saveFails) breakTable(QStringLiteral("MEAL_JOURNAL_CHILD"));
    QString question;
    answerMessage(answer, &question);
    click(j->Adodc1, QStringLiteral("Next"));
    QCOMPARE(question, QStringLiteral("Do you want to save chages to this meal?"));
    if (saveFails) {
        QVERIFY(takeReport(fixture, QStringLiteral("cmdUpdate_Click")));
        mendTable(QStringLiteral("MEAL_JOURNAL_CHILD"));
        QVERIFY(j->changed());
        QCOMPARE(column(j, 6).size(), 2);
    }
    QCOMPARE(j->DTPMealDate->date(), openAfter);
    QCOMPARE(stored(QDate(2024, 3, 1)), storedAfter);
}

void TestMealJournal::dayMovedAtTheQuestionKeepsTheDaysInOrder()
{
    addDay(QDate(2024, 3, 1));
    addDay(QDate(2024, 3, 5));
    frmMealJournal* j = openJournal();
    // The first day moves past the second one and is saved at the question on leaving it.
    pickDate(j, QDate(2024, 3, 9));
    answerMessage(true);
    click(j->Adodc1, QStringLiteral("Next"));
    QCOMPARE(days(), (QStringList{"2024-03-05", "2024-03-09"}));
    QCOMPARE(j->DTPMealDate->date(), QDate(2024, 3, 5));
    QCOMPARE(navigator(j), QStringLiteral("Meal Journal: 1 out of 2"));
    click(j->Adodc1, QStringLiteral("Last"));
    QCOMPARE(j->DTPMealDate->date(), QDate(2024, 3, 9));

    // The same through New Date: its Cancel returns to the latest day, the moved one.
    click(j->Adodc1, QStringLiteral("First"));
    pickDate(j, QDate(2024, 3, 20));
    answerMessage(true);
    click(j, QStringLiteral("cmdNew"));
    QCOMPARE(j->DTPMealDate->date(), QDate(2024, 3, 21));
    click(j, QStringLiteral("cmdCancel"));
    QCOMPARE(days(), (QStringList{"2024-03-09", "2024-03-20"}));
    QCOMPARE(j->DTPMealDate->date(), QDate(2024, 3, 20));
    QCOMPARE(navigator(j), QStringLiteral("Meal Journal: 2 out of 2"));
}

void TestMealJournal::findMovesToTheChosenDay()
{
    for (const QDate& day : {QDate(2024, 3, 1), QDate(2024, 3, 5), QDate(2024, 3, 9)}) addDay(day);
    addEntry(QDate(2024, 3, 9), kButter, QStringLiteral("S"), 0, 1, 717);
    frmMealJournal* j = openJournal();
    answerNext([](QDialog* finder) {
        QCOMPARE(finder->windowTitle(), QStringLiteral("Find meal entry: Sample Diet"));
        find<QDateEdit>(finder, QStringLiteral("DTPChooseDate"))->setDate(QDate(2024, 3, 6));
        click(finder, QStringLiteral("cmdChoose"));
    });
    click(j, QStringLiteral("cmdFind"));
    QCOMPARE(j->DTPMealDate->date(), QDate(2024, 3, 9));
    QCOMPARE(column(j, 4), QStringList{QStringLiteral("BUTTER,WITH SALT")});
    QCOMPARE(navigator(j), QStringLiteral("Meal Journal: 3 out of 3"));
    answerNext([](QDialog* finder) { click(finder, QStringLiteral("cmdCancel")); });
    click(j, QStringLiteral("cmdFind"));
    QCOMPARE(j->DTPMealDate->date(), QDate(2024, 3, 9));
}

// A day another tool stored before the date box's range (the year 0000 too, which QDate numbers -1)
// shows as stored, with its entries, and keeps its date through a save until the user picks another.
void TestMealJournal::aDayBeforeThePickersRangeIsKept_data()
{
    QTest::addColumn<QString>("day");    // as stored
    QTest::addColumn<QDate>("date");     // as the program reads it
    QTest::addColumn<QString>("shown");  // in the date box
    QTest::newRow("0001") << "0001-01-01" << QDate(1, 1, 1) << "1 Jan 0001";
    QTest::newRow("0000") << "0000-02-29" << QDate(-1, 2, 29) << "29 Feb 0000";
}

void TestMealJournal::aDayBeforeThePickersRangeIsKept()
{
    QFETCH(QString, day);
    QFETCH(QDate, date);
    QFETCH(QString, shown);
    QCOMPARE(d(date), day);
    addDay(date);
    addEntry(date, kApple, QStringLiteral("B"), 0, 1, 52);
    addDay(QDate(1700, 5, 6));
    frmMealJournal* j = openJournal();
    QCOMPARE(j->DTPMealDate->date(), date);
    QCOMPARE(j->DTPMealDate->text(), shown);
    // The day's long text names the year as stored.
    QVERIFY2(j->lblDate->text().endsWith(day.left(4)) && !j->lblDate->text().contains(QLatin1Char('-')),
             qPrintable(j->lblDate->text()));
    QCOMPARE(column(j, 4), QStringList{QStringLiteral("APPLES,RAW,WITH SKIN")});
    // Its calendar opened and closed leaves it so.
    activate(j);
    j->DTPMealDate->setFocus(Qt::TabFocusReason);
    QTest::keyClick(j->DTPMealDate, Qt::Key_F4);
    QVERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(j->DTPMealDate->date(), date);
    QCOMPARE(j->DTPMealDate->text(), shown);
    // Nothing changed: no question either way.
    click(j->Adodc1, QStringLiteral("Next"));
    QCOMPARE(j->DTPMealDate->date(), QDate(1700, 5, 6));
    click(j->Adodc1, QStringLiteral("Previous"));
    QCOMPARE(j->DTPMealDate->date(), date);
    QCOMPARE(column(j, 6), QStringList{QStringLiteral("1.00")});
    // A save keeps the day as stored, with the entry added.
    addThroughChooser(j, kApple, [](frmAddUptDelToMJ* dlg) {
        type(dlg, QStringLiteral("txtAmount"), QStringLiteral("2"));
        click(dlg, QStringLiteral("cmdAction"));
    });
    click(j, QStringLiteral("cmdUpdate"));
    QCOMPARE(days(), (QStringList{day, "1700-05-06"}));
    QCOMPARE(stored(date), (QStringList{"B:1609:1:52", "B:1609:2:104"}));
    QCOMPARE(j->DTPMealDate->text(), shown);
    // A day the user picks moves it, entries and all.
    pickDate(j, QDate(2001, 2, 3));
    click(j, QStringLiteral("cmdUpdate"));
    QCOMPARE(days(), (QStringList{"1700-05-06", "2001-02-03"}));
    QCOMPARE(stored(QDate(2001, 2, 3)), (QStringList{"B:1609:1:52", "B:1609:2:104"}));
}

// The date box's calendar by keys, as a drop-down list opens: the arrows move in it and reach the
// box only on Return, so a stored day passed on the way says nothing; Escape closes it with the date
// as it was, and Save then has nothing to move. The focus is back in the box each time. Opened by a
// click on the box's arrow, its keys do the same.
void TestMealJournal::calendarByKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
    QTest::newRow("Alt+Up") << int(Qt::Key_Up) << int(Qt::AltModifier);
    QTest::newRow("a click on the arrow") << 0 << int(Qt::NoModifier);
}

void TestMealJournal::calendarByKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const QDate day(2024, 3, 1);
    addDay(day);
    addDay(QDate(2024, 3, 3));
    addEntry(day, kApple, QStringLiteral("B"), 0, 1, 52);
    addEntry(day, kButter, QStringLiteral("K"), 0, 0.1, 72);
    const QStringList entries{"B:1609:1:52", "K:1:0.1:72"};
    frmMealJournal* j = openJournal();
    activate(j);
    QDateEdit* box = j->DTPMealDate;
    // Each key as a person presses it: what it set going (the calendar's window shown or hidden) has
    // happened before the next.
    const auto press = [](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
        QCoreApplication::processEvents();
    };
    const auto shownCalendar = [] {
        QWidget* popup = QApplication::activePopupWidget();
        return popup ? popup->findChild<QCalendarWidget*>() : nullptr;
    };
    QCalendarWidget* calendar = nullptr;
    const auto open = [&] {
        box->setFocus(Qt::TabFocusReason);
        if (key) {
            press(key, Qt::KeyboardModifiers(modifiers));
        } else {
            QStyleOptionComboBox option;
            option.initFrom(box);
            option.editable = true;
            const QRect arrow =
                box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, arrow.center());
            QCoreApplication::processEvents();
        }
        calendar = shownCalendar();
        QVERIFY2(calendar,
                 qPrintable(QStringLiteral("no calendar; the box shows ") + box->date().toString(Qt::ISODate)));
        QVERIFY(calendar->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(calendar->selectedDate(), box->date());
    };
    // Moved onto the stored 3 March, then Escape: the day as it was, and Save stores nothing new.
    open();
    if (QTest::currentTestFailed()) return;
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    QCOMPARE(calendar->selectedDate(), QDate(2024, 3, 3));
    QCOMPARE(box->date(), day);
    press(Qt::Key_Escape);
    QVERIFY(!shownCalendar());
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->date(), day);
    QSignalSpy saved(j->cmdUpdate, &QAbstractButton::clicked);
    press(Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(saved.count(), 1);
    QCOMPARE(days(), (QStringList{"2024-03-01", "2024-03-03"}));
    QCOMPARE(stored(day), entries);
    // Over the stored 3 March and back to the 2nd, then Return: the box takes the 2nd, said nothing
    // on the way, and Save moves the day there.
    open();
    if (QTest::currentTestFailed()) return;
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    press(Qt::Key_Left);
    press(Qt::Key_Return);
    QVERIFY(!shownCalendar());
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->date(), QDate(2024, 3, 2));
    press(Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(saved.count(), 2);
    QCOMPARE(days(), (QStringList{"2024-03-02", "2024-03-03"}));
    QCOMPARE(stored(QDate(2024, 3, 2)), entries);
}

// ------------------------------------------------------------------------------------------------

// A food's name in the entry dialog: on two lines where it needs them, cut after that with the
// whole name as the box's tip. The journal's line keeps the whole name.
void TestMealJournal::entryDialogShowsLongFoodNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("whole");
    QTest::newRow("one of the dictionary's longest")
        << "ALCOHOLIC BEV,DISTILLED,ALL (GIN,RUM,VODKA,WHISKEY) 86 PROOF" << true;
    QTest::newRow("a name of 200 letters")
        << QStringLiteral("GRANDMOTHER'S SUNDAY STEW WITH ROOT VEGETABLES ").repeated(4).left(200) << false;
}

void TestMealJournal::entryDialogShowsLongFoodNames()
{
    QFETCH(QString, name);
    QFETCH(bool, whole);
    Db::run(QStringLiteral("UPDATE ABBREV SET Shrt_Desc = ? WHERE NDB_No = ?"), {name, kApple});
    const QDate day(2024, 3, 1);
    addDay(day);
    frmMealJournal* j = openJournal();
    addThroughChooser(j, kApple, [&](frmAddUptDelToMJ* dlg) {
        checkNameBox(dlg, dlg->txtFoodName, name, whole);
        click(dlg, QStringLiteral("cmdAction"));
    });
    QCOMPARE(column(j, 4), QStringList{name});
}

void TestMealJournal::addEntryWithTheWorkedValues()
{
    const QDate day(2024, 3, 1);
    addDay(day);
    frmMealJournal* j = openJournal();
    j->optSnack->setChecked(true);
    const int picksBefore =
        Db::scalar(QStringLiteral("SELECT COALESCE(ChooseNum, 0) FROM ABBREV WHERE NDB_No = ?"), {kApple}).toInt();
    addThroughChooser(j, kApple, [](frmAddUptDelToMJ* dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Add to meal journal: Sample Diet"));
        QCOMPARE(dlg->cmdAction->text(), QStringLiteral("&Add"));
        QCOMPARE(dlg->txtFoodName->text(), QStringLiteral("APPLES,RAW,WITH SKIN"));
        QCOMPARE(dlg->txtAmount->text(), QStringLiteral("1"));
        QCOMPARE(dlg->cmbMeasure->currentText(), QStringLiteral("100 grams"));
        QCOMPARE(dlg->cmbMeasure->count(), 8);
        QCOMPARE(dlg->cmbMealType->currentData().toString(), QStringLiteral("K"));
        QCOMPARE(dlg->lblNutrients[1]->text(), QStringLiteral("Protein"));
        QCOMPARE(dlg->lblNutrients[3]->text(), QStringLiteral("Polyunsa"));
        QCOMPARE(dlg->lblUnits[0]->text(), QStringLiteral("kcal"));
        QCOMPARE(amounts(dlg).mid(0, 2), (QStringList{"52.00", ".26"}));
        // Two cups of slices (109 g each) for lunch.
        dlg->cmbMeasure->setCurrentIndex(dlg->cmbMeasure->findText(QStringLiteral("cup slices")));
        type(dlg, QStringLiteral("txtAmount"), QStringLiteral("2"));
        dlg->cmbMealType->setCurrentIndex(dlg->cmbMealType->findData(QStringLiteral("L")));
        click(dlg, QStringLiteral("cmdAction"));
    });
    QVERIFY(j->changed());
    QCOMPARE(Db::scalar(QStringLiteral("SELECT ChooseNum FROM ABBREV WHERE NDB_No = ?"), {kApple}).toInt(),
             picksBefore + 1);
    // The grid shows snacks: the lunch entry appears under "All".
    QCOMPARE(j->dgrEntries->model()->rowCount(), 0);
    j->optAll->setChecked(true);
    QCOMPARE(column(j, 5), QStringList{QStringLiteral("cup slices")});
    QCOMPARE(column(j, 6), QStringList{QStringLiteral("2.00")});
    QCOMPARE(column(j, 7), QStringList{QStringLiteral("113.00")});  // 52 x 2.18 = 113.36, stored whole
    QCOMPARE(column(j, 8), QStringList{QStringLiteral("0.57")});    // .5668 shown .57
    QSqlQuery q =
        Db::run(QStringLiteral("SELECT Meal_Type, Unit_Seq_No, Unit_Amount, Calories_F, Nutrient1, Weight, "
                               "Fruits, TheDate FROM MJTEMP"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("L"));
    QCOMPARE(q.value(1).toInt(), 2);
    QCOMPARE(q.value(2).toDouble(), 2.0);
    QCOMPARE(q.value(3).toInt(), 113);
    QCOMPARE(q.value(4).toDouble(), 0.57);
    QCOMPARE(q.value(5).toFloat(), 109.0f);
    QCOMPARE(q.value(6).toFloat(), 0.8547f * 2.18f);
    QCOMPARE(q.value(7).toString(), QStringLiteral("2024-03-01"));
    click(j, QStringLiteral("cmdUpdate"));
    QCOMPARE(stored(day), QStringList{QStringLiteral("L:1609:2:113")});
}

void TestMealJournal::changeAndDeleteEntries()
{
    const QDate day(2024, 3, 1);
    addDay(day);
    addEntry(day, kApple, QStringLiteral("B"), 0, 0.333, 17);
    addEntry(day, kButter, QStringLiteral("S"), 2, 1, 100);  // butter portion 2: tbsp, 14.2 g
    frmMealJournal* j = openJournal();

    // Change: the dialog shows the entry as the grid does and recomputes from the food's values.
    onEntry(j, 0, QStringLiteral("cmdUpdateEntry"), [](frmAddUptDelToMJ* dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Update meal journal: Sample Diet"));
        QCOMPARE(dlg->cmdAction->text(), QStringLiteral("&Save"));
        QCOMPARE(dlg->txtAmount->text(), QStringLiteral("0.33"));
        QCOMPARE(dlg->cmbMeasure->currentText(), QStringLiteral("100 grams"));
        QCOMPARE(dlg->cmbMealType->currentData().toString(), QStringLiteral("B"));
        QCOMPARE(amounts(dlg)[0], QStringLiteral("17.16"));
        click(dlg, QStringLiteral("cmdAction"));
    });
    QCOMPARE(column(j, 6), (QStringList{"0.33", "1.00"}));
    QCOMPARE(column(j, 7), (QStringList{"17.00", "100.00"}));
    QVERIFY(j->changed());

    // Cancel leaves the entry as it was.
    onEntry(j, 1, QStringLiteral("cmdUpdateEntry"), [](frmAddUptDelToMJ* dlg) {
        QCOMPARE(dlg->cmbMeasure->currentText(), QStringLiteral("tbsp"));
        type(dlg, QStringLiteral("txtAmount"), QStringLiteral("3"));
        click(dlg, QStringLiteral("cmdCancel"));
    });
    QCOMPARE(column(j, 7), (QStringList{"17.00", "100.00"}));

    // Delete shows the entry locked; its button deletes at once.
    onEntry(j, 1, QStringLiteral("cmdDeleteEntry"), [](frmAddUptDelToMJ* dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Delete from meal journal: Sample Diet"));
        QCOMPARE(dlg->cmdAction->text(), QStringLiteral("&Delete"));
        QVERIFY(dlg->txtAmount->isReadOnly());
        QVERIFY(!dlg->cmbMeasure->isEnabled() && !dlg->cmbMealType->isEnabled());
        QCOMPARE(amounts(dlg)[0], QStringLiteral("101.81"));  // the food's current values: 717 x 14.2 g
        click(dlg, QStringLiteral("cmdAction"));
    });
    QCOMPARE(column(j, 4), QStringList{QStringLiteral("APPLES,RAW,WITH SKIN")});
    click(j, QStringLiteral("cmdUpdate"));
    QCOMPARE(stored(day), QStringList{QStringLiteral("B:1609:0.33:17")});
}

void TestMealJournal::amountCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("zero") << "0"
                          << "Entry must be positive.";
    QTest::newRow("negative") << "-2"
                              << "Entry must be positive.";
    QTest::newRow("letters") << "abc"
                             << "Entry must be numeric.";
    QTest::newRow("nothing") << ""
                             << "Entry must be numeric.";
    QTest::newRow("beyond single precision") << "3.5e38"
                                             << "Entry is too large.";
    QTest::newRow("grams eaten beyond single precision") << "3.4e38"
                                                         << "Entry is too large.";
    QTest::newRow("calories beyond their column") << "99999999999"
                                                  << "Entry is too large.";
}

void TestMealJournal::amountCheck()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    addDay(QDate(2024, 3, 1));
    frmMealJournal* j = openJournal();
    addThroughChooser(j, kApple, [&](frmAddUptDelToMJ* dlg) {
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        type(dlg, QStringLiteral("txtAmount"), typed);
        QString shown;
        answerMessage(true, &shown);
        QTest::keyClick(dlg->txtAmount, Qt::Key_Tab);
        QCOMPARE(shown, message);
        QVERIFY(dlg->txtAmount->hasFocus());
        // A click on the background checks again; "&Add" writes nothing while the amount is refused.
        answerMessage(true, &shown);
        QTest::mouseClick(dlg->Picture1, Qt::LeftButton, {}, QPoint(500, 10));
        QCOMPARE(shown, message);
        answerMessage(true);
        click(dlg, QStringLiteral("cmdAction"));
        QVERIFY(dlg->isVisible());
        QCOMPARE(amounts(dlg)[0], QStringLiteral("52.00"));
        click(dlg, QStringLiteral("cmdCancel"));
    });
    QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM MJTEMP")).toInt(), 0);
    QVERIFY(!j->changed());
}

void TestMealJournal::measureTooLargeForTheAmountIsRefused()
{
    addDay(QDate(2024, 3, 1));
    frmMealJournal* j = openJournal();
    addThroughChooser(j, kApple, [](frmAddUptDelToMJ* dlg) {
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        // 300 times 100 g of apple is 15,600 kcal, which the journal's column holds; the same amount
        // of large apples (223 g), 34,788 kcal, it does not.
        type(dlg, QStringLiteral("txtAmount"), QStringLiteral("300"));
        QTest::keyClick(dlg->txtAmount, Qt::Key_Tab);
        QCOMPARE(amounts(dlg)[0], QStringLiteral("15600.00"));
        const int hundred = dlg->cmbMeasure->currentIndex();
        QString shown;
        answerMessage(true, &shown);
        dlg->cmbMeasure->setCurrentIndex(dlg->cmbMeasure->findText(QStringLiteral("large (3-1/4\" dia)")));
        QCOMPARE(shown, QStringLiteral("Entry is too large."));
        QCOMPARE(dlg->cmbMeasure->currentIndex(), hundred);
        QCOMPARE(amounts(dlg)[0], QStringLiteral("15600.00"));
        QCOMPARE(dlg->GramsPerUnit, 100.0f);

        dlg->cmbMeasure->setCurrentIndex(dlg->cmbMeasure->findText(QStringLiteral("cup slices")));
        QCOMPARE(amounts(dlg)[0], QStringLiteral("17004.00"));
        click(dlg, QStringLiteral("cmdAction"));
    });
    QCOMPARE(Db::scalar(QStringLiteral("SELECT Calories_F || ':' || Weight FROM MJTEMP")).toString(),
             QStringLiteral("17004:109.0"));
}

// An entry keeps its calories in the journal's 16-bit column: an amount whose calories the column
// cannot hold is refused with one plain message, whatever way "&Add" is reached.
void TestMealJournal::caloriesBeyondTheJournalsColumn_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("route");  // how "&Add" is reached
    QTest::addColumn<int>("calories");   // stored; -1: refused
    // 100 g of apple: 52 kcal.
    const QList<std::pair<const char*, int>> cases = {{"32767", -1}, {"631", -1}, {"630", 32760}};
    for (const auto& [typed, calories] : cases)
        for (const char* route : {"click", "tab, then click", "Alt+A", "left"})
            QTest::addRow("%s, %s", typed, route)
                << QString::fromLatin1(typed) << QString::fromLatin1(route) << calories;
}

void TestMealJournal::caloriesBeyondTheJournalsColumn()
{
    QFETCH(QString, typed);
    QFETCH(QString, route);
    QFETCH(int, calories);
    addDay(QDate(2024, 3, 1));
    frmMealJournal* j = openJournal();
    QStringList said;
    const auto answer = [&said] { answerMessageInto(said); };
    bool stayed = false;
    addThroughChooser(j, kApple, [&](frmAddUptDelToMJ* dlg) {
        activate(dlg);
        if (route == QLatin1String("left")) {
            dlg->cmbMeasure->setFocus();
            dlg->txtAmount->setText(typed);
        } else {
            type(dlg, QStringLiteral("txtAmount"), typed);
        }
        if (calories < 0) answer();
        if (route == QLatin1String("tab, then click")) {
            QTest::keyClick(dlg->txtAmount, Qt::Key_Tab);
            if (calories < 0) answer();
        }
        if (route == QLatin1String("Alt+A"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        else
            click(dlg, QStringLiteral("cmdAction"));
        // The access key shows the button pressed for a moment before it clicks.
        if (calories >= 0)
            QTRY_VERIFY(!dlg->isVisible());
        else
            QTRY_COMPARE(said.size(), route == QLatin1String("tab, then click") ? 2 : 1);
        stayed = dlg->isVisible();
        if (stayed) {
            // The window's focus: the offscreen platform may leave no window active after the message.
            QCOMPARE(dlg->focusWidget(), static_cast<QWidget*>(dlg->txtAmount));
            click(dlg, QStringLiteral("cmdCancel"));
        }
    });
    if (calories >= 0) {
        QVERIFY(said.isEmpty());
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Calories_F FROM MJTEMP")).toInt(), calories);
        return;
    }
    for (const QString& text : said) QCOMPARE(text, QStringLiteral("Entry is too large."));
    QVERIFY(stayed);
    QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM MJTEMP")).toInt(), 0);
    QVERIFY(!j->changed());
    QVERIFY(fixture.takeErrorReports().isEmpty());
}

// A day stored with an entry beyond the column (before the dialogs refused one) opens, totals, takes
// another entry and is saved with both.
void TestMealJournal::dayStoredWithALargerEntryStillOpensAndTotals()
{
    const QDate day(2024, 3, 1);
    addDay(day);
    addEntry(day, kApple, QStringLiteral("B"), 0, 32767, 1703884);
    frmMealJournal* j = openJournal();
    QCOMPARE(column(j, 6), QStringList{QStringLiteral("32767.00")});
    QCOMPARE(totals(j)[0], QStringLiteral("1,703,884.00"));
    addThroughChooser(j, kApple, [](frmAddUptDelToMJ* dlg) { click(dlg, QStringLiteral("cmdAction")); });
    QCOMPARE(totals(j)[0], QStringLiteral("1,703,936.00"));
    click(j, QStringLiteral("cmdUpdate"));
    QCOMPARE(stored(day), (QStringList{"B:1609:32767:1703884", "B:1609:1:52"}));
    QVERIFY(fixture.takeErrorReports().isEmpty());
}

void TestMealJournal::typedAmountFollowsTheLocale()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    addDay(QDate(2024, 3, 1));
    frmMealJournal* j = openJournal();
    addThroughChooser(j, kApple, [](frmAddUptDelToMJ* dlg) {
        type(dlg, QStringLiteral("txtAmount"), QStringLiteral("1,5"));
        click(dlg, QStringLiteral("cmdAction"));
    });
    QCOMPARE(column(j, 6), QStringList{QStringLiteral("1,50")});
    QCOMPARE(Db::scalar(QStringLiteral("SELECT Unit_Amount FROM MJTEMP")).toDouble(), 1.5);
    QCOMPARE(Db::scalar(QStringLiteral("SELECT Calories_F FROM MJTEMP")).toInt(), 78);
}

void TestMealJournal::changeOfAnEntryWhosePortionIsGone()
{
    const QDate day(2024, 3, 1);
    addDay(day);
    addEntry(day, kApple, QStringLiteral("B"), 7, 1, 126);
    Db::run(QStringLiteral("DELETE FROM WEIGHT WHERE NDB_No = ? AND Seq = 7"), {kApple});
    frmMealJournal* j = openJournal();
    QCOMPARE(column(j, 5), QStringList{QString()});
    // Without its portion the entry has no grams and no servings: the bars are drawn with none.
    QVERIFY(!j->pctPyramid->lines().isEmpty());
    QCOMPARE(j->Label2[2]->text(), QStringLiteral("0.0"));
    onEntry(j, 0, QStringLiteral("cmdUpdateEntry"), [](frmAddUptDelToMJ* dlg) {
        QCOMPARE(dlg->cmbMeasure->currentIndex(), -1);
        QCOMPARE(amounts(dlg)[0], QString());
        QVERIFY(!dlg->cmdAction->isEnabled());
        // Once a measure is chosen its amounts show, and they can be saved.
        dlg->cmbMeasure->setCurrentIndex(dlg->cmbMeasure->findText(QStringLiteral("100 grams")));
        QCOMPARE(amounts(dlg)[0], QStringLiteral("52.00"));
        QVERIFY(dlg->cmdAction->isEnabled());
        click(dlg, QStringLiteral("cmdCancel"));
    });
    QCOMPARE(Db::scalar(QStringLiteral("SELECT Calories_F FROM MJTEMP")).toInt(), 126);
    // Delete needs no measure.
    onEntry(j, 0, QStringLiteral("cmdDeleteEntry"),
            [](frmAddUptDelToMJ* dlg) { click(dlg, QStringLiteral("cmdAction")); });
    QCOMPARE(j->dgrEntries->model()->rowCount(), 0);
}

// ------------------------------------------------------------------------------------------------

void TestMealJournal::filterAndTotals()
{
    const QDate day(2024, 3, 1);
    addDay(day);
    addEntry(day, kApple, QStringLiteral("B"), 0, 2.5, 130, 0.65);
    addEntry(day, kButter, QStringLiteral("L"), 0, 1, 717, 0.85);
    addEntry(day, kApple, QStringLiteral("L"), 0, 240, 12345, 1);
    frmMealJournal* j = openJournal();
    QCOMPARE(column(j, 5), (QStringList{"100 grams", "100 grams", "100 grams"}));
    QCOMPARE(column(j, 6), (QStringList{"2.50", "1.00", "240.00"}));
    QCOMPARE(totals(j).mid(0, 2), (QStringList{"13,192.00", "2.50"}));

    j->optLunch->setChecked(true);
    QCOMPARE(column(j, 4), (QStringList{"BUTTER,WITH SALT", "APPLES,RAW,WITH SKIN"}));
    QCOMPARE(totals(j)[0], QStringLiteral("13,062.00"));
    QCOMPARE(j->lblFood->text(), QStringLiteral("13062"));

    j->optSupper->setChecked(true);
    QCOMPARE(j->dgrEntries->model()->rowCount(), 0);
    QVERIFY(!j->dgrEntries->isEnabled());
    QVERIFY(!j->cmdUpdateEntry->isEnabled() && !j->cmdDeleteEntry->isEnabled());
    QCOMPARE(totals(j), QStringList(10, QString()));
    QVERIFY(j->pctPyramid->lines().isEmpty() && j->pctNutrients->lines().isEmpty());
    QVERIFY(j->pctNutrients->lblAmount[0]->isHidden());
    QCOMPARE(j->lblFood->text(), QStringLiteral("000"));

    j->optAll->setChecked(true);
    QCOMPARE(j->dgrEntries->model()->rowCount(), 3);
    QVERIFY(!j->pctNutrients->lblAmount[0]->isHidden());

    // The grid's tooltip is the text of the cell under the pointer.
    const QRect cell = j->dgrEntries->visualRect(j->dgrEntries->model()->index(1, 4));
    QMouseEvent move(QEvent::MouseMove, QPointF(cell.center()),
                     j->dgrEntries->viewport()->mapToGlobal(QPointF(cell.center())), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(j->dgrEntries->viewport(), &move);
    QCOMPARE(j->dgrEntries->toolTip(), QStringLiteral("BUTTER,WITH SALT"));
}

void TestMealJournal::totalsOnlyUnderWholeColumns()
{
    const QDate day(2024, 3, 1);
    addDay(day);
    addEntry(day, kApple, QStringLiteral("B"), 0, 1, 52);
    frmMealJournal* j = openJournal();
    QVERIFY(QTest::qWaitForWindowExposed(j));
    const QHeaderView* header = j->dgrEntries->horizontalHeader();
    auto check = [&] {
        for (int i = 0; i < 10; ++i) {
            const int c = 7 + i;
            const int left = header->sectionViewportPosition(c);
            const bool whole = left >= 0 && left + header->sectionSize(c) <= j->dgrEntries->viewport()->width();
            QCOMPARE(!j->lblTotal[i]->isHidden(), whole);
            if (whole) QCOMPARE(j->lblTotal[i]->x(), j->dgrEntries->x() + j->dgrEntries->viewport()->x() + left);
        }
    };
    check();
    QVERIFY(!j->lblTotal[0]->isHidden());
    QVERIFY(j->lblTotal[9]->isHidden());  // the last nutrient column lies beyond the grid's width
    // A wider entry column pushes the totals' columns out of sight; scrolling brings them back.
    j->dgrEntries->setColumnWidth(4, 700);
    check();
    QVERIFY(j->lblTotal[0]->isHidden());
    j->dgrEntries->horizontalScrollBar()->setValue(j->dgrEntries->horizontalScrollBar()->maximum());
    QVERIFY(header->logicalIndexAt(0) > 4);
    check();
    QVERIFY(!j->lblTotal[0]->isHidden() && !j->lblTotal[9]->isHidden());
}

void TestMealJournal::headerSortByValue()
{
    const QDate day(2024, 3, 1);
    addDay(day);
    addEntry(day, kApple, QStringLiteral("B"), 1, 2, 900);    // cup, quartered or chopped
    addEntry(day, kApple, QStringLiteral("B"), 4, 10, 80);    // medium
    addEntry(day, kApple, QStringLiteral("B"), 2, 1.5, 100);  // cup slices
    frmMealJournal* j = openJournal();
    QHeaderView* header = j->dgrEntries->horizontalHeader();
    auto clickHeader = [&](int c) { emit header->sectionClicked(c); };
    clickHeader(7);
    QCOMPARE(column(j, 7), (QStringList{"80.00", "100.00", "900.00"}));
    // Measure, measure, measure, amount, amount: asc, asc, desc, then asc, asc.
    const QStringList measuresUp = {"cup slices", "cup, quartered or chopped", "medium (3\" dia)"};
    QStringList measuresDown = measuresUp;
    std::reverse(measuresDown.begin(), measuresDown.end());
    clickHeader(5);
    QCOMPARE(column(j, 5), measuresUp);
    clickHeader(5);
    QCOMPARE(column(j, 5), measuresUp);
    clickHeader(5);
    QCOMPARE(column(j, 5), measuresDown);
    clickHeader(6);
    QCOMPARE(column(j, 6), (QStringList{"1.50", "2.00", "10.00"}));
    clickHeader(6);
    QCOMPARE(column(j, 6), (QStringList{"1.50", "2.00", "10.00"}));
    clickHeader(6);
    QCOMPARE(column(j, 6), (QStringList{"10.00", "2.00", "1.50"}));
}

void TestMealJournal::displayNamesOnlyHeadTheColumns()
{
    // Display names with quotes, blanks and the same first eight characters.
    Db::run(QStringLiteral("UPDATE NUTRIENTS SET User_Name = ? WHERE Nut_Name = 'Protein'"),
            {QStringLiteral("Pro'te\"in) x")});
    Db::run(QStringLiteral("UPDATE NUTRIENTS SET User_Name = 'Dietary fiber 2' WHERE Nut_Name = 'FA_Poly'"));
    GetNutrientNames(kSampleNutrients);
    const QDate day(2024, 3, 1);
    addDay(day);
    addEntry(day, kApple, QStringLiteral("B"), 0, 1, 52, 0.26);
    frmMealJournal* j = openJournal();
    const QAbstractItemModel* model = j->dgrEntries->model();
    QCOMPARE(model->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Pro'te\"i"));
    QCOMPARE(model->headerData(10, Qt::Horizontal).toString(), QStringLiteral("Dietary "));
    QCOMPARE(model->headerData(14, Qt::Horizontal).toString(), QStringLiteral("Dietary "));
    QCOMPARE(column(j, 8), QStringList{QStringLiteral("0.26")});
    j->optLunch->setChecked(true);
    QCOMPARE(totals(j)[1], QString());
    click(j, QStringLiteral("cmdUpdate"));  // no failure anywhere
}

void TestMealJournal::planBoxFigures_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("food");
    QTest::addColumn<int>("exercise");       // -1: none entered
    QTest::addColumn<QStringList>("shown");  // diet, food, exercise, remaining
    QTest::addColumn<QString>("warning");
    QTest::newRow("a day") << 2000 << 1850 << 120 << QStringList{"2000", "1850", "120", "270"} << "";
    QTest::newRow("small figures") << 50 << 5 << 40 << QStringList{"050", "005", "040", "085"} << "";
    QTest::newRow("negative target") << -150 << 40 << -1 << QStringList{"-150", "040", "000", "-190"}
                                     << "Please adjust your goal !";
}

void TestMealJournal::planBoxFigures()
{
    QFETCH(int, target);
    QFETCH(int, food);
    QFETCH(int, exercise);
    QFETCH(QStringList, shown);
    QFETCH(QString, warning);
    G().gDietCalories = qint16(target);
    const QDate day(2024, 3, 1);
    addDay(day);
    addEntry(day, kApple, QStringLiteral("B"), 0, 1, food);
    if (exercise >= 0) {
        const QString insert = QStringLiteral(
            "INSERT INTO EXERCISE_JOURNAL_CHILD (Diet_Code, TheDate, Exercise_Code, "
            "Unit_Amount, Calories_F) VALUES (?, ?, 1, 30, ?)");
        Db::run(insert, {kDiet, d(day), exercise});
        Db::run(insert, {332, d(day), 999});  // another diet's exercise does not count
    }
    frmMealJournal* j = openJournal();
    QCOMPARE((QStringList{j->lblDiet->text(), j->lblFood->text(), j->lblExercise->text(), j->lblRemaining->text()}),
             shown);
    QCOMPARE(j->lblMessage->text(), warning);
}

void TestMealJournal::reminderOncePerDate()
{
    G().gNoExerciseMsg = true;
    const QDate first(2024, 3, 1), second(2024, 3, 2), active(2024, 3, 3);
    for (const QDate& day : {first, second, active}) addDay(day);
    Db::run(QStringLiteral("INSERT INTO EXERCISE_JOURNAL_CHILD (Diet_Code, TheDate, Exercise_Code, Unit_Amount, "
                           "Calories_F) VALUES (?, ?, 1, 30, 200)"),
            {kDiet, d(active)});
    addEntry(first, kApple, QStringLiteral("B"), 0, 1, 52);
    QString text;
    answerMessage(true, &text);
    frmMealJournal* j = openJournal();
    QCOMPARE(text, QStringLiteral("No Exercises have been entered as yet for this date ") +
                       QLocale().toString(first, QLocale::ShortFormat));
    QVERIFY(j->chkExerciseWarning->isChecked());
    // Refreshing the same date reminds no more; a meal filter never reminds.
    j->optLunch->setChecked(true);
    j->optAll->setChecked(true);
    addThroughChooser(j, kApple, [](frmAddUptDelToMJ* dlg) { click(dlg, QStringLiteral("cmdAction")); });
    answerMessage(false);  // drop the change when leaving
    answerMessage(true);   // the reminder for the second date
    click(j->Adodc1, QStringLiteral("Next"));
    click(j->Adodc1, QStringLiteral("Next"));  // exercise entered: no reminder
    QCOMPARE(j->lblExercise->text(), QStringLiteral("200"));
    answerMessage(true, &text);  // back at the first date: due again
    click(j->Adodc1, QStringLiteral("First"));
    QVERIFY(text.endsWith(QLocale().toString(first, QLocale::ShortFormat)));
    // Cleared, the box stops the reminders at once.
    j->chkExerciseWarning->setChecked(false);
    click(j->Adodc1, QStringLiteral("Next"));
}

void TestMealJournal::reminderSwitchGoesToEveryDiet_data()
{
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("ones");  // diets with NoExerciseMsg = 1 after closing
    QTest::newRow("untouched writes nothing") << false << false << 1;
    QTest::newRow("ticked: every diet") << false << true << 2;
    QTest::newRow("cleared: every diet") << true << false << 0;
}

void TestMealJournal::reminderSwitchGoesToEveryDiet()
{
    QFETCH(bool, before);
    QFETCH(bool, ticked);
    QFETCH(int, ones);
    Db::run(QStringLiteral(
        "INSERT INTO DIETS (Diet_Code, Diet_Name, Height, Birthdate, Starting_Weight, Goal_Weight, "
        "Starting_Date, NoExerciseMsg) VALUES (400, 'Other', 1.7, '1990-01-01', 80, 70, '2024-01-01', 1)"));
    G().gNoExerciseMsg = before;
    addDay(QDate(2024, 3, 1));
    Db::run(
        QStringLiteral("INSERT INTO EXERCISE_JOURNAL_CHILD (Diet_Code, TheDate, Exercise_Code, Unit_Amount, "
                       "Calories_F) VALUES (331, '2024-03-01', 1, 30, 200)"));
    frmMealJournal* j = openJournal();
    j->chkExerciseWarning->setChecked(ticked);
    click(j, QStringLiteral("cmdCancel"));
    QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM DIETS WHERE NoExerciseMsg = 1")).toInt(), ones);
    QCOMPARE(G().gNoExerciseMsg, ticked);
}

void TestMealJournal::foodGroupBars()
{
    const QDate day(2024, 3, 1);
    addDay(day);
    addEntry(day, kApple, QStringLiteral("B"), 0, 1, 52);    // 0.8547 fruit servings
    addEntry(day, kButter, QStringLiteral("L"), 0, 1, 717);  // 81.0675 g discretionary fat: beyond the cap
    frmMealJournal* j = openJournal();  // 2000 kcal: 6 grains, 2.5 vegetables, 2 fruits, 24 oils, 3 milk, 5.5 meat
    const QVector<BarCanvas::Line>& lines = j->pctPyramid->lines();
    const int H = j->pctPyramid->heightTwips();
    QCOMPARE(H, 2055);
    // Each bar is its outline (four sides from the base line up) followed by its fill.
    auto bar = [&](int left) {
        for (int at = 0; at + 1 < lines.size(); ++at)
            if (lines[at].from == QPoint(left, H - 10) && lines[at].to.x() == left &&
                lines[at + 1].to.x() == left + 350)
                return at;
        return -1;
    };
    struct Expect {
        int left, height;
        QColor first;
    };
    const QList<Expect> expected = {
        {10, 0, QColor(250, 206, 54)},      // no grains: a flat outline, one fill row
        {1710, 59, QColor(227, 129, 82)},   // fruits eaten: 0.8547 x 2055 / 30 = 58.55
        {2110, 137, QColor(206, 5, 5)},     // fruits recommended: 2 x 2055 / 30
        {2560, H, QColor(255, 205, 104)},   // fats eaten: capped at the picture's height
        {2960, 1644, QColor(255, 206, 4)},  // 24 g of oils recommended, no cap
        {4660, 377, QColor(130, 2, 130)},   // meat recommended: 5.5 x 68.5 = 376.75
    };
    for (const Expect& e : expected) {
        const int at = bar(e.left);
        QVERIFY2(at >= 0, qPrintable(QString::number(e.left)));
        QCOMPARE(lines[at].from, QPoint(e.left, H - 10));
        QCOMPARE(lines[at].to, QPoint(e.left, H - 10 - e.height));
        QCOMPARE(lines[at + 1].to, QPoint(e.left + 350, H - 10 - e.height));
        QCOMPARE(lines[at + 4].from, QPoint(e.left, H - e.height));  // the fill stands on the picture's height
        QCOMPARE(lines[at + 4].color, e.first);
        QCOMPARE(lines[at + 4 + e.height].from.y(), H);
    }
    QCOMPARE(j->PyramidValues()[3].caption, QStringLiteral("Fats"));
    QCOMPARE(j->Label2[4]->text(), QStringLiteral("0.85"));
    QCOMPARE(j->Label2[5]->text(), QStringLiteral("2.0"));
    QCOMPARE(j->Label2[7]->text(), QStringLiteral("24.0"));
}

void TestMealJournal::nutrientBars_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("calories");
    QTest::addColumn<int>("width");  // of the calorie bar
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("textColour");
    QTest::newRow("below the target") << 2000 << 1850 << 231 << "1850.00kcal/2000" << QColor(157, 133, 95);
    QTest::newRow("above: capped") << 2000 << 2300 << 250 << "2300.00kcal/2000" << QColor(157, 133, 95);
    QTest::newRow("short bar: white text") << 2000 << 392 << 49 << "392.00kcal/2000" << QColor(255, 255, 255);
    // The bar and its marker end under the value's place: the value stands past the marker, white
    // on the panel.
    QTest::newRow("bar ending under the text") << 2000 << 480 << 60 << "480.00kcal/2000" << QColor(255, 255, 255);
    QTest::newRow("no target: full") << 0 << 392 << 250 << "392.00kcal/NA" << QColor(157, 133, 95);
    QTest::newRow("negative target: reached") << -150 << 392 << 250 << "392.00kcal/-150" << QColor(157, 133, 95);
}

void TestMealJournal::nutrientBars()
{
    QFETCH(int, target);
    QFETCH(int, calories);
    QFETCH(int, width);
    QFETCH(QString, text);
    QFETCH(QColor, textColour);
    G().gDietCalories = qint16(target);
    G().gNutRecommended[1] = 50;  // protein
    G().gNutRecommended[5] = 0;   // cholesterol: none
    const QDate day(2024, 3, 1);
    addDay(day);
    addEntry(day, kApple, QStringLiteral("B"), 0, 1, calories, 0);
    Db::run(QStringLiteral("UPDATE MEAL_JOURNAL_CHILD SET Nutrient5 = 3.1, Nutrient9 = NULL"));
    frmMealJournal* j = openJournal();
    const QVector<BarCanvas::Line>& lines = j->pctNutrients->lines();
    QCOMPARE(lines.size(), 10 * 11);  // ten bars of eleven rows, none stopped
    QCOMPARE(lines[0].from, QPoint(10, 20));
    QCOMPARE(lines[0].to, QPoint(10 + width, 20));
    QCOMPARE(lines[0].color, QColor(255, 255, 255));
    QCOMPARE(lines[10].from.y(), 30);
    QCOMPARE(j->pctNutrients->lblAmount[0]->text(), text);
    // Over the bar, the design's value colour on a plate of the bar's colour, darkened as far as it
    // takes to read on it; beside the bar, white on the panel.
    const QColor shown = j->pctNutrients->lblAmount[0]->palette().color(QPalette::WindowText);
    QVERIFY(qAbs(shown.hslHue() - textColour.hslHue()) <= 2);
    if (textColour == Qt::white) {
        QCOMPARE(shown, textColour);
        QCOMPARE(j->pctNutrients->lblAmount[0]->plateColour(), QColor(44, 44, 52));
    } else {
        QCOMPARE(j->pctNutrients->lblAmount[0]->plateColour(), QColor(220, 181, 0));
        QVERIFY(ReadableColour::contrast(shown, QColor(220, 181, 0)) >= ReadableColour::kMinimum);
    }
    QCOMPARE(j->pctNutrients->shpNutrient[0]->x(), width + 1);
    // Protein 0 against 50 g: an empty bar; cholesterol without a target: full; an empty sum counts 0.
    QCOMPARE(lines[11].from, QPoint(10, 35));
    QCOMPARE(lines[11].to, QPoint(10, 35));
    QCOMPARE(j->pctNutrients->lblAmount[1]->text(), QStringLiteral(".00g/50"));
    QCOMPARE(j->pctNutrients->lblAmount[1]->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    QCOMPARE(lines[55].to, QPoint(260, 95));
    QCOMPARE(j->pctNutrients->lblAmount[5]->text(), QStringLiteral("3.10mg/NA"));
    QCOMPARE(lines[99].to.x(), 10);
    QCOMPARE(j->pctNutrients->Label3[3]->text(), QStringLiteral("FA_Poly"));
    QCOMPARE(j->pctNutrients->Label3[3]->palette().color(QPalette::WindowText), QColor(255, 204, 255));
    // Too dark for the panel as designed: lightened, its hue kept.
    const QColor name9 = j->pctNutrients->Label3[9]->palette().color(QPalette::WindowText);
    QVERIFY(qAbs(name9.hslHue() - QColor(201, 118, 141).hslHue()) <= 2);
    QVERIFY(ReadableColour::contrast(name9, QColor(44, 44, 52)) >= ReadableColour::kMinimum);
    // Each part of a value reads on what lies behind it: the bar, its marker or the panel.
    QStringList findings;
    for (const Readability::Finding& f : Readability::check(j))
        if (f.toString().contains(QLatin1String("lblAmount"))) findings << f.toString();
    QCOMPARE(findings, QStringList());
}

// A value whose letters run across its marker, on a low day: every letter reads whole on one
// ground, at 100 % and 150 %, and the marker stays at the bar's end, seen.
void TestMealJournal::valuesAcrossTheirMarkers_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("target");
    QTest::addColumn<QString>("text");
    QTest::newRow("marker under its first digit") << 3 << 1.9 << 13.1 << "1.90g/13.1";
    QTest::newRow("marker under the point") << 4 << 3.3 << 22.0 << "3.30g/22";
    QTest::newRow("marker before the text") << 1 << 4.2 << 46.0 << "4.20g/46";
    QTest::newRow("marker under its middle") << 7 << 5.1 << 25.0 << "5.10g/25";
    QTest::newRow("marker under its last digits") << 6 << 539.04 << 1500.0 << "539.04g/1500";
}

void TestMealJournal::valuesAcrossTheirMarkers()
{
    QFETCH(int, row);
    QFETCH(double, amount);
    QFETCH(double, target);
    QFETCH(QString, text);
    G().gNutRecommended[row] = float(target);
    G().gNutUnits[row] = QStringLiteral("g");
    const QDate day(2024, 3, 1);
    addDay(day);
    addEntry(day, kApple, QStringLiteral("B"), 0, 1, 52);
    Db::run(QStringLiteral("UPDATE MEAL_JOURNAL_CHILD SET Nutrient%1 = ?").arg(row), {amount});
    frmMealJournal* j = openJournal();
    QVERIFY(QTest::qWaitForWindowExposed(j));
    QCOMPARE(j->pctNutrients->lblAmount[row]->text(), text);
    QFrame* marker = j->pctNutrients->shpNutrient[row];
    QCOMPARE(marker->x(), int(amount * 250 / target + 1));
    const QString folder = qEnvironmentVariable("READABILITY_PICTURES");
    if (!folder.isEmpty()) j->grab().save(folder + QStringLiteral("/journal ") + text.replace('/', '-') + ".png");
    QStringList findings;
    for (const Readability::Finding& f : Readability::check(j))
        if (f.control.startsWith(QLatin1String("lblAmount"))) findings << f.toString();
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
    QVERIFY2(Readability::shownShare(marker) >= 0.9, "the marker is hidden under its value");
}

// Every bar full, its marker at the bar's end: each name beside a marker keeps a pixel clear of it.
void TestMealJournal::fullBarsKeepTheNamesClear()
{
    for (int k = 1; k <= 9; ++k) G().gNutRecommended[k] = 1;
    const QDate day(2024, 3, 1);
    addDay(day);
    addEntry(day, kApple, QStringLiteral("B"), 0, 1, 2500, 0);
    Db::run(
        QStringLiteral("UPDATE MEAL_JOURNAL_CHILD SET Nutrient1 = 9, Nutrient2 = 9, Nutrient3 = 9, Nutrient4 = 9, "
                       "Nutrient5 = 9, Nutrient6 = 9, Nutrient7 = 9, Nutrient8 = 9, Nutrient9 = 9"));
    frmMealJournal* j = openJournal();
    QVERIFY(QTest::qWaitForWindowExposed(j));
    QCOMPARE(j->pctNutrients->Label3[1]->text(), QStringLiteral("Protein"));
    QCOMPARE(j->pctNutrients->Label3[5]->text(), QStringLiteral("Cholestrl"));
    for (QFrame* marker : j->pctNutrients->shpNutrient) QCOMPARE(marker->x(), 251);
    const QString folder = qEnvironmentVariable("READABILITY_PICTURES");
    if (!folder.isEmpty()) j->grab().save(folder + QStringLiteral("/journal full bars.png"));
    const QList<Readability::Finding> findings = Readability::lettersClearOfDrawings(j);
    QVERIFY2(findings.isEmpty(), qPrintable(Readability::describe(findings)));
}

QTEST_MAIN(TestMealJournal)
#include "tst_mealjournal.moc"
