// The body-fat calculator driven as a person drives it: opened on a diet with a body journal,
// methods and sources chosen, values typed, Calculate pressed, messages answered; then the scale,
// the result and the messages.

#include <QCheckBox>
#include <QGroupBox>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

#include "CalcTestData.h"
#include "calculators/CalculatorControls.h"
#include "calculators/frmBodyFat.h"
#include "platform/WindowRegistry.h"

using namespace CalcTest;
using TestSupport::click;
using TestSupport::find;

namespace {
// Each test gets its form through WindowRegistry::show and passes it through shown before touching
// any control.
frmBodyFat* open() { return shown(WindowRegistry::show<frmBodyFat>()); }

// The pointer is taken by reference because the caller's form is replaced. Flushing DeferredDelete
// events lets any deleteLater issued by close take effect before the next open, so the second
// opening runs a fresh load. The journal entry saved in girthsFromTheJournal shows up only after
// this.
void reopen(frmBodyFat*& w)
{
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = open();
}

// Chooses "Other" for a measurement and types its value.
void enter(QWidget* w, const QString& measurement, const QString& value)
{
    // Other has to be chosen first because a journal-backed source leaves the box locked. The
    // measurement name is glued onto both control names: "Waist" gives optOtherWaist and txtWaist.
    click(w, QStringLiteral("optOther") + measurement);
    TestSupport::type(w, QStringLiteral("txt") + measurement, value);
}

// Height has a check box instead of a group of options, and clicking toggles it. In
// opensInYmcaMode a second click restores the diet height and locks the boxes again, so call this
// only while the box is unticked.
void enterHeight(QWidget* w, const QString& whole, const QString& part)
{
    click(w, QStringLiteral("chkOtherHeight"));
    TestSupport::type(w, QStringLiteral("txtHeightWhole"), whole);
    TestSupport::type(w, QStringLiteral("txtHeightPart"), part);
}

// These are the controls the Navy method uses on top of the shared weight and waist: the height,
// abdomen, neck and hips frames, their sources, boxes and unit labels. YMCA mode must disable
// every one of them and Navy mode must enable every one. The lower-case optcurrentAbdomen is used
// the same way elsewhere in these tests.
const QStringList kNavyControls = {"freHeight",
                                   "chkOtherHeight",
                                   "txtHeightWhole",
                                   "txtHeightPart",
                                   "lblUnitHeightWhole",
                                   "lblUnitHeightPart",
                                   "freAbdomen",
                                   "optStartingAbdomen",
                                   "optcurrentAbdomen",
                                   "optOtherAbdomen",
                                   "txtAbdomen",
                                   "lblUnitAbdomen",
                                   "freNeck",
                                   "optStartingNeck",
                                   "optCurrentNeck",
                                   "optOtherNeck",
                                   "txtNeck",
                                   "lblUnitNeck",
                                   "freHips",
                                   "optStartingHips",
                                   "optCurrentHips",
                                   "optOtherHips",
                                   "txtHips",
                                   "lblUnitHips"};
}  // namespace

// Every slot runs against the fixture's store. The frmBodyFat girths are statics that outlive each
// form, so they are reset in init.
class TestBodyFat : public QObject {
    Q_OBJECT
    TestSupport::Fixture fixture;

private slots:
    // The C locale fixes the decimal point, so texts such as 38.5, 84.25 and 20.12% compare the
    // same on any machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init()
    {
        // QtTest calls init before each test function and before each data row, so every row
        // starts from an empty store that setDiet and addBody then fill.
        fixture.initEmpty();
        // Without this reset, a girth read during one test's load would still be in the statics
        // when the next test opens the form.
        for (float* v : {&frmBodyFat::CurrentWeight, &frmBodyFat::StartingWaist, &frmBodyFat::CurrentWaist,
                         &frmBodyFat::StartingAbdomen, &frmBodyFat::CurrentAbdomen, &frmBodyFat::StartingNeck,
                         &frmBodyFat::CurrentNeck, &frmBodyFat::StartingHips, &frmBodyFat::CurrentHips})
            *v = 0;
    }
    void cleanup() { fixture.cleanup(); }

    void opensInYmcaMode_data();
    void opensInYmcaMode();
    void girthsFromTheJournal();
    void sourcesWithoutValues();
    void results_data();
    void results();
    void outOfScale_data();
    void outOfScale();
    void failedChecksKeepThePreviousResult();
    void entryCheckStopsCalculate();
    void lookupFailuresDoNotEndTheLoad();
};

void TestBodyFat::opensInYmcaMode_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<QStringList>("units");  // weight, length, height whole
    // These are the height boxes as filled from the diet height: 1.75 is expected as 1 and 75, and
    // 5.99 as 5 and 12.
    QTest::addColumn<QStringList>("height");
    QTest::newRow("metric man") << "M"
                                << "M" << QStringList{"kgs.", "cm.", "m."} << QStringList{"1", "75"};
    QTest::newRow("imperial woman") << "P"
                                    << "F" << QStringList{"lbs.", "in.", "ft."} << QStringList{"5", "12"};
    // An empty system and sex still give the imperial units. Because gender == "M" is false for
    // this row, optMale is expected to be unselected.
    QTest::newRow("empty system and sex") << ""
                                          << "" << QStringList{"lbs.", "in.", "ft."} << QStringList{"5", "12"};
}

void TestBodyFat::opensInYmcaMode()
{
    QFETCH(QString, system);
    QFETCH(QString, gender);
    QFETCH(QStringList, units);
    QFETCH(QStringList, height);
    // Only the metric row gets a height in metres. The imperial row and the empty-system row both
    // use 5.99, so both expect the same feet and inches.
    setDiet(system, gender, system == QLatin1String("M") ? 1.75f : 5.99f, 12000, 80);
    frmBodyFat* w = open();
    QCOMPARE(w->windowTitle(), QStringLiteral("Body fat calculator: Spring"));
    // The match keeps the two spaces exactly as the intro text has them.
    QVERIFY(text(w, QStringLiteral("lblIntro")).contains(QStringLiteral("percentage of  fat")));
    QVERIFY(selected(w, QStringLiteral("optYMCA")));
    QCOMPARE(selected(w, QStringLiteral("optMale")), gender == QLatin1String("M"));
    QVERIFY(text(w, QStringLiteral("lblRemark")).startsWith(QStringLiteral("The YMCA formula")));
    QCOMPARE(text(w, QStringLiteral("lblUnitWeight")), units[0]);
    for (const char* name : {"lblUnitWaist", "lblUnitHeightPart", "lblUnitAbdomen", "lblUnitNeck", "lblUnitHips"})
        QCOMPARE(text(w, QString::fromLatin1(name)), units[1]);
    QCOMPARE(text(w, QStringLiteral("lblUnitHeightWhole")), units[2]);
    QCOMPARE(text(w, QStringLiteral("txtHeightWhole")), height[0]);
    QCOMPARE(text(w, QStringLiteral("txtHeightPart")), height[1]);
    QCOMPARE(text(w, QStringLiteral("txtWeight")), QStringLiteral("80"));
    QVERIFY(text(w, QStringLiteral("lblResult")).isEmpty());
    // QVERIFY2 is given the control's name, so a failure reports which control was in the wrong
    // state.
    for (const QString& name : kNavyControls)
        QVERIFY2(!TestSupport::findWidget(w, name)->isEnabled(), qPrintable(name));
    QCOMPARE(text(w, QStringLiteral("txtNeck")), QStringLiteral("0"));  // filled while disabled

    click(w, QStringLiteral("optNAVY"));
    for (const QString& name : kNavyControls) QVERIFY2(TestSupport::findWidget(w, name)->isEnabled(), qPrintable(name));
    QVERIFY(text(w, QStringLiteral("lblRemark")).startsWith(QStringLiteral("The Navy formula")));
    // A height typed in Navy mode survives the switch back to YMCA: the box is disabled but still
    // shows 6.
    enterHeight(w, QStringLiteral("6"), QStringLiteral("1"));
    click(w, QStringLiteral("optYMCA"));
    QVERIFY(!find<QWidget>(w, QStringLiteral("txtHeightWhole"))->isEnabled());
    QCOMPARE(text(w, QStringLiteral("txtHeightWhole")), QStringLiteral("6"));
    click(w, QStringLiteral("optNAVY"));
    // Unticking the box puts back the diet's whole height (height[0]) in place of the typed 6 and
    // locks the box again.
    click(w, QStringLiteral("chkOtherHeight"));
    QCOMPARE(text(w, QStringLiteral("txtHeightWhole")), height[0]);
    QVERIFY(locked(w, QStringLiteral("txtHeightWhole")));

    reopen(w);  // closed in Navy mode, opened in YMCA mode
    QVERIFY(selected(w, QStringLiteral("optYMCA")));
}

void TestBodyFat::girthsFromTheJournal()
{
    setDiet(QStringLiteral("M"), QStringLiteral("M"), 1.8f, 12000, 90);
    // The expected values pin down how entries are read. A waist of 0 (in the entries at 40 and
    // 10) is skipped, so the starting waist is 80 and the current one 82. The null abdomen counts
    // as no value. The waist of 99 in the other diet is ignored.
    addBody(40, {{"Weight", 88}, {"Waist", 0}});
    addBody(30, {{"Waist", 80}, {"Neck", 38.5}});
    addBody(20, {{"Waist", 82}, {"Abdomen", QVariant()}, {"Weight", 86.5}});
    addBody(10, {{"Waist", 0}, {"Hips", -2}});
    addBody(5, {{"Waist", 99}}, 8);  // another diet
    frmBodyFat* w = open();
    // A girth found in the journal opens on Current with its box locked. A missing one falls back
    // to Other, shows 0 and stays editable, as the abdomen checks show.
    QVERIFY(selected(w, QStringLiteral("optCurrentWaist")));
    QCOMPARE(text(w, QStringLiteral("txtWaist")), QStringLiteral("82"));
    QVERIFY(locked(w, QStringLiteral("txtWaist")));
    QVERIFY(selected(w, QStringLiteral("optCurrentNeck")));
    QCOMPARE(text(w, QStringLiteral("txtNeck")), QStringLiteral("38.5"));
    QVERIFY(selected(w, QStringLiteral("optCurrentHips")));  // a negative girth is found
    QCOMPARE(text(w, QStringLiteral("txtHips")), QStringLiteral("-2"));
    QVERIFY(selected(w, QStringLiteral("optOtherAbdomen")));
    QCOMPARE(text(w, QStringLiteral("txtAbdomen")), QStringLiteral("0"));
    QVERIFY(!locked(w, QStringLiteral("txtAbdomen")));
    // The statics keep what the load read. The Starting and Current options copy these values into
    // the box, which is why the entry saved later is not seen until reopening.
    QCOMPARE(frmBodyFat::StartingWaist, 80.f);
    QCOMPARE(frmBodyFat::CurrentWaist, 82.f);

    click(w, QStringLiteral("optStartingWaist"));
    QCOMPARE(text(w, QStringLiteral("txtWaist")), QStringLiteral("80"));
    // Other puts the waist box back to 0 instead of keeping the 80 from Starting, and unlocks it.
    click(w, QStringLiteral("optOtherWaist"));
    QCOMPARE(text(w, QStringLiteral("txtWaist")), QStringLiteral("0"));
    QVERIFY(!locked(w, QStringLiteral("txtWaist")));
    // 86.5 comes from the entry at 20, the one weight other than the 88 at 40.
    click(w, QStringLiteral("optCurrentWeight"));
    QCOMPARE(text(w, QStringLiteral("txtWeight")), QStringLiteral("86.5"));
    click(w, QStringLiteral("optOtherWeight"));
    QCOMPARE(text(w, QStringLiteral("txtWeight")), QStringLiteral("86.5"));  // the weight keeps its text

    // Saved meanwhile: seen at the next opening only.
    addBody(0, {{"Waist", 84.25}});
    // This click copies the CurrentWaist stored at load, 82, not the 84.25 just saved.
    click(w, QStringLiteral("optCurrentWaist"));
    QCOMPARE(text(w, QStringLiteral("txtWaist")), QStringLiteral("82"));
    reopen(w);
    // The fresh load takes 84.25 as the current waist.
    QCOMPARE(text(w, QStringLiteral("txtWaist")), QStringLiteral("84.25"));
}

void TestBodyFat::sourcesWithoutValues()
{
    // With no journal entries and a diet weight of 0, none of the Starting or Current sources has
    // a value to offer.
    setDiet(QStringLiteral("P"), QStringLiteral("M"), 5.75f, 12000, 0);
    frmBodyFat* w = open();
    QVERIFY(selected(w, QStringLiteral("optOtherWaist")));
    QCOMPARE(text(w, QStringLiteral("txtWeight")), QStringLiteral("0"));
    click(w, QStringLiteral("optNAVY"));
    // Each message begins with a space and keeps its own capitals, such as Abdomen in the
    // current-abdomen line. The comparison is exact.
    const QList<QPair<QString, QString>> cases = {
        {"optStartingNeck", " There is no starting neck in the system please use other."},
        {"optCurrentNeck", " There is no current neck in the system please use other."},
        {"optStartingAbdomen", " There is no starting abdomen in the system please use other."},
        {"optcurrentAbdomen", " There is no current Abdomen in the system please use other."},
        {"optCurrentHips", " There is no current hips in the system please use other."},
        {"optStartingWaist", " There is no starting waist in the system please use other."},
        {"optCurrentWeight", " There is no current weight in the system please use other."},
    };
    for (const auto& c : cases) {
        QString shown;
        // The answer is set up before the click because the refusal message is raised inside the
        // click itself.
        TestSupport::answerMessage(true, &shown);
        click(w, c.first);
        QCOMPARE(shown, c.second);
        // A refused source does not stay selected. Other stays chosen, as the checks after the
        // loop confirm for neck and weight.
        QVERIFY2(!selected(w, c.first), qPrintable(c.first));
    }
    QVERIFY(selected(w, QStringLiteral("optOtherNeck")));
    QVERIFY(selected(w, QStringLiteral("optOtherWeight")));
    QVERIFY(!locked(w, QStringLiteral("txtWeight")));
}

void TestBodyFat::results_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<bool>("male");
    QTest::addColumn<bool>("navy");
    QTest::addColumn<QStringList>("entries");  // measurement=value; Height=whole/part
    QTest::addColumn<QString>("shown");
    // category is the index, 0 to 4, of the scale bar the result falls in. It picks the marker
    // that must show and the two expected colours.
    QTest::addColumn<int>("category");
    QTest::newRow("YMCA man") << "P" << true << false << QStringList{"Weight=180", "Waist=36"} << "20.12%" << 3;
    QTest::newRow("YMCA woman") << "P" << false << false << QStringList{"Weight=140", "Waist=30"} << "25.9%" << 3;
    QTest::newRow("YMCA metric man") << "M" << true << false << QStringList{"Weight=80", "Waist=90"} << "19.37%" << 3;
    // The Navy rows type their values in different orders, and Waist is last in two of them. Each
    // row is still checked against a single expected figure.
    QTest::newRow("Navy man") << "P" << true << true
                              << QStringList{"Abdomen=34", "Neck=15", "Height=5/10", "Hips=38", "Waist=32"} << "17.51%"
                              << 3;
    QTest::newRow("Navy woman") << "P" << false << true
                                << QStringList{"Waist=30", "Hips=38", "Neck=13", "Height=5/5", "Abdomen=14"} << "28.56%"
                                << 3;
    QTest::newRow("Navy metric man") << "M" << true << true
                                     << QStringList{"Abdomen=86", "Neck=38", "Height=1/78", "Hips=96", "Waist=80"}
                                     << "17.28%" << 3;
    // A waist of 31.3964 gives 13.05%, which is expected in bar 1 even though the male athletic
    // label reads 4-13%.
    QTest::newRow("man 13.05 is athletic")
        << "P" << true << false << QStringList{"Weight=150", "Waist=31.3964"} << "13.05%" << 1;
}

void TestBodyFat::results()
{
    QFETCH(QString, system);
    QFETCH(bool, male);
    QFETCH(bool, navy);
    QFETCH(QStringList, entries);
    QFETCH(QString, shown);
    QFETCH(int, category);
    // The diet weight is 0, so the YMCA rows get their weight only from the typed Weight entry.
    setDiet(system, male ? QStringLiteral("M") : QStringLiteral("F"), 1.8f, 12000, 0);
    frmBodyFat* w = open();
    if (navy) click(w, QStringLiteral("optNAVY"));
    for (const QString& entry : entries) {
        // Entries are split on '='. For example, "Weight=180" gives name Weight and value 180, and
        // "Height=5/10" is split again on '/' into whole 5 and part 10.
        const QString name = entry.section('=', 0, 0), value = entry.section('=', 1);
        if (name == QLatin1String("Height"))
            enterHeight(w, value.section('/', 0, 0), value.section('/', 1));
        else
            enter(w, name, value);
    }
    click(w, QStringLiteral("cmdCalculate"));
    QCOMPARE(text(w, QStringLiteral("lblResult")), shown);
    QCOMPARE(text(w, QStringLiteral("lblCurrent")), shown);
    // y is the value label's top in twips, read through the twipsTop property.
    const double y = twips(w, QStringLiteral("lblCurrent"), "twipsTop");
    // bottom(i) is the lower edge of bar i: its twipsTop plus its twipsHeight.
    const auto bottom = [&](int i) {
        return twips(w, QStringLiteral("imgBodyFat(%1)").arg(i), "twipsTop") +
               twips(w, QStringLiteral("imgBodyFat(%1)").arg(i), "twipsHeight");
    };
    // The value label must sit at or below the previous bar's lower edge and above the expected
    // bar's own lower edge. Bar 0 has no earlier bar, so only its upper bound is checked.
    QVERIFY(y < bottom(category) && (category == 0 || y >= bottom(category - 1)));
    // Only the marker for category is visible, and its top equals the value label's top.
    for (int i = 0; i < 5; ++i) {
        QWidget* marker = TestSupport::findWidget(w, QStringLiteral("imgMarker(%1)").arg(i));
        QCOMPARE(marker->isVisible(), i == category);
        if (i == category) QCOMPARE(CalcUi::top(marker), y);
    }
    // Both tables are indexed by category. The value label and the result label each take their
    // own colour for the bar the result lands in.
    const QColor valueColours[5] = {{6, 93, 109}, {54, 95, 18}, {110, 21, 148}, {165, 3, 131}, {114, 95, 4}};
    const QColor resultColours[5] = {
        {179, 220, 220}, {177, 220, 195}, {200, 199, 230}, {243, 213, 207}, {244, 230, 204}};
    QCOMPARE(CalcUi::textColour(find<QWidget>(w, QStringLiteral("lblCurrent"))), valueColours[category]);
    QCOMPARE(CalcUi::textColour(find<QWidget>(w, QStringLiteral("lblResult"))), resultColours[category]);
    // The athletic label depends only on sex, whatever the method or result.
    QCOMPARE(text(w, QStringLiteral("lblBodyFat(1)")),
             male ? QStringLiteral("Athletic\r\n4-13%") : QStringLiteral("Athletic\r\n12-20%"));
    // Only the first row pins an exact position: 3468.7 twips for 20.12%.
    if (shown == QLatin1String("20.12%")) QCOMPARE(float(y), 3468.7f);
}

void TestBodyFat::outOfScale_data()
{
    QTest::addColumn<QString>("waist");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QColor>("colour");
    // The two colours are the first and last entries of results' valueColours. An out-of-range
    // value takes the colour of the end bar on its side while no marker is shown.
    QTest::newRow("too small") << "0"
                               << "Body fat too small and out of preset level, check your body data!"
                               << "-73.81%" << QColor(6, 93, 109);
    QTest::newRow("too large") << "60"
                               << "Body fat too large and out of preset level, check your body data!"
                               << "92.19%" << QColor(114, 95, 4);
}

void TestBodyFat::outOfScale()
{
    QFETCH(QString, waist);
    // The diet weight of 150 fills txtWeight, so only the waist changes between the two
    // calculations.
    setDiet(QStringLiteral("P"), QStringLiteral("M"), 5.75f, 12000, 150);
    frmBodyFat* w = open();
    enter(w, QStringLiteral("Waist"), QStringLiteral("36"));
    click(w, QStringLiteral("cmdCalculate"));  // a result in the scale first
    // A marker is already visible from the first result, so the final loop shows that an
    // out-of-scale result hides it, not merely that none was ever shown.
    TestSupport::type(w, QStringLiteral("txtWaist"), waist);
    QString shown;
    TestSupport::answerMessage(true, &shown);
    click(w, QStringLiteral("cmdCalculate"));
    // QTEST compares against the data column of the same name.
    QTEST(shown, "message");
    QTEST(text(w, QStringLiteral("lblResult")), "shown");
    QTEST(CalcUi::textColour(find<QWidget>(w, QStringLiteral("lblCurrent"))), "colour");
    for (int i = 0; i < 5; ++i)
        QVERIFY(!TestSupport::findWidget(w, QStringLiteral("imgMarker(%1)").arg(i))->isVisible());
}

void TestBodyFat::failedChecksKeepThePreviousResult()
{
    // A diet weight of 180 with a waist of 36 repeats the YMCA man row, giving 20.12%.
    setDiet(QStringLiteral("P"), QStringLiteral("M"), 5.83f, 12000, 180);
    frmBodyFat* w = open();
    enter(w, QStringLiteral("Waist"), QStringLiteral("36"));
    click(w, QStringLiteral("cmdCalculate"));
    QCOMPARE(text(w, QStringLiteral("lblResult")), QStringLiteral("20.12%"));
    // y is kept so the check after the failed calculation can show the value label did not move.
    const double y = twips(w, QStringLiteral("lblCurrent"), "twipsTop");

    // A woman with no weight: the women's bars, the man's result.
    click(w, QStringLiteral("optFemale"));
    enter(w, QStringLiteral("Weight"), QStringLiteral("0"));
    QString shown;
    TestSupport::answerMessage(true, &shown);
    click(w, QStringLiteral("cmdCalculate"));
    QCOMPARE(shown, QStringLiteral(" Weight data not correct, please reenter !"));
    // After the failed check the bars already have the women's sizes and labels, but lblResult, y
    // and marker 3 still show the man's earlier result.
    QCOMPARE(twips(w, QStringLiteral("imgBodyFat(0)"), "twipsHeight"), 1836.0);
    QCOMPARE(text(w, QStringLiteral("lblBodyFat(0)")), QStringLiteral("Essential\r\n0-12%"));
    QCOMPARE(text(w, QStringLiteral("lblResult")), QStringLiteral("20.12%"));
    QCOMPARE(twips(w, QStringLiteral("lblCurrent"), "twipsTop"), y);
    QVERIFY(TestSupport::findWidget(w, QStringLiteral("imgMarker(3)"))->isVisible());

    // Navy: abdomen equal to the neck fails for either sex; so does a woman's abdomen of 0.
    click(w, QStringLiteral("optNAVY"));
    enter(w, QStringLiteral("Abdomen"), QStringLiteral("15"));
    enter(w, QStringLiteral("Neck"), QStringLiteral("15"));
    enter(w, QStringLiteral("Hips"), QStringLiteral("38"));
    enter(w, QStringLiteral("Waist"), QStringLiteral("30"));
    // First failure: the abdomen of 15 equals the neck of 15.
    TestSupport::answerMessage(true, &shown);
    click(w, QStringLiteral("cmdCalculate"));
    QCOMPARE(shown, QStringLiteral(" Body data not correct, please reenter !"));
    // Second failure: the neck is now 13 but the woman's abdomen is 0.
    TestSupport::type(w, QStringLiteral("txtNeck"), QStringLiteral("13"));
    TestSupport::type(w, QStringLiteral("txtAbdomen"), QStringLiteral("0"));
    TestSupport::answerMessage(true, &shown);
    click(w, QStringLiteral("cmdCalculate"));
    QCOMPARE(shown, QStringLiteral(" Body data not correct, please reenter !"));
    // Third failure: the abdomen of 20 is valid but the height is 0 and 0, and it brings the same
    // message.
    enterHeight(w, QStringLiteral("0"), QStringLiteral("0"));
    TestSupport::type(w, QStringLiteral("txtAbdomen"), QStringLiteral("20"));
    TestSupport::answerMessage(true, &shown);
    click(w, QStringLiteral("cmdCalculate"));
    QCOMPARE(shown, QStringLiteral(" Body data not correct, please reenter !"));
    // After three refusals the result is still the earliest one.
    QCOMPARE(text(w, QStringLiteral("lblResult")), QStringLiteral("20.12%"));
    // No answer is set up because this calculation passes. 28.56% is the Navy woman row's figure,
    // and that row had the same waist, hips and neck, 5 and 5 for height and an abdomen of 14.
    TestSupport::type(w, QStringLiteral("txtHeightPart"), QStringLiteral("65"));
    click(w, QStringLiteral("cmdCalculate"));
    QCOMPARE(text(w, QStringLiteral("lblResult")), QStringLiteral("28.56%"));
}

void TestBodyFat::entryCheckStopsCalculate()
{
    setDiet(QStringLiteral("P"), QStringLiteral("M"), 5.75f, 12000, 180);
    frmBodyFat* w = open();
    // QPointer turns null once the form is deleted, which is how the end of the test checks that
    // Cancel closed and destroyed it.
    QPointer<QWidget> guard(w);
    click(w, QStringLiteral("optOtherWaist"));
    // Letters and an empty box fail the numeric check. -1 is numeric but fails the positive check.
    for (const QString& typed : {QStringLiteral("abc"), QString(), QStringLiteral("-1")}) {
        TestSupport::type(w, QStringLiteral("txtWaist"), typed);
        QString shown;
        TestSupport::answerMessage(true, &shown);
        click(w, QStringLiteral("cmdCalculate"));
        QCOMPARE(shown, typed == QLatin1String("-1") ? QStringLiteral("Entry must be positive.")
                                                     : QStringLiteral("Entry must be numeric."));
        // After each refusal the focus returns to txtWaist and no result is written.
        QCOMPARE(QApplication::focusWidget(), find<QWidget>(w, QStringLiteral("txtWaist")));
        QVERIFY(text(w, QStringLiteral("lblResult")).isEmpty());
    }
    click(w, QStringLiteral("cmdCancel"));  // Exit checks nothing
    // The deferred deletion has to run before guard can be seen as null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
}

void TestBodyFat::lookupFailuresDoNotEndTheLoad()
{
    setDiet(QStringLiteral("M"), QStringLiteral("F"), 1.7f, 12000, 60);
    addBody(3, {{"Abdomen", 75}});
    // Dropping the Waist column makes both waist lookups fail while the abdomen entry stays
    // readable.
    Db::run(QStringLiteral("ALTER TABLE BODY_MEASUREMENTS DROP COLUMN Waist"));
    frmBodyFat* w = open();
    // There are two reports, starting waist first and then current waist. Each names its procedure
    // and form.
    const QStringList reports = fixture.takeErrorReports();
    QCOMPARE(reports.size(), 2);
    QVERIFY(reports[0].contains(QStringLiteral("in procedure GetStartingWaist of Form frmBodyFat at 20")));
    QVERIFY(reports[1].contains(QStringLiteral("in procedure GetCurrentWaist of Form frmBodyFat at 20")));
    // The log in the fixture folder must hold exactly the two reports, each ending in CR LF, and
    // nothing else.
    QFile log(fixture.folder() + QStringLiteral("/Halvora.txt"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(log.readAll()), reports.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // The rest of the load ran.
    QVERIFY(selected(w, QStringLiteral("optOtherWaist")));
    // After the failed waist lookups, the abdomen still loads from the journal.
    QVERIFY(selected(w, QStringLiteral("optcurrentAbdomen")));
    QCOMPARE(text(w, QStringLiteral("txtAbdomen")), QStringLiteral("75"));
    // The metric diet height of 1.7 shows 70 as the part, and the hips unit reads cm.
    QCOMPARE(text(w, QStringLiteral("txtHeightPart")), QStringLiteral("70"));
    QCOMPARE(text(w, QStringLiteral("lblUnitHips")), QStringLiteral("cm."));
}

// QTEST_MAIN creates the application object and runs each private slot, with init and cleanup
// around every test and every data row.
QTEST_MAIN(TestBodyFat)
#include "tst_bodyfat.moc"
