/*
 * Wraps the window's From and To lists and the shared DATERANGE steps. Each step runs under
 * trapErrors with the window's name and no logging, so a failure is reported there instead of
 * reaching the window's code.
 */
#include "dateranges/ChartDateRange.h"

#include <QComboBox>

#include "app/frmMessage.h"
#include "dateranges/DateList.h"

ChartDateRange::ChartDateRange(DatedTable table, QString window, QComboBox* from, QComboBox* to)
    : m_table(table), m_window(std::move(window)), m_from(from), m_to(to)
{
}

void ChartDateRange::fill(QComboBox* combo, bool ascending, const char* procedure)
{
    // Both lists share this, and procedure names the step in the error report. A list with one day
    // is cleared as well, since one day makes no range.
    trapErrors(QLatin1String(procedure), m_window, ErrorScope::NoLog, [&] {
        fillDateList(combo, m_table, ascending);
        if (combo->count() < 2) {
            combo->clear();
            frmMessage::Show(QStringLiteral("There must be at least 2 records in the journal.,1"));
        }
    });
}

void ChartDateRange::FillFromCombo() { fill(m_from, true, "FillFromCombo"); }

void ChartDateRange::FillToCombo() { fill(m_to, false, "FillToCombo"); }

void ChartDateRange::CreateDateRangeTable()
{
    trapErrors(QStringLiteral("CreateDateRangeTable"), m_window, ErrorScope::NoLog,
               [] { DateRange::CreateDateRangeTable(); });
}

// Reads the QDate stored as item data. An empty list gives an invalid date, so Validate refuses
// it.
QDate ChartDateRange::from() const { return m_from->currentData().toDate(); }

QDate ChartDateRange::to() const { return m_to->currentData().toDate(); }

QString ChartDateRange::fromText() const { return m_from->currentText(); }

QString ChartDateRange::toText() const { return m_to->currentText(); }

bool ChartDateRange::Validate() { return from().isValid() && to().isValid() && from() <= to(); }

bool ChartDateRange::startDrawing()
{
    if (Validate()) return true;
    frmMessage::Show(QStringLiteral("Please check for error in date range.,1"));
    return false;
}

// Starts as Empty so that, when fillRange throws and trapErrors catches it, the caller gets Empty
// rather than an unset value.
DateRange::FillResult ChartDateRange::FillDateRange()
{
    DateRange::FillResult result = DateRange::FillResult::Empty;
    trapErrors(QStringLiteral("FillDateRange"), m_window, ErrorScope::NoLog,
               [&] { result = DateRange::fillRange(from(), to()); });
    return result;
}

void ChartDateRange::DeleteFromDateRange()
{
    trapErrors(QStringLiteral("DeleteFromDateRange"), m_window, ErrorScope::NoLog,
               [] { DateRange::DeleteFromDateRange(); });
}
