// The shipped foods, portions, groups, food-guide servings and exercises as the built database holds
// them: the protected number ranges, the links between the tables, the servings invariants, the food
// guide's equivalents for one household portion of common foods, and a few values straight from the
// sources.

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QVariant>
#include <QtTest>
#include <cmath>

#include "TestSupport.h"
#include "platform/AppError.h"
#include "platform/Database.h"

namespace {
// These are the thirty servings columns of PYRAMID_DATA. The servings test selects them after
// NDB_No, so column i is read at query position i + 1. The portion test refuses any column name
// not in this list before it splices that name into SQL.
const QStringList kServingColumns = {
    QStringLiteral("G_Total"),  QStringLiteral("G_Whl"),   QStringLiteral("G_NWhl"),   QStringLiteral("V_Tot"),
    QStringLiteral("V_DRKGR"),  QStringLiteral("V_DPYEL"), QStringLiteral("V_POTATO"), QStringLiteral("V_STARCY"),
    QStringLiteral("V_TOMATO"), QStringLiteral("V_OTHER"), QStringLiteral("F_Total"),  QStringLiteral("F_CITMLB"),
    QStringLiteral("F_OTHER"),  QStringLiteral("D_Total"), QStringLiteral("D_Milk"),   QStringLiteral("D_Yogurt"),
    QStringLiteral("D_CHEESE"), QStringLiteral("M_MPF"),   QStringLiteral("M_Meat"),   QStringLiteral("M_Organ"),
    QStringLiteral("M_Frank"),  QStringLiteral("M_POULT"), QStringLiteral("M_Fish"),   QStringLiteral("M_Egg"),
    QStringLiteral("M_Soy"),    QStringLiteral("M_NUTSD"), QStringLiteral("LEGUMES"),  QStringLiteral("DISCFAT"),
    QStringLiteral("ADD_SUG"),  QStringLiteral("A_BEV"),
};

// Returns the single value of a one-value query as an int. A Null value becomes 0 through
// QVariant::toInt.
int count(const QString& sql) { return Db::scalar(sql).toInt(); }

// Text whose UTF-8 bytes were once read as Latin-1 and encoded again ("neighbor\u00e2\u0080\u0099s"):
// it holds C1 control characters, or its characters taken as bytes are UTF-8 themselves.
bool encodedTwice(const QString& text)
{
    // `latin` stays true only while every character fits in one byte, so toLatin1 loses nothing.
    // `wide` becomes true once any character is non-ASCII, since plain ASCII reads the same either
    // way.
    bool latin = true, wide = false;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80 && c.unicode() <= 0x9F) return true;
        latin = latin && c.unicode() <= 0xFF;
        wide = wide || c.unicode() >= 0x80;
    }
    // A character above U+00FF cannot be a byte read as Latin-1, and pure ASCII is unchanged by
    // the round trip, so both cases count as not encoded twice.
    if (!latin || !wide) return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(text.toLatin1());
    return !utf8.hasError() && decoded != text;
}
}  // namespace

// QtTest calls init before each test function and cleanup after it, so every test reads the
// database that initShipped prepares.
class TestShippedData : public QObject {
    Q_OBJECT
    TestSupport::Fixture fixture;

private slots:
    void init() { fixture.initShipped(); }
    void cleanup() { fixture.cleanup(); }

    void shippedRangesAndNextNumbers();
    void tablesAreLinked();
    void servingsAreCompleteAndAddUp();
    void householdPortionGivesGuideEquivalent_data();
    void householdPortionGivesGuideEquivalent();
    void valuesFromTheSources_data();
    void valuesFromTheSources();
    void noTextIsEncodedTwice();
    void helpContentsListEverySection();
};

void TestShippedData::shippedRangesAndNextNumbers()
{
    // Together with the MIN and MAX checks below, this pins the shipped foods to the numbers
    // 1..7234, with as many rows as that range holds.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ABBREV")), 7234);
    QCOMPARE(count(QStringLiteral("SELECT MIN(NDB_No) FROM ABBREV")), 1);
    QCOMPARE(count(QStringLiteral("SELECT MAX(NDB_No) FROM ABBREV")), 7234);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY")), 599);
    QCOMPARE(count(QStringLiteral("SELECT MAX(Exercise_Cd) FROM EX_DICTIONARY")), 599);
    // Food group '2600' and exercise group 23 are both named "Other", and these are the groups the
    // inserts below put a new food and a new exercise into.
    QCOMPARE(Db::scalar(QStringLiteral("SELECT FdGrp_Desc FROM FD_GROUP WHERE FdGrp_Cd = '2600'")).toString(),
             QStringLiteral("Other"));
    QCOMPARE(Db::scalar(QStringLiteral("SELECT Exercise_GroupDesc FROM EX_GROUP WHERE Exercise_GrpCd = 23")).toString(),
             QStringLiteral("Other"));
    QCOMPARE(count(QStringLiteral("SELECT MAX(Exercise_GrpCd) FROM EX_GROUP")), 23);
    // No food group uses the code '0'.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FD_GROUP WHERE FdGrp_Cd = '0'")), 0);

    // New rows land past the protected ranges, also for exercises, of which fewer than 611 ship.
    Db::run(QStringLiteral("INSERT INTO ABBREV (Shrt_Desc, FdGrp_Cd) VALUES ('Enter new food...', '2600')"));
    // The new food takes 7235, the first number past the shipped foods.
    QCOMPARE(count(QStringLiteral("SELECT MAX(NDB_No) FROM ABBREV")), 7235);
    Db::run(
        QStringLiteral("INSERT INTO EX_DICTIONARY (Ex_Desc, Ex_GrpCd, METS) VALUES ('Enter new exercise...', 23, 2)"));
    // Only 599 exercises ship, yet the new one gets 612, so numbers 600 to 611 are never handed to
    // a user's exercise.
    QCOMPARE(count(QStringLiteral("SELECT MAX(Exercise_Cd) FROM EX_DICTIONARY")), 612);
    // The dictionary relies on the table refusing an exercise without a name.
    QVERIFY_THROWS_EXCEPTION(AppError, Db::run(QStringLiteral("INSERT INTO EX_DICTIONARY (Ex_Desc) VALUES ('')")));
}

void TestShippedData::tablesAreLinked()
{
    // Every food has one servings row and a group; its Portions are exactly its WEIGHT rows,
    // numbered 1..Portions; every exercise has a group; names are never empty.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ABBREV a LEFT JOIN PYRAMID_DATA p ON p.NDB_No = a.NDB_No "
                                  "WHERE p.NDB_No IS NULL")),
             0);
    // The same count as ABBREV, plus the join above finding no food without a row, means the
    // servings table holds one row per food.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PYRAMID_DATA")), 7234);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ABBREV a LEFT JOIN FD_GROUP g ON g.FdGrp_Cd = a.FdGrp_Cd "
                                  "WHERE g.FdGrp_Cd IS NULL")),
             0);
    // `Portions <> count` is Null rather than true when Portions is Null, so the explicit IS NULL
    // is what catches a missing count.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ABBREV a WHERE Portions IS NULL OR Portions <> "
                                  "(SELECT COUNT(*) FROM WEIGHT w WHERE w.NDB_No = a.NDB_No)")),
             0);
    // Every WEIGHT row's Seq lies within 1..its food's Portions, which together with the count
    // match above ties portions to their numbering.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM WEIGHT w JOIN ABBREV a ON a.NDB_No = w.NDB_No "
                                  "WHERE w.Seq < 1 OR w.Seq > a.Portions")),
             0);
    // Positive weights and amounts keep the portion test's division by Amount, and its gram
    // totals, meaningful.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM WEIGHT WHERE NOT (Gm_Wgt > 0 AND Amount > 0)")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY e LEFT JOIN EX_GROUP g "
                                  "ON g.Exercise_GrpCd = e.Ex_GrpCd WHERE g.Exercise_GrpCd IS NULL")),
             0);
    // No exercise has METS below 2. The exercise inserted in the ranges test uses exactly this
    // floor.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EX_DICTIONARY WHERE NOT (METS >= 2)")), 0);
    // coalesce turns a Null name into '', so Null names and blank names are both counted.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ABBREV WHERE trim(coalesce(Shrt_Desc, '')) = ''")), 0);
}

void TestShippedData::servingsAreCompleteAndAddUp()
{
    // Each total column is paired with the sub-columns it must equal the sum of. M_MPF's parts
    // leave out M_Egg, M_Soy and M_NUTSD.
    struct Total {
        const char* column;
        QStringList parts;
    };
    const QList<Total> totals = {
        {"G_Total", {QStringLiteral("G_Whl"), QStringLiteral("G_NWhl")}},
        {"V_Tot",
         {QStringLiteral("V_DRKGR"), QStringLiteral("V_DPYEL"), QStringLiteral("V_POTATO"), QStringLiteral("V_STARCY"),
          QStringLiteral("V_TOMATO"), QStringLiteral("V_OTHER")}},
        {"F_Total", {QStringLiteral("F_CITMLB"), QStringLiteral("F_OTHER")}},
        {"D_Total", {QStringLiteral("D_Milk"), QStringLiteral("D_Yogurt"), QStringLiteral("D_CHEESE")}},
        {"M_MPF",
         {QStringLiteral("M_Meat"), QStringLiteral("M_Organ"), QStringLiteral("M_Frank"), QStringLiteral("M_POULT"),
          QStringLiteral("M_Fish")}},
    };
    // One SELECT fetches NDB_No followed by every servings column, so each food is checked in a
    // single pass.
    QSqlQuery q =
        Db::run(QStringLiteral("SELECT NDB_No, %1 FROM PYRAMID_DATA").arg(kServingColumns.join(QStringLiteral(", "))));
    int rows = 0;
    while (q.next()) {
        ++rows;
        const int food = q.value(0).toInt();
        QHash<QString, double> v;
        // Every column must be present, finite and non-negative before any sum is formed.
        // Otherwise a Null would read as 0 and slip through the totals.
        for (int i = 0; i < kServingColumns.size(); ++i) {
            const QVariant value = q.value(i + 1);
            QVERIFY2(!value.isNull(),
                     qPrintable(QStringLiteral("food %1 %2 is Null").arg(food).arg(kServingColumns[i])));
            const double x = value.toDouble();
            QVERIFY2(std::isfinite(x) && x >= 0,
                     qPrintable(QStringLiteral("food %1 %2 = %3").arg(food).arg(kServingColumns[i]).arg(x)));
            v.insert(kServingColumns[i], x);
        }
        // The absolute tolerance of 1e-9 allows only floating-point rounding between a total and
        // the sum of its parts.
        for (const Total& t : totals) {
            double sum = 0;
            for (const QString& part : t.parts) sum += v.value(part);
            QVERIFY2(
                std::fabs(v.value(QLatin1String(t.column)) - sum) < 1e-9,
                qPrintable(
                    QStringLiteral("food %1: %2 is not the sum of its parts").arg(food).arg(QLatin1String(t.column))));
        }
    }
    // The loop must have visited one row per shipped food, so an empty result cannot pass
    // unnoticed.
    QCOMPARE(rows, 7234);
}

void TestShippedData::householdPortionGivesGuideEquivalent_data()
{
    // A shipped food, one of its portions (0 = the 100-gram portion) taken `count` times, the
    // servings column, and the food guide's equivalent of that amount.
    QTest::addColumn<int>("food");
    QTest::addColumn<int>("seq");
    QTest::addColumn<double>("count");
    QTest::addColumn<QString>("column");
    QTest::addColumn<double>("expected");
    // Whole milk takes portion 1 once and must give one dairy equivalent in D_Total.
    QTest::newRow("whole milk, 1 cup") << 70 << 1 << 1.0 << QStringLiteral("D_Total") << 1.0;
    QTest::newRow("cheddar, 1.5 oz") << 9 << 4 << 1.5 << QStringLiteral("D_Total") << 1.0;
    QTest::newRow("mozzarella part skim, 1.5 oz") << 28 << 1 << 1.5 << QStringLiteral("D_Total") << 1.0;
    QTest::newRow("processed American cheese, 2 oz") << 42 << 4 << 2.0 << QStringLiteral("D_Total") << 1.0;
    QTest::newRow("low-fat plain yogurt, 1 cup") << 106 << 4 << 1.0 << QStringLiteral("D_Total") << 1.0;
    QTest::newRow("cottage cheese, 2 cups") << 12 << 3 << 2.0 << QStringLiteral("D_Total") << 1.0;
    QTest::newRow("white bread, 1 slice") << 4765 << 1 << 1.0 << QStringLiteral("G_Total") << 1.0;
    QTest::newRow("whole-wheat bread, 1 slice") << 4769 << 1 << 1.0 << QStringLiteral("G_Whl") << 1.0;
    QTest::newRow("cooked white rice, 1/2 cup") << 5557 << 1 << 0.5 << QStringLiteral("G_NWhl") << 1.0;
    QTest::newRow("cooked brown rice, 1/2 cup") << 5552 << 1 << 0.5 << QStringLiteral("G_Whl") << 1.0;
    QTest::newRow("cooked spaghetti, 1/2 cup") << 5625 << 1 << 0.5 << QStringLiteral("G_Total") << 1.0;
    QTest::newRow("cooked oatmeal, 1/2 cup") << 1346 << 1 << 0.5 << QStringLiteral("G_Whl") << 1.0;
    QTest::newRow("corn flakes, 1 cup (28 g)") << 1284 << 1 << 1.0 << QStringLiteral("G_Total") << 1.0;
    QTest::newRow("raw apple, 1 cup") << 1609 << 1 << 1.0 << QStringLiteral("F_OTHER") << 1.0;
    QTest::newRow("banana, 1 cup") << 1646 << 2 << 1.0 << QStringLiteral("F_Total") << 1.0;
    QTest::newRow("raw orange, 1 cup") << 1765 << 1 << 1.0 << QStringLiteral("F_CITMLB") << 1.0;
    QTest::newRow("orange juice, 1 cup") << 1770 << 1 << 1.0 << QStringLiteral("F_CITMLB") << 1.0;
    QTest::newRow("strawberries, 1 cup") << 1863 << 1 << 1.0 << QStringLiteral("F_CITMLB") << 1.0;
    QTest::newRow("raisins, 1/2 cup") << 1850 << 2 << 0.5 << QStringLiteral("F_Total") << 1.0;
    QTest::newRow("raw spinach, 2 cups") << 2609 << 1 << 2.0 << QStringLiteral("V_DRKGR") << 1.0;
    QTest::newRow("raw broccoli, 1 cup") << 2316 << 1 << 1.0 << QStringLiteral("V_DRKGR") << 1.0;
    QTest::newRow("cooked broccoli, 1 cup") << 2317 << 1 << 1.0 << QStringLiteral("V_DRKGR") << 1.0;
    QTest::newRow("raw carrots, 1 cup") << 2345 << 1 << 1.0 << QStringLiteral("V_DPYEL") << 1.0;
    QTest::newRow("baked sweet potato, 1 cup") << 2650 << 1 << 1.0 << QStringLiteral("V_DPYEL") << 1.0;
    QTest::newRow("raw tomato, 1 cup") << 2665 << 2 << 1.0 << QStringLiteral("V_TOMATO") << 1.0;
    QTest::newRow("cooked green peas, 1 cup") << 2496 << 1 << 1.0 << QStringLiteral("V_STARCY") << 1.0;
    // Seq 0 means count × 100 g, so 0.2835 gives 28.35 g, one ounce, of roast chicken.
    QTest::newRow("roasted chicken, 1 oz") << 465 << 0 << 0.2835 << QStringLiteral("M_POULT") << 1.0;
    QTest::newRow("broiled ground beef, 1 oz") << 6545 << 0 << 0.2835 << QStringLiteral("M_Meat") << 1.0;
    QTest::newRow("cooked salmon, 1 oz") << 4023 << 1 << 1.0 << QStringLiteral("M_Fish") << 1.0;
    QTest::newRow("hard-boiled egg, 1 large") << 118 << 3 << 1.0 << QStringLiteral("M_Egg") << 1.0;
    QTest::newRow("peanut butter, 1 tbsp") << 4138 << 1 << 1.0 << QStringLiteral("M_NUTSD") << 1.0;
    // One ounce of almonds is expected to give two equivalents in M_NUTSD, not one.
    QTest::newRow("almonds, 1 oz") << 3074 << 5 << 1.0 << QStringLiteral("M_NUTSD") << 2.0;
    QTest::newRow("cooked kidney beans, 1/4 cup") << 4074 << 1 << 0.25 << QStringLiteral("LEGUMES") << 1.0;
    QTest::newRow("cooked lentils, 1/4 cup") << 4110 << 1 << 0.25 << QStringLiteral("LEGUMES") << 1.0;
    // DISCFAT is compared in grams of fat, so one tablespoon of oil expects 13.5 rather than 1.
    QTest::newRow("olive oil, 1 tbsp (grams of fat)") << 300 << 1 << 1.0 << QStringLiteral("DISCFAT") << 13.5;
    QTest::newRow("white sugar, 1 tsp") << 5400 << 2 << 1.0 << QStringLiteral("ADD_SUG") << 1.0;
    QTest::newRow("beer, 1 can") << 3557 << 2 << 1.0 << QStringLiteral("A_BEV") << 1.0;
    // Five times portion 1 makes the five fluid ounces the row name states.
    QTest::newRow("red wine, 5 fl oz") << 3607 << 1 << 5.0 << QStringLiteral("A_BEV") << 1.0;
}

void TestShippedData::householdPortionGivesGuideEquivalent()
{
    QFETCH(int, food);
    QFETCH(int, seq);
    QFETCH(double, count);
    QFETCH(QString, column);
    QFETCH(double, expected);
    // Only listed columns pass, because the column name is spliced into the query below.
    QVERIFY(kServingColumns.contains(column));
    // This is the default for seq 0: count times the 100-gram portion.
    double grams = count * 100.0;
    if (seq != 0) {
        QSqlQuery w =
            Db::run(QStringLiteral("SELECT Gm_Wgt, Amount FROM WEIGHT WHERE NDB_No = ? AND Seq = ?"), {food, seq});
        QVERIFY(w.next());
        // Gm_Wgt is the weight of Amount units of the portion, so grams = count × Gm_Wgt / Amount.
        // For example, half of a portion weighing 200 g for an Amount of 1 gives 100 g.
        grams = count * w.value(0).toDouble() / w.value(1).toDouble();
    }
    const double per100 =
        Db::scalar(QStringLiteral("SELECT %1 FROM PYRAMID_DATA WHERE NDB_No = ?").arg(column), {food}).toDouble();
    // Servings are stored per 100 g, so they are scaled by the grams eaten.
    const double got = per100 * grams / 100.0;
    // The tolerance is 20 % of the expected value. An expected 1.0 accepts 0.8 to 1.2, and the
    // olive oil's 13.5 accepts 10.8 to 16.2.
    QVERIFY2(std::fabs(got - expected) <= 0.2 * expected,
             qPrintable(QStringLiteral("%1 g give %2 %3, expected %4").arg(grams).arg(got).arg(column).arg(expected)));
}

void TestShippedData::valuesFromTheSources_data()
{
    // Food numbers follow the USDA numbers of the kept foods; an empty source field stays Null.
    QTest::addColumn<int>("food");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("expected");
    // The expected value is a QVariant. A string is compared as text, a number as a double, and an
    // invalid QVariant demands Null.
    QTest::newRow("butter is food 1") << 1 << QStringLiteral("Shrt_Desc")
                                      << QVariant(QStringLiteral("BUTTER,WITH SALT"));
    QTest::newRow("butter energy") << 1 << QStringLiteral("Energ_Kcal") << QVariant(717.0);
    QTest::newRow("butter fat") << 1 << QStringLiteral("Total_Fat") << QVariant(81.11);
    QTest::newRow("butter portions") << 1 << QStringLiteral("Portions") << QVariant(4);
    // An invalid QVariant() stands for "not recorded", which the test reads as a Null column.
    QTest::newRow("butter theobromine not recorded") << 1 << QStringLiteral("Theobromine") << QVariant();
    QTest::newRow("whole milk calcium") << 70 << QStringLiteral("Calcium") << QVariant(113.0);
    QTest::newRow("whole milk group") << 70 << QStringLiteral("FdGrp_Cd") << QVariant(QStringLiteral("0100"));
    QTest::newRow("raw apple vitamin C") << 1609 << QStringLiteral("Vit_C") << QVariant(4.6);
    // A recorded 0.0 differs from Null. This row would fail if the caffeine were missing instead
    // of zero.
    QTest::newRow("raw apple caffeine") << 1609 << QStringLiteral("Caffeine") << QVariant(0.0);
    QTest::newRow("cooked brown rice carbohydrate") << 5552 << QStringLiteral("Carbohydrt") << QVariant(22.96);
    QTest::newRow("raw broccoli vitamin K") << 2316 << QStringLiteral("Vit_K") << QVariant(101.6);
    QTest::newRow("caraway cheese sugars not recorded") << 8 << QStringLiteral("Sugar_Tot") << QVariant();
    QTest::newRow("red wine alcohol") << 3607 << QStringLiteral("Alcohol") << QVariant(10.6);
    // 7234 is the last shipped food, so its ChooseNum checks that the counter starts at 0 right up
    // to the end of the range.
    QTest::newRow("pick counter starts at 0") << 7234 << QStringLiteral("ChooseNum") << QVariant(0);
}

void TestShippedData::valuesFromTheSources()
{
    QFETCH(int, food);
    QFETCH(QString, column);
    QFETCH(QVariant, expected);
    // The column name is spliced into the SQL, so it must first pass as a plain identifier.
    QVERIFY(Db::isPlainIdentifier(column));
    const QVariant value = Db::scalar(QStringLiteral("SELECT %1 FROM ABBREV WHERE NDB_No = ?").arg(column), {food});
    // An invalid expectation requires Null, and the stray value is shown if one is found.
    if (!expected.isValid()) {
        QVERIFY2(value.isNull(), qPrintable(value.toString()));
    } else if (expected.typeId() == QMetaType::QString) {
        QCOMPARE(value.toString(), expected.toString());
    } else {
        QVERIFY(!value.isNull());
        QCOMPARE(value.toDouble(), expected.toDouble());
    }
}

void TestShippedData::noTextIsEncodedTwice()
{
    // These self-checks make sure the helper flags both kinds of double encoding and leaves
    // correct curly quotes and accented text alone.
    QVERIFY(encodedTwice(QStringLiteral("neighbor\u00e2\u0080\u0099s house")));
    QVERIFY(encodedTwice(QStringLiteral("Cr\u00c3\u00a8me")));
    QVERIFY(!encodedTwice(QStringLiteral("neighbor\u2019s house")));
    QVERIFY(!encodedTwice(QStringLiteral("Cr\u00e8me br\u00fbl\u00e9e")));
    QStringList found;
    // Every user table is scanned, skipping SQLite's internal sqlite_* tables.
    QSqlQuery tables =
        Db::run(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                               "'sqlite%'"));
    while (Db::next(tables)) {
        const QString table = tables.value(0).toString();
        QSqlQuery columns =
            Db::run(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE type = 'TEXT'"), {table});
        while (Db::next(columns)) {
            const QString column = columns.value(0).toString();
            // Names from the database's own catalogue, quoted as identifiers.
            QSqlQuery values = Db::run(
                QStringLiteral("SELECT DISTINCT \"%1\" FROM \"%2\" WHERE \"%1\" GLOB '*[^ -~]*'").arg(column, table));
            while (Db::next(values)) {
                const QString text = values.value(0).toString();
                if (encodedTwice(text)) found << table + QLatin1Char('.') + column + QStringLiteral(": ") + text;
            }
        }
    }
    // Every offending value is listed in the failure message, prefixed with its table and column.
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    // Exercise 497 keeps its right single quotation marks decoded once.
    QCOMPARE(Db::scalar(QStringLiteral("SELECT Ex_Desc FROM EX_DICTIONARY WHERE Exercise_Cd = 497")).toString(),
             QStringLiteral("Walking to neighbor\u2019s house or family\u2019s house for social reasons"));
}

void TestShippedData::helpContentsListEverySection()
{
    // The help file is read from the source tree, not from an installed copy.
    QFile file(QStringLiteral(HALVORA_SOURCE_DIR "/docs/HelpFile.html"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    QStringList listed, sections;
    // The table of contents is the text between the first <nav> and the following </nav>.
    const QString contents = html.section(QStringLiteral("<nav>"), 1).section(QStringLiteral("</nav>"), 0, 0);
    // Anchors made of lowercase letters only are collected, in the order they appear.
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral("href=\"#([a-z]+)\"")).globalMatch(contents))
        listed << m.captured(1);
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral("<section id=\"([a-z]+)\">\\s*<h2>")).globalMatch(html))
        sections << m.captured(1);
    // The contents must list exactly these sections, in the same order.
    QCOMPARE(listed, sections);
    QVERIFY(listed.contains(QStringLiteral("analysis")));
    // Every heading of a part stands in its own section, so that the contents reach it.
    QCOMPARE(html.count(QStringLiteral("<h2>")), sections.size());
    // Balanced section tags keep the section-and-heading pattern above from skipping a part.
    QCOMPARE(html.count(QStringLiteral("<section")), html.count(QStringLiteral("</section>")));
}

QTEST_MAIN(TestShippedData)
#include "tst_shippeddata.moc"
