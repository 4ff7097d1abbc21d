#pragma once
// Where the exercise chooser sends the picked exercise, for the exercise dictionary
// ("frmExerciseDictionary"), the exercise journal ("Add") and the set workouts ("AddSetEx"): receivers
// registered by caller tag (the platform's HandOver), so the chooser knows none of them.

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "platform/HandOver.h"

class ExerciseHandOver : public HandOver<ExerciseHandOver, void(qint32 exerciseCode, const QString& exerciseName)> {
public:
    // True for the tag whose picks add one to the exercise's pick counter (the exercise journal).
    static bool countsPick(const QString& callerTag);

    // Answers the one exercise group the chooser is to offer, none for all groups.
    using GroupRestriction = std::function<std::optional<QVariant>()>;
    // The dictionary's "Show this group only" narrows the chooser whichever window opened it: one
    // restriction, for as long as `owner` lives.
    static void restrictGroups(QObject* owner, GroupRestriction onlyGroup);
    // The group the chooser offers alone, none when no restriction is registered or it answers none.
    static std::optional<QVariant> onlyGroup();
};
