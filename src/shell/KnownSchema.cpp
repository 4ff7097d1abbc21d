#include "shell/KnownSchema.h"

namespace KnownSchema {

const Db::Schema& tables()
{
    static const Db::Schema schema = {
#include "KnownSchema.inc"
    };
    return schema;
}

}  // namespace KnownSchema
