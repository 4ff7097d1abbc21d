#pragma once
// The user's web links per diet (LINKS: DietCode, URL, Comments). A link has no key of its own: it
// is addressed by its diet and address, so a change or a delete acts on every row of the diet with
// that address. Duplicate and empty addresses are stored as typed. Every value is bound; a failure
// throws AppError.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Links {

// The columns of links(), in this order: DietCode, URL, Comments.
const QStringList& columns();
// The diet's links whose address begins with `prefix` ("%" and "_" in it keep their pattern
// meaning, letters match without regard to case), ordered by address.
QList<QVariantList> links(qint32 diet, const QString& prefix);

void addLink(qint32 diet, const QString& url, const QString& comments);
// Rewrites every link of the diet whose address is `oldUrl`.
void updateLinks(qint32 diet, const QString& oldUrl, const QString& url, const QString& comments);
// Deletes every link of the diet whose address is `url`.
void deleteLinks(qint32 diet, const QString& url);

}  // namespace Links
