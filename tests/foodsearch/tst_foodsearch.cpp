// The food chooser, its hand-over to the window that asked for a food, the wildcard help and the
// advanced nutrient filter, driven through the real windows over the shipped foods.

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

#include "Readability.h"
#include "TestSupport.h"
#include "app/FoodHandOver.h"
#include "app/GlobalVariables.h"
#include "foods/frmFoodDictionary.h"
#include "foods/frmNutrientInfo.h"
#include "foodsearch/AdvancedFilter.h"
#include "foodsearch/FoodQuery.h"
#include "foodsearch/frmFindFoods.h"
#include "foodsearch/frmFindFoodsAdvanced.h"
#include "foodsearch/frmWildCardInfo.h"
#include "platform/Database.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"
#include "platform/WindowRegistry.h"

using namespace TestSupport;
using Strings = AdvancedFilter::FilterStrings;

namespace {
const QString kCalorieAll = QStringLiteral("(Energ_KCal >= 0 OR Energ_KCal Is Null)");

// Opens the chooser for a tag; the body acts on it and must close it.
void withChooser(const QString& tag, const std::function<void(frmFindFoods*)>& body)
{
    // The handler is queued before Find opens the chooser, because Find shows it modally and does
    // not return until it closes; a failed QVERIFY returns from this lambda only, so the body is
    // skipped and the chooser is left for the harness to deal with.
    answerNext([body](QDialog* dialog) {
        auto* chooser = qobject_cast<frmFindFoods*>(dialog);
        QVERIFY(chooser);
        body(chooser);
    });
    // Find takes the tag of the window asking for a food; the tests below read it back as
    // callerTag() and use it to choose the receiver the pick is handed to.
    frmFindFoods::Find(tag);
}

// Opens the chooser by the food dictionary's Find button; the body acts on it and must close it.
void withChooserFrom(frmFoodDictionary* dictionary, const std::function<void(frmFindFoods*)>& body)
{
    // Same pattern as withChooser, but the chooser is opened by a real click on the dictionary's
    // Find button, so the tag and the group choice come from the dictionary itself rather than
    // from the test.
    answerNext([body](QDialog* dialog) {
        auto* chooser = qobject_cast<frmFindFoods*>(dialog);
        QVERIFY(chooser);
        body(chooser);
    });
    click(dictionary, QStringLiteral("cmdFind"));
}

// Opens the advanced window from the chooser; the body acts on it and must close it.
void withAdvanced(frmFindFoods* chooser, const std::function<void(frmFindFoodsAdvanced*)>& body)
{
    // The advanced window is modal over the modal chooser, so these helpers nest: the chooser body
    // runs inside one handler and the advanced body inside another, and each must close its own
    // window before the outer body goes on.
    answerNext([body](QDialog* dialog) {
        auto* advanced = qobject_cast<frmFindFoodsAdvanced*>(dialog);
        QVERIFY(advanced);
        body(advanced);
    });
    click(chooser, QStringLiteral("cmdAdvanced"));
}

// Reads NDB_No from each row in the cursor's current order, so callers can compare order directly
// or sort first to compare only the set of foods found.
QList<qint32> codes(frmFindFoods* f)
{
    QList<qint32> out;
    for (int row = 0; row < f->rsFindFoods->count(); ++row)
        out << f->rsFindFoods->valueAt(row, QStringLiteral("NDB_No")).toInt();
    return out;
}

// Reads the text the grid's model shows, which may differ from the stored value; for example a
// never-counted food shows "0" in the frequency column.
QString cell(frmFindFoods* f, int row, int column)
{
    return f->dgrResults->model()->index(row, column).data().toString();
}

// The join with FD_GROUP leaves out foods whose group is missing or unknown, matching what the
// chooser lists; the where text is appended raw, so callers pass ready-made SQL conditions.
int foodCount(const QString& where = QStringLiteral("1 = 1"))
{
    return Db::scalar(QStringLiteral("SELECT count(*) FROM ABBREV JOIN FD_GROUP ON ABBREV.FdGrp_Cd = "
                                     "FD_GROUP.FdGrp_Cd WHERE ") +
                      where)
        .toInt();
}

// The foods a typed pattern must find, worked out without SQL: the name begins with the pattern,
// "%" any run, "_" any character, "#" a digit, letters of either case.
QList<qint32> expectedByPattern(const QString& typed)
{
    // The pattern is anchored only at the start, so a typed name works as a prefix; for example
    // "me_t" becomes "^me.t" and also matches "meat loaf", and "%raw" behaves like LIKE '%raw%'.
    QString re = QStringLiteral("^");
    for (const QChar c : typed) {
        // "%" becomes ".*", "_" becomes ".", "#" becomes "[0-9]" and everything else is escaped,
        // so "[" or "*" stay literal; for example "beef,ground,##% ln" becomes
        // "^beef,ground,[0-9][0-9].* ln".
        if (c == QLatin1Char('%'))
            re += QStringLiteral(".*");
        else if (c == QLatin1Char('_'))
            re += QLatin1Char('.');
        else if (c == QLatin1Char('#'))
            re += QStringLiteral("[0-9]");
        else
            re += QRegularExpression::escape(QString(c));
    }
    // Case is ignored so that "APPLE%RaW" and "apple%raw" give the same foods, and "." also
    // matches line breaks so "_" stands for any character at all.
    const QRegularExpression pattern(
        re, QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // The same join as foodCount, so foods without a known group are never expected.
    QSqlQuery query =
        Db::run(QStringLiteral("SELECT NDB_No, Shrt_Desc FROM ABBREV JOIN FD_GROUP ON "
                               "ABBREV.FdGrp_Cd = FD_GROUP.FdGrp_Cd"));
    QList<qint32> out;
    while (query.next())
        if (pattern.match(query.value(1).toString()).hasMatch()) out << query.value(0).toInt();
    // Sorted by code because the chooser lists by name; callers sort their found codes the same
    // way before comparing.
    std::sort(out.begin(), out.end());
    return out;
}

void sendMouse(QWidget* target, QEvent::Type type, const QPoint& pos)
{
    // The buttons held are none for a move and the left button for a press or double click; the
    // global position is mapped from the target so the receiving code sees a consistent point.
    QMouseEvent event(type, QPointF(pos), target->mapToGlobal(QPointF(pos)), Qt::LeftButton,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers the event at once to the target widget, so the test can check the tooltip
    // or the message right after this call returns.
    QCoreApplication::sendEvent(target, &event);
}

// A stand-in for the entry dialogs the chooser hands a food to.
class EntryDouble : public QDialog {
public:
    // The object name lets a handler recognise this dialog, and the two public fields let a test
    // read what the receiver handed over.
    EntryDouble() { setObjectName(QStringLiteral("EntryDouble")); }
    qint32 TheFoodCode = 0;
    QString TheFoodName;
};

// Filled in by the receiver registered in registerDouble and read by the test after Find has
// returned.
struct Delivery {
    // Counts deliveries, so a test can prove that exactly one pick, or none, reached the receiver.
    int calls = 0;
    qint32 code = 0;
    QString name;
    // The chooser's tag as the receiver saw it while it ran; empty when no chooser existed then.
    QString callerSeen;
    // Starts true, so a false value proves the receiver ran, and that it found the chooser hidden
    // or already gone.
    bool chooserOpen = true;
};

// Registers the double for a tag: it records what it got and shows itself modally, as a real entry
// dialog would.
void registerDouble(const QString& tag, QObject* owner, Delivery* delivery)
{
    // The receiver records the code and name first, then looks at the live chooser, and only then
    // shows the entry dialog, so the chooser's state is captured before anything else opens.
    FoodHandOver::registerReceiver(tag, owner, [delivery](qint32 code, const QString& name) {
        ++delivery->calls;
        delivery->code = code;
        delivery->name = name;
        frmFindFoods* chooser = WindowRegistry::existing<frmFindFoods>();
        delivery->callerSeen = chooser ? chooser->callerTag() : QString();
        delivery->chooserOpen = chooser && chooser->isVisible();
        // Shown modally through Modal::exec so that the test's next queued handler receives it;
        // WA_DeleteOnClose frees it as soon as the handler closes it.
        auto* dialog = new EntryDouble;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->TheFoodCode = code;
        dialog->TheFoodName = name;
        Modal::exec(dialog);
    });
}

// One row of the advanced window: row is the nutrient row from 0 to 9, logic is "AND" or "OR", op
// is the operator combo's index and value is the text typed into the row's value box.
struct Row {
    int row;
    QString logic;
    // Going by the restore cases below: 0 is "=", 1 "<", 2 "<=", 3 ">", 4 ">=", 5 N/A and 6 ALL.
    int op;
    QString value;
};
}  // namespace

// Needed so that QTest::addColumn and QFETCH can carry the filter strings and the row lists as
// data columns.
Q_DECLARE_METATYPE(Strings)
Q_DECLARE_METATYPE(QList<Row>)

class TestFoodSearch : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    // Each test starts from the shipped foods and the sample diet.
    void init()
    {
        fixture.initShipped();
        TestSupport::useSampleDiet();
        // SQLFilters is static and outlives any one chooser, as advancedFiltersTheRows shows with
        // a later opening; without this reset, filters from one test would leak into the next.
        frmFindFoods::SQLFilters = Strings{};
    }
    void cleanup()
    {
        // Every tag used in this file is unregistered, so a receiver left by a failed test cannot
        // catch a later test's pick.
        for (const char* tag : {"Add", "AddGen", "AddRecipes", "AddSetMeals", "frmFoodDictionary", "Other"})
            FoodHandOver::unregisterReceiver(QString::fromLatin1(tag));
        fixture.cleanup();
    }

    // search
    void loadsOnAllFoodsByName();
    void namePatterns_data();
    void namePatterns();
    void groupFilter();
    void foodsOutsideTheGroupsAreNeverListed();
    void searchesReadTheirRangeOfAnIndex_data();
    void searchesReadTheirRangeOfAnIndex();
    void dictionaryOffersItsOneGroup();
    void frequencyOrder();
    void columnsAndHeaders();
    void namesTakeTheGridsRoom_data();
    void namesTakeTheGridsRoom();
    void longNamesCutAtTheLineEnd();
    void userTextNeverReachesSql_data();
    void userTextNeverReachesSql();
    void headerSortThenChoose();
    void recordNumberJump_data();
    void recordNumberJump();
    void tooltips();

    // hand-over
    void handOverByTag_data();
    void handOverByTag();
    void picksCountTowardsFrequency();
    void nothingToChooseOrNobodyToTell();
    void exitChangesNothing();
    void mealJournalLayout();
    void registrationEndsWithItsOwner();
    void dictionaryMovesToTheChosenFood();

    // wildcard help
    void wildcardHelp();

    // advanced filter
    void advancedStrings_data();
    void advancedStrings();
    void advancedRefusals_data();
    void advancedRefusals();
    void backgroundClickChecksTheAmount();
    void advancedRestore_data();
    void advancedRestore();
    void advancedRestoreStopsAtABadValue();
    void advancedRestoreUsesTheLocale();
    void advancedFiltersTheRows_data();
    void advancedFiltersTheRows();
    void keptFilterListsTheStatementsRows_data();
    void keptFilterListsTheStatementsRows();
    void applyTicksEnableAdvancedAndSearchesOnce();
    void nutrientInfoKeepsTheChoosersTag();
};

// --- search ------------------------------------------------------------------------------------

void TestFoodSearch::loadsOnAllFoodsByName()
{
    withChooser(QStringLiteral("AddRecipes"), [](frmFindFoods* f) {
        // The diet's name is part of the caption; wildcardHelp changes it to check the same rule
        // for the help window.
        QCOMPARE(f->windowTitle(), QStringLiteral("Find food: Sample Diet"));
        QVERIFY(f->OptDesc->isChecked());
        QCOMPARE(f->cmbFoodGroups->currentText(), QStringLiteral("All Groups"));
        // 25 entries: "All Groups" plus the food groups; namesTakeTheGridsRoom skips index 0 for
        // that reason.
        QCOMPARE(f->cmbFoodGroups->count(), 25);
        QCOMPARE(f->rsFindFoods->count(), 7234);
        QCOMPARE(f->Adodc1->text(), QStringLiteral("Food Record: 1 out of 7234"));
        // The record number box stays disabled until chkRecordNo is ticked, as recordNumberJump
        // checks.
        QVERIFY(!f->txtRecordNo->isEnabled());
        QCOMPARE(f->txtRecordNo->text(), QStringLiteral("1"));
        // Only the name and the group show until calories or nutrients are asked for.
        for (int column = 0; column < FoodQuery::ColumnCount; ++column)
            QCOMPARE(f->dgrResults->isColumnHidden(column), column != 1 && column != 2);
        // The design's widths at least; the room left in the grid goes to the group and the names.
        QVERIFY(f->dgrResults->columnWidth(1) >= 280);
        // The two visible columns share the whole viewport, so no gap is left at the right and
        // nothing runs past it.
        QVERIFY(f->dgrResults->columnWidth(2) >= 127);
        QCOMPARE(f->dgrResults->columnWidth(1) + f->dgrResults->columnWidth(2), f->dgrResults->viewport()->width());
        click(f, QStringLiteral("cmdCancel"));
    });
}

void TestFoodSearch::namePatterns_data()
{
    QTest::addColumn<QString>("typed");
    // The exact foods come from expectedByPattern, so a mistaken regex and a mistaken search could
    // agree on nothing; the floor catches a pattern that matches fewer foods than it surely
    // should.
    QTest::addColumn<int>("atLeast");  // a floor, so that a pattern matching nothing by mistake shows
    QTest::newRow("lox finds nothing") << "lox" << 0;
    QTest::newRow("%lox finds smoked salmon") << "%lox" << 1;
    QTest::newRow("apple%raw") << "apple%raw" << 9;
    QTest::newRow("case ignored") << "APPLE%RaW" << 9;
    QTest::newRow("mixed-case names") << "archway home" << 5;
    QTest::newRow("underscore is one character") << "me_t" << 3;
    // "##" stands for two digits, so this finds ground beef whose name goes on with a two-digit
    // number and later " ln".
    QTest::newRow("pound is one digit") << "beef,ground,##% ln" << 20;
    QTest::newRow("pound never a letter") << "milk,#" << 0;
    QTest::newRow("pound after a run") << "%,#% milkfat" << 5;
    QTest::newRow("pound at the start") << "#" << 0;
    QTest::newRow("quote") << "%o'" << 3;
    // "[" and "*" are literal in both the chooser and the regex, so these find nothing in the
    // shipped names.
    QTest::newRow("GLOB characters are literal") << "%[#" << 0;
    QTest::newRow("star is literal") << "%*#" << 0;
    // An empty box lists every grouped food, the same 7234 the chooser loads with.
    QTest::newRow("empty box lists all") << "" << 7234;
    QTest::newRow("help's tomato eggs") << "egg%scr%tom" << 0;
}

void TestFoodSearch::namePatterns()
{
    QFETCH(QString, typed);
    QFETCH(int, atLeast);
    const QList<qint32> expected = expectedByPattern(typed);
    // The found count is printed on failure, so a floor miss shows how many foods the regex found.
    QVERIFY2(expected.size() >= atLeast, qPrintable(QString::number(expected.size())));
    withChooser(QStringLiteral("AddRecipes"), [&](frmFindFoods* f) {
        type(f, QStringLiteral("txtFoodName"), typed);
        // Typing into the name box searches again at once; the order is checked on the grid's text
        // before sorting by code for the set comparison.
        QList<qint32> found = codes(f);
        // Rows come by name, ignoring case.
        for (int row = 1; row < found.size(); ++row)
            QVERIFY(QString::compare(cell(f, row - 1, 1), cell(f, row, 1), Qt::CaseInsensitive) <= 0);
        std::sort(found.begin(), found.end());
        QCOMPARE(found, expected);
        // With no rows the navigator shows its empty message instead of "Food Record: 1 out of 0".
        QCOMPARE(f->Adodc1->text(), expected.isEmpty()
                                        ? QStringLiteral("There are no records for this selection.")
                                        : QStringLiteral("Food Record: 1 out of %1").arg(expected.size()));
        click(f, QStringLiteral("cmdCancel"));
    });
    // Pins the one smoked salmon food so the later tests that pick it from "%lox" keep working as
    // intended.
    if (typed == QLatin1String("%lox")) QCOMPARE(expected, QList<qint32>{3965});
}

void TestFoodSearch::groupFilter()
{
    withChooser(QStringLiteral("AddRecipes"), [](frmFindFoods* f) {
        type(f, QStringLiteral("txtFoodName"), QStringLiteral("%raw"));
        // Kept so that going back to "All Groups" can be shown to restore the same rows.
        const int allRaw = f->rsFindFoods->count();
        f->cmbFoodGroups->setCurrentText(QStringLiteral("Spices and Herbs"));
        // "%raw" as typed matches like LIKE '%raw%', so the SQL count and the chooser must agree
        // for the group code paired with "Spices and Herbs".
        QCOMPARE(f->rsFindFoods->count(),
                 foodCount(QStringLiteral("ABBREV.FdGrp_Cd = '0200' AND Shrt_Desc LIKE '%raw%'")));
        QVERIFY(f->rsFindFoods->count() > 0);
        for (int row = 0; row < f->rsFindFoods->count(); ++row)
            QCOMPARE(cell(f, row, 2), QStringLiteral("Spices and Herbs"));
        f->cmbFoodGroups->setCurrentText(QStringLiteral("All Groups"));
        QCOMPARE(f->rsFindFoods->count(), allRaw);
        click(f, QStringLiteral("cmdCancel"));
    });
}

void TestFoodSearch::foodsOutsideTheGroupsAreNeverListed()
{
    // A food of a group FD_GROUP does not have, and one without a group, are left out of every
    // listing, whether or not the search had to look at each food's group.
    const int grouped = foodCount();
    withChooser(QStringLiteral("AddRecipes"), [](frmFindFoods* f) {
        QCOMPARE(f->rsFindFoods->count(), foodCount());
        click(f, QStringLiteral("cmdCancel"));
    });
    // One food has a group code FD_GROUP lacks, the other a NULL group; both names start with
    // "AAA" so they would sort first and be easy to spot.
    Db::run(QStringLiteral("INSERT INTO ABBREV (Shrt_Desc, FdGrp_Cd) VALUES ('AAA LOST', '9900'), ('AAA NONE', NULL)"));
    // everyFoodGrouped must notice the new foods; the searches below then have to check each
    // food's group to keep these two out.
    QVERIFY(!FoodQuery::everyFoodGrouped());
    withChooser(QStringLiteral("AddRecipes"), [grouped](frmFindFoods* f) {
        QCOMPARE(f->rsFindFoods->count(), grouped);
        // "aaa" matches only the two inserted foods, so an empty result proves the name search
        // drops them too.
        type(f, QStringLiteral("txtFoodName"), QStringLiteral("aaa"));
        QCOMPARE(f->rsFindFoods->count(), 0);
        type(f, QStringLiteral("txtFoodName"), QString());
        // The frequency order is a separate listing and must also leave them out.
        click(f, QStringLiteral("OptFreq"));
        QCOMPARE(f->rsFindFoods->count(), grouped);
        click(f, QStringLiteral("cmdCancel"));
    });
    // Removing the two foods restores the flag, so later tests see every food grouped again.
    Db::run(QStringLiteral("DELETE FROM ABBREV WHERE Shrt_Desc LIKE 'AAA %'"));
    QVERIFY(FoodQuery::everyFoodGrouped());
}

void TestFoodSearch::searchesReadTheirRangeOfAnIndex_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("byFrequency");
    QTest::addColumn<QString>("index");
    QTest::newRow("all foods") << QString() << QStringLiteral("0") << false << QStringLiteral("ABBREV_Shrt_Desc");
    QTest::newRow("first letter") << QStringLiteral("c") << QStringLiteral("0") << false
                                  << QStringLiteral("ABBREV_Shrt_Desc");
    QTest::newRow("prefix in a group") << QStringLiteral("beef,g") << QStringLiteral("1300") << false
                                       << QStringLiteral("ABBREV_Group_Name");
    QTest::newRow("all foods by frequency")
        << QString() << QStringLiteral("0") << true << QStringLiteral("ABBREV_Frequency");
}

void TestFoodSearch::searchesReadTheirRangeOfAnIndex()
{
    QFETCH(QString, pattern);
    QFETCH(QString, group);
    QFETCH(bool, byFrequency);
    QFETCH(QString, index);
    // The built file carries the planner's statistics.
    QVERIFY(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl = 'ABBREV'")).toInt() > 0);
    FoodQuery::Settings settings;
    settings.namePattern = pattern;
    settings.groupCode = group;
    settings.byFrequency = byFrequency;
    QVERIFY(FoodQuery::everyFoodGrouped());
    // The second argument says every food is grouped; the preceding QVERIFY backs that, and
    // keptFilterListsTheStatementsRows passes everyFoodGrouped() in the same place.
    const BoundQuery statement = FoodQuery::orderedStatement(settings, true);
    QSqlQuery plan = Db::run(QStringLiteral("EXPLAIN QUERY PLAN ") + statement.sql, statement.values);
    QStringList steps;
    while (Db::next(plan)) steps << plan.value(3).toString();
    const QString shown = steps.join(QStringLiteral(" | "));
    // Either form is accepted because SQLite reports a covering index separately when the index
    // alone answers the query.
    QVERIFY2(shown.contains(QStringLiteral("ABBREV USING INDEX ") + index) ||
                 shown.contains(QStringLiteral("ABBREV USING COVERING INDEX ") + index),
             qPrintable(shown));
    // Listed in the index's order: no sort of the matching foods.
    QVERIFY2(!shown.contains(QStringLiteral("ORDER BY")), qPrintable(shown));
}

void TestFoodSearch::dictionaryOffersItsOneGroup()
{
    QObject dictionary;
    // Captured by reference, so clearing it below changes what the group callback returns for the
    // next opening.
    QString onlyGroup = QStringLiteral("0900");
    // The fourth argument supplies a group code for the chooser to stay in; returning "0900"
    // limits the group box to a single entry.
    FoodHandOver::registerReceiver(
        QStringLiteral("frmFoodDictionary"), &dictionary, [](qint32, const QString&) {},
        [&onlyGroup] { return onlyGroup; });
    withChooser(QStringLiteral("frmFoodDictionary"), [](frmFindFoods* f) {
        QCOMPARE(f->cmbFoodGroups->count(), 1);
        QCOMPARE(f->cmbFoodGroups->currentText(), QStringLiteral("Fruits and Fruit Juices"));
        QCOMPARE(f->rsFindFoods->count(), foodCount(QStringLiteral("ABBREV.FdGrp_Cd = '0900'")));
        click(f, QStringLiteral("cmdCancel"));
    });
    // Without "Show this group only", and from every other window: all groups.
    onlyGroup.clear();
    for (const char* tag : {"frmFoodDictionary", "AddGen"}) {
        withChooser(QString::fromLatin1(tag), [](frmFindFoods* f) {
            QCOMPARE(f->cmbFoodGroups->currentText(), QStringLiteral("All Groups"));
            QCOMPARE(f->rsFindFoods->count(), 7234);
            click(f, QStringLiteral("cmdCancel"));
        });
    }
}

void TestFoodSearch::frequencyOrder()
{
    // Counted foods first, highest count first; a stored 0 still before the never-counted ones;
    // equal counts by name.
    Db::run(QStringLiteral("UPDATE ABBREV SET ChooseNum = NULL WHERE NDB_No <> 2"));
    // Two foods tie at 5 and come out by name, APPLES before SALMON, so 1934 leads and 3965
    // follows.
    Db::run(QStringLiteral("UPDATE ABBREV SET ChooseNum = 5 WHERE NDB_No IN (3965, 1934)"));
    Db::run(QStringLiteral("UPDATE ABBREV SET ChooseNum = 2 WHERE NDB_No = 1"));
    withChooser(QStringLiteral("AddRecipes"), [](frmFindFoods* f) {
        click(f, QStringLiteral("OptFreq"));
        // Then food 1 with 2 and food 2 with its stored value; the fifth row is the first
        // never-counted food, which shows "0".
        QCOMPARE(codes(f).mid(0, 4), (QList<qint32>{1934, 3965, 1, 2}));
        QCOMPARE(cell(f, 0, FoodQuery::ColChooseNum), QStringLiteral("5"));
        QCOMPARE(cell(f, 4, FoodQuery::ColChooseNum), QStringLiteral("0"));
        click(f, QStringLiteral("OptDesc"));
        // Back to name order, the frequency leader no longer comes first.
        QVERIFY(codes(f).first() != 1934);
        click(f, QStringLiteral("cmdCancel"));
    });
}

void TestFoodSearch::columnsAndHeaders()
{
    withChooser(QStringLiteral("AddRecipes"), [](frmFindFoods* f) {
        type(f, QStringLiteral("txtFoodName"), QStringLiteral("pineapple,raw,trad"));
        QCOMPARE(codes(f), QList<qint32>{1907});
        click(f, QStringLiteral("chkCalories"));
        click(f, QStringLiteral("chkNutrients"));
        // Ticking the two boxes only changes which columns show; the cursor keeps its single row.
        QCOMPARE(f->rsFindFoods->count(), 1);  // layout only, no new search
        for (int column = 0; column < FoodQuery::ColumnCount; ++column)
            QCOMPARE(f->dgrResults->isColumnHidden(column), column == 0 || column == 13);
        // Value columns as wide as their headers need, never narrower than designed.
        QVERIFY(f->dgrResults->columnWidth(3) >= 48);
        // gridHeaders is expected to return no findings for any header, and the findings are
        // printed on failure.
        QVERIFY2(Readability::gridHeaders(f).isEmpty(), qPrintable(Readability::describe(Readability::gridHeaders(f))));
        QAbstractItemModel* model = f->dgrResults->model();
        QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Calories"));
        // Columns 4 onward are headed by the tracked nutrients' user names, read here from the
        // globals rather than fixed.
        QCOMPARE(model->headerData(4, Qt::Horizontal).toString(), G().gNutUserName[1]);
        QCOMPARE(model->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Carbohydrate"));
        QCOMPARE(model->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Polyunsaturated_fat"));
        // The fifth tracked nutrient (cholesterol) reads N/A when the food has no value; another
        // nutrient without a value (fiber) stays empty.
        QCOMPARE(cell(f, 0, 8), QStringLiteral("N/A"));
        QCOMPARE(cell(f, 0, 10), QString());
        QCOMPARE(cell(f, 0, 3), QStringLiteral("45"));
        click(f, QStringLiteral("chkNutrients"));
        QVERIFY(f->dgrResults->isColumnHidden(4));
        click(f, QStringLiteral("cmdCancel"));
    });
}

void TestFoodSearch::namesTakeTheGridsRoom_data()
{
    QTest::addColumn<bool>("columns");
    QTest::newRow("names") << false;
    QTest::newRow("columns") << true;
}

// Foods whose names differ only at their end read whole while the grid has room beside them.
void TestFoodSearch::namesTakeTheGridsRoom()
{
    QFETCH(bool, columns);
    withChooser(QStringLiteral("AddRecipes"), [&](frmFindFoods* f) {
        activate(f);
        type(f, QStringLiteral("txtFoodName"), QStringLiteral("alcoholic bev,distilled"));
        QVERIFY(f->rsFindFoods->count() >= 8);
        if (columns) {
            click(f, QStringLiteral("chkCalories"));
            click(f, QStringLiteral("chkNutrients"));
        }
        // When READABILITY_PICTURES names a folder, a picture of the window is saved there for
        // each data row; no check depends on it.
        const QString pictures = qEnvironmentVariable("READABILITY_PICTURES");
        if (!pictures.isEmpty())
            f->grab().save(pictures + QStringLiteral("/frmFindFoods-") + QString::fromLatin1(QTest::currentDataTag()) +
                           QStringLiteral(".png"));
        // No name in the name column may be cut short while there is still room beside it in the
        // grid.
        const QList<Readability::Finding> cut = Readability::cellsCutBesideRoom(f, f->dgrResults, FoodQuery::ColName);
        QVERIFY2(cut.isEmpty(), qPrintable(Readability::describe(cut)));
        // The names take only what the group column, as wide as the longest group's name, leaves.
        if (!columns) {
            int widestGroup = 0;
            // Starts at 1 to skip "All Groups"; the group column must be wider than the longest
            // real group name measured in the grid's font.
            for (int i = 1; i < f->cmbFoodGroups->count(); ++i)
                widestGroup = std::max(widestGroup,
                                       f->dgrResults->fontMetrics().horizontalAdvance(f->cmbFoodGroups->itemText(i)));
            QVERIFY(f->dgrResults->columnWidth(FoodQuery::ColFoodGroup) > widestGroup);
        }
        QVERIFY2(Readability::gridColumns(f).isEmpty(), qPrintable(Readability::describe(Readability::gridColumns(f))));
        click(f, QStringLiteral("cmdCancel"));
    });
}

// A name longer than its column (the nutrient columns shown beside it) shows as much of itself as the
// line holds, then "…": never cut where its line would wrap, with the room after it left empty.
void TestFoodSearch::longNamesCutAtTheLineEnd()
{
    withChooser(QStringLiteral("AddRecipes"), [&](frmFindFoods* f) {
        activate(f);
        type(f, QStringLiteral("txtFoodName"), QStringLiteral("chicken,broiler or fryer,meat&skn"));
        click(f, QStringLiteral("chkCalories"));
        click(f, QStringLiteral("chkNutrients"));
        // Food 454 is looked up by code in this search's rows, then scrolled into view so its cell
        // is actually drawn.
        const int row = f->rsFindFoods->indexOf(QStringLiteral("NDB_No"), 454);
        QVERIFY(row >= 0);
        f->dgrResults->scrollTo(f->dgrResults->model()->index(row, FoodQuery::ColName));
        const QString pictures = qEnvironmentVariable("READABILITY_PICTURES");
        if (!pictures.isEmpty()) f->grab().save(pictures + QStringLiteral("/frmFindFoods-long.png"));
        const QStringList shown = Readability::shownCellText(f->dgrResults, row, FoodQuery::ColName);
        // A single line ending with U+2026, the horizontal ellipsis: the name is shortened on its
        // one line and never wrapped onto a second.
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].endsWith(QChar(0x2026)), qPrintable(shown[0]));
        const QList<Readability::Finding> cut = Readability::cellsCutShort(f, f->dgrResults, FoodQuery::ColName);
        QVERIFY2(cut.isEmpty(), qPrintable(Readability::describe(cut)));
        click(f, QStringLiteral("cmdCancel"));
    });
}

void TestFoodSearch::userTextNeverReachesSql_data()
{
    // Each case tampers with one thing that could reach the statement; the search must either work
    // (display names are only headers) or be refused with a report, and the foods stay intact.
    QTest::addColumn<QString>("nutrientName");  // display name of slot 3
    QTest::addColumn<QString>("nutrientCode");  // code of slot 3
    QTest::addColumn<QString>("filter1");       // SQLNutrient1Filter, with Enable advanced ticked
    QTest::addColumn<bool>("refused");
    // Text crafted as an SQL injection; if it ever reached the statement the final foodCount would
    // fail.
    const QString drop = QStringLiteral("x'); DROP TABLE ABBREV; --");
    QTest::newRow("renamed with blanks") << "Poly fat, \"new\""
                                         << "FA_Poly"
                                         << "" << false;
    // Display names only become headers, so even SQL-like names must search normally and show as
    // typed, with blanks turned to underscores.
    QTest::newRow("renamed to SQL") << drop << "FA_Poly"
                                    << "" << false;
    QTest::newRow("renamed to a column") << "Shrt_Desc"
                                         << "FA_Poly"
                                         << "" << false;
    // A code that is no known nutrient column must be refused with an error report instead of
    // being spliced into the statement.
    QTest::newRow("unknown code") << "Poly"
                                  << "FA_Poly FROM ABBREV; DROP TABLE ABBREV; --"
                                  << "" << true;
    QTest::newRow("empty code") << "Poly"
                                << ""
                                << "" << true;
    // Filter strings are checked against the form the advanced window writes; extra clauses, a
    // non-nutrient column or a non-numeric value are refused.
    QTest::newRow("filter with SQL") << "Poly"
                                     << "FA_Poly"
                                     << " AND (Protein > 1) OR (1 = 1)" << true;
    QTest::newRow("filter on a non-nutrient") << "Poly"
                                              << "FA_Poly"
                                              << " AND (Shrt_Desc > 0)" << true;
    QTest::newRow("filter value not a number") << "Poly"
                                               << "FA_Poly"
                                               << " AND (Protein > 1 OR 1)" << true;
    // The exponent form the window writes itself, such as 1E+02, must still be accepted.
    QTest::newRow("filter as the calorie row wrote it") << "Poly"
                                                        << "FA_Poly"
                                                        << " OR (Protein >= 1E+02)" << false;
}

void TestFoodSearch::userTextNeverReachesSql()
{
    QFETCH(QString, nutrientName);
    QFETCH(QString, nutrientCode);
    QFETCH(QString, filter1);
    QFETCH(bool, refused);
    // The display name is set before the chooser opens; the code and the filters are changed after
    // the first search, so the ticked box alone triggers the tampered search.
    G().gNutUserName[3] = nutrientName;
    withChooser(QStringLiteral("AddRecipes"), [&](frmFindFoods* f) {
        type(f, QStringLiteral("txtFoodName"), QStringLiteral("%o'"));
        const QList<qint32> before = codes(f);
        QVERIFY(!before.isEmpty());
        G().gNutrient[3] = nutrientCode;
        frmFindFoods::SQLFilters[0] = QStringLiteral("(Energ_Kcal >= 0)");
        frmFindFoods::SQLFilters[1] = filter1;
        // Ticking Enable advanced runs the search with the tampered code and filters.
        click(f, QStringLiteral("chkAdvanced"));
        const QStringList reports = fixture.takeErrorReports();
        if (refused) {
            QCOMPARE(reports.size(), 1);
            QVERIFY2(reports[0].contains(QStringLiteral("in procedure BindGrid of Form frmFindFoods")),
                     qPrintable(reports[0]));
            // A refused search keeps the rows of the last good search instead of clearing the
            // grid.
            QCOMPARE(codes(f), before);  // the rows shown before stay
        } else {
            QVERIFY2(reports.isEmpty(), qPrintable(reports.join('\n')));
            QVERIFY(!codes(f).isEmpty());
            // Column 6 is the third tracked slot; the header is the display name with spaces
            // turned to underscores.
            QCOMPARE(f->dgrResults->model()->headerData(6, Qt::Horizontal).toString(),
                     QString(nutrientName).replace(' ', '_'));
        }
        click(f, QStringLiteral("cmdCancel"));
    });
    // The ABBREV table still holds all its foods, so nothing reached the database.
    QCOMPARE(foodCount(), 7234);
}

void TestFoodSearch::headerSortThenChoose()
{
    QObject owner;
    Delivery delivery;
    registerDouble(QStringLiteral("AddRecipes"), &owner, &delivery);
    qint32 third = 0;
    withChooser(QStringLiteral("AddRecipes"), [&](frmFindFoods* f) {
        type(f, QStringLiteral("txtFoodName"), QStringLiteral("apple%raw"));
        click(f, QStringLiteral("chkCalories"));
        QHeaderView* header = f->dgrResults->horizontalHeader();
        // Clicking the calorie header twice must leave the rows in ascending order both times
        // rather than reversing them.
        for (int clickNo = 0; clickNo < 2; ++clickNo) {  // a second click changes nothing
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(3) + 5, header->height() / 2));
            for (int row = 1; row < f->rsFindFoods->count(); ++row)
                QVERIFY(f->rsFindFoods->valueAt(row - 1, 3).toDouble() <= f->rsFindFoods->valueAt(row, 3).toDouble());
        }
        // Rows 0 and 8 differ, so the order checked above is not just equal values; "apple%raw"
        // gives at least nine rows.
        QVERIFY(f->rsFindFoods->valueAt(0, 3) != f->rsFindFoods->valueAt(8, 3));
        QTest::mouseClick(f->dgrResults->viewport(), Qt::LeftButton, {},
                          f->dgrResults->visualRect(f->dgrResults->model()->index(2, 1)).center());
        // Clicking a row in the grid moves the cursor there, and Choose hands over the cursor's
        // current food.
        QCOMPARE(f->rsFindFoods->index(), 2);
        third = f->rsFindFoods->valueAt(2, 0).toInt();
        // Queued before Choose, since the receiver shows the entry dialog modally and Choose does
        // not return until it closes.
        answerNext([](QDialog* entry) { entry->close(); });
        click(f, QStringLiteral("cmdChoose"));
    });
    QCOMPARE(delivery.code, third);
}

void TestFoodSearch::recordNumberJump_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // "" when the number is taken
    // The expected 1-based row; a refused entry puts "1" back, and "0.4" rounds to 0, which also
    // lands on row 1 without a message.
    QTest::addColumn<int>("row");          // 1-based row made current (1 after a refusal)
    QTest::newRow("zero") << "0"
                          << "Entry must be greater than zero." << 1;
    QTest::newRow("negative") << "-3"
                              << "Entry must be greater than zero." << 1;
    QTest::newRow("letters") << "abc"
                             << "Entry must be numeric." << 1;
    QTest::newRow("empty") << ""
                           << "Entry must be numeric." << 1;
    QTest::newRow("a row") << "5000"
                           << "" << 5000;
    // 4.5 rounds half to even, to 4; numbers past the last row, 40000 beyond a 16-bit integer and
    // 1e30 all stop at the last row, 7234.
    QTest::newRow("halves to even") << "4.5"
                                    << "" << 4;
    QTest::newRow("rounds to nothing") << "0.4"
                                       << "" << 1;
    QTest::newRow("past the rows") << "9999"
                                   << "" << 7234;
    QTest::newRow("past a 16-bit number") << "40000"
                                          << "" << 7234;
    QTest::newRow("huge") << "1e30"
                          << "" << 7234;
}

void TestFoodSearch::recordNumberJump()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(int, row);
    withChooser(QStringLiteral("AddRecipes"), [&](frmFindFoods* f) {
        // The window must be active, or the Tab press below would not move focus and the check
        // would not run.
        QVERIFY(QTest::qWaitForWindowActive(f));
        click(f, QStringLiteral("chkRecordNo"));
        QVERIFY(f->txtRecordNo->isEnabled());
        type(f, QStringLiteral("txtRecordNo"), typed);
        QString shown;
        // A message is answered only for refused entries; for taken entries shown stays empty and
        // must still equal the empty message.
        if (!message.isEmpty()) answerMessage(true, &shown);
        // Leaving the box with Tab runs its check.
        QTest::keyClick(f->txtRecordNo, Qt::Key_Tab);
        QCOMPARE(shown, message);
        if (!message.isEmpty()) {
            QCOMPARE(f->txtRecordNo->text(), QStringLiteral("1"));
            // After a refusal the focus stays in the box so the user can correct the entry.
            QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->txtRecordNo));
        }
        QCOMPARE(f->rsFindFoods->index(), row - 1);
        QCOMPARE(f->Adodc1->text(), QStringLiteral("Food Record: %1 out of 7234").arg(row));
        // No entry, huge or odd, may raise an error report.
        QVERIFY(fixture.takeErrorReports().isEmpty());
        click(f, QStringLiteral("chkRecordNo"));
        QVERIFY(!f->txtRecordNo->isEnabled());
        click(f, QStringLiteral("cmdCancel"));
    });
}

void TestFoodSearch::tooltips()
{
    withChooser(QStringLiteral("AddRecipes"), [](frmFindFoods* f) {
        type(f, QStringLiteral("txtFoodName"), QStringLiteral("%lox"));
        QWidget* viewport = f->dgrResults->viewport();
        // The grid's tooltip follows the cell under the mouse: the full food name over column 1,
        // the group name over column 2.
        sendMouse(viewport, QEvent::MouseMove, f->dgrResults->visualRect(f->dgrResults->model()->index(0, 1)).center());
        QCOMPARE(f->dgrResults->toolTip(), QStringLiteral("SALMON,CHINOOK,SMOKED,(LOX),REG"));
        sendMouse(viewport, QEvent::MouseMove, f->dgrResults->visualRect(f->dgrResults->model()->index(0, 2)).center());
        QCOMPARE(f->dgrResults->toolTip(), QStringLiteral("Finfish and Shellfish Products"));
        // Below the last row the tooltip stays; with no rows it is cleared.
        sendMouse(viewport, QEvent::MouseMove, QPoint(20, viewport->height() - 5));
        QCOMPARE(f->dgrResults->toolTip(), QStringLiteral("Finfish and Shellfish Products"));
        // "lox" matches nothing, so the grid is empty and the next move must clear the tooltip.
        type(f, QStringLiteral("txtFoodName"), QStringLiteral("lox"));
        sendMouse(viewport, QEvent::MouseMove, QPoint(20, 10));
        QCOMPARE(f->dgrResults->toolTip(), QString());

        // The group box has no tooltip until it is hovered after a group is chosen.
        QCOMPARE(f->cmbFoodGroups->toolTip(), QString());
        f->cmbFoodGroups->setCurrentText(QStringLiteral("Beverages"));
        hover(f, QStringLiteral("cmbFoodGroups"));
        QCOMPARE(f->cmbFoodGroups->toolTip(), QStringLiteral("Beverages"));
        click(f, QStringLiteral("cmdCancel"));
    });
}

// --- hand-over ---------------------------------------------------------------------------------

void TestFoodSearch::handOverByTag_data()
{
    QTest::addColumn<QString>("tag");
    // The two meal tags count the pick; the other tags leave the counter as it was.
    QTest::addColumn<int>("counted");  // what the pick adds to the food's counter
    QTest::newRow("meal journal") << "Add" << 1;
    QTest::newRow("menu generator") << "AddGen" << 1;
    QTest::newRow("recipes") << "AddRecipes" << 0;
    QTest::newRow("set meals") << "AddSetMeals" << 0;
    QTest::newRow("food dictionary") << "frmFoodDictionary" << 0;
}

void TestFoodSearch::handOverByTag()
{
    QFETCH(QString, tag);
    QFETCH(int, counted);
    // Food 1931 is also in the "apple%raw" rows; its count of 3 must survive, showing that only
    // the picked food changes.
    Db::run(QStringLiteral("UPDATE ABBREV SET ChooseNum = 3 WHERE NDB_No = 1931"));
    // The picked food starts never counted, so a counting tag must turn NULL into 1.
    Db::run(QStringLiteral("UPDATE ABBREV SET ChooseNum = NULL WHERE NDB_No = 1934"));
    QObject owner;
    Delivery delivery;
    registerDouble(tag, &owner, &delivery);
    bool entryShown = false;
    withChooser(tag, [&](frmFindFoods* f) {
        QCOMPARE(f->callerTag(), tag);
        type(f, QStringLiteral("txtFoodName"), QStringLiteral("apple%raw"));
        // indexOf finds the row holding the given NDB_No in the current rows, and moveTo makes it
        // current before Choose.
        f->rsFindFoods->moveTo(f->rsFindFoods->indexOf(QStringLiteral("NDB_No"), 1934));
        answerNext([&](QDialog* entry) {
            entryShown = true;
            QCOMPARE(static_cast<EntryDouble*>(entry)->TheFoodCode, 1934);
            // The chooser is hidden before the receiver shows its dialog, and the receiver still
            // finds it through the registry with its tag.
            QVERIFY(!f->isVisible());  // the chooser is gone before the dialog shows
            entry->close();
        });
        click(f, QStringLiteral("cmdChoose"));
        QVERIFY(!f->isVisible());
    });
    // Find returned only after the entry dialog had closed.
    QVERIFY(entryShown);
    QCOMPARE(delivery.calls, 1);
    QCOMPARE(delivery.code, 1934);
    QCOMPARE(delivery.name, QStringLiteral("APPLES,RAW,FUJI,W/ SKN"));
    QCOMPARE(delivery.callerSeen, tag);  // the entry dialog still sees the opener's tag
    QVERIFY(!delivery.chooserOpen);
    const QVariant stored = Db::scalar(QStringLiteral("SELECT ChooseNum FROM ABBREV WHERE NDB_No = 1934"));
    // For tags that do not count the value stays NULL; for counting tags it is exactly 1.
    QCOMPARE(stored.isNull(), counted == 0);  // a food never counted before gets 1
    QCOMPARE(stored.toInt(), counted);
    QCOMPARE(Db::scalar(QStringLiteral("SELECT ChooseNum FROM ABBREV WHERE NDB_No = 1931")).toInt(), 3);
}

void TestFoodSearch::picksCountTowardsFrequency()
{
    // Two picks from two openings for the meal journal: 2, and that food leads the frequency order.
    QObject owner;
    Delivery delivery;
    registerDouble(QStringLiteral("Add"), &owner, &delivery);
    // Food 1 starts at 1, so after two picks the salmon with 2 must come before it.
    Db::run(QStringLiteral("UPDATE ABBREV SET ChooseNum = 1 WHERE NDB_No = 1"));
    Db::run(QStringLiteral("UPDATE ABBREV SET ChooseNum = NULL WHERE NDB_No = 3965"));
    for (int pick = 0; pick < 2; ++pick) {
        withChooser(QStringLiteral("Add"), [](frmFindFoods* f) {
            type(f, QStringLiteral("txtFoodName"), QStringLiteral("%lox"));
            answerNext([](QDialog* entry) { entry->close(); });
            click(f, QStringLiteral("cmdChoose"));
        });
    }
    QCOMPARE(Db::scalar(QStringLiteral("SELECT ChooseNum FROM ABBREV WHERE NDB_No = 3965")).toInt(), 2);
    withChooser(QStringLiteral("Add"), [](frmFindFoods* f) {
        click(f, QStringLiteral("OptFreq"));
        QCOMPARE(codes(f).mid(0, 2), (QList<qint32>{3965, 1}));
        click(f, QStringLiteral("cmdCancel"));
    });
}

void TestFoodSearch::nothingToChooseOrNobodyToTell()
{
    QObject owner;
    Delivery delivery;
    registerDouble(QStringLiteral("AddGen"), &owner, &delivery);
    withChooser(QStringLiteral("AddGen"), [&](frmFindFoods* f) {
        type(f, QStringLiteral("txtFoodName"), QStringLiteral("lox"));
        // Both ways of choosing with no rows must show the same message and leave the chooser
        // open.
        for (int way = 0; way < 2; ++way) {  // the button, then a double click on the empty grid
            QString shown;
            answerMessage(true, &shown);
            if (way == 0)
                click(f, QStringLiteral("cmdChoose"));
            else
                sendMouse(f->dgrResults->viewport(), QEvent::MouseButtonDblClick, QPoint(30, 30));
            QCOMPARE(shown, QStringLiteral("Please choose a food from the list."));
            QVERIFY(f->isVisible());
        }
        // A double click on a row chooses it.
        type(f, QStringLiteral("txtFoodName"), QStringLiteral("%lox"));
        // A double click on a real row chooses it like the button and closes the chooser.
        answerNext([](QDialog* entry) { entry->close(); });
        sendMouse(f->dgrResults->viewport(), QEvent::MouseButtonDblClick,
                  f->dgrResults->visualRect(f->dgrResults->model()->index(0, 1)).center());
        QVERIFY(!f->isVisible());
    });
    QCOMPARE(delivery.code, 3965);
    // A tag that nobody receives: Choose does nothing and the chooser stays.
    withChooser(QStringLiteral("Other"), [](frmFindFoods* f) {
        click(f, QStringLiteral("cmdChoose"));
        QVERIFY(f->isVisible());
        click(f, QStringLiteral("cmdCancel"));
    });
    QCOMPARE(delivery.calls, 1);
    // The one AddGen pick added 1 to its food, and nothing else was counted.
    QCOMPARE(Db::scalar(QStringLiteral("SELECT sum(ChooseNum) FROM ABBREV")).toInt(), 1);  // the one pick
}

void TestFoodSearch::exitChangesNothing()
{
    QObject owner;
    Delivery delivery;
    registerDouble(QStringLiteral("Add"), &owner, &delivery);
    withChooser(QStringLiteral("Add"), [](frmFindFoods* f) {
        QCOMPARE(f->callerTag(), QStringLiteral("Add"));
        type(f, QStringLiteral("txtFoodName"), QStringLiteral("%lox"));
        click(f, QStringLiteral("cmdCancel"));
    });
    QCOMPARE(delivery.calls, 0);
    // Cancel delivers nothing and counts nothing.
    QCOMPARE(Db::scalar(QStringLiteral("SELECT sum(ChooseNum) FROM ABBREV")).toInt(), 0);
}

void TestFoodSearch::mealJournalLayout()
{
    int advancedLeft = 0;
    withChooser(QStringLiteral("AddSetMeals"), [&](frmFindFoods* f) {
        QVERIFY(f->cmdAdvanced->isVisible());
        // Cancel stands at x 240 when the Advanced button shows; for "Add" it takes the Advanced
        // button's place.
        QCOMPARE(f->cmdCancel->x(), 240);
        advancedLeft = f->cmdAdvanced->x();
        click(f, QStringLiteral("cmdCancel"));
    });
    withChooser(QStringLiteral("Add"), [&](frmFindFoods* f) {
        QVERIFY(!f->cmdAdvanced->isVisible());
        QCOMPARE(f->cmdCancel->x(), advancedLeft);
        // The meal journal's chooser has no Advanced button, but the Enable advanced box is still
        // there.
        QVERIFY(f->chkAdvanced->isVisible());
        click(f, QStringLiteral("cmdCancel"));
    });
}

void TestFoodSearch::registrationEndsWithItsOwner()
{
    auto noop = [](qint32, const QString&) {};
    // Held in a unique_ptr so it can be destroyed in the middle of the test.
    auto older = std::make_unique<QObject>();
    FoodHandOver::registerReceiver(QStringLiteral("AddGen"), older.get(), noop);
    QObject newer;
    int newerCalls = 0;
    // A second registration for the same tag replaces the first.
    FoodHandOver::registerReceiver(QStringLiteral("AddGen"), &newer, [&](qint32, const QString&) { ++newerCalls; });
    // Destroying the older owner must not remove the newer registration.
    older.reset();  // an older window going away keeps the newer registration
    // deliver returns whether a receiver for the tag was found and called.
    QVERIFY(FoodHandOver::deliver(QStringLiteral("AddGen"), 1, QStringLiteral("x")));
    QCOMPARE(newerCalls, 1);
    {
        QObject shortLived;
        FoodHandOver::registerReceiver(QStringLiteral("AddRecipes"), &shortLived, noop);
        QVERIFY(FoodHandOver::hasReceiver(QStringLiteral("AddRecipes")));
    }
    // Leaving the block destroyed the owner, which removed its registration; delivering then finds
    // nobody.
    QVERIFY(!FoodHandOver::hasReceiver(QStringLiteral("AddRecipes")));
    QVERIFY(!FoodHandOver::deliver(QStringLiteral("AddRecipes"), 1, QStringLiteral("x")));
}

void TestFoodSearch::dictionaryMovesToTheChosenFood()
{
    // The dictionary is a real window shown through the registry, so its own Find button and group
    // box drive the chooser.
    auto* dictionary = WindowRegistry::show<frmFoodDictionary>();
    dictionary->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dictionary));
    withChooserFrom(dictionary, [](frmFindFoods* f) {
        QCOMPARE(f->callerTag(), QStringLiteral("frmFoodDictionary"));
        QCOMPARE(f->cmbFoodGroups->currentText(), QStringLiteral("All Groups"));
        type(f, QStringLiteral("txtFoodName"), QStringLiteral("%lox"));
        // With the dictionary's tag the pick moves the dictionary's record to the food and shows
        // no entry dialog, so no handler is queued.
        click(f, QStringLiteral("cmdChoose"));  // no entry dialog follows
    });
    QCOMPARE(dictionary->rsDictionary->value(0).toInt(), 3965);
    QCOMPARE(dictionary->txtShrt_Desc->text(), QStringLiteral("SALMON,CHINOOK,SMOKED,(LOX),REG"));
    // The dictionary's picks are not counted.
    QCOMPARE(Db::scalar(QStringLiteral("SELECT sum(ChooseNum) FROM ABBREV")).toInt(), 0);

    // Showing one group only, the dictionary's chooser searches in that group alone.
    click(dictionary, QStringLiteral("chkFoodGroup"));
    QVERIFY(dictionary->chkFoodGroup->isChecked());
    withChooserFrom(dictionary, [](frmFindFoods* f) {
        QCOMPARE(f->cmbFoodGroups->count(), 1);
        QCOMPARE(f->cmbFoodGroups->currentText(), QStringLiteral("Finfish and Shellfish Products"));
        // An apple is outside that one group, so nothing is found.
        type(f, QStringLiteral("txtFoodName"), QStringLiteral("apple"));
        QCOMPARE(f->Adodc1->text(), QStringLiteral("There are no records for this selection."));
        type(f, QStringLiteral("txtFoodName"), QStringLiteral("%salmon%raw"));
        QVERIFY(f->rsFindFoods->count() > 1);
        // The last salmon in the list is picked, and the dictionary must move to it.
        f->rsFindFoods->moveLast();
        click(f, QStringLiteral("cmdChoose"));
    });
    QCOMPARE(dictionary->rsDictionary->value(2).toString(), QStringLiteral("1500"));
    QVERIFY(dictionary->txtShrt_Desc->text().startsWith(QStringLiteral("SALMON")));
}

// --- wildcard help -----------------------------------------------------------------------------

void TestFoodSearch::wildcardHelp()
{
    // Changes the diet name to show that the help caption follows the current diet.
    G().gDietName = QStringLiteral("Other Diet");
    withChooser(QStringLiteral("AddRecipes"), [](frmFindFoods* f) {
        answerNext([](QDialog* help) {
            QCOMPARE(help->objectName(), QStringLiteral("frmWildCardInfo"));
            QCOMPARE(help->windowTitle(), QStringLiteral("Wild cards info: Other Diet"));
            // The label texts are compared exactly, line breaks and spelling included.
            QCOMPARE(find<QLabel>(help, QStringLiteral("lblAsterisk"))->text(),
                     QStringLiteral("Finds any match for any charater/s in the search string.\r\n For example Gre%t "
                                    "will return Great, Greet, even Green belt and more."));
            QCOMPARE(find<QLabel>(help, QStringLiteral("lblQuestion"))->text(),
                     QStringLiteral("Finds a match for a single charatcer only.\r\nFor example me_t will return  meat, "
                                    "meet, melt among others. Re__t might find React, Reset or Remit"));
            QCOMPARE(find<QLabel>(help, QStringLiteral("lblPound"))->text(),
                     QStringLiteral("Is similar to the underscore, but with digits instead of characters.\r\nFor "
                                    "example 20#5 will match 2005, 2015, 2095 but not 205. "));
            QCOMPARE(find<QLabel>(help, QStringLiteral("lblInof3"))->text(),
                     QStringLiteral("Scrambled eggs with tomato can be found by searching egg%scr%tom."));
            click(help, QStringLiteral("cmdCancel"));
        });
        type(f, QStringLiteral("txtFoodName"), QStringLiteral("%lox"));
        // The help opens modally and its handler closes it; the chooser's search is left as it
        // was.
        click(f, QStringLiteral("imgWildCharactes"));
        QCOMPARE(f->rsFindFoods->count(), 1);  // the chooser goes on unchanged
        click(f, QStringLiteral("cmdCancel"));
    });
}

// --- advanced filter ---------------------------------------------------------------------------

void TestFoodSearch::advancedStrings_data()
{
    QTest::addColumn<QList<Row>>("rows");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("ounces");
    QTest::addColumn<Strings>("expected");
    // Restored rows come back per 100 g; these are the values the value boxes then show.
    QTest::addColumn<QStringList>("restoredValues");

    const QStringList zeros(10, QStringLiteral("0"));
    Strings defaults{};
    defaults[0] = kCalorieAll;
    // With every row left as it is, only the calorie row writes a string, one keeping every food.
    QTest::newRow("all defaults") << QList<Row>{} << "100" << false << defaults << zeros;

    Strings calories{};
    calories[0] = QStringLiteral("(Energ_Kcal < 400)");
    QStringList caloriesBack = zeros;
    caloriesBack[0] = QStringLiteral("400");
    // 200 kcal per 50 g becomes 400 per 100 g; op 1 is "<".
    QTest::newRow("calories per 50 g") << QList<Row>{{0, "AND", 1, "200"}} << "50" << false << calories << caloriesBack;

    Strings ounces = defaults;
    // 5 g per ounce is 5 × 100 / 28.3495 ≈ 17.63698 per 100 g; op 3 is ">" and the row's logic
    // "OR" leads the string.
    ounces[1] = QStringLiteral(" OR (Protein > 17.63698)");
    QStringList ouncesBack = zeros;
    ouncesBack[1] = QStringLiteral("17.63698");
    QTest::newRow("protein per ounce") << QList<Row>{{1, "OR", 3, "5"}} << "1" << true << ounces << ouncesBack;

    Strings nulls = defaults;
    // N/A ignores the typed 12 and writes "Is Null"; the calorie row with ">" and 0 writes
    // "(Energ_Kcal > 0)", and both restore with 0 in their boxes.
    nulls[7] = QStringLiteral(" AND (Fiber_TD Is Null)");
    nulls[0] = QStringLiteral("(Energ_Kcal > 0)");
    QTest::newRow("N/A and zero") << QList<Row>{{7, "AND", 5, "12"}, {0, "AND", 3, "0"}} << "100" << false << nulls
                                  << zeros;

    Strings allOr = defaults;
    // ALL on a row other than calories writes an empty string whatever its logic, so the result
    // equals the defaults.
    QTest::newRow("ALL with OR is empty") << QList<Row>{{2, "OR", 6, "3"}} << "100" << false << allOr << zeros;

    Strings exponents{};
    // Per 300 g the values are divided by 3: 0.00003 becomes 1E-05, 37037037 becomes 12345679,
    // written 1.234568E+07 with seven significant digits, and 10000 becomes 3333.333.
    exponents[0] = QStringLiteral("(Energ_Kcal = 1E-05)");
    exponents[6] = QStringLiteral(" AND (Sodium <= 1.234568E+07)");
    exponents[9] = QStringLiteral(" OR (Riboflavin >= 3333.333)");
    QStringList exponentsBack = zeros;
    exponentsBack[0] = QStringLiteral("1E-05");
    exponentsBack[6] = QStringLiteral("1.234568E+07");
    exponentsBack[9] = QStringLiteral("3333.333");
    QTest::newRow("seven digits and exponents")
        << QList<Row>{{0, "AND", 0, "0.00003"}, {6, "AND", 2, "37037037"}, {9, "OR", 4, "10000"}} << "300" << false
        << exponents << exponentsBack;
}

void TestFoodSearch::advancedStrings()
{
    QFETCH(QList<Row>, rows);
    QFETCH(QString, amount);
    QFETCH(bool, ounces);
    QFETCH(Strings, expected);
    QFETCH(QStringList, restoredValues);
    withChooser(QStringLiteral("AddRecipes"), [&](frmFindFoods* f) {
        withAdvanced(f, [&](frmFindFoodsAdvanced* a) {
            QCOMPARE(a->windowTitle(), QStringLiteral("Advanced find food: Sample Diet"));
            QCOMPARE(a->lblNutrient[0]->text(), QStringLiteral("Calories"));
            QCOMPARE(a->lblUnit[0]->text(), QStringLiteral("kcal"));
            QCOMPARE(a->lblNutrient[1]->text(), G().gNutUserName[1]);
            QCOMPARE(a->lblUnit[6]->text(), QStringLiteral("mg"));
            // The calorie row offers only "AND"; every other row offers "AND" and "OR".
            QCOMPARE(a->cmbLogical[0]->count(), 1);
            QCOMPARE(a->cmbLogical[1]->count(), 2);
            for (const Row& row : rows) {
                // The operator is set before the logic and the value, since the operator decides
                // whether the value box is enabled.
                a->cmbNutrients[row.row]->setCurrentIndex(row.op);
                a->cmbLogical[row.row]->setCurrentText(row.logic);
                // A value box takes part only for a comparison; it keeps its text otherwise.
                if (AdvancedFilter::isComparison(row.op))
                    type(a, QStringLiteral("txtNutrients(%1)").arg(row.row), row.value);
                QCOMPARE(a->txtNutrients[row.row]->isEnabled(), AdvancedFilter::isComparison(row.op));
            }
            type(a, QStringLiteral("txtAmount"), amount);
            click(a, ounces ? QStringLiteral("optOunces") : QStringLiteral("optGrams"));
            // Changing rows, the amount or the unit writes nothing until Apply is clicked.
            QCOMPARE(frmFindFoods::SQLFilters, Strings{});  // nothing changes before Apply
            click(a, QStringLiteral("cmdApply"));
            QCOMPARE(frmFindFoods::SQLFilters, expected);
            // Apply leaves the advanced window open.
            QVERIFY(a->isVisible());
            click(a, QStringLiteral("cmdCancel"));
        });
        // Apply also ticks Enable advanced on the chooser.
        QVERIFY(f->chkAdvanced->isChecked());
        // Opened again, the window reads the rows back, per 100 g.
        withAdvanced(f, [&](frmFindFoodsAdvanced* a) {
            QCOMPARE(a->txtAmount->text(), QStringLiteral("100"));
            QVERIFY(a->optGrams->isChecked());
            for (int i = 0; i < 10; ++i) {
                int op = AdvancedFilter::OpAll;
                QString logic = QStringLiteral("AND");
                for (const Row& row : rows)
                    if (row.row == i && (i == 0 || row.op != AdvancedFilter::OpAll)) {
                        op = row.op;
                        logic = i == 0 ? QStringLiteral("AND") : row.logic;
                    }
                QCOMPARE(a->cmbNutrients[i]->currentIndex(), op);
                QCOMPARE(a->cmbLogical[i]->currentText(), logic);
                QCOMPARE(a->txtNutrients[i]->text(), restoredValues[i]);
                QCOMPARE(a->txtNutrients[i]->isEnabled(), AdvancedFilter::isComparison(op));
            }
            // Applying the restored rows again writes the same strings.
            click(a, QStringLiteral("cmdApply"));
            QCOMPARE(frmFindFoods::SQLFilters, expected);
            click(a, QStringLiteral("cmdCancel"));
        });
        click(f, QStringLiteral("cmdCancel"));
    });
}

void TestFoodSearch::advancedRefusals_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::newRow("amount zero") << "txtAmount"
                                 << ""
                                 << "0"
                                 << "Entry must be greater than zero.";
    QTest::newRow("amount negative") << "txtAmount"
                                     << ""
                                     << "-2"
                                     << "Entry must be greater than zero.";
    QTest::newRow("amount letters") << "txtAmount"
                                    << ""
                                    << "abc"
                                    << "Entry must be numeric.";
    QTest::newRow("amount empty") << "txtAmount"
                                  << ""
                                  << ""
                                  << "Entry must be numeric.";
    QTest::newRow("value negative") << "txtNutrients(4)"
                                    << "-1"
                                    << "100"
                                    << "Entry must be greater or equal to zero.";
    QTest::newRow("value letters") << "txtNutrients(4)"
                                   << "x"
                                   << "100"
                                   << "Entry must be numeric.";
    // Values are kept in single precision, whose largest finite value is about 3.4e38, so 1e39 is
    // refused.
    QTest::newRow("value beyond a single") << "txtNutrients(4)"
                                           << "1e39"
                                           << "100"
                                           << "Entry is too large.";
    // Each box passes its own check; only the value per 100 g does not fit.
    QTest::newRow("per 100 g beyond a single") << "txtNutrients(4)"
                                               << "3e38"
                                               << "10"
                                               << "Entry is too large.";
}

void TestFoodSearch::advancedRefusals()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    Strings before{};
    // Filters already in place must come through a refused Apply unchanged.
    before[0] = QStringLiteral("(Energ_Kcal Is Null)");
    before[2] = QStringLiteral(" AND (FA_Poly > 1)");
    frmFindFoods::SQLFilters = before;
    withChooser(QStringLiteral("AddRecipes"), [&](frmFindFoods* f) {
        const int rows = f->rsFindFoods->count();
        withAdvanced(f, [&](frmFindFoodsAdvanced* a) {
            QVERIFY(QTest::qWaitForWindowActive(a));
            // Row 4 set to "<" and row 0 to ">", so both value boxes are enabled and checked.
            a->cmbNutrients[4]->setCurrentIndex(1);
            a->cmbNutrients[0]->setCurrentIndex(3);
            // The box under test is typed last, so that its check runs when Apply is clicked.
            if (box == QLatin1String("txtAmount")) {
                type(a, QStringLiteral("txtNutrients(4)"), QStringLiteral("5"));
                type(a, box, amount);
            } else {
                type(a, QStringLiteral("txtAmount"), amount);
                type(a, box, typed);
            }
            QString shown;
            answerMessage(true, &shown);
            click(a, QStringLiteral("cmdApply"));
            QCOMPARE(shown, message);
            QCOMPARE(frmFindFoods::SQLFilters, before);
            // After the message the focus is on the refused box.
            QCOMPARE(a->focusWidget(), find<QWidget>(a, box));
            QVERIFY(a->isVisible());
            // Leaving asks for a valid entry first, Exit included.
            type(a, box, box == QLatin1String("txtAmount") ? QStringLiteral("100") : QStringLiteral("5"));
            click(a, QStringLiteral("cmdCancel"));
        });
        // A refused Apply does not tick Enable advanced, and the chooser's rows stay the same.
        QVERIFY(!f->chkAdvanced->isChecked());
        QCOMPARE(f->rsFindFoods->count(), rows);
        click(f, QStringLiteral("cmdCancel"));
    });
}

void TestFoodSearch::backgroundClickChecksTheAmount()
{
    withChooser(QStringLiteral("AddRecipes"), [&](frmFindFoods* f) {
        withAdvanced(f, [&](frmFindFoodsAdvanced* a) {
            QVERIFY(QTest::qWaitForWindowActive(a));
            type(a, QStringLiteral("txtAmount"), QStringLiteral("abc"));
            // A click on a control standing on the background is that control's, not the
            // background's: the heading label passes the press on to its parent, which must not
            // take it for a click on the bare background (no message is answered here).
            QTest::mouseClick(a->lblHeading, Qt::LeftButton, {}, QPoint(10, 10));
            QCOMPARE(a->focusWidget(), static_cast<QWidget*>(a->txtAmount));
            QString shown;
            answerMessage(true, &shown);
            // A press on the bare background checks the amount box and keeps the focus there when
            // the text is bad.
            sendMouse(a->Picture1, QEvent::MouseButtonPress, QPoint(400, 440));
            QCOMPARE(shown, QStringLiteral("Entry must be numeric."));
            QCOMPARE(a->focusWidget(), static_cast<QWidget*>(a->txtAmount));
            // A valid amount passes silently.
            type(a, QStringLiteral("txtAmount"), QStringLiteral("25"));
            // A valid amount raises no message, so none is queued.
            sendMouse(a->Picture1, QEvent::MouseButtonPress, QPoint(400, 440));
            click(a, QStringLiteral("cmdCancel"));
        });
        click(f, QStringLiteral("cmdCancel"));
    });
}

void TestFoodSearch::advancedRestore_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("logic");
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("value");
    QTest::newRow("calories >=") << 0 << "(Energ_Kcal >= 150)"
                                 << "AND" << 4 << "150";
    QTest::newRow("calories N/A") << 0 << "(Energ_Kcal Is Null)"
                                  << "AND" << 5 << "0";
    // The string the calorie row writes for ALL restores as ALL, op 6.
    QTest::newRow("calories ALL") << 0 << kCalorieAll << "AND" << 6 << "0";
    QTest::newRow("calories =") << 0 << "(Energ_Kcal = 7)"
                                << "AND" << 0 << "7";
    // A comparison led by OR restores as that comparison, never as ALL.
    QTest::newRow("OR comparison is never ALL") << 1 << " OR (Protein < 2.5)"
                                                << "OR" << 1 << "2.5";
    QTest::newRow("N/A with AND") << 6 << " AND (Sodium Is Null)"
                                  << "AND" << 5 << "0";
    QTest::newRow("N/A with OR") << 3 << " OR (FA_Poly Is Null)"
                                 << "OR" << 5 << "0";
    QTest::newRow("<=") << 2 << " AND (Carbohydrt <= 0.25)"
                        << "AND" << 2 << "0.25";
    QTest::newRow(">") << 9 << " OR (Riboflavin > 1E-05)"
                       << "OR" << 3 << "1E-05";
    // Strings that are empty or match none of the forms written restore as ALL with AND and a
    // value of 0.
    QTest::newRow("empty") << 4 << ""
                           << "AND" << 6 << "0";
    QTest::newRow("none of the texts") << 5 << " OR (Sodium)"
                                       << "OR" << 6 << "0";
    // The operator and value are read whatever column name the string holds.
    QTest::newRow("column not read") << 8 << " AND (Protein >= 4)"
                                     << "AND" << 4 << "4";
    // Restored values keep seven significant digits, so 1.23456789 shows as 1.234568.
    QTest::newRow("more digits than kept") << 1 << " AND (Protein > 1.23456789)"
                                           << "AND" << 3 << "1.234568";
}

void TestFoodSearch::advancedRestore()
{
    QFETCH(int, row);
    QFETCH(QString, stored);
    QFETCH(QString, logic);
    QFETCH(int, op);
    QFETCH(QString, value);
    frmFindFoods::SQLFilters[row] = stored;
    withChooser(QStringLiteral("AddRecipes"), [&](frmFindFoods* f) {
        // The first opening after the chooser loads shows the defaults, whatever the strings hold.
        for (int opening = 0; opening < 2; ++opening) {
            withAdvanced(f, [&](frmFindFoodsAdvanced* a) {
                const bool restored = opening == 1;
                for (int i = 0; i < 10; ++i) {
                    const bool here = restored && i == row;
                    QCOMPARE(a->cmbNutrients[i]->currentIndex(), here ? op : AdvancedFilter::OpAll);
                    QCOMPARE(a->cmbLogical[i]->currentText(), here ? logic : QStringLiteral("AND"));
                    QCOMPARE(a->txtNutrients[i]->text(), here ? value : QStringLiteral("0"));
                    QCOMPARE(a->txtNutrients[i]->isEnabled(), here && AdvancedFilter::isComparison(op));
                }
                QCOMPARE(a->txtAmount->text(), QStringLiteral("100"));
                QVERIFY(a->optGrams->isChecked());
                click(a, QStringLiteral("cmdCancel"));
            });
        }
        click(f, QStringLiteral("cmdCancel"));
    });
    // Opening and cancelling twice leaves the stored string as it was.
    QCOMPARE(frmFindFoods::SQLFilters[row], stored);  // the restore only reads
}

void TestFoodSearch::advancedRestoreStopsAtABadValue()
{
    frmFindFoods::SQLFilters[0] = QStringLiteral("(Energ_Kcal >= 150)");
    // "1,5" is not a number in the restore's reading, so the restore stops at this row.
    frmFindFoods::SQLFilters[2] = QStringLiteral(" OR (FA_Poly < 1,5)");
    frmFindFoods::SQLFilters[3] = QStringLiteral(" AND (FA_Sat > 2)");
    withChooser(QStringLiteral("AddRecipes"), [&](frmFindFoods* f) {
        // FirstTime set to false makes even the first opening restore the strings.
        f->FirstTime = false;
        withAdvanced(f, [&](frmFindFoodsAdvanced* a) {
            const QStringList reports = fixture.takeErrorReports();
            // Exactly one report, naming SetFormValues of the advanced window.
            QCOMPARE(reports.size(), 1);
            QVERIFY2(
                reports[0].contains(QStringLiteral(") in procedure SetFormValues of Form frmFindFoodsAdvanced at ")),
                qPrintable(reports[0]));
            QCOMPARE(a->cmbNutrients[0]->currentIndex(), 4);
            QCOMPARE(a->txtNutrients[0]->text(), QStringLiteral("150"));
            // The failing row keeps what was already selected; the rows after it their defaults.
            QCOMPARE(a->cmbLogical[2]->currentText(), QStringLiteral("OR"));
            QCOMPARE(a->cmbNutrients[2]->currentIndex(), 1);
            QCOMPARE(a->txtNutrients[2]->text(), QStringLiteral("0"));
            QCOMPARE(a->cmbNutrients[3]->currentIndex(), AdvancedFilter::OpAll);
            QVERIFY(a->optGrams->isChecked());
            click(a, QStringLiteral("cmdCancel"));
        });
        click(f, QStringLiteral("cmdCancel"));
    });
}

void TestFoodSearch::advancedRestoreUsesTheLocale()
{
    // The current default locale is saved so it can be put back after the test.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    frmFindFoods::SQLFilters[0] = QStringLiteral("(Energ_Kcal <= 2.5)");
    withChooser(QStringLiteral("AddRecipes"), [&](frmFindFoods* f) {
        f->FirstTime = false;
        withAdvanced(f, [&](frmFindFoodsAdvanced* a) {
            // Under German rules the restored value shows with a decimal comma.
            QCOMPARE(a->txtNutrients[0]->text(), QStringLiteral("2,5"));
            a->cmbNutrients[1]->setCurrentIndex(0);
            // A value typed with a comma is read by the locale and written to the string with a
            // dot.
            type(a, QStringLiteral("txtNutrients(1)"), QStringLiteral("0,75"));
            click(a, QStringLiteral("cmdApply"));
            click(a, QStringLiteral("cmdCancel"));
        });
        click(f, QStringLiteral("cmdCancel"));
    });
    // The locale is put back before the checks, so a failure cannot leave the German locale for
    // later tests.
    QLocale::setDefault(previous);
    QCOMPARE(frmFindFoods::SQLFilters[0], QStringLiteral("(Energ_Kcal <= 2.5)"));
    QCOMPARE(frmFindFoods::SQLFilters[1], QStringLiteral(" AND (Protein = 0.75)"));
}

void TestFoodSearch::advancedFiltersTheRows_data()
{
    QTest::addColumn<QList<Row>>("rows");
    QTest::addColumn<QString>("oracle");  // the same condition, written out by hand
    QTest::newRow("calories and protein")
        << QList<Row>{{0, "AND", 1, "100"}, {1, "AND", 3, "15"}} << "Energ_Kcal < 100 AND Protein > 15";
    // AND binds tighter than OR, so the rows group as in the oracle: rows 0 and 1, then rows 2 and
    // 3.
    QTest::newRow("AND before OR") << QList<Row>{{0, "AND", 3, "800"},
                                                 {1, "AND", 1, "1"},
                                                 {2, "OR", 4, "20"},
                                                 {3, "AND", 1, "1"}}
                                   << "(Energ_Kcal > 800 AND Protein < 1) OR (Carbohydrt >= 20 AND FA_Poly < 1)";
    // Row 0 stays ALL, which keeps every food, and an OR after it cannot narrow that, so every
    // food passes.
    QTest::newRow("calorie ALL then OR keeps every food")
        << QList<Row>{{1, "OR", 3, "50"}, {2, "AND", 0, "3"}} << "1 = 1";
    QTest::newRow("nulls") << QList<Row>{{0, "AND", 3, "300"}, {5, "AND", 5, "0"}}
                           << "Energ_Kcal > 300 AND Cholestrl IS NULL";
}

void TestFoodSearch::keptFilterListsTheStatementsRows_data()
{
    QTest::addColumn<Strings>("filters");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("byFrequency");
    Strings mixed{};
    mixed[0] = QStringLiteral("(Energ_Kcal < 400)");
    mixed[1] = QStringLiteral(" AND (Protein >= 5)");
    mixed[3] = QStringLiteral(" OR (FA_Poly > 2.5)");
    mixed[5] = QStringLiteral(" AND (Cholestrl Is Null)");
    mixed[6] = QStringLiteral(" AND (Sodium <= 400)");
    Strings everyFood{};
    everyFood[0] = QStringLiteral("(Energ_KCal >= 0 OR Energ_KCal Is Null)");
    Strings none{};
    none[0] = QStringLiteral("(Energ_Kcal < 0)");
    QTest::newRow("all foods") << mixed << QString() << QStringLiteral("0") << false;
    QTest::newRow("all foods by frequency") << mixed << QStringLiteral("%") << QStringLiteral("0") << true;
    QTest::newRow("a letter") << mixed << QStringLiteral("c") << QStringLiteral("0") << false;
    QTest::newRow("a run and digits") << mixed << QStringLiteral("%,#% milkfat") << QStringLiteral("0") << false;
    QTest::newRow("a group by frequency") << mixed << QStringLiteral("b") << QStringLiteral("1300") << true;
    QTest::newRow("a filter keeping every food") << everyFood << QString() << QStringLiteral("0") << false;
    QTest::newRow("a filter keeping none") << none << QString() << QStringLiteral("0") << false;
    QTest::newRow("no filter string") << Strings{} << QStringLiteral("a") << QStringLiteral("0") << false;
}

void TestFoodSearch::keptFilterListsTheStatementsRows()
{
    QFETCH(Strings, filters);
    QFETCH(QString, typed);
    QFETCH(QString, group);
    QFETCH(bool, byFrequency);
    // A guard of the fast path against the slow one. The catalog keeps the numbers of the foods the
    // advanced filter lets through and narrows each name search by them (fast); the one statement that
    // holds the filter (slow) was the search before that and is the oracle here. It could not fail on
    // the code before the kept filter, where both sides ran that statement: it fails when the fast path
    // lists other foods, or in another order, than the slow one, or keeps a filter the data has outrun.
    // Picks on every third food, a few equal, so that the frequency order has ties to break.
    Db::run(QStringLiteral("UPDATE ABBREV SET ChooseNum = NDB_No % 5 WHERE NDB_No % 3 = 0"));
    FoodQuery::Settings settings;
    settings.namePattern = typed;
    settings.groupCode = group;
    settings.byFrequency = byFrequency;
    settings.advanced = true;
    settings.filters = filters;
    // The catalog and the statement read the same nutrient columns as the running program.
    settings.nutrients = G().gNutrient;
    // The search is compared with the one statement that holds the filter (the way it was searched).
    const auto expected = [&] {
        const BoundQuery statement = FoodQuery::orderedStatement(settings, FoodQuery::everyFoodGrouped());
        return RecordCursor::integerKeys(statement.sql, statement.values);
    };
    FoodQuery::FoodCatalog catalog;
    catalog.load(settings.nutrients);
    QVariantList listed = catalog.search(settings).keys;
    QCOMPARE(listed, expected());
    // With no filter strings there is nothing kept to outrun, so the second search is skipped.
    if (filters == Strings{}) return;
    // A second search reads the kept filter; a food changed since is judged again.
    const QVariantList before = listed;
    // The lowest-code food the pattern and group find gets -1 calories; NULLIF turns group '0'
    // into NULL, and IFNULL then matches that food's own group, so '0' stands for any group.
    Db::run(QStringLiteral("UPDATE ABBREV SET Energ_Kcal = -1 WHERE NDB_No = (SELECT MIN(NDB_No) FROM ABBREV "
                           "WHERE Shrt_Desc LIKE ? AND FdGrp_Cd = IFNULL(NULLIF(?, '0'), FdGrp_Cd))"),
            {FoodQuery::likePattern(typed), group});
    listed = catalog.search(settings).keys;
    QCOMPARE(listed, expected());
    // With the filter keeping foods under 0 calories, the changed food now passes, so the list
    // must differ from the first search.
    if (filters[0] == QLatin1String("(Energ_Kcal < 0)")) QVERIFY(listed != before);
}

void TestFoodSearch::advancedFiltersTheRows()
{
    QFETCH(QList<Row>, rows);
    QFETCH(QString, oracle);
    // Counted before the chooser opens, with the oracle in brackets so its OR cannot escape the
    // WHERE.
    const int expected = foodCount(QStringLiteral("(") + oracle + QStringLiteral(")"));
    withChooser(QStringLiteral("AddRecipes"), [&](frmFindFoods* f) {
        withAdvanced(f, [&](frmFindFoodsAdvanced* a) {
            for (const Row& row : rows) {
                a->cmbNutrients[row.row]->setCurrentIndex(row.op);
                a->cmbLogical[row.row]->setCurrentText(row.logic);
                if (AdvancedFilter::isComparison(row.op))
                    type(a, QStringLiteral("txtNutrients(%1)").arg(row.row), row.value);
            }
            click(a, QStringLiteral("cmdApply"));
            click(a, QStringLiteral("cmdCancel"));
        });
        // Apply ticked Enable advanced and searched, so the rows already follow the filter.
        QCOMPARE(f->rsFindFoods->count(), expected);
        // The name pattern and the filter narrow together; unticking drops the filter.
        type(f, QStringLiteral("txtFoodName"), QStringLiteral("b"));
        QCOMPARE(f->rsFindFoods->count(),
                 foodCount(QStringLiteral("(") + oracle + QStringLiteral(") AND Shrt_Desc LIKE 'b%'")));
        // The box was ticked by Apply, so this click unticks it and the filter is dropped.
        click(f, QStringLiteral("chkAdvanced"));
        QCOMPARE(f->rsFindFoods->count(), foodCount(QStringLiteral("Shrt_Desc LIKE 'b%'")));
        click(f, QStringLiteral("cmdCancel"));
    });
    // A later opening in the same run applies the same filter as soon as the box is ticked.
    withChooser(QStringLiteral("AddRecipes"), [&](frmFindFoods* f) {
        // A new chooser starts with the box unticked and lists every food, though SQLFilters still
        // holds the filter.
        QCOMPARE(f->rsFindFoods->count(), 7234);
        click(f, QStringLiteral("chkAdvanced"));
        QCOMPARE(f->rsFindFoods->count(), expected);
        click(f, QStringLiteral("cmdCancel"));
    });
}

void TestFoodSearch::applyTicksEnableAdvancedAndSearchesOnce()
{
    withChooser(QStringLiteral("AddRecipes"), [&](frmFindFoods* f) {
        // Ticked while all ten strings are empty: no filter at all.
        click(f, QStringLiteral("chkAdvanced"));
        // With all strings empty, ticking adds no condition.
        QCOMPARE(f->rsFindFoods->count(), 7234);
        click(f, QStringLiteral("chkAdvanced"));
        // rowsReset fires once for each search, so the spy counts searches from here on.
        QSignalSpy searches(f->rsFindFoods, &RecordCursor::rowsReset);
        withAdvanced(f, [&](frmFindFoodsAdvanced* a) {
            a->cmbNutrients[0]->setCurrentIndex(3);
            type(a, QStringLiteral("txtNutrients(0)"), QStringLiteral("850"));
            click(a, QStringLiteral("cmdApply"));
            // Apply with the box unticked ticks it, and that leads to exactly one search.
            QCOMPARE(searches.count(), 1);
            QVERIFY(f->chkAdvanced->isChecked());
            // Already ticked: Apply searches itself, once.
            type(a, QStringLiteral("txtNutrients(0)"), QStringLiteral("880"));
            // With the box already ticked, Apply runs the search itself, once.
            click(a, QStringLiteral("cmdApply"));
            QCOMPARE(searches.count(), 2);
            click(a, QStringLiteral("cmdCancel"));
        });
        QCOMPARE(f->rsFindFoods->count(), foodCount(QStringLiteral("Energ_Kcal > 880")));
        // After an Apply, the next opening would restore the rows rather than show defaults.
        QVERIFY(!f->FirstTime);
        click(f, QStringLiteral("cmdCancel"));
    });
}

void TestFoodSearch::nutrientInfoKeepsTheChoosersTag()
{
    QObject owner;
    Delivery delivery;
    registerDouble(QStringLiteral("AddRecipes"), &owner, &delivery);
    withChooser(QStringLiteral("AddRecipes"), [&](frmFindFoods* f) {
        type(f, QStringLiteral("txtFoodName"), QStringLiteral("%lox"));
        withAdvanced(f, [&](frmFindFoodsAdvanced* a) {
            // Row 0 is calories and row 6 a tracked nutrient, so both the fixed and the user-named
            // cases are covered.
            for (int row : {0, 6}) {
                QString caption, callerSeen;
                answerNext([&](QDialog* info) {
                    caption = info->windowTitle();
                    // Read while the info window is open; it carries the advanced window's tag,
                    // not the chooser's.
                    callerSeen = frmNutrientInfo::CallerTag;
                    click(info, QStringLiteral("cmdOK"));
                });
                click(a, QStringLiteral("lblNutInfo(%1)").arg(row));
                QCOMPARE(callerSeen, QStringLiteral("AdvancedFind"));
                QCOMPARE(caption, a->lblNutrient[row]->text() + QStringLiteral(" information: Sample Diet"));
                // The advanced window publishes the nutrient's name and unit for the info window
                // through these statics.
                QCOMPARE(frmFindFoodsAdvanced::InfoNutrient,
                         row == 0 ? QStringLiteral("Calories") : G().gNutUserName[6]);
                QCOMPARE(frmFindFoodsAdvanced::NutUnit, row == 0 ? QStringLiteral("kcal") : QStringLiteral("mg"));
            }
            click(a, QStringLiteral("cmdCancel"));
        });
        // The pick still reaches the window that opened the chooser.
        QCOMPARE(f->callerTag(), QStringLiteral("AddRecipes"));
        answerNext([](QDialog* entry) { entry->close(); });
        click(f, QStringLiteral("cmdChoose"));
    });
    QCOMPARE(delivery.code, 3965);
}

// QTEST_MAIN creates the application and runs every private slot, with init and cleanup around
// each test.
QTEST_MAIN(TestFoodSearch)
#include "tst_foodsearch.moc"
