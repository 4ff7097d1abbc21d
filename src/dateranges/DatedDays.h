#pragma once
// The days of a diet in one of the dated tables behind the graphs, for their From and To lists.

#include <QDate>
#include <QList>

#include "dateranges/EnoughRecords.h"

// The table's name as it appears in SQL.
QString datedTableName(DatedTable table);
// The diet's days of the table, oldest first (or newest first). Throws AppError.
QList<QDate> datedDays(DatedTable table, qint32 diet, bool ascending);
