#pragma once
// Where the food chooser sends the picked food, and how a window opens the chooser: the chooser
// installs itself as the opener and hands the pick to the receiver registered for the tag it was
// opened with (the platform's HandOver), so neither side includes the other.

#include <QString>
#include <functional>

#include "platform/HandOver.h"

class FoodHandOver : public HandOver<FoodHandOver, void(qint32 foodCode, const QString& foodName)> {
public:
    using Opener = std::function<void(const QString& callerTag)>;
    // The chooser's way of showing itself for a tag (set once at start-up).
    static void setOpener(Opener opener);
    // Shows the chooser for the tag and returns once it has closed and the receiver has run; does
    // nothing when no chooser is installed.
    static void openChooser(const QString& callerTag);

    // Answers the one FdGrp_Cd the chooser is to offer, or "" for all groups.
    using GroupRestriction = std::function<QString()>;
    // A receiver, and the group it restricts the chooser to, for as long as `owner` lives.
    static void registerReceiver(const QString& callerTag, QObject* owner, Receiver receiver,
                                 GroupRestriction onlyGroup = {});
    static void unregisterReceiver(const QString& callerTag);

    // --- the chooser's side ---
    // True for the tags whose picks add one to the food's pick counter (meal journal, menu generator).
    static bool countsPick(const QString& callerTag);
    // The group the tag's receiver restricts the chooser to, "" when none.
    static QString onlyGroup(const QString& callerTag);
};
