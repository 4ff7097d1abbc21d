#include "diary/LinksStore.h"

#include "platform/AppError.h"
#include "platform/Database.h"

namespace Links {

namespace {
// An empty box is stored as empty text, never as Null.
QString text(const QString& value) { return value.isNull() ? QStringLiteral("") : value; }
}  // namespace

const QStringList& columns()
{
    static const QStringList names = {QStringLiteral("DietCode"), QStringLiteral("URL"), QStringLiteral("Comments"),
                                      QStringLiteral("LinkRow")};
    return names;
}

QList<QVariantList> links(qint32 diet, const QString& prefix)
{
    // Sorted by the beginnings read: sorting whole addresses of a million characters alike in their
    // first ones takes seconds.
    // A comment is read as its bytes, so that every byte nobody changes is stored again as it was.
    QSqlQuery query = Db::run(QStringLiteral("SELECT DietCode, substr(URL, 1, ?), CAST(Comments AS BLOB), rowid "
                                             "FROM LINKS "
                                             "WHERE DietCode = ? AND URL LIKE ? "
                                             "ORDER BY substr(URL, 1, ?) COLLATE NOCASE, substr(URL, 1, ?), rowid"),
                              {kAddressRead, diet, prefix + QLatin1Char('%'), kAddressRead, kAddressRead});
    QList<QVariantList> rows;
    while (Db::next(query))
        rows << QVariantList{query.value(0), query.value(1), Db::textFromBytes(query.value(2)), query.value(3)};
    return rows;
}

QString address(qint32 diet, qint64 linkRow)
{
    QSqlQuery query =
        Db::run(QStringLiteral("SELECT URL FROM LINKS WHERE rowid = ? AND DietCode = ?"), {linkRow, diet});
    if (!Db::next(query))
        throw AppError::forUser(ErrNo::Database, QStringLiteral("This link is no longer stored. Close Links and open "
                                                                "it again to see the links as they are now."));
    return query.value(0).toString();
}

void addLink(qint32 diet, const QString& url, const QString& comments)
{
    Db::run(QStringLiteral("INSERT INTO LINKS (DietCode, URL, Comments) VALUES (?, ?, CAST(? AS TEXT))"),
            {diet, text(url), Db::textToStore(text(comments))});
}

void updateLinks(qint32 diet, const QString& oldUrl, const QString& url, const QString& comments)
{
    Db::run(QStringLiteral("UPDATE LINKS SET URL = ?, Comments = CAST(? AS TEXT) WHERE DietCode = ? AND URL = ?"),
            {text(url), Db::textToStore(text(comments)), diet, text(oldUrl)});
}

void deleteLinks(qint32 diet, const QString& url)
{
    Db::run(QStringLiteral("DELETE FROM LINKS WHERE DietCode = ? AND URL = ?"), {diet, text(url)});
}

}  // namespace Links
