#include "templates/frmSetMeals.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTableView>

#include "app/FoodHandOver.h"
#include "app/GlobalVariables.h"
#include "app/frmFindRecipe.h"
#include "foodsearch/frmFindFoods.h"
#include "mealjournal/FoodEntry.h"
#include "platform/AppError.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/Numbers.h"
#include "platform/RecordCursor.h"
#include "platform/Twips.h"
#include "platform/Values.h"
#include "templates/SetMealStore.h"
#include "templates/frmAddUptDelSM.h"
#include "templates/frmCopyTo.h"

namespace {
const QString kForm = QStringLiteral("frmSetMeals");
const QString kCode = QStringLiteral("ID");
const QString kName = QStringLiteral("MealName");
const QString kDiet = QStringLiteral("DietCode");
const QString kNewName = QStringLiteral("Enter meal name...");

QString amountText(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QString() : Numbers::format(v.toDouble(), QStringLiteral("####0.00"));
}

const int kPyrTitleTops[] = {570, 1215, 1860, 2490, 3135, 3780};
const int kPyrBarTops[] = {870, 1545, 2160, 2760, 3405, 4050};
const char* const kPyrTitles[] = {"Grains", "Vegetables", "Fruits", "Fats", "Dairy", "Meats"};
const int kOptTops[] = {6090, 6450, 6780, 7140, 7470};

QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

// The dial face with its needle; the needle's ends are in the window's twips.
class DialFace : public QWidget {
public:
    DialFace(const SetMealTotals::Needle& needle, QWidget* parent) : QWidget(parent), m_needle(needle) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF origin(8670.0 / kTwipsPerPixel, 4890.0 / kTwipsPerPixel);
        p.setPen(QPen(Qt::darkGray, 1));
        p.drawArc(QRectF(QPointF(8820.0 / kTwipsPerPixel, 4980.0 / kTwipsPerPixel) - origin,
                         QSizeF(1860.0 / kTwipsPerPixel, 1860.0 / kTwipsPerPixel)),
                  0, 180 * 16);
        p.setPen(QPen(QColor(m_needle.red, m_needle.green, m_needle.blue), m_needle.width));
        p.drawLine(QPointF(SetMealTotals::kDialX1, SetMealTotals::kDialY1) / kTwipsPerPixel - origin,
                   QPointF(m_needle.x2, m_needle.y2) / kTwipsPerPixel - origin);
    }

private:
    const SetMealTotals::Needle& m_needle;
};
}  // namespace

frmSetMeals::frmSetMeals(QWidget* parent) : RecordEditor(kForm, parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    rsSetMealsP = new RecordCursor(this);
    rsSetMealsP->setObjectName(QStringLiteral("rsSetMealsP"));
    rsSetMealsC = new RecordCursor(this);
    rsSetMealsC->setObjectName(QStringLiteral("rsSetMealsC"));
    buildControls();
    setCancelButton(cmdCancel);
    setLeaveQuestion(QStringLiteral("Do you want to save chages to this meal?,2"));
    // The food chooser hands a food picked for a set meal to the line dialog.
    FoodHandOver::registerReceiver(QStringLiteral("AddSetMeals"), this, [](qint32 foodCode, const QString& foodName) {
        frmAddUptDelSM::Open(foodCode, foodName);
    });
    Form_Load();
}

void frmSetMeals::buildControls()
{
    setFixedSize(11400 / kTwipsPerPixel, 8200 / kTwipsPerPixel);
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

    freType = new QGroupBox(QStringLiteral("Meal"), this);
    freType->setObjectName(QStringLiteral("freType"));
    freType->setGeometry(twips(360, 1260, 7845, 615));
    auto makeOption = [this](const char* name, const QString& caption, int left) {
        auto* option = new QRadioButton(caption, freType);
        option->setObjectName(QString::fromLatin1(name));
        option->setGeometry(twips(left, 240, 1125, 300));
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !ignoreInput) BindGrid();
        });
        return option;
    };
    optAll = makeOption("optAll", QStringLiteral("All"), 240);
    optBT = makeOption("optBT", QStringLiteral("Breakfast"), 1725);
    optLH = makeOption("optLH", QStringLiteral("Lunch"), 3375);
    optSR = makeOption("optSR", QStringLiteral("Supper"), 5010);
    optSK = makeOption("optSK", QStringLiteral("Snack"), 6630);
    {
        QScopedValueRollback<bool> guard(ignoreInput, true);
        optAll->setChecked(true);
    }

    dgrItems = new QTableView(this);
    dgrItems->setObjectName(QStringLiteral("dgrItems"));
    dgrItems->setGeometry(twips(360, 1980, 7845, 2625));
    dgrItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgrItems->setSelectionMode(QAbstractItemView::SingleSelection);
    dgrItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgrItems->verticalHeader()->hide();
    dgrItems->verticalHeader()->setDefaultSectionSize(20);
    m_lines = new RecordTableModel(rsSetMealsC, this);
    rsSetMealsC->setRows(SetMeals::gridColumns(), {});
    m_lines->setColumns(SetMeals::gridColumns());
    m_lines->setFormatter(3, amountText);
    dgrItems->setModel(m_lines);
    followCursor(dgrItems, rsSetMealsC);
    dgrItems->viewport()->setMouseTracking(true);
    dgrItems->viewport()->installEventFilter(this);

    cmdAddEntry = makeButton("cmdAddEntry", QStringLiteral("&Add"), QStringLiteral("Add a new Entry"),
                             twips(390, 4860, 885, 705));
    cmdUpdateEntry =
        makeButton("cmdUpdateEntry", QStringLiteral("&Change"),
                   QStringLiteral("Press here to change values of chosen entry"), twips(1365, 4860, 885, 705));
    cmdDeleteEntry = makeButton("cmdDeleteEntry", QStringLiteral("&Delete"), QStringLiteral("Deletes the chosen entry"),
                                twips(2340, 4860, 885, 705));

    Adodc1 = new NavigatorBar(QStringLiteral("Adodc1"), this);
    Adodc1->setCaptionPrefix(QStringLiteral("Set meal Record: "));
    Adodc1->setGeometry(twips(390, 5730, 7845, 330));

    cmdNew = makeButton("cmdNew", QStringLiteral("&New"), QStringLiteral("To Plan/enter a New Date"),
                        twips(360, 6600, 1515, 1155));
    cmdUpdate = makeButton("cmdUpdate", QStringLiteral("&Save"), QStringLiteral("Saves Changes & New Record"),
                           twips(1950, 6600, 1515, 1155));
    cmdDelete = makeButton("cmdDelete", QStringLiteral("&Delete"), QString(), twips(3540, 6600, 1515, 1155));
    cmdToJournal = makeButton("cmdToJournal", QStringLiteral("&To Journal"),
                              QStringLiteral("Copy this meal to the meal journal."), twips(5130, 6600, 1515, 1155));
    cmdCancel = makeButton("cmdCancel", ExitCaption, QString(), twips(6720, 6600, 1515, 1155));

    buildTotals();

    connect(txtName, &QLineEdit::textChanged, this, &frmSetMeals::txtName_Change);
    connect(cmdNew, &QPushButton::clicked, this, &frmSetMeals::cmdNew_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmSetMeals::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmSetMeals::cmdDelete_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmSetMeals::cmdFind_Click);
    connect(cmdToJournal, &QPushButton::clicked, this, &frmSetMeals::cmdToJournal_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSetMeals::cmdCancel_Click);
    connect(cmdAddEntry, &QPushButton::clicked, this, &frmSetMeals::cmdAddEntry_Click);
    connect(cmdUpdateEntry, &QPushButton::clicked, this, &frmSetMeals::cmdUpdateEntry_Click);
    connect(cmdDeleteEntry, &QPushButton::clicked, this, &frmSetMeals::cmdDeleteEntry_Click);
}

void frmSetMeals::buildTotals()
{
    auto* label2 = new QLabel(QStringLiteral("P y r a m i d  T o t a l s"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(twips(8880, 330, 2400, 240));
    for (int i = 0; i < 6; ++i) {
        lblTitlePyr[i] = new QLabel(QString::fromLatin1(kPyrTitles[i]), this);
        lblTitlePyr[i]->setObjectName(indexed("lblTitlePyr", i));
        lblTitlePyr[i]->setGeometry(twips(8820, kPyrTitleTops[i], 1200, 240));
        lblPercent[i] = new QLabel(QStringLiteral("0"), this);
        lblPercent[i]->setObjectName(indexed("lblPercent", i));
        lblPercent[i]->setGeometry(twips(10080, kPyrTitleTops[i], 800, 240));
        imgRecPyr[i] = new QFrame(this);
        imgRecPyr[i]->setObjectName(indexed("imgRecPyr", i));
        imgRecPyr[i]->setFrameShape(QFrame::Box);
        imgRecPyr[i]->setGeometry(twips(8550, kPyrBarTops[i], 2535, 300));
        imgActPyr[i] = new QFrame(this);
        imgActPyr[i]->setObjectName(indexed("imgActPyr", i));
        imgActPyr[i]->setAutoFillBackground(true);
        QPalette palette = imgActPyr[i]->palette();
        palette.setColor(QPalette::Window, QColor(217, 250, 118));
        imgActPyr[i]->setPalette(palette);
        imgMore[i] = new QLabel(QStringLiteral("\u2713"), this);
        imgMore[i]->setObjectName(indexed("imgMore", i));
        imgMore[i]->setGeometry(twips(10890, kPyrTitleTops[i] + 15, 405, 225));
        imgMore[i]->hide();
    }
    auto* label3 = new QLabel(QStringLiteral("N u t r i e n t  T o t a l s"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setGeometry(twips(8850, 4650, 2400, 240));
    imgDial = new DialFace(lneDial, this);
    imgDial->setObjectName(QStringLiteral("imgDial"));
    imgDial->setGeometry(twips(8670, 4890, 2205, 1065));
    auto makeLabel = [this](const char* name, QRect where) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(where);
        label->setTextFormat(Qt::PlainText);
        return label;
    };
    lblNutPercent = makeLabel("lblNutPercent", twips(10560, 4890, 900, 240));
    lblNutAmount = makeLabel("lblNutAmount", twips(9090, 5160, 900, 240));
    lblNutUnit = makeLabel("lblNutUnit", twips(9990, 5160, 600, 240));
    imgNutrientOver = makeLabel("imgNutrientOver", twips(10980, 5520, 225, 435));
    imgNutrientOver->setText(QStringLiteral("!"));
    imgNutrientOver->hide();
    auto* nutrientGroup = new QButtonGroup(this);
    for (int i = 0; i < 10; ++i) {
        optNutrients[i] = new QRadioButton(this);
        nutrientGroup->addButton(optNutrients[i], i);
        optNutrients[i]->setObjectName(indexed("optNutrients", i));
        optNutrients[i]->setGeometry(twips(i < 5 ? 8490 : 9930, kOptTops[i % 5], 1400, 300));
        connect(optNutrients[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !ignoreInput) optNutrients_Click(i);
        });
    }
}

// ------------------------------------------------------------------------------------------------
// Loading and moving

void frmSetMeals::Form_Load()
{
    trap("Form_Load", [&](ErrorScope& s) {
        s.step(10);
        setWindowTitle(QStringLiteral("Set meals: ") + G().gDietName);
        FillNutrientOptions();
        s.step(20);
        SetMeals::CreateTempTable();
        s.step(30);
        InitializeRecordSet();
        s.step(40);
        if (rsSetMealsP->count() == 0) {
            rsSetMealsP->addNew();
            SetRecordsNew();
            SetFormNew();
            dgrItems->setEnabled(false);
            setRegularCaption();
            NoRecords();
            ClearGrid();
            SetButtons();
        } else {
            RecordsExist();
            optNutrients[0]->setChecked(true);
        }
        s.step(50);
        BindControls();
        s.step(60);
        attachCursor(rsSetMealsP, Adodc1);
        if (rsSetMealsP->count() > 0) rsSetMealsP_MoveComplete();
    });
}

void frmSetMeals::InitializeRecordSet()
{
    trap("InitializeRecordSet", [&] { rsSetMealsP->load(SetMeals::mealsQuery()); });
}

void frmSetMeals::BindControls()
{
    QScopedValueRollback<bool> guard(ignoreInput, true);
    txtName->setText(rsSetMealsP->onRow() ? rsSetMealsP->value(kName).toString() : QString());
}

qint32 frmSetMeals::currentCode() const
{
    if (!rsSetMealsP->onRow()) return 0;
    const QVariant code = rsSetMealsP->value(kCode);
    return code.isNull() || !code.isValid() ? 0 : code.toInt();
}

void frmSetMeals::rsSetMealsP_MoveComplete()
{
    trap("rsSetMealsP_MoveComplete", [&](ErrorScope& s) {
        s.step(10);
        BindControls();
        const qint32 code = currentCode();
        if (code == 0) return;
        s.step(20);
        // A failed load is reported and blocks the set meal's Save (the buffer refuses to write back).
        trap("PrepareTempTable", [&] { SetMeals::PrepareTempTable(code); });
        s.step(30);
        BindGrid();
    });
}

bool frmSetMeals::Adodc1_WillMove()
{
    if (m_saving || !rsSetMealsP->onRow()) return true;
    bool allowed = false;
    trap("Adodc1_WillMove", [&](ErrorScope& s) {
        s.step(10);
        // OK saves the set meal being left; a refused or failed save keeps it on screen.
        if (MealChanged && !leaveRecord()) return;
        MealChanged = false;
        s.step(20);
        if (!cmdDelete->isEnabled()) RecordsExist();
        allowed = true;
    });
    return allowed;
}

void frmSetMeals::discardChanges()
{
    MealChanged = false;
    if (rsSetMealsP->isEditing() && !rsSetMealsP->isAdding()) rsSetMealsP->cancelEdit();
    BindControls();
}

void frmSetMeals::txtName_Change()
{
    if (ignoreInput || !rsSetMealsP->onRow()) return;
    const QVariant stored = rsSetMealsP->value(kName);
    if (!stored.isNull() && stored.toString() != txtName->text()) MealChanged = true;
}

void frmSetMeals::closeEvent(QCloseEvent* event)
{
    // Unsaved changes go with the buffer; nothing is asked.
    try {
        detachCursor();
        SetMeals::DropTempTable();
    } catch (const std::exception&) {
    }
    event->accept();
}

// ------------------------------------------------------------------------------------------------
// Commands

void frmSetMeals::SetRecordsNew()
{
    QScopedValueRollback<bool> guard(ignoreInput, true);
    rsSetMealsP->setValue(kDiet, G().gDietCode);
    rsSetMealsP->setValue(kName, kNewName);
    BindControls();
}

void frmSetMeals::startNewMeal()
{
    if (!rsSetMealsP->addNew()) return;
    SetFormNew();
    SetRecordsNew();
    ClearGrid();
    SetButtons();
    setNewCaption();
}

void frmSetMeals::cmdNew_Click()
{
    trap("cmdNew_Click", [&] { startNewMeal(); });
}

void frmSetMeals::cmdUpdate_Click()
{
    if (!focusedFieldAccepts()) return;
    saveRecord();
}

bool frmSetMeals::Validate()
{
    if (txtName->text().isEmpty()) {
        showMessage(QStringLiteral("Must provide a name for the meal!,1"));
        return false;
    }
    return true;
}

bool frmSetMeals::saveRecord()
{
    if (!Validate()) return false;
    const QString name = txtName->text();
    try {
        QScopedValueRollback<bool> saving(m_saving, true);
        const qint32 code = SetMeals::saveMeal(currentCode(), name, G().gDietCode);
        {
            QScopedValueRollback<bool> guard(ignoreInput, true);
            rsSetMealsP->setValue(kCode, code);
            rsSetMealsP->setValue(kName, name);
            rsSetMealsP->setValue(kDiet, G().gDietCode);
        }
        rsSetMealsP->commitEdit();
        TheMealCode = code;
    } catch (const std::exception& e) {
        // Nothing was written: the lines, the change flag and the buttons stay as they were.
        const auto* error = dynamic_cast<const AppError*>(&e);
        Modal::messageBox(error ? error->description() : QString::fromUtf8(e.what()));
        return false;
    }
    MealChanged = false;
    RecordsExist();
    SetFormRegular();
    return true;
}

void frmSetMeals::cmdCancel_Click()
{
    if (!isNewMode()) {
        close();
        return;
    }
    trap("cmdCancel_Click", [&](ErrorScope& s) {
        s.step(10);
        MealChanged = false;
        if (rsSetMealsP->isAdding()) {
            rsSetMealsP->cancelEdit();
        } else {
            // The first line stored the new set meal: it goes again.
            s.step(20);
            SetMeals::deleteMeal(currentCode());
            if (rsSetMealsP->isEditing()) rsSetMealsP->cancelEdit();
            rsSetMealsP->removeCurrent();
        }
        s.step(30);
        if (rsSetMealsP->count() > 0) {
            rsSetMealsP->moveLast();
            RecordsExist();
            SetFormRegular();
        } else {
            SetFormNew();
            NoRecords();
            ClearGrid();
        }
    });
}

void frmSetMeals::cmdDelete_Click()
{
    trap("cmdDelete_Click", [&](ErrorScope& s) {
        if (!rsSetMealsP->onRow() || rsSetMealsP->isAdding()) return;
        s.step(10);
        if (!showMessage(QStringLiteral("Are you sure you want delete this meal? ") +
                         rsSetMealsP->value(kName).toString() + QStringLiteral(",2")))
            return;
        s.step(20);
        SetMeals::deleteMeal(currentCode());
        MealChanged = false;
        if (rsSetMealsP->isEditing()) rsSetMealsP->cancelEdit();
        rsSetMealsP->removeCurrent();
        s.step(30);
        if (rsSetMealsP->count() > 0) {
            rsSetMealsP->moveLast();
            RecordsExist();
            return;
        }
        s.step(40);
        SetMeals::DeleteFromTempTable();
        startNewMeal();
        setRegularCaption();
        ClearGrid();
    });
}

void frmSetMeals::cmdFind_Click()
{
    trap("cmdFind_Click", [&](ErrorScope& s) {
        s.step(10);
        TheMealCode = frmFindRecipe::FindCode(QStringLiteral("SetMeals"));
        if (TheMealCode == 0) return;
        s.step(20);
        const qint32 wanted = TheMealCode;
        if (!rsSetMealsP->moveFirst()) return;
        rsSetMealsP->find([wanted](const RecordCursor& c, int row) { return c.valueAt(row, kCode).toInt() == wanted; });
    });
}

void frmSetMeals::cmdToJournal_Click()
{
    trap("cmdToJournal_Click", [&] {
        if (!GetMealCode()) return;
        frmCopyTo::Open(QStringLiteral("SetMeals"));
    });
}

// ------------------------------------------------------------------------------------------------
// States

void frmSetMeals::SetFormNew()
{
    for (QWidget* w :
         {static_cast<QWidget*>(cmdNew), static_cast<QWidget*>(cmdDelete), static_cast<QWidget*>(cmdToJournal),
          static_cast<QWidget*>(cmdFind), static_cast<QWidget*>(cmdUpdateEntry), static_cast<QWidget*>(cmdDeleteEntry),
          static_cast<QWidget*>(Adodc1)})
        w->setEnabled(false);
    cmdUpdate->setEnabled(true);
    cmdAddEntry->setEnabled(true);
    ClearTotals();
}

void frmSetMeals::SetFormRegular()
{
    cmdUpdate->setEnabled(true);
    const bool browsing = !isNewMode();
    for (QWidget* w : {static_cast<QWidget*>(cmdDelete), static_cast<QWidget*>(cmdToJournal),
                       static_cast<QWidget*>(cmdFind), static_cast<QWidget*>(Adodc1)})
        w->setEnabled(browsing);
    if (browsing) cmdNew->setEnabled(true);
}

void frmSetMeals::NoRecords()
{
    for (QWidget* w : {cmdNew, cmdDelete, cmdToJournal, cmdFind, cmdUpdateEntry, cmdDeleteEntry}) w->setEnabled(false);
    cmdUpdate->setEnabled(true);
}

void frmSetMeals::RecordsExist() { setRegularCaption(); }

// ------------------------------------------------------------------------------------------------
// The buffer and the grid

QString frmSetMeals::mealTypeFilter() const
{
    if (optAll->isChecked()) return QString();
    if (optBT->isChecked()) return QStringLiteral("B");
    if (optLH->isChecked()) return QStringLiteral("L");
    if (optSR->isChecked()) return QStringLiteral("S");
    return QStringLiteral("K");
}

void frmSetMeals::BindGrid()
{
    const qint32 code = currentCode();
    trap("BindGrid", [&](ErrorScope& s) {
        s.step(10);
        const QList<QVariantList> rows = SetMeals::gridRows(code, mealTypeFilter());
        s.step(20);
        rsSetMealsC->setRows(SetMeals::gridColumns(), rows);
        m_lines->setColumns(SetMeals::gridColumns());
        FormatGrid();
        SetButtons();
        s.step(30);
        if (rows.isEmpty()) {
            ClearTotals();
            GetSums();
            dgrItems->setEnabled(false);
        } else {
            dgrItems->setEnabled(true);
            GetSums();
            ShowPyramidTotals();
            ShowNutrientTotal(NutrientIndex);
        }
    });
}

void frmSetMeals::FormatGrid()
{
    for (int c : {0, 4, 5, 6}) dgrItems->setColumnHidden(c, true);
    dgrItems->setColumnWidth(1, 4400 / kTwipsPerPixel);
    dgrItems->setColumnWidth(2, 1775 / kTwipsPerPixel);
    dgrItems->setColumnWidth(3, 1025 / kTwipsPerPixel);
}

void frmSetMeals::ClearGrid()
{
    trap("ClearGrid", [&] {
        rsSetMealsC->setRows(SetMeals::gridColumns(), {});
        m_lines->setColumns(SetMeals::gridColumns());
        FormatGrid();
    });
}

void frmSetMeals::SetButtons()
{
    const bool lines = rsSetMealsC->count() > 0;
    cmdUpdateEntry->setEnabled(lines);
    cmdDeleteEntry->setEnabled(lines);
}

bool frmSetMeals::GetMealCode()
{
    bool ok = false;
    trap("GetMealCode", [&](ErrorScope& s) {
        s.step(10);
        if (rsSetMealsP->isAdding()) {
            // A line needs its set meal's code: the new set meal is stored now, under the name shown.
            const qint32 code = SetMeals::insertMeal(txtName->text(), G().gDietCode);
            {
                QScopedValueRollback<bool> guard(ignoreInput, true);
                rsSetMealsP->setValue(kCode, code);
                rsSetMealsP->setValue(kName, txtName->text());
            }
            rsSetMealsP->commitEdit();
        }
        s.step(20);
        const qint32 code = currentCode();
        if (code == 0) throw AppError(3021, QStringLiteral("No current record."));
        TheMealCode = code;
        ok = true;
    });
    return ok;
}

void frmSetMeals::SetRecordOnGrid()
{
    if (!rsSetMealsC->onRow() && rsSetMealsC->count() > 0) rsSetMealsC->moveFirst();
}

bool frmSetMeals::GetOtherData()
{
    bool ok = false;
    trap("GetOtherData", [&] {
        if (!rsSetMealsC->onRow())
            throw AppError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
        TheEntryCode = Values::int32(rsSetMealsC->value(QStringLiteral("EntryCode")));
        TheNDB_No = Values::int32(rsSetMealsC->value(QStringLiteral("NDB_No")));
        TheFoodName = rsSetMealsC->value(QStringLiteral("Name")).toString();
        ThePortion = Values::int32(rsSetMealsC->value(QStringLiteral("Portion")));
        ThePortionName = rsSetMealsC->value(QStringLiteral("Measure")).toString();
        TheAmount =
            Numbers::toSingle(Numbers::parse(amountText(rsSetMealsC->value(QStringLiteral("Amount")))).value_or(0.0));
        TheMealType = rsSetMealsC->value(QStringLiteral("MealType")).toString();
        ok = true;
    });
    return ok;
}

void frmSetMeals::cmdAddEntry_Click()
{
    trap("cmdAddEntry_Click", [&] {
        G().gCaller = QStringLiteral("AddSetMeals");
        TheMealType = optAll->isChecked() ? QStringLiteral("B") : mealTypeFilter();
        if (!GetMealCode()) return;
        frmFindFoods::Find(QStringLiteral("AddSetMeals"));
    });
}

void frmSetMeals::openLine(const QString& callerTag, const char* procedure)
{
    try {
        SetRecordOnGrid();
        G().gCaller = callerTag;
        if (!GetMealCode() || !GetOtherData()) return;
        frmAddUptDelSM::Open(0, QString());
    } catch (const std::exception& e) {
        ErrorScope(QString::fromLatin1(procedure), kForm).report(e);
    }
}

void frmSetMeals::cmdUpdateEntry_Click() { openLine(QStringLiteral("Update"), "cmdUpdateEntry_Click"); }

void frmSetMeals::cmdDeleteEntry_Click() { openLine(QStringLiteral("Delete"), "cmdDeleteEntry_Click"); }

bool frmSetMeals::eventFilter(QObject* watched, QEvent* event)
{
    if (dgrItems && watched == dgrItems->viewport() && event->type() == QEvent::MouseMove) {
        if (rsSetMealsC->count() == 0) {
            dgrItems->setToolTip(QString());
        } else {
            const QModelIndex index = dgrItems->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (index.isValid() && index.column() > 0)
                dgrItems->setToolTip(m_lines->data(index, Qt::DisplayRole).toString());
        }
    }
    return RecordEditor::eventFilter(watched, event);
}

// ------------------------------------------------------------------------------------------------
// The totals panel

void frmSetMeals::FillNutrientOptions()
{
    optNutrients[0]->setText(QStringLiteral("Calories"));
    for (int k = 1; k <= 9; ++k) optNutrients[k]->setText(G().gNutrient[k]);
}

void frmSetMeals::GetSums()
{
    rsSums = {};
    trap("GetSums", [&] {
        const QStringList codes = FoodEntry::checkedNutrientCodes(G().gNutrient);
        rsSums = SetMeals::sums(currentCode(), mealTypeFilter(), codes);
    });
}

void frmSetMeals::ShowPyramidTotals()
{
    const std::array<double, 6> actual = SetMealTotals::groupActuals(rsSums);
    const std::array<float, 6> recommended = SetMealTotals::groupRecommended(G().gDietCalories);
    for (int i = 0; i < 6; ++i) {
        const SetMealTotals::PyramidRow row = SetMealTotals::pyramidRow(actual[i], recommended[i]);
        lblPercent[i]->setText(row.percent);
        imgActPyr[i]->setProperty("widthTwips", row.width);
        imgActPyr[i]->setGeometry(twips(8610, kPyrBarTops[i] + 60, row.width, 195));
        imgActPyr[i]->setVisible(row.width > 0);
        imgMore[i]->setVisible(row.reached);
    }
}

void frmSetMeals::ShowNutrientTotal(int index)
{
    const SetMealTotals::NutrientDisplay d =
        index == 0 ? SetMealTotals::nutrientDisplay(rsSums[0], G().gDietCalories, QStringLiteral("kcal"))
                   : SetMealTotals::nutrientDisplay(rsSums[index], G().gNutRecommended[index], G().gNutUnits[index]);
    lblNutPercent->setText(d.percent);
    lblNutAmount->setText(d.amount);
    lblNutUnit->setText(d.unit);
    DrawDial(d.ratio);
}

void frmSetMeals::DrawDial(float ratio)
{
    lneDial = SetMealTotals::needle(ratio);
    imgNutrientOver->setVisible(lneDial.over);
    imgDial->update();
}

void frmSetMeals::ClearTotals()
{
    for (int i = 0; i < 6; ++i) {
        lblPercent[i]->setText(QStringLiteral("0"));
        imgActPyr[i]->setProperty("widthTwips", 0);
        imgActPyr[i]->setVisible(false);
        imgMore[i]->hide();
    }
    lblNutAmount->setText(QStringLiteral("0"));
    lblNutUnit->clear();
    lblNutPercent->setText(Numbers::format(0, QStringLiteral("##0.00")) + QStringLiteral("%"));
    DrawDial(0);
}

void frmSetMeals::optNutrients_Click(int index)
{
    NutrientIndex = index;
    ShowNutrientTotal(index);
}
