// The caloric consumption calculator driven as a person drives it: opened on a diet, boxes opened
// and typed into, sources chosen, Calculate pressed, messages answered.

#include <QCheckBox>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

#include "CalcTestData.h"
#include "calculators/frmBodyFat.h"
#include "calculators/frmDailyCaloricNeedsHK.h"
#include "calculators/frmIdealWeight.h"
#include "platform/WindowRegistry.h"
#include "shell/frmMenu.h"

using namespace CalcTest;
using TestSupport::click;
using TestSupport::find;

namespace {
frmDailyCaloricNeedsHK* open() { return shown(WindowRegistry::show<frmDailyCaloricNeedsHK>()); }
}  // namespace

// Qt Test calls initTestCase once, then init, each slot (once per row for the slots with a _data
// pair) and cleanup. The one Fixture member is emptied in init and cleaned in cleanup, so each
// test builds its own diet with setDiet and, where needed, addBody.
class TestCaloricNeeds : public QObject {
    Q_OBJECT
    TestSupport::Fixture fixture;

private slots:
    // The C locale fixes the decimal point for the whole run, so expected texts such as "34.58"
    // and typed values such as "185.25" read the same on any machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init()
    {
        fixture.initEmpty();
        // These statics keep their value from one window and test to the next, so they are reset
        // before every test. backgroundClickRechecks reads LastFocused directly.
        frmDailyCaloricNeedsHK::CurrentWeight = 0;
        frmDailyCaloricNeedsHK::LastFocused.clear();
    }
    void cleanup() { fixture.cleanup(); }

    void firstResultAtLoad_data();
    void firstResultAtLoad();
    void panelFromProfile_data();
    void panelFromProfile();
    void activityAndTypedValues();
    void weightSources();
    void noWeightAtAllFallsBackToOther();
    void entryChecks_data();
    void entryChecks();
    void exitNeverChecks();
    void backgroundClickRechecks();
    void untickingOtherRestoresProfile();
    void unreadableBoxStopsTheCalculation();
    void overflowKeepsPreviousResult();
    void typedEntriesGetTheBoxesMessage_data();
    void typedEntriesGetTheBoxesMessage();
    void menuOpensTheCalculators_data();
    void menuOpensTheCalculators();
};

// Each row is a profile at load: system code, sex, height (metres under "M", feet under "P"), age
// in days and starting weight, with the BMR and active figures expected. 12623 days shows as age
// 34.58 in panelFromProfile.
void TestCaloricNeeds::firstResultAtLoad_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<float>("height");
    QTest::addColumn<int>("ageDays");
    QTest::addColumn<float>("weight");
    QTest::addColumn<QString>("bmr");
    QTest::addColumn<QString>("active");
    QTest::newRow("metric man") << "M"
                                << "M" << 1.8f << 12623 << 80.f << "1826"
                                << "2419";
    QTest::newRow("metric woman") << "M"
                                  << "F" << 1.65f << 12623 << 60.f << "1365"
                                  << "1809";
    QTest::newRow("imperial man") << "P"
                                  << "M" << 5.75f << 14600 << 180.f << "1778"
                                  << "2356";
}

// No Calculate is pressed: the window opens with Lightly active and Starting weight selected and
// has already filled lblBMR, lblBMRActive and the result sentence. That sentence puts the active
// figure in both %2 places.
void TestCaloricNeeds::firstResultAtLoad()
{
    QFETCH(QString, system);
    QFETCH(QString, gender);
    QFETCH(float, height);
    QFETCH(int, ageDays);
    QFETCH(float, weight);
    QFETCH(QString, bmr);
    QFETCH(QString, active);
    setDiet(system, gender, height, ageDays, weight);
    frmDailyCaloricNeedsHK* w = open();
    QCOMPARE(w->windowTitle(), QStringLiteral("Caloric consumption calculator: Spring"));
    QVERIFY(selected(w, QStringLiteral("optLightlyActive")));
    QVERIFY(selected(w, QStringLiteral("optStarting")));
    QCOMPARE(text(w, QStringLiteral("lblBMR")), bmr);
    QCOMPARE(text(w, QStringLiteral("lblBMRActive")), active);
    QCOMPARE(text(w, QStringLiteral("lblResult")),
             QStringLiteral(" Your BMR is %1, if you did nothing all day this is what  you would burn. Accounting "
                            "for your activity level you need to consume %2 calories  to mantain your weight. Use %2 "
                            "as an estimate of your  maintenance level. Please note it is not recommended to cut "
                            "more than 1000 calories per day form your diet.")
                 .arg(bmr, active));
    QVERIFY(text(w, QStringLiteral("lblIntro")).contains(QStringLiteral("expenditure.How much")));
}

// Height is split into a whole box and a part box: 1.75 m gives "1" and "75" cm, and 5.75 ft gives
// "5" and 9 in (0.75 × 12). 5.99 ft leaves 11.88 in, shown as "12", and 5.125 ft leaves 1.5 in,
// shown as "2". An empty or lower-case system code is read as imperial, and a sex other than "M"
// leaves Male unselected.
void TestCaloricNeeds::panelFromProfile_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<float>("height");
    QTest::addColumn<QStringList>("shown");  // whole, part, units (weight, whole, part), age
    QTest::addColumn<bool>("male");
    QTest::newRow("metric") << "M"
                            << "M" << 1.75f << QStringList{"1", "75", "kg.", "m", "cm", "34.58"} << true;
    QTest::newRow("imperial") << "P"
                              << "F" << 5.75f << QStringList{"5", "9", "lbs.", "ft", "in", "34.58"} << false;
    QTest::newRow("unknown system and sex")
        << ""
        << "" << 5.99f << QStringList{"5", "12", "lbs.", "ft", "in", "34.58"} << false;
    QTest::newRow("lower-case m is imperial")
        << "m"
        << "m" << 5.125f << QStringList{"5", "2", "lbs.", "ft", "in", "34.58"} << false;
}

void TestCaloricNeeds::panelFromProfile()
{
    QFETCH(QString, system);
    QFETCH(QString, gender);
    QFETCH(float, height);
    QFETCH(QStringList, shown);
    setDiet(system, gender, height, 12623, 70);
    frmDailyCaloricNeedsHK* w = open();
    QCOMPARE(text(w, QStringLiteral("txtHeightWhole")), shown[0]);
    QCOMPARE(text(w, QStringLiteral("txtHeightPart")), shown[1]);
    QCOMPARE(text(w, QStringLiteral("lblWeight")), shown[2]);
    QCOMPARE(text(w, QStringLiteral("lblHeightWhole")), shown[3]);
    QCOMPARE(text(w, QStringLiteral("lblHeightDecimal")), shown[4]);
    QCOMPARE(text(w, QStringLiteral("txtAge")), shown[5]);
    QCOMPARE(text(w, QStringLiteral("txtWeight")), QStringLiteral("70"));
    // All four profile boxes must be locked at load; the box name is the failure text.
    for (const char* box : {"txtHeightWhole", "txtHeightPart", "txtAge", "txtWeight"})
        QVERIFY2(locked(w, QString::fromLatin1(box)), box);
    QTEST(selected(w, QStringLiteral("optMale")), "male");
    // optMale and optFemale must disagree whatever the profile.
    QCOMPARE(selected(w, QStringLiteral("optFemale")), !selected(w, QStringLiteral("optMale")));
}

void TestCaloricNeeds::activityAndTypedValues()
{
    // This is the "metric man" profile, so the load figures are 1826 and 2419.
    setDiet(QStringLiteral("M"), QStringLiteral("M"), 1.8f, 12623, 80);
    frmDailyCaloricNeedsHK* w = open();
    // Changing inputs shows nothing new until Calculate.
    click(w, QStringLiteral("optHeavyExercise"));
    click(w, QStringLiteral("optFemale"));
    QCOMPARE(text(w, QStringLiteral("lblBMRActive")), QStringLiteral("2419"));
    click(w, QStringLiteral("optMale"));
    click(w, QStringLiteral("cmdCalculate"));
    // With optMale restored and Heavy exercise chosen, Calculate gives qRound(1826 × 1.725) =
    // qRound(3149.85) = 3150. Sedentary then gives 1826 × 1.2 = 2191.2, shown as 2191.
    QCOMPARE(text(w, QStringLiteral("lblBMRActive")), QString::number(qRound(1826 * 1.725)));
    click(w, QStringLiteral("optSedentary"));
    click(w, QStringLiteral("cmdCalculate"));
    QCOMPARE(text(w, QStringLiteral("lblBMRActive")), QStringLiteral("2191"));  // 2191.2

    // Typed height and age under "Other": a woman of 1 m 65, 60 kg, 34.58 years.
    click(w, QStringLiteral("chkOtherHeight"));
    click(w, QStringLiteral("chkOtherAge"));
    click(w, QStringLiteral("optOther"));
    QVERIFY(!locked(w, QStringLiteral("txtHeightPart")));
    TestSupport::type(w, QStringLiteral("txtHeightPart"), QStringLiteral("65"));
    TestSupport::type(w, QStringLiteral("txtWeight"), QStringLiteral("60"));
    click(w, QStringLiteral("optFemale"));
    click(w, QStringLiteral("optLightlyActive"));
    click(w, QStringLiteral("cmdCalculate"));
    QCOMPARE(text(w, QStringLiteral("lblBMR")), QStringLiteral("1365"));
    QCOMPARE(text(w, QStringLiteral("lblBMRActive")), QStringLiteral("1809"));
}

void TestCaloricNeeds::weightSources()
{
    // Starting weight is 200, and the addBody rows have first arguments 30, 10, 2 and 1, the last
    // tagged as diet 8. Current shows 185.25, so the row with weight 0 and the other diet's row
    // are passed over. Other keeps the shown weight but unlocks it, and Starting puts back 200 and
    // locks it.
    setDiet(QStringLiteral("P"), QStringLiteral("M"), 5.75f, 14600, 200);
    addBody(30, {{"Weight", 190.5}});
    addBody(10, {{"Weight", 185.25}});
    addBody(2, {{"Weight", 0}, {"Waist", 36}});
    addBody(1, {{"Weight", 170}}, 8);  // another diet
    frmDailyCaloricNeedsHK* w = open();
    click(w, QStringLiteral("optCurrent"));
    QCOMPARE(text(w, QStringLiteral("txtWeight")), QStringLiteral("185.25"));
    QVERIFY(locked(w, QStringLiteral("txtWeight")));
    click(w, QStringLiteral("optOther"));
    QVERIFY(!locked(w, QStringLiteral("txtWeight")));
    QCOMPARE(text(w, QStringLiteral("txtWeight")), QStringLiteral("185.25"));
    click(w, QStringLiteral("optStarting"));
    QCOMPARE(text(w, QStringLiteral("txtWeight")), QStringLiteral("200"));
    QVERIFY(locked(w, QStringLiteral("txtWeight")));

    // The journal is read at load only.
    addBody(0, {{"Weight", 150}});
    click(w, QStringLiteral("optCurrent"));
    QCOMPARE(text(w, QStringLiteral("txtWeight")), QStringLiteral("185.25"));
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = open();
    click(w, QStringLiteral("optCurrent"));
    QCOMPARE(text(w, QStringLiteral("txtWeight")), QStringLiteral("150"));
}

void TestCaloricNeeds::noWeightAtAllFallsBackToOther()
{
    // No stored weight: "Current" is the starting weight.
    setDiet(QStringLiteral("M"), QStringLiteral("M"), 1.8f, 12623, 80);
    frmDailyCaloricNeedsHK* w = open();
    click(w, QStringLiteral("optCurrent"));
    QCOMPARE(text(w, QStringLiteral("txtWeight")), QStringLiteral("80"));
    QVERIFY(locked(w, QStringLiteral("txtWeight")));
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Nor a starting weight: the message, then "Other" with the box open and its text kept.
    G().gStartingWeight = 0;
    w = open();
    QString shown;
    // The answer is armed before the click that raises the message, so the message is answered and
    // its text stored in shown.
    TestSupport::answerMessage(true, &shown);
    click(w, QStringLiteral("optCurrent"));
    QCOMPARE(shown, QStringLiteral(" There is no current weight in the system please use other."));
    QVERIFY(selected(w, QStringLiteral("optOther")));
    QVERIFY(!selected(w, QStringLiteral("optCurrent")));
    QVERIFY(!locked(w, QStringLiteral("txtWeight")));
    QCOMPARE(text(w, QStringLiteral("txtWeight")), QStringLiteral("0"));
}

// Each row types into txtAge under chkOtherAge; an empty message means none is expected. "abc" and
// "" are both refused as non-numeric, "-1" as not positive, and "0" is accepted.
void TestCaloricNeeds::entryChecks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("negative") << "-1"
                              << "Entry must be positive.";
    QTest::newRow("letters") << "abc"
                             << "Entry must be numeric.";
    QTest::newRow("empty") << ""
                           << "Entry must be numeric.";
    QTest::newRow("zero passes") << "0"
                                 << "";
}

void TestCaloricNeeds::entryChecks()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    setDiet(QStringLiteral("M"), QStringLiteral("M"), 1.8f, 12623, 80);
    frmDailyCaloricNeedsHK* w = open();
    click(w, QStringLiteral("chkOtherAge"));
    TestSupport::type(w, QStringLiteral("txtAge"), typed);
    QString shown;
    // The answer is armed only when a message is expected, so shown stays empty for "zero passes"
    // and the QCOMPARE below checks that no message came.
    if (!message.isEmpty()) TestSupport::answerMessage(true, &shown);
    click(w, QStringLiteral("cmdCalculate"));
    QCOMPARE(shown, message);
    // Age 0 raises the BMR from 1826 to 2062. A refused entry keeps 1826, keeps the typed text and
    // puts focus back in txtAge.
    if (message.isEmpty()) {
        QCOMPARE(text(w, QStringLiteral("lblBMR")), QStringLiteral("2062"));  // at age 0
    } else {
        QCOMPARE(QApplication::focusWidget(), find<QWidget>(w, QStringLiteral("txtAge")));
        QCOMPARE(text(w, QStringLiteral("txtAge")), typed);
        QCOMPARE(text(w, QStringLiteral("lblBMR")), QStringLiteral("1826"));
    }
}

// Cancel closes without checking txtWeight's "abc", since no answer is armed. The QPointer becomes
// null once deferred deletes are flushed, which shows the window was destroyed.
void TestCaloricNeeds::exitNeverChecks()
{
    setDiet(QStringLiteral("M"), QStringLiteral("M"), 1.8f, 12623, 80);
    frmDailyCaloricNeedsHK* w = open();
    QPointer<QWidget> guard(w);
    click(w, QStringLiteral("optOther"));
    TestSupport::type(w, QStringLiteral("txtWeight"), QStringLiteral("abc"));
    click(w, QStringLiteral("cmdCancel"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
}

// With focus on cmdCalculate and LastFocused still empty, a background click checks nothing. After
// "x" in txtAge, each of two background clicks raises the numeric message and puts focus back in
// txtAge. A valid "30" then passes with no answer armed.
void TestCaloricNeeds::backgroundClickRechecks()
{
    setDiet(QStringLiteral("M"), QStringLiteral("M"), 1.8f, 12623, 80);
    frmDailyCaloricNeedsHK* w = open();
    find<QWidget>(w, QStringLiteral("cmdCalculate"))->setFocus();
    clickBackground(w);  // nothing left yet: nothing happens
    click(w, QStringLiteral("chkOtherAge"));
    TestSupport::type(w, QStringLiteral("txtAge"), QStringLiteral("x"));
    for (int i = 0; i < 2; ++i) {
        QString shown;
        TestSupport::answerMessage(true, &shown);
        clickBackground(w);
        QCOMPARE(shown, QStringLiteral("Entry must be numeric."));
        QCOMPARE(QApplication::focusWidget(), find<QWidget>(w, QStringLiteral("txtAge")));
    }
    QCOMPARE(frmDailyCaloricNeedsHK::LastFocused, QStringLiteral("txtAge"));
    TestSupport::type(w, QStringLiteral("txtAge"), QStringLiteral("30"));
    clickBackground(w);  // passes silently
}

// Unticking chkOtherHeight throws away the typed 6 ft 1. It puts back 5 and 9 from the 5.75 ft
// profile and locks both boxes again.
void TestCaloricNeeds::untickingOtherRestoresProfile()
{
    setDiet(QStringLiteral("P"), QStringLiteral("M"), 5.75f, 12623, 180);
    frmDailyCaloricNeedsHK* w = open();
    click(w, QStringLiteral("chkOtherHeight"));
    TestSupport::type(w, QStringLiteral("txtHeightWhole"), QStringLiteral("6"));
    TestSupport::type(w, QStringLiteral("txtHeightPart"), QStringLiteral("1"));
    click(w, QStringLiteral("chkOtherHeight"));
    QCOMPARE(text(w, QStringLiteral("txtHeightWhole")), QStringLiteral("5"));
    QCOMPARE(text(w, QStringLiteral("txtHeightPart")), QStringLiteral("9"));
    QVERIFY(locked(w, QStringLiteral("txtHeightWhole")));
    QVERIFY(locked(w, QStringLiteral("txtHeightPart")));
}

void TestCaloricNeeds::unreadableBoxStopsTheCalculation()
{
    setDiet(QStringLiteral("M"), QStringLiteral("M"), 1.8f, 12623, 80);
    frmDailyCaloricNeedsHK* w = open();
    click(w, QStringLiteral("optOther"));
    setText(w, QStringLiteral("txtWeight"), QStringLiteral("70"));
    // Boxes the checks never saw are checked before the calculation reads them.
    for (const QString& box : {QStringLiteral("txtHeightPart"), QStringLiteral("txtAge")}) {
        const QString kept = text(w, box);
        setText(w, box, box == QLatin1String("txtAge") ? QString() : QStringLiteral("?"));
        QString shown;
        TestSupport::answerMessage(true, &shown);
        find<QPushButton>(w, QStringLiteral("cmdCalculate"))->click();
        QCOMPARE(shown, QStringLiteral("Entry must be numeric."));
        QCOMPARE(QApplication::focusWidget(), find<QWidget>(w, box));
        QCOMPARE(text(w, QStringLiteral("lblBMR")), QStringLiteral("1826"));
        setText(w, box, kept);
    }
}

// A weight of 5000 under Other is refused as too large. Focus goes to txtWeight, and both result
// labels keep their load values, 1826 and 2419.
void TestCaloricNeeds::overflowKeepsPreviousResult()
{
    setDiet(QStringLiteral("M"), QStringLiteral("M"), 1.8f, 12623, 80);
    frmDailyCaloricNeedsHK* w = open();
    click(w, QStringLiteral("optOther"));
    TestSupport::type(w, QStringLiteral("txtWeight"), QStringLiteral("5000"));
    QString shown;
    TestSupport::answerMessage(true, &shown);
    click(w, QStringLiteral("cmdCalculate"));
    QCOMPARE(shown, QStringLiteral("Entry is too large."));
    QCOMPARE(QApplication::focusWidget(), find<QWidget>(w, QStringLiteral("txtWeight")));
    QCOMPARE(text(w, QStringLiteral("lblBMR")), QStringLiteral("1826"));
    QCOMPARE(text(w, QStringLiteral("lblBMRActive")), QStringLiteral("2419"));
}

void TestCaloricNeeds::typedEntriesGetTheBoxesMessage_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("steps");  // a control to click, or "box=text" to type
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("route");
    // One table covers all three calculators. A step without "=" names a control to click; a step
    // with "=" types the text after it into the box before it.
    const QString numeric = QStringLiteral("Entry must be numeric.");
    const QString positive = QStringLiteral("Entry must be positive.");
    const QString tooLarge = QStringLiteral("Entry is too large.");
    const struct {
        const char* name;
        const char* window;
        QStringList steps;
        QString message;
    } cases[] = {
        {"weight beyond a double", "caloric", {"optOther", "txtWeight=1e309"}, numeric},
        {"weight -5", "caloric", {"optOther", "txtWeight=-5"}, positive},
        {"age -5", "caloric", {"chkOtherAge", "txtAge=-5"}, positive},
        {"weight beyond a single", "caloric", {"optOther", "txtWeight=3.5e38"}, tooLarge},
        {"calories beyond 16 bits", "caloric", {"optOther", "txtWeight=5000"}, tooLarge},
        {"age below 16 bits", "caloric", {"chkOtherAge", "txtAge=5000"}, tooLarge},
        {"height 0", "ideal", {"chkOtherHeight", "txtHeightPart=0", "txtHeightWhole=0"}, positive},
        {"BMI beyond a single",
         "ideal",
         {"chkOtherHeight", "txtHeightWhole=0", "txtHeightPart=1", "optOther", "txtWeight=3e38"},
         tooLarge},
        {"weights beyond a single", "ideal", {"chkOtherHeight", "txtHeightWhole=1e37"}, tooLarge},
        {"age -5", "ideal", {"chkOtherAge", "txtAge=-5"}, positive},
        {"waist of letters", "body fat", {"txtWaist=abc"}, numeric},
        {"waist -5", "body fat", {"txtWaist=-5"}, positive},
        {"weight -5", "body fat", {"txtWaist=90", "optOtherWeight", "txtWeight=-5"}, positive},
        {"pounds beyond a single", "body fat", {"txtWaist=90", "optOtherWeight", "txtWeight=3.4e38"}, tooLarge},
        {"body fat beyond the scale", "body fat", {"optOtherWeight", "txtWeight=1e-37", "txtWaist=90"}, tooLarge},
    };
    // 15 cases × 2 routes give 30 rows, named like "caloric: weight -5 by mouse".
    for (const auto& c : cases)
        for (const char* route : {"mouse", "access key"})
            QTest::addRow("%s: %s by %s", c.window, c.name, route) << c.window << c.steps << c.message << route;
}

void TestCaloricNeeds::typedEntriesGetTheBoxesMessage()
{
    QFETCH(QString, window);
    QFETCH(QStringList, steps);
    QFETCH(QString, message);
    QFETCH(QString, route);
    setDiet(QStringLiteral("M"), QStringLiteral("M"), 1.8f, 12623, 80);
    // window picks the calculator to open. result names the label that must not change: lblBMR,
    // lblCurrentBMI or lblResult.
    QWidget* w = window == QLatin1String("caloric") ? static_cast<QWidget*>(open())
                 : window == QLatin1String("ideal")
                     ? static_cast<QWidget*>(shown(WindowRegistry::show<frmIdealWeight>()))
                     : static_cast<QWidget*>(shown(WindowRegistry::show<frmBodyFat>()));
    const QString result = window == QLatin1String("caloric") ? QStringLiteral("lblBMR")
                           : window == QLatin1String("ideal") ? QStringLiteral("lblCurrentBMI")
                                                              : QStringLiteral("lblResult");
    const QString before = text(w, result);
    // box ends as the last box typed into, and focus is expected there. For "height 0" that is
    // txtHeightWhole, and for "body fat beyond the scale" it is txtWaist, though the tiny weight
    // was typed before it.
    QString box;
    for (const QString& step : steps) {
        const int equals = step.indexOf(QLatin1Char('='));
        if (equals < 0) {
            click(w, step);
            continue;
        }
        box = step.left(equals);
        TestSupport::type(w, box, step.mid(equals + 1));
    }
    QString shown;
    TestSupport::answerMessage(true, &shown);
    if (route == QLatin1String("mouse")) {
        click(w, QStringLiteral("cmdCalculate"));
    } else {
        // Alt+C goes to whichever widget has focus, which is the box last typed into.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        // The button shows itself pressed for a moment before it clicks.
        QTRY_VERIFY(!shown.isEmpty());
    }
    QCOMPARE(shown, message);
    QCOMPARE(w->focusWidget(), find<QWidget>(w, box));
    // The result label must still show the text captured before the steps.
    QCOMPARE(text(w, result), before);
}

// Each row pairs a menu button with the objectName and title of the window it should open.
void TestCaloricNeeds::menuOpensTheCalculators_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::newRow("caloric consumption") << "cmdCaloricConsumption"
                                         << "frmDailyCaloricNeedsHK"
                                         << "Caloric consumption calculator: Spring";
    QTest::newRow("ideal weight") << "cmdIdealWeight"
                                  << "frmIdealWeight"
                                  << "Ideal weight calculator: Spring";
    QTest::newRow("body fat") << "cmdBodyFat"
                              << "frmBodyFat"
                              << "Body fat calculator: Spring";
}

void TestCaloricNeeds::menuOpensTheCalculators()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    setDiet(QStringLiteral("M"), QStringLiteral("M"), 1.8f, 12623, 80);
    frmMenu* menu = WindowRegistry::show<frmMenu>();
    auto* command = find<QPushButton>(menu, button);
    QVERIFY(command->isEnabled());
    command->click();
    // The lambda looks through the top-level widgets for a visible one with the expected
    // objectName. It returns nullptr when none matches.
    const auto opened = [&]() -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == window && w->isVisible()) return w;
        return nullptr;
    };
    QWidget* w = opened();
    QVERIFY(w);
    QTEST(w->windowTitle(), "caption");
    command->click();  // an open calculator is only brought forward
    QCOMPARE(opened(), w);
    // Counting every top-level widget with that name, hidden ones included, must give 1, so the
    // second click made no new window.
    int count = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) count += top->objectName() == window;
    QCOMPARE(count, 1);
}

QTEST_MAIN(TestCaloricNeeds)
#include "tst_caloricneeds.moc"
