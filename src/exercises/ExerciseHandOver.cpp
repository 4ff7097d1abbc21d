#include "exercises/ExerciseHandOver.h"

#include <QHash>
#include <QObject>

namespace ExerciseHandOver {

namespace {
struct Registration {
    quint64 id = 0;
    Receiver receiver;
};

QHash<QString, Registration>& registrations()
{
    static QHash<QString, Registration> map;
    return map;
}

quint64 nextId()
{
    static quint64 id = 0;
    return ++id;
}
}  // namespace

void registerReceiver(const QString& callerTag, QObject* owner, Receiver receiver)
{
    const quint64 id = nextId();
    registrations().insert(callerTag, Registration{id, std::move(receiver)});
    if (owner) {
        QObject::connect(owner, &QObject::destroyed, [callerTag, id] {
            const auto it = registrations().constFind(callerTag);
            if (it != registrations().constEnd() && it->id == id) registrations().remove(callerTag);
        });
    }
}

void unregisterReceiver(const QString& callerTag) { registrations().remove(callerTag); }

bool hasReceiver(const QString& callerTag)
{
    const auto it = registrations().constFind(callerTag);
    return it != registrations().constEnd() && it->receiver;
}

bool countsPick(const QString& callerTag) { return callerTag == QLatin1String("Add"); }

bool deliver(const QString& callerTag, qint32 exerciseCode, const QString& exerciseName)
{
    const auto it = registrations().constFind(callerTag);
    if (it == registrations().constEnd() || !it->receiver) return false;
    // A copy: the receiver may register or unregister tags while it runs.
    const Receiver receiver = it->receiver;
    receiver(exerciseCode, exerciseName);
    return true;
}

}  // namespace ExerciseHandOver
