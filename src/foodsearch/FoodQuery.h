#pragma once
// The food chooser's search: the statement over ABBREV and FD_GROUP for a name pattern, a group,
// an order and the advanced filter, and the chooser's other reads and writes.
//
// Nothing the user typed and nothing a diet row holds is pasted into SQL: the pattern and the
// group are bound, the advanced filter is compiled with its values bound (AdvancedFilter), and the
// tracked-nutrient codes become columns only after they were found among the 42 nutrient columns.
// The result's column names are fixed (N1..N9 for the tracked nutrients); the display names the
// user gave the nutrients are only header texts of the grid. Failures throw AppError.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <array>
#include <vector>

#include "foods/FoodStore.h"
#include "foodsearch/AdvancedFilter.h"
#include "platform/BoundQuery.h"
#include "platform/Database.h"
#include "platform/RecordCursor.h"

namespace FoodQuery {

// Result columns, in this order.
enum Column {
    ColNDB_No = 0,
    ColName = 1,
    ColFoodGroup = 2,
    ColCalories = 3,
    ColNutrient1 = 4,  // .. ColNutrient1 + 8 for the ninth tracked nutrient
    ColChooseNum = 13,
    ColumnCount = 14
};
// The result column of tracked nutrient k (1..9).
inline int nutrientColumn(int k) { return ColNutrient1 + k - 1; }
// Column name of tracked nutrient k in the result ("N1".."N9").
QString nutrientAlias(int k);

struct Settings {
    QString namePattern;       // as typed: "%" any run, "_" one character, "#" one digit
    QString groupCode;         // "" or "0": all groups
    bool byFrequency = false;  // else by name
    bool advanced = false;     // apply the ten filter strings
    AdvancedFilter::FilterStrings filters;
    std::array<QString, 10> nutrients;  // tracked-nutrient codes, slots 1..9
};

// The statement that selects the NDB_No of every food the settings let through (in no order).
BoundQuery matchStatement(const Settings& settings);

// The foods as the chooser lists them: one row per food whose group is in FD_GROUP (in a file that
// lacks FD_GROUP, every food, without a group's name), with the result columns above. A search asks
// the database for the matching foods' numbers in the order asked for; the grid's cursor then reads
// the rows it shows by those numbers (RecordCursor's keyed rows), so no search copies the food table.
class FoodCatalog {
public:
    // Prepares the rows with the given tracked nutrients (slots 1..9); throws AppError for a code
    // that is not a nutrient column, and then holds what it held before.
    void load(const std::array<QString, 10>& nutrients);
    bool isLoadedFor(const std::array<QString, 10>& nutrients) const;
    const QStringList& columns() const { return m_columns; }
    // The matching foods, by name or by frequency (the stored counter, highest first, a
    // never-counted food last; equal counts by name). Throws AppError when the search fails.
    RecordCursor::KeyedRows search(const Settings& settings) const;

private:
    // The numbers of the foods the advanced filter lets through, read once per change of the filter
    // (or of the data) and kept: a keystroke then filters the name search's numbers by them instead
    // of running the filter over every food again.
    const QSet<qlonglong>& filterKeys(const AdvancedFilter::Condition& condition) const;

    bool m_loaded = false;
    bool m_grouped = true;  // the file holds FD_GROUP
    mutable bool m_filterRead = false;
    mutable AdvancedFilter::Condition m_filter;
    mutable Db::DataVersion m_filterVersion;
    mutable QSet<qlonglong> m_filterKeys;
    std::array<QString, 10> m_nutrients;
    QStringList m_columns;
    QString m_rowSql;  // the result columns of ABBREV joined to FD_GROUP, before the WHERE
};

// The typed text as a prefix pattern of LIKE (which ignores ASCII case): "#" stands for any one
// character there and is narrowed to a digit by digitPattern.
QString likePattern(const QString& typed);
// When the text holds "#": the same prefix pattern for GLOB over the upper-cased name, with "#" as
// one digit and every other character literal; "" when there is no "#".
QString digitPattern(const QString& typed);
bool isAllGroups(const QString& code);
// A nutrient's display name as the grid's header shows it: blanks become "_".
QString headerText(const QString& userName);

using Group = FoodStore::FoodGroup;
// FD_GROUP rows ordered by description; only the given one when onlyCode is not empty.
QList<Group> groups(const QString& onlyCode);

// The statement of `search`: the numbers of the matching foods of FD_GROUP's groups, in order.
// When no food lies outside FD_GROUP's groups (everyFoodGrouped), or the file lacks FD_GROUP and
// every food is listed, the statement does not look each food's group up.
BoundQuery orderedStatement(const Settings& settings, bool everyFoodGrouped = false);
// Whether every food's group is one of FD_GROUP's: a few index seeks, one per distinct group.
bool everyFoodGrouped();

// Stores a food's new pick count; on a file that takes no write, nothing and no word.
void storeChooseNum(qint32 foodCode, float count);

}  // namespace FoodQuery
