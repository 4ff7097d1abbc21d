/*
 * Builds the diary graph on the shared line chart: how the user felt, against food or exercise
 * calories, with the feeling on a fixed 0-10 axis and the calories on a second axis fitted to
 * them. Five word labels stand in a column left of the chart. placeFeelingWords lines them up with
 * the axis values 10, 8, 6, 4 and 2 each time the plot area changes or formatValueAxis runs. Both
 * calls are queued so the chart's layout has settled before the words move.
 */
#include "graphs/frmDiaryGraph.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QValueAxis>

#include "app/GlobalVariables.h"

namespace {
const QString kForm = QStringLiteral("frmDiaryGraph");
constexpr int kWordsWidth = 82;  // the column of feeling words left of the chart
constexpr int kWordsGap = 6;     // between the words and the chart: its focus mark and a clear pixel at every scale

LineGraphWindow::Look look()
{
    LineGraphWindow::Look l;
    l.series1 = QColor(255, 185, 0);
    l.series2 = QColor(255, 255, 255);
    l.series2Label = QColor(255, 255, 255);
    l.stat = QColor(216, 236, 123);
    l.pictures = true;
    l.series2IsTarget = false;
    return l;
}
}  // namespace

frmDiaryGraph::frmDiaryGraph(QWidget* parent)
    : LineGraphWindow(kForm, DatedTable::Diary, QStringLiteral("cmbCaloriesFrom"), look(), parent)
{
    // The base class builds the chooser. Under this name it becomes the calories choice that
    // GetChartData and series2Caption read.
    cmbCaloriesFrom = chooser;
    // The feeling words stand left of the chart, beside the fixed 0-10 axis: "Excellent" level with
    // 10, then 8, 6, 4 and "Terrible" with 2. The chart moves right to make room for them.
    const QList<std::pair<const char*, const char*>> words = {{"lblExcellent", "Excellent"},
                                                              {"lblVerygood", "Very good"},
                                                              {"lblAllRight", "All right"},
                                                              {"lblNotsogood", "Not so good"},
                                                              {"lblTerrible", "Terrible"}};
    for (const auto& [name, text] : words) {
        auto* label = new QLabel(QLatin1String(text), this);
        label->setObjectName(QLatin1String(name));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Only the x and the height hold here; placeFeelingWords sets each label's y once the
        // chart has a value axis.
        label->setGeometry(8, 0, kWordsWidth, 18);
        feelingWords << label;
    }
    // The chart moves right by 88 pixels: the 82-pixel word column plus the 6-pixel gap.
    MSChart1->move(MSChart1->x() + kWordsWidth + kWordsGap, MSChart1->y());
    // The window widens to the moved chart's right edge plus a 9-pixel margin.
    resize(MSChart1->geometry().right() + 9, height());
    // Queued: the view places the chart in its scene only after the plot area has changed.
    connect(MSChart1->chart(), &QChart::plotAreaChanged, this, &frmDiaryGraph::placeFeelingWords, Qt::QueuedConnection);
    // The two calorie sources fill the chooser.
    loadWindow(QStringLiteral("Diary graph: "), Graphs::calorieSources(), true);
}

void frmDiaryGraph::placeFeelingWords()
{
    // Before the first drawing there is no axis to level the words with.
    if (!valueAxis()) return;
    for (int i = 0; i < feelingWords.size(); ++i) {
        QLabel* label = feelingWords[i];
        // Word i goes with the value 10 - 2i at the axis's left end: i = 0 gives 10 for
        // "Excellent", and i = 4 gives 2 for "Terrible".
        const QPoint level =
            MSChart1->viewport()->mapTo(this, chartPosition(valueAxis()->min(), 10 - 2 * i, valueAxis()));
        // The label is centred vertically on that level.
        label->move(label->x(), level.y() - label->height() / 2);
    }
}

void frmDiaryGraph::formatValueAxis()
{
    valueAxis()->setRange(0, 10);
    // The calories' axis is fitted to series 2 alone, with an empty second list.
    if (secondAxis()) fitAxis(secondAxis(), chartRows.series2, {});
    // Queued, so the words move only after the new range has laid out the plot.
    QMetaObject::invokeMethod(this, &frmDiaryGraph::placeFeelingWords, Qt::QueuedConnection);
}

bool frmDiaryGraph::EnoughRecords() { return ::EnoughRecords(DatedTable::Diary, kForm); }

Graphs::ChartRows frmDiaryGraph::GetChartData()
{
    // Index 0 asks for food calories (0); any other index asks for exercise calories (1).
    return Graphs::diaryRows(cmbCaloriesFrom->currentIndex() == 0 ? 0 : 1, G().gDietCode);
}

QString frmDiaryGraph::unitText() const { return QString(); }

QString frmDiaryGraph::frameTitle() const { return QStringLiteral("Subjective eval. vs ") + chooserText(); }

QString frmDiaryGraph::series1Caption() const { return QStringLiteral("Feeling"); }

QString frmDiaryGraph::series2Caption() const
{
    return cmbCaloriesFrom->currentIndex() == 0 ? QStringLiteral("Cal. food") : QStringLiteral("Cal. exercise");
}

QString frmDiaryGraph::GetSeriesName(int series) const
{
    return series == 1 ? QStringLiteral(" Subjective evaluation ") : chooserText();
}

QString frmDiaryGraph::readOut(int series, const QDate& day, const QString& value) const
{
    // The feeling's read-out ends in its word from GetWordValue, and the calories' read-out ends
    // in " kcal".
    const QString suffix = series == 1 ? Graphs::GetWordValue(value) : QStringLiteral(" kcal");
    return QStringLiteral("Value of ") + GetSeriesName(series) + QStringLiteral(" on ") +
           QLocale().toString(day, QLocale::ShortFormat) + QStringLiteral(" is ") + value + suffix;
}
