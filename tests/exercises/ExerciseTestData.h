#pragma once
// Shared set-up of the exercise tests: a current diet of a chosen measurement system and weight,
// and exercises of known codes added to the shipped database copy before a window opens.

#include <QString>
#include <QVariant>

namespace ExerciseTestData {

// Makes the shipped sample diet current with the given system ("M" or "P") and starting weight.
void makeDietCurrent(const QString& measurementSys, float startingWeight);
// Adds an exercise with a chosen code (0: the next one) and answers its code.
qint32 addExercise(qint32 code, const QString& name, qint32 group, const QVariant& mets, qint32 chooseNum = 0);
// Adds a measured weight for the current diet.
void addWeight(const QString& date, double weight);
QVariant exerciseValue(qint32 code, const QString& column);
int count(const QString& sql, const QVariantList& values = {});

}  // namespace ExerciseTestData
