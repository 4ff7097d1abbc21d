/*
 * Reads and writes a diet's body-journal rows with bound parameters through Db and RecordCursor.
 * Days go to the table as the text Dates::toText makes, so lookups compare that same text form.
 * load fills the window's cursor, and GetNextDate and CheckIfDateExists help pick a day for a new
 * record. picture fetches the one large column on demand, while save and remove change rows. save
 * builds its column list and value list in step, so the two orders always match.
 */
#include "body/BodyStore.h"

#include "app/CurrentDiet.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/RecordCursor.h"

namespace BodyStore {

const QStringList& measurementColumns()
{
    // This order fixes both the column order of load's SELECT and how save pairs column names with
    // the indexes of Record::measurements.
    static const QStringList columns = {QStringLiteral("Weight"), QStringLiteral("Waist"),    QStringLiteral("Hips"),
                                        QStringLiteral("Chest"),  QStringLiteral("Thighs"),   QStringLiteral("Calf"),
                                        QStringLiteral("Biceps"), QStringLiteral("Forearms"), QStringLiteral("Abdomen"),
                                        QStringLiteral("Neck")};
    return columns;
}

void load(RecordCursor& cursor, qint32 diet)
{
    // Column names come only from the fixed list, and the diet is bound as a parameter.
    // typeof(BodyPicture) tells whether a picture exists without reading its bytes.
    cursor.load(QStringLiteral("SELECT Diet_Code, TheDate, ") + measurementColumns().join(QStringLiteral(", ")) +
                    QStringLiteral(", BMI, BodyFat, typeof(BodyPicture) <> 'null' AS HasPicture FROM BODY_MEASUREMENTS "
                                   "WHERE Diet_Code = ? ORDER BY TheDate"),
                {diet});
}

QDate GetNextDate(qint32 diet)
{
    const QVariant latest =
        Db::scalar(QStringLiteral("SELECT MAX(TheDate) FROM BODY_MEASUREMENTS WHERE Diet_Code = ?"), {diet});
    // MAX over no rows gives NULL, so a diet with an empty journal starts today.
    if (!latest.isValid() || latest.isNull()) return Clock::today();
    const QDate date = Dates::fromValue(latest);
    if (!date.isValid())
        throw AppError(ErrNo::TypeMismatch, QStringLiteral("The latest day of the body journal is not a date"));
    return date.addDays(1);
}

bool CheckIfDateExists(qint32 diet, const QDate& date)
{
    // The day is compared as text, so it must be written in the same form that save stores.
    return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM BODY_MEASUREMENTS WHERE Diet_Code = ? AND TheDate = ?"),
                      {diet, Dates::toText(date)})
               .toInt() > 0;
}

QByteArray picture(qint32 diet, const QDate& date)
{
    const QVariant bytes =
        Db::scalar(QStringLiteral("SELECT BodyPicture FROM BODY_MEASUREMENTS WHERE Diet_Code = ? AND TheDate = ?"),
                   {diet, Dates::toText(date)});
    // A missing row and a NULL picture both answer an empty array.
    if (!bytes.isValid() || bytes.isNull()) return QByteArray();
    return bytes.toByteArray();
}

SaveResult save(qint32 diet, const QDate& storedDate, const Record& record, Picture picture, const QByteArray& bytes)
{
    if (!record.date.isValid()) throw AppError(ErrNo::InvalidUseOfNull, QStringLiteral("The record has no date"));
    CurrentDiet::requireStored(diet);
    QStringList columns = {QStringLiteral("Diet_Code"), QStringLiteral("TheDate")};
    QVariantList values = {diet, Dates::toText(record.date)};
    for (int i = 0; i < measurementColumns().size(); ++i) {
        columns << measurementColumns()[i];
        values << record.measurements[size_t(i)];
    }
    columns << QStringLiteral("BMI") << QStringLiteral("BodyFat");
    values << record.bmi << record.bodyFat;
    // Keep leaves BodyPicture out of the statement, so an update keeps the stored bytes and an
    // insert does not set that column. Clear binds a typed null, which stores NULL.
    if (picture != Picture::Keep) {
        columns << QStringLiteral("BodyPicture");
        values << (picture == Picture::Set ? QVariant(bytes) : QVariant(QMetaType::fromType<QByteArray>()));
    }
    try {
        if (!storedDate.isValid()) {
            // Example: without a picture there are 14 columns, which gives 13 "?, " and a final
            // "?".
            const QString marks = QStringLiteral("?, ").repeated(int(columns.size()) - 1) + QStringLiteral("?");
            Db::run(QStringLiteral("INSERT INTO BODY_MEASUREMENTS (") + columns.join(QStringLiteral(", ")) +
                        QStringLiteral(") VALUES (") + marks + QLatin1Char(')'),
                    values);
        } else {
            // Joining with " = ?, " puts a placeholder after each name ("Diet_Code = ?, TheDate =
            // ?, ..."). The update also rewrites TheDate, so moving a record to another day can
            // meet the unique key.
            const QString sets = columns.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?");
            // The WHERE values are appended after the SET values to follow the placeholder order.
            values << diet << Dates::toText(storedDate);
            QSqlQuery update = Db::run(QStringLiteral("UPDATE BODY_MEASUREMENTS SET ") + sets +
                                           QStringLiteral(" WHERE Diet_Code = ? AND TheDate = ?"),
                                       values);
            // No affected row means the day the window loaded is no longer stored, for example
            // after a removal elsewhere.
            if (update.numRowsAffected() != 1)
                throw AppError(ErrNo::Database, QStringLiteral("The record of %1 is no longer in the journal; close "
                                                               "the window and open it again")
                                                    .arg(Dates::toText(storedDate)));
        }
    } catch (const AppError& e) {
        // A refused unique key from either statement means nothing was written, so the caller can
        // offer another day.
        if (e.isUniqueViolation()) return SaveResult::DateTaken;
        throw;
    }
    return SaveResult::Saved;
}

void remove(qint32 diet, const QVariant& storedDay)
{
    // IS also matches NULL, so a row whose day is NULL can be removed. The day is bound as given,
    // not converted through Dates.
    Db::run(QStringLiteral("DELETE FROM BODY_MEASUREMENTS WHERE Diet_Code = ? AND TheDate IS ?"), {diet, storedDay});
}

}  // namespace BodyStore
