#pragma once
// The rules of choosing a diet's tracked nutrients, without widgets. Boxes are indexed like the
// nutrients in code order; box 9 is energy, always ticked and never stored in a slot.

#include <QList>
#include <QString>
#include <QStringList>

namespace TrackedNutrients {

constexpr int kEnergyIndex = 9;
constexpr int kMaxTracked = 9;  // besides energy

// The box given up when a tenth is ticked: the lowest ticked one other than the new one and
// energy; -1 when there is none.
int boxToGiveUp(const QList<bool>& ticked, int newIndex);
// The unticked boxes, lowest first, that bring the ticked boxes (energy included) up to ten.
QList<int> topUp(const QList<bool>& ticked);
// The nine slot codes: the ticked nutrients in code order, energy left out.
QStringList slotsFrom(const QStringList& codes, const QList<bool>& ticked);
// Why these display names cannot be stored ("" when they can): each must be non-blank and no two
// may be equal (ignoring case), because the food filter finds a nutrient by its name.
QString nameProblem(const QStringList& names);

}  // namespace TrackedNutrients
