// The diet analysis windows with five years of journal days of one diet (1,826 days of 10 entries,
// foods with portions taken across the shipped table): per view of the analysis window (pyramid,
// nutrient bars, ratio pies), in the daily mode and over the whole range, the fetch of its rows and
// the drawing of a row; the whole button run with that view shown; and the recommended-amounts table
// (opening it, and one calculation over the five years). Each figure is the median of repeated runs.
// Run with QT_QPA_PLATFORM=offscreen (or on a display).

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "analysis/AnalysisQueries.h"
#include "analysis/frmFoodsGraphsA.h"
#include "analysis/frmRDA2.h"
#include "app/GlobalVariables.h"
#include "exercisejournal/DateRange.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/RecordCursor.h"
#include "platform/WindowRegistry.h"
#include "shell/ShellHooks.h"

namespace {
constexpr int kDiet = 331;
constexpr int kDays = 1826;
constexpr int kEntriesPerDay = 10;
const QDate kFirstDay(2019, 1, 1);

struct Figure {
    double median, min, max, cpu;
};

// The process's processor time in ms: on a busy machine the wall-clock figures wait for a core.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

Figure measure(int runs, const std::function<void()>& setup, const std::function<void()>& action)
{
    std::vector<double> times, cpu;
    for (int i = 0; i < runs; ++i) {
        if (setup) setup();
        QElapsedTimer t;
        const double cpuStart = cpuMs();
        t.start();
        action();
        QCoreApplication::processEvents();
        times.push_back(t.nsecsElapsed() / 1e6);
        cpu.push_back(cpuMs() - cpuStart);
    }
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    return {times[times.size() / 2], times.front(), times.back(), cpu[cpu.size() / 2]};
}

void print(const QString& what, const Figure& f)
{
    std::printf("%-58s median %7.2f ms (min %.2f, max %.2f; processor %.2f ms)\n", qPrintable(what), f.median, f.min,
                f.max, f.cpu);
}

void addJournal()
{
    QSqlQuery foods = Db::run(QStringLiteral("SELECT NDB_No, MIN(Seq) FROM WEIGHT GROUP BY NDB_No ORDER BY NDB_No"));
    QList<QPair<int, int>> picks;
    while (foods.next()) picks << qMakePair(foods.value(0).toInt(), foods.value(1).toInt());
    const char* meals[] = {"B", "L", "S", "K"};
    Db::Transaction transaction;
    Db::run(QStringLiteral("DELETE FROM MEAL_JOURNAL_CHILD WHERE Diet_Code = ?"), {kDiet});
    Db::run(QStringLiteral("DELETE FROM MEAL_JOURNAL_PARENT WHERE Diet_Code = ?"), {kDiet});
    for (int day = 0; day < kDays; ++day) {
        const QString date = Dates::toText(kFirstDay.addDays(day));
        Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_PARENT (Diet_Code, TheDate) VALUES (?, ?)"), {kDiet, date});
        for (int i = 0; i < kEntriesPerDay; ++i) {
            const auto& pick = picks[(day * 97 + i * 211) % picks.size()];
            Db::run(
                QStringLiteral("INSERT INTO MEAL_JOURNAL_CHILD (Diet_Code, TheDate, Food_Code, Meal_Type, "
                               "Unit_Seq_No, Unit_Amount) VALUES (?, ?, ?, ?, ?, ?)"),
                {kDiet, date, pick.first, QString::fromLatin1(meals[i % 4]), i % 3 == 0 ? 0 : pick.second, 1 + i % 3});
        }
    }
    transaction.commit();
}

struct View {
    const char* name;
    QRadioButton* frmFoodsGraphsA::*option;
    RecordCursor* frmFoodsGraphsA::*cursor;
    Analysis::Statement (*daily)(qint32);
    Analysis::Statement (*total)(qint32);
};
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ABREV.db"));
    QFile::copy(QStringLiteral(HALVORA_BUILT_DB), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    if (!Db::open(path)) return 1;
    ShellHooks::install();
    // Nothing modal is expected; should anything ask, it is refused instead of waiting for a person.
    Modal::setTestMode(true);
    int reports = 0;
    ErrorReport::setSink([&reports](const QString& text) {
        ++reports;
        std::fprintf(stderr, "%s\n", qPrintable(text));
    });

    Clock::setFixed(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
    G().gDietCode = kDiet;
    G().gDietName = QStringLiteral("Sample Diet");
    G().gGender = QStringLiteral("F");
    G().gBirthdate = QDate(1990, 4, 15);
    G().gDietCalories = 2000;
    G().gCFPMethod = 0;
    addJournal();
    const QDate lastDay = kFirstDay.addDays(kDays - 1);

    const int runs = 15;
    print(QStringLiteral("open the analysis window (first daily run)"),
          measure(
              runs, [] { WindowRegistry::closeAll(); }, [] { WindowRegistry::show<frmFoodsGraphsA>(); }));
    auto* w = WindowRegistry::show<frmFoodsGraphsA>();
    QCoreApplication::processEvents();
    if (w->rsPyramidData->count() != kDays)
        std::fprintf(stderr, "unexpected: %d days in the first run\n", w->rsPyramidData->count());

    const View views[] = {
        {"pyramid", &frmFoodsGraphsA::optPyramid, &frmFoodsGraphsA::rsPyramidData, &Analysis::GetDailyPyramidData,
         &Analysis::GetTotalPyramidData},
        {"RDA bars", &frmFoodsGraphsA::optRDA, &frmFoodsGraphsA::rsRDAData, &Analysis::GetDailyRDAData,
         &Analysis::GetTotalRDAData},
        {"carb/fat/protein pies", &frmFoodsGraphsA::optCarbFatProt, &frmFoodsGraphsA::rsCarbFatProtData,
         &Analysis::GetDailyCarbFatProtData, &Analysis::GetTotalCarbFatProtData},
    };
    for (const View& view : views) {
        (w->*view.option)->click();
        QCoreApplication::processEvents();
        for (const bool daily : {true, false}) {
            const QString mode = daily ? QStringLiteral("daily") : QStringLiteral("total");
            const Analysis::Statement st = (daily ? view.daily : view.total)(kDiet);
            RecordCursor rows;
            // The view's own fetch: the range's days in, its rows out, the days emptied again.
            print(QStringLiteral("%1, %2: fetch").arg(QLatin1String(view.name), mode), measure(runs, {}, [&] {
                      DateRange::fillRange(kFirstDay, lastDay);
                      rows.load(st.sql, st.values);
                      DateRange::DeleteFromDateRange();
                  }));
            if (rows.count() != (daily ? kDays : 1))
                std::fprintf(stderr, "unexpected: %d rows in the %s fetch\n", rows.count(), qPrintable(mode));
            // The whole button run: the three fetches, then this view drawn.
            QPushButton* button = daily ? w->cmdDailyGraph : w->cmdTotalAverage;
            print(QStringLiteral("%1, %2: button run (3 fetches + draw)").arg(QLatin1String(view.name), mode),
                  measure(runs, {}, [&] { button->click(); }));
            // Drawing one row, as the navigator does (daily) or a redraw of the one row (total).
            RecordCursor* cursor = w->*view.cursor;
            bool forward = true;
            print(QStringLiteral("%1, %2: draw a row").arg(QLatin1String(view.name), mode), measure(runs, {}, [&] {
                      if (daily) {
                          (forward ? w->Adodc1->Next : w->Adodc1->Previous)->click();
                          forward = !forward;
                      } else {
                          cursor->moveRelative(0);
                      }
                  }));
        }
    }
    WindowRegistry::closeAll();

    print(QStringLiteral("open the recommended-amounts table (5 years)"),
          measure(
              runs, [] { WindowRegistry::closeAll(); }, [] { WindowRegistry::show<frmRDA2>(); }));
    auto* table = WindowRegistry::show<frmRDA2>();
    QCoreApplication::processEvents();
    print(QStringLiteral("recommended-amounts table: calculate (5 years)"),
          measure(runs, {}, [&] { table->cmdCalculate->click(); }));
    WindowRegistry::closeAll();

    const QStringList failures = Modal::takeFailures();
    for (const QString& f : failures) std::fprintf(stderr, "%s\n", qPrintable(f));
    return reports == 0 && failures.isEmpty() ? 0 : 1;
}
