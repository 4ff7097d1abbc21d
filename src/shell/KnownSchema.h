#pragma once
// The tables and columns the program uses and the version they make: those of data/schema, listed at
// build time. Start-up checks every file against them, after bringing a file of an earlier version up.

#include "platform/Database.h"

namespace KnownSchema {
const Db::Schema& tables();
// The user_version of a file that holds today's tables, columns and indexes.
int version();
// The tables start-up and the menu read (the diets, their nutrients, the weight that sets the current
// diet's target) and the foods, which with the diets and nutrients mark a file as the program's. A file
// that lacks one is refused; one that lacks any other table opens, and the windows that read it say
// what is missing (Db::openFile's `spared`).
bool neededAtStart(const QString& table);
// Today's tables but those.
QStringList spared();
}  // namespace KnownSchema
