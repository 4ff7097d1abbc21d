/*
 * The meal journal window of the current diet, built on DayJournalEditor and configured by
 * mealJournal() with the MealJournal store functions. BindGrid is the hub: it reads the buffered
 * day under the chosen meal option into rsMealChild, then sums it into rsSums, which feeds the
 * total labels, the plan box, the food-group bars and the nutrient bars. Entries are added through
 * the food chooser and the "Add" receiver, or changed from the selected grid row, by
 * frmAddUptDelToMJ; each answer rebinds the grid. Closing stores the exercise-reminder switch and
 * empties the buffer.
 */
#include "mealjournal/frmMealJournal.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <cmath>

#include "app/FoodHandOver.h"
#include "app/GlobalVariables.h"
#include "app/PublicRoutines.h"
#include "app/frmMessage.h"
#include "mealjournal/frmAddUptDelToMJ.h"
#include "platform/AppError.h"
#include "platform/BarCanvas.h"
#include "platform/Clock.h"
#include "platform/NavigatorBar.h"
#include "platform/Numbers.h"
#include "platform/RecordCursor.h"
#include "platform/Values.h"
#include "platform/WindowParts.h"
#include "servings/rectangles.h"

using MealJournal::MealFilter;

namespace {
const QString kForm = QStringLiteral("frmMealJournal");
// Column 7 is Calories in gridColumns. lblTotal(i) sits under column 7 + i and shows rsSums[i], so
// total 0 is calories and totals 1..9 are the nutrients.
constexpr int kFirstTotalColumn = 7;  // grid column under lblTotal(0)

// For example, indexed("lblTotal", 3) gives "lblTotal(3)".
QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

QFont sized(QFont font, qreal points)
{
    font.setPointSizeF(points);
    return font;
}

// The nutrient panel, measured in pixels: bars 10 high every 15, small texts. Colours of each bar:
// the gradient's end, the name, the marker and the value's over the bar.
NutrientBarPanel::Look nutrientLook(const QFont& small)
{
    NutrientBarPanel::Look look;
    // Twips become pixels at 15 per pixel: 5000 by 2550 twips gives 333 by 170 pixels.
    look.size = QSize(5000 / 15, 2550 / 15);
    look.ground = QColor(44, 44, 52);
    // There is one row of colours for each of the ten bars, in the order of rsSums 0..9. The fifth
    // colour of each row is left at its default.
    look.colours = {{
        {{220, 181, 0}, {255, 224, 123}, {255, 224, 123}, {157, 133, 95}, {}},
        {{255, 151, 103}, {255, 151, 103}, {255, 151, 103}, {172, 102, 70}, {}},
        {{255, 119, 46}, {255, 119, 46}, {255, 119, 46}, {176, 97, 54}, {}},
        {{221, 186, 237}, {255, 204, 255}, {113, 95, 203}, {113, 95, 203}, {}},
        {{132, 186, 237}, {102, 181, 255}, {37, 63, 237}, {54, 65, 124}, {}},
        {{37, 143, 176}, {102, 204, 51}, {37, 144, 94}, {21, 89, 77}, {}},
        {{184, 218, 88}, {102, 204, 102}, {102, 204, 102}, {53, 101, 53}, {}},
        {{174, 154, 62}, {111, 154, 79}, {111, 154, 79}, {85, 98, 68}, {}},
        {{255, 224, 190}, {230, 146, 170}, {230, 146, 170}, {120, 86, 54}, {}},
        {{255, 134, 190}, {201, 118, 141}, {201, 118, 141}, {201, 118, 141}, {}},
    }};
    look.firstTop = 20;
    look.pitch = 15;
    look.barHeight = 10;
    look.value = QRect(32, 0, 226, 13);
    look.firstName = QRect(262, 19, 70, 13);
    look.valueFont = look.nameFont = small;
    return look;
}

// Colours of the food-group bars: the eaten bar runs from its top colour to white, the recommended
// bar between two shades.
struct GroupColours {
    QString caption;
    QColor eatenTop, recommendedTop, recommendedBottom;
};
// The order Grains, Vegs, Fruits, Fats, Dairy, Meat matches rsSums 10..15 and the group indexes
// used by PlotPyramidGraph and ShowGraphs.
const std::array<GroupColours, 6> kGroups = {{
    {QStringLiteral("Grains"), {250, 206, 54}, {205, 103, 1}, {195, 93, 0}},
    {QStringLiteral("Vegs"), {150, 201, 8}, {10, 108, 20}, {0, 98, 10}},
    {QStringLiteral("Fruits"), {227, 129, 82}, {206, 5, 5}, {196, 0, 0}},
    {QStringLiteral("Fats"), {255, 205, 104}, {255, 206, 4}, {245, 196, 0}},
    {QStringLiteral("Dairy"), {51, 183, 234}, {5, 54, 206}, {0, 44, 196}},
    {QStringLiteral("Meat"), {215, 174, 234}, {130, 2, 130}, {120, 0, 120}},
}};
// Captions under the bars, in the same group order as kGroups.
const QStringList kGroupNames = {QStringLiteral("Grains"), QStringLiteral("Vegetable"), QStringLiteral("Fruit"),
                                 QStringLiteral("Fat"),    QStringLiteral("Dairy"),     QStringLiteral("Meat")};

void colorMe(qint32 x, qint32 y, qint32 h, qint32 w, const QColor& from, const QColor& to, const QString& code)
{
    // The coordinates and width are narrowed to 16 bits through Numbers::toInt16; the height is
    // passed as given.
    rectangles::ColorMe(Numbers::toInt16(x), Numbers::toInt16(y), h, Numbers::toInt16(w), qint16(from.red()),
                        qint16(from.green()), qint16(from.blue()), qint16(to.red()), qint16(to.green()),
                        qint16(to.blue()), code);
}

DayJournalEditor::Setup mealJournal()
{
    DayJournalEditor::Setup setup;
    // These names are the cursor and procedure names the editor uses; the finder tag must match
    // the tag frmFindDate is opened with.
    setup.names.daysCursor = "rsMealParent";
    setup.names.entriesCursor = "rsMealChild";
    setup.names.moveCompleteProcedure = "rsMealParent_MoveComplete";
    setup.names.dateChangeProcedure = "DTPMealDate_Change";
    setup.names.finderTag = QStringLiteral("MealJournal");
    setup.messages.leaveQuestion = QStringLiteral("Do you want to save chages to this meal?,2");
    setup.messages.dateTaken =
        QStringLiteral("An entry for this date already exists! Make sure to set another date above.,1");
    setup.store.daysQuery = &MealJournal::daysQuery;
    setup.store.dateTaken = &MealJournal::CheckIfDateExists;
    setup.store.nextDate = &MealJournal::GetNextDate;
    // The editor wants a plain success flag, so DateTaken becomes false.
    setup.store.saveDay = [](qint32 diet, const QDate& storedDate, const QDate& date) {
        return MealJournal::saveDay(diet, storedDate, date) == MealJournal::SaveResult::Saved;
    };
    setup.store.deleteDay = &MealJournal::deleteDay;
    setup.store.clearBuffer = &MealJournal::DeleteFromTempTable;
    setup.store.loadBuffer = &MealJournal::PrepareTempTable;
    setup.store.redateBuffer = &MealJournal::redateBuffer;
    setup.store.gridColumns = &MealJournal::gridColumns;
    setup.saveFailure = DayJournalEditor::SaveFailure::Report;
    setup.planPrecision = DayJournalEditor::PlanPrecision::Single;
    return setup;
}
}  // namespace

// rsMealChild is bound to the editor's entry cursor. The order matters: pctPyramid must exist
// before attachCanvas, and Form_Load comes last because loading days binds the grid and draws into
// every control built above.
frmMealJournal::frmMealJournal(QWidget* parent) : DayJournalEditor(kForm, mealJournal(), parent), rsMealChild(m_entries)
{
    buildControls();
    buildGraphs();

    rectangles::attachCanvas(rectangles::Target::JournalPyramid, pctPyramid);
    // The food chooser hands a food picked for "Add" to the entry dialog.
    FoodHandOver::registerReceiver(QStringLiteral("Add"), this, [this](qint32 foodCode, const QString& foodName) {
        // Key 0 marks a new entry. TheMealType is the one cmdAddEntry_Click chose from the meal
        // options before opening the chooser.
        openEntry({EntryMode::Add, FoodLine{0, foodCode, foodName, {}, {}, TheMealType, {}}});
    });
    attachDays();
    Form_Load();
}

void frmMealJournal::buildControls()
{
    setFixedSize(800, 640);
    const QFont small = sized(font(), 8);

    freDate = new QGroupBox(QStringLiteral("Heading"), this);
    freDate->setObjectName(QStringLiteral("freDate"));
    freDate->setGeometry(8, 8, 430, 84);
    DTPMealDate = buildDatePicker("DTPMealDate");
    DTPMealDate->setGeometry(10, 22, 130, 26);
    lblDate->setGeometry(150, 22, 272, 26);
    const QFont bold = lblDate->font();
    const std::array<std::pair<QRadioButton**, const char*>, 5> options = {{{&optAll, "All"},
                                                                            {&optBreakfast, "Breakfast"},
                                                                            {&optLunch, "Lunch"},
                                                                            {&optSupper, "Supper"},
                                                                            {&optSnack, "Snack"}}};
    const char* optionNames[] = {"optAll", "optBreakfast", "optLunch", "optSupper", "optSnack"};
    int x = 10;
    // Options are laid left to right, each 12 pixels after the previous one's natural width.
    for (int i = 0; i < 5; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(options[i].second), freDate);
        option->setObjectName(QString::fromLatin1(optionNames[i]));
        option->adjustSize();
        option->move(x, 54);
        x += option->width() + 12;
        *options[i].first = option;
    }
    optAll->setChecked(true);
    // toggled fires for the option turned off as well as the one turned on, so only the turned-on
    // option rebinds and one click rebinds once.
    for (int i = 0; i < 5; ++i)
        connect(*options[i].first, &QRadioButton::toggled, this, [this, name = optionNames[i]](bool on) {
            if (on) optionClicked(name);
        });

    frmPlan = new QGroupBox(QStringLiteral("Plan Box"), this);
    frmPlan->setObjectName(QStringLiteral("frmPlan"));
    frmPlan->setGeometry(446, 8, 346, 112);
    auto* plan = new QGridLayout(frmPlan);
    plan->setContentsMargins(8, 4, 8, 4);
    plan->setVerticalSpacing(2);
    auto planLabel = [&](const char* name, const QString& text, const QString& tip) {
        auto* label = new QLabel(text, frmPlan);
        label->setObjectName(QString::fromLatin1(name));
        label->setToolTip(tip);
        label->setFont(small);
        return label;
    };
    auto value = [&](const char* name) {
        QLabel* label = planLabel(name, QStringLiteral("0"), QString());
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFont(sized(bold, 8));
        return label;
    };
    // The figures sit in a 2-by-4 grid of caption and value pairs; the reminder check box and the
    // message take rows 2 and 3 across all four columns.
    plan->addWidget(planLabel("lblDietCalories", QStringLiteral("Goal calories per day"),
                              QStringLiteral("Calories according to your diet")),
                    0, 0);
    plan->addWidget(lblDiet = value("lblDiet"), 0, 1);
    plan->addWidget(planLabel("lblFoodCalories", QStringLiteral("Cal's consumed food"),
                              QStringLiteral("Calories of this day's meal")),
                    0, 2);
    plan->addWidget(lblFood = value("lblFood"), 0, 3);
    plan->addWidget(planLabel("lblExerciseCalories", QStringLiteral("Calories lost exercise"),
                              QStringLiteral("Calories of this day's exercises")),
                    1, 0);
    plan->addWidget(lblExercise = value("lblExercise"), 1, 1);
    plan->addWidget(planLabel("lblRemCalories", QStringLiteral("Remaining calories"),
                              QStringLiteral("Calories which can still be used")),
                    1, 2);
    plan->addWidget(lblRemaining = value("lblRemaining"), 1, 3);
    chkExerciseWarning = new QCheckBox(QStringLiteral("Show no exercise message"), frmPlan);
    chkExerciseWarning->setObjectName(QStringLiteral("chkExerciseWarning"));
    chkExerciseWarning->setFont(small);
    plan->addWidget(chkExerciseWarning, 2, 0, 1, 4);
    lblMessage = new QLabel(frmPlan);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setFont(sized(bold, 8));
    WindowParts::setTextColour(lblMessage, QColor(192, 0, 0));
    plan->addWidget(lblMessage, 3, 0, 1, 4);

    Adodc1 = new NavigatorBar(QStringLiteral("Adodc1"), this);
    Adodc1->setGeometry(8, 98, 300, 24);
    Adodc1->setCaptionPrefix(QStringLiteral("Meal Journal: "));

    freFoods = new QGroupBox(QStringLiteral("Entries"), this);
    freFoods->setObjectName(QStringLiteral("freFoods"));
    freFoods->setGeometry(8, 128, 784, 262);
    buildEntryGrid();
    dgrEntries->setGeometry(8, 20, 768, 178);
    dgrEntries->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    dgrEntries->setWordWrap(false);
    const auto twoDecimals = [](const QVariant& v) {
        return v.isNull() ? QString() : Numbers::format(v.toDouble(), QStringLiteral("###0.00"));
    };
    // Amount, Calories and the nine nutrients (columns 6..16) show two decimals; Null shows blank.
    for (int column = 6; column <= 16; ++column) m_model->setFormatter(column, twoDecimals);
    dgrEntries->horizontalHeader()->setSectionsClickable(true);
    connect(dgrEntries->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmMealJournal::dgrEntries_HeadClick);
    for (int i = 0; i < 10; ++i) {
        lblTotal[i] = new QLabel(freFoods);
        lblTotal[i]->setObjectName(indexed("lblTotal", i));
        // x is 0 here and FixLabelPosition moves each total under its column. Its width of 1025/15
        // = 68 pixels matches the fixed width FormatGrid gives those columns.
        lblTotal[i]->setGeometry(0, 202, 1025 / 15, 18);
        lblTotal[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblTotal[i]->setFont(sized(bold, 7.5));
    }
    buildEntryButtons(8, 226, QStringLiteral("Deletes the chosen entry"));

    auto placeDayButton = [&](QPushButton*& button, const char* name, const QString& caption, const QString& tip,
                              int top) {
        button = dayButton(name, caption, tip);
        button->setGeometry(706, top, 86, 30);
    };
    // The five day buttons stack 36 pixels apart down the right edge.
    placeDayButton(cmdNew, "cmdNew", QStringLiteral("&New Date"), QStringLiteral("To Plan/enter a New Date"), 404);
    placeDayButton(cmdUpdate, "cmdUpdate", QStringLiteral("&Save"), QStringLiteral("Saves Changes & New Record"), 440);
    placeDayButton(cmdDelete, "cmdDelete", QStringLiteral("&Delete"), QString(), 476);
    placeDayButton(cmdFind, "cmdFind", QStringLiteral("&Find"), QStringLiteral("press here to go to an existing Date"),
                   512);
    placeDayButton(cmdCancel, "cmdCancel", ExitCaption, QString(), 548);

    connect(cmdAddEntry, &QPushButton::clicked, this, &frmMealJournal::cmdAddEntry_Click);
    connect(cmdUpdateEntry, &QPushButton::clicked, this, &frmMealJournal::cmdUpdateEntry_Click);
    connect(cmdDeleteEntry, &QPushButton::clicked, this, &frmMealJournal::cmdDeleteEntry_Click);
}

void frmMealJournal::buildGraphs()
{
    const QFont tiny = sized(font(), 7);

    auto* Label5 = new QLabel(QStringLiteral("Pyramid group"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(12, 398, 300, 18);
    pctPyramid = new BarCanvas(5000, 2055, this);
    pctPyramid->setObjectName(QStringLiteral("pctPyramid"));
    pctPyramid->move(12, 418);
    for (int i = 0; i < 6; ++i) {
        // Bars advance 850 twips per group (two 350 bars, a 50 gap, then 100), so a group's
        // captions start at 12 + (10 + 850·i)/15 pixels. For i = 1 that is 12 + 57 = 69.
        const int left = 12 + (10 + 850 * i) / 15;
        Label1[i] = new QLabel(kGroupNames[i], this);
        Label1[i]->setObjectName(indexed("Label1", i));
        Label1[i]->setGeometry(left, 418 + pctPyramid->height() + 2, 56, 14);
        Label1[i]->setFont(tiny);
        imgRec[i] = new QLabel(this);
        imgRec[i]->setObjectName(indexed("imgRec", i));
        imgRec[i]->setGeometry(left, 418 + pctPyramid->height() + 20, 8, 8);
        imgRec[i]->setAutoFillBackground(true);
        QPalette p = imgRec[i]->palette();
        p.setColor(QPalette::Window, kGroups[i].recommendedTop);
        imgRec[i]->setPalette(p);
        for (int j = 0; j < 2; ++j) {
            // Within each group, Label2(2i) shows the servings eaten and Label2(2i+1) the
            // recommended servings.
            QLabel*& label = Label2[2 * i + j];
            label = new QLabel(this);
            label->setObjectName(indexed("Label2", 2 * i + j));
            label->setGeometry(left + 10, 418 + pctPyramid->height() + 16 + 14 * j, 44, 14);
            label->setFont(tiny);
            label->setToolTip(j == 0 ? QStringLiteral("Servings eaten") : QStringLiteral("Recommended servings"));
        }
    }

    auto* Label6 = new QLabel(QStringLiteral("Nutrients: actual/suggested"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setGeometry(362, 398, 300, 18);
    pctNutrients = new NutrientBarPanel(nutrientLook(tiny), this);
    pctNutrients->move(362, 418);
}

// ------------------------------------------------------------------------------------------------
// Loading and days

void frmMealJournal::Form_Load()
{
    // Each step number marks where a failure stopped the load.
    trap("Form_Load", [&](ErrorScope& scope) {
        scope.step(10);
        setWindowTitle(QStringLiteral("Meal journal: ") + G().gDietName);
        scope.step(20);
        pctNutrients->showNames();
        scope.step(30);
        {
            // The switch is set from the global while ignoreInput holds.
            QScopedValueRollback<bool> guard(ignoreInput, true);
            chkExerciseWarning->setChecked(G().gNoExerciseMsg);
        }
        scope.step(40);
        // The buffer is recreated under its own procedure name in the trap.
        trap("CreateTempTable", [&] { MealJournal::CreateTempTable(); });
        scope.step(50);
        // The plan figures read 0 until a day is drawn.
        for (QLabel* label : {lblDiet, lblFood, lblExercise, lblRemaining}) label->setText(QStringLiteral("0"));
        scope.step(60);
        loadDays();
    });
}

qint32 frmMealJournal::editorDiet() const { return G().gDietCode; }

qint16 frmMealJournal::dietCalories() const { return G().gDietCalories; }

// The day's caption uses the locale's long date format.
QString frmMealJournal::dayCaption(const QDate& date) const { return Dates::shown(date, QLocale::LongFormat); }

void frmMealJournal::firstDayPlanned()
{
    // The plan box shows the diet's target from the start, not zeros, without the exercise
    // reminder that a drawn day would bring.
    trap("PlanBox", [&] { showPlanFigures(rsSums[0].value_or(0.0), ExerciseCalories); });
}

// The new day has eaten nothing: its totals read zero and its markers stand at the start, not where
// the day shown before left them.
void frmMealJournal::showNewDay()
{
    // Filling with 0.0 rather than leaving them empty makes the totals read 0.00 instead of blank.
    rsSums.fill(0.0);
    ShowTotals();
    pctNutrients->resetMarkers();
    PlanBox();
}

// ------------------------------------------------------------------------------------------------
// Entries

void frmMealJournal::cmdAddEntry_Click()
{
    trap("cmdAddEntry_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // With all meals shown, a new entry defaults to breakfast; otherwise it takes the chosen
        // meal's code.
        if (optAll->isChecked() || optBreakfast->isChecked())
            TheMealType = QStringLiteral("B");
        else if (optLunch->isChecked())
            TheMealType = QStringLiteral("L");
        else if (optSupper->isChecked())
            TheMealType = QStringLiteral("S");
        else
            TheMealType = QStringLiteral("K");
        scope.step(20);
        // The chooser hands the pick to the entry dialog, which adds it under the open day's date.
        FoodHandOver::openChooser(QStringLiteral("Add"));
    });
}

void frmMealJournal::cmdUpdateEntry_Click() { openChosenEntry(EntryMode::Update, "cmdUpdateEntry_Click"); }

void frmMealJournal::cmdDeleteEntry_Click() { openChosenEntry(EntryMode::Delete, "cmdDeleteEntry_Click"); }

void frmMealJournal::openChosenEntry(EntryMode mode, const char* procedure)
{
    SetRecordOnGrid();
    FoodLine line;
    // The line is read from rsMealChild's current row. The dialog opens only when trap answers
    // true, that is, when reading the row raised nothing.
    const bool read = trap(procedure, [&] {
        const RecordCursor* row = rsMealChild;
        const QVariant amount = row->value(QStringLiteral("Amount"));
        line = {Values::int32(row->value(QStringLiteral("Entry_Code"))),
                Values::int32(row->value(QStringLiteral("Food_Code"))),
                row->value(QStringLiteral("Entry")).toString(),
                amount.isNull() ? QString() : Numbers::format(amount.toDouble(), QStringLiteral("###0.00")),
                row->value(QStringLiteral("Measure")).toString(),
                row->value(QStringLiteral("Meal_Type")).toString(),
                {}};
    });
    if (read) openEntry({mode, line});
}

void frmMealJournal::openEntry(const EntryRequest<FoodLine>& request)
{
    // After an answer the grid is rebuilt and the cursor goes back to the entry's key, which is 0
    // for an Add.
    takeEntryAnswer(this, frmAddUptDelToMJ::Open(request, openDate()), [this, key = request.line.key] {
        BindGrid();
        returnToEntry(key);
    });
}

// ------------------------------------------------------------------------------------------------
// Modes

// A new day starts with no entries to change and no graphs.
void frmMealJournal::SetFormNew()
{
    DayJournalEditor::SetFormNew();
    ClearGraphs();
}

// ------------------------------------------------------------------------------------------------
// Grid and totals

MealFilter frmMealJournal::filter() const
{
    // The options are exclusive, so reaching the end means Snack.
    if (optAll->isChecked()) return MealFilter::All;
    if (optBreakfast->isChecked()) return MealFilter::Breakfast;
    if (optLunch->isChecked()) return MealFilter::Lunch;
    if (optSupper->isChecked()) return MealFilter::Supper;
    return MealFilter::Snack;
}

void frmMealJournal::optionClicked(const char* procedure)
{
    // The reported procedure is the option's name plus "_Click", for example "optLunch_Click".
    trap(QString::fromLatin1(procedure) + QStringLiteral("_Click"), [&](ErrorScope& scope) {
        scope.step(10);
        BindGrid();
    });
}

void frmMealJournal::BindGrid()
{
    trap("BindGrid", [&](ErrorScope& scope) {
        scope.step(10);
        QList<QVariantList> rows;
        try {
            rows = MealJournal::gridRows(CurrentDate, filter());
        } catch (const std::exception&) {
            // The totals and the plan box do not rest on the foods' names and portions the grid joins:
            // a grid that cannot be read (a file that lacks one of those tables) still leaves them.
            GetSums();
            // Rethrown after the sums, so BindGrid's trap still reports the failed grid read.
            throw;
        }
        scope.step(20);
        // The rows go to the cursor with their 17 column names, which openChosenEntry and sorting
        // read by name.
        rsMealChild->setRows(MealJournal::gridColumns(), rows);
        scope.step(30);
        // FormatGrid sets the column widths that FixLabelPosition then measures, so it must run
        // first.
        FormatGrid();
        FixLabelPosition();
        SetButtons();
        scope.step(40);
        // With entries, the sums are read before plotting because both graphs draw from rsSums.
        // Without entries, the graphs are cleared and the grid disabled, but GetSums still runs so
        // the plan box reflects the day.
        if (!rows.isEmpty()) {
            dgrEntries->setEnabled(true);
            GetSums();
            PlotPyramidGraph();
            PlotNutrientsGraph();
            ShowGraphs();
        } else {
            ClearGraphs();
            ClearLabels();
            GetSums();
            dgrEntries->setEnabled(false);
        }
    });
}

void frmMealJournal::FormatGrid()
{
    QHeaderView* header = dgrEntries->horizontalHeader();
    // Meal_Type, Entry_Code, Unit_Seq_No and Food_Code stay in the cursor for openChosenEntry but
    // are not shown.
    for (int column = 0; column < 4; ++column) dgrEntries->setColumnHidden(column, true);
    // Widths in twips, divided by 15 into pixels: 133, 80 and 66 for Entry, Measure and Amount.
    const int widths[] = {2000, 1200, 1000};
    for (int column = 4; column <= 6; ++column) {
        header->setSectionResizeMode(column, QHeaderView::Interactive);
        dgrEntries->setColumnWidth(column, widths[column - 4] / 15);
    }
    m_model->setHeaderText(kFirstTotalColumn, QStringLiteral("Calories"));
    // The nutrient columns are headed by the display names cut to eight characters; the names
    // never reach a statement.
    for (int k = 1; k <= 9; ++k) m_model->setHeaderText(kFirstTotalColumn + k, G().gNutUserName[k].left(8));
    for (int column = kFirstTotalColumn; column <= 16; ++column) {
        // Each total column is 68 pixels and fixed, so its total label fits it exactly.
        dgrEntries->setColumnWidth(column, 1025 / 15);
        header->setSectionResizeMode(column, QHeaderView::Fixed);
    }
}

void frmMealJournal::FixLabelPosition()
{
    // A total stands only under a column that the grid shows whole.
    const QHeaderView* header = dgrEntries->horizontalHeader();
    const int visibleWidth = dgrEntries->viewport()->width();
    // The grid's x plus its viewport's offset converts viewport positions into freFoods
    // coordinates, where the totals sit.
    const int origin = dgrEntries->x() + dgrEntries->viewport()->x();
    for (int i = 0; i < 10; ++i) {
        const int column = kFirstTotalColumn + i;
        const int left = header->sectionViewportPosition(column);
        // With a viewport 768 wide, a 68-pixel column at 700 ends at 768 and keeps its total. At
        // 701 it ends at 769 and the total hides, as it does for any column scrolled off the left
        // edge.
        const bool whole =
            !header->isSectionHidden(column) && left >= 0 && left + header->sectionSize(column) <= visibleWidth;
        lblTotal[i]->setVisible(whole);
        if (whole) lblTotal[i]->move(origin + left, lblTotal[i]->y());
    }
}

void frmMealJournal::GetSums()
{
    trap("GetSums", [&](ErrorScope& scope) {
        scope.step(10);
        rsSums = MealJournal::GetSums(CurrentDate, filter());
        scope.step(20);
        ShowTotals();
        scope.step(30);
        PlanBox();
    });
}

void frmMealJournal::ShowTotals()
{
    for (int i = 0; i < 10; ++i)
        lblTotal[i]->setText(rsSums[i] ? Numbers::format(*rsSums[i], QStringLiteral("#,###,##0.00")) : QString());
}

void frmMealJournal::ClearLabels()
{
    // With no entries, the totals row repeats the column headings.
    for (int i = 0; i < 10; ++i)
        lblTotal[i]->setText(m_model->headerData(kFirstTotalColumn + i, Qt::Horizontal).toString());
}

void frmMealJournal::dgrEntries_HeadClick(int column)
{
    trap("dgrEntries_HeadClick", [&](ErrorScope& scope) {
        scope.step(10);
        // Another column sorts ascending; the same column again alternates, starting ascending.
        Qt::SortOrder order = Qt::AscendingOrder;
        if (column == m_lastSortedColumn) {
            order = m_descending ? Qt::DescendingOrder : Qt::AscendingOrder;
            m_descending = !m_descending;
        }
        m_lastSortedColumn = column;
        scope.step(20);
        // The clicked view column is mapped to its cursor column, and the cursor itself is sorted.
        rsMealChild->sortBy(m_model->cursorColumn(column), order);
    });
}

// ------------------------------------------------------------------------------------------------
// Plan box

void frmMealJournal::PlanBox()
{
    trap("PlanBox", [&](ErrorScope& scope) {
        scope.step(10);
        // Runs first so ExerciseCalories is current when the figures are shown.
        GetExerciseCalories();
        const std::optional<double> food = dayFoodCalories();
        scope.step(20);
        showPlanFigures(food, ExerciseCalories);
    });
}

std::optional<double> frmMealJournal::dayFoodCalories()
{
    // With the buffer loaded, food calories are the filtered sum, and an empty sum counts as 0.
    if (MealJournal::buffer().loaded()) return rsSums[0].value_or(0.0);
    // The day's entries could not be loaded (a file that lacks their table, or one the load joins for
    // their servings): their calories are read where they are stored, which needs no other table.
    std::optional<double> food;
    // If the stored read fails too, the result stays empty.
    trap("PlanBox", [&] { food = MealJournal::storedCalories(G().gDietCode, CurrentDate, filter()).value_or(0.0); });
    return food;
}

void frmMealJournal::GetExerciseCalories()
{
    trap("GetExerciseCalories", [&](ErrorScope& scope) {
        scope.step(10);
        ExerciseCalories = 0.0f;
        // Without a shown day, the burnt calories are 0 and no reminder can come.
        if (!CurrentDate.isValid()) return;
        scope.step(20);
        // Not known until read: a day whose exercise cannot be read (a file that lacks its table) burnt
        // no 0 calories, and is no day to remind of either.
        ExerciseCalories.reset();
        const std::optional<double> burnt = MealJournal::exerciseCalories(G().gDietCode, CurrentDate);
        // A read that finds entries ends here. If there are no entries, the value is 0 and the
        // reminder check follows. If the read throws, the trap leaves ExerciseCalories empty and
        // skips the reminder.
        ExerciseCalories = burnt ? float(*burnt) : 0.0f;
        if (burnt) return;
        scope.step(30);
        // Once in a row per date, while all meals are shown and the reminder is wanted.
        if (LastWarningDate != CurrentDate && optAll->isChecked() && chkExerciseWarning->isChecked()) {
            // The date is recorded before the message shows, so redrawing the same day does not
            // repeat it.
            LastWarningDate = CurrentDate;
            frmMessage::Show(QStringLiteral("No Exercises have been entered as yet for this date ") +
                                 Dates::shown(CurrentDate, QLocale::ShortFormat) + QStringLiteral(",1"),
                             [](frmMessage* message) { message->cmdCancel->setText(QStringLiteral("&OK")); });
        }
    });
}

// ------------------------------------------------------------------------------------------------
// Bars

void frmMealJournal::PlotPyramidGraph()
{
    trap("PlotPyramidGraph", [&](ErrorScope& scope) {
        scope.step(10);
        pctPyramid->clear();
        scope.step(20);
        // Recommended servings depend only on the diet's calorie target, given in kGroups order.
        const std::array<float, 6> recommended = RecommendedAmountsFor(G().gDietCalories).inGroupOrder();
        for (int i = 0; i < 6; ++i) {
            // An empty sum (every entry lacks its portion) is drawn as no servings.
            m_pyramid[i] = {kGroups[i].caption, rsSums[10 + i].value_or(0.0), double(recommended[i])};
        }
        scope.step(30);
        const QString code = QStringLiteral("MJPY");
        const QColor white(255, 255, 255);
        int x = 10;
        for (int i = 0; i < 6; ++i) {
            const double h = pctPyramid->heightTwips();
            // The scale is h/30 per serving, so 30 servings fill the canvas. When h is 2055, 3
            // servings give 205.5. An eaten bar that would reach h − 10 or more is drawn at the
            // full h; the recommended bar is not capped.
            const double eaten = m_pyramid[i].eaten * h / 30.0;
            const qint32 hA = Numbers::toInt32(eaten < h - 10 ? eaten : h);
            // Both bars rest on the line h − 10 and are 350 twips wide.
            rectangles::DrawRectangle(x, h - 10, hA, 350, code, 0);
            colorMe(x, Numbers::toInt32(h - 10), hA, 350, kGroups[i].eatenTop, white, code);
            x += 350 + 50;
            const double hR = m_pyramid[i].recommended * h / 30.0;
            rectangles::DrawRectangle(x, h - 10, hR, 350, code, 0);
            colorMe(x, Numbers::toInt32(h - 10), Numbers::toInt32(hR), 350, kGroups[i].recommendedTop,
                    kGroups[i].recommendedBottom, code);
            x += 350 + 100;
        }
    });
}

void frmMealJournal::PlotNutrientsGraph()
{
    trap("PlotNutrientsGraph", [&](ErrorScope& scope) {
        scope.step(10);
        std::array<double, NutrientBarPanel::kRows> totals{};
        // The bars take the first kRows sums (calories, then nutrients), with empty sums drawn as
        // 0.
        for (int k = 0; k < NutrientBarPanel::kRows; ++k) totals[size_t(k)] = rsSums[k].value_or(0.0);
        scope.step(20);
        pctNutrients->plot(totals);
    });
}

void frmMealJournal::ClearGraphs()
{
    pctNutrients->showValues(false);
    for (QLabel* label : Label2) label->hide();
    for (QLabel* image : imgRec) image->hide();
    pctNutrients->clear();
    pctPyramid->clear();
    // The plan message is hidden along with the graphs.
    if (!lblMessage->isHidden()) lblMessage->hide();
}

void frmMealJournal::ShowGraphs()
{
    pctNutrients->showValues(true);
    for (QLabel* label : Label2) label->show();
    for (QLabel* image : imgRec) image->show();
    for (int i = 0; i < 6; ++i) {
        // Servings show one or two decimals, for example 2.5 or 2.25.
        Label2[2 * i]->setText(Numbers::format(m_pyramid[i].eaten, QStringLiteral("##0.0#")));
        Label2[2 * i + 1]->setText(Numbers::format(m_pyramid[i].recommended, QStringLiteral("##0.0#")));
    }
}

// ------------------------------------------------------------------------------------------------
// Closing

void frmMealJournal::closeEvent(QCloseEvent* event)
{
    // The switch is stored and the buffer emptied before the window closes.
    Form_Unload();
    QWidget::closeEvent(event);
}

void frmMealJournal::Form_Unload()
{
    trap("Form_Unload", [&](ErrorScope& scope) {
        scope.step(10);
        const bool wanted = chkExerciseWarning->isChecked();
        // The table is written only when the switch changed. The global is updated so the next
        // close compares against the stored value.
        if (wanted != G().gNoExerciseMsg) {
            // The switch is one setting of the program, kept in every diet.
            MealJournal::UpdateDietTable(wanted);
            G().gNoExerciseMsg = wanted;
        }
    });
    // Called after the trap, so the buffer is emptied even when storing the switch failed.
    DeleteFromTemp();
}
