// Stored texts shown in text boxes (WindowParts::showStoredText, StoredTextBox, LongText::Shown): what
// a box gives back unchanged is the stored text byte for byte, whatever line ends and spaces it holds
// and however long its lines are; what a person changes is stored with the rest as it was, and what
// leaves the box by copy or cut is what is stored.

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtTest>
#include <functional>

#include "TestSupport.h"
#include "platform/LongText.h"
#include "platform/StoredTextBox.h"
#include "platform/WindowParts.h"

namespace {
// Shows stored texts in a StoredTextBox or a QLineEdit through WindowParts::showStoredText,
// applies an edit built as an Edit closure (typed characters, key presses, a selection, or a paste
// by keys, menu or drop), then compares WindowParts::storedText with the text expected and, where
// a row asks, the clipboard. Positions given to the edits are box positions, where a CR LF is one
// character and a break made for showing is one more, so each row's expected text is cut at the
// matching stored index. LongText::Edits and the byte conversions are also called directly,
// without a box.
const QString kLines = QStringLiteral("one\r\ntwo\rthree") + QChar(QChar::Nbsp) + QStringLiteral("four") +
                       QChar(QChar::LineSeparator) + QStringLiteral("five") + QChar(QChar::ParagraphSeparator) +
                       QStringLiteral("six\r\n");
// One line longer than a box lays out at once: words, and a run without a space to break after.
const QString kOneLine = QString(LongText::kBox + 500, QLatin1Char('w')) + QStringLiteral(" words ").repeated(3000);

using Edit = std::function<void(QWidget* box)>;

// Types each character as a key that writes it, any character (QTest types Latin-1 only).
void typeText(QWidget* box, const QString& text)
{
    // Key_unknown with a text makes the box insert that text rather than act on a key, so
    // characters outside Latin-1, such as the non-breaking space, the word joiner and the
    // ellipsis, go in as typed.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
    }
}

// Moves the cursor to a box position, where a CR LF counts as one; a box that is not a
// StoredTextBox is taken to be a QLineEdit.
void at(QWidget* box, int position)
{
    if (auto* edit = qobject_cast<StoredTextBox*>(box)) {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(position);
        edit->setTextCursor(cursor);
    } else {
        qobject_cast<QLineEdit*>(box)->setCursorPosition(position);
    }
}
// Each maker captures its arguments by value, so a row's edit can be run long after the data
// function has returned.
Edit typing(int position, const QString& text)
{
    return [=](QWidget* box) {
        at(box, position);
        typeText(box, text);
    };
}
Edit pressing(int position, Qt::Key key)
{
    return [=](QWidget* box) {
        at(box, position);
        QTest::keyClick(box, key);
    };
}
// Keys pressed one after another from `position` on.
Edit keys(int position, const QList<QKeyCombination>& combinations)
{
    return [=](QWidget* box) {
        at(box, position);
        for (const QKeyCombination k : combinations) QTest::keyClick(box, k.key(), k.keyboardModifiers());
    };
}
// The characters from `from` to `to` chosen, then keys pressed one after another.
Edit choosing(int from, int to, const QList<QKeyCombination>& combinations)
{
    // Setting the position and then the anchor with KeepAnchor chooses the characters between
    // them; an empty list of keys only chooses them, so the next typed text replaces the choice.
    return [=](QWidget* box) {
        auto* edit = qobject_cast<StoredTextBox*>(box);
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
        for (const QKeyCombination k : combinations) QTest::keyClick(box, k.key(), k.keyboardModifiers());
    };
}
Edit pasting(int position, const QString& text)
{
    return [=](QWidget* box) {
        // The clipboard is set before the cursor is placed, so Ctrl+V pastes exactly `text` and
        // never what an earlier row left there.
        QGuiApplication::clipboard()->setText(text);
        at(box, position);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    };
}
Edit replacingAll(const QString& text)
{
    return [=](QWidget* box) {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        typeText(box, text);
    };
}
Edit pastingOverAll(const QString& text)
{
    return [=](QWidget* box) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    };
}
// `text` put in where the cursor is by `route`: Ctrl+V, Shift+Insert, the box's own menu, or dropped
// there from another program.
void pasteBy(StoredTextBox* box, const QString& route, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    if (route == QLatin1String("Ctrl+V")) {
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else if (route == QLatin1String("Shift+Insert")) {
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (route == QLatin1String("menu")) {
        QMenu* menu = TestSupport::openOwnMenu(box);
        TestSupport::menuEntry(menu, QStringLiteral("&Paste"))->trigger();
        menu->close();
    } else {
        // Enter, move and drop are sent in that order to the viewport, where a QTextEdit takes
        // drag events; ensureCursorVisible first keeps cursorRect's centre within the viewport, so
        // the drop lands at the cursor.
        QMimeData data;
        data.setText(text);
        box->ensureCursorVisible();
        const QPoint place = box->cursorRect().center();
        QDragEnterEvent enter(place, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &enter);
        QDragMoveEvent move(place, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &move);
        QDropEvent drop(place, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &drop);
    }
}

// Keys are pressed before any text is typed; an empty thenTyped types nothing.
Edit keysThenTyping(const QList<QKeyCombination>& combinations, const QString& thenTyped = QString())
{
    return [=](QWidget* box) {
        for (const QKeyCombination k : combinations) QTest::keyClick(box, k.key(), k.keyboardModifiers());
        typeText(box, thenTyped);
    };
}
}  // namespace

// Registering Edit lets addColumn<Edit> and QFETCH carry the closures through the test data.
Q_DECLARE_METATYPE(Edit)

using TestSupport::longestBlock;

class TestLongText : public QObject {
    Q_OBJECT

private slots:
    void storedAsChanged_data();
    void storedAsChanged();
    void textMovedWithinTheBox();
    void longPastesGoInInPieces_data();
    void longPastesGoInInPieces();
    void bytesReadAndWrittenBack_data();
    void bytesReadAndWrittenBack();
};

void TestLongText::storedAsChanged_data()
{
    QTest::addColumn<bool>("oneLine");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("expected");
    // A null string, as `nothing` is, skips the clipboard check; an empty one would require the
    // clipboard to be empty.
    QTest::addColumn<QString>("copied");  // on the clipboard afterwards, where it matters
    const Edit none = [](QWidget*) {};
    const QString nothing;
    // In kLines, box position 3 is the single character the box shows for the first CR LF.
    const int firstEnd = 3;  // after "one", before its CR LF
    const QString nbsp(QChar::Nbsp);
    const QKeyCombination undo(Qt::ControlModifier, Qt::Key_Z);
    const QKeyCombination redo(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
    const QKeyCombination copy(Qt::ControlModifier, Qt::Key_C);
    const QKeyCombination cut(Qt::ControlModifier, Qt::Key_X);
    const QKeyCombination paste(Qt::ControlModifier, Qt::Key_V);
    QTest::newRow("line ends and spaces, unchanged") << false << kLines << none << kLines << nothing;
    QTest::newRow("a letter typed at the end")
        << false << kLines << typing(28, QStringLiteral("x")) << kLines + QStringLiteral("x") << nothing;
    QTest::newRow("Enter at the end of a line ended by CR LF")
        << false << kLines << pressing(firstEnd, Qt::Key_Return)
        << kLines.left(firstEnd) + QStringLiteral("\n") + kLines.mid(firstEnd) << nothing;
    // Delete on the shown line end removes both stored characters: kLines.left(3) + kLines.mid(5).
    QTest::newRow("a CR LF deleted") << false << kLines << pressing(firstEnd, Qt::Key_Delete)
                                     << kLines.left(firstEnd) + kLines.mid(firstEnd + 2) << nothing;
    QTest::newRow("a CR LF deleted, undone, redone and undone")
        << false << kLines << keys(firstEnd, {QKeyCombination(Qt::Key_Delete), undo, redo, undo}) << kLines << nothing;
    QTest::newRow("a non-breaking space deleted")
        << false << kLines << pressing(14, Qt::Key_Backspace) << kLines.left(14) + kLines.mid(15) << nothing;
    // Box position 5 falls between "t" and "w" of "two"; in the stored text that place is index 6,
    // one on because of the CR LF before it.
    QTest::newRow("a non-breaking space typed")
        << false << kLines << typing(5, nbsp) << kLines.left(6) + nbsp + kLines.mid(6) << nothing;
    QTest::newRow("a non-breaking space pasted")
        << false << kLines << pasting(5, QStringLiteral("a") + nbsp + QStringLiteral("b"))
        << kLines.left(6) + QStringLiteral("a") + nbsp + QStringLiteral("b") + kLines.mid(6) << nothing;
    // "e", CR LF, "two", CR, "three", a non-breaking space.
    QTest::newRow("across line ends, copied")
        << false << kLines << choosing(2, 15, {copy}) << kLines << kLines.mid(2, 14);
    // Choosing box positions 2 to 15 takes 13 shown characters; they are 14 stored, the CR LF
    // among them counting twice.
    QTest::newRow("across line ends, cut and pasted back")
        << false << kLines << choosing(2, 15, {cut, paste}) << kLines << kLines.mid(2, 14);

    // Bytes another tool stored that are not UTF-8 (a stray byte, an overlong "/", a surrogate written
    // as bytes), each kept as the byte it was through edits anywhere around them.
    const QString bytes = LongText::fromBytes(QByteArray::fromHex("6FFF6EC0AF650D0A74EDA08077"));
    const QString shownBytes = QStringLiteral("o\uFFFDn\uFFFD\uFFFDe\r\nt\uFFFD\uFFFD\uFFFDw");
    QTest::newRow("bytes not UTF-8, unchanged") << false << bytes << none << bytes << nothing;
    QTest::newRow("bytes not UTF-8, letters typed at both ends") << false << bytes << Edit([](QWidget* box) {
        typing(0, QStringLiteral("A"))(box);
        // With "A" typed in front, the end of the 12 shown characters is box position 13.
        typing(13, QStringLiteral("Z"))(box);  // after "A" and the 12 shown
    }) << QStringLiteral("A") + bytes + QStringLiteral("Z") << nothing;
    QTest::newRow("bytes not UTF-8, one deleted, one typed over") << false << bytes << Edit([](QWidget* box) {
        pressing(2, Qt::Key_Backspace)(box);
        choosing(2, 3, {})(box);
        typeText(box, QStringLiteral("x"));
    }) << bytes.left(1) + QStringLiteral("nx") + bytes.mid(4) << nothing;
    // Box positions 0 to 11 stand for 12 characters of the shown string, since its CR LF is two
    // characters there and one in the box.
    QTest::newRow("bytes not UTF-8, copied as the box shows them")
        << false << bytes << choosing(0, 11, {copy}) << bytes << shownBytes.left(12);

    // A line too long to lay out at once: shown in pieces, the first broken after kBox characters.
    const int piece = LongText::kBox;
    QTest::newRow("long line, unchanged") << false << kOneLine << none << kOneLine << nothing;
    // Past the break made for showing, box positions run one ahead of stored ones, so box position
    // kBox + 10 is stored index kBox + 9.
    QTest::newRow("long line, a letter typed in its second piece")
        << false << kOneLine << typing(piece + 10, QStringLiteral("x"))
        << kOneLine.left(piece + 9) + QStringLiteral("x") + kOneLine.mid(piece + 9) << nothing;
    // Backspace just after the break passes over it and removes the last stored character of the
    // first piece, index kBox - 1, leaving the break no mark in the stored text.
    QTest::newRow("long line, Backspace after a break made for showing")
        << false << kOneLine << pressing(piece + 1, Qt::Key_Backspace) << kOneLine.left(piece - 1) + kOneLine.mid(piece)
        << nothing;
    // Delete just before the break removes the first character of the second piece, stored index
    // kBox.
    QTest::newRow("long line, Delete before a break made for showing")
        << false << kOneLine << pressing(piece, Qt::Key_Delete) << kOneLine.left(piece) + kOneLine.mid(piece + 1)
        << nothing;
    // Shift+End chooses the last character of the first piece, Shift+Right carries the choice
    // across the break to the next character, and "x" replaces those two stored characters.
    QTest::newRow("long line, Shift+End and on across a break, replaced")
        << false << kOneLine
        << keys(piece - 1, {QKeyCombination(Qt::ShiftModifier, Qt::Key_End),
                            QKeyCombination(Qt::ShiftModifier, Qt::Key_Right), QKeyCombination(Qt::Key_X)})
        << kOneLine.left(piece - 1) + QStringLiteral("x") + kOneLine.mid(piece + 1) << nothing;
    QTest::newRow("long line, across a break deleted and undone")
        << false << kOneLine << choosing(piece - 3, piece + 4, {QKeyCombination(Qt::Key_Delete), undo}) << kOneLine
        << nothing;
    // Seven box positions across a break hold six stored characters, the break adding none.
    QTest::newRow("long line, across a break copied")
        << false << kOneLine << choosing(piece - 3, piece + 4, {copy}) << kOneLine << kOneLine.mid(piece - 3, 6);
    QTest::newRow("long line, Enter in its second piece")
        << false << kOneLine << pressing(piece + 12, Qt::Key_Return)
        << kOneLine.left(piece + 11) + QStringLiteral("\n") + kOneLine.mid(piece + 11) << nothing;
    // A word joiner the person types is stored like any other character, whatever the box adds
    // where it breaks a line for showing.
    QTest::newRow("long line, a word joiner of the person's kept")
        << false << kOneLine << typing(piece + 12, QString(QChar(0x2060)))
        << kOneLine.left(piece + 11) + QChar(0x2060) + kOneLine.mid(piece + 11) << nothing;
    QTest::newRow("long line, copied whole and pasted at its end")
        << false << kOneLine
        << keys(0, {QKeyCombination(Qt::ControlModifier, Qt::Key_A), copy,
                    QKeyCombination(Qt::ControlModifier, Qt::Key_End), paste})
        << kOneLine + kOneLine << kOneLine;
    QTest::newRow("long line, cut whole")
        << false << kOneLine << keys(0, {QKeyCombination(Qt::ControlModifier, Qt::Key_A), cut}) << QString()
        << kOneLine;
    QTest::newRow("long line, replaced and undone")
        << false << kOneLine
        << keys(0, {QKeyCombination(Qt::ControlModifier, Qt::Key_A), QKeyCombination(Qt::Key_N), undo}) << kOneLine
        << nothing;
    QTest::newRow("long line, replaced") << false << kOneLine << replacingAll(QStringLiteral("new")) << "new"
                                         << nothing;

    QTest::newRow("one line box, line ends kept")
        << true << kLines << typing(0, QStringLiteral("x")) << QStringLiteral("x") + kLines << nothing;
    QTest::newRow("one line box, long, unchanged") << true << kOneLine << none << kOneLine << nothing;
    QTest::newRow("one line box, long, a letter deleted")
        << true << kOneLine << pressing(0, Qt::Key_Delete) << kOneLine.mid(1) << nothing;
    // A long text in a one line box shows at most kBox characters, the last a "…" standing for the
    // rest; box position kBox is after that mark, so typing there goes after the whole rest.
    QTest::newRow("one line box, long, typed after the rest")
        << true << kOneLine << typing(LongText::kBox, QStringLiteral("x")) << kOneLine + QStringLiteral("x") << nothing;
    // Backspace after the "…" takes one character of the rest, never the rest.
    QTest::newRow("one line box, long, Backspace after the rest")
        << true << kOneLine << pressing(LongText::kBox, Qt::Key_Backspace) << kOneLine.chopped(1) << nothing;
    QTest::newRow("one line box, long, replaced")
        << true << kOneLine << replacingAll(QStringLiteral("new")) << "new" << nothing;
    // A "…" the person types or pastes is theirs, never the one standing for the rest.
    const QString address = QStringLiteral("https://example.org/news") + QChar(0x2026);
    const QString ellipsis = QString(QChar(0x2026));
    QTest::newRow("one line box, long, replaced by a typed text ending in the mark's character")
        << true << kOneLine << replacingAll(address) << address << nothing;
    QTest::newRow("one line box, long, replaced by a pasted text ending in the mark's character")
        << true << kOneLine << pastingOverAll(address) << address << nothing;
    // End then Shift+Left chooses the mark itself; typing "…" over it stores the first kBox - 1
    // characters and the typed "…", and the rest the mark stood for is gone.
    QTest::newRow("one line box, long, the mark replaced by a typed one")
        << true << kOneLine << keysThenTyping({Qt::Key_End, Qt::ShiftModifier | Qt::Key_Left}, ellipsis)
        << kOneLine.left(LongText::kBox - 1) + ellipsis << nothing;
    QTest::newRow("one line box, long, the mark's character typed before the mark")
        << true << kOneLine << typing(LongText::kBox - 1, address)
        << kOneLine.left(LongText::kBox - 1) + address + kOneLine.mid(LongText::kBox - 1) << nothing;
    QTest::newRow("one line box, long, the mark chosen, deleted and typed after")
        << true << kOneLine
        << keysThenTyping({Qt::Key_End, Qt::ShiftModifier | Qt::Key_Left, Qt::Key_Backspace}, ellipsis)
        << kOneLine.left(LongText::kBox - 1) + ellipsis << nothing;
    QTest::newRow("one line box, long, all deleted, undone, then typed into")
        << true << kOneLine
        << keysThenTyping(
               {Qt::ControlModifier | Qt::Key_A, Qt::Key_Delete, Qt::ControlModifier | Qt::Key_Z, Qt::Key_Home},
               QStringLiteral("x"))
        << QStringLiteral("x") + kOneLine << nothing;
}

void TestLongText::storedAsChanged()
{
    QFETCH(bool, oneLine);
    QFETCH(QString, whole);
    QFETCH(Edit, edit);
    QFETCH(QString, expected);
    QFETCH(QString, copied);
    // Cleared, so a clipboard check can pass only on what this row copied or cut.
    QGuiApplication::clipboard()->clear();
    StoredTextBox text;
    QLineEdit line;
    // Both boxes are made and only one is used, so that one pointer drives whichever kind the row
    // names.
    QWidget* box = oneLine ? static_cast<QWidget*>(&line) : &text;
    box->show();
    box->setFocus();
    if (oneLine) {
        WindowParts::showStoredText(&line, whole);
        QVERIFY(line.text().size() <= LongText::kBox);
    } else {
        WindowParts::showStoredText(&text, whole);
        // The laid out lines are checked against kBox with two characters of slack.
        QVERIFY2(longestBlock(&text) <= LongText::kBox + 2, qPrintable(QString::number(longestBlock(&text))));
    }
    edit(box);
    const QString stored = oneLine ? WindowParts::storedText(&line) : WindowParts::storedText(&text);
    // Reports the two lengths and the first index where they part rather than the texts
    // themselves, which for kOneLine run to tens of thousands of characters.
    const auto differs = [](const QString& got, const QString& wanted) {
        int i = 0;
        while (i < got.size() && i < wanted.size() && got.at(i) == wanted.at(i)) ++i;
        return QStringLiteral("%1 characters, %2 expected; differs from %3").arg(got.size()).arg(wanted.size()).arg(i);
    };
    QVERIFY2(stored == expected, qPrintable(differs(stored, expected)));
    if (!copied.isNull()) {
        const QString clipboard = QGuiApplication::clipboard()->text();
        QVERIFY2(clipboard == copied, qPrintable(differs(clipboard, copied)));
    }
}

// Text dragged within a box: the box reports the place it left and the place it went as one change.
// What lies between keeps its stored form.
void TestLongText::textMovedWithinTheBox()
{
    const LongText::Shown shown = LongText::forBox(kLines);
    // Box positions 3 to 12 of the shown form; stored, the same span is kLines.mid(3, 11), with
    // its CR LF and lone CR as they were.
    const QString between = shown.text.mid(3, 10);  // LF, "two", LF, "three"
    LongText::Edits later(shown, shown.text);
    // The first 13 box characters, "one" and what follows, become what followed and then "one":
    // the word moves to after "three", and only the moved word is new text.
    later.change(0, 13, between + QStringLiteral("one"), LongText::forPaste(QStringLiteral("one"), 0, 0));
    QCOMPARE(later.stored(), kLines.mid(3, 11) + QStringLiteral("one") + kLines.mid(14));
    LongText::Edits earlier(shown, shown.text);
    // Here "three" moves to the front instead: the 8 box characters before it are stored as
    // kLines.left(9), their CR LF counted as two.
    earlier.change(0, 13, QStringLiteral("three") + shown.text.left(8),
                   LongText::forPaste(QStringLiteral("three"), 0, 0));
    QCOMPARE(earlier.stored(), QStringLiteral("three") + kLines.left(9) + kLines.mid(14));
}

// A line pasted or dropped that is too long to lay out at once goes in as a stored text opens, in
// pieces no longer than a box lays out at once, the line it lands in counted; what is stored is the
// text as pasted, and Undo gives back what the box held, Redo the paste.
void TestLongText::longPastesGoInInPieces_data()
{
    QTest::addColumn<QString>("whole");
    QTest::addColumn<int>("from");  // the place pasted at, or the chosen characters pasted over
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");
    // 13 characters repeated 2400 times, with no line end, so the paste holds one line far longer
    // than a piece.
    const QString line = QStringLiteral("pasted words ").repeated(2400);  // 31,200 characters
    const int piece = LongText::kBox;
    // The box position just after a long line's end counts the breaks made for showing, so it lies
    // past kOneLine.size().
    const int end = int(LongText::forBox(kOneLine).text.size());
    QTest::newRow("Ctrl+V, into an empty box") << QString() << 0 << 0 << "Ctrl+V" << line << line;
    QTest::newRow("Shift+Insert, into a short line ended by CR LF")
        << kLines << 5 << 5 << "Shift+Insert" << line << kLines.left(6) + line + kLines.mid(6);
    QTest::newRow("the menu's Paste, at the end of a long line in pieces")
        << kOneLine << end << end << "menu" << line << kOneLine + line;
    QTest::newRow("dropped into a long line's first piece")
        << kOneLine << 5000 << 5000 << "drop" << line << kOneLine.left(5000) + line + kOneLine.mid(5000);
    QTest::newRow("Ctrl+V, a short line into the middle of a full piece")
        << kOneLine << 5000 << 5000 << "Ctrl+V" << QString(500, 'q')
        << kOneLine.left(5000) + QString(500, 'q') + kOneLine.mid(5000);
    QTest::newRow("Ctrl+V, at the end of a full piece")
        << kOneLine << piece << piece << "Ctrl+V" << line << kOneLine.left(piece) + line + kOneLine.mid(piece);
    // Seven box positions across a break are six stored characters, so the stored text resumes at
    // kBox + 3.
    QTest::newRow("Ctrl+V, over characters across a break made for showing")
        << kOneLine << piece - 3 << piece + 4 << "Ctrl+V" << line
        << kOneLine.left(piece - 3) + line + kOneLine.mid(piece + 3);
    QTest::newRow("Ctrl+V, before a line nearly a piece long")
        << QString(piece - 10, QLatin1Char('w')) << 0 << 0 << "Ctrl+V" << line
        << line + QString(piece - 10, QLatin1Char('w'));
    const QString lines = QStringLiteral("first\r\n") + line + QStringLiteral("\r\n") + QString(3 * piece, 'x') +
                          QChar(QChar::LineSeparator) + QStringLiteral("last");
    QTest::newRow("Ctrl+V, long lines ended by CR LF and a line separator")
        << kLines << 5 << 5 << "Ctrl+V" << lines << kLines.left(6) + lines + kLines.mid(6);
}

void TestLongText::longPastesGoInInPieces()
{
    QFETCH(QString, whole);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, route);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    StoredTextBox box;
    box.resize(400, 300);
    box.show();
    box.setFocus();
    WindowParts::showStoredText(&box, whole);
    QTextCursor cursor = box.textCursor();
    // Setting the position and then the anchor chooses the characters between; where from equals
    // to, nothing is chosen and the paste goes in at that place.
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
    pasteBy(&box, route, pasted);
    // QVERIFY2 inside the lambda only returns from it, so each call is followed by a
    // currentTestFailed check before the test goes on.
    const auto check = [&box](const QString& wanted) {
        const QString stored = WindowParts::storedText(&box);
        int same = 0;
        while (same < stored.size() && same < wanted.size() && stored.at(same) == wanted.at(same)) ++same;
        QVERIFY2(stored == wanted, qPrintable(QStringLiteral("%1 characters stored of %2, the same up to %3")
                                                  .arg(stored.size())
                                                  .arg(wanted.size())
                                                  .arg(same)));
        const int longest = longestBlock(&box);
        QVERIFY2(longest <= LongText::kBox + 2, qPrintable(QStringLiteral("a line of %1 laid out").arg(longest)));
    };
    check(expected);
    if (QTest::currentTestFailed()) return;
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    check(whole);
    if (QTest::currentTestFailed()) return;
    // After Undo the document must be laid out exactly as forBox lays out the text first shown,
    // paragraph separators read as LF, and not merely store the same text.
    QCOMPARE(box.document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')),
             LongText::forBox(whole).text);
    // Ctrl+Shift+Z is the redo the box takes; the paste must come back whole, still in pieces.
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    check(expected);
    if (QTest::currentTestFailed()) return;
    // What is copied is what is stored, without the line ends made for showing.
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QGuiApplication::clipboard()->text() == expected);
}

// A stored text read as its bytes goes back as those bytes, and is shown as a box shows it.
void TestLongText::bytesReadAndWrittenBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("UTF-8 of one to four bytes, byte order marks, a nul")
        << QByteArray::fromHex("EFBBBF61C3A9E282ACF09F9880EFBBBF00")
        << QStringLiteral("\uFEFFa\u00E9\u20AC\U0001F600\uFEFF") + QChar(u'\0');
    QTest::newRow("a stray byte, a lead byte ending the text")
        << QByteArray::fromHex("61FF62E2") << QStringLiteral("a\uFFFDb\uFFFD");
    QTest::newRow("overlong forms and a lead byte past U+10FFFF")
        << QByteArray::fromHex("C0AFE080AFF4908080") << QString(9, QChar::ReplacementCharacter);
    QTest::newRow("surrogates written as bytes, a pair and one alone")
        << QByteArray::fromHex("EDA0BDEDB880EDB080") << QString(9, QChar::ReplacementCharacter);
    QTest::newRow("a continuation byte alone, a character cut short")
        << QByteArray::fromHex("80E282") + QByteArray("x") << QStringLiteral("\uFFFD\uFFFD\uFFFDx");
}

void TestLongText::bytesReadAndWrittenBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    // A text made from bytes must give those bytes back, while readable, readableFromBytes and
    // forBox all show the same characters, with a replacement character for each byte that is not
    // UTF-8.
    const QString text = LongText::fromBytes(bytes);
    QCOMPARE(LongText::bytesOf(text).toHex(), bytes.toHex());
    QCOMPARE(LongText::readable(text), shown);
    QCOMPARE(LongText::readableFromBytes(bytes), shown);
    QCOMPARE(LongText::forBox(text).text, shown);
    // What a person types around them is stored as UTF-8 beside the bytes.
    QCOMPARE(LongText::bytesOf(QStringLiteral("\u00E9") + text + QStringLiteral("\U0001F600")).toHex(),
             (QByteArray("\xC3\xA9") + bytes + QByteArray("\xF0\x9F\x98\x80")).toHex());
}

QTEST_MAIN(TestLongText)
#include "tst_longtext.moc"
