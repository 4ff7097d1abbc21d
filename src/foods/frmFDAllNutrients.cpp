/*
 * A modal window that shows every nutrient of one food for the chosen portion in 42 boxes over
 * four columns, and lets the user retype amounts that are saved per 100 grams. Form_Load loads the
 * nutrient list into rsNutrientNames and NutrientCodes in slot order, then fills each box with the
 * stored per-100 g value scaled by m_grams. A typed box is checked when it is left: a valid entry
 * is turned back into a per-100 g value and queued in m_pending under its canonical column, and
 * the typed number is kept in m_entered. Save rechecks any box still marked typed, writes
 * m_pending through FoodStore, hands the same map to the caller through SavedNutrients, and turns
 * Cancel back into Exit. Giving a box the focus points the Info button at that box's nutrient.
 */
#include "foods/frmFDAllNutrients.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/GlobalVariables.h"
#include "app/NutrientColumns.h"
#include "app/frmMessage.h"
#include "foods/FoodStore.h"
#include "foods/NutrientInfo.h"
#include "foods/frmNutrientInfo.h"
#include "platform/AppError.h"
#include "platform/ModalSeam.h"
#include "platform/Numbers.h"
#include "platform/RecordCursor.h"
#include "platform/ValidatedField.h"
#include "platform/Values.h"
#include "platform/WindowRegistry.h"

namespace {
const QString kForm = QStringLiteral("frmFDAllNutrients");
const ErrorTrap trap{kForm};
const QString kExit = QStringLiteral("&Exit");
const QString kCancel = QStringLiteral("&Cancel");
const QString kZeroGramsMessage = QStringLiteral(
    "The selected portion weighs 0 grams, so no amount can be entered for it. Please select another portion.,1");

// The first slot of each of the four columns, and the end.
constexpr int kColumnStarts[] = {0, 10, 20, 31, 42};
}  // namespace

frmFDAllNutrients::frmFDAllNutrients(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    // Parented to the window; it holds the nutrient list for the window's lifetime and is reloaded
    // on each Form_Load.
    rsNutrientNames = new RecordCursor(this);
    buildControls();
    connect(cmdUpdate, &QPushButton::clicked, this, &frmFDAllNutrients::cmdUpdate_Click);
    connect(cmdInfo, &QPushButton::clicked, this, &frmFDAllNutrients::cmdInfo_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFDAllNutrients::cmdCancel_Click);
    // Once a box had the focus the Info caption names its nutrient and keeps its access key: Alt+I
    // presses Info for the nutrient of the box just left or still focused (Tab could reach Info only
    // past every later box, each taking the nutrient over).
}

void frmFDAllNutrients::Open(const QString& callerTag, const AllNutrientsRequest& request)
{
    frmFDAllNutrients* window = WindowRegistry::instance<frmFDAllNutrients>();
    window->m_caller = callerTag;
    window->Form_Load(request);
    Modal::exec(window);
}

void frmFDAllNutrients::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    lblPortion = new QLabel(this);
    lblPortion->setObjectName(QStringLiteral("lblPortion"));
    QFont bold = lblPortion->font();
    bold.setBold(true);
    lblPortion->setFont(bold);
    outer->addWidget(lblPortion);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(18);
    for (int c = 0; c < 4; ++c) {
        auto* grid = new QGridLayout;
        grid->setVerticalSpacing(2);
        for (int slot = kColumnStarts[c]; slot < kColumnStarts[c + 1]; ++slot) {
            const int row = slot - kColumnStarts[c];
            lblName[slot] = new QLabel(this);
            lblName[slot]->setObjectName(QStringLiteral("lblName(%1)").arg(slot));
            lblName[slot]->setMinimumWidth(95);
            txtAmount[slot] = new ValidatedField(QStringLiteral("txtAmount(%1)").arg(slot), this);
            // "N/A" stays only until FillAmounts writes the food's values.
            txtAmount[slot]->setText(QStringLiteral("N/A"));
            txtAmount[slot]->setFixedWidth(80);
            txtAmount[slot]->setAlignment(Qt::AlignRight);
            // The checker ignores the text handed to it and reads the box through its slot.
            txtAmount[slot]->setCheck([this, slot](const QString&) { return txtAmount_Validate(slot); });
            txtAmount[slot]->setMessageShower([](const QString& message) { frmMessage::Show(message); });
            txtAmount[slot]->installEventFilter(this);
            connect(txtAmount[slot], &QLineEdit::textChanged, this, &frmFDAllNutrients::txtAmount_Change);
            // textEdited fires only for user input, unlike textChanged, which also fires on
            // setText; m_typed therefore marks what the user typed.
            connect(txtAmount[slot], &QLineEdit::textEdited, this, [this, slot] { m_typed[slot] = true; });
            lblUnits[slot] = new QLabel(this);
            lblUnits[slot]->setObjectName(QStringLiteral("lblUnits(%1)").arg(slot));
            lblUnits[slot]->setMinimumWidth(64);
            grid->addWidget(lblName[slot], row, 0);
            grid->addWidget(txtAmount[slot], row, 1);
            grid->addWidget(lblUnits[slot], row, 2);
        }
        // Stretching row 11, below the longest column, keeps the rows of every column packed at
        // the top.
        grid->setRowStretch(11, 1);
        columns->addLayout(grid);
    }
    outer->addLayout(columns);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdInfo = new QPushButton(QStringLiteral("&Info"), this);
    cmdInfo->setObjectName(QStringLiteral("cmdInfo"));
    cmdInfo->setMinimumSize(110, 40);
    cmdUpdate = new QPushButton(QStringLiteral("&Save"), this);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    cmdUpdate->setMinimumSize(90, 40);
    cmdCancel = new QPushButton(kExit, this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setMinimumSize(90, 40);
    // Exit/Cancel works whatever the focused box holds: a click on it checks nothing; Tab still reaches it.
    cmdCancel->setFocusPolicy(Qt::TabFocus);
    for (QPushButton* button : {cmdInfo, cmdUpdate, cmdCancel}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    outer->addLayout(buttons);
}

bool frmFDAllNutrients::eventFilter(QObject* watched, QEvent* event)
{
    // Whichever box gains focus becomes the nutrient for Info; the event is still passed on.
    if (event->type() == QEvent::FocusIn) {
        for (int slot = 0; slot < kSlots; ++slot)
            if (watched == txtAmount[slot]) txtAmount_GotFocus(slot);
    }
    return QDialog::eventFilter(watched, event);
}

void frmFDAllNutrients::Form_Load(const AllNutrientsRequest& request)
{
    trap("Form_Load", [&](ErrorScope& scope) {
        scope.step(10);
        m_food = request.food;
        m_grams = request.grams;
        setWindowTitle(request.description + QStringLiteral(" all nutrients: ") + G().gDietName);
        scope.step(20);
        FillLabelsAndUnits();
        FillAmounts();
        SetPortionLabel();
    });
}

void frmFDAllNutrients::FillLabelsAndUnits()
{
    trap("FillLabelsAndUnits", [&](ErrorScope& scope) {
        scope.step(10);
        rsNutrientNames->load(NutrientInfo::allNutrientsQuery());
        scope.step(20);
        NutrientCodes.clear();
        for (int slot = 0; slot < kSlots; ++slot) {
            // Slots past the query's rows get empty labels and an empty code, so NutrientCodes
            // holds one entry per slot.
            const bool present = slot < rsNutrientNames->count();
            // Columns read from the list: 0 is the name, cut to 12 characters, 1 is the code and 2
            // is the unit; txtAmount_GotFocus also reads 3, the info text.
            lblName[slot]->setText(present ? rsNutrientNames->valueAt(slot, 0).toString().left(12) : QString());
            lblUnits[slot]->setText(present ? rsNutrientNames->valueAt(slot, 2).toString() : QString());
            NutrientCodes << (present ? rsNutrientNames->valueAt(slot, 1).toString() : QString());
        }
    });
}

void frmFDAllNutrients::FillAmounts()
{
    trap("FillAmounts", [&](ErrorScope& scope) {
        scope.step(10);
        const QVariantList values = FoodStore::nutrientValues(m_food);
        const QStringList& columns = NutrientColumns::all();
        scope.step(20);
        for (int slot = 0; slot < kSlots && slot < NutrientCodes.size(); ++slot) {
            // The values list is indexed by the position of the canonical column in
            // NutrientColumns::all(); a code without a column gives a null value and an empty box.
            const int i = int(columns.indexOf(NutrientColumns::canonical(NutrientCodes[slot])));
            const QVariant value = i >= 0 ? values[i] : QVariant();
            // Stored per 100 g and scaled to the portion: 250 with m_grams 30 shows 75.00.
            txtAmount[slot]->setText(
                value.isNull() || !value.isValid()
                    ? QString()
                    : Numbers::format(Values::number(value) * m_grams / 100.0, QStringLiteral("#####0.00")));
        }
        // Reset after filling, so the values just written count as shown, not typed.
        m_typed.fill(false);
        m_entered.fill(std::nullopt);
    });
}

void frmFDAllNutrients::SetPortionLabel()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Up to 15 significant digits without grouping: 1500 shows as "1500", not "1,500".
    lblPortion->setText(QStringLiteral("All nutrients per ") + locale.toString(m_grams, 'g', 15) +
                        QStringLiteral(" grams"));
}

void frmFDAllNutrients::txtAmount_Change()
{
    // Only an Exit caption is changed, so repeated edits keep Cancel.
    if (cmdCancel->text() == kExit) cmdCancel->setText(kCancel);
}

void frmFDAllNutrients::txtAmount_GotFocus(int slot)
{
    trap("txtAmount_GotFocus", [&](ErrorScope& scope) {
        scope.step(10);
        QString code = NutrientCodes.value(slot);
        // A "&" in the code is doubled so it shows as itself rather than becoming an access key;
        // "&I" stays the mnemonic.
        cmdInfo->setText(QStringLiteral("&Info on\r") + code.replace(QLatin1Char('&'), QStringLiteral("&&")));
        scope.step(20);
        // A slot beyond the list still renames the button but keeps the previous nutrient's info.
        if (slot >= rsNutrientNames->count()) return;
        rsNutrientNames->moveTo(slot);
        OriginalNutrient = rsNutrientNames->value(1).toString();
        InfoNutrient = rsNutrientNames->value(0).toString();
        NutUnit = rsNutrientNames->value(2).toString();
        InfoText = rsNutrientNames->value(3).toString();
    });
}

QString frmFDAllNutrients::txtAmount_Validate(int slot)
{
    // Only what the user typed is checked and kept; a box left as shown stores nothing.
    if (!m_typed[slot]) return QString();
    QString refusal;
    trap("txtAmount_Validate", [&](ErrorScope& scope) {
        scope.step(10);
        const auto number = Numbers::parse(txtAmount[slot]->text());
        if (!number)
            refusal = QStringLiteral("Entry must be numeric.,1");
        else if (*number < 0)
            refusal = QStringLiteral("Entry must be positive.,1");
        else if (!(m_grams > 0))
            refusal = kZeroGramsMessage;
        if (!refusal.isEmpty()) return;
        scope.step(20);
        const QString column = NutrientColumns::canonical(NutrientCodes.value(slot));
        // A code with no canonical column throws error 3265, and nothing is queued.
        if (column.isEmpty())
            throw AppError(3265, QStringLiteral("Item cannot be found in the collection corresponding to the "
                                                "requested name or ordinal (%1)")
                                     .arg(NutrientCodes.value(slot)));
        // Back to per 100 g: 75 typed for a 30 g portion gives 75 / 30 * 100 = 250, rounded to
        // cents.
        m_pending.insert(column, FoodStore::roundToCents(*number / m_grams * 100.0));
        m_entered[slot] = *number;
        // Cleared once queued, so Save does not recheck it; typing again marks it anew.
        m_typed[slot] = false;
    });
    return refusal;
}

void frmFDAllNutrients::cmdUpdate_Click()
{
    trap("cmdUpdate_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // Only boxes still marked typed are checked; the first refusal stops the save with nothing
        // written.
        for (int slot = 0; slot < kSlots; ++slot)
            if (m_typed[slot] && !txtAmount[slot]->recheck()) return;
        scope.step(20);
        const QVariantMap saved = withFourDecimals(m_pending);
        FoodStore::writeNutrients(m_food, saved);
        scope.step(30);
        m_pending.clear();
        // After the write, later saves send only entries made since.
        m_entered.fill(std::nullopt);
        SavedNutrients::deliver(m_caller, saved);
        scope.step(40);
        // Back to Exit: everything entered so far has been stored.
        cmdCancel->setText(kExit);
    });
}

QVariantMap frmFDAllNutrients::withFourDecimals(QVariantMap values) const
{
    // The energy and the diet's tracked nutrients are what the dictionary shows of a food: those the
    // user typed are kept to four decimals of the typed amount, the others to the two of the boxes.
    QStringList refreshed{QStringLiteral("Energ_Kcal")};
    // Slots 1 to 9 of gNutrient; empty ones are skipped.
    for (int k = 1; k <= 9; ++k)
        if (!G().gNutrient[k].isEmpty()) refreshed << G().gNutrient[k];
    for (int slot = 0; slot < kSlots && slot < NutrientCodes.size(); ++slot) {
        // Only slots with a typed number whose raw code is in the list are redone.
        if (!m_entered[slot] || !refreshed.contains(NutrientCodes[slot])) continue;
        const QString column = NutrientColumns::canonical(NutrientCodes[slot]);
        if (values.contains(column))
            values.insert(column,
                          FoodStore::roundAsShown(*m_entered[slot] * 100.0 / m_grams, QStringLiteral("#####0.0000")));
    }
    return values;
}

void frmFDAllNutrients::cmdInfo_Click()
{
    trap("cmdInfo_Click", [&](ErrorScope& scope) {
        // Before any box had the focus there is no nutrient to tell about.
        if (OriginalNutrient.isEmpty()) return;
        scope.step(10);
        NutrientInfoRequest request;
        request.displayName = InfoNutrient;
        request.code = OriginalNutrient;
        request.infoText = InfoText;
        request.unit = NutUnit;
        // The row is the one of the slot last focused, which txtAmount_GotFocus moved the cursor
        // to.
        for (int c = 0; c < rsNutrientNames->columns().size(); ++c)
            request.row.insert(rsNutrientNames->columns()[c], rsNutrientNames->value(c));
        frmNutrientInfo::Show(QStringLiteral("FDAllNutrients"), request);
    });
}

void frmFDAllNutrients::cmdCancel_Click() { close(); }
