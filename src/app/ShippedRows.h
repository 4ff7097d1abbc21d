#pragma once
// The rows the program ships with: foods 1 to 7234 and exercises 1 to 611, which the user's changes
// and group deletions leave in place.

#include <QtGlobal>

namespace ShippedRows {
constexpr qint32 kLastFood = 7234;
constexpr qint32 kLastExercise = 611;
}  // namespace ShippedRows
