#pragma once
// The set workouts' storage: the set workouts (SET_EX_PARENT), their exercise lines (SET_EX_CHILD)
// and the buffer SETEMP through which the set-workout window edits the lines of the workout on
// screen. SETEMP is a TEMP table of the connection; a loaded line keeps its EntryCode, an added one
// gets the buffer's next key.
//
// Saving a workout writes its row and replaces its stored lines by the buffered ones in one
// transaction; deleting one removes its row and its lines in one transaction. A new workout's code
// is the one its own insert produced. Every failure throws AppError; nothing is half written.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "editing/BufferTable.h"

class RecordCursor;

namespace SetWorkouts {

// All set workouts by name into `cursor`: ID, ExName (kept byte for byte), DietCode, Notes.
void loadWorkouts(RecordCursor& cursor);

qint32 insertWorkout(const QString& name, qint32 dietCode);
// Stores the workout (inserted when `code` is 0, else updated) and replaces its stored lines by its
// buffered ones, in one transaction. Answers the workout's code.
qint32 saveWorkout(qint32 code, const QString& name, qint32 dietCode);
void deleteWorkout(qint32 code);

// --- the buffer ---
BufferTable& buffer();
void CreateTempTable();
void DropTempTable();
void DeleteFromTempTable();
void PrepareTempTable(qint32 workout);

qint32 addLine(qint32 workout, qint32 exercise, double minutes);
void updateLine(qint32 entryCode, double minutes);
void deleteLine(qint32 workout, qint32 entryCode);

// --- the editor's weight, grid and total ---
// The diet's body weight in kilograms as the editor counts it: the newest measured weight above 0
// (else the starting weight), pounds divided by 2.2.
float editorWeightKg();

// Columns of the grid rows: ExCode, Name, Duration, Calories, EntryCode. Calories is METS x kg x
// minutes / 60, Null for an exercise without a MET value. Lines whose exercise is gone are left out.
const QStringList& gridColumns();
QList<QVariantList> gridRows(qint32 workout, double weightKg);
// The sum of the shown lines' calories; 0 when there is none.
double totalCalories(qint32 workout, double weightKg);

}  // namespace SetWorkouts
