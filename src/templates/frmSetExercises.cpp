#include "templates/frmSetExercises.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>

#include "app/GlobalVariables.h"
#include "app/frmFindRecipe.h"
#include "exercises/ExerciseHandOver.h"
#include "exercises/frmFindExercise.h"
#include "platform/AppError.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/Numbers.h"
#include "platform/RecordCursor.h"
#include "platform/Twips.h"
#include "platform/Values.h"
#include "templates/SetWorkoutStore.h"
#include "templates/frmAddUptDelSE.h"
#include "templates/frmCopyTo.h"

namespace {
const QString kForm = QStringLiteral("frmSetExercises");
const QString kCode = QStringLiteral("ID");
const QString kName = QStringLiteral("ExName");
const QString kDiet = QStringLiteral("DietCode");
const QString kNewName = QStringLiteral("Enter workout name...");

QString caloriesText(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QString() : Numbers::format(v.toDouble(), QStringLiteral("####.00"));
}
}  // namespace

frmSetExercises::frmSetExercises(QWidget* parent) : RecordEditor(kForm, parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    rsSetExP = new RecordCursor(this);
    rsSetExP->setObjectName(QStringLiteral("rsSetExP"));
    rsSetExC = new RecordCursor(this);
    rsSetExC->setObjectName(QStringLiteral("rsSetExC"));
    buildControls();
    setCancelButton(cmdCancel);
    setLeaveQuestion(QStringLiteral("Do you want to save chages to this workout?,2"));
    // The exercise chooser hands an exercise picked for a workout to the line dialog.
    ExerciseHandOver::registerReceiver(QStringLiteral("AddSetEx"), this,
                                       [](qint32 code, const QString& name) { frmAddUptDelSE::Open(code, name); });
    Form_Load();
}

void frmSetExercises::buildControls()
{
    setFixedSize(8600 / kTwipsPerPixel, 7000 / kTwipsPerPixel);
    auto* label1 = new QLabel(QStringLiteral("Name"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(twips(360, 420, 615, 345));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setGeometry(twips(1110, 450, 6015, 585));
    label1->setBuddy(txtName);
    auto makeButton = [this](const char* name, const QString& caption, const QString& tip, QRect where) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(tip);
        button->setGeometry(where);
        return button;
    };
    cmdFind =
        makeButton("cmdFind", QStringLiteral("&Find"), QStringLiteral("Add a new Entry"), twips(7260, 420, 885, 705));

    dgrItems = new QTableView(this);
    dgrItems->setObjectName(QStringLiteral("dgrItems"));
    dgrItems->setGeometry(twips(360, 1260, 7845, 2625));
    dgrItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgrItems->setSelectionMode(QAbstractItemView::SingleSelection);
    dgrItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgrItems->verticalHeader()->hide();
    dgrItems->verticalHeader()->setDefaultSectionSize(20);
    m_lines = new RecordTableModel(rsSetExC, this);
    rsSetExC->setRows(SetWorkouts::gridColumns(), {});
    m_lines->setColumns(SetWorkouts::gridColumns());
    m_lines->setFormatter(2, [](const QVariant& v) { return Numbers::singleText(Numbers::toSingle(v.toDouble())); });
    m_lines->setFormatter(3, caloriesText);
    dgrItems->setModel(m_lines);
    followCursor(dgrItems, rsSetExC);
    dgrItems->viewport()->setMouseTracking(true);
    dgrItems->viewport()->installEventFilter(this);

    cmdAddEntry = makeButton("cmdAddEntry", QStringLiteral("&Add"), QStringLiteral("Add a new Entry"),
                             twips(390, 4020, 885, 705));
    cmdUpdateEntry =
        makeButton("cmdUpdateEntry", QStringLiteral("&Change"),
                   QStringLiteral("Press here to change values of chosen entry"), twips(1365, 4020, 885, 705));
    cmdDeleteEntry = makeButton("cmdDeleteEntry", QStringLiteral("&Delete"), QStringLiteral("Deletes the chosen entry"),
                                twips(2340, 4020, 885, 705));
    auto* label2 = new QLabel(QStringLiteral("Calories:"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(twips(5400, 4200, 1000, 300));
    lblTotal = new QLabel(QStringLiteral("0.00"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setGeometry(twips(6500, 4200, 1600, 300));
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Adodc1 = new NavigatorBar(QStringLiteral("Adodc1"), this);
    Adodc1->setCaptionPrefix(QStringLiteral("Set exercise record: "));
    Adodc1->setGeometry(twips(390, 4860, 7845, 330));

    cmdNew = makeButton("cmdNew", QStringLiteral("&New"), QStringLiteral("To Plan/enter a New Date"),
                        twips(360, 5550, 1515, 1155));
    cmdUpdate = makeButton("cmdUpdate", QStringLiteral("&Save"), QStringLiteral("Saves Changes & New Record"),
                           twips(1950, 5550, 1515, 1155));
    cmdDelete = makeButton("cmdDelete", QStringLiteral("&Delete"), QString(), twips(3540, 5550, 1515, 1155));
    cmdToJournal =
        makeButton("cmdToJournal", QStringLiteral("&To Journal"),
                   QStringLiteral("Copy this workout to the exercise journal."), twips(5130, 5550, 1515, 1155));
    cmdCancel = makeButton("cmdCancel", ExitCaption, QString(), twips(6720, 5550, 1515, 1155));

    connect(txtName, &QLineEdit::textChanged, this, &frmSetExercises::txtName_Change);
    connect(cmdNew, &QPushButton::clicked, this, &frmSetExercises::cmdNew_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmSetExercises::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmSetExercises::cmdDelete_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmSetExercises::cmdFind_Click);
    connect(cmdToJournal, &QPushButton::clicked, this, &frmSetExercises::cmdToJournal_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSetExercises::cmdCancel_Click);
    connect(cmdAddEntry, &QPushButton::clicked, this, &frmSetExercises::cmdAddEntry_Click);
    connect(cmdUpdateEntry, &QPushButton::clicked, this, &frmSetExercises::cmdUpdateEntry_Click);
    connect(cmdDeleteEntry, &QPushButton::clicked, this, &frmSetExercises::cmdDeleteEntry_Click);
}

// ------------------------------------------------------------------------------------------------
// Loading and moving

void frmSetExercises::Form_Load()
{
    trap("Form_Load", [&](ErrorScope& s) {
        s.step(10);
        setWindowTitle(QStringLiteral("Set workouts: ") + G().gDietName);
        CurrentWeight = SetWorkouts::editorWeightKg();
        s.step(20);
        SetWorkouts::CreateTempTable();
        s.step(30);
        InitializeRecordSet();
        s.step(40);
        if (rsSetExP->count() == 0) {
            rsSetExP->addNew();
            SetRecordsNew();
            SetFormNew();
            dgrItems->setEnabled(false);
            setRegularCaption();
            NoRecords();
            ClearGrid();
            SetButtons();
        } else {
            RecordsExist();
        }
        s.step(50);
        BindControls();
        s.step(60);
        attachCursor(rsSetExP, Adodc1);
        if (rsSetExP->count() > 0) rsSetExP_MoveComplete();
    });
}

void frmSetExercises::InitializeRecordSet()
{
    trap("InitializeRecordSet", [&] { rsSetExP->load(SetWorkouts::workoutsQuery()); });
}

void frmSetExercises::BindControls()
{
    QScopedValueRollback<bool> guard(ignoreInput, true);
    txtName->setText(rsSetExP->onRow() ? rsSetExP->value(kName).toString() : QString());
}

qint32 frmSetExercises::currentCode() const
{
    if (!rsSetExP->onRow()) return 0;
    const QVariant code = rsSetExP->value(kCode);
    return code.isNull() || !code.isValid() ? 0 : code.toInt();
}

void frmSetExercises::rsSetExP_MoveComplete()
{
    trap("rsSetExP_MoveComplete", [&](ErrorScope& s) {
        s.step(10);
        BindControls();
        const qint32 code = currentCode();
        if (code == 0) return;
        s.step(20);
        // A failed load is reported and blocks the workout's Save (the buffer refuses to write back).
        trap("PrepareTempTable", [&] { SetWorkouts::PrepareTempTable(code); });
        s.step(30);
        BindGrid();
    });
}

bool frmSetExercises::Adodc1_WillMove()
{
    if (m_saving || !rsSetExP->onRow()) return true;
    bool allowed = false;
    trap("Adodc1_WillMove", [&](ErrorScope& s) {
        s.step(10);
        // OK saves the workout being left; a refused or failed save keeps it on screen.
        if (ExChanged && !leaveRecord()) return;
        ExChanged = false;
        s.step(20);
        if (!cmdDelete->isEnabled()) RecordsExist();
        allowed = true;
    });
    return allowed;
}

void frmSetExercises::discardChanges()
{
    ExChanged = false;
    if (rsSetExP->isEditing() && !rsSetExP->isAdding()) rsSetExP->cancelEdit();
    BindControls();
}

void frmSetExercises::txtName_Change()
{
    if (ignoreInput || !rsSetExP->onRow()) return;
    const QVariant stored = rsSetExP->value(kName);
    if (!stored.isNull() && stored.toString() != txtName->text()) ExChanged = true;
}

void frmSetExercises::closeEvent(QCloseEvent* event)
{
    // Unsaved changes go with the buffer; nothing is asked.
    try {
        detachCursor();
        SetWorkouts::DropTempTable();
    } catch (const std::exception&) {
    }
    event->accept();
}

// ------------------------------------------------------------------------------------------------
// Commands

void frmSetExercises::SetRecordsNew()
{
    QScopedValueRollback<bool> guard(ignoreInput, true);
    rsSetExP->setValue(kDiet, G().gDietCode);
    rsSetExP->setValue(kName, kNewName);
    BindControls();
}

void frmSetExercises::startNewWorkout()
{
    if (!rsSetExP->addNew()) return;
    SetFormNew();
    SetRecordsNew();
    ClearGrid();
    ClearTotal();
    SetButtons();
    setNewCaption();
}

void frmSetExercises::cmdNew_Click()
{
    trap("cmdNew_Click", [&] { startNewWorkout(); });
}

void frmSetExercises::cmdUpdate_Click()
{
    if (!focusedFieldAccepts()) return;
    saveRecord();
}

bool frmSetExercises::Validate()
{
    if (txtName->text().isEmpty()) {
        showMessage(QStringLiteral("Must provide a name for the workout!,1"));
        return false;
    }
    return true;
}

bool frmSetExercises::saveRecord()
{
    if (!Validate()) return false;
    const QString name = txtName->text();
    try {
        QScopedValueRollback<bool> saving(m_saving, true);
        const qint32 code = SetWorkouts::saveWorkout(currentCode(), name, G().gDietCode);
        {
            QScopedValueRollback<bool> guard(ignoreInput, true);
            rsSetExP->setValue(kCode, code);
            rsSetExP->setValue(kName, name);
            rsSetExP->setValue(kDiet, G().gDietCode);
        }
        rsSetExP->commitEdit();
        TheSetExCode = code;
    } catch (const std::exception& e) {
        // Nothing was written: the lines, the change flag and the buttons stay as they were.
        const auto* error = dynamic_cast<const AppError*>(&e);
        Modal::messageBox(error ? error->description() : QString::fromUtf8(e.what()));
        return false;
    }
    ExChanged = false;
    RecordsExist();
    SetFormRegular();
    return true;
}

void frmSetExercises::cmdCancel_Click()
{
    if (!isNewMode()) {
        close();
        return;
    }
    trap("cmdCancel_Click", [&](ErrorScope& s) {
        s.step(10);
        ExChanged = false;
        if (rsSetExP->isAdding()) {
            rsSetExP->cancelEdit();
        } else {
            // The first line stored the new workout: it goes again.
            s.step(20);
            SetWorkouts::deleteWorkout(currentCode());
            if (rsSetExP->isEditing()) rsSetExP->cancelEdit();
            rsSetExP->removeCurrent();
        }
        s.step(30);
        if (rsSetExP->count() > 0) {
            rsSetExP->moveLast();
            RecordsExist();
            SetFormRegular();
        } else {
            SetFormNew();
            NoRecords();
            ClearGrid();
        }
    });
}

void frmSetExercises::cmdDelete_Click()
{
    trap("cmdDelete_Click", [&](ErrorScope& s) {
        if (!rsSetExP->onRow() || rsSetExP->isAdding()) return;
        s.step(10);
        if (!showMessage(QStringLiteral("Are you sure you want delete this exercise? ") +
                         rsSetExP->value(kName).toString() + QStringLiteral(",2")))
            return;
        s.step(20);
        SetWorkouts::deleteWorkout(currentCode());
        ExChanged = false;
        if (rsSetExP->isEditing()) rsSetExP->cancelEdit();
        rsSetExP->removeCurrent();
        s.step(30);
        if (rsSetExP->count() > 0) {
            rsSetExP->moveLast();
            RecordsExist();
            return;
        }
        s.step(40);
        SetWorkouts::DeleteFromTempTable();
        startNewWorkout();
        setRegularCaption();
        ClearGrid();
    });
}

void frmSetExercises::cmdFind_Click()
{
    trap("cmdFind_Click", [&](ErrorScope& s) {
        s.step(10);
        TheSetExCode = frmFindRecipe::FindCode(QStringLiteral("SetExercises"));
        if (TheSetExCode == 0) return;
        s.step(20);
        const qint32 wanted = TheSetExCode;
        if (!rsSetExP->moveFirst()) return;
        rsSetExP->find([wanted](const RecordCursor& c, int row) { return c.valueAt(row, kCode).toInt() == wanted; });
    });
}

void frmSetExercises::cmdToJournal_Click()
{
    trap("cmdToJournal_Click", [&] {
        if (!GetExCode()) return;
        frmCopyTo::Open(QStringLiteral("SetExercises"));
    });
}

// ------------------------------------------------------------------------------------------------
// States

void frmSetExercises::SetFormNew()
{
    for (QWidget* w :
         {static_cast<QWidget*>(cmdNew), static_cast<QWidget*>(cmdDelete), static_cast<QWidget*>(cmdToJournal),
          static_cast<QWidget*>(cmdFind), static_cast<QWidget*>(cmdUpdateEntry), static_cast<QWidget*>(cmdDeleteEntry),
          static_cast<QWidget*>(Adodc1)})
        w->setEnabled(false);
    cmdUpdate->setEnabled(true);
    cmdAddEntry->setEnabled(true);
}

void frmSetExercises::SetFormRegular()
{
    cmdUpdate->setEnabled(true);
    const bool browsing = !isNewMode();
    for (QWidget* w : {static_cast<QWidget*>(cmdDelete), static_cast<QWidget*>(cmdToJournal),
                       static_cast<QWidget*>(cmdFind), static_cast<QWidget*>(Adodc1)})
        w->setEnabled(browsing);
    if (browsing) cmdNew->setEnabled(true);
}

void frmSetExercises::NoRecords()
{
    for (QWidget* w : {cmdNew, cmdDelete, cmdToJournal, cmdFind, cmdUpdateEntry, cmdDeleteEntry}) w->setEnabled(false);
    cmdUpdate->setEnabled(true);
}

void frmSetExercises::RecordsExist() { setRegularCaption(); }

// ------------------------------------------------------------------------------------------------
// The buffer and the grid

void frmSetExercises::BindGrid()
{
    const qint32 code = currentCode();
    trap("BindGrid", [&](ErrorScope& s) {
        s.step(10);
        const QList<QVariantList> rows = SetWorkouts::gridRows(code, CurrentWeight);
        s.step(20);
        rsSetExC->setRows(SetWorkouts::gridColumns(), rows);
        m_lines->setColumns(SetWorkouts::gridColumns());
        FormatGrid();
        SetButtons();
        s.step(30);
        if (rows.isEmpty()) {
            dgrItems->setEnabled(false);
            ClearTotal();
        } else {
            // A workout with a line shown is a stored one: the window browses it.
            SetFormRegular();
            dgrItems->setEnabled(true);
            ShowTotalCalories();
        }
    });
}

void frmSetExercises::ShowTotalCalories()
{
    lblTotal->setText(
        Numbers::format(SetWorkouts::totalCalories(currentCode(), CurrentWeight), QStringLiteral("#,###,##0.00")));
}

void frmSetExercises::ClearTotal() { lblTotal->setText(QStringLiteral("0")); }

void frmSetExercises::FormatGrid()
{
    dgrItems->setColumnHidden(0, true);
    dgrItems->setColumnHidden(4, true);
    dgrItems->setColumnWidth(1, 5000 / kTwipsPerPixel);
    dgrItems->setColumnWidth(2, 1500 / kTwipsPerPixel);
    dgrItems->setColumnWidth(3, 1500 / kTwipsPerPixel);
}

void frmSetExercises::ClearGrid()
{
    trap("ClearGrid", [&] {
        rsSetExC->setRows(SetWorkouts::gridColumns(), {});
        m_lines->setColumns(SetWorkouts::gridColumns());
        FormatGrid();
    });
}

void frmSetExercises::SetButtons()
{
    const bool lines = rsSetExC->count() > 0;
    cmdUpdateEntry->setEnabled(lines);
    cmdDeleteEntry->setEnabled(lines);
}

bool frmSetExercises::GetExCode()
{
    bool ok = false;
    trap("GetExCode", [&](ErrorScope& s) {
        s.step(10);
        if (rsSetExP->isAdding()) {
            // A line needs its workout's code: the new workout is stored now, under the name shown.
            const qint32 code = SetWorkouts::insertWorkout(txtName->text(), G().gDietCode);
            {
                QScopedValueRollback<bool> guard(ignoreInput, true);
                rsSetExP->setValue(kCode, code);
                rsSetExP->setValue(kName, txtName->text());
            }
            rsSetExP->commitEdit();
        }
        s.step(20);
        const qint32 code = currentCode();
        if (code == 0) throw AppError(3021, QStringLiteral("No current record."));
        TheSetExCode = code;
        ok = true;
    });
    return ok;
}

void frmSetExercises::SetRecordOnGrid()
{
    if (!rsSetExC->onRow() && rsSetExC->count() > 0) rsSetExC->moveFirst();
}

bool frmSetExercises::GetOtherData()
{
    bool ok = false;
    trap("GetOtherData", [&] {
        if (!rsSetExC->onRow())
            throw AppError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
        TheEntryCode = Values::int32(rsSetExC->value(QStringLiteral("EntryCode")));
        TheExCode = Values::int32(rsSetExC->value(QStringLiteral("ExCode")));
        TheExName = rsSetExC->value(QStringLiteral("Name")).toString();
        TheTime = Values::single(rsSetExC->value(QStringLiteral("Duration")));
        ok = true;
    });
    return ok;
}

void frmSetExercises::cmdAddEntry_Click()
{
    trap("cmdAddEntry_Click", [&] {
        G().gCaller = QStringLiteral("AddSetEx");
        if (!GetExCode()) return;
        frmFindExercise::Find(QStringLiteral("AddSetEx"));
    });
}

void frmSetExercises::openLine(const QString& callerTag, const char* procedure)
{
    try {
        SetRecordOnGrid();
        G().gCaller = callerTag;
        if (!GetExCode() || !GetOtherData()) return;
        frmAddUptDelSE::Open(0, QString());
    } catch (const std::exception& e) {
        ErrorScope(QString::fromLatin1(procedure), kForm).report(e);
    }
}

void frmSetExercises::cmdUpdateEntry_Click() { openLine(QStringLiteral("Update"), "cmdUpdateEntry_Click"); }

void frmSetExercises::cmdDeleteEntry_Click()
{
    SetRecordOnGrid();
    const QString name = rsSetExC->onRow() ? rsSetExC->value(QStringLiteral("Name")).toString() : QString();
    if (!showMessage(QStringLiteral("Are you sure you want delete this exercise? ") + name + QStringLiteral(",2")))
        return;
    openLine(QStringLiteral("Delete"), "cmdDeleteEntry_Click");
}

bool frmSetExercises::eventFilter(QObject* watched, QEvent* event)
{
    if (dgrItems && watched == dgrItems->viewport() && event->type() == QEvent::MouseMove) {
        if (rsSetExC->count() == 0) {
            dgrItems->setToolTip(QString());
        } else {
            const QModelIndex index = dgrItems->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (index.isValid() && index.column() > 0)
                dgrItems->setToolTip(m_lines->data(index, Qt::DisplayRole).toString());
        }
    }
    return RecordEditor::eventFilter(watched, event);
}
