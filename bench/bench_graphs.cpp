// The trend and breakdown graphs over five years of journal days (1826 days, entries on every day):
// one drawing of each graph, from the range check to the chart painted into an image. Each figure is
// the median of repeated runs.
// bench_graphs [database]   (default: the built one)

#include <QApplication>
#include <QChartView>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchSupport.h"
#include "app/GlobalVariables.h"
#include "graphs/frmDiaryGraph.h"
#include "graphs/frmExerciseGraph.h"
#include "graphs/frmExerciseGraph2.h"
#include "graphs/frmFoodsGraph1.h"
#include "graphs/frmFoodsGraph2.h"
#include "graphs/frmWeightLossGraph.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/WindowRegistry.h"

namespace {
constexpr int kDiet = 331;
const QDate kFirst(2019, 1, 1);
constexpr int kDays = 1826;

void addJournals()
{
    const char* meals[] = {"B", "L", "S", "K"};
    Db::Transaction transaction;
    for (int d = 0; d < kDays; ++d) {
        const QString day = Dates::toText(kFirst.addDays(d));
        for (const char* table : {"MEAL_JOURNAL_PARENT", "EXERCISE_JOURNAL_PARENT"})
            Db::run(QStringLiteral("INSERT INTO %1 (Diet_Code, TheDate) VALUES (?, ?)").arg(QLatin1String(table)),
                    {kDiet, day});
        for (int i = 0; i < 8; ++i)
            Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_CHILD (Diet_Code, TheDate, Food_Code, Meal_Type, "
                                   "Unit_Amount, Calories_F, Nutrient1) VALUES (?, ?, 1001, ?, 100, ?, ?)"),
                    {kDiet, day, QString::fromLatin1(meals[i % 4]), 150 + (d + i) % 200, 1.5 + i});
        for (int i = 0; i < 3; ++i)
            Db::run(QStringLiteral("INSERT INTO EXERCISE_JOURNAL_CHILD (Diet_Code, TheDate, Exercise_Code, "
                                   "Unit_Amount, Calories_F) VALUES (?, ?, ?, ?, ?)"),
                    {kDiet, day, 1 + (d * 7 + i * 13) % 40, 10 + (d + i) % 50, 50 + (d * 3 + i) % 400});
        Db::run(QStringLiteral("INSERT INTO BODY_MEASUREMENTS (Diet_Code, TheDate, Weight, Waist, BMI) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {kDiet, day, 90 - d / 100.0, 100 - d / 200.0, 28 - d / 500.0});
        Db::run(QStringLiteral("INSERT INTO DIARY (Diet_Code, TheDate, Subjective_Eval) VALUES (?, ?, ?)"),
                {kDiet, day, 1 + d % 10});
    }
    transaction.commit();
}

// Draws by pressing the window's button and paints the chart into an image.
void draw(QPushButton* button, QChartView* chart)
{
    button->click();
    (void)chart->grab();
}

template <class T>
void bench(const char* what, const char* button, int runs)
{
    T* w = WindowRegistry::show<T>();
    QCoreApplication::processEvents();
    auto* b = w->template findChild<QPushButton*>(QLatin1String(button));
    auto* chart = w->template findChild<QChartView*>(QStringLiteral("MSChart1"));
    Bench::print(QLatin1String(what), Bench::measure(runs, {}, [&] { draw(b, chart); }));
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!Bench::start(dir, argc, argv)) return 1;
    GlobalVariables& g = G();
    g.gDietCode = kDiet;
    g.gDietName = QStringLiteral("Sample Diet");
    g.gGender = QStringLiteral("F");
    g.gBirthdate = QDate(1990, 4, 15);
    g.gDietCalories = 1800;
    g.gMeasurementSys = QStringLiteral("M");
    g.gGoalWeight = 70;
    g.gNutrient = {QString(), "Calcium"};
    g.gNutUserName = {QString(), "Calcium"};
    g.gNutUnits = {QString(), "mg"};
    addJournals();

    const int runs = 11;
    std::printf("five years: %d days\n", kDays);
    bench<frmFoodsGraph1>("nutrients (calories), one drawing", "cmdGraph", runs);
    bench<frmExerciseGraph>("exercise (calories), one drawing", "cmdGraph", runs);
    bench<frmWeightLossGraph>("weight and body (weight), one drawing", "cmdGraph", runs);
    bench<frmDiaryGraph>("diary (feeling and food calories), one drawing", "cmdGraph", runs);
    bench<frmFoodsGraph2>("meal types, day pies (1826 days)", "cmdDailyGraph", runs);
    bench<frmFoodsGraph2>("meal types, range pie", "cmdTotalAverage", runs);
    bench<frmExerciseGraph2>("top ten, day bars (1826 days)", "cmdGraph", runs);
    bench<frmExerciseGraph2>("top ten, range averages", "cmdTotalAverage", runs);
    frmExerciseGraph2* top = WindowRegistry::show<frmExerciseGraph2>();
    top->optGlobal_Click();
    bench<frmExerciseGraph2>("top ten, global pie", "cmdTotalAverage", runs);

    return Bench::finish();
}
