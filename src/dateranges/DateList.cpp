/*
 * Each item carries its QDate as data, which ChartDateRange::from() and to() read back. Clearing
 * first leaves nothing stale.
 */
#include "dateranges/DateList.h"

#include <QComboBox>
#include <QLocale>

#include "app/GlobalVariables.h"
#include "platform/Clock.h"

void fillDateList(QComboBox* combo, DatedTable table, bool ascending)
{
    combo->clear();
    const QList<QDate> days = datedDays(table, G().gDietCode, ascending);
    for (const QDate& day : days) combo->addItem(Dates::shown(day, QLocale::ShortFormat), day);
}
