#pragma once
// Every modal thing the program shows goes through here: dialogs, message boxes, the file chooser,
// and opening a document or address with the desktop's handler.
//
// In the program each call blocks as usual. A test switches on test mode and queues one handler per
// modal thing it expects; the handler receives the real, visible dialog, acts on it (types, clicks
// its buttons by name) and returns. A modal thing with no queued handler is refused and recorded as
// a failure, so a test never blocks and never passes over an unexpected box.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <exception>
#include <functional>

class QDialog;
class QObject;
class QWidget;

namespace Modal {

// Shows the dialog modally; answers its result code. A window that unloads on close (every window
// of the registry) is still readable when this returns, and is deleted as deleteWhenFree() says, in
// the program and in tests alike; so is one whose showing a handler's exception cut short. When it
// closes, the window that was active before it is active again, unless the showing opened another.
int exec(QDialog* dialog);
// A box with the text and one OK button, titled with the application's title, at least as wide as a
// desktop's title bar needs to show that title whole.
void messageBox(const QString& text, const QString& title = QString());
// A failed save or change told as a box of its description alone (an AppError's description, any
// other exception's text), not as an error report: what a record editor shows when a store refuses.
void tellFailure(const std::exception& failure, const QString& title = QString());
// The file chooser; answers the chosen path, empty when cancelled. A typed name is answered as typed,
// even one of no file: the caller says what it could not read.
QString openFileName(QWidget* parent, const QString& caption, const QString& filter);
// Opens a web (http, https) or mail (mailto) address with the desktop's default handler; one written
// without its scheme and beginning with "www." opens as http. Any other address (a file, a bare path,
// another scheme) is refused and nothing is launched, as is a mail address with a field other than to,
// cc, bcc, subject and body, or whose parts, however often decoded and folded, hide another field or
// line (a mail program may attach a file an address names): addresses come from the database, and
// whoever can write a row there must not choose what the desktop runs.
enum class UrlOpened { Opened, NotWebOrMail, NoHandler };
UrlOpened openUrl(const QString& address);
// Opens one of the program's own documents (its help file) with the desktop's default handler; false
// when there is nothing to open or no handler could be started (the caller says so to the user).
bool openDocument(const QString& path);

// How many modal things are showing now, one inside another.
int showing();
// Closed windows are deleted through here, never while one of their handlers may still run. A handler
// of a window can be waiting only inside a modal thing shown after the window was opened (for the
// answer to a message it showed), so a window closed while such a thing shows waits in a list of
// guarded pointers until the last of them has closed; a window closed while only older modal things
// show (a window opened and closed again and again from inside a long-lived chooser) does not wait
// for them and never piles up. The deletion itself is put off with deleteLater() on a small object
// that takes the window along: Qt runs it once control is back in the event loop that was running
// when it was asked for, so the handler that closed the window has returned by then, and a loop that
// a handler further down the stack starts does not run it.
//
// noteOpened() marks the moment a window was opened (the registry calls it on creating a window; exec
// on a dialog not marked yet); a window never marked waits for every modal thing showing.
void noteOpened(QObject* window);
// Whether a modal thing shown since the window was opened is showing now.
bool mayHoldHandlerOf(QObject* window);
// Deletes the closed window as told above; the caller has hidden it.
void deleteWhenFree(QObject* window);
// The property set on a window once its close was asked (by a close event, or by exec ending for a
// dialog that unloads): the registry forgets such a window once it is hidden.
inline constexpr char kCloseAsked[] = "halvoraCloseAsked";

// A wait of the program's own that runs the event loop inside a window's handler (a save waiting for a
// picture's drawing). While it lasts it counts as a modal thing showing, so a window closed meanwhile is
// deleted only once it has ended and the handler has returned; and the person's input is dropped (keys
// and clicks), so none of it runs inside the handler or answers a box shown after the wait. A modal
// thing shown inside the wait takes input as usual.
class Wait {
public:
    Wait();
    ~Wait();
    Wait(const Wait&) = delete;
    Wait& operator=(const Wait&) = delete;

private:
    quint64 m_frame;
};

// Sends error reports to messageBox(); the program calls this once at start.
void installErrorBox();

// --- test seam ---
using Handler = std::function<void(QDialog* shown)>;
void setTestMode(bool on);
bool testMode();
void pushHandler(Handler handler);
int pendingHandlers();
void clearHandlers();
// Failures recorded since the last call (unexpected modal things, handlers left unused are not here).
QStringList takeFailures();
// Documents and addresses opened in test mode since the last call.
QStringList takeOpenedUrls();
// In test mode, whether openUrl() and openDocument() succeed from now on (true until changed; reset by
// clearHandlers()).
void setOpenUrlWorks(bool works);

}  // namespace Modal
