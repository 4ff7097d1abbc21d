/*
 * Keeps the chooser's opener in a function-local static and registers each receiver in two
 * HandOver tables under the same tag. One table holds the pick receiver, the other the group
 * restriction, so the chooser can ask both by tag alone.
 */
#include "app/FoodHandOver.h"

namespace {
// The groups the receivers restrict the chooser to, registered beside them.
class GroupRestrictions : public HandOver<GroupRestrictions, QString()> {};

FoodHandOver::Opener& opener()
{
    static FoodHandOver::Opener instance;
    return instance;
}
}  // namespace

void FoodHandOver::setOpener(Opener chooserOpener) { opener() = std::move(chooserOpener); }

void FoodHandOver::openChooser(const QString& callerTag)
{
    // Without an installed opener the call does nothing, and no receiver runs.
    if (opener()) opener()(callerTag);
}

void FoodHandOver::registerReceiver(const QString& callerTag, QObject* owner, Receiver receiver,
                                    GroupRestriction onlyGroup)
{
    HandOver::registerReceiver(callerTag, owner, std::move(receiver));
    // Both entries are registered under the same tag and owner, so they are kept and dropped
    // together.
    GroupRestrictions::registerReceiver(callerTag, owner, std::move(onlyGroup));
}

void FoodHandOver::unregisterReceiver(const QString& callerTag)
{
    HandOver::unregisterReceiver(callerTag);
    GroupRestrictions::unregisterReceiver(callerTag);
}

bool FoodHandOver::countsPick(const QString& callerTag)
{
    return callerTag == QLatin1String("Add") || callerTag == QLatin1String("AddGen");
}

QString FoodHandOver::onlyGroup(const QString& callerTag)
{
    const GroupRestrictions::Receiver restriction = GroupRestrictions::receiver(callerTag);
    // An empty restriction function, the default at registration, gives "" and so offers every
    // group.
    return restriction ? restriction() : QString();
}
