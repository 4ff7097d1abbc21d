#pragma once
// The From and To lists of the graphs: the current diet's days of a dated table, each item shown in
// the short date format with its date as the item's data.

#include "dateranges/DatedDays.h"

class QComboBox;

// Refills the list, oldest day first (or newest first). Throws AppError; the list is then empty.
void fillDateList(QComboBox* combo, DatedTable table, bool ascending);
