#pragma once
// What every test of a window or of logic needs: its own database in a temporary folder, the modal
// seam in test mode, error reports captured instead of shown, and controls found by name.
//
// A test class holds a Fixture, calls fixture.init...() in init() and fixture.cleanup() in cleanup();
// cleanup fails the test when a modal thing came unexpectedly, a queued answer was not used, or an
// error report was shown that the test did not take.

#include <QDialog>
#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "TestPicturesPlainUser.h"

class QAction;
class QMenu;
class QPlainTextEdit;
class QTableView;

namespace TestSupport {

class Fixture {
public:
    Fixture();
    ~Fixture();
    // A fresh copy of the shipped database, the shared connection opened on it.
    void initShipped();
    // The same records in a file whose texts are stored in `encoding` ("UTF-16le", "UTF-16be"), as
    // another tool may make one: built as the shipped file is, from its schema and rows.
    void initShipped(const QString& encoding);
    // A database made by the schema alone (no rows), the shared connection opened on it.
    void initEmpty();
    // Closes windows, releases the connection and checks that nothing unexpected happened.
    void cleanup();

    QString folder() const;
    QString databasePath() const;

    // Error reports shown since the last call.
    QStringList takeErrorReports();

private:
    void begin();
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Queues the answer to the next modal thing.
void answerNext(std::function<void(QDialog*)> handler);
// The next modal thing is the message dialog: clicks "cmdOK" or "cmdCancel", and keeps the text shown
// (when text is given).
void answerMessage(bool ok = true, QString* text = nullptr);
// The next modal thing is the message dialog: while it shows, runs `meanwhile` (a programmatic click on
// the window behind it) and lets the event loop turn as the dialog's own loop would, then clicks
// "cmdOK"; keeps the text shown (when text is given).
void answerMessageAfter(std::function<void()> meanwhile, QString* text = nullptr);
// The next modal thing is the message dialog: clicks "cmdOK" and adds the text shown to `said`.
void answerMessageInto(QStringList& said);
// The next modal thing is a plain message box: clicks OK and keeps its text.
void answerMessageBox(QString* text = nullptr);

// The named child control; aborts the test run with a clear message when there is none.
QWidget* findWidget(QWidget* window, const QString& name);
template <class T>
T* find(QWidget* window, const QString& name)
{
    QWidget* widget = findWidget(window, name);
    T* typed = qobject_cast<T*>(widget);
    if (!typed)
        qFatal("control %s of %s is not a %s", qPrintable(name), qPrintable(window->objectName()),
               T::staticMetaObject.className());
    return typed;
}
// Clicks a button by name; aborts when it is missing, hidden or disabled.
void click(QWidget* window, const QString& name);
// Presses a button by its access key, in whatever control has the focus, and waits for the press
// (Qt shows the button pressed for a moment first) to have used the answers queued for it.
void pressAccessKey(Qt::Key letter);

// Makes the shipped sample diet (331) current from the database (initShipped()): its person, goal,
// nine tracked nutrients with their names and recommended amounts. Its reminder switches read as
// off (noReminders sets both "no message" switches); the calorie target stays as it is unless given.
void useSampleDiet(bool noReminders = false, std::optional<qint16> calories = std::nullopt);

// Stores a plain diet under the given code (the journals store rows only under a stored diet).
void storeDiet(qint32 code, const QString& name = QStringLiteral("Test diet"));

// Shows the window and waits until it is the active one; a window that does not become active
// fails the run (keyboard and focus checks would otherwise pass or fail by chance).
void activate(QWidget* window);
// Replaces the text of a line edit by typing.
void type(QWidget* window, const QString& name, const QString& text);
// Opens the control's own menu as the menu key does, and answers it.
QMenu* openOwnMenu(QWidget* control);
// The entry of `menu` whose caption begins with `caption`; aborts the run when there is none.
QAction* menuEntry(QMenu* menu, const QString& caption);
// Moves the pointer over a control (hover handlers).
void hover(QWidget* window, const QString& name);
// Clicks the middle of a grid's cell in `row` (column 1 by default), as a user picks a row.
void clickGridRow(QTableView* grid, int row, int column = 1);
// The next modal thing is the file chooser: chooses `path`, or cancels when it is empty; keeps the
// chooser's name filters (when filters is given).
void answerFileDialog(const QString& path, QStringList* filters = nullptr);
// The next modal thing is the file chooser, answered as a person types a name: `name` typed into its
// file name box and Return pressed there. A box the chooser shows of its own is closed and its text
// added to `chooserSaid`; a chooser that Return left open is cancelled and "left open" added.
void typeInFileDialog(const QString& name, QStringList* chooserSaid);

// Renames a table out of the way, so that every statement on it fails as on a damaged file;
// mendTable puts it back.
void breakTable(const QString& table);
void mendTable(const QString& table);
// The table without its checks, as an older or damaged file might hold it, so that rows another tool
// wrote can be stored as they were.
void loosenTable(const QString& table);
// The open file's tables made again WITHOUT ROWID by another tool, with their rows and indexes, each
// keyed by its primary key alone (an AUTOINCREMENT, which such a table cannot have, left out), and the
// file opened again as the program finds it at its next start.
void remakeWithoutRowid(const QStringList& tables);
// Runs statements on a database file the program does not hold open, through a connection of its own,
// as another tool would (a table dropped, the file's version raised).
void changeFile(const QString& path, const QStringList& statements);
// What a window says as it opens on a file without a table it reads.
QString lackingSentence(const QString& path, const QString& table);

// A person's text as another program may have stored it, of `length` characters: lines of words with
// a non-breaking space in each, ended with `lineEnd` (CR LF, a lone CR, U+2028, …; none for one line).
QString writtenText(int length, const QString& lineEnd);
// The longest piece a multi-line box lays out at once: a block's characters, with the mark of a break
// made for showing and the line end.
int longestBlock(const QPlainTextEdit* box);
// A line too long to lay out at once pasted by Ctrl+V at `place` in a window's multi-line box: laid in
// pieces no longer than the box lays out at once, and through the window's "&Save" (Alt+S) stored as
// `storedBytes()` gives it back: undone, the box's bytes as they were (`before`), pasted again, `after`.
void pasteLongLineAndSave(QPlainTextEdit* box, int place, const QString& line,
                          const std::function<QByteArray()>& storedBytes, const QByteArray& before,
                          const QByteArray& after);

// Makes a file unwritable for its lifetime, standing in for a file in a read-only folder: immutable
// where the file system lets this user (the superuser) do so, which holds even for the superuser the
// tests may run as; otherwise without its write permissions, which holds for anyone else. made() is
// false only where neither way stops a write.
class UnwritableFile {
public:
    explicit UnwritableFile(QString path);
    ~UnwritableFile();
    UnwritableFile(const UnwritableFile&) = delete;
    UnwritableFile& operator=(const UnwritableFile&) = delete;
    bool made() const { return m_how != How::Not; }

private:
    enum class How { Not, Immutable, Permissions };
    void undo();
    QString m_path;
    QFileDevice::Permissions m_permissions;
    How m_how = How::Not;
};

// What root may do and a person may not (write a file without write permission, undo a save cut short
// in a folder it cannot write) is met only by a person's own run. A test function that needs one begins,
// before it sets anything up, with
//     if (answeredAsPlainUser(body)) return;
// and then, its files made, calls asPlainUser(given): the current test function's current row runs again
// in a fresh run of this test program (TestPictures::PlainUserRun: as the unprivileged user nobody
// (65534) when the tests run as root, as this user otherwise, from a copy of the program that user can
// reach, killed when it runs too long). There answeredAsPlainUser() runs `body` on `given`, keeps its
// answer and is true; in any other run it is false. asPlainUser answers the text the body answered, or
// a null text with `why` saying which step failed and why (with what the run wrote).
bool answeredAsPlainUser(const std::function<QString(const QString&)>& body);
QString asPlainUser(const QString& given, QString* why = nullptr);
// The uid and gid asPlainUser() runs as when the tests run as root, for the files a test gives to the person.
constexpr int kPlainUser = TestPictures::kPlainUser;

}  // namespace TestSupport
