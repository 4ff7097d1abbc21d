/*
 * Base dialog that turns a food, a measure and an amount into a line; a subclass builds the pieces
 * with the make* methods, then calls Form_Load for each request. Form_Load reads the food's
 * measures and per-100 g values, sets the caption, buttons and amount for the mode, and loads the
 * measure list. A measure change derives the grams per unit, refuses a measure the amount no
 * longer fits, and recomputes the figures. An amount that passes its check recomputes them too,
 * and the action button rechecks, builds shownLine, calls the subclass's writeEntry, stores the
 * answer and closes. ignoreInput, m_loading, m_measureIndex and GramsPerUnit are the state these
 * handlers share.
 */
#include "editing/FoodEntryDialog.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <algorithm>

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "platform/Numbers.h"
#include "platform/Twips.h"
#include "platform/ValidatedField.h"
#include "platform/WindowParts.h"

namespace {
// The same text amountMessage returns for a too-large entry, shown when a measure change is
// refused.
const QString kTooLarge = QStringLiteral("Entry is too large.,1");

// Object names of the form name(i), for example "lblAmount(3)".
QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }
}  // namespace

FoodEntryDialog::FoodEntryDialog(const QString& form, const QString& list, QWidget* parent)
    : QDialog(parent), m_list(list)
{
    // The object name is the `form` that error reports use to name the dialog.
    setObjectName(form);
}

void FoodEntryDialog::makePicture(int widthTwips, int heightTwips)
{
    Picture1 = makeEntryPicture(this, widthTwips, heightTwips);
}

void FoodEntryDialog::makeFoodName(const QRect& where)
{
    txtFoodName = makeNameBox(Picture1, QStringLiteral("txtFoodName"), where);
}

void FoodEntryDialog::setFoodName(const QString& name)
{
    m_foodName = name;
    WindowParts::setFittedText(txtFoodName, name);
}

void FoodEntryDialog::makeMeasureList(const QRect& where, bool hoverTip)
{
    cmbMeasure = new QComboBox(Picture1);
    cmbMeasure->setObjectName(QStringLiteral("cmbMeasure"));
    cmbMeasure->setGeometry(where);
    if (hoverTip) {
        cmbMeasure->setMouseTracking(true);
        // The dialog filters the list's events so eventFilter can refresh the tooltip; mouse
        // tracking makes moves arrive without a pressed button.
        cmbMeasure->installEventFilter(this);
    }
    // Every index change, from the user or from code, reaches cmbMeasure_Change, which returns at
    // once while ignoreInput is set.
    connect(cmbMeasure, &QComboBox::currentIndexChanged, this, &FoodEntryDialog::cmbMeasure_Change);
}

void FoodEntryDialog::makeAmountField(const QRect& where)
{
    txtAmount = new ValidatedField(QStringLiteral("txtAmount"), Picture1);
    txtAmount->setGeometry(where);
    // The field runs txtAmount_Validate on its text, shows a refusal through frmMessage, and
    // recomputes the amounts only once the text passes.
    txtAmount->setCheck([this](const QString& text) { return txtAmount_Validate(text); });
    txtAmount->setMessageShower([](const QString& message) { frmMessage::Show(message); });
    txtAmount->setOnPassed([this] { CalculateAmounts(); });
}

QLabel* FoodEntryDialog::makeAmountLabel(const char* name, int i, const QRect& where, Qt::Alignment align)
{
    QFont small = font();
    small.setPointSizeF(7.5);
    auto* label = new QLabel(Picture1);
    label->setObjectName(indexed(name, i));
    label->setGeometry(where);
    label->setFont(small);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void FoodEntryDialog::makeAmountLabels(int firstTop)
{
    for (int i = 0; i < 10; ++i) {
        const bool right = i >= 5;
        // Rows 0–4 stand in the left column at 3600 twips, 5–9 in the right at 6000; i = 7 sits in
        // row 2 at firstTop + 660, with its amount at 6900 and its unit at 7760, 640 wide.
        const int top = firstTop + (i % 5) * 330;
        const int nameLeft = right ? 6000 : 3600;
        lblNutrients[i] = makeAmountLabel("lblNutrients", i, twips(nameLeft, top, 900, 300), Qt::AlignLeft);
        lblAmount[i] = makeAmountLabel("lblAmount", i, twips(nameLeft + 900, top, 810, 300), Qt::AlignRight);
        lblUnits[i] =
            makeAmountLabel("lblUnits", i, twips(nameLeft + 1760, top, right ? 640 : 480, 300), Qt::AlignLeft);
    }
}

void FoodEntryDialog::makeButtons(const QRect& action, const QRect& cancel)
{
    const EntryButtons buttons = makeEntryButtons(Picture1, action, cancel);
    cmdAction = buttons.action;
    cmdCancel = buttons.cancel;
    connect(cmdAction, &QPushButton::clicked, this, &FoodEntryDialog::cmdAction_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FoodEntryDialog::loadMealTypes(QComboBox* list)
{
    list->clear();
    list->addItem(QStringLiteral("Breakfast"), QStringLiteral("B"));
    list->addItem(QStringLiteral("Lunch"), QStringLiteral("L"));
    list->addItem(QStringLiteral("Supper"), QStringLiteral("S"));
    list->addItem(QStringLiteral("Snack"), QStringLiteral("K"));
}

void FoodEntryDialog::Form_Load(const EntryRequest<FoodLine>& request)
{
    // m_loading stays true until Form_Load returns, so measure changes made during setup skip the
    // fit check.
    QScopedValueRollback<bool> loading(m_loading, true);
    // Earlier state is cleared, so a dialog opened again answers nothing from its previous
    // opening.
    m_ready = false;
    m_mode = request.mode;
    m_line = request.line;
    m_answer.reset();
    m_measureIndex = -1;
    trap("Form_Load", [&](ErrorScope& s) {
        s.step(10);
        FillNutrientLabels();
        FillUnitLabels();
        s.step(30);
        setWindowTitle(entryTitle(m_mode, m_list));
        TheFoodCode = m_line.food;
        s.step(40);
        // The && stops at a failed portions read, so the values are not read then; m_ready is
        // false after either failure.
        m_ready = GetFoodPortions() && GetDietNutrientsPer100();
        s.step(50);
        if (m_mode == EntryMode::Add)
            SetFormForAddNew();
        else
            SetFormForUpdate(m_mode == EntryMode::Delete);
    });
    // Nothing is written from a dialog that could not show what it would write.
    cmdAction->setEnabled(m_ready && (m_mode == EntryMode::Delete || cmbMeasure->currentIndex() >= 0));
    // The amount is what an entry asks first.
    if (!txtAmount->isReadOnly()) txtAmount->setFocus(Qt::OtherFocusReason);
}

void FoodEntryDialog::FillNutrientLabels()
{
    // Slot k of the names belongs to the k-th tracked nutrient, whatever order they were read in.
    lblNutrients[0]->setText(QStringLiteral("Calories"));
    // Names are cut to eight characters and units, in FillUnitLabels, to five; slot 0 is always
    // calories in kcal.
    for (int k = 1; k <= 9; ++k) lblNutrients[k]->setText(G().gNutUserName[k].left(8));
}

void FoodEntryDialog::FillUnitLabels()
{
    lblUnits[0]->setText(QStringLiteral("kcal"));
    for (int k = 1; k <= 9; ++k) lblUnits[k]->setText(G().gNutUnits[k].left(5));
}

bool FoodEntryDialog::GetFoodPortions()
{
    m_portions.clear();
    // Returns the trap's result, false when the read failed; m_portions is cleared first, so it is
    // empty then.
    return trap("GetFoodPortions", [&](ErrorScope& s) {
        s.step(10);
        m_portions = FoodEntry::GetFoodPortions(TheFoodCode);
    });
}

bool FoodEntryDialog::GetDietNutrientsPer100()
{
    // Reset first, so a failed read leaves an empty food rather than the previous food's values.
    m_food = FoodEntry::Per100();
    return trap("GetDietNutrientsPer100", [&](ErrorScope& s) {
        s.step(10);
        const QStringList codes = FoodEntry::checkedNutrientCodes(G().gNutrient);
        s.step(20);
        m_food = FoodEntry::GetDietNutrientsPer100(TheFoodCode, codes);
    });
}

void FoodEntryDialog::LoadComboMeasure()
{
    {
        // The guard silences the change handler while the list is rebuilt. It is released before
        // the single explicit call below, which computes the figures for the last measure.
        QScopedValueRollback<bool> guard(ignoreInput, true);
        cmbMeasure->clear();
        // Clears the placeholder a previous Update may have left.
        cmbMeasure->setPlaceholderText(QString());
        for (const FoodEntry::Portion& portion : m_portions) cmbMeasure->addItem(portion.measure, portion.seq);
        cmbMeasure->setCurrentIndex(cmbMeasure->count() - 1);  // "100 grams", last
    }
    cmbMeasure_Change();
}

void FoodEntryDialog::SetFormForAddNew()
{
    cmdAction->setText(QStringLiteral("&Add"));
    // A new entry starts at one unit. showOwnControls runs before the measures, so the name is set
    // before the first computation.
    txtAmount->setText(QStringLiteral("1"));
    txtAmount->setReadOnly(false);
    cmbMeasure->setEnabled(true);
    showOwnControls();
    LoadComboMeasure();
}

void FoodEntryDialog::SetFormForUpdate(bool locked)
{
    const FoodLine& line = m_line;
    cmdAction->setText(locked ? QStringLiteral("&Delete") : QStringLiteral("&Save"));
    setFoodName(line.name);
    // The amount is set before the measure, so the first computation uses it.
    txtAmount->setText(line.amount);
    txtAmount->setReadOnly(locked);
    cmbMeasure->setEnabled(true);
    LoadComboMeasure();
    // The line's measure is found by its text; the first one of that text in the list is used.
    const int measure = cmbMeasure->findText(line.measure, Qt::MatchExactly);
    if (measure >= 0) {
        // If this is already the selected index (the last measure), no change signal fires, but
        // LoadComboMeasure has already computed that measure; otherwise cmbMeasure_Change
        // recomputes.
        cmbMeasure->setCurrentIndex(measure);
    } else {
        // The line's portion is gone: nothing is shown for it, and nothing can be saved until the
        // user picks a measure and sees its amounts.
        {
            QScopedValueRollback<bool> guard(ignoreInput, true);
            // Under the guard the handler does not run for the cleared selection, so GramsPerUnit
            // and m_measureIndex keep the last measure's values.
            cmbMeasure->setCurrentIndex(-1);
        }
        cmbMeasure->setPlaceholderText(QStringLiteral("(the measure no longer exists)"));
        m_amounts = FoodEntry::Amounts();
        showAmounts();
    }
    showOwnControls();
    // For Delete, the measure list is disabled last, after the dialog's own controls are shown.
    cmbMeasure->setEnabled(!locked);
}

void FoodEntryDialog::cmbMeasure_Change()
{
    if (ignoreInput) return;
    trap("cmbMeasure_Change", [&](ErrorScope& s) {
        s.step(10);
        cmbMeasure->setToolTip(cmbMeasure->currentText());
        const int index = cmbMeasure->currentIndex();
        // With no measure selected (cleared, or the line's measure gone), nothing is computed.
        if (index < 0) return;
        const qint32 seq = cmbMeasure->itemData(index).toInt();
        s.step(20);
        // If the seq is not found, or its weight is Null (the inner trap reports that), the grams
        // of the measure before are kept.
        float grams = GramsPerUnit;
        for (const FoodEntry::Portion& portion : m_portions) {
            if (portion.seq != seq) continue;
            trap("GetGramWeights", [&](ErrorScope&) { grams = FoodEntry::GetGramWeights(portion); });
            break;
        }
        // An amount the measure before could take can be too large for this one: the user's pick
        // is refused and the measure before stays, with its figures.
        const std::optional<double> quantity = Numbers::parse(txtAmount->text());
        // Skipped while loading and for text that is not a positive number; those cases are left
        // to the amount check.
        if (!m_loading && quantity && *quantity > 0 && !FoodEntry::fits(m_food, *quantity, grams, m_calorieLimit)) {
            {
                QScopedValueRollback<bool> guard(ignoreInput, true);
                cmbMeasure->setCurrentIndex(m_measureIndex);
                cmbMeasure->setToolTip(cmbMeasure->currentText());
            }
            frmMessage::Show(kTooLarge);
            return;
        }
        GramsPerUnit = grams;
        m_measureIndex = index;
        s.step(30);
        CalculateAmounts();
        // On Update this enables the action once a measure is really picked, the case Form_Load
        // leaves disabled when the line's measure has gone.
        if (m_mode == EntryMode::Update) cmdAction->setEnabled(m_ready);
    });
}

QString FoodEntryDialog::txtAmount_Validate(const QString& text) const
{
    // For Delete the amount is read-only, so any text passes.
    if (txtAmount->isReadOnly()) return QString();
    return FoodEntry::amountMessage(m_food, text, GramsPerUnit, m_calorieLimit);
}

void FoodEntryDialog::CalculateAmounts()
{
    trap("CalculateAmounts", [&](ErrorScope& s) {
        s.step(10);
        const std::optional<double> quantity = Numbers::parse(txtAmount->text());
        // An unparseable amount throws inside the trap, so it is reported and the figures shown
        // stay as they were.
        if (!quantity) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
        s.step(20);
        m_amounts = FoodEntry::CalculateAmounts(m_food, *quantity, GramsPerUnit);
        showAmounts();
    });
}

void FoodEntryDialog::showAmounts()
{
    for (int i = 0; i < 10; ++i) lblAmount[i]->setText(m_amounts.captions[i]);
}

void FoodEntryDialog::cmdAction_Click()
{
    trap("cmdAction_Click", [&](ErrorScope& s) {
        s.step(10);
        if (!m_ready) return;
        // The mode is read from the button's text, as SetFormForAddNew or SetFormForUpdate set it.
        const QString action = cmdAction->text();
        if (action != QLatin1String("&Delete")) {
            // The amount is checked (and the amounts recomputed from it) whatever way the button
            // was reached; what is written is what the dialog shows.
            if (cmbMeasure->currentIndex() < 0 || !txtAmount->recheck()) return;
        }
        s.step(20);
        const FoodLine line = shownLine();
        bool written = false;
        if (action == QLatin1String("&Add")) {
            // Add and Save run in their own trap: a failed write is reported, written stays false,
            // and the dialog still closes with that answer so the opener shows its buffer again.
            written = trap("AddEntry", [&](ErrorScope& w) { writeEntry(EntryMode::Add, line, w); });
        } else if (action == QLatin1String("&Save")) {
            written = trap("UpdateRecordset", [&](ErrorScope& w) { writeEntry(EntryMode::Update, line, w); });
        } else {
            s.step(30);
            // A failed delete keeps the dialog open and the grid as it was.
            writeEntry(EntryMode::Delete, line, s);
            // Reached only when writeEntry returned; a throw goes to the outer trap, which skips
            // the answer and accept().
            written = true;
        }
        s.step(40);
        m_answer = EntryAnswer<FoodLine>{line, written};
        s.step(50);
        // accept() closes with an answer; Cancel rejects and leaves m_answer empty.
        accept();
    });
}

FoodLine FoodEntryDialog::shownLine() const
{
    // Copying m_line keeps the key and the dialog's own fields; the name comes from m_foodName,
    // not the box's possibly cut text.
    FoodLine line = m_line;
    line.food = TheFoodCode;
    line.name = m_foodName;
    line.amount = txtAmount->text();
    line.measure = cmbMeasure->currentText();
    return line;
}

bool FoodEntryDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmbMeasure && event->type() == QEvent::MouseMove) cmbMeasure->setToolTip(cmbMeasure->currentText());
    // The event is never consumed here, so the list still handles the move.
    return QDialog::eventFilter(watched, event);
}
