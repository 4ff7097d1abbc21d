#pragma once
// The food tables as the food windows use them: the rules that protect the shipped rows (kept here so
// every window applies the same ones), the dictionary's food list, and every write of a food. A new
// food's first write gives it a servings row of zeros in the same transaction, so no food is ever
// stored without one.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include "app/ShippedRows.h"

class PortionBuffer;
class RecordCursor;

namespace FoodStore {

constexpr qint32 kLastShippedFood = ShippedRows::kLastFood;

// Codes 1 to 7234; a Null (unsaved) food is not original.
bool isOriginalFood(const QVariant& ndbNo);
// The group guard reaches one code further: 1 to 7235.
bool isGroupLocked(const QVariant& ndbNo);
// The portion at `position` (counted from 1 in Seq order) of a food with `portions` shipped
// portions is a shipped one; a Null or 0 count protects none.
bool isShippedPortion(int position, const QVariant& portions);

// The dictionary's food list: NDB_No, Shrt_Desc, FdGrp_Cd, Energ_Kcal, the nine tracked columns (in
// the diet's order) and Portions, ordered by description; only the foods of `group` when given.
// Throws AppError when a tracked code names no nutrient column.
void loadFoods(RecordCursor& cursor, const QStringList& tracked, const QString& group = QString());

struct FoodGroup {
    QString code;
    QString description;
};
// The food groups by description, each as far as a line shows it (LongText::line) and as its box
// shows it; only `group` when given. No picture is read.
QList<FoodGroup> foodGroups(const QString& group = QString());

// The first write of a new food: Shrt_Desc, FdGrp_Cd and the nutrient columns given in `values`,
// 0 for every other nutrient column, and a servings row of zeros. Answers the food's NDB_No.
qint32 insertFood(const QVariantMap& values);
// Writes the given columns (Shrt_Desc, FdGrp_Cd, nutrient columns) of a stored food and, when
// `portions` holds the food's rows, replaces its stored portions by them; one transaction.
void updateFood(qint32 ndbNo, const QVariantMap& values, const PortionBuffer* portions);
// Removes a food with its portions and its servings row.
void deleteFood(qint32 ndbNo);

// The food's 42 nutrient values in slot order (Null where none is recorded). Throws when the food
// does not exist.
QVariantList nutrientValues(qint32 ndbNo);
// Writes the given nutrient columns of a food in one statement.
void writeNutrients(qint32 ndbNo, const QVariantMap& values);

// A value rounded as a display mask such as "#####0.0000" shows it (halves away from zero).
double roundAsShown(double value, const QString& mask);
// The same with the two-decimal mask "#####0.00".
double roundToCents(double value);

}  // namespace FoodStore
