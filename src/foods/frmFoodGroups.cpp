#include "foods/frmFoodGroups.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "foods/FoodGroupStore.h"
#include "foods/frmDeleteGroup.h"
#include "platform/AppError.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/Numbers.h"
#include "platform/PictureSlot.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"

namespace {
const QString kForm = QStringLiteral("frmFoodGroups");
const QString kCode = QStringLiteral("FdGrp_Cd");
const QString kDescription = QStringLiteral("Description");
const QString kPicture = QStringLiteral("Fd_picture");
}  // namespace

frmFoodGroups::frmFoodGroups(QWidget* parent) : RecordEditor(kForm, parent)
{
    rsFoodGroups = new RecordCursor(this);
    rsFoodGroups->setObjectName(QStringLiteral("rsFoodGroups"));
    buildControls();
    attachCursor(rsFoodGroups, Adodc1);
    setCancelButton(cmdCancel);
    setRecordControls({cmdNew, cmdDelete, Adodc1});
    connect(txtDescription, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (rsFoodGroups->onRow()) rsFoodGroups->setValue(kDescription, text);
    });
    connect(pictureSlot, &PictureSlot::removed, this, &frmFoodGroups::lblDelPicture_Removed);
    connect(pictureSlot, &PictureSlot::infoRequested, this, &frmFoodGroups::imgPicInfo_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmFoodGroups::cmdNew_Click);
    connect(cmdUpt, &QPushButton::clicked, this, &frmFoodGroups::cmdUpt_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFoodGroups::cmdCancel_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmFoodGroups::cmdDelete_Click);

    Form_Load();
}

void frmFoodGroups::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    QPalette background = Picture1->palette();
    background.setColor(QPalette::Window, QColor(214, 226, 214));
    Picture1->setPalette(background);
    outer->addWidget(Picture1);

    auto* layout = new QGridLayout(Picture1);
    layout->setContentsMargins(10, 10, 10, 10);

    auto* frame = new QGroupBox(QStringLiteral("Food Groups"), Picture1);
    frame->setObjectName(QStringLiteral("freFoodGroups"));
    auto* frameLayout = new QVBoxLayout(frame);
    dgrFoodGroups = new QTableView(frame);
    dgrFoodGroups->setObjectName(QStringLiteral("dgrFoodGroups"));
    m_model = new RecordTableModel(rsFoodGroups, this);
    rsFoodGroups->setRows({kCode, kDescription, kPicture}, {});
    m_model->setColumns({kDescription});
    dgrFoodGroups->setModel(m_model);
    dgrFoodGroups->horizontalHeader()->setStretchLastSection(true);
    dgrFoodGroups->verticalHeader()->setDefaultSectionSize(20);
    dgrFoodGroups->verticalHeader()->hide();
    dgrFoodGroups->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgrFoodGroups->setMinimumSize(4000 / 15 + 40, 260);
    dgrFoodGroups->viewport()->setMouseTracking(true);
    dgrFoodGroups->viewport()->installEventFilter(this);
    followCursor(dgrFoodGroups, rsFoodGroups);
    frameLayout->addWidget(dgrFoodGroups);
    layout->addWidget(frame, 0, 0, 3, 1);

    auto* description = new QLabel(QStringLiteral("Food Group Description"), Picture1);
    layout->addWidget(description, 0, 1, 1, 2);
    txtDescription = new ValidatedField(QStringLiteral("txtDescription"), Picture1);
    txtDescription->setMinimumWidth(260);
    txtDescription->setMouseTracking(true);
    txtDescription->installEventFilter(this);
    txtDescription->setCheck([this](const QString& text) { return txtDescription_Validate(text); });
    txtDescription->setMessageShower([](const QString& message) { frmMessage::Show(message); });
    layout->addWidget(txtDescription, 1, 1, 1, 2);

    PictureSlot::Names names;
    names.box = QStringLiteral("pctFoodGroups");
    names.noPicture = QStringLiteral("imgNoFdPic");
    names.deleteMark = QStringLiteral("lblDelPicture");
    names.loadButton = QStringLiteral("cmdLoadPicture");
    names.info = QStringLiteral("imgPicInfo");
    pictureSlot = new PictureSlot(Picture1, names, kForm);
    pctFoodGroups = pictureSlot->pictureBox;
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
    Adodc1->setCaptionPrefix(QStringLiteral("Food Group Record: "));
    Adodc1->setMinimumHeight(26);
    layout->addWidget(Adodc1, 3, 0, 1, 3);

    auto* buttons = new QHBoxLayout;
    auto makeButton = [this, buttons](const QString& name, const QString& caption) {
        auto* button = new QPushButton(caption, Picture1);
        button->setObjectName(name);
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

bool frmFoodGroups::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1 && event->type() == QEvent::MouseButtonPress) Picture1_Click();
    if (watched == txtDescription) {
        if (event->type() == QEvent::FocusOut)
            LastControl = QStringLiteral("txtDescription");
        else if (event->type() == QEvent::MouseMove)
            txtDescription->setToolTip(txtDescription->text());
    }
    if (dgrFoodGroups && watched == dgrFoodGroups->viewport() && event->type() == QEvent::MouseMove) {
        if (rsFoodGroups->count() == 0) {
            dgrFoodGroups->setToolTip(QString());
        } else {
            const QModelIndex index = dgrFoodGroups->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (index.isValid()) dgrFoodGroups->setToolTip(m_model->data(index, Qt::DisplayRole).toString());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmFoodGroups::Form_Load()
{
    ErrorScope scope(QStringLiteral("Form_Load"), kForm);
    try {
        scope.step(10);
        setWindowTitle(QStringLiteral("Food groups: ") + G().gDietName);
        scope.step(20);
        GetMaxSeq();
        scope.step(30);
        RecordsExist();
        scope.step(40);
        BindGrid();
        scope.step(50);
        BindControls();
        FormatGrid();
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void frmFoodGroups::GetMaxSeq()
{
    ErrorScope scope(QStringLiteral("GetMaxSeq"), kForm);
    try {
        scope.step(10);
        MaxSeq = QString::number(FoodGroupStore::highestCode());
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void frmFoodGroups::BindGrid()
{
    ErrorScope scope(QStringLiteral("BindGrid"), kForm);
    try {
        scope.step(10);
        FoodGroupStore::loadGroups(*rsFoodGroups);
        scope.step(20);
        BindControls();
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void frmFoodGroups::BindControls()
{
    const bool onRow = rsFoodGroups->onRow();
    txtDescription->setText(onRow ? rsFoodGroups->value(kDescription).toString() : QString());
}

void frmFoodGroups::FormatGrid() { dgrFoodGroups->setColumnWidth(0, 4000 / 15); }

void frmFoodGroups::rsFoodGroups_MoveComplete()
{
    ErrorScope scope(QStringLiteral("rsFoodGroups_MoveComplete"), kForm);
    try {
        scope.step(10);
        BindControls();
        if (rsFoodGroups->count() > 0 && rsFoodGroups->onRow() && !rsFoodGroups->isAdding())
            pictureSlot->showStored(rsFoodGroups->value(kPicture));
        else
            pictureSlot->showStored(QVariant());
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

bool frmFoodGroups::CheckChanges() const
{
    if (rsFoodGroups->isEditing() &&
        txtDescription->text() != rsFoodGroups->valueAt(rsFoodGroups->index(), kDescription).toString())
        return true;
    return pictureSlot->PictureChanged;
}

bool frmFoodGroups::Adodc1_WillMove()
{
    if (Saving || !rsFoodGroups->onRow()) return true;
    ErrorScope scope(QStringLiteral("Adodc1_WillMove"), kForm);
    try {
        scope.step(10);
        if (rsFoodGroups->isAdding()) {
            // A new group that is left is stored, as the Save button would.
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

void frmFoodGroups::discardChanges()
{
    RecordEditor::discardChanges();
    pictureSlot->forgetChoice();
}

bool frmFoodGroups::storeCurrentGroup()
{
    if (!rsFoodGroups->onRow()) return true;
    if (!pictureSlot->PicturePath.isEmpty()) {
        ErrorScope scope(QStringLiteral("SaveBitmap"), kForm);
        try {
            scope.step(10);
            rsFoodGroups->setValue(kPicture, PictureSlot::readFile(pictureSlot->PicturePath));
        } catch (const std::exception& e) {
            // The group is still stored, without the new picture.
            scope.report(e);
        }
        pictureSlot->PicturePath.clear();
    }
    if (!rsFoodGroups->isEditing()) return true;
    try {
        const QString description = txtDescription->text();
        if (rsFoodGroups->value(kDescription).toString() != description)
            rsFoodGroups->setValue(kDescription, description);
        const bool isNew = rsFoodGroups->isAdding();
        const QVariant picture =
            rsFoodGroups->changedColumns().contains(kPicture) || isNew ? rsFoodGroups->value(kPicture) : QVariant();
        FoodGroupStore::saveGroup(
            isNew, rsFoodGroups->value(kCode).toString(), description,
            picture.isValid() && picture.isNull() ? QVariant(QMetaType::fromType<QByteArray>()) : picture);
        rsFoodGroups->commitEdit();
        return true;
    } catch (const std::exception& e) {
        const auto* error = dynamic_cast<const AppError*>(&e);
        Modal::messageBox(error ? error->description() : QString::fromUtf8(e.what()));
    }
    return false;
}

void frmFoodGroups::cmdNew_Click()
{
    ErrorScope scope(QStringLiteral("cmdNew_Click"), kForm);
    try {
        scope.step(10);
        const qint32 code = Numbers::toInt32(double(FoodGroupStore::codeNumber(MaxSeq)) + 100);
        if (!rsFoodGroups->addNew()) return;
        scope.step(20);
        MaxSeq = QString::number(code);
        rsFoodGroups->setValue(kCode, MaxSeq);
        rsFoodGroups->setValue(kDescription, QString());
        scope.step(30);
        NoRecords();
        scope.step(40);
        txtDescription->clear();
        txtDescription->setFocus();
        scope.step(50);
        setNewCaption();
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void frmFoodGroups::cmdUpt_Click()
{
    if (!focusedFieldAccepts()) return;
    Saving = true;
    if (storeCurrentGroup()) {
        ErrorScope scope(QStringLiteral("cmdUpt_Click"), kForm);
        try {
            scope.step(60);
            rsFoodGroups->moveRelative(0);
            scope.step(70);
            RecordsExist();
        } catch (const std::exception& e) {
            scope.report(e);
        }
    }
    Saving = false;
}

void frmFoodGroups::cmdCancel_Click()
{
    if (!isNewMode()) {
        close();
        return;
    }
    ErrorScope scope(QStringLiteral("cmdCancel_Click"), kForm);
    try {
        scope.step(10);
        rsFoodGroups->cancelEdit();
        pictureSlot->forgetChoice();
        scope.step(20);
        BindGrid();
        FormatGrid();
        scope.step(30);
        if (rsFoodGroups->count() > 0) {
            RecordsExist();
        } else {
            NoRecords();
        }
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void frmFoodGroups::cmdDelete_Click()
{
    ErrorScope scope(QStringLiteral("cmdDelete_Click"), kForm);
    try {
        if (!rsFoodGroups->onRow() || rsFoodGroups->isAdding()) return;
        scope.step(10);
        const QVariant code = rsFoodGroups->value(kCode);
        if (FoodGroupStore::isOriginalGroup(code)) {
            frmMessage::Show(QStringLiteral("Original food groups cannot be deleted !!,1"));
            RecordsExist();
            return;
        }
        scope.step(20);
        TheFoodGroup = code.toString();
        frmDeleteGroup::Show(QStringLiteral("FoodGroups"), TheFoodGroup);
        scope.step(30);
        BindGrid();
        BindControls();
        FormatGrid();
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

QString frmFoodGroups::txtDescription_Validate(const QString& text) const
{
    return text.isEmpty() ? QStringLiteral("Must enter a food group!,1") : QString();
}

void frmFoodGroups::Picture1_Click()
{
    if (LastControl == QLatin1String("txtDescription")) txtDescription->recheck();
}

void frmFoodGroups::lblDelPicture_Removed()
{
    if (rsFoodGroups->onRow()) rsFoodGroups->setValue(kPicture, QVariant(QMetaType::fromType<QByteArray>()));
}

void frmFoodGroups::imgPicInfo_Click()
{
    frmMessage::Show(
        QStringLiteral("Before inserting the picture, we recommend you resize it to 135 x 90 pixels "
                       "(width x height) using graphics software, like Windows paint.,1"));
}
