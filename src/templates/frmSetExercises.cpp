/*
 * Fits SetEditor to set workouts. The constructor hands the base kSetup (cursor names, texts,
 * messages and the SetWorkouts functions), keeps the base's two cursors under this window's names,
 * builds the controls, registers with the exercise chooser and only then runs Form_Load. Adding a
 * line goes from the chooser through the receiver into the line dialog. Changing or deleting a
 * line starts from the grid's current row. Every answer from the line dialog ends in BindGrid,
 * which reads the lines again and recomputes the total with the weight loaded by loadWindowData.
 */
#include "templates/frmSetExercises.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

#include "app/GlobalVariables.h"
#include "exercises/ExerciseHandOver.h"
#include "exercises/frmFindExercise.h"
#include "platform/AppError.h"
#include "platform/DrawnPicture.h"
#include "platform/Numbers.h"
#include "platform/RecordCursor.h"
#include "platform/Twips.h"
#include "platform/Values.h"
#include "templates/SetWorkoutStore.h"
#include "templates/frmAddUptDelSE.h"

namespace {
const QString kForm = QStringLiteral("frmSetExercises");
const QString kDeleteQuestion = QStringLiteral("Are you sure you want delete this exercise? ");

// A null or invalid value shows as a blank cell instead of a number.
QString caloriesText(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QString() : Numbers::format(v.toDouble(), QStringLiteral("####.00"));
}

// In the order of SetEditor::Setup.
const SetEditor::Setup kSetup{
    {"rsSetExP", "rsSetExC", "rsSetExP_MoveComplete", "GetExCode"},
    {QStringLiteral("ExName"), QStringLiteral("Enter workout name..."), QStringLiteral("Set workouts: "),
     QStringLiteral("SetExercises")},
    {QStringLiteral("Do you want to save chages to this workout?,2"),
     QStringLiteral("Must provide a name for the workout!,1"), kDeleteQuestion},
    {&SetWorkouts::loadWorkouts, &SetWorkouts::insertWorkout, &SetWorkouts::saveWorkout, &SetWorkouts::deleteWorkout,
     &SetWorkouts::CreateTempTable, &SetWorkouts::DropTempTable, &SetWorkouts::DeleteFromTempTable,
     &SetWorkouts::PrepareTempTable, &SetWorkouts::gridColumns}};
}  // namespace

frmSetExercises::frmSetExercises(QWidget* parent) : SetEditor(kForm, kSetup, parent)
{
    // These are the cursors the base created, held under the names this window uses; both pairs
    // point at the same objects.
    rsSetExP = m_records;
    rsSetExC = m_lineRows;
    buildControls();
    // The exercise chooser hands an exercise picked for a workout to the line dialog.
    ExerciseHandOver::registerReceiver(QStringLiteral("AddSetEx"), this, [this](qint32 code, const QString& name) {
        // A line picked in the chooser is new, so its entry code is 0 and its duration is left
        // empty for the dialog to fill.
        showLineDialog({EntryMode::Add, ExerciseLine{0, code, name, {}}});
    });
    Form_Load();
}

void frmSetExercises::buildControls()
{
    setFixedSize(8600 / kTwipsPerPixel, 7000 / kTwipsPerPixel);
    buildNameRow();
    buildGrid(1260);
    // Minutes pass through toSingle before formatting, so a stored double shows at single
    // precision, the same way openLineDialog fills the dialog's box.
    m_lines->setFormatter(2, [](const QVariant& v) { return Numbers::singleText(Numbers::toSingle(v.toDouble())); });
    m_lines->setFormatter(3, caloriesText);
    buildLineButtons(4020);
    auto* label2 = new QLabel(QStringLiteral("Calories:"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(twips(5400, 4200, 1000, 300));
    lblTotal = new QLabel(QStringLiteral("0.00"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setGeometry(twips(6500, 4200, 1600, 300));
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    buildCommands(QStringLiteral("Set exercise record: "), 4860, 5550,
                  QStringLiteral("Copy this workout to the exercise journal."));
    // The drawn ground, two strips, and panels behind the grid, the line buttons and the total.
    (new DrawnPicture(this, QStringLiteral("Picture1"), rect()))->fill(QColor(240, 244, 250), QColor(212, 222, 236));
    // Two identical gradient strips, 7875 by 120 twips each, one at top 5300 and one at top 150.
    for (auto [name, top] : {std::pair{"Image1", 5300}, std::pair{"Image2", 150}})
        (new DrawnPicture(this, QString::fromLatin1(name), twips(360, top, 7875, 120)))
            ->fill(QColor(70, 120, 170), QColor(170, 200, 225), DrawnPicture::Direction::Across);
    const QColor panel(224, 232, 244), edge(140, 160, 190);
    (new DrawnPicture(this, QStringLiteral("Shape1"), twips(5310, 4110, 2880, 480), DrawnPicture::Shape::RoundedBox))
        ->fill(panel)
        ->outline(edge);
    DrawnPicture::around(dgrItems, QStringLiteral("Shape2"), 3)->fill(panel)->outline(edge);
    (new DrawnPicture(this, QStringLiteral("Shape3"), twips(330, 3960, 2955, 825), DrawnPicture::Shape::RoundedBox))
        ->fill(panel)
        ->outline(edge);
}

// BindGrid and ShowTotalCalories both pass this weight to SetWorkouts, so each line's calories and
// the total come from the same figure.
void frmSetExercises::loadWindowData() { CurrentWeight = SetWorkouts::editorWeightKg(); }

// ------------------------------------------------------------------------------------------------
// The buffer and the grid

void frmSetExercises::BindGrid()
{
    // The code is read once, before the trap, and is the one whose lines are shown.
    const qint32 code = currentCode();
    trap("BindGrid", [&](ErrorScope& s) {
        // The steps split the work into reading the rows (10), loading the cursor and grid (20)
        // and setting the enabled state and total (30).
        s.step(10);
        const QList<QVariantList> rows = SetWorkouts::gridRows(code, CurrentWeight);
        s.step(20);
        // The cursor and the view get the same column list, and FormatGrid runs after it, so the
        // hidden columns and widths apply to the columns just set.
        rsSetExC->setRows(SetWorkouts::gridColumns(), rows);
        m_lines->setColumns(SetWorkouts::gridColumns());
        FormatGrid();
        SetButtons();
        s.step(30);
        // With no lines the grid is disabled and the total reads "0".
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
    // Minutes and calories keep their widths; the description takes the room left inside the grid
    // (less than its designed 5,000 twips, which with the others would run past the grid's edge and
    // cut the calories).
    dgrItems->setColumnWidth(2, 1500 / kTwipsPerPixel);
    dgrItems->setColumnWidth(3, 1500 / kTwipsPerPixel);
    dgrItems->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}

void frmSetExercises::cmdAddEntry_Click()
{
    addLine("cmdAddEntry_Click", [] { frmFindExercise::Find(QStringLiteral("AddSetEx")); });
}

void frmSetExercises::cmdDeleteEntry_Click()
{
    SetRecordOnGrid();
    // When the cursor is on no row the name is empty, but the question is still asked.
    const QString name = rsSetExC->onRow() ? rsSetExC->value(QStringLiteral("Name")).toString() : QString();
    // Declining returns before the base's delete runs.
    if (!showMessage(kDeleteQuestion + name + QStringLiteral(",2"))) return;
    SetEditor::cmdDeleteEntry_Click();
}

void frmSetExercises::openLineDialog(EntryMode mode)
{
    ExerciseLine line;
    // trap returns whether the read succeeded. With no current row, the thrown AppError makes it
    // false and no dialog opens.
    const bool read = trap("GetOtherData", [&] {
        if (!rsSetExC->onRow())
            throw AppError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
        line = {Values::int32(rsSetExC->value(QStringLiteral("EntryCode"))),
                Values::int32(rsSetExC->value(QStringLiteral("ExCode"))),
                rsSetExC->value(QStringLiteral("Name")).toString(),
                Numbers::singleText(Values::single(rsSetExC->value(QStringLiteral("Duration"))))};
    });
    if (read) showLineDialog({mode, line});
}

void frmSetExercises::showLineDialog(const EntryRequest<ExerciseLine>& request)
{
    // When the line dialog answers for the set TheSetCode, BindGrid reads the lines and the total
    // again.
    takeEntryAnswer(this, frmAddUptDelSE::Open(request, TheSetCode), [this] { BindGrid(); });
}
