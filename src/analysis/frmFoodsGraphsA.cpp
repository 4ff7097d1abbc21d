/*
 * Builds the food analysis graphs window, which shows the current diet over a chosen range of
 * journal days in one of three views: the eaten and recommended pyramids, two
 * carbohydrate/fat/protein pies, or a bar chart of nutrients against their recommendations, each
 * view fed by its own RecordCursor. A run (Daily average or Total average) records the range, diet
 * and mode in m_run, fills or checks the date-range table, fetches the rows of the view on show,
 * empties the table again and draws through that cursor's moveComplete handler. The other views
 * are only marked unfetched and are read when the user switches to them, which refills the
 * date-range table for a daily run. The move handlers draw the picture for the cursor's current
 * row and build m_caption, which the navigator bar reads on each refresh. Form_Load starts with a
 * daily run as the window opens.
 */
#include "analysis/frmFoodsGraphsA.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QValueAxis>
#include <cmath>
#include <optional>

#include "analysis/AnalysisQueries.h"
#include "analysis/Pyramid.h"
#include "analysis/frmCFPRatio.h"
#include "app/GlobalVariables.h"
#include "app/PublicRoutines.h"
#include "app/frmMessage.h"
#include "dateranges/DateList.h"
#include "dateranges/DateRange.h"
#include "dateranges/EnoughRecords.h"
#include "platform/AppFont.h"
#include "platform/BarCanvas.h"
#include "platform/ChartAxes.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/DrawnPicture.h"
#include "platform/KeyActions.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/Numbers.h"
#include "platform/ReadableColour.h"
#include "platform/RecordCursor.h"
#include "platform/Twips.h"
#include "platform/Values.h"
#include "platform/WindowParts.h"
#include "platform/WindowRegistry.h"

namespace {
const QString kForm = QStringLiteral("frmFoodsGraphsA");
const ErrorTrap trap{kForm, ErrorScope::Log};
// Both form sizes share this height; only the width switches, between 659 and 800.
constexpr int kHeightPx = 580;
// The share of a nutrient's category its three bars take, and the recommended-amounts plot's ground.
constexpr qreal kRdaBarWidth = 0.9;
const QColor kRdaPlotGround(40, 44, 60);

// The point size defaults to the application's, so callers pass 8 or 9 only where a smaller text
// is wanted.
QLabel* colouredLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                      const QColor& colour, double pointSize = AppFont::kPointSize)
{
    QLabel* label = WindowParts::addLabel(parent, name, text, geometry, colour);
    QFont f = label->font();
    f.setPointSizeF(pointSize);
    label->setFont(f);
    return label;
}

// The text colour is kept apart from the swatch so a legend can write its texts in another colour,
// as the RDA legend does in black.
struct LegendRow {
    QString swatchName;
    QString labelName;
    QString text;
    QColor swatch;
    QColor textColour;
};

// A "Legend" frame of colour squares, each with its text beside it. Texts in the pale colours of the
// slices and bands stand on a black ground drawn inside the frame.
QGroupBox* legend(QWidget* parent, const QString& name, const QRect& geometry, const QList<LegendRow>& entries,
                  int columns, bool dark)
{
    auto* box = new QGroupBox(QStringLiteral("Legend"), parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    // Rounded up, and entries fill each column downwards first (col = i / rows, row = i % rows):
    // six entries in two columns give three rows, and entry 4 lands in column 1, row 1.
    const int rows = (int(entries.size()) + columns - 1) / columns;
    constexpr int kColumn = 80;
    for (int i = 0; i < entries.size(); ++i) {
        const LegendRow& entry = entries[i];
        const int col = i / rows, row = i % rows;
        // Every square and text stands whole on the frame's inside, below its caption and within
        // its border: rows start clear of the caption and the columns share the frame's width.
        WindowParts::addSwatch(box, entry.swatchName, QRect(8 + col * kColumn, 22 + row * 19, 12, 12), entry.swatch,
                               dark ? QColor(40, 40, 40) : box->palette().color(QPalette::Window));
        colouredLabel(box, entry.labelName, entry.text,
                      QRect(24 + col * kColumn, 20 + row * 19, columns > 1 ? kColumn - 20 : 80, 16),
                      dark ? ReadableColour::readableOn(entry.textColour, QColor(40, 40, 40)) : entry.textColour, 8);
    }
    // Only dark legends get this ground; the swatch edges and the readable text colours above were
    // chosen against the same 40, 40, 40 grey given here.
    if (dark) DrawnPicture::backdrop(box, name + QStringLiteral("Ground"), Qt::black, QColor(40, 40, 40));
    return box;
}

// Moves a one-line caption along its row, by as little as it takes, so that a slanted line drawn
// across it passes through the middle of the room between two of its letters, clear of both.
void passBetweenLetters(QLabel* caption, const DrawnPicture* picture)
{
    if (!caption || !picture) return;
    const QLineF line = picture->drawnLine();
    // A horizontal line never crosses the letters at a slant, and xAt below divides by dy.
    if (line.dy() == 0) return;
    const QFontMetricsF fm(caption->font());
    const QString text = caption->text();
    // The line runs through the middles of its end pixels; where it crosses the letters' height.
    const auto xAt = [&](double y) { return line.x1() + 0.5 + line.dx() * (y - 0.5 - line.y1()) / line.dy(); };
    // The baseline of a text centred vertically in the label's height.
    const double baseline = caption->y() + (caption->height() - fm.height()) / 2 + fm.ascent();
    // The line's x halfway up the capital letters: the mean of where it crosses the cap height and
    // the baseline.
    const double crossing = (xAt(baseline - fm.capHeight()) + xAt(baseline)) / 2;
    std::optional<double> shift;
    std::optional<double> previousRight;
    // For each pair of neighbouring non-space letters, the middle of the gap between their ink is
    // compared with the crossing and the smallest move is kept: gap middles at 140 and 157 with a
    // crossing at 150 need +10 and -7, so the caption moves 7 pixels left. Spaces are skipped, so
    // in "1  0  0" a gap runs from one digit's ink to the next across the spaces.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isSpace()) continue;
        // Each letter's ink box is placed after the advance of the text before it, in the
        // caption's own x.
        const QRectF ink = fm.boundingRect(text.at(i)).translated(caption->x() + fm.horizontalAdvance(text.left(i)), 0);
        if (previousRight) {
            const double needed = crossing - (*previousRight + ink.left()) / 2;
            if (!shift || std::abs(needed) < std::abs(*shift)) shift = needed;
        }
        previousRight = ink.right();
    }
    // A caption with fewer than two letters has no gap and stays where it is.
    if (shift) caption->move(caption->x() + int(std::lround(*shift)), caption->y());
}

// "0%": the slice's share of its pie in whole per cent.
QString shareText(double value, double total)
{
    // Value 30 of a total 120 gives "25%"; a zero total gives "0%" instead of dividing by zero.
    return Numbers::format(total > 0 ? value / total * 100.0 : 0.0, QStringLiteral("0")) + QLatin1Char('%');
}
}  // namespace

frmFoodsGraphsA::frmFoodsGraphsA(QWidget* parent) : QWidget(parent)
{
    setObjectName(kForm);
    setAttribute(Qt::WA_DeleteOnClose);
    KeyActions::closeOnEscape(this);
    // The three cursors are made before the controls and connected after them; all are children of
    // the form.
    rsPyramidData = new RecordCursor(this);
    rsCarbFatProtData = new RecordCursor(this);
    rsRDAData = new RecordCursor(this);
    buildControls();
    connect(rsPyramidData, &RecordCursor::moveComplete, this, &frmFoodsGraphsA::rsPyramidData_MoveComplete);
    connect(rsRDAData, &RecordCursor::moveComplete, this, &frmFoodsGraphsA::rsRDAData_MoveComplete);
    connect(rsCarbFatProtData, &RecordCursor::moveComplete, this, &frmFoodsGraphsA::rsCarbFatProtData_MoveComplete);
    // Last, once the move handlers are connected, because its first daily run draws through them.
    Form_Load();
}

// Delegates to the free function for the meal journal, logging under this form's name.
bool frmFoodsGraphsA::EnoughRecords() { return ::EnoughRecords(DatedTable::MealJournal, kForm, ErrorScope::Log); }

void frmFoodsGraphsA::buildControls()
{
    Adodc1 = new NavigatorBar(QStringLiteral("Adodc1"), this);
    Adodc1->setGeometry(16, 20, 620, 26);
    // The caption is whatever the last move handler built, whichever cursor the navigator shows.
    Adodc1->setCaption([this](const RecordCursor&) { return m_caption; });

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 659, 12);

    buildPyramid();
    buildCharts();

    freRange = new QGroupBox(QStringLiteral("Range"), this);
    freRange->setObjectName(QStringLiteral("freRange"));
    freRange->setGeometry(16, 452, 200, 84);
    auto* from = new QLabel(QStringLiteral("From:"), freRange);
    from->setGeometry(10, 22, 50, 22);
    cmbFrom = new QComboBox(freRange);
    cmbFrom->setObjectName(QStringLiteral("cmbFrom"));
    cmbFrom->setGeometry(60, 20, 130, 24);
    auto* to = new QLabel(QStringLiteral("To:"), freRange);
    to->setGeometry(10, 52, 50, 22);
    cmbTo = new QComboBox(freRange);
    cmbTo->setObjectName(QStringLiteral("cmbTo"));
    cmbTo->setGeometry(60, 50, 130, 24);
    from->setBuddy(cmbFrom);
    to->setBuddy(cmbTo);

    cmdDailyGraph = new QPushButton(QStringLiteral("&Daily average"), this);
    cmdDailyGraph->setObjectName(QStringLiteral("cmdDailyGraph"));
    cmdDailyGraph->setGeometry(226, 458, 110, 30);
    cmdTotalAverage = new QPushButton(QStringLiteral("&Total average"), this);
    cmdTotalAverage->setObjectName(QStringLiteral("cmdTotalAverage"));
    cmdTotalAverage->setGeometry(226, 498, 110, 30);
    cmdCancel = new QPushButton(QStringLiteral("&Exit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(346, 540, 80, 30);

    freType = new QGroupBox(QStringLiteral("Type"), this);
    freType->setObjectName(QStringLiteral("freType"));
    freType->setGeometry(346, 452, 110, 84);
    optPyramid = new QRadioButton(QStringLiteral("Pyramid"), freType);
    optPyramid->setObjectName(QStringLiteral("optPyramid"));
    optPyramid->setGeometry(8, 18, 76, 20);
    optCarbFatProt = new QRadioButton(QStringLiteral("Carb-Fat-Prot"), freType);
    optCarbFatProt->setObjectName(QStringLiteral("optCarbFatProt"));
    optCarbFatProt->setGeometry(8, 38, 100, 20);
    optRDA = new QRadioButton(QStringLiteral("RDA"), freType);
    optRDA->setObjectName(QStringLiteral("optRDA"));
    optRDA->setGeometry(8, 58, 56, 20);
    // Pyramid is checked from the start, so shownView gives 0 for the run Form_Load makes.
    optPyramid->setChecked(true);

    cmdHelp = new QPushButton(QStringLiteral("&Info"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setGeometry(226, 540, 110, 30);
    // Shares the Info button's place; ShowRDA shows Next and hides Info and the other views do the
    // reverse, so only one of them stands there.
    cmdNext = new QPushButton(QStringLiteral("&Next"), this);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdNext->setGeometry(226, 540, 110, 30);
    cmdNext->hide();

    // Tab reads the range, then the type, then the buttons: Exit last.
    const QList<QWidget*> order = {cmbTo,           optPyramid, optCarbFatProt, optRDA,   cmdDailyGraph,
                                   cmdTotalAverage, cmdHelp,    cmdNext,        cmdCancel};
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    connect(cmdDailyGraph, &QPushButton::clicked, this, &frmFoodsGraphsA::cmdDailyGraph_Click);
    connect(cmdTotalAverage, &QPushButton::clicked, this, &frmFoodsGraphsA::cmdTotalAverage_Click);
    // The three cursors are emptied before close(), which deletes the form.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        rsCarbFatProtData->setRows({}, {});
        rsPyramidData->setRows({}, {});
        rsRDAData->setRows({}, {});
        close();
    });
    connect(cmdNext, &QPushButton::clicked, this, &frmFoodsGraphsA::cmdNext_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmFoodsGraphsA::cmdHelp_Click);
    // The view numbers match shownView: 0 pyramid, 1 carbohydrate/fat/protein, 2 RDA.
    connect(optPyramid, &QRadioButton::clicked, this, [this] { showView(0); });
    connect(optCarbFatProt, &QRadioButton::clicked, this, [this] { showView(1); });
    connect(optRDA, &QRadioButton::clicked, this, [this] { showView(2); });
}

void frmFoodsGraphsA::buildPyramid()
{
    PyramidFrame = new QFrame(this);
    PyramidFrame->setObjectName(QStringLiteral("PyramidFrame"));
    PyramidFrame->setGeometry(twips(240, 960, 9315, 5055));
    PyramidFrame->setFrameShape(QFrame::Box);

    const QColor red(107, 0, 0);
    // Both canvases share the dark red ground, which the pyramid's tags test against to find what
    // is drawn under an amount.
    pctDiet = new BarCanvas(308, 332, 1, this);
    pctDiet->setObjectName(QStringLiteral("pctDiet"));
    pctDiet->move(20, 66);
    pctDiet->setBackground(red);
    pctUSDA = new BarCanvas(304, 332, 1, this);
    pctUSDA->setObjectName(QStringLiteral("pctUSDA"));
    pctUSDA->move(328, 66);
    pctUSDA->setBackground(red);

    // Left empty here; ShowPyramid writes the diet's name into it.
    lblDiet = colouredLabel(pctDiet, QStringLiteral("lblDiet"), QString(), QRect(14, 6, 279, 16), Qt::white, 8);
    lblRecommended = colouredLabel(pctUSDA, QStringLiteral("lblRecommended"),
                                   QStringLiteral("USDA pyramid recommendation."), QRect(16, 6, 279, 16), Qt::white, 8);

    struct Group {
        const char* nameDiet;
        const char* nameUsda;
        const char* caption;
        const char* ratio;
        const char* eaten;
        const char* recommended;
        int nameLeft;
        int amountLeft;
        QColor colour;
    };
    const std::array<Group, 6> groups = {{
        {"lblGrains", "Label18", "Grain", "lblGrainAmount", "lblGrainsAAD", "lblGrainsAAU", 60, 420,
         QColor(255, 216, 176)},
        {"lblVegs", "Label17", "Vegs", "lblVegAmount", "lblVegAAD", "lblVegetablesAAU", 840, 1470,
         QColor(188, 204, 155)},
        {"lblFruits", "Label15", "Fruit", "lblFruitAmount", "lblFruitAAD", "lblFruitsAAU", 1605, 2055,
         QColor(240, 130, 121)},
        {"lblFat", "Label14", "Fat", "lblFatAmount", "lblFatAAD", "lblFatAAU", 2325, 2760, QColor(255, 255, 192)},
        {"lblMilk", "Label13", "Milk", "lblMilkAmount", "lblMilkAAD", "lblMilkAAU", 3060, 2760, QColor(192, 255, 255)},
        {"lblMeat", "Label12", "Meat", "lblMeatAmount", "lblMEatAAD", "lblMeatAAU", 3780, 3540, QColor(192, 192, 255)},
    }};
    // Each label is as wide as the room up to the next one in its row, so that none covers another.
    auto roomTo = [&](int left, auto leftOf, auto inRow) {
        // Widths come from the room up to the next label: the grains name at 60 with the next at
        // 840 gets (840 - 60) / 15 - 1 = 51 pixels, the meat name at 3780 measures to this edge
        // and gets 51, and any width is capped at 56.
        int next = 4560;  // the narrower box's right edge
        for (size_t k = 0; k < groups.size(); ++k)
            if (inRow(k) && leftOf(groups[k]) > left) next = std::min(next, leftOf(groups[k]));
        return std::min(56, (next - left) / 15 - 1);
    };
    for (size_t g = 0; g < groups.size(); ++g) {
        const Group& group = groups[g];
        // The fats amount stands lower than the others, in a row of its own, so roomTo measures it
        // against fats alone: with nothing to its right, (4560 - 2760) / 15 - 1 = 119 is capped at
        // 56, while milk at 2760 stops at meat's 3540 and gets 51.
        const int amountTop = g == 3 ? 3540 : 3300;
        const int nameWidth = roomTo(
            group.nameLeft, [](const Group& k) { return k.nameLeft; }, [](size_t) { return true; });
        const int amountWidth = roomTo(
            group.amountLeft, [](const Group& k) { return k.amountLeft; },
            [g](size_t k) { return (k == 3) == (g == 3); });
        colouredLabel(pctDiet, QLatin1String(group.nameDiet), QLatin1String(group.caption),
                      QRect(group.nameLeft / 15, 4410 / 15, nameWidth, 14), group.colour);
        colouredLabel(pctUSDA, QLatin1String(group.nameUsda), QLatin1String(group.caption),
                      QRect(group.nameLeft / 15, 4410 / 15, nameWidth, 14), group.colour);
        ratioLabels[g] = colouredLabel(pctDiet, QLatin1String(group.ratio), QString(),
                                       QRect(group.nameLeft / 15, 4650 / 15, nameWidth, 14), group.colour);
        // Starts in the colour for a ratio of 0; Plot recolours it for each row drawn.
        const QColor eatenColour = Pyramid::eatenLabelColor(int(g), 0.0f);
        eatenLabels[g] = colouredLabel(pctDiet, QLatin1String(group.eaten), QString(),
                                       QRect(group.amountLeft / 15, amountTop / 15, amountWidth, 14), eatenColour);
        // Grains and fats take their own recommended colours; the others reuse the group's caption
        // colour.
        const QColor usdaColour = g == 0 ? QColor(255, 224, 192) : g == 3 ? QColor(255, 255, 128) : group.colour;
        recommendedLabels[g] = colouredLabel(pctUSDA, QLatin1String(group.recommended), QString(),
                                             QRect(group.amountLeft / 15, amountTop / 15, amountWidth, 14), usdaColour);
    }
    // The letters are spaced apart so that a line can pass between two of them.
    twiceCaption = colouredLabel(pctDiet, QString(), QStringLiteral("2  0  0  P  e  r  c  e  n  t"),
                                 QRect(84, 276, 160, 14), QColor(255, 255, 192));
    std::array<QLabel*, 2> hundredPercent{};
    for (BarCanvas* canvas : {pctDiet, pctUSDA})
        hundredPercent[canvas == pctUSDA] =
            colouredLabel(canvas, QString(), QStringLiteral("1  0  0  P  e  r  c  e  n  t"), QRect(82, 204, 160, 14),
                          QColor(255, 255, 192));

    // Six entries in two columns make three rows, on the dark ground.
    frePyramidLegend =
        legend(this, QStringLiteral("frePyramidLegend"), twips(6930, 6780, 2565, 1275),
               {{QString(), QString(), QStringLiteral("Grain"), QColor(255, 211, 79), QColor(255, 211, 79)},
                {QString(), QString(), QStringLiteral("Vegetable"), QColor(156, 204, 26), QColor(156, 204, 26)},
                {QString(), QString(), QStringLiteral("Fruit"), QColor(255, 56, 106), QColor(255, 56, 106)},
                {QString(), QString(), QStringLiteral("Fat"), QColor(255, 207, 112), QColor(255, 207, 112)},
                {QString(), QString(), QStringLiteral("Dairy"), QColor(118, 209, 255), QColor(118, 209, 255)},
                {QString(), QString(), QStringLiteral("Meat"), QColor(207, 63, 207), QColor(207, 63, 207)}},
               2, true);

    // Under each pyramid: a strip just below the base, a rule across the box and a short line from the
    // narrow fats band down to its amounts; the recommended pyramid's box has a rule along its left edge.
    const QColor pale(255, 255, 192);
    auto strip = [](BarCanvas* canvas, const QString& name) {
        (new DrawnPicture(canvas, name, twips(150, 3030, 4245, 225)))
            ->fill(QColor(150, 60, 0), QColor(90, 20, 0), DrawnPicture::Direction::Across);
    };
    strip(pctDiet, QStringLiteral("Image2"));
    strip(pctUSDA, QStringLiteral("Image3"));
    // Made before the rule below it, which it must not hide.
    twiceGround = new DrawnPicture(pctDiet, QStringLiteral("twiceGround"), QRect());
    // Stays hidden with an empty rectangle until Plot sizes it and decides whether it shows.
    twiceGround->hide();
    // Both rules lie at 4350 / 15 = 290 pixels from the top.
    DrawnPicture::rule(pctDiet, QStringLiteral("Line1"), 0, pctDiet->width(), 4350 / 15, pale);
    DrawnPicture::rule(pctUSDA, QStringLiteral("Line3"), 0, pctUSDA->width(), 4350 / 15, pale);
    for (auto [canvas, name] : {std::pair{pctDiet, "Line2"}, std::pair{pctUSDA, "Line4"}}) {
        const DrawnPicture* fatsLine =
            DrawnPicture::line(canvas, QLatin1String(name), QPoint(2550, 3000) / 15, QPoint(2700, 3600) / 15, pale);
        // The fats line crosses the "100 Percent" caption: it passes between two of its letters.
        passBetweenLetters(hundredPercent[canvas == pctUSDA], fatsLine);
    }
    (new DrawnPicture(pctUSDA, QStringLiteral("Line5"), QRect(0, 0, 1, pctUSDA->height())))
        ->fill(QColor(196, 196, 255));

    // Made last, so that each lies over the lines and bands drawn before it.
    for (size_t g = 0; g < eatenLabels.size(); ++g) {
        // Each tag is named after its amount label and stays hidden until Plot decides whether the
        // amount needs one.
        eatenTags[g] = new DrawnPicture(pctDiet, eatenLabels[g]->objectName() + QStringLiteral("Tag"), QRect());
        eatenTags[g]->hide();
    }
}

void frmFoodsGraphsA::buildCharts()
{
    // The bar chart: the recommendation and amounts under 500 on the 0-500 axis; amounts of 500 or
    // more on the 0-5000 axis. The three series are the three sets of one bar series, so that a
    // nutrient's three bars share its category's width (the chart would split a category between
    // bar series first). The third is drawn at a tenth on the first axis, where the second axis,
    // ten times its scale over the same height, reads it at its value.
    auto* chart = new QChart;
    chart->legend()->hide();
    auto* bars = new QBarSeries;
    const std::array<QColor, 3> colours = {QColor(192, 192, 50), QColor(192, 192, 255), QColor(255, 255, 192)};
    const std::array<QString, 3> names = {QStringLiteral("RDA"), QStringLiteral("Value 0-500"),
                                          QStringLiteral("Value 0-5000")};
    for (size_t i = 0; i < 3; ++i) {
        m_barSets[i] = new QBarSet(names[i]);
        m_barSets[i]->setColor(colours[i]);
        // kRdaPageSize zero bars per set, so later replace calls find an entry for every category.
        for (int k = 0; k < Analysis::kRdaPageSize; ++k) *m_barSets[i] << 0;
        bars->append(m_barSets[i]);
    }
    // Each nutrient's three bars fill most of its category, and the plot's dark ground sets all three
    // pale series colours off at 3 : 1 or more.
    bars->setBarWidth(kRdaBarWidth);
    chart->setPlotAreaBackgroundBrush(kRdaPlotGround);
    chart->setPlotAreaBackgroundVisible(true);
    chart->addSeries(bars);
    auto* categories = new QBarCategoryAxis;
    QStringList blanks;
    // k + 1 spaces per name: blank, yet all different, as category names must be.
    for (int k = 0; k < Analysis::kRdaPageSize; ++k) blanks << QString(k + 1, QLatin1Char(' '));
    categories->append(blanks);
    categories->setLabelsAngle(-90);
    chart->addAxis(categories, Qt::AlignBottom);
    auto* left = new QValueAxis;
    left->setRange(0, 500);
    auto* right = new QValueAxis;
    right->setRange(0, 5000);
    for (QValueAxis* axis : {left, right}) ChartAxes::wholeNumberTicks(axis);
    chart->addAxis(left, Qt::AlignLeft);
    chart->addAxis(right, Qt::AlignRight);
    bars->attachAxis(categories);
    // Only the left axis carries the bars; the right axis shows a scale, which is why the third
    // set is stored at a tenth.
    bars->attachAxis(left);
    MSChartRDA = new QChartView(chart, this);
    MSChartRDA->setObjectName(QStringLiteral("MSChartRDA"));
    MSChartRDA->setGeometry(16, 52, 757, 392);
    // Hidden until the RDA view is chosen; ShowRDA shows it.
    MSChartRDA->hide();
    // The charts only show: no key acts on them, so Tab passes them by.
    MSChartRDA->setFocusPolicy(Qt::NoFocus);
    freLegendRDA = legend(this, QStringLiteral("freLegendRDA"), QRect(540, 452, 180, 84),
                          {{QStringLiteral("lblBreakfastClr"), QStringLiteral("lblRDA"), QStringLiteral("RDA"),
                            QColor(198, 195, 49), Qt::black},
                           {QStringLiteral("lblLunchClr"), QStringLiteral("lblValue"), QStringLiteral("Value 0-500"),
                            QColor(192, 192, 255), Qt::black},
                           {QStringLiteral("lblSupperClr"), QStringLiteral("lblValuex1000"),
                            QStringLiteral("Value 0-5000"), QColor(255, 255, 192), Qt::black}},
                          1, false);
    freLegendRDA->hide();

    auto* pies = new QChart;
    pies->legend()->hide();
    m_dietPie = new QPieSeries;
    m_methodPie = new QPieSeries;
    for (QPieSeries* pie : {m_dietPie, m_methodPie}) {
        frmCFPRatio::addRatioSlices(pie);
        // Both pies share one chart: each takes 0.42 of it, and the horizontal positions 0.27 and
        // 0.73 set them side by side.
        pie->setPieSize(0.42);
        pies->addSeries(pie);
    }
    pies->setBackgroundBrush(Qt::white);
    for (QPieSeries* pie : {m_dietPie, m_methodPie}) frmCFPRatio::edgePaleSlices(pie, Qt::white);
    m_dietPie->setHorizontalPosition(0.27);
    m_methodPie->setHorizontalPosition(0.73);
    MSchartCarbFatProt = new QChartView(pies, this);
    MSchartCarbFatProt->setObjectName(QStringLiteral("MSchartCarbFatProt"));
    MSchartCarbFatProt->setGeometry(16, 64, 500, 327);
    MSchartCarbFatProt->hide();
    // The names under the pies, the diet's on the left and the method's on the right, written by
    // SetDailyCarbFatProChartData.
    lblPieDiet = colouredLabel(MSchartCarbFatProt, QStringLiteral("lblPieDiet"), QString(), QRect(20, 290, 220, 18),
                               Qt::black, 9);
    lblPieMethod = colouredLabel(MSchartCarbFatProt, QStringLiteral("lblPieMethod"), QString(),
                                 QRect(262, 290, 220, 18), Qt::black, 9);
    const std::array<QColor, 3> fills = frmCFPRatio::ratioFills();
    // The texts' pale colours are moved to read on the dark ground, as the legend does for dark
    // frames.
    freLegendCFP = legend(this, QStringLiteral("freLegendCFP"), QRect(530, 100, 120, 84),
                          {{QString(), QString(), QStringLiteral("Carbohydrates"), fills[0], QColor(250, 234, 156)},
                           {QString(), QString(), QStringLiteral("Fats"), fills[1], QColor(192, 192, 255)},
                           {QString(), QString(), QStringLiteral("Protein"), fills[2], QColor(255, 160, 50)}},
                          1, true);
    freLegendCFP->hide();
}

void frmFoodsGraphsA::Form_Load()
{
    setWindowTitle(QStringLiteral("Food analysis graphs: ") + G().gDietName);
    resize(659, kHeightPx);
    // Read inside the trap, so a failure leaves Recommended as it was and the window still opens.
    trap("Form_Load", [this] { Recommended = RecommendedAmountsFor(G().gDietCalories); });
    FillFromCombo();
    FillToCombo();
    // The date-range table must exist before the first run fills it.
    trap("CreateDateRangeTable", [] { DateRange::CreateDateRangeTable(); });
    // The window opens on a daily run over the range the two combos hold after filling.
    cmdDailyGraph_Click();
    MakeFormSmall();
}

void frmFoodsGraphsA::fillCombo(QComboBox* combo, bool ascending)
{
    fillDateList(combo, DatedTable::MealJournal, ascending);
    // Fewer than two journal dates empty the combo, so its current data is an invalid date and
    // runRange refuses with its range message.
    if (combo->count() < 2) {
        combo->clear();
        frmMessage::Show(QStringLiteral("There must be at least 2 records in the journal.,1"));
    }
}

void frmFoodsGraphsA::FillFromCombo()
{
    trap("FillFromCombo", [this] { fillCombo(cmbFrom, true); });
}

void frmFoodsGraphsA::FillToCombo()
{
    trap("FillToCombo", [this] { fillCombo(cmbTo, false); });
}

bool frmFoodsGraphsA::Validate()
{
    const QDate from = cmbFrom->currentData().toDate();
    const QDate to = cmbTo->currentData().toDate();
    // An emptied combo gives an invalid date, and a range whose first day comes after its last
    // fails.
    return from.isValid() && to.isValid() && from <= to;
}

void frmFoodsGraphsA::cmdDailyGraph_Click() { runRange(true); }

void frmFoodsGraphsA::cmdTotalAverage_Click() { runRange(false); }

void frmFoodsGraphsA::runRange(bool daily)
{
    // The mode follows the click, also when the daily run is then refused. Only the daily run checks
    // the order of its days: the averages over a reversed range are the averages of no day.
    DailyMode = daily;
    const QDate from = cmbFrom->currentData().toDate();
    const QDate to = cmbTo->currentData().toDate();
    // A daily run needs both dates in order; a total run needs only valid dates, since fetchView
    // makes a reversed range average over no day.
    if (daily ? !Validate() : !(from.isValid() && to.isValid())) {
        frmMessage::Show(QStringLiteral("Please check for error in date range.,1"));
        return;
    }
    // The run keeps its own range, diet and mode, so views fetched later read the same run even if
    // the globals change meanwhile.
    m_run = {from, to, G().gDietCode, false, daily};
    // All three views start unfetched; fetchView marks the one it reads.
    m_fetched = {false, false, false};
    // The daily rows read their days from the date-range table; the range averages take the range
    // by its first and last day, so a range shown again finds its averages kept (Analysis::rangeTotal).
    trap("FillDateRange", [this, daily] {
        // Only the result Filled counts as having days; any other result leaves filled false.
        m_run.filled = (daily ? DateRange::fillRange(m_run.from, m_run.to)
                              : DateRange::checkRange(m_run.from, m_run.to)) == DateRange::FillResult::Filled;
    });
    // Only the view on show is read now; the others wait until showView asks for them.
    fetchView(shownView());
    // Only a daily run reads the recommended amounts afresh; a total run draws its bars against
    // those read last.
    if (daily) GetActualRecRDA();
    // Emptied straight away: the daily rows hold their days by value, so they outlive the table's
    // contents.
    trap("DeleteFromDateRange", [] { DateRange::DeleteFromDateRange(); });
    // Draws the view on show through its move handler, now that its rows are set.
    GraphData();
}

int frmFoodsGraphsA::shownView() const
{
    // As GraphData decides which view to draw.
    return optRDA->isChecked() ? 2 : optCarbFatProt->isChecked() ? 1 : 0;
}

void frmFoodsGraphsA::fetchView(int view)
{
    struct Fetch {
        RecordCursor* frmFoodsGraphsA::*cursor;
        const char* dailyProcedure;
        RecordCursor::KeyedRows (*daily)(qint32);
        const char* totalProcedure;
        Analysis::RangeTotal total;
    };
    static const std::array<Fetch, 3> fetches = {{
        {&frmFoodsGraphsA::rsPyramidData, "GetDailyPyramidData", &Analysis::GetDailyPyramidData, "GetTotalPyramidData",
         Analysis::RangeTotal::Pyramid},
        {&frmFoodsGraphsA::rsCarbFatProtData, "GetDailyCarbFatProtData", &Analysis::GetDailyCarbFatProtData,
         "GetTotalCarbFatProtData", Analysis::RangeTotal::CarbFatProt},
        {&frmFoodsGraphsA::rsRDAData, "GetDailyRDAData", &Analysis::GetDailyRDAData, "GetTotalRDAData",
         Analysis::RangeTotal::RDA},
    }};
    const Fetch& f = fetches[size_t(view)];
    // The member pointer picks the view's own cursor from this window.
    RecordCursor* cursor = this->*f.cursor;
    // A failed fetch leaves the view without rows, so it draws empty rather than stale; it is not
    // tried again before the next run, as its error was told once.
    m_fetched[size_t(view)] = true;
    // Setting rows stays silent here; the handlers draw later, when GraphData or showView moves by
    // 0.
    QSignalBlocker block(cursor);
    cursor->setRows({}, {});
    trapErrors(QLatin1String(m_run.daily ? f.dailyProcedure : f.totalProcedure), kForm, ErrorScope::Log, [&] {
        if (m_run.daily) {
            cursor->setKeyedRows(f.daily(m_run.diet));
        } else {
            // A range that held no days (reversed, or over five years) averages to Null.
            const Analysis::RangeRow row =
                Analysis::rangeTotal(f.total, m_run.diet, m_run.filled ? m_run.from : m_run.to.addDays(1), m_run.to);
            cursor->setRows(row.columns, {row.values});
        }
    });
}

void frmFoodsGraphsA::fetchStaleView(int view)
{
    // Already read during this run: the rows it has are kept.
    if (m_fetched[size_t(view)]) return;
    // Range averages take their dates directly and need no date-range table.
    if (!m_run.daily) return fetchView(view);
    // The run's days once more, without its five-year message: a range that held no days then
    // holds none now.
    trap("FillDateRange", [this] {
        // The table is refilled when the run had days, and emptied otherwise, so the daily rows
        // read the same days, or none, as the run did.
        if (m_run.filled)
            DateRange::fillRange(m_run.from, m_run.to);
        else
            DateRange::DeleteFromDateRange();
    });
    fetchView(view);
    trap("DeleteFromDateRange", [] { DateRange::DeleteFromDateRange(); });
}

void frmFoodsGraphsA::GetActualRecRDA()
{
    // The recommendations follow the person's gender, and their birth date taken against the
    // present moment.
    trap("GetActualRecRDA",
         [this] { rsRecRDA = Analysis::GetActualRecRDA(G().gGender, G().gBirthdate, Clock::now()); });
}

void frmFoodsGraphsA::GraphData()
{
    trap("GraphData", [this] {
        // Drawn through the move handlers, so the navigator's caption follows the new rows; a view
        // without rows is drawn empty.
        if (optRDA->isChecked()) {
            SetDailyRDAChartData();
            // Moving by 0 stays on the current row but runs the handler, which draws the row and
            // sets the caption.
            rsRDAData->moveRelative(0);
            ShowRDA();
        } else if (optCarbFatProt->isChecked()) {
            SetDailyCarbFatProChartData();
            rsCarbFatProtData->moveRelative(0);
            ShowCarbFatProt();
        } else {
            rsPyramidData->moveRelative(0);
            ShowPyramid();
        }
    });
}

void frmFoodsGraphsA::showView(int view)
{
    // Each view logs its errors under the name of its own radio button.
    trap(view == 0   ? "optPyramid_Click"
         : view == 1 ? "optCarbFatProt_Click"
                     : "optRDA_Click",
         [&] {
             // The view is redrawn for the row it stands on, so its picture and caption match at once.
             fetchStaleView(view);
             if (view == 0) {
                 ShowPyramid();
                 // The pie and pyramid views use the narrow form; only the RDA view widens it.
                 MakeFormSmall();
                 rsPyramidData->moveRelative(0);
             } else if (view == 1) {
                 ShowCarbFatProt();
                 MakeFormSmall();
                 rsCarbFatProtData->moveRelative(0);
             } else {
                 ShowRDA();
                 MakeFormLarge();
                 rsRDAData->moveRelative(0);
             }
         });
}

void frmFoodsGraphsA::MakeFormLarge()
{
    resize(800, kHeightPx);
    Image1->resize(800, Image1->height());
    // The chart follows the form's width less 650 / 15 = 43 pixels: 800 - 43 = 757.
    MSChartRDA->resize(width() - 650 / 15, MSChartRDA->height());
}

void frmFoodsGraphsA::MakeFormSmall()
{
    resize(659, kHeightPx);
    Image1->resize(659, Image1->height());
}

void frmFoodsGraphsA::ShowPyramid()
{
    Adodc1->setCursor(rsPyramidData);
    MSChartRDA->hide();
    MSchartCarbFatProt->hide();
    pctDiet->show();
    pctUSDA->show();
    PyramidFrame->show();
    frePyramidLegend->show();
    freLegendRDA->hide();
    freLegendCFP->hide();
    lblDiet->setText(G().gDietName);
    lblRecommended->setText(QStringLiteral("USDA pyramid recommendation."));
    cmdHelp->show();
    // Info stays visible but disabled here; only the carbohydrate/fat/protein view enables it,
    // where it opens the ratio chooser.
    cmdHelp->setEnabled(false);
    cmdNext->hide();
    // Refreshed so that the navigator shows the cursor just set and its caption.
    Adodc1->refresh();
}

void frmFoodsGraphsA::ShowRDA()
{
    Adodc1->setCursor(rsRDAData);
    MSChartRDA->show();
    MSchartCarbFatProt->hide();
    pctDiet->hide();
    pctUSDA->hide();
    PyramidFrame->hide();
    freLegendRDA->show();
    freLegendCFP->hide();
    frePyramidLegend->hide();
    cmdHelp->hide();
    cmdNext->show();
    Adodc1->refresh();
}

void frmFoodsGraphsA::ShowCarbFatProt()
{
    Adodc1->setCursor(rsCarbFatProtData);
    MSChartRDA->hide();
    MSchartCarbFatProt->show();
    MSchartCarbFatProt->resize(500, MSchartCarbFatProt->height());
    pctDiet->hide();
    pctUSDA->hide();
    PyramidFrame->hide();
    freLegendRDA->hide();
    freLegendCFP->show();
    frePyramidLegend->hide();
    cmdHelp->show();
    cmdHelp->setEnabled(true);
    cmdNext->hide();
    Adodc1->refresh();
}

QString frmFoodsGraphsA::caption(const RecordCursor* cursor, const QString& title, const QString& separator) const
{
    // Column 0 holds the day, and a Null first amount marks a day without entries.
    const QString note = cursor->value(1).isNull() ? QStringLiteral("No records today.") : QString();
    const QString day = QLocale().toString(Dates::fromValue(cursor->value(0)), QLocale::ShortFormat);
    // Row index is zero-based, so the third of ten rows reads "Record: 3 out of 10", followed by
    // two spaces and the note, if any.
    return title + day + QStringLiteral(".") + separator + QStringLiteral("Record: ") +
           QString::number(cursor->index() + 1) + QStringLiteral(" out of ") + QString::number(cursor->count()) +
           QStringLiteral("  ") + note;
}

void frmFoodsGraphsA::rsPyramidData_MoveComplete()
{
    // Without a current row there is nothing to draw, and the pyramid keeps its last picture.
    if (!rsPyramidData->onRow()) return;
    trap("rsPyramidData_MoveComplete", [this] {
        const std::array<float, 6> rec = Recommended.inGroupOrder();
        std::array<QVariant, 6> eaten;
        // A day without entries is drawn at exactly its recommendations, so every ratio is 1. Plot
        // throws on a recommendation that is not above 0, and the trap reports it.
        const bool empty = rsPyramidData->value(1).isNull();
        for (size_t g = 0; g < 6; ++g) eaten[g] = empty ? QVariant(double(rec[g])) : rsPyramidData->value(int(g) + 1);
        Pyramid::Plot(
            {pctDiet, pctUSDA, ratioLabels, eatenLabels, recommendedLabels, eatenTags, twiceCaption, twiceGround},
            eaten, rec);
        // Daily rows name their day and record number; the single range row gets a fixed title.
        m_caption = m_run.daily ? caption(rsPyramidData, QStringLiteral("Pyramid ratio for "), QStringLiteral(" "))
                                : QStringLiteral("Pyramid Average ratio for range");
        // The handler can also run for a cursor the navigator is not showing, whose caption must
        // not be put on show.
        if (Adodc1->cursor() == rsPyramidData) Adodc1->refresh();
    });
}

void frmFoodsGraphsA::SetDailyRDAChartData()
{
    // Lowered on every way out, so one failed fill never stops the later ones.
    QScopedValueRollback<bool> filling(FillingRDAChart, true);
    trap("SetDailyRDAChartData", [this] {
        // The button reading "&Next" means page 1 is on show, and "&Previous" means page 2.
        const int page = cmdNext->text() == QLatin1String("&Next") ? 1 : 2;
        QVariantList row;
        if (rsRDAData->onRow()) {
            // Without a current row an empty list is passed, and rdaPage builds the page from
            // that.
            for (int c = 0; c < rsRDAData->columns().size(); ++c) row << rsRDAData->value(c);
        }
        RDAChartData = Analysis::rdaPage(page, row, rsRDAData->columns(), rsRecRDA);
        // Next is enabled only when the page built has data.
        cmdNext->setEnabled(RDAChartData.hasData);
        for (int i = 0; i < Analysis::kRdaPageSize; ++i) {
            const Analysis::RdaCells& cells = RDAChartData.rows[size_t(i)];
            m_barSets[0]->replace(i, cells.recommendation);
            m_barSets[1]->replace(i, cells.below500);
            m_barSets[2]->replace(i, cells.from500 / 10);  // read on the 0-5000 axis
        }
        // The chart's first horizontal axis is the category axis made in buildCharts; were it
        // missing, the cast gives null and the labels are skipped.
        auto* axis = qobject_cast<QBarCategoryAxis*>(MSChartRDA->chart()->axes(Qt::Horizontal).value(0));
        QStringList labels = RDAChartData.labels;
        // Category names must differ; an empty page keeps its distinct blanks.
        for (int i = 0; i < labels.size(); ++i)
            if (labels[i].isEmpty()) labels[i] = QString(i + 1, QLatin1Char(' '));
        if (axis) axis->setCategories(labels);
    });
}

void frmFoodsGraphsA::cmdNext_Click()
{
    trap("cmdNext_Click", [this] {
        // The text is switched before the fill, so the fill reads the new page: from page 1 a
        // click shows page 2 and the button then reads "&Previous".
        cmdNext->setText(cmdNext->text() == QLatin1String("&Next") ? QStringLiteral("&Previous")
                                                                   : QStringLiteral("&Next"));
        SetDailyRDAChartData();
    });
}

void frmFoodsGraphsA::rsRDAData_MoveComplete()
{
    // Moves reported while SetDailyRDAChartData runs are ignored, so the chart is not refilled
    // inside its own fill.
    if (FillingRDAChart || !rsRDAData->onRow()) return;
    trap("rsRDAData_MoveComplete", [this] {
        SetDailyRDAChartData();
        m_caption = m_run.daily ? caption(rsRDAData, QStringLiteral("RDA ratio for "), QStringLiteral(" "))
                                : QStringLiteral("RDA Average ratio for range");
        if (Adodc1->cursor() == rsRDAData) Adodc1->refresh();
    });
}

void frmFoodsGraphsA::SetDailyCarbFatProChartData()
{
    trap("SetDailyCarbFatProChartData", [this] {
        // A stored method outside the table (another tool's row) recommends nothing: an empty pie, no name.
        const int method = G().gCFPMethod;
        std::array<double, 3> eaten{0, 0, 0};
        bool empty = true;
        // A Null first amount marks a day without entries; the eaten pie then stays at three
        // zeros.
        if (rsCarbFatProtData->onRow() && !rsCarbFatProtData->value(1).isNull()) {
            empty = false;
            for (int i = 0; i < 3; ++i) {
                const QVariant v = rsCarbFatProtData->value(i + 1);
                // A single Null amount on a day with entries counts as 0.
                eaten[size_t(i)] = v.isNull() ? 0.0 : Values::number(v);
            }
        }
        const double total = eaten[0] + eaten[1] + eaten[2];
        // A day without entries shows the method's own split: its percentages.
        CarbFatProtChartData[0] = eaten;
        // The method's split is sized to the day's total energy, so both pies are in the same
        // units: for 1000, 700 and 300 kcal eaten, the method divides 2000. On an empty day it
        // divides 100, which yields its percentages.
        CarbFatProtChartData[1] = Analysis::recommendedSplit(method, empty ? 100.0 : total);
        for (size_t row = 0; row < 2; ++row) {
            QPieSeries* pie = row == 0 ? m_dietPie : m_methodPie;
            const auto& values = CarbFatProtChartData[row];
            const double sum = values[0] + values[1] + values[2];
            for (int i = 0; i < 3; ++i) {
                QPieSlice* slice = pie->slices().at(i);
                slice->setValue(values[size_t(i)]);
                slice->setLabel(shareText(values[size_t(i)], sum));
            }
            // Three zeros are an empty pie: the chart would otherwise fill the disc with the last slice.
            pie->setVisible(sum > 0);
        }
        // The pies' names and the labels under them follow the current diet and method each time.
        m_dietPie->setName(G().gDietName);
        m_methodPie->setName(Analysis::GetMethodName(method));
        lblPieDiet->setText(G().gDietName);
        lblPieMethod->setText(Analysis::GetMethodName(method));
    });
}

void frmFoodsGraphsA::rsCarbFatProtData_MoveComplete()
{
    if (!rsCarbFatProtData->onRow()) return;
    trap("rsCarbFatProtData_MoveComplete", [this] {
        SetDailyCarbFatProChartData();
        m_caption = m_run.daily ? caption(rsCarbFatProtData, QStringLiteral("Carb-Fat-Prot ratio for "), QString())
                                : QStringLiteral("Carb-Fat-Prot Average ratio for range");
        if (Adodc1->cursor() == rsCarbFatProtData) Adodc1->refresh();
    });
}

void frmFoodsGraphsA::cmdHelp_Click()
{
    trap("cmdHelp_Click", [this] {
        // The chooser deletes itself on close, so only its static ValueSet is read once the modal
        // run returns.
        frmCFPRatio* chooser = WindowRegistry::instance<frmCFPRatio>();
        Modal::exec(chooser);
        // Redrawn only when Set stored a method, which has changed the method the pies use.
        if (frmCFPRatio::ValueSet) SetDailyCarbFatProChartData();
    });
}
