#pragma once
// Deleting a food or exercise group for frmDeleteGroup. A group that still holds shipped members is
// not deleted with them: they can only be moved.

#include <QList>
#include <QString>
#include <QVariant>

namespace GroupDelete {

// The code as a 32-bit number; throws when it is not a whole number.
qint32 codeNumber(const QVariant& code);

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
