/*
 * Keeps the chooser's group restriction as a single receiver of its own HandOver type under one
 * fixed tag, and names "Add" as the only tag whose picks are counted.
 */
#include "exercises/ExerciseHandOver.h"

namespace {
// The one group restriction, kept under a single tag.
class GroupRestrictions : public HandOver<GroupRestrictions, std::optional<QVariant>()> {};
const QString kRestriction = QStringLiteral("groups");
}  // namespace

bool ExerciseHandOver::countsPick(const QString& callerTag) { return callerTag == QLatin1String("Add"); }

void ExerciseHandOver::restrictGroups(QObject* owner, GroupRestriction onlyGroup)
{
    GroupRestrictions::registerReceiver(kRestriction, owner, std::move(onlyGroup));
}

std::optional<QVariant> ExerciseHandOver::onlyGroup()
{
    const GroupRestrictions::Receiver restriction = GroupRestrictions::receiver(kRestriction);
    // When nothing is registered under the tag, the answer is none and no receiver is called.
    return restriction ? restriction() : std::nullopt;
}
