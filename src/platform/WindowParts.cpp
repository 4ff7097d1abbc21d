#include "platform/WindowParts.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <optional>

#include "platform/BoxMenu.h"
#include "platform/Clipboard.h"
#include "platform/LongText.h"
#include "platform/ReadableColour.h"
#include "platform/StoredTextBox.h"

namespace WindowParts {

QWidget* addBackdrop(QWidget* window, const QColor& colour)
{
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* backdrop = new QWidget(window);
    backdrop->setObjectName(QStringLiteral("Picture1"));
    backdrop->setAutoFillBackground(true);
    QPalette background = backdrop->palette();
    background.setColor(QPalette::Window, colour);
    backdrop->setPalette(background);
    outer->addWidget(backdrop);
    return backdrop;
}

QPushButton* addButton(QBoxLayout* row, QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry, const QColor& colour)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    if (colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
    return label;
}

QLabel* addSwatch(QWidget* parent, const QString& name, const QRect& geometry, const QColor& colour,
                  const QColor& ground)
{
    auto* square = new QLabel(parent);
    if (!name.isEmpty()) square->setObjectName(name);
    square->setGeometry(geometry);
    square->setAutoFillBackground(true);
    QPalette palette = square->palette();
    palette.setColor(QPalette::Window, colour);
    const QColor edge = ReadableColour::edgeFor(colour, ground, ReadableColour::kSwatchMinimum);
    if (edge.isValid()) {
        palette.setColor(QPalette::WindowText, edge);
        square->setFrameStyle(QFrame::Box | QFrame::Plain);
    }
    square->setPalette(palette);
    return square;
}

QGroupBox* addFrame(QWidget* parent, const QString& name, const QString& title, const QRect& geometry)
{
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    return frame;
}

QComboBox* addList(QWidget* parent, const QString& name, const QRect& geometry, QLabel* label)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setGeometry(geometry);
    label->setBuddy(list);
    return list;
}

void setTextColour(QWidget* control, const QColor& colour)
{
    QPalette p = control->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    control->setPalette(p);
}

void tabThrough(const QList<QWidget*>& groups)
{
    if (groups.isEmpty()) return;
    const auto inGroup = [](QWidget* group, QWidget* w) { return w == group || group->isAncestorOf(w); };
    QList<QWidget*> order;
    for (QWidget* group : groups) {
        // The chain is a ring: it is read once round from the group on.
        QWidget* w = group;
        do {
            if (inGroup(group, w) && w->focusPolicy() & Qt::TabFocus) order << w;
            w = w->nextInFocusChain();
        } while (w != group);
    }
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

namespace {
// The box's own length limit, kept while a stored text needs a higher one.
const char* const kOwnMaxLength = "halvoraOwnMaxLength";
const QChar kEllipsis(0x2026);

// Lets the box hold `length` characters: the limit holds what is typed, never what was stored.
void makeRoom(QLineEdit* box, qsizetype length)
{
    if (length <= box->maxLength()) return;
    if (!box->property(kOwnMaxLength).isValid()) box->setProperty(kOwnMaxLength, box->maxLength());
    box->setMaxLength(int(length));
}

void setBoxText(QLineEdit* box, const QString& text)
{
    // A stored text longer than the box's limit (another tool wrote it) is shown whole all the same.
    const QVariant own = box->property(kOwnMaxLength);
    if (own.isValid()) box->setMaxLength(own.toInt());
    makeRoom(box, text.size());
    box->setText(text);
}

// What a box of a stored text last put on the clipboard where its choice held a "…" standing for
// characters it does not show: the stored characters, and the text the clipboard was given (U+FFFD for
// a byte that is no character). Pasted back while the clipboard holds that text, the stored
// characters come back byte for byte.
struct Carried {
    QString put;
    QString stored;
};
Carried& carried()
{
    static Carried kept;
    return kept;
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

// A one-line box showing the beginning of a stored text and "…" standing for the rest keeps the rest
// while that "…" (the mark) is in the box, wherever the person's edits move it, and drops it once an
// edit takes the mark away. A "…" the person typed or pasted, even one ending what replaced the whole
// text, is their own character: the box follows each edit, from the selection or the cursor it was
// made at, to know which "…" is the mark. Undo and Redo bring back a text the box held, with its mark.
// Copy and Cut of a choice that holds a mark carry the characters it stands for, and pasting them back
// brings them back behind a mark of their own (so a box may hold more than one). A key that deletes
// without a choice never takes a mark with the characters it stands for: Backspace after it or Delete
// before it deletes one of them, and a key that deletes a word or to the line's end stops at it.
class HiddenRest : public QObject {
public:
    HiddenRest(QLineEdit* box, const LongText::Shown& shown) : QObject(box), m_box(box), m_whole(shown.whole)
    {
        setObjectName(name());
        m_mapped = box->text() == shown.text;
        if (m_mapped && !shown.stretches.isEmpty()) {
            const LongText::Shown::Stretch& rest = shown.stretches.last();
            m_marks.append({rest.shown, shown.whole.mid(rest.stored)});
        }
        m_shown = box->text();
        m_followed = m_shown;
        m_states.append({qHash(m_shown), m_marks});
        noteState();
        box->installEventFilter(this);
        connect(box, &QLineEdit::selectionChanged, this, &HiddenRest::noteState);
        connect(box, &QLineEdit::cursorPositionChanged, this, &HiddenRest::noteState);
        connect(box, &QLineEdit::textChanged, this, &HiddenRest::follow);
    }

    static QString name() { return QStringLiteral("halvoraHiddenRest"); }
    static HiddenRest* of(const QLineEdit* box)
    {
        return static_cast<HiddenRest*>(box->findChild<QObject*>(name(), Qt::FindDirectChildrenOnly));
    }

    QString stored() const
    {
        const QString text = m_box->text();
        // A box that gave back other characters than it was given keeps the stored text while unchanged.
        if (!m_mapped && text == m_shown) return m_whole;
        return storedBetween(0, int(text.size()));
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ContextMenu) {
            showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        // Undo and Redo by their keys; the box's own menu undoes as well, found by the texts it held.
        if (event->type() == QEvent::KeyRelease) m_by = By::Unknown;
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        m_by = key->matches(QKeySequence::Undo) ? By::Undo : key->matches(QKeySequence::Redo) ? By::Redo : By::Unknown;
        if (key->matches(QKeySequence::Copy)) return carry(false);
        if (key->matches(QKeySequence::Cut)) return carry(true);
        if (key->matches(QKeySequence::Paste)) return pasteBack();
        return keepMarks(key);
    }

private:
    enum class By { Unknown, Undo, Redo };
    // A "…" in the box at `at`, standing for the stored characters `rest`.
    struct Mark {
        int at;
        QString rest;
    };

    // The stored characters of what the box shows from `from` to `to`.
    QString storedBetween(int from, int to) const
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
    const Mark* markBetween(int from, int to, bool last = false) const
    {
        const Mark* found = nullptr;
        for (const Mark& mark : m_marks)
            if (mark.at >= from && mark.at < to && (!found || last)) found = &mark;
        return found;
    }

    // Copy, or Cut, of a choice that holds a mark: the stored characters go to the clipboard. False,
    // for the box to act, on a choice that holds none.
    bool carry(bool cut)
    {
        if (!m_box->hasSelectedText() || m_box->echoMode() != QLineEdit::Normal || (cut && m_box->isReadOnly()))
            return false;
        const int from = m_box->selectionStart();
        const int to = m_box->selectionEnd();
        if (!markBetween(from, to)) return false;
        const QString stored = storedBetween(from, to);
        carried() = {LongText::readable(stored), stored};
        QGuiApplication::clipboard()->setText(carried().put);
        if (cut) m_box->del();
        return true;
    }

    // A paste of what a box of a stored text carried: its stored characters, shown as such a box shows
    // them. False, for the box to paste, on any other clipboard.
    bool pasteBack()
    {
        if (m_box->isReadOnly() || m_box->echoMode() != QLineEdit::Normal) return false;
        const QString text = QGuiApplication::clipboard()->text();
        if (text.isEmpty() || text != carried().put) return false;
        const QString stored = carried().stored;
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

    // A key that deletes without a choice: what it would take, stopped at the nearest mark; of a mark
    // next to the cursor, one of the characters it stands for. False, for the box to act, when it
    // would take no mark.
    bool keepMarks(const QKeyEvent* key)
    {
        if (m_marks.isEmpty() || m_box->isReadOnly() || m_box->hasSelectedText()) return false;
        const QString text = m_box->text();
        const int cursor = m_box->cursorPosition();
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        const bool plain = !(mods & ~Qt::ShiftModifier);
        bool back = true, copies = false;
        int from = cursor, to = cursor;
        if (key->matches(QKeySequence::DeleteCompleteLine)) {
            // The whole line, as when all of it is chosen: what it stands for goes to the clipboard.
            m_box->selectAll();
            return carry(true);
        } else if (key->matches(QKeySequence::DeleteStartOfWord)) {
            from = wordEdge(true);
        } else if (key->matches(QKeySequence::DeleteEndOfWord)) {
            back = false, to = wordEdge(false);
        } else if (key->matches(QKeySequence::DeleteEndOfLine)) {
            back = false, copies = true, to = int(text.size());
        } else if (key->key() == Qt::Key_Backspace && plain && cursor > 0) {
            from = characterBeside(text, cursor, true).first;
        } else if (key->matches(QKeySequence::Delete) && cursor < text.size()) {
            back = false, to = cursor + characterBeside(text, cursor, false).second;
        } else {
            return false;
        }
        const Mark* mark = markBetween(from, to, back);
        if (!mark) return false;
        // What lies between the cursor and the mark goes, as the key would take it; the mark stays.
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
    int wordEdge(bool back)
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

    // The box's own menu, whose Copy, Cut and Paste carry the stored characters as their keys do.
    void showMenu(const QPoint& at)
    {
        QMenu* menu = m_box->createStandardContextMenu();
        using BoxMenu::Item;
        for (QAction* action : menu->actions()) {
            std::function<void()> act;
            if (BoxMenu::take(action, m_box, Item::Copy)) {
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

    void noteState()
    {
        // Undo and Redo move the cursor before the box reports the text they changed: the state
        // before the change is kept until the change is followed.
        if (m_box->text() != m_followed) return;
        m_by = By::Unknown;
        m_before = m_box->text();
        m_cursor = m_box->cursorPosition();
        m_selectionStart = m_box->selectionStart();
        m_selectionLength = m_box->selectionLength();
        m_couldRedo = m_box->isRedoAvailable();
    }

    // Whether `now` is `was` with its characters from `from` to `to` replaced.
    static bool replaces(const QString& was, const QString& now, qsizetype from, qsizetype to)
    {
        if (from < 0 || from > to || to > was.size() || now.size() < from + (was.size() - to)) return false;
        return QStringView(now).left(from) == QStringView(was).left(from) &&
               QStringView(now).right(was.size() - to) == QStringView(was).mid(to);
    }

    // The state the box went back or on to by Undo (`back`) or Redo: the nearest it held before (or
    // after) the present one with its text; -1 when there is none.
    qsizetype heldState(size_t key, bool back) const
    {
        for (qsizetype i = back ? m_state - 1 : m_state + 1; i >= 0 && i < m_states.size(); i += back ? -1 : 1)
            if (m_states.at(i).key == key) return i;
        return -1;
    }

    void follow(const QString& now)
    {
        const QString& was = m_before;
        const size_t key = qHash(now);
        // Undo leaves a step to redo, and the box gives back a text it held: the state it held it in,
        // its marks where they were then. A new edit leaves none, and one made here is no Undo.
        qsizetype held = -1;
        const bool canRedo = m_box->isRedoAvailable();
        const bool ownEdit = m_coming.has_value();
        if (!ownEdit && (m_by == By::Undo || (m_by == By::Unknown && canRedo && !m_couldRedo))) {
            held = heldState(key, true);
        } else if (!ownEdit && m_by == By::Redo) {
            held = heldState(key, false);
        } else if (!ownEdit && m_couldRedo) {
            // Undo or Redo from the menu, or Redo of the last step (or an edit) when none is left.
            held = heldState(key, canRedo);
            if (held < 0 && canRedo) held = heldState(key, false);
        }
        if (!m_box->isUndoAvailable() && !canRedo) {
            // A text set whole (setText) replaces the rest with everything else.
            m_marks.clear();
            m_states = {{key, m_marks}};
            m_state = 0;
        } else if (held >= 0) {
            m_state = held;
            m_marks = m_states.at(held).marks;
        } else {
            if (!m_marks.isEmpty() || m_coming) followEdit(was, now);
            m_states.resize(m_state + 1);
            m_states.append({key, m_marks});
            m_state = m_states.size() - 1;
        }
        m_followed = now;
        noteState();
    }

    // Moves the marks with the edit that made `now` of `was`, dropping those it took, and puts in the
    // one it brought.
    void followEdit(const QString& was, const QString& now)
    {
        const qsizetype grown = now.size() - was.size();
        qsizetype from = -1, to = -1;
        const auto tryRange = [&](qsizetype a, qsizetype b) {
            if (from < 0 && replaces(was, now, a, b)) from = a, to = b;
        };
        // Typing, pasting, deleting and cutting replace the selection, or act at the cursor.
        if (m_selectionLength > 0) tryRange(m_selectionStart, m_selectionStart + m_selectionLength);
        if (m_selectionLength <= 0 && grown > 0) tryRange(m_cursor, m_cursor);
        if (m_selectionLength <= 0 && grown < 0) {
            tryRange(m_cursor + grown, m_cursor);
            tryRange(m_cursor, m_cursor - grown);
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

    using Marks = QList<Mark>;

    QLineEdit* m_box;
    QString m_whole;
    QString m_shown;
    QString m_followed;  // the text as the latest change followed left it
    bool m_mapped = true;
    Marks m_marks;                 // in the order they stand in the box
    std::optional<Mark> m_coming;  // the mark an edit made here puts in, where it goes
    // What the box held before the change it reports.
    QString m_before;
    int m_cursor = 0, m_selectionStart = -1, m_selectionLength = 0;
    bool m_couldRedo = false;
    By m_by = By::Unknown;  // the key being pressed undoes or redoes
    // The texts the box held, oldest first, each with its marks, and the one it holds: Undo and Redo
    // bring the marks back with the text.
    struct State {
        size_t key;
        Marks marks;
    };
    QList<State> m_states;
    qsizetype m_state = 0;
};
}  // namespace

void showStoredText(StoredTextBox* box, const QString& text) { box->showStored(text); }
void showStoredText(QLineEdit* box, const QString& text)
{
    delete HiddenRest::of(box);
    const LongText::Shown shown = LongText::forLine(text);
    setBoxText(box, shown.text);
    // Of a text longer than the box lays out, its beginning is shown, not the end before the "…".
    if (!shown.stretches.isEmpty()) box->setCursorPosition(0);
    if (box->text() != text) new HiddenRest(box, shown);
}
QString storedText(const StoredTextBox* box) { return box->stored(); }
QString storedText(const QLineEdit* box)
{
    const HiddenRest* rest = HiddenRest::of(box);
    return rest ? rest->stored() : box->text();
}

void setFittedText(QLabel* label, const QString& whole)
{
    // A name of any length is laid out only as far as a line holds.
    const QString text = LongText::line(whole);
    const QFontMetrics fm(label->font());
    // The room the label draws its text in: inside its margin, and after its indent on the text's side.
    const int m = label->margin();
    QRect box = label->contentsRect().adjusted(m, m, -m, -m);
    if (label->indent() > 0) {
        if (label->alignment() & Qt::AlignRight)
            box.setRight(box.right() - label->indent());
        else
            box.setLeft(box.left() + label->indent());
    }
    const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    const auto fits = [&](const QString& shown) {
        const QRect drawn = fm.boundingRect(QRect(0, 0, box.width(), box.height()), flags, shown);
        return drawn.width() <= box.width() && drawn.height() <= box.height();
    };
    if (fits(text)) {
        label->setText(text);
        label->setToolTip(QString());
        return;
    }
    // The longest beginning that fits with the ellipsis after it, found by halving.
    const QChar ellipsis(0x2026);
    const auto cut = [&](qsizetype length) { return text.left(length).trimmed() + ellipsis; };
    qsizetype low = 0, high = text.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (fits(cut(mid)))
            low = mid;
        else
            high = mid - 1;
    }
    // Ended at a word where one ends in the last third.
    qsizetype length = low;
    const qsizetype space = text.left(low + 1).lastIndexOf(QLatin1Char(' '));
    if (space > low * 2 / 3) length = space;
    label->setText(cut(length));
    label->setToolTip(text);
}

namespace {
// Keeps one grid's column of names fitted; a child of the grid, found again by its name.
class NameColumnFit : public QObject {
public:
    explicit NameColumnFit(QTableView* grid) : QObject(grid), m_grid(grid)
    {
        setObjectName(QStringLiteral("halvoraNameColumnFit"));
        grid->viewport()->installEventFilter(this);
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section) {
            if (section != m_column) fit(false);
        });
        connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fit(true); });
    }

    void set(int column, int designWidth)
    {
        m_column = column;
        m_designWidth = designWidth;
        fit(false);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) fit(false);
        return false;
    }

private:
    // `growOnly`: rows scrolled into view widen the column but never narrow it, so it holds still
    // while the person scrolls.
    void fit(bool growOnly)
    {
        QHeaderView* header = m_grid->horizontalHeader();
        if (m_fitting || m_column < 0 || m_column >= header->count() || header->isSectionHidden(m_column)) return;
        int others = 0;
        for (int section = 0; section < header->count(); ++section)
            if (section != m_column && !header->isSectionHidden(section)) others += header->sectionSize(section);
        const int room = m_grid->viewport()->width() - others;
        int width = std::max(m_designWidth, room);
        if (others + m_designWidth > m_grid->viewport()->width()) width = std::max(width, longestInView());
        if (growOnly) width = std::max(width, header->sectionSize(m_column));
        if (width == header->sectionSize(m_column)) return;
        m_fitting = true;
        m_grid->setColumnWidth(m_column, width);
        m_fitting = false;
    }

    // The width the longest name among the rows in view needs, inside the margins a cell keeps.
    int longestInView() const
    {
        const QAbstractItemModel* model = m_grid->model();
        if (!model || model->rowCount() == 0) return 0;
        const int first = std::max(0, m_grid->rowAt(0));
        int last = m_grid->rowAt(m_grid->viewport()->height() - 1);
        if (last < 0) last = model->rowCount() - 1;
        const QFontMetrics metrics(m_grid->font());
        const int margin = m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1;
        int longest = 0;
        for (int row = first; row <= last; ++row)
            longest = std::max(longest, metrics.horizontalAdvance(model->index(row, m_column).data().toString()));
        return longest + 2 * margin;
    }

    QTableView* m_grid;
    int m_column = -1;
    int m_designWidth = 0;
    bool m_fitting = false;
};
}  // namespace

void fitNameColumn(QTableView* grid, int column, int designWidth)
{
    QObject* kept = grid->findChild<QObject*>(QStringLiteral("halvoraNameColumnFit"), Qt::FindDirectChildrenOnly);
    auto* fit = kept ? static_cast<NameColumnFit*>(kept) : new NameColumnFit(grid);
    fit->set(column, designWidth);
}

}  // namespace WindowParts
