// The diet analysis windows over five years of journal days (1,826) of the sample diet: opening the
// analysis window; per view (pyramid, nutrient bars, ratio pies) each button click with that view
// shown, the switch to that view after a click made with another view shown (its rows fetched
// then), and a step of the navigator; and the recommended-amounts table, opened and calculated.
// Each day's totals are read once and kept until a write changes the day: the "new range" figures
// move the first day by one day each run (a range not shown before, over days already read); the
// "after a food's values changed" lines time once the click that reads every day of the range again.
// A database whose sample diet has fewer days gets five years of days of 10 entries (foods with
// portions taken across the foods); one with more (the large one) keeps its last 1,826 days.
// bench_analysis [database]   (default: the built one)

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>

#include "BenchSupport.h"
#include "analysis/frmFoodsGraphsA.h"
#include "analysis/frmRDA2.h"
#include "app/GlobalVariables.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/NavigatorBar.h"
#include "platform/RecordCursor.h"
#include "platform/WindowRegistry.h"

namespace {
constexpr int kDiet = 331;
constexpr int kDays = 1826;
constexpr int kEntriesPerDay = 10;
const QDate kFirstDay(2019, 1, 1);

void addFiveYears()
{
    QSqlQuery foods = Db::run(QStringLiteral("SELECT NDB_No, MIN(Seq) FROM WEIGHT GROUP BY NDB_No ORDER BY NDB_No"));
    QList<QPair<int, int>> picks;
    while (Db::next(foods)) picks << qMakePair(foods.value(0).toInt(), foods.value(1).toInt());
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

// The diet's last five years of days, the earlier ones removed.
void keepLastFiveYears()
{
    const QString last =
        Db::scalar(QStringLiteral("SELECT MAX(TheDate) FROM MEAL_JOURNAL_PARENT WHERE Diet_Code = ?"), {kDiet})
            .toString();
    const QString first = Dates::toText(Dates::fromValue(last).addDays(-(kDays - 1)));
    Db::Transaction transaction;
    Db::run(QStringLiteral("DELETE FROM MEAL_JOURNAL_CHILD WHERE Diet_Code = ? AND TheDate < ?"), {kDiet, first});
    Db::run(QStringLiteral("DELETE FROM MEAL_JOURNAL_PARENT WHERE Diet_Code = ? AND TheDate < ?"), {kDiet, first});
    transaction.commit();
}

struct View {
    const char* name;
    QRadioButton* frmFoodsGraphsA::*option;
    RecordCursor* frmFoodsGraphsA::*cursor;
};
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!Bench::start(dir, argc, argv)) return 1;
    if (!Bench::makeSampleDietCurrent()) return 1;
    Clock::setFixed(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
    G().gDietCalories = 2000;
    G().gCFPMethod = 0;

    const int days =
        Db::scalar(QStringLiteral("SELECT COUNT(*) FROM MEAL_JOURNAL_PARENT WHERE Diet_Code = ?"), {kDiet}).toInt();
    if (days < kDays)
        addFiveYears();
    else
        keepLastFiveYears();
    std::printf(
        "journal: %d days, %d entries\n",
        Db::scalar(QStringLiteral("SELECT COUNT(*) FROM MEAL_JOURNAL_PARENT WHERE Diet_Code = ?"), {kDiet}).toInt(),
        Db::scalar(QStringLiteral("SELECT COUNT(*) FROM MEAL_JOURNAL_CHILD WHERE Diet_Code = ?"), {kDiet}).toInt());

    const int runs = 15;
    Bench::print(QStringLiteral("open the analysis window (first daily run, pyramid)"),
                 Bench::measure(
                     runs, [] { WindowRegistry::closeAll(); }, [] { WindowRegistry::show<frmFoodsGraphsA>(); }));
    auto* w = WindowRegistry::show<frmFoodsGraphsA>();
    QCoreApplication::processEvents();

    const View views[] = {
        {"pyramid", &frmFoodsGraphsA::optPyramid, &frmFoodsGraphsA::rsPyramidData},
        {"RDA bars", &frmFoodsGraphsA::optRDA, &frmFoodsGraphsA::rsRDAData},
        {"carb/fat/protein pies", &frmFoodsGraphsA::optCarbFatProt, &frmFoodsGraphsA::rsCarbFatProtData},
    };
    for (size_t v = 0; v < std::size(views); ++v) {
        const View& view = views[v];
        const View& other = views[(v + 1) % std::size(views)];
        RecordCursor* cursor = w->*view.cursor;
        for (const bool daily : {true, false}) {
            const char* mode = daily ? "Daily average" : "Total average";
            QPushButton* button = daily ? w->cmdDailyGraph : w->cmdTotalAverage;
            (w->*view.option)->click();
            Bench::print(QStringLiteral("%1 shown: %2 click").arg(QLatin1String(view.name), QLatin1String(mode)),
                         Bench::measure(runs, {}, [&] { button->click(); }));
            if (cursor->count() != (daily ? kDays : 1))
                std::fprintf(stderr, "unexpected: %d rows after the %s click\n", cursor->count(), mode);
            if (!daily) {
                // The averages of a range not shown before: its entries summed afresh.
                int shift = 0;
                Bench::print(QStringLiteral("%1 shown: Total average click, a new range").arg(QLatin1String(view.name)),
                             Bench::measure(
                                 runs, [&] { w->cmbFrom->setCurrentIndex(++shift % 2); }, [&] { button->click(); }));
                w->cmbFrom->setCurrentIndex(0);
                button->click();
            }
            Bench::print(
                QStringLiteral("switch to %1 after a %2 click").arg(QLatin1String(view.name), QLatin1String(mode)),
                Bench::measure(
                    runs,
                    [&] {
                        (w->*other.option)->click();
                        button->click();
                    },
                    [&] { (w->*view.option)->click(); }));
            if (cursor->count() != (daily ? kDays : 1))
                std::fprintf(stderr, "unexpected: %d rows after the switch\n", cursor->count());
        }
        // A step of the navigator over the daily rows, each day drawn.
        (w->*view.option)->click();
        w->cmdDailyGraph->click();
        bool forward = true;
        Bench::print(QStringLiteral("%1: a navigator step (daily)").arg(QLatin1String(view.name)),
                     Bench::measure(runs, {}, [&] {
                         (forward ? w->Adodc1->Next : w->Adodc1->Previous)->click();
                         forward = !forward;
                     }));
    }
    // The price of a change that reaches every day (a food's values): the next range reads its five
    // years of day totals again. One run each, not a median.
    w->cmbFrom->setCurrentIndex(0);
    for (const View& view : views) {
        (w->*view.option)->click();
        w->cmdDailyGraph->click();
        Db::run(QStringLiteral("UPDATE ABBREV SET Zinc = Zinc WHERE NDB_No = (SELECT MIN(NDB_No) FROM ABBREV)"));
        Bench::printValue(QStringLiteral("%1: Total average click after a food's values changed (one run)")
                              .arg(QLatin1String(view.name)),
                          Bench::timeOnce([&] {
                              w->cmdTotalAverage->click();
                              QCoreApplication::processEvents();
                          }),
                          "ms");
    }
    WindowRegistry::closeAll();

    Bench::print(QStringLiteral("open the recommended-amounts table (5 years)"),
                 Bench::measure(
                     runs, [] { WindowRegistry::closeAll(); }, [] { WindowRegistry::show<frmRDA2>(); }));
    auto* table = WindowRegistry::show<frmRDA2>();
    QCoreApplication::processEvents();
    Bench::print(QStringLiteral("recommended-amounts table: calculate (5 years)"),
                 Bench::measure(runs, {}, [&] { table->cmdCalculate->click(); }));
    int shift = 0;
    Bench::print(
        QStringLiteral("recommended-amounts table: calculate a new range"),
        Bench::measure(
            runs, [&] { table->cmbFrom->setCurrentIndex(++shift % 2); }, [&] { table->cmdCalculate->click(); }));
    WindowRegistry::closeAll();
    return Bench::troubles() == 0 ? 0 : 1;
}
