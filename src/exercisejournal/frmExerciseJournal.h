#pragma once
// The exercise journal: one day of a diet at a time, its entries, the plan box and a trend chart,
// on the day-journal base. Entries are edited in the buffer EJTEMP by frmAddUptDelToEJ; Save writes
// the day and its entries in one transaction. The window, its dialog and its chart stay on the diet
// it was opened with (diet()), whatever diet becomes current meanwhile.

#include <QDate>
#include <array>
#include <optional>

#include "editing/DayJournalEditor.h"
#include "editing/EntryDialog.h"
#include "exercisejournal/ExerciseJournalStore.h"
#include "platform/DateEdit.h"

class QCategoryAxis;
class QLineSeries;
class QScatterSeries;
class QValueAxis;
class QChartView;
class QCheckBox;
class QComboBox;

class frmExerciseJournal : public DayJournalEditor {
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

    // --- what the entry dialog uses ---
    // The grid's rows; its current row is the grid's selected entry.
    RecordCursor* const rsExerciseChild;
    // The open day has changes not saved yet (the record-editor's changed flag).
    bool JournalChanged() const { return changed(); }
    // Rebuilds the grid, the totals and the plan box from the buffer.
    void BindGrid() override;

    // What the chart shows: its rows and its label step.
    const QList<ExerciseJournal::ChartRow>& chartRows() const { return m_chartRows; }
    int chartLabelStep() const { return m_labelStep; }

    // --- controls ---
    DateEdit* DTPExerciseDate;
    std::array<QLabel*, 2> lblTotal{};
    QCheckBox* chkNoMeals;
    QComboBox* cmbGraphType;
    QLabel* lblUnits;
    QChartView* MSChart1;

protected:
    void closeEvent(QCloseEvent* event) override;

    qint32 editorDiet() const override { return m_diet.code; }
    qint16 dietCalories() const override { return m_diet.calories; }
    void FormatGrid() override;
    void FixLabelPosition() override;
    void ClearLabels() override;
    void showNewDay() override;
    void daySaved() override;
    QString entryTip(const QString& text) const override;

private:
    void buildControls();
    void buildChart();
    void Form_Load();

    // entries
    void cmdAddEntry_Click();
    void cmdUpdateEntry_Click();
    void cmdDeleteEntry_Click();
    // The entry dialog on the grid's chosen entry, or on any request; a written entry marks the day
    // changed, and the grid is rebuilt unless the dialog was cancelled.
    void openChosenEntry(EntryMode mode, const char* procedure);
    void openEntry(const EntryRequest<ExerciseLine>& request);

    // totals, plan box
    void GetSums();
    void PlanBox();
    void GetFoodCalories();

    // chart
    void LoadComboExTmRt();
    void cmbGraphType_Change();
    void PlotGraph();
    void Form_Unload();

    Diet m_diet;
    bool FormLoading = false;
    bool m_noFoodMsgAtLoad = false;
    std::optional<float> DayFoodCalories = 0.0f;  // empty when the day's meals could not be read
    QDate LastNoMealsDate;
    QList<ExerciseJournal::ChartRow> m_chartRows;
    // The chart's series and axes, made once and refilled by every drawing.
    QScatterSeries* m_values = nullptr;
    QLineSeries* m_reference = nullptr;
    QLineSeries* m_trend = nullptr;
    QCategoryAxis* m_dayAxis = nullptr;
    QValueAxis* m_amounts = nullptr;
    int m_labelStep = 1;
};
