#pragma once
// The exercise journal: one day of a diet at a time, its entries, the plan box and a trend chart,
// on the record-editor base. Entries are edited in the buffer EJTEMP by frmAddUptDelToEJ; Save writes
// the day and its entries in one transaction. The window, its dialog and its chart stay on the diet
// it was opened with (diet()), whatever diet becomes current meanwhile.

#include <QDate>
#include <array>

#include "editing/EntryDialog.h"
#include "exercisejournal/ExerciseJournalStore.h"
#include "platform/DateEdit.h"
#include "platform/RecordEditor.h"

class NavigatorBar;
class QCategoryAxis;
class QLineSeries;
class QScatterSeries;
class QValueAxis;
class QChartView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;
class RecordCursor;
class RecordTableModel;

class frmExerciseJournal : public RecordEditor {
    Q_OBJECT
public:
    explicit frmExerciseJournal(QWidget* parent = nullptr);

    // The diet the window was opened with.
    struct Diet {
        qint32 code = 0;
        QString name;
        QString measurementSys;
        float startingWeight = 0;
        qint16 calories = 0;
    };
    const Diet& diet() const { return m_diet; }

    // --- what the entry dialog and the date finder use ---
    // The grid's rows; its current row is the grid's selected entry.
    RecordCursor* rsExerciseChild;
    // The date the date finder hands back.
    QDate FindDate;
    // The open day's date: what the picker shows, and the date its buffered entries carry.
    QDate openDate() const { return CurrentDate; }
    // The open day has changes not saved yet (the record-editor's changed flag).
    bool JournalChanged() const { return changed(); }
    // Rebuilds the grid, the totals and the plan box from the buffer.
    void BindGrid();

    // What the chart shows: its rows and its label step.
    const QList<ExerciseJournal::ChartRow>& chartRows() const { return m_chartRows; }
    int chartLabelStep() const { return m_labelStep; }

    // --- controls ---
    QGroupBox* freDate;
    DateEdit* DTPExerciseDate;
    QLabel* lblDate;
    NavigatorBar* Adodc1;
    QGroupBox* freFoods;
    QTableView* dgrEntries;
    std::array<QLabel*, 2> lblTotal{};
    QPushButton* cmdAddEntry;
    QPushButton* cmdUpdateEntry;
    QPushButton* cmdDeleteEntry;
    QGroupBox* frmPlan;
    QLabel* lblDiet;
    QLabel* lblExercise;
    QLabel* lblFood;
    QLabel* lblRemaining;
    QLabel* lblMessage;
    QCheckBox* chkNoMeals;
    QComboBox* cmbGraphType;
    QLabel* lblUnits;
    QChartView* MSChart1;
    QPushButton* cmdNew;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdFind;
    QPushButton* cmdCancel;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void SetFormNew() override;
    void NoRecords() override;
    bool WillMove() override { return Adodc1_WillMove(); }
    void MoveComplete() override { rsExerciseParent_MoveComplete(); }
    bool saveRecord() override { return saveOpenDay(false); }
    void discardChanges() override;

private:
    void buildControls();
    void buildChart();

    // days
    void Form_Load();
    void InitializeRecordSet();
    void enterFirstDayMode();
    void rsExerciseParent_MoveComplete();
    bool Adodc1_WillMove();
    void showDate(const QDate& date);
    bool SetRecordsNew();
    void DeleteFromTemp();
    void sortDays();

    // commands
    void cmdNew_Click();
    void cmdUpdate_Click();
    bool saveOpenDay(bool sortNow);
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdFind_Click();
    void cmdAddEntry_Click();
    void cmdUpdateEntry_Click();
    void cmdDeleteEntry_Click();
    // The entry dialog on the grid's chosen entry, or on any request; a written entry marks the day
    // changed, and the grid is rebuilt unless the dialog was cancelled.
    void openChosenEntry(EntryMode mode, const char* procedure);
    void openEntry(const EntryRequest<ExerciseLine>& request);
    void DTPExerciseDate_Change();

    // grid, totals, plan box
    void FormatGrid();
    void FixLabelPosition();
    void SetButtons();
    void GetSums();
    void ClearLabels();
    void ClearGrid();
    void SetRecordOnGrid();
    void dgrEntries_MouseMove(const QPoint& viewportPos);
    void PlanBox();
    void GetFoodCalories();

    // chart
    void LoadComboExTmRt();
    void cmbGraphType_Change();
    void PlotGraph();
    void Form_Unload();

    Diet m_diet;
    RecordCursor* rsExerciseParent;
    RecordTableModel* m_model;
    // The open day's date as the picker last accepted it; its buffered entries carry it.
    QDate CurrentDate;
    // The date the open day is stored under (invalid for a new day): Save moves the day, and
    // replaces the entries, from here.
    QDate m_storedDate;
    bool FormLoading = false;
    bool m_noFoodMsgAtLoad = false;
    float DayFoodCalories = 0;
    QDate LastNoMealsDate;
    QList<ExerciseJournal::ChartRow> m_chartRows;
    // The chart's series and axes, made once and refilled by every drawing.
    QScatterSeries* m_values = nullptr;
    QLineSeries* m_reference = nullptr;
    QLineSeries* m_trend = nullptr;
    QCategoryAxis* m_days = nullptr;
    QValueAxis* m_amounts = nullptr;
    int m_labelStep = 1;
    // Set while code moves rsExerciseParent without showing a day.
    bool m_ignoreMoves = false;
    // A day saved at the leave question may have changed its date; the days are put back in date
    // order once the move that asked has ended.
    bool m_resortDays = false;
};
