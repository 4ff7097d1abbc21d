// All 42 nutrients of a food (frmFDAllNutrients) and the nutrient information window
// (frmNutrientInfo) in its three modes: values per portion, what Save writes, the amount sentence
// by sex and age band, the calorie-based amounts, the layout, and the portion example.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QtTest>
#include <cmath>

#include "FoodTestData.h"
#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "diets/frmNutrientsHK.h"
#include "foods/frmFDAllNutrients.h"
#include "foods/frmFoodDictionary.h"
#include "foods/frmNutrientInfo.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/RandomSource.h"
#include "platform/ValidatedField.h"
#include "platform/WindowRegistry.h"

using namespace TestSupport;
using FoodTestData::Portion;

namespace {
// Each slot is an index into the window's txtAmount, lblName and lblUnits arrays, and slotName()
// turns it into the "txtAmount(n)" object name that type() looks up; 9 is the energy box, 25
// protein and 41 zinc.
constexpr int kEnergySlot = 9;
constexpr int kProteinSlot = 25;
constexpr int kZincSlot = 41;
// Order matters: when a sentence row's amount is 0, column i gets i + 1, so RDAM1418 = 1, RDAM5170
// = 4, RDAF1418 = 6, RDAF5170 = 9 and RDAF71 = 10, which are the figures the expected sentences
// quote.
const QStringList kAmountColumns = {QStringLiteral("RDAM1418"), QStringLiteral("RDAM1930"), QStringLiteral("RDAM3150"),
                                    QStringLiteral("RDAM5170"), QStringLiteral("RDAM71"),   QStringLiteral("RDAF1418"),
                                    QStringLiteral("RDAF1930"), QStringLiteral("RDAF3150"), QStringLiteral("RDAF5170"),
                                    QStringLiteral("RDAF71")};

// Shows the food dictionary through the registry and activates it, so later clicks and key presses
// reach a window that has focus.
frmFoodDictionary* openDictionary()
{
    auto* window = WindowRegistry::show<frmFoodDictionary>();
    TestSupport::activate(window);
    return window;
}

// Opens the all-nutrients window from the dictionary and runs `act` on it (then closes it).
void withAllNutrients(frmFoodDictionary* w, const std::function<void(frmFDAllNutrients*)>& act)
{
    // The handler is registered before cmdMoreNut is clicked, because the click only returns once
    // the modal window closes. qFatal stops the whole run, so act never gets a null window. If act
    // leaves the window open, cmdCancel closes it so the modal loop can end.
    answerNext([act](QDialog* dialog) {
        auto* window = qobject_cast<frmFDAllNutrients*>(dialog);
        if (!window) qFatal("expected the all-nutrients window, got %s", qPrintable(dialog->objectName()));
        window->activateWindow();
        // A QVERIFY failing here only returns from this lambda, so the window is neither acted on
        // nor closed by it.
        QVERIFY(QTest::qWaitForWindowActive(window));
        act(window);
        if (window->isVisible()) click(window, QStringLiteral("cmdCancel"));
    });
    click(w, QStringLiteral("cmdMoreNut"));
}

QString slotName(int slot) { return QStringLiteral("txtAmount(%1)").arg(slot); }

NutrientInfoRequest requestFor(const QString& code)
{
    // Only the first matching row is read. Every column is copied into request.row under its field
    // name, so a test can overwrite single columns, such as amounts or FurtherNotes, before
    // showing the window.
    QSqlQuery query = Db::run(QStringLiteral("SELECT * FROM NUTRIENTS WHERE Nut_Name = ?"), {code});
    query.next();
    NutrientInfoRequest request;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) request.row.insert(record.fieldName(i), query.value(i));
    request.displayName = request.row.value(QStringLiteral("User_Name")).toString();
    request.code = code;
    request.infoText = request.row.value(QStringLiteral("Nutrient_Desc")).toString();
    request.unit = request.row.value(QStringLiteral("Units")).toString();
    return request;
}

// Shows the information window for `request` under `tag`, runs `check` on it, then closes it.
void showInfo(const QString& tag, const NutrientInfoRequest& request,
              const std::function<void(frmNutrientInfo*)>& check)
{
    // As in withAllNutrients, the answer must be queued before Show, since Show blocks until cmdOK
    // closes the modal information window.
    answerNext([check](QDialog* dialog) {
        auto* window = qobject_cast<frmNutrientInfo*>(dialog);
        if (!window) qFatal("expected the nutrient information window, got %s", qPrintable(dialog->objectName()));
        check(window);
        click(window, QStringLiteral("cmdOK"));
    });
    frmNutrientInfo::Show(tag, request);
}

// The next modal thing is the information window's own message: OK only, its Cancel reading "&OK".
void answerInfoMessage(QString* text)
{
    // Called from inside a showInfo check, before the click that raises the message, because the
    // message is modal on top of the already modal information window.
    answerNext([text](QDialog* dialog) {
        *text = find<QLabel>(dialog, QStringLiteral("lblText"))->text();
        QCOMPARE(find<QPushButton>(dialog, QStringLiteral("cmdCancel"))->text(), QStringLiteral("&OK"));
        QVERIFY(!find<QPushButton>(dialog, QStringLiteral("cmdCancel"))->isVisible());
        click(dialog, QStringLiteral("cmdOK"));
    });
}
}  // namespace

class TestFoodNutrients : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    // Every test starts from the shipped database with a fixed clock, so ages worked out from
    // birthdates come out the same on each run. It also selects the sample diet and empties the
    // random script, so nothing queued by an earlier test is used.
    void init()
    {
        fixture.initShipped();
        Clock::setFixed(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
        TestSupport::useSampleDiet();
        Random::clearScript();
    }
    void cleanup() { fixture.cleanup(); }

    // all nutrients
    void showsAllValuesForThePortion();
    void savesOnlyWhatWasTyped_data();
    void savesOnlyWhatWasTyped();
    void refusesBadEntries_data();
    void refusesBadEntries();
    void infoFollowsTheFocusedBox();

    // nutrient information
    void sentenceBySexAndBand_data();
    void sentenceBySexAndBand();
    void calorieBasedAmounts_data();
    void calorieBasedAmounts();
    void presetsFromTheDiet_data();
    void presetsFromTheDiet();
    void layoutFollowsTheTexts();
    void advancedFilterLooksTheNutrientUp();
    void trackedNutrientsWindowOpensTheInformation();
    void showMe_data();
    void showMe();
};

// ---------------------------------------------------------------------------------------------

void TestFoodNutrients::showsAllValuesForThePortion()
{
    // Energy 10 and protein 0.123 per 100 g, with one portion called "half" weighing 50 g; no
    // other nutrient is given a value.
    FoodTestData::addFood(0, QStringLiteral("000 TEST FOOD"), QStringLiteral("2600"),
                          {{QStringLiteral("Energ_Kcal"), 10}, {QStringLiteral("Protein"), 0.123}},
                          {{1, QStringLiteral("half"), 50}});
    auto* w = openDictionary();
    // Selecting the 50 g portion makes the all-nutrients window scale by 50/100: energy 10 becomes
    // 5.00 and protein 0.123 becomes 0.0615, shown with two decimals as 0.06.
    clickGridRow(w->dgrWeights, 0);
    withAllNutrients(w, [](frmFDAllNutrients* all) {
        QCOMPARE(all->windowTitle(), QStringLiteral("000 TEST FOOD all nutrients: Sample Diet"));
        QCOMPARE(all->lblPortion->text(), QStringLiteral("All nutrients per 50 grams"));
        QCOMPARE(all->txtAmount[kEnergySlot]->text(), QStringLiteral("5.00"));
        QCOMPARE(all->txtAmount[kProteinSlot]->text(), QStringLiteral("0.06"));
        QCOMPARE(all->txtAmount[kZincSlot]->text(), QString());              // no value recorded
        QCOMPARE(all->lblName[19]->text(), QStringLiteral("Lutein + zea"));  // 12 characters of the name
        QCOMPARE(all->lblUnits[14]->text(), QStringLiteral("mcg_DFE"));
        // Just filling the boxes on load leaves the close button reading "&Cancel" instead of
        // "&Exit".
        QCOMPARE(all->cmdCancel->text(), QStringLiteral("&Cancel"));  // filling the boxes counts as a change
    });
}

void TestFoodNutrients::savesOnlyWhatWasTyped_data()
{
    QTest::addColumn<bool>("shipped");
    QTest::addColumn<int>("portion");    // grid row, -1 for 100 grams
    // Setting a nutrient name here replaces G().gNutrient[9], which makes that nutrient tracked
    // for the diet.
    QTest::addColumn<QString>("ninth");  // the diet's ninth tracked nutrient, or empty to keep its own
    QTest::addColumn<int>("slot");       // the box typed in
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");  // its nutrient per 100 g afterwards
    // In these rows protein, the first tracked nutrient, appears in the dictionary's box 0, and
    // zinc, once made the ninth, in box 8.
    QTest::addColumn<int>("shownBox");   // the dictionary's box of that nutrient, -1 when it has none
    QTest::addColumn<QString>("shown");  // what that box shows afterwards
    // Protein is the sample diet's first tracked nutrient. The energy and the tracked nutrients keep
    // four decimals of what was typed, the others two.
    QTest::newRow("50 g portion") << false << 0 << "" << kProteinSlot << "6" << 12.0 << 0 << "6.00";
    // The expected figure follows from 28.35 g, not 28.3495: 14.74 x 100 / 28.35 = 51.99295, kept
    // to four decimals as 51.9929 because protein is tracked.
    QTest::newRow("28.35 g portion, tracked") << false << 1 << "" << kProteinSlot << "14.74" << 51.9929 << 0 << "14.74";
    // Zinc made tracked keeps four decimals: 1 x 100 / 28.35 = 3.52734 becomes 3.5273, and the
    // dictionary's box 8 shows the typed 1.00.
    QTest::newRow("28.35 g portion, Zinc tracked") << false << 1 << "Zinc" << kZincSlot << "1" << 3.5273 << 8 << "1.00";
    // Zinc that is not tracked keeps two decimals, giving 3.53, and no dictionary box shows it.
    QTest::newRow("28.35 g portion, not tracked") << false << 1 << "" << kZincSlot << "1" << 3.53 << -1 << "";
    // Food 1 comes with the shipped data. No grid row is clicked, so the window works per 100 g
    // and 0 is stored as it is.
    QTest::newRow("shipped food, 100 g") << true << -1 << "" << kProteinSlot << "0" << 0.0 << 0 << "0.00";
}

void TestFoodNutrients::savesOnlyWhatWasTyped()
{
    QFETCH(bool, shipped);
    QFETCH(int, portion);
    QFETCH(QString, ninth);
    QFETCH(int, slot);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(int, shownBox);
    QFETCH(QString, shown);
    if (!ninth.isEmpty()) G().gNutrient[9] = ninth;
    const qint32 food =
        shipped ? 1
                : FoodTestData::addFood(0, QStringLiteral("000 TEST FOOD"), QStringLiteral("2600"),
                                        {{QStringLiteral("Energ_Kcal"), 52}, {QStringLiteral("Calcium"), 0.123}},
                                        {{1, QStringLiteral("half"), 50}, {1, QStringLiteral("oz"), 28.3495}});
    // Values read before the window opens, to prove afterwards that boxes which were only tabbed
    // through were not written back.
    const QVariant energy = FoodTestData::foodValue(food, QStringLiteral("Energ_Kcal"));
    const QVariant calcium = FoodTestData::foodValue(food, QStringLiteral("Calcium"));
    const QVariant protein = FoodTestData::foodValue(food, QStringLiteral("Protein"));
    const QString column = slot == kZincSlot ? QStringLiteral("Zinc") : QStringLiteral("Protein");
    auto* w = openDictionary();
    if (shipped) QVERIFY(w->MoveToFood(food));
    if (portion >= 0) clickGridRow(w->dgrWeights, portion);
    withAllNutrients(w, [&](frmFDAllNutrients* all) {
        // Tab through boxes that are left as shown, then type one value.
        for (int passed : {kEnergySlot, 4, slot == kZincSlot ? kProteinSlot : kZincSlot}) {
            all->txtAmount[passed]->setFocus();
            QTest::keyClick(all->txtAmount[passed], Qt::Key_Tab);
        }
        type(all, slotName(slot), typed);
        click(all, QStringLiteral("cmdUpdate"));
        // Saving turns the close button into "&Exit"; typing again turns it back to "&Cancel".
        // withAllNutrients then closes with Cancel, and the checks on the stored value below show
        // that this last "1" is thrown away.
        QCOMPARE(all->cmdCancel->text(), QStringLiteral("&Exit"));
        type(all, slotName(slot), QStringLiteral("1"));
        QCOMPARE(all->cmdCancel->text(), QStringLiteral("&Cancel"));
    });
    QCOMPARE(FoodTestData::foodValue(food, column).toDouble(), stored);
    QCOMPARE(FoodTestData::foodValue(food, QStringLiteral("Energ_Kcal")), energy);
    QCOMPARE(FoodTestData::foodValue(food, QStringLiteral("Calcium")), calcium);
    if (slot == kZincSlot) QCOMPARE(FoodTestData::foodValue(food, QStringLiteral("Protein")), protein);
    // A food added by this test has no zinc, and zinc stays null unless its own box was typed in.
    if (!shipped && slot != kZincSlot) QVERIFY(FoodTestData::foodValue(food, QStringLiteral("Zinc")).isNull());
    if (shownBox >= 0) QCOMPARE(w->txtNutrient[shownBox]->text(), shown);  // the dictionary's copy follows
    // Saving through the all-nutrients window must not leave the dictionary itself marked as
    // changed.
    QVERIFY(!w->changed());
}

void TestFoodNutrients::refusesBadEntries_data()
{
    QTest::addColumn<double>("grams");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // Each row types into the energy box and presses Update. All rows expect the same outcome: the
    // message text, focus back in the box, and the stored energy left at 52.
    QTest::newRow("letters") << 50.0 << "abc"
                             << "Entry must be numeric.";
    QTest::newRow("emptied") << 50.0 << ""
                             << "Entry must be numeric.";
    QTest::newRow("negative") << 50.0 << "-1"
                              << "Entry must be positive.";
    // A portion weighing 0 grams is refused even though 5 is a valid entry, since a per-portion
    // value cannot be turned into a per-100 g value.
    QTest::newRow("portion of 0 grams") << 0.0 << "5"
                                        << "The selected portion weighs 0 grams, so no amount can be entered for "
                                           "it. Please select another portion.";
}

void TestFoodNutrients::refusesBadEntries()
{
    QFETCH(double, grams);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const qint32 food = FoodTestData::addFood(0, QStringLiteral("000 TEST FOOD"), QStringLiteral("2600"),
                                              {{QStringLiteral("Energ_Kcal"), 52}}, {{1, QStringLiteral("p"), grams}});
    auto* w = openDictionary();
    clickGridRow(w->dgrWeights, 0);
    withAllNutrients(w, [&](frmFDAllNutrients* all) {
        type(all, slotName(kEnergySlot), typed);
        QString text;
        // Queued before the click, as the refusal is a modal message that has to be answered for
        // cmdUpdate's click to return.
        answerMessage(true, &text);
        click(all, QStringLiteral("cmdUpdate"));
        QCOMPARE(text, message);
        QVERIFY(all->txtAmount[kEnergySlot]->hasFocus());
        // Cancel must close at once, even when the box still holds text that was just refused.
        click(all, QStringLiteral("cmdCancel"));  // closes whatever the box holds, without a message
        QVERIFY(!all->isVisible());
    });
    QCOMPARE(FoodTestData::foodValue(food, QStringLiteral("Energ_Kcal")).toDouble(), 52.0);
}

void TestFoodNutrients::infoFollowsTheFocusedBox()
{
    auto* w = openDictionary();
    QString caption;
    QString sentence;
    withAllNutrients(w, [&](frmFDAllNutrients* all) {
        // No portion is selected here. Putting focus on the energy box alone changes the caption
        // of the info button and InfoNutrient, with no click needed.
        all->txtAmount[kEnergySlot]->setFocus();
        QCOMPARE(all->cmdInfo->text(), QStringLiteral("&Info on\rEnerg_Kcal"));
        QCOMPARE(all->InfoNutrient, QStringLiteral("Calories"));
        answerNext([&](QDialog* dialog) {
            // The tag is read while the information window is open, as it belongs to that showing.
            QCOMPARE(frmNutrientInfo::CallerTag, QStringLiteral("FDAllNutrients"));
            caption = dialog->windowTitle();
            sentence = find<QLabel>(dialog, QStringLiteral("lblAmount"))->text();
            click(dialog, QStringLiteral("cmdOK"));
        });
        click(all, QStringLiteral("cmdInfo"));
    });
    QCOMPARE(caption, QStringLiteral("Calories information: Sample Diet"));
    // The 1872 kcal comes from the calorie estimate for the sample diet's woman of 31 to 50,
    // worked out in calorieBasedAmounts_data.
    QCOMPARE(sentence, QStringLiteral(" For a female in the age range of 31 to 50, a moderate intake of calories is "
                                      "approximately of 1872 kcal per day"));
}

// ---------------------------------------------------------------------------------------------

void TestFoodNutrients::sentenceBySexAndBand_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("code");
    // Besides 0, -1, -2 and -3 go unchanged into every amount column. They select the
    // partial-source sentence, the non-essential sentence, and an empty sentence even under the
    // letter R.
    QTest::addColumn<double>("amount");  // every column; 0 marks the pattern 1..10 (RDAM1418 .. RDAF71)
    // The FurtherNotes letter picks the wording: R for the recommended allowance, M for a moderate
    // intake, L for a maximum limit without "per day". N, in the rows where the amounts are
    // positive, gives an empty sentence.
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("sentence");
    const QString iron = QStringLiteral("Iron");
    // With the 1..10 pattern a male aged 51 to 70 reads column RDAM5170, which holds 4.
    QTest::newRow("man 51-70") << "FDAllNutrients" << iron << 0.0 << "R"
                               << "Male"
                               << "51 to 70"
                               << " For a male in the age range of 51 to 70, the recommended dietary allowance of iron "
                                  "is 4 mg per day";
    QTest::newRow("woman 51-70") << "FDAllNutrients" << iron << 0.0 << "R"
                                 << "Female"
                                 << "51 to 70"
                                 << " For a female in the age range of 51 to 70, the recommended dietary allowance of "
                                    "iron is 9 mg per day";
    // This row goes through the database branch below, where the window finds the row on its own.
    // A female of 71 and up reads RDAF71, which holds 10.
    QTest::newRow("woman 71+, moderate") << "AdvancedFind" << iron << 0.0 << "M"
                                         << "Female"
                                         << "71 and up"
                                         << " For a female in the age range of 71 and up, a moderate intake of iron is "
                                            "approximately of 10 mg per day";
    QTest::newRow("tracked window, limit") << "NutrientsHK" << iron << 0.0 << "L"
                                           << "Male"
                                           << "14 to 18"
                                           << " For a male in the age range of 14 to 18, the maximum limit of iron is "
                                              "1 mg";
    QTest::newRow("other letter") << "FDAllNutrients" << iron << 0.0 << "N"
                                  << "Male"
                                  << "19 to 30"
                                  << "";
    // With the amount at -1 the sentence names the nutrient that the code points to, and it uses
    // the display name "iron" taken from the real Iron row.
    QTest::newRow("partial, Fol")
        << "FDAllNutrients"
        << "Folic_acid" << -1.0 << "N"
        << "Male"
        << "19 to 30"
        << " The nutrient iron is a partial source of the nutrient Folate_Tot. See Folate_Tot";
    QTest::newRow("partial, fol") << "NutrientsHK"
                                  << "xfolate" << -1.0 << "N"
                                  << "Male"
                                  << "19 to 30"
                                  << " The nutrient iron is a partial source of the nutrient Vit_A_RAE. See Vit_A_RAE";
    QTest::newRow("non-essential") << "FDAllNutrients" << iron << -2.0 << "N"
                                   << "Female"
                                   << "31 to 50"
                                   << " The nutrient iron is a non-essential nutrient and has no set allowance range. ";
    QTest::newRow("none") << "FDAllNutrients" << iron << -3.0 << "R"
                          << "Female"
                          << "31 to 50"
                          << "";
}

// Apart from the advanced filter, the window works on the row held in the request, so only
// request.row is changed and the database row is left as shipped.
void TestFoodNutrients::sentenceBySexAndBand()
{
    QFETCH(QString, tag);
    QFETCH(QString, code);
    QFETCH(double, amount);
    QFETCH(QString, notes);
    QFETCH(QString, sex);
    QFETCH(QString, band);
    QFETCH(QString, sentence);
    NutrientInfoRequest request = requestFor(QStringLiteral("Iron"));
    // The advanced filter's window ignores the row it is given and reads NUTRIENTS by name. So the
    // 1..10 pattern and the notes are written to the database. The row's amount column is not used
    // in this branch.
    if (tag != QLatin1String("AdvancedFind")) {
        request.row.insert(QStringLiteral("Nut_Name"), code);
        for (int i = 0; i < kAmountColumns.size(); ++i)
            request.row.insert(kAmountColumns[i], amount == 0 ? double(i + 1) : amount);
        request.row.insert(QStringLiteral("FurtherNotes"), notes);
    } else {
        // The advanced filter's window finds the row itself, by the name.
        for (int i = 0; i < kAmountColumns.size(); ++i)
            Db::run(QStringLiteral("UPDATE NUTRIENTS SET %1 = ?, FurtherNotes = ? WHERE Nut_Name = 'Iron'")
                        .arg(kAmountColumns[i]),
                    {double(i + 1), notes});
        // The request holds just the name and unit, with an empty row, so everything shown has to
        // come from the database.
        request = NutrientInfoRequest{QStringLiteral("Iron"), QString(), QString(), QStringLiteral("mg"), {}};
    }
    QString shown;
    showInfo(tag, request, [&](frmNutrientInfo* info) {
        // The sentence is read after both combo boxes are set, as each change rewrites lblAmount.
        info->cmbGender->setCurrentText(sex);
        info->cmbAge->setCurrentText(band);
        shown = info->lblAmount->text();
    });
    QCOMPARE(shown, sentence);
}

void TestFoodNutrients::calorieBasedAmounts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("band");
    // Compared as float through QCOMPARE, which for floats allows a small relative difference,
    // against TheRDA as the window works it out.
    QTest::addColumn<float>("amount");
    // Sample diet: 1.68 m, 72 kg. A woman of 50: (655 + 9.6 x 72 + 1.8 x 168 - 4.7 x 50 = 1413) x 1.325
    // = 1872.2; a man of 30: 1688 x 1.325 = 2236.6.
    QTest::newRow("calories") << "Energ_Kcal"
                              << "Female"
                              << "31 to 50" << 1872.0f;
    QTest::newRow("carbohydrate") << "Carbohydrt"
                                  << "Female"
                                  << "31 to 50" << 281.0f;
    QTest::newRow("saturated fat, column -2") << "FA_Sat"
                                              << "Female"
                                              << "31 to 50" << 21.0f;
    QTest::newRow("total fat, column 0") << "Total_Fat"
                                         << "Female"
                                         << "31 to 50" << 62.0f;
    QTest::newRow("sugars") << "Sugar_Tot"
                            << "Female"
                            << "31 to 50" << 37.0f;
    QTest::newRow("calories, man of 30") << "Energ_Kcal"
                                         << "Male"
                                         << "19 to 30" << 2237.0f;
    QTest::newRow("carbohydrate, man of 30") << "Carbohydrt"
                                             << "Male"
                                             << "19 to 30" << 335.0f;
}

void TestFoodNutrients::calorieBasedAmounts()
{
    QFETCH(QString, code);
    QFETCH(QString, sex);
    QFETCH(QString, band);
    QFETCH(float, amount);
    float shown = 0;
    // The window is opened from the tracked-nutrients tag, and the check reads TheRDA, the amount
    // after the calculation, not the sentence.
    showInfo(QStringLiteral("NutrientsHK"), requestFor(code), [&](frmNutrientInfo* info) {
        info->cmbGender->setCurrentText(sex);
        info->cmbAge->setCurrentText(band);
        shown = info->TheRDA;
    });
    QCOMPARE(shown, amount);
}

void TestFoodNutrients::presetsFromTheDiet_data()
{
    // 365-day years plus one extra day, so whole years come out exactly as the age. For example,
    // age 18 means a birthdate 18 x 365 + 1 days before today.
    QTest::addColumn<int>("age");  // whole years of 365 days; -1: born tomorrow
    QTest::addColumn<QString>("gender");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("sex");
    // An age of 10 is below every band and still selects the lowest band, "14 to 18".
    QTest::newRow("10") << 10 << "M"
                        << "14 to 18"
                        << "Male";
    QTest::newRow("18") << 18 << "F"
                        << "14 to 18"
                        << "Female";
    QTest::newRow("19") << 19 << "F"
                        << "19 to 30"
                        << "Female";
    QTest::newRow("30") << 30 << "M"
                        << "19 to 30"
                        << "Male";
    QTest::newRow("31") << 31 << "M"
                        << "31 to 50"
                        << "Male";
    QTest::newRow("50") << 50 << "F"
                        << "31 to 50"
                        << "Female";
    QTest::newRow("51") << 51 << "F"
                        << "51 to 70"
                        << "Female";
    // Only "M" gives Male in these rows; an empty gender and "X" both give Female.
    QTest::newRow("70") << 70 << ""
                        << "51 to 70"
                        << "Female";
    QTest::newRow("71") << 71 << "X"
                        << "71 and up"
                        << "Female";
    // A birthdate in the future falls back to the lowest band, the same as a child.
    QTest::newRow("future birth") << -1 << "M"
                                  << "14 to 18"
                                  << "Male";
}

void TestFoodNutrients::presetsFromTheDiet()
{
    QFETCH(int, age);
    QFETCH(QString, gender);
    QFETCH(QString, band);
    QFETCH(QString, sex);
    const QDate today = Clock::today();
    // The birthdate is worked out from the fixed clock set in init, so each row's age is exact.
    G().gBirthdate = age < 0 ? today.addDays(1) : today.addDays(-(age * 365 + 1));
    G().gGender = gender;
    QString shownBand;
    QString shownSex;
    showInfo(QStringLiteral("FDAllNutrients"), requestFor(QStringLiteral("Protein")), [&](frmNutrientInfo* info) {
        shownBand = info->cmbAge->currentText();
        shownSex = info->cmbGender->currentText();
    });
    QCOMPARE(shownBand, band);
    QCOMPARE(shownSex, sex);
}

void TestFoodNutrients::layoutFollowsTheTexts()
{
    NutrientInfoRequest request = requestFor(QStringLiteral("Protein"));
    // The description is split at "@": 61 f's for the function, 62 s's for the source, and
    // whatever follows the second "@" is dropped.
    request.infoText =
        QString(61, QLatin1Char('f')) + QLatin1Char('@') + QString(62, QLatin1Char('s')) + QStringLiteral("@ignored");
    showInfo(QStringLiteral("NutrientsHK"), request, [](frmNutrientInfo* info) {
        QCOMPARE(info->windowTitle(), QStringLiteral("Protein"));  // the tracked-nutrients window: the name alone
        QCOMPARE(info->lblFunction->text(), QString(61, QLatin1Char('f')));
        QCOMPARE(info->lblSource->text(), QString(62, QLatin1Char('s')));
        // One character's difference changes the label height: 61 characters take one 20-pixel
        // line, while 62 need 40 pixels.
        QCOMPARE(info->lblFunction->height(), 20);
        QCOMPARE(info->lblSource->height(), 40);
        QCOMPARE(info->freFunction->height(), 45);
        // Each frame is placed under the one above it, using the heights given here, so a longer
        // function or source text pushes everything below it down.
        QCOMPARE(info->freSource->y(), info->freFunction->y() + 45 + 20);
        QCOMPARE(info->cmbAge->y(), info->freSource->y() + 65 + 10);
        QCOMPARE(info->freAmount->y(), info->cmbGender->y() + info->cmbGender->height() + 10);
        // The window's own height follows from where cmdOK ends, plus 35 and 20.
        QCOMPARE(info->height(), info->cmdOK->y() + info->cmdOK->height() + 35 + 20);
    });

    // A text without its two "@" cannot be split: the load reports it and stops.
    request.infoText = QStringLiteral("only one @ here");
    // With a single "@" the text cannot be split. The load reports it and stops before the caption
    // is set, so the title stays empty.
    showInfo(QStringLiteral("FDAllNutrients"), request,
             [](frmNutrientInfo* info) { QCOMPARE(info->windowTitle(), QString()); });
    // takeErrorReports hands over the reports collected so far, so each check counts only the
    // errors raised since the previous call.
    const QStringList reports = fixture.takeErrorReports();
    QCOMPARE(reports.size(), 1);
    QVERIFY(reports[0].contains(QStringLiteral("procedure Form_Load of Form frmNutrientInfo")));
}

void TestFoodNutrients::advancedFilterLooksTheNutrientUp()
{
    QString sentence;
    QString caption;
    QString function;
    showInfo(QStringLiteral("AdvancedFind"),
             {QStringLiteral("Vitamin C"), QString(), QString(), QStringLiteral("mg"), {}}, [&](frmNutrientInfo* info) {
                 caption = info->windowTitle();
                 function = info->lblFunction->text();
                 info->cmbGender->setCurrentText(QStringLiteral("Male"));
                 sentence = info->lblAmount->text();
             });
    QCOMPARE(caption, QStringLiteral("Vitamin C information: Sample Diet"));
    QVERIFY(!function.isEmpty());
    QCOMPARE(sentence, QStringLiteral(" For a male in the age range of 31 to 50, the recommended dietary allowance of "
                                      "vitamin c is 90 mg per day"));

    // A name that no nutrient has: the look-up and then the load report it.
    showInfo(QStringLiteral("AdvancedFind"), {QStringLiteral("Nothing"), QString(), QString(), QString(), {}},
             [](frmNutrientInfo*) {});
    // An unknown name gives two reports: one for the failed look-up and one for the load that
    // follows it.
    QCOMPARE(fixture.takeErrorReports().size(), 2);

    // Any other tag shows nothing.
    showInfo(QStringLiteral("Add"), requestFor(QStringLiteral("Zinc")), [](frmNutrientInfo* info) {
        QCOMPARE(info->lblFunction->text(), QString());
        QCOMPARE(info->windowTitle(), QString());
    });
}

void TestFoodNutrients::trackedNutrientsWindowOpensTheInformation()
{
    auto* tracked = WindowRegistry::instance<frmNutrientsHK>();
    tracked->show();
    QString caption;
    QString sentence;
    // Registered before the label is clicked, because clicking the tracked nutrient's label opens
    // the modal information window.
    answerNext([&](QDialog* dialog) {
        caption = dialog->windowTitle();
        sentence = find<QLabel>(dialog, QStringLiteral("lblAmount"))->text();
        click(dialog, QStringLiteral("cmdOK"));
    });
    // Label 25 is the protein line, and the window records Protein as OriginalNutrient before
    // opening the information window.
    QTest::mouseClick(find<QLabel>(tracked, QStringLiteral("lblNutrientInfo(25)")), Qt::LeftButton);
    QCOMPARE(frmNutrientInfo::CallerTag, QStringLiteral("NutrientsHK"));
    QCOMPARE(tracked->OriginalNutrient, QStringLiteral("Protein"));
    // Opened from the tracked-nutrients window, the caption is the name alone, and this sentence
    // ends without "per day".
    QCOMPARE(caption, QStringLiteral("Protein"));
    QCOMPARE(sentence,
             QStringLiteral(" For a female in the age range of 31 to 50, the recommended dietary allowance of "
                            "protein is 46 g"));
}

void TestFoodNutrients::showMe_data()
{
    // The list is read as triples, with one food added per triple: 50, 1, 200 is a food with 50 mg
    // per 100 g and a 1-cup portion of 200 g, so 100 mg per portion.
    QTest::addColumn<QList<double>>("foods");  // per food: theobromine per 100 g, portion amount, grams
    // The value the random source will return, used to pick among the portions that fit. 0 takes
    // the first one, 0.99 the last.
    QTest::addColumn<double>("random");
    QTest::addColumn<double>("amount");  // the daily amount (a woman of 31 to 50)
    QTest::addColumn<QString>("message");
    // One cup holds 50 x 200 / 100 = 100 mg, the full daily amount, so the message names the
    // portion with no count.
    QTest::newRow("one portion") << QList<double>{50, 1, 200} << 0.0 << 100.0
                                 << "100 mg is equivalent to cup of 000 show 1.";
    // Half a cup of 330 g holds 10 x 3.3 = 33 mg, so three of them, 99 mg, stand for about 100 mg.
    QTest::newRow("three half cups") << QList<double>{10, 0.5, 330} << 0.0 << 100.0
                                     << "100 mg is equivalent to 3 times 0.5 cup of 000 show 1.";
    // 105 mg and 95 mg both fit. With the pick at 0 the food with more theobromine is named, while
    // 0.99 picks the second food.
    QTest::newRow("largest first") << QList<double>{52.5, 1, 200, 47.5, 1, 200} << 0.0 << 100.0
                                   << "100 mg is equivalent to cup of 000 show 1.";
    QTest::newRow("random pick") << QList<double>{52.5, 1, 200, 47.5, 1, 200} << 0.99 << 100.0
                                 << "100 mg is equivalent to cup of 000 show 2.";
    // 45 x 2 = 90 mg is exactly 0.9 of the amount, and that is not enough to count as a fit.
    QTest::newRow("0.9 of the amount never fits")
        << QList<double>{45, 1, 200} << 0.0 << 100.0 << "No food portion holds about 100 mg of theobromine.";
    QTest::newRow("nothing has it") << QList<double>{} << 0.0 << 100.0
                                    << "No food portion holds about 100 mg of theobromine.";
    // A negative daily amount gives the no-RDA message instead of a search.
    QTest::newRow("no amount") << QList<double>{50, 1, 200} << 0.0 << -2.0
                               << "There is no RDA for this nutrient Theobromine.";
}

void TestFoodNutrients::showMe()
{
    QFETCH(QList<double>, foods);
    QFETCH(double, random);
    QFETCH(double, amount);
    QFETCH(QString, message);
    // The loop stops at the last complete triple, so an empty list adds no foods.
    for (int i = 0; i + 2 < foods.size(); i += 3)
        FoodTestData::addFood(0, QStringLiteral("000 SHOW %1").arg(i / 3 + 1), QStringLiteral("2600"),
                              {{QStringLiteral("Theobromine"), foods[i]}},
                              {{foods[i + 1], QStringLiteral("Cup"), foods[i + 2]}});
    // The pick among the portions that fit.
    Random::script({random});
    NutrientInfoRequest request = requestFor(QStringLiteral("Theobromine"));
    // Only the amount for a woman of 31 to 50 is replaced, since that is the band and sex the
    // sample diet selects when the window opens.
    request.row.insert(QStringLiteral("RDAF3150"), amount);
    request.row.insert(QStringLiteral("FurtherNotes"), QStringLiteral("M"));
    QString text;
    QElapsedTimer timer;
    showInfo(QStringLiteral("FDAllNutrients"), request, [&](frmNutrientInfo* info) {
        // The message's answer is queued first, then the timer starts, so the elapsed time counts
        // only the search that cmdShow runs and the message it raises.
        answerInfoMessage(&text);
        timer.start();
        click(info, QStringLiteral("cmdShow"));
    });
    QCOMPARE(text, message);
    // The search has to end within five seconds, even when no portion fits or no food contains the
    // nutrient.
    QVERIFY2(timer.elapsed() < 5000, "the search ends promptly");
}

QTEST_MAIN(TestFoodNutrients)
#include "tst_foodnutrients.moc"
