#include "recipes/frmAddUptDelToREC.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "platform/AppError.h"
#include "platform/ModalSeam.h"
#include "platform/Numbers.h"
#include "platform/Twips.h"
#include "platform/ValidatedField.h"
#include "platform/WindowRegistry.h"
#include "recipes/frmRecipes.h"

namespace {
const QString kForm = QStringLiteral("frmAddUptDelToREC");

QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

template <class Body>
bool trapped(const char* procedure, Body&& body)
{
    bool ok = false;
    trapErrors(QString::fromLatin1(procedure), kForm, ErrorScope::Log, [&](ErrorScope& s) {
        body(s);
        ok = true;
    });
    return ok;
}
}  // namespace

frmAddUptDelToREC::frmAddUptDelToREC(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    buildControls();
}

void frmAddUptDelToREC::buildControls()
{
    setFixedSize(8460 / 15, 5160 / 15);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(rect());

    auto caption = [this](const char* name, const QString& text, int left, int top) {
        auto* label = new QLabel(text, Picture1);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(twips(left, top, 1300, 315));
    };
    caption("Label1", QStringLiteral("Name"), 330, 330);
    caption("Label2", QStringLiteral("Measure"), 330, 1200);
    caption("Label3", QStringLiteral("Amount"), 5220, 1200);
    caption("Label4", QStringLiteral("Instructions"), 330, 1740);

    txtFoodName = new QLineEdit(Picture1);
    txtFoodName->setObjectName(QStringLiteral("txtFoodName"));
    txtFoodName->setGeometry(twips(1680, 330, 6390, 555));
    txtFoodName->setReadOnly(true);
    cmbMeasure = new QComboBox(Picture1);
    cmbMeasure->setObjectName(QStringLiteral("cmbMeasure"));
    cmbMeasure->setGeometry(twips(1680, 1200, 3300, 375));
    cmbMeasure->setMouseTracking(true);
    cmbMeasure->installEventFilter(this);
    txtAmount = new ValidatedField(QStringLiteral("txtAmount"), Picture1);
    txtAmount->setGeometry(twips(6300, 1200, 1485, 375));
    txtAmount->setCheck([this](const QString& text) { return txtAmount_Validate(text); });
    txtAmount->setMessageShower([](const QString& message) { frmMessage::Show(message); });
    txtAmount->setOnPassed([this] { CalculateAmounts(); });
    txtInstructions = new QPlainTextEdit(Picture1);
    txtInstructions->setObjectName(QStringLiteral("txtInstructions"));
    txtInstructions->setGeometry(twips(1680, 1740, 6390, 735));
    txtInstructions->setTabChangesFocus(true);
    txtInstructions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    QFont small = font();
    small.setPointSizeF(7.5);
    for (int i = 0; i < 10; ++i) {
        const bool right = i >= 5;
        const int top = 2700 + (i % 5) * 330;
        const int nameLeft = right ? 6000 : 3600;
        auto make = [&](const char* name, int left, int width, Qt::Alignment align) {
            auto* label = new QLabel(Picture1);
            label->setObjectName(indexed(name, i));
            label->setGeometry(twips(left, top, width, 300));
            label->setFont(small);
            label->setAlignment(align | Qt::AlignVCenter);
            label->setTextFormat(Qt::PlainText);
            return label;
        };
        lblNutrients[i] = make("lblNutrients", nameLeft, 900, Qt::AlignLeft);
        lblAmount[i] = make("lblAmount", nameLeft + 900, 810, Qt::AlignRight);
        lblUnits[i] = make("lblUnits", nameLeft + 1760, right ? 640 : 480, Qt::AlignLeft);
    }

    QFont buttonFont = font();
    buttonFont.setBold(true);
    cmdAction = new QPushButton(QStringLiteral("&OK"), Picture1);
    cmdAction->setObjectName(QStringLiteral("cmdAction"));
    cmdAction->setGeometry(twips(330, 2820, 1515, 1155));
    cmdAction->setFont(buttonFont);
    cmdAction->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), Picture1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips(1890, 2820, 1515, 1155));
    cmdCancel->setFont(buttonFont);
    cmdCancel->setAutoDefault(false);
    // Cancelling writes nothing, so it does not wait for the amount to pass its check.
    cmdCancel->setFocusPolicy(Qt::NoFocus);

    connect(cmdAction, &QPushButton::clicked, this, &frmAddUptDelToREC::cmdAction_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmbMeasure, &QComboBox::currentIndexChanged, this, &frmAddUptDelToREC::cmbMeasure_Change);
}

void frmAddUptDelToREC::Open(qint32 theFoodCode, const QString& theFoodName)
{
    frmAddUptDelToREC* dialog = WindowRegistry::instance<frmAddUptDelToREC>();
    if (theFoodCode != 0) {
        dialog->TheFoodCode = theFoodCode;
        dialog->TheFoodName = theFoodName;
    }
    dialog->Form_Load();
    Modal::exec(dialog);
}

frmRecipes* frmAddUptDelToREC::recipes() const
{
    frmRecipes* window = WindowRegistry::existing<frmRecipes>();
    if (!window) throw AppError(ErrNo::NotOpen, QStringLiteral("The recipe window is not open"));
    return window;
}

void frmAddUptDelToREC::Form_Load()
{
    m_ready = false;
    m_mode = Mode::None;
    trapped("Form_Load", [&](ErrorScope& s) {
        s.step(10);
        FillNutrientLabels();
        FillUnitLabels();
        s.step(20);
        const QString caller = G().gCaller;
        if (caller == QLatin1String("Delete"))
            m_mode = Mode::Delete;
        else if (caller == QLatin1String("Update"))
            m_mode = Mode::Update;
        else if (caller == QLatin1String("AddRecipes"))
            m_mode = Mode::Add;
        else
            return;
        s.step(30);
        if (m_mode == Mode::Add) {
            setWindowTitle(QStringLiteral("Add to recipes: ") + G().gDietName);
        } else {
            setWindowTitle((m_mode == Mode::Delete ? QStringLiteral("Delete from recipes: ")
                                                   : QStringLiteral("Update recipes: ")) +
                           G().gDietName);
            TheFoodCode = recipes()->RecipeIngCode.toInt();
        }
        s.step(40);
        m_ready = GetFoodPortions() && GetDietNutrientsPer100();
        s.step(50);
        if (m_mode == Mode::Add)
            SetFormForAddNew();
        else
            SetFormForUpdate(m_mode == Mode::Delete);
    });
    // Nothing is written from a dialog that could not show what it would write.
    cmdAction->setEnabled(m_ready && (m_mode == Mode::Delete || cmbMeasure->currentIndex() >= 0));
}

void frmAddUptDelToREC::FillNutrientLabels()
{
    // Slot k of the names belongs to the k-th tracked nutrient, whatever order they were read in.
    lblNutrients[0]->setText(QStringLiteral("Calories"));
    for (int k = 1; k <= 9; ++k) lblNutrients[k]->setText(G().gNutUserName[k].left(8));
}

void frmAddUptDelToREC::FillUnitLabels()
{
    lblUnits[0]->setText(QStringLiteral("kcal"));
    for (int k = 1; k <= 9; ++k) lblUnits[k]->setText(G().gNutUnits[k].left(5));
}

bool frmAddUptDelToREC::GetFoodPortions()
{
    m_portions.clear();
    return trapped("GetFoodPortions", [&](ErrorScope&) { m_portions = FoodEntry::GetFoodPortions(TheFoodCode); });
}

bool frmAddUptDelToREC::GetDietNutrientsPer100()
{
    m_food = FoodEntry::Per100();
    return trapped("GetDietNutrientsPer100", [&](ErrorScope& s) {
        s.step(10);
        const QStringList codes = FoodEntry::checkedNutrientCodes(G().gNutrient);
        s.step(20);
        m_food = FoodEntry::GetDietNutrientsPer100(TheFoodCode, codes);
    });
}

void frmAddUptDelToREC::LoadComboMeasure()
{
    {
        QScopedValueRollback<bool> guard(ignoreInput, true);
        cmbMeasure->clear();
        cmbMeasure->setPlaceholderText(QString());
        for (const FoodEntry::Portion& portion : m_portions) cmbMeasure->addItem(portion.measure, portion.seq);
        cmbMeasure->setCurrentIndex(cmbMeasure->count() - 1);  // "100 grams", last
    }
    cmbMeasure_Change();
}

void frmAddUptDelToREC::SetFormForAddNew()
{
    cmdAction->setText(QStringLiteral("&Add"));
    txtFoodName->setText(TheFoodName);
    txtFoodName->setReadOnly(true);
    txtAmount->setText(QStringLiteral("1"));
    txtAmount->setReadOnly(false);
    txtInstructions->clear();
    txtInstructions->setReadOnly(false);
    cmbMeasure->setEnabled(true);
    LoadComboMeasure();
}

void frmAddUptDelToREC::SetFormForUpdate(bool locked)
{
    const frmRecipes* window = recipes();
    cmdAction->setText(locked ? QStringLiteral("&Delete") : QStringLiteral("&Save"));
    txtFoodName->setText(window->RecipeIngName);
    txtFoodName->setReadOnly(true);
    // The amount is set before the measure, so the first computation uses it.
    txtAmount->setText(QLocale().toString(window->RecipeAmount, 'g', 15));
    txtAmount->setReadOnly(locked);
    cmbMeasure->setEnabled(true);
    LoadComboMeasure();
    const int measure = cmbMeasure->findText(window->RecipeMeasure, Qt::MatchExactly);
    if (measure >= 0) {
        cmbMeasure->setCurrentIndex(measure);
    } else {
        // The line's portion is gone: nothing is shown for it, and nothing can be saved until the
        // user picks a measure.
        {
            QScopedValueRollback<bool> guard(ignoreInput, true);
            cmbMeasure->setCurrentIndex(-1);
        }
        cmbMeasure->setPlaceholderText(QStringLiteral("(the measure no longer exists)"));
        m_amounts = FoodEntry::Amounts();
        showAmounts();
    }
    txtInstructions->setPlainText(window->RecipeInstructions);
    txtInstructions->setReadOnly(locked);
    if (locked) cmbMeasure->setEnabled(false);
}

void frmAddUptDelToREC::cmbMeasure_Change()
{
    if (ignoreInput) return;
    trapped("cmbMeasure_Change", [&](ErrorScope& s) {
        s.step(10);
        cmbMeasure->setToolTip(cmbMeasure->currentText());
        const int index = cmbMeasure->currentIndex();
        if (index < 0) return;
        const qint32 seq = cmbMeasure->itemData(index).toInt();
        s.step(20);
        for (const FoodEntry::Portion& portion : m_portions) {
            if (portion.seq != seq) continue;
            trapped("GetGramWeights", [&](ErrorScope&) { GramsPerUnit = FoodEntry::GetGramWeights(portion); });
            break;
        }
        s.step(30);
        CalculateAmounts();
        if (m_mode == Mode::Update) cmdAction->setEnabled(m_ready);
    });
}

QString frmAddUptDelToREC::txtAmount_Validate(const QString& text) const
{
    if (txtAmount->isReadOnly()) return QString();
    const std::optional<double> amount = Numbers::parse(text);
    if (!amount) return QStringLiteral("Entry must be numeric.,1");
    if (*amount <= 0) return QStringLiteral("Entry must be positive.,1");
    return QString();
}

void frmAddUptDelToREC::CalculateAmounts()
{
    trapped("CalculateAmounts", [&](ErrorScope& s) {
        s.step(10);
        const std::optional<double> quantity = Numbers::parse(txtAmount->text());
        if (!quantity) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
        s.step(20);
        m_amounts = FoodEntry::CalculateAmounts(m_food, *quantity, GramsPerUnit);
        showAmounts();
    });
}

void frmAddUptDelToREC::showAmounts()
{
    for (int i = 0; i < 10; ++i) lblAmount[i]->setText(m_amounts.captions[i]);
}

Recipes::LineValues frmAddUptDelToREC::lineValues() const
{
    const std::optional<double> quantity = Numbers::parse(txtAmount->text());
    if (!quantity || *quantity <= 0) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
    Recipes::LineValues values;
    values.amount = *quantity;
    values.weightSeq = cmbMeasure->currentData().toInt();
    values.instructions = txtInstructions->toPlainText();
    values.grams = Numbers::toSingleChecked(Numbers::toSingleChecked(*quantity) * double(GramsPerUnit));
    // The calories as shown; a food without a calorie value gives a line without calories.
    values.calories = m_amounts.values[0].isNull() || !m_amounts.values[0].isValid()
                          ? QVariant()
                          : QVariant(double(Numbers::toSingle(m_amounts.values[0].toDouble())));
    return values;
}

bool frmAddUptDelToREC::AddEntry()
{
    return trapped("AddEntry", [&](ErrorScope& s) {
        s.step(10);
        const Recipes::LineValues values = lineValues();
        s.step(20);
        Recipes::addLine(recipes()->TheRecipeCode, TheFoodCode, values);
    });
}

bool frmAddUptDelToREC::UpdateRecordset()
{
    return trapped("UpdateRecordset", [&](ErrorScope& s) {
        s.step(10);
        const Recipes::LineValues values = lineValues();
        s.step(20);
        Recipes::updateLine(recipes()->RecipeLineId, values);
    });
}

void frmAddUptDelToREC::cmdAction_Click()
{
    trapped("cmdAction_Click", [&](ErrorScope& s) {
        s.step(10);
        if (!m_ready) return;
        const QString action = cmdAction->text();
        if (action != QLatin1String("&Delete")) {
            // The amount is checked (and the values recomputed from it) whatever way the button was
            // reached; what is written is what the dialog shows.
            if (cmbMeasure->currentIndex() < 0 || !txtAmount->recheck()) return;
        }
        s.step(20);
        frmRecipes* window = recipes();
        bool changed = false;
        if (action == QLatin1String("&Add")) {
            changed = AddEntry();
        } else if (action == QLatin1String("&Save")) {
            changed = UpdateRecordset();
        } else {
            s.step(30);
            // A failed delete keeps the dialog open and the grid as it was.
            Recipes::deleteLine(window->RecipeLineId);
            changed = true;
        }
        s.step(40);
        if (changed) window->RecipeChanged = true;
        window->BindGrid();
        s.step(50);
        accept();
    });
}

bool frmAddUptDelToREC::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmbMeasure && event->type() == QEvent::MouseMove) cmbMeasure->setToolTip(cmbMeasure->currentText());
    return QDialog::eventFilter(watched, event);
}
