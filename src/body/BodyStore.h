#pragma once
// The body journal's storage: a diet's records in BODY_MEASUREMENTS, one per calendar day
// ("yyyy-MM-dd"), in the diet's own units.
//
// The window's cursor holds every column but the picture, with HasPicture in its place: pictures are
// read one at a time, for the record shown, so that a long journal with pictures opens quickly.
// A save writes one statement; the unique key on diet and day refuses a taken day, which is answered
// as DateTaken (nothing written). Every other failure throws AppError.

#include <QByteArray>
#include <QDate>
#include <QStringList>
#include <array>

class RecordCursor;

namespace BodyStore {

// The ten measurement columns in the order of the window's boxes: Weight, Waist, Hips, Chest,
// Thighs, Calf, Biceps, Forearms, Abdomen, Neck.
const QStringList& measurementColumns();

// Loads the diet's records, oldest first: Diet_Code, TheDate, the ten measurements, BMI, BodyFat,
// HasPicture (1 when the record has a picture).
void load(RecordCursor& cursor, qint32 diet);

// The day after the diet's latest stored day, or today (the program's clock) for a diet without
// records. Throws when the latest day cannot be read as a date.
QDate GetNextDate(qint32 diet);
// True when the diet has a stored record on that day.
bool CheckIfDateExists(qint32 diet, const QDate& date);

// The stored picture bytes of a record; a null array when it has none.
QByteArray picture(qint32 diet, const QDate& date);

struct Record {
    QDate date;
    std::array<double, 10> measurements{};  // in measurementColumns() order
    double bmi = 0;
    double bodyFat = 0;
};
enum class Picture { Keep, Set, Clear };
enum class SaveResult { Saved, DateTaken };

// Inserts the record (storedDate invalid) or rewrites the one stored on storedDate; the picture is
// kept, replaced by `bytes`, or removed.
SaveResult save(qint32 diet, const QDate& storedDate, const Record& record, Picture picture = Picture::Keep,
                const QByteArray& bytes = QByteArray());
// Removes the record stored under `storedDay`, the day as the table holds it (also one that cannot be
// read as a date, which another tool wrote).
void remove(qint32 diet, const QVariant& storedDay);

}  // namespace BodyStore
