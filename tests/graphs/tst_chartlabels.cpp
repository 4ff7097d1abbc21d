// Every chart of the journals, the body results, the diet analysis and the graphs, drawn over a week,
// a month and a year of entries, shows its labels whole: no label cut to "…", value axes in whole
// numbers (the body graph's at its divisions); and each of these windows, in each of its views,
// passes the readability check. With HALVORA_PICTURES naming a folder, each window drawn is also
// saved there as a picture.

#include <QAbstractButton>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

#include "Readability.h"
#include "SampleJournal.h"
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
#include "platform/WindowRegistry.h"

using namespace TestSupport;

namespace {
// Lets the charts lay themselves out at the window's size.
void settle(QWidget* w)
{
    // The first grab makes the widgets lay out, the queued events then run, and the second grab
    // draws the charts at their settled size.
    w->grab();
    QCoreApplication::processEvents();
    w->grab();
}

void savePicture(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("HALVORA_PICTURES");
    // Without the variable no picture is written; mkpath also creates any missing parent folders.
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The labels beside the plot (value axes), which must be whole numbers; but for the body graph's
// value axis, whose lines stand at its divisions and are labelled with their values to the cent.
QStringList fractionalValueLabels(QWidget* w)
{
    QStringList found;
    // The body graph is exempt, since its division lines carry values to the cent.
    if (qobject_cast<frmWeightLossGraph*>(w)) return found;
    for (QChartView* view : w->findChildren<QChartView*>()) {
        // Hidden views are skipped, so only the chart shown in the window's current view is
        // checked.
        if (!view->isVisible()) continue;
        const QRectF plot = view->chart()->plotArea();
        for (QGraphicsItem* item : view->scene()->items()) {
            auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            if (!text || !text->isVisible()) continue;
            const double middle = text->sceneBoundingRect().center().x();
            // A label whose horizontal centre lies strictly inside the plot's left and right edges
            // is a date or category label and is not checked; anything at or beyond the edges
            // counts as a value-axis label.
            if (middle > plot.left() && middle < plot.right()) continue;
            const QString plain = text->toPlainText();
            bool number = false;
            QLocale().toDouble(plain, &number);
            // A label is reported only if the current locale reads it as a number and it contains
            // that locale's decimal point, so "12" passes and "12.5" is reported.
            if (number && plain.contains(QLocale().decimalPoint()))
                found << view->objectName() + QStringLiteral(": ") + plain;
        }
    }
    return found;
}

void checkReadable(QWidget* w, const QString& picture)
{
    // The picture is saved before the checks, so a failing window still leaves its picture behind.
    settle(w);
    savePicture(w, picture);
    // Among the rest, no chart label cut to "…".
    const QList<Readability::Finding> findings = Readability::check(w);
    QVERIFY2(findings.isEmpty(), qPrintable(picture + QLatin1Char('\n') + Readability::describe(findings)));
    const QStringList fractional = fractionalValueLabels(w);
    QVERIFY2(fractional.isEmpty(),
             qPrintable(picture + QStringLiteral(" fractional: ") + fractional.join(QStringLiteral(" | "))));
}

template <class T>
T* open()
{
    // The window is shown so it gets a size and its chart views become visible, which
    // fractionalValueLabels needs.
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
        // The clock is fixed at noon on the day after the sample journal's last day, so every test
        // sees the same "today" right after the sample entries.
        Clock::setFixed(QDateTime(SampleJournal::kLastDay.addDays(1), QTime(12, 0)));
        useSampleDiet(true);
        G().gDietCalories = 2000;
    }
    void cleanup()
    {
        // The clock is released before the fixture is torn down.
        Clock::reset();
        fixture.cleanup();
    }

    void fitDateLabels_data()
    {
        // Each row gives the label count, the smallest step allowed and the room, then the
        // expected step, angle (0 level, -45 or -90 upright) and whether the labels fit whole.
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
        // The minimum step of 2 already fits, so it comes back unchanged.
        QTest::newRow("step kept") << 31 << 2 << wide << 2 << -90 << true;
        QTest::newRow("thinned") << 120 << 6 << QSizeF(300, 100) << 9 << -90 << true;
        // A height of 30 is below the 60-pixel length an upright label needs, so the labels stay
        // level and are thinned to every third one instead.
        QTest::newRow("too low to turn: level and thinned") << 19 << 1 << QSizeF(600, 30) << 3 << 0 << true;
        // When nothing fits, whole is false, yet a step and an angle still come back: here a step
        // of 10 leaves a single upright label out of ten.
        QTest::newRow("no room across") << 10 << 1 << QSizeF(10, 100) << 10 << -90 << false;
        QTest::newRow("no room below") << 10 << 1 << QSizeF(600, 5) << 1 << -90 << false;
        // With no points the minimum step comes back as the step, and the labels stay level.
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
        // The expected steps are all 1, 2 or 5 times a power of ten, and never below 1; 0.3, for
        // example, gives 1.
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
        QTest::addColumn<int>("weeks");
        QTest::newRow("two weeks") << 2;
        QTest::newRow("a month") << 4;
        QTest::newRow("a year") << 52;
    }
    void lineGraphs()
    {
        QFETCH(int, weeks);
        // The sample journal is filled over the given number of weeks before each window opens, so
        // every window reads the same entries.
        SampleJournal::fill(weeks);
        const QString suffix = QStringLiteral("-%1").arg(weeks);
        checkReadable(open<frmFoodsGraph1>(), QStringLiteral("frmFoodsGraph1") + suffix);
        checkReadable(open<frmWeightLossGraph>(), QStringLiteral("frmWeightLossGraph") + suffix);
        checkReadable(open<frmExerciseGraph>(), QStringLiteral("frmExerciseGraph") + suffix);
        checkReadable(open<frmDiaryGraph>(), QStringLiteral("frmDiaryGraph") + suffix);
        auto* journal = open<frmExerciseJournal>();
        // The window is grown to at least its size hint, never shrunk, so its own controls have
        // room beside the chart.
        journal->resize(journal->sizeHint().expandedTo(journal->size()));
        checkReadable(journal, QStringLiteral("frmExerciseJournal") + suffix);
    }

    void breakdownGraphs()
    {
        SampleJournal::fill(4);
        checkReadable(open<frmFoodsGraph2>(), QStringLiteral("frmFoodsGraph2"));
        auto* top = open<frmExerciseGraph2>();
        checkReadable(top, QStringLiteral("frmExerciseGraph2"));
        // Each button or option changes the chart in the same window, which is checked again after
        // every change.
        click(top, QStringLiteral("cmdTotalAverage"));
        checkReadable(top, QStringLiteral("frmExerciseGraph2-average"));
        top->optGlobal->click();
        checkReadable(top, QStringLiteral("frmExerciseGraph2-global"));
    }

    void dietAnalysis()
    {
        SampleJournal::fill(4);
        auto* w = open<frmFoodsGraphsA>();
        click(w, QStringLiteral("cmdDailyGraph"));
        checkReadable(w, QStringLiteral("frmFoodsGraphsA-pyramid"));
        w->optCarbFatProt->click();
        checkReadable(w, QStringLiteral("frmFoodsGraphsA-cfp"));
        w->optRDA->click();
        checkReadable(w, QStringLiteral("frmFoodsGraphsA-rda"));
        click(w, QStringLiteral("cmdNext"));
        checkReadable(w, QStringLiteral("frmFoodsGraphsA-rda2"));
        // frmRDA2 is also checked as a window of its own, not only as the page reached through
        // cmdNext.
        checkReadable(open<frmRDA2>(), QStringLiteral("frmRDA2"));
        // The handler is registered before the clicks that open the ratio dialog; it checks the
        // dialog and closes it with cmdCancel.
        answerNext([](QDialog* d) {
            checkReadable(d, QStringLiteral("frmCFPRatio"));
            click(d, QStringLiteral("cmdCancel"));
        });
        w->optCarbFatProt->click();
        click(w, QStringLiteral("cmdHelp"));
    }

    void bodyResults()
    {
        SampleJournal::fill(4);
        auto* w = open<frmBodyMeasurements>();
        checkReadable(w, QStringLiteral("frmBodyMeasurements"));
        for (const char* help : {"lblBMIHelp", "lblBodyFatHelp"}) {
            // help is captured by value, so each handler names the label that was clicked and its
            // picture gets a distinct name.
            answerNext([help](QDialog* d) {
                checkReadable(d, QStringLiteral("frmBMIBFPResult-") + QLatin1String(help));
                click(d, QStringLiteral("cmdCancel"));
            });
            click(w, QLatin1String(help));
        }
    }

    void exerciseJournal()
    {
        SampleJournal::fill(4);
        auto* w = open<frmExerciseJournal>();
        // Every graph type in the combo box is drawn in turn, and its picture is numbered by its
        // index.
        for (int i = 0; i < w->cmbGraphType->count(); ++i) {
            w->cmbGraphType->setCurrentIndex(i);
            checkReadable(w, QStringLiteral("frmExerciseJournal-%1").arg(i));
        }
    }
};

QTEST_MAIN(TestChartLabels)
#include "tst_chartlabels.moc"
