// The trend and breakdown graphs over five years of journal days (1826 days, entries on every day):
// one drawing of each graph, from the range check to the chart painted into an image. Each figure is
// the median of repeated runs.
// The days are a diet's of its own, added under the next free diet code, so they never meet the
// days the database holds. Where the sample diet's meal journal holds five years of days (the large
// database), the meal-journal graphs are also drawn over its last five years, as they are.
// bench_graphs [database]   (default: the built one)

#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QPushButton>
#include <QSqlQuery>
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
#include "platform/ModalSeam.h"
#include "platform/WindowRegistry.h"

namespace {
constexpr int kSampleDiet = 331;
const QDate kFirst(2019, 1, 1);
constexpr int kDays = 1826;

// A diet of the benchmark's own, under the next free code, tracking calcium first.
qint32 addDiet()
{
    QSqlQuery insert = Db::run(QStringLiteral(
        "INSERT INTO DIETS (Diet_Name, Measurement_Sys, Gender, Height, Birthdate, Starting_Weight, Goal_Weight, "
        "Starting_Date, Nutrient1) VALUES ('Benchmark diet', 'M', 'F', 165, '1990-04-15', 90, 70, '2019-01-01', "
        "'Calcium')"));
    return insert.lastInsertId().toInt();
}

void addJournals(qint32 diet)
{
    const char* meals[] = {"B", "L", "S", "K"};
    Db::Transaction transaction;
    for (int d = 0; d < kDays; ++d) {
        const QString day = Dates::toText(kFirst.addDays(d));
        for (const char* table : {"MEAL_JOURNAL_PARENT", "EXERCISE_JOURNAL_PARENT"})
            Db::run(QStringLiteral("INSERT INTO %1 (Diet_Code, TheDate) VALUES (?, ?)").arg(QLatin1String(table)),
                    {diet, day});
        for (int i = 0; i < 8; ++i)
            Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_CHILD (Diet_Code, TheDate, Food_Code, Meal_Type, "
                                   "Unit_Amount, Calories_F, Nutrient1) VALUES (?, ?, 1001, ?, 100, ?, ?)"),
                    {diet, day, QString::fromLatin1(meals[i % 4]), 150 + (d + i) % 200, 1.5 + i});
        for (int i = 0; i < 3; ++i)
            Db::run(QStringLiteral("INSERT INTO EXERCISE_JOURNAL_CHILD (Diet_Code, TheDate, Exercise_Code, "
                                   "Unit_Amount, Calories_F) VALUES (?, ?, ?, ?, ?)"),
                    {diet, day, 1 + (d * 7 + i * 13) % 40, 10 + (d + i) % 50, 50 + (d * 3 + i) % 400});
        Db::run(QStringLiteral("INSERT INTO BODY_MEASUREMENTS (Diet_Code, TheDate, Weight, Waist, BMI) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {diet, day, 90 - d / 100.0, 100 - d / 200.0, 28 - d / 500.0});
        Db::run(QStringLiteral("INSERT INTO DIARY (Diet_Code, TheDate, Subjective_Eval) VALUES (?, ?, ?)"),
                {diet, day, 1 + d % 10});
    }
    transaction.commit();
}

void makeCurrent(qint32 diet, const QString& name)
{
    GlobalVariables& g = G();
    g.gDietCode = diet;
    g.gDietName = name;
    g.gGender = QStringLiteral("F");
    g.gBirthdate = QDate(1990, 4, 15);
    g.gDietCalories = 1800;
    g.gMeasurementSys = QStringLiteral("M");
    g.gGoalWeight = 70;
    g.gNutrient = {QString(), "Calcium"};
    g.gNutUserName = {QString(), "Calcium"};
    g.gNutUnits = {QString(), "mg"};
}

// Draws by pressing the window's button and paints the chart into an image.
void draw(QPushButton* button, QChartView* chart)
{
    button->click();
    (void)chart->grab();
}

// Shows the window over `from` .. `to` (its whole lists when `from` is not a date) and measures
// drawings with the named button.
template <class T>
void bench(const char* what, const char* button, int runs, const QDate& from = QDate(), const QDate& to = QDate())
{
    // A window drawing its whole lists at opening says when they span more than five years.
    if (from.isValid())
        for (int i = 0; i < 3; ++i) Modal::pushHandler(Bench::clickOk);
    T* w = WindowRegistry::show<T>();
    QCoreApplication::processEvents();
    if (from.isValid()) {
        Modal::clearHandlers();
        for (const auto& [name, day] : {std::pair{"cmbFrom", from}, std::pair{"cmbTo", to}}) {
            auto* list = w->template findChild<QComboBox*>(QLatin1String(name));
            list->setCurrentIndex(list->findData(day));
        }
    }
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
    const qint32 diet = addDiet();
    addJournals(diet);
    makeCurrent(diet, QStringLiteral("Benchmark diet"));

    const int runs = 11;
    std::printf("five years: %d days of a diet of its own (%d)\n", kDays, diet);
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
    WindowRegistry::closeAll();

    // The sample diet's own meal journal, where it holds five years of days.
    const QDate last = Dates::fromValue(
        Db::scalar(QStringLiteral("SELECT MAX(TheDate) FROM MEAL_JOURNAL_PARENT WHERE Diet_Code = ?"), {kSampleDiet}));
    if (last.isValid()) {
        const QDate first = last.addDays(-(kDays - 1));
        const QVariantList range{kSampleDiet, Dates::toText(first), Dates::toText(last)};
        const int days = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM MEAL_JOURNAL_PARENT WHERE Diet_Code = ? "
                                                   "AND TheDate BETWEEN ? AND ?"),
                                    range)
                             .toInt();
        if (days == kDays) {
            makeCurrent(kSampleDiet, QStringLiteral("Sample Diet"));
            std::printf("the sample diet's last five years: %d days, %d entries\n", days,
                        Db::scalar(QStringLiteral("SELECT COUNT(*) FROM MEAL_JOURNAL_CHILD WHERE Diet_Code = ? "
                                                  "AND TheDate BETWEEN ? AND ?"),
                                   range)
                            .toInt());
            bench<frmFoodsGraph1>("sample diet: nutrients (calories), one drawing", "cmdGraph", runs, first, last);
            bench<frmFoodsGraph2>("sample diet: meal types, day pies", "cmdDailyGraph", runs, first, last);
            bench<frmFoodsGraph2>("sample diet: meal types, range pie", "cmdTotalAverage", runs, first, last);
        }
    }

    return Bench::finish();
}
