/*
 * Computes the planner's three linked quantities, goal weight, goal date and weekly rate, each
 * from the other two, and converts between their texts and slider positions. Inputs are read back
 * from the surface's shown texts and outputs written as formatted text, so later steps see the
 * rounded values. Positions run from 0 to kTravel twips. Weight spans a fixed minimum to the start
 * weight, date counts days after the start date plus 15, and rate spans 2.9 units above 0.1 lb or
 * 0.045 kg. Each public step runs under the form's error trap, and planRun holds warning state
 * between calls.
 */
#include "weightplan/WeightPlan.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "app/GlobalVariables.h"
#include "app/Messages.h"
#include "platform/AppError.h"
#include "platform/Numbers.h"

namespace {
const QString kForm = QStringLiteral("frmPlanWeightLoss");
const ErrorTrap trap{kForm};
const QString kRateMask = QStringLiteral("####0.00");
const QString kCaloriesMask = QStringLiteral("####0");
// The earliest goal date is 15 days after the start date; the date slider's 0 stands for that day.
constexpr int kDateOffset = 15;

AppError typeMismatch() { return AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch")); }

// Days added to a date: a fractional count is rounded to the nearest whole day first.
QDate addDays(const QDate& date, double days)
{
    // An out-of-range result is an Overflow error rather than an invalid QDate passed on.
    const QDate result = date.addDays(Numbers::toInt32(days));
    if (!result.isValid()) throw AppError(ErrNo::Overflow, QStringLiteral("Overflow"));
    return result;
}
}  // namespace

// --- texts --------------------------------------------------------------------------------------------

double PlanText::number(const QString& text)
{
    const auto value = Numbers::parse(text);
    // Empty or non-numeric text is a Type mismatch, which every num() read can raise.
    if (!value) throw typeMismatch();
    return *value;
}

QString PlanText::doubleText(double value)
{
    if (!std::isfinite(value)) throw AppError(ErrNo::Overflow, QStringLiteral("Overflow"));
    // Up to 15 significant digits with trailing zeros dropped: 2 gives "2", 0.9 gives "0.9", and
    // 1e20 gives "1E+20" once the exponent letter is upper-cased.
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

namespace {
QString captionDateFormatImpl()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // A two-digit year is widened so that dates read back as written: "M/d/yy" becomes "M/d/yyyy".
    if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}
}  // namespace

QString PlanText::dateFormat() { return captionDateFormatImpl(); }

QString PlanText::dateText(const QDate& date)
{
    // A null or invalid date is refused rather than shown as empty text.
    if (!date.isValid()) throw AppError(ErrNo::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    return QLocale().toString(date, PlanText::dateFormat());
}

QDate PlanText::date(const QString& text)
{
    // Parsed with the same widened format, so only text in that form reads back as a date.
    const QDate date = QLocale().toDate(text.trimmed(), PlanText::dateFormat());
    if (!date.isValid()) throw typeMismatch();
    return date;
}

PlanRunState& planRun()
{
    // One instance for the process, created on first use; resetPlanRun assigns a
    // default-constructed state over it.
    static PlanRunState state;
    return state;
}

void resetPlanRun() { planRun() = PlanRunState(); }

// --- the plan ------------------------------------------------------------------------------------------

WeightPlan::WeightPlan(PlanSurface& surface) : m_s(surface) { resetMinWeight(); }

bool WeightPlan::metric() const { return G().gMeasurementSys == QLatin1String("M"); }

// ReSetWeightSlider can raise m_minWeight later; this puts it back to the unit's base.
void WeightPlan::resetMinWeight() { m_minWeight = metric() ? 30.0f : 66.0f; }

double WeightPlan::num(PlanField field) const { return PlanText::number(m_s.text(field)); }

float WeightPlan::placed(double twips)
{
    // Non-finite input goes to the left end.
    if (!std::isfinite(twips)) return 0;
    const double whole = Numbers::roundHalfEven(twips);
    // Half-even rounding, then clamping: 2970.5 rounds to 2970 and -3 clamps to 0.
    return float(std::clamp(whole, 0.0, double(kTravel)));
}

void WeightPlan::GetRate()
{
    trap("GetRate", [&](ErrorScope& scope) {
        scope.step(10);
        const double start = num(PlanField::StartWeight);
        const double goal = num(PlanField::GoalWeight);
        // Days are counted from the surface's start date; a goal on that same day counts as one
        // day, so the division below never divides by zero.
        qint64 days = m_s.startDate().daysTo(PlanText::date(m_s.text(PlanField::GoalDate)));
        if (days == 0) days = 1;
        scope.step(20);
        // Weight to lose per day, times 7: from 200 to 180 over 70 days gives 20 / 70 × 7 = 2.00.
        m_s.setText(PlanField::GoalRate, Numbers::format((start - goal) / double(days) * 7, kRateMask));
        scope.step(30);
        const double low = metric() ? 0.045 : 0.1;
        const double high = metric() ? 1.36 : 3;
        // The bounds compare the formatted text read back, not the raw quotient; a goal date
        // before the start gives a negative rate, which becomes the lower bound.
        if (num(PlanField::GoalRate) < low) m_s.setText(PlanField::GoalRate, Numbers::format(low, kRateMask));
        if (num(PlanField::GoalRate) > high) m_s.setText(PlanField::GoalRate, Numbers::format(high, kRateMask));
        scope.step(40);
        RateLossMessage();
    });
}

void WeightPlan::GetDate()
{
    trap("GetDate", [&](ErrorScope& scope) {
        scope.step(10);
        const double rate = num(PlanField::GoalRate);
        // A zero rate stops the computation before the date text is touched.
        if (rate == 0) throw AppError(ErrNo::DivisionByZero, QStringLiteral("Division by zero"));
        // Weeks needed to lose the difference, as days: 20 units at 2.00 per week give 70 days.
        const double days = (num(PlanField::StartWeight) - num(PlanField::GoalWeight)) * 7 / rate;
        scope.step(20);
        // Counted from the global starting date plus the offset, not from the surface's start date
        // that GetRate uses; 70 days land 85 days after it.
        const QDate goal = addDays(G().gStartingDate.addDays(kDateOffset), days);
        m_s.setText(PlanField::GoalDate, PlanText::dateText(goal));
    });
}

void WeightPlan::Getweight()
{
    trap("Getweight", [&](ErrorScope& scope) {
        scope.step(10);
        qint64 days = G().gStartingDate.daysTo(PlanText::date(m_s.text(PlanField::GoalDate)));
        if (days == 0) days = 1;
        // 200 less 2.00 per week over 70 days gives 180.
        const double goal = num(PlanField::StartWeight) - num(PlanField::GoalRate) * double(days) / 7;
        scope.step(20);
        m_s.setText(PlanField::GoalWeight, Numbers::format(goal, QStringLiteral("###0.00")));
        scope.step(30);
        // Cleared on each call, so the flag reports only this computation; SetSliders reads it
        // right after.
        planRun().minWeightReached = false;
        // The shown goal is compared as a float against the current minimum, and a lower goal is
        // replaced by the minimum itself.
        if (float(num(PlanField::GoalWeight)) < m_minWeight) {
            m_s.setText(PlanField::GoalWeight, Numbers::singleText(m_minWeight));
            planRun().minWeightReached = true;
        }
    });
}

void WeightPlan::SetSliders()
{
    trap("SetSliders", [&](ErrorScope& scope) {
        scope.step(10);
        // Each mode computes its own quantity from the other two texts and places that quantity's
        // slider; the other sliders keep their positions.
        switch (m_s.mode()) {
            case PlanMode::GoalWeight:
                Getweight();
                SetWeightSlider();
                // Reaching the minimum in goal-weight mode switches the plan to a 0.5 rate and a
                // new goal date.
                if (planRun().minWeightReached) ResetWeightMinimum();
                break;
            case PlanMode::GoalDate:
                GetDate();
                SetDateSlider();
                break;
            case PlanMode::RateLoss:
                GetRate();
                SetRateSlider();
                break;
        }
    });
}

void WeightPlan::SetResults(const QString& sliderTag)
{
    trap("SetResults", [&](ErrorScope& scope) {
        scope.step(10);
        // All texts are taken as shown, without parsing, and joined with their unit texts.
        const QString gw = m_s.text(PlanField::GoalWeight), wu = m_s.text(PlanField::WeightUnits),
                      gd = m_s.text(PlanField::GoalDate), r = m_s.text(PlanField::GoalRate),
                      ru = m_s.text(PlanField::RateUnits), kd = m_s.text(PlanField::CalDays),
                      kdu = m_s.text(PlanField::CalDaysUnits);
        const QString sp = QStringLiteral(" ");
        QString sentence;
        switch (m_s.mode()) {
            case PlanMode::RateLoss:
                if (sliderTag == QLatin1String("W"))
                    sentence = QStringLiteral("In order to reach your goal weight of ") + gw + sp + wu +
                               QStringLiteral(", by ") + gd + QStringLiteral(" you must lose ") + r + sp + ru +
                               QStringLiteral(" or cut out ") + kd + sp + kdu + QStringLiteral(" from your diet.");
                else if (sliderTag == QLatin1String("D"))
                    sentence = QStringLiteral("To end your diet by ") + gd + QStringLiteral(" at a weight of ") + gw +
                               sp + wu + QStringLiteral(" you must lose ") + r + sp + ru +
                               QStringLiteral(" or cut out ") + kd + sp + kdu + QStringLiteral(" from your diet.");
                break;
            case PlanMode::GoalDate:
                if (sliderTag == QLatin1String("W"))
                    sentence = QStringLiteral("You will reach your goal weight of ") + gw + sp + wu +
                               QStringLiteral(" at a rate of ") + r + sp + ru + QStringLiteral(" or cutting out ") +
                               kd + sp + kdu + QStringLiteral(" from your diet by ") + gd;
                else if (sliderTag == QLatin1String("R"))
                    sentence = QStringLiteral("You will need to loose ") + r + sp + ru +
                               QStringLiteral(" or cut out ") + kd + sp + kdu +
                               QStringLiteral(" from your diet to reach your goal weight of ") + gw + sp + wu +
                               QStringLiteral(" by ") + gd;
                break;
            case PlanMode::GoalWeight:
                if (sliderTag == QLatin1String("D"))
                    sentence = QStringLiteral("To end your diet by ") + gd + QStringLiteral(" loosing ") + r + sp + ru +
                               QStringLiteral(" or cutting out ") + kd +
                               QStringLiteral(" you will reach a weight of ") + gw + sp + wu;
                else if (sliderTag == QLatin1String("R"))
                    sentence = QStringLiteral("Maintaning a rate loss of ") + r + sp + ru +
                               QStringLiteral(" or cutting out ") + kd + QStringLiteral(" until ") + gd +
                               QStringLiteral(" ,you will reach a weight of ") + gw + sp + wu;
                break;
        }
        // The tag of the computed quantity itself leaves the previous sentence in place.
        if (!sentence.isEmpty()) m_s.setText(PlanField::Result, sentence);
    });
}

void WeightPlan::ResetWeightMinimum()
{
    trap("ResetWeightMinimum", [&](ErrorScope& scope) {
        scope.step(10);
        // The message is shown before any text changes; the trailing ",1" is part of the string
        // passed to ShowMessage.
        Messages::ShowMessage(QStringLiteral("The minimum weight of ") + Numbers::singleText(m_minWeight) +
                              QStringLiteral(" ") + m_s.text(PlanField::WeightUnits) +
                              QStringLiteral(" has been reached!,1"));
        scope.step(20);
        // The rate text must be set before GetDate reads it; the order rate slider, date, date
        // slider keeps each step on the new rate.
        m_s.setText(PlanField::GoalRate, Numbers::format(0.5, kRateMask));
        scope.step(30);
        SetRateSlider();
        GetDate();
        SetDateSlider();
    });
}

void WeightPlan::RateLossMessage()
{
    trap("RateLossMessage", [&](ErrorScope& scope) {
        scope.step(10);
        const double level = metric() ? 0.9 : 2;
        // Compared on the shown two-decimal rate: above 0.9 kg or 2 lb per week warns.
        if (num(PlanField::GoalRate) > level) {
            // Warns once per excursion. The flag stays set while the rate stays high and is
            // cleared only when it falls back to the level or below. Because it lives in planRun,
            // it outlasts closing the planner.
            if (!planRun().rateWarned) {
                scope.step(20);
                Messages::ShowMessage(QStringLiteral("It is not recommended to loose more than ") +
                                      PlanText::doubleText(level) + QStringLiteral(" ") +
                                      m_s.text(PlanField::RateUnits) + QStringLiteral(".,1"));
                planRun().rateWarned = true;
            }
        } else {
            planRun().rateWarned = false;
        }
    });
}

void WeightPlan::calorieRule()
{
    const double rate = num(PlanField::GoalRate);
    // 3500 calories per pound lost, with a metric rate turned into pounds first: 1.00 lb gives
    // 3500, while 0.50 kg gives 0.5 × 2.2046226 × 3500 = 3858.09, shown as 3858.
    const double perWeek = metric() ? rate * kLbPerKg * 3500 : rate * 3500;
    m_s.setText(PlanField::CalWeek, Numbers::format(perWeek, kCaloriesMask));
    // Daily calories come from the rounded weekly text: 3858 / 7 = 551.14, shown as 551.
    m_s.setText(PlanField::CalDays, Numbers::format(num(PlanField::CalWeek) / 7, kCaloriesMask));
}

void WeightPlan::SetLowerBoundsRate()
{
    trap("SetLowerBoundsRate", [&](ErrorScope& scope) {
        scope.step(10);
        // The lower end of GetRate's clamp; the calorie texts follow the new rate.
        m_s.setText(PlanField::GoalRate, Numbers::format(metric() ? 0.045 : 0.1, kRateMask));
        calorieRule();
    });
}

void WeightPlan::SetUpperboundsRate()
{
    trap("SetUpperboundsRate", [&](ErrorScope& scope) {
        scope.step(10);
        m_s.setText(PlanField::GoalRate, Numbers::format(metric() ? 1.36 : 3, kRateMask));
        calorieRule();
    });
}

void WeightPlan::SetLowerBoundsDate()
{
    trap("SetLowerBoundsDate", [&](ErrorScope& scope) {
        scope.step(10);
        // The earliest goal date the slider allows.
        m_s.setText(PlanField::GoalDate, PlanText::dateText(m_s.startDate().addDays(kDateOffset)));
    });
}

void WeightPlan::SetUpperBoundsDate()
{
    // Counted from the start date in use, as the reading does: a step past the right end must not
    // move the goal date back when today or another start date is in use.
    trap("SetUpperBoundsDate", [&](ErrorScope& scope) {
        scope.step(10);
        m_s.setText(PlanField::GoalDate, PlanText::dateText(m_s.startDate().addDays(kDateOffset + kTravel)));
    });
}

void WeightPlan::SetLowerBoundsWeight(float lowest)
{
    trap("SetLowerBoundsWeight", [&](ErrorScope& scope) {
        scope.step(10);
        // The caller's lowest, not m_minWeight, so that the text matches the reading scale.
        m_s.setText(PlanField::GoalWeight, Numbers::singleText(lowest));
    });
}

void WeightPlan::SetUpperBoundsWeight()
{
    trap("SetUpperBoundsWeight", [&](ErrorScope& scope) {
        scope.step(10);
        // The highest goal stays a quarter unit below the start weight: 200 gives 199.75.
        m_s.setText(PlanField::GoalWeight, PlanText::doubleText(num(PlanField::StartWeight) - 0.25));
    });
}

double WeightPlan::RoundToNearest(double dblNumber, double varRoundAmount)
{
    double result = dblNumber;
    trap("RoundToNearest", [&](ErrorScope& scope) {
        scope.step(10);
        if (varRoundAmount == 0) throw AppError(ErrNo::DivisionByZero, QStringLiteral("Division by zero"));
        // 180.37 / 0.05 = 3607.4, rounded to 3607, gives about 180.35; a quotient that is already
        // whole leaves result at the input it started as.
        const double q = dblNumber / varRoundAmount;
        const qint32 n = Numbers::toInt32(q);
        if (double(n) != q) result = double(n) * varRoundAmount;
    });
    return result;
}

// --- slider positions ---------------------------------------------------------------------------------

void WeightPlan::UpdateGoalWeightLbl()
{
    trap("UpdateGoalWeightLbl", [&](ErrorScope& scope) {
        scope.step(10);
        // The reading scale's fixed minimum, not m_minWeight, which ReSetWeightSlider may have
        // raised.
        const float lowest = readingMinimum();
        const float pos = m_s.position(PlanSlider::Weight);
        // Positions outside the rail show the scale's ends: the minimum on the left, the start
        // weight less 0.25 on the right.
        if (pos < 0) {
            SetLowerBoundsWeight(lowest);
            return;
        }
        if (pos > kTravel) {
            SetUpperBoundsWeight();
            return;
        }
        scope.step(20);
        const double start = num(PlanField::StartWeight);
        // Linear from the minimum to the start weight: with 66 and 200, position 1485 gives 66 +
        // 134 × 0.5 = 133.
        const double goal = lowest + (start - lowest) * double(pos) / kTravel;
        // Formatted to two decimals and read back before rounding to the nearest 0.05, so the
        // shown goal is a multiple of 0.05.
        const double shown = PlanText::number(Numbers::format(goal, QStringLiteral("#00.00")));
        scope.step(30);
        m_s.setText(PlanField::GoalWeight, PlanText::doubleText(RoundToNearest(shown, 0.05)));
    });
}

void WeightPlan::UpdateGoalDateLbl()
{
    trap("UpdateGoalDateLbl", [&](ErrorScope& scope) {
        scope.step(10);
        const float pos = m_s.position(PlanSlider::Date);
        if (pos < 0) {
            SetLowerBoundsDate();
            return;
        }
        if (pos > kTravel) {
            SetUpperBoundsDate();
            return;
        }
        scope.step(20);
        // The position is the number of days past the offset, rounded to a whole day: 100 gives
        // 115 days after the start date.
        m_s.setText(PlanField::GoalDate, PlanText::dateText(addDays(m_s.startDate().addDays(kDateOffset), pos)));
    });
}

void WeightPlan::UpdateGoalRateLbl()
{
    trap("UpdateGoalRateLbl", [&](ErrorScope& scope) {
        scope.step(10);
        const float pos = m_s.position(PlanSlider::Rate);
        if (pos < 0) {
            SetLowerBoundsRate();
            return;
        }
        if (pos > kTravel) {
            SetUpperboundsRate();
            return;
        }
        scope.step(20);
        // Imperial maps 0..2970 onto 0.1..3.0. Metric spreads the same 2.9 over kMetricRateRail,
        // so 2970 gives 2970 × 2.9 / 6547.73 + 0.045 ≈ 1.36 kg, the metric upper bound.
        const double rate = metric() ? double(pos) * 2.9 / kMetricRateRail + 0.045 : double(pos) * 2.9 / kTravel + 0.1;
        m_s.setText(PlanField::GoalRate, Numbers::format(rate, kRateMask));
        scope.step(30);
        // The calorie texts and the rate warning follow the new rate.
        calorieRule();
        scope.step(40);
        RateLossMessage();
    });
}

void WeightPlan::ReSetWeightSlider()
{
    trap("ReSetWeightSlider", [&](ErrorScope& scope) {
        scope.step(10);
        m_s.setText(PlanField::GoalWeight, Numbers::singleText(G().gGoalWeight));
        scope.step(20);
        const float start = float(num(PlanField::StartWeight));
        // A start weight equal to the minimum raises the minimum by 5%, from 66 to 69.3, and the
        // raise is kept for later calls.
        if (start == m_minWeight) m_minWeight = m_minWeight * 1.05f;
        scope.step(30);
        // A start weight at or below the minimum leaves no rail to spread the goal over.
        const double span = double(start) - double(m_minWeight);
        // Scaled against m_minWeight, unlike SetWeightSlider, which uses the fixed reading
        // minimum.
        const double pos = span > 0 ? (num(PlanField::GoalWeight) - double(m_minWeight)) * kTravel / span : 0;
        m_s.setPosition(PlanSlider::Weight, placed(pos));
    });
}

void WeightPlan::ReSetDateSlider()
{
    trap("ReSetDateSlider", [&](ErrorScope& scope) {
        scope.step(10);
        // The global goal date is shown, then the thumb is placed from that text.
        m_s.setText(PlanField::GoalDate, PlanText::dateText(G().gGoalDate));
        scope.step(20);
        SetDateSlider();
    });
}

void WeightPlan::SetWeightSlider()
{
    // Placed on the reading's own scale (its minimum to the start weight), so that the thumb reads
    // back the weight it was placed for.
    trap("SetWeightSlider", [&](ErrorScope& scope) {
        scope.step(10);
        const double lowest = readingMinimum();
        const double span = num(PlanField::StartWeight) - lowest;
        // The inverse of UpdateGoalWeightLbl: goal 133 with 66 and 200 gives 67 × 2970 / 134 =
        // 1485.
        const double pos = span > 0 ? (num(PlanField::GoalWeight) - lowest) * kTravel / span : 0;
        m_s.setPosition(PlanSlider::Weight, placed(pos));
    });
}

void WeightPlan::SetDateSlider()
{
    trap("SetDateSlider", [&](ErrorScope& scope) {
        scope.step(10);
        // Days from the start date plus the offset: a goal 115 days after the start places the
        // thumb at 100, while earlier dates clamp to 0 and later ones to 2970.
        const qint64 days = m_s.startDate().addDays(kDateOffset).daysTo(PlanText::date(m_s.text(PlanField::GoalDate)));
        m_s.setPosition(PlanSlider::Date, placed(double(days)));
    });
}

void WeightPlan::SetRateSlider()
{
    trap("SetRateSlider", [&](ErrorScope& scope) {
        scope.step(10);
        const double rate = num(PlanField::GoalRate);
        // The reading's own span (2.9), so that a placed rate reads back as itself.
        double pos = metric() ? (rate - 0.045) * kMetricRateRail / 2.9 : (rate - 0.1) * kTravel / 2.9;
        scope.step(20);
        // The calorie texts update even when the thumb is then left where it is.
        calorieRule();
        scope.step(30);
        // A rate below the scale's start puts the thumb at 1, not 0.
        if (pos < 0) pos = 1;
        // Past the rail, as with 3.01 lb giving 2980.24, the user is warned and the thumb is not
        // moved.
        if (Numbers::roundHalfEven(pos) > kTravel) {
            scope.step(40);
            Messages::ShowMessage(
                QStringLiteral("The goal you have set exceeds the maximum recommended weight loss rate!,1"));
            return;
        }
        m_s.setPosition(PlanSlider::Rate, placed(pos));
    });
}
