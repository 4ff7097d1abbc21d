// The BMI and ideal-weight calculator and its more-ideal-weights window, driven as a person drives
// them; the scale is checked on the controls' twips positions and captions.

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QtTest>
#include <tuple>

#include "CalcTestData.h"
#include "Readability.h"
#include "calculators/frmIdealWeight.h"
#include "calculators/frmIdealWeight2.h"
#include "platform/WindowRegistry.h"

using namespace CalcTest;
using TestSupport::click;
using TestSupport::find;

namespace {
frmIdealWeight* open() { return shown(WindowRegistry::show<frmIdealWeight>()); }

// Reads the nine indexed controls family(0) to family(8) through text, for example
// "lblWeights(3)".
QStringList captions(QWidget* w, const QString& family)
{
    QStringList list;
    for (int i = 0; i < 9; ++i) list << text(w, QStringLiteral("%1(%2)").arg(family).arg(i));
    return list;
}

// "118.5" with unit "lbs." becomes "118.5 lbs.".
QStringList withUnit(const QStringList& numbers, const QString& unit)
{
    QStringList list;
    for (const QString& n : numbers) list << n + QLatin1Char(' ') + unit;
    return list;
}

// Positions are compared in twips from the control's twipsLeft property. resultsRowAtItsLefts
// checks that pixel x is twips / 15, rounded.
double left(QWidget* w, const QString& name) { return twips(w, name, "twipsLeft"); }

// The category whose bar holds the marker's middle.
int markedBar(QWidget* w)
{
    // Returns -1 when the middle lies in no bar, including the gaps between bars: bar 0 ends at
    // 240 + 525 = 765 and bar 1 starts at 780.
    const double middle = left(w, QStringLiteral("imgCurrentBMI")) + 52.5;
    for (int i = 0; i < 9; ++i) {
        const QString bar = QStringLiteral("imgBMI(%1)").arg(i);
        if (middle >= left(w, bar) && middle <= left(w, bar) + twips(w, bar, "twipsWidth")) return i;
    }
    return -1;
}

// Opens the more-ideal-weights window from the calculator; `act` works in it and closes it.
void more(frmIdealWeight* w, const std::function<void(QDialog*)>& act)
{
    // The handler is armed before cmdMore is clicked, so it runs on the dialog that click opens.
    // act works in the dialog, then Cancel closes it, so callers never close it themselves.
    TestSupport::answerNext([&](QDialog* d) {
        act(d);
        click(d, QStringLiteral("cmdCancel"));
    });
    click(w, QStringLiteral("cmdMore"));
}
}  // namespace

// Same fixture pattern as the caloric tests. The statics reset in init include
// frmIdealWeight2::HeightInInches, which tableEdgesAndFailures reads after the dialog closes.
class TestIdealWeight : public QObject {
    Q_OBJECT
    TestSupport::Fixture fixture;

private slots:
    // The C locale keeps "22.20" and "140.2 lbs." independent of the machine's locale.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init()
    {
        fixture.initEmpty();
        frmIdealWeight::CurrentWeight = 0;
        frmIdealWeight::LastFocused.clear();
        frmIdealWeight2::HeightInInches = 0;
    }
    void cleanup() { fixture.cleanup(); }

    void drawsAtLoad();
    void resultsRowAtItsLefts_data();
    void resultsRowAtItsLefts();
    void otherSexRedrawsAtOnce();
    void metricScale();
    void typedWeightOnTheOtherFactor();
    void heightZeroKeepsTheDisplay_data();
    void heightZeroKeepsTheDisplay();
    void currentHasNoFallback();
    void backgroundClickChecksTheBoxLeft();
    void moreIdealWeights_data();
    void moreIdealWeights();
    void tableEdgesAndFailures();
};

void TestIdealWeight::drawsAtLoad()
{
    // A man of 5.75 ft with 150 lbs gets BMI 22.20 and nine weight captions in lbs. at load,
    // without Calculate.
    setDiet(QStringLiteral("P"), QStringLiteral("M"), 5.75f, 12623, 150);
    frmIdealWeight* w = open();
    QCOMPARE(w->windowTitle(), QStringLiteral("Ideal weight calculator: Spring"));
    QVERIFY(selected(w, QStringLiteral("optMale")));
    QVERIFY(selected(w, QStringLiteral("optStarting")));
    QCOMPARE(text(w, QStringLiteral("lblCurrentBMI")), QStringLiteral("22.20"));
    QCOMPARE(captions(w, QStringLiteral("lblWeights")),
             withUnit({"118.5", "140.2", "178.8", "188.3", "210.6", "237", "270.9", "338.6", "406.3"},
                      QStringLiteral("lbs.")));
    QCOMPARE(captions(w, QStringLiteral("lblBMIValue"))[0], QStringLiteral("17.5 BMI = "));
    QCOMPARE(captions(w, QStringLiteral("lblBMIValue"))[5], QStringLiteral("35 BMI = "));
    QCOMPARE(captions(w, QStringLiteral("lblLegend"))[1], QStringLiteral("Underweight 17.5-20.7"));
    QCOMPARE(captions(w, QStringLiteral("lblLegend"))[0], QStringLiteral("Anorexic < 17.5"));
    QCOMPARE(text(w, QStringLiteral("lblNormalWeightMin")), QStringLiteral("140.2 lbs."));
    QCOMPARE(text(w, QStringLiteral("lblNormalWeightMax")), QStringLiteral("178.8 lbs."));
    QCOMPARE(text(w, QStringLiteral("lblCurrentWeightUnit")), QStringLiteral("lbs."));
    QCOMPARE(text(w, QStringLiteral("lblBMIWeightUnit")), QStringLiteral("lbs."));
    QCOMPARE(text(w, QStringLiteral("lblBMI")),
             QStringLiteral("This shows your medically recommended weight and how your present weight rates."));

    const double lefts[] = {240, 780, 1467, 2678, 2986, 3694, 4527, 5592, 7707};
    const double widths[] = {525, 672, 1196, 293, 693, 818, 1050, 2100, 2100};
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(left(w, QStringLiteral("imgBMI(%1)").arg(i)), lefts[i]);
        QCOMPARE(twips(w, QStringLiteral("imgBMI(%1)").arg(i), "twipsWidth"), widths[i]);
        QCOMPARE(left(w, QStringLiteral("lblBMIValue(%1)").arg(i)), lefts[i] + widths[i] - 532.5);
        QCOMPARE(left(w, QStringLiteral("lblWeights(%1)").arg(i)), lefts[i] + widths[i] - 532.5);
        QCOMPARE(twips(w, QStringLiteral("lnePosition(%1)").arg(i), "X1"), lefts[i] + widths[i] + 7.5);
        QCOMPARE(twips(w, QStringLiteral("lnePosition(%1)").arg(i), "X2"), lefts[i] + widths[i] + 7.5);
    }
    QCOMPARE(twips(w, QStringLiteral("lblWeights(1)"), "twipsTop"), 690.0);  // odd labels above the bars
    QCOMPARE(twips(w, QStringLiteral("lblWeights(2)"), "twipsTop"), 1890.0);
    // lblNormal's left is 1467 + (1196 − 465) / 2 = 1832.5, inside bar 2.
    QCOMPARE(left(w, QStringLiteral("lblNormal")), 1467 + (1196 - 465) / 2.0);
    // 22.20 puts the marker in bar 2, and 150 lbs lies between the normal limits 140.2 and 178.8
    // lbs.
    QCOMPARE(markedBar(w), 2);
    QCOMPARE(left(w, QStringLiteral("imgTriangle")), left(w, QStringLiteral("imgCurrentBMI")) - 172.5 + 52);
}

void TestIdealWeight::otherSexRedrawsAtOnce()
{
    // Opening as a woman draws the female captions at once, and bar 8 ends at 9809 rather than the
    // man's 7707 + 2100 = 9807. Clicking optMale redraws without Calculate, and the BMI stays
    // 22.20 because height and weight are unchanged.
    setDiet(QStringLiteral("P"), QStringLiteral("F"), 5.75f, 12623, 150);
    frmIdealWeight* w = open();
    QVERIFY(selected(w, QStringLiteral("optFemale")));
    QCOMPARE(captions(w, QStringLiteral("lblWeights")).mid(1, 4),
             withUnit({"129.3", "174.7", "184.9", "218.7"}, QStringLiteral("lbs.")));
    QCOMPARE(captions(w, QStringLiteral("lblLegend"))[1], QStringLiteral("Underweight 17.5-19.1"));
    QCOMPARE(twips(w, QStringLiteral("imgBMI(8)"), "twipsLeft") + twips(w, QStringLiteral("imgBMI(8)"), "twipsWidth"),
             9809.0);
    click(w, QStringLiteral("optMale"));
    QCOMPARE(captions(w, QStringLiteral("lblWeights"))[1], QStringLiteral("140.2 lbs."));
    QCOMPARE(text(w, QStringLiteral("lblCurrentBMI")), QStringLiteral("22.20"));
}

void TestIdealWeight::resultsRowAtItsLefts_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<float>("height");
    QTest::addColumn<double>("weight");
    QTest::newRow("kilograms") << "M" << 1.75f << 70.0;
    QTest::newRow("pounds, three digits") << "P" << 6.5f << 250.0;
}

// Each result-row label has a fixed twips left and sits at x = round(left / 15), for example 7890
// / 15 = 526. Its text must end at or before the next label's x, lblNormal must use a smaller font
// and fit its width, and Readability::check must find nothing.
void TestIdealWeight::resultsRowAtItsLefts()
{
    QFETCH(QString, system);
    QFETCH(float, height);
    QFETCH(double, weight);
    setDiet(system, QStringLiteral("M"), height, 12623, float(weight));
    frmIdealWeight* w = open();
    const QList<QPair<QString, double>> row = {
        {"lblNormalWeightMin", 7890}, {"Label5", 8520}, {"lblNormalWeightMax", 8760}, {"lblCurrentWeightUnit", 9330}};
    for (int i = 0; i < row.size(); ++i) {
        auto* label = TestSupport::find<QLabel>(w, row[i].first);
        QCOMPARE(left(w, row[i].first), row[i].second);
        QCOMPARE(label->x(), qRound(row[i].second / 15));
        // Each text ends before the next begins.
        if (i + 1 < row.size()) {
            const int end = label->x() + label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(end <= TestSupport::find<QLabel>(w, row[i + 1].first)->x(), qPrintable(label->text()));
        }
    }
    auto* normal = TestSupport::find<QLabel>(w, QStringLiteral("lblNormal"));
    QVERIFY(normal->font().pointSizeF() < w->font().pointSizeF());
    QVERIFY(normal->fontMetrics().horizontalAdvance(normal->text()) <= normal->width());
    const QList<Readability::Finding> findings = Readability::check(w);
    QVERIFY2(findings.isEmpty(), qPrintable(Readability::describe(findings)));
}

void TestIdealWeight::metricScale()
{
    // 70 kg over 1.75² = 3.0625 gives 22.857, shown as "22.86". The weight captions use "kgm.",
    // lblWeight uses "kg." and lblBMIWeightUnit uses "kgs.", each as tested here.
    setDiet(QStringLiteral("M"), QStringLiteral("M"), 1.75f, 12623, 70);
    frmIdealWeight* w = open();
    QCOMPARE(text(w, QStringLiteral("lblCurrentBMI")), QStringLiteral("22.86"));
    QCOMPARE(captions(w, QStringLiteral("lblWeights")).mid(0, 3), withUnit({"53.6", "63.4", "80.8"}, "kgm."));
    QCOMPARE(text(w, QStringLiteral("lblWeight")), QStringLiteral("kg."));
    QCOMPARE(text(w, QStringLiteral("lblBMIWeightUnit")), QStringLiteral("kgs."));
    click(w, QStringLiteral("optFemale"));
    QCOMPARE(text(w, QStringLiteral("lblNormalWeightMin")), QStringLiteral("58.5 kgm."));
    QCOMPARE(text(w, QStringLiteral("lblNormalWeightMax")), QStringLiteral("79 kgm."));

    // 1 m 80, 80 kg: kilograms over metres squared.
    click(w, QStringLiteral("chkOtherHeight"));
    TestSupport::type(w, QStringLiteral("txtHeightPart"), QStringLiteral("80"));
    click(w, QStringLiteral("optOther"));
    TestSupport::type(w, QStringLiteral("txtWeight"), QStringLiteral("80"));
    click(w, QStringLiteral("cmdCalculate"));
    // 80 / 1.8² = 80 / 3.24 = 24.69.
    QCOMPARE(text(w, QStringLiteral("lblCurrentBMI")), QStringLiteral("24.69"));
}

void TestIdealWeight::typedWeightOnTheOtherFactor()
{
    // 178.8 lbs at 69 in gives 26.47 and lands in bar 3, while 177.7 lands in bar 2, since the
    // man's bar 2 caption is 178.8 lbs. "0" puts the marker at 240, bar 0's left. "500" is the
    // last case left standing after the loop and puts it at 9807 − 52.5.
    setDiet(QStringLiteral("P"), QStringLiteral("F"), 5.75f, 12623, 150);
    frmIdealWeight* w = open();
    click(w, QStringLiteral("optOther"));
    TestSupport::type(w, QStringLiteral("txtWeight"), QStringLiteral("178.8"));
    click(w, QStringLiteral("optMale"));  // a change of sex redraws with the typed weight
    QCOMPARE(text(w, QStringLiteral("lblCurrentBMI")), QStringLiteral("26.47"));
    QCOMPARE(markedBar(w), 3);
    const QList<QPair<QString, int>> cases = {{"0", -1}, {"177.7", 2}, {"500", 8}};
    for (const auto& c : cases) {
        TestSupport::type(w, QStringLiteral("txtWeight"), c.first);
        click(w, QStringLiteral("cmdCalculate"));
        if (c.second < 0)
            QCOMPARE(left(w, QStringLiteral("imgCurrentBMI")), 240.0);  // below 12: at the origin
        else
            QCOMPARE(markedBar(w), c.second);
    }
    QCOMPARE(left(w, QStringLiteral("imgCurrentBMI")), 9807 - 52.5);  // above 60: the end of the scale
}

void TestIdealWeight::heightZeroKeepsTheDisplay_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("weight");
    QTest::newRow("imperial") << "P"
                              << "150";
    QTest::newRow("metric") << "M"
                            << "70";
    QTest::newRow("0 / 0") << "P"
                           << "0";
}

// Whether the weight is 150, 70 or 0, a typed height of 0 is refused as not positive with focus on
// txtHeightWhole, though txtHeightPart was typed last. The BMI text and marker left stay as
// captured, and no Halvora.txt is written in the fixture folder.
void TestIdealWeight::heightZeroKeepsTheDisplay()
{
    QFETCH(QString, system);
    QFETCH(QString, weight);
    setDiet(system, QStringLiteral("M"), system == QLatin1String("M") ? 1.75f : 5.75f, 12623, 70);
    frmIdealWeight* w = open();
    const QString bmi = text(w, QStringLiteral("lblCurrentBMI"));
    const double marker = left(w, QStringLiteral("imgCurrentBMI"));
    click(w, QStringLiteral("chkOtherHeight"));
    TestSupport::type(w, QStringLiteral("txtHeightWhole"), QStringLiteral("0"));
    TestSupport::type(w, QStringLiteral("txtHeightPart"), QStringLiteral("0"));
    click(w, QStringLiteral("optOther"));
    TestSupport::type(w, QStringLiteral("txtWeight"), weight);
    // A typed height of 0 is the box's to refuse: no division is tried.
    QString shown;
    TestSupport::answerMessage(true, &shown);
    click(w, QStringLiteral("cmdCalculate"));
    QCOMPARE(shown, QStringLiteral("Entry must be positive."));
    QCOMPARE(QApplication::focusWidget(), find<QWidget>(w, QStringLiteral("txtHeightWhole")));
    QCOMPARE(text(w, QStringLiteral("lblCurrentBMI")), bmi);
    QCOMPARE(left(w, QStringLiteral("imgCurrentBMI")), marker);
    QVERIFY(!QFile::exists(fixture.folder() + QStringLiteral("/Halvora.txt")));
}

void TestIdealWeight::currentHasNoFallback()
{
    // The only journal row has weight 0, so Current raises the message. The starting 150 is not
    // taken: Other is selected and txtWeight keeps 150, unlocked. After a 160.5 row is added and
    // the window reopened, Current shows 160.5, locked.
    setDiet(QStringLiteral("P"), QStringLiteral("M"), 5.75f, 12623, 150);
    addBody(3, {{"Weight", 0}, {"Waist", 30}});
    frmIdealWeight* w = open();
    QString shown;
    TestSupport::answerMessage(true, &shown);
    click(w, QStringLiteral("optCurrent"));
    QCOMPARE(shown, QStringLiteral(" There is no current weight in the system please use other."));
    QVERIFY(selected(w, QStringLiteral("optOther")));
    QCOMPARE(text(w, QStringLiteral("txtWeight")), QStringLiteral("150"));
    QVERIFY(!locked(w, QStringLiteral("txtWeight")));

    addBody(1, {{"Weight", 160.5}});
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = open();
    click(w, QStringLiteral("optCurrent"));
    QCOMPARE(text(w, QStringLiteral("txtWeight")), QStringLiteral("160.5"));
    QVERIFY(locked(w, QStringLiteral("txtWeight")));
}

// "nine" in txtHeightPart is refused by a background click. Focus goes back to that box, and
// LastFocused records its name.
void TestIdealWeight::backgroundClickChecksTheBoxLeft()
{
    setDiet(QStringLiteral("P"), QStringLiteral("M"), 5.75f, 12623, 150);
    frmIdealWeight* w = open();
    click(w, QStringLiteral("chkOtherHeight"));
    TestSupport::type(w, QStringLiteral("txtHeightPart"), QStringLiteral("nine"));
    QString shown;
    TestSupport::answerMessage(true, &shown);
    clickBackground(w);
    QCOMPARE(shown, QStringLiteral("Entry must be numeric."));
    QCOMPARE(QApplication::focusWidget(), find<QWidget>(w, QStringLiteral("txtHeightPart")));
    QCOMPARE(frmIdealWeight::LastFocused, QStringLiteral("txtHeightPart"));
}

// frame is the cmbBodyFrame index chosen before Calculate. Heights under "P" are in feet, so 5 +
// 10/12 is 70 in.
void TestIdealWeight::moreIdealWeights_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<float>("height");
    QTest::addColumn<int>("ageDays");
    QTest::addColumn<float>("weight");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("peoples");
    QTest::newRow("man imperial") << "P"
                                  << "M" << float(5 + 10 / 12.0) << 12000 << 160.f << 1 << "151 lbs. to 163 lbs."
                                  << "160.15 lbs.";
    QTest::newRow("man metric") << "M"
                                << "M" << 1.78f << 12000 << 72.f << 1 << "68 kgm. to 74 kgm."
                                << "72.44 kgm.";
    QTest::newRow("woman imperial") << "P"
                                    << "F" << float(5 + 4 / 12.0) << 12958 << 130.f << 0 << "114 lbs. to 127 lbs."
                                    << "122.29 lbs.";
    QTest::newRow("woman metric") << "M"
                                  << "F" << 1.63f << 14600 << 60.f << 0 << "52 kgm. to 58 kgm."
                                  << "56.41 kgm.";
}

void TestIdealWeight::moreIdealWeights()
{
    QFETCH(QString, system);
    QFETCH(QString, gender);
    QFETCH(float, height);
    QFETCH(int, ageDays);
    QFETCH(float, weight);
    QFETCH(int, frame);
    setDiet(system, gender, height, ageDays, weight);
    frmIdealWeight* w = open();
    QString caption, atOpen, range, peoples;
    // Results are read inside the handler because more closes the dialog. The list starts on
    // "Small", and the People's choice text at open must equal the one after Calculate, whatever
    // frame was chosen.
    more(w, [&](QDialog* d) {
        caption = d->windowTitle();
        atOpen = text(d, QStringLiteral("lblPeoplesChoiceResult"));
        auto* list = find<QComboBox>(d, QStringLiteral("cmbBodyFrame"));
        QCOMPARE(list->currentText(), QStringLiteral("Small"));
        list->setCurrentIndex(frame);
        click(d, QStringLiteral("cmdCalculate"));
        range = text(d, QStringLiteral("lblMetroResult"));
        peoples = text(d, QStringLiteral("lblPeoplesChoiceResult"));
    });
    QCOMPARE(caption, QStringLiteral("More ideal weights: Spring"));
    QTEST(range, "range");
    QTEST(peoples, "peoples");
    QCOMPARE(atOpen, peoples);
}

void TestIdealWeight::tableEdgesAndFailures()
{
    // 1.95 m comes to 77 in, past the men's rows. The range text says so, People's choice is still
    // computed as 88.73 kgm., and HeightInInches keeps 77 after the dialog closes.
    setDiet(QStringLiteral("M"), QStringLiteral("M"), 1.95f, 12000, 90);  // 77 in: past the men's rows
    frmIdealWeight* w = open();
    QString range, peoples;
    more(w, [&](QDialog* d) {
        range = text(d, QStringLiteral("lblMetroResult"));
        peoples = text(d, QStringLiteral("lblPeoplesChoiceResult"));
    });
    QCOMPARE(range, QStringLiteral("Your height is outside the table."));
    QCOMPARE(peoples, QStringLiteral("88.73 kgm."));
    QCOMPARE(frmIdealWeight2::HeightInInches, qint16(77));

    // A height that cannot be read, or of 0: the box says so and More opens nothing.
    for (const auto& [whole, part, message] :
         {std::tuple{"1", "x", "Entry must be numeric."}, std::tuple{"0", "0", "Entry must be positive."}}) {
        // The height boxes are set directly, then the armed answer catches the message cmdMore
        // raises for each pair: "x" as non-numeric and 0 m 0 as not positive.
        setText(w, QStringLiteral("txtHeightWhole"), QString::fromLatin1(whole));
        setText(w, QStringLiteral("txtHeightPart"), QString::fromLatin1(part));
        QString shown;
        TestSupport::answerMessage(true, &shown);
        click(w, QStringLiteral("cmdMore"));
        QCOMPARE(shown, QString::fromLatin1(message));
    }
}

QTEST_MAIN(TestIdealWeight)
#include "tst_idealweight.moc"
