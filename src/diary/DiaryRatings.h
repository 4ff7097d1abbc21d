#pragma once
// The diary's two ratings as the user sees them: the feeling words (stored 1 "Excellent" to
// 10 "Awful") and the hunger words (1 "Satisfied" to 3 "Famished"), the stored number being the
// word's list index plus one, and the question that follows the feeling.

#include <QString>
#include <QStringList>
#include <optional>

namespace DiaryRatings {

const QStringList& feelings();
const QStringList& hungers();
// The "How can I ...?" question for a feeling list index (0..9); empty for no index.
QString questionFor(int feelingIndex);
// The list index a stored rating text stands for: the number, rounded, minus one. -1 (nothing
// selected) for a stored 0; none when the text is not a number or names no item of a list of
// `count` items. An empty text gives none as well (the caller leaves the list alone).
std::optional<int> indexFor(const QString& storedText, int count);

}  // namespace DiaryRatings
