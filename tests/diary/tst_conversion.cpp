// The conversion tables driven as a person would: the three rows with their factors and result
// format, the checks when a box is left, before "&Calculate" and "&Exit" (by click or key) and on a
// click on the background.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "Readability.h"
#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "diary/Conversions.h"
#include "diary/frmConversion2.h"
#include "platform/ModalSeam.h"
#include "platform/ValidatedField.h"
#include "platform/WindowRegistry.h"

using namespace TestSupport;

namespace {
// Opens the conversion window modally and runs `body` on it while it is open, then closes it.
void withConversions(const std::function<void(frmConversion2*)>& body)
{
    // The handler is registered before Modal::exec opens the window, so it runs while the window
    // is shown. The final reject closes the window if body left it open, which lets exec return.
    answerNext([body](QDialog* dialog) {
        auto* w = qobject_cast<frmConversion2*>(dialog);
        // Any other dialog aborts the whole run instead of running body against the wrong window.
        if (!w) qFatal("expected the conversion window, got %s", qPrintable(dialog->objectName()));
        w->activateWindow();
        // Failing to become active is only a warning here. The tests that depend on focus wait for
        // activation again themselves.
        if (!QTest::qWaitForWindowActive(w)) qWarning("the conversion window did not become active");
        body(w);
        if (w->isVisible()) w->reject();
    });
    Modal::exec(WindowRegistry::instance<frmConversion2>());
}

// The labels are read in row order (weight, height, volume), matching the row indexes 0..2 used by
// converts.
QStringList results(frmConversion2* w) { return {w->lblWeight->text(), w->lblHeight->text(), w->lblVolume->text()}; }
}  // namespace

class TestConversion : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void init()
    {
        fixture.initEmpty();
        // The diet name set here is what the window title must end with.
        G().gDietName = QStringLiteral("Sample");
    }
    void cleanup() { fixture.cleanup(); }

    void opensOnOneOfEach();
    void calculationStandsUnderTheWeightTable();
    void converts_data();
    void converts();
    void checks_data();
    void checks();
    void calculateChecksEveryBoxFirst();
    void exitWaitsForAValidEntry_data();
    void exitWaitsForAValidEntry();
    void backgroundClickChecksTheLastBoxAgain();
    void boxesShowTheLongestEntryWhole();
};

void TestConversion::opensOnOneOfEach()
{
    withConversions([](frmConversion2* w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Common conversions: Sample"));
        for (ValidatedField* box : {w->txtWeight, w->txtHeight, w->txtVolume})
            QCOMPARE(box->text(), QStringLiteral("1"));
        QCOMPARE(w->cmbWeight->currentText(), QStringLiteral("Ounces"));
        QCOMPARE(w->cmbHeight->currentText(), QStringLiteral("Inches"));
        QCOMPARE(w->cmbVolume->currentText(), QStringLiteral("Cups"));
        QCOMPARE(w->cmbVolume->itemText(1), QStringLiteral("Liters"));
        // These are the defaults: 1 ounce × 28.35 = 28.35 grams, 1 inch × 2.54 = 2.54 centimetres,
        // and 1 cup × 0.23 = 0.23 litres.
        QCOMPARE(results(w), (QStringList{" = 28.35 Grams", " = 2.54 Centimeters", " = 0.23 Liters"}));
        QVERIFY(w->findChild<QLabel*>() != nullptr);
        bool found = false;
        for (QLabel* label : w->findChildren<QLabel*>())
            found |= label->text() == QLatin1String("1 gram  = 0 .0353 ounces");
        QVERIFY(found);
    });
}

void TestConversion::calculationStandsUnderTheWeightTable()
{
    withConversions([](frmConversion2* w) {
        // Each frame is mapped into window coordinates, so frames with different parents can be
        // compared.
        auto place = [w](const char* name) {
            auto* widget = findWidget(w, QString::fromLatin1(name));
            return QRect(widget->mapTo(w, QPoint(0, 0)), widget->size());
        };
        const QRect calculate = place("freCalculate");
        const QRect weight = place("freWeightTable");
        // In the left half, below the Weight table and as wide as it, beside the right half's tables.
        QVERIFY(calculate.top() > weight.bottom());
        QCOMPARE(calculate.left(), weight.left());
        QCOMPARE(calculate.width(), weight.width());
        for (const char* right : {"freHeightTable", "freVolumeTable", "freMiscTable"}) {
            QVERIFY(place(right).left() > calculate.right());
            QVERIFY(!place(right).intersects(calculate));
        }
        // The Calculate frame may reach at most 10 pixels below the bottom of the Misc table.
        QVERIFY(calculate.bottom() <= place("freMiscTable").bottom() + 10);
        const QList<Readability::Finding> findings = Readability::check(w);
        QVERIFY2(findings.isEmpty(), qPrintable(Readability::describe(findings)));
    });
}

void TestConversion::converts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("result");
    // Each row gives the table row, the unit's index in its list, the typed amount and the result.
    // 100000 × 28.35 gives 2835000.00 at the largest accepted entry.
    QTest::newRow("100000 ounces") << 0 << 0 << "100000"
                                   << " = 2835000.00 Grams";
    // Grams to ounces divides: 100 / 28.35 = 3.527, shown as 3.53.
    QTest::newRow("100 grams") << 0 << 1 << "100"
                               << " = 3.53 Ounces";
    QTest::newRow("0 grams") << 0 << 1 << "0"
                             << " = 0.00 Ounces";
    QTest::newRow("12 inches") << 1 << 0 << "12"
                               << " = 30.48 Centimeters";
    QTest::newRow("1 centimetre") << 1 << 1 << "1"
                                  << " = 0.39 Inches";
    QTest::newRow("0 cups") << 2 << 0 << "0"
                            << " = 0.00 Liters";
    // Litres to cups divides by 0.23: 100000 / 0.23 = 434782.608…, shown as 434782.61.
    QTest::newRow("100000 litres") << 2 << 1 << "100000"
                                   << " = 434782.61 Cups";
    // 0.5 × 0.23 = 0.115, shown with two decimals as 0.12.
    QTest::newRow("half a cup") << 2 << 0 << "0.5"
                                << " = 0.12 Liters";
}

void TestConversion::converts()
{
    QFETCH(int, row);
    QFETCH(int, unit);
    QFETCH(QString, amount);
    QFETCH(QString, result);
    // The pure conversion is checked first, then the same entry is run through the window.
    QCOMPARE(Conversions::convert(Conversions::Row(row), unit, amount.toDouble()), result);
    withConversions([&](frmConversion2* w) {
        ValidatedField* boxes[] = {w->txtWeight, w->txtHeight, w->txtVolume};
        QComboBox* lists[] = {w->cmbWeight, w->cmbHeight, w->cmbVolume};
        type(w, boxes[row]->objectName(), amount);
        lists[row]->setCurrentIndex(unit);
        // A new unit or number alone changes no result.
        QCOMPARE(results(w), (QStringList{" = 28.35 Grams", " = 2.54 Centimeters", " = 0.23 Liters"}));
        // Only Calculate writes the new result into the row's label.
        click(w, QStringLiteral("cmdCalculate"));
        QCOMPARE(results(w)[row], result);
    });
}

void TestConversion::checks_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "Entry must be numeric.";
    QTest::newRow("text") << "abc"
                          << "Entry must be numeric.";
    QTest::newRow("minus one") << "-1"
                               << "Entry must be positive.";
    QTest::newRow("above 100000") << "100000.01"
                                  << "Entry must be less than 100,000.";
    QTest::newRow("zero passes") << "0"
                                 << "";
    QTest::newRow("100000 passes") << "100000"
                                   << "";
}

void TestConversion::checks()
{
    QFETCH(QString, entry);
    QFETCH(QString, message);
    // Conversions::check returns the message followed by ",1" for a bad entry, and an empty string
    // when the entry passes.
    QCOMPARE(Conversions::check(entry), message.isEmpty() ? QString() : message + QStringLiteral(",1"));
    withConversions([&](frmConversion2* w) {
        type(w, QStringLiteral("txtHeight"), entry);
        QString shown;
        // A message handler is registered only when a message is expected, so `shown` stays empty
        // for accepted entries.
        if (!message.isEmpty()) answerMessage(true, &shown);
        // Leaving the box with Tab triggers the check.
        QTest::keyClick(w->txtHeight, Qt::Key_Tab);
        QCOMPARE(shown, message);
        // Focus stays in the box only when the entry was refused.
        QCOMPARE(w->focusWidget() == w->txtHeight, !message.isEmpty());
    });
}

void TestConversion::calculateChecksEveryBoxFirst()
{
    withConversions([](frmConversion2* w) {
        // The access key presses the button without the box being left.
        type(w, QStringLiteral("txtVolume"), QStringLiteral("-2"));
        QString shown;
        answerMessage(true, &shown);
        // Alt+C presses Calculate while the volume box still has focus, so the check must come
        // from the button rather than from leaving the box.
        QTest::keyClick(w->txtVolume, Qt::Key_C, Qt::AltModifier);
        // The button shows itself pressed for a moment before it clicks.
        QTRY_COMPARE(shown, QStringLiteral("Entry must be positive."));
        QCOMPARE(w->focusWidget(), w->txtVolume);

        // A click on the button with a bad entry in the focused box shows the message and converts
        // nothing. The volume is mended first: leaving it with "-2" would rightly ask again.
        w->txtVolume->setText(QStringLiteral("1"));
        type(w, QStringLiteral("txtWeight"), QStringLiteral("2"));
        type(w, QStringLiteral("txtHeight"), QStringLiteral("x"));
        answerMessage(true, &shown);
        QTest::mouseClick(w->cmdCalculate, Qt::LeftButton);
        QCOMPARE(shown, QStringLiteral("Entry must be numeric."));
        // The weight result still shows the default, so nothing was converted even though the
        // weight box held 2.
        QCOMPARE(results(w)[0], QStringLiteral(" = 28.35 Grams"));

        type(w, QStringLiteral("txtHeight"), QStringLiteral("3"));
        // The window is active again once the message has gone.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w->txtHeight, Qt::Key_C, Qt::AltModifier);
        // 2 × 28.35 = 56.70 and 3 × 2.54 = 7.62. The volume of 1 cup stays 0.23.
        QTRY_COMPARE(results(w), (QStringList{" = 56.70 Grams", " = 7.62 Centimeters", " = 0.23 Liters"}));
    });
}

void TestConversion::exitWaitsForAValidEntry_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("click") << "click";
    QTest::newRow("access key") << "Alt+E";
    QTest::newRow("Escape") << "Escape";
}

void TestConversion::exitWaitsForAValidEntry()
{
    QFETCH(QString, route);
    withConversions([&](frmConversion2* w) {
        // Each route closes the window in a different way: by mouse, by access key, or by Escape
        // from the weight box.
        const auto exit = [&] {
            if (route == QLatin1String("click"))
                QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
            else if (route == QLatin1String("Alt+E"))
                QTest::keyClick(w->txtWeight, Qt::Key_E, Qt::AltModifier);
            else
                QTest::keyClick(w->txtWeight, Qt::Key_Escape);
        };
        type(w, QStringLiteral("txtWeight"), QStringLiteral("abc"));
        QString shown;
        answerMessage(true, &shown);
        exit();
        // The button shows itself pressed for a moment before it clicks.
        QTRY_COMPARE(shown, QStringLiteral("Entry must be numeric."));
        // The refused entry keeps the window open and the focus in the box.
        QVERIFY(w->isVisible());
        QCOMPARE(w->focusWidget(), w->txtWeight);
        type(w, QStringLiteral("txtWeight"), QStringLiteral("4"));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        exit();
        // QTRY waits because the button's press is shown before it acts.
        QTRY_VERIFY(!w->isVisible());
    });
}

void TestConversion::backgroundClickChecksTheLastBoxAgain()
{
    withConversions([](frmConversion2* w) {
        // Before any check nothing happens.
        QTest::mouseClick(w->Picture1, Qt::LeftButton, {}, QPoint(2, 2));

        type(w, QStringLiteral("txtHeight"), QStringLiteral("5"));
        QTest::keyClick(w->txtHeight, Qt::Key_Tab);
        // setText changes the box without a check, and setFocus moves away without leaving through
        // Tab.
        w->txtHeight->setText(QStringLiteral("-5"));
        w->txtWeight->setFocus();
        QString shown;
        answerMessage(true, &shown);
        // The click on the background checks again the box that was last checked, which now holds
        // -5, and sends focus back to it.
        QTest::mouseClick(w->Picture1, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(shown, QStringLiteral("Entry must be positive."));
        QCOMPARE(w->focusWidget(), w->txtHeight);
    });
}

QTEST_MAIN(TestConversion)
// Each box is wide enough for the longest entry its check accepts, which the box declares (the
// readability checks, run at 100 % and 150 %, hold every declaring box to it).
void TestConversion::boxesShowTheLongestEntryWhole()
{
    withConversions([](frmConversion2* w) {
        for (ValidatedField* box : {w->txtWeight, w->txtHeight, w->txtVolume}) {
            // The box itself declares the longest entry it accepts.
            const QString longest = box->longestAccepted();
            QVERIFY(!longest.isEmpty());
            // The declared longest entry must pass the same check that the boxes apply.
            QCOMPARE(Conversions::check(longest), QString());
            // Typical accepted entries must be no wider than the declared longest, so sizing each
            // box for that entry shows them whole.
            for (const QString& typed : {QStringLiteral("100000"), QStringLiteral("250.75")})
                QVERIFY(box->fontMetrics().horizontalAdvance(typed) <= box->fontMetrics().horizontalAdvance(longest));
        }
        const QList<Readability::Finding> findings = Readability::entriesHoldLongest(w);
        QVERIFY2(findings.isEmpty(), qPrintable(Readability::describe(findings)));
    });
}

#include "tst_conversion.moc"
