#pragma once
// The servings editor's rules without its widgets: box-to-column map, entry check, group totals and the
// bar figures. M_MPF has no box and is never changed here, so the meat figure stays as stored. Sums
// are formed from the boxes' texts in single precision, left to right.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

struct RecommendedServings;

namespace Servings {

enum class Group { None, Grains, Vegetables, Fruits, Dairy, Meats };

// One servings box bound to a column.
struct ServingsBox {
    QString box;     // objectName, e.g. "txtD_MILK"
    QString column;  // PYRAMID_DATA column, e.g. "D_Milk"
    QString label;   // its caption in the window
    QString frame;   // the frame it sits in
    Group group;     // the total it counts in (a total box: the total it shows)
    bool isTotal;    // read-only: the group's total
};

// The 29 bound servings boxes, in the table's column order (M_MPF has none).
const QVector<ServingsBox>& servingsBoxes();
const ServingsBox* findBox(const QString& box);
// The entry boxes of a group, in the order in which they are added.
QStringList groupEntries(Group group);
// The box that shows a group's total ("virTotalMeats" for meat and beans).
QString groupTotalBox(Group group);

// The entry check of a servings box and of the amount box: an empty text when the text is a number
// of zero or more, else the message for the message dialog ("Entry must be numeric.,1",
// "Entry must be positive.,1").
QString entryProblem(const QString& text);
// True when the text is a number that a servings column can keep (within single precision).
bool fitsServings(const QString& text);

// Adds the texts as single-precision numbers, left to right. Throws AppError: Type mismatch for a
// text that is not a number, Overflow for a value or sum beyond single precision.
float sumOfTexts(const QStringList& texts);

// The text a box shows for a stored servings value. A value that holds no number (Null, empty) is
// shown as 0, so that no box, and no read-only total above all, starts with a text its check refuses.
QString storedText(const QVariant& value);
// A stored value as a number for the graph; no number counts as 0.
double storedNumber(const QVariant& value);

// --- the servings bar graph ---

struct GraphGroup {
    QString caption;                // "Grains", "Vegs", ...
    QString column;                 // the row's column ("TotalMeats" for the meat bar)
    QString suffix;                 // of its labels: lblAct<suffix>, lblRec<suffix>, lblPct<suffix>
    int red, green, blue;           // the bar
    int pctRed, pctGreen, pctBlue;  // the percentage label
};
// The six bars, left to right.
const QVector<GraphGroup>& graphGroups();
// The group's daily amount among the recommended servings (the Fats bar takes the oils in grams).
float recommendedFor(int group, const RecommendedServings& servings);

// Servings of a group in `amount` grams of the food, from its value per 100 g. Throws AppError
// (Overflow) beyond single precision.
float actualServings(double valuePer100g, double amount);
// The texts of a bar's labels: servings "###.0"; the percentage of the recommendation "##0" with "%",
// not limited (a food over the recommendation shows its whole percentage).
QString servingsLabel(float servings);
QString percentLabel(float actual, float recommended);
// Twips of a bar's filling: the share actual / recommended, held to 0..1, of the bar's height
// (canvasHeight - 100), to the nearest whole number (halves to even).
qint32 fillHeight(float actual, float recommended, int canvasHeight);

}  // namespace Servings
