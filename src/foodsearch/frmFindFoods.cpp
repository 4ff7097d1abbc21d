/*
 * A modal food chooser. The constructor builds the controls and routes every search setting (name
 * text, group, sort option, advanced box) through settingChanged to BindGrid. BindGrid copies the
 * controls into FoodQuery::Settings, loads the FoodCatalog again only when the tracked nutrients
 * changed, and puts the search's keyed rows into the rsFindFoods cursor. FormatGrid then hides and
 * sizes the columns. Form_Load runs once, on the first show, with ignoreInput set, so filling the
 * controls starts no search and one BindGrid ends it. A pick reads NDB_No and Name from the
 * cursor's current row, may bump the stored pick count, closes the dialog and then hands the food
 * to the caller tag's receiver.
 */
#include "foodsearch/frmFindFoods.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

#include "app/FoodHandOver.h"
#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "foodsearch/FoodQuery.h"
#include "foodsearch/frmFindFoodsAdvanced.h"
#include "foodsearch/frmWildCardInfo.h"
#include "platform/AppError.h"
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

// The single definition of the shared filter strings. Each chooser window reads them in BindGrid,
// and the AppliedFilter receiver set up in the constructor writes them.
AdvancedFilter::FilterStrings frmFindFoods::SQLFilters;

namespace {
// Used as the object name, as the key the advanced window's Apply is registered under, and as the
// opener passed to frmFindFoodsAdvanced::Open, so all three must stay equal.
const QString kForm = QStringLiteral("frmFindFoods");

// Sizes from the original layout, in twips (15 to a pixel).
constexpr int kNameWidth = 4200 / 15;
// 1900 / 15 truncates to 126 pixels. FormatGrid uses this both as the group column's floor and as
// the base that spare room is added to.
constexpr int kGroupWidth = 1900 / 15;
// 720 / 15 = 48 pixels, the narrowest a calorie or nutrient column is made.
constexpr int kValueWidth = 720 / 15;
// 3600 / 15 = 240 pixels, Exit's x while Advanced is shown. Form_Load moves Exit back here after
// an "Add" opening moved it left.
constexpr int kExitLeft = 3600 / 15;

// Returns the pointer it was given, so a control can be created, named and stored in one
// expression.
template <class T>
T* named(T* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}
}  // namespace

frmFindFoods::~frmFindFoods() = default;

frmFindFoods::frmFindFoods(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    setFixedSize(940, 600);

    freName = named(new QGroupBox(QStringLiteral("By name"), this), QStringLiteral("freName"));
    freName->setGeometry(8, 8, 292, 84);
    txtFoodName = named(new QLineEdit(freName), QStringLiteral("txtFoodName"));
    txtFoodName->setGeometry(10, 24, 240, 24);
    imgWildCharactes = named(new QToolButton(freName), QStringLiteral("imgWildCharactes"));
    imgWildCharactes->setGeometry(256, 24, 26, 24);
    imgWildCharactes->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    imgWildCharactes->setAutoRaise(true);
    imgWildCharactes->setFocusPolicy(Qt::TabFocus);
    lblWildInfo = named(new QLabel(QStringLiteral("Wild cards: %,  _  , #"), freName), QStringLiteral("lblWildInfo"));
    lblWildInfo->setGeometry(10, 54, 272, 22);

    freGroup = named(new QGroupBox(QStringLiteral("By group"), this), QStringLiteral("freGroup"));
    freGroup->setGeometry(308, 8, 284, 84);
    cmbFoodGroups = named(new QComboBox(freGroup), QStringLiteral("cmbFoodGroups"));
    cmbFoodGroups->setGeometry(10, 34, 264, 26);
    cmbFoodGroups->setMouseTracking(true);
    // Mouse tracking lets moves arrive with no button held, and the filter sends them to
    // eventFilter, which refreshes the combo's tooltip.
    cmbFoodGroups->installEventFilter(this);

    freOptions = named(new QGroupBox(QStringLiteral("Options"), this), QStringLiteral("freOptions"));
    freOptions->setGeometry(600, 8, 332, 128);
    OptDesc = named(new QRadioButton(QStringLiteral("Sort by descripion"), freOptions), QStringLiteral("OptDesc"));
    OptDesc->setGeometry(10, 22, 156, 24);
    OptFreq = named(new QRadioButton(QStringLiteral("Sort by frequency"), freOptions), QStringLiteral("OptFreq"));
    OptFreq->setGeometry(10, 48, 156, 24);
    chkAdvanced = named(new QCheckBox(QStringLiteral("Enable advanced"), freOptions), QStringLiteral("chkAdvanced"));
    chkAdvanced->setGeometry(10, 74, 156, 24);
    chkAdvanced->setToolTip(QStringLiteral("Applies the filter set in the advanced search form ."));
    chkCalories = named(new QCheckBox(QStringLiteral("Display calories"), freOptions), QStringLiteral("chkCalories"));
    chkCalories->setGeometry(172, 22, 154, 24);
    chkNutrients =
        named(new QCheckBox(QStringLiteral("Display nutrients"), freOptions), QStringLiteral("chkNutrients"));
    chkNutrients->setGeometry(172, 48, 154, 24);
    chkRecordNo = named(new QCheckBox(QStringLiteral("Go to record no."), freOptions), QStringLiteral("chkRecordNo"));
    chkRecordNo->setGeometry(172, 74, 154, 24);
    txtRecordNo = new ValidatedField(QStringLiteral("txtRecordNo"), freOptions);
    txtRecordNo->setGeometry(192, 98, 70, 24);
    // The record-number box starts at "1" and stays disabled until chkRecordNo is ticked
    // (chkRecordNo_Click).
    txtRecordNo->setText(QStringLiteral("1"));
    txtRecordNo->setEnabled(false);

    Label1 = named(new QLabel(QStringLiteral("per 100 gr."), this), QStringLiteral("Label1"));
    Label1->setGeometry(10, 108, 200, 22);

    // The catalog starts unloaded; BindGrid loads it on the first search.
    m_catalog = std::make_unique<FoodQuery::FoodCatalog>();
    rsFindFoods = new RecordCursor(this);
    rsFindFoods->setObjectName(QStringLiteral("rsFindFoods"));
    // The cursor must exist before the model that reads it, and the model before the view is given
    // it below.
    m_model = new RecordTableModel(rsFindFoods, this);
    // A Null fifth tracked nutrient reads "N/A"; the other Nulls show an empty cell.
    m_model->setFormatter(FoodQuery::nutrientColumn(5), [](const QVariant& value) {
        return value.isNull() ? QStringLiteral("N/A") : value.toString();
    });
    dgrResults = named(new QTableView(this), QStringLiteral("dgrResults"));
    dgrResults->setGeometry(8, 140, 924, 370);
    dgrResults->setModel(m_model);
    dgrResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgrResults->verticalHeader()->hide();
    dgrResults->verticalHeader()->setDefaultSectionSize(20);
    dgrResults->horizontalHeader()->setSectionsClickable(true);
    dgrResults->horizontalHeader()->setTextElideMode(Qt::ElideRight);
    dgrResults->setMouseTracking(true);
    // Mouse moves and double-clicks in a table reach its viewport, not the view, so the filter is
    // installed there.
    dgrResults->viewport()->installEventFilter(this);
    followCursor(dgrResults, rsFindFoods);

    Adodc1 = new NavigatorBar(QStringLiteral("Adodc1"), this);
    Adodc1->setGeometry(8, 516, 480, 26);
    // Example: on the first of 12 rows, index() is 0 and the caption reads "Food Record: 1 out of
    // 12".
    Adodc1->setCaption([](const RecordCursor& rs) {
        if (rs.count() == 0) return QStringLiteral("There are no records for this selection.");
        return QStringLiteral("Food Record: %1 out of %2").arg(rs.index() + 1).arg(rs.count());
    });
    Adodc1->setCursor(rsFindFoods);

    cmdChoose = named(new QPushButton(QStringLiteral("&Choose"), this), QStringLiteral("cmdChoose"));
    cmdChoose->setGeometry(16, 552, 105, 36);
    cmdAdvanced = named(new QPushButton(QStringLiteral("&Advanced"), this), QStringLiteral("cmdAdvanced"));
    cmdAdvanced->setGeometry(128, 552, 105, 36);
    cmdCancel = named(new QPushButton(QStringLiteral("&Exit"), this), QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(kExitLeft, 552, 105, 36);
    // A QDialog presses an autoDefault button on Enter; turning that off leaves Enter to the grid
    // and name-box handlers set up below.
    for (QPushButton* button : {cmdChoose, cmdAdvanced, cmdCancel}) button->setAutoDefault(false);

    connect(txtFoodName, &QLineEdit::textChanged, this, [this] { settingChanged(); });
    connect(cmbFoodGroups, &QComboBox::currentIndexChanged, this, [this] { settingChanged(); });
    // Switching options emits toggled on both radio buttons, one off and one on; reacting only to
    // "on" makes a switch run one search, not two.
    connect(OptDesc, &QRadioButton::toggled, this, [this](bool on) {
        if (on) settingChanged();
    });
    connect(OptFreq, &QRadioButton::toggled, this, [this](bool on) {
        if (on) settingChanged();
    });
    connect(chkAdvanced, &QCheckBox::toggled, this, [this] { settingChanged(); });
    // The advanced filter's Apply: its strings take effect at once, ticking the box searches by
    // itself, once.
    AppliedFilter::registerReceiver(kForm, this, [this](const AdvancedFilter::FilterStrings& filters) {
        SQLFilters = filters;
        // When the box is already ticked, setChecked would emit no toggled signal and start no
        // search, so the search is run directly.
        if (!chkAdvanced->isChecked())
            chkAdvanced->setChecked(true);
        else
            BindGrid();
    });
    // Showing or hiding calories or nutrients only reformats. Every search already returns all
    // fourteen columns, so no new search is needed.
    connect(chkCalories, &QCheckBox::toggled, this, [this] { trap("chkCalories_Click", [this] { FormatGrid(); }); });
    connect(chkNutrients, &QCheckBox::toggled, this, [this] { trap("chkNutrients_Click", [this] { FormatGrid(); }); });
    connect(chkRecordNo, &QCheckBox::toggled, this, &frmFindFoods::chkRecordNo_Click);
    connect(dgrResults->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmFindFoods::dgrResults_HeadClick);
    connect(cmdChoose, &QPushButton::clicked, this, &frmFindFoods::cmdChoose_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFindFoods::cmdCancel_Click);
    connect(cmdAdvanced, &QPushButton::clicked, this, &frmFindFoods::cmdAdvanced_Click);
    connect(imgWildCharactes, &QToolButton::clicked, this, &frmFindFoods::imgWildCharactes_Click);
    KeyActions::chooseOnEnter(dgrResults, [this] { cmdChoose_Click(); });
    KeyActions::leadInto(txtFoodName, dgrResults, [this] { cmdChoose_Click(); });

    // txtRecordNo_Validate: a refused number is replaced by 1 and the focus stays in the box.
    txtRecordNo->setCheck([](const QString& text) -> QString {
        const std::optional<double> number = Numbers::parse(text);
        if (!number) return QStringLiteral("Entry must be numeric.,1");
        if (*number <= 0) return QStringLiteral("Entry must be greater than zero.,1");
        return QString();
    });
    txtRecordNo->setMessageShower([this](const QString& message) {
        frmMessage::Show(message);
        txtRecordNo->setText(QStringLiteral("1"));
    });
    // Runs only after the check above has accepted the text.
    txtRecordNo->setOnPassed([this] { GoToRecordNo(); });
}

// The tag is stored before exec, so Form_Load, which runs on the first show, already sees it when
// it picks the group list and the buttons.
void frmFindFoods::Find(const QString& callerTag)
{
    frmFindFoods* chooser = WindowRegistry::instance<frmFindFoods>();
    chooser->m_caller = callerTag;
    Modal::exec(chooser);
}

void frmFindFoods::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The "loaded" property makes Form_Load run once per window object, not on every show.
    if (!property("loaded").toBool()) {
        setProperty("loaded", true);
        Form_Load();
    }
}

void frmFindFoods::Form_Load()
{
    trap("Form_Load", [&](ErrorScope& scope) {
        scope.step(10);
        setWindowTitle(QStringLiteral("Find food: ") + G().gDietName);
        // Tracked nutrients are slots 1..9; slot 0 of gNutUserName is not shown here.
        for (int k = 1; k <= 9; ++k)
            m_model->setHeaderText(FoodQuery::nutrientColumn(k), FoodQuery::headerText(G().gNutUserName[k]));
        // The sort option and the group list both start a search when they are set; one search,
        // at the end of the load, shows the same rows.
        {
            // The rollback restores ignoreInput when the block ends, also when a step throws, so
            // later changes search again.
            QScopedValueRollback<bool> guard(ignoreInput, true);
            scope.step(20);
            OptDesc->setChecked(true);
            scope.step(30);
            FirstTime = true;
            scope.step(40);
            LoadFoodGroups();
            scope.step(50);
            // An "Add" opening hides Advanced and puts Exit in its place. Any other opening
            // restores both, because the registry may hand back a window that an "Add" opening
            // laid out.
            if (m_caller == QLatin1String("Add")) {
                cmdCancel->move(cmdAdvanced->x(), cmdCancel->y());
                cmdAdvanced->hide();
            } else {
                cmdCancel->move(kExitLeft, cmdCancel->y());
                cmdAdvanced->show();
            }
        }
        scope.step(60);
        // Runs after the guard has ended; BindGrid does not look at ignoreInput, it is the one
        // search of the load.
        BindGrid();
    });
}

void frmFindFoods::LoadFoodGroups()
{
    trap("LoadFoodGroups", [&](ErrorScope& scope) {
        scope.step(10);
        // A non-empty group limits the list to that group and leaves out the "All Groups" entry,
        // whose data "0" isAllGroups treats as every group.
        const QString onlyGroup = FoodHandOver::onlyGroup(m_caller);
        scope.step(20);
        const QList<FoodQuery::Group> groups = FoodQuery::groups(onlyGroup);
        scope.step(30);
        // Clearing and filling the list fire currentIndexChanged; during Form_Load, ignoreInput
        // swallows these.
        cmbFoodGroups->clear();
        if (onlyGroup.isEmpty()) cmbFoodGroups->addItem(QStringLiteral("All Groups"), QStringLiteral("0"));
        for (const FoodQuery::Group& group : groups)
            cmbFoodGroups->addItem(LongText::line(group.description), group.code);
        scope.step(40);
        // An empty list leaves no current item, so BindGrid reads an empty group code.
        cmbFoodGroups->setCurrentIndex(cmbFoodGroups->count() > 0 ? 0 : -1);
    });
}

void frmFindFoods::settingChanged()
{
    if (!ignoreInput) BindGrid();
}

void frmFindFoods::BindGrid()
{
    trap("BindGrid", [&](ErrorScope& scope) {
        scope.step(10);
        FoodQuery::Settings settings;
        settings.namePattern = txtFoodName->text();
        settings.groupCode = cmbFoodGroups->currentData().toString();
        settings.byFrequency = !OptDesc->isChecked();
        settings.advanced = chkAdvanced->isChecked();
        settings.filters = SQLFilters;
        settings.nutrients = G().gNutrient;
        scope.step(20);
        // A code that is not a nutrient column makes load throw. The trap then reports it, no
        // search runs, and the catalog keeps its earlier state.
        if (!m_catalog->isLoadedFor(settings.nutrients)) m_catalog->load(settings.nutrients);
        scope.step(30);
        // A failing search leaves the rows shown before.
        rsFindFoods->setKeyedRows(m_catalog->search(settings));
        scope.step(40);
        FormatGrid();
    });
}

void frmFindFoods::FormatGrid()
{
    if (m_model->columnCount() < FoodQuery::ColumnCount) return;  // no search has succeeded yet
    dgrResults->setColumnHidden(FoodQuery::ColNDB_No, true);
    dgrResults->setColumnWidth(FoodQuery::ColName, kNameWidth);
    dgrResults->setColumnWidth(FoodQuery::ColFoodGroup, kGroupWidth);
    // A value column is as wide as its header needs, and never narrower than the design's.
    QHeaderView* header = dgrResults->horizontalHeader();
    // The header margin counts on both sides of the text, plus 2 pixels.
    const int headerMargin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
    // The headers of the selected row's columns are drawn bold.
    QFont headerFont = header->font();
    headerFont.setBold(true);
    const QFontMetrics headerMetrics(headerFont);
    const auto valueWidth = [&](int column) {
        const QString title = m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        // Example: with a 3-pixel header margin the margin is 8, so a title 30 pixels wide gives
        // max(48, 38) = 48, and one 60 pixels wide gives 68.
        return std::max(kValueWidth, headerMetrics.horizontalAdvance(title) + headerMargin);
    };
    dgrResults->setColumnHidden(FoodQuery::ColCalories, !chkCalories->isChecked());
    if (chkCalories->isChecked())
        dgrResults->setColumnWidth(FoodQuery::ColCalories, valueWidth(FoodQuery::ColCalories));
    for (int k = 1; k <= 9; ++k) {
        const int column = FoodQuery::nutrientColumn(k);
        dgrResults->setColumnHidden(column, !chkNutrients->isChecked());
        if (chkNutrients->isChecked()) dgrResults->setColumnWidth(column, valueWidth(column));
    }
    // ChooseNum stays hidden but is still in the rows; AddToChooseNum reads it from the cursor.
    dgrResults->setColumnHidden(FoodQuery::ColChooseNum, true);
    // Room the columns leave in the grid goes to the group column, as far as its longest name needs,
    // and then to the names, so that a food's name is cut only where the grid is full.
    int used = 0;
    for (int column = 0; column < m_model->columnCount(); ++column)
        if (!dgrResults->isColumnHidden(column))
            used += column == FoodQuery::ColName ? kNameWidth : dgrResults->columnWidth(column);
    // The room is the inside width less a vertical scroll bar's width, kept free whether or not
    // the bar shows.
    const int room = dgrResults->width() - 2 * dgrResults->frameWidth() -
                     dgrResults->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, dgrResults);
    const int spare = room - used;
    if (spare > 0) {
        // The group column needs the widest name the search can list: the chosen group's, or with all
        // groups every name in the group list. The list holds the group table, whose size does not
        // change with the foods; the listed rows are never walked, which would read every food.
        const QFontMetrics fm(dgrResults->font());
        int groupNeeds = kGroupWidth;
        const auto fitGroup = [&](const QString& name) {
            groupNeeds = std::max(groupNeeds, fm.horizontalAdvance(name) + 12);
        };
        if (FoodQuery::isAllGroups(cmbFoodGroups->currentData().toString())) {
            for (int i = 0; i < cmbFoodGroups->count(); ++i)
                if (!FoodQuery::isAllGroups(cmbFoodGroups->itemData(i).toString()))
                    fitGroup(cmbFoodGroups->itemText(i));
        } else {
            fitGroup(cmbFoodGroups->currentText());
        }
        // Example: spare 100 and groupNeeds 180 give 126 + min(100, 54) = 180. With spare 30 the
        // result is 156. When no name is wider than 114 pixels (126 less the 12 added), the column
        // stays 126.
        dgrResults->setColumnWidth(FoodQuery::ColFoodGroup, kGroupWidth + std::min(spare, groupNeeds - kGroupWidth));
    }
    WindowParts::fitNameColumn(dgrResults, FoodQuery::ColName, kNameWidth);
}

void frmFindFoods::dgrResults_HeadClick(int column)
{
    // Ascending by the clicked column until the next search; a second click changes nothing.
    trap("dgrResults_HeadClick", [this, column] { rsFindFoods->sortBy(column, Qt::AscendingOrder); });
}

bool frmFindFoods::eventFilter(QObject* watched, QEvent* event)
{
    // Only the two watched objects send mouse moves here, and each goes to its own tooltip
    // handler.
    if (event->type() == QEvent::MouseMove) {
        if (watched == dgrResults->viewport())
            dgrResults_MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (watched == cmbFoodGroups)
            cmbFoodGroups_MouseMove();
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == dgrResults->viewport()) {
        // dgrResults_DblClick: also on an empty grid, which then says that nothing was chosen.
        cmdChoose_Click();
        // Returning true keeps the view from handling the double-click as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmFindFoods::dgrResults_MouseMove(const QPoint& viewportPos)
{
    trap("dgrResults_MouseMove", [this, viewportPos] {
        if (rsFindFoods->count() == 0) {
            dgrResults->setToolTip(QString());
            return;
        }
        const QModelIndex index = dgrResults->indexAt(viewportPos);
        // Column 0 is the hidden NDB_No. Over any shown cell the tooltip carries the whole text,
        // which a narrow column may cut; off the cells the tooltip is left as it was.
        if (index.isValid() && index.column() > 0) dgrResults->setToolTip(index.data(Qt::DisplayRole).toString());
    });
}

void frmFindFoods::cmbFoodGroups_MouseMove()
{
    trap("cmbFoodGroups_MouseMove", [this] { cmbFoodGroups->setToolTip(cmbFoodGroups->currentText()); });
}

void frmFindFoods::chkRecordNo_Click()
{
    trap("chkRecordNo_Click", [this] { txtRecordNo->setEnabled(chkRecordNo->isChecked()); });
}

void frmFindFoods::GoToRecordNo()
{
    trap("GoToRecordNo", [&](ErrorScope& scope) {
        scope.step(10);
        const std::optional<double> typed = Numbers::parse(txtRecordNo->text());
        // Text that does not parse, or an empty list, moves nothing.
        if (!typed || rsFindFoods->count() == 0) return;
        // Any number past the rows, however large, means the last row; a number that rounds to 0
        // means the first.
        const double n = Numbers::roundHalfEven(*typed);
        scope.step(20);
        if (n < rsFindFoods->count())
            rsFindFoods->moveTo(qMax(0, int(n) - 1));
        else
            rsFindFoods->moveLast();
    });
}

void frmFindFoods::cmdChoose_Click()
{
    trap("cmdChoose_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // Also refuses when the cursor has rows but no current row.
        if (rsFindFoods->count() == 0 || !rsFindFoods->onRow()) {
            frmMessage::Show(QStringLiteral("Please choose a food from the list.,1"));
            return;
        }
        scope.step(20);
        const QString tag = m_caller;
        if (!FoodHandOver::hasReceiver(tag)) return;  // a tag nobody receives: the chooser stays open
        const qint32 code = Values::int32(rsFindFoods->value(QStringLiteral("NDB_No")));
        const QString name = Values::text(rsFindFoods->value(QStringLiteral("Name")));
        scope.step(30);
        // The count is bumped before done(), while the cursor still holds the chosen row.
        if (FoodHandOver::countsPick(tag)) AddToChooseNum();
        scope.step(40);
        // The chooser is gone before the receiver runs; an entry dialog the receiver shows ends
        // before this handler, and so the opener's call to the chooser, returns.
        done(QDialog::Accepted);
        scope.step(50);
        // Delivery comes last, after the dialog is closed, with the number and name read before
        // closing.
        FoodHandOver::deliver(tag, code, name);
    });
}

void frmFindFoods::AddToChooseNum()
{
    trap("AddToChooseNum", [&](ErrorScope& scope) {
        scope.step(10);
        // The count as this search read it; the stored value is not read again.
        const float count = Values::single(rsFindFoods->value(QStringLiteral("ChooseNum"))) + 1.0f;
        scope.step(20);
        // A file that takes no write drops the count without a message (storeChooseNum).
        FoodQuery::storeChooseNum(Values::int32(rsFindFoods->value(QStringLiteral("NDB_No"))), count);
    });
}

void frmFindFoods::cmdCancel_Click()
{
    trap("cmdCancel_Click", [this] { done(QDialog::Rejected); });
}

void frmFindFoods::cmdAdvanced_Click()
{
    trap("cmdAdvanced_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // FirstTime is cleared only after Open returns, so the first opening in each load passes
        // false and later ones pass true.
        frmFindFoodsAdvanced::Open(kForm, {SQLFilters, !FirstTime});
        scope.step(20);
        FirstTime = false;
    });
}

void frmFindFoods::imgWildCharactes_Click()
{
    // The wild-card help is shown modally, so the chooser waits until it is closed.
    trap("imgWildCharactes_Click", [] { Modal::exec(WindowRegistry::instance<frmWildCardInfo>()); });
}
