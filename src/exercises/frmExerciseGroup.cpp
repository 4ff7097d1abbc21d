/*
 * Describes the exercise groups to the shared group editor and adds the parts that differ.
 * exerciseGroups fills a GroupEditor::Setup with the table's columns, captions, widget names and
 * messages, and with the ExerciseStore calls that read, number, save and protect groups. The
 * constructor hands that setup to the base class and exposes the base's cursor, grid and picture
 * box under this form's own field names. It then draws the decoration and calls Form_Load.
 * Deleting a group goes through frmDeleteGroup instead of a plain delete.
 */
#include "exercises/frmExerciseGroup.h"

#include <QLabel>
#include <QTableView>

#include "editing/frmDeleteGroup.h"
#include "exercises/ExerciseStore.h"
#include "pictures/PictureSlot.h"
#include "platform/DrawnPicture.h"
#include "platform/NavigatorBar.h"
#include "platform/Numbers.h"
#include "platform/ValidatedField.h"
#include "platform/Values.h"

namespace {
// Every text and callback the base editor needs for exercise groups; the string names given to
// widgets and messages are passed through as they stand.
GroupEditor::Setup exerciseGroups()
{
    GroupEditor::Setup setup;
    setup.form = QStringLiteral("frmExerciseGroup");
    setup.cursor = QStringLiteral("rsExGroups");
    setup.codeColumn = QStringLiteral("Exercise_GrpCd");
    setup.descriptionColumn = QStringLiteral("Description");
    setup.pictureColumn = QStringLiteral("Ex_Picture");
    setup.background = QColor(206, 220, 232);
    setup.frameCaption = QStringLiteral("Exercsie Groups");
    setup.frameName = QStringLiteral("frePortions");
    setup.gridName = QStringLiteral("dgrExGroups");
    setup.descriptionCaption = QStringLiteral("Exercise Group Description");
    setup.descriptionLabelName = QStringLiteral("Label1");
    setup.pictureBoxName = QStringLiteral("pctExGroups");
    setup.noPictureName = QStringLiteral("imgNoExPic");
    setup.navigatorPrefix = QStringLiteral("Exercise Group Record: ");
    setup.titlePrefix = QStringLiteral("Exercise groups: ");
    setup.newCaption = QStringLiteral("Cancel");
    setup.leaveQuestion = QStringLiteral("Would you like to change your changes ?,2");
    setup.descriptionMissing = QStringLiteral("Must enter an exercise group!,1");
    setup.originalGroupRefused = QStringLiteral("Original exercise groups cannot be deleted !!,1");
    setup.pictureAdvice = QStringLiteral(
        "Before inserting the picture, we recommend you resize it to 135 x 90 pixels "
        "(Width x height) using graphics software.,1");
    setup.buttonsAutoDefault = false;
    setup.recheckOnlyAfterPassedLeave = true;
    setup.numberEveryStep = false;
    setup.highestCode = ExerciseStore::highestGroupCode;
    setup.loadGroups = ExerciseStore::loadGroupRows;
    setup.pictureQuery = ExerciseStore::groupPictureQuery;
    // The next code is the last code plus one, with the sum formed in double and turned back by
    // Numbers::toInt32; for example "23" gives 24.
    setup.nextCode = [](const QString& lastCode) -> QVariant {
        return Numbers::toInt32(double(Values::int32(lastCode)) + 1);
    };
    // Adapts the base's QVariant code to the int32 that ExerciseStore::saveGroup takes; the new
    // flag, description and picture pass through unchanged.
    setup.saveGroup = [](bool isNew, const QVariant& code, const QString& description, const QVariant& picture) {
        ExerciseStore::saveGroup(isNew, Values::int32(code), description, picture);
    };
    setup.isOriginalGroup = ExerciseStore::isShippedGroup;
    return setup;
}
}  // namespace

frmExerciseGroup::frmExerciseGroup(QWidget* parent) : GroupEditor(exerciseGroups(), parent)
{
    // The aliases point at objects the base class built from the setup, so they exist once its
    // constructor has run.
    rsExGroups = groups;
    dgrExGroups = grid;
    pctExGroups = pictureSlot->pictureBox;
    // A file that cannot be shown as a picture is reported as a failure of the Get pic. button.
    pictureSlot->reportRefusalsUnder(QStringLiteral("cmdLoadPicture_Click"));
    // Strips along the top and the bottom, and soft panels behind the groups of controls.
    const QColor blue(70, 120, 170), pale(170, 200, 225);
    DrawnPicture::edge(Picture1, QStringLiteral("Image1"), Qt::TopEdge, 5)
        ->fill(blue, pale, DrawnPicture::Direction::Across);
    DrawnPicture::edge(Picture1, QStringLiteral("Image2"), Qt::BottomEdge, 5)
        ->fill(pale, blue, DrawnPicture::Direction::Across);
    // Four backdrops, named Shape1 to Shape4 in this order, behind the grid's parent, the
    // description field, the picture box and the navigator.
    QWidget* panels[] = {grid->parentWidget(), txtDescription, pctExGroups, Adodc1};
    for (int i = 0; i < 4; ++i)
        DrawnPicture::around(panels[i], QStringLiteral("Shape%1").arg(i + 1), 3)
            ->fill(QColor(190, 208, 224))
            ->outline(QColor(120, 150, 180));
    // Called last, once the aliases, the refusal reporting and the decoration are in place.
    Form_Load();
}

void frmExerciseGroup::deleteGroup(const QVariant& code)
{
    // Kept as the decimal text of the int32 code, the form frmDeleteGroup::Show receives next to
    // the "ExGroups" kind.
    TheExGroup = QString::number(Values::int32(code));
    frmDeleteGroup::Show(QStringLiteral("ExGroups"), TheExGroup);
    // Whatever was chosen there, the groups are read again.
    pictureSlot->forgetChoice();
}
