/*
 * Holds the fixed list of nutrient column names and matches a code against it ignoring case. The
 * answer is the list's own spelling, so only listed names can reach SQL text.
 */
#include "app/NutrientColumns.h"

namespace NutrientColumns {

const QStringList& all()
{
    // Built once, on the first call, and shared after that. The header ties this order to slot
    // order, so inserting or moving a name shifts every later position.
    static const QStringList columns = {
        QStringLiteral("Alcohol"),       QStringLiteral("Alpha_Carot"),
        QStringLiteral("Beta_Carot"),    QStringLiteral("Caffeine"),
        QStringLiteral("Calcium"),       QStringLiteral("Carbohydrt"),
        QStringLiteral("Cholestrl"),     QStringLiteral("Copper"),
        QStringLiteral("Cryptoxanthin"), QStringLiteral("Energ_Kcal"),
        QStringLiteral("FA_Mono"),       QStringLiteral("FA_Poly"),
        QStringLiteral("FA_Sat"),        QStringLiteral("Fiber_TD"),
        QStringLiteral("Folate_DFE"),    QStringLiteral("Folate_Tot"),
        QStringLiteral("Folic_acid"),    QStringLiteral("Food_Folate"),
        QStringLiteral("Iron"),          QStringLiteral("LutZea"),
        QStringLiteral("Lycopene"),      QStringLiteral("Magnesium"),
        QStringLiteral("Niacin"),        QStringLiteral("Phosphorus"),
        QStringLiteral("Potassium"),     QStringLiteral("Protein"),
        QStringLiteral("Retinol"),       QStringLiteral("Riboflavin"),
        QStringLiteral("Selenium"),      QStringLiteral("Sodium"),
        QStringLiteral("Sugar_Tot"),     QStringLiteral("Theobromine"),
        QStringLiteral("Thiamin"),       QStringLiteral("Tocopherol_alpha"),
        QStringLiteral("Total_Fat"),     QStringLiteral("Vit_A_RAE"),
        QStringLiteral("Vit_B12"),       QStringLiteral("Vit_B6"),
        QStringLiteral("Vit_C"),         QStringLiteral("Vit_K"),
        QStringLiteral("Water"),         QStringLiteral("Zinc"),
    };
    return columns;
}

QString canonical(const QString& code)
{
    // A linear scan that stops at the first match. "carbohydrt" answers "Carbohydrt", while "Energ
    // Kcal" (with a space) finds nothing.
    for (const QString& column : all())
        if (column.compare(code, Qt::CaseInsensitive) == 0) return column;
    // No column matched. An empty code always ends here too, because no listed name is empty.
    return QString();
}

}  // namespace NutrientColumns
