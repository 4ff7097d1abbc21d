#include "exercises/ExerciseQuery.h"

#include <QSqlQuery>

#include "exercises/ExerciseCalc.h"
#include "foodsearch/FoodQuery.h"
#include "platform/BoundQuery.h"
#include "platform/Database.h"
#include "platform/LongText.h"
#include "platform/Numbers.h"

namespace ExerciseQuery {

QStringList columns()
{
    return {QStringLiteral("Exercise_Cd"), QStringLiteral("Name"),     QStringLiteral("ExGroup"),
            QStringLiteral("METS"),        QStringLiteral("Calories"), QStringLiteral("ChooseNum")};
}

QStringList operators()
{
    return {QStringLiteral("="),  QStringLiteral("<"),   QStringLiteral("<="), QStringLiteral(">"),
            QStringLiteral(">="), QStringLiteral("N/A"), QStringLiteral("ALL")};
}

bool isAllGroups(const QVariant& code)
{
    if (!code.isValid() || code.isNull()) return true;
    return FoodQuery::isAllGroups(code.toString());
}

namespace {
// The rows the settings let through: FROM and WHERE, with their values. In a file that holds EX_GROUP,
// the exercises of its groups; in one that lacks it (another tool damaged it), every exercise, as the
// food chooser lists every food without its groups' table.
BoundQuery conditions(const Settings& settings, bool grouped)
{
    BoundQuery out;
    out.sql = grouped ? QStringLiteral(
                            " FROM EX_DICTIONARY JOIN EX_GROUP ON EX_DICTIONARY.Ex_GrpCd = EX_GROUP.Exercise_GrpCd"
                            " WHERE Ex_Desc LIKE ?")
                      : QStringLiteral(" FROM EX_DICTIONARY WHERE Ex_Desc LIKE ?");
    // The food chooser's reading of the typed name: a prefix, "#" narrowed to a digit.
    out.values << FoodQuery::likePattern(settings.namePattern);
    const QString digits = FoodQuery::digitPattern(settings.namePattern);
    if (!digits.isEmpty()) {
        out.sql += QStringLiteral(" AND upper(Ex_Desc) GLOB ?");
        out.values << digits;
    }
    if (!isAllGroups(settings.groupCode)) {
        out.sql += QStringLiteral(" AND EX_DICTIONARY.Ex_GrpCd = ?");
        out.values << settings.groupCode;
    }
    if (settings.kind != FilterKind::None) {
        const int op = settings.op < 0 ? kAll : settings.op;
        if (op == kNotAvailable) {
            out.sql += QStringLiteral(" AND (METS IS NULL)");
        } else if (op >= 0 && op < kNotAvailable) {
            const QString sign = operators().at(op);
            if (settings.kind == FilterKind::Mets) {
                out.sql += QStringLiteral(" AND (METS %1 ?)").arg(sign);
                out.values << settings.number;
            } else {
                out.sql += QStringLiteral(" AND (METS * ? * 0.5 %1 ?)").arg(sign);
                out.values << settings.weightKg << settings.number;
            }
        } else {
            out.sql += QStringLiteral(" AND (METS >= 0 OR METS IS NULL)");
        }
    }
    return out;
}

bool grouped() { return Db::holdsTable(QStringLiteral("EX_GROUP")); }
}  // namespace

Db::SortedList statement(const Settings& settings)
{
    // The names as their bytes, shown as their boxes show them; a group's name as far as a line shows
    // it (another tool may have written a long one), none without the groups' table (the chooser named
    // the table as it read its group list).
    const bool withGroups = grouped();
    const BoundQuery read = conditions(settings, withGroups);
    const QString group = withGroups ? Db::lineAsBytes(QStringLiteral("Exercise_GroupDesc")) : QStringLiteral("NULL");
    return {
        QStringLiteral("EX_DICTIONARY"),
        QStringLiteral("Exercise_Cd, CAST(Ex_Desc AS BLOB), ") + group + QStringLiteral(", METS, IFNULL(ChooseNum, 0)"),
        read.sql.trimmed(),
        settings.byFrequency ? QStringLiteral("IFNULL(ChooseNum, 0) DESC, Ex_Desc, Exercise_Cd")
                             : QStringLiteral("Ex_Desc, Exercise_Cd"),
        read.values};
}

QList<QVariantList> search(const Settings& settings)
{
    QList<QVariantList> rows;
    for (const QVariantList& row : Db::rowsInKeyOrder(statement(settings))) {
        const QVariant mets = row.value(3);
        QVariant calories;
        if (!mets.isNull()) calories = ExerciseCalc::caloriesPerHalfHour(mets.toDouble(), settings.weightKg);
        rows << QVariantList{
            row.value(0), Db::shownText(row.value(1)), LongText::line(Db::shownText(row.value(2))), mets, calories,
            row.value(4)};
    }
    return rows;
}

void storeChooseNum(qint32 exerciseCode, qint32 count)
{
    Db::runUnasked(QStringLiteral("UPDATE EX_DICTIONARY SET ChooseNum = ? WHERE Exercise_Cd = ?"),
                   {count, exerciseCode});
}

}  // namespace ExerciseQuery
