#include "shell/modMain.h"

#include "app/GlobalVariables.h"
#include "app/PublicRoutines.h"
#include "shell/ShellHooks.h"
#include "shell/frmMenu.h"
#include "app/frmMessage.h"
#include "diets/frmChooseDiet.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/ModalSeam.h"
#include "platform/Values.h"
#include "platform/WindowRegistry.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// All diets, in stored order; Null codes read as empty text, a Null goal date as 5 May 2005 and a
// Null weekly rate as 1. Other columns are converted by the caller, where a Null stops start-up.
const char* const kDietsQuery =
    "SELECT Diet_Code, Diet_Name, Measurement_Sys, Gender, Height, Birthdate, Starting_Weight, Goal_Weight, "
    "Starting_Date, IFNULL(Nutrient1,''), IFNULL(Nutrient2,''), IFNULL(Nutrient3,''), IFNULL(Nutrient4,''), "
    "IFNULL(Nutrient5,''), IFNULL(Nutrient6,''), IFNULL(Nutrient7,''), IFNULL(Nutrient8,''), "
    "IFNULL(Nutrient9,''), \"Default\", IFNULL(Goal_Date,'2005-05-05'), IFNULL(Weight_Loss,1), CFPMethod, "
    "NoExerciseMsg, NoFoodMsg, ActivityFactor FROM DIETS ORDER BY rowid";

}  // namespace

bool modMain::Main(const QString& programFolder)
{
    ErrorReport::setProgramFolder(programFolder);
    if (!Modal::testMode())
        Modal::installErrorBox();
    ShellHooks::install();

    bool menuShown = false;
    ErrorScope scope(QStringLiteral("Main"), QStringLiteral("modMain"), ErrorScope::Module);
    try {
        scope.step(20);
        Db::open(programFolder + QStringLiteral("/ABREV.db"));
        scope.step(290);
        QSqlQuery diets = Db::run(QString::fromLatin1(kDietsQuery));
        QList<QSqlRecord> rows;
        while (diets.next())
            rows << diets.record();
        diets.finish();
        scope.step(300);
        if (rows.isEmpty()) {
            scope.step(510);
            WindowRegistry::show<frmMenu>();
            menuShown = true;
            scope.step(520);
            scope.step(530);
            frmMessage::Show(QStringLiteral(
                "There are no diets in the database, some forms are locked until you add a new diet.,1"));
            return true;
        }
        scope.step(310);
        int current = 0;
        if (rows.size() != 1) {
            scope.step(320);
            current = -1;
            for (int i = 0; i < rows.size(); ++i) {
                const QVariant flag = rows[i].value(18);
                if (!flag.isNull() && flag.toDouble() != 0) {
                    current = i;
                    break;
                }
            }
        }
        scope.step(350);
        if (current < 0) {
            scope.step(460);
            // The chooser makes the chosen diet current itself. It unloads itself only when there
            // is no diet at all, which start-up has ruled out; a window that did is not shown.
            frmChooseDiet* chooser = WindowRegistry::instance<frmChooseDiet>();
            if (chooser->unloadedOnLoad())
                chooser->close();
            else
                Modal::exec(chooser);
            scope.step(470);
            WindowRegistry::show<frmMenu>();
            return true;
        }
        const QSqlRecord& row = rows[current];
        auto value = [&row](int column) { return row.value(column); };
        scope.step(360);
        const qint32 code = Values::int32(value(0));
        const QString name = Values::text(value(1));
        const QString system = Values::text(value(2));
        const QString gender = Values::text(value(3));
        const float height = Values::single(value(4));
        const QDate birthdate = Values::date(value(5));
        const float startingWeight = Values::single(value(6));
        const float goalWeight = Values::single(value(7));
        const QDate startingDate = Values::date(value(8));
        const QDate goalDate = Values::date(value(19));
        const float weightLoss = Values::single(value(20));
        const qint16 cfpMethod = Values::int16(value(21));
        const bool noExercise = Values::boolean(value(22));
        const bool noFood = Values::boolean(value(23));
        GetDietInfo(code, name, system, gender, height, birthdate, startingWeight, goalWeight, startingDate, goalDate,
                    weightLoss, cfpMethod, noExercise, noFood);
        scope.step(370);
        QStringList codes;
        for (int column = 9; column <= 17; ++column)
            codes << Values::text(value(column));
        GetNutrientInfo(codes);
        scope.step(380);
        bool ok = false;
        const float activity = Values::single(row.value(QStringLiteral("ActivityFactor")));
        GetDietCalories(G().gDietCalories, activity, ok);
        scope.step(390);
        GetNutrientNames(codes);
        scope.step(400);
        WindowRegistry::show<frmMenu>();
        menuShown = true;
        scope.step(410);
        if (!ok) {
            scope.step(420);
            scope.step(430);
            frmMessage::Show(QStringLiteral(
                " It is not recommended to cut out more than 1000 calories per day from your diet. Consider revising your goal.,1"));
        }
        scope.step(570);
    } catch (const std::exception& e) {
        scope.report(e);
    }
    return menuShown;
}
