#pragma once
// What the meal and exercise journals share, on the dated-editor base: one day of a diet at a time
// under the navigator, its entries in a grid over the journal's day buffer, and the day commands New,
// Save, Delete, Cancel and Find; a picked date moves the open day's entries with it. A journal gives its store and
// words in a Setup, builds its window with the helpers below and supplies the grid's layout, the totals and the plan
// box.

#include <QDate>
#include <QStringList>
#include <optional>

#include "editing/DatedEditor.h"

class QTableView;
class RecordTableModel;

class DayJournalEditor : public DatedEditor {
    Q_OBJECT
public:
    // The store of the days, their entries and the day buffer; every routine throws AppError on failure.
    struct Store {
        const QString& (*daysQuery)() = nullptr;  // the diet's days, oldest first: Diet_Code, TheDate
        bool (*dateTaken)(qint32 diet, const QDate& date) = nullptr;
        QDate (*nextDate)(qint32 diet) = nullptr;  // the date a new day proposes
        // Stores the open day and its buffered entries in one transaction; false, nothing written, when
        // the diet has another day on `date`.
        bool (*saveDay)(qint32 diet, const QDate& storedDate, const QDate& date) = nullptr;
        void (*deleteDay)(qint32 diet, const QDate& date) = nullptr;  // the day and its stored entries
        void (*clearBuffer)() = nullptr;
        void (*loadBuffer)(qint32 diet, const QDate& day) = nullptr;  // the buffer from the day's stored entries
        void (*redateBuffer)(const QDate& from, const QDate& to) = nullptr;
        const QStringList& (*gridColumns)() = nullptr;
    };
    struct Names {
        const char* daysCursor = nullptr;  // object names of the days' and the entries' cursors
        const char* entriesCursor = nullptr;
        const char* moveCompleteProcedure = nullptr;  // error scopes named after the window's own handlers
        const char* dateChangeProcedure = nullptr;
        QString finderTag;  // the date finder's caller tag
    };
    struct Messages {
        QString leaveQuestion;  // ",2"
        QString dateTaken;      // a picked date that another day has, ",1"
    };
    // How a failed save is told: an error report, or the error's description in an "Update Error" box.
    enum class SaveFailure { Report, UpdateErrorBox };
    // The precision in which the plan box adds up what remains of the day's goal.
    enum class PlanPrecision { Single, Double };
    struct Setup {
        Names names;
        Messages messages;
        Store store;
        SaveFailure saveFailure = SaveFailure::Report;
        PlanPrecision planPrecision = PlanPrecision::Double;
    };

    // Rebuilds the grid, the totals and the plan box from the buffer.
    virtual void BindGrid() = 0;
    // The open day's date: what the picker shows, and the date its buffered entries carry.
    QDate openDate() const { return CurrentDate; }

    // --- the controls every journal has besides the dated editor's ---
    QGroupBox* freFoods = nullptr;
    QTableView* dgrEntries = nullptr;
    QPushButton* cmdAddEntry = nullptr;
    QPushButton* cmdUpdateEntry = nullptr;
    QPushButton* cmdDeleteEntry = nullptr;
    QGroupBox* frmPlan = nullptr;
    QLabel* lblDiet = nullptr;
    QLabel* lblFood = nullptr;
    QLabel* lblExercise = nullptr;
    QLabel* lblRemaining = nullptr;
    QLabel* lblMessage = nullptr;
    QPushButton* cmdUpdate = nullptr;

protected:
    DayJournalEditor(const QString& formName, const Setup& setup, QWidget* parent);

    // --- building ---
    // The date row in freDate (placed by the window), its picker warning that it moves the day.
    DateEdit* buildDatePicker(const char* name);
    // The entry grid in freFoods over the entries' cursor (placed by the window).
    void buildEntryGrid();
    // The Add, Change and Delete entry buttons in freFoods, in a row from (left, top).
    void buildEntryButtons(int left, int top, const QString& deleteTip);
    // A day command button (placed by the window).
    QPushButton* dayButton(const char* name, const QString& caption, const QString& tip);
    // Ties the days' cursor to the navigator, the commands and the picker to their handlers, and gives
    // the base its control lists; called once the controls are built.
    void attachDays();

    // The days of the journal's diet, the earliest shown; a diet without days opens on a new one.
    // True when the diet has days.
    bool loadDays();

    // --- what the window supplies ---
    virtual void FormatGrid() = 0;
    virtual void FixLabelPosition() = 0;
    virtual void ClearLabels() = 0;
    // The totals and the plan box of a new day, which has no entries.
    virtual void showNewDay() = 0;
    // After a Save, what the window shows besides the day.
    virtual void daySaved() = 0;
    // After a new day is planned for a diet without days.
    virtual void firstDayPlanned() {}
    // The diet's daily calorie goal, which the plan box starts from.
    virtual qint16 dietCalories() const = 0;
    // The grid's tooltip for an entry's text.
    virtual QString entryTip(const QString& text) const { return text; }

    // --- the plan box ---
    // The goal (and the warning of a negative one) with the day's food and exercise calories; a figure
    // that could not be read is left empty, and so is what remains (goal + exercise - food).
    void showPlanFigures(std::optional<double> food, std::optional<double> exercise);

    // --- the grid ---
    void ClearGrid();
    void SetButtons();
    void SetRecordOnGrid();
    // Once the grid is filled again after an entry dialog answered: back on the entry `key` (the
    // line the dialog changed), where it is still listed.
    void returnToEntry(qint32 key);
    // Empties the day buffer; a buffer that cannot be emptied is reported by the next load.
    void DeleteFromTemp();

    // --- modes ---
    void SetFormNew() override;
    void NoRecords() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool WillMove() override;
    void MoveComplete() override;
    bool saveRecord() override { return saveOpenDay(false); }
    void discardChanges() override;
    void removeRow() override;

    QDate dateToRestore() const override { return CurrentDate; }
    bool dateTaken(const QDate& picked) override;
    void dateAccepted(const QDate& picked) override;
    void dateRefused(const QDate& back) override;
    void dateCheckFailed() override;

    RecordCursor* const m_entries;  // the open day's entries in the grid
    RecordTableModel* m_model = nullptr;
    // The open day's date as the picker last accepted it; its buffered entries carry it.
    QDate CurrentDate;

private:
    bool InitializeRecordSet();
    // The days could not be read (a file that lacks their table): no day is open, and the plan box
    // shows only what rests on the diet itself.
    void noDaysRead();
    void enterFirstDayMode();
    bool SetRecordsNew();
    void sortDays();
    bool saveOpenDay(bool sortNow);
    // Writes the open day; false, the user told, when its date is taken.
    bool storeOpenDay();
    void showSavedDay(bool sortNow);
    void dgrEntries_MouseMove(const QPoint& viewportPos);

    void cmdNew_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdFind_Click();

    const Setup m_setup;
    RecordCursor* const m_days;  // the diet's days
    // The date the open day is stored under (invalid for a new day): Save moves the day, and
    // replaces the entries, from here.
    QDate m_storedDate;
    // Set while code moves the days' cursor without loading a day: its move handler then does nothing.
    bool m_ignoreMoves = false;
    // A day saved at the leave question may have changed its date; the days are put back in date
    // order once the move that asked has ended (sorting during it would shift the move's target).
    bool m_resortDays = false;
};
