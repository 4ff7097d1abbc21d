// The set-workout windows over the shipped database: the editor's states, Save/Cancel/Delete and the
// save question, the body weight and the calories of lines and total, and lines added through the
// exercise chooser, changed and deleted.

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include "EditorTestHelpers.h"
#include "Readability.h"
#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "exercises/frmFindExercise.h"
#include "platform/Database.h"
#include "platform/NavigatorBar.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"
#include "platform/WindowRegistry.h"
#include "shell/frmMenu.h"
#include "templates/frmAddUptDelSE.h"
#include "templates/frmSetExercises.h"

using namespace TestSupport;

namespace {
// Code of the exercise the calorie rows use; init gives it 8 METs, so with 70 kg, 30 minutes
// expect 8 × 70 × 30 / 60 = 280.
constexpr int kRun = 9001;   // 8 METS
constexpr int kWalk = 9002;  // 1 MET
// init stores this exercise with NULL METs, so its lines are expected to show an empty calorie
// cell and to add nothing to the total.
constexpr int kNoMet = 9003;

// Sets the globals for diet 331 with a measurement system ("M" or "P" in the data rows) and a
// starting weight; the expectations fall back to that starting weight when no usable measurement
// of the diet exists.
void useDiet(const QString& system, float starting)
{
    G().gDietCode = 331;
    G().gDietName = QStringLiteral("Sample Diet");
    G().gMeasurementSys = system;
    G().gStartingWeight = starting;
}

// Inserts one body measurement; the default diet matches useDiet, and another diet's code checks
// that the window filters by diet.
void measure(const QString& date, double weight, int diet = 331)
{
    Db::run(QStringLiteral("INSERT INTO BODY_MEASUREMENTS (Diet_Code, TheDate, Weight) VALUES (?, ?, ?)"),
            {diet, date, weight});
}

// Inserts a workout for the diet, then takes MAX(ID) as its code, which holds only while the new
// row gets the highest ID; each pair is an exercise code and its minutes, stored as one child
// line.
qint32 addWorkout(const QString& name, const QList<QPair<int, double>>& lines = {}, int diet = 331)
{
    Db::run(QStringLiteral("INSERT INTO SET_EX_PARENT (ExName, DietCode) VALUES (?, ?)"), {name, diet});
    const qint32 code = Db::scalar(QStringLiteral("SELECT MAX(ID) FROM SET_EX_PARENT")).toInt();
    for (const auto& line : lines)
        Db::run(QStringLiteral("INSERT INTO SET_EX_CHILD (ID, ExCode, TimeAm) VALUES (?, ?, ?)"),
                {code, line.first, line.second});
    return code;
}

// Ordered by code and then minutes so the comparisons do not depend on insertion or grid order;
// doubles print through arg, so 0.375 gives "0.375" and 30 gives "30".
QStringList storedLines(qint32 workout)
{
    QSqlQuery q = Db::run(
        QStringLiteral("SELECT ExCode, TimeAm FROM SET_EX_CHILD WHERE ID = ? ORDER BY ExCode, TimeAm"), {workout});
    QStringList out;
    while (q.next()) out << QStringLiteral("%1:%2").arg(q.value(0).toInt()).arg(q.value(1).toDouble());
    return out;
}

int workoutCount() { return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM SET_EX_PARENT")).toInt(); }

QStringList column(frmSetExercises* w, int c) { return gridColumn(w->dgrItems, c); }

// Returns only the enabled names among these buttons and the navigator Adodc1, in this order,
// which is how the tests' expected lists are written.
QStringList enabledButtons(frmSetExercises* w)
{
    return enabledOf(w,
                     {"cmdNew", "cmdUpdate", "cmdDelete", "cmdToJournal", "cmdFind", "cmdCancel", "cmdAddEntry",
                      "cmdUpdateEntry", "cmdDeleteEntry"},
                     w->Adodc1);
}

// Adds a line through cmdAddEntry and the exercises chooser with the given exercise, passing the
// line dialog to entry.
void addThroughChooser(frmSetExercises* w, int exercise, const std::function<void(frmAddUptDelSE*)>& entry)
{
    addThroughChooserTo(w, QStringLiteral("cmdAddEntry"), Chooser::Exercises, exercise, entry);
}
}  // namespace

// init and cleanup run around each test function and around each of its data rows, so every row
// starts from a fresh shipped database.
class TestSetWorkouts : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void init()
    {
        fixture.initShipped();
        useDiet(QStringLiteral("M"), 70);
        // Codes 9001 to 9003 are kept apart from the shipped exercises; the three METs values give
        // a full case, a one-MET case for exact small totals, and a missing value.
        Db::run(QStringLiteral("INSERT INTO EX_DICTIONARY (Exercise_Cd, Ex_Desc, Ex_GrpCd, METS) VALUES "
                               "(?, 'AAA RUN', 1, 8), (?, 'AAA WALK', 1, 1), (?, 'AAA NO MET', 1, NULL)"),
                {kRun, kWalk, kNoMet});
    }
    void cleanup() { fixture.cleanup(); }

    void menuOpensOnAnEmptyTable();
    void caloriesFollowTheEditorsWeight_data();
    void caloriesFollowTheEditorsWeight();
    void totalsAndMissingExercises();
    void gridColumnsFitInside_data();
    void gridColumnsFitInside();
    void linesThroughTheDialog();
    void dialogWeight_data();
    void dialogWeight();
    void minutesCheck_data();
    void minutesCheck();
    void longExerciseNames_data();
    void longExerciseNames();
    void leaveQuestionAndFailedSave();
    void newWorkoutStoredByItsFirstLineAndCancelled();
    void deleteTakesTheLinesAndTheLastStartsNew();
};

// With no workout stored, the window opens in its new state: placeholder name, Exit, only Update,
// Cancel and Add entry, and a disabled grid.
void TestSetWorkouts::menuOpensOnAnEmptyTable()
{
    frmMenu* menu = WindowRegistry::show<frmMenu>();
    hover(menu, QStringLiteral("lblPlanner"));
    click(menu, QStringLiteral("cmdPlannerExercise"));
    auto* w = WindowRegistry::existing<frmSetExercises>();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Set workouts: Sample Diet"));
    QCOMPARE(w->txtName->text(), QStringLiteral("Enter workout name..."));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));
    QCOMPARE(enabledButtons(w), QStringList({"cmdUpdate", "cmdCancel", "cmdAddEntry"}));
    QVERIFY(!w->dgrItems->isEnabled());
    // An empty table shows "0.00" here, while a stored workout with no lines shows "0" in the
    // later tests.
    QCOMPARE(w->lblTotal->text(), QStringLiteral("0.00"));
    type(w, QStringLiteral("txtName"), QStringLiteral("Legs"));
    // Saving stores the typed name with the current diet code; after it the navigator shows the
    // one record and the workout buttons come on, while the line buttons stay off with no lines.
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(Db::scalar(QStringLiteral("SELECT ExName || '|' || DietCode FROM SET_EX_PARENT")).toString(),
             QStringLiteral("Legs|331"));
    QCOMPARE(w->Adodc1->property("text").toString(), QStringLiteral("Set exercise record: 1 out of 1"));
    QCOMPARE(enabledButtons(w), QStringList({"cmdNew", "cmdUpdate", "cmdDelete", "cmdToJournal", "cmdFind", "cmdCancel",
                                             "cmdAddEntry", "Adodc1"}));
}

// Expected values follow METs × kg × minutes / 60, that is 4 kcal per kg for 30 minutes at 8 METs:
// 80 kg gives 320, the starting 70 kg gives 280.
void TestSetWorkouts::caloriesFollowTheEditorsWeight_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QVariantList>("weights");  // oldest first
    QTest::addColumn<QString>("calories");      // 30 minutes at 8 METS
    QTest::newRow("pounds 176 / 2.2 = 80 kg") << "P" << QVariantList({100.0, 176.0}) << "320.00";
    // The newest 0 is passed over for the 80 before it, while a newest negative value sends the
    // result to the starting weight instead of the older 80.
    QTest::newRow("newest 0 is skipped") << "M" << QVariantList({80.0, 0.0}) << "320.00";
    QTest::newRow("newest negative: starting") << "M" << QVariantList({80.0, -3.0}) << "280.00";
    QTest::newRow("no measurement: starting") << "M" << QVariantList() << "280.00";
}

void TestSetWorkouts::caloriesFollowTheEditorsWeight()
{
    QFETCH(QString, system);
    QFETCH(QVariantList, weights);
    useDiet(system, 70);
    // Consecutive days, so each later value is the newer measurement.
    for (int i = 0; i < weights.size(); ++i)
        measure(QDate(2026, 1, 1 + i).toString(Qt::ISODate), weights[i].toDouble());
    // This value of another diet is newer than all of them and must not be the weight used.
    measure(QStringLiteral("2026-03-01"), 500, 7);  // another diet's
    addWorkout(QStringLiteral("Run"), {{kRun, 30}});
    auto* w = WindowRegistry::show<frmSetExercises>();
    QTEST(w->lblTotal->text(), "calories");
}

// The starting weight is 80 here, so 0.375 minutes at 1 MET give 1 × 80 × 0.375 / 60 = 0.5.
void TestSetWorkouts::totalsAndMissingExercises()
{
    useDiet(QStringLiteral("M"), 80);
    // 0.5 kcal: 1 MET, 80 kg, 0.375 minutes; a line without METs; a line whose exercise is gone.
    const qint32 mixed = addWorkout(QStringLiteral("Mixed"), {{kWalk, 0.375}, {kNoMet, 10}, {4242, 5}});
    // 115.734375 × 8 × 80 / 60 = 1234.5, large enough to show the thousands separator in the
    // total.
    addWorkout(QStringLiteral("Long"), {{kRun, 115.734375}});
    auto* w = WindowRegistry::show<frmSetExercises>();
    // The window opens on the workout added last, and Next goes to the one before it.
    QCOMPARE(w->txtName->text(), QStringLiteral("Long"));
    // The grid cell has no thousands separator while the total has one.
    QCOMPARE(column(w, 3), QStringList({"1234.50"}));
    QCOMPARE(w->lblTotal->text(), QStringLiteral("1,234.50"));
    click(w, QStringLiteral("Next"));
    // The line of code 4242 has no dictionary row and is not listed; the no-METs line has an empty
    // calorie cell, and 0.5 shows in the grid without its leading zero.
    QCOMPARE(column(w, 1), QStringList({"AAA WALK", "AAA NO MET"}));
    QCOMPARE(column(w, 3), QStringList({".50", ""}));
    QCOMPARE(w->lblTotal->text(), QStringLiteral("0.50"));
    // The line of the exercise that is gone is saved again with the workout.
    type(w, QStringLiteral("txtName"), QStringLiteral("Mixed up"));
    click(w, QStringLiteral("cmdUpdate"));
    // Sorted by code, so 4242 comes first; it is still stored after the save.
    QCOMPARE(storedLines(mixed), QStringList({"4242:5", "9002:0.375", "9003:10"}));
}

void TestSetWorkouts::gridColumnsFitInside_data()
{
    QTest::addColumn<int>("lines");
    QTest::newRow("one line") << 1;
    // 14 lines bring the vertical scroll bar; see the note on this row.
    QTest::newRow("a scrolled list") << 14;  // a vertical scroll bar takes its share of the width
}

void TestSetWorkouts::gridColumnsFitInside()
{
    QFETCH(int, lines);
    // 52.875 × 8 × 70 / 60 = 493.5 for each of the lines.
    addWorkout(QStringLiteral("Long"), QList<QPair<int, double>>(lines, {kRun, 52.875}));
    auto* w = WindowRegistry::show<frmSetExercises>();
    activate(w);
    QTableView* grid = w->dgrItems;
    QCOMPARE(column(w, 3).first(), QStringLiteral("493.50"));
    // Minutes and calories keep their widths, the description has the rest, and nothing scrolls
    // sideways: the calories are read whole.
    QCOMPARE(grid->columnWidth(2), 100);
    QCOMPARE(grid->columnWidth(3), 100);
    QVERIFY(grid->columnWidth(1) >= 300);
    // The header filling the viewport exactly and a zero horizontal maximum mean the columns fit
    // with no sideways scrolling.
    QCOMPARE(grid->horizontalHeader()->length(), grid->viewport()->width());
    QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    // Readability reports nothing for this window's grid columns.
    QCOMPARE(Readability::describe(Readability::gridColumns(w)), QString());
}

void TestSetWorkouts::linesThroughTheDialog()
{
    const qint32 legs = addWorkout(QStringLiteral("Legs"));
    auto* w = WindowRegistry::show<frmSetExercises>();
    QCOMPARE(w->lblTotal->text(), QStringLiteral("0"));
    // The add dialog starts at 30 minutes and shows 280.0 for the starting 70 kg at 8 METs.
    addThroughChooser(w, kRun, [](frmAddUptDelSE* dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Add to workouts: Sample Diet"));
        QCOMPARE(dlg->cmdAction->text(), QStringLiteral("&Add"));
        QCOMPARE(dlg->txtExerciseName->text(), QStringLiteral("AAA RUN"));
        QCOMPARE(dlg->txtTime->text(), QStringLiteral("30"));
        QCOMPARE(dlg->lblAmount[0]->text(), QStringLiteral("280.0"));
        click(dlg, QStringLiteral("cmdAction"));
    });
    // The added line is not stored yet; the window only marks itself changed.
    QVERIFY(w->changed());
    addThroughChooser(w, kNoMet, [](frmAddUptDelSE* dlg) {
        QCOMPARE(dlg->lblAmount[0]->text(), QStringLiteral("0.0"));
        type(dlg, QStringLiteral("txtTime"), QStringLiteral("12"));
        click(dlg, QStringLiteral("cmdAction"));
    });
    QCOMPARE(column(w, 2), QStringList({"30", "12"}));
    // The no-METs line adds nothing, so the total stays at the run line's 280.
    QCOMPARE(w->lblTotal->text(), QStringLiteral("280.00"));
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(storedLines(legs), QStringList({"9001:30", "9003:12"}));

    // Selects the first line of the cursor over the lines; the update and delete buttons act on
    // the current line.
    w->rsSetExC->moveTo(0);
    // The handler is set before the click that opens the dialog, since it has to act while that
    // dialog is open.
    answerNext([](QDialog* dialog) {
        auto* dlg = qobject_cast<frmAddUptDelSE*>(dialog);
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Update workouts: Sample Diet"));
        QCOMPARE(dlg->cmdAction->text(), QStringLiteral("&Save"));
        QCOMPARE(dlg->txtTime->text(), QStringLiteral("30"));
        type(dlg, QStringLiteral("txtTime"), QStringLiteral("45"));
        click(dlg, QStringLiteral("cmdAction"));
    });
    click(w, QStringLiteral("cmdUpdateEntry"));
    QCOMPARE(column(w, 2), QStringList({"45", "12"}));
    // 45 × 8 × 70 / 60 = 420, recomputed in the grid; the no-METs line stays empty.
    QCOMPARE(column(w, 3), QStringList({"420.00", ""}));

    // Delete asks first; Cancel opens nothing.
    w->rsSetExC->moveTo(1);
    QString text;
    // Answering no to the question must open no dialog, which the armed handler below would
    // otherwise catch.
    answerMessage(false, &text);
    click(w, QStringLiteral("cmdDeleteEntry"));
    QCOMPARE(text, QStringLiteral("Are you sure you want delete this exercise? AAA NO MET"));
    answerMessage(true);
    answerNext([](QDialog* dialog) {
        auto* dlg = qobject_cast<frmAddUptDelSE*>(dialog);
        QCOMPARE(dlg->cmdAction->text(), QStringLiteral("&Delete"));
        // In delete mode the minutes box cannot be edited, so the dialog only confirms.
        QVERIFY(dlg->txtTime->isReadOnly());
        click(dlg, QStringLiteral("cmdAction"));
    });
    click(w, QStringLiteral("cmdDeleteEntry"));
    QCOMPARE(column(w, 1), QStringList({"AAA RUN"}));
    // Exit drops the unsaved changes without asking.
    click(w, QStringLiteral("cmdCancel"));
    // The stored lines are still the saved ones: 30 minutes, not the edited 45, and the deleted
    // line is still there.
    QCOMPARE(storedLines(legs), QStringList({"9001:30", "9003:12"}));
}

void TestSetWorkouts::dialogWeight_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<double>("weight");
    QTest::addColumn<QString>("calories");
    QTest::newRow("metric 70 kg") << "M" << 70.0 << "280.0";
    // 154 × 0.4535924 ≈ 69.85 kg, then × 8 × 30 / 60 ≈ 279.4.
    QTest::newRow("154 lb x 0.4535924") << "P" << 154.0 << "279.4";
}

// A starting weight of 1 would give clearly wrong calories, so the rows prove the dialog uses the
// measurement.
void TestSetWorkouts::dialogWeight()
{
    QFETCH(QString, system);
    QFETCH(double, weight);
    useDiet(system, 1);
    measure(QStringLiteral("2026-01-01"), weight);
    addWorkout(QStringLiteral("Legs"));
    auto* w = WindowRegistry::show<frmSetExercises>();
    addThroughChooser(w, kRun, [](frmAddUptDelSE* dlg) {
        QTEST(dlg->lblAmount[0]->text(), "calories");
        click(dlg, QStringLiteral("cmdCancel"));
    });
    // Cancelling the line dialog leaves the window unchanged.
    QVERIFY(!w->changed());
}

void TestSetWorkouts::minutesCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // empty: the minutes pass
    QTest::addColumn<QString>("route");
    const QList<QPair<const char*, const char*>> cases = {
        {"0", "Entry must be positive."},
        {"-5", "Entry must be positive."},
        {"1e-320", "Entry must be positive."},  // 0 as a single
        {"", "Entry must be numeric."},
        {"abc", "Entry must be numeric."},
        {"1e39", "Entry is too large."},
        {"3.4e38", "Entry is too large."},
        // 70 kg at 8 METS burn 9.33 kcal a minute: a journal entry keeps up to 32767 of them.
        {"99999999999", "Entry is too large."},
        {"3511", "Entry is too large."},
        {"3510", ""},
    };
    // Each typed value runs three ways: clicking the action button, its Alt+A access key, and Tab
    // out of the minutes box.
    for (const auto& c : cases)
        for (const char* route : {"click", "access key", "leave"})
            QTest::addRow("%s by %s", c.first, route) << c.first << c.second << route;
}

void TestSetWorkouts::minutesCheck()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, route);
    addWorkout(QStringLiteral("Legs"));
    auto* w = WindowRegistry::show<frmSetExercises>();
    addThroughChooser(w, kRun, [&](frmAddUptDelSE* dlg) {
        activate(dlg);
        type(dlg, QStringLiteral("txtTime"), typed);
        QString text;
        // A message is answered only when one is expected, so an unexpected message is not
        // swallowed and the text comparison catches it.
        if (!message.isEmpty()) answerMessage(true, &text);
        if (route == QLatin1String("click")) {
            click(dlg, QStringLiteral("cmdAction"));
        } else if (route == QLatin1String("access key")) {
            // The action button is "&Add", so Alt+A typed in the minutes box presses it.
            QTest::keyClick(dlg->txtTime, Qt::Key_A, Qt::AltModifier);
            // The button shows itself pressed for a moment before it clicks.
            QTRY_VERIFY(!text.isEmpty() || !dlg->isVisible());
        } else {
            // Leaving the box runs the same check and shows the same message, but adds nothing
            // even when the minutes pass.
            QTest::keyClick(dlg->txtTime, Qt::Key_Tab);
        }
        QCOMPARE(text, message);
        // The dialog is still open only after a message or after leaving the box; Cancel then
        // closes it.
        if (dlg->isVisible()) {
            QVERIFY(!message.isEmpty() || route == QLatin1String("leave"));
            click(dlg, QStringLiteral("cmdCancel"));
        }
    });
    // A line lands in SETEMP only when the minutes pass and the action button was pressed.
    const bool added = message.isEmpty() && route != QLatin1String("leave");
    QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM SETEMP")).toInt(), added ? 1 : 0);
}

// An exercise's name in the line dialog, in its box of 223 x 43 pixels: its start, on two lines
// where it needs them, cut after that with the whole name as the box's tip. The line keeps the whole
// name.
void TestSetWorkouts::longExerciseNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("whole");
    QTest::newRow("two lines") << "Carrying small child, walking, moderate effort, with a pack" << true;
    // The sentence is repeated and cut to exactly 200 letters, too long for the two lines of the
    // box.
    QTest::newRow("a name of 200 letters")
        << QStringLiteral("Carrying small child while walking uphill on a long trail, ").repeated(4).left(200) << false;
}

void TestSetWorkouts::longExerciseNames()
{
    QFETCH(QString, name);
    QFETCH(bool, whole);
    // Renames the run exercise, so the chooser and the dialog show the long name.
    Db::run(QStringLiteral("UPDATE EX_DICTIONARY SET Ex_Desc = ? WHERE Exercise_Cd = ?"), {name, kRun});
    addWorkout(QStringLiteral("Legs"));
    auto* w = WindowRegistry::show<frmSetExercises>();
    addThroughChooser(w, kRun, [&](frmAddUptDelSE* dlg) {
        QCOMPARE(dlg->txtExerciseName->geometry(), QRect(134, 24, 223, 43));
        checkNameBox(dlg, dlg->txtExerciseName, name, whole);
        click(dlg, QStringLiteral("cmdAction"));
    });
    QCOMPARE(column(w, 1), QStringList{name});
}

void TestSetWorkouts::leaveQuestionAndFailedSave()
{
    // Legs is added last, so the window opens on it.
    const qint32 arms = addWorkout(QStringLiteral("Arms"), {{kWalk, 10}});
    const qint32 legs = addWorkout(QStringLiteral("Legs"), {{kRun, 20}});
    auto* w = WindowRegistry::show<frmSetExercises>();
    addThroughChooser(w, kRun, [](frmAddUptDelSE* dlg) { click(dlg, QStringLiteral("cmdAction")); });
    // Cancel drops the line.
    QString text;
    answerMessage(false, &text);
    // Answering no keeps the window on Legs and drops the run line just added, as the later stored
    // lines of Legs show; Arms is untouched.
    click(w, QStringLiteral("Next"));
    QCOMPARE(text, QStringLiteral("Do you want to save chages to this workout?"));
    QCOMPARE(w->txtName->text(), QStringLiteral("Legs"));
    QCOMPARE(storedLines(arms), QStringList({"9002:10"}));
    // A failed save rolls back and keeps the workout on screen with its change flag.
    addThroughChooser(w, kWalk, [](frmAddUptDelSE* dlg) { click(dlg, QStringLiteral("cmdAction")); });
    // The temporary trigger aborts only inserts of walk lines, so saving the new walk line fails
    // partway.
    Db::run(
        QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON SET_EX_CHILD WHEN NEW.ExCode = 9002 "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // Agree to save, then capture the error box the failed save shows.
    answerMessage(true);
    answerMessageBox(&text);
    click(w, QStringLiteral("Previous"));
    QVERIFY(text.contains(QStringLiteral("disk full")));
    // After the failure the window stays on Legs with its pending line, and the stored run line
    // survives the rollback.
    QCOMPARE(w->txtName->text(), QStringLiteral("Legs"));
    QVERIFY(w->changed());
    QCOMPARE(storedLines(legs), QStringList({"9001:20"}));
    // With the trigger gone, the same move can save.
    Db::run(QStringLiteral("DROP TRIGGER temp.refuse"));
    // OK saves the workout being left, and only its lines.
    answerMessage(true);
    click(w, QStringLiteral("Previous"));
    QCOMPARE(w->txtName->text(), QStringLiteral("Arms"));
    // The walk line keeps the dialog's default 30 minutes; Arms gains nothing.
    QCOMPARE(storedLines(legs), QStringList({"9001:20", "9002:30"}));
    QCOMPARE(storedLines(arms), QStringList({"9002:10"}));
}

void TestSetWorkouts::newWorkoutStoredByItsFirstLineAndCancelled()
{
    addWorkout(QStringLiteral("Arms"), {{kWalk, 10}});
    addWorkout(QStringLiteral("Legs"));
    auto* w = WindowRegistry::show<frmSetExercises>();
    // New puts the window into its new state, with Cancel in place of Exit.
    click(w, QStringLiteral("cmdNew"));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Cancel"));
    QCOMPARE(enabledButtons(w), QStringList({"cmdUpdate", "cmdCancel", "cmdAddEntry"}));
    // Leaving the chooser without a choice keeps the new workout stored.
    answerNext([](QDialog* chooser) { click(chooser, QStringLiteral("cmdCancel")); });
    click(w, QStringLiteral("cmdAddEntry"));
    // Opening the chooser stored the new workout before any line, and the window's TheSetCode is
    // the new row's ID.
    QCOMPARE(workoutCount(), 3);
    QCOMPARE(w->TheSetCode, Db::scalar(QStringLiteral("SELECT MAX(ID) FROM SET_EX_PARENT")).toInt());
    // Cancel removes that stored workout and goes back to Legs with Exit.
    click(w, QStringLiteral("cmdCancel"));
    QCOMPARE(workoutCount(), 2);
    QCOMPARE(w->txtName->text(), QStringLiteral("Legs"));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));
}

void TestSetWorkouts::deleteTakesTheLinesAndTheLastStartsNew()
{
    const qint32 arms = addWorkout(QStringLiteral("Arms"), {{kWalk, 10}});
    auto* w = WindowRegistry::show<frmSetExercises>();
    QString text;
    answerMessage(true, &text);
    // Deleting the only workout removes it and its lines, then the window returns to the new state
    // with New disabled and a total of "0".
    click(w, QStringLiteral("cmdDelete"));
    QCOMPARE(text, QStringLiteral("Are you sure you want delete this exercise? Arms"));
    QCOMPARE(workoutCount(), 0);
    QCOMPARE(storedLines(arms), QStringList());
    QCOMPARE(w->txtName->text(), QStringLiteral("Enter workout name..."));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));
    QVERIFY(!w->cmdNew->isEnabled());
    QCOMPARE(w->lblTotal->text(), QStringLiteral("0"));
}

// QTEST_MAIN supplies main; the moc include below is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(TestSetWorkouts)
#include "tst_setworkouts.moc"
