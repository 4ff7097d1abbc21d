#pragma once
// The tables and columns the program uses: those of data/schema, listed at build time. Start-up
// refuses a file that lacks one of them.

#include "platform/Database.h"

namespace KnownSchema {
const Db::Schema& tables();
}  // namespace KnownSchema
