/*
 * Builds a fixed-size dialog with a name box preset to a prompt, an OK button and a Cancel button.
 * OK first checks the name, then copies through JournalCopy::CopyToMeals with the typed name and
 * the current diet's code inside trapErrors. Only when that returns true does the success message
 * show and the dialog accept. Open creates the window with new and runs it through Modal::exec;
 * the window deletes itself when it closes.
 */
#include "templates/frmCopyToSetMeals.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "platform/AppError.h"
#include "platform/DrawnPicture.h"
#include "platform/ModalSeam.h"
#include "platform/Twips.h"
#include "templates/JournalCopy.h"

namespace {
const QString kForm = QStringLiteral("frmCopyToSetMeals");
const QString kPreset = QStringLiteral("Enter meal name");
}  // namespace

frmCopyToSetMeals::frmCopyToSetMeals(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    // With this attribute Qt deletes the window when it closes, so the instance Open creates with
    // new needs no other owner to free it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(7200 / kTwipsPerPixel, 3300 / kTwipsPerPixel);
    (new DrawnPicture(this, QStringLiteral("Picture1"), rect()))->fill(QColor(240, 244, 250), QColor(212, 222, 236));
    (new DrawnPicture(this, QStringLiteral("Image1"), twips(300, 1320, 6615, 255)))
        ->fill(QColor(70, 120, 170), QColor(170, 200, 225), DrawnPicture::Direction::Across);
    auto* label1 = new QLabel(QStringLiteral("Meal name.."), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(twips(300, 330, 1485, 315));
    txtName = new QLineEdit(kPreset, this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setGeometry(twips(1770, 360, 5145, 675));
    label1->setBuddy(txtName);
    cmdAction = new QPushButton(QStringLiteral("&OK"), this);
    cmdAction->setObjectName(QStringLiteral("cmdAction"));
    cmdAction->setGeometry(twips(300, 1860, 1515, 1155));
    cmdAction->setAutoDefault(false);
    // The action is what Return does, from any box.
    cmdAction->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips(1980, 1860, 1515, 1155));
    // Cancel also stays out of auto-default, so moving focus onto it never takes Return away from
    // the action button.
    cmdCancel->setAutoDefault(false);
    connect(cmdAction, &QPushButton::clicked, this, &frmCopyToSetMeals::cmdAction_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    setWindowTitle(QStringLiteral("Copy to set meals: ") + G().gDietName);
    // The preset name is there to be replaced: typing takes its place.
    txtName->setFocus(Qt::OtherFocusReason);
    txtName->selectAll();
}

void frmCopyToSetMeals::Open() { Modal::exec(new frmCopyToSetMeals); }

bool frmCopyToSetMeals::Validate()
{
    // A name passes only if it differs from the preset and is not empty. For example, clicking OK
    // with "Enter meal name" still in the box shows the message and copies nothing.
    if (txtName->text() != kPreset && !txtName->text().isEmpty()) return true;
    frmMessage::Show(QStringLiteral("Please provide a name for this meal.,1"));
    return false;
}

bool frmCopyToSetMeals::CopyToMeals()
{
    // trapErrors catches and logs any failure of the copy and returns false, so cmdAction_Click
    // stops before its success message.
    return trapErrors(QStringLiteral("CopyToMeals"), kForm, ErrorScope::Log,
                      [&] { JournalCopy::CopyToMeals(txtName->text(), G().gDietCode); });
}

void frmCopyToSetMeals::cmdAction_Click()
{
    // The name is checked before anything is written. A failed copy returns without accept(), so
    // the dialog stays open for another try or Cancel.
    if (!Validate()) return;
    if (!CopyToMeals()) return;
    frmMessage::Show(QStringLiteral("Meal copied to set meals.,1"));
    accept();
}
