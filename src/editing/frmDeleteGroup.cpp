/*
 * A modal dialog deletes a food or an exercise group, the kind being chosen by the caller tag.
 * Show fills the registry's window through Form_Load (tag, group, title and option texts, and the
 * other groups in the combo) and starts it on the transfer option. The three options only enable
 * or disable the combo and set the caption of the single action button. cmdCancel_Click decides
 * what to do by reading that caption: it deletes, transfers or just closes. A message that refuses
 * the action returns before the dialog closes.
 */
#include "editing/frmDeleteGroup.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "editing/GroupDelete.h"
#include "platform/AppError.h"
#include "platform/LongText.h"
#include "platform/ModalSeam.h"
#include "platform/WindowRegistry.h"

namespace {
const QString kForm = QStringLiteral("frmDeleteGroup");
const ErrorTrap trap{kForm};
// These captions also hold the dialog's state: cmdCancel_Click compares the button's text against
// them. The option handlers and the click handler must therefore use the same constants.
const QString kCancel = QStringLiteral("&Cancel");
const QString kTransfer = QStringLiteral("&Transfer");
const QString kDelete = QStringLiteral("&Delete");
}  // namespace

frmDeleteGroup::frmDeleteGroup(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    setFixedSize(470, 230);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 24, 230);
    Image1->setAutoFillBackground(true);
    QPalette palette = Image1->palette();
    palette.setColor(QPalette::Window, QColor(170, 60, 60));
    Image1->setPalette(palette);

    optCancel = new QRadioButton(QStringLiteral("Cancel."), this);
    optCancel->setObjectName(QStringLiteral("optCancel"));
    optCancel->setGeometry(40, 15, 420, 24);
    optTransfer =
        new QRadioButton(QStringLiteral("Transfer foods from this group to the set group below; then delete."), this);
    optTransfer->setObjectName(QStringLiteral("optTransfer"));
    optTransfer->setGeometry(40, 45, 420, 24);
    cmbGroup = new QComboBox(this);
    cmbGroup->setObjectName(QStringLiteral("cmbGroup"));
    cmbGroup->setGeometry(60, 75, 300, 26);
    cmbGroup->setMouseTracking(true);
    // eventFilter sets the combo's tooltip to its shown text on each mouse move, so a description
    // cut off by the combo's width can be read in full.
    cmbGroup->installEventFilter(this);
    optDelete = new QRadioButton(QStringLiteral("Delete foods that are in this food group too."), this);
    optDelete->setObjectName(QStringLiteral("optDelete"));
    optDelete->setGeometry(40, 115, 420, 24);
    // One button does every action. Its caption (Cancel, Transfer or Delete) follows the chosen
    // option.
    cmdCancel = new QPushButton(kCancel, this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(340, 170, 110, 36);
    // The button is not made the default when it has focus, so Enter alone does not fire a
    // deletion.
    cmdCancel->setAutoDefault(false);

    // Each option is as wide as its text, so that a click beside the text does not choose it.
    for (QRadioButton* option : {optCancel, optTransfer, optDelete}) option->resize(option->sizeHint());
    connect(optCancel, &QRadioButton::clicked, this, &frmDeleteGroup::optCancel_Click);
    connect(optTransfer, &QRadioButton::clicked, this, &frmDeleteGroup::optTransfer_Click);
    connect(optDelete, &QRadioButton::clicked, this, &frmDeleteGroup::optDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDeleteGroup::cmdCancel_Click);
}

// Form_Load runs before exec, so each opening is filled for its own tag and group.
void frmDeleteGroup::Show(const QString& callerTag, const QString& groupCode)
{
    frmDeleteGroup* dialog = WindowRegistry::instance<frmDeleteGroup>();
    dialog->Form_Load(callerTag, groupCode);
    Modal::exec(dialog);
}

bool frmDeleteGroup::eventFilter(QObject* watched, QEvent* event)
{
    // The tooltip shows the current item's text, not the text of the item under the pointer.
    if (watched == cmbGroup && event->type() == QEvent::MouseMove) cmbGroup->setToolTip(cmbGroup->currentText());
    return QDialog::eventFilter(watched, event);
}

void frmDeleteGroup::Form_Load(const QString& callerTag, const QString& groupCode)
{
    trap("Form_Load", [&](ErrorScope& scope) {
        scope.step(10);
        m_caller = callerTag;
        m_group = groupCode;
        // Any other tag gets no title and no refill of the combo. cmdCancel_Click then only closes
        // the dialog.
        if (m_caller == QLatin1String("FoodGroups")) {
            setWindowTitle(QStringLiteral("Delete food group: ") + G().gDietName);
            LoadGroups();
        } else if (m_caller == QLatin1String("ExGroups")) {
            scope.step(20);
            setWindowTitle(QStringLiteral("Delete exercise group: ") + G().gDietName);
            optDelete->setText(QStringLiteral("Delete activities that are in this exercise group too."));
            optTransfer->setText(
                QStringLiteral("Transfer exercises from this group to the set group below; then delete."));
            // The exercise texts are longer, so the options are sized to their text again. This
            // keeps a click beside the text from choosing an option.
            for (QRadioButton* option : {optTransfer, optDelete}) option->resize(option->sizeHint());
            LoadGroups();
        }
        scope.step(30);
        // setChecked does not emit clicked, so the handler is called directly to enable the combo
        // and set the caption to Transfer.
        optTransfer->setChecked(true);
        optTransfer_Click();
    });
}

void frmDeleteGroup::LoadGroups()
{
    // Errors are reported under a procedure name that follows the group kind.
    const QString procedure =
        m_caller == QLatin1String("ExGroups") ? QStringLiteral("LoadExGroups") : QStringLiteral("LoadFoodGroups");
    trap(procedure, [&](ErrorScope& scope) {
        scope.step(10);
        const auto kind = m_caller == QLatin1String("ExGroups") ? GroupDelete::Kind::Exercise : GroupDelete::Kind::Food;
        const QList<GroupDelete::Group> groups = GroupDelete::otherGroups(kind, m_group);
        scope.step(20);
        cmbGroup->clear();
        // The text is one line of the description and the item data is the group code. Transfer
        // reads the code back through currentData.
        for (const GroupDelete::Group& group : groups) cmbGroup->addItem(LongText::line(group.description), group.code);
        // With no other groups there is no current index. Transfer then asks for a group instead
        // of sending an empty target.
        cmbGroup->setCurrentIndex(groups.isEmpty() ? -1 : 0);
    });
}

void frmDeleteGroup::optCancel_Click()
{
    cmbGroup->setEnabled(false);
    cmdCancel->setText(kCancel);
}

void frmDeleteGroup::optTransfer_Click()
{
    cmbGroup->setEnabled(true);
    cmdCancel->setText(kTransfer);
}

void frmDeleteGroup::optDelete_Click()
{
    cmbGroup->setEnabled(false);
    cmdCancel->setText(kDelete);
}

void frmDeleteGroup::cmdCancel_Click()
{
    trap("cmdCancel_Click", [&](ErrorScope& scope) {
        scope.step(10);
        const QString caption = cmdCancel->text();
        const bool food = m_caller == QLatin1String("FoodGroups");
        const bool exercise = m_caller == QLatin1String("ExGroups");
        // A Cancel caption, or a tag that is neither kind, goes straight to close.
        if ((food || exercise) && caption != kCancel) {
            const auto kind = food ? GroupDelete::Kind::Food : GroupDelete::Kind::Exercise;
            if (caption == kDelete) {
                scope.step(20);
                // This check comes before the deletion, so a group holding shipped members is left
                // whole and the dialog stays open after the message.
                if (GroupDelete::holdsShippedMembers(kind, m_group)) {
                    frmMessage::Show(food ? QStringLiteral("This group holds original foods, which cannot be deleted. "
                                                           "Please transfer them to another group.,1")
                                          : QStringLiteral("This group holds original exercises, which cannot be "
                                                           "deleted. Please transfer them to another group.,1"));
                    return;
                }
                scope.step(30);
                GroupDelete::deleteWithMembers(kind, m_group);
            } else if (caption == kTransfer) {
                scope.step(40);
                // An index of -1 (empty combo) gives an empty target, which is refused below.
                const QString target = cmbGroup->currentIndex() >= 0 ? cmbGroup->currentData().toString() : QString();
                if (target.isEmpty()) {
                    frmMessage::Show(QStringLiteral("Please choose the group to transfer to.,1"));
                    return;
                }
                scope.step(50);
                GroupDelete::transfer(kind, m_group, target);
            }
        }
        scope.step(60);
        // This is reached only after a completed delete or transfer, or a plain cancel.
        close();
    });
}
