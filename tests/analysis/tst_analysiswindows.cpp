// The diet analysis windows as a person meets them: the analysis window's three views per day and
// over a range, its range checks, the ratio-method chooser, and the recommended-amounts table.

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <cmath>

#include "AnalysisTestData.h"
#include "MenuWindows.h"
#include "Readability.h"
#include "TestSupport.h"
#include "analysis/AnalysisLogic.h"
#include "analysis/frmCFPRatio.h"
#include "analysis/frmFoodsGraphsA.h"
#include "analysis/frmRDA2.h"
#include "app/GlobalVariables.h"
#include "dateranges/DateRange.h"
#include "platform/BarCanvas.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/DrawnPicture.h"
#include "platform/LongText.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/ReadableColour.h"
#include "platform/RecordCursor.h"
#include "platform/WindowRegistry.h"

using namespace TestSupport;
using namespace AnalysisTestData;

namespace {
QString shortDate(const QDate& d) { return QLocale().toString(d, QLocale::ShortFormat); }
QString label(QWidget* w, const char* name) { return find<QLabel>(w, QLatin1String(name))->text(); }

// How many of eight spots around the middle of the pie standing at `across` of the ratio chart's
// plot area show one of the three slice colours (carbohydrate, fat, protein).
int pieSpots(frmFoodsGraphsA* w, double across)
{
    QChartView* view = w->MSchartCarbFatProt;
    const QImage image = view->grab().toImage();
    const QRectF plot = view->chart()->plotArea();
    const QPointF middle(plot.left() + across * plot.width(), plot.center().y());
    const double r = 0.08 * std::min(plot.width(), plot.height());
    int spots = 0;
    for (int k = 0; k < 8; ++k) {
        const QPointF at = middle + r * QPointF(std::cos(k * M_PI / 4), std::sin(k * M_PI / 4));
        const QPoint pixel = view->mapFromScene(view->chart()->mapToScene(at)) * image.devicePixelRatio();
        const QColor c = image.pixelColor(pixel);
        for (const QColor& slice : {QColor(255, 255, 192), QColor(192, 192, 255), QColor(255, 160, 50)})
            if (c == slice) ++spots;
    }
    return spots;
}
}  // namespace

class TestAnalysisWindows : public QObject {
    Q_OBJECT
    Fixture fixture;

    frmFoodsGraphsA* open()
    {
        auto* w = WindowRegistry::instance<frmFoodsGraphsA>();
        w->show();
        return w;
    }

private slots:
    void init()
    {
        fixture.initShipped();
        Db::run(QStringLiteral("DELETE FROM MEAL_JOURNAL_CHILD"));
        Db::run(QStringLiteral("DELETE FROM MEAL_JOURNAL_PARENT"));
        addJournal();
        Clock::setFixed(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
        G().gDietCode = kDiet;
        G().gDietName = QStringLiteral("Sample Diet");
        G().gGender = QStringLiteral("F");
        G().gBirthdate = QDate(1990, 4, 15);
        G().gDietCalories = 2000;
        G().gCFPMethod = 0;
    }
    void cleanup()
    {
        Clock::reset();
        fixture.cleanup();
    }

    void openingNeedsTwoJournalDays()
    {
        QVERIFY(frmFoodsGraphsA::EnoughRecords());
        G().gDietCode = kOtherDiet;  // one day only
        QVERIFY(!frmFoodsGraphsA::EnoughRecords());
        QVERIFY(!frmRDA2::EnoughRecords());
    }

    void pyramidDayByDay()
    {
        frmFoodsGraphsA* w = open();
        QCOMPARE(w->cmbFrom->currentData().toDate(), kDay1);
        QCOMPARE(w->cmbTo->currentData().toDate(), kDay3);
        QCOMPARE(w->width(), 659);
        QCOMPARE(w->Adodc1->text(), QStringLiteral("Pyramid ratio for %1. Record: 1 out of 3  ").arg(shortDate(kDay1)));
        // 2000 kcal: 6 oz grains, 5.5 oz meat, 24 g oils; day 1 ate 2 oz grains, 6 oz meat, 4 g fat.
        QCOMPARE(label(w, "lblGrainAmount"), QStringLiteral("33.33%"));
        QCOMPARE(label(w, "lblGrainsAAD"), QStringLiteral("2.00 oz"));
        QCOMPARE(label(w, "lblGrainsAAU"), QStringLiteral("6 oz"));
        QCOMPARE(label(w, "lblMeatAmount"), QStringLiteral("109.09%"));
        QCOMPARE(find<QLabel>(w, "lblMEatAAD")->palette().color(QPalette::WindowText), QColor(129, 1, 129));
        QCOMPARE(label(w, "lblMeatAAU"), QStringLiteral("5.5 oz"));
        QCOMPARE(label(w, "lblFatAAD"), QStringLiteral("4.00 g"));
        QCOMPARE(find<QLabel>(w, "lblFatAAD")->palette().color(QPalette::WindowText), QColor(218, 191, 5));
        QVERIFY(!w->pctDiet->lines().isEmpty());
        QVERIFY(!w->pctUSDA->lines().isEmpty());
        // The recommended grains band: white at the apex, about its colour at the base.
        QCOMPARE(w->pctUSDA->lines().first().color, QColor(255, 255, 255));
        QCOMPARE(w->pctUSDA->lines()[180].color, QColor(205, 102, 0));
        // The short fats line in each box runs slanted from the narrow fats band, at the base, down to
        // the fats amounts: from (2550, 3000) to (2700, 3600) twips.
        for (auto [box, name] : {std::pair{w->pctDiet, "Line2"}, std::pair{w->pctUSDA, "Line4"}}) {
            auto* line = box->findChild<DrawnPicture*>(QLatin1String(name));
            QVERIFY(line);
            QCOMPARE(line->drawnLine(), QLineF(170, 200, 180, 240));
            QCOMPARE(line->fillFrom(), QColor(255, 255, 192));
            const QColor middle = box->grab().toImage().pixelColor(175, 220);
            QVERIFY2(middle.red() > 200 && middle.green() > 200 && middle.blue() > 120, qPrintable(middle.name()));
        }

        click(w->Adodc1, QStringLiteral("Next"));
        QCOMPARE(w->Adodc1->text(),
                 QStringLiteral("Pyramid ratio for %1. Record: 2 out of 3  No records today.").arg(shortDate(kDay2)));
        QCOMPARE(label(w, "lblGrainAmount"), QStringLiteral("100.00%"));
        QCOMPARE(label(w, "lblGrainsAAD"), QStringLiteral("6.00 oz"));

        click(w, QStringLiteral("cmdTotalAverage"));
        QVERIFY(!w->DailyMode);
        QCOMPARE(w->Adodc1->text(), QStringLiteral("Pyramid Average ratio for range"));
        QCOMPARE(label(w, "lblGrainsAAD"), QStringLiteral("1.50 oz"));
        QCOMPARE(DateRange::rowCount(), 0);  // emptied after each run
    }

    // A day eating every group at a share of its recommendation: the amounts over it stand on pale
    // tags that cover the excess bands and the fats line beneath them, and every amount, name and
    // caption on the pyramids keeps its letters a pixel clear of what is drawn beside them.
    void pyramidLettersStandClear_data()
    {
        QTest::addColumn<double>("share");
        QTest::newRow("just under") << 0.98;
        QTest::newRow("just over") << 1.03;
        QTest::newRow("half over") << 1.5;
        QTest::newRow("three times") << 3.0;  // drawn as twice, the amounts as eaten
    }
    void pyramidLettersStandClear()
    {
        QFETCH(double, share);
        const std::array<float, 6> rec = RecommendedAmountsFor(2000).inGroupOrder();
        constexpr int kShared = 90003;
        Db::run(QStringLiteral("INSERT INTO ABBREV (NDB_No, Shrt_Desc, FdGrp_Cd, Energ_Kcal) VALUES (?, 'SHARE', "
                               "'0100', 100)"),
                {kShared});
        Db::run(
            QStringLiteral("INSERT INTO PYRAMID_DATA (NDB_No, G_Total, V_Tot, F_Total, DISCFAT, D_Total, M_MPF, "
                           "M_Egg, M_Soy, M_NUTSD, LEGUMES) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)"),
            {kShared, rec[0] * share, rec[1] * share, rec[2] * share, rec[3] * share, rec[4] * share, rec[5] * share});
        addEntry(kDiet, kDay2, kShared, 0, 1);  // 100 g
        frmFoodsGraphsA* w = open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        click(w->Adodc1, QStringLiteral("Next"));
        QCOMPARE(w->Adodc1->text(), QStringLiteral("Pyramid ratio for %1. Record: 2 out of 3  ").arg(shortDate(kDay2)));
        QCoreApplication::processEvents();

        const QList<Readability::Finding> seen =
            Readability::lettersClearOfDrawings(w) + Readability::contrast(w) + Readability::textOverlaps(w);
        QStringList findings;
        for (const Readability::Finding& f : seen) findings << f.toString();
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
        const char* amounts[6] = {"lblGrainsAAD", "lblVegAAD", "lblFruitAAD", "lblFatAAD", "lblMilkAAD", "lblMEatAAD"};
        for (int g = 0; g < 6; ++g) {
            auto* amount = find<QLabel>(w, QLatin1String(amounts[g]));
            auto* tag = w->pctDiet->findChild<DrawnPicture*>(amount->objectName() + QStringLiteral("Tag"));
            QVERIFY2(tag, amounts[g]);
            // The fats amount, in one colour whatever its share, stands on its tag where the milk's
            // excess band runs on under it.
            QCOMPARE(tag->isVisible(), g == 3 ? share >= 1.5 : share > 1);
            if (!tag->isVisible()) continue;
            // The tag lies under its amount's letters, with room round them, and stops short of the next
            // amount's box.
            const QRect letters(amount->pos(),
                                QSize(amount->fontMetrics().horizontalAdvance(amount->text()), amount->height()));
            QVERIFY2(tag->geometry().contains(letters.adjusted(-1, -1, 1, 1)), amounts[g]);
            QVERIFY2(tag->geometry().right() <= amount->geometry().right() + 2, amounts[g]);
        }

        // Back on the first day, whose grains are under their recommendation, the grains' tag goes.
        click(w->Adodc1, QStringLiteral("First"));
        QVERIFY(!w->pctDiet->findChild<DrawnPicture*>(QStringLiteral("lblGrainsAADTag"))->isVisible());
    }

    // The pyramid's legend: its six colour squares and their names stand whole on the frame's drawn
    // inside, at both scales (run at 150 % by the readability tests too).
    void pyramidLegendStandsInsideItsFrame()
    {
        frmFoodsGraphsA* w = open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QGroupBox* legend = w->frePyramidLegend;
        QVERIFY(legend->isVisible());
        QCOMPARE(legend->width(), 171);
        auto* ground = legend->findChild<DrawnPicture*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(ground);
        const QList<QLabel*> parts = legend->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(parts.size(), 12);
        for (QLabel* part : parts) {
            const QRect place = part->text().isEmpty()
                                    ? part->geometry()
                                    : QRect(part->pos(), QSize(part->fontMetrics().horizontalAdvance(part->text()),
                                                               part->fontMetrics().height()));
            QVERIFY2(ground->geometry().contains(place),
                     qPrintable(QStringLiteral("\"%1\" at (%2,%3 %4x%5) past the inside (%6,%7 %8x%9)")
                                    .arg(part->text())
                                    .arg(place.x())
                                    .arg(place.y())
                                    .arg(place.width())
                                    .arg(place.height())
                                    .arg(ground->x())
                                    .arg(ground->y())
                                    .arg(ground->width())
                                    .arg(ground->height())));
            QVERIFY(legend->rect().contains(part->geometry()));
        }
        const QList<Readability::Finding> findings = Readability::insideFrames(w);
        QVERIFY2(findings.isEmpty(), qPrintable(Readability::describe(findings)));
    }

    // Over a reversed range the range averages are those of no day: one row, each average Null, no
    // message. The daily run refuses it; the mode follows that click all the same, and the averages
    // left on screen keep their caption when their view is drawn again.
    void reversedRange_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("caption");
        QTest::newRow("pyramid") << "optPyramid"
                                 << "optRDA"
                                 << "Pyramid Average ratio for range";
        QTest::newRow("ratio pies") << "optCarbFatProt"
                                    << "optPyramid"
                                    << "Carb-Fat-Prot Average ratio for range";
        QTest::newRow("bars") << "optRDA"
                              << "optCarbFatProt"
                              << "RDA Average ratio for range";
    }
    void reversedRange()
    {
        QFETCH(QString, view);
        QFETCH(QString, other);
        QFETCH(QString, caption);
        frmFoodsGraphsA* w = open();
        click(w, view);
        w->cmbFrom->setCurrentIndex(2);
        w->cmbTo->setCurrentIndex(2);  // From day 3, To day 1
        click(w, QStringLiteral("cmdTotalAverage"));
        QCOMPARE(Modal::takeFailures(), QStringList());
        QVERIFY(!w->DailyMode);
        QCOMPARE(DateRange::rowCount(), 0);
        const RecordCursor* rows = w->Adodc1->cursor();
        QCOMPARE(rows->count(), 1);
        for (int c = 1; c < rows->columns().size(); ++c)
            QVERIFY2(rows->value(c).isNull(), qPrintable(rows->columns()[c]));
        QCOMPARE(w->Adodc1->text(), caption);

        QString text;
        answerMessage(true, &text);
        click(w, QStringLiteral("cmdDailyGraph"));
        QCOMPARE(text, QStringLiteral("Please check for error in date range."));
        QVERIFY(w->DailyMode);
        QCOMPARE(w->Adodc1->cursor()->count(), 1);
        click(w, other);
        click(w, view);
        QCOMPARE(w->Adodc1->text(), caption);
        QCOMPARE(fixture.takeErrorReports(), QStringList());
    }

    void overlongRanges()
    {
        // Five years and a day: the message, an empty range, and the pictures keep their drawing.
        addDay(kDiet, kDay1.addDays(1826));
        answerMessage();  // the first graph covers the whole journal
        frmFoodsGraphsA* w = open();
        QCOMPARE(w->cmbTo->currentData().toDate(), kDay1.addDays(1826));
        w->cmbTo->setCurrentIndex(1);  // day 3
        click(w, QStringLiteral("cmdDailyGraph"));
        const auto drawn = w->pctDiet->lines().size();
        w->cmbTo->setCurrentIndex(0);
        QString text;
        answerMessage(true, &text);
        click(w, QStringLiteral("cmdDailyGraph"));
        QCOMPARE(text, QStringLiteral("You have passed the maximum range of 5 years"));
        QCOMPARE(w->rsPyramidData->count(), 0);
        QCOMPARE(w->pctDiet->lines().size(), drawn);
        click(w, QStringLiteral("optCarbFatProt"));  // no current row: an empty chart, no error box
        click(w, QStringLiteral("optRDA"));
        // The range averages over too long a range: the message, and averages of no days.
        text.clear();
        answerMessage(true, &text);
        click(w, QStringLiteral("cmdTotalAverage"));
        QCOMPARE(text, QStringLiteral("You have passed the maximum range of 5 years"));
        QCOMPARE(w->rsRDAData->count(), 1);
        QVERIFY(w->rsRDAData->value(5).isNull());
        QCOMPARE(DateRange::rowCount(), 0);
    }

    void rdaBarsAndPages()
    {
        frmFoodsGraphsA* w = open();
        click(w, QStringLiteral("optRDA"));
        // The window asks for 800 pixels (12000 twips); a small test screen may hold it narrower.
        QCOMPARE(w->Image1->width(), 800);
        QVERIFY(find<QWidget>(w, "MSChartRDA")->isVisible());
        // All three series stand out on the plot's ground, and each nutrient's bars fill most of its
        // category: on the drawn chart, the first two series' bars of a category are each close to a
        // third of 0.9 of its width.
        auto* view = find<QChartView>(w, "MSChartRDA");
        QChart* chart = view->chart();
        QVERIFY(chart->isPlotAreaBackgroundVisible());
        const QColor ground = chart->plotAreaBackgroundBrush().color();
        const QList<QColor> series = {QColor(192, 192, 50), QColor(192, 192, 255), QColor(255, 255, 192)};
        for (const QColor& colour : series) QVERIFY(ReadableColour::contrast(colour, ground) >= 3);
        const QRectF plot = chart->plotArea();
        const double bar = plot.width() / Analysis::kRdaPageSize * 0.9 / 3;
        const QImage drawn = view->grab().toImage();
        const int y = int(plot.bottom()) - 2;
        for (int s = 0; s < 2; ++s) {
            int longest = 0;
            int run = 0;
            for (int x = int(plot.left()); x < int(plot.right()); ++x) {
                run = drawn.pixelColor(x, y) == series[s] ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            QVERIFY2(longest >= bar - 3,
                     qPrintable(QStringLiteral("series %1: %2 of %3").arg(s).arg(longest).arg(bar)));
        }
        QCOMPARE(w->Adodc1->text(), QStringLiteral("RDA ratio for %1. Record: 1 out of 3  ").arg(shortDate(kDay1)));
        QCOMPARE(w->RDAChartData.labels[9], QStringLiteral("EKcal"));
        QCOMPARE(w->RDAChartData.rows[4].below500, 200.0);  // calcium
        const double calciumRec =
            Db::scalar(QStringLiteral("SELECT RDAF3150 FROM NUTRIENTS WHERE Nut_Name = 'Calcium'")).toDouble();
        QCOMPARE(w->RDAChartData.rows[4].recommendation, calciumRec);  // 34 years old: the 31-50 band
        QCOMPARE(w->RDAChartData.rows[9].from500, 480.0 >= 500 ? 480.0 : 0.0);
        click(w, QStringLiteral("cmdNext"));
        QCOMPARE(w->cmdNext->text(), QStringLiteral("&Previous"));
        QCOMPARE(w->RDAChartData.labels[0], QStringLiteral("Magnesium"));
        click(w->Adodc1, QStringLiteral("Next"));  // a day without entries: recommendations, no paging
        QVERIFY(!w->cmdNext->isEnabled());
        QVERIFY(!w->FillingRDAChart);
        QVERIFY(w->Adodc1->text().endsWith(QStringLiteral("  No records today.")));
        click(w->Adodc1, QStringLiteral("Next"));
        click(w, QStringLiteral("cmdTotalAverage"));
        QCOMPARE(w->cmdNext->text(), QStringLiteral("&Previous"));  // the page survives new runs
        QCOMPARE(w->RDAChartData.labels[9], QStringLiteral("Sugar_Tot"));
        QCOMPARE(w->Adodc1->text(), QStringLiteral("RDA Average ratio for range"));
        click(w, QStringLiteral("optPyramid"));
        QCOMPARE(w->Image1->width(), 659);
    }

    void viewsChosenAfterARunShowThatRun()
    {
        // A run fetches the shown view only; each other view shows the same run (range and mode)
        // when it is chosen, even after the lists moved on, and a view fetched for an earlier run
        // is fetched again.
        frmFoodsGraphsA* w = open();
        w->cmbFrom->setCurrentIndex(2);
        w->cmbTo->setCurrentIndex(0);  // day 3 only
        click(w, QStringLiteral("cmdDailyGraph"));
        QCOMPARE(w->Adodc1->text(), QStringLiteral("Pyramid ratio for %1. Record: 1 out of 1  ").arg(shortDate(kDay3)));
        QCOMPARE(label(w, "lblGrainsAAD"), QStringLiteral("1.00 oz"));
        w->cmbFrom->setCurrentIndex(0);  // not run
        click(w, QStringLiteral("optCarbFatProt"));
        QCOMPARE(w->Adodc1->text(),
                 QStringLiteral("Carb-Fat-Prot ratio for %1.Record: 1 out of 1  ").arg(shortDate(kDay3)));
        QCOMPARE(w->CarbFatProtChartData[0], (std::array<double, 3>{40, 45, 80}));
        click(w, QStringLiteral("optRDA"));
        QCOMPARE(w->Adodc1->text(), QStringLiteral("RDA ratio for %1. Record: 1 out of 1  ").arg(shortDate(kDay3)));
        QCOMPARE(w->RDAChartData.rows[4].below500, 100.0);  // calcium
        QCOMPARE(DateRange::rowCount(), 0);

        click(w, QStringLiteral("cmdTotalAverage"));  // days 1 to 3, the bars shown
        QCOMPARE(w->Adodc1->text(), QStringLiteral("RDA Average ratio for range"));
        QCOMPARE(w->RDAChartData.rows[4].below500, 150.0);
        click(w, QStringLiteral("optCarbFatProt"));
        QCOMPARE(w->Adodc1->text(), QStringLiteral("Carb-Fat-Prot Average ratio for range"));
        QCOMPARE(w->CarbFatProtChartData[0], (std::array<double, 3>{100, 67.5, 120}));
        click(w, QStringLiteral("optPyramid"));
        QCOMPARE(w->Adodc1->text(), QStringLiteral("Pyramid Average ratio for range"));
        QCOMPARE(label(w, "lblGrainsAAD"), QStringLiteral("1.50 oz"));

        click(w, QStringLiteral("cmdDailyGraph"));
        click(w, QStringLiteral("optRDA"));
        QCOMPARE(w->Adodc1->text(), QStringLiteral("RDA ratio for %1. Record: 1 out of 3  ").arg(shortDate(kDay1)));
        QCOMPARE(w->RDAChartData.rows[4].below500, 200.0);
        QCOMPARE(DateRange::rowCount(), 0);
    }

    void rangeAveragesFollowJournalEdits()
    {
        // A range shown again after the journal changed elsewhere shows the change, in the view
        // shown and in one chosen afterwards whose averages were read before the change.
        frmFoodsGraphsA* w = open();
        click(w, QStringLiteral("optCarbFatProt"));
        click(w, QStringLiteral("cmdTotalAverage"));
        QCOMPARE(w->CarbFatProtChartData[0], (std::array<double, 3>{100, 67.5, 120}));
        click(w, QStringLiteral("optRDA"));
        QCOMPARE(w->RDAChartData.rows[4].below500, 150.0);  // calcium
        click(w, QStringLiteral("cmdTotalAverage"));
        QCOMPARE(w->RDAChartData.rows[4].below500, 150.0);
        // Day 3's slices doubled: 200 g of the food.
        Db::run(QStringLiteral("UPDATE MEAL_JOURNAL_CHILD SET Unit_Amount = 8 WHERE Diet_Code = ? AND Unit_Seq_No = 1"),
                {kDiet});
        click(w, QStringLiteral("cmdTotalAverage"));
        QCOMPARE(w->RDAChartData.rows[4].below500, 200.0);
        click(w, QStringLiteral("optCarbFatProt"));
        QCOMPARE(w->CarbFatProtChartData[0], (std::array<double, 3>{120, 90, 160}));
        QCOMPARE(DateRange::rowCount(), 0);
    }

    void ratioPiesAndTheChooser()
    {
        frmFoodsGraphsA* w = open();
        click(w, QStringLiteral("optCarbFatProt"));
        QCOMPARE(w->Adodc1->text(),
                 QStringLiteral("Carb-Fat-Prot ratio for %1.Record: 1 out of 3  ").arg(shortDate(kDay1)));
        // 160 kcal carbohydrate, 90 fat, 160 protein; USDA splits the 410 as 54/28/18.
        QCOMPARE(w->CarbFatProtChartData[0], (std::array<double, 3>{160, 90, 160}));
        QCOMPARE(w->CarbFatProtChartData[1][0], 410 * 0.54);
        QCOMPARE(w->lblPieMethod->text(), QStringLiteral("USDA"));
        // Both pies in the design's fills, each label in its slice's darker design shade, moved, its hue
        // kept, just far enough to read on the slice.
        const std::array<QColor, 3> fills = {QColor(255, 255, 192), QColor(192, 192, 255), QColor(255, 160, 50)};
        const std::array<QColor, 3> shades = {QColor(189, 153, 9), QColor(133, 95, 138), QColor(170, 28, 28)};
        const QList<QAbstractSeries*> pies = find<QChartView>(w, "MSchartCarbFatProt")->chart()->series();
        QCOMPARE(pies.size(), 2);
        for (QAbstractSeries* series : pies) {
            auto* pie = qobject_cast<QPieSeries*>(series);
            QVERIFY(pie);
            for (size_t i = 0; i < 3; ++i) {
                QPieSlice* slice = pie->slices().at(qsizetype(i));
                QCOMPARE(slice->color(), fills[i]);
                const double contrast = ReadableColour::contrast(slice->labelColor(), fills[i]);
                QVERIFY2(contrast >= 4.5 && contrast < 4.7, qPrintable(QString::number(contrast)));
                QVERIFY(qAbs(slice->labelColor().hslHue() - shades[i].hslHue()) <= 6);
            }
        }
        G().gCFPMethod = 1;
        QVERIFY(pieSpots(w, 0.27) >= 6);
        click(w->Adodc1, QStringLiteral("Next"));  // an empty day: the method's own split
        QCOMPARE(w->CarbFatProtChartData[0], (std::array<double, 3>{0, 0, 0}));
        QCOMPARE(w->CarbFatProtChartData[1], (std::array<double, 3>{40, 30, 30}));
        // The diet's pie is drawn empty, not as a full disc of one slice; the method's pie stays.
        QCOMPARE(pieSpots(w, 0.27), 0);
        QVERIFY(pieSpots(w, 0.73) >= 6);

        answerNext([](QDialog* d) {
            auto* chooser = qobject_cast<frmCFPRatio*>(d);
            QVERIFY(chooser);
            QCOMPARE(chooser->cmbMethod->currentText(), QStringLiteral("Zone diet"));
            chooser->cmbMethod->setCurrentIndex(3);
            QCOMPARE(chooser->lblCarbTtl->text(), QStringLiteral("50% Carbohydrates "));
            QCOMPARE(chooser->lblProtTtl->text(), QStringLiteral("35% Protein "));
            click(chooser, QStringLiteral("cmdSet"));
            chooser->cmbMethod->setCurrentIndex(0);  // looked at, not stored
            click(chooser, QStringLiteral("cmdCancel"));
        });
        click(w, QStringLiteral("cmdHelp"));
        QCOMPARE(G().gCFPMethod, qint16(3));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT CFPMethod FROM DIETS WHERE Diet_Code = ?"), {kDiet}).toInt(), 3);
        QCOMPARE(w->CarbFatProtChartData[1], (std::array<double, 3>{50, 15, 35}));
        QCOMPARE(w->lblPieMethod->text(), QStringLiteral("Body builders"));
    }

    // The legend's squares and the pies' slices whose design colours stand pale on their grounds
    // ("Value 0-5000" and "Value 0-500" on the legend's grey, carbohydrate on the chart's white) are
    // seen by a dark edge; the others are left as they are.
    void paleSwatchesAndSlicesAreEdged()
    {
        const QString folder = qEnvironmentVariable("READABILITY_PICTURES");
        frmFoodsGraphsA* w = open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QList<Readability::Finding> findings;
        for (const char* view : {"optRDA", "optCarbFatProt"}) {
            click(w, QLatin1String(view));
            QCoreApplication::processEvents();
            if (!folder.isEmpty()) w->grab().save(folder + QStringLiteral("/analysis %1.png").arg(QLatin1String(view)));
            findings << Readability::markEdges(w);
        }
        answerNext([&](QDialog* d) {
            QVERIFY(QTest::qWaitForWindowExposed(d));
            d->findChild<QComboBox*>(QStringLiteral("cmbMethod"))->setCurrentIndex(0);
            QCoreApplication::processEvents();
            if (!folder.isEmpty()) d->grab().save(folder + QStringLiteral("/analysis ratio chooser.png"));
            findings << Readability::markEdges(d);
            click(d, QStringLiteral("cmdCancel"));
        });
        click(w, QStringLiteral("cmdHelp"));
        QVERIFY2(findings.isEmpty(), qPrintable(Readability::describe(findings)));
    }

    // A method another tool stored outside the table recommends nothing: the method's pie is empty and
    // unnamed, on a day with entries and on one without. The chooser cannot choose it and says so: it
    // shows no method, the percentages chosen last (none yet, or an earlier showing's) and no pie, and
    // Set stores -1, no method.
    void methodOutsideTheTable_data()
    {
        QTest::addColumn<int>("method");
        QTest::newRow("6") << 6;
        QTest::newRow("9") << 9;
        QTest::newRow("negative") << -1;
    }
    void methodOutsideTheTable()
    {
        QFETCH(int, method);
        G().gCFPMethod = qint16(method);
        TestSupport::loosenTable(QStringLiteral("DIETS"));  // as a file of an earlier version holds it
        Db::run(QStringLiteral("UPDATE DIETS SET CFPMethod = ? WHERE Diet_Code = ?"), {method, kDiet});
        frmFoodsGraphsA* w = open();
        click(w, QStringLiteral("optCarbFatProt"));
        const auto none = std::array<double, 3>{0, 0, 0};
        QVERIFY(w->CarbFatProtChartData[0] != none);
        QCOMPARE(w->CarbFatProtChartData[1], none);
        QCOMPARE(w->lblPieMethod->text(), QString());
        QVERIFY(pieSpots(w, 0.27) >= 6);
        QCOMPARE(pieSpots(w, 0.73), 0);
        click(w->Adodc1, QStringLiteral("Next"));  // a day without entries
        QCOMPARE(w->CarbFatProtChartData[1], none);
        QCOMPARE(w->lblPieMethod->text(), QString());
        const QString report = QStringLiteral(
            "Error 380 (Invalid property value) in procedure FillCombo of Form "
            "frmCFPRatio at 20");
        for (const auto& [set, held] : {std::pair{false, std::array<int, 3>{0, 0, 0}},  // the run's first showing
                                        std::pair{true, std::array<int, 3>{50, 15, 35}}}) {
            frmCFPRatio::MethodPercent = held;
            answerNext([set = set, held = held](QDialog* d) {
                auto* chooser = qobject_cast<frmCFPRatio*>(d);
                QCOMPARE(chooser->cmbMethod->count(), 6);
                QCOMPARE(chooser->cmbMethod->currentIndex(), -1);
                QCOMPARE(chooser->lblCarbTtl->text(), QStringLiteral("%1% Carbohydrates ").arg(held[0]));
                QCOMPARE(chooser->lblFatTtl->text(), QStringLiteral("%1% Fats ").arg(held[1]));
                QCOMPARE(chooser->lblProtTtl->text(), QStringLiteral("%1% Protein ").arg(held[2]));
                auto* pie = qobject_cast<QPieSeries*>(chooser->MSChartCarFatPro->chart()->series().first());
                QCOMPARE(pie->sum(), 0.0);
                if (const QString folder = qEnvironmentVariable("READABILITY_PICTURES"); !folder.isEmpty())
                    chooser->grab().save(folder + QStringLiteral("/ratio chooser without a method.png"));
                const QList<Readability::Finding> findings = Readability::check(chooser);
                QVERIFY2(findings.isEmpty(), qPrintable(Readability::describe(findings)));
                if (set) click(chooser, QStringLiteral("cmdSet"));
                click(chooser, QStringLiteral("cmdCancel"));
            });
            click(w, QStringLiteral("cmdHelp"));
            QCOMPARE(fixture.takeErrorReports(), QStringList{report});
            QCOMPARE(frmCFPRatio::ValueSet, set);
            QCOMPARE(G().gCFPMethod, qint16(set ? -1 : method));
            QCOMPARE(Db::scalar(QStringLiteral("SELECT CFPMethod FROM DIETS WHERE Diet_Code = ?"), {kDiet}).toInt(),
                     set ? -1 : method);
        }
        QCOMPARE(w->lblPieMethod->text(), QString());
        QCOMPARE(w->CarbFatProtChartData[1], none);
    }

    void recommendedAmountsTable()
    {
        auto* w = WindowRegistry::instance<frmRDA2>();
        w->show();
        const int qualifying = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM NUTRIENTS WHERE RDAF3150 > 0")).toInt();
        QCOMPARE(w->cells.size(), qualifying);
        int calcium = -1;
        for (int c = 0; c < w->cells.size(); ++c)
            if (w->cells[c].nutName == QLatin1String("Calcium")) calcium = c;
        QVERIFY(calcium >= 0);
        const auto& cell = w->cells[calcium];
        QCOMPARE(cell.lblAvgValue->text(), QStringLiteral("150.0"));  // two days with entries
        const double rec = cell.recommendation;
        QCOMPARE(cell.lblPrcnt->text(), QString::number(150.0 / rec * 100.0, 'f', 1) + QLatin1Char('%'));
        // A range without entries: a zero average in every cell, shown by the masks as every other
        // value is (".0" and ".0%"), no error box.
        w->cmbFrom->setCurrentIndex(1);
        w->cmbTo->setCurrentIndex(1);
        click(w, QStringLiteral("cmdCalculate"));
        for (const auto& each : w->cells) {
            QCOMPARE(each.lblAvgValue->text(), QStringLiteral(".0"));
            QCOMPARE(each.lblPrcnt->text(), QStringLiteral(".0%"));
        }
        QCOMPARE(cell.imgAvg->width(), 0);
        QString text;
        w->cmbFrom->setCurrentIndex(2);
        answerMessage(true, &text);
        click(w, QStringLiteral("cmdCalculate"));
        QCOMPARE(text, QStringLiteral("Please check for error in date range."));
    }

    void tableBars_data()
    {
        QTest::addColumn<double>("recommendation");
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<bool>("over");
        QTest::addColumn<int>("barTwips");
        // Calcium averages 150 over the journal.
        QTest::newRow("half") << 300.0 << "50.0%" << false << 560;
        QTest::newRow("exactly 100 %") << 150.0 << "100.0%" << true << 1120;
        QTest::newRow("two and a half times") << 60.0 << "250.0%" << true << 2240;
    }
    void tableBars()
    {
        QFETCH(double, recommendation);
        QFETCH(QString, percentage);
        QFETCH(bool, over);
        QFETCH(int, barTwips);
        Db::run(QStringLiteral("UPDATE NUTRIENTS SET RDAF3150 = ? WHERE Nut_Name = 'Calcium'"), {recommendation});
        auto* w = WindowRegistry::instance<frmRDA2>();
        w->show();
        const frmRDA2::Cell* calcium = nullptr;
        for (const auto& cell : w->cells)
            if (cell.nutName == QLatin1String("Calcium")) calcium = &cell;
        QVERIFY(calcium);
        QCOMPARE(calcium->lblPrcnt->text(), percentage);
        QCOMPARE(calcium->imgAvg->width(), barTwips / 15);
        QCOMPARE(calcium->imgAvg->pixmap().cacheKey(), (over ? w->imgOver : w->imgUnder)->pixmap().cacheKey());
        w->close();
    }

    void tableLayout()
    {
        auto* w = WindowRegistry::instance<frmRDA2>();
        w->show();
        QVERIFY(w->cells.size() >= 17);
        const QRect dates = find<QWidget>(w, "freTitle")->geometry();
        for (int c = 0; c < w->cells.size(); ++c) {
            const auto& cell = w->cells[c];
            // The 100 % bar is 1120 twips; the average's bar starts level with it, and at twice its
            // length still stays clear of the food sources above it.
            QCOMPARE(cell.imgDRA->width(), 1120 / 15);
            QCOMPARE(cell.imgAvg->x(), cell.imgDRA->x());
            QVERIFY(cell.imgDRA->y() > cell.lblNutrients->geometry().bottom());
            QVERIFY(cell.imgAvg->y() > cell.imgDRA->geometry().bottom());
            QVERIFY(!QRect(cell.imgAvg->pos(), QSize(2240 / 15, cell.imgAvg->height()))
                         .intersects(cell.lblNutSource->geometry()));
            QCOMPARE(cell.lblNutSource->y(), cell.lblNutrients->y());
            QVERIFY(w->rect().contains(cell.lblNutSource->geometry()));
        }
        // Seven cells under the dates and above the buttons, then ten a column from the top.
        QVERIFY(w->cells[0].lblNutrients->y() > dates.bottom());
        QVERIFY(w->cells[6].imgAvg->geometry().bottom() < w->cmdCalculate->y());
        QCOMPARE(w->cells[7].lblNutrients->y(), w->cells[17].lblNutrients->y());
        QVERIFY(w->cells[7].lblNutrients->y() < dates.bottom());
        QVERIFY(w->cells[7].lblNutrients->x() > w->cells[6].lblNutSource->geometry().right());
        QVERIFY(w->cells[17].lblNutrients->x() > w->cells[16].lblNutSource->geometry().right());
        QCOMPARE(w->cells[16].lblNutrients->x(), w->cells[7].lblNutrients->x());
    }

    void damagedAmountIsSaidOnce()
    {
        // An amount no total can hold, as another tool may store it: every average it reaches overflows.
        addEntry(kDiet, kDay1, kFood, 0, 1e308);
        auto* w = WindowRegistry::instance<frmRDA2>();
        w->show();
        const QStringList said = fixture.takeErrorReports();
        QVERIFY2(said.size() == 1, qPrintable(said.join(QLatin1Char('\n'))));
        QVERIFY2(said[0].contains(QStringLiteral("in procedure GraphData of Form frmRDA2")), qPrintable(said[0]));
        // The cells the value does not reach are filled.
        for (const auto& cell : w->cells)
            if (cell.nutName == QLatin1String("Iron")) QCOMPARE(cell.lblAvgValue->text(), QStringLiteral(".0"));
        // Calculating again shows the table anew, and says so once again.
        click(w, QStringLiteral("cmdCalculate"));
        QCOMPARE(fixture.takeErrorReports().size(), 1);
    }

    // The food sources as the menu's "&RDAs" opens the table, over the shipped nutrients' own texts: each
    // reads whole in its two lines, or fills them and ends the second with "…", the whole text its
    // tooltip; none stops short without a mark.
    void foodSourcesEndInAnEllipsisWhereCut()
    {
        const QChar ellipsis(0x2026);
        const MenuWindows::Window* table = nullptr;
        for (const MenuWindows::Window& each : MenuWindows::windows())
            if (qstrcmp(each.className, "frmRDA2") == 0) table = &each;
        QVERIFY(table);
        QStringList unmarked, wrong;
        int cut = 0;
        int cells = 0;
        const bool shown = MenuWindows::visit(*table, [&](QWidget* window) {
            auto* w = qobject_cast<frmRDA2*>(window);
            if (const QString folder = qEnvironmentVariable("READABILITY_PICTURES"); !folder.isEmpty())
                w->grab().save(folder + QStringLiteral("/recommended amounts, food sources.png"));
            cells = int(w->cells.size());
            for (int c = 0; c < w->cells.size(); ++c) {
                const QLabel* label = w->cells[c].lblNutSource;
                const QString whole = frmRDA2::foodSources(w->cells[c].description, c);
                const QString text = label->text();
                const QString name = QStringLiteral("%1 (%2)").arg(label->objectName(), w->cells[c].nutName);
                if (text == whole) {
                    if (!label->toolTip().isEmpty()) wrong << name + QStringLiteral(": a tooltip on a whole text");
                    continue;
                }
                if (!text.endsWith(ellipsis)) {
                    unmarked << name + QStringLiteral(": \"…") + text.right(30) + QLatin1Char('"');
                    continue;
                }
                ++cut;
                // The lines the label lays the text out in, as it draws it.
                const QFontMetrics fm(label->font());
                const int height =
                    fm.boundingRect(label->contentsRect(), int(label->alignment()) | Qt::TextWordWrap, text).height();
                const int lines = 1 + (height - fm.height() + fm.lineSpacing() / 2) / fm.lineSpacing();
                if (!whole.startsWith(text.chopped(1).trimmed()) || label->toolTip() != whole || lines != 2)
                    wrong << QStringLiteral("%1: \"%2\" in %3 lines, tooltip \"%4\"")
                                 .arg(name, text)
                                 .arg(lines)
                                 .arg(label->toolTip());
            }
            for (const Readability::Finding& f : Readability::textFits(window))
                if (f.control.startsWith(QLatin1String("lblNutSource"))) wrong << f.toString();
        });
        QVERIFY(shown);
        QVERIFY2(
            unmarked.isEmpty(),
            qPrintable(QStringLiteral("%1 of %2 food sources cut without a mark:\n").arg(unmarked.size()).arg(cells) +
                       unmarked.join(QLatin1Char('\n'))));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        QVERIFY(cut > 0);  // the shipped texts do run past two lines
    }

    void longNamesAndSourcesAreLaidOutInPart()
    {
        // Names and information texts longer than a line lays out, as another tool may store them (a
        // million characters held the window for seconds).
        const int length = 3 * LongText::kLine;
        QString sources;
        while (sources.size() < length) sources += QStringLiteral("milk, ");
        Db::run(QStringLiteral("UPDATE NUTRIENTS SET User_Name = User_Name || ?, Nutrient_Desc = 'About it@' || ? || "
                               "'beans@'"),
                {QString(length, QLatin1Char('n')), sources});
        auto* w = WindowRegistry::instance<frmRDA2>();
        w->show();
        QVERIFY(!w->cells.isEmpty());
        for (int c = 0; c < w->cells.size(); ++c) {
            const auto& cell = w->cells[c];
            for (const QLabel* label : {cell.lblNutrients, cell.lblNutSource}) {
                QVERIFY2(
                    label->text().size() <= LongText::kLine,
                    qPrintable(QStringLiteral("%1: %2 characters").arg(label->objectName()).arg(label->text().size())));
                QVERIFY2(label->toolTip().size() <= LongText::kLine,
                         qPrintable(QStringLiteral("%1: a tooltip of %2 characters")
                                        .arg(label->objectName())
                                        .arg(label->toolTip().size())));
            }
            // As many sources as the two lines hold, then "…" (cell 7 from the 71st character).
            QVERIFY2(cell.lblNutSource->text().startsWith(c == 7 ? QStringLiteral(", milk, milk")
                                                                 : QStringLiteral("milk, milk")) &&
                         cell.lblNutSource->text().endsWith(QChar(0x2026)),
                     qPrintable(cell.lblNutSource->text()));
        }
    }

    void foodSources_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "intro@milk, cheese@more" << 0 << "milk, cheese";
        QTest::newRow("cell 7, short") << "intro@milk, cheese@more" << 7 << "";
        QTest::newRow("cell 7, long") << QStringLiteral("a@") + QString(70, 'x') + "beans@" << 7 << "beans";
        QTest::newRow("no second mark") << "intro@milk" << 0 << "";
    }
    void foodSources()
    {
        QFETCH(QString, description);
        QFETCH(int, cell);
        QFETCH(QString, shown);
        QCOMPARE(frmRDA2::foodSources(description, cell), shown);
    }
};

QTEST_MAIN(TestAnalysisWindows)
#include "tst_analysiswindows.moc"
