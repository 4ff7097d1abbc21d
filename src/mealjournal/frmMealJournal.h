#pragma once
// The meal journal: one day of the current diet at a time, its food entries, totals, the plan box and
// two bar panels, on the day-journal base. Entries are edited in the buffer MJTEMP by
// frmAddUptDelToMJ; Save writes the day and its entries in one transaction.

#include <QDate>
#include <array>
#include <optional>

#include "app/NutrientBarPanel.h"
#include "editing/DayJournalEditor.h"
#include "editing/EntryDialog.h"
#include "mealjournal/MealJournalStore.h"
#include "platform/DateEdit.h"

class BarCanvas;
class QCheckBox;
class QRadioButton;

class frmMealJournal : public DayJournalEditor {
    Q_OBJECT
public:
    explicit frmMealJournal(QWidget* parent = nullptr);

    // --- what the entry dialog uses ---
    // The grid's rows; its current row is the grid's selected entry.
    RecordCursor* const rsMealChild;
    // The meal type the entry dialog proposes for an added entry: "B", "L", "S" or "K".
    QString TheMealType;
    // Rebuilds the grid, the totals, the plan box and the bars from the buffer.
    void BindGrid() override;

    // --- controls ---
    DateEdit* DTPMealDate;
    QRadioButton* optAll;
    QRadioButton* optBreakfast;
    QRadioButton* optLunch;
    QRadioButton* optSupper;
    QRadioButton* optSnack;
    std::array<QLabel*, 10> lblTotal{};
    QCheckBox* chkExerciseWarning;
    BarCanvas* pctPyramid;
    NutrientBarPanel* pctNutrients;
    std::array<QLabel*, 6> Label1{};   // group names under the food-group bars
    std::array<QLabel*, 12> Label2{};  // eaten (2i) and recommended (2i + 1) servings of group i
    std::array<QLabel*, 6> imgRec{};   // the groups' colour marks

    // One food group of the food-group panel.
    struct PyramidRow {
        QString caption;
        double eaten = 0;
        double recommended = 0;
    };
    const std::array<PyramidRow, 6>& PyramidValues() const { return m_pyramid; }

protected:
    void closeEvent(QCloseEvent* event) override;

    qint32 editorDiet() const override;
    void FormatGrid() override;
    void FixLabelPosition() override;
    void ClearLabels() override;
    void showNewDay() override;
    void daySaved() override { PlanBox(); }
    void firstDayPlanned() override;
    qint16 dietCalories() const override;
    QString dayCaption(const QDate& date) const override;
    void SetFormNew() override;

private:
    void buildControls();
    void buildGraphs();
    void Form_Load();

    // entries
    void cmdAddEntry_Click();
    void cmdUpdateEntry_Click();
    void cmdDeleteEntry_Click();
    // The entry dialog on the grid's chosen entry, or on any request; a written entry marks the day
    // changed, and the grid is rebuilt unless the dialog was cancelled.
    void openChosenEntry(EntryMode mode, const char* procedure);
    void openEntry(const EntryRequest<FoodLine>& request);

    // grid and totals
    MealJournal::MealFilter filter() const;
    void optionClicked(const char* procedure);
    void GetSums();
    void ShowTotals();  // the total labels from rsSums
    void dgrEntries_HeadClick(int column);

    // plan box and bars
    void PlanBox();
    // The open day's food calories under the meal filter; empty when they could not be read.
    std::optional<double> dayFoodCalories();
    void GetExerciseCalories();
    void PlotPyramidGraph();
    void PlotNutrientsGraph();
    void ClearGraphs();
    void ShowGraphs();
    void Form_Unload();

    MealJournal::DaySums rsSums{};
    std::array<PyramidRow, 6> m_pyramid;
    int m_lastSortedColumn = 0;
    bool m_descending = false;
    std::optional<float> ExerciseCalories = 0.0f;  // empty when the day's exercise could not be read
    QDate LastWarningDate;
};
