#include "platform/LongText.h"

#include <QByteArrayView>
#include <QStringDecoder>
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
// A text that is UTF-8 throughout, read at once, with a byte order mark kept as the character.
QString fromUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8(bytes);
}
}  // namespace

QString fromBytes(const QByteArray& bytes)
{
    // Most texts are UTF-8 throughout.
    if (QByteArrayView(bytes).isValidUtf8()) return fromUtf8(bytes);
    QString text;
    text.reserve(bytes.size());
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const uchar lead = b[i];
        if (lead < 0x80) {
            text.append(QChar(char16_t(lead)));
            ++i;
            continue;
        }
        // The strict form: no overlong form, no surrogate, nothing past U+10FFFF.
        int length = 0;
        char32_t c = 0, least = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, c = lead & 0x1F, least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, c = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, c = lead & 0x07, least = 0x10000;
        }
        bool whole = length > 0 && i + length <= size;
        for (int k = 1; whole && k < length; ++k) {
            whole = (b[i + k] & 0xC0) == 0x80;
            c = (c << 6) | (b[i + k] & 0x3F);
        }
        whole = whole && c >= least && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        if (!whole) {
            text.append(QChar(char16_t(0xDC00 | lead)));
            ++i;
            continue;
        }
        if (c > 0xFFFF) {
            text.append(QChar(QChar::highSurrogate(c)));
            text.append(QChar(QChar::lowSurrogate(c)));
        } else {
            text.append(QChar(char16_t(c)));
        }
        i += length;
    }
    return text;
}

namespace {
// Whether the character at `i` is half a surrogate pair standing alone (a byte kept by fromBytes).
bool isLoneSurrogate(QStringView text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate()) return i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate()) return i == 0 || !text.at(i - 1).isHighSurrogate();
    return false;
}
}  // namespace

QByteArray bytesOf(const QString& text)
{
    QByteArray bytes;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text.at(i).isSurrogate() || !isLoneSurrogate(text, i)) continue;
        bytes += QStringView(text).mid(from, i - from).toUtf8();
        const char16_t c = text.at(i).unicode();
        if (c >= 0xDC80 && c <= 0xDCFF)
            bytes += char(c & 0xFF);
        else
            bytes += QString(QChar::ReplacementCharacter).toUtf8();
        from = i + 1;
    }
    if (from == 0) return text.toUtf8();
    bytes += QStringView(text).mid(from).toUtf8();
    return bytes;
}

QString readable(const QString& text)
{
    // Most texts hold no surrogate at all: found so in one plain pass, and given back as they are.
    const char16_t* units = QStringView(text).utf16();
    const qsizetype first =
        std::find_if(units, units + text.size(), [](char16_t c) { return (c & 0xF800) == 0xD800; }) - units;
    if (first == text.size()) return text;
    QString out = text;
    for (qsizetype i = first; i < out.size(); ++i)
        if (out.at(i).isSurrogate() && isLoneSurrogate(text, i)) out[i] = QChar::ReplacementCharacter;
    return out;
}

QString readableFromBytes(const QByteArray& bytes)
{
    // A text that is UTF-8 throughout holds no byte to stand in for.
    if (QByteArrayView(bytes).isValidUtf8()) return fromUtf8(bytes);
    return readable(fromBytes(bytes));
}

namespace {
constexpr char16_t kLineFeed = u'\n';
constexpr char16_t kReturn = u'\r';

// Characters a multi-line box ends a line at (and gives back as LF), besides LF itself.
bool endsLineInBox(char16_t c)
{
    return c == kReturn || c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == 0xFDD0 || c == 0xFDD1;
}

// Whether some line of `text` is longer than a box lays out in one piece, where the box already holds
// `before` characters of its first line ahead of it and `after` of its last line behind it.
bool hasLongLine(const QString& text, int before = 0, int after = 0)
{
    int length = before;
    for (const QChar c : text) {
        length = c.unicode() == kLineFeed || endsLineInBox(c.unicode()) ? 0 : length + 1;
        if (length > kBox) return true;
    }
    return length + after > kBox;
}

using Piece = Edits::Piece;
using Stretch = Shown::Stretch;

// `whole` as a multi-line box shows it, its line ends as LF; with `breakLong`, a line too long to lay
// out at once in pieces, each after the first following an LF made for showing only. `before`: the
// characters the box shows ahead of `whole` on its first line, which count towards its first piece.
Piece boxForm(const QString& whole, bool breakLong, int before = 0)
{
    Piece piece;
    piece.stored = whole;
    QString& text = piece.shown;
    text.reserve(whole.size() + (breakLong ? whole.size() / (kBox - kBox / 50) + 2 : 0));
    int lineLength = before;
    for (int i = 0; i < whole.size(); ++i) {
        const char16_t c = whole.at(i).unicode();
        if (c == kReturn && i + 1 < whole.size() && whole.at(i + 1).unicode() == kLineFeed) {
            piece.stretches.append({int(text.size()), 1, i, 2});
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
        if (QChar::isSurrogate(c) && isLoneSurrogate(whole, i)) {
            // A byte another tool stored that is no character: shown as U+FFFD, stored as it was.
            piece.stretches.append({int(text.size()), 1, i, 1});
            text.append(QChar(QChar::ReplacementCharacter));
        } else {
            text.append(QChar(c));
        }
        ++lineLength;
        // A line too long to lay out at once is shown in pieces, broken after a space near the end of
        // a piece where there is one, never inside a character.
        if (!breakLong || i + 1 >= whole.size()) continue;
        const char16_t next = whole.at(i + 1).unicode();
        if (next == kLineFeed || endsLineInBox(next) || QChar::isLowSurrogate(next)) continue;
        if (lineLength >= kBox || (lineLength >= kBox - kBox / 50 && c == u' ')) {
            piece.stretches.append({int(text.size()), 1, i + 1, 0});
            text.append(QChar(kLineFeed));
            lineLength = 0;
        }
    }
    return piece;
}
}  // namespace

Shown forBox(const QString& whole)
{
    Piece piece = boxForm(whole, hasLongLine(whole));
    Shown shown;
    shown.whole = whole;
    shown.text = std::move(piece.shown);
    shown.stretches = std::move(piece.stretches);
    return shown;
}

Piece forPaste(const QString& pasted, int before, int after)
{
    const bool breakLong = hasLongLine(pasted, before, after);
    if (!breakLong || pasted.isEmpty()) return boxForm(pasted, false);
    const auto endsLine = [](QChar c) { return c.unicode() == kLineFeed || endsLineInBox(c.unicode()); };
    // A line the box holds already as long as a piece goes on in a piece of its own.
    const bool breakFirst = before >= kBox && !endsLine(pasted.front()) && !pasted.front().isLowSurrogate();
    Piece piece = boxForm(pasted, true, breakFirst ? 0 : before);
    if (breakFirst) {
        for (Stretch& s : piece.stretches) ++s.shown;
        piece.stretches.prepend({0, 1, 0, 0});
        piece.shown.prepend(QChar(kLineFeed));
    }
    // So does the rest of the line behind the paste, where the paste's last piece (with what stands
    // before it when it is the first) and it are too long for one.
    const qsizetype lastEnd = piece.shown.lastIndexOf(QChar(kLineFeed));
    const qsizetype lastLine = piece.shown.size() - 1 - lastEnd + (lastEnd < 0 ? before : 0);
    if (after > 0 && lastEnd < piece.shown.size() - 1 && lastLine + after > kBox && !pasted.back().isHighSurrogate()) {
        piece.stretches.append({int(piece.shown.size()), 1, int(piece.stored.size()), 0});
        piece.shown.append(QChar(kLineFeed));
    }
    return piece;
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
int storedPlace(const QList<Shown::Stretch>& stretches, int place)
{
    const auto after = std::upper_bound(stretches.cbegin(), stretches.cend(), place,
                                        [](int p, const Shown::Stretch& s) { return p < s.shown; });
    if (after == stretches.cbegin()) return place;
    const Shown::Stretch& s = *(after - 1);
    if (place < s.shown + s.shownLength) return s.stored;
    return s.stored + s.storedLength + (place - s.shown - s.shownLength);
}

// The first stretch at or after `place`.
qsizetype firstFrom(const QList<Stretch>& stretches, int place)
{
    return std::lower_bound(stretches.cbegin(), stretches.cend(), place,
                            [](const Stretch& s, int p) { return s.shown < p; }) -
           stretches.cbegin();
}

// What `piece` shows from `from` to `to`, with its stored form.
Piece slice(const Piece& piece, int from, int to)
{
    const int storedFrom = storedPlace(piece.stretches, from);
    const int storedTo = storedPlace(piece.stretches, to);
    Piece out;
    out.shown = piece.shown.mid(from, to - from);
    out.stored = piece.stored.mid(storedFrom, storedTo - storedFrom);
    for (qsizetype i = firstFrom(piece.stretches, from); i < piece.stretches.size(); ++i) {
        const Stretch& s = piece.stretches.at(i);
        if (s.shown + s.shownLength > to) break;
        out.stretches.append({s.shown - from, s.shownLength, s.stored - storedFrom, s.storedLength});
    }
    return out;
}

// Replaces what `piece` shows from `from` to `to` with `with`.
void splice(Piece& piece, int from, int to, const Piece& with)
{
    const int storedFrom = storedPlace(piece.stretches, from);
    const int storedTo = storedPlace(piece.stretches, to);
    const int shownMore = int(with.shown.size()) - (to - from);
    const int storedMore = int(with.stored.size()) - (storedTo - storedFrom);
    QList<Stretch>& stretches = piece.stretches;
    const qsizetype first = firstFrom(stretches, from);
    qsizetype last = first;
    while (last < stretches.size() && stretches.at(last).shown < to) ++last;
    for (qsizetype i = last; i < stretches.size(); ++i) {
        stretches[i].shown += shownMore;
        stretches[i].stored += storedMore;
    }
    stretches.remove(first, last - first);
    QList<Stretch> added = with.stretches;
    for (Stretch& s : added) {
        s.shown += from;
        s.stored += storedFrom;
    }
    stretches.insert(first, added.size(), Stretch());
    std::copy(added.cbegin(), added.cend(), stretches.begin() + first);
    piece.shown.replace(from, to - from, with.shown);
    piece.stored.replace(storedFrom, storedTo - storedFrom, with.stored);
}

Piece joined(const Piece& first, const Piece& second)
{
    Piece out = first;
    splice(out, int(out.shown.size()), int(out.shown.size()), second);
    return out;
}

// Whether a box shows `form` (line ends as LF) as `shown`: a line separator pasted stays one in the
// line.
bool showsAs(const QString& form, const QString& shown)
{
    if (form.size() != shown.size()) return false;
    for (qsizetype i = 0; i < form.size(); ++i) {
        const QChar a = form.at(i), b = shown.at(i);
        if (a != b && !(a.unicode() == kLineFeed && b == QChar::LineSeparator)) return false;
    }
    return true;
}

// The most changes remembered for Undo.
constexpr qsizetype kRemembered = 10000;
}  // namespace

Edits::Edits(const Shown& shown, const QString& boxText)
{
    if (boxText == shown.text) {
        m_now = {shown.text, shown.whole, shown.stretches};
        return;
    }
    // The box shows other characters than it was given: what it shows is the text from now on, but
    // for the line ends made for showing that are still where they were put.
    m_whole = shown.whole;
    m_kept = true;
    m_now.shown = boxText;
    m_now.stored = boxText;
    int taken = 0;
    for (const Stretch& s : shown.stretches) {
        if (s.storedLength != 0 || s.shown >= boxText.size() || boxText.at(s.shown).unicode() != kLineFeed) continue;
        m_now.stored.remove(s.shown - taken, 1);
        m_now.stretches.append({s.shown, 1, s.shown - taken, 0});
        ++taken;
    }
}

bool Edits::isShowBreak(int place) const
{
    const qsizetype i = firstFrom(m_now.stretches, place);
    return i < m_now.stretches.size() && m_now.stretches.at(i).shown == place &&
           m_now.stretches.at(i).storedLength == 0;
}

QString Edits::storedBetween(int from, int to) const
{
    const int size = int(m_now.shown.size());
    from = std::clamp(from, 0, size);
    to = std::clamp(to, from, size);
    return slice(m_now, from, to).stored;
}

void Edits::change(int at, int removed, const QString& added, const Piece& pasted, By by)
{
    const int size = int(m_now.shown.size());
    at = std::clamp(at, 0, size);
    removed = std::clamp(removed, 0, size - at);
    m_lastAdded = {at, 0};
    if (by != By::Edit && replay(at, removed, added, by)) {
        m_kept = false;
        return;
    }
    // A change of format alone, or one reported wider than it was, shows the same.
    if (QStringView(m_now.shown).mid(at, removed) == added) return;
    m_kept = false;
    // What the box reports as changed but shows as it was, at either end, keeps its stored form: of
    // `added`, at least `kept` characters are taken for new.
    const auto narrowed = [&](qsizetype kept, int& from, int& taken) {
        const QStringView was = QStringView(m_now.shown).mid(at, removed);
        const qsizetype most = std::min(was.size(), added.size() - kept);
        qsizetype same = 0;
        while (same < most && was.at(same) == added.at(same)) ++same;
        qsizetype sameEnd = 0;
        while (sameEnd < most - same && was.at(was.size() - 1 - sameEnd) == added.at(added.size() - 1 - sameEnd))
            ++sameEnd;
        from = at + int(same);
        taken = removed - int(same + sameEnd);
        return added.mid(same, added.size() - same - sameEnd);
    };
    std::optional<Piece> with;
    if (!pasted.shown.isEmpty()) {
        // A paste the box reports with text around it that it left as it was (over a selection, the
        // rest of the text), or text of the box moved along with it (dragged within the box).
        int from = at, taken = removed;
        const QString in = narrowed(pasted.shown.size(), from, taken);
        with = pastedIn(from, taken, in, pasted);
        if (with) {
            at = from;
            removed = taken;
        } else {
            with = pastedIn(at, removed, added, pasted);
        }
    }
    if (!with) {
        int from = at, taken = removed;
        const QString typed = narrowed(0, from, taken);
        at = from;
        removed = taken;
        with = Piece{typed, typed, {}};
    }
    m_done.append({at, slice(m_now, at, at + removed), *with});
    if (m_done.size() > kRemembered) m_done.removeFirst();
    m_undone.clear();
    m_lastAdded = {at, int(with->shown.size())};
    splice(m_now, at, at + removed, *with);
}

// Undo or Redo, as the box reports it (what it takes back or makes again at once reported as one
// change): the latest changes done (or undone) are taken back (or made again) one by one, each with
// the stored form it had, until what the box reports as changed shows what it reports. They all lie
// within it, so only that stretch is worked on. False, and nothing changed, when no run of them does.
bool Edits::replay(int at, int removed, const QString& added, By by)
{
    const bool undo = by == By::Undo;
    QList<Step>& from = undo ? m_done : m_undone;
    QList<Step>& to = undo ? m_undone : m_done;
    Piece stretch = slice(m_now, at, at + removed);
    qsizetype used = 0;
    while (used < from.size()) {
        const Step& step = from.at(from.size() - 1 - used);
        const Piece& out = undo ? step.after : step.before;
        const Piece& in = undo ? step.before : step.after;
        const int place = step.at - at;
        if (place < 0 || place + out.shown.size() > stretch.shown.size() ||
            QStringView(stretch.shown).mid(place, out.shown.size()) != out.shown)
            return false;
        splice(stretch, place, place + int(out.shown.size()), in);
        ++used;
        if (stretch.shown == added) {
            splice(m_now, at, at + removed, stretch);
            for (qsizetype k = 0; k < used; ++k) to.append(from.takeLast());
            return true;
        }
    }
    return false;
}

// What is shown from `at` on once `pasted` came in as `added`: the pasted text as its source held it;
// where text of the box was moved to one end of the change (dragged within the box, so that the box
// reports the place it left and the place it went as one change), the text between keeps its stored
// form.
std::optional<Piece> Edits::pastedIn(int at, int removed, const QString& added, const Piece& pasted) const
{
    Piece form = pasted;
    const qsizetype length = form.shown.size();
    if (length > added.size()) return std::nullopt;
    const qsizetype rest = added.size() - length;  // shown before or after the pasted text
    const QStringView was = QStringView(m_now.shown).mid(at, removed);
    if (showsAs(form.shown, added.right(length)) && rest <= removed &&
        was.right(rest) == QStringView(added).left(rest)) {
        form.shown = added.right(length);
        return joined(slice(m_now, at + removed - int(rest), at + removed), form);
    }
    if (showsAs(form.shown, added.left(length)) && rest <= removed &&
        was.left(rest) == QStringView(added).right(rest)) {
        form.shown = added.left(length);
        return joined(form, slice(m_now, at, at + int(rest)));
    }
    return std::nullopt;
}

}  // namespace LongText
