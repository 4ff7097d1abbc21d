#include "shell/KnownSchema.h"

namespace KnownSchema {

namespace {
#include "KnownSchema.inc"
}  // namespace

const Db::Schema& tables()
{
    static const Db::Schema schema = knownTables();
    return schema;
}

int version() { return kVersion; }

}  // namespace KnownSchema
