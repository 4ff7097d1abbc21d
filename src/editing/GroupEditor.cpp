/*
 * Implements a record window over a table of groups: a grid of descriptions, a description field,
 * a picture slot, a navigator bar and New, Save, Delete and Cancel buttons. Setup supplies the
 * column names, captions and store functions, so each concrete window differs only in the data it
 * passes in. Edits are written into the RecordCursor `groups`, and storeCurrentGroup later hands
 * them to Setup::saveGroup. Moving to another row goes through WillMove, which stores a new group
 * without asking and asks about a changed stored one, and then through MoveComplete, which shows
 * the row's description and picture. The flags ignoreInput and storing stop the input and move
 * handlers from acting while the window writes to itself.
 */
#include "editing/GroupEditor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "pictures/PictureSlot.h"
#include "platform/AppError.h"
#include "platform/KeyActions.h"
#include "platform/LongText.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"
#include "platform/WindowParts.h"

namespace {
// This is both the description field's name and the value LastControl takes when the field is
// left; Picture1_Click compares against it.
const QString kDescriptionBox = QStringLiteral("txtDescription");
}  // namespace

GroupEditor::GroupEditor(Setup setup, QWidget* parent) : RecordEditor(setup.form, parent), m_setup(std::move(setup))
{
    // The cursor is created before buildControls, because buildControls sets its columns and
    // builds the grid model on it.
    groups = new RecordCursor(this);
    groups->setObjectName(m_setup.cursor);
    buildControls();
    setModeCaptions(m_setup.newCaption, ExitCaption);
    if (!m_setup.leaveQuestion.isEmpty()) setLeaveQuestion(m_setup.leaveQuestion);
    attachCursor(groups, Adodc1);
    setCancelButton(cmdCancel);
    setRecordControls({cmdNew, cmdDelete, Adodc1});
    // The guard drops updates while BindControls fills the box or while the cursor has no current
    // row, so only what the person types reaches the cursor.
    connect(txtDescription, &QLineEdit::textEdited, this, [this] {
        if (!ignoreInput && groups->onRow())
            trap("txtDescription_Change", [&] { groups->setValue(m_setup.descriptionColumn, boxDescription()); });
    });
    connect(pictureSlot, &PictureSlot::removed, this, &GroupEditor::lblDelPicture_Click);
    connect(pictureSlot, &PictureSlot::infoRequested, this,
            [this] { frmMessage::Show(m_setup.pictureAdvice); });  // imgPicInfo_Click
    connect(cmdNew, &QPushButton::clicked, this, &GroupEditor::cmdNew_Click);
    connect(cmdUpt, &QPushButton::clicked, this, &GroupEditor::cmdUpt_Click);
    // Alt+S saves as the key is pressed: a key typed right after it acts on what was saved.
    KeyActions::clickAtOnce(cmdUpt);
    connect(cmdCancel, &QPushButton::clicked, this, &GroupEditor::cmdCancel_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &GroupEditor::cmdDelete_Click);
}

void GroupEditor::buildControls()
{
    Picture1 = WindowParts::addBackdrop(this, m_setup.background);

    auto* layout = new QGridLayout(Picture1);
    layout->setContentsMargins(10, 10, 10, 10);

    auto* frame = new QGroupBox(m_setup.frameCaption, Picture1);
    frame->setObjectName(m_setup.frameName);
    auto* frameLayout = new QVBoxLayout(frame);
    grid = new QTableView(frame);
    grid->setObjectName(m_setup.gridName);
    m_model = new RecordTableModel(groups, this);
    // The cursor holds code, description and picture, but the model shows only the description, so
    // model column 0 is the description.
    groups->setRows({m_setup.codeColumn, m_setup.descriptionColumn, m_setup.pictureColumn}, {});
    m_model->setColumns({m_setup.descriptionColumn});
    m_model->setFormatter(0, [](const QVariant& value) { return LongText::line(value.toString()); });
    grid->setModel(m_model);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The width is the grid column's width from FormatGrid (4000 / 15, which is 266 in integer
    // division) plus 40 spare pixels.
    grid->setMinimumSize(4000 / 15 + 40, 260);
    // Mouse tracking makes the viewport send MouseMove without a button held, which eventFilter
    // needs to set a tooltip for the row under the pointer.
    grid->viewport()->setMouseTracking(true);
    grid->viewport()->installEventFilter(this);
    followCursor(grid, groups);
    frameLayout->addWidget(grid);
    layout->addWidget(frame, 0, 0, 3, 1);

    auto* description = new QLabel(m_setup.descriptionCaption, Picture1);
    if (!m_setup.descriptionLabelName.isEmpty()) description->setObjectName(m_setup.descriptionLabelName);
    layout->addWidget(description, 0, 1, 1, 2);
    txtDescription = new ValidatedField(kDescriptionBox, Picture1);
    txtDescription->setMinimumWidth(260);
    txtDescription->setMouseTracking(true);
    txtDescription->installEventFilter(this);
    // An empty return value passes the check; any other value is the message the field shows.
    txtDescription->setCheck([this](const QString& text) {  // txtDescription_Validate
        return text.isEmpty() ? m_setup.descriptionMissing : QString();
    });
    txtDescription->setMessageShower([](const QString& message) { frmMessage::Show(message); });
    layout->addWidget(txtDescription, 1, 1, 1, 2);
    // With this option, LastControl is set only when the field is left with its check passed;
    // otherwise eventFilter sets it on every FocusOut.
    if (m_setup.recheckOnlyAfterPassedLeave)
        connect(txtDescription, &ValidatedField::leftField, this, [this] { LastControl = kDescriptionBox; });
    if (!m_setup.descriptionLabelName.isEmpty()) description->setBuddy(txtDescription);

    PictureSlot::Names names;
    names.box = m_setup.pictureBoxName;
    names.noPicture = m_setup.noPictureName;
    pictureSlot = new PictureSlot(Picture1, names, m_setup.form);
    layout->addLayout(pictureSlot->arrangedRow(), 2, 1, 1, 2, Qt::AlignTop);

    Adodc1 = NavigatorBar::inLayout(QStringLiteral("Adodc1"), Picture1);
    Adodc1->setCaptionPrefix(m_setup.navigatorPrefix);
    layout->addWidget(Adodc1, 3, 0, 1, 3);

    auto* buttons = new QHBoxLayout;
    cmdNew = WindowParts::addButton(buttons, Picture1, QStringLiteral("cmdNew"), QStringLiteral("&New"));
    cmdUpt = WindowParts::addButton(buttons, Picture1, QStringLiteral("cmdUpt"), QStringLiteral("&Save"));
    cmdDelete = WindowParts::addButton(buttons, Picture1, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdCancel = WindowParts::addButton(buttons, Picture1, QStringLiteral("cmdCancel"), ExitCaption);
    if (!m_setup.buttonsAutoDefault) {
        for (QPushButton* button : {cmdNew, cmdUpt, cmdDelete, cmdCancel}) button->setAutoDefault(false);
    }
    // Cancelling a new group must work before it has a description: a click takes no focus, so leaving
    // the description for it checks nothing; Tab still reaches it.
    cmdCancel->setFocusPolicy(Qt::TabFocus);
    layout->addLayout(buttons, 4, 0, 1, 3);
    // The backdrop's clicks are watched so that a click on empty space can re-run the
    // description's check.
    Picture1->installEventFilter(this);
}

bool GroupEditor::eventFilter(QObject* watched, QEvent* event)
{
    // The filter only watches events and never consumes them, since every event still goes to the
    // base class at the end.
    if (watched == Picture1 && event->type() == QEvent::MouseButtonPress) Picture1_Click();
    if (watched == txtDescription) {
        if (event->type() == QEvent::FocusOut && !m_setup.recheckOnlyAfterPassedLeave)
            LastControl = kDescriptionBox;
        else if (event->type() == QEvent::MouseMove)
            txtDescription->setToolTip(LongText::line(txtDescription->text()));  // txtDescription_MouseMove
    }
    if (grid && watched == grid->viewport() && event->type() == QEvent::MouseMove) {
        // With no groups, any leftover tooltip is cleared, so no description of an earlier row
        // stays on an empty grid.
        if (groups->count() == 0) {
            grid->setToolTip(QString());
        } else {
            const QModelIndex index = grid->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            // The tooltip shows the full formatted cell text, which a narrow column may cut short.
            if (index.isValid()) grid->setToolTip(m_model->data(index, Qt::DisplayRole).toString());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GroupEditor::step(ErrorScope& scope, int n) const
{
    // When numberEveryStep is false, no step is recorded, so errors in these procedures report
    // step 0.
    if (m_setup.numberEveryStep) scope.step(n);
}

void GroupEditor::Form_Load()
{
    // Form_Load records its steps every time, unlike the helper procedures that go through step().
    trap("Form_Load", [&](ErrorScope& scope) {
        scope.step(10);
        setWindowTitle(m_setup.titlePrefix + G().gDietName);
        scope.step(20);
        // The highest code is read first, so New has a starting point even when the grid turns out
        // empty.
        GetMaxSeq();
        scope.step(30);
        RecordsExist();
        scope.step(40);
        BindGrid();
        scope.step(50);
        BindControls();
        FormatGrid();
    });
}

void GroupEditor::GetMaxSeq()
{
    trap("GetMaxSeq", [&](ErrorScope& scope) {
        step(scope, 10);
        // MaxSeq changes only after highestCode returns; if it throws, MaxSeq keeps its earlier
        // value, which is empty on the first load, and cmdNew_Click reads it again.
        MaxSeq = QString::number(m_setup.highestCode());
    });
}

void GroupEditor::BindGrid()
{
    trap("BindGrid", [&](ErrorScope& scope) {
        step(scope, 10);
        // loadGroups refills the cursor from the store, and BindControls then shows the
        // description of whatever row the cursor lands on.
        m_setup.loadGroups(*groups);
        step(scope, 20);
        BindControls();
    });
}

void GroupEditor::BindControls()
{
    // The rollback puts the previous ignoreInput value back when BindControls returns, even if
    // showing the text throws.
    QScopedValueRollback<bool> guard(ignoreInput, true);
    const bool onRow = groups->onRow();
    // A description another tool wrote may be of any length: what the person does not change of it is
    // stored as it was.
    WindowParts::showStoredText(txtDescription,
                                onRow ? groups->value(m_setup.descriptionColumn).toString() : QString());
}

// This width matches the 4000 / 15 used for the grid's minimum size.
void GroupEditor::FormatGrid() { grid->setColumnWidth(0, 4000 / 15); }

void GroupEditor::groups_MoveComplete()
{
    // Errors in the move handler are trapped with NoLog.
    trapErrors(m_setup.cursor + QStringLiteral("_MoveComplete"), formName(), ErrorScope::NoLog, [&](ErrorScope& scope) {
        step(scope, 10);
        BindControls();
        // Showing a row forgets a picture chosen on another one.
        if (groups->count() > 0 && groups->onRow() && !groups->isAdding()) {
            // The rows hold the stored picture's length; a picture chosen or removed here, its bytes.
            const QVariant held = groups->value(m_setup.pictureColumn);
            // A byte-array value means a picture chosen or removed here, including the typed Null
            // that lblDelPicture_Click sets. A positive number is the stored length, so the
            // picture is read through pictureQuery. Null or 0 shows no picture.
            if (held.typeId() == QMetaType::QByteArray)
                pictureSlot->showStored(held);
            else if (!held.isNull() && held.toLongLong() > 0)
                pictureSlot->showStored(m_setup.pictureQuery(groups->value(m_setup.codeColumn)));
            else
                pictureSlot->showStored(QVariant());
        } else {
            // An empty grid, no current row, or a group still being added always shows no picture,
            // so a picture from an earlier row cannot stay on screen.
            pictureSlot->showStored(QVariant());
        }
    });
}

QString GroupEditor::boxDescription() const { return WindowParts::storedText(txtDescription); }

bool GroupEditor::Changed() const
{
    // The description is compared only while the cursor is editing; otherwise only a picture
    // chosen or removed in the slot counts as a change.
    if (groups->isEditing() &&
        boxDescription() != groups->valueAt(groups->index(), m_setup.descriptionColumn).toString())
        return true;
    return pictureSlot->changed();
}

bool GroupEditor::Adodc1_WillMove()
{
    // While Save is storing, or when there is no row to leave, moving is always allowed without
    // any check.
    if (storing || !groups->onRow()) return true;
    return trap("Adodc1_WillMove", [&](ErrorScope& scope) {
        scope.step(10);
        if (groups->isAdding()) {
            // A new group that is left is stored without a question, as the Save button would.
            if (!saveChecked()) return false;
            RecordsExist();
            return true;
        }
        scope.step(20);
        // A stored group counts as changed when its description or picture differs from it.
        setChanged(Changed());
        // leaveRecord uses the change flag set on the line above to decide whether to ask before
        // leaving.
        return leaveRecord();
    });
}

void GroupEditor::discardChanges()
{
    RecordEditor::discardChanges();
    // A picture chosen but not yet stored is dropped along with the other discarded changes.
    pictureSlot->forgetChoice();
}

bool GroupEditor::storeCurrentGroup()
{
    if (!groups->onRow()) return true;
    // A file chosen a moment ago may still be being drawn: what is stored is what then shows.
    if (!pictureSlot->settle()) return false;
    if (!pictureSlot->PicturePath.isEmpty()) {
        // The bytes that were shown, read once as the file was chosen.
        trap("SaveBitmap", [&](ErrorScope& scope) {
            scope.step(10);
            // The chosen file's bytes go into the picture column, and forgetChoice then clears the
            // choice, so it cannot be applied to another group.
            groups->setValue(m_setup.pictureColumn, pictureSlot->chosenBytes);
        });
        pictureSlot->forgetChoice();
    }
    // A row that was never put into editing has nothing left to store once the picture has been
    // handled.
    if (!groups->isEditing()) return true;
    try {
        const QString description = boxDescription();
        if (groups->value(m_setup.descriptionColumn).toString() != description)
            groups->setValue(m_setup.descriptionColumn, description);
        const bool isNew = groups->isAdding();
        // For a stored group whose picture column is unchanged, an invalid QVariant is passed,
        // which tells saveGroup to keep the stored picture.
        const QVariant picture = groups->changedColumns().contains(m_setup.pictureColumn) || isNew
                                     ? groups->value(m_setup.pictureColumn)
                                     : QVariant();
        m_setup.saveGroup(
            isNew, groups->value(m_setup.codeColumn), description,
            picture.isValid() && picture.isNull() ? QVariant(QMetaType::fromType<QByteArray>()) : picture);
        groups->commitEdit();
        return true;
    } catch (const std::exception& e) {
        Modal::tellFailure(e);
        dropNewIfRefused(e);
    }
    return false;
}

void GroupEditor::cmdNew_Click()
{
    trap("cmdNew_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // The highest code could not be read as the window opened (a table the file lacks): it is read
        // now, and what keeps it from being read is said.
        if (MaxSeq.isEmpty()) MaxSeq = QString::number(m_setup.highestCode());
        // The next code is worked out before addNew, so a failing nextCode leaves no half-made
        // row.
        const QVariant code = m_setup.nextCode(MaxSeq);
        if (!groups->addNew()) return;
        scope.step(20);
        // A code given up by Cancel is not offered again while the window stays open.
        MaxSeq = code.toString();
        groups->setValue(m_setup.codeColumn, code);
        groups->setValue(m_setup.descriptionColumn, QString());
        scope.step(30);
        NoRecords();
        scope.step(40);
        WindowParts::showStoredText(txtDescription, QString());
        txtDescription->setFocus();
        scope.step(50);
        setNewCaption();
    });
}

void GroupEditor::cmdUpt_Click()
{
    // The focused field's check runs first, so an empty description stops Save before anything is
    // written.
    if (!focusedFieldAccepts()) return;
    // While storing is true, Adodc1_WillMove lets the moveRelative(0) below pass without asking
    // about changes.
    QScopedValueRollback<bool> guard(storing, true);
    if (!storeCurrentGroup()) return;
    trap("cmdUpt_Click", [&](ErrorScope& scope) {
        step(scope, 60);
        // Moving by 0 keeps the same row once the group is stored.
        groups->moveRelative(0);
        step(scope, 70);
        RecordsExist();
    });
}

void GroupEditor::cmdCancel_Click()
{
    // Outside new mode the button acts as Exit and closes the window.
    if (!isNewMode()) {
        close();
        return;
    }
    trap("cmdCancel_Click", [&](ErrorScope& scope) {
        step(scope, 10);
        groups->cancelEdit();
        // The picture choice is dropped together with the cancelled row, so it cannot attach to
        // the row shown next.
        pictureSlot->forgetChoice();
        step(scope, 20);
        BindGrid();
        FormatGrid();
        step(scope, 30);
        if (groups->count() > 0)
            RecordsExist();
        else
            NoRecords();
    });
}

void GroupEditor::cmdDelete_Click()
{
    trap("cmdDelete_Click", [&](ErrorScope& scope) {
        // A group that is still being added has no stored row to delete, so nothing happens.
        if (!groups->onRow() || groups->isAdding()) return;
        scope.step(10);
        const QVariant code = groups->value(m_setup.codeColumn);
        // Original groups are refused with a message, and the window stays in its normal record
        // mode.
        if (m_setup.isOriginalGroup(code)) {
            frmMessage::Show(m_setup.originalGroupRefused);
            RecordsExist();
            return;
        }
        scope.step(20);
        deleteGroup(code);
        scope.step(30);
        BindGrid();
        // A group kept (the delete cancelled) stays the current one.
        if (const int kept = groups->indexOf(m_setup.codeColumn, code); kept >= 0) groups->moveTo(kept);
        BindControls();
        FormatGrid();
    });
}

void GroupEditor::Picture1_Click()
{
    // The check runs again only when the description was the last control left, so a stray click
    // elsewhere does not bring up its message.
    if (LastControl == kDescriptionBox) txtDescription->recheck();
}

void GroupEditor::lblDelPicture_Click()
{
    // A typed Null QByteArray marks a removed picture; MoveComplete and storeCurrentGroup both
    // read it that way.
    if (groups->onRow()) groups->setValue(m_setup.pictureColumn, QVariant(QMetaType::fromType<QByteArray>()));
}
