#pragma once
// The exercise chooser's search over EX_DICTIONARY and EX_GROUP (every exercise, without a group's
// name, in a file that lacks EX_GROUP): a name pattern with the food chooser's wildcards ("%" any
// run, "_" one character, "#" one digit), a group or all groups, an order, and an optional condition
// on the MET value or on the calories 30 minutes burn at a weight.
//
// The pattern, the group, the weight and the number are bound; the operator comes from a fixed
// list. The Calories column is worked out here (halves to even), while the calorie condition
// compares the unrounded product, as the database computes it. Failures throw AppError.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "platform/Database.h"

namespace ExerciseQuery {

enum Column { ColCode = 0, ColName = 1, ColGroup = 2, ColMets = 3, ColCalories = 4, ColChooseNum = 5 };
// The result's column names, in the order above.
QStringList columns();

enum class FilterKind { None, Mets, Calories };
// The operator list, by position: "=", "<", "<=", ">", ">=", "N/A", "ALL".
QStringList operators();
constexpr int kNotAvailable = 5;
constexpr int kAll = 6;

struct Settings {
    QString namePattern;
    QVariant groupCode;  // empty or 0: all groups
    bool byFrequency = false;
    FilterKind kind = FilterKind::None;
    int op = kAll;        // position in operators(); -1 reads as "ALL"
    double number = 0;    // ignored under "N/A" and "ALL"
    double weightKg = 0;  // for the Calories column and condition
};

// The chosen exercises' list: what each row reads, the conditions with their values, and the order.
Db::SortedList statement(const Settings& settings);
// Runs the search: the rows with the columns above.
QList<QVariantList> search(const Settings& settings);

bool isAllGroups(const QVariant& code);

// Stores an exercise's new pick count; on a file that takes no write, nothing and no word.
void storeChooseNum(qint32 exerciseCode, qint32 count);

}  // namespace ExerciseQuery
