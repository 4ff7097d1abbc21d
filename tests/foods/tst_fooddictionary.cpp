// The food dictionary window driven as a person uses it: browsing with the navigator, the values
// shown and typed for a portion, new/save/cancel/delete of foods, the protected shipped rows, the
// portions in their work table and the portion dialog, and what the database holds afterwards.

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QtTest>
#include <cmath>

#include "FoodTestData.h"
#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "app/NutrientColumns.h"
#include "foods/FoodStore.h"
#include "foods/frmAddUptDelPortion.h"
#include "foods/frmFoodDictionary.h"
#include "foods/frmFoodGroups.h"
#include "mealjournal/frmAddUptDelToMJ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/NavigatorBar.h"
#include "platform/Numbers.h"
#include "platform/ReadableColour.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"
#include "platform/WindowRegistry.h"
#include "shell/frmMenu.h"

using namespace TestSupport;
using FoodTestData::Portion;

namespace {
// Both descriptions begin with "000", which sorts them ahead of the shipped descriptions: the
// window opens on kFirst, and Next reaches kSecond as record 2.
const QString kFirst = QStringLiteral("000 TEST FOOD A");
const QString kSecond = QStringLiteral("000 TEST FOOD B");

// Shows the dictionary through WindowRegistry and passes it to TestSupport::activate before
// returning it, so the key and focus checks of the slots act on a shown window.
frmFoodDictionary* openDictionary()
{
    auto* window = WindowRegistry::show<frmFoodDictionary>();
    TestSupport::activate(window);
    return window;
}

// Chooses the fixed "100 grams" row by clicking its picture, imgFirstRow, at (60, 8); afterwards
// On100grams() holds and the boxes show amounts per 100 g.
void clickFixedRow(frmFoodDictionary* w) { QTest::mouseClick(w->imgFirstRow, Qt::LeftButton, {}, QPoint(60, 8)); }

// Reads the shown text of one grid cell through the model: column 1 holds the measure description
// and column 2 the grams, formatted to two decimals with no leading zero (0.5 shows as ".50").
QString gridText(frmFoodDictionary* w, int row, int column)
{
    return w->dgrWeights->model()->index(row, column).data().toString();
}

// Types into a value box and leaves it with Tab, which runs its check.
void enterValue(QWidget* w, const QString& box, const QString& text)
{
    type(w, box, text);
    QTest::keyClick(find<QLineEdit>(w, box), Qt::Key_Tab);
}

// Counts every ABBREV row, shipped and added alike, so a delete or a cancelled new food shows as a
// difference of one.
int foodCount() { return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM ABBREV")).toInt(); }

// WGTTEMP is the work table the window edits portions in; its rows reach WEIGHT only when the food
// is saved, so this count and a count of WEIGHT can differ before Save.
int bufferRows(qint32 ndbNo)
{
    return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM WGTTEMP WHERE NDB_No = ?"), {ndbNo}).toInt();
}

// Only temporary tables are listed in sqlite_temp_master, so this answers whether the window's
// WGTTEMP still exists; an exact count of 1 is required.
bool tableExists(const QString& name)
{
    return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'table' AND name = ?"),
                      {name})
               .toInt() == 1;
}

// Answers the portion dialog: optionally types amount, measure and grams, then presses its action.
void answerPortionDialog(const QString& amount = {}, const QString& measure = {}, const QString& grams = {},
                         QString* caption = nullptr)
{
    // answerNext queues the handler for the next dialog, so this must be called before the click
    // that opens the portion dialog.
    answerNext([=](QDialog* dialog) {
        // Any other dialog stops the whole run with qFatal rather than being answered with the
        // wrong buttons.
        if (dialog->objectName() != QLatin1String("frmAddUptDelPortion"))
            qFatal("expected the portion dialog, got %s", qPrintable(dialog->objectName()));
        if (caption) *caption = find<QPushButton>(dialog, QStringLiteral("cmdAction"))->text();
        // Only a null argument, the default, leaves a box as the dialog filled it; an empty but
        // non-null string would still be typed into it.
        if (!amount.isNull()) type(dialog, QStringLiteral("txtAmount"), amount);
        if (!measure.isNull()) type(dialog, QStringLiteral("txtMeasure"), measure);
        if (!grams.isNull()) type(dialog, QStringLiteral("txtGrams"), grams);
        click(dialog, QStringLiteral("cmdAction"));
    });
}
}  // namespace

// Drives a real frmFoodDictionary against the database copy. Each slot starts from the state init
// prepares, and the fixture's cleanup runs after it, so the foods, triggers and globals a test
// sets up are not meant to reach the next one.
class TestFoodDictionary : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void init()
    {
        // initShipped gives each test the shipped food rows, so the record counts in these checks
        // start from the same total, 7234.
        fixture.initShipped();
        // A fixed Clock keeps anything the window dates the same on every run.
        Clock::setFixed(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
        // The sample diet supplies the window title "Edit foods: Sample Diet" and the nutrient
        // names the labels show.
        TestSupport::useSampleDiet();
    }
    void cleanup() { fixture.cleanup(); }

    // browsing
    void opensOnTheFirstFoodAndBrowses();
    void valuesFollowTheChosenPortion();
    void focusedPortionListRingsTheChosenPortion();
    void leavingAChangedFoodAsks_data();
    void leavingAChangedFoodAsks();
    void groupFilterAsksThenShowsOneGroup();
    void closingDropsTheWorkTable();
    void emptyListPreparesABlankFood();
    void unknownTrackedNutrientLeavesOnlyExit();
    void menuOpensTheFoodWindows();
    void findAndServingsOpenOnTheFood();

    // editing
    void newFoodIsStoredWithZerosAndServings();
    void newAfterUnsavedChangesSavesAnOrdinaryFood();
    void cancelledNewFoodLeavesNothing();
    void deleteFood_data();
    void deleteFood();
    void deletingTheLastFoodOfAGroup();
    void groupGuard_data();
    void groupGuard();
    void shippedFoodBoxesAreLocked();
    void aPasteOfNothingSaysNothing_data();
    void aPasteOfNothingSaysNothing();
    void valueEntry_data();
    void valueEntry();
    void untouchedValuesStayAsStored();
    void failedSaveChangesNothing();
    void exitBehindABoxCheck_data();
    void exitBehindABoxCheck();

    // portions
    void portionGuards_data();
    void portionGuards();
    void portionsAreEditedInTheBufferAndSaved();
    void everyPortionDialogEndsOnTheFixedRow_data();
    void everyPortionDialogEndsOnTheFixedRow();
    void portionDialogChecksItsBoxes_data();
    void portionDialogChecksItsBoxes();
    void portionBeyondTheSingleRangeIsRefused_data();
    void portionBeyondTheSingleRangeIsRefused();
    void portionBeyondTheRangeCanStillBeDeleted();
    void portionGramsKeptWhateverAnEntryHolds_data();
    void portionGramsKeptWhateverAnEntryHolds();
    void portionGramsSurviveAChangeOfTheDescription_data();
    void portionGramsSurviveAChangeOfTheDescription();
    void failedBufferFillKeepsStoredPortions();
    void portionLargerThanAnEntryServesSmallerEntries();
};

// ---------------------------------------------------------------------------------------------

void TestFoodDictionary::opensOnTheFirstFoodAndBrowses()
{
    // The navigator browses in Shrt_Desc order, so the first three rows by description are the
    // records 1 to 3 the window should show.
    QSqlQuery firstThree = Db::run(QStringLiteral("SELECT NDB_No, Shrt_Desc FROM ABBREV ORDER BY Shrt_Desc LIMIT 3"));
    QList<QPair<int, QString>> foods;
    while (firstThree.next()) foods.append({firstThree.value(0).toInt(), firstThree.value(1).toString()});

    auto* w = openDictionary();
    QCOMPARE(w->windowTitle(), QStringLiteral("Edit foods: Sample Diet"));
    // The count covers only the shipped foods, since this test adds none.
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Food Record: 1 out of 7234"));
    QCOMPARE(w->txtShrt_Desc->text(), foods[0].second);
    QCOMPARE(w->lblEnergy->text(), QStringLiteral("Calories"));
    // The label arrays start one place after the globals: lblNutrient[0] shows gNutUserName[1] and
    // lblUnits[8] shows gNutUnits[9].
    QCOMPARE(w->lblNutrient[0]->text(), G().gNutUserName[1]);
    QCOMPARE(w->lblUnits[8]->text(), G().gNutUnits[9]);
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));
    QVERIFY(w->cmdNewFood->isEnabled() && w->cmdDelete->isEnabled() && w->cmdMoreNut->isEnabled());
    QVERIFY(w->txtEnergy->isReadOnly());  // a shipped food

    // "Next" and "Previous" are the navigator's buttons, found by name like the window's own
    // controls.
    click(w, QStringLiteral("Next"));
    click(w, QStringLiteral("Next"));
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Food Record: 3 out of 7234"));
    QCOMPARE(w->txtShrt_Desc->text(), foods[2].second);
    QCOMPARE(w->TheNDB_No, foods[2].first);
    // Moving to a food copies its stored WEIGHT rows into WGTTEMP, and the grid lists that copy,
    // so the three counts agree.
    QCOMPARE(bufferRows(foods[2].first), FoodTestData::countRows(QStringLiteral("WEIGHT"), foods[2].first));
    QCOMPARE(w->dgrWeights->model()->rowCount(), bufferRows(foods[2].first));

    // The labels and columns stay those of the diet current at opening.
    G().gNutUserName[1] = QStringLiteral("Changed");
    // Previous redraws the shown food after the global has changed; the label must still read the
    // name taken when the window opened.
    click(w, QStringLiteral("Previous"));
    QCOMPARE(w->lblNutrient[0]->text(), QStringLiteral("Protein"));
}

void TestFoodDictionary::valuesFollowTheChosenPortion()
{
    // Energy 52 and protein 0.2 per 100 g, with four portions: 150 g, 28.3495 g, 0.5 g, and one of
    // 0 g whose description is too long for its cell.
    const qint32 food = FoodTestData::addFood(
        0, kFirst, QStringLiteral("2600"), {{QStringLiteral("Energ_Kcal"), 52}, {QStringLiteral("Protein"), 0.2}},
        {{1, QStringLiteral("cup"), 150},
         {1, QStringLiteral("oz"), 28.3495},
         {1, QStringLiteral("pinch"), 0.5},
         {1, QStringLiteral("a very long household measure that does not fit"), 0}});
    auto* w = openDictionary();
    QCOMPARE(w->TheNDB_No, food);
    // No grid row is chosen at opening, so the boxes show the stored per-100 g values to two
    // decimals.
    QVERIFY(w->On100grams());
    QCOMPARE(w->txtEnergy->text(), QStringLiteral("52.00"));
    QCOMPARE(w->txtNutrient[0]->text(), QStringLiteral("0.20"));
    QCOMPARE(w->txtNutrient[1]->text(), QString());  // Carbohydrt: no value recorded
    // Grams are rounded for showing only: 28.3495 shows as 28.35, 0.5 as ".50" and 0 as ".00".
    QCOMPARE(gridText(w, 0, 2), QStringLiteral("150.00"));
    QCOMPARE(gridText(w, 1, 2), QStringLiteral("28.35"));
    QCOMPARE(gridText(w, 2, 2), QStringLiteral(".50"));
    QCOMPARE(gridText(w, 3, 2), QStringLiteral(".00"));

    clickGridRow(w->dgrWeights, 0);
    QVERIFY(!w->On100grams());
    // Choosing the 150 g cup scales by 150 / 100: 52 × 1.5 = 78.00 kcal and 0.2 × 1.5 = 0.30 g of
    // protein.
    QCOMPARE(w->txtEnergy->text(), QStringLiteral("78.00"));
    QCOMPARE(w->txtNutrient[0]->text(), QStringLiteral("0.30"));
    clickGridRow(w->dgrWeights, 1);
    // For the ounce, 52 × 28.3495 / 100 = 14.7417, shown rounded as 14.74.
    QCOMPARE(w->txtEnergy->text(), QStringLiteral("14.74"));
    // Choosing the fixed row again brings back the stored 52.00 per 100 g.
    clickFixedRow(w);
    QCOMPARE(w->txtEnergy->text(), QStringLiteral("52.00"));
    // The marker selects the row whose arrow it hides: here the grid's current row again.
    QTest::mouseClick(w->pctCover, Qt::LeftButton);
    QVERIFY(!w->On100grams());
    QCOMPARE(w->txtEnergy->text(), QStringLiteral("14.74"));

    // Resting on a cell shows its whole text.
    const QRect cell = w->dgrWeights->visualRect(w->dgrWeights->model()->index(3, 1));
    // Hovering over row 3's description cell must set the grid's tooltip to the full text the cell
    // cannot show.
    QTest::mouseMove(w->dgrWeights->viewport(), cell.center());
    QCOMPARE(w->dgrWeights->toolTip(), QStringLiteral("a very long household measure that does not fit"));
    // Hovering and choosing rows neither removes the stored portions nor marks the food changed.
    QVERIFY(!FoodTestData::storedPortions(food).isEmpty());
    QVERIFY(!w->changed());
}

// The focused portion list rings the row the keys are on: the fixed "100 grams" row as the list is
// bound, not the grid's current row beneath it; the grid's row once a key moves there.
void TestFoodDictionary::focusedPortionListRingsTheChosenPortion()
{
    FoodTestData::addFood(0, kFirst, QStringLiteral("2600"), {{QStringLiteral("Energ_Kcal"), 52}},
                          {{1, QStringLiteral("cup"), 150}, {1, QStringLiteral("oz"), 28.3495}});
    auto* w = openDictionary();
    QVERIFY(w->On100grams());
    QTableView* grid = w->dgrWeights;
    // The grid's current cell (the first, where the grid has none yet).
    const auto gridCell = [&] {
        const QModelIndex current = grid->currentIndex();
        return grid->visualRect(current.isValid() ? current : grid->model()->index(0, 0));
    };
    // The share of a picture's edge pixels that the focus changes by 3 : 1.
    const auto ringed = [&](QWidget* part, const QRect& area) {
        // Grabs the same area twice, once with the grid focused and once with the description box
        // focused, so only the focus differs between the two pictures.
        grid->setFocus();
        QCoreApplication::processEvents();
        const QImage marked = part->grab(area).toImage();
        w->txtShrt_Desc->setFocus();
        QCoreApplication::processEvents();
        const QImage plain = part->grab(area).toImage();
        int edge = 0;
        int standing = 0;
        // Only the top and bottom pixel rows are sampled: a 100-pixel-wide area gives 200 edge
        // pixels, and 190 of them standing out gives 0.95, which passes the 0.9 checks below.
        for (int x = 0; x < marked.width(); ++x)
            for (int y : {0, marked.height() - 1}) {
                ++edge;
                if (ReadableColour::contrast(marked.pixelColor(x, y), plain.pixelColor(x, y)) >= 3.0) ++standing;
            }
        return double(standing) / edge;
    };
    // When READABILITY_PICTURES names a folder, a picture of the window is saved there; unset or
    // empty, nothing is written.
    const QString pictures = qEnvironmentVariable("READABILITY_PICTURES");
    grid->setFocus();
    QCoreApplication::processEvents();
    if (!pictures.isEmpty()) w->grab().save(pictures + QStringLiteral("/frmFoodDictionary 100 grams.png"));
    QVERIFY(grid->currentIndex().isValid());
    // At opening the ring belongs to the fixed row's picture, not to the grid's current cell
    // beneath it.
    QCOMPARE(ringed(grid->viewport(), gridCell()), 0.0);
    QVERIFY(ringed(w->imgFirstRow, w->imgFirstRow->rect()) > 0.9);
    // The ring stays a pixel clear of the selector's arrow: no pixel the focus changes lies within a
    // pixel of the arrow's ink.
    {
        // The arrow is found by its text among the picture's labels; if several match, the last
        // one found is used.
        QLabel* arrow = nullptr;
        for (QLabel* label : w->imgFirstRow->findChildren<QLabel*>())
            if (label->text() == QStringLiteral("\u25B6")) arrow = label;
        QVERIFY(arrow);
        grid->setFocus();
        QCoreApplication::processEvents();
        const QImage marked = w->imgFirstRow->grab().toImage();
        w->txtShrt_Desc->setFocus();
        QCoreApplication::processEvents();
        const QImage plain = w->imgFirstRow->grab().toImage();
        // The grab is in device pixels, so the label's place and size are scaled by the picture's
        // ratio; at ratio 2 a 10 × 10 label spans 20 × 20 image pixels.
        const double ratio = plain.devicePixelRatio();
        const QRect ink = QRectF(QPointF(arrow->pos()) * ratio, QSizeF(arrow->size()) * ratio).toRect();
        // The pixel at the label's top-left corner is taken as the background; any pixel
        // contrasting at least 1.5 with it counts as the arrow's ink.
        const QColor ground = plain.pixelColor(ink.topLeft());
        int near = 0;
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x) {
                if (ReadableColour::contrast(plain.pixelColor(x, y), ground) < 1.5) continue;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint p(x + dx, y + dy);
                        // Each ink pixel's 3 × 3 neighbourhood is compared between the focused and
                        // the plain picture, skipping points outside the image.
                        if (plain.rect().contains(p) && marked.pixel(p) != plain.pixel(p)) ++near;
                    }
            }
        QCOMPARE(near, 0);
    }
    // Down takes the ring to the grid's first row, the fixed row still chosen; Space chooses the row
    // and the ring stays on it.
    grid->setFocus();
    // Down moves only the grid's current row; the chosen portion, and so the values, stay those of
    // 100 grams.
    QTest::keyClick(grid, Qt::Key_Down);
    QVERIFY(w->On100grams());
    QVERIFY(ringed(grid->viewport(), gridCell()) > 0.9);
    QCOMPARE(ringed(w->imgFirstRow, w->imgFirstRow->rect()), 0.0);
    // Space makes the grid's current row the chosen portion, so the fixed row is no longer chosen.
    QTest::keyClick(grid, Qt::Key_Space);
    QVERIFY(!w->On100grams());
    QVERIFY(ringed(grid->viewport(), gridCell()) > 0.9);
    QCOMPARE(ringed(w->imgFirstRow, w->imgFirstRow->rect()), 0.0);
}

void TestFoodDictionary::leavingAChangedFoodAsks_data()
{
    QTest::addColumn<bool>("portion");  // a portion is added (else an energy value is typed)
    QTest::addColumn<bool>("ok");
    QTest::newRow("value, OK saves") << false << true;
    QTest::newRow("value, Cancel drops") << false << false;
    QTest::newRow("portion, OK saves") << true << true;
    QTest::newRow("portion, Cancel drops") << true << false;
}

void TestFoodDictionary::leavingAChangedFoodAsks()
{
    QFETCH(bool, portion);
    QFETCH(bool, ok);
    // Both foods are in group 2600 and sort first, so the window opens on a, and Next leads to b.
    const qint32 a = FoodTestData::addFood(0, kFirst, QStringLiteral("2600"), {{QStringLiteral("Energ_Kcal"), 100}},
                                           {{1, QStringLiteral("cup"), 200}});
    const qint32 b = FoodTestData::addFood(0, kSecond, QStringLiteral("2600"), {{QStringLiteral("Energ_Kcal"), 5}},
                                           {{1, QStringLiteral("slice"), 30}});
    auto* w = openDictionary();
    if (portion) {
        // The dialog's answers are queued first; a new portion counts as a change even though
        // WEIGHT stays untouched until Save.
        answerPortionDialog(QStringLiteral("2"), QStringLiteral("mug"), QStringLiteral("300"));
        click(w, QStringLiteral("cmdNewPortion"));
        QCOMPARE(w->dgrWeights->model()->rowCount(), 2);
    } else {
        enterValue(w, QStringLiteral("txtEnergy"), QStringLiteral("150"));
    }
    QVERIFY(w->changed());

    QString question;
    // Queued before Next: leaving a changed food raises the save question, which is answered OK or
    // Cancel and its text recorded.
    answerMessage(ok, &question);
    click(w, QStringLiteral("Next"));
    QCOMPARE(question, QStringLiteral("Do you want to save changes to this food?"));
    // 7236 is the shipped total plus the two added foods.
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Food Record: 2 out of 7236"));
    QCOMPARE(w->TheNDB_No, b);
    QCOMPARE(w->dgrWeights->model()->rowCount(), 1);  // the next food's stored portions
    QVERIFY(!w->changed());

    // Only OK with a typed value stores 150, otherwise the stored 100 remains; likewise only OK
    // with an added portion stores two portions instead of one.
    QCOMPARE(FoodTestData::foodValue(a, QStringLiteral("Energ_Kcal")).toDouble(), (ok && !portion) ? 150.0 : 100.0);
    QCOMPARE(FoodTestData::storedPortions(a).size(), (ok && portion) ? 2 : 1);
    click(w, QStringLiteral("Previous"));  // nothing pending any more: no question
    QCOMPARE(w->txtEnergy->text(), (ok && !portion) ? QStringLiteral("150.00") : QStringLiteral("100.00"));
}

void TestFoodDictionary::groupFilterAsksThenShowsOneGroup()
{
    // The added food joins group 1100, and inGroup is counted after adding it, so the count
    // includes it.
    const qint32 a = FoodTestData::addFood(0, kFirst, QStringLiteral("1100"), {{QStringLiteral("Energ_Kcal"), 10}});
    const int inGroup = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM ABBREV WHERE FdGrp_Cd = '1100'")).toInt();
    auto* w = openDictionary();
    enterValue(w, QStringLiteral("txtEnergy"), QStringLiteral("20"));

    QString question;
    // Cancel drops the typed 20 before the filter applies, so the stored 10 remains.
    answerMessage(false, &question);
    click(w, QStringLiteral("chkFoodGroup"));
    QCOMPARE(question, QStringLiteral("Do you want to save changes to this food?"));
    QVERIFY(w->chkFoodGroup->isChecked());
    // Filtered, the navigator counts only the group's foods and the group box holds that group
    // alone.
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Food Record: 1 out of %1").arg(inGroup));
    QCOMPARE(w->cmbFdGrp_Cd->count(), 1);
    QCOMPARE(w->cmbFdGrp_Cd->currentText(), QStringLiteral("Vegetables and Vegetable Products"));
    QCOMPARE(w->TheNDB_No, a);
    QCOMPARE(FoodTestData::foodValue(a, QStringLiteral("Energ_Kcal")).toDouble(), 10.0);

    click(w, QStringLiteral("chkFoodGroup"));  // nothing changed: no question
    // Unfiltered again, the count is the shipped total plus the one added food, and the group box
    // lists every group.
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Food Record: 1 out of 7235"));
    QVERIFY(w->cmbFdGrp_Cd->count() > 20);
}

void TestFoodDictionary::closingDropsTheWorkTable()
{
    auto* w = openDictionary();
    // Opening the window creates WGTTEMP, and Exit drops it.
    QVERIFY(tableExists(QStringLiteral("WGTTEMP")));
    click(w, QStringLiteral("cmdCancel"));
    QVERIFY(!tableExists(QStringLiteral("WGTTEMP")));

    w = openDictionary();
    Db::run(QStringLiteral("DROP TABLE WGTTEMP"));
    w->close();  // the table is already gone: no error
    QVERIFY(fixture.takeErrorReports().isEmpty());
}

void TestFoodDictionary::emptyListPreparesABlankFood()
{
    // With ABBREV emptied the navigator has no record, so the window prepares a blank new food and
    // turns off everything that needs an existing one.
    Db::run(QStringLiteral("DELETE FROM ABBREV"));
    auto* w = openDictionary();
    QCOMPARE(w->txtShrt_Desc->text(), QStringLiteral("Enter new food..."));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));
    QVERIFY(w->cmdUpdate->isEnabled());
    for (QWidget* off :
         {static_cast<QWidget*>(w->cmdNewFood), static_cast<QWidget*>(w->cmdDelete), static_cast<QWidget*>(w->cmdFind),
          static_cast<QWidget*>(w->cmdMoreNut), static_cast<QWidget*>(w->cmdPyramid),
          static_cast<QWidget*>(w->cmdNewPortion), static_cast<QWidget*>(w->Adodc1),
          static_cast<QWidget*>(w->dgrWeights), static_cast<QWidget*>(w->chkFoodGroup)})
        QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
    // A description alone is enough to save the first food, which becomes record 1 of 1.
    type(w, QStringLiteral("txtShrt_Desc"), QStringLiteral("FIRST FOOD"));
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(foodCount(), 1);
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Food Record: 1 out of 1"));
    // The first save also gives the food its servings row.
    QCOMPARE(FoodTestData::countRows(QStringLiteral("PYRAMID_DATA"), w->TheNDB_No), 1);
    QVERIFY(w->cmdNewFood->isEnabled() && w->cmdDelete->isEnabled());
}

void TestFoodDictionary::unknownTrackedNutrientLeavesOnlyExit()
{
    // Vitamin_Q is not a column the window can read, so opening fails in InitializeRecordSet and
    // again in Form_Load, each failure reported once, and only Exit stays usable.
    G().gNutrient[3] = QStringLiteral("Vitamin_Q");
    auto* w = openDictionary();
    const QStringList reports = fixture.takeErrorReports();
    QCOMPARE(reports.size(), 2);
    QVERIFY(reports[0].contains(QStringLiteral("procedure InitializeRecordSet of Form frmFoodDictionary")));
    QVERIFY(reports[1].contains(QStringLiteral("procedure Form_Load of Form frmFoodDictionary")));
    QVERIFY(!w->cmdUpdate->isEnabled() && !w->cmdNewFood->isEnabled() && !w->Adodc1->isEnabled());
    click(w, QStringLiteral("cmdCancel"));
    QVERIFY(!w->isVisible());
}

void TestFoodDictionary::menuOpensTheFoodWindows()
{
    // Each menu button opens its window. A second press of cmdAddEditFoods hands back the
    // dictionary already open instead of a second one.
    frmMenu* menu = WindowRegistry::show<frmMenu>();
    click(menu, QStringLiteral("cmdAddEditFoods"));
    frmFoodDictionary* dictionary = WindowRegistry::existing<frmFoodDictionary>();
    QVERIFY(dictionary && dictionary->isVisible());
    click(menu, QStringLiteral("cmdFoodGroups"));
    frmFoodGroups* groups = WindowRegistry::existing<frmFoodGroups>();
    QVERIFY(groups && groups->isVisible());
    click(menu, QStringLiteral("cmdAddEditFoods"));  // one instance, brought to the front
    QCOMPARE(WindowRegistry::existing<frmFoodDictionary>(), dictionary);
}

void TestFoodDictionary::findAndServingsOpenOnTheFood()
{
    // a has a calorie value; b has none, so its nutrient columns stay Null.
    const qint32 a = FoodTestData::addFood(0, kFirst, QStringLiteral("2600"), {{QStringLiteral("Energ_Kcal"), 1}});
    const qint32 b = FoodTestData::addFood(0, kSecond, QStringLiteral("2600"), {});
    auto* w = openDictionary();
    enterValue(w, QStringLiteral("txtEnergy"), QStringLiteral("3"));
    QString question;
    // The chooser's handler is queued before cmdFind opens it, and inside it the save question is
    // queued before cmdChoose, because choosing a food leaves the changed one.
    answerNext([&](QDialog* chooser) {
        QCOMPARE(chooser->objectName(), QStringLiteral("frmFindFoods"));
        type(chooser, QStringLiteral("txtFoodName"), kSecond);
        answerMessage(true, &question);  // leaving the changed food asks first
        click(chooser, QStringLiteral("cmdChoose"));
    });
    click(w, QStringLiteral("cmdFind"));
    QCOMPARE(question, QStringLiteral("Do you want to save changes to this food?"));
    QCOMPARE(w->TheNDB_No, b);
    // Choosing b moves the navigator to it: record 2 of the shipped total plus two.
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Food Record: 2 out of 7236"));
    QCOMPARE(FoodTestData::foodValue(a, QStringLiteral("Energ_Kcal")).toDouble(), 3.0);

    QString caption;
    // cmdPyramid opens the servings dialog for the food shown, and Cancel closes it.
    answerNext([&](QDialog* servings) {
        caption = servings->windowTitle();
        click(servings, QStringLiteral("cmdCancel"));
    });
    click(w, QStringLiteral("cmdPyramid"));
    QCOMPARE(caption, kSecond + QStringLiteral(" pyramid groups"));
}

// ---------------------------------------------------------------------------------------------

void TestFoodDictionary::newFoodIsStoredWithZerosAndServings()
{
    auto* w = openDictionary();
    // New food turns Exit into Cancel and shows a blank food whose value boxes hold zeros and can
    // be typed in.
    click(w, QStringLiteral("cmdNewFood"));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Cancel"));
    QCOMPARE(w->txtShrt_Desc->text(), QStringLiteral("Enter new food..."));
    // The default group shows as "Other" and is stored under code 2600, as checked after the save.
    QCOMPARE(w->cmbFdGrp_Cd->currentText(), QStringLiteral("Other"));
    QCOMPARE(w->txtEnergy->text(), QStringLiteral("0.00"));
    QVERIFY(!w->txtEnergy->isReadOnly());
    // While a new food is unsaved, navigation, delete, find, more nutrients, the group filter and
    // portion update are off.
    for (QWidget* off :
         {static_cast<QWidget*>(w->cmdNewFood), static_cast<QWidget*>(w->cmdDelete), static_cast<QWidget*>(w->cmdFind),
          static_cast<QWidget*>(w->cmdMoreNut), static_cast<QWidget*>(w->chkFoodGroup),
          static_cast<QWidget*>(w->Adodc1), static_cast<QWidget*>(w->cmdUptPortion)})
        QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
    QVERIFY(w->cmdUpdate->isEnabled() && w->cmdNewPortion->isEnabled());

    type(w, QStringLiteral("txtShrt_Desc"), QStringLiteral("MY PORRIDGE"));
    QVERIFY(!w->changed());  // a new food's description is no change of a stored one
    enterValue(w, QStringLiteral("txtEnergy"), QStringLiteral("250"));
    enterValue(w, QStringLiteral("txtNutrient(0)"), QStringLiteral("7.5"));
    click(w, QStringLiteral("cmdUpdate"));

    // No user foods exist here, so the new food takes the first number after the shipped ones.
    const qint32 food = FoodStore::kLastShippedFood + 1;
    QCOMPARE(FoodTestData::foodValue(food, QStringLiteral("Shrt_Desc")).toString(), QStringLiteral("MY PORRIDGE"));
    QCOMPARE(FoodTestData::foodValue(food, QStringLiteral("FdGrp_Cd")).toString(), QStringLiteral("2600"));
    QCOMPARE(FoodTestData::foodValue(food, QStringLiteral("Energ_Kcal")).toDouble(), 250.0);
    QCOMPARE(FoodTestData::foodValue(food, QStringLiteral("Protein")).toDouble(), 7.5);
    QCOMPARE(FoodTestData::foodValue(food, QStringLiteral("Alcohol")), QVariant(0.0));
    // Each column from NutrientColumns::all is read back, and only those holding exactly 0.0 are
    // counted.
    int zeros = 0;
    for (const QString& column : NutrientColumns::all())
        zeros += FoodTestData::foodValue(food, column) == QVariant(0.0) ? 1 : 0;
    QCOMPARE(zeros, 42 - 2);  // every nutrient but the two entered, none Null
    QCOMPARE(FoodTestData::countRows(QStringLiteral("PYRAMID_DATA"), food), 1);
    // The new food has its servings row, and its three servings columns add up to 0.
    QCOMPARE(Db::scalar(QStringLiteral("SELECT G_Total + V_Tot + A_BEV FROM PYRAMID_DATA WHERE NDB_No = ?"), {food})
                 .toDouble(),
             0.0);
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));
    QCOMPARE(w->TheNDB_No, food);
    QVERIFY(w->cmdDelete->isEnabled() && w->Adodc1->isEnabled());

    // Saving the stored, unchanged food again adds no second servings row and no portions.
    click(w, QStringLiteral("cmdUpdate"));  // a second save adds nothing
    QCOMPARE(FoodTestData::countRows(QStringLiteral("PYRAMID_DATA"), food), 1);
    QCOMPARE(FoodTestData::countRows(QStringLiteral("WEIGHT"), food), 0);
}

void TestFoodDictionary::newAfterUnsavedChangesSavesAnOrdinaryFood()
{
    // a already has one cup portion in WEIGHT, which must survive the move to a new food.
    const qint32 a = FoodTestData::addFood(0, kFirst, QStringLiteral("2600"), {{QStringLiteral("Energ_Kcal"), 1}},
                                           {{1, QStringLiteral("cup"), 200}});
    auto* w = openDictionary();
    // The typed 2 makes a changed, so New asks to save it, and OK stores it.
    enterValue(w, QStringLiteral("txtEnergy"), QStringLiteral("2"));
    answerMessage(true);
    click(w, QStringLiteral("cmdNewFood"));
    QCOMPARE(FoodTestData::foodValue(a, QStringLiteral("Energ_Kcal")).toDouble(), 2.0);
    QVERIFY(FoodTestData::foodValue(a, QStringLiteral("Alcohol")).isNull());  // no zero-fill for it
    QCOMPARE(w->txtShrt_Desc->text(), QStringLiteral("Enter new food..."));

    // Saving the new food writes no portions, neither its own nor the previous food's.
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(FoodTestData::storedPortions(a), QStringList{QStringLiteral("1:1:cup:200")});
    QCOMPARE(FoodTestData::countRows(QStringLiteral("WEIGHT"), w->TheNDB_No), 0);
}

void TestFoodDictionary::cancelledNewFoodLeavesNothing()
{
    // before counts only the shipped foods.
    const int before = foodCount();
    auto* w = openDictionary();
    click(w, QStringLiteral("cmdNewFood"));
    // The portion dialog's defaults are accepted for the brand-new food.
    answerPortionDialog();
    click(w, QStringLiteral("cmdNewPortion"));
    const qint32 food = w->TheNDB_No;
    QCOMPARE(food, FoodStore::kLastShippedFood + 1);
    QCOMPARE(foodCount(), before + 1);  // stored before it got its portion
    QCOMPARE(bufferRows(food), 1);
    QCOMPARE(w->dgrWeights->model()->rowCount(), 1);
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Cancel"));

    // Cancel removes the food the portion forced into ABBREV, together with its portions and
    // servings row.
    click(w, QStringLiteral("cmdCancel"));
    QCOMPARE(foodCount(), before);
    QCOMPARE(FoodTestData::countRows(QStringLiteral("WEIGHT"), food), 0);
    QCOMPARE(FoodTestData::countRows(QStringLiteral("PYRAMID_DATA"), food), 0);
    // The navigator then ends on the last shipped record, 7234 of 7234.
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Food Record: 7234 out of 7234"));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));
    QVERIFY(w->cmdNewFood->isEnabled() && w->Adodc1->isEnabled());
}

void TestFoodDictionary::deleteFood_data()
{
    // The shipped row does not use ok: its refusal message takes any answer.
    QTest::addColumn<bool>("shipped");
    QTest::addColumn<bool>("ok");
    QTest::newRow("shipped food") << true << true;
    QTest::newRow("user food, OK") << false << true;
    QTest::newRow("user food, Cancel") << false << false;
}

void TestFoodDictionary::deleteFood()
{
    QFETCH(bool, shipped);
    QFETCH(bool, ok);
    // a has no nutrient values but one portion, so deleting it must also remove a WEIGHT row.
    const qint32 a = FoodTestData::addFood(0, kFirst, QStringLiteral("2600"), {}, {{1, QStringLiteral("cup"), 200}});
    auto* w = openDictionary();
    // MoveToFood answers whether the move succeeded; the shipped case moves to the highest shipped
    // code.
    if (shipped) QVERIFY(w->MoveToFood(FoodStore::kLastShippedFood));
    const qint32 food = w->TheNDB_No;
    QString text;
    answerMessage(ok, &text);
    click(w, QStringLiteral("cmdDelete"));
    if (shipped) {
        QCOMPARE(text, QStringLiteral("Original Food cannot be deleted !"));
        // Still the shipped foods plus a: nothing was deleted.
        QCOMPARE(foodCount(), 7235);
        return;
    }
    // The question ends with the food's description followed by a comma.
    QCOMPARE(text, QStringLiteral("Are you sure you want delete this food? ") + kFirst + QStringLiteral(","));
    QCOMPARE(food, a);
    // OK removes the food from all three tables; Cancel leaves its one row in each.
    const int expectedRows = ok ? 0 : 1;
    QCOMPARE(FoodTestData::countRows(QStringLiteral("ABBREV"), a), expectedRows);
    QCOMPARE(FoodTestData::countRows(QStringLiteral("WEIGHT"), a), expectedRows);
    QCOMPARE(FoodTestData::countRows(QStringLiteral("PYRAMID_DATA"), a), expectedRows);
    // After deleting a, the navigator shows the last of the 7234 shipped records; after Cancel it
    // stays on record 1 of 7235.
    QCOMPARE(w->Adodc1->text(),
             ok ? QStringLiteral("Food Record: 7234 out of 7234") : QStringLiteral("Food Record: 1 out of 7235"));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));
}

void TestFoodDictionary::deletingTheLastFoodOfAGroup()
{
    // A group with a single food makes the filtered list one record long, so deleting that food
    // empties it.
    Db::run(QStringLiteral("INSERT INTO FD_GROUP (FdGrp_Cd, FdGrp_Desc) VALUES ('9900', 'Test group')"));
    const qint32 only = FoodTestData::addFood(0, kFirst, QStringLiteral("9900"), {{QStringLiteral("Energ_Kcal"), 3}},
                                              {{1, QStringLiteral("cup"), 200}});
    auto* w = openDictionary();
    click(w, QStringLiteral("chkFoodGroup"));
    // Filtered to group 9900, the list holds only this food.
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Food Record: 1 out of 1"));
    answerMessage(true);
    click(w, QStringLiteral("cmdDelete"));
    QCOMPARE(FoodTestData::countRows(QStringLiteral("ABBREV"), only), 0);
    QCOMPARE(w->txtShrt_Desc->text(), QStringLiteral("Enter new food..."));
    // The list held only the filtered group; the box shows the group the new food is stored in.
    QCOMPARE(w->cmbFdGrp_Cd->currentText(), QStringLiteral("Other"));
    QCOMPARE(w->cmbFdGrp_Cd->currentData().toString(), QStringLiteral("2600"));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Exit"));
    // With the filtered list empty a blank food is prepared, and New and the navigator stay off
    // until it is saved.
    QVERIFY(!w->cmdNewFood->isEnabled() && !w->Adodc1->isEnabled());

    // Its first portion is filed under its own new number, never under the deleted food's.
    answerPortionDialog(QStringLiteral("1"), QStringLiteral("bowl"), QStringLiteral("250"));
    click(w, QStringLiteral("cmdNewPortion"));
    const qint32 blank = w->TheNDB_No;
    // The blank's number comes after the deleted food's, so its portion cannot be filed under the
    // deleted code.
    QVERIFY(blank > only);
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(FoodTestData::storedPortions(blank), QStringList{QStringLiteral("1:1:bowl:250")});
    QCOMPARE(FoodTestData::countRows(QStringLiteral("WEIGHT"), only), 0);
    QCOMPARE(FoodTestData::countRows(QStringLiteral("PYRAMID_DATA"), blank), 1);
    // The saved blank gets zero values, as Zinc shows, not Null.
    QCOMPARE(FoodTestData::foodValue(blank, QStringLiteral("Zinc")), QVariant(0.0));
}

void TestFoodDictionary::groupGuard_data()
{
    // code is the NDB_No tried, and refused says whether its group change is turned down.
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("refused");
    QTest::newRow("7234, shipped") << 7234 << true;
    QTest::newRow("7235, still guarded") << 7235 << true;
    QTest::newRow("7236, free") << 7236 << false;
}

void TestFoodDictionary::groupGuard()
{
    QFETCH(int, code);
    QFETCH(bool, refused);
    // Code 7234 is one of the shipped rows and is not added; 7235 and 7236 are added as user foods
    // in group 0100.
    if (code > FoodStore::kLastShippedFood)
        FoodTestData::addFood(code, QStringLiteral("TEST %1").arg(code), QStringLiteral("0100"), {});
    // A food sorting last gives MoveToFood a food to move to, and that move writes any group
    // change.
    FoodTestData::addFood(7300, QStringLiteral("ZZZZ LAST"), QStringLiteral("0100"), {});
    // The stored group before any change, compared with the group stored after the move.
    const QString before = FoodTestData::foodValue(code, QStringLiteral("FdGrp_Cd")).toString();
    auto* w = openDictionary();
    QVERIFY(w->MoveToFood(code));
    const int index = w->cmbFdGrp_Cd->currentIndex();
    QString text;
    // The refusal appears while the key is handled, so its answer is queued first.
    if (refused) answerMessage(true, &text);
    w->cmbFdGrp_Cd->setFocus();
    // Down in the focused combo picks the next group in its list.
    QTest::keyClick(w->cmbFdGrp_Cd, Qt::Key_Down);
    // A group change does not mark the food changed, so leaving it raises no save question.
    QVERIFY(!w->changed());
    if (refused) {
        QCOMPARE(text, QStringLiteral("The food group of an original food cannot be changed."));
        QCOMPARE(w->cmbFdGrp_Cd->currentIndex(), index);
    } else {
        QCOMPARE(w->cmbFdGrp_Cd->currentIndex(), index + 1);
    }
    QVERIFY(w->MoveToFood(7300));  // the next move writes a group change, without a question
    const QString after = FoodTestData::foodValue(code, QStringLiteral("FdGrp_Cd")).toString();
    // Refused codes keep their group; code 7236 is stored with the new one.
    QCOMPARE(after == before, refused);
}

void TestFoodDictionary::shippedFoodBoxesAreLocked()
{
    auto* w = openDictionary();
    // The shown value is read before any key, to compare with after the refusal.
    const QString shown = w->txtEnergy->text();
    QString text;
    answerMessage(true, &text);
    w->txtEnergy->setFocus();
    // A key that would change a locked box is answered with the message and does not reach the
    // box.
    QTest::keyClick(w->txtEnergy, Qt::Key_5);
    QCOMPARE(text, QStringLiteral(" Original foods cannot be updated from this screen, please use the nutrients "
                                  "screen to change original nutrients."));
    QCOMPARE(w->txtEnergy->text(), shown);
    QVERIFY(!w->changed());
    // Leaving a locked box checks nothing and stores nothing.
    QTest::keyClick(w->txtEnergy, Qt::Key_Tab);
    // rsDictionary not editing shows that the Tab started no edit of the record.
    QVERIFY(!w->rsDictionary->isEditing());
}

// A paste that brings no text does nothing and says nothing, in the locked value boxes of a shipped food
// (which answer a key that would change them with a message) and in its description: with nothing on
// the clipboard, and as the clipboard stands once the program that copied has exited (formats named,
// no text to read); by Ctrl+V, Shift+Insert and the description's menu.
void TestFoodDictionary::aPasteOfNothingSaysNothing_data()
{
    QTest::addColumn<int>("box");  // -1 the calories, 0 to 8 a nutrient, 9 the description
    QTest::addColumn<QString>("route");
    QTest::addColumn<bool>("formats");
    // Boxes -1, 0, 8 and 9 are each tried by Ctrl+V and Shift+Insert, and the description also by
    // its menu: 9 rows for each clipboard state, 18 in all.
    for (const bool formats : {false, true})
        for (const int box : {-1, 0, 8, 9})
            for (const QString& route :
                 {QStringLiteral("Ctrl+V"), QStringLiteral("Shift+Insert"), QStringLiteral("menu")})
                if (route != QLatin1String("menu") || box == 9)
                    QTest::addRow("box %d, %s, %s", box, qPrintable(route), formats ? "formats left" : "empty")
                        << box << route << formats;
}

void TestFoodDictionary::aPasteOfNothingSaysNothing()
{
    QFETCH(int, box);
    QFETCH(QString, route);
    QFETCH(bool, formats);
    auto* w = openDictionary();
    const qint32 food = w->TheNDB_No;
    QVERIFY(food <= FoodStore::kLastShippedFood);
    // The whole stored row is read as text, column by column in order, so any write to the food
    // shows as a difference.
    const auto storedRow = [food] {
        QSqlQuery row = Db::run(QStringLiteral("SELECT * FROM ABBREV WHERE NDB_No = ?"), {food});
        QStringList values;
        while (row.next())
            for (int k = 0; k < row.record().count(); ++k) values << row.value(k).toString();
        return values;
    };
    const QStringList before = storedRow();
    QLineEdit* control = box < 0 ? w->txtEnergy : box < 9 ? w->txtNutrient[box] : w->txtShrt_Desc;
    control->setFocus();
    // Selecting two characters from position 1 means a paste that brings any text would replace
    // them and change the box.
    control->setSelection(1, 2);
    const QString shown = control->text();
    // Without formats the clipboard gets an empty QMimeData; with them, empty data under
    // "text/plain" and "TARGETS". QClipboard takes ownership of the object.
    const auto nothing = [formats] {
        auto* data = new QMimeData;
        if (formats) {
            data->setData(QStringLiteral("text/plain"), QByteArray());
            data->setData(QStringLiteral("TARGETS"), QByteArray());
        }
        QGuiApplication::clipboard()->setMimeData(data);
    };
    if (route == QLatin1String("menu")) {
        // Text is put on the clipboard first so that the menu's Paste is enabled when the menu
        // opens; the clipboard is emptied only afterwards, just before Paste is triggered.
        QGuiApplication::clipboard()->setText(QStringLiteral("copied"));
        QMenu* menu = openOwnMenu(control);
        QAction* paste = menuEntry(menu, QStringLiteral("&Paste"));
        QVERIFY(paste->isEnabled());
        nothing();
        paste->trigger();
        menu->close();
    } else {
        // The empty clipboard is set before the key that pastes.
        nothing();
        if (route == QLatin1String("Ctrl+V"))
            QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
        else
            QTest::keyClick(control, Qt::Key_Insert, Qt::ShiftModifier);
    }
    // The box keeps its text; nothing is queued here to answer a message.
    QCOMPARE(control->text(), shown);
    QVERIFY(!w->changed());
    // Moving to the next food would write any pending change, so the stored row is compared after
    // the move.
    click(w, QStringLiteral("Next"));
    QCOMPARE(storedRow(), before);
}

void TestFoodDictionary::valueEntry_data()
{
    QTest::addColumn<int>("portion");  // grid row chosen, -1 for the fixed "100 grams" row
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<double>("stored");  // Energ_Kcal afterwards
    QTest::addColumn<bool>("keysOn");    // Down moves the grid's current row on from the portion chosen
    // A 10 kcal entry for the 50 g portion is scaled to 100 g when stored: 10 × 100 / 50 = 20.
    QTest::newRow("50 g portion") << 0 << "10"
                                  << "" << 20.0 << false;
    QTest::newRow("50 g portion, keys on the next") << 0 << "10"
                                                    << "" << 20.0 << true;
    // 12.345 typed on the fixed row is stored rounded to two decimals, 12.35.
    QTest::newRow("100 grams, two decimals") << -1 << "12.345"
                                             << "" << 12.35 << false;
    QTest::newRow("zero is taken") << -1 << "0"
                                   << "" << 0.0 << false;
    // Each refused entry leaves the stored 40 kcal.
    QTest::newRow("letters") << -1 << "abc"
                             << "Entry must be numeric." << 40.0 << false;
    QTest::newRow("empty") << -1 << ""
                           << "Entry must be numeric." << 40.0 << false;
    QTest::newRow("negative") << 0 << "-1"
                              << "Entry must be positive." << 40.0 << false;
    // Row 1 is the 0 g portion, for which an amount cannot be turned into a per-100 g value.
    QTest::newRow("portion of 0 grams") << 1 << "10"
                                        << "The selected portion weighs 0 grams, so no amount can be "
                                           "entered for it. Please select another portion."
                                        << 40.0 << false;
}

void TestFoodDictionary::valueEntry()
{
    QFETCH(int, portion);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(double, stored);
    QFETCH(bool, keysOn);
    // 40 kcal per 100 g, with a 50 g portion and a 0 g portion.
    const qint32 food = FoodTestData::addFood(0, kFirst, QStringLiteral("2600"), {{QStringLiteral("Energ_Kcal"), 40}},
                                              {{1, QStringLiteral("half"), 50}, {1, QStringLiteral("nothing"), 0}});
    auto* w = openDictionary();
    if (portion >= 0) clickGridRow(w->dgrWeights, portion);
    if (keysOn) {
        // The values shown stay those of the portion chosen, and so does what a typed value is for.
        w->dgrWeights->setFocus();
        QTest::keyClick(w->dgrWeights, Qt::Key_Down);
        QCOMPARE(w->dgrWeights->currentIndex().row(), portion + 1);
        // Down moves the current row onto the 0 g portion, yet the boxes still show the 50 g
        // portion: 40 × 50 / 100 = 20.00.
        QCOMPARE(w->txtEnergy->text(), QStringLiteral("20.00"));
    }
    QString shown;
    // A message is answered only in the refused cases; otherwise shown stays empty and must match
    // the empty expected message.
    if (!message.isEmpty()) answerMessage(true, &shown);
    enterValue(w, QStringLiteral("txtEnergy"), typed);
    QCOMPARE(shown, message);
    if (!message.isEmpty()) {
        QVERIFY(w->txtEnergy->hasFocus());  // a refused value keeps the focus
        QCOMPARE(w->txtEnergy->text(), typed);
        // The refused value has started no edit of the record.
        QVERIFY(!w->rsDictionary->isEditing());
        click(w, QStringLiteral("cmdCancel"));  // Exit works whatever the box holds, without a message
    } else {
        QCOMPARE(w->txtEnergy->text(), typed);  // the box keeps what was typed
        // Save stores the value scaled back to 100 g.
        click(w, QStringLiteral("cmdUpdate"));
    }
    QCOMPARE(FoodTestData::foodValue(food, QStringLiteral("Energ_Kcal")).toDouble(), stored);
}

void TestFoodDictionary::untouchedValuesStayAsStored()
{
    // Stored with more digits than the boxes show: for the 28.35 g ounce, protein 0.123 × 0.2835 =
    // 0.0349 shows as 0.03, and 0.03 scaled back would store about 0.106.
    const qint32 food =
        FoodTestData::addFood(0, kFirst, QStringLiteral("2600"),
                              {{QStringLiteral("Energ_Kcal"), 51.9929}, {QStringLiteral("Protein"), 0.123}},
                              {{1, QStringLiteral("oz"), 28.35}});
    auto* w = openDictionary();
    clickGridRow(w->dgrWeights, 0);
    // 51.9929 × 0.2835 = 14.74 to two decimals.
    QCOMPARE(w->txtEnergy->text(), QStringLiteral("14.74"));
    w->txtEnergy->setFocus();
    // Tab leaves each box without typing, which runs its check on the shown text.
    QTest::keyClick(w->txtEnergy, Qt::Key_Tab);
    QTest::keyClick(w->txtNutrient[0], Qt::Key_Tab);
    QTest::mouseClick(w->Picture1, Qt::LeftButton, {}, QPoint(3, 3));  // re-checks the last box left
    click(w, QStringLiteral("cmdUpdate"));
    // Values that were not typed are not written back, so both stored figures keep all their
    // digits.
    QCOMPARE(FoodTestData::foodValue(food, QStringLiteral("Energ_Kcal")).toDouble(), 51.9929);
    QCOMPARE(FoodTestData::foodValue(food, QStringLiteral("Protein")).toDouble(), 0.123);
}

void TestFoodDictionary::exitBehindABoxCheck_data()
{
    QTest::addColumn<QString>("route");  // what runs the check of the box that has the focus
    QTest::newRow("leave") << "leave";
    QTest::newRow("save") << "save";
}

void TestFoodDictionary::exitBehindABoxCheck()
{
    QFETCH(QString, route);
    // The food has 40 kcal, which must remain after the refused entry and the exit.
    const qint32 food = FoodTestData::addFood(0, kFirst, QStringLiteral("2600"), {{QStringLiteral("Energ_Kcal"), 40}});
    // QPointer turns null once the window is deleted, so the test can see the window go.
    QPointer<frmFoodDictionary> w = openDictionary();
    // -200 is typed without leaving the box, so its check runs only by the route chosen below.
    type(w, QStringLiteral("txtEnergy"), QStringLiteral("-200"));
    // Exit is clicked while the check's message is open: the window closes, but goes only once the
    // check that is waiting on the message has ended.
    QString text;
    answerMessageAfter([w] { click(w, QStringLiteral("cmdCancel")); }, &text);
    if (route == QLatin1String("leave"))
        QTest::keyClick(w->txtEnergy, Qt::Key_Tab);
    else
        click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(text, QStringLiteral("Entry must be positive."));
    // Right after the check the window is hidden but not yet deleted.
    QVERIFY(w && !w->isVisible());
    // QTRY_VERIFY processes events until the deferred deletion has happened.
    QTRY_VERIFY(!w);
    QCOMPARE(FoodTestData::foodValue(food, QStringLiteral("Energ_Kcal")).toDouble(), 40.0);
    // The work table is dropped on closing by this route too.
    QVERIFY(!tableExists(QStringLiteral("WGTTEMP")));
}

void TestFoodDictionary::failedSaveChangesNothing()
{
    const qint32 food = FoodTestData::addFood(0, kFirst, QStringLiteral("2600"), {{QStringLiteral("Energ_Kcal"), 40}},
                                              {{1, QStringLiteral("cup"), 200}});
    auto* w = openDictionary();
    // A new portion makes the food changed and gives the save a WEIGHT row to write.
    answerPortionDialog(QStringLiteral("1"), QStringLiteral("bowl"), QStringLiteral("300"));
    click(w, QStringLiteral("cmdNewPortion"));
    enterValue(w, QStringLiteral("txtEnergy"), QStringLiteral("45"));
    // The trigger aborts every insert into WEIGHT, so the save fails while writing portions.
    Db::run(
        QStringLiteral("CREATE TRIGGER refuse_weight BEFORE INSERT ON WEIGHT BEGIN "
                       "SELECT RAISE(ABORT, 'the disk is full'); END"));
    QString text;
    // The failure is shown in a message box whose text is recorded.
    answerMessageBox(&text);
    click(w, QStringLiteral("cmdUpdate"));
    QVERIFY2(text.contains(QStringLiteral("the disk is full")), qPrintable(text));
    // Neither the typed 45 nor the new portion is stored: the failed save leaves the food as it
    // was.
    QCOMPARE(FoodTestData::foodValue(food, QStringLiteral("Energ_Kcal")).toDouble(), 40.0);
    QCOMPARE(FoodTestData::storedPortions(food), QStringList{QStringLiteral("1:1:cup:200")});
    // The food stays changed, so its edits can be saved again.
    QVERIFY(w->changed());

    // Leaving asks; the failing save keeps the food where it is.
    answerMessage(true);
    // The answer above is for the save question, this one for the error box of the failing save.
    answerMessageBox();
    click(w, QStringLiteral("Next"));
    // The failed save keeps the navigator on the same food.
    QCOMPARE(w->TheNDB_No, food);
    QVERIFY(w->changed());

    Db::run(QStringLiteral("DROP TRIGGER refuse_weight"));
    // With the trigger gone, the same pending edits are saved: 45 kcal and two portions.
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(FoodTestData::foodValue(food, QStringLiteral("Energ_Kcal")).toDouble(), 45.0);
    QCOMPARE(FoodTestData::storedPortions(food).size(), 2);
    QVERIFY(!w->changed());
}

// ---------------------------------------------------------------------------------------------

void TestFoodDictionary::portionGuards_data()
{
    QTest::addColumn<int>("row");        // the grid's current row
    QTest::addColumn<bool>("fixedRow");  // the fixed row chosen afterwards
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");  // empty: the dialog opens
    // The grid's current row is judged first: rows 0 to 2 are shipped portions of the food
    // portionGuards sets up, refused even when the fixed row is chosen over them.
    QTest::newRow("shipped, update") << 0 << false << "cmdUptPortion"
                                     << "Original portion data cannot be changed.";
    QTest::newRow("shipped, delete") << 2 << false << "cmdDelPortion"
                                     << "Original portion data cannot be deleted.";
    QTest::newRow("fixed over shipped") << 1 << true << "cmdUptPortion"
                                        << "Original portion data cannot be changed.";
    // Over an added portion, the fixed row's own refusal applies instead.
    QTest::newRow("fixed, update") << 3 << true << "cmdUptPortion"
                                   << "100 grams is default portion, it cannot be edited !";
    QTest::newRow("fixed, delete") << 4 << true << "cmdDelPortion"
                                   << "100 grams is default portion, cannot delete this row !";
    QTest::newRow("added portion, update") << 3 << false << "cmdUptPortion"
                                           << "";
    QTest::newRow("added portion, delete") << 4 << false << "cmdDelPortion"
                                           << "";
}

void TestFoodDictionary::portionGuards()
{
    QFETCH(int, row);
    QFETCH(bool, fixedRow);
    QFETCH(QString, button);
    QFETCH(QString, message);
    // The last argument stores 3 as the food's Portions count, which makes its first three
    // portions the shipped ones in these checks.
    const qint32 food = FoodTestData::addFood(0, kFirst, QStringLiteral("2600"), {},
                                              {{1, QStringLiteral("a"), 10},
                                               {1, QStringLiteral("b"), 20},
                                               {1, QStringLiteral("c"), 30},
                                               {0.5, QStringLiteral("d"), 28.3495},
                                               {1, QStringLiteral("e"), 50}},
                                              3);
    auto* w = openDictionary();
    clickGridRow(w->dgrWeights, row);
    // Choosing the fixed row after a grid row leaves that grid row current.
    if (fixedRow) clickFixedRow(w);
    QString text;
    QString caption;
    // Either the dialog or a message is expected, never both, so only one answer is queued.
    if (message.isEmpty())
        answerNext([&](QDialog* dialog) {
            caption = dialog->windowTitle();
            // The dialog shows grams as stored, 28.3495, not the grid's rounded 28.35.
            QCOMPARE(find<QLineEdit>(dialog, QStringLiteral("txtGrams"))->text(),
                     row == 3 ? QStringLiteral("28.3495") : QStringLiteral("50"));  // as stored
            click(dialog, QStringLiteral("cmdCancel"));
        });
    else
        answerMessage(true, &text);
    click(w, button);
    QCOMPARE(text, message);
    if (message.isEmpty()) {
        // The dialog's title names the action and the diet.
        QCOMPARE(caption, (button == QLatin1String("cmdUptPortion") ? QStringLiteral("Update food portion: ")
                                                                    : QStringLiteral("Delete food portion: ")) +
                              QStringLiteral("Sample Diet"));
        QVERIFY(w->On100grams());  // the grid is bound again after the dialog
        // TheSeq is the Seq of the row acted on: row 3 is Seq 4.
        QCOMPARE(w->TheSeq, qint16(row + 1));
    }
    // Cancelling or refusing leaves all five rows in the work table.
    QCOMPARE(bufferRows(food), 5);
    QVERIFY(!w->changed());
}

void TestFoodDictionary::portionsAreEditedInTheBufferAndSaved()
{
    // The food has no portions, so the grid and the portion buttons start disabled.
    const qint32 food = FoodTestData::addFood(0, kFirst, QStringLiteral("2600"), {{QStringLiteral("Energ_Kcal"), 10}});
    auto* w = openDictionary();
    QVERIFY(!w->dgrWeights->isEnabled());
    QVERIFY(!w->cmdUptPortion->isEnabled() && !w->cmdDelPortion->isEnabled());

    QString caption;
    answerNext([&](QDialog* dialog) {
        caption = dialog->windowTitle();
        // A new portion's dialog starts with 1, "100 grams" and 100.
        QCOMPARE(find<QLineEdit>(dialog, QStringLiteral("txtAmount"))->text(), QStringLiteral("1"));
        QCOMPARE(find<QLineEdit>(dialog, QStringLiteral("txtMeasure"))->text(), QStringLiteral("100 grams"));
        QCOMPARE(find<QLineEdit>(dialog, QStringLiteral("txtGrams"))->text(), QStringLiteral("100"));
        type(dialog, QStringLiteral("txtAmount"), QStringLiteral("2.50"));
        type(dialog, QStringLiteral("txtMeasure"), QStringLiteral("cup's worth"));
        click(dialog, QStringLiteral("cmdAction"));
    });
    // Adding the first portion enables the grid and Update.
    click(w, QStringLiteral("cmdNewPortion"));
    QCOMPARE(caption, QStringLiteral("Add a food portion: Sample Diet"));
    QVERIFY(w->changed());
    QVERIFY(w->dgrWeights->isEnabled() && w->cmdUptPortion->isEnabled());
    // Two more portions with the defaults: the grid then holds Seq 1, 2 and 3.
    answerPortionDialog();
    click(w, QStringLiteral("cmdNewPortion"));
    answerPortionDialog();
    click(w, QStringLiteral("cmdNewPortion"));
    QCOMPARE(w->dgrWeights->model()->rowCount(), 3);

    // Delete the second, add one: numbers freed below the highest are not given again.
    clickGridRow(w->dgrWeights, 1);
    QString action;
    answerNext([&](QDialog* dialog) {
        action = find<QPushButton>(dialog, QStringLiteral("cmdAction"))->text();
        // In delete mode the grams box is read-only.
        QVERIFY(find<QLineEdit>(dialog, QStringLiteral("txtGrams"))->isReadOnly());
        click(dialog, QStringLiteral("cmdAction"));
    });
    click(w, QStringLiteral("cmdDelPortion"));
    QCOMPARE(action, QStringLiteral("&Delete"));
    // The slice takes Seq 4 although Seq 2 is free, as numbers follow the highest.
    answerPortionDialog(QStringLiteral("1"), QStringLiteral("slice"), QStringLiteral("0"));
    click(w, QStringLiteral("cmdNewPortion"));
    clickGridRow(w->dgrWeights, 0);
    // Only grams are typed, so the first portion keeps its amount and measure.
    answerPortionDialog(QString(), QString(), QStringLiteral("250.5"));
    click(w, QStringLiteral("cmdUptPortion"));
    // All of this is still in the work table; WEIGHT holds nothing for the food.
    QCOMPARE(FoodTestData::storedPortions(food), QStringList());  // nothing stored before Save

    click(w, QStringLiteral("cmdUpdate"));
    // After Save, WEIGHT holds Seq 1 (amount "2.50" stored as 2.5, grams 250.5), Seq 3 and Seq 4,
    // with no Seq 2.
    QCOMPARE(FoodTestData::storedPortions(food),
             QStringList({QStringLiteral("1:2.5:cup's worth:250.5"), QStringLiteral("3:1:100 grams:100"),
                          QStringLiteral("4:1:slice:0")}));
    // Std_Dev is written as 0 for each saved portion.
    QCOMPARE(Db::scalar(QStringLiteral("SELECT SUM(Std_Dev) FROM WEIGHT WHERE NDB_No = ?"), {food}).toDouble(), 0.0);
    // The grid shows the saved rows afterwards.
    QCOMPARE(gridText(w, 0, 1), QStringLiteral("cup's worth"));
    QVERIFY(!w->changed());
}

void TestFoodDictionary::everyPortionDialogEndsOnTheFixedRow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("press");  // in the dialog
    // An update saved or cancelled, a delete cancelled and a new portion added must all end the
    // same way.
    QTest::newRow("update, saved") << "cmdUptPortion"
                                   << "cmdAction";
    QTest::newRow("update, cancelled") << "cmdUptPortion"
                                       << "cmdCancel";
    QTest::newRow("delete, cancelled") << "cmdDelPortion"
                                       << "cmdCancel";
    QTest::newRow("new, added") << "cmdNewPortion"
                                << "cmdAction";
}

// Whatever the dialog did, the grid is bound again: the fixed row is chosen, the grid's top row is
// current, and the values are those of 100 grams. A second Update then meets the top row, here shipped.
void TestFoodDictionary::everyPortionDialogEndsOnTheFixedRow()
{
    QFETCH(QString, button);
    QFETCH(QString, press);
    // Portions is 2, so rows 0 and 1 are shipped and rows 2 and 3 added.
    FoodTestData::addFood(0, kFirst, QStringLiteral("2600"), {{QStringLiteral("Energ_Kcal"), 52}},
                          {{1, QStringLiteral("a"), 10},
                           {1, QStringLiteral("b"), 20},
                           {1, QStringLiteral("c"), 40},
                           {1, QStringLiteral("d"), 50}},
                          2);
    auto* w = openDictionary();
    // The cover's place while the fixed row is chosen, compared again after the dialog.
    const QPoint fixedChosen = w->pctCover->pos();
    clickGridRow(w->dgrWeights, 3);
    // Row 3 weighs 50 g: 52 × 50 / 100 = 26.00.
    QCOMPARE(w->txtEnergy->text(), QStringLiteral("26.00"));
    // The handler types a description and presses the case's button; with Cancel nothing is kept.
    answerNext([=](QDialog* dialog) {
        type(dialog, QStringLiteral("txtMeasure"), QStringLiteral("dish"));
        click(dialog, press);
    });
    click(w, button);
    QVERIFY(w->On100grams());
    // The grid's current row returns to the top row, row 0.
    QCOMPARE(w->dgrWeights->currentIndex().row(), 0);
    QCOMPARE(w->pctCover->pos(), fixedChosen);
    QCOMPARE(w->txtEnergy->text(), QStringLiteral("52.00"));
    QString text;
    answerMessage(true, &text);
    // Row 0 is shipped, so the next Update is refused.
    click(w, QStringLiteral("cmdUptPortion"));
    QCOMPARE(text, QStringLiteral("Original portion data cannot be changed."));
}

void TestFoodDictionary::portionDialogChecksItsBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // empty: the portion is added
    // Amount 0 is refused, while grams 0 is accepted below.
    QTest::newRow("amount 0") << "txtAmount"
                              << "0"
                              << "Entry must be positive.";
    QTest::newRow("amount letters") << "txtAmount"
                                    << "x"
                                    << "Entry must be numeric.";
    QTest::newRow("amount empty") << "txtAmount"
                                  << ""
                                  << "Entry must be numeric.";
    QTest::newRow("grams below 0") << "txtGrams"
                                   << "-2"
                                   << "Entry must be positive.";
    QTest::newRow("grams 0") << "txtGrams"
                             << "0"
                             << "";
    // "\n" marks the row in which Return is pressed instead of cmdAction.
    QTest::newRow("enter cancels") << "txtGrams"
                                   << "\n"
                                   << "";
}

void TestFoodDictionary::portionDialogChecksItsBoxes()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    // The food has no portions, so an added portion is its only row in the work table.
    const qint32 food = FoodTestData::addFood(0, kFirst, QStringLiteral("2600"), {});
    auto* w = openDictionary();
    QString shown;
    bool stayed = false;
    answerNext([&](QDialog* dialog) {
        // The dialog must be active for the Return key to reach it.
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        if (typed == QLatin1String("\n")) {
            type(dialog, box, QStringLiteral("abc"));
            QTest::keyClick(find<QLineEdit>(dialog, box), Qt::Key_Return);  // presses Cancel
            return;
        }
        type(dialog, box, typed);
        // The message is queued before cmdAction, which runs the box checks.
        if (!message.isEmpty()) answerMessage(true, &shown);
        click(dialog, QStringLiteral("cmdAction"));
        // A refused box keeps the dialog open; an accepted one closes it.
        stayed = dialog->isVisible();
        if (stayed) {
            const bool focused = find<QLineEdit>(dialog, box)->hasFocus();
            click(dialog, QStringLiteral("cmdCancel"));  // closes whatever the box holds
            QVERIFY(focused);
        }
    });
    click(w, QStringLiteral("cmdNewPortion"));
    QCOMPARE(shown, message);
    QCOMPARE(stayed, !message.isEmpty());
    // Return with "abc" closes without adding, so only an accepted cmdAction adds a row.
    const bool added = message.isEmpty() && typed != QLatin1String("\n");
    QCOMPARE(bufferRows(food), added ? 1 : 0);
    QCOMPARE(w->changed(), added);
}

void TestFoodDictionary::portionBeyondTheSingleRangeIsRefused_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("held");  // the new or changed row's "Amount:Gm_Wgt"; empty: refused
    // Entries past the range are refused before anything is written.
    QTest::newRow("add, amount") << "cmdNewPortion"
                                 << "txtAmount"
                                 << "1e40"
                                 << "";
    QTest::newRow("add, grams") << "cmdNewPortion"
                                << "txtGrams"
                                << "1e39"
                                << "";
    // Each figure within the range is kept, however many grams one measure of a tiny amount weighs.
    QTest::newRow("add, a tiny amount of 100 g") << "cmdNewPortion"
                                                 << "txtAmount"
                                                 << "1e-37"
                                                 << "1e-37:100";
    // Grams 0 with the default amount is kept as "1:0".
    QTest::newRow("add, ordinary values") << "cmdNewPortion"
                                          << "txtGrams"
                                          << "0"
                                          << "1:0";
    // 3.5e38 and 5e38 lie just past the largest finite single-precision value, about 3.4e38, and
    // are refused like 1e39 and 1e40.
    QTest::newRow("change, amount") << "cmdUptPortion"
                                    << "txtAmount"
                                    << "3.5e38"
                                    << "";
    QTest::newRow("change, grams") << "cmdUptPortion"
                                   << "txtGrams"
                                   << "5e38"
                                   << "";
    QTest::newRow("change, a speck of grams") << "cmdUptPortion"
                                              << "txtGrams"
                                              << "0.003"
                                              << "1:0.003";
}

void TestFoodDictionary::portionBeyondTheSingleRangeIsRefused()
{
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, held);
    // One 200 g cup; the work table's rows are read as "Amount:Gm_Wgt".
    const qint32 food = FoodTestData::addFood(0, kFirst, QStringLiteral("2600"), {}, {{1, QStringLiteral("cup"), 200}});
    auto* w = openDictionary();
    // Update acts on the grid's current row, so the cup is chosen first.
    if (button == QLatin1String("cmdUptPortion")) clickGridRow(w->dgrWeights, 0);
    QString shown;
    bool stayed = false;
    answerNext([&](QDialog* dialog) {
        type(dialog, box, typed);
        // A message is expected only in the refused cases.
        if (held.isEmpty()) answerMessage(true, &shown);
        click(dialog, QStringLiteral("cmdAction"));
        stayed = dialog->isVisible();
        if (stayed) click(dialog, QStringLiteral("cmdCancel"));
    });
    click(w, button);
    QSqlQuery rows =
        Db::run(QStringLiteral("SELECT Amount, Gm_Wgt FROM WGTTEMP WHERE NDB_No = ? ORDER BY Seq"), {food});
    QStringList buffered;
    while (rows.next()) buffered << rows.value(0).toString() + QLatin1Char(':') + rows.value(1).toString();
    if (!held.isEmpty()) {
        QVERIFY(!stayed);
        // Add appends the new row after "1:200"; a change replaces the cup's only row.
        QCOMPARE(buffered, button == QLatin1String("cmdNewPortion") ? QStringList({QStringLiteral("1:200"), held})
                                                                    : QStringList{held});
        return;
    }
    // Refused with a message before any statement: the dialog stays, the buffer and the food as they were.
    QCOMPARE(shown, QStringLiteral("Entry is too large."));
    // The refusing dialog stays open and is then cancelled.
    QVERIFY(stayed);
    QCOMPARE(buffered, QStringList{QStringLiteral("1:200")});
    QVERIFY(!w->changed());
}

void TestFoodDictionary::portionBeyondTheRangeCanStillBeDeleted()
{
    // A portion stored before the boxes refused such grams: Delete shows it locked and takes it.
    const qint32 food =
        FoodTestData::addFood(0, kFirst, QStringLiteral("2600"), {}, {{1, QStringLiteral("heap"), 1e39}});
    auto* w = openDictionary();
    // The 1e39 g portion was written by addFood directly, so no dialog check has seen it.
    clickGridRow(w->dgrWeights, 0);
    answerPortionDialog();
    click(w, QStringLiteral("cmdDelPortion"));
    // The work table loses the row, and the food counts as changed.
    QCOMPARE(bufferRows(food), 0);
    QVERIFY(w->changed());
}

// Whatever way "&Add" is reached: grams that read as 0 are kept as a typed 0 is, and grams one measure
// of which, of the food as the dictionary holds it, would pass the meal journal's 32767 kcal are kept
// too: how much of the portion one entry takes is the entry dialog's to judge.
void TestFoodDictionary::portionGramsKeptWhateverAnEntryHolds_data()
{
    QTest::addColumn<QString>("grams");
    QTest::addColumn<QString>("energy");  // typed for 100 g in the dictionary first ("": as stored, 100)
    QTest::addColumn<QString>("route");   // how "&Add" is reached
    QTest::addColumn<QString>("held");    // the new row's "Amount:Gm_Wgt"
    // Each grams figure with its expected buffer row: -0 and 1e-320 end as 0 like a typed 0, while
    // 1e-30 and 0.004 are kept as typed.
    const QList<std::tuple<const char*, const char*, const char*>> cases = {
        {"0", "", "1:0"},
        {"-0", "", "1:0"},
        {"1e-320", "", "1:0"},
        {"1e-30", "", "1:1e-30"},
        {"0.004", "", "1:0.004"},
        {"32767", "", "1:32767"},
        {"32768", "", "1:32768"},
        {"40000", "", "1:40000"},
        {"20000", "200", "1:20000"},  // 40000 kcal of the food as edited, not yet saved
    };
    // Nine cases by four routes give 36 rows; a case with an energy gets " of the edited food" in
    // its name.
    for (const auto& [grams, energy, held] : cases)
        for (const char* route : {"click", "tab, then click", "Alt+A", "left"})
            QTest::addRow("%s g%s, %s", grams, *energy ? " of the edited food" : "", route)
                << QString::fromLatin1(grams) << QString::fromLatin1(energy) << QString::fromLatin1(route)
                << QString::fromLatin1(held);
}

void TestFoodDictionary::portionGramsKeptWhateverAnEntryHolds()
{
    QFETCH(QString, grams);
    QFETCH(QString, energy);
    QFETCH(QString, route);
    QFETCH(QString, held);
    // 100 kcal per 100 g, so 40000 g would be 40000 kcal, past the journal's 32767.
    const qint32 food = FoodTestData::addFood(0, kFirst, QStringLiteral("2600"), {{QStringLiteral("Energ_Kcal"), 100}},
                                              {{1, QStringLiteral("cup"), 200}});
    auto* w = openDictionary();
    if (!energy.isEmpty()) {
        // The fixed row is chosen so the typed energy is per 100 g: 200 × 20000 / 100 = 40000
        // kcal.
        clickFixedRow(w);
        enterValue(w, QStringLiteral("txtEnergy"), energy);
    }
    bool closed = false;
    answerNext([&](QDialog* dialog) {
        auto* portion = qobject_cast<frmAddUptDelPortion*>(dialog);
        activate(portion);
        // For "left", the focus goes to the measure box and the grams are set directly, so the
        // grams box is never focused or left before Add.
        if (route == QLatin1String("left")) {
            portion->txtMeasure->setFocus();
            portion->txtGrams->setText(grams);
        } else {
            type(portion, QStringLiteral("txtGrams"), grams);
        }
        // Tab leaves the grams box, running its check, before the click.
        if (route == QLatin1String("tab, then click")) QTest::keyClick(portion->txtGrams, Qt::Key_Tab);
        // Alt+A is sent to whichever widget has the focus, reaching the button by its access key.
        if (route == QLatin1String("Alt+A"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        else
            click(portion, QStringLiteral("cmdAction"));
        // The access key shows the button pressed for a moment before it clicks.
        closed = QTest::qWaitFor([portion] { return !portion->isVisible(); });
        // A dialog still open is cancelled, so the modal call returns and the failure shows at
        // closed.
        if (!closed) click(portion, QStringLiteral("cmdCancel"));
    });
    click(w, QStringLiteral("cmdNewPortion"));
    QVERIFY(closed);
    QSqlQuery rows =
        Db::run(QStringLiteral("SELECT Amount, Gm_Wgt FROM WGTTEMP WHERE NDB_No = ? ORDER BY Seq"), {food});
    QStringList buffered;
    while (rows.next()) buffered << rows.value(0).toString() + QLatin1Char(':') + rows.value(1).toString();
    // The new row follows the cup's, read as "Amount:Gm_Wgt".
    QCOMPARE(buffered, QStringList({QStringLiteral("1:200"), held}));
    // No route may leave an error report.
    QVERIFY(fixture.takeErrorReports().isEmpty());
}

void TestFoodDictionary::portionGramsSurviveAChangeOfTheDescription_data()
{
    QTest::addColumn<double>("grams");
    // The two figures round differently in the grid: 0.004 shows as ".00" and 12.345 as "12.35".
    QTest::newRow("0.004 g, shown as .00") << 0.004;
    QTest::newRow("12.345 g, shown as 12.35") << 12.345;
}

// The grid rounds grams for showing only: the dialog shows a portion's own grams and keeps them when
// only the description changes.
void TestFoodDictionary::portionGramsSurviveAChangeOfTheDescription()
{
    QFETCH(double, grams);
    // Three portions, so the changed row, Seq 2, has a neighbour on each side.
    const qint32 food = FoodTestData::addFood(
        0, kFirst, QStringLiteral("2600"), {},
        {{1, QStringLiteral("cup"), 200}, {1, QStringLiteral("pinch"), grams}, {1, QStringLiteral("jar"), 300}});
    auto* w = openDictionary();
    clickGridRow(w->dgrWeights, 1);
    QString shown;
    answerNext([&](QDialog* dialog) {
        // The grams box is read before anything is typed, to see what the dialog shows.
        shown = find<QLineEdit>(dialog, QStringLiteral("txtGrams"))->text();
        type(dialog, QStringLiteral("txtMeasure"), QStringLiteral("dash"));
        click(dialog, QStringLiteral("cmdAction"));
    });
    click(w, QStringLiteral("cmdUptPortion"));
    // Compared as numbers after parsing; a failed parse gives -1, which no case expects.
    QCOMPARE(Numbers::parse(shown).value_or(-1), grams);
    // The new description is in the work table and shown in the grid.
    QCOMPARE(gridText(w, 1, 1), QStringLiteral("dash"));
    click(w, QStringLiteral("cmdUpdate"));
    // After Save, WEIGHT's Seq 2 still holds the exact grams.
    QCOMPARE(Db::scalar(QStringLiteral("SELECT Gm_Wgt FROM WEIGHT WHERE NDB_No = ? AND Seq = 2"), {food}).toDouble(),
             grams);
}

void TestFoodDictionary::failedBufferFillKeepsStoredPortions()
{
    FoodTestData::addFood(0, kFirst, QStringLiteral("2600"), {}, {{1, QStringLiteral("cup"), 200}});
    // b has two stored portions; a is the food the window opens on.
    const qint32 b = FoodTestData::addFood(0, kSecond, QStringLiteral("2600"), {},
                                           {{1, QStringLiteral("slice"), 30}, {1, QStringLiteral("loaf"), 400}});
    auto* w = openDictionary();
    // The trigger refuses WGTTEMP inserts for b only, so opening on a works while moving to b
    // fails to fill the work table.
    Db::run(QStringLiteral("CREATE TRIGGER refuse_fill BEFORE INSERT ON WGTTEMP WHEN NEW.NDB_No = %1 BEGIN "
                           "SELECT RAISE(ABORT, 'cannot read'); END")
                .arg(b));
    click(w, QStringLiteral("Next"));
    const QStringList reports = fixture.takeErrorReports();
    // The failed fill is reported once, from PrepareTempTable.
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports[0].contains(QStringLiteral("procedure PrepareTempTable of Form frmFoodDictionary")),
             qPrintable(reports[0]));
    // The move itself still happens: the window is on b.
    QCOMPARE(w->TheNDB_No, b);

    type(w, QStringLiteral("txtShrt_Desc"), QStringLiteral("000 TEST FOOD B RENAMED"));
    QVERIFY(w->changed());
    // Saving the renamed food writes its description.
    click(w, QStringLiteral("cmdUpdate"));
    QCOMPARE(FoodTestData::foodValue(b, QStringLiteral("Shrt_Desc")).toString(),
             QStringLiteral("000 TEST FOOD B RENAMED"));
    QCOMPARE(FoodTestData::storedPortions(b).size(), 2);  // an empty copy never replaces them
    fixture.takeErrorReports();                           // the refreshing move fails to read them again

    QString text;
    answerMessage(true, &text);
    // With the portions unread, a new portion is answered with a message instead of the dialog.
    click(w, QStringLiteral("cmdNewPortion"));
    QVERIFY(text.startsWith(QStringLiteral("The portions of this food could not be read")));
}

// One measure of a portion may hold more than one journal entry takes: "2 gallons" (7000 g) of an oil
// of 884 kcal per 100 g is 61,880 kcal. The portion is stored; the meal entry dialog refuses a whole
// measure and takes half of one.
void TestFoodDictionary::portionLargerThanAnEntryServesSmallerEntries()
{
    // Group 0400, with 884 kcal per 100 g.
    const qint32 food = FoodTestData::addFood(0, kFirst, QStringLiteral("0400"), {{QStringLiteral("Energ_Kcal"), 884}});
    auto* w = openDictionary();
    QCOMPARE(w->TheNDB_No, food);
    // A measure of 7000 g: 884 × 7000 / 100 = 61880 kcal.
    answerPortionDialog(QStringLiteral("1"), QStringLiteral("2 gallons"), QStringLiteral("7000"));
    click(w, QStringLiteral("cmdNewPortion"));
    QVERIFY(w->changed());
    click(w, QStringLiteral("cmdUpdate"));
    // The portion is stored as typed.
    QCOMPARE(FoodTestData::storedPortions(food), QStringList{QStringLiteral("1:1:2 gallons:7000")});

    QStringList said;
    QString half;
    answerNext([&](QDialog* dialog) {
        auto* entry = qobject_cast<frmAddUptDelToMJ*>(dialog);
        activate(entry);
        // The measure's place in the entry dialog's list.
        const int gallons = entry->cmbMeasure->findText(QStringLiteral("2 gallons"));
        // A whole measure is more than an entry holds: the choice is undone.
        answerMessageInto(said);
        // Choosing the 2-gallon measure with the amount the dialog starts with brings the "too
        // large" message, and the choice is undone.
        entry->cmbMeasure->setCurrentIndex(gallons);
        QVERIFY(entry->cmbMeasure->currentIndex() != gallons);
        // Half a measure is an entry like any other.
        type(entry, QStringLiteral("txtAmount"), QStringLiteral("0.5"));
        // Tab leaves the amount box, so the half is taken before the measure is chosen again.
        QTest::keyClick(entry->txtAmount, Qt::Key_Tab);
        entry->cmbMeasure->setCurrentIndex(gallons);
        // With half a measure the choice stays.
        QCOMPARE(entry->cmbMeasure->currentIndex(), gallons);
        // lblAmount(0) shows 61880 × 0.5 = 30940.00.
        half = find<QLabel>(entry, QStringLiteral("lblAmount(0)"))->text();
        // reject closes the dialog without making the entry.
        entry->reject();
    });
    // The request names only the food; frmAddUptDelToMJ::Open runs the entry dialog for it on the
    // given day.
    EntryRequest<FoodLine> request;
    request.line.food = food;
    frmAddUptDelToMJ::Open(request, QDate(2026, 6, 1));
    // Exactly one message was shown: the refusal of the whole measure.
    QCOMPARE(said, QStringList{QStringLiteral("Entry is too large.")});
    QCOMPARE(half, QStringLiteral("30940.00"));
}

// QTEST_MAIN creates the application and runs each private slot of TestFoodDictionary as a test.
QTEST_MAIN(TestFoodDictionary)
#include "tst_fooddictionary.moc"
