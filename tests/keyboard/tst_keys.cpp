// What the keyboard does in the choosers, lists and dialogs that the mouse reached alone: Enter
// chooses the current row, Down leads from a name box into its list, Space and Ctrl+Space act on a
// grid's cell and column, Escape closes the chart windows, the arrow keys step and mark a chart's
// points, Tab reaches Exit and Cancel in reading order and enters a group of options at the checked
// one, and each dialog opens with the focus in its first box. Every key goes to the focused widget of
// the real window.

#include <QApplication>
#include <QCalendarWidget>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QToolTip>
#include <QtTest>

#include "Readability.h"
#include "SampleJournal.h"
#include "TestSupport.h"
#include "analysis/frmCFPRatio.h"
#include "analysis/frmFoodsGraphsA.h"
#include "analysis/frmRDA2.h"
#include "app/FoodHandOver.h"
#include "app/GlobalVariables.h"
#include "body/frmBodyMeasurements.h"
#include "calculators/frmBodyFat.h"
#include "calculators/frmDailyCaloricNeedsHK.h"
#include "calculators/frmIdealWeight.h"
#include "diary/frmDiaryHK.h"
#include "diary/frmLinks.h"
#include "diets/frmChooseDiet.h"
#include "diets/frmDiet.h"
#include "diets/frmNutrientsHK.h"
#include "editing/DateFinder.h"
#include "editing/frmFindDate.h"
#include "editing/frmFindRecipe.h"
#include "exercisejournal/frmExerciseJournal.h"
#include "exercises/ExerciseHandOver.h"
#include "exercises/frmCalcMET.h"
#include "exercises/frmExerciseGroup.h"
#include "exercises/frmFindExercise.h"
#include "foods/frmFDAllNutrients.h"
#include "foods/frmFoodDictionary.h"
#include "foods/frmFoodGroups.h"
#include "foodsearch/frmFindFoods.h"
#include "generator/frmAddUptDelGE.h"
#include "generator/frmGenerate.h"
#include "graphs/LineGraphWindow.h"
#include "graphs/frmDiaryGraph.h"
#include "graphs/frmExerciseGraph.h"
#include "graphs/frmExerciseGraph2.h"
#include "graphs/frmFoodsGraph1.h"
#include "graphs/frmFoodsGraph2.h"
#include "graphs/frmWeightLossGraph.h"
#include "mealjournal/frmAddUptDelToMJ.h"
#include "mealjournal/frmMealJournal.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ModalSeam.h"
#include "platform/WindowRegistry.h"
#include "recipes/frmAddUptDelToREC.h"
#include "recipes/frmRecipes.h"
#include "shell/frmMenu.h"
#include "templates/frmAddUptDelSE.h"
#include "templates/frmAddUptDelSM.h"
#include "templates/frmCopyTo.h"
#include "templates/frmCopyToSetMeals.h"
#include "templates/frmSetExercises.h"
#include "templates/frmSetMeals.h"

using namespace TestSupport;

namespace {

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused) qFatal("no widget has the focus");
    QTest::keyClick(focused, Qt::Key(key), modifiers);
}

QString focusedName()
{
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

// The widgets the focus visits from the window's first focus, Tab by Tab, once round.
QList<QWidget*> tabStops(QWidget* window, int most = 60)
{
    QList<QWidget*> visited;
    for (int i = 0; i < most; ++i) {
        QWidget* focused = QApplication::focusWidget();
        // A date box takes a Tab per part of the date before the focus leaves it.
        if (!visited.isEmpty() && focused == visited.last()) {
            QTest::keyClick(focused, Qt::Key_Tab);
            continue;
        }
        if (visited.contains(focused)) break;
        visited << focused;
        QTest::keyClick(focused ? focused : window, Qt::Key_Tab);
    }
    return visited;
}

// With READABILITY_PICTURES set to a folder, the window as it is now is saved there as <name>.png.
void savePicture(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("READABILITY_PICTURES");
    if (!folder.isEmpty()) window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QStringList names(const QList<QWidget*>& widgets)
{
    QStringList out;
    for (QWidget* w : widgets) out << (w ? w->objectName() : QString());
    return out;
}

// The names of the widgets the focus visits from the window's first focus, Tab by Tab, once round.
QStringList tabRound(QWidget* window, int most = 60) { return names(tabStops(window, most)); }

// The names of the widgets the focus visits from the window's first focus, Shift+Tab by Shift+Tab,
// once round.
QStringList backRound(QWidget* window, int most = 60)
{
    QList<QWidget*> visited;
    for (int i = 0; i < most; ++i) {
        QWidget* focused = QApplication::focusWidget();
        if (visited.contains(focused)) break;
        visited << focused;
        QTest::keyClick(focused ? focused : window, Qt::Key_Backtab, Qt::ShiftModifier);
    }
    return names(visited);
}

// The keys' walk of a dialog: the Tab round from the control that has the focus, the Shift+Tab round
// from there, where Up or Down on an enabled button took the focus away from it, and where Tab or
// Shift+Tab in a drop-down list's open popup did not go on to the stop after or before the list.
struct KeyWalk {
    QStringList forward;
    QStringList back;
    QStringList moved;

    // Empty when Shift+Tab meets the stops Tab met, in the reverse order, and the arrows left every
    // button focused; else what went wrong.
    QString fault() const
    {
        if (forward.size() < 3) return QStringLiteral("Tab meets too few stops: ") + forward.join(QLatin1Char(' '));
        QStringList reversed{forward.first()};
        for (qsizetype i = forward.size() - 1; i > 0; --i) reversed << forward[i];
        if (back != reversed)
            return QStringLiteral("Tab: %1; Shift+Tab: %2")
                .arg(forward.join(QStringLiteral(" > ")), back.join(QStringLiteral(" > ")));
        return moved.join(QStringLiteral("; "));
    }
};

// Where Tab and Shift+Tab in each enabled drop-down list's open popup go, against the Tab round.
void walkOpenLists(QDialog* dialog, KeyWalk& walk)
{
    const QStringList& round = walk.forward;
    for (QComboBox* list : dialog->findChildren<QComboBox*>()) {
        const qsizetype at = round.indexOf(list->objectName());
        if (at < 0 || !list->isEnabled()) continue;
        for (const bool forward : {true, false}) {
            list->setFocus(Qt::TabFocusReason);
            press(Qt::Key_F4);
            if (!list->view()->isVisible()) {
                walk.moved << QStringLiteral("F4 opened no popup on ") + list->objectName();
                continue;
            }
            const int highlighted = (list->currentIndex() + 1) % list->count();
            list->view()->setCurrentIndex(list->model()->index(highlighted, list->modelColumn()));
            press(forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            const QString expected = round[(at + (forward ? 1 : round.size() - 1)) % round.size()];
            if (list->view()->isVisible() || focusedName() != expected)
                walk.moved << QStringLiteral("%1 in the open popup of %2 went to \"%3\"%4, not to %5")
                                  .arg(forward ? "Tab" : "Shift+Tab", list->objectName(), focusedName(),
                                       list->view()->isVisible() ? QStringLiteral(", the popup open") : QString(),
                                       expected);
            // The row the popup showed chosen is taken, as Enter takes it.
            else if (list->currentIndex() != highlighted)
                walk.moved << QStringLiteral("%1 in the open popup of %2 left row %3 chosen, not %4")
                                  .arg(forward ? "Tab" : "Shift+Tab", list->objectName())
                                  .arg(list->currentIndex())
                                  .arg(highlighted);
            if (list->view()->isVisible()) list->hidePopup();
        }
    }
}

KeyWalk walkKeys(QDialog* dialog)
{
    KeyWalk walk;
    QWidget* first = QApplication::focusWidget();
    if (!first) return walk;
    walk.forward = tabRound(dialog);
    first->setFocus(Qt::TabFocusReason);
    walk.back = backRound(dialog);
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (!button->isVisible() || !button->isEnabled() || !(button->focusPolicy() & Qt::TabFocus)) continue;
        for (const int key : {Qt::Key_Down, Qt::Key_Up}) {
            button->setFocus(Qt::TabFocusReason);
            press(key);
            if (QApplication::focusWidget() != button)
                walk.moved << QStringLiteral("%1 on %2 went to %3")
                                  .arg(QKeySequence(key).toString(), button->objectName(), focusedName());
        }
    }
    walkOpenLists(dialog, walk);
    first->setFocus(Qt::TabFocusReason);
    return walk;
}

// Opens one of the small dialogs of the set meals and the generator and runs `look` on it while it shows.
void openDialog(const QString& name, const std::function<void(QDialog*)>& look)
{
    answerNext([&](QDialog* dialog) {
        activate(dialog);
        look(dialog);
        if (dialog->isVisible()) dialog->reject();
    });
    if (name == QLatin1String("frmCopyTo")) {
        frmCopyTo::Open(QStringLiteral("Generator"));
    } else if (name == QLatin1String("frmCopyToSetMeals")) {
        frmCopyToSetMeals::Open();
    } else {
        EntryRequest<FoodLine> request;
        request.line.food = Db::scalar(QStringLiteral("SELECT MIN(NDB_No) FROM ABBREV")).toInt();
        if (name == QLatin1String("frmAddUptDelSM"))
            frmAddUptDelSM::Open(request, 1);
        else if (name == QLatin1String("frmAddUptDelToMJ"))
            frmAddUptDelToMJ::Open(request, QDate(2024, 3, 1));
        else if (name == QLatin1String("frmAddUptDelToREC"))
            frmAddUptDelToREC::Open(request, 1);
        else
            frmAddUptDelGE::Open(request);
    }
}

// Whether a person reads `a` before `b`: on one line (their heights mostly shared) the left one
// first; one above the other in a column (their widths shared) the upper one first. Controls that
// stand apart both ways are not compared.
bool readBefore(QWidget* a, QWidget* b)
{
    const QRect ra(a->mapTo(a->window(), QPoint(0, 0)), a->size());
    const QRect rb(b->mapTo(b->window(), QPoint(0, 0)), b->size());
    const int shared = std::min(ra.bottom(), rb.bottom()) - std::max(ra.top(), rb.top());
    if (shared * 2 > std::min(ra.height(), rb.height())) return ra.right() < rb.left();
    const bool column = std::min(ra.right(), rb.right()) > std::max(ra.left(), rb.left());
    return column && ra.bottom() <= rb.top() + 2;
}

bool isActionButton(QWidget* w) { return qobject_cast<QPushButton*>(w); }

// Where the Tab round leaves reading order: the round, taken from its first stop in reading order,
// reads the controls top to bottom and left to right, then the action buttons. Empty when it does.
QString readingOrderFault(QList<QWidget*> round)
{
    round.removeAll(nullptr);
    if (round.isEmpty()) return QStringLiteral("no Tab stop");
    // The round is a ring: it is read from the stop no other control comes before.
    qsizetype first = 0;
    for (qsizetype i = 0; i < round.size(); ++i) {
        const bool ahead = std::none_of(round.cbegin(), round.cend(), [&](QWidget* other) {
            return (isActionButton(round[i]) && !isActionButton(other)) ||
                   (isActionButton(round[i]) == isActionButton(other) && readBefore(other, round[i]));
        });
        if (ahead) {
            first = i;
            break;
        }
    }
    std::rotate(round.begin(), round.begin() + first, round.end());
    for (qsizetype i = 0; i < round.size(); ++i)
        for (qsizetype j = i + 1; j < round.size(); ++j) {
            const bool buttonFirst = isActionButton(round[i]) && !isActionButton(round[j]);
            if (buttonFirst || (isActionButton(round[i]) == isActionButton(round[j]) && readBefore(round[j], round[i])))
                return round[i]->objectName() + QStringLiteral(" before ") + round[j]->objectName() +
                       QStringLiteral(" in ") + names(round).join(QStringLiteral(" > "));
        }
    return {};
}

template <class W>
W* open()
{
    W* window = WindowRegistry::show<W>();
    activate(window);
    return window;
}

// Shows a window the menu opens, by its class name, and makes it active.
QWidget* openNamed(const QString& name)
{
    static const QHash<QString, std::function<QWidget*()>> openers = {
        {QStringLiteral("frmNutrientsHK"), [] { return open<frmNutrientsHK>(); }},
        {QStringLiteral("frmBodyMeasurements"), [] { return open<frmBodyMeasurements>(); }},
        {QStringLiteral("frmFoodGroups"), [] { return open<frmFoodGroups>(); }},
        {QStringLiteral("frmExerciseGroup"), [] { return open<frmExerciseGroup>(); }},
        {QStringLiteral("frmFoodsGraph2"), [] { return open<frmFoodsGraph2>(); }},
        {QStringLiteral("frmRDA2"), [] { return open<frmRDA2>(); }},
        {QStringLiteral("frmExerciseGraph2"), [] { return open<frmExerciseGraph2>(); }},
        {QStringLiteral("frmDailyCaloricNeedsHK"), [] { return open<frmDailyCaloricNeedsHK>(); }},
        {QStringLiteral("frmIdealWeight"), [] { return open<frmIdealWeight>(); }},
        {QStringLiteral("frmBodyFat"), [] { return open<frmBodyFat>(); }},
        {QStringLiteral("frmFoodsGraphsA"), [] { return open<frmFoodsGraphsA>(); }},
        {QStringLiteral("frmFoodsGraph1"), [] { return open<frmFoodsGraph1>(); }},
        {QStringLiteral("frmExerciseGraph"), [] { return open<frmExerciseGraph>(); }},
        {QStringLiteral("frmWeightLossGraph"), [] { return open<frmWeightLossGraph>(); }},
        {QStringLiteral("frmDiaryGraph"), [] { return open<frmDiaryGraph>(); }},
        {QStringLiteral("frmExerciseJournal"), [] { return open<frmExerciseJournal>(); }},
        {QStringLiteral("frmMealJournal"), [] { return open<frmMealJournal>(); }},
        {QStringLiteral("frmFoodDictionary"), [] { return open<frmFoodDictionary>(); }},
        {QStringLiteral("frmSetMeals"), [] { return open<frmSetMeals>(); }},
        {QStringLiteral("frmSetExercises"), [] { return open<frmSetExercises>(); }},
        {QStringLiteral("frmRecipes"), [] { return open<frmRecipes>(); }},
        {QStringLiteral("frmDiaryHK"), [] { return open<frmDiaryHK>(); }},
    };
    const auto opener = openers.constFind(name);
    if (opener == openers.constEnd()) qFatal("no opener for %s", qPrintable(name));
    return (*opener)();
}

}  // namespace

class TestKeys : public QObject {
    Q_OBJECT
    Fixture fixture;
    QObject owner;
    QList<qint32> picked;

private slots:
    void init()
    {
        fixture.initShipped();
        useSampleDiet(true);
        picked.clear();
    }
    void cleanup()
    {
        Clock::reset();
        fixture.cleanup();
    }

    void foodChooserChoosesByEnter_data();
    void foodChooserChoosesByEnter();
    void exerciseChooserChoosesAndSortsByKeys();
    void findRecipeChoosesTheRowItShows();
    void dateFinderChoosesByEnter();
    void chooseDietByKeys();
    void linksOpenByEnter();
    void downLeadsIntoTheList_data();
    void downLeadsIntoTheList();
    void allNutrientsInfoForTheFocusedBox_data();
    void allNutrientsInfoForTheFocusedBox();
    void arrowKeysMarkThePoint_data();
    void arrowKeysMarkThePoint();
    void exerciseJournalChartIsNoTabStop();
    void tabFollowsReadingOrder_data();
    void tabFollowsReadingOrder();
    void tabEntersOptionsAtTheCheckedOne_data();
    void tabEntersOptionsAtTheCheckedOne();
    void informationMarksOpenByKey_data();
    void informationMarksOpenByKey();
    void escapeClosesTheChartWindows_data();
    void escapeClosesTheChartWindows();
    void escapeInAnOpenListClosesTheList_data();
    void escapeInAnOpenListClosesTheList();
    void tabReachesExit_data();
    void tabReachesExit();
    void entryDialogsOpenInTheirBox();
    void newDietFocusesTheName();
    void newFocusesTheFirstBox_data();
    void newFocusesTheFirstBox();
    void newRecordsOpenOnTheNameChosen_data();
    void newRecordsOpenOnTheNameChosen();
    void lockedFoodBoxReadsAndMoves();
    void changedEntryStaysCurrent_data();
    void changedEntryStaysCurrent();
    void linksReadAgainAfterSave();
    void groupKeptAfterEscapeOnDelete();
    void chooseDietKeepsTheDefaultCell();
    void caloricOptionsByKeys();
    void menuShowsTheFocusedDescription();
    void portionsChosenByKeys();
    void diaryGraphStepsBothLines();
    void generatorShowsTheWholeName();
    void returnJudgesTheDateAsTabDoes_data();
    void returnJudgesTheDateAsTabDoes();
    void ratioChooserPieIsNoTabStop();
    void generatorListChosenByAKeyInIt();
    void generatorListUnchosenMarksNoRow_data();
    void generatorListUnchosenMarksNoRow();
    void returnPressesTheCopyAction_data();
    void returnPressesTheCopyAction();
    void shiftTabWalksBackAndArrowsStayOnButtons_data();
    void shiftTabWalksBackAndArrowsStayOnButtons();
    void setMealLineWalksBackByEveryRoute_data();
    void setMealLineWalksBackByEveryRoute();
    void calendarYearByKeys();
    void calendarDigitsChooseADay();
    void dateBoxCalendarReadsWhole_data();
    void dateBoxCalendarReadsWhole();
};

void TestKeys::foodChooserChoosesByEnter_data()
{
    QTest::addColumn<QList<int>>("keys");  // pressed in the name box after the search
    QTest::addColumn<int>("row");          // the row chosen
    QTest::newRow("Enter in the name box") << QList<int>{Qt::Key_Return} << 0;
    QTest::newRow("keypad Enter in the name box") << QList<int>{Qt::Key_Enter} << 0;
    QTest::newRow("Down, Enter on the grid") << QList<int>{Qt::Key_Down, Qt::Key_Return} << 0;
    QTest::newRow("Down, Down, Enter on the grid") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << 1;
}

void TestKeys::foodChooserChoosesByEnter()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, row);
    const QString tag = QStringLiteral("AddRecipes");
    FoodHandOver::registerReceiver(tag, &owner, [this](qint32 code, const QString&) { picked << code; });
    qint32 expected = 0;
    answerNext([&](QDialog* dialog) {
        activate(dialog);
        type(dialog, QStringLiteral("txtFoodName"), QStringLiteral("butter"));
        auto* grid = find<QTableView>(dialog, QStringLiteral("dgrResults"));
        QVERIFY(grid->model()->rowCount() > 1);
        expected = grid->model()->index(row, 0).data().toInt();
        for (int key : keys) press(key);
        QVERIFY(!dialog->isVisible());
    });
    frmFindFoods::Find(tag);
    QCOMPARE(picked, QList<qint32>{expected});
    FoodHandOver::unregisterReceiver(tag);
}

void TestKeys::exerciseChooserChoosesAndSortsByKeys()
{
    const QString tag = QStringLiteral("Add");
    ExerciseHandOver::registerReceiver(tag, &owner, [this](qint32 code, const QString&) { picked << code; });
    qint32 expected = 0;
    answerNext([&](QDialog* dialog) {
        activate(dialog);
        type(dialog, QStringLiteral("txtExName"), QStringLiteral("a"));
        auto* grid = find<QTableView>(dialog, QStringLiteral("dgrResults"));
        QVERIFY(grid->model()->rowCount() > 2);
        press(Qt::Key_Down);
        QCOMPARE(focusedName(), QStringLiteral("dgrResults"));
        // Ctrl+Space sorts by the current cell's column as a click on its header does: the last
        // shown column, put in order.
        int column = grid->model()->columnCount() - 1;
        while (grid->isColumnHidden(column)) --column;
        grid->setCurrentIndex(grid->model()->index(0, column));
        press(Qt::Key_Space, Qt::ControlModifier);
        QStringList values;
        for (int r = 0; r < grid->model()->rowCount(); ++r) values << grid->model()->index(r, column).data().toString();
        QStringList sorted = values;
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            bool na = false, nb = false;
            const double x = a.toDouble(&na), y = b.toDouble(&nb);
            return na && nb ? x < y : a.localeAwareCompare(b) < 0;
        });
        QCOMPARE(values, sorted);
        press(Qt::Key_Down);
        expected = grid->model()->index(grid->currentIndex().row(), 0).data().toInt();
        press(Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
    });
    frmFindExercise::Find(tag);
    QCOMPARE(picked, QList<qint32>{expected});
    ExerciseHandOver::unregisterReceiver(tag);
}

void TestKeys::findRecipeChoosesTheRowItShows()
{
    Db::run(
        QStringLiteral("INSERT INTO RECIPE_PARENT (RecipeCode, RecipeName, FoodGroup) VALUES (12, 'Alpha', 'Other')"));
    Db::run(
        QStringLiteral("INSERT INTO RECIPE_PARENT (RecipeCode, RecipeName, FoodGroup) VALUES (13, 'Beta', 'Other')"));
    // Tab into the list chooses no row and marks none, so Enter asks for a choice; Down chooses the
    // first row and Enter takes it. Enter in the name box with no row yet goes into the list, its
    // first row chosen, before it takes one.
    QString asked;
    answerNext([&asked](QDialog* dialog) {
        activate(dialog);
        find<QLineEdit>(dialog, QStringLiteral("txtRecipeName"))->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("lstRecipes"));
        auto* list = find<QListWidget>(dialog, QStringLiteral("lstRecipes"));
        QVERIFY(list->selectedItems().isEmpty());
        QVERIFY(!list->currentIndex().isValid());
        answerMessage(true, &asked);
        press(Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        press(Qt::Key_Down);
        QVERIFY(list->item(0)->isSelected());
        press(Qt::Key_Return);
    });
    QCOMPARE(frmFindRecipe::FindCode(QStringLiteral("Recipes")), 12);
    QCOMPARE(asked, QStringLiteral("Please choose a recipe from list."));
    answerNext([](QDialog* dialog) {
        activate(dialog);
        type(dialog, QStringLiteral("txtRecipeName"), QStringLiteral("Be"));
        press(Qt::Key_Return);
        QCOMPARE(focusedName(), QStringLiteral("lstRecipes"));
        QVERIFY(dialog->isVisible());
        press(Qt::Key_Return);
    });
    QCOMPARE(frmFindRecipe::FindCode(QStringLiteral("Recipes")), 13);
}

void TestKeys::dateFinderChoosesByEnter()
{
    for (const QString& day : {QStringLiteral("2024-03-01"), QStringLiteral("2024-03-05")})
        Db::run(QStringLiteral("INSERT INTO DIARY (Diet_Code, TheDate) VALUES (331, ?)"), {day});
    QList<QDate> received;
    const QString tag = QStringLiteral("frmDiaryHK");
    DateFinder::registerReceiver(tag, &owner, [&](const QDate& day) { received << day; });
    answerNext([](QDialog* dialog) {
        activate(dialog);
        find<QListView>(dialog, QStringLiteral("lstDates"))->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
    });
    frmFindDate::Find(tag);
    QCOMPARE(received, QList<QDate>{QDate(2024, 3, 5)});
    DateFinder::unregisterReceiver(tag);
}

void TestKeys::chooseDietByKeys()
{
    // A second diet like the sample one, so that choosing it makes a whole diet current.
    Db::run(QStringLiteral("CREATE TEMP TABLE Copied AS SELECT * FROM DIETS WHERE Diet_Code = 331"));
    Db::run(QStringLiteral("UPDATE Copied SET Diet_Code = 332, Diet_Name = 'Second', \"Default\" = 0"));
    Db::run(QStringLiteral("INSERT INTO DIETS SELECT * FROM Copied"));
    Db::run(QStringLiteral("DROP TABLE Copied"));
    auto defaults = [] {
        return Db::scalar(QStringLiteral("SELECT group_concat(Diet_Code) FROM DIETS WHERE \"Default\" = 1")).toString();
    };
    auto* w = open<frmChooseDiet>();
    auto* grid = find<QTableView>(w, QStringLiteral("DataGrid1"));
    grid->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Down);
    press(Qt::Key_Right);
    QCOMPARE(grid->currentIndex().column(), 1);
    // Space on the "Default" cell marks that row's diet as a click does.
    press(Qt::Key_Space);
    QCOMPARE(defaults(), QStringLiteral("332"));
    QCOMPARE(grid->model()->index(1, 1).data().toString(), QStringLiteral("Yes"));
    // Enter chooses the current row's diet, as Choose Diet does.
    press(Qt::Key_Return);
    QCOMPARE(G().gDietCode, 332);
}

void TestKeys::linksOpenByEnter()
{
    Db::run(QStringLiteral("INSERT INTO LINKS (DietCode, URL, Comments) VALUES (331, 'http://a.com', '')"));
    Db::run(QStringLiteral("INSERT INTO LINKS (DietCode, URL, Comments) VALUES (331, 'http://b.com', '')"));
    auto* w = open<frmLinks>();
    auto* list = find<QListWidget>(w, QStringLiteral("dlsLinks"));
    list->setCurrentRow(-1);
    list->clearSelection();
    // Tab into the list chooses no link, and Enter opens none; Down chooses the first.
    list->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    QCOMPARE(Modal::takeOpenedUrls(), QStringList());
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    QCOMPARE(Modal::takeOpenedUrls(), QStringList{list->item(0)->text()});
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    QCOMPARE(Modal::takeOpenedUrls(), QStringList{list->item(1)->text()});
}

void TestKeys::informationMarksOpenByKey_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<int>("key");
    QTest::newRow("tracked nutrients, Space") << "frmNutrientsHK"
                                              << "lblNutrientInfo(25)" << int(Qt::Key_Space);
    QTest::newRow("tracked nutrients, Enter") << "frmNutrientsHK"
                                              << "lblNutrientInfo(0)" << int(Qt::Key_Return);
    QTest::newRow("body journal") << "frmBodyMeasurements"
                                  << "imgPicInfo" << int(Qt::Key_Space);
    QTest::newRow("food groups") << "frmFoodGroups"
                                 << "imgPicInfo" << int(Qt::Key_Return);
    QTest::newRow("exercise groups") << "frmExerciseGroup"
                                     << "imgPicInfo" << int(Qt::Key_Enter);
}

void TestKeys::informationMarksOpenByKey()
{
    QFETCH(QString, window);
    QFETCH(QString, mark);
    QFETCH(int, key);
    QWidget* w = openNamed(window);
    // Tab reaches the mark from the window's first focus.
    const QStringList round = tabRound(w, 200);
    QVERIFY2(round.contains(mark), qPrintable(round.join(QLatin1Char(' '))));
    QString opened;
    answerNext([&](QDialog* dialog) {
        opened = dialog->objectName();
        dialog->reject();
    });
    find<QWidget>(w, mark)->setFocus(Qt::TabFocusReason);
    press(key);
    QCOMPARE(opened, window == QLatin1String("frmNutrientsHK") ? QStringLiteral("frmNutrientInfo")
                                                               : QStringLiteral("frmMessage"));
}

void TestKeys::escapeClosesTheChartWindows_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("meal-type graphs") << "frmFoodsGraph2";
    QTest::newRow("recommended amounts") << "frmRDA2";
    QTest::newRow("top ten") << "frmExerciseGraph2";
    QTest::newRow("diet analysis") << "frmFoodsGraphsA";
}

void TestKeys::escapeClosesTheChartWindows()
{
    QFETCH(QString, window);
    SampleJournal::fill(2);
    QWidget* w = openNamed(window);
    QPointer<QWidget> shown(w);
    if (!QApplication::focusWidget()) w->setFocus();
    press(Qt::Key_Escape);
    QTRY_VERIFY(!shown || !shown->isVisible());
}

void TestKeys::escapeInAnOpenListClosesTheList_data() { escapeClosesTheChartWindows_data(); }

// Escape in the open From or To list closes the list and leaves the window open, as in any window;
// the next Escape closes the window.
void TestKeys::escapeInAnOpenListClosesTheList()
{
    QFETCH(QString, window);
    SampleJournal::fill(2);
    QWidget* w = openNamed(window);
    QPointer<QWidget> shown(w);
    for (const QString& name : {QStringLiteral("cmbFrom"), QStringLiteral("cmbTo")}) {
        auto* list = find<QComboBox>(w, name);
        list->setFocus(Qt::TabFocusReason);
        press(Qt::Key_F4);
        QTRY_VERIFY(list->view()->isVisible());
        press(Qt::Key_Escape);
        QTRY_VERIFY(!list->view()->isVisible());
        QVERIFY2(shown && shown->isVisible(), qPrintable(name + QStringLiteral(": Escape closed the window")));
    }
    press(Qt::Key_Escape);
    QTRY_VERIFY(!shown || !shown->isVisible());
}

void TestKeys::tabReachesExit_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("caloric consumption") << "frmDailyCaloricNeedsHK";
    QTest::newRow("ideal weight") << "frmIdealWeight";
    QTest::newRow("body fat") << "frmBodyFat";
}

void TestKeys::tabReachesExit()
{
    QFETCH(QString, window);
    QWidget* w = openNamed(window);
    QVERIFY(tabRound(w).contains(QStringLiteral("cmdCancel")));
    // A click still leaves without taking the focus, so no box is checked on the way out.
    QCOMPARE(find<QPushButton>(w, QStringLiteral("cmdCancel"))->focusPolicy(), Qt::TabFocus);
}

void TestKeys::entryDialogsOpenInTheirBox()
{
    // The meal entry dialog: the focus in the amount box, and Tab reaches Cancel.
    const qint32 food = Db::scalar(QStringLiteral("SELECT MIN(NDB_No) FROM ABBREV")).toInt();
    answerNext([](QDialog* dialog) {
        activate(dialog);
        QCOMPARE(focusedName(), QStringLiteral("txtAmount"));
        QVERIFY(tabRound(dialog).contains(QStringLiteral("cmdCancel")));
        dialog->reject();
    });
    EntryRequest<FoodLine> request;
    request.line.food = food;
    frmAddUptDelToMJ::Open(request, QDate(2024, 3, 1));
    // The set workout's entry dialog: the focus in the minutes, and Tab reaches Cancel.
    answerNext([](QDialog* dialog) {
        activate(dialog);
        QCOMPARE(focusedName(), QStringLiteral("txtTime"));
        QVERIFY(tabRound(dialog).contains(QStringLiteral("cmdCancel")));
        dialog->reject();
    });
    EntryRequest<ExerciseLine> workout;
    workout.line.exercise = Db::scalar(QStringLiteral("SELECT MIN(Exercise_Cd) FROM EX_DICTIONARY")).toInt();
    workout.line.name = QStringLiteral("Walking");
    frmAddUptDelSE::Open(workout, 1);
    // The calorie-coefficient calculator: Tab reaches Exit.
    answerNext([](QDialog* dialog) {
        activate(dialog);
        QVERIFY(tabRound(dialog).contains(QStringLiteral("cmdCancel")));
        dialog->reject();
    });
    frmCalcMET::Open(true);
    // The generator's entry dialog, in each mode: the focus in the amount, not in the locked name.
    for (const EntryMode mode : {EntryMode::Add, EntryMode::Update, EntryMode::Delete}) {
        QString focused;
        answerNext([&](QDialog* dialog) {
            activate(dialog);
            focused = focusedName();
            dialog->reject();
        });
        EntryRequest<FoodLine> line;
        line.mode = mode;
        line.line.food = food;
        line.line.name = QStringLiteral("A FOOD    100  gr");
        line.line.amount = QStringLiteral("1");
        line.line.mealType = QStringLiteral("BT");
        frmAddUptDelGE::Open(line);
        QCOMPARE(focused, QStringLiteral("txtAmount"));
    }
    // "Set as Meal": the preset name selected, so typing replaces it.
    answerNext([](QDialog* dialog) {
        activate(dialog);
        QCOMPARE(focusedName(), QStringLiteral("txtName"));
        press(Qt::Key_B);
        QCOMPARE(find<QLineEdit>(dialog, QStringLiteral("txtName"))->text(), QStringLiteral("b"));
        dialog->reject();
    });
    frmCopyToSetMeals::Open();
}

void TestKeys::newDietFocusesTheName()
{
    auto* w = open<frmDiet>();
    find<QPushButton>(w, QStringLiteral("cmdNew"))->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    QCOMPARE(focusedName(), QStringLiteral("txtDiet_Name"));
}

void TestKeys::downLeadsIntoTheList_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("generator's exchange") << "frmXchange";
    QTest::newRow("links") << "frmLinks";
}

void TestKeys::downLeadsIntoTheList()
{
    QFETCH(QString, window);
    // Down in the name box takes the focus into the list, its first row shown chosen, as in the choosers.
    const auto downFrom = [](QWidget* w, const QString& box, const QString& list) {
        find<QLineEdit>(w, box)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Down);
        QCOMPARE(focusedName(), list);
        QVERIFY(find<QListWidget>(w, list)->item(0)->isSelected());
    };
    if (window == QLatin1String("frmLinks")) {
        Db::run(QStringLiteral("INSERT INTO LINKS (DietCode, URL, Comments) VALUES (331, 'http://a.com', '')"));
        auto* w = open<frmLinks>();
        downFrom(w, QStringLiteral("txtLinkName"), QStringLiteral("dlsLinks"));
        // Enter in the name opens no link: only a choice in the list does.
        find<QLineEdit>(w, QStringLiteral("txtLinkName"))->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        QCOMPARE(Modal::takeOpenedUrls(), QStringList());
        return;
    }
    Clock::setFixed(QDateTime(SampleJournal::kLastDay.addDays(1), QTime(12, 0)));
    SampleJournal::fill(2);
    useSampleDiet(true, 1800);
    auto* generator = open<frmGenerate>();
    click(generator, QStringLiteral("cmdGenerate"));
    // A line of the menu chosen, as the exchange asks.
    QListWidget* meal = nullptr;
    for (auto* list : generator->findChildren<QListWidget*>())
        if (!meal && list->objectName().startsWith(QLatin1String("dls")) && list->count() > 0) meal = list;
    QVERIFY(meal);
    QTest::mouseClick(meal->viewport(), Qt::LeftButton, {}, meal->visualItemRect(meal->item(0)).center());
    bool shown = false;
    answerNext([&](QDialog* dialog) {
        activate(dialog);
        shown = true;
        downFrom(dialog, QStringLiteral("txtAlternateName"), QStringLiteral("dlsXchange"));
        dialog->reject();
    });
    click(generator, QStringLiteral("cmdExchange"));
    QVERIFY(shown);
}

void TestKeys::allNutrientsInfoForTheFocusedBox_data()
{
    QTest::addColumn<int>("slot");
    QTest::newRow("first") << 0;
    QTest::newRow("energy") << 9;
    QTest::newRow("third column") << 25;
}

void TestKeys::allNutrientsInfoForTheFocusedBox()
{
    QFETCH(int, slot);
    // From the box of a nutrient, Alt+I opens the information on that nutrient, and the focus stays in
    // the box (Tab would reach Info only past every later box).
    QString name;
    QString opened;
    QString focusAfter;
    answerNext([&](QDialog* dialog) {
        activate(dialog);
        name = find<QLabel>(dialog, QStringLiteral("lblName(%1)").arg(slot))->text();
        find<QLineEdit>(dialog, QStringLiteral("txtAmount(%1)").arg(slot))->setFocus(Qt::TabFocusReason);
        answerNext([&](QDialog* info) {
            opened = info->windowTitle();
            info->reject();
        });
        // The caption names the nutrient and shows its access letter.
        QCOMPARE(QKeySequence::mnemonic(find<QPushButton>(dialog, QStringLiteral("cmdInfo"))->text()),
                 QKeySequence(Qt::ALT | Qt::Key_I));
        savePicture(dialog, QStringLiteral("allNutrientsInfo%1").arg(slot));
        press(Qt::Key_I, Qt::AltModifier);
        // An access key presses its button as a click shows: a moment later.
        QTRY_VERIFY(!opened.isEmpty());
        // The box keeps the dialog's focus, for when the dialog is active again.
        focusAfter = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
        dialog->reject();
    });
    AllNutrientsRequest request;
    request.food = Db::scalar(QStringLiteral("SELECT MIN(NDB_No) FROM ABBREV")).toInt();
    frmFDAllNutrients::Open(QStringLiteral("keys"), request);
    QVERIFY(!name.isEmpty());
    QVERIFY2(opened.startsWith(name), qPrintable(QStringLiteral("Info opened \"%1\" for \"%2\"").arg(opened, name)));
    QCOMPARE(focusAfter, QStringLiteral("txtAmount(%1)").arg(slot));
}

void TestKeys::arrowKeysMarkThePoint_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("nutrients") << "frmFoodsGraph1";
    QTest::newRow("exercise") << "frmExerciseGraph";
    QTest::newRow("weight and body") << "frmWeightLossGraph";
    QTest::newRow("diary") << "frmDiaryGraph";
}

void TestKeys::arrowKeysMarkThePoint()
{
    QFETCH(QString, window);
    Clock::setFixed(QDateTime(SampleJournal::kLastDay.addDays(1), QTime(12, 0)));
    SampleJournal::fill(2);
    auto* w = qobject_cast<LineGraphWindow*>(openNamed(window));
    QVERIFY(w);
    // The ring's pixels (the lightest and darkest) round where the chart draws `point`.
    const auto ringAt = [w](int point) {
        const std::optional<QPoint> at = w->pointPosition(1, point);
        if (!at) return -1;
        const QImage image = w->MSChart1->viewport()->grab().toImage();
        int ring = 0;
        for (int dy = -12; dy <= 12; ++dy)
            for (int dx = -12; dx <= 12; ++dx) {
                const QPoint p = *at + QPoint(dx, dy);
                const int far = dx * dx + dy * dy;
                if (far < 25 || far > 144 || !image.rect().contains(p)) continue;
                const int lightness = image.pixelColor(p).lightness();
                if (lightness < 30 || lightness > 225) ++ring;
            }
        return ring;
    };
    w->MSChart1->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Right);
    const int first = w->m_keyPoint;
    QVERIFY(first > 0);
    const int ringedFirst = ringAt(first);
    press(Qt::Key_Right);
    const int second = w->m_keyPoint;
    QVERIFY(second > first);
    // The mark went with the key: it rings the second point, and the first no more.
    const int ringedSecond = ringAt(second);
    const int leftFirst = ringAt(first);
    QVERIFY2(ringedSecond > leftFirst + 20 && ringedFirst > leftFirst + 20,
             qPrintable(QStringLiteral("ringed pixels: first point %1 then %2, second point %3")
                            .arg(ringedFirst)
                            .arg(leftFirst)
                            .arg(ringedSecond)));
}

void TestKeys::exerciseJournalChartIsNoTabStop()
{
    // No key acts on the journal's chart: Tab passes it by.
    SampleJournal::fill(2);
    QWidget* w = openNamed(QStringLiteral("frmExerciseJournal"));
    const QStringList round = tabRound(w, 200);
    QVERIFY2(!round.contains(QStringLiteral("MSChart1")), qPrintable(round.join(QLatin1Char(' '))));
}

void TestKeys::tabFollowsReadingOrder_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("meal entry") << "frmAddUptDelToMJ";
    QTest::newRow("recipe ingredient") << "frmAddUptDelToREC";
    QTest::newRow("set meal line") << "frmAddUptDelSM";
    QTest::newRow("generator line") << "frmAddUptDelGE";
    QTest::newRow("diet analysis") << "frmFoodsGraphsA";
    QTest::newRow("caloric consumption") << "frmDailyCaloricNeedsHK";
    QTest::newRow("ideal weight") << "frmIdealWeight";
    QTest::newRow("body fat") << "frmBodyFat";
    QTest::newRow("body fat, NAVY formula") << "frmBodyFat NAVY";
}

void TestKeys::tabFollowsReadingOrder()
{
    QFETCH(QString, window);
    QString fault = QStringLiteral("not shown");
    const auto look = [&](QDialog* dialog) {
        activate(dialog);
        fault = readingOrderFault(tabStops(dialog));
        dialog->reject();
    };
    EntryRequest<FoodLine> request;
    request.line.food = Db::scalar(QStringLiteral("SELECT MIN(NDB_No) FROM ABBREV")).toInt();
    if (window == QLatin1String("frmAddUptDelToMJ")) {
        answerNext(look);
        frmAddUptDelToMJ::Open(request, QDate(2024, 3, 1));
    } else if (window == QLatin1String("frmAddUptDelToREC")) {
        answerNext(look);
        frmAddUptDelToREC::Open(request, 1);
    } else if (window == QLatin1String("frmAddUptDelSM")) {
        answerNext(look);
        frmAddUptDelSM::Open(request, 1);
    } else if (window == QLatin1String("frmAddUptDelGE")) {
        answerNext(look);
        frmAddUptDelGE::Open(request);
    } else if (window == QLatin1String("frmBodyFat NAVY")) {
        // The formula that asks the height too: the frames it enables are read where they stand.
        SampleJournal::fill(2);
        QWidget* w = openNamed(QStringLiteral("frmBodyFat"));
        find<QRadioButton>(w, QStringLiteral("optNAVY"))->click();
        QVERIFY(find<QWidget>(w, QStringLiteral("txtHeightWhole"))->isEnabled());
        fault = readingOrderFault(tabStops(w));
    } else {
        SampleJournal::fill(2);
        fault = readingOrderFault(tabStops(openNamed(window)));
    }
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestKeys::tabEntersOptionsAtTheCheckedOne_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("option");  // checked before the Tab
    QTest::newRow("diet analysis type") << "frmFoodsGraphsA"
                                        << "optRDA";
    QTest::newRow("activity") << "frmDailyCaloricNeedsHK"
                              << "optMostActive";
    QTest::newRow("sex") << "frmDailyCaloricNeedsHK"
                         << "optFemale";
    QTest::newRow("body fat formula") << "frmBodyFat"
                                      << "optNAVY";
    QTest::newRow("body fat sex") << "frmBodyFat"
                                  << "optFemale";
}

void TestKeys::tabEntersOptionsAtTheCheckedOne()
{
    QFETCH(QString, window);
    QFETCH(QString, option);
    SampleJournal::fill(2);
    QWidget* w = openNamed(window);
    auto* checked = find<QRadioButton>(w, option);
    checked->click();
    QVERIFY(checked->isChecked());
    // Tab leaves the group from its checked option, and Shift+Tab comes back to that option; and the
    // other way round.
    for (const auto& [out, back] : {std::pair{Qt::Key_Tab, Qt::Key_Backtab}, std::pair{Qt::Key_Backtab, Qt::Key_Tab}}) {
        checked->setFocus(Qt::TabFocusReason);
        press(out, out == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        auto* left = qobject_cast<QRadioButton*>(QApplication::focusWidget());
        QVERIFY2(!left || left->parentWidget() != checked->parentWidget(),
                 qPrintable(QStringLiteral("Tab stayed in the group, on ") + focusedName()));
        press(back, back == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(focusedName(), option);
    }
}

void TestKeys::newFocusesTheFirstBox_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");  // the box New leaves the focus in, its text chosen
    QTest::newRow("body journal") << "frmBodyMeasurements"
                                  << "txtWeight";
    QTest::newRow("food dictionary") << "frmFoodDictionary"
                                     << "txtShrt_Desc";
    QTest::newRow("set meals") << "frmSetMeals"
                               << "txtName";
}

void TestKeys::newFocusesTheFirstBox()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    SampleJournal::fill(2);
    QWidget* w = openNamed(window);
    auto* newButton = w->findChild<QPushButton*>(QStringLiteral("cmdNew"));
    if (!newButton) newButton = find<QPushButton>(w, QStringLiteral("cmdNewFood"));
    newButton->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    QCOMPARE(focusedName(), box);
    // What is typed replaces the proposed text.
    auto* edit = find<QLineEdit>(w, box);
    press(Qt::Key_7);
    QCOMPARE(edit->text(), QStringLiteral("7"));
}

void TestKeys::newRecordsOpenOnTheNameChosen_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("recipes") << "frmRecipes"
                             << "txtShrt_Desc"
                             << "Enter new recipe...";
    QTest::newRow("set meals") << "frmSetMeals"
                               << "txtName"
                               << "Enter meal name...";
    QTest::newRow("set workouts") << "frmSetExercises"
                                  << "txtName"
                                  << "Enter workout name...";
}

void TestKeys::newRecordsOpenOnTheNameChosen()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, proposed);
    // A window opening on a new record (none stored yet) has its proposed name chosen: typing
    // replaces it.
    QWidget* w = openNamed(window);
    QCOMPARE(focusedName(), box);
    auto* name = find<QLineEdit>(w, box);
    QCOMPARE(name->selectedText(), proposed);
    press(Qt::Key_B);
    QCOMPARE(name->text(), QStringLiteral("b"));
}

void TestKeys::lockedFoodBoxReadsAndMoves()
{
    // A shipped food's value boxes are locked: keys that move, select and copy work there; only a key
    // that would change the value is refused.
    auto* w = open<frmFoodDictionary>();
    auto* energy = find<QLineEdit>(w, QStringLiteral("txtEnergy"));
    QVERIFY(energy->isReadOnly());
    QVERIFY(!energy->text().isEmpty());
    energy->setFocus(Qt::TabFocusReason);
    QStringList said;
    answerMessageInto(said);
    press(Qt::Key_End);
    press(Qt::Key_Left);
    press(Qt::Key_Down);
    press(Qt::Key_Home, Qt::ShiftModifier);
    press(Qt::Key_C, Qt::ControlModifier);
    QVERIFY2(said.isEmpty(), qPrintable(said.join(QLatin1Char('|'))));
    QCOMPARE(focusedName(), QStringLiteral("txtEnergy"));
    QVERIFY(!energy->selectedText().isEmpty());
    press(Qt::Key_5);
    QCOMPARE(said.size(), 1);
    QVERIFY(said.first().contains(QStringLiteral("Original foods cannot be updated")));
    answerMessageInto(said);
    press(Qt::Key_Backspace);
    QCOMPARE(said.size(), 2);
}

void TestKeys::changedEntryStaysCurrent_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");  // the dialog's amount box, where Enter saves
    QTest::newRow("meal journal") << "frmMealJournal"
                                  << "txtAmount";
    QTest::newRow("exercise journal") << "frmExerciseJournal"
                                      << "txtTime";
}

void TestKeys::changedEntryStaysCurrent()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    SampleJournal::fill(2);
    // A second workout on each day of workouts.
    Db::run(
        QStringLiteral("INSERT INTO EXERCISE_JOURNAL_CHILD (Diet_Code, TheDate, Exercise_Code, Unit_Amount, "
                       "Calories_F) SELECT Diet_Code, TheDate, 8, 20, 150 FROM EXERCISE_JOURNAL_PARENT"));
    QWidget* w = openNamed(window);
    auto* grid = find<QTableView>(w, QStringLiteral("dgrEntries"));
    QVERIFY2(grid->model()->rowCount() > 1, "the day shown has too few entries");
    grid->setFocus(Qt::TabFocusReason);
    press(Qt::Key_End, Qt::ControlModifier);
    const int row = grid->currentIndex().row();
    QVERIFY(row > 0);
    // Change, then Enter in the amount: the dialog saves as its action button does, and the entry
    // changed stays the current row.
    QString after = QStringLiteral("the dialog did not open");
    answerNext([&](QDialog* dialog) {
        after.clear();
        activate(dialog);
        QCOMPARE(focusedName(), box);
        auto* amount = find<QLineEdit>(dialog, box);
        amount->selectAll();
        press(Qt::Key_3);
        press(Qt::Key_Return);
        if (dialog->isVisible()) {
            after = QStringLiteral("Enter left the dialog open");
            dialog->reject();
        }
    });
    find<QPushButton>(w, QStringLiteral("cmdUpdateEntry"))->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    QCOMPARE(after, QString());
    QVERIFY2(grid->model()->index(row, 0).data().isValid(), "the row is gone");
    QCOMPARE(grid->currentIndex().row(), row);
}

void TestKeys::linksReadAgainAfterSave()
{
    for (const char* url : {"http://a.com", "http://b.com", "http://c.com"})
        Db::run(QStringLiteral("INSERT INTO LINKS (DietCode, URL, Comments) VALUES (331, ?, ?)"),
                {QString::fromLatin1(url), QString::fromLatin1(url).mid(7, 1)});
    auto* w = open<frmLinks>();
    auto* list = find<QListWidget>(w, QStringLiteral("dlsLinks"));
    list->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    QCOMPARE(list->currentRow(), 1);
    bool opened = false;
    answerNext([&](QDialog* dialog) {
        opened = true;
        activate(dialog);
        auto* comments = dialog->findChild<QPlainTextEdit*>();
        if (comments) comments->setPlainText(QStringLiteral("kept"));
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->objectName() != QLatin1String("cmdCancel") && b->isEnabled() && b->isVisible()) {
                b->click();
                break;
            }
    });
    find<QPushButton>(w, QStringLiteral("cmdUpt"))->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    QVERIFY(opened);
    // The list is read again with no link selected and the first current; Save asks for a selection,
    // and Space in the list selects the first link, as a click does.
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(find<QPlainTextEdit>(w, QStringLiteral("txtComments"))->toPlainText(), QStringLiteral("a"));
    activate(w);
    find<QPushButton>(w, QStringLiteral("cmdUpt"))->setFocus(Qt::TabFocusReason);
    QString text;
    answerMessage(true, &text);
    press(Qt::Key_Space);
    QCOMPARE(text, QStringLiteral(" Please select a record form the list."));
    list->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    QCOMPARE(list->currentRow(), 0);
    QVERIFY(list->currentItem()->isSelected());
}

void TestKeys::groupKeptAfterEscapeOnDelete()
{
    Db::run(QStringLiteral("INSERT INTO EX_GROUP (Exercise_GrpCd, Exercise_GroupDesc) VALUES (30, 'Mine')"));
    Db::run(QStringLiteral("INSERT INTO EX_GROUP (Exercise_GrpCd, Exercise_GroupDesc) VALUES (31, 'Yours')"));
    auto* w = open<frmExerciseGroup>();
    auto* grid = find<QTableView>(w, QStringLiteral("dgrExGroups"));
    grid->setFocus(Qt::TabFocusReason);
    press(Qt::Key_End, Qt::ControlModifier);
    const int row = grid->currentIndex().row();
    QVERIFY(row > 0);
    const QString group = grid->model()->index(row, grid->currentIndex().column()).data().toString();
    // The delete dialog opens on its checked option; Escape leaves it and the group stays current.
    QString opensOn;
    bool checked = false;
    answerNext([&](QDialog* dialog) {
        activate(dialog);
        opensOn = focusedName();
        auto* option = qobject_cast<QRadioButton*>(QApplication::focusWidget());
        checked = option && option->isChecked();
        press(Qt::Key_Escape);
    });
    find<QPushButton>(w, QStringLiteral("cmdDelete"))->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    QVERIFY2(checked, qPrintable(QStringLiteral("the dialog opens on unchecked ") + opensOn));
    QCOMPARE(grid->currentIndex().row(), row);
    QCOMPARE(grid->model()->index(row, grid->currentIndex().column()).data().toString(), group);
}

void TestKeys::chooseDietKeepsTheDefaultCell()
{
    storeDiet(332, QStringLiteral("Second"));
    auto* w = open<frmChooseDiet>();
    auto* grid = find<QTableView>(w, QStringLiteral("DataGrid1"));
    QVERIFY(grid->model()->rowCount() > 1);
    grid->setFocus(Qt::TabFocusReason);
    // To the Default cell of a row that is not the default, and Space there.
    int row = 0;
    while (row < w->rsChooseDiets->count() && w->rsChooseDiets->valueAt(row, QStringLiteral("Default")).toInt() != 0)
        ++row;
    QVERIFY(row < w->rsChooseDiets->count());
    int column = 0;
    while (column < grid->model()->columnCount() &&
           grid->model()->headerData(column, Qt::Horizontal).toString() != QLatin1String("Default"))
        ++column;
    grid->setCurrentIndex(grid->model()->index(row, column));
    const QModelIndex cell = grid->currentIndex();
    QVERIFY(cell.isValid());
    press(Qt::Key_Space);
    QCOMPARE(grid->currentIndex().row(), cell.row());
    QCOMPARE(grid->currentIndex().column(), cell.column());
}

void TestKeys::caloricOptionsByKeys()
{
    // The calculator opens on its checked option where it opens on a group; Tab reaches the checked
    // activity, and Down there moves the focus and the check together.
    auto* w = open<frmDailyCaloricNeedsHK>();
    if (auto* first = qobject_cast<QRadioButton*>(QApplication::focusWidget()))
        QVERIFY2(first->isChecked(), qPrintable(QStringLiteral("opens on unchecked ") + focusedName()));
    QRadioButton* activity = nullptr;
    for (int i = 0; i < 30 && !activity; ++i) {
        press(Qt::Key_Tab);
        auto* option = qobject_cast<QRadioButton*>(QApplication::focusWidget());
        if (option && option->parentWidget() != find<QRadioButton>(w, QStringLiteral("optMale"))->parentWidget())
            activity = option;
    }
    QVERIFY(activity);
    QVERIFY2(activity->isChecked(), qPrintable(QStringLiteral("Tab lands on unchecked ") + focusedName()));
    press(Qt::Key_Down);
    auto* next = qobject_cast<QRadioButton*>(QApplication::focusWidget());
    QVERIFY(next && next != activity);
    QVERIFY(next->isChecked());
    QVERIFY(!activity->isChecked());
}

void TestKeys::menuShowsTheFocusedDescription()
{
    auto* w = open<frmMenu>();
    auto* description = find<QLabel>(w, QStringLiteral("lblDescription"));
    QString shown;
    for (int i = 0; i < 40 && shown.isEmpty(); ++i) {
        press(Qt::Key_Tab);
        if (qobject_cast<QPushButton*>(QApplication::focusWidget())) shown = focusedName();
    }
    QVERIFY(!shown.isEmpty());
    QVERIFY2(!description->text().isEmpty(), qPrintable(shown + QStringLiteral(" shows no description")));
    savePicture(w, QStringLiteral("menuFocusedDescription"));
    // The next button's description follows the focus.
    const QString first = description->text();
    press(Qt::Key_Tab);
    if (qobject_cast<QPushButton*>(QApplication::focusWidget())) QVERIFY(description->text() != first);
}

void TestKeys::portionsChosenByKeys()
{
    const qint32 banana =
        Db::scalar(QStringLiteral("SELECT NDB_No FROM ABBREV WHERE Shrt_Desc = 'BANANAS,RAW'")).toInt();
    auto* w = open<frmFoodDictionary>();
    // Alt+F, the food's name and Enter in the chooser move the window to the food.
    answerNext([](QDialog* dialog) {
        activate(dialog);
        type(dialog, QStringLiteral("txtFoodName"), QStringLiteral("BANANAS,R"));
        press(Qt::Key_Return);
    });
    QTest::keyClick(w, Qt::Key_F, Qt::AltModifier);
    QTRY_COMPARE(w->TheNDB_No, banana);
    activate(w);  // the offscreen platform may leave no window active after the chooser
    const int rows = w->dgrWeights->model()->rowCount();
    QVERIFY(rows >= 2);
    const double energy =
        Db::scalar(QStringLiteral("SELECT Energ_Kcal FROM ABBREV WHERE NDB_No = ?"), {banana}).toDouble();
    const auto shown = [&](double grams) { return QString::number(energy * grams / 100, 'f', 2); };
    const auto gramsOf = [w](int row) { return w->dgrWeights->model()->index(row, 2).data().toString().toDouble(); };
    QCOMPARE(w->txtEnergy->text(), shown(100));

    const auto marker = [w] { return w->pctCover->pos(); };
    const auto pressButton = [w](const QString& name) {
        activate(w);
        find<QPushButton>(w, name)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Space);
    };

    // The arrows move the grid's current row only: the fixed row stays chosen, with its mark and values.
    w->dgrWeights->setFocus(Qt::TabFocusReason);
    const QPoint fixedChosen = marker();
    press(Qt::Key_Down);
    QCOMPARE(w->dgrWeights->currentIndex().row(), 0);
    press(Qt::Key_Down);
    QCOMPARE(w->dgrWeights->currentIndex().row(), 1);
    QVERIFY2(w->On100grams(), "an arrow chose a portion");
    QCOMPARE(marker(), fixedChosen);
    QCOMPARE(w->txtEnergy->text(), shown(100));
    // Space chooses the current row, as a click does.
    press(Qt::Key_Space);
    QVERIFY(!w->On100grams());
    QCOMPARE(w->txtEnergy->text(), shown(gramsOf(1)));
    const QString folder = qEnvironmentVariable("READABILITY_PICTURES");
    if (!folder.isEmpty())
        w->frePortions->grab().save(folder + QStringLiteral("/portions, second row chosen by Space.png"));
    const QPoint rowChosen = marker();
    QVERIFY(rowChosen != fixedChosen);
    press(Qt::Key_Up);
    QCOMPARE(w->dgrWeights->currentIndex().row(), 0);
    QVERIFY(!w->On100grams());
    QCOMPARE(marker(), rowChosen);
    QCOMPARE(w->txtEnergy->text(), shown(gramsOf(1)));
    // Update acts on the grid's current row of that moment: here a shipped portion.
    QString text;
    answerMessage(true, &text);
    pressButton(QStringLiteral("cmdUptPortion"));
    QCOMPARE(text, QStringLiteral("Original portion data cannot be changed."));
    // Up from the grid's top row reaches the fixed row, which Return chooses.
    w->dgrWeights->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Up);
    QVERIFY(!w->On100grams());
    QCOMPARE(w->dgrWeights->currentIndex().row(), 0);
    press(Qt::Key_Return);
    QVERIFY(w->On100grams());
    QCOMPARE(marker(), fixedChosen);
    QCOMPARE(w->txtEnergy->text(), shown(100));

    // A portion added, reached by Ctrl+End and chosen by Space, is changed and then deleted by its
    // buttons; after each dialog the fixed row is chosen again and the grid's top row is current.
    const auto buffered = [banana] {
        QStringList out;
        QSqlQuery q =
            Db::run(QStringLiteral("SELECT Msre_Desc, Gm_Wgt FROM WGTTEMP WHERE NDB_No = ? ORDER BY Seq"), {banana});
        while (q.next()) out << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
        return out;
    };
    const QStringList before = buffered();
    answerNext([](QDialog* dialog) {
        type(dialog, QStringLiteral("txtMeasure"), QStringLiteral("slice"));
        type(dialog, QStringLiteral("txtGrams"), QStringLiteral("40"));
        click(dialog, QStringLiteral("cmdAction"));
    });
    pressButton(QStringLiteral("cmdNewPortion"));
    QCOMPARE(buffered(), before + QStringList{QStringLiteral("slice:40")});
    for (const QString& button : {QStringLiteral("cmdUptPortion"), QStringLiteral("cmdDelPortion")}) {
        w->dgrWeights->setFocus(Qt::TabFocusReason);
        press(Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(w->dgrWeights->currentIndex().row(), rows);
        QVERIFY(w->On100grams());
        QCOMPARE(w->txtEnergy->text(), shown(100));
        press(Qt::Key_Space);
        QVERIFY(!w->On100grams());
        QCOMPARE(w->txtEnergy->text(), shown(button == QLatin1String("cmdUptPortion") ? 40 : 50));
        QString measure;
        answerNext([&](QDialog* dialog) {
            measure = find<QLineEdit>(dialog, QStringLiteral("txtMeasure"))->text();
            if (button == QLatin1String("cmdUptPortion"))
                type(dialog, QStringLiteral("txtGrams"), QStringLiteral("50"));
            click(dialog, QStringLiteral("cmdAction"));
        });
        pressButton(button);
        QCOMPARE(measure, QStringLiteral("slice"));
        QVERIFY(w->On100grams());
        QCOMPARE(w->dgrWeights->currentIndex().row(), 0);
        QCOMPARE(w->txtEnergy->text(), shown(100));
    }
    QCOMPARE(buffered(), before);
}

void TestKeys::diaryGraphStepsBothLines()
{
    Clock::setFixed(QDateTime(SampleJournal::kLastDay.addDays(1), QTime(12, 0)));
    SampleJournal::fill(2);
    // The first diary day felt best: its point lies on the top edge of the fixed 0 to 10 axis.
    Db::run(QStringLiteral("UPDATE DIARY SET Subjective_Eval = 1 WHERE TheDate = (SELECT MIN(TheDate) FROM DIARY)"));
    auto* w = open<frmDiaryGraph>();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The read-out names the line of the point: the feeling, or the calories.
    const auto line = [w] {
        const QString text = w->lblDataPoint->text();
        return text.contains(QLatin1String("Subjective evaluation")) ? 1
               : text.endsWith(QLatin1String(" kcal"))               ? 2
                                                                     : 0;
    };
    w->MSChart1->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Right);
    const int first = w->m_keyPoint;
    QCOMPARE(line(), 1);
    QCOMPARE(w->chartRows.series1.value(first - 1), std::optional<double>(10));

    // The ring round a point on the top edge shows whole: the ring's pixels above the point's centre
    // are as many as those below it.
    const QPoint at = *w->pointPosition(1, first);
    const QImage ringed = w->MSChart1->viewport()->grab().toImage();
    const QString folder = qEnvironmentVariable("READABILITY_PICTURES");
    if (!folder.isEmpty()) w->grab().save(folder + QStringLiteral("/diary graph, top point ringed.png"));
    w->ClearDataPointLabel();
    const QImage plain = w->MSChart1->viewport()->grab().toImage();
    // The pictures are in device pixels, the point in the view's.
    const int reach = int(12 * plain.devicePixelRatio());
    const QPoint centre = (QPointF(at) * plain.devicePixelRatio()).toPoint();
    int above = 0, below = 0;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint p = centre + QPoint(dx, dy);
            if (dy == 0 || dx * dx + dy * dy > reach * reach || !plain.rect().contains(p)) continue;
            if (ringed.pixel(p) != plain.pixel(p)) ++(dy < 0 ? above : below);
        }
    QVERIFY2(below > 20 && above * 10 >= below * 8,
             qPrintable(QStringLiteral("ring pixels above the point %1, below %2").arg(above).arg(below)));

    // Down (or Up, whichever way the other line lies) moves to the food calories of the day and reads
    // them out as a click on that point does.
    press(Qt::Key_Right);
    const int day = w->m_keyPoint;
    const QPoint feeling = *w->pointPosition(1, day);
    QVERIFY(w->chartRows.series2.value(day - 1).has_value());
    const QPoint food = *w->pointPosition(2, day);
    const int toFood = food.y() >= feeling.y() ? Qt::Key_Down : Qt::Key_Up;
    press(toFood == Qt::Key_Down ? Qt::Key_Up : Qt::Key_Down);  // the other way: the line is not there
    QCOMPARE(line(), 1);
    press(toFood);
    QCOMPARE(line(), 2);
    QCOMPARE(w->m_keyPoint, day);
    const QString byKey = w->lblDataPoint->text();
    w->ClearDataPointLabel();
    QTest::mouseClick(w->MSChart1->viewport(), Qt::LeftButton, {}, food);
    QCOMPARE(w->lblDataPoint->text(), byKey);
    // Right steps along the food calories now, and the other arrow goes back to the feeling.
    w->MSChart1->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Right);
    QCOMPARE(line(), 2);
    QVERIFY(w->m_keyPoint > day);
    const int next = w->m_keyPoint;
    const bool feelingAbove = w->pointPosition(1, next)->y() <= w->pointPosition(2, next)->y();
    press(feelingAbove ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(line(), 1);
    QCOMPARE(w->m_keyPoint, next);
}

void TestKeys::generatorShowsTheWholeName()
{
    const QString bagel = QStringLiteral("BAGEL,PLN,TSTD, ENR W/CA PROP(INCLUDE ONION,POPPY,SESAME)");
    const QString shortName = QStringLiteral("BANANAS,RAW");
    for (const QString& name : {shortName, bagel})
        Db::run(QStringLiteral("INSERT INTO GENERATETEMP (NDB_No, MType, TwiceTA, Multiplier, Done) "
                               "SELECT NDB_No, 'BT', 100, 0.71, 1 FROM ABBREV WHERE Shrt_Desc = ?"),
                {name});
    auto* w = open<frmGenerate>();
    auto* breakfast = find<QListWidget>(w, QStringLiteral("dlsBT"));
    QCOMPARE(breakfast->item(1)->text(), bagel.left(40) + QStringLiteral("    71  gr"));
    const QString folder = qEnvironmentVariable("READABILITY_PICTURES");
    const auto tipShown = [](const QString& text) { return QToolTip::isVisible() && QToolTip::text() == text; };
    // Down onto the cut name shows it whole, as the pointer resting on the row does; a name shown
    // whole needs no tooltip. The first Down chooses the first row.
    breakfast->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Down);
    QCOMPARE(breakfast->currentRow(), 0);
    QVERIFY(!QToolTip::isVisible() || QToolTip::text() != bagel);
    press(Qt::Key_Down);
    QVERIFY2(tipShown(bagel), qPrintable(QToolTip::text()));
    if (!folder.isEmpty()) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("qtooltip_label"))
                top->grab().save(folder + "/generator tooltip.png");
        w->grab().save(folder + "/generator.png");
    }
    press(Qt::Key_Up);
    QTRY_VERIFY(!QToolTip::isVisible());  // gone after the tooltip's short fade
    press(Qt::Key_Down);
    QVERIFY(tipShown(bagel));
    // The Update dialog shows the chosen line as it reads, readable.
    QString shown;
    QString fault;
    answerNext([&](QDialog* dialog) {
        activate(dialog);
        shown = find<QLineEdit>(dialog, QStringLiteral("txtFoodName"))->text();
        fault = Readability::describe(Readability::check(dialog));
        if (!folder.isEmpty()) dialog->grab().save(folder + "/generator update.png");
        dialog->reject();
    });
    find<QPushButton>(w, QStringLiteral("cmdUptEntry"))->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    QCOMPARE(shown, bagel.left(40) + QStringLiteral("    71  gr"));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestKeys::returnJudgesTheDateAsTabDoes_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("table");
    QTest::newRow("meal journal") << "frmMealJournal"
                                  << "DTPMealDate"
                                  << "MEAL_JOURNAL_PARENT";
    QTest::newRow("exercise journal") << "frmExerciseJournal"
                                      << "DTPExerciseDate"
                                      << "EXERCISE_JOURNAL_PARENT";
    QTest::newRow("body journal") << "frmBodyMeasurements"
                                  << "DTPTheDate"
                                  << "BODY_MEASUREMENTS";
    QTest::newRow("diary") << "frmDiaryHK"
                           << "DTPTheDate"
                           << "DIARY";
}

void TestKeys::returnJudgesTheDateAsTabDoes()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, table);
    SampleJournal::fill(2);
    QWidget* w = openNamed(window);
    auto* date = find<QDateEdit>(w, box);
    const QDate shown = date->date();
    const QDate other =
        Db::scalar(QStringLiteral("SELECT MAX(TheDate) FROM %1 WHERE Diet_Code = ?").arg(table), {G().gDietCode})
            .toDate();
    QVERIFY2(shown.isValid() && other.isValid() && other != shown,
             qPrintable(shown.toString() + " " + other.toString()));
    QStringList said;
    answerMessageInto(said);  // for the one date that is taken by another day
    // The stored day, not changed: Tab out of the box and Return in it say nothing.
    date->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    QCOMPARE(said, QStringList());
    date->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 3 && QApplication::focusWidget() == date; ++i) press(Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != date);
    QCOMPARE(said, QStringList());
    QCOMPARE(date->date(), shown);
    // Another stored day of the month typed, then Return: that day is taken.
    QCOMPARE(other.month(), shown.month());
    date->setFocus(Qt::TabFocusReason);
    date->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(date, other.toString(QStringLiteral("dd")));
    QCOMPARE(date->text(), other.toString(date->displayFormat()));
    press(Qt::Key_Return);
    QCOMPARE(said.size(), 1);
    QVERIFY2(said[0].startsWith(QLatin1String("An entry for this date already exists!")), qPrintable(said[0]));
}

void TestKeys::ratioChooserPieIsNoTabStop()
{
    // The pie only shows the chosen method: no key acts on it, so Tab passes it by.
    QStringList round;
    answerNext([&](QDialog* dialog) {
        activate(dialog);
        round = tabRound(dialog);
        dialog->reject();
    });
    Modal::exec(WindowRegistry::instance<frmCFPRatio>());
    QVERIFY(round.contains(QStringLiteral("cmbMethod")));
    QVERIFY2(!round.contains(QStringLiteral("MSChartCarFatPro")), qPrintable(round.join(QLatin1Char(' '))));
}

void TestKeys::generatorListChosenByAKeyInIt()
{
    // After Generate, by keys alone: Tab into a list chooses nothing; Home in it chooses its first
    // row, which Update then acts on.
    Clock::setFixed(QDateTime(SampleJournal::kLastDay.addDays(1), QTime(12, 0)));
    useSampleDiet(true, 1800);
    auto* w = open<frmGenerate>();
    find<QPushButton>(w, QStringLiteral("cmdGenerate"))->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    QListWidget* entered = nullptr;
    for (int i = 0; i < 20 && !entered; ++i) {
        press(Qt::Key_Tab);
        entered = qobject_cast<QListWidget*>(QApplication::focusWidget());
    }
    QVERIFY(entered);
    QVERIFY(entered->count() > 0);
    QCOMPARE(w->CurrentMeal, QString());
    press(Qt::Key_Home);
    QCOMPARE(QStringLiteral("dls") + w->CurrentMeal, entered->objectName());
    const QString firstRow = entered->item(0)->text();
    QString shown;
    answerNext([&](QDialog* dialog) {
        shown = find<QLineEdit>(dialog, QStringLiteral("txtFoodName"))->text();
        dialog->reject();
    });
    find<QPushButton>(w, QStringLiteral("cmdUptEntry"))->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    // The row as listed, its name whole.
    QCOMPARE(shown.left(40), firstRow.left(40));
    QVERIFY2(shown.endsWith(firstRow.mid(firstRow.lastIndexOf(QLatin1String("    ")))), qPrintable(shown));
}

void TestKeys::generatorListUnchosenMarksNoRow_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Down") << int(Qt::Key_Down);
    QTest::newRow("Home") << int(Qt::Key_Home);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// A list no row of which is chosen shows no row marked when the focus comes in, so only the list
// chosen shows a row; the first key that moves or picks chooses its first row.
void TestKeys::generatorListUnchosenMarksNoRow()
{
    QFETCH(int, key);
    for (const char* meal : {"BT", "LH"})
        Db::run(QStringLiteral("INSERT INTO GENERATETEMP (NDB_No, MType, TwiceTA, Multiplier, Done) "
                               "SELECT NDB_No, ?, 100, 1, 1 FROM ABBREV ORDER BY NDB_No LIMIT 2"),
                {QString::fromLatin1(meal)});
    auto* w = open<frmGenerate>();
    // What a list's rows show, seen without the focus and with it.
    const auto rowsShown = [](QListWidget* list) { return list->viewport()->grab().toImage(); };
    find<QPushButton>(w, QStringLiteral("cmdGenerate"))->setFocus(Qt::TabFocusReason);
    for (const QString& meal : {QStringLiteral("BT"), QStringLiteral("LH")}) {
        auto* list = find<QListWidget>(w, QStringLiteral("dls") + meal);
        const QImage unfocused = rowsShown(list);
        if (meal == QLatin1String("BT")) {
            list->setFocus(Qt::TabFocusReason);
            press(Qt::Key_Backtab);
        }
        press(Qt::Key_Tab);  // from the control before: for lunch, breakfast, chosen just now
        QCOMPARE(focusedName(), list->objectName());
        QVERIFY2(rowsShown(list) == unfocused, qPrintable(meal + QStringLiteral(": a row shows marked")));
        press(key);
        QCOMPARE(w->CurrentMeal, meal);
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(list->selectedItems(), QList<QListWidgetItem*>{list->item(0)});
    }
    QVERIFY(find<QListWidget>(w, QStringLiteral("dlsBT"))->selectedItems().isEmpty());
}

void TestKeys::returnPressesTheCopyAction_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("copy to set meals") << "frmCopyToSetMeals";
    QTest::newRow("copy to meal journal") << "frmCopyTo";
}

void TestKeys::returnPressesTheCopyAction()
{
    QFETCH(QString, window);
    // Return, in the box the dialog opens in, does what its action button does.
    Clock::setFixed(QDateTime(SampleJournal::kLastDay.addDays(1), QTime(12, 0)));
    QString focused;
    QString said;
    answerNext([&](QDialog* dialog) {
        activate(dialog);
        focused = focusedName();
        // The calendar's days are a part of it that takes the focus.
        if (auto* calendar = dialog->findChild<QCalendarWidget*>(QStringLiteral("MonthView1"));
            calendar && calendar->isAncestorOf(QApplication::focusWidget()))
            focused = calendar->objectName();
        if (window == QLatin1String("frmCopyToSetMeals")) press(Qt::Key_B);
        answerMessage(true, &said);
        press(Qt::Key_Return);
        if (dialog->isVisible()) dialog->reject();
    });
    if (window == QLatin1String("frmCopyToSetMeals")) {
        frmCopyToSetMeals::Open();
        QCOMPARE(focused, QStringLiteral("txtName"));
        QCOMPARE(said, QStringLiteral("Meal copied to set meals."));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM SET_MEALS_PARENT WHERE MealName = 'b'")).toInt(), 1);
    } else {
        frmCopyTo::Open(QStringLiteral("Generator"));
        QCOMPARE(focused, QStringLiteral("MonthView1"));
        QVERIFY2(!said.isEmpty(), "nothing was copied");
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM MEAL_JOURNAL_PARENT WHERE Diet_Code = ? AND "
                                           "TheDate = ?"),
                            {G().gDietCode, Dates::toText(Clock::today())})
                     .toInt(),
                 1);
    }
}

void TestKeys::shiftTabWalksBackAndArrowsStayOnButtons_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("set meal line") << "frmAddUptDelSM";
    QTest::newRow("meal entry") << "frmAddUptDelToMJ";
    QTest::newRow("recipe ingredient") << "frmAddUptDelToREC";
    QTest::newRow("generator line") << "frmAddUptDelGE";
    QTest::newRow("copy to meal journal") << "frmCopyTo";
    QTest::newRow("copy to set meals") << "frmCopyToSetMeals";
}

void TestKeys::shiftTabWalksBackAndArrowsStayOnButtons()
{
    QFETCH(QString, window);
    Clock::setFixed(QDateTime(SampleJournal::kLastDay.addDays(1), QTime(12, 0)));
    KeyWalk walk;
    openDialog(window, [&](QDialog* dialog) { walk = walkKeys(dialog); });
    QVERIFY2(walk.fault().isEmpty(), qPrintable(walk.fault()));
    if (window == QLatin1String("frmCopyTo")) {
        // The calendar's month and year are Tab stops: the keyboard opens their choosers.
        QVERIFY2(walk.forward.contains(QStringLiteral("qt_calendar_monthbutton")), qPrintable(walk.forward.join(' ')));
        QVERIFY2(walk.forward.contains(QStringLiteral("qt_calendar_yearbutton")), qPrintable(walk.forward.join(' ')));
    }
}

void TestKeys::setMealLineWalksBackByEveryRoute_data()
{
    // How a person reaches the line dialog from the set meals window, all by keys: a button of the
    // window, and (for Add) the food chooser with a name typed and Enter.
    QTest::addColumn<bool>("newSet");  // New first, a name typed: the Add stores the set
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");  // the dialog's caption, before the diet's name
    QTest::newRow("add to a stored set") << false << "cmdAddEntry"
                                         << "Add to set meals: ";
    QTest::newRow("add to a new set") << true << "cmdAddEntry"
                                      << "Add to set meals: ";
    QTest::newRow("change a line") << false << "cmdUpdateEntry"
                                   << "Update set meals: ";
    QTest::newRow("delete a line") << false << "cmdDeleteEntry"
                                   << "Delete from set meals: ";
}

void TestKeys::setMealLineWalksBackByEveryRoute()
{
    QFETCH(bool, newSet);
    QFETCH(QString, button);
    QFETCH(QString, caption);
    SampleJournal::fill(2);
    QWidget* w = openNamed(QStringLiteral("frmSetMeals"));
    const auto pressButton = [w](const QString& name) {
        activate(w);
        find<QPushButton>(w, name)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Space);
    };
    if (newSet) {
        pressButton(QStringLiteral("cmdNew"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Packed lunch"));
    }
    const bool adding = button == QLatin1String("cmdAddEntry");
    if (adding)
        answerNext([](QDialog* chooser) {
            activate(chooser);
            type(chooser, QStringLiteral("txtFoodName"), QStringLiteral("butter"));
            press(Qt::Key_Return);
        });
    QString title;
    // The dialog is walked twice: as it opens, and once more after a first round (its second showing
    // keeps no trace of the first).
    QList<KeyWalk> walks;
    const auto walkDialog = [&](QDialog* dialog) {
        activate(dialog);
        title = dialog->windowTitle();
        walks << walkKeys(dialog);
        walks << walkKeys(dialog);
        dialog->reject();
    };
    answerNext(walkDialog);
    pressButton(button);
    QVERIFY2(title.startsWith(caption), qPrintable(title));
    QCOMPARE(walks.size(), 2);
    for (const KeyWalk& walk : walks) QVERIFY2(walk.fault().isEmpty(), qPrintable(walk.fault()));
    // A second opening by the same route walks the same.
    if (adding)
        answerNext([](QDialog* chooser) {
            activate(chooser);
            type(chooser, QStringLiteral("txtFoodName"), QStringLiteral("egg"));
            press(Qt::Key_Return);
        });
    answerNext(walkDialog);
    pressButton(button);
    QCOMPARE(walks.size(), 4);
    QCOMPARE(walks[2].forward, walks[0].forward);
    for (const KeyWalk& walk : walks) QVERIFY2(walk.fault().isEmpty(), qPrintable(walk.fault()));
}

void TestKeys::calendarYearByKeys()
{
    // Tab to the year, Space opens its box, a year typed and Return: the calendar shows that year,
    // the focus back on the year, nothing copied and the window still open.
    Clock::setFixed(QDateTime(QDate(2026, 12, 2), QTime(12, 0)));
    const int before = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM MEAL_JOURNAL_PARENT")).toInt();
    int shown = 0;
    QString focused;
    bool open = false;
    openDialog(QStringLiteral("frmCopyTo"), [&](QDialog* dialog) {
        auto* calendar = find<QCalendarWidget>(dialog, QStringLiteral("MonthView1"));
        for (int i = 0; i < 8 && focusedName() != QLatin1String("qt_calendar_yearbutton"); ++i) press(Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("qt_calendar_yearbutton"));
        press(Qt::Key_Space);
        QCOMPARE(focusedName(), QStringLiteral("qt_calendar_yearedit"));
        press(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2029"));
        press(Qt::Key_Return);
        shown = calendar->yearShown();
        focused = focusedName();
        open = dialog->isVisible();
    });
    QCOMPARE(shown, 2029);
    QCOMPARE(focused, QStringLiteral("qt_calendar_yearbutton"));
    QVERIFY(open);
    QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM MEAL_JOURNAL_PARENT")).toInt(), before);
}

void TestKeys::calendarDigitsChooseADay()
{
    // Digits typed on the calendar choose that day of the month shown at once, marked as a click
    // marks it: no bubble of a date being typed stands over the days.
    Clock::setFixed(QDateTime(QDate(2026, 12, 2), QTime(12, 0)));
    QDate chosen;
    QStringList bubbles;
    openDialog(QStringLiteral("frmCopyTo"), [&](QDialog* dialog) {
        auto* calendar = find<QCalendarWidget>(dialog, QStringLiteral("MonthView1"));
        QVERIFY(calendar->isAncestorOf(QApplication::focusWidget()));
        press(Qt::Key_1);
        press(Qt::Key_7);
        chosen = calendar->selectedDate();
        for (QLabel* label : calendar->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty()) bubbles << label->text();
        savePicture(dialog, QStringLiteral("calendar typed day"));
    });
    QCOMPARE(chosen, QDate(2026, 12, 17));
    QVERIFY2(bubbles.isEmpty(), qPrintable(bubbles.join(QLatin1Char(' '))));
}

void TestKeys::dateBoxCalendarReadsWhole_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::newRow("meal journal") << "frmMealJournal"
                                  << "DTPMealDate";
    QTest::newRow("exercise journal") << "frmExerciseJournal"
                                      << "DTPExerciseDate";
    QTest::newRow("body journal") << "frmBodyMeasurements"
                                  << "DTPTheDate";
    QTest::newRow("diary") << "frmDiaryHK"
                           << "DTPTheDate";
    QTest::newRow("date finder") << "frmFindDate"
                                 << "DTPChooseDate";
}

// A date box's calendar opened by F4, as a person opens it: every weekday heading reads whole, and
// the calendar lies inside the screen. Run at each scale a person may set (the test's registrations).
void TestKeys::dateBoxCalendarReadsWhole()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    SampleJournal::fill(2);
    QStringList faults;
    qreal scale = 0;
    const auto look = [&](QWidget* w) {
        find<QDateEdit>(w, box)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_F4);
        QWidget* popup = QApplication::activePopupWidget();
        auto* calendar = popup ? popup->findChild<QCalendarWidget*>() : nullptr;
        auto* days = calendar ? calendar->findChild<QTableView*>() : nullptr;
        if (!days) {
            faults << QStringLiteral("F4 opened no calendar");
            return;
        }
        scale = popup->devicePixelRatioF();
        savePicture(popup, QStringLiteral("calendar of %1 at %2").arg(window).arg(scale));
        // The headings are the first row of the days' grid, drawn as its cells are.
        for (int column = 0; column < days->model()->columnCount(); ++column) {
            const QString heading = days->model()->index(0, column).data().toString();
            const QStringList shown = Readability::shownCellText(days, 0, column);
            if (shown != QStringList{heading})
                faults << QStringLiteral("\"%1\" reads \"%2\" in a column of %3 px")
                              .arg(heading, shown.join(QLatin1Char('|')))
                              .arg(days->columnWidth(column));
        }
        const QRect screen = popup->screen()->availableGeometry();
        if (!screen.contains(popup->frameGeometry()))
            faults << QStringLiteral("the calendar at %1,%2 %3x%4 leaves the screen %5x%6")
                          .arg(popup->frameGeometry().x())
                          .arg(popup->frameGeometry().y())
                          .arg(popup->frameGeometry().width())
                          .arg(popup->frameGeometry().height())
                          .arg(screen.width())
                          .arg(screen.height());
        press(Qt::Key_Escape);
    };
    QWidget* w = openNamed(window == QLatin1String("frmFindDate") ? QStringLiteral("frmMealJournal") : window);
    if (window == QLatin1String("frmFindDate")) {
        bool looked = false;
        answerNext([&](QDialog* finder) {
            activate(finder);
            look(finder);
            looked = true;
            finder->reject();
        });
        press(Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(looked);
    } else {
        look(w);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // A run registered at a screen scale names it: a calendar drawn at another would pass for it.
    const QByteArray registered = qgetenv("HALVORA_TEST_SCALE");
    if (!registered.isEmpty()) QCOMPARE(scale, registered.toDouble());
}

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
