#pragma once
// The user's web links per diet (LINKS: DietCode, URL, Comments). A link has no key of its own: it
// is addressed by its diet and address, so a change or a delete acts on every row of the diet with
// that address. Duplicate and empty addresses are stored as typed. Every value is bound; a failure
// throws AppError.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/LongText.h"

namespace Links {

// The most of an address links() reads (Db::lineAsBytes): more than a row of the list shows. An address
// of any length (another tool may store a million characters) is read whole only when it is used.
inline constexpr int kAddressRead = LongText::kLine + 1;

// The columns of links(), in this order: DietCode, URL (the address's beginning, at most kAddressRead
// characters, so whole when it is shorter), Comments, LinkRow (the row's own number, for address()).
// The address and the comment are read as their bytes (Db::textFromBytes): a byte that is no character
// is held as a lone surrogate, which the functions below store and look for as that byte.
const QStringList& columns();
// The diet's links whose address begins with `prefix` ("%" and "_" in it keep their pattern
// meaning, letters match without regard to case), ordered by address; addresses alike in all the
// characters read are in the order they were stored.
QList<QVariantList> links(qint32 diet, const QString& prefix);
// The whole address of a link links() gave; AppError when it is no longer stored.
QString address(qint32 diet, qint64 linkRow);

void addLink(qint32 diet, const QString& url, const QString& comments);
// Rewrites every link of the diet whose address is stored as `oldUrl`.
void updateLinks(qint32 diet, const QString& oldUrl, const QString& url, const QString& comments);
// Deletes every link of the diet whose address is stored as `url`.
void deleteLinks(qint32 diet, const QString& url);

}  // namespace Links
