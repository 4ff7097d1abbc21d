#include "foodsearch/FoodQuery.h"

#include <QSqlQuery>
#include <cmath>

#include "app/NutrientColumns.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/LongText.h"
#include "platform/Numbers.h"
#include "platform/Values.h"

namespace FoodQuery {

namespace {
bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}
}  // namespace

QString nutrientAlias(int k) { return QStringLiteral("N%1").arg(k); }

QString likePattern(const QString& typed)
{
    QString pattern = typed;
    pattern.replace(QLatin1Char('#'), QLatin1Char('_'));
    return pattern + QLatin1Char('%');
}

QString digitPattern(const QString& typed)
{
    if (!typed.contains(QLatin1Char('#'))) return QString();
    QString pattern;
    for (const QChar c : typed) {
        switch (c.unicode()) {
            case '%':
                pattern += QLatin1Char('*');
                break;
            case '_':
                pattern += QLatin1Char('?');
                break;
            case '#':
                pattern += QStringLiteral("[0-9]");
                break;
            // GLOB's own wildcards are ordinary characters in the typed text.
            case '*':
                pattern += QStringLiteral("[*]");
                break;
            case '?':
                pattern += QStringLiteral("[?]");
                break;
            case '[':
                pattern += QStringLiteral("[[]");
                break;
            default:
                // upper() in SQLite folds ASCII letters only; so must the pattern, to match as LIKE does.
                pattern += isAsciiLetter(c) ? c.toUpper() : c;
        }
    }
    return pattern + QLatin1Char('*');
}

bool isAllGroups(const QString& code)
{
    if (code.trimmed().isEmpty()) return true;
    const std::optional<double> value = Numbers::parse(code);
    return value && *value == 0;
}

QString headerText(const QString& userName)
{
    QString text = userName;
    text.replace(QLatin1Char(' '), QLatin1Char('_'));
    return text;
}

BoundQuery matchStatement(const Settings& settings)
{
    BoundQuery out;
    const QString pattern = likePattern(settings.namePattern);
    // A pattern of nothing but '%' keeps every named food; said so, the scan skips a LIKE per food.
    if (pattern.count(QLatin1Char('%')) == pattern.size()) {
        out.sql = QStringLiteral("SELECT NDB_No FROM ABBREV WHERE Shrt_Desc IS NOT NULL");
    } else {
        out.sql = QStringLiteral("SELECT NDB_No FROM ABBREV WHERE Shrt_Desc LIKE ?");
        out.values << pattern;
    }
    const QString digits = digitPattern(settings.namePattern);
    if (!digits.isEmpty()) {
        out.sql += QStringLiteral(" AND upper(Shrt_Desc) GLOB ?");
        out.values << digits;
    }
    if (!isAllGroups(settings.groupCode)) {
        out.sql += QStringLiteral(" AND ABBREV.FdGrp_Cd = ?");
        out.values << settings.groupCode;
    }
    if (settings.advanced) {
        const AdvancedFilter::Condition condition = AdvancedFilter::compile(settings.filters);
        out.sql += condition.sql;
        out.values += condition.values;
    }
    return out;
}

bool everyFoodGrouped()
{
    // Walks the distinct groups of ABBREV_Group_Name by seeking past each one, instead of reading
    // every food.
    return !Db::scalar(QStringLiteral("WITH RECURSIVE g(c) AS (SELECT MIN(FdGrp_Cd) FROM ABBREV"
                                      " UNION ALL SELECT (SELECT MIN(FdGrp_Cd) FROM ABBREV WHERE FdGrp_Cd > g.c)"
                                      " FROM g WHERE g.c IS NOT NULL)"
                                      " SELECT EXISTS(SELECT 1 FROM g WHERE c IS NOT NULL"
                                      " AND c NOT IN (SELECT FdGrp_Cd FROM FD_GROUP))"
                                      " OR EXISTS(SELECT 1 FROM ABBREV WHERE FdGrp_Cd IS NULL)"))
                .toBool();
}

BoundQuery orderedStatement(const Settings& settings, bool everyFoodGrouped)
{
    BoundQuery out = matchStatement(settings);
    // A food whose group is not in FD_GROUP is never listed. The name order is the index's
    // (ABBREV_Shrt_Desc, or ABBREV_Group_Name within a group), so listing needs no sort.
    if (!everyFoodGrouped) out.sql += QStringLiteral(" AND ABBREV.FdGrp_Cd IN (SELECT FdGrp_Cd FROM FD_GROUP)");
    out.sql += settings.byFrequency ? QStringLiteral(" ORDER BY ChooseNum IS NULL, ChooseNum DESC, Shrt_Desc, NDB_No")
                                    : QStringLiteral(" ORDER BY Shrt_Desc, NDB_No");
    return out;
}

void FoodCatalog::load(const std::array<QString, 10>& nutrients)
{
    // A file another tool damaged may lack the groups: its foods are listed all the same, with no
    // group's name (the chooser named the table as it read its group list).
    const bool grouped = Db::holdsTable(QStringLiteral("FD_GROUP"));
    // The names as their bytes, shown as their boxes show them; a group's name as far as a line shows
    // it (another tool may have written a long one).
    QString sql = QStringLiteral("SELECT ABBREV.NDB_No AS NDB_No, CAST(Shrt_Desc AS BLOB) AS Name, ") +
                  (grouped ? Db::lineAsBytes(QStringLiteral("FdGrp_Desc")) : QStringLiteral("CAST(NULL AS BLOB)")) +
                  QStringLiteral(" AS FoodGroup, Energ_Kcal AS Calories");
    for (int k = 1; k <= 9; ++k) {
        const QString column = NutrientColumns::canonical(nutrients[k]);
        if (column.isEmpty())
            throw AppError(ErrNo::TypeMismatch,
                           QStringLiteral("Tracked nutrient %1 (\"%2\") is not a nutrient of the food table")
                               .arg(k)
                               .arg(nutrients[k]));
        sql += QStringLiteral(", ABBREV.%1 AS %2").arg(column, nutrientAlias(k));
    }
    sql += QStringLiteral(", IFNULL(ABBREV.ChooseNum, 0) AS ChooseNum FROM ABBREV");
    if (grouped) sql += QStringLiteral(" JOIN FD_GROUP ON ABBREV.FdGrp_Cd = FD_GROUP.FdGrp_Cd");
    QStringList columns = {QStringLiteral("NDB_No"), QStringLiteral("Name"), QStringLiteral("FoodGroup"),
                           QStringLiteral("Calories")};
    for (int k = 1; k <= 9; ++k) columns << nutrientAlias(k);
    columns << QStringLiteral("ChooseNum");

    m_columns = columns;
    m_rowSql = sql;
    m_grouped = grouped;
    m_nutrients = nutrients;
    m_loaded = true;
}

bool FoodCatalog::isLoadedFor(const std::array<QString, 10>& nutrients) const
{
    return m_loaded && m_nutrients == nutrients;
}

RecordCursor::KeyedRows FoodCatalog::search(const Settings& settings) const
{
    if (!m_loaded) throw AppError(ErrNo::InvalidUseOfNull, QStringLiteral("The foods have not been read"));
    // The advanced filter is not part of the statement: the foods it lets through are read once and
    // kept, and the name search's numbers, in their order, are narrowed to them.
    const AdvancedFilter::Condition condition =
        settings.advanced ? AdvancedFilter::compile(settings.filters) : AdvancedFilter::Condition();
    Settings byName = settings;
    byName.advanced = false;
    const BoundQuery statement = orderedStatement(byName, !m_grouped || everyFoodGrouped());
    RecordCursor::KeyedRows out;
    out.columns = m_columns;
    out.keyColumn = ColNDB_No;
    if (condition.sql.isEmpty()) {
        out.keys = RecordCursor::integerKeys(statement.sql, statement.values);
    } else {
        const QSet<qlonglong>& passing = filterKeys(condition);
        out.keys = RecordCursor::integerKeys(statement.sql, statement.values,
                                             [&passing](qlonglong key) { return passing.contains(key); });
    }
    out.fetch = [sql = m_rowSql](const QVariantList& keys) {
        QStringList marks;
        for (qsizetype i = 0; i < keys.size(); ++i) marks << QStringLiteral("?");
        QSqlQuery rows = Db::run(
            sql + QStringLiteral(" WHERE ABBREV.NDB_No IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'), keys);
        QList<QVariantList> found = Db::rows(rows);
        Db::shownTexts(found, {ColName, ColFoodGroup});
        for (QVariantList& row : found) row[ColFoodGroup] = LongText::line(row.at(ColFoodGroup).toString());
        return found;
    };
    return out;
}

const QSet<qlonglong>& FoodCatalog::filterKeys(const AdvancedFilter::Condition& condition) const
{
    const Db::DataVersion version = Db::dataVersion();
    if (m_filterRead && m_filter.sql == condition.sql && m_filter.values == condition.values &&
        m_filterVersion == version)
        return m_filterKeys;
    m_filterRead = false;
    const QVariantList keys = RecordCursor::integerKeys(
        QStringLiteral("SELECT NDB_No FROM ABBREV WHERE 1") + condition.sql, condition.values);
    m_filterKeys.clear();
    m_filterKeys.reserve(keys.size());
    for (const QVariant& key : keys) m_filterKeys.insert(key.toLongLong());
    m_filter = condition;
    m_filterVersion = version;
    m_filterRead = true;
    return m_filterKeys;
}

QList<Group> groups(const QString& onlyCode)
{
    return FoodStore::foodGroups(onlyCode.isEmpty() ? QString() : onlyCode);
}

void storeChooseNum(qint32 foodCode, float count)
{
    if (!std::isfinite(count)) throw AppError(ErrNo::Overflow, QStringLiteral("Overflow"));
    Db::runUnasked(QStringLiteral("UPDATE ABBREV SET ChooseNum = ? WHERE NDB_No = ?"),
                   {qlonglong(std::llround(double(count))), foodCode});
}

}  // namespace FoodQuery
