#include "graphs/frmDiaryGraph.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QValueAxis>

#include "app/GlobalVariables.h"

namespace {
const QString kForm = QStringLiteral("frmDiaryGraph");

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
    cmbCaloriesFrom = chooser;
    // The feeling words beside the fixed 0-10 axis, "Excellent" level with 10.
    const QList<std::pair<const char*, const char*>> words = {{"lblExcellent", "Excellent"},
                                                              {"lblVerygood", "Very good"},
                                                              {"lblAllRight", "All right"},
                                                              {"lblNotsogood", "Not so good"},
                                                              {"lblTerrible", "Terrible"}};
    for (int i = 0; i < words.size(); ++i) {
        auto* label = new QLabel(QLatin1String(words[i].second), this);
        label->setObjectName(QLatin1String(words[i].first));
        label->setTextFormat(Qt::PlainText);
        label->setGeometry(760, 120 + i * 60, 80, 18);
    }
    resize(850, height());
    loadWindow(QStringLiteral("Diary graph: "), Graphs::calorieSources(), true);
}

bool frmDiaryGraph::EnoughRecords() { return ::EnoughRecords(DatedTable::Diary, kForm); }

Graphs::ChartRows frmDiaryGraph::GetChartData()
{
    return Graphs::readChartRows(Graphs::diaryChart(cmbCaloriesFrom->currentIndex() == 0 ? 0 : 1, G().gDietCode));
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
    const QString suffix = series == 1 ? Graphs::GetWordValue(value) : QStringLiteral(" kcal");
    return QStringLiteral("Value of ") + GetSeriesName(series) + QStringLiteral(" on ") +
           QLocale().toString(day, QLocale::ShortFormat) + QStringLiteral(" is ") + value + suffix;
}

void frmDiaryGraph::formatValueAxis()
{
    valueAxis()->setRange(0, 10);
    if (secondAxis()) fitAxis(secondAxis(), chartRows.series2, {});
}
