#include "analysis/frmRDA2.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>

#include "analysis/AnalysisLogic.h"
#include "analysis/AnalysisQueries.h"
#include "analysis/frmFoodsGraphsA.h"
#include "app/DateList.h"
#include "app/EnoughRecords.h"
#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Numbers.h"
#include "platform/Values.h"

namespace {
const QString kForm = QStringLiteral("frmRDA2");
constexpr int kBarWidth = 1120 / 15;  // the 100 % bar
const QColor kUnder(255, 160, 50);
const QColor kOver(120, 200, 80);

QLabel* cellLabel(QWidget* parent, const QString& name, int index, const QString& text, const QRect& geometry)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(index));
    l->setGeometry(geometry);
    l->setTextFormat(Qt::PlainText);
    return l;
}

void paintBar(QLabel* bar, const QColor& colour)
{
    bar->setAutoFillBackground(true);
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, colour);
    bar->setPalette(p);
}
}  // namespace

frmRDA2::frmRDA2(QWidget* parent) : QWidget(parent)
{
    setObjectName(kForm);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* freTitle = new QGroupBox(QStringLiteral("Dates"), this);
    freTitle->setObjectName(QStringLiteral("freTitle"));
    freTitle->setGeometry(8, 4, 300, 80);
    auto* from = new QLabel(QStringLiteral("From"), freTitle);
    from->setGeometry(8, 22, 40, 22);
    cmbFrom = new QComboBox(freTitle);
    cmbFrom->setObjectName(QStringLiteral("cmbFrom"));
    cmbFrom->setGeometry(50, 20, 160, 24);
    auto* to = new QLabel(QStringLiteral("To"), freTitle);
    to->setGeometry(8, 50, 40, 22);
    cmbTo = new QComboBox(freTitle);
    cmbTo->setObjectName(QStringLiteral("cmbTo"));
    cmbTo->setGeometry(50, 48, 160, 24);
    from->setBuddy(cmbFrom);
    to->setBuddy(cmbTo);
    cmdCalculate = new QPushButton(QStringLiteral("&Calculate RDA"), this);
    cmdCalculate->setObjectName(QStringLiteral("cmdCalculate"));
    cmdCalculate->setGeometry(8, 620, 140, 30);
    cmdCancel = new QPushButton(QStringLiteral("&Exit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(160, 620, 100, 30);
    connect(cmdCalculate, &QPushButton::clicked, this, &frmRDA2::cmdCalculate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    Form_Load();
}

bool frmRDA2::EnoughRecords() { return ::EnoughRecords(DatedTable::MealJournal, kForm); }

void frmRDA2::Form_Load()
{
    setWindowTitle(QStringLiteral("RDA values: ") + G().gDietName);
    SetOnLoadState();
    trapErrors(QStringLiteral("FillFromCombo"), kForm, ErrorScope::NoLog, [this] { fillDateList(cmbFrom, DatedTable::MealJournal, true); });
    trapErrors(QStringLiteral("FillToCombo"), kForm, ErrorScope::NoLog, [this] { fillDateList(cmbTo, DatedTable::MealJournal, false); });
    cmdCalculate_Click();
}

void frmRDA2::SetOnLoadState()
{
    trapErrors(QStringLiteral("GetActualRecRDA"), kForm, ErrorScope::NoLog, [this] {
        const QString column =
            Analysis::recommendationColumn(G().gGender, Analysis::ageInYears(G().gBirthdate, Clock::now()));
        QSqlQuery q = Db::run(
            QStringLiteral("SELECT User_Name, Units, Nutrient_Desc, %1, Nut_Name FROM NUTRIENTS ORDER BY User_Name")
                .arg(column));
        // Cells in three columns from the top: 7 under the dates, then 10 a column.
        while (Db::next(q)) {
            const double rec = Values::number(q.value(3));
            if (!(rec > 0)) continue;
            const int c = int(cells.size());
            const int column = c < 7 ? 0 : 1 + (c - 7) / 10;
            const int row = c < 7 ? c + 1 : (c - 7) % 10;
            const QRect box(8 + column * 330, 90 * 0 + 4 + row * 60 + (c < 7 ? 30 : 0), 322, 58);
            Cell cell;
            cell.nutName = q.value(4).toString();
            cell.description = q.value(2).toString();
            cell.recommendation = rec;
            const int x = box.x(), y = box.y();
            cell.lblNutrients =
                cellLabel(this, QStringLiteral("lblNutrients"), c, q.value(0).toString(), QRect(x, y, 110, 16));
            cell.lblNutUnits =
                cellLabel(this, QStringLiteral("lblNutUnits"), c, q.value(1).toString(), QRect(x + 112, y, 50, 16));
            cell.lblPrcnt =
                cellLabel(this, QStringLiteral("lblPrcnt"), c, QStringLiteral("0%"), QRect(x + 164, y, 56, 16));
            cell.lblNutSource =
                cellLabel(this, QStringLiteral("lblNutSource"), c, QString(), QRect(x + 222, y, 100, 34));
            cell.lblNutSource->setWordWrap(true);
            QFont small = cell.lblNutSource->font();
            small.setPointSizeF(6.5);
            cell.lblNutSource->setFont(small);
            cellLabel(this, QStringLiteral("lblDRA"), c, QStringLiteral("DRA"), QRect(x, y + 18, 40, 16));
            cell.lblDRAValue = cellLabel(this, QStringLiteral("lblDRAValue"), c, Numbers::singleText(float(rec)),
                                         QRect(x + 40, y + 18, 60, 16));
            cell.imgDRA = cellLabel(this, QStringLiteral("imgDRA"), c, QString(), QRect(x + 100, y + 22, kBarWidth, 8));
            paintBar(cell.imgDRA, QColor(90, 120, 200));
            cellLabel(this, QStringLiteral("Label1"), c, QStringLiteral("Avg."), QRect(x, y + 36, 40, 16));
            cell.lblAvgValue =
                cellLabel(this, QStringLiteral("lblAvgValue"), c, QStringLiteral("0"), QRect(x + 40, y + 36, 60, 16));
            cell.imgAvg = cellLabel(this, QStringLiteral("imgAvg"), c, QString(), QRect(x + 100, y + 40, 0, 8));
            paintBar(cell.imgAvg, kUnder);
            auto* line = new QFrame(this);
            line->setObjectName(QStringLiteral("Line1(%1)").arg(c));
            line->setFrameShape(QFrame::HLine);
            line->setGeometry(x, y + 55, 322, 2);
            cells << cell;
        }
    });
    const int columns = cells.size() <= 7 ? 1 : 1 + int((cells.size() - 7 + 9) / 10);
    resize(8 + columns * 330, 660);
}

QString frmRDA2::foodSources(const QString& description, int cell)
{
    const int p1 = int(description.indexOf(QLatin1Char('@')));
    const int p2 = p1 < 0 ? -1 : int(description.indexOf(QLatin1Char('@'), p1 + 1));
    if (p1 < 0 || p2 < 0) return QString();
    const QString sources = description.mid(p1 + 1, p2 - p1 - 1);
    return cell == 7 ? sources.mid(70) : sources;
}

void frmRDA2::cmdCalculate_Click()
{
    const QDate from = cmbFrom->currentData().toDate();
    const QDate to = cmbTo->currentData().toDate();
    if (!from.isValid() || !to.isValid() || from > to) {
        frmMessage::Show(QStringLiteral("Please check for error in date range.,1"));
        return;
    }
    QVariantMap averages;
    bool fetched = false;
    trapErrors(QStringLiteral("GetAverageRDAData"), kForm, ErrorScope::NoLog, [&] {
        const Analysis::Statement st = Analysis::GetAverageRDAData(from, to, G().gDietCode);
        QSqlQuery q = Db::run(st.sql, st.values);
        if (Db::next(q))
            for (int i = 0; i < q.record().count(); ++i) averages.insert(q.record().fieldName(i), q.value(i));
        fetched = true;
    });
    if (fetched) GraphData(averages);
}

void frmRDA2::GraphData(const QVariantMap& averages)
{
    // Each cell fills on its own: a Null average or a text without sources never stops the others.
    for (int c = 0; c < cells.size(); ++c) {
        Cell& cell = cells[c];
        trapErrors(QStringLiteral("GraphData"), kForm, ErrorScope::NoLog, [&] {
            const QVariant avg = averages.value(QStringLiteral("AvgOfS") + cell.nutName);
            const double value = avg.isNull() || !avg.isValid() ? 0.0 : Values::number(avg);
            const QString shown = value == 0 ? QStringLiteral("0") : Numbers::format(value, QStringLiteral("###.0"));
            cell.lblAvgValue->setText(shown);
            cell.lblNutSource->setText(foodSources(cell.description, c));
            // The percentage follows the average and the recommendation as shown.
            const double shownRatio = Numbers::parse(shown).value_or(0.0) /
                                      Numbers::parse(cell.lblDRAValue->text()).value_or(cell.recommendation);
            cell.lblPrcnt->setText(value == 0 ? QStringLiteral("0%")
                                              : Numbers::format(shownRatio * 100.0, QStringLiteral("###.0")) +
                                                    QLatin1Char('%'));
            paintBar(cell.imgAvg, shownRatio < 1 ? kUnder : kOver);
            cell.imgAvg->resize(shownRatio <= 2 ? int(std::lround(shownRatio * kBarWidth)) : 2 * kBarWidth,
                                cell.imgAvg->height());
        });
    }
}
