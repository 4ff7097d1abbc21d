#pragma once
// The exercise dictionary's tables: exercises (EX_DICTIONARY) and exercise groups (EX_GROUP).
//
// Shipped rows: exercises 1 to 611 cannot be changed or regrouped, 1 to 606 cannot be deleted
// (607 to 611 can); groups 23 and below cannot be deleted. A new exercise starts in group 23 with a
// MET value of 2, and the table itself refuses an empty name. Group codes are plain numbers: a new
// group takes the code the groups window gives it.
//
// Every value is bound; failures throw AppError and change nothing.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/BoundQuery.h"

class RecordCursor;

namespace ExerciseStore {

constexpr qint32 kFirstFreeExercise = 612;       // exercises below are shipped: never changed
constexpr qint32 kFirstDeletableExercise = 607;  // exercises below are never deleted
constexpr qint32 kLastShippedGroup = 23;
constexpr qint32 kNewExerciseGroup = 23;
constexpr double kNewExerciseMets = 2;
const QString kNewExerciseName = QStringLiteral("Enter new exercise...");
const QString kOtherGroup = QStringLiteral("Other");

// The guards on shipped rows; a code that is Null (an exercise not stored yet) passes them all.
bool isUnchangeable(const QVariant& exerciseCode);
bool isUndeletable(const QVariant& exerciseCode);
bool isShippedGroup(const QVariant& groupCode);

// The dictionary's rows (every column of EX_DICTIONARY), by name; only those of `group` when given.
void loadExercises(RecordCursor& cursor, const std::optional<QVariant>& group);
// Stores a new exercise and answers the code the table gave it.
qint32 insertExercise(const QString& name, const QVariant& group, const QVariant& mets);
void updateExercise(qint32 code, const QString& name, const QVariant& group, const QVariant& mets);
// What the dictionary's Save hands over: the exercise shown, as its boxes hold it.
struct ExerciseSave {
    QVariant code;  // Null: an exercise not stored yet
    QString name;
    QVariant group;
    QString metsText;  // as typed
};
struct ExerciseSaved {
    qint32 code = 0;
    double mets = 0;  // the MET value written
};
// The dictionary's Save: a new exercise is inserted, a stored one updated. Throws AppError when the
// MET value is not a number (type mismatch) or the table refuses a value; nothing is written then.
ExerciseSaved saveExercise(const ExerciseSave& save);
void deleteExercise(qint32 code);

// One exercise as the entry dialogs read it; none when the dictionary has no such row.
struct Exercise {
    qint32 code = 0;
    QString description;
    QVariant mets;  // Null when the dictionary holds none
};
std::optional<Exercise> findExercise(qint32 code);

struct Group {
    QVariant code;
    QString description;
};
// The groups by description; only `group` when given. No picture is read.
QList<Group> groups(const std::optional<QVariant>& only = std::nullopt);
// The statements that read the stored picture of a group, and that of the group "Other" (no row or Null
// when there is none), for a window to read it off its thread.
BoundQuery groupPictureQuery(const QVariant& code);
BoundQuery otherGroupPictureQuery();

// --- the groups window ---
// The groups window's rows: Exercise_GrpCd, Description, Ex_Picture (the picture's length, Null when
// there is none: no picture is read), by description.
void loadGroupRows(RecordCursor& cursor);
// The highest group code, 0 when there is no group.
qint32 highestGroupCode();
// Stores a group. `picture` invalid: the stored picture stays; Null: removed; bytes: the new one.
void saveGroup(bool isNew, qint32 code, const QString& description, const QVariant& picture);

}  // namespace ExerciseStore
