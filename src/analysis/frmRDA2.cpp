#include "analysis/frmRDA2.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "analysis/AnalysisLogic.h"
#include "analysis/AnalysisQueries.h"
#include "analysis/frmFoodsGraphsA.h"
#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "dateranges/DateList.h"
#include "dateranges/EnoughRecords.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/KeyActions.h"
#include "platform/LongText.h"
#include "platform/Numbers.h"
#include "platform/Twips.h"
#include "platform/Values.h"
#include "platform/WindowParts.h"

namespace {
const QString kForm = QStringLiteral("frmRDA2");

// The table's measures, in twips. A cell is three lines: name, unit, percentage and (at the right,
// over two lines) the food sources; "DRA", the recommendation and the 100 % bar; "Avg.", the average
// and its bar, which starts where the 100 % bar starts and stops at twice its length.
constexpr int kMargin = 120;
constexpr int kCellWidth = 6000;
constexpr int kColumnStep = 6060;
constexpr int kCellHeight = 900;
constexpr int kLine = 270;
constexpr int kTextHeight = 240;
constexpr int kBarLeft = 1500;
constexpr int kBarTop = 60;  // within its line
constexpr int kBarHeight = 120;
constexpr int kFullBar = 1120;  // the 100 % bar
constexpr int kTitleHeight = 1200;
constexpr int kFirstColumnCells = 7;  // under the dates, above the buttons
constexpr int kColumnCells = 10;
constexpr int kButtonHeight = 450;

// A bar picture: a strip shaded from `light` on top to `dark` at the bottom, stretched to the bar.
QPixmap barPicture(const QColor& light, const QColor& dark)
{
    QImage image(1, 8, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const double t = y / double(image.height() - 1);
        image.setPixelColor(0, y,
                            QColor::fromRgbF(float(light.redF() + (dark.redF() - light.redF()) * t),
                                             float(light.greenF() + (dark.greenF() - light.greenF()) * t),
                                             float(light.blueF() + (dark.blueF() - light.blueF()) * t)));
    }
    return QPixmap::fromImage(image);
}

QLabel* picture(QWidget* parent, const QString& name, const QPixmap& pixmap, const QRect& geometry)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setScaledContents(true);
    l->setPixmap(pixmap);
    return l;
}

// The food sources in the label's two lines: whole where they fit, else as far as the second line
// holds them, ended with "…", and the whole list in the tooltip.
void showSources(QLabel* label, const QString& sources) { WindowParts::setFittedText(label, sources); }

QLabel* cellLabel(QWidget* parent, const QString& name, int index, const QString& text, const QRect& geometry)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(index));
    l->setGeometry(geometry);
    l->setTextFormat(Qt::PlainText);
    return l;
}
}  // namespace

QPoint frmRDA2::cellOrigin(int c)
{
    // Seven cells fill the first column under the dates; every further column holds ten from the top.
    if (c < kFirstColumnCells) return {kMargin, kMargin + kTitleHeight + c * kCellHeight};
    const int column = 1 + (c - kFirstColumnCells) / kColumnCells;
    const int row = (c - kFirstColumnCells) % kColumnCells;
    return {kMargin + column * kColumnStep, kMargin + row * kCellHeight};
}

int frmRDA2::barWidth(double ratio) { return ratio <= 2 ? int(std::lround(ratio * kFullBar)) : 2 * kFullBar; }

frmRDA2::frmRDA2(QWidget* parent) : QWidget(parent)
{
    setObjectName(kForm);
    setAttribute(Qt::WA_DeleteOnClose);
    KeyActions::closeOnEscape(this);
    auto* freTitle = new QGroupBox(QStringLiteral("Dates"), this);
    freTitle->setObjectName(QStringLiteral("freTitle"));
    freTitle->setGeometry(twips(kMargin, kMargin / 2, kCellWidth, kTitleHeight));
    auto* from = new QLabel(QStringLiteral("From"), freTitle);
    from->setGeometry(twips(120, 330, 600, 330));
    cmbFrom = new QComboBox(freTitle);
    cmbFrom->setObjectName(QStringLiteral("cmbFrom"));
    cmbFrom->setGeometry(twips(750, 300, 2400, 360));
    auto* to = new QLabel(QStringLiteral("To"), freTitle);
    to->setGeometry(twips(120, 750, 600, 330));
    cmbTo = new QComboBox(freTitle);
    cmbTo->setObjectName(QStringLiteral("cmbTo"));
    cmbTo->setGeometry(twips(750, 720, 2400, 360));
    from->setBuddy(cmbFrom);
    to->setBuddy(cmbTo);
    const int buttonsTop = cellOrigin(kFirstColumnCells - 1).y() + kCellHeight + kMargin / 2;
    cmdCalculate = new QPushButton(QStringLiteral("&Calculate RDA"), this);
    cmdCalculate->setObjectName(QStringLiteral("cmdCalculate"));
    cmdCalculate->setGeometry(twips(kMargin, buttonsTop, 2100, kButtonHeight));
    cmdCancel = new QPushButton(QStringLiteral("&Exit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips(kMargin + 2280, buttonsTop, 1500, kButtonHeight));
    // The bar pictures the cells copy: under 100 % and from 100 % on. Never shown themselves.
    imgUnder = picture(this, QStringLiteral("imgUnder"), barPicture(QColor(255, 214, 150), QColor(230, 120, 20)),
                       twips(0, 0, kFullBar, kBarHeight));
    imgOver = picture(this, QStringLiteral("imgOver"), barPicture(QColor(190, 240, 160), QColor(70, 160, 40)),
                      twips(0, 0, kFullBar, kBarHeight));
    imgUnder->hide();
    imgOver->hide();
    connect(cmdCalculate, &QPushButton::clicked, this, &frmRDA2::cmdCalculate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    Form_Load();
}

bool frmRDA2::EnoughRecords() { return ::EnoughRecords(DatedTable::MealJournal, kForm); }

void frmRDA2::Form_Load()
{
    setWindowTitle(QStringLiteral("RDA values: ") + G().gDietName);
    SetOnLoadState();
    trapErrors(QStringLiteral("FillFromCombo"), kForm, ErrorScope::NoLog,
               [this] { fillDateList(cmbFrom, DatedTable::MealJournal, true); });
    trapErrors(QStringLiteral("FillToCombo"), kForm, ErrorScope::NoLog,
               [this] { fillDateList(cmbTo, DatedTable::MealJournal, false); });
    cmdCalculate_Click();
}

void frmRDA2::SetOnLoadState()
{
    trapErrors(QStringLiteral("GetActualRecRDA"), kForm, ErrorScope::NoLog, [this] {
        const QString column =
            Analysis::recommendationColumn(G().gGender, Analysis::ageInYears(G().gBirthdate, Clock::now()));
        const QList<Analysis::Recommended> nutrients = Analysis::recommendedNutrients(column);
        const QPixmap fullBar = barPicture(QColor(190, 205, 255), QColor(60, 90, 190));
        for (const Analysis::Recommended& nutrient : nutrients) {
            const double rec = nutrient.amount;
            const int c = int(cells.size());
            const QPoint origin = cellOrigin(c);
            const int x = origin.x(), y = origin.y();
            Cell cell;
            cell.nutName = nutrient.nutName;
            cell.description = nutrient.description;
            cell.recommendation = rec;
            // A name or unit of any length is laid out only as far as a line holds.
            cell.lblNutrients = cellLabel(this, QStringLiteral("lblNutrients"), c, LongText::line(nutrient.userName),
                                          twips(x, y, 1650, kTextHeight));
            cell.lblNutUnits = cellLabel(this, QStringLiteral("lblNutUnits"), c, LongText::line(nutrient.units),
                                         twips(x + 1680, y, 750, kTextHeight));
            cell.lblPrcnt = cellLabel(this, QStringLiteral("lblPrcnt"), c, QStringLiteral("0%"),
                                      twips(x + 2460, y, 840, kTextHeight));
            cell.lblNutSource = cellLabel(this, QStringLiteral("lblNutSource"), c, QString(),
                                          twips(x + 3330, y, kCellWidth - 3330, kLine + kTextHeight));
            cell.lblNutSource->setWordWrap(true);
            cell.lblNutSource->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            cellLabel(this, QStringLiteral("lblDRA"), c, QStringLiteral("DRA"), twips(x, y + kLine, 600, kTextHeight));
            cell.lblDRAValue = cellLabel(this, QStringLiteral("lblDRAValue"), c, Numbers::singleText(float(rec)),
                                         twips(x + 600, y + kLine, 870, kTextHeight));
            cell.imgDRA = picture(this, QStringLiteral("imgDRA(%1)").arg(c), fullBar,
                                  twips(x + kBarLeft, y + kLine + kBarTop, kFullBar, kBarHeight));
            cellLabel(this, QStringLiteral("Label1"), c, QStringLiteral("Avg."),
                      twips(x, y + 2 * kLine, 600, kTextHeight));
            cell.lblAvgValue = cellLabel(this, QStringLiteral("lblAvgValue"), c, QStringLiteral("0"),
                                         twips(x + 600, y + 2 * kLine, 870, kTextHeight));
            cell.imgAvg = picture(this, QStringLiteral("imgAvg(%1)").arg(c), imgUnder->pixmap(),
                                  twips(x + kBarLeft, y + 2 * kLine + kBarTop, 0, kBarHeight));
            auto* line = new QFrame(this);
            line->setObjectName(QStringLiteral("Line1(%1)").arg(c));
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            line->setGeometry(twips(x, y + kCellHeight - 60, kCellWidth, 30));
            cells << cell;
        }
    });
    // As wide as the columns the cells take, as tall as the longest column.
    const int columns = cells.size() <= kFirstColumnCells
                            ? 1
                            : 1 + int((cells.size() - kFirstColumnCells + kColumnCells - 1) / kColumnCells);
    const int height = std::max(cmdCalculate->geometry().bottom() * kTwipsPerPixel + kMargin,
                                kMargin + kColumnCells * kCellHeight + kMargin);
    resize(twips(0, 0, kMargin + columns * kColumnStep, height).size());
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
    // Not known until read: averages that cannot be read (a file that lacks the meals or their portions)
    // are no averages of 0.
    std::optional<QVariantMap> averages;
    trapErrors(QStringLiteral("GetAverageRDAData"), kForm, ErrorScope::NoLog, [&] {
        const Analysis::RangeRow row = Analysis::rangeTotal(Analysis::RangeTotal::Table, G().gDietCode, from, to);
        QVariantMap read;
        for (int i = 0; i < row.columns.size(); ++i) read.insert(row.columns[i], row.values[i]);
        averages = read;
    });
    GraphData(averages);
}

void frmRDA2::GraphData(const std::optional<QVariantMap>& averages)
{
    // Each cell fills on its own: a Null average or a text without sources never stops the others.
    // Damaged values (an average that overflows) are said once for the whole table.
    m_damagedSaid.restart();
    for (int c = 0; c < cells.size(); ++c) {
        Cell& cell = cells[c];
        trapErrors(QStringLiteral("GraphData"), kForm, ErrorScope::NoLog, [&](ErrorScope& scope) {
            scope.sayOnce(m_damagedSaid);
            // Averages that could not be read leave the average, its percentage and its bar empty; the
            // food sources rest on the nutrient alone.
            const QVariant avg = averages ? averages->value(QStringLiteral("AvgOfS") + cell.nutName) : QVariant();
            const double value = avg.isNull() || !avg.isValid() ? 0.0 : Values::number(avg);
            const QString shown = averages ? Numbers::format(value, QStringLiteral("###.0")) : QString();
            cell.lblAvgValue->setText(shown);
            showSources(cell.lblNutSource, foodSources(cell.description, c));
            if (!averages) {
                cell.lblPrcnt->clear();
                cell.imgAvg->resize(0, cell.imgAvg->height());
                return;
            }
            // The percentage follows the average and the recommendation as shown.
            const double shownRatio = Numbers::parse(shown).value_or(0.0) /
                                      Numbers::parse(cell.lblDRAValue->text()).value_or(cell.recommendation);
            cell.lblPrcnt->setText(Numbers::format(shownRatio * 100.0, QStringLiteral("###.0")) + QLatin1Char('%'));
            cell.imgAvg->setPixmap((shownRatio < 1 ? imgUnder : imgOver)->pixmap());
            cell.imgAvg->resize(barWidth(shownRatio) / kTwipsPerPixel, cell.imgAvg->height());
        });
    }
}
