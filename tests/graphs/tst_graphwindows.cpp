// The trend and breakdown graphs as a person meets them: opened from the menu, drawn at once over the
// whole journal, redrawn by their lists and buttons, refusing reversed and over-long ranges, and
// reading out a clicked point.

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QValueAxis>
#include <QtTest>

#include "GraphTestData.h"
#include "Readability.h"
#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "dateranges/DateRange.h"
#include "graphs/frmDiaryGraph.h"
#include "graphs/frmExerciseGraph.h"
#include "graphs/frmExerciseGraph2.h"
#include "graphs/frmFoodsGraph1.h"
#include "graphs/frmFoodsGraph2.h"
#include "graphs/frmWeightLossGraph.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/NavigatorBar.h"
#include "platform/ReadableColour.h"
#include "platform/RecordCursor.h"
#include "platform/WindowRegistry.h"
#include "shell/frmMenu.h"

using namespace TestSupport;
using namespace GraphTestData;

namespace {
// Three consecutive days; most tests leave kDay2 without entries of kDiet, so a range from kDay1
// to kDay3 has a middle day with no value.
const QDate kDay1(2024, 5, 1);
const QDate kDay2(2024, 5, 2);
const QDate kDay3(2024, 5, 3);
// Dates as the windows show them in lists, captions and read-outs, in the current locale's short
// format, so expected strings are built the same way instead of being written out.
QString shortDate(const QDate& d) { return QLocale().toString(d, QLocale::ShortFormat); }
// Text of the child label with this object name, looked up through the TestSupport helper.
QString label(QWidget* w, const char* name) { return find<QLabel>(w, QLatin1String(name))->text(); }
// Turns a braced list with std::nullopt gaps into the list type the chart rows hold, so QCOMPARE
// sees equal types; values({1200.0, std::nullopt, 900.0}) is three entries with an empty middle.
QList<std::optional<double>> values(std::initializer_list<std::optional<double>> list) { return list; }

template <class T>
T* open()
{
    // The window of type T comes from the registry; tests read drawings, chart rows and labels
    // straight after this returns, so showing it is enough to get the first drawing.
    auto* w = WindowRegistry::instance<T>();
    w->show();
    return w;
}

void choose(QComboBox* combo, int index)
{
    // setCurrentIndex alone does not emit QComboBox::activated, which Qt sends only for a user's
    // pick; emitting it here plays the user's choice so the window redraws. Tests that call
    // setCurrentIndex without this expect nothing to be redrawn yet.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// The numbers the chart shows (a pie's shares end in "%"), by where they stand.
QList<QPair<QRectF, double>> shownNumbers(QChartView* view)
{
    // Each entry pairs a text item's scene rectangle with the number its text parses to.
    QList<QPair<QRectF, double>> shown;
    for (QGraphicsItem* item : view->scene()->items()) {
        // Only text items count; lines, markers and plot shapes are skipped, and so are hidden
        // labels.
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible()) continue;
        bool number = false;
        const double value = text->toPlainText().toDouble(&number);
        if (number) shown.append({text->sceneBoundingRect(), value});
    }
    return shown;
}

// The numbers shown beside the plot on one side, top to bottom: one axis's labels read as one falling
// column, where the labels of an axis drawn before and left on screen repeat or interleave with them.
QList<QPair<double, double>> valueLabels(QChartView* view, Qt::Alignment side)
{
    QChart* chart = view->chart();
    // The plot area in scene coordinates, so it compares with the text items' sceneBoundingRect.
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    QList<QPair<double, double>> column;  // (height, value)
    // A label counts for the left side when it ends at or before the plot's left edge, and for the
    // right side when it starts at or after the plot's right edge; texts inside the plot, such as
    // bar values, fall into neither.
    for (const auto& [at, value] : shownNumbers(view))
        if (side == Qt::AlignLeft ? at.right() <= plot.left() : at.left() >= plot.right())
            column.append({at.center().y(), value});
    // Pairs sort by height first, so the column reads top to bottom; at equal heights the smaller
    // value comes first.
    std::sort(column.begin(), column.end());
    return column;
}

// The texts written inside the chart's plot (a bar chart's values), left to right.
QStringList plotTexts(QChartView* view)
{
    // The same scene mapping as valueLabels, here used to keep only texts whose centre lies inside
    // the plot.
    const QRectF plot = view->chart()->mapRectToScene(view->chart()->plotArea());
    QList<QPair<double, QString>> shown;
    for (QGraphicsItem* item : view->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || !plot.contains(text->sceneBoundingRect().center())) continue;
        shown.append({text->sceneBoundingRect().center().x(), text->toPlainText()});
    }
    // Ordering by the centre's x puts the texts in bar order, left to right, so the list compares
    // directly with the window's barTexts.
    std::sort(shown.begin(), shown.end());
    QStringList texts;
    for (const auto& each : shown) texts << each.second;
    return texts;
}

// True when every label stands at least 4 pixels below the one before and shows a strictly smaller
// value. A leftover set of labels from an earlier axis breaks this, by repeating a value or by
// standing within 4 pixels of another label. An empty or one-label list passes.
bool oneFallingColumn(const QList<QPair<double, double>>& labels)
{
    for (int i = 1; i < labels.size(); ++i)
        if (labels[i].first - labels[i - 1].first < 4 || labels[i].second >= labels[i - 1].second) return false;
    return true;
}
}  // namespace

// Each private slot is one test; QtTest calls init before and cleanup after every one, and a
// data-driven test runs once per row of its _data slot. The fixture holds the database and the
// error reports that every test reads.
class TestGraphWindows : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void init()
    {
        // Each test starts from the shipped data with empty journals, so the records a test adds
        // are the only ones the graphs see.
        fixture.initShipped();
        clearJournals();
        // Pins today to 2024-06-01 noon; the birth date below is measured from it, and ageBands
        // counts its birth dates back from this same day.
        Clock::setFixed(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
        GlobalVariables& g = G();
        g.gDietCode = kDiet;
        g.gDietName = QStringLiteral("Sample Diet");
        g.gGender = QStringLiteral("F");
        g.gBirthdate = QDate(1994, 1, 1);  // 30: RDAF1930
        g.gDietCalories = 2000;
        g.gMeasurementSys = QStringLiteral("M");
        g.gGoalWeight = 70;
        // The nutrient lists keep an empty first entry so that indices 1 and 2 line up with the
        // nutrient list's Calcium and Alcohol, which nutrientTargets picks by those indices after
        // Calories at 0.
        g.gNutrient = {QString(), "Calcium", "Alcohol"};
        g.gNutUserName = {QString(), "Calcium", "Alcohol"};
        g.gNutUnits = {QString(), "mg", "g"};
    }
    void cleanup()
    {
        // Releases the fixed clock before the fixture is torn down; the next test's init fixes it
        // again.
        Clock::reset();
        // A check that runs after every test: whichever window drew, the date-range table must be
        // empty again.
        QCOMPARE(DateRange::rowCount(), qint64(0));  // every drawing empties the table
        fixture.cleanup();
    }

    // --- the range family, through the nutrient graph ---

    void menuOpensOnlyWithTwoDays()
    {
        // Only one day in kDiet's meals journal, since kDay2 belongs to another diet, so the menu
        // must refuse with its message and create no window.
        addMeal(kDiet, kDay1, "B", 500);
        addMeal(kOtherDiet, kDay2, "B", 500);  // another diet's day does not count
        frmMenu* menu = WindowRegistry::show<frmMenu>();
        // Set after showing the menu because the menu's start can change the current diet, and the
        // record count below is per diet.
        G().gDietCode = kDiet;  // the menu's start may have loaded another diet
        QString text;
        // The answer is queued before the click because the refusal is a modal message; the text
        // it showed is captured for the comparison.
        answerMessage(true, &text);
        menu->button(QStringLiteral("cmdFoodGraphs"))->click();
        QCOMPARE(text, QStringLiteral("There must be at least 2 records in the meals journal to show this graph."));
        QVERIFY(!WindowRegistry::existing<frmFoodsGraph1>());
        QVERIFY(!frmFoodsGraph1::EnoughRecords());

        // A second kDiet day now exists (kDay1 and kDay3), so both the static check and the menu
        // button succeed.
        addMeal(kDiet, kDay3, "B", 700);
        QVERIFY(frmFoodsGraph1::EnoughRecords());
        menu->button(QStringLiteral("cmdFoodGraphs"))->click();
        auto* w = WindowRegistry::existing<frmFoodsGraph1>();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Nutrient graphs: Sample Diet"));
        // The From list holds this diet's journal days, two here, not every calendar day; the
        // range still runs from the first to the last, so the graph covers the whole journal at
        // opening.
        QCOMPARE(w->cmbFrom->count(), 2);
        QCOMPARE(w->cmbFrom->currentData().toDate(), kDay1);
        QCOMPARE(w->cmbTo->currentData().toDate(), kDay3);
        QCOMPARE(w->cmbFrom->currentText(), shortDate(kDay1));
    }

    void menuOpensTheDiaryGraphModally()
    {
        addDiary(kDiet, kDay1, 2);
        addDiary(kDiet, kDay2, 3);
        frmMenu* menu = WindowRegistry::show<frmMenu>();
        G().gDietCode = kDiet;
        QString title;
        // The diary graph opens modally, so the click blocks until the dialog closes; this handler
        // takes the title and closes the dialog, letting the click return.
        answerNext([&](QDialog* dialog) {
            title = dialog->windowTitle();
            dialog->close();
        });
        menu->button(QStringLiteral("cmdDiaryGraph"))->click();
        QCOMPARE(title, QStringLiteral("Diary graph: Sample Diet"));
    }

    void reversedRangeDrawsNothing()
    {
        addMeal(kDiet, kDay1, "B", 500);
        addMeal(kDiet, kDay3, "B", 700);
        auto* w = open<frmFoodsGraph1>();
        // Opening draws once, over kDay1 to kDay3.
        QCOMPARE(w->drawings, 1);
        // From index 1 is kDay3; To index 1 is kDay1, since the To list puts the latest day first,
        // so the range runs backwards.
        w->cmbFrom->setCurrentIndex(1);
        w->cmbTo->setCurrentIndex(1);  // From day 3, To day 1
        QString text;
        answerMessage(true, &text);
        click(w, QStringLiteral("cmdGraph"));
        QCOMPARE(text, QStringLiteral("Please check for error in date range."));
        // The refusal leaves the drawing count and the earlier three rows (kDay1, the empty kDay2,
        // kDay3) as they were.
        QCOMPARE(w->drawings, 1);
        QCOMPARE(w->chartRows.count(), 3);
        // From equal to To: one day, label step 1.
        w->cmbTo->setCurrentIndex(0);
        click(w, QStringLiteral("cmdGraph"));
        QCOMPARE(w->chartRows.days, QList<QDate>{kDay3});
        QCOMPARE(w->labelStep, 1);
    }

    void oneDayLeavesTheListsEmpty()
    {
        addMeal(kDiet, kDay1, "B", 500);
        // Three answers are queued because opening over a single day raises three messages in
        // turn, in the order compared below; the window still opens, with empty lists and nothing
        // drawn.
        QStringList texts(3);
        for (QString& text : texts) answerMessage(true, &text);
        auto* w = open<frmFoodsGraph1>();
        QCOMPARE(texts, (QStringList{"There must be at least 2 records in the journal.",
                                     "There must be at least 2 records in the journal.",
                                     "Please check for error in date range."}));
        QCOMPARE(w->cmbFrom->count(), 0);
        QCOMPARE(w->drawings, 0);
    }

    void fiveYearLimit()
    {
        // The journal runs from 2009-01-01 to 2014-01-01: 5 × 365 days plus the leap day of 2012
        // makes 1826 days after the first, one day past the limit.
        const QDate first(2009, 1, 1);
        addMeal(kDiet, first, "B", 500);
        addMeal(kDiet, QDate(2013, 12, 31), "B", 600);
        addMeal(kDiet, QDate(2014, 1, 1), "B", 700);
        // The whole journal is 1826 days after its first: refused at opening, an empty chart, no error box.
        QString text;
        answerMessage(true, &text);
        auto* w = open<frmFoodsGraph1>();
        QCOMPARE(text, QStringLiteral("You have passed the maximum range of 5 years"));
        QCOMPARE(w->chartRows.count(), 0);
        QCOMPARE(fixture.takeErrorReports(), QStringList());
        // 1825 days after the first is accepted: 1826 days.
        w->cmbTo->setCurrentIndex(1);
        click(w, QStringLiteral("cmdGraph"));
        QCOMPARE(w->chartRows.count(), 1826);
        QCOMPARE(w->labelStep, 91);
        // The last row is 2013-12-31, whose breakfast holds 600.
        QCOMPARE(w->chartRows.series1.constLast(), std::optional<double>(600));
    }

    void closingOneGraphKeepsTheOthersDrawing()
    {
        addMeal(kDiet, kDay1, "B", 500);
        addMeal(kDiet, kDay2, "B", 700);
        // A second, separately constructed window of the same type is shown and closed before the
        // registry's window draws, so closing one graph must neither disturb the other's drawing
        // nor raise an error report.
        auto* first = new frmFoodsGraph1();
        first->show();
        auto* w = open<frmFoodsGraph1>();
        first->close();
        click(w, QStringLiteral("cmdGraph"));
        QCOMPARE(w->chartRows.series1, values({500.0, 700.0}));
        QCOMPARE(fixture.takeErrorReports(), QStringList());
    }

    // --- the line chart, through the nutrient graph ---

    void caloriesChartAtOpening()
    {
        // The two kDay1 meals add up, 500 + 700 giving that day's 1200 calories; the fifth
        // argument feeds the Calcium figures that nutrientTargets reads. The other diet's kDay2
        // meal is ignored, so kDay2 has no value.
        addMeal(kDiet, kDay1, "B", 500, 300);
        addMeal(kDiet, kDay1, "L", 700, 400);
        addMeal(kDiet, kDay3, "S", 900, 0);
        addMeal(kOtherDiet, kDay2, "S", 900, 0);
        auto* w = open<frmFoodsGraph1>();
        QCOMPARE(w->cmbNutrient->count(), 3);
        QCOMPARE(w->cmbNutrient->currentText(), QStringLiteral("Calories"));
        QCOMPARE(w->freTitle->title(), QStringLiteral("Calories intake per day"));
        QCOMPARE(w->chartRows.days, (QList<QDate>{kDay1, kDay2, kDay3}));
        // kDay2 has no meal, so it becomes a gap, which the trend fit skips.
        QCOMPARE(w->chartRows.series1, values({1200.0, std::nullopt, 900.0}));  // a gap, not a zero
        // The second series is the target, the diet's 2000 calories set in init, repeated each
        // day.
        QCOMPARE(w->chartRows.series2.value(0), std::optional<double>(2000));
        QVERIFY(w->series2Visible);
        QVERIFY(w->trend.valid);
        // The trend is fitted over the two days that have values: (900 - 1200) over two days gives
        // a slope of -150 a day.
        QVERIFY(qFuzzyCompare(w->trend.slope, -150.0));
        QCOMPARE(label(w, "lblUnits"), QStringLiteral("Calories - kcal"));
        QCOMPARE(label(w, "lblSeries1"), QStringLiteral("Calories"));
        QCOMPARE(label(w, "lblSeries2"), QStringLiteral("Suggested"));
        QCOMPARE(label(w, "lblStat"), QStringLiteral("Trend"));
        QCOMPARE(w->lblSeries2->palette().color(QPalette::WindowText), QColor(0, 255, 240));
        QCOMPARE(w->lneSeries2->palette().color(QPalette::Window), QColor(0, 160, 240));

        // The arguments are the series (1 the values, 2 the target) and the point, counting days
        // from 1.
        w->MSChart1_PointSelected(1, 1);
        QCOMPARE(label(w, "lblDataPoint"),
                 QStringLiteral("Value of Calories, on %1 is 1200 kcal").arg(shortDate(kDay1)));
        w->MSChart1_PointSelected(2, 3);  // the target line names the quantity too
        QCOMPARE(label(w, "lblDataPoint"),
                 QStringLiteral("Value of Calories, on %1 is 2000 kcal").arg(shortDate(kDay3)));
        // Any redraw clears the read-out, even one over the same range.
        click(w, QStringLiteral("cmdGraph"));
        QVERIFY(label(w, "lblDataPoint").isEmpty());
    }

    // The arrow keys step along the drawn points, over a day without a value, and show what a click shows.
    void arrowKeysStepThePoints()
    {
        addMeal(kDiet, kDay1, "B", 500, 300);
        addMeal(kDiet, kDay3, "S", 900, 0);
        auto* w = open<frmFoodsGraph1>();
        // The chart takes keyboard focus by tab, so the arrow keys reach it without a click.
        w->MSChart1->setFocus(Qt::TabFocusReason);
        QCOMPARE(w->MSChart1->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        const QString first = QStringLiteral("Value of Calories, on %1 is 500 kcal").arg(shortDate(kDay1));
        const QString last = QStringLiteral("Value of Calories, on %1 is 900 kcal").arg(shortDate(kDay3));
        // With no point selected, Right picks the first point (kDay1); the next Right skips kDay2,
        // which has no value, and lands on kDay3; Right at the end stays there; Left goes back to
        // kDay1.
        for (const auto& [key, shown] : QList<QPair<Qt::Key, QString>>{
                 {Qt::Key_Right, first}, {Qt::Key_Right, last}, {Qt::Key_Right, last}, {Qt::Key_Left, first}}) {
            QTest::keyClick(w->MSChart1, key);
            QCOMPARE(label(w, "lblDataPoint"), shown);
        }
    }

    // A click on a drawn point reads it out, also where nothing but the point is drawn (a day whose
    // neighbours have no value) and where the trend line runs through it.
    void clickReadsOutThePoint_data()
    {
        // Each listed day gets a meal of 100 × (day + 1) kcal, so a point's value tells which day
        // it is.
        QTest::addColumn<QList<int>>("mealDays");  // days after kDay1 with a 100 kcal meal per day number
        QTest::addColumn<int>("clicked");          // the point clicked, from 1
        // Meals on days 0, 2 and 4; point 3 is day 2 at 300 kcal, with empty days on both sides,
        // so no line segment reaches it.
        QTest::newRow("a lone day") << QList<int>{0, 2, 4} << 3;
        // Two days of 100 and 200: the trend runs exactly through both, and the click on point 2
        // must still read the value.
        QTest::newRow("two days, the trend through both") << QList<int>{0, 1} << 2;
        // 100, 200 and 300 lie on one line, so the trend also passes through the clicked middle
        // point.
        QTest::newRow("linear days, the trend through all") << QList<int>{0, 1, 2} << 2;
    }
    void clickReadsOutThePoint()
    {
        QFETCH(QList<int>, mealDays);
        QFETCH(int, clicked);
        for (int day : mealDays) addMeal(kDiet, kDay1.addDays(day), "B", 100 * (day + 1));
        auto* w = open<frmFoodsGraph1>();
        // A point's position means something only once the window is laid out on screen.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // pointPosition gives the point's place in the chart view's viewport coordinates, the same
        // ones the mouse click takes; it is empty when the point is not drawn.
        const std::optional<QPoint> at = w->pointPosition(1, clicked);
        QVERIFY(at);
        // A little off the centre, as a hand clicks.
        QTest::mouseClick(w->MSChart1->viewport(), Qt::LeftButton, {}, *at + QPoint(2, -2));
        // The first point is kDay1, so point 3 is kDay1 + 2 days; the expected value repeats the
        // 100 × (day + 1) rule.
        const QDate day = kDay1.addDays(clicked - 1);
        QCOMPARE(label(w, "lblDataPoint"), QStringLiteral("Value of Calories, on %1 is %2 kcal")
                                               .arg(shortDate(day))
                                               .arg(100 * (kDay1.daysTo(day) + 1)));
        // The target line reads out at the day clicked.
        QTest::mouseClick(w->MSChart1->viewport(), Qt::LeftButton, {}, *w->pointPosition(2, 1));
        QCOMPARE(label(w, "lblDataPoint"),
                 QStringLiteral("Value of Calories, on %1 is 2000 kcal").arg(shortDate(kDay1)));
    }

    // A day's point on the target and on the trend shows whole, its dot and its line over both: the
    // chart draws the reference lines first.
    void pointsStandOverTheReferenceLines()
    {
        // 2000 kcal on each day equals the 2000 target and gives a flat trend at 2000, so the
        // value line, the target and the trend all overlap.
        for (int day = 0; day < 3; ++day) addMeal(kDiet, kDay1.addDays(day), "B", 2000);
        auto* w = open<frmFoodsGraph1>();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->series2Visible);
        QVERIFY(w->trend.valid);
        // Lets the chart finish painting before the viewport is grabbed.
        QCoreApplication::processEvents();
        const QImage picture = w->MSChart1->viewport()->grab().toImage();
        // Pictures are saved only when READABILITY_PICTURES names a folder; the checks do not
        // depend on them.
        if (const QString folder = qEnvironmentVariable("READABILITY_PICTURES"); !folder.isEmpty())
            w->grab().save(folder + QStringLiteral("/nutrient graph points on the target.png"));
        // The colour expected at each point's centre is the calories series' own, not the target's
        // or the trend's.
        const QColor calories(255, 185, 0);
        for (int point = 1; point <= 3; ++point) {
            const std::optional<QPoint> at = w->pointPosition(1, point);
            QVERIFY(at);
            for (int dy = -1; dy <= 1; ++dy) {
                // pointPosition is in logical pixels; multiplying by the image's device pixel
                // ratio finds the same spot on a high-density grab. The centre and one pixel above
                // and below are read.
                const QColor shown = picture.pixelColor((*at + QPoint(0, dy)) * picture.devicePixelRatio());
                // The summed difference of the three channels from the calories colour; under 48
                // allows antialiasing but not another line's colour painted on top.
                const int off = std::abs(shown.red() - calories.red()) + std::abs(shown.green() - calories.green()) +
                                std::abs(shown.blue() - calories.blue());
                QVERIFY2(
                    off < 48,
                    qPrintable(
                        QStringLiteral("point %1, %2 px off its centre: %3").arg(point).arg(dy).arg(shown.name())));
            }
        }
    }

    void nutrientTargets()
    {
        addMeal(kDiet, kDay1, "B", 500, 300);
        addMeal(kDiet, kDay2, "B", 500, 0);
        // With a calorie target of 0 the second series stays hidden, though its label keeps its
        // text.
        G().gDietCalories = 0;
        auto* w = open<frmFoodsGraph1>();
        QVERIFY(!w->series2Visible);  // no calorie target
        QCOMPARE(w->lblSeries2->text(), QStringLiteral("Suggested"));

        // Index 1 is Calcium, read for the 30-year-old woman that init sets up.
        choose(w->cmbNutrient, 1);  // Calcium, women 19 to 30: 1000 mg
        QCOMPARE(w->freTitle->title(), QStringLiteral("Calcium intake per day"));
        QCOMPARE(label(w, "lblUnits"), QStringLiteral("Calcium - milligrams"));
        QCOMPARE(label(w, "lblSeries1"), QStringLiteral("Calcium"));
        QCOMPARE(w->GetNutrientRDA(), QStringLiteral("1000"));
        QVERIFY(w->series2Visible);
        // Calcium comes from the meals' fifth argument: 300 on kDay1, while kDay2's 0 shows as a
        // gap, as calories do.
        QCOMPARE(w->chartRows.series1, values({300.0, std::nullopt}));
        w->MSChart1_PointSelected(1, 1);
        QCOMPARE(label(w, "lblDataPoint"),
                 QStringLiteral("Value of Calcium, on %1 is 300 milligrams").arg(shortDate(kDay1)));

        choose(w->cmbNutrient, 2);  // Alcohol: not an essential nutrient, no target
        // No target comes back as the string "0", and the target line then hides.
        QCOMPARE(w->GetNutrientRDA(), QStringLiteral("0"));
        QVERIFY(!w->series2Visible);
    }

    void ageBands_data()
    {
        QTest::addColumn<QString>("gender");
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("column");
        QTest::newRow("M 18") << "M" << 18 << "RDAM1418";
        QTest::newRow("M 19") << "M" << 19 << "RDAM1930";
        QTest::newRow("M 50") << "M" << 50 << "RDAM3150";
        QTest::newRow("M 51") << "M" << 51 << "RDAM5170";
        QTest::newRow("M 71") << "M" << 71 << "RDAM71";
        QTest::newRow("F 31") << "F" << 31 << "RDAF3150";
    }
    void ageBands()
    {
        QFETCH(QString, gender);
        QFETCH(int, age);
        QFETCH(QString, column);
        addMeal(kDiet, kDay1, "B", 500);
        addMeal(kDiet, kDay2, "B", 500);
        G().gGender = gender;
        // The birth date is counted back 365 × age days from the fixed today; the rows sit on
        // either side of band edges such as 18 and 19 or 50 and 51.
        G().gBirthdate = Clock::today().addDays(-365 * age);
        auto* w = open<frmFoodsGraph1>();
        // Only the chosen column's name is compared, not the figures it holds.
        QCOMPARE(w->GetRDAField(), column);
    }

    void labelStepsOverRanges_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("step");
        QTest::newRow("19") << 19 << 1;
        QTest::newRow("20") << 20 << 1;
        QTest::newRow("30") << 30 << 2;
        QTest::newRow("50") << 50 << 2;
        QTest::newRow("70") << 70 << 4;
    }
    void labelStepsOverRanges()
    {
        QFETCH(int, days);
        QFETCH(int, step);
        addMeal(kDiet, kDay1, "B", 500);
        // Only the first and the last day have meals, yet the chart has a row for every day
        // between, so the row count equals days.
        addMeal(kDiet, kDay1.addDays(days - 1), "B", 500);
        auto* w = open<frmFoodsGraph1>();
        QCOMPARE(w->chartRows.count(), days);
        // In this graph the step changes between 20 and 30 days and between 50 and 70; in
        // bodyLabelSteps, 20 and 50 already take the larger step.
        QCOMPARE(w->labelStep, step);
    }

    // --- exercise ---

    void exerciseMeasures()
    {
        // Two sessions on kDay1, 300 kcal in 30 minutes and 50 in 10; kDay3 has a 0-kcal,
        // 20-minute walk; kDay2's entry belongs to another diet.
        addExercise(kDiet, kDay1, "Rowing", 300, 30);
        addExercise(kDiet, kDay1, "Walking", 50, 10);
        addExercise(kDiet, kDay3, "Walking", 0, 20);
        addExercise(kOtherDiet, kDay2, "Walking", 100, 10);
        auto* w = open<frmExerciseGraph>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Exercise graph: Sample Diet"));
        QCOMPARE(w->drawings, 2);  // loading draws twice
        QCOMPARE(w->freTitle->title(), QStringLiteral("Calories lost through exercise per day"));
        // Calories add to 300 + 50 = 350 on kDay1; kDay3's 0 kcal shows as a gap, like kDay2,
        // which has no entry.
        QCOMPARE(w->chartRows.series1, values({350.0, std::nullopt, std::nullopt}));
        QVERIFY(!w->series2Visible);  // never a target
        QCOMPARE(label(w, "lblSeries2"), QStringLiteral("Target"));
        QCOMPARE(w->lblSeries2->palette().color(QPalette::WindowText), QColor(0, 160, 240));
        QCOMPARE(w->lneSeries1->palette().color(QPalette::Window), QColor(255, 255, 0));
        QCOMPARE(label(w, "lblUnits"), QStringLiteral("Calories - kCal"));

        choose(w->cmbExTmRt, 1);
        QCOMPARE(w->freTitle->title(), QStringLiteral("Time spent on exercise per day"));
        // Time adds the minutes: 30 + 10 = 40 on kDay1, 20 on kDay3.
        QCOMPARE(w->chartRows.series1, values({40.0, std::nullopt, 20.0}));

        choose(w->cmbExTmRt, 2);
        QCOMPARE(w->freTitle->title(), QStringLiteral("Rate of exercise per day"));
        // Rate keeps only days with sessions and averages the per-session rates: (300 / 30 + 50 /
        // 10) / 2 = (10 + 5) / 2 = 7.5 on kDay1, and 0 / 20 = 0 on kDay3.
        QCOMPARE(w->chartRows.days, (QList<QDate>{kDay1, kDay3}));
        QCOMPARE(w->chartRows.series1, values({7.5, 0.0}));
        QCOMPARE(label(w, "lblUnits"), QStringLiteral("Rate - kCal/Minute"));
        w->MSChart1_PointSelected(1, 1);
        QCOMPARE(label(w, "lblDataPoint"),
                 QStringLiteral("Value of Rate, on %1 is 7.5 kCal/Minute").arg(shortDate(kDay1)));

        // "Rate" over a day without entries: an empty chart, no error box.
        w->cmbFrom->setCurrentIndex(1);
        w->cmbTo->setCurrentIndex(0);  // day 3 .. day 3
        Db::run(QStringLiteral("DELETE FROM EXERCISE_JOURNAL_CHILD WHERE TheDate = ?"), {Dates::toText(kDay3)});
        click(w, QStringLiteral("cmdGraph"));
        QCOMPARE(w->chartRows.count(), 0);
        QVERIFY(!w->trend.valid);

        // Another measure over a reversed range: the title follows, the chart stays.
        w->cmbTo->setCurrentIndex(1);
        answerMessage();
        choose(w->cmbExTmRt, 0);
        QCOMPARE(w->freTitle->title(), QStringLiteral("Calories lost through exercise per day"));
        // The units still read Rate because the refused range stops the redraw after the title has
        // changed.
        QCOMPARE(label(w, "lblUnits"), QStringLiteral("Rate - kCal/Minute"));
    }

    // --- body ---

    void bodyWeightAxis()
    {
        // The figures after the date are weight, waist and a third one the BMI target uses; 0
        // means not measured, so kDay2 has no weight and kDay1 and kDay3 have no waist.
        addBody(kDiet, kDay1, 80, 0, 24);
        addBody(kDiet, kDay2, 0, 90, 25);
        addBody(kDiet, kDay3, 85, 0, 26);
        auto* w = open<frmWeightLossGraph>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Weight and body graphs: Sample Diet"));
        QCOMPARE(find<QGroupBox>(w, QStringLiteral("freBodyGraph"))->title(),
                 QStringLiteral("Weight measurement per day"));
        QCOMPARE(w->drawings, 2);
        QCOMPARE(w->chartRows.series1, values({80.0, std::nullopt, 85.0}));  // 0: not measured
        QVERIFY(w->series2Visible);
        // These bounds come from weights of 80 and 85 with the 70 goal; bodyValueAxisDivisions
        // checks the labels such bounds give.
        QCOMPARE(w->scale.lower, 59.5f);
        QCOMPARE(w->scale.upper, 97.75f);
        QCOMPARE(w->scale.divisions, 5);
        QCOMPARE(w->valueAxis()->min(), 59.5);
        QCOMPARE(w->valueAxis()->max(), 97.75);
        QCOMPARE(label(w, "lblUnits"), QStringLiteral("Weight - kilograms"));
        QCOMPARE(label(w, "lblSeries1"), QStringLiteral("Weight"));
        // Series 2 is the goal-weight line, so any of its days reads 70.
        w->MSChart1_PointSelected(2, 2);
        QCOMPARE(label(w, "lblDataPoint"),
                 QStringLiteral("Value of Weight, on %1 is 70 kilograms").arg(shortDate(kDay2)));

        // Gender and measuring system are read when the graph redraws, so they are changed here,
        // before the choice.
        G().gGender = QStringLiteral("M");
        G().gMeasurementSys = QStringLiteral("P");
        // Index 10 is BMI, and the target line comes back at 26.4.
        choose(w->cmbBodyPart, 10);
        QCOMPARE(w->chartRows.series2.value(0), std::optional<double>(26.4));
        QCOMPARE(label(w, "lblUnits"), QStringLiteral("BMI - BMI"));
        w->MSChart1_PointSelected(2, 1);
        QCOMPARE(label(w, "lblDataPoint"), QStringLiteral("Value of BMI, on %1 is 26.4 BMI").arg(shortDate(kDay1)));

        // Index 1 is the waist, measured only on kDay2 and shown in inches under the "P" system.
        choose(w->cmbBodyPart, 1);  // a girth: no target, inches
        QVERIFY(!w->series2Visible);
        QCOMPARE(label(w, "lblUnits"), QStringLiteral("Waist - inches"));
        QCOMPARE(w->scale.lower, 76.5f);
        QCOMPARE(w->scale.upper, 103.5f);

        // Index 9 has no measurements in these records: no values, no divisions, and no error
        // report.
        choose(w->cmbBodyPart, 9);  // never measured: an empty axis, no error box
        QVERIFY(!w->scale.hasValues);
        QCOMPARE(w->scale.divisions, 0);
        QCOMPARE(fixture.takeErrorReports(), QStringList());
    }

    // The value axis shows (upper - lower) / 8 divisions, halves to even, each line labelled with its
    // value; a span of 4 or less shows its two ends only.
    void bodyValueAxisDivisions_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<double>("goal");
        QTest::addColumn<QList<double>>("first");  // weight, waist on the first and the last day
        QTest::addColumn<QList<double>>("last");
        QTest::addColumn<int>("divisions");
        QTest::addColumn<QList<double>>("labels");  // top to bottom
        // Weights of 80 and 85 with a 70 goal give 59.5 to 97.75: a span of 38.25, / 8 = 4.78,
        // rounded to 5 divisions of 7.65.
        QTest::newRow("weight, 5 with the goal") << 0 << 70.0 << QList<double>{80, 0} << QList<double>{85, 0} << 5
                                                 << QList<double>{97.75, 90.1, 82.45, 74.8, 67.15, 59.5};
        // No goal, weights 64 and 72: a span of 82.8 - 54.4 = 28.4, / 8 = 3.55, rounded to 4
        // divisions of 7.1.
        QTest::newRow("weight, 4 without a goal") << 0 << 0.0 << QList<double>{64, 0} << QList<double>{72, 0} << 4
                                                  << QList<double>{82.8, 75.7, 68.6, 61.5, 54.4};
        // A waist of 90 on the first day only: a span of 103.5 - 76.5 = 27, / 8 = 3.375, rounded
        // to 3 divisions of 9.
        QTest::newRow("waist, 3") << 1 << 70.0 << QList<double>{80, 90} << QList<double>{85, 0} << 3
                                  << QList<double>{103.5, 94.5, 85.5, 76.5};
        // Both waists are 3: a span of 3.45 - 2.55 = 0.9, under 4, so only the two ends are
        // labelled.
        QTest::newRow("waist, none") << 1 << 70.0 << QList<double>{80, 3} << QList<double>{85, 3} << 0
                                     << QList<double>{3.45, 2.55};
    }
    void bodyValueAxisDivisions()
    {
        QFETCH(int, part);
        QFETCH(double, goal);
        QFETCH(QList<double>, first);
        QFETCH(QList<double>, last);
        QFETCH(int, divisions);
        QFETCH(QList<double>, labels);
        // Set before opening so that the first drawing already uses it; the row with a goal of 0
        // expects a weight scale drawn without a goal.
        G().gGoalWeight = float(goal);
        addBody(kDiet, kDay1, first[0], first[1]);
        addBody(kDiet, kDay3, last[0], last[1]);
        auto* w = open<frmWeightLossGraph>();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Weight is the graph's first part, so only the other parts need a choice.
        if (part != 0) choose(w->cmbBodyPart, part);
        // Lets the axis labels settle on screen before they are read from the scene.
        QCoreApplication::processEvents();
        QCOMPARE(w->scale.divisions, divisions);
        QList<double> shown;
        // The heights are dropped; the row compares the values in top-to-bottom order.
        for (const auto& [height, value] : valueLabels(w->MSChart1, Qt::AlignLeft)) shown << value;
        QCOMPARE(shown, labels);
        QCOMPARE(fixture.takeErrorReports(), QStringList());
    }

    // Each drawing replaces the axes: a graph drawn again over another scale shows only its new labels.
    void redrawShowsOneSetOfAxisLabels()
    {
        addBody(kDiet, kDay1, 80, 0, 24);
        addBody(kDiet, kDay2, 0, 90, 25);
        addBody(kDiet, kDay3, 85, 0, 26);
        auto* line = open<frmWeightLossGraph>();
        QVERIFY(QTest::qWaitForWindowExposed(line));
        // Each part changes the scale; the waist also brings a second axis whose labels must not
        // remain once BMI and weight are drawn.
        for (int part : {1, 10, 0}) {  // waist in inches with a second axis, BMI, weight
            choose(line->cmbBodyPart, part);
            QCoreApplication::processEvents();
            for (Qt::Alignment side : {Qt::AlignLeft, Qt::AlignRight}) {
                const auto labels = valueLabels(line->MSChart1, side);
                QVERIFY2(oneFallingColumn(labels),
                         qPrintable(QStringLiteral("part %1: %2 labels").arg(part).arg(labels.size())));
            }
            // A drawing that left no labels at all would pass the column check, so at least one
            // label on the left is required.
            QVERIFY(!valueLabels(line->MSChart1, Qt::AlignLeft).isEmpty());
            if (const QString folder = qEnvironmentVariable("READABILITY_PICTURES"); !folder.isEmpty())
                line->grab().save(folder + QStringLiteral("/body graph redrawn %1.png").arg(part));
        }
        line->close();

        // Rowing at 800 kcal on kDay1 makes that day's bars reach 800.
        addExercise(kDiet, kDay1, "Rowing", 800, 30);
        addExercise(kDiet, kDay3, "Walking", 50, 10);
        auto* bars = open<frmExerciseGraph2>();
        QVERIFY(QTest::qWaitForWindowExposed(bars));
        // The navigator moves to the last day before the switch, so the pie is drawn after bars
        // have been shown.
        bars->rsGraphDates->moveLast();
        click(bars, QStringLiteral("optGlobal"));
        QCoreApplication::processEvents();
        // Any axis labels left from the bar chart would be parsed here; the pie's own labels end
        // in % and are not counted.
        QCOMPARE(shownNumbers(bars->MSChart1).size(), 0);  // a pie has no axes
        const QString folder = qEnvironmentVariable("READABILITY_PICTURES");
        if (!folder.isEmpty()) bars->grab().save(folder + QStringLiteral("/top ten pie after bars.png"));
        click(bars, QStringLiteral("optLocal"));
        // Back to kDay1 after switching to the local view, which redraws bars over the 800 kcal
        // day.
        bars->rsGraphDates->moveFirst();
        QCoreApplication::processEvents();
        const auto labels = valueLabels(bars->MSChart1, Qt::AlignLeft);
        QVERIFY2(oneFallingColumn(labels), qPrintable(QString::number(labels.size())));
        // The top label is the value axis's 1000, above the 800 bar.
        QCOMPARE(labels.first().second, 1000.0);
        if (!folder.isEmpty()) bars->grab().save(folder + QStringLiteral("/top ten bars after pie.png"));
        QCOMPARE(fixture.takeErrorReports(), QStringList());
    }

    void bodyLabelSteps_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("step");
        QTest::newRow("19") << 19 << 1;
        QTest::newRow("20") << 20 << 2;
        QTest::newRow("30") << 30 << 2;
        QTest::newRow("50") << 50 << 4;
        QTest::newRow("70") << 70 << 4;
    }
    void bodyLabelSteps()
    {
        QFETCH(int, days);
        QFETCH(int, step);
        // Weights only on the first and the last day; the rows still cover every day between.
        addBody(kDiet, kDay1, 80);
        addBody(kDiet, kDay1.addDays(days - 1), 79);
        auto* w = open<frmWeightLossGraph>();
        QCOMPARE(w->chartRows.count(), days);
        QCOMPARE(w->labelStep, step);
    }

    // --- diary ---

    void diaryFeelings()
    {
        // The diary stores 1 as the best and 10 as the worst; the chart turns them round as 11
        // minus the entry, so 1 → 10, 10 → 1 and 4 → 7.
        addDiary(kDiet, kDay1, 1);   // Excellent
        addDiary(kDiet, kDay2, 10);  // Awful
        addDiary(kDiet, kDay3, 4);   // Good
        addDiary(kOtherDiet, kDay2, 5);
        addMeal(kDiet, kDay1, "B", 2150);
        addMeal(kDiet, kDay2, "B", 0);
        // Exercise only on kDay3, 8 kcal, read once the second list switches to exercise.
        addExercise(kDiet, kDay3, "Walking", 8, 2);
        QVERIFY(frmDiaryGraph::EnoughRecords());
        auto* w = open<frmDiaryGraph>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Diary graph: Sample Diet"));
        QCOMPARE(w->freTitle->title(), QStringLiteral("Subjective eval. vs Calories from food"));
        QCOMPARE(w->chartRows.series1, values({10.0, 1.0, 7.0}));
        // Food calories of 0 on kDay2 come from a recorded meal, so they stay a point at 0; kDay3
        // has no meal and is a gap.
        QCOMPARE(w->chartRows.series2, values({2150.0, 0.0, std::nullopt}));  // 0 stays a point
        QCOMPARE(w->valueAxis()->min(), 0.0);
        QCOMPARE(w->valueAxis()->max(), 10.0);
        // The calories have their own axis, tall enough for 2150, while the feeling axis keeps 0
        // to 10.
        QVERIFY(w->secondAxis()->max() >= 2150);
        QCOMPARE(label(w, "lblSeries1"), QStringLiteral("Feeling"));
        QCOMPARE(label(w, "lblSeries2"), QStringLiteral("Cal. food"));
        // The feeling words stand left of the chart, each level with its value: 10, 8, 6, 4 and 2.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The words run from best to worst; word i stands level with the value 10 - 2i, so 10, 8,
        // 6, 4 and 2.
        const QStringList words = {"lblExcellent", "lblVerygood", "lblAllRight", "lblNotsogood", "lblTerrible"};
        QChart* chart = w->MSChart1->chart();
        for (int i = 0; i < words.size(); ++i) {
            auto* word = find<QLabel>(w, words[i]);
            QVERIFY(word->isVisible());
            QVERIFY(word->geometry().right() < w->MSChart1->x());
            const QRectF plot = chart->plotArea();
            // The level of the value 10 - 2i in the plot: the plot's bottom is 0 and its top 10,
            // so the level is that fraction of the plot's height up from the bottom.
            const QPointF level(plot.left(), plot.bottom() - (10 - 2 * i) / 10.0 * plot.height());
            // From the chart's own coordinates to the scene, then to the view's viewport, then to
            // the window, where the labels' geometry lives.
            const QPoint inWindow =
                w->MSChart1->viewport()->mapTo(w, w->MSChart1->mapFromScene(chart->mapToScene(level)));
            // QTRY_ retries while events run, as the words are placed only after the chart's
            // layout settles.
            QTRY_VERIFY2(qAbs(word->geometry().center().y() - inWindow.y()) <= 1, qPrintable(words[i]));
        }
        QCOMPARE(label(w, "lblExcellent"), QStringLiteral("Excellent"));
        QVERIFY(label(w, "lblUnits").isEmpty());
        // kDay3's entry of 4 shows as 7, with its word.
        w->MSChart1_PointSelected(1, 3);
        QCOMPARE(label(w, "lblDataPoint"),
                 QStringLiteral("Value of  Subjective evaluation  on %1 is 7 - Good").arg(shortDate(kDay3)));
        w->MSChart1_PointSelected(1, 1);
        QVERIFY(label(w, "lblDataPoint").endsWith(QStringLiteral("is 10 - Excellent")));
        w->MSChart1_PointSelected(2, 1);
        QCOMPARE(label(w, "lblDataPoint"),
                 QStringLiteral("Value of Calories from food on %1 is 2150 kcal").arg(shortDate(kDay1)));

        // Index 1 switches the second series to calories from exercise, which exist only on kDay3.
        choose(w->cmbCaloriesFrom, 1);
        QCOMPARE(w->freTitle->title(), QStringLiteral("Subjective eval. vs Calories through exercise"));
        QCOMPARE(label(w, "lblSeries2"), QStringLiteral("Cal. exercise"));
        QCOMPARE(w->chartRows.series2, values({std::nullopt, std::nullopt, 8.0}));
        w->MSChart1_PointSelected(2, 3);
        QCOMPARE(label(w, "lblDataPoint"),
                 QStringLiteral("Value of Calories through exercise on %1 is 8 kcal").arg(shortDate(kDay3)));
    }

    // --- meal types ---

    // Each slice's label is drawn in its design ink, its hue kept, moved just far enough to read on the
    // slice: at 4.5 : 1, and below 4.7 : 1 when the design ink had to move.
    static void checkPieLabels(QPieSeries* pie, const QList<QColor>& design)
    {
        QVERIFY(pie);
        QCOMPARE(pie->slices().size(), design.size());
        // Each slice's label is checked against its own fill.
        for (int c = 0; c < int(design.size()); ++c) {
            QPieSlice* slice = pie->slices()[c];
            const QColor ink = slice->labelColor();
            const double contrast = ReadableColour::contrast(ink, slice->brush().color());
            QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("slice %1: %2").arg(c).arg(contrast)));
            // When the design ink already reaches 4.5 : 1 it must be kept unchanged; otherwise it
            // may move only until it reaches that contrast, with its hue kept within 6 degrees.
            if (ReadableColour::contrast(design[c], slice->brush().color()) < 4.5) {
                QVERIFY2(contrast < 4.7, qPrintable(QStringLiteral("slice %1 moved too far: %2").arg(c).arg(contrast)));
                QVERIFY(qAbs(ink.hslHue() - design[c].hslHue()) <= 6);
            } else {
                QCOMPARE(ink, design[c]);
            }
        }
    }
    static void checkPieLabels(frmFoodsGraph2* w, const std::array<QColor, 4>& design)
    {
        // The chart's first series is expected to be the pie; a failed cast gives null, which
        // fails the first check in the other overload.
        auto* pie = qobject_cast<QPieSeries*>(w->MSChart1->chart()->series().value(0));
        checkPieLabels(pie, QList<QColor>(design.begin(), design.end()));
        // QVERIFY and QCOMPARE in a called function return only from that function, so a failure
        // there is checked here before the slices are indexed.
        if (QTest::currentTestFailed()) return;
        // The colours the window keeps for its labels must be the ones the slices carry.
        for (int c = 0; c < 4; ++c) QCOMPARE(pie->slices()[c]->labelColor(), w->labelColours[size_t(c)]);
    }

    void mealTypePies()
    {
        // Three meal types on kDay1 and an "S" meal on kDay3; the other diet's kDay2 meal must not
        // count.
        addMeal(kDiet, kDay1, "B", 300);
        addMeal(kDiet, kDay1, "L", 100);
        addMeal(kDiet, kDay1, "K", 100);
        addMeal(kDiet, kDay3, "S", 500);
        addMeal(kOtherDiet, kDay2, "B", 900);
        auto* w = open<frmFoodsGraph2>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Meal type graphs: Sample Diet"));
        QVERIFY(w->DailyMode);
        // Three records in the navigator, kDay1, kDay2 and kDay3, so the range's day without
        // entries is one of them.
        QCOMPARE(w->Adodc1->text(), QStringLiteral("Meal Journal Record: 1 out of 3"));
        // The third place holds the "S" meal, absent on kDay1; the others hold 300, 100 and 100.
        QCOMPARE(w->pieValues, (std::array<double, 4>{300, 100, 0, 100}));
        QCOMPARE(w->pieCaption(),
                 QStringLiteral("Breakdown of calories consumed daily per meal type: ") + shortDate(kDay1));
        checkPieLabels(w, {QColor(255, 255, 204), QColor(255, 224, 224), QColor(224, 204, 255), QColor(224, 200, 214)});

        w->rsGraphDates->moveNext();  // a day without entries of the diet
        QCOMPARE(w->Adodc1->text(), QStringLiteral("Meal Journal Record: 2 out of 3"));
        QCOMPARE(w->pieValues, (std::array<double, 4>{0, 0, 0, 0}));
        QCOMPARE(w->pieCaption(), QStringLiteral("No entries for this day: ") + shortDate(kDay2));

        // Range mode adds each type over the whole range into one record, though the caption calls
        // the figures averages.
        click(w, QStringLiteral("cmdTotalAverage"));
        QVERIFY(!w->DailyMode);
        QCOMPARE(w->Adodc1->text(), QStringLiteral("Meal Journal Record: 1 out of 1"));
        QCOMPARE(w->pieValues, (std::array<double, 4>{300, 100, 500, 100}));  // sums, under "Average"
        QCOMPARE(w->pieCaption(),
                 QStringLiteral("Average kcal per meal for range: %1 to %2").arg(shortDate(kDay1), shortDate(kDay3)));
        checkPieLabels(w, {QColor(255, 255, 204), QColor(255, 224, 224), QColor(204, 204, 255), QColor(224, 200, 214)});
        w->rsGraphDates->moveLast();
        // In range mode the navigator's moves do not redraw the pie.
        QCOMPARE(w->pieValues, (std::array<double, 4>{300, 100, 500, 100}));  // moves redraw nothing

        // A refused daily run keeps the range mode, so a move still redraws nothing.
        w->cmbFrom->setCurrentIndex(1);
        w->cmbTo->setCurrentIndex(1);
        QString text;
        answerMessage(true, &text);
        click(w, QStringLiteral("cmdDailyGraph"));
        QCOMPARE(text, QStringLiteral("Please check for error in date range."));
        QVERIFY(!w->DailyMode);
        w->rsGraphDates->moveFirst();
        QCOMPARE(w->pieValues, (std::array<double, 4>{300, 100, 500, 100}));

        // Index 0 in both lists gives kDay1 to kDay3, the whole journal again.
        w->cmbFrom->setCurrentIndex(0);
        w->cmbTo->setCurrentIndex(0);
        click(w, QStringLiteral("cmdDailyGraph"));
        QVERIFY(w->DailyMode);
        QCOMPARE(w->Adodc1->text(), QStringLiteral("Meal Journal Record: 1 out of 3"));
        QCOMPARE(w->pieValues, (std::array<double, 4>{300, 100, 0, 100}));
    }

    void mealTypesOverFiveYears()
    {
        addMeal(kDiet, kDay1, "B", 300);
        // 1826 days after the first day is past the five-year limit, so opening refuses the range
        // and the navigator stays empty.
        addMeal(kDiet, kDay1.addDays(1826), "B", 300);
        QString text;
        answerMessage(true, &text);
        auto* w = open<frmFoodsGraph2>();
        QCOMPARE(text, QStringLiteral("You have passed the maximum range of 5 years"));
        QCOMPARE(w->rsGraphDates->count(), 0);
        QCOMPARE(w->Adodc1->text(), QStringLiteral("Meal Journal Record: 0 out of 0"));
        QCOMPARE(w->pieValues, (std::array<double, 4>{0, 0, 0, 0}));
        // Answers the message the range button raises; with no rows, the sums come out as 0
        // instead of failing.
        answerMessage();
        click(w, QStringLiteral("cmdTotalAverage"));  // Null sums count as 0
        QCOMPARE(w->pieValues, (std::array<double, 4>{0, 0, 0, 0}));
        QCOMPARE(fixture.takeErrorReports(), QStringList());
    }

    // --- top ten ---

    void topTenDayBars()
    {
        const QString longName = QStringLiteral("A very long exercise name that runs on and on");
        // Twelve sessions of 101 to 112 kcal on kDay1, their numbers zero-padded so the names sort
        // in numeric order.
        for (int i = 1; i <= 12; ++i)
            addExercise(kDiet, kDay1, QStringLiteral("Exercise %1").arg(i, 2, 10, QLatin1Char('0')), 100 + i, 10);
        addExercise(kDiet, kDay3, "Rowing", 300, 30);
        addExercise(kDiet, kDay3, "Walking", 50, 10);
        addExercise(kDiet, kDay3, "Yoga", 60, 20);
        addExercise(kOtherDiet, kDay3, "Boxing", 999, 10);
        auto* w = open<frmExerciseGraph2>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Top ten: Sample Diet"));
        // kDay2 counts as a record although it has no entries; the caption ends with two spaces.
        QCOMPARE(w->Adodc1->text(), QStringLiteral("Top ten for %1. Record: 1 out of 3  ").arg(shortDate(kDay1)));
        QCOMPARE(w->barValues.size(), 10);
        // Exercise 12 at 112 down to Exercise 03 at 103; 101 and 102 fall outside the ten.
        QCOMPARE(w->barValues.first(), 112.0);  // the ten largest, largest first
        QCOMPARE(w->barValues.last(), 103.0);
        QCOMPARE(w->axisTitle(), QStringLiteral(" "));
        QVERIFY(w->txtTopTen[9]->isVisible());
        QCOMPARE(w->txtTopTen[0]->text(), QStringLiteral("Exercise 12"));
        // Each name box stands centred under its own bar, clear of its neighbours, wherever the
        // value axis's labels put the plot.
        auto namesUnderBars = [w] {
            QChart* chart = w->MSChart1->chart();
            for (int c = 0; c < 10; ++c) {
                const QPointF bar = chart->mapToPosition(QPointF(c, 0), chart->series().first());
                const int centre = w->MSChart1->viewport()->mapTo(w, w->MSChart1->mapFromScene(bar)).x();
                const QRect box = w->txtTopTen[size_t(c)]->geometry();
                // A box centre more than one pixel from its bar, a box touching the next one, or a
                // box narrower than 50 pixels fails.
                if (qAbs(box.center().x() - centre) > 1) return false;
                if (c < 9 && box.right() >= w->txtTopTen[size_t(c + 1)]->x()) return false;
                if (box.width() < 50) return false;
            }
            return true;
        };
        // Retried while events run, since the boxes are placed after the chart's layout.
        QTRY_VERIFY(namesUnderBars());

        // setCurrentIndex sends no activated signal; moving away and back redraws kDay1 with the
        // old measure, so the bars still read 112.
        w->cmbExTmRt->setCurrentIndex(1);  // a new measure shows only after a button
        w->rsGraphDates->moveLast();
        w->rsGraphDates->moveFirst();
        QCOMPARE(w->barValues.first(), 112.0);
        // The eleventh and twelfth are left out; a long name shows its first 30 characters.
        click(w, QStringLiteral("cmdGraph"));
        // All twelve sessions last 10 minutes, and only ten bars are shown.
        QCOMPARE(w->barValues, QList<double>(10, 10.0));
        QVERIFY(w->txtTopTen.back()->isVisible());
        w->cmbExTmRt->setCurrentIndex(0);
        click(w, QStringLiteral("cmdGraph"));
        // Added after the calories drawing; this 500-kcal session becomes the day's largest once
        // the graph is drawn again.
        addExercise(kDiet, kDay1, longName, 500, 10);
        click(w, QStringLiteral("cmdGraph"));
        QCOMPARE(w->txtTopTen[0]->text(), longName.left(30));
        QTRY_VERIFY(namesUnderBars());

        // kDay2 has no entries of this diet: zero bars, a notice in place of the axis title, and
        // no names.
        w->rsGraphDates->moveNext();  // a day without entries
        QCOMPARE(w->Adodc1->text(), QStringLiteral("Top ten for %1. Record: 2 out of 3  ").arg(shortDate(kDay2)));
        QCOMPARE(w->axisTitle(), QStringLiteral("No records today"));
        QCOMPARE(w->barValues, QList<double>(10, 0.0));
        QVERIFY(!w->txtTopTen[0]->isVisible());

        w->rsGraphDates->moveNext();
        // kDay3 holds Rowing 300, Yoga 60 and Walking 50, so only three names show.
        QCOMPARE(w->barValues.mid(0, 3), (QList<double>{300, 60, 50}));
        QVERIFY(w->txtTopTen[2]->isVisible());
        QVERIFY(!w->txtTopTen[3]->isVisible());

        // The range averages per entry: the navigator stops, the caption names the range.
        click(w, QStringLiteral("cmdTotalAverage"));
        QVERIFY(!w->DailyMode);
        QVERIFY(!w->Adodc1->isEnabled());
        QCOMPARE(w->Adodc1->text(), QStringLiteral("Top ten average for range"));
        // Per-entry averages over kDay1 to kDay3: the 500-kcal long name, then Rowing's 300, then
        // Exercise 12's 112; the other diet's 999 is not counted.
        QCOMPARE(w->barTexts.mid(0, 3), (QStringList{"500.00", "300.00", "112.00"}));
        QCOMPARE(w->txtTopTen[1]->text(), QStringLiteral("Rowing"));
    }

    // A bar's value reads clear of the chart's lines: 756 stood under the grid line at 800.
    void topTenValuesClearOfTheLines()
    {
        // Three values at different heights, with 756 close under the 800 grid line.
        for (const auto& [name, kcal] : {std::pair{"Rowing", 756}, {"Cycling", 410}, {"Walking", 198}})
            addExercise(kDiet, kDay1, QString::fromLatin1(name), kcal, 30);
        // A second day gives the journal two records.
        addExercise(kDiet, kDay2, "Rowing", 10, 1);
        auto* w = open<frmExerciseGraph2>();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
        QCOMPARE(w->barValues.mid(0, 3), (QList<double>{756, 410, 198}));
        if (const QString folder = qEnvironmentVariable("READABILITY_PICTURES"); !folder.isEmpty())
            w->grab().save(folder + QStringLiteral("/top ten values.png"));
        // The readability check reports any bar value that overlaps a chart line, and the findings
        // are printed on failure.
        const QList<Readability::Finding> findings = Readability::chartValuesClearOfLines(w);
        QVERIFY2(findings.isEmpty(), qPrintable(Readability::describe(findings)));
    }

    void topTenRates()
    {
        addExercise(kDiet, kDay1, "Cycling", 80, 10);
        // Per day, rates add up by exercise: 80 / 10 + 100 / 10 = 8 + 10 = 18 for Cycling on
        // kDay1.
        addExercise(kDiet, kDay1, "Cycling", 100, 10);  // 8 and 10 kcal a minute: 18 for the day
        addExercise(kDiet, kDay1, "Yoga", 30, 0);       // 0 minutes: left out
        // A half-minute walk of 10 kcal gives 20 kcal a minute; Rowing gives 31 / 6 ≈ 5.17.
        addExercise(kDiet, kDay2, "Walking", 10, 0.5);
        addExercise(kDiet, kDay2, "Rowing", 31, 6);  // 5.1666… kcal a minute
        auto* w = open<frmExerciseGraph2>();
        // Rate is index 2.
        w->cmbExTmRt->setCurrentIndex(2);
        click(w, QStringLiteral("cmdGraph"));
        // Only Cycling shows on kDay1, as Yoga's zero minutes give it no rate and so no second
        // bar.
        QCOMPARE(w->barValues.first(), 18.0);
        QCOMPARE(w->txtTopTen[0]->text(), QStringLiteral("Cycling"));
        QVERIFY(!w->txtTopTen[1]->isVisible());
        click(w, QStringLiteral("cmdTotalAverage"));
        // Each average goes in with two decimals, and its bar stands at that value and reads it.
        QCOMPARE(w->barTexts, (QStringList{"20.00", "9.00", "5.17"}));
        // Per-entry averages over the range are Walking 20, Cycling (8 + 10) / 2 = 9 and Rowing
        // 5.17, each bar drawn at its rounded value.
        QCOMPARE(w->barValues.mid(0, 3), (QList<double>{20, 9, 5.17}));
        // The texts drawn inside the plot must be exactly the bar texts, in bar order.
        QCOMPARE(plotTexts(w->MSChart1), w->barTexts);
        if (const QString folder = qEnvironmentVariable("READABILITY_PICTURES"); !folder.isEmpty())
            w->grab().save(folder + QStringLiteral("/top ten averages.png"));
        w->cmbExTmRt->setCurrentIndex(1);
        click(w, QStringLiteral("cmdTotalAverage"));
        // Time averages per entry: Cycling (10 + 10) / 2 = 10, Rowing 6, Walking 0.5 and Yoga 0,
        // written without a leading zero.
        QCOMPARE(w->barTexts, (QStringList{"10.00", "6.00", ".50", ".00"}));  // half a minute
        QCOMPARE(plotTexts(w->MSChart1), w->barTexts);
        QCOMPARE(fixture.takeErrorReports(), QStringList());
    }

    void topTenGlobalPie()
    {
        // Twelve exercises, three tying for tenth place.
        for (int i = 1; i <= 12; ++i)
            addExercise(kDiet, kDay1, QStringLiteral("Exercise %1").arg(i, 2, 10, QLatin1Char('0')),
                        i <= 9 ? 200 - i : 50, 10);
        // A second day, so the range spans two records; its entry adds 0 kcal.
        addExercise(kDiet, kDay2, "Exercise 01", 0, 10);
        auto* w = open<frmExerciseGraph2>();
        // Rate is chosen before the switch; the global view has no Rate and falls back to
        // Calories.
        w->cmbExTmRt->setCurrentIndex(2);
        click(w, QStringLiteral("optGlobal"));
        QVERIFY(!w->LocalMode);
        QCOMPARE(w->cmbExTmRt->count(), 2);  // no "Rate" over all sessions
        QCOMPARE(w->cmbExTmRt->currentText(), QStringLiteral("Calories"));
        QVERIFY(!w->cmdGraph->isEnabled());
        QVERIFY(w->freLegend->isVisible());
        QCOMPARE(w->MSChart1->width(), 444);
        QVERIFY(w->showsPie());
        // Nine named exercises and one slice for the rest, the three tied at 50 each.
        QCOMPARE(w->slices.size(), 10);
        QCOMPARE(w->lblLegend[9]->text(), QStringLiteral("Other exercises"));
        // The nine named give 199 + 198 + ... + 191 = 1755, and the three at 50 give 150, a total
        // of 1905; 199 / 1905 ≈ 10.4%, shown as 10%.
        QCOMPARE(w->lblPercent[0]->text(), QStringLiteral("10%"));  // 199 of 1905
        // The "Other exercises" slice: 150 / 1905 ≈ 7.9%, shown as 8%.
        QCOMPARE(w->lblPercent[9]->text(), QStringLiteral("8%"));   // 150 of 1905
        QVERIFY(w->lblLegend[9]->isVisible());
        QCOMPARE(w->pieCaption(),
                 QStringLiteral("Total calories of 1905 between %1 to %2").arg(shortDate(kDay1), shortDate(kDay2)));
        QVERIFY(!w->txtTopTen[0]->isVisible());
        // The slices in their design colours; the design's white labels darkened where they would
        // vanish on a pale slice.
        auto* pie = qobject_cast<QPieSeries*>(w->MSChart1->chart()->series().value(0));
        QVERIFY(pie);
        const QList<QColor> fills = {QColor(243, 195, 0),   QColor(152, 202, 0),   QColor(150, 150, 150),
                                     QColor(253, 152, 152), QColor(153, 153, 253), QColor(0, 128, 128),
                                     QColor(200, 0, 200),   QColor(253, 101, 0),   QColor(0, 50, 200),
                                     QColor(128, 128, 0)};
        // The fills follow the slice order, one colour per place.
        for (int c = 0; c < 10; ++c) QCOMPARE(pie->slices()[c]->brush().color(), fills[c]);
        // Every slice's design label colour is the same near-white; on pale fills checkPieLabels
        // expects it darkened only as far as 4.5 : 1.
        checkPieLabels(pie, QList<QColor>(10, QColor(255, 255, 250)));

        // Four exercises over minutes: four slices, legend rows 5 to 10 hidden.
        Db::run(
            QStringLiteral("DELETE FROM EXERCISE_JOURNAL_CHILD WHERE Exercise_Code IN (SELECT Exercise_Cd FROM "
                           "EX_DICTIONARY WHERE Ex_Desc > 'Exercise 04')"));
        // Time: five 10-minute sessions make the 50 minutes of the caption, and Exercise 01's two
        // sessions form one slice.
        w->cmbExTmRt->setCurrentIndex(1);
        click(w, QStringLiteral("cmdTotalAverage"));
        QCOMPARE(w->slices.size(), 4);
        QVERIFY(w->lblLegend[3]->isVisible());
        QVERIFY(!w->lblLegend[4]->isVisible());
        QCOMPARE(w->pieCaption(),
                 QStringLiteral("Total time of 50  minutes between %1 to %2").arg(shortDate(kDay1), shortDate(kDay2)));

        // A range whose total is 0: no slices, no error.
        w->cmbFrom->setCurrentIndex(1);
        w->cmbExTmRt->setCurrentIndex(0);
        Db::run(QStringLiteral("UPDATE EXERCISE_JOURNAL_CHILD SET Calories_F = 0"));
        click(w, QStringLiteral("cmdTotalAverage"));
        QVERIFY(w->slices.isEmpty());
        QVERIFY(!w->lblLegend[0]->isVisible());
        // A reversed range: the message, the pie stays.
        w->cmbTo->setCurrentIndex(1);
        answerMessage();
        click(w, QStringLiteral("cmdTotalAverage"));
        // The refusals leave no error report.
        QCOMPARE(fixture.takeErrorReports(), QStringList());

        // The option reads the dates too: a reversed range draws no pie.
        answerMessage();
        click(w, QStringLiteral("optLocal"));
        // The mode changes to local, but with the range refused no bars are drawn and the pie
        // stays.
        QVERIFY(w->LocalMode);  // the local layout, without bars over the reversed range
        QVERIFY(w->showsPie());
        answerMessage();
        click(w, QStringLiteral("optGlobal"));
        QVERIFY(!w->LocalMode);

        // From kDay1 to kDay2 again, a valid range.
        w->cmbFrom->setCurrentIndex(0);
        w->cmbTo->setCurrentIndex(0);
        click(w, QStringLiteral("optLocal"));
        QVERIFY(w->LocalMode);
        QCOMPARE(w->cmbExTmRt->count(), 3);
        QVERIFY(w->cmdGraph->isEnabled());
        QVERIFY(!w->freLegend->isVisible());
        QVERIFY(!w->showsPie());
        QVERIFY(w->DailyMode);
        // The local view comes back on kDay1's bars, with two records.
        QCOMPARE(w->Adodc1->text(), QStringLiteral("Top ten for %1. Record: 1 out of 2  ").arg(shortDate(kDay1)));
    }

    // The dictionary's longest exercise names in the legend: none runs past its row or over the next.
    void topTenGlobalLegendHoldsTheLongestNames()
    {
        // The ten longest names in the exercise dictionary, longest first.
        QSqlQuery codes =
            Db::run(QStringLiteral("SELECT Exercise_Cd FROM EX_DICTIONARY ORDER BY LENGTH(Ex_Desc) DESC LIMIT 10"));
        // The longest name gets 300 kcal and each later one 20 less, so the slices keep the names'
        // order, the longest first.
        for (int kcal = 300; Db::next(codes); kcal -= 20) {
            // A parent day row is added before each child entry.
            addDay("EXERCISE_JOURNAL_PARENT", kDiet, kDay1);
            Db::run(QStringLiteral("INSERT INTO EXERCISE_JOURNAL_CHILD (Diet_Code, TheDate, Exercise_Code, "
                                   "Unit_Amount, Calories_F) VALUES (?, ?, ?, 30, ?)"),
                    {kDiet, Dates::toText(kDay1), codes.value(0), kcal});
        }
        // A second day makes the range valid; at 100 kcal, Walking is smaller than any of the
        // listed names.
        addExercise(kDiet, kDay2, "Walking", 100, 30);
        auto* w = open<frmExerciseGraph2>();
        click(w, QStringLiteral("optGlobal"));
        QCOMPARE(w->slices.size(), 10);
        // Cut after its second line, the whole name in its tip; a short name stays whole, with no tip.
        const QString longest = w->slices[0].name;
        QVERIFY(longest.size() > 150);
        // The legend shows the name cut short with an ellipsis (U+2026), and the text before it
        // must be the start of the full name.
        QVERIFY(w->lblLegend[0]->text().endsWith(QChar(0x2026)));
        QVERIFY(longest.startsWith(w->lblLegend[0]->text().chopped(1)));
        QCOMPARE(w->lblLegend[0]->toolTip(), longest);
        QCOMPARE(w->lblLegend[9]->text(), QStringLiteral("Other exercises"));
        QCOMPARE(w->lblLegend[9]->toolTip(), QString());
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QString folder = qEnvironmentVariable("READABILITY_PICTURES");
        if (!folder.isEmpty()) w->grab().save(folder + QStringLiteral("/top ten legend.png"));
        // Collects the readability findings as strings, so a failure lists them.
        const auto findings = [w] {
            QStringList out;
            for (const Readability::Finding& f : Readability::check(w)) out << f.toString();
            return out;
        };
        QCOMPARE(findings(), QStringList());
        // The same names under the day's bars.
        click(w, QStringLiteral("optLocal"));
        QVERIFY(w->txtTopTen[9]->isVisible());
        if (!folder.isEmpty()) w->grab().save(folder + QStringLiteral("/top ten bars.png"));
        QCOMPARE(findings(), QStringList());
    }
};

// Creates the application that QtTest needs for widgets and runs each slot of TestGraphWindows.
QTEST_MAIN(TestGraphWindows)
#include "tst_graphwindows.moc"
