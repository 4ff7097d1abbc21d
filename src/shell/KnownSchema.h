#pragma once
// The tables and columns the program uses and the version they make: those of data/schema, listed at
// build time. Start-up checks every file against them, after bringing a file of an earlier version up.

#include "platform/Database.h"

namespace KnownSchema {
const Db::Schema& tables();
// The user_version of a file that holds today's tables, columns and indexes.
int version();
}  // namespace KnownSchema
