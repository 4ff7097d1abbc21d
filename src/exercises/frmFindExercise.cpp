/*
 * A dialog for finding an exercise by name pattern, group, sort order and an optional MET or
 * calorie threshold. Any change to a setting builds an ExerciseQuery::Settings from the controls
 * and replaces the rows of rsFindExercise, which the grid shows through a RecordTableModel. Find
 * reuses the one registered instance and stores the caller's tag, so Choose knows where to send
 * the pick. Choose can add to the pick count, closes the dialog and only then delivers the code
 * and name through ExerciseHandOver. m_loading holds back the searches while Form_Load sets the
 * controls, and one search runs once loading ends.
 */
#include "exercises/frmFindExercise.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/BodyColumns.h"
#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "exercises/ExerciseCalc.h"
#include "exercises/ExerciseHandOver.h"
#include "exercises/ExerciseQuery.h"
#include "exercises/ExerciseStore.h"
#include "foodsearch/frmWildCardInfo.h"
#include "platform/AppError.h"
#include "platform/DrawnPicture.h"
#include "platform/KeyActions.h"
#include "platform/LongText.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/Numbers.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"
#include "platform/Values.h"
#include "platform/WindowRegistry.h"

namespace {
// The object name of the dialog and the context every trapped handler reports under.
const QString kForm = QStringLiteral("frmFindExercise");
const ErrorTrap trap{kForm};
// With integer division these are 283 pixels for the name column and 100 for the calories column.
constexpr int kNameWidth = 4250 / 15;
constexpr int kCaloriesWidth = 1500 / 15;

// Names a new widget and returns it, so a widget can be created, named and stored in one
// expression.
template <class T>
T* named(T* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}
}  // namespace

frmFindExercise::frmFindExercise(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("Find an Exercise"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Picture1 = named(new QWidget(this), QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    QPalette background = Picture1->palette();
    background.setColor(QPalette::Window, QColor(214, 226, 214));
    Picture1->setPalette(background);
    // Presses on the background reach eventFilter, which re-runs the number field's check.
    Picture1->installEventFilter(this);
    outer->addWidget(Picture1);
    auto* layout = new QVBoxLayout(Picture1);

    auto* top = new QHBoxLayout;
    auto* freName = named(new QGroupBox(QStringLiteral("By Name"), Picture1), QStringLiteral("freName"));
    auto* nameLayout = new QGridLayout(freName);
    txtExName = named(new QLineEdit(freName), QStringLiteral("txtExName"));
    txtExName->setMinimumWidth(220);
    imgWildCharactes = named(new QToolButton(freName), QStringLiteral("imgWildCharactes"));
    imgWildCharactes->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    imgWildCharactes->setAutoRaise(true);
    lblWildInfo = named(new QLabel(QStringLiteral("Wild cards: %,  _  , #"), freName), QStringLiteral("lblWildInfo"));
    nameLayout->addWidget(txtExName, 0, 0);
    nameLayout->addWidget(imgWildCharactes, 0, 1);
    nameLayout->addWidget(lblWildInfo, 1, 0, 1, 2);
    top->addWidget(freName);

    auto* freGroup = named(new QGroupBox(QStringLiteral("By Group"), Picture1), QStringLiteral("freGroup"));
    auto* groupLayout = new QVBoxLayout(freGroup);
    cmbExGroup = named(new QComboBox(freGroup), QStringLiteral("cmbExGroup"));
    cmbExGroup->setMinimumWidth(220);
    // With tracking on, mouse moves arrive without a button held, so hovering sets the tooltip to
    // the current group's full text.
    cmbExGroup->setMouseTracking(true);
    cmbExGroup->installEventFilter(this);
    groupLayout->addWidget(cmbExGroup);
    top->addWidget(freGroup);

    auto* freSort = named(new QGroupBox(QStringLiteral("Sort By"), Picture1), QStringLiteral("freSort"));
    auto* sortLayout = new QVBoxLayout(freSort);
    OptDesc = named(new QRadioButton(QStringLiteral("Description"), freSort), QStringLiteral("OptDesc"));
    OptFreq = named(new QRadioButton(QStringLiteral("Frequency"), freSort), QStringLiteral("OptFreq"));
    sortLayout->addWidget(OptDesc, 0, Qt::AlignLeft);
    sortLayout->addWidget(OptFreq, 0, Qt::AlignLeft);
    top->addWidget(freSort);
    layout->addLayout(top);

    auto* advanced = new QHBoxLayout;
    auto* kinds = new QGroupBox(Picture1);
    kinds->setObjectName(QStringLiteral("freKind"));
    auto* kindLayout = new QVBoxLayout(kinds);
    optNone = named(new QRadioButton(QStringLiteral("None"), kinds), QStringLiteral("optNone"));
    optByMET = named(new QRadioButton(QStringLiteral("By METS"), kinds), QStringLiteral("optByMET"));
    optByCalories = named(new QRadioButton(QStringLiteral("By Calories"), kinds), QStringLiteral("optByCalories"));
    kindLayout->addWidget(optNone, 0, Qt::AlignLeft);
    kindLayout->addWidget(optByMET, 0, Qt::AlignLeft);
    kindLayout->addWidget(optByCalories, 0, Qt::AlignLeft);
    advanced->addWidget(kinds);
    freFilter = named(new QGroupBox(QStringLiteral("Advanced search"), Picture1), QStringLiteral("freFilter"));
    auto* filterLayout = new QHBoxLayout(freFilter);
    lblWhat = named(new QLabel(QStringLiteral("METs/Cal"), freFilter), QStringLiteral("lblWhat"));
    cmbOperator = named(new QComboBox(freFilter), QStringLiteral("cmbOperator"));
    txtNumber = new ValidatedField(QStringLiteral("txtNumber"), freFilter);
    txtNumber->setText(QStringLiteral("0"));
    txtNumber->setMaximumWidth(90);
    lblUnits = named(new QLabel(QStringLiteral("MEts/Cal"), freFilter), QStringLiteral("lblUnits"));
    lblUnits->setMinimumWidth(220);
    cmdNext = named(new QPushButton(QStringLiteral("&Apply advance"), freFilter), QStringLiteral("cmdNext"));
    cmdNext->setAutoDefault(false);
    for (QWidget* w :
         {static_cast<QWidget*>(lblWhat), static_cast<QWidget*>(cmbOperator), static_cast<QWidget*>(txtNumber),
          static_cast<QWidget*>(lblUnits), static_cast<QWidget*>(cmdNext)})
        filterLayout->addWidget(w);
    advanced->addWidget(freFilter, 1);
    layout->addLayout(advanced);
    // Each frame on a lighter shade of the window's green.
    QWidget* frames[] = {freName, freGroup, freSort, kinds, freFilter};
    for (int i = 0; i < 5; ++i)
        DrawnPicture::backdrop(frames[i], QStringLiteral("Image%1").arg(i + 1), QColor(240, 247, 240),
                               QColor(200, 218, 200));

    auto* label1 =
        named(new QLabel(QStringLiteral("*Click on column header to sort"), Picture1), QStringLiteral("Label1"));
    layout->addWidget(label1);

    rsFindExercise = new RecordCursor(this);
    rsFindExercise->setObjectName(QStringLiteral("rsFindExercise"));
    // The columns are set with no rows, so the grid has its headers before the first search.
    rsFindExercise->setRows(ExerciseQuery::columns(), {});
    m_model = new RecordTableModel(rsFindExercise, this);
    dgrResults = named(new QTableView(Picture1), QStringLiteral("dgrResults"));
    dgrResults->setModel(m_model);
    dgrResults->setMinimumSize(560, 320);
    dgrResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgrResults->verticalHeader()->hide();
    dgrResults->verticalHeader()->setDefaultSectionSize(20);
    dgrResults->horizontalHeader()->setSectionsClickable(true);
    dgrResults->setMouseTracking(true);
    // Mouse moves and double clicks go to the viewport, not the view, so the filter is installed
    // there.
    dgrResults->viewport()->installEventFilter(this);
    followCursor(dgrResults, rsFindExercise);
    layout->addWidget(dgrResults, 1);

    Adodc1 = NavigatorBar::inLayout(QStringLiteral("Adodc1"), Picture1);
    // rsFindExercise_MoveComplete
    Adodc1->setCaption([](const RecordCursor& rs) {
        if (rs.count() == 0) return QStringLiteral("There are no records for this selection.");
        return QStringLiteral("Exercise Record: %1 out of %2").arg(rs.index() + 1).arg(rs.count());
    });
    Adodc1->setCursor(rsFindExercise);
    layout->addWidget(Adodc1);

    auto* buttons = new QHBoxLayout;
    cmdChoose = named(new QPushButton(QStringLiteral("&Choose"), Picture1), QStringLiteral("cmdChoose"));
    cmdCancel = named(new QPushButton(QStringLiteral("&Exit"), Picture1), QStringLiteral("cmdCancel"));
    for (QPushButton* button : {cmdChoose, cmdCancel}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);

    txtNumber->setCheck([](const QString& text) { return ExerciseCalc::checkNotNegative(text); });
    txtNumber->setMessageShower([](const QString& message) { frmMessage::Show(message); });

    // Name and group changes search at once through settingChanged, which does nothing while
    // m_loading is set.
    connect(txtExName, &QLineEdit::textChanged, this, [this] { settingChanged(); });
    connect(cmbExGroup, &QComboBox::currentIndexChanged, this, [this] { settingChanged(); });
    for (QRadioButton* sort : {OptDesc, OptFreq}) {
        // toggled fires for the button turned off as well; acting only on the one turned on gives
        // one search per switch.
        connect(sort, &QRadioButton::toggled, this, [this](bool on) {
            if (on) settingChanged();
        });
    }
    connect(optNone, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optNone_Click();
    });
    connect(optByMET, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optByMET_Click();
    });
    connect(optByCalories, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optByCalories_Click();
    });
    // The advanced filter applies only here; true tells BindGrid this is a command, so it skips
    // the say-lacking-once step.
    connect(cmdNext, &QPushButton::clicked, this, [this] { BindGrid(true); });
    connect(cmdChoose, &QPushButton::clicked, this, &frmFindExercise::cmdChoose_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { trap("cmdCancel_Click", [this] { done(Rejected); }); });
    connect(imgWildCharactes, &QToolButton::clicked, this, &frmFindExercise::imgWildCharactes_Click);
    KeyActions::chooseOnEnter(dgrResults, [this] { cmdChoose_Click(); });
    KeyActions::leadInto(txtExName, dgrResults, [this] { cmdChoose_Click(); });
    KeyActions::sortOnCtrlSpace(dgrResults);
    connect(dgrResults->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmFindExercise::dgrResults_HeadClick);

    Form_Load();
}

// The tag is stored on the shared instance before it opens, and cmdChoose_Click reads it to pick
// the receiver.
void frmFindExercise::Find(const QString& callerTag)
{
    frmFindExercise* chooser = WindowRegistry::instance<frmFindExercise>();
    chooser->m_caller = callerTag;
    Modal::exec(chooser);
}

void frmFindExercise::Form_Load()
{
    trap("Form_Load", [&](ErrorScope& scope) {
        // Ticking OptDesc and optNone and filling the combos would each start a search; the flag
        // stops them until the single BindGrid below.
        m_loading = true;
        scope.step(10);
        setWindowTitle(QStringLiteral("Find exercise: ") + G().gDietName);
        scope.step(20);
        OptDesc->setChecked(true);
        scope.step(30);
        // Set before GetCurrentWeight, which multiplies by it for non-metric diets.
        KgmsPerLb = ExerciseCalc::kKgmsPerLb;
        GetCurrentWeight();
        scope.step(40);
        LoadExGroups();
        scope.step(50);
        LoadOperators();
        scope.step(60);
        optNone->setChecked(true);
        m_loading = false;
        BindGrid();
    });
    // Cleared again outside the trap, so a failure partway through loading does not leave searches
    // switched off.
    m_loading = false;
}

void frmFindExercise::GetCurrentWeight()
{
    trap("GetCurrentWeight", [&] {
        // The same rule as the exercise entry dialog: a latest weight of 0 or below is passed over.
        const float weight = BodyColumns::currentWeight(G().gDietCode, G().gStartingWeight);
        // Metric weights stay as they are; otherwise the weight is taken as pounds and multiplied
        // by KgmsPerLb, so the calorie search always gets kilograms.
        CurrentWeightKg = ExerciseCalc::isMetric(G().gMeasurementSys) ? weight : weight * KgmsPerLb;
    });
}

void frmFindExercise::LoadExGroups()
{
    trap("LoadExGroups", [&] {
        // A closed dictionary has no restriction registered: it counts as unfiltered.
        const std::optional<QVariant> only = ExerciseHandOver::onlyGroup();
        const QList<ExerciseStore::Group> groups = ExerciseStore::groups(only);
        cmbExGroup->clear();
        // "All Groups" with code 0 is offered only when no single group is imposed; when one is
        // imposed, index 0 is that group.
        if (!only) cmbExGroup->addItem(QStringLiteral("All Groups"), 0);
        for (const ExerciseStore::Group& group : groups)
            cmbExGroup->addItem(LongText::line(group.description), group.code);
        // With no items the combo is left at -1, so its current data is invalid.
        cmbExGroup->setCurrentIndex(cmbExGroup->count() > 0 ? 0 : -1);
    });
}

void frmFindExercise::LoadOperators()
{
    trap("LoadOperators", [&] {
        cmbOperator->clear();
        cmbOperator->addItems(ExerciseQuery::operators());
        // Starts on kAll; setFilterKind also resets to it whenever a filter kind is switched on.
        cmbOperator->setCurrentIndex(ExerciseQuery::kAll);
    });
}

void frmFindExercise::settingChanged()
{
    if (!m_loading) BindGrid();
}

void frmFindExercise::BindGrid(bool command)
{
    trap("BindGrid", [&](ErrorScope& scope) {
        if (!command) scope.sayLackingOnce(m_lackingSaid);
        scope.step(10);
        ExerciseQuery::Settings settings;
        settings.namePattern = txtExName->text();
        settings.groupCode = cmbExGroup->currentData();
        settings.byFrequency = !OptDesc->isChecked();
        const QString kind = lblWhat->text();
        // The kind is read back from the label that setFilterKind wrote: "METs", "Calories", and
        // anything else (such as "METs/Cal") means no filter.
        settings.kind = kind == QLatin1String("METs")       ? ExerciseQuery::FilterKind::Mets
                        : kind == QLatin1String("Calories") ? ExerciseQuery::FilterKind::Calories
                                                            : ExerciseQuery::FilterKind::None;
        settings.op = cmbOperator->currentIndex();
        settings.weightKg = CurrentWeightKg;
        scope.step(20);
        // The number is read only when a kind is active and the operator index is in [0,
        // kNotAvailable); otherwise text such as "abc" is ignored. With a kind active, that text
        // throws TypeMismatch before setRows, so the trap reports it and the rows stay.
        const bool numberUsed = settings.kind != ExerciseQuery::FilterKind::None && settings.op >= 0 &&
                                settings.op < ExerciseQuery::kNotAvailable;
        if (numberUsed) {
            const std::optional<double> number = Numbers::parse(txtNumber->text());
            if (!number) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
            settings.number = *number;
        }
        scope.step(30);
        // A failing search leaves the rows shown before.
        rsFindExercise->setRows(ExerciseQuery::columns(), ExerciseQuery::search(settings));
        scope.step(40);
        // Run after each new row set, so the column widths and hidden columns follow the current
        // filter kind.
        FormatGrid();
    });
}

void frmFindExercise::FormatGrid()
{
    // The name takes the grid's room left by the number column, at least its designed width, so that
    // long names are not cut while the grid stands half empty.
    dgrResults->horizontalHeader()->setMinimumSectionSize(kNameWidth / 4);
    dgrResults->horizontalHeader()->setSectionResizeMode(ExerciseQuery::ColName, QHeaderView::Stretch);
    // At least 283 + 100 + 40 = 423 pixels, so both visible columns fit.
    dgrResults->setMinimumWidth(kNameWidth + kCaloriesWidth + 40);
    dgrResults->setColumnWidth(ExerciseQuery::ColCalories, kCaloriesWidth);
    // The code, group and pick-count columns stay in the cursor for cmdChoose_Click and
    // AddToChooseNum even though they are hidden.
    dgrResults->setColumnHidden(ExerciseQuery::ColCode, true);
    dgrResults->setColumnHidden(ExerciseQuery::ColGroup, true);
    dgrResults->setColumnHidden(ExerciseQuery::ColChooseNum, true);
    // Exactly one of the two value columns shows: METs under By METs, calories under None and By
    // Calories.
    const bool mets = optByMET->isChecked();
    dgrResults->setColumnHidden(ExerciseQuery::ColMets, !mets);
    dgrResults->setColumnHidden(ExerciseQuery::ColCalories, mets);
}

// An empty tip switches the filter off: the operator, number and Apply are disabled, but the frame
// and operator are left as they were. Only the columns change here; rows are searched again on
// Apply advance or on the next setting change.
void frmFindExercise::setFilterKind(const QString& frame, const QString& what, const QString& units, const QString& tip)
{
    freFilter->setTitle(frame);
    lblWhat->setText(what);
    lblUnits->setText(units);
    const bool on = !tip.isEmpty();
    if (on) {
        freFilter->setEnabled(true);
        cmbOperator->setCurrentIndex(ExerciseQuery::kAll);
        cmdNext->setToolTip(tip);
    }
    cmbOperator->setEnabled(on);
    txtNumber->setEnabled(on);
    cmdNext->setEnabled(on);
    FormatGrid();
}

void frmFindExercise::optNone_Click()
{
    trap("optNone_Click", [&] {
        setFilterKind(QStringLiteral("Advanced search"), QStringLiteral("METs/Cal"), QStringLiteral("METs/Cal"),
                      QString());
    });
}

void frmFindExercise::optByMET_Click()
{
    trap("optByMET_Click", [&] {
        setFilterKind(QStringLiteral("By METs"), QStringLiteral("METs"), QStringLiteral("MET's"),
                      QStringLiteral("Apply advanced after selecting corresponding filter in the By METS search box."));
    });
}

void frmFindExercise::optByCalories_Click()
{
    trap("optByCalories_Click", [&] {
        setFilterKind(
            QStringLiteral("By Calories"), QStringLiteral("Calories"),
            QStringLiteral("Cal per 30 min. for current weight."),
            QStringLiteral("Apply advanced after selecting corresponding filter in the By Calories search box."));
    });
}

void frmFindExercise::cmdChoose_Click()
{
    trap("cmdChoose_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // Nothing listed: nothing is handed on, and the dictionary stays where it was.
        if (rsFindExercise->count() == 0 || !rsFindExercise->onRow()) return;
        const QString tag = m_caller;
        const qint32 code = Values::int32(rsFindExercise->value(ExerciseQuery::ColCode));
        const QString name = Values::text(rsFindExercise->value(ExerciseQuery::ColName));
        scope.step(20);
        if (!ExerciseHandOver::hasReceiver(tag)) return;  // a tag nobody receives: the chooser stays open
        scope.step(30);
        // Only tags that ExerciseHandOver counts add to the pick count, and this happens before
        // the dialog closes.
        if (ExerciseHandOver::countsPick(tag)) AddToChooseNum();
        scope.step(40);
        // The chooser is gone before the receiver runs; an entry dialog the receiver shows ends
        // before this handler, and so the opener's call to the chooser, returns.
        done(Accepted);
        scope.step(50);
        // Delivery uses the code and name copied from the cursor before done, not the cursor
        // itself.
        ExerciseHandOver::deliver(tag, code, name);
    });
}

void frmFindExercise::AddToChooseNum()
{
    trap("AddToChooseNum", [&] {
        // The count as this search listed it, plus one; the stored value is not read again.
        const double listed = Values::number(rsFindExercise->value(ExerciseQuery::ColChooseNum));
        ExerciseQuery::storeChooseNum(Values::int32(rsFindExercise->value(ExerciseQuery::ColCode)),
                                      Numbers::toInt32(listed + 1));
    });
}

void frmFindExercise::dgrResults_HeadClick(int column)
{
    // Ascending by the clicked column until the next search.
    trap("dgrResults_HeadClick", [&] { rsFindExercise->sortBy(column, Qt::AscendingOrder); });
}

bool frmFindExercise::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        if (watched == dgrResults->viewport())
            dgrResults_MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (watched == cmbExGroup)
            trap("cmbExGroup_MouseMove", [this] { cmbExGroup->setToolTip(cmbExGroup->currentText()); });
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == dgrResults->viewport()) {
        // Consumed so the view does no further double-click handling of its own.
        cmdChoose_Click();  // dgrResults_DblClick
        return true;
    } else if (event->type() == QEvent::MouseButtonPress && watched == Picture1) {
        Picture1_Click();
    }
    // Every other event, including the mouse moves handled above, still goes on to the base
    // filter.
    return QDialog::eventFilter(watched, event);
}

void frmFindExercise::dgrResults_MouseMove(const QPoint& viewportPos)
{
    trap("dgrResults_MouseMove", [&] {
        // With no rows the tooltip is cleared; over column 0 or outside a cell, the previous
        // tooltip stays.
        if (rsFindExercise->count() == 0) {
            dgrResults->setToolTip(QString());
            return;
        }
        const QModelIndex index = dgrResults->indexAt(viewportPos);
        if (index.isValid() && index.column() > 0) dgrResults->setToolTip(index.data(Qt::DisplayRole).toString());
    });
}

// Clicking the background re-checks the number, showing its message if the text is now negative or
// invalid.
void frmFindExercise::Picture1_Click() { txtNumber->recheck(); }

void frmFindExercise::imgWildCharactes_Click()
{
    // Opens the shared wild-card help dialog on its own; the search settings are left untouched.
    trap("imgWildCharactes_Click", [] { Modal::exec(WindowRegistry::instance<frmWildCardInfo>()); });
}
