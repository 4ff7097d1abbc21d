// The exercise chooser's keystroke: the new query over all 599 shipped exercises and the grid's
// refresh, measured as the user meets it (text typed into the name box, the grid repainted), with
// and without a condition on the calories. Reports the median and the spread of each kind.
// Run with QT_QPA_PLATFORM=offscreen (or on a display).

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/GlobalVariables.h"
#include "exercises/frmFindExercise.h"
#include "platform/Database.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"

namespace {
struct Figures {
    double median, min, max;
    int rows;  // rows of the last search
};

double keystroke(frmFindExercise* chooser, const QString& text)
{
    QElapsedTimer t;
    t.start();
    chooser->txtExName->setText(text);
    chooser->dgrResults->viewport()->repaint();
    QCoreApplication::processEvents();
    return t.nsecsElapsed() / 1e6;
}

Figures measure(frmFindExercise* chooser, const QStringList& texts, int rounds)
{
    std::vector<double> runs;
    for (int r = 0; r < rounds; ++r)
        for (const QString& text : texts) runs.push_back(keystroke(chooser, text));
    std::sort(runs.begin(), runs.end());
    return {runs[runs.size() / 2], runs.front(), runs.back(), chooser->rsFindExercise->count()};
}

QStringList typing(const QString& word)
{
    QStringList out;
    for (int i = 1; i <= word.size(); ++i) out << word.left(i);
    return out;
}

void print(const char* what, const Figures& f)
{
    std::printf("%-52s median %6.2f ms  (min %6.2f, max %6.2f; last search %d rows)\n", what, f.median, f.min, f.max,
                f.rows);
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("ABREV.db"));
    if (!QFile::copy(QStringLiteral(HALVORA_BUILT_DB), db) || !Db::open(db)) return 1;
    G().gDietCode = 331;
    G().gDietName = QStringLiteral("Sample Diet");
    G().gMeasurementSys = QStringLiteral("M");
    G().gStartingWeight = 70;
    G().gCaller = QStringLiteral("Add");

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
    print("typing words, by description", measure(chooser, words, rounds));
    print("all 599 rows listed (empty box, \"%\", \"%a\")", measure(chooser, widest, rounds));
    chooser->OptFreq->setChecked(true);
    print("typing words, by frequency", measure(chooser, words, rounds));
    chooser->OptDesc->setChecked(true);
    chooser->optByCalories->setChecked(true);
    chooser->cmbOperator->setCurrentIndex(3);  // ">"
    chooser->txtNumber->setText(QStringLiteral("150"));
    print("typing words, calories > 150", measure(chooser, words, rounds));
    print("widest keystrokes, calories > 150", measure(chooser, widest, rounds));

    delete chooser;
    Db::release();
    return 0;
}
