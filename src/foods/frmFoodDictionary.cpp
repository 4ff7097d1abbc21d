/*
 * Edits one food at a time: the current row of rsDictionary gives the description, the food group
 * and the energy plus nine tracked nutrients, and rsWeights lists the food's portions, read from a
 * work-table buffer (m_buffer, PortionBuffer). The constructor builds the controls and registers
 * the hand-over receivers, then Form_Load loads the list and the groups and labels the boxes. Each
 * move passes Adodc1_WillMove (save or leave) and then rsDictionary_MoveComplete (lock or unlock
 * the boxes, fill the buffer, rebind the grid). The value boxes show the stored per-100 g values
 * scaled to the chosen portion (the fixed 100 g row or a grid row, kept in m_on100grams and
 * m_chosenRow). Only typed boxes are turned back to per-100 g values into the row by
 * valueBox_Validate, and SaveFood inserts or updates the row through FoodStore.
 */
#include "foods/frmFoodDictionary.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QVBoxLayout>

#include "app/FoodHandOver.h"
#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "foods/FoodGroupStore.h"
#include "foods/frmAddUptDelPortion.h"
#include "foods/frmFDAllNutrients.h"
#include "pictures/PictureSlot.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/FocusMark.h"
#include "platform/KeyActions.h"
#include "platform/LongText.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/Numbers.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"
#include "platform/Values.h"
#include "platform/WindowParts.h"
#include "platform/WindowRegistry.h"
#include "servings/frmPyramidData.h"

namespace {
// The one tag for this window: the base editor's name, the key both receivers are registered
// under, and the caller tag passed to the food chooser and the all-nutrients window.
const QString kForm = QStringLiteral("frmFoodDictionary");
// SetRecordsNew gives every new row this description and the group code below.
const QString kNewFoodName = QStringLiteral("Enter new food...");
const QString kNewFoodGroup = QStringLiteral("2600");
// Numbers::format masks: this one for the nutrient boxes (SetNutrientAmounts), the next for the
// grid's Grams column.
const QString kValueMask = QStringLiteral("#####0.00");
const QString kGramsMask = QStringLiteral("######.00");

// Shown by eventFilter when a key that would change the text is pressed in a read-only value box.
const QString kOriginalFoodMessage = QStringLiteral(
    " Original foods cannot be updated from this screen, please use the nutrients screen to change original "
    "nutrients.,1");
const QString kGroupLockedMessage = QStringLiteral("The food group of an original food cannot be changed.,1");
// valueBox_Validate shows this instead of dividing a typed amount by the zero grams of the chosen
// portion.
const QString kZeroGramsMessage = QStringLiteral(
    "The selected portion weighs 0 grams, so no amount can be entered for it. Please select another portion.,1");
// GetInfo shows this when the buffer does not hold the food the portion dialog would be opened
// for.
const QString kBufferLostMessage = QStringLiteral(
    "The portions of this food could not be read, so they cannot be changed now. Please close the window and open "
    "it again.,1");

// Widths of the portion list's columns (twips / 15) and of its row-selector cells.
constexpr int kAmWidth = 500 / 15;
// With integer division the widths are 33, 155 and 56 pixels; buildPortions adds the 16-pixel
// selector and 20 more, so the list is 280 wide.
constexpr int kMeasureWidth = 2325 / 15;
constexpr int kGramsWidth = 850 / 15;
constexpr int kSelectorWidth = 16;
// Seven grid rows under the header and the fixed row: the list area is 2 × 20 + 7 × 20 + 4 = 184
// pixels high.
constexpr int kRowHeight = 20;
constexpr int kGridRows = 7;

// The positions of the food list's columns (the food query's order).
constexpr int kEnergyField = 3;
// Column 0 is NDB_No, 1 the description and 2 the group code; the nine tracked nutrients follow
// from column 4, so rowValues stops before column 13.
constexpr int kFirstTrackedField = 4;

// An invalid QVariant counts as null too, so a missing value shows as an empty box or cell.
bool isNull(const QVariant& value) { return !value.isValid() || value.isNull(); }

// One fixed cell of the header or the 100 g row, placed at x inside its row and kRowHeight high;
// the row itself is a plain widget, not part of the grid's model.
QLabel* cellLabel(const QString& text, int x, int width, QWidget* parent, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, 0, width, kRowHeight);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setContentsMargins(2, 0, 3, 0);
    return label;
}

// Auto-fill makes the Window colour paint the widget's ground; placeMarker calls this again to
// switch the fixed row between its tinted and white ground.
void setBackground(QWidget* widget, const QColor& colour)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}
}  // namespace

// The cursors exist before buildControls, which binds rsWeights to the grid's model; Form_Load
// runs last, once every control, receiver and hook is in place.
frmFoodDictionary::frmFoodDictionary(QWidget* parent) : RecordEditor(kForm, parent)
{
    rsDictionary = new RecordCursor(this);
    rsDictionary->setObjectName(QStringLiteral("rsDictionary"));
    rsWeights = new RecordCursor(this);
    rsWeights->setObjectName(QStringLiteral("rsWeights"));
    buildControls();

    // The food chooser moves this window to the food picked in it; while "Show this group only" is
    // ticked it offers that group alone.
    FoodHandOver::registerReceiver(
        kForm, this, [this](qint32 foodCode, const QString&) { MoveToFood(foodCode); },
        [this]() -> QString {
            // The chooser gets an empty filter unless the box is ticked and a food is shown; then
            // it gets that food's group code from column 2.
            if (!chkFoodGroup->isChecked() || !rsDictionary->onRow()) return QString();
            return rsDictionary->value(2).toString();
        });
    // What the all-nutrients window saves shows in this window's copy of the food at once.
    SavedNutrients::registerReceiver(kForm, this, [this](const QVariantMap& saved) { AllNutrientsSaved(saved); });

    // Loading shows the first food (or opens a new one) before any leave is questioned.
    attachCursor(rsDictionary, Adodc1, LeaveCheck::AfterLoad);
    setCancelButton(cmdCancel);
    setFirstBox(txtShrt_Desc);
    setBrowseControls({cmdNewFood, cmdDelete, cmdFind, cmdMoreNut, cmdPyramid, Adodc1});
    setEditControls({cmdUpdate});
    setRecordControls({chkFoodGroup});
    setLeaveQuestion(QStringLiteral("Do you want to save changes to this food?,2"));
    connect(chkFoodGroup, &QCheckBox::clicked, this, &frmFoodDictionary::chkFoodGroup_Click);
    connect(cmbFdGrp_Cd, &QComboBox::currentIndexChanged, this, &frmFoodDictionary::cmbFdGrp_Cd_Change);
    connect(cmbFdGrp_Cd, &QComboBox::activated, this, &frmFoodDictionary::cmbFdGrp_Cd_Click);
    // textEdited fires only for the user's typing, never for setText, so showing a food never
    // marks it changed; typing back the stored text leaves the flag as it was.
    connect(txtShrt_Desc, &QLineEdit::textEdited, this, [this] {
        // Typing a new food's description does not count: the food has no stored text to differ from.
        if (rsDictionary->onRow() && !rsDictionary->isAdding() && !isNull(rsDictionary->value(0)) &&
            rsDictionary->valueAt(rsDictionary->index(), 1).toString() != WindowParts::storedText(txtShrt_Desc))
            setChanged(true);
    });
    connect(cmdNewFood, &QPushButton::clicked, this, &frmFoodDictionary::cmdNewFood_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmFoodDictionary::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmFoodDictionary::cmdDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFoodDictionary::cmdCancel_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmFoodDictionary::cmdFind_Click);
    connect(cmdPyramid, &QPushButton::clicked, this, &frmFoodDictionary::cmdPyramid_Click);
    connect(cmdMoreNut, &QPushButton::clicked, this, &frmFoodDictionary::cmdMoreNut_Click);
    connect(cmdNewPortion, &QPushButton::clicked, this, &frmFoodDictionary::cmdNewPortion_Click);
    connect(cmdUptPortion, &QPushButton::clicked, this, &frmFoodDictionary::cmdUptPortion_Click);
    connect(cmdDelPortion, &QPushButton::clicked, this, &frmFoodDictionary::cmdDelPortion_Click);
    connect(dgrWeights, &QTableView::clicked, this, &frmFoodDictionary::dgrWeights_Click);

    // Loading may already show a food or open a new one, which needs the controls and the leave
    // check set up above.
    Form_Load();
}

frmFoodDictionary::~frmFoodDictionary() = default;

// ---------------------------------------------------------------------------------------------
// controls

void frmFoodDictionary::buildControls()
{
    // The backdrop holds every control; its left clicks reach eventFilter and run Picture1_Click,
    // which rechecks the box left last.
    Picture1 = WindowParts::addBackdrop(this, QColor(214, 226, 214));

    auto* grid = new QGridLayout(Picture1);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(8);

    // food details
    freCode = new QGroupBox(QStringLiteral("Food details"), Picture1);
    freCode->setObjectName(QStringLiteral("freCode"));
    auto* code = new QGridLayout(freCode);
    txtShrt_Desc = new QLineEdit(freCode);
    txtShrt_Desc->setObjectName(QStringLiteral("txtShrt_Desc"));
    // The description is watched only to record in FocusBox whether it has the focus.
    txtShrt_Desc->installEventFilter(this);
    cmbFdGrp_Cd = new QComboBox(freCode);
    cmbFdGrp_Cd->setObjectName(QStringLiteral("cmbFdGrp_Cd"));
    cmbFdGrp_Cd->setMinimumWidth(260);
    // Mouse tracking lets eventFilter see moves over the closed box and set its tooltip to the
    // whole current text, since the items hold LongText::line's shortened names.
    cmbFdGrp_Cd->setMouseTracking(true);
    cmbFdGrp_Cd->installEventFilter(this);
    chkFoodGroup = new QCheckBox(QStringLiteral("Show this group only"), freCode);
    chkFoodGroup->setObjectName(QStringLiteral("chkFoodGroup"));
    pctFoodGroups = new QLabel(freCode);
    pctFoodGroups->setObjectName(QStringLiteral("pctFoodGroups"));
    pctFoodGroups->setFixedSize(135, 90);
    pctFoodGroups->setAlignment(Qt::AlignCenter);
    pctFoodGroups->setFrameShape(QFrame::StyledPanel);
    // Shows the group picture that cmbFdGrp_Cd_Change reads for the group in the box.
    groupPicture = new PictureView(pctFoodGroups);
    code->addWidget(new QLabel(QStringLiteral("Description"), freCode), 0, 0);
    code->addWidget(txtShrt_Desc, 0, 1, 1, 2);
    code->addWidget(new QLabel(QStringLiteral("Food group"), freCode), 1, 0);
    code->addWidget(cmbFdGrp_Cd, 1, 1);
    code->addWidget(chkFoodGroup, 1, 2);
    code->addWidget(pctFoodGroups, 0, 3, 3, 1);
    code->setColumnStretch(1, 1);
    grid->addWidget(freCode, 0, 0, 1, 2);

    // tracked nutrients
    freNutrients = new QGroupBox(QStringLiteral("Tracked Nutrients"), Picture1);
    freNutrients->setObjectName(QStringLiteral("freNutrients"));
    auto* values = new QGridLayout(freNutrients);
    values->setVerticalSpacing(3);
    // Each value box reports its refusals through showMessage and passes its events through
    // eventFilter, for the focus tracking and the read-only key check.
    auto makeBox = [this](const QString& name) {
        auto* box = new ValidatedField(name, freNutrients);
        box->setFixedWidth(90);
        box->setAlignment(Qt::AlignRight);
        box->setMessageShower([](const QString& message) { showMessage(message); });
        box->installEventFilter(this);
        return box;
    };
    lblEnergy = new QLabel(QStringLiteral("Calories"), freNutrients);
    lblEnergy->setObjectName(QStringLiteral("lblEnergy"));
    txtEnergy = makeBox(QStringLiteral("txtEnergy"));
    // The energy box is checked against column kEnergyField, so an accepted entry lands in
    // Energ_Kcal's column.
    txtEnergy->setCheck([this](const QString&) { return valueBox_Validate(kEnergyField, txtEnergy); });
    connect(txtEnergy, &QLineEdit::textEdited, this, [this] {
        // m_typed[0] is the energy box and m_typed[1..9] the tracked boxes; only a set flag lets
        // valueBox_Validate store the box's text.
        m_typed[0] = true;
        setChanged(true);
    });
    lblEnergyUnits = new QLabel(QStringLiteral("Cal"), freNutrients);
    lblEnergyUnits->setObjectName(QStringLiteral("lblEnergyUnits"));
    values->addWidget(lblEnergy, 0, 0);
    values->addWidget(txtEnergy, 0, 1);
    values->addWidget(lblEnergyUnits, 0, 2);
    // Box k shows column kFirstTrackedField + k, the nutrient G().gNutrient[k + 1] that Form_Load
    // put at position k of m_tracked.
    for (int k = 0; k < 9; ++k) {
        lblNutrient[k] = new QLabel(freNutrients);
        lblNutrient[k]->setObjectName(QStringLiteral("lblNutrient(%1)").arg(k));
        txtNutrient[k] = makeBox(QStringLiteral("txtNutrient(%1)").arg(k));
        ValidatedField* box = txtNutrient[k];
        // The box is captured so each check reads its own text, and the column follows from k.
        box->setCheck([this, k, box](const QString&) { return valueBox_Validate(kFirstTrackedField + k, box); });
        connect(box, &QLineEdit::textEdited, this, [this, k] {
            m_typed[k + 1] = true;
            setChanged(true);
        });
        lblUnits[k] = new QLabel(freNutrients);
        lblUnits[k]->setObjectName(QStringLiteral("lblUnits(%1)").arg(k));
        values->addWidget(lblNutrient[k], k + 1, 0);
        values->addWidget(txtNutrient[k], k + 1, 1);
        values->addWidget(lblUnits[k], k + 1, 2);
    }
    values->setColumnMinimumWidth(0, 150);
    values->setColumnMinimumWidth(2, 55);
    grid->addWidget(freNutrients, 1, 0);

    // portions
    frePortions = new QGroupBox(QStringLiteral("Portions"), Picture1);
    frePortions->setObjectName(QStringLiteral("frePortions"));
    auto* portions = new QVBoxLayout(frePortions);
    // The list area is parented to frePortions, which must already exist here.
    portions->addWidget(buildPortions());
    auto* portionButtons = new QHBoxLayout;
    cmdNewPortion = new QPushButton(QStringLiteral("&New"), frePortions);
    cmdNewPortion->setObjectName(QStringLiteral("cmdNewPortion"));
    cmdUptPortion = new QPushButton(QStringLiteral("&Update"), frePortions);
    cmdUptPortion->setObjectName(QStringLiteral("cmdUptPortion"));
    cmdDelPortion = new QPushButton(QStringLiteral("&Delete"), frePortions);
    cmdDelPortion->setObjectName(QStringLiteral("cmdDelPortion"));
    portionButtons->addWidget(cmdNewPortion);
    portionButtons->addWidget(cmdUptPortion);
    portionButtons->addWidget(cmdDelPortion);
    portions->addLayout(portionButtons);
    portions->addStretch(1);
    grid->addWidget(frePortions, 1, 1);

    // navigator
    Adodc1 = NavigatorBar::inLayout(QStringLiteral("Adodc1"), Picture1);
    // The navigator's caption begins with this prefix.
    Adodc1->setCaptionPrefix(QStringLiteral("Food Record: "));
    grid->addWidget(Adodc1, 2, 0, 1, 2);

    // buttons
    auto* buttons = new QHBoxLayout;
    auto makeButton = [this, buttons](const QString& name, const QString& caption) {
        return WindowParts::addButton(buttons, Picture1, name, caption);
    };
    cmdNewFood = makeButton(QStringLiteral("cmdNewFood"), QStringLiteral("&New"));
    cmdUpdate = makeButton(QStringLiteral("cmdUpdate"), QStringLiteral("&Save"));
    cmdDelete = makeButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdFind = makeButton(QStringLiteral("cmdFind"), QStringLiteral("&Find"));
    cmdPyramid = makeButton(QStringLiteral("cmdPyramid"), QStringLiteral("&Pyramid grps."));
    cmdMoreNut = makeButton(QStringLiteral("cmdMoreNut"), QStringLiteral("&All Nutrients"));
    cmdCancel = makeButton(QStringLiteral("cmdCancel"), ExitCaption);
    // Exit and Cancel must work whatever a value box holds: a click takes no focus, so leaving a box
    // for it checks nothing; Tab still reaches it.
    cmdCancel->setFocusPolicy(Qt::TabFocus);
    grid->addLayout(buttons, 3, 0, 1, 2);
    // Watching the backdrop gives Picture1_Click its clicks; the filter lets them pass on.
    Picture1->installEventFilter(this);
}

QWidget* frmFoodDictionary::buildPortions()
{
    // Example: 16 + 33 + 155 + 56 + 20 = 280 pixels for the header, the fixed row and the area.
    const int listWidth = kSelectorWidth + kAmWidth + kMeasureWidth + kGramsWidth + 20;
    auto* area = new QWidget(frePortions);
    area->setObjectName(QStringLiteral("portionList"));
    area->setFixedSize(listWidth, 2 * kRowHeight + kGridRows * kRowHeight + 4);

    // The cells of both rows start right of the selector column, where the arrows and the cover
    // sit.
    const int columnsX = kSelectorWidth;
    imgHeader = new QWidget(area);
    imgHeader->setObjectName(QStringLiteral("imgHeader"));
    imgHeader->setGeometry(0, 0, listWidth, kRowHeight);
    setBackground(imgHeader, QColor(200, 200, 200));
    cellLabel(QStringLiteral("Am"), columnsX, kAmWidth, imgHeader, Qt::AlignLeft);
    cellLabel(QStringLiteral("Measure"), columnsX + kAmWidth, kMeasureWidth, imgHeader, Qt::AlignLeft);
    cellLabel(QStringLiteral("Grams"), columnsX + kAmWidth + kMeasureWidth, kGramsWidth, imgHeader, Qt::AlignRight);

    // The fixed 100 g row is always first; clicking it (eventFilter) chooses it through
    // imgFirstRow_Click.
    imgFirstRow = new QWidget(area);
    imgFirstRow->setObjectName(QStringLiteral("imgFirstRow"));
    imgFirstRow->setGeometry(0, kRowHeight, listWidth, kRowHeight);
    setBackground(imgFirstRow, Qt::white);
    imgFirstRow->installEventFilter(this);
    // This arrow stays put; pctCover hides it whenever a grid row is the chosen portion.
    m_fixedArrow = cellLabel(QStringLiteral("\u25B6"), 0, kSelectorWidth, imgFirstRow, Qt::AlignCenter);
    cellLabel(QStringLiteral("1"), columnsX, kAmWidth, imgFirstRow, Qt::AlignRight);
    cellLabel(QStringLiteral("100 grams"), columnsX + kAmWidth, kMeasureWidth, imgFirstRow, Qt::AlignLeft);
    cellLabel(QStringLiteral("100"), columnsX + kAmWidth + kMeasureWidth, kGramsWidth, imgFirstRow, Qt::AlignRight);

    // The grid starts below the header and the fixed row and right of the selector column, so its
    // cells line up under the header's.
    dgrWeights = new QTableView(area);
    dgrWeights->setObjectName(QStringLiteral("dgrWeights"));
    dgrWeights->setGeometry(kSelectorWidth, 2 * kRowHeight, listWidth - kSelectorWidth, kGridRows * kRowHeight + 4);
    m_weightsModel = new RecordTableModel(rsWeights, this);
    // The six columns are set with no rows so the model has them before any load: valueAt reads
    // Seq at 1, Am at 2, Measure at 3 and Grams at 4.
    rsWeights->setRows({QStringLiteral("NDB_No"), QStringLiteral("Seq"), QStringLiteral("Am"),
                        QStringLiteral("Measure"), QStringLiteral("Grams"), QStringLiteral("Std_Dev")},
                       {});
    // Only Am, Measure and Grams are shown; model column 0 is Am and 2 is Grams, which the
    // formatters below use.
    m_weightsModel->setColumns({QStringLiteral("Am"), QStringLiteral("Measure"), QStringLiteral("Grams")});
    m_weightsModel->setFormatter(0, [](const QVariant& v) {
        // Am shows the text of its single-precision value; a null Am shows blank.
        return isNull(v) ? QString() : Numbers::singleText(Numbers::toSingle(v.toDouble()));
    });
    m_weightsModel->setFormatter(
        2, [](const QVariant& v) { return isNull(v) ? QString() : Numbers::format(v.toDouble(), kGramsMask); });
    dgrWeights->setModel(m_weightsModel);
    dgrWeights->horizontalHeader()->hide();
    dgrWeights->verticalHeader()->hide();
    dgrWeights->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // The grid shows the chosen portion selected; the keys move only its current row, which the ring
    // marks, and Space or Return chooses that row as a click does.
    dgrWeights->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Clicks and keys never change the selection: only placeMarker selects a row, through the
    // selection model, to show the chosen portion.
    dgrWeights->setSelectionMode(QAbstractItemView::NoSelection);
    dgrWeights->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgrWeights->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dgrWeights->setToolTip(QStringLiteral("To Edit/Add just leave the grid"));
    // Tracking sends moves over the cells to dgrWeights_MouseMove, which sets the tooltip to the
    // cell's text.
    dgrWeights->viewport()->setMouseTracking(true);
    dgrWeights->viewport()->installEventFilter(this);
    dgrWeights->installEventFilter(this);

    // The grid's arrow lives in the list area, not in the grid; placeMarker moves it beside the
    // chosen or current grid row and shows it only while rows exist.
    m_gridArrow = cellLabel(QStringLiteral("\u25B6"), 0, kSelectorWidth, area, Qt::AlignCenter);
    m_gridArrow->hide();
    // A square in the backdrop colour, raised over whichever arrow is not the chosen one; a click
    // on it chooses that other row (pctCover_Click).
    pctCover = new QLabel(area);
    pctCover->setObjectName(QStringLiteral("pctCover"));
    pctCover->setFixedSize(kSelectorWidth, kRowHeight);
    setBackground(pctCover, QColor(214, 226, 214));
    pctCover->installEventFilter(this);
    pctCover->raise();
    // The list is one control to the eye (its header, the fixed first row, the selector column and the
    // grid laid edge to edge): the focus mark goes round all of it.
    area->setFocusProxy(dgrWeights);
    return area;
}

// Grid keys come first; left presses on the fixed row and the cover are taken, those on the
// backdrop are passed on; then the fixed row's ring, the tooltips and the value boxes' tracking
// follow.
bool frmFoodDictionary::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Only a key dgrWeights_KeyDown handles is taken; every other key gets the grid's own
    // handling.
    if (type == QEvent::KeyPress && watched == dgrWeights && dgrWeights_KeyDown(static_cast<QKeyEvent*>(event)))
        return true;
    if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == imgFirstRow) {
            imgFirstRow_Click();
            return true;
        }
        if (watched == pctCover) {
            pctCover_Click();
            return true;
        }
        if (watched == Picture1) {
            Picture1_Click();
            return false;
        }
    }
    // The fixed row shows its ring only while the keys are on it and the grid has the focus.
    if (watched == imgFirstRow && type == QEvent::Paint && m_keysOnFixedRow && dgrWeights->hasFocus()) {
        // Drawn on the row's ground, under its texts: round the row's cells, as the grid rings its own,
        // clear of the selector's arrow and a pixel in from the list's side, where the list's own focus
        // mark runs.
        QStyleOptionViewItem row;
        row.initFrom(dgrWeights);
        row.rect = imgFirstRow->rect().adjusted(kSelectorWidth, 0, -1, 0);
        row.state |= QStyle::State_HasFocus;
        row.backgroundBrush = imgFirstRow->palette().brush(imgFirstRow->backgroundRole());
        QPainter painter(imgFirstRow);
        FocusMark::drawCurrentCell(painter, row);
    }
    // Gaining or losing the grid's focus repaints the fixed row, so its ring appears or goes with
    // it.
    if (watched == dgrWeights && (type == QEvent::FocusIn || type == QEvent::FocusOut)) imgFirstRow->update();
    if (type == QEvent::MouseMove) {
        if (dgrWeights && watched == dgrWeights->viewport())
            dgrWeights_MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (watched == cmbFdGrp_Cd)
            cmbFdGrp_Cd->setToolTip(cmbFdGrp_Cd->currentText());
    }

    // The value boxes and the description: which box has the focus, which was left last, and the
    // shipped-food message for a key pressed in a locked box.
    int index = -1;
    QString name;
    // name tells the energy box from the tracked boxes; index stays -1 for the energy box and for
    // every other widget.
    if (watched == txtEnergy) {
        name = QStringLiteral("txtEnergy");
    } else {
        for (int k = 0; k < 9; ++k)
            if (watched == txtNutrient[k]) {
                name = QStringLiteral("txtNutrient");
                index = k;
            }
    }
    // The description takes part only in FocusBox, never in LastBox.
    if (watched == txtShrt_Desc) {
        if (type == QEvent::FocusIn)
            FocusBox = QStringLiteral("txtShrt_Desc");
        else if (type == QEvent::FocusOut)
            FocusBox.clear();
    } else if (!name.isEmpty()) {
        auto* box = static_cast<ValidatedField*>(watched);
        if (type == QEvent::FocusIn) {
            FocusBox = name;
        } else if (type == QEvent::FocusOut) {
            // Kept after the box loses the focus, so a later click on the backdrop can recheck
            // that box.
            LastBox = name;
            if (index >= 0) LastBoxIndex = index;
            FocusBox.clear();
        } else if (type == QEvent::KeyPress && box->isReadOnly() &&
                   KeyActions::changesText(static_cast<QKeyEvent*>(event))) {
            // Only a key that would change the value is refused; moving, selecting and copying work.
            ShowOriginalFoodMessage();
            // Taken here, so the read-only box never sees the key.
            return true;
        }
    }
    // Every event not taken above goes on to its widget.
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// loading and browsing

void frmFoodDictionary::Form_Load()
{
    // Also run again by chkFoodGroup_Click, to reload the list under a new FoodFilter.
    const bool ran = trap("Form_Load", [&](ErrorScope& scope) {
        scope.step(10);
        setWindowTitle(QStringLiteral("Edit foods: ") + G().gDietName);
        // m_tracked gives loadFoods the nine tracked nutrients in G().gNutrient[1..9] order, which
        // fixes what columns 4 to 12 hold and matches BindControls's labels.
        m_tracked.clear();
        for (int k = 1; k <= 9; ++k) m_tracked << G().gNutrient[k];
        scope.step(20);
        // The work table comes first: opening the list already shows the first food's portions.
        PortionBuffer::createTable();
        // Forgetting makes the buffer hold no food until PrepareTempTable fills it for the food
        // shown.
        m_buffer.forget();
        // A file without the portions' table shows its foods without portions: that is said once,
        // here, and no move or Save says it again (a Save then writes the food alone).
        m_portionsLacking = !trap("Form_Load", [] { Db::needTables({QStringLiteral("WEIGHT")}); });
        scope.step(30);
        // InitializeRecordSet reports its own failure; the throw ends this load with ran false and
        // m_loaded false, which disables the window below.
        m_loaded = InitializeRecordSet();
        if (!m_loaded) throw AppError(3704, QStringLiteral("Operation is not allowed when the object is closed."));
        scope.step(40);
        // An empty list (or an empty group under the filter) opens a blank new food at once.
        if (rsDictionary->count() == 0) {
            enterEmptyState();
        } else {
            RecordsExist();
            SetFormRegular();
        }
        scope.step(60);
        LoadFoodGroups();
        // Run after the groups are loaded, so the box finds the food's group among its items.
        showCurrentRow();
        scope.step(70);
        BindControls();
        scope.step(90);
        // Last, so the moves made while loading are never questioned.
        startLeaveCheck();
    });
    // Only a failed list load leads here; a failure in a later step keeps the controls as they
    // are.
    if (!ran && !m_loaded) {
        // Without a food list only Exit is of use.
        NoRecords();
        cmdUpdate->setEnabled(false);
        cmdNewPortion->setEnabled(false);
        chkFoodGroup->setEnabled(false);
        Adodc1->setEnabled(false);
        dgrWeights->setEnabled(false);
    }
}

bool frmFoodDictionary::InitializeRecordSet()
{
    return trap("InitializeRecordSet", [&](ErrorScope& scope) {
        // Empties the rows before the failure is reported, so no part of an old list stays shown.
        scope.beforeReport([this] { rsDictionary->setRows({}, {}); });
        scope.step(10);
        // An empty FoodFilter is passed as a null string.
        FoodStore::loadFoods(*rsDictionary, m_tracked, FoodFilter.isEmpty() ? QString() : FoodFilter);
        return true;
    });
}

void frmFoodDictionary::LoadFoodGroups()
{
    trap("LoadFoodGroups", [&](ErrorScope& scope) {
        scope.step(10);
        m_groups = FoodStore::foodGroups(FoodFilter.isEmpty() ? QString() : FoodFilter);
        scope.step(20);
        // Blocked so clearing and filling do not run cmbFdGrp_Cd_Change per item; showCurrentRow
        // sets the index and calls it itself.
        const QSignalBlocker block(cmbFdGrp_Cd);
        cmbFdGrp_Cd->clear();
        // A name another tool wrote may be far longer than the box shows: it gets the beginning.
        for (const FoodStore::FoodGroup& group : std::as_const(m_groups))
            cmbFdGrp_Cd->addItem(LongText::line(group.description), group.code);
        // Forgets the group pictured, so the next change reads its picture again.
        m_pictureGroup.reset();
    });
}

void frmFoodDictionary::BindControls()
{
    // Energy keeps its fixed caption; the nine other labels and units come from the globals for
    // slots 1 to 9.
    lblEnergy->setText(QStringLiteral("Calories"));
    for (int k = 0; k < 9; ++k) {
        lblNutrient[k]->setText(G().gNutUserName[k + 1]);
        lblUnits[k]->setText(G().gNutUnits[k + 1]);
    }
}

void frmFoodDictionary::chkFoodGroup_Click()
{
    // clicked arrives after the tick has already changed, so ticked is the new state.
    trap("chkFoodGroup_Click", [&](ErrorScope& scope) {
        const bool ticked = chkFoodGroup->isChecked();
        scope.step(10);
        // Reloading leaves the food: ask about its changes first, as any other way of leaving does.
        if (m_loaded && rsDictionary->onRow() && !Adodc1_WillMove()) {
            const QSignalBlocker block(chkFoodGroup);
            chkFoodGroup->setChecked(!ticked);
            return;
        }
        scope.step(20);
        FoodFilter.clear();
        // Ticking keeps only the shown food's group; unticking clears the filter and shows all
        // foods.
        if (ticked && rsDictionary->onRow()) FoodFilter = rsDictionary->value(2).toString();
        scope.step(30);
        Form_Load();
    });
}

void frmFoodDictionary::cmbFdGrp_Cd_Change()
{
    trap("cmbFdGrp_Cd_Change", [&](ErrorScope& scope) {
        scope.step(10);
        QString shown;
        const int index = cmbFdGrp_Cd->currentIndex();
        // m_groups and the box's items share their order, so the index picks the group's code;
        // with no current item the group named Other (any case) is pictured.
        if (index >= 0 && index < m_groups.size()) {
            shown = m_groups[index].code;
        } else {
            for (const FoodStore::FoodGroup& group : std::as_const(m_groups))
                if (group.description.compare(QLatin1String("Other"), Qt::CaseInsensitive) == 0) {
                    shown = group.code;
                    break;
                }
        }
        // The picture is read only when the group differs from the one already shown.
        if (m_pictureGroup && *m_pictureGroup == shown) return;
        scope.step(20);
        // A null code (no item and no Other group) clears the picture.
        if (shown.isNull())
            groupPicture->clear();
        else
            groupPicture->showRead(FoodGroupStore::pictureQuery(shown));
        m_pictureGroup = shown;
    });
}

void frmFoodDictionary::cmbFdGrp_Cd_Click(int index)
{
    trap("cmbFdGrp_Cd_Click", [&](ErrorScope& scope) {
        // activated fires only for the user's choice; choosing the group already stored changes
        // nothing.
        if (!rsDictionary->onRow() || index < 0) return;
        scope.step(10);
        const QString chosen = cmbFdGrp_Cd->itemData(index).toString();
        const QString stored = rsDictionary->value(2).toString();
        if (chosen == stored) return;
        scope.step(20);
        // A stored food whose group is locked keeps it: the box goes back to the stored group with
        // signals blocked, so the picture is refreshed by hand.
        if (!rsDictionary->isAdding() && FoodStore::isGroupLocked(rsDictionary->value(0))) {
            showMessage(kGroupLockedMessage);
            const QSignalBlocker block(cmbFdGrp_Cd);
            cmbFdGrp_Cd->setCurrentIndex(cmbFdGrp_Cd->findData(stored));
            cmbFdGrp_Cd_Change();
            return;
        }
        scope.step(30);
        // The row takes the group; Save or the next move writes it. A group alone is not a change the
        // user is asked about.
        rsDictionary->setValue(2, chosen);
    });
}

void frmFoodDictionary::showCurrentRow()
{
    const bool onRow = rsDictionary->onRow();
    // Off a row both the description and the group box are emptied.
    WindowParts::showStoredText(txtShrt_Desc, onRow ? rsDictionary->value(1).toString() : QString());
    const QString group = onRow ? rsDictionary->value(2).toString() : QString();
    const QSignalBlocker block(cmbFdGrp_Cd);
    // A list filtered to one group lacks "Other", where a new food is stored: the list takes it, so
    // that the box shows the group the food will have.
    if (onRow && rsDictionary->isAdding() && cmbFdGrp_Cd->findData(group) < 0) {
        // Added to m_groups as well, so box indexes keep matching m_groups for cmbFdGrp_Cd_Change.
        for (const FoodStore::FoodGroup& missing : FoodStore::foodGroups(group)) {
            m_groups.append(missing);
            cmbFdGrp_Cd->addItem(LongText::line(missing.description), missing.code);
        }
    }
    // findData gives -1 for a group not in the box, leaving no current item; the picture then
    // falls back to Other.
    cmbFdGrp_Cd->setCurrentIndex(cmbFdGrp_Cd->findData(group));
    cmbFdGrp_Cd_Change();
}

void frmFoodDictionary::rsDictionary_MoveComplete()
{
    // A new row or one without NDB_No is only shown; a stored food also gets its lock state, its
    // buffer and its portion grid.
    trap("rsDictionary_MoveComplete", [&](ErrorScope& scope) {
        scope.step(10);
        showCurrentRow();
        if (!rsDictionary->onRow() || rsDictionary->isAdding() || isNull(rsDictionary->value(0))) return;
        scope.step(20);
        if (FoodStore::isOriginalFood(rsDictionary->value(0)))
            LockNutrientBoxes();
        else
            UnlockNutrientBoxes();
        scope.step(30);
        // PrepareTempTable fills the buffer for TheNDB_No, so it is set first.
        TheNDB_No = Values::int32(rsDictionary->value(0));
        scope.step(40);
        PrepareTempTable();
        scope.step(50);
        // BindGrid ends by choosing the fixed row, which refills the value boxes for 100 g.
        BindGrid();
    });
}

bool frmFoodDictionary::Adodc1_WillMove()
{
    // A nested call, made while the first is still deciding, lets the move go and leaves the
    // decision to the outer call.
    if (m_inWillMove) return true;
    m_inWillMove = true;
    bool allowed = true;
    const bool ran = trap("Adodc1_WillMove", [&](ErrorScope& scope) {
        scope.step(10);
        // A save that fails keeps the food and its changes where they are; an unchanged food still
        // writes what its boxes stored on leaving (leaveUnchanged). Only a stored food's changes are
        // asked about: a new one is stored by Save or Cancel alone.
        allowed = rsDictionary->onRow() && !rsDictionary->isAdding() ? leaveRecord() : leaveUnchanged();
        scope.step(50);
        // Delete is disabled in the new and empty modes; a permitted move puts the regular modes
        // back.
        if (allowed && !cmdDelete->isEnabled()) RecordsExist();
        FocusBox.clear();
    });
    // An exception inside the check counts as a refused move.
    if (!ran) allowed = false;
    m_inWillMove = false;
    return allowed;
}

void frmFoodDictionary::discardChanges()
{
    // Typed flags go with the changes, so text left in the boxes is never stored afterwards.
    RecordEditor::discardChanges();
    m_typed.fill(false);
}

bool frmFoodDictionary::writePendingColumns()
{
    // Only an edit of a stored row is written here; a new row is stored by Save, Cancel or a new
    // portion.
    if (!rsDictionary->isEditing() || rsDictionary->isAdding()) return true;
    const QVariantMap changed = rowValues(true);
    // An edit that changed no column is dropped rather than written.
    if (changed.isEmpty()) {
        rsDictionary->cancelEdit();
        return true;
    }
    return trap("Adodc1_WillMove", [&](ErrorScope& scope) {
        scope.step(45);
        // No buffer is passed, so only the food's columns are written.
        FoodStore::updateFood(Values::int32(rsDictionary->value(0)), changed, nullptr);
        rsDictionary->commitEdit();
        return true;
    });
}

// Takes columns 1 to 12: the description, the group, energy and the nine tracked nutrients.
// Example: with changedOnly and only Energ_Kcal edited, the map holds that one key.
QVariantMap frmFoodDictionary::rowValues(bool changedOnly) const
{
    const QStringList changed = rsDictionary->changedColumns();
    QVariantMap values;
    const QStringList& columns = rsDictionary->columns();
    for (int i = 1; i < columns.size() && i < kFirstTrackedField + 9; ++i) {
        if (changedOnly && !changed.contains(columns[i])) continue;
        values.insert(columns[i], rsDictionary->value(i));
    }
    return values;
}

void frmFoodDictionary::SetNutrientAmounts()
{
    trap("SetNutrientAmounts", [&](ErrorScope& scope) {
        scope.step(10);
        auto show = [](QLineEdit* box, const QVariant& value, double factor) {
            // A stored 250 per 100 g with a 40 g portion gives 250 × 0.4 = 100, formatted with
            // kValueMask; a null value shows an empty box.
            box->setText(isNull(value) ? QString() : Numbers::format(Values::number(value) * factor, kValueMask));
        };
        // What the window writes into the boxes is not typed, so no box would be stored from it.
        m_typed.fill(false);
        // A row with too few columns (a failed load) shows empty boxes.
        if (!rsDictionary->onRow() || rsDictionary->columns().size() < kFirstTrackedField + 9) {
            txtEnergy->clear();
            for (ValidatedField* box : txtNutrient) box->clear();
            return;
        }
        double factor = 1;
        // The fixed row, or a chosen row no longer in the grid, keeps the factor at 1.
        if (chosenRow() >= 0) factor = chosenRowGrams() / 100.0;
        scope.step(20);
        show(txtEnergy, rsDictionary->value(kEnergyField), factor);
        for (int k = 0; k < 9; ++k) show(txtNutrient[k], rsDictionary->value(kFirstTrackedField + k), factor);
    });
}

// Without a food only a new one can be typed and saved: no browsing and no portions.
void frmFoodDictionary::NoRecords()
{
    // The base first, then every browsing and portion button off and Save on.
    RecordEditor::NoRecords();
    for (QPushButton* button :
         {cmdNewFood, cmdDelete, cmdFind, cmdMoreNut, cmdPyramid, cmdNewPortion, cmdUptPortion, cmdDelPortion})
        button->setEnabled(false);
    cmdUpdate->setEnabled(true);
}

// A new food takes portions only through New; it has none to change yet, and no group filter.
void frmFoodDictionary::SetFormNew()
{
    // The base sets the new mode; the portion buttons and the filter box are then set for a food
    // with no portions.
    RecordEditor::SetFormNew();
    cmdUptPortion->setEnabled(false);
    cmdDelPortion->setEnabled(false);
    chkFoodGroup->setEnabled(false);
    cmdNewPortion->setEnabled(true);
}

void frmFoodDictionary::SetButtons()
{
    // Update and Delete portion need a grid row; New portion is left as it is.
    const bool rows = rsWeights->count() > 0;
    cmdUptPortion->setEnabled(rows);
    cmdDelPortion->setEnabled(rows);
}

void frmFoodDictionary::cmdFind_Click()
{
    trap("cmdFind_Click", [&](ErrorScope& scope) {
        // If opening the chooser throws, the busy cursor is removed before the failure is
        // reported.
        scope.beforeReport([this] { cmdFind->unsetCursor(); });
        scope.step(10);
        cmdFind->setCursor(Qt::BusyCursor);
        // The food picked there comes back through the FoodHandOver receiver, which calls
        // MoveToFood.
        FoodHandOver::openChooser(kForm);
        cmdFind->unsetCursor();
    });
}

void frmFoodDictionary::cmdPyramid_Click()
{
    trap("cmdPyramid_Click", [&](ErrorScope& scope) {
        scope.step(10);
        TheNDB_No = Values::int32(rsDictionary->value(0));
        scope.step(20);
        // The pyramid window gets the food's number and the description as stored in its box.
        frmPyramidData::Open(TheNDB_No, WindowParts::storedText(txtShrt_Desc));
    });
}

void frmFoodDictionary::cmdMoreNut_Click()
{
    trap("cmdMoreNut_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // A typed box that fails its check stops the window from opening.
        if (!storeTypedValues()) return;
        const int row = chosenRow();
        if (row < 0) {
            // The fixed row is described as 1 × 100 grams; a grid row gives its Am, Measure and
            // grams rounded to cents.
            TheAmount = 1;
            TheMeasure = QStringLiteral("100 grams");
            TheGrams = 100;
        } else {
            TheAmount = Values::single(rsWeights->valueAt(row, 2));
            TheMeasure = rsWeights->valueAt(row, 3).toString();
            TheGrams = chosenRowGrams();
        }
        scope.step(20);
        TheNDB_No = Values::int32(rsDictionary->value(0));
        scope.step(30);
        // Saves made there come back through SavedNutrients to AllNutrientsSaved.
        frmFDAllNutrients::Open(kForm, {TheNDB_No, WindowParts::storedText(txtShrt_Desc), TheGrams});
    });
}

void frmFoodDictionary::AllNutrientsSaved(const QVariantMap& values)
{
    trap("AllNutrientsSaved", [&](ErrorScope& scope) {
        // Only a stored food shown here takes the saved values.
        if (!rsDictionary->onRow() || rsDictionary->isAdding()) return;
        scope.step(10);
        // The stored row takes the saved values; a pending edit of the row keeps its other changes.
        const bool editing = rsDictionary->isEditing();
        QVariantMap pending;
        QStringList changed;
        if (editing) {
            // The pending record and the list of changed columns are kept before the edit is
            // dropped, so the saved values go in on their own.
            pending = rsDictionary->pendingRecord();
            changed = rsDictionary->changedColumns();
            rsDictionary->cancelEdit();
        }
        bool any = false;
        const QStringList& columns = rsDictionary->columns();
        // Columns 3 to 12 are matched by name, ignoring case, to the saved keys; a key that names
        // no such column is skipped.
        for (int i = kEnergyField; i < columns.size() && i < kFirstTrackedField + 9; ++i) {
            for (auto it = values.constBegin(); it != values.constEnd(); ++it)
                if (columns[i].compare(it.key(), Qt::CaseInsensitive) == 0) {
                    rsDictionary->setValue(i, it.value());
                    any = true;
                }
        }
        if (any) rsDictionary->commitEdit();
        scope.step(20);
        // Example: the description and Energ_Kcal were pending and Energ_Kcal was saved; the
        // description's pending text is set again, the pending energy is dropped for the saved
        // one.
        for (const QString& column : std::as_const(changed)) {
            bool saved = false;
            for (auto it = values.constBegin(); it != values.constEnd(); ++it)
                saved = saved || column.compare(it.key(), Qt::CaseInsensitive) == 0;
            if (!saved) rsDictionary->setValue(column, pending.value(column));
        }
        // Redraws the boxes for the chosen portion from the updated row.
        SetNutrientAmounts();
    });
}

bool frmFoodDictionary::MoveToFood(qint32 ndbNo)
{
    // A food outside the loaded list (such as one filtered out) gives false, as does a move the
    // leave check refuses.
    const int row = rsDictionary->indexOf(QStringLiteral("NDB_No"), ndbNo);
    if (row < 0) return false;
    return rsDictionary->moveTo(row);
}

// ---------------------------------------------------------------------------------------------
// editing

void frmFoodDictionary::SetRecordsNew()
{
    // Zero is written for energy and for each tracked column the list has, so a new food starts
    // with every value defined.
    QVariantMap values = {{QStringLiteral("Shrt_Desc"), kNewFoodName},
                          {QStringLiteral("FdGrp_Cd"), kNewFoodGroup},
                          {QStringLiteral("Energ_Kcal"), 0.0}};
    const QStringList& columns = rsDictionary->columns();
    for (int i = kFirstTrackedField; i < columns.size() && i < kFirstTrackedField + 9; ++i)
        values.insert(columns[i], 0.0);
    rsDictionary->addNew(values);
}

void frmFoodDictionary::enterEmptyState()
{
    // The blank new food is opened first; NoRecords then disables what SetFormNew left on.
    SetRecordsNew();
    SetFormNew();
    dgrWeights->setEnabled(false);
    setRegularCaption();
    NoRecords();
    UnlockNutrientBoxes();
    ClearGrid();
}

void frmFoodDictionary::cmdNewFood_Click()
{
    trap("cmdNewFood_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // Disabled before the move, so the box cannot be used while the new row is being opened.
        chkFoodGroup->setEnabled(false);
        scope.step(20);
        SetRecordsNew();
        // addNew leaves the cursor on the shown food when that food could not be left.
        if (!rsDictionary->isAdding()) {
            // The food shown could not be left (its save failed): it stays.
            chkFoodGroup->setEnabled(true);
            return;
        }
        scope.step(30);
        // Marks the new mode until a save or Cancel sets it back to 0.
        NewFoodFlag = 1;
        scope.step(40);
        SetFormNew();
        ClearGrid();
        SetButtons();
        UnlockNutrientBoxes();
        scope.step(50);
        setNewCaption();
        enterFirstBox();
    });
}

void frmFoodDictionary::cmdUpdate_Click()
{
    // The focused box must accept its text before saving; a successful save ends here.
    if (!focusedFieldAccepts() || SaveFood(true)) return;
    // A new food that the database refuses to write is dropped as Cancel drops it.
    if (m_writesRefused && rsDictionary->isAdding()) cmdCancel_Click();
}

bool frmFoodDictionary::storeTypedValues()
{
    // Only boxes with typed text are rechecked, each through valueBox_Validate; the first refusal
    // stops the rest.
    for (int i = 0; i < 10; ++i) {
        if (!m_typed[i]) continue;
        ValidatedField* box = i == 0 ? txtEnergy : txtNutrient[i - 1];
        if (!box->recheck()) return false;
    }
    return true;
}

bool frmFoodDictionary::SaveFood(bool refresh)
{
    if (!rsDictionary->onRow()) return false;
    // A typed box that is refused stops the save, with nothing written.
    if (!storeTypedValues()) return false;
    const bool adding = rsDictionary->isAdding();
    m_writesRefused = false;
    try {
        const QString description = WindowParts::storedText(txtShrt_Desc);
        // A new food always takes the box's text; a stored one only when it differs.
        if (rsDictionary->value(1).toString() != description || adding) rsDictionary->setValue(1, description);
        if (adding) {
            // A new food is inserted with all twelve columns and receives its NDB_No from the
            // store.
            const qint32 ndbNo = FoodStore::insertFood(rowValues(false));
            rsDictionary->setValue(0, ndbNo);
        } else {
            // The description always goes with the changed columns, and the buffer is passed, so
            // the food's portions are written with it.
            QVariantMap values = rowValues(true);
            values.insert(QStringLiteral("Shrt_Desc"), description);
            FoodStore::updateFood(Values::int32(rsDictionary->value(0)), values, &m_buffer);
        }
    } catch (const std::exception& e) {
        Modal::tellFailure(e);
        // Remembered for cmdUpdate_Click; the row and its edit stay as they were.
        m_writesRefused = Db::refusesWrites(e);
        return false;
    }
    // Marks the food unchanged once the write has gone through.
    setChanged(false);
    // A new row that becomes stored announces itself as a move, which shows its portions; a stored row
    // is shown again by the zero move (not while another move is under way).
    rsDictionary->commitEdit();
    // refresh is false when the caller only stores before moving on.
    if (refresh && !adding) rsDictionary->moveRelative(0);
    NewFoodFlag = 0;
    RecordsExist();
    SetFormRegular();
    return true;
}

void frmFoodDictionary::cmdCancel_Click()
{
    // Outside the new mode this button is Exit.
    if (!isNewMode()) {
        close();
        return;
    }
    trap("cmdCancel_Click", [&](ErrorScope& scope) {
        scope.step(10);
        setChanged(false);
        m_typed.fill(false);
        scope.step(20);
        // A new row never stored is simply dropped.
        if (rsDictionary->isAdding()) {
            rsDictionary->cancelEdit();
        } else if (rsDictionary->onRow()) {
            // The new food was stored when its first portion was added: it goes, with what it got.
            FoodStore::deleteFood(Values::int32(rsDictionary->value(0)));
            rsDictionary->removeCurrent();
        }
        scope.step(30);
        // The list shows its last food, or opens a blank new food when none is left.
        showLastOrEmpty([this] { enterEmptyState(); });
        NewFoodFlag = 0;
    });
}

void frmFoodDictionary::cmdDelete_Click()
{
    trap("cmdDelete_Click", [&](ErrorScope& scope) {
        // A new row or no row has nothing stored to delete.
        if (!rsDictionary->onRow() || rsDictionary->isAdding()) return;
        scope.step(10);
        // Original foods are refused before any question is asked.
        if (FoodStore::isOriginalFood(rsDictionary->value(0))) {
            showMessage(QStringLiteral("Original Food cannot be deleted !,1"));
            return;
        }
        scope.step(20);
        if (!frmMessage::Show(QStringLiteral("Are you sure you want delete this food? ") +
                              rsDictionary->value(1).toString() + QStringLiteral(", 2"))) {
            setRegularCaption();
            return;
        }
        scope.step(30);
        // The stored food goes first; then the row's changes, typed flags and pending edit are
        // dropped before the row is removed.
        FoodStore::deleteFood(Values::int32(rsDictionary->value(0)));
        setChanged(false);
        m_typed.fill(false);
        rsDictionary->cancelEdit();
        rsDictionary->removeCurrent();
        scope.step(40);
        // The window always ends on the last food of its list.
        showLastOrEmpty([this] {
            PortionBuffer::clear();
            m_buffer.forget();
            cmdNewFood_Click();
            setRegularCaption();
            ClearGrid();
        });
    });
}

bool frmFoodDictionary::GetTheNDBNo()
{
    return trap("GetTheNDBNo", [&](ErrorScope& scope) {
        scope.step(10);
        // A new food is stored before it gets portions, so that they are filed under its own number
        // (also the blank food left after the last delete).
        if (rsDictionary->isAdding()) {
            // A typed box that is refused stops the portion action before the food is stored.
            if (!storeTypedValues()) return false;
            rsDictionary->setValue(1, WindowParts::storedText(txtShrt_Desc));
            const qint32 ndbNo = FoodStore::insertFood(rowValues(false));
            rsDictionary->setValue(0, ndbNo);
            rsDictionary->commitEdit();
            // The buffer is given the new number, which GetInfo then checks with holds.
            m_buffer.adopt(ndbNo);
        }
        scope.step(20);
        // Every path sets TheNDB_No, which the portion dialog is opened with.
        TheNDB_No = Values::int32(rsDictionary->value(0));
        return true;
    });
}

void frmFoodDictionary::LockNutrientBoxes()
{
    // A read-only box refuses text-changing keys in eventFilter and its check stores nothing
    // (valueBox_Validate).
    txtEnergy->setReadOnly(true);
    for (ValidatedField* box : txtNutrient) box->setReadOnly(true);
}

void frmFoodDictionary::UnlockNutrientBoxes()
{
    // Used for foods that are not original and for every new food.
    txtEnergy->setReadOnly(false);
    for (ValidatedField* box : txtNutrient) box->setReadOnly(false);
}

void frmFoodDictionary::ShowOriginalFoodMessage() { showMessage(kOriginalFoodMessage); }

// Returns an empty string to accept the text, otherwise the refusal to show. typedIndex is 0 for
// energy and 1 to 9 for the tracked boxes.
QString frmFoodDictionary::valueBox_Validate(int position, ValidatedField* box)
{
    const int typedIndex = position - kEnergyField;
    // What the window itself wrote into a box is no entry: only typed text is checked and stored, so
    // a shown (rounded, scaled) value never replaces the stored one.
    if (box->isReadOnly() || !m_typed[typedIndex]) return QString();
    const QString procedure =
        position == kEnergyField ? QStringLiteral("txtEnergy_Validate") : QStringLiteral("txtNutrient_Validate");
    QString refusal;
    trap(procedure, [&](ErrorScope& scope) {
        scope.step(10);
        const auto number = Numbers::parse(box->text());
        // Text that is not a number, or a negative number, is refused and stays typed.
        if (!number) {
            refusal = QStringLiteral("Entry must be numeric.,1");
            return;
        }
        if (*number < 0) {
            refusal = QStringLiteral("Entry must be positive.,1");
            return;
        }
        scope.step(20);
        double value = *number;
        if (chosenRow() >= 0) {
            const double grams = chosenRowGrams();
            // Written as !(grams > 0), so zero, a negative or a NaN weight is refused alike.
            if (!(grams > 0)) {
                refusal = kZeroGramsMessage;
                return;
            }
            // Example: 20 typed for a 40 g portion stores 20 / 40 × 100 = 50 per 100 g; on the
            // fixed row the typed number is stored as it is.
            value = value / grams * 100.0;
        }
        scope.step(30);
        // The row takes the value rounded to cents, in the column the box stands for.
        if (rsDictionary->onRow()) rsDictionary->setValue(position, FoodStore::roundToCents(value));
        // Cleared so a later recheck does not store the same text again.
        m_typed[typedIndex] = false;
    });
    return refusal;
}

void frmFoodDictionary::Picture1_Click()
{
    // The backdrop click rechecks the box left last, which stores or refuses its typed text.
    if (LastBox == QLatin1String("txtEnergy"))
        txtEnergy->recheck();
    else if (LastBox == QLatin1String("txtNutrient"))
        txtNutrient[LastBoxIndex]->recheck();
}

// ---------------------------------------------------------------------------------------------
// portions

void frmFoodDictionary::PrepareTempTable()
{
    // On a failure the buffer holds no food: a Save cannot write an empty copy over the stored portions.
    trap("PrepareTempTable", [&](ErrorScope& scope) {
        scope.step(10);
        // A file without the portions' table gives no buffer at all, and the grid stays empty.
        if (m_portionsLacking) return;
        m_buffer.fill(TheNDB_No);
    });
}

void frmFoodDictionary::BindGrid()
{
    trap("BindGrid", [&](ErrorScope& scope) {
        scope.step(10);
        // Off a row or without a number, 0 is bound as the key.
        const QVariant key = rsDictionary->onRow() ? rsDictionary->value(0) : QVariant();
        rsWeights->load(PortionBuffer::selectSql(), {isNull(key) ? QVariant(0) : key});
        scope.step(20);
        // The grid's current row starts at its first row; the choice itself goes back to the fixed
        // row in FormatWeightGrid.
        if (rsWeights->count() > 0) dgrWeights->setCurrentIndex(m_weightsModel->index(0, 0));
        FormatWeightGrid();
        scope.step(30);
        SetButtons();
        // A food without portions gets a disabled grid.
        if (rsWeights->count() == 0) {
            dgrWeights->setEnabled(false);
        } else {
            SetFormRegular();
            dgrWeights->setEnabled(true);
        }
    });
}

void frmFoodDictionary::ClearGrid()
{
    // Keeps the six columns with no rows, and resets the choice to the fixed row.
    rsWeights->setRows(rsWeights->columns(), {});
    FormatWeightGrid();
}

void frmFoodDictionary::FormatWeightGrid()
{
    dgrWeights->setColumnWidth(0, kAmWidth);
    dgrWeights->setColumnWidth(1, kMeasureWidth);
    dgrWeights->setColumnWidth(2, kGramsWidth);
    // Every rebind thus chooses the 100 g row and shows the values per 100 g.
    imgFirstRow_Click();
}

void frmFoodDictionary::imgFirstRow_Click()
{
    // The keys go to the fixed row with the choice; the boxes show the stored values unscaled.
    m_on100grams = true;
    m_keysOnFixedRow = true;
    placeMarker();
    SetNutrientAmounts();
}

void frmFoodDictionary::dgrWeights_Click()
{
    m_on100grams = false;
    // The clicked row is the grid's current row; with none it is row 0.
    m_chosenRow = qMax(0, dgrWeights->currentIndex().row());
    m_keysOnFixedRow = false;
    placeMarker();
    SetNutrientAmounts();
}

// The keys walk the list as one, the fixed row above the grid's first row, and move the grid's current
// row only: what is chosen, its mark and the values shown stay. Space or Return chooses the row the
// keys are on, as a click does.
bool frmFoodDictionary::dgrWeights_KeyDown(const QKeyEvent* event)
{
    // An empty grid leaves every key to its default handling.
    if (rsWeights->count() == 0) return false;
    const int key = event->key();
    if (key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        // The grid moves its current row; the keys are on it from now.
        m_keysOnFixedRow = false;
        placeRing();
        return false;
    }
    // A key with any modifier other than the keypad's gets the grid's own handling.
    if (event->modifiers() & ~Qt::KeypadModifier) return false;
    switch (key) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_keysOnFixedRow)
                imgFirstRow_Click();
            else
                dgrWeights_Click();
            return true;
        case Qt::Key_Up:
            if (m_keysOnFixedRow) return true;  // nothing above the fixed row
            // Above row 0 the keys go onto the fixed row; from a lower row the grid moves up
            // itself.
            if (dgrWeights->currentIndex().row() > 0) return false;
            m_keysOnFixedRow = true;
            placeRing();
            return true;
        case Qt::Key_Down:
            if (!m_keysOnFixedRow) return false;
            m_keysOnFixedRow = false;
            // Down from the fixed row lands on grid row 0, made current if it is not.
            if (dgrWeights->currentIndex().row() != 0) dgrWeights->setCurrentIndex(m_weightsModel->index(0, 0));
            placeRing();
            return true;
        default:
            return false;
    }
}

// A click on the marker chooses the row whose arrow it hides: with the fixed row chosen, the grid's
// current row.
void frmFoodDictionary::pctCover_Click()
{
    // With the fixed row chosen the cover hides the grid arrow, so a click on it chooses the
    // grid's current row; otherwise it chooses the fixed row.
    if (m_on100grams)
        dgrWeights_Click();
    else
        imgFirstRow_Click();
}

void frmFoodDictionary::placeMarker()
{
    // One arrow shows the chosen portion: the marker covers the other one.
    const int row = m_on100grams ? qMax(0, dgrWeights->currentIndex().row()) : m_chosenRow;
    // Example: unscrolled row 2 lies 40 pixels into the viewport and the grid sits 40 below the
    // area's top, so the arrow goes at 80 plus the frame width.
    const int gridTop = dgrWeights->y() + dgrWeights->rowViewportPosition(row) + dgrWeights->frameWidth();
    m_gridArrow->move(0, gridTop);
    // The grid's arrow shows only while the grid has rows.
    m_gridArrow->setVisible(rsWeights->count() > 0);
    if (m_on100grams) {
        pctCover->move(0, gridTop);
        dgrWeights->selectionModel()->clearSelection();
        // The chosen fixed row is tinted; white when a grid row is chosen.
        setBackground(imgFirstRow, QColor(255, 245, 200));
    } else {
        pctCover->move(0, imgFirstRow->y());
        // A chosen row past the end is not selected.
        if (row < rsWeights->count())
            dgrWeights->selectionModel()->select(m_weightsModel->index(row, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        setBackground(imgFirstRow, Qt::white);
    }
    pctCover->show();
    pctCover->raise();
    placeRing();
}

void frmFoodDictionary::placeRing()
{
    // The focused list rings the row the keys are on: the fixed row, or the grid's current row.
    FocusMark::setCurrentCellMarked(dgrWeights, !m_keysOnFixedRow);
    imgFirstRow->update();
    dgrWeights->viewport()->update();
}

int frmFoodDictionary::chosenRow() const
{
    // -1 means the fixed row, or a chosen row removed by a rebind.
    return m_on100grams || m_chosenRow >= rsWeights->count() ? -1 : m_chosenRow;
}

double frmFoodDictionary::chosenRowGrams() const
{
    const int row = chosenRow();
    if (row < 0) return 100;
    // The fixed row weighs 100; a grid row's grams are rounded to cents, as the scaling and checks
    // use them.
    return FoodStore::roundToCents(Values::number(rsWeights->valueAt(row, 4)));
}

bool frmFoodDictionary::GetInfo()
{
    // The fixed row is described as sequence 0, 1 × 100 grams; otherwise the grid's current row
    // gives the portion.
    if (On100grams()) {
        TheSeq = 0;
        TheAmount = 1;
        TheMeasure = QStringLiteral("100 grams");
        TheGrams = 100;
    } else if (rsWeights->count() > 0) {
        const int row = qMax(0, dgrWeights->currentIndex().row());
        TheSeq = Values::int16(rsWeights->valueAt(row, 1));
        TheAmount = Values::single(rsWeights->valueAt(row, 2));
        TheMeasure = rsWeights->valueAt(row, 3).toString();
        // The dialog is given the grams as stored: the grid rounds them for showing only, and a
        // portion changed in another box keeps them.
        TheGrams = Values::number(rsWeights->valueAt(row, 4));
    }
    // A new food is stored first, so the portion is filed under its number.
    if (!GetTheNDBNo()) return false;
    // The dialog works on the buffer, so a buffer for another food or none stops here.
    if (!m_buffer.holds(TheNDB_No)) {
        showMessage(kBufferLostMessage);
        return false;
    }
    return true;
}

void frmFoodDictionary::showPortionDialog(const QString& mode)
{
    // A portion the dialog changed marks the food changed, so leaving asks about saving it with
    // its portions.
    if (frmAddUptDelPortion::Open({mode, TheNDB_No, TheSeq, TheAmount, TheMeasure, TheGrams})) setChanged(true);
}

void frmFoodDictionary::cmdNewPortion_Click()
{
    trap("cmdNewPortion_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // A portion added here could not be stored with the food.
        if (m_portionsLacking) Db::needTables({QStringLiteral("WEIGHT")});
        if (!GetInfo()) return;
        scope.step(20);
        showPortionDialog(QStringLiteral("Add"));
        scope.step(30);
        // The choice goes back to the fixed row before the grid is reloaded.
        imgFirstRow_Click();
        BindGrid();
    });
}

void frmFoodDictionary::cmdUptPortion_Click()
{
    trap("cmdUptPortion_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // The current grid row, counted from 1, is checked against column 13 of the food's row.
        const int position = qMax(0, dgrWeights->currentIndex().row()) + 1;
        if (FoodStore::isShippedPortion(position, rsDictionary->value(13))) {
            showMessage(QStringLiteral("Original portion data cannot be changed.,1"));
            return;
        }
        scope.step(20);
        // Refused when the fixed 100 g row is the one described.
        if (On100grams()) {
            showMessage(QStringLiteral("100 grams is default portion, it cannot be edited !,1"));
            return;
        }
        scope.step(30);
        if (!GetInfo()) return;
        showPortionDialog(QStringLiteral("Update"));
        scope.step(40);
        BindGrid();
    });
}

void frmFoodDictionary::cmdDelPortion_Click()
{
    trap("cmdDelPortion_Click", [&](ErrorScope& scope) {
        scope.step(10);
        const int position = qMax(0, dgrWeights->currentIndex().row()) + 1;
        // As for Update: the shipped portions of column 13 cannot be deleted.
        if (FoodStore::isShippedPortion(position, rsDictionary->value(13))) {
            showMessage(QStringLiteral("Original portion data cannot be deleted.,1"));
            return;
        }
        scope.step(20);
        if (On100grams()) {
            showMessage(QStringLiteral("100 grams is default portion, cannot delete this row !,1"));
            return;
        }
        scope.step(30);
        if (!GetInfo()) return;
        showPortionDialog(QStringLiteral("Delete"));
        scope.step(40);
        BindGrid();
    });
}

void frmFoodDictionary::dgrWeights_MouseMove(const QPoint& position)
{
    // With fewer than two rows no tooltip is shown.
    if (rsWeights->count() < 2) {
        dgrWeights->setToolTip(QString());
        return;
    }
    const QModelIndex index = dgrWeights->indexAt(position);
    // The tooltip shows the text of the cell under the mouse; outside any cell it keeps the last
    // one.
    if (index.isValid()) dgrWeights->setToolTip(m_weightsModel->data(index, Qt::DisplayRole).toString());
}

void frmFoodDictionary::Form_Unload()
{
    // Detaches the list's cursor and drops the portions' work table.
    detachCursor();
    PortionBuffer::dropTable();
}

void frmFoodDictionary::closeEvent(QCloseEvent* event)
{
    // Every close unloads the window and is accepted.
    Form_Unload();
    event->accept();
}
