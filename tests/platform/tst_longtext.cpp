// Stored texts shown in text boxes (WindowParts::showStoredText, LongText::Shown): what a box gives
// back unchanged is the stored text byte for byte, whatever line ends and spaces it holds and however
// long its lines are; what a person changes is stored with the rest as it was.

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>
#include <functional>

#include "TestSupport.h"
#include "platform/LongText.h"
#include "platform/WindowParts.h"

namespace {
const QString kLines = QStringLiteral("one\r\ntwo\rthree") + QChar(QChar::Nbsp) + QStringLiteral("four") +
                       QChar(QChar::LineSeparator) + QStringLiteral("five") + QChar(QChar::ParagraphSeparator) +
                       QStringLiteral("six\r\n");
// One line longer than a box lays out at once: words, and a run without a space to break after.
const QString kOneLine = QString(LongText::kBox + 500, QLatin1Char('w')) + QStringLiteral(" words ").repeated(3000);

using Edit = std::function<void(QWidget* box)>;

// Types each character as a key that writes it, any character (QTest types Latin-1 only).
void typeText(QWidget* box, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
    }
}

void at(QWidget* box, int position)
{
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(position);
        edit->setTextCursor(cursor);
    } else {
        qobject_cast<QLineEdit*>(box)->setCursorPosition(position);
    }
}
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
Edit keys(const QList<QKeyCombination>& combinations, const QString& thenTyped = QString())
{
    return [=](QWidget* box) {
        for (const QKeyCombination k : combinations) QTest::keyClick(box, k.key(), k.keyboardModifiers());
        typeText(box, thenTyped);
    };
}
}  // namespace

Q_DECLARE_METATYPE(Edit)

using TestSupport::longestBlock;

class TestLongText : public QObject {
    Q_OBJECT

private slots:
    void storedAsChanged_data();
    void storedAsChanged();
};

void TestLongText::storedAsChanged_data()
{
    QTest::addColumn<bool>("oneLine");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("expected");
    const Edit none = [](QWidget*) {};
    const int firstEnd = 3;  // after "one", before its CR LF
    QTest::newRow("line ends and spaces, unchanged") << false << kLines << none << kLines;
    QTest::newRow("a letter typed at the end")
        << false << kLines << typing(28, QStringLiteral("x")) << kLines + QStringLiteral("x");
    // Which of two line ends side by side is the new one no box can tell: the stored one stays as it was.
    QTest::newRow("Enter before a CR LF")
        << false << kLines << pressing(firstEnd, Qt::Key_Return)
        << kLines.left(firstEnd + 2) + QStringLiteral("\n") + kLines.mid(firstEnd + 2);
    QTest::newRow("a CR LF deleted") << false << kLines << pressing(firstEnd, Qt::Key_Delete)
                                     << kLines.left(firstEnd) + kLines.mid(firstEnd + 2);
    QTest::newRow("a non-breaking space replaced")
        << false << kLines << pressing(14, Qt::Key_Backspace) << kLines.left(14) + kLines.mid(15);
    QTest::newRow("long line, unchanged") << false << kOneLine << none << kOneLine;
    QTest::newRow("long line, a letter typed in its second piece")
        << false << kOneLine << typing(LongText::kBox + 10, QStringLiteral("x"))
        << kOneLine.left(LongText::kBox + 8) + QStringLiteral("x") + kOneLine.mid(LongText::kBox + 8);
    QTest::newRow("long line, a break made for showing deleted")
        << false << kOneLine << pressing(LongText::kBox + 2, Qt::Key_Backspace) << kOneLine;
    QTest::newRow("long line, Enter in its second piece")
        << false << kOneLine << pressing(LongText::kBox + 12, Qt::Key_Return)
        << kOneLine.left(LongText::kBox + 10) + QStringLiteral("\n") + kOneLine.mid(LongText::kBox + 10);
    QTest::newRow("long line, replaced") << false << kOneLine << replacingAll(QStringLiteral("new")) << "new";

    QTest::newRow("one line box, line ends kept")
        << true << kLines << typing(0, QStringLiteral("x")) << QStringLiteral("x") + kLines;
    QTest::newRow("one line box, long, unchanged") << true << kOneLine << none << kOneLine;
    QTest::newRow("one line box, long, a letter deleted")
        << true << kOneLine << pressing(0, Qt::Key_Delete) << kOneLine.mid(1);
    QTest::newRow("one line box, long, typed after the rest")
        << true << kOneLine << typing(LongText::kBox, QStringLiteral("x")) << kOneLine + QStringLiteral("x");
    QTest::newRow("one line box, long, the rest deleted")
        << true << kOneLine << pressing(LongText::kBox, Qt::Key_Backspace) << kOneLine.left(LongText::kBox - 1);
    QTest::newRow("one line box, long, replaced") << true << kOneLine << replacingAll(QStringLiteral("new")) << "new";
    // A "…" the person types or pastes is theirs, never the one standing for the rest.
    const QString address = QStringLiteral("https://example.org/news") + QChar(0x2026);
    const QString ellipsis = QString(QChar(0x2026));
    QTest::newRow("one line box, long, replaced by a typed text ending in the mark's character")
        << true << kOneLine << replacingAll(address) << address;
    QTest::newRow("one line box, long, replaced by a pasted text ending in the mark's character")
        << true << kOneLine << pastingOverAll(address) << address;
    QTest::newRow("one line box, long, the mark replaced by a typed one")
        << true << kOneLine << keys({Qt::Key_End, Qt::ShiftModifier | Qt::Key_Left}, ellipsis)
        << kOneLine.left(LongText::kBox - 1) + ellipsis;
    QTest::newRow("one line box, long, the mark's character typed before the mark")
        << true << kOneLine << typing(LongText::kBox - 1, address)
        << kOneLine.left(LongText::kBox - 1) + address + kOneLine.mid(LongText::kBox - 1);
    QTest::newRow("one line box, long, the mark deleted and typed after")
        << true << kOneLine << keys({Qt::Key_End, Qt::Key_Backspace}, ellipsis)
        << kOneLine.left(LongText::kBox - 1) + ellipsis;
    QTest::newRow("one line box, long, all deleted, undone, then typed into")
        << true << kOneLine
        << keys({Qt::ControlModifier | Qt::Key_A, Qt::Key_Delete, Qt::ControlModifier | Qt::Key_Z, Qt::Key_Home},
                QStringLiteral("x"))
        << QStringLiteral("x") + kOneLine;
}

void TestLongText::storedAsChanged()
{
    QFETCH(bool, oneLine);
    QFETCH(QString, whole);
    QFETCH(Edit, edit);
    QFETCH(QString, expected);
    QPlainTextEdit text;
    QLineEdit line;
    QWidget* box = oneLine ? static_cast<QWidget*>(&line) : &text;
    box->show();
    box->setFocus();
    if (oneLine) {
        WindowParts::showStoredText(&line, whole);
        QVERIFY(line.text().size() <= LongText::kBox);
    } else {
        WindowParts::showStoredText(&text, whole);
        QVERIFY2(longestBlock(&text) <= LongText::kBox + 2, qPrintable(QString::number(longestBlock(&text))));
    }
    edit(box);
    const QString stored = oneLine ? WindowParts::storedText(&line) : WindowParts::storedText(&text);
    QVERIFY2(stored == expected,
             qPrintable(QStringLiteral("%1 characters, %2 expected; differs from %3")
                            .arg(stored.size())
                            .arg(expected.size())
                            .arg([&] {
                                int i = 0;
                                while (i < stored.size() && i < expected.size() && stored.at(i) == expected.at(i)) ++i;
                                return i;
                            }())));
}

QTEST_MAIN(TestLongText)
#include "tst_longtext.moc"
