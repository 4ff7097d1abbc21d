#include "exercisejournal/frmExerciseJournal.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScatterSeries>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>
#include <QValueAxis>

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "editing/DateFinder.h"
#include "editing/frmFindDate.h"
#include "exercisejournal/frmAddUptDelToEJ.h"
#include "exercises/ExerciseHandOver.h"
#include "exercises/frmFindExercise.h"
#include "platform/AppError.h"
#include "platform/ChartAxes.h"
#include "platform/Clock.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/Numbers.h"
#include "platform/RecordCursor.h"
#include "platform/Values.h"
#include "platform/WindowRegistry.h"

namespace EJ = ExerciseJournal;

namespace {
const QString kForm = QStringLiteral("frmExerciseJournal");
const QString kTag = QStringLiteral("ExerciseJournal");
const QString kDate = QStringLiteral("TheDate");
const QString kDietCode = QStringLiteral("Diet_Code");
constexpr int kCaloriesColumn = 4;
constexpr int kDurationColumn = 3;

QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

void paintFrame(QWidget* frame, const QColor& background)
{
    frame->setAutoFillBackground(true);
    QPalette p = frame->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, Qt::white);
    frame->setPalette(p);
}

bool messageShown()
{
    frmMessage* message = WindowRegistry::existing<frmMessage>();
    return message && message->isVisible();
}

QString dayLabel(const QDate& date) { return QLocale().toString(date, QStringLiteral("dddd, dd. MMMM yyyy")); }
}  // namespace

frmExerciseJournal::frmExerciseJournal(QWidget* parent) : RecordEditor(kForm, parent)
{
    rsExerciseParent = new RecordCursor(this);
    rsExerciseParent->setObjectName(QStringLiteral("rsExerciseParent"));
    rsExerciseChild = new RecordCursor(this);
    rsExerciseChild->setObjectName(QStringLiteral("rsExerciseChild"));
    buildControls();
    buildChart();
    attachCursor(rsExerciseParent, Adodc1);
    setCancelButton(cmdCancel);
    setBrowseControls({cmdNew, cmdDelete, cmdFind, Adodc1});
    setRecordControls({cmdNew, cmdDelete, cmdFind});
    setEditControls({cmdUpdate, cmdAddEntry});
    setLeaveQuestion(QStringLiteral("Would you like to change your changes ?,2"));
    // The chooser hands an exercise picked for "Add" to the entry dialog; the date finder hands its
    // date to FindDate.
    ExerciseHandOver::registerReceiver(QStringLiteral("Add"), this, [this](qint32 code, const QString& name) {
        openEntry({EntryMode::Add, ExerciseLine{0, code, name, {}}});
    });
    DateFinder::registerReceiver(kTag, this, [this](const QDate& chosen) { FindDate = chosen; });
    Form_Load();
}

void frmExerciseJournal::buildControls()
{
    resize(800, 700);
    auto* layout = new QGridLayout(this);

    freDate = new QGroupBox(QStringLiteral("Heading"), this);
    freDate->setObjectName(QStringLiteral("freDate"));
    auto* dateRow = new QGridLayout(freDate);
    DTPExerciseDate = new DateEdit(freDate);
    DTPExerciseDate->setObjectName(QStringLiteral("DTPExerciseDate"));
    DTPExerciseDate->setCalendarPopup(true);
    DTPExerciseDate->setKeyboardTracking(false);
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    DTPExerciseDate->setDisplayFormat(format);
    DTPExerciseDate->setToolTip(
        QStringLiteral("WARNING !!! changing this date will erase the original Date !! To "
                       "enter a New Date use the New Date Button."));
    lblDate = new QLabel(freDate);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    QFont bold = lblDate->font();
    bold.setBold(true);
    lblDate->setFont(bold);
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
    dgrEntries = new QTableView(freFoods);
    dgrEntries->setObjectName(QStringLiteral("dgrEntries"));
    dgrEntries->setGeometry(12, 24, 5745 / 15, 1935 / 15);
    dgrEntries->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgrEntries->setSelectionMode(QAbstractItemView::SingleSelection);
    dgrEntries->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgrEntries->verticalHeader()->hide();
    dgrEntries->setMouseTracking(true);
    dgrEntries->viewport()->installEventFilter(this);
    m_model = new RecordTableModel(rsExerciseChild, this);
    rsExerciseChild->setRows(EJ::gridColumns(), {});
    dgrEntries->setModel(m_model);
    followCursor(dgrEntries, rsExerciseChild);
    connect(dgrEntries->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { FixLabelPosition(); });
    connect(dgrEntries->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { FixLabelPosition(); });
    auto* totals = new QLabel(QStringLiteral("Totals"), freFoods);
    totals->setGeometry(8, 24 + 1935 / 15 + 2, 60, 20);
    const QStringList captions = {QStringLiteral("Calories"), QStringLiteral("Totals")};
    for (int i = 0; i < 2; ++i) {
        lblTotal[i] = new QLabel(captions[i], freFoods);
        lblTotal[i]->setObjectName(indexed("lblTotal", i));
        lblTotal[i]->setGeometry(0, 24 + 1935 / 15 + 2, 915 / 15 + 10, 20);
        lblTotal[i]->setFont(bold);
    }
    auto entryButton = [&](QPushButton*& button, const char* name, const QString& caption, const QString& tip,
                           int left) {
        button = new QPushButton(caption, freFoods);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(tip);
        button->setGeometry(left, 24 + 1935 / 15 + 28, 90, 28);
    };
    entryButton(cmdAddEntry, "cmdAddEntry", QStringLiteral("&Add"), QStringLiteral("Add a new Entry"), 12);
    entryButton(cmdUpdateEntry, "cmdUpdateEntry", QStringLiteral("&Change"),
                QStringLiteral("Press here to change values of chosen entry"), 108);
    entryButton(cmdDeleteEntry, "cmdDeleteEntry", QStringLiteral("&Delete"), QStringLiteral("Deeltes the chosen entry"),
                204);
    layout->addWidget(freFoods, 2, 0);

    auto* buttons = new QVBoxLayout;
    auto dayButton = [&](QPushButton*& button, const char* name, const QString& caption, const QString& tip) {
        button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(tip);
        button->setAutoDefault(false);
        buttons->addWidget(button);
    };
    dayButton(cmdNew, "cmdNew", QStringLiteral("&New Date"), QStringLiteral("To Plan/enter a New Date"));
    dayButton(cmdUpdate, "cmdUpdate", QStringLiteral("&Save"), QStringLiteral("Saves Changes & New Record"));
    dayButton(cmdDelete, "cmdDelete", QStringLiteral("&Delete"), QString());
    dayButton(cmdFind, "cmdFind", QStringLiteral("&Find "), QStringLiteral("press here to go to an existing Date"));
    dayButton(cmdCancel, "cmdCancel", ExitCaption, QString());
    buttons->addStretch();
    layout->addLayout(buttons, 2, 1);

    connect(cmdNew, &QPushButton::clicked, this, &frmExerciseJournal::cmdNew_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmExerciseJournal::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmExerciseJournal::cmdDelete_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmExerciseJournal::cmdFind_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmExerciseJournal::cmdCancel_Click);
    connect(cmdAddEntry, &QPushButton::clicked, this, &frmExerciseJournal::cmdAddEntry_Click);
    connect(cmdUpdateEntry, &QPushButton::clicked, this, &frmExerciseJournal::cmdUpdateEntry_Click);
    connect(cmdDeleteEntry, &QPushButton::clicked, this, &frmExerciseJournal::cmdDeleteEntry_Click);
    connect(DTPExerciseDate, &QDateEdit::dateChanged, this, &frmExerciseJournal::DTPExerciseDate_Change);
}

void frmExerciseJournal::buildChart()
{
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
    QChart* chart = MSChart1->chart();
    chart->legend()->hide();
    m_values = new QScatterSeries(chart);
    m_values->setColor(QColor(255, 185, 0));
    m_values->setMarkerSize(8);
    m_reference = new QLineSeries(chart);
    m_reference->setColor(QColor(0, 0, 160));
    m_trend = new QLineSeries(chart);
    m_trend->setPen(QPen(QColor(189, 182, 33), 2, Qt::SolidLine));
    m_days = new QCategoryAxis(chart);
    m_days->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_amounts = new QValueAxis(chart);
    chart->addAxis(m_days, Qt::AlignBottom);
    chart->addAxis(m_amounts, Qt::AlignLeft);
    for (QAbstractSeries* series : {static_cast<QAbstractSeries*>(m_values), static_cast<QAbstractSeries*>(m_reference),
                                    static_cast<QAbstractSeries*>(m_trend)}) {
        chart->addSeries(series);
        series->attachAxis(m_days);
        series->attachAxis(m_amounts);
        series->setVisible(false);
    }
    m_days->setVisible(false);
    m_amounts->setVisible(false);
    layout->addWidget(MSChart1, 4, 0, 1, 2);
    layout->setRowStretch(4, 1);
}

// ------------------------------------------------------------------------------------------------
// Loading and days

void frmExerciseJournal::Form_Load()
{
    trap("Form_Load", [&](ErrorScope& scope) {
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
        trap("CreateTempTable", [] { EJ::CreateTempTable(); });
        scope.step(90);
        for (QLabel* label : {lblDiet, lblFood, lblExercise, lblRemaining}) label->setText(QStringLiteral("0"));
        scope.step(130);
        m_noFoodMsgAtLoad = g.gNoFoodMsg;
        chkNoMeals->setChecked(g.gNoFoodMsg);
        scope.step(190);
        LoadComboExTmRt();
        ClearGrid();
        scope.step(200);
        InitializeRecordSet();
        scope.step(210);
        if (rsExerciseParent->count() > 0) {
            scope.step(300);
            RecordsExist();
            SetFormRegular();
            scope.step(310);
            PlotGraph();
        } else {
            scope.step(220);
            enterFirstDayMode();
        }
    });
}

void frmExerciseJournal::InitializeRecordSet()
{
    trap("InitializeRecordSet", [&](ErrorScope& scope) {
        scope.step(60);
        // Loading stands on the oldest day, whose move shows it.
        rsExerciseParent->load(EJ::daysQuery(), {m_diet.code});
    });
}

void frmExerciseJournal::enterFirstDayMode()
{
    // No stored day: a new day is planned, which can be saved, or dropped only by closing the window.
    if (!rsExerciseParent->addNew({{kDietCode, m_diet.code}})) return;
    SetRecordsNew();
    SetFormNew();
    dgrEntries->setEnabled(false);
    setRegularCaption();
    ClearGrid();
    NoRecords();
}

void frmExerciseJournal::rsExerciseParent_MoveComplete()
{
    if (m_ignoreMoves) return;
    if (m_resortDays && !rsExerciseParent->isEditing()) sortDays();
    trap("rsExerciseParent_MoveComplete", [&](ErrorScope& scope) {
        scope.step(20);
        if (!rsExerciseParent->onRow() || rsExerciseParent->isAdding()) return;
        const QVariant stored = rsExerciseParent->value(kDate);
        if (stored.isNull()) return;
        scope.step(40);
        const QDate day = Values::date(stored);
        CurrentDate = day;
        m_storedDate = day;
        showDate(day);
        scope.step(50);
        // A failed load shows no entries, and the day's Save is refused until it loads.
        trap("PrepareTempTable", [&] { EJ::PrepareTempTable(m_diet.code, day); });
        scope.step(60);
        BindGrid();
    });
}

bool frmExerciseJournal::Adodc1_WillMove()
{
    bool allowed = true;
    trap("Adodc1_WillMove", [&](ErrorScope& scope) {
        scope.step(10);
        // OK saves first (a day that cannot be saved is not left), Cancel drops the changes.
        allowed = leaveRecord();
        if (!allowed) return;
        scope.step(140);
        if (!cmdDelete->isEnabled()) RecordsExist();
    });
    return allowed;
}

void frmExerciseJournal::discardChanges()
{
    setChanged(false);
    // A new day's pending row is given up; the buffer is refilled when the next day shows.
    if (rsExerciseParent->isEditing()) rsExerciseParent->cancelEdit();
}

void frmExerciseJournal::showDate(const QDate& date)
{
    QScopedValueRollback<bool> guard(ignoreInput, true);
    if (date.isValid()) DTPExerciseDate->setDate(date);
    lblDate->setText(date.isValid() ? dayLabel(date) : QString());
}

bool frmExerciseJournal::SetRecordsNew()
{
    bool done = false;
    trap("SetRecordsNew", [&](ErrorScope& scope) {
        scope.step(10);
        QDate next;
        trap("GetNextDate", [&] { next = EJ::GetNextDate(m_diet.code); });
        if (!next.isValid()) return;
        scope.step(20);
        rsExerciseParent->setValue(kDietCode, m_diet.code);
        rsExerciseParent->setValue(kDate, Dates::toText(next));
        CurrentDate = next;
        m_storedDate = QDate();
        showDate(next);
        done = true;
    });
    return done;
}

void frmExerciseJournal::DeleteFromTemp()
{
    try {
        EJ::DeleteFromTempTable();
    } catch (const std::exception&) {
        // Nothing to empty: the next load reports a buffer that cannot be used.
    }
}

void frmExerciseJournal::sortDays()
{
    m_resortDays = false;
    QScopedValueRollback<bool> ignoring(m_ignoreMoves, true);
    rsExerciseParent->sortBy(rsExerciseParent->columnIndex(kDate), Qt::AscendingOrder);
    Adodc1->refresh();
}

// ------------------------------------------------------------------------------------------------
// Day commands

void frmExerciseJournal::cmdNew_Click()
{
    trap("cmdNew_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // The question about the open day's changes comes first; a day that could not be saved stays.
        if (!rsExerciseParent->addNew({{kDietCode, m_diet.code}})) return;
        scope.step(20);
        SetFormNew();
        scope.step(30);
        if (!SetRecordsNew()) {
            QScopedValueRollback<bool> ignoring(m_ignoreMoves, true);
            rsExerciseParent->cancelEdit();
            SetFormRegular();
            return;
        }
        // The new day has no stored entries; the buffer holds only the open day's.
        DeleteFromTemp();
        scope.step(40);
        ClearGrid();
        scope.step(50);
        SetButtons();
        scope.step(60);
        ClearLabels();
        scope.step(70);
        lblTotal[0]->setText(QStringLiteral("0"));
        scope.step(80);
        PlanBox();
        scope.step(90);
        setNewCaption();
    });
}

void frmExerciseJournal::cmdUpdate_Click()
{
    if (!focusedFieldAccepts()) return;
    saveOpenDay(true);
}

bool frmExerciseJournal::saveOpenDay(bool sortNow)
{
    bool saved = false;
    try {
        const QDate date = DTPExerciseDate->date();
        if (EJ::saveDay(m_diet.code, m_storedDate, date) == EJ::SaveResult::DateTaken) {
            frmMessage::Show(QStringLiteral("An entry for this date already exists.,1"));
            // A stored day goes back to the date it is stored under, with its entries.
            if (m_storedDate.isValid() && CurrentDate != m_storedDate) {
                EJ::redateBuffer(CurrentDate, m_storedDate);
                CurrentDate = m_storedDate;
                showDate(CurrentDate);
            }
            return false;
        }
        {
            QScopedValueRollback<bool> ignoring(m_ignoreMoves, true);
            rsExerciseParent->setValue(kDietCode, m_diet.code);
            rsExerciseParent->setValue(kDate, Dates::toText(date));
            rsExerciseParent->commitEdit();
        }
        m_storedDate = date;
        CurrentDate = date;
        saved = true;
    } catch (const std::exception& e) {
        const auto* error = dynamic_cast<const AppError*>(&e);
        Modal::messageBox(error ? error->description() : QString::fromUtf8(e.what()), QStringLiteral("Update Error"));
        return false;
    }
    trap("cmdUpdate_Click", [&](ErrorScope& scope) {
        scope.step(30);
        if (sortNow)
            sortDays();
        else
            m_resortDays = true;
        Adodc1->refresh();
        scope.step(50);
        PlotGraph();
        scope.step(60);
        setChanged(false);
        scope.step(70);
        RecordsExist();
        scope.step(80);
        SetFormRegular();
        scope.step(90);
        PlanBox();
    });
    return saved;
}

void frmExerciseJournal::cmdCancel_Click()
{
    if (!isNewMode()) {
        // Exit: unsaved changes go with the window, without a question.
        close();
        return;
    }
    trap("cmdCancel_Click", [&](ErrorScope& scope) {
        scope.step(30);
        setChanged(false);
        scope.step(40);
        {
            QScopedValueRollback<bool> ignoring(m_ignoreMoves, true);
            rsExerciseParent->cancelEdit();
        }
        if (m_resortDays) sortDays();
        scope.step(70);
        if (rsExerciseParent->count() > 0) {
            scope.step(80);
            rsExerciseParent->moveLast();
            scope.step(90);
            RecordsExist();
            scope.step(100);
            SetFormRegular();
        } else {
            scope.step(120);
            enterFirstDayMode();
            scope.step(140);
            ClearGrid();
        }
    });
}

void frmExerciseJournal::cmdDelete_Click()
{
    trap("cmdDelete_Click", [&](ErrorScope& scope) {
        scope.step(10);
        if (!frmMessage::Show(QStringLiteral("Are you sure that you want to delete this record?,2"))) return;
        scope.step(40);
        EJ::deleteDay(m_diet.code, m_storedDate);
        // The deleted day's unsaved changes go with it.
        setChanged(false);
        {
            QScopedValueRollback<bool> ignoring(m_ignoreMoves, true);
            if (rsExerciseParent->isEditing()) rsExerciseParent->cancelEdit();
            rsExerciseParent->removeCurrent();
        }
        scope.step(60);
        if (rsExerciseParent->count() > 0) {
            scope.step(70);
            rsExerciseParent->moveLast();
            return;
        }
        scope.step(90);
        DeleteFromTemp();
        scope.step(100);
        cmdNew_Click();
        scope.step(110);
        setRegularCaption();
        scope.step(120);
        ClearGrid();
        scope.step(130);
        ClearLabels();
    });
}

void frmExerciseJournal::cmdFind_Click()
{
    trap("cmdFind_Click", [&](ErrorScope& scope) {
        scope.step(10);
        G().gCaller = kTag;
        scope.step(15);
        FindDate = m_storedDate;
        scope.step(20);
        Modal::exec(WindowRegistry::instance<frmFindDate>());
        scope.step(30);
        if (!FindDate.isValid() || FindDate == m_storedDate) return;
        scope.step(50);
        const int row = rsExerciseParent->indexOf(kDate, Dates::toText(FindDate));
        if (row >= 0) rsExerciseParent->moveTo(row);
    });
}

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
    const frmAddUptDelToEJ::Journal journal{openDate(), m_diet.code, m_diet.name, m_diet.measurementSys,
                                            m_diet.startingWeight};
    takeEntryAnswer(this, frmAddUptDelToEJ::Open(request, journal), [this] { BindGrid(); });
}

void frmExerciseJournal::DTPExerciseDate_Change()
{
    if (ignoreInput) return;
    const QDate picked = DTPExerciseDate->date();
    auto refuse = [this] {
        showDate(CurrentDate);
        if (rsExerciseParent->isAdding()) rsExerciseParent->setValue(kDate, Dates::toText(CurrentDate));
    };
    trap("DTPExerciseDate_Change", [&](ErrorScope& scope) {
        scope.step(20);
        if (!cmdDelete->isEnabled() && rsExerciseParent->isAdding())
            rsExerciseParent->setValue(kDate, Dates::toText(picked));
        scope.step(40);
        bool taken = true;
        trap("CheckIfDateExists", [&] { taken = EJ::CheckIfDateExists(m_diet.code, picked); });
        if (taken) {
            scope.step(60);
            if (!messageShown())
                frmMessage::Show(
                    QStringLiteral("An entry for this date already exists! Please set another date above.,1"));
            scope.step(90);
            refuse();
            return;
        }
        scope.step(110);
        // The open day's entries follow its date at once, so the grid and the save see them all.
        EJ::redateBuffer(CurrentDate, picked);
        CurrentDate = picked;
        lblDate->setText(dayLabel(picked));
        setChanged(true);
    });
}

// ------------------------------------------------------------------------------------------------
// Modes

// A new day has no entry to change yet.
void frmExerciseJournal::SetFormNew()
{
    RecordEditor::SetFormNew();
    cmdUpdateEntry->setEnabled(false);
    cmdDeleteEntry->setEnabled(false);
}

void frmExerciseJournal::NoRecords()
{
    RecordEditor::NoRecords();
    cmdUpdateEntry->setEnabled(false);
    cmdDeleteEntry->setEnabled(false);
}

// ------------------------------------------------------------------------------------------------
// Grid, totals and plan box

void frmExerciseJournal::BindGrid()
{
    trap("BindGrid", [&](ErrorScope& scope) {
        scope.step(20);
        const QList<QVariantList> rows = EJ::gridRows(m_diet.code, CurrentDate);
        scope.step(60);
        rsExerciseChild->setRows(EJ::gridColumns(), rows);
        scope.step(80);
        FormatGrid();
        scope.step(90);
        SetButtons();
        scope.step(100);
        if (!rows.isEmpty()) {
            dgrEntries->setEnabled(true);
            GetSums();
        } else {
            ClearLabels();
            dgrEntries->setEnabled(false);
        }
        scope.step(170);
        FixLabelPosition();
    });
}

void frmExerciseJournal::FormatGrid()
{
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
    const QHeaderView* header = dgrEntries->horizontalHeader();
    const int origin = dgrEntries->x() + dgrEntries->viewport()->x();
    const std::array<int, 2> columns = {kCaloriesColumn, kDurationColumn};
    for (int i = 0; i < 2; ++i) {
        const int left = header->sectionViewportPosition(columns[i]);
        const bool shown = !header->isSectionHidden(columns[i]) && left > 0;
        lblTotal[i]->setVisible(shown);
        if (shown) lblTotal[i]->move(origin + left, lblTotal[i]->y());
    }
}

void frmExerciseJournal::SetButtons()
{
    const bool rows = rsExerciseChild->count() > 0;
    cmdUpdateEntry->setEnabled(rows);
    cmdDeleteEntry->setEnabled(rows);
}

void frmExerciseJournal::GetSums()
{
    trap("GetSums", [&](ErrorScope& scope) {
        scope.step(20);
        const EJ::DaySums sums = EJ::GetSums(m_diet.code, CurrentDate);
        scope.step(70);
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

void frmExerciseJournal::ClearGrid()
{
    trap("ClearGrid", [&](ErrorScope& scope) {
        scope.step(20);
        rsExerciseChild->setRows(EJ::gridColumns(), {});
        scope.step(80);
        FormatGrid();
        scope.step(90);
        FixLabelPosition();
    });
}

void frmExerciseJournal::SetRecordOnGrid()
{
    if (!rsExerciseChild->onRow() && rsExerciseChild->count() > 0) rsExerciseChild->moveFirst();
}

void frmExerciseJournal::dgrEntries_MouseMove(const QPoint& viewportPos)
{
    if (rsExerciseChild->count() == 0) {
        dgrEntries->setToolTip(QString());
        return;
    }
    const QModelIndex index = dgrEntries->indexAt(viewportPos);
    if (!index.isValid() || index.column() <= 0) return;
    // A description is the user's text: escaped, so that it never reads as markup.
    dgrEntries->setToolTip(QStringLiteral("<p style='white-space:pre'>") +
                           index.data(Qt::DisplayRole).toString().toHtmlEscaped() + QStringLiteral("</p>"));
}

bool frmExerciseJournal::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dgrEntries->viewport()) {
        if (event->type() == QEvent::MouseMove)
            dgrEntries_MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            FixLabelPosition();
    }
    return RecordEditor::eventFilter(watched, event);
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
        if (!exercise) return;
        scope.step(40);
        GetFoodCalories();
        scope.step(60);
        const QString mask = QStringLiteral("##000");
        lblExercise->setText(Numbers::format(*exercise, mask));
        scope.step(100);
        lblMessage->setText(m_diet.calories < 0 ? QStringLiteral("Please adjust your goal !") : QString());
        scope.step(150);
        lblDiet->setText(Numbers::format(m_diet.calories, mask));
        scope.step(160);
        lblFood->setText(Numbers::format(DayFoodCalories, mask));
        scope.step(170);
        // The day's exercise adds to the calories that can still be used.
        lblRemaining->setText(Numbers::format(*exercise + double(m_diet.calories) - double(DayFoodCalories), mask));
    });
}

void frmExerciseJournal::GetFoodCalories()
{
    trap("GetFoodCalories", [&](ErrorScope& scope) {
        scope.step(20);
        DayFoodCalories = 0;
        scope.step(70);
        const std::optional<double> food = EJ::foodCalories(m_diet.code, CurrentDate);
        if (food) {
            scope.step(160);
            DayFoodCalories = Numbers::toSingle(*food);
            return;
        }
        scope.step(90);
        // Reminded once per day: refreshing the same day does not repeat it.
        if (CurrentDate == LastNoMealsDate || !chkNoMeals->isChecked()) return;
        scope.step(100);
        const QString text = QStringLiteral("No Meals have been entered as yet for this date ") +
                             QLocale().toString(CurrentDate, QLocale::ShortFormat) + QStringLiteral(",1");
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
        QScopedValueRollback<bool> guard(ignoreInput, true);
        cmbGraphType->clear();
        cmbGraphType->addItem(QStringLiteral("Calories"), QStringLiteral("0"));
        cmbGraphType->addItem(QStringLiteral("Time"), QStringLiteral("1"));
        cmbGraphType->addItem(QStringLiteral("Rate"), QStringLiteral("2"));
        cmbGraphType->setCurrentIndex(0);
    });
    connect(cmbGraphType, &QComboBox::currentIndexChanged, this, &frmExerciseJournal::cmbGraphType_Change,
            Qt::UniqueConnection);
}

void frmExerciseJournal::cmbGraphType_Change()
{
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
        m_days->setVisible(!empty);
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
        m_days->setRange(-0.5, n - 0.5);
        ChartAxes::setDateLabels(MSChart1->chart(), m_days, days, m_labelStep);
        ChartAxes::wholeNumberRange(m_amounts, 0, maxValue > 0 ? maxValue * 1.1 : 1);
    });
}

// ------------------------------------------------------------------------------------------------
// Closing

void frmExerciseJournal::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    RecordEditor::closeEvent(event);
}

void frmExerciseJournal::Form_Unload()
{
    trap("Form_Unload", [&](ErrorScope& scope) {
        scope.step(10);
        if (chkNoMeals->isChecked() != G().gNoFoodMsg) {
            scope.step(20);
            EJ::UpdateDietTable(chkNoMeals->isChecked());
            scope.step(30);
            G().gNoFoodMsg = chkNoMeals->isChecked();
        }
    });
    // Unsaved changes and a pending new day go with the window.
    setChanged(false);
    if (rsExerciseParent->isEditing()) {
        QScopedValueRollback<bool> ignoring(m_ignoreMoves, true);
        rsExerciseParent->cancelEdit();
    }
    DeleteFromTemp();
}
