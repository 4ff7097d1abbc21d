/*
 * Pure helpers over the tick state of the nutrient boxes: which ticked box yields to a newly
 * ticked one, which unticked boxes fill the choice up to ten, which codes go into the nine slots,
 * and whether the display names may be stored.
 */
#include "diets/TrackedNutrients.h"

namespace TrackedNutrients {

int boxToGiveUp(const QList<bool>& ticked, int newIndex)
{
    for (int i = 0; i < ticked.size(); ++i)
        if (ticked[i] && i != newIndex && i != kEnergyIndex) return i;
    return -1;
}

QList<int> topUp(const QList<bool>& ticked)
{
    // The count includes energy when its box is ticked; with seven boxes ticked, the three lowest
    // unticked boxes are added.
    int count = int(ticked.count(true));
    QList<int> added;
    for (int i = 0; i < ticked.size() && count < kMaxTracked + 1; ++i) {
        if (!ticked[i]) {
            added << i;
            ++count;
        }
    }
    return added;
}

QStringList slotsFrom(const QStringList& codes, const QList<bool>& ticked)
{
    QStringList slotCodes;
    for (int i = 0; i < codes.size() && i < ticked.size(); ++i)
        if (ticked[i] && codes[i] != QLatin1String("Energ_Kcal")) slotCodes << codes[i];
    return slotCodes;
}

QString nameProblem(const QStringList& names)
{
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].trimmed().isEmpty()) return QStringLiteral("Nutrient name cannot be left blank.,1");
        for (int j = 0; j < i; ++j)
            if (QString::compare(names[i], names[j], Qt::CaseInsensitive) == 0)
                return QStringLiteral("The name %1 is given to two nutrients. Please rename one of them.,1")
                    .arg(names[i]);
    }
    return QString();
}

}  // namespace TrackedNutrients
