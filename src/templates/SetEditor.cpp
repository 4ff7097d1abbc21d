/*
 * Implements the editor shared by the set-meal and set-workout windows. It builds the name row,
 * the line grid, the line buttons and the command buttons. It loads the sets into the sets' cursor
 * through the Setup's store routines, and moves between, saves and deletes sets through the
 * lined-record base. Each move to a stored set has the store fill the buffer from that set's
 * stored lines and the window's BindGrid rebuild the grid. Form_Load uses the controls the build
 * calls create, so it must run after them. Every write to the name box made by code raises
 * ignoreInput, so that txtName_Change does not mark the set as changed.
 */
#include "templates/SetEditor.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>

#include "app/GlobalVariables.h"
#include "platform/AppError.h"
#include "platform/NavigatorBar.h"
#include "platform/RecordCursor.h"
#include "platform/Twips.h"
#include "platform/WindowParts.h"
#include "templates/frmCopyTo.h"

namespace {
// Column names shared by the sets' cursor and the store. kCode is the key the base is told about
// and the column saveRecord writes the stored code back into.
const QString kCode = QStringLiteral("ID");
const QString kDiet = QStringLiteral("DietCode");
}  // namespace

// setRecords gives the base both cursors, the key and name columns, the store's delete routine,
// and an insert callback. The callback stores a new set under the shown name and returns its code.
SetEditor::SetEditor(const QString& formName, const Setup& setup, QWidget* parent)
    : LinedRecordEditor(formName, parent),
      m_setup(setup),
      m_records(new RecordCursor(this)),
      m_lineRows(new RecordCursor(this))
{
    // The window is deleted once it closes, so closeEvent is the last point at which the buffer
    // can be dropped.
    setAttribute(Qt::WA_DeleteOnClose);
    m_records->setObjectName(QString::fromLatin1(m_setup.names.recordsCursor));
    m_lineRows->setObjectName(QString::fromLatin1(m_setup.names.linesCursor));
    setLeaveQuestion(m_setup.messages.leaveQuestion);
    setRecords({m_records,
                m_lineRows,
                kCode,
                m_setup.words.nameColumn,
                m_setup.store.deleteRecord,
                [this] {
                    // Stored under the name shown.
                    const QString name = WindowParts::storedText(txtName);
                    // A new set always belongs to the diet that is open at the moment it is
                    // inserted.
                    const qint32 code = m_setup.store.insertRecord(name, G().gDietCode);
                    // Writing the name into the cursor must not count as a user edit, so input is
                    // ignored until the guard goes out of scope.
                    QScopedValueRollback<bool> guard(ignoreInput, true);
                    m_records->setValue(m_setup.words.nameColumn, name);
                    return code;
                },
                {},
                &TheSetCode,
                QString::fromLatin1(m_setup.names.getCodeProcedure)});
}

// ------------------------------------------------------------------------------------------------
// Building

QPushButton* SetEditor::makeButton(const char* name, const QString& caption, const QString& tip, QRect where)
{
    // Parenting each button to the window makes the window own and delete it. Its position is
    // fixed rather than laid out.
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    button->setGeometry(where);
    return button;
}

void SetEditor::buildNameRow()
{
    auto* label1 = new QLabel(QStringLiteral("Name"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(twips(360, 420, 615, 345));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setGeometry(twips(1110, 450, 6015, 585));
    label1->setBuddy(txtName);
    cmdFind =
        makeButton("cmdFind", QStringLiteral("&Find"), QStringLiteral("Add a new Entry"), twips(7260, 420, 885, 705));
    // textChanged also fires when code sets the text, which is why every write to the box made by
    // code raises ignoreInput.
    connect(txtName, &QLineEdit::textChanged, this, &SetEditor::txtName_Change);
    connect(cmdFind, &QPushButton::clicked, this, &SetEditor::cmdFind_Click);
}

void SetEditor::buildGrid(int top)
{
    dgrItems = new QTableView(this);
    dgrItems->setObjectName(QStringLiteral("dgrItems"));
    dgrItems->setGeometry(twips(360, top, 7845, 2625));
    // The grid is read-only and selects one whole row at a time; lines change only through the
    // line buttons.
    dgrItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgrItems->setSelectionMode(QAbstractItemView::SingleSelection);
    dgrItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgrItems->verticalHeader()->hide();
    dgrItems->verticalHeader()->setDefaultSectionSize(20);
    // The lines' cursor starts with the store's grid columns and no rows, so the model has its
    // columns before any set is loaded.
    m_lines = new RecordTableModel(m_lineRows, this);
    m_lineRows->setRows(m_setup.store.gridColumns(), {});
    m_lines->setColumns(m_setup.store.gridColumns());
    dgrItems->setModel(m_lines);
    followCursor(dgrItems, m_lineRows);
    // Mouse tracking delivers MouseMove events without a button pressed; eventFilter needs them to
    // set cell tooltips.
    dgrItems->viewport()->setMouseTracking(true);
    dgrItems->viewport()->installEventFilter(this);
}

void SetEditor::buildLineButtons(int top)
{
    cmdAddEntry =
        makeButton("cmdAddEntry", QStringLiteral("&Add"), QStringLiteral("Add a new Entry"), twips(390, top, 885, 705));
    cmdUpdateEntry =
        makeButton("cmdUpdateEntry", QStringLiteral("&Change"),
                   QStringLiteral("Press here to change values of chosen entry"), twips(1365, top, 885, 705));
    cmdDeleteEntry = makeButton("cmdDeleteEntry", QStringLiteral("&Delete"), QStringLiteral("Deletes the chosen entry"),
                                twips(2340, top, 885, 705));
    connect(cmdAddEntry, &QPushButton::clicked, this, &SetEditor::cmdAddEntry_Click);
    connect(cmdUpdateEntry, &QPushButton::clicked, this, &SetEditor::cmdUpdateEntry_Click);
    connect(cmdDeleteEntry, &QPushButton::clicked, this, &SetEditor::cmdDeleteEntry_Click);
}

void SetEditor::buildCommands(const QString& navigatorPrefix, int navigatorTop, int top, const QString& toJournalTip)
{
    Adodc1 = new NavigatorBar(QStringLiteral("Adodc1"), this);
    Adodc1->setCaptionPrefix(navigatorPrefix);
    Adodc1->setGeometry(twips(390, navigatorTop, 7845, 330));

    cmdNew = makeButton("cmdNew", QStringLiteral("&New"), QStringLiteral("To Plan/enter a New Date"),
                        twips(360, top, 1515, 1155));
    cmdUpdate = makeButton("cmdUpdate", QStringLiteral("&Save"), QStringLiteral("Saves Changes & New Record"),
                           twips(1950, top, 1515, 1155));
    cmdDelete = makeButton("cmdDelete", QStringLiteral("&Delete"), QString(), twips(3540, top, 1515, 1155));
    cmdToJournal =
        makeButton("cmdToJournal", QStringLiteral("&To Journal"), toJournalTip, twips(5130, top, 1515, 1155));
    cmdCancel = makeButton("cmdCancel", ExitCaption, QString(), twips(6720, top, 1515, 1155));
    // The control groups are handed to the base. Save and Add are in the edit group, while New,
    // Delete, To Journal and Find are in both the browse and the record groups.
    setCancelButton(cmdCancel);
    setFirstBox(txtName);
    setBrowseControls({cmdNew, cmdDelete, cmdToJournal, cmdFind, Adodc1});
    setRecordControls({cmdNew, cmdDelete, cmdToJournal, cmdFind});
    setEditControls({cmdUpdate, cmdAddEntry});

    connect(cmdNew, &QPushButton::clicked, this, &SetEditor::cmdNew_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &SetEditor::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &SetEditor::cmdDelete_Click);
    connect(cmdToJournal, &QPushButton::clicked, this, &SetEditor::cmdToJournal_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &SetEditor::cmdCancel_Click);
}

// ------------------------------------------------------------------------------------------------
// Loading and moving

void SetEditor::Form_Load()
{
    // Each s.step marks how far the load has got, for the error report.
    trap("Form_Load", [&](ErrorScope& s) {
        s.step(10);
        setWindowTitle(m_setup.words.titlePrefix + G().gDietName);
        loadWindowData();
        s.step(20);
        // The buffer must exist before MoveComplete loads the first set's lines into it.
        m_setup.store.createBuffer();
        s.step(30);
        // This load has its own trap, so a failure is reported without leaving Form_Load. An empty
        // cursor then takes the new-set branch below.
        trap("InitializeRecordSet", [&] { m_setup.store.loadRecords(*m_records); });
        s.step(40);
        // With no stored sets, the window opens on an unsaved row that has the diet and the
        // new-set name, and shows an empty grid with the line buttons off.
        if (m_records->count() == 0) {
            m_records->addNew();
            SetRecordsNew();
            SetFormNew();
            dgrItems->setEnabled(false);
            setRegularCaption();
            NoRecords();
            ClearGrid();
            SetButtons();
        } else {
            RecordsExist();
            setsFound();
        }
        s.step(50);
        BindControls();
        s.step(60);
        // The navigator is attached only after the name has been bound.
        attachCursor(m_records, Adodc1);
        // MoveComplete shows the first set's name and its lines; with no sets, the focus goes to
        // the name box.
        if (m_records->count() > 0)
            MoveComplete();
        else
            enterFirstBox();  // the new set's name, its proposed text chosen
    });
}

void SetEditor::BindControls()
{
    // Showing the stored name must not look like typing. Off any row, the box is emptied.
    QScopedValueRollback<bool> guard(ignoreInput, true);
    WindowParts::showStoredText(txtName,
                                m_records->onRow() ? m_records->value(m_setup.words.nameColumn).toString() : QString());
}

void SetEditor::MoveComplete()
{
    trap(m_setup.names.moveCompleteProcedure, [&](ErrorScope& s) {
        s.step(10);
        BindControls();
        const qint32 code = currentCode();
        // A set that was never stored has code 0 and no stored lines, so the grid is left as it
        // is.
        if (code == 0) return;
        s.step(20);
        // A failed load is reported and blocks the set's Save (the buffer refuses to write back).
        trap("PrepareTempTable", [&] { m_setup.store.loadBuffer(code); });
        s.step(30);
        BindGrid();
    });
}

bool SetEditor::Adodc1_WillMove()
{
    // While a store is running, or when no row is current, the move goes ahead without asking
    // anything.
    if (isStoring() || !m_records->onRow()) return true;
    // The move stays refused if leaveRecord declines or if anything in the trap throws.
    bool allowed = false;
    trap("Adodc1_WillMove", [&](ErrorScope& s) {
        s.step(10);
        // OK saves the set being left; a refused or failed save keeps it on screen.
        if (changed() && !leaveRecord()) return;
        setChanged(false);
        s.step(20);
        // A disabled Delete means the window was in the new-set or no-sets state, so the
        // stored-records state is restored before the move.
        if (!cmdDelete->isEnabled()) RecordsExist();
        allowed = true;
    });
    return allowed;
}

void SetEditor::discardChanges()
{
    setChanged(false);
    // Only an edit of a stored row is rolled back; a row being added is left in place. Then the
    // stored name is shown again.
    if (m_records->isEditing() && !m_records->isAdding()) m_records->cancelEdit();
    BindControls();
}

void SetEditor::txtName_Change()
{
    if (ignoreInput || !m_records->onRow()) return;
    const QVariant stored = m_records->value(m_setup.words.nameColumn);
    // A Null stored name never marks a change. Otherwise any difference between the stored name
    // and the box's stored form does.
    if (!stored.isNull() && stored.toString() != WindowParts::storedText(txtName)) setChanged(true);
}

void SetEditor::closeEvent(QCloseEvent* event)
{
    // Unsaved changes go with the buffer; nothing is asked.
    try {
        // Errors here are swallowed so that the window always closes. The cursor is detached
        // before the buffer it shows is dropped.
        detachCursor();
        m_setup.store.dropBuffer();
    } catch (const std::exception&) {
    }
    event->accept();
}

// ------------------------------------------------------------------------------------------------
// Commands

void SetEditor::SetRecordsNew()
{
    QScopedValueRollback<bool> guard(ignoreInput, true);
    // Sets the new row's diet and proposed name without marking the set as changed.
    m_records->setValue(kDiet, G().gDietCode);
    m_records->setValue(m_setup.words.nameColumn, m_setup.words.newName);
    BindControls();
}

void SetEditor::startNew()
{
    // If the cursor refuses a new row, the window keeps showing the current set.
    if (!m_records->addNew()) return;
    SetFormNew();
    SetRecordsNew();
    ClearGrid();
    ClearTotal();
    SetButtons();
    setNewCaption();
    enterFirstBox();
}

void SetEditor::cmdNew_Click()
{
    trap("cmdNew_Click", [&] { startNew(); });
}

void SetEditor::cmdUpdate_Click()
{
    // The focused field must accept its text first, otherwise nothing is saved.
    if (!focusedFieldAccepts()) return;
    saveRecord();
}

bool SetEditor::Validate()
{
    // Only an empty box is refused; the raw text is checked, not its stored form.
    if (txtName->text().isEmpty()) {
        showMessage(m_setup.messages.missingName);
        return false;
    }
    return true;
}

bool SetEditor::saveRecord()
{
    // A new set has code 0, so the store inserts it. Its buffered lines are stored in the same
    // transaction.
    if (!recordsRead("cmdUpdate_Click") || !Validate()) return false;
    const QString name = WindowParts::storedText(txtName);
    return storeRecord([&] {
        const qint32 code = m_setup.store.storeRecord(currentCode(), name, G().gDietCode);
        {
            QScopedValueRollback<bool> guard(ignoreInput, true);
            // The cursor takes the code the store answered, which for a new set is its fresh ID.
            // The edit is then committed.
            m_records->setValue(kCode, code);
            m_records->setValue(m_setup.words.nameColumn, name);
            m_records->setValue(kDiet, G().gDietCode);
        }
        m_records->commitEdit();
        // The line dialog and the copy window use this code afterwards.
        TheSetCode = code;
    });
}

void SetEditor::cmdCancel_Click()
{
    // When the base cancels a new record, the window returns to the no-sets form with an empty
    // grid.
    cancelNewRecord([&] {
        SetFormNew();
        NoRecords();
        ClearGrid();
    });
}

void SetEditor::cmdDelete_Click()
{
    // After the set is deleted, the buffer is emptied and a fresh unsaved set is started. Its
    // caption is reset to the regular one that startNew replaced.
    deleteAsked(m_setup.messages.deleteQuestion, [&] {
        m_setup.store.clearBuffer();
        startNew();
        setRegularCaption();
        ClearGrid();
    });
}

void SetEditor::cmdFind_Click() { findRecord(m_setup.words.kind); }

void SetEditor::cmdToJournal_Click()
{
    trap("cmdToJournal_Click", [&] {
        // When GetCode fails, nothing opens; otherwise TheSetCode names the set to copy.
        if (!GetCode()) return;
        frmCopyTo::Open(m_setup.words.kind, TheSetCode);
    });
}

// ------------------------------------------------------------------------------------------------
// States

// A new set has no line to change yet.
void SetEditor::SetFormNew()
{
    RecordEditor::SetFormNew();
    // Change and Delete act on a chosen line, and a new set has none.
    cmdUpdateEntry->setEnabled(false);
    cmdDeleteEntry->setEnabled(false);
}

void SetEditor::NoRecords()
{
    RecordEditor::NoRecords();
    cmdUpdateEntry->setEnabled(false);
    cmdDeleteEntry->setEnabled(false);
}

// ------------------------------------------------------------------------------------------------
// The buffer and the grid

void SetEditor::ClearGrid()
{
    trap("ClearGrid", [&] {
        // Resets the lines' cursor to the store's columns with no rows, then lets the window
        // restyle the grid.
        m_lineRows->setRows(m_setup.store.gridColumns(), {});
        m_lines->setColumns(m_setup.store.gridColumns());
        FormatGrid();
    });
}

void SetEditor::SetButtons()
{
    // The line buttons are enabled only while the grid holds at least one line. Add is not touched
    // here.
    const bool lines = m_lineRows->count() > 0;
    cmdUpdateEntry->setEnabled(lines);
    cmdDeleteEntry->setEnabled(lines);
}

void SetEditor::cmdUpdateEntry_Click() { openLine(EntryMode::Update, "cmdUpdateEntry_Click"); }

void SetEditor::cmdDeleteEntry_Click() { openLine(EntryMode::Delete, "cmdDeleteEntry_Click"); }

bool SetEditor::eventFilter(QObject* watched, QEvent* event)
{
    // The tooltip shows the whole text of the cell under the pointer, so cut-off text can be read.
    // With no lines it is cleared.
    if (dgrItems && watched == dgrItems->viewport() && event->type() == QEvent::MouseMove) {
        if (m_lineRows->count() == 0) {
            dgrItems->setToolTip(QString());
        } else {
            const QModelIndex index = dgrItems->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            // The first column and the empty area keep whatever tooltip was shown last.
            if (index.isValid() && index.column() > 0)
                dgrItems->setToolTip(m_lines->data(index, Qt::DisplayRole).toString());
        }
    }
    // The event always goes on to the base, so the grid still handles the mouse.
    return RecordEditor::eventFilter(watched, event);
}
