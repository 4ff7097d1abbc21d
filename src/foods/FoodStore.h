#pragma once
// The food tables as the food windows use them: the rules that protect the shipped rows, the food
// list of the dictionary, and every write of a food.
//
// Shipped rows: foods 1 to 7234 (the "original" foods) cannot be deleted and keep their calories
// and tracked nutrients in the dictionary; their group cannot be changed there for codes up to 7235;
// the first `Portions` portions of a food are its shipped ones; groups with a code of 100 or less
// are original. These tests live here so that every window applies the same ones.
//
// Writes: every write that takes more than one statement runs in one transaction and throws
// AppError on failure, leaving the tables as they were. The first write of a new food gives it
// zeros for the nutrients not entered and a servings row of zeros, in that same transaction, so no
// food is ever stored without its servings row. Column names placed into SQL text are checked
// against the 42 nutrient columns first; values are always bound.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class PortionBuffer;
class RecordCursor;

namespace FoodStore {

constexpr qint32 kLastShippedFood = 7234;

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
    QVariant picture;  // raw image-file bytes, or Null
};
// The food groups by description; only `group` when given.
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

// A value rounded as the two-decimal mask "#####0.00" shows it (halves away from zero).
double roundToCents(double value);

}  // namespace FoodStore
