#pragma once
// What every entry dialog of a buffered editor shares, whatever it enters (a food, an exercise): the
// mode read from the caller tag, the caption that names it, and the Add/Save/Delete and Cancel
// buttons.

#include <QRect>
#include <QString>

#include "platform/AppError.h"
#include "platform/WindowRegistry.h"

class QPushButton;
class QWidget;

// How an entry dialog was opened: "Delete" and "Update" act on the line chosen in the window that
// opened it; any other tag adds, unless the dialog names the one tag that adds (then any other tag
// leaves the dialog without a mode).
enum class EntryMode { None, Add, Update, Delete };
EntryMode entryModeOf(const QString& caller, const QString& addTag = QString());

// "Add to <list>: ", "Update <list>: " or "Delete from <list>: ", then the current diet's name.
QString entryTitle(EntryMode mode, const QString& list);

// The bold action button ("&OK" until the mode names it) and "&Cancel", neither of them a default
// button. Cancelling writes nothing, so Cancel takes no focus: it does not wait for the amount to
// pass its check.
struct EntryButtons {
    QPushButton* action;
    QPushButton* cancel;
};
EntryButtons makeEntryButtons(QWidget* parent, const QRect& action, const QRect& cancel);

// The open window whose line the dialog edits; an error saying `notOpen` when it is not open.
template <class Window>
Window* ownerWindow(const QString& notOpen)
{
    Window* window = WindowRegistry::existing<Window>();
    if (!window) throw AppError(ErrNo::NotOpen, notOpen);
    return window;
}
