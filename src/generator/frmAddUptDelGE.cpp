/*
 * The generator's entry dialog for one menu food. Form_Load reads the food's values per 100 g and
 * its portions, fills the measure list and shows the request's name, amount and meal. The amount
 * box and the measure list both lead to CalculateAmounts, which refills the ten figure captions.
 * ignoreInput keeps the measure handler quiet while the dialog sets the lists itself. The action
 * button checks the amount, and write applies the add, change or delete through GeneratorStore.
 * Only a write that ran to its end sets m_answer and accepts the dialog.
 */
#include "generator/frmAddUptDelGE.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "generator/GeneratorStore.h"
#include "platform/AppError.h"
#include "platform/DrawnPicture.h"
#include "platform/Numbers.h"
#include "platform/ValidatedField.h"
#include "platform/WindowParts.h"

namespace {
// Used both as the dialog's object name and as the form name in every trapErrors report.
const QString kForm = QStringLiteral("frmAddUptDelGE");
const QString kTooLarge = QStringLiteral("Entry is too large.,1");
}  // namespace

frmAddUptDelGE::frmAddUptDelGE(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* grid = new QGridLayout(this);
    // The drawn ground (clicks on it reach the dialog), a strip along the top and a rule along the
    // bottom, in the layout's margins.
    DrawnPicture::backdrop(this, QStringLiteral("Picture1"), QColor(240, 244, 250), QColor(212, 222, 236));
    DrawnPicture::edge(this, QStringLiteral("Image1"), Qt::TopEdge, 5)
        ->fill(QColor(70, 120, 170), QColor(170, 200, 225), DrawnPicture::Direction::Across);
    DrawnPicture::edge(this, QStringLiteral("Line1"), Qt::BottomEdge, 2)->fill(QColor(70, 120, 170));
    auto addLabel = [&](const QString& name, const QString& text, int row, int col) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        grid->addWidget(label, row, col);
        return label;
    };
    addLabel(QStringLiteral("Label1"), QStringLiteral("Food name"), 0, 0);
    txtFoodName = new QLineEdit(this);
    txtFoodName->setObjectName(QStringLiteral("txtFoodName"));
    txtFoodName->setReadOnly(true);
    grid->addWidget(txtFoodName, 0, 1, 1, 3);
    // The name box is as wide as the name it shows, amount and all.
    connect(txtFoodName, &QLineEdit::textChanged, txtFoodName, [this](const QString& text) {
        txtFoodName->setMinimumWidth(txtFoodName->fontMetrics().horizontalAdvance(text) + 16);
    });
    addLabel(QStringLiteral("Label2"), QStringLiteral("Measure"), 1, 0);
    cmbMeasure = new QComboBox(this);
    cmbMeasure->setObjectName(QStringLiteral("cmbMeasure"));
    grid->addWidget(cmbMeasure, 1, 1, 1, 3);
    addLabel(QStringLiteral("Label3"), QStringLiteral("Amount"), 2, 0);
    txtAmount = new ValidatedField(QStringLiteral("txtAmount"), this);
    // LastBox is set before the check runs, so that mousePressEvent knows the box has been left
    // and can check it again.
    txtAmount->setCheck([this](const QString& text) {
        LastBox = QStringLiteral("txtAmount");
        return txtAmount_Validate(text);
    });
    txtAmount->setMessageShower([](const QString& message) { frmMessage::Show(message); });
    // Runs only when the amount passes, so the captions never show figures for a refused amount.
    txtAmount->setOnPassed([this] { CalculateAmounts(); });
    grid->addWidget(txtAmount, 2, 1);
    addLabel(QStringLiteral("Label4"), QStringLiteral("Meal type"), 3, 0);
    cmbMealType = new QComboBox(this);
    cmbMealType->setObjectName(QStringLiteral("cmbMealType"));
    const QStringList codes = {QStringLiteral("BT"), QStringLiteral("LH"), QStringLiteral("SR"), QStringLiteral("SK")};
    const QStringList names = {QStringLiteral("Breakfast"), QStringLiteral("Lunch"), QStringLiteral("Supper"),
                               QStringLiteral("Snack")};
    // The item text is the meal's name and its data is the meal code. Form_Load selects a meal by
    // that code with findData.
    for (int i = 0; i < 4; ++i) cmbMealType->addItem(names[i], codes[i]);
    grid->addWidget(cmbMealType, 3, 1);
    // Row 0 shows calories and rows 1 to 9 the tracked nutrients, in grid rows 4 to 13; the
    // buttons sit below them in row 14.
    for (int i = 0; i < 10; ++i) {
        lblNutrients[i] = addLabel(QStringLiteral("lblNutrients(%1)").arg(i), QString(), 4 + i, 0);
        lblNutrients[i]->setTextFormat(Qt::PlainText);
        lblAmount[i] = addLabel(QStringLiteral("lblAmount(%1)").arg(i), QString(), 4 + i, 1);
        lblAmount[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblUnits[i] = addLabel(QStringLiteral("lblUnits(%1)").arg(i), QString(), 4 + i, 2);
        lblUnits[i]->setTextFormat(Qt::PlainText);
    }
    cmdAction = new QPushButton(QStringLiteral("&OK"), this);
    cmdAction->setObjectName(QStringLiteral("cmdAction"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    grid->addWidget(cmdAction, 14, 1);
    grid->addWidget(cmdCancel, 14, 2);
    connect(cmdAction, &QPushButton::clicked, this, &frmAddUptDelGE::cmdAction_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // This signal also fires from clear, addItem and setCurrentIndex during loading. ignoreInput
    // stops those from running the size check, so only the user's own picks arrive with picked set
    // to true.
    connect(cmbMeasure, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!ignoreInput) cmbMeasure_Change(true);
    });
    connect(cmbMeasure, &QComboBox::currentTextChanged, cmbMeasure, &QComboBox::setToolTip);
}

std::optional<EntryAnswer<FoodLine>> frmAddUptDelGE::Open(const EntryRequest<FoodLine>& request)
{
    return openEntryDialog<frmAddUptDelGE>(request);
}

void frmAddUptDelGE::load(const EntryRequest<FoodLine>& request)
{
    // The earlier answer is cleared, so a reused dialog never reports a write from a previous
    // request.
    m_mode = request.mode;
    m_line = request.line;
    m_answer.reset();
    Form_Load();
}

void frmAddUptDelGE::Form_Load()
{
    trapErrors(QStringLiteral("Form_Load"), kForm, ErrorScope::Log, [&](ErrorScope& s) {
        // The rollback puts ignoreInput back however the lambda ends, so measure changes count
        // again once loading is over.
        QScopedValueRollback<bool> guard(ignoreInput, true);
        s.step(1);
        lblNutrients[0]->setText(QStringLiteral("Calories"));
        lblUnits[0]->setText(QStringLiteral("kcal"));
        for (int i = 1; i <= 9; ++i) {
            // Names are cut to 8 characters and units to 5, so they fit their columns.
            lblNutrients[i]->setText(G().gNutUserName[i].left(8));
            lblUnits[i]->setText(G().gNutUnits[i].left(5));
        }
        s.step(2);
        const EntryMode mode = m_mode;
        const bool add = mode == EntryMode::Add;
        setWindowTitle(entryTitle(mode, QStringLiteral("generator")));
        TheFoodCode = m_line.food;

        s.step(3);
        // The food's values per 100 g; a tracked-nutrient code that names no column stays empty.
        m_food = GeneratorStore::foodPer100(TheFoodCode, G().gNutrient);
        const QString name = m_food.name;
        s.step(4);
        LoadComboMeasure();

        s.step(5);
        QString meal = m_line.mealType;
        if (add) {
            cmdAction->setText(QStringLiteral("&Add"));
            WindowParts::showStoredText(txtFoodName, name);
            txtAmount->setText(QStringLiteral("1"));
            // An added food with no meal given goes to breakfast.
            if (meal.isEmpty()) meal = QStringLiteral("BT");
        } else {
            cmdAction->setText(mode == EntryMode::Delete ? QStringLiteral("&Delete") : QStringLiteral("&Save"));
            WindowParts::showStoredText(txtFoodName, m_line.name);
            // Update and Delete show the request's amount text, which is in units of 100 g.
            txtAmount->setText(m_line.amount);
        }
        const bool locked = mode == EntryMode::Delete;
        txtAmount->setReadOnly(locked);
        cmbMeasure->setEnabled(!locked);
        cmbMealType->setEnabled(!locked);
        // findData gives -1 for an unknown code; the clamp turns that into the first meal,
        // Breakfast.
        cmbMealType->setCurrentIndex(std::max(0, cmbMealType->findData(meal)));
        // Selects the last measure. Because this happens under ignoreInput, the grams are only
        // taken up by the cmbMeasure_Change call below.
        cmbMeasure->setCurrentIndex(cmbMeasure->count() - 1);
    });
    // Clearing the index first means the figures always come from the measure now shown. Passing
    // false skips the size check, so a loaded amount is never refused.
    m_measureIndex = -1;
    cmbMeasure_Change(false);
    // The amount is what the dialog asks first; the food's name above it is locked.
    txtAmount->setFocus(Qt::OtherFocusReason);
}

void frmAddUptDelGE::LoadComboMeasure()
{
    cmbMeasure->clear();
    portions.clear();
    // The food's portions, then "100 grams"; a portion of unknown weight weighs nothing here.
    for (const FoodEntry::Portion& portion : FoodEntry::GetFoodPortions(TheFoodCode)) {
        const double amount = portion.amount.toDouble();
        // Stores grams per single unit of the measure. For example, 240 g for an amount of 2 gives
        // 120 g per unit. An amount that reads as 0 is treated as 1, so nothing is divided by
        // zero.
        portions.append({portion.seq, static_cast<float>(portion.gramWeight.toDouble() / (amount == 0 ? 1 : amount))});
        cmbMeasure->addItem(portion.measure, portion.seq);
    }
}

void frmAddUptDelGE::cmbMeasure_Change(bool picked)
{
    trapErrors(QStringLiteral("cmbMeasure_Change"), kForm, ErrorScope::Log, [&](ErrorScope&) {
        const int seq = cmbMeasure->currentData().toInt();
        // If no portion has the current seq, for example in an empty list, the previous grams per
        // unit are kept.
        float grams = GramsPerUnit;
        for (const auto& portion : portions)
            if (portion.first == seq) grams = portion.second;
        // An amount the measure before could take can be too large for this one: the pick is
        // refused and the measure before stays, with its figures.
        const double amount = Numbers::parse(txtAmount->text()).value_or(0);
        // An empty, unreadable or zero amount skips the size check.
        if (picked && amount > 0 && !FoodEntry::fits(m_food, amount, grams)) {
            {
                QScopedValueRollback<bool> guard(ignoreInput, true);
                // The old index is restored under ignoreInput, so this handler is not entered
                // again for the undo.
                cmbMeasure->setCurrentIndex(m_measureIndex);
            }
            frmMessage::Show(kTooLarge);
            return;
        }
        GramsPerUnit = grams;
        m_measureIndex = cmbMeasure->currentIndex();
        CalculateAmounts();
    });
}

void frmAddUptDelGE::CalculateAmounts()
{
    trapErrors(QStringLiteral("CalculateAmounts"), kForm, ErrorScope::Log, [&](ErrorScope&) {
        // Text that does not parse counts as 0, so every caption shows the figure for no food.
        const double amount = Numbers::parse(txtAmount->text()).value_or(0);
        const FoodEntry::Amounts amounts = FoodEntry::CalculateAmounts(m_food, amount, GramsPerUnit);
        for (int i = 0; i < 10; ++i) lblAmount[i]->setText(amounts.captions[i]);
    });
}

QString frmAddUptDelGE::txtAmount_Validate(const QString& text) const
{
    // In Delete mode the box is read-only, and any text passes.
    if (txtAmount->isReadOnly()) return QString();
    return FoodEntry::amountMessage(m_food, text, GramsPerUnit);
}

void frmAddUptDelGE::mousePressEvent(QMouseEvent* event)
{
    // The background click checks the amount only after the box has been left once and only while
    // it can still be edited.
    if (LastBox == QLatin1String("txtAmount") && !txtAmount->isReadOnly()) txtAmount->recheck();
    QDialog::mousePressEvent(event);
}

void frmAddUptDelGE::cmdAction_Click()
{
    double amount = 0;
    // Delete skips the amount check entirely; amount stays 0, and write does not use it.
    if (cmdAction->text() != QLatin1String("&Delete")) {
        // Checked whatever way the button was reached, an access key included.
        if (!txtAmount->recheck()) return;
        amount = Numbers::parse(txtAmount->text()).value_or(0);
    }
    // A trapped error leaves written false, so nothing is answered and the entry can be tried
    // again.
    if (!write(amount)) return;  // the failure was reported; the dialog stays open
    // The answer repeats what was written: the food code, the shown name, the amount text, the
    // measure caption and the meal code.
    m_answer = EntryAnswer<FoodLine>{{0,
                                      TheFoodCode,
                                      WindowParts::storedText(txtFoodName),
                                      txtAmount->text(),
                                      cmbMeasure->currentText(),
                                      cmbMealType->currentData().toString(),
                                      {}},
                                     true};
    accept();
}

bool frmAddUptDelGE::write(double amount)
{
    bool written = false;
    // The error context names cmdAction_Click, the button that started the write.
    trapErrors(QStringLiteral("cmdAction_Click"), kForm, ErrorScope::Log, [&](ErrorScope& s) {
        const QString action = cmdAction->text();
        s.step(1);
        if (action == QLatin1String("&Delete")) {
            GeneratorStore::deleteFood(TheFoodCode);
            written = true;
            return;
        }
        // Grams are the amount times grams per unit. For example, 1.5 of a 120 g measure gives 180
        // g.
        const double grams = amount * GramsPerUnit;
        const QString meal = cmbMealType->currentData().toString();
        s.step(2);
        // Add inserts a new line. Save changes every line of the food and passes values[0], the
        // calories per 100 g.
        if (action == QLatin1String("&Add"))
            GeneratorStore::addLine(TheFoodCode, grams, meal);
        else
            GeneratorStore::changeLines(TheFoodCode, grams, meal, m_food.values[0]);
        written = true;
    });
    return written;
}
