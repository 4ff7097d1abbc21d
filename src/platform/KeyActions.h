#pragma once
// Keys for what the mouse alone reached: the lists and grids a window chooses from, cells and headers
// that act when clicked, marks that open information, and Escape on the windows that are no dialogs.
// Each fitting is an event filter named kFilterName, a child of its control (a control with one is
// a control keys act on).

#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace KeyActions {

inline constexpr char kFilterName[] = "KeyActions";

// Enter or Return on `view` runs `choose`, as a double click on its current row does. When the view
// takes the focus, or Enter comes, with a row that only looks chosen (current but not selected, or
// nothing current at all), that row (else the first) becomes the current, selected row: what the
// view shows chosen is what Choose takes. A ChoiceList, which has no selected row until the person
// chooses one, keeps its selection as it stands: the focus coming in marks no row there, and Enter
// runs `choose` on the selection as it is, none included.
void chooseOnEnter(QAbstractItemView* view, std::function<void()> choose);

// The name box over a list being chosen from: Down takes the focus into `view`; Enter chooses the
// view's current row through `choose`, or, with no row current yet, takes the focus into the view
// so that the row about to be chosen shows first. Without `choose` (a list whose rows act on more
// than a choice), Enter is left to the window and only Down leads into the list. Into a ChoiceList
// with no row chosen, either key chooses its first row, as Down in the list does.
void leadInto(QLineEdit* box, QAbstractItemView* view, std::function<void()> choose = {});

// Space on `view`'s current cell runs `click` with that cell, as a mouse click on it does (a cell
// that toggles or acts when clicked).
void clickOnSpace(QAbstractItemView* view, std::function<void(int row, int column)> click);

// Ctrl+Space on `view` (a table) clicks the header of the current cell's column, as the mouse does:
// the grid sorts by that column.
void sortOnCtrlSpace(QAbstractItemView* view);

// A control that acts when clicked but is no button (an information mark drawn as a label): Tab
// reaches it, and Enter, Return or Space runs `act`, as the click does.
void pressable(QWidget* control, std::function<void()> act);

// A button whose access key (Alt and its underlined letter) clicks it at once, as the mouse does, where
// Qt shows it pressed for a tenth of a second first: a key typed meanwhile would act before the click (a
// move that asks about the changes the click was to save).
void clickAtOnce(QAbstractButton* button);

// A control that keeps Enter and Return for itself (a calendar), so a dialog's default button never
// hears them: Enter or Return in it, or in any part of it that takes the focus, runs `act` (the
// default button's click), as in any other box of the dialog.
void actOnEnter(QWidget* control, std::function<void()> act);

// A control whose parts are stepped through (the points of a chart): Tab reaches it, and the arrow
// keys run `step` with -1 (Left, Up) or +1 (Right, Down). With `across` (parts in rows, such as the
// lines of a chart), Up and Down run `across` with -1 and +1 instead.
void stepOnArrows(QWidget* control, std::function<void(int step)> step, std::function<void(int step)> across = {});

// A list whose rows show a cut text and keep the whole one as their tooltip: when a key moves the
// current row (or Tab brings the focus in), the current row's tooltip shows beside it, as the pointer
// resting on the row shows it; a row that shows its tooltip's text whole shows none.
void tipOnKeys(QAbstractItemView* view);

// Whether `event` would change the text of an editable box: a character typed, Backspace, Delete,
// cut, paste, undo or redo. Keys that move, select or copy change nothing, and neither does a paste
// while the clipboard holds no text.
bool changesText(const QKeyEvent* event);

// Escape closes `window` (a top-level widget that is no dialog), as it closes a dialog.
void closeOnEscape(QWidget* window);

}  // namespace KeyActions
