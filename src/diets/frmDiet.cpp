/*
 * The diet editor: a record window over every stored diet, with boxes for each field, conversion
 * between the METRIC and IMPERIAL systems, and a goal sentence worked out either from the stored
 * row or from what the boxes show. The constructor builds the controls, gives each checked box a
 * FieldCheck, attaches the cursor and then loads: the first diet is shown, or a new one is opened
 * when none is stored. Moving the cursor drops an unsaved edit of a stored row and shows the new
 * row, whose goal is then recomputed. Save checks the focused box and every changed or damaged
 * one, writes the boxes into the row, refuses a diet whose readings are still damaged and stores
 * the rest through DietStore. Handlers share ignoreInput (quiet while fields are filled), storing
 * (keeps pending values during a save) and the snapshot of what the row showed, and most of them
 * run inside trap, which reports and logs errors.
 */
#include "diets/frmDiet.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSqlRecord>
#include <QVBoxLayout>

#include "app/GlobalVariables.h"
#include "app/PublicRoutines.h"
#include "app/frmMessage.h"
#include "diets/DietLogic.h"
#include "diets/DietStore.h"
#include "diets/frmNutrientsHK.h"
#include "editing/frmFindRecipe.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/Numbers.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"
#include "platform/Values.h"
#include "platform/WindowParts.h"
#include "platform/WindowRegistry.h"

namespace {
// Form name handed to the RecordEditor base.
const QString kForm = QStringLiteral("frmDiet");

// A stored number as its box shows it; a box shows nothing for what is not a number the program can
// compute with (a value another tool damaged), so that the person enters it afresh.
QString numberText(const QVariant& value)
{
    // Null and invalid values show an empty box.
    if (value.isNull() || !value.isValid()) return QString();
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Text is refused even when it reads as a number, as is a number outside single precision: a
    // string "72.5" in a numeric column shows empty, while a stored double 72.5 shows as the
    // single-precision text of 72.5.
    if (!ok || value.metaType().id() == QMetaType::QString || !Numbers::fitsSingle(number)) return QString();
    return Numbers::singleText(Numbers::toSingle(number));
}

// A typed number is stored as a number; text that is not one is kept, and the table refuses it.
QVariant storable(const QString& text)
{
    // Example: "80" is stored as the number 80, while "8o" stays the text "8o".
    const auto number = Numbers::parse(text);
    return number ? QVariant(*number) : QVariant(text);
}

QString longDate(const QDate& date)
{
    // An invalid date leaves its long-date label empty.
    return date.isValid() ? Dates::shown(date, QStringLiteral("dddd, dd. MMMM yyyy")) : QString();
}

// A free function, so that its address can serve as the FieldCheck::Shower that every checked box
// is given.
void showFieldMessage(const QString& message) { frmMessage::Show(message); }

QLabel* asterisk(QWidget* parent)
{
    // The asterisk marks a field that Validate or the field checks require.
    auto* label = new QLabel(QStringLiteral("*"), parent);
    // Red dark enough to read on the window's grey.
    WindowParts::setTextColour(label, QColor(204, 0, 0));
    return label;
}

// Returns the index of the item whose data matches, or -1; showRecord passes -1 straight to
// setCurrentIndex, so an unreadable stored code leaves the list with no current item.
int findValue(QComboBox* combo, const QVariant& value)
{
    // A null or invalid stored value never matches.
    if (value.isNull() || !value.isValid()) return -1;
    for (int i = 0; i < combo->count(); ++i) {
        const QVariant item = combo->itemData(i);
        // Double items (the activity factors) are compared after both sides are rounded to single
        // precision, so a factor stored as a single still matches the double the list holds.
        if (item.metaType().id() == QMetaType::Double) {
            bool ok = false;
            const double v = value.toDouble(&ok);
            // A stored value that does not read as a number is skipped here and the search goes
            // on.
            if (ok && Numbers::toSingle(v) == Numbers::toSingle(item.toDouble())) return i;
        } else if (item.toString() == value.toString()) {
            return i;
        }
    }
    // No match: the list shows nothing, which everyBoxAccepts later requires the person to fix
    // when that field is damaged.
    return -1;
}
}  // namespace

// The order counts: the cursor exists before the controls are built, the checks are wired before
// the cursor is attached, and Form_Load runs last, once every control and check exists.
frmDiet::frmDiet(QWidget* parent) : RecordEditor(kForm, parent)
{
    rsDiets = new RecordCursor(this);
    buildControls();
    wireChecks();
    // Loading moves to the first diet (or opens a new one) before a move is checked.
    attachCursor(rsDiets, Adodc1, LeaveCheck::AfterLoad);
    setCancelButton(cmdCancel);
    setBrowseControls({cmdNew, cmdDelete, cmdChoose, cmdNutrients, cmdFind, Adodc1});
    setEditControls({cmdUpdate});
    setRecordControls({cmdNew, cmdDelete, cmdNutrients, cmdChoose});
    Form_Load();
}

// Every control sits on Picture1; a left click on the page itself is caught by eventFilter and
// rechecks the box that was left last.
void frmDiet::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->installEventFilter(this);
    outer->addWidget(Picture1);
    auto* page = new QVBoxLayout(Picture1);

    // Small factories: a plain caption label, a checked box, a calendar date picker and a named
    // list.
    auto label = [](const QString& text, QWidget* parent, const QString& name = QString()) {
        auto* l = new QLabel(text, parent);
        if (!name.isEmpty()) l->setObjectName(name);
        return l;
    };
    auto field = [](const QString& name, QWidget* parent) { return new ValidatedField(name, parent); };
    auto dateEdit = [](const QString& name, QWidget* parent) {
        auto* d = new DateEdit(parent);
        d->setObjectName(name);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
        // The picker's minimum date is also what showRecord shows for a missing or unreadable
        // stored date, and what everyBoxAccepts treats as no value for a damaged date.
        d->setMinimumDate(QDate(1753, 1, 1));
        return d;
    };
    auto combo = [](const QString& name, QWidget* parent) {
        auto* c = new QComboBox(parent);
        c->setObjectName(name);
        return c;
    };

    // "Diet"
    auto* frameDiet = new QGroupBox(QStringLiteral("Diet"), Picture1);
    auto* gridDiet = new QGridLayout(frameDiet);
    txtDiet_Name = new QLineEdit(frameDiet);
    txtDiet_Name->setObjectName(QStringLiteral("txtDiet_Name"));
    cmbMeasure = combo(QStringLiteral("cmbMeasure"), frameDiet);
    cmdFind = new QPushButton(QStringLiteral("&Find"), frameDiet);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    // Columns of every group: 0 holds the required-field asterisk, 1 the caption, 2 the control, 3
    // and beyond the unit or long-date label.
    gridDiet->addWidget(asterisk(frameDiet), 0, 0);
    gridDiet->addWidget(label(QStringLiteral("Diet name"), frameDiet), 0, 1);
    gridDiet->addWidget(txtDiet_Name, 0, 2, 1, 3);
    gridDiet->addWidget(asterisk(frameDiet), 1, 0);
    gridDiet->addWidget(label(QStringLiteral("Measurement System"), frameDiet), 1, 1);
    gridDiet->addWidget(cmbMeasure, 1, 2);
    gridDiet->addWidget(cmdFind, 1, 4);
    gridDiet->setColumnStretch(3, 1);
    page->addWidget(frameDiet);

    // "Personal data"
    auto* framePerson = new QGroupBox(QStringLiteral("Personal data"), Picture1);
    auto* gridPerson = new QGridLayout(framePerson);
    cmbGender = combo(QStringLiteral("cmbGender"), framePerson);
    DTPBirthdate = dateEdit(QStringLiteral("DTPBirthdate"), framePerson);
    lblBirthDate = label(QString(), framePerson, QStringLiteral("lblBirthDate"));
    DTPStarting_Date = dateEdit(QStringLiteral("DTPStarting_Date"), framePerson);
    lblStartDate = label(QString(), framePerson, QStringLiteral("lblStartDate"));
    txtStarting_Weight = field(QStringLiteral("txtStarting_Weight"), framePerson);
    lblStartWeight = label(QString(), framePerson, QStringLiteral("lblStartWeight"));
    txtGoal_Weight = field(QStringLiteral("txtGoal_Weight"), framePerson);
    lblGoalWeight = label(QString(), framePerson, QStringLiteral("lblGoalWeight"));
    virHeight_Whole = field(QStringLiteral("virHeight_Whole"), framePerson);
    lblWhole = label(QString(), framePerson, QStringLiteral("lblWhole"));
    virHeight_Decimal = field(QStringLiteral("virHeight_Decimal"), framePerson);
    lblDecimal = label(QString(), framePerson, QStringLiteral("lblDecimal"));
    // The hidden box holds the whole height as one number; the two visible boxes hold its parts.
    // txtHeight_Change splits it into them, and SetHeightToDataBase composes them back before a
    // save.
    txtHeight = new QLineEdit(framePerson);
    txtHeight->setObjectName(QStringLiteral("txtHeight"));
    txtHeight->hide();
    // Only the four number boxes are narrowed; the name and the lists keep their natural width.
    for (QLineEdit* box : {static_cast<QLineEdit*>(txtStarting_Weight), static_cast<QLineEdit*>(txtGoal_Weight),
                           static_cast<QLineEdit*>(virHeight_Whole), static_cast<QLineEdit*>(virHeight_Decimal)})
        box->setMaximumWidth(80);
    int row = 0;
    // The row counter is captured by reference, so each call takes the next row and the height row
    // added after these calls lands below the goal weight.
    auto addRow = [&](const QString& caption, QWidget* control, QWidget* extra, bool required) {
        if (required) gridPerson->addWidget(asterisk(framePerson), row, 0);
        gridPerson->addWidget(label(caption, framePerson), row, 1);
        gridPerson->addWidget(control, row, 2);
        if (extra) gridPerson->addWidget(extra, row, 3, 1, 2);
        ++row;
    };
    addRow(QStringLiteral("Gender"), cmbGender, nullptr, true);
    addRow(QStringLiteral("Birthdate"), DTPBirthdate, lblBirthDate, true);
    addRow(QStringLiteral("Start date"), DTPStarting_Date, lblStartDate, true);
    addRow(QStringLiteral("Starting weight"), txtStarting_Weight, lblStartWeight, true);
    addRow(QStringLiteral("Goal weight"), txtGoal_Weight, lblGoalWeight, true);
    // The two height parts and their unit labels share one cell spanning columns 2 to 4.
    auto* height = new QWidget(framePerson);
    auto* heightRow = new QHBoxLayout(height);
    heightRow->setContentsMargins(0, 0, 0, 0);
    heightRow->addWidget(virHeight_Whole);
    heightRow->addWidget(lblWhole);
    heightRow->addWidget(virHeight_Decimal);
    heightRow->addWidget(lblDecimal);
    heightRow->addStretch();
    gridPerson->addWidget(asterisk(framePerson), row, 0);
    gridPerson->addWidget(label(QStringLiteral("Height"), framePerson), row, 1);
    gridPerson->addWidget(height, row, 2, 1, 3);
    gridPerson->setColumnStretch(4, 1);
    page->addWidget(framePerson);

    // "How do you want to achieve this goal ?"
    auto* frameHow = new QGroupBox(QStringLiteral("How do you want to achieve this goal ?"), Picture1);
    auto* gridHow = new QGridLayout(frameHow);
    cmbActivity = combo(QStringLiteral("cmbActivity"), frameHow);
    optLossRate = new QRadioButton(QStringLiteral("By Losing"), frameHow);
    optLossRate->setObjectName(QStringLiteral("optLossRate"));
    virWeight = field(QStringLiteral("virWeight"), frameHow);
    virWeight->setMaximumWidth(80);
    lblWLRUnits = label(QString(), frameHow, QStringLiteral("lblWLRUnits"));
    optLossDate = new QRadioButton(QStringLiteral("By this Date"), frameHow);
    optLossDate->setObjectName(QStringLiteral("optLossDate"));
    DTPGoal_Date = dateEdit(QStringLiteral("DTPGoal_Date"), frameHow);
    lblEndDate = label(QString(), frameHow, QStringLiteral("lblEndDate"));
    gridHow->addWidget(asterisk(frameHow), 0, 0);
    gridHow->addWidget(label(QStringLiteral("Activity level"), frameHow), 0, 1);
    gridHow->addWidget(cmbActivity, 0, 2);
    gridHow->addWidget(optLossRate, 1, 1);
    gridHow->addWidget(virWeight, 1, 2);
    gridHow->addWidget(lblWLRUnits, 1, 3);
    gridHow->addWidget(optLossDate, 2, 1);
    gridHow->addWidget(DTPGoal_Date, 2, 2);
    gridHow->addWidget(lblEndDate, 2, 3);
    gridHow->setColumnStretch(3, 1);
    page->addWidget(frameHow);

    // "Goal result"
    auto* frameGoal = new QGroupBox(QStringLiteral("Goal result"), Picture1);
    auto* gridGoal = new QGridLayout(frameGoal);
    optCurrent = new QRadioButton(QStringLiteral("Current goal"), frameGoal);
    optCurrent->setObjectName(QStringLiteral("optCurrent"));
    optCurrent->setToolTip(QStringLiteral("This is your current goal, calculated  from today to the diet end date."));
    // The current basis is the one a window opens with; optOriginal switches the goal to the
    // start-date basis.
    optCurrent->setChecked(true);
    optOriginal = new QRadioButton(QStringLiteral("Original goal"), frameGoal);
    optOriginal->setObjectName(QStringLiteral("optOriginal"));
    optOriginal->setToolTip(
        QStringLiteral("This is your original goal, calculated  from the start date to the diet end date"));
    // The goal sentence can run over several lines, hence word wrap and a fixed minimum height.
    lblGoal = label(QString(), frameGoal, QStringLiteral("lblGoal"));
    lblGoal->setWordWrap(true);
    lblGoal->setMinimumHeight(60);
    lblGoal->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    gridGoal->addWidget(optCurrent, 0, 0);
    gridGoal->addWidget(optOriginal, 1, 0);
    gridGoal->addWidget(lblGoal, 0, 1, 2, 1);
    gridGoal->setColumnStretch(1, 1);
    page->addWidget(frameGoal);

    // The navigator's caption reads "Diet: " followed by what the base puts after it.
    Adodc1 = NavigatorBar::inLayout(QStringLiteral("Adodc1"), Picture1);
    Adodc1->setCaptionPrefix(QStringLiteral("Diet: "));
    page->addWidget(Adodc1);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& name, const QString& caption) {
        return WindowParts::addButton(buttons, Picture1, name, caption);
    };
    cmdNew = button(QStringLiteral("cmdNew"), QStringLiteral("&New"));
    cmdUpdate = button(QStringLiteral("cmdUpdate"), QStringLiteral("&Save"));
    cmdDelete = button(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    // The cancel button carries the shared exit caption; in new mode cmdCancel_Click drops the
    // added diet instead of closing.
    cmdCancel = button(QStringLiteral("cmdCancel"), ExitCaption);
    cmdNutrients = button(QStringLiteral("cmdNutrients"), QStringLiteral("&Nutrients"));
    cmdChoose = button(QStringLiteral("cmdChoose"), QStringLiteral("&Choose Diet"));
    page->addLayout(buttons);

    connect(cmdNew, &QPushButton::clicked, this, &frmDiet::cmdNew_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmDiet::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmDiet::cmdDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDiet::cmdCancel_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmDiet::cmdFind_Click);
    connect(cmdNutrients, &QPushButton::clicked, this, &frmDiet::cmdNutrients_Click);
    connect(cmdChoose, &QPushButton::clicked, this, &frmDiet::cmdChoose_Click);
    // activated fires only when the person picks an item, so the setCurrentIndex calls in
    // showRecord and the rollback in cmbMeasure_Click do not re-enter these handlers.
    connect(cmbMeasure, &QComboBox::activated, this, &frmDiet::cmbMeasure_Click);
    connect(cmbActivity, &QComboBox::activated, this, &frmDiet::cmbActivity_Click);
    connect(optLossDate, &QRadioButton::clicked, this, &frmDiet::optLossDate_Click);
    connect(optLossRate, &QRadioButton::clicked, this, &frmDiet::optLossRate_Click);
    // Both basis buttons share one handler, which recomputes the goal from the screen.
    connect(optCurrent, &QRadioButton::clicked, this, &frmDiet::optBasis_Click);
    connect(optOriginal, &QRadioButton::clicked, this, &frmDiet::optBasis_Click);
    // textChanged also fires for setText from code, so showRecord's setText on the hidden height
    // re-splits it into the two boxes.
    connect(txtHeight, &QLineEdit::textChanged, this, &frmDiet::txtHeight_Change);
    // An emptied weight box becomes "0" at once.
    connect(txtStarting_Weight, &QLineEdit::textChanged, this, [this] { txtWeight_Change(txtStarting_Weight); });
    connect(txtGoal_Weight, &QLineEdit::textChanged, this, [this] { txtWeight_Change(txtGoal_Weight); });
    // Any date change rewrites all three long-date labels, which keeps them in step whichever
    // picker moved.
    for (QDateEdit* picker : {DTPBirthdate, DTPStarting_Date, DTPGoal_Date}) {
        connect(picker, &QDateEdit::dateChanged, this, [this] {
            lblBirthDate->setText(longDate(DTPBirthdate->date()));
            lblStartDate->setText(longDate(DTPStarting_Date->date()));
            lblEndDate->setText(longDate(DTPGoal_Date->date()));
        });
    }
}

// Each checked box gets a FieldCheck whose check runs a DietLogic verdict inside trap: a non-empty
// message refuses the box, a passing verdict may ask for the goal to be recomputed. The same
// checks are kept twice, as rechecks by name for Picture1_Click and everyBoxAccepts, and as
// BoxCheck entries that Save runs itself.
void frmDiet::wireChecks()
{
    const FieldCheck::Shower shower = &showFieldMessage;
    // A field whose check passes runs the goal from the screen when its verdict says so.
    auto recomputeIfAsked = [this] {
        // The flag is lowered after each use, so a later pass without a recompute request does not
        // recompute.
        if (m_recomputeAfterCheck) UpdateGoalFromScreen();
        m_recomputeAfterCheck = false;
    };
    auto attach = [&, this](QWidget* control, const char* procedure, std::function<DietLogic::Verdict()> check) {
        auto* fc = new FieldCheck(control);
        const QString name = control->objectName();
        fc->setShower(shower);
        fc->setCheck([this, procedure, check] {
            // Cleared before each check, so a verdict left from an earlier box cannot trigger a
            // recompute.
            m_recomputeAfterCheck = false;
            QString message;
            trap(procedure, [&](ErrorScope& scope) {
                scope.step(10);
                const DietLogic::Verdict verdict = check();
                message = verdict.message;
                // Only a passing verdict that asks for it recomputes; a refused one never does.
                m_recomputeAfterCheck = verdict.message.isEmpty() && verdict.recompute;
            });
            return message;
        });
        fc->setPassed(recomputeIfAsked);
        // LastControl names the box left last, which Picture1_Click rechecks.
        connect(fc, &FieldCheck::left, this, [this, name] { LastControl = name; });
        // recheck runs the box's check again as if the focus had left it, showing any message; its
        // result tells Save whether to go on.
        m_rechecks.insert(name, [fc] { return fc->recheck(); });
        m_boxChecks.append({name, control, procedure, check});
    };
    attach(DTPBirthdate, "DTPBirthdate_Validate",
           [this] { return DietLogic::checkBirthdate(DTPBirthdate->date(), DTPStarting_Date->date()); });
    // The start and goal dates run the same order check, so editing either one rechecks the pair.
    attach(DTPStarting_Date, "DTPStarting_Date_Validate",
           [this] { return DietLogic::checkGoalDates(DTPStarting_Date->date(), DTPGoal_Date->date()); });
    attach(DTPGoal_Date, "DTPGoal_Date_Validate",
           [this] { return DietLogic::checkGoalDates(DTPStarting_Date->date(), DTPGoal_Date->date()); });
    attach(txtStarting_Weight, "txtStarting_Weight_Validate",
           [this] { return DietLogic::checkStartingWeight(txtStarting_Weight->text(), cmbMeasure->currentText()); });
    // The goal weight is judged against the starting weight and the chosen system, so both boxes'
    // current texts count.
    attach(txtGoal_Weight, "txtGoal_Weight_Validate", [this] {
        return DietLogic::checkGoalWeight(txtGoal_Weight->text(), txtStarting_Weight->text(),
                                          cmbMeasure->currentText());
    });
    attach(virHeight_Whole, "virHeight_Whole_Validate",
           [this] { return DietLogic::checkHeightWhole(virHeight_Whole->text(), cmbMeasure->currentText()); });
    attach(virHeight_Decimal, "virHeight_Decimal_Validate",
           [this] { return DietLogic::checkHeightPart(virHeight_Decimal->text(), cmbMeasure->currentText()); });
    attach(virWeight, "virWeight_Validate",
           [this] { return DietLogic::checkWeeklyRate(virWeight->text(), cmbMeasure->currentText()); });

    // An emptied name gets a default one as the focus leaves; the name never keeps the focus. It is
    // no check (a Save from the box still finds the name empty and names the missing field).
    auto* nameCheck = new FieldCheck(txtDiet_Name);
    // Runs each time the focus leaves the name box, and fills in a name built from the present
    // time only when the box is empty.
    connect(nameCheck, &FieldCheck::left, this, [this] {
        if (txtDiet_Name->text().isEmpty())
            txtDiet_Name->setText(DietLogic::defaultDietName(Clock::now()) + QLatin1Char(' '));
    });
}

// ignoreInput stays raised for the whole load, so handlers fired while fields are filled stay
// quiet and rsDiets_MoveComplete skips the goal; it is worked out once, at the end.
void frmDiet::Form_Load()
{
    trap("Form_Load", [this](ErrorScope& scope) {
        scope.step(10);
        QScopedValueRollback<bool> guard(ignoreInput, true);
        // The title names the program's current diet, not the row shown.
        setWindowTitle(QStringLiteral("Edit diets: ") + G().gDietName);
        scope.step(20);
        InitializeRecordSet();
        scope.step(30);
        LoadMeasureSysCombo();
        LoadGenderCombo();
        LoadActivityCombo();
        scope.step(40);
        // An empty table opens a new diet with the default values built from the present time.
        if (rsDiets->isBOF() || rsDiets->isEOF()) {
            rsDiets->addNew(DietLogic::newDietValues(Clock::now()));
            lblGoal->setText(QStringLiteral("Your goal information."));
            setRegularCaption();
            NoRecords();
        } else {
            RecordsExist();
        }
        scope.step(50);
        BindControls();
        scope.step(60);
        // The lists' texts as loaded are the baseline that the first pick in either list is
        // compared with.
        LastMeasure = cmbMeasure->currentText();
        LastActivity = cmbActivity->currentText();
        scope.step(70);
        startLeaveCheck();
        scope.step(80);
        // Every load starts with the goal by date; the click handler enables the date picker,
        // disables the rate box and computes the goal from the screen.
        optLossDate->setChecked(true);
        optLossDate_Click();
    });
}

void frmDiet::InitializeRecordSet() { rsDiets->load(DietStore::editorQuery(), {}, {QStringLiteral("Diet_Name")}); }

void frmDiet::LoadMeasureSysCombo()
{
    cmbMeasure->clear();
    // The shown text ("METRIC", "IMPERIAL") is what LastMeasure, ChangeNumbers and ChangeGoal
    // compare; the item data ("M", "P") is the stored code that chosenCode and commitFields use.
    cmbMeasure->addItem(QStringLiteral("METRIC"), QStringLiteral("M"));
    cmbMeasure->addItem(QStringLiteral("IMPERIAL"), QStringLiteral("P"));
}

void frmDiet::LoadGenderCombo()
{
    cmbGender->clear();
    // As with the system, the stored gender is the item data, not the text.
    cmbGender->addItem(QStringLiteral("FEMALE"), QStringLiteral("F"));
    cmbGender->addItem(QStringLiteral("MALE"), QStringLiteral("M"));
}

void frmDiet::LoadActivityCombo()
{
    cmbActivity->clear();
    // Activity factors are held as doubles; findValue matches a stored factor after rounding both
    // to single precision.
    cmbActivity->addItem(QStringLiteral("Sedentary"), 1.2);
    cmbActivity->addItem(QStringLiteral("Lightly Active"), 1.325);
    cmbActivity->addItem(QStringLiteral("Most Active"), 1.55);
    cmbActivity->addItem(QStringLiteral("Heavy Exercise"), 1.725);
}

// Shows the current row in every box.
void frmDiet::BindControls() { showRecord(); }

// Fills every bound field from the current row (pending values included).
void frmDiet::showRecord()
{
    // Without a current row every box keeps what it shows.
    if (!rsDiets->onRow()) return;
    // Filling the boxes must not start checks or recomputes; the guard restores the previous value
    // when this returns.
    QScopedValueRollback<bool> guard(ignoreInput, true);
    auto date = [this](const char* column) { return Dates::fromValue(rsDiets->value(QString::fromLatin1(column))); };
    WindowParts::showStoredText(txtDiet_Name, rsDiets->value(QStringLiteral("Diet_Name")).toString());
    cmbMeasure->setCurrentIndex(findValue(cmbMeasure, rsDiets->value(QStringLiteral("Measurement_Sys"))));
    cmbGender->setCurrentIndex(findValue(cmbGender, rsDiets->value(QStringLiteral("Gender"))));
    cmbActivity->setCurrentIndex(findValue(cmbActivity, rsDiets->value(QStringLiteral("ActivityFactor"))));
    // A diet stored without a goal date or weekly rate shows what every reader takes for them.
    const QVariant goalDate = rsDiets->value(QStringLiteral("Goal_Date"));
    const QVariant rate = rsDiets->value(QStringLiteral("Weight_Loss"));
    const QDate birth = date("Birthdate"), start = date("Starting_Date");
    // A null goal date shows DietLogic::kNoGoalDate, and one that cannot be read falls back to the
    // picker's minimum below.
    const QDate goal = goalDate.isNull() ? DietLogic::kNoGoalDate : Dates::fromValue(goalDate);
    DTPBirthdate->setDate(birth.isValid() ? birth : DTPBirthdate->minimumDate());
    DTPStarting_Date->setDate(start.isValid() ? start : DTPStarting_Date->minimumDate());
    DTPGoal_Date->setDate(goal.isValid() ? goal : DTPGoal_Date->minimumDate());
    lblBirthDate->setText(longDate(birth));
    lblStartDate->setText(longDate(start));
    lblEndDate->setText(longDate(goal));
    txtStarting_Weight->setText(numberText(rsDiets->value(QStringLiteral("Starting_Weight"))));
    txtGoal_Weight->setText(numberText(rsDiets->value(QStringLiteral("Goal_Weight"))));
    // A null weekly rate shows "1", a damaged one shows an empty box.
    virWeight->setText(rate.isNull() ? QStringLiteral("1") : numberText(rate));
    // Set before the height text changes, so that txtHeight_Change splits the height in the row's
    // own system.
    m_heightSystem = storedCode();
    // The height boxes follow every record shown, also one whose height reads as the one before
    // (where setting the same text raises no change): else typed parts would outlive the move.
    const QString height = numberText(rsDiets->value(QStringLiteral("Height")));
    if (txtHeight->text() == height)
        txtHeight_Change();
    else
        txtHeight->setText(height);
    // Save's commit shows the record it writes: what was shown before stays the mark of what changed.
    if (!m_committing) noteShown();
}

// The snapshot Save compares against: the reader's damaged fields and each checked box's value as
// shown. m_damaged is cleared first, so a read that fails leaves it empty rather than holding the
// previous row's list.
void frmDiet::noteShown()
{
    m_damaged.clear();
    trap("noteShown", [this] { m_damaged = shownDiet().damaged; });
    m_shownValues.clear();
    for (const BoxCheck& box : m_boxChecks) m_shownValues.insert(box.name, boxValue(box.control));
}

QString frmDiet::boxValue(QWidget* control)
{
    // Dates are compared as the same text that commitFields stores.
    if (auto* date = qobject_cast<QDateEdit*>(control)) return Dates::toText(date->date());
    if (auto* line = qobject_cast<QLineEdit*>(control)) return line->text();
    return QString();
}

// The fields' values go into the row: what Save stores.
void frmDiet::commitFields()
{
    // The boxes go into the pending row; nothing is written to the table here.
    rsDiets->setValue(QStringLiteral("Diet_Name"), WindowParts::storedText(txtDiet_Name));
    // A list with no current item leaves its stored value as it was, so a damaged system or
    // activity stays damaged until one is chosen.
    if (cmbMeasure->currentIndex() >= 0)
        rsDiets->setValue(QStringLiteral("Measurement_Sys"), cmbMeasure->currentData());
    if (cmbGender->currentIndex() >= 0) rsDiets->setValue(QStringLiteral("Gender"), cmbGender->currentData());
    if (cmbActivity->currentIndex() >= 0)
        rsDiets->setValue(QStringLiteral("ActivityFactor"), cmbActivity->currentData());
    // Dates are stored as text from Dates::toText.
    rsDiets->setValue(QStringLiteral("Birthdate"), Dates::toText(DTPBirthdate->date()));
    rsDiets->setValue(QStringLiteral("Starting_Date"), Dates::toText(DTPStarting_Date->date()));
    rsDiets->setValue(QStringLiteral("Goal_Date"), Dates::toText(DTPGoal_Date->date()));
    // Number boxes go through storable, so text that is not a number reaches the row as text.
    rsDiets->setValue(QStringLiteral("Starting_Weight"), storable(txtStarting_Weight->text()));
    rsDiets->setValue(QStringLiteral("Goal_Weight"), storable(txtGoal_Weight->text()));
    rsDiets->setValue(QStringLiteral("Height"), storable(txtHeight->text()));
    rsDiets->setValue(QStringLiteral("Weight_Loss"), storable(virWeight->text()));
    // The fields without a box that another tool damaged are mended here: a slot naming no nutrient
    // column is stored empty, a ratio method that is no whole number becomes the first, a reminder that
    // is no number is off.
    for (int k = 1; k <= 9; ++k) {
        const QString slot = QStringLiteral("Nutrient%1").arg(k);
        const QVariant code = rsDiets->value(slot);
        // A slot whose code the store cannot read is emptied; a readable one keeps its code.
        if (!DietStore::readableSlot(code)) rsDiets->setValue(slot, QVariant());
    }
    // Only fields the reader named damaged when the row was shown are reset to 0 here; sound
    // values are kept.
    for (const QString& damaged : m_damaged) {
        if (damaged == DietStore::Words::method) rsDiets->setValue(QStringLiteral("CFPMethod"), 0);
        if (damaged == DietStore::Words::exerciseReminder) rsDiets->setValue(QStringLiteral("NoExerciseMsg"), 0);
        if (damaged == DietStore::Words::foodReminder) rsDiets->setValue(QStringLiteral("NoFoodMsg"), 0);
    }
}

// Every move is allowed. An edit of a stored row is dropped first, but not an added row, and not
// during Save, whose own zero move must keep the committed values.
bool frmDiet::Adodc1_WillMove()
{
    trap("Adodc1_WillMove", [this](ErrorScope& scope) {
        scope.step(10);
        if (rsDiets->onRow() && !rsDiets->isAdding() && !storing) rsDiets->cancelEdit();
    });
    return true;
}

// The row is shown before its goal is worked out, so the goal reads the new row's labels and
// values.
void frmDiet::MoveComplete()
{
    showRecord();
    rsDiets_MoveComplete();
}

void frmDiet::rsDiets_MoveComplete()
{
    trap("rsDiets_MoveComplete", [this](ErrorScope& scope) {
        scope.step(10);
        // Loading shows the goal once, at its end.
        if (rsDiets->onRow() && !rsDiets->value(QStringLiteral("Diet_Code")).isNull() && !ignoreInput) {
            scope.step(20);
            UpdateGoal();
        }
        scope.step(30);
        // The lists' texts of the row now shown become the baseline for the next pick.
        LastMeasure = cmbMeasure->currentText();
        LastActivity = cmbActivity->currentText();
    });
}

// The chosen system's code; empty when the list has no current item, since the data of index -1 is
// an invalid QVariant.
QString frmDiet::chosenCode() const { return cmbMeasure->currentData().toString(); }

// The record's system: the stored one until Save writes the fields into the record.
QString frmDiet::storedCode() const
{
    return rsDiets->onRow() ? rsDiets->value(QStringLiteral("Measurement_Sys")).toString() : QString();
}

// --- commands ---------------------------------------------------------------------------------------

void frmDiet::cmdNew_Click()
{
    // If addNew refuses, nothing else changes.
    trap("cmdNew_Click", [this](ErrorScope& scope) {
        scope.step(10);
        if (!rsDiets->addNew(DietLogic::newDietValues(Clock::now()))) return;
        scope.step(20);
        SetFormNew();
        scope.step(30);
        lblGoal->setText(QStringLiteral("Your goal information."));
        setNewCaption();
        // While NewRecord is true the basis buttons do nothing.
        NewRecord = true;
        // New is disabled now; the focus would fall to the next button, Save, instead of the name.
        txtDiet_Name->setFocus(Qt::OtherFocusReason);
    });
}

// The steps run in a fixed order: both checks, the height composed into the hidden box, the boxes
// committed, a zero move to show the committed row, a readability check, and only then the store.
void frmDiet::cmdUpdate_Click()
{
    // Saving by the access key leaves no box: the focused one is checked here. Every other box is
    // checked too, for a value can stand in a box the focus left without its check (a box the unit
    // switch converted, or one whose check could not run).
    if (!focusedFieldAccepts() || !everyBoxAccepts()) return;
    // A refused save leaves the guard raised: moves then keep the pending record, and the user on it.
    storing = true;
    try {
        // The hidden height must hold the boxes' composed value before commitFields copies it into
        // the row.
        SetHeightToDataBase();
        // Whether the row is already in the table, which decides whether the changed columns and
        // loaded values go with the record or a null code does.
        const bool stored =
            !rsDiets->isAdding() && rsDiets->onRow() && !rsDiets->value(QStringLiteral("Diet_Code")).isNull();
        // The system is taken before commitFields and the zero move reshow the boxes.
        const QString chosen = chosenCode();
        commitFields();
        {
            // The goal of the committed fields waits for the store: until then a switched system is
            // in the record while the body journal still holds the old units. The zero move shows the
            // record as input ignored, so its move handler leaves the goal alone.
            QScopedValueRollback<bool> committing(ignoreInput, true);
            QScopedValueRollback<bool> keepShown(m_committing, true);
            rsDiets->moveRelative(0);
        }
        // Only a diet the readers take is stored: what is still damaged is named, and nothing is written.
        const DietStore::DietReading committed = shownDiet();
        // A damaged reading stops the save with nothing written, and storing stays raised.
        if (!committed.row) {
            // Singular or plural wording: one damaged field reads "is ... it", more read "are ...
            // them".
            const bool one = committed.damaged.size() == 1;
            frmMessage::Show(QStringLiteral("The diet \"%1\" was not saved: its %2 %3 still damaged. Enter %4 again "
                                            "and save.,1")
                                 .arg(rsDiets->value(QStringLiteral("Diet_Name")).toString(),
                                      DietStore::inWords(committed.damaged),
                                      one ? QStringLiteral("is") : QStringLiteral("are"),
                                      one ? QStringLiteral("it") : QStringLiteral("them")));
            return;
        }
        // The pending record goes to the store; for a stored diet it also takes the changed
        // columns and each column as valueAt gives it for the current row.
        DietStore::EditorRecord edit;
        edit.record = rsDiets->pendingRecord();
        if (stored) {
            edit.changed = rsDiets->changedColumns();
            for (const QString& column : rsDiets->columns())
                edit.loaded.insert(column, rsDiets->valueAt(rsDiets->index(), column));
        } else {
            // A new diet is sent with a null code; the callback then receives the code it was
            // stored under.
            edit.record.insert(QStringLiteral("Diet_Code"), QVariant());
        }
        edit.chosenSystem = chosen;
        // Runs inside saveFromEditor: the row takes its code and is committed, the height system
        // becomes the chosen one (an empty choice keeps the old), and a stored diet's goal is
        // recomputed from the committed row.
        const DietStore::EditorSaved saved = DietStore::saveFromEditor(edit, [&](qint32 code) {
            rsDiets->setValue(QStringLiteral("Diet_Code"), code);
            rsDiets->commitEdit();
            m_heightSystem = chosen.isEmpty() ? m_heightSystem : chosen;
            // The sentence and target of the stored diet, its journal converted: what reopening shows.
            if (stored) UpdateGoal();
        });
        // A message the store returns is shown, and the save still completes.
        if (!saved.message.isEmpty()) frmMessage::Show(saved.message);
        RecordsExist();
        SetFormRegular();
        NewRecord = false;
        // The guard is lowered only after a full save, together with the new snapshot of what is
        // shown.
        storing = false;
        noteShown();
        Adodc1->refresh();
    } catch (const std::exception& e) {
        // The refused save: name the missing field if there is one, else say what stopped it.
        const QString description = dynamic_cast<const AppError*>(&e) ? static_cast<const AppError&>(e).description()
                                                                      : QString::fromUtf8(e.what());
        // Validate names missing fields itself and returns false; only when nothing is missing is
        // the error's own description shown.
        if (Validate()) Modal::messageBox(description);
        // storing drops only when dropNewIfRefused returns true; otherwise the guard stays raised.
        if (dropNewIfRefused(e)) storing = false;
    }
}

bool frmDiet::everyBoxAccepts()
{
    // The field each box holds, in the words the reader names a damaged one with.
    static const QHash<QString, QString> fieldOf = {
        {QStringLiteral("virHeight_Whole"), DietStore::Words::height},
        {QStringLiteral("virHeight_Decimal"), DietStore::Words::height},
        {QStringLiteral("txtStarting_Weight"), DietStore::Words::startingWeight},
        {QStringLiteral("txtGoal_Weight"), DietStore::Words::goalWeight},
        {QStringLiteral("virWeight"), DietStore::Words::weeklyRate},
        {QStringLiteral("DTPBirthdate"), DietStore::Words::birthdate},
        {QStringLiteral("DTPStarting_Date"), DietStore::Words::startingDate},
        {QStringLiteral("DTPGoal_Date"), DietStore::Words::goalDate}};
    // The name shown in the messages about damaged fields.
    const QString dietName = rsDiets->value(QStringLiteral("Diet_Name")).toString();
    for (const BoxCheck& box : m_boxChecks) {
        // The checks are for what the person enters: a stored value left as it was keeps, unless
        // its field is damaged.
        const bool changed = boxValue(box.control) != m_shownValues.value(box.name);
        // Boxes with no entry here get an empty field word, and they are checked only when
        // changed.
        const QString field = fieldOf.value(box.name);
        const bool damaged = m_damaged.contains(field);
        if (!changed && !damaged) continue;
        QString message;
        // trap returns false when the check threw, and that alone refuses the save.
        const bool checked = trap(box.procedure, [&](ErrorScope& scope) {
            scope.step(10);
            message = box.check().message;
        });
        // A refused box says so as if it were left, and takes the focus.
        if (!checked || (!message.isEmpty() && !m_rechecks[box.name]())) return false;
        auto* date = qobject_cast<QDateEdit*>(box.control);
        if (damaged && date && date->date() == date->minimumDate()) {
            // A day that could not be read shows the picker's first day, which is no value of the
            // diet: the person enters one.
            frmMessage::Show(QStringLiteral("The %1 of the diet \"%2\" is damaged: enter it again and save.,1")
                                 .arg(field, dietName));
            box.control->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    // The lists show nothing for a damaged unit system or activity level: one is chosen.
    for (const auto& [field, list] :
         {std::pair{DietStore::Words::unitSystem, cmbMeasure}, std::pair{DietStore::Words::activity, cmbActivity}}) {
        if (!m_damaged.contains(field) || list->currentIndex() >= 0) continue;
        frmMessage::Show(
            QStringLiteral("The %1 of the diet \"%2\" is damaged: choose one and save.,1").arg(field, dietName));
        list->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// Lists the required fields that are empty in one message; returns false only when one is missing,
// so an error trapped inside leaves the result true.
bool frmDiet::Validate()
{
    bool result = true;
    trap("Validate", [this, &result](ErrorScope& scope) {
        scope.step(10);
        const DietLogic::Missing missing =
            DietLogic::validateForSave(txtDiet_Name->text(), txtStarting_Weight->text(), txtGoal_Weight->text(),
                                       txtHeight->text(), virHeight_Whole->text(), virWeight->text());
        if (missing != DietLogic::Missing::None) {
            scope.step(20);
            Modal::messageBox(DietLogic::missingText(missing), QStringLiteral("Fields Required"));
            result = false;
        }
    });
    return result;
}

void frmDiet::cmdDelete_Click()
{
    trap("cmdDelete_Click", [this](ErrorScope& scope) {
        scope.step(10);
        // There is nothing to delete without a row or while a new one is being added.
        if (!rsDiets->onRow() || rsDiets->isAdding()) return;
        const qint32 code = Values::int32(rsDiets->value(QStringLiteral("Diet_Code")));
        // The sample diet's code is refused before any confirmation is asked.
        if (code == DietLogic::kSampleDietCode) {
            scope.step(20);
            frmMessage::Show(QStringLiteral("This sample diet cannot be deleted!,1"));
            return;
        }
        scope.step(30);
        if (!frmMessage::Show(QStringLiteral("Are you sure that you want to delete this Diet?,2"))) return;
        scope.step(40);
        // The diet goes from the store first; then the pending edit is dropped and its row taken
        // out of the cursor.
        DietStore::deleteDiet(code);
        rsDiets->cancelEdit();
        rsDiets->removeCurrent();
        scope.step(50);
        // The lambda opens a new diet and restores the regular caption; showLastOrEmpty decides
        // when it runs.
        showLastOrEmpty([this] {
            cmdNew_Click();
            setRegularCaption();
        });
    });
}

void frmDiet::cmdCancel_Click()
{
    trap("cmdCancel_Click", [this](ErrorScope& scope) {
        scope.step(10);
        // In new mode cancel drops the added row and shows a stored one; otherwise it closes the
        // window.
        if (isNewMode()) {
            NewRecord = false;
            rsDiets->cancelEdit();
            showLastOrEmpty();
        } else {
            scope.step(20);
            close();
        }
    });
}

void frmDiet::cmdFind_Click()
{
    trap("cmdFind_Click", [this](ErrorScope& scope) {
        scope.step(10);
        // A code of 0 means no diet was picked, and the cursor stays where it was.
        ThisDietCode = frmFindRecipe::FindCode(QStringLiteral("EditDiets"));
        scope.step(20);
        if (ThisDietCode != 0) {
            // The search starts from the first row, so a match above the current row is found too.
            rsDiets->moveFirst();
            const qint32 wanted = ThisDietCode;
            rsDiets->find([wanted](const RecordCursor& c, int row) {
                // Codes are compared as 64-bit integers.
                return c.valueAt(row, QStringLiteral("Diet_Code")).toLongLong() == wanted;
            });
        }
    });
}

void frmDiet::cmdNutrients_Click()
{
    trap("cmdNutrients_Click", [](ErrorScope& scope) {
        scope.step(10);
        // The nutrient window runs modally over this one.
        Modal::exec(WindowRegistry::instance<frmNutrientsHK>());
    });
}

void frmDiet::cmdChoose_Click()
{
    trap("cmdChoose_Click", [this](ErrorScope& scope) {
        scope.step(10);
        // Only a stored diet can be made current; an unsaved one has no code.
        if (!rsDiets->onRow() || rsDiets->value(QStringLiteral("Diet_Code")).isNull()) return;
        const auto row = DietStore::currentDietRow(Values::int32(rsDiets->value(QStringLiteral("Diet_Code"))));
        // No current-diet row for this code: nothing is changed.
        if (!row) return;
        scope.step(20);
        // The diet made current takes the target the goal last computed for it on screen (the
        // previous diet's target must not stay behind); the calorie-derived amounts follow it.
        DietStore::MakeCurrent how;
        how.calories = DietStore::MakeCurrent::Calories::Given;
        how.givenCalories = ShownDietCalories;
        const DietStore::MadeCurrent made =
            DietStore::makeDietCurrent([&row](const QString& column) { return row->value(column); }, how);
        // A damaged stored diet is named and is not made current.
        if (!made.damaged.isEmpty()) {
            frmMessage::Show(made.damaged);
            return;
        }
        scope.step(40);
        // The title takes the program's current-diet name as it stands after the call.
        setWindowTitle(G().gDietName);
        scope.step(50);
        frmMessage::Show(QStringLiteral(" The diet ") + G().gDietName + QStringLiteral(" is now the current diet.,1"));
    });
}

// A switch of system converts every number box into the new units, then restates the goal amount
// in them. Example: METRIC to IMPERIAL turns the weights and rate through
// DietLogic::convertedWeight and the height parts through convertedHeight.
void frmDiet::cmbMeasure_Click()
{
    trap("cmbMeasure_Click", [this](ErrorScope& scope) {
        scope.step(10);
        // Picking the system already shown converts nothing.
        if (cmbMeasure->currentText() == LastMeasure) return;
        // The labels follow the new system before any box is converted.
        GetCurrentLabelsFromCombo();
        // A diet whose stored system was damaged: the boxes are in no known system, nothing is converted.
        if (LastMeasure.isEmpty()) {
            LastMeasure = cmbMeasure->currentText();
            return;
        }
        if (!ChangeNumbers()) {
            // A box that is not a number stops the switch with nothing converted: the unit box
            // and the labels go back to the system the values are still in.
            cmbMeasure->setCurrentIndex(cmbMeasure->findText(LastMeasure));
            GetCurrentLabelsFromCombo();
            return;
        }
        // Runs only after every box was converted, so the goal sentence and the boxes name the
        // same units.
        ChangeGoal();
        // Moves only after a successful switch; after a failed one it still names the system the
        // boxes are in.
        LastMeasure = cmbMeasure->currentText();
    });
}

void frmDiet::cmbActivity_Click()
{
    // Re-picking the same level recomputes nothing.
    if (cmbActivity->currentText() == LastActivity) return;
    UpdateGoalFromScreen();
    LastActivity = cmbActivity->currentText();
}

// Reruns the check of the box left last, when it is one of the listed boxes.
void frmDiet::Picture1_Click()
{
    trap("Picture1_Click", [this](ErrorScope& scope) {
        scope.step(10);
        const QString last = LastControl;
        static const QStringList order = {QStringLiteral("DTPStarting_Date"),   QStringLiteral("DTPGoal_Date"),
                                          QStringLiteral("DTPBirthdate"),       QStringLiteral("virWeight"),
                                          QStringLiteral("virHeight_Whole"),    QStringLiteral("virHeight_Decimal"),
                                          QStringLiteral("txtStarting_Weight"), QStringLiteral("txtGoal_Weight")};
        // Only a box that has a recheck registered can be rerun.
        if (order.contains(last) && m_rechecks.contains(last)) m_rechecks[last]();
    });
}

void frmDiet::txtWeight_Change(QLineEdit* box)
{
    // setText raises another change, which then finds the box non-empty and stops.
    if (box->text().isEmpty()) box->setText(QStringLiteral("0"));
}

void frmDiet::txtHeight_Change()
{
    trap("txtHeight_Change", [this](ErrorScope& scope) {
        scope.step(10);
        // The "0" set here fires this handler again, and that pass splits it.
        if (txtHeight->text().isEmpty()) {
            txtHeight->setText(QStringLiteral("0"));
            return;  // the change to "0" splits the height
        }
        scope.step(20);
        // Without a row the boxes keep what they show.
        if (rsDiets->onRow()) GetHeight();
    });
}

// --- units and height -------------------------------------------------------------------------------

void frmDiet::setLabels(const QString& code)
{
    // The two height parts' units, both weights' units and the weekly rate's unit all come from
    // the one code.
    const DietLogic::UnitLabels labels = DietLogic::unitLabels(code);
    lblWhole->setText(labels.whole);
    lblDecimal->setText(labels.part);
    lblStartWeight->setText(labels.startWeight);
    lblGoalWeight->setText(labels.goalWeight);
    lblWLRUnits->setText(labels.weeklyRate);
}

// The labels of the system stored in the row.
void frmDiet::GetCurrentLabels()
{
    trap("GetCurrentLabels", [this](ErrorScope& scope) {
        scope.step(10);
        setLabels(storedCode());
    });
}

// The labels of the system shown in the list; it traps under the same procedure name as
// GetCurrentLabels.
void frmDiet::GetCurrentLabelsFromCombo()
{
    trap("GetCurrentLabels", [this](ErrorScope& scope) {
        scope.step(10);
        setLabels(chosenCode());
    });
}

void frmDiet::GetHeight()
{
    trap("GetHeight", [this](ErrorScope& scope) {
        scope.step(10);
        const auto height = Numbers::parse(txtHeight->text());
        // A hidden height that is not a number is reported and logged through trap, and the boxes
        // keep what they show.
        if (!height) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
        scope.step(20);
        // A system neither "M" nor "P" (another tool wrote it) splits per 100, as Save composes it for a
        // unit box that shows none: the boxes then hold this diet's height, never the last diet's.
        const auto parts = DietLogic::splitHeight(
            *height, m_heightSystem == QLatin1String("P") ? m_heightSystem : QStringLiteral("M"));
        // When splitHeight returns nothing, the boxes keep their text.
        if (!parts) return;
        // The parts are set with input ignored, so setting them starts no check or recompute.
        QScopedValueRollback<bool> guard(ignoreInput, true);
        virHeight_Whole->setText(parts->whole);
        virHeight_Decimal->setText(parts->part);
    });
}

// Composes the height from the boxes in the list's units and puts it in the hidden box that
// commitFields stores.
void frmDiet::SetHeightToDataBase()
{
    trap("SetHeightToDataBase", [this](ErrorScope& scope) {
        scope.step(10);
        const QString height = screenHeightText();
        scope.step(20);
        // The height is now in the chosen system, and the boxes split it back in that system.
        m_heightSystem = chosenCode();
        txtHeight->setText(height);
    });
}

QString frmDiet::screenHeightText() const
{
    const auto whole = Numbers::parse(virHeight_Whole->text());
    const auto part = Numbers::parse(virHeight_Decimal->text());
    // Thrown to the caller, which runs it inside trap.
    if (!whole || !part) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
    // The list's text chooses how the whole and part are combined.
    return Numbers::singleText(DietLogic::composeHeight(*whole, *part, cmbMeasure->currentText()));
}

float frmDiet::screenHeight() const
{
    // Read back from the text Save stores, so that the goal on screen and the stored one agree to the bit.
    const auto height = Numbers::parse(screenHeightText());
    if (!height) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
    return Numbers::toSingle(*height);
}

bool frmDiet::ChangeNumbers()
{
    // Stays false when any box fails to read, so that cmbMeasure_Click puts the list back.
    bool converted = false;
    trap("ChangeNumbers", [this, &converted](ErrorScope& scope) {
        const QString unit = cmbMeasure->currentText();
        // The list already shows the new system: IMPERIAL means the boxes still hold metric
        // values, to be turned into imperial ones.
        const bool toImperial = unit == QLatin1String("IMPERIAL");
        // A list text that is neither system converts nothing and counts as done.
        if (!toImperial && unit != QLatin1String("METRIC")) {
            converted = true;  // nothing to convert
            return;
        }
        auto read = [](QLineEdit* box) {
            const auto value = Numbers::parse(box->text());
            if (!value) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
            return Numbers::toSingle(*value);
        };
        // Every box is read before any is written, so that a box that is not a number leaves all
        // of them in the system they are in.
        scope.step(10);
        const float starting = read(txtStarting_Weight);
        scope.step(20);
        const float goal = read(txtGoal_Weight);
        scope.step(30);
        // Both height parts are read and converted together, since their split depends on the
        // system.
        const auto height = DietLogic::convertedHeight(read(virHeight_Whole), read(virHeight_Decimal), toImperial);
        scope.step(50);
        const float rate = read(virWeight);
        scope.step(60);
        const QString startingText = DietLogic::convertedWeight(starting, toImperial);
        const QString goalText = DietLogic::convertedWeight(goal, toImperial);
        const QString rateText = DietLogic::convertedWeight(rate, toImperial);
        scope.step(70);
        // Written only once every box has read and converted.
        txtStarting_Weight->setText(startingText);
        txtGoal_Weight->setText(goalText);
        virHeight_Whole->setText(QString::number(height.first));
        virHeight_Decimal->setText(QString::number(height.second));
        virWeight->setText(rateText);
        converted = true;
    });
    return converted;
}

// --- goal -------------------------------------------------------------------------------------------

float frmDiet::GetCurrentWeight()
{
    // 0 means no journal weight; the goal then takes the starting weight instead.
    float weight = 0;
    trap("GetCurrentWeight", [this, &weight](ErrorScope& scope) {
        scope.step(10);
        // A diet not stored yet has no journal: its starting weight stands in.
        const QVariant code = rsDiets->onRow() ? rsDiets->value(QStringLiteral("Diet_Code")) : QVariant();
        // A diet without a code has no journal.
        if (code.isNull()) return;
        weight = DietStore::latestWeight(Values::int32(code));
    });
    return weight;
}

// Both entry points share computeAndShowGoal: one reads the stored row, the other the boxes and
// lists.
void frmDiet::UpdateGoal() { computeAndShowGoal(false); }
void frmDiet::UpdateGoalFromScreen() { computeAndShowGoal(true); }

DietStore::DietReading frmDiet::shownDiet() const
{
    // A diet not stored yet has no code; its name and sex are the boxes' (the reader judges neither).
    return DietStore::readDiet([this](const QString& column) {
        // Pending values count, so a row committed by Save is read with its new values.
        const QVariant value = rsDiets->value(column);
        if (!value.isNull()) return value;
        if (column == QLatin1String("Diet_Code")) return QVariant(0);
        if (column == QLatin1String("Diet_Name") || column == QLatin1String("Gender")) return QVariant(QString());
        // Any other null goes to the reader as it is, where it can be named damaged.
        return value;
    });
}

// Returns false for a readable diet. Otherwise the goal sentence says which fields to mend, and
// the advice message is shown once per diet code; later calls for the same diet only rewrite the
// sentence.
bool frmDiet::damagedShown()
{
    const DietStore::DietReading shown = shownDiet();
    if (shown.row) return false;
    // The units of the boxes to mend, as the unit box shows them.
    GetCurrentLabelsFromCombo();
    // The goal waits for the fields to be mended; the person is told once per diet shown.
    const bool one = shown.damaged.size() == 1;
    lblGoal->setText(QStringLiteral("The goal is worked out once the %1 %2 mended: enter %3 and save.")
                         .arg(DietStore::inWords(shown.damaged), one ? QStringLiteral("is") : QStringLiteral("are"),
                              one ? QStringLiteral("it") : QStringLiteral("them")));
    const QVariant code = rsDiets->value(QStringLiteral("Diet_Code"));
    if (m_damageTold != code) {
        m_damageTold = code;
        // With the rate damaged, the goal switches to by rate so that its box can be typed in.
        if (shown.damaged.contains(DietStore::Words::weeklyRate)) {
            // The rate's box takes typing only while the goal is by rate.
            optLossRate->setChecked(true);
            DTPGoal_Date->setEnabled(false);
            virWeight->setEnabled(true);
        }
        frmMessage::Show(damagedAdvice(shown.damaged));
    }
    return true;
}

// Sorts the damaged fields into those the person enters again, tracked nutrients that Save
// empties, the ratio method and the reminders, and adds one sentence for each kind present.
// Example: height and method damaged gives "enter the <height> again and save." followed by the
// method sentence.
QString frmDiet::damagedAdvice(const QStringList& fields) const
{
    // What the person enters again, and what Save mends itself (the fields without a box here).
    QStringList entered, emptied;
    bool method = false, reminders = false;
    for (const QString& field : fields) {
        if (DietStore::Words::isTrackedNutrient(field))
            emptied << field;
        else if (field == DietStore::Words::method)
            method = true;
        else if (field == DietStore::Words::exerciseReminder || field == DietStore::Words::foodReminder)
            reminders = true;
        else
            entered << field;
    }
    const bool one = fields.size() == 1;
    QString advice = QStringLiteral("The %1 of the diet \"%2\" %3 damaged:")
                         .arg(DietStore::inWords(fields), rsDiets->value(QStringLiteral("Diet_Name")).toString(),
                              one ? QStringLiteral("is") : QStringLiteral("are"));
    if (!entered.isEmpty())
        advice +=
            entered.size() == fields.size()
                ? (one ? QStringLiteral(" enter it again and save.") : QStringLiteral(" enter them again and save."))
                : QStringLiteral(" enter the %1 again and save.").arg(DietStore::inWords(entered));
    if (!emptied.isEmpty())
        advice += QStringLiteral(" Save empties %1; choose the nutrient in Nutrients once the diet is current.")
                      .arg(emptied.size() == 1 && one ? QStringLiteral("it") : DietStore::inWords(emptied));
    if (method) advice += QStringLiteral(" Save sets the carbohydrate/fat/protein method to the first, USDA.");
    if (reminders) advice += QStringLiteral(" Save turns the journals' reminders off.");
    // The suffix after the comma is passed to frmMessage::Show along with the text.
    return advice + QStringLiteral(",1");
}

// Gathers the goal inputs from the stored row, or from the boxes when fromScreen is true, then
// runs DietLogic::computeGoal and writes the results to the shared goal members and the sentence.
// A damaged diet stops before any input is read.
void frmDiet::computeAndShowGoal(bool fromScreen)
{
    DietLogic::GoalOutcome out;
    trap("UpdateGoal", [&](ErrorScope& scope) {
        if (!rsDiets->onRow() || damagedShown()) return;
        // A row is there, since damagedShown returned false.
        const DietStore::DietRow record = *shownDiet().row;
        // A box that is not a number stops the goal with a reported type mismatch.
        auto screen = [](QLineEdit* box) {
            const auto value = Numbers::parse(box->text());
            if (!value) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
            return *value;
        };
        DietLogic::GoalInputs in;
        scope.step(10);
        in.currentBasis = optCurrent->isChecked();
        in.byDate = optLossDate->isChecked();
        in.now = Clock::now();
        if (fromScreen) {
            // A stored factor the list does not offer (0.8) stays the diet's until one is picked.
            in.activity = cmbActivity->currentIndex() >= 0 ? Numbers::toSingle(cmbActivity->currentData().toDouble())
                                                           : record.activity;
            GetCurrentLabelsFromCombo();
        } else {
            in.activity = record.activity;
            GetCurrentLabels();
        }
        // The screen's sentence is the one Save will store: every input it has from the screen, the
        // unit system included, with the journal's weight in the system chosen there (as Save converts it).
        const QString storedSystem = record.system;
        // The list's system when computing from the screen and one is chosen; otherwise the stored
        // one.
        const QString system = fromScreen && !chosenCode().isEmpty() ? chosenCode() : storedSystem;
        scope.step(20);
        in.currentWeight = GetCurrentWeight();
        // The journal's weight is in the stored system and is converted when the screen shows the
        // other: stored metric shown as "P" multiplies by kLbPerKgDouble, the reverse divides.
        if (in.currentWeight != 0 && system != storedSystem)
            in.currentWeight = Numbers::toSingle(system == QLatin1String("P") ? in.currentWeight * kLbPerKgDouble
                                                                              : in.currentWeight / kLbPerKgDouble);
        // With no journal weight the starting weight stands in: the box's from the screen, the
        // row's otherwise.
        if (in.currentWeight == 0)
            in.currentWeight =
                fromScreen ? Numbers::toSingle(screen(txtStarting_Weight)) : Numbers::toSingle(record.startingWeight);
        scope.step(30);
        if (fromScreen) {
            in.goalWeight = screen(txtGoal_Weight);
            in.startingWeight = screen(txtStarting_Weight);
            in.weeklyRate = screen(virWeight);
            in.goalDate = DTPGoal_Date->date();
            in.startDate = DTPStarting_Date->date();
            if (in.currentBasis) {
                // The current basis works in single precision throughout.
                in.goalWeight = Numbers::toSingle(in.goalWeight);
                in.weeklyRate = Numbers::toSingle(in.weeklyRate);
            }
        } else {
            in.goalWeight = record.goalWeight;
            in.startingWeight = record.startingWeight;
            in.weeklyRate = record.weightLoss;
            in.goalDate = record.goalDate;
            // From the row every input is the stored one, the dates included.
            in.startDate = record.startingDate;
        }
        in.code = system;
        if (fromScreen) {
            in.birthdate = DTPBirthdate->date();
            in.height = screenHeight();
            in.gender = cmbGender->currentIndex() >= 0 ? cmbGender->currentData().toString() : record.gender;
            // From the screen, the row's activity is replaced by the one the lists give.
            in.recordActivity = in.activity;
        } else {
            in.birthdate = record.birthdate;
            in.height = record.height;
            in.gender = record.gender;
            in.recordActivity = record.activity;
        }
        scope.step(40);
        // A target computed before a failure is still kept, so Choose Diet uses the latest one;
        // the error then goes on to trap.
        try {
            DietLogic::computeGoal(in, out);
        } catch (...) {
            if (out.target) ShownDietCalories = *out.target;
            throw;
        }
        CurrentWeight = in.currentWeight;
        LossPerDay = out.lossPerDay;
        CaloriesToCut = out.caloriesToCut;
        // Reached only after computeGoal returned, which the code takes as a target being set.
        ShownDietCalories = *out.target;
        GoalReachDate = out.reachDate.value_or(QDate());
        scope.step(50);
        // The sentence takes a weekly amount, seven times the daily loss, in the units the rate
        // label shows.
        lblGoal->setText(DietLogic::goalSentence(in.byDate, in.goalDate, LossPerDay * 7, lblWLRUnits->text(),
                                                 CaloriesToCut, ShownDietCalories, GoalReachDate));
        scope.step(60);
        // Asking for an adjusted goal takes precedence over the large-cut warning; only one
        // message is shown.
        if (out.adjustGoal)
            frmMessage::Show(QStringLiteral("Please adjust your goal!,1"));
        else if (out.warn)
            frmMessage::Show(DietLogic::kTooLargeCut);
    });
}

// Restates the last computed weekly amount in the new units without recomputing the goal. Example:
// a daily loss of 0.2 gives 1.4 a week, divided by kLbPerKgRounded when switching to METRIC and
// multiplied by it for IMPERIAL.
void frmDiet::ChangeGoal()
{
    trap("ChangeGoal", [this](ErrorScope& scope) {
        scope.step(10);
        float amount = 0;
        if (cmbMeasure->currentText() == QLatin1String("METRIC")) {
            lblWLRUnits->setText(QStringLiteral("kgs/week"));
            amount = LossPerDay * 7 / kLbPerKgRounded;
        } else {
            lblWLRUnits->setText(QStringLiteral("lbs/week"));
            amount = LossPerDay * 7 * kLbPerKgRounded;
        }
        scope.step(20);
        // A damaged diet keeps the damage sentence that damagedShown wrote.
        if (damagedShown()) return;
        const bool byDate = optLossDate->isChecked();
        // The goal date comes from the stored row, not from the picker.
        const QDate goalDate = byDate ? shownDiet().row->goalDate : QDate();
        lblGoal->setText(DietLogic::goalSentence(byDate, goalDate, amount, lblWLRUnits->text(), CaloriesToCut,
                                                 ShownDietCalories, GoalReachDate));
    });
}

void frmDiet::optLossDate_Click()
{
    // By date: the picker takes input and the rate box does not; the goal is then recomputed from
    // the screen.
    DTPGoal_Date->setEnabled(true);
    virWeight->setEnabled(false);
    UpdateGoalFromScreen();
}

void frmDiet::optLossRate_Click()
{
    // By rate: the rate box takes input and the picker does not.
    DTPGoal_Date->setEnabled(false);
    virWeight->setEnabled(true);
    UpdateGoalFromScreen();
}

void frmDiet::optBasis_Click()
{
    if (NewRecord) return;  // the basis of a diet being added is chosen once it is stored
    UpdateGoalFromScreen();
}

// --- events -----------------------------------------------------------------------------------------

bool frmDiet::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left press on the page itself reaches Picture1_Click; the event is always passed on,
    // never consumed.
    if (watched == Picture1 && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        Picture1_Click();
    return QWidget::eventFilter(watched, event);
}

void frmDiet::closeEvent(QCloseEvent* event)
{
    // Closing is always accepted, after the unload steps.
    Form_Unload();
    event->accept();
}

// A zero move, then the pending edit is dropped and the cursor detached from the window.
void frmDiet::Form_Unload()
{
    trap("Form_Unload", [this](ErrorScope& scope) {
        scope.step(10);
        rsDiets->moveRelative(0);
        scope.step(20);
        rsDiets->cancelEdit();
        detachCursor();
    });
}
