#include "platform/HiddenRest.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <algorithm>
#include <functional>

#include "platform/BoxMenu.h"
#include "platform/Clipboard.h"
#include "platform/LongText.h"

namespace {
// The box's own length limit, kept while a stored text needs a higher one.
const char* const kOwnMaxLength = "halvoraOwnMaxLength";
const QChar kEllipsis(0x2026);
const QString kName = QStringLiteral("halvoraHiddenRest");

// Lets the box hold `length` characters: the limit holds what is typed, never what was stored.
void makeRoom(QLineEdit* box, qsizetype length)
{
    if (length <= box->maxLength()) return;
    if (!box->property(kOwnMaxLength).isValid()) box->setProperty(kOwnMaxLength, box->maxLength());
    box->setMaxLength(int(length));
}

void setBoxText(QLineEdit* box, const QString& text)
{
    const QVariant own = box->property(kOwnMaxLength);
    if (own.isValid()) box->setMaxLength(own.toInt());
    makeRoom(box, text.size());
    box->setText(text);
}

// The character before (`back`) or at `place` in `text`, a surrogate pair whole: where it begins and
// how long it is.
std::pair<int, int> characterBeside(const QString& text, int place, bool back)
{
    if (back) {
        const bool pair = place >= 2 && text.at(place - 1).isLowSurrogate() && text.at(place - 2).isHighSurrogate();
        return {place - (pair ? 2 : 1), pair ? 2 : 1};
    }
    const bool pair =
        place + 1 < text.size() && text.at(place).isHighSurrogate() && text.at(place + 1).isLowSurrogate();
    return {place, pair ? 2 : 1};
}

// Whether `now` is `was` with its characters from `from` to `to` replaced.
bool replaces(const QString& was, const QString& now, qsizetype from, qsizetype to)
{
    if (from < 0 || from > to || to > was.size() || now.size() < from + (was.size() - to)) return false;
    return QStringView(now).left(from) == QStringView(was).left(from) &&
           QStringView(now).right(was.size() - to) == QStringView(was).mid(to);
}
}  // namespace

HiddenRest::Carried HiddenRest::s_carried;

void HiddenRest::show(QLineEdit* box, const QString& text)
{
    delete of(box);
    const LongText::Shown shown = LongText::forLine(text);
    setBoxText(box, shown.text);
    // Of a text longer than the box lays out, its beginning is shown, not the end before the "…".
    if (!shown.stretches.isEmpty()) box->setCursorPosition(0);
    if (box->text() != text) new HiddenRest(box, shown);
}

QString HiddenRest::storedText(const QLineEdit* box)
{
    const HiddenRest* rest = of(box);
    return rest ? rest->stored() : box->text();
}

HiddenRest::HiddenRest(QLineEdit* box, const LongText::Shown& shown) : QObject(box), m_box(box), m_whole(shown.whole)
{
    setObjectName(kName);
    m_mapped = box->text() == shown.text;
    if (m_mapped && !shown.stretches.isEmpty()) {
        const LongText::Shown::Stretch& rest = shown.stretches.last();
        m_marks.append({rest.shown, shown.whole.mid(rest.stored)});
    }
    m_shown = box->text();
    m_followed = m_shown;
    m_states.append({qHash(m_shown), m_marks, {}});
    noteState();
    box->installEventFilter(this);
    connect(box, &QLineEdit::selectionChanged, this, &HiddenRest::noteState);
    connect(box, &QLineEdit::cursorPositionChanged, this, &HiddenRest::noteState);
    connect(box, &QLineEdit::textChanged, this, &HiddenRest::follow);
}

HiddenRest* HiddenRest::of(const QLineEdit* box)
{
    return static_cast<HiddenRest*>(box->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
}

QString HiddenRest::stored() const
{
    const QString text = m_box->text();
    // A box that gave back other characters than it was given keeps the stored text while unchanged.
    if (!m_mapped && text == m_shown) return m_whole;
    return storedBetween(0, int(text.size()));
}

bool HiddenRest::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
        case QEvent::ContextMenu:
            showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        case QEvent::KeyPress:
            return key(static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod:
            return inputMethod(static_cast<QInputMethodEvent*>(event));
        default:
            return false;
    }
}

// The stored characters of what the box shows from `from` to `to`.
QString HiddenRest::storedBetween(int from, int to) const
{
    const QString text = m_box->text();
    QString out;
    int at = from;
    for (const Mark& mark : m_marks) {
        if (mark.at < from || mark.at >= to) continue;
        out.append(QStringView(text).mid(at, mark.at - at));
        out.append(mark.rest);
        at = mark.at + 1;
    }
    out.append(QStringView(text).mid(at, to - at));
    return out;
}

// The first mark from `from` to `to` (the last with `last`); null when there is none.
const HiddenRest::Mark* HiddenRest::markBetween(int from, int to, bool last) const
{
    const Mark* found = nullptr;
    for (const Mark& mark : m_marks)
        if (mark.at >= from && mark.at < to && (!found || last)) found = &mark;
    return found;
}

HiddenRest::Place HiddenRest::place() const
{
    return {m_box->cursorPosition(), m_box->selectionStart(), m_box->selectionLength()};
}

bool HiddenRest::key(const QKeyEvent* key)
{
    // Undo and Redo by the keys the box itself takes for them (the platform's key scheme: Ctrl+Shift+Z
    // redoes too under X11), run here so that the change they bring is known for theirs.
    const bool undo = key->matches(QKeySequence::Undo);
    if ((undo || key->matches(QKeySequence::Redo)) && !m_box->isReadOnly()) {
        undoOrRedo(!undo);
        return true;
    }
    if (key->matches(QKeySequence::Copy)) return carry(false);
    if (key->matches(QKeySequence::Cut)) return carry(true);
    if (key->matches(QKeySequence::Paste)) return pasteBack();
    return keepMarks(key);
}

void HiddenRest::undoOrRedo(bool redo)
{
    const QScopedValueRollback<By> by(m_by, redo ? By::Redo : By::Undo);
    if (redo)
        m_box->redo();
    else
        m_box->undo();
}

// Copy, or Cut, of a choice that holds a mark: the stored characters go to the clipboard. False, for
// the box to act, on a choice that holds none.
bool HiddenRest::carry(bool cut)
{
    if (!m_box->hasSelectedText() || m_box->echoMode() != QLineEdit::Normal || (cut && m_box->isReadOnly()))
        return false;
    const int from = m_box->selectionStart();
    const int to = m_box->selectionEnd();
    if (!markBetween(from, to)) return false;
    const QString stored = storedBetween(from, to);
    s_carried = {LongText::readable(stored), stored};
    QGuiApplication::clipboard()->setText(s_carried.put);
    if (cut) m_box->del();
    return true;
}

// A paste of what a box of a stored text carried: its stored characters, shown as such a box shows
// them. False, for the box to paste, on any other clipboard.
bool HiddenRest::pasteBack()
{
    if (m_box->isReadOnly() || m_box->echoMode() != QLineEdit::Normal) return false;
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty() || text != s_carried.put) return false;
    const QString stored = s_carried.stored;
    const LongText::Shown shown = LongText::forLine(stored);
    const int at = m_box->hasSelectedText() ? m_box->selectionStart() : m_box->cursorPosition();
    makeRoom(m_box, m_box->text().size() - m_box->selectedText().size() + shown.text.size());
    if (!shown.stretches.isEmpty()) {
        const LongText::Shown::Stretch& rest = shown.stretches.last();
        m_coming = Mark{at + rest.shown, stored.mid(rest.stored)};
    }
    m_box->insert(shown.text);
    m_coming.reset();
    return true;
}

// A key that deletes without a choice: what it would take, stopped at the nearest mark. False, for the
// box to act, when it would take no mark.
bool HiddenRest::keepMarks(const QKeyEvent* key)
{
    if (m_marks.isEmpty() || m_box->isReadOnly() || m_box->hasSelectedText()) return false;
    const QString text = m_box->text();
    const int cursor = m_box->cursorPosition();
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool plain = !(mods & ~Qt::ShiftModifier);
    if (key->matches(QKeySequence::DeleteCompleteLine)) {
        // The whole line, as when all of it is chosen: what it stands for goes to the clipboard.
        m_box->selectAll();
        return carry(true);
    }
    if (key->matches(QKeySequence::DeleteStartOfWord)) return deleteUpTo(wordEdge(true), cursor, true);
    if (key->matches(QKeySequence::DeleteEndOfWord)) return deleteUpTo(cursor, wordEdge(false), false);
    if (key->matches(QKeySequence::DeleteEndOfLine)) return deleteUpTo(cursor, int(text.size()), false, true);
    if (key->key() == Qt::Key_Backspace && plain && cursor > 0)
        return deleteUpTo(characterBeside(text, cursor, true).first, cursor, true);
    if (key->matches(QKeySequence::Delete) && cursor < text.size())
        return deleteUpTo(cursor, cursor + characterBeside(text, cursor, false).second, false);
    return false;
}

// An input method's delete that ends or begins at the cursor (characters before or after it replaced by
// nothing), as Backspace or Delete and the keys that delete words delete. False, for the box to act, on
// any other change (a commit, over a choice too, replaces as typing does) and on a delete that would take
// no mark.
bool HiddenRest::inputMethod(const QInputMethodEvent* event)
{
    if (m_marks.isEmpty() || m_box->isReadOnly() || m_box->hasSelectedText()) return false;
    if (!event->commitString().isEmpty() || event->replacementLength() <= 0) return false;
    const int cursor = m_box->cursorPosition();
    // The characters the box would take: from the cursor moved by the start, at most to the text's
    // beginning, and none where they would run past its end.
    const int from = std::max(0, cursor + event->replacementStart());
    const int to = from + event->replacementLength();
    if (to > m_box->text().size() || (from != cursor && to != cursor)) return false;
    if (!deleteUpTo(from, to, to == cursor)) return false;
    if (!event->preeditString().isEmpty()) {
        // What it composes shows as it asks; a cursor place it gives is left out, counted as if its delete
        // had taken the "…" the box keeps.
        QList<QInputMethodEvent::Attribute> composing;
        for (const QInputMethodEvent::Attribute& a : event->attributes())
            if (a.type != QInputMethodEvent::Selection) composing.append(a);
        QInputMethodEvent rest(event->preeditString(), composing);
        QCoreApplication::sendEvent(m_box, &rest);
    }
    return true;
}

// Deletes from `from` to `to`, the cursor at `to` (`back`) or at `from`, stopped at the mark nearest the
// cursor: what lies between the cursor and the mark goes (to the clipboard too with `copies`); of a mark
// next to the cursor, one of the characters it stands for, the last (`back`) or the first. False when
// there is no mark there, for the box to delete.
bool HiddenRest::deleteUpTo(int from, int to, bool back, bool copies)
{
    const int cursor = back ? to : from;
    const Mark* mark = markBetween(from, to, back);
    if (!mark) return false;
    if (back ? mark->at + 1 < cursor : mark->at > cursor) {
        m_box->setSelection(back ? mark->at + 1 : cursor, back ? cursor - mark->at - 1 : mark->at - cursor);
        if (copies) m_box->copy();
        m_box->del();
        return true;
    }
    const auto [place, length] = characterBeside(mark->rest, back ? int(mark->rest.size()) : 0, back);
    const int at = mark->at;
    m_box->setSelection(at, 1);
    if (length >= mark->rest.size()) {
        // The mark stood for that one character alone.
        m_box->del();
        return true;
    }
    m_coming = Mark{at, QString(mark->rest).remove(place, length)};
    m_box->insert(QString(kEllipsis));
    m_coming.reset();
    m_box->setCursorPosition(back ? at + 1 : at);
    return true;
}

// Where a key that deletes a word would begin (`back`) or end its deletion.
int HiddenRest::wordEdge(bool back)
{
    const QSignalBlocker quiet(m_box);
    const int cursor = m_box->cursorPosition();
    if (back)
        m_box->cursorWordBackward(false);
    else
        m_box->cursorWordForward(false);
    const int edge = m_box->cursorPosition();
    m_box->setCursorPosition(cursor);
    return edge;
}

// The box's own menu, whose Undo and Redo run as their keys do, and whose Copy, Cut and Paste carry
// the stored characters as their keys do.
void HiddenRest::showMenu(const QPoint& at)
{
    QMenu* menu = m_box->createStandardContextMenu();
    using BoxMenu::Item;
    for (QAction* action : menu->actions()) {
        std::function<void()> act;
        if (BoxMenu::take(action, m_box, Item::Undo)) {
            act = [this] { undoOrRedo(false); };
        } else if (BoxMenu::take(action, m_box, Item::Redo)) {
            act = [this] { undoOrRedo(true); };
        } else if (BoxMenu::take(action, m_box, Item::Copy)) {
            act = [this] {
                if (!carry(false)) m_box->copy();
            };
        } else if (BoxMenu::take(action, m_box, Item::Cut)) {
            act = [this] {
                if (!carry(true)) m_box->cut();
            };
        } else if (BoxMenu::take(action, m_box, Item::Paste)) {
            act = [this] {
                if (!Clipboard::nothingToPaste() && !pasteBack()) m_box->paste();
            };
        } else {
            continue;
        }
        connect(action, &QAction::triggered, this, act);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(at);
}

void HiddenRest::noteState()
{
    // Undo and Redo move the cursor before the box reports the text they changed: the state before the
    // change is kept until the change is followed.
    if (m_box->text() != m_followed) return;
    m_before = m_box->text();
    m_at = place();
}

// The state the box went back or on to by Undo (`back`) or Redo, holding the text whose hash is `key`;
// -1 when there is none. The box undoes and redoes whole steps of its own, which may span several of
// the changes followed here (letters typed in a row are one), and it tells nobody where a step begins:
// the state is the nearest that held its text. Where two held that text (a mark replaced by a "…" of
// the person's, or by a mark standing for one character fewer), Undo tells them apart by its cursor and
// choice, which it puts back where they stood when the step began: at the state that text was left
// from.
qsizetype HiddenRest::heldState(size_t key, bool back) const
{
    const Place now = place();
    qsizetype nearest = -1;
    for (qsizetype i = back ? m_state - 1 : m_state + 1; i >= 0 && i < m_states.size(); i += back ? -1 : 1) {
        if (m_states.at(i).key != key) continue;
        if (!back || m_states.at(i).left == now) return i;
        if (nearest < 0) nearest = i;
    }
    return nearest;
}

void HiddenRest::follow(const QString& now)
{
    const QString& was = m_before;
    const size_t key = qHash(now);
    const qsizetype held = m_by == By::Edit ? -1 : heldState(key, m_by == By::Undo);
    if (!m_box->isUndoAvailable() && !m_box->isRedoAvailable()) {
        // A text set whole (setText) replaces the rest with everything else.
        m_marks.clear();
        m_states = {{key, m_marks, {}}};
        m_state = 0;
    } else if (held >= 0) {
        // Undo and Redo give back a text the box held, its marks where they were then.
        m_state = held;
        m_marks = m_states.at(held).marks;
    } else {
        if (!m_marks.isEmpty() || m_coming) followEdit(was, now);
        m_states[m_state].left = m_at;
        m_states.resize(m_state + 1);
        m_states.append({key, m_marks, {}});
        m_state = m_states.size() - 1;
    }
    m_followed = now;
    noteState();
}

// Moves the marks with the edit that made `now` of `was`, dropping those it took, and puts in the one it
// brought.
void HiddenRest::followEdit(const QString& was, const QString& now)
{
    const qsizetype grown = now.size() - was.size();
    qsizetype from = -1, to = -1;
    const auto tryRange = [&](qsizetype a, qsizetype b) {
        if (from < 0 && replaces(was, now, a, b)) from = a, to = b;
    };
    // Typing, pasting, deleting and cutting replace the selection, or act at the cursor.
    if (m_at.selectionLength > 0) tryRange(m_at.selectionStart, m_at.selectionStart + m_at.selectionLength);
    if (m_at.selectionLength <= 0 && grown > 0) tryRange(m_at.cursor, m_at.cursor);
    if (m_at.selectionLength <= 0 && grown < 0) {
        tryRange(m_at.cursor + grown, m_at.cursor);
        tryRange(m_at.cursor, m_at.cursor - grown);
    }
    if (from < 0) {
        // Any other change: the least stretch that differs.
        const qsizetype most = std::min(was.size(), now.size());
        from = 0;
        while (from < most && was.at(from) == now.at(from)) ++from;
        qsizetype after = 0;
        while (after < most - from && was.at(was.size() - 1 - after) == now.at(now.size() - 1 - after)) ++after;
        to = was.size() - after;
    }
    Marks kept;
    for (Mark mark : std::as_const(m_marks)) {
        if (mark.at >= from && mark.at < to) continue;
        if (mark.at >= to) mark.at += int(grown);
        kept.append(mark);
    }
    if (m_coming) {
        const int at = m_coming->at;
        kept.insert(std::find_if(kept.begin(), kept.end(), [at](const Mark& m) { return m.at > at; }), *m_coming);
        m_coming.reset();
    }
    m_marks = kept;
}
