#pragma once
// Where the exercise chooser sends the picked exercise, for the exercise journal ("Add") and the set
// workouts ("AddSetEx"): receivers are registered by caller tag so the chooser knows none of them.
// A later registration of a tag replaces the earlier, whose owner's destruction leaves it alone.

#include <QString>
#include <functional>

class QObject;

namespace ExerciseHandOver {

using Receiver = std::function<void(qint32 exerciseCode, const QString& exerciseName)>;

void registerReceiver(const QString& callerTag, QObject* owner, Receiver receiver);
void unregisterReceiver(const QString& callerTag);
bool hasReceiver(const QString& callerTag);

// --- the chooser's side ---
// True for the tag whose picks add one to the exercise's pick counter (the exercise journal).
bool countsPick(const QString& callerTag);
// Calls the tag's receiver; false (and nothing done) when the tag has none. What the receiver
// throws passes to the caller.
bool deliver(const QString& callerTag, qint32 exerciseCode, const QString& exerciseName);

}  // namespace ExerciseHandOver
