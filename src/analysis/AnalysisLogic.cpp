/*
 * Computes the numbers the analysis windows draw: a sex-and-age band's recommended amounts read
 * from NUTRIENTS, a day's total split by one of six fixed carbohydrate/fat/protein percentages,
 * one 21-nutrient page of the bar chart, and the pyramid's band layout and fill levels. Chart
 * pages index into a row whose column 0 is the day, followed by the 42 amounts. The pyramid
 * functions work as a chain: bands() gives each band's base span, GetAB turns a base point into an
 * edge line, and GetActualArea turns a ratio into a fill level through SolveQuadratic.
 */
#include "analysis/AnalysisLogic.h"

#include <cmath>

#include "app/NutrientColumns.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Values.h"

namespace Analysis {

QList<QVariant> GetActualRecRDA(const QString& gender, const QDate& birthdate, const QDateTime& now)
{
    const QString column = recommendationColumn(gender, ageInYears(birthdate, now));
    QSqlQuery q = Db::run(QStringLiteral("SELECT %1 FROM NUTRIENTS ORDER BY Nut_Name").arg(column));
    QList<QVariant> out;
    while (Db::next(q)) out << q.value(0);
    // The count must match the nutrient column list, so a short table fails here instead of
    // pairing values with the wrong nutrients.
    if (out.size() != NutrientColumns::all().size())
        throw AppError(ErrNo::Database, QStringLiteral("The table of nutrients does not hold the 42 nutrients"));
    return out;
}

const std::array<RatioMethod, 6>& ratioMethods()
{
    static const std::array<RatioMethod, 6> methods = {{{QStringLiteral("USDA"), 54, 28, 18},
                                                        {QStringLiteral("Zone diet"), 40, 30, 30},
                                                        {QStringLiteral("Sport nutritionists"), 65, 20, 15},
                                                        {QStringLiteral("Body builders"), 50, 15, 35},
                                                        {QStringLiteral("Traditional"), 60, 30, 10},
                                                        {QStringLiteral("Popular nutrition sites"), 57, 30, 13}}};
    return methods;
}

bool isRatioMethod(int method) { return method >= 0 && method < int(ratioMethods().size()); }

QString GetMethodName(int method) { return isRatioMethod(method) ? ratioMethods()[size_t(method)].name : QString(); }

std::array<double, 3> recommendedSplit(int method, double total)
{
    if (!isRatioMethod(method)) return {0, 0, 0};
    const RatioMethod& m = ratioMethods()[size_t(method)];
    // Percentages apply in carb, fat, protein order; for example, USDA (54/28/18) with a total of
    // 2000 gives 1080, 560, 360.
    return {total * m.carb / 100.0, total * m.fat / 100.0, total * m.protein / 100.0};
}

RdaPage rdaPage(int page, const QVariantList& row, const QStringList& columns, const QList<QVariant>& recommendations)
{
    RdaPage out;
    // Page 2 starts at the 22nd nutrient; the +1 below skips the day in column 0.
    const int offset = page == 2 ? kRdaPageSize : 0;
    out.hasData = row.size() > offset + 1 && !row.at(offset + 1).isNull();
    for (int i = 0; i < kRdaPageSize; ++i) {
        const int column = offset + i + 1;
        const double rec = Values::number(recommendations.value(offset + i, 0.0));
        RdaCells& cells = out.rows[size_t(i)];
        if (!out.hasData) {
            cells.recommendation = rec;
        } else {
            const QVariant amount = row.value(column);
            const double v = amount.isNull() ? 0.0 : Values::number(amount);
            // Amounts under 500 go on the 0-500 scale, larger ones on the 0-5000 scale with the
            // recommendation divided by 10 to match; for example, v = 800 and rec = 1000 give
            // {100, 0, 800}.
            if (v < 500) {
                cells = {rec, v, 0};
            } else {
                cells = {rec / 10.0, 0, v};
            }
        }
        out.labels << columns.value(column).left(10);
    }
    return out;
}

namespace PyramidGeometry {

const std::array<Band, 6>& bands()
{
    static const std::array<Band, 6> table = [] {
        std::array<Band, 6> out{};
        const float widths[6] = {79.8f, 30.6f, 21.9f, 5.0f, 34.0f, 63.0f};
        float left = 20.0f;
        for (size_t i = 0; i < out.size(); ++i) {
            // Bands follow each other 5 px apart from x = 20; for example, the second band spans
            // 104.8 to 135.4.
            if (i > 0) left = out[i - 1].right + 5.0f;
            out[i] = {left, left + widths[i], widths[i]};
        }
        return out;
    }();
    return table;
}

Line GetAB(int apexY, float height, float baseX, int apexX)
{
    Line line;
    // The slope comes from the rise of height over the run from apex to base; b then puts the apex
    // on the line.
    line.a = height / (baseX - float(apexX));
    line.b = float(apexY) - float(apexX) * line.a;
    return line;
}

float SolveQuadratic(float a, float b, float c)
{
    float d = b * b - 4.0f * a * c;
    // At a full band the discriminant is 0 in exact arithmetic; rounding may push it just below.
    if (d < 0) d = 0;
    const float root1 = (-b + std::sqrt(d)) / (2.0f * a);
    const float root2 = (-b - std::sqrt(d)) / (2.0f * a);
    return root1 > root2 ? root1 : root2;
}

float GetActualArea(const Line& left, const Line& right, float width, int height, float ratio)
{
    // k y + m is the band's width at height y (0 at the apex, the full width at the base).
    const float k = (left.a - right.a) / (right.a * left.a);
    const float m = (left.b * right.a - right.b * left.a) / (right.a * left.a);
    const float k2 = k / 2.0f;
    const float m2 = (m + width) / 2.0f;
    // The band's area is taken as a triangle with the given height and base width.
    const float area = float(height) * width / 2.0f;
    if (ratio <= 1.0f) {
        // (200 - y)(k' y + m') = area x ratio: the trapezoid from y down to the base.
        const float target = area * ratio;
        return SolveQuadratic(-k2, 200.0f * k2 - m2, 200.0f * m2 - target);
    }
    // (y - 220)(k' y + m') = excess: the extension below the base, from y = 220 down to y.
    const float excess = (ratio - 1.0f) * area;
    return SolveQuadratic(k2, m2 - 220.0f * k2, -220.0f * m2 - excess);
}

}  // namespace PyramidGeometry

}  // namespace Analysis
