// The servings editor, driven as a person drives it: boxes typed into and left with Tab, buttons
// clicked, messages answered; then what the window shows, what its graph drew and what the database
// holds.

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "platform/BarCanvas.h"
#include "platform/Database.h"
#include "platform/ModalSeam.h"
#include "platform/WindowRegistry.h"
#include "servings/frmPyramidData.h"

using TestSupport::find;
using Line = BarCanvas::Line;

namespace {
// NDB number of the food each test opens; `init()` inserts it with the servings below before every
// test function.
constexpr qint32 kApple = 1;

// A stored row whose totals are the sums of their parts (TotalMeats = 2 + 0.25 + 0 + 0.5 + 0.25 = 3).
QVariantMap appleServings()
{
    // Several columns are left out (for example V_OTHER, M_Organ and the soy column). Those
    // columns get whatever the table gives them, and the form shows them as "0". The group totals
    // agree with their parts: G_Total 0.75 = 0.5 + 0.25, F_Total 0.5 = 0.2 + 0.3, D_Total 1 =
    // D_Milk 1.
    return {{"G_Total", 0.75}, {"G_Whl", 0.5},    {"G_NWhl", 0.25}, {"V_Tot", 0.1},   {"V_DRKGR", 0.1},
            {"F_Total", 0.5},  {"F_CITMLB", 0.2}, {"F_OTHER", 0.3}, {"D_Total", 1.0}, {"D_Milk", 1.0},
            {"M_MPF", 2.0},    {"M_Meat", 1.5},   {"M_Fish", 0.5},  {"M_Egg", 0.25},  {"M_NUTSD", 0.5},
            {"LEGUMES", 0.25}, {"DISCFAT", 12.0}, {"ADD_SUG", 1.0}};
}

// Always adds the ABBREV row. With `withRow` false the food has a description but no PYRAMID_DATA
// row, which is the case `foodWithoutRowGetsZeroRow` opens.
void addFood(qint32 ndb, const QString& description, const QVariantMap& servings, bool withRow = true)
{
    Db::run(QStringLiteral("INSERT INTO ABBREV (NDB_No, Shrt_Desc) VALUES (?, ?)"), {ndb, description});
    if (!withRow) return;
    QStringList columns = {QStringLiteral("NDB_No")};
    QStringList marks = {QStringLiteral("?")};
    QVariantList values = {ndb};
    // Columns, marks and values are filled in the same pass, so the nth column always lines up
    // with the nth bound value, in the map's sorted key order.
    for (auto it = servings.begin(); it != servings.end(); ++it) {
        columns << it.key();
        marks << QStringLiteral("?");
        values << it.value();
    }
    // For two keys the statement reads `INSERT INTO PYRAMID_DATA (NDB_No,A,B) VALUES (?,?,?)`.
    // Column names are spliced in as text; only the values are bound.
    Db::run(QStringLiteral("INSERT INTO PYRAMID_DATA (%1) VALUES (%2)").arg(columns.join(','), marks.join(',')),
            values);
}

QVariant stored(qint32 ndb, const QString& column)
{
    return Db::scalar(QStringLiteral("SELECT %1 FROM PYRAMID_DATA WHERE NDB_No = ?").arg(column), {ndb});
}

QString boxText(QWidget* window, const QString& name) { return find<QLineEdit>(window, name)->text(); }
QString labelText(QWidget* window, const QString& name) { return find<QLabel>(window, name)->text(); }

// Types into a box and leaves it with Tab, as a person does.
void enter(QWidget* window, const QString& name, const QString& text)
{
    // Tab moves the focus out of the box, and that is what runs the form's check and total update.
    // A test that expects a refusal message must arrange its answer before calling this.
    TestSupport::type(window, name, text);
    QTest::keyClick(find<QLineEdit>(window, name), Qt::Key_Tab);
}

// One bar as drawn: its four outline sides, then the lines of its filling.
struct Bar {
    // The first four lines taken for the bar; in the graph test they are left side up, top, right
    // side down, bottom back.
    QVector<Line> outline;
    // Horizontal lines from the bar's left edge to 500 px right of it, in drawing order from the
    // bottom edge upward.
    QVector<Line> fill;
};

// Splits the canvas's flat line list into bars. It relies on each bar being drawn as four outline
// sides followed by its filling. The filling ends at the first line that is not horizontal, 500 px
// wide and starting at the bar's left x. The next bar's first outline side runs vertically, so it
// stops the loop.
QVector<Bar> barsOf(const BarCanvas* canvas)
{
    QVector<Bar> bars;
    const QVector<Line>& lines = canvas->lines();
    for (int i = 0; i < lines.size();) {
        Bar bar;
        bar.outline = lines.mid(i, 4);
        i += 4;
        // The left x comes from the first outline side's start point, for example 10 for bar 0 and
        // 600 for bar 1.
        const int left = bar.outline.first().from.x();
        while (i < lines.size() && lines[i].from.y() == lines[i].to.y() && lines[i].from.x() == left &&
               lines[i].to.x() == left + 500)
            bar.fill << lines[i++];
        bars << bar;
    }
    return bars;
}
}  // namespace

// `init()` rebuilds an empty database before each test function, and `cleanup()` tears it down
// afterwards, so no test sees another's rows or triggers.
class TestServings : public QObject {
    Q_OBJECT
    TestSupport::Fixture fixture;

    // `Load` builds the window for the food and description. Activating it gives keyboard focus to
    // the window, so key clicks and Tab reach its boxes.
    frmPyramidData* open(qint32 ndb, const QString& description = QStringLiteral("APPLES,RAW"))
    {
        frmPyramidData* window = frmPyramidData::Load(ndb, description);
        TestSupport::activate(window);
        return window;
    }

private slots:
    // With the C locale, numbers format and parse with '.' decimals, so `QString::number` and the
    // expected texts such as "0.75" match the boxes.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init()
    {
        // The 2000 kcal diet fixes the recommended servings the labels show (6 grains, 2.5
        // vegetables, 2 fruits, 24 g fats, 3 dairy, 5.5 meat). `LastControl` is static and
        // outlives a window, so it is emptied so that each test starts with no box left.
        fixture.initEmpty();
        G().gDietCalories = 2000;
        frmPyramidData::LastControl.clear();
        addFood(kApple, QStringLiteral("Apples, raw, with skin"), appleServings());
    }
    void cleanup() { fixture.cleanup(); }

    void opensOnStoredRow();
    void foodWithoutRowGetsZeroRow();
    void unknownFoodReportsAndWritesNothing();
    void opensModallyThroughSeam();
    void graph_data();
    void graph();
    void amountRefused_data();
    void amountRefused();
    void entryCheck_data();
    void entryCheck();
    void groupTotals_data();
    void groupTotals();
    void saveStoresEntriesAndTotals();
    void shortcutSaveChecksTheBoxFirst();
    void closingDropsUnsavedEntries_data();
    void closingDropsUnsavedEntries();
    void refusedSaveKeepsEntries();
    void tooLargeEntryIsNeverStored();
    void backgroundClickRechecksLastBoxLeft();
    void emptyStoredTotalDoesNotTrapFocus();
    void tabOrderAndUnclippedText();
};

void TestServings::opensOnStoredRow()
{
    // The window title is built from the description passed to `Load`. The text box shows the
    // ABBREV description stored for the food.
    frmPyramidData* w = open(kApple, QStringLiteral("Apples (dictionary text)"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Apples (dictionary text) pyramid groups"));
    QCOMPARE(find<QPlainTextEdit>(w, QStringLiteral("txtShrt_Desc"))->toPlainText(),
             QStringLiteral("Apples, raw, with skin"));
    QVERIFY(find<QPlainTextEdit>(w, QStringLiteral("txtShrt_Desc"))->isReadOnly());

    const QVariantMap servings = appleServings();
    // Each box shows its stored value through `QString::number`, so 1.0 reads "1" and 0.75 reads
    // "0.75". A column missing from the map reads "0". Only total boxes are read-only.
    for (const Servings::ServingsBox& boxInfo : Servings::servingsBoxes()) {
        const QString expected =
            servings.contains(boxInfo.column) ? QString::number(servings[boxInfo.column].toDouble()) : "0";
        QCOMPARE(boxText(w, boxInfo.box), expected);
        QCOMPARE(find<QLineEdit>(w, boxInfo.box)->isReadOnly(), boxInfo.isTotal);
    }
    // This box has no column of its own and is summed when the form opens. M_Meat 1.5 + M_Fish 0.5
    // + M_Egg 0.25 + M_NUTSD 0.5 + LEGUMES 0.25 gives 3.
    QCOMPARE(boxText(w, "virTotalMeats"), QStringLiteral("3"));
    QVERIFY(find<QLineEdit>(w, "virTotalMeats")->isReadOnly());
    QCOMPARE(boxText(w, "virAmount"), QStringLiteral("100"));
    QCOMPARE(labelText(w, "lblExplainGraph"),
             QStringLiteral("*Servings in 100 grams out of recommended servings amount."));

    // 100 g against the 2000 kcal day: Grains .75 of 6, Vegs .1 of 2.5, Fruits .5 of 2, Fats 12 of 24 g,
    // Dairy 1 of 3, Meat 3 of 5.5.
    const QStringList suffixes = {"Gr", "Vg", "Fru", "Fts", "Dy", "Mts"};
    // The actual figures have one decimal and drop the leading zero below 1, so grains 0.75 shows
    // ".8".
    const QStringList actual = {".8", ".1", ".5", "12.0", "1.0", "3.0"};
    const QStringList recommended = {"6.0", "2.5", "2.0", "24.0", "3.0", "5.5"};
    // Each percentage is actual over recommended, rounded: 0.75 / 6 = 12.5% shows "13%", 0.1 / 2.5
    // shows "4%", 3 / 5.5 = 54.5% shows "55%".
    const QStringList percent = {"13%", "4%", "25%", "50%", "33%", "55%"};
    for (int i = 0; i < suffixes.size(); ++i) {
        QCOMPARE(labelText(w, "lblAct" + suffixes[i]), actual[i]);
        QCOMPARE(labelText(w, "lblRec" + suffixes[i]), recommended[i]);
        QCOMPARE(labelText(w, "lblPct" + suffixes[i]), percent[i]);
    }
    QCOMPARE(barsOf(w->pctPyramid).size(), 6);
}

void TestServings::foodWithoutRowGetsZeroRow()
{
    // The food has only an ABBREV row, so opening it must create the PYRAMID_DATA row itself.
    addFood(7235, QStringLiteral("MY SOUP"), {}, false);
    frmPyramidData* w = open(7235, QStringLiteral("MY SOUP"));
    // Exactly one zero row is written, and every servings column holds 0.
    QCOMPARE(Db::scalar("SELECT count(*) FROM PYRAMID_DATA WHERE NDB_No = 7235").toInt(), 1);
    for (const QString& column : Servings::servingsColumns()) QCOMPARE(stored(7235, column).toDouble(), 0.0);
    for (const Servings::ServingsBox& boxInfo : Servings::servingsBoxes())
        QCOMPARE(boxText(w, boxInfo.box), QStringLiteral("0"));
    QCOMPARE(boxText(w, "virTotalMeats"), QStringLiteral("0"));

    // The new row is edited like any other.
    enter(w, "txtF_OTHER", "0.5");
    // Save writes the entry and the group total it was summed into: 0 + 0.5 gives F_Total 0.5.
    TestSupport::click(w, "cmdUpt");
    QCOMPARE(stored(7235, "F_OTHER").toDouble(), 0.5);
    QCOMPARE(stored(7235, "F_Total").toDouble(), 0.5);
}

void TestServings::unknownFoodReportsAndWritesNothing()
{
    // Food 4242 has neither an ABBREV nor a PYRAMID_DATA row. Unlike the case above, no row is
    // made for it.
    frmPyramidData* w = open(4242, QStringLiteral("GONE"));
    // Both reports are expected, in this order: graph plotting first, then the meat total.
    QCOMPARE(fixture.takeErrorReports(),
             QStringList({"Error 3021 (No current record.) in procedure PlotPyramidGraph of Form frmPyramidData at 20",
                          "Error 13 (Type mismatch) in procedure UpdateMeatTot of Form frmPyramidData at 10"}));
    QCOMPARE(Db::scalar("SELECT count(*) FROM PYRAMID_DATA WHERE NDB_No = 4242").toInt(), 0);
    // Nothing to edit and nothing to save; the window still closes.
    QVERIFY(!find<QLineEdit>(w, "txtG_Whl")->isEnabled());
    // With the boxes and Save disabled, Exit (`cmdCancel`) is the only way out, and it still hides
    // the window.
    QVERIFY(!w->cmdUpt->isEnabled());
    TestSupport::click(w, "cmdCancel");
    QVERIFY(!w->isVisible());
}

void TestServings::opensModallyThroughSeam()
{
    QString caption, amount;
    // `Open` shows the window modally and returns only once it closes. The callback runs on the
    // shown dialog, so the title and amount are read there before Cancel closes it.
    TestSupport::answerNext([&](QDialog* shown) {
        caption = shown->windowTitle();
        amount = boxText(shown, "virAmount");
        TestSupport::click(shown, "cmdCancel");
    });
    frmPyramidData::Open(kApple, QStringLiteral("APPLES,RAW"));
    QCOMPARE(caption, QStringLiteral("APPLES,RAW pyramid groups"));
    QCOMPARE(amount, QStringLiteral("100"));
}

void TestServings::graph_data()
{
    // The grains total stored per 100 g. The bar and labels scale it by the entered amount.
    QTest::addColumn<double>("grains");  // G_Total per 100 g
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<int>("topY");  // the last (top) line of the grains filling
    // 1.25 at 200 g gives 2.5 servings, and 2.5 / 6 = 41.7% shows "42%". The bar spans y 3065
    // (bottom) to 90 (top), which is 2975 px. The filling rises 2975 × 2.5 / 6 ≈ 1240 px, to y
    // 1825.
    QTest::newRow("1.25 at 200 g") << 1.25 << "200"
                                   << "2.5"
                                   << "42%" << 1825;
    // No grams means no servings, so the filling is a single line on the bottom edge at y 3065.
    QTest::newRow("amount 0") << 1.25 << "0"
                              << ".0"
                              << "0%" << 3065;
    // 15 servings is 250% of 6. The filling stops at the top edge, y 90, rather than running past
    // it.
    QTest::newRow("two and a half times") << 7.5 << "200"
                                          << "15.0"
                                          << "250%" << 90;
    // 100 / 6 = 1666.7% shows "1667%". The filling is still held at y 90.
    QTest::newRow("far over is held to the outline") << 100.0 << "100"
                                                     << "100.0"
                                                     << "1667%" << 90;
}

void TestServings::graph()
{
    QFETCH(double, grains);
    QFETCH(QString, amount);
    QFETCH(QString, actual);
    QFETCH(QString, percent);
    QFETCH(int, topY);
    // DISCFAT 48 makes the fats bar's fullness depend only on the amount, as checked at the end of
    // this test.
    Db::run("UPDATE PYRAMID_DATA SET G_Total = ?, DISCFAT = 48 WHERE NDB_No = ?", {grains, kApple});
    frmPyramidData* w = open(kApple);
    enter(w, "virAmount", amount);

    QCOMPARE(labelText(w, "lblActGr"), actual);
    QCOMPARE(labelText(w, "lblRecGr"), QStringLiteral("6.0"));
    QCOMPARE(labelText(w, "lblPctGr"), percent);
    QCOMPARE(labelText(w, "lblExplainGraph"), "*Servings in " + amount + " grams out of recommended servings amount.");

    const QVector<Bar> bars = barsOf(w->pctPyramid);
    QCOMPARE(bars.size(), 6);
    const QList<QColor> colours = {QColor(245, 138, 7),   QColor(43, 223, 116), QColor(248, 82, 58),
                                   QColor(255, 204, 102), QColor(34, 167, 204), QColor(204, 102, 204)};
    for (int i = 0; i < 6; ++i) {
        // The bars stand 590 px apart and are 500 px wide, starting at x 10, 600, 1190 and so on.
        const int left = 10 + i * 590;
        const QVector<QPoint> path = {{left, 3065}, {left, 90}, {left + 500, 90}, {left + 500, 3065}, {left, 3065}};
        // Side n runs from `path[n]` to `path[n+1]`, so the four sides close the rectangle back at
        // its bottom-left corner.
        for (int side = 0; side < 4; ++side) {
            QCOMPARE(bars[i].outline[side].from, path[side]);
            QCOMPARE(bars[i].outline[side].to, path[side + 1]);
            QCOMPARE(bars[i].outline[side].color, colours[i]);
        }
        // Every filling starts on the bottom edge in the bar's colour, and none passes the top edge.
        QVERIFY(!bars[i].fill.isEmpty());
        QCOMPARE(bars[i].fill.first().from.y(), 3065);
        QCOMPARE(bars[i].fill.first().color, colours[i]);
        // y grows downward, so a line at y 90 or more is not above the top edge.
        QVERIFY(bars[i].fill.last().from.y() >= 90);
    }
    QCOMPARE(bars[0].fill.last().from.y(), topY);
    // One fill line is drawn per pixel row from 3065 up to topY, both included. For topY 1825 that
    // is 1241 lines; for 3065 it is 1.
    QCOMPARE(bars[0].fill.size(), 3065 - topY + 1);
    // When the filling is a single bottom line, that line is also the first one and carries the
    // bar colour, so the white last line is checked only for taller fillings.
    if (topY < 3065) QCOMPARE(bars[0].fill.last().color, QColor(255, 255, 255));
    // Fats: 48 g per 100 g against 24 g is over the allowance whenever the amount is over 50 g.
    QCOMPARE(bars[3].fill.last().from.y(), amount == QLatin1String("0") ? 3065 : 90);
}

void TestServings::amountRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("negative") << "-5"
                              << "Entry must be positive.";
    QTest::newRow("word") << "lots"
                          << "Entry must be numeric.";
    QTest::newRow("empty") << ""
                           << "Entry must be numeric.";
}

void TestServings::amountRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    frmPyramidData* w = open(kApple);
    // A valid 50 g entry first, so that the refused entry has an earlier state to keep: grains
    // 0.75 × 50 / 100 = 0.375 shows ".4".
    enter(w, "virAmount", "50");
    const QVector<Line> before = w->pctPyramid->lines();

    QString shown;
    // Sets up the answer to the one message expected next and captures its text in `shown` for the
    // comparison.
    TestSupport::answerMessage(true, &shown);
    enter(w, "virAmount", text);
    QCOMPARE(shown, message);
    // The refused text stays in the box and the focus returns to it, while the explanation, labels
    // and graph keep the 50 g state.
    QCOMPARE(boxText(w, "virAmount"), text);
    QCOMPARE(w->focusWidget(), find<QLineEdit>(w, "virAmount"));
    QCOMPARE(labelText(w, "lblExplainGraph"),
             QStringLiteral("*Servings in 50 grams out of recommended servings amount."));
    QCOMPARE(labelText(w, "lblActGr"), QStringLiteral(".4"));
    QCOMPARE(w->pctPyramid->lines().size(), before.size());
}

void TestServings::entryCheck_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    // An empty message means no message box is expected and none is answered.
    QTest::addColumn<QString>("message");  // empty: the entry passes
    QTest::newRow("zero passes") << "txtG_NWhl"
                                 << "0"
                                 << "";
    QTest::newRow("fraction passes") << "txtM_EGG"
                                     << "1.5"
                                     << "";
    QTest::newRow("negative") << "txtG_NWhl"
                              << "-0.5"
                              << "Entry must be positive.";
    QTest::newRow("word") << "txtD_MILK"
                          << "a cup"
                          << "Entry must be numeric.";
    QTest::newRow("empty") << "txtA_BEV"
                           << ""
                           << "Entry must be numeric.";
}

void TestServings::entryCheck()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    frmPyramidData* w = open(kApple);
    // Types without leaving the box, so `LastControl` can be read as it was before the check runs.
    TestSupport::type(w, box, text);
    const QString lastBefore = frmPyramidData::LastControl;

    QString shown;
    // The answer is set up only for a refusal. A passing entry must leave `shown` empty.
    if (!message.isEmpty()) TestSupport::answerMessage(true, &shown);
    QTest::keyClick(find<QLineEdit>(w, box), Qt::Key_Tab);
    QCOMPARE(shown, message);
    QCOMPARE(boxText(w, box), text);
    if (message.isEmpty()) {
        QVERIFY(w->focusWidget() != find<QLineEdit>(w, box));
        // Only an entry that passes its check is recorded as the last box left; a refused one
        // leaves `LastControl` as it was.
        QCOMPARE(frmPyramidData::LastControl, box);
    } else {
        QCOMPARE(w->focusWidget(), find<QLineEdit>(w, box));
        QCOMPARE(frmPyramidData::LastControl, lastBefore);
        // Clicking another control does not get past the refused entry either.
        TestSupport::answerMessage(true, &shown);
        // The click tries to move the focus to another box. The refused entry is checked again,
        // its message answered, and the focus held on it.
        QTest::mouseClick(find<QLineEdit>(w, "txtV_OTHER"), Qt::LeftButton);
        QCOMPARE(w->focusWidget(), find<QLineEdit>(w, box));
    }
}

void TestServings::groupTotals_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("totalBox");
    QTest::addColumn<QString>("total");
    // 1.5 whole grains + 0.25 non-whole gives 1.75.
    QTest::newRow("grains") << "txtG_Whl"
                            << "1.5"
                            << "txtG_Total"
                            << "1.75";
    // Only V_DRKGR 0.1 among the vegetable parts is nonzero, so 0.1 + 0.25 gives 0.35.
    QTest::newRow("vegetables") << "txtV_TOMATO"
                                << "0.25"
                                << "txtV_Tot"
                                << "0.35";
    // 2 citrus + 0.3 other fruit gives 2.3.
    QTest::newRow("fruits") << "txtF_CITMLB"
                            << "2"
                            << "txtF_TOTAL"
                            << "2.3";
    // 1 milk + 0.5 cheese gives 1.5.
    QTest::newRow("dairy") << "txtD_CHEESE"
                           << "0.5"
                           << "txtD_TOTAL"
                           << "1.5";
    // Meat 1.5 + fish 0.5 + eggs 1.25 + nuts 0.5 + legumes 0.25 gives 4.
    QTest::newRow("eggs count in the meat total") << "txtM_EGG"
                                                  << "1.25"
                                                  << "virTotalMeats"
                                                  << "4";
    // Legumes to 0 leaves 1.5 + 0.5 + 0.25 + 0.5 = 2.75.
    QTest::newRow("beans count in the meat total") << "txtLEGUMES"
                                                   << "0"
                                                   << "virTotalMeats"
                                                   << "2.75";
    // Leaving a box without changing it still resums the group. The stored 9 is replaced by 0.5 +
    // 0.25 = 0.75.
    QTest::newRow("unchanged entry still sums") << "txtG_NWhl"
                                                << "0.25"
                                                << "txtG_Total"
                                                << "0.75";
    // An empty total box matches none of the watched totals, so every total must keep its text.
    QTest::newRow("fats have no total") << "txtDISCFAT"
                                        << "30"
                                        << ""
                                        << "";
}

void TestServings::groupTotals()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, totalBox);
    QFETCH(QString, total);
    // A stored total that is not the sum shows as stored until one of its entries is left.
    Db::run("UPDATE PYRAMID_DATA SET G_Total = 9 WHERE NDB_No = ?", {kApple});
    frmPyramidData* w = open(kApple);
    QCOMPARE(boxText(w, "txtG_Total"), QStringLiteral("9"));
    const QStringList totals = {"txtG_Total", "txtV_Tot", "txtF_TOTAL", "txtD_TOTAL", "virTotalMeats"};
    QStringList before;
    for (const QString& name : totals) before << boxText(w, name);
    const QVector<Line> graph = w->pctPyramid->lines();

    enter(w, box, text);
    // Only the edited group's total changes; each other total keeps the text it had before the
    // entry.
    for (int i = 0; i < totals.size(); ++i) QCOMPARE(boxText(w, totals[i]), totals[i] == totalBox ? total : before[i]);
    // The graph follows the row, not the boxes.
    QCOMPARE(w->pctPyramid->lines().size(), graph.size());
    // The grains label still reads the stored 9 at 100 g, not the resummed box value.
    QCOMPARE(labelText(w, "lblActGr"), QStringLiteral("9.0"));
    QCOMPARE(labelText(w, "lblActMts"), QStringLiteral("3.0"));
}

void TestServings::saveStoresEntriesAndTotals()
{
    // The trigger adds one UPDATES row per PYRAMID_DATA row updated. The count shows how many
    // times Save really wrote.
    Db::run("CREATE TABLE UPDATES (NDB_No INTEGER)");
    Db::run("CREATE TRIGGER counted AFTER UPDATE ON PYRAMID_DATA BEGIN INSERT INTO UPDATES VALUES (new.NDB_No); END");
    frmPyramidData* w = open(kApple);
    enter(w, "txtG_Whl", "1.5");
    enter(w, "txtM_MEAT", "4");
    enter(w, "txtADD_SUG", "2.5");
    // The meat total follows the M_Meat box: 4 + 0.5 + 0.25 + 0.5 + 0.25 gives 5.5.
    QCOMPARE(boxText(w, "virTotalMeats"), QStringLiteral("5.5"));
    TestSupport::click(w, "cmdUpt");

    QVERIFY(w->isVisible());
    QCOMPARE(stored(kApple, "G_Whl").toDouble(), 1.5);
    QCOMPARE(stored(kApple, "G_Total").toDouble(), 1.75);
    QCOMPARE(stored(kApple, "M_Meat").toDouble(), 4.0);
    QCOMPARE(stored(kApple, "ADD_SUG").toDouble(), 2.5);
    // M_MPF is not summed from the boxes, so Save leaves it at its stored 2.
    QCOMPARE(stored(kApple, "M_MPF").toDouble(), 2.0);
    QCOMPARE(stored(kApple, "G_NWhl").toDouble(), 0.25);
    QCOMPARE(Db::scalar("SELECT Shrt_Desc FROM ABBREV WHERE NDB_No = ?", {kApple}).toString(),
             QStringLiteral("Apples, raw, with skin"));
    // Three changed boxes are written by one update of the row.
    QCOMPARE(Db::scalar("SELECT count(*) FROM UPDATES").toInt(), 1);

    // The graph now shows the stored grains; the meat bar keeps the figure read at opening.
    QCOMPARE(labelText(w, "lblActGr"), QStringLiteral("1.8"));
    QCOMPARE(labelText(w, "lblActMts"), QStringLiteral("3.0"));
    QCOMPARE(boxText(w, "virTotalMeats"), QStringLiteral("5.5"));

    // A second Save with nothing changed writes nothing.
    const QVector<Line> graph = w->pctPyramid->lines();
    // With nothing changed since the last Save, the UPDATES count stays at 1 and the graph is left
    // as it was.
    TestSupport::click(w, "cmdUpt");
    QCOMPARE(Db::scalar("SELECT count(*) FROM UPDATES").toInt(), 1);
    QCOMPARE(w->pctPyramid->lines().size(), graph.size());
    QCOMPARE(boxText(w, "txtG_Total"), QStringLiteral("1.75"));
}

void TestServings::shortcutSaveChecksTheBoxFirst()
{
    // Alt+S saves without the focus leaving the box: its check and total still come first, so the
    // stored total is never stale, and a refused entry stops the save.
    frmPyramidData* w = open(kApple);
    // Typed but not left, so only the Save shortcut can trigger the box's check.
    TestSupport::type(w, "txtF_OTHER", "1");
    QTest::keyClick(find<QLineEdit>(w, "txtF_OTHER"), Qt::Key_S, Qt::AltModifier);
    // The button shows itself pressed for a moment before it clicks.
    QTRY_COMPARE(stored(kApple, "F_OTHER").toDouble(), 1.0);
    // The total was resummed before the write: 0.2 citrus + 1 other gives 1.2.
    QCOMPARE(stored(kApple, "F_Total").toDouble(), 1.2);

    TestSupport::type(w, "txtF_OTHER", "-1");
    QString shown;
    TestSupport::answerMessage(true, &shown);
    QTest::keyClick(find<QLineEdit>(w, "txtF_OTHER"), Qt::Key_S, Qt::AltModifier);
    // The refusal comes only after the delayed click, so it is polled as well. Nothing new is
    // stored.
    QTRY_COMPARE(shown, QStringLiteral("Entry must be positive."));
    QCOMPARE(stored(kApple, "F_OTHER").toDouble(), 1.0);
}

void TestServings::closingDropsUnsavedEntries_data()
{
    QTest::addColumn<bool>("exitButton");
    QTest::newRow("Exit") << true;
    QTest::newRow("close box") << false;
}

void TestServings::closingDropsUnsavedEntries()
{
    QFETCH(bool, exitButton);
    frmPyramidData* w = open(kApple);
    // Both an entry and a new amount are left unsaved before closing.
    enter(w, "txtG_Whl", "3");
    enter(w, "virAmount", "250");
    if (exitButton)
        TestSupport::click(w, "cmdCancel");
    else
        w->close();
    QVERIFY(!w->isVisible());
    // Neither closing path writes; the stored 0.5 and 0.75 remain.
    QCOMPARE(stored(kApple, "G_Whl").toDouble(), 0.5);
    QCOMPARE(stored(kApple, "G_Total").toDouble(), 0.75);

    // A new opening starts again from the row and the 100 g default, not from the closed window's
    // boxes.
    frmPyramidData* again = open(kApple);
    QCOMPARE(boxText(again, "txtG_Whl"), QStringLiteral("0.5"));
    QCOMPARE(boxText(again, "txtG_Total"), QStringLiteral("0.75"));
    QCOMPARE(boxText(again, "virAmount"), QStringLiteral("100"));
    QCOMPARE(labelText(again, "lblExplainGraph"),
             QStringLiteral("*Servings in 100 grams out of recommended servings amount."));
}

void TestServings::refusedSaveKeepsEntries()
{
    // Every update of the row is aborted with this message, so Save fails inside the database.
    Db::run(
        "CREATE TRIGGER locked BEFORE UPDATE ON PYRAMID_DATA BEGIN SELECT RAISE(ABORT, 'servings are locked'); END");
    frmPyramidData* w = open(kApple);
    enter(w, "txtD_MILK", "2");
    TestSupport::click(w, "cmdUpt");

    const QStringList reports = fixture.takeErrorReports();
    QCOMPARE(reports.size(), 1);
    // Only the start and the end are pinned. The text after the database's message is not
    // compared.
    QVERIFY2(reports[0].startsWith("Error -2147217900 (servings are locked") &&
                 reports[0].endsWith("in procedure cmdUpt_Click of Form frmPyramidData at 40"),
             qPrintable(reports[0]));
    QVERIFY(w->isVisible());
    QCOMPARE(boxText(w, "txtD_MILK"), QStringLiteral("2"));
    // After the failed Save, the boxes keep the entry and its total (2 milk + 0 yogurt + 0 cheese)
    // while the row keeps 1.
    QCOMPARE(boxText(w, "txtD_TOTAL"), QStringLiteral("2"));
    QCOMPARE(stored(kApple, "D_Milk").toDouble(), 1.0);
    QCOMPARE(stored(kApple, "D_Total").toDouble(), 1.0);

    // Once the database takes it, the same entries are stored.
    Db::run("DROP TRIGGER locked");
    // The same click, with the same boxes, now stores both values.
    TestSupport::click(w, "cmdUpt");
    QCOMPARE(stored(kApple, "D_Milk").toDouble(), 2.0);
    QCOMPARE(stored(kApple, "D_Total").toDouble(), 2.0);
}

void TestServings::tooLargeEntryIsNeverStored()
{
    frmPyramidData* w = open(kApple);
    // Beyond single precision the grains total cannot be formed: reported, the total keeps its text.
    enter(w, "txtG_Whl", "1e39");
    QCOMPARE(fixture.takeErrorReports(),
             QStringList{"Error 6 (Overflow) in procedure txtG_Whl_Validate of Form frmPyramidData at 40"});
    QCOMPARE(boxText(w, "txtG_Total"), QStringLiteral("0.75"));

    // Save: leaving the next grains box meets the same overflow; then the entry itself is refused.
    QString shown;
    TestSupport::answerMessage(true, &shown);
    // Save checks the boxes first. Leaving the next grains box resums the group and overflows
    // again, then the 1e39 entry itself is refused and takes the focus back.
    TestSupport::click(w, "cmdUpt");
    QCOMPARE(fixture.takeErrorReports(),
             QStringList{"Error 6 (Overflow) in procedure txtG_NWhl_Validate of Form frmPyramidData at 40"});
    QCOMPARE(shown, QStringLiteral("Entry is too large."));
    QCOMPARE(w->focusWidget(), find<QLineEdit>(w, "txtG_Whl"));
    QCOMPARE(stored(kApple, "G_Whl").toDouble(), 0.5);
    QCOMPARE(stored(kApple, "G_Total").toDouble(), 0.75);
}

void TestServings::backgroundClickRechecksLastBoxLeft()
{
    frmPyramidData* w = open(kApple);
    // A point on Picture1 with no child under it, so the click lands on the background itself.
    const QPoint bare(5, 430);
    QVERIFY(!w->Picture1->childAt(bare));
    // Nothing left yet: the click does nothing (no message is expected).
    QTest::mouseClick(w->Picture1, Qt::LeftButton, {}, bare);

    enter(w, "txtM_EGG", "1.25");
    QCOMPARE(frmPyramidData::LastControl, QStringLiteral("txtM_EGG"));
    QWidget* focused = w->focusWidget();
    // The total is spoiled directly, so only a recheck of txtM_EGG can bring back 1.5 + 0.5 + 1.25
    // + 0.5 + 0.25 = 4.
    find<QLineEdit>(w, "virTotalMeats")->setText(QStringLiteral("?"));
    QTest::mouseClick(w->Picture1, Qt::LeftButton, {}, bare);
    QCOMPARE(boxText(w, "virTotalMeats"), QStringLiteral("4"));
    // The background click rechecks the box but does not move the focus.
    QCOMPARE(w->focusWidget(), focused);

    // The last box left belongs to the run, not to one opening.
    TestSupport::click(w, "cmdCancel");
    // `LastControl` is static, so a fresh window still knows the box left in the previous one.
    w = open(kApple);
    QCOMPARE(frmPyramidData::LastControl, QStringLiteral("txtM_EGG"));

    // A refused entry brings its message and takes the focus back.
    find<QLineEdit>(w, "txtM_EGG")->setText(QStringLiteral("-1"));
    QString shown;
    TestSupport::answerMessage(true, &shown);
    QTest::mouseClick(w->Picture1, Qt::LeftButton, {}, bare);
    QCOMPARE(shown, QStringLiteral("Entry must be positive."));
    QCOMPARE(w->focusWidget(), find<QLineEdit>(w, "txtM_EGG"));

    // Exit drops the entries anyway, so it does not ask for them to be mended first.
    TestSupport::click(w, "cmdCancel");
    QVERIFY(!w->isVisible());
    QCOMPARE(stored(kApple, "M_Egg").toDouble(), 0.25);
}

void TestServings::emptyStoredTotalDoesNotTrapFocus()
{
    // A value that holds no number (here an empty text, which the column's type lets through) shows
    // as 0: the read-only total box would otherwise refuse to be left, and the user could not mend it.
    Db::run("UPDATE PYRAMID_DATA SET G_Total = '', V_Tot = 'n/a' WHERE NDB_No = ?", {kApple});
    frmPyramidData* w = open(kApple);
    QCOMPARE(boxText(w, "txtG_Total"), QStringLiteral("0"));
    QCOMPARE(boxText(w, "txtV_Tot"), QStringLiteral("0"));
    // The grains label also treats the empty value as 0 and shows ".0".
    QCOMPARE(labelText(w, "lblActGr"), QStringLiteral(".0"));

    QLineEdit* total = find<QLineEdit>(w, "txtG_Total");
    total->setFocus();
    QTest::keyClick(total, Qt::Key_Tab);
    QVERIFY(w->focusWidget() != total);
    // Leaving a total notes nothing.
    QCOMPARE(frmPyramidData::LastControl, QString());
}

void TestServings::tabOrderAndUnclippedText()
{
    frmPyramidData* w = open(kApple);
    QStringList order;
    QWidget* widget = find<QWidget>(w, "txtShrt_Desc");
    // Walks the focus chain from the description box and names each widget that takes Tab focus.
    // It stops on coming back to the start, or after 60 names in case the chain never closes.
    do {
        if (widget->focusPolicy() & Qt::TabFocus) order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget && widget->objectName() != QLatin1String("txtShrt_Desc") && order.size() < 60);
    QCOMPARE(order,
             QStringList({"txtShrt_Desc", "txtG_Whl",    "txtG_NWhl",   "txtG_Total",    "txtD_MILK",   "txtD_YOGURT",
                          "txtD_CHEESE",  "txtD_TOTAL",  "txtADD_SUG",  "txtA_BEV",      "txtDISCFAT",  "txtV_DRKGR",
                          "txtV_DPYEL",   "txtV_POTATO", "txtV_STARCY", "txtV_TOMATO",   "txtV_OTHER",  "txtV_Tot",
                          "txtM_MEAT",    "txtM_ORGAN",  "txtM_FRANK",  "txtM_POULT",    "txtM_FISH",   "txtM_EGG",
                          "txtM_SOY",     "txtM_NUTSD",  "txtLEGUMES",  "virTotalMeats", "txtF_CITMLB", "txtF_OTHER",
                          "txtF_TOTAL",   "virAmount",   "cmdUpt",      "cmdCancel"}));

    // The longest texts the labels can hold: a large percentage under every bar.
    enter(w, "virAmount", "1000");
    const auto labels = w->findChildren<QLabel*>();
    for (QLabel* label : labels) {
        if (label->text().isEmpty()) continue;
        // Each non-empty label must be at least as wide as its text needs, and must lie inside the
        // window.
        QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(QStringLiteral("%1 \"%2\" needs %3 px, has %4")
                                                                             .arg(label->objectName(), label->text())
                                                                             .arg(label->sizeHint().width())
                                                                             .arg(label->width())));
        QVERIFY2(w->rect().contains(QRect(label->mapTo(w, QPoint(0, 0)), label->size())),
                 qPrintable(label->objectName()));
    }
    // Each button must be wide enough for its own text.
    for (QPushButton* button : w->findChildren<QPushButton*>()) QVERIFY(button->sizeHint().width() <= button->width());
}

QTEST_MAIN(TestServings)
#include "tst_servings.moc"
