/*
 * Runs a dated journal of body measurements for the current diet. Each record holds ten
 * measurement boxes, a BMI, a body-fat figure and an optional picture, edited through a
 * RecordCursor that BodyStore fills. The constructor builds and wires the controls, and Form_Load
 * then reads the sex, unit system and height from the global settings and opens either on the
 * stored records or on a fresh record. Each user edit is written into the cursor row at once; Save
 * checks every box, settles the picture, recomputes BMI and body fat, writes through
 * BodyStore::save and then copies the written values back into the cursor. The shared flags
 * ignoreInput and storing keep text set by the code, and the save itself, from counting as input
 * or raising the leave question.
 */
#include "body/frmBodyMeasurements.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/GlobalVariables.h"
#include "app/PublicRoutines.h"
#include "app/frmMessage.h"
#include "body/BodyFormulas.h"
#include "body/BodyResults.h"
#include "body/frmBMIBFPResult.h"
#include "body/frmQuestionMeasurement.h"
#include "pictures/PictureSlot.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/KeyActions.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/Numbers.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"
#include "platform/WindowParts.h"
#include "platform/WindowRegistry.h"

namespace {
// The window's name, passed to DatedEditor, to the picture slot and to trapErrors as the scope
// that errors are logged under.
const QString kForm = QStringLiteral("frmBodyMeasurements");
const QString kTag = QStringLiteral("BodyJournal");
const QString kDate = QStringLiteral("TheDate");
const QString kBMI = QStringLiteral("BMI");
const QString kBodyFat = QStringLiteral("BodyFat");
const QString kHasPicture = QStringLiteral("HasPicture");
const QString kDateTaken = QStringLiteral("An entry for this date already exists! Please set another date above.,1");

// Gives null or invalid values empty text. A value that converts to a number is formatted by
// BodyFormulas::numberText, so boxes filled by BindControls and the comparisons in Changed use the
// same form. Anything else comes back as its raw string, for example text that boxEdited stored
// because it did not parse.
QString shownValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return QString();
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? BodyFormulas::numberText(number) : value.toString();
}

// A box's number; the checks keep anything else out of the boxes, so other text is an error here.
double boxNumber(const QLineEdit* box)
{
    // Throwing instead of falling back to 0 keeps a bad box from turning silently into a stored
    // zero or a zero in a formula.
    const auto value = Numbers::parse(box->text());
    if (!value) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
    return *value;
}
}  // namespace

// The cursor has to exist before buildControls runs, and every pointer handed to attachCursor,
// setCancelButton and setFirstBox is created inside buildControls, so this order cannot change.
frmBodyMeasurements::frmBodyMeasurements(QWidget* parent) : DatedEditor(kForm, kTag, parent, ErrorScope::Log)
{
    rsMeasurements = new RecordCursor(this);
    rsMeasurements->setObjectName(QStringLiteral("rsMeasurements"));
    buildControls();
    attachCursor(rsMeasurements, Adodc1);
    setCancelButton(cmdCancel);
    setFirstBox(txtWeight);
    setLeaveQuestion(QStringLiteral("Would you like to change your changes ?,2"));
    // Browsing and record controls are the same four widgets; in edit mode only Save is managed.
    const QList<QWidget*> browsing = {cmdNew, cmdDelete, cmdFind, Adodc1};
    setBrowseControls(browsing);
    setRecordControls(browsing);
    setEditControls({cmdUpt});

    // The index is captured by value, so each box's handler and each "?" button knows its own
    // position in the column order. textEdited fires only on user typing, not on setText.
    for (int i = 0; i < 10; ++i) {
        connect(measurementBoxes[size_t(i)], &QLineEdit::textEdited, this,
                [this, i](const QString& text) { boxEdited(i, text); });
        connect(helpLabels[size_t(i)], &QToolButton::clicked, this, [this, i] { measurementHelp_Click(i); });
    }
    connect(lblBMIHelp, &QToolButton::clicked, this, &frmBodyMeasurements::lblBMIHelp_Click);
    connect(lblBodyFatHelp, &QToolButton::clicked, this, &frmBodyMeasurements::lblBodyFatHelp_Click);
    // The slot's own chooser offers every format; the journal offers its list of types and reads the
    // file itself, so that an unreadable file is reported.
    disconnect(pictureSlot->loadButton, nullptr, pictureSlot, nullptr);
    connect(pictureSlot->loadButton, &QPushButton::clicked, this, &frmBodyMeasurements::cmdLoadPicture_Click);
    connect(pictureSlot, &PictureSlot::removed, this, &frmBodyMeasurements::lblDeletePic_Click);
    connect(pictureSlot, &PictureSlot::infoRequested, this, &frmBodyMeasurements::imgPicInfo_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmBodyMeasurements::cmdNew_Click);
    connect(cmdUpt, &QPushButton::clicked, this, &frmBodyMeasurements::cmdUpt_Click);
    // Alt+S saves as the key is pressed: a key typed right after it acts on what was saved.
    KeyActions::clickAtOnce(cmdUpt);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBodyMeasurements::cmdCancel_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmBodyMeasurements::cmdDelete_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmBodyMeasurements::cmdFind_Click);

    // Form_Load runs last, once every control exists and is connected.
    Form_Load();
}

// Grid layout: row 0 holds the date and personal-info frames, row 1 the measurements and the
// results/picture column, row 2 the navigator, row 3 the buttons.
void frmBodyMeasurements::buildControls()
{
    Picture1 = WindowParts::addBackdrop(this, QColor(222, 230, 240));
    // Mouse presses on the backdrop reach eventFilter, which calls Picture1_Click to re-run the
    // check of the box last validated.
    Picture1->installEventFilter(this);
    auto* layout = new QGridLayout(Picture1);
    layout->setContentsMargins(10, 10, 10, 10);

    auto makeLabel = [](const QString& name, const QString& text, QWidget* parent) {
        auto* label = new QLabel(text, parent);
        if (!name.isEmpty()) label->setObjectName(name);
        return label;
    };
    auto makeHelp = [](const QString& name, QWidget* parent) {
        auto* help = new QToolButton(parent);
        help->setObjectName(name);
        help->setText(QStringLiteral("?"));
        help->setAutoRaise(true);
        help->setCursor(Qt::PointingHandCursor);
        return help;
    };

    // --- date ---
    freDate = new QGroupBox(QStringLiteral("Date"), Picture1);
    freDate->setObjectName(QStringLiteral("freDate"));
    auto* dateLayout = new QHBoxLayout(freDate);
    DTPTheDate = buildDateRow("DTPTheDate", QStringLiteral("DTPTheDate_Change"), kDateTaken);
    // Focus-in on the picker reaches eventFilter, so TheDate can note the date before the user
    // changes it.
    DTPTheDate->installEventFilter(this);
    dateLayout->addWidget(DTPTheDate);
    lblDate->setMinimumWidth(260);
    dateLayout->addWidget(lblDate, 1);
    layout->addWidget(freDate, 0, 0);

    // --- personal info ---
    freProperties = new QGroupBox(QStringLiteral("Personal Info"), Picture1);
    freProperties->setObjectName(QStringLiteral("freProperties"));
    auto* personal = new QHBoxLayout(freProperties);
    personal->addWidget(makeLabel(QString(), QStringLiteral("Gender:"), freProperties));
    lblGender = makeLabel(QStringLiteral("lblGender"), QString(), freProperties);
    personal->addWidget(lblGender);
    personal->addSpacing(12);
    personal->addWidget(makeLabel(QString(), QStringLiteral("Height:"), freProperties));
    // The height labels show 0 until SetPersonalFrame fills them. ConvertToPounds later reads them
    // back with toInt.
    lblHeightWhole = makeLabel(QStringLiteral("lblHeightWhole"), QStringLiteral("0"), freProperties);
    lblUnitHeightWhole = makeLabel(QStringLiteral("lblUnitHeightWhole"), QString(), freProperties);
    lblHeightPart = makeLabel(QStringLiteral("lblHeightPart"), QStringLiteral("0"), freProperties);
    lblUnitHeightPart = makeLabel(QStringLiteral("lblUnitHeightPart"), QString(), freProperties);
    for (QLabel* label : {lblHeightWhole, lblUnitHeightWhole, lblHeightPart, lblUnitHeightPart})
        personal->addWidget(label);
    personal->addStretch(1);
    layout->addWidget(freProperties, 0, 1);

    // --- measurements: two columns of five ---
    freMeasurements = new QGroupBox(QStringLiteral("Measurements"), Picture1);
    freMeasurements->setObjectName(QStringLiteral("freMeasurements"));
    auto* boxes = new QGridLayout(freMeasurements);
    // These names must follow the same order as BodyStore::measurementColumns, because entry i
    // names the unit label beside box i.
    const QStringList unitNames = {QStringLiteral("lblUnitWeight"),  QStringLiteral("lblUnitWaist"),
                                   QStringLiteral("lblUnitHips"),    QStringLiteral("lblUnitChest"),
                                   QStringLiteral("lblUnitThighs"),  QStringLiteral("lblUnitCalf"),
                                   QStringLiteral("lblUnitBicep"),   QStringLiteral("lblUnitForeArm"),
                                   QStringLiteral("lblUnitAbdomen"), QStringLiteral("lblUnitNeck")};
    const QList<BodyResults::Instruction>& help = BodyResults::instructions();
    // Boxes 0–4 fill the left column and boxes 5–9 the right. Example: i = 7 gives row 7 % 5 = 2
    // and col (7 / 5) * 4 = 4, so its label sits at column 4, box 5, unit 6 and "?" 7.
    // instructions() is indexed up to 9 here, so it needs ten entries in column order.
    for (int i = 0; i < 10; ++i) {
        const QString column = BodyStore::measurementColumns()[i];
        const int row = i % 5;
        const int col = (i / 5) * 4;
        boxes->addWidget(makeLabel(QString(), column, freMeasurements), row, col);
        auto* box = new ValidatedField(QStringLiteral("txt") + column, freMeasurements);
        box->setMaximumWidth(90);
        // The field's check calls checkBox with this box's index; a non-empty result is the
        // message that the message shower displays.
        box->setCheck([this, i](const QString&) { return checkBox(i); });
        box->setMessageShower([](const QString& message) { frmMessage::Show(message); });
        measurementBoxes[size_t(i)] = box;
        boxes->addWidget(box, row, col + 1);
        unitLabels[size_t(i)] = makeLabel(unitNames[i], QString(), freMeasurements);
        boxes->addWidget(unitLabels[size_t(i)], row, col + 2);
        helpLabels[size_t(i)] = makeHelp(help[i].label, freMeasurements);
        boxes->addWidget(helpLabels[size_t(i)], row, col + 3);
    }
    // The named pointers alias array entries. Weight must stay index 0 and waist index 1, because
    // boxProblem's box > 1 rule and unitLabels[0] depend on those positions.
    txtWeight = measurementBoxes[0];
    txtWaist = measurementBoxes[1];
    txtHips = measurementBoxes[2];
    txtChest = measurementBoxes[3];
    txtThighs = measurementBoxes[4];
    txtCalf = measurementBoxes[5];
    txtBiceps = measurementBoxes[6];
    txtForearms = measurementBoxes[7];
    txtAbdomen = measurementBoxes[8];
    txtNeck = measurementBoxes[9];
    layout->addWidget(freMeasurements, 1, 0);

    // --- results and picture ---
    auto* side = new QGridLayout;
    side->addWidget(makeLabel(QString(), QStringLiteral("BMI"), Picture1), 0, 0);
    txtBMI = new QLineEdit(Picture1);
    txtBMI->setObjectName(QStringLiteral("txtBMI"));
    // BMI and body fat are read-only: GetBMI and GetBFP fill them during a save.
    txtBMI->setReadOnly(true);
    txtBMI->setMaximumWidth(90);
    side->addWidget(txtBMI, 0, 1);
    lblUnitBMI = makeLabel(QStringLiteral("lblUnitBMI"), QString(), Picture1);
    side->addWidget(lblUnitBMI, 0, 2);
    lblBMIHelp = makeHelp(QStringLiteral("lblBMIHelp"), Picture1);
    side->addWidget(lblBMIHelp, 0, 3);
    side->addWidget(makeLabel(QString(), QStringLiteral("Body fat"), Picture1), 1, 0);
    txtBodyFat = new QLineEdit(Picture1);
    txtBodyFat->setObjectName(QStringLiteral("txtBodyFat"));
    txtBodyFat->setReadOnly(true);
    txtBodyFat->setMaximumWidth(90);
    side->addWidget(txtBodyFat, 1, 1);
    side->addWidget(makeLabel(QString(), QStringLiteral("%"), Picture1), 1, 2);
    lblBodyFatHelp = makeHelp(QStringLiteral("lblBodyFatHelp"), Picture1);
    side->addWidget(lblBodyFatHelp, 1, 3);

    PictureSlot::Names names;
    names.box = QStringLiteral("pctBodyPicture");
    names.noPicture = QStringLiteral("imgBody");
    names.deleteMark = QStringLiteral("lblDeletePic");
    names.loadButton = QStringLiteral("cmdLoadPicture");
    names.info = QStringLiteral("imgPicInfo");
    pictureSlot = new PictureSlot(Picture1, names, kForm);
    pctBodyPicture = pictureSlot->pictureBox;
    imgBody = pictureSlot->noPicture;
    lblDeletePic = pictureSlot->deleteMark;
    // The picture row spans all four columns of the side grid; the stretch on row 3 keeps the rows
    // above packed at the top.
    side->addLayout(pictureSlot->arrangedRow(), 2, 0, 1, 4);
    side->setRowStretch(3, 1);
    layout->addLayout(side, 1, 1);

    Adodc1 = NavigatorBar::inLayout(QStringLiteral("Adodc1"), Picture1);
    Adodc1->setCaptionPrefix(QStringLiteral("Measurements Record: "));
    layout->addWidget(Adodc1, 2, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    auto makeButton = [this, buttons](const QString& name, const QString& caption) {
        return WindowParts::addButton(buttons, Picture1, name, caption);
    };
    cmdNew = makeButton(QStringLiteral("cmdNew"), QStringLiteral("&New"));
    // The ampersand gives Save its Alt+S key, the key that clickAtOnce in the constructor acts on.
    cmdUpt = makeButton(QStringLiteral("cmdUpt"), QStringLiteral("&Save"));
    cmdDelete = makeButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdFind = makeButton(QStringLiteral("cmdFind"), QStringLiteral("&Find "));
    cmdFind->setToolTip(QStringLiteral("press here to go to an existing Date"));
    cmdCancel = makeButton(QStringLiteral("cmdCancel"), ExitCaption);
    layout->addLayout(buttons, 3, 0, 1, 2);
}

// Both observed events still go on to DatedEditor::eventFilter, so the base class's handling is
// never swallowed.
bool frmBodyMeasurements::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1 && event->type() == QEvent::MouseButtonPress) Picture1_Click();
    if (watched == DTPTheDate && event->type() == QEvent::FocusIn) DTPTheDate_GotFocus();
    return DatedEditor::eventFilter(watched, event);
}

// ------------------------------------------------------------------------------------------------
// Loading and the record's life

void frmBodyMeasurements::Form_Load()
{
    trap("Form_Load", [&](ErrorScope& s) {
        s.step(10);
        // The diet code is copied once here; every load, save, delete and picture call in this
        // window uses this copy.
        LbsPerKgm = kLbPerKgSingle;
        m_dietCode = G().gDietCode;
        s.step(20);
        setWindowTitle(QStringLiteral("Body measurements journal: ") + G().gDietName);
        s.step(30);
        // SetPersonalFrame has to run first because it sets m_metric and m_male, which
        // SetMeasurementFrame and the checks read.
        SetPersonalFrame();
        SetMeasurementFrame();
        s.step(40);
        InitializeRecordSet();
        s.step(50);
        if (rsMeasurements->count() == 0) {
            // An empty journal opens on its first record, begun at once, without a message.
            setRegularCaption();
            NoRecords();
            // If addNew refuses, nothing is begun. If GetNextDate throws, the half-begun row is
            // cancelled before the error goes on, so the cursor is not left adding a blank record.
            if (rsMeasurements->addNew()) {
                try {
                    SetRecordsNew(BodyStore::GetNextDate(m_dietCode));
                } catch (...) {
                    rsMeasurements->cancelEdit();
                    throw;
                }
            }
        } else {
            RecordsExist();
        }
    });
}

void frmBodyMeasurements::InitializeRecordSet()
{
    trap("InitializeRecordSet", [&](ErrorScope& s) {
        s.step(10);
        BodyStore::load(*rsMeasurements, m_dietCode);
    });
}

QDate frmBodyMeasurements::storedDate() const
{
    // A row being added has no stored date yet, so it gives an invalid date, just like being off
    // any row.
    if (!rsMeasurements->onRow() || rsMeasurements->isAdding()) return QDate();
    return Dates::fromValue(rsMeasurements->valueAt(rsMeasurements->index(), kDate));
}

void frmBodyMeasurements::BindControls()
{
    // The flag is raised while the code fills the boxes, and the rollback restores the earlier
    // value even if a step throws.
    QScopedValueRollback<bool> guard(ignoreInput, true);
    const bool onRow = rsMeasurements->onRow();
    // Off a row, every box is cleared rather than keeping the last record's text.
    for (int i = 0; i < 10; ++i)
        measurementBoxes[size_t(i)]->setText(
            onRow ? shownValue(rsMeasurements->value(BodyStore::measurementColumns()[i])) : QString());
    txtBMI->setText(onRow ? shownValue(rsMeasurements->value(kBMI)) : QString());
    txtBodyFat->setText(onRow ? shownValue(rsMeasurements->value(kBodyFat)) : QString());
    const QDate date = onRow ? Dates::fromValue(rsMeasurements->value(kDate)) : QDate();
    showDate(date);
    // TheDate changes only for a readable date, so a damaged row keeps the previous one.
    if (date.isValid()) TheDate = date;
    // This text replaces whatever caption showDate set, so a damaged row is marked as such.
    if (dateDamaged()) lblDate->setText(QStringLiteral("Damaged date: it cannot be read"));
}

bool frmBodyMeasurements::dateDamaged() const
{
    // Only a stored row can be damaged; a row being added never is.
    return rsMeasurements->onRow() && !rsMeasurements->isAdding() && !storedDate().isValid();
}

void frmBodyMeasurements::rsMeasurements_MoveComplete()
{
    trap("rsMeasurements_MoveComplete", [&](ErrorScope& s) {
        s.step(10);
        BindControls();
        s.step(20);
        showPicture();
    });
}

void frmBodyMeasurements::showPicture()
{
    // Clearing first keeps a picture chosen on the previous record from carrying over to this one.
    forgetPicture();
    const bool stored =
        rsMeasurements->onRow() && !rsMeasurements->isAdding() && rsMeasurements->value(kHasPicture).toInt() != 0;
    // The picture is loaded by diet and stored date only when the row's HasPicture is non-zero; an
    // invalid QVariant shows no picture.
    pictureSlot->showStored(stored ? QVariant(BodyStore::picture(m_dietCode, storedDate())) : QVariant());
}

void frmBodyMeasurements::forgetPicture()
{
    pictureSlot->forgetChoice();
    pictureSlot->PictureChanged = false;
    // Keep tells BodyStore::save, and the HasPicture update after it, to leave the stored picture
    // untouched.
    m_picture = BodyStore::Picture::Keep;
    m_pictureBytes.clear();
}

void frmBodyMeasurements::SetRecordsNew(const QDate& date)
{
    QScopedValueRollback<bool> guard(ignoreInput, true);
    rsMeasurements->setValue(QStringLiteral("Diet_Code"), m_dietCode);
    // Dates go into the cursor as text through Dates::toText, the same form that followPickedDate
    // and dateRefused write.
    rsMeasurements->setValue(kDate, Dates::toText(date));
    for (const QString& column : BodyStore::measurementColumns()) rsMeasurements->setValue(column, 0.0);
    rsMeasurements->setValue(kBMI, 0.0);
    rsMeasurements->setValue(kBodyFat, 0.0);
    rsMeasurements->setValue(kHasPicture, 0);
    // Every box and both results start at "0", which agrees with the zeros just written to the
    // row.
    for (ValidatedField* box : measurementBoxes) box->setText(QStringLiteral("0"));
    txtBMI->setText(QStringLiteral("0"));
    txtBodyFat->setText(QStringLiteral("0"));
    showDate(date);
    TheDate = date;
}

void frmBodyMeasurements::boxEdited(int box, const QString& text)
{
    // Text set by the code and edits made off a row are ignored.
    if (ignoreInput || !rsMeasurements->onRow()) return;
    trap("boxEdited", [&] {
        const auto value = Numbers::parse(text);
        // A number is stored as a number; text that does not parse is stored as it stands, so the
        // row keeps exactly what the box shows until a save rejects it.
        rsMeasurements->setValue(BodyStore::measurementColumns()[box], value ? QVariant(*value) : QVariant(text));
    });
}

void frmBodyMeasurements::cmdNew_Click()
{
    trap("cmdNew_Click", [&](ErrorScope& s) {
        s.step(10);
        // A refused addNew leaves the window and the shown record as they were.
        if (!rsMeasurements->addNew()) return;
        s.step(20);
        // Without the next day there is nothing sound to propose: New stops on the record shown.
        try {
            SetRecordsNew(BodyStore::GetNextDate(m_dietCode));
        } catch (...) {
            rsMeasurements->cancelEdit();
            throw;
        }
        s.step(30);
        // The browse controls are turned off, the caption marks a new record, and focus goes to
        // the weight box.
        NoRecords();
        s.step(40);
        setNewCaption();
        enterFirstBox();
    });
}

void frmBodyMeasurements::cmdCancel_Click() { cancelNewOrClose(); }

void frmBodyMeasurements::cmdDelete_Click()
{
    deleteRecord(
        [this] {
            // The stored record is removed by the row's stored date, and any picture pending for
            // it is dropped.
            BodyStore::remove(m_dietCode, rsMeasurements->valueAt(rsMeasurements->index(), kDate));
            forgetPicture();
        },
        [this] {
            // This callback begins a fresh record through cmdNew_Click, then puts back the regular
            // caption that cmdNew_Click replaced.
            cmdNew_Click();
            setRegularCaption();
        });
}

void frmBodyMeasurements::cmdFind_Click()
{
    // findDay is given storedDate as the way to read the shown record's day.
    findDay([this] { return storedDate(); });
}

void frmBodyMeasurements::SetFormRegular()
{
    // In new mode, Delete, Find and the navigator stay off and only Save stays on, so a new record
    // has to be saved or cancelled before moving elsewhere.
    if (!isNewMode()) {
        DatedEditor::SetFormRegular();
        return;
    }
    cmdDelete->setEnabled(false);
    cmdFind->setEnabled(false);
    Adodc1->setEnabled(false);
    cmdUpt->setEnabled(true);
}

void frmBodyMeasurements::closeEvent(QCloseEvent* event)
{
    // Closing drops a new record and unsaved edits without a question.
    trap("Form_Unload", [&] {
        // A pending add or edit is cancelled before the base class closes the window.
        if (rsMeasurements->isEditing()) rsMeasurements->cancelEdit();
        forgetPicture();
    });
    DatedEditor::closeEvent(event);
}

// ------------------------------------------------------------------------------------------------
// Saving and leaving

void frmBodyMeasurements::cmdUpt_Click()
{
    // A save goes ahead only if the focused field accepts its current text.
    if (!focusedFieldAccepts()) return;
    storeRecord();
}

bool frmBodyMeasurements::storeRecord()
{
    // Off a row there is nothing to store, and that counts as success.
    if (!rsMeasurements->onRow()) return true;
    // Every way out of a save lowers the guard, so a refused save does not silence the leave question.
    QScopedValueRollback<bool> guard(storing, true);
    if (dateDamaged()) {
        // Saved under the day the picker shows, it would be a second record beside the damaged one.
        frmMessage::Show(
            QStringLiteral("The date of this record is damaged, so it cannot be saved: delete the "
                           "record and enter its measurements again.,1"));
        return false;
    }

    // Boxes are checked in order. The first box with a problem shows its message, takes the focus
    // and stops the save.
    for (int i = 0; i < 10; ++i) {
        ValidatedField* box = measurementBoxes[size_t(i)];
        const QString message = boxProblem(i);
        if (!message.isEmpty()) {
            frmMessage::Show(message);
            box->setFocus();
            return false;
        }
    }
    // A file chosen a moment ago may still be being drawn: what is stored is what then shows.
    if (!pictureSlot->settle()) return false;
    // A non-empty PicturePath means a file was chosen during this visit; its bytes become the
    // picture to store, and the choice is then cleared.
    if (!pictureSlot->PicturePath.isEmpty()) {
        SaveBitmap(pictureSlot->chosenBytes);
        pictureSlot->forgetChoice();
    }
    // The shown figures, or 0 if the text does not parse, seed m_bmi and m_bodyFat, so they hold a
    // value even if GetBFP stops before setting its result.
    m_bmi = Numbers::parse(txtBMI->text()).value_or(0);
    m_bodyFat = Numbers::parse(txtBodyFat->text()).value_or(0);
    // ConvertToPounds fills WeightLbs and HeightInches from the weight box and the height labels,
    // which GetBMI then uses.
    ConvertToPounds();
    GetBMI();
    GetBFP();

    BodyStore::Record record;
    BodyStore::SaveResult result = BodyStore::SaveResult::Saved;
    try {
        // The record is keyed by the picker's date. storedDate() tells save which stored record to
        // replace; it is invalid for a new row. A clash with another day comes back as DateTaken.
        record.date = DTPTheDate->date();
        for (int i = 0; i < 10; ++i) record.measurements[size_t(i)] = boxNumber(measurementBoxes[size_t(i)]);
        record.bmi = m_bmi;
        record.bodyFat = m_bodyFat;
        result = BodyStore::save(m_dietCode, storedDate(), record, m_picture, m_pictureBytes);
    } catch (const std::exception& e) {
        Modal::tellFailure(e, QStringLiteral("Update Error"));
        // The failure is reported first, and dropNewIfRefused then gets the same exception to
        // decide what happens to the record.
        dropNewIfRefused(e);
        return false;
    }
    if (result == BodyStore::SaveResult::DateTaken) {
        frmMessage::Show(QStringLiteral("An entry for this date already exists.,1"));
        return false;
    }

    // Stored: the cursor takes the values written, and the window shows them as a stored record.
    const QString bmiShown = txtBMI->text();
    const QString bodyFatShown = txtBodyFat->text();
    trap("cmdUpt_Click", [&](ErrorScope& s) {
        s.step(70);
        rsMeasurements->setValue(QStringLiteral("Diet_Code"), m_dietCode);
        rsMeasurements->setValue(kDate, Dates::toText(record.date));
        for (int i = 0; i < 10; ++i)
            rsMeasurements->setValue(BodyStore::measurementColumns()[i], record.measurements[size_t(i)]);
        rsMeasurements->setValue(kBMI, record.bmi);
        rsMeasurements->setValue(kBodyFat, record.bodyFat);
        // HasPicture changes only when the picture was set or cleared during this visit; Keep
        // leaves the row's flag as it was.
        if (m_picture != BodyStore::Picture::Keep)
            rsMeasurements->setValue(kHasPicture, m_picture == BodyStore::Picture::Set ? 1 : 0);
        rsMeasurements->commitEdit();
        // After the commit, any pending picture state is dropped, because it is now stored.
        forgetPicture();
        BindControls();
        QScopedValueRollback<bool> guard(ignoreInput, true);
        txtBMI->setText(bmiShown);
        txtBodyFat->setText(bodyFatShown);
        s.step(80);
        RecordsExist();
        SetFormRegular();
    });
    return true;
}

bool frmBodyMeasurements::Adodc1_WillMove()
{
    // Moves are always allowed off a row, while adding, and during a save, so the save's own
    // cursor moves never ask the leave question.
    if (!rsMeasurements->onRow() || rsMeasurements->isAdding() || storing) return true;
    bool allowed = false;
    trap("Adodc1_WillMove", [&] {
        // A stored record counts as changed when a box, the date or the picture differs from it.
        setChanged(Changed());
        allowed = leaveRecord();
    });
    return allowed;
}

bool frmBodyMeasurements::Changed() const
{
    bool changed = false;
    trap("Changed", [&] {
        // A row being added is never reported as changed here.
        if (!rsMeasurements->onRow() || rsMeasurements->isAdding()) return;
        const int row = rsMeasurements->index();
        for (int i = 0; i < 10; ++i) {
            const QVariant stored = rsMeasurements->valueAt(row, BodyStore::measurementColumns()[i]);
            // Null stored values are skipped, so a box shown empty for a null column does not
            // count as a change.
            if (stored.isNull()) continue;
            if (measurementBoxes[size_t(i)]->text() != shownValue(stored)) {
                changed = true;
                return;
            }
        }
        // The date is compared only when the stored date can be read; a damaged date would always
        // look changed.
        if (!dateDamaged() && DTPTheDate->date() != Dates::fromValue(rsMeasurements->valueAt(row, kDate))) {
            changed = true;
            return;
        }
        // Reached only if every box and the date match; the picture slot then decides.
        changed = pictureSlot->changed();
    });
    return changed;
}

void frmBodyMeasurements::discardChanges()
{
    // The base class drops the edits, and the picture state is then reset to Keep with no bytes
    // pending.
    DatedEditor::discardChanges();
    forgetPicture();
}

void frmBodyMeasurements::ConvertToPounds()
{
    trap("ConvertToPounds", [&](ErrorScope& s) {
        s.step(10);
        // The height comes from the integer text of the two labels, whole units and part units, in
        // the unit system of m_metric.
        HeightInches =
            BodyFormulas::heightInches(m_metric, lblHeightWhole->text().toInt(), lblHeightPart->text().toInt());
        s.step(20);
        WeightLbs = BodyFormulas::weightPounds(m_metric, boxNumber(txtWeight), LbsPerKgm);
    });
}

void frmBodyMeasurements::GetBMI()
{
    trap("GetBMI", [&](ErrorScope& s) {
        s.step(10);
        // A BMI that cannot be computed (no height) is stored as 0, never as the value of before.
        m_bmi = 0;
        txtBMI->setText(QStringLiteral("0"));
        ConvertToPounds();
        s.step(20);
        m_bmi = BodyFormulas::bmi(WeightLbs, HeightInches);
        txtBMI->setText(BodyFormulas::bmiText(m_bmi));
        s.step(30);
        // The warning is tested on the box's formatted text, so it follows the figure the user
        // sees.
        if (BodyFormulas::bmiWarns(boxNumber(txtBMI))) frmMessage::Show(BodyFormulas::kBmiWarning);
    });
}

void frmBodyMeasurements::GetBFP()
{
    trap("GetBFP", [&](ErrorScope& s) {
        s.step(10);
        // Body fat uses the sex, the unit system, the weight and the waist; the check on box 1 in
        // boxProblem keeps the waist fit for this.
        const double value = BodyFormulas::bodyFat(m_metric, m_male, boxNumber(txtWeight), boxNumber(txtWaist));
        s.step(20);
        txtBodyFat->setText(BodyFormulas::bodyFatText(value));
        // m_bodyFat is read back from the formatted box, so the stored figure equals the shown
        // text.
        m_bodyFat = boxNumber(txtBodyFat);
        s.step(30);
        if (BodyFormulas::bodyFatWarns(m_bodyFat)) frmMessage::Show(BodyFormulas::kBodyFatWarning);
    });
}

void frmBodyMeasurements::DTPTheDate_GotFocus()
{
    // TheDate notes the picker's date each time it gets focus.
    trap("DTPTheDate_GotFocus", [&] { TheDate = DTPTheDate->date(); });
}

// A picked date is taken only while the cursor is on a row.
bool frmBodyMeasurements::takesPickedDate() const { return rsMeasurements->onRow(); }

void frmBodyMeasurements::followPickedDate(const QDate& picked)
{
    // The row gets the picked date as text, just as SetRecordsNew writes it.
    rsMeasurements->setValue(kDate, Dates::toText(picked));
}

bool frmBodyMeasurements::dateTaken(const QDate& picked)
{
    // A check that fails is reported, and the date kept.
    bool taken = false;
    // The check looks for an existing record of this diet on the picked day.
    trap("CheckIfDateExists", [&] { taken = BodyStore::CheckIfDateExists(m_dietCode, picked); });
    return taken;
}

void frmBodyMeasurements::dateAccepted(const QDate& picked)
{
    // A stored record's text keeps its stored day until Save.
    if (rsMeasurements->isAdding()) lblDate->setText(dayCaption(picked));
}

void frmBodyMeasurements::dateRefused(const QDate& back)
{
    // The picker and the row both go back to the earlier date; the guard keeps the setDate from
    // counting as input.
    QScopedValueRollback<bool> guard(ignoreInput, true);
    DTPTheDate->setDate(back);
    rsMeasurements->setValue(kDate, Dates::toText(back));
}

// ------------------------------------------------------------------------------------------------
// Pictures

QString frmBodyMeasurements::GetFile()
{
    QString path;
    trap("GetFile", [&](ErrorScope& s) {
        s.step(10);
        const QString filter = PictureSlot::fileTypes();
        s.step(20);
        // The path is trimmed of surrounding whitespace before it is returned.
        path = Modal::openFileName(this, QStringLiteral("Open Dialog Box"), filter).trimmed();
    });
    return path;
}

void frmBodyMeasurements::cmdLoadPicture_Click()
{
    const QString path = GetFile();
    // The slot's rule: a cancelled chooser changes nothing, and a file that cannot be shown is said
    // while a picture chosen before stays shown and chosen.
    if (rsMeasurements->onRow()) pictureSlot->take(path);
}

void frmBodyMeasurements::SaveBitmap(const QByteArray& shown)
{
    trap("SaveBitmap", [&](ErrorScope& s) {
        s.step(10);
        // Only the bytes and the Set mode are stored here; BodyStore::save writes them during
        // storeRecord.
        m_pictureBytes = shown;
        m_picture = BodyStore::Picture::Set;
    });
}

void frmBodyMeasurements::lblDeletePic_Click()
{
    // The slot has cleared the box and the chosen file; the save removes the stored picture.
    trap("lblDeletePic_Click", [&] {
        m_picture = BodyStore::Picture::Clear;
        m_pictureBytes.clear();
    });
}

void frmBodyMeasurements::imgPicInfo_Click()
{
    trap("imgPicInfo_Click", [&] {
        frmMessage::Show(
            QStringLiteral("Before inserting the picture, we recommend you resize it to 135 x 90 pixels "
                           "(width x height) using graphics software, like Windows paint.,1"));
    });
}

// ------------------------------------------------------------------------------------------------
// Personal data and checks

void frmBodyMeasurements::SetPersonalFrame()
{
    trap("SetPersonalFrame", [&](ErrorScope& s) {
        s.step(10);
        // A gender of "M" means male; any other value shows and computes as female.
        m_male = G().gGender == QLatin1String("M");
        lblGender->setText(m_male ? QStringLiteral("Male") : QStringLiteral("Female"));
        s.step(20);
        // A system of "M" means metric (m/cm, kg); anything else means imperial (ft/in, lb).
        m_metric = G().gMeasurementSys == QLatin1String("M");
        lblUnitHeightWhole->setText(m_metric ? QStringLiteral("m.") : QStringLiteral("ft."));
        lblUnitHeightPart->setText(m_metric ? QStringLiteral("cm.") : QStringLiteral("in."));
        s.step(30);
        // The single stored height is split into the whole and part numbers shown in the two
        // labels.
        const BodyFormulas::HeightSplit split = BodyFormulas::splitHeight(G().gHeight, m_metric);
        lblHeightWhole->setText(QString::number(split.whole));
        s.step(40);
        lblHeightPart->setText(QString::number(split.part));
    });
}

void frmBodyMeasurements::SetMeasurementFrame()
{
    trap("SetMeasurementFrame", [&] {
        // Index 0 is the weight and gets a weight unit; boxes 1–9 are lengths.
        unitLabels[0]->setText(m_metric ? QStringLiteral("kgs.") : QStringLiteral("lbs."));
        for (int i = 1; i < 10; ++i)
            unitLabels[size_t(i)]->setText(m_metric ? QStringLiteral("cm.") : QStringLiteral("in."));
        lblUnitBMI->setText(m_metric ? QStringLiteral("kg/(m)2") : QStringLiteral("lbs/(in)2"));
    });
}

QString frmBodyMeasurements::checkBox(int box)
{
    ValidatedField* field = measurementBoxes[size_t(box)];
    // Remembered whether the entry then passes or not, for the background click.
    LastControl = field->objectName();
    QString message;
    // The check runs inside an error scope named after the box, logging under this window's name.
    trapErrors(field->objectName() + QStringLiteral("_Validate"), kForm, ErrorScope::Log,
               [&] { message = boxProblem(box); });
    return message;
}

QString frmBodyMeasurements::boxProblem(int box) const
{
    // Each box first gets the general measurement check on its own text.
    const QString problem = BodyFormulas::measurementCheck(measurementBoxes[size_t(box)]->text());
    // The weight and the waist make the BMI and the body fat, which must be kept too.
    if (!problem.isEmpty() || box > 1) return problem;
    return BodyFormulas::figuresCheck(m_metric, m_male, LbsPerKgm, txtWeight->text(), txtWaist->text());
}

void frmBodyMeasurements::Picture1_Click()
{
    trap("Picture1_Click", [&] {
        // The box named by LastControl is checked again, and the search stops at the first match.
        for (ValidatedField* box : measurementBoxes)
            if (box->objectName() == LastControl) {
                box->recheck();
                return;
            }
    });
}

// ------------------------------------------------------------------------------------------------
// The "?" labels

void frmBodyMeasurements::lblBMIHelp_Click()
{
    trap("lblBMIHelp_Click", [&] {
        // CallingFromBMI picks which chart showResults asks for: the BMI chart here, the body-fat
        // chart in lblBodyFatHelp_Click.
        CallingFromBMI = true;
        showResults();
    });
}

void frmBodyMeasurements::lblBodyFatHelp_Click()
{
    trap("lblBodyFatHelp_Click", [&] {
        CallingFromBMI = false;
        showResults();
    });
}

void frmBodyMeasurements::showResults()
{
    // The chart gets the figure as its box shows it, and the sex from the label text, which is
    // "Male" only when SetPersonalFrame found gender "M".
    frmBMIBFPResult::Open(
        {CallingFromBMI, (CallingFromBMI ? txtBMI : txtBodyFat)->text(), lblGender->text() == QLatin1String("Male")});
}

void frmBodyMeasurements::measurementHelp_Click(int box)
{
    // The instruction at the box's own index supplies the error-scope name, the body part for the
    // title and the message shown.
    const BodyResults::Instruction& help = BodyResults::instructions()[box];
    trapErrors(help.label + QStringLiteral("_Click"), kForm, ErrorScope::Log, [&] {
        MeasureMessage = help.text;
        frmQuestionMeasurement::Open(help.part + QStringLiteral(" measurement: ") + G().gDietName, MeasureMessage);
    });
}
