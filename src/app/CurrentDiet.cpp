/*
 * Holds the single notifier object for current-diet changes and emits its signal on request. It
 * also checks that a diet code still has a row in DIETS.
 */
#include "app/CurrentDiet.h"

#include "platform/AppError.h"
#include "platform/Database.h"

CurrentDiet& CurrentDiet::notifier()
{
    static CurrentDiet instance;
    return instance;
}

void CurrentDiet::announce() { emit notifier().changed(); }

void CurrentDiet::requireStored(qint32 dietCode)
{
    if (!Db::scalar(QStringLiteral("SELECT 1 FROM DIETS WHERE Diet_Code = ?"), {dietCode}).isValid())
        throw AppError(ErrNo::Database,
                       QStringLiteral("The diet of this window no longer exists; nothing was saved under it."));
}
