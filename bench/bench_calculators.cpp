// The body calculators with the shipped database and a diet of 1,000 body-journal rows: opening the
// body-fat window (its nine journal lookups and every control), and a Calculate that redraws the BMI
// scale or the body-fat scale. Each figure is the median of repeated runs. Run with
// QT_QPA_PLATFORM=offscreen (or on a display).

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchSupport.h"
#include "app/GlobalVariables.h"
#include "calculators/frmBodyFat.h"
#include "calculators/frmIdealWeight.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/ModalSeam.h"
#include "platform/WindowRegistry.h"
#include "shell/ShellHooks.h"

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
    print("open the body-fat window (1,000 journal rows)",
          measure(
              runs, [] { WindowRegistry::closeAll(); }, [] { WindowRegistry::show<frmBodyFat>(); }));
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
    WindowRegistry::closeAll();

    const QStringList failures = Modal::takeFailures();
    for (const QString& f : failures) std::fprintf(stderr, "%s\n", qPrintable(f));
    return reports == 0 && failures.isEmpty() ? 0 : 1;
}
