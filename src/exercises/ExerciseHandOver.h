#pragma once
// Where the exercise chooser sends the exercise the user picked.
//
// Each window that opens the chooser to add an exercise (the exercise journal under "Add", the set
// workouts under "AddSetEx") registers a receiver for its caller tag once, when it is created; the
// chooser looks the receiver up by the tag when the user chooses, so it knows none of them. A
// receiver runs after the chooser has closed; an entry dialog it shows modally ends before the
// opener's own call to the chooser returns.
//
// Registrations tied to an owner end when the owner is destroyed; a later registration of the same
// tag replaces the earlier one, and the earlier owner's destruction then leaves the new one alone.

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
