#include "diary/LinksStore.h"

#include "platform/Database.h"

namespace Links {

namespace {
// An empty box is stored as empty text, never as Null.
QString text(const QString& value) { return value.isNull() ? QStringLiteral("") : value; }
}  // namespace

const QStringList& columns()
{
    static const QStringList names = {QStringLiteral("DietCode"), QStringLiteral("URL"), QStringLiteral("Comments")};
    return names;
}

QList<QVariantList> links(qint32 diet, const QString& prefix)
{
    QSqlQuery query =
        Db::run(QStringLiteral("SELECT DietCode, URL, Comments FROM LINKS WHERE DietCode = ? AND URL LIKE ? "
                               "ORDER BY URL COLLATE NOCASE, URL"),
                {diet, prefix + QLatin1Char('%')});
    QList<QVariantList> rows;
    while (Db::next(query)) rows << QVariantList{query.value(0), query.value(1), query.value(2)};
    return rows;
}

void addLink(qint32 diet, const QString& url, const QString& comments)
{
    Db::run(QStringLiteral("INSERT INTO LINKS (DietCode, URL, Comments) VALUES (?, ?, ?)"),
            {diet, text(url), text(comments)});
}

void updateLinks(qint32 diet, const QString& oldUrl, const QString& url, const QString& comments)
{
    Db::run(QStringLiteral("UPDATE LINKS SET URL = ?, Comments = ? WHERE DietCode = ? AND URL = ?"),
            {text(url), text(comments), diet, text(oldUrl)});
}

void deleteLinks(qint32 diet, const QString& url)
{
    Db::run(QStringLiteral("DELETE FROM LINKS WHERE DietCode = ? AND URL = ?"), {diet, text(url)});
}

}  // namespace Links
