#pragma once
// The arithmetic of the weight-loss planner, free of widgets; used by frmPlanWeightLoss, its tests and
// the benchmark. Every computation reads its inputs back from the shown texts (PlanSurface), so each
// step works on the rounded values the user sees. Placing a slider uses the scale reading uses, so a
// placed thumb reads back its own value.

#include <QDate>
#include <QString>

enum class PlanField {
    StartWeight,   // txtWeight
    GoalWeight,    // lblGoalWeight
    GoalDate,      // lblGoalDate
    GoalRate,      // lblGoalRate
    CalWeek,       // lblGoalRateCalWeek
    CalDays,       // lblGoalRateCalDays
    WeightUnits,   // lblWeightlblUnits
    RateUnits,     // lblRateGoalUnits
    CalDaysUnits,  // lblGoalRateCalDaysUnits
    Result,        // lblResult
};
constexpr int kPlanFieldCount = 10;

enum class PlanSlider { Weight, Date, Rate };
// Which quantity is computed from the other two.
enum class PlanMode { GoalWeight, GoalDate, RateLoss };

class PlanSurface {
public:
    virtual ~PlanSurface() = default;
    virtual QString text(PlanField field) const = 0;
    virtual void setText(PlanField field, const QString& text) = 0;
    // The start date in use (the date picker's value).
    virtual QDate startDate() const = 0;
    virtual float position(PlanSlider slider) const = 0;
    virtual void setPosition(PlanSlider slider, float twips) = 0;
    virtual PlanMode mode() const = 0;
};

// A surface made of plain values.
class PlanValues : public PlanSurface {
public:
    QString text(PlanField field) const override { return texts[int(field)]; }
    void setText(PlanField field, const QString& value) override { texts[int(field)] = value; }
    QDate startDate() const override { return start; }
    float position(PlanSlider slider) const override { return positions[int(slider)]; }
    void setPosition(PlanSlider slider, float twips) override { positions[int(slider)] = twips; }
    PlanMode mode() const override { return calcMode; }

    QString texts[kPlanFieldCount];
    QDate start;
    float positions[3] = {0, 0, 0};
    PlanMode calcMode = PlanMode::RateLoss;
};

// How the plan writes numbers and dates into its texts and reads them back. Reading throws
// AppError (type mismatch) on text that is not a number or a date.
namespace PlanText {
double number(const QString& text);
// At most 15 significant digits, no trailing zeros, the user's decimal separator.
QString doubleText(double value);
// The user's short date form, always with a four-digit year, so that a date read back is the date
// written.
QString dateText(const QDate& date);
QString dateFormat();
QDate date(const QString& text);
}  // namespace PlanText

// What stays true for the rest of the run, even when the planner is closed and opened again.
struct PlanRunState {
    bool minWeightReached = false;
    bool rateWarned = false;
    bool goalDateMsgShown = false;
    QString lastControl;
};
PlanRunState& planRun();
void resetPlanRun();  // tests only

class WeightPlan {
public:
    static constexpr int kTravel = 2970;  // rail width less thumb width, twips
    static constexpr int kRailWidth = 3225;
    static constexpr int kThumbWidth = 255;
    static constexpr double kMetricRateRail = 6547.729122;  // 2970 x 2.2046226
    static constexpr double kLbPerKg = 2.2046226;

    explicit WeightPlan(PlanSurface& surface);

    // The lowest goal weight: 30 (kg) for a metric diet, 66 (lb) otherwise.
    void resetMinWeight();
    float minWeight() const { return m_minWeight; }
    bool metric() const;

    void GetRate();
    void GetDate();
    void Getweight();
    void SetSliders();
    void SetResults(const QString& sliderTag);
    void ResetWeightMinimum();
    void RateLossMessage();

    void SetLowerBoundsRate();
    void SetUpperboundsRate();
    void SetLowerBoundsDate();
    void SetUpperBoundsDate();
    void SetLowerBoundsWeight(float lowest);
    void SetUpperBoundsWeight();

    static double RoundToNearest(double dblNumber, double varRoundAmount);

    void UpdateGoalWeightLbl();
    void UpdateGoalDateLbl();
    void UpdateGoalRateLbl();
    void ReSetWeightSlider();
    void ReSetDateSlider();
    void SetWeightSlider();
    void SetDateSlider();
    void SetRateSlider();

    // A computed position as a whole twip inside the rail.
    static float placed(double twips);

private:
    double num(PlanField field) const;
    void calorieRule();
    float readingMinimum() const { return metric() ? 30.0f : 66.0f; }

    PlanSurface& m_s;
    float m_minWeight = 66;
};
