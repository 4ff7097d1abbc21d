#pragma once
// The one registry through which a shared dialog hands a choice to whichever window asked for it:
// receivers registered by caller tag, so the dialog includes none of the windows that open it. Each
// kind of hand-over (the food chooser's, the exercise chooser's, the date finder's) is a class that
// derives from HandOver<Kind, Signature> and so keeps registrations of its own.
//
// A registration ends with its owner. A later registration of a tag replaces the earlier one, and
// the earlier owner's destruction leaves the newer registration alone.

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <utility>

template <class Kind, class Signature>
class HandOver {
public:
    using Receiver = std::function<Signature>;

    // Registers the tag's receiver for as long as `owner` lives (for good without an owner).
    static void registerReceiver(const QString& tag, QObject* owner, Receiver receiver)
    {
        const quint64 id = ++lastId();
        registrations().insert(tag, Registration{id, std::move(receiver)});
        if (!owner) return;
        // Only this registration goes with its owner: a newer window of the same kind may already
        // have registered the tag again by the time an older one is deleted.
        QObject::connect(owner, &QObject::destroyed, [tag, id] {
            const auto it = registrations().constFind(tag);
            if (it != registrations().constEnd() && it->id == id) registrations().remove(tag);
        });
    }

    static void unregisterReceiver(const QString& tag) { registrations().remove(tag); }

    static bool hasReceiver(const QString& tag) { return bool(receiver(tag)); }

    // The tag's receiver, empty when it has none. A copy: the receiver may register or unregister
    // tags while it runs.
    static Receiver receiver(const QString& tag) { return registrations().value(tag).receiver; }

    // Calls the tag's receiver; false (and nothing done) when the tag has none. What the receiver
    // throws passes to the caller.
    template <class... Args>
    static bool deliver(const QString& tag, Args&&... args)
    {
        const Receiver call = receiver(tag);
        if (!call) return false;
        call(std::forward<Args>(args)...);
        return true;
    }

private:
    struct Registration {
        quint64 id = 0;
        Receiver receiver;
    };

    static QHash<QString, Registration>& registrations()
    {
        static QHash<QString, Registration> map;
        return map;
    }

    static quint64& lastId()
    {
        static quint64 id = 0;
        return id;
    }
};
