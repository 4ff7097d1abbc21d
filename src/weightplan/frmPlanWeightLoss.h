#pragma once
// The weight-loss planner: the user picks a start weight and a start date, moves two of goal weight,
// goal date and weekly rate with the sliders while the third is computed, reads what the plan costs
// in calories, saves the goal into the current diet and asks for a food portion worth the daily cut.
//
// The plan's values are the texts of this window's controls; the window offers them to the plan's
// arithmetic (WeightPlan) as its surface. What must last for the run (the once-only messages) lives
// in planRun(), since the window object goes when it is closed.

#include <QWidget>
#include <functional>

#include "platform/DateEdit.h"
#include "platform/WidgetTypes.h"
#include "weightplan/WeightPlan.h"

class GoalSlider;

class frmPlanWeightLoss : public QWidget, public PlanSurface {
    Q_OBJECT
public:
    explicit frmPlanWeightLoss(QWidget* parent = nullptr);

    // PlanSurface
    QString text(PlanField field) const override;
    void setText(PlanField field, const QString& value) override;
    QDate startDate() const override;
    float position(PlanSlider slider) const override;
    void setPosition(PlanSlider slider, float twips) override;
    PlanMode mode() const override;

    WeightPlan& plan() { return m_plan; }
    float currentWeight() const { return CurrentWeight; }
    GoalSlider* slider(PlanSlider which) const;

    QWidget* Picture11;
    QGroupBox *freOptions, *freWeight, *freDate, *Frame1, *freResults;
    QRadioButton *optStartingWeight, *optCurrentWeight, *optOtherWeight;
    ValidatedField* txtWeight;
    QLabel* lblWeight;
    QRadioButton *optDietStartDate, *optToday, *optOtherDate;
    DateEdit* DTPDietStartDate;
    QRadioButton *optGoalWeight, *optGoalDate, *optRateLoss;
    GoalSlider *pctWeightBack, *pctDateBack, *pctRateBack;
    QLabel *lblStartWeight, *lblStartDate;
    QLabel *lblGoalWeight, *lblWeightlblUnits, *lblGoalDate, *lblGoalRate, *lblRateGoalUnits;
    QLabel *lblGoalRateCalWeek, *lblGoalRateCalweekUnits, *lblGoalRateCalDays, *lblGoalRateCalDaysUnits;
    QLabel *lblResult, *lblInof, *Label3;
    QPushButton *cmdShow, *cmdUpdate, *cmdCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void SetUnits();
    void GetCurrentWeight();
    void SetWeightFrame();
    void optStartingWeight_Click();
    void optCurrentWeight_Click();
    void optOtherWeight_Click();
    void txtWeight_Change();
    // What the start-weight check says of a text, without saying it.
    enum class StartWeightVerdict { Passes, NotNumeric, TooLarge, Negative, NotAboveGoal };
    StartWeightVerdict startWeightVerdict(const QString& text) const;
    QString txtWeight_Validate(const QString& text);
    void Picture11_Click();
    void optDietStartDate_Click();
    void optToday_Click();
    void optOtherDate_Click();
    void DTPDietStartDate_Change();
    QString DTPDietStartDate_Validate();
    void ResetForOtherCalculation();
    void cmdUpdate_Click();
    void cmdShow_Click();
    void cmdCancel_Click();

    QString unit() const;
    void showRefusal(const QString& message);

    WeightPlan m_plan{*this};
    bool Loading = false;
    float CurrentWeight = 0;
    FieldCheck* m_dateCheck = nullptr;
    // What a refused check does once its message has been read.
    std::function<void()> m_afterRefusal;
};
