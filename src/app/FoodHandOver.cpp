#include "app/FoodHandOver.h"

#include <QHash>
#include <QObject>

namespace FoodHandOver {

namespace {
struct Registration {
    quint64 id = 0;
    Receiver receiver;
    GroupRestriction onlyGroup;
};

QHash<QString, Registration>& registrations()
{
    static QHash<QString, Registration> map;
    return map;
}

Opener& opener()
{
    static Opener instance;
    return instance;
}

quint64 nextId()
{
    static quint64 id = 0;
    return ++id;
}
}  // namespace

void setOpener(Opener chooserOpener) { opener() = std::move(chooserOpener); }

void openChooser(const QString& callerTag)
{
    if (opener()) opener()(callerTag);
}

void registerReceiver(const QString& callerTag, QObject* owner, Receiver receiver, GroupRestriction onlyGroup)
{
    const quint64 id = nextId();
    registrations().insert(callerTag, Registration{id, std::move(receiver), std::move(onlyGroup)});
    if (owner) {
        // Only this registration goes with its owner: a newer window of the same kind may already
        // have registered the tag again by the time an older one is deleted.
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

bool countsPick(const QString& callerTag)
{
    return callerTag == QLatin1String("Add") || callerTag == QLatin1String("AddGen");
}

QString onlyGroup(const QString& callerTag)
{
    const auto it = registrations().constFind(callerTag);
    if (it == registrations().constEnd() || !it->onlyGroup) return QString();
    return it->onlyGroup();
}

bool deliver(const QString& callerTag, qint32 foodCode, const QString& foodName)
{
    const auto it = registrations().constFind(callerTag);
    if (it == registrations().constEnd() || !it->receiver) return false;
    // A copy: the receiver may register or unregister tags while it runs.
    const Receiver receiver = it->receiver;
    receiver(foodCode, foodName);
    return true;
}

}  // namespace FoodHandOver
