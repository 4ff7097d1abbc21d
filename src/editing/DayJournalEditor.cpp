#include "editing/DayJournalEditor.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>
#include <optional>

#include "app/frmMessage.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/DateEdit.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/Numbers.h"
#include "platform/RecordCursor.h"
#include "platform/Values.h"

namespace {
const QString kDate = QStringLiteral("TheDate");
const QString kDietCode = QStringLiteral("Diet_Code");
}  // namespace

DayJournalEditor::DayJournalEditor(const QString& formName, const Setup& setup, QWidget* parent)
    : DatedEditor(formName, setup.names.finderTag, parent),
      m_entries(new RecordCursor(this)),
      m_setup(setup),
      m_days(new RecordCursor(this))
{
    m_days->setObjectName(QString::fromLatin1(m_setup.names.daysCursor));
    m_entries->setObjectName(QString::fromLatin1(m_setup.names.entriesCursor));
    setLeaveQuestion(m_setup.messages.leaveQuestion);
}

// ------------------------------------------------------------------------------------------------
// Building

DateEdit* DayJournalEditor::buildDatePicker(const char* name)
{
    DateEdit* picker =
        buildDateRow(name, QString::fromLatin1(m_setup.names.dateChangeProcedure), m_setup.messages.dateTaken);
    picker->setToolTip(
        QStringLiteral("WARNING !!! changing this date will erase the original Date !! To enter a "
                       "New Date use the New Date Button."));
    return picker;
}

void DayJournalEditor::buildEntryGrid()
{
    dgrEntries = new QTableView(freFoods);
    dgrEntries->setObjectName(QStringLiteral("dgrEntries"));
    dgrEntries->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgrEntries->setSelectionMode(QAbstractItemView::SingleSelection);
    dgrEntries->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgrEntries->verticalHeader()->hide();
    dgrEntries->setMouseTracking(true);
    dgrEntries->viewport()->installEventFilter(this);
    m_model = new RecordTableModel(m_entries, this);
    m_entries->setRows(m_setup.store.gridColumns(), {});
    dgrEntries->setModel(m_model);
    followCursor(dgrEntries, m_entries);
    connect(dgrEntries->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { FixLabelPosition(); });
    connect(dgrEntries->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { FixLabelPosition(); });
}

void DayJournalEditor::buildEntryButtons(int left, int top, const QString& deleteTip)
{
    auto entryButton = [&](QPushButton*& button, const char* name, const QString& caption, const QString& tip) {
        button = new QPushButton(caption, freFoods);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(tip);
        button->setGeometry(left, top, 90, 28);
        left += 96;
    };
    entryButton(cmdAddEntry, "cmdAddEntry", QStringLiteral("&Add"), QStringLiteral("Add a new Entry"));
    entryButton(cmdUpdateEntry, "cmdUpdateEntry", QStringLiteral("&Change"),
                QStringLiteral("Press here to change values of chosen entry"));
    entryButton(cmdDeleteEntry, "cmdDeleteEntry", QStringLiteral("&Delete"), deleteTip);
}

QPushButton* DayJournalEditor::dayButton(const char* name, const QString& caption, const QString& tip)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    return button;
}

void DayJournalEditor::attachDays()
{
    attachCursor(m_days, Adodc1);
    setCancelButton(cmdCancel);
    setBrowseControls({cmdNew, cmdDelete, cmdFind, Adodc1});
    setRecordControls({cmdNew, cmdDelete, cmdFind});
    setEditControls({cmdUpdate, cmdAddEntry});
    connect(cmdNew, &QPushButton::clicked, this, &DayJournalEditor::cmdNew_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &DayJournalEditor::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &DayJournalEditor::cmdDelete_Click);
    connect(cmdFind, &QPushButton::clicked, this, &DayJournalEditor::cmdFind_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &DayJournalEditor::cmdCancel_Click);
}

// ------------------------------------------------------------------------------------------------
// Loading and days

bool DayJournalEditor::loadDays()
{
    ClearGrid();
    if (!InitializeRecordSet()) noDaysRead();
    if (m_days->count() == 0) {
        enterFirstDayMode();
        return false;
    }
    RecordsExist();
    SetFormRegular();
    return true;
}

bool DayJournalEditor::InitializeRecordSet()
{
    return trap("InitializeRecordSet", [&](ErrorScope& scope) {
        scope.step(10);
        // Loading stands on the earliest day, whose move loads it.
        m_days->load(m_setup.store.daysQuery(), {editorDiet()});
    });
}

void DayJournalEditor::noDaysRead()
{
    trap("PlanBox", [&] { showPlanFigures(std::nullopt, std::nullopt); });
}

void DayJournalEditor::enterFirstDayMode()
{
    // No stored day: a new day is planned, which can be saved, or dropped only by closing the window.
    if (!m_days->addNew({{kDietCode, editorDiet()}})) return;
    SetRecordsNew();
    SetFormNew();
    dgrEntries->setEnabled(false);
    setRegularCaption();
    ClearGrid();
    NoRecords();
    firstDayPlanned();
}

void DayJournalEditor::MoveComplete()
{
    if (m_ignoreMoves) return;
    if (m_resortDays && !m_days->isEditing()) sortDays();
    trap(m_setup.names.moveCompleteProcedure, [&](ErrorScope& scope) {
        scope.step(10);
        if (!m_days->onRow() || m_days->isAdding()) return;
        const QVariant stored = m_days->value(kDate);
        if (stored.isNull()) return;
        scope.step(20);
        const QDate day = Values::date(stored);
        CurrentDate = day;
        m_storedDate = day;
        showDate(day);
        scope.step(30);
        // A failed load shows no entries, and the day's Save is refused until it loads (BufferTable).
        trap("PrepareTempTable", [&] { m_setup.store.loadBuffer(editorDiet(), day); });
        scope.step(40);
        BindGrid();
    });
}

bool DayJournalEditor::WillMove()
{
    return trap("Adodc1_WillMove", [&](ErrorScope& scope) {
        scope.step(10);
        // OK saves first (a day that cannot be saved is not left), Cancel drops the changes.
        if (!leaveRecord()) return false;
        scope.step(20);
        if (!cmdDelete->isEnabled()) RecordsExist();
        return true;
    });
}

bool DayJournalEditor::SetRecordsNew()
{
    return trap("SetRecordsNew", [&](ErrorScope& scope) {
        scope.step(10);
        const QDate next = m_setup.store.nextDate(editorDiet());
        scope.step(20);
        m_days->setValue(kDietCode, editorDiet());
        m_days->setValue(kDate, Dates::toText(next));
        CurrentDate = next;
        m_storedDate = QDate();
        showDate(next);
        return true;
    });
}

void DayJournalEditor::sortDays()
{
    // The current day stays current; only its position (and the navigator's caption) changes.
    m_resortDays = false;
    QScopedValueRollback<bool> ignoring(m_ignoreMoves, true);
    m_days->sortBy(m_days->columnIndex(kDate), Qt::AscendingOrder);
    Adodc1->refresh();
}

void DayJournalEditor::DeleteFromTemp()
{
    try {
        m_setup.store.clearBuffer();
    } catch (const std::exception&) {
        // Nothing to empty: the next load reports a buffer that cannot be used.
    }
}

// ------------------------------------------------------------------------------------------------
// Day commands

void DayJournalEditor::cmdNew_Click()
{
    trap("cmdNew_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // The question about the open day's changes comes first; a day that could not be saved stays.
        if (!m_days->addNew({{kDietCode, editorDiet()}})) return;
        scope.step(20);
        if (!SetRecordsNew()) {
            // Without a date to propose there is no new day: back to the day that was open.
            m_days->cancelEdit();
            return;
        }
        scope.step(30);
        SetFormNew();
        scope.step(40);
        // The new day has no stored entries; the buffer holds only the open day's.
        DeleteFromTemp();
        ClearGrid();
        SetButtons();
        scope.step(50);
        showNewDay();
        scope.step(60);
        setNewCaption();
        // The new day's date comes first: the person takes or changes the date proposed.
        setFirstBox(datePicker());
        enterFirstBox();
    });
}

void DayJournalEditor::cmdUpdate_Click()
{
    if (focusedFieldAccepts()) saveOpenDay(true);
}

bool DayJournalEditor::saveOpenDay(bool sortNow)
{
    if (m_setup.saveFailure == SaveFailure::UpdateErrorBox) {
        try {
            if (!storeOpenDay()) return false;
        } catch (const std::exception& e) {
            Modal::tellFailure(e, QStringLiteral("Update Error"));
            dropNewIfRefused(e);
            return false;
        }
        trap("cmdUpdate_Click", [&] { showSavedDay(sortNow); });
        return true;
    }
    std::optional<AppError> failure;  // what refused the save, for dropping a new day it cannot store
    const bool saved = trap("cmdUpdate_Click", [&](ErrorScope& scope) {
        scope.step(10);
        try {
            if (!storeOpenDay()) return false;
        } catch (const AppError& e) {
            failure = e;
            throw;  // reported as the handler's failure
        }
        scope.step(30);
        showSavedDay(sortNow);
        return true;
    });
    if (failure) dropNewIfRefused(*failure);
    return saved;
}

bool DayJournalEditor::storeOpenDay()
{
    const QDate date = datePicker()->date();
    if (!m_setup.store.saveDay(editorDiet(), m_storedDate, date)) {
        frmMessage::Show(QStringLiteral("An entry for this date already exists.,1"));
        // A stored day goes back to the date it is stored under, with its entries.
        if (m_storedDate.isValid() && CurrentDate != m_storedDate) {
            m_setup.store.redateBuffer(CurrentDate, m_storedDate);
            CurrentDate = m_storedDate;
            showDate(CurrentDate);
        }
        return false;
    }
    {
        QScopedValueRollback<bool> ignoring(m_ignoreMoves, true);
        m_days->setValue(kDietCode, editorDiet());
        m_days->setValue(kDate, Dates::toText(date));
        m_days->commitEdit();
    }
    m_storedDate = date;
    CurrentDate = date;
    return true;
}

void DayJournalEditor::showSavedDay(bool sortNow)
{
    if (sortNow)
        sortDays();
    else
        m_resortDays = true;
    Adodc1->refresh();
    setChanged(false);
    RecordsExist();
    SetFormRegular();
    daySaved();
}

void DayJournalEditor::cmdCancel_Click()
{
    // Exit closes the window, unsaved changes going with it; Cancel drops the new day. A day saved at
    // the question that opened the new day may be out of date order still.
    cancelNewOrClose(
        [this] {
            if (m_resortDays) sortDays();
        },
        [this] { enterFirstDayMode(); });
}

void DayJournalEditor::discardChanges()
{
    // A dropped new day is not loaded as the cursor steps back: what follows shows the day it ends on.
    QScopedValueRollback<bool> ignoring(m_ignoreMoves, true);
    DatedEditor::discardChanges();
}

void DayJournalEditor::cmdDelete_Click()
{
    deleteRecord(
        [this] {
            m_setup.store.deleteDay(editorDiet(), m_storedDate);
            // The deleted day's unsaved changes go with it.
            setChanged(false);
        },
        [this] {
            DeleteFromTemp();
            cmdNew_Click();
            setRegularCaption();
            ClearGrid();
            ClearLabels();
        });
}

void DayJournalEditor::removeRow()
{
    // The day that becomes current is loaded once, by the move that follows.
    QScopedValueRollback<bool> ignoring(m_ignoreMoves, true);
    DatedEditor::removeRow();
}

void DayJournalEditor::cmdFind_Click()
{
    findDay([this] { return m_storedDate; });
}

bool DayJournalEditor::dateTaken(const QDate& picked) { return m_setup.store.dateTaken(editorDiet(), picked); }

void DayJournalEditor::dateAccepted(const QDate& picked)
{
    // The open day's entries follow its date at once, so the grid and the save see them all.
    m_setup.store.redateBuffer(CurrentDate, picked);
    CurrentDate = picked;
    lblDate->setText(dayCaption(picked));
    setChanged(true);
}

void DayJournalEditor::dateRefused(const QDate& back)
{
    showDate(back);
    if (m_days->isAdding()) m_days->setValue(kDate, Dates::toText(back));
}

void DayJournalEditor::dateCheckFailed()
{
    try {
        dateRefused(CurrentDate);
    } catch (const std::exception&) {
        // The picker is back; the pending row keeps what it had.
    }
}

// ------------------------------------------------------------------------------------------------
// Plan box

void DayJournalEditor::showPlanFigures(std::optional<double> food, std::optional<double> exercise)
{
    const QString mask = QStringLiteral("##000");
    const qint16 goal = dietCalories();
    lblMessage->setText(goal < 0 ? QStringLiteral("Please adjust your goal !") : QString());
    lblDiet->setText(Numbers::format(goal, mask));
    lblFood->setText(food ? Numbers::format(*food, mask) : QString());
    lblExercise->setText(exercise ? Numbers::format(*exercise, mask) : QString());
    if (!food || !exercise)
        lblRemaining->setText(QString());
    else if (m_setup.planPrecision == PlanPrecision::Single)
        lblRemaining->setText(Numbers::format(float(goal) + float(*exercise) - float(*food), mask));
    else
        lblRemaining->setText(Numbers::format(double(goal) + *exercise - *food, mask));
}

// ------------------------------------------------------------------------------------------------
// Modes and the grid

// A new day has no entry to change yet.
void DayJournalEditor::SetFormNew()
{
    DatedEditor::SetFormNew();
    cmdUpdateEntry->setEnabled(false);
    cmdDeleteEntry->setEnabled(false);
}

void DayJournalEditor::NoRecords()
{
    DatedEditor::NoRecords();
    cmdUpdateEntry->setEnabled(false);
    cmdDeleteEntry->setEnabled(false);
}

void DayJournalEditor::ClearGrid()
{
    trap("ClearGrid", [&](ErrorScope& scope) {
        scope.step(10);
        m_entries->setRows(m_setup.store.gridColumns(), {});
        scope.step(20);
        FormatGrid();
        FixLabelPosition();
    });
}

void DayJournalEditor::SetButtons()
{
    const bool rows = m_entries->count() > 0;
    cmdUpdateEntry->setEnabled(rows);
    cmdDeleteEntry->setEnabled(rows);
}

void DayJournalEditor::SetRecordOnGrid()
{
    if (!m_entries->onRow() && m_entries->count() > 0) m_entries->moveFirst();
}

void DayJournalEditor::returnToEntry(qint32 key)
{
    if (key == 0) return;
    const int row = m_entries->indexOf(QStringLiteral("Entry_Code"), key);
    if (row >= 0) m_entries->moveTo(row);
}

void DayJournalEditor::dgrEntries_MouseMove(const QPoint& viewportPos)
{
    if (m_entries->count() == 0) {
        dgrEntries->setToolTip(QString());
        return;
    }
    const QModelIndex index = dgrEntries->indexAt(viewportPos);
    if (index.isValid() && index.column() > 0) dgrEntries->setToolTip(entryTip(index.data(Qt::DisplayRole).toString()));
}

bool DayJournalEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (dgrEntries && watched == dgrEntries->viewport()) {
        if (event->type() == QEvent::MouseMove)
            dgrEntries_MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            FixLabelPosition();
    }
    return DatedEditor::eventFilter(watched, event);
}
