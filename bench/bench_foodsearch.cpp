// The food chooser: opening it over the menu (all foods listed) and the memory that costs, and its keystrokes as
// the user meets them (text typed into the name box, the grid repainted): typing words, listing all
// foods, a first letter, a name prefix within a group, with and without an advanced filter.
// bench_foodsearch [database]   (default: the built one)

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchSupport.h"
#include "app/GlobalVariables.h"
#include "foodsearch/FoodQuery.h"
#include "foodsearch/frmFindFoods.h"
#include "platform/Database.h"
#include "platform/RecordCursor.h"
#include "platform/WindowRegistry.h"
#include "shell/frmMenu.h"

namespace {
// One keystroke: the text change (which searches and refills the grid) and the repaint.
void type(frmFindFoods* chooser, const QString& text)
{
    chooser->txtFoodName->setText(text);
    chooser->dgrResults->viewport()->repaint();
}

// Each text typed in turn, each one keystroke; `before` (untimed) precedes every one when given.
Bench::Figures keystrokes(frmFindFoods* chooser, const QStringList& texts, int rounds, const QString& before = {})
{
    std::vector<double> runs;
    for (int r = 0; r < rounds; ++r)
        for (const QString& text : texts) {
            if (!before.isNull()) type(chooser, before);
            runs.push_back(Bench::measure(1, {}, [&] { type(chooser, text); }).median);
        }
    return Bench::summarise(runs);
}

// The prefixes a user passes through while typing a word, each one keystroke.
QStringList typing(const QString& word)
{
    QStringList out;
    for (int i = 1; i <= word.size(); ++i) out << word.left(i);
    return out;
}

void print(const char* what, const Bench::Figures& f, frmFindFoods* chooser)
{
    Bench::print(QStringLiteral("%1 (%2 rows last)").arg(QString::fromUtf8(what)).arg(chooser->rsFindFoods->count()),
                 f);
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!Bench::start(dir, argc, argv)) return 1;
    if (!Bench::makeSampleDietCurrent()) return 1;

    const int foods = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM ABBREV")).toInt();
    // The chooser opens over the menu: its memory is counted from the menu's, once shown.
    WindowRegistry::instance<frmMenu>()->show();
    QCoreApplication::processEvents();
    const double before = Bench::residentMB();
    auto* chooser = new frmFindFoods;
    const double firstOpen = Bench::timeOnce([&] {
        chooser->show();
        QCoreApplication::processEvents();
    });
    const double opened = Bench::residentMB();
    delete chooser;

    const Bench::Figures openings = Bench::measure(15, {}, [] {
        auto* window = new frmFindFoods;
        window->show();
        QCoreApplication::processEvents();
        delete window;
    });

    chooser = new frmFindFoods;
    chooser->show();
    chooser->chkCalories->setChecked(true);
    chooser->chkNutrients->setChecked(true);
    QCoreApplication::processEvents();

    std::printf("food chooser over %d foods (%d listed)\n", foods, chooser->rsFindFoods->count());
    Bench::printValue(QStringLiteral("opening the chooser, first"), firstOpen, "ms");
    Bench::print(QStringLiteral("opening the chooser (all foods listed)"), openings);
    Bench::printValue(QStringLiteral("memory added by the first opening, over the menu's"), opened - before, "MB");

    // The search alone (the matching foods' numbers, in order), without the window.
    FoodQuery::FoodCatalog catalog;
    catalog.load(G().gNutrient);
    FoodQuery::Settings all;
    all.nutrients = G().gNutrient;
    Bench::print(QStringLiteral("the search alone, all foods"), Bench::measure(15, {}, [&] { catalog.search(all); }));
    FoodQuery::Settings letter = all;
    letter.namePattern = QStringLiteral("C");
    Bench::print(QStringLiteral("the search alone, first letter \"C\""),
                 Bench::measure(15, {}, [&] { catalog.search(letter); }));

    const QStringList words = typing(QStringLiteral("apple%raw")) + typing(QStringLiteral("%cheese")) +
                              typing(QStringLiteral("beef,ground,##%")) + typing(QStringLiteral("milk"));
    const QStringList widest = {QString(), QStringLiteral("%"), QString(), QStringLiteral("%a")};
    const int rounds = 15;
    type(chooser, QStringLiteral("warm"));
    print("typing words, by name", keystrokes(chooser, words, rounds), chooser);
    print("list all foods (empty box, \"%\", \"%a\")", keystrokes(chooser, widest, rounds), chooser);
    print("first letter \"C\" (after an empty box)", keystrokes(chooser, {QStringLiteral("C")}, 41, QString("")),
          chooser);
    chooser->cmbFoodGroups->setCurrentIndex(chooser->cmbFoodGroups->findText(QStringLiteral("Beef Products")));
    print("name prefix \"BEEF,G\" with a group chosen",
          keystrokes(chooser, {QStringLiteral("BEEF,G")}, 41, QStringLiteral("BEEF")), chooser);
    chooser->cmbFoodGroups->setCurrentIndex(0);
    chooser->OptFreq->setChecked(true);
    print("typing words, by frequency", keystrokes(chooser, words, rounds), chooser);
    print("list all foods, by frequency", keystrokes(chooser, widest, rounds), chooser);
    chooser->OptDesc->setChecked(true);

    // A filter as the advanced window writes it: calories, two comparisons and an OR group.
    AdvancedFilter::FilterStrings filters{};
    filters[0] = QStringLiteral("(Energ_Kcal < 400)");
    filters[1] = QStringLiteral(" AND (Protein >= 5)");
    filters[3] = QStringLiteral(" OR (FA_Poly > 2.5)");
    filters[5] = QStringLiteral(" AND (Cholestrl Is Null)");
    filters[6] = QStringLiteral(" AND (Sodium <= 400)");
    frmFindFoods::SQLFilters = filters;
    chooser->chkAdvanced->setChecked(true);
    print("typing words, advanced filter on", keystrokes(chooser, words, rounds), chooser);
    print("widest keystrokes, advanced filter on", keystrokes(chooser, widest, rounds), chooser);
    filters = {};
    filters[0] = QStringLiteral("(Energ_KCal >= 0 OR Energ_KCal Is Null)");
    frmFindFoods::SQLFilters = filters;
    print("widest keystrokes, filter keeping every food", keystrokes(chooser, widest, rounds), chooser);

    delete chooser;
    const int troubles = Bench::troubles();
    Db::release();
    return troubles == 0 ? 0 : 1;
}
