/*
 * Edits the exercise dictionary: one exercise at a time, with its description, group and MET
 * coefficient, held in a RecordCursor and browsed with a navigator bar. A calorie panel below
 * works out calories from a weight, a time or a distance and pace, and the MET box. The
 * constructor builds the widgets, wires their signals and ends with Form_Load, which sets up the
 * panel, reads the list through m_groupFilter, lists the groups and binds the boxes. Binding sets
 * ignoreInput so handlers skip programmatic fills. AddingNew, Cancelling and storing tell
 * rsExDict_WillMove when not to drop edits. CalcWeight holds the panel's weight in kilograms for
 * cmdCalculate_Click.
 */
#include "exercises/frmExerciseDictionary.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/GlobalVariables.h"
#include "app/PublicRoutines.h"
#include "app/frmMessage.h"
#include "exercises/ExerciseCalc.h"
#include "exercises/ExerciseHandOver.h"
#include "exercises/ExerciseStore.h"
#include "exercises/frmCalcMET.h"
#include "exercises/frmFindExercise.h"
#include "pictures/PictureSlot.h"
#include "platform/AppError.h"
#include "platform/LongText.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/Numbers.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"
#include "platform/Values.h"
#include "platform/WindowParts.h"
#include "platform/WindowRegistry.h"

namespace {
// Key under which this window registers with RecordEditor, the exercise hand-over, the picture
// slot and the finder, so those parts can reach it.
const QString kForm = QStringLiteral("frmExerciseDictionary");
// Column names of the exercise rows, as ExerciseStore fills them into the cursor and as they are
// read and written here.
const QString kCode = QStringLiteral("Exercise_Cd");
const QString kName = QStringLiteral("Ex_Desc");
const QString kGroup = QStringLiteral("Ex_GrpCd");
const QString kMets = QStringLiteral("METS");
// The cancel button's captions: adding, empty at load, browsing.
const QString kCancelAdding = QStringLiteral("Cancel");
// cmdCancel_Click closes the window for any caption other than kCancelAdding, so this "Exit" and
// the browsing caption both close it.
const QString kExitEmpty = QStringLiteral("Exit");

// Sets the object name and hands back the same pointer, so a widget can be built and named in one
// expression. Picture1_Click compares these names with LastControl.
template <class T>
T* named(T* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// The MET value as the box shows it: an empty value reads 0.
QString metsText(const QVariant& mets)
{
    // Invalid and null both show "0". A number is passed through single precision before it is
    // shown. Text that does not parse is shown as it was stored.
    if (!mets.isValid() || mets.isNull()) return QStringLiteral("0");
    const std::optional<double> value = Numbers::parse(mets.toString());
    return value ? Numbers::singleText(Numbers::toSingle(*value)) : mets.toString();
}

// A plain function, so that ValidatedField and FieldCheck can take frmMessage as their message
// shower.
void showBoxMessage(const QString& message) { frmMessage::Show(message); }

// Shared by cmdUpdate_Click and Validate when the MET value is one that burns nothing or reads 0.
void showNotZero()
{
    Modal::messageBox(QStringLiteral("All numeric fields muxt be filled in"), QStringLiteral("Fields Required"));
}
}  // namespace

// WA_DeleteOnClose destroys the window on each close, so closeEvent's cleanup is the last thing to
// touch the cursor and filter. The cursor exists before buildControls creates Adodc1, and
// attachCursor joins the two once both exist.
frmExerciseDictionary::frmExerciseDictionary(QWidget* parent) : RecordEditor(kForm, parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Parented to the window, so the cursor lives exactly as long as the window does.
    rsExDict = new RecordCursor(this);
    rsExDict->setObjectName(QStringLiteral("rsExDict"));
    buildControls();
    setModeCaptions(kCancelAdding, ExitCaption);
    attachCursor(rsExDict, Adodc1);
    setCancelButton(cmdCancel);
    setRecordControls({cmdNew, cmdDelete, cmdFind, chkExGroup, Adodc1});

    // The chooser opened from Find moves this window to the exercise picked; "Show this Group only"
    // narrows the chooser whichever window opens it, for as long as this window is open.
    ExerciseHandOver::registerReceiver(kForm, this, [this](qint32 code, const QString&) { showExercise(code); });
    // chooserGroup answers none while the box is unchecked, so the chooser is narrowed only while
    // "Show this Group only" is ticked.
    ExerciseHandOver::restrictGroups(this, [this] { return chooserGroup(); });

    connect(cmdNew, &QPushButton::clicked, this, &frmExerciseDictionary::cmdNew_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmExerciseDictionary::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmExerciseDictionary::cmdDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmExerciseDictionary::cmdCancel_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmExerciseDictionary::cmdFind_Click);
    connect(chkExGroup, &QCheckBox::clicked, this, &frmExerciseDictionary::chkExGroup_Click);
    connect(cmbExGroups, &QComboBox::currentIndexChanged, this, &frmExerciseDictionary::cmbExGroups_Change);
    connect(cmbExGroups, &QComboBox::activated, this, &frmExerciseDictionary::cmbExGroups_Click);
    // textEdited fires only for typing, not for setText, so binding never writes back. The write
    // is also skipped when no row is current.
    connect(txtEx_Desc, &QLineEdit::textEdited, this, [this] {
        if (!ignoreInput && rsExDict->onRow())
            trap("txtEx_Desc_Change", [&] { rsExDict->setValue(kName, WindowParts::storedText(txtEx_Desc)); });
    });
    // textChanged also fires for setText, including the calculator's result. That is why
    // txtMETS_Change tests ignoreInput itself.
    connect(txtMETS, &QLineEdit::textChanged, this, &frmExerciseDictionary::txtMETS_Change);
    connect(imgCalcMET, &QToolButton::clicked, this, &frmExerciseDictionary::imgCalcMET_Click);
    connect(cmdCalculate, &QPushButton::clicked, this, &frmExerciseDictionary::cmdCalculate_Click);
    // toggled fires for the button switched off as well as the one switched on. Only the one
    // turned on runs its handler, so each switch runs exactly one.
    connect(optCurrWeight, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optCurrWeight_Click();
    });
    connect(OptNewWeight, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optNewWeight_Click();
    });
    connect(optDistance, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optDistance_Click();
    });
    connect(optTime, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optTime_Click();
    });

    // The boxes' checks; each records itself as the last box left once its check passed.
    txtMETS->setCheck([](const QString& text) { return ExerciseCalc::checkMets(text); });
    // Besides checking the text, a weight that passes becomes CalcWeight in kilograms.
    txtWeight->setCheck([this](const QString& text) { return weightCheck(text); });
    txtPace->setCheck(
        [](const QString& text) { return ExerciseCalc::checkAboveZero(text, ExerciseCalc::kPaceNotNumeric); });
    txtMinutes->setCheck([](const QString& text) { return ExerciseCalc::checkNotNegative(text); });
    txtDistance->setCheck([](const QString& text) { return ExerciseCalc::checkNotNegative(text); });
    // Each of the five boxes reports through frmMessage, and LastControl tells Picture1_Click
    // which box to check again.
    for (ValidatedField* box : {txtMETS, txtWeight, txtPace, txtMinutes, txtDistance}) {
        box->setMessageShower(showBoxMessage);
        connect(box, &ValidatedField::leftField, this, [this, box] { LastControl = box->objectName(); });
    }
    // OptNewWeight_Validate: leaving "Use Another Weight" takes the typed weight.
    m_newWeightCheck = new FieldCheck(
        OptNewWeight,
        [this]() -> QString {
            // Converted by the measurement system in use. A non-number answers the message and
            // leaves CalcWeight as it was.
            const std::optional<double> kg = ExerciseCalc::kilograms(txtWeight->text(), G().gMeasurementSys);
            if (!kg) return QStringLiteral("Entry must be numeric.,1");
            CalcWeight = *kg;
            return QString();
        },
        showBoxMessage);

    // Runs only after every signal is connected. CalcSetUp's setChecked calls and the binding need
    // those connections to be in place.
    Form_Load();
}

// Picture1 is the coloured panel that holds every other widget. Its mouse presses reach
// eventFilter, which checks the last box left again.
void frmExerciseDictionary::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Picture1 = named(new QWidget(this), QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    QPalette background = Picture1->palette();
    background.setColor(QPalette::Window, QColor(206, 220, 232));
    Picture1->setPalette(background);
    Picture1->installEventFilter(this);
    outer->addWidget(Picture1);
    auto* layout = new QVBoxLayout(Picture1);
    layout->setContentsMargins(10, 10, 10, 10);

    auto* freDescription =
        named(new QGroupBox(QStringLiteral("Description"), Picture1), QStringLiteral("freDescription"));
    auto* grid = new QGridLayout(freDescription);
    auto* label1 = named(new QLabel(QStringLiteral("Description"), freDescription), QStringLiteral("Label1"));
    auto* label9 = named(new QLabel(QStringLiteral("*"), freDescription), QStringLiteral("Label9"));
    txtEx_Desc = named(new QLineEdit(freDescription), QStringLiteral("txtEx_Desc"));
    txtEx_Desc->setMinimumWidth(380);
    label1->setBuddy(txtEx_Desc);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(label1);
    nameRow->addWidget(label9);
    grid->addLayout(nameRow, 0, 0);
    grid->addWidget(txtEx_Desc, 0, 1, 1, 3);

    auto* label2 = named(new QLabel(QStringLiteral("Group"), freDescription), QStringLiteral("Label2"));
    cmbExGroups = named(new QComboBox(freDescription), QStringLiteral("cmbExGroups"));
    cmbExGroups->setMinimumWidth(240);
    cmbExGroups->setMouseTracking(true);
    // Mouse tracking lets move events reach the filter without a button held, so the tooltip can
    // show the full current group name.
    cmbExGroups->installEventFilter(this);
    label2->setBuddy(cmbExGroups);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(cmbExGroups, 1, 1);
    chkExGroup =
        named(new QCheckBox(QStringLiteral("Show this Group only"), freDescription), QStringLiteral("chkExGroup"));
    chkExGroup->setToolTip(QStringLiteral("Check to show al foods of this group only"));
    grid->addWidget(chkExGroup, 2, 1, Qt::AlignLeft);

    PictureSlot::Names names;
    names.box = QStringLiteral("pctExGroup");
    names.noPicture = QStringLiteral("imgNoExGroupPic");
    names.deleteMark = QStringLiteral("lblDelExGroupPicture");
    names.loadButton = QStringLiteral("cmdLoadExGroupPicture");
    names.info = QStringLiteral("imgExGroupPicInfo");
    // Only the picture box is placed in the grid. The slot's other parts are hidden below.
    groupPicture = new PictureSlot(freDescription, names, kForm);
    pctExGroup = groupPicture->pictureBox;
    // Only the picture shows here: groups get their pictures in the groups window.
    groupPicture->hideIndicators();
    for (QWidget* w : {static_cast<QWidget*>(groupPicture->loadButton), static_cast<QWidget*>(groupPicture->info)})
        w->hide();
    // The picture spans rows 1 to 3 in the two right columns, beside the group, checkbox and MET
    // rows.
    grid->addWidget(pctExGroup, 1, 2, 3, 2, Qt::AlignRight | Qt::AlignTop);

    auto* label10 = named(new QLabel(QStringLiteral("Calorie coefficent"), freDescription), QStringLiteral("Label10"));
    label10->setToolTip(
        QStringLiteral("The amount of calories needed for this Exercise, depending on weight, and time spent"));
    txtMETS = new ValidatedField(QStringLiteral("txtMETS"), freDescription);
    // Starts at "0", the same text metsText and BindControls give when there is no value.
    txtMETS->setText(QStringLiteral("0"));
    txtMETS->setMaximumWidth(90);
    txtMETS->setToolTip(
        QStringLiteral("The calorie coefficient is a number specific to an exercise; from your weight "
                       "and time spent you can obtain calories exerted. "));
    label10->setBuddy(txtMETS);
    imgCalcMET = named(new QToolButton(freDescription), QStringLiteral("imgCalcMET"));
    // Opens frmCalcMET through imgCalcMET_Click.
    imgCalcMET->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    imgCalcMET->setAutoRaise(true);
    auto* metsRow = new QHBoxLayout;
    metsRow->addWidget(txtMETS);
    metsRow->addWidget(imgCalcMET);
    metsRow->addStretch(1);
    grid->addWidget(label10, 3, 0);
    grid->addLayout(metsRow, 3, 1);
    layout->addWidget(freDescription);

    layout->addWidget(buildPanel());

    Adodc1 = NavigatorBar::inLayout(QStringLiteral("Adodc1"), Picture1);
    Adodc1->setCaptionPrefix(QStringLiteral("Exercise Dictionary: "));
    layout->addWidget(Adodc1);

    auto* buttons = new QHBoxLayout;
    // With autoDefault off, Enter in a box presses no button.
    auto makeButton = [this, buttons](const QString& name, const QString& caption) {
        auto* button = named(new QPushButton(caption, Picture1), name);
        button->setAutoDefault(false);
        buttons->addWidget(button);
        return button;
    };
    cmdNew = makeButton(QStringLiteral("cmdNew"), QStringLiteral("&New"));
    cmdUpdate = makeButton(QStringLiteral("cmdUpdate"), QStringLiteral("&Save"));
    cmdDelete = makeButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdFind = makeButton(QStringLiteral("cmdFind"), QStringLiteral("&Find"));
    cmdCancel = makeButton(QStringLiteral("cmdCancel"), CancelCaption);
    // Cancelling a new exercise must work whatever its boxes hold: a click takes no focus, so leaving a
    // box for it checks nothing; Tab still reaches it.
    cmdCancel->setFocusPolicy(Qt::TabFocus);
    layout->addLayout(buttons);
}

// Builds the calorie panel. The starting texts 10, 5 and 30 match ResetCalcFields. The unit labels
// stay empty until CalcSetUp fills them for the measurement system.
QWidget* frmExerciseDictionary::buildPanel()
{
    auto* freTime = named(new QGroupBox(QStringLiteral("Calculate Calories for this Exercise"), Picture1),
                          QStringLiteral("freTime"));
    auto* panel = new QGridLayout(freTime);

    auto* freDistance = named(new QGroupBox(QStringLiteral("Time/Distance"), freTime), QStringLiteral("freDistance"));
    auto* distance = new QGridLayout(freDistance);
    optDistance = named(new QRadioButton(QStringLiteral("Use Distance"), freDistance), QStringLiteral("optDistance"));
    txtPace = new ValidatedField(QStringLiteral("txtPace"), freDistance);
    txtPace->setText(QStringLiteral("10"));
    lblPace = named(new QLabel(freDistance), QStringLiteral("lblPace"));
    txtDistance = new ValidatedField(QStringLiteral("txtDistance"), freDistance);
    txtDistance->setText(QStringLiteral("5"));
    lblDistance = named(new QLabel(freDistance), QStringLiteral("lblDistance"));
    optTime = named(new QRadioButton(QStringLiteral("Use Time"), freDistance), QStringLiteral("optTime"));
    txtMinutes = new ValidatedField(QStringLiteral("txtMinutes"), freDistance);
    txtMinutes->setText(QStringLiteral("30"));
    for (QLineEdit* box :
         {static_cast<QLineEdit*>(txtPace), static_cast<QLineEdit*>(txtDistance), static_cast<QLineEdit*>(txtMinutes)})
        box->setMaximumWidth(80);
    distance->addWidget(optDistance, 0, 0, Qt::AlignLeft);
    distance->addWidget(named(new QLabel(QStringLiteral("Pace"), freDistance), QStringLiteral("Label8")), 0, 1);
    distance->addWidget(txtPace, 0, 2);
    distance->addWidget(lblPace, 0, 3);
    distance->addWidget(named(new QLabel(QStringLiteral("Distance"), freDistance), QStringLiteral("Label7")), 0, 4);
    distance->addWidget(txtDistance, 0, 5);
    distance->addWidget(lblDistance, 0, 6);
    distance->addWidget(optTime, 1, 0, Qt::AlignLeft);
    distance->addWidget(named(new QLabel(QStringLiteral("Minutes"), freDistance), QStringLiteral("Label6")), 1, 1);
    distance->addWidget(txtMinutes, 1, 2);
    panel->addWidget(freDistance, 0, 0, 1, 2);

    auto* frmWeight = named(new QGroupBox(QStringLiteral("Weight"), freTime), QStringLiteral("frmWeight"));
    auto* weight = new QGridLayout(frmWeight);
    optCurrWeight =
        named(new QRadioButton(QStringLiteral("Use My Current Weight of"), frmWeight), QStringLiteral("optCurrWeight"));
    lblWeight = named(new QLabel(frmWeight), QStringLiteral("lblWeight"));
    Label22 = named(new QLabel(frmWeight), QStringLiteral("Label22"));
    OptNewWeight =
        named(new QRadioButton(QStringLiteral("Use Another Weight"), frmWeight), QStringLiteral("OptNewWeight"));
    txtWeight = new ValidatedField(QStringLiteral("txtWeight"), frmWeight);
    // A weight of "0" only until "Use Another Weight" enables the box. Until then CalcWeight comes
    // from the current weight.
    txtWeight->setText(QStringLiteral("0"));
    txtWeight->setMaximumWidth(80);
    Label23 = named(new QLabel(frmWeight), QStringLiteral("Label23"));
    weight->addWidget(optCurrWeight, 0, 0, Qt::AlignLeft);
    weight->addWidget(lblWeight, 0, 1);
    weight->addWidget(Label22, 0, 2);
    weight->addWidget(OptNewWeight, 1, 0, Qt::AlignLeft);
    weight->addWidget(txtWeight, 1, 1);
    weight->addWidget(Label23, 1, 2);
    panel->addWidget(frmWeight, 1, 0);

    auto* frame1 = named(new QGroupBox(QStringLiteral("Calories"), freTime), QStringLiteral("Frame1"));
    auto* calories = new QHBoxLayout(frame1);
    cmdCalculate = named(new QPushButton(QStringLiteral("Calculate"), frame1), QStringLiteral("cmdCalculate"));
    cmdCalculate->setAutoDefault(false);
    // Read-only: only cmdCalculate_Click writes the result here.
    txtCalories = named(new QLineEdit(QStringLiteral("0"), frame1), QStringLiteral("txtCalories"));
    txtCalories->setReadOnly(true);
    txtCalories->setMaximumWidth(90);
    calories->addWidget(cmdCalculate);
    calories->addWidget(txtCalories);
    panel->addWidget(frame1, 1, 1);
    return freTime;
}

// Never consumes an event: each one also goes on to RecordEditor.
bool frmExerciseDictionary::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1 && event->type() == QEvent::MouseButtonPress)
        Picture1_Click();
    else if (watched == cmbExGroups && event->type() == QEvent::MouseMove)
        cmbExGroups->setToolTip(cmbExGroups->currentText());  // cmbExGroups_MouseMove
    return RecordEditor::eventFilter(watched, event);
}

// Runs before WA_DeleteOnClose destroys the window.
void frmExerciseDictionary::closeEvent(QCloseEvent* event)
{
    // Form_Unload: the next opening starts unfiltered, and what was not saved is dropped.
    m_groupFilter.reset();
    trap("Form_Unload", [&] {
        if (rsExDict->isEditing()) rsExDict->cancelEdit();
    });
    RecordEditor::closeEvent(event);
}

// ---------------------------------------------------------------- loading and the list

void frmExerciseDictionary::Form_Load()
{
    // Order matters. The panel is set up first, then the list is read through the filter, then the
    // groups are listed. BindControls comes last so it can find the row's group in the combo.
    trap("Form_Load", [&](ErrorScope& scope) {
        scope.step(10);
        setWindowTitle(QStringLiteral("Edit Exercises: ") + G().gDietName);
        scope.step(20);
        CalcSetUp();
        scope.step(30);
        InitializeRecordSet();
        scope.step(40);
        LoadExGroups();
        scope.step(50);
        // With no exercise to show, a blank row is added so the boxes have something to edit.
        if (!rsExDict->onRow()) {
            {
                // AddingNew is raised only around addNew. rsExDict_WillMove then does not cancel
                // the row being created by the move.
                QScopedValueRollback<int> adding(AddingNew, 1);
                rsExDict->addNew();
            }
            SetRecordsNew();
            // "Exit" rather than "Cancel": with nothing saved yet, the button closes the window
            // instead of cancelling the add.
            cmdCancel->setText(kExitEmpty);
            NoRecords();
        } else {
            RecordsExist();
        }
        scope.step(60);
        BindControls();
    });
}

void frmExerciseDictionary::InitializeRecordSet()
{
    // Reads the exercises into the cursor, narrowed to m_groupFilter when it holds a group.
    trap("InitializeRecordSet", [&] { ExerciseStore::loadExercises(*rsExDict, m_groupFilter); });
}

void frmExerciseDictionary::LoadExGroups()
{
    trap("LoadExGroups", [&] {
        // The group list obeys the same filter as the exercises.
        const QList<ExerciseStore::Group> groups = ExerciseStore::groups(m_groupFilter);
        // Clearing and filling the combo fire currentIndexChanged. The guard keeps
        // cmbExGroups_Change from loading pictures meanwhile.
        QScopedValueRollback<bool> guard(ignoreInput, true);
        cmbExGroups->clear();
        // A name another tool wrote may be far longer than the box shows: it gets the beginning.
        for (const ExerciseStore::Group& group : groups)
            cmbExGroups->addItem(LongText::line(group.description), group.code);
        // No group is selected until BindControls picks the row's group. The cached picture group
        // is dropped, so the next showGroupOf loads its picture.
        cmbExGroups->setCurrentIndex(-1);
        m_pictureGroup.reset();
    });
}

void frmExerciseDictionary::BindControls()
{
    trap("BindControls", [&] {
        // Every setText and setCurrentIndex below would otherwise run the change handlers and
        // write the shown values back into the row.
        QScopedValueRollback<bool> guard(ignoreInput, true);
        const bool onRow = rsExDict->onRow();
        WindowParts::showStoredText(txtEx_Desc, onRow ? rsExDict->value(kName).toString() : QString());
        txtMETS->setText(onRow ? metsText(rsExDict->value(kMets)) : QStringLiteral("0"));
        const QVariant group = onRow ? rsExDict->value(kGroup) : QVariant();
        // A null group selects nothing. A code missing from the list also gives -1 through
        // findData, so it shows as no group.
        cmbExGroups->setCurrentIndex(group.isNull() ? -1 : cmbExGroups->findData(group));
        // Called directly because the guard above blocks cmbExGroups_Change.
        showGroupOf(cmbExGroups->currentData());
    });
}

// m_pictureGroup remembers the group whose picture is shown, so the picture is loaded only when
// the group differs. For example, moving between two exercises of one group loads it once.
void frmExerciseDictionary::showGroupOf(const QVariant& groupCode)
{
    trap("cmbExGroups_Change", [&] {
        if (cmbExGroups->count() == 0) {
            // The groups are not listed yet (or there are none): no picture.
            groupPicture->showStored(QVariant());
            m_pictureGroup.reset();
        } else {
            // No group chosen (none, or one that no longer exists): the picture of "Other".
            const QVariant shown = cmbExGroups->currentIndex() < 0 ? QVariant() : groupCode;
            if (!m_pictureGroup || *m_pictureGroup != shown) {
                groupPicture->showStored(shown.isValid() ? ExerciseStore::groupPictureQuery(shown)
                                                         : ExerciseStore::otherGroupPictureQuery());
                m_pictureGroup = shown;
            }
        }
    });
}

// Fills the new row with ExerciseStore's defaults, then shows them.
void frmExerciseDictionary::SetRecordsNew()
{
    trap("SetRecordsNew", [&] {
        rsExDict->setValue(kName, ExerciseStore::kNewExerciseName);
        rsExDict->setValue(kGroup, ExerciseStore::kNewExerciseGroup);
        rsExDict->setValue(kMets, ExerciseStore::kNewExerciseMets);
        BindControls();
    });
}

void frmExerciseDictionary::RecordsExist() { RecordEditor::RecordsExist(); }

void frmExerciseDictionary::NoRecords() { RecordEditor::NoRecords(); }

// Answers none while unchecked. When checked but no group is selected, currentData is an invalid
// QVariant, and that is what the optional holds.
std::optional<QVariant> frmExerciseDictionary::chooserGroup() const
{
    if (!chkExGroup->isChecked()) return std::nullopt;
    return cmbExGroups->currentData();
}

// Starts from the first row so the search covers the whole list. Codes are compared as 64-bit
// integers against the 32-bit code handed over.
void frmExerciseDictionary::showExercise(qint32 exerciseCode)
{
    rsExDict->moveFirst();
    rsExDict->find([exerciseCode](const RecordCursor& rs, int row) {
        return rs.valueAt(row, kCode).toLongLong() == exerciseCode;
    });
}

// ---------------------------------------------------------------- moves

bool frmExerciseDictionary::rsExDict_WillMove()
{
    // Unsaved edits are dropped without a question while browsing.
    if (AddingNew == 0 && !storing && Cancelling == 0 && cmdCancel->text() == ExitCaption && rsExDict->onRow() &&
        rsExDict->isEditing())
        rsExDict->cancelEdit();
    // The move always goes ahead. Edits are dropped only while browsing, never while adding,
    // saving or cancelling.
    return true;
}

// Off the list, it beeps and leaves the boxes showing what they showed. On a row, the calorie
// inputs return to their defaults before the new row is bound.
void frmExerciseDictionary::rsexdict_MoveComplete()
{
    if (!rsExDict->onRow()) {
        QApplication::beep();
        return;
    }
    Adodc1->refresh();
    ResetCalcFields();
    BindControls();
}

// ---------------------------------------------------------------- the buttons

void frmExerciseDictionary::cmdNew_Click()
{
    // AddingNew stays raised for the whole click, so the moves addNew causes do not cancel the new
    // row.
    trap("cmdNew_Click", [&](ErrorScope& scope) {
        QScopedValueRollback<int> adding(AddingNew, 1);
        scope.step(10);
        chkExGroup->setEnabled(false);
        scope.step(20);
        // An edit of an existing row is dropped before the add. A new row still being added is
        // left for addNew.
        if (rsExDict->isEditing() && !rsExDict->isAdding()) rsExDict->cancelEdit();
        if (!rsExDict->addNew()) return;
        scope.step(30);
        SetRecordsNew();
        NoRecords();
        // "Cancel" makes cmdCancel_Click undo the add instead of closing the window.
        cmdCancel->setText(kCancelAdding);
        txtEx_Desc->setFocus();
        txtEx_Desc->selectAll();
    });
}

void frmExerciseDictionary::cmdUpdate_Click()
{
    // The box holding focus must pass its check before anything is saved.
    if (!focusedFieldAccepts()) return;
    const bool writable = trap("cmdUpdate_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // With the list emptied by Delete there is nothing to write.
        if (!rsExDict->onRow()) return false;
        const QVariant code = rsExDict->isAdding() ? QVariant() : rsExDict->value(kCode);
        // A new row has a null code here. A shipped exercise loses its edits and the boxes show
        // its stored values again.
        if (ExerciseStore::isUnchangeable(code)) {
            frmMessage::Show(QStringLiteral("Original Exercise cannot be changed !,1"));
            rsExDict->cancelEdit();
            BindControls();
            return false;
        }
        return true;
    });
    if (!writable) return;
    // The MET value reached the box typed, pasted or set by the calculator, maybe without the box being
    // left: it is checked here as leaving it checks it, and one that burns nothing is no value.
    if (!txtMETS->recheck()) return;
    // An empty description is named first: the store refuses it and Validate says which field is required.
    if (!txtEx_Desc->text().isEmpty() &&
        ExerciseCalc::metsUse(*Numbers::parse(txtMETS->text())) == ExerciseCalc::MetsUse::BurnsNothing) {
        showNotZero();
        txtMETS->setFocus(Qt::OtherFocusReason);
        return;
    }
    // storing stays set through the save. The list reload and the search that follow then move the
    // cursor without rsExDict_WillMove dropping anything.
    QScopedValueRollback<bool> guard(storing, true);
    try {
        ExerciseStore::ExerciseSave save;
        save.code = rsExDict->isAdding() ? QVariant() : QVariant(Values::int32(rsExDict->value(kCode)));
        save.name = WindowParts::storedText(txtEx_Desc);
        save.group = rsExDict->value(kGroup);
        save.metsText = txtMETS->text();
        const ExerciseStore::ExerciseSaved saved = ExerciseStore::saveExercise(save);
        // A new exercise has no code until the store answers. An existing one is updated in place
        // with the MET value the store saved, and its edit is committed.
        if (save.code.isNull()) {
            // The list is read again in name order and the new exercise found by its own code; a
            // filter that hides it leaves the list on its first row.
            QApplication::setOverrideCursor(Qt::BusyCursor);
            Form_Load();
            showExercise(saved.code);
            QApplication::restoreOverrideCursor();
        } else {
            rsExDict->setValue(kName, save.name);
            rsExDict->setValue(kMets, saved.mets);
            rsExDict->commitEdit();
        }
        RecordsExist();
    } catch (const std::exception& e) {
        // Validate names the empty or zero field before the failure itself is reported.
        // dropNewIfRefused then deals with a new row the store would not take.
        Validate();
        Modal::tellFailure(e);
        dropNewIfRefused(e);
    }
}

// Answers false for an empty description, or for a MET value that reads 0 in single precision,
// such as "0" or "0.000". A MET text that is not a number is raised inside trap.
bool frmExerciseDictionary::Validate()
{
    bool ok = true;
    if (txtEx_Desc->text().isEmpty()) {
        // Required
        Modal::messageBox(QStringLiteral("Fields marked with asterisk are required"),
                          QStringLiteral("Fields Required"));
        return false;
    }
    trap("Validate", [&] {
        const std::optional<double> mets = Numbers::parse(txtMETS->text());
        if (!mets) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
        if (Numbers::toSingle(*mets) == 0.0f) {
            showNotZero();
            ok = false;
        }
    });
    return ok;
}

void frmExerciseDictionary::cmdDelete_Click()
{
    trap("cmdDelete_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // Nothing to delete on an empty list or on a row not yet saved.
        if (!rsExDict->onRow() || rsExDict->isAdding()) return;
        const QVariant code = rsExDict->value(kCode);
        if (ExerciseStore::isUndeletable(code)) {
            frmMessage::Show(QStringLiteral("Original Exercise cannot be deleted !,1"));
            return;
        }
        scope.step(20);
        // Asks for confirmation, naming the exercise. Declining leaves everything as it was.
        if (!frmMessage::Show(QStringLiteral("Are you sure you want delete this Exercise? ") +
                              rsExDict->valueAt(rsExDict->index(), kName).toString() + QStringLiteral(", 2")))
            return;
        scope.step(30);
        // The store is changed first; the row leaves the cursor only after that call returns.
        ExerciseStore::deleteExercise(Values::int32(code));
        rsExDict->removeCurrent();
        scope.step(40);
        if (rsExDict->count() > 0) {
            // After a deletion the list shows its last row.
            rsExDict->moveLast();
            RecordsExist();
        } else {
            // With the list empty, the button closes the window, and the boxes show blanks.
            NoRecords();
            cmdCancel->setText(ExitCaption);
            BindControls();
        }
    });
}

void frmExerciseDictionary::cmdCancel_Click()
{
    // Any caption but "Cancel" closes the window.
    if (cmdCancel->text() != kCancelAdding) {
        close();
        return;
    }
    trap("cmdCancel_Click", [&] {
        // Cancelling keeps rsExDict_WillMove from acting on the move that dropping the new row
        // causes.
        QScopedValueRollback<qint16> cancelling(Cancelling, 1);
        rsExDict->cancelEdit();
        if (rsExDict->count() == 0) {
            NoRecords();
        } else {
            RecordsExist();
        }
        BindControls();
    });
}

// The chooser answers through the hand-over receiver registered in the constructor, which calls
// showExercise.
void frmExerciseDictionary::cmdFind_Click()
{
    trap("cmdFind_Click", [&] {
        cmdFind->setCursor(Qt::BusyCursor);
        frmFindExercise::Find(kForm);
        cmdFind->unsetCursor();
    });
}

void frmExerciseDictionary::chkExGroup_Click()
{
    trap("chkExGroup_Click", [&] {
        if (chkExGroup->isChecked()) {
            QVariant group = cmbExGroups->currentData();
            // With no group chosen in the combo, the shown exercise's own group becomes the
            // filter.
            if (!group.isValid() && rsExDict->onRow()) group = rsExDict->value(kGroup);
            m_groupFilter = group;
        } else {
            m_groupFilter.reset();
        }
        // The list is read again: unsaved edits of the shown exercise go with the old one.
        Form_Load();
    });
}

// Only changes the picture. The row's group is written in cmbExGroups_Click, which runs for the
// user's choices alone.
void frmExerciseDictionary::cmbExGroups_Change()
{
    if (ignoreInput) return;
    showGroupOf(cmbExGroups->currentData());
}

// A shipped exercise keeps its stored group: the codes are compared as text, and the combo and
// picture go back to the stored one. Otherwise the chosen group is written into the row.
void frmExerciseDictionary::cmbExGroups_Click()
{
    trap("cmbExGroups_Click", [&] {
        if (!rsExDict->onRow()) return;
        const QVariant chosen = cmbExGroups->currentData();
        const QVariant code = rsExDict->isAdding() ? QVariant() : rsExDict->value(kCode);
        const QVariant stored = rsExDict->isAdding() ? QVariant() : rsExDict->valueAt(rsExDict->index(), kGroup);
        if (ExerciseStore::isUnchangeable(code) && stored.toString() != chosen.toString()) {
            frmMessage::Show(QStringLiteral("Values of Original Exercises cannot be changed,1"));
            // Restoring the selection must not run cmbExGroups_Change, so the picture is updated
            // directly on the next line.
            QScopedValueRollback<bool> guard(ignoreInput, true);
            cmbExGroups->setCurrentIndex(stored.isNull() ? -1 : cmbExGroups->findData(stored));
            showGroupOf(cmbExGroups->currentData());
            return;
        }
        rsExDict->setValue(kGroup, chosen);
    });
}

// An emptied box becomes "0", and that setText runs this handler once more. Non-numeric text
// leaves the row untouched. The row is written only when its text differs.
void frmExerciseDictionary::txtMETS_Change()
{
    if (ignoreInput) return;
    trap("txtMETS_Change", [&] {
        const QString text = txtMETS->text();
        if (text.isEmpty()) {
            txtMETS->setText(QStringLiteral("0"));  // runs this handler again
            return;
        }
        if (!Numbers::isNumeric(text)) {
            frmMessage::Show(QStringLiteral("Entry must be numeric.,1"));
            return;
        }
        if (rsExDict->onRow() && rsExDict->value(kMets).toString() != text) rsExDict->setValue(kMets, text);
    });
}

// ---------------------------------------------------------------- the calorie panel

void frmExerciseDictionary::CalcSetUp()
{
    // The current weight is shown with two decimals. CalcWeight is taken from that shown text, so
    // the calculation uses the rounded figure, and 0 when the text does not convert.
    KgmsPerLb = ExerciseCalc::kKgmsPerLb;
    const float weight = GetCurrentWeight();
    lblWeight->setText(Numbers::format(weight, QStringLiteral("###.00")));
    CalcWeight = ExerciseCalc::kilograms(lblWeight->text(), G().gMeasurementSys).value_or(0);
    const bool metric = ExerciseCalc::isMetric(G().gMeasurementSys);
    Label22->setText(metric ? QStringLiteral("Kg") : QStringLiteral("Pounds"));
    Label23->setText(Label22->text());
    lblPace->setText(metric ? QStringLiteral("Mtr/min") : QStringLiteral("Feet/min"));
    lblDistance->setText(metric ? QStringLiteral("Mtr") : QStringLiteral("Feet"));
    // Selecting an option that is already selected runs no handler: run them here.
    optCurrWeight->setChecked(true);
    optCurrWeight_Click();
    optDistance->setChecked(true);
    optDistance_Click();
}

// The weight stays 0 when the global routine does not set it.
float frmExerciseDictionary::GetCurrentWeight()
{
    float weight = 0;
    ::GetCurrentWeight(weight);
    return weight;
}

// Only the time, distance, pace and result return to their defaults. The weight and the chosen
// options are kept.
void frmExerciseDictionary::ResetCalcFields()
{
    txtPace->setText(QStringLiteral("10"));
    txtMinutes->setText(QStringLiteral("30"));
    txtDistance->setText(QStringLiteral("5"));
    txtCalories->setText(QStringLiteral("0"));
}

// Switching back to the current weight discards a weight typed under "Use Another Weight".
void frmExerciseDictionary::optCurrWeight_Click()
{
    trap("optCurrWeight_Click", [&] {
        txtWeight->setEnabled(false);
        CalcWeight = ExerciseCalc::kilograms(lblWeight->text(), G().gMeasurementSys).value_or(0);
    });
}

// Enabling is all it does. The typed weight reaches CalcWeight when its box or this option is left
// and its check passes.
void frmExerciseDictionary::optNewWeight_Click()
{
    trap("optNewWeight_Click", [&] { txtWeight->setEnabled(true); });
}

// The two options enable opposite boxes. cmdCalculate_Click tells the mode from whether
// txtDistance is enabled.
void frmExerciseDictionary::optDistance_Click()
{
    trap("optDistance_Click", [&] {
        txtDistance->setEnabled(true);
        txtPace->setEnabled(true);
        txtMinutes->setEnabled(false);
    });
}

void frmExerciseDictionary::optTime_Click()
{
    trap("optTime_Click", [&] {
        txtMinutes->setEnabled(true);
        txtDistance->setEnabled(false);
        txtPace->setEnabled(false);
    });
}

// A negative or non-numeric weight is refused with the check's message and CalcWeight is kept. An
// accepted one is converted to kilograms.
QString frmExerciseDictionary::weightCheck(const QString& text)
{
    const QString message = ExerciseCalc::checkNotNegative(text);
    if (message.isEmpty()) CalcWeight = ExerciseCalc::kilograms(text, G().gMeasurementSys).value_or(0);
    return message;
}

// Works out the minutes from distance and pace or from the minutes box. It then takes calories
// from CalcWeight, those minutes and the MET box. A missing distance or pace is reported as a
// message; a non-number in minutes or METs is raised as a type mismatch.
void frmExerciseDictionary::cmdCalculate_Click()
{
    trap("cmdCalculate_Click", [&](ErrorScope& scope) {
        scope.step(10);
        float minutes = 0;
        if (txtDistance->isEnabled()) {
            const std::optional<float> covered = ExerciseCalc::minutesForDistance(txtDistance->text(), txtPace->text());
            if (!covered) {
                frmMessage::Show(ExerciseCalc::kBothDistanceAndPace);
                return;
            }
            minutes = *covered;
        } else {
            const std::optional<double> typed = Numbers::parse(txtMinutes->text());
            if (!typed) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
            minutes = Numbers::toSingleChecked(*typed);
        }
        scope.step(20);
        const std::optional<double> mets = Numbers::parse(txtMETS->text());
        if (!mets) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
        scope.step(30);
        const double kilocalories = ExerciseCalc::calories(CalcWeight, minutes, Numbers::toSingleChecked(*mets));
        scope.step(40);
        txtCalories->setText(ExerciseCalc::caloriesText(kilocalories));
    });
}

// Clicking the background takes no focus, so no box is left and checked. The last box left is
// checked here instead. If LastControl names none of the five, nothing happens.
void frmExerciseDictionary::Picture1_Click()
{
    for (ValidatedField* box : {txtWeight, txtPace, txtMinutes, txtMETS, txtDistance}) {
        if (LastControl == box->objectName()) {
            box->recheck();
            return;
        }
    }
}

// "&Set" is disabled only for a shipped exercise that is already saved. A returned coefficient
// goes into the box, and txtMETS_Change then writes it into the row.
void frmExerciseDictionary::imgCalcMET_Click()
{
    trap("imgCalcMET_Click", [&] {
        const bool shipped =
            rsExDict->onRow() && !rsExDict->isAdding() && ExerciseStore::isUnchangeable(rsExDict->value(kCode));
        if (const std::optional<QString> mets = frmCalcMET::Open(!shipped)) txtMETS->setText(*mets);
    });
}
