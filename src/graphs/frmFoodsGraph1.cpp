/*
 * Draws the nutrient trend graph on the shared line-graph window. The constructor loads the
 * recommended amounts for the user's sex and age band, fills the chooser with nutrient items, then
 * hands over to loadWindow. On each draw, GetChartData reads the chosen item's daily rows and
 * overwrites the second series with one flat target. That target is the diet's calorie target when
 * the item has no code, or else its stored recommended amount. currentItem maps the chooser's
 * index straight into m_items, so the chooser's texts must stay in the same order as m_items.
 */
#include "graphs/frmFoodsGraph1.h"

#include <QComboBox>
#include <QLabel>

#include "app/GlobalVariables.h"
#include "app/RecommendationBand.h"
#include "platform/Clock.h"
#include "platform/Numbers.h"

namespace {
const QString kForm = QStringLiteral("frmFoodsGraph1");

LineGraphWindow::Look look()
{
    LineGraphWindow::Look l;
    l.series1 = QColor(255, 185, 0);
    l.series2 = QColor(0, 160, 240);
    l.series2Label = QColor(0, 255, 240);
    l.stat = QColor(216, 236, 123);
    l.pictures = true;
    return l;
}
}  // namespace

frmFoodsGraph1::frmFoodsGraph1(QWidget* parent)
    : LineGraphWindow(kForm, DatedTable::MealJournal, QStringLiteral("cmbNutrient"), look(), parent)
{
    cmbNutrient = chooser;
    lblSeries2->setToolTip(
        QStringLiteral("The blue line represents the target or recommended value for this nutrient. In some cases "
                       "there is no recommended value data."));
    // rsRDA is filled before the chooser and loadWindow, because GetChartData and GetNutrientRDA
    // read their target from it.
    LoadRDAs();
    // If reading the items fails, m_items stays empty, the chooser gets no texts, currentItem
    // yields null and the chart gets empty rows.
    trap("FillNutrientCombo", [this] { m_items = Graphs::nutrientItems(); });
    QStringList texts;
    for (const auto& item : m_items) texts << item.text;
    loadWindow(QStringLiteral("Nutrient graphs: "), texts, false);
}

bool frmFoodsGraph1::EnoughRecords() { return ::EnoughRecords(DatedTable::MealJournal, kForm); }

QString frmFoodsGraph1::GetRDAField() const
{
    return RecommendationBand::recommendationColumn(G().gGender,
                                                    RecommendationBand::ageInYears(G().gBirthdate, Clock::now()));
}

void frmFoodsGraph1::LoadRDAs()
{
    trap("LoadRDAs", [this] {
        rsRDA.clear();
        const QString column = GetRDAField();
        // Only slots 1 to 9 of gNutrient are read. An empty code gets no entry, so a lookup for it
        // falls back to 0.
        for (int i = 1; i <= 9; ++i) {
            const QString code = G().gNutrient[size_t(i)];
            if (!code.isEmpty()) rsRDA.insert(code, Graphs::recommendedAmount(code, column));
        }
    });
}

const Graphs::NutrientItem* frmFoodsGraph1::currentItem() const
{
    const int index = cmbNutrient->currentIndex();
    // An empty chooser reports index -1, and an index past m_items also gives null, so callers
    // must check.
    return index >= 0 && index < m_items.size() ? &m_items[index] : nullptr;
}

QString frmFoodsGraph1::GetNutrientRDA() const
{
    const Graphs::NutrientItem* item = currentItem();
    if (!item) return QStringLiteral("0");
    // An item without a code is the calorie item: its target is the diet's calorie goal, not a
    // recommended amount.
    if (item->code.isEmpty()) return QString::number(G().gDietCalories);
    return Numbers::singleText(float(rsRDA.value(item->code, 0)));
}

Graphs::ChartRows frmFoodsGraph1::GetChartData()
{
    const Graphs::NutrientItem* item = currentItem();
    if (!item) return {};
    Graphs::ChartRows rows = Graphs::nutrientRows(item->column, G().gDietCode);
    const double target = item->code.isEmpty() ? double(G().gDietCalories) : rsRDA.value(item->code, 0);
    // Every point gets the same value, so the second line is flat; a target of 2000 over 30 days
    // gives thirty points of 2000.
    for (auto& value : rows.series2) value = target;
    return rows;
}

QString frmFoodsGraph1::unitText() const
{
    const Graphs::NutrientItem* item = currentItem();
    return item ? Graphs::GetUnitNutrient(item->unit) : QString();
}

QString frmFoodsGraph1::frameTitle() const { return chooserText() + QStringLiteral(" intake per day"); }

QString frmFoodsGraph1::series2Caption() const { return QStringLiteral("Suggested"); }
