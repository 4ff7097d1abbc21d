// The set-meal editor with the shipped database: moving between two set meals of 30 lines each
// (buffer reload, grid and the sixteen totals), and copying a set meal of 30 lines into a journal
// day the diet already has (the overwrite question answered, the day replaced in one transaction,
// the success message answered). Each figure is the median of repeated runs. Run with
// QT_QPA_PLATFORM=offscreen (or on a display).

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchSupport.h"
#include "app/GlobalVariables.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/WindowRegistry.h"
#include "shell/ShellHooks.h"
#include "templates/JournalCopy.h"
#include "templates/frmCopyTo.h"
#include "templates/frmSetMeals.h"

namespace {
using Bench::measure;
using Bench::print;

// Two set meals of 30 lines, foods with portions taken across the shipped table.
void addMeals()
{
    QSqlQuery foods = Db::run(QStringLiteral("SELECT NDB_No, MIN(Seq) FROM WEIGHT GROUP BY NDB_No ORDER BY NDB_No"));
    QList<QPair<int, int>> picks;
    while (foods.next()) picks << qMakePair(foods.value(0).toInt(), foods.value(1).toInt());
    const char* types[] = {"B", "L", "S", "K"};
    Db::Transaction transaction;
    for (int meal = 1; meal <= 2; ++meal) {
        Db::run(QStringLiteral("INSERT INTO SET_MEALS_PARENT (MealName, DietCode) VALUES (?, 331)"),
                {QStringLiteral("Meal %1").arg(meal)});
        const QVariant code = Db::scalar(QStringLiteral("SELECT MAX(ID) FROM SET_MEALS_PARENT"));
        for (int i = 0; i < 30; ++i) {
            const auto& pick = picks[(meal * 97 + i * 211) % picks.size()];
            Db::run(QStringLiteral("INSERT INTO SET_MEALS_CHILD (ID, NDB_No, Portion, Amount, MealType) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {code, pick.first, i % 3 == 0 ? 0 : pick.second, 1 + i % 3, QString::fromLatin1(types[i % 4])});
        }
    }
    transaction.commit();
}

void clickOk(QDialog* dialog)
{
    if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))) ok->click();
}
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
    Modal::setTestMode(true);
    int reports = 0;
    ErrorReport::setSink([&reports](const QString& text) {
        ++reports;
        std::fprintf(stderr, "%s\n", qPrintable(text));
    });

    const QStringList nutrients = {"Protein", "Carbohydrt", "FA_Poly",    "FA_Sat",    "Cholestrl",
                                   "Sodium",  "Fiber_TD",   "Folate_Tot", "Riboflavin"};
    G().gDietCode = 331;
    G().gDietName = QStringLiteral("Sample Diet");
    G().gGender = QStringLiteral("F");
    G().gBirthdate = QDate(1990, 4, 15);
    G().gDietCalories = 2000;
    GetNutrientInfo(nutrients);
    GetNutrientNames(nutrients);
    addMeals();

    const int runs = 41;
    frmSetMeals* meals = WindowRegistry::show<frmSetMeals>();
    QCoreApplication::processEvents();
    bool forward = true;
    print("move to the other set meal (30 lines)", measure(runs, {}, [&] {
              (forward ? meals->Adodc1->Next : meals->Adodc1->Previous)->click();
              forward = !forward;
          }));
    if (meals->dgrItems->model()->rowCount() != 30)
        std::fprintf(stderr, "unexpected: %d lines shown\n", meals->dgrItems->model()->rowCount());

    // The first copy makes the day; every measured one overwrites it.
    const auto copy = [&](bool taken) {
        Modal::pushHandler([taken](QDialog* dialog) {
            if (taken) Modal::pushHandler(clickOk);  // the overwrite question
            Modal::pushHandler(clickOk);             // the success message
            clickOk(dialog);
        });
        meals->cmdToJournal->click();
    };
    copy(false);
    print("copy 30 lines into a taken journal day", measure(runs, {}, [&] { copy(true); }));
    JournalCopy::Request request;
    request.source = JournalCopy::Source::SetMeals;
    request.diet = 331;
    request.day = Clock::today();
    request.code = meals->TheMealCode;
    request.nutrientCodes = nutrients;
    request.overwrite = true;
    print("  of which the copy window's making", measure(runs, {}, [&] { delete new frmCopyTo; }));
    print("  of which the copy's transaction", measure(runs, {}, [&] { JournalCopy::CopyToJournal(request); }));
    const int entries = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM MEAL_JOURNAL_CHILD WHERE Diet_Code = 331 "
                                                  "AND TheDate = ?"),
                                   {Dates::toText(Clock::today())})
                            .toInt();
    if (entries != 30) std::fprintf(stderr, "unexpected: %d entries in the day\n", entries);

    WindowRegistry::closeAll();
    const QStringList failures = Modal::takeFailures();
    for (const QString& f : failures) std::fprintf(stderr, "%s\n", qPrintable(f));
    return reports == 0 && failures.isEmpty() ? 0 : 1;
}
