#pragma once
// Food groups and the deletion of a food or exercise group, for the group editors and frmDeleteGroup.
// FD_GROUP.FdGrp_Cd is text holding a whole number ("0100"), compared as a number. A group that still
// holds shipped members is not deleted with them: they can only be moved.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

class RecordCursor;

namespace FoodGroupStore {

constexpr qint32 kLastOriginalGroup = 100;

// The code as a 32-bit number; throws when it is not a whole number.
qint32 codeNumber(const QVariant& code);
bool isOriginalGroup(const QVariant& code);
// The highest code; throws when there is no group.
qint32 highestCode();
// The groups window's rows: FdGrp_Cd, Description, Fd_picture, by description.
void loadGroups(RecordCursor& cursor);
// Stores a group row. `picture` invalid: the stored picture stays; Null: the picture is removed;
// bytes: the new picture.
void saveGroup(bool isNew, const QString& code, const QString& description, const QVariant& picture);

}  // namespace FoodGroupStore

namespace GroupDelete {

enum class Kind { Food, Exercise };

struct Group {
    QString code;
    QString description;
};
// Every group of the kind other than `code`, by description.
QList<Group> otherGroups(Kind kind, const QString& code);
// Moves the members of `code` to `target`, then deletes `code`.
void transfer(Kind kind, const QString& code, const QString& target);
// True while the group holds a shipped food (1 to 7234) or a shipped exercise (1 to 611).
bool holdsShippedMembers(Kind kind, const QString& code);
// Deletes the group's members (foods with their portions and servings rows) and the group.
// Throws without deleting anything while the group holds shipped members.
void deleteWithMembers(Kind kind, const QString& code);

}  // namespace GroupDelete
