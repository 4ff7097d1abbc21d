#pragma once
// Food groups, for the food groups window. FD_GROUP.FdGrp_Cd is text holding a whole number
// ("0100"), compared as a number.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include "editing/GroupDelete.h"
#include "platform/BoundQuery.h"

class RecordCursor;

namespace FoodGroupStore {

constexpr qint32 kLastOriginalGroup = 100;

// The code as a 32-bit number; throws when it is not a whole number.
using GroupDelete::codeNumber;
bool isOriginalGroup(const QVariant& code);
// The highest code; throws when there is no group.
qint32 highestCode();
// The groups window's rows: FdGrp_Cd, Description, Fd_picture (the picture's length, Null when there is
// none: no picture is read), by description.
void loadGroups(RecordCursor& cursor);
// The statement that reads the stored picture of a group (raw image-file bytes; no row or Null when
// there is none), for a window to read it off its thread.
BoundQuery pictureQuery(const QVariant& code);
// Stores a group row. `picture` invalid: the stored picture stays; Null: the picture is removed;
// bytes: the new picture.
void saveGroup(bool isNew, const QString& code, const QString& description, const QVariant& picture);

}  // namespace FoodGroupStore
