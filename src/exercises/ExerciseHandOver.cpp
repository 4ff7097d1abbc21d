#include "exercises/ExerciseHandOver.h"

bool ExerciseHandOver::countsPick(const QString& callerTag) { return callerTag == QLatin1String("Add"); }
