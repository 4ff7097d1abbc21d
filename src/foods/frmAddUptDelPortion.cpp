/*
 * A modal dialog that edits one portion row of WGTTEMP through PortionBuffer's static calls. Open
 * stores the request, clears m_changed, sets up the boxes for the mode in Form_Load and, after the
 * dialog closes, answers whether an add, change or delete ran. Amount and grams are
 * ValidatedFields checked when they are left, and the action button checks them again, so a
 * mnemonic press that never leaves a box is covered too. LastBox remembers the numeric box left
 * last, and a click on the background rechecks it. Every handler runs inside the trap named after
 * the form.
 */
#include "foods/frmAddUptDelPortion.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "foods/PortionBuffer.h"
#include "platform/AppError.h"
#include "platform/ModalSeam.h"
#include "platform/Numbers.h"
#include "platform/ValidatedField.h"
#include "platform/WindowParts.h"
#include "platform/WindowRegistry.h"

namespace {
const QString kForm = QStringLiteral("frmAddUptDelPortion");
const ErrorTrap trap{kForm, ErrorScope::Log};
const QString kAdd = QStringLiteral("&Add");
const QString kSave = QStringLiteral("&Save");
const QString kDelete = QStringLiteral("&Delete");

// Throws TypeMismatch on text that does not parse; it is only reached after the boxes have been
// checked.
double number(const QString& text)
{
    const auto value = Numbers::parse(text);
    if (!value) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
    return *value;
}

// A box's number as a single; beyond the single range the statement is refused, never turned into
// an infinity.
float single(const QString& text) { return Numbers::toSingleChecked(number(text)); }

// Amount and grams are kept in single precision: a value beyond it is said before any statement,
// which the work table would refuse.
const QString kTooLarge = QStringLiteral("Entry is too large.,1");

// Grams are kept as typed, however small (0.004 g of a spice is a portion), but a typed "-0" is the 0
// it reads as, never a negative zero.
double gramsKept(double grams) { return grams == 0 ? 0.0 : grams; }

// A 24 by 170 coloured band at the dialog's left edge; Image3 marks the add mode and Image1 the
// update and delete modes.
QLabel* strip(const QString& name, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(0, 0, 24, 170);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    label->setPalette(palette);
    return label;
}
}  // namespace

frmAddUptDelPortion::frmAddUptDelPortion(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    buildControls();
    connect(cmdAction, &QPushButton::clicked, this, &frmAddUptDelPortion::cmdAction_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddUptDelPortion::cmdCancel_Click);
}

bool frmAddUptDelPortion::Open(const PortionRequest& request)
{
    // Request and flag are reset before loading, so nothing from an earlier opening of this
    // instance carries over.
    frmAddUptDelPortion* dialog = WindowRegistry::instance<frmAddUptDelPortion>();
    dialog->m_request = request;
    dialog->m_changed = false;
    dialog->Form_Load();
    Modal::exec(dialog);
    // Read only after Modal::exec has returned, so it reflects the whole session.
    return dialog->m_changed;
}

void frmAddUptDelPortion::buildControls()
{
    setFixedSize(360, 170);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(0, 0, width(), height());

    Image1 = strip(QStringLiteral("Image1"), QColor(60, 110, 160), Picture1);
    Image3 = strip(QStringLiteral("Image3"), QColor(70, 150, 90), Picture1);

    auto label = [this](const QString& text, int y) {
        auto* l = new QLabel(text, Picture1);
        l->setGeometry(40, y, 80, 24);
    };
    label(QStringLiteral("Amount"), 14);
    label(QStringLiteral("Description"), 46);
    label(QStringLiteral("Grams"), 78);

    auto shower = [](const QString& message) { frmMessage::Show(message); };
    txtAmount = new ValidatedField(QStringLiteral("txtAmount"), Picture1);
    txtAmount->setGeometry(125, 14, 90, 24);
    txtAmount->setCheck([this](const QString& text) { return txtAmount_Validate(text); });
    txtAmount->setMessageShower(shower);
    // The filter watches the box for FocusOut, which is how LastBox learns which box was left.
    txtAmount->installEventFilter(this);
    txtMeasure = new QLineEdit(Picture1);
    txtMeasure->setObjectName(QStringLiteral("txtMeasure"));
    txtMeasure->setGeometry(125, 46, 220, 24);
    txtGrams = new ValidatedField(QStringLiteral("txtGrams"), Picture1);
    txtGrams->setGeometry(125, 78, 90, 24);
    txtGrams->setCheck([this](const QString& text) { return txtGrams_Validate(text); });
    txtGrams->setMessageShower(shower);
    txtGrams->installEventFilter(this);

    cmdAction = new QPushButton(kAdd, Picture1);
    cmdAction->setObjectName(QStringLiteral("cmdAction"));
    cmdAction->setGeometry(125, 122, 100, 32);
    // Not auto-default, so the Enter key leaves the action alone; Cancel is the only default.
    cmdAction->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), Picture1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(245, 122, 100, 32);
    // Cancel closes whatever the boxes hold: a click takes no focus (so leaving a box for it checks
    // nothing), Tab still reaches it, and it is what the Enter key presses.
    cmdCancel->setFocusPolicy(Qt::TabFocus);
    cmdCancel->setAutoDefault(false);
    cmdCancel->setDefault(true);
    // Background clicks reach eventFilter, which calls Picture1_Click.
    Picture1->installEventFilter(this);
}

bool frmAddUptDelPortion::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not consumed; it is passed on to QDialog after LastBox has been updated.
    if (watched == Picture1 && event->type() == QEvent::MouseButtonPress) Picture1_Click();
    if (event->type() == QEvent::FocusOut) {
        if (watched == txtAmount)
            LastBox = QStringLiteral("txtAmount");
        else if (watched == txtGrams)
            LastBox = QStringLiteral("txtGrams");
    }
    return QDialog::eventFilter(watched, event);
}

void frmAddUptDelPortion::Form_Load()
{
    trap("Form_Load", [&](ErrorScope& scope) {
        scope.step(20);
        const QString& mode = m_request.mode;
        // Any mode other than Delete or Update, an empty one included, opens the dialog in the add
        // layout.
        if (mode == QLatin1String("Delete")) {
            setWindowTitle(QStringLiteral("Delete food portion: ") + G().gDietName);
            SetFormDelete();
        } else if (mode == QLatin1String("Update")) {
            setWindowTitle(QStringLiteral("Update food portion: ") + G().gDietName);
            SetFormUpdate();
        } else {
            setWindowTitle(QStringLiteral("Add a food portion: ") + G().gDietName);
            SetFormAddNew();
        }
    });
}

void frmAddUptDelPortion::SetFormAddNew()
{
    // A new portion starts as 1 of "100 grams" weighing 100.
    txtAmount->setText(QStringLiteral("1"));
    WindowParts::showStoredText(txtMeasure, QStringLiteral("100 grams"));
    txtGrams->setText(QStringLiteral("100"));
    for (QLineEdit* box : {static_cast<QLineEdit*>(txtAmount), txtMeasure, static_cast<QLineEdit*>(txtGrams)})
        box->setReadOnly(false);
    Image1->hide();
    Image3->show();
    cmdAction->setText(kAdd);
}

void frmAddUptDelPortion::SetFormUpdate()
{
    // Grams are shown with up to 15 significant digits, and m_shownGrams keeps that exact text so
    // that UpdateRecordset can tell whether the user edited it.
    txtAmount->setText(Numbers::singleText(Numbers::toSingle(m_request.amount)));
    WindowParts::showStoredText(txtMeasure, m_request.measure);
    txtGrams->setText(QString::number(m_request.grams, 'g', 15));
    m_shownGrams = txtGrams->text();
    for (QLineEdit* box : {static_cast<QLineEdit*>(txtAmount), txtMeasure, static_cast<QLineEdit*>(txtGrams)})
        box->setReadOnly(false);
    Image1->show();
    Image3->hide();
    cmdAction->setText(kSave);
}

void frmAddUptDelPortion::SetFormDelete()
{
    // Delete shows the same values as update, then locks every box.
    SetFormUpdate();
    for (QLineEdit* box : {static_cast<QLineEdit*>(txtAmount), txtMeasure, static_cast<QLineEdit*>(txtGrams)})
        box->setReadOnly(true);
    cmdAction->setText(kDelete);
}

QString frmAddUptDelPortion::txtAmount_Validate(const QString& text) const
{
    const auto value = Numbers::parse(text);
    if (!value) return QStringLiteral("Entry must be numeric.,1");
    // Written as not above 0, so 0 is refused for the amount; a grams of 0 is allowed.
    if (!(*value > 0)) return QStringLiteral("Entry must be positive.,1");
    if (!Numbers::fitsSingle(*value)) return kTooLarge;
    return QString();
}

QString frmAddUptDelPortion::txtGrams_Validate(const QString& text) const
{
    const auto value = Numbers::parse(text);
    if (!value) return QStringLiteral("Entry must be numeric.,1");
    // "-0" passes here because -0 < 0 is false; gramsKept later stores it as 0.
    if (*value < 0) return QStringLiteral("Entry must be positive.,1");
    if (!Numbers::fitsSingle(*value)) return kTooLarge;
    return QString();
}

void frmAddUptDelPortion::cmdAction_Click()
{
    trap("cmdAction_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // The caption, set by the SetForm methods, decides which action runs.
        const QString caption = cmdAction->text();
        // A mnemonic presses the button without leaving the box: the boxes are checked here too, the
        // one being typed in first. Delete shows the stored portion locked: whatever it holds, it can go.
        if (caption != kDelete) {
            for (ValidatedField* box : {txtAmount, txtGrams})
                if (QApplication::focusWidget() == box && !box->recheck()) return;
            // Grams are checked before the amount; a failure returns before any statement runs and
            // leaves the dialog open.
            if (!txtGrams->recheck() || !txtAmount->recheck()) return;
        }
        scope.step(20);
        bool changed = false;
        if (caption == kAdd)
            changed = AddEntry();
        else if (caption == kSave)
            changed = UpdateRecordset();
        else if (caption == kDelete)
            changed = DeleteEntry();
        scope.step(30);
        // Within one opening the flag is only raised, never lowered.
        if (changed) m_changed = true;
        scope.step(40);
        // The dialog closes after any action, including one whose trap reported an error.
        close();
    });
}

bool frmAddUptDelPortion::AddEntry()
{
    return trap("AddEntry", [&](ErrorScope& scope) {
        scope.step(10);
        const float amount = single(txtAmount->text());
        // The grams pass through the single range check first; gramsKept then turns a negative
        // zero into 0 before the value is narrowed to a float.
        const float grams = Numbers::toSingle(gramsKept(single(txtGrams->text())));
        scope.step(20);
        // The next number is read first: when it cannot be read nothing is added (never as 0, the
        // number of the 100-gram portion).
        PortionBuffer::add(m_request.food, amount, WindowParts::storedText(txtMeasure), grams);
        return true;
    });
}

bool frmAddUptDelPortion::UpdateRecordset()
{
    return trap("UpdateRecordset", [&](ErrorScope& scope) {
        scope.step(10);
        // Grams left as shown are the portion's own, stored as they were.
        const double grams = txtGrams->text() == m_shownGrams ? m_request.grams : gramsKept(number(txtGrams->text()));
        // The amount goes on as a double; change() refuses it there when it is beyond single
        // range.
        PortionBuffer::change(m_request.food, m_request.seq, number(txtAmount->text()),
                              WindowParts::storedText(txtMeasure), grams);
        return true;
    });
}

bool frmAddUptDelPortion::DeleteEntry()
{
    return trap("DeleteEntry", [&](ErrorScope& scope) {
        scope.step(10);
        // Delete runs without checking the locked boxes.
        PortionBuffer::remove(m_request.food, m_request.seq);
        return true;
    });
}

void frmAddUptDelPortion::cmdCancel_Click() { close(); }

void frmAddUptDelPortion::Picture1_Click()
{
    // Only the last box left is rechecked; before any box has lost focus, LastBox is empty and the
    // click does nothing.
    if (LastBox == QLatin1String("txtGrams"))
        txtGrams->recheck();
    else if (LastBox == QLatin1String("txtAmount"))
        txtAmount->recheck();
}
