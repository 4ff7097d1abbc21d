// The windows that list the food and exercise groups, opened as the menu opens them: Food groups,
// the food dictionary, Exercise groups, Edit Exercises, Recipes and the two choosers. Each is opened
// afresh again and again (the median of nine runs, three for the long names), first over the groups
// as shipped (no pictures), then with a 16 MB picture in every food and exercise group, then with
// every group's name 1,000,000 characters long (as another tool may write them). A picture is drawn by
// the decoder while the window goes on: the opening does not wait for it. Last, Choose Diet and the
// finder of diets, which list the diets by name, with the current diet's name as long.
// bench_groups [database]   (default: the built one)

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThreadPool>
#include <cstdio>
#include <functional>

#include "BenchSupport.h"
#include "diets/frmChooseDiet.h"
#include "editing/frmFindRecipe.h"
#include "exercises/frmExerciseDictionary.h"
#include "exercises/frmExerciseGroup.h"
#include "exercises/frmFindExercise.h"
#include "foods/frmFoodDictionary.h"
#include "foods/frmFoodGroups.h"
#include "foodsearch/frmFindFoods.h"
#include "pictures/PictureDecoder.h"
#include "pictures/StoredBytes.h"
#include "platform/Database.h"
#include "platform/WindowRegistry.h"
#include "recipes/frmRecipes.h"

namespace {
constexpr int kPictureBytes = 16 * 1024 * 1024;
constexpr int kNameLength = 1000000;

struct Opening {
    const char* name;
    std::function<Bench::Figures(int runs)> measure;
};

// A chooser made, shown and deleted each run, as its Find does around its modal run.
template <class Chooser>
Bench::Figures measureChooser(int runs)
{
    return Bench::measure(runs, {}, [] {
        auto* chooser = new Chooser;
        chooser->show();
        QCoreApplication::processEvents();
        delete chooser;
    });
}

// What the last opening left running ends before the next is timed: its picture's read, the decoder
// drawing it and the workers that read and fingerprint bytes (a person opens a window once, not nine
// times in a row over the last one's work).
void quiet()
{
    while (StoredBytes::underway() > 0 || PictureDecoder::underway() > 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

// The window opened afresh each run, the one before closed and its work ended first (untimed).
template <class Window>
Bench::Figures measureOpening(int runs)
{
    return Bench::measure(
        runs,
        [] {
            WindowRegistry::closeAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            quiet();
        },
        [] { WindowRegistry::show<Window>(); });
}

const QList<Opening>& openings()
{
    static const QList<Opening> list = {
        {"Food groups", [](int runs) { return measureOpening<frmFoodGroups>(runs); }},
        {"the food dictionary", [](int runs) { return measureOpening<frmFoodDictionary>(runs); }},
        {"Exercise groups", [](int runs) { return measureOpening<frmExerciseGroup>(runs); }},
        {"Edit Exercises", [](int runs) { return measureOpening<frmExerciseDictionary>(runs); }},
        {"Recipes", [](int runs) { return measureOpening<frmRecipes>(runs); }},
        {"the food chooser", [](int runs) { return measureChooser<frmFindFoods>(runs); }},
        {"the exercise chooser", [](int runs) { return measureChooser<frmFindExercise>(runs); }},
    };
    return list;
}

// A picture of exactly 16 MB: a small drawing, and the rest of the file bytes a reader passes over
// after its end (as a camera's file carries its own data), each group's bytes its own.
QByteArray largePicture(quint32 seed)
{
    QByteArray bytes = Bench::noisePicture(seed, 64);
    bytes.append(QByteArray(kPictureBytes - bytes.size(), char(seed)));
    return bytes;
}

void setEveryGroup(const QString& foodSql, const QString& exerciseSql, const std::function<QVariant(quint32)>& value)
{
    Db::Transaction transaction;
    quint32 seed = 1;
    for (const auto& [select, update] :
         {std::pair{QStringLiteral("SELECT FdGrp_Cd FROM FD_GROUP"), foodSql},
          std::pair{QStringLiteral("SELECT Exercise_GrpCd FROM EX_GROUP"), exerciseSql}}) {
        QSqlQuery query = Db::run(select);
        for (const QVariantList& group : Db::rows(query)) Db::run(update, {value(seed++), group.value(0)});
    }
    transaction.commit();
}

void measureAll(const char* what, int runs, bool wait)
{
    for (const Opening& opening : openings()) {
        const Bench::Figures figures = opening.measure(runs);
        Bench::print(QStringLiteral("opening %1, %2").arg(QLatin1String(opening.name), QLatin1String(what)), figures);
        WindowRegistry::closeAll();
        if (wait) quiet();
    }
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!Bench::start(dir, argc, argv)) return 1;
    if (!Bench::makeSampleDietCurrent()) return 1;

    setEveryGroup(QStringLiteral("UPDATE FD_GROUP SET Fd_Picture = ? WHERE FdGrp_Cd = ?"),
                  QStringLiteral("UPDATE EX_GROUP SET Ex_Picture = ? WHERE Exercise_GrpCd = ?"),
                  [](quint32) { return QVariant(QMetaType::fromType<QByteArray>()); });
    measureAll("no pictures", 9, false);

    setEveryGroup(QStringLiteral("UPDATE FD_GROUP SET Fd_Picture = ? WHERE FdGrp_Cd = ?"),
                  QStringLiteral("UPDATE EX_GROUP SET Ex_Picture = ? WHERE Exercise_GrpCd = ?"),
                  [](quint32 seed) { return QVariant(largePicture(seed)); });
    measureAll("a 16 MB picture in every group", 9, true);

    setEveryGroup(QStringLiteral("UPDATE FD_GROUP SET Fd_Picture = NULL, FdGrp_Desc = FdGrp_Desc || ? "
                                 "WHERE FdGrp_Cd = ?"),
                  QStringLiteral("UPDATE EX_GROUP SET Ex_Picture = NULL, Exercise_GroupDesc = Exercise_GroupDesc || ? "
                                 "WHERE Exercise_GrpCd = ?"),
                  [](quint32) { return QVariant(QString(kNameLength, QLatin1Char('x'))); });
    measureAll("names of 1,000,000 characters", 3, false);

    Db::run(QStringLiteral("UPDATE DIETS SET Diet_Name = Diet_Name || ? WHERE Diet_Code = 331"),
            {QString(kNameLength, QLatin1Char('x'))});
    if (!Bench::makeSampleDietCurrent()) return 1;
    const auto diets = [](const char* name, const std::function<Bench::Figures(int)>& measure) {
        Bench::print(
            QStringLiteral("opening %1, the current diet's name 1,000,000 characters").arg(QLatin1String(name)),
            measure(9));
    };
    diets("Choose Diet", measureChooser<frmChooseDiet>);
    frmFindRecipe::ParentForm = QStringLiteral("EditDiets");
    diets("the finder of diets", measureChooser<frmFindRecipe>);

    return Bench::finish();
}
