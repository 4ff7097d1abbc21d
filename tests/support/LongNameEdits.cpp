/*
 * Builds the rows of a data-driven test for a one-line box that shows a long name cut off with
 * "…". Each row pairs a Run with the name the box must store and, where it matters, the text the
 * clipboard must hold. A Run is a list of Step closures over a QLineEdit: key presses, input
 * method events, menu choices or direct cursor moves. steps() gives the box focus and then applies
 * the Steps in order. differs checks the clipboard first and then the stored bytes, reporting the
 * first place they part rather than printing 12,000 characters.
 */
#include "LongNameEdits.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include "TestSupport.h"
#include "platform/LongText.h"

namespace LongNameEdits {

namespace {
// Where the box shows "…" for the rest, and where a word is typed into what it shows.
constexpr int kMark = LongText::kBox - 1;
// The expected texts put edits here in the whole name (see `at`), so this position counts the same
// in the box and in the stored name.
constexpr int kMiddle = 5000;
const QString kEllipsis(QChar(0x2026));

using Step = std::function<void(QLineEdit*)>;

// Places the cursor, then sends each character of `text` as a key click, which clears any
// selection.
Step typing(int position, const QString& text)
{
    return [=](QLineEdit* box) {
        box->setCursorPosition(position);
        QTest::keyClicks(box, text);
    };
}
// Types wherever the cursor or selection already is.
Step typed(const QString& text)
{
    return [=](QLineEdit* box) { QTest::keyClicks(box, text); };
}
Step pressing(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return [=](QLineEdit* box) { QTest::keyClick(box, key, modifiers); };
}
const Step undo = pressing(Qt::Key_Z, Qt::ControlModifier);
const Step redo = pressing(Qt::Key_Y, Qt::ControlModifier);
// A second redo shortcut, so rows can check that Ctrl+Y and Ctrl+Shift+Z redo alike.
const Step redoByZ = pressing(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
const Step chooseAll = pressing(Qt::Key_A, Qt::ControlModifier);
// Selects just the one character at kMark, the "…" itself.
const Step choosingTheMark = [](QLineEdit* box) { box->setSelection(kMark, 1); };
// Ctrl+Z until the box has nothing left to undo.
const Step undoingAll = [](QLineEdit* box) {
    // Capped at 20 presses, so the loop ends even if undo stays available.
    for (int i = 0; i < 20 && box->isUndoAvailable(); ++i) QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
};
const Step typingTheMarksCharacter = [](QLineEdit* box) {
    // A key press whose text is "…" with no known key, so the box takes it as a typed character
    // and not as a paste or a set text.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, kEllipsis);
    QApplication::sendEvent(box, &press);
};

// What an input method sends the box: `commit` put in place of `length` characters from `from` (relative
// to the cursor), and `composing` shown as the text being composed. On-screen keyboards and several
// composition engines delete this way rather than by Backspace and Delete.
Step inputMethod(const QString& commit, int from = 0, int length = 0, const QString& composing = QString())
{
    return [=](QLineEdit* box) {
        // The composing text is shown with no attributes. The commit replaces `length` characters
        // starting `from` places from the cursor; for example, -1 and 1 remove the character
        // before the cursor, as Backspace would.
        QInputMethodEvent event(composing, {});
        event.setCommitString(commit, from, length);
        QCoreApplication::sendEvent(box, &event);
    };
}

// Chooses the entry of the box's own menu whose caption begins with `caption`.
Step fromMenu(const QString& caption)
{
    return [=](QLineEdit* box) {
        QMenu* menu = TestSupport::openOwnMenu(box);
        QAction* chosen = TestSupport::menuEntry(menu, caption);
        // qFatal stops the whole run, so a disabled entry fails loudly instead of the step doing
        // nothing.
        if (!chosen->isEnabled()) qFatal("%s is not enabled in the box's menu", qPrintable(caption));
        chosen->trigger();
        // Closing the menu lets the next menu step open a fresh one.
        menu->close();
    };
}

Run steps(const QList<Step>& list)
{
    return [=](QLineEdit* box) {
        // Focus is set first so that key clicks and shortcuts reach the box.
        box->setFocus();
        for (const Step& step : list) step(box);
    };
}
}  // namespace

QString name(const QString& word)
{
    QString text;
    // With the word "Bread", the text is "Bread 0 Bread 1 …", grown until it has at least 12,000
    // characters and then cut to exactly 12,000. The last piece may therefore end mid-word.
    for (int i = 0; text.size() < 12000; ++i) text += QStringLiteral("%1 %2 ").arg(word).arg(i);
    return text.left(12000);
}

void addRows(const QString& name)
{
    // The columns must exist before any newRow, and each row's values are streamed in this order:
    // run, expected, copied.
    QTest::addColumn<Run>("run");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("copied");
    // The whole name with `text` inserted at `position`; for example, at(5000, "Q") keeps the
    // first 5,000 characters, adds Q, then the other 7,000.
    const auto at = [&](int position, const QString& text) { return name.left(position) + text + name.mid(position); };
    const QString q = QStringLiteral("Q");
    // A null "copied" means the clipboard is not checked for this row.
    QTest::newRow("Q at 5,000, undone, redone")
        << steps({typing(kMiddle, q), undo, redo}) << at(kMiddle, q) << QString();
    QTest::newRow("Q at 5,000, undone") << steps({typing(kMiddle, q), undo}) << name << QString();
    QTest::newRow("Q at 5,000, undone, redone, undone")
        << steps({typing(kMiddle, q), undo, redoByZ, undo}) << name << QString();
    QTest::newRow("Q at 5,000, undone, R typed at the start")
        << steps({typing(kMiddle, q), undo, typing(0, QStringLiteral("R"))}) << QStringLiteral("R") + name << QString();
    QTest::newRow("Q at 5,000 and R after the rest, both undone, both redone")
        << steps({typing(kMiddle, q), pressing(Qt::Key_End), typed(QStringLiteral("R")), undo, undo, redo, redoByZ})
        << at(kMiddle, q) + QStringLiteral("R") << QString();
    QTest::newRow("Q at 5,000 and R after the rest, both undone, one redone")
        << steps({typing(kMiddle, q), pressing(Qt::Key_End), typed(QStringLiteral("R")), undo, undo, redo})
        << at(kMiddle, q) << QString();
    QTest::newRow("Q at 5,000, undone and redone from the box's menu")
        << steps({typing(kMiddle, q), fromMenu(QStringLiteral("&Undo")), fromMenu(QStringLiteral("&Redo"))})
        << at(kMiddle, q) << QString();
    // A key that deletes without a choice takes one character the "…" stands for, never all of them.
    const QString lastGone = name.chopped(1);
    QTest::newRow("End, Backspace") << steps({pressing(Qt::Key_End), pressing(Qt::Key_Backspace)}) << lastGone
                                    << QString();
    QTest::newRow("End, Backspace, undone")
        << steps({pressing(Qt::Key_End), pressing(Qt::Key_Backspace), undo}) << name << QString();
    QTest::newRow("End, Backspace, undone, redone")
        << steps({pressing(Qt::Key_End), pressing(Qt::Key_Backspace), undo, redo}) << lastGone << QString();
    QTest::newRow("End, Backspace, undone and redone from the box's menu")
        << steps({pressing(Qt::Key_End), pressing(Qt::Key_Backspace), fromMenu(QStringLiteral("&Undo")),
                  fromMenu(QStringLiteral("&Redo")), fromMenu(QStringLiteral("&Undo"))})
        << name << QString();
    // Each Backspace takes one more character of the rest, so three leave chopped(3), and Q then
    // goes after them.
    QTest::newRow("End, Backspace three times, Q typed")
        << steps({pressing(Qt::Key_End), pressing(Qt::Key_Backspace), pressing(Qt::Key_Backspace),
                  pressing(Qt::Key_Backspace), typed(q)})
        << name.chopped(3) + q << QString();
    QTest::newRow("End, Ctrl+Backspace") << steps({pressing(Qt::Key_End),
                                                   pressing(Qt::Key_Backspace, Qt::ControlModifier)})
                                         << lastGone << QString();
    // Delete just before the mark removes the name's character at kMark, the first one hidden
    // behind the "…", and keeps the rest after it.
    QTest::newRow("Delete before the \"…\"")
        << steps({[](QLineEdit* box) { box->setCursorPosition(kMark); }, pressing(Qt::Key_Delete)})
        << name.left(kMark) + name.mid(kMark + 1) << QString();
    QTest::newRow("Ctrl+Delete before the \"…\"")
        << steps({[](QLineEdit* box) { box->setCursorPosition(kMark); }, pressing(Qt::Key_Delete, Qt::ControlModifier)})
        << name.left(kMark) + name.mid(kMark + 1) << QString();
    // A word deleted back from after the "…" stops at it.
    QTest::newRow("End, \" Q\" typed, Ctrl+Backspace three times")
        << steps({pressing(Qt::Key_End), typed(QStringLiteral(" Q")), pressing(Qt::Key_Backspace, Qt::ControlModifier),
                  pressing(Qt::Key_Backspace, Qt::ControlModifier), pressing(Qt::Key_Backspace, Qt::ControlModifier)})
        << lastGone << QString();
    // Deleting the chosen mark drops the whole rest, leaving the first kMark characters, and undo
    // then redo return to that state.
    QTest::newRow("the \"…\" chosen, deleted, undone, redone")
        << steps({choosingTheMark, pressing(Qt::Key_Delete), undo, redo}) << name.left(kMark) << QString();
    // Copy and Cut carry the whole name; what was cut, pasted back, comes back as it was.
    QTest::newRow("all copied") << steps({chooseAll, pressing(Qt::Key_C, Qt::ControlModifier)}) << name << name;
    QTest::newRow("all cut, pasted back")
        << steps({chooseAll, pressing(Qt::Key_X, Qt::ControlModifier), pressing(Qt::Key_V, Qt::ControlModifier)})
        << name << name;
    QTest::newRow("all copied by Ctrl+Insert, deleted, pasted back by Shift+Insert")
        << steps({chooseAll, pressing(Qt::Key_Insert, Qt::ControlModifier), pressing(Qt::Key_Delete),
                  pressing(Qt::Key_Insert, Qt::ShiftModifier)})
        << name << name;
    QTest::newRow("all cut and pasted back from the box's menu")
        << steps({chooseAll, fromMenu(QStringLiteral("Cu&t")), fromMenu(QStringLiteral("&Paste"))}) << name << name;
    // Typing over the full selection leaves just "Q", while the clipboard keeps the name copied
    // just before.
    QTest::newRow("all copied from the box's menu, Q typed over it")
        << steps({chooseAll, fromMenu(QStringLiteral("&Copy")), typed(q)}) << q << name;
    // A box holds a "…" for each long text pasted into it.
    const Step copyAll = [](QLineEdit* box) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Home);
    };
    const Step paste = pressing(Qt::Key_V, Qt::ControlModifier);
    // After the paste, the cursor stands after the pasted copy's "…", so Backspace takes that
    // copy's last character: lastGone followed by the untouched name.
    QTest::newRow("all copied, pasted at the start, Backspace")
        << steps({copyAll, paste, pressing(Qt::Key_Backspace)}) << lastGone + name << name;
    // After the paste is undone and redone, End goes past the original name, so it is the second
    // name that loses its last character.
    QTest::newRow("all copied, pasted at the start, undone, redone, End, Backspace")
        << steps({copyAll, paste, undo, redo, pressing(Qt::Key_End), pressing(Qt::Key_Backspace)}) << name + lastGone
        << name;
    // Replacing everything with a typed word leaves no rest behind: exactly "Bread" is stored.
    QTest::newRow("all replaced by a word, undone, redone")
        << steps({chooseAll, typed(QStringLiteral("Bread")), undo, redo}) << QStringLiteral("Bread") << QString();
    // A "…" the person types is theirs: it stands for nothing.
    QTest::newRow("the mark replaced by a typed \"…\", undone, redone")
        << steps({choosingTheMark,
                  [](QLineEdit* box) {
                      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, kEllipsis);
                      QApplication::sendEvent(box, &press);
                  },
                  undo, redo})
        << name.left(kMark) + kEllipsis << QString();
    // Undo takes back what the box took back, the rest with it, though the text it shows was also shown
    // with another rest (one character shorter, or none).
    QTest::newRow("End, Backspace twice, Q typed, all undone")
        << steps(
               {pressing(Qt::Key_End), pressing(Qt::Key_Backspace), pressing(Qt::Key_Backspace), typed(q), undoingAll})
        << name << QString();
    // Undoing all of it, the typed "…" and Q included, must bring back the whole name, rest and
    // all.
    QTest::newRow("the mark replaced by a typed \"…\", Q typed, all undone")
        << steps({choosingTheMark, typingTheMarksCharacter, typed(q), undoingAll}) << name << QString();
    // An input method's delete or commit next to or over the "…" does what the keys do.
    QTest::newRow("End, an input method's delete before the cursor")
        << steps({pressing(Qt::Key_End), inputMethod(QString(), -1, 1)}) << lastGone << QString();
    QTest::newRow("End, an input method's delete before the cursor twice, Q committed")
        << steps({pressing(Qt::Key_End), inputMethod(QString(), -1, 1), inputMethod(QString(), -1, 1), inputMethod(q)})
        << name.chopped(2) + q << QString();
    QTest::newRow("End, an input method's delete before the cursor, undone, redone")
        << steps({pressing(Qt::Key_End), inputMethod(QString(), -1, 1), undo, redo}) << lastGone << QString();
    QTest::newRow("an input method's delete after the cursor before the \"…\"")
        << steps({[](QLineEdit* box) { box->setCursorPosition(kMark); }, inputMethod(QString(), 0, 1)})
        << name.left(kMark) + name.mid(kMark + 1) << QString();
    // The delete spans " Q" and one more character, yet the whole name is expected unchanged,
    // because the span stops at the rest.
    QTest::newRow("End, \" Q\" typed, an input method's delete of three characters before the cursor")
        << steps({pressing(Qt::Key_End), typed(QStringLiteral(" Q")), inputMethod(QString(), -3, 3)}) << name
        << QString();
    // The composed Q is shown only while composing; after the commit, exactly one Q follows
    // lastGone.
    QTest::newRow("End, an input method's delete before the cursor with Q composed, committed")
        << steps({pressing(Qt::Key_End), inputMethod(QString(), -1, 1, q), inputMethod(q)}) << lastGone + q
        << QString();
    // A commit over the chosen mark replaces the whole rest, as the typed Q would.
    QTest::newRow("the \"…\" chosen, Q committed over it by an input method")
        << steps({choosingTheMark, inputMethod(q)}) << name.left(kMark) + q << QString();
    // Positions the cursor directly, with no key, then commits Q; the result must match typing Q
    // there.
    QTest::newRow("Q committed by an input method at 5,000")
        << steps({[](QLineEdit* box) { box->setCursorPosition(kMiddle); }, inputMethod(q)}) << at(kMiddle, q)
        << QString();
}

QString differs(const QByteArray& bytes, const QString& expected, const QString& copied)
{
    // The clipboard is compared first, and only when `copied` is not null. On a mismatch, the
    // report recurses on the clipboard text against `copied`, with no clipboard check in that
    // call.
    const QString onClipboard = QGuiApplication::clipboard()->text();
    if (!copied.isNull() && onClipboard != copied)
        return QStringLiteral("the clipboard holds %1 characters, %2 copied: ")
                   .arg(onClipboard.size())
                   .arg(copied.size()) +
               differs(onClipboard.toUtf8(), copied);
    // The fast path compares the raw bytes with the UTF-8 encoding of `expected`.
    if (bytes == expected.toUtf8()) return QString();
    const QString stored = QString::fromUtf8(bytes);
    // `i` ends at the first index where the two texts differ, or at the shorter length. For
    // "abcX…" against "abcY…" it stops at 3, and up to 8 characters from there are quoted from
    // each.
    int i = 0;
    while (i < stored.size() && i < expected.size() && stored.at(i) == expected.at(i)) ++i;
    return QStringLiteral("%1 characters stored, %2 expected; they part at %3 (\"%4\" for \"%5\")")
        .arg(stored.size())
        .arg(expected.size())
        .arg(i)
        .arg(stored.mid(i, 8), expected.mid(i, 8));
}

}  // namespace LongNameEdits
