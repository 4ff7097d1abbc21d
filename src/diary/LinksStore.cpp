#include "diary/LinksStore.h"

#include "platform/AppError.h"
#include "platform/Database.h"

namespace Links {

namespace {
// A text as stored (Db::textToStore), to bind as `CAST(? AS TEXT)`: an address or comment read as its
// bytes goes back, and is looked for, byte for byte where nobody changed it. An empty box is stored as
// empty text, never as Null.
QVariant stored(const QString& value) { return Db::textToStore(value.isNull() ? QStringLiteral("") : value); }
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
    // The address and the comment are read as their bytes, so that a change or a delete finds the rows
    // by the bytes stored, and every byte nobody changes is stored again as it was.
    QSqlQuery query = Db::run(QStringLiteral("SELECT DietCode, ") + Db::lineAsBytes(QStringLiteral("URL")) +
                                  QStringLiteral(", CAST(Comments AS BLOB), rowid "
                                                 "FROM LINKS "
                                                 "WHERE DietCode = ? AND URL LIKE ? "
                                                 "ORDER BY substr(URL, 1, ?) COLLATE NOCASE, substr(URL, 1, ?), rowid"),
                              {diet, prefix + QLatin1Char('%'), kAddressRead, kAddressRead});
    QList<QVariantList> rows;
    while (Db::next(query))
        rows << QVariantList{query.value(0), Db::textFromBytes(query.value(1)), Db::textFromBytes(query.value(2)),
                             query.value(3)};
    return rows;
}

QString address(qint32 diet, qint64 linkRow)
{
    QSqlQuery query = Db::run(QStringLiteral("SELECT CAST(URL AS BLOB) FROM LINKS WHERE rowid = ? AND DietCode = ?"),
                              {linkRow, diet});
    if (!Db::next(query))
        throw AppError::forUser(ErrNo::Database, QStringLiteral("This link is no longer stored. Close Links and open "
                                                                "it again to see the links as they are now."));
    return Db::textFromBytes(query.value(0)).toString();
}

void addLink(qint32 diet, const QString& url, const QString& comments)
{
    Db::run(QStringLiteral("INSERT INTO LINKS (DietCode, URL, Comments) VALUES (?, CAST(? AS TEXT), CAST(? AS TEXT))"),
            {diet, stored(url), stored(comments)});
}

void updateLinks(qint32 diet, const QString& oldUrl, const QString& url, const QString& comments)
{
    Db::run(QStringLiteral("UPDATE LINKS SET URL = CAST(? AS TEXT), Comments = CAST(? AS TEXT) "
                           "WHERE DietCode = ? AND URL = CAST(? AS TEXT)"),
            {stored(url), stored(comments), diet, stored(oldUrl)});
}

void deleteLinks(qint32 diet, const QString& url)
{
    Db::run(QStringLiteral("DELETE FROM LINKS WHERE DietCode = ? AND URL = CAST(? AS TEXT)"), {diet, stored(url)});
}

}  // namespace Links
