#pragma once
// What the recipe nutrients window shows of each of the 42 nutrients: the amount in the chosen
// grams of the recipe, and how it compares with the recommended daily amount for the diet's person
// (a dot, a bar of 1815 twips for the recommendation, capped at twice it, and a percentage).
//
// The ratio is taken from the amount as shown (two decimals). A recommendation of 0, below 0 or
// empty means none: the row is "not applicable". An amount that could not be read (shown empty) is
// compared with nothing: no dot, bar or percentage. Percentages are whole numbers, halves to the even
// neighbour, however large. Reads throw AppError.

#include <QList>
#include <QString>
#include <QVariant>

namespace RecipeNutrients {

struct NutrientRow {
    QString name;  // User_Name
    QString units;
    QVariant recommended;  // Null when there is none to compare with
};
// The NUTRIENTS rows by Nut_Name with the recommendation of the column ("RDAM1418" ... "RDAF71");
// an empty column (no sex known) gives no recommendation at all. Throws for any other column name.
QList<NutrientRow> nutrientRows(const QString& recommendedColumn);

// The amount in `grams` of a recipe holding `per100` a 100 g, in the mask "####.00".
QString amountText(double grams, float per100);

constexpr double kFullBar = 1815;  // twips: the recommended amount

// None: nothing drawn, the dot left unfilled.
enum class Picture { Under, Over, NotApplicable, None };
struct Bar {
    Picture picture = Picture::NotApplicable;
    int red = 255, green = 204, blue = 0;  // the dot's fill, unless the picture is None
    double widthTwips = kFullBar;
    QString percent = QStringLiteral("[N/A]");
};
Bar barFor(const QString& amountShown, const QVariant& recommended);

}  // namespace RecipeNutrients
