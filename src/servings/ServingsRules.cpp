/*
 * Holds the servings editor's fixed tables and the arithmetic behind them. servingsBoxes ties each
 * box name to its column, frame and group; findBox looks a box up by name, and groupEntries and
 * groupTotalBox say which boxes are added into which total box. Texts from the boxes are checked
 * by entryProblem and fitsServings and added by sumOfTexts, while storedText and storedNumber turn
 * stored column values back into box texts or graph numbers. The graph functions take a bar's
 * index in graphGroups, pick the matching recommendation, and turn actual and recommended servings
 * into label texts and a fill height.
 */
#include "servings/ServingsRules.h"

#include <QLocale>
#include <cmath>
#include <limits>

#include "app/PublicRoutines.h"
#include "platform/AppError.h"
#include "platform/Numbers.h"

namespace Servings {

using Numbers::toSingleChecked;

const QVector<ServingsBox>& servingsBoxes()
{
    using G = Group;
    // Frame names shared by the entries below.
    static const QString grains = QStringLiteral("Grains"), vegs = QStringLiteral("Vegetables"),
                         fruits = QStringLiteral("Fruits"), dairy = QStringLiteral("Dairy"),
                         meat = QStringLiteral("Meat and Bean"), fats = QStringLiteral("Fats");
    // Four entries are totals (G_Total, V_Tot, F_Total, D_Total). The meat group has no total
    // entry here; its total box is "virTotalMeats". The three entries of the Fats frame have
    // Group::None, so they are added into no total.
    static const QVector<ServingsBox> boxes = {
        {QStringLiteral("txtG_Total"), QStringLiteral("G_Total"), QStringLiteral("Total wheat"), grains, G::Grains,
         true},
        {QStringLiteral("txtG_Whl"), QStringLiteral("G_Whl"), QStringLiteral("Whole Wheat"), grains, G::Grains, false},
        {QStringLiteral("txtG_NWhl"), QStringLiteral("G_NWhl"), QStringLiteral("Non-whole wheat"), grains, G::Grains,
         false},
        {QStringLiteral("txtV_Tot"), QStringLiteral("V_Tot"), QStringLiteral("Total Vegs."), vegs, G::Vegetables, true},
        {QStringLiteral("txtV_DRKGR"), QStringLiteral("V_DRKGR"), QStringLiteral("Dark Green"), vegs, G::Vegetables,
         false},
        {QStringLiteral("txtV_DPYEL"), QStringLiteral("V_DPYEL"), QStringLiteral("Deep Yellow"), vegs, G::Vegetables,
         false},
        {QStringLiteral("txtV_POTATO"), QStringLiteral("V_POTATO"), QStringLiteral("White Potatoes"), vegs,
         G::Vegetables, false},
        {QStringLiteral("txtV_STARCY"), QStringLiteral("V_STARCY"), QStringLiteral("Other Starchy"), vegs,
         G::Vegetables, false},
        {QStringLiteral("txtV_TOMATO"), QStringLiteral("V_TOMATO"), QStringLiteral("Tomatoes"), vegs, G::Vegetables,
         false},
        {QStringLiteral("txtV_OTHER"), QStringLiteral("V_OTHER"), QStringLiteral("Other Vegs."), vegs, G::Vegetables,
         false},
        {QStringLiteral("txtF_TOTAL"), QStringLiteral("F_Total"), QStringLiteral("Total Fruit"), fruits, G::Fruits,
         true},
        {QStringLiteral("txtF_CITMLB"), QStringLiteral("F_CITMLB"), QStringLiteral("Citrus fruit, melons, and berries"),
         fruits, G::Fruits, false},
        {QStringLiteral("txtF_OTHER"), QStringLiteral("F_OTHER"), QStringLiteral("Other fruit"), fruits, G::Fruits,
         false},
        {QStringLiteral("txtD_TOTAL"), QStringLiteral("D_Total"), QStringLiteral("Total Dairy"), dairy, G::Dairy, true},
        {QStringLiteral("txtD_MILK"), QStringLiteral("D_Milk"), QStringLiteral("Milk"), dairy, G::Dairy, false},
        {QStringLiteral("txtD_YOGURT"), QStringLiteral("D_Yogurt"), QStringLiteral("Yogurt"), dairy, G::Dairy, false},
        {QStringLiteral("txtD_CHEESE"), QStringLiteral("D_CHEESE"), QStringLiteral("Cheese"), dairy, G::Dairy, false},
        {QStringLiteral("txtM_MEAT"), QStringLiteral("M_Meat"), QStringLiteral("Meat (beef, pork,...)"), meat, G::Meats,
         false},
        {QStringLiteral("txtM_ORGAN"), QStringLiteral("M_Organ"), QStringLiteral("Organ Meats"), meat, G::Meats, false},
        {QStringLiteral("txtM_FRANK"), QStringLiteral("M_Frank"), QStringLiteral("Franks, sausages, ..."), meat,
         G::Meats, false},
        {QStringLiteral("txtM_POULT"), QStringLiteral("M_POULT"), QStringLiteral("Poultry "), meat, G::Meats, false},
        {QStringLiteral("txtM_FISH"), QStringLiteral("M_Fish"), QStringLiteral("Fish"), meat, G::Meats, false},
        {QStringLiteral("txtM_EGG"), QStringLiteral("M_Egg"), QStringLiteral("Eggs"), meat, G::Meats, false},
        {QStringLiteral("txtM_SOY"), QStringLiteral("M_Soy"), QStringLiteral("Soybean products"), meat, G::Meats,
         false},
        {QStringLiteral("txtM_NUTSD"), QStringLiteral("M_NUTSD"), QStringLiteral("Nuts and seeds"), meat, G::Meats,
         false},
        {QStringLiteral("txtLEGUMES"), QStringLiteral("LEGUMES"), QStringLiteral("Cooked dry beans"), meat, G::Meats,
         false},
        {QStringLiteral("txtDISCFAT"), QStringLiteral("DISCFAT"), QStringLiteral("Discretionary fats"), fats, G::None,
         false},
        {QStringLiteral("txtADD_SUG"), QStringLiteral("ADD_SUG"), QStringLiteral("Added sugars"), fats, G::None, false},
        {QStringLiteral("txtA_BEV"), QStringLiteral("A_BEV"), QStringLiteral("Alcohol"), fats, G::None, false},
    };
    return boxes;
}

const ServingsBox* findBox(const QString& box)
{
    // A linear, case-sensitive match on the box name. The pointer points into the static table and
    // stays valid for the program's life; an unknown name, "virTotalMeats" among them, gives
    // nullptr.
    for (const ServingsBox& boxInfo : servingsBoxes())
        if (boxInfo.box == box) return &boxInfo;
    return nullptr;
}

QStringList groupEntries(Group group)
{
    switch (group) {
        case Group::Grains:
            return {QStringLiteral("txtG_Whl"), QStringLiteral("txtG_NWhl")};
        // Total boxes are never among the entries, so a total is not added into itself.
        case Group::Vegetables:
            // The tomatoes come last in the sum, after the other vegetables.
            return {QStringLiteral("txtV_DRKGR"),  QStringLiteral("txtV_DPYEL"), QStringLiteral("txtV_POTATO"),
                    QStringLiteral("txtV_STARCY"), QStringLiteral("txtV_OTHER"), QStringLiteral("txtV_TOMATO")};
        case Group::Fruits:
            return {QStringLiteral("txtF_CITMLB"), QStringLiteral("txtF_OTHER")};
        case Group::Dairy:
            return {QStringLiteral("txtD_MILK"), QStringLiteral("txtD_YOGURT"), QStringLiteral("txtD_CHEESE")};
        // M_MPF has no box, so the meat total made from these boxes leaves it out.
        case Group::Meats:
            return {QStringLiteral("txtM_MEAT"),  QStringLiteral("txtM_ORGAN"), QStringLiteral("txtM_FRANK"),
                    QStringLiteral("txtM_POULT"), QStringLiteral("txtM_FISH"),  QStringLiteral("txtM_EGG"),
                    QStringLiteral("txtM_SOY"),   QStringLiteral("txtM_NUTSD"), QStringLiteral("txtLEGUMES")};
        // Group::None (the Fats frame) has no entries and no total box.
        case Group::None:
            break;
    }
    return {};
}

QString groupTotalBox(Group group)
{
    switch (group) {
        case Group::Grains:
            return QStringLiteral("txtG_Total");
        case Group::Vegetables:
            return QStringLiteral("txtV_Tot");
        case Group::Fruits:
            return QStringLiteral("txtF_TOTAL");
        case Group::Dairy:
            return QStringLiteral("txtD_TOTAL");
        case Group::Meats:
            return QStringLiteral("virTotalMeats");
        case Group::None:
            break;
    }
    return QString();
}

QString entryProblem(const QString& text)
{
    const auto value = Numbers::parse(text);
    // The numeric check comes first. Example: "abc" gives the numeric message, "-2" the positive
    // one, and "0" passes with an empty text.
    if (!value) return QStringLiteral("Entry must be numeric.,1");
    if (*value < 0) return QStringLiteral("Entry must be positive.,1");
    return QString();
}

bool fitsServings(const QString& text)
{
    const auto value = Numbers::parse(text);
    // A text that does not parse answers false before the range check.
    return value && Numbers::fitsSingle(*value);
}

float sumOfTexts(const QStringList& texts)
{
    // An empty list sums to 0.
    float sum = 0;
    for (const QString& text : texts) {
        const auto value = Numbers::parse(text);
        if (!value) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
        // Each value is rounded to single precision and so is each partial sum, so rounding
        // happens at every step; that is why the order of groupEntries can change the last digits
        // of a total.
        sum = toSingleChecked(double(sum) + double(toSingleChecked(*value)));
    }
    return sum;
}

QString storedText(const QVariant& value)
{
    bool ok = false;
    // A Null value leaves ok false, so it falls to the same 0 text as a value that is not a number
    // or that is beyond single precision.
    const double number = value.isNull() ? 0.0 : value.toDouble(&ok);
    if (!ok || !Numbers::fitsSingle(number)) return Numbers::singleText(0);
    return Numbers::singleText(float(number));
}

double storedNumber(const QVariant& value)
{
    bool ok = false;
    // Unlike storedText, this keeps any finite double without checking the single-precision range;
    // NaN and infinities count as 0.
    const double number = value.isNull() ? 0.0 : value.toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0.0;
}

const QVector<GraphGroup>& graphGroups()
{
    // The bar's index here is the group number recommendedFor takes: 0 Grains, 1 Vegs, 2 Fruits, 3
    // Fats, 4 Dairy, 5 Meat. The meat bar reads TotalMeats, the sum readRow's query computes.
    static const QVector<GraphGroup> groups = {
        {QStringLiteral("Grains"), QStringLiteral("G_Total"), QStringLiteral("Gr"), 245, 138, 7, 234, 132, 6},
        {QStringLiteral("Vegs"), QStringLiteral("V_Tot"), QStringLiteral("Vg"), 43, 223, 116, 43, 223, 116},
        {QStringLiteral("Fruits"), QStringLiteral("F_Total"), QStringLiteral("Fru"), 248, 82, 58, 248, 82, 58},
        {QStringLiteral("Fats"), QStringLiteral("DISCFAT"), QStringLiteral("Fts"), 255, 204, 102, 255, 204, 102},
        {QStringLiteral("Dairy"), QStringLiteral("D_Total"), QStringLiteral("Dy"), 34, 167, 204, 34, 167, 255},
        {QStringLiteral("Meat"), QStringLiteral("TotalMeats"), QStringLiteral("Mts"), 204, 102, 204, 204, 102, 204},
    };
    return groups;
}

float recommendedFor(int group, const RecommendedServings& servings)
{
    // Any index other than 0 to 4, negatives included, gets the meat and beans figure.
    switch (group) {
        case 0:
            return servings.grains;
        case 1:
            return servings.vegetables;
        case 2:
            return servings.fruits;
        case 3:
            return servings.oils;
        case 4:
            return servings.milk;
        default:
            return servings.meatAndBeans;
    }
}

// Example: 2.5 servings per 100 g in a 40 g amount gives 2.5 × 40 / 100 = 1.0.
float actualServings(double valuePer100g, double amount) { return toSingleChecked(valuePer100g * amount / 100.0); }

QString servingsLabel(float servings) { return Numbers::format(servings, QStringLiteral("###.0")); }

QString percentLabel(float actual, float recommended)
{
    // Example: actual 3 against recommended 2 gives 150, shown as "150%".
    return Numbers::format(100.0 * double(actual) / double(recommended), QStringLiteral("##0")) + QStringLiteral("%");
}

qint32 fillHeight(float actual, float recommended, int canvasHeight)
{
    // The share is kept in single precision, as the bar's arithmetic always was.
    const double share = double(actual) / double(recommended);
    // A NaN share fails both comparisons and gives 0. Example: actual 1, recommended 4,
    // canvasHeight 1100 gives a share of 0.25 and a fill of (1100 - 100) × 0.25 = 250; actual 6
    // against 4 is held to 1, giving 1000.
    const float fill = share >= 1.0 ? 1.0f : share > 0.0 ? float(share) : 0.0f;
    return Numbers::toInt32(double(canvasHeight - 100) * double(fill));
}

}  // namespace Servings
