#pragma once
// The arithmetic of the diet analysis windows, apart from their controls: the recommended-amount
// column of a sex and age band, the six carbohydrate/fat/protein ratio methods, the pages of the
// recommended-amounts bar chart, and the geometry of the food-guide pyramid's bands.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

#include "app/RecommendationBand.h"

namespace Analysis {

// --- recommended amounts by sex and age band ---
// The band's column (ageInYears, recommendationColumn, recommendationColumns) lives with the shell.
using RecommendationBand::ageInYears;
using RecommendationBand::recommendationColumn;
using RecommendationBand::recommendationColumns;
// The 42 recommendations of the band in Nut_Name order, as stored (0 or below: none). Throws AppError.
QList<QVariant> GetActualRecRDA(const QString& gender, const QDate& birthdate, const QDateTime& now);

// --- ratio methods ---
struct RatioMethod {
    QString name;
    int carb;
    int fat;
    int protein;
};
const std::array<RatioMethod, 6>& ratioMethods();
bool isRatioMethod(int method);
// The method's name, or "" outside 0..5.
QString GetMethodName(int method);
// The recommended split of a day's total by the method; three zeros outside 0..5.
std::array<double, 3> recommendedSplit(int method, double total);

// --- the recommended-amounts bar chart: 21 nutrients a page ---
constexpr int kRdaPageSize = 21;
struct RdaCells {
    double recommendation = 0;  // as charted (divided by 10 beside an amount of 500 or more)
    double below500 = 0;        // the amount against the 0-500 scale
    double from500 = 0;         // the amount against the 0-5000 scale
};
struct RdaPage {
    std::array<RdaCells, kRdaPageSize> rows;
    QStringList labels;    // first 10 characters of each column name
    bool hasData = false;  // false on a day without entries: the page cannot be turned
};
// `row` holds the day (column 0) and the 42 amounts; `columns` their names; `recommendations` the
// 42 stored recommendations. A Null amount on a day with entries is drawn as 0.
RdaPage rdaPage(int page, const QVariantList& row, const QStringList& columns, const QList<QVariant>& recommendations);

// --- pyramid geometry, in pixels of the picture (origin top left, y downwards) ---
namespace PyramidGeometry {
constexpr int kApexX = 144;
constexpr int kApexY = 20;
constexpr int kBaseY = 200;
constexpr int kHeight = 180;
struct Band {
    float left;
    float right;
    float width;
};
// The six bands from left to right: grains, vegetables, fruits, fats, milk, meat.
const std::array<Band, 6>& bands();
struct Line {
    float a = 0;  // slope
    float b = 0;  // intercept: y = a x + b
};
// The edge through the apex and the base point (baseX, 200).
Line GetAB(int apexY, float height, float baseX, int apexX);
// The larger root of a y^2 + b y + c; a discriminant just below 0 (rounding at a full band) counts 0.
float SolveQuadratic(float a, float b, float c);
// The fill level of a band with the given edges: for a ratio up to 1 the y above which the share of
// the band's area below is the ratio; above 1 the y down to which the excess runs from y = 220.
float GetActualArea(const Line& left, const Line& right, float width, int height, float ratio);
}  // namespace PyramidGeometry

}  // namespace Analysis
