#include "platform/LongText.h"

#include <algorithm>

namespace LongText {

QString beginning(const QString& text, int limit)
{
    if (text.size() <= limit) return text;
    int cut = qMax(0, limit);
    if (cut > 0 && text.at(cut - 1).isHighSurrogate()) --cut;
    return text.left(cut);
}

QString line(const QString& text, int limit)
{
    if (text.size() <= limit) return text;
    return beginning(text, limit - 1) + QChar(0x2026);
}

namespace {
constexpr char16_t kLineFeed = u'\n';
constexpr char16_t kReturn = u'\r';

// Characters a multi-line box ends a line at (and gives back as LF), besides LF itself.
bool endsLineInBox(char16_t c)
{
    return c == kReturn || c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == 0xFDD0 || c == 0xFDD1;
}

// Whether some line of `text` is longer than a box lays out in one piece.
bool hasLongLine(const QString& text)
{
    int length = 0;
    for (const QChar c : text) {
        length = c.unicode() == kLineFeed || endsLineInBox(c.unicode()) ? 0 : length + 1;
        if (length > kBox) return true;
    }
    return false;
}

// An invisible character the text does not hold, to mark the breaks made for showing; none when the
// text holds every candidate.
QChar unusedMark(const QString& text)
{
    static const char16_t candidates[] = {0x2060, 0x200B, 0xFEFF, 0x2061, 0x2062, 0x2063, 0x2064};
    for (const char16_t c : candidates) {
        if (!text.contains(QChar(c))) return QChar(c);
    }
    return QChar();
}
}  // namespace

Shown forBox(const QString& whole)
{
    Shown shown;
    shown.whole = whole;
    if (hasLongLine(whole)) shown.softBreak = unusedMark(whole);
    QString& text = shown.text;
    text.reserve(whole.size() + (shown.softBreak.isNull() ? 0 : 2 * (whole.size() / kBox + 1)));
    int lineLength = 0;
    for (int i = 0; i < whole.size(); ++i) {
        const char16_t c = whole.at(i).unicode();
        if (c == kReturn && i + 1 < whole.size() && whole.at(i + 1).unicode() == kLineFeed) {
            shown.stretches.append({int(text.size()), 1, i, 2});
            text.append(QChar(kLineFeed));
            ++i;
            lineLength = 0;
            continue;
        }
        if (c == kLineFeed || endsLineInBox(c)) {
            text.append(QChar(kLineFeed));
            lineLength = 0;
            continue;
        }
        text.append(c == QChar::Nbsp ? QChar(u' ') : QChar(c));
        ++lineLength;
        // A line too long to lay out at once is shown in pieces, broken after a space near the end of
        // a piece where there is one, never inside a character.
        if (shown.softBreak.isNull() || i + 1 >= whole.size()) continue;
        const char16_t next = whole.at(i + 1).unicode();
        if (next == kLineFeed || endsLineInBox(next) || QChar::isLowSurrogate(next)) continue;
        if (lineLength >= kBox || (lineLength >= kBox - kBox / 50 && c == u' ')) {
            shown.stretches.append({int(text.size()), 2, i + 1, 0});
            text.append(shown.softBreak);
            text.append(QChar(kLineFeed));
            lineLength = 0;
        }
    }
    return shown;
}

Shown forLine(const QString& whole)
{
    Shown shown;
    shown.whole = whole;
    if (whole.size() <= kBox) {
        shown.text = whole;
        return shown;
    }
    shown.text = beginning(whole, kBox - 1);
    shown.stretches.append({int(shown.text.size()), 1, int(shown.text.size()), int(whole.size() - shown.text.size())});
    shown.text.append(QChar(0x2026));
    return shown;
}

namespace {
// Where a place in the shown text lies in the stored one.
int storedPlace(const Shown& shown, int place)
{
    const auto after = std::upper_bound(shown.stretches.cbegin(), shown.stretches.cend(), place,
                                        [](int p, const Shown::Stretch& s) { return p < s.shown; });
    if (after == shown.stretches.cbegin()) return place;
    const Shown::Stretch& s = *(after - 1);
    if (place < s.shown + s.shownLength) return s.stored;
    return s.stored + s.storedLength + (place - s.shown - s.shownLength);
}
}  // namespace

QString stored(const Shown& shown, const QString& boxText)
{
    if (boxText == shown.text) return shown.whole;
    if (!shown.mapped) return boxText;
    const QString& was = shown.text;
    const qsizetype most = std::min(was.size(), boxText.size());
    qsizetype before = 0;
    while (before < most && was.at(before) == boxText.at(before)) ++before;
    qsizetype after = 0;
    while (after < most - before && was.at(was.size() - 1 - after) == boxText.at(boxText.size() - 1 - after)) ++after;
    QString changed = boxText.mid(before, boxText.size() - before - after);
    if (!shown.softBreak.isNull()) {
        // Breaks made for showing are no line ends of the person's.
        changed.replace(QString(shown.softBreak) + QChar(kLineFeed), QString());
        changed.remove(shown.softBreak);
    }
    const int from = storedPlace(shown, int(before));
    const int to = storedPlace(shown, int(was.size() - after));
    return shown.whole.left(from) + changed + shown.whole.mid(to);
}

}  // namespace LongText
