#pragma once
// The date range of every graph window: the From and To lists over the window's dated table, the
// range check, and the window's use of the date-range table (exercisejournal/DateRange), each step
// trapped under its own procedure name and the window's name.
//
// A drawing runs: if (!range.startDrawing()) return; range.FillDateRange(); <queries>;
// range.DeleteFromDateRange(). The table is the connection's own, created when missing and never
// dropped, so closing one graph never breaks another.

#include <QDate>
#include <QString>

#include "dateranges/DateRange.h"
#include "dateranges/EnoughRecords.h"

class QComboBox;
class QGroupBox;
class QPushButton;

// The range controls of a chart window that draws a day at a time or the range's average (the diet
// analysis, the meal-type pies), under the names those windows use. A window holds them by deriving
// from this, as a window holds the controls of a form class.
struct DailyTotalRangeControls {
    QGroupBox* freRange = nullptr;
    QComboBox* cmbFrom = nullptr;
    QComboBox* cmbTo = nullptr;
    QPushButton* cmdDailyGraph = nullptr;
    QPushButton* cmdTotalAverage = nullptr;
    QPushButton* cmdCancel = nullptr;
};

class ChartDateRange {
public:
    ChartDateRange(DatedTable table, QString window, QComboBox* from, QComboBox* to);

    // Fill the lists (From oldest first, To newest first). With fewer than two days the list stays
    // empty after "There must be at least 2 records in the journal.".
    void FillFromCombo();
    void FillToCombo();
    void CreateDateRangeTable();
    // True when both lists show a day and From is not after To.
    bool Validate();
    // Validate, and on a refusal the range message; the caller stops on false.
    bool startDrawing();
    // Fills DATERANGE from From to To (the five-year message over 1825 days, the table then empty).
    DateRange::FillResult FillDateRange();
    void DeleteFromDateRange();

    QDate from() const;
    QDate to() const;
    QString fromText() const;
    QString toText() const;

private:
    void fill(QComboBox* combo, bool ascending, const char* procedure);

    DatedTable m_table;
    QString m_window;
    QComboBox* m_from;
    QComboBox* m_to;
};
