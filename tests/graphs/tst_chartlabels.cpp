// Every chart of the journals, the body results, the diet analysis and the graphs, drawn over a month
// and over a year of entries, shows its labels whole: no label cut to "…", value axes in whole
// numbers. With HALVORA_PICTURES naming a folder, each window drawn is also saved there as a picture.

#include <QAbstractButton>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

#include "GraphTestData.h"
#include "TestSupport.h"
#include "analysis/frmCFPRatio.h"
#include "analysis/frmFoodsGraphsA.h"
#include "analysis/frmRDA2.h"
#include "app/GlobalVariables.h"
#include "body/frmBMIBFPResult.h"
#include "body/frmBodyMeasurements.h"
#include "exercisejournal/frmExerciseJournal.h"
#include "graphs/frmDiaryGraph.h"
#include "graphs/frmExerciseGraph.h"
#include "graphs/frmExerciseGraph2.h"
#include "graphs/frmFoodsGraph1.h"
#include "graphs/frmFoodsGraph2.h"
#include "graphs/frmWeightLossGraph.h"
#include "platform/ChartAxes.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Values.h"
#include "platform/WindowRegistry.h"

using namespace TestSupport;

namespace {
const QDate kLastDay(2024, 5, 31);

// Entries such as a person writes them: three meals of shipped foods a day, two or three exercises
// with long dictionary names, body measures every third day, a diary line a day.
void fillJournals(int days)
{
    GraphTestData::clearJournals();
    const int diet = 331;
    QList<int> foods;
    QSqlQuery q = Db::run(QStringLiteral("SELECT NDB_No FROM PYRAMID_DATA ORDER BY NDB_No LIMIT 40"));
    while (Db::next(q)) foods << Values::int32(q.value(0));
    QList<int> exercises;
    q = Db::run(QStringLiteral("SELECT Exercise_Cd FROM EX_DICTIONARY ORDER BY length(Ex_Desc) DESC LIMIT 12"));
    while (Db::next(q)) exercises << Values::int32(q.value(0));
    Db::Transaction transaction;
    for (int d = 0; d < days; ++d) {
        const QString day = Dates::toText(kLastDay.addDays(d - days + 1));
        Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_PARENT (Diet_Code, TheDate) VALUES (?, ?)"), {diet, day});
        for (int m = 0; m < 4; ++m) {
            const int food = foods[(d * 7 + m * 3) % foods.size()];
            const double amount = 0.8 + 0.3 * ((d + m) % 5);
            Db::run(QStringLiteral("INSERT INTO MEAL_JOURNAL_CHILD (Diet_Code, TheDate, Food_Code, Meal_Type, "
                                   "Unit_Seq_No, Unit_Amount, Calories_F, Nutrient1, Nutrient2, Nutrient3) "
                                   "SELECT ?, ?, NDB_No, ?, 0, ?, CAST(Energ_Kcal * ? AS INTEGER), "
                                   "IFNULL(Protein, 0) * ?, IFNULL(Carbohydrt, 0) * ?, IFNULL(FA_Poly, 0) * ? "
                                   "FROM ABBREV WHERE NDB_No = ?"),
                    {diet, day, QString(QLatin1Char("BLSK"[m])), amount, amount, amount, amount, amount, food});
        }
        Db::run(QStringLiteral("INSERT INTO EXERCISE_JOURNAL_PARENT (Diet_Code, TheDate) VALUES (?, ?)"), {diet, day});
        for (int e = 0; e < 2 + d % 2; ++e)
            Db::run(QStringLiteral("INSERT INTO EXERCISE_JOURNAL_CHILD (Diet_Code, TheDate, Exercise_Code, "
                                   "Unit_Amount, Calories_F) VALUES (?, ?, ?, ?, ?)"),
                    {diet, day, exercises[(d + e * 5) % exercises.size()], 20 + 10 * ((d + e) % 4),
                     150 + 37 * ((d * 3 + e) % 9)});
        if (d % 3 == 0)
            Db::run(
                QStringLiteral("INSERT INTO BODY_MEASUREMENTS (Diet_Code, TheDate, Weight, Waist, Hips, BMI, "
                               "BodyFat) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {diet, day, 72.4 - d * 0.05, 84 - d * 0.02, 101.5, (72.4 - d * 0.05) / (1.68 * 1.68), 31.5 - d * 0.02});
        Db::run(QStringLiteral("INSERT INTO DIARY (Diet_Code, TheDate, Subjective_Eval, Diary_Entry) VALUES (?, ?, "
                               "?, 'A good day')"),
                {diet, day, 1 + (d * 7) % 10});
    }
    transaction.commit();
}

// Lets the charts lay themselves out at the window's size.
void settle(QWidget* w)
{
    w->grab();
    QCoreApplication::processEvents();
    w->grab();
}

void savePicture(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("HALVORA_PICTURES");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The labels every chart of the window draws, whole or cut.
QStringList cutLabels(QWidget* w)
{
    QStringList cut;
    for (QChartView* view : w->findChildren<QChartView*>()) {
        if (!view->isVisible()) continue;
        for (QGraphicsItem* item : view->scene()->items()) {
            auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            if (!text || !text->isVisible()) continue;
            const QString plain = text->toPlainText();
            if (plain.contains(QChar(0x2026)) || plain.contains(QLatin1String("...")))
                cut << view->objectName() + QStringLiteral(": ") + plain;
        }
    }
    return cut;
}

// The labels beside the plot (value axes), which must be whole numbers.
QStringList fractionalValueLabels(QWidget* w)
{
    QStringList found;
    for (QChartView* view : w->findChildren<QChartView*>()) {
        if (!view->isVisible()) continue;
        const QRectF plot = view->chart()->plotArea();
        for (QGraphicsItem* item : view->scene()->items()) {
            auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            if (!text || !text->isVisible()) continue;
            const double middle = text->sceneBoundingRect().center().x();
            if (middle > plot.left() && middle < plot.right()) continue;
            const QString plain = text->toPlainText();
            bool number = false;
            QLocale().toDouble(plain, &number);
            if (number && plain.contains(QLocale().decimalPoint()))
                found << view->objectName() + QStringLiteral(": ") + plain;
        }
    }
    return found;
}

void checkReadable(QWidget* w, const QString& picture)
{
    settle(w);
    savePicture(w, picture);
    const QStringList cut = cutLabels(w);
    QVERIFY2(cut.isEmpty(), qPrintable(picture + QStringLiteral(" cut: ") + cut.join(QStringLiteral(" | "))));
    const QStringList fractional = fractionalValueLabels(w);
    QVERIFY2(fractional.isEmpty(),
             qPrintable(picture + QStringLiteral(" fractional: ") + fractional.join(QStringLiteral(" | "))));
}

template <class T>
T* open()
{
    auto* w = WindowRegistry::instance<T>();
    w->show();
    return w;
}
}  // namespace

class TestChartLabels : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void init()
    {
        fixture.initShipped();
        Clock::setFixed(QDateTime(kLastDay.addDays(1), QTime(12, 0)));
        useSampleDiet(true);
        G().gDietCalories = 2000;
    }
    void cleanup()
    {
        Clock::reset();
        fixture.cleanup();
    }

    void fitDateLabels_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("minimumStep");
        QTest::addColumn<QSizeF>("room");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("angle");
        QTest::addColumn<bool>("whole");
        // Labels 60 x 10 pixels each with their margins.
        const QSizeF wide(600, 100);
        QTest::newRow("level") << 5 << 1 << wide << 1 << 0 << true;
        QTest::newRow("turned by 45") << 9 << 1 << wide << 1 << -45 << true;
        QTest::newRow("upright") << 19 << 1 << wide << 1 << -90 << true;
        QTest::newRow("step kept") << 31 << 2 << wide << 2 << -90 << true;
        QTest::newRow("thinned") << 120 << 6 << QSizeF(300, 100) << 9 << -90 << true;
        QTest::newRow("too low to turn: level and thinned") << 19 << 1 << QSizeF(600, 30) << 3 << 0 << true;
        QTest::newRow("no room across") << 10 << 1 << QSizeF(10, 100) << 10 << -90 << false;
        QTest::newRow("no room below") << 10 << 1 << QSizeF(600, 5) << 1 << -90 << false;
        QTest::newRow("no points") << 0 << 3 << wide << 3 << 0 << true;
    }
    void fitDateLabels()
    {
        QFETCH(int, count);
        QFETCH(int, minimumStep);
        QFETCH(QSizeF, room);
        QFETCH(int, step);
        QFETCH(int, angle);
        QFETCH(bool, whole);
        const ChartAxes::DateFit fit = ChartAxes::fitDateLabels(count, minimumStep, room, QSizeF(60, 10));
        QCOMPARE(fit.step, step);
        QCOMPARE(fit.angle, angle);
        QCOMPARE(fit.whole, whole);
    }

    void wholeSteps_data()
    {
        QTest::addColumn<double>("rough");
        QTest::addColumn<double>("step");
        QTest::newRow("below one") << 0.3 << 1.0;
        QTest::newRow("one") << 1.0 << 1.0;
        QTest::newRow("1.2") << 1.2 << 1.0;
        QTest::newRow("1.5") << 1.5 << 2.0;
        QTest::newRow("210") << 210.0 << 200.0;
        QTest::newRow("3") << 3.0 << 5.0;
        QTest::newRow("7.65") << 7.65 << 10.0;
        QTest::newRow("20") << 20.0 << 20.0;
        QTest::newRow("420") << 420.0 << 500.0;
    }
    void wholeSteps()
    {
        QFETCH(double, rough);
        QFETCH(double, step);
        QCOMPARE(ChartAxes::wholeStep(rough), step);
    }

    void lineGraphs_data()
    {
        QTest::addColumn<int>("days");
        QTest::newRow("a week") << 7;
        QTest::newRow("a month") << 30;
        QTest::newRow("a year") << 365;
    }
    void lineGraphs()
    {
        QFETCH(int, days);
        fillJournals(days);
        const QString suffix = QStringLiteral("-%1").arg(days);
        checkReadable(open<frmFoodsGraph1>(), QStringLiteral("frmFoodsGraph1") + suffix);
        checkReadable(open<frmWeightLossGraph>(), QStringLiteral("frmWeightLossGraph") + suffix);
        checkReadable(open<frmExerciseGraph>(), QStringLiteral("frmExerciseGraph") + suffix);
        checkReadable(open<frmDiaryGraph>(), QStringLiteral("frmDiaryGraph") + suffix);
        auto* journal = open<frmExerciseJournal>();
        journal->resize(journal->sizeHint().expandedTo(journal->size()));
        checkReadable(journal, QStringLiteral("frmExerciseJournal") + suffix);
    }

    void breakdownGraphs()
    {
        fillJournals(30);
        checkReadable(open<frmFoodsGraph2>(), QStringLiteral("frmFoodsGraph2"));
        auto* top = open<frmExerciseGraph2>();
        checkReadable(top, QStringLiteral("frmExerciseGraph2"));
        click(top, QStringLiteral("cmdTotalAverage"));
        checkReadable(top, QStringLiteral("frmExerciseGraph2-average"));
        top->optGlobal->click();
        checkReadable(top, QStringLiteral("frmExerciseGraph2-global"));
    }

    void dietAnalysis()
    {
        fillJournals(30);
        auto* w = open<frmFoodsGraphsA>();
        click(w, QStringLiteral("cmdDailyGraph"));
        checkReadable(w, QStringLiteral("frmFoodsGraphsA-pyramid"));
        w->optCarbFatProt->click();
        checkReadable(w, QStringLiteral("frmFoodsGraphsA-cfp"));
        w->optRDA->click();
        checkReadable(w, QStringLiteral("frmFoodsGraphsA-rda"));
        click(w, QStringLiteral("cmdNext"));
        checkReadable(w, QStringLiteral("frmFoodsGraphsA-rda2"));
        checkReadable(open<frmRDA2>(), QStringLiteral("frmRDA2"));
        answerNext([](QDialog* d) {
            checkReadable(d, QStringLiteral("frmCFPRatio"));
            click(d, QStringLiteral("cmdCancel"));
        });
        w->optCarbFatProt->click();
        click(w, QStringLiteral("cmdHelp"));
    }

    void bodyResults()
    {
        fillJournals(30);
        auto* w = open<frmBodyMeasurements>();
        checkReadable(w, QStringLiteral("frmBodyMeasurements"));
        for (const char* help : {"lblBMIHelp", "lblBodyFatHelp"}) {
            answerNext([help](QDialog* d) {
                checkReadable(d, QStringLiteral("frmBMIBFPResult-") + QLatin1String(help));
                click(d, QStringLiteral("cmdCancel"));
            });
            click(w, QLatin1String(help));
        }
    }

    void exerciseJournal()
    {
        fillJournals(30);
        auto* w = open<frmExerciseJournal>();
        for (int i = 0; i < w->cmbGraphType->count(); ++i) {
            w->cmbGraphType->setCurrentIndex(i);
            checkReadable(w, QStringLiteral("frmExerciseJournal-%1").arg(i));
        }
    }
};

QTEST_MAIN(TestChartLabels)
#include "tst_chartlabels.moc"
