/*
 * Builds the advanced nutrient filter: ten rows, each with a logic choice, a "?" button, a
 * nutrient name, an operator, a checked value box and a unit, plus an amount in grams or ounces.
 * Open takes the window from WindowRegistry, stores the caller's tag and request, and runs it
 * modally. Its first show runs Form_Load, which fills the labels and combos and, when the request
 * asks for it, reads the rows back from the request's strings. Apply gathers every row, has
 * AdvancedFilter::build turn them into strings and, on success, stores and delivers them to the
 * caller's receiver while the window stays open.
 */
#include "foodsearch/frmFindFoodsAdvanced.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "foods/frmNutrientInfo.h"
#include "foodsearch/AdvancedFilter.h"
#include "platform/AppError.h"
#include "platform/ModalSeam.h"
#include "platform/ValidatedField.h"
#include "platform/WindowRegistry.h"

// Set by lblNutInfo_Click just before the nutrient information window is shown.
QString frmFindFoodsAdvanced::InfoNutrient;
QString frmFindFoodsAdvanced::NutUnit;

namespace {
const QString kForm = QStringLiteral("frmFindFoodsAdvanced");
const ErrorTrap trap{kForm};

// Names each row's widgets, e.g. indexed("cmbLogical", 3) gives "cmbLogical(3)".
QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

// Passed to every ValidatedField for its refusals, and used for build errors too.
void showMessage(const QString& message) { frmMessage::Show(message); }
}  // namespace

frmFindFoodsAdvanced::frmFindFoodsAdvanced(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    setFixedSize(560, 472);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(0, 0, 560, 472);
    // Lets eventFilter see presses on the background, which lead to Picture1_Click.
    Picture1->installEventFilter(this);

    lblHeading = new QLabel(QStringLiteral("*Make a targeted food search by nutrient amounts"), Picture1);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    lblHeading->setGeometry(16, 10, 460, 22);

    freNutrients = new QGroupBox(QStringLiteral("By nutrient"), Picture1);
    freNutrients->setObjectName(QStringLiteral("freNutrients"));
    freNutrients->setGeometry(16, 36, 528, 372);

    for (int i = 0; i < 10; ++i) {
        // Rows stand 30 px apart, row 0 at y = 24 and row 9 at y = 294.
        const int y = 24 + i * 30;
        cmbLogical[i] = new QComboBox(freNutrients);
        cmbLogical[i]->setObjectName(indexed("cmbLogical", i));
        cmbLogical[i]->setGeometry(10, y, 68, 26);
        lblNutInfo[i] = new QToolButton(freNutrients);
        lblNutInfo[i]->setObjectName(indexed("lblNutInfo", i));
        lblNutInfo[i]->setText(QStringLiteral("?"));
        lblNutInfo[i]->setAutoRaise(true);
        // Tab reaches it (Space or Enter opens it); a click takes no focus, so the box being left is not checked.
        lblNutInfo[i]->setFocusPolicy(Qt::TabFocus);
        lblNutInfo[i]->setGeometry(82, y, 24, 26);
        lblNutrient[i] = new QLabel(freNutrients);
        lblNutrient[i]->setObjectName(indexed("lblNutrient", i));
        lblNutrient[i]->setGeometry(110, y, 176, 26);
        cmbNutrients[i] = new QComboBox(freNutrients);
        cmbNutrients[i]->setObjectName(indexed("cmbNutrients", i));
        cmbNutrients[i]->setGeometry(290, y, 68, 26);
        txtNutrients[i] = new ValidatedField(indexed("txtNutrients", i), freNutrients);
        txtNutrients[i]->setGeometry(362, y, 90, 26);
        txtNutrients[i]->setText(QStringLiteral("0"));
        // A refused value is reported through showMessage.
        txtNutrients[i]->setCheck([](const QString& text) { return AdvancedFilter::checkValue(text); });
        txtNutrients[i]->setMessageShower(showMessage);
        lblUnit[i] = new QLabel(freNutrients);
        lblUnit[i]->setObjectName(indexed("lblUnit", i));
        lblUnit[i]->setGeometry(458, y, 64, 26);

        // The lambda captures i so the shared handler knows its row; it also runs when the combos
        // are filled and set during the load.
        connect(cmbNutrients[i], &QComboBox::currentIndexChanged, this, [this, i] { cmbNutrients_Click(i); });
        connect(lblNutInfo[i], &QToolButton::clicked, this, [this, i] { lblNutInfo_Click(i); });
    }

    // 24 + 300 + 10 = 334, just below the last row, which ends at 294 + 26 = 320.
    const int amountY = 24 + 10 * 30 + 10;
    lblPer = new QLabel(QStringLiteral("Per"), freNutrients);
    lblPer->setObjectName(QStringLiteral("lblPer"));
    lblPer->setGeometry(110, amountY, 34, 26);
    txtAmount = new ValidatedField(QStringLiteral("txtAmount"), freNutrients);
    txtAmount->setGeometry(148, amountY, 80, 26);
    txtAmount->setText(QStringLiteral("100"));
    txtAmount->setCheck([](const QString& text) { return AdvancedFilter::checkAmount(text); });
    txtAmount->setMessageShower(showMessage);
    optGrams = new QRadioButton(QStringLiteral("Grams"), freNutrients);
    optGrams->setObjectName(QStringLiteral("optGrams"));
    optGrams->setGeometry(240, amountY, 90, 26);
    optOunces = new QRadioButton(QStringLiteral("Ounces"), freNutrients);
    optOunces->setObjectName(QStringLiteral("optOunces"));
    optOunces->setGeometry(336, amountY, 100, 26);

    cmdApply = new QPushButton(QStringLiteral("&Apply"), Picture1);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    cmdApply->setToolTip(QStringLiteral("Filter out the foods according to selected nutrient amounts."));
    cmdApply->setGeometry(16, 420, 105, 38);
    cmdCancel = new QPushButton(QStringLiteral("&Exit"), Picture1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(130, 420, 105, 38);
    // With auto-default off, Enter in a field presses neither button.
    cmdApply->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    connect(cmdApply, &QPushButton::clicked, this, &frmFindFoodsAdvanced::cmdApply_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFindFoodsAdvanced::cmdCancel_Click);
}

void frmFindFoodsAdvanced::Open(const QString& callerTag, const AdvancedFilterRequest& request)
{
    // The tag and request are set before the window runs, because Form_Load and Apply read them.
    frmFindFoodsAdvanced* window = WindowRegistry::instance<frmFindFoodsAdvanced>();
    window->m_caller = callerTag;
    window->m_request = request;
    Modal::exec(window);
}

void frmFindFoodsAdvanced::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The "loaded" property makes Form_Load run only at the first show of this window object,
    // after the base show handling.
    if (!property("loaded").toBool()) {
        setProperty("loaded", true);
        Form_Load();
    }
}

void frmFindFoodsAdvanced::Form_Load()
{
    trap("Form_Load", [&](ErrorScope& scope) {
        scope.step(10);
        setWindowTitle(QStringLiteral("Advanced find food: ") + G().gDietName);
        scope.step(20);
        SetLabels();
        scope.step(30);
        SetNutrientCombos();
        scope.step(40);
        SetLogicCombos();
        scope.step(50);
        // This comes after both combo fills, because it selects entries in them.
        if (m_request.restore) SetFormValues();
        scope.step(60);
        // Grams is selected after every load, whether or not rows were restored.
        optGrams->setChecked(true);
    });
}

void frmFindFoodsAdvanced::SetLabels()
{
    trap("SetLabels", [&] {
        // Row 0 is always calories in kcal; rows 1..9 take slots 1..9 of the global name and unit
        // lists.
        lblNutrient[0]->setText(QStringLiteral("Calories"));
        lblUnit[0]->setText(QStringLiteral("kcal"));
        for (int k = 1; k <= 9; ++k) {
            lblNutrient[k]->setText(G().gNutUserName[k]);
            lblUnit[k]->setText(G().gNutUnits[k]);
        }
    });
}

void frmFindFoodsAdvanced::SetNutrientCombos()
{
    trap("SetNutrientCombos", [&] {
        for (QComboBox* box : cmbNutrients) {
            box->clear();
            box->addItems(AdvancedFilter::operators());
            // Selecting "ALL" runs the row's handler, which disables its value box.
            box->setCurrentIndex(AdvancedFilter::OpAll);
        }
    });
}

void frmFindFoodsAdvanced::SetLogicCombos()
{
    trap("SetLogicCombos", [&] {
        for (int i = 0; i < 10; ++i) {
            cmbLogical[i]->clear();
            cmbLogical[i]->addItem(QStringLiteral("AND"));
            // The first row offers only AND; every later row offers AND or OR, and index 0 selects
            // AND.
            if (i > 0) cmbLogical[i]->addItem(QStringLiteral("OR"));
            cmbLogical[i]->setCurrentIndex(0);
        }
    });
}

void frmFindFoodsAdvanced::SetFormValues()
{
    trap("SetFormValues", [&](ErrorScope& scope) {
        for (int i = 0; i < 10; ++i) {
            scope.step(10 + i);
            const QString& s = m_request.filters[i];
            // An empty string leaves the row at its defaults: AND, ALL and "0".
            if (s.isEmpty()) continue;
            const AdvancedFilter::Restored row = AdvancedFilter::restore(s, i > 0);
            if (row.logic) cmbLogical[i]->setCurrentText(*row.logic);
            // With no operator read back, the row keeps its logic choice and nothing else changes.
            if (!row.op) continue;
            cmbNutrients[i]->setCurrentIndex(*row.op);
            // No signal is emitted when the index stays the same, so for a non-comparison the box
            // is disabled here directly instead of through the handler.
            if (AdvancedFilter::isComparison(*row.op))
                txtNutrients[i]->setText(AdvancedFilter::localeValueText(AdvancedFilter::readValue(row.valueText)));
            else
                txtNutrients[i]->setEnabled(false);
        }
    });
}

void frmFindFoodsAdvanced::cmbNutrients_Click(int index)
{
    // The value box takes part exactly while the operator is a comparison; its text stays.
    txtNutrients[index]->setEnabled(AdvancedFilter::isComparison(cmbNutrients[index]->currentIndex()));
}

void frmFindFoodsAdvanced::cmdApply_Click()
{
    trap("cmdApply_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // On refusal the message has already been shown and nothing is delivered.
        if (!BuildSQLFilter()) return;
        scope.step(20);
        // The strings go to the receiver registered for the caller's tag; the dialog stays open
        // for further changes.
        AppliedFilter::deliver(m_caller, m_request.filters);
    });
}

bool frmFindFoodsAdvanced::BuildSQLFilter()
{
    return trap("BuildSQLFilter", [&](ErrorScope& scope) {
        scope.step(10);
        // All ten rows are gathered, including disabled value boxes, whose text is still passed
        // on.
        std::array<AdvancedFilter::RowInput, 10> rows;
        for (int i = 0; i < 10; ++i) {
            rows[i].op = cmbNutrients[i]->currentIndex();
            rows[i].logic = cmbLogical[i]->currentText();
            rows[i].value = txtNutrients[i]->text();
        }
        scope.step(20);
        const AdvancedFilter::BuildResult built =
            AdvancedFilter::build(rows, txtAmount->text(), optGrams->isChecked(), G().gNutrient);
        if (!built.ok) {
            scope.step(30);
            showMessage(built.message);
            // A negative failedRow means the amount was refused; for example, failedRow 2 puts the
            // focus in txtNutrients[2].
            QWidget* box = built.failedRow < 0 ? static_cast<QWidget*>(txtAmount) : txtNutrients[built.failedRow];
            box->setFocus();
            return false;
        }
        scope.step(40);
        // The stored strings are replaced only after a successful build.
        m_request.filters = built.strings;
        return true;
    });
}

bool frmFindFoodsAdvanced::eventFilter(QObject* watched, QEvent* event)
{
    // Only a press on the bare background counts: a label standing on it passes its presses on to
    // its parent, and such a click belongs to the label, not to the background.
    if (watched == Picture1 && event->type() == QEvent::MouseButtonPress &&
        !Picture1->childAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
        Picture1_Click();
    // The press is still passed to the base handling, so the filter never swallows it.
    return QDialog::eventFilter(watched, event);
}

void frmFindFoodsAdvanced::Picture1_Click()
{
    // Only the amount is checked again; the focus goes back to it when it is refused.
    txtAmount->recheck();
}

void frmFindFoodsAdvanced::lblNutInfo_Click(int index)
{
    trap("lblNutInfo_Click", [&](ErrorScope& scope) {
        scope.step(20);
        // The static fields are filled before Show so that the information window can read the
        // row's name and unit.
        InfoNutrient = lblNutrient[index]->text();
        NutUnit = lblUnit[index]->text();
        scope.step(30);
        NutrientInfoRequest request;
        request.displayName = InfoNutrient;
        request.unit = NutUnit;
        frmNutrientInfo::Show(QStringLiteral("AdvancedFind"), request);
    });
}

void frmFindFoodsAdvanced::cmdCancel_Click()
{
    // Rejecting ends the modal run begun in Open.
    trap("cmdCancel_Click", [&] { done(QDialog::Rejected); });
}
