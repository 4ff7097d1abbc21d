// The exercise dictionary with its calorie panel, and the MET calculator it opens, driven through
// the real windows; checks what the windows show and what the table holds.

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include "ExerciseTestData.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "exercises/frmCalcMET.h"
#include "exercises/frmExerciseDictionary.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/NavigatorBar.h"
#include "platform/Numbers.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"
#include "platform/WindowRegistry.h"

using namespace TestSupport;
using namespace ExerciseTestData;

namespace {
// Opens the dictionary through the window registry and waits until it is active, since the boxes'
// checks run as the focus moves; a window that never becomes active brings only a warning.
frmExerciseDictionary* openDictionary()
{
    auto* window = WindowRegistry::show<frmExerciseDictionary>();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) qWarning("the dictionary did not become active");
    return window;
}

// Reads the code from the window's record cursor, not from a box, so it shows which row is
// current.
qint32 shownCode(frmExerciseDictionary* w) { return w->rsExDict->value(QStringLiteral("Exercise_Cd")).toInt(); }

// Picks the combo entry below the current one from the keyboard, as a user would.
void chooseNextGroup(frmExerciseDictionary* w)
{
    // The focus goes to the combo first so the key press changes its choice as a user's would,
    // through the window's own handling.
    w->cmbExGroups->setFocus();
    QTest::keyClick(w->cmbExGroups, Qt::Key_Down);
}

// Clicks near the top-left corner of the given widget, used here as a background area.
void clickBackground(QWidget* background) { QTest::mouseClick(background, Qt::LeftButton, {}, QPoint(2, 2)); }

// Answers the next modal thing, the message dialog or a plain message box, keeping its text.
void answerEither(QStringList* said)
{
    // A QMessageBox is closed with its OK button; the window's own message dialog is closed with
    // cmdOK, and its text comes from lblText.
    answerNext([said](QDialog* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            *said << box->text();
            click(dialog, QStringLiteral("OK"));
        } else {
            *said << find<QLabel>(dialog, QStringLiteral("lblText"))->text();
            click(dialog, QStringLiteral("cmdOK"));
        }
    });
}

// Puts a MET value into the box in one change, as a paste does; a text that is not a number brings the
// box's "Entry must be numeric." at once. "left": the focus stays on the name box meanwhile.
void putMets(frmExerciseDictionary* w, const QString& text, bool left)
{
    // The numeric check opens its message during the change itself, so the answer must be
    // registered before it.
    if (!Numbers::isNumeric(text)) answerMessage(true);
    // With the focus on the name box the MET box is never left, so its focus-out check never runs;
    // otherwise the whole text is replaced in one insert.
    if (left) {
        w->txtEx_Desc->setFocus();
        w->txtMETS->setText(text);
    } else {
        w->txtMETS->setFocus();
        w->txtMETS->selectAll();
        w->txtMETS->insert(text);
    }
}

// The refusal for a MET value that burns nothing, compared word for word.
const QString kNotZero = QStringLiteral("All numeric fields muxt be filled in");
}  // namespace

class TestExerciseDictionary : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void init()
    {
        // Each test starts from a fresh copy of the shipped database and a metric diet of 70 kg.
        fixture.initShipped();
        makeDietCurrent(QStringLiteral("M"), 70);
        // Four exercises in group 14 at 3 METs are added: with them the table holds 603 rows, and
        // the next new exercise gets code 613.
        addExercise(606, QStringLiteral("Test 606"), 14, 3.0);
        addExercise(607, QStringLiteral("Test 607"), 14, 3.0);
        addExercise(611, QStringLiteral("Test 611"), 14, 3.0);
        addExercise(612, QStringLiteral("Test 612"), 14, 3.0);
    }
    void cleanup()
    {
        // The default locale is reset, since panelReadsTheWeightWithTheLocale switches it to
        // German.
        QLocale::setDefault(QLocale::c());
        fixture.cleanup();
    }

    void opensOnTheFirstExercise();
    void newExerciseIsSavedAndShownByItsCode();
    void cancelDropsTheNewExercise();
    void emptyNameIsRefusedAndKept_data();
    void emptyNameIsRefusedAndKept();
    void shippedExercisesAreGuarded_data();
    void shippedExercisesAreGuarded();
    void shippedGroupCannotChange();
    void unsavedEditsAreDroppedOnAMove();
    void deleteShowsTheLastExercise();
    void deletingTheOnlyExerciseEmptiesTheList();
    void emptyListStartsANewExercise();
    void groupFilterAndPicture();
    void metsBoxChecks();
    void exitBehindTheMetsCheck();
    void panelOpensWithTheCurrentWeight_data();
    void panelOpensWithTheCurrentWeight();
    void panelCalculates_data();
    void panelCalculates();
    void panelReadsTheWeightWithTheLocale();
    void panelBoxChecks_data();
    void panelBoxChecks();
    void distanceGuardKeepsTheResult();
    void backgroundRechecksTheLastBox();
    void movingResetsThePanel();
    void calculatorWorksOutAndSets_data();
    void calculatorWorksOutAndSets();
    void calculatorIsLockedForShippedExercises();
    void calculatorReportsAZeroWeightOnOpening();
    void calculatorChecksItsBoxes();
    void calculatorRefusesWhatItCannotWorkWith_data();
    void calculatorRefusesWhatItCannotWorkWith();
    void saveRefusesMetsNoJournalCanUse_data();
    void saveRefusesMetsNoJournalCanUse();
    void calculatorResultThatBurnsNothingIsNotSaved_data();
    void calculatorResultThatBurnsNothingIsNotSaved();
};

void TestExerciseDictionary::opensOnTheFirstExercise()
{
    auto* w = openDictionary();
    QCOMPARE(w->windowTitle(), QStringLiteral("Edit Exercises: Sample Diet"));
    // Rows go in name order, and the navigator counts all 603 exercises.
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Exercise Dictionary: 1 out of 603"));
    const QString first =
        Db::scalar(QStringLiteral("SELECT Ex_Desc FROM EX_DICTIONARY ORDER BY Ex_Desc LIMIT 1")).toString();
    QCOMPARE(w->txtEx_Desc->text(), first);
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));
    // The group list holds 17 entries and starts on the first exercise's group.
    QCOMPARE(w->cmbExGroups->count(), 17);
    QCOMPARE(w->cmbExGroups->currentData().toInt(),
             Db::scalar(QStringLiteral("SELECT Ex_GrpCd FROM EX_DICTIONARY ORDER BY Ex_Desc LIMIT 1")).toInt());
    QCOMPARE(w->chkExGroup->text(), QStringLiteral("Show this Group only"));
    w->Adodc1->Next->click();
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Exercise Dictionary: 2 out of 603"));
}

void TestExerciseDictionary::newExerciseIsSavedAndShownByItsCode()
{
    auto* w = openDictionary();
    click(w, QStringLiteral("cmdNew"));
    // A new exercise starts with the placeholder name, the group shown as Other and 2 METs; while
    // it is open, every control that leaves the row is disabled and Exit reads Cancel.
    QCOMPARE(w->txtEx_Desc->text(), QStringLiteral("Enter new exercise..."));
    QCOMPARE(w->cmbExGroups->currentText(), QStringLiteral("Other"));
    QCOMPARE(w->txtMETS->text(), QStringLiteral("2"));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("Cancel"));
    for (QWidget* control :
         {static_cast<QWidget*>(w->cmdNew), static_cast<QWidget*>(w->cmdDelete), static_cast<QWidget*>(w->cmdFind),
          static_cast<QWidget*>(w->chkExGroup), static_cast<QWidget*>(w->Adodc1)})
        QVERIFY(!control->isEnabled());

    type(w, QStringLiteral("txtEx_Desc"), QStringLiteral("Aqua jogging"));
    type(w, QStringLiteral("txtMETS"), QStringLiteral("8.5"));
    click(w, QStringLiteral("cmdUpdate"));

    // The new row takes code 613 and group code 23, the one shown as Other.
    QCOMPARE(exerciseValue(613, QStringLiteral("Ex_Desc")).toString(), QStringLiteral("Aqua jogging"));
    QCOMPARE(exerciseValue(613, QStringLiteral("Ex_GrpCd")).toInt(), 23);
    QCOMPARE(exerciseValue(613, QStringLiteral("METS")).toDouble(), 8.5);
    QCOMPARE(shownCode(w), 613);
    QCOMPARE(w->txtEx_Desc->text(), QStringLiteral("Aqua jogging"));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));
    QVERIFY(w->cmdNew->isEnabled() && w->Adodc1->isEnabled());
    // The navigator stands on the new row in name order: its position is the count of names
    // sorting before it plus one, out of a total that is now 604.
    const int position = count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY WHERE Ex_Desc < 'Aqua jogging'")) + 1;
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Exercise Dictionary: %1 out of 604").arg(position));

    // Changing it afterwards stays on it.
    type(w, QStringLiteral("txtMETS"), QStringLiteral("9"));
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(exerciseValue(613, QStringLiteral("METS")).toDouble(), 9.0);
    QCOMPARE(shownCode(w), 613);
}

void TestExerciseDictionary::cancelDropsTheNewExercise()
{
    auto* w = openDictionary();
    w->Adodc1->Next->click();
    // The row shown before New is remembered, because Cancel returns to it.
    const qint32 before = shownCode(w);
    click(w, QStringLiteral("cmdNew"));
    type(w, QStringLiteral("txtEx_Desc"), QStringLiteral("Not kept"));
    click(w, QStringLiteral("cmdCancel"));
    QCOMPARE(shownCode(w), before);
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));
    QVERIFY(w->cmdNew->isEnabled() && w->chkExGroup->isEnabled());
    // Nothing was written: the count stays 603, and the window stays open now that Cancel has
    // turned back into Exit.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY")), 603);
    QVERIFY(w->isVisible());
    click(w, QStringLiteral("cmdCancel"));  // "&Exit" now closes
    QTRY_VERIFY(!WindowRegistry::existing<frmExerciseDictionary>());
}

void TestExerciseDictionary::emptyNameIsRefusedAndKept_data()
{
    QTest::addColumn<QString>("mets");
    // A null text leaves the new exercise's own 2 METs in place.
    QTest::newRow("a new exercise's MET value") << QString();
    // The description is named first, before a MET value that burns nothing.
    QTest::newRow("MET value 0") << QStringLiteral("0");
}

void TestExerciseDictionary::emptyNameIsRefusedAndKept()
{
    QFETCH(QString, mets);
    auto* w = openDictionary();
    click(w, QStringLiteral("cmdNew"));
    type(w, QStringLiteral("txtEx_Desc"), QString());
    if (!mets.isEmpty()) type(w, QStringLiteral("txtMETS"), mets);
    QString required;
    QString refusal;
    // Two boxes are expected in turn: the window's own Fields Required box, then the one carrying
    // the database's CHECK refusal.
    answerNext([&required](QDialog* box) {
        required = box->windowTitle() + QLatin1Char('|') + qobject_cast<QMessageBox*>(box)->text();
        click(box, QStringLiteral("OK"));
    });
    answerMessageBox(&refusal);
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(required, QStringLiteral("Fields Required|Fields marked with asterisk are required"));
    QVERIFY(refusal.contains(QStringLiteral("CHECK"), Qt::CaseInsensitive));
    // Neither box wrote a row, and the window is still adding, so the typed values remain for
    // correction.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY")), 603);
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("Cancel"));
    QVERIFY(w->rsExDict->isAdding());
    // Corrected, it saves.
    type(w, QStringLiteral("txtEx_Desc"), QStringLiteral("Second try"));
    // With a MET value of 0, the correction also needs a value that burns something.
    if (!mets.isEmpty()) type(w, QStringLiteral("txtMETS"), QStringLiteral("5"));
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY WHERE Ex_Desc = 'Second try'")), 1);
}

void TestExerciseDictionary::shippedExercisesAreGuarded_data()
{
    QTest::addColumn<qint32>("code");
    QTest::addColumn<bool>("changeable");
    QTest::addColumn<bool>("deletable");
    // Of the four added codes, 606 can be neither changed nor deleted, 607 and 611 can only be
    // deleted, and 612 allows both.
    QTest::newRow("606") << 606 << false << false;
    QTest::newRow("607") << 607 << false << true;
    QTest::newRow("611") << 611 << false << true;
    QTest::newRow("612") << 612 << true << true;
}

void TestExerciseDictionary::shippedExercisesAreGuarded()
{
    QFETCH(qint32, code);
    QFETCH(bool, changeable);
    QFETCH(bool, deletable);
    auto* w = openDictionary();
    w->showExercise(code);
    QCOMPARE(shownCode(w), code);
    const QString stored = w->txtEx_Desc->text();

    type(w, QStringLiteral("txtEx_Desc"), QStringLiteral("Renamed"));
    QString text;
    // A refusal message is expected only for a code that cannot change; for 612, Save opens
    // nothing.
    if (!changeable) answerMessage(true, &text);
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(exerciseValue(code, QStringLiteral("Ex_Desc")).toString(),
             changeable ? QStringLiteral("Renamed") : stored);
    if (!changeable) {
        QCOMPARE(text, QStringLiteral("Original Exercise cannot be changed !"));
        // A refused rename also puts the stored name back in the box.
        QCOMPARE(w->txtEx_Desc->text(), stored);
    }

    // Delete always opens one box: either the question for a deletable code, answered Yes, or the
    // refusal.
    answerMessage(true, &text);
    click(w, QStringLiteral("cmdDelete"));
    if (deletable) {
        QVERIFY(text.startsWith(QStringLiteral("Are you sure you want delete this Exercise? ")));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY WHERE Exercise_Cd = ?"), {code}), 0);
    } else {
        QCOMPARE(text, QStringLiteral("Original Exercise cannot be deleted !"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY WHERE Exercise_Cd = ?"), {code}), 1);
    }
}

void TestExerciseDictionary::shippedGroupCannotChange()
{
    auto* w = openDictionary();
    w->showExercise(611);
    const QString stored = w->cmbExGroups->currentText();
    QString text;
    answerMessage(true, &text);
    // Moving 611's group down by one is refused at once, and the combo returns to the stored
    // group.
    chooseNextGroup(w);
    QCOMPARE(text, QStringLiteral("Values of Original Exercises cannot be changed"));
    QCOMPARE(w->cmbExGroups->currentText(), stored);

    // A user's exercise takes the group, and Save stores it.
    w->showExercise(612);
    chooseNextGroup(w);
    const QVariant chosen = w->cmbExGroups->currentData();
    // The next group differs from 612's group 14, and Save stores its code.
    QVERIFY(chosen.toInt() != 14);
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(exerciseValue(612, QStringLiteral("Ex_GrpCd")).toInt(), chosen.toInt());
}

void TestExerciseDictionary::unsavedEditsAreDroppedOnAMove()
{
    auto* w = openDictionary();
    w->showExercise(612);
    type(w, QStringLiteral("txtEx_Desc"), QStringLiteral("Typed, not saved"));
    type(w, QStringLiteral("txtMETS"), QStringLiteral("12"));
    // Next leaves the row without asking and drops the typed name and METs; on return the stored
    // values show, 3 METs without decimals.
    w->Adodc1->Next->click();  // no question is asked
    w->Adodc1->Previous->click();
    QCOMPARE(shownCode(w), 612);
    QCOMPARE(w->txtEx_Desc->text(), QStringLiteral("Test 612"));
    QCOMPARE(w->txtMETS->text(), QStringLiteral("3"));
    QCOMPARE(exerciseValue(612, QStringLiteral("Ex_Desc")).toString(), QStringLiteral("Test 612"));
}

void TestExerciseDictionary::deleteShowsTheLastExercise()
{
    auto* w = openDictionary();
    w->showExercise(612);
    answerMessage(true);
    click(w, QStringLiteral("cmdDelete"));
    // After a delete the window shows the last exercise in name order, now 602 of 602.
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Exercise Dictionary: 602 out of 602"));
    QCOMPARE(w->txtEx_Desc->text(),
             Db::scalar(QStringLiteral("SELECT Ex_Desc FROM EX_DICTIONARY ORDER BY Ex_Desc DESC LIMIT 1")).toString());

    // Cancel in the question deletes nothing.
    w->showExercise(611);
    answerMessage(false);
    click(w, QStringLiteral("cmdDelete"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY WHERE Exercise_Cd = 611")), 1);
}

void TestExerciseDictionary::deletingTheOnlyExerciseEmptiesTheList()
{
    // A group of its own makes 612 the only row under the group filter.
    Db::run(QStringLiteral("INSERT INTO EX_GROUP (Exercise_GrpCd, Exercise_GroupDesc) VALUES (30, 'Mine')"));
    Db::run(QStringLiteral("UPDATE EX_DICTIONARY SET Ex_GrpCd = 30 WHERE Exercise_Cd = 612"));
    auto* w = openDictionary();
    w->showExercise(612);
    click(w, QStringLiteral("chkExGroup"));
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Exercise Dictionary: 1 out of 1"));
    answerMessage(true);
    click(w, QStringLiteral("cmdDelete"));
    // With the filtered list empty the cursor has no row, Exit is shown, and the controls that
    // need a row are disabled, New among them.
    QVERIFY(!w->rsExDict->onRow());
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));
    for (QWidget* control :
         {static_cast<QWidget*>(w->cmdNew), static_cast<QWidget*>(w->cmdDelete), static_cast<QWidget*>(w->cmdFind),
          static_cast<QWidget*>(w->chkExGroup), static_cast<QWidget*>(w->Adodc1)})
        QVERIFY(!control->isEnabled());
    // Save with no exercise writes nothing and does not fail.
    click(w, QStringLiteral("cmdUpdate"));
    // 602 rows remain: the deleted 612 is gone and Save added nothing.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY")), 602);
}

void TestExerciseDictionary::emptyListStartsANewExercise()
{
    Db::run(QStringLiteral("DELETE FROM EX_DICTIONARY"));
    auto* w = openDictionary();
    // With no exercise at all, the window opens straight into a new one with the usual defaults;
    // its cancel button reads Exit without the access key, unlike the &Exit shown after a save.
    QCOMPARE(w->txtEx_Desc->text(), QStringLiteral("Enter new exercise..."));
    QCOMPARE(w->txtMETS->text(), QStringLiteral("2"));
    QCOMPARE(w->cmbExGroups->currentText(), QStringLiteral("Other"));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("Exit"));
    QVERIFY(!w->cmdNew->isEnabled() && !w->cmdFind->isEnabled() && !w->Adodc1->isEnabled());
    click(w, QStringLiteral("cmdUpdate"));
    // The first exercise saved into the emptied table still takes code 613, in group 23.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY WHERE Exercise_Cd = 613 AND Ex_GrpCd = 23")), 1);
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Exercise Dictionary: 1 out of 1"));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));
}

void TestExerciseDictionary::groupFilterAndPicture()
{
    // A 40 by 30 PNG is built in memory and stored as group 14's picture, so showing 612 has one
    // to draw.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray picture;
    QBuffer buffer(&picture);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(image.save(&buffer, "PNG"));
    Db::run(QStringLiteral("UPDATE EX_GROUP SET Ex_Picture = ? WHERE Exercise_GrpCd = 14"), {picture});
    auto* w = openDictionary();
    w->showExercise(612);
    QCOMPARE(w->cmbExGroups->currentText(), QStringLiteral("Walking"));
    QVERIFY(TestPictures::drawn());
    QVERIFY(!w->pctExGroup->pixmap().isNull());
    // This edit is never saved: switching the filter drops it, as the check of Ex_Desc below
    // shows.
    type(w, QStringLiteral("txtEx_Desc"), QStringLiteral("Lost on the switch"));

    click(w, QStringLiteral("chkExGroup"));
    const int walking = count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY WHERE Ex_GrpCd = 14"));
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Exercise Dictionary: 1 out of %1").arg(walking));
    // Filtered, the combo holds only the shown group and chooserGroup reports its code, 14;
    // unfiltered, it reports nothing.
    QCOMPARE(w->cmbExGroups->count(), 1);
    QCOMPARE(w->chooserGroup().value_or(QVariant()).toInt(), 14);
    QCOMPARE(exerciseValue(612, QStringLiteral("Ex_Desc")).toString(), QStringLiteral("Test 612"));

    click(w, QStringLiteral("chkExGroup"));
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Exercise Dictionary: 1 out of 603"));
    QVERIFY(!w->chooserGroup());

    // An exercise whose group is gone shows no group and the picture of "Other" (none here).
    Db::run(QStringLiteral("UPDATE EX_DICTIONARY SET Ex_GrpCd = 99 WHERE Exercise_Cd = 612"));
    click(w, QStringLiteral("chkExGroup"));
    click(w, QStringLiteral("chkExGroup"));
    w->showExercise(612);
    QCOMPARE(w->cmbExGroups->currentIndex(), -1);
    QVERIFY(w->pctExGroup->pixmap().isNull());

    // Closed while filtered, it opens unfiltered.
    w->showExercise(1);
    click(w, QStringLiteral("chkExGroup"));
    w->close();
    QTRY_VERIFY(!WindowRegistry::existing<frmExerciseDictionary>());
    w = openDictionary();
    // A new window starts with the filter off and all 603 rows.
    QVERIFY(!w->chkExGroup->isChecked());
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Exercise Dictionary: 1 out of 603"));
}

void TestExerciseDictionary::metsBoxChecks()
{
    auto* w = openDictionary();
    w->showExercise(612);
    QString text;
    answerMessage(true, &text);
    w->txtMETS->setFocus();
    w->txtMETS->selectAll();
    // A lone "." is refused as not numeric while typing, yet it stays in the box.
    QTest::keyClicks(w->txtMETS, QStringLiteral("."));
    QCOMPARE(text, QStringLiteral("Entry must be numeric."));
    QCOMPARE(w->txtMETS->text(), QStringLiteral("."));
    // Emptied, it reads 0.
    w->txtMETS->selectAll();
    QTest::keyClick(w->txtMETS, Qt::Key_Delete);
    // An emptied box is filled with 0 at once.
    QCOMPARE(w->txtMETS->text(), QStringLiteral("0"));
    // Negative: refused when left.
    answerMessage(true);
    type(w, QStringLiteral("txtMETS"), QStringLiteral("-"));
    QTest::keyClicks(w->txtMETS, QStringLiteral("1"));
    answerMessage(true, &text);
    w->txtEx_Desc->setFocus();
    QCOMPARE(text, QStringLiteral("Entry must be positive."));
    // Leaving the box refuses the negative value and keeps the focus in it.
    QVERIFY(w->txtMETS->hasFocus());
    // Save checks the focused box first: nothing is written.
    answerMessage(true, &text);
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(exerciseValue(612, QStringLiteral("METS")).toDouble(), 3.0);
}

void TestExerciseDictionary::exitBehindTheMetsCheck()
{
    QPointer<frmExerciseDictionary> w = openDictionary();
    w->showExercise(612);
    w->txtMETS->setFocus();
    w->txtMETS->selectAll();
    w->txtMETS->insert(QStringLiteral("1e39"));  // pasted
    // Exit is clicked while the check's message is open: the window goes once the check has ended.
    QString text;
    // The click on Exit is made from inside the message's answer, so it lands while the Tab's
    // check is still running.
    answerMessageAfter([w] { click(w, QStringLiteral("cmdCancel")); }, &text);
    // Tab leaves the box and runs its check on 1e39.
    QTest::keyClick(w->txtMETS, Qt::Key_Tab);
    QCOMPARE(text, QStringLiteral("Entry is too large."));
    // Once the check is over, the window is hidden but still exists; the QPointer then shows it
    // deleted, and METS keeps 3.
    QVERIFY(w && !w->isVisible());
    QTRY_VERIFY(!w);
    QCOMPARE(exerciseValue(612, QStringLiteral("METS")).toDouble(), 3.0);
}

void TestExerciseDictionary::panelOpensWithTheCurrentWeight_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<float>("starting");
    QTest::addColumn<double>("measured");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("units");
    // The weight label shows two decimals, and a weight of 0 shows as .00 with no leading 0. The
    // labels follow the measurement system: Kg with metres for M, Pounds with feet for P.
    QTest::newRow("metric, measured 72.5") << "M" << 70.0f << 72.5 << "72.50|Kg|Mtr/min|Mtr";
    // A measured 0 counts as not measured, so the starting weight is shown.
    QTest::newRow("metric, starting weight") << "M" << 70.0f << 0.0 << "70.00|Kg|Mtr/min|Mtr";
    QTest::newRow("starting weight 0") << "M" << 0.0f << 0.0 << ".00|Kg|Mtr/min|Mtr";
    QTest::newRow("imperial") << "P" << 150.0f << 160.0 << "160.00|Pounds|Feet/min|Feet";
}

void TestExerciseDictionary::panelOpensWithTheCurrentWeight()
{
    QFETCH(QString, system);
    QFETCH(float, starting);
    QFETCH(double, measured);
    QFETCH(QString, weight);
    makeDietCurrent(system, starting);
    addWeight(QStringLiteral("2026-01-01"), measured);
    // The later 0 row is passed over, so the earlier measurement or the starting weight stays the
    // current weight.
    addWeight(QStringLiteral("2026-02-01"), 0);  // not measured that day: never taken
    auto* w = openDictionary();
    QCOMPARE(QStringList({w->lblWeight->text(), w->Label22->text(), w->lblPace->text(), w->lblDistance->text()})
                 .join(QLatin1Char('|')),
             weight);
    // Both weight-unit labels show the same unit.
    QCOMPARE(w->Label23->text(), w->Label22->text());
    // The panel opens on the current weight and the distance mode: the weight and minutes boxes
    // are disabled while pace and distance take input.
    QVERIFY(w->optCurrWeight->isChecked() && w->optDistance->isChecked());
    QVERIFY(!w->txtWeight->isEnabled() && !w->txtMinutes->isEnabled());
    QVERIFY(w->txtPace->isEnabled() && w->txtDistance->isEnabled());
    // Pace 10 and distance 5 are among the reset values; at 3 METs and 70 kg they make the half
    // minute that distanceGuardKeepsTheResult works out to 1.8.
    QCOMPARE(w->txtPace->text() + w->txtDistance->text() + w->txtMinutes->text() + w->txtCalories->text(),
             QStringLiteral("105300"));
}

void TestExerciseDictionary::panelCalculates_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<float>("starting");
    QTest::addColumn<QString>("typedWeight");  // "" uses the current weight
    QTest::addColumn<QString>("minutes");      // "" uses distance mode with the reset texts
    QTest::addColumn<QString>("mets");
    QTest::addColumn<QString>("calories");
    // Calories are weight in kg times METs times hours, shown with one decimal: 70 × 8 × 0.5 =
    // 280.0, and 65 × 3.5 × 0.75 = 170.625 shows as 170.6.
    QTest::newRow("70 kg, 30 min") << "M" << 70.0f << ""
                                   << "30"
                                   << "8"
                                   << "280.0";
    QTest::newRow("another weight 65, 45 min") << "M" << 70.0f << "65"
                                               << "45"
                                               << "3.5"
                                               << "170.6";
    // Distance 5 at pace 10 is half a minute: 70 × 8 × 0.5 / 60 = 4.67, shown as 4.7.
    QTest::newRow("distance 5 at 10") << "M" << 70.0f << ""
                                      << ""
                                      << "8"
                                      << "4.7";
    // Pounds are turned into kilograms first: 160 lb is about 72.57 kg, and 72.57 × 8 × 0.5 =
    // 290.3; a typed 160 gives the same.
    QTest::newRow("160 lb") << "P" << 160.0f << ""
                            << "30"
                            << "8"
                            << "290.3";
    QTest::newRow("typed 160 lb") << "P" << 100.0f << "160"
                                  << "30"
                                  << "8"
                                  << "290.3";
    // A weight of 0 or 0 minutes gives 0.0 with no message.
    QTest::newRow("starting weight 0") << "M" << 0.0f << ""
                                       << "30"
                                       << "8"
                                       << "0.0";
    QTest::newRow("minutes 0") << "M" << 70.0f << ""
                               << "0"
                               << "8"
                               << "0.0";
}

void TestExerciseDictionary::panelCalculates()
{
    QFETCH(QString, system);
    QFETCH(float, starting);
    QFETCH(QString, typedWeight);
    QFETCH(QString, minutes);
    QFETCH(QString, mets);
    QFETCH(QString, calories);
    makeDietCurrent(system, starting);
    auto* w = openDictionary();
    w->showExercise(612);
    // Typed METs feed the panel without being saved.
    type(w, QStringLiteral("txtMETS"), mets);
    if (!typedWeight.isEmpty()) {
        click(w, QStringLiteral("OptNewWeight"));
        type(w, QStringLiteral("txtWeight"), typedWeight);
    }
    if (!minutes.isEmpty()) {
        click(w, QStringLiteral("optTime"));
        type(w, QStringLiteral("txtMinutes"), minutes);
    }
    click(w, QStringLiteral("cmdCalculate"));
    QCOMPARE(w->txtCalories->text(), calories);
    // Nothing is stored by the panel.
    QCOMPARE(exerciseValue(612, QStringLiteral("METS")).toDouble(), 3.0);
}

void TestExerciseDictionary::panelReadsTheWeightWithTheLocale()
{
    // German makes the comma the decimal mark for shown and typed numbers alike.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    makeDietCurrent(QStringLiteral("P"), 160.5f);
    auto* w = openDictionary();
    QCOMPARE(w->lblWeight->text(), QStringLiteral("160,50"));
    w->showExercise(612);
    click(w, QStringLiteral("optTime"));
    type(w, QStringLiteral("txtMETS"), QStringLiteral("8"));
    click(w, QStringLiteral("cmdCalculate"));
    QCOMPARE(w->txtCalories->text(), QStringLiteral("291,2"));  // 160.5 lb, not 160
    click(w, QStringLiteral("OptNewWeight"));
    // A typed 160,5 is read with the comma as 160.5 lb and gives the same 291.2.
    type(w, QStringLiteral("txtWeight"), QStringLiteral("160,5"));
    click(w, QStringLiteral("cmdCalculate"));
    QCOMPARE(w->txtCalories->text(), QStringLiteral("291,2"));
}

void TestExerciseDictionary::panelBoxChecks_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // Pace 0 and a negative distance are refused as not positive, while distance 0 and weight 0
    // pass the box's own check; letters or an empty box are refused as not numeric, each box's
    // words compared exactly.
    QTest::newRow("pace 0") << "txtPace"
                            << "0"
                            << "Entry must be positive.";
    QTest::newRow("pace letters") << "txtPace"
                                  << "abc"
                                  << "Entry must be numeric .";
    QTest::newRow("distance -1") << "txtDistance"
                                 << "-1"
                                 << "Entry must be positive.";
    QTest::newRow("distance 0") << "txtDistance"
                                << "0"
                                << "";
    QTest::newRow("minutes empty") << "txtMinutes"
                                   << ""
                                   << "Entry must be numeric.";
    QTest::newRow("weight letters") << "txtWeight"
                                    << "x"
                                    << "Entry must be numeric.";
    QTest::newRow("weight 0") << "txtWeight"
                              << "0"
                              << "";
}

void TestExerciseDictionary::panelBoxChecks()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    auto* w = openDictionary();
    // Minutes can be typed only in time mode and a weight only with a new weight chosen, so the
    // matching option is clicked first.
    click(w, box == QLatin1String("txtMinutes") ? QStringLiteral("optTime") : QStringLiteral("optDistance"));
    if (box == QLatin1String("txtWeight")) click(w, QStringLiteral("OptNewWeight"));
    type(w, box, text);
    QString shown;
    if (!message.isEmpty()) answerMessage(true, &shown);
    // Moving the focus away runs the box's check; a refusal takes the focus back, and the typed
    // text stays either way.
    w->txtMETS->setFocus();
    QCOMPARE(shown, message);
    QCOMPARE(find<QLineEdit>(w, box)->hasFocus(), !message.isEmpty());
    QCOMPARE(find<QLineEdit>(w, box)->text(), text);
}

void TestExerciseDictionary::distanceGuardKeepsTheResult()
{
    auto* w = openDictionary();
    w->showExercise(612);
    click(w, QStringLiteral("cmdCalculate"));
    QCOMPARE(w->txtCalories->text(), QStringLiteral("1.8"));  // 70 kg, half a minute, 3 METs
    // setText puts the 0 in without leaving the box, so only Calculate's guard sees it.
    w->txtPace->setText(QStringLiteral("0"));
    QString text;
    answerMessage(true, &text);
    click(w, QStringLiteral("cmdCalculate"));
    QCOMPARE(text, QStringLiteral("Both Distance and Pace must be valid."));
    // The refused calculation leaves the earlier result in place.
    QCOMPARE(w->txtCalories->text(), QStringLiteral("1.8"));
}

void TestExerciseDictionary::backgroundRechecksTheLastBox()
{
    auto* w = openDictionary();
    w->showExercise(612);
    clickBackground(w->Picture1);  // nothing left yet: nothing happens
    click(w, QStringLiteral("optTime"));
    type(w, QStringLiteral("txtMETS"), QStringLiteral("8"));
    click(w, QStringLiteral("OptNewWeight"));
    type(w, QStringLiteral("txtWeight"), QStringLiteral("90"));
    // Choosing the current weight again leaves the typed 90 unused: 70 × 8 × 0.5 = 280.0.
    click(w, QStringLiteral("optCurrWeight"));
    click(w, QStringLiteral("cmdCalculate"));
    QCOMPARE(w->txtCalories->text(), QStringLiteral("280.0"));  // the current weight
    // LastControl holds the weight box's name, the last box left before Calculate was clicked.
    QCOMPARE(w->LastControl, QStringLiteral("txtWeight"));
    clickBackground(w->Picture1);  // puts the typed weight back
    click(w, QStringLiteral("cmdCalculate"));
    // The typed 90 kg is used again: 90 × 8 × 0.5 = 360.0.
    QCOMPARE(w->txtCalories->text(), QStringLiteral("360.0"));

    // A refused re-check takes the focus back into the box.
    w->txtWeight->setText(QStringLiteral("-3"));
    QString text;
    answerMessage(true, &text);
    clickBackground(w->Picture1);
    QCOMPARE(text, QStringLiteral("Entry must be positive."));
}

void TestExerciseDictionary::movingResetsThePanel()
{
    auto* w = openDictionary();
    click(w, QStringLiteral("optTime"));
    type(w, QStringLiteral("txtMinutes"), QStringLiteral("45"));
    click(w, QStringLiteral("OptNewWeight"));
    type(w, QStringLiteral("txtWeight"), QStringLiteral("80"));
    click(w, QStringLiteral("cmdCalculate"));
    QVERIFY(w->txtCalories->text() != QLatin1String("0"));
    // Moving to another row resets the pace, distance, minutes and calories texts but keeps the
    // chosen options and the typed 80.
    w->Adodc1->Next->click();
    QCOMPARE(w->txtPace->text() + w->txtDistance->text() + w->txtMinutes->text() + w->txtCalories->text(),
             QStringLiteral("105300"));
    QVERIFY(w->optTime->isChecked() && w->OptNewWeight->isChecked());
    QCOMPARE(w->txtWeight->text(), QStringLiteral("80"));
}

void TestExerciseDictionary::calculatorWorksOutAndSets_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<float>("weight");
    QTest::addColumn<QString>("calories");
    QTest::addColumn<QString>("hours");  // "" for distance mode: 4 at 5
    QTest::addColumn<QString>("onLoad");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("set");
    // The coefficient is calories divided by weight in kg and hours: 300 / (70 × 0.5) = 8.57,
    // shown as 8.6; 154 lb is about 69.85 kg, giving 8.59, also 8.6.
    QTest::newRow("70 kg") << "M" << 70.0f << "300"
                           << "0.5"
                           << "8.6"
                           << "8.6"
                           << "8.6";
    QTest::newRow("154 lb") << "P" << 154.0f << "300"
                            << "0.5"
                            << "8.6"
                            << "8.6"
                            << "8.6";
    // 4 miles at 5 mph is 0.8 hours: 300 / (69.85 × 0.8) = 5.37, shown as 5.4; hours typed
    // beforehand play no part in distance mode.
    QTest::newRow("4 miles at 5") << "P" << 154.0f << "300"
                                  << ""
                                  << "8.6"
                                  << "5.4"
                                  << "5.4";
    // 180 lb is about 81.65 kg: 250 / (81.65 × 0.75) = 4.08, shown as 4.1. The opening values
    // match 600 calories an hour over the weight: 600 / 81.65 gives 7.3, and 600 / 75 gives 8.0.
    QTest::newRow("180 lb") << "P" << 180.0f << "250"
                            << "0.75"
                            << "7.3"
                            << "4.1"
                            << "4.1";
    // The MET box is set without a trailing .0, so 8.0 arrives as 8.
    QTest::newRow("a whole number") << "M" << 75.0f << "300"
                                    << "0.5"
                                    << "8.0"
                                    << "8.0"
                                    << "8";
    // No calories give 0.0, set as 0, which Save refuses (calculatorResultThatBurnsNothingIsNotSaved).
}

void TestExerciseDictionary::calculatorWorksOutAndSets()
{
    QFETCH(QString, system);
    QFETCH(float, weight);
    QFETCH(QString, calories);
    QFETCH(QString, hours);
    QFETCH(QString, onLoad);
    QFETCH(QString, shown);
    QFETCH(QString, set);
    makeDietCurrent(system, weight);
    auto* w = openDictionary();
    w->showExercise(612);
    QString loaded;
    QString titles;
    answerNext([&](QDialog* dialog) {
        auto* calc = qobject_cast<frmCalcMET*>(dialog);
        QVERIFY(calc);
        loaded = calc->lblMETs->text();
        titles = calc->windowTitle() + QLatin1Char('|') + calc->Label23->text() + QLatin1Char('|') +
                 calc->lblPace->text() + QLatin1Char('|') + calc->lblDistance->text();
        // The calculator opens on the current weight, read-only, and on time mode, with distance
        // disabled.
        QVERIFY(calc->optCurrWeight->isChecked() && calc->optTime->isChecked());
        QVERIFY(calc->txtWeight->isReadOnly() && !calc->txtDistance->isEnabled() && calc->txtHours->isEnabled());
        type(calc, QStringLiteral("txtCalories"), calories);
        if (hours.isEmpty()) {
            // The hours text set before switching to distance mode does not enter the result.
            calc->txtHours->setText(QStringLiteral("ignored"));
            click(calc, QStringLiteral("optDistance"));
        } else {
            type(calc, QStringLiteral("txtHours"), hours);
        }
        click(calc, QStringLiteral("cmdCalculate"));
        QCOMPARE(calc->lblMETs->text(), shown);
        click(calc, QStringLiteral("cmdApply"));
    });
    // Clicking the calculator image opens the calculator as a dialog, handled by the answer
    // registered above.
    click(w, QStringLiteral("imgCalcMET"));
    QCOMPARE(loaded, onLoad);
    // The title names the diet, and the unit labels follow its system: kilometres for M, miles for
    // P.
    QCOMPARE(titles, system == QLatin1String("M")
                         ? QStringLiteral("Calorie coefficient calculator: Sample Diet|Kg|kilometers/hour|kilometers")
                         : QStringLiteral("Calorie coefficient calculator: Sample Diet|Pounds|miles/hour|miles"));
    QCOMPARE(w->txtMETS->text(), set);
    // The value is pending until Save.
    QCOMPARE(exerciseValue(612, QStringLiteral("METS")).toDouble(), 3.0);
    click(w, QStringLiteral("cmdUpdate"));
    // The stored value is compared as a number's text, so 8.6 must be stored as 8.6 and 8 as 8.
    QCOMPARE(exerciseValue(612, QStringLiteral("METS")).toString(), QString::number(set.toDouble()));
}

void TestExerciseDictionary::calculatorIsLockedForShippedExercises()
{
    auto* w = openDictionary();
    // 611's calculator disables Apply, since that code cannot change, while 612's enables it;
    // either way Cancel leaves the box at 3.
    for (const qint32 code : {611, 612}) {
        w->showExercise(code);
        bool setEnabled = false;
        answerNext([&](QDialog* dialog) {
            auto* calc = qobject_cast<frmCalcMET*>(dialog);
            setEnabled = calc->cmdApply->isEnabled();
            click(calc, QStringLiteral("cmdCalculate"));  // still works
            click(calc, QStringLiteral("cmdCancel"));
        });
        click(w, QStringLiteral("imgCalcMET"));
        QCOMPARE(setEnabled, code == 612);
        QCOMPARE(w->txtMETS->text(), QStringLiteral("3"));
    }
    // A new exercise, not stored yet, may take the value.
    click(w, QStringLiteral("cmdNew"));
    bool setEnabled = false;
    answerNext([&](QDialog* dialog) {
        setEnabled = find<QPushButton>(dialog, QStringLiteral("cmdApply"))->isEnabled();
        click(dialog, QStringLiteral("cmdCancel"));
    });
    click(w, QStringLiteral("imgCalcMET"));
    QVERIFY(setEnabled);
}

// A current weight of 0 makes the opening's calculation a division by zero, reported as such; hours
// of 0 typed afterwards are the box's to refuse.
void TestExerciseDictionary::calculatorReportsAZeroWeightOnOpening()
{
    makeDietCurrent(QStringLiteral("M"), 0);
    auto* w = openDictionary();
    w->showExercise(612);
    QString onLoad;
    QString afterZeroHours;
    QString shown;
    answerNext([&](QDialog* dialog) {
        auto* calc = qobject_cast<frmCalcMET*>(dialog);
        onLoad = calc->txtWeight->text() + QLatin1Char('|') + calc->lblMETs->text();
        click(calc, QStringLiteral("OptNewWeight"));
        type(calc, QStringLiteral("txtWeight"), QStringLiteral("70"));
        // With a 70 kg weight typed, 0 hours are refused by the box when the click on Calculate
        // takes the focus, so 2.2 stays shown.
        type(calc, QStringLiteral("txtHours"), QStringLiteral("0"));
        answerMessage(true, &shown);
        click(calc, QStringLiteral("cmdCalculate"));
        afterZeroHours = calc->lblMETs->text();
        click(calc, QStringLiteral("cmdCancel"));
    });
    click(w, QStringLiteral("imgCalcMET"));
    // The weight box shows .00, and the coefficient label keeps 2.2, untouched by the failed
    // calculation.
    QCOMPARE(onLoad, QStringLiteral(".00|2.2"));
    QCOMPARE(shown, QStringLiteral("Entry must be positive."));
    QCOMPARE(afterZeroHours, QStringLiteral("2.2"));
    // The failed opening gives exactly one error report, and the log in the fixture's folder holds
    // exactly one line of the same text.
    const QStringList reports = fixture.takeErrorReports();
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports.first().startsWith(
                 QStringLiteral("Error 11 (Division by zero) in procedure cmdCalculate_Click of Form frmCalcMET at ")),
             qPrintable(reports.first()));
    QFile log(fixture.folder() + QStringLiteral("/Halvora.txt"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines[0].trimmed().startsWith(
        QStringLiteral("Error 11 (Division by zero) in procedure cmdCalculate_Click of Form frmCalcMET at ")));
}

void TestExerciseDictionary::calculatorChecksItsBoxes()
{
    auto* w = openDictionary();
    w->showExercise(612);
    QStringList messages;
    answerNext([&](QDialog* dialog) {
        auto* calc = qobject_cast<frmCalcMET*>(dialog);
        // The dialog is activated first, since the checks run when the focus leaves a box.
        calc->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(calc));
        const QList<std::pair<QString, QString>> cases = {{QStringLiteral("txtCalories"), QStringLiteral("-5")},
                                                          {QStringLiteral("txtHours"), QStringLiteral("abc")}};
        for (const auto& [box, text] : cases) {
            type(calc, box, text);
            QString shown;
            answerMessage(true, &shown);
            // Focusing Calculate leaves the box: its check runs, the focus goes back to it, and 1
            // is put in before the next case.
            calc->cmdCalculate->setFocus();
            messages << shown;
            QVERIFY(find<QLineEdit>(calc, box)->hasFocus());
            find<QLineEdit>(calc, box)->setText(QStringLiteral("1"));
        }
        click(calc, QStringLiteral("OptNewWeight"));
        // A typed weight of 0 is refused as not positive, unlike the panel's weight box.
        type(calc, QStringLiteral("txtWeight"), QStringLiteral("0"));
        QString shown;
        answerMessage(true, &shown);
        calc->cmdCalculate->setFocus();
        messages << shown;
        // LastControl still names the hours box, in lower case, after the weight box was left and
        // refused.
        QCOMPARE(calc->LastControl, QStringLiteral("txthours"));
        // The background re-checks the box named last, not the one being typed in.
        calc->txtHours->setText(QStringLiteral("x"));
        calc->txtWeight->setText(QStringLiteral("70"));
        answerMessage(true, &shown);
        // The background click re-checks the hours box's x and moves the focus there.
        QTest::mouseClick(calc->Picture1, Qt::LeftButton, {}, QPoint(2, 2));
        messages << shown;
        QVERIFY(calc->txtHours->hasFocus());
        calc->txtHours->setText(QStringLiteral("1"));
        click(calc, QStringLiteral("cmdCancel"));
    });
    click(w, QStringLiteral("imgCalcMET"));
    QCOMPARE(messages,
             QStringList({QStringLiteral("Entry must be positive."), QStringLiteral("Entry must be numeric."),
                          QStringLiteral("Entry must be positive."), QStringLiteral("Entry must be numeric.")}));
}

// What Calculate cannot work with is refused with the boxes' own words, whether the button is clicked
// or reached by its access key (which leaves no box), never as an error report; the coefficient stays.
void TestExerciseDictionary::calculatorRefusesWhatItCannotWorkWith_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("hours");
    const QList<std::tuple<const char*, const char*, const char*>> cases = {
        {"txtHours", "0", "Entry must be positive."},
        {"txtHours", "1e-50", "Entry must be positive."},  // 0 as a single
        {"txtHours", "", "Entry must be numeric."},
        {"txtHours", "&H10", "Entry must be numeric."},
        {"txtHours", "1e39", "Entry is too large."},
        {"txtCalories", "1e39", "Entry is too large."},
        {"txtCalories", "", "Entry must be numeric."},
        // A coefficient beyond single precision: so many calories in a thousandth of an hour.
        {"txtCalories", "3e38", "Entry is too large."},
        {"txtDistance", "0", "Both Distance and Pace must be valid."},
        // A coefficient no journal can use: so many calories, or so little time.
        {"txtCalories", "2147483647", "Entry is too large."},
        {"txtHours", "1e-30", "Entry is too large."},
        // So many hours that weight times hours leaves single precision.
        {"txtHours", "3.4e38", "Entry is too large."},
    };
    // Each case runs twice, by a click on Calculate and by Alt+C. Hours are 0.5, or 0.001 for 3e38
    // calories: 3e38 / (70 × 0.001) is about 4.3e39, beyond single precision.
    for (const auto& [box, typed, message] : cases)
        for (const char* route : {"click", "Alt+C"})
            QTest::addRow("%s %s by %s", box, typed, route)
                << box << typed << message << route << (qstrcmp(typed, "3e38") == 0 ? "0.001" : "0.5");
}

void TestExerciseDictionary::calculatorRefusesWhatItCannotWorkWith()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, route);
    QFETCH(QString, hours);
    auto* w = openDictionary();
    w->showExercise(612);
    QString before;
    QString after;
    QString shown;
    QString focused;
    answerNext([&](QDialog* dialog) {
        auto* calc = qobject_cast<frmCalcMET*>(dialog);
        activate(calc);
        if (box == QLatin1String("txtDistance")) click(calc, QStringLiteral("optDistance"));
        // The hours are set before the typed box, so every case starts from a known time that the
        // typed box may replace.
        calc->txtHours->setText(hours);
        // The coefficient shown before the attempt must survive it.
        before = calc->lblMETs->text();
        type(calc, box, typed);
        answerMessage(true, &shown);
        if (route == QLatin1String("click")) {
            click(calc, QStringLiteral("cmdCalculate"));
        } else {
            // Alt+C goes to the focused box and presses Calculate without leaving that box, so
            // Calculate cannot rely on the box's focus-out check.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
            // The button shows itself pressed for a moment before it clicks.
            QTRY_VERIFY(!shown.isEmpty());
        }
        after = calc->lblMETs->text();
        // The refused box takes the focus back once the message has closed (the window's focus: the
        // offscreen platform may leave no window active after the message).
        focused = calc->focusWidget() ? calc->focusWidget()->objectName() : QString();
        click(calc, QStringLiteral("cmdCancel"));
    });
    click(w, QStringLiteral("imgCalcMET"));
    QCOMPARE(shown, message);
    QCOMPARE(after, before);
    // The distance mode's guard speaks for its two boxes at once; a coefficient too large is the
    // calories' to correct.
    if (box != QLatin1String("txtDistance"))
        QCOMPARE(focused, typed == QLatin1String("1e-30") ? QStringLiteral("txtCalories") : box);
}

// Whatever way Save is reached, a MET value is refused with one plain message and nothing is written:
// the box's own words for what is no number, negative or more than an hour of it at the lightest diet
// weight gives the journal's column; the words for a missing value for one that burns nothing.
void TestExerciseDictionary::saveRefusesMetsNoJournalCanUse_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("route");    // how Save is reached
    QTest::addColumn<QString>("message");  // empty: stored
    const QString tooLarge = QStringLiteral("Entry is too large.");
    const QString notNumeric = QStringLiteral("Entry must be numeric.");
    const QList<std::pair<const char*, QString>> cases = {
        {"1e39", tooLarge},
        {"32767", tooLarge},
        {"1095", tooLarge},   // an hour at 66 lb: 32781 kcal
        {"1094", QString()},  // 32751 kcal
        {"1e309", notNumeric},
        {"NaN", notNumeric},
        {"Inf", notNumeric},
        {"&H10", notNumeric},
        {"-5", QStringLiteral("Entry must be positive.")},
        {"-0", kNotZero},
        {"0", kNotZero},
        {"1e-320", kNotZero},
        {"1e-30", kNotZero},
        {"0.0016", kNotZero},  // an hour at 300 kg: 0.48 kcal
        {"0.002", QString()},
    };
    // "left": the value stands in the box while the focus is elsewhere (its check never ran).
    for (const auto& [typed, message] : cases)
        for (const char* route : {"click", "tab, then click", "Alt+S", "left"})
            QTest::addRow("%s, %s", typed, route)
                << QString::fromLatin1(typed) << QString::fromLatin1(route) << message;
}

void TestExerciseDictionary::saveRefusesMetsNoJournalCanUse()
{
    QFETCH(QString, typed);
    QFETCH(QString, route);
    QFETCH(QString, message);
    auto* w = openDictionary();
    w->showExercise(612);
    putMets(w, typed, route == QLatin1String("left"));
    // The box's own check refuses on Tab too, and keeps the focus.
    const bool boxRefuses = !message.isEmpty() && message != kNotZero;
    QStringList said;
    if (route == QLatin1String("tab, then click")) {
        // With a value the box refuses, Tab brings one message and keeps the focus, and Save then
        // brings a second.
        if (boxRefuses) answerEither(&said);
        QTest::keyClick(w->txtMETS, Qt::Key_Tab);
        QCOMPARE(w->txtMETS->hasFocus(), boxRefuses);
    }
    if (!message.isEmpty()) answerEither(&said);
    // Alt+S is sent to whatever has the focus, which in the left route is the name box.
    if (route == QLatin1String("Alt+S"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    else
        click(w, QStringLiteral("cmdUpdate"));
    if (message.isEmpty()) {
        // Polled, since Alt+S may click only after a moment; the stored value is the typed one,
        // such as 1094 or 0.002.
        QTRY_COMPARE(exerciseValue(612, QStringLiteral("METS")).toDouble(), typed.toDouble());
        return;
    }
    // Tab then Save, with the box refusing, gives two identical messages; every other route gives
    // one.
    QTRY_COMPARE(said.size(), route == QLatin1String("tab, then click") && boxRefuses ? 2 : 1);
    for (const QString& text : said) QCOMPARE(text, message);
    // After any refusal, the focus is back in the MET box.
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->txtMETS));
    QCOMPARE(exerciseValue(612, QStringLiteral("METS")).toDouble(), 3.0);
    // Refusals never count as error reports.
    QVERIFY(fixture.takeErrorReports().isEmpty());
}

// A coefficient that shows as 0.0 is set as 0, and Save refuses it as it refuses a 0 typed in the box.
void TestExerciseDictionary::calculatorResultThatBurnsNothingIsNotSaved_data()
{
    QTest::addColumn<QString>("calories");
    QTest::addColumn<QString>("hours");
    // 0 calories give 0.0, and 300 calories over 32767 hours at 70 kg give about 0.00013, which
    // also shows as 0.0.
    QTest::newRow("no calories") << "0"
                                 << "0.5";
    QTest::newRow("32767 hours") << "300"
                                 << "32767";
    QTest::newRow("2147483647 hours") << "300"
                                      << "2147483647";
}

void TestExerciseDictionary::calculatorResultThatBurnsNothingIsNotSaved()
{
    QFETCH(QString, calories);
    QFETCH(QString, hours);
    auto* w = openDictionary();
    w->showExercise(612);
    QString shown;
    answerNext([&](QDialog* dialog) {
        auto* calc = qobject_cast<frmCalcMET*>(dialog);
        type(calc, QStringLiteral("txtCalories"), calories);
        type(calc, QStringLiteral("txtHours"), hours);
        click(calc, QStringLiteral("cmdCalculate"));
        shown = calc->lblMETs->text();
        click(calc, QStringLiteral("cmdApply"));
    });
    click(w, QStringLiteral("imgCalcMET"));
    QCOMPARE(shown, QStringLiteral("0.0"));
    // The 0.0 goes into the MET box as 0.
    QCOMPARE(w->txtMETS->text(), QStringLiteral("0"));
    QStringList said;
    answerEither(&said);
    click(w, QStringLiteral("cmdUpdate"));
    // Save then gives the same single refusal as a typed 0, and 612 keeps its 3 METs.
    QCOMPARE(said, QStringList{kNotZero});
    QCOMPARE(exerciseValue(612, QStringLiteral("METS")).toDouble(), 3.0);
}

QTEST_MAIN(TestExerciseDictionary)
#include "tst_exercisedictionary.moc"
