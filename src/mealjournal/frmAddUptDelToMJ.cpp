#include "mealjournal/frmAddUptDelToMJ.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "mealjournal/frmMealJournal.h"
#include "platform/AppError.h"
#include "platform/ModalSeam.h"
#include "platform/Numbers.h"
#include "platform/RecordCursor.h"
#include "platform/Twips.h"
#include "platform/ValidatedField.h"
#include "platform/Values.h"
#include "platform/WindowRegistry.h"

namespace {
const QString kForm = QStringLiteral("frmAddUptDelToMJ");
const QString kTooLarge = QStringLiteral("Entry is too large.,1");

QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

ErrorScope scopeOf(const char* procedure)
{
    return ErrorScope(QString::fromLatin1(procedure), kForm, ErrorScope::Form, ErrorScope::Log);
}

// The five lines of amounts, from pale yellow at the top to orange at the bottom.
const QColor kLineColours[5] = {{255, 254, 151}, {255, 247, 140}, {255, 230, 108}, {255, 213, 67}, {255, 205, 27}};
const int kLineTops[5] = {2070, 2400, 2745, 3075, 3420};
}  // namespace

frmAddUptDelToMJ::frmAddUptDelToMJ(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    buildControls();
}

void frmAddUptDelToMJ::buildControls()
{
    setFixedSize(8460 / 15, 3840 / 15);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(rect());
    Picture1->installEventFilter(this);
    Image1 = new QLabel(Picture1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twips(330, 3450, 3000, 300));
    Line1 = new QFrame(Picture1);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::VLine);
    Line1->setGeometry(twips(5790, 2010, 60, 1560));

    auto caption = [this](const QString& text, int left, int top) {
        auto* label = new QLabel(text, Picture1);
        label->setGeometry(twips(left, top, 1300, 315));
    };
    caption(QStringLiteral("Food name"), 330, 330);
    caption(QStringLiteral("Meal type"), 5280, 330);
    caption(QStringLiteral("Measure"), 330, 1080);
    caption(QStringLiteral("Amount"), 5220, 1080);

    txtFoodName = new QLineEdit(Picture1);
    txtFoodName->setObjectName(QStringLiteral("txtFoodName"));
    txtFoodName->setGeometry(twips(1680, 330, 3495, 375));
    txtFoodName->setReadOnly(true);
    cmbMealType = new QComboBox(Picture1);
    cmbMealType->setObjectName(QStringLiteral("cmbMealType"));
    cmbMealType->setGeometry(twips(6450, 330, 1815, 375));
    cmbMeasure = new QComboBox(Picture1);
    cmbMeasure->setObjectName(QStringLiteral("cmbMeasure"));
    cmbMeasure->setGeometry(twips(1680, 1080, 2715, 375));
    txtAmount = new ValidatedField(QStringLiteral("txtAmount"), Picture1);
    txtAmount->setGeometry(twips(6300, 1080, 1485, 375));
    txtAmount->setCheck([this](const QString& text) { return txtAmount_Validate(text); });
    txtAmount->setMessageShower([](const QString& message) { frmMessage::Show(message); });
    txtAmount->setOnPassed([this] { CalculateAmounts(); });

    QFont small = font();
    small.setPointSizeF(7.5);
    for (int i = 0; i < 10; ++i) {
        const int line = i % 5;
        const bool right = i >= 5;
        const int top = kLineTops[line];
        const int nameLeft = right ? 6000 : 3600;
        const int amountLeft = right ? 6840 : 4500;
        const int unitLeft = right ? 7680 : 5310;
        auto make = [&](const char* name, int left, int width, Qt::Alignment align) {
            auto* label = new QLabel(Picture1);
            label->setObjectName(indexed(name, i));
            label->setGeometry(twips(left, top, width, 300));
            label->setFont(small);
            label->setAlignment(align | Qt::AlignVCenter);
            label->setAutoFillBackground(true);
            QPalette p = label->palette();
            p.setColor(QPalette::Window, kLineColours[line]);
            p.setColor(QPalette::WindowText, Qt::black);
            label->setPalette(p);
            return label;
        };
        lblNutrients[i] = make("lblNutrients", nameLeft, 900, Qt::AlignLeft);
        lblAmount[i] = make("lblAmount", amountLeft, 810, Qt::AlignRight);
        lblAmount[i]->setContentsMargins(0, 0, 3, 0);
        lblUnits[i] = make("lblUnits", unitLeft, right ? 660 : 480, Qt::AlignLeft);
    }

    QFont buttonFont = font();
    buttonFont.setBold(true);
    cmdAction = new QPushButton(QStringLiteral("&OK"), Picture1);
    cmdAction->setObjectName(QStringLiteral("cmdAction"));
    cmdAction->setGeometry(twips(330, 2190, 1515, 1155));
    cmdAction->setFont(buttonFont);
    cmdAction->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), Picture1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips(1890, 2190, 1515, 1155));
    cmdCancel->setFont(buttonFont);
    cmdCancel->setAutoDefault(false);
    // Cancelling writes nothing, so it does not wait for the amount to pass its check.
    cmdCancel->setFocusPolicy(Qt::NoFocus);

    connect(cmdAction, &QPushButton::clicked, this, &frmAddUptDelToMJ::cmdAction_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddUptDelToMJ::cmdCancel_Click);
    connect(cmbMeasure, &QComboBox::currentIndexChanged, this, &frmAddUptDelToMJ::cmbMeasure_Change);
}

void frmAddUptDelToMJ::Open(qint32 theFoodCode)
{
    frmAddUptDelToMJ* dialog = WindowRegistry::instance<frmAddUptDelToMJ>();
    dialog->TheFoodCode = theFoodCode;
    dialog->Form_Load();
    Modal::exec(dialog);
}

frmMealJournal* frmAddUptDelToMJ::journal() const
{
    frmMealJournal* window = WindowRegistry::existing<frmMealJournal>();
    if (!window) throw AppError(ErrNo::NotOpen, QStringLiteral("The meal journal is not open"));
    return window;
}

void frmAddUptDelToMJ::Form_Load()
{
    ErrorScope scope = scopeOf("Form_Load");
    QScopedValueRollback<bool> loading(m_loading, true);
    m_ready = false;
    m_measureIndex = -1;
    try {
        scope.step(10);
        FillNutrientLabels();
        FillUnitLabels();
        LoadComboMealType();
        scope.step(20);
        const QString caller = G().gCaller;
        m_mode = caller == QLatin1String("Delete")   ? Mode::Delete
                 : caller == QLatin1String("Update") ? Mode::Update
                                                     : Mode::Add;
        if (m_mode == Mode::Add) {
            setWindowTitle(QStringLiteral("Add to meal journal: ") + G().gDietName);
        } else {
            setWindowTitle((m_mode == Mode::Delete ? QStringLiteral("Delete from meal journal: ")
                                                   : QStringLiteral("Update meal journal: ")) +
                           G().gDietName);
            scope.step(30);
            const RecordCursor* row = journal()->rsMealChild;
            TheFoodCode = Values::int32(row->value(QStringLiteral("Food_Code")));
            m_entryCode = Values::int32(row->value(QStringLiteral("Entry_Code")));
        }
        scope.step(40);
        m_ready = GetFoodPortions() && GetDietNutrientsPer100();
        scope.step(50);
        if (m_mode == Mode::Add)
            SetFormForAddNew();
        else
            SetFormForUpdate(m_mode == Mode::Delete);
    } catch (const std::exception& e) {
        m_ready = false;
        scope.report(e);
    }
    // Nothing is written from a dialog that could not show what it would write.
    cmdAction->setEnabled(m_ready && (m_mode == Mode::Delete || cmbMeasure->currentIndex() >= 0));
}

void frmAddUptDelToMJ::FillNutrientLabels()
{
    lblNutrients[0]->setText(QStringLiteral("Calories"));
    for (int k = 1; k <= 9; ++k) lblNutrients[k]->setText(G().gNutUserName[k].left(8));
}

void frmAddUptDelToMJ::FillUnitLabels()
{
    lblUnits[0]->setText(QStringLiteral("kcal"));
    for (int k = 1; k <= 9; ++k) lblUnits[k]->setText(G().gNutUnits[k].left(5));
}

void frmAddUptDelToMJ::LoadComboMealType()
{
    QScopedValueRollback<bool> guard(ignoreInput, true);
    cmbMealType->clear();
    cmbMealType->addItem(QStringLiteral("Breakfast"), QStringLiteral("B"));
    cmbMealType->addItem(QStringLiteral("Lunch"), QStringLiteral("L"));
    cmbMealType->addItem(QStringLiteral("Supper"), QStringLiteral("S"));
    cmbMealType->addItem(QStringLiteral("Snack"), QStringLiteral("K"));
    cmbMealType->setCurrentIndex(3);
}

bool frmAddUptDelToMJ::GetFoodPortions()
{
    ErrorScope scope = scopeOf("GetFoodPortions");
    try {
        scope.step(10);
        m_portions = FoodEntry::GetFoodPortions(TheFoodCode);
        return true;
    } catch (const std::exception& e) {
        m_portions.clear();
        scope.report(e);
        return false;
    }
}

bool frmAddUptDelToMJ::GetDietNutrientsPer100()
{
    ErrorScope scope = scopeOf("GetDietNutrientsPer100");
    try {
        scope.step(10);
        const QStringList codes = FoodEntry::checkedNutrientCodes(G().gNutrient);
        scope.step(20);
        m_food = FoodEntry::GetDietNutrientsPer100(TheFoodCode, codes);
        return true;
    } catch (const std::exception& e) {
        m_food = FoodEntry::Per100();
        scope.report(e);
        return false;
    }
}

void frmAddUptDelToMJ::LoadComboMeasure()
{
    {
        QScopedValueRollback<bool> guard(ignoreInput, true);
        cmbMeasure->clear();
        for (const FoodEntry::Portion& portion : m_portions) cmbMeasure->addItem(portion.measure, portion.seq);
        cmbMeasure->setCurrentIndex(cmbMeasure->count() - 1);  // "100 grams"
    }
    cmbMeasure_Change();
}

void frmAddUptDelToMJ::SetFormForAddNew()
{
    cmdAction->setText(QStringLiteral("&Add"));
    txtFoodName->setText(m_food.name);
    txtAmount->setText(QStringLiteral("1"));
    const int meal = cmbMealType->findData(journal()->TheMealType);
    if (meal >= 0) cmbMealType->setCurrentIndex(meal);
    LoadComboMeasure();
}

void frmAddUptDelToMJ::SetFormForUpdate(bool locked)
{
    const RecordCursor* row = journal()->rsMealChild;
    cmdAction->setText(locked ? QStringLiteral("&Delete") : QStringLiteral("&Save"));
    txtFoodName->setText(row->value(QStringLiteral("Entry")).toString());
    const QVariant amount = row->value(QStringLiteral("Amount"));
    txtAmount->setText(amount.isNull() ? QString() : Numbers::format(amount.toDouble(), QStringLiteral("###0.00")));
    LoadComboMeasure();
    // The entry's measure is found by its text; the first one of that text in the list is used.
    const int measure = cmbMeasure->findText(row->value(QStringLiteral("Measure")).toString(), Qt::MatchExactly);
    if (measure >= 0) {
        cmbMeasure->setCurrentIndex(measure);
    } else {
        // The entry's portion no longer exists: nothing is shown for it, and nothing can be saved
        // until the user picks a measure and sees its amounts.
        {
            QScopedValueRollback<bool> guard(ignoreInput, true);
            cmbMeasure->setCurrentIndex(-1);
        }
        cmbMeasure->setPlaceholderText(QStringLiteral("(the measure no longer exists)"));
        m_amounts = FoodEntry::Amounts();
        showAmounts();
    }
    const int meal = cmbMealType->findData(row->value(QStringLiteral("Meal_Type")).toString());
    if (meal >= 0) cmbMealType->setCurrentIndex(meal);
    if (locked) {
        txtAmount->setReadOnly(true);
        cmbMeasure->setEnabled(false);
        cmbMealType->setEnabled(false);
    }
}

void frmAddUptDelToMJ::cmbMeasure_Change()
{
    if (ignoreInput) return;
    ErrorScope scope = scopeOf("cmbMeasure_Change");
    try {
        scope.step(10);
        const int index = cmbMeasure->currentIndex();
        cmbMeasure->setToolTip(cmbMeasure->currentText());
        if (index < 0) return;
        const qint32 seq = cmbMeasure->itemData(index).toInt();
        scope.step(20);
        float grams = GramsPerUnit;
        for (const FoodEntry::Portion& portion : m_portions) {
            if (portion.seq != seq) continue;
            ErrorScope weights = scopeOf("GetGramWeights");
            try {
                grams = FoodEntry::GetGramWeights(portion);
            } catch (const std::exception& e) {
                weights.report(e);
            }
            break;
        }
        // An amount the measure before could take can be too large for this one: the user's pick
        // is refused and the measure before stays, with its figures.
        const std::optional<double> quantity = Numbers::parse(txtAmount->text());
        if (!m_loading && quantity && *quantity > 0 && !FoodEntry::fits(m_food, *quantity, grams)) {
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
        scope.step(30);
        CalculateAmounts();
        if (m_mode == Mode::Update) cmdAction->setEnabled(m_ready);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

QString frmAddUptDelToMJ::txtAmount_Validate(const QString& text) const
{
    const std::optional<double> amount = Numbers::parse(text);
    if (!amount) return QStringLiteral("Entry must be numeric.,1");
    if (*amount <= 0) return QStringLiteral("Entry must be positive.,1");
    if (!FoodEntry::fits(m_food, *amount, GramsPerUnit)) return kTooLarge;
    return QString();
}

void frmAddUptDelToMJ::CalculateAmounts()
{
    ErrorScope scope = scopeOf("CalculateAmounts");
    try {
        scope.step(10);
        const std::optional<double> quantity = Numbers::parse(txtAmount->text());
        if (!quantity) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
        scope.step(20);
        m_amounts = FoodEntry::CalculateAmounts(m_food, *quantity, GramsPerUnit);
        showAmounts();
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void frmAddUptDelToMJ::showAmounts()
{
    for (int i = 0; i < 10; ++i) lblAmount[i]->setText(m_amounts.captions[i]);
}

MealJournal::EntryValues frmAddUptDelToMJ::entryValues() const
{
    MealJournal::EntryValues values;
    const std::optional<double> quantity = Numbers::parse(txtAmount->text());
    if (!quantity || *quantity <= 0) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
    values.mealType = cmbMealType->currentData().toString();
    values.unitSeqNo = cmbMeasure->currentData().toInt();
    values.unitAmount = *quantity;
    values.calories = FoodEntry::wholeCalories(m_amounts.values[0]);
    for (int k = 1; k <= 9; ++k) values.nutrients[k - 1] = m_amounts.values[k];
    values.weight = GramsPerUnit;
    const FoodEntry::Servings servings = FoodEntry::GetPyramidValues(TheFoodCode, GramsPerUnit, float(*quantity));
    if (!servings.missing.isEmpty()) {
        // The entry is still written, with no servings where none are recorded.
        ErrorScope scope = scopeOf("GetPyramidValues");
        scope.step(10);
        scope.report(AppError(3021, servings.missing));
    }
    values.grains = servings.grains;
    values.vegetables = servings.vegetables;
    values.fruits = servings.fruits;
    values.milk = servings.milk;
    values.meats = servings.meats;
    values.fats = servings.fats;
    return values;
}

bool frmAddUptDelToMJ::AddEntry()
{
    ErrorScope scope = scopeOf("AddEntry");
    try {
        scope.step(10);
        const MealJournal::EntryValues values = entryValues();
        scope.step(20);
        MealJournal::addEntry(G().gDietCode, journal()->openDate(), TheFoodCode, values);
        return true;
    } catch (const std::exception& e) {
        scope.report(e);
        return false;
    }
}

bool frmAddUptDelToMJ::UpdateRecordset()
{
    ErrorScope scope = scopeOf("UpdateRecordset");
    try {
        scope.step(10);
        const MealJournal::EntryValues values = entryValues();
        scope.step(20);
        MealJournal::updateEntry(m_entryCode, values);
        return true;
    } catch (const std::exception& e) {
        scope.report(e);
        return false;
    }
}

void frmAddUptDelToMJ::cmdAction_Click()
{
    ErrorScope scope = scopeOf("cmdAction_Click");
    try {
        scope.step(10);
        if (!m_ready) return;
        const QString action = cmdAction->text();
        if (action != QLatin1String("&Delete")) {
            // The amount is checked (and the amounts recomputed from it) whatever way the button
            // was reached; what is written is what the dialog shows.
            if (cmbMeasure->currentIndex() < 0 || !txtAmount->recheck()) return;
        }
        scope.step(20);
        frmMealJournal* window = journal();
        bool changed = false;
        if (action == QLatin1String("&Add")) {
            changed = AddEntry();
        } else if (action == QLatin1String("&Save")) {
            changed = UpdateRecordset();
        } else {
            scope.step(30);
            MealJournal::deleteEntry(m_entryCode);
            changed = true;
        }
        scope.step(40);
        if (changed) window->setChanged(true);
        window->BindGrid();
        scope.step(50);
        accept();
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void frmAddUptDelToMJ::cmdCancel_Click() { reject(); }

void frmAddUptDelToMJ::Picture1_Click()
{
    if (!txtAmount->isReadOnly()) txtAmount->recheck();
}

bool frmAddUptDelToMJ::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1 && event->type() == QEvent::MouseButtonPress) Picture1_Click();
    return QDialog::eventFilter(watched, event);
}
