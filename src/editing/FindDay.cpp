#include "editing/FindDay.h"

#include <QScopedValueRollback>

#include "app/GlobalVariables.h"
#include "editing/frmFindDate.h"
#include "platform/Clock.h"
#include "platform/ModalSeam.h"
#include "platform/RecordCursor.h"
#include "platform/WindowRegistry.h"

namespace FindDay {

void open(RecordCursor& days, const QString& callerTag, qint32 diet, const QDate& shown, QDate& chosen)
{
    G().gCaller = callerTag;
    chosen = shown;
    {
        // The finder lists the days of the current diet: for the time it is open, that is the diet the
        // window works on.
        QScopedValueRollback<qint32> current(G().gDietCode, diet);
        Modal::exec(WindowRegistry::instance<frmFindDate>());
    }
    if (!chosen.isValid() || chosen == shown) return;
    const int row = days.indexOf(QStringLiteral("TheDate"), Dates::toText(chosen));
    if (row >= 0) days.moveTo(row);
}

}  // namespace FindDay
