// The exercise chooser driven through the real window: the name, group, sort and conditions, the
// Calories column, and the hand-over by caller tag (to the dictionary, and to test doubles standing
// for the exercise journal's and the set workouts' entry dialogs).

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

#include "ExerciseTestData.h"
#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "exercises/ExerciseHandOver.h"
#include "exercises/ExerciseQuery.h"
#include "exercises/frmExerciseDictionary.h"
#include "exercises/frmFindExercise.h"
#include "platform/Database.h"
#include "platform/NavigatorBar.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"
#include "platform/WindowRegistry.h"

using namespace TestSupport;
using namespace ExerciseTestData;

namespace {
// Opens the chooser under a tag and runs `act` on it while it is shown.
void withChooser(const QString& tag, const std::function<void(frmFindExercise*)>& act)
{
    // The handler is queued before Find is called, so the chooser is answered as soon as it shows.
    // If `act` already closed it, for example by choosing, Cancel is skipped; otherwise Cancel
    // closes it, so the test never leaves a chooser open.
    answerNext([act](QDialog* dialog) {
        auto* chooser = qobject_cast<frmFindExercise*>(dialog);
        // Any other dialog means the test cannot go on. qFatal stops the whole run rather than
        // letting `act` work through a null pointer.
        if (!chooser) qFatal("expected the exercise chooser, got %s", qPrintable(dialog->objectName()));
        act(chooser);
        if (chooser->isVisible()) click(chooser, QStringLiteral("cmdCancel"));
    });
    frmFindExercise::Find(tag);
}

// Reads the code column of every row the chooser's record set holds, in the record set's current
// order. Tests compare both membership and sort order with it.
QList<int> listedCodes(frmFindExercise* c)
{
    QList<int> codes;
    for (int row = 0; row < c->rsFindExercise->count(); ++row)
        codes << c->rsFindExercise->valueAt(row, ExerciseQuery::ColCode).toInt();
    return codes;
}

// Makes the exercise with this code the current row. The code must be listed, else the run stops,
// since choosing would act on the wrong row.
void selectRowOf(frmFindExercise* c, int code)
{
    const int row = c->rsFindExercise->indexOf(QStringLiteral("Exercise_Cd"), code);
    if (row < 0) qFatal("exercise %d is not listed", code);
    c->rsFindExercise->moveTo(row);
}

// One hand-over as a receiver saw it: the tag it was registered under, the code and name passed to
// it, and whether a chooser was still visible when it ran.
struct Handed {
    QString tag;
    qint32 code = 0;
    QString name;
    bool chooserOpen = true;
};
}  // namespace

class TestFindExercise : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    // Every test starts from the shipped data and a metric diet at 70. Exercise 612 is added in
    // group 14 at 8 METs with a counter of 0, so its calories are 8 x 70 x 0.5 = 280.
    void init()
    {
        fixture.initShipped();
        makeDietCurrent(QStringLiteral("M"), 70);
        addExercise(612, QStringLiteral("Zz test eight"), 14, 8.0, 0);
    }
    void cleanup()
    {
        // Receivers registered by a test are removed for both tags before the fixture resets, so
        // none outlives the test that registered it.
        ExerciseHandOver::unregisterReceiver(QStringLiteral("Add"));
        ExerciseHandOver::unregisterReceiver(QStringLiteral("AddSetEx"));
        fixture.cleanup();
    }

    // Each _data function feeds rows to the slot of the same name, and QtTest runs init and
    // cleanup around every row.
    void opensOnEveryExercise();
    void caloriesFollowTheCurrentWeight_data();
    void caloriesFollowTheCurrentWeight();
    void nameGroupAndSort();
    void conditions();
    void headerSortsByValue();
    void followsTheDictionaryFilter();
    void choosingHandsOverByTag_data();
    void choosingHandsOverByTag();
    void choosingNothingDoesNothing();
    void findMovesTheDictionary();
    void numberBoxChecks_data();
    void numberBoxChecks();
};

void TestFindExercise::opensOnEveryExercise()
{
    withChooser(QStringLiteral("Add"), [](frmFindExercise* c) {
        QCOMPARE(c->windowTitle(), QStringLiteral("Find exercise: Sample Diet"));
        // 600 counts the shipped exercises together with 612 added in init; adding 613 makes 601
        // later.
        QCOMPARE(c->Adodc1->text(), QStringLiteral("Exercise Record: 1 out of 600"));
        QCOMPARE(c->cmbExGroup->currentText(), QStringLiteral("All Groups"));
        QCOMPARE(c->cmbExGroup->count(), 18);
        QVERIFY(c->OptDesc->isChecked() && c->optNone->isChecked());
        QCOMPARE(c->cmbOperator->currentText(), QStringLiteral("ALL"));
        // With no condition chosen, the operator, the number and Next are all disabled.
        QVERIFY(!c->cmbOperator->isEnabled() && !c->txtNumber->isEnabled() && !c->cmdNext->isEnabled());
        QCOMPARE(c->txtNumber->text(), QStringLiteral("0"));
        // Name and Calories show; code, group, METs and counter do not.
        QVERIFY(c->dgrResults->isColumnHidden(ExerciseQuery::ColCode));
        QVERIFY(c->dgrResults->isColumnHidden(ExerciseQuery::ColGroup));
        QVERIFY(c->dgrResults->isColumnHidden(ExerciseQuery::ColMets));
        QVERIFY(c->dgrResults->isColumnHidden(ExerciseQuery::ColChooseNum));
        QVERIFY(!c->dgrResults->isColumnHidden(ExerciseQuery::ColCalories));
        // The name column takes the room the numbers leave, never less than its designed width.
        QVERIFY(c->dgrResults->columnWidth(ExerciseQuery::ColName) >= 4250 / 15);
        QCOMPARE(c->dgrResults->columnWidth(ExerciseQuery::ColName) + 1500 / 15, c->dgrResults->viewport()->width());
        QCOMPARE(c->dgrResults->model()->headerData(ExerciseQuery::ColCalories, Qt::Horizontal).toString(),
                 QStringLiteral("Calories"));
        // The default sort is by description, so row 0 must equal the first name in the same ORDER
        // BY.
        const QString first =
            Db::scalar(QStringLiteral("SELECT Ex_Desc FROM EX_DICTIONARY ORDER BY Ex_Desc LIMIT 1")).toString();
        QCOMPARE(c->rsFindExercise->valueAt(0, ExerciseQuery::ColName).toString(), first);
        // The wildcard help opens and closes.
        answerNext([](QDialog* help) {
            QCOMPARE(help->objectName(), QStringLiteral("frmWildCardInfo"));
            click(help, QStringLiteral("cmdCancel"));
        });
        click(c, QStringLiteral("imgWildCharactes"));
    });
}

void TestFindExercise::caloriesFollowTheCurrentWeight_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<float>("starting");
    QTest::addColumn<double>("measured");
    QTest::addColumn<int>("calories");
    // 154 lb gives 279, not 280. The pounds are converted before multiplying: 154 lb is about
    // 69.85 kg, and 8 x 69.85 x 0.5 is about 279.4.
    QTest::newRow("70 kg") << "M" << 70.0f << 0.0 << 280;
    QTest::newRow("154 lb") << "P" << 154.0f << 0.0 << 279;
    // A measured 80 kg overrides the starting 70: 8 x 80 x 0.5 = 320.
    QTest::newRow("measured 80 kg") << "M" << 70.0f << 80.0 << 320;
    // A latest weight below 0 is no measurement: the starting weight stands, as in the entry dialog.
    QTest::newRow("measured -5 kg") << "M" << 80.0f << -5.0 << 320;
}

void TestFindExercise::caloriesFollowTheCurrentWeight()
{
    QFETCH(QString, system);
    QFETCH(float, starting);
    QFETCH(double, measured);
    QFETCH(int, calories);
    makeDietCurrent(system, starting);
    // Zero in the data stands for no weight entry, so only the other rows add one.
    if (measured != 0) addWeight(QStringLiteral("2026-03-01"), measured);
    withChooser(QStringLiteral("Add"), [calories](frmFindExercise* c) {
        // The prefix "Zz test" lists only 612 with init's data.
        type(c, QStringLiteral("txtExName"), QStringLiteral("Zz test"));
        QCOMPARE(c->rsFindExercise->count(), 1);
        QCOMPARE(c->dgrResults->model()->index(0, ExerciseQuery::ColCalories).data().toInt(), calories);
        // The calorie condition works from the same weight.
        click(c, QStringLiteral("optByCalories"));
        c->cmbOperator->setCurrentIndex(c->cmbOperator->findText(QStringLiteral(">=")));
        type(c, QStringLiteral("txtNumber"), QStringLiteral("300"));
        click(c, QStringLiteral("cmdNext"));
        // With >= 300, only the rows giving 320 keep 612; the rows giving 279 and 280 leave an
        // empty list.
        QCOMPARE(listedCodes(c), calories >= 300 ? QList<int>({612}) : QList<int>());
    });
}

void TestFindExercise::nameGroupAndSort()
{
    // Exercise 613 has no METs and a counter of 7, the highest here, which the frequency sort
    // below relies on.
    addExercise(613, QStringLiteral("Zz test 5K"), 14, QVariant(), 7);
    withChooser(QStringLiteral("Add"), [](frmFindExercise* c) {
        // Every keystroke runs a new search.
        c->txtExName->setFocus();
        // Typed key by key, each keystroke reruns the search. The counts follow a starts-with
        // LIKE, and the upper-case LK still matches the 'walk%' count.
        QTest::keyClicks(c->txtExName, QStringLiteral("wa"));
        QCOMPARE(c->rsFindExercise->count(),
                 count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY WHERE Ex_Desc LIKE 'wa%'")));
        QTest::keyClicks(c->txtExName, QStringLiteral("LK"));
        QCOMPARE(c->rsFindExercise->count(),
                 count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY WHERE Ex_Desc LIKE 'walk%'")));
        // Here # matches the digit in "5K" but not the "e" of "eight", so only 613 is listed.
        type(c, QStringLiteral("txtExName"), QStringLiteral("Zz test #"));
        QCOMPARE(listedCodes(c), QList<int>({613}));
        // A name holding an apostrophe still finds its single row.
        type(c, QStringLiteral("txtExName"), QStringLiteral("Circuit exercise routines at a women's"));
        QCOMPARE(c->rsFindExercise->count(), 1);
        type(c, QStringLiteral("txtExName"), QStringLiteral("zz"));
        // Lower-case "zz" finds both, in name order: "Zz test 5K" sorts before "Zz test eight".
        QCOMPARE(listedCodes(c), QList<int>({613, 612}));

        // By group: only that group's exercises.
        type(c, QStringLiteral("txtExName"), QString());
        c->cmbExGroup->setCurrentIndex(c->cmbExGroup->findText(QStringLiteral("Walking")));
        QCOMPARE(c->rsFindExercise->count(),
                 count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY WHERE Ex_GrpCd = 14")));

        // By frequency: the most picked first.
        click(c, QStringLiteral("OptFreq"));
        // 613's counter of 7 puts it first by frequency; back on the name sort it no longer leads
        // the Walking group.
        QCOMPARE(listedCodes(c).first(), 613);
        click(c, QStringLiteral("OptDesc"));
        QVERIFY(listedCodes(c).first() != 613);

        // The cell tooltip shows the text under the pointer.
        const QModelIndex cell = c->dgrResults->model()->index(0, ExerciseQuery::ColName);
        QMouseEvent move(QEvent::MouseMove, QPointF(c->dgrResults->visualRect(cell).center()),
                         c->dgrResults->viewport()->mapToGlobal(QPointF(c->dgrResults->visualRect(cell).center())),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // A synthetic move over row 0's name cell drives the tooltip without a real pointer.
        QCoreApplication::sendEvent(c->dgrResults->viewport(), &move);
        QCOMPARE(c->dgrResults->toolTip(), cell.data().toString());

        type(c, QStringLiteral("txtExName"), QStringLiteral("no such exercise"));
        QCOMPARE(c->Adodc1->text(), QStringLiteral("There are no records for this selection."));
    });
}

void TestFindExercise::conditions()
{
    addExercise(613, QStringLiteral("Zz test no METs"), 14, QVariant());
    withChooser(QStringLiteral("Add"), [](frmFindExercise* c) {
        click(c, QStringLiteral("optByMET"));
        QCOMPARE(c->freFilter->title(), QStringLiteral("By METs"));
        QCOMPARE(c->lblWhat->text(), QStringLiteral("METs"));
        QCOMPARE(c->lblUnits->text(), QStringLiteral("MET's"));
        QVERIFY(!c->dgrResults->isColumnHidden(ExerciseQuery::ColMets));
        QVERIFY(c->dgrResults->isColumnHidden(ExerciseQuery::ColCalories));
        // Switching the option does not search again, so the 601 rows stay until Next.
        QCOMPARE(c->rsFindExercise->count(), 601);  // the rows stay until the next search
        c->cmbOperator->setCurrentIndex(c->cmbOperator->findText(QStringLiteral(">=")));
        type(c, QStringLiteral("txtNumber"), QStringLiteral("6"));
        click(c, QStringLiteral("cmdNext"));
        QCOMPARE(c->rsFindExercise->count(),
                 count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY WHERE METS >= 6")));
        c->cmbOperator->setCurrentIndex(c->cmbOperator->findText(QStringLiteral("N/A")));
        click(c, QStringLiteral("cmdNext"));
        // N/A keeps only exercises without METs; with the shipped data that is only 613.
        QCOMPARE(listedCodes(c), QList<int>({613}));

        // Calories: the unrounded product is compared (8 x 70 x 0.5 = 280 exactly here).
        click(c, QStringLiteral("optByCalories"));
        QCOMPARE(c->lblUnits->text(), QStringLiteral("Cal per 30 min. for current weight."));
        // Choosing a condition resets the operator to ALL.
        QCOMPARE(c->cmbOperator->currentText(), QStringLiteral("ALL"));
        // Index 0 is "=", as the check after optNone confirms.
        c->cmbOperator->setCurrentIndex(0);  // "="
        type(c, QStringLiteral("txtNumber"), QStringLiteral("280"));
        click(c, QStringLiteral("cmdNext"));
        QVERIFY(listedCodes(c).contains(612));
        QCOMPARE(c->rsFindExercise->count(),
                 count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY WHERE METS * 35 = 280")));

        // Back to none: the last condition narrows the rows until the next search.
        click(c, QStringLiteral("optNone"));
        QVERIFY(!c->cmdNext->isEnabled());
        QCOMPARE(c->cmbOperator->currentText(), QStringLiteral("="));
        // Fewer than 100 rows shows that the "= 280" filter still holds; the name search after it
        // drops the condition.
        QVERIFY(c->rsFindExercise->count() < 100);
        type(c, QStringLiteral("txtExName"), QStringLiteral("a"));
        QCOMPARE(c->rsFindExercise->count(),
                 count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY WHERE Ex_Desc LIKE 'a%'")));
    });
}

void TestFindExercise::headerSortsByValue()
{
    addExercise(613, QStringLiteral("Zz test nine"), 14, 30.0);
    addExercise(614, QStringLiteral("Zz test ten"), 14, 2.0);
    withChooser(QStringLiteral("Add"), [](frmFindExercise* c) {
        type(c, QStringLiteral("txtExName"), QStringLiteral("Zz test"));
        // Name order is eight, nine, ten because "eight" < "nine" < "ten".
        QCOMPARE(listedCodes(c), QList<int>({612, 613, 614}));  // by name: eight, nine, ten
        // The header click is emitted directly. The calories 2 x 35 = 70, 8 x 35 = 280 and 30 x 35
        // = 1050 must sort as numbers; as text "1050" < "280" < "70" would give 613, 612, 614.
        emit c->dgrResults->horizontalHeader()->sectionClicked(ExerciseQuery::ColCalories);
        QCOMPARE(listedCodes(c), QList<int>({614, 612, 613}));  // 70, 280, 1050 as numbers
        // The next search brings back the order of the sort option.
        QTest::keyClick(c->txtExName, Qt::Key_Space);
        QTest::keyClick(c->txtExName, Qt::Key_Backspace);
        QCOMPARE(listedCodes(c), QList<int>({612, 613, 614}));
    });
}

void TestFindExercise::followsTheDictionaryFilter()
{
    // A closed dictionary: all groups, and the dictionary is not created.
    withChooser(QStringLiteral("AddSetEx"), [](frmFindExercise* c) {
        QCOMPARE(c->cmbExGroup->count(), 18);
        QCOMPARE(c->cmbExGroup->itemText(0), QStringLiteral("All Groups"));
    });
    // The chooser reads the dictionary's filter only from an open dictionary and does not create
    // one.
    QVERIFY(!WindowRegistry::existing<frmExerciseDictionary>());

    auto* dictionary = WindowRegistry::show<frmExerciseDictionary>();
    dictionary->showExercise(612);
    // With the dictionary at 612 and its group box checked, each tag, including the dictionary's
    // own, sees only Walking (group 14).
    click(dictionary, QStringLiteral("chkExGroup"));
    for (const QString& tag :
         {QStringLiteral("Add"), QStringLiteral("AddSetEx"), QStringLiteral("frmExerciseDictionary")}) {
        withChooser(tag, [](frmFindExercise* c) {
            QCOMPARE(c->cmbExGroup->count(), 1);
            QCOMPARE(c->cmbExGroup->currentText(), QStringLiteral("Walking"));
            QCOMPARE(c->rsFindExercise->count(),
                     count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY WHERE Ex_GrpCd = 14")));
        });
    }
}

void TestFindExercise::choosingHandsOverByTag_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<int>("counter");
    QTest::newRow("Add") << "Add" << false << 4;
    QTest::newRow("Add, double click") << "Add" << true << 4;
    QTest::newRow("AddSetEx") << "AddSetEx" << false << 3;
}

void TestFindExercise::choosingHandsOverByTag()
{
    QFETCH(QString, tag);
    QFETCH(bool, doubleClick);
    QFETCH(int, counter);
    // Starting at 3 shows who raises the counter: Add makes it 4, while AddSetEx leaves it at 3.
    Db::run(QStringLiteral("UPDATE EX_DICTIONARY SET ChooseNum = 3 WHERE Exercise_Cd = 612"));
    // Test doubles for the two entry dialogs: each registers itself for its tag, nothing more.
    QObject journalEntry;
    QObject workoutLine;
    QList<Handed> handed;
    for (const auto& [owner, ownTag] :
         {std::pair{&journalEntry, QStringLiteral("Add")}, std::pair{&workoutLine, QStringLiteral("AddSetEx")}}) {
        // The tag is copied into t because the pairs bound in the loop belong to the loop's
        // initializer list, while the receiver runs later inside withChooser.
        ExerciseHandOver::registerReceiver(ownTag, owner, [&handed, t = ownTag](qint32 code, const QString& name) {
            // Visibility is sampled when the receiver runs, so the test can check that the chooser
            // had already closed by then.
            handed << Handed{t, code, name,
                             WindowRegistry::existing<frmFindExercise>() != nullptr &&
                                 WindowRegistry::existing<frmFindExercise>()->isVisible()};
        });
    }
    withChooser(tag, [doubleClick](frmFindExercise* c) {
        type(c, QStringLiteral("txtExName"), QStringLiteral("Zz test"));
        selectRowOf(c, 612);
        if (doubleClick) {
            // Row 0 is 612, the only row "Zz test" lists.
            const QRect cell = c->dgrResults->visualRect(c->dgrResults->model()->index(0, ExerciseQuery::ColName));
            QTest::mouseDClick(c->dgrResults->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            click(c, QStringLiteral("cmdChoose"));
        }
    });
    QCOMPARE(handed.size(), 1);
    QCOMPARE(handed[0].tag, tag);
    QCOMPARE(handed[0].code, 612);
    QCOMPARE(handed[0].name, QStringLiteral("Zz test eight"));
    QVERIFY(!handed[0].chooserOpen);
    QCOMPARE(exerciseValue(612, QStringLiteral("ChooseNum")).toInt(), counter);

    // A tag nobody receives: the chooser stays open and nothing changes.
    withChooser(QStringLiteral("SomeoneElse"), [](frmFindExercise* c) {
        click(c, QStringLiteral("cmdChoose"));
        QVERIFY(c->isVisible());
    });
    QCOMPARE(handed.size(), 1);
}

void TestFindExercise::choosingNothingDoesNothing()
{
    bool handed = false;
    // A null owner is accepted here; cleanup removes this receiver by its tag.
    ExerciseHandOver::registerReceiver(QStringLiteral("Add"), nullptr,
                                       [&handed](qint32, const QString&) { handed = true; });
    auto* dictionary = WindowRegistry::show<frmExerciseDictionary>();
    dictionary->showExercise(612);
    // With no rows listed, neither Choose nor a double click in the empty grid may hand over,
    // raise a counter or move the dictionary.
    for (const QString& tag : {QStringLiteral("Add"), QStringLiteral("frmExerciseDictionary")}) {
        withChooser(tag, [](frmFindExercise* c) {
            type(c, QStringLiteral("txtExName"), QStringLiteral("no such exercise"));
            click(c, QStringLiteral("cmdChoose"));
            QTest::mouseDClick(c->dgrResults->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
            QVERIFY(c->isVisible());
        });
    }
    QVERIFY(!handed);
    // A sum of 0 proves that no counter was raised anywhere; nulls count as 0.
    QCOMPARE(count(QStringLiteral("SELECT SUM(IFNULL(ChooseNum, 0)) FROM EX_DICTIONARY")), 0);
    QCOMPARE(dictionary->rsExDict->value(QStringLiteral("Exercise_Cd")).toInt(), 612);
}

void TestFindExercise::findMovesTheDictionary()
{
    auto* dictionary = WindowRegistry::show<frmExerciseDictionary>();
    answerNext([](QDialog* dialog) {
        // cmdFind opens the chooser under the dictionary's own tag; choosing then moves the
        // dictionary instead of handing over to a receiver.
        QCOMPARE(static_cast<frmFindExercise*>(dialog)->callerTag(), QStringLiteral("frmExerciseDictionary"));
        type(dialog, QStringLiteral("txtExName"), QStringLiteral("Zz test eight"));
        click(dialog, QStringLiteral("cmdChoose"));
    });
    click(dictionary, QStringLiteral("cmdFind"));
    QCOMPARE(dictionary->rsExDict->value(QStringLiteral("Exercise_Cd")).toInt(), 612);
    QCOMPARE(dictionary->txtEx_Desc->text(), QStringLiteral("Zz test eight"));
    // 612 is the last of the dictionary's 600 records, and choosing from the dictionary leaves its
    // counter at 0.
    QCOMPARE(dictionary->Adodc1->text(), QStringLiteral("Exercise Dictionary: 600 out of 600"));
    QCOMPARE(count(QStringLiteral("SELECT ChooseNum FROM EX_DICTIONARY WHERE Exercise_Cd = 612")), 0);
}

void TestFindExercise::numberBoxChecks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("-1") << "-1"
                        << "Entry must be positive.";
    QTest::newRow("letters") << "abc"
                             << "Entry must be numeric.";
    QTest::newRow("empty") << ""
                           << "Entry must be numeric.";
    // 0 is accepted: no message is shown, and focus leaves the number box.
    QTest::newRow("0") << "0"
                       << "";
}

void TestFindExercise::numberBoxChecks()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    withChooser(QStringLiteral("Add"), [&](frmFindExercise* c) {
        // The window must be active for focus changes to happen, and the check runs when focus
        // leaves the number box.
        c->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(c));
        click(c, QStringLiteral("optByMET"));
        type(c, QStringLiteral("txtNumber"), text);
        QString shown;
        // A message answer is queued only when one is expected; for "0", `shown` must stay empty.
        if (!message.isEmpty()) answerMessage(true, &shown);
        c->txtExName->setFocus();
        QCOMPARE(shown, message);
        // A failed check returns focus to the number box.
        QCOMPARE(c->txtNumber->hasFocus(), !message.isEmpty());
        // The background runs the same check.
        if (!message.isEmpty()) {
            answerMessage(true, &shown);
            // A click on the background runs the same check. Setting 0 afterwards leaves a value
            // that passes before the chooser is cancelled.
            QTest::mouseClick(c->Picture1, Qt::LeftButton, {}, QPoint(2, 2));
            QVERIFY(c->txtNumber->hasFocus());
            c->txtNumber->setText(QStringLiteral("0"));
        }
    });
}

// QTEST_MAIN builds the program's main, which runs every private slot as a test.
QTEST_MAIN(TestFindExercise)
#include "tst_findexercise.moc"
