// The planner window as a person meets it: loading in both unit systems, the start-weight and
// start-date choices with their checks, the three sliders by mouse and keys in each calculation
// mode, the minimum weight, saving the goal into the diet, and the portion suggestion.

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QtTest>

#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "app/PublicRoutines.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Numbers.h"
#include "platform/RandomSource.h"
#include "platform/ValidatedField.h"
#include "platform/WindowRegistry.h"
#include "shell/frmMenu.h"
#include "weightplan/GoalSlider.h"
#include "weightplan/PlanStore.h"
#include "weightplan/frmPlanWeightLoss.h"

using namespace TestSupport;

namespace {
// Both dates match the ISO strings loadDiet writes into the DIETS row, so the shared state and the
// stored row start out agreeing. Expected thumb positions and goal dates below count their days
// from kStart.
const QDate kStart(2024, 1, 1);
const QDate kGoal(2024, 7, 1);  // 182 days after the start

// The sample diet made into a plan from 200 lb (90 kg) to 150 lb (80 kg) over the first half of 2024.
void loadDiet(const QString& system, float starting = 0, float goal = 0)
{
    // Only "M" counts as metric. The "X" row of loadsInBothUnitSystems relies on every other code
    // getting the imperial defaults and labels.
    const bool metric = system == QLatin1String("M");
    // A zero argument means "use the default", so a start or goal of exactly 0 cannot be set
    // through this helper. Other values, such as 140/150 or 40000, are passed explicitly by the
    // tests that need them.
    starting = starting ? starting : (metric ? 90 : 200);
    goal = goal ? goal : (metric ? 80 : 150);
    // Writes the row the planner reads on opening and that Save overwrites. The refusal tests
    // compare against these stored strings to prove nothing was saved.
    Db::run(QStringLiteral("UPDATE DIETS SET Measurement_Sys = ?, Starting_Weight = ?, Goal_Weight = ?, "
                           "Starting_Date = ?, Goal_Date = ?, Weight_Loss = 1 WHERE Diet_Code = 331"),
            {metric ? QStringLiteral("M") : QStringLiteral("P"), starting, goal, QStringLiteral("2024-01-01"),
             QStringLiteral("2024-07-01")});
    // Mirrors the same plan into the shared globals, which the window and the save path read and
    // write alongside the database row.
    GlobalVariables& g = G();
    g.gDietCode = 331;
    g.gDietName = QStringLiteral("Sample Diet");
    g.gMeasurementSys = system;
    g.gGender = QStringLiteral("F");
    g.gHeight = metric ? 1.68f : 5.5f;
    g.gBirthdate = QDate(1990, 4, 15);
    g.gStartingWeight = starting;
    g.gGoalWeight = goal;
    g.gStartingDate = kStart;
    g.gGoalDate = kGoal;
    g.gWeightLoss = 1;
    // 1 is a marker value. The refusal tests check it is still 1 afterwards, while saveGoal checks
    // it was replaced by the computed daily target.
    g.gDietCalories = 1;
}

// Adds one body-journal row for diet 331. `day` is an ISO date string, as built in
// currentStartWeight.
void bodyWeight(const QString& day, double weight)
{
    Db::run(QStringLiteral("INSERT INTO BODY_MEASUREMENTS (Diet_Code, TheDate, Weight) VALUES (331, ?, ?)"),
            {day, weight});
}

// Goes through WindowRegistry so that later lookups and reopenings after close find the registered
// window. A window that never becomes active only logs a warning, so focus-dependent checks fail
// later instead of the setup.
frmPlanWeightLoss* openPlanner()
{
    auto* w = WindowRegistry::show<frmPlanWeightLoss>();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w)) qWarning("planner not active");
    return w;
}

// Reads a label's visible text by object name. Numbers and dates therefore compare in the en_US
// format set in initTestCase.
QString shown(QWidget* w, const char* name) { return find<QLabel>(w, QString::fromLatin1(name))->text(); }
// Formats a date with the planner's own text routine, so expected goal dates follow the same
// layout the labels use.
QString d(const QDate& date) { return PlanText::dateText(date); }

// Sends a synthetic mouse event straight to the widget at a local x in pixels and a fixed y of 5,
// so press, move and release can carry explicit button and buttons states. A 10-pixel drag moves a
// thumb 150 twips (167 to 317 in dragDateInWeightMode).
void mouse(QWidget* target, QEvent::Type type, double pixelX, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    const QPointF at(pixelX, 5);
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// The key goes to the thumb widget itself rather than the rail, so arrow handling is exercised
// where the slider takes focus.
void key(frmPlanWeightLoss* w, PlanSlider which, Qt::Key k) { QTest::keyClick(w->slider(which)->thumb(), k); }

// The column text is pasted into the query. Callers can therefore ask for expressions such as
// CAST(Starting_Weight AS TEXT) to see the stored form rather than a widened double.
QVariant dietValue(const char* column)
{
    return Db::scalar(QStringLiteral("SELECT ") + QString::fromLatin1(column) +
                      QStringLiteral(" FROM DIETS WHERE Diet_Code = 331"));
}
}  // namespace

// Every test starts from the shipped database, an imperial plan for diet 331 and a clock fixed at
// 10:30 on 5 March 2024. Figures below are traced from 200 to 150 lb over 182 days, which is 26
// weeks.
class TestPlanWindow : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    // US English makes dates read M/d/yyyy and numbers use a decimal point, which every expected
    // label string assumes. showMePicksByTheRandomSource switches to German briefly and restores
    // this.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init()
    {
        // The database is reset before loadDiet rewrites row 331. The plan-run state and the
        // random script are cleared so once-per-run messages and scripted picks do not carry over
        // between tests.
        fixture.initShipped();
        resetPlanRun();
        Random::clearScript();
        // todayCountsTheRateFromToday depends on this fixed "today", 118 days before the goal.
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 30)));
        loadDiet(QStringLiteral("P"));
    }
    void cleanup()
    {
        fixture.cleanup();
        Clock::reset();
    }

    void loadsInBothUnitSystems_data();
    void loadsInBothUnitSystems();
    void startNotAboveGoalDisablesTheSliders();
    void currentStartWeight_data();
    void currentStartWeight();
    void startWeightCheck_data();
    void startWeightCheck();
    void startingOptionKeepsThePlan();
    void startDatePastGoalMovesTheSharedGoal();
    void todayCountsTheRateFromToday();
    void twoWeekCheck();
    void everySliderInEveryMode_data();
    void everySliderInEveryMode();
    void menuOpensThePlanner();
    void arrowStepsInRateMode();
    void lockedSliderStillRecomputesOnRelease();
    void rateArrowInDateMode();
    void dragDateInWeightMode();
    void minimumWeightReached();
    void weightBoundsAndSnap();
    void railReleaseRecomputesWithoutSentence();
    void saveGoal();
    void saveRefusesUnparsedValues();
    void saveRefusesAStartNoDietHolds_data();
    void saveRefusesAStartNoDietHolds();
    void saveRefusesAGivenStartNoDietHolds();
    void showMePicksByTheRandomSource();
};

// Imperial trace: 50 lb over 26 weeks is 1.923, shown 1.92, and 6720 kcal a week divided by 7 is
// 960 a day. Metric trace: 10 kg over the same 26 weeks is 0.3846, shown 0.38. The date thumb is
// the same in all rows, so it is checked outside the table.
void TestPlanWindow::loadsInBothUnitSystems_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("rateUnits");
    QTest::addColumn<float>("minimum");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("week");
    QTest::addColumn<QString>("day");
    QTest::addColumn<float>("ratePosition");
    QTest::addColumn<float>("weightPosition");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("imperial") << "P"
                              << "lbs."
                              << "lbs./week" << 66.0f << "1.92"
                              << "6720"
                              << "960" << 1864.0f << 1862.0f
                              << "In order to reach your goal weight of 150 lbs., by 7/1/2024 you must lose 1.92 "
                                 "lbs./week or cut out 960 kcals/day from your diet.";
    QTest::newRow("metric") << "M"
                            << "kgs."
                            << "kgs./week" << 30.0f << "0.38"
                            << "2932"
                            << "419" << 756.0f << 2475.0f
                            << "In order to reach your goal weight of 80 kgs., by 7/1/2024 you must lose 0.38 "
                               "kgs./week or cut out 419 kcals/day from your diet.";
    QTest::newRow("anything else is imperial") << "X"
                                               << "lbs."
                                               << "lbs./week" << 66.0f << "1.92"
                                               << "6720"
                                               << "960" << 1864.0f << 1862.0f
                                               << "In order to reach your goal weight of 150 lbs., by 7/1/2024 you "
                                                  "must lose 1.92 lbs./week or cut out 960 kcals/day from your diet.";
}

// Besides each row's figures, the fixed captions and the load defaults are checked: Starting
// weight, diet start date and rate mode are selected, the weight box is read-only, the date picker
// is disabled and the slider frame is enabled.
void TestPlanWindow::loadsInBothUnitSystems()
{
    QFETCH(QString, system);
    loadDiet(system);
    auto* w = openPlanner();
    QCOMPARE(w->windowTitle(), QStringLiteral("Weight loss plan calculator: Sample Diet"));
    QTEST(shown(w, "lblWeightlblUnits"), "units");
    QTEST(shown(w, "lblWeight"), "units");
    QTEST(shown(w, "lblRateGoalUnits"), "rateUnits");
    QCOMPARE(shown(w, "lblGoalRateCalweekUnits"), QStringLiteral("kcals/week"));
    QCOMPARE(shown(w, "lblGoalRateCalDaysUnits"), QStringLiteral("kcals/day"));
    QTEST(w->plan().minWeight(), "minimum");
    QTEST(shown(w, "lblGoalRate"), "rate");
    QTEST(shown(w, "lblGoalRateCalWeek"), "week");
    QTEST(shown(w, "lblGoalRateCalDays"), "day");
    QTEST(w->position(PlanSlider::Rate), "ratePosition");
    QTEST(w->position(PlanSlider::Weight), "weightPosition");
    QCOMPARE(w->position(PlanSlider::Date), 167.0f);  // from the start + 15 days to the goal
    QTEST(shown(w, "lblResult"), "sentence");
    QCOMPARE(shown(w, "lblGoalDate"), QStringLiteral("7/1/2024"));
    QCOMPARE(shown(w, "lblStartDate"), QStringLiteral("Starting date 1/1/2024"));
    QVERIFY(w->optStartingWeight->isChecked() && w->optDietStartDate->isChecked() && w->optRateLoss->isChecked());
    QVERIFY(w->txtWeight->isReadOnly());
    QVERIFY(!w->DTPDietStartDate->isEnabled());
    QVERIFY(w->Frame1->isEnabled());
}

// With the start (140) below the goal (150), Starting weight stays selected but the slider frame
// is disabled.
void TestPlanWindow::startNotAboveGoalDisablesTheSliders()
{
    loadDiet(QStringLiteral("P"), 140, 150);
    auto* w = openPlanner();
    QVERIFY(w->optStartingWeight->isChecked());
    QVERIFY(!w->Frame1->isEnabled());
    QCOMPARE(w->position(PlanSlider::Weight), 2970.0f);  // a goal above the start: at the right end, not off it
}

// Weights go on consecutive days from 2 February, and the latest non-zero one counts: 180 then 0
// gives 180, and 30 lb over 26 weeks is 1.15. An empty or all-zero journal, or a latest weight
// equal to the goal, shows a message and falls back to Other with the box editable.
void TestPlanWindow::currentStartWeight_data()
{
    QTest::addColumn<QList<double>>("weights");  // body-journal weights on 2 and 3 February
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("other");
    QTest::addColumn<QString>("rate");
    QTest::newRow("no weight") << QList<double>{} << " There is no current weight in the system please use other."
                               << "200" << true << "1.92";
    QTest::newRow("only zero weights") << QList<double>{0, 0}
                                       << " There is no current weight in the system please use other."
                                       << "200" << true << "1.92";
    QTest::newRow("equal to the goal") << QList<double>{170, 150}
                                       << " Your current weight is less than your target weight, please use other."
                                       << "160" << true << "0.38";
    QTest::newRow("latest non-zero weight") << QList<double>{180, 0} << ""
                                            << "180" << false << "1.15";
}

void TestPlanWindow::currentStartWeight()
{
    QFETCH(QList<double>, weights);
    // Row i is dated 2024-02-0(i+2), so this single-digit day format holds at most eight weights.
    for (int i = 0; i < weights.size(); ++i) bodyWeight(QStringLiteral("2024-02-0%1").arg(i + 2), weights[i]);
    auto* w = openPlanner();
    QFETCH(QString, message);
    QString text;
    // An answer is armed only when a message is expected. Otherwise `text` stays empty, and
    // comparing it with "" proves no dialog was shown.
    if (!message.isEmpty()) answerMessage(true, &text);
    w->optCurrentWeight->click();
    QCOMPARE(text, message);
    QTEST(w->txtWeight->text(), "box");
    QFETCH(bool, other);
    QCOMPARE(w->optOtherWeight->isChecked(), other);
    // Other leaves the box editable, while a usable current weight keeps it read-only.
    QCOMPARE(w->txtWeight->isReadOnly(), !other);
    QTEST(shown(w, "lblGoalRate"), "rate");
    // The start label is rebuilt from whatever the box ends up holding, the fallback value
    // included.
    QCOMPARE(shown(w, "lblStartWeight"), QStringLiteral("Starting weight ") + w->txtWeight->text() + " lbs.");
}

// Values not above the goal, zero included, are cleared to 0 after the "less than your target"
// message. Negative and non-numeric input keeps the typed text and gets its own message. In every
// row focus returns to the box and the sliders stay disabled.
void TestPlanWindow::startWeightCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("box");
    QTest::newRow("zero") << "0"
                          << " Your starting weight is less than your target weight, please use other."
                          << "0";
    QTest::newRow("at the goal") << "150"
                                 << " Your starting weight is less than your target weight, please use other."
                                 << "0";
    QTest::newRow("negative") << "-5"
                              << "Entry must be positive."
                              << "-5";
    QTest::newRow("not a number") << "abc"
                                  << "Entry must be numeric."
                                  << "abc";
}

void TestPlanWindow::startWeightCheck()
{
    auto* w = openPlanner();
    w->optOtherWeight->click();
    QFETCH(QString, typed);
    type(w, QStringLiteral("txtWeight"), typed);
    QString text;
    answerMessage(true, &text);
    // Leaving the box by Tab runs its check. The answer armed just before captures the message
    // text.
    QTest::keyClick(w->txtWeight, Qt::Key_Tab);
    QTEST(text, "message");
    QTEST(w->txtWeight->text(), "box");
    QVERIFY(w->txtWeight->hasFocus());
    QVERIFY(!w->Frame1->isEnabled());

    // A good weight passes, recomputes and enables the sliders; a click on the background checks again.
    type(w, QStringLiteral("txtWeight"), QStringLiteral("190"));
    // 190 is above the goal: 40 lb over 26 weeks is 1.538, shown 1.54, and the sliders are enabled
    // again.
    QTest::keyClick(w->txtWeight, Qt::Key_Tab);
    QVERIFY(w->Frame1->isEnabled());
    QCOMPARE(shown(w, "lblStartWeight"), QStringLiteral("Starting weight 190 lbs."));
    QCOMPARE(shown(w, "lblGoalRate"), QStringLiteral("1.54"));
    // setText changes the box without any key press. The check therefore only runs when the click
    // on the Picture11 background at (660, 200) takes focus away.
    w->txtWeight->setText(QStringLiteral("x"));
    answerMessage(true, &text);
    QTest::mouseClick(w->Picture11, Qt::LeftButton, {}, QPoint(660, 200));
    QCOMPARE(text, QStringLiteral("Entry must be numeric."));
    QVERIFY(w->txtWeight->hasFocus());
}

// Switching back to Starting weight refills the box and the start label with 200. The rate (still
// 1.54 from 190) and the result sentence stay as they were, which shows the option change does not
// recompute.
void TestPlanWindow::startingOptionKeepsThePlan()
{
    auto* w = openPlanner();
    w->optOtherWeight->click();
    type(w, QStringLiteral("txtWeight"), QStringLiteral("190"));
    QTest::keyClick(w->txtWeight, Qt::Key_Tab);
    const QString sentence = shown(w, "lblResult");
    w->optStartingWeight->click();
    QCOMPARE(w->txtWeight->text(), QStringLiteral("200"));
    QCOMPARE(shown(w, "lblStartWeight"), QStringLiteral("Starting weight 200 lbs."));
    QCOMPARE(shown(w, "lblGoalRate"), QStringLiteral("1.54"));
    QCOMPARE(shown(w, "lblResult"), sentence);
}

// A start on 1 August lies past the 1 July goal, so the shared goal moves to 30 days after the new
// start. 50 lb in 30 days would be 11.67 lb a week, so the rate shows its 3.00 cap and the rate
// warning follows.
void TestPlanWindow::startDatePastGoalMovesTheSharedGoal()
{
    auto* w = openPlanner();
    w->optOtherDate->click();
    QString text;
    // Two answers are armed in order: the first receives the goal-moved notice, the second the
    // rate warning of the recompute.
    answerMessage(true, &text);
    answerMessage(true);  // the rate warning of the recompute that follows
    w->DTPDietStartDate->setDate(QDate(2024, 8, 1));
    QCOMPARE(text, QStringLiteral("Goal date has been changed to reflect new start date."));
    QCOMPARE(G().gGoalDate, QDate(2024, 8, 31));
    QCOMPARE(shown(w, "lblGoalDate"), d(QDate(2024, 8, 31)));
    QCOMPARE(shown(w, "lblStartDate"), QStringLiteral("Starting Date 8/1/2024"));
    QCOMPARE(shown(w, "lblGoalRate"), QStringLiteral("3.00"));  // 50 lb in 30 days, clamped

    // The move happens every time, the message once per run, even across a reopening.
    w->close();
    QCoreApplication::processEvents();
    // On the reopened window only the rate warning appears, so `text` captures that warning while
    // the goal still moves to 31 October. The database keeps kGoal because nothing was saved.
    w = openPlanner();
    w->optOtherDate->click();
    answerMessage(true, &text);
    w->DTPDietStartDate->setDate(QDate(2024, 10, 1));
    QVERIFY(text.startsWith(QStringLiteral("It is not recommended")));
    QCOMPARE(G().gGoalDate, QDate(2024, 10, 31));
    QCOMPARE(Dates::fromValue(dietValue("Goal_Date")), kGoal);  // nothing saved
}

// "Today" takes the fixed clock date as the start. 5 March to 1 July is 118 days, so 50 / (118 /
// 7) = 2.966, shown 2.97, which is over 2 lb a week and warns. The date thumb sits at 118 - 15 =
// 103.
void TestPlanWindow::todayCountsTheRateFromToday()
{
    auto* w = openPlanner();
    answerMessage(true);  // the rate is above 2 lb a week
    w->optToday->click();
    // Expecting 3/5 rather than 5/3 shows day and month are not swapped.
    QCOMPARE(w->DTPDietStartDate->date(), QDate(2024, 3, 5));  // day and month in their places
    QCOMPARE(shown(w, "lblStartDate"), QStringLiteral("Starting Date 3/5/2024"));
    // 50 lb over the 118 days from today to the goal.
    QCOMPARE(shown(w, "lblGoalRate"), QStringLiteral("2.97"));
    QCOMPARE(w->position(PlanSlider::Date), 103.0f);  // from today + 15 days
    QVERIFY(!w->DTPDietStartDate->isEnabled());
}

// A start ten days before the goal is pulled back to 14 days before it, and the picker keeps
// focus. Leaving it again at exactly 14 days is allowed.
void TestPlanWindow::twoWeekCheck()
{
    auto* w = openPlanner();
    w->optOtherDate->click();
    w->DTPDietStartDate->setFocus();
    // Arms an answer without capturing text, only to dismiss the rate warning.
    answerMessage();  // the rate warning of the recompute
    w->DTPDietStartDate->setDate(kGoal.addDays(-10));
    QString text;
    answerMessage(true, &text);
    // The length check runs when focus leaves the picker, so focus is moved with setFocus rather
    // than Tab.
    w->cmdCancel->setFocus();  // leaving the picker (Tab only moves between its day, month and year)
    QCOMPARE(text, QStringLiteral("Diet must be at least two weeks long!"));
    QCOMPARE(w->DTPDietStartDate->date(), kGoal.addDays(-14));
    QVERIFY(w->DTPDietStartDate->hasFocus());
    // Exactly two weeks passes.
    w->cmdCancel->setFocus();
    QVERIFY(w->cmdCancel->hasFocus());
}

// `mode` and `slider` are enum values cast to int. `drag` chooses a 10-pixel drag (150 twips) or
// one right arrow. `moved` is the thumb's shift in twips, and `computed` is the mode's output
// label after the gesture. The rate thumb moves 10 twips per 0.01 lb a week, and the daily cut is
// 500 kcal per lb a week (960 / 1.92).
void TestPlanWindow::everySliderInEveryMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("slider");
    QTest::addColumn<bool>("drag");  // else one right arrow
    QTest::addColumn<float>("moved");
    QTest::addColumn<QString>("computedLabel");
    QTest::addColumn<QString>("computed");
    QTest::addColumn<bool>("warns");
    const int rate = int(PlanMode::RateLoss), date = int(PlanMode::GoalDate), weight = int(PlanMode::GoalWeight);
    const int W = int(PlanSlider::Weight), D = int(PlanSlider::Date), R = int(PlanSlider::Rate);
    // From the loaded plan: 200 -> 150 lb, 1/1 -> 7/1/2024, 1.92 lb a week; thumbs at 1862, 167, 1864.
    // The computed quantity's thumb does not follow the user, but its release recomputes and places it.
    QTest::newRow("rate mode, weight key") << rate << W << false << 5.0f << "lblGoalRate"
                                           << "1.91" << false;
    // The date thumb at 317 means 332 days, and 50 / (332 / 7) = 1.054, shown 1.05.
    QTest::newRow("rate mode, weight drag") << rate << W << true << 150.0f << "lblGoalRate"
                                            << "1.66" << false;
    QTest::newRow("rate mode, date key") << rate << D << false << 1.0f << "lblGoalRate"
                                         << "1.91" << false;
    QTest::newRow("rate mode, date drag") << rate << D << true << 150.0f << "lblGoalRate"
                                          << "1.05" << false;
    // The computed thumb ignores both arrows and drags, so rate mode's own slider moves 0 and the
    // rate stays 1.92.
    QTest::newRow("rate mode, rate key") << rate << R << false << 0.0f << "lblGoalRate"
                                         << "1.92" << false;
    QTest::newRow("rate mode, rate drag") << rate << R << true << 0.0f << "lblGoalRate"
                                          << "1.92" << false;
    // 150.25 lb leaves 49.75 lb, and 49.75 / 1.92 × 7 = 181.4 days. That gives 181, plus 15, so
    // the goal is 196 days after the start: 7/15.
    QTest::newRow("date mode, weight key") << date << W << false << 5.0f << "lblGoalDate"
                                           << "7/15/2024" << false;
    QTest::newRow("date mode, weight drag") << date << W << true << 150.0f << "lblGoalDate"
                                            << "6/21/2024" << false;
    // An arrow on the computed date thumb changes nothing, not even the label.
    QTest::newRow("date mode, date key") << date << D << false << 0.0f << "lblGoalDate"
                                         << "7/1/2024" << false;
    // The release re-places the computed date thumb from 50 / 1.92 × 7 = 182 days, so it ends 15
    // twips right of 167 and the label reads 182 + 15 days after the start, 7/16.
    QTest::newRow("date mode, date drag") << date << D << true << 15.0f << "lblGoalDate"
                                          << "7/16/2024" << false;
    // One rate step is 1.93. 50 / 1.93 × 7 = 181 days, plus 15, gives 7/15, as in
    // rateArrowInDateMode.
    QTest::newRow("date mode, rate key") << date << R << false << 10.0f << "lblGoalDate"
                                         << "7/15/2024" << false;
    // 150 twips lift the rate to 2.07, over 2 lb a week, hence the warning. 50 / 2.07 × 7 = 169
    // days, plus 15, is 184 days after the start: 7/3.
    QTest::newRow("date mode, rate drag") << date << R << true << 150.0f << "lblGoalDate"
                                          << "7/3/2024" << true;
    QTest::newRow("weight mode, weight key") << weight << W << false << 0.0f << "lblGoalWeight"
                                             << "150" << false;
    // The drag itself is ignored. The release recomputes 200 - 1.92 × 182 / 7 = 150.08 and places
    // the thumb 2 twips right.
    QTest::newRow("weight mode, weight drag") << weight << W << true << 2.0f << "lblGoalWeight"
                                              << "150.08" << false;
    // One more day makes 183 days: 200 - 1.92 × 183 / 7 = 149.81.
    QTest::newRow("weight mode, date key") << weight << D << false << 1.0f << "lblGoalWeight"
                                           << "149.81" << false;
    // 332 days: 200 - 1.92 × 332 / 7 = 108.94, the same trace as dragDateInWeightMode.
    QTest::newRow("weight mode, date drag") << weight << D << true << 150.0f << "lblGoalWeight"
                                            << "108.94" << false;
    // 200 - 1.93 × 182 / 7 = 149.82.
    QTest::newRow("weight mode, rate key") << weight << R << false << 10.0f << "lblGoalWeight"
                                           << "149.82" << false;
    // At 2.07 a week, 200 - 2.07 × 182 / 7 = 146.18, and the rate over 2 warns.
    QTest::newRow("weight mode, rate drag") << weight << R << true << 150.0f << "lblGoalWeight"
                                            << "146.18" << true;
}

void TestPlanWindow::everySliderInEveryMode()
{
    QFETCH(int, mode);
    QFETCH(int, slider);
    QFETCH(bool, drag);
    auto* w = openPlanner();
    // The array is indexed by the PlanMode value, so its order must match those values.
    QRadioButton* modes[] = {w->optGoalWeight, w->optGoalDate, w->optRateLoss};
    modes[mode]->click();
    const PlanSlider which = PlanSlider(slider);
    const float before = w->position(which);
    QFETCH(bool, warns);
    // Rows whose result exceeds 2 lb a week arm one answer before the gesture, because the warning
    // appears during it.
    if (warns) answerMessage(true);
    if (drag) {
        auto* thumb = w->slider(which)->thumb();
        // The button is pressed at x 5 and moved to 15 while held, a 10-pixel drag, then released.
        mouse(thumb, QEvent::MouseButtonPress, 5, Qt::LeftButton, Qt::LeftButton);
        mouse(thumb, QEvent::MouseMove, 15, Qt::NoButton, Qt::LeftButton);
        mouse(thumb, QEvent::MouseButtonRelease, 5, Qt::LeftButton, Qt::NoButton);
    } else {
        key(w, which, Qt::Key_Right);
    }
    QTEST(w->position(which) - before, "moved");
    QFETCH(QString, computedLabel);
    QTEST(shown(w, computedLabel.toLatin1().constData()), "computed");
}

// The hover comes before the click, as it does for a user, and the window found through the
// registry must show the loaded plan's rate.
void TestPlanWindow::menuOpensThePlanner()
{
    frmMenu* menu = WindowRegistry::show<frmMenu>();
    hover(menu, QStringLiteral("lblCalculators"));
    click(menu, QStringLiteral("cmdWeightLossPlan"));
    auto* w = WindowRegistry::existing<frmPlanWeightLoss>();
    QVERIFY(w && w->isVisible());
    QCOMPARE(shown(w, "lblGoalRate"), QStringLiteral("1.92"));
}

// One weight step is 5 twips and 0.25 lb. 49.75 lb over 26 weeks is 1.913, shown 1.91, and the
// daily cut follows the shown rate: 1.91 × 500 = 955.
void TestPlanWindow::arrowStepsInRateMode()
{
    auto* w = openPlanner();
    // Weight thumb placed at 1862 for 150: one step right reads 150.25 and the rate follows.
    key(w, PlanSlider::Weight, Qt::Key_Right);
    QCOMPARE(w->position(PlanSlider::Weight), 1867.0f);
    QCOMPARE(shown(w, "lblGoalWeight"), QStringLiteral("150.25"));
    QCOMPARE(shown(w, "lblGoalRate"), QStringLiteral("1.91"));
    // The rate thumb follows the recomputed rate, 10 twips below 1864 for 0.01 less.
    QCOMPARE(w->position(PlanSlider::Rate), 1854.0f);
    QCOMPARE(shown(w, "lblResult"),
             QStringLiteral("In order to reach your goal weight of 150.25 lbs., by 7/1/2024 you "
                            "must lose 1.91 lbs./week or cut out 955 kcals/day from your diet."));
    key(w, PlanSlider::Weight, Qt::Key_Left);
    QCOMPARE(shown(w, "lblGoalWeight"), QStringLiteral("150"));

    // The date thumb steps one day.
    key(w, PlanSlider::Date, Qt::Key_Right);
    QCOMPARE(shown(w, "lblGoalDate"), QStringLiteral("7/2/2024"));
    QCOMPARE(shown(w, "lblResult"), QStringLiteral("To end your diet by 7/2/2024 at a weight of 150 lbs. you must lose "
                                                   "1.91 lbs./week or cut out 955 kcals/day from your diet."));

    // The rate thumb is the computed one: its arrows move nothing.
    const float rateAt = w->position(PlanSlider::Rate);
    key(w, PlanSlider::Rate, Qt::Key_Right);
    QCOMPARE(w->position(PlanSlider::Rate), rateAt);
}

// In date mode the date thumb is the computed one. A 35-pixel drag leaves it in place, but the
// release still recomputes: 50 / 1.92 × 7 = 182.3 days, so the thumb goes to 182.
void TestPlanWindow::lockedSliderStillRecomputesOnRelease()
{
    auto* w = openPlanner();
    w->optGoalDate->click();
    auto* thumb = w->slider(PlanSlider::Date)->thumb();
    const float at = w->position(PlanSlider::Date);
    mouse(thumb, QEvent::MouseButtonPress, 5, Qt::LeftButton, Qt::LeftButton);
    mouse(thumb, QEvent::MouseMove, 40, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(w->position(PlanSlider::Date), at);  // does not follow
    mouse(thumb, QEvent::MouseButtonRelease, 40, Qt::LeftButton, Qt::NoButton);
    // Release recomputes the goal date from weight and rate: 50 lb at 1.92 a week is 182 days, + 15.
    QCOMPARE(shown(w, "lblGoalDate"), d(kStart.addDays(182 + 15)));
    QCOMPARE(w->position(PlanSlider::Date), 182.0f);
    QVERIFY(
        shown(w, "lblResult").startsWith(QStringLiteral("In order to reach")));  // "D" names the computed date: kept
}

void TestPlanWindow::rateArrowInDateMode()
{
    auto* w = openPlanner();
    w->optGoalDate->click();
    // The new rate gives a daily cut of 1.93 × 500 = 965.
    key(w, PlanSlider::Rate, Qt::Key_Right);  // 1864 -> 1874
    QCOMPARE(shown(w, "lblGoalRate"), QStringLiteral("1.93"));
    // 50 lb at 1.93 a week: 181 days, + 15.
    QCOMPARE(shown(w, "lblGoalDate"), QStringLiteral("7/15/2024"));
    QCOMPARE(w->position(PlanSlider::Date), 181.0f);
    QCOMPARE(shown(w, "lblResult"),
             QStringLiteral("You will need to loose 1.93 lbs./week or cut out 965 kcals/day from "
                            "your diet to reach your goal weight of 150 lbs. by 7/15/2024"));
}

void TestPlanWindow::dragDateInWeightMode()
{
    auto* w = openPlanner();
    w->optGoalWeight->click();
    auto* thumb = w->slider(PlanSlider::Date)->thumb();
    // The thumb (at 167 twips, drawn from pixel 11) is held 73 twips from its left edge and dragged 10 pixels.
    mouse(thumb, QEvent::MouseButtonPress, 5, Qt::LeftButton, Qt::LeftButton);
    // The anchor records where within the thumb it was grabbed, so the live position follows the
    // pointer minus that offset.
    QCOMPARE(w->slider(PlanSlider::Date)->anchor(), 73);
    mouse(thumb, QEvent::MouseMove, 15, Qt::NoButton, Qt::LeftButton);
    // 10 pixels become 150 twips: 167 + 150 = 317. The date label reads 317 + 15 = 332 days after
    // the start, 28 November.
    QCOMPARE(w->position(PlanSlider::Date), 317.0f);
    QCOMPARE(shown(w, "lblGoalDate"), QStringLiteral("11/28/2024"));
    QCOMPARE(shown(w, "lblGoalWeight"), QStringLiteral("150"));  // live: only the slider's own label
    mouse(thumb, QEvent::MouseButtonRelease, 5, Qt::LeftButton, Qt::NoButton);
    // 200 - 1.92 x 332 / 7
    QCOMPARE(shown(w, "lblGoalWeight"), QStringLiteral("108.94"));
    QCOMPARE(w->position(PlanSlider::Weight), 952.0f);
    QCOMPARE(shown(w, "lblResult"), QStringLiteral("To end your diet by 11/28/2024 loosing 1.92 lbs./week or cutting "
                                                   "out 960 you will reach a weight of 108.94 lbs."));
    // The weight thumb is computed here: a rail press does not move it.
    mouse(w->slider(PlanSlider::Weight), QEvent::MouseButtonPress, 200, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(w->position(PlanSlider::Weight), 952.0f);
    mouse(w->slider(PlanSlider::Weight), QEvent::MouseButtonRelease, 200, Qt::LeftButton, Qt::NoButton);
}

void TestPlanWindow::minimumWeightReached()
{
    auto* w = openPlanner();
    w->optGoalWeight->click();
    auto* rail = w->slider(PlanSlider::Date);
    mouse(rail, QEvent::MouseButtonPress, 213, Qt::LeftButton, Qt::LeftButton);  // far right: 3195 - 128 > travel
    QCOMPARE(w->position(PlanSlider::Date), 2969.0f);
    QString text;
    answerMessage(true, &text);
    mouse(rail, QEvent::MouseButtonRelease, 213, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(text, QStringLiteral("The minimum weight of 66 lbs. has been reached!"));
    QCOMPARE(shown(w, "lblGoalWeight"), QStringLiteral("66"));
    QCOMPARE(shown(w, "lblGoalRate"), QStringLiteral("0.50"));
    QCOMPARE(shown(w, "lblGoalRateCalDays"), QStringLiteral("250"));
    QCOMPARE(shown(w, "lblGoalDate"), d(kStart.addDays(15 + 1876)));
    QCOMPARE(w->position(PlanSlider::Date), 1876.0f);
    QCOMPARE(w->position(PlanSlider::Weight), 0.0f);
}

// A right arrow from the far right end first snaps back to 2969 and then steps 5. At 2974 it reads
// 199.75, a goal only 0.25 lb under the 200 start, and the rate shows 0.10.
void TestPlanWindow::weightBoundsAndSnap()
{
    auto* w = openPlanner();
    auto* rail = w->slider(PlanSlider::Weight);
    mouse(rail, QEvent::MouseButtonPress, 213, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(w->position(PlanSlider::Weight), 2969.0f);
    mouse(rail, QEvent::MouseButtonRelease, 213, Qt::LeftButton, Qt::NoButton);
    key(w, PlanSlider::Weight, Qt::Key_Right);
    QCOMPARE(w->position(PlanSlider::Weight), 2974.0f);
    QCOMPARE(shown(w, "lblGoalWeight"), QStringLiteral("199.75"));
    QCOMPARE(shown(w, "lblGoalRate"), QStringLiteral("0.10"));
    key(w, PlanSlider::Weight, Qt::Key_Left);  // snaps back to 2969 first
    QCOMPARE(w->position(PlanSlider::Weight), 2964.0f);

    // Dragged off the left end the thumb reads the minimum; the next press puts it back on the rail.
    auto* thumb = rail->thumb();
    mouse(thumb, QEvent::MouseButtonPress, 5, Qt::LeftButton, Qt::LeftButton);
    // x -400 drags 405 pixels left, pushing the thumb below zero. Its label is held at the 66 lb
    // minimum.
    mouse(thumb, QEvent::MouseMove, -400, Qt::NoButton, Qt::LeftButton);
    QVERIFY(w->position(PlanSlider::Weight) < 0);
    QCOMPARE(shown(w, "lblGoalWeight"), QStringLiteral("66"));
    // 134 lb over 26 weeks is 5.15 lb a week, over the 2 lb warning line.
    answerMessage(true);  // 134 lb in 182 days: the rate warning
    mouse(thumb, QEvent::MouseButtonRelease, 5, Qt::LeftButton, Qt::NoButton);
    // After the release the thumb sits back on the rail at 1, and no error report was logged.
    QCOMPARE(w->position(PlanSlider::Weight), 1.0f);
    QVERIFY(fixture.takeErrorReports().isEmpty());
}

// A rail press at pixel 100 moves the date thumb to 1372, which means 1387 days. A release with
// the right button still recomputes the rate, 50 / (1387 / 7) = 0.252, shown 0.25, but leaves the
// result sentence untouched.
void TestPlanWindow::railReleaseRecomputesWithoutSentence()
{
    auto* w = openPlanner();
    mouse(w->slider(PlanSlider::Date), QEvent::MouseButtonPress, 100, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(w->position(PlanSlider::Date), 1372.0f);  // 1500 - 128
    const QString sentence = shown(w, "lblResult");
    mouse(w->slider(PlanSlider::Date), QEvent::MouseButtonRelease, 100, Qt::RightButton, Qt::NoButton);
    // 50 lb over 1387 days from the start
    QCOMPARE(shown(w, "lblGoalRate"), QStringLiteral("0.25"));
    QCOMPARE(shown(w, "lblResult"), sentence);
}

// The plan is saved from a typed start of 190.3 in date mode, after one rate step. The rate and
// goal date are read back from the labels so the stored values can be checked against exactly what
// was shown.
void TestPlanWindow::saveGoal()
{
    auto* w = openPlanner();
    w->optOtherWeight->click();
    type(w, QStringLiteral("txtWeight"), QStringLiteral("190.3"));
    QTest::keyClick(w->txtWeight, Qt::Key_Tab);
    w->optGoalDate->click();
    key(w, PlanSlider::Rate, Qt::Key_Right);
    const QString rate = shown(w, "lblGoalRate");
    const QDate goalDate = PlanText::date(shown(w, "lblGoalDate"));
    click(w, QStringLiteral("cmdUpdate"));

    // The stored goal date must equal the parsed label date written in the database's date text
    // form.
    QCOMPARE(dietValue("Goal_Date").toString(), Dates::toText(goalDate));
    QCOMPARE(dietValue("Starting_Date").toString(), QStringLiteral("2024-01-01"));
    QCOMPARE(dietValue("Goal_Weight").toDouble(), 150.0);
    // The file holds the singles as the window showed them, not widened (190.300003051758).
    QCOMPARE(dietValue("CAST(Starting_Weight AS TEXT)").toString(), QStringLiteral("190.3"));
    // Weight_Loss is stored as the single-precision value of the shown rate. Comparing its text
    // with QString::number of that single checks that no widening digits were stored.
    QCOMPARE(dietValue("CAST(Weight_Loss AS TEXT)").toString(), QString::number(PlanText::number(rate)));
    QCOMPARE(float(dietValue("Weight_Loss").toDouble()), float(PlanText::number(rate)));
    const GlobalVariables& g = G();
    QCOMPARE(g.gGoalDate, goalDate);
    QCOMPARE(g.gStartingWeight, 190.3f);
    QCOMPARE(g.gWeightLoss, float(PlanText::number(rate)));
    // The daily target follows the saved goal.
    qint16 expected = 0;
    bool ok = false;
    // The expected daily target is computed with the same routine against the shared state just
    // saved, and the call must return an empty string. The marker 1 must be gone.
    QVERIFY(GetDietCalories(expected, 1.325f, ok).isEmpty());
    QCOMPARE(g.gDietCalories, expected);
    QVERIFY(g.gDietCalories != 1);

    // Reopened, the window starts from the saved goal.
    w->close();
    QCoreApplication::processEvents();
    // A fresh window reads the saved start and goal date back from the stored plan.
    w = openPlanner();
    QCOMPARE(w->txtWeight->text(), QStringLiteral("190.3"));
    QCOMPARE(shown(w, "lblGoalDate"), d(goalDate));
}

// A goal-date label that cannot be read as a date (month 13) makes Save fail with exactly one
// error report naming cmdUpdate_Click. The database row, the shared goal and the marker daily
// target keep their loaded values.
void TestPlanWindow::saveRefusesUnparsedValues()
{
    auto* w = openPlanner();
    w->lblGoalDate->setText(QStringLiteral("13/45/2024"));
    click(w, QStringLiteral("cmdUpdate"));
    const QStringList reports = fixture.takeErrorReports();
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports[0].contains(QStringLiteral("in procedure cmdUpdate_Click of Form frmPlanWeightLoss")),
             qPrintable(reports[0]));
    QCOMPARE(dietValue("Goal_Date").toString(), QStringLiteral("2024-07-01"));
    QCOMPARE(G().gGoalWeight, 150.0f);
    QCOMPARE(G().gGoalDate, kGoal);
    QCOMPARE(G().gDietCalories, qint16(1));
}

// Each bad start is tried along four routes to Save. 40000, 3.4e38 and 661 are refused as too
// large, -0 and 1e-30 as not above the goal, and -5 as negative.
void TestPlanWindow::saveRefusesAStartNoDietHolds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("route");  // how Save is reached
    QTest::addColumn<QString>("message");
    const QString tooLarge = QStringLiteral("Entry is too large.");
    const QString notAbove = QStringLiteral(" Your starting weight is less than your target weight, please use other.");
    // "left": the weight stands in the box while the focus is elsewhere (its check never ran).
    for (const char* route : {"click", "tab, then click", "Alt+S", "left"}) {
        QTest::addRow("40000, %s", route) << "40000" << QString::fromLatin1(route) << tooLarge;
        QTest::addRow("3.4e38, %s", route) << "3.4e38" << QString::fromLatin1(route) << tooLarge;
        QTest::addRow("661 lb, %s", route) << "661" << QString::fromLatin1(route) << tooLarge;
        QTest::addRow("-0, %s", route) << "-0" << QString::fromLatin1(route) << notAbove;
        QTest::addRow("1e-30, %s", route) << "1e-30" << QString::fromLatin1(route) << notAbove;
        QTest::addRow("-5, %s", route) << "-5" << QString::fromLatin1(route) << "Entry must be positive.";
    }
}

void TestPlanWindow::saveRefusesAStartNoDietHolds()
{
    QFETCH(QString, typed);
    QFETCH(QString, route);
    QFETCH(QString, message);
    auto* w = openPlanner();
    w->optOtherWeight->click();
    // "left" fills the box without typing and while focus is elsewhere, so the box's own check has
    // not run when Save is pressed.
    if (route == QLatin1String("left")) {
        w->optOtherWeight->setFocus();
        w->txtWeight->setText(typed);
    } else {
        type(w, QStringLiteral("txtWeight"), typed);
    }
    QStringList said;
    // answer() arms one reply that records the dialog's lblText and presses cmdOK. It is armed
    // once for Save, and once more on the Tab route, where the box's own check shows the message
    // first.
    auto answer = [&said] {
        answerNext([&said](QDialog* dialog) {
            said << find<QLabel>(dialog, QStringLiteral("lblText"))->text();
            click(dialog, QStringLiteral("cmdOK"));
        });
    };
    answer();
    if (route == QLatin1String("tab, then click")) {
        // Tab runs the box's check, which shows the message and keeps focus in the box. The later
        // Save therefore shows it a second time.
        QTest::keyClick(w->txtWeight, Qt::Key_Tab);
        QVERIFY(w->txtWeight->hasFocus());
        answer();
    }
    if (route == QLatin1String("Alt+S"))
        QTest::keyClick(w->txtWeight, Qt::Key_S, Qt::AltModifier);
    else
        click(w, QStringLiteral("cmdUpdate"));
    // QTRY_COMPARE keeps processing events until the expected number of messages has been
    // recorded, or it times out.
    QTRY_COMPARE(said.size(), route == QLatin1String("tab, then click") ? 2 : 1);
    for (const QString& text : said) QCOMPARE(text, message);
    // After a refusal, focus is back in the weight box and the sliders stay disabled.
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->txtWeight));
    QVERIFY(!w->Frame1->isEnabled());
    // Nothing reached the diet or the shared state.
    QCOMPARE(dietValue("Starting_Weight").toDouble(), 200.0);
    QCOMPARE(dietValue("Goal_Date").toString(), QStringLiteral("2024-07-01"));
    QCOMPARE(G().gStartingWeight, 200.0f);
    QCOMPARE(G().gDietCalories, qint16(1));
}

// The 40000 start comes through loadDiet, so opening with Starting weight selected puts it in the
// box without checking it. The opening recompute only warns about the rate, and the box's check
// first runs on Save.
void TestPlanWindow::saveRefusesAGivenStartNoDietHolds()
{
    // A profile stored with such a start before: "Starting" gives it to the box, unchecked until Save.
    loadDiet(QStringLiteral("P"), 40000);
    QString text;
    answerMessage(true, &text);
    auto* w = openPlanner();
    QCOMPARE(text, QStringLiteral("It is not recommended to loose more than 2 lbs./week."));
    QVERIFY(w->optStartingWeight->isChecked());
    answerMessage(true, &text);
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(text, QStringLiteral("Entry is too large."));
    QCOMPARE(dietValue("Goal_Date").toString(), QStringLiteral("2024-07-01"));
    QCOMPARE(G().gDietCalories, qint16(1));
}

void TestPlanWindow::showMePicksByTheRandomSource()
{
    auto* w = openPlanner();
    // The candidates are the portions within 10% of the 960 kcal daily cut, 864 to 1056. The test
    // needs more than two so that the first and last picks differ from a middle one.
    const QList<PlanStore::Portion> portions = PlanStore::portionsBetween(960 * 0.9, 960 * 1.1);
    QVERIFY(portions.size() > 2);
    auto sentence = [](const PlanStore::Portion& p) {
        return QStringLiteral(" This is the equivalent of passing up on one ") + p.measure + QStringLiteral(" or ") +
               Numbers::singleText(p.grams) + QStringLiteral(" grams  of ") + p.food.toLower() +
               QStringLiteral(" each day.");
    };
    // Each pass scripts one random fraction and arms one answer. A fraction of 0 must pick the
    // first portion and 0.999999 the last, showing the fraction is spread along the list.
    for (const auto& [r, index] : QList<QPair<double, int>>{{0.0, 0}, {0.999999, int(portions.size()) - 1}}) {
        Random::script({r});
        QString text;
        answerMessage(true, &text);
        click(w, QStringLiteral("cmdShow"));
        QCOMPARE(text, sentence(portions[index]));
    }
    // Nothing near the cut: nothing is shown.
    w->lblGoalRateCalDays->setText(QStringLiteral("999999"));
    click(w, QStringLiteral("cmdShow"));
    // A decimal comma is read as the user writes it and only ever bound.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    w->lblGoalRateCalDays->setText(QStringLiteral("960,0"));
    Random::script({0.0});
    QString text;
    answerMessage(true, &text);
    click(w, QStringLiteral("cmdShow"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(text.contains(portions[0].food.toLower()));
}

QTEST_MAIN(TestPlanWindow)
#include "tst_planwindow.moc"
