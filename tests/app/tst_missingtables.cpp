// A file that lacks a table some windows read, or that a newer version made: the program started on
// it as a person starts it, each window opened and each command pressed through the menu, and every
// box the person would see collected through the modal seam, in the order shown.

#include <QAbstractButton>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPieSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include "EditorTestHelpers.h"
#include "SampleJournal.h"
#include "TestSupport.h"
#include "analysis/frmRDA2.h"
#include "graphs/frmExerciseGraph2.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/DrawnPicture.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/WindowRegistry.h"
#include "recipes/frmRecNutrients.h"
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
                } else if (onWindow) {
                    onWindow(dialog);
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
    // What the person does in a window that opens modally; without it the window is closed at once.
    std::function<void(QDialog*)> onWindow;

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

// A press of the person's by the keys: Alt and the letter the button's caption marks, in its window made
// active; where another button of the window marks the same letter, the button focused and Space. Fails
// when the keys did not press it.
void pressByKey(QWidget* window, const QString& name)
{
    auto* button = find<QAbstractButton>(window, name);
    QVERIFY2(button->isVisible() && button->isEnabled(), qPrintable(name + QStringLiteral(" cannot be pressed")));
    activate(window);
    const auto accessKey = [](const QAbstractButton* b) {
        const int mark = b->text().indexOf(QLatin1Char('&'));
        return mark < 0 ? QChar() : b->text().at(mark + 1).toUpper();
    };
    const QChar letter = accessKey(button);
    bool shared = letter.isNull();
    for (QAbstractButton* other : window->findChildren<QAbstractButton*>())
        shared = shared || (other != button && other->isVisible() && accessKey(other) == letter);
    QSignalSpy pressed(button, &QAbstractButton::clicked);
    if (shared) {
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
    } else {
        QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClick(focused, Qt::Key(letter.unicode()), Qt::AltModifier);
    }
    QTRY_COMPARE(pressed.count(), 1);  // an access key clicks a moment later
}

// The menu's command, as its button runs it (the menu shows a category's buttons only while the
// pointer is over it); the first action after start-up.
void openFromMenu(const QString& name) { WindowRegistry::show<frmMenu>()->button(name)->click(); }

// The pointer over the category of the menu's button (and over the graphs' sub-category) shows it: the
// menu shows a category's buttons only then.
void showOnMenu(const QString& name)
{
    frmMenu* menu = WindowRegistry::show<frmMenu>();
    QPushButton* button = menu->button(name);
    for (const char* category : {"lblDiets", "lblJournals", "lblAdmin", "lblTools", "lblCalculators", "lblPlanner",
                                 "lblGraphs", "lblFoods", "lblExercise", "lblBody", "lblDiary"}) {
        if (button->isVisible()) break;
        if (findWidget(menu, QString::fromLatin1(category))->isVisible()) hover(menu, QString::fromLatin1(category));
    }
    QVERIFY2(button->isVisible(), qPrintable(name + QStringLiteral(" is not shown")));
}

// A later press of the person's on the menu's button, by the mouse.
void pressOnMenu(const QString& name)
{
    showOnMenu(name);
    QTest::mouseClick(WindowRegistry::show<frmMenu>()->button(name), Qt::LeftButton);
}

// The menu's button pressed by its keys, as a keyboard user opens a window. The menu is active first: its
// focus coming in shows the panel of the control it lands on.
void openByKeys(const QString& name)
{
    activate(WindowRegistry::show<frmMenu>());
    showOnMenu(name);
    pressByKey(WindowRegistry::show<frmMenu>(), name);
}

QWidget* shown(const char* className)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits(className)) return w;
    return nullptr;
}

// The boxes one after another, as one text a failure shows whole.
QString shownInOrder(const QStringList& said) { return said.join(QStringLiteral("\n  then: ")); }

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QString unwritableSentence(const QString& path)
{
    return QStringLiteral("The database file %1 cannot be written: nothing was saved.")
        .arg(QDir::toNativeSeparators(path));
}

// The statements that take `table` out of the file as another tool would; none for the intact file.
QStringList dropped(const QString& table)
{
    if (table.isEmpty()) return {};
    return {QStringLiteral("PRAGMA foreign_keys = OFF"), QStringLiteral("DROP TABLE ") + table};
}

// What the top ten shows a person: the words on its chart (the title, the titles of the axes shown, the
// texts over the bars), its bars standing above the ground, its slices, and the names in the boxes under
// the bars and in the legend.
struct ChartSeen {
    QStringList words;
    int bars = 0;
    int slices = 0;
    QStringList names;
};

ChartSeen chartSeen(frmExerciseGraph2* w)
{
    ChartSeen seen;
    QChart* chart = w->MSChart1->chart();
    if (!chart->title().trimmed().isEmpty()) seen.words << chart->title();
    for (QAbstractAxis* axis : chart->axes())
        if (axis->isVisible() && !axis->titleText().trimmed().isEmpty()) seen.words << axis->titleText();
    // The texts written inside the plot: the axes' labels stand outside it.
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    for (QGraphicsItem* item : w->MSChart1->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (text && text->isVisible() && !text->toPlainText().trimmed().isEmpty() &&
            plot.contains(text->sceneBoundingRect().center()))
            seen.words << text->toPlainText();
    }
    for (QAbstractSeries* series : chart->series()) {
        if (!series->isVisible()) continue;
        if (auto* bars = qobject_cast<QBarSeries*>(series))
            for (QBarSet* set : bars->barSets())
                for (int i = 0; i < set->count(); ++i) seen.bars += set->at(i) > 0;
        if (auto* pie = qobject_cast<QPieSeries*>(series)) seen.slices += pie->count();
    }
    for (QLabel* box : w->txtTopTen)
        if (box->isVisible()) seen.names << box->text();
    for (QLabel* name : w->lblLegend)
        if (name->isVisibleTo(w)) seen.names << name->text();
    return seen;
}

void savePicture(QWidget* w, const QString& name)
{
    if (const QString folder = qEnvironmentVariable("READABILITY_PICTURES"); !folder.isEmpty())
        w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}
}  // namespace

class TestMissingTables : public QObject {
    Q_OBJECT
    Fixture fixture;

    // Starts the program on the fixture's file changed by `statements`, the sample diet current.
    void start(const QStringList& statements, bool newer = false, bool used = false)
    {
        // A person's few weeks of records, so that every window has stored records to count.
        if (used) SampleJournal::fill(2);
        Db::release();
        changeFile(fixture.databasePath(), statements);
        if (newer) answerMessage(true);  // the notice that the file is only viewed
        QVERIFY(modMain::Main(fixture.folder()));
        QCOMPARE(fixture.takeErrorReports(), QStringList());
    }

    // The one sentence that names `table`; nothing for the intact file.
    QString sentenceFor(const QString& table) const
    {
        return table.isEmpty() ? QString() : lackingSentence(fixture.databasePath(), table);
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
    void keyPressAfterTheMessageSaysItAgain_data();
    void keyPressAfterTheMessageSaysItAgain();
    void foodSavedWithoutItsPortionsTable();
    void newerFileRefusesEachSaveOnce_data();
    void newerFileRefusesEachSaveOnce();
    void newerFileKeepsTheLinksAsStored();
    void newerFileLeavesThePickCountAlone_data();
    void newerFileLeavesThePickCountAlone();
    void deleteBeforeAReloadLackingATable_data();
    void deleteBeforeAReloadLackingATable();
    void chooserSaysALackingTableOnce_data();
    void chooserSaysALackingTableOnce();
    void commandsNameALackingParentTable_data();
    void commandsNameALackingParentTable();
    void rdaFiguresOfALackingTable_data();
    void rdaFiguresOfALackingTable();
    void recipeNutrientsWithoutTheirLines_data();
    void recipeNutrientsWithoutTheirLines();
    void topTenWithoutTheExercises_data();
    void topTenWithoutTheExercises();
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
    // A Save or a New whose window could not read the table as it opened.
    QTest::newRow("meal journal's Save without the entries") << "MEAL_JOURNAL_CHILD"
                                                             << "cmdJournalCalories"
                                                             << "frmMealJournal"
                                                             << "cmdUpdate";
    QTest::newRow("meal journal's Save without the servings") << "PYRAMID_DATA"
                                                              << "cmdJournalCalories"
                                                              << "frmMealJournal"
                                                              << "cmdUpdate";
    QTest::newRow("meal journal's Save without the portions") << "WEIGHT"
                                                              << "cmdJournalCalories"
                                                              << "frmMealJournal"
                                                              << "cmdUpdate";
    QTest::newRow("food groups' New") << "FD_GROUP"
                                      << "cmdFoodGroups"
                                      << "frmFoodGroups"
                                      << "cmdNew";
    QTest::newRow("exercise groups' New") << "EX_GROUP"
                                          << "cmdExerciseGroups"
                                          << "frmExerciseGroup"
                                          << "cmdNew";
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
    start({QStringLiteral("PRAGMA foreign_keys = OFF"), QStringLiteral("DROP TABLE ") + table}, false, true);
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
    boxes.said.clear();
    if (window.isEmpty()) {
        boxes.during([&] { pressOnMenu(menuButton); });
    } else if (then.isEmpty()) {
        return;  // the window stays open on what it showed
    } else {
        QWidget* opened = shown(qPrintable(window));
        if (!opened) return;  // a modal window that the answer closed
        boxes.during([&] { press(opened, then); });
    }
    QCOMPARE(shownInOrder(boxes.said), lackingSentence(fixture.databasePath(), table));
}

void TestMissingTables::keyPressAfterTheMessageSaysItAgain_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return on the button") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Enter on the button") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("access key") << int(Qt::Key_D) << int(Qt::AltModifier);
}

void TestMissingTables::keyPressAfterTheMessageSaysItAgain()
{
    // A keyboard user presses the diary graph's button, answers the message with OK and presses the
    // button again by the same key: the menu is the window the keys reach again, and says it again.
    QFETCH(int, key);
    QFETCH(int, modifiers);
    start({QStringLiteral("PRAGMA foreign_keys = OFF"), QStringLiteral("DROP TABLE DIARY")}, false, true);
    frmMenu* menu = WindowRegistry::show<frmMenu>();
    activate(menu);
    hover(menu, QStringLiteral("lblGraphs"));
    hover(menu, QStringLiteral("lblDiary"));
    QPushButton* button = menu->button(QStringLiteral("cmdDiaryGraph"));
    button->setFocus(Qt::TabFocusReason);
    Boxes boxes;
    Modal::installErrorBox();  // the message the person answers, not a line caught before it shows
    for (int pressed = 1; pressed <= 2; ++pressed) {
        boxes.said.clear();
        boxes.during([&] {
            QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QTRY_VERIFY(!button->isDown());  // an access key clicks a moment later
        });
        QCoreApplication::processEvents();  // what the program does before the person's next key
        QVERIFY2(shownInOrder(boxes.said) == lackingSentence(fixture.databasePath(), QStringLiteral("DIARY")),
                 qPrintable(QStringLiteral("press %1 said: ").arg(pressed) + shownInOrder(boxes.said)));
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
    // The window, the button that starts a new record (none: the shown record is changed), what is
    // entered ("box=text" typed into a box, "list=" the next item of a drop-down list chosen by Down),
    // and the button that saves.
    QTest::addColumn<QString>("menuButton");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("newButton");
    QTest::addColumn<QStringList>("entered");
    QTest::addColumn<QString>("saveButton");
    QTest::newRow("a new diet") << "cmdAddEditDiet"
                                << "frmDiet"
                                << "cmdNew" << QStringList{"txtDiet_Name=Kept apart"} << "cmdUpdate";
    QTest::newRow("a new food") << "cmdAddEditFoods"
                                << "frmFoodDictionary"
                                << "cmdNewFood" << QStringList{"txtShrt_Desc=Kept apart"} << "cmdUpdate";
    QTest::newRow("a new exercise") << "cmdAddEditExercise"
                                    << "frmExerciseDictionary"
                                    << "cmdNew" << QStringList{"txtEx_Desc=Kept apart"} << "cmdUpdate";
    QTest::newRow("a new recipe") << "cmdRecipes"
                                  << "frmRecipes"
                                  << "cmdNewFood" << QStringList{"txtShrt_Desc=Kept apart", "cmbFdGrp_Cd="}
                                  << "cmdUpdate";
    QTest::newRow("a new set meal") << "cmdPlannerCalories"
                                    << "frmSetMeals"
                                    << "cmdNew" << QStringList{"txtName=Kept apart"} << "cmdUpdate";
    QTest::newRow("a new set workout") << "cmdPlannerExercise"
                                       << "frmSetExercises"
                                       << "cmdNew" << QStringList{"txtName=Kept apart"} << "cmdUpdate";
    QTest::newRow("a new body record") << "cmdBodyMeasure"
                                       << "frmBodyMeasurements"
                                       << "cmdNew" << QStringList{"txtWeight=71", "txtWaist=82"} << "cmdUpt";
    QTest::newRow("a new diary day") << "cmdJournalNotes"
                                     << "frmDiaryHK"
                                     << "cmdNew" << QStringList{"txtDiary_Entry=Kept apart"} << "cmdUpt";
    QTest::newRow("a new meal journal day") << "cmdJournalCalories"
                                            << "frmMealJournal"
                                            << "cmdNew" << QStringList() << "cmdUpdate";
    QTest::newRow("a new exercise journal day") << "cmdJournalExercise"
                                                << "frmExerciseJournal"
                                                << "cmdNew" << QStringList() << "cmdUpdate";
    QTest::newRow("a new food group") << "cmdFoodGroups"
                                      << "frmFoodGroups"
                                      << "cmdNew" << QStringList{"txtDescription=Kept apart"} << "cmdUpt";
    QTest::newRow("a new exercise group") << "cmdExerciseGroups"
                                          << "frmExerciseGroup"
                                          << "cmdNew" << QStringList{"txtDescription=Kept apart"} << "cmdUpt";
    QTest::newRow("the generator's Generate") << "cmdGenerator"
                                              << "frmGenerate"
                                              << "" << QStringList() << "cmdGenerate";
}

void TestMissingTables::newerFileRefusesEachSaveOnce()
{
    // A newer version's file is viewed only: each save is refused once, in the one sentence, nothing
    // is written, and the window stays on what is stored: a new record is dropped, the navigator counts
    // the stored records and shows one of them, and the window is out of New.
    QFETCH(QString, menuButton);
    QFETCH(QString, window);
    QFETCH(QString, newButton);
    QFETCH(QStringList, entered);
    QFETCH(QString, saveButton);
    start({QStringLiteral("PRAGMA user_version = %1").arg(KnownSchema::version() + 1)}, true, true);
    const auto fileBytes = [this] { return fileHash(fixture.databasePath()); };
    const QByteArray before = fileBytes();
    Boxes boxes;
    boxes.during([&] { openFromMenu(menuButton); });
    QCOMPARE(shownInOrder(boxes.said), QString());
    QWidget* w = shown(qPrintable(window));
    QVERIFY(w);
    auto* navigator = w->findChild<NavigatorBar*>(QStringLiteral("Adodc1"));
    const QString counted = navigator ? navigator->text() : QString();
    auto* cancel = w->findChild<QAbstractButton*>(QStringLiteral("cmdCancel"));
    const QString regularCaption = cancel ? cancel->text() : QString();
    if (!newButton.isEmpty()) boxes.during([&] { press(w, newButton); });
    if (!newButton.isEmpty()) QVERIFY2(cancel && cancel->text() != regularCaption, "New opened no new record");
    for (const QString& entry : entered) {
        const QString box = entry.section(QLatin1Char('='), 0, 0);
        QWidget* typedInto = findWidget(w, box);
        if (qobject_cast<QLineEdit*>(typedInto)) {
            type(w, box, entry.section(QLatin1Char('='), 1));
        } else {
            typedInto->setFocus();
            if (qobject_cast<QComboBox*>(typedInto))
                QTest::keyClick(typedInto, Qt::Key_Down);
            else
                QTest::keyClicks(typedInto, entry.section(QLatin1Char('='), 1));
        }
    }
    boxes.during([&] { press(w, saveButton); });
    QCOMPARE(shownInOrder(boxes.said), unwritableSentence(fixture.databasePath()));
    QCOMPARE(fileBytes(), before);
    if (!navigator) return;
    // The new record is dropped: the navigator counts the stored records and stands on one of them,
    // the window is out of New and shows no more what was typed.
    const auto total = [](const QString& caption) { return caption.section(QStringLiteral(" out of "), 1); };
    const auto position = [](const QString& caption) {
        return caption.section(QStringLiteral(" out of "), 0, 0).section(QLatin1Char(' '), -1).toInt();
    };
    QCOMPARE(total(navigator->text()), total(counted));
    QVERIFY2(position(navigator->text()) >= 1 && position(navigator->text()) <= total(counted).toInt(),
             qPrintable(navigator->text()));
    QCOMPARE(cancel->text(), regularCaption);
    for (const QString& entry : entered) {
        const QString box = entry.section(QLatin1Char('='), 0, 0);
        const QString text = entry.section(QLatin1Char('='), 1);
        QWidget* typedInto = findWidget(w, box);
        const QString shownText = qobject_cast<QLineEdit*>(typedInto) ? static_cast<QLineEdit*>(typedInto)->text()
                                                                      : typedInto->property("plainText").toString();
        if (!text.isEmpty())
            QVERIFY2(shownText != text, qPrintable(box + QStringLiteral(" still shows what was typed")));
    }
}

void TestMissingTables::newerFileKeepsTheLinksAsStored()
{
    // The links take a new one in a dialog: its refused Add says the one sentence once and keeps the
    // dialog open with what was typed; the list behind it stays as stored.
    start({QStringLiteral("PRAGMA user_version = %1").arg(KnownSchema::version() + 1)}, true, true);
    Boxes boxes;
    boxes.during([&] { openFromMenu(QStringLiteral("cmdLinks")); });
    QWidget* w = shown("frmLinks");
    QVERIFY(w);
    auto* list = find<QListWidget>(w, QStringLiteral("dlsLinks"));
    const int stored = list->count();
    QVERIFY(stored > 0);
    bool keptOpen = false;
    QString kept;
    answerNext([&](QDialog* dialog) {
        type(dialog, QStringLiteral("txtURL"), QStringLiteral("https://example.org/kept"));
        boxes.during([&] { press(dialog, QStringLiteral("cmdAction")); });
        keptOpen = dialog->isVisible();
        kept = find<QLineEdit>(dialog, QStringLiteral("txtURL"))->text();
        dialog->reject();
    });
    press(w, QStringLiteral("cmdNew"));
    QCOMPARE(shownInOrder(boxes.said), unwritableSentence(fixture.databasePath()));
    QVERIFY(keptOpen);
    QCOMPARE(kept, QStringLiteral("https://example.org/kept"));
    QCOMPARE(list->count(), stored);
}

void TestMissingTables::newerFileLeavesThePickCountAlone_data()
{
    // The journal, its chooser and what is chosen there.
    QTest::addColumn<QString>("menuButton");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("chooser");
    QTest::addColumn<int>("code");
    QTest::newRow("a food for the meal journal") << "cmdJournalCalories"
                                                 << "frmMealJournal" << int(Chooser::Foods) << 4769;
    QTest::newRow("an exercise for the exercise journal") << "cmdJournalExercise"
                                                          << "frmExerciseJournal" << int(Chooser::Exercises) << 502;
}

void TestMissingTables::newerFileLeavesThePickCountAlone()
{
    // The chooser counts what the person picks; on a newer version's file nothing is written, and the
    // count, which the person never asked to write, is left without a word: the entry dialog opens on
    // nothing said, and only the journal's Save says that nothing was saved.
    QFETCH(QString, menuButton);
    QFETCH(QString, window);
    QFETCH(int, chooser);
    QFETCH(int, code);
    start({QStringLiteral("PRAGMA user_version = %1").arg(KnownSchema::version() + 1)}, true, true);
    const QByteArray before = fileHash(fixture.databasePath());
    Boxes boxes;
    boxes.during([&] { openFromMenu(menuButton); });
    QWidget* w = shown(qPrintable(window));
    QVERIFY(w);
    boxes.said.clear();
    bool entryOpened = false;
    QStringList saidBeforeEntry;
    Modal::clearHandlers();
    addThroughChooserTo(w, QStringLiteral("cmdAddEntry"), Chooser(chooser), code, [&](QDialog* entry) {
        entryOpened = true;
        saidBeforeEntry = boxes.said;
        boxes.during([&] { click(entry, QStringLiteral("cmdAction")); });
    });
    Modal::clearHandlers();
    QVERIFY(entryOpened);
    QCOMPARE(shownInOrder(saidBeforeEntry), QString());
    boxes.said.clear();
    boxes.during([&] { press(w, QStringLiteral("cmdUpdate")); });
    QCOMPARE(shownInOrder(boxes.said), unwritableSentence(fixture.databasePath()));
    QCOMPARE(fileHash(fixture.databasePath()), before);
}

void TestMissingTables::deleteBeforeAReloadLackingATable_data()
{
    // The table the file lacks, the window, the count of the records its Delete deletes, and the
    // person's records of that window (the journals have theirs).
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("menuButton");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("counted");
    QTest::addColumn<QStringList>("records");
    const QString mealDays = QStringLiteral("SELECT count(*) FROM MEAL_JOURNAL_PARENT");
    const QString exerciseDays = QStringLiteral("SELECT count(*) FROM EXERCISE_JOURNAL_PARENT");
    const QStringList recipes = {
        "INSERT INTO RECIPE_PARENT (RecipeCode, RecipeName, FoodGroup) VALUES (901, 'Kept', '0100'), (902, 'Gone', "
        "'0100')",
        "INSERT INTO RECIPE_CHILD (RecipeCode, BasicFoodCode, Amount, WeightSeq) VALUES (1, 4769, 1, 1), (2, 4769, 2, "
        "1)"};
    const QStringList setMeals = {
        "INSERT INTO SET_MEALS_PARENT (ID, MealName, DietCode) VALUES (901, 'Kept', 331), (902, 'Gone', 331)",
        "INSERT INTO SET_MEALS_CHILD (ID, NDB_No, Portion, Amount, MealType) VALUES (901, 4769, 1, 1, 'B'), "
        "(902, 4769, 1, 2, 'L')"};
    const QStringList setWorkouts = {
        "INSERT INTO SET_EX_PARENT (ID, ExName, DietCode) VALUES (901, 'Kept', 331), (902, 'Gone', 331)",
        "INSERT INTO SET_EX_CHILD (ID, ExCode, TimeAm) VALUES (901, 502, 30), (902, 8, 45)"};
    QTest::newRow("a meal journal day without the servings") << "PYRAMID_DATA"
                                                             << "cmdJournalCalories"
                                                             << "frmMealJournal" << mealDays << QStringList();
    QTest::newRow("a meal journal day without the portions") << "WEIGHT"
                                                             << "cmdJournalCalories"
                                                             << "frmMealJournal" << mealDays << QStringList();
    QTest::newRow("a meal journal day without the exercises") << "EXERCISE_JOURNAL_CHILD"
                                                              << "cmdJournalCalories"
                                                              << "frmMealJournal" << mealDays << QStringList();
    QTest::newRow("an exercise journal day without the meals") << "MEAL_JOURNAL_CHILD"
                                                               << "cmdJournalExercise"
                                                               << "frmExerciseJournal" << exerciseDays << QStringList();
    QTest::newRow("an exercise journal day without the exercises")
        << "EX_DICTIONARY"
        << "cmdJournalExercise"
        << "frmExerciseJournal" << exerciseDays << QStringList();
    QTest::newRow("a recipe without the portions") << "WEIGHT"
                                                   << "cmdRecipes"
                                                   << "frmRecipes"
                                                   << "SELECT count(*) FROM RECIPE_PARENT" << recipes;
    QTest::newRow("a set meal without the portions") << "WEIGHT"
                                                     << "cmdPlannerCalories"
                                                     << "frmSetMeals"
                                                     << "SELECT count(*) FROM SET_MEALS_PARENT" << setMeals;
    QTest::newRow("a set meal without the servings") << "PYRAMID_DATA"
                                                     << "cmdPlannerCalories"
                                                     << "frmSetMeals"
                                                     << "SELECT count(*) FROM SET_MEALS_PARENT" << setMeals;
    QTest::newRow("a set workout without the exercises") << "EX_DICTIONARY"
                                                         << "cmdPlannerExercise"
                                                         << "frmSetExercises"
                                                         << "SELECT count(*) FROM SET_EX_PARENT" << setWorkouts;
}

void TestMissingTables::deleteBeforeAReloadLackingATable()
{
    // A delete that succeeded is not said as a refusal: the window said as it opened that the file lacks
    // the table, and the record shown after the delete, which reads that table, says it no more in that
    // press. The record is gone.
    QFETCH(QString, table);
    QFETCH(QString, menuButton);
    QFETCH(QString, window);
    QFETCH(QString, counted);
    QFETCH(QStringList, records);
    start(records + QStringList{QStringLiteral("PRAGMA foreign_keys = OFF"), QStringLiteral("DROP TABLE ") + table},
          false, true);
    Boxes boxes;
    boxes.during([&] { openFromMenu(menuButton); });
    QWidget* w = shown(qPrintable(window));
    QVERIFY(w);
    const int stored = Db::scalar(counted).toInt();
    QVERIFY(stored > 1);
    boxes.said.clear();
    boxes.during([&] { press(w, QStringLiteral("cmdDelete")); });
    QCOMPARE(Db::scalar(counted).toInt(), stored - 1);
    // The question alone: "Are you sure …".
    QCOMPARE(boxes.said.size(), 1);
    QVERIFY2(boxes.said.first().startsWith(QStringLiteral("Are you sure")), qPrintable(shownInOrder(boxes.said)));
}

void TestMissingTables::chooserSaysALackingTableOnce_data()
{
    // The table the file lacks, the journal whose Add opens the chooser, the chooser's name box, what the
    // person types there, the statement that counts the records the chooser can list for a name
    // beginning with the bound text (none: it lists nothing), and the word of its navigator's caption.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("menuButton");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("nameBox");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("record");
    const QString foods = QStringLiteral("SELECT count(*) FROM ABBREV WHERE Shrt_Desc LIKE IFNULL(?, '') || '%'");
    const QString exercises =
        QStringLiteral("SELECT count(*) FROM EX_DICTIONARY WHERE Ex_Desc LIKE IFNULL(?, '') || '%'");
    QTest::newRow("exercises without their groups") << "EX_GROUP"
                                                    << "cmdJournalExercise"
                                                    << "frmExerciseJournal"
                                                    << "txtExName"
                                                    << "walking" << exercises << "Exercise";
    QTest::newRow("exercises without the dictionary") << "EX_DICTIONARY"
                                                      << "cmdJournalExercise"
                                                      << "frmExerciseJournal"
                                                      << "txtExName"
                                                      << "walking"
                                                      << ""
                                                      << "Exercise";
    QTest::newRow("foods without their groups") << "FD_GROUP"
                                                << "cmdJournalCalories"
                                                << "frmMealJournal"
                                                << "txtFoodName"
                                                << "butter,w" << foods << "Food";
}

void TestMissingTables::chooserSaysALackingTableOnce()
{
    // The chooser names the table as it opens; the person's typing in the name box searches again at
    // each key, and says nothing more; a command that needs the table (the exercises' Apply advance)
    // names it again. What the chooser can read it lists: the foods and the exercises without their
    // groups, each with an empty group.
    QFETCH(QString, table);
    QFETCH(QString, menuButton);
    QFETCH(QString, window);
    QFETCH(QString, nameBox);
    QFETCH(QString, typed);
    QFETCH(QString, listed);
    QFETCH(QString, record);
    start({QStringLiteral("PRAGMA foreign_keys = OFF"), QStringLiteral("DROP TABLE ") + table}, false, true);
    Boxes boxes;
    boxes.during([&] { openFromMenu(menuButton); });
    QWidget* w = shown(qPrintable(window));
    QVERIFY(w);
    Modal::installErrorBox();  // the reports the person answers, each a box of its own
    boxes.said.clear();        // what the journal said as it opened
    const QString sentence = lackingSentence(fixture.databasePath(), table);
    const auto caption = [&](const QString& name) {
        const int count = listed.isEmpty() ? 0 : Db::scalar(listed, {name}).toInt();
        if (count == 0) return QStringLiteral("There are no records for this selection.");
        return QStringLiteral("%1 Record: 1 out of %2").arg(record).arg(count);
    };
    QStringList atOpening, whileTyping, atCommand, groupsListed;
    QString listedAtOpening, listedTyped, expectedTyped;
    bool chooserShown = false;
    boxes.onWindow = [&](QDialog* chooser) {
        chooserShown = true;
        atOpening = std::exchange(boxes.said, {});
        activate(chooser);
        auto* navigator = find<NavigatorBar>(chooser, QStringLiteral("Adodc1"));
        listedAtOpening = navigator->text();
        // The group column (the third) of the first rows listed.
        const QAbstractItemModel* grid = find<QTableView>(chooser, QStringLiteral("dgrResults"))->model();
        for (int row = 0; row < std::min(grid->rowCount(), 50); ++row) {
            const QString group = grid->index(row, 2).data().toString();
            if (!group.isEmpty() && !groupsListed.contains(group)) groupsListed << group;
        }
        auto* name = find<QLineEdit>(chooser, nameBox);
        name->setFocus();
        QTest::keyClicks(name, typed);
        QTest::keyClick(name, Qt::Key_Backspace);
        QCoreApplication::processEvents();
        whileTyping = std::exchange(boxes.said, {});
        listedTyped = navigator->text();
        expectedTyped = caption(name->text());
        if (auto* byMets = chooser->findChild<QRadioButton*>(QStringLiteral("optByMET"))) {
            byMets->setFocus();
            QTest::keyClick(byMets, Qt::Key_Space);
            pressByKey(chooser, QStringLiteral("cmdNext"));
            atCommand = std::exchange(boxes.said, {});
        }
        chooser->reject();
    };
    boxes.during([&] { pressByKey(w, QStringLiteral("cmdAddEntry")); }, 100);
    QVERIFY(chooserShown);
    QCOMPARE(shownInOrder(atOpening), sentence);
    QCOMPARE(listedAtOpening, caption(QString()));
    QCOMPARE(listedTyped, expectedTyped);
    QVERIFY2(whileTyping.isEmpty(),
             qPrintable(QStringLiteral("%1 boxes for %2 keys: ").arg(whileTyping.size()).arg(typed.size() + 1) +
                        shownInOrder(whileTyping)));
    QCOMPARE(shownInOrder(atCommand), listed.isEmpty() ? sentence : QString());
    QCOMPARE(groupsListed, QStringList());
    QCOMPARE(shownInOrder(boxes.said), QString());
}

void TestMissingTables::commandsNameALackingParentTable_data()
{
    // The table of the records the file lacks, the window, and the commands the person then presses.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("menuButton");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("commands");
    QTest::newRow("recipes") << "RECIPE_PARENT"
                             << "cmdRecipes"
                             << "frmRecipes"
                             << QStringList{"cmdNutrients",      "cmdNewIngredient", "cmdUpdate", "cmdFind",
                                            "cmdFoodDictionary", "cmdNewFood",       "cmdDelete"};
    QTest::newRow("set meals") << "SET_MEALS_PARENT"
                               << "cmdPlannerCalories"
                               << "frmSetMeals" << QStringList{"cmdToJournal", "cmdAddEntry", "cmdUpdate",
                                                               "cmdFind",      "cmdNew",      "cmdDelete"};
    QTest::newRow("set workouts") << "SET_EX_PARENT"
                                  << "cmdPlannerExercise"
                                  << "frmSetExercises" << QStringList{"cmdToJournal", "cmdAddEntry", "cmdUpdate",
                                                                      "cmdFind",      "cmdNew",      "cmdDelete"};
}

void TestMissingTables::commandsNameALackingParentTable()
{
    // A window whose records the file lacks names the table as it opens, and again at each command
    // that needs the records, in the one sentence: no other report, no question about a name the
    // window could not show, and no window opened on records that are not there.
    QFETCH(QString, table);
    QFETCH(QString, menuButton);
    QFETCH(QString, window);
    QFETCH(QStringList, commands);
    start({QStringLiteral("PRAGMA foreign_keys = OFF"), QStringLiteral("DROP TABLE ") + table}, false, true);
    const QByteArray before = fileHash(fixture.databasePath());
    const QString sentence = lackingSentence(fixture.databasePath(), table);
    Boxes boxes;
    boxes.during([&] { openFromMenu(menuButton); });
    QCOMPARE(shownInOrder(boxes.said), sentence);
    QWidget* w = shown(qPrintable(window));
    QVERIFY(w);
    Modal::installErrorBox();
    for (const QString& command : commands) {
        boxes.said.clear();
        boxes.during([&] { pressByKey(w, command); });
        QVERIFY2(shownInOrder(boxes.said) == sentence,
                 qPrintable(command + QStringLiteral(" said: ") + shownInOrder(boxes.said)));
        QVERIFY2(boxes.windows.isEmpty(), qPrintable(command + QStringLiteral(" opened ") + boxes.windows.join(", ")));
        QVERIFY2(w->isVisible(), qPrintable(command + QStringLiteral(" closed the window")));
    }
    QCOMPARE(fileHash(fixture.databasePath()), before);
}

void TestMissingTables::rdaFiguresOfALackingTable_data()
{
    // The table the file lacks (none: the intact file), and what the Calories cell then shows over a month
    // of meals: its average and its percentage of the recommendation.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("average");
    QTest::addColumn<QString>("percent");
    QTest::newRow("without the meals") << "MEAL_JOURNAL_CHILD"
                                       << ""
                                       << "";
    QTest::newRow("without the portions") << "WEIGHT"
                                          << ""
                                          << "";
    QTest::newRow("intact") << ""
                            << "1550.5"
                            << "77.5%";
}

void TestMissingTables::rdaFiguresOfALackingTable()
{
    // The averages rest on the meals and their portions: a file lacking either names it once and leaves
    // every average, percentage and bar empty (no "0", no "0%"); what rests on the nutrients alone (the
    // recommendations, the food sources) still shows.
    QFETCH(QString, table);
    QFETCH(QString, average);
    QFETCH(QString, percent);
    // A month of meals: 300 g and 400 g of braised chicken (443 kcal in 100 g) on alternate days, 1550.5
    // kcal a day on average.
    const QStringList statements{
        QStringLiteral("WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n < 29) "
                       "INSERT INTO MEAL_JOURNAL_PARENT (Diet_Code, TheDate) "
                       "SELECT 331, date('2026-05-01', '+' || n || ' days') FROM d"),
        QStringLiteral("INSERT INTO MEAL_JOURNAL_CHILD (Diet_Code, TheDate, Food_Code, Meal_Type, Unit_Seq_No, "
                       "Unit_Amount, Calories_F) SELECT Diet_Code, TheDate, 753, 'L', 0, 3 + julianday(TheDate) % 2, "
                       "443 * (3 + julianday(TheDate) % 2) FROM MEAL_JOURNAL_PARENT")};
    start(statements + dropped(table));
    Boxes boxes;
    Modal::installErrorBox();
    boxes.during([&] { openByKeys(QStringLiteral("cmdRDAs")); });
    QCOMPARE(shownInOrder(boxes.said), sentenceFor(table));
    auto* w = qobject_cast<frmRDA2*>(shown("frmRDA2"));
    QVERIFY(w);
    savePicture(w, QStringLiteral("RDAs ") + QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(w->cells.size() > 20);
    int sources = 0;
    for (const frmRDA2::Cell& cell : w->cells) {
        const QString name = cell.lblNutrients->text();
        QVERIFY2(!cell.lblDRAValue->text().isEmpty(), qPrintable(name));
        sources += !cell.lblNutSource->text().isEmpty();
        if (name == QLatin1String("Calories")) {
            QCOMPARE(cell.lblAvgValue->text(), average);
            QCOMPARE(cell.lblPrcnt->text(), percent);
        }
        if (table.isEmpty()) continue;
        QVERIFY2(cell.lblAvgValue->text().isEmpty(),
                 qPrintable(name + QStringLiteral(": ") + cell.lblAvgValue->text()));
        QVERIFY2(cell.lblPrcnt->text().isEmpty(), qPrintable(name + QStringLiteral(": ") + cell.lblPrcnt->text()));
        QVERIFY2(cell.imgAvg->width() == 0, qPrintable(name + QStringLiteral(": a bar drawn")));
    }
    QVERIFY(sources > 20);
    // Calculate reads the averages again: the table named once more, the figures still empty.
    boxes.said.clear();
    boxes.during([&] { pressByKey(w, QStringLiteral("cmdCalculate")); });
    QCOMPARE(shownInOrder(boxes.said), sentenceFor(table));
    if (!table.isEmpty())
        for (const frmRDA2::Cell& cell : w->cells)
            QVERIFY(cell.lblAvgValue->text().isEmpty() && cell.lblPrcnt->text().isEmpty() && cell.imgAvg->width() == 0);
}

void TestMissingTables::recipeNutrientsWithoutTheirLines_data()
{
    // The table the file lacks (none: the intact file), and what the recipe's Calories row then shows: its
    // amount in 100 grams and its percentage of the recommendation.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("percent");
    QTest::newRow("without the lines") << "RECIPE_CHILD"
                                       << ""
                                       << "";
    QTest::newRow("intact") << ""
                            << "117.78"
                            << "[6%]";
}

void TestMissingTables::recipeNutrientsWithoutTheirLines()
{
    // The recipe's nutrients rest on its stored lines: without their table the window names it once and
    // shows no amount, no percentage, no bar and no dot for a nutrient with a recommendation (no ".00",
    // no "[0%]"); a nutrient without one still says "[N/A]".
    QFETCH(QString, table);
    QFETCH(QString, amount);
    QFETCH(QString, percent);
    start(dropped(table), false, true);
    Boxes boxes;
    Modal::installErrorBox();
    boxes.during([&] { openByKeys(QStringLiteral("cmdRecipes")); });
    QWidget* recipes = shown("frmRecipes");
    QVERIFY(recipes);
    boxes.said.clear();
    struct Row {
        QString name, amount, percent;
        double bar = 0;
        bool dot = false;
    };
    QList<Row> rows;
    boxes.onWindow = [&](QDialog* dialog) {
        auto* n = qobject_cast<frmRecNutrients*>(dialog);
        QVERIFY(n);
        savePicture(n, QStringLiteral("recipe nutrients ") + QString::fromLatin1(QTest::currentDataTag()));
        for (int r = 0; r < frmRecNutrients::kRows; ++r)
            rows.append({n->lblNutrients[size_t(r)]->text(), n->lblPer100[size_t(r)]->text(),
                         n->lblPercent[size_t(r)]->text(), n->Image2[size_t(r)]->property("twipsWidth").toDouble(),
                         n->Shape1[size_t(r)]->fillFrom().isValid()});
        dialog->reject();
    };
    boxes.during([&] { pressByKey(recipes, QStringLiteral("cmdNutrients")); });
    QCOMPARE(shownInOrder(boxes.said), sentenceFor(table));
    QCOMPARE(rows.size(), frmRecNutrients::kRows);
    int notApplicable = 0;
    for (const Row& row : rows) {
        if (row.name == QLatin1String("Calories")) {
            QCOMPARE(row.amount, amount);
            QCOMPARE(row.percent, percent);
        }
        QVERIFY2(table.isEmpty() != row.amount.isEmpty(), qPrintable(row.name + QStringLiteral(": ") + row.amount));
        if (row.percent == QLatin1String("[N/A]")) {
            ++notApplicable;
            QVERIFY2(row.bar > 0 && row.dot, qPrintable(row.name));
        } else if (!table.isEmpty()) {
            QVERIFY2(row.percent.isEmpty(), qPrintable(row.name + QStringLiteral(": ") + row.percent));
            QVERIFY2(row.bar == 0 && !row.dot, qPrintable(row.name + QStringLiteral(": a bar or a dot drawn")));
        }
    }
    QVERIFY(notApplicable > 0 && notApplicable < frmRecNutrients::kRows);
}

void TestMissingTables::topTenWithoutTheExercises_data()
{
    // The table the file lacks (none: the intact file), and the bars of the first day (two exercises), of
    // the range averages and the slices of the pie.
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("dayBars");
    QTest::addColumn<int>("rangeBars");
    QTest::addColumn<int>("slices");
    QTest::newRow("without the exercises") << "EX_DICTIONARY" << 0 << 0 << 0;
    QTest::newRow("intact") << "" << 2 << 5 << 5;
}

void TestMissingTables::topTenWithoutTheExercises()
{
    // The chart's rows join the entries to the exercises' names: without the exercises' table the window
    // names it once at each drawing that reads them, and its chart says nothing (no "No records today"
    // over a day that holds two exercises, no bar, no name, no legend); stepping through the days reads
    // nothing and says nothing.
    QFETCH(QString, table);
    QFETCH(int, dayBars);
    QFETCH(int, rangeBars);
    QFETCH(int, slices);
    // A second exercise on the first day the journal holds (it has walked that day).
    const QStringList statements{
        QStringLiteral("INSERT INTO EXERCISE_JOURNAL_CHILD (Diet_Code, TheDate, Exercise_Code, Unit_Amount, "
                       "Calories_F) SELECT Diet_Code, TheDate, 66, 20, 60 FROM EXERCISE_JOURNAL_PARENT "
                       "WHERE Diet_Code = 331 ORDER BY TheDate LIMIT 1")};
    start(statements + dropped(table), false, true);
    const QString sentence = sentenceFor(table);
    Boxes boxes;
    Modal::installErrorBox();
    boxes.during([&] { openByKeys(QStringLiteral("cmdExerciseGraph2")); });
    QCOMPARE(shownInOrder(boxes.said), sentence);
    auto* w = qobject_cast<frmExerciseGraph2*>(shown("frmExerciseGraph2"));
    QVERIFY(w);
    QVERIFY(w->Adodc1->text().contains(QStringLiteral("Record: 1 out of")));
    const auto looked = [&](const char* stage, int bars, int pieSlices) {
        const ChartSeen seen = chartSeen(w);
        savePicture(w, QStringLiteral("top ten %1 %2").arg(QLatin1String(stage), QTest::currentDataTag()));
        const QString what = QLatin1String(stage) + QStringLiteral(": ") + seen.words.join(QStringLiteral(" | ")) +
                             QStringLiteral(" / names ") + seen.names.join(QStringLiteral(" | "));
        QVERIFY2(seen.bars == bars && seen.slices == pieSlices, qPrintable(what));
        QVERIFY2(seen.names.size() == bars + pieSlices, qPrintable(what));
        QVERIFY2(!seen.words.contains(QStringLiteral("No records today")), qPrintable(what));
        if (!table.isEmpty()) QVERIFY2(seen.words.isEmpty(), qPrintable(what));
    };
    looked("day", dayBars, 0);
    if (QTest::currentTestFailed()) return;  // a check inside looked() failed
    // The next day, drawn from the rows read: nothing said, nothing false shown.
    boxes.said.clear();
    boxes.during([&] { pressByKey(w, QStringLiteral("Next")); });
    QCOMPARE(shownInOrder(boxes.said), QString());
    QVERIFY(w->Adodc1->text().contains(QStringLiteral("Record: 2 out of")));
    looked("next day", table.isEmpty() ? 1 : 0, 0);
    if (QTest::currentTestFailed()) return;  // a check inside looked() failed
    boxes.said.clear();
    boxes.during([&] { pressByKey(w, QStringLiteral("cmdTotalAverage")); });
    QCOMPARE(shownInOrder(boxes.said), sentence);
    looked("range", rangeBars, 0);
    if (QTest::currentTestFailed()) return;  // a check inside looked() failed
    boxes.said.clear();
    boxes.during([&] { pressByKey(w, QStringLiteral("optGlobal")); });
    QCOMPARE(shownInOrder(boxes.said), sentence);
    looked("pie", 0, slices);
}

QTEST_MAIN(TestMissingTables)
#include "tst_missingtables.moc"
