/*
 * Reads and writes FD_GROUP rows for the food groups window. Codes are text but are compared as
 * numbers: the original-group test and highestCode both work on the numeric value. loadGroups
 * reads only a picture's length, and pictureQuery hands back the statement that reads its bytes.
 * saveGroup picks one of three statements, depending on whether the row is new and whether a
 * picture was given.
 */
#include "foods/FoodGroupStore.h"

#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/Numbers.h"
#include "platform/RecordCursor.h"

namespace FoodGroupStore {

// Codes up to and including 100 count as original, so "0100" is original and "0101" is not; a code
// that is not a whole number throws from codeNumber.
bool isOriginalGroup(const QVariant& code) { return codeNumber(code) <= kLastOriginalGroup; }

qint32 highestCode()
{
    // The cast makes MAX compare numbers rather than text; over an empty table MAX gives NULL,
    // which is the case that throws.
    const QVariant highest = Db::scalar(QStringLiteral("SELECT MAX(CAST(FdGrp_Cd AS INTEGER)) FROM FD_GROUP"));
    if (!highest.isValid() || highest.isNull())
        throw AppError(ErrNo::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    return Numbers::toInt32(highest.toDouble());
}

void loadGroups(RecordCursor& cursor)
{
    // Fd_Picture is read only as its length, so no image bytes are loaded and a row without a
    // picture shows Null.
    cursor.loadInKeyOrder({QStringLiteral("FD_GROUP"),
                           QStringLiteral("FdGrp_Cd, CAST(FdGrp_Desc AS BLOB) AS Description, "
                                          "length(Fd_Picture) AS Fd_picture"),
                           QStringLiteral("FROM FD_GROUP"),
                           QStringLiteral("FdGrp_Desc"),
                           {}},
                          {QStringLiteral("Description")});
}

BoundQuery pictureQuery(const QVariant& code)
{
    return {QStringLiteral("SELECT Fd_Picture FROM FD_GROUP WHERE FdGrp_Cd = ?"), {code}};
}

void saveGroup(bool isNew, const QString& code, const QString& description, const QVariant& picture)
{
    // An invalid variant means "leave the stored picture alone"; a Null one becomes a typed Null
    // byte array, so it binds as a Null blob.
    const bool pictureGiven = picture.isValid();
    const QVariant bytes = picture.isNull() ? QVariant(QMetaType::fromType<QByteArray>()) : picture;
    if (isNew) {
        // A new row stores Null both when no picture was given and when Null was given.
        Db::run(
            QStringLiteral("INSERT INTO FD_GROUP (FdGrp_Cd, FdGrp_Desc, Fd_Picture) VALUES (?, CAST(? AS TEXT), ?)"),
            {code, Db::textToStore(description), pictureGiven ? bytes : QVariant(QMetaType::fromType<QByteArray>())});
    } else if (pictureGiven) {
        Db::run(QStringLiteral("UPDATE FD_GROUP SET FdGrp_Desc = CAST(? AS TEXT), Fd_Picture = ? WHERE FdGrp_Cd = ?"),
                {Db::textToStore(description), bytes, code});
    } else {
        // No picture given: only the description changes and Fd_Picture is left out of the
        // statement.
        Db::run(QStringLiteral("UPDATE FD_GROUP SET FdGrp_Desc = CAST(? AS TEXT) WHERE FdGrp_Cd = ?"),
                {Db::textToStore(description), code});
    }
}

}  // namespace FoodGroupStore
