#include "exercises/frmExerciseGroup.h"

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
#include "exercises/ExerciseStore.h"
#include "foods/frmDeleteGroup.h"
#include "platform/AppError.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/Numbers.h"
#include "platform/PictureSlot.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"
#include "platform/Values.h"

namespace {
const QString kForm = QStringLiteral("frmExerciseGroup");
const QString kCode = QStringLiteral("Exercise_GrpCd");
const QString kDescription = QStringLiteral("Description");
const QString kPicture = QStringLiteral("Ex_Picture");
const QString kCancelAdding = QStringLiteral("Cancel");
}  // namespace

frmExerciseGroup::frmExerciseGroup(QWidget* parent) : RecordEditor(kForm, parent)
{
    rsExGroups = new RecordCursor(this);
    rsExGroups->setObjectName(QStringLiteral("rsExGroups"));
    buildControls();
    setModeCaptions(kCancelAdding, ExitCaption);
    setLeaveQuestion(QStringLiteral("Would you like to change your changes ?,2"));
    attachCursor(rsExGroups, Adodc1);
    setCancelButton(cmdCancel);
    setRecordControls({cmdNew, cmdDelete, Adodc1});
    connect(txtDescription, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!ignoreInput && rsExGroups->onRow())
            trap("txtDescription_Change", [&] { rsExGroups->setValue(kDescription, text); });
    });
    connect(pictureSlot, &PictureSlot::removed, this, &frmExerciseGroup::lblDelPicture_Click);
    connect(pictureSlot, &PictureSlot::infoRequested, this, &frmExerciseGroup::imgPicInfo_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmExerciseGroup::cmdNew_Click);
    connect(cmdUpt, &QPushButton::clicked, this, &frmExerciseGroup::cmdUpt_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmExerciseGroup::cmdCancel_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmExerciseGroup::cmdDelete_Click);

    Form_Load();
}

void frmExerciseGroup::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    QPalette background = Picture1->palette();
    background.setColor(QPalette::Window, QColor(206, 220, 232));
    Picture1->setPalette(background);
    outer->addWidget(Picture1);

    auto* layout = new QGridLayout(Picture1);
    layout->setContentsMargins(10, 10, 10, 10);

    auto* frame = new QGroupBox(QStringLiteral("Exercsie Groups"), Picture1);
    frame->setObjectName(QStringLiteral("frePortions"));
    auto* frameLayout = new QVBoxLayout(frame);
    dgrExGroups = new QTableView(frame);
    dgrExGroups->setObjectName(QStringLiteral("dgrExGroups"));
    m_model = new RecordTableModel(rsExGroups, this);
    rsExGroups->setRows({kCode, kDescription, kPicture}, {});
    m_model->setColumns({kDescription});
    dgrExGroups->setModel(m_model);
    dgrExGroups->horizontalHeader()->setStretchLastSection(true);
    dgrExGroups->verticalHeader()->setDefaultSectionSize(20);
    dgrExGroups->verticalHeader()->hide();
    dgrExGroups->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgrExGroups->setMinimumSize(4000 / 15 + 40, 260);
    dgrExGroups->viewport()->setMouseTracking(true);
    dgrExGroups->viewport()->installEventFilter(this);
    followCursor(dgrExGroups, rsExGroups);
    frameLayout->addWidget(dgrExGroups);
    layout->addWidget(frame, 0, 0, 3, 1);

    auto* description = new QLabel(QStringLiteral("Exercise Group Description"), Picture1);
    description->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(description, 0, 1, 1, 2);
    txtDescription = new ValidatedField(QStringLiteral("txtDescription"), Picture1);
    txtDescription->setMinimumWidth(260);
    txtDescription->setMouseTracking(true);
    txtDescription->installEventFilter(this);
    txtDescription->setCheck([this](const QString& text) { return txtDescription_Validate(text); });
    txtDescription->setMessageShower([](const QString& message) { frmMessage::Show(message); });
    connect(txtDescription, &ValidatedField::leftField, this,
            [this] { LastControl = QStringLiteral("txtDescription"); });
    description->setBuddy(txtDescription);
    layout->addWidget(txtDescription, 1, 1, 1, 2);

    PictureSlot::Names names;
    names.box = QStringLiteral("pctExGroups");
    names.noPicture = QStringLiteral("imgNoExPic");
    names.deleteMark = QStringLiteral("lblDelPicture");
    names.loadButton = QStringLiteral("cmdLoadPicture");
    names.info = QStringLiteral("imgPicInfo");
    pictureSlot = new PictureSlot(Picture1, names, kForm);
    pctExGroups = pictureSlot->pictureBox;
    auto* slotRow = new QHBoxLayout;
    slotRow->addWidget(pictureSlot->pictureBox, 0, Qt::AlignTop);
    auto* slotSide = new QVBoxLayout;
    slotSide->addWidget(pictureSlot->deleteMark);
    slotSide->addWidget(pictureSlot->noPicture);
    slotSide->addWidget(pictureSlot->loadButton);
    slotSide->addWidget(pictureSlot->info);
    slotSide->addStretch(1);
    slotRow->addLayout(slotSide);
    slotRow->addStretch(1);
    layout->addLayout(slotRow, 2, 1, 1, 2, Qt::AlignTop);

    Adodc1 = new NavigatorBar(QStringLiteral("Adodc1"), Picture1);
    Adodc1->setCaptionPrefix(QStringLiteral("Exercise Group Record: "));
    Adodc1->setMinimumHeight(26);
    layout->addWidget(Adodc1, 3, 0, 1, 3);

    auto* buttons = new QHBoxLayout;
    auto makeButton = [this, buttons](const QString& name, const QString& caption) {
        auto* button = new QPushButton(caption, Picture1);
        button->setObjectName(name);
        button->setAutoDefault(false);
        buttons->addWidget(button);
        return button;
    };
    cmdNew = makeButton(QStringLiteral("cmdNew"), QStringLiteral("&New"));
    cmdUpt = makeButton(QStringLiteral("cmdUpt"), QStringLiteral("&Save"));
    cmdDelete = makeButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdCancel = makeButton(QStringLiteral("cmdCancel"), ExitCaption);
    // Cancelling a new group must work before it has a description: the button takes no focus, so
    // leaving the description for it checks nothing.
    cmdCancel->setFocusPolicy(Qt::NoFocus);
    layout->addLayout(buttons, 4, 0, 1, 3);
    Picture1->installEventFilter(this);
}

bool frmExerciseGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1 && event->type() == QEvent::MouseButtonPress) Picture1_Click();
    if (watched == txtDescription && event->type() == QEvent::MouseMove)
        txtDescription->setToolTip(txtDescription->text());  // txtDescription_MouseMove
    if (dgrExGroups && watched == dgrExGroups->viewport() && event->type() == QEvent::MouseMove) {
        // dgrExGroups_MouseMove
        if (rsExGroups->count() == 0) {
            dgrExGroups->setToolTip(QString());
        } else {
            const QModelIndex index = dgrExGroups->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (index.isValid()) dgrExGroups->setToolTip(m_model->data(index, Qt::DisplayRole).toString());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmExerciseGroup::Form_Load()
{
    trap("Form_Load", [&](ErrorScope& scope) {
        scope.step(10);
        setWindowTitle(QStringLiteral("Exercise groups: ") + G().gDietName);
        scope.step(20);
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

void frmExerciseGroup::GetMaxSeq()
{
    trap("GetMaxSeq", [&] { MaxSeq = QString::number(ExerciseStore::highestGroupCode()); });
}

void frmExerciseGroup::BindGrid()
{
    trap("BindGrid", [&] {
        ExerciseStore::loadGroupRows(*rsExGroups);
        BindControls();
    });
}

void frmExerciseGroup::BindControls()
{
    QScopedValueRollback<bool> guard(ignoreInput, true);
    const bool onRow = rsExGroups->onRow();
    txtDescription->setText(onRow ? rsExGroups->value(kDescription).toString() : QString());
}

void frmExerciseGroup::FormatGrid() { dgrExGroups->setColumnWidth(0, 4000 / 15); }

void frmExerciseGroup::rsExGroups_MoveComplete()
{
    trap("rsExGroups_MoveComplete", [&] {
        BindControls();
        // Showing a row forgets a picture chosen on another one.
        if (rsExGroups->count() > 0 && rsExGroups->onRow() && !rsExGroups->isAdding())
            pictureSlot->showStored(rsExGroups->value(kPicture));
        else
            pictureSlot->showStored(QVariant());
    });
}

bool frmExerciseGroup::Changed() const
{
    if (rsExGroups->isEditing() &&
        txtDescription->text() != rsExGroups->valueAt(rsExGroups->index(), kDescription).toString())
        return true;
    return pictureSlot->PictureChanged;
}

bool frmExerciseGroup::Adodc1_WillMove()
{
    if (Saving || !rsExGroups->onRow()) return true;
    ErrorScope scope(QStringLiteral("Adodc1_WillMove"), kForm);
    try {
        scope.step(10);
        if (rsExGroups->isAdding()) {
            // A new group that is left is stored without a question, as the Save button would.
            if (!saveChecked()) return false;
            RecordsExist();
            return true;
        }
        scope.step(20);
        return leaveRecord();
    } catch (const std::exception& e) {
        scope.report(e);
        return false;
    }
}

void frmExerciseGroup::discardChanges()
{
    RecordEditor::discardChanges();
    pictureSlot->forgetChoice();
}

bool frmExerciseGroup::storeCurrentGroup()
{
    if (!rsExGroups->onRow()) return true;
    if (!pictureSlot->PicturePath.isEmpty()) {
        ErrorScope scope(QStringLiteral("SaveBitmap"), kForm);
        try {
            scope.step(10);
            rsExGroups->setValue(kPicture, PictureSlot::readFile(pictureSlot->PicturePath));
        } catch (const std::exception& e) {
            // The group is still stored, without the new picture.
            scope.report(e);
        }
        pictureSlot->PicturePath.clear();
    }
    if (!rsExGroups->isEditing()) return true;
    try {
        const QString description = txtDescription->text();
        if (rsExGroups->value(kDescription).toString() != description) rsExGroups->setValue(kDescription, description);
        const bool isNew = rsExGroups->isAdding();
        const QVariant picture =
            rsExGroups->changedColumns().contains(kPicture) || isNew ? rsExGroups->value(kPicture) : QVariant();
        ExerciseStore::saveGroup(
            isNew, Values::int32(rsExGroups->value(kCode)), description,
            picture.isValid() && picture.isNull() ? QVariant(QMetaType::fromType<QByteArray>()) : picture);
        rsExGroups->commitEdit();
        return true;
    } catch (const std::exception& e) {
        const auto* error = dynamic_cast<const AppError*>(&e);
        Modal::messageBox(error ? error->description() : QString::fromUtf8(e.what()));
    }
    return false;
}

void frmExerciseGroup::cmdNew_Click()
{
    trap("cmdNew_Click", [&](ErrorScope& scope) {
        scope.step(10);
        const qint32 code = Numbers::toInt32(double(Values::int32(MaxSeq)) + 1);
        if (!rsExGroups->addNew()) return;
        scope.step(20);
        // A code given up by Cancel is not offered again while the window stays open.
        MaxSeq = QString::number(code);
        rsExGroups->setValue(kCode, code);
        rsExGroups->setValue(kDescription, QString());
        scope.step(30);
        NoRecords();
        scope.step(40);
        txtDescription->clear();
        txtDescription->setFocus();
        scope.step(50);
        setNewCaption();
    });
}

void frmExerciseGroup::cmdUpt_Click()
{
    if (!focusedFieldAccepts()) return;
    Saving = true;
    if (storeCurrentGroup()) {
        trap("cmdUpt_Click", [&] {
            rsExGroups->moveRelative(0);
            RecordsExist();
        });
    }
    Saving = false;
}

void frmExerciseGroup::cmdCancel_Click()
{
    if (!isNewMode()) {
        close();
        return;
    }
    trap("cmdCancel_Click", [&] {
        rsExGroups->cancelEdit();
        pictureSlot->forgetChoice();
        BindGrid();
        FormatGrid();
        if (rsExGroups->count() > 0)
            RecordsExist();
        else
            NoRecords();
    });
}

void frmExerciseGroup::cmdDelete_Click()
{
    trap("cmdDelete_Click", [&](ErrorScope& scope) {
        if (!rsExGroups->onRow() || rsExGroups->isAdding()) return;
        scope.step(10);
        const QVariant code = rsExGroups->value(kCode);
        if (ExerciseStore::isShippedGroup(code)) {
            frmMessage::Show(QStringLiteral("Original exercise groups cannot be deleted !!,1"));
            RecordsExist();
            return;
        }
        scope.step(20);
        TheExGroup = QString::number(Values::int32(code));
        frmDeleteGroup::Show(QStringLiteral("ExGroups"), TheExGroup);
        scope.step(30);
        // Whatever was chosen there, the groups are read again.
        pictureSlot->forgetChoice();
        BindGrid();
        BindControls();
        FormatGrid();
    });
}

QString frmExerciseGroup::txtDescription_Validate(const QString& text) const
{
    return text.isEmpty() ? QStringLiteral("Must enter an exercise group!,1") : QString();
}

void frmExerciseGroup::Picture1_Click()
{
    if (LastControl == QLatin1String("txtDescription")) txtDescription->recheck();
}

void frmExerciseGroup::lblDelPicture_Click()
{
    if (rsExGroups->onRow()) rsExGroups->setValue(kPicture, QVariant(QMetaType::fromType<QByteArray>()));
}

void frmExerciseGroup::imgPicInfo_Click()
{
    frmMessage::Show(
        QStringLiteral("Before inserting the picture, we recommend you resize it to 135 x 90 pixels "
                       "(Width x height) using graphics software.,1"));
}
