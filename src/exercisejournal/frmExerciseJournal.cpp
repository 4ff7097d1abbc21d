/*
 * Runs the exercise journal window on DayJournalEditor. exerciseJournal() wires the base's day
 * navigation, saving and deleting to ExerciseJournalStore. This class builds the date frame,
 * navigator, plan box, entry grid, day buttons and trend chart. Form_Load takes the diet from the
 * globals, recreates the buffer, loads the days and plots. The entry buttons open frmAddUptDelToEJ
 * through openEntry; Add goes first through frmFindExercise and the registered receiver. After an
 * answer, BindGrid rebuilds grid, totals and plan box from the buffer. PlanBox reads the calories
 * total back from lblTotal[0]'s text, so GetSums or ClearLabels sets it first.
 */
#include "exercisejournal/frmExerciseJournal.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetricsF>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPushButton>
#include <QScatterSeries>
#include <QScopedValueRollback>
#include <QTableView>
#include <QValueAxis>
#include <cmath>

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "exercisejournal/frmAddUptDelToEJ.h"
#include "exercises/ExerciseHandOver.h"
#include "exercises/frmFindExercise.h"
#include "platform/AppError.h"
#include "platform/ChartAxes.h"
#include "platform/Clock.h"
#include "platform/FocusMark.h"
#include "platform/NavigatorBar.h"
#include "platform/Numbers.h"
#include "platform/ReadableColour.h"
#include "platform/RecordCursor.h"
#include "platform/Values.h"

namespace EJ = ExerciseJournal;

namespace {
const QString kForm = QStringLiteral("frmExerciseJournal");
constexpr int kCaloriesColumn = 4;
constexpr int kDurationColumn = 3;

// For example, indexed("lblTotal", 0) gives "lblTotal(0)".
QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

void paintFrame(QWidget* frame, const QColor& background)
{
    // Without auto-fill the Window colour is not painted. WindowText is white so captions stay
    // readable on the dark fill.
    frame->setAutoFillBackground(true);
    QPalette p = frame->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, Qt::white);
    frame->setPalette(p);
}

DayJournalEditor::Setup exerciseJournal()
{
    // Bundles the names, message texts and store functions the base works through. Days, buffer
    // and save all go to ExerciseJournalStore.
    DayJournalEditor::Setup setup;
    setup.names.daysCursor = "rsExerciseParent";
    setup.names.entriesCursor = "rsExerciseChild";
    setup.names.moveCompleteProcedure = "rsExerciseParent_MoveComplete";
    setup.names.dateChangeProcedure = "DTPExerciseDate_Change";
    setup.names.finderTag = QStringLiteral("ExerciseJournal");
    setup.messages.leaveQuestion = QStringLiteral("Would you like to change your changes ?,2");
    setup.messages.dateTaken =
        QStringLiteral("An entry for this date already exists! Please set another date above.,1");
    setup.store.daysQuery = &EJ::daysQuery;
    setup.store.dateTaken = &EJ::CheckIfDateExists;
    setup.store.nextDate = &EJ::GetNextDate;
    // Turns the store's SaveResult into a bool: true only for Saved, false for DateTaken.
    setup.store.saveDay = [](qint32 diet, const QDate& storedDate, const QDate& date) {
        return EJ::saveDay(diet, storedDate, date) == EJ::SaveResult::Saved;
    };
    setup.store.deleteDay = &EJ::deleteDay;
    setup.store.clearBuffer = &EJ::DeleteFromTempTable;
    setup.store.loadBuffer = &EJ::PrepareTempTable;
    setup.store.redateBuffer = &EJ::redateBuffer;
    setup.store.gridColumns = &EJ::gridColumns;
    setup.saveFailure = DayJournalEditor::SaveFailure::UpdateErrorBox;
    setup.planPrecision = DayJournalEditor::PlanPrecision::Double;
    return setup;
}
}  // namespace

frmExerciseJournal::frmExerciseJournal(QWidget* parent)
    : DayJournalEditor(kForm, exerciseJournal(), parent), rsExerciseChild(m_entries)
{
    buildControls();
    buildChart();
    attachDays();
    // The chooser hands an exercise picked for "Add" to the entry dialog.
    ExerciseHandOver::registerReceiver(QStringLiteral("Add"), this, [this](qint32 code, const QString& name) {
        // An added line has key 0, as nothing is buffered yet, and no duration text.
        openEntry({EntryMode::Add, ExerciseLine{0, code, name, {}}});
    });
    Form_Load();
}

void frmExerciseJournal::buildControls()
{
    resize(800, 700);
    auto* layout = new QGridLayout(this);

    freDate = new QGroupBox(QStringLiteral("Heading"), this);
    freDate->setObjectName(QStringLiteral("freDate"));
    auto* dateRow = new QGridLayout(freDate);
    DTPExerciseDate = buildDatePicker("DTPExerciseDate");
    // lblDate's font is reused for the plan figures, the totals and the message.
    const QFont bold = lblDate->font();
    dateRow->addWidget(DTPExerciseDate, 0, 0);
    dateRow->addWidget(lblDate, 0, 1);
    layout->addWidget(freDate, 0, 0);

    Adodc1 = new NavigatorBar(QStringLiteral("Adodc1"), this);
    Adodc1->setCaptionPrefix(QStringLiteral("Exercise Journal: "));
    Adodc1->setMinimumHeight(24);
    layout->addWidget(Adodc1, 1, 0);

    frmPlan = new QGroupBox(QStringLiteral("Plan Box"), this);
    frmPlan->setObjectName(QStringLiteral("frmPlan"));
    auto* plan = new QGridLayout(frmPlan);
    // Builds one row of the plan box: the sign in column 0, the caption with its tip in column 1
    // and a bold, right-aligned value of "0" in column 2. It returns the value label, which the
    // caller keeps.
    auto planRow = [&](int row, const char* name, const QString& caption, const QString& tip, const char* symbolName,
                       const QString& symbol, const char* valueName) {
        auto* label = new QLabel(caption, frmPlan);
        label->setObjectName(QString::fromLatin1(name));
        label->setToolTip(tip);
        auto* sign = new QLabel(symbol, frmPlan);
        sign->setObjectName(QString::fromLatin1(symbolName));
        plan->addWidget(sign, row, 0);
        plan->addWidget(label, row, 1);
        auto* value = new QLabel(QStringLiteral("0"), frmPlan);
        value->setObjectName(QString::fromLatin1(valueName));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFont(bold);
        plan->addWidget(value, row, 2);
        return value;
    };
    lblDiet = planRow(0, "lblDietCalories", QStringLiteral("Goal calories per day"),
                      QStringLiteral("Calories according to your diet"), "lblGoalSym", QString(), "lblDiet");
    lblExercise =
        planRow(1, "lblExerciseCalories", QStringLiteral("Calories lost exercise"),
                QStringLiteral("Calories of this day's exercises"), "lblExSym", QStringLiteral("+"), "lblExercise");
    lblFood = planRow(2, "lblFoodCalories", QStringLiteral("Cal's consumed food"),
                      QStringLiteral("Calories of this day's meal"), "lblFoodSym", QStringLiteral("-"), "lblFood");
    // The sum's double rule above the remaining row.
    auto* rules = new QVBoxLayout;
    rules->setSpacing(2);
    for (const char* name : {"Line1", "Line2"}) {
        auto* rule = new QFrame(frmPlan);
        rule->setObjectName(QString::fromLatin1(name));
        rule->setFixedHeight(1);
        rule->setAutoFillBackground(true);
        QPalette p = rule->palette();
        p.setColor(QPalette::Window, QColor(60, 60, 60));
        rule->setPalette(p);
        rules->addWidget(rule);
    }
    plan->addLayout(rules, 3, 0, 1, 3);
    lblRemaining =
        planRow(4, "lblRemCalories", QStringLiteral("Remaining calories"),
                QStringLiteral("Calories which can still be used"), "lblTotSym", QStringLiteral("="), "lblRemaining");
    lblMessage = new QLabel(frmPlan);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setFont(bold);
    // The message spans all five plan rows in column 3, beside the figures.
    plan->addWidget(lblMessage, 0, 3, 5, 1);
    chkNoMeals = new QCheckBox(QStringLiteral("Show no meals message"), this);
    chkNoMeals->setObjectName(QStringLiteral("chkNoMeals"));
    auto* planColumn = new QVBoxLayout;
    planColumn->addWidget(frmPlan);
    planColumn->addWidget(chkNoMeals);
    layout->addLayout(planColumn, 0, 1, 2, 1);

    freFoods = new QGroupBox(QStringLiteral("Entries"), this);
    freFoods->setObjectName(QStringLiteral("freFoods"));
    freFoods->setMinimumHeight(250);
    buildEntryGrid();
    // A row holds an exercise's name in two lines and the current cell's ring a pixel clear of them. The
    // lines are laid out at the font's exact spacing, which the whole-pixel metrics round down.
    QHeaderView* rows = dgrEntries->verticalHeader();
    // For example, a line spacing of 15.4 px gives 31. The row then adds room on both sides for
    // the ring and a pixel of gap, plus one more pixel.
    const int twoLines = int(std::ceil(2 * QFontMetricsF(dgrEntries->font()).lineSpacing()));
    rows->setDefaultSectionSize(std::max(rows->defaultSectionSize(), twoLines + 2 * (FocusMark::kCellWidth + 1) + 1));
    // Twips divided by 15 give pixels: 5745 by 1935 twips becomes 383 by 129.
    dgrEntries->setGeometry(12, 24, 5745 / 15, 1935 / 15);
    auto* totals = new QLabel(QStringLiteral("Totals"), freFoods);
    totals->setGeometry(8, 24 + 1935 / 15 + 2, 60, 20);
    const QStringList captions = {QStringLiteral("Calories"), QStringLiteral("Totals")};
    for (int i = 0; i < 2; ++i) {
        lblTotal[i] = new QLabel(captions[i], freFoods);
        lblTotal[i]->setObjectName(indexed("lblTotal", i));
        // Both totals sit in the row under the grid; only their x is set later, by
        // FixLabelPosition.
        lblTotal[i]->setGeometry(0, 24 + 1935 / 15 + 2, 915 / 15 + 10, 20);
        lblTotal[i]->setFont(bold);
    }
    buildEntryButtons(12, 24 + 1935 / 15 + 28, QStringLiteral("Deeltes the chosen entry"));
    layout->addWidget(freFoods, 2, 0);

    auto* buttons = new QVBoxLayout;
    auto placeDayButton = [&](QPushButton*& button, const char* name, const QString& caption, const QString& tip) {
        button = dayButton(name, caption, tip);
        // Without this, a day button holding focus would become the default and take Enter.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    };
    placeDayButton(cmdNew, "cmdNew", QStringLiteral("&New Date"), QStringLiteral("To Plan/enter a New Date"));
    placeDayButton(cmdUpdate, "cmdUpdate", QStringLiteral("&Save"), QStringLiteral("Saves Changes & New Record"));
    placeDayButton(cmdDelete, "cmdDelete", QStringLiteral("&Delete"), QString());
    placeDayButton(cmdFind, "cmdFind", QStringLiteral("&Find "),
                   QStringLiteral("press here to go to an existing Date"));
    placeDayButton(cmdCancel, "cmdCancel", ExitCaption, QString());
    buttons->addStretch();
    layout->addLayout(buttons, 2, 1);

    connect(cmdAddEntry, &QPushButton::clicked, this, &frmExerciseJournal::cmdAddEntry_Click);
    connect(cmdUpdateEntry, &QPushButton::clicked, this, &frmExerciseJournal::cmdUpdateEntry_Click);
    connect(cmdDeleteEntry, &QPushButton::clicked, this, &frmExerciseJournal::cmdDeleteEntry_Click);
}

void frmExerciseJournal::buildChart()
{
    // This is the grid layout buildControls installed, so buildChart must run after it.
    auto* layout = static_cast<QGridLayout*>(this->layout());
    auto* row = new QHBoxLayout;
    cmbGraphType = new QComboBox(this);
    cmbGraphType->setObjectName(QStringLiteral("cmbGraphType"));
    lblUnits = new QLabel(QStringLiteral("Calories"), this);
    lblUnits->setObjectName(QStringLiteral("lblUnits"));
    row->addWidget(cmbGraphType);
    row->addWidget(lblUnits, 1);
    layout->addLayout(row, 3, 0, 1, 2);
    MSChart1 = new QChartView(this);
    MSChart1->setObjectName(QStringLiteral("MSChart1"));
    MSChart1->setToolTip(
        QStringLiteral("Graph showing exercise trend for calories expended, time and rate of workouts."));
    MSChart1->setMinimumHeight(220);
    // The chart only shows: no key acts on it, so Tab passes it by.
    MSChart1->setFocusPolicy(Qt::NoFocus);
    QChart* chart = MSChart1->chart();
    chart->legend()->hide();
    const QColor values(255, 185, 0);
    const QColor trend(189, 182, 33);
    // The yellow marks and the olive trend line vanish on white: the plot stands on the nearest grey
    // that sets both off, and the reference line's dark blue is lifted, its hue kept, to show on it.
    const QColor ground = ReadableColour::groundFor({values, trend}, Qt::white);
    chart->setPlotAreaBackgroundBrush(ground);
    chart->setPlotAreaBackgroundVisible(true);
    // All three series are attached to both axes and stay hidden, with the axes, until PlotGraph
    // has rows.
    m_values = new QScatterSeries(chart);
    m_values->setColor(values);
    m_values->setMarkerSize(8);
    m_reference = new QLineSeries(chart);
    m_reference->setColor(ReadableColour::readableOn(QColor(0, 0, 160), ground, ReadableColour::kMarkMinimum));
    m_trend = new QLineSeries(chart);
    m_trend->setPen(QPen(trend, 2, Qt::SolidLine));
    m_dayAxis = new QCategoryAxis(chart);
    // Labels sit on the values, so day i's label stands under index i.
    m_dayAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_amounts = new QValueAxis(chart);
    chart->addAxis(m_dayAxis, Qt::AlignBottom);
    chart->addAxis(m_amounts, Qt::AlignLeft);
    for (QAbstractSeries* series : {static_cast<QAbstractSeries*>(m_values), static_cast<QAbstractSeries*>(m_reference),
                                    static_cast<QAbstractSeries*>(m_trend)}) {
        chart->addSeries(series);
        series->attachAxis(m_dayAxis);
        series->attachAxis(m_amounts);
        series->setVisible(false);
    }
    m_dayAxis->setVisible(false);
    m_amounts->setVisible(false);
    layout->addWidget(MSChart1, 4, 0, 1, 2);
    layout->setRowStretch(4, 1);
}

// ------------------------------------------------------------------------------------------------
// Loading and days

void frmExerciseJournal::Form_Load()
{
    trap("Form_Load", [&](ErrorScope& scope) {
        // FormLoading stays true for the whole load and is restored on any exit. While it is set,
        // cmbGraphType_Change does not plot.
        QScopedValueRollback<bool> loading(FormLoading, true);
        scope.step(10);
        const GlobalVariables& g = G();
        m_diet = Diet{g.gDietCode, g.gDietName, g.gMeasurementSys, g.gStartingWeight, g.gDietCalories};
        scope.step(20);
        setWindowTitle(QStringLiteral("Exercise journal: ") + m_diet.name);
        scope.step(30);
        paintFrame(freDate, QColor(75, 0, 0));
        paintFrame(freFoods, QColor(114, 0, 0));
        scope.step(80);
        // Recreating the buffer has its own trap inside Form_Load's.
        trap("CreateTempTable", [] { EJ::CreateTempTable(); });
        scope.step(90);
        for (QLabel* label : {lblDiet, lblFood, lblExercise, lblRemaining}) label->setText(QStringLiteral("0"));
        scope.step(130);
        // The switch's value at load is kept in m_noFoodMsgAtLoad.
        m_noFoodMsgAtLoad = g.gNoFoodMsg;
        chkNoMeals->setChecked(g.gNoFoodMsg);
        scope.step(190);
        LoadComboExTmRt();
        scope.step(200);
        // If loading the days fails, the chart is not plotted.
        if (!loadDays()) return;
        scope.step(310);
        PlotGraph();
    });
}

// A new day has done nothing yet.
void frmExerciseJournal::showNewDay()
{
    ClearLabels();
    lblTotal[0]->setText(QStringLiteral("0"));
    PlanBox();
}

void frmExerciseJournal::daySaved()
{
    // GetChartData reads the stored entries, not the buffer, so the chart only changes once a day
    // is saved.
    PlotGraph();
    PlanBox();
}

// ------------------------------------------------------------------------------------------------
// Entries

void frmExerciseJournal::cmdAddEntry_Click()
{
    trap("cmdAddEntry_Click", [&](ErrorScope& scope) {
        scope.step(30);
        // The chooser hands the pick to the entry dialog, which adds it under the open day's date.
        frmFindExercise::Find(QStringLiteral("Add"));
    });
}

void frmExerciseJournal::cmdUpdateEntry_Click() { openChosenEntry(EntryMode::Update, "cmdUpdateEntry_Click"); }

void frmExerciseJournal::cmdDeleteEntry_Click() { openChosenEntry(EntryMode::Delete, "cmdDeleteEntry_Click"); }

void frmExerciseJournal::openChosenEntry(EntryMode mode, const char* procedure)
{
    trap(procedure, [&](ErrorScope& scope) {
        scope.step(10);
        // SetRecordOnGrid runs first, so the fields read next come from the row chosen on the
        // grid.
        SetRecordOnGrid();
        scope.step(20);
        const RecordCursor* row = rsExerciseChild;
        const ExerciseLine line{Values::int32(row->value(QStringLiteral("Entry_Code"))),
                                Values::int32(row->value(QStringLiteral("Exercise_Code"))),
                                row->value(QStringLiteral("Description")).toString(),
                                Numbers::singleText(float(row->value(QStringLiteral("Duration")).toDouble()))};
        scope.step(30);
        openEntry({mode, line});
    });
}

void frmExerciseJournal::openEntry(const EntryRequest<ExerciseLine>& request)
{
    // The diet is passed without its calories field. Update and Delete carry the row's Entry_Code;
    // Add carries 0.
    const frmAddUptDelToEJ::Journal journal{openDate(),
                                            {m_diet.code, m_diet.name, m_diet.measurementSys, m_diet.startingWeight}};
    // Once the dialog has written an entry, the grid is rebuilt from the buffer and the row with
    // the request's key is chosen again.
    takeEntryAnswer(this, frmAddUptDelToEJ::Open(request, journal), [this, key = request.line.key] {
        BindGrid();
        returnToEntry(key);
    });
}

// ------------------------------------------------------------------------------------------------
// Grid, totals and plan box

void frmExerciseJournal::BindGrid()
{
    trap("BindGrid", [&](ErrorScope& scope) {
        scope.step(20);
        QList<QVariantList> rows;
        try {
            rows = EJ::gridRows(m_diet.code, CurrentDate);
        } catch (const std::exception&) {
            // The sums run over every buffered entry without the exercises' names the grid joins: a grid
            // that cannot be read (a file that lacks the dictionary) still leaves the totals and the plan box.
            GetSums();
            // The error is rethrown after the totals are refreshed, so the trap still reports it.
            throw;
        }
        scope.step(60);
        rsExerciseChild->setRows(EJ::gridColumns(), rows);
        scope.step(80);
        FormatGrid();
        scope.step(90);
        SetButtons();
        scope.step(100);
        // With rows, GetSums refreshes totals and the plan box. Without them the totals are
        // emptied and the grid disabled.
        if (!rows.isEmpty()) {
            dgrEntries->setEnabled(true);
            GetSums();
        } else {
            ClearLabels();
            dgrEntries->setEnabled(false);
            // A day whose entries could not be read is no day without entries: its plan box still
            // shows the figures that do not rest on them.
            if (!EJ::buffer().loaded()) PlanBox();
        }
        scope.step(170);
        FixLabelPosition();
    });
}

void frmExerciseJournal::FormatGrid()
{
    // Columns 0 and 1 hold the two codes and are hidden; widths are in twips over 15.
    dgrEntries->setColumnHidden(0, true);
    dgrEntries->setColumnHidden(1, true);
    dgrEntries->setColumnHidden(2, false);
    dgrEntries->setColumnHidden(3, false);
    dgrEntries->setColumnWidth(2, 3720 / 15);
    dgrEntries->setColumnWidth(3, 850 / 15);
    dgrEntries->setColumnWidth(4, 850 / 15);
}

void frmExerciseJournal::FixLabelPosition()
{
    // A column's edge as the grid counts it, from its own left edge, laid off in the frame: each total
    // starts the grid's inset (180 twips) left of its column.
    const QHeaderView* header = dgrEntries->horizontalHeader();
    const int origin = dgrEntries->viewport()->x();
    const std::array<int, 2> columns = {kCaloriesColumn, kDurationColumn};
    for (int i = 0; i < 2; ++i) {
        const int left = header->sectionViewportPosition(columns[i]);
        const bool shown = !header->isSectionHidden(columns[i]) && left > 0;
        lblTotal[i]->setVisible(shown);
        if (shown) lblTotal[i]->move(origin + left, lblTotal[i]->y());
    }
}

void frmExerciseJournal::GetSums()
{
    trap("GetSums", [&](ErrorScope& scope) {
        scope.step(20);
        const EJ::DaySums sums = EJ::GetSums(m_diet.code, CurrentDate);
        scope.step(70);
        // The mask gives two decimals with grouping. An empty sum shows as an empty label rather
        // than 0.
        const QString mask = QStringLiteral("#,###,##0.00");
        lblTotal[0]->setText(sums.calories ? Numbers::format(*sums.calories, mask) : QString());
        scope.step(80);
        lblTotal[1]->setText(sums.minutes ? Numbers::format(*sums.minutes, mask) : QString());
        scope.step(110);
        PlanBox();
    });
}

void frmExerciseJournal::ClearLabels()
{
    lblTotal[0]->setText(QString());
    lblTotal[1]->setText(QString());
}

// A description is the user's text: escaped, so that it never reads as markup.
QString frmExerciseJournal::entryTip(const QString& text) const
{
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

void frmExerciseJournal::PlanBox()
{
    trap("PlanBox", [&](ErrorScope& scope) {
        scope.step(30);
        // The total as shown, grouped in the system's number format ("1,234.00"), or a plain "0".
        std::optional<double> exercise = Numbers::parse(lblTotal[0]->text());
        bool grouped = false;
        const double value = QLocale().toDouble(lblTotal[0]->text().trimmed(), &grouped);
        if (!exercise && grouped) exercise = value;
        // Without the day's stored entries (a file that lacks their table) its exercise is not known:
        // the goal and the meals are shown, the exercise and what remains left empty.
        if (!EJ::buffer().loaded())
            exercise.reset();
        else if (!exercise)
            return;
        scope.step(40);
        GetFoodCalories();
        scope.step(60);
        showPlanFigures(DayFoodCalories, exercise);
    });
}

void frmExerciseJournal::GetFoodCalories()
{
    trap("GetFoodCalories", [&](ErrorScope& scope) {
        scope.step(20);
        // Not known until read: a day whose meals cannot be read (a file that lacks their table) ate no
        // 0 calories, and is no day to remind of either.
        DayFoodCalories.reset();
        scope.step(70);
        const std::optional<double> food = EJ::foodCalories(m_diet.code, CurrentDate);
        if (food) {
            scope.step(160);
            DayFoodCalories = Numbers::toSingle(*food);
            return;
        }
        // A day with no meal entry counts as 0 calories. The reminder below then shows only if the
        // switch is on and this day was not the last one reminded.
        DayFoodCalories = 0.0f;
        scope.step(90);
        // Reminded once per day: refreshing the same day does not repeat it.
        if (CurrentDate == LastNoMealsDate || !chkNoMeals->isChecked()) return;
        scope.step(100);
        const QString text = QStringLiteral("No Meals have been entered as yet for this date ") +
                             Dates::shown(CurrentDate, QLocale::ShortFormat) + QStringLiteral(",1");
        scope.step(120);
        frmMessage::Show(text, [](frmMessage* message) { message->cmdCancel->setText(QStringLiteral("&OK")); });
        scope.step(130);
        LastNoMealsDate = CurrentDate;
    });
}

// ------------------------------------------------------------------------------------------------
// Trend chart

void frmExerciseJournal::LoadComboExTmRt()
{
    trap("LoadComboExTmRt", [&] {
        // ignoreInput stays set while the items are rebuilt, so the change handler ignores those
        // changes.
        QScopedValueRollback<bool> guard(ignoreInput, true);
        cmbGraphType->clear();
        cmbGraphType->addItem(QStringLiteral("Calories"), QStringLiteral("0"));
        cmbGraphType->addItem(QStringLiteral("Time"), QStringLiteral("1"));
        cmbGraphType->addItem(QStringLiteral("Rate"), QStringLiteral("2"));
        cmbGraphType->setCurrentIndex(0);
    });
    // UniqueConnection keeps a second call from connecting the handler twice.
    connect(cmbGraphType, &QComboBox::currentIndexChanged, this, &frmExerciseJournal::cmbGraphType_Change,
            Qt::UniqueConnection);
}

void frmExerciseJournal::cmbGraphType_Change()
{
    // The unit caption follows the choice even during loading; only the plotting waits for it to
    // finish.
    if (ignoreInput) return;
    trap("cmbGraphType_Change", [&](ErrorScope& scope) {
        scope.step(10);
        if (!FormLoading) PlotGraph();
        scope.step(20);
        if (const auto measure = EJ::measureFor(cmbGraphType->currentText()))
            lblUnits->setText(EJ::unitCaption(*measure));
    });
}

void frmExerciseJournal::PlotGraph()
{
    trap("PlotGraph", [&](ErrorScope& scope) {
        scope.step(10);
        const std::optional<EJ::Measure> measure = EJ::measureFor(cmbGraphType->currentText());
        if (!measure) return;
        scope.step(50);
        QList<EJ::ChartRow> rows;
        bool read = false;
        // GetChartData has its own trap. If it fails, the chart keeps its previous rows and
        // series.
        trap("GetChartData", [&] {
            rows = EJ::GetChartData(m_diet.code, *measure);
            read = true;
        });
        if (!read) return;
        scope.step(60);
        m_chartRows = rows;
        m_labelStep = EJ::labelStep(int(rows.size()));
        // A diet without days, an empty rate and a refused span give an empty chart.
        const bool empty = rows.isEmpty();
        for (QAbstractSeries* series : MSChart1->chart()->series()) series->setVisible(!empty);
        m_dayAxis->setVisible(!empty);
        m_amounts->setVisible(!empty);
        if (empty) return;
        scope.step(70);
        m_values->setName(cmbGraphType->currentText());
        const int n = int(rows.size());
        const double reference = rows.first().reference;
        double maxValue = reference;
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        QList<QPointF> points;
        for (int i = 0; i < n; ++i) {
            // Days without a value give no point but keep their index, so x stays the day's
            // position in the range.
            if (!rows[i].value) continue;
            const double y = *rows[i].value;
            points << QPointF(i, y);
            maxValue = std::max(maxValue, y);
            sx += i;
            sy += y;
            sxx += double(i) * i;
            sxy += i * y;
        }
        m_values->replace(points);
        m_reference->replace({QPointF(0, reference), QPointF(n - 1, reference)});
        // The least-squares line through the day values.
        const double count = double(points.size());
        // Points (0,100) and (2,300) give count 2, sx 2, sy 400, sxx 4 and sxy 600. The
        // denominator is 4, the slope 100 and the intercept 100. The line then runs over every
        // index from 0 to n-1.
        const double denominator = count * sxx - sx * sx;
        if (points.size() >= 2 && denominator != 0) {
            const double slope = (count * sxy - sx * sy) / denominator;
            const double intercept = (sy - slope * sx) / count;
            m_trend->replace({QPointF(0, intercept), QPointF(n - 1, intercept + slope * (n - 1))});
        } else {
            m_trend->clear();
        }
        scope.step(80);
        QList<QDate> days;
        for (const EJ::ChartRow& row : rows) days << row.day;
        // Half a slot of margin on each side keeps the first and last day off the axis ends.
        m_dayAxis->setRange(-0.5, n - 0.5);
        ChartAxes::setDateLabels(MSChart1->chart(), m_dayAxis, days, m_labelStep);
        // maxValue starts at the reference, so the reference line always lies inside the range.
        // 10% headroom is added, or a top of 1 when every value is 0.
        ChartAxes::wholeNumberRange(m_amounts, 0, maxValue > 0 ? maxValue * 1.1 : 1);
    });
}

// ------------------------------------------------------------------------------------------------
// Closing

void frmExerciseJournal::closeEvent(QCloseEvent* event)
{
    // Form_Unload runs before the base's close handling.
    Form_Unload();
    DayJournalEditor::closeEvent(event);
}

void frmExerciseJournal::Form_Unload()
{
    trap("Form_Unload", [&](ErrorScope& scope) {
        scope.step(10);
        // The diets are written only when the switch differs from the global, and the global is
        // then updated to match.
        if (chkNoMeals->isChecked() != G().gNoFoodMsg) {
            scope.step(20);
            EJ::UpdateDietTable(chkNoMeals->isChecked());
            scope.step(30);
            G().gNoFoodMsg = chkNoMeals->isChecked();
        }
    });
    // Unsaved changes and a pending new day go with the window.
    discardChanges();
    DeleteFromTemp();
}
