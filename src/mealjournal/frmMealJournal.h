#pragma once
// The meal journal: one day of the current diet at a time, its food entries, totals, the plan box and
// two bar panels, on the record-editor base. Entries are edited in the buffer MJTEMP by
// frmAddUptDelToMJ; Save writes the day and its entries in one transaction.

#include <QDate>
#include <array>

#include "editing/EntryDialog.h"
#include "mealjournal/MealJournalStore.h"
#include "platform/DateEdit.h"
#include "platform/RecordEditor.h"

class BarCanvas;
class ErrorScope;
class NavigatorBar;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
class RecordCursor;
class RecordTableModel;

class frmMealJournal : public RecordEditor {
    Q_OBJECT
public:
    explicit frmMealJournal(QWidget* parent = nullptr);

    // --- what the entry dialog and the date finder use ---
    // The grid's rows; its current row is the grid's selected entry.
    RecordCursor* rsMealChild;
    // The meal type the entry dialog proposes for an added entry: "B", "L", "S" or "K".
    QString TheMealType;
    // The date the date finder hands back.
    QDate FindDate;
    // The open day's date: what the picker shows, and the date its buffered entries carry.
    QDate openDate() const { return CurrentDate; }
    // Rebuilds the grid, the totals, the plan box and the bars from the buffer.
    void BindGrid();

    // --- controls ---
    QGroupBox* freDate;
    DateEdit* DTPMealDate;
    QLabel* lblDate;
    QRadioButton* optAll;
    QRadioButton* optBreakfast;
    QRadioButton* optLunch;
    QRadioButton* optSupper;
    QRadioButton* optSnack;
    NavigatorBar* Adodc1;
    QGroupBox* freFoods;
    QTableView* dgrEntries;
    std::array<QLabel*, 10> lblTotal{};
    QPushButton* cmdAddEntry;
    QPushButton* cmdUpdateEntry;
    QPushButton* cmdDeleteEntry;
    QGroupBox* frmPlan;
    QLabel* lblDiet;
    QLabel* lblFood;
    QLabel* lblExercise;
    QLabel* lblRemaining;
    QLabel* lblMessage;
    QCheckBox* chkExerciseWarning;
    BarCanvas* pctPyramid;
    BarCanvas* pctNutrients;
    std::array<QLabel*, 6> Label1{};   // group names under the food-group bars
    std::array<QLabel*, 12> Label2{};  // eaten (2i) and recommended (2i + 1) servings of group i
    std::array<QLabel*, 6> imgRec{};   // the groups' colour marks
    std::array<QLabel*, 10> Label3{};  // nutrient bar names
    std::array<QLabel*, 10> lblAmount{};
    std::array<QFrame*, 10> shpNutrient{};
    QPushButton* cmdNew;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdFind;
    QPushButton* cmdCancel;

    // One food group of the food-group panel.
    struct PyramidRow {
        QString caption;
        double eaten = 0;
        double recommended = 0;
    };
    const std::array<PyramidRow, 6>& PyramidValues() const { return m_pyramid; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildGraphs();

    // loading and days
    void Form_Load();
    void InitializeRecordSet();
    void rsMealParent_MoveComplete();
    bool Adodc1_WillMove();
    bool WillMove() override { return Adodc1_WillMove(); }
    void MoveComplete() override { rsMealParent_MoveComplete(); }
    bool saveRecord() override { return saveOpenDay(false); }
    void showDate(const QDate& date);
    void enterFirstDayMode();

    // commands
    void cmdNew_Click();
    void cmdUpdate_Click();
    bool saveOpenDay(bool sortNow);
    void sortDays();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdFind_Click();
    void cmdAddEntry_Click();
    void cmdUpdateEntry_Click();
    void cmdDeleteEntry_Click();
    // The entry dialog on the grid's chosen entry, or on any request; a written entry marks the day
    // changed, and the grid is rebuilt unless the dialog was cancelled.
    void openChosenEntry(EntryMode mode, const char* procedure);
    void openEntry(const EntryRequest<FoodLine>& request);
    void DTPMealDate_Change();

    // modes
    void SetFormNew() override;
    void NoRecords() override;
    bool SetRecordsNew();
    void DeleteFromTemp();

    // grid and totals
    MealJournal::MealFilter filter() const;
    void optionClicked(const char* procedure);
    void FormatGrid();
    void FixLabelPosition();
    void SetButtons();
    void GetSums();
    void ShowTotals();  // the total labels from rsSums
    void ClearLabels();
    void ClearGrid();
    void SetRecordOnGrid();
    void dgrEntries_HeadClick(int column);
    void dgrEntries_MouseMove(const QPoint& viewportPos);

    // plan box and bars
    void PlanBox();
    // The plan box's figures from the day's sums and ExerciseCalories (steps of PlanBox after the
    // exercise lookup).
    void ShowPlanFigures(ErrorScope& scope);
    void GetExerciseCalories();
    void FillNutrientLabels();
    void PlotPyramidGraph();
    void PlotNutrientsGraph();
    void ClearGraphs();
    void ShowGraphs();
    void Form_Unload();

    RecordCursor* rsMealParent;
    RecordTableModel* m_model;
    MealJournal::DaySums rsSums{};
    std::array<PyramidRow, 6> m_pyramid;
    // The open day's date as the picker last accepted it; its buffered entries carry it.
    QDate CurrentDate;
    // The date the open day is stored under (invalid for a new day): Save moves the day, and
    // replaces the entries, from here.
    QDate m_storedDate;
    int m_lastSortedColumn = 0;
    bool m_descending = false;
    float ExerciseCalories = 0;
    QDate LastWarningDate;
    // Set while code moves rsMealParent without loading a day: its move handler then does nothing.
    bool m_ignoreMoves = false;
    // A day saved at the leave question may have changed its date; the days are put back in date
    // order once the move that asked has ended (sorting during it would shift the move's target).
    bool m_resortDays = false;
};
