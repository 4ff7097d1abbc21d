// The exercise chooser's keystroke: the new query over all 599 shipped exercises and the grid's
// refresh, measured as the user meets it (text typed into the name box, the grid repainted), with
// and without a condition on the calories. Reports the median and the spread of each kind.
// bench_exercisesearch [database]   (default: the built one)

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "app/GlobalVariables.h"
#include "exercises/frmFindExercise.h"
#include "platform/Database.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"

namespace {
double keystroke(frmFindExercise* chooser, const QString& text)
{
    return Bench::timeOnce([&] {
        chooser->txtExName->setText(text);
        chooser->dgrResults->viewport()->repaint();
        QCoreApplication::processEvents();
    });
}

// Every text typed in turn, `rounds` times over; the figures with the rows of the last search.
void measure(const char* what, frmFindExercise* chooser, const QStringList& texts, int rounds)
{
    std::vector<double> runs;
    for (int r = 0; r < rounds; ++r)
        for (const QString& text : texts) runs.push_back(keystroke(chooser, text));
    Bench::print(
        QStringLiteral("%1 (last search %2 rows)").arg(QLatin1String(what)).arg(chooser->rsFindExercise->count()),
        Bench::summarise(runs));
}

QStringList typing(const QString& word)
{
    QStringList out;
    for (int i = 1; i <= word.size(); ++i) out << word.left(i);
    return out;
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!Bench::start(dir, argc, argv)) return 1;
    G().gDietCode = 331;
    G().gDietName = QStringLiteral("Sample Diet");
    G().gMeasurementSys = QStringLiteral("M");
    G().gStartingWeight = 70;

    auto* chooser = new frmFindExercise;
    chooser->show();
    QCoreApplication::processEvents();
    if (chooser->rsFindExercise->count() != 599) {
        std::fprintf(stderr, "expected 599 exercises, found %d\n", chooser->rsFindExercise->count());
        return 1;
    }
    const QStringList words = typing(QStringLiteral("running")) + typing(QStringLiteral("%dance")) +
                              typing(QStringLiteral("bicycling, #")) + typing(QStringLiteral("walk"));
    // Clearing the box: every exercise listed again.
    const QStringList widest = {QString(), QStringLiteral("%"), QString(), QStringLiteral("%a")};
    const int rounds = 20;

    std::printf("exercise chooser keystroke over %d exercises (query + grid refresh), %d rounds each\n",
                chooser->rsFindExercise->count(), rounds);
    keystroke(chooser, QStringLiteral("warm"));
    measure("typing words, by description", chooser, words, rounds);
    measure("all 599 rows listed (empty box, \"%\", \"%a\")", chooser, widest, rounds);
    chooser->OptFreq->setChecked(true);
    measure("typing words, by frequency", chooser, words, rounds);
    chooser->OptDesc->setChecked(true);
    chooser->optByCalories->setChecked(true);
    chooser->cmbOperator->setCurrentIndex(3);  // ">"
    chooser->txtNumber->setText(QStringLiteral("150"));
    measure("typing words, calories > 150", chooser, words, rounds);
    measure("widest keystrokes, calories > 150", chooser, widest, rounds);

    delete chooser;
    return Bench::finish();
}
