/*
 * Holds the fixed word lists of the diary's feeling and hunger ratings and turns stored rating
 * text into list indexes.
 */
#include "diary/DiaryRatings.h"

#include <cmath>

#include "platform/Numbers.h"

namespace DiaryRatings {

const QStringList& feelings()
{
    static const QStringList words = {QStringLiteral("Excellent"),   QStringLiteral("Great"),
                                      QStringLiteral("Very Good"),   QStringLiteral("Good"),
                                      QStringLiteral("All right"),   QStringLiteral("Not so bad"),
                                      QStringLiteral("Not so good"), QStringLiteral("Bad"),
                                      QStringLiteral("Terrible"),    QStringLiteral("Awful")};
    return words;
}

const QStringList& hungers()
{
    static const QStringList words = {QStringLiteral("Satisfied"), QStringLiteral("Hungry"),
                                      QStringLiteral("Famished")};
    return words;
}

QString questionFor(int feelingIndex)
{
    static const QStringList questions = {
        QStringLiteral("How can I repeat this?"), QStringLiteral("How can I reenforce this?"),
        QStringLiteral("How can I deal with this?"), QStringLiteral("How can I cope with this?"),
        QStringLiteral("How can I avoid this?")};
    // Two feeling indexes share each question: 0 and 1 get the first, 8 and 9 the last. Index 5
    // gives 5 / 2 = 2, the third question.
    if (feelingIndex < 0 || feelingIndex >= 2 * questions.size()) return QString();
    return questions[feelingIndex / 2];
}

std::optional<int> indexFor(const QString& storedText, int count)
{
    const std::optional<double> number = Numbers::parse(storedText);
    // The magnitude bound keeps the rounded value within int before the cast. Stored "3" gives
    // index 2, "0" gives -1, and "11" in a list of 10 gives none.
    if (!number || std::fabs(*number) > 1e6) return std::nullopt;
    const int index = int(Numbers::roundHalfEven(*number)) - 1;
    if (index < -1 || index >= count) return std::nullopt;
    return index;
}

}  // namespace DiaryRatings
