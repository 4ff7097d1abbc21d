// The food chooser's keystroke: the search over all 7,234 shipped foods and the grid's refresh,
// measured as the user meets it (text typed into the name box, the grid repainted), with and
// without an advanced filter. Reports the median and the spread of each kind of keystroke.
// Run with QT_QPA_PLATFORM=offscreen (or on a display).

#include "app/GlobalVariables.h"
#include "foodsearch/frmFindFoods.h"
#include "platform/Database.h"
#include "platform/RecordCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
struct Figures {
    double median, min, max;
    int rows;  // rows of the last search
};

// Times one keystroke: the text change (which searches and refills the grid) and the repaint.
double keystroke(frmFindFoods* chooser, const QString& text)
{
    QElapsedTimer t;
    t.start();
    chooser->txtFoodName->setText(text);
    chooser->dgrResults->viewport()->repaint();
    QCoreApplication::processEvents();
    return t.nsecsElapsed() / 1e6;
}

Figures measure(frmFindFoods* chooser, const QStringList& texts, int rounds)
{
    std::vector<double> runs;
    for (int r = 0; r < rounds; ++r)
        for (const QString& text : texts)
            runs.push_back(keystroke(chooser, text));
    std::sort(runs.begin(), runs.end());
    return {runs[runs.size() / 2], runs.front(), runs.back(), chooser->rsFindFoods->count()};
}

// The prefixes a user passes through while typing a word, each one keystroke.
QStringList typing(const QString& word)
{
    QStringList out;
    for (int i = 1; i <= word.size(); ++i)
        out << word.left(i);
    return out;
}

void print(const char* what, const Figures& f)
{
    std::printf("%-58s median %6.2f ms  (min %6.2f, max %6.2f; last search %d rows)\n", what, f.median, f.min, f.max,
                f.rows);
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("ABREV.db"));
    if (!QFile::copy(QStringLiteral(HALVORA_BUILT_DB), db) || !Db::open(db))
        return 1;
    const QStringList nutrients = {"Protein", "Carbohydrt", "FA_Poly",    "FA_Sat",    "Cholestrl",
                                   "Sodium",  "Fiber_TD",   "Folate_Tot", "Riboflavin"};
    G().gDietName = QStringLiteral("Sample Diet");
    G().gGender = QStringLiteral("F");
    G().gBirthdate = QDate(1990, 4, 15);
    GetNutrientInfo(nutrients);
    GetNutrientNames(nutrients);
    G().gCaller = QStringLiteral("AddRecipes");

    // Opening reads the foods once; every keystroke after that asks the database which foods match.
    std::vector<double> openings;
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer t;
        t.start();
        auto* window = new frmFindFoods;
        window->show();
        QCoreApplication::processEvents();
        openings.push_back(t.nsecsElapsed() / 1e6);
        delete window;
    }
    std::sort(openings.begin(), openings.end());

    auto* chooser = new frmFindFoods;
    chooser->show();
    chooser->chkCalories->setChecked(true);
    chooser->chkNutrients->setChecked(true);
    QCoreApplication::processEvents();
    if (chooser->rsFindFoods->count() != 7234) {
        std::fprintf(stderr, "expected 7234 foods, found %d\n", chooser->rsFindFoods->count());
        return 1;
    }

    const QStringList words = typing(QStringLiteral("apple%raw")) + typing(QStringLiteral("%cheese")) +
                              typing(QStringLiteral("beef,ground,##%")) + typing(QStringLiteral("milk"));
    // Clearing the box and typing its first letter again: the whole table, then one letter's share.
    const QStringList widest = {QString(), QStringLiteral("%"), QString(), QStringLiteral("%a")};
    const int rounds = 15;

    std::printf("food chooser keystroke over %d foods (search + grid refresh), %d rounds each\n",
                chooser->rsFindFoods->count(), rounds);
    std::printf("%-58s median %6.2f ms  (min %6.2f, max %6.2f)\n", "opening the chooser (all foods listed)",
                openings[openings.size() / 2], openings.front(), openings.back());
    keystroke(chooser, QStringLiteral("warm"));  // warm-up
    print("typing words, by name", measure(chooser, words, rounds));
    print("all 7,234 rows listed (empty box, \"%\", \"%a\")", measure(chooser, widest, rounds));
    chooser->OptFreq->setChecked(true);
    print("typing words, by frequency", measure(chooser, words, rounds));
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
    print("typing words, advanced filter on", measure(chooser, words, rounds));
    print("widest keystrokes, advanced filter on", measure(chooser, widest, rounds));
    filters = {};
    filters[0] = QStringLiteral("(Energ_KCal >= 0 OR Energ_KCal Is Null)");
    frmFindFoods::SQLFilters = filters;
    print("widest keystrokes, filter keeping every food", measure(chooser, widest, rounds));

    delete chooser;
    Db::release();
    return 0;
}
