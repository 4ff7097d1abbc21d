#pragma once
// Where the food chooser sends the picked food, and how a window opens the chooser: the chooser
// registers as the opener and looks up receivers by caller tag (gCaller), so neither side includes
// the other. Registrations tied to an owner end with it; a later registration of the same tag
// replaces the earlier one, and the earlier owner's destruction leaves the new one alone.

#include <QString>
#include <functional>

class QObject;

namespace FoodHandOver {

using Opener = std::function<void(const QString& callerTag)>;
// The chooser's way of showing itself for a tag (set once at start-up).
void setOpener(Opener opener);
// Shows the chooser for the tag and returns once it has closed and the receiver has run; does
// nothing when no chooser is installed.
void openChooser(const QString& callerTag);

using Receiver = std::function<void(qint32 foodCode, const QString& foodName)>;
// Answers the one FdGrp_Cd the chooser is to offer, or "" for all groups.
using GroupRestriction = std::function<QString()>;

void registerReceiver(const QString& callerTag, QObject* owner, Receiver receiver, GroupRestriction onlyGroup = {});
void unregisterReceiver(const QString& callerTag);
bool hasReceiver(const QString& callerTag);

// --- the chooser's side ---
// True for the tags whose picks add one to the food's pick counter (meal journal, menu generator).
bool countsPick(const QString& callerTag);
// The group the tag's receiver restricts the chooser to, "" when none.
QString onlyGroup(const QString& callerTag);
// Calls the tag's receiver; false (and nothing done) when the tag has none. What the receiver
// throws passes to the caller.
bool deliver(const QString& callerTag, qint32 foodCode, const QString& foodName);

}  // namespace FoodHandOver
