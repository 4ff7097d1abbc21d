/*
 * Fills in the settings that turn the shared group editor into the food-group editor: table and
 * column names, captions, messages and the store functions it calls. The constructor hands these
 * settings to GroupEditor, then copies the cursor, grid and picture box that the base built into
 * this form's own members, and only then runs Form_Load. New codes are numbered from the highest
 * existing one. Deleting a group is passed to the shared delete dialog.
 */
#include "foods/frmFoodGroups.h"

#include <QLabel>

#include "editing/frmDeleteGroup.h"
#include "foods/FoodGroupStore.h"
#include "pictures/PictureSlot.h"
#include "platform/Numbers.h"

namespace {
GroupEditor::Setup foodGroups()
{
    GroupEditor::Setup setup;
    setup.form = QStringLiteral("frmFoodGroups");
    setup.cursor = QStringLiteral("rsFoodGroups");
    setup.codeColumn = QStringLiteral("FdGrp_Cd");
    setup.descriptionColumn = QStringLiteral("Description");
    setup.pictureColumn = QStringLiteral("Fd_picture");
    setup.background = QColor(214, 226, 214);
    setup.frameCaption = QStringLiteral("Food Groups");
    setup.frameName = QStringLiteral("freFoodGroups");
    setup.gridName = QStringLiteral("dgrFoodGroups");
    setup.descriptionCaption = QStringLiteral("Food Group Description");
    setup.pictureBoxName = QStringLiteral("pctFoodGroups");
    setup.noPictureName = QStringLiteral("imgNoFdPic");
    setup.navigatorPrefix = QStringLiteral("Food Group Record: ");
    setup.titlePrefix = QStringLiteral("Food groups: ");
    setup.descriptionMissing = QStringLiteral("Must enter a food group!,1");
    setup.originalGroupRefused = QStringLiteral("Original food groups cannot be deleted !!,1");
    setup.pictureAdvice = QStringLiteral(
        "Before inserting the picture, we recommend you resize it to 135 x 90 pixels "
        "(width x height) using graphics software, like Windows paint.,1");
    setup.highestCode = FoodGroupStore::highestCode;
    setup.loadGroups = FoodGroupStore::loadGroups;
    setup.pictureQuery = FoodGroupStore::pictureQuery;
    // The next code is the numeric part of the last code plus 100, written as plain digits. For
    // example, if codeNumber gives 500, the new code is "600". The sum goes through
    // Numbers::toInt32 before it becomes text.
    setup.nextCode = [](const QString& lastCode) -> QVariant {
        return QString::number(Numbers::toInt32(double(FoodGroupStore::codeNumber(lastCode)) + 100));
    };
    // The base passes the code as a QVariant, and here it becomes text for the store.
    setup.saveGroup = [](bool isNew, const QVariant& code, const QString& description, const QVariant& picture) {
        FoodGroupStore::saveGroup(isNew, code.toString(), description, picture);
    };
    setup.isOriginalGroup = FoodGroupStore::isOriginalGroup;
    return setup;
}
}  // namespace

// foodGroups() runs before the base is built, because the base needs the settings to create its
// controls. The aliases are set afterwards, so they point at the base's objects, and they are in
// place before Form_Load runs.
frmFoodGroups::frmFoodGroups(QWidget* parent) : GroupEditor(foodGroups(), parent)
{
    rsFoodGroups = groups;
    dgrFoodGroups = grid;
    pctFoodGroups = pictureSlot->pictureBox;
    Form_Load();
}

// The code is kept as text in TheFoodGroup. The dialog is then told the table kind and the code.
void frmFoodGroups::deleteGroup(const QVariant& code)
{
    TheFoodGroup = code.toString();
    frmDeleteGroup::Show(QStringLiteral("FoodGroups"), TheFoodGroup);
}
