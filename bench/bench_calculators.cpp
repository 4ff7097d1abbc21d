// The body calculators with the shipped database and a diet of 1,000 body-journal rows: opening the
// body-fat window (its nine journal lookups and every control), and a Calculate that redraws the BMI
// scale or the body-fat scale. Each figure is the median of repeated runs.
// bench_calculators [database]   (default: the built one)

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchSupport.h"
#include "app/GlobalVariables.h"
#include "calculators/frmBodyFat.h"
#include "calculators/frmIdealWeight.h"
#include "platform/Database.h"
#include "platform/WindowRegistry.h"

namespace {
using Bench::measure;
using Bench::print;

// 1,000 days of the diet's body journal, some girths left unmeasured, and rows of another diet.
void addBodyRows()
{
    Db::Transaction transaction;
    const QDate first(2020, 1, 1);
    for (int day = 0; day < 1000; ++day) {
        Db::run(QStringLiteral("INSERT INTO BODY_MEASUREMENTS (Diet_Code, TheDate, Weight, Waist, Hips, Abdomen, Neck) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {901, first.addDays(day).toString(Qt::ISODate), 190 - day * 0.02, day % 7 ? 36.5 : 0.0,
                 day % 5 ? 40.0 : 0.0, 35.0 - day * 0.001, day % 3 ? 15.5 : 0.0});
        Db::run(QStringLiteral("INSERT INTO BODY_MEASUREMENTS (Diet_Code, TheDate, Weight) VALUES (?, ?, ?)"),
                {902, first.addDays(day).toString(Qt::ISODate), 150.0});
    }
    transaction.commit();
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!Bench::start(dir, argc, argv)) return 1;
    GlobalVariables& g = G();
    g.gDietCode = 901;
    g.gDietName = QStringLiteral("Bench Diet");
    g.gMeasurementSys = QStringLiteral("P");
    g.gGender = QStringLiteral("M");
    g.gHeight = 5.75f;
    g.gBirthdate = QDate(1985, 3, 2);
    g.gStartingWeight = 195;
    addBodyRows();

    const int runs = 41;
    print("open the body-fat window (1,000 journal rows)", Bench::measureOpening<frmBodyFat>(runs));
    frmBodyFat* bodyFat = WindowRegistry::show<frmBodyFat>();
    QCoreApplication::processEvents();
    if (bodyFat->waist.box->text() != QLatin1String("36.5"))
        std::fprintf(stderr, "unexpected waist %s\n", qPrintable(bodyFat->waist.box->text()));
    print("Calculate in the body-fat window (scale redrawn)",
          measure(runs, {}, [&] { bodyFat->cmdCalculate->click(); }));
    if (bodyFat->lblResult->text().isEmpty()) std::fprintf(stderr, "no body-fat result\n");
    WindowRegistry::closeAll();

    frmIdealWeight* bmi = WindowRegistry::show<frmIdealWeight>();
    QCoreApplication::processEvents();
    print("Calculate in the BMI window (scale redrawn)", measure(runs, {}, [&] { bmi->cmdCalculate->click(); }));
    return Bench::finish();
}
