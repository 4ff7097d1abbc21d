/*
 * Fits SetEditor to set meals. It adds a meal-type filter and a totals panel with six food-group
 * bars, a nutrient figure with its dial and ten nutrient options. BindGrid reads the current
 * meal's lines through mealTypeFilter, then GetSums fills rsSums, which ShowPyramidTotals and
 * ShowNutrientTotal read, so the sums must be fetched before either is shown. Radio buttons
 * checked by code run while ignoreInput is set, so they do not start a reload. A food picked in
 * the chooser comes back through the FoodHandOver receiver into the line dialog, whose answer ends
 * in BindGrid.
 */
#include "templates/frmSetMeals.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <algorithm>

#include "app/FoodHandOver.h"
#include "app/GlobalVariables.h"
#include "editing/FoodEntry.h"
#include "foodsearch/frmFindFoods.h"
#include "platform/AppError.h"
#include "platform/Numbers.h"
#include "platform/ReadableColour.h"
#include "platform/RecordCursor.h"
#include "platform/Twips.h"
#include "platform/Values.h"
#include "platform/WindowParts.h"
#include "templates/SetMealStore.h"
#include "templates/frmAddUptDelSM.h"

namespace {
const QString kForm = QStringLiteral("frmSetMeals");

// A null or invalid amount shows as a blank cell. openLineDialog also parses this text back, so
// the dialog gets the amount as the grid shows it.
QString amountText(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QString() : Numbers::format(v.toDouble(), QStringLiteral("####0.00"));
}

// Tops in twips for each food-group row, indexed like kPyrTitles: the title and percent on one
// line, the bar frame below it.
const int kPyrTitleTops[] = {570, 1215, 1860, 2490, 3135, 3780};
const int kPyrBarTops[] = {870, 1545, 2160, 2760, 3405, 4050};
const char* const kPyrTitles[] = {"Grains", "Vegetables", "Fruits", "Fats", "Dairy", "Meats"};
// Five rows shared by the two columns of nutrient options; option i uses row i % 5.
const int kOptTops[] = {6090, 6450, 6780, 7140, 7470};

// For example, indexed("lblPercent", 2) gives "lblPercent(2)".
QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

// The dial face with its needle; the needle's ends are in the window's twips. The figures written
// over the dial (siblings above it) stand where the needle sweeps: each stands on a plate of the
// ground a little larger than its text, drawn over the needle, so that every letter reads whole.
class DialFace : public QWidget {
public:
    // The face keeps a reference to the window's lneDial, so each repaint draws the needle
    // DrawDial stored last. As a child of the window, the face never outlives it.
    DialFace(const SetMealTotals::Needle& needle, QWidget* parent) : QWidget(parent), m_needle(needle) {}

    void setFigures(const QList<QLabel*>& figures) { m_figures = figures; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The face's top-left in window twips, the same as imgDial's geometry. Subtracting it
        // turns window coordinates into the face's own.
        const QPointF origin(8670.0 / kTwipsPerPixel, 4890.0 / kTwipsPerPixel);
        p.setPen(QPen(Qt::darkGray, 1));
        // The arc's box starts 150 by 90 twips inside the face and is 1860 twips square. The span
        // 180 * 16 (Qt counts sixteenths of a degree) draws only the upper half.
        p.drawArc(QRectF(QPointF(8820.0 / kTwipsPerPixel, 4980.0 / kTwipsPerPixel) - origin,
                         QSizeF(1860.0 / kTwipsPerPixel, 1860.0 / kTwipsPerPixel)),
                  0, 180 * 16);
        const QColor colour(m_needle.red, m_needle.green, m_needle.blue);
        // The needle runs from a fixed pivot to the end stored in m_needle; both are in window
        // twips.
        const QLineF needle(QPointF(SetMealTotals::kDialX1, SetMealTotals::kDialY1) / kTwipsPerPixel - origin,
                            QPointF(m_needle.x2, m_needle.y2) / kTwipsPerPixel - origin);
        // A needle too pale for the face keeps its colour inside a thin edge that stands out.
        const QColor edge = ReadableColour::edgeFor(colour, palette().color(QPalette::Window));
        // The edge line is 2 pixels wider. The needle drawn over it with flat caps leaves the edge
        // showing along its sides and at both ends.
        if (edge.isValid()) {
            p.setPen(QPen(edge, m_needle.width + 2, Qt::SolidLine, Qt::SquareCap));
            p.drawLine(needle);
        }
        p.setPen(QPen(colour, m_needle.width, Qt::SolidLine, edge.isValid() ? Qt::FlatCap : Qt::SquareCap));
        p.drawLine(needle);
        // Hidden or empty figures get no plate. Each plate is the label's text box grown by kPad
        // on every side: a 40 by 12 pixel text gets a 44 by 16 plate. It is moved from the label's
        // coordinates to the face's; both are positioned in the window.
        for (const QLabel* figure : m_figures) {
            if (figure->isHidden() || figure->text().isEmpty()) continue;
            const QRect text =
                figure->style()->itemTextRect(figure->fontMetrics(), figure->contentsRect(), int(figure->alignment()),
                                              figure->isEnabled(), figure->text());
            p.fillRect(text.adjusted(-kPad, -kPad, kPad, kPad).translated(figure->pos() - pos()),
                       palette().color(backgroundRole()));
        }
    }

private:
    static constexpr int kPad = 2;  // the plate's margin round a figure's text
    const SetMealTotals::Needle& m_needle;
    QList<QLabel*> m_figures;
};

// In the order of SetEditor::Setup.
const SetEditor::Setup kSetup{
    {"rsSetMealsP", "rsSetMealsC", "rsSetMealsP_MoveComplete", "GetMealCode"},
    {QStringLiteral("MealName"), QStringLiteral("Enter meal name..."), QStringLiteral("Set meals: "),
     QStringLiteral("SetMeals")},
    {QStringLiteral("Do you want to save chages to this meal?,2"),
     QStringLiteral("Must provide a name for the meal!,1"), QStringLiteral("Are you sure you want delete this meal? ")},
    {&SetMeals::loadMeals, &SetMeals::insertMeal, &SetMeals::saveMeal, &SetMeals::deleteMeal,
     &SetMeals::CreateTempTable, &SetMeals::DropTempTable, &SetMeals::DeleteFromTempTable, &SetMeals::PrepareTempTable,
     &SetMeals::gridColumns}};
}  // namespace

frmSetMeals::frmSetMeals(QWidget* parent) : SetEditor(kForm, kSetup, parent)
{
    rsSetMealsP = m_records;
    rsSetMealsC = m_lineRows;
    buildControls();
    // The food chooser hands a food picked for a set meal to the line dialog.
    FoodHandOver::registerReceiver(QStringLiteral("AddSetMeals"), this, [this](qint32 foodCode, const QString& name) {
        // A picked food starts as a new line (entry code 0) with the meal type chosen in
        // cmdAddEntry_Click. Amount and measure are left for the dialog.
        showLineDialog({EntryMode::Add, FoodLine{0, foodCode, name, {}, {}, m_addMealType, {}}});
    });
    Form_Load();
}

void frmSetMeals::buildControls()
{
    setFixedSize(11400 / kTwipsPerPixel, 8200 / kTwipsPerPixel);
    buildNameRow();

    freType = new QGroupBox(QStringLiteral("Meal"), this);
    freType->setObjectName(QStringLiteral("freType"));
    freType->setGeometry(twips(360, 1260, 7845, 615));
    // toggled fires for both the button leaving and the one being checked. Acting only on `on`
    // gives one BindGrid per switch.
    auto makeOption = [this](const char* name, const QString& caption, int left) {
        auto* option = new QRadioButton(caption, freType);
        option->setObjectName(QString::fromLatin1(name));
        option->setGeometry(twips(left, 240, 1125, 300));
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !ignoreInput) BindGrid();
        });
        return option;
    };
    optAll = makeOption("optAll", QStringLiteral("All"), 240);
    optBT = makeOption("optBT", QStringLiteral("Breakfast"), 1725);
    optLH = makeOption("optLH", QStringLiteral("Lunch"), 3375);
    optSR = makeOption("optSR", QStringLiteral("Supper"), 5010);
    optSK = makeOption("optSK", QStringLiteral("Snack"), 6630);
    {
        // Checks "All" without a reload, since nothing is loaded yet. The rollback restores
        // ignoreInput when the block ends.
        QScopedValueRollback<bool> guard(ignoreInput, true);
        optAll->setChecked(true);
    }

    buildGrid(1980);
    m_lines->setFormatter(3, amountText);
    buildLineButtons(4860);
    buildCommands(QStringLiteral("Set meal Record: "), 5730, 6600,
                  QStringLiteral("Copy this meal to the meal journal."));
    buildTotals();
}

void frmSetMeals::buildTotals()
{
    auto* label2 = new QLabel(QStringLiteral("P y r a m i d  T o t a l s"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(twips(8880, 330, 2400, 240));
    // Each of the six rows gets a title, a percent, a boxed frame 2535 twips wide, the actual bar
    // inside it and a check mark hidden until the group is reached.
    for (int i = 0; i < 6; ++i) {
        lblTitlePyr[i] = new QLabel(QString::fromLatin1(kPyrTitles[i]), this);
        lblTitlePyr[i]->setObjectName(indexed("lblTitlePyr", i));
        lblTitlePyr[i]->setGeometry(twips(8820, kPyrTitleTops[i], 1200, 240));
        lblPercent[i] = new QLabel(QStringLiteral("0"), this);
        lblPercent[i]->setObjectName(indexed("lblPercent", i));
        lblPercent[i]->setGeometry(twips(10080, kPyrTitleTops[i], 800, 240));
        imgRecPyr[i] = new QFrame(this);
        imgRecPyr[i]->setObjectName(indexed("imgRecPyr", i));
        imgRecPyr[i]->setFrameShape(QFrame::Box);
        imgRecPyr[i]->setGeometry(twips(8550, kPyrBarTops[i], 2535, 300));
        imgActPyr[i] = new QFrame(this);
        imgActPyr[i]->setObjectName(indexed("imgActPyr", i));
        imgActPyr[i]->setAutoFillBackground(true);
        // The bar's pale colour keeps to its inside, within a thin edge that sets it off the grey.
        QPalette palette = imgActPyr[i]->palette();
        const QColor fill(217, 250, 118);
        palette.setColor(QPalette::Window, fill);
        // Uses the same test as the dial's needle. A bar colour too close to the window's gets a
        // plain box frame drawn in the edge colour.
        const QColor edge = ReadableColour::edgeFor(fill, this->palette().color(QPalette::Window));
        if (edge.isValid()) {
            palette.setColor(QPalette::WindowText, edge);
            imgActPyr[i]->setFrameStyle(QFrame::Box | QFrame::Plain);
        }
        imgActPyr[i]->setPalette(palette);
        imgMore[i] = new QLabel(QStringLiteral("\u2713"), this);
        imgMore[i]->setObjectName(indexed("imgMore", i));
        imgMore[i]->setGeometry(twips(10890, kPyrTitleTops[i] + 15, 405, 225));
        imgMore[i]->hide();
    }
    auto* label3 = new QLabel(QStringLiteral("N u t r i e n t  T o t a l s"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setGeometry(twips(8850, 4650, 2400, 240));
    auto* dial = new DialFace(lneDial, this);
    imgDial = dial;
    imgDial->setObjectName(QStringLiteral("imgDial"));
    imgDial->setGeometry(twips(8670, 4890, 2205, 1065));
    auto makeLabel = [this](const char* name, QRect where) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(where);
        label->setTextFormat(Qt::PlainText);
        return label;
    };
    // A little left of its designed place, which would run past the window's edge.
    lblNutPercent = makeLabel("lblNutPercent", twips(10470, 4890, 900, 240));
    lblNutAmount = makeLabel("lblNutAmount", twips(9090, 5160, 900, 240));
    lblNutUnit = makeLabel("lblNutUnit", twips(9990, 5160, 600, 240));
    // Only the amount and unit get plates; the percent is not passed.
    dial->setFigures({lblNutAmount, lblNutUnit});
    imgNutrientOver = makeLabel("imgNutrientOver", twips(10980, 5520, 225, 435));
    imgNutrientOver->setText(QStringLiteral("!"));
    imgNutrientOver->hide();
    auto* nutrientGroup = new QButtonGroup(this);
    // The group makes the ten options exclusive among themselves. For example, option 7 sits in
    // the right column (left 9930) at kOptTops[2], 6780.
    for (int i = 0; i < 10; ++i) {
        optNutrients[i] = new QRadioButton(this);
        nutrientGroup->addButton(optNutrients[i], i);
        optNutrients[i]->setObjectName(indexed("optNutrients", i));
        optNutrients[i]->setGeometry(twips(i < 5 ? 8490 : 9930, kOptTops[i % 5], 1400, 300));
        connect(optNutrients[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !ignoreInput) optNutrients_Click(i);
        });
    }
}

// ------------------------------------------------------------------------------------------------
// Loading

void frmSetMeals::loadWindowData() { FillNutrientOptions(); }

// Selects Calories. If that option was not already checked, its toggled handler calls
// optNutrients_Click(0), unless ignoreInput is set.
void frmSetMeals::setsFound() { optNutrients[0]->setChecked(true); }

void frmSetMeals::SetFormNew()
{
    // The base runs first; then the totals are cleared so a new meal shows zeros.
    SetEditor::SetFormNew();
    ClearTotals();
}

// ------------------------------------------------------------------------------------------------
// The buffer and the grid

QString frmSetMeals::mealTypeFilter() const
{
    // An empty filter means every meal type. Snack, "K", is the fallback when none of the first
    // four is checked.
    if (optAll->isChecked()) return QString();
    if (optBT->isChecked()) return QStringLiteral("B");
    if (optLH->isChecked()) return QStringLiteral("L");
    if (optSR->isChecked()) return QStringLiteral("S");
    return QStringLiteral("K");
}

void frmSetMeals::BindGrid()
{
    const qint32 code = currentCode();
    trap("BindGrid", [&](ErrorScope& s) {
        s.step(10);
        const QList<QVariantList> rows = SetMeals::gridRows(code, mealTypeFilter());
        s.step(20);
        rsSetMealsC->setRows(SetMeals::gridColumns(), rows);
        m_lines->setColumns(SetMeals::gridColumns());
        FormatGrid();
        SetButtons();
        s.step(30);
        // Even with no lines, GetSums still runs, so rsSums matches the filter shown when a
        // nutrient option is clicked later.
        if (rows.isEmpty()) {
            ClearTotals();
            GetSums();
            dgrItems->setEnabled(false);
        } else {
            dgrItems->setEnabled(true);
            // The sums are fetched before the two displays that read them. The nutrient shown is
            // NutrientIndex, the one last picked.
            GetSums();
            ShowPyramidTotals();
            ShowNutrientTotal(NutrientIndex);
        }
    });
}

void frmSetMeals::FormatGrid()
{
    // Columns 0, 4, 5 and 6 stay in the cursor for openLineDialog to read but are not shown.
    for (int c : {0, 4, 5, 6}) dgrItems->setColumnHidden(c, true);
    dgrItems->setColumnWidth(1, 4400 / kTwipsPerPixel);
    dgrItems->setColumnWidth(2, 1775 / kTwipsPerPixel);
    dgrItems->setColumnWidth(3, 1025 / kTwipsPerPixel);
    // The foods' names take the room the other columns leave.
    WindowParts::fitNameColumn(dgrItems, 1, 4400 / kTwipsPerPixel);
}

void frmSetMeals::cmdAddEntry_Click()
{
    addLine("cmdAddEntry_Click", [this] {
        // With "All" shown, a new line starts as "B". Otherwise it takes the shown type: with
        // Lunch checked it starts as "L".
        m_addMealType = optAll->isChecked() ? QStringLiteral("B") : mealTypeFilter();
        frmFindFoods::Find(QStringLiteral("AddSetMeals"));
    });
}

void frmSetMeals::openLineDialog(EntryMode mode)
{
    FoodLine line;
    const bool read = trap("GetOtherData", [&] {
        if (!rsSetMealsC->onRow())
            throw AppError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
        // Formatting to two places and parsing back rounds the amount as the grid shows it. A
        // blank amount does not parse and becomes 0.
        const float amount =
            Numbers::toSingle(Numbers::parse(amountText(rsSetMealsC->value(QStringLiteral("Amount")))).value_or(0.0));
        line = {Values::int32(rsSetMealsC->value(QStringLiteral("EntryCode"))),
                Values::int32(rsSetMealsC->value(QStringLiteral("NDB_No"))),
                rsSetMealsC->value(QStringLiteral("Name")).toString(),
                Numbers::singleText(amount),
                rsSetMealsC->value(QStringLiteral("Measure")).toString(),
                rsSetMealsC->value(QStringLiteral("MealType")).toString(),
                {}};
    });
    if (read) showLineDialog({mode, line});
}

void frmSetMeals::showLineDialog(const EntryRequest<FoodLine>& request)
{
    takeEntryAnswer(this, frmAddUptDelSM::Open(request, TheSetCode), [this] { BindGrid(); });
}

// ------------------------------------------------------------------------------------------------
// The totals panel

void frmSetMeals::FillNutrientOptions()
{
    optNutrients[0]->setText(QStringLiteral("Calories"));
    // Option 0 is fixed as Calories. Options 1 to 9 take their captions from gNutrient[1] to
    // gNutrient[9].
    for (int k = 1; k <= 9; ++k) optNutrients[k]->setText(G().gNutrient[k]);
}

void frmSetMeals::GetSums()
{
    // Clearing first means a failed read leaves all 16 sums null instead of the previous meal's.
    rsSums = {};
    trap("GetSums", [&] {
        const QStringList codes = FoodEntry::checkedNutrientCodes(G().gNutrient);
        rsSums = SetMeals::sums(currentCode(), mealTypeFilter(), codes);
    });
}

void frmSetMeals::ShowPyramidTotals()
{
    // The actual amount of each group comes from rsSums; the recommended amount comes from the
    // diet's calories.
    const std::array<double, 6> actual = SetMealTotals::groupActuals(rsSums);
    const std::array<float, 6> recommended = SetMealTotals::groupRecommended(G().gDietCalories);
    for (int i = 0; i < 6; ++i) {
        const SetMealTotals::PyramidRow row = SetMealTotals::pyramidRow(actual[i], recommended[i]);
        lblPercent[i]->setText(row.percent);
        imgActPyr[i]->setProperty("widthTwips", row.width);
        // A bar stops inside its frame, as far short of its right side as it starts from its left.
        QRect bar = twips(8610, kPyrBarTops[i] + 60, row.width, 195);
        const QRect frame = imgRecPyr[i]->geometry();
        // In twips, the frame spans 8550 to 11085 and the bar starts 60 in, at 8610. So its right
        // side is held at 11025, whatever row.width asks.
        bar.setRight(std::min(bar.right(), frame.right() - (bar.left() - frame.left())));
        imgActPyr[i]->setGeometry(bar);
        // A zero width hides the bar. The check mark shows once the row reports the group reached.
        imgActPyr[i]->setVisible(row.width > 0);
        imgMore[i]->setVisible(row.reached);
    }
}

void frmSetMeals::ShowNutrientTotal(int index)
{
    // Index 0 measures calories against the diet's calories in kcal. Any other index measures
    // rsSums[index] against that nutrient's recommended amount and unit.
    const SetMealTotals::NutrientDisplay d =
        index == 0 ? SetMealTotals::nutrientDisplay(rsSums[0], G().gDietCalories, QStringLiteral("kcal"))
                   : SetMealTotals::nutrientDisplay(rsSums[index], G().gNutRecommended[index], G().gNutUnits[index]);
    lblNutPercent->setText(d.percent);
    lblNutAmount->setText(d.amount);
    lblNutUnit->setText(d.unit);
    DrawDial(d.ratio);
}

void frmSetMeals::DrawDial(float ratio)
{
    // The stored needle is what the face reads on its next paint, which update() schedules. The
    // "!" shows when the needle reports the amount is over.
    lneDial = SetMealTotals::needle(ratio);
    imgNutrientOver->setVisible(lneDial.over);
    imgDial->update();
}

void frmSetMeals::ClearTotals()
{
    for (int i = 0; i < 6; ++i) {
        lblPercent[i]->setText(QStringLiteral("0"));
        imgActPyr[i]->setProperty("widthTwips", 0);
        imgActPyr[i]->setVisible(false);
        imgMore[i]->hide();
    }
    lblNutAmount->setText(QStringLiteral("0"));
    lblNutUnit->clear();
    lblNutPercent->setText(Numbers::format(0, QStringLiteral("##0.00")) + QStringLiteral("%"));
    // A ratio of 0 puts the needle at its starting position.
    DrawDial(0);
}

void frmSetMeals::optNutrients_Click(int index)
{
    // The index is kept so that BindGrid shows the same nutrient after the lines are read again.
    NutrientIndex = index;
    ShowNutrientTotal(index);
}
