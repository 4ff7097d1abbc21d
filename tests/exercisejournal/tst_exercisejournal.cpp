// The exercise journal window, its entry dialog and its trend chart, driven as a person meets them:
// days and their modes, taken dates, the leave question, entries added through the exercise chooser,
// changed and deleted with the worked values in both measurement systems, totals, plan box and
// reminder, the three measures, the five-year limit, and the meal journal's plan box reading the
// days saved here.

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "EditorTestHelpers.h"
#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "exercisejournal/frmAddUptDelToEJ.h"
#include "exercisejournal/frmExerciseJournal.h"
#include "exercises/frmFindExercise.h"
#include "mealjournal/frmMealJournal.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/NavigatorBar.h"
#include "platform/ReadableColour.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"
#include "platform/WindowRegistry.h"
#include "shell/frmMenu.h"
#include "shell/modMain.h"

using namespace TestSupport;

namespace {
// Diet codes: the journal works on kDiet, and rows under kOther show that no window or query picks
// up another diet's data.
constexpr int kDiet = 331;
constexpr int kOther = 332;
// Exercise codes that addExercises inserts, each with the METs value its comment names. The worked
// figures below use these values.
constexpr int kEight = 900;  // 8 METs
constexpr int kSix = 901;    // 6 METs
constexpr int kSeven = 902;  // 7 METs

// Writes a date as it is stored. The year 0 case below shows that QDate's year -1 is written as
// "0000".
QString d(const QDate& date) { return Dates::toText(date); }

// Sets the globals the journal windows read. The starting weight counts when no body weight is
// recorded, 2000 becomes the plan box's goal figure, and the no-meals reminder is off unless a
// test turns it on.
void useJournalDiet(const QString& system = QStringLiteral("M"), float starting = 72)
{
    G().gDietCode = kDiet;
    G().gDietName = QStringLiteral("Sample Diet");
    G().gMeasurementSys = system;
    G().gStartingWeight = starting;
    G().gDietCalories = 2000;
    G().gNoFoodMsg = false;
}

void addExercises()
{
    // Group 1 and ChooseNum 0 for each row, and descriptions "Test exercise 8", "Test exercise 6"
    // and "Test exercise 7", which the grid checks compare against.
    const QList<std::pair<int, double>> rows = {{kEight, 8}, {kSix, 6}, {kSeven, 7}};
    for (const auto& [code, mets] : rows)
        Db::run(QStringLiteral("INSERT INTO EX_DICTIONARY (Exercise_Cd, Ex_Desc, Ex_GrpCd, METS, ChooseNum) "
                               "VALUES (?, ?, 1, ?, 0)"),
                {code, QStringLiteral("Test exercise %1").arg(mets), mets});
}

void addDay(const QDate& day, int diet = kDiet)
{
    // A journal day is a parent row. Its entries are child rows that share its Diet_Code and
    // TheDate.
    Db::run(QStringLiteral("INSERT INTO EXERCISE_JOURNAL_PARENT (Diet_Code, TheDate) VALUES (?, ?)"), {diet, d(day)});
}

// Writes an entry straight to the stored table, so its calories need not match what the dialog
// would compute. For example, changeAndDeleteEntries stores 999.
void addEntry(const QDate& day, int exercise, double minutes, int calories, int diet = kDiet)
{
    Db::run(QStringLiteral("INSERT INTO EXERCISE_JOURNAL_CHILD (Diet_Code, TheDate, Exercise_Code, Unit_Amount, "
                           "Calories_F) VALUES (?, ?, ?, ?, ?)"),
            {diet, d(day), exercise, minutes, calories});
}

// The entry dialog takes its weight from these rows. entryDialogWorkedValues expects a later row
// with weight 0 to leave the earlier weight in use.
void addWeight(const QDate& day, double weight)
{
    Db::run(QStringLiteral("INSERT INTO BODY_MEASUREMENTS (Diet_Code, TheDate, Weight) VALUES (?, ?, ?)"),
            {kDiet, d(day), weight});
}

QStringList days(int diet = kDiet)
{
    // Only the given diet's days, in date order, whatever order they were inserted in.
    QSqlQuery q = Db::run(QStringLiteral("SELECT TheDate FROM EXERCISE_JOURNAL_PARENT WHERE Diet_Code = ? ORDER BY "
                                         "TheDate"),
                          {diet});
    QStringList out;
    while (Db::next(q)) out << q.value(0).toString();
    return out;
}

// "date:exercise:minutes:calories" of the diet's stored entries.
QStringList stored(int diet = kDiet)
{
    // Within a day, rowid order is insertion order. The minutes are converted to text, so 30 reads
    // "30" and 22.5 reads "22.5".
    QSqlQuery q = Db::run(QStringLiteral("SELECT TheDate, Exercise_Code, Unit_Amount, Calories_F FROM "
                                         "EXERCISE_JOURNAL_CHILD WHERE Diet_Code = ? ORDER BY TheDate, rowid"),
                          {diet});
    QStringList out;
    while (Db::next(q))
        out << QStringLiteral("%1:%2:%3:%4")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
    return out;
}

frmExerciseJournal* openJournal() { return WindowRegistry::show<frmExerciseJournal>(); }

// Grid columns as the tests use them: 2 is the exercise name, 3 the minutes and 4 the calories.
QStringList column(frmExerciseJournal* j, int c) { return gridColumn(j->dgrEntries, c); }

// Index 0 is the calories total, which sits under column 4, and index 1 is the minutes total,
// under column 3.
QStringList totals(frmExerciseJournal* j) { return {j->lblTotal[0]->text(), j->lblTotal[1]->text()}; }

QStringList plan(frmExerciseJournal* j)
{
    // Order: goal, calories burnt, calories eaten, remaining. Every case below has remaining =
    // goal + burnt - eaten.
    return {j->lblDiet->text(), j->lblExercise->text(), j->lblFood->text(), j->lblRemaining->text()};
}

// Picks the exercise in the chooser that the journal's "&Add" opens; `entry` acts on the dialog.
void addThroughChooser(frmExerciseJournal* j, int exercise, const std::function<void(frmAddUptDelToEJ*)>& entry)
{
    // `exercise` is the code picked in the exercise chooser. The dialog that follows is handed to
    // `entry`.
    addThroughChooserTo(j, QStringLiteral("cmdAddEntry"), Chooser::Exercises, exercise, entry);
}

void onEntry(frmExerciseJournal* j, int row, const QString& button, const std::function<void(frmAddUptDelToEJ*)>& body)
{
    // Opens the entry dialog for grid row `row` of rsExerciseChild with the named button, then
    // runs `body` on it.
    openOnLine(j, j->rsExerciseChild, row, button, body);
}

// Presses the entry dialog's action by `route` ("click", "Enter", "access key"); `shown` receives the
// message of a refusal.
void pressAction(frmAddUptDelToEJ* dlg, const QString& route, const QString& shown)
{
    if (route == QLatin1String("click")) {
        click(dlg, QStringLiteral("cmdAction"));
    } else if (route == QLatin1String("Enter")) {
        QTest::keyClick(dlg->txtTime, Qt::Key_Return);
    } else {
        // Alt+A matches the "&Add" caption, so this route is only used when adding. `shown` is a
        // reference to the caller's text, which the message answer fills later, so the wait ends
        // when a refusal has been captured or the dialog has closed.
        QTest::keyClick(dlg->txtTime, Qt::Key_A, Qt::AltModifier);
        // The button shows itself pressed for a moment before it clicks.
        QTRY_VERIFY(!shown.isEmpty() || !dlg->isVisible());
    }
}

// Setting the date box directly runs the same taken-date check that a user's pick does.
void pickDate(frmExerciseJournal* j, const QDate& date) { j->DTPExerciseDate->setDate(date); }

// Each chart day is written as its day of the month and its value, with "-" where the day has no
// value. Only the day number is kept, so a range that crosses a month or year repeats numbers,
// such as "31" then "01".
QStringList chartValues(frmExerciseJournal* j)
{
    QStringList out;
    for (const auto& row : j->chartRows())
        out << row.day.toString(QStringLiteral("dd")) + QLatin1Char('=') +
                   (row.value ? QString::number(*row.value) : QStringLiteral("-"));
    return out;
}
}  // namespace

class TestExerciseJournal : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void init()
    {
        fixture.initShipped();
        // A fixed clock makes a diet with no days open on 1 Jun 2026, and New on an empty journal
        // propose that date.
        Clock::setFixed(QDateTime(QDate(2026, 6, 1), QTime(10, 30)));
        useJournalDiet();
        addExercises();
    }
    void cleanup()
    {
        Clock::reset();
        fixture.cleanup();
    }

    void menuOpensTheJournal()
    {
        QVERIFY(modMain::Main(fixture.folder()));
        frmMenu* menu = WindowRegistry::existing<frmMenu>();
        hover(menu, QStringLiteral("lblJournals"));
        click(menu, QStringLiteral("cmdJournalExercise"));
        frmExerciseJournal* journal = WindowRegistry::existing<frmExerciseJournal>();
        QVERIFY(journal && journal->isVisible());
        QCOMPARE(journal->windowTitle(), QStringLiteral("Exercise journal: Sample Diet"));
        // A second press brings back the same window rather than opening another.
        click(menu, QStringLiteral("cmdJournalExercise"));
        QCOMPARE(WindowRegistry::existing<frmExerciseJournal>(), journal);
    }

    void dietWithoutDaysOpensAFirstDayAndSavesIt()
    {
        frmExerciseJournal* j = openJournal();
        QCOMPARE(j->DTPExerciseDate->date(), QDate(2026, 6, 1));
        QCOMPARE(j->cmdCancel->text(), QStringLiteral("&Exit"));
        QVERIFY(j->cmdUpdate->isEnabled());
        QVERIFY(!j->cmdNew->isEnabled() && !j->cmdDelete->isEnabled() && !j->cmdFind->isEnabled());
        QVERIFY(!j->dgrEntries->isEnabled());
        QVERIFY(j->chartRows().isEmpty());
        QCOMPARE(plan(j), (QStringList{"0", "0", "0", "0"}));
        // The dialog's default is 30 minutes, at 8 METs with the starting weight of 72: 8 × 72 ×
        // 30 / 60 = 288, the figure stored and charted.
        addThroughChooser(j, kEight, [](frmAddUptDelToEJ* dlg) { click(dlg, QStringLiteral("cmdAction")); });
        click(j, QStringLiteral("cmdUpdate"));
        QCOMPARE(days(), QStringList{"2026-06-01"});
        QCOMPARE(stored(), QStringList{"2026-06-01:900:30:288"});
        QVERIFY(j->cmdNew->isEnabled() && j->cmdDelete->isEnabled() && j->cmdFind->isEnabled());
        QCOMPARE(navigator(j), QStringLiteral("Exercise Journal: 1 out of 1"));
        // Save draws the chart.
        QCOMPARE(chartValues(j), QStringList{"01=288"});
    }

    void opensOnTheOldestDayWithItsEntriesAndChart()
    {
        addDay(QDate(2024, 3, 5));
        // Inserted after 5 Mar, so opening on 1 Mar shows the journal goes by date and not by
        // insertion. The kOther day is not counted in "1 out of 2".
        addDay(QDate(2024, 3, 1));
        addDay(QDate(2024, 2, 1), kOther);
        addEntry(QDate(2024, 3, 1), kEight, 30, 320);
        addEntry(QDate(2024, 3, 1), kSix, 22.5, 914);
        addEntry(QDate(2024, 3, 1), 99999, 10, 100);  // its exercise is gone
        frmExerciseJournal* j = openJournal();
        QCOMPARE(j->DTPExerciseDate->date(), QDate(2024, 3, 1));
        QCOMPARE(navigator(j), QStringLiteral("Exercise Journal: 1 out of 2"));
        QCOMPARE(column(j, 2), (QStringList{"Test exercise 8", "Test exercise 6"}));
        j->resize(900, 700);
        // Missing from the grid, counted in the totals.
        QCOMPARE(totals(j), (QStringList{"1,334.00", "62.50"}));
        // Each total starts 180 twips, the grid's inset in its frame, left of its column's edge.
        for (const auto& [total, column] : {std::pair{0, 4}, std::pair{1, 3}}) {
            const int edge = j->dgrEntries->x() + j->dgrEntries->viewport()->x() +
                             j->dgrEntries->horizontalHeader()->sectionViewportPosition(column);
            // 180 / 15 is integer division and gives 12 pixels.
            QCOMPARE(j->lblTotal[size_t(total)]->x(), edge - 180 / 15);
        }
        // Remaining is 2000 + 1334 - 0 = 3334. A zero figure shows as "000".
        QCOMPARE(plan(j), (QStringList{"2000", "1334", "000", "3334"}));
        QVERIFY(j->cmdUpdateEntry->isEnabled() && j->cmdDeleteEntry->isEnabled());
        // The tooltip is the cell under the pointer, shown as plain text.
        Db::run(QStringLiteral("UPDATE EX_DICTIONARY SET Ex_Desc = '<b>Test</b> exercise 6' WHERE Exercise_Cd = ?"),
                {kSix});
        // Reloads the grid so it shows the changed description.
        j->BindGrid();
        const QRect cell = j->dgrEntries->visualRect(j->dgrEntries->model()->index(1, 2));
        QMouseEvent move(QEvent::MouseMove, cell.center(), j->dgrEntries->viewport()->mapToGlobal(cell.center()),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(j->dgrEntries->viewport(), &move);
        // The HTML arrives escaped, so the tags show as text.
        QVERIFY(j->dgrEntries->toolTip().contains(QStringLiteral("&lt;b&gt;Test&lt;/b&gt; exercise 6")));
        // The chart runs from the first stored day to the last, 1 Mar to 5 Mar. Only 1 Mar has
        // entries.
        QCOMPARE(chartValues(j), (QStringList{"01=1334", "02=-", "03=-", "04=-", "05=-"}));
        click(j->Adodc1, QStringLiteral("Next"));
        QCOMPARE(j->DTPExerciseDate->date(), QDate(2024, 3, 5));
        QVERIFY(column(j, 2).isEmpty());
        QCOMPARE(totals(j), (QStringList{"", ""}));
        QVERIFY(!j->dgrEntries->isEnabled() && !j->cmdUpdateEntry->isEnabled());
        // A day without entries leaves the plan box as it was.
        QCOMPARE(plan(j), (QStringList{"2000", "1334", "000", "3334"}));
    }

    void newDateAndCancel()
    {
        addDay(QDate(2024, 3, 1));
        addDay(QDate(2024, 3, 12));
        frmExerciseJournal* j = openJournal();
        click(j, QStringLiteral("cmdNew"));
        // New proposes the day after the latest stored day, 12 Mar, even though the window opened
        // on 1 Mar.
        QCOMPARE(j->DTPExerciseDate->date(), QDate(2024, 3, 13));
        QCOMPARE(j->cmdCancel->text(), QStringLiteral("&Cancel"));
        QVERIFY(!j->cmdNew->isEnabled() && !j->cmdDelete->isEnabled() && !j->cmdFind->isEnabled());
        QVERIFY(!j->Adodc1->isEnabled() && j->cmdAddEntry->isEnabled());
        // On an unsaved new day the calories total shows "0" and the minutes total is blank.
        QCOMPARE(totals(j), (QStringList{"0", ""}));
        addThroughChooser(j, kEight, [](frmAddUptDelToEJ* dlg) { click(dlg, QStringLiteral("cmdAction")); });
        click(j, QStringLiteral("cmdCancel"));
        // Cancel drops the new day and the entry added to it, then shows 12 Mar, the latest day.
        QCOMPARE(j->DTPExerciseDate->date(), QDate(2024, 3, 12));
        QCOMPARE(j->cmdCancel->text(), QStringLiteral("&Exit"));
        QVERIFY(j->cmdNew->isEnabled() && j->cmdDelete->isEnabled() && j->Adodc1->isEnabled());
        QCOMPARE(days(), (QStringList{"2024-03-01", "2024-03-12"}));
        QVERIFY(stored().isEmpty());
        QVERIFY(!j->JournalChanged());
    }

    void takenDatesAreRefused()
    {
        addDay(QDate(2024, 3, 1));
        addDay(QDate(2024, 3, 5));
        frmExerciseJournal* j = openJournal();
        QString text;
        answerMessage(true, &text);
        pickDate(j, QDate(2024, 3, 5));
        QCOMPARE(text, QStringLiteral("An entry for this date already exists! Please set another date above."));
        // The refused pick puts back the date the box held before.
        QCOMPARE(j->DTPExerciseDate->date(), QDate(2024, 3, 1));
        QVERIFY(!j->JournalChanged());
        // The day's own date counts as taken as well.
        pickDate(j, QDate(2024, 3, 2));
        answerMessage(true);
        pickDate(j, QDate(2024, 3, 1));
        // After the box moves to 2 Mar, 1 Mar, the loaded day's own date, is refused too, and the
        // box stays on 2 Mar.
        QCOMPARE(j->DTPExerciseDate->date(), QDate(2024, 3, 2));
    }

    void movedDayKeepsItsLoadedAndAddedEntries()
    {
        addDay(QDate(2024, 3, 1));
        addDay(QDate(2024, 3, 5));
        addEntry(QDate(2024, 3, 1), kEight, 30, 320);
        addEntry(QDate(2024, 3, 5), kSix, 10, 70);
        addWeight(QDate(2024, 1, 1), 80);
        frmExerciseJournal* j = openJournal();
        addThroughChooser(j, kSeven, [](frmAddUptDelToEJ* dlg) {
            dlg->txtTime->setText(QStringLiteral("20"));
            click(dlg, QStringLiteral("cmdAction"));
        });
        // Moving the loaded day to 9 Mar carries its stored 8 MET entry and the added 7 MET entry
        // with it.
        pickDate(j, QDate(2024, 3, 9));
        QCOMPARE(column(j, 2).size(), 2);
        click(j, QStringLiteral("cmdUpdate"));
        QCOMPARE(days(), (QStringList{"2024-03-05", "2024-03-09"}));
        // 1 Mar is gone and 5 Mar is untouched. 7 × 80 × 20 / 60 = 186.7, stored as 187.
        QCOMPARE(stored(), (QStringList{"2024-03-05:901:10:70", "2024-03-09:900:30:320", "2024-03-09:902:20:187"}));
        // The moved day sorts after 5 Mar, so it is now the second of two.
        QCOMPARE(navigator(j), QStringLiteral("Exercise Journal: 2 out of 2"));
    }

    void saveFailuresChangeNothing()
    {
        addDay(QDate(2024, 3, 1));
        addEntry(QDate(2024, 3, 1), kEight, 30, 320);
        frmExerciseJournal* j = openJournal();
        addThroughChooser(j, kSix, [](frmAddUptDelToEJ* dlg) { click(dlg, QStringLiteral("cmdAction")); });
        breakTable(QStringLiteral("EXERCISE_JOURNAL_CHILD"));
        QString text;
        answerMessageBox(&text);
        click(j, QStringLiteral("cmdUpdate"));
        // The error message names the table that could not be written.
        QVERIFY(text.contains(QStringLiteral("EXERCISE_JOURNAL_CHILD")));
        mendTable(QStringLiteral("EXERCISE_JOURNAL_CHILD"));
        QVERIFY(j->JournalChanged());
        // After the failure the window still holds its change, and the stored entries are as
        // before, so a failed save writes nothing.
        QCOMPARE(stored(), QStringList{"2024-03-01:900:30:320"});
    }

    void leaveQuestion_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("saveFails");
        QTest::addColumn<QDate>("openAfter");
        QTest::addColumn<int>("storedAfter");
        // storedAfter counts stored entries: the first day's one, plus the added one when the save
        // went through.
        QTest::newRow("OK saves, then moves") << true << false << QDate(2024, 3, 5) << 2;
        QTest::newRow("Cancel moves without saving") << false << false << QDate(2024, 3, 5) << 1;
        QTest::newRow("OK with a failed save stays") << true << true << QDate(2024, 3, 1) << 1;
    }
    void leaveQuestion()
    {
        QFETCH(bool, answer);
        QFETCH(bool, saveFails);
        QFETCH(QDate, openAfter);
        QFETCH(int, storedAfter);
        addDay(QDate(2024, 3, 1));
        addDay(QDate(2024, 3, 5));
        addEntry(QDate(2024, 3, 1), kEight, 30, 320);
        frmExerciseJournal* j = openJournal();
        addThroughChooser(j, kSix, [](frmAddUptDelToEJ* dlg) { click(dlg, QStringLiteral("cmdAction")); });
        if (saveFails) breakTable(QStringLiteral("EXERCISE_JOURNAL_CHILD"));
        QString question;
        answerMessage(answer, &question);
        // With a failing save, the OK also brings up the save's error box, which is answered here.
        if (saveFails) answerMessageBox();
        click(j->Adodc1, QStringLiteral("Next"));
        QCOMPARE(question, QStringLiteral("Would you like to change your changes ?"));
        if (saveFails) {
            mendTable(QStringLiteral("EXERCISE_JOURNAL_CHILD"));
            QVERIFY(j->JournalChanged());
            // The window stays on 1 Mar with the stored entry and the unsaved one still in its
            // grid.
            QCOMPARE(column(j, 2).size(), 2);
        }
        QCOMPARE(j->DTPExerciseDate->date(), openAfter);
        QCOMPARE(stored().size(), storedAfter);
        if (!answer) {
            click(j->Adodc1, QStringLiteral("Previous"));
            // Back on 1 Mar only the stored entry is listed, so Cancel threw the addition away.
            QCOMPARE(column(j, 2).size(), 1);
        }
    }

    void deleteTakesTheDayAndItsEntries()
    {
        addDay(QDate(2024, 3, 1));
        addDay(QDate(2024, 3, 5));
        addDay(QDate(2024, 3, 9));
        addEntry(QDate(2024, 3, 1), kEight, 30, 320);
        addEntry(QDate(2024, 3, 1), kEight, 30, 320, kOther);
        frmExerciseJournal* j = openJournal();
        const QStringList chart = chartValues(j);
        // Answering No to the confirmation leaves all three days.
        answerMessage(false);
        click(j, QStringLiteral("cmdDelete"));
        QCOMPARE(days().size(), 3);
        // Unsaved changes go with the deleted day: no question follows.
        addThroughChooser(j, kSix, [](frmAddUptDelToEJ* dlg) { click(dlg, QStringLiteral("cmdAction")); });
        QString text;
        answerMessage(true, &text);
        click(j, QStringLiteral("cmdDelete"));
        QCOMPARE(text, QStringLiteral("Are you sure that you want to delete this record?"));
        QCOMPARE(days(), (QStringList{"2024-03-05", "2024-03-09"}));
        QVERIFY(stored().isEmpty());
        // Deleting 1 Mar removes only kDiet's entries for that date. kOther's entry on the same
        // date remains.
        QCOMPARE(stored(kOther).size(), 1);
        // After a delete the window shows 9 Mar.
        QCOMPARE(j->DTPExerciseDate->date(), QDate(2024, 3, 9));
        QVERIFY(!j->JournalChanged());
        // Deleting does not redraw the chart.
        QCOMPARE(chartValues(j), chart);
        // Deleting the last days leaves a new first day.
        answerMessage(true);
        click(j, QStringLiteral("cmdDelete"));
        answerMessage(true);
        click(j, QStringLiteral("cmdDelete"));
        QVERIFY(days().isEmpty());
        QCOMPARE(j->cmdCancel->text(), QStringLiteral("&Exit"));
        QVERIFY(!j->cmdDelete->isEnabled() && !j->cmdNew->isEnabled());
        // With no day left, the window offers a first day on the clock's date, as an empty journal
        // does on opening.
        QCOMPARE(j->DTPExerciseDate->date(), QDate(2026, 6, 1));
    }

    void findMovesToTheChosenDay()
    {
        for (const QDate& day : {QDate(2024, 3, 1), QDate(2024, 3, 5), QDate(2024, 3, 9)}) addDay(day);
        frmExerciseJournal* j = openJournal();
        answerNext([](QDialog* finder) {
            QCOMPARE(finder->windowTitle(), QStringLiteral("Find workout entry: Sample Diet"));
            // 6 Mar is not a stored day. The journal lands on 9 Mar, the next stored day after it.
            find<QDateEdit>(finder, QStringLiteral("DTPChooseDate"))->setDate(QDate(2024, 3, 6));
            click(finder, QStringLiteral("cmdChoose"));
        });
        click(j, QStringLiteral("cmdFind"));
        QCOMPARE(j->DTPExerciseDate->date(), QDate(2024, 3, 9));
        QCOMPARE(navigator(j), QStringLiteral("Exercise Journal: 3 out of 3"));
        answerNext([](QDialog* finder) { click(finder, QStringLiteral("cmdCancel")); });
        click(j, QStringLiteral("cmdFind"));
        // Cancelling the finder leaves the window on the day it showed.
        QCOMPARE(j->DTPExerciseDate->date(), QDate(2024, 3, 9));
    }

    void entryDialogWorkedValues_data()
    {
        QTest::addColumn<QString>("system");
        // Each row's figures follow METs × kg × minutes / 60: 8 × 80 × 30 / 60 = 320. 176 lb is
        // about 79.8 kg, and 6 × 79.8 × 45 / 60 ≈ 359.2. The starting weight of 70 gives 7 × 70 ×
        // 20 / 60 ≈ 163.3.
        QTest::addColumn<double>("weight");  // 0: none recorded, the starting weight counts
        QTest::addColumn<int>("exercise");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("storedEntry");
        QTest::newRow("metric 80 kg") << "M" << 80.0 << kEight << "30"
                                      << "320.0"
                                      << "2024-03-01:900:30:320";
        QTest::newRow("imperial 176 lb") << "P" << 176.0 << kSix << "45"
                                         << "359.2"
                                         << "2024-03-01:901:45:359";
        QTest::newRow("starting weight 70") << "M" << 0.0 << kSeven << "20"
                                            << "163.3"
                                            << "2024-03-01:902:20:163";
    }
    void entryDialogWorkedValues()
    {
        QFETCH(QString, system);
        QFETCH(double, weight);
        QFETCH(int, exercise);
        QFETCH(QString, minutes);
        QFETCH(QString, shown);
        QFETCH(QString, storedEntry);
        useJournalDiet(system, 70);
        if (weight > 0) {
            addWeight(QDate(2024, 1, 1), weight);
            // A later weight of 0 does not replace the earlier figure: the expected calories use
            // the earlier weight.
            addWeight(QDate(2024, 2, 1), 0);
        }
        addDay(QDate(2024, 3, 1));
        frmExerciseJournal* j = openJournal();
        addThroughChooser(j, exercise, [&](frmAddUptDelToEJ* dlg) {
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Add to exercise journal: Sample Diet"));
            QCOMPARE(dlg->cmdAction->text(), QStringLiteral("&Add"));
            QCOMPARE(dlg->txtTime->text(), QStringLiteral("30"));
            dlg->txtTime->setFocus();
            dlg->txtTime->setText(minutes);
            // Enter acts on the default button, which checks the minutes and recomputes first.
            QTest::keyClick(dlg->txtTime, Qt::Key_Return);
        });
        QVERIFY(j->JournalChanged());
        click(j, QStringLiteral("cmdUpdate"));
        QCOMPARE(stored(), QStringList{storedEntry});
        onEntry(j, 0, QStringLiteral("cmdUpdateEntry"), [&](frmAddUptDelToEJ* dlg) {
            QCOMPARE(dlg->cmdAction->text(), QStringLiteral("&Save"));
            // The dialog shows the calories to one decimal, while the stored figure is a whole
            // number, for example 359.2 shown and 359 stored.
            QCOMPARE(dlg->lblAmount[0]->text(), shown);
            click(dlg, QStringLiteral("cmdCancel"));
        });
        // Cancelling the change dialog after the save leaves the journal unchanged.
        QVERIFY(!j->JournalChanged());
    }

    void changeAndDeleteEntries()
    {
        addWeight(QDate(2024, 1, 1), 80);
        addDay(QDate(2024, 3, 1));
        addEntry(QDate(2024, 3, 1), kEight, 30, 999);
        addEntry(QDate(2024, 3, 1), kSix, 10, 80);
        frmExerciseJournal* j = openJournal();
        onEntry(j, 0, QStringLiteral("cmdUpdateEntry"), [](frmAddUptDelToEJ* dlg) {
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Update exercise journal: Sample Diet"));
            // Computed afresh with today's weight, not the stored 999.
            QCOMPARE(dlg->lblAmount[0]->text(), QStringLiteral("320.0"));
            dlg->txtTime->setFocus();
            dlg->txtTime->setText(QStringLiteral("60"));
            QVERIFY(dlg->txtTime->recheck());
            // Doubling the minutes doubles the calories: 8 × 80 × 60 / 60 = 640.
            QCOMPARE(dlg->lblAmount[0]->text(), QStringLiteral("640.0"));
            click(dlg, QStringLiteral("cmdAction"));
        });
        QCOMPARE(column(j, 4), (QStringList{"640", "80"}));
        onEntry(j, 1, QStringLiteral("cmdDeleteEntry"), [](frmAddUptDelToEJ* dlg) {
            QCOMPARE(dlg->cmdAction->text(), QStringLiteral("&Delete"));
            QVERIFY(dlg->txtTime->isReadOnly());
            // 6 × 80 × 10 / 60 = 80.
            QCOMPARE(dlg->lblAmount[0]->text(), QStringLiteral("80.0"));
            click(dlg, QStringLiteral("cmdAction"));
        });
        QCOMPARE(column(j, 2), QStringList{"Test exercise 8"});
        // Only the 60 minute, 640 calorie entry is left in both totals.
        QCOMPARE(totals(j), (QStringList{"640.00", "60.00"}));
        // The stored day changes only at Save.
        QCOMPARE(stored().size(), 2);
        click(j, QStringLiteral("cmdUpdate"));
        QCOMPARE(stored(), QStringList{"2024-03-01:900:60:640"});
    }

    void minutesCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: the minutes pass
        QTest::addColumn<QString>("route");
        // "1e-320" is too small for a single and reads as 0. "1e39" is above the largest single,
        // about 3.4e38. 3400 passes. Each case is tried by all three ways of pressing the action.
        const QList<QPair<const char*, const char*>> cases = {
            {"0", "Entry must be positive."},
            {"-10", "Entry must be positive."},
            {"1e-320", "Entry must be positive."},  // 0 as a single
            {"abc", "Entry must be numeric."},
            {"", "Entry must be numeric."},
            {"1e39", "Entry is too large."},  // beyond a single
            {"3400", ""},
        };
        for (const auto& c : cases)
            for (const char* route : {"click", "Enter", "access key"})
                QTest::addRow("%s by %s", c.first, route) << c.first << c.second << route;
    }
    void minutesCheck()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, route);
        addDay(QDate(2024, 3, 1));
        frmExerciseJournal* j = openJournal();
        addThroughChooser(j, kEight, [&](frmAddUptDelToEJ* dlg) {
            activate(dlg);
            const QString before = dlg->lblAmount[0]->text();
            dlg->txtTime->setFocus();
            dlg->txtTime->setText(typed);
            QString text;
            if (!message.isEmpty()) answerMessage(true, &text);
            pressAction(dlg, route, text);
            QCOMPARE(text, message);
            if (message.isEmpty()) return;
            QVERIFY(dlg->isVisible());
            // A refusal leaves the calories shown before the minutes were typed.
            QCOMPARE(dlg->lblAmount[0]->text(), before);
            click(dlg, QStringLiteral("cmdCancel"));
        });
        QCOMPARE(j->JournalChanged(), message.isEmpty());
        QCOMPARE(column(j, 2).isEmpty(), !message.isEmpty());
        // EJTEMP is the window's buffer of entries: one row after an accepted add, none after a
        // refusal.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM EJTEMP")).toInt(), message.isEmpty() ? 1 : 0);
    }

    // The column keeps -32768 to 32767 kcal: 151 kg at 7 METs burn exactly 32767 in 1860 minutes. Any
    // minutes show their calories; a figure beyond the column makes the add or change fail with the
    // report, and the dialog closes with nothing stored.
    void caloriesBeyondTheColumn_data()
    {
        // 7 × 151 × 1860 / 60 = 32767, the largest value of a signed 16-bit column. One minute
        // more gives 32784.6. 1000 × 70 × 300 / 60 = 350000.
        QTest::addColumn<float>("weight");
        QTest::addColumn<double>("mets");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("change");  // the entry changed, else one added
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("report");  // empty: the entry is kept
        const QString addFails =
            QStringLiteral("Error 6 (Overflow) in procedure AddEntry of Form frmAddUptDelToEJ at 20");
        for (const char* route : {"click", "Enter", "access key"}) {
            QTest::addRow("1860 minutes by %s", route)
                << 151.0f << 7.0 << "1860" << route << false << "32767.0" << QString();
            QTest::addRow("1861 minutes by %s", route)
                << 151.0f << 7.0 << "1861" << route << false << "32784.6" << addFails;
        }
        QTest::newRow("300 minutes at 1000 METs added") << 70.0f << 1000.0 << "300"
                                                        << "click" << false << "350000.0" << addFails;
        QTest::newRow("3.4e38 minutes added")
            << 70.0f << 1000.0 << "3.4e38"
            << "click" << false << "396666666666667000000000000000000000000000.0" << addFails;
        QTest::newRow("300 minutes at 1000 METs changed")
            << 70.0f << 1000.0 << "300"
            << "click" << true << "350000.0"
            << "Error 6 (Overflow) in procedure UpdateRecordset of Form frmAddUptDelToEJ at 20";
    }
    void caloriesBeyondTheColumn()
    {
        QFETCH(float, weight);
        QFETCH(double, mets);
        QFETCH(QString, minutes);
        QFETCH(QString, route);
        QFETCH(bool, change);
        QFETCH(QString, shown);
        QFETCH(QString, report);
        constexpr int kExercise = 903;
        Db::run(QStringLiteral("INSERT INTO EX_DICTIONARY (Exercise_Cd, Ex_Desc, Ex_GrpCd, METS, ChooseNum) "
                               "VALUES (?, 'Test exercise', 1, ?, 0)"),
                {kExercise, mets});
        useJournalDiet(QStringLiteral("M"), weight);
        addDay(QDate(2024, 3, 1));
        // One minute at 1000 METs and 70 kg is 1166.7, stored as 1167, the entry the change case
        // opens.
        if (change) addEntry(QDate(2024, 3, 1), kExercise, 1, 1167);
        frmExerciseJournal* j = openJournal();
        // The minutes and calories the grid shows before the dialog, for checking that a failed
        // add or change leaves them alone.
        const QStringList buffered = column(j, 3) + column(j, 4);
        bool closed = false;
        auto act = [&](frmAddUptDelToEJ* dlg) {
            activate(dlg);
            dlg->txtTime->setFocus();
            dlg->txtTime->setText(minutes);
            QVERIFY(dlg->txtTime->recheck());
            // A figure wider than the label shows its beginning, the whole of it in the tip.
            const QString text = dlg->lblAmount[0]->text();
            const QString tip = dlg->lblAmount[0]->toolTip();
            QCOMPARE(tip.isEmpty() ? text : tip, shown);
            // The label ends in the ellipsis character U+2026. Without it, the label's text is the
            // start of the full figure.
            if (!tip.isEmpty()) QVERIFY(text.endsWith(QChar(0x2026)) && shown.startsWith(text.chopped(1)));
            pressAction(dlg, route, QString());
            QTRY_VERIFY(!dlg->isVisible());
            closed = true;
        };
        if (change)
            onEntry(j, 0, QStringLiteral("cmdUpdateEntry"), act);
        else
            addThroughChooser(j, kExercise, act);
        QVERIFY(closed);
        QCOMPARE(fixture.takeErrorReports(), report.isEmpty() ? QStringList() : QStringList{report});
        if (report.isEmpty()) {
            QVERIFY(j->JournalChanged());
            click(j, QStringLiteral("cmdUpdate"));
            QCOMPARE(stored(), QStringList{"2024-03-01:903:1860:32767"});
            return;
        }
        // Nothing reached the buffer, and the day is not changed.
        QVERIFY(!j->JournalChanged());
        QCOMPARE(column(j, 3) + column(j, 4), buffered);
        // The change case still has its one buffered entry, and the add case has none.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM EJTEMP")).toInt(), change ? 1 : 0);
        QCOMPARE(stored(), change ? QStringList{"2024-03-01:903:1:1167"} : QStringList());
    }

    // A long exercise name shows its start on two lines, the whole of it in the tip; the entry keeps it.
    void entryShowsLongExerciseNames()
    {
        const QString name =
            QStringLiteral("Carrying small child while walking uphill on a long trail, ").repeated(4).left(200);
        Db::run(QStringLiteral("UPDATE EX_DICTIONARY SET Ex_Desc = ? WHERE Exercise_Cd = ?"), {name, kSix});
        addDay(QDate(2024, 3, 1));
        frmExerciseJournal* j = openJournal();
        addThroughChooser(j, kSix, [&](frmAddUptDelToEJ* dlg) {
            checkNameBox(dlg, dlg->txtExerciseName, name, false);
            click(dlg, QStringLiteral("cmdAction"));
        });
        QCOMPARE(column(j, 2), QStringList{name});
    }

    void planBoxAndReminder()
    {
        addDay(QDate(2024, 3, 1));
        addEntry(QDate(2024, 3, 1), kEight, 30, 320);
        addDay(QDate(2024, 3, 2));
        addEntry(QDate(2024, 3, 2), kEight, 10, 100);
        Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_CHILD (Diet_Code, TheDate, Food_Code, Meal_Type, Unit_Amount, "
                               "Calories_F) VALUES (?, '2024-03-03', 1609, 'B', 1, 1800)"),
                {kDiet});
        // With the reminder on, opening on 1 Mar, which has no meals, shows it with the date in
        // the locale's short format.
        G().gNoFoodMsg = true;
        QString text;
        answerMessage(true, &text);
        frmExerciseJournal* j = openJournal();
        QCOMPARE(text, QStringLiteral("No Meals have been entered as yet for this date ") +
                           QLocale().toString(QDate(2024, 3, 1), QLocale::ShortFormat));
        // Refreshing the same day does not remind again.
        addThroughChooser(j, kSix, [](frmAddUptDelToEJ* dlg) { click(dlg, QStringLiteral("cmdAction")); });
        // Two answers are queued: No to the leave question, so the added entry is not saved, and
        // OK to the no-meals reminder for 2 Mar.
        answerMessage(false);
        answerMessage(true);
        click(j->Adodc1, QStringLiteral("Next"));
        // 2000 + 100 - 0 = 2100, with only 2 Mar's stored 100 counted.
        QCOMPARE(plan(j), (QStringList{"2000", "100", "000", "2100"}));
        // New Date on a day with meals: 1800 eaten against 2000.
        click(j, QStringLiteral("cmdNew"));
        QCOMPARE(j->DTPExerciseDate->date(), QDate(2024, 3, 3));
        // New proposes 3 Mar, the day after the latest stored day. It has meals and no exercise,
        // so 2000 + 0 - 1800 = 200.
        QCOMPARE(plan(j), (QStringList{"2000", "000", "1800", "200"}));
        click(j, QStringLiteral("cmdCancel"));
        // A negative goal asks for an adjustment.
        G().gDietCalories = -100;
        j->close();
        G().gNoFoodMsg = false;
        j = openJournal();
        QCOMPARE(j->lblMessage->text(), QStringLiteral("Please adjust your goal !"));
        // With the goal at -100, 1 Mar gives -100 + 320 - 0 = 220.
        QCOMPARE(plan(j)[3], QStringLiteral("220"));
    }

    // A file without the entries' table: the plan box still shows the goal and the meals of each day
    // shown; the exercise and what remains, which rest on the entries, are left empty.
    void planBoxWithoutTheEntriesTable_data()
    {
        QTest::addColumn<bool>("lacking");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        // 2000 + 320 - 1075 = 1245 and 2000 + 100 - 500 = 1600.
        QTest::newRow("intact file") << false << QStringList{"2000", "320", "1075", "1245"}
                                     << QStringList{"2000", "100", "500", "1600"};
        QTest::newRow("file lacking the entries")
            << true << QStringList{"2000", "", "1075", ""} << QStringList{"2000", "", "500", ""};
    }
    void planBoxWithoutTheEntriesTable()
    {
        QFETCH(bool, lacking);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        addDay(QDate(2024, 3, 1));
        addEntry(QDate(2024, 3, 1), kEight, 30, 320);
        addDay(QDate(2024, 3, 2));
        addEntry(QDate(2024, 3, 2), kEight, 10, 100);
        for (const auto& [day, calories] : {std::pair{QDate(2024, 3, 1), 1075}, std::pair{QDate(2024, 3, 2), 500}})
            Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_CHILD (Diet_Code, TheDate, Food_Code, Meal_Type, "
                                   "Unit_Amount, Calories_F) VALUES (?, ?, 1609, 'B', 1, ?)"),
                    {kDiet, d(day), calories});
        // The test releases its hold on the database before changeFile alters the file, and
        // modMain::Main opens it afresh.
        Db::release();
        if (lacking) changeFile(fixture.databasePath(), {QStringLiteral("DROP TABLE EXERCISE_JOURNAL_CHILD")});
        QVERIFY(modMain::Main(fixture.folder()));
        // Set after Main, so these are the values the journal reads.
        useJournalDiet();
        frmMenu* menu = WindowRegistry::existing<frmMenu>();
        hover(menu, QStringLiteral("lblJournals"));
        // The file's lack is said once at each press that meets it.
        const QStringList said =
            lacking ? QStringList{lackingSentence(fixture.databasePath(), QStringLiteral("EXERCISE_JOURNAL_CHILD"))}
                    : QStringList();
        click(menu, QStringLiteral("cmdJournalExercise"));
        QCOMPARE(fixture.takeErrorReports(), said);
        frmExerciseJournal* j = WindowRegistry::existing<frmExerciseJournal>();
        QCOMPARE(plan(j), first);
        click(j->Adodc1, QStringLiteral("Next"));
        QCOMPARE(fixture.takeErrorReports(), said);
        QCOMPARE(plan(j), second);
    }

    // Either journal on a file without one table its plan box rests on, opened from the menu and
    // stepped to the next day by keys (the meal journal then shows lunch alone, of which the day has
    // none): the table is named once at each press, a figure read from it (or from a day it lists) is
    // left empty, and so is what remains; every other figure is the day's. The reminders are on: a
    // figure that could not be read is no day without meals or exercise.
    void planBoxWithoutATable_data()
    {
        QTest::addColumn<QString>("journal");  // the menu button that opens it
        QTest::addColumn<QString>("table");    // the table the file lacks
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");  // the next day's; none where no day can be read
        QTest::addColumn<QStringList>("lunch");   // the meal journal's next day, lunch alone
        // 1988 + 966 - 1075 = 1879, where 966 = 320 + 646 and 1075 = 600 + 475. The next day gives
        // 1988 + 100 - 500 = 1588.
        const QStringList first{"1988", "966", "1075", "1879"};
        const QStringList second{"1988", "100", "500", "1588"};
        const QStringList noExercise{"1988", "", "1075", ""};
        const QStringList noFood{"1988", "966", "", ""};
        const QStringList noDay{"1988", "", "", ""};
        for (const char* journal : {"cmdJournalCalories", "cmdJournalExercise"}) {
            const bool meals = QLatin1String(journal) == QLatin1String("cmdJournalCalories");
            const QString name = meals ? QStringLiteral("meal journal") : QStringLiteral("exercise journal");
            const auto row = [&](const QString& table) -> QTestData& {
                return QTest::newRow(qPrintable(name + QStringLiteral(", ") +
                                                (table.isEmpty() ? QStringLiteral("whole file") : table)))
                       << QString::fromLatin1(journal) << table;
            };
            const QStringList lunch = meals ? QStringList{"1988", "100", "000", "2088"} : QStringList();
            row(QString()) << first << second << lunch;
            row(QStringLiteral("EXERCISE_JOURNAL_CHILD"))
                << noExercise << QStringList{"1988", "", "500", ""}
                << (meals ? QStringList{"1988", "", "000", ""} : QStringList());
            row(QStringLiteral("MEAL_JOURNAL_CHILD")) << noFood << QStringList{"1988", "100", "", ""}
                                                      << (meals ? QStringList{"1988", "100", "", ""} : QStringList());
            // The day's sums and its meals need neither the exercises' names nor the portions.
            row(meals ? QStringLiteral("WEIGHT") : QStringLiteral("EX_DICTIONARY")) << first << second << lunch;
            // Without the days' own table no day can be read, so only the goal shows. With second
            // left empty, the test stops after the first check.
            row(meals ? QStringLiteral("MEAL_JOURNAL_PARENT") : QStringLiteral("EXERCISE_JOURNAL_PARENT"))
                << noDay << QStringList() << QStringList();
        }
    }
    void planBoxWithoutATable()
    {
        QFETCH(QString, journal);
        QFETCH(QString, table);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QStringList, lunch);
        const auto addMeal = [](const QDate& day, int seq, int calories) {
            Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_CHILD (Diet_Code, TheDate, Food_Code, Meal_Type, "
                                   "Unit_Seq_No, Unit_Amount, Calories_F) VALUES (?, ?, 1609, 'B', ?, 1, ?)"),
                    {kDiet, d(day), seq, calories});
        };
        const QDate one(2024, 3, 1);
        const QDate two(2024, 3, 2);
        for (const QDate& day : {one, two}) {
            addDay(day);
            Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_PARENT (Diet_Code, TheDate) VALUES (?, ?)"),
                    {kDiet, d(day)});
        }
        addEntry(one, kEight, 30, 320);
        addEntry(one, kSix, 60, 646);
        addEntry(two, kSeven, 10, 100);
        addMeal(one, 1, 600);
        // Two breakfast items for 1 Mar with different Unit_Seq_No values, so that day's eaten
        // figure sums two rows.
        addMeal(one, 0, 475);
        addMeal(two, 0, 500);
        Db::release();
        if (!table.isEmpty()) changeFile(fixture.databasePath(), {QStringLiteral("DROP TABLE ") + table});
        QVERIFY(modMain::Main(fixture.folder()));
        useJournalDiet();
        G().gDietCalories = 1988;
        G().gNoFoodMsg = true;
        G().gNoExerciseMsg = true;
        const QStringList said =
            table.isEmpty() ? QStringList() : QStringList{lackingSentence(fixture.databasePath(), table)};
        // Presses a button with the space key after focusing it, so the press goes through the
        // keyboard path rather than a mouse click.
        const auto pressSpace = [](QWidget* window, QAbstractButton* button) {
            activate(window);
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
        };
        frmMenu* menu = WindowRegistry::existing<frmMenu>();
        hover(menu, QStringLiteral("lblJournals"));
        pressSpace(menu, menu->button(journal));
        QCOMPARE(fixture.takeErrorReports(), said);
        // Both journals share DayJournalEditor, which gives the plan labels and Adodc1 the checks
        // below use.
        DayJournalEditor* j = journal == QLatin1String("cmdJournalCalories")
                                  ? static_cast<DayJournalEditor*>(WindowRegistry::existing<frmMealJournal>())
                                  : WindowRegistry::existing<frmExerciseJournal>();
        QVERIFY(j && j->isVisible());
        const auto shown = [j] {
            return QStringList{j->lblDiet->text(), j->lblExercise->text(), j->lblFood->text(), j->lblRemaining->text()};
        };
        QCOMPARE(shown(), first);
        // An empty list means there is no next day to step to.
        if (second.isEmpty()) return;
        pressSpace(j, j->Adodc1->Next);
        QCOMPARE(fixture.takeErrorReports(), said);
        QCOMPARE(shown(), second);
        if (lunch.isEmpty()) return;
        pressSpace(j, static_cast<frmMealJournal*>(j)->optLunch);
        QCOMPARE(fixture.takeErrorReports(), said);
        QCOMPARE(shown(), lunch);
    }

    // Each journal works out what remains in its own precision, the meal journal in single and this
    // one in double: a day of 0.04 calories burnt and 0.54 eaten against a goal of 2000 leaves just
    // under 1999.5 in double, exactly 1999.5 in single.
    void remainingInEachJournalsPrecision_data()
    {
        QTest::addColumn<bool>("meals");
        QTest::addColumn<QString>("remaining");
        QTest::newRow("meal journal, single") << true << "2000";
        QTest::newRow("exercise journal, double") << false << "1999";
    }
    void remainingInEachJournalsPrecision()
    {
        QFETCH(bool, meals);
        QFETCH(QString, remaining);
        const QDate day(2024, 3, 1);
        addDay(day);
        Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_PARENT (Diet_Code, TheDate) VALUES (?, ?)"), {kDiet, d(day)});
        Db::run(QStringLiteral("INSERT INTO EXERCISE_JOURNAL_CHILD (Diet_Code, TheDate, Exercise_Code, Unit_Amount, "
                               "Calories_F) VALUES (?, ?, ?, 1, 0.04)"),
                {kDiet, d(day), kEight});
        Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_CHILD (Diet_Code, TheDate, Food_Code, Meal_Type, "
                               "Unit_Seq_No, Unit_Amount, Calories_F) VALUES (?, ?, 1609, 'B', 0, 1, 0.54)"),
                {kDiet, d(day)});
        DayJournalEditor* j =
            meals ? static_cast<DayJournalEditor*>(WindowRegistry::show<frmMealJournal>()) : openJournal();
        QCOMPARE(fixture.takeErrorReports(), QStringList());
        // 0.04 burnt rounds to "000" and 0.54 eaten rounds to "001". 2000 + 0.04 - 0.54 sits at
        // 1999.5, so the precision decides between 1999 and 2000.
        QCOMPARE((QStringList{j->lblDiet->text(), j->lblExercise->text(), j->lblFood->text(), j->lblRemaining->text()}),
                 (QStringList{"2000", "000", "001", remaining}));
        j->close();
    }

    void reminderSwitchGoesToEveryDiet()
    {
        frmExerciseJournal* j = openJournal();
        j->close();
        // Opening and closing without touching the box leaves every diet at NoFoodMsg 0.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM DIETS WHERE NoFoodMsg = 1")).toInt(), 0);
        j = openJournal();
        j->chkNoMeals->setChecked(true);
        j->close();
        QVERIFY(G().gNoFoodMsg);
        // Ticking the box and closing sets NoFoodMsg on every diet, not only the current one, and
        // sets the global as well.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM DIETS WHERE NoFoodMsg = 0")).toInt(), 0);
        // Closing empties the buffer.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM EJTEMP")).toInt(), 0);
    }

    void daysSavedHereFeedTheMealJournalsPlanBox()
    {
        addWeight(QDate(2024, 1, 1), 80);
        frmExerciseJournal* j = openJournal();
        // On an empty journal the first day can be moved to 1 Mar, and it is saved there.
        pickDate(j, QDate(2024, 3, 1));
        addThroughChooser(j, kEight, [](frmAddUptDelToEJ* dlg) { click(dlg, QStringLiteral("cmdAction")); });
        click(j, QStringLiteral("cmdUpdate"));
        j->close();
        Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_PARENT (Diet_Code, TheDate) VALUES (?, '2024-03-01')"),
                {kDiet});
        frmMealJournal* meals = WindowRegistry::show<frmMealJournal>();
        // 8 × 80 × 30 / 60 = 320 from the saved day reaches the meal journal's plan box.
        QCOMPARE(meals->lblExercise->text(), QStringLiteral("320"));
    }

    void theWindowKeepsItsDiet()
    {
        addDay(QDate(2024, 3, 1));
        frmExerciseJournal* j = openJournal();
        G().gDietCode = kOther;
        addThroughChooser(j, kEight, [](frmAddUptDelToEJ* dlg) { click(dlg, QStringLiteral("cmdAction")); });
        click(j, QStringLiteral("cmdUpdate"));
        // After the global diet changes, the save still goes to the window's own diet, kDiet.
        QCOMPARE(stored().size(), 1);
        QVERIFY(stored(kOther).isEmpty());
    }

    void findListsTheWindowsDietAfterAnotherBecameCurrent()
    {
        addDay(QDate(2024, 3, 1));
        addDay(QDate(2024, 3, 5));
        addDay(QDate(2024, 4, 1), kOther);
        frmExerciseJournal* j = openJournal();
        G().gDietCode = kOther;
        QStringList listed;
        answerNext([&listed](QDialog* finder) {
            auto* list = find<QListView>(finder, QStringLiteral("lstDates"));
            for (int i = 0; i < list->model()->rowCount(); ++i) {
                const QModelIndex index = list->model()->index(i, 0);
                listed << index.data(Qt::UserRole).toDate().toString(Qt::ISODate);
                // The finder keeps each day's date in Qt::UserRole. Selecting 5 Mar here is what
                // the later date check relies on.
                if (index.data(Qt::UserRole).toDate() == QDate(2024, 3, 5)) list->setCurrentIndex(index);
            }
            click(finder, QStringLiteral("cmdChoose"));
        });
        click(j, QStringLiteral("cmdFind"));
        QCOMPARE(listed, (QStringList{"2024-03-01", "2024-03-05"}));
        QCOMPARE(j->DTPExerciseDate->date(), QDate(2024, 3, 5));
        // Choosing a day leaves the global diet as it was set, kOther.
        QCOMPARE(G().gDietCode, kOther);
    }

    // A day another tool stored before the date box's range (the year 0000 too, which QDate numbers
    // -1) shows as stored, with its entries and its chart, and keeps its date through a save until the
    // user picks another.
    void aDayBeforeThePickersRangeIsKept_data()
    {
        QTest::addColumn<QString>("day");        // as stored
        QTest::addColumn<QDate>("date");         // as the program reads it
        QTest::addColumn<QString>("shown");      // in the date box
        QTest::addColumn<QStringList>("chart");  // from the day to two days on
        // QDate has no year 0, so stored year 0000 reads as QDate year -1. Two days on from 31 Dec
        // 0000 crosses into 0001, so the chart's day numbers run 31, 01, 02.
        QTest::newRow("0001") << "0001-01-01" << QDate(1, 1, 1) << "1 Jan 0001"
                              << QStringList{"01=288", "02=-", "03=-"};
        // Into the next year, 0001.
        QTest::newRow("0000") << "0000-12-31" << QDate(-1, 12, 31) << "31 Dec 0000"
                              << QStringList{"31=288", "01=-", "02=-"};
    }

    void aDayBeforeThePickersRangeIsKept()
    {
        QFETCH(QString, day);
        QFETCH(QDate, date);
        QFETCH(QString, shown);
        QFETCH(QStringList, chart);
        // Checks that the stored text matches the row's "as stored" column before the day is
        // inserted.
        QCOMPARE(d(date), day);
        const QDate later = date.addDays(2);
        addDay(date);
        addEntry(date, kEight, 30, 288);
        addDay(later);
        frmExerciseJournal* j = openJournal();
        QCOMPARE(j->DTPExerciseDate->date(), date);
        QCOMPARE(j->DTPExerciseDate->text(), shown);
        // The day's long text names the year as stored.
        QVERIFY2(j->lblDate->text().endsWith(day.left(4)) && !j->lblDate->text().contains(QLatin1Char('-')),
                 qPrintable(j->lblDate->text()));
        QCOMPARE(column(j, 2), QStringList{"Test exercise 8"});
        QCOMPARE(chartValues(j), chart);
        QCOMPARE(j->chartRows().first().day, date);
        // Nothing changed: no question either way.
        click(j->Adodc1, QStringLiteral("Next"));
        QCOMPARE(j->DTPExerciseDate->date(), later);
        click(j->Adodc1, QStringLiteral("Previous"));
        QCOMPARE(j->DTPExerciseDate->date(), date);
        // A save keeps the day as stored, with the entry added.
        addThroughChooser(j, kSix, [](frmAddUptDelToEJ* dlg) { click(dlg, QStringLiteral("cmdAction")); });
        click(j, QStringLiteral("cmdUpdate"));
        QCOMPARE(days(), (QStringList{day, d(later)}));
        QCOMPARE(stored(), (QStringList{
                               day + ":900:30:288",
                               day + ":901:30:216",
                           }));
        QCOMPARE(j->DTPExerciseDate->text(), shown);
        // The first chart day now sums 288 + 216 = 504, where 6 × 72 × 30 / 60 = 216 for the added
        // entry.
        QCOMPARE(chartValues(j).first(), chart.first().section(QLatin1Char('='), 0, 0) + QStringLiteral("=504"));
    }

    void chartMeasures()
    {
        addDay(QDate(2024, 3, 1));
        addEntry(QDate(2024, 3, 1), kEight, 10, 100);
        addEntry(QDate(2024, 3, 1), kSix, 40, 100);
        addDay(QDate(2024, 3, 3));
        addEntry(QDate(2024, 3, 3), kEight, 20, 50);
        addEntry(QDate(2024, 3, 1), kEight, 99, 999, kOther);
        frmExerciseJournal* j = openJournal();
        QCOMPARE(j->lblUnits->text(), QStringLiteral("Calories"));
        // Calories sum per day: 100 + 100 = 200 on 1 Mar, 50 on 3 Mar. kOther's 999 on 1 Mar is
        // left out.
        QCOMPARE(chartValues(j), (QStringList{"01=200", "02=-", "03=50"}));
        QCOMPARE(j->chartRows().first().reference, 500.0);
        // The design's yellow marks and olive trend line, on a plot ground that sets them and the
        // reference line off.
        QChart* chart = j->MSChart1->chart();
        QVERIFY(chart->isPlotAreaBackgroundVisible());
        const QColor ground = chart->plotAreaBackgroundBrush().color();
        const QList<QAbstractSeries*> series = chart->series();
        QCOMPARE(series.size(), 3);
        // Series 0 is the scatter of daily values and series 2 the trend line. Every series must
        // reach a contrast of at least 3 against the plot ground.
        QCOMPARE(qobject_cast<QScatterSeries*>(series[0])->color(), QColor(255, 185, 0));
        QCOMPARE(qobject_cast<QLineSeries*>(series[2])->pen().color(), QColor(189, 182, 33));
        for (QAbstractSeries* s : series) {
            const QColor colour = qobject_cast<QXYSeries*>(s)->color();
            QVERIFY2(ReadableColour::contrast(colour, ground) >= 3, qPrintable(colour.name() + " on " + ground.name()));
        }
        j->cmbGraphType->setCurrentText(QStringLiteral("Time"));
        QCOMPARE(j->lblUnits->text(), QStringLiteral("Minutes"));
        // Time sums the minutes: 10 + 40 = 50.
        QCOMPARE(chartValues(j), (QStringList{"01=50", "02=-", "03=20"}));
        j->cmbGraphType->setCurrentText(QStringLiteral("Rate"));
        QCOMPARE(j->lblUnits->text(), QStringLiteral("Cals per Minute"));
        // Rate averages each entry's calories per minute: 100 / 10 = 10 and 100 / 40 = 2.5 average
        // to 6.25, and 50 / 20 = 2.5. A day without entries has no rate row at all.
        QCOMPARE(chartValues(j), (QStringList{"01=6.25", "03=2.5"}));
        QCOMPARE(j->chartLabelStep(), 1);
    }

    void chartOverFiveYears()
    {
        addDay(QDate(2019, 1, 1));
        addEntry(QDate(2019, 1, 1), kEight, 10, 100);
        addDay(QDate(2019, 1, 1).addDays(1825));
        frmExerciseJournal* j = openJournal();
        // 1825 days after 1 Jan 2019 is 31 Dec 2023, so the chart holds 1826 days, the most
        // allowed.
        QCOMPARE(j->chartRows().size(), 1826);
        QCOMPARE(j->chartLabelStep(), 183);
        j->close();
        // One day later makes the range 1827 days, which is refused with the five-year message and
        // leaves the chart empty.
        addDay(QDate(2019, 1, 1).addDays(1826));
        QString text;
        answerMessage(true, &text);
        j = openJournal();
        QCOMPARE(text, QStringLiteral("You have passed the maximum range of 5 years"));
        QVERIFY(j->chartRows().isEmpty());
    }
};

QTEST_MAIN(TestExerciseJournal)
#include "tst_exercisejournal.moc"
