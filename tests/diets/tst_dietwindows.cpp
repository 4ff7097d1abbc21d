// The diet windows as a person meets them: the profile editor, the chooser (from the menu and at
// start-up) and the tracked-nutrient window, driven headless through the modal seam.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

#include "LongNameEdits.h"
#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "app/PublicRoutines.h"
#include "diets/DietLogic.h"
#include "diets/DietStore.h"
#include "diets/frmChooseDiet.h"
#include "diets/frmDiet.h"
#include "diets/frmNutrientsHK.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/NavigatorBar.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"
#include "platform/WindowRegistry.h"
#include "shell/frmMenu.h"
#include "shell/modMain.h"

using TestSupport::answerMessage;
using TestSupport::answerMessageBox;
using TestSupport::answerMessageInto;
using TestSupport::click;
using TestSupport::find;

namespace {
// The fixed moment the test clock is pinned to in init(), so every date a window derives from
// "today" is known. A new diet's goal date comes out as 2025-02-01, one year after it.
const QDateTime kNow(QDate(2024, 2, 1), QTime(0, 0));

// Reads a single value through Db::scalar. The tests use it to check what a window actually
// stored, rather than what it shows.
QVariant cell(const QString& sql, const QVariantList& values = {}) { return Db::scalar(sql, values); }

// Builds a diet the way the editor's New does: it starts from DietLogic::newDietValues(kNow) and
// lays the given columns over those defaults. It stores the result through DietStore::saveDiet and
// returns the new code. Beside the shipped sample 331, the first call yields 332 and the second
// 333. Several tests rely on those codes and on this insertion order.
qint32 insertDiet(const QVariantMap& overrides = {})
{
    QVariantMap values = DietLogic::newDietValues(kNow);
    // An override replaces the default of the same key. A key the defaults lack is added. An
    // override holding an invalid QVariant (as in chooserMakesTheRowCurrent) stores a Null column.
    for (auto it = overrides.constBegin(); it != overrides.constEnd(); ++it) values.insert(it.key(), it.value());
    DietStore::DietSave save;
    save.values = values;
    return DietStore::saveDiet(save);
}

// Opens a window through the registry, as the application does, and activates it. Tests that rely
// on the focus (Tab, Alt+S, leave checks) need the window active for key and focus events to reach
// its boxes.
template <class W>
W* open()
{
    W* window = WindowRegistry::show<W>();
    TestSupport::activate(window);
    return window;
}

// Reads the text of the line edit with that object name.
QString text(QWidget* window, const QString& name) { return find<QLineEdit>(window, name)->text(); }
// The navigator bar's caption, such as "Diet: 2 out of 3" in the editor or "Record: 3 out of 3" in
// the chooser.
QString caption(QWidget* window) { return find<NavigatorBar>(window, QStringLiteral("Adodc1"))->text(); }

// The enabled state of the editor's controls, in a fixed order, as "1"/"0".
QString editorState(frmDiet* w)
{
    QString s;
    // Seven flags in this order: New, Save, Delete, Find, Nutrients, Choose, navigator. For
    // example, "0101001" means only Save, Find and the navigator are enabled.
    for (QWidget* c :
         {static_cast<QWidget*>(w->cmdNew), static_cast<QWidget*>(w->cmdUpdate), static_cast<QWidget*>(w->cmdDelete),
          static_cast<QWidget*>(w->cmdFind), static_cast<QWidget*>(w->cmdNutrients),
          static_cast<QWidget*>(w->cmdChoose), static_cast<QWidget*>(w->Adodc1)})
        s += c->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    // The Cancel button's caption is appended because it switches between "&Exit" and "&Cancel".
    // That caption tells whether an unsaved new diet is pending.
    return s + QLatin1Char(' ') + w->cmdCancel->text();
}

// QComboBox::setCurrentIndex does not emit activated(), which Qt sends only for a person's choice.
// Emitting it here runs the window's choice handler. A repeated pick of the shown entry also
// reaches the handler, and the handler must then do nothing.
void pick(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

void clickCell(QTableView* grid, int row, int column)
{
    // visualRect gives viewport coordinates, so the click goes to the viewport. The cell must be
    // on screen, or the rectangle is empty and the click lands elsewhere.
    const QRect rect = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
}

}  // namespace

// Each test slot gets the database set up by init() and torn down by cleanup(). No test depends on
// what another test left behind.
class TestDietWindows : public QObject {
    Q_OBJECT
    TestSupport::Fixture fixture;

private slots:
    // The C locale fixes how numbers and dates are formatted and parsed. Expected texts such as
    // "158.73" then hold on any machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init()
    {
        // The fixture's shipped database holds the sample diet 331, with starting weight 72, goal
        // 64, height 1.68 and rate 0.5. The tests count and compare against those values.
        fixture.initShipped();
        // The clock is pinned after the database is set up, so windows opened by the test read
        // kNow as today.
        Clock::setFixed(kNow);
    }
    void cleanup() { fixture.cleanup(); }

    // QtTest runs these private slots in the order declared here. Several definitions appear after
    // QTEST_MAIN in the file, which C++ allows.
    void emptyTableOffersANewDiet();
    void deleteKeepsTheSampleAndAsks();
    void deletingTheOnlyDietOffersANewOne();
    void movingAwayDropsUnsavedEdits();
    void unitSwitchSavesOnceWithItsJournal();
    void switchToMetricShowsTheStoredGoal();
    void unitSwitchWithATextBoxConvertsNothing_data();
    void unitSwitchWithATextBoxConvertsNothing();
    void refusedSaveNamesTheMissingField();
    void saveByAccessKeyChecksTheFocusedBox();
    void saveChecksEveryBox_data();
    void saveChecksEveryBox();
    void savingTheCurrentDietReloadsIt();
    void anotherDietLeavesTheCurrentTarget();
    void nameWithQuotesIsStoredAsTyped();
    void aLongNameKeepsThePersonsEdits_data();
    void aLongNameKeepsThePersonsEdits();
    void chooseFromEditorTakesTheStoredDiet();
    void chooseFromEditorTakesTheShownTarget();
    void goalOnScreenIsTheGoalSaved_data();
    void goalOnScreenIsTheGoalSaved();
    void heightBoxesFollowEveryDietShown_data();
    void heightBoxesFollowEveryDietShown();
    void findAndNutrientsOpenModally();
    void fieldChecksKeepTheFocus_data();
    void fieldChecksKeepTheFocus();
    void backgroundClickRechecksTheLastField();
    void damagedFieldIsToldOnceAndMended_data();
    void damagedFieldIsToldOnceAndMended();
    void everyDamagedFieldIsNamedAndMendedBeforeSave();
    void fieldsThatReadYetPutTheLevelOutOfRangeAreNamedAtOnce_data();
    void fieldsThatReadYetPutTheLevelOutOfRangeAreNamedAtOnce();
    void saveRefusesWhatIsStillDamaged();
    void storedValuesTheBoxesWouldRefuseAreKept();
    void unitSystemOfNeitherKindKeepsItsHeight();

    void startupChooserWithoutDefault();
    void startupChooserChoiceBecomesCurrent();
    void defaultButtonMovesTheMark();
    void failedDefaultIsReportedAndChangesNothing_data();
    void failedDefaultIsReportedAndChangesNothing();
    void chooserMakesTheRowCurrent();
    void chooserFromMenuWithNoDiets();
    void damagedDietIsNotMadeCurrent_data();
    void damagedDietIsNotMadeCurrent();
    void gridTooltipShowsTheValue();

    void tenthTickAsks_data();
    void tenthTickAsks();
    void saveTopsUpAndFillsSlotsInCodeOrder();
    void renameAndRestoreReachTheTableOnSave();
    void duplicateNameIsRefusedWhole();
};

// --- the profile editor -------------------------------------------------------------------------------

void TestDietWindows::emptyTableOffersANewDiet()
{
    // With no rows, the editor has nothing to browse and must begin a new, unsaved diet.
    Db::run(QStringLiteral("DELETE FROM DIETS"));
    auto* w = open<frmDiet>();
    QVERIFY(text(w, QStringLiteral("txtDiet_Name")).startsWith(QStringLiteral("My Diet - ")));
    // These are the newDietValues defaults shown in the boxes. The height 1.85 is split into a
    // whole part, 1, and a decimal part, 85.
    QCOMPARE(text(w, QStringLiteral("txtStarting_Weight")), QStringLiteral("120"));
    QCOMPARE(text(w, QStringLiteral("virHeight_Whole")), QStringLiteral("1"));
    QCOMPARE(text(w, QStringLiteral("virHeight_Decimal")), QStringLiteral("85"));
    QCOMPARE(w->cmbMeasure->currentText(), QStringLiteral("METRIC"));
    QCOMPARE(w->cmbActivity->currentText(), QStringLiteral("Lightly Active"));
    QCOMPARE(w->DTPGoal_Date->date(), QDate(2025, 2, 1));
    // Only Save, Find and the navigator are usable, and Cancel reads "&Exit" even though nothing
    // is stored yet.
    QCOMPARE(editorState(w), QStringLiteral("0101001 &Exit"));

    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(cell(QStringLiteral("SELECT count(*) FROM DIETS")).toInt(), 1);
    // The concatenation is Diet_Code, Measurement_Sys, Height and Default: 332 + M + 1.85 + 0. The
    // code continues after the deleted sample's 331 instead of restarting. The first diet is not
    // marked as the default.
    QCOMPARE(cell(QStringLiteral("SELECT Diet_Code || Measurement_Sys || Height || \"Default\" FROM DIETS")).toString(),
             QStringLiteral("332M1.850"));
    // Once the diet is stored, every control is enabled and the navigator counts the one row.
    QCOMPARE(editorState(w), QStringLiteral("1111111 &Exit"));
    QCOMPARE(caption(w), QStringLiteral("Diet: 1 out of 1"));
}

void TestDietWindows::deleteKeepsTheSampleAndAsks()
{
    // The table now holds Sample Diet (331), Second (332) and Third (333), in that order.
    insertDiet({{QStringLiteral("Diet_Name"), QStringLiteral("Second")}});
    insertDiet({{QStringLiteral("Diet_Name"), QStringLiteral("Third")}});
    auto* w = open<frmDiet>();
    QString shown;
    // Arms an answer for the next message box, with Yes/OK, and keeps its text in shown. It must
    // be armed before the click, because the box is modal.
    answerMessage(true, &shown);
    // The editor opens on the sample diet. Delete there is refused with a notice, not a question,
    // so the armed answer only dismisses it.
    click(w, QStringLiteral("cmdDelete"));
    QCOMPARE(shown, QStringLiteral("This sample diet cannot be deleted!"));
    click(w->Adodc1, QStringLiteral("Next"));
    // Answering No to the confirmation leaves all three rows, as the count checks.
    answerMessage(false, &shown);
    click(w, QStringLiteral("cmdDelete"));
    QCOMPARE(shown, QStringLiteral("Are you sure that you want to delete this Diet?"));
    QCOMPARE(cell(QStringLiteral("SELECT count(*) FROM DIETS")).toInt(), 3);

    answerMessage(true);
    // After the middle row is deleted, the editor shows the row that followed it, Third, now the
    // second of two.
    click(w, QStringLiteral("cmdDelete"));
    QCOMPARE(cell(QStringLiteral("SELECT group_concat(Diet_Name) FROM DIETS")).toString(),
             QStringLiteral("Sample Diet,Third"));
    QCOMPARE(caption(w), QStringLiteral("Diet: 2 out of 2"));
    QCOMPARE(text(w, QStringLiteral("txtDiet_Name")), QStringLiteral("Third"));
}

void TestDietWindows::deletingTheOnlyDietOffersANewOne()
{
    Db::run(QStringLiteral("DELETE FROM DIETS"));
    // The only diet left is not the sample, so it may be deleted.
    insertDiet({{QStringLiteral("Diet_Name"), QStringLiteral("Only")}});
    auto* w = open<frmDiet>();
    answerMessage(true);
    click(w, QStringLiteral("cmdDelete"));
    QCOMPARE(cell(QStringLiteral("SELECT count(*) FROM DIETS")).toInt(), 0);
    QVERIFY(text(w, QStringLiteral("txtDiet_Name")).startsWith(QStringLiteral("My Diet - ")));
    // With the table empty again, the editor starts a new diet in which only Save is enabled.
    // NewRecord marks that the shown diet is not stored.
    QCOMPARE(editorState(w), QStringLiteral("0100000 &Exit"));
    QVERIFY(w->NewRecord);
    click(w, QStringLiteral("cmdCancel"));  // Exit drops the unstored diet
    QCOMPARE(cell(QStringLiteral("SELECT count(*) FROM DIETS")).toInt(), 0);
}

void TestDietWindows::movingAwayDropsUnsavedEdits()
{
    insertDiet({{QStringLiteral("Diet_Name"), QStringLiteral("Second")}});
    auto* w = open<frmDiet>();
    // The typed name is never saved; moving to another row must throw it away.
    TestSupport::type(w, QStringLiteral("txtDiet_Name"), QStringLiteral("Typed, never saved"));
    TestSupport::type(w, QStringLiteral("txtGoal_Weight"), QString());
    QCOMPARE(text(w, QStringLiteral("txtGoal_Weight")), QStringLiteral("0"));  // an emptied weight reads 0
    // Navigating discards the pending edits. Returning to First shows the stored name, not the
    // typed one.
    click(w->Adodc1, QStringLiteral("Next"));
    QCOMPARE(caption(w), QStringLiteral("Diet: 2 out of 2"));
    click(w->Adodc1, QStringLiteral("First"));
    QCOMPARE(text(w, QStringLiteral("txtDiet_Name")), QStringLiteral("Sample Diet"));

    // New, then Cancel, shows the last diet and stores nothing.
    TestSupport::type(w, QStringLiteral("txtDiet_Name"), QStringLiteral("Typed again"));
    // New disables everything but Save and turns Exit into Cancel while the new diet is pending.
    click(w, QStringLiteral("cmdNew"));
    QCOMPARE(editorState(w), QStringLiteral("0100000 &Cancel"));
    // Cancel returns to the last row, Second, not to the Sample Diet that was shown before New.
    // The edit typed before New is gone, and nothing is stored.
    click(w, QStringLiteral("cmdCancel"));
    QCOMPARE(text(w, QStringLiteral("txtDiet_Name")), QStringLiteral("Second"));
    QCOMPARE(editorState(w), QStringLiteral("1111111 &Exit"));
    QCOMPARE(cell(QStringLiteral("SELECT group_concat(Diet_Name) FROM DIETS")).toString(),
             QStringLiteral("Sample Diet,Second"));
}

void TestDietWindows::unitSwitchSavesOnceWithItsJournal()
{
    // A metric journal row for the sample diet, 70 kg and 90 cm. Switching units must convert it
    // along with the diet.
    Db::run(
        QStringLiteral("INSERT INTO BODY_MEASUREMENTS (Diet_Code, TheDate, Weight, Waist) VALUES "
                       "(331, '2024-01-20', 70, 90)"));
    auto* w = open<frmDiet>();
    // Index 1 is IMPERIAL and index 0 is METRIC. The sample's 72 kg × 2.2046226 gives 158.73 lb.
    // Its 1.68 m is 5.51 ft, shown as 5 ft 6 in.
    pick(w->cmbMeasure, 1);
    QCOMPARE(text(w, QStringLiteral("txtStarting_Weight")), QStringLiteral("158.73"));
    QCOMPARE(
        text(w, QStringLiteral("virHeight_Whole")) + QLatin1Char('/') + text(w, QStringLiteral("virHeight_Decimal")),
        QStringLiteral("5/6"));
    QCOMPARE(w->lblWLRUnits->text(), QStringLiteral("lbs/week"));
    pick(w->cmbMeasure, 1);  // the shown entry again: nothing happens
    QCOMPARE(text(w, QStringLiteral("txtStarting_Weight")), QStringLiteral("158.73"));

    // Saving twice shows that the conversion happens only once. A second save must not multiply
    // the journal again, so the weight stays 70 × 2.2046226 and the waist 90 / 2.54. The diet's
    // height is stored as 5.5, that is 5 ft 6 in, in feet.
    for (int save = 0; save < 2; ++save) {
        click(w, QStringLiteral("cmdUpdate"));
        QCOMPARE(cell(QStringLiteral("SELECT Measurement_Sys || '/' || Height || '/' || Starting_Weight FROM DIETS "
                                     "WHERE Diet_Code = 331"))
                     .toString(),
                 QStringLiteral("P/5.5/158.73"));
        // QCOMPARE on doubles allows for rounding, so the products can be compared directly.
        QCOMPARE(cell(QStringLiteral("SELECT Weight FROM BODY_MEASUREMENTS")).toDouble(), 70 * 2.2046226);
        QCOMPARE(cell(QStringLiteral("SELECT Waist FROM BODY_MEASUREMENTS")).toDouble(), 90 / 2.54);
        // The height boxes show the stored height in the system it was saved in.
        QCOMPARE(text(w, QStringLiteral("virHeight_Whole")) + QLatin1Char('/') +
                     text(w, QStringLiteral("virHeight_Decimal")),
                 QStringLiteral("5/6"));
    }
}

void TestDietWindows::switchToMetricShowsTheStoredGoal()
{
    // An imperial diet whose latest weight, 250 lb, would read as 250 kg before the journal is
    // converted: a sentence far off and a cut warning nobody should see.
    const qint32 code = insertDiet({{QStringLiteral("Diet_Name"), QStringLiteral("Pounds")},
                                    {QStringLiteral("Measurement_Sys"), QStringLiteral("P")},
                                    {QStringLiteral("Starting_Weight"), 264.55},
                                    {QStringLiteral("Goal_Weight"), 198.42},
                                    {QStringLiteral("Height"), 6.083333},
                                    {QStringLiteral("Weight_Loss"), 2.2}});
    // The journal weight is in the diet's pounds, bound to the code that insertDiet returned.
    Db::run(QStringLiteral("INSERT INTO BODY_MEASUREMENTS (Diet_Code, TheDate, Weight) VALUES (?, '2024-01-20', 250)"),
            {code});
    auto* w = open<frmDiet>();
    // The new diet is the last row. The editor opens on the sample.
    click(w->Adodc1, QStringLiteral("Last"));
    QCOMPARE(w->cmbMeasure->currentText(), QStringLiteral("IMPERIAL"));
    pick(w->cmbMeasure, 0);
    click(w, QStringLiteral("cmdUpdate"));  // no warning is answered: none may come
    QCOMPARE(cell(QStringLiteral("SELECT Measurement_Sys FROM DIETS WHERE Diet_Code = ?"), {code}).toString(),
             QStringLiteral("M"));
    // The label text and the target are taken right after the save. A freshly opened editor, which
    // reads only what was stored, must work out the same ones.
    const QString saved = w->lblGoal->text();
    const qint16 savedTarget = w->ShownDietCalories;
    QVERIFY2(saved.contains(QStringLiteral(" kgs/week ")), qPrintable(saved));

    w->close();
    // QTRY_VERIFY lets the event loop run until the registry no longer holds the closed window.
    // The window opened next then cannot carry the earlier one's state.
    QTRY_VERIFY(!WindowRegistry::existing<frmDiet>());
    auto* reopened = open<frmDiet>();
    click(reopened->Adodc1, QStringLiteral("Last"));
    QCOMPARE(reopened->txtDiet_Name->text(), QStringLiteral("Pounds"));
    QCOMPARE(saved, reopened->lblGoal->text());
    QCOMPARE(savedTarget, reopened->ShownDietCalories);
    // The sentence ends with the same daily target the window holds in ShownDietCalories.
    QVERIFY(saved.endsWith(QStringLiteral("Aim to consume %1 kcal per day.").arg(savedTarget)));
}

void TestDietWindows::unitSwitchWithATextBoxConvertsNothing_data()
{
    // Each row names the box that gets unreadable text before the unit switch. The weekly rate is
    // the last box the switch converts.
    QTest::addColumn<QString>("box");
    QTest::newRow("starting weight") << "txtStarting_Weight";
    QTest::newRow("height part") << "virHeight_Decimal";
    QTest::newRow("weekly rate, the last converted") << "virWeight";
}

void TestDietWindows::unitSwitchWithATextBoxConvertsNothing()
{
    QFETCH(QString, box);
    auto* w = open<frmDiet>();
    // The five boxes a unit switch converts, joined with '/' so one comparison covers all of them.
    auto shown = [w] {
        QStringList values;
        for (const char* name :
             {"txtStarting_Weight", "txtGoal_Weight", "virHeight_Whole", "virHeight_Decimal", "virWeight"})
            values << text(w, QString::fromLatin1(name));
        return values.join(QLatin1Char('/'));
    };
    // setText places the text without a person leaving the box, so that box's own check never
    // runs. The unit switch meets the text first.
    find<QLineEdit>(w, box)->setText(QStringLiteral("abc"));
    const QString before = shown();
    pick(w->cmbMeasure, 1);
    // The failed conversion comes out as exactly one error report naming ChangeNumbers. Taking the
    // reports here empties the fixture's list.
    const QStringList reports = fixture.takeErrorReports();
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports[0].contains(QStringLiteral("Type mismatch")) &&
                 reports[0].contains(QStringLiteral("procedure ChangeNumbers of Form frmDiet")),
             qPrintable(reports[0]));
    // Nothing converted, and the unit box and labels stay with the values.
    QCOMPARE(shown(), before);
    QCOMPARE(w->cmbMeasure->currentText(), QStringLiteral("METRIC"));
    QCOMPARE(w->lblStartWeight->text(), QStringLiteral("kgs."));
    QCOMPARE(w->lblWLRUnits->text(), QStringLiteral("kgs/week"));

    // Corrected, the switch converts every box.
    w->rsDiets->moveRelative(0);  // shows the stored diet again
    pick(w->cmbMeasure, 1);
    // 72 kg → 158.73 lb, 64 kg × 2.2046226 → 141.10 lb, 1.68 m → 5 ft 6 in, and 0.5 kg/week → 1.10
    // lb/week.
    QCOMPARE(shown(), QStringLiteral("158.73/141.10/5/6/1.10"));
    QCOMPARE(w->lblStartWeight->text(), QStringLiteral("lbs."));
}

void TestDietWindows::saveByAccessKeyChecksTheFocusedBox()
{
    // Alt+S leaves no box: the box that has the focus is checked as if it were left, and its refusal
    // stops the save.
    auto* w = open<frmDiet>();
    // 500 is above the 40 to 300 kg range the starting-weight check accepts.
    TestSupport::type(w, QStringLiteral("txtStarting_Weight"), QStringLiteral("500"));
    QString shown;
    answerMessage(true, &shown);
    // Alt+S reaches the Save button through its access key while the focus stays in the weight
    // box.
    QTest::keyClick(w->txtStarting_Weight, Qt::Key_S, Qt::AltModifier);
    // The button shows itself pressed for a moment before it clicks.
    QTRY_COMPARE(shown, QStringLiteral("Please adjust startng weight to values between 40 and 300 kilos."));
    // The refusal leaves the focus in the box that was refused, and the stored weight is still the
    // sample's 72.
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->txtStarting_Weight));
    QCOMPARE(cell(QStringLiteral("SELECT Starting_Weight FROM DIETS WHERE Diet_Code = 331")).toDouble(), 72.0);
}

void TestDietWindows::saveChecksEveryBox_data()
{
    // Each row pairs a box and a refused value with the route by which Save is reached. It also
    // carries the expected message and a value the box accepts afterwards.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("route");  // how Save is reached
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("good");  // a value the box takes
    const QString tooLarge = QStringLiteral("Entry is too large.");
    // "left": the value stands in the box while the focus is elsewhere (its check never ran).
    for (const char* route : {"click", "tab, then click", "Alt+S", "left"}) {
        QTest::addRow("height part 40000, %s", route) << "virHeight_Decimal"
                                                      << "40000" << QString::fromLatin1(route) << tooLarge << "70";
        QTest::addRow("height part 1e39, %s", route) << "virHeight_Decimal"
                                                     << "1e39" << QString::fromLatin1(route) << tooLarge << "70";
        QTest::addRow("starting weight 1e39, %s", route)
            << "txtStarting_Weight"
            << "1e39" << QString::fromLatin1(route)
            << "Please adjust startng weight to values between 40 and 300 kilos."
            << "75";
        QTest::addRow("goal weight 1e39, %s", route)
            << "txtGoal_Weight"
            << "1e39" << route << "Your goal weight should be less that your starting weight."
            << "60";
        QTest::addRow("weekly rate 1e39, %s", route) << "virWeight"
                                                     << "1e39" << QString::fromLatin1(route) << tooLarge << "0.75";
    }
}

void TestDietWindows::saveChecksEveryBox()
{
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(QString, route);
    QFETCH(QString, message);
    auto* w = open<frmDiet>();
    // Rows for the weekly rate need virWeight to take input. Choosing the rate option first makes
    // that so for every row.
    click(w, QStringLiteral("optLossRate"));  // the weekly rate takes typing
    auto* field = find<QLineEdit>(w, box);
    // A renamed diet lets the final check show that the same edit stores once the bad value is put
    // right.
    TestSupport::type(w, QStringLiteral("txtDiet_Name"), QStringLiteral("Renamed"));
    if (route == QLatin1String("left"))
        field->setText(value);
    else
        TestSupport::type(w, box, value);
    QStringList said;
    // These refusals use the application's own dialog, with lblText and cmdOK, not a QMessageBox.
    // Each call queues one answer for the next dialog that opens.
    auto answer = [&said] {
        TestSupport::answerNext([&said](QDialog* dialog) {
            said << find<QLabel>(dialog, QStringLiteral("lblText"))->text();
            click(dialog, QStringLiteral("cmdOK"));
        });
    };
    answer();
    // Tab runs the leave check, which refuses and keeps the focus in the box. A second answer is
    // queued for the refusal that Save gives again.
    if (route == QLatin1String("tab, then click")) {
        QTest::keyClick(field, Qt::Key_Tab);
        QVERIFY(field->hasFocus());
        answer();
    }
    // The access key goes to whichever widget holds the focus, as it would for a person. For
    // "left" that is not the edited box.
    if (route == QLatin1String("Alt+S") || route == QLatin1String("left"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    else
        click(w, QStringLiteral("cmdUpdate"));
    // The access-key routes press the button only after a short delay, so the messages are
    // awaited. Two come on the Tab route and one on each other route.
    QTRY_COMPARE(said.size(), route == QLatin1String("tab, then click") ? 2 : 1);
    for (const QString& text : said) QCOMPARE(text, message);
    // On every route the focus ends up in the refused box.
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(field));
    // Nothing of the edit is stored. The row still holds the sample's name, 72, 64, 1.68 and 0.5.
    QCOMPARE(cell(QStringLiteral("SELECT Diet_Name || '/' || Starting_Weight || '/' || Goal_Weight || '/' || Height || "
                                 "'/' || Weight_Loss FROM DIETS WHERE Diet_Code = 331"))
                 .toString(),
             QStringLiteral("Sample Diet/72.0/64.0/1.68/0.5"));

    // Put right, the same edit saves.
    QFETCH(QString, good);
    // The same box with an accepted value lets the pending rename through.
    TestSupport::type(w, box, good);
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(cell(QStringLiteral("SELECT Diet_Name FROM DIETS WHERE Diet_Code = 331")).toString(),
             QStringLiteral("Renamed"));
}

void TestDietWindows::refusedSaveNamesTheMissingField()
{
    auto* w = open<frmDiet>();
    const qint32 before = cell(QStringLiteral("SELECT count(*) FROM DIETS")).toInt();
    // An empty name reaches Save only when the focus never left the box.
    TestSupport::type(w, QStringLiteral("txtDiet_Name"), QString());
    QString shown;
    // This refusal is a QMessageBox, so its title and text are read from it and its OK button is
    // clicked.
    TestSupport::answerNext([&shown](QDialog* box) {
        shown = box->windowTitle() + QStringLiteral(": ") + static_cast<QMessageBox*>(box)->text();
        click(box, QStringLiteral("OK"));
    });
    // QAbstractButton::click() presses Save without taking the focus. The name box's leave check
    // does not run, and Save itself meets the empty name.
    w->cmdUpdate->click();
    QCOMPARE(shown, QStringLiteral("Fields Required: Fields marked with asterisk are required"));
    QCOMPARE(cell(QStringLiteral("SELECT Diet_Name FROM DIETS WHERE Diet_Code = 331")).toString(),
             QStringLiteral("Sample Diet"));

    // A zero weekly rate passes its field check and recomputes the goal without a report; Save
    // then refuses it and names the numeric fields.
    TestSupport::type(w, QStringLiteral("txtDiet_Name"), QStringLiteral("Renamed"));
    click(w, QStringLiteral("optLossRate"));
    TestSupport::type(w, QStringLiteral("virWeight"), QStringLiteral("0"));
    const QString goalBefore = w->lblGoal->text();
    // Leaving the rate box runs its check. A zero passes and is recorded in LastControl, and the
    // goal is worked out again with no report.
    QTest::keyClick(w->virWeight, Qt::Key_Tab);
    QVERIFY(!w->virWeight->hasFocus());
    QCOMPARE(w->LastControl, QStringLiteral("virWeight"));
    QVERIFY(w->lblGoal->text() != goalBefore);
    // The recomputed sentence begins with the zero rate, formatted as " .00".
    QVERIFY(w->lblGoal->text().startsWith(QStringLiteral("At a rate of  .00 kgs/week")));
    TestSupport::answerNext([&shown](QDialog* box) {
        shown = box->windowTitle() + QStringLiteral(": ") + static_cast<QMessageBox*>(box)->text();
        click(box, QStringLiteral("OK"));
    });
    // Save pressed without moving the focus again. This time the refusal names the numeric fields,
    // and the stored row keeps its old name.
    w->cmdUpdate->click();
    QCOMPARE(shown, QStringLiteral("Fields Required: All numeric fields muxt be filled in"));
    QCOMPARE(cell(QStringLiteral("SELECT Diet_Name FROM DIETS WHERE Diet_Code = 331")).toString(),
             QStringLiteral("Sample Diet"));

    // Corrected, the same edit saves.
    TestSupport::type(w, QStringLiteral("virWeight"), QStringLiteral("0.75"));
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(cell(QStringLiteral("SELECT Diet_Name || '/' || Weight_Loss FROM DIETS WHERE Diet_Code = 331")).toString(),
             QStringLiteral("Renamed/0.75"));
    // Saving the existing diet adds no row; it only updates it.
    QCOMPARE(cell(QStringLiteral("SELECT count(*) FROM DIETS")).toInt(), before);
}

void TestDietWindows::anotherDietLeavesTheCurrentTarget()
{
    // The sample diet becomes the current one. 1777 is a target it could not otherwise have, so
    // any rewrite of gDietCalories would show.
    TestSupport::useSampleDiet(true);
    G().gDietCalories = 1777;
    insertDiet({{QStringLiteral("Diet_Name"), QStringLiteral("Other")}, {QStringLiteral("Goal_Weight"), 70}});
    auto* w = open<frmDiet>();
    QVERIFY(!find<QLabel>(w, QStringLiteral("lblGoal"))->text().isEmpty());
    // Browsing to another diet works out its goal for the screen, and the current diet's target
    // must stay 1777.
    click(w->Adodc1, QStringLiteral("Next"));
    QCOMPARE(text(w, QStringLiteral("txtDiet_Name")), QStringLiteral("Other"));
    QCOMPARE(int(G().gDietCalories), 1777);
    TestSupport::type(w, QStringLiteral("txtGoal_Weight"), QStringLiteral("69"));
    // Leaving the goal box recomputes the goal for the shown diet. Saving that diet must also
    // leave the current target alone.
    QTest::keyClick(w->txtGoal_Weight, Qt::Key_Tab);
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(cell(QStringLiteral("SELECT Goal_Weight FROM DIETS WHERE Diet_Name = 'Other'")).toInt(), 69);
    QCOMPARE(int(G().gDietCalories), 1777);
}

void TestDietWindows::nameWithQuotesIsStoredAsTyped()
{
    auto* w = open<frmDiet>();
    // Quotes, a semicolon and a double dash must come back unchanged. The row count at the end
    // shows that no extra statement or row came from the name.
    const QString name = QStringLiteral("Ann's \"summer\" diet; --");
    TestSupport::type(w, QStringLiteral("txtDiet_Name"), name);
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(cell(QStringLiteral("SELECT Diet_Name FROM DIETS WHERE Diet_Code = 331")).toString(), name);
    QCOMPARE(cell(QStringLiteral("SELECT count(*) FROM DIETS")).toInt(), 1);
}

// A name longer than the box lays out shows its beginning and "…" for the rest: after any run of edits,
// undos and redos, Save stores the whole name with exactly the person's edits.
void TestDietWindows::aLongNameKeepsThePersonsEdits_data()
{
    // LongNameEdits supplies the rows: each is a run of edits, undos and redos, with the name Save
    // must store and the text copied out along the way.
    LongNameEdits::addRows(LongNameEdits::name(QStringLiteral("Summer")));
}

void TestDietWindows::aLongNameKeepsThePersonsEdits()
{
    QFETCH(LongNameEdits::Run, run);
    QFETCH(QString, expected);
    QFETCH(QString, copied);
    // The stored name is made longer than the box, so the box opens showing it cut short with "…".
    Db::run(QStringLiteral("UPDATE DIETS SET Diet_Name = ? WHERE Diet_Code = 331"),
            {LongNameEdits::name(QStringLiteral("Summer"))});
    auto* w = open<frmDiet>();
    run(w->txtDiet_Name);
    click(w, QStringLiteral("cmdUpdate"));
    // The name is read back as bytes. An elision mark or any other change that slipped into the
    // stored text would then fail the comparison, which differs() reports as an empty string on a
    // match.
    const QByteArray stored =
        cell(QStringLiteral("SELECT CAST(Diet_Name AS BLOB) FROM DIETS WHERE Diet_Code = 331")).toByteArray();
    const QString said = LongNameEdits::differs(stored, expected, copied);
    QVERIFY2(said.isEmpty(), qPrintable(said));
}

void TestDietWindows::savingTheCurrentDietReloadsIt()
{
    TestSupport::useSampleDiet(true);
    const qint32 other = insertDiet({{QStringLiteral("Diet_Name"), QStringLiteral("Other")}});
    auto* w = open<frmDiet>();
    // Renaming the current diet and saving reloads it as the current one. The new name reaches
    // gDietName, and both reminder flags end false.
    TestSupport::type(w, QStringLiteral("txtDiet_Name"), QStringLiteral("Sample, renamed"));
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(G().gDietName, QStringLiteral("Sample, renamed"));
    QVERIFY(!G().gNoExerciseMsg && !G().gNoFoodMsg);

    // Saving another diet stores its new name but leaves the current diet as it was: code 331 and
    // the sample's new name.
    click(w->Adodc1, QStringLiteral("Last"));
    TestSupport::type(w, QStringLiteral("txtDiet_Name"), QStringLiteral("Other, renamed"));
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(G().gDietCode, 331);
    QCOMPARE(G().gDietName, QStringLiteral("Sample, renamed"));
    QCOMPARE(cell(QStringLiteral("SELECT Diet_Name FROM DIETS WHERE Diet_Code = ?"), {other}).toString(),
             QStringLiteral("Other, renamed"));
}

void TestDietWindows::chooseFromEditorTakesTheStoredDiet()
{
    // The inserted diet is 332 with the exercise reminder flag set, so the global flag shows that
    // the stored row was loaded.
    insertDiet({{QStringLiteral("Diet_Name"), QStringLiteral("Stored name")}, {QStringLiteral("NoExerciseMsg"), 1}});
    auto* w = open<frmDiet>();
    click(w->Adodc1, QStringLiteral("Last"));
    // The typed name is never saved. Choose must announce and load the stored name instead.
    TestSupport::type(w, QStringLiteral("txtDiet_Name"), QStringLiteral("Edited, not saved"));
    QString shown;
    answerMessage(true, &shown);
    click(w, QStringLiteral("cmdChoose"));
    QCOMPARE(shown, QStringLiteral(" The diet Stored name is now the current diet."));
    QCOMPARE(G().gDietCode, 332);
    QVERIFY(G().gNoExerciseMsg);
    // Nutrient slot 1 gets the user's name for Protein from the NUTRIENTS table, so choosing loads
    // the tracked nutrients as well.
    QCOMPARE(G().gNutUserName[1], cell(QStringLiteral("SELECT User_Name FROM NUTRIENTS WHERE Nut_Name = 'Protein'")));
    QCOMPARE(w->windowTitle(), QStringLiteral("Stored name"));
    // Both the editor and the menu retitle to the chosen diet's stored name.
    QCOMPARE(WindowRegistry::existing<frmMenu>()->windowTitle(), QStringLiteral("Menu: Stored name"));
}

void TestDietWindows::chooseFromEditorTakesTheShownTarget()
{
    // The editor's Choose keeps the target the goal computed for the diet on screen: the previous
    // diet's target must not stay with the diet that is now current.
    TestSupport::useSampleDiet(true);
    // 1777 stands for the previous diet's target. After Choose, gDietCalories must equal what the
    // editor worked out for the diet on screen.
    G().gDietCalories = 1777;
    insertDiet({{QStringLiteral("Diet_Name"), QStringLiteral("Other")}, {QStringLiteral("Goal_Weight"), 110}});
    auto* w = open<frmDiet>();
    click(w->Adodc1, QStringLiteral("Last"));
    QCOMPARE(int(G().gDietCalories), 1777);  // browsing leaves the current diet's target alone
    const qint16 shownTarget = w->ShownDietCalories;
    // The goal of 110 kg for the inserted diet gives a positive target of its own, different from
    // 1777.
    QVERIFY(shownTarget > 0 && shownTarget != 1777);
    QVERIFY(w->lblGoal->text().endsWith(QStringLiteral("Aim to consume %1 kcal per day.").arg(shownTarget)));
    answerMessage(true);
    click(w, QStringLiteral("cmdChoose"));
    QCOMPARE(G().gDietCode, 332);
    QCOMPARE(G().gDietCalories, shownTarget);
}

void TestDietWindows::goalOnScreenIsTheGoalSaved_data()
{
    // Each row changes one input the goal depends on. The last row also gives the diet a journal
    // weight, which the goal then starts from.
    QTest::addColumn<QString>("input");  // what is changed on screen before the goal is computed from it
    QTest::addColumn<bool>("journal");   // the diet has a weight in its body journal
    QTest::newRow("a new diet's typed weights") << "new" << false;
    QTest::newRow("starting weight") << "weight" << false;
    QTest::newRow("height") << "height" << false;
    QTest::newRow("birth date") << "birth" << false;
    QTest::newRow("sex") << "sex" << false;
    QTest::newRow("unit system") << "units" << false;
    QTest::newRow("unit system, weight from the journal") << "units" << true;
}

void TestDietWindows::goalOnScreenIsTheGoalSaved()
{
    // The sentence worked out from the screen is the one Save stores: saving what is shown changes it not.
    QFETCH(QString, input);
    QFETCH(bool, journal);
    if (journal)
        Db::run(QStringLiteral(
            "INSERT INTO BODY_MEASUREMENTS (Diet_Code, TheDate, Weight) VALUES (331, '2024-01-20', 70)"));
    auto* w = open<frmDiet>();
    // Choosing the weekly-rate option, typing 0.5 and leaving the box works out the goal sentence
    // again from what the screen holds.
    auto byRate = [w] {
        click(w, QStringLiteral("optLossRate"));
        TestSupport::type(w, QStringLiteral("virWeight"), QStringLiteral("0.5"));
        QTest::keyClick(w->virWeight, Qt::Key_Tab);
        QVERIFY(!w->virWeight->hasFocus());
    };
    if (input == QLatin1String("new")) click(w, QStringLiteral("cmdNew"));
    // The first computation gives the sentence before the change, so the later check can show that
    // the change reached the goal.
    byRate();
    const QString before = w->lblGoal->text();
    // Typing, then Tab, runs each box's leave check, which is where an accepted value feeds the
    // goal.
    auto typeAndLeave = [w](const char* box, const char* value) {
        TestSupport::type(w, QString::fromLatin1(box), QString::fromLatin1(value));
        QTest::keyClick(find<QLineEdit>(w, QString::fromLatin1(box)), Qt::Key_Tab);
    };
    if (input == QLatin1String("new")) {
        typeAndLeave("txtDiet_Name", "Fresh");
        typeAndLeave("txtStarting_Weight", "80");
        typeAndLeave("txtGoal_Weight", "70");
    } else if (input == QLatin1String("weight")) {
        typeAndLeave("txtStarting_Weight", "85");
    } else if (input == QLatin1String("height")) {
        typeAndLeave("virHeight_Decimal", "95");
    } else if (input == QLatin1String("birth")) {
        w->DTPBirthdate->setDate(QDate(1950, 3, 4));
    } else if (input == QLatin1String("sex")) {
        // Switches between the two entries at index 0 and 1, whichever is not shown.
        pick(w->cmbGender, 1 - w->cmbGender->currentIndex());
    } else {
        pick(w->cmbMeasure, 1);
    }
    byRate();
    const QString onScreen = w->lblGoal->text();
    const qint16 targetOnScreen = w->ShownDietCalories;
    // The changed input must have moved the goal, or the later comparison would prove nothing.
    QVERIFY2(onScreen != before, qPrintable(onScreen));
    click(w, QStringLiteral("cmdUpdate"));
    // A saved diet, new ones included, has a code in the record cursor.
    QVERIFY(!w->rsDiets->value(QStringLiteral("Diet_Code")).isNull());
    // Saving must neither rewrite the sentence nor change the target the screen showed.
    QCOMPARE(w->lblGoal->text(), onScreen);
    QCOMPARE(w->ShownDietCalories, targetOnScreen);
}

void TestDietWindows::heightBoxesFollowEveryDietShown_data()
{
    QTest::addColumn<double>("otherHeight");  // the second diet's height
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("expected");  // the height boxes afterwards
    // The sample diet is 1.68 m tall; a new diet is 1.85 m tall.
    QTest::newRow("next diet of the same height") << 1.68 << "Next"
                                                  << "1/68";
    QTest::newRow("back to a diet of the same height") << 1.68 << "Next,First"
                                                       << "1/68";
    QTest::newRow("new diet after one of its height") << 1.85 << "Last,cmdNew"
                                                      << "1/85";
}

void TestDietWindows::heightBoxesFollowEveryDietShown()
{
    // The second diet's height decides whether a stale value in the height boxes could go
    // unnoticed. Equal heights would hide a box that is not refreshed.
    QFETCH(double, otherHeight);
    QFETCH(QString, action);
    QFETCH(QString, expected);
    insertDiet({{QStringLiteral("Diet_Name"), QStringLiteral("Other")}, {QStringLiteral("Height"), otherHeight}});
    auto* w = open<frmDiet>();
    const QStringList steps = action.split(QLatin1Char(','));
    for (int i = 0; i < steps.size(); ++i) {
        // Before the last step the user types into the height boxes without saving.
        if (i == steps.size() - 1) {
            TestSupport::type(w, QStringLiteral("virHeight_Whole"), QStringLiteral("2"));
            TestSupport::type(w, QStringLiteral("virHeight_Decimal"), QStringLiteral("50"));
        }
        // Steps whose names begin with "cmd" are editor buttons. Others name navigator buttons
        // such as Next, First and Last.
        if (steps[i].startsWith(QLatin1String("cmd")))
            click(w, steps[i]);
        else
            click(w->Adodc1, steps[i]);
    }
    QCOMPARE(
        text(w, QStringLiteral("virHeight_Whole")) + QLatin1Char('/') + text(w, QStringLiteral("virHeight_Decimal")),
        expected);
    // Saving what is shown stores the shown diet's own height, not the typed one.
    click(w, QStringLiteral("cmdUpdate"));
    const QVariant code = w->rsDiets->value(QStringLiteral("Diet_Code"));
    QVERIFY(!code.isNull());
    // The typed 2 m 50 is never stored. "Last,cmdNew" saves a new diet with the default 1.85, and
    // the other rows store the 1.68 both diets share.
    QCOMPARE(cell(QStringLiteral("SELECT Height FROM DIETS WHERE Diet_Code = ?"), {code}).toString(),
             expected == QLatin1String("1/68") ? QStringLiteral("1.68") : QStringLiteral("1.85"));
}

void TestDietWindows::findAndNutrientsOpenModally()
{
    insertDiet({{QStringLiteral("Diet_Name"), QStringLiteral("Banana plan")}});
    insertDiet({{QStringLiteral("Diet_Name"), QStringLiteral("apple plan")}});
    auto* w = open<frmDiet>();
    // The finder lists diets by name with case ignored: "apple plan", then "Banana plan", then
    // "Sample Diet". Row 1 is the diet with code 332.
    TestSupport::answerNext([](QDialog* finder) {
        auto* list = find<QListWidget>(finder, QStringLiteral("lstRecipes"));
        QCOMPARE(list->item(0)->text(), QStringLiteral("apple plan"));  // by name, case ignored
        list->setCurrentRow(1);
        click(finder, QStringLiteral("cmdChoose"));
    });
    click(w, QStringLiteral("cmdFind"));
    QCOMPARE(text(w, QStringLiteral("txtDiet_Name")), QStringLiteral("Banana plan"));
    QCOMPARE(w->ThisDietCode, 332);
    // Cancelling the finder keeps the diet on screen.
    TestSupport::answerNext([](QDialog* finder) { click(finder, QStringLiteral("cmdCancel")); });
    click(w, QStringLiteral("cmdFind"));
    QCOMPARE(text(w, QStringLiteral("txtDiet_Name")), QStringLiteral("Banana plan"));

    QString opened;
    // Nutrients opens frmNutrientsHK modally. The queued handler sees it by object name and
    // cancels it.
    TestSupport::answerNext([&opened](QDialog* nutrients) {
        opened = nutrients->objectName();
        click(nutrients, QStringLiteral("cmdCancel"));
    });
    click(w, QStringLiteral("cmdNutrients"));
    QCOMPARE(opened, QStringLiteral("frmNutrientsHK"));
}

void TestDietWindows::fieldChecksKeepTheFocus_data()
{
    QTest::addColumn<QString>("field");
    // For a date picker, the value is the number of days from the diet's starting date.
    QTest::addColumn<QString>("value");  // a number, or days after the start date for a date picker
    QTest::addColumn<QString>("message");
    QTest::newRow("starting weight too low") << "txtStarting_Weight"
                                             << "39.9"
                                             << "Please adjust startng weight to values between 40 and 300 kilos.";
    QTest::newRow("goal above starting weight") << "txtGoal_Weight"
                                                << "80"
                                                << "Your goal weight should be less that your starting weight.";
    QTest::newRow("height part 0") << "virHeight_Decimal"
                                   << "0"
                                   << "The height entered is not correct.";
    QTest::newRow("goal date before start")
        << "DTPGoal_Date"
        << "-1"
        << "Your goal date should be after the starting date. Please correct dates.";
    QTest::newRow("goal date 6 days on") << "DTPGoal_Date"
                                         << "6"
                                         << "The shortest diet is one week long. Please correct dates.";
    // Seven days is the shortest goal accepted, so the row expects no message. One day less is
    // refused.
    QTest::newRow("goal date 7 days on") << "DTPGoal_Date"
                                         << "7"
                                         << "";
    QTest::newRow("birth 2189 days before start") << "DTPBirthdate"
                                                  << "-2189"
                                                  << "Diets are for 6 years old and up. Please correct dates.";
    // 2190 days (6 × 365) before the start is accepted, and 2189 is refused.
    QTest::newRow("birth 2190 days before start") << "DTPBirthdate"
                                                  << "-2190"
                                                  << "";
}

void TestDietWindows::fieldChecksKeepTheFocus()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    auto* w = open<frmDiet>();
    QWidget* control = TestSupport::findWidget(w, field);
    // A picker gets the focus before its date changes, so that clicking the name box afterwards
    // counts as leaving it.
    if (auto* picker = qobject_cast<QDateEdit*>(control)) {
        picker->setFocus();
        picker->setDate(w->DTPStarting_Date->date().addDays(value.toInt()));
    } else {
        TestSupport::type(w, field, value);
    }
    const QString goalBefore = w->lblGoal->text();
    QString shown;
    if (!message.isEmpty()) answerMessage(true, &shown);
    // Clicking into the name box moves the focus away, which runs the field's leave check.
    QTest::mouseClick(w->txtDiet_Name, Qt::LeftButton);
    QCOMPARE(shown, message);
    // A refusal keeps the focus on the control and clears LastControl. A pass lets the focus go
    // and records the control's name.
    QCOMPARE(control->hasFocus(), !message.isEmpty());
    QCOMPARE(w->LastControl, message.isEmpty() ? field : QString());
    if (field == QLatin1String("DTPGoal_Date") && message.isEmpty())
        QVERIFY(w->lblGoal->text() != goalBefore);  // a passed date recomputes the goal
}

void TestDietWindows::backgroundClickRechecksTheLastField()
{
    auto* w = open<frmDiet>();
    // No message is armed here. Since no box has been left yet, a background click must not check
    // anything.
    QTest::mouseClick(w->Picture1, Qt::LeftButton, {}, QPoint(2, 2));  // nothing left yet: nothing happens
    TestSupport::type(w, QStringLiteral("txtStarting_Weight"), QStringLiteral("75"));
    QTest::keyClick(w->txtStarting_Weight, Qt::Key_Tab);
    QCOMPARE(w->LastControl, QStringLiteral("txtStarting_Weight"));
    // setText puts an out-of-range weight into the box after its check has passed. Only the
    // background click, rechecking LastControl, can catch it.
    w->txtStarting_Weight->setText(QStringLiteral("500"));
    QString shown;
    answerMessage(true, &shown);
    QTest::mouseClick(w->Picture1, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(shown, QStringLiteral("Please adjust startng weight to values between 40 and 300 kilos."));
    // The refusal sends the focus back to the weight box.
    QVERIFY(w->txtStarting_Weight->hasFocus());
}

// --- the chooser ------------------------------------------------------------------------------------

void TestDietWindows::startupChooserWithoutDefault()
{
    insertDiet({{QStringLiteral("Diet_Name"), QStringLiteral("Second")}});
    insertDiet({{QStringLiteral("Diet_Name"), QStringLiteral("Third")}});
    // With no diet marked as the default, start-up has to ask which diet to use.
    Db::run(QStringLiteral("UPDATE DIETS SET \"Default\" = 0"));
    // The test's hold on the database is released before modMain::Main starts the application from
    // the fixture's folder.
    Db::release();
    QString title, present;
    // The start-up chooser is modal. The handler records its title and prompt, then cancels.
    TestSupport::answerNext([&](QDialog* chooser) {
        title = chooser->windowTitle();
        present = find<QLabel>(chooser, QStringLiteral("DietName"))->text();
        click(chooser, QStringLiteral("cmdCancel"));
    });
    // Cancelling still lets start-up finish: Main returns true, no diet is current (code 0), and
    // the menu is shown.
    QVERIFY(modMain::Main(fixture.folder()));
    QCOMPARE(title, QStringLiteral("Choose a diet: "));
    QCOMPARE(present, QStringLiteral("Please choose a diet"));
    QCOMPARE(G().gDietCode, 0);
    QVERIFY(WindowRegistry::existing<frmMenu>()->isVisible());
}

void TestDietWindows::startupChooserChoiceBecomesCurrent()
{
    // A plan that cuts far too much: start-up's chooser path still shows no warning.
    insertDiet({{QStringLiteral("Diet_Name"), QStringLiteral("Crash plan")},
                {QStringLiteral("Goal_Weight"), 100},
                {QStringLiteral("Goal_Date"), QStringLiteral("2024-04-01")}});
    insertDiet({{QStringLiteral("Diet_Name"), QStringLiteral("Third")}});
    Db::run(QStringLiteral("UPDATE DIETS SET \"Default\" = 0"));
    Db::release();
    TestSupport::answerNext([](QDialog* chooser) {
        auto* grid = find<QTableView>(chooser, QStringLiteral("DataGrid1"));
        // Row 1 of the grid is the Crash plan, code 332.
        clickCell(grid, 1, 0);
        click(chooser, QStringLiteral("cmdChoose"));
    });
    QVERIFY(modMain::Main(fixture.folder()));
    QCOMPARE(G().gDietCode, 332);
    QCOMPARE(G().gDietName, QStringLiteral("Crash plan"));
    QCOMPARE(G().gNutrient[1], QStringLiteral("Protein"));
    QVERIFY(G().gDietCalories != 0);
    auto* menu = WindowRegistry::existing<frmMenu>();
    QVERIFY(menu && menu->isVisible());
    QCOMPARE(menu->windowTitle(), QStringLiteral("Menu: Crash plan"));
    // The plan does cut too much: the load path would have warned.
    bool ok = true;
    qint16 target = 0;
    // ok starts true, so a false result shows that the computation flagged the cut. Its target
    // matches the one start-up stored, yet no message was answered on that path.
    QVERIFY(GetDietCalories(target, 1.325f, ok).isEmpty());
    QVERIFY(!ok);
    QCOMPARE(target, G().gDietCalories);
}

void TestDietWindows::defaultButtonMovesTheMark()
{
    insertDiet({{QStringLiteral("Diet_Name"), QStringLiteral("Second")}});
    insertDiet({{QStringLiteral("Diet_Name"), QStringLiteral("Third")}});
    auto* w = open<frmChooseDiet>();
    // The codes of every row marked as the default, so more than one mark would show as a list.
    auto defaults = [] {
        return cell(QStringLiteral("SELECT group_concat(Diet_Code) FROM DIETS WHERE \"Default\" = 1")).toString();
    };
    // Column 1 is the default column. Pressing row 2, Third (333), moves the mark there from the
    // sample.
    clickCell(w->DataGrid1, 2, 1);
    QCOMPARE(defaults(), QStringLiteral("333"));
    QCOMPARE(caption(w), QStringLiteral("Record: 3 out of 3"));
    QCOMPARE(w->DataGrid1->model()->index(2, 1).data().toString(), QStringLiteral("Yes"));
    // Pressing row 1 moves the mark from 333, the row of the previous press, to 332. The grid
    // shows the loaded mark on row 0 cleared as well.
    clickCell(w->DataGrid1, 1, 1);  // clears the row of the last press, not the one marked at load
    QCOMPARE(defaults(), QStringLiteral("332"));
    QCOMPARE(w->DataGrid1->model()->index(0, 1).data().toString(), QStringLiteral("No"));
    QString shown;
    answerMessage(true, &shown);
    // Pressing the row that already holds the mark would leave none. It is refused, and the mark
    // stays on 332.
    clickCell(w->DataGrid1, 1, 1);
    QCOMPARE(shown, QStringLiteral("There must be one default diet in the system."));
    QCOMPARE(defaults(), QStringLiteral("332"));
}

void TestDietWindows::failedDefaultIsReportedAndChangesNothing_data()
{
    QTest::addColumn<QString>("meanwhile");  // what happens to the table after the chooser loaded
    // One row removes the pressed diet, and the other makes the table abort the write through a
    // trigger. Both happen after the chooser has loaded its rows.
    QTest::newRow("pressed diet deleted in another window") << "DELETE FROM DIETS WHERE Diet_Code = 333";
    QTest::newRow("table refuses the write")
        << "CREATE TRIGGER NoDefault BEFORE UPDATE OF \"Default\" ON DIETS WHEN NEW.\"Default\" = 1 "
           "BEGIN SELECT RAISE(ABORT, 'locked'); END";
}

void TestDietWindows::failedDefaultIsReportedAndChangesNothing()
{
    QFETCH(QString, meanwhile);
    insertDiet({{QStringLiteral("Diet_Name"), QStringLiteral("Second")}});
    insertDiet({{QStringLiteral("Diet_Name"), QStringLiteral("Third")}});
    auto* w = open<frmChooseDiet>();
    // The damage is done after the chooser loaded, so its grid still shows the rows as they were.
    Db::run(meanwhile);
    clickCell(w->DataGrid1, 2, 1);
    const QStringList reports = fixture.takeErrorReports();
    // The failure comes out as exactly one report from DataGrid1_ButtonClick. The grid keeps the
    // mark where the table does.
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports[0].contains(QStringLiteral("procedure DataGrid1_ButtonClick of Form frmChooseDiet")),
             qPrintable(reports[0]));
    // The sample diet keeps the mark, in the table and in the grid.
    QCOMPARE(cell(QStringLiteral("SELECT group_concat(Diet_Code) FROM DIETS WHERE \"Default\" = 1")).toString(),
             QStringLiteral("331"));
    QCOMPARE(w->DataGrid1->model()->index(0, 1).data().toString(), QStringLiteral("Yes"));
    QCOMPARE(w->DataGrid1->model()->index(2, 1).data().toString(), QStringLiteral("No"));
}

void TestDietWindows::chooserMakesTheRowCurrent()
{
    // A diet with no goal date and no weekly rate, and both reminder flags set, is inserted as
    // 332.
    insertDiet({{QStringLiteral("Diet_Name"), QStringLiteral("No plan")},
                {QStringLiteral("Goal_Date"), QVariant()},
                {QStringLiteral("Weight_Loss"), QVariant()},
                {QStringLiteral("NoExerciseMsg"), 1},
                {QStringLiteral("NoFoodMsg"), 1}});
    auto* w = open<frmChooseDiet>();
    QCOMPARE(w->windowTitle(), QStringLiteral("Choose a diet: "));
    // A Null rate shows as an empty cell in column 3, while the sample's rate reads "0.5
    // kgs/week".
    QCOMPARE(w->DataGrid1->model()->index(1, 3).data().toString(), QString());
    QCOMPARE(w->DataGrid1->model()->index(0, 3).data().toString(), QStringLiteral("0.5 kgs/week"));
    clickCell(w->DataGrid1, 1, 0);
    click(w, QStringLiteral("cmdChoose"));
    QCOMPARE(G().gDietCode, 332);
    // Choosing the diet loads 2005-05-05 as the goal date and 1.0 as the weekly rate in place of
    // its Null columns. Both reminder flags end false.
    QCOMPARE(G().gGoalDate, QDate(2005, 5, 5));
    QCOMPARE(G().gWeightLoss, 1.0f);
    QVERIFY(!G().gNoExerciseMsg && !G().gNoFoodMsg);
    QVERIFY(G().gDietCalories != 0);
    QCOMPARE(WindowRegistry::existing<frmMenu>()->windowTitle(), QStringLiteral("Menu: No plan"));
    // Choose closes the chooser and retitles the menu.
    QVERIFY(!WindowRegistry::existing<frmChooseDiet>());
}

void TestDietWindows::chooserFromMenuWithNoDiets()
{
    Db::run(QStringLiteral("DELETE FROM DIETS"));
    auto* menu = open<frmMenu>();
    QString shown;
    answerMessage(true, &shown);
    // With no diets, the menu's chooser button only tells the person to make one. The chooser is
    // never opened.
    click(menu, QStringLiteral("cmdChooseDiet"));
    QCOMPARE(shown, QStringLiteral("There are no saved diets, open a new diet first."));
    QVERIFY(!WindowRegistry::existing<frmChooseDiet>());
    // Add/Edit still opens the editor, which starts a new diet when the table is empty.
    click(menu, QStringLiteral("cmdAddEditDiet"));
    QVERIFY(WindowRegistry::existing<frmDiet>()->isVisible());
}

void TestDietWindows::gridTooltipShowsTheValue()
{
    auto* w = open<frmChooseDiet>();
    // A MouseMove sent straight to the viewport drives the grid's hover handling without a real
    // pointer.
    auto hoverAt = [w](const QPoint& point) {
        QMouseEvent move(QEvent::MouseMove, point, w->DataGrid1->viewport()->mapToGlobal(point), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w->DataGrid1->viewport(), &move);
    };
    const QAbstractItemModel* model = w->DataGrid1->model();
    hoverAt(w->DataGrid1->visualRect(model->index(0, 1)).center());
    // The tooltip gives the cell's stored value: "True" for the default column, even though the
    // grid displays "Yes" there.
    QCOMPARE(w->DataGrid1->toolTip(), QStringLiteral("True"));
    hoverAt(w->DataGrid1->visualRect(model->index(0, 0)).center());
    QCOMPARE(w->DataGrid1->toolTip(), QStringLiteral("Sample Diet"));
    // A point below the last row hits no cell, and the tooltip keeps the text from the last cell
    // hovered.
    hoverAt(QPoint(5, w->DataGrid1->viewport()->height() - 2));  // below the last row: kept
    QCOMPARE(w->DataGrid1->toolTip(), QStringLiteral("Sample Diet"));
}

// --- tracked nutrients ------------------------------------------------------------------------------

void TestDietWindows::tenthTickAsks_data()
{
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("untickedIndex");
    // With OK, the new tick stays and the lowest other ticked box, index 5, is unticked. With
    // Cancel, box 0 is unticked again.
    QTest::newRow("OK gives up the lowest other box") << true << 5;  // Carbohydrt
    QTest::newRow("Cancel takes the new tick back") << false << 0;
}

void TestDietWindows::tenthTickAsks()
{
    QFETCH(bool, keep);
    QFETCH(int, untickedIndex);
    // The sample diet tracks nine nutrients, so a tenth tick asks which one to give up.
    TestSupport::useSampleDiet(true);
    auto* w = open<frmNutrientsHK>();
    QCOMPARE(w->windowTitle(), QStringLiteral("Select nutrients: Sample Diet"));
    QCOMPARE(w->Text1->text(), QStringLiteral("9"));
    QString shown;
    answerMessage(keep, &shown);
    click(w, QStringLiteral("chkNutrient(0)"));
    QCOMPARE(shown,
             QStringLiteral(
                 "Maximum trackable nutrients is nine. Do you want to keep this nutrient and cancel a previous one ?"));
    QVERIFY(!w->chkNutrient[untickedIndex]->isChecked());
    QCOMPARE(w->chkNutrient[0]->isChecked(), keep);
    // Either answer leaves nine ticked.
    QCOMPARE(w->Text1->text(), QStringLiteral("9"));
}

void TestDietWindows::saveTopsUpAndFillsSlotsInCodeOrder()
{
    TestSupport::useSampleDiet(true);
    // Food 90001 has 30 of Calcium per unit. The journal row eats 2 units of it on the sample
    // diet.
    Db::run(QStringLiteral("INSERT INTO ABBREV (NDB_No, Shrt_Desc, Energ_Kcal, Calcium) VALUES (90001, 'F', 100, 30)"));
    Db::run(
        QStringLiteral("INSERT INTO MEAL_JOURNAL_CHILD (Diet_Code, TheDate, Food_Code, Meal_Type, Unit_Amount, "
                       "Calories_F) VALUES (331, '2024-01-10', 90001, 'B', 2, 200)"));
    auto* w = open<frmNutrientsHK>();
    // Each box ticked before, other than index 9, is unticked by a click, so the window's count
    // follows as it would for a person.
    for (int i = 0; i < 42; ++i)
        if (i != 9 && w->chkNutrient[i]->isChecked()) click(w, QStringLiteral("chkNutrient(%1)").arg(i));
    // Zinc is ticked before Calcium. The stored slots must still follow nutrient order, not tick
    // order.
    click(w, QStringLiteral("chkNutrient(41)"));  // Zinc first,
    click(w, QStringLiteral("chkNutrient(4)"));   // then Calcium
    QCOMPARE(w->Text1->text(), QStringLiteral("2"));
    click(w, QStringLiteral("cmdUpdate"));
    // Save adds ticks up to nine and fills the slots in code order: Alcohol, Alpha_Carot and
    // Beta_Carot first, Copper eighth, Zinc ninth. Calcium lands in slot 5.
    QCOMPARE(w->Text1->text(), QStringLiteral("9"));
    QSqlQuery row =
        Db::run(QStringLiteral("SELECT Nutrient1, Nutrient2, Nutrient3, Nutrient8, Nutrient9 FROM DIETS "
                               "WHERE Diet_Code = 331"));
    QVERIFY(row.next());
    QCOMPARE(QStringList({row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                          row.value(3).toString(), row.value(4).toString()}),
             QStringList({"Alcohol", "Alpha_Carot", "Beta_Carot", "Copper", "Zinc"}));
    QCOMPARE(G().gNutrient[5], QStringLiteral("Calcium"));
    // The journal's columns follow the new slots: Calcium is slot 5 now.
    QCOMPARE(cell(QStringLiteral("SELECT Nutrient5 FROM MEAL_JOURNAL_CHILD")).toDouble(), 60.0);
}

void TestDietWindows::renameAndRestoreReachTheTableOnSave()
{
    TestSupport::useSampleDiet(true);
    auto* w = open<frmNutrientsHK>();
    // Rename mode turns Exit into Cancel and disables Save until it ends.
    click(w, QStringLiteral("cmdRename"));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Cancel"));
    QVERIFY(!w->cmdUpdate->isEnabled());
    w->cmbNutrients->setCurrentIndex(38);  // Vit_C
    QString shown;
    answerMessage(true, &shown);
    TestSupport::type(w, QStringLiteral("txtrename"), QStringLiteral("   "));
    // A name made of blanks is refused.
    click(w, QStringLiteral("cmdRename"));
    QCOMPARE(shown, QStringLiteral("Nutrient name cannot be left blank."));
    TestSupport::type(w, QStringLiteral("txtrename"), QStringLiteral("Ascorbic acid, long"));
    // The box takes ten characters at most, so the longer text typed is cut as shown.
    QCOMPARE(w->txtrename->text(), QStringLiteral("Ascorbic a"));  // ten characters at most
    click(w, QStringLiteral("cmdRename"));
    // The renamed checkbox shows the new name at once, but the table keeps "Vitamin C" until Save.
    QCOMPARE(w->chkNutrient[38]->text(), QStringLiteral("Ascorbic a"));

    // Defaults, pressed during renaming, ends rename mode. Pressed again with index 36 selected,
    // it puts back that nutrient's own name, Vit_B12.
    click(w, QStringLiteral("cmdDefaults"));
    w->cmbNutrients->setCurrentIndex(36);
    QCOMPARE(w->txtrename->text(), QStringLiteral("Vit_B12"));
    click(w, QStringLiteral("cmdDefaults"));
    QCOMPARE(w->chkNutrient[36]->text(), QStringLiteral("Vit_B12"));
    QCOMPARE(cell(QStringLiteral("SELECT User_Name FROM NUTRIENTS WHERE Nut_Name = 'Vit_C'")).toString(),
             QStringLiteral("Vitamin C"));

    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(cell(QStringLiteral("SELECT User_Name FROM NUTRIENTS WHERE Nut_Name = 'Vit_C'")).toString(),
             QStringLiteral("Ascorbic a"));
    QCOMPARE(cell(QStringLiteral("SELECT User_Name FROM NUTRIENTS WHERE Nut_Name = 'Vit_B12'")).toString(),
             QStringLiteral("Vit_B12"));
    // Save writes both the rename and the restored name to NUTRIENTS, and the combo follows.
    QCOMPARE(w->cmbNutrients->itemText(38), QStringLiteral("Ascorbic a"));
}

void TestDietWindows::duplicateNameIsRefusedWhole()
{
    TestSupport::useSampleDiet(true);
    // All user names joined, so any change to any nutrient would show.
    const QString before = cell(QStringLiteral("SELECT group_concat(User_Name, '|') FROM NUTRIENTS")).toString();
    auto* w = open<frmNutrientsHK>();
    answerMessage(true);
    click(w, QStringLiteral("chkNutrient(0)"));  // a change of ticks that must not be stored either
    click(w, QStringLiteral("cmdRename"));
    w->cmbNutrients->setCurrentIndex(1);
    // Nutrient 1 is given the name nutrient 0 already has.
    TestSupport::type(w, QStringLiteral("txtrename"), w->chkNutrient[0]->text());
    click(w, QStringLiteral("cmdRename"));
    QString shown;
    answerMessage(true, &shown);
    // Save names the duplicate and stores nothing. Neither the names nor the changed tick reach
    // the table, and slot 1 stays Protein.
    click(w, QStringLiteral("cmdUpdate"));
    QVERIFY2(shown.contains(w->chkNutrient[0]->text()), qPrintable(shown));
    QCOMPARE(cell(QStringLiteral("SELECT group_concat(User_Name, '|') FROM NUTRIENTS")).toString(), before);
    QCOMPARE(cell(QStringLiteral("SELECT Nutrient1 FROM DIETS WHERE Diet_Code = 331")).toString(),
             QStringLiteral("Protein"));
}

// QTEST_MAIN builds the QApplication the widgets need and runs the slots. The moc include follows
// because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestDietWindows)
#include "tst_dietwindows.moc"

void TestDietWindows::damagedFieldIsToldOnceAndMended_data()
{
    // One row per damaged column and value. "field" is empty when the stored value is no damage.
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("field");     // as the message names it; empty: no damage
    QTest::addColumn<QStringList>("mend");  // box=text, combo#index, date@yyyy-MM-dd, !button
    QTest::addColumn<QString>("stored");    // the column once saved
    // A column, the name the messages give it, the steps that mend it, and the text it holds after
    // Save.
    struct Column {
        const char* name;
        const char* field;
        QStringList mend;
        const char* stored;
    };
    // Eight columns are damaged five ways each, for forty rows, before the five single rows below.
    const QList<Column> columns = {{"Height", "height", {"virHeight_Whole=1", "virHeight_Decimal=68"}, "1.68"},
                                   {"Starting_Weight", "starting weight", {"txtStarting_Weight=72"}, "72"},
                                   {"Goal_Weight", "goal weight", {"txtGoal_Weight=64"}, "64"},
                                   {"Weight_Loss", "weekly rate", {"!optLossRate", "virWeight=0.5"}, "0.5"},
                                   {"ActivityFactor", "activity level", {"cmbActivity#1"}, "1.325"},
                                   {"Birthdate", "birth date", {"DTPBirthdate@1990-04-15"}, "1990-04-15"},
                                   {"Starting_Date", "starting date", {"DTPStarting_Date@2024-01-08"}, "2024-01-08"},
                                   {"Goal_Date", "goal date", {"DTPGoal_Date@2024-04-29"}, "2024-04-29"}};
    const QList<std::pair<const char*, QVariant>> values = {{"text", QStringLiteral("abc")},
                                                            {"Null", QVariant()},
                                                            {"no such day", QStringLiteral("2025-02-30")},
                                                            {"empty", QStringLiteral("")},
                                                            {"1e308", 1e308}};
    for (const Column& c : columns) {
        for (const auto& [kind, value] : values) {
            // Only Goal_Date and Weight_Loss may be Null. For them, a Null row expects no message
            // and no mend.
            const bool mayBeNull = QByteArray(c.name) == "Goal_Date" || QByteArray(c.name) == "Weight_Loss";
            // A diet stored without a goal date or weekly rate is no damage: it shows what readers take.
            const bool sound = mayBeNull && value.isNull();
            QTest::addRow("%s, %s", c.name, kind)
                << QString::fromLatin1(c.name) << value << (sound ? QString() : QString::fromLatin1(c.field))
                << (sound ? QStringList() : c.mend) << (sound ? QString() : QString::fromLatin1(c.stored));
        }
    }
    QTest::newRow("Starting_Weight, 5000")
        << "Starting_Weight" << QVariant(5000) << "starting weight" << QStringList{"txtStarting_Weight=72"} << "72";
    QTest::newRow("Measurement_Sys, Null")
        << "Measurement_Sys" << QVariant() << "unit system" << QStringList{"cmbMeasure#0"} << "M";
    QTest::newRow("CFPMethod, text") << "CFPMethod" << QVariant(QStringLiteral("abc"))
                                     << "carbohydrate/fat/protein method" << QStringList() << "0";
    QTest::newRow("NoExerciseMsg, Null") << "NoExerciseMsg" << QVariant() << "exercise reminder" << QStringList()
                                         << "0";
    // An unknown tracked nutrient is mended by Save itself, which stores the slot as Null.
    QTest::newRow("Nutrient3, no such column")
        << "Nutrient3" << QVariant(QStringLiteral("Nonesuch")) << "tracked nutrient 3" << QStringList() << "";
}

void TestDietWindows::damagedFieldIsToldOnceAndMended()
{
    // Another tool damaged a field of the diet the editor shows first: the editor says once which
    // field, shows no report, and the person mends the field and saves.
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QString, field);
    QFETCH(QStringList, mend);
    QFETCH(QString, stored);
    // Runs before the damaging UPDATE. The later birth-date test, which writes well-formed dates,
    // does without it.
    TestSupport::loosenTable(QStringLiteral("DIETS"));
    Db::run(QStringLiteral("UPDATE DIETS SET ") + column + QStringLiteral(" = ? WHERE Diet_Code = 331"), {value});
    QString said;
    // A message is armed only when the column is damaged. An unexpected message would then find no
    // answer.
    if (!field.isEmpty()) answerMessage(true, &said);
    auto* w = open<frmDiet>();
    // Damage is told by the message alone, never by an error report.
    QCOMPARE(fixture.takeErrorReports(), QStringList());
    if (field.isEmpty()) {
        QVERIFY2(w->lblGoal->text().startsWith(QStringLiteral("In order to reach")), qPrintable(w->lblGoal->text()));
        return;
    }
    QVERIFY2(said.startsWith(QStringLiteral("The %1 of the diet \"Sample Diet\" is damaged: ").arg(field)),
             qPrintable(said));
    // The goal label names the damaged field, in place of a sentence worked out from it.
    QVERIFY(w->lblGoal->text().contains(field));
    // Each step is "!button", "combo#index", "picker@ISO date" or "box=text", as the data column
    // describes.
    for (const QString& step : mend) {
        if (step.startsWith(QLatin1Char('!'))) {
            click(w, step.mid(1));
        } else if (step.contains(QLatin1Char('#'))) {
            const QStringList parts = step.split(QLatin1Char('#'));
            pick(find<QComboBox>(w, parts[0]), parts[1].toInt());
        } else if (step.contains(QLatin1Char('@'))) {
            const QStringList parts = step.split(QLatin1Char('@'));
            find<QDateEdit>(w, parts[0])->setDate(QDate::fromString(parts[1], Qt::ISODate));
        } else {
            const QStringList parts = step.split(QLatin1Char('='));
            TestSupport::type(w, parts[0], parts[1]);
        }
    }
    click(w, QStringLiteral("cmdUpdate"));
    // Saving the mended diet produces no report either.
    QCOMPARE(fixture.takeErrorReports(), QStringList());
    const QVariant saved =
        cell(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM DIETS WHERE Diet_Code = 331"));
    if (stored.isEmpty())
        QVERIFY(saved.isNull());  // the slot is stored empty, for Nutrients to fill
    else
        QCOMPARE(saved.toString(), stored);
    // After Save, the goal sentence is worked out again: by goal date or by rate.
    QVERIFY2(w->lblGoal->text().startsWith(QStringLiteral("In order to reach")) ||
                 w->lblGoal->text().startsWith(QStringLiteral("At a rate of")),
             qPrintable(w->lblGoal->text()));
}

void TestDietWindows::damagedDietIsNotMadeCurrent_data()
{
    QTest::addColumn<bool>("fromEditor");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("field");
    // Damages that a chooser must catch before it makes the diet current. Each is tried from the
    // chooser and from the editor, giving ten rows.
    const QList<std::tuple<const char*, const char*, QVariant, const char*>> damages = {
        {"height as text", "Height", QStringLiteral("abc"), "height"},
        {"height 1e308", "Height", 1e308, "height"},
        {"starting weight 5000", "Starting_Weight", 5000, "starting weight"},
        {"ratio method as text", "CFPMethod", QStringLiteral("abc"), "carbohydrate/fat/protein method"},
        {"tracked nutrient of no column", "Nutrient3", QStringLiteral("Nonesuch"), "tracked nutrient 3"}};
    for (bool fromEditor : {false, true})
        for (const auto& [kind, column, value, field] : damages)
            QTest::addRow("%s, %s", fromEditor ? "editor" : "chooser", kind)
                << fromEditor << QString::fromLatin1(column) << value << QString::fromLatin1(field);
}

void TestDietWindows::damagedDietIsNotMadeCurrent()
{
    // Choosing a diet another tool damaged says what start-up says, and the current diet stays.
    QFETCH(bool, fromEditor);
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QString, field);
    insertDiet({{QStringLiteral("Diet_Name"), QStringLiteral("Other")}});
    // The sample diet is made current with a daily target of 1500, which the checks at the end
    // expect unchanged.
    TestSupport::useSampleDiet(false, 1500);
    TestSupport::loosenTable(QStringLiteral("DIETS"));
    // The damage goes to the inserted diet, 332, not to the current one.
    Db::run(QStringLiteral("UPDATE DIETS SET ") + column + QStringLiteral(" = ? WHERE Diet_Code = 332"), {value});
    QStringList said;
    QWidget* w = nullptr;
    if (fromEditor) {
        auto* editor = open<frmDiet>();
        answerMessageInto(said);  // the editor's own word on the damaged field
        click(editor->Adodc1, QStringLiteral("Next"));
        w = editor;
    } else {
        auto* chooser = open<frmChooseDiet>();
        // Row 1 of the chooser's grid is the damaged diet "Other".
        clickCell(chooser->DataGrid1, 1, 0);
        w = chooser;
    }
    // One answer for the refusal to make the diet current. From the editor, this follows the
    // answer already taken for its own notice.
    answerMessageInto(said);
    click(w, QStringLiteral("cmdChoose"));
    QCOMPARE(fixture.takeErrorReports(), QStringList());
    // The last message is the refusal, which names the damaged field and points to Edit Diets.
    QCOMPARE(said.last(), QStringLiteral("The diet \"Other\" could not be opened: its %1 is damaged. Mend it in Edit "
                                         "Diets, or choose another diet.")
                              .arg(field));
    // Height, weight, target, unit system and tracked nutrients all stay the sample diet's.
    QCOMPARE(G().gDietCode, 331);
    QCOMPARE(G().gHeight, 1.68f);
    QCOMPARE(G().gStartingWeight, 72.0f);
    QCOMPARE(G().gDietCalories, qint16(1500));
    QCOMPARE(G().gMeasurementSys, QStringLiteral("M"));
    QCOMPARE(G().gNutrient[3], QStringLiteral("FA_Poly"));
    // The window stays open so the person may choose another diet.
    QVERIFY(w->isVisible());  // the person may choose another diet
}

void TestDietWindows::everyDamagedFieldIsNamedAndMendedBeforeSave()
{
    // Three fields another tool damaged: the editor names all three, and Save stores nothing until
    // each of them is mended.
    TestSupport::loosenTable(QStringLiteral("DIETS"));
    Db::run(
        QStringLiteral("UPDATE DIETS SET Height = 'abc', Starting_Weight = NULL, ActivityFactor = 'x' "
                       "WHERE Diet_Code = 331"));
    const QString stored = QStringLiteral(
        "SELECT Height || '/' || IFNULL(Starting_Weight, 'Null') || '/' || "
        "ActivityFactor FROM DIETS WHERE Diet_Code = 331");
    QString said;
    answerMessage(true, &said);
    auto* w = open<frmDiet>();
    // One message names all three damaged fields, joined with commas and "and".
    QCOMPARE(said, QStringLiteral("The height, starting weight and activity level of the diet \"Sample Diet\" are "
                                  "damaged: enter them again and save."));
    QCOMPARE(w->lblGoal->text(), QStringLiteral("The goal is worked out once the height, starting weight and "
                                                "activity level are mended: enter them and save."));
    // Pictures are taken only when READABILITY_PICTURES names a folder. processEvents lets the
    // window paint before grab().
    const QString pictures = qEnvironmentVariable("READABILITY_PICTURES");
    if (!pictures.isEmpty()) {
        QCoreApplication::processEvents();
        w->grab().save(pictures + QStringLiteral("/diet editor with damaged fields.png"));
    }
    // Each Save is refused while a damaged field remains. The first refusal comes with the weight
    // still Null, and the second names the activity level. The stored row stays "abc/Null/x" after
    // each.
    const QList<std::pair<QString, QString>> steps = {
        {QStringLiteral("virHeight_Decimal=70"), QStringLiteral("Entry must be numeric.")},
        {QStringLiteral("txtStarting_Weight=75"),
         QStringLiteral("The activity level of the diet \"Sample Diet\" is damaged: choose one and save.")}};
    TestSupport::type(w, QStringLiteral("virHeight_Whole"), QStringLiteral("1"));
    for (const auto& [step, refusal] : steps) {
        const QStringList parts = step.split(QLatin1Char('='));
        TestSupport::type(w, parts[0], parts[1]);
        answerMessage(true, &said);
        click(w, QStringLiteral("cmdUpdate"));
        QCOMPARE(said, refusal);
        QCOMPARE(cell(stored).toString(), QStringLiteral("abc/Null/x"));
    }
    pick(w->cmbActivity, 0);
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(fixture.takeErrorReports(), QStringList());
    // Height 1 m + 70 stores as 1.7, the weight as 75.0, and activity entry 0 as 1.2.
    QCOMPARE(cell(stored).toString(), QStringLiteral("1.7/75.0/1.2"));
    if (!pictures.isEmpty()) {
        QCoreApplication::processEvents();
        w->grab().save(pictures + QStringLiteral("/diet editor mended.png"));
    }
    answerMessage(true);
    // The mended diet can now be chosen, and its stored weight becomes current.
    click(w, QStringLiteral("cmdChoose"));
    QCOMPARE(G().gDietCode, 331);
    QCOMPARE(G().gStartingWeight, 75.0f);
}

void TestDietWindows::fieldsThatReadYetPutTheLevelOutOfRangeAreNamedAtOnce_data()
{
    QTest::addColumn<QString>("damage");  // the SET clause another tool ran
    QTest::addColumn<QString>("fields");  // as the opening message names them
    // In each row, one field cannot be read at all. The others read, yet give a daily target out
    // of range, so the opening message names them together.
    QTest::newRow("weight unreadable, born in the year 9000")
        << "Starting_Weight = 'abc', Birthdate = '9000-01-01', Starting_Date = '9010-01-01'"
        << "starting weight and birth date";
    QTest::newRow("activity unreadable, 200 m tall") << "ActivityFactor = 'x', Height = 200"
                                                     << "activity level and height";
    QTest::newRow("height unreadable, 40,000 kg") << "Height = NULL, Starting_Weight = 40000"
                                                  << "height and starting weight";
}

void TestDietWindows::fieldsThatReadYetPutTheLevelOutOfRangeAreNamedAtOnce()
{
    // One field no reader takes, and others that read but leave no daily target in range: the editor
    // names them all as it opens, not the next one only when Save is refused.
    QFETCH(QString, damage);
    QFETCH(QString, fields);
    TestSupport::loosenTable(QStringLiteral("DIETS"));
    Db::run(QStringLiteral("UPDATE DIETS SET ") + damage + QStringLiteral(" WHERE Diet_Code = 331"));
    QString said;
    answerMessage(true, &said);
    auto* w = open<frmDiet>();
    QCOMPARE(fixture.takeErrorReports(), QStringList());
    // Several fields take the plural wording, "are damaged: enter them again".
    QCOMPARE(said,
             QStringLiteral("The %1 of the diet \"Sample Diet\" are damaged: enter them again and save.").arg(fields));
    QVERIFY2(w->lblGoal->text().contains(fields), qPrintable(w->lblGoal->text()));
}

void TestDietWindows::saveRefusesWhatIsStillDamaged()
{
    // A birth date in the year 9000 passes the box's own check against a start in 9010, yet no daily
    // target holds the metabolic rate of such an age: Save names it and stores nothing until it is mended.
    Db::run(QStringLiteral(
        "UPDATE DIETS SET Birthdate = '9000-01-01', Starting_Date = '9010-01-01' WHERE Diet_Code = 331"));
    QString said;
    answerMessage(true, &said);
    auto* w = open<frmDiet>();
    // The year 9000 passes the box's own check against a start in 9010, but leaves no daily target
    // in range. The editor names the field as it opens.
    QCOMPARE(said, QStringLiteral("The birth date of the diet \"Sample Diet\" is damaged: enter it again and save."));
    answerMessage(true, &said);
    click(w, QStringLiteral("cmdUpdate"));
    // Save refuses with its own wording, and the stored date stays 9000-01-01.
    QCOMPARE(said, QStringLiteral("The diet \"Sample Diet\" was not saved: its birth date is still damaged. Enter it "
                                  "again and save."));
    QCOMPARE(cell(QStringLiteral("SELECT Birthdate FROM DIETS WHERE Diet_Code = 331")).toString(),
             QStringLiteral("9000-01-01"));
    // With a believable birth date, the same Save stores it without a report.
    w->DTPBirthdate->setDate(QDate(1990, 4, 15));
    click(w, QStringLiteral("cmdUpdate"));
    const QStringList reports = fixture.takeErrorReports();
    QVERIFY2(reports.isEmpty(), qPrintable(reports.join(QLatin1Char('|'))));
    QCOMPARE(cell(QStringLiteral("SELECT Birthdate FROM DIETS WHERE Diet_Code = 331")).toString(),
             QStringLiteral("1990-04-15"));
}

void TestDietWindows::storedValuesTheBoxesWouldRefuseAreKept()
{
    // A woman of 31 kg, a factor no list offers and a method outside the table: the diet is current,
    // the editor shows it without a word, and a Save of another field keeps them. Typed, such a
    // weight is still refused.
    TestSupport::loosenTable(QStringLiteral("DIETS"));
    Db::run(
        QStringLiteral("UPDATE DIETS SET Starting_Weight = 31, Goal_Weight = 30, ActivityFactor = 0.8, "
                       "CFPMethod = 9 WHERE Diet_Code = 331"));
    // The diet is made current even though its values lie outside what the boxes accept.
    TestSupport::useSampleDiet(true);
    QCOMPARE(G().gDietCode, 331);
    auto* w = open<frmDiet>();
    QCOMPARE(fixture.takeErrorReports(), QStringList());
    QCOMPARE(text(w, QStringLiteral("txtStarting_Weight")), QStringLiteral("31"));
    // A factor of 0.8 matches no entry of the activity list, so none is selected.
    QCOMPARE(w->cmbActivity->currentIndex(), -1);
    QVERIFY2(w->lblGoal->text().startsWith(QStringLiteral("In order to reach")), qPrintable(w->lblGoal->text()));
    TestSupport::type(w, QStringLiteral("txtDiet_Name"), QStringLiteral("Light"));
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(fixture.takeErrorReports(), QStringList());
    const QString stored = QStringLiteral(
        "SELECT Diet_Name || '/' || Starting_Weight || '/' || Goal_Weight || '/' || "
        "ActivityFactor || '/' || CFPMethod FROM DIETS WHERE Diet_Code = 331");
    // Saving a new name keeps 31, 30, 0.8 and 9 as they were stored.
    QCOMPARE(cell(stored).toString(), QStringLiteral("Light/31.0/30.0/0.8/9"));
    QCOMPARE(G().gDietName, QStringLiteral("Light"));

    // Typed by a person, 35 kg is refused like any weight under 40, and the stored row stays as
    // before.
    TestSupport::type(w, QStringLiteral("txtStarting_Weight"), QStringLiteral("35"));
    QString said;
    answerMessage(true, &said);
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(said, QStringLiteral("Please adjust startng weight to values between 40 and 300 kilos."));
    QCOMPARE(cell(stored).toString(), QStringLiteral("Light/31.0/30.0/0.8/9"));
}

void TestDietWindows::unitSystemOfNeitherKindKeepsItsHeight()
{
    // A diet whose unit system is neither metric nor imperial shows its own height, never the one of
    // the diet shown before, and a Save keeps it.
    const qint32 other = insertDiet({{QStringLiteral("Diet_Name"), QStringLiteral("Other")}});
    TestSupport::loosenTable(QStringLiteral("DIETS"));
    // 'X' is neither M nor P. The height 5.5 is written as it is, with no unit to convert it by.
    Db::run(QStringLiteral("UPDATE DIETS SET Measurement_Sys = 'X', Height = 5.5 WHERE Diet_Code = ?"), {other});
    auto* w = open<frmDiet>();
    // The sample shown first has 1 in the whole-height box. The next diet must not keep it.
    QCOMPARE(text(w, QStringLiteral("virHeight_Whole")), QStringLiteral("1"));
    click(w->Adodc1, QStringLiteral("Next"));
    QCOMPARE(fixture.takeErrorReports(), QStringList());
    QCOMPARE(w->cmbMeasure->currentIndex(), -1);
    // The height 5.5 splits into 5 and 50 without conversion, and no unit entry is selected.
    QCOMPARE(
        text(w, QStringLiteral("virHeight_Whole")) + QLatin1Char('/') + text(w, QStringLiteral("virHeight_Decimal")),
        QStringLiteral("5/50"));
    TestSupport::type(w, QStringLiteral("txtDiet_Name"), QStringLiteral("Renamed"));
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(fixture.takeErrorReports(), QStringList());
    // Saving the rename stores 'X' and 5.5 unchanged.
    QCOMPARE(cell(QStringLiteral("SELECT Diet_Name || '/' || Measurement_Sys || '/' || Height FROM DIETS "
                                 "WHERE Diet_Code = ?"),
                  {other})
                 .toString(),
             QStringLiteral("Renamed/X/5.5"));
}
