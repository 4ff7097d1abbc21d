#pragma once
// What every window does the same way, installed once on the application:
// - Tab and Shift+Tab leave a grid or list for the next control instead of moving between its cells;
// - Enter or Return on a focused button presses it, as Space does; Up and Down leave the focus on it;
// - F1 opens the help, through the handler the program installs;
// - Alt with a letter or digit that no enabled control takes as its access key does nothing: it never
//   types into the focused box (Ctrl+Alt and AltGr, which type characters, pass);
// - in a group of options the checked one is the one Tab stop: Tab, and a window opening on the
//   group, land on it; an arrow moves the focus and the check together;
// - a paste with no text on the clipboard (nothing copied since the desktop started, or the program
//   that copied has exited) does nothing in any box, by its keys or from a box's menu (a one-line box
//   would take it for an order to delete what is chosen; the multi-line box, StoredTextBox, refuses
//   it itself);
// - the control with the focus shows the focus mark (FocusMark);
// - a key or mouse button the person presses begins an action, in which each plain sentence is said
//   once (SaidInAction); a press that answers a message belongs to the action that showed it;
// - labels and tooltips show their text as plain text, so a name the user typed is never read as
//   markup (no label of the program is written as rich text; a calendar's bubble for the date being
//   typed, which the calendar writes with the part being typed in bold, keeps its bold).

#include <functional>

namespace DesktopBehaviour {
// Installs the filter on the application (once; later calls only replace the help handler).
void install(std::function<void()> openHelp);
}  // namespace DesktopBehaviour
