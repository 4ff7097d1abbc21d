// The menu generator window and its dialogs, driven through their controls: the lists, the two
// panels, New/Update/Delete/Xchange, and handing the menu to the journal and the set meals.

#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolTip>
#include <QtTest>

#include "Readability.h"
#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "foodsearch/frmFindFoods.h"
#include "generator/frmAddUptDelGE.h"
#include "generator/frmGenerate.h"
#include "generator/frmXchange.h"
#include "platform/BarCanvas.h"
#include "platform/BarText.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/RandomSource.h"
#include "platform/RecordCursor.h"
#include "platform/WindowRegistry.h"

using TestSupport::find;

namespace {

void addFood(qint32 ndb, const QString& name, double kcal, double grainsPer100, double fatPer100, double ta,
             const QString& group = "9901")
{
    Db::run("INSERT INTO ABBREV (NDB_No, Shrt_Desc, FdGrp_Cd, Energ_Kcal, Protein) VALUES (?, ?, '2000', ?, ?)",
            {ndb, name, kcal, 2.0});
    Db::run("INSERT INTO PYRAMID_DATA (NDB_No, G_Total, DISCFAT) VALUES (?, ?, ?)", {ndb, grainsPer100, fatPer100});
    Db::run(
        "INSERT INTO FOODS_FOR_GENERATOR (NDB_No, FdGrp_Cd, TA, BT, LH, SR, SK, Chosen, Energ_Kcal) "
        "VALUES (?, ?, ?, 1, 1, 1, 1, 0, ?)",
        {ndb, group, ta, kcal});
}

void addLine(qint32 ndb, const QString& meal, double twiceTA, double multiplier, double grains = 0, double kcal = 0)
{
    Db::run(
        "INSERT INTO GENERATETEMP (NDB_No, FdGrp_Cd, Grains, Calories, MType, TwiceTA, Multiplier, Done) "
        "VALUES (?, '9901', ?, ?, ?, ?, ?, 1)",
        {ndb, grains, kcal, meal, twiceTA, multiplier});
}

QStringList texts(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

QString label(QWidget* w, const QString& name) { return find<QLabel>(w, name)->text(); }

// Clicks a row of a list, as a person does.
void clickRow(QWidget* w, const QString& name, int row)
{
    auto* list = find<QListWidget>(w, name);
    if (row < 0) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 3));
        return;
    }
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// The rows the four lists show chosen (selected), as "list:row".
QStringList chosenRows(QWidget* w)
{
    QStringList out;
    for (auto* list : w->findChildren<QListWidget*>())
        for (QListWidgetItem* item : list->selectedItems())
            out << QString("%1:%2").arg(list->objectName()).arg(list->row(item));
    return out;
}

qint32 foodOf(QListWidget* list, int row) { return list->item(row)->data(Qt::UserRole + 1).toInt(); }

// Presses a command of the generator by its access key and answers what it opens: the question's
// text, or the dialog's title and the food it was opened on (then cancelled).
QString command(frmGenerate* w, Qt::Key key)
{
    QString said;
    TestSupport::answerNext([&](QDialog* d) {
        if (d->objectName() == QLatin1String("frmMessage")) {
            said = find<QLabel>(d, "lblText")->text();
            TestSupport::click(d, "cmdOK");
            return;
        }
        const auto* exchange = qobject_cast<frmXchange*>(d);
        said = QString("%1 %2").arg(d->windowTitle()).arg(exchange ? exchange->OldNDB_No : w->TheFoodCode);
        TestSupport::click(d, "cmdCancel");
    });
    // An access key presses its button as a click shows: a moment later.
    QTest::keyClick(w, key, Qt::AltModifier);
    if (!QTest::qWaitFor([&] { return !said.isEmpty(); })) return QStringLiteral("(nothing opened)");
    TestSupport::activate(w);  // the offscreen platform may leave no window active after a dialog
    return said;
}

// Adds a food through New and the food chooser, at the amount the entry dialog offers.
void addThroughNew(frmGenerate* w, qint32 food, const QString& name)
{
    TestSupport::answerNext([&](QDialog* chooser) {
        TestSupport::type(chooser, "txtFoodName", name);
        auto* f = static_cast<frmFindFoods*>(chooser);
        QVERIFY(f->rsFindFoods->moveTo(f->rsFindFoods->indexOf("NDB_No", food)));
        TestSupport::answerNext([&](QDialog* entry) { TestSupport::click(entry, "cmdAction"); });
        TestSupport::click(chooser, "cmdChoose");
    });
    QTest::keyClick(w, Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(Db::scalar("SELECT COUNT(*) FROM GENERATETEMP WHERE NDB_No = ?", {food}).toInt(), 1);
    TestSupport::activate(w);
}

}  // namespace

class TestGeneratorWindows : public QObject {
    Q_OBJECT
    TestSupport::Fixture fixture;

    frmGenerate* open() { return WindowRegistry::show<frmGenerate>(); }

private slots:
    void init()
    {
        // A row named after an encoding runs on a file whose texts are stored in it.
        const QString encoding = QString::fromLatin1(QTest::currentDataTag());
        if (encoding.startsWith(QLatin1String("UTF-16")))
            fixture.initShipped(encoding);
        else
            fixture.initShipped();
        TestSupport::storeDiet(1);
        Clock::setFixed(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        G().gDietCode = 1;
        G().gDietName = "Test diet";
        G().gDietCalories = 2000;
        const QStringList codes = {"",        "Protein", "Total_Fat", "Nonsense",  "",
                                   "Calcium", "Iron",    "Sodium",    "Sugar_Tot", "Fiber_TD"};
        for (int k = 1; k <= 9; ++k) {
            G().gNutrient[k] = codes[k];
            G().gNutUserName[k] = codes[k];
            G().gNutUnits[k] = "g";
            G().gNutRecommended[k] = k == 1 ? 50 : 0;
        }
        Db::run(
            "INSERT INTO FOR_MEAL_GENERATOR (FdGrp_Cd, MainType1, BT, LH, SR, SK) VALUES ('9901', 'G', 1, 1, 1, 1)");
    }
    void cleanup()
    {
        Random::clearScript();
        fixture.cleanup();
        Clock::reset();
    }

    void listsShowTheStoredMenu()
    {
        const QString longName = "A VERY LONG FOOD NAME THAT GOES ON AND ON PAST FORTY";
        addFood(9001, longName, 100, 1, 0, 50);
        addFood(9002, "SHORT", 100, 1, 0, 50);
        addLine(9001, "BT", 100, 1.375);  // 137.5 g
        addLine(9002, "BT", 100, 1.365);  // 136.5 g
        addLine(9002, "SR", 100, 0.28349);
        frmGenerate* w = open();
        QCOMPARE(w->windowTitle(), QString("Meal generator: Test diet"));
        auto* bt = find<QListWidget>(w, "dlsBT");
        QCOMPARE(texts(bt), QStringList({longName.left(40) + "    138  gr", "SHORT    136  gr"}));
        // The longest name leaves its amount in view.
        QVERIFY(bt->visualItemRect(bt->item(0)).right() < bt->viewport()->width());
        QCOMPARE(bt->item(0)->toolTip(), longName);
        QCOMPARE(find<QListWidget>(w, "dlsLH")->count(), 0);

        // The window opens with the focus in breakfast, which chooses nothing.
        TestSupport::activate(w);
        QVERIFY(bt->hasFocus());
        QVERIFY(w->CurrentMeal.isEmpty());
        // The panels' texts read on their grounds.
        QList<Readability::Finding> findings = Readability::check(w);
        QVERIFY2(findings.isEmpty(), qPrintable(Readability::describe(findings)));
        // A row key in a list chooses its current row, as a click does.
        QTest::keyClick(bt, Qt::Key_Up);
        QCOMPARE(w->CurrentMeal, QString("BT"));
        // An empty list clicked: nothing to act on.
        QString text;
        clickRow(w, "dlsLH", -1);
        TestSupport::answerMessage(true, &text);
        TestSupport::click(w, "cmdExchange");
        QCOMPARE(text, QString("Please select a food."));

        // Supper's 28.349 g line: 0.28 in units of 100 g.
        clickRow(w, "dlsSR", 0);
        QCOMPARE(w->CurrentMeal, QString("SR"));
        TestSupport::answerNext([&](QDialog* d) {
            QCOMPARE(w->TheAmount, 0.28f);
            QCOMPARE(w->TheFoodCode, 9002);
            QCOMPARE(find<QLineEdit>(d, "txtAmount")->text(), QString("0.28"));
            QCOMPARE(d->windowTitle(), QString("Delete from generator: Test diet"));
            findings = Readability::check(d);
            QVERIFY2(findings.isEmpty(), qPrintable(Readability::describe(findings)));
            TestSupport::click(d, "cmdCancel");
        });
        TestSupport::click(w, "cmdDelEntry");

        // Update and Delete name the food as its line reads: the name's first 40 characters and
        // the grams.
        clickRow(w, "dlsBT", 0);
        for (const char* command : {"cmdUptEntry", "cmdDelEntry"}) {
            QString shown;
            TestSupport::answerNext([&](QDialog* d) {
                shown = find<QLineEdit>(d, "txtFoodName")->text();
                TestSupport::click(d, "cmdCancel");
            });
            TestSupport::click(w, command);
            QCOMPARE(shown, longName.left(40) + "    138  gr");
        }
    }

    // After Generate by its key the focus stays in breakfast, which shows no row chosen: Update,
    // Delete and Xchange ask for a food, and the focus comes back to breakfast after each question.
    // A key that moves in breakfast then chooses it, on its first row, which the commands take.
    void generateByKeysChoosesNoList()
    {
        frmGenerate* w = open();
        TestSupport::activate(w);
        auto* bt = find<QListWidget>(w, "dlsBT");
        Random::seed(2000);
        QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
        QTRY_VERIFY(bt->count() > 1);
        QVERIFY(fixture.takeErrorReports().isEmpty());
        if (const QString folder = qEnvironmentVariable("READABILITY_PICTURES"); !folder.isEmpty())
            w->grab().save(folder + QStringLiteral("/generator after Generate by its key.png"));
        QCOMPARE(QApplication::focusWidget(), bt);
        QCOMPARE(chosenRows(w), QStringList());
        for (Qt::Key key : {Qt::Key_U, Qt::Key_D, Qt::Key_X}) {
            QCOMPARE(command(w, key), QString("Please select a food."));
            QCOMPARE(QApplication::focusWidget(), bt);
        }
        QTest::keyClick(bt, Qt::Key_Down);
        QCOMPARE(chosenRows(w), QStringList({"dlsBT:0"}));
        QCOMPARE(command(w, Qt::Key_U), QString("Update generator: Test diet %1").arg(foodOf(bt, 0)));
        QCOMPARE(w->CurrentMeal, QString("BT"));
    }

    // Which list the commands act on, and on which row: a list is chosen by a click in it, or by a
    // key that moves or picks a row in it; the focus coming into a list chooses nothing. After a
    // reload the list chosen last stands on its first row. Only the chosen list shows a row chosen.
    // Steps: a key pressed where the focus is ("Tab>LH" also names the list it must reach), "type:"
    // letters, "click:" a list and row (-1: below the rows), "ask:" a command answered, "new": a
    // food added through New.
    void theCommandsTakeTheListThePersonChose_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("key");        // the command's access key
        QTest::addColumn<QString>("acts");   // "list:row" the command takes; empty: it asks for a food
        QTest::addColumn<QString>("added");  // the meal the food added through New went to
        const int U = Qt::Key_U, D = Qt::Key_D, X = Qt::Key_X;
        const QStringList none;
        QTest::newRow("opened, Update") << none << U << ""
                                        << "";
        QTest::newRow("opened, Delete") << none << D << ""
                                        << "";
        QTest::newRow("opened, Xchange") << none << X << ""
                                         << "";
        QTest::newRow("back from the question") << QStringList({"ask:D"}) << U << ""
                                                << "";
        QTest::newRow("Tab into lunch") << QStringList({"Tab>LH"}) << D << ""
                                        << "";
        QTest::newRow("Tab into lunch, Down") << QStringList({"Tab>LH", "Down"}) << D << "LH:0"
                                              << "";
        QTest::newRow("Tab into lunch, Space") << QStringList({"Tab>LH", "Space"}) << X << "LH:0"
                                               << "";
        QTest::newRow("Tab into lunch, End") << QStringList({"Tab>LH", "End"}) << U << "LH:1"
                                             << "";
        QTest::newRow("Tab into lunch, a food's first letter") << QStringList({"Tab>LH", "type:D"}) << U << "LH:1"
                                                               << "";
        QTest::newRow("Tab into lunch, a letter no food starts with") << QStringList({"Tab>LH", "type:Q"}) << D << ""
                                                                      << "";
        QTest::newRow("Up in breakfast as it opens") << QStringList({"Up"}) << D << "BT:0"
                                                     << "";
        QTest::newRow("supper clicked, Tab on to snack") << QStringList({"click:SR:1", "Tab>SK"}) << D << "SR:1"
                                                         << "";
        QTest::newRow("supper clicked below its rows") << QStringList({"click:SR:-1"}) << D << "SR:0"
                                                       << "";
        QTest::newRow("empty snack clicked") << QStringList({"click:SR:1", "click:SK:-1"}) << D << ""
                                             << "";
        QTest::newRow("New before any choice") << QStringList({"new"}) << D << ""
                                               << "BT";
        QTest::newRow("supper's second row, then New") << QStringList({"click:SR:1", "new"}) << X << "SR:0"
                                                       << "SR";
        QTest::newRow("lunch chosen by keys, then asked in supper and New")
            << QStringList({"Tab>LH", "Down", "Tab>SR", "ask:U", "new"}) << D << "LH:0"
            << "LH";
    }
    void theCommandsTakeTheListThePersonChose()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, key);
        QFETCH(QString, acts);
        QFETCH(QString, added);
        const char* names[] = {"APPLES", "BAGELS", "CARROTS", "DATES", "EGGS", "FIGS", "ZZGRAPES"};
        for (int i = 0; i < 7; ++i) addFood(9001 + i, names[i], 100, 1, 0, 50);
        const char* meals[] = {"BT", "BT", "LH", "LH", "SR", "SR"};
        for (int i = 0; i < 6; ++i) addLine(9001 + i, meals[i], 100, 1, 1, 100);
        G().gNutrient[3] = "Sodium";  // the food chooser's grid shows every tracked nutrient
        G().gNutrient[4] = "Zinc";
        frmGenerate* w = open();
        TestSupport::activate(w);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("dlsBT"));
        for (const QString& step : steps) {
            const QStringList part = step.split(QRegularExpression("[:>]"));
            if (part[0] == "click") {
                clickRow(w, "dls" + part[1], part[2].toInt());
            } else if (part[0] == "type") {
                QTest::keyClicks(QApplication::focusWidget(), part[1]);
            } else if (part[0] == "ask") {
                command(w, part[1] == "U" ? Qt::Key_U : part[1] == "D" ? Qt::Key_D : Qt::Key_X);
            } else if (part[0] == "new") {
                addThroughNew(w, 9007, "ZZGRAPES");
            } else {
                const QKeySequence sequence(part[0]);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(sequence[0].key()));
                if (part.size() > 1) QCOMPARE(QApplication::focusWidget()->objectName(), "dls" + part[1]);
            }
        }
        const QStringList shown = chosenRows(w);
        QString expected = "Please select a food.";
        if (!acts.isEmpty()) {
            auto* list = find<QListWidget>(w, "dls" + acts.left(2));
            const QString title = key == Qt::Key_U   ? "Update generator: Test diet"
                                  : key == Qt::Key_D ? "Delete from generator: Test diet"
                                                     : "Alternate foods: Test diet";
            expected = QString("%1 %2").arg(title).arg(foodOf(list, acts.mid(3).toInt()));
        }
        QCOMPARE(command(w, Qt::Key(key)), expected);
        // What the lists showed chosen is what the command took.
        QCOMPARE(shown, acts.isEmpty() ? QStringList() : QStringList({"dls" + acts}));
        if (!added.isEmpty())
            QCOMPARE(Db::scalar("SELECT MType FROM GENERATETEMP WHERE NDB_No = 9007").toString(), added);
        QVERIFY(fixture.takeErrorReports().isEmpty());
    }

    // A meal list shows four foods in its 56 px, rows one line of the window's text high; a fifth
    // scrolls, under a scroll bar whose handle shows where the list stands. The row the keys reach is
    // marked inside its row.
    void mealListsShowFourFoods()
    {
        const QList<std::pair<qint32, double>> breakfast = {
            {1283, 0.32}, {1609, 1.38}, {118, 0.5}, {4761, 0.56}, {3645, 2.4}};
        for (const auto& [food, multiplier] : breakfast) addLine(food, "BT", 100, multiplier);
        addLine(1646, "LH", 100, 1.18);
        frmGenerate* w = open();
        TestSupport::activate(w);
        auto* bt = find<QListWidget>(w, "dlsBT");
        bt->setFocus();
        QTest::keyClick(bt, Qt::Key_Down);
        QTest::keyClick(bt, Qt::Key_Down);
        QCoreApplication::processEvents();
        const QString pictures = qEnvironmentVariable("READABILITY_PICTURES");
        if (!pictures.isEmpty()) w->grab().save(pictures + "/generator five foods.png");
        QCOMPARE(bt->count(), 5);
        QCOMPARE(bt->height(), 56);
        QList<Readability::Finding> findings = Readability::scrollBars(w);
        QVERIFY2(findings.isEmpty(), qPrintable(Readability::describe(findings)));
        const int line = QFontMetrics(bt->font()).height();
        const int row = bt->visualItemRect(bt->item(0)).height();
        QVERIFY2(row <= line + 1, qPrintable(QString("rows %1 px for a line of %2 px").arg(row).arg(line)));
        QVERIFY(bt->visualItemRect(bt->item(3)).bottom() < bt->viewport()->height());
        QVERIFY(bt->visualItemRect(bt->item(4)).bottom() >= bt->viewport()->height());
        findings = Readability::check(w);
        QVERIFY2(findings.isEmpty(), qPrintable(Readability::describe(findings)));
    }

    void generateRuns_data()
    {
        QTest::addColumn<int>("calories");
        QTest::newRow("1000") << 1000;
        QTest::newRow("2000") << 2000;
        QTest::newRow("3500") << 3500;
    }
    void generateRuns()
    {
        QFETCH(int, calories);
        G().gDietCalories = static_cast<qint16>(calories);
        frmGenerate* w = open();
        Random::seed(calories);
        TestSupport::click(w, "cmdGenerate");
        QVERIFY(fixture.takeErrorReports().isEmpty());
        const auto& e = w->engine();
        for (int g = 1; g <= 5; ++g) {
            int sum = 0;
            for (int m = 1; m <= 4; ++m) sum += e.Guide[m][g];
            QCOMPARE(sum, 100);
        }
        int shown = 0;
        for (const char* name : {"dlsBT", "dlsLH", "dlsSR", "dlsSK"}) {
            auto* list = find<QListWidget>(w, name);
            QVERIFY2(list->count() > 0, name);
            shown += list->count();
        }
        QCOMPARE(shown, Db::scalar("SELECT COUNT(*) FROM GENERATETEMP").toInt());
        // The panels show the new menu against the target.
        QVERIFY(label(w, "lblAmount(0)").endsWith(QString("kcal/%1").arg(calories)));
        QVERIFY(find<QLabel>(w, "Label2(0)")->isVisible());
        QVERIFY(!find<BarCanvas>(w, "pctPyramid")->lines().isEmpty());
    }

    void pyramidBars()
    {
        addFood(9001, "BREAD", 250, 1, 0, 50);
        addLine(9001, "BT", 100, 6, 6, 1500);  // six servings of grains
        frmGenerate* w = open();
        auto* canvas = find<BarCanvas>(w, "pctPyramid");
        const int h = canvas->heightTwips();
        QCOMPARE(label(w, "Label2(0)"), QString("6.0"));
        QCOMPARE(label(w, "Label2(1)"), QString("6.0"));   // recommended grains at 2000 kcal
        QCOMPARE(label(w, "Label2(7)"), QString("24.0"));  // the oils allowance in grams
        QCOMPARE(label(w, "Label2(2)"), QString("0.0"));
        const auto& lines = canvas->lines();
        // The grains bar: outline from the bottom line up 6 x H / 30, then its fill from the top colour.
        const int barHeight = qRound(6.0 * h / 30);
        QCOMPARE(lines[0].from, QPoint(10, h - 10));
        QCOMPARE(lines[0].to, QPoint(10, h - 10 - barHeight));
        QCOMPARE(lines[1].to, QPoint(360, h - 10 - barHeight));
        QCOMPARE(lines[4].color, QColor(250, 206, 54));
        QCOMPARE(lines[4].from.y(), h - barHeight);
        QCOMPARE(lines[4 + barHeight].from.y(), h);
    }

    // Every group's menu total up to 9999.99 reads whole under its bar, clear of its neighbours and
    // on the band's ground, beside the recommended amounts.
    void bandValuesReadWhole_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nothing") << 0.0 << "0.0";
        QTest::newRow("units") << 9.99 << "9.99";
        QTest::newRow("tens") << 99.99 << "99.99";
        QTest::newRow("hundreds") << 999.99 << "999.99";
        QTest::newRow("thousands") << 1110.0 << "1110.0";
        QTest::newRow("largest") << 9999.99 << "9999.99";
    }
    void bandValuesReadWhole()
    {
        QFETCH(double, value);
        QFETCH(QString, shown);
        addFood(9001, "BREAD", 250, 1, 0, 50);
        addLine(9001, "BT", 100, 1);
        Db::run("UPDATE GENERATETEMP SET Grains = ?, Veg = ?, Fruits = ?, Fats = ?, Dairy = ?, Meats = ?",
                {value, value, value, value, value, value});
        frmGenerate* w = open();
        TestSupport::activate(w);
        const QString pictures = qEnvironmentVariable("READABILITY_PICTURES");
        if (!pictures.isEmpty())
            w->grab().save(pictures + QStringLiteral("/frmGenerate-band-") +
                           QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png"));
        for (int k = 0; k < 6; ++k) QCOMPARE(label(w, QString("Label2(%1)").arg(2 * k)), shown);
        QCOMPARE(label(w, "Label2(7)"), QString("24.0"));
        QList<Readability::Finding> found = Readability::textFits(w);
        found << Readability::textOverlaps(w) << Readability::contrast(w) << Readability::controlsInsideParents(w);
        QVERIFY2(found.isEmpty(), qPrintable(Readability::describe(found)));
    }

    void nutrientPanel()
    {
        // 1000 kcal of a 2000 target: half the bar, marker at 126; protein 25 of 50 g.
        addFood(9001, "HALF", 500, 1, 0, 50);
        Db::run("UPDATE ABBREV SET Protein = 12.5 WHERE NDB_No = 9001");
        addLine(9001, "LH", 100, 2);
        frmGenerate* w = open();
        QCOMPARE(label(w, "lblAmount(0)"), QString("1000.00kcal/2000"));
        QCOMPARE(find<QFrame>(w, "shpNutrient(0)")->x(), 126);
        QCOMPARE(find<QFrame>(w, "shpNutrient(0)")->y(), 18);
        QCOMPARE(label(w, "lblAmount(1)"), QString("25.00g/50"));
        QCOMPARE(label(w, "Label3(1)"), QString("Protein"));
        // Each marker is a square of its colour in a white outline one pixel wide.
        for (int k : {0, 1, 5}) {
            auto* marker = find<QFrame>(w, QString("shpNutrient(%1)").arg(k));
            const QImage square = marker->grab().toImage();
            QCOMPARE(square.size(), QSize(10, 10));
            const QColor fill = marker->palette().color(QPalette::Window);
            for (int i = 0; i < 10; ++i)
                for (const QPoint& edge : {QPoint(i, 0), QPoint(i, 9), QPoint(0, i), QPoint(9, i)})
                    QVERIFY2(square.pixelColor(edge) == QColor(Qt::white),
                             qPrintable(QString("marker %1 at (%2, %3): %4")
                                            .arg(k)
                                            .arg(edge.x())
                                            .arg(edge.y())
                                            .arg(square.pixelColor(edge).name())));
            QCOMPARE(square.pixelColor(1, 1), fill);
            QCOMPARE(square.pixelColor(8, 8), fill);
        }
        const QString folder = qEnvironmentVariable("READABILITY_PICTURES");
        if (!folder.isEmpty()) {
            TestSupport::activate(w);
            const QImage panel = find<QWidget>(w, "pctNutrients")->grab().toImage();
            panel.scaled(panel.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                .save(folder + "/generator nutrient panel, three times.png");
            w->grab().save(folder + "/generator nutrient panel.png");
        }
        // The title, in italics of 9.75 points.
        const QFont title = find<QLabel>(w, "Label6")->font();
        QCOMPARE(title.pointSizeF(), 9.75);
        QVERIFY(title.italic());
        // Tracked nutrients without a target: full bar for an amount, the text ends in "NA".
        QVERIFY(label(w, "lblAmount(2)").endsWith("g/NA"));
        // An unknown and an empty code leave their rows empty and the rest drawn.
        QCOMPARE(label(w, "lblAmount(3)"), QString());
        QCOMPARE(label(w, "lblAmount(4)"), QString());
        QVERIFY(!label(w, "lblAmount(5)").isEmpty());
        const auto& lines = find<BarCanvas>(w, "pctNutrients")->lines();
        // The calorie fill: rows 12 to 30, from x = 10 to 10 + 125, white on top.
        bool found = false;
        for (const auto& line : lines)
            if (line.from == QPoint(10, 12) && line.to == QPoint(135, 12) && line.color == QColor(255, 255, 255))
                found = true;
        QVERIFY(found);
    }

    // The names stand where the design puts them, whatever the bars: a full bar's marker ends at 260,
    // a pixel short of them, and their letters read clear of it.
    void namesBesideFullBars()
    {
        addFood(9001, "FULL", 1250, 1, 0, 50);
        Db::run("UPDATE ABBREV SET Protein = 40, Total_Fat = 20 WHERE NDB_No = 9001");
        addLine(9001, "LH", 100, 2);  // 2500 of 2000 kcal, 80 of 50 g protein, fat without a target
        frmGenerate* w = open();
        TestSupport::activate(w);
        const std::array<int, 10> tops = {12, 35, 58, 81, 103, 126, 149, 172, 195, 218};
        for (int k = 0; k < 10; ++k)
            QCOMPARE(find<QLabel>(w, QString("Label3(%1)").arg(k))->geometry(), QRect(262, tops[size_t(k)], 79, 17));
        for (int k : {0, 1, 2}) QCOMPARE(find<QFrame>(w, QString("shpNutrient(%1)").arg(k))->geometry().right(), 260);
        if (const QString folder = qEnvironmentVariable("READABILITY_PICTURES"); !folder.isEmpty())
            find<QWidget>(w, "pctNutrients")->grab().save(folder + "/generator full bars.png");
        const QList<Readability::Finding> findings = Readability::lettersClearOfDrawings(w);
        QVERIFY2(findings.isEmpty(), qPrintable(Readability::describe(findings)));
    }

    // Short bars end under their values: the markers stand within the letters' height, each part
    // of a letter reads on what lies behind it, and the letters beyond the bar are white.
    void shortNutrientBars_data()
    {
        QTest::addColumn<double>("kcal");  // of 2000
        QTest::addColumn<int>("marker");
        QTest::newRow("ends before the value") << 100.0 << 13;
        QTest::newRow("ends at its start") << 200.0 << 26;
        QTest::newRow("ends in its first letters") << 300.0 << 38;
        QTest::newRow("ends in its middle") << 500.0 << 63;
    }
    void shortNutrientBars()
    {
        QFETCH(double, kcal);
        QFETCH(int, marker);
        addFood(9001, "SHORT", kcal, 1, 0, 50);
        Db::run("UPDATE ABBREV SET Protein = 3.75 WHERE NDB_No = 9001");  // 3.75 of 50 g: 19 px
        addLine(9001, "LH", 100, 1);
        frmGenerate* w = open();
        TestSupport::activate(w);
        auto* shape = find<QFrame>(w, "shpNutrient(0)");
        QCOMPARE(shape->pos(), QPoint(marker, 18));
        auto* value = find<BarText>(w, "lblAmount(0)");
        QCOMPARE(value->text(), QString("%1.00kcal/2000").arg(kcal));
        QCOMPARE(value->inks().first().colour, QColor(Qt::white));
        // The value's letters lie within the marker's height.
        const QRect mark = shape->geometry().translated(-value->pos());
        const QFontMetrics fm(value->font());
        const int baseline = value->textOrigin().y();
        QVERIFY(mark.top() <= baseline - fm.capHeight() && baseline <= mark.bottom() + 1);
        QStringList findings;
        for (const auto& f : Readability::check(w))
            if (f.control.startsWith("lblAmount")) findings << f.toString();
        QCOMPARE(findings, QStringList());
    }

    // A value whose letters run across its marker: every letter reads on what lies under it, at the
    // marker's place and in the value's colours.
    void valuesAcrossTheirMarkers_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("target");
        QTest::addColumn<QString>("text");
        QTest::newRow("purple marker under g/") << 3 << "FA_Poly" << 2.75 << 13.1 << "2.75g/13.1";
        QTest::newRow("blue marker under .1") << 4 << "FA_Sat" << 3.12 << 22.0 << "3.12g/22";
        QTest::newRow("light marker under its start") << 0 << "" << 0.0 << 0.0 << "310.00kcal/2000";
        QTest::newRow("marker under its last digits") << 3 << "FA_Poly" << 11.0 << 13.1 << "11.00g/13.1";
        QTest::newRow("marker under its first digit") << 3 << "FA_Poly" << 2.61 << 13.1 << "2.61g/13.1";
        QTest::newRow("marker under the point") << 4 << "FA_Sat" << 3.22 << 22.0 << "3.22g/22";
    }
    void valuesAcrossTheirMarkers()
    {
        QFETCH(int, row);
        QFETCH(QString, code);
        QFETCH(double, amount);
        QFETCH(double, target);
        QFETCH(QString, text);
        addFood(9001, "CROSSING", row == 0 ? 310 : 100, 1, 0, 50);
        if (row > 0) {
            G().gNutrient[row] = code;
            G().gNutRecommended[row] = float(target);
            Db::run(QString("UPDATE ABBREV SET %1 = ? WHERE NDB_No = 9001").arg(code), {amount});
        }
        addLine(9001, "LH", 100, 1);
        frmGenerate* w = open();
        TestSupport::activate(w);
        const QString name = QString("(%1)").arg(row);
        QCOMPARE(label(w, "lblAmount" + name), text);
        // The marker stays at the bar's end.
        const double length = row == 0 ? 310 * 250 / 2000.0 : amount * 250 / target;
        QCOMPARE(find<QFrame>(w, "shpNutrient" + name)->x(), int(length + 1));
        const QString folder = qEnvironmentVariable("READABILITY_PICTURES");
        if (!folder.isEmpty()) w->grab().save(folder + "/generator " + text.replace('/', '-') + ".png");
        QStringList findings;
        for (const auto& f : Readability::check(w))
            if (f.control.startsWith("lblAmount")) findings << f.toString();
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join('\n')));
        QVERIFY2(Readability::shownShare(find<QFrame>(w, "shpNutrient" + name)) >= 0.9,
                 "the marker is hidden under its value");
    }

    void emptyMenuAndNoTarget()
    {
        G().gDietCalories = 0;
        frmGenerate* w = open();
        QCOMPARE(label(w, "lblAmount(0)"), QString(".00kcal/NA"));
        QCOMPARE(find<QFrame>(w, "shpNutrient(0)")->x(), 1);
        QCOMPARE(label(w, "Label2(0)"), QString("0.0"));
        QVERIFY(fixture.takeErrorReports().isEmpty());
    }

    void addUpdateDelete()
    {
        addFood(9001, "OATS", 380, 1, 2, 0);  // a food without a base portion
        addFood(9002, "RICE", 130, 1, 0, 50);
        addLine(9002, "BT", 100, 1);
        addLine(9002, "SR", 100, 2);
        frmGenerate* w = open();

        // Add: no list clicked, so breakfast; 150 g of a food whose TA is 0 stays 150 g.
        TestSupport::answerNext([&](QDialog* d) {
            QCOMPARE(d->windowTitle(), QString("Add to generator: Test diet"));
            QCOMPARE(find<QComboBox>(d, "cmbMeasure")->currentText(), QString("100 grams"));
            QCOMPARE(label(d, "lblAmount(0)"), QString("380.00"));
            TestSupport::type(d, "txtAmount", "1.5");
            TestSupport::click(d, "cmdAction");
        });
        w->openEntry(EntryMode::Add, 9001);
        QCOMPARE(Db::scalar("SELECT TwiceTA * Multiplier FROM GENERATETEMP WHERE NDB_No = 9001").toDouble(), 150.0);
        QCOMPARE(Db::scalar("SELECT MType FROM GENERATETEMP WHERE NDB_No = 9001").toString(), QString("BT"));
        QVERIFY(qAbs(Db::scalar("SELECT Calories FROM GENERATETEMP WHERE NDB_No = 9001").toDouble() - 570) < 1e-6);
        QCOMPARE(find<QListWidget>(w, "dlsBT")->count(), 2);

        // A bad amount keeps the dialog open and writes nothing.
        TestSupport::answerNext([&](QDialog* d) {
            TestSupport::type(d, "txtAmount", "-2");
            TestSupport::answerMessage();
            TestSupport::click(d, "cmdAction");
            QVERIFY(d->isVisible());
            TestSupport::click(d, "cmdCancel");
        });
        w->openEntry(EntryMode::Add, 9001);
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM GENERATETEMP").toInt(), 3);

        // Update: every line of rice becomes 250 g in lunch.
        clickRow(w, "dlsSR", 0);
        TestSupport::answerNext([&](QDialog* d) {
            QCOMPARE(find<QLineEdit>(d, "txtAmount")->text(), QString("2"));
            TestSupport::type(d, "txtAmount", "2.5");
            auto* meal = find<QComboBox>(d, "cmbMealType");
            meal->setCurrentIndex(meal->findData("LH"));
            TestSupport::click(d, "cmdAction");
        });
        TestSupport::click(w, "cmdUptEntry");
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM GENERATETEMP WHERE NDB_No = 9002 AND MType = 'LH' "
                            "AND abs(TwiceTA * Multiplier - 250) < 1e-9 AND abs(Calories - 325) < 1e-9")
                     .toInt(),
                 2);

        // Delete: every line of rice goes.
        clickRow(w, "dlsLH", 0);
        TestSupport::answerNext([&](QDialog* d) { TestSupport::click(d, "cmdAction"); });
        TestSupport::click(w, "cmdDelEntry");
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM GENERATETEMP WHERE NDB_No = 9002").toInt(), 0);
        QCOMPARE(find<QListWidget>(w, "dlsLH")->count(), 0);
    }

    void tooLargeAmountIsRefused_data()
    {
        // `shown`: the calories shown all along, those of the last amount the dialog took.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("measure");
        QTest::addColumn<QString>("shown");
        QTest::newRow("grams beyond single precision") << "3.4e38" << QString() << "200.00";
        QTest::newRow("calories beyond their column") << "99999999999" << QString() << "200.00";
        // 150 times 100 g is 30,000 kcal, which a meal-journal entry can keep; of cups, 45,000.
        QTest::newRow("a measure too heavy for the amount") << "150"
                                                            << "cup"
                                                            << "30000.00";
    }

    void tooLargeAmountIsRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, measure);
        QFETCH(QString, shown);
        addFood(9001, "OATS", 200, 1, 2, 0);
        Db::run("INSERT INTO WEIGHT (NDB_No, Seq, Amount, Msre_Desc, Gm_Wgt) VALUES (9001, 1, 1, 'cup', 150)");
        frmGenerate* w = open();
        const int lines = Db::scalar("SELECT COUNT(*) FROM GENERATETEMP").toInt();
        TestSupport::answerNext([&](QDialog* d) {
            QVERIFY(QTest::qWaitForWindowActive(d));
            TestSupport::type(d, "txtAmount", typed);
            // An amount too large for the measure shown is refused as the box is left.
            QString message;
            if (measure.isEmpty()) TestSupport::answerMessage(true, &message);
            QTest::keyClick(find<QLineEdit>(d, "txtAmount"), Qt::Key_Tab);
            QCOMPARE(message, measure.isEmpty() ? QString("Entry is too large.") : QString());
            QCOMPARE(label(d, "lblAmount(0)"), shown);
            message.clear();
            TestSupport::answerMessage(true, &message);
            auto* measures = find<QComboBox>(d, "cmbMeasure");
            if (measure.isEmpty())
                TestSupport::click(d, "cmdAction");
            else
                measures->setCurrentIndex(measures->findText(measure));
            QCOMPARE(message, QString("Entry is too large."));
            QCOMPARE(measures->currentText(), QString("100 grams"));
            QCOMPARE(label(d, "lblAmount(0)"), shown);
            QVERIFY(d->isVisible());
            find<QLineEdit>(d, "txtAmount")->setText("1");  // leaving for Cancel checks the box too
            TestSupport::click(d, "cmdCancel");
        });
        w->openEntry(EntryMode::Add, 9001);
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM GENERATETEMP").toInt(), lines);
        QVERIFY(fixture.takeErrorReports().isEmpty());
    }

    void amountIsCheckedOnLeaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("zero") << "0"
                              << "Entry must be positive.";
        QTest::newRow("negative") << "-1"
                                  << "Entry must be positive.";
        QTest::newRow("not a number") << "abc"
                                      << "Entry must be numeric.";
    }
    void amountIsCheckedOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        addFood(9001, "OATS", 200, 1, 2, 0);
        frmGenerate* w = open();
        TestSupport::answerNext([&](QDialog* d) {
            QVERIFY(QTest::qWaitForWindowActive(d));
            auto* amount = find<QLineEdit>(d, "txtAmount");
            TestSupport::type(d, "txtAmount", typed);
            QString shown;
            TestSupport::answerMessage(true, &shown);
            QTest::keyClick(amount, Qt::Key_Tab);
            QCOMPARE(shown, message);
            QCOMPARE(d->focusWidget(), amount);
            QCOMPARE(label(d, "lblAmount(0)"), QString("200.00"));  // the preview keeps its figures

            // A good amount leaves and is previewed; a bad one put in later is caught by a click on
            // the background, which puts the focus back into the box.
            TestSupport::type(d, "txtAmount", "2");
            QTest::keyClick(amount, Qt::Key_Tab);
            QCOMPARE(label(d, "lblAmount(0)"), QString("400.00"));
            QVERIFY(d->focusWidget() != amount);
            amount->setText(typed);
            shown.clear();
            TestSupport::answerMessage(true, &shown);
            QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(2, 2));
            QCOMPARE(shown, message);
            QCOMPARE(d->focusWidget(), amount);
            amount->setText("1");  // leaving for Cancel checks the box too
            TestSupport::click(d, "cmdCancel");
        });
        w->openEntry(EntryMode::Add, 9001);
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM GENERATETEMP").toInt(), 0);
    }

    void newEntryThroughTheChooser_data()
    {
        QTest::addColumn<int>("unused");
        QTest::newRow("UTF-8") << 0;
        QTest::newRow("UTF-16le") << 0;
        QTest::newRow("UTF-16be") << 0;
    }
    void newEntryThroughTheChooser()
    {
        addFood(9001, "ZZTESTOATS", 380, 1, 2, 50);
        G().gNutrient[3] = "Sodium";  // the chooser's grid shows every tracked nutrient
        G().gNutrient[4] = "Zinc";
        frmGenerate* w = open();
        clickRow(w, "dlsLH", -1);  // lunch, though it is empty
        TestSupport::answerNext([&](QDialog* chooser) {
            TestSupport::type(chooser, "txtFoodName", "ZZTESTOATS");
            auto* f = static_cast<frmFindFoods*>(chooser);
            QVERIFY(f->rsFindFoods->moveTo(f->rsFindFoods->indexOf("NDB_No", 9001)));
            TestSupport::answerNext([&](QDialog* entry) {
                QCOMPARE(find<QComboBox>(entry, "cmbMealType")->currentData().toString(), QString("LH"));
                TestSupport::click(entry, "cmdAction");
            });
            TestSupport::click(chooser, "cmdChoose");
        });
        TestSupport::click(w, "cmdNewEntry");
        QCOMPARE(Db::scalar("SELECT ChooseNum FROM ABBREV WHERE NDB_No = 9001").toInt(), 1);
        QCOMPARE(Db::scalar("SELECT MType || ':' || (TwiceTA * Multiplier) FROM GENERATETEMP").toString(),
                 QString("LH:100.0"));
        QCOMPARE(find<QListWidget>(w, "dlsLH")->count(), 1);
    }

    void exchange()
    {
        addFood(9001, "WHITE BREAD", 250, 1, 0, 50);
        addFood(9002, "BROWN BREAD", 240, 1.1, 0, 50);
        addFood(9003, "BUTTERY ROLL", 400, 1, 30, 50);  // far too much fat
        addLine(9001, "BT", 100, 1, 1, 250);
        addLine(9001, "SR", 100, 1, 1, 250);
        frmGenerate* w = open();
        clickRow(w, "dlsSR", 0);
        TestSupport::answerNext([&](QDialog* d) {
            QCOMPARE(d->windowTitle(), QString("Alternate foods: Test diet"));
            auto* list = find<QListWidget>(d, "dlsXchange");
            QVERIFY(list->count() >= 1);
            for (const QString& t : texts(list)) QVERIFY(t.startsWith("BROWN BREAD"));
            // Nothing selected yet.
            list->clearSelection();
            list->setCurrentRow(-1);
            TestSupport::answerMessage();
            TestSupport::click(d, "cmdChoose");
            list->setCurrentRow(0);
            TestSupport::click(d, "cmdChoose");
        });
        const qint64 maxId = Db::scalar("SELECT MAX(ID) FROM GENERATETEMP").toLongLong();
        TestSupport::click(w, "cmdExchange");
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM GENERATETEMP WHERE NDB_No = 9001").toInt(), 0);
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM GENERATETEMP").toInt(), 1);
        QCOMPARE(Db::scalar("SELECT MType FROM GENERATETEMP WHERE NDB_No = 9002").toString(), QString("SR"));
        QVERIFY(Db::scalar("SELECT ID FROM GENERATETEMP").toLongLong() > maxId);
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM XCHANGETEMP").toInt(), 0);
        QCOMPARE(find<QListWidget>(w, "dlsSR")->count(), 1);
    }

    // The alternates' names cut at 40 characters show whole beside the row the keys move to, as the
    // generator's own lists show them; a name shown whole shows no tooltip.
    void exchangeShowsTheWholeNameByKeys()
    {
        const QString longName = "BREAD,MULTI-GRAIN,TOASTED,ENRICHED,WITH SEEDS AND OATS";
        addFood(9001, "WHITE BREAD", 250, 1, 0, 50);
        addFood(9002, longName, 250, 1, 0, 50);
        addFood(9003, "BROWN BREAD", 250, 1, 0, 50);
        addLine(9001, "SR", 100, 1, 1, 250);
        frmGenerate* w = open();
        clickRow(w, "dlsSR", 0);
        int cut = 0, whole = 0;
        TestSupport::answerNext([&](QDialog* d) {
            TestSupport::activate(d);
            auto* list = find<QListWidget>(d, "dlsXchange");
            QVERIFY(list->item(0)->text().startsWith(longName.left(40) + "    "));
            // Down in the name leads into the list, on its first row; the key is let go there.
            auto* name = find<QLineEdit>(d, "txtAlternateName");
            name->setFocus(Qt::TabFocusReason);
            QTest::keyPress(name, Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), list);
            QTest::keyRelease(list, Qt::Key_Down);
            for (int row = 0; row < list->count(); ++row) {
                if (row > 0) QTest::keyClick(list, Qt::Key_Down);
                QCOMPARE(list->currentRow(), row);
                if (list->item(row)->text().startsWith(longName.left(40))) {
                    ++cut;
                    QVERIFY2(QToolTip::isVisible(), qPrintable(list->item(row)->text()));
                    QCOMPARE(QToolTip::text(), longName);
                } else {
                    ++whole;
                    QTRY_VERIFY(!QToolTip::isVisible());  // gone after the tooltip's short fade
                }
            }
            TestSupport::click(d, "cmdCancel");
        });
        TestSupport::click(w, "cmdExchange");
        QVERIFY(cut > 0 && whole > 0);
    }

    void exchangeMultiplierIsItsDecimal()
    {
        // One serving of grains and 2.5 kcal for the old line; the candidate's 2.5 g portion holds
        // 0.9 servings and 2.25 kcal, so the passes at 1.0 and 1.4 take it: 2.5 g and 3.5 g.
        addFood(9001, "WHITE BREAD", 250, 1, 0, 50);
        addFood(9002, "CRISPBREAD", 90, 36, 0, 1.25);
        addLine(9001, "SR", 100, 1, 1, 2.5);
        frmGenerate* w = open();
        clickRow(w, "dlsSR", 0);
        TestSupport::answerNext([&](QDialog* d) {
            auto* list = find<QListWidget>(d, "dlsXchange");
            QCOMPARE(texts(list), QStringList({"CRISPBREAD    2  gr", "CRISPBREAD    4  gr"}));
            list->setCurrentRow(1);
            TestSupport::click(d, "cmdChoose");
        });
        TestSupport::click(w, "cmdExchange");
        QCOMPARE(Db::scalar("SELECT Multiplier FROM GENERATETEMP WHERE NDB_No = 9002").toDouble(), 1.4);
        QCOMPARE(texts(find<QListWidget>(w, "dlsSR")), QStringList({"CRISPBREAD    4  gr"}));
    }

    void exchangeBoundIsMetAsWritten()
    {
        // The old line holds 0.2 servings of grains, a portion of the candidate 0.6. The second pass
        // multiplies by 0.2 (the single sum 0.12 + 0.08 is 0.19999999, written 0.2), which gives the
        // candidate 0.12 servings, exactly 0.6 times the old line's: the inclusive bound takes it.
        addFood(9001, "WHITE BREAD", 0, 1, 0, 50);
        addFood(9002, "RICE CAKE", 0, 0.6, 0, 50);
        addLine(9001, "SR", 100, 0.2, 0.2, 0);
        frmGenerate* w = open();
        clickRow(w, "dlsSR", 0);
        TestSupport::answerNext([&](QDialog* d) {
            QCOMPARE(texts(find<QListWidget>(d, "dlsXchange")),
                     QStringList({"RICE CAKE    20  gr", "RICE CAKE    28  gr"}));
            TestSupport::click(d, "cmdCancel");
        });
        TestSupport::click(w, "cmdExchange");
    }

    void exchangeWithoutGroup()
    {
        // A food added from a group the generator does not know: no alternates, no error box.
        addFood(9001, "ODD", 100, 1, 0, 50, "7777");
        addLine(9001, "BT", 100, 1, 1, 100);
        Db::run("UPDATE GENERATETEMP SET FdGrp_Cd = '7777'");
        frmGenerate* w = open();
        clickRow(w, "dlsBT", 0);
        TestSupport::answerNext([&](QDialog* d) {
            auto* list = find<QListWidget>(d, "dlsXchange");
            QCOMPARE(texts(list), QStringList({"No alternate records were found "}));
            QVERIFY(!find<QPushButton>(d, "cmdChoose")->isEnabled());
            TestSupport::click(d, "cmdCancel");
        });
        TestSupport::click(w, "cmdExchange");
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM GENERATETEMP").toInt(), 1);
    }

    // The menu handed on through the set-meal windows: an empty menu still opens the journal copy
    // and writes the bare day; the menu then overwrites that day; and it becomes a set meal.
    void toJournalAndSetMeal()
    {
        const QStringList columns = {"",       "Protein",  "Total_Fat", "Calcium",   "Iron",
                                     "Sodium", "Fiber_TD", "Sugar_Tot", "Cholestrl", "Water"};
        for (int k = 1; k <= 9; ++k) G().gNutrient[k] = columns[k];
        addFood(9001, "RICE", 120, 1, 0, 50);
        frmGenerate* w = open();
        // Picks the day on the copy window, presses OK and answers each message it brings with OK.
        const auto copyTo = [&](int messages) {
            QStringList asked(messages);
            TestSupport::answerNext([&](QDialog* d) {
                QCOMPARE(d->objectName(), QString("frmCopyTo"));
                QCOMPARE(d->windowTitle(), QString("Copy to meal journal: Test diet"));
                find<QCalendarWidget>(d, "MonthView1")->setSelectedDate(QDate(2026, 3, 10));
                for (QString& text : asked) TestSupport::answerMessage(true, &text);
                TestSupport::click(d, "cmdOK");
            });
            TestSupport::click(w, "cmdToJournal");
            return asked;
        };
        const QString day = "2026-03-10";
        QCOMPARE(copyTo(1), QStringList({"The meal has been copied."}));
        QCOMPARE(
            Db::scalar("SELECT COUNT(*) FROM MEAL_JOURNAL_PARENT WHERE Diet_Code = 1 AND TheDate = ?", {day}).toInt(),
            1);
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM MEAL_JOURNAL_CHILD").toInt(), 0);

        addLine(9001, "LH", 100, 2.5);  // 250 g
        addLine(9001, "SK", 100, 1.5);  // 150 g
        QCOMPARE(copyTo(2), QStringList({"This date is already full, would you like to overwrite it ?",
                                         "The meal has been copied."}));
        QSqlQuery entries = Db::run(
            "SELECT Meal_Type, Unit_Seq_No, Unit_Amount, Calories_F, Nutrient1 FROM MEAL_JOURNAL_CHILD "
            "WHERE Diet_Code = 1 AND TheDate = ? ORDER BY Meal_Type",
            {day});
        QStringList got;
        while (Db::next(entries))
            for (int i = 0; i < 5; ++i) got << entries.value(i).toString();
        QCOMPARE(got, QStringList({"K", "0", "1.5", "180", "3", "L", "0", "2.5", "300", "5"}));

        TestSupport::answerNext([&](QDialog* d) {
            QCOMPARE(d->objectName(), QString("frmCopyToSetMeals"));
            TestSupport::type(d, "txtName", "Bob's day");
            QString done;
            TestSupport::answerMessage(true, &done);
            TestSupport::click(d, "cmdAction");
            QCOMPARE(done, QString("Meal copied to set meals."));
        });
        TestSupport::click(w, "cmdSetMeal");
        const qint64 id =
            Db::scalar("SELECT ID FROM SET_MEALS_PARENT WHERE MealName = ? AND DietCode = 1", {"Bob's day"})
                .toLongLong();
        QVERIFY(id > 0);
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM SET_MEALS_CHILD WHERE ID = ?", {id}).toInt(), 2);
        QCOMPARE(Db::scalar("SELECT Amount FROM SET_MEALS_CHILD WHERE ID = ? AND MealType = 'L' AND Portion = 0", {id})
                     .toDouble(),
                 2.5);
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM GENERATETEMP").toInt(), 2);
    }
};

QTEST_MAIN(TestGeneratorWindows)
#include "tst_generatorwindows.moc"
