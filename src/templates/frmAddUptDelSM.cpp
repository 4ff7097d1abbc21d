#include "templates/frmAddUptDelSM.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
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
#include "templates/SetMealStore.h"
#include "templates/frmSetMeals.h"

namespace {
const QString kForm = QStringLiteral("frmAddUptDelSM");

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

frmAddUptDelSM::frmAddUptDelSM(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    buildControls();
}

void frmAddUptDelSM::buildControls()
{
    setFixedSize(8460 / kTwipsPerPixel, 4800 / kTwipsPerPixel);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(rect());

    auto caption = [this](const char* name, const QString& text, int left, int top, QWidget* buddy) {
        auto* label = new QLabel(text, Picture1);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(twips(left, top, 1100, 315));
        label->setBuddy(buddy);
    };
    txtFoodName = new QLineEdit(Picture1);
    txtFoodName->setObjectName(QStringLiteral("txtFoodName"));
    txtFoodName->setGeometry(twips(1380, 330, 4000, 375));
    txtFoodName->setReadOnly(true);
    cmbMealType = new QComboBox(Picture1);
    cmbMealType->setObjectName(QStringLiteral("cmbMealType"));
    cmbMealType->setGeometry(twips(6600, 330, 1600, 375));
    cmbMeasure = new QComboBox(Picture1);
    cmbMeasure->setObjectName(QStringLiteral("cmbMeasure"));
    cmbMeasure->setGeometry(twips(1380, 900, 4000, 375));
    cmbMeasure->setMouseTracking(true);
    cmbMeasure->installEventFilter(this);
    txtAmount = new ValidatedField(QStringLiteral("txtAmount"), Picture1);
    txtAmount->setGeometry(twips(6600, 900, 1600, 375));
    txtAmount->setCheck([this](const QString& text) { return txtAmount_Validate(text); });
    txtAmount->setMessageShower([](const QString& message) { frmMessage::Show(message); });
    txtAmount->setOnPassed([this] { CalculateAmounts(); });
    caption("Label1", QStringLiteral("Food name"), 240, 330, txtFoodName);
    caption("Label4", QStringLiteral("Meal type"), 5500, 330, cmbMealType);
    caption("Label2", QStringLiteral("Measure"), 240, 900, cmbMeasure);
    caption("Label3", QStringLiteral("Amount"), 5500, 900, txtAmount);

    QFont small = font();
    small.setPointSizeF(7.5);
    for (int i = 0; i < 10; ++i) {
        const bool right = i >= 5;
        const int top = 1700 + (i % 5) * 330;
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
    auto* line = new QFrame(Picture1);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::VLine);
    line->setGeometry(twips(5900, 1700, 30, 1650));

    QFont buttonFont = font();
    buttonFont.setBold(true);
    cmdAction = new QPushButton(QStringLiteral("&OK"), Picture1);
    cmdAction->setObjectName(QStringLiteral("cmdAction"));
    cmdAction->setGeometry(twips(240, 1800, 1515, 1155));
    cmdAction->setFont(buttonFont);
    cmdAction->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), Picture1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips(1830, 1800, 1515, 1155));
    cmdCancel->setFont(buttonFont);
    cmdCancel->setAutoDefault(false);
    // Cancelling writes nothing, so it does not wait for the amount to pass its check.
    cmdCancel->setFocusPolicy(Qt::NoFocus);

    connect(cmdAction, &QPushButton::clicked, this, &frmAddUptDelSM::cmdAction_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmbMeasure, &QComboBox::currentIndexChanged, this, &frmAddUptDelSM::cmbMeasure_Change);
}

void frmAddUptDelSM::Open(qint32 theFoodCode, const QString& theFoodName)
{
    frmAddUptDelSM* dialog = WindowRegistry::instance<frmAddUptDelSM>();
    if (theFoodCode != 0) {
        dialog->TheFoodCode = theFoodCode;
        dialog->TheFoodName = theFoodName;
    }
    dialog->Form_Load();
    Modal::exec(dialog);
}

frmSetMeals* frmAddUptDelSM::editor() const
{
    frmSetMeals* window = WindowRegistry::existing<frmSetMeals>();
    if (!window) throw AppError(ErrNo::NotOpen, QStringLiteral("The set-meal window is not open"));
    return window;
}

void frmAddUptDelSM::Form_Load()
{
    m_ready = false;
    trapped("Form_Load", [&](ErrorScope& s) {
        s.step(10);
        FillNutrientLabels();
        FillUnitLabels();
        LoadComboMealType();
        s.step(20);
        const QString caller = G().gCaller;
        m_mode = caller == QLatin1String("Delete")   ? Mode::Delete
                 : caller == QLatin1String("Update") ? Mode::Update
                                                     : Mode::Add;
        s.step(30);
        if (m_mode == Mode::Add) {
            setWindowTitle(QStringLiteral("Add to set meals: ") + G().gDietName);
        } else {
            setWindowTitle((m_mode == Mode::Delete ? QStringLiteral("Delete from set meals: ")
                                                   : QStringLiteral("Update set meals: ")) +
                           G().gDietName);
            TheFoodCode = editor()->TheNDB_No;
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

void frmAddUptDelSM::FillNutrientLabels()
{
    lblNutrients[0]->setText(QStringLiteral("Calories"));
    for (int k = 1; k <= 9; ++k) lblNutrients[k]->setText(G().gNutUserName[k].left(8));
}

void frmAddUptDelSM::FillUnitLabels()
{
    lblUnits[0]->setText(QStringLiteral("kcal"));
    for (int k = 1; k <= 9; ++k) lblUnits[k]->setText(G().gNutUnits[k].left(5));
}

void frmAddUptDelSM::LoadComboMealType()
{
    cmbMealType->clear();
    cmbMealType->addItem(QStringLiteral("Breakfast"), QStringLiteral("B"));
    cmbMealType->addItem(QStringLiteral("Lunch"), QStringLiteral("L"));
    cmbMealType->addItem(QStringLiteral("Supper"), QStringLiteral("S"));
    cmbMealType->addItem(QStringLiteral("Snack"), QStringLiteral("K"));
}

bool frmAddUptDelSM::GetFoodPortions()
{
    m_portions.clear();
    return trapped("GetFoodPortions", [&](ErrorScope&) { m_portions = FoodEntry::GetFoodPortions(TheFoodCode); });
}

bool frmAddUptDelSM::GetDietNutrientsPer100()
{
    m_food = FoodEntry::Per100();
    return trapped("GetDietNutrientsPer100", [&](ErrorScope& s) {
        s.step(10);
        const QStringList codes = FoodEntry::checkedNutrientCodes(G().gNutrient);
        s.step(20);
        m_food = FoodEntry::GetDietNutrientsPer100(TheFoodCode, codes);
    });
}

void frmAddUptDelSM::LoadComboMeasure()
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

void frmAddUptDelSM::SetFormForAddNew()
{
    cmdAction->setText(QStringLiteral("&Add"));
    txtFoodName->setText(m_food.name.isEmpty() ? TheFoodName : m_food.name);
    txtAmount->setText(QStringLiteral("1"));
    txtAmount->setReadOnly(false);
    cmbMealType->setEnabled(true);
    cmbMealType->setCurrentIndex(cmbMealType->findData(editor()->TheMealType));
    cmbMeasure->setEnabled(true);
    LoadComboMeasure();
}

void frmAddUptDelSM::SetFormForUpdate(bool locked)
{
    const frmSetMeals* window = editor();
    cmdAction->setText(locked ? QStringLiteral("&Delete") : QStringLiteral("&Save"));
    txtFoodName->setText(window->TheFoodName);
    // The amount is set before the measure, so the first computation uses it.
    txtAmount->setText(Numbers::singleText(window->TheAmount));
    txtAmount->setReadOnly(locked);
    cmbMeasure->setEnabled(true);
    LoadComboMeasure();
    const int measure = cmbMeasure->findText(window->ThePortionName, Qt::MatchExactly);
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
        for (QLabel* label : lblAmount) label->clear();
    }
    cmbMealType->setCurrentIndex(cmbMealType->findData(window->TheMealType));
    cmbMeasure->setEnabled(!locked);
    cmbMealType->setEnabled(!locked);
}

void frmAddUptDelSM::cmbMeasure_Change()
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

QString frmAddUptDelSM::txtAmount_Validate(const QString& text) const
{
    if (txtAmount->isReadOnly()) return QString();
    const std::optional<double> amount = Numbers::parse(text);
    if (!amount) return QStringLiteral("Entry must be numeric.,1");
    if (*amount <= 0) return QStringLiteral("Entry must be positive.,1");
    return QString();
}

void frmAddUptDelSM::CalculateAmounts()
{
    trapped("CalculateAmounts", [&](ErrorScope& s) {
        s.step(10);
        const std::optional<double> quantity = Numbers::parse(txtAmount->text());
        if (!quantity) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
        s.step(20);
        const FoodEntry::Amounts amounts = FoodEntry::CalculateAmounts(m_food, *quantity, GramsPerUnit);
        for (int i = 0; i < 10; ++i) lblAmount[i]->setText(amounts.captions[i]);
    });
}

namespace {
SetMeals::Line lineOf(const QString& amountText, const QComboBox* measure, const QComboBox* mealType, qint32 food,
                      float gramsPerUnit)
{
    const std::optional<double> amount = Numbers::parse(amountText);
    if (!amount || *amount <= 0) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
    SetMeals::Line line;
    line.food = food;
    line.portion = measure->currentData().toInt();
    line.amount = double(Numbers::toSingleChecked(*amount));
    line.mealType = mealType->currentData().toString();
    line.gramsPerUnit = gramsPerUnit;
    if (line.mealType.isEmpty()) line.mealType = QStringLiteral("B");
    return line;
}
}  // namespace

bool frmAddUptDelSM::AddEntry()
{
    return trapped("AddEntry", [&](ErrorScope& s) {
        s.step(10);
        const SetMeals::Line line = lineOf(txtAmount->text(), cmbMeasure, cmbMealType, TheFoodCode, GramsPerUnit);
        s.step(20);
        SetMeals::addLine(editor()->TheMealCode, line);
    });
}

bool frmAddUptDelSM::UpdateRecordset()
{
    return trapped("UpdateRecordset", [&](ErrorScope& s) {
        s.step(10);
        const SetMeals::Line line = lineOf(txtAmount->text(), cmbMeasure, cmbMealType, TheFoodCode, GramsPerUnit);
        s.step(20);
        SetMeals::updateLine(editor()->TheEntryCode, line);
    });
}

void frmAddUptDelSM::cmdAction_Click()
{
    trapped("cmdAction_Click", [&](ErrorScope& s) {
        s.step(10);
        if (!m_ready) return;
        const QString action = cmdAction->text();
        if (action != QLatin1String("&Delete")) {
            // The amount is checked whatever way the button was reached; what is written is what
            // the dialog shows.
            if (cmbMeasure->currentIndex() < 0 || !txtAmount->recheck()) return;
        }
        s.step(20);
        frmSetMeals* window = editor();
        bool changed = false;
        if (action == QLatin1String("&Add")) {
            changed = AddEntry();
        } else if (action == QLatin1String("&Save")) {
            changed = UpdateRecordset();
        } else {
            s.step(30);
            SetMeals::deleteLine(window->TheMealCode, window->TheEntryCode);
            changed = true;
        }
        s.step(40);
        if (changed) window->MealChanged = true;
        window->BindGrid();
        if (m_mode == Mode::Update) window->TheNDB_No = TheFoodCode;
        s.step(50);
        accept();
    });
}

bool frmAddUptDelSM::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmbMeasure && event->type() == QEvent::MouseMove) cmbMeasure->setToolTip(cmbMeasure->currentText());
    return QDialog::eventFilter(watched, event);
}
