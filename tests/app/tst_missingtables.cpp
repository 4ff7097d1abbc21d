// A file that lacks a table some windows read, or that a newer version made: the program started on
// it as a person starts it, each window opened and each command pressed through the menu, and every
// box the person would see collected through the modal seam, in the order shown.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "TestSupport.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/WindowRegistry.h"
#include "shell/KnownSchema.h"
#include "shell/frmMenu.h"
#include "shell/modMain.h"

using namespace TestSupport;

namespace {
// Every box a person sees while it runs, in order: error reports (the program shows each in a box) and
// the messages shown through the modal seam, each answered with OK. A window opened modally is closed
// at once and noted apart.
class Boxes {
public:
    Boxes() : m_sink(ErrorReport::setSink([this](const QString& text) { said << text; })) {}
    ~Boxes()
    {
        Modal::clearHandlers();
        ErrorReport::setSink(m_sink);
    }
    Boxes(const Boxes&) = delete;
    Boxes& operator=(const Boxes&) = delete;

    // Runs one action of the person's, answering up to `answers` modal things.
    void during(const std::function<void()>& action, int answers = 30)
    {
        Modal::clearHandlers();
        for (int i = 0; i < answers; ++i)
            answerNext([this](QDialog* dialog) {
                if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
                    said << box->text();
                    box->accept();
                } else if (dialog->objectName() == QLatin1String("frmMessage")) {
                    said << find<QLabel>(dialog, QStringLiteral("lblText"))->text();
                    click(dialog, QStringLiteral("cmdOK"));
                } else {
                    windows << dialog->objectName();
                    dialog->close();
                }
            });
        action();
        Modal::clearHandlers();
    }

    QStringList said;
    QStringList windows;

private:
    ErrorReport::Sink m_sink;
};

// A press of the person's on a button of a shown window.
void press(QWidget* window, const QString& name)
{
    auto* button = find<QAbstractButton>(window, name);
    QVERIFY2(button->isVisible() && button->isEnabled(), qPrintable(name + QStringLiteral(" cannot be pressed")));
    QTest::mouseClick(button, Qt::LeftButton);
}

// The menu's command, as its button runs it (the menu shows a category's buttons only while the
// pointer is over it); the first action after start-up.
void openFromMenu(const QString& name) { WindowRegistry::show<frmMenu>()->button(name)->click(); }

QWidget* shown(const char* className)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits(className)) return w;
    return nullptr;
}

// The boxes one after another, as one text a failure shows whole.
QString shownInOrder(const QStringList& said) { return said.join(QStringLiteral("\n  then: ")); }

QString unwritableSentence(const QString& path)
{
    return QStringLiteral("The database file %1 cannot be written: nothing was saved.")
        .arg(QDir::toNativeSeparators(path));
}
}  // namespace

class TestMissingTables : public QObject {
    Q_OBJECT
    Fixture fixture;

    // Starts the program on the fixture's file changed by `statements`, the sample diet current.
    void start(const QStringList& statements, bool newer = false)
    {
        Db::release();
        changeFile(fixture.databasePath(), statements);
        if (newer) answerMessage(true);  // the notice that the file is only viewed
        QVERIFY(modMain::Main(fixture.folder()));
        QCOMPARE(fixture.takeErrorReports(), QStringList());
    }

private slots:
    void init()
    {
        fixture.initShipped();
        Clock::setFixed(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    }
    void cleanup() { fixture.cleanup(); }

    void windowLackingATableSaysSoOnce_data();
    void windowLackingATableSaysSoOnce();
    void foodSavedWithoutItsPortionsTable();
    void newerFileRefusesEachSaveOnce_data();
    void newerFileRefusesEachSaveOnce();
};

void TestMissingTables::windowLackingATableSaysSoOnce_data()
{
    // The menu button, the window it opens, and the button of that window then pressed (none: the
    // opening is the action looked at).
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("menuButton");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("then");
    QTest::newRow("meal journal") << "MEAL_JOURNAL_PARENT"
                                  << "cmdJournalCalories"
                                  << "frmMealJournal"
                                  << "";
    QTest::newRow("exercise journal") << "EXERCISE_JOURNAL_PARENT"
                                      << "cmdJournalExercise"
                                      << "frmExerciseJournal"
                                      << "";
    QTest::newRow("recipes") << "RECIPE_PARENT"
                             << "cmdRecipes"
                             << "frmRecipes"
                             << "";
    QTest::newRow("set workouts") << "SET_EX_PARENT"
                                  << "cmdPlannerExercise"
                                  << "frmSetExercises"
                                  << "";
    QTest::newRow("set meals") << "SET_MEALS_PARENT"
                               << "cmdPlannerCalories"
                               << "frmSetMeals"
                               << "";
    QTest::newRow("exercise dictionary") << "EX_DICTIONARY"
                                         << "cmdAddEditExercise"
                                         << "frmExerciseDictionary"
                                         << "";
    QTest::newRow("servings editor") << "PYRAMID_DATA"
                                     << "cmdAddEditFoods"
                                     << "frmFoodDictionary"
                                     << "cmdPyramid";
    QTest::newRow("generator's Generate") << "GENERATETEMP"
                                          << "cmdGenerator"
                                          << "frmGenerate"
                                          << "cmdGenerate";
    // The graphs: the guard in front of each reads the journal behind it.
    QTest::newRow("nutrients graph") << "MEAL_JOURNAL_PARENT"
                                     << "cmdFoodGraphs"
                                     << ""
                                     << "";
    QTest::newRow("meal type graph") << "MEAL_JOURNAL_PARENT"
                                     << "cmdFoodGraphs2"
                                     << ""
                                     << "";
    QTest::newRow("diet analysis") << "MEAL_JOURNAL_PARENT"
                                   << "cmdFoodGraphA"
                                   << ""
                                   << "";
    QTest::newRow("RDA table") << "MEAL_JOURNAL_PARENT"
                               << "cmdRDAs"
                               << ""
                               << "";
    QTest::newRow("exercise graph") << "EXERCISE_JOURNAL_PARENT"
                                    << "cmdExerciseGraph"
                                    << ""
                                    << "";
    QTest::newRow("top ten") << "EXERCISE_JOURNAL_PARENT"
                             << "cmdExerciseGraph2"
                             << ""
                             << "";
    QTest::newRow("diary graph") << "DIARY"
                                 << "cmdDiaryGraph"
                                 << ""
                                 << "";
}

void TestMissingTables::windowLackingATableSaysSoOnce()
{
    // The window that needs the missing table says so once, in the one sentence, and nothing else: no
    // report of what its steps met after, no second box of another meaning.
    QFETCH(QString, table);
    QFETCH(QString, menuButton);
    QFETCH(QString, window);
    QFETCH(QString, then);
    start({QStringLiteral("PRAGMA foreign_keys = OFF"), QStringLiteral("DROP TABLE ") + table});
    Boxes boxes;
    boxes.during([&] { openFromMenu(menuButton); });
    if (!then.isEmpty()) {
        QWidget* opened = shown(qPrintable(window));
        QVERIFY2(opened, qPrintable(window + QStringLiteral(" did not open")));
        boxes.said.clear();
        boxes.during([&] { press(opened, then); });
    }
    QCOMPARE(shownInOrder(boxes.said), lackingSentence(fixture.databasePath(), table));
    // A second press says it again: each action of the person's is told.
    if (!then.isEmpty()) {
        QWidget* opened = shown(qPrintable(window));
        if (!opened) return;  // a modal window that the answer closed
        boxes.said.clear();
        boxes.during([&] { press(opened, then); });
        QCOMPARE(shownInOrder(boxes.said), lackingSentence(fixture.databasePath(), table));
    }
}

void TestMissingTables::foodSavedWithoutItsPortionsTable()
{
    // The food window opens without the portions' table and says so; a food saved there is saved, and
    // nothing says otherwise.
    start({QStringLiteral("PRAGMA foreign_keys = OFF"), QStringLiteral("DROP TABLE WEIGHT")});
    Boxes boxes;
    boxes.during([&] { openFromMenu(QStringLiteral("cmdAddEditFoods")); });
    QCOMPARE(shownInOrder(boxes.said), lackingSentence(fixture.databasePath(), QStringLiteral("WEIGHT")));
    QWidget* w = shown("frmFoodDictionary");
    QVERIFY(w);
    boxes.said.clear();
    type(w, QStringLiteral("txtShrt_Desc"), QStringLiteral("Renamed food"));
    boxes.during([&] { press(w, QStringLiteral("cmdUpdate")); });
    QCOMPARE(shownInOrder(boxes.said), QString());
    QCOMPARE(Db::scalar(QStringLiteral("SELECT count(*) FROM ABBREV WHERE Shrt_Desc = 'Renamed food'")).toInt(), 1);
    // Moving on to another food says it no more either.
    boxes.during([&] { press(w, QStringLiteral("Next")); });
    QCOMPARE(shownInOrder(boxes.said), QString());
}

void TestMissingTables::newerFileRefusesEachSaveOnce_data()
{
    // The window, the button that starts a new record (none: the shown record is changed), the box
    // typed into and the text typed, and the button that saves.
    QTest::addColumn<QString>("menuButton");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("newButton");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("saveButton");
    QTest::newRow("a new diet") << "cmdAddEditDiet"
                                << "frmDiet"
                                << "cmdNew"
                                << "txtDiet_Name"
                                << "cmdUpdate";
    QTest::newRow("a new food") << "cmdAddEditFoods"
                                << "frmFoodDictionary"
                                << "cmdNewFood"
                                << "txtShrt_Desc"
                                << "cmdUpdate";
    QTest::newRow("the generator's Generate") << "cmdGenerator"
                                              << "frmGenerate"
                                              << ""
                                              << ""
                                              << "cmdGenerate";
}

void TestMissingTables::newerFileRefusesEachSaveOnce()
{
    // A newer version's file is viewed only: each save is refused once, in the one sentence, and the
    // window stays on what is stored, its navigator counting the stored records.
    QFETCH(QString, menuButton);
    QFETCH(QString, window);
    QFETCH(QString, newButton);
    QFETCH(QString, box);
    QFETCH(QString, saveButton);
    start({QStringLiteral("PRAGMA user_version = %1").arg(KnownSchema::version() + 1)}, true);
    Boxes boxes;
    boxes.during([&] { openFromMenu(menuButton); });
    QCOMPARE(shownInOrder(boxes.said), QString());
    QWidget* w = shown(qPrintable(window));
    QVERIFY(w);
    auto* navigator = w->findChild<NavigatorBar*>(QStringLiteral("Adodc1"));
    const QString counted = navigator ? navigator->text() : QString();
    if (!newButton.isEmpty()) boxes.during([&] { press(w, newButton); });
    if (!box.isEmpty()) type(w, box, QStringLiteral("Kept apart"));
    boxes.during([&] { press(w, saveButton); });
    QCOMPARE(shownInOrder(boxes.said), unwritableSentence(fixture.databasePath()));
    if (!navigator) return;
    // The new record is dropped: the navigator counts the stored records, the window is out of New.
    const auto total = [](const QString& caption) { return caption.section(QStringLiteral(" out of "), 1); };
    QCOMPARE(total(navigator->text()), total(counted));
    QCOMPARE(find<QAbstractButton>(w, QStringLiteral("cmdCancel"))->text(), QStringLiteral("&Exit"));
}

QTEST_MAIN(TestMissingTables)
#include "tst_missingtables.moc"
