#pragma once
// Where the exercise chooser sends the picked exercise, for the exercise journal ("Add") and the set
// workouts ("AddSetEx"): receivers registered by caller tag (the platform's HandOver), so the chooser
// knows none of them.

#include <QString>

#include "platform/HandOver.h"

class ExerciseHandOver : public HandOver<ExerciseHandOver, void(qint32 exerciseCode, const QString& exerciseName)> {
public:
    // True for the tag whose picks add one to the exercise's pick counter (the exercise journal).
    static bool countsPick(const QString& callerTag);
};
