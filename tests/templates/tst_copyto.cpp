// The copy windows: a set meal, a set workout or the generated menu into a journal day (new, taken
// with OK and Cancel, beside another diet's day, a failing copy, lines the journal cannot hold), and
// the menu into a new set meal.

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlRecord>
#include <QToolButton>
#include <QtTest>

#include "Readability.h"
#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "exercises/ExerciseCalc.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ReadableColour.h"
#include "platform/WindowRegistry.h"
#include "templates/frmCopyTo.h"
#include "templates/frmCopyToSetMeals.h"
#include "templates/frmSetExercises.h"
#include "templates/frmSetMeals.h"

using namespace TestSupport;

namespace {
// Qt Test cases that open the copy windows over the shipped database and check what each copy
// wrote, by reading the journal and set-meal tables back as text rows. init fixes the clock at
// 2026-06-01 23:59, makes diet 331 current and seeds two foods and one 8-MET exercise; cleanup
// puts the clock and the fixture back. Each case seeds its source rows and queues handlers for the
// window and its messages with answerNext and answerMessage. Only then does it press the button
// that opens the window, so the queued handlers run inside it. Results are compared as whole lists
// from rows, so any extra or missing row fails.
constexpr int kFoodA = 90001;  // 52 kcal, 10 g protein, no carbohydrate value
constexpr int kFoodB = 90002;  // 120 kcal
constexpr int kRun = 9001;     // 8 METS
// The order sets the journal's two nutrient columns: the expected rows show Nutrient1 as protein
// and Nutrient2 as carbohydrate, e.g. 1 x 100 g of food B reads back as 1|2.
const QStringList kSampleNutrients = {"Protein", "Carbohydrt", "FA_Poly",    "FA_Sat",    "Cholestrl",
                                      "Sodium",  "Fiber_TD",   "Folate_Tot", "Riboflavin"};
// Dates are stored and read back as ISO text, so mealDays and mealEntries compare against strings
// such as 2026-06-01.
const QString kDay = QStringLiteral("2026-06-01");

// Flattens each result row into one string, fields joined by '|' and SQL NULL written as null, so
// a whole table compares as a QStringList; e.g. 1.5 measures of food A read back as
// 2026-06-01|90001|B|0|1.5|78|15|null. Row order is the query's own, so callers that compare lists
// order their SELECT.
QStringList rows(const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q = Db::run(sql, values);
    QStringList out;
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < q.record().count(); ++i)
            fields << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}

// Meal-journal lines of one diet in rowid order, which is the order the copy inserted them; the
// default 331 is the diet init makes current.
QStringList mealEntries(int diet = 331)
{
    return rows(QStringLiteral("SELECT TheDate, Food_Code, Meal_Type, Unit_Seq_No, Unit_Amount, Calories_F, "
                               "Nutrient1, Nutrient2 FROM MEAL_JOURNAL_CHILD WHERE Diet_Code = ? ORDER BY rowid"),
                {diet});
}

// Every meal-journal day of every diet, sorted by diet and date, so a copy that touched another
// diet's day shows up here.
QStringList mealDays()
{
    return rows(QStringLiteral("SELECT Diet_Code, TheDate FROM MEAL_JOURNAL_PARENT ORDER BY Diet_Code, TheDate"));
}

// Seeds an existing journal day: its parent row and one breakfast line with amount 1 and no
// portion, calories or nutrients, which the expectations read back as ...|B|0|1|0|0|0.
void addDay(int diet, const QString& day, int food)
{
    Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_PARENT (Diet_Code, TheDate) VALUES (?, ?)"), {diet, day});
    Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_CHILD (Diet_Code, TheDate, Food_Code, Meal_Type, Unit_Amount) "
                           "VALUES (?, ?, ?, 'B', 1)"),
            {diet, day, food});
}

// Seeds a set meal named Day under diet 7, not the current 331, and takes its key as MAX(ID); each
// space-separated line is food:portion:amount:meal, the amount parsed as a double so values such
// as 1e39 or 20000000 reach the insert as given.
qint32 addMeal(const QString& lines)
{
    Db::run(QStringLiteral("INSERT INTO SET_MEALS_PARENT (MealName, DietCode) VALUES ('Day', 7)"));
    const qint32 code = Db::scalar(QStringLiteral("SELECT MAX(ID) FROM SET_MEALS_PARENT")).toInt();
    for (const QString& line : lines.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList p = line.split(QLatin1Char(':'));
        Db::run(QStringLiteral(
                    "INSERT INTO SET_MEALS_CHILD (ID, NDB_No, Portion, Amount, MealType) VALUES (?, ?, ?, ?, ?)"),
                {code, p[0].toInt(), p[1].toInt(), p[2].toDouble(), p[3]});
    }
    return code;
}

// Clicks To Journal in the editor and OK in the copy window on `day`; `answers` queues the answers
// to the messages the OK brings.
void copyOn(QWidget* editor, const QDate& day, const std::function<void()>& answers)
{
    // Queued before the click below, so it runs once the copy window opens: it checks the calendar
    // starts on the fixed today, moves it to `day`, queues the answers and only then presses OK,
    // so the answers wait for the messages OK brings.
    answerNext([day, answers](QDialog* dialog) {
        auto* copy = qobject_cast<frmCopyTo*>(dialog);
        QVERIFY(copy);
        QCOMPARE(copy->MonthView1->selectedDate(), QDate(2026, 6, 1));  // today
        copy->MonthView1->setSelectedDate(day);
        answers();
        click(copy, QStringLiteral("cmdOK"));
    });
    click(editor, QStringLiteral("cmdToJournal"));
}
}  // namespace

// One Fixture per test object; initShipped is called in init before every case and cleanup after
// it.
class TestCopyTo : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void init()
    {
        fixture.initShipped();
        // 2026-06-01 is the today the copy window's calendar opens on, as copyOn checks.
        Clock::setFixed(QDateTime(QDate(2026, 6, 1), QTime(23, 59)));
        // Diet 331 becomes current: copies land under it and window titles carry Sample Diet,
        // while set meals seeded by addMeal sit under diet 7.
        G().gDietCode = 331;
        G().gDietName = QStringLiteral("Sample Diet");
        G().gMeasurementSys = QStringLiteral("M");
        // Metric with a starting weight of 70 kg; the workout limits in linesTheJournalCannotHold
        // are worked at 70 kg with no body measurement seeded.
        G().gStartingWeight = 70;
        G().gGender = QStringLiteral("F");
        G().gBirthdate = QDate(1990, 4, 15);
        GetNutrientInfo(kSampleNutrients);
        GetNutrientNames(kSampleNutrients);
        // Food A's carbohydrate is NULL, so its journal lines keep null in Nutrient2; food B has
        // 120 kcal, 1 g protein and 2 g carbohydrate per 100 g, the figures of one measure of
        // portion 0.
        Db::run(QStringLiteral("INSERT INTO ABBREV (NDB_No, Shrt_Desc, FdGrp_Cd, Energ_Kcal, Protein, Carbohydrt) "
                               "VALUES (?, 'AAA A', '0100', 52, 10, NULL), (?, 'AAA B', '0100', 120, 1, 2)"),
                {kFoodA, kFoodB});
        // Food A's half-cup portion is 120 g for 0.5 of a measure, so one unit of portion 3 weighs
        // 240 g: 2 units are 480 g, and 52 x 4.8 = 249.6 is kept as 250 kcal.
        Db::run(QStringLiteral("INSERT INTO WEIGHT (NDB_No, Seq, Amount, Msre_Desc, Gm_Wgt) VALUES "
                               "(?, 3, 0.5, 'half cup', 120)"),
                {kFoodA});
        Db::run(QStringLiteral("INSERT INTO EX_DICTIONARY (Exercise_Cd, Ex_Desc, Ex_GrpCd, METS) VALUES "
                               "(?, 'AAA RUN', 1, 8)"),
                {kRun});
    }
    void cleanup()
    {
        // Undoes the fixed clock so it cannot leak into the next case, before the fixture is
        // cleaned.
        Clock::reset();
        fixture.cleanup();
    }

    void setMealIntoANewDay();
    void copyWindowReads();
    void takenDay_data();
    void takenDay();
    void theDayCopiedIsOnThePageShown_data();
    void theDayCopiedIsOnThePageShown();
    void aFailedCopyChangesNothing();
    void workoutIntoTheExerciseJournal_data();
    void workoutIntoTheExerciseJournal();
    void generatedMenuIntoTheJournal();
    void generatedMenuAsASetMeal();
    void linesTheJournalCannotHold_data();
    void linesTheJournalCannotHold();
};

void TestCopyTo::setMealIntoANewDay()
{
    // 1.5 x 100 g of a 52-kcal food; 2 half cups (240 g a measure); a line whose portion is gone; a
    // food that is gone.
    addMeal(QStringLiteral("%1:0:1.5:B %1:3:2:L %1:7:1:S 123456:0:1:K").arg(kFoodA));
    addDay(7, kDay, kFoodB);  // another diet's day
    // The editor is opened after seeding, so it loads the stored meal; its buffered lines live in
    // SMTEMP.
    auto* w = WindowRegistry::show<frmSetMeals>();
    // Unsaved changes in the buffer are not copied.
    Db::run(QStringLiteral("DELETE FROM SMTEMP"));
    QString text;
    // Copies onto today; the only message is the success one, as diet 331 has no entry on that day
    // yet.
    copyOn(w, QDate(2026, 6, 1), [&] { answerMessage(true, &text); });
    QCOMPARE(text, QStringLiteral("The meal has been copied."));
    // A new parent row is made for diet 331 beside diet 7's existing row on the same date.
    QCOMPARE(mealDays(), QStringList({"7|2026-06-01", "331|2026-06-01"}));
    // Traced: 1.5 x 100 g of food A is 78 kcal and 15 g protein; 2 half cups are 480 g, so 250
    // kcal and 48 g; the line on missing portion 7 and the line on missing food 123456 are still
    // copied, with 0 calories and 0 nutrients rather than null.
    QCOMPARE(mealEntries(), QStringList({"2026-06-01|90001|B|0|1.5|78|15|null", "2026-06-01|90001|L|3|2|250|48|null",
                                         "2026-06-01|90001|S|7|1|0|0|0", "2026-06-01|123456|K|0|1|0|0|0"}));
    // Diet 7's day keeps its single line: the copy writes only under the current diet.
    QCOMPARE(mealEntries(7).size(), 1);
}

// The copy window reads whole: its calendar's month bar shows both arrows, the month and its menu's
// arrow uncut.
void TestCopyTo::copyWindowReads()
{
    addMeal(QStringLiteral("%1:0:1.5:B").arg(kFoodA));
    auto* w = WindowRegistry::show<frmSetMeals>();
    // The handler inspects the open copy window and leaves by Cancel, so nothing is copied.
    answerNext([](QDialog* dialog) {
        activate(dialog);
        // When READABILITY_PICTURES names a folder, a picture of the window is saved there;
        // otherwise nothing is written.
        const QString pictures = qEnvironmentVariable("READABILITY_PICTURES");
        if (!pictures.isEmpty()) dialog->grab().save(pictures + QStringLiteral("/frmCopyTo.png"));
        // The month's drop arrow stands beside the month's letters and reads as they do, at 3 : 1
        // against the bar.
        auto* month = dialog->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(month);
        // Grabs only the month button's area, in device pixels, so the arrow can be measured apart
        // from the rest of the bar.
        const QImage image = dialog->grab(QRect(month->mapTo(dialog, QPoint(0, 0)), month->size())).toImage();
        // The pixel one in from the corner is taken as the bar's background.
        const QColor bar = image.pixelColor(1, 1);
        const QString name = month->text();
        // The month text is centred, so its letters end at (button width + text advance) / 2, plus
        // one pixel, scaled to device pixels; e.g. a 90-pixel button with 40 pixels of text at 1.5
        // scale gives ceil(66 x 1.5) = 99. Everything right of that is the drop arrow.
        const int lettersEnd = int(std::ceil(
            ((month->width() + month->fontMetrics().horizontalAdvance(name)) / 2.0 + 1) * image.devicePixelRatio()));
        // Pixels right of the letters count as strong at 3 : 1 or more against the bar and as
        // faint between 1.5 : 1 and 3 : 1; anything fainter is ignored.
        int faint = 0;
        int strong = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = lettersEnd + 1; x < image.width(); ++x) {
                const double contrast = ReadableColour::contrast(image.pixelColor(x, y), bar);
                if (contrast >= 3.0)
                    ++strong;
                else if (contrast >= 1.5)
                    ++faint;
            }
        // At least 6 strong pixels and more strong than faint, so an arrow drawn mostly in a
        // washed-out tone fails.
        QVERIFY2(strong >= 6 && strong > faint,
                 qPrintable(QStringLiteral("arrow: %1 pixels at 3 : 1, %2 fainter").arg(strong).arg(faint)));
        // The general readability checks over the whole window must also find nothing.
        const QList<Readability::Finding> findings = Readability::check(dialog);
        QVERIFY2(findings.isEmpty(), qPrintable(Readability::describe(findings)));
        click(dialog, QStringLiteral("cmdCancel"));
    });
    click(w, QStringLiteral("cmdToJournal"));
}

void TestCopyTo::takenDay_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK overwrites") << true;
    QTest::newRow("Cancel keeps") << false;
}

void TestCopyTo::takenDay()
{
    QFETCH(bool, ok);
    // The copy brings 1 x 100 g of food B, while diet 331 and diet 7 both already hold food A on
    // 2026-06-02.
    addMeal(QStringLiteral("%1:0:1:B").arg(kFoodB));
    addDay(331, QStringLiteral("2026-06-02"), kFoodA);
    addDay(7, QStringLiteral("2026-06-02"), kFoodA);
    auto* w = WindowRegistry::show<frmSetMeals>();
    QString question;
    QString done;
    // The overwrite question comes first; the success message is queued only for OK, since Cancel
    // ends the copy without it.
    copyOn(w, QDate(2026, 6, 2), [&] {
        answerMessage(ok, &question);
        if (ok) answerMessage(true, &done);
    });
    QCOMPARE(question, QStringLiteral("This date is already full, would you like to overwrite it ?"));
    QCOMPARE(mealDays(), QStringList({"7|2026-06-02", "331|2026-06-02"}));
    // OK replaces the old food A line with food B's 120 kcal, 1 g protein and 2 g carbohydrate;
    // Cancel leaves the old line of zeros.
    QCOMPARE(mealEntries(),
             ok ? QStringList({"2026-06-02|90002|B|0|1|120|1|2"}) : QStringList({"2026-06-02|90001|B|0|1|0|0|0"}));
    // Diet 7's line on the same date is untouched either way.
    QCOMPARE(mealEntries(7), QStringList({"2026-06-02|90001|B|0|1|0|0|0"}));
    if (ok) QCOMPARE(done, QStringLiteral("The meal has been copied."));
}

// The person moves the calendar's page by the month arrows, the month menu, the year box or types a
// day, then presses OK (by a click, its access key or Return): the day copied into is the day the
// page shows chosen as the copy is said, the same day of the month or its last. A year typed and left
// in its box is taken by OK however it is pressed.
void TestCopyTo::theDayCopiedIsOnThePageShown_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QDate>("copied");
    const QDate lastOfJanuary(2026, 1, 31);
    // 2026 is not a leap year, so moving on from January 31 lands on February 28, that month's
    // last day.
    QTest::newRow("next month") << lastOfJanuary << QStringList{"next"} << QDate(2026, 2, 28);
    QTest::newRow("previous month") << lastOfJanuary << QStringList{"previous"} << QDate(2025, 12, 31);
    QTest::newRow("eleven months on") << QDate(2026, 1, 10) << QStringList(11, "next") << QDate(2026, 12, 10);
    // Choosing November from the month menu on the 31st gives November 30.
    QTest::newRow("month menu") << lastOfJanuary << QStringList{"month 11"} << QDate(2026, 11, 30);
    // From the leap day 2028-02-29, taking the year 2027 gives February 28.
    QTest::newRow("year box") << QDate(2028, 2, 29) << QStringList{"year 2027"} << QDate(2027, 2, 28);
    // The year taken by Return first, then December from the month menu: the day of the month, 10,
    // is kept.
    QTest::newRow("year box, then a month")
        << QDate(2025, 1, 10) << QStringList{"year 2026", "month 12"} << QDate(2026, 12, 10);
    // Back to November, then 20 typed into the day view: the typed day replaces the 5th.
    QTest::newRow("typed day") << QDate(2026, 12, 5) << QStringList{"previous", "type 20"} << QDate(2026, 11, 20);
    QTest::newRow("typed day, Return") << QDate(2026, 12, 5) << QStringList{"previous", "type 20", "return"}
                                       << QDate(2026, 11, 20);
    // The last three rows leave 2023 typed in the spin box without confirming it; OK pressed by a
    // click, by Alt+O or by a second Return must still take it.
    QTest::newRow("year left in its box, OK clicked")
        << QDate(2025, 1, 10) << QStringList{"year typed 2023"} << QDate(2023, 1, 10);
    QTest::newRow("year left in its box, Alt+O")
        << QDate(2025, 1, 10) << QStringList{"year typed 2023", "alt+o"} << QDate(2023, 1, 10);
    QTest::newRow("year left in its box, Return twice")
        << QDate(2025, 1, 10) << QStringList{"year typed 2023", "return", "return"} << QDate(2023, 1, 10);
}

void TestCopyTo::theDayCopiedIsOnThePageShown()
{
    QFETCH(QDate, today);
    QFETCH(QStringList, steps);
    QFETCH(QDate, copied);
    // Overrides init's clock so the calendar opens on this row's today.
    Clock::setFixed(QDateTime(today, QTime(12, 0)));
    addMeal(QStringLiteral("%1:0:1:B").arg(kFoodB));
    auto* w = WindowRegistry::show<frmSetMeals>();
    QString done;
    QDate page;
    QDate chosen;
    // Queued before the click at the end that opens the window; the success message is answered by
    // the callback set up inside it.
    answerNext([&](QDialog* dialog) {
        activate(dialog);
        auto* copy = qobject_cast<frmCopyTo*>(dialog);
        QVERIFY(copy);
        QCalendarWidget* calendar = copy->MonthView1;
        QCOMPARE(calendar->selectedDate(), today);
        // The typed date in the order day, month, year.
        calendar->setLocale(QLocale::c());
        // What the calendar shows as the copy is said.
        answerMessageAfter(
            [&] {
                // Runs when the success message appears and records the page shown and the
                // selected date at that moment, which the end of the case compares with the
                // expected day.
                page = QDate(calendar->yearShown(), calendar->monthShown(), 1);
                chosen = calendar->selectedDate();
            },
            &done);
        // Set once a step has itself pressed OK, so the fallback click below is skipped.
        bool pressed = false;
        for (const QString& step : steps) {
            // Each step is a word and an optional value after the first space, e.g. "month 11" or
            // "year typed 2023".
            const QString word = step.section(QLatin1Char(' '), 0, 0);
            const QString value = step.section(QLatin1Char(' '), 1);
            if (word == QLatin1String("next") || word == QLatin1String("previous")) {
                // The calendar's arrows are found by their object names, qt_calendar_prevmonth and
                // qt_calendar_nextmonth, and clicked with the mouse.
                auto* arrow = calendar->findChild<QToolButton*>(
                    QStringLiteral("qt_calendar_%1month").arg(word == QLatin1String("next") ? "next" : "prev"));
                QVERIFY(arrow);
                QTest::mouseClick(arrow, Qt::LeftButton);
            } else if (word == QLatin1String("month")) {
                auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
                QVERIFY(month && month->menu());
                // Triggers the menu action whose data is the month number, as choosing it from the
                // menu does.
                for (QAction* action : month->menu()->actions())
                    if (action->data().toInt() == value.toInt()) action->trigger();
            } else if (word == QLatin1String("year")) {
                auto* year = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
                QVERIFY(year);
                // Clicking the year button brings up the spin box; the wait below lasts until it
                // has focus before its year is selected and typed over.
                QTest::mouseClick(year, Qt::LeftButton);
                auto* box = calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
                QVERIFY(box);
                QTRY_VERIFY(box->hasFocus());
                box->selectAll();
                // "year typed 2023": the year is left in its box, not taken by Return.
                const bool left = value.startsWith(QLatin1String("typed "));
                // For "typed 2023" the six-character prefix "typed " is dropped, leaving 2023.
                QTest::keyClicks(box, left ? value.mid(6) : value);
                if (!left) QTest::keyClick(box, Qt::Key_Return);
            } else if (word == QLatin1String("alt+o")) {
                // Alt+O goes to whatever has focus, for the year rows the spin box; the wait lasts
                // until the copy's success message has been answered.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
                QTRY_VERIFY(!done.isEmpty());
                pressed = true;
            } else if (word == QLatin1String("type")) {
                auto* days = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
                QVERIFY(days);
                // The day view is given focus so that the typed digits go to its date entry.
                days->setFocus(Qt::TabFocusReason);
                QTest::keyClicks(days, value);
            } else if (word == QLatin1String("return")) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                // A Return counts as pressing OK only if the success message came; in the
                // Return-twice row a first Return that has not copied leaves the second one to do
                // it.
                pressed = !done.isEmpty();
            }
        }
        // The dialog may be deleted once it closes, so it is watched through a QPointer and either
        // gone or hidden passes.
        QPointer<QDialog> open(dialog);
        if (!pressed) {
            // A typed day is taken once the person stops typing.
            if (steps.last().startsWith(QLatin1String("type ")))
                QTRY_COMPARE_WITH_TIMEOUT(calendar->selectedDate().day(), steps.last().mid(5).toInt(), 5000);
            click(dialog, QStringLiteral("cmdOK"));
        }
        QVERIFY(!open || !open->isVisible());
    });
    click(w, QStringLiteral("cmdToJournal"));
    // Exactly one day was written, on the expected date, and the calendar showed that date's month
    // as the copy was announced.
    QCOMPARE(done, QStringLiteral("The meal has been copied."));
    QCOMPARE(mealDays(), QStringList({QStringLiteral("331|") + copied.toString(Qt::ISODate)}));
    QCOMPARE(chosen, copied);
    QCOMPARE(page, QDate(copied.year(), copied.month(), 1));
}

void TestCopyTo::aFailedCopyChangesNothing()
{
    // One line of each test food; the trigger below refuses only food B's.
    addMeal(QStringLiteral("%1:0:1:B %2:0:1:L").arg(kFoodA).arg(kFoodB));
    addDay(331, kDay, kFoodA);
    auto* w = WindowRegistry::show<frmSetMeals>();
    // A temporary trigger aborts any meal-journal insert of food 90002 with a 'disk full' error,
    // so the copy fails inside the database.
    Db::run(
        QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON MEAL_JOURNAL_CHILD WHEN NEW.Food_Code = 90002 "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    copyOn(w, QDate(2026, 6, 1), [] { answerMessage(true); });  // overwrite; no "copied" message follows
    // The failure is reported once, naming CopyToJournal of frmCopyTo.
    const QStringList reports = fixture.takeErrorReports();
    QCOMPARE(reports.size(), 1);
    QVERIFY(reports.first().contains(QStringLiteral("in procedure CopyToJournal of Form frmCopyTo")));
    // The overwritten day is as it was: the old food A line of zeros, no food B and no new food A
    // line, so neither the clearing of the day nor any insert stayed.
    QCOMPARE(mealDays(), QStringList({"331|2026-06-01"}));
    QCOMPARE(mealEntries(), QStringList({"2026-06-01|90001|B|0|1|0|0|0"}));
}

void TestCopyTo::workoutIntoTheExerciseJournal_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<double>("weight");
    QTest::addColumn<int>("calories");
    // 70 kg x 8 METs x 30 minutes / 60 = 280 kcal.
    QTest::newRow("metric 70 kg") << "M" << 70.0 << 280;
    // 154 lb is 69.853 kg; x 8 x 30 / 60 = 279.4, kept as 279.
    QTest::newRow("154 lb x 0.45359237") << "P" << 154.0 << 279;
}

void TestCopyTo::workoutIntoTheExerciseJournal()
{
    QFETCH(QString, system);
    QFETCH(double, weight);
    G().gMeasurementSys = system;
    // A measurement early in the year supplies the body weight, in the unit of the chosen system.
    Db::run(QStringLiteral("INSERT INTO BODY_MEASUREMENTS (Diet_Code, TheDate, Weight) VALUES (331, '2026-01-01', ?)"),
            {weight});
    Db::run(QStringLiteral("INSERT INTO SET_EX_PARENT (ExName, DietCode) VALUES ('Legs', 7)"));
    // The lines take parent ID 1, the key the first row in the empty set-workout table is expected
    // to get; the second line, exercise 4242, leaves no journal row, as the single expected row
    // shows.
    Db::run(QStringLiteral("INSERT INTO SET_EX_CHILD (ID, ExCode, TimeAm) VALUES (1, ?, 30), (1, 4242, 10)"), {kRun});
    auto* w = WindowRegistry::show<frmSetExercises>();
    QString text;
    // The window is accepted on its preset date, the fixed today, with no date change.
    answerNext([&text](QDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Copy to exercise journal: Sample Diet"));
        answerMessage(true, &text);
        click(dialog, QStringLiteral("cmdOK"));
    });
    click(w, QStringLiteral("cmdToJournal"));
    QCOMPARE(text, QStringLiteral("The workout has been copied."));
    QCOMPARE(rows(QStringLiteral("SELECT Diet_Code, TheDate FROM EXERCISE_JOURNAL_PARENT")),
             QStringList({"331|2026-06-01"}));
    QFETCH(int, calories);
    // Only the 9001 line is written: 30 minutes with the calories of this row.
    QCOMPARE(rows(QStringLiteral("SELECT Exercise_Code, Unit_Amount, Calories_F FROM EXERCISE_JOURNAL_CHILD")),
             QStringList({QStringLiteral("9001|30|%1").arg(calories)}));
}

void TestCopyTo::generatedMenuIntoTheJournal()
{
    // Each menu line holds TwiceTA grams and a multiplier; the journal amount comes out as TwiceTA
    // x Multiplier / 100 measures of 100 g, and the meal type is the first letter of MType, e.g.
    // BT gives breakfast B.
    Db::run(QStringLiteral("INSERT INTO GENERATETEMP (NDB_No, MType, TwiceTA, Multiplier, Done) VALUES "
                           "(?, 'BT', 100, 2.5, 1), (?, 'LH', 50, 1, 1), (?, 'SR', 125, 1, 1), (?, 'SK', 100, 1, 1)"),
            {kFoodB, kFoodB, kFoodA, kFoodA});
    QString text;
    answerNext([&text](QDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Copy to meal journal: Sample Diet"));
        answerMessage(true, &text);
        click(dialog, QStringLiteral("cmdOK"));
    });
    // Opened directly with the Generator source, after the window's handler has been queued.
    frmCopyTo::Open(QStringLiteral("Generator"));
    // Protein and carbohydrate scale by the same amounts: food B at 2.5 measures gives 2.5 g and 5
    // g, while food A keeps null carbohydrate.
    QCOMPARE(text, QStringLiteral("The meal has been copied."));
    // 250 g of 120 kcal; 50 g of 120 kcal; 125 g of 52 kcal = 65 exactly; 100 g.
    QCOMPARE(mealEntries(),
             QStringList({"2026-06-01|90002|B|0|2.5|300|2.5|5", "2026-06-01|90002|L|0|0.5|60|0.5|1",
                          "2026-06-01|90001|S|0|1.25|65|12.5|null", "2026-06-01|90001|K|0|1|52|10|null"}));
}

void TestCopyTo::generatedMenuAsASetMeal()
{
    // The 75 x 2 lunch line of food A becomes 1.5 measures of portion 0; the 100 x 1 snack line of
    // food B becomes 1.
    Db::run(QStringLiteral("INSERT INTO GENERATETEMP (NDB_No, MType, TwiceTA, Multiplier, Done) VALUES "
                           "(?, 'LH', 75, 2, 1), (?, 'SK', 100, 1, 1)"),
            {kFoodA, kFoodB});
    // The preset name is refused; a name with an apostrophe is kept as typed.
    QString text;
    // Both presses of the action button happen in one handler: the first answer records the
    // refusal, the second the success message read after Open returns.
    answerNext([&text](QDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Copy to set meals: Sample Diet"));
        QCOMPARE(find<QLineEdit>(dialog, QStringLiteral("txtName"))->text(), QStringLiteral("Enter meal name"));
        answerMessage(true, &text);
        click(dialog, QStringLiteral("cmdAction"));
        QCOMPARE(text, QStringLiteral("Please provide a name for this meal."));
        type(dialog, QStringLiteral("txtName"), QStringLiteral("Tom's day"));
        answerMessage(true, &text);
        click(dialog, QStringLiteral("cmdAction"));
    });
    frmCopyToSetMeals::Open();
    QCOMPARE(text, QStringLiteral("Meal copied to set meals."));
    // The new set meal is stamped with the current diet 331.
    QCOMPARE(rows(QStringLiteral("SELECT MealName, DietCode FROM SET_MEALS_PARENT")), QStringList({"Tom's day|331"}));
    QCOMPARE(rows(QStringLiteral("SELECT NDB_No, Portion, Amount, MealType FROM SET_MEALS_CHILD")),
             QStringList({"90001|0|1.5|L", "90002|0|1|K"}));

    // A failure writes neither the row nor its lines, and says no success.
    Db::run(
        QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON SET_MEALS_CHILD WHEN NEW.NDB_No = 90002 "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // The insert of food B's line is refused; the window stays open and Cancel then closes it.
    answerNext([](QDialog* dialog) {
        type(dialog, QStringLiteral("txtName"), QStringLiteral("Again"));
        click(dialog, QStringLiteral("cmdAction"));
        click(dialog, QStringLiteral("cmdCancel"));
    });
    frmCopyToSetMeals::Open();
    QCOMPARE(fixture.takeErrorReports().size(), 1);
    // Counts are still those left by the first copy.
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM SET_MEALS_PARENT")), QStringList({"1"}));
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM SET_MEALS_CHILD")), QStringList({"2"}));
}

// A line whose figures the journal's own entry would refuse: the copy says so and leaves the day that
// it was to overwrite as it was; a line just within the limits is copied.
void TestCopyTo::linesTheJournalCannotHold_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("held");
    QTest::addColumn<QString>("calories");  // a workout line's kept calories, where held
    // Minutes at 8 METs and 70 kg: 70 x minutes / 60 x 8, about 9.33 kcal a minute, shown with one
    // decimal and that made whole into the exercise journal's 16-bit column, as the entry dialog
    // does. Single-precision kilograms a minute, made whole at once, keep the last two rows' 32767.47
    // as 32767 and 32766.53 as 32767.
    QTest::newRow("workout of 4200 minutes, 39200 kcal") << "SetExercises"
                                                         << "4200" << false << "";
    QTest::newRow("workout of 3511 minutes, 32769 kcal") << "SetExercises"
                                                         << "3511" << false << "";
    QTest::newRow("workout of 3510 minutes, 32760 kcal") << "SetExercises"
                                                         << "3510" << true << "32760";
    QTest::newRow("workout of 3510.79 minutes, shown 32767.4") << "SetExercises"
                                                               << "3510.79" << true << "32767";
    QTest::newRow("workout of 3510.8 minutes, shown 32767.5") << "SetExercises"
                                                              << "3510.8" << false << "";
    QTest::newRow("workout of 3510.7 minutes, shown 32766.5") << "SetExercises"
                                                              << "3510.7" << true << "32766";
    // Set-meal lines food:portion:amount:meal (120 kcal a measure), into the meal journal's 16-bit
    // calorie column and amounts of single precision.
    QTest::newRow("set meal of 2.4e9 kcal") << "SetMeals"
                                            << "90002:0:20000000:B" << false << "";
    QTest::newRow("set meal of 32767 measures") << "SetMeals"
                                                << "90002:0:32767:B" << false << "";
    // 274 x 120 = 32880 kcal, past 32767; the next row's 273 x 120 = 32760 just fits.
    QTest::newRow("set meal of 32880 kcal") << "SetMeals"
                                            << "90002:0:274:B" << false << "";
    QTest::newRow("set meal of 32760 kcal") << "SetMeals"
                                            << "90002:0:273:B" << true << "";
    // 1e39 is beyond single precision's largest value, about 3.4e38, so the amount itself cannot
    // be held.
    QTest::newRow("set meal of 1e39 measures") << "SetMeals"
                                               << "90002:0:1e39:B" << false << "";
    // Food 90003, seeded in the case, has 3e38 g of protein per 100 g; two measures make 6e38,
    // past single precision.
    QTest::newRow("set meal of a nutrient beyond single precision") << "SetMeals"
                                                                    << "90003:0:2:B" << false << "";
    // Menu lines food:TwiceTA:Multiplier.
    QTest::newRow("menu of 1.2e12 kcal") << "Generator"
                                         << "90002:1e9:10" << false << "";
    // 100 x 10 / 100 = 10 measures of 120 kcal, 1200 kcal.
    QTest::newRow("menu of 1200 kcal") << "Generator"
                                       << "90002:100:10" << true << "";
}

void TestCopyTo::linesTheJournalCannotHold()
{
    QFETCH(QString, source);
    QFETCH(QString, line);
    QFETCH(bool, held);
    QFETCH(QString, calories);
    // Food 90003 has 1 kcal but a protein value near single precision's limit, for the nutrient
    // row.
    Db::run(
        QStringLiteral("INSERT INTO ABBREV (NDB_No, Shrt_Desc, FdGrp_Cd, Energ_Kcal, Protein) VALUES "
                       "(90003, 'AAA DENSE', '0100', 1, 3e38)"));
    // The day the copy overwrites, in both journals.
    addDay(331, kDay, kFoodA);
    // 10 minutes of the 8-MET run, 93 kcal, already on the day in the exercise journal, so copies
    // into either journal meet the overwrite question.
    Db::run(QStringLiteral("INSERT INTO EXERCISE_JOURNAL_PARENT (Diet_Code, TheDate) VALUES (331, ?)"), {kDay});
    Db::run(QStringLiteral("INSERT INTO EXERCISE_JOURNAL_CHILD (Diet_Code, TheDate, Exercise_Code, Unit_Amount, "
                           "Calories_F) VALUES (331, ?, ?, 10, 93)"),
            {kDay, kRun});
    // One snapshot of both journals, lines and days, taken before and after to show whether the
    // copy changed anything at all.
    const QString journal = QStringLiteral(
        "SELECT 'meal', Food_Code, Unit_Amount, Calories_F FROM MEAL_JOURNAL_CHILD UNION ALL "
        "SELECT 'exercise', Exercise_Code, Unit_Amount, Calories_F FROM EXERCISE_JOURNAL_CHILD UNION ALL "
        "SELECT 'day', Diet_Code, TheDate, 0 FROM MEAL_JOURNAL_PARENT UNION ALL "
        "SELECT 'day', Diet_Code, TheDate, 0 FROM EXERCISE_JOURNAL_PARENT");
    const QStringList before = rows(journal);
    QString question;
    QString said;
    // Answers yes to the overwrite question, then records whatever the copy says next, success or
    // refusal.
    const auto answers = [&] {
        answerMessage(true, &question);
        answerMessage(true, &said);
    };
    if (source == QLatin1String("SetExercises")) {
        // The line dialog lets through exactly the minutes the copy holds.
        QCOMPARE(ExerciseCalc::checkMinutes(line, 70.0, 8.0f).isEmpty(), held);
        // Under the current diet; its line takes parent ID 1, the key expected for the first row
        // of the empty set-workout table.
        Db::run(QStringLiteral("INSERT INTO SET_EX_PARENT (ExName, DietCode) VALUES ('Long', 331)"));
        Db::run(QStringLiteral("INSERT INTO SET_EX_CHILD (ID, ExCode, TimeAm) VALUES (1, ?, ?)"), {kRun, line});
        copyOn(WindowRegistry::show<frmSetExercises>(), QDate(2026, 6, 1), answers);
    } else if (source == QLatin1String("SetMeals")) {
        addMeal(line);
        copyOn(WindowRegistry::show<frmSetMeals>(), QDate(2026, 6, 1), answers);
    } else {
        const QStringList p = line.split(QLatin1Char(':'));
        // A breakfast menu line with this row's TwiceTA and Multiplier.
        Db::run(QStringLiteral("INSERT INTO GENERATETEMP (NDB_No, MType, TwiceTA, Multiplier, Done) VALUES "
                               "(?, 'BT', ?, ?, 1)"),
                {p[0].toInt(), p[1].toDouble(), p[2].toDouble()});
        answerNext([&](QDialog* dialog) {
            answers();
            click(dialog, QStringLiteral("cmdOK"));
        });
        frmCopyTo::Open(source);
    }
    QCOMPARE(question, QStringLiteral("This date is already full, would you like to overwrite it ?"));
    if (held) {
        // A held copy says it copied and changes the snapshot, replacing the old food A or
        // exercise line.
        QVERIFY(said.endsWith(QStringLiteral("has been copied.")));
        QVERIFY(rows(journal) != before);
        // Only workout rows give calories; e.g. 3510.79 minutes keep 32767.
        if (!calories.isEmpty())
            QCOMPARE(rows(QStringLiteral("SELECT Calories_F FROM EXERCISE_JOURNAL_CHILD")), QStringList({calories}));
    } else {
        // A refused copy says the entry is too large and leaves the overwritten day in both
        // journals exactly as it was.
        QCOMPARE(said, QStringLiteral("Entry is too large."));
        QCOMPARE(rows(journal), before);
    }
}

QTEST_MAIN(TestCopyTo)
#include "tst_copyto.moc"
